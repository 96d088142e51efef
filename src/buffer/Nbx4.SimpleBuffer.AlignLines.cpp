// Beat alignment of the lines of a system: every symbol at the same beat (quarters from its line's
// start) of the selected lines stands at one x, the first notes line up through the paragraph indents,
// barlines of one beat column line up, all lines end at one right edge and over-long lines shrink to
// the layout width. The result locks the new advance widths (and right-line spacings) and sets the
// new indents as text replacements; the buffer itself does not change.

#include "Nbx4.SimpleBuffer.AlignLines.h"
#include "Nbx4.SimpleBuffer.h"

#include "MyUtils.Math.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.Note.h"

#include <algorithm>

namespace {

// Beats are sums of floats, so equal beats are compared within this margin. It also bounds the
// difference allowed between matching measures of two lines.
constexpr float cDVTolerance = 0.01f;
// Two notes of consecutive beat columns are never closer than this.
constexpr float cMinNoteDistance = 2.0f;

// The cast is done only after IsNote() confirms the kind, and a null symbol or another kind of
// symbol gives null, so callers test the result and nothing else.
const TNbx4SymbolNote *AsNote(const TNbx4Symbol *ASymbol)
{
    return ASymbol && ASymbol->IsNote() ? static_cast<const TNbx4SymbolNote *>(ASymbol) : nullptr;
}

} // namespace

// ---- Records --------------------------------------------------------------------------------------

float TrecNbx4LineAlignInfoItem_Symbol::GetNewAWCoef() const
{
    // The advance is stored in the text as a multiple of the digit width: a new advance of 6 on a
    // digit 4 wide gives 1.5. A missing symbol or a zero width gives 0 instead of dividing by it.
    if (!Symbol) return 0.0f;
    const float W = Symbol->DigitSize().Width;
    return W != 0.0f ? AW_New / W : 0.0f;
}

// An index outside the line gives null. Callers rely on this when they pass the -1 of a failed
// first-note search straight in.
TNbx4Symbol *TrecNbx4LineAlignInfoItem_Line::GetSymbol(int32_t AIndex) const
{
    return AIndex >= 0 && AIndex < GetCount() ? SymbolInfoArray[std::size_t(AIndex)].Symbol : nullptr;
}

// Gives -1 for a line without notes; the callers below treat that as a case of its own.
int32_t TrecNbx4LineAlignInfoItem_Line::GetSymbolArrayIndexOfFirstNote() const
{
    for (int32_t i = 0; i < GetCount(); ++i)
        if (SymbolInfoArray[std::size_t(i)].IsNote()) return i;
    return -1;
}

int32_t TrecNbx4LineAlignInfoItem_Line::GetSymbolArrayIndexOfLastNote() const
{
    for (int32_t i = GetCount() - 1; i >= 0; --i)
        if (SymbolInfoArray[std::size_t(i)].IsNote()) return i;
    return -1;
}

int32_t TrecNbx4LineAlignInfoItem_Line::FindFirstSymbolWithLyric() const
{
    for (int32_t i = 0; i < GetCount(); ++i)
        if (const TNbx4Symbol *S = SymbolInfoArray[std::size_t(i)].Symbol; S && S->WithLyric()) return i;
    return -1;
}

// The start is raised to 0, so -1 searches from the beginning. The item at AFrom itself can be the
// answer.
int32_t TrecNbx4LineAlignInfoItem_Line::FindNextNonVirtualSymbol(int32_t AFrom) const
{
    for (int32_t i = std::max(AFrom, 0); i < GetCount(); ++i)
        if (!SymbolInfoArray[std::size_t(i)].IsVirtualSymbol()) return i;
    return -1;
}

// The range is a start and a count: with the first note at index 3 it covers items 0 to 2. A line
// that starts with a note, or has none, gets a count of 0.
void TrecNbx4LineAlignInfoItem_Line::UpdateAtDVGroup_BeforeFirstNote(int32_t ALineArrayIndex)
{
    AtDVGroup_BeforeFirstNote.SetToDefault();
    AtDVGroup_BeforeFirstNote.LineArrayIndex = ALineArrayIndex;
    const int32_t First = GetSymbolArrayIndexOfFirstNote();
    AtDVGroup_BeforeFirstNote.SymbolArrayIndexRange = TRkRange::Create(0, std::max(First, 0));
}

// Here the range is a start and an inclusive end. When the last note closes the line the end falls
// before the start, and without any note the default range stays, so readers must test for an
// empty range before walking it.
void TrecNbx4LineAlignInfoItem_Line::UpdateAtDVGroup_AfterLastNote(int32_t ALineArrayIndex)
{
    AtDVGroup_AfterLastNote.SetToDefault();
    AtDVGroup_AfterLastNote.LineArrayIndex = ALineArrayIndex;
    const int32_t Last = GetSymbolArrayIndexOfLastNote();
    if (Last >= 0) AtDVGroup_AfterLastNote.SymbolArrayIndexRange = TRkRange::Create2(Last + 1, GetCount() - 1);
}

