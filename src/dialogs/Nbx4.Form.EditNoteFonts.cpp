/*
 * Edits the face, height and width ratio of the main digits and previews them on sample notes.
 * SetValue writes a digit record into the three controls and GetInfoFromHMI reads them back.
 * Typing, the up-downs and the face list all lead to a redraw, for which RefreshPreview puts the
 * edited record into the document options and draws two short scores with it.
 */
#include "Nbx4.Form.EditNoteFonts.h"

#include "MyUtils.VCL.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.HMI.PreviewOptionsGuard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

void TrecNbx4FormInfo_EditNoteFonts::SetToDefault()
{
    // Starts from the digit options of the current document, unlike btnDefaultClick, which uses a
    // newly constructed record.
    Value = Nbx4Globals().DocOptions.Param_MainDigit;
}

TNbx4FormEditNoteFonts::TNbx4FormEditNoteFonts(QWidget *AParent)
    : TNbx4FormEditOptions(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditNoteFonts"));
    setWindowTitle(QStringLiteral("设置音符字体"));

    auto *gbFace = new QGroupBox(QStringLiteral("字型"));
    cmbFace = new QComboBox(gbFace);
    cmbFace->setObjectName(QStringLiteral("cmbFace"));
    // The item order must match TNbx4DigitFace, since SetValue and GetInfoFromHMI cast between
    // index and face; the last item, index 3, is dfFace3.
    cmbFace->addItems({QStringLiteral("标准"), QStringLiteral("典雅"), QStringLiteral("端庄"), QStringLiteral("手写")});
    (new QVBoxLayout(gbFace))->addWidget(cmbFace);

    auto *gbParams = new QGroupBox(QStringLiteral("参数"));
    auto *AGrid = new QGridLayout(gbParams);
    // An up-down of these edits does nothing while its edit holds no number (no message).
    const auto MakeEdit = [&](int32_t ARow, const QString &ACaption, const char *AName, const QString &ADesign,
                              float AMin, float AMax, QLineEdit *&AEdit, TNbx4UpDown *&AUpDown) {
        AEdit = new QLineEdit(ADesign);
        AEdit->setObjectName(QString::fromLatin1(AName));
        AEdit->setAlignment(Qt::AlignRight);
        AEdit->setFixedWidth(60);
        // Step 0.05 with two decimals: from 3.00 one click leads to 3.05 or 2.95. AEdit and
        // AUpDown are references to the form's members, so both are filled in here.
        AUpDown = new TNbx4UpDown(AEdit, 0.05f, 2, AMin, AMax, this);
        // Captures the pointer by value, so the handler keeps its own up-down after MakeEdit
        // returns; the connection must therefore come after the assignment above.
        connect(AUpDown, &TNbx4UpDown::Click, this, [this, AUpDown](TNbx4UDBtnType AButton) {
            RunGuarded([=, this] {
                TRkMyUtilsVCL::LabeledEdit_AdjustValue(AUpDown->Associate(), AUpDown->Delta(), AButton == btPrev,
                    AUpDown->MinValue(), AUpDown->MaxValue(), AUpDown->FracDigitCount());
                // Needed because the adjusted text is set by code, and textEdited fires only for
                // the user's own typing.
                RefreshPreview();
            });
        });
        // With textEdited, values written by SetValue do not start a redraw for each field.
        connect(AEdit, &QLineEdit::textEdited, this, [this] { ChangedRefresh(); });
        AGrid->addWidget(new QLabel(ACaption), ARow, 0, Qt::AlignRight);
        AGrid->addWidget(AEdit, ARow, 1);
        AGrid->addWidget(AUpDown, ARow, 2);
    };
    // The limits are held by the up-downs: 2 to 6 for the height and 0.5 to 1.5 for the ratio.
    MakeEdit(0, QStringLiteral("大小："), "edtHeight", QStringLiteral("3.00"), 2.0f, 6.0f, edtHeight, udHeight);
    MakeEdit(1, QStringLiteral("宽高比："), "edtWHRatio", QStringLiteral("0.80"), 0.5f, 1.5f, edtWHRatio, udWHRatio);

    auto *gbPreview = new QGroupBox(QStringLiteral("预览"));
    gbPreview->setObjectName(QStringLiteral("gbPreview"));
    auto *APreviews = new QHBoxLayout(gbPreview);
    imgPreview1 = new TRkImage;
    imgPreview1->setObjectName(QStringLiteral("imgPreview1"));
    imgPreview1->setFixedSize(227, 101);
    imgPreview2 = new TRkImage;
    imgPreview2->setObjectName(QStringLiteral("imgPreview2"));
    imgPreview2->setFixedSize(79, 101);
    APreviews->addWidget(imgPreview1);
    APreviews->addWidget(imgPreview2);

    auto *ALayout = new QVBoxLayout(this);
    auto *ATop = new QHBoxLayout;
    auto *ALeft = new QVBoxLayout;
    ALeft->addWidget(gbFace);
    ALeft->addWidget(gbParams);
    ATop->addLayout(ALeft);
    ATop->addWidget(gbPreview);
    ALayout->addLayout(ATop);
    ALayout->addLayout(CreateButtonRow());

    // Connected after the items are added, because filling an empty combo box already changes its
    // index from -1 to 0.
    connect(cmbFace, &QComboBox::currentIndexChanged, this, [this] { ChangedRefresh(); });
}

