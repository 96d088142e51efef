// Attachments added, changed and removed with the values a dialog returns: one base per kind on
// explicit indexes, its highlight form, and three shortcuts that add an attachment with default
// values. Adding writes the item as a new line after the last line of .Attachments, hung on the
// basic symbol by its barline-and-note location (the basic-index form for symbols that are neither);
// changing rewrites the attachment's whole line from the item, removing deletes that text and keeps
// the line end.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Symbol.AttachText.h"
#include "Nbx4.Symbol.Barline.h"

namespace {

// The methods here that build or test an edit put this value into AItem before their first test,
// so every early return leaves an item that IsInvalid reports, and nothing from the caller's
// earlier use of the same variable can be applied by mistake.
TrecNbx4ABCTextReplaceItem InvalidItem()
{
    TrecNbx4ABCTextReplaceItem Item;
    Item.SetToInvalid();
    return Item;
}

// Ties the kind named in an item's header to the type of the symbol made from it. Changing and
// removing compare the two, so an index that belongs to another kind of symbol is refused before
// its line is touched.
TNbx4SymbolType SymbolTypeOfKind(TNbx4SectionAttachmentsItemType AKind)
{
    switch (AKind) {
    case satitText: return sbstAttachText;
    case satitFangZi: return sbstAttachFangZi;
    case satitArc: return sbstAttachArc;
    case satitDynamic: return sbstAttachDynamic;
    case satitOften: return sbstAttachOften;
    case satitExtend: return sbstAttachExtend;
    case satitBranch: return sbstAttachBranch;
    case satitBrace: return sbstAttachBrace;
    }
    // A kind without a case above is taken for a text, so a new kind needs its own case, or its
    // changes and removals would be matched against text symbols.
    return sbstAttachText;
}

} // namespace

// ---- The cut test -------------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::Attachments_IsCutOnReading(int32_t AAttachIndex) const
{
    const TrecNbx4SectiontItemWithParseInfo_Attachments *P = Attachments_GetItemPtr_FromAttachIndex(AAttachIndex);
    // False here only means that no cut is known; it does not show that the index is good, which
    // the caller has to test for itself.
    if (!P) return false;
    const TrecNbx4SectionItem_Attachments &V = P->Value;
    // The reader marks a text it had to cut.
    switch (V.Header.aType) {
    case satitText: return V.Text.bABCText_Cut;
    case satitFangZi: return V.FangZi.bABCText_Cut;
    case satitExtend: return V.Extend.bABCText_Cut;
    // A branch carries two texts of its own, voice and lyrics, and a cut in either one is enough.
    case satitBranch: return V.Branch.bABCText_Voice_Cut || V.Branch.bABCText_Lyrics_Cut;
    default: return false;
    }
}

// ---- The dialog bases -----------------------------------------------------------------------------

