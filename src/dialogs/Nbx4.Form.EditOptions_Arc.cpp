/*
 * Edits how arcs are shaped, when a domed arc turns flat, and the vertical gaps around arcs, with
 * a sample line redrawn as values change. The two radio groups work by position: the shape index
 * is cast straight to its enum, while the conversion case goes through a pair of mapping
 * functions. Choosing a case also decides whether the length threshold can be edited.
 * GetInfoFromHMI needs an already filled record, since it uses the values found there while
 * reading the controls.
 */
#include "Nbx4.Form.EditOptions_Arc.h"

#include "MyUtils.RadioGroup.h"
#include "MyUtils.VCL.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.HMI.Preview.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

void TrecNbx4FormInfo_EditOptions_Arc::SetToDefault()
{
    Value = Nbx4Globals().DocOptions.Param_Arc;
}

TNbx4FormEditOptions_Arc::TNbx4FormEditOptions_Arc(QWidget *AParent)
    : TNbx4FormEditOptions(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditOptions_Arc"));
    setWindowTitle(QStringLiteral("设置弧线"));

    rdgDefaultShape = new TRkRadioGroup(QStringLiteral("默认形状"));
    rdgDefaultShape->setObjectName(QStringLiteral("rdgDefaultShape"));
    // The order must follow TNbx4SymbolArcShape, because SetValue and GetInfoFromHMI cast between
    // the index and the enum.
    rdgDefaultShape->SetItems({QStringLiteral("圆顶,尖头"), QStringLiteral("圆顶,粗头"), QStringLiteral("平顶,尖头"),
        QStringLiteral("平顶,粗头")});
    rdgCaseForConvertToFlat = new TRkRadioGroup(QStringLiteral("何时从圆顶转换到平顶"));
    rdgCaseForConvertToFlat->setObjectName(QStringLiteral("rdgCaseForConvertToFlat"));
    // CaseToIndex and IndexToCase rely on this order, so a moved or added entry must be changed in
    // both of them.
    rdgCaseForConvertToFlat->SetItems(
        {QStringLiteral("从不"), QStringLiteral("跨小节"), QStringLiteral("超长"), QStringLiteral("跨小节且超长")});

    auto *AGrid = new QGridLayout;
    vlMaxLength = AddValueLabel(AGrid, 0, QStringLiteral("弧线转换时的超长门槛(mm)："), "vlMaxLength", 1.0f, 1, 1.0f,
        TNbx4ValueLabel::NoBound);
    // AddValueLabel returns only the value label, so its caption is fetched from column 0 of the
    // same row. CaseClick needs the caption to enable and disable it together with the value.
    lblMaxLength = qobject_cast<QLabel *>(AGrid->itemAtPosition(0, 0)->widget());
    lblMaxLength->setObjectName(QStringLiteral("lblMaxLength"));
    vlGapArc_Underlay = AddValueLabel(
        AGrid, 1, QStringLiteral("垂直间隙-弧线与音符："), "vlGapArc_Underlay", 0.05f, 2, 0.0f, TNbx4ValueLabel::NoBound);
    vlGapArcs = AddValueLabel(
        AGrid, 2, QStringLiteral("垂直间隙-弧线与弧线："), "vlGapArcs", 0.05f, 2, 0.0f, TNbx4ValueLabel::NoBound);

    auto *ALayout = new QVBoxLayout(this);
    auto *ATop = new QHBoxLayout;
    ATop->addWidget(rdgDefaultShape);
    ATop->addWidget(rdgCaseForConvertToFlat);
    ALayout->addLayout(ATop);
    ALayout->addLayout(AGrid);
    ALayout->addWidget(CreatePreviewGroup(imgPreview, 380, 90));
    ALayout->addLayout(CreateButtonRow());

    connect(rdgDefaultShape, &TRkRadioGroup::Click, this, [this] { ChangedRefresh(); });
    // This handler does more than ChangedRefresh: the threshold row is first brought in line with
    // the new choice, then the preview is redrawn, both under one guard.
    connect(rdgCaseForConvertToFlat, &TRkRadioGroup::Click, this, [this] {
        RunGuarded([this] {
            CaseClick();
            RefreshPreview();
        });
    });
}

// A switch is used instead of a cast because the enum has cases the group does not list. The
// listed ones survive the round trip: cfactfWrapOrOverLength gives 2, and IndexToCase(2) gives it
// back.
int32_t TNbx4FormEditOptions_Arc::CaseToIndex(TNbx4CaseForArcConvertToFlat ACase)
{
    switch (ACase) {
    case cfactfWrapOrOverMeasure: return 1;
    case cfactfWrapOrOverLength: return 2;
    case cfactfWrapOrOverMeasureAndOverLength: return 3;
    default: return 0;
    }
}

