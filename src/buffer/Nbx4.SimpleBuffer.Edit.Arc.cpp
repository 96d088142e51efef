// Arcs and tuplets as text edits: slurs, ties and tuplet brackets added, toggled, extended, deleted
// and rewritten in their opening marks; the quarters just typed made a tuplet; and the preview texts
// of the tuplet and drum dialogs, made on a temporary voice of the dialog's text.
//
// The reader pairs the marks of the voice innermost first: a ")" closes the nearest opening mark
// still open. A new arc's marks are therefore placed by nesting: its opening mark outside the
// shorter arcs that open on the same note and inside the longer ones, its ")" among the closing
// marks of the end note (all alike, so any place among them pairs the same).

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.ABC.AttachBranch.h"
#include "Nbx4.Symbol.ArcMarks.h"
#include "Nbx4.Symbol.AttachBranch.Data.h"

#include <algorithm>

namespace {

QString TupletOpening(int32_t ANumber)
{
    return QStringLiteral("{(%1}").arg(ANumber);
}

} // namespace

// ---- Where a new arc's marks go ----------------------------------------------------------------------

// The rule shared with the temporary voice (Nbx4.Symbol.ArcMarks.h).
bool TNbx4SimpleBuffer::_GetArcInsertPos(int32_t AStart, int32_t AEnd, int32_t &APosStart, int32_t &APosEnd) const
{
    return ArcMarks_GetInsertPos(
        *this, AStart, AEnd,
        [this](int32_t AArc, TRkRange &AMark, TRkRange &AEndMark) {
            return _GetABCTextRangeForArc_FromArcIndex(AArc, AMark, AEndMark);
        },
        APosStart, APosEnd);
}

bool TNbx4SimpleBuffer::CanAddArc(int32_t ABasicIndex_ArcStart, int32_t ABasicIndex_ArcEnd,
    int32_t &ABCTextInsertPos_ArcStart, int32_t &ABCTextInsertPos_ArcEnd) const
{
    ABCTextInsertPos_ArcStart = -1;
    ABCTextInsertPos_ArcEnd = -1;
    if (!Basic_CheckIndex(ABasicIndex_ArcStart) || !Basic_CheckIndex(ABasicIndex_ArcEnd)) return false;
    if (ABasicIndex_ArcStart >= ABasicIndex_ArcEnd) return false;
    if (!Basic_IsNote(ABasicIndex_ArcStart) || !Basic_IsNote(ABasicIndex_ArcEnd)) return false;
    if (ArcInfoArray_BasicIndexOf(ABasicIndex_ArcStart, ABasicIndex_ArcEnd) >= 0) return false;
    if (!ArcInfoArray_CanAddArc(ABasicIndex_ArcStart, ABasicIndex_ArcEnd)) return false;
    int32_t Start = -1, End = -1;
    if (!_GetArcInsertPos(ABasicIndex_ArcStart, ABasicIndex_ArcEnd, Start, End)) return false;
    ABCTextInsertPos_ArcStart = Start;
    ABCTextInsertPos_ArcEnd = End;
    return true;
}

bool TNbx4SimpleBuffer::CanAddArc(const TRkRange &ABasicIndexRange) const
{
    if (ABasicIndexRange.IsInvalidOrEmpty()) return false;
    int32_t Start = -1, End = -1;
    return CanAddArc(ABasicIndexRange.StartIndex, ABasicIndexRange.GetEndIndex(), Start, End);
}

// ---- Adding and toggling ------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanAddArc_Range(
    const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems, bool bWithTuplet) const
{
    AItems.clear();
    if (!Edit_RangePrecondition(ABasicIndexRange)) return false;
    return ArcMarks_AddArcOverRange(*this, ABasicIndexRange, bWithTuplet, AItems);
}

