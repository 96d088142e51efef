// Navigation over the basic-symbol buffer: searches for notes, barlines, ties and passages, the
// highlighted symbol, the caret and selection as basic indexes, the conversions between basic indexes
// and horizontal locations, and the hit test of a page position on a line.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.BasicView.h"

#include <algorithm>

// ---- Searches ---------------------------------------------------------------------------------------

int32_t TNbx4SimpleBuffer::FindNextOfType(int32_t AFrom, TNbx4SymbolType AType) const
{
    // The search takes in AFrom itself. A start outside the buffer gives -1, so callers may pass a
    // found index plus one without first testing for the end.
    if (!Basic_CheckIndex(AFrom)) return -1;
    for (int32_t i = AFrom; i < Basic_GetCount(); ++i)
        if (BasicSymbolTypes[i] == AType) return i;
    return -1;
}

int32_t TNbx4SimpleBuffer::FindPrevOfType(int32_t AFrom, TNbx4SymbolType AType) const
{
    // The same holds downwards: going on from index 0 passes -1, which ends the search with -1.
    if (!Basic_CheckIndex(AFrom)) return -1;
    for (int32_t i = AFrom; i >= 0; --i)
        if (BasicSymbolTypes[i] == AType) return i;
    return -1;
}

// Counts from the first note at or after AFrom, which is number 0. With notes at 2, 4 and 5, AFrom
// 3 and ACount 1 give 4 and then 5. Running out of notes gives -1.
int32_t TNbx4SimpleBuffer::FindNthNoteFrom(int32_t AFrom, int32_t ACount) const
{
    int32_t i = Basic_FindNextNote(AFrom);
    for (int32_t k = 0; k < ACount && i >= 0; ++k) i = Basic_FindNextNote(i + 1);
    return i;
}

int32_t TNbx4SimpleBuffer::Basic_FindNextNote(int32_t AFrom) const
{
    return FindNextOfType(AFrom, sbstNote);
}

int32_t TNbx4SimpleBuffer::Basic_FindPrevNote(int32_t AFrom) const
{
    return FindPrevOfType(AFrom, sbstNote);
}

// From a note, both directions count from that note. From any other symbol the sign picks the
// anchor: the next note for zero and up, the previous note for negative offsets. With notes at 0,
// 2 and 5 and AFrom 3, offset 0 gives 5, while -1 starts at 2 and gives 0.
int32_t TNbx4SimpleBuffer::Basic_FindNote(int32_t AFrom, int32_t ANoteOffset) const
{
    if (ANoteOffset >= 0) return FindNthNoteFrom(AFrom, ANoteOffset);
    int32_t i = Basic_FindPrevNote(AFrom);
    for (int32_t k = 0; k < -ANoteOffset && i >= 0; ++k) i = Basic_FindPrevNote(i - 1);
    return i;
}

int32_t TNbx4SimpleBuffer::Basic_FindFirstNote(const TRkRange &ARange) const
{
    if (!Basic_CheckIndex(ARange)) return -1;
    const int32_t i = Basic_FindNextNote(ARange.StartIndex);
    // The search runs on to the end of the buffer, so a note found past the range's last index
    // must be turned down here.
    return i >= 0 && i <= ARange.GetEndIndex() ? i : -1;
}

int32_t TNbx4SimpleBuffer::Basic_FindNextBarline(int32_t AFrom) const
{
    return FindNextOfType(AFrom, sbstBarline);
}

int32_t TNbx4SimpleBuffer::Basic_FindPrevBarline(int32_t AFrom) const
{
    return FindPrevOfType(AFrom, sbstBarline);
}

int32_t TNbx4SimpleBuffer::Basic_FindNextBarline_AtSameLine(int32_t AFrom) const
{
    const int32_t i = Basic_FindNextBarline(AFrom);
    // The line is compared only after a hit; the nearest barline lying on another line counts as
    // none, and no further one is looked for.
    return i >= 0 && GetLineIndexFromBasicIndex(i) == GetLineIndexFromBasicIndex(AFrom) ? i : -1;
}

