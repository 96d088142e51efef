// Resizing a line-like attachment at one side: the side named moves by the change, the opposite side
// stays where it is. The dispatcher clamps the change to the kind's least length and hands it to the
// kind's computation, which writes the attachment's line again with the new length and, where the
// fixed side would otherwise move, a corrected offset. A centred element (a glyph, most text
// elements) moves its offset by half the change, so that its middle follows the moving side half way.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Symbol.AttachArc.h"
#include "Nbx4.Symbol.AttachExtend.h"
#include "Nbx4.Symbol.AttachFangZi.h"
#include "Nbx4.Symbol.AttachOften.h"

#include <algorithm>

namespace {

// Gives the kinds one known starting value for their output item, so a path that returns early
// leaves an item that IsInvalid() reports, not one left over from an earlier call.
TrecNbx4ABCTextReplaceItem InvalidItem()
{
    TrecNbx4ABCTextReplaceItem Item;
    Item.SetToInvalid();
    return Item;
}

// Least lengths (mm) the resize leaves.
constexpr float cMinLength_Dynamic = 3.0f;
// Only the dispatcher applies these least lengths. The computations of the single kinds take the
// change as given, so a direct call to one of them is not held to a minimum.
constexpr float cMinLength_AttachArc = 2.0f;
constexpr float cMinLength_AttachFangZi = 5.0f;
constexpr float cMinLength_AttachBrace = 4.0f;
// One bound serves the special forms of a text attachment. For a rectangle it limits the width, as
// the height is not resized here.
constexpr float cMinLength_TextElement = 4.0f;
// A glyph or mark drawn shorter than this has no length to scale by, and no scale may fall below
// the least scale of the keyboard steps.
constexpr float cMinDrawnLength = 0.01f;
// Bounds the factor itself, not the drawn length: a mark with a large scale may shrink much
// further in proportion than one already drawn small.
constexpr float cMinScale = 0.01f;

// A false answer stands for the vertical direction. The kinds that can lie or stand compare it
// with bVert, and the others test it directly, to refuse a change across the line.
bool IsHorz(const TrecNbx4SymbolResizeInfo &AInfo)
{
    return AInfo.ResizeType == srtToLeft || AInfo.ResizeType == srtToRight;
}

// The half-change correction of a centred element lying horizontally: the middle moves half way
// with the moving side.
void HalfCorrectX(TGPPointF &AOffset, const TrecNbx4SymbolResizeInfo &AInfo)
{
    // LengthDelta is a length while offsets are coefficients, so it is converted before it may be
    // added to OffsetCoef.
    const float dX = DocOptions_LengthToCoefX(AInfo.LengthDelta);
    // A centred element that grows by d gains d/2 at both ends; moving the middle by d/2 cancels
    // the gain at the fixed side. With a change worth 2 in coefficients, dragging the right side
    // adds 1 to X and dragging the left side subtracts 1. A negative change reverses both. Any
    // side but the right is treated as the left, so callers must have tested IsHorz first.
    AOffset.X += AInfo.IsToRight() ? dX / 2.0f : -dX / 2.0f;
}

// A scale that turns the drawn length L into L + change; False when L is too short to scale or the
// new scale would fall below the least one (a mirror image or nothing).
bool ScaleForLength(float &AScale, float ALength, float AChange)
{
    // Guards the division below; a mark at scale 0 has no drawn length and stops here.
    if (ALength < cMinDrawnLength) return false;
    // The drawn length is proportional to the scale: scale 0.5 drawn 10 long, with a change of 5,
    // gives 0.5 * 15 / 10 = 0.75. A change of -12 would give -0.1, which the next test refuses.
    const float New = AScale * (ALength + AChange) / ALength;
    // Written as a negated comparison so that a NaN is refused as well. AScale is still untouched
    // at this point, and keeps its old value on failure.
    if (!(New >= cMinScale)) return false;
    AScale = New;
    return true;
}

} // namespace

