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

// How plausible a reading is as text a person writes, on one scale for both readings: 0 shows the
// marks of a misreading; from 1 up, the higher, the more it looks like writing of its own script.

bool IsBlank(char32_t C)
{
    return C == u' ' || C == u'\t';
}

bool IsAsciiLetter(char32_t C)
{
    return (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z');
}

bool IsAsciiDigit(char32_t C)
{
    return C >= u'0' && C <= u'9';
}

// The nearest character before (AStep -1) or after (AStep 1) position i, over blanks; 0 at a line's
// end or the text's.
char32_t NeighbourOverBlanks(const std::u32string &AText, size_t i, int AStep)
{
    const auto ASize = ptrdiff_t(AText.size());
    for (ptrdiff_t j = ptrdiff_t(i) + AStep; j >= 0 && j < ASize; j += AStep) {
        if (AText[size_t(j)] == u'\r' || AText[size_t(j)] == u'\n') return 0;
        if (!IsBlank(AText[size_t(j)])) return AText[size_t(j)];
    }
    return 0;
}

// A letter that the words of its script are ordinarily written in: Latin-1 and Latin Extended-A
// (with pinyin's ǎ ǐ ǒ ǔ ǖ ǘ ǚ ǜ and the textbook ɑ ɡ), Cyrillic, Greek, Hebrew and Arabic letters;
// not the phonetic alphabet, modifier letters, Greek symbols or the other scripts of the range.
bool IsOrdinaryLetter(char32_t C)
{
    return (C >= 0xC0 && C <= 0x17F && C != 0xD7 && C != 0xF7) || C == 0xAA || C == 0xB5 || C == 0xBA
        || (C >= 0x1CD && C <= 0x1DC) || C == 0x251 || C == 0x261 || (C >= 0x386 && C <= 0x3CE)
        || (C >= 0x400 && C <= 0x4FF) || (C >= 0x5D0 && C <= 0x5EA) || (C >= 0x620 && C <= 0x64A)
        || (C >= 0x671 && C <= 0x6FF && QChar::isLetter(C));
}

// The letters every Russian or Arabic word holds: a word of extended letters alone ("һҳ", "ٻٻ") is
// no ordinary word.
bool IsBasicLetterOf(QChar::Script AScript, char32_t C)
{
    if (AScript == QChar::Script_Cyrillic) return (C >= 0x410 && C <= 0x44F) || C == 0x401 || C == 0x451;
    if (AScript == QChar::Script_Arabic) return C >= 0x620 && C <= 0x64A;
    return true;
}

// A symbol written beside numbers: copyright and registered, degrees, plus-minus, superscripts,
// fractions, times, division, section (3, a currency sign, is weaker: a price is no title).
int SymbolBesideDigitLevel(char32_t C)
{
    if (C >= 0xA2 && C <= 0xA5) return 3;
    if (C == 0xA7 || C == 0xA9 || C == 0xAE || C == 0xB0 || C == 0xB1 || C == 0xB2 || C == 0xB3 || C == 0xB9
        || (C >= 0xBC && C <= 0xBE) || C == 0xD7 || C == 0xF7)
        return 4;
    return 0;
}

// The UTF-8 reading (with no Chinese writing): 0 when it holds what no text holds or a word of two
// scripts; else the best of its pieces outside ASCII: a word of three ordinary letters of one script
// or more 5 ("мама", "Für"); of two 4 ("да"; 3 in Hebrew or Arabic, whose two letters as often read
// two common ideographs: "רע" is "专注"); a letter alone 4 beside a word of its script ("O que é"),
// else 1; a word with a letter that is not ordinary 1 ("ɽɫ"); a mark on a digit 4 (numbered
// notation's octave dots); a symbol written beside numbers 4 there ("60°"); punctuation beside a
// Latin word 4 ("« Chanson »"), else 2; a space 1. A character of three bytes or more (kana, hangul,
// ♩) is writing no GB18030 text reads as: 6.
int Utf8ReadingLevel(const std::u32string &AText)
{
    if (HoldsWhatNoTextHolds(AText) || LooksMisread(AText)) return 0;
    int ALevel = 1;
    for (size_t i = 0; i < AText.size();) {
        const char32_t C = AText[i];
        if (C >= 0x800) {
            ALevel = std::max(ALevel, 6);
            ++i;
            continue;
        }
        if (QChar::isLetter(C)) {
            size_t AEnd = i;
            int32_t ALetters = 0;
            bool bTwoByte = false, bOrdinary = true, bBasic = false;
            QChar::Script AScript = QChar::Script_Unknown;
            for (; AEnd < AText.size() && (QChar::isLetter(AText[AEnd]) || QChar::isMark(AText[AEnd])); ++AEnd) {
                const char32_t L = AText[AEnd];
                if (IsInTwoByteRange(L)) bTwoByte = true;
                if (!QChar::isLetter(L)) continue;
                ++ALetters;
                const QChar::Script S = IsAsciiLetter(L) ? QChar::Script_Latin : QChar::script(L);
                if (S == QChar::Script_Common || S == QChar::Script_Inherited) continue;
                if (AScript == QChar::Script_Unknown) AScript = S;
                if (S != AScript || (L >= 0x80 && !IsOrdinaryLetter(L))) bOrdinary = false;
            }
            if (bTwoByte) {
                for (size_t j = i; j < AEnd; ++j) bBasic = bBasic || IsBasicLetterOf(AScript, AText[j]);
                int AWord = 1;
                if (bOrdinary && bBasic) {
                    const bool bSemitic = AScript == QChar::Script_Hebrew || AScript == QChar::Script_Arabic;
                    if (ALetters >= 3)
                        AWord = 5;
                    else if (ALetters == 2)
                        AWord = bSemitic ? 3 : 4;
                    else {
                        const auto SameScript = [&](char32_t N) {
                            return QChar::isLetter(N) && (IsAsciiLetter(N) ? QChar::Script_Latin : QChar::script(N)) == AScript;
                        };
                        if (SameScript(NeighbourOverBlanks(AText, i, -1)) || SameScript(NeighbourOverBlanks(AText, AEnd - 1, 1)))
                            AWord = 4;
                    }
                }
                ALevel = std::max(ALevel, AWord);
            }
            i = AEnd;
            continue;
        }
        if (IsInTwoByteRange(C)) {
            const char32_t ABefore = i > 0 ? AText[i - 1] : 0, AAfter = i + 1 < AText.size() ? AText[i + 1] : 0;
            int APiece = 2;
            if (QChar::isSpace(C))
                APiece = 1;
            else if (QChar::isMark(C) && IsAsciiDigit(ABefore))
                APiece = 4;
            else if (SymbolBesideDigitLevel(C) && (IsAsciiDigit(ABefore) || IsAsciiDigit(AAfter)))
                APiece = SymbolBesideDigitLevel(C);
            else if (IsAsciiLetter(NeighbourOverBlanks(AText, i, -1)) || IsAsciiLetter(NeighbourOverBlanks(AText, i, 1)))
                APiece = 4;
            ALevel = std::max(ALevel, APiece);
        }
        ++i;
    }
    return ALevel;
}

// The GB18030 reading of bytes that are valid UTF-8 too: 0 unless it is Chinese throughout with no
// character of four bytes and no ideograph glued to a lower-case Latin letter ("Caf茅", "F眉r");
// else the least of its characters: 3 for GB2312's common characters (its first level) and
// symbols, 2 for the rest of GB2312 and GBK (rarer and traditional characters), 1 for an ideograph
// standing alone beside a word of Latin letters ("O que 茅", "Mozart 路 Serenade": a Latin text's
// accented letter or punctuation read as a character). Digits and capitals stand beside Chinese in
// real titles ("第1首", "山色A", "MV 山色").
int Gb18030ReadingLevel(QByteArrayView ABytes, const std::u32string &AText)
{
    if (!IsChineseThroughout(AText)) return 0;
    int ALevel = 3;
    for (qsizetype i = 0; i < ABytes.size(); ++i) {
        const uint8_t ALead = uint8_t(ABytes[i]);
        if (ALead < 0x80) continue;
        if (i + 1 >= ABytes.size()) return 0;
        const uint8_t ATrail = uint8_t(ABytes[i + 1]);
        if (ATrail >= 0x30 && ATrail <= 0x39) return 0; // four bytes
        const bool bGb2312 = ALead >= 0xA1 && ALead <= 0xF7 && ATrail >= 0xA1 && ATrail <= 0xFE;
        const bool bCommon = bGb2312 && (ALead <= 0xA9 || (ALead >= 0xB0 && ALead <= 0xD7));
        if (!bCommon) ALevel = std::min(ALevel, 2);
        ++i;
    }
    const auto IsLower = [](char32_t C) { return C >= u'a' && C <= u'z'; };
    // Whether the word of Latin letters beside position i on the side AStep (over blanks) has a
    // lower-case letter.
    const auto ASize = ptrdiff_t(AText.size());
    const auto BesideLatinWord = [&](size_t i, int AStep) {
        ptrdiff_t j = ptrdiff_t(i) + AStep;
        while (j >= 0 && j < ASize && IsBlank(AText[size_t(j)])) j += AStep;
        bool bLower = false;
        for (; j >= 0 && j < ASize && IsAsciiLetter(AText[size_t(j)]); j += AStep)
            bLower = bLower || IsLower(AText[size_t(j)]);
        return bLower;
    };
    for (size_t i = 0; i < AText.size(); ++i) {
        if (!IsIdeograph(AText[i])) continue;
        const char32_t ABefore = i > 0 ? AText[i - 1] : 0, AAfter = i + 1 < AText.size() ? AText[i + 1] : 0;
        if (IsLower(ABefore) || IsLower(AAfter)) return 0;
        if (!IsIdeograph(ABefore) && !IsIdeograph(AAfter) && (BesideLatinWord(i, -1) || BesideLatinWord(i, 1)))
            ALevel = std::min(ALevel, 1);
    }
    return ALevel;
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
    // Both readings are valid and, unless the text is ASCII alone, differ. A UTF-8 reading that holds
    // Chinese writing is taken. Otherwise a reading is taken without a question only where it is
    // plausible and the other is not, or far more plausible; where both are plausible, or neither,
    // the user is asked, the more plausible reading offered first (the Chinese one where they are as
    // plausible; where neither is, the Chinese one when it is Chinese throughout).
    TNbx4UnmarkedTextEncoding AResult = uteUtf8;
    bool bAsk = false;
    if (bGb && AsUtf8 != AsGb) {
        const std::u32string AChars = AsUtf8.toStdU32String();
        const std::u32string AGbChars = AsGb.toStdU32String();
        if (!HasChineseWriting(AChars)) {
            const int AUtf8Level = Utf8ReadingLevel(AChars);
            const int AGbLevel = Gb18030ReadingLevel(ABytes, AGbChars);
            constexpr int cFarMorePlausible = 3;
            if (AUtf8Level == 0 && AGbLevel == 0) {
                bAsk = true;
                if (IsChineseThroughout(AGbChars)) AResult = uteGB18030;
            } else if (AUtf8Level == 0 || AGbLevel - AUtf8Level >= cFarMorePlausible)
                AResult = uteGB18030;
            else if (AGbLevel != 0 && AUtf8Level - AGbLevel < cFarMorePlausible) {
                bAsk = true;
                if (AGbLevel >= AUtf8Level) AResult = uteGB18030;
            }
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
