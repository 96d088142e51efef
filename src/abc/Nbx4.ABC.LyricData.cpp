#include "Nbx4.ABC.LyricData.h"

#include "Nbx4.ABC.Common.h"

#include <algorithm>

namespace {

int32_t Len(const QString &AText)
{
    return static_cast<int32_t>(AText.size());
}

// The characters that a plain syllable cannot hold as they are: they would start a braced
// syllable, a skip run or an escape, or break the line.
bool NeedsCodeFormInPlainText(QChar C)
{
    const char16_t U = C.unicode();
    return U == u'{' || U == u'/' || U == u'|' || U == u'\\' || U < 0x20;
}

// Inside braces "[", "]" and "_" mark the centred part and the extension lines, "{" and "}" nest
// and a backslash starts an escape: a character of the text that is one of these (or a control character)
// is written in its code form, which the braced reader takes back as that character.
bool NeedsCodeFormInBracedText(QChar C)
{
    const char16_t U = C.unicode();
    return U == u'{' || U == u'}' || U == u'[' || U == u']' || U == u'_' || U == u'\\' || U < 0x20;
}

QString CodeForm(QChar C)
{
    return ABC_EscapeChar(C, true, true, false);
}

} // namespace

int32_t LyricText_CharLength(const QString &AText, int32_t AIndex)
{
    if (AIndex < 0 || AIndex >= Len(AText)) return 0;
    if (AText[AIndex].isHighSurrogate() && AIndex + 1 < Len(AText) && AText[AIndex + 1].isLowSurrogate()) return 2;
    return 1;
}

// ---- Counts and texts ---------------------------------------------------------------------------

int32_t TrecNbx4SymbolPureLyricData::GetCenteredTextCharCount() const
{
    return IsValid() ? TextCenteredRange.Length : 0;
}

int32_t TrecNbx4SymbolPureLyricData::GetPrefixTextCharCount() const
{
    return IsValid() ? TextCenteredRange.StartIndex : 0;
}

int32_t TrecNbx4SymbolPureLyricData::GetLyricTextCharCount() const
{
    return IsValid() ? Len(Text) - TextCenteredRange.StartIndex : 0;
}

int32_t TrecNbx4SymbolPureLyricData::GetPostfixTextCharCount() const
{
    return IsValid() ? Len(Text) - TextCenteredRange.StartIndex - TextCenteredRange.Length : 0;
}

QString TrecNbx4SymbolPureLyricData::GetPrefixText() const
{
    return Text.left(GetPrefixTextCharCount());
}

QString TrecNbx4SymbolPureLyricData::GetLyricText() const
{
    return IsValid() ? Text.mid(TextCenteredRange.StartIndex) : QString();
}

// ---- Extension-line counts ----------------------------------------------------------------------

void TrecNbx4SymbolPureLyricData::CheckUnderlineArray()
{
    if (!IsValid()) return;
    // An array out of step with the text (an edit elsewhere) is brought back to one entry per
    // unit, so that every reader stays inside it.
    if (TextUnderlineCountArray.empty() || Len(Text) != static_cast<int32_t>(TextUnderlineCountArray.size()))
        TextUnderlineCountArray.resize(std::size_t(Len(Text)), 0);
}

int32_t TrecNbx4SymbolPureLyricData::GetUnderlineCount(int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= static_cast<int32_t>(TextUnderlineCountArray.size())) return 0;
    return TextUnderlineCountArray[std::size_t(AIndex)];
}

void TrecNbx4SymbolPureLyricData::SetUnderlineCount(int32_t AUnderlineCount)
{
    if (!IsValid()) return;
    CheckUnderlineArray();
    for (int32_t i = TextCenteredRange.StartIndex; i < Len(Text); ++i)
        TextUnderlineCountArray[std::size_t(i)] = AUnderlineCount;
}

int32_t TrecNbx4SymbolPureLyricData::GetUnderlineMaxCount()
{
    if (!IsValid()) return 0;
    CheckUnderlineArray();
    int32_t Max = 0;
    for (int32_t i = TextCenteredRange.StartIndex; i < Len(Text); ++i) Max = std::max(Max, GetUnderlineCount(i));
    return Max;
}

bool TrecNbx4SymbolPureLyricData::IsWithUnderline()
{
    return GetUnderlineMaxCount() > 0;
}

// ---- Prefix and punctuation ---------------------------------------------------------------------

