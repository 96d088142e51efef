// The items of .Attachments in the score: their symbols made and hung on their anchors, the
// articulations written on the notes, the look-ups between an attachment and its section item, and
// the clean-ups that rewrite the section.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.AttachArc.h"
#include "Nbx4.Symbol.AttachExtend.h"
#include "Nbx4.Symbol.AttachFangZi.h"
#include "Nbx4.Symbol.AttachOften.h"
#include "Nbx4.Symbol.AttachText.h"
#include "Nbx4.Symbol.CreateAttach.h"
#include "Nbx4.Symbol.Note.h"

#include <algorithm>

// ---- Building --------------------------------------------------------------------------------------

// Each note's articulations stand above its digits and chord, stacked upwards in their text order,
// one gap apart.
void TNbx4SimpleBuffer::CreateArticulationsFromNoteABCAttachmentsInfo()
{
    // Offsets count from the note's reference point and a smaller y is higher, so the sign of the
    // coefficient decides: a negative one leaves space between the signs, a positive one lets them
    // overlap. With a top of -3, a gap of -0.5 and signs 2 high, the first goes to -3.5 and the
    // next to -3.5 - 2 - 0.5 = -6.
    const float Gap = Nbx4Globals().DocOptions.ArticulationPosCoefY * Nbx4Globals().DocOptions.Param_MainDigit.Height;
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        TNbx4Symbol *S = BasicBuffer[i].get();
        if (!S->IsNote() || S->ABCAttachmentsInfo.Articulations.empty()) continue;
        // Attach_AddItem appends the index and merges the bounds into this group without clearing
        // it, so the group has to start empty here or entries from an earlier build would remain.
        S->CalcInfo.AttachmentsInfo.Articulations.SetToDefault();
        float Y = static_cast<const TNbx4SymbolNote *>(S)->SymbolRec.GetBounds_MainAndChord_Basic().GetTop() + Gap;
        for (const TrecNbx4ArticulationInfoItem &A : S->ABCAttachmentsInfo.Articulations) {
            TrecNbx4AttachBufferItem Item;
            Item.InitializeForArticulation(i, A.Articulation);
            // A sign without a symbol, or one the attach buffer refuses below, leaves Y alone, so
            // the next sign takes its place and no hole appears in the stack.
            if (!Item.Symbol) continue;
            Item.AttachOffset = TGPPointF {0.0f, Y};
            // The height must be read before Attach_AddItem, which moves the symbol out of Item
            // and leaves Item.Symbol empty.
            const float Height = Item.Symbol->Bounds().Height;
            if (Attach_AddItem(Item) < 0) continue;
            Y = Y - Height + Gap;
        }
    }
}

// Items read completely whose location names a basic symbol; a relative location counts from the
// anchor of the item before it.
void TNbx4SimpleBuffer::Attachments_CreateAll()
{
    const auto &Items = FABCBuffer->Section_Attachments.Buffer;
    // The first item has none before it, so a relative location there counts from basic symbol 0.
    int32_t From = 0;
    for (int32_t i = 0; i < int32_t(Items.size()); ++i) {
        // An item skipped here or for lack of an anchor leaves From as it was, so a relative
        // location after it counts from the last item that did find its anchor.
        if (!Items[i].bUnderstood) continue;
        const int32_t Anchor = GetBasicIndexFromHorzLocation(Items[i].Value.Header.HorzLocation, From);
        if (Anchor < 0) continue;
        // From moves on before the symbol is made: an item that yields no symbol still serves as
        // the base for the next relative location.
        From = Anchor;
        TrecNbx4AttachBufferItem Item;
        if (!CreateAttachSymbolFromSectionItem(Item, Anchor, Items[i].Value)) continue;
        // Attach_AddItem empties Item but the symbol itself lives on in the attach buffer, so the
        // raw pointer is taken beforehand and used afterwards.
        TNbx4Symbol *Symbol = Item.Symbol.get();
        // The section index stored here is the only link from the symbol back to its text item.
        // Attachments_GetItemPtr_FromAttachIndex, the reverse look-up and the clean-ups all rest
        // on it, so the section must not be reordered without building the symbols again.
        if (Attach_AddItem(Item) >= 0) Symbol->CalcInfo.SymbolABCTextInfo.InitializeForAttachments(i);
    }
}

