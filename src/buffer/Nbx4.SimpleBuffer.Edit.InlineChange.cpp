// Keyboard steps on a highlighted attachment or page symbol. An attachment's item is copied, one or
// two of its numbers change by the step its kind takes (the table below), the kind's limit is
// applied and the whole line is written again from the copy. A page symbol moves by half a millimetre
// or 2.5 mm, and not onto another page.

#include "Nbx4.SimpleBuffer.h"

#include <cmath>

namespace {

TrecNbx4ABCTextReplaceItem InvalidItem()
{
    TrecNbx4ABCTextReplaceItem Item;
    Item.SetToInvalid();
    return Item;
}

// The steps of every kind, in the order of TNbx4SectionAttachmentsItemType.
// clang-format off
const TrecNbx4InlineChangeRule cRules[] = {
    // kind          move small/large  size small/large  on length  scales  rotate small/large  mirror  limit                 value  others rewritten
    {satitText,      0.1f,  1.0f,      0.1f, 1.0f,       false,     true,   15.0f, 90.0f,       true,   iltRefuseScaleBelow,  0.01f, true},
    {satitFangZi,    0.05f, 0.5f,      0.5f, 5.0f,       true,      false,  0.0f,  0.0f,        false,  iltRaiseBelow,        5.0f,  false},
    {satitArc,       0.1f,  1.0f,      0.5f, 5.0f,       true,      false,  0.0f,  0.0f,        false,  iltRaiseNotAbove,     3.0f,  false},
    {satitDynamic,   0.1f,  1.0f,      1.0f, 10.0f,      true,      false,  0.0f,  0.0f,        false,  iltRaiseNotAbove,     3.0f,  false},
    {satitOften,     0.1f,  1.0f,      0.1f, 1.0f,       false,     true,   0.0f,  0.0f,        false,  iltRefuseScaleBelow,  0.01f, false},
    {satitExtend,    0.1f,  1.0f,      0.1f, 1.0f,       false,     true,   15.0f, 90.0f,       true,   iltNone,              0.0f,  true},
    {satitBranch,    0.1f,  0.5f,      0.1f, 0.5f,       false,     true,   0.0f,  0.0f,        false,  iltNone,              0.0f,  true},
    {satitBrace,     0.1f,  1.0f,      0.5f, 5.0f,       true,      false,  0.0f,  0.0f,        false,  iltRefuseLengthBelow, 3.99f, true},
};
// clang-format on

// A scale that counts as below the least a mark or text may take: below -0.01 or within 0.01 of 0.
bool ScaleTooSmall(float AScale, float ALeast)
{
    return AScale < -ALeast || std::fabs(AScale) <= ALeast;
}

// The length a limit leaves, or False when it refuses.
bool ApplyLengthLimit(const TrecNbx4InlineChangeRule &ARule, float &ALength)
{
    switch (ARule.Limit) {
    case iltRaiseNotAbove:
        if (ALength <= ARule.LimitValue) ALength = ARule.LimitValue;
        return true;
    case iltRaiseBelow:
        if (ALength < ARule.LimitValue) ALength = ARule.LimitValue;
        return true;
    case iltRefuseLengthBelow: return ALength >= ARule.LimitValue;
    default: return true;
    }
}

// The transform a scale or turn step changes, or nullptr for a kind that has none.
TrecNbx4SymbolTransform2 *TransformOf(TrecNbx4SectionItem_Attachments &AValue)
{
    switch (AValue.Header.aType) {
    case satitText: return &AValue.Text.Transform;
    case satitOften: return &AValue.Often.Transform;
    case satitExtend: return &AValue.Extend.Transform;
    case satitBranch: return &AValue.Branch.Transform;
    default: return nullptr;
    }
}

// The record length a size step changes along the axis the step names (X: 0, Y: 1), or nullptr.
// A brace grows along its own direction only: lying (pointing up or down) by SizeX, standing by SizeY.
float *LengthOf(TrecNbx4SectionItem_Attachments &AValue, int32_t AAxis)
{
    switch (AValue.Header.aType) {
    case satitFangZi: return AAxis == 0 ? &AValue.FangZi.Length : nullptr;
    case satitDynamic: return AAxis == 0 ? &AValue.ADynamic.Length : nullptr;
    case satitBrace: {
        const bool bLying = AValue.Brace.Direction == abdUp || AValue.Brace.Direction == abdDown;
        return (AAxis == 0) == bLying ? &AValue.Brace.Length : nullptr;
    }
    default: return nullptr;
    }
}

enum TStepResult
{
    srChanged,
    srOther, // the kind does not take the action
    srRefused
};

// One step on the copy of an item.
TStepResult StepItem(TrecNbx4SectionItem_Attachments &AValue, const TrecNbx4InlineChangeRule &ARule,
    const TrecNbx4InlineChangeStep &AStep)
{
    TGPPointF &Offset = AValue.Header.OffsetCoef;
    switch (AStep.Family) {
    case icfMoveX:
    case icfMoveY: {
        const float D = AStep.Sign * (AStep.bLarge ? ARule.Move_Large : ARule.Move_Small);
        (AStep.Family == icfMoveX ? Offset.X : Offset.Y) += D;
        return srChanged;
    }
    case icfSizeXY:
    case icfSizeX:
    case icfSizeY: {
        const float D = AStep.Sign * (AStep.bLarge ? ARule.Size_Large : ARule.Size_Small);
        if (ARule.bScales) {
            TrecNbx4SymbolTransform2 *T = TransformOf(AValue);
            if (!T) return srOther;
            if (AStep.Family != icfSizeY) T->Sx += D;
            if (AStep.Family != icfSizeX) T->Sy += D;
            if (ARule.Limit == iltRefuseScaleBelow
                && (ScaleTooSmall(T->Sx, ARule.LimitValue) || ScaleTooSmall(T->Sy, ARule.LimitValue)))
                return srRefused;
            return srChanged;
        }
        if (!ARule.bSizeOnLength || AStep.Family == icfSizeXY) return srOther;
        if (AValue.IsArc()) {
            if (AStep.Family != icfSizeX) return srOther;
            // Both lengths take the step, each raised to the least length on its own.
            float Full = AValue.Arc.Length_Full + D, Part = AValue.Arc.Length_LeftOrRight + D;
            if (!ApplyLengthLimit(ARule, Full) || !ApplyLengthLimit(ARule, Part)) return srRefused;
            AValue.Arc.Length_Full = Full;
            AValue.Arc.Length_LeftOrRight = Part;
            return srChanged;
        }
        float *Length = LengthOf(AValue, AStep.Family == icfSizeX ? 0 : 1);
        if (!Length) return srOther;
        float New = *Length + D;
        if (!ApplyLengthLimit(ARule, New)) return srRefused;
        *Length = New;
        return srChanged;
    }
    case icfRotate: {
        TrecNbx4SymbolTransform2 *T = TransformOf(AValue);
        if (ARule.Rotate_Small == 0.0f || !T) return srOther;
        T->Rotate.AdjustAngle(AStep.Sign * (AStep.bLarge ? ARule.Rotate_Large : ARule.Rotate_Small));
        return srChanged;
    }
    case icfMirror: {
        TrecNbx4SymbolTransform2 *T = TransformOf(AValue);
        if (!ARule.bMirror || !T) return srOther;
        T->bMirror = !T->bMirror;
        return srChanged;
    }
    default: return srOther;
    }
}

} // namespace