void TrecNbx4SymbolPureLyricData::SetPrefixText(const QString &ANewValue_PrefixText)
{
    if (!IsValid()) return;
    const int32_t OldPrefix = TextCenteredRange.StartIndex;
    Text = ANewValue_PrefixText + GetLyricText();
    TextCenteredRange.StartIndex = Len(ANewValue_PrefixText);
    if (!TextUnderlineCountArray.empty()) {
        const auto Drop = std::min(TextUnderlineCountArray.size(), std::size_t(OldPrefix));
        TextUnderlineCountArray.erase(TextUnderlineCountArray.begin(), TextUnderlineCountArray.begin() + long(Drop));
        TextUnderlineCountArray.insert(TextUnderlineCountArray.begin(), std::size_t(Len(ANewValue_PrefixText)), 0);
    }
}

bool TrecNbx4SymbolPureLyricData::PrefixIsLeftBiaoDian() const
{
    return GetPrefixTextCharCount() == 1 && ABC_Scan_IsOpeningPunctuation(Text[0]);
}

bool TrecNbx4SymbolPureLyricData::PostfixIsRightBiaoDian() const
{
    const int32_t Count = GetPostfixTextCharCount();
    if (Count <= 0) return false;
    for (int32_t i = Len(Text) - Count; i < Len(Text); ++i)
        if (!ABC_Scan_IsClosingPunctuation(Text[i])) return false;
    return true;
}

bool TrecNbx4SymbolPureLyricData::EndsWithRightBiaoDianOrMinus() const
{
    if (GetLyricTextCharCount() <= 0) return false;
    const QChar Last = Text.back();
    return ABC_Scan_IsClosingPunctuation(Last) || Last == u'-';
}

// The layout asks this of every syllable, so it reads the units in place and tests the closing mark
// only where a word character, blank or "-" does not end the text. A valid record has a prefix
// exactly when its centred range starts after the first unit.
bool TrecNbx4SymbolPureLyricData::IsEnglishLyric() const
{
    if (!IsValid() || TextCenteredRange.StartIndex > 0) return false;
    const QChar *Units = Text.constData();
    const int32_t Last = Len(Text) - 1;
    if (!ABC_Scan_IsWordChar(Units[0])) return false;
    const auto IsWordPart = [](QChar C) { return ABC_Scan_IsWordChar(C) || ABC_Scan_IsBlankChar(C) || C == u'-'; };
    for (int32_t i = 1; i < Last; ++i)
        if (!IsWordPart(Units[i])) return false;
    return IsWordPart(Units[Last]) || ABC_Scan_IsClosingPunctuation(Units[Last]);
}

void TrecNbx4SymbolPureLyricData::CheckForEnglishLyric()
{
    if (!IsEnglishLyric() || !EndsWithRightBiaoDianOrMinus()) return;
    const int32_t Count = GetLyricTextCharCount() - 1;
    if (Count > 0) TextCenteredRange.Length = Count;
}

TrecNbx4SymbolPureLyricData TrecNbx4SymbolPureLyricData::Merge(
    const TrecNbx4SymbolPureLyricData *APNextData, int32_t ANewUnderlineCount) const
{
    TrecNbx4SymbolPureLyricData R;
    const QString NextText = APNextData ? APNextData->Text : QString();
    R.Text = Text + NextText;
    R.TextCenteredRange = TextCenteredRange;
    R.TextUnderlineCountArray.reserve(std::size_t(Len(R.Text)));
    if (ANewUnderlineCount < 0) {
        for (int32_t i = 0; i < Len(Text); ++i) R.TextUnderlineCountArray.push_back(GetUnderlineCount(i));
        for (int32_t i = 0; i < Len(NextText); ++i)
            R.TextUnderlineCountArray.push_back(APNextData->GetUnderlineCount(i));
    } else {
        R.TextUnderlineCountArray.assign(std::size_t(Len(R.Text)), ANewUnderlineCount);
    }
    return R;
}