// ---- Wrapped attached arcs and voltas ---------------------------------------------------------------

namespace {

// The length from the attachment to its line's right end (a left part) or from its line's left end
// (a right part), the ends being the outer edges of the line's first and last symbols.
template <typename TSymbol>
void StretchToLineEnd(const TNbx4SimpleBuffer &B, int32_t AIndex, TSymbol &ASymbol)
{
    // Whole arcs and voltas, which are neither a left nor a right part, keep their length, as do
    // parts with auto-align off.
    if (!ASymbol.AutoAlign() || (!ASymbol.IsLeft() && !ASymbol.IsRight())) return;
    const int32_t Line = B.GetLineIndexFromAttachIndex(AIndex);
    if (!B.Line_CheckIndex(Line)) return;
    const TRkRange Range = B.Line_GetBasicIndexRange(Line);
    const TNbx4Symbol *First = B.Basic_GetSymbol(Range.StartIndex);
    const TNbx4Symbol *Last = B.Basic_GetSymbol(Range.GetEndIndex());
    if (!First || !Last) return;
    // These are page positions, so the line's symbols must be placed and the attachments moved to
    // their anchors before this runs.
    const float X = ASymbol.Pos().X;
    // A left part at x 150 in a line whose last symbol ends at 180 becomes 30 long. A right part
    // at x 40, with the first symbol at 12 and reaching 2 to its left, becomes 40 - (12 - 2) = 30
    // long.
    const float Length = ASymbol.IsLeft() ? Last->RightPos_Total() - X : X - (First->Pos().X - First->LeftWidth());
    // An attachment offset to or beyond the line's end leaves nothing to span, so it keeps the
    // length it had.
    if (Length <= 0.0f) return;
    ASymbol.SetLength(Length);
    ASymbol.Update(false);
}

} // namespace

// Both walk the whole attach buffer, mostly syllables: each item's kind is read straight from its symbol.
void TNbx4SimpleBuffer::ProcessAutoAlign_WrappedAttachArcs()
{
    for (int32_t i = 0; i < Attach_GetCount(); ++i) {
        TNbx4Symbol *S = AttachBuffer[i].Symbol.get();
        // The exact kind is compared because the static_cast has no check of its own.
        if (S && S->SymbolType() == sbstAttachArc) StretchToLineEnd(*this, i, *static_cast<TNbx4SymbolAttachArc *>(S));
    }
}

void TNbx4SimpleBuffer::ProcessAutoAlign_WrappedAttachFangZis()
{
    for (int32_t i = 0; i < Attach_GetCount(); ++i) {
        TNbx4Symbol *S = AttachBuffer[i].Symbol.get();
        if (S && S->SymbolType() == sbstAttachFangZi)
            StretchToLineEnd(*this, i, *static_cast<TNbx4SymbolAttachFangZi *>(S));
    }
}

// ---- Look-ups --------------------------------------------------------------------------------------

int32_t TNbx4SimpleBuffer::Attach_GetBasicIndex2(int32_t AIndex) const
{
    // The second index may be smaller than the first: Attach_AddItem takes that order as a part
    // hung back from a later symbol.
    return Attach_CheckIndex(AIndex) ? AttachBuffer[AIndex].SourceIndex2 : -1;
}

TNbx4Symbol *TNbx4SimpleBuffer::Attach_GetBasicSymbol(int32_t AIndex) const
{
    return Basic_GetSymbol(Attach_GetBasicIndex(AIndex));
}

