// Commands on the document as a whole: the melody's text tidied, sections cleared (for a template or
// one at a time), the symbols that lie off their pages removed; and Enter on a highlighted text box
// or title block of the page mode, which opens its dialog.

#include "Nbx4.Form.Main.Commands.h"

#include "MyUtils.Windows.h"
#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.ABC.SectionPage.h"
#include "Nbx4.Form.EditMemo.h"
#include "Nbx4.Form.EditTitleBlock.h"
#include "Nbx4.SimpleBuffer.h"
#include "Rk.ABCSynRichEdit.h"

namespace {

using TOneItemCalc = std::function<bool(const TNbx4SimpleBuffer &, TrecNbx4ABCTextReplaceItem &)>;

TrecNbx4Command OneItemCommand(std::function<bool()> ACheck, TOneItemCalc ACalc)
{
    TrecNbx4Command ACommand;
    ACommand.Check = std::move(ACheck);
    ACommand.Calc = [ACalc](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4ABCTextReplaceItem AItem;
        if (!ACalc(ABuffer, AItem)) return false;
        AEdit.Items.push_back(AItem);
        return true;
    };
    return ACommand;
}

const char16_t MsgReformatNeedsCompiled[] = u"格式化ABC代码的操作必须在语法高亮状态下才能进行！";
const char16_t MsgOutOfPageCount[] = u"发现并清理了%1个超出页面的符号.";
const char16_t MsgMemoTextCut[] = u"文本框的文字超过1000字，请在文本视图中修改.";

// The confirmation of the clean-up for a template, each line ended by CR LF.
QString TemplateCleanupWarning()
{
    const QStringList ALines = {
        QStringLiteral("此功能将会清除以下内容："),
        QStringLiteral("(1) 标题"),
        QStringLiteral("(2) 旋律"),
        QStringLiteral("(3) 歌词"),
        QStringLiteral("(4) Attachments符号"),
        QStringLiteral("(5) 页面符号"),
        QString(),
        QStringLiteral("将会保留以下内容："),
        QStringLiteral("(1) 标题内部各元素的垂直定位"),
        QStringLiteral("(2) 间距、行距设置(位于编辑菜单当中)"),
        QStringLiteral("(3) 字体设置(位于编辑菜单当中)"),
        QStringLiteral("(4) 其他设置(位于编辑菜单当中)"),
        QString(),
        QStringLiteral("是否继续？"),
    };
    QString AText;
    for (const QString &ALine : ALines) AText += ALine + QStringLiteral("\r\n");
    return AText;
}

} // namespace

// ---- Tidying the text -----------------------------------------------------------------------------

// Each pass works on the text the previous one left: it is applied and compiled at once. No undo
// snapshot is taken; the next edit's snapshot holds the tidied text.
bool TFormNbx4Main::Operation_ReformatABCText(bool /*bOnlyCalc*/)
{
    if (!FABCSynRichEdit || !FABCSynRichEdit->GetCompiled()) {
        TRkMyUtilsWindows::MyShowMessage(QString::fromUtf16(MsgReformatNeedsCompiled));
        return false;
    }
    const std::function<bool(const TNbx4SimpleBuffer &, TNbx4ABCTextReplaceItems &)> APasses[] = {
        [](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems) {
            return B.ABCBuffer().FormatSectionVoice_RemoveComment(AItems);
        },
        [](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems) {
            return B.ABCBuffer().FormatSectionVoice_RemoveBlankLines(AItems);
        },
        [](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems) {
            return B.FormatABCText_SectionVoice_Wrap(AItems);
        },
        [](const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems &AItems) {
            return B.Attachments_CleanUpInvalidItemAndNormalizeHorzLocation(AItems);
        },
    };
    for (const auto &APass : APasses) {
        const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
        if (!ABuffer || !ABuffer->IsEditable()) break;
        TNbx4ABCTextReplaceItems AItems;
        if (!APass(*ABuffer, AItems)) continue;
        if (FABCSynRichEdit->ReplaceText(AItems)) Redraw(false);
    }
    FABCSynRichEdit->RemoveContinueBlankLines();
    Redraw(false);
    return true;
}