// The marks by type: 1 "，", 2 "。", 3 "！", 4 ",", 5 ".", 6 "!"; 0 removes. A closing mark at the end
// is removed by 0 and replaced by 1-6 only when it is one of the six; another closing mark is kept
// (False). Without one at the end, 1-6 append and 0 does nothing (False). The count array keeps
// one entry per unit: a removed mark takes its entry along, an added one comes with a 0.
bool TrecNbx4SymbolPureLyricData::AddBiaoDian(int32_t ABiaoDianType, bool bOnlyCalc)
{
    static const char16_t Marks[7] = {0, 0xFF0C, 0x3002, 0xFF01, u',', u'.', u'!'};
    if (!IsValid() || Text.isEmpty() || ABiaoDianType < 0 || ABiaoDianType > 6) return false;
    const QChar Last = Text.back();
    const bool bHasCounts = !TextUnderlineCountArray.empty();
    if (ABC_Scan_IsClosingPunctuation(Last)) {
        if (ABiaoDianType == 0) {
            if (bOnlyCalc) return true;
            Text.chop(1);
            if (bHasCounts && TextUnderlineCountArray.size() > std::size_t(Len(Text)))
                TextUnderlineCountArray.resize(std::size_t(Len(Text)));
            // A centred mark goes with its range.
            if (TextCenteredRange.StartIndex + TextCenteredRange.Length > Len(Text))
                TextCenteredRange.Length = std::max(0, Len(Text) - TextCenteredRange.StartIndex);
            return true;
        }
        if (std::find(Marks + 1, Marks + 7, Last.unicode()) == Marks + 7) return false;
        if (!bOnlyCalc) Text.back() = QChar(Marks[ABiaoDianType]);
        return true;
    }
    if (ABiaoDianType == 0) return false;
    if (bOnlyCalc) return true;
    if (bHasCounts) TextUnderlineCountArray.resize(std::size_t(Len(Text)), 0);
    Text += QChar(Marks[ABiaoDianType]);
    if (bHasCounts) TextUnderlineCountArray.push_back(0);
    return true;
}

// ---- The text in the lyrics section -------------------------------------------------------------

bool TrecNbx4SymbolPureLyricData::CanNoDaKuoHao_ForToABCText()
{
    if (!IsValid()) return false;
    CheckUnderlineArray();
    for (int32_t Count : TextUnderlineCountArray)
        if (Count > 0) return false;
    if (IsEnglishLyric()) {
        const int32_t Whole = GetLyricTextCharCount();
        if (TextCenteredRange.Length == Whole) return true;
        if (EndsWithRightBiaoDianOrMinus() && TextCenteredRange.Length == Whole - 1) return true;
    }
    // One character centred (a surrogate pair counts as one), at most one opening mark before it
    // and only closing marks after it.
    const int32_t Start = TextCenteredRange.StartIndex;
    if (TextCenteredRange.Length != LyricText_CharLength(Text, Start)) return false;
    if (Start > 1 || (Start == 1 && !ABC_Scan_IsOpeningPunctuation(Text[0]))) return false;
    return GetPostfixTextCharCount() == 0 || PostfixIsRightBiaoDian();
}

bool TrecNbx4SymbolPureLyricData::CanNoZhongKuoHao_ForToABCText() const
{
    return IsValid() && TextCenteredRange.StartIndex == 0 && TextCenteredRange.Length == LyricText_CharLength(Text, 0);
}

// The plain form writes the text as it is, except that a body character the plain reader would
// take for something else ("{", "/", "|", "\", a control character, a blank) is written in its
// code form "\xHHHH", which reads back as the same character. The blank that ends a western word
// stays as it is: the reader takes it into the word.
QString TrecNbx4SymbolPureLyricData::ToABCText()
{
    if (!IsValid()) return QString();
    CheckUnderlineArray();
    QString R;
    if (CanNoDaKuoHao_ForToABCText()) {
        const bool bEnglish = IsEnglishLyric();
        for (int32_t i = 0; i < Len(Text); ++i) {
            const QChar C = Text[i];
            if (ABC_Scan_IsBlankChar(C) && !ABC_Scan_IsLineBreakChar(C)) {
                bool bEndsWord = bEnglish && i > 0 && ABC_Scan_IsWordChar(Text[i - 1]);
                for (int32_t j = i + 1; bEndsWord && j < Len(Text); ++j)
                    bEndsWord = ABC_Scan_IsClosingPunctuation(Text[j]);
                if (bEndsWord && C.unicode() <= 0x20) {
                    R += C;
                    continue;
                }
                if (C.unicode() <= 0x20) {
                    R += CodeForm(C);
                    continue;
                }
            }
            R += NeedsCodeFormInPlainText(C) ? CodeForm(C) : QString(C);
        }
        return R;
    }
    const bool bWithCenter = !CanNoZhongKuoHao_ForToABCText();
    const int32_t CenterFirst = TextCenteredRange.StartIndex;
    const int32_t CenterLast = TextCenteredRange.GetEndIndex();
    R += u'{';
    for (int32_t i = 0; i < Len(Text);) {
        const int32_t N = LyricText_CharLength(Text, i);
        if (bWithCenter && i == CenterFirst) R += u'[';
        R += N == 1 && NeedsCodeFormInBracedText(Text[i]) ? CodeForm(Text[i]) : Text.mid(i, N);
        R += QString(std::max(0, GetUnderlineCount(i + N - 1)), u'_');
        if (bWithCenter && i <= CenterLast && CenterLast < i + N) R += u']';
        i += N;
    }
    R += u'}';
    return R;
}