TNbx4CaseForArcConvertToFlat TNbx4FormEditOptions_Arc::IndexToCase(int32_t AIndex)
{
    // Any index other than 1 to 3, including -1 for no selection, falls to cfactfNever.
    switch (AIndex) {
    case 1: return cfactfWrapOrOverMeasure;
    case 2: return cfactfWrapOrOverLength;
    case 3: return cfactfWrapOrOverMeasureAndOverLength;
    default: return cfactfNever;
    }
}

void TNbx4FormEditOptions_Arc::CaseClick()
{
    const int32_t AIndex = rdgCaseForConvertToFlat->GetItemIndex();
    // The threshold matters only when length is part of the condition, which is entries 2 and 3.
    // Choosing entry 1, for example, disables both the caption and the value. In Qt isEnabled is
    // also false while a parent widget is disabled.
    const bool bEnabled = rdgCaseForConvertToFlat->isEnabled() && (AIndex == 2 || AIndex == 3);
    lblMaxLength->setEnabled(bEnabled);
    vlMaxLength->setEnabled(bEnabled);
}

void TNbx4FormEditOptions_Arc::SetValue(const TrecNbx4DocOptionsParam_Arc &AValue)
{
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgDefaultShape, int32_t(AValue.DefaultShape));
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgCaseForConvertToFlat, CaseToIndex(AValue.CaseForConvertToFlat));
    vlMaxLength->SetValue(AValue.MaxLengthForConvertToFlat);
    vlGapArc_Underlay->SetValue(AValue.GapCoefY_Arc_Underlay);
    vlGapArcs->SetValue(AValue.GapCoefY_Arcs);
}

void TNbx4FormEditOptions_Arc::SetHMIFromInfo(const TrecNbx4FormInfo_EditOptions_Arc &AInfo)
{
    SetValue(AInfo.Value);
    RefreshPreview();
}

void TNbx4FormEditOptions_Arc::GetInfoFromHMI(TrecNbx4FormInfo_EditOptions_Arc &AInfo) const
{
    TrecNbx4DocOptionsParam_Arc &V = AInfo.Value;
    const int32_t AShape = rdgDefaultShape->GetItemIndex();
    // An index outside the enum's range leaves the shape that AInfo came with, so the caller must
    // have filled it beforehand.
    if (AShape >= 0 && AShape <= int32_t(assFlatStroke)) V.DefaultShape = TNbx4SymbolArcShape(AShape);
    V.CaseForConvertToFlat = IndexToCase(rdgCaseForConvertToFlat->GetItemIndex());
    // Each value label is handed the number already in the record, which is another reason AInfo
    // must hold meaningful values before this call.
    V.MaxLengthForConvertToFlat = vlMaxLength->GetValue(V.MaxLengthForConvertToFlat);
    V.GapCoefY_Arc_Underlay = vlGapArc_Underlay->GetValue(V.GapCoefY_Arc_Underlay);
    V.GapCoefY_Arcs = vlGapArcs->GetValue(V.GapCoefY_Arcs);
}

void TNbx4FormEditOptions_Arc::btnDefaultClick()
{
    // Only the controls are filled here; the document's own options stay as they are, and the base
    // class redraws the preview afterwards.
    SetValue(TrecNbx4DocOptionsParam_Arc());
}

void TNbx4FormEditOptions_Arc::RefreshPreview()
{
    TrecNbx4FormInfo_EditOptions_Arc AInfo;
    // This has to come before GetInfoFromHMI, which reads from the record as well as writing to
    // it.
    AInfo.SetToDefault();
    GetInfoFromHMI(AInfo);
    // The sample gives the settings something to act on: (1 (2 {3}2)) nests one arc in another for
    // the gap between arcs, (3 | 5g) crosses a bar line, and the last group both nests and crosses
    // one over a longer stretch.
    DrawPreviewLine(imgPreview, QStringLiteral("(1 (2 {3}2)) (3 | 5g) ((4g_5_ 4_3_ 2_3_) | 5---) |"), QString(),
        [&](TrecNbx4DocOptions &O) { O.Param_Arc = AInfo.Value; });
}

bool ExecuteEditOptions_Arc(TrecNbx4FormInfo_EditOptions_Arc &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormEditOptions_Arc>(AInfo);
}
