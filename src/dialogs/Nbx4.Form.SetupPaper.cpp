/*
 * Edits paper size, orientation and margins in whole millimetres. A listed paper and the
 * orientation together fill the width and height edits, which are open to typing only for the
 * custom entry; PaperOrOrientationClick keeps that rule after a click and after SetValue. SetValue
 * brings a record to the screen, GetInfoFromHMI reads the edits back, and Check tests both the
 * texts and the resulting record.
 */
#include "Nbx4.Form.SetupPaper.h"

#include "MyUtils.RadioGroup.h"
#include "MyUtils.VCL.h"
#include "MyUtils.Windows.h"
#include "Nbx4.ABC.SectionOptions.h"
#include "Nbx4.Basic.Globals.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Width x height in portrait of the radio entries A4, B5, A3.
struct TPaperEntry
{
    TNbx4PaperSize Size;
    float W, H;
};
// In the order of the radio entries, as the chosen index is used directly on this table.
constexpr TPaperEntry cPaperEntries[] = {{psA4, 210.0f, 297.0f}, {psB5, 176.0f, 250.0f}, {psA3, 297.0f, 420.0f}};
// Both the index of the custom entry and the number of listed papers, so a paper added to the
// table and the radio group must raise it too.
constexpr int32_t cCustomIndex = 3;

} // namespace

void TNbx4FormEditOptions_SetupPaper::SetToDefault()
{
    // Starts from the paper of the current document options, whereas btnDefaultClick goes back to
    // a newly constructed record.
    Value = Nbx4Globals().DocOptions.Param_Paper;
}

TNbx4FormSetupPaper::TNbx4FormSetupPaper(QWidget *AParent)
    : TNbx4FormEditOptions(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormSetupPaper"));
    setWindowTitle(QStringLiteral("页面设置"));

    // Created without a parent, like the other groups: the widgets become the form's children when
    // their layout is added to ALayout.
    rdgPaper = new TRkRadioGroup(QStringLiteral("纸张"));
    rdgPaper->setObjectName(QStringLiteral("rdgPaper"));
    rdgPaper->SetItems({QStringLiteral("A4"), QStringLiteral("B5"), QStringLiteral("A3"), QStringLiteral("自定义")});
    rdgPaper->SetColumns(2);
    rdgOrientation = new TRkRadioGroup(QStringLiteral("方向"));
    rdgOrientation->setObjectName(QStringLiteral("rdgOrientation"));
    rdgOrientation->SetItems({QStringLiteral("纵向"), QStringLiteral("横向")});

    // Builds one row of a grid: caption, edit and, for a margin, the up-down buttons. The width
    // and height get none, so they stay out of udMargins.
    const auto MakeEdit = [this](QGridLayout *AGrid, int32_t ARow, const QString &ACaption, const char *AName,
                              bool bUpDown) {
        auto *AEdit = new QLineEdit;
        AEdit->setObjectName(QString::fromLatin1(AName));
        AEdit->setAlignment(Qt::AlignRight);
        AEdit->setFixedWidth(60);
        // Whole millimetres: digits only.
        AEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), AEdit));
        AGrid->addWidget(new QLabel(ACaption), ARow, 0, Qt::AlignRight);
        AGrid->addWidget(AEdit, ARow, 1);
        if (bUpDown) {
            // A margin steps by 1 mm and stops at 0; the step asks only for numbers, so that a
            // margin of 0 (which OK refuses) can still be stepped up again.
            auto *AUpDown = new TNbx4UpDown(AEdit, 1.0f, 0, 0.0f, 99999.0f, this);
            connect(AUpDown, &TNbx4UpDown::Click, this, [this, AUpDown](TNbx4UDBtnType AButton) {
                RunGuarded([=, this] { MarginUpDownClick(AUpDown, AButton); });
            });
            AGrid->addWidget(AUpDown, ARow, 2);
            udMargins.push_back(AUpDown);
        }
        return AEdit;
    };
    gbMargins = new QGroupBox(QStringLiteral("页面边距(mm)"));
    auto *AMargins = new QGridLayout(gbMargins);
    edtMarginLeft = MakeEdit(AMargins, 0, QStringLiteral("左边距："), "edtMarginLeft", true);
    edtMarginRight = MakeEdit(AMargins, 1, QStringLiteral("右边距："), "edtMarginRight", true);
    edtMarginTop = MakeEdit(AMargins, 2, QStringLiteral("上边距："), "edtMarginTop", true);
    edtMarginBottom = MakeEdit(AMargins, 3, QStringLiteral("下边距："), "edtMarginBottom", true);
    gbSize = new QGroupBox(QStringLiteral("纸张大小(mm)"));
    auto *ASize = new QGridLayout(gbSize);
    edtWidth = MakeEdit(ASize, 0, QStringLiteral("宽度："), "edtWidth", false);
    edtHeight = MakeEdit(ASize, 1, QStringLiteral("高度："), "edtHeight", false);

    auto *ALayout = new QVBoxLayout(this);
    auto *ATop = new QHBoxLayout;
    auto *ALeft = new QVBoxLayout;
    ALeft->addWidget(rdgPaper);
    ALeft->addWidget(rdgOrientation);
    ALeft->addWidget(gbSize);
    ATop->addLayout(ALeft);
    ATop->addWidget(gbMargins);
    ALayout->addLayout(ATop);
    ALayout->addLayout(CreateButtonRow());

    // Both groups share a handler because the width and height depend on the two choices together.
    connect(rdgPaper, &TRkRadioGroup::Click, this, [this] { RunGuarded([this] { PaperOrOrientationClick(); }); });
    connect(rdgOrientation, &TRkRadioGroup::Click, this,
        [this] { RunGuarded([this] { PaperOrOrientationClick(); }); });
}