bool TNbx4SimpleBuffer::CanToggleArc_Range(
    const TRkRange &ABasicIndexRange, bool bWithTuplet, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Edit_RangePrecondition(ABasicIndexRange)) return false;
    if (!Basic_IsNote(ABasicIndexRange.StartIndex) || !Basic_IsNote(ABasicIndexRange.GetEndIndex())) return false;
    if (ABasicIndexRange.Length > 1) {
        const int32_t Arc = ArcInfoArray_BasicIndexOf(ABasicIndexRange);
        if (Arc >= 0) return CanDeleteArc_FromArcInfoIndex(Arc, AItems);
    }
    return CanAddArc_Range(ABasicIndexRange, AItems, bWithTuplet);
}

bool TNbx4SimpleBuffer::CanToggleArc_Selection(
    bool bWithTuplet, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    TRkRange Range;
    if (!Edit_SelectionPrecondition(false, Range)) return false;
    if (!CanToggleArc_Range(Range, bWithTuplet, AItems)) return false;
    NewSelection = Selection_GetNewSelectionForClear();
    return true;
}

bool TNbx4SimpleBuffer::CanAddArc_From_Forward(int32_t AFrom, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Basic_IsNote(AFrom) || GetArcCountStartsFrom(AFrom) > 0) return false;
    for (int32_t I = AFrom + 1; I <= Basic_GetLast(); ++I)
        if (CanAddArc_Range(TRkRange::Create2(AFrom, I), AItems, false)) return true;
    return false;
}

bool TNbx4SimpleBuffer::CanAddArc_From_Backward(int32_t AFrom, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Basic_IsNote(AFrom) || GetArcCountEndsFrom(AFrom) > 0) return false;
    for (int32_t I = AFrom - 1; I >= 0; --I)
        if (CanAddArc_Range(TRkRange::Create2(I, AFrom), AItems, false)) return true;
    return false;
}

bool TNbx4SimpleBuffer::CanAddArc_From_Highlight_Forward(TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    int32_t From = -1;
    if (!Edit_HighlightBasicPrecondition(&TNbx4SimpleBuffer::Basic_IsNote, false, From)) return false;
    return CanAddArc_From_Forward(From, AItems);
}

bool TNbx4SimpleBuffer::CanAddArc_From_Highlight_Backward(TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    int32_t From = -1;
    if (!Edit_HighlightBasicPrecondition(&TNbx4SimpleBuffer::Basic_IsNote, false, From)) return false;
    return CanAddArc_From_Backward(From, AItems);
}

// ---- Extending ----------------------------------------------------------------------------------------

// The arc still stands while the new end is sought: it lies inside every candidate, so it never
// makes one cross.
bool TNbx4SimpleBuffer::CanExtendArc_From_Forward(int32_t AFrom, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    const std::vector<int32_t> Arcs = ArcInfoArray_GetArcArray_StartsFrom(AFrom);
    if (!Basic_IsNote(AFrom) || Arcs.size() != 1) return false;
    const TRkRange Old = ArcInfoArray[Arcs.front()].BasicIndexRange;
    TNbx4ABCTextReplaceItems Removal;
    if (!CanToggleArc_Range(Old, false, Removal) || Removal.size() != 2) return false;
    for (int32_t I = Old.GetEndIndex() + 1; I <= Basic_GetLast(); ++I) {
        TNbx4ABCTextReplaceItems Addition;
        if (!CanAddArc_Range(TRkRange::Create2(AFrom, I), Addition, false)) continue;
        AItems = {Removal[1], Addition[1]};
        return true;
    }
    return false;
}

// The opening mark moves with what it holds (a tuplet number, a vertical offset, an arrow).
bool TNbx4SimpleBuffer::CanExtendArc_From_Backward(int32_t AFrom, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    const std::vector<int32_t> Arcs = ArcInfoArray_GetArcArray_EndsFrom(AFrom);
    if (!Basic_IsNote(AFrom) || Arcs.size() != 1) return false;
    const TRkRange Old = ArcInfoArray[Arcs.front()].BasicIndexRange;
    TNbx4ABCTextReplaceItems Removal;
    if (!CanToggleArc_Range(Old, false, Removal) || Removal.size() != 2) return false;
    const QString Mark = GetABCText(Removal[0].TextRange);
    for (int32_t I = Old.StartIndex - 1; I >= 0; --I) {
        TNbx4ABCTextReplaceItems Addition;
        if (!CanAddArc_Range(TRkRange::Create2(I, AFrom), Addition, false)) continue;
        TrecNbx4ABCTextReplaceItem Open = Addition[0];
        if (!Mark.isEmpty()) Open.NewText = Mark;
        AItems = {Removal[0], Open};
        return true;
    }
    return false;
}

