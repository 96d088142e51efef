// Arcs and basic symbols of a temporary voice as edits of its melody text: slurs and tuplet brackets
// added, toggled, extended and deleted; notes, barlines and accompaniment markers inserted; barline
// styles stepped; symbols deleted with the other ends of their arcs, from the in-place cursor too.
//
// Where a new arc's marks go is the rule shared with the score (Nbx4.Symbol.ArcMarks.h).

#include "Nbx4.Symbol.AttachBranch.Data.h"

#include "Nbx4.ABC.DataToText.h"
#include "Nbx4.ABC.VoiceBarline.h"
#include "Nbx4.Symbol.ArcMarks.h"
#include "Nbx4.Symbol.Barline.h"

// ---- Arcs ----------------------------------------------------------------------------------------------

bool TrecNbx4AttachBranchData::CanAddArc(int32_t ABasicIndex_ArcStart, int32_t ABasicIndex_ArcEnd,
    int32_t &ABCTextInsertPos_ArcStart, int32_t &ABCTextInsertPos_ArcEnd) const
{
    // Both positions are set to -1 before any check, so each early refusal below leaves them at
    // -1.
    ABCTextInsertPos_ArcStart = -1;
    ABCTextInsertPos_ArcEnd = -1;
    if (!_CanEditText() || !Basic_CheckIndex(ABasicIndex_ArcStart) || !Basic_CheckIndex(ABasicIndex_ArcEnd)) return false;
    // The ends must come in reading order. They are not swapped here, though
    // ArcInfoArray_CanAddArc would accept either order, and an arc over a single note is refused.
    if (ABasicIndex_ArcStart >= ABasicIndex_ArcEnd) return false;
    if (ArcInfoArray_BasicIndexOf(ABasicIndex_ArcStart, ABasicIndex_ArcEnd) >= 0) return false;
    if (!Basic_IsNote(ABasicIndex_ArcStart) || !Basic_IsNote(ABasicIndex_ArcEnd)) return false;
    if (!ArcInfoArray_CanAddArc(ABasicIndex_ArcStart, ABasicIndex_ArcEnd)) return false;
    // The lambda lets the shared rule find the marks of arcs that already stand in this voice's
    // text, so the new marks can be placed relative to them.
    return ArcMarks_GetInsertPos(
        *this, ABasicIndex_ArcStart, ABasicIndex_ArcEnd,
        [this](int32_t AArc, TRkRange &AMark, TRkRange &AEndMark) {
            return GetABCTextRangeForArc_FromArcIndex(AArc, AMark, AEndMark);
        },
        ABCTextInsertPos_ArcStart, ABCTextInsertPos_ArcEnd);
}

bool TrecNbx4AttachBranchData::CanAddArc_Range(
    const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems, bool bWithTuplet) const
{
    AItems.clear();
    if (!Basic_CheckIndex(ABasicIndexRange)) return false;
    // The order of the items matters to callers: CanExtendArc_From takes the second one as the
    // closing mark.
    return ArcMarks_AddArcOverRange(*this, ABasicIndexRange, bWithTuplet, AItems);
}

bool TrecNbx4AttachBranchData::CanAddArc_From(int32_t AFrom, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    // A note that already starts an arc is refused here; lengthening that arc is the job of
    // CanExtendArc_From.
    if (!_CanEditText() || !Basic_IsNote(AFrom) || !ArcInfoArray_GetArcArray_StartsFrom(AFrom).empty()) return false;
    // Ends are tried from the nearest outwards and the first accepted one wins, so the arc is as
    // short as the rules allow. From symbol 2 the ranges tried are 2..3, then 2..4, and so on to
    // the last symbol.
    for (int32_t I = AFrom + 1; I <= Basic_GetLast(); ++I)
        if (CanAddArc_Range(TRkRange::Create2(AFrom, I), AItems, false)) return true;
    return false;
}

bool TrecNbx4AttachBranchData::CanAddArc_FromEditPos(int32_t EditPos, TNbx4ABCTextReplaceItems &AItems) const
{
    // A cursor on one of a note's right lines acts on the note, because all positions of a symbol
    // map to the same basic index.
    return CanAddArc_From(GetBasicIndexFromEditPos(EditPos), AItems);
}