// The runs from the first note to the last: each takes the following items at its own beat.
void TrecNbx4LineAlignInfoItem_Line::UpdateAtDVGroupArray_BetweenNotes(int32_t ALineArrayIndex)
{
    // A barline at beat 4 and the note after it, also at beat 4, form one run; a note at beat 5
    // starts the next. Runs are contiguous and cover each item from the first note to the last
    // once.
    AtDVGroupArray_BetweenNotes.clear();
    const int32_t First = GetSymbolArrayIndexOfFirstNote();
    const int32_t Last = GetSymbolArrayIndexOfLastNote();
    if (First < 0) return;
    int32_t i = First;
    while (i <= Last) {
        // The first run is put at beat 0 whatever was added up before it, so that the first notes
        // of all lines fall into the same column.
        const float V = i == First ? 0.0f : SymbolInfoArray[std::size_t(i)].AtDV;
        int32_t j = i + 1;
        while (j <= Last && Float_IsEqual(SymbolInfoArray[std::size_t(j)].AtDV, V, cDVTolerance)) ++j;
        AtDVGroupArray_BetweenNotes.push_back(TrecNbx4AtDVGroupItem {V, ALineArrayIndex, TRkRange::Create2(i, j - 1)});
        i = j;
    }
}

float TrecNbx4LineAlignInfoItem_Line::GetDistanceBetweenFirstSymbolAndFirstNote() const
{
    const TNbx4Symbol *First = GetSymbol(0);
    const TNbx4Symbol *Note = GetSymbol(GetSymbolArrayIndexOfFirstNote());
    return First && Note ? Note->Pos().X - First->Pos().X : 0.0f;
}

// Measures how far the line reaches to the left of its first symbol's position. A lyric can hang
// out further than the symbol itself: if it starts 5 left of its own symbol and the advances
// before that symbol add up to 3, it reaches 2 past the first symbol, and 2 wins over a symbol
// left width of 1.
float TrecNbx4LineAlignInfoItem_Line::GetLeftWidthWithLyric() const
{
    const TNbx4Symbol *First = GetSymbol(0);
    float Left = First ? First->LeftWidth() : 0.0f;
    const int32_t n = FindFirstSymbolWithLyric();
    if (n < 0) return Left;
    float Before = 0.0f;
    for (int32_t i = 0; i < n; ++i) Before += SymbolInfoArray[std::size_t(i)].AW;
    return std::max(Left, -GetSymbol(n)->GetLyricBounds().GetLeft() - Before);
}

float TrecNbx4LineAlignInfoItem_Line::GetDistanceBetweenLineBoundsLeftAndFirstNote() const
{
    const TNbx4Symbol *First = GetSymbol(0);
    const TNbx4Symbol *Note = GetSymbol(GetSymbolArrayIndexOfFirstNote());
    return First && Note ? Note->Pos().X - (First->Pos().X - GetLeftWidthWithLyric()) : 0.0f;
}

// The alignment starts from the present advances and changes only those that must move a symbol,
// so the rest keep their value until the width fit.
void TrecNbx4LineAlignInfoItem_Line::InitAWNew()
{
    for (TrecNbx4LineAlignInfoItem_Symbol &Item : SymbolInfoArray) Item.AW_New = Item.AW;
}

void TrecNbx4LineAlignInfoItem_Line::InitPosXNew()
{
    for (TrecNbx4LineAlignInfoItem_Symbol &Item : SymbolInfoArray) Item.PosX_New = 0.0f;
}

// The last item counts with its right width instead of its advance, because nothing follows it on
// the line.
float TrecNbx4LineAlignInfoItem_Line::GetNewTotalWidth() const
{
    float Width = GetNewFixWidth();
    for (int32_t i = 0; i + 1 < GetCount(); ++i) Width += SymbolInfoArray[std::size_t(i)].AW_New;
    return Width;
}

// The indent and the right width of the last symbol are the part that scaling the advances cannot
// change; FitToWidth takes it off both widths before it forms the factor.
float TrecNbx4LineAlignInfoItem_Line::GetNewFixWidth() const
{
    return Indent_New + (SymbolInfoArray.empty() ? 0.0f : SymbolInfoArray.back().GetSymbolRightWidth());
}