// Common first step of the kinds that rewrite their own line: it fetches a copy of the
// attachment's record and the range of the text it came from. The callers change the copy, turn it
// back into text and replace the whole range, so the record in the buffer stays as it was.
bool TNbx4SimpleBuffer::_Resize_GetItem(
    int32_t AAttachIndex, TrecNbx4SectionItem_Attachments &AValue, TRkRange &ARange) const
{
    const TrecNbx4SectionItem_Attachments *P = Attachments_GetPtr_FromAttachIndex(AAttachIndex);
    // The whole line is written again from the record, so an item that was cut when it was read is
    // refused: the rewrite would put the cut content in place of the full text.
    if (!P || Attachments_IsCutOnReading(AAttachIndex)) return false;
    ARange = Attachments_GetABCTextRange(AAttachIndex);
    // Without a non-empty range there is no text to replace. AValue is filled only after this
    // test, so it is unchanged on failure.
    if (ARange.IsInvalidOrEmpty()) return false;
    AValue = *P;
    return true;
}

// ---- The keyboard's length actions and the dispatcher --------------------------------------------

bool TNbx4SimpleBuffer::CanResizeLineSymbol(
    int32_t AAttachments, TNbx4InlineChangeAction Action, TNbx4ABCTextReplaceItems &TextReplaceItems) const
{
    // Turns a key action into a side and a signed change, then hands over to the dispatcher, which
    // does the clamping and picks the kind.
    TextReplaceItems.clear();
    const TrecNbx4InlineChangeStep Step = InlineChangeAction_GetStep(Action);
    // A large step is one whole coefficient unit and a small one a fifth of it. With Sign -1 and a
    // small step Digits is -0.2, which shortens the attachment.
    const float Digits = Step.Sign * (Step.bLarge ? 1.0f : 0.2f);
    TrecNbx4SymbolResizeInfo Info;
    // The keys move the right end for horizontal steps and the bottom end for vertical ones, so
    // the left and the top stay in place. An action of another family is no length change and is
    // refused.
    if (Step.Family == icfLengthHorz)
        Info.Initialize(srtToRight, DocOptions_CoefXToLength(Digits));
    else if (Step.Family == icfLengthVert)
        Info.Initialize(srtToBottom, DocOptions_CoefYToLength(Digits));
    else
        return false;
    // A right part continues from the line before: its free end is its left one.
    const TrecNbx4SectionItem_Attachments *P = Attachments_GetPtr_FromAttachIndex(AAttachments);
    // The arc and bracket tests below read through P, so a missing record has to end the method
    // here.
    if (!P) return false;
    const bool bRightPart
        = (P->IsArc() && P->Arc.IsRight()) || (P->IsFangZi() && P->FangZi.IsRight());
    // The sign is turned along with the side, so that the key still moves the free end the same
    // way on the page. A step of +5 to the right becomes -5 at the left side: the left end moves
    // right by 5 and a part 20 long becomes 15.
    if (bRightPart && Info.IsToRight()) Info.Initialize(srtToLeft, -Info.LengthDelta);
    return CanResizeAttachmentsSymbol(AAttachments, Info, TextReplaceItems);
}

