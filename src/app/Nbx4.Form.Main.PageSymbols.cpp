// The commands of what is placed on pages outside the melody: text boxes and title blocks as page
// symbols, added, changed, removed and aligned on the paper.

#include "Nbx4.Form.Main.Commands.h"
#include "Nbx4.Form.Main.TitleFonts.h"

#include "Nbx4.ABC.SectionPage.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.EditMemo.h"
#include "Nbx4.Form.EditTitleBlock.h"
#include "Nbx4.Form.OperationHint.h"
#include "Nbx4.SimpleBuffer.h"

namespace {

using TCanEditPageSymbol = bool (TNbx4SimpleBuffer::*)(TNbx4SymbolEditType, int32_t, const TrecNbx4SectionItem_Page &,
    TrecNbx4ABCTextReplaceItem &) const;
using TCanEditPageSymbol_Highlight = bool (TNbx4SimpleBuffer::*)(TNbx4SymbolEditType,
    const TrecNbx4SectionItem_Page &, TrecNbx4ABCTextReplaceItem &, TrecNbx4Highlight &) const;

// The highlight of the page symbol an addition will make: it comes after every page symbol there is.
TrecNbx4Highlight HighlightOfNewPageSymbol(const TNbx4SimpleBuffer &ABuffer)
{
    TrecNbx4Highlight H;
    H.InitializeToPage(ABuffer.PageBuffer_GetNewPosForAddSymbol());
    return H;
}

// The dispatch both page-symbol kinds share: the double-clicked symbol of the standard mode (no new
// state), an addition (the new symbol highlighted when bHighlightAdded, else nothing highlighted),
// or the highlighted symbol changed or removed. Any other edit kind gives False.
// AMoreItems, when given, appends further replacements of the same edit (the title fonts).
using TMorePageSymbolItems = std::function<void(const TNbx4SimpleBuffer &, TNbx4ABCTextReplaceItems &)>;

bool EditPageSymbol(TFormNbx4Main &AForm, TNbx4SymbolEditType AEditType, int32_t ASymbolForDblClick,
    const TrecNbx4SectionItem_Page &NewValue, bool bOnlyCalc, TCanEditPageSymbol ACan,
    TCanEditPageSymbol_Highlight ACan_Highlight, bool bHighlightAdded, const TMorePageSymbolItems &AMoreItems = {})
{
    if (AEditType != setAdd && AEditType != setChange && AEditType != setRemove) return false;
    TrecNbx4Command ACommand;
    if (AForm.EditMode() == emStandard && ASymbolForDblClick >= 0) {
        ACommand.Calc = [&](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
            TrecNbx4ABCTextReplaceItem AItem;
            if (!(ABuffer.*ACan)(AEditType, ASymbolForDblClick, NewValue, AItem)) return false;
            AEdit.Items.push_back(AItem);
            if (AMoreItems) AMoreItems(ABuffer, AEdit.Items);
            return true;
        };
    } else if (AEditType == setAdd) {
        ACommand.Calc = [&](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
            TrecNbx4ABCTextReplaceItem AItem;
            if (!(ABuffer.*ACan)(setAdd, 0, NewValue, AItem)) return false;
            AEdit.Items.push_back(AItem);
            if (AMoreItems) AMoreItems(ABuffer, AEdit.Items);
            AEdit.NewHighlight = bHighlightAdded ? HighlightOfNewPageSymbol(ABuffer) : TrecNbx4Highlight();
            return true;
        };
    } else {
        ACommand.Calc = [&](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
            TrecNbx4ABCTextReplaceItem AItem;
            TrecNbx4Highlight AHighlight;
            if (!(ABuffer.*ACan_Highlight)(AEditType, NewValue, AItem, AHighlight)) return false;
            AEdit.Items.push_back(AItem);
            if (AMoreItems) AMoreItems(ABuffer, AEdit.Items);
            AEdit.NewHighlight = AHighlight;
            return true;
        };
    }
    return AForm.ApplyCommand(ACommand, bOnlyCalc);
}

} // namespace

// ---- Text boxes -------------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_AddMemo_WithDialog()
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (FEditMode != emPage || !ABuffer) return false;
    TrecNbx4FormInfo_EditMemo AInfo;
    AInfo.SetToDefault();
    AInfo.Value.Header.Location.PageIndex = ABuffer->InternalStatus.CurrPageIndexForPageMode;
    AInfo.Value.Memo.PrivateOptions.LayoutWidth = Nbx4Globals().DocOptions.Param_Paper.GetLayoutWidth();
    TGPPointF APos;
    ABuffer->PageMode_GetNewSymbolPos(APos);
    AInfo.Value.Header.Location.PosAtPage = APos;
    return Nbx4Command_ValidateAndApplyWithDialog(AInfo, ExecuteEditMemo,
        [this](const TrecNbx4FormInfo_EditMemo &AValue, bool bOnlyCalc) {
            return Operation_EditMemo(AValue.EditType, -1, AValue.Value, bOnlyCalc);
        });
}