// Folds a note and the items of its right lines back into the two values the text stores. With a
// digit width of 4, two right lines and new advances 8, 8 and 10, the spacings become 2 and 2 and
// the whole advance 26 / 4 = 6.5. A false result sends the caller to the plain advance change.
bool TrecNbx4LineAlignInfoItem_Line::IsNoteWithRightline(
    int32_t AIndex, float &AAWCoef, TRightLineSpacingCoefArray &ASpacingCoefs) const
{
    AAWCoef = 0.0f;
    const TNbx4SymbolNote *Note = AsNote(GetSymbol(AIndex));
    if (!Note || SymbolInfoArray[std::size_t(AIndex)].IsVirtualSymbol()) return false;
    const int32_t n = Note->RightlineCount();
    if (n <= 0 || AIndex + n >= GetCount()) return false;
    // The following items must be this note's own right lines, in order from 0, or the sum below
    // would take in advances of other symbols.
    for (int32_t k = 0; k < n; ++k) {
        const TrecNbx4LineAlignInfoItem_Symbol &Dash = SymbolInfoArray[std::size_t(AIndex + 1 + k)];
        if (Dash.RightlineIndex != k || Dash.SymbolIndex != SymbolInfoArray[std::size_t(AIndex)].SymbolIndex)
            return false;
    }
    const float W = Note->DigitSize().Width;
    if (W == 0.0f) return false;
    // Starting from the note's present spacings keeps the entries beyond its right lines as they
    // were.
    ASpacingCoefs = Note->RightLineSpacingCoefArray();
    float Sum = 0.0f;
    for (int32_t k = 0; k <= n; ++k) {
        const float AW = SymbolInfoArray[std::size_t(AIndex + k)].AW_New;
        // The last right line's advance runs to the next symbol, so it is no spacing and goes only
        // into the sum. Right lines beyond the size of the array also count only there.
        if (k < n && k < int32_t(ASpacingCoefs.size())) ASpacingCoefs[std::size_t(k)] = AW / W;
        Sum += AW;
    }
    AAWCoef = Sum / W;
    return true;
}

// A factor from a fixed width that fills or passes the layout width would be 0 or negative (or
// divide by 0) and would lock such advance widths into the text: the line is left as it is.
void TrecNbx4LineAlignInfoItem_Line::FitToWidth(bool bShrinkOnly, float &AFactor, float AWidth)
{
    // On return the factor is 1 for an untouched line that fits, 0 for a line too wide to be
    // shrunk, and otherwise the scale that was applied.
    AFactor = 1.0f;
    const float T = GetNewTotalWidth();
    const float F = GetNewFixWidth();
    if (Float_IsEqual(T, AWidth, 0.2f) || (bShrinkOnly && T < AWidth)) return;
    if (!Float_IsPositive(AWidth - F, 0.01f) || !Float_IsPositive(T - F, 0.01f)) {
        AFactor = T > AWidth ? 0.0f : 1.0f;
        return;
    }
    // With a fixed part of 20, a total of 220 and a layout width of 180, the factor is 160 / 200 =
    // 0.8, and the new total is 20 + 160 = 180. Scaling by 180 / 220 would miss the target, since
    // the fixed part does not shrink.
    AFactor = (AWidth - F) / (T - F);
    for (TrecNbx4LineAlignInfoItem_Symbol &Item : SymbolInfoArray) Item.AW_New *= AFactor;
}

// Each indent is compared with that of the first line, which is also what AIndent returns. Without
// lines the answer is true with 0.
bool TrecNbx4AllLineAlignInfo::AllLineIndentAreSame(float &AIndent) const
{
    AIndent = AllLineInfoArray.empty() ? 0.0f : AllLineInfoArray.front().Indent;
    for (const TrecNbx4LineAlignInfoItem_Line &Line : AllLineInfoArray)
        if (!Float_IsEqual(Line.Indent, AIndent, 0.01f)) return false;
    return true;
}

float TrecNbx4AllLineAlignInfo::GetMaxDistanceBetweenLineBoundsLeftAndFirstNote() const
{
    float Max = 0.0f;
    for (std::size_t i = 0; i < AllLineInfoArray.size(); ++i) {
        const float D = AllLineInfoArray[i].GetDistanceBetweenLineBoundsLeftAndFirstNote();
        // The first line's distance replaces the initial 0, so a maximum below 0 is kept too.
        Max = i == 0 ? D : std::max(Max, D);
    }
    return Max;
}

void TrecNbx4AllLineAlignInfo::InitAWNew()
{
    for (TrecNbx4LineAlignInfoItem_Line &Line : AllLineInfoArray) Line.InitAWNew();
}

void TrecNbx4AllLineAlignInfo::InitPosXNew()
{
    for (TrecNbx4LineAlignInfoItem_Line &Line : AllLineInfoArray) Line.InitPosXNew();
}

// Equal non-zero indents stay; otherwise each line's indent puts its first note where the line
// reaching furthest left (lyrics included) puts its own at the left margin, on the present spacing.
void TrecNbx4AllLineAlignInfo::UpdateNewIndent(bool bForce, float AValue)
{
    // The forced value comes first and skips the other two rules.
    float Same = 0.0f;
    if (bForce) {
        for (TrecNbx4LineAlignInfoItem_Line &Line : AllLineInfoArray) Line.Indent_New = AValue;
    } else if (AllLineIndentAreSame(Same) && Float_IsNotZero(Same, 0.01f)) {
        // The first line's value is given to all of them, which also removes differences within
        // the tolerance.
        for (TrecNbx4LineAlignInfoItem_Line &Line : AllLineInfoArray) Line.Indent_New = Same;
    } else {
        // Take two lines whose first notes stand 10 and 4 after their first symbols, and 12 and 5
        // after their left edges. M is 12, the indents become 2 and 8, and both first notes stand
        // 12 from the margin.
        const float M = GetMaxDistanceBetweenLineBoundsLeftAndFirstNote();
        for (TrecNbx4LineAlignInfoItem_Line &Line : AllLineInfoArray)
            Line.Indent_New = M - Line.GetDistanceBetweenFirstSymbolAndFirstNote();
    }
}