bool TrecNbx4AttachBranchData::CanDeleteArc(int32_t ABasicIndex_ArcStart, int32_t ABasicIndex_ArcEnd,
    TRkRange &ABCTextRange_ArcStart, TRkRange &ABCTextRange_ArcEnd) const
{
    ABCTextRange_ArcStart = TRkRange::Invalid();
    ABCTextRange_ArcEnd = TRkRange::Invalid();
    if (!_CanEditText() || ABasicIndex_ArcStart >= ABasicIndex_ArcEnd) return false;
    const int32_t Arc = ArcInfoArray_BasicIndexOf(ABasicIndex_ArcStart, ABasicIndex_ArcEnd);
    // The lookup gives -1 when no arc spans exactly these two symbols, and the marks are then not
    // sought.
    return Arc >= 0 && GetABCTextRangeForArc_FromArcIndex(Arc, ABCTextRange_ArcStart, ABCTextRange_ArcEnd);
}

bool TrecNbx4AttachBranchData::CanToggleArc_Range(
    const TRkRange &ABasicIndexRange, bool bWithTuplet, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!_CanEditText() || !Basic_CheckIndex(ABasicIndexRange)) return false;
    if (!Basic_IsNote(ABasicIndexRange.StartIndex) || !Basic_IsNote(ABasicIndexRange.GetEndIndex())) return false;
    TRkRange Start, End;
    // Only an arc over exactly the two end symbols is toggled off. With an arc over 2..5, the
    // range 2..4 falls through to the adding branch.
    if (CanDeleteArc(ABasicIndexRange.StartIndex, ABasicIndexRange.GetEndIndex(), Start, End)) {
        ABC_TextReplaceItems_InitializeForDelete(AItems, {Start, End});
        // Both marks have to go together, since removing just one would leave its partner
        // unmatched in the text.
        return AItems.size() == 2;
    }
    return CanAddArc_Range(ABasicIndexRange, AItems, bWithTuplet);
}

// The arc still stands while its new end is sought: it lies inside every candidate, so it never
// makes one cross. Its opening mark stays as it is.
bool TrecNbx4AttachBranchData::CanExtendArc_From(int32_t AFrom, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    const std::vector<int32_t> Arcs = ArcInfoArray_GetArcArray_StartsFrom(AFrom);
    // With two or more arcs starting here it would be unclear which to extend, so exactly one is
    // required.
    if (!_CanEditText() || !Basic_IsNote(AFrom) || Arcs.size() != 1) return false;
    const TRkRange Old = ArcInfoArray[Arcs.front()].BasicIndexRange;
    TRkRange Start, End;
    if (!GetABCTextRangeForArc_FromArcIndex(Arcs.front(), Start, End)) return false;
    // The search starts past the old end, so the arc can only grow, and it stops at the first end
    // that is accepted.
    for (int32_t I = Old.GetEndIndex() + 1; I <= Basic_GetLast(); ++I) {
        // Each candidate gets its own list, so a refused one leaves nothing behind in AItems.
        TNbx4ABCTextReplaceItems Addition;
        if (!CanAddArc_Range(TRkRange::Create2(AFrom, I), Addition, false)) continue;
        TrecNbx4ABCTextReplaceItem Removal;
        Removal.InitializeForDelete(End);
        // Addition[0], the new opening mark, is dropped because the old one keeps serving. For an
        // arc over 2..4 that can next end at 6, the closing mark at 4 is deleted and one is
        // inserted at 6.
        ABC_TextReplaceItems_InitializeToTwo(AItems, Removal, Addition[1]);
        return AItems.size() == 2;
    }
    return false;
}

bool TrecNbx4AttachBranchData::CanExtendArc_FromEditPos(int32_t EditPos, TNbx4ABCTextReplaceItems &AItems) const
{
    return CanExtendArc_From(GetBasicIndexFromEditPos(EditPos), AItems);
}

// ---- Adding, changing and deleting basic symbols -------------------------------------------------------