bool TNbx4SimpleBuffer::_CanEditAttachments(TNbx4SymbolEditType AEditType, int32_t ABasicIndex, int32_t AAttachIndex,
    TNbx4SectionAttachmentsItemType AKind, TrecNbx4SectionItem_Attachments &NewValue,
    TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    // The written line takes its kind from NewValue, not from AKind. Without this test a change
    // asked for as a text but filled with an arc would turn a text line into an arc line. Removing
    // passes through it too, so even there NewValue must name the right kind.
    if (NewValue.Header.aType != AKind) return false;
    switch (AEditType) {
    case setAdd: {
        if (!Basic_CheckIndex(ABasicIndex)) return false;
        // An arc and a temporary voice start at a note; a temporary voice is told by its note.
        if ((AKind == satitArc || AKind == satitBranch) && !Basic_IsNote(ABasicIndex)) return false;
        // Adding overwrites whatever location the caller had put in NewValue, and the new location
        // stays in the caller's item even when a later test refuses. A branch gets no basic-index
        // fallback, so it is refused below if its note yields no valid barline-and-note location.
        NewValue.Header.HorzLocation = AKind == satitBranch
            ? GetAbsHorzLocationFromBasicIndex_BarlineAndNote(ABasicIndex)
            : GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(ABasicIndex);
        if (!NewValue.Header.HorzLocation.IsValid()) return false;
        // Only adding tests for an empty text; a change to an empty text is not stopped at this
        // point.
        if (AKind == satitText && AttachText_PathIsEmpty(NewValue.Text.GetABCText())) return false;
        // The location must be in NewValue by now, because the new line is made from the item as
        // it stands.
        AItem = FABCBuffer->SectionAttachments_AddItem(NewValue);
        return !AItem.IsInvalid();
    }
    case setChange:
    case setRemove: {
        // The index is tested first, so the symbol type is asked only for an index within the
        // attach buffer. ABasicIndex plays no part from here on, which is why callers that change
        // or remove pass -1 for it.
        if (!Attach_CheckIndex(AAttachIndex) || Attach_GetSymbolType(AAttachIndex) != SymbolTypeOfKind(AKind))
            return false;
        const TRkRange Range = GetABCTextRangeFromAttachIndex(AAttachIndex, TGPPointF {0.0f, 0.0f});
        if (Range.IsInvalidOrEmpty()) return false;
        if (AEditType == setChange) {
            // The item holds only what the reader kept, so writing it back would lose the cut part
            // of the text for good. Removing needs no such test, since the whole line text goes
            // anyway.
            if (Attachments_IsCutOnReading(AAttachIndex)) return false;
            // Unlike adding, a change keeps the header exactly as NewValue has it, location and
            // offset included. Callers should therefore start from a copy of the existing item, as
            // the value steps do, or the attachment may move to another symbol.
            AItem.Initialize(Range, NewValue.ToABCText());
        } else {
            AItem.InitializeForDelete(Range);
        }
        return true;
    }
    }
    // Reached only by an edit type that is none of the three; AItem is still invalid.
    return false;
}

// The kind is fixed here and the base does the rest: ABasicIndex counts only for adding,
// AAttachArc only for changing and removing, and the unused one may be -1.
bool TNbx4SimpleBuffer::CanEditAttachArc(TNbx4SymbolEditType AEditType, int32_t ABasicIndex, int32_t AAttachArc,
    TrecNbx4SectionItem_Attachments &NewValue, TrecNbx4ABCTextReplaceItem &AItem) const
{
    return _CanEditAttachments(AEditType, ABasicIndex, AAttachArc, satitArc, NewValue, AItem);
}

bool TNbx4SimpleBuffer::CanEditAttachBrace(TNbx4SymbolEditType AEditType, int32_t ABasicIndex, int32_t AAttachBrace,
    TrecNbx4SectionItem_Attachments &NewValue, TrecNbx4ABCTextReplaceItem &AItem) const
{
    return _CanEditAttachments(AEditType, ABasicIndex, AAttachBrace, satitBrace, NewValue, AItem);
}

bool TNbx4SimpleBuffer::CanEditAttachBranch(TNbx4SymbolEditType AEditType, int32_t ABasicIndex, int32_t AAttachBranch,
    TrecNbx4SectionItem_Attachments &NewValue, TrecNbx4ABCTextReplaceItem &AItem) const
{
    return _CanEditAttachments(AEditType, ABasicIndex, AAttachBranch, satitBranch, NewValue, AItem);
}

bool TNbx4SimpleBuffer::CanEditAttachDynamic(TNbx4SymbolEditType AEditType, int32_t ABasicIndex,
    int32_t AAttachDynamic, TrecNbx4SectionItem_Attachments &NewValue, TrecNbx4ABCTextReplaceItem &AItem) const
{
    return _CanEditAttachments(AEditType, ABasicIndex, AAttachDynamic, satitDynamic, NewValue, AItem);
}

bool TNbx4SimpleBuffer::CanEditAttachFangZi(TNbx4SymbolEditType AEditType, int32_t ABasicIndex, int32_t AAttachFangZi,
    TrecNbx4SectionItem_Attachments &NewValue, TrecNbx4ABCTextReplaceItem &AItem) const
{
    return _CanEditAttachments(AEditType, ABasicIndex, AAttachFangZi, satitFangZi, NewValue, AItem);
}

bool TNbx4SimpleBuffer::CanEditAttachOften(TNbx4SymbolEditType AEditType, int32_t ABasicIndex, int32_t AAttachOften,
    TrecNbx4SectionItem_Attachments &NewValue, TrecNbx4ABCTextReplaceItem &AItem) const
{
    return _CanEditAttachments(AEditType, ABasicIndex, AAttachOften, satitOften, NewValue, AItem);
}

