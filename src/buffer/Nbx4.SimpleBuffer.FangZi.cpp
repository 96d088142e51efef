// Voltas on the page: the first and second endings written after barlines, found measure by measure,
// placed above the arcs and barlines of their lines, split where they wrap onto the next line, and
// hung in the attach buffer as volta symbols; and the lookups of voltas, attached voltas and the
// attach indexes of a basic symbol.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.AttachFangZi.h"
#include "Nbx4.Symbol.Barline.h"
#include "Nbx4.Symbol.FangZi.h"

#include <algorithm>

// ---- Volta items ----------------------------------------------------------------------------------

void TNbx4SimpleBuffer::GetFangZiInfoArray()
{
    // Items are rebuilt from nothing, so the attach indexes that CreateFangZis stored in the old
    // ones are gone until it runs again on the new array.
    FangZiInfoArray.clear();

    // 1. A volta opens at the barline before a measure that carries a volta text and closes at the
    // first measure that ends with a barline a volta may end on.
    TrecNbx4FangZiInfoItem Open;
    Open.SetToDefault();
    bool bOpen = false;
    // Measure 0 is skipped because the loop looks back at measure m - 1.
    for (int32_t m = 1; m < Measure_GetCount(); ++m) {
        int32_t Before = Measure_GetFirstBasicIndex(m);
        // A barline that opens the measure itself takes precedence; the last symbol of the
        // previous measure is tried only when there is none.
        if (!Basic_IsBarline(Before)) Before = Measure_GetLastBasicIndex(m - 1);
        if (!Basic_IsBarline(Before)) continue;
        const TrecNbx4ABCFangZiInfo &Text = BasicBuffer[Before]->ABCAttachmentsInfo.FangZiInfo;
        if (Text.bWithFangZi) {
            // Only the start counts here; the length of 0 is a placeholder until the closing
            // measure is known.
            Open.MeasureIndexRange = TRkRange::Create(m, 0);
            Open.Text_ABC = Text.FangeZiText;
            bOpen = true;
        }
        const int32_t Last = Measure_GetLastBasicIndex(m);
        // The closing test comes after the opening one in the same pass, so a volta of a single
        // measure opens and closes with the same m. A volta still open after the last measure gets
        // no item.
        if (bOpen && Basic_IsBarline(Last) && static_cast<const TNbx4SymbolBarline *>(Basic_GetSymbol(Last))->CanEndWithFangZi()) {
            // A text before measure 3 and a suitable barline at the end of measure 4 give the
            // range 3 to 4, both included.
            Open.MeasureIndexRange = TRkRange::Create2(Open.MeasureIndexRange.StartIndex, m);
            FangZiInfoArray.push_back(Open);
            Open.SetToDefault();
            bOpen = false;
        }
    }

    // 2. Lines, and the symbols each volta starts and ends at. A volta starts on the line of its first
    // measure's first symbol and ends on the line of its last measure's last symbol (lines hold whole
    // measures, but a measure too wide for one line runs over lines of its own).
    for (TrecNbx4FangZiInfoItem &F : FangZiInfoArray) {
        const int32_t FirstM = F.MeasureIndexRange.StartIndex, LastM = F.MeasureIndexRange.GetEndIndex();
        const int32_t FirstLine = GetLineIndexFromBasicIndex(Measure_GetFirstBasicIndex(FirstM));
        const int32_t LastLine = GetLineIndexFromBasicIndex(Measure_GetLastBasicIndex(LastM));
        F.bWrap = FirstLine != LastLine;
        F.bFangZiStartIsAtLineStart = FirstLine >= 0 && LineInfoArray[FirstLine].MeasureIndexRange.StartIndex == FirstM;
        F.bFangZiEndIsAtLineEnd
            = Line_CheckIndex(LastLine) && LineInfoArray[LastLine].MeasureIndexRange.GetEndIndex() == LastM;
        // At a line start the barline before the volta belongs to the line above, so the volta
        // begins at its own first symbol; elsewhere it begins at the last symbol of the previous
        // measure.
        const int32_t Start
            = F.bFangZiStartIsAtLineStart ? Measure_GetFirstBasicIndex(FirstM) : Measure_GetLastBasicIndex(FirstM - 1);
        const int32_t End = Measure_GetLastBasicIndex(LastM);
        F.BasicIndexRange_Full = TRkRange::Create2(Start, End);
        // The full range is kept for a wrapped volta too, and step 3 relies on it. The left range
        // stops before the line's return symbol, and the right range begins with the first symbol
        // of the last line.
        if (F.bWrap) {
            F.BasicIndexRange_Left = TRkRange::Create2(Start, Line_GetLastBasicIndexExcludeReturn(FirstLine));
            F.BasicIndexRange_Right = TRkRange::Create2(Line_GetFirstBasicIndex(LastLine), End);
        }
    }

    // 3. Per line: how high the arcs reach under all voltas of the line, and where two voltas meet.
    std::vector<std::vector<int32_t>> ItemsOfLine(std::size_t(std::max(Line_GetCount(), 0)));
    for (int32_t i = 0; i < int32_t(FangZiInfoArray.size()); ++i) {
        const TRkRange &R = FangZiInfoArray[i].BasicIndexRange_Full;
        const int32_t First = GetLineIndexFromBasicIndex(R.StartIndex);
        const int32_t Last = GetLineIndexFromBasicIndex(R.GetEndIndex());
        // Voltas are entered in ascending order of their start, which lets the neighbours k - 1
        // and k + 1 below stand for the previous and the next volta on the line.
        for (int32_t Line = std::max(First, 0); Line <= Last && Line < Line_GetCount(); ++Line)
            ItemsOfLine[Line].push_back(i);
    }
    for (int32_t Line = 0; Line < Line_GetCount(); ++Line) {
        const TRkRange LineRange = Line_GetBasicIndexRange(Line);
        std::vector<TRkRange> Overlaps;
        float t = 0.0f;
        for (int32_t i : ItemsOfLine[Line]) {
            Overlaps.push_back(TRkRange::Intersect(FangZiInfoArray[i].BasicIndexRange_Full, LineRange));
            // Upward is negative, so the minimum is the highest point, and 0 remains when no arc
            // rises above it. Tops of -12 and -20 give -20 for both voltas, which puts their top
            // lines at one height.
            t = std::min(t, Basic_GetArcsTop(Overlaps.back()));
        }
        for (int32_t k = 0; k < int32_t(Overlaps.size()); ++k) {
            TrecNbx4FangZiInfoItem &F = FangZiInfoArray[ItemsOfLine[Line][k]];
            const TRkRange &O = Overlaps[k];
            // With endings over measures 3 and 4 on one line, the first ends at the last symbol of
            // measure 3 and the second starts at that same symbol, so the two indexes are equal.
            const bool bPrevEndsHere = k > 0 && Overlaps[k - 1].GetEndIndex() == O.StartIndex;
            const bool bNextStartsHere = k + 1 < int32_t(Overlaps.size()) && Overlaps[k + 1].StartIndex == O.GetEndIndex();
            const bool bStartLine = LineRange.Include(F.BasicIndexRange_Full.StartIndex);
            // An unwrapped volta passes through both this block and the next. A wrapped one takes
            // its start values on its first line and its end values on later lines.
            if (!F.bWrap || bStartLine) {
                if (F.bWrap)
                    F.ArcsTopAtLine_Left = t;
                else
                    F.ArcsTopAtLine_Full = t;
                // Attached voltas are not in FangZiInfoArray, so they are looked up at the symbol
                // itself.
                F.bFangZiStartWithOtherFangZiEndAtThisLine
                    = bPrevEndsHere || !GetAttachFangZiArray_EndsWith(O.StartIndex).empty();
            }
            // Lines are visited in ascending order, so for a volta over three lines the values of
            // the middle line are overwritten by those of the last, where the right part is drawn.
            if (!F.bWrap || !bStartLine) {
                if (F.bWrap) F.ArcsTopAtLine_Right = t;
                F.bFangZiEndWithOtherFangZiStartAtThisLine
                    = bNextStartsHere || !GetAttachFangZiArray_StartsWith(O.GetEndIndex()).empty();
            }
        }
    }
}

