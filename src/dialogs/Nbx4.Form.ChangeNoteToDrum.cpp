/*
 * Collects a string of percussion characters and shows how the selected notes would look with them
 * applied. The voice text and the full-beat offset arrive through SetHMIFromInfo and stay fixed
 * while the dialog is open; only the combo box text varies. Each edit rebuilds the preview text
 * through TNbx4SimpleBuffer and draws it. The caller gets back just the string, so the score
 * itself is not changed here.
 */
#include "Nbx4.Form.ChangeNoteToDrum.h"

#include "MyUtils.VCL.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.SimpleBuffer.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

TNbx4FormChangeNoteToDrum::TNbx4FormChangeNoteToDrum(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormChangeNoteToDrum"));
    setWindowTitle(QStringLiteral("转换为锣鼓经"));
    setFixedSize(560, 340);

    auto *ALabel = new QLabel(QStringLiteral("连续的锣鼓经字符 (每个字符对应一个音符，/跳过音符，0代表休止)："), this);
    ALabel->setGeometry(12, 10, 536, 20);
    cbbDrum = new QComboBox(this);
    cbbDrum->setObjectName(QStringLiteral("cbbDrum"));
    cbbDrum->setEditable(true);
    cbbDrum->setInsertPolicy(QComboBox::NoInsert);
    cbbDrum->addItems({u"仓台乙//台0X"_qs, u"龙冬大台仓儿来才"_qs, u"BS②③▲▼"_qs, u"XXX"_qs});
    // Adding items to an empty combo box selects the first one, so the selection and the text are
    // cleared to start blank. The signals are connected further down, so none of this draws a
    // preview before the voice text is known.
    cbbDrum->setCurrentIndex(-1);
    cbbDrum->setEditText(QString());
    cbbDrum->setGeometry(12, 34, 360, 24);
    btnSample = new QPushButton(QStringLiteral("示范填写"), this);
    btnSample->setObjectName(QStringLiteral("btnSample"));
    btnSample->setAutoDefault(false);
    btnSample->setGeometry(380, 33, 80, 26);
    btnPreview = new QPushButton(QStringLiteral("预览"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setAutoDefault(false);
    btnPreview->setGeometry(468, 33, 80, 26);

    imgPreview = new TRkImage(this);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setGeometry(12, 68, 536, 110);
    imgPreview->SizePictureToControl();
    gbNote = new QGroupBox(QStringLiteral("说明"), this);
    gbNote->setObjectName(QStringLiteral("gbNote"));
    gbNote->setGeometry(12, 186, 536, 112);
    auto *ANote = new QLabel(QStringLiteral("本功能用于将光标右侧的若干音符(或者选区内的音符)改成锣鼓经，\n并且保持各个音符的时值不变。\n\n"
                                            "注意：锣鼓经也是一种音符，可复制粘贴、音值组合、修改时值。\n\n锣鼓经常用于戏曲当中."),
        gbNote);
    // Below the group's title, and the group as tall as the note needs.
    const int ANoteTop = std::max(18, TNbx4HMICommon::GroupContentsTop(gbNote) + 2);
    ANote->setGeometry(8, ANoteTop, 520, 90);
    // With the label at 18 the text ends at 108, so the height of 112 is kept while the group's
    // bottom margin is at most 2; a larger margin makes the group grow.
    gbNote->resize(gbNote->width(),
        std::max(gbNote->height(), ANoteTop + 90 + TNbx4HMICommon::GroupContentsBottomMargin(gbNote) + 2));
    btnOK->setGeometry(382, 306, 80, 26);
    btnCancel->setGeometry(468, 306, 80, 26);

    connect(cbbDrum, &QComboBox::editTextChanged, this, [this] { RunGuarded([this] { RefreshPreview(); }); });
    // Fills in the first list entry. The edit emits editTextChanged, which refreshes the preview
    // without a call here.
    connect(btnSample, &QPushButton::clicked, this, [this] { cbbDrum->setEditText(cbbDrum->itemText(0)); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { RunGuarded([this] { RefreshPreview(); }); });
}

void TNbx4FormChangeNoteToDrum::SetHMIFromInfo(const TrecNbx4FormInfo_ChangeNoteToDrum &AInfo)
{
    // Both fields must be set before the combo box text, because changing that text can already
    // trigger a preview that reads them.
    FABCText_Voice = AInfo.ABCText_Voice;
    FNoteOffset_FullBeat = AInfo.NoteOffset_FullBeat;
    TRkMyUtilsVCL::ComboBox_SetText(cbbDrum, AInfo.Value);
    // Needed even with the signal connected: a value equal to the current text, such as an empty
    // one, emits no change.
    RefreshPreview();
}

void TNbx4FormChangeNoteToDrum::GetInfoFromHMI(TrecNbx4FormInfo_ChangeNoteToDrum &AInfo) const
{
    AInfo.Value = cbbDrum->currentText();
}

QString TNbx4FormChangeNoteToDrum::PreviewABCText() const
{
    // Converts from the stored original voice text each time, so successive edits do not build on
    // one another.
    return TNbx4SimpleBuffer::ABCText_ConvertNoteToDrum_ForPreview(
        FABCText_Voice, FNoteOffset_FullBeat, cbbDrum->currentText());
}

void TNbx4FormChangeNoteToDrum::RefreshPreview()
{
    DrawABCTextToImage(imgPreview, PreviewABCText(), QString(), 1.0f, true, nssNormal, false);
    imgPreview->update();
}

bool ExecuteChangeNoteToDrum(TrecNbx4FormInfo_ChangeNoteToDrum &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormChangeNoteToDrum>(AInfo);
}