int32_t TNbx4SimpleBuffer::Basic_FindPrevBarline_AtSameLine(int32_t AFrom) const
{
    const int32_t i = Basic_FindPrevBarline(AFrom);
    return i >= 0 && GetLineIndexFromBasicIndex(i) == GetLineIndexFromBasicIndex(AFrom) ? i : -1;
}

int32_t TNbx4SimpleBuffer::Basic_FindNextNote_AtSameLine(int32_t AFrom) const
{
    const int32_t i = Basic_FindNextNote(AFrom);
    return i >= 0 && GetLineIndexFromBasicIndex(i) == GetLineIndexFromBasicIndex(AFrom) ? i : -1;
}

// Gives AFrom itself when it is no return, else the nearest other symbol in the chosen direction.
// A run of returns reaching the end of the buffer gives -1.
int32_t TNbx4SimpleBuffer::Basic_FindNonReturn(int32_t AFrom, bool bBackward) const
{
    if (!Basic_CheckIndex(AFrom)) return -1;
    const int32_t Step = bBackward ? -1 : 1;
    for (int32_t i = AFrom; Basic_CheckIndex(i); i += Step)
        if (BasicSymbolTypes[i] != sbstReturn) return i;
    return -1;
}

// A note starts a passage when it is the first note at or after the passage's start index, so the
// passage may open with other symbols. AEnd is the passage's last index, and it stays -1 whenever
// the answer is false; _SkipAccomp relies on that.
bool TNbx4SimpleBuffer::Basic_IsAccompStart(int32_t ANoteIndex, int32_t &AEnd) const
{
    AEnd = -1;
    if (!Basic_IsNote(ANoteIndex)) return false;
    // The passages come from a walk through the score: in order, none overlapping.
    const int32_t k = RangeArray_IndexOfOrdered(AccompMarkerRangeArray, ANoteIndex);
    if (k < 0) return false;
    const TRkRange &R = AccompMarkerRangeArray[k];
    if (Basic_FindNextNote(R.StartIndex) != ANoteIndex) return false;
    AEnd = R.GetEndIndex();
    return true;
}

// Every arc ends after the symbol it starts at, so each step moves forward and the walk ends.
bool TNbx4SimpleBuffer::FindTieArc(int32_t AStart, int32_t &AEnd, int32_t ALimit) const
{
    AEnd = -1;
    if (!Basic_IsNote(AStart)) return false;
    int32_t Current = AStart;
    bool bFound = false;
    for (bool bMoved = true; bMoved;) {
        bMoved = false;
        // The arcs are those starting exactly at Current. Once Current moves, this list belongs to
        // the old symbol, so the loop is left and the arcs of the new one are fetched.
        for (int32_t Arc : ArcInfoArray_GetArcArray_StartsFrom(Current)) {
            const TrecNbx4ArcInfoItem &Item = ArcInfoArray[Arc];
            const int32_t End = Item.BasicIndexRange.GetEndIndex();
            // A negative ALimit means no limit. An arc that is not a tie or ends past the limit is
            // passed over, not taken as the end of the chain, so another arc from the same symbol
            // may still carry it on.
            if (!Item.bTie || End <= Current || (ALimit >= 0 && End > ALimit)) continue;
            Current = End;
            bFound = bMoved = true;
            break;
        }
    }
    // With ties 4 to 6 and 6 to 9, a start at 4 gives 9; with a limit of 8 it gives 6.
    // Melody_MakeBuffer_SinglePart adds up the note values as far as this index and goes on after
    // it, so a wrong end would lose or repeat notes.
    if (bFound) AEnd = Current;
    return bFound;
}

// Follows ties and other arcs alike, leaving out those with a tuplet, and gives the last index
// reached, or -1 when no arc leads on from the note.
int32_t TNbx4SimpleBuffer::_SkipArcs(int32_t AFrom) const
{
    if (!Basic_IsNote(AFrom)) return -1;
    int32_t Current = AFrom;
    int32_t Furthest = -1;
    for (;;) {
        int32_t End = -1;
        for (int32_t Arc : ArcInfoArray_GetArcArray_StartsFrom(Current)) {
            const TrecNbx4ArcInfoItem &Item = ArcInfoArray[Arc];
            // Of several arcs from one symbol the one reaching furthest wins. With arcs 3 to 5, 3
            // to 8 and 8 to 10 the walk goes 3, 8, 10; an arc starting at 5 is not looked at.
            if (!Item.WithTuplet()) End = std::max(End, Item.BasicIndexRange.GetEndIndex());
        }
        // End is still -1 when no arc was found, so this one test covers both that case and an arc
        // that would not move forward.
        if (End <= Current) break;
        Furthest = Current = End;
    }
    return Furthest;
}

