/*
 * Asks for one indent in millimetres: the record's value is written into a single edit with an
 * up-down control, and read from there back into the record.
 */
#include "Nbx4.Form.EditParagraphIndent.h"

#include "MyUtils.VCL.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TNbx4FormEditParagraphIndent::TNbx4FormEditParagraphIndent(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditParagraphIndent"));
    setWindowTitle(QStringLiteral("设定选区段落缩进"));

    ledValue = new QLineEdit;
    ledValue->setObjectName(QStringLiteral("ledValue"));
    ledValue->setAlignment(Qt::AlignRight);
    ledValue->setFixedWidth(80);
    // Steps of 1.0 with one decimal, from 0 to 9999, so the buttons are not given a negative range
    // here, unlike those of the paragraph marker dialog.
    udValue = CreateUpDown(ledValue, 1.0f, 1, 0.0f, 9999.0f);
    btnRemove->hide();

    auto *ARow = new QHBoxLayout;
    ARow->addWidget(new QLabel(QStringLiteral("新的缩进值(mm):")));
    ARow->addWidget(ledValue);
    ARow->addWidget(udValue);
    auto *AButtons = new QHBoxLayout;
    AButtons->addStretch();
    AButtons->addWidget(btnOK);
    AButtons->addWidget(btnCancel);
    auto *ALayout = new QVBoxLayout(this);
    ALayout->addLayout(ARow);
    ALayout->addLayout(AButtons);
}

void TNbx4FormEditParagraphIndent::SetHMIFromInfo(const TrecNbx4FormInfo_EditParagraphIndent &AInfo)
{
    // The one decimal matches the setting passed to CreateUpDown.
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledValue, AInfo.Value, 1);
}

void TNbx4FormEditParagraphIndent::GetInfoFromHMI(TrecNbx4FormInfo_EditParagraphIndent &AInfo) const
{
    // The present Value is passed in along with the edit, so the record must be initialised before
    // this call.
    AInfo.Value = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(ledValue, AInfo.Value);
}

bool ExecuteEditParagraphIndent(TrecNbx4FormInfo_EditParagraphIndent &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormEditParagraphIndent>(AInfo);
}
