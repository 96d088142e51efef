/*
 * Lets the user swap, place and colour one attached glyph by reusing the special text form. The
 * inherited constructor builds the controls, then this class hides those meant for free text and
 * adds a read-only code field with a picker button. SetHMIFromInfo carries the record into the
 * controls, and GetInfoFromHMI reads them back both for the final answer and for the scratch
 * record drawn by RefreshPreview. The edit type and the host have to be set before the form is
 * filled, since filling already draws the preview.
 */
#include "Nbx4.Form.EditAttachExtend.h"

#include "MyUtils.Math.h"
#include "MyUtils.VCL.h"
#include "MyUtils.Windows.h"
#include "Nbx4.ABC.Common.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.ColorBox.h"
#include "Nbx4.Form.GetABCTextOfAttachExtend.h"
#include "Nbx4.HMI.Preview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QStringList HelpLines()
{
    return {u"“扩展符号”编辑窗口帮助"_qs, QString(37, u'-'),
        u"(1) 扩展符号在添加之后，可双击进行详细编辑修改. 还可以进行复制粘贴操作."_qs, QString(),
        u"本窗口相关快捷键："_qs, u"(1) F1-->选择扩展符号"_qs, QString(),
        u"在扩展模式下，点击某个扩展符号，使其高亮(变成蓝底白字)，然后可使用如下快捷:"_qs,
        u"(1) 上下左右方向键移动位置，加按Shift粗调."_qs, u"(2) Ctrl+左右方向键调整横向线条符号的长短. 加按Shift粗调."_qs,
        u"(3) Ctrl+上下方向键调整竖向线条符号的长短. 加按Shift粗调."_qs, u"(4) Alt+上下方向键调整大小. 加按Shift粗调."_qs,
        u"(5) Alt+左右方向键旋转. 加按Shift粗调."_qs};
}

} // namespace

// The two inherited labels have no member of their own, so they are found by caption. A caption
// changed in the special text form must be changed here too, or its label stays visible beside the
// glyph's controls.
TNbx4FormEditAttachExtend::TNbx4FormEditAttachExtend(QWidget *AParent)
    : TNbx4FormEditAttachText(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditAttachExtend"));
    setWindowTitle(QStringLiteral("编辑扩展符号"));

    // The special text's own controls that a glyph has no use for.
    for (QLabel *ALabel : findChildren<QLabel *>())
        if (ALabel->text() == QStringLiteral("文字(或代码)：") || ALabel->text() == QStringLiteral("字体："))
            ALabel->hide();
    btnedText->hide();
    btnedText->setContextMenuPolicy(Qt::NoContextMenu);
    cbbFontUsage->hide();
    btnSample->hide();

    TNbx4HMICommon::AddLabel(this, QStringLiteral("ABC代码 ："), 8, 72, 100);
    ledABCText = TNbx4HMICommon::AddEdit(this, "ledABCText", 108, 72, 150);
    ledABCText->setReadOnly(true);
    ledABCText->setEnabled(false);
    btnSelectSymbol = new QPushButton(QStringLiteral("选择符号 (快捷键F1)"), this);
    btnSelectSymbol->setObjectName(QStringLiteral("btnSelectSymbol"));
    btnSelectSymbol->setAutoDefault(false);
    btnSelectSymbol->setGeometry(266, 70, 122, 28);
    connect(btnSelectSymbol, &QPushButton::clicked, this, [this] { RunGuarded([this] { SelectSymbolNow(); }); });
    connect(ledABCText, &QLineEdit::textChanged, this, [this] { RunGuarded([this] { RefreshPreview(); }); });
    // Drops the connection to the inherited ShowHelp. Without this, one click would show the
    // special text's help as well as the help for extension symbols.
    btnHelp->disconnect();
    connect(btnHelp, &QPushButton::clicked, this, [this] { RunGuarded([this] { ShowExtendHelp(); }); });
}

void TNbx4FormEditAttachExtend::SetHMIFromInfo(const TrecNbx4FormInfo_EditAttachments &AInfo)
{
    SetCaptionByEditType(QStringLiteral("添加扩展符号"), QStringLiteral("修改扩展符号"), QStringLiteral("删除扩展符号"));
    ColorBox->FollowDisplayMode(lblColor);
    if (!AInfo.Value.IsExtend()) return;
    const TrecNbx4SymbolAttachExtend &E = AInfo.Value.Extend;
    TRkMyUtilsVCL::LabeledEdit_SetText(ledABCText, ABC_Text_RemoveBraces(E.GetABCText()));
    // True makes the numbers go in through setText, so a changed field redraws at once from a
    // half-filled form. The call below draws the finished state.
    SetPlacementToHMI(AInfo, E, true);
    RefreshPreview();
}