int32_t TNbx4SimpleBuffer::_SkipAccomp(int32_t AFrom) const
{
    int32_t End = -1;
    // The note after AFrom is tested, not AFrom. The result can be ignored because End is -1
    // whenever it is false.
    Basic_IsAccompStart(Basic_FindNextNote(AFrom + 1), End);
    return End;
}

// Gives the last of the rests that follow AFrom, or -1 when the next note is not a rest. Rests are
// stored as notes, so the note search finds them and steps over barlines and other symbols between
// them.
int32_t TNbx4SimpleBuffer::_SkipRest(int32_t AFrom) const
{
    int32_t Last = -1;
    for (int32_t i = Basic_FindNextNote(AFrom + 1); i >= 0 && Basic_IsNote_Rest(i); i = Basic_FindNextNote(i + 1)) {
        Last = i;
        // The run stops at a rest that starts an arc or stands right before an accompaniment
        // passage. That rest still counts, and the caller can go on from it with the arc or the
        // passage.
        if (_SkipArcs(i) >= 0 || _SkipAccomp(i) >= 0) break;
    }
    return Last == AFrom ? -1 : Last;
}

// ---- Highlighted symbol -----------------------------------------------------------------------------

void TNbx4SimpleBuffer::Highlight_Clear_Basic()
{
    // The mark is taken off the symbol before the index is dropped, since the index is what leads
    // to the symbol. In the other order the symbol would stay marked.
    if (TNbx4Symbol *S = Basic_GetSymbol(InternalStatus.Highlight.BasicIndex)) S->SetHighlighted(false);
    InternalStatus.Highlight.BasicIndex = -1;
}

void TNbx4SimpleBuffer::Highlight_Clear_Page()
{
    if (TNbx4Symbol *S = PageBuffer_GetSymbol(InternalStatus.Highlight.PageSymbolIndex)) S->SetHighlighted(false);
    InternalStatus.Highlight.PageSymbolIndex = -1;
}

int32_t TNbx4SimpleBuffer::Highlight_GetBasicIndex() const
{
    return InternalStatus.Highlight.IsBasic() ? InternalStatus.Highlight.BasicIndex : -1;
}

int32_t TNbx4SimpleBuffer::Highlight_GetAttachIndex() const
{
    return InternalStatus.Highlight.IsAttach() ? InternalStatus.Highlight.AttachIndex : -1;
}

TNbx4Symbol *TNbx4SimpleBuffer::Highlight_GetSymbol() const
{
    const TrecNbx4Highlight &H = InternalStatus.Highlight;
    // The highlight's kind decides which index counts and which buffer it points into; a basic, an
    // attached and a page index are not interchangeable.
    if (H.IsBasic()) return Basic_GetSymbol(H.BasicIndex);
    if (H.IsAttach()) return Attach_GetSymbol(H.AttachIndex);
    if (H.IsPage()) return PageBuffer_GetSymbol(H.PageSymbolIndex);
    return nullptr;
}

TNbx4SymbolType TNbx4SimpleBuffer::Highlight_GetSymbolType() const
{
    const TNbx4Symbol *S = Highlight_GetSymbol();
    return S ? S->SymbolType() : sbstNone;
}

// Attached and page symbols find their text through the symbol-to-text map of their families.
TRkRange TNbx4SimpleBuffer::Highlight_GetABCTextRange() const
{
    if (InternalStatus.Highlight.IsBasic())
        return GetABCTextRangeFromBasicSymbol(Basic_GetSymbol(InternalStatus.Highlight.BasicIndex));
    // An attached symbol answers as if clicked at the page's origin (a whole arc: its start).
    if (Highlight_GetAttachIndex() >= 0) return GetABCTextRangeFromAttachIndex(Highlight_GetAttachIndex(), TGPPointF {});
    if (InternalStatus.Highlight.IsPage()) return GetABCTextRangeFromPageSymbolIndex(Highlight_GetPageSymbolIndex());
    return TRkRange::Invalid();
}

