// The basic-symbol buffer: the melody's symbols in text order, with their accessors and predicates,
// the page-symbol buffer and the sections. Every query answers its "none" value for a bad index.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Basic.Geometry.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.BasicView.h"
#include "Nbx4.Symbol.Note.h"

#include <algorithm>

namespace {

// Turns "no symbol" and "not a note" into the same null, so callers need one test. The static_cast
// has no runtime check of its own and relies on IsNote() being asked first.
const TNbx4SymbolNote *AsNote(const TNbx4Symbol *ASymbol)
{
    return ASymbol && ASymbol->IsNote() ? static_cast<const TNbx4SymbolNote *>(ASymbol) : nullptr;
}

} // namespace

// ---- Accessors ------------------------------------------------------------------------------------

int32_t TNbx4SimpleBuffer::Basic_AddItem(std::unique_ptr<TNbx4Symbol> ASymbol)
{
    // The type is read before the move, because ASymbol is null afterwards. Both arrays grow by
    // one entry, so an index means the same symbol in each; a null symbol is entered as sbstNone.
    BasicSymbolTypes.push_back(ASymbol ? ASymbol->SymbolType() : sbstNone);
    BasicBuffer.push_back(std::move(ASymbol));
    return Basic_GetLast();
}

TNbx4BasicSymbolView TNbx4SimpleBuffer::Basic_View() const
{
    return TNbx4BasicSymbolView(BasicBuffer, MeasureInfoArray, BasicSymbolTypes);
}

// Testing the two ends is enough, since the indices between them are consecutive. The end is
// inclusive: a range starting at 3 with length 4 ends at 6. Empty ranges fail here, so the range
// methods that ask this first also treat them as bad.
bool TNbx4SimpleBuffer::Basic_CheckIndex(const TRkRange &ARange) const
{
    return !ARange.IsInvalidOrEmpty() && Basic_CheckIndex(ARange.StartIndex) && Basic_CheckIndex(ARange.GetEndIndex());
}

void TNbx4SimpleBuffer::Basic_Clear()
{
    // The symbols and their types are cleared together, or the type array would go on describing
    // symbols that are gone.
    BasicBuffer.clear();
    BasicSymbolTypes.clear();
}

// For each index, the index of the first note at or after it, or -1. The types note, Return, note
// give 0, 2, 2, -1. The extra last entry lets a caller look up one past the last symbol, and gives
// the loop a start value.
std::vector<int32_t> TNbx4SimpleBuffer::Basic_NextNoteTable() const
{
    std::vector<int32_t> R(BasicSymbolTypes.size() + 1, -1);
    // Filled from the back, so that R[i + 1] is already known. The index is unsigned: it is
    // compared with 0 before it is decremented, which ends the loop after index 0.
    for (std::size_t i = BasicSymbolTypes.size(); i-- > 0;)
        R[i] = BasicSymbolTypes[i] == sbstNote ? int32_t(i) : R[i + 1];
    return R;
}

// ---- Predicates -----------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::Basic_IsNote_Rest(int32_t AIndex) const
{
    const TNbx4SymbolNote *Note = AsNote(Basic_GetSymbol(AIndex));
    return Note && Note->IsRest();
}

bool TNbx4SimpleBuffer::Basic_IsChord(int32_t AIndex) const
{
    const TNbx4SymbolNote *Note = AsNote(Basic_GetSymbol(AIndex));
    return Note && Note->IsChord();
}

bool TNbx4SimpleBuffer::Basic_IsHided(int32_t AIndex) const
{
    const TNbx4Symbol *S = Basic_GetSymbol(AIndex);
    return S && S->Hided();
}

bool TNbx4SimpleBuffer::Basic_IsLineStart(int32_t AIndex) const
{
    // The line is tested for being found before its first index is asked for, so a bad index
    // answers false.
    const int32_t Line = GetLineIndexFromBasicIndex(AIndex);
    return Line >= 0 && Line_GetFirstBasicIndex(Line) == AIndex;
}

bool TNbx4SimpleBuffer::Basic_IsLineEnd(int32_t AIndex) const
{
    const int32_t Line = GetLineIndexFromBasicIndex(AIndex);
    return Line >= 0 && Line_GetLastBasicIndex(Line) == AIndex;
}

bool TNbx4SimpleBuffer::Basic_IsWithArticulation(int32_t AIndex, TNbx4Articulation AArticulation) const
{
    const TNbx4Symbol *S = Basic_GetSymbol(AIndex);
    if (!S || !S->IsNote()) return false;
    for (const TrecNbx4ArticulationInfoItem &Item : S->ABCAttachmentsInfo.Articulations)
        if (Item.Articulation == AArticulation) return true;
    return false;
}

