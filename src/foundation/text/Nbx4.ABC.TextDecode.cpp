#include "Nbx4.ABC.TextDecode.h"

#include <QChar>
#include <QStringDecoder>

#include <algorithm>
#include <optional>
#include <string>

namespace {

// Chinese writing outside ASCII: CJK ideographs and radicals, zhuyin (Bopomofo and its extension),
// CJK and full-width punctuation, and the dashes, quotes and ellipsis Chinese text shares with
// general punctuation.
bool IsChineseWritingChar(char32_t C)
{
    return (C >= 0x2010 && C <= 0x2027) || (C >= 0x2030 && C <= 0x203E) || (C >= 0x2E80 && C <= 0x2FDF)
        || (C >= 0x3000 && C <= 0x303F) || (C >= 0x3100 && C <= 0x312F) || (C >= 0x31A0 && C <= 0x31BF)
        || (C >= 0x3400 && C <= 0x4DBF) || (C >= 0x4E00 && C <= 0x9FFF) || (C >= 0xF900 && C <= 0xFAFF)
        || (C >= 0xFE30 && C <= 0xFE4F) || (C >= 0xFF00 && C <= 0xFFEF) || (C >= 0x20000 && C <= 0x3134F);
}

// Zhuyin's tone marks ˉ ˊ ˇ ˋ ˙, spacing modifiers that Chinese text shares with other writing.
bool IsZhuyinToneMark(char32_t C)
{
    return C == 0x02C7 || C == 0x02C9 || C == 0x02CA || C == 0x02CB || C == 0x02D9;
}

bool HasChineseWriting(const std::u32string &AText)
{
    return std::any_of(AText.begin(), AText.end(), IsChineseWritingChar);
}

bool IsChineseThroughout(const std::u32string &AText)
{
    return std::all_of(AText.begin(), AText.end(),
        [](char32_t C) { return C < 0x80 || IsChineseWritingChar(C) || IsZhuyinToneMark(C); });
}

// The range of the two-byte UTF-8 sequences, where GB18030 text read as UTF-8 lands.
bool IsInTwoByteRange(char32_t C)
{
    return C >= 0x80 && C <= 0x7FF;
}

// A CJK ideograph.
bool IsIdeograph(char32_t C)
{
    return (C >= 0x3400 && C <= 0x4DBF) || (C >= 0x4E00 && C <= 0x9FFF) || (C >= 0xF900 && C <= 0xFAFF)
        || (C >= 0x20000 && C <= 0x3134F);
}

bool IsAsciiLetterOrDigit(char32_t C)
{
    return (C >= u'0' && C <= u'9') || (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z');
}

// What no real text holds in the UTF-8 reading whatever the other reading is: a C1 control, a code
// point of the two-byte range that is no character, a combining mark of that range that follows no
// letter or digit (a digit may carry one, as the octave dots of numbered notation).
bool HoldsWhatNoTextHolds(const std::u32string &AText)
{
    bool bAfterBase = false;
    for (const char32_t C : AText) {
        const bool bMark = QChar::isMark(C);
        if (IsInTwoByteRange(C)) {
            if (C <= 0x9F || QChar::category(C) == QChar::Other_NotAssigned) return true;
            if (bMark && !bAfterBase) return true;
        }
        bAfterBase = QChar::isLetterOrNumber(C) || (bMark && bAfterBase);
    }
    return false;
}

// The GB18030 reading of bytes that are valid UTF-8 too is a plausible Chinese text: Chinese
// throughout, every character of two bytes one of GB2312's (the set Chinese text is written in; the
// rest of GBK and GB18030 holds rare characters, and is where Cyrillic, Greek, kana, IPA and
// accented Latin letters read as UTF-8 land), none of four bytes, and no ideograph glued to a Latin
// letter or a digit ("Café" reads "Caf茅", "60°" reads "60掳").
bool IsPlausibleChineseReading(QByteArrayView ABytes, const std::u32string &AText)
{
    if (!IsChineseThroughout(AText)) return false;
    for (qsizetype i = 0; i < ABytes.size(); ++i) {
        const uint8_t ALead = uint8_t(ABytes[i]);
        if (ALead < 0x80) continue;
        if (i + 1 >= ABytes.size()) return false;
        const uint8_t ATrail = uint8_t(ABytes[i + 1]);
        if (ATrail >= 0x30 && ATrail <= 0x39) return false; // four bytes
        if (ALead < 0xA1 || ALead > 0xF7 || ATrail < 0xA1 || ATrail > 0xFE) return false;
        ++i;
    }
    for (size_t i = 0; i < AText.size(); ++i) {
        if (!IsIdeograph(AText[i])) continue;
        if ((i > 0 && IsAsciiLetterOrDigit(AText[i - 1]))
            || (i + 1 < AText.size() && IsAsciiLetterOrDigit(AText[i + 1])))
            return false;
    }
    return true;
}

// What no real text holds, in the UTF-8 reading of GB18030 text: a C1 control, a code point of the
// two-byte range that is no character, a combining mark of that range that follows no letter or
// digit (a digit may carry one, as the octave dots of numbered notation), or a word whose letters
// and marks of that range belong to two scripts ("雪山" read as UTF-8 is "ѩɽ", a Cyrillic and a
// Latin letter; "一页纸" gives "һҳֽ", a Hebrew point on a Cyrillic letter). Phonetic transcription
// writes Greek letters among Latin ones ("θɪŋk", "βɛta", "/ˈθɪətə/"): a word that mixes only those
// two is real text when it holds a letter of the phonetic alphabet's own block, and a misreading
// otherwise ("喂猫" gives "ιè").
bool LooksMisread(const std::u32string &AText)
{
    bool bAfterBase = false; // the character before is a letter or digit, or a mark on one
    QChar::Script AWordScript = QChar::Script_Unknown; // of the current word's letters so far
    bool bGreekWithLatin = false, bPhonetic = false; // of the current word
    auto WordEndsMisread = [&] {
        const bool bMisread = bGreekWithLatin && !bPhonetic;
        AWordScript = QChar::Script_Unknown;
        bGreekWithLatin = bPhonetic = false;
        return bMisread;
    };
    auto IsGreekOrLatin = [](QChar::Script AScript) {
        return AScript == QChar::Script_Greek || AScript == QChar::Script_Latin;
    };
    for (const char32_t C : AText) {
        const bool bMark = QChar::isMark(C);
        const bool bLetter = QChar::isLetter(C);
        if (IsInTwoByteRange(C)) {
            if (C <= 0x9F || QChar::category(C) == QChar::Other_NotAssigned) return true;
            if (bMark && !bAfterBase) return true;
            if (C >= 0x0250 && C <= 0x02AF) bPhonetic = true;
            const QChar::Script AScript = QChar::script(C);
            if ((bLetter || bMark) && AScript != QChar::Script_Common && AScript != QChar::Script_Inherited) {
                if (AWordScript != QChar::Script_Unknown && AWordScript != AScript) {
                    if (!IsGreekOrLatin(AWordScript) || !IsGreekOrLatin(AScript)) return true;
                    bGreekWithLatin = true;
                }
                AWordScript = AScript;
            }
        }
        if (!bLetter && !bMark && WordEndsMisread()) return true;
        bAfterBase = QChar::isLetterOrNumber(C) || (bMark && bAfterBase);
    }
    return WordEndsMisread();
}

} // namespace

void ABC_Text_FirstDifferingLines(const QString &A, const QString &B, QString &APiece, QString &BPiece)
{
    auto LineEnd = [](const QString &S, qsizetype AFrom) {
        qsizetype E = AFrom;
        while (E < S.size() && S.at(E) != u'\r' && S.at(E) != u'\n') ++E;
        return E;
    };
    qsizetype AStart = 0, BStart = 0;
    while (AStart <= A.size() && BStart <= B.size()) {
        const qsizetype AEnd = LineEnd(A, AStart), BEnd = LineEnd(B, BStart);
        const QStringView ALine = QStringView(A).sliced(AStart, AEnd - AStart);
        const QStringView BLine = QStringView(B).sliced(BStart, BEnd - BStart);
        if (ALine != BLine) {
            qsizetype ASame = 0;
            while (ASame < ALine.size() && ASame < BLine.size() && ALine.at(ASame) == BLine.at(ASame)) ++ASame;
            constexpr qsizetype cBefore = 12, cLength = 32;
            auto Piece = [&](QStringView ALineView) {
                const qsizetype AFrom = std::max<qsizetype>(0, ASame - cBefore);
                QString S = ALineView.sliced(AFrom, std::min(cLength, ALineView.size() - AFrom)).toString().trimmed();
                if (AFrom > 0) S.prepend(QStringLiteral("…"));
                if (AFrom + cLength < ALineView.size()) S.append(QStringLiteral("…"));
                return S;
            };
            APiece = Piece(ALine);
            BPiece = Piece(BLine);
            return;
        }
        AStart = AEnd + 1;
        BStart = BEnd + 1;
    }
}

namespace {

const QString NbxHeaderMark = QStringLiteral("NBX-ABC");

// The first line, up to the first line end.
QString FirstLineOf(const QString &AText)
{
    qsizetype AEnd = 0;
    while (AEnd < AText.size() && AText.at(AEnd) != u'\r' && AText.at(AEnd) != u'\n') ++AEnd;
    return AText.left(AEnd);
}

} // namespace

TNbx4UnmarkedTextEncoding ABC_Text_DecodeUnmarked(QByteArrayView ABytes, QString &AText, QString *AOtherReading)
{
    AText.clear();
    if (AOtherReading) AOtherReading->clear();
    QStringDecoder Utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString AsUtf8 = Utf8.decode(ABytes);
    const bool bUtf8 = !Utf8.hasError();
    QStringDecoder Gb("GB18030", QStringConverter::Flag::Stateless);
    if (!Gb.isValid()) {
        if (!bUtf8) return uteNoGB18030;
        AText = std::move(AsUtf8);
        return uteUtf8;
    }
    QString AsGb = Gb.decode(ABytes);
    const bool bGb = !Gb.hasError();
    if (!bUtf8) {
        if (!bGb) return uteInvalid;
        AText = std::move(AsGb);
        return uteGB18030;
    }
    // Both readings are valid and, unless the text is ASCII alone, differ.
    TNbx4UnmarkedTextEncoding AResult = uteUtf8;
    bool bAsk = false;
    if (bGb && AsUtf8 != AsGb) {
        const std::u32string AChars = AsUtf8.toStdU32String();
        const std::u32string AGbChars = AsGb.toStdU32String();
        if (!HasChineseWriting(AChars)) {
            if (HoldsWhatNoTextHolds(AChars)) {
                if (IsChineseThroughout(AGbChars)) AResult = uteGB18030;
            } else if (IsPlausibleChineseReading(ABytes, AGbChars)) {
                AResult = uteGB18030;
                bAsk = true;
            } else if (LooksMisread(AChars) && IsChineseThroughout(AGbChars))
                AResult = uteGB18030;
        }
    }
    if (AResult == uteGB18030) std::swap(AsUtf8, AsGb);
    // AsUtf8 now holds the reading taken, AsGb the other one.
    if (AOtherReading && bAsk) *AOtherReading = std::move(AsGb);
    AText = std::move(AsUtf8);
    return AResult;
}

bool ABC_Text_DecodeScoreFile(
    QByteArrayView ABytes, QString &AText, QString &AError, QString *AOtherReading, bool *bTakenIsUtf8)
{
    AText.clear();
    AError.clear();
    if (AOtherReading) AOtherReading->clear();
    const std::optional<QStringConverter::Encoding> AMarked = QStringConverter::encodingForData(ABytes);
    if (!AMarked) {
        const TNbx4UnmarkedTextEncoding AEncoding = ABC_Text_DecodeUnmarked(ABytes, AText, AOtherReading);
        switch (AEncoding) {
        case uteUtf8:
        case uteGB18030:
            if (bTakenIsUtf8) *bTakenIsUtf8 = AEncoding == uteUtf8;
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
