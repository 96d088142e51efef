/*
 * Edits the look of chords: note style, how duration lines and dots are shared, how the notes are
 * spaced, and whether equal pitches are allowed. Spacing has two modes, each with its own radio
 * button and number, and both numbers are kept whichever mode is on. SetValue fills the controls
 * with the radio signals held back, and its callers see to a single redraw afterwards. The preview
 * reads the controls into a temporary record that starts from the document's options.
 */
#include "Nbx4.Form.EditOptions_Chord.h"

#include "MyUtils.RadioGroup.h"
#include "MyUtils.VCL.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.HMI.Preview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

void TrecNbx4FormInfo_EditOptions_Chord::SetToDefault()
{
    Value = Nbx4Globals().DocOptions.Param_Chord;
}

TNbx4FormEditOptions_Chord::TNbx4FormEditOptions_Chord(QWidget *AParent)
    : TNbx4FormEditOptions(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditOptions_Chord"));
    setWindowTitle(QStringLiteral("设置和弦"));

    rdgNoteSubStyle = new TRkRadioGroup(QStringLiteral("音符风格"));
    rdgNoteSubStyle->setObjectName(QStringLiteral("rdgNoteSubStyle"));
    rdgNoteSubStyle->SetItems({QStringLiteral("正常"), QStringLiteral("压扁"), QStringLiteral("缩小")});

    auto *gbRightDuration = new QGroupBox(QStringLiteral("增时线和附点"));
    cmbRightDuration = new QComboBox(gbRightDuration);
    cmbRightDuration->setObjectName(QStringLiteral("cmbRightDuration"));
    // The entries are matched to TNbx4ChordRightDurationStyle by position, with casts in both
    // directions, so inserting one in the middle would shift the meaning of those after it.
    cmbRightDuration->addItems({QStringLiteral("均不共用"), QStringLiteral("均共用，均居中"),
        QStringLiteral("均共用，均底部"), QStringLiteral("增时线共用，附点不共用")});
    (new QVBoxLayout(gbRightDuration))->addWidget(cmbRightDuration);

    auto *gbSpacing = new QGroupBox(QStringLiteral("音符位置"));
    auto *AGrid = new QGridLayout(gbSpacing);
    // Builds one grid row for a spacing mode and stores the new widgets in the members passed by
    // reference. Both rows end up in the same group box, and Qt makes radio buttons with a common
    // parent exclude each other, so no button group is needed.
    const auto AddMode = [&](int32_t ARow, const QString &ACaption, const char *ARadioName, const char *AEditName,
                             QRadioButton *&ARadio, QLineEdit *&AEdit, TNbx4UpDown *&AUpDown) {
        ARadio = new QRadioButton(ACaption);
        ARadio->setObjectName(QString::fromLatin1(ARadioName));
        AEdit = new QLineEdit;
        AEdit->setObjectName(QString::fromLatin1(AEditName));
        AEdit->setAlignment(Qt::AlignRight);
        AEdit->setFixedWidth(60);
        AUpDown = CreateUpDown(AEdit, 0.05f, 2, -9999.9f, 9999.9f);
        AGrid->addWidget(ARadio, ARow, 0);
        AGrid->addWidget(new QLabel(QStringLiteral("值:")), ARow, 1);
        AGrid->addWidget(AEdit, ARow, 2);
        AGrid->addWidget(AUpDown, ARow, 3);
        // Switching modes toggles two buttons, one off and one on. Acting only on the one turned
        // on gives one redraw per switch instead of two.
        connect(ARadio, &QRadioButton::toggled, this, [this](bool bOn) {
            if (bOn) ChangedRefresh();
        });
        // Qt emits textEdited for the user's typing but not for text set by code, so filling the
        // edits does not redraw through this connection.
        connect(AEdit, &QLineEdit::textEdited, this, [this] { ChangedRefresh(); });
    };
    AddMode(0, QStringLiteral("固定间隔"), "rbGapMode", "edtGapMode", rbGapMode, edtGapMode, udGapMode);
    AddMode(1, QStringLiteral("固定距离"), "rbNonGapMode", "edtNonGapMode", rbNonGapMode, edtNonGapMode, udNonGapMode);

    chkEnableSamePitch = new QCheckBox(QStringLiteral("允许同音"));
    chkEnableSamePitch->setObjectName(QStringLiteral("chkEnableSamePitch"));

    auto *ALayout = new QVBoxLayout(this);
    auto *ATop = new QHBoxLayout;
    ATop->addWidget(rdgNoteSubStyle);
    auto *ARight = new QVBoxLayout;
    ARight->addWidget(gbRightDuration);
    ARight->addWidget(gbSpacing);
    ARight->addWidget(chkEnableSamePitch);
    ATop->addLayout(ARight);
    ALayout->addLayout(ATop);
    ALayout->addWidget(CreatePreviewGroup(imgPreview, 360, 90));
    ALayout->addLayout(CreateButtonRow());

    connect(rdgNoteSubStyle, &TRkRadioGroup::Click, this, [this] { ChangedRefresh(); });
    connect(cmbRightDuration, &QComboBox::currentIndexChanged, this, [this] { ChangedRefresh(); });
}