// Fills either AFull alone or ALeft and ARight together. On an early return all three stay
// initialized without a symbol. The symbols must already have their horizontal positions, since
// the widths are differences of Pos().X.
void TNbx4SimpleBuffer::_CreateAttachItemFromFangZiInfoItem(int32_t AItemIndex, TrecNbx4AttachBufferItem &AFull,
    TrecNbx4AttachBufferItem &ARight, TrecNbx4AttachBufferItem &ALeft) const
{
    for (TrecNbx4AttachBufferItem *Item : {&AFull, &ARight, &ALeft}) Item->Initialize(-1);
    if (AItemIndex < 0 || AItemIndex >= int32_t(FangZiInfoArray.size())) return;
    const TrecNbx4FangZiInfoItem &F = FangZiInfoArray[AItemIndex];
    const int32_t SIndex = F.BasicIndexRange_Full.StartIndex, EIndex = F.BasicIndexRange_Full.GetEndIndex();
    TNbx4Symbol *S = Basic_GetSymbol(SIndex);
    TNbx4Symbol *E = Basic_GetSymbol(EIndex);
    if (!S || !E) return;

    const TrecNbx4DocOptions &Options = Nbx4Globals().DocOptions;
    const TGPSizeF Digit = DocOptions_GetDigitSize();
    const float dw = Digit.Width, dh = Digit.Height;
    const float gA = Options.FangZiGapCoefY_Arc * dh;
    const float gB = Options.FangZiGapCoefY_Barline * dh;
    const float bt = Options.BarlineHeightCoef_Top * dh;
    const float h = TNbx4SymbolFangZi::GetFangZiHeight();
    // The top line lies gA above the arcs and the hooks end gB above the barlines.
    auto TopY = [&](float AArcsTop) { return std::min(AArcsTop - gA, -(bt + gB + h)); };

    // Both values are relative to the symbol they belong to, StartX to S and EndX to E.
    float StartX = 0.0f, EndX = 0.0f;
    if (S->IsBarline()) {
        const auto *B = static_cast<const TNbx4SymbolBarline *>(S);
        // Where two voltas meet at one barline, the starting one uses the X2 coefficient and the
        // ending one X1; a hook without such a neighbour uses X0.
        StartX = (F.bFangZiStartWithOtherFangZiEndAtThisLine ? B->FangZiOffetCoefX2() : B->FangZiOffetCoefX0()) * dw;
    } else {
        StartX = S->Bounds().GetLeft();
    }
    if (E->IsBarline()) {
        const auto *B = static_cast<const TNbx4SymbolBarline *>(E);
        EndX = (F.bFangZiEndWithOtherFangZiStartAtThisLine ? B->FangZiOffetCoefX1() : B->FangZiOffetCoefX0()) * dw;
    } else {
        EndX = E->Bounds().GetRight();
    }

    auto Finish = [](TNbx4SymbolFangZi &ASymbol) {
        ASymbol.UpdateColorAndStyleToDefault();
        ASymbol.Update(false);
    };
    if (!F.bWrap) {
        AFull.Initialize2_Full(SIndex, EIndex);
        AFull.AttachOffset = TGPPointF {StartX, TopY(F.ArcsTopAtLine_Full)};
        // The position difference brings EndX into the terms of S: with S at 100, StartX 2, E at
        // 300 and EndX -2, the width is 196.
        auto Symbol = TNbx4SymbolFangZi::Create_Full(F.Text_ABC, 0.0f, EndX - StartX + (E->Pos().X - S->Pos().X));
        Finish(*Symbol);
        AFull.Symbol = std::move(Symbol);
        return;
    }

    TNbx4Symbol *LeftLast = Basic_GetSymbol(F.BasicIndexRange_Left.GetEndIndex());
    TNbx4Symbol *RightFirst = Basic_GetSymbol(F.BasicIndexRange_Right.StartIndex);
    // Both inner symbols are checked before either part is built, so a wrapped volta never gets
    // just one half.
    if (!LeftLast || !RightFirst) return;
    ALeft.Initialize2_Left(SIndex, EIndex);
    ALeft.AttachOffset = TGPPointF {StartX, TopY(F.ArcsTopAtLine_Left)};
    // The left part runs to the right edge of its line's last symbol: S at 100, StartX 2, that
    // symbol at 480 and its right edge at 5 give 383.
    auto Left = TNbx4SymbolFangZi::Create_Left(
        F.Text_ABC, 0.0f, LeftLast->Bounds().GetRight() - StartX + (LeftLast->Pos().X - S->Pos().X));
    Finish(*Left);
    ALeft.Symbol = std::move(Left);

    ARight.Initialize2_Right(SIndex, EIndex);
    // The right part is placed by its end, so its offset is EndX and its width is measured back to
    // the left edge of the line's first symbol. With E at 400, EndX -2, the first symbol at 50 and
    // its left edge at -6, the width is 354.
    ARight.AttachOffset = TGPPointF {EndX, TopY(F.ArcsTopAtLine_Right)};
    auto Right
        = TNbx4SymbolFangZi::Create_Right(0.0f, EndX - RightFirst->Bounds().GetLeft() + (E->Pos().X - RightFirst->Pos().X));
    Finish(*Right);
    ARight.Symbol = std::move(Right);
}

