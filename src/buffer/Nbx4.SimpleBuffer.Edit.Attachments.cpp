// Edits that every attachment shares, whatever its kind: its header, offset and anchor rewritten,
// the attachment deleted, the attachments kept on their symbols when basic symbols are inserted or
// deleted, one symbol's attachments moved or removed together, and attachments that stand nearer to
// a neighbour re-attached to it. Each answers text replacements and changes nothing.
//
// An attachment is one line of .Attachments; its header is the kind, the location and the offset
// "(x,y)" (digit widths and heights from the anchor). The attach buffer also holds lyrics,
// articulations and the arcs and voltas written in the voice; only CanDeleteAttachSymbol and its
// highlight form take those.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.ABC.DataToText.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Symbol.AttachText.h"

#include <cmath>

namespace {

TrecNbx4ABCTextReplaceItem InvalidItem()
{
    TrecNbx4ABCTextReplaceItem Item;
    Item.SetToInvalid();
    return Item;
}

} // namespace

// ---- Header, offset and anchor ----------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanChangeAttachmentsHeader(
    int32_t AAttachments, const TrecNbx4SectionItem_Attachments_Header &NewValue, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    if (!Attachments_GetItemPtr_FromAttachIndex(AAttachments)) return false;
    const TRkRange Range
        = GetABCTextRangeFromAttachmentsSymbolAndTokenType(Attach_GetSymbol(AAttachments), ttSectionAttachmentsItemHeader);
    if (Range.IsInvalidOrEmpty()) return false;
    AItem.Initialize(Range, NewValue.ToABCText());
    return true;
}

bool TNbx4SimpleBuffer::CanChangeAttachmentsOffsetCoefX(
    int32_t AAttachments, float NewValue, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    const TrecNbx4SectionItem_Attachments *P = Attachments_GetPtr_FromAttachIndex(AAttachments);
    if (!P) return false;
    TrecNbx4SectionItem_Attachments_Header Header = P->Header;
    Header.OffsetCoef.X = NewValue;
    return CanChangeAttachmentsHeader(AAttachments, Header, AItem);
}

// The anchor's page position enters the offset: the attachment is drawn at anchor + offset, so the
// new offset is the old one plus the way from the new anchor to the old.
bool TNbx4SimpleBuffer::CanChangeAttachmentsSymbolAttachTo(
    int32_t AAttachments, int32_t NewAttachTo, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    const TrecNbx4SectionItem_Attachments *P = Attachments_GetPtr_FromAttachIndex(AAttachments);
    if (!P) return false;
    const int32_t Source = Attach_GetBasicIndex(AAttachments);
    if (!Basic_CheckIndex(Source) || !Basic_CheckIndex(NewAttachTo)) return false;
    if (!Page_IsAtSamePage_FromBasicIndex(Source, NewAttachTo)) return false;
    const TGPPointF From = Basic_GetSymbol(Source)->Pos();
    const TGPPointF To = Basic_GetSymbol(NewAttachTo)->Pos();
    const TGPPointF Delta = DocOptions_PtToCoefPt(TGPPointF {From.X - To.X, From.Y - To.Y});
    TrecNbx4SectionItem_Attachments_Header Header = P->Header;
    Header.HorzLocation.InitializeToAbsLocate_BasicIndex(NewAttachTo);
    Header.OffsetCoef = TGPPointF {Header.OffsetCoef.X + Delta.X, Header.OffsetCoef.Y + Delta.Y};
    return CanChangeAttachmentsHeader(AAttachments, Header, AItem);
}

bool TNbx4SimpleBuffer::Attachments_CanSetOffsetCoef(
    int32_t AAttachIndex, const TGPPointF &NewOffsetCoef, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    if (!Attachments_GetItemPtr_FromAttachIndex(AAttachIndex)) return false;
    const TRkRange Range = GetABCTextRangeFromAttachmentsSymbolAndTokenType(Attach_GetSymbol(AAttachIndex), ttOffset);
    if (Range.IsInvalidOrEmpty()) return false;
    AItem.Initialize(Range, ABC_DataToText_PointF(NewOffsetCoef));
    return true;
}

// The offset written in the item is the one stepped, so that repeated steps add up exactly.
bool TNbx4SimpleBuffer::Attachments_CanChangeOffsetCoef(
    int32_t AAttachIndex, const TGPPointF &Delta_OffsetCoef, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    const TrecNbx4SectionItem_Attachments *P = Attachments_GetPtr_FromAttachIndex(AAttachIndex);
    if (!P) return false;
    const TGPPointF Old = P->Header.OffsetCoef;
    return Attachments_CanSetOffsetCoef(
        AAttachIndex, TGPPointF {Old.X + Delta_OffsetCoef.X, Old.Y + Delta_OffsetCoef.Y}, AItem);
}

