/*
 * Shows the document's lyric options in four controls above a drawn sample verse. Values enter
 * through SetHMIFromInfo, which fills the controls and then draws; the two change signals lead to
 * ChangedRefresh, and RefreshPreview builds its picture from what the controls hold at that
 * moment. GetInfoFromHMI serves both that redraw and the final read-back, so the preview and the
 * result come from the same code.
 */
#include "Nbx4.Form.EditOptions_Lyric.h"

#include "MyUtils.VCL.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.HMI.Preview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

void TrecNbx4FormInfo_EditOptions_Lyric::SetToDefault()
{
    Value = Nbx4Globals().DocOptions.Param_Lyric;
}

TNbx4FormEditOptions_Lyric::TNbx4FormEditOptions_Lyric(QWidget *AParent)
    : TNbx4FormEditOptions(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditOptions_Lyric"));
    setWindowTitle(QStringLiteral("设置歌词"));

    auto *AGrid = new QGridLayout;
    // A step of 0.1 with one decimal, between -1.0 and 3.0; the lower bound lies below zero, so a
    // negative gap can be set.
    vlGapBetweenLyrics = AddValueLabel(
        AGrid, 0, QStringLiteral("最小间隙-任意歌词之间(mm)："), "vlGapBetweenLyrics", 0.1f, 1, -1.0f, 3.0f);
    vlGapBetweenEnglishLyrics = AddValueLabel(AGrid, 1, QStringLiteral("最小间隙-英文歌词之间(mm)："),
        "vlGapBetweenEnglishLyrics", 0.1f, 1, -1.0f, 3.0f);
    chkCompressBiaoDian = new QCheckBox(QStringLiteral("压缩标点符号"));
    chkCompressBiaoDian->setObjectName(QStringLiteral("chkCompressBiaoDian"));
    AGrid->addWidget(chkCompressBiaoDian, 2, 1);
    cmbCompressType = new QComboBox;
    cmbCompressType->setObjectName(QStringLiteral("cmbCompressType"));
    // The item order is the mapping: SetValue casts the enumeration to an index and GetInfoFromHMI
    // casts it back, so a new item must keep to the order of TNbx4LyricCompressType.
    cmbCompressType->addItems({QStringLiteral("不压缩"), QStringLiteral("横向压缩"), QStringLiteral("纵向压缩")});
    AGrid->addWidget(new QLabel(QStringLiteral("压缩歌词：")), 3, 0, Qt::AlignRight);
    AGrid->addWidget(cmbCompressType, 3, 1);

    auto *ALayout = new QVBoxLayout(this);
    ALayout->addLayout(AGrid);
    ALayout->addWidget(CreatePreviewGroup(imgPreview, 380, 100));
    ALayout->addLayout(CreateButtonRow());

    connect(chkCompressBiaoDian, &QCheckBox::toggled, this, [this] { ChangedRefresh(); });
    connect(cmbCompressType, &QComboBox::currentIndexChanged, this, [this] { ChangedRefresh(); });
}

void TNbx4FormEditOptions_Lyric::SetValue(const TrecNbx4DocOptionsParam_Lyric &AValue)
{
    vlGapBetweenLyrics->SetValue(AValue.GapBetweenLyrics);
    vlGapBetweenEnglishLyrics->SetValue(AValue.GapBetweenEnglishLyrics);
    TRkMyUtilsVCL::CheckBox_SetChecked(chkCompressBiaoDian, AValue.bCompressBiaoDian);
    TRkMyUtilsVCL::ComboBox_SetItemIndex(cmbCompressType, int32_t(AValue.CompressType));
}

void TNbx4FormEditOptions_Lyric::SetHMIFromInfo(const TrecNbx4FormInfo_EditOptions_Lyric &AInfo)
{
    // The controls must be filled first, because RefreshPreview reads them and not AInfo.
    SetValue(AInfo.Value);
    RefreshPreview();
}

void TNbx4FormEditOptions_Lyric::GetInfoFromHMI(TrecNbx4FormInfo_EditOptions_Lyric &AInfo) const
{
    // Each gap's present value goes into GetValue as its argument, so AInfo has to be initialised
    // before the call.
    TrecNbx4DocOptionsParam_Lyric &V = AInfo.Value;
    V.bCompressBiaoDian = chkCompressBiaoDian->isChecked();
    V.GapBetweenLyrics = vlGapBetweenLyrics->GetValue(V.GapBetweenLyrics);
    V.GapBetweenEnglishLyrics = vlGapBetweenEnglishLyrics->GetValue(V.GapBetweenEnglishLyrics);
    const int32_t AType = cmbCompressType->currentIndex();
    // A combo box without a selection gives -1; such an index, or one above lctCompressY, leaves
    // the record's type as it was.
    if (AType >= 0 && AType <= int32_t(lctCompressY)) V.CompressType = TNbx4LyricCompressType(AType);
}

void TNbx4FormEditOptions_Lyric::btnDefaultClick()
{
    // Takes a newly constructed record, not the document's options that SetToDefault would load.
    SetValue(TrecNbx4DocOptionsParam_Lyric());
}

void TNbx4FormEditOptions_Lyric::RefreshPreview()
{
    TrecNbx4FormInfo_EditOptions_Lyric AInfo;
    AInfo.SetToDefault();
    GetInfoFromHMI(AInfo);
    // The sample has Chinese words, punctuation and hyphenated English, so the options have text
    // to act on. The callback replaces Param_Lyric alone and refers to the local AInfo, so it must
    // not outlive this call.
    DrawPreviewLine(imgPreview, QStringLiteral("6_3__5__3__2__3_ | 6_3__5__3__2__3_ |"),
        QStringLiteral("W1@1,1(true,Lyric,1.00):我们。红太阳的, This is a ap-ple."),
        [&](TrecNbx4DocOptions &O) { O.Param_Lyric = AInfo.Value; });
}

bool ExecuteEditOptions_Lyric(TrecNbx4FormInfo_EditOptions_Lyric &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormEditOptions_Lyric>(AInfo);
}