bool TNbx4SimpleBuffer::CanExtendArc_From_Highlight_Forward(TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    int32_t From = -1;
    if (!Edit_HighlightBasicPrecondition(&TNbx4SimpleBuffer::Basic_IsNote, false, From)) return false;
    return CanExtendArc_From_Forward(From, AItems);
}

bool TNbx4SimpleBuffer::CanExtendArc_From_Highlight_Backward(TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    int32_t From = -1;
    if (!Edit_HighlightBasicPrecondition(&TNbx4SimpleBuffer::Basic_IsNote, false, From)) return false;
    return CanExtendArc_From_Backward(From, AItems);
}

// ---- Queries ------------------------------------------------------------------------------------------

int32_t TNbx4SimpleBuffer::GetArcCountStartsFrom(int32_t AFrom) const
{
    return int32_t(ArcInfoArray_GetArcArray_StartsFrom(AFrom).size());
}

int32_t TNbx4SimpleBuffer::GetArcCountEndsFrom(int32_t AFrom) const
{
    return int32_t(ArcInfoArray_GetArcArray_EndsFrom(AFrom).size());
}

bool TNbx4SimpleBuffer::GetABCTextRangeForArc_FromArcBasicIndexRange(int32_t ABasicIndex_ArcStart,
    int32_t ABasicIndex_ArcEnd, TRkRange &ABCTextRange_ArcStart, TRkRange &ABCTextRange_ArcEnd) const
{
    ABCTextRange_ArcStart = TRkRange::Invalid();
    ABCTextRange_ArcEnd = TRkRange::Invalid();
    if (ABasicIndex_ArcStart < 0 || ABasicIndex_ArcStart >= ABasicIndex_ArcEnd) return false;
    const int32_t Arc = ArcInfoArray_BasicIndexOf(ABasicIndex_ArcStart, ABasicIndex_ArcEnd);
    return Arc >= 0 && _GetABCTextRangeForArc_FromArcIndex(Arc, ABCTextRange_ArcStart, ABCTextRange_ArcEnd);
}

// ---- Deleting -----------------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanDeleteArc_FromArcInfoIndex(int32_t AArcInfoIndex, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    TRkRange Start, End;
    if (!_GetABCTextRangeForArc_FromArcIndex(AArcInfoIndex, Start, End)) return false;
    if (!Start.IsNonEmpty() || !End.IsNonEmpty()) return false;
    TrecNbx4ABCTextReplaceItem Open, Close;
    Open.InitializeForDelete(Start);
    Close.InitializeForDelete(End);
    AItems = {Open, Close};
    return true;
}

bool TNbx4SimpleBuffer::CanDeleteArc_FromInternalBasicIndex(
    int32_t ABasicIndex_ArcPassBy, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    int32_t Best = -1;
    for (const int32_t Arc : ArcInfoArray_GetArcsPassBy(ABasicIndex_ArcPassBy))
        if (Best < 0 || ArcInfoArray[Arc].BasicIndexRange.StartIndex > ArcInfoArray[Best].BasicIndexRange.StartIndex)
            Best = Arc;
    return Best >= 0 && CanDeleteArc_FromArcInfoIndex(Best, AItems);
}

bool TNbx4SimpleBuffer::CanDeleteArc_FromCaret(TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    int32_t Index = -1;
    if (!Edit_CaretPrecondition(false, Index)) return false;
    return CanDeleteArc_FromInternalBasicIndex(Index, AItems);
}

bool TNbx4SimpleBuffer::CanDeleteArc_All(TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    for (int32_t I = 0; I < int32_t(ArcInfoArray.size()); ++I) {
        if (ArcInfoArray[I].WithTuplet()) continue;
        TNbx4ABCTextReplaceItems Items;
        if (CanDeleteArc_FromArcInfoIndex(I, Items)) ABC_TextReplaceItems_AddRange(AItems, Items);
    }
    return !AItems.empty();
}

