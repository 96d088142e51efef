/*
 * Shows a text and its automatic correction side by side, each with a drawn preview. The controls
 * hold the state: both previews and the final result are read back from them through
 * GetInfoFromHMI, so a text must be in its control before its side is redrawn. DetectNow is the
 * step that carries data from the old side to the new one, by way of DetectABCText.
 * ExecuteDetectABCText fills the form, corrects once, shows it and copies the texts back on
 * acceptance.
 */
#include "Nbx4.Form.DetectABCText.h"

#include "MyUtils.VCL.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.Symbol.AttachText.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// ---- The record ------------------------------------------------------------------------------------

std::unique_ptr<TNbx4SymbolAttachText> TrecNbx5FormInfo_DetectABCText::GetSymbol(bool bOld) const
{
    TrecNbx4SymbolAttachText ARec;
    ARec.InitializeToNormalText(bOld ? ABCText_Old : ABCText_New, fuAttachText1, TNbx4AttachmentsOcupyTypes());
    auto ASymbol = std::make_unique<TNbx4SymbolAttachText>(ARec);
    ASymbol->Update(true);
    return ASymbol;
}

// ---- The dialog ------------------------------------------------------------------------------------

namespace {

const QStringList &Samples()
{
    // The samples cover the forms the correction knows. For "1=bE 2/4 3/4" the separators before
    // the meters are dropped and one group results, {1=bE,2/4,3/4}; "高音降3" first becomes "高音b3",
    // then "b3g", and ends as {b3g}.
    static const QStringList ASamples = {u"1=C 2/4"_qs, u"1=bE 2/4 3/4"_qs, u"2/4 3/4 4/4"_qs, u"1=#A 筒音作低音2"_qs,
        u"音域从低音3一直到高音5"_qs, u"转1=bB (前2=后3)"_qs, u"A调转bB调"_qs, u"升4"_qs, u"高音降3"_qs, u"D调"_qs,
        u"降B调"_qs, u"每分钟120拍"_qs};
    return ASamples;
}

// The symbol of one side of the record, fitted at 0.9 in black; a text that cannot be built
// leaves the picture as it was.
void DrawSide(TRkImage *AImage, const TrecNbx5FormInfo_DetectABCText &AInfo, bool bOld)
{
    std::unique_ptr<TNbx4SymbolAttachText> ASymbol;
    try {
        // The symbol is built before the picture is touched. With the clearing first, a code that
        // is still half typed would wipe the last good preview.
        ASymbol = AInfo.GetSymbol(bOld);
    } catch (...) {
        return;
    }
    AImage->SizePictureToControl();
    AImage->update();
    ASymbol->SetColor(0xFF000000u);
    DrawSymbolToImage(AImage, ASymbol.get(), true, 0.9f, false);
}

} // namespace

TNbx5FormDetectABCText::TNbx5FormDetectABCText(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx5FormDetectABCText"));
    setWindowTitle(QStringLiteral("自动更正"));
    setFixedSize(640, 300);

    gbOld = new QGroupBox(this);
    gbOld->setObjectName(QStringLiteral("gbOld"));
    gbOld->setGeometry(8, 8, 270, 240);
    lblOld = new QLabel(QStringLiteral("旧的ABC代码："), gbOld);
    lblOld->setGeometry(8, 12, 254, 18);
    cbbOldText = new QComboBox(gbOld);
    cbbOldText->setObjectName(QStringLiteral("cbbOldText"));
    cbbOldText->setEditable(true);
    // Typed text stays out of the drop-down list, which keeps only the samples.
    cbbOldText->setInsertPolicy(QComboBox::NoInsert);
    cbbOldText->setMaxVisibleItems(16);
    cbbOldText->addItems(Samples());
    cbbOldText->setGeometry(8, 32, 254, 24);
    imgPreviewOld = new TRkImage(gbOld);
    imgPreviewOld->setObjectName(QStringLiteral("imgPreviewOld"));
    imgPreviewOld->setGeometry(8, 64, 254, 166);
    imgPreviewOld->SizePictureToControl();

    lblArrow = new QLabel(QStringLiteral("======>"), this);
    lblArrow->setAlignment(Qt::AlignCenter);
    lblArrow->setGeometry(282, 80, 76, 18);
    btnDetect = new QPushButton(QStringLiteral("自动更正(F1)"), this);
    btnDetect->setObjectName(QStringLiteral("btnDetect"));
    // Keeps this button from becoming the dialog's default button when it has the focus.
    btnDetect->setAutoDefault(false);
    btnDetect->setGeometry(282, 104, 76, 26);
    lblDetectResult = new QLabel(this);
    lblDetectResult->setObjectName(QStringLiteral("lblDetectResult"));
    lblDetectResult->setAlignment(Qt::AlignCenter);
    lblDetectResult->setGeometry(282, 136, 76, 18);

    gbNew = new QGroupBox(this);
    gbNew->setObjectName(QStringLiteral("gbNew"));
    gbNew->setGeometry(362, 8, 270, 240);
    lblNew = new QLabel(QStringLiteral("新的ABC代码："), gbNew);
    lblNew->setGeometry(8, 12, 254, 18);
    ledNewText = new QLineEdit(gbNew);
    ledNewText->setObjectName(QStringLiteral("ledNewText"));
    ledNewText->setReadOnly(true);
    ledNewText->setGeometry(8, 32, 254, 24);
    imgPreviewNew = new TRkImage(gbNew);
    imgPreviewNew->setObjectName(QStringLiteral("imgPreviewNew"));
    imgPreviewNew->setGeometry(8, 64, 254, 166);
    imgPreviewNew->SizePictureToControl();

    lblQuestion = new QLabel(QStringLiteral("是否接受自动更正的结果？"), this);
    lblQuestion->setGeometry(8, 262, 300, 26);
    btnOK->setText(QStringLiteral("接 受"));
    btnCancel->setText(QStringLiteral("不 接 受"));
    btnOK->setGeometry(436, 262, 92, 28);
    btnCancel->setGeometry(540, 262, 92, 28);

    // The signals are connected last, so filling the combo box with samples above draws nothing.
    // Typing redraws the old side only; the correction itself waits for the button or F1.
    connect(cbbOldText, &QComboBox::editTextChanged, this, [this] { RunGuarded([this] { RefreshPreview_Old(); }); });
    connect(btnDetect, &QPushButton::clicked, this, [this] { RunGuarded([this] { DetectNow(); }); });
}

