/*
 * Offers the three lyric lock modes in a radio group, with a help text on request. The item index
 * and the mode value are the same number in both directions, and a value out of range falls back
 * to the first item or to llmAuto. ExecuteSelectLyricLockMode passes the record to an installed
 * dialog runner, or else shows the form.
 */
#include "Nbx4.Form.SelectLyricLockMode.h"

#include "MyUtils.RadioGroup.h"
#include "MyUtils.VCL.h"
#include "MyUtils.Windows.h"
#include "Nbx4.HMI.DialogRunner.h"

#include <QPushButton>

TNbx5FormSelectLyricLockMode::TNbx5FormSelectLyricLockMode(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx5FormSelectLyricLockMode"));
    setWindowTitle(QStringLiteral("设置歌词锁定模式"));
    setFixedSize(300, 170);

    rdgMode = new TRkRadioGroup(QStringLiteral("歌词锁定模式"), this);
    rdgMode->setObjectName(QStringLiteral("rdgMode"));
    // The order must follow TNbx4LyricLockMode, as indexes are cast to it and back with llmNo as
    // the upper limit.
    rdgMode->SetItems({QStringLiteral("自动锁定"), QStringLiteral("始终锁定"), QStringLiteral("始终不锁定")});
    rdgMode->SetItemIndex(0);
    rdgMode->setGeometry(8, 8, 284, 110);
    btnHelp = new QPushButton(QStringLiteral("帮助"), this);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    // An auto-default button in a QDialog answers Enter while it has the focus; this keeps Enter
    // from opening the help.
    btnHelp->setAutoDefault(false);
    btnHelp->setGeometry(8, 132, 80, 26);
    btnOK->setGeometry(126, 132, 80, 26);
    btnCancel->setGeometry(212, 132, 80, 26);

    connect(btnHelp, &QPushButton::clicked, this,
        [this] { RunGuarded([] { TRkMyUtilsWindows::MyMessageBox(HelpText(), QStringLiteral("帮助")); }); });
}

QString TNbx5FormSelectLyricLockMode::HelpText()
{
    const QString ADashes(28, u'-');
    return QStringList {ADashes, QStringLiteral("在“自动锁定”模式下："),
        QStringLiteral("插入或删除音符时，由程序判断歌词是否跟随音符移动："),
        QStringLiteral("在某段歌词的中间插入或删除音符，该段歌词保持原位不动，"),
        QStringLiteral("其后的歌词段落随音符一起移动；在歌词的第一个音符处插入，"),
        QStringLiteral("或者在没有歌词的地方插入，所有歌词都跟随音符移动."), QString(), ADashes,
        QStringLiteral("在“始终锁定”模式下："), QStringLiteral("歌词始终与音符锁定在一起：插入或删除音符时，"),
        QStringLiteral("每段歌词都跟随音符移动，每个字仍然对应原来的音符."), QString(), ADashes,
        QStringLiteral("在“始终不锁定”模式下："), QStringLiteral("歌词不跟随音符移动：插入或删除音符时，歌词保持原样，"),
        QStringLiteral("字会依次落到前后的音符上，适合先写好歌词再修改旋律."), QString(), ADashes,
        QStringLiteral("状态栏的歌词锁定区域显示当前的模式，双击该区域也可以设置模式."),
        QStringLiteral("快捷键是Alt+F8.")}
        .join(u'\n');
}

void TNbx5FormSelectLyricLockMode::SetHMIFromInfo(const TrecNbx4FormInfo_SelectLyricLockMode &AInfo)
{
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgMode, AInfo.Value <= llmNo ? int32_t(AInfo.Value) : 0);
}

void TNbx5FormSelectLyricLockMode::GetInfoFromHMI(TrecNbx4FormInfo_SelectLyricLockMode &AInfo) const
{
    const int32_t AIndex = rdgMode->GetItemIndex();
    // An index of -1, nothing chosen, gives llmAuto instead of being cast to a mode that does not
    // exist.
    AInfo.Value = AIndex >= 0 && AIndex <= int32_t(llmNo) ? TNbx4LyricLockMode(AIndex) : llmAuto;
}

bool ExecuteSelectLyricLockMode(TrecNbx4FormInfo_SelectLyricLockMode &AInfo)
{
    // The runner is looked up by record type; when there is one, no form is built here.
    if (Nbx4DialogRunnerInstalled<TrecNbx4FormInfo_SelectLyricLockMode>()) return Nbx4RunDialog(AInfo);
    return Nbx4ExecuteForm<TNbx5FormSelectLyricLockMode>(AInfo);
}