void TrecNbx4AllLineAlignInfo::UpdateAtDVGroupArray_BeforeFirstNote()
{
    AtDVGroupArray_BeforeFirstNote.clear();
    for (const TrecNbx4LineAlignInfoItem_Line &Line : AllLineInfoArray)
        AtDVGroupArray_BeforeFirstNote.push_back(Line.AtDVGroup_BeforeFirstNote);
}

// One entry is kept for each line, in line order, even where its range is empty.
void TrecNbx4AllLineAlignInfo::UpdateAtDVGroupArray_AfterLastNote()
{
    AtDVGroupArray_AfterLastNote.clear();
    for (const TrecNbx4LineAlignInfoItem_Line &Line : AllLineInfoArray)
        AtDVGroupArray_AfterLastNote.push_back(Line.AtDVGroup_AfterLastNote);
}

// Joins the runs of all lines and orders them by beat, then line, then place in the line. The
// grouping into columns compares neighbours only, so it depends on this order.
void TrecNbx4AllLineAlignInfo::UpdateAtDVGroupArray_BetweenNotes()
{
    AtDVGroupArray_BetweenNotes.clear();
    for (const TrecNbx4LineAlignInfoItem_Line &Line : AllLineInfoArray)
        AtDVGroupArray_BetweenNotes.insert(AtDVGroupArray_BetweenNotes.end(), Line.AtDVGroupArray_BetweenNotes.begin(),
            Line.AtDVGroupArray_BetweenNotes.end());
    std::stable_sort(AtDVGroupArray_BetweenNotes.begin(), AtDVGroupArray_BetweenNotes.end(),
        [](const TrecNbx4AtDVGroupItem &A, const TrecNbx4AtDVGroupItem &B) {
            if (!Float_IsEqual(A.AtDV, B.AtDV, cDVTolerance)) return A.AtDV < B.AtDV;
            if (A.LineArrayIndex != B.LineArrayIndex) return A.LineArrayIndex < B.LineArrayIndex;
            return A.SymbolArrayIndexRange.StartIndex < B.SymbolArrayIndexRange.StartIndex;
        });
}

// Cuts the sorted runs into columns of one beat. Runs at beats 0 and 1 of one line and 0, 1 and
// 1.5 of another give three columns: two runs, two runs and one. A line with nothing starting at a
// beat is simply absent from that column.
void TrecNbx4AllLineAlignInfo::UpdateAtDVGroupArrayArray_BetweenNotes()
{
    AtDVGroupArrayArray_BetweenNotes.clear();
    for (const TrecNbx4AtDVGroupItem &Run : AtDVGroupArray_BetweenNotes) {
        // Comparing with the first run of the column, not the latest one, keeps small differences
        // from adding up across a column.
        if (AtDVGroupArrayArray_BetweenNotes.empty()
            || !Float_IsEqual(AtDVGroupArrayArray_BetweenNotes.back().front().AtDV, Run.AtDV, cDVTolerance))
            AtDVGroupArrayArray_BetweenNotes.emplace_back();
        AtDVGroupArrayArray_BetweenNotes.back().push_back(Run);
    }
}

void TrecNbx4AllLineAlignInfo::FitToWidth(float AWidth)
{
    AWFactorWhenFitWidth = 1.0f;
    for (TrecNbx4LineAlignInfoItem_Line &Line : AllLineInfoArray) {
        float Factor = 1.0f;
        // Lines are shrunk but not stretched, each by its own factor. The smallest factor is kept,
        // so a value below 1 tells that at least one line was too wide.
        Line.FitToWidth(true, Factor, AWidth);
        AWFactorWhenFitWidth = std::min(AWFactorWhenFitWidth, Factor);
    }
}