// Works on a private copy of the resize info: the branch for the kind first limits the change,
// then calls the kind's computation with the limited value. Most kinds give a single item, which
// is added to the list at the end; a branch voice fills the list itself.
bool TNbx4SimpleBuffer::CanResizeAttachmentsSymbol(
    int32_t AAttachments, const TrecNbx4SymbolResizeInfo &ResizeInfo, TNbx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!ResizeInfo.IsValid() || !Attach_IsAttachments(AAttachments)) return false;
    // Checked before V is bound below, since V dereferences the same pointer.
    if (!Attachments_GetPtr_FromAttachIndex(AAttachments)) return false;

    // Copied because Clamp rewrites LengthDelta, while the caller's info is const.
    TrecNbx4SymbolResizeInfo Info = ResizeInfo;
    // Limits the resulting length and puts the difference back as the change, so the offset
    // corrections, which are computed from the same LengthDelta, agree with the length really
    // written. Old 5, change -4, minimum 3: New is 3 and the change becomes -2. A length already
    // under the minimum is raised to it: old 2, change -0.5, minimum 3 gives a change of +1.
    const auto Clamp = [&Info](float AOld, float AMinimum) {
        const float New = std::max(AOld + Info.LengthDelta, AMinimum);
        Info.LengthDelta = New - AOld;
    };
    TrecNbx4ABCTextReplaceItem Item = InvalidItem();
    bool bOk = false;
    TNbx4Symbol *S = Attach_GetSymbol(AAttachments);
    // Refers to the record in the buffer and is only read here; the kinds change their own copies.
    const TrecNbx4SectionItem_Attachments &V = *Attachments_GetPtr_FromAttachIndex(AAttachments);
    bool bVert = false;
    float Length = 0.0f;
    // These variables receive the results of the text tests below. Only the length is used here,
    // or the width of a rectangle; the kind's computation asks the same test again for the style,
    // text or lines it must write back.
    int32_t IType = 0;
    int32_t IStyle = 0;
    QString IText;
    QStringList ILines;
    TGPSizeF ISize;
    bool bDashed = false, bFilled = false;
    TNbx4GeneralLineType GLType = gltSolidLine;
    TNbx4FangZiTextPos GLPos = fztpStart;
    if (Attach_IsAttachDynamic(AAttachments)) {
        // A dynamic is clamped on its written length, the same value its computation adds the
        // change to.
        Clamp(V.ADynamic.Length, cMinLength_Dynamic);
        bOk = CanResizeAttachmentsSymbol_AttachDynamic(AAttachments, Info, Item);
    } else if (Attach_IsAttachArc(AAttachments)) {
        // An arc and a bracket are clamped on the length of the symbol, not of the record, because
        // their computations start from the symbol's length too. Clamping on one and adding to the
        // other would miss the minimum.
        Clamp(static_cast<TNbx4SymbolAttachArc *>(S)->Length(), cMinLength_AttachArc);
        bOk = CanResizeAttachmentsSymbol_AttachArc(AAttachments, Info, Item);
    } else if (Attach_IsAttachFangZi(AAttachments)) {
        Clamp(static_cast<TNbx4SymbolAttachFangZi *>(S)->Length(), cMinLength_AttachFangZi);
        bOk = CanResizeAttachmentsSymbol_AttachFangZi(AAttachments, Info, Item);
    } else if (Attach_IsAttachBrace(AAttachments)) {
        Clamp(V.Brace.Length, cMinLength_AttachBrace);
        bOk = CanResizeAttachmentsSymbol_AttachBrace(AAttachments, Info, Item);
    } else if (Attach_IsAttachText(AAttachments)) {
        // The forms of special text are tried in turn and the first match wins. Plain text matches
        // none of them, leaves bOk false and is refused.
        if (Attach_IsAttachText_WaveLine(AAttachments, bVert, Length)) {
            Clamp(Length, cMinLength_TextElement);
            bOk = CanResizeAttachmentsSymbol_AttachText_WaveLine(AAttachments, Info, Item);
        } else if (Attach_IsAttachText_SolidLine(AAttachments, bVert, Length)) {
            Clamp(Length, cMinLength_TextElement);
            bOk = CanResizeAttachmentsSymbol_AttachText_SolidLine(AAttachments, Info, Item);
        } else if (Attach_IsAttachText_GeneralLine(AAttachments, GLType, GLPos, IText, Length, bVert)) {
            Clamp(Length, cMinLength_TextElement);
            bOk = CanResizeAttachmentsSymbol_AttachText_GeneralLine(AAttachments, Info, Item);
        } else if (Attach_IsAttachText_Rectangle(AAttachments, ISize, bFilled, bDashed)) {
            Clamp(ISize.Width, cMinLength_TextElement);
            bOk = CanResizeAttachmentsSymbol_AttachText_Rectangle(AAttachments, Info, Item);
        } else if (Attach_IsAttachText_Arc(AAttachments, Length, IStyle)) {
            Clamp(Length, cMinLength_TextElement);
            bOk = CanResizeAttachmentsSymbol_AttachText_Arc(AAttachments, Info, Item);
        } else if (Attach_IsAttachText_InsideMeasureSymbol(AAttachments, IType, IText, Length)) {
            Clamp(Length, cMinLength_TextElement);
            bOk = CanResizeAttachmentsSymbol_AttachText_InsideMeasureSymbol(AAttachments, Info, Item);
        } else if (Attach_IsAttachText_ScatterText(AAttachments, Length, ILines)) {
            Clamp(Length, cMinLength_TextElement);
            bOk = CanResizeAttachmentsSymbol_AttachText_ScatterText(AAttachments, Info, Item);
        }
    } else if (Attach_IsAttachOften(AAttachments)) {
        // No clamp here or for the next kind: their length follows from a scale, and
        // ScaleForLength refuses a change that goes too far instead of limiting it.
        bOk = CanResizeAttachmentsSymbol_AttachOften(AAttachments, Info, Item);
    } else if (Attach_IsAttachExtend(AAttachments)) {
        bOk = CanResizeAttachmentsSymbol_AttachExtend(AAttachments, Info, Item);
    } else if (Attach_IsAttachBranch(AAttachments)) {
        // Returns directly because editing a branch may take several replacements; the single Item
        // is not used.
        return CanResizeAttachmentsSymbol_AttachBranch(AAttachments, Info, TextReplaceItems);
    }
    // The list was cleared on entry, so a refusal leaves it empty.
    if (!bOk) return false;
    TextReplaceItems.push_back(Item);
    return true;
}

