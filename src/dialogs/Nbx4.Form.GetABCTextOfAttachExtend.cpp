/*
 * Lets the user pick one glyph from a symbol palette and hands it back as escaped ABC text. The
 * read-only edit holds the whole choice: SymbolClicked writes the text there, and both the preview
 * and the result read it back through GetInfoFromHMI, so what is drawn is what OK returns.
 * ExecuteGetABCTextOfAttachExtend hands the job to an installed dialog runner if there is one, and
 * otherwise shows the form on a copy of the caller's record.
 */
#include "Nbx4.Form.GetABCTextOfAttachExtend.h"

#include "MyUtils.VCL.h"
#include "Nbx4.Component.PageControlCoreSymbol.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.Symbol.AttachExtend.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormNbx4GetABCTextOfAttachExtend::TFormNbx4GetABCTextOfAttachExtend(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("FormNbx4GetABCTextOfAttachExtend"));
    setWindowTitle(QStringLiteral("选择扩展符号(获取扩展符号的ABC代码)"));
    setFixedSize(700, 470);

    gbExtendSymbols = new QGroupBox(this);
    gbExtendSymbols->setObjectName(QStringLiteral("gbExtendSymbols"));
    gbExtendSymbols->setGeometry(8, 8, 500, 412);
    auto *ALayout = new QVBoxLayout(gbExtendSymbols);
    ALayout->setContentsMargins(4, 4, 4, 4);
    // Palette clicks go through RunGuarded, so an exception from the handler closes the dialog and
    // does not unwind through Qt's event code.
    PageControlCoreSymbol = new TNbx4PageControlCoreSymbol(
        [this](QObject *, char16_t AUnicode) { RunGuarded([this, AUnicode] { SymbolClicked(AUnicode); }); },
        gbExtendSymbols);
    ALayout->addWidget(PageControlCoreSymbol);

    gbNote = new QGroupBox(QStringLiteral("说明"), this);
    gbNote->setObjectName(QStringLiteral("gbNote"));
    gbNote->setGeometry(516, 8, 176, 130);
    auto *ANote = new QLabel(QStringLiteral("添加了扩展符号\n之后，可以在扩\n展模式下双击修\n改，或者移动位\n置调整大小等。"), gbNote);
    ANote->setGeometry(8, 20, 160, 100);

    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setGeometry(516, 146, 176, 200);
    imgPreview = new TRkImage(gbPreview);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setGeometry(8, 20, 160, 170);
    imgPreview->SizePictureToControl();

    TNbx4HMICommon::AddLabel(this, QStringLiteral("ABC代码："), 516, 356, 70);
    ledFinalText = TNbx4HMICommon::AddEdit(this, "ledFinalText", 586, 356, 106);
    ledFinalText->setReadOnly(true);

    btnOK->setGeometry(516, 430, 80, 28);
    btnCancel->setGeometry(612, 430, 80, 28);
}

void TFormNbx4GetABCTextOfAttachExtend::SetHMIFromInfo(const TrecNbx4FormInfo_GetABCTextOfAttachExtend &AInfo)
{
    setWindowTitle(AInfo.bForExternalUsage ? QStringLiteral("简易添加扩展符号") : QStringLiteral("选择扩展符号"));
    gbNote->setVisible(AInfo.bForExternalUsage);
    // An index outside the palette leaves the current page as it is.
    if (AInfo.InitPageIndex >= 0 && AInfo.InitPageIndex < PageControlCoreSymbol->count())
        PageControlCoreSymbol->setCurrentIndex(AInfo.InitPageIndex);
    TRkMyUtilsVCL::LabeledEdit_SetText(ledFinalText, AInfo.ABCText);
    RefreshPreview();
}

void TFormNbx4GetABCTextOfAttachExtend::GetInfoFromHMI(TrecNbx4FormInfo_GetABCTextOfAttachExtend &AInfo) const
{
    // This resets the whole record, so after OK bForExternalUsage is false and InitPageIndex is 8,
    // whatever the caller passed in.
    AInfo.SetToDefaultForInternalUsage();
    AInfo.ABCText = ledFinalText->text();
}

void TFormNbx4GetABCTextOfAttachExtend::SymbolClicked(char16_t AUnicode)
{
    TRkMyUtilsVCL::LabeledEdit_SetText(ledFinalText, ABC_EscapeChar(QChar(AUnicode), true, false, false));
    RefreshPreview();
}

void TFormNbx4GetABCTextOfAttachExtend::RefreshPreview()
{
    TrecNbx4FormInfo_GetABCTextOfAttachExtend AInfo;
    GetInfoFromHMI(AInfo);
    // Zero means that the edit holds no glyph, so there is no symbol to build and the preview gets
    // no builder.
    if (AInfo.GetUnicode() == 0) {
        DrawSymbolPreviewToImage(imgPreview, nullptr);
        imgPreview->update();
        return;
    }
    const TrecNbx4SymbolAttachExtend ARec = AInfo.ToRecNbx4SymbolAttachExtend();
    DrawSymbolPreviewToImage(imgPreview, [&ARec] { return std::make_unique<TNbx4SymbolAttachExtend>(ARec); });
    imgPreview->update();
}

bool ExecuteGetABCTextOfAttachExtend(TrecNbx4FormInfo_GetABCTextOfAttachExtend &AInfo)
{
    if (Nbx4DialogRunnerInstalled<TrecNbx4FormInfo_GetABCTextOfAttachExtend>()) return Nbx4RunDialog(AInfo);
    // The form works on a copy, so AInfo stays unchanged after Cancel and after OK without a
    // glyph.
    TrecNbx4FormInfo_GetABCTextOfAttachExtend ARecord = AInfo;
    if (!Nbx4ExecuteForm<TFormNbx4GetABCTextOfAttachExtend>(ARecord)) return false;
    // No glyph chosen: nothing to add, as after Cancel.
    if (ARecord.GetUnicode() == 0) return false;
    AInfo = ARecord;
    return true;
}