void TrecNbx4AttachBranchData::SectionVoice_AppendSymbol(
    const QString &ASymbolText, TrecNbx4ABCTextReplaceItem &ATextReplaceItem) const
{
    ATextReplaceItem.SetToInvalid();
    // The place is taken from the last parsed item of the voice text, so a voice without one
    // cannot be appended to here.
    if (ABCBuf_Voice.empty() || !ABCBuf_Voice.back()) return;
    const TRkRange Last = ABCBuf_Voice.back()->ABCTextRange;
    if (!Last.IsNonEmpty()) return;
    // The text goes directly behind the last item: one that starts at 10 with length 3 gives
    // position 13. No blank is added.
    ATextReplaceItem.InitializeForInsert(Last.StartIndex + Last.Length, ASymbolText);
}

// A new symbol joins a note it follows or precedes without a blank; elsewhere a blank keeps it apart
// from the symbol after it.
bool TrecNbx4AttachBranchData::_CanEditSymbol(TNbx4SymbolEditType AEditType, int32_t ABasicIndex,
    const QString &SymbolText, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    if (!_CanEditText() || ABasicIndex < 0) return false;
    if (AEditType == setChange || AEditType == setRemove) {
        const TRkRange R = GetABCTextRangeFromBasicIndex(ABasicIndex, true);
        // For an index past the end the range lookup gives an empty range at the end of the text,
        // not an invalid one, so the index needs its own check.
        if (!Basic_CheckIndex(ABasicIndex) || !R.IsValid()) return false;
        // Removal is a replacement by empty text. The range is the symbol's whole item, arc marks
        // included.
        AItem.Initialize(R, AEditType == setChange ? SymbolText : QString());
        return !AItem.IsInvalid();
    }
    if (AEditType != setAdd) return false;
    // Any index past the last symbol means appending, which is how the 9999 from
    // EditPosToInsertPos is handled.
    if (Basic_IsEmpty() || ABasicIndex > Basic_GetLast()) {
        SectionVoice_AppendSymbol(SymbolText, AItem);
        return !AItem.IsInvalid();
    }
    const int32_t P = GetABCTextInsertPosFromBufferInsertPos(ABasicIndex);
    if (P < 0) return false;
    // Text that already ends in a blank, such as the barline's, gets no second one.
    const QString Padded = SymbolText.endsWith(u' ') ? SymbolText : SymbolText + u' ';
    if (Basic_IsNote(ABasicIndex)) {
        AItem.InitializeForInsert(P, SymbolText);
    } else if (ABasicIndex == 0) {
        AItem.InitializeForInsert(P, SymbolText + u' ');
    } else if (Basic_IsNote(ABasicIndex - 1)) {
        const TRkRange Prev = GetABCTextRangeFromBasicIndex(ABasicIndex - 1, true);
        if (!Prev.IsValid()) return false;
        // The new text is put right behind the note, not in front of the next symbol, so blanks
        // between the two end up after it. With a note at 4 of length 2 and a barline at 8, it
        // goes in at 6.
        AItem.InitializeForInsert(Prev.StartIndex + Prev.Length, SymbolText);
    } else {
        AItem.InitializeForInsert(P, Padded);
    }
    return !AItem.IsInvalid();
}

bool TrecNbx4AttachBranchData::CanInsertSymbol_PureNote(
    int32_t InsertPos, const TrecNbx4MusicPureNote *APPureNote, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    if (!APPureNote) return false;
    return _CanEditSymbol(setAdd, InsertPos, ABC_DataToText_MusicPureNote(*APPureNote), AItem);
}

bool TrecNbx4AttachBranchData::CanInsertSymbol_Barline(int32_t InsertPos, TrecNbx4ABCTextReplaceItem &AItem) const
{
    // The blanks are part of the text because _CanEditSymbol adds none next to a note.
    return _CanEditSymbol(setAdd, InsertPos, QStringLiteral(" | "), AItem);
}