// ---- Clearing -------------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_Cleanup_ForMakeTemplate()
{
    if (!TRkMyUtilsWindows::MyOkCancelBox(TemplateCleanupWarning(), QStringLiteral("警告"))) return false;
    TrecNbx4Command ACommand;
    ACommand.Calc = [](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
        if (!ABuffer.CanClearSections_ForMakeTemplate(AEdit.Items)) return false;
        TrecNbx4Selection ASelection;
        ASelection.SetToDocStart();
        AEdit.NewSelection = ASelection;
        // Whatever was highlighted is gone.
        AEdit.NewHighlight = TrecNbx4Highlight();
        return true;
    };
    ACommand.bScrollToCaretVisible = true;
    return ApplyCommand(ACommand, false);
}

bool TFormNbx4Main::Operation_Cleanup_OutOfPage()
{
    if (FEditMode != emStandard) return false;
    int32_t ACount = 0;
    TrecNbx4Command ACommand;
    ACommand.Calc = [&ACount](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
        return ABuffer.CanCleanupOutOfPage_All(AEdit.Items, ACount);
    };
    const bool bDone = ApplyCommand(ACommand, false);
    if (!bDone) ACount = 0;
    TRkMyUtilsWindows::MyShowMessage(QString::fromUtf16(MsgOutOfPageCount).arg(ACount));
    return bDone;
}

bool TFormNbx4Main::Operation_Cleanup_Section_Attachments()
{
    return ApplyCommand(OneItemCommand([this] { return FEditMode == emStandard; },
                            [](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem) {
                                return B.CanClearSection_Attachments(AItem);
                            }),
        false);
}

bool TFormNbx4Main::Operation_Cleanup_Section_Lyrics()
{
    return ApplyCommand(OneItemCommand([this] { return FEditMode == emStandard; },
                            [](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem) {
                                return B.CanClearSection_Lyric(AItem);
                            }),
        false);
}

bool TFormNbx4Main::Operation_Cleanup_Section_Page()
{
    return ApplyCommand(OneItemCommand([this] { return FEditMode == emStandard; },
                            [](const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem) {
                                return B.CanClearSection_Page(AItem);
                            }),
        false);
}

// ---- The dialogs of highlighted page symbols ------------------------------------------------------

// A text box whose text was cut when it was read is edited in the text view: its dialog would write
// the cut text back.
bool TFormNbx4Main::EditHighlight_Memo()
{
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || !ABuffer->Highlight_IsMemo()) return false;
    const TrecNbx4SectionItem_Page *AItem = ABuffer->GetSectionItemPtr_Page(ABuffer->Highlight_GetPageSymbolIndex());
    if (!AItem) return false;
    if (AItem->IsTextCut()) {
        ShowOperationFailedHint(QString::fromUtf16(MsgMemoTextCut));
        return false;
    }
    TrecNbx4FormInfo_EditMemo AInfo;
    AInfo.EditType = setChange;
    AInfo.Value = *AItem;
    return Nbx4Command_ValidateAndApplyWithDialog(AInfo, ExecuteEditMemo,
        [this](const TrecNbx4FormInfo_EditMemo &AValue, bool bOnlyCalc) {
            return Operation_EditMemo(AValue.EditType, -1, AValue.Value, bOnlyCalc);
        });
}

// The editor works on the block's title buffer; its place, width and colour stay.
bool TFormNbx4Main::EditHighlight_TitleBlockAsPageSymbol()
{
    // The same dialog and edit as a double click on the highlighted title block.
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    if (!ABuffer || !ABuffer->Highlight_IsTitleBlock()) return false;
    return Operation_DblClick_TitleBlockAsPageSymbol(ABuffer->Highlight_GetPageSymbolIndex());
}