QString GetErrorsMessageFromErrors(const TNbx4AlignLinesError &AErrors)
{
    // These selection errors give one common text and hide the rest. Other errors are listed
    // together, in the order of the table; without errors the message is empty.
    if (AErrors.Contains(alrNoSelection) || AErrors.Contains(alrFirstLineIsEmpty) || AErrors.Contains(alrNoEnoughLines)
        || AErrors.Contains(alrNotSamePage))
        return QStringLiteral("请选中声部组内各行(至少2行).\r\n\r\n假设有4个声部，请选中4行.\r\n");
    static const struct
    {
        TNbx4AlignLinesErrorItem Item;
        const char16_t *Text;
    } Texts[] = {
        {alrJustifyHorz, u"错误：选区内存在两端对齐的段落.\r\n\r\n注意：“两端对齐”按钮一定要松开(快捷键是F10)."},
        {alrNoReturn,
            u"错误：选区内存在没有独立成段的行(行末没有回车).\r\n\r\n多声部谱要求每行的行末都要有回车("
            u"并且选区前一行的行末也要有回车)."},
        {alrNotSameSymbolTypeAtStart, u"错误：选区内各行的行首符号的类型不完全相同."},
        {alrNoBarlineAtEnd, u"错误：选区内存在行末没有小节线的行.\r\n\r\n多声部谱要求每行的行末都要有小节线."},
        {alrMeasureCountNotSame, u"错误：选区内各行的小节数量不完全相同."},
        {alrMeasureDVSumNotSame, u"错误：选区内各行的对应小节时值不同."},
        {alrOverWidth, u"对齐之后至少有一行超宽将导致折行."},
    };
    QString Message;
    for (const auto &T : Texts)
        if (AErrors.Contains(T.Item)) Message += QString::fromUtf16(T.Text) + QStringLiteral("\r\n");
    return Message;
}

// ---- The precondition checks ----------------------------------------------------------------------

bool TNbx4SimpleBuffer::CheckBeforeAlignLines_Lines(const std::vector<int32_t> &ALines, int32_t &ALineCount,
    TNbx4AlignLinesError &AErrors, int32_t &AMeasureCountPerLine) const
{
    ALineCount = 0;
    AErrors = TNbx4AlignLinesError();
    AMeasureCountPerLine = 0;
    if (ALines.empty()) {
        AErrors.Include(alrNoSelection);
        return false;
    }
    // Empty and invalid lines are left out of the count and of the comparisons, but the page and
    // line-end checks below still go through the full list.
    std::vector<int32_t> Parts;
    for (int32_t Line : ALines)
        if (Line_CheckIndex(Line) && !Line_IsEmpty(Line)) Parts.push_back(Line);
    ALineCount = int32_t(Parts.size());
    // Too few lines or lines on different pages end the check at once. The later errors are
    // collected, so that one message can name several.
    if (ALineCount <= 1) {
        AErrors.Include(alrNoEnoughLines);
        return false;
    }
    const int32_t Page = GetPageIndexFromLineIndex(ALines.front());
    for (int32_t Line : ALines)
        if (GetPageIndexFromLineIndex(Line) != Page) {
            AErrors.Include(alrNotSamePage);
            return false;
        }

    // The first non-empty line is the model for the start symbol type and the measure count.
    const TNbx4SymbolType StartType = Basic_GetSymbolType(Line_GetFirstBasicIndex(Parts.front()));
    AMeasureCountPerLine = Line_GetMeasureCount(Parts.front());
    for (int32_t Line : ALines) {
        // This stands before the skip of empty lines, so they need a return as well. The indent is
        // set per paragraph, so a line sharing its paragraph with another could not get its own.
        if (!Line_IsWithReturn(Line)) AErrors.Include(alrNoReturn);
        if (Line_IsEmpty(Line)) continue;
        if (ParagraphIsJustifyHorzFromLineIndex(Line)) AErrors.Include(alrJustifyHorz);
        if (Basic_GetSymbolType(Line_GetFirstBasicIndex(Line)) != StartType)
            AErrors.Include(alrNotSameSymbolTypeAtStart);
        if (!Line_EndWithBarline(Line)) AErrors.Include(alrNoBarlineAtEnd);
        if (Line_GetMeasureCount(Line) != AMeasureCountPerLine) AErrors.Include(alrMeasureCountNotSame);
    }
    // Without a return on the line before, the first line would belong to a paragraph that begins
    // above the selection.
    if (ALines.front() > 0 && !Line_IsWithReturn(ALines.front() - 1)) AErrors.Include(alrNoReturn);

    // Measures are compared by their place in the line, which would index past the end of a
    // shorter line if the counts differed.
    if (!AErrors.Contains(alrMeasureCountNotSame)) {
        const TRkRange FirstMeasures = Line_GetMeasureRange(Parts.front());
        // Measure j of each line is compared with measure j of the first: sums of 4 and 4 pass, 4
        // and 3 fail. One mismatch ends both loops, since the error carries no position.
        for (int32_t j = 0; j < AMeasureCountPerLine && !AErrors.Contains(alrMeasureDVSumNotSame); ++j) {
            const float Sum = Measure_GetDVSum(FirstMeasures.StartIndex + j);
            for (int32_t Line : Parts)
                if (!Float_IsEqual(Measure_GetDVSum(Line_GetMeasureRange(Line).StartIndex + j), Sum, cDVTolerance)) {
                    AErrors.Include(alrMeasureDVSumNotSame);
                    break;
                }
        }
    }
    return AErrors.IsEmpty();
}