// ---- The kinds ----------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanResizeAttachmentsSymbol_AttachArc(
    int32_t AAttachments, const TrecNbx4SymbolResizeInfo &ResizeInfo, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem = InvalidItem();
    // The kind test comes first, as the symbol is cast to TNbx4SymbolAttachArc below without a
    // further check.
    if (!Attach_IsAttachArc(AAttachments) || !IsHorz(ResizeInfo)) return false;
    TrecNbx4SectionItem_Attachments V;
    TRkRange Range;
    if (!_Resize_GetItem(AAttachments, V, Range) || !V.IsArc()) return false;
    // The symbol's length is the one drawn (an aligned arc takes the length of what it spans).
    V.Arc.SetLength(static_cast<TNbx4SymbolAttachArc *>(Attach_GetSymbol(AAttachments))->Length());
    // Adds the change to the drawn length set just above, not to the length in the text, which may
    // be out of date for an aligned arc.
    V.Arc.AdjustLength(ResizeInfo.LengthDelta);
    const float dX = DocOptions_LengthToCoefX(ResizeInfo.LengthDelta);
    // The offset places the left end of an ordinary arc and the right end of a right part. It has
    // to change only when that end is the one being moved; if the other end moves, the new length
    // alone does it.
    if (ResizeInfo.IsToLeft() && !V.Arc.IsRight()) V.Header.OffsetCoef.X -= dX;
    if (ResizeInfo.IsToRight() && V.Arc.IsRight()) V.Header.OffsetCoef.X += dX;
    // With alignment on, the arc would go on taking its length from the notes it spans and the
    // length written here would have no effect.
    V.Arc.bAutoAlign = false;
    TextReplaceItem.Initialize(Range, V.ToABCText());
    return !TextReplaceItem.IsInvalid();
}