std::vector<QLineEdit *> TNbx4FormSetupPaper::NumericEdits() const
{
    // The list behind both Check and the margin steps. A numeric edit added to the form has to be
    // added here, or its text goes unchecked.
    return {edtMarginLeft, edtMarginRight, edtMarginTop, edtMarginBottom, edtWidth, edtHeight};
}

void TNbx4FormSetupPaper::PaperOrOrientationClick()
{
    const int32_t APaper = rdgPaper->GetItemIndex();
    // No selection (-1) counts as custom, which also keeps the table from being indexed with it.
    const bool bCustom = APaper < 0 || APaper >= cCustomIndex;
    if (!bCustom) {
        const TPaperEntry &E = cPaperEntries[APaper];
        const bool bLandscape = rdgOrientation->GetItemIndex() == 1;
        // Landscape swaps the two sides: A4 gives 297 x 210 in place of 210 x 297. For custom the
        // edits keep their last numbers, so switching from A4 to custom starts from the A4 size.
        TRkMyUtilsVCL::LabeledEdit_SetValue(edtWidth, bLandscape ? E.H : E.W, 0);
        TRkMyUtilsVCL::LabeledEdit_SetValue(edtHeight, bLandscape ? E.W : E.H, 0);
    }
    gbSize->setEnabled(bCustom);
    // A custom size has its orientation in the width and height themselves, so the choice is
    // closed.
    rdgOrientation->setEnabled(!bCustom);
}