float TNbx4SimpleBuffer::Basic_GetAWCoef(int32_t AIndex) const
{
    const TNbx4Symbol *S = Basic_GetSymbol(AIndex);
    return S ? S->AWCoef() : 0.0f;
}

float TNbx4SimpleBuffer::Basic_GetArcsTop(const TRkRange &ARange) const
{
    // Starting at 0 means the result is never positive: tops of -3, 2 and -5 give -5, while 2 and
    // 4 give 0. The same 0 is returned for a bad range.
    float Top = 0.0f;
    if (!Basic_CheckIndex(ARange)) return Top;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i)
        Top = std::min(Top, BasicBuffer[i]->CalcInfo.GetArcsTop());
    return Top;
}

void TNbx4SimpleBuffer::Basic_UpdateSymbols(bool bForce)
{
    for (const auto &S : BasicBuffer) S->Update(bForce);
}

void TNbx4SimpleBuffer::Basic_OffsetSymbols(const TRkRange &ARange, const TGPPointF &AOffset)
{
    // The range is taken whole or not at all: if either end is out of bounds, no symbol moves.
    if (!Basic_CheckIndex(ARange)) return;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i) {
        TNbx4Symbol &S = *BasicBuffer[i];
        S.SetPos(TGPPointF {S.Pos().X + AOffset.X, S.Pos().Y + AOffset.Y});
    }
}

void TNbx4SimpleBuffer::Basic_OffsetYSymbols(int32_t ALineIndex, float ADY)
{
    Basic_OffsetSymbols(Line_GetBasicIndexRange(ALineIndex), TGPPointF {0.0f, ADY});
}

// False unless both indices hold notes, so two symbols of another type never count as having the
// same pitches.
bool TNbx4SimpleBuffer::Basic_PitchesIsSame(int32_t AIndex1, int32_t AIndex2) const
{
    const TNbx4SymbolNote *A = AsNote(Basic_GetSymbol(AIndex1));
    const TNbx4SymbolNote *B = AsNote(Basic_GetSymbol(AIndex2));
    return A && B && A->PitchesIsSame(*B);
}

TrecNbx4RectAtPage TNbx4SimpleBuffer::Basic_GetSymbolBounds_RectAtPage(int32_t AIndex) const
{
    TrecNbx4RectAtPage R;
    TNbx4Symbol *S = Basic_GetSymbol(AIndex);
    if (!S) return R;
    const int32_t Page = GetPageIndexFromBasicIndex(AIndex);
    if (Page < 0) return R;
    R.Initialize(Page, S->BoundsWithPos());
    return R;
}

// One rectangle can lie on one page only, so a range whose ends are on different pages gets the
// default result, as a bad range does.
TrecNbx4RectAtPage TNbx4SimpleBuffer::Basic_GetSymbolBounds_RectAtPage_Range(const TRkRange &ARange) const
{
    TrecNbx4RectAtPage R;
    if (!Basic_CheckIndex(ARange)) return R;
    const int32_t Page = GetPageIndexFromBasicIndex(ARange.StartIndex);
    if (Page < 0 || Page != GetPageIndexFromBasicIndex(ARange.GetEndIndex())) return R;
    // The union starts from the first symbol's bounds and not from an empty rectangle, which could
    // draw the page origin into the result.
    TGPRectF Bounds = BasicBuffer[ARange.StartIndex]->BoundsWithPos();
    for (int32_t i = ARange.StartIndex + 1; i <= ARange.GetEndIndex(); ++i)
        Bounds = GPRectF_GetUnion(Bounds, BasicBuffer[i]->BoundsWithPos());
    R.Initialize(Page, Bounds);
    return R;
}

QRect TNbx4SimpleBuffer::GetDeviceRectOfSymbol(const TrecNbx4SymbolBufferIndex &AIndex) const
{
    const INbx4PageView *View = Nbx4Globals().Services.PageView;
    if (!View || AIndex.IsInvalid()) return QRect();
    TrecNbx4RectAtPage R;
    if (AIndex.IsBasic()) {
        R = Basic_GetSymbolBounds_RectAtPage(AIndex.BufferInex);
    } else if (AIndex.IsAttach()) {
        if (TNbx4Symbol *S = Attach_GetSymbol(AIndex.BufferInex)) {
            // An attached symbol has no page of its own here: it takes the page of the basic
            // symbol it belongs to.
            const int32_t Page = GetPageIndexFromBasicIndex(Attach_GetBasicIndex(AIndex.BufferInex));
            if (Page >= 0) R.Initialize(Page, S->BoundsWithPos());
        }
    } else if (AIndex.IsPage()) {
        R = Page_GetSymbolBounds_RectAtPage(AIndex.BufferInex);
    }
    // Catches every branch that left R without a page, including an index of none of the three
    // kinds.
    if (R.PageIndex < 0) return QRect();
    return View->PageRectToDeviceRect(R);
}

