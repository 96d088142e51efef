/*
 * Edits five numbers that place and scale drum characters: two offsets for the external font, two
 * offsets and a scale for the built-in one. SetValue fills the labels both for a record that is
 * loaded and for the defaults, and GetInfoFromHMI reads them back. The preview takes the
 * document's values, lays the labels' values over them and draws a sample line with the result.
 */
#include "Nbx4.Form.EditOptions_DrumPitchChar.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.HMI.Preview.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

void TrecNbx4FormInfo_EditOptions_DrumPitchChar::SetToDefault()
{
    Value = Nbx4Globals().DocOptions.Param_DrumPitchChar;
}

TNbx4FormEditOptions_DrumPitchChar::TNbx4FormEditOptions_DrumPitchChar(QWidget *AParent)
    : TNbx4FormEditOptions(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditOptions_DrumPitchChar"));
    setWindowTitle(QStringLiteral("设置锣鼓经"));

    auto *gbExternal = new QGroupBox(QStringLiteral("外部字体"));
    auto *AExternal = new QGridLayout(gbExternal);
    // The last two arguments are the label's bounds: the four offsets run from -0.5 to 0.5, and
    // the scale below from 0.2 to 3.0, so it cannot be set to zero there.
    vlExternalX = AddValueLabel(AExternal, 0, QStringLiteral("偏移系数X:"), "vlExternalX", 0.05f, 2, -0.5f, 0.5f);
    vlExternalY = AddValueLabel(AExternal, 1, QStringLiteral("偏移系数Y:"), "vlExternalY", 0.05f, 2, -0.5f, 0.5f);
    auto *gbCore = new QGroupBox(QStringLiteral("内部字体"));
    auto *ACore = new QGridLayout(gbCore);
    vlCoreX = AddValueLabel(ACore, 0, QStringLiteral("偏移系数X:"), "vlCoreX", 0.05f, 2, -0.5f, 0.5f);
    vlCoreY = AddValueLabel(ACore, 1, QStringLiteral("偏移系数Y:"), "vlCoreY", 0.05f, 2, -0.5f, 0.5f);
    vlCoreScale = AddValueLabel(ACore, 2, QStringLiteral("缩放比例："), "vlCoreScale", 0.05f, 2, 0.2f, 3.0f);

    auto *gbNote = new QGroupBox(QStringLiteral("说明"));
    auto *mmoNote = new QPlainTextEdit(gbNote);
    mmoNote->setObjectName(QStringLiteral("mmoNote"));
    mmoNote->setReadOnly(true);
    // The line breaks are set by hand for the narrow box, whose width is fixed at 120 below; a
    // longer text or another width needs new breaks.
    mmoNote->setPlainText(QStringLiteral("锣鼓经外部字\n体的设置，位\n于菜单“编辑-->\n设置锣鼓经”当\n中。"));
    mmoNote->setFixedWidth(120);
    (new QVBoxLayout(gbNote))->addWidget(mmoNote);

    auto *ALayout = new QVBoxLayout(this);
    auto *ATop = new QHBoxLayout;
    auto *AGroups = new QVBoxLayout;
    AGroups->addWidget(gbExternal);
    AGroups->addWidget(gbCore);
    ATop->addLayout(AGroups);
    ATop->addWidget(gbNote);
    // The group boxes were created without a parent. Joining ATop to the layout installed on the
    // dialog makes them the dialog's children, which then owns them.
    ALayout->addLayout(ATop);
    ALayout->addWidget(CreatePreviewGroup(imgPreview, 320, 80));
    ALayout->addLayout(CreateButtonRow());
}

void TNbx4FormEditOptions_DrumPitchChar::SetValue(const TrecNbx4DocOptionsParam_DrumPitchChar &AValue)
{
    vlExternalX->SetValue(AValue.ExternalFont_OffsetCoef.X);
    vlExternalY->SetValue(AValue.ExternalFont_OffsetCoef.Y);
    vlCoreX->SetValue(AValue.CoreFont_OffsetCoef.X);
    vlCoreY->SetValue(AValue.CoreFont_OffsetCoef.Y);
    vlCoreScale->SetValue(AValue.CoreFont_Scale);
}

void TNbx4FormEditOptions_DrumPitchChar::SetHMIFromInfo(const TrecNbx4FormInfo_EditOptions_DrumPitchChar &AInfo)
{
    SetValue(AInfo.Value);
    // The preview reads the labels, so it has to follow SetValue.
    RefreshPreview();
}

void TNbx4FormEditOptions_DrumPitchChar::GetInfoFromHMI(TrecNbx4FormInfo_EditOptions_DrumPitchChar &AInfo) const
{
    TrecNbx4DocOptionsParam_DrumPitchChar &V = AInfo.Value;
    // The field's present value is handed to GetValue, so the caller must pass a filled record, as
    // RefreshPreview does by calling SetToDefault first.
    V.ExternalFont_OffsetCoef.X = vlExternalX->GetValue(V.ExternalFont_OffsetCoef.X);
    V.ExternalFont_OffsetCoef.Y = vlExternalY->GetValue(V.ExternalFont_OffsetCoef.Y);
    V.CoreFont_OffsetCoef.X = vlCoreX->GetValue(V.CoreFont_OffsetCoef.X);
    V.CoreFont_OffsetCoef.Y = vlCoreY->GetValue(V.CoreFont_OffsetCoef.Y);
    V.CoreFont_Scale = vlCoreScale->GetValue(V.CoreFont_Scale);
}

void TNbx4FormEditOptions_DrumPitchChar::btnDefaultClick()
{
    SetValue(TrecNbx4DocOptionsParam_DrumPitchChar());
}

void TNbx4FormEditOptions_DrumPitchChar::RefreshPreview()
{
    TrecNbx4FormInfo_EditOptions_DrumPitchChar AInfo;
    AInfo.SetToDefault();
    GetInfoFromHMI(AInfo);
    // "\xF522" is the score text's escape of the character U+F522, written with one backslash.
    DrawPreviewLine(imgPreview, QStringLiteral("3g_x__x__ X台_.X仓__ x\\xF522_5_"), QString(),
        [&](TrecNbx4DocOptions &O) { O.Param_DrumPitchChar = AInfo.Value; });
}

bool ExecuteEditOptions_DrumPitchChar(TrecNbx4FormInfo_EditOptions_DrumPitchChar &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormEditOptions_DrumPitchChar>(AInfo);
}