// ---- Deleting -----------------------------------------------------------------------------------------

// The item's text goes and its line end stays (an empty line in the section means nothing).
bool TNbx4SimpleBuffer::Attachments_CanDelete_FromAttachIndex(int32_t AAttachIndex, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    const TNbx4Symbol *S = Attach_GetSymbol(AAttachIndex);
    if (!S || !Attachments_GetItemPtr_FromAttachIndex(AAttachIndex)) return false;
    return Attachments_CanDelete_FromAttachmentsIndex(S->CalcInfo.SymbolABCTextInfo.SectionAttachments_BufferIndex(), AItem);
}

bool TNbx4SimpleBuffer::CanDeleteAttachSymbol(int32_t AAttachIndex, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Attach_CheckIndex(AAttachIndex)) return false;
    TrecNbx4ABCTextReplaceItem Item;
    if (Attach_IsArc(AAttachIndex)) {
        // An arc of the voice is its two marks; both go, the notes stay.
        TRkRange Start, End;
        if (!GetABCTextRangeForArc_FromArcAttachIndex(AAttachIndex, Start, End)) return false;
        std::vector<TRkRange> Ranges;
        if (Start.IsNonEmpty()) Ranges.push_back(Start);
        if (End.IsNonEmpty()) Ranges.push_back(End);
        ABC_TextReplaceItems_InitializeForDelete(AItems, Ranges);
        return !AItems.empty();
    }
    if (Attach_IsLyric(AAttachIndex)) {
        if (!CanDeleteLyric_FromLyric(AAttachIndex, Item)) return false;
        ABC_TextReplaceItems_Add(AItems, Item);
        return !AItems.empty();
    }
    const TRkRange Range = GetABCTextRangeFromAttachIndex(AAttachIndex, TGPPointF {0.0f, 0.0f});
    if (Range.IsInvalidOrEmpty()) return false;
    Item.InitializeForDelete(Range);
    ABC_TextReplaceItems_Add(AItems, Item);
    return true;
}

// After a syllable followed by another, the next syllable takes the deleted one's index, so the
// highlight stays; after anything else it goes to the basic symbol the deleted one hung on.
bool TNbx4SimpleBuffer::CanDeleteAttachSymbol_Highlight(
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Highlight &NewHighlight) const
{
    AItems.clear();
    NewHighlight = Highlight_Get();
    if (!Highlight_IsAttach()) return false;
    const int32_t Index = Highlight_GetAttachIndex();
    if (!CanDeleteAttachSymbol(Index, AItems)) return false;
    if (!(Attach_IsLyric(Index) && Attach_IsLyric(Index + 1))) NewHighlight.InitializeToBasic(Attach_GetBasicIndex(Index));
    return true;
}

// ---- Keeping attachments on their symbols -------------------------------------------------------------
// Every attachment of the attach buffer takes part, whatever its kind (a temporary voice too, once
// its symbol is made: it is an attachment like the others and is rewritten the same way). Those
// before the edit point keep their text; those behind it are written in the basic-index form.

bool TNbx4SimpleBuffer::Attachments_CanInsertBasicSymbol(
    int32_t AFrom, int32_t SymbolCount, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    for (int32_t i = 0; i < Attach_GetCount(); ++i) {
        if (!Attach_IsAttachments(i)) continue;
        const int32_t Basic = Attach_GetBasicIndex(i);
        if (Basic < 0 || Basic < AFrom) continue;
        TrecNbx4HorzLocation Location;
        Location.InitializeToAbsLocate_BasicIndex(Basic + SymbolCount);
        TrecNbx4ABCTextReplaceItem Item;
        if (Attachments_CanChangeHorzLocation(i, Location, Item)) ABC_TextReplaceItems_Add(AItems, Item);
    }
    return !AItems.empty();
}