bool TNbx4SimpleBuffer::CanResizeAttachmentsSymbol_AttachDynamic(
    int32_t AAttachments, const TrecNbx4SymbolResizeInfo &ResizeInfo, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem = InvalidItem();
    if (!Attach_IsAttachDynamic(AAttachments) || !IsHorz(ResizeInfo)) return false;
    TrecNbx4SectionItem_Attachments V;
    TRkRange Range;
    if (!_Resize_GetItem(AAttachments, V, Range) || !V.IsAttachDynamic()) return false;
    // Starts from the length in the record, as the clamp in the dispatcher did.
    V.ADynamic.Length += ResizeInfo.LengthDelta;
    // The offset holds the left end. Growing by 2 to the left needs the start moved left by the
    // same 2, so that the right end stays; growing to the right needs no correction.
    if (ResizeInfo.IsToLeft()) V.Header.OffsetCoef.X -= DocOptions_LengthToCoefX(ResizeInfo.LengthDelta);
    TextReplaceItem.Initialize(Range, V.ToABCText());
    return !TextReplaceItem.IsInvalid();
}

bool TNbx4SimpleBuffer::CanResizeAttachmentsSymbol_AttachFangZi(
    int32_t AAttachments, const TrecNbx4SymbolResizeInfo &ResizeInfo, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem = InvalidItem();
    if (!Attach_IsAttachFangZi(AAttachments) || !IsHorz(ResizeInfo)) return false;
    TrecNbx4SectionItem_Attachments V;
    TRkRange Range;
    if (!_Resize_GetItem(AAttachments, V, Range) || !V.IsFangZi()) return false;
    // Taken from the symbol, since an aligned bracket's record need not hold the length that is
    // drawn.
    V.FangZi.Length = static_cast<TNbx4SymbolAttachFangZi *>(Attach_GetSymbol(AAttachments))->Length()
        + ResizeInfo.LengthDelta;
    const float dX = DocOptions_LengthToCoefX(ResizeInfo.LengthDelta);
    // Same rule as for the arc: the offset belongs to the left end, or to the right end of a right
    // part, and follows only when that end moves.
    if (ResizeInfo.IsToLeft() && !V.FangZi.IsRight()) V.Header.OffsetCoef.X -= dX;
    if (ResizeInfo.IsToRight() && V.FangZi.IsRight()) V.Header.OffsetCoef.X += dX;
    // Cleared for the same reason as on the arc, so that the length just written is the one used.
    V.FangZi.bAutoAlign = false;
    TextReplaceItem.Initialize(Range, V.ToABCText());
    return !TextReplaceItem.IsInvalid();
}

bool TNbx4SimpleBuffer::CanResizeAttachmentsSymbol_AttachBrace(
    int32_t AAttachments, const TrecNbx4SymbolResizeInfo &ResizeInfo, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem = InvalidItem();
    // A brace stands upright, so only changes at its top or bottom are taken.
    if (!Attach_IsAttachBrace(AAttachments) || IsHorz(ResizeInfo)) return false;
    TrecNbx4SectionItem_Attachments V;
    TRkRange Range;
    if (!_Resize_GetItem(AAttachments, V, Range) || !V.IsBrace()) return false;
    V.Brace.Length += ResizeInfo.LengthDelta;
    // Y grows downwards: subtracting the change lifts the top by as much as the brace grew, and
    // the bottom stays. A change at the bottom leaves the offset alone.
    if (ResizeInfo.IsToTop()) V.Header.OffsetCoef.Y -= DocOptions_LengthToCoefY(ResizeInfo.LengthDelta);
    TextReplaceItem.Initialize(Range, V.ToABCText());
    return !TextReplaceItem.IsInvalid();
}

bool TNbx4SimpleBuffer::CanResizeAttachmentsSymbol_AttachBranch(
    int32_t AAttachments, const TrecNbx4SymbolResizeInfo &ResizeInfo, TNbx4ABCTextReplaceItems &TextReplaceItems) const
{
    // Has no record of its own to rewrite; the branch editor does the work from a change of length
    // and a shift of position.
    TextReplaceItems.clear();
    if (!Attach_IsAttachBranch(AAttachments)) return false;
    const float Change = ResizeInfo.LengthDelta;
    if (ResizeInfo.IsToRight()) return CanEditAttachBranch_AdjustLengthAndPos(AAttachments, Change, 0.0f, TextReplaceItems);
    // Growing by 3 at the left side means a length 3 greater and a position 3 further left, which
    // keeps the right end fixed. Both values are passed as lengths, without conversion to
    // coefficients.
    if (ResizeInfo.IsToLeft()) return CanEditAttachBranch_AdjustLengthAndPos(AAttachments, Change, -Change, TextReplaceItems);
    return false;
}