TNbx4Symbol *TNbx4SimpleBuffer::Attach_GetBasicSymbol2(int32_t AIndex) const
{
    return Basic_GetSymbol(Attach_GetBasicIndex2(AIndex));
}

int32_t TNbx4SimpleBuffer::Attach_GetPageIndex(int32_t AIndex) const
{
    // The page is that of the anchor, so an attachment whose offset carries it over the page's
    // edge still counts as on its anchor's page.
    return Attach_GetSymbol(AIndex) ? GetPageIndexFromBasicIndex(Attach_GetBasicIndex(AIndex)) : -1;
}

TrecNbx4RectAtPage TNbx4SimpleBuffer::Attach_GetSymbolBounds_RectAtPage(int32_t AIndex) const
{
    TrecNbx4RectAtPage R;
    const int32_t Page = Attach_GetPageIndex(AIndex);
    // A page index of 0 or more already implies that the symbol exists, so it is used without a
    // check. Otherwise the result stays as constructed.
    if (Page >= 0) R.Initialize(Page, Attach_GetSymbol(AIndex)->BoundsWithPos());
    return R;
}

bool TNbx4SimpleBuffer::Attach_IsAttachExtend(int32_t AIndex, char32_t ACode) const
{
    char32_t Code = 0;
    // The order of the tests matters: the overload without a code proves the kind before the cast,
    // and IsSingleChar has to run before Code is compared.
    return Attach_IsAttachExtend(AIndex)
        && static_cast<const TNbx4SymbolAttachExtend *>(Attach_GetSymbol(AIndex))->IsSingleChar(Code) && Code == ACode;
}

TrecNbx4PagePos TNbx4SimpleBuffer::Attach_GetPagePos(int32_t AIndex) const
{
    TrecNbx4PagePos Result;
    Result.SetToDefault();
    const TNbx4Symbol *S = Attach_GetSymbol(AIndex);
    const int32_t Page = S ? GetPageIndexFromBasicIndex(Attach_GetBasicIndex(AIndex)) : -1;
    // Page is -1 whenever S is null, so this one test guards both.
    if (Page >= 0) Result.Initialize(Page, S->Pos());
    return Result;
}

QPoint TNbx4SimpleBuffer::GetDevicePosOfAttachSymbolRefPt(int32_t AAttachIndex) const
{
    const INbx4PageView *View = Nbx4Globals().Services.PageView;
    // Without a page view or a symbol the result is the point (0, 0), which a caller cannot tell
    // from a real position there.
    if (!View || !Attach_GetSymbol(AAttachIndex)) return QPoint();
    return View->PagePosToDevicePos(Attach_GetPagePos(AAttachIndex));
}

QPoint TNbx4SimpleBuffer::GetDevicePosOfBasicSymbolRefPt(int32_t ABasicIndex) const
{
    const INbx4PageView *View = Nbx4Globals().Services.PageView;
    const TNbx4Symbol *S = Basic_GetSymbol(ABasicIndex);
    if (!View || !S) return QPoint();
    // A symbol that is on no page yet is treated as lying on page 0, since a negative page index
    // is raised to 0.
    return View->PagePosToDevicePos(TrecNbx4PagePos::Create(std::max(0, GetPageIndexFromBasicIndex(ABasicIndex)), S->Pos()));
}

namespace {

// The attached text at an attach index, or none.
TNbx4SymbolAttachText *AttachTextAt(const TNbx4SimpleBuffer &B, int32_t AIndex)
{
    // The kind test guards the cast. Nearly all the text queries below go through here, so for a
    // bad index or another kind of attachment they return false without asking the symbol.
    return B.Attach_IsAttachText(AIndex) ? static_cast<TNbx4SymbolAttachText *>(B.Attach_GetSymbol(AIndex)) : nullptr;
}

} // namespace