bool TrecNbx4AttachBranchData::CanInsertSymbol_AccompMarker(
    int32_t InsertPos, bool bRight, TrecNbx4ABCTextReplaceItem &AItem) const
{
    return _CanEditSymbol(setAdd, InsertPos, bRight ? QStringLiteral(" ) ") : QStringLiteral(" ( "), AItem);
}

bool TrecNbx4AttachBranchData::CanInsertOrToggleBarline(
    int32_t InsertPos, TrecNbx4ABCTextReplaceItem &AItem, bool &bToggled) const
{
    bToggled = false;
    // At the end the barline before it is the last symbol.
    const int32_t Before = (InsertPos > Basic_GetLast() ? Basic_GetCount() : InsertPos) - 1;
    // A barline just before the insert position has its style stepped instead of getting a second
    // barline beside it. With 7 symbols and position 9999, the symbol looked at is 6.
    if (Basic_IsBarline(Before)) {
        bToggled = CanToggleBarlineStyle(Before, AItem);
        // If the style cannot be changed the whole edit fails; no barline is inserted instead.
        return bToggled;
    }
    return CanInsertSymbol_Barline(InsertPos, AItem);
}

bool TrecNbx4AttachBranchData::CanToggleBarlineStyle(int32_t ABarline, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    if (!Basic_IsBarline(ABarline)) return false;
    // The cast relies on the barline check above.
    const auto *Own = static_cast<const TNbx4SymbolBarline *>(Basic_GetSymbol(ABarline));
    TrecNbx4SymbolBarline Value;
    Value.SetToDefault();
    Value.BarlineStyle = BarlineStyle_GetToggled(Own->SymbolRec.BarlineStyle);
    return _CanEditSymbol(setChange, ABarline, Value.ToABCText(false), AItem);
}

bool TrecNbx4AttachBranchData::CanDeleteBasicSymbol(int32_t ABasicIndex, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    // The only symbol left cannot be deleted, so this edit never empties the voice.
    if (!_CanEditText() || Basic_IsEmpty() || !Basic_CheckIndex(ABasicIndex) || Basic_GetCount() < 2) return false;
    // The far marks of arcs that start or end here are deleted too, otherwise they would stay in
    // the text without a partner.
    ABC_TextReplaceItems_InitializeForDelete(AItems, GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(ABasicIndex));
    return !AItems.empty();
}

bool TrecNbx4AttachBranchData::CanDeleteBasicSymbol_FromEditPos(
    int32_t EditPos, bool bForBackspace, int32_t &NewEditPos, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    NewEditPos = EditPos;
    if (EditPosIsHome(EditPos)) {
        // Before the first symbol only forward deletion has something to remove, and the cursor
        // stays there.
        if (bForBackspace || !CanDeleteBasicSymbol(0, AItems)) return false;
        NewEditPos = -1;
        return true;
    }
    const int32_t Index = GetBasicIndexFromEditPos(EditPos);
    if (EditPosIsEnd(EditPos)) {
        if (!bForBackspace || !CanDeleteBasicSymbol(Basic_GetLast(), AItems)) return false;
        // The new position is worked out on the score as it is before the edit: the last position
        // of the symbol before the deleted one. At least two symbols exist here, so that symbol is
        // there.
        NewEditPos = Basic_GetIndexWithRightline_FromNormalIndex(Basic_GetLast() - 1);
        return true;
    }
    if (bForBackspace) {
        if (!CanDeleteBasicSymbol(Index, AItems)) return false;
        // The symbol goes as a whole, wherever in it the cursor stands. If symbol 0 has one
        // position and symbol 1 is a note with two right lines (positions 1 to 3), Backspace at 2
        // deletes the note and leaves the cursor at 0.
        NewEditPos = GetEditPos_First_OfSameSymbol(EditPos) - 1;
        return true;
    }
    if (!CanDeleteBasicSymbol(Index + 1, AItems)) return false;
    // The deleted symbol lies behind the cursor's own, so positions up to here are unaffected. In
    // the same example Delete at 2 removes symbol 2 and moves the cursor to 3, behind the note's
    // last right line.
    NewEditPos = GetEditPos_End_OfSameSymbol(EditPos);
    return true;
}