TrecNbx4InlineChangeStep InlineChangeAction_GetStep(TNbx4InlineChangeAction AAction)
{
    // The actions come in runs of the same family; the order inside each run is fixed by the type.
    struct Entry
    {
        TNbx4InlineChangeFamily Family;
        float Sign;
        bool bLarge;
    };
    static const Entry cEntries[] = {
        {icfNone, 0, false}, // aticaNone
        {icfMoveY, -1, false}, {icfMoveY, -1, true}, {icfMoveY, 1, false}, {icfMoveY, 1, true},
        {icfMoveX, -1, false}, {icfMoveX, -1, true}, {icfMoveX, 1, false}, {icfMoveX, 1, true},
        {icfSizeXY, 1, false}, {icfSizeXY, 1, true}, {icfSizeXY, -1, false}, {icfSizeXY, -1, true},
        {icfSizeX, 1, false}, {icfSizeX, 1, true}, {icfSizeX, -1, false}, {icfSizeX, -1, true},
        {icfSizeY, 1, false}, {icfSizeY, 1, true}, {icfSizeY, -1, false}, {icfSizeY, -1, true},
        {icfLengthHorz, -1, true}, {icfLengthHorz, 1, true}, {icfLengthHorz, -1, false}, {icfLengthHorz, 1, false},
        {icfLengthVert, -1, true}, {icfLengthVert, 1, true}, {icfLengthVert, -1, false}, {icfLengthVert, 1, false},
        {icfRotate, 1, true}, {icfRotate, -1, true}, {icfRotate, 1, false}, {icfRotate, -1, false},
        {icfMirror, 0, false}, // aticaMirror
    };
    static_assert(std::size(cEntries) == aticaMirror + 1);
    TrecNbx4InlineChangeStep Step;
    if (AAction > aticaMirror) return Step;
    const Entry &E = cEntries[AAction];
    Step.Family = E.Family;
    Step.Sign = E.Sign;
    Step.bLarge = E.bLarge;
    return Step;
}