bool TNbx4SimpleBuffer::Highlight_IsAttach() const
{
    const TNbx4Symbol *S = Attach_GetSymbol(Highlight_GetAttachIndex());
    return S && S->IsAttach();
}

bool TNbx4SimpleBuffer::Highlight_IsAttachments() const
{
    const TNbx4Symbol *S = Attach_GetSymbol(Highlight_GetAttachIndex());
    return S && S->IsAttachments();
}

bool TNbx4SimpleBuffer::Highlight_Is_AttachText_BarNumber() const
{
    // The test hands back details through its parameters, which are dropped here because only the
    // yes or no is wanted. The checks below work the same way.
    QString AText;
    int32_t AFrameType = 0;
    return Attach_IsAttachText_BarNumber(Highlight_GetAttachIndex(), AText, AFrameType);
}

bool TNbx4SimpleBuffer::Highlight_Is_AttachText_PureNote() const
{
    TrecNbx4MusicPureNote ANote;
    return Attach_IsAttachText_PureNote(Highlight_GetAttachIndex(), ANote);
}

bool TNbx4SimpleBuffer::Highlight_Is_AttachText_Chord_SingleNote() const
{
    TrecNbx4Pitch APitch;
    TNbx4NoteSubStyle ASubStyle {};
    return Attach_IsAttachText_Chord_SingleNote(Highlight_GetAttachIndex(), APitch, ASubStyle);
}

bool TNbx4SimpleBuffer::Highlight_Is_AttachText_ChordName() const
{
    QString AText;
    return Attach_IsAttachText_ChordName(Highlight_GetAttachIndex(), AText);
}

bool TNbx4SimpleBuffer::Highlight_Is_AttachText_NoteWithCircle() const
{
    QString AText;
    return Attach_IsAttachText_NoteWithCircle(Highlight_GetAttachIndex(), AText);
}

bool TNbx4SimpleBuffer::Highlight_Is_AttachText_PartName() const
{
    QString AName;
    return Attach_IsAttachText_PartName(Highlight_GetAttachIndex(), AName);
}

bool TNbx4SimpleBuffer::Highlight_Is_AttachText_NormalText() const
{
    QString AText;
    return Attach_IsAttachText_NormalText(Highlight_GetAttachIndex(), AText);
}

// Unlike Highlight_GetBasicIndex, this checks the index against the buffer and also answers for an
// attached symbol, with the basic index it belongs to. A page symbol gives -1.
int32_t TNbx4SimpleBuffer::GetBasicIndexOfHighlight() const
{
    const TrecNbx4Highlight &H = InternalStatus.Highlight;
    if (H.IsBasic()) return Basic_CheckIndex(H.BasicIndex) ? H.BasicIndex : -1;
    if (H.IsAttach()) return Attach_GetBasicIndex(H.AttachIndex);
    return -1;
}

TrecNbx4Highlight TNbx4SimpleBuffer::GetNewHighlightForAddAttachments() const
{
    TrecNbx4Highlight H;
    H.InitializeToAttach(Attach_GetNewPosForAddAttachments());
    return H;
}

namespace {

// The remembered highlight lives in the program's globals, not in a buffer, so all buffers share
// one. It holds an index only, with nothing to tell which buffer the index came from.
TrecNbx4Highlight &LastNonEmptyHighlight()
{
    return Nbx4Globals().LastNonEmptyHighlight;
}

} // namespace

void TNbx4SimpleBuffer::LastNonEmtpyHighlight_Update(const TrecNbx4Highlight &AHighlight)
{
    // A page highlight or an empty one matches neither branch and leaves the remembered value as
    // it was.
    if (AHighlight.IsBasic())
        LastNonEmptyHighlight().InitializeToBasic(AHighlight.BasicIndex);
    else if (AHighlight.IsAttach())
        LastNonEmptyHighlight().InitializeToAttach(AHighlight.AttachIndex);
}