// The colour change and the text steps also end here with setChange, so a rule added to the base
// for texts applies to them as well.
bool TNbx4SimpleBuffer::CanEditAttachText(TNbx4SymbolEditType AEditType, int32_t ABasicIndex, int32_t AAttachText,
    TrecNbx4SectionItem_Attachments &NewValue, TrecNbx4ABCTextReplaceItem &AItem) const
{
    return _CanEditAttachments(AEditType, ABasicIndex, AAttachText, satitText, NewValue, AItem);
}

bool TNbx4SimpleBuffer::CanEditAttachExtend(TNbx4SymbolEditType AEditType, int32_t ABasicIndex, int32_t AAttachExtend,
    TrecNbx4SectionItem_Attachments &NewValue, TrecNbx4ABCTextReplaceItem &AItem) const
{
    return _CanEditAttachments(AEditType, ABasicIndex, AAttachExtend, satitExtend, NewValue, AItem);
}

// ---- The highlight forms --------------------------------------------------------------------------

bool TNbx4SimpleBuffer::_CanEditAttachments_Highlight(TNbx4SymbolEditType AEditType,
    TNbx4SectionAttachmentsItemType AKind, TrecNbx4SectionItem_Attachments &NewValue, TrecNbx4ABCTextReplaceItem &AItem,
    TrecNbx4Highlight &NewHighlight) const
{
    AItem = InvalidItem();
    // The present highlight is the answer for a change, and also for a refusal.
    NewHighlight = Highlight_Get();
    if (Highlight_IsEmpty()) return false;
    if (AEditType == setAdd) {
        // A glyph symbol is added to a highlighted basic symbol only.
        int32_t Basic = -1;
        if (AKind == satitExtend)
            Basic = Highlight_IsBasic() ? Highlight_GetBasicIndex() : -1;
        else
            Basic = GetBasicIndexOfHighlight();
        if (!_CanEditAttachments(setAdd, Basic, -1, AKind, NewValue, AItem)) return false;
        NewHighlight = GetNewHighlightForAddAttachments();
        return true;
    }
    if (AEditType != setChange && AEditType != setRemove) return false;
    // The index is read before it is known that an attachment is highlighted; the next test must
    // keep Highlight_IsAttach first so that the index is not used otherwise.
    const int32_t Attach = Highlight_GetAttachIndex();
    if (!Highlight_IsAttach() || Attach_GetSymbolType(Attach) != SymbolTypeOfKind(AKind)) return false;
    if (!_CanEditAttachments(AEditType, -1, Attach, AKind, NewValue, AItem)) return false;
    // The highlighted attachment is itself what goes, so its index must not be kept. After a
    // change the line is rewritten in place and the highlight can stay.
    if (AEditType == setRemove) NewHighlight.Clear();
    return true;
}