// Line-like marks only. The scale is taken in proportion to the drawn length, which a mark at scale 0
// does not have: such a mark, and a change that would leave no length or a mirror image, is refused.
bool TNbx4SimpleBuffer::CanResizeAttachmentsSymbol_AttachOften(
    int32_t AAttachments, const TrecNbx4SymbolResizeInfo &ResizeInfo, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem = InvalidItem();
    if (!Attach_IsAttachOften(AAttachments)) return false;
    bool bVert = false;
    float Length = 0.0f;
    if (!static_cast<TNbx4SymbolAttachOften *>(Attach_GetSymbol(AAttachments))->IsLineSymbol(bVert, Length)) return false;
    // Refuses a change across the mark: the two are equal when a horizontal change meets a
    // standing mark or a vertical change meets a lying one.
    if (IsHorz(ResizeInfo) == bVert) return false;
    TrecNbx4SectionItem_Attachments V;
    TRkRange Range;
    if (!_Resize_GetItem(AAttachments, V, Range) || !V.IsOften()) return false;
    // Bound by reference into the copy V, so ScaleForLength writes the new factor straight into
    // the record that is turned into text below. Only the factor along the mark changes, which
    // keeps its thickness.
    float &Scale = bVert ? V.Often.Transform.Sy : V.Often.Transform.Sx;
    if (!ScaleForLength(Scale, Length, ResizeInfo.LengthDelta)) return false;
    // These marks are placed by their left or top end, so the offset takes the full change when
    // that end moves and none otherwise, unlike the centred glyph in the next method.
    if (!bVert && ResizeInfo.IsToLeft()) V.Header.OffsetCoef.X -= DocOptions_LengthToCoefX(ResizeInfo.LengthDelta);
    if (bVert && ResizeInfo.IsToTop()) V.Header.OffsetCoef.Y -= DocOptions_LengthToCoefY(ResizeInfo.LengthDelta);
    TextReplaceItem.Initialize(Range, V.ToABCText());
    return !TextReplaceItem.IsInvalid();
}

bool TNbx4SimpleBuffer::CanResizeAttachmentsSymbol_AttachExtend(
    int32_t AAttachments, const TrecNbx4SymbolResizeInfo &ResizeInfo, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem = InvalidItem();
    if (!Attach_IsAttachExtend(AAttachments) || !IsHorz(ResizeInfo)) return false;
    bool bVert = false;
    float Length = 0.0f;
    if (!static_cast<TNbx4SymbolAttachExtend *>(Attach_GetSymbol(AAttachments))->IsLineSymbol(bVert, Length)) return false;
    TrecNbx4SectionItem_Attachments V;
    TRkRange Range;
    if (!_Resize_GetItem(AAttachments, V, Range) || !V.IsExtend()) return false;
    // Only the horizontal factor is scaled, so the glyph gets wider or narrower at the same
    // height.
    if (!ScaleForLength(V.Extend.Transform.Sx, Length, ResizeInfo.LengthDelta)) return false;
    // The glyph is placed by its middle, hence half the change for either side.
    HalfCorrectX(V.Header.OffsetCoef, ResizeInfo);
    TextReplaceItem.Initialize(Range, V.ToABCText());
    return !TextReplaceItem.IsInvalid();
}

