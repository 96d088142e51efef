/*
 * Turns a hide level into a radio entry plus a check box and back, by way of one table of four
 * rows and two columns. Filling the form looks the level up in the table, and reading it back
 * indexes the same table, so the two directions cannot drift apart. Each change of a control reads
 * the level again and draws a sample melody with it.
 */
#include "Nbx4.Form.EditHideLevel.h"

#include "MyUtils.RadioGroup.h"
#include "MyUtils.VCL.h"
#include "Nbx4.HMI.Preview.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {
// Rows: the "音符" entries; columns: the check box off, on.
constexpr TNbx4SymbolHideLevel cLevels[4][2] = {{shlNone, shlOther}, {shlNote, shlAll},
    {shlDurationExclude, shlDurationExclude2}, {shlDigitOnly, shlDigitOnly2}};
} // namespace

// The entry is the row and the check box the column: entry 2 with the box on gives
// shlDurationExclude2. An index outside 0 to 3, such as the -1 of a group with nothing chosen,
// gives shlNone instead of reading past the table.
TNbx4SymbolHideLevel Nbx4HideLevel_FromControls(int32_t ANoteIndex, bool bHideOthers)
{
    if (ANoteIndex < 0 || ANoteIndex > 3) return shlNone;
    return cLevels[ANoteIndex][bHideOthers ? 1 : 0];
}

// Searches the table for the level; shlAll is found in row 1, column 1, so it gives entry 1 with
// the box on. Both outputs are written only on a match, so a caller must set them beforehand or
// test the result.
bool Nbx4HideLevel_ToControls(TNbx4SymbolHideLevel ALevel, int32_t &ANoteIndex, bool &bHideOthers)
{
    for (int32_t Row = 0; Row < 4; ++Row)
        for (int32_t Column = 0; Column < 2; ++Column)
            if (cLevels[Row][Column] == ALevel) {
                ANoteIndex = Row;
                bHideOthers = Column == 1;
                return true;
            }
    return false;
}

QString Nbx4HideLevel_PreviewText(TNbx4SymbolHideLevel ALevel)
{
    const QString K = HideLevel_ToABCText(ALevel);
    // The nine values are put in by one call, which fills the places %1 to %9 in a single pass. A
    // control group added to or taken from the melody needs the same change in the argument list.
    return QStringLiteral("2/4{C:0,%1} {2g}3g-{C:0,%2} (#4d_.{C:0,%3}5d__{C:0,%4}) |{C:0,%5} {dunyin}1{C:0,%6}"
                          "(2_{C:0,%7}3_{C:0,%8}) |{C:0,%9}")
        .arg(K, K, K, K, K, K, K, K, K);
}

TNbx4FormEditHideLevel::TNbx4FormEditHideLevel(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditHideLevel"));
    setWindowTitle(QStringLiteral("隐藏选区符号"));
    setFixedSize(460, 300);

    rdgNote = new TRkRadioGroup(QStringLiteral("音符"), this);
    rdgNote->setObjectName(QStringLiteral("rdgNote"));
    // The order of these entries is the row order of cLevels; moving one here without moving its
    // row changes the level it stands for.
    rdgNote->SetItems({QStringLiteral("不隐藏"), QStringLiteral("隐藏全部"), QStringLiteral("仅保留时值"),
        QStringLiteral("仅隐藏唱名")});
    rdgNote->SetColumns(2);
    rdgNote->SetItemIndex(0);
    rdgNote->setGeometry(8, 8, 220, 74);
    chkHideOthers = new QCheckBox(QStringLiteral("隐藏其他符号"), this);
    chkHideOthers->setObjectName(QStringLiteral("chkHideOthers"));
    chkHideOthers->setGeometry(12, 90, 200, 20);
    gbNote = new QGroupBox(QStringLiteral("说明"), this);
    gbNote->setObjectName(QStringLiteral("gbNote"));
    gbNote->setGeometry(236, 8, 216, 102);
    auto *ANote = new QLabel(QStringLiteral("不隐藏          快捷键是Alt+Shift+,\n全部隐藏      快捷键是Alt+Shift+.\n"
                                            "仅保留时值  快捷键是Alt+Shift+/"),
        gbNote);
    ANote->setGeometry(6, 18, 206, 78);
    imgPreview = new TRkImage(this);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setGeometry(8, 118, 444, 136);
    imgPreview->SizePictureToControl();
    btnOK->setGeometry(286, 264, 80, 26);
    btnCancel->setGeometry(372, 264, 80, 26);

    connect(rdgNote, &TRkRadioGroup::Click, this, [this] { RunGuarded([this] { RefreshPreview(); }); });
    connect(chkHideOthers, &QCheckBox::toggled, this, [this] { RunGuarded([this] { RefreshPreview(); }); });
}

void TNbx4FormEditHideLevel::SetHMIFromInfo(const TrecNbx4FormInfo_HideLevel &AInfo)
{
    int32_t ANoteIndex = 0;
    bool bHideOthers = false;
    // For a level outside the table both controls keep their state, which on a new form is entry 0
    // with the box off.
    if (Nbx4HideLevel_ToControls(AInfo.Value, ANoteIndex, bHideOthers)) {
        TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgNote, ANoteIndex);
        TRkMyUtilsVCL::CheckBox_SetChecked(chkHideOthers, bHideOthers);
    }
    RefreshPreview();
}

void TNbx4FormEditHideLevel::GetInfoFromHMI(TrecNbx4FormInfo_HideLevel &AInfo) const
{
    AInfo.Value = Nbx4HideLevel_FromControls(rdgNote->GetItemIndex(), chkHideOthers->isChecked());
}

void TNbx4FormEditHideLevel::RefreshPreview()
{
    TrecNbx4FormInfo_HideLevel AInfo;
    // Read through the same method that fills the result, so the picture shows the level that OK
    // would hand back.
    GetInfoFromHMI(AInfo);
    DrawABCTextToImage(imgPreview, Nbx4HideLevel_PreviewText(AInfo.Value), QStringLiteral("这里是歌词"), 1.0f, false,
        nssNormal, false);
    imgPreview->update();
}

bool ExecuteEditHideLevel(TrecNbx4FormInfo_HideLevel &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormEditHideLevel>(AInfo);
}