// ---- The opening mark's information -------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanSetArcABCInfo(
    int32_t AAttachIndex, const TrecNbx4ArcABCInfo &NewValue, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    if (!Attach_IsArc(AAttachIndex)) return false;
    TRkRange Start, End;
    if (!GetABCTextRangeForArc_FromArcAttachIndex(AAttachIndex, Start, End) || !Start.IsNonEmpty()) return false;
    AItem.Initialize(Start, NewValue.ToABCText_ArcStarting());
    return !AItem.IsInvalid();
}

bool TNbx4SimpleBuffer::CanSetArcABCInfo_Highlight(
    const TrecNbx4ArcABCInfo &NewValue, TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const
{
    AItem.SetToInvalid();
    int32_t Arc = -1;
    if (!Edit_HighlightAttachPrecondition(sbstArc, false, Arc)) return false;
    if (!CanSetArcABCInfo(Arc, NewValue, AItem)) return false;
    NewHighlight = Highlight_Get();
    return true;
}

bool TNbx4SimpleBuffer::CanEditSymbol_Arc(TNbx4SymbolEditType AEditType, int32_t AArc,
    const TrecNbx4ArcABCInfo &NewValue, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (AArc < 0) return false;
    if (AEditType == setChange) {
        TrecNbx4ABCTextReplaceItem Item;
        if (!CanSetArcABCInfo(AArc, NewValue, Item)) return false;
        AItems.push_back(Item);
        return true;
    }
    if (AEditType == setRemove) return Attach_IsArc(AArc) && CanDeleteAttachSymbol(AArc, AItems);
    return false;
}

bool TNbx4SimpleBuffer::CanEditSymbol_Arc_Highlight(TNbx4SymbolEditType AEditType, const TrecNbx4ArcABCInfo &NewValue,
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Highlight &NewHighlight) const
{
    AItems.clear();
    int32_t Arc = -1;
    if (!Edit_HighlightAttachPrecondition(sbstArc, false, Arc)) return false;
    if (!CanEditSymbol_Arc(AEditType, Arc, NewValue, AItems)) return false;
    NewHighlight.Clear();
    return true;
}

// ---- Tuplets ------------------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanAddTupletArc(const TRkRange &ABasicIndexRange) const
{
    return Edit_RangePrecondition(ABasicIndexRange) && _AllIsNote(ABasicIndexRange) && CanAddArc(ABasicIndexRange);
}

// The bracket is an arc like any other: it may hold arcs or lie in one, even one over exactly the
// same notes, but it may not cross one, or the reader would pair its ")" with another arc's
// opening mark. Its opening mark goes where a new arc's would, so it nests correctly.
bool TNbx4SimpleBuffer::CanAddTupletArc_Caret(TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Selection_IsEmpty() || !Highlight_IsEmpty()) return false;
    const int32_t Last = GetCaretEditPos();
    if (!Basic_CheckIndex(Last)) return false;

    int32_t Quarters = 0;
    for (int32_t I = Last; I >= 0 && Basic_IsNote(I) && Basic_GetSymbol(I)->GetDuration() == sd4th; --I) ++Quarters;
    const int32_t N = std::min(Quarters, GetNoteCountTypedInRow());
    if (N < 2) return false;
    const TRkRange Run = TRkRange::Create2(Last - N + 1, Last);
    if (!Basic_GetSymbol(Run.StartIndex)->CalcInfo.DV.bAtFullBeat_Before) return false;
    for (const TrecNbx4ArcInfoItem &Arc : ArcInfoArray) {
        if (Arc.BasicIndexRange.IsRealIntersect(Run)) return false;
        if (Arc.BasicIndexRange == Run && Arc.WithTuplet()) return false; // already a tuplet
    }
    int32_t OpenPos = -1, ClosePos = -1;
    if (!_GetArcInsertPos(Run.StartIndex, Run.GetEndIndex(), OpenPos, ClosePos)) return false;

    TNbx4Duration D = sd16th;
    if (N <= 3)
        D = sd8th;
    else if (N <= 7)
        D = sd16th;
    else if (N <= 15)
        D = sd32th;
    else if (N <= 31)
        D = sd64th;

    for (int32_t I = Run.StartIndex; I <= Run.GetEndIndex(); ++I) {
        const TRkRange Duration = GetABCTextRangeForNote_Duration(Basic_GetSymbol(I));
        if (!Duration.IsValid()) {
            AItems.clear();
            return false;
        }
        TrecNbx4ABCTextReplaceItem Item;
        Item.Initialize(Duration, DurationToABCText(D));
        // The ")" ends the last note's duration when nothing stands between them; after control
        // options it goes after them, where the note's closing marks begin.
        if (I == Run.GetEndIndex() && Duration.StartIndex + Duration.Length == ClosePos) {
            Item.NewText += u')';
            ClosePos = -1;
        }
        ABC_TextReplaceItems_Add(AItems, Item);
    }
    if (ClosePos >= 0) {
        TrecNbx4ABCTextReplaceItem Close;
        Close.InitializeForInsert(ClosePos, QStringLiteral(")"));
        ABC_TextReplaceItems_Add(AItems, Close);
    }
    TrecNbx4ABCTextReplaceItem Open;
    Open.InitializeForInsert(OpenPos, TupletOpening(N));
    ABC_TextReplaceItems_Add(AItems, Open);
    return true;
}