void TNbx4FormEditOptions_Chord::SetValue(const TrecNbx4DocOptionsParam_Chord &AValue)
{
    // A stored style the group has no entry for shows no selection.
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(
        rdgNoteSubStyle, AValue.NoteSubStyle <= nssSmallSize ? int32_t(AValue.NoteSubStyle) : -1);
    TRkMyUtilsVCL::ComboBox_SetItemIndex(cmbRightDuration, int32_t(AValue.GetChordRightDurationStyle()));
    {
        // Without the blockers, toggled would start a redraw halfway through SetValue, while the
        // edits below still hold the old numbers. The braces end the blocking as soon as both
        // buttons are set.
        const QSignalBlocker A(rbGapMode), B(rbNonGapMode);
        rbGapMode->setChecked(AValue.NoteSpacing.bGapMode);
        // Both calls are needed. Qt ignores clearing the checked button of an exclusive pair, so
        // when bGapMode turns false the first call does nothing, and this one, passing true, moves
        // the mark.
        rbNonGapMode->setChecked(!AValue.NoteSpacing.bGapMode);
    }
    // Both numbers are shown with two decimals whatever the mode, so the one not in use is there
    // when the user switches.
    TRkMyUtilsVCL::LabeledEdit_SetValue(edtGapMode, AValue.NoteSpacing.SpacingCoef_GapMode, 2);
    TRkMyUtilsVCL::LabeledEdit_SetValue(edtNonGapMode, AValue.NoteSpacing.SpacingCoef_NonGapMode, 2);
    TRkMyUtilsVCL::CheckBox_SetChecked(chkEnableSamePitch, AValue.bEnableSamePitch);
}

void TNbx4FormEditOptions_Chord::SetHMIFromInfo(const TrecNbx4FormInfo_EditOptions_Chord &AInfo)
{
    SetValue(AInfo.Value);
    RefreshPreview();
}

void TNbx4FormEditOptions_Chord::GetInfoFromHMI(TrecNbx4FormInfo_EditOptions_Chord &AInfo) const
{
    TrecNbx4DocOptionsParam_Chord &V = AInfo.Value;
    const int32_t AStyle = rdgNoteSubStyle->GetItemIndex();
    // An index outside 0 to 2 reads as nssZip here, replacing whatever style the record held.
    V.NoteSubStyle = AStyle >= 0 && AStyle <= 2 ? TNbx4NoteSubStyle(AStyle) : nssZip;
    const int32_t ARight = cmbRightDuration->currentIndex();
    // The bounds check keeps an empty selection, index -1, from being cast to the enum; the record
    // then keeps its previous style.
    if (ARight >= 0 && ARight <= int32_t(crdsLineCommon_DotNoCommon))
        V.SetChordRightDurationStyle(TNbx4ChordRightDurationStyle(ARight));
    V.NoteSpacing.bGapMode = rbGapMode->isChecked();
    // Both coefficients are written regardless of bGapMode, so changing the mode does not drop the
    // other mode's number.
    V.NoteSpacing.SpacingCoef_GapMode = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(edtGapMode, 0.4f);
    V.NoteSpacing.SpacingCoef_NonGapMode = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(edtNonGapMode, 1.7f);
    V.bEnableSamePitch = chkEnableSamePitch->isChecked();
}

void TNbx4FormEditOptions_Chord::btnDefaultClick()
{
    TrecNbx4DocOptionsParam_Chord ADefault;
    // This is the parameter record's own SetToDefault. The one of the info record would bring back
    // the current document's options instead.
    ADefault.SetToDefault();
    SetValue(ADefault);
}

void TNbx4FormEditOptions_Chord::RefreshPreview()
{
    TrecNbx4FormInfo_EditOptions_Chord AInfo;
    AInfo.SetToDefault();
    GetInfoFromHMI(AInfo);
    // The chords differ in size and duration: [5d4]- has an extension line, [135]_. an underline
    // and a dot, and [51g3g5g]__ stacks four notes. The sharing and spacing settings therefore
    // each have something to change.
    DrawPreviewLine(imgPreview, QStringLiteral("[5d4]-[135]_.2__ 5d_[351g3g]__[51g3g5g]__"), QString(),
        [&](TrecNbx4DocOptions &O) { O.Param_Chord = AInfo.Value; });
}

bool ExecuteEditOptions_Chord(TrecNbx4FormInfo_EditOptions_Chord &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormEditOptions_Chord>(AInfo);
}