void TNbx4FormSetupPaper::SetValue(const TrecNbx4DocOptionsParam_Paper &AValue)
{
    TNbx4PaperSize APaperSize = psOther;
    bool bLandscape = false;
    AValue.GetPaperSizeAndOrientation(APaperSize, bLandscape);
    // A size that matches no listed paper stays at the custom entry.
    int32_t AIndex = cCustomIndex;
    for (int32_t I = 0; I < cCustomIndex; ++I)
        if (cPaperEntries[I].Size == APaperSize) AIndex = I;
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgPaper, AIndex);
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgOrientation, bLandscape ? 1 : 0);
    // Only a custom size is written here; for a listed paper PaperOrOrientationClick fills the
    // edits from the table.
    if (AIndex == cCustomIndex) {
        TRkMyUtilsVCL::LabeledEdit_SetValue(edtWidth, AValue.Width, 0);
        TRkMyUtilsVCL::LabeledEdit_SetValue(edtHeight, AValue.Height, 0);
    }
    // Must follow the setting of both radio groups, since it reads them. It also opens or closes
    // the size edits and the orientation.
    PaperOrOrientationClick();
    TRkMyUtilsVCL::LabeledEdit_SetValue(edtMarginLeft, AValue.MarginLeft, 0);
    TRkMyUtilsVCL::LabeledEdit_SetValue(edtMarginRight, AValue.MarginRight, 0);
    TRkMyUtilsVCL::LabeledEdit_SetValue(edtMarginTop, AValue.MarginTop, 0);
    TRkMyUtilsVCL::LabeledEdit_SetValue(edtMarginBottom, AValue.MarginBottom, 0);
}

void TNbx4FormSetupPaper::SetHMIFromInfo(const TNbx4FormEditOptions_SetupPaper &AInfo)
{
    SetValue(AInfo.Value);
}

void TNbx4FormSetupPaper::GetInfoFromHMI(TNbx4FormEditOptions_SetupPaper &AInfo) const
{
    // The default record supplies the fallback passed along with each edit. That is why Check also
    // tests the texts: a value read here need not be what the edit shows.
    const TrecNbx4DocOptionsParam_Paper D;
    TrecNbx4DocOptionsParam_Paper &V = AInfo.Value;
    V.Width = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(edtWidth, D.Width);
    V.Height = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(edtHeight, D.Height);
    V.MarginLeft = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(edtMarginLeft, D.MarginLeft);
    V.MarginRight = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(edtMarginRight, D.MarginRight);
    V.MarginTop = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(edtMarginTop, D.MarginTop);
    V.MarginBottom = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(edtMarginBottom, D.MarginBottom);
}

void TNbx4FormSetupPaper::MarginUpDownClick(TNbx4UpDown *ASender, TNbx4UDBtnType AButton)
{
    // All six edits are tested, not just the stepped one, so a bad height also stops a margin from
    // stepping.
    if (!TNbx4HMICommon::CheckAllLabledEditsOfForm(this, NumericEdits())) {
        TRkMyUtilsWindows::MyShowMessage(QString::fromUtf16(Nbx4Message_InvalidNumber));
        return;
    }
    TRkMyUtilsVCL::LabeledEdit_AdjustValue(ASender->Associate(), ASender->Delta(), AButton == btPrev,
        ASender->MinValue(), ASender->MaxValue(), ASender->FracDigitCount());
}

bool TNbx4FormSetupPaper::Check()
{
    // Read into a record of its own, so that a refused input leaves the caller's record alone.
    TNbx4FormEditOptions_SetupPaper AInfo;
    GetInfoFromHMI(AInfo);
    // The values must also be ones the document's option line can hold (above 10 mm of paper), or
    // the line written would be refused when the score is read.
    TrecNbx4ABCParseInfo_OptionItem ALine;
    ALine.Initialize_Paper();
    ALine.Param_Paper = AInfo.Value;
    // The texts are tested first, then the record by its own rules, then the option line.
    // Whichever fails, the same message is shown and false is returned.
    if (TNbx4HMICommon::CheckAllLabledEditsOfForm(this, NumericEdits()) && AInfo.Value.Check()
        && ABC_SectionOptions_TextHolds(ALine))
        return true;
    TRkMyUtilsWindows::MyShowMessage(QString::fromUtf16(Nbx4Message_InvalidNumber));
    return false;
}

void TNbx4FormSetupPaper::btnDefaultClick()
{
    // Goes through SetValue so that the paper, the orientation and the enabled state follow the
    // numbers. It changes only the controls.
    SetValue(TrecNbx4DocOptionsParam_Paper());
}

bool ExecuteSetupPaper(TNbx4FormEditOptions_SetupPaper &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormSetupPaper>(AInfo);
}