TNbx4AlignLinesError TNbx4SimpleBuffer::CheckBeforeAlignLines_Selection(bool bProcessAlignment) const
{
    TNbx4AlignLinesError Errors;
    const TRkRange Range = Selection_GetLineRange();
    if (!Line_CheckIndex(Range) || Range.IsInvalidOrEmpty()) {
        Errors.Include(alrNoSelection);
        return Errors;
    }
    int32_t LineCount = 0, MeasureCount = 0;
    CheckBeforeAlignLines_Lines(GetNonEmptyLineArrayFromLineIndexRange(Range), LineCount, Errors, MeasureCount);
    // This must follow the line check, which clears the error set at its start. The list passed
    // there has no empty lines, so only this test can notice one at the top of the selection.
    if (Line_IsEmpty(Range.StartIndex)) Errors.Include(alrFirstLineIsEmpty);
    // Without alignment, only the errors about the selection itself, the page and the start
    // symbols remain.
    if (!bProcessAlignment)
        for (TNbx4AlignLinesErrorItem Item : {alrJustifyHorz, alrNoReturn, alrNoBarlineAtEnd, alrMeasureCountNotSame,
                 alrMeasureDVSumNotSame, alrOverWidth})
            Errors.Exclude(Item);
    return Errors;
}

// ---- The line items ----------------------------------------------------------------------------------

// A note with right lines stands for one quarter, and each of its right lines for one more: the note's
// advance runs to its first right line, each right line's to the next, the last one's to the next symbol.
bool TNbx4SimpleBuffer::_AlignLines_GetLineInfo_NewMethod(
    int32_t ALineIndex, int32_t ALineArrayIndex, TrecNbx4LineAlignInfoItem_Line &AItem) const
{
    AItem.SetToDefault();
    if (!Line_CheckIndex(ALineIndex) || Line_IsEmpty(ALineIndex)) return false;
    const TRkRange Range = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    if (!Basic_CheckIndex(Range)) return false;
    AItem.LineIndex = ALineIndex;
    AItem.BasicIndexRange = Range;
    AItem.Indent = Line_GetIndent(ALineIndex);
    // The beat runs on through the line by each symbol's own duration. An item takes the beat
    // before its symbol's duration is added, so a symbol of duration 0 shares its beat with the
    // one after it.
    float At = 0.0f;
    for (int32_t i = Range.StartIndex; i <= Range.GetEndIndex(); ++i) {
        TNbx4Symbol *S = BasicBuffer[i].get();
        TrecNbx4LineAlignInfoItem_Symbol Item;
        Item.SymbolIndex = i;
        Item.Symbol = S;
        Item.SymbolType = S->SymbolType();
        Item.AtDV = At;
        Item.PosX = S->Pos().X;
        const TNbx4SymbolNote *Note = AsNote(S);
        const int32_t n = Note ? Note->RightlineCount() : 0;
        if (n > 0) {
            Item.RealDV = 1.0f;
            // The offsets are measured from the note. With right lines at 10 and 20 and an advance
            // of 32, the items get 10, 10 and 12, which add up to the note's advance again.
            Item.AW = Note->GetRighlineOffsetX(0);
            AItem.SymbolInfoArray.push_back(Item);
            for (int32_t k = 0; k < n; ++k) {
                // The copy keeps the symbol and its index, by which IsNoteWithRightline later
                // recognises the items as one note.
                TrecNbx4LineAlignInfoItem_Symbol Dash = Item;
                Dash.RightlineIndex = k;
                Dash.AtDV = At + float(k + 1);
                Dash.PosX = S->Pos().X + Note->GetRighlineOffsetX(k);
                Dash.AW = k + 1 < n ? Note->GetRighlineOffsetX(k + 1) - Note->GetRighlineOffsetX(k)
                                    : S->AW() - Note->GetRighlineOffsetX(k);
                AItem.SymbolInfoArray.push_back(Dash);
            }
        } else {
            Item.RealDV = S->GetDV();
            Item.AW = S->AW();
            AItem.SymbolInfoArray.push_back(Item);
        }
        At += S->GetDV();
    }
    // The groups hold indexes into the item array, so they are built only once it is complete.
    AItem.UpdateAtDVGroup_BeforeFirstNote(ALineArrayIndex);
    AItem.UpdateAtDVGroupArray_BetweenNotes(ALineArrayIndex);
    AItem.UpdateAtDVGroup_AfterLastNote(ALineArrayIndex);
    return true;
}

bool TNbx4SimpleBuffer::_AlignLines_GetLineInfo_NewMethod(
    const std::vector<int32_t> &ALines, TrecNbx4AllLineAlignInfo &AInfo) const
{
    AInfo.SetToDefault();
    for (int32_t i = 0; i < int32_t(ALines.size()); ++i) {
        TrecNbx4LineAlignInfoItem_Line Line;
        // One empty or invalid line fails the whole set. Skipping it would shift the later lines
        // against the index i that their runs already carry.
        if (!_AlignLines_GetLineInfo_NewMethod(ALines[std::size_t(i)], i, Line)) return false;
        AInfo.AllLineInfoArray.push_back(std::move(Line));
    }
    AInfo.UpdateAtDVGroupArray_BeforeFirstNote();
    AInfo.UpdateAtDVGroupArray_BetweenNotes();
    AInfo.UpdateAtDVGroupArray_AfterLastNote();
    // The columns are cut from the sorted runs, so this comes after
    // UpdateAtDVGroupArray_BetweenNotes.
    AInfo.UpdateAtDVGroupArrayArray_BetweenNotes();
    return true;
}