bool TFormNbx4Main::Operation_EditMemo(TNbx4SymbolEditType AEditType, int32_t AMemoForDblClick,
    const TrecNbx4SectionItem_Page &NewValue, bool bOnlyCalc)
{
    return EditPageSymbol(*this, AEditType, AMemoForDblClick, NewValue, bOnlyCalc, &TNbx4SimpleBuffer::CanEditMemo,
        &TNbx4SimpleBuffer::CanEditMemo_Highlight, true);
}

// ---- Title blocks as page symbols -------------------------------------------------------------------

bool TFormNbx4Main::Operation_AddTitleBlockAsPageSymbol()
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer) return false;
    const int32_t APage
        = FEditMode == emPage ? ABuffer->InternalStatus.CurrPageIndexForPageMode : ABuffer->GetPageIndexOfCaret();
    if (!ABuffer->Page_CheckIndex(APage)) return false;
    TGPPointF ANewPos;
    ABuffer->PageMode_GetNewSymbolPos(ANewPos);
    TrecNbx4SectionItem_Page AItem;
    AItem.Header.InitializeToTitleBlock(TrecNbx4PagePos::Create(
        APage, TGPPointF {Nbx4Globals().DocOptions.Param_Paper.GetLayoutLeft(), ANewPos.Y}));
    AItem.TitleBlock.SetToDefault();

    TrecNbx4FormInfo_EditTitleBlock AInfo;
    AInfo.SetToDefault();
    // The editor steps font sizes in the fonts in use at once; on OK they are written to .Fonts.
    const TrecNbx4FontInfos AFontsBefore = Nbx4Globals().DocFontInfos;
    bool bFontSizeAdjusted = false;
    if (!ExecuteEditTitleBlock(AInfo, bFontSizeAdjusted, true, -1)) return false;
    const TrecNbx4FontInfos AFontsAfter = Nbx4Globals().DocFontInfos;
    AItem.TitleBlock.TitleBuffer = AInfo.Value;
    TMorePageSymbolItems AFontItems;
    if (bFontSizeAdjusted)
        AFontItems = [&](const TNbx4SimpleBuffer &ABuffer, TNbx4ABCTextReplaceItems &AItems) {
            const TNbx4ABCTextReplaceItems AMore = Nbx4TitleBlockFontItems(ABuffer.ABCBuffer(), AFontsBefore, AFontsAfter);
            AItems.insert(AItems.end(), AMore.begin(), AMore.end());
        };
    if (!Operation_EditTitleBlockAsPageSymbol(setAdd, -1, AItem, false, AFontItems)) return false;
    ShowOperationHint(ofhtTitleBlockAsPageSymbolAdded);
    return true;
}

bool TFormNbx4Main::Operation_EditTitleBlockAsPageSymbol(TNbx4SymbolEditType AEditType, int32_t ATitleBlockForDblClick,
    const TrecNbx4SectionItem_Page &NewValue, bool bOnlyCalc, const TMorePageSymbolItems &AMoreItems)
{
    // A block added outside the page mode is not highlighted: only the page mode shows page symbols'
    // highlights.
    return EditPageSymbol(*this, AEditType, ATitleBlockForDblClick, NewValue, bOnlyCalc,
        &TNbx4SimpleBuffer::CanEditTitleBlockAsPageSymbol, &TNbx4SimpleBuffer::CanEditTitleBlockAsPageSymbol_Highlight,
        FEditMode == emPage, AMoreItems);
}

// ---- Aligning a page symbol ---------------------------------------------------------------------------

bool TFormNbx4Main::Operation_ChangePageSymbolHorzPos_Highlight(TNbx4TextAlignType AlignType)
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer) return false;
    const int32_t AIndex = ABuffer->Highlight_GetPageSymbolIndex();
    if (AIndex < 0 || !ABuffer->PageBuffer_CheckIndex(AIndex)) return false;
    const TrecNbx4RectAtPage ABounds = ABuffer->Page_GetSymbolBounds_RectAtPage(AIndex);
    if (ABounds.PageIndex < 0) return false;
    const TrecNbx4DocOptionsParam_Paper &APaper = Nbx4Globals().DocOptions.Param_Paper;
    TrecNbx4PagePos ALocation = ABuffer->PageBuffer_GetPageLocation(AIndex);
    switch (AlignType) {
    case matNear:
        ALocation.PosAtPage.X = APaper.GetLayoutLeft();
        break;
    case matCenter:
        // On the paper, not on the layout area: margins of unequal width do not move it aside.
        ALocation.PosAtPage.X = (APaper.Width - ABounds.Rect.Width) / 2.0f;
        break;
    case matFar:
        ALocation.PosAtPage.X = APaper.GetLayoutRight() - ABounds.Rect.Width;
        break;
    default:
        return false;
    }
    return Operation_Drag_MovingPageSymbol_Highlight(ALocation);
}
