/*
 * Builds a modal dialog in which one note is typed as ABC text beside a fixed list of examples.
 * The text goes from the info record into the edit box and comes back from the box into the
 * record. Check parses the box's text as it stands, and GetInfoFromHMI copies that same text out
 * without trimming or rewriting it.
 */
#include "Nbx4.Form.EditNote_Advanced.h"

#include "MyUtils.VCL.h"
#include "MyUtils.Windows.h"
#include "Nbx4.ABC.VoiceNote.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TNbx4FormEditNote_Advanced::TNbx4FormEditNote_Advanced(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditNote_Advanced"));
    setWindowTitle(QStringLiteral("编辑音符-高级功能"));
    setFixedSize(360, 300);

    lblABCText = new QLabel(QStringLiteral("音符的ABC代码："), this);
    lblABCText->setObjectName(QStringLiteral("lblABCText"));
    lblABCText->setGeometry(12, 10, 336, 18);
    ledABCText = new QLineEdit(this);
    ledABCText->setObjectName(QStringLiteral("ledABCText"));
    ledABCText->setGeometry(12, 30, 336, 24);
    lblABCText->setBuddy(ledABCText);

    const QStringList AExamples = {QStringLiteral("ABC代码举例："), QStringLiteral("低音-->5,或者5d或者5,,或者5dd"),
        QStringLiteral("高音-->5'或者5g或者5''或者5gg"), QStringLiteral("变音-->#5或者b3或者#b3"),
        QStringLiteral("锣鼓经-->X或者X台"), QStringLiteral("倚音-->{34}5-"), QStringLiteral("和弦-->[5,13]_"),
        QStringLiteral("时值-->5__或5_或5_.或者5.或者5-或者5---"), QStringLiteral("注意通常都是英文半角字符！")};
    // The heading at index 0 sits at x 12 and the entries after it are indented to 28, one row
    // every 22 pixels from y 64. The last label, index 8, starts at 64 + 22 * 8 = 240 and ends at
    // 258, just above the buttons at 266. One more entry would start at 262 and run into them.
    for (int32_t i = 0; i < AExamples.size(); ++i) {
        auto *ALabel = new QLabel(AExamples[i], this);
        ALabel->setObjectName(QStringLiteral("lblExample%1").arg(i));
        ALabel->setGeometry(i == 0 ? 12 : 28, 64 + 22 * i, 320, 18);
        lblExamples.push_back(ALabel);
    }

    btnOK->setGeometry(182, 266, 80, 26);
    btnCancel->setGeometry(268, 266, 80, 26);
}

void TNbx4FormEditNote_Advanced::SetHMIFromInfo(const TrecNbx4FormInfo_EditNote_Advanced &AInfo)
{
    TRkMyUtilsVCL::LabeledEdit_SetText(ledABCText, AInfo.ABCText);
}

void TNbx4FormEditNote_Advanced::GetInfoFromHMI(TrecNbx4FormInfo_EditNote_Advanced &AInfo) const
{
    AInfo.ABCText = ledABCText->text();
}

bool TNbx4FormEditNote_Advanced::Check()
{
    // The base class check runs only once the text has parsed as one note; otherwise the message
    // is shown and the base check is skipped.
    if (ABC_SymbolNote_TextIsOneNote(ledABCText->text())) return TNbx4FormModal::Check();
    TRkMyUtilsWindows::MyShowMessage(QStringLiteral("ABC代码存在语法错误！注意通常应使用英文半角字符！"));
    return false;
}

bool ExecuteEditNote_Advanced(TrecNbx4FormInfo_EditNote_Advanced &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormEditNote_Advanced>(AInfo);
}