// Needs the ranges, arc tops and meeting flags from GetFangZiInfoArray, and writes the attach
// indexes back into the same items.
void TNbx4SimpleBuffer::CreateFangZis()
{
    for (int32_t i = 0; i < int32_t(FangZiInfoArray.size()); ++i) {
        TrecNbx4FangZiInfoItem &F = FangZiInfoArray[i];
        TrecNbx4AttachBufferItem Full, Right, Left;
        // The right item comes before the left one in the parameter list; all three have the same
        // type, so a swap would still compile.
        _CreateAttachItemFromFangZiInfoItem(i, Full, Right, Left);
        F.AttachIndex_Full = Attach_AddItem(Full);
        F.AttachIndex_Left = Attach_AddItem(Left);
        F.AttachIndex_Right = Attach_AddItem(Right);
    }
}

// ProcessAutoAlign_WrappedAttachFangZis lives with the other .Attachments steps (Nbx4.SimpleBuffer.Attachments.cpp).

// ---- Lookups --------------------------------------------------------------------------------------

int32_t TNbx4SimpleBuffer::FangZiInfoArray_Find(const TRkRange &AMeasureRange) const
{
    if (AMeasureRange.IsInvalidOrEmpty() || !Measure_CheckIndex(AMeasureRange)) return -1;
    for (const TrecNbx4FangZiInfoItem &F : FangZiInfoArray)
        if (F.MeasureIndexRange == AMeasureRange) return F.GetAttachIndex();
    return -1;
}