bool TNbx4SimpleBuffer::CanEditAttachArc_Highlight(TNbx4SymbolEditType AEditType,
    TrecNbx4SectionItem_Attachments &NewValue, TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const
{
    return _CanEditAttachments_Highlight(AEditType, satitArc, NewValue, AItem, NewHighlight);
}

bool TNbx4SimpleBuffer::CanEditAttachBrace_Highlight(TNbx4SymbolEditType AEditType,
    TrecNbx4SectionItem_Attachments &NewValue, TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const
{
    return _CanEditAttachments_Highlight(AEditType, satitBrace, NewValue, AItem, NewHighlight);
}

bool TNbx4SimpleBuffer::CanEditAttachDynamic_Highlight(TNbx4SymbolEditType AEditType,
    TrecNbx4SectionItem_Attachments &NewValue, TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const
{
    return _CanEditAttachments_Highlight(AEditType, satitDynamic, NewValue, AItem, NewHighlight);
}

bool TNbx4SimpleBuffer::CanEditAttachFangZi_Highlight(TNbx4SymbolEditType AEditType,
    TrecNbx4SectionItem_Attachments &NewValue, TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const
{
    return _CanEditAttachments_Highlight(AEditType, satitFangZi, NewValue, AItem, NewHighlight);
}

bool TNbx4SimpleBuffer::CanEditAttachOften_Highlight(TNbx4SymbolEditType AEditType,
    TrecNbx4SectionItem_Attachments &NewValue, TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const
{
    return _CanEditAttachments_Highlight(AEditType, satitOften, NewValue, AItem, NewHighlight);
}

bool TNbx4SimpleBuffer::CanEditAttachText_Highlight(TNbx4SymbolEditType AEditType,
    TrecNbx4SectionItem_Attachments &NewValue, TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const
{
    return _CanEditAttachments_Highlight(AEditType, satitText, NewValue, AItem, NewHighlight);
}

bool TNbx4SimpleBuffer::CanEditAttachExtend_Highlight(TNbx4SymbolEditType AEditType,
    TrecNbx4SectionItem_Attachments &NewValue, TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const
{
    return _CanEditAttachments_Highlight(AEditType, satitExtend, NewValue, AItem, NewHighlight);
}

// ---- Shortcuts with default values ------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanAddAttachArc(
    int32_t ABasicIndex, TNbx4LineSymbolContinueStyle AContinueStyle, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    if (!Basic_IsNote(ABasicIndex)) return false;
    TrecNbx4SectionItem_Attachments Value;
    Value.SetToDefaultForArc(AContinueStyle, true);
    return CanEditAttachArc(setAdd, ABasicIndex, -1, Value, AItem);
}

// The line starts where the symbol's ink starts: a little inside a repeat barline, at the left edge
// of a note (its right edge for the right part of a line continued from the line before).
bool TNbx4SimpleBuffer::CanAddAttachFangZi(
    int32_t ABasicIndex, TNbx4LineSymbolContinueStyle AContinueStyle, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    // The symbol is read below, before the base tests the index, so a missing one has to be
    // refused here.
    TNbx4Symbol *S = Basic_GetSymbol(ABasicIndex);
    if (!S) return false;
    TrecNbx4SectionItem_Attachments Value;
    // The last argument is false for a full line and true for any other continue style.
    Value.SetToDefaultForFangZi(afztFangZi, AContinueStyle, AContinueStyle != lscsFull);
    // Zero stays for barlines other than the two repeat styles and for symbols that are neither
    // barline nor note.
    float X = 0.0f;
    if (S->IsBarline()) {
        const TNbx4BarlineStyle Style = static_cast<const TNbx4SymbolBarline *>(S)->Style();
        if (Style == blsRepeatStart || Style == blsRepeatEnd) X = 0.3f;
    } else if (S->IsNote()) {
        const TGPRectF Bounds = S->Bounds();
        // Bounds are lengths while the offset counts in digit widths, hence the conversion. With a
        // left edge of -2 and a right edge of 5, lscsRight converts 5 and any other style converts
        // -2.
        X = DocOptions_LengthToCoefX(AContinueStyle == lscsRight ? Bounds.GetRight() : Bounds.X);
    }
    // Set after the defaults, and only X, so the default Y is kept.
    Value.Header.OffsetCoef.X = X;
    return CanEditAttachFangZi(setAdd, ABasicIndex, -1, Value, AItem);
}

bool TNbx4SimpleBuffer::CanAddAttachBrace_HuaKuoHao(
    int32_t ABasicIndex, bool bDirectionIsLeft, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    TrecNbx4SectionItem_Attachments Value;
    // The defaults come first, so that the style, length, direction and offset set below are not
    // overwritten by them.
    Value.SetToDefaultForBrace();
    Value.Brace.Style = absHuaKuoHao;
    Value.Brace.Length = 7.0f;
    if (bDirectionIsLeft) {
        Value.Brace.Direction = abdLeft;
        // Offsets run from the anchor: the left brace stands 0.9 to its positive X side, the right
        // one 1.4 to the negative side, both at the same Y of 1.25.
        Value.Header.OffsetCoef = TGPPointF {0.9f, 1.25f};
    } else {
        Value.Brace.Direction = abdRight;
        Value.Header.OffsetCoef = TGPPointF {-1.4f, 1.25f};
    }
    // No note is required: the base accepts any valid basic index that yields a valid location,
    // and refuses a bad index itself.
    return CanEditAttachBrace(setAdd, ABasicIndex, -1, Value, AItem);
}