bool TNbx4SimpleBuffer::Attach_IsAttachText_Arc(int32_t AIndex, float &ALength, int32_t &AStyle) const
{
    // The length and style are not reset first: when there is no attached text they keep what the
    // caller had in them, so they may be read only after true.
    TNbx4SymbolAttachText *T = AttachTextAt(*this, AIndex);
    return T && T->IsArc(ALength, AStyle);
}

bool TNbx4SimpleBuffer::Attach_IsAttachText_BarNumber(int32_t AIndex, QString &AText, int32_t &AFrameType) const
{
    // The text is emptied before the look-up, so that a false for lack of an attached text does
    // not leave an old string behind. The frame type gets no such reset. The queries below treat
    // their strings and numbers the same way.
    AText.clear();
    TNbx4SymbolAttachText *T = AttachTextAt(*this, AIndex);
    return T && T->IsBarNumber(AText, AFrameType);
}

bool TNbx4SimpleBuffer::Attach_IsAttachText_ChordName(int32_t AIndex, QString &AText) const
{
    AText.clear();
    TNbx4SymbolAttachText *T = AttachTextAt(*this, AIndex);
    return T && T->IsChordName(AText);
}

bool TNbx4SimpleBuffer::Attach_IsAttachText_Chord_SingleNote(
    int32_t AIndex, TrecNbx4Pitch &APitch, TNbx4NoteSubStyle &ASubStyle) const
{
    TNbx4SymbolAttachText *T = AttachTextAt(*this, AIndex);
    return T && T->IsChord_SingleNote(APitch, ASubStyle);
}

bool TNbx4SimpleBuffer::Attach_IsAttachText_GeneralLine(int32_t AIndex, TNbx4GeneralLineType &AType,
    TNbx4FangZiTextPos &ATextPos, QString &AText, float &ALength, bool &bVert) const
{
    AText.clear();
    TNbx4SymbolAttachText *T = AttachTextAt(*this, AIndex);
    // The arguments go on in another order than they came in, with the direction flag second.
    return T && T->IsGeneralLine(AType, bVert, ATextPos, AText, ALength);
}

bool TNbx4SimpleBuffer::Attach_IsAttachText_InsideMeasureSymbol(
    int32_t AIndex, int32_t &AType, QString &AText, float &ALength) const
{
    AText.clear();
    TNbx4SymbolAttachText *T = AttachTextAt(*this, AIndex);
    return T && T->IsInsideMeasure(AType, ALength, AText);
}

bool TNbx4SimpleBuffer::Attach_IsAttachText_NormalText(int32_t AIndex, QString &AText) const
{
    AText.clear();
    TNbx4SymbolAttachText *T = AttachTextAt(*this, AIndex);
    return T && T->IsNormalText(AText);
}

bool TNbx4SimpleBuffer::Attach_IsAttachText_NoteWithCircle(int32_t AIndex, QString &AText) const
{
    AText.clear();
    TNbx4SymbolAttachText *T = AttachTextAt(*this, AIndex);
    return T && T->IsNoteWithCircle(AText);
}

bool TNbx4SimpleBuffer::Attach_IsAttachText_PartName(int32_t AIndex, QString &AName) const
{
    AName.clear();
    TNbx4SymbolAttachText *T = AttachTextAt(*this, AIndex);
    return T && T->IsPartName(AName);
}

bool TNbx4SimpleBuffer::Attach_IsAttachText_PureNote(int32_t AIndex, TrecNbx4MusicPureNote &ANote) const
{
    TNbx4SymbolAttachText *T = AttachTextAt(*this, AIndex);
    return T && T->IsPureNote(ANote);
}

bool TNbx4SimpleBuffer::Attach_IsAttachText_Rectangle(int32_t AIndex, TGPSizeF &ASize, bool &bFilled, bool &bDashed) const
{
    TNbx4SymbolAttachText *T = AttachTextAt(*this, AIndex);
    // The dashed flag is passed before the filled one, the reverse of this method's own
    // parameters. Both are bool, so the compiler would not notice if they were exchanged.
    return T && T->IsRectangle(ASize, bDashed, bFilled);
}