int32_t TNbx4SimpleBuffer::GetNoteCount() const
{
    return int32_t(std::count(BasicSymbolTypes.begin(), BasicSymbolTypes.end(), sbstNote));
}

int32_t TNbx4SimpleBuffer::GetNoteCount(const TRkRange &ARange) const
{
    if (!Basic_CheckIndex(ARange)) return 0;
    int32_t N = 0;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i)
        if (BasicSymbolTypes[i] == sbstNote) ++N;
    return N;
}

bool TNbx4SimpleBuffer::_AllIsNote(const TRkRange &ARange) const
{
    // The range check comes first, so an empty range answers false and does not pass as "all
    // notes" with 0 == 0.
    return Basic_CheckIndex(ARange) && GetNoteCount(ARange) == ARange.Length;
}

// Trims Returns off both ends of the range; those between two other symbols stay inside it.
TRkRange TNbx4SimpleBuffer::ExcludingReturnFromBasicIndexRange(const TRkRange &ARange) const
{
    if (!Basic_CheckIndex(ARange)) return TRkRange::Invalid();
    const int32_t First = Basic_FindNonReturn(ARange.StartIndex, false);
    const int32_t Last = Basic_FindNonReturn(ARange.GetEndIndex(), true);
    // A range of nothing but Returns makes the two searches cross. With note, Return, note and a
    // range holding only index 1, First is 2 and Last is 0, so the result is invalid.
    if (First < 0 || Last < 0 || Last < First) return TRkRange::Invalid();
    return TRkRange::Create2(First, Last);
}

bool TNbx4SimpleBuffer::Range_AtSameLine(const TRkRange &ARange) const
{
    if (!Basic_CheckIndex(ARange)) return false;
    const int32_t Line = GetLineIndexFromBasicIndex(ARange.StartIndex);
    // Two symbols without a line would both give -1 and compare equal, hence the test for Line >=
    // 0. Comparing the ends is enough because a line is a run of consecutive indices.
    return Line >= 0 && Line == GetLineIndexFromBasicIndex(ARange.GetEndIndex());
}

bool TNbx4SimpleBuffer::Range_AtSameMeasure(const TRkRange &ARange) const
{
    if (!Basic_CheckIndex(ARange)) return false;
    const int32_t Measure = GetMeasureIndexFromBasicIndex(ARange.StartIndex);
    return Measure >= 0 && Measure == GetMeasureIndexFromBasicIndex(ARange.GetEndIndex());
}

bool TNbx4SimpleBuffer::GetPitchesAndDuration_Range(
    const TRkRange &ARange, TNbx4PitchArrays &APitches, TNbx4DurationArray &ADurations) const
{
    // The outputs are emptied before the range is checked, so a false result never leaves old
    // values in them.
    APitches.clear();
    ADurations.clear();
    if (!Basic_CheckIndex(ARange)) return false;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i) {
        const TNbx4SymbolNote *Note = AsNote(BasicBuffer[i].get());
        // Other symbols are skipped in both arrays at once, so entry n of each belongs to the same
        // note. Rests are notes too and are kept.
        if (!Note) continue;
        APitches.push_back(Note->GetPitches());
        ADurations.push_back(Note->GetDuration());
    }
    return !APitches.empty();
}

bool TNbx4SimpleBuffer::PitchesIsEqual(int32_t AIndex1, int32_t AIndex2) const
{
    return Basic_View().PitchesIsEqual(AIndex1, AIndex2);
}

bool TNbx4SimpleBuffer::PitchIsSame_AccidentalWithinMeasure(int32_t AIndex1, int32_t AIndex2) const
{
    return Basic_View().PitchIsSame_AccidentalWithinMeasure(AIndex1, AIndex2);
}

TNbx4SymbolHideLevel TNbx4SimpleBuffer::GetHideLevel(int32_t AIndex) const
{
    const TNbx4Symbol *S = Basic_GetSymbol(AIndex);
    return S ? S->HideLevel() : shlNone;
}

// The level shared by the whole range. A mixed range answers shlNone, the same value as a bad
// range, so the caller cannot tell these cases apart.
TNbx4SymbolHideLevel TNbx4SimpleBuffer::GetHideLevel_Range(const TRkRange &ARange) const
{
    if (!Basic_CheckIndex(ARange)) return shlNone;
    const TNbx4SymbolHideLevel Level = GetHideLevel(ARange.StartIndex);
    for (int32_t i = ARange.StartIndex + 1; i <= ARange.GetEndIndex(); ++i)
        if (GetHideLevel(i) != Level) return shlNone;
    return Level;
}