// Writes the controls without redrawing; SetHMIFromInfo calls RefreshPreview once all three hold
// the new values.
void TNbx4FormEditNoteFonts::SetValue(const TrecNbx4DocOptionsParam_Digit &AValue)
{
    TRkMyUtilsVCL::ComboBox_SetItemIndex(cmbFace, int32_t(AValue.Face));
    TRkMyUtilsVCL::LabeledEdit_SetValue(edtHeight, AValue.Height, 2);
    TRkMyUtilsVCL::LabeledEdit_SetValue(edtWHRatio, AValue.WHRatio, 2);
}

void TNbx4FormEditNoteFonts::SetHMIFromInfo(const TrecNbx4FormInfo_EditNoteFonts &AInfo)
{
    SetValue(AInfo.Value);
    RefreshPreview();
}

void TNbx4FormEditNoteFonts::GetInfoFromHMI(TrecNbx4FormInfo_EditNoteFonts &AInfo) const
{
    const int32_t AFace = cmbFace->currentIndex();
    // With no valid item chosen the face in AInfo is left alone, so the caller must pass an
    // initialized record, as RefreshPreview does through SetToDefault.
    if (AFace >= 0 && AFace <= int32_t(dfFace3)) AInfo.Value.Face = TNbx4DigitFace(AFace);
    // The second argument is the value to fall back on, 3.0 here and 0.8 for the ratio, the same
    // as the starting texts of the edits.
    AInfo.Value.Height = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(edtHeight, 3.0f);
    AInfo.Value.WHRatio = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(edtWHRatio, 0.8f);
}

void TNbx4FormEditNoteFonts::btnDefaultClick()
{
    SetValue(TrecNbx4DocOptionsParam_Digit());
}

void TNbx4FormEditNoteFonts::RefreshPreview()
{
    TrecNbx4FormInfo_EditNoteFonts AInfo;
    AInfo.SetToDefault();
    GetInfoFromHMI(AInfo);
    // The drawing calls take no digit options themselves, so the edited record is put into the
    // document options for them. Both images must be drawn inside the second callback to show it.
    Preview_WithDocOptions([&](TrecNbx4DocOptions &O) { O.Param_MainDigit = AInfo.Value; },
        [&] {
            DrawABCTextToImage(imgPreview1, QStringLiteral("1dd._2d__ 3__4g__5gg__6gg__ 7-"), QString(), 1.0f, false,
                nssNormal, false);
            DrawABCTextToImage(imgPreview2, QStringLiteral("3"), QString(), 1.0f, false, nssNormal, false);
        },
        true);
}

bool ExecuteEditNoteFonts(TrecNbx4FormInfo_EditNoteFonts &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormEditNoteFonts>(AInfo);
}