bool TNbx4SimpleBuffer::Attach_IsAttachText_ScatterText(int32_t AIndex, float &ALength, QStringList &AStrings) const
{
    AStrings.clear();
    TNbx4SymbolAttachText *T = AttachTextAt(*this, AIndex);
    return T && T->IsScatterText(ALength, AStrings);
}

bool TNbx4SimpleBuffer::Attach_IsAttachText_SolidLine(int32_t AIndex, bool &bVert, float &ALength) const
{
    TNbx4SymbolAttachText *T = AttachTextAt(*this, AIndex);
    return T && T->IsSolidLine(bVert, ALength);
}

bool TNbx4SimpleBuffer::Attach_IsAttachText_TaoDi(int32_t AIndex) const
{
    TNbx4SymbolAttachText *T = AttachTextAt(*this, AIndex);
    return T && T->IsTaoDi();
}

bool TNbx4SimpleBuffer::Attach_IsAttachText_WaveLine(int32_t AIndex, bool &bVert, float &ALength) const
{
    TNbx4SymbolAttachText *T = AttachTextAt(*this, AIndex);
    return T && T->IsWaveLine(bVert, ALength);
}

bool TNbx4SimpleBuffer::Attach_IsKeyChange(int32_t AIndex, TrecNbx4KeySignature &AKey) const
{
    // Reset ahead of the kind test, so every false for lack of an attached text comes with the
    // default key.
    AKey.SetToDefault();
    if (!Attach_IsAttachText(AIndex)) return false;
    return static_cast<TNbx4SymbolAttachText *>(Attach_GetSymbol(AIndex))->IsKeyChange(AKey);
}

TGPPointF TNbx4SimpleBuffer::Attach_GetOffset(int32_t AIndex) const
{
    // This is the offset stored in the buffer item. For an auto-aligned temporary voice it differs
    // from where the symbol stands, because ProcessAutoAlign_AttachBranches moves the symbol and
    // leaves the item alone.
    return Attach_CheckIndex(AIndex) && AttachBuffer[AIndex].Symbol ? AttachBuffer[AIndex].AttachOffset : TGPPointF();
}

TGPPointF TNbx4SimpleBuffer::Attach_GetOffsetCoef(int32_t AIndex) const
{
    const TGPPointF Offset = Attach_GetOffset(AIndex);
    const TrecNbx4DocOptionsParam_Digit &Digit = Nbx4Globals().DocOptions.Param_MainDigit;
    // The unit is the document's main digit, not the digit size of the anchor. With a height of 4
    // and a ratio of 0.5 the width is 2, and an offset of (3, -6) becomes (1.5, -1.5). A zero size
    // gives 0 instead of a division by zero.
    const float H = Digit.Height, W = Digit.Height * Digit.WHRatio;
    return TGPPointF {W != 0.0f ? Offset.X / W : 0.0f, H != 0.0f ? Offset.Y / H : 0.0f};
}

int32_t TNbx4SimpleBuffer::Attachments_GetCount() const
{
    // Unreadable items and items without an anchor count too, so this can exceed the number of
    // attachments in the attach buffer.
    return FABCBuffer->Section_Attachments.GetCount();
}

const TrecNbx4SectiontItemWithParseInfo_Attachments *TNbx4SimpleBuffer::Attachments_GetItemPtr_FromAttachmentsIndex(
    int32_t AAttachmentsIndex) const
{
    const auto &Items = FABCBuffer->Section_Attachments.Buffer;
    // The pointer leads into the section's own buffer, so it must not be kept across a change of
    // the section.
    return AAttachmentsIndex >= 0 && AAttachmentsIndex < int32_t(Items.size()) ? &Items[AAttachmentsIndex] : nullptr;
}

