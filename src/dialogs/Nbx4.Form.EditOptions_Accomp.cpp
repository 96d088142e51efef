/*
 * Lets the user pick the style of accompaniment notes and whether round brackets break the
 * underlines, and redraws a sample line after each change. SetValue moves a parameter record into
 * the controls, and GetInfoFromHMI reads them back. RefreshPreview uses that same reading on a
 * record of its own, so drawing never touches the record the caller passed in.
 */
#include "Nbx4.Form.EditOptions_Accomp.h"

#include "MyUtils.RadioGroup.h"
#include "MyUtils.VCL.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.HMI.Preview.h"

#include <QCheckBox>
#include <QVBoxLayout>

void TrecNbx4FormInfo_EditOptions_Accomp::SetToDefault()
{
    Value = Nbx4Globals().DocOptions.Param_Accomp;
}

TNbx4FormEditOptions_Accomp::TNbx4FormEditOptions_Accomp(QWidget *AParent)
    : TNbx4FormEditOptions(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditOptions_Accomp"));
    setWindowTitle(QStringLiteral("设置伴奏"));

    rdgNoteSubStyle = new TRkRadioGroup(QStringLiteral("音符风格"));
    rdgNoteSubStyle->setObjectName(QStringLiteral("rdgNoteSubStyle"));
    rdgNoteSubStyle->SetItems({QStringLiteral("正常"), QStringLiteral("压扁"), QStringLiteral("缩小")});
    rdgNoteSubStyle->SetColumns(3);
    chkBreakUnderline = new QCheckBox(QStringLiteral("圆括号断开减时线"));
    chkBreakUnderline->setObjectName(QStringLiteral("chkBreakUnderline"));

    auto *ALayout = new QVBoxLayout(this);
    ALayout->addWidget(rdgNoteSubStyle);
    ALayout->addWidget(chkBreakUnderline);
    ALayout->addWidget(CreatePreviewGroup(imgPreview, 300, 80));
    ALayout->addLayout(CreateButtonRow());

    connect(rdgNoteSubStyle, &TRkRadioGroup::Click, this, [this] { ChangedRefresh(); });
    connect(chkBreakUnderline, &QCheckBox::toggled, this, [this] { ChangedRefresh(); });
}

void TNbx4FormEditOptions_Accomp::SetValue(const TrecNbx4DocOptionsParam_Accomp &AValue)
{
    // The group has entries 0 to 2 only. A stored style above nssSmallSize has no entry, so -1 is
    // passed instead of an index past the end.
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(
        rdgNoteSubStyle, AValue.NoteSubStyle <= nssSmallSize ? int32_t(AValue.NoteSubStyle) : -1);
    TRkMyUtilsVCL::CheckBox_SetChecked(chkBreakUnderline, AValue.bAccompMarkerBreakUnderline);
}

void TNbx4FormEditOptions_Accomp::SetHMIFromInfo(const TrecNbx4FormInfo_EditOptions_Accomp &AInfo)
{
    SetValue(AInfo.Value);
    RefreshPreview();
}

void TNbx4FormEditOptions_Accomp::GetInfoFromHMI(TrecNbx4FormInfo_EditOptions_Accomp &AInfo) const
{
    const int32_t AStyle = rdgNoteSubStyle->GetItemIndex();
    // An index outside 0 to 2, such as -1, reads as nssNormal; the style already held in AInfo is
    // not kept.
    AInfo.Value.NoteSubStyle = AStyle >= 0 && AStyle <= 2 ? TNbx4NoteSubStyle(AStyle) : nssNormal;
    AInfo.Value.bAccompMarkerBreakUnderline = chkBreakUnderline->isChecked();
}

void TNbx4FormEditOptions_Accomp::btnDefaultClick()
{
    // A freshly constructed parameter record supplies the values here, while the info record's
    // SetToDefault copies the current document's. No redraw is needed, because the base class's
    // button handler does it next.
    SetValue(TrecNbx4DocOptionsParam_Accomp());
}

void TNbx4FormEditOptions_Accomp::RefreshPreview()
{
    TrecNbx4FormInfo_EditOptions_Accomp AInfo;
    // Starting from the document's options gives a sound value to whatever GetInfoFromHMI does not
    // write.
    AInfo.SetToDefault();
    GetInfoFromHMI(AInfo);
    // The brackets stand among underlined notes, so the sample has underlines for the check box to
    // act on.
    DrawPreviewLine(imgPreview, QStringLiteral("6_ ( 3__5__ 1g. 7_ ) 6"), QString(),
        [&](TrecNbx4DocOptions &O) { O.Param_Accomp = AInfo.Value; });
}

bool ExecuteEditOptions_Accomp(TrecNbx4FormInfo_EditOptions_Accomp &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormEditOptions_Accomp>(AInfo);
}