// ---- Text elements ------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanResizeAttachmentsSymbol_AttachText_Arc(
    int32_t AAttachments, const TrecNbx4SymbolResizeInfo &ResizeInfo, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem = InvalidItem();
    float Length = 0.0f;
    int32_t Style = 0;
    if (!Attach_IsAttachText_Arc(AAttachments, Length, Style) || !IsHorz(ResizeInfo)) return false;
    TrecNbx4SectionItem_Attachments V;
    TRkRange Range;
    if (!_Resize_GetItem(AAttachments, V, Range)) return false;
    // The text of the element is built anew from its parts, so the style read by the test above
    // has to be handed back or it would be lost.
    V.Text.SetABCTextToArc(Length + ResizeInfo.LengthDelta, Style);
    HalfCorrectX(V.Header.OffsetCoef, ResizeInfo);
    TextReplaceItem.Initialize(Range, V.ToABCText());
    return !TextReplaceItem.IsInvalid();
}

bool TNbx4SimpleBuffer::CanResizeAttachmentsSymbol_AttachText_GeneralLine(
    int32_t AAttachments, const TrecNbx4SymbolResizeInfo &ResizeInfo, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem = InvalidItem();
    TNbx4GeneralLineType Type = gltSolidLine;
    TNbx4FangZiTextPos TextPos = fztpStart;
    QString Text;
    float Length = 0.0f;
    bool bVert = false;
    if (!Attach_IsAttachText_GeneralLine(AAttachments, Type, TextPos, Text, Length, bVert)) return false;
    // As with the marks above, only a change along the line passes.
    if (IsHorz(ResizeInfo) == bVert) return false;
    TrecNbx4SectionItem_Attachments V;
    TRkRange Range;
    if (!_Resize_GetItem(AAttachments, V, Range)) return false;
    // Type, direction, caption and caption position are written back as they were read; only the
    // length differs.
    V.Text.SetABCTextToGeneralLine(Type, bVert, Length + ResizeInfo.LengthDelta, Text, TextPos);
    if (bVert) {
        const float dY = DocOptions_LengthToCoefY(ResizeInfo.LengthDelta);
        // A standing line of this kind is centred as well, so either side takes half: a change
        // worth 4 in coefficients moves Y by -2 at the top and by +2 at the bottom.
        V.Header.OffsetCoef.Y += ResizeInfo.IsToTop() ? -dY / 2.0f : dY / 2.0f;
    } else {
        HalfCorrectX(V.Header.OffsetCoef, ResizeInfo);
    }
    TextReplaceItem.Initialize(Range, V.ToABCText());
    return !TextReplaceItem.IsInvalid();
}

bool TNbx4SimpleBuffer::CanResizeAttachmentsSymbol_AttachText_InsideMeasureSymbol(
    int32_t AAttachments, const TrecNbx4SymbolResizeInfo &ResizeInfo, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem = InvalidItem();
    int32_t Type = 0;
    QString Text;
    float Length = 0.0f;
    if (!Attach_IsAttachText_InsideMeasureSymbol(AAttachments, Type, Text, Length) || !IsHorz(ResizeInfo)) return false;
    TrecNbx4SectionItem_Attachments V;
    TRkRange Range;
    if (!_Resize_GetItem(AAttachments, V, Range)) return false;
    // The length sits between the type and the text in this call; both of the others go back
    // unchanged.
    V.Text.SetABCTextToInsideMeasure(Type, Length + ResizeInfo.LengthDelta, Text);
    HalfCorrectX(V.Header.OffsetCoef, ResizeInfo);
    TextReplaceItem.Initialize(Range, V.ToABCText());
    return !TextReplaceItem.IsInvalid();
}

bool TNbx4SimpleBuffer::CanResizeAttachmentsSymbol_AttachText_Rectangle(
    int32_t AAttachments, const TrecNbx4SymbolResizeInfo &ResizeInfo, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem = InvalidItem();
    TGPSizeF Size;
    bool bFilled = false, bDashed = false;
    if (!Attach_IsAttachText_Rectangle(AAttachments, Size, bFilled, bDashed) || !IsHorz(ResizeInfo)) return false;
    TrecNbx4SectionItem_Attachments V;
    TRkRange Range;
    if (!_Resize_GetItem(AAttachments, V, Range)) return false;
    // Size still holds the height that was read, so the rectangle keeps it.
    Size.Width += ResizeInfo.LengthDelta;
    V.Text.SetABCTextToRectangle(Size, bDashed, bFilled);
    HalfCorrectX(V.Header.OffsetCoef, ResizeInfo);
    TextReplaceItem.Initialize(Range, V.ToABCText());
    return !TextReplaceItem.IsInvalid();
}