// Right parts are created without a text, so the text is read from the full or left part that
// heads the volta.
QString TNbx4SimpleBuffer::GetFangZiText(int32_t AAttachIndex) const
{
    const TNbx4Symbol *Header = Attach_GetSymbol(GetAttachIndexOfFangZiLeftHeader(AAttachIndex));
    return Header ? static_cast<const TNbx4SymbolFangZi *>(Header)->Text() : QString();
}

// A full or left part is its own header. A right part leads to the basic symbol its volta starts
// at, whose volta list is then searched; -1 means no header was found.
int32_t TNbx4SimpleBuffer::GetAttachIndexOfFangZiLeftHeader(int32_t AAttachIndex) const
{
    const TNbx4Symbol *S = Attach_GetSymbol(AAttachIndex);
    if (!S || !S->IsFangZi()) return -1;
    const auto *Volta = static_cast<const TNbx4SymbolFangZi *>(S);
    if (!Volta->IsRight()) return AAttachIndex;
    const TNbx4Symbol *Header = Basic_GetSymbol(Volta->HeaderBasicIndex());
    if (!Header) return -1;
    for (int32_t Index : Header->CalcInfo.AttachmentsInfo.FangZis.AttachIndexArray) {
        const TNbx4Symbol *Other = Attach_GetSymbol(Index);
        // Right parts in that list are passed over, and the first other volta is taken.
        if (Other && Other->IsFangZi() && !static_cast<const TNbx4SymbolFangZi *>(Other)->IsRight()) return Index;
    }
    return -1;
}

// An attached volta is a right part by its continue style: the closing piece of a volta that began
// on an earlier line, which ends where it hangs.
bool TNbx4SimpleBuffer::_Attach_IsRightPart(int32_t AAttachIndex) const
{
    const TNbx4Symbol *S = Attach_GetSymbol(AAttachIndex);
    return S && S->IsAttachFangZi() && static_cast<const TNbx4SymbolAttachFangZi *>(S)->IsRight();
}

// Full and left parts count as starting here. Only this symbol's own attachment list is read, and
// an invalid symbol gives an empty list.
std::vector<int32_t> TNbx4SimpleBuffer::GetAttachFangZiArray_StartsWith(int32_t ABasicIndex) const
{
    std::vector<int32_t> R;
    const TNbx4Symbol *S = Basic_GetSymbol(ABasicIndex);
    if (!S) return R;
    for (int32_t Index : S->CalcInfo.AttachmentsInfo.Attachments.AttachIndexArray)
        if (Attach_IsAttachFangZi(Index) && !_Attach_IsRightPart(Index)) R.push_back(Index);
    return R;
}

std::vector<int32_t> TNbx4SimpleBuffer::GetAttachFangZiArray_EndsWith(int32_t ABasicIndex) const
{
    std::vector<int32_t> R;
    const TNbx4Symbol *S = Basic_GetSymbol(ABasicIndex);
    if (!S) return R;
    for (int32_t Index : S->CalcInfo.AttachmentsInfo.Attachments.AttachIndexArray)
        if (Attach_IsAttachFangZi(Index) && _Attach_IsRightPart(Index)) R.push_back(Index);
    return R;
}

// In a line of symbols 10 to 20 with barlines at 14 and 20, index 12 gives 14 for its right side
// and 10, the line's first symbol, for its left side.
int32_t TNbx4SimpleBuffer::GetAttachToFromBasicIndex_ForAddAttachFangZi(int32_t ABasicIndex, bool bRightSemiSide) const
{
    const int32_t Line = GetLineIndexFromBasicIndex(ABasicIndex);
    if (Line < 0 || Line_GetBasicIndexRange(Line).IsInvalidOrEmpty()) return -1;
    if (bRightSemiSide) {
        const int32_t Barline = Basic_FindNextBarline_AtSameLine(ABasicIndex);
        return Barline >= 0 ? Barline : Line_GetLastBasicIndexExcludeReturn(Line);
    }
    const int32_t Barline = Basic_FindPrevBarline_AtSameLine(ABasicIndex);
    return Barline >= 0 ? Barline : Line_GetFirstBasicIndex(Line);
}