TrecNbx4Highlight TNbx4SimpleBuffer::LastNonEmtpyHighlight_Get()
{
    return LastNonEmptyHighlight();
}

void TNbx4SimpleBuffer::LastNonEmtpyHighlight_Clear()
{
    LastNonEmptyHighlight().Clear();
}

// ---- Caret and selection ----------------------------------------------------------------------------

int32_t TNbx4SimpleBuffer::GetBasicIndexOfCaretOrSelectionStart() const
{
    const TRkRange R = InternalStatus.Selection.GetBasicIndexRange();
    return R.IsInvalidOrEmpty() ? GetCaretEditPos() : R.StartIndex;
}

TRkRange TNbx4SimpleBuffer::GetBasicIndexRangeFromSelection(bool bAllWhenEmpty) const
{
    const TRkRange R = InternalStatus.Selection.GetBasicIndexRange();
    if (!R.IsInvalidOrEmpty()) return R;
    // Create takes a start and a count, where Create2 takes the first and last index. Without a
    // selection the range is thus the whole score or the one symbol at the caret.
    return bAllWhenEmpty ? TRkRange::Create(0, Basic_GetCount()) : TRkRange::Create(GetCaretEditPos(), 1);
}

void TNbx4SimpleBuffer::GetRawColumnIndexWithCaret(int32_t &ARow, int32_t &AColumn) const
{
    ARow = 0;
    AColumn = 0;
    const int32_t Pos = GetCaretEditPos();
    const int32_t Line = GetLineIndexFromBasicIndex(Pos);
    if (Basic_IsEmpty() || Line < 0) return;
    const TRkRange PageLines = Page_GetLineIndexRange(GetPageIndexFromLineIndex(Line));
    ARow = PageLines.IsInvalidOrEmpty() ? Line : Line - PageLines.StartIndex;
    AColumn = Pos - Line_GetFirstBasicIndex(Line);
}

// ---- Horizontal locations ---------------------------------------------------------------------------

// The rule shared with the temporary voice (Nbx4.Symbol.BasicView.h).
int32_t TNbx4SimpleBuffer::GetBasicIndexFromHorzLocation(const TrecNbx4HorzLocation &ALocation, int32_t AFrom) const
{
    return Basic_View().GetBasicIndexFromHorzLocation(ALocation, AFrom);
}

TrecNbx4HorzLocation TNbx4SimpleBuffer::GetAbsHorzLocationFromBasicIndex_BarlineAndNote(int32_t ABasicIndex) const
{
    TrecNbx4HorzLocation L;
    L.SetToInvalid();
    const int32_t M = GetMeasureIndexFromBasicIndex(ABasicIndex);
    if (M < 0) return L;
    if (Basic_IsNote(ABasicIndex)) {
        int32_t NoteIndex = 0;
        // Notes are numbered from 0 within their measure. In a measure starting at 20 with notes
        // at 21, 22 and 24, index 24 gets note index 2.
        for (int32_t i = Measure_GetFirstBasicIndex(M); i < ABasicIndex; ++i)
            if (Basic_IsNote(i)) ++NoteIndex;
        L.InitializeToAbsLocate_BarlineAndNote(M, NoteIndex);
    } else if (Basic_IsBarline(ABasicIndex)) {
        // The flag tells the barline that opens the measure (true) from the one that closes it
        // (false). The closing one is tested first, so a measure holding nothing but one barline
        // counts it as closing. A barline elsewhere in the measure leaves the location invalid.
        if (Measure_GetLastBasicIndex(M) == ABasicIndex)
            L.InitializeToAbsLocate_Barline(M, false);
        else if (Measure_GetFirstBasicIndex(M) == ABasicIndex)
            L.InitializeToAbsLocate_Barline(M, true);
    }
    return L;
}

TrecNbx4HorzLocation TNbx4SimpleBuffer::GetAbsHorzLocationFromBasicIndex_BarlineAndNote(
    const TrecNbx4HorzLocation &ALocation) const
{
    return GetAbsHorzLocationFromBasicIndex_BarlineAndNote(GetBasicIndexFromHorzLocation(ALocation, 0));
}