// ---- The alignment ----------------------------------------------------------------------------------

namespace {

// The second pass over a column: the first barline of each run goes to the barline position Q (its
// predecessor's advance reaching it, the rest of the run following), and the run's last item, unless
// the run ends with that barline, to the note position P.
void PlaceRuns(TrecNbx4AllLineAlignInfo &AInfo, const TNbx4AtDVGroupArray &ARuns, float P, float Q)
{
    for (const TrecNbx4AtDVGroupItem &Run : ARuns) {
        const TRkRange &R = Run.SymbolArrayIndexRange;
        if (R.IsInvalidOrEmpty()) continue;
        int32_t j = -1;
        for (int32_t i = R.StartIndex; i <= R.GetEndIndex() && j < 0; ++i)
            if (AInfo.Item(Run.LineArrayIndex, i).IsBarline()) j = i;
        // A barline at index 0 is left alone, having no predecessor whose advance could carry it
        // to Q.
        if (j > 0) {
            TrecNbx4LineAlignInfoItem_Symbol &Barline = AInfo.Item(Run.LineArrayIndex, j);
            // The shift is taken before the position is overwritten. For a barline at 50 and a
            // note at 56 with Q = 54, the shift is 4: the barline goes to 54 and the note to 60.
            // If P is 62, the note then goes there and the barline's advance becomes 8.
            const float Shift = Q - Barline.PosX_New;
            Barline.PosX_New = Q;
            TrecNbx4LineAlignInfoItem_Symbol &Before = AInfo.Item(Run.LineArrayIndex, j - 1);
            Before.AW_New = Q - Before.PosX_New;
            for (int32_t i = j + 1; i <= R.GetEndIndex(); ++i) AInfo.Item(Run.LineArrayIndex, i).PosX_New += Shift;
        }
        const int32_t Last = R.GetEndIndex();
        if (j < 0 || Last > j) {
            AInfo.Item(Run.LineArrayIndex, Last).PosX_New = P;
            // Positions are not written to the text, only advances are, so each move must be
            // matched by the advance before it. The first item of a line has none; its offset is
            // the indent's matter.
            if (Last > 0) {
                TrecNbx4LineAlignInfoItem_Symbol &Before = AInfo.Item(Run.LineArrayIndex, Last - 1);
                Before.AW_New = P - Before.PosX_New;
            }
        }
    }
}

} // namespace

bool TNbx4SimpleBuffer::_AlignLines_NewMethod(
    TrecNbx4AllLineAlignInfo &AInfo, bool bForceIndent, float AForcedIndent) const
{
    // The indents need only the present layout, but the column pass reads the new positions and
    // advances, so both are initialised before it.
    AInfo.InitPosXNew();
    AInfo.InitAWNew();
    AInfo.UpdateNewIndent(bForceIndent, AForcedIndent);

    // Positions only grow from column to column.
    float P = 0.0f, Q = 0.0f, P0 = 0.0f;
    for (const TNbx4AtDVGroupArray &Column : AInfo.AtDVGroupArrayArray_BetweenNotes) {
        for (const TrecNbx4AtDVGroupItem &Run : Column)
            for (int32_t i = Run.SymbolArrayIndexRange.StartIndex; i <= Run.SymbolArrayIndexRange.GetEndIndex(); ++i) {
                if (i == 0) continue;
                TrecNbx4LineAlignInfoItem_Symbol &Item = AInfo.Item(Run.LineArrayIndex, i);
                // The predecessor may have been moved or widened by an earlier column, so its new
                // values bring those changes along to this item.
                const float Next = AInfo.Item(Run.LineArrayIndex, i - 1).GetNextPos_New();
                // P becomes the furthest place that any line's note needs. If the previous column
                // stands at 20 and two lines would put their notes at 30 and 34, P is 34, and the
                // advance before the first line's note grows by 4.
                if (Item.IsNote()) P = std::max({P, Next, P0 + cMinNoteDistance});
                if (Item.IsBarline()) Q = std::max(Q, Next);
                Item.PosX_New = Next;
            }
        // The column is settled before the next one is visited, because the next one builds on its
        // final positions and advances.
        PlaceRuns(AInfo, Column, P, Q);
        P0 = P;
    }

    // What follows the last notes is one more column, its last items lining up.
    P = 0.0f;
    Q = 0.0f;
    for (const TrecNbx4AtDVGroupItem &Run : AInfo.AtDVGroupArray_AfterLastNote) {
        const TRkRange &R = Run.SymbolArrayIndexRange;
        for (int32_t i = R.StartIndex; R.IsNonEmpty() && i <= R.GetEndIndex(); ++i) {
            if (i == 0) continue;
            TrecNbx4LineAlignInfoItem_Symbol &Item = AInfo.Item(Run.LineArrayIndex, i);
            const float Next = AInfo.Item(Run.LineArrayIndex, i - 1).GetNextPos_New();
            // Here the last item of each run sets P whatever its kind, while in the columns above
            // only notes do.
            if (i == R.GetEndIndex()) P = std::max(P, Next);
            if (Item.IsBarline()) Q = std::max(Q, Next);
            Item.PosX_New = Next;
        }
    }
    PlaceRuns(AInfo, AInfo.AtDVGroupArray_AfterLastNote, P, Q);

    // One right edge for all lines.
    float R = 0.0f;
    for (const TrecNbx4LineAlignInfoItem_Line &Line : AInfo.AllLineInfoArray)
        if (!Line.SymbolInfoArray.empty()) R = std::max(R, Line.SymbolInfoArray.back().GetSymbolRightWidth());
    for (TrecNbx4LineAlignInfoItem_Line &Line : AInfo.AllLineInfoArray) {
        if (Line.SymbolInfoArray.empty()) continue;
        // The last items may stand at one x and still end at different places. With a widest right
        // part of 3 and one of 1 here, Delta is 2: the symbol moves right by 2 and the advance
        // before it grows by the same amount.
        const float Delta = R - Line.SymbolInfoArray.back().GetSymbolRightWidth();
        Line.SymbolInfoArray.back().PosX_New += Delta;
        if (Line.GetCount() > 1) Line.SymbolInfoArray[Line.SymbolInfoArray.size() - 2].AW_New += Delta;
    }

    // The fit comes last because it needs the final advances. It scales only those, so after a
    // shrink the PosX_New values still describe the wider layout.
    AInfo.FitToWidth(Nbx4Globals().DocOptions.GetLayoutWidth());
    return true;
}