// ---- Previews -----------------------------------------------------------------------------------------

namespace {

// A temporary voice of the text; nullptr when it has no symbol or its text had to be cut (edits
// computed on the cut text would not fit the whole one).
PNbx4AttachBranchData PreviewVoice(TrecNbx4SymbolAttachBranch &AVoice, const QString &AText)
{
    AVoice.SetABCText_Voice(AText);
    if (AVoice.bABCText_Voice_Cut) return nullptr;
    PNbx4AttachBranchData Data = AVoice.GetDataPtr(true);
    return Data && !Data->Basic_IsEmpty() ? Data : nullptr;
}

} // namespace

// A bracket over notes that are quarters already needs no duration change: the underline step
// that finds nothing to change leaves the bracketed text, it does not undo the bracket.
QString TNbx4SimpleBuffer::ABCText_AddTupletArc_ForPreview(
    const QString &ABCText, int32_t UnderlineCount, int32_t TupletNumber)
{
    TrecNbx4SymbolAttachBranch Voice;
    PNbx4AttachBranchData Data = PreviewVoice(Voice, ABCText);
    if (!Data) return ABCText;
    TNbx4ABCTextReplaceItems Items;
    QString Bracketed;
    if (!Data->CanAddTupletArc_Range(TRkRange::Create(0, Data->Basic_GetCount()), Items, TupletNumber)
        || !ABC_RichEdit_ReplaceTextInString(ABCText, Items, Bracketed))
        return ABCText;

    TrecNbx4SymbolAttachBranch Voice2;
    Data = PreviewVoice(Voice2, Bracketed);
    if (!Data) return ABCText;
    QString Result;
    if (!Data->CanSetUnderline_Range(TRkRange::Create(0, Data->Basic_GetCount()), UnderlineCount, Items))
        return Bracketed;
    return ABC_RichEdit_ReplaceTextInString(Bracketed, Items, Result) ? Result : ABCText;
}

QString TNbx4SimpleBuffer::ABCText_ConvertNoteToDrum_ForPreview(
    const QString &ABCText_Voice, int32_t NoteOffset_FullBeat, const QString &sDrum)
{
    TrecNbx4SymbolAttachBranch Voice;
    PNbx4AttachBranchData Data = PreviewVoice(Voice, ABCText_Voice);
    if (!Data || !Data->Basic_CheckIndex(NoteOffset_FullBeat)) return ABCText_Voice;
    TNbx4ABCTextReplaceItems Items;
    QString Result;
    if (!Data->CanConvertNoteToDrum_Range(TRkRange::Create2(NoteOffset_FullBeat, Data->Basic_GetLast()), sDrum, Items)
        || !ABC_RichEdit_ReplaceTextInString(ABCText_Voice, Items, Result))
        return ABCText_Voice;
    return Result;
}