const TrecNbx4SectionItem_Attachments *TNbx4SimpleBuffer::Attachments_GetPtr_FromAttachmentsIndex(
    int32_t AAttachmentsIndex) const
{
    const auto *Item = Attachments_GetItemPtr_FromAttachmentsIndex(AAttachmentsIndex);
    return Item ? &Item->Value : nullptr;
}

const TrecNbx4SectiontItemWithParseInfo_Attachments *TNbx4SimpleBuffer::Attachments_GetItemPtr_FromAttachIndex(
    int32_t AAttachIndex) const
{
    const TNbx4Symbol *S = Attach_GetSymbol(AAttachIndex);
    // Syllables, articulations and melody arcs have no section item and give null, as does an
    // attachment whose section index was never recorded.
    if (!S || !S->IsAttachments() || !S->CalcInfo.SymbolABCTextInfo.IsAttachments()) return nullptr;
    return Attachments_GetItemPtr_FromAttachmentsIndex(S->CalcInfo.SymbolABCTextInfo.SectionAttachments_BufferIndex());
}

const TrecNbx4SectionItem_Attachments *TNbx4SimpleBuffer::Attachments_GetPtr_FromAttachIndex(int32_t AAttachIndex) const
{
    const auto *Item = Attachments_GetItemPtr_FromAttachIndex(AAttachIndex);
    return Item ? &Item->Value : nullptr;
}

int32_t TNbx4SimpleBuffer::Attachments_GetAttachIndexFromAttachmentsIndex(int32_t AAttachmentsIndex) const
{
    // A scan over the whole attach buffer, so it is costly inside a loop over the items.
    // Attachments_CreateAll makes at most one symbol per item, hence the first match is the only
    // one.
    for (int32_t i = 0; i < Attach_GetCount(); ++i) {
        const TNbx4Symbol *S = AttachBuffer[i].Symbol.get();
        if (S && S->IsAttachments() && S->CalcInfo.SymbolABCTextInfo.IsAttachments()
            && S->CalcInfo.SymbolABCTextInfo.SectionAttachments_BufferIndex() == AAttachmentsIndex)
            return i;
    }
    return -1;
}

TRkRange TNbx4SimpleBuffer::Attachments_GetABCTextRange(int32_t AAttachIndex) const
{
    return Attach_IsAttachments(AAttachIndex) ? GetABCTextRangeFromAttachIndex(AAttachIndex, TGPPointF())
                                              : TRkRange::Invalid();
}

bool TNbx4SimpleBuffer::Attachments_IsLineSymbol(TNbx4Symbol *ASymbol, bool &bVert) const
{
    // Cleared first, so the flag is false for whatever is no line and for the kinds below that
    // always run horizontally.
    bVert = false;
    if (!ASymbol || !ASymbol->IsAttachments()) return false;
    bool bOwnVert = false;
    float Length = 0.0f;
    bool bLine = false;
    switch (ASymbol->SymbolType()) {
    case sbstAttachArc:
    case sbstAttachFangZi:
    case sbstAttachDynamic:
    case sbstAttachBranch:
        return true;
    case sbstAttachBrace:
        bVert = true;
        return true;
    case sbstAttachText:
        bLine = static_cast<TNbx4SymbolAttachText *>(ASymbol)->IsLineSymbol(bOwnVert);
        break;
    case sbstAttachOften:
        bLine = static_cast<TNbx4SymbolAttachOften *>(ASymbol)->IsLineSymbol(bOwnVert, Length);
        break;
    case sbstAttachExtend:
        bLine = static_cast<TNbx4SymbolAttachExtend *>(ASymbol)->IsLineSymbol(bOwnVert, Length);
        break;
    default:
        return false;
    }
    if (!bLine) return false;
    const TGPRectF B = ASymbol->Bounds();
    // A line counts as vertical only if it says so itself and is also taller than wide: one marked
    // vertical with bounds 3 wide and 2 high is reported as horizontal.
    bVert = bOwnVert && B.Width < B.Height;
    return true;
}