void TNbx4FormEditAttachExtend::GetInfoFromHMI(TrecNbx4FormInfo_EditAttachments &AInfo) const
{
    AInfo.EditType = EditType();
    if (!AInfo.Value.IsExtend()) return;
    TrecNbx4SymbolAttachExtend &E = AInfo.Value.Extend;
    // The braces added here are the outer pair of the glyph list. A picked \xF000 stands in the
    // field as {\xF000} and is stored as {{\xF000}}.
    E.SetABCTextFromEscapedText(QStringLiteral("{") + ledABCText->text() + QStringLiteral("}"));
    GetPlacementFromHMI(AInfo, E);
}

// A blank code and a number that fails the check both refuse with the same message.
bool TNbx4FormEditAttachExtend::Check()
{
    if (ABC_Text_IsBlank(ledABCText->text()) || !TNbx4HMICommon::CheckAllLabledEditsOfForm(this, NumericEdits())) {
        TRkMyUtilsWindows::MyShowMessage(QString::fromUtf16(Nbx4Message_InvalidNumber));
        return false;
    }
    return true;
}

// Cancelling the picker leaves the field and the preview as they were.
void TNbx4FormEditAttachExtend::SelectSymbolNow()
{
    TrecNbx4FormInfo_GetABCTextOfAttachExtend AInfo;
    AInfo.SetToDefaultForInternalUsage();
    // The picker deals in one glyph; the edit holds the glyph list's items, here the one glyph's.
    AInfo.ABCText = ABC_Text_RemoveBraces(ledABCText->text());
    if (!ExecuteGetABCTextOfAttachExtend(AInfo)) return;
    TRkMyUtilsVCL::LabeledEdit_SetText(ledABCText, QStringLiteral("{") + AInfo.ABCText + QStringLiteral("}"));
    RefreshPreview();
}

void TNbx4FormEditAttachExtend::ShowExtendHelp()
{
    TRkMyUtilsWindows::MyShowMessage(HelpLines().join(QStringLiteral("\r\n")));
}

void TNbx4FormEditAttachExtend::RefreshPreview()
{
    if (!ledABCText) return; // while the special text's part of the form is built
    imgPreview->SizePictureToControl();
    imgPreview->update();
    TrecNbx4FormInfo_EditAttachments AItem;
    // The scratch record must be an extension symbol before GetInfoFromHMI runs, because that
    // method fills nothing but the edit type for other kinds. The caller's record is not touched
    // by a redraw.
    AItem.Value.SetToDefaultForExtend();
    AItem.EditType = EditType();
    GetInfoFromHMI(AItem);
    QRect ARect;
    DrawAttachExtendPreview(
        imgPreview->Picture(), AItem.Value.Extend, PreviewSetting(AItem.Value.Header.OffsetCoef), false, ARect);
    SetPreviewTextRect(ARect);
}

bool TNbx4FormEditAttachExtend::FormKeyDown(QKeyEvent *AKey)
{
    // Masking to these three modifiers lets the exact comparisons below ignore other flags, such
    // as the one for keypad keys.
    const Qt::KeyboardModifiers AMods = AKey->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (AKey->key() == Qt::Key_F1 && AMods == Qt::ShiftModifier) {
        ShowExtendHelp();
        return true;
    }
    if (AKey->key() == Qt::Key_F1 && AMods == Qt::NoModifier) {
        SelectSymbolNow();
        return true;
    }
    // F2 stops here because there is no text to correct. The last line calls the modal form's
    // handler directly, skipping the special text's own, whose F1 and F2 work on the hidden text
    // field.
    if (AKey->key() == Qt::Key_F2) return false;
    return TNbx4FormModal::FormKeyDown(AKey);
}

bool ExecuteEditAttachExtend(TrecNbx4FormInfo_EditAttachments &AInfo, const TNbx4SimpleBuffer *AScoreBuffer)
{
    // A stand-in installed for the attachment record answers in the form's place.
    if (Nbx4DialogRunnerInstalled<TrecNbx4FormInfo_EditAttachments>()) return Nbx4RunDialog(AInfo);
    const std::unique_ptr<TNbx4FormEditAttachExtend> AForm = std::make_unique<TNbx4FormEditAttachExtend>();
    // SetEditType and SetHost come before SetHMIFromInfo, whose RefreshPreview already reads the
    // edit type and the host. The record changes only after OK, so a cancelled dialog leaves it as
    // it was.
    AForm->SetEditType(AInfo.EditType);
    AForm->SetHost(AScoreBuffer, AInfo.AttachTo);
    AForm->SetHMIFromInfo(AInfo);
    if (AForm->ShowModal() != mrOk) return false;
    AForm->GetInfoFromHMI(AInfo);
    return true;
}