const TrecNbx4InlineChangeRule &InlineChangeRule(TNbx4SectionAttachmentsItemType AKind)
{
    static_assert(std::size(cRules) == satitBrace + 1);
    return cRules[AKind <= satitBrace ? AKind : satitText];
}

// ---- Attachments ----------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::_CanInlineEditAttachments(int32_t AAttachIndex, TNbx4SectionAttachmentsItemType AKind,
    TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    if (!Attach_CheckIndex(AAttachIndex)) return false;
    const TrecNbx4SectionItem_Attachments *P = Attachments_GetPtr_FromAttachIndex(AAttachIndex);
    if (!P || P->Header.aType != AKind) return false;
    // The line is written again from the item: an item that kept only part of its text would lose the rest.
    if (Attachments_IsCutOnReading(AAttachIndex)) return false;
    const TRkRange Range = GetABCTextRangeFromAttachIndex(AAttachIndex, TGPPointF {0.0f, 0.0f});
    if (Range.IsInvalidOrEmpty()) return false;
    TrecNbx4SectionItem_Attachments Value = *P;
    const TrecNbx4InlineChangeRule &Rule = InlineChangeRule(AKind);
    switch (StepItem(Value, Rule, InlineChangeAction_GetStep(AAction))) {
    case srRefused: return false;
    case srOther:
        if (!Rule.bOthersRewritten) return false;
        break;
    case srChanged: break;
    }
    AItem.Initialize(Range, Value.ToABCText());
    return !AItem.IsInvalid();
}