TNbx4SymbolHideLevel TNbx4SimpleBuffer::GetHideLevel_Selection() const
{
    return GetHideLevel_Range(InternalStatus.Selection.GetBasicIndexRange());
}

// ---- Page symbols ---------------------------------------------------------------------------------

int32_t TNbx4SimpleBuffer::PageBuffer_AddItem(std::unique_ptr<TNbx4Symbol> ASymbol)
{
    PageBuffer.push_back(std::move(ASymbol));
    return PageBuffer_GetLast();
}

TNbx4Symbol *TNbx4SimpleBuffer::PageBuffer_GetSymbol(int32_t AIndex) const
{
    return PageBuffer_CheckIndex(AIndex) ? PageBuffer[AIndex].get() : nullptr;
}

TNbx4SymbolType TNbx4SimpleBuffer::PageBuffer_GetSymbolType(int32_t AIndex) const
{
    const TNbx4Symbol *S = PageBuffer_GetSymbol(AIndex);
    return S ? S->SymbolType() : sbstNone;
}

void TNbx4SimpleBuffer::PageBuffer_Clear()
{
    // Only the symbols go; the locations that PageBuffer_GetPageLocation reads are kept in the
    // section items and are not touched here.
    PageBuffer.clear();
}

// The page and position are those the symbol's .Page item stores; page -1 without an item.
TrecNbx4PagePos TNbx4SimpleBuffer::PageBuffer_GetPageLocation(int32_t AIndex) const
{
    if (const TrecNbx4SectionItem_Page *Item = GetSectionItemPtr_Page(AIndex)) return Item->Header.Location;
    return TrecNbx4PagePos::Create(-1, TGPPointF {});
}

int32_t TNbx4SimpleBuffer::PageBuffer_GetPageIndex(int32_t AIndex) const
{
    // The symbol must exist, even if a section item with this index could be found.
    if (!PageBuffer_CheckIndex(AIndex)) return -1;
    return PageBuffer_GetPageLocation(AIndex).PageIndex;
}

// The indices come out in ascending order. CanToggleHighlight_PageSymbol steps through them in
// this order and goes from the last back to the first.
std::vector<int32_t> TNbx4SimpleBuffer::PageBuffer_GetAllPageSymbolsAtPage(int32_t APageIndex) const
{
    std::vector<int32_t> R;
    if (APageIndex < 0 || APageIndex >= GetPagesCount()) return R;
    for (int32_t i = 0; i < PageBuffer_GetCount(); ++i)
        if (PageBuffer_GetPageIndex(i) == APageIndex) R.push_back(i);
    return R;
}

TrecNbx4RectAtPage TNbx4SimpleBuffer::Page_GetSymbolBounds_RectAtPage(int32_t AIndex) const
{
    TrecNbx4RectAtPage R;
    TNbx4Symbol *S = PageBuffer_GetSymbol(AIndex);
    const int32_t Page = PageBuffer_GetPageIndex(AIndex);
    // The page number is a stored one and need not exist in the current layout, so it is checked
    // before the bounds are given out.
    if (S && Page_CheckIndex(Page)) R.Initialize(Page, S->BoundsWithPos());
    return R;
}

// ---- Sections -------------------------------------------------------------------------------------

const TrecNbx4SectionInfoItem *TNbx4SimpleBuffer::SectionInfo_GetItemPtr(int32_t AIndex) const
{
    // The pointer leads into the array itself, so it must not be kept across a change to the
    // sections.
    return AIndex >= 0 && AIndex < int32_t(SectionInfoArray.size()) ? &SectionInfoArray[AIndex] : nullptr;
}

TRkRange TNbx4SimpleBuffer::SectionInfo_GetItem_BasicIndexRange(int32_t AIndex) const
{
    const TrecNbx4SectionInfoItem *Item = SectionInfo_GetItemPtr(AIndex);
    return Item ? Item->BasicIndexRange : TRkRange::Invalid();
}

// A linear search in which the first match wins, should two sections overlap.
int32_t TNbx4SimpleBuffer::SectionInfo_IndexOf_FromBasicIndex(int32_t ABasicIndex) const
{
    for (int32_t i = 0; i < int32_t(SectionInfoArray.size()); ++i) {
        const TRkRange &R = SectionInfoArray[i].BasicIndexRange;
        // Invalid and empty ranges are passed over before Include is asked, so a section without
        // symbols is never the answer.
        if (!R.IsInvalidOrEmpty() && R.Include(ABasicIndex)) return i;
    }
    return -1;
}