bool TNbx4SimpleBuffer::Attachments_CanDeleteBasicSymbol(int32_t AFrom, int32_t ACount, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    for (int32_t i = 0; i < Attach_GetCount(); ++i) {
        if (!Attach_IsAttachments(i)) continue;
        const int32_t Basic = Attach_GetBasicIndex(i);
        if (Basic < 0 || Basic < AFrom) continue;
        TrecNbx4ABCTextReplaceItem Item;
        if (Basic < AFrom + ACount) {
            if (Attachments_CanDelete_FromAttachIndex(i, Item)) ABC_TextReplaceItems_Add(AItems, Item);
            continue;
        }
        TrecNbx4HorzLocation Location;
        Location.InitializeToAbsLocate_BasicIndex(Basic - ACount);
        if (Attachments_CanChangeHorzLocation(i, Location, Item)) ABC_TextReplaceItems_Add(AItems, Item);
    }
    return !AItems.empty();
}

// ---- One basic symbol's attachments -------------------------------------------------------------------

bool TNbx4SimpleBuffer::AttachmentsOfSingleBasicSymbol_CanMove(
    int32_t ABasicIndex, const TGPPointF &Delta_OffsetCoef, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Basic_CheckIndex(ABasicIndex)) return false;
    for (int32_t Index : Basic_GetSymbol(ABasicIndex)->CalcInfo.AttachmentsInfo.Attachments.AttachIndexArray) {
        TrecNbx4ABCTextReplaceItem Item;
        if (Attachments_CanChangeOffsetCoef(Index, Delta_OffsetCoef, Item)) ABC_TextReplaceItems_Add(AItems, Item);
    }
    return !AItems.empty();
}

bool TNbx4SimpleBuffer::AttachmentsOfSingleBasicSymbol_CanRemove(int32_t ABasicIndex, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Basic_CheckIndex(ABasicIndex)) return false;
    for (int32_t Index : Basic_GetSymbol(ABasicIndex)->CalcInfo.AttachmentsInfo.Attachments.AttachIndexArray) {
        TNbx4ABCTextReplaceItems Items;
        if (CanDeleteAttachSymbol(Index, Items)) ABC_TextReplaceItems_AddRange(AItems, Items);
    }
    return !AItems.empty();
}

// ---- Attachments too far from their symbol ------------------------------------------------------------

// Only often-used signs and right graces are looked at. A neighbour counts only on the same line,
// and wins only when strictly nearer than the own symbol and than the other neighbour.
bool TNbx4SimpleBuffer::CheckAttachments_TooFar(
    int32_t AAttachments, TrecNbx4ABCTextReplaceItem &AItem, int32_t &NewAttachTo) const
{
    NewAttachTo = -1;
    AItem = InvalidItem();
    TNbx4Symbol *S = Attach_GetSymbol(AAttachments);
    if (!S || !Attachments_GetItemPtr_FromAttachIndex(AAttachments)) return false;
    const bool bRightGrace
        = S->SymbolType() == sbstAttachText && static_cast<TNbx4SymbolAttachText *>(S)->IsRightGrace();
    if (S->SymbolType() != sbstAttachOften && !bRightGrace) return false;
    const int32_t Own = Attach_GetBasicIndex(AAttachments);
    if (!Basic_CheckIndex(Own)) return false;
    const float X = S->Pos().X;
    const auto Distance = [this, X](int32_t ABasicIndex) { return std::fabs(X - Basic_GetSymbol(ABasicIndex)->Pos().X); };
    const float Self = Distance(Own);
    const bool bPrev = Own > 0 && Line_IsAtSameLine_FromBasicIndex(Own - 1, Own);
    const bool bNext = Own < Basic_GetLast() && Line_IsAtSameLine_FromBasicIndex(Own + 1, Own);
    const float Prev = bPrev ? Distance(Own - 1) : 0.0f;
    const float Next = bNext ? Distance(Own + 1) : 0.0f;
    int32_t Target = -1;
    if (bPrev && Prev < Self && (!bNext || Prev < Next))
        Target = Own - 1;
    else if (bNext && Next < Self && (!bPrev || Next < Prev))
        Target = Own + 1;
    if (Target < 0) return false;
    NewAttachTo = Target;
    return CanChangeAttachmentsSymbolAttachTo(AAttachments, Target, AItem);
}

bool TNbx4SimpleBuffer::CheckAllAttachments_TooFar(TNbx4ABCTextReplaceItems &AItems, int32_t &ItemsCount) const
{
    AItems.clear();
    ItemsCount = 0;
    for (int32_t i = 0; i < Attach_GetCount(); ++i) {
        TrecNbx4ABCTextReplaceItem Item;
        int32_t NewAttachTo = -1;
        if (!CheckAttachments_TooFar(i, Item, NewAttachTo)) continue;
        ABC_TextReplaceItems_Add(AItems, Item);
        ++ItemsCount;
    }
    return ItemsCount > 0;
}