void TNbx4SimpleBuffer::Highlight_Clear_Attach()
{
    if (TNbx4Symbol *S = Attach_GetSymbol(InternalStatus.Highlight.AttachIndex)) S->SetHighlighted(false);
    // Forgotten even when the index no longer names a symbol, so a later symbol that gets this
    // index is not taken for the highlighted one.
    InternalStatus.Highlight.AttachIndex = -1;
}

// ---- Clean-ups of the section ----------------------------------------------------------------------

bool TNbx4SimpleBuffer::Attachments_NormalizeHorzLocation(TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    for (int32_t i = 0; i < Attach_GetCount(); ++i) {
        // Attachments that come from the melody or the lyrics have no line in the section to
        // rewrite.
        if (!Attachments_GetItemPtr_FromAttachIndex(i)) continue;
        const int32_t Anchor = Attach_GetBasicIndex(i);
        if (!Basic_CheckIndex(Anchor)) continue;
        TrecNbx4ABCTextReplaceItem Item;
        // The replacements are only collected. The text and the buffers stay as they are, so the
        // indices remain valid throughout the loop.
        if (Attachments_CanChangeHorzLocation(i, GetAbsHorzLocationFromBasicIndex_BarlineAndNote(Anchor), Item))
            AItems.push_back(Item);
    }
    return !AItems.empty();
}

// Temporary voices are left alone, also one whose location points to no symbol: its line may hold
// a whole melody of the user's, which removing the line would lose (as an unreadable line is kept).
bool TNbx4SimpleBuffer::Attachments_CleanUpInvalidSectionItem(TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    // One flag per section item, set from the built symbols, avoids a scan of the attach buffer
    // for each item. The symbols must have been built from the present section: with an empty
    // attach buffer every item would look unused.
    std::vector<bool> bHasAttachment(std::size_t(Attachments_GetCount()), false);
    for (int32_t i = 0; i < Attach_GetCount(); ++i) {
        const TNbx4Symbol *S = AttachBuffer[i].Symbol.get();
        if (!S || !S->IsAttachments() || !S->CalcInfo.SymbolABCTextInfo.IsAttachments()) continue;
        const int32_t Item = S->CalcInfo.SymbolABCTextInfo.SectionAttachments_BufferIndex();
        if (Item >= 0 && Item < int32_t(bHasAttachment.size())) bHasAttachment[std::size_t(Item)] = true;
    }
    for (int32_t i = 0; i < int32_t(bHasAttachment.size()); ++i) {
        // Unmarked items are those that got no symbol: not understood, without an anchor, or
        // refused when the symbol was made or hung. The pointer is used unchecked because i stays
        // below the section's count.
        if (bHasAttachment[std::size_t(i)] || Attachments_GetPtr_FromAttachmentsIndex(i)->IsBranch()) continue;
        TrecNbx4ABCTextReplaceItem Item;
        // The last word lies with this call: an item for which it returns false keeps its line.
        if (Attachments_CanDelete_FromAttachmentsIndex(i, Item)) AItems.push_back(Item);
    }
    return !AItems.empty();
}

bool TNbx4SimpleBuffer::Attachments_CleanUpInvalidItemAndNormalizeHorzLocation(TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    TNbx4ABCTextReplaceItems Part;
    // Both clean-ups empty Part themselves before filling it, so their results are copied out
    // after each call and nothing is added twice.
    Attachments_NormalizeHorzLocation(Part);
    AItems.insert(AItems.end(), Part.begin(), Part.end());
    Attachments_CleanUpInvalidSectionItem(Part);
    AItems.insert(AItems.end(), Part.begin(), Part.end());
    Part.clear();
    FABCBuffer->FormatSectionAttachments_RemoveBlankLines(Part);
    AItems.insert(AItems.end(), Part.begin(), Part.end());
    return !AItems.empty();
}
