#include "Nbx4.ABC.TextDecode.h"

#include <QChar>
#include <QStringDecoder>

#include <algorithm>
#include <optional>
#include <string>

namespace {

// Characters of Chinese text outside ASCII: CJK ideographs and radicals, CJK and full-width
// punctuation, and the dashes, quotes and ellipsis Chinese text shares with general punctuation.
bool IsChineseTextChar(char32_t C)
{
    return (C >= 0x2010 && C <= 0x2027) || (C >= 0x2030 && C <= 0x203E) || (C >= 0x2E80 && C <= 0x2FDF)
        || (C >= 0x3000 && C <= 0x303F) || (C >= 0x3400 && C <= 0x4DBF) || (C >= 0x4E00 && C <= 0x9FFF)
        || (C >= 0xF900 && C <= 0xFAFF) || (C >= 0xFE30 && C <= 0xFE4F) || (C >= 0xFF00 && C <= 0xFFEF)
        || (C >= 0x20000 && C <= 0x3134F);
}

bool HasChinese(const std::u32string &AText)
{
    return std::any_of(AText.begin(), AText.end(), IsChineseTextChar);
}

bool IsChineseThroughout(const std::u32string &AText)
{
    return std::all_of(AText.begin(), AText.end(), [](char32_t C) { return C < 0x80 || IsChineseTextChar(C); });
}

bool IsCombiningMark(char32_t C)
{
    return C >= 0x0300 && C <= 0x036F;
}

// A character of U+0080-U+07FF, the range of the two-byte UTF-8 sequences GB18030 text read as
// UTF-8 gives, that ordinary text seldom holds: C1 controls, IPA, spacing modifiers, Greek and
// Cyrillic supplements, Armenian, Hebrew, Arabic and the other scripts up to U+07FF. Latin-1,
// Latin Extended-A and -B (pinyin's tone vowels among them) and the basic Greek and Cyrillic
// letters are ordinary. Combining marks are judged by what they follow.
bool IsSeldomInText(char32_t C)
{
    if (C < 0x80 || C > 0x7FF || IsCombiningMark(C)) return false;
    if (C >= 0xA0 && C <= 0x24F) return false;
    if (C >= 0x386 && C <= 0x3CE) return QChar::category(C) == QChar::Other_NotAssigned;
    if ((C >= 0x400 && C <= 0x45F) || C == 0x490 || C == 0x491) return false;
    return true;
}

// The UTF-8 reading of GB18030 text: a character ordinary text seldom holds, a combining mark that
// follows no letter, or a word whose letters of U+0080-U+07FF belong to two scripts ("雪山" read
// as UTF-8 is "ѩɽ", a Cyrillic and a Latin letter).
bool LooksMisread(const std::u32string &AText)
{
    bool bAfterLetter = false; // the character before is a letter, or a mark on one
    QChar::Script AWordScript = QChar::Script_Unknown; // of the current word's letters so far
    for (const char32_t C : AText) {
        const bool bMark = IsCombiningMark(C);
        if (IsSeldomInText(C) || (bMark && !bAfterLetter)) return true;
        const bool bLetter = QChar::isLetter(C);
        if (bLetter && C >= 0x80 && C <= 0x7FF) {
            const QChar::Script AScript = QChar::script(C);
            if (AScript != QChar::Script_Common && AScript != QChar::Script_Inherited) {
                if (AWordScript != QChar::Script_Unknown && AWordScript != AScript) return true;
                AWordScript = AScript;
            }
        } else if (!bLetter && !QChar::isMark(C))
            AWordScript = QChar::Script_Unknown;
        bAfterLetter = bLetter || (bMark && bAfterLetter);
    }
    return false;
}

const QString NbxHeaderMark = QStringLiteral("NBX-ABC");

// The first line, up to the first line end.
QString FirstLineOf(const QString &AText)
{
    qsizetype AEnd = 0;
    while (AEnd < AText.size() && AText.at(AEnd) != u'\r' && AText.at(AEnd) != u'\n') ++AEnd;
    return AText.left(AEnd);
}

} // namespace