bool TNbx4SimpleBuffer::CanInlineEditAttachArc(
    int32_t AAttachIndex, TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const
{
    return _CanInlineEditAttachments(AAttachIndex, satitArc, AAction, AItem);
}

bool TNbx4SimpleBuffer::CanInlineEditAttachDynamic(
    int32_t AAttachIndex, TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const
{
    return _CanInlineEditAttachments(AAttachIndex, satitDynamic, AAction, AItem);
}

bool TNbx4SimpleBuffer::CanInlineEditAttachFangZi(
    int32_t AAttachIndex, TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const
{
    return _CanInlineEditAttachments(AAttachIndex, satitFangZi, AAction, AItem);
}

bool TNbx4SimpleBuffer::CanInlineEditAttachOften(
    int32_t AAttachIndex, TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const
{
    return _CanInlineEditAttachments(AAttachIndex, satitOften, AAction, AItem);
}

bool TNbx4SimpleBuffer::CanInlineEditAttachText(
    int32_t AAttachIndex, TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const
{
    return _CanInlineEditAttachments(AAttachIndex, satitText, AAction, AItem);
}

bool TNbx4SimpleBuffer::CanInlineEditAttachExtend(
    int32_t AAttachIndex, TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const
{
    return _CanInlineEditAttachments(AAttachIndex, satitExtend, AAction, AItem);
}

bool TNbx4SimpleBuffer::CanInlineEditAttachBranch(
    int32_t AAttachIndex, TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const
{
    return _CanInlineEditAttachments(AAttachIndex, satitBranch, AAction, AItem);
}

bool TNbx4SimpleBuffer::CanInlineEditAttachBrace(
    int32_t AAttachIndex, TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const
{
    return _CanInlineEditAttachments(AAttachIndex, satitBrace, AAction, AItem);
}

// ---- Page symbols ---------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanInlineEditPageSymbol(
    int32_t APageSymbolIndex, TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    const TrecNbx4SectionItem_Page *P = GetSectionItemPtr_Page(APageSymbolIndex);
    if (!P) return false;
    TGPPointF Pos = P->Header.Location.PosAtPage;
    const TrecNbx4InlineChangeStep Step = InlineChangeAction_GetStep(AAction);
    const float D = Step.Sign * (Step.bLarge ? cInlineChangePageSymbol_Move_Large : cInlineChangePageSymbol_Move_Small);
    if (Step.Family == icfMoveX) Pos.X += D;
    if (Step.Family == icfMoveY) Pos.Y += D;

    TNbx4Symbol *S = PageBuffer_GetSymbol(APageSymbolIndex);
    if (!S) return false;
    const int32_t Page = PageBuffer_GetPageIndex(APageSymbolIndex);
    // The centre of the symbol at its new place, through the view's pages: on another page the move is
    // refused; on its own page or between pages it is taken.
    const TGPRectF Bounds = S->Bounds();
    const TGPPointF Centre {Pos.X + Bounds.Width / 2.0f, Pos.Y + Bounds.Height / 2.0f};
    const TrecNbx4PagePos Landed = ViewPosToPagePos(PagePosToViewPos(TrecNbx4PagePos::Create(Page, Centre)));
    if (Landed.PageIndex >= 0 && Landed.PageIndex != Page) return false;
    return CanChangePageSymbolPos(APageSymbolIndex, TrecNbx4PagePos::Create(Page, Pos), AItem);
}

// ---- On the highlight -------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanInlineEditAttachArc_Highlight(
    TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    return Highlight_IsAttachArc() && CanInlineEditAttachArc(Highlight_GetAttachIndex(), AAction, AItem);
}

bool TNbx4SimpleBuffer::CanInlineEditAttachDynamic_Highlight(
    TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    return Highlight_IsAttachDynamic() && CanInlineEditAttachDynamic(Highlight_GetAttachIndex(), AAction, AItem);
}

bool TNbx4SimpleBuffer::CanInlineEditAttachFangZi_Highlight(
    TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    return Highlight_IsAttachFangZi() && CanInlineEditAttachFangZi(Highlight_GetAttachIndex(), AAction, AItem);
}

bool TNbx4SimpleBuffer::CanInlineEditAttachOften_Highlight(
    TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    return Highlight_IsAttachOften() && CanInlineEditAttachOften(Highlight_GetAttachIndex(), AAction, AItem);
}

bool TNbx4SimpleBuffer::CanInlineEditAttachText_Highlight(
    TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    return Highlight_IsAttachText() && CanInlineEditAttachText(Highlight_GetAttachIndex(), AAction, AItem);
}

bool TNbx4SimpleBuffer::CanInlineEditAttachExtend_Highlight(
    TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    return Highlight_IsAttachExtend() && CanInlineEditAttachExtend(Highlight_GetAttachIndex(), AAction, AItem);
}

bool TNbx4SimpleBuffer::CanInlineEditAttachBranch_Highlight(
    TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    return Highlight_IsAttachBranch() && CanInlineEditAttachBranch(Highlight_GetAttachIndex(), AAction, AItem);
}

bool TNbx4SimpleBuffer::CanInlineEditAttachBrace_Highlight(
    TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    return Highlight_IsAttachBrace() && CanInlineEditAttachBrace(Highlight_GetAttachIndex(), AAction, AItem);
}

bool TNbx4SimpleBuffer::CanInlineEditPageSymbol_Highlight(
    TNbx4InlineChangeAction AAction, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem = InvalidItem();
    return Highlight_IsPage() && CanInlineEditPageSymbol(Highlight_GetPageSymbolIndex(), AAction, AItem);
}