TrecNbx4HorzLocation TNbx4SimpleBuffer::GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(
    int32_t ABasicIndex) const
{
    // The choice goes by the symbol's type, not by the outcome: a note or barline whose location
    // comes out invalid does not fall back to the basic index.
    if (Basic_IsNoteOrBarline(ABasicIndex)) return GetAbsHorzLocationFromBasicIndex_BarlineAndNote(ABasicIndex);
    return GetAbsHorzLocationFromBasicIndex_BasicIndex(ABasicIndex);
}

TrecNbx4HorzLocation TNbx4SimpleBuffer::GetAbsHorzLocationFromBasicIndex_BasicIndex(int32_t ABasicIndex) const
{
    TrecNbx4HorzLocation L;
    L.SetToInvalid();
    if (Basic_CheckIndex(ABasicIndex)) L.InitializeToAbsLocate_BasicIndex(ABasicIndex);
    return L;
}

// The note index counts every note of the score before the basic index, so a location "barline 0,
// note n" names it whatever measure it lies in.
TrecNbx4HorzLocation TNbx4SimpleBuffer::GetAbsHorzLocationFromBasicIndexAndNoteOffset_NoteIndex(
    int32_t ABasicIndex, int32_t ANoteOffset) const
{
    TrecNbx4HorzLocation L;
    L.SetToInvalid();
    if (!Basic_CheckIndex(ABasicIndex)) return L;
    // The count includes ABasicIndex, hence the minus one. With notes at 1, 3 and 6, index 3 gives
    // note 1, and so does index 4, which takes the last note before it; an offset of 1 then names
    // the note at 6.
    const int32_t NoteIndex = GetNoteCount(TRkRange::Create2(0, ABasicIndex)) - 1;
    // No note up to the index, or an offset leading before the first note, gives an invalid
    // location. Only this lower end is tested here.
    if (NoteIndex < 0 || NoteIndex + ANoteOffset < 0) return L;
    L.InitializeToAbsLocate_BarlineAndNote(0, NoteIndex + ANoteOffset);
    return L;
}

TrecNbx4HorzLocation TNbx4SimpleBuffer::GetAbsHorzLocationFromHorzLocationAndNoteOffset_NoteIndex(
    const TrecNbx4HorzLocation &ALocation, int32_t ANoteOffset) const
{
    return GetAbsHorzLocationFromBasicIndexAndNoteOffset_NoteIndex(
        GetBasicIndexFromHorzLocation(ALocation, 0), ANoteOffset);
}

// ---- Hit test ---------------------------------------------------------------------------------------

// A symbol owns the stretch from its reference point up to its right neighbour's reference point.
int32_t TNbx4SimpleBuffer::GetBasicIndexFromPagePosAndLineIndex(
    const TrecNbx4PagePos &APagePos, int32_t ALineIndex, bool &AbExactly) const
{
    AbExactly = false;
    const TRkRange Range = Line_GetBasicIndexRange(ALineIndex);
    if (!APagePos.IsValid() || Basic_IsEmpty() || !Basic_CheckIndex(Range)) return -1;
    const float X = APagePos.PosAtPage.X;
    const int32_t First = Range.StartIndex;
    const int32_t Last = Range.GetEndIndex();
    // The last symbol is the default, as it has no right neighbour and owns everything from its
    // reference point on.
    int32_t Index = Last;
    if (BasicBuffer[First]->Pos().X > X) {
        Index = First;
    } else if (BasicBuffer[Last]->Pos().X >= X) {
        // Takes the first symbol whose right neighbour lies beyond X, which needs reference points
        // rising along the line. With points at 10, 30 and 50, X 29 gives the first symbol and 30
        // the second; 50 matches no neighbour and keeps the last. An X of 5 was given to the first
        // symbol above.
        for (int32_t i = First; i < Last; ++i) {
            if (BasicBuffer[i + 1]->Pos().X > X) {
                Index = i;
                break;
            }
        }
    }
    // The index was chosen by X alone, so a click above, below or beside a symbol still gets one.
    // Only this test looks at the height as well and tells whether the symbol itself was hit.
    AbExactly = BasicBuffer[Index]->BoundsWithPos().Contains(APagePos.PosAtPage);
    return Index;
}