bool TNbx4SimpleBuffer::CanResizeAttachmentsSymbol_AttachText_ScatterText(
    int32_t AAttachments, const TrecNbx4SymbolResizeInfo &ResizeInfo, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem = InvalidItem();
    float Length = 0.0f;
    QStringList Lines;
    if (!Attach_IsAttachText_ScatterText(AAttachments, Length, Lines) || !IsHorz(ResizeInfo)) return false;
    TrecNbx4SectionItem_Attachments V;
    TRkRange Range;
    if (!_Resize_GetItem(AAttachments, V, Range)) return false;
    // The lines of text are kept as read; only the length they are spread over changes.
    V.Text.SetABCTextToScatterText(Length + ResizeInfo.LengthDelta, Lines);
    HalfCorrectX(V.Header.OffsetCoef, ResizeInfo);
    TextReplaceItem.Initialize(Range, V.ToABCText());
    return !TextReplaceItem.IsInvalid();
}

bool TNbx4SimpleBuffer::CanResizeAttachmentsSymbol_AttachText_SolidLine(
    int32_t AAttachments, const TrecNbx4SymbolResizeInfo &ResizeInfo, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const
{
    // Reader and writer are passed as a pair and must belong to the same kind of line: what the
    // first recognises, the second writes back with a new length.
    return _Resize_StraightLine(AAttachments, ResizeInfo, TextReplaceItem, &TNbx4SimpleBuffer::Attach_IsAttachText_SolidLine,
        &TrecNbx4SymbolAttachText::SetABCTextToSolidLine);
}

bool TNbx4SimpleBuffer::CanResizeAttachmentsSymbol_AttachText_WaveLine(
    int32_t AAttachments, const TrecNbx4SymbolResizeInfo &ResizeInfo, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const
{
    return _Resize_StraightLine(AAttachments, ResizeInfo, TextReplaceItem, &TNbx4SimpleBuffer::Attach_IsAttachText_WaveLine,
        &TrecNbx4SymbolAttachText::SetABCTextToWaveLine);
}

// A solid or wavy line of a special text, lying or standing: only the keys along it change its
// length; a lying line keeps its middle half way, a standing one keeps its bottom.
bool TNbx4SimpleBuffer::_Resize_StraightLine(int32_t AAttachments, const TrecNbx4SymbolResizeInfo &ResizeInfo,
    TrecNbx4ABCTextReplaceItem &TextReplaceItem, bool (TNbx4SimpleBuffer::*IsLine)(int32_t, bool &, float &) const,
    void (TrecNbx4SymbolAttachText::*SetLine)(bool, float)) const
{
    TextReplaceItem = InvalidItem();
    bool bVert = false;
    float Length = 0.0f;
    // The reader fills bVert and Length, so it must run before the direction test; the
    // short-circuit of || ensures that order.
    if (!(this->*IsLine)(AAttachments, bVert, Length) || IsHorz(ResizeInfo) == bVert) return false;
    TrecNbx4SectionItem_Attachments V;
    TRkRange Range;
    if (!_Resize_GetItem(AAttachments, V, Range)) return false;
    (V.Text.*SetLine)(bVert, Length + ResizeInfo.LengthDelta);
    // A lying line is placed by its middle and takes half the change. A standing one is placed by
    // its top: a change at the top moves Y by the full amount, and one at the bottom needs no
    // correction.
    if (!bVert)
        HalfCorrectX(V.Header.OffsetCoef, ResizeInfo);
    else if (ResizeInfo.IsToTop())
        V.Header.OffsetCoef.Y -= DocOptions_LengthToCoefY(ResizeInfo.LengthDelta);
    TextReplaceItem.Initialize(Range, V.ToABCText());
    return !TextReplaceItem.IsInvalid();
}