void TNbx5FormDetectABCText::SetHMIFromInfo(const TrecNbx5FormInfo_DetectABCText &AInfo)
{
    TRkMyUtilsVCL::ComboBox_SetText(cbbOldText, AInfo.ABCText_Old);
    TRkMyUtilsVCL::LabeledEdit_SetText(ledNewText, AInfo.ABCText_New);
    // Setting ledNewText has no redraw connected to it, so both sides are drawn explicitly once
    // both texts are in place.
    RefreshPreview();
}

void TNbx5FormDetectABCText::GetInfoFromHMI(TrecNbx5FormInfo_DetectABCText &AInfo) const
{
    AInfo.ABCText_Old = cbbOldText->currentText();
    AInfo.ABCText_New = ledNewText->text();
}

void TNbx5FormDetectABCText::DetectNow()
{
    const QString AOld = cbbOldText->currentText();
    // For "D调" the result is {1=D} and the label reports a change. For {1=D} the braces are
    // removed, the key is recognised again and the same text comes back, so the label says that
    // nothing changed.
    const QString ANew = DetectABCText(AOld);
    TRkMyUtilsVCL::LabeledEdit_SetText(ledNewText, ANew);
    TRkMyUtilsVCL::Label_SetText(lblDetectResult, ANew != AOld ? QStringLiteral("更正之后") : QStringLiteral("没有变化"));
    RefreshPreview_New();
}

void TNbx5FormDetectABCText::RefreshPreview()
{
    RefreshPreview_Old();
    RefreshPreview_New();
}

void TNbx5FormDetectABCText::RefreshPreview_Old()
{
    TrecNbx5FormInfo_DetectABCText AInfo;
    GetInfoFromHMI(AInfo);
    // The record carries both texts, and the last argument chooses which of them is drawn.
    DrawSide(imgPreviewOld, AInfo, true);
}

void TNbx5FormDetectABCText::RefreshPreview_New()
{
    TrecNbx5FormInfo_DetectABCText AInfo;
    GetInfoFromHMI(AInfo);
    DrawSide(imgPreviewNew, AInfo, false);
}

bool TNbx5FormDetectABCText::FormKeyDown(QKeyEvent *AKey)
{
    if (AKey->key() == Qt::Key_F1) {
        DetectNow();
        return false;
    }
    return TNbx4FormModal::FormKeyDown(AKey);
}

bool ExecuteDetectABCText(TrecNbx5FormInfo_DetectABCText &AInfo)
{
    const std::unique_ptr<TNbx5FormDetectABCText> AForm = std::make_unique<TNbx5FormDetectABCText>();
    AForm->SetHMIFromInfo(AInfo);
    // This must follow SetHMIFromInfo, because DetectNow reads the old text from the combo box. It
    // also replaces whatever ABCText_New the caller passed in.
    AForm->DetectNow();
    // On refusal the caller's record is left exactly as it was.
    if (AForm->ShowModal() != mrOk) return false;
    AForm->GetInfoFromHMI(AInfo);
    return true;
}