// False means that a check failed or a line could not be read, and AItems is then empty. Lines
// that are too wide do not count as failure: the result is true with alrOverWidth set, so callers
// must look at AErrors as well.
bool TNbx4SimpleBuffer::_CanAlignLines_NewMethod(const std::vector<int32_t> &ALines, TrecNbx4AllLineAlignInfo &AInfo,
    float AForcedIndent, bool bForceIndent, TNbx4AlignLinesError &AErrors, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    int32_t LineCount = 0, MeasureCount = 0;
    if (!CheckBeforeAlignLines_Lines(ALines, LineCount, AErrors, MeasureCount)) return false;
    if (!_AlignLines_GetLineInfo_NewMethod(ALines, AInfo)) return false;
    _AlignLines_NewMethod(AInfo, bForceIndent, AForcedIndent);
    if (AInfo.AWFactorWhenFitWidth < 1.0f - 0.01f) AErrors.Include(alrOverWidth);

    for (const TrecNbx4LineAlignInfoItem_Line &Line : AInfo.AllLineInfoArray) {
        // The last item is left out, because its advance has no effect on where anything in the
        // line stands.
        for (int32_t i = 0; i + 1 < Line.GetCount(); ++i) {
            const TrecNbx4LineAlignInfoItem_Symbol &Item = Line.SymbolInfoArray[std::size_t(i)];
            // The items of right lines have no text of their own; their advances are written with
            // the note they belong to.
            if (Item.IsVirtualSymbol()) continue;
            TrecNbx4ABCTextReplaceItem Replace;
            float AWCoef = 0.0f;
            TRightLineSpacingCoefArray Spacing {};
            // A note with its right lines in order changes its advance and spacings in one
            // replacement. Other symbols, and notes without right lines, change the advance alone.
            const bool bMade = Line.IsNoteWithRightline(i, AWCoef, Spacing)
                ? CanChangeAWCoefAndRightlineSpacingCoef(Item.SymbolIndex, Spacing, Replace, AWCoef)
                : CanChangeAWCoef(Item.SymbolIndex, nicaAWCoef_SetToValue, Replace, Item.GetNewAWCoef());
            if (bMade) ABC_TextReplaceItems_Add(AItems, Replace);
        }
    }
    // The indents are added after the advances, one paragraph for each line. This relies on the
    // earlier check that each line ends with a return.
    for (const TrecNbx4LineAlignInfoItem_Line &Line : AInfo.AllLineInfoArray) {
        const int32_t Paragraph = GetParagraphIndexFromLineIndex(Line.LineIndex);
        TNbx4ABCTextReplaceItems Indent;
        if (System_CanChangeParagraphOptions_Indent_Range(TRkRange::Create(Paragraph, 1), Indent, Line.Indent_New))
            for (const TrecNbx4ABCTextReplaceItem &Replace : Indent) ABC_TextReplaceItems_Add(AItems, Replace);
    }
    return true;
}