TNbx4UnmarkedTextEncoding ABC_Text_DecodeUnmarked(QByteArrayView ABytes, QString &AText)
{
    AText.clear();
    QStringDecoder Utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString AsUtf8 = Utf8.decode(ABytes);
    const bool bUtf8 = !Utf8.hasError();
    if (bUtf8) {
        const std::u32string AChars = AsUtf8.toStdU32String();
        if (HasChinese(AChars) || !LooksMisread(AChars)) {
            AText = std::move(AsUtf8);
            return uteUtf8;
        }
    }
    QStringDecoder Gb("GB18030", QStringConverter::Flag::Stateless);
    if (!Gb.isValid()) {
        if (!bUtf8) return uteNoGB18030;
        AText = std::move(AsUtf8);
        return uteUtf8;
    }
    QString AsGb = Gb.decode(ABytes);
    const bool bGb = !Gb.hasError();
    if (bUtf8) {
        // A UTF-8 reading that looks misread gives way to a GB18030 reading that is Chinese throughout.
        if (bGb && IsChineseThroughout(AsGb.toStdU32String())) {
            AText = std::move(AsGb);
            return uteGB18030;
        }
        AText = std::move(AsUtf8);
        return uteUtf8;
    }
    if (!bGb) return uteInvalid;
    AText = std::move(AsGb);
    return uteGB18030;
}

bool ABC_Text_DecodeScoreFile(QByteArrayView ABytes, QString &AText, QString &AError)
{
    AText.clear();
    AError.clear();
    const std::optional<QStringConverter::Encoding> AMarked = QStringConverter::encodingForData(ABytes);
    if (!AMarked) {
        switch (ABC_Text_DecodeUnmarked(ABytes, AText)) {
        case uteUtf8:
        case uteGB18030:
            return true;
        case uteNoGB18030:
            AError = QStringLiteral("系统不支持 GB18030 编码，无法读取文件。");
            return false;
        case uteInvalid:
            AError = QStringLiteral("文件内容含有无效的字符编码（不是 GB18030 文本）。");
            return false;
        }
        return false;
    }
    // The mark's length is the size of the encoding's code unit, but for UTF-8.
    qsizetype AUnit = 1;
    if (*AMarked == QStringConverter::Utf16LE || *AMarked == QStringConverter::Utf16BE)
        AUnit = 2;
    else if (*AMarked == QStringConverter::Utf32LE || *AMarked == QStringConverter::Utf32BE)
        AUnit = 4;
    const QByteArrayView ABody = ABytes.sliced(AUnit == 1 ? 3 : AUnit);
    const bool bUtf16 = AUnit == 2;
    if (ABody.size() % AUnit != 0) {
        AError = bUtf16 ? QStringLiteral("文件内容不是有效的 UTF-16 文本。")
                        : QStringLiteral("文件内容含有无效的字符编码。");
        return false;
    }
    QStringDecoder ADecoder(*AMarked, QStringConverter::Flag::Stateless);
    QString AResult = ADecoder.decode(ABody);
    if (ADecoder.hasError()) {
        AError = QStringLiteral("文件内容含有无效的字符编码。");
        return false;
    }
    // A UTF-16 file whose mark names the other byte order reads as a text of unrelated characters;
    // when the text in the other order is a score, the mark is wrong and nothing is read.
    if (bUtf16 && !FirstLineOf(AResult).contains(NbxHeaderMark)) {
        QStringDecoder ASwapped(
            *AMarked == QStringConverter::Utf16LE ? QStringConverter::Utf16BE : QStringConverter::Utf16LE,
            QStringConverter::Flag::Stateless);
        const QString ASwappedText = ASwapped.decode(ABody);
        if (!ASwapped.hasError() && FirstLineOf(ASwappedText).contains(NbxHeaderMark)) {
            AError = QStringLiteral("文件开头的字节顺序标记与内容的字节顺序相反（高低字节颠倒）。");
            return false;
        }
    }
    AText = std::move(AResult);
    return true;
}
