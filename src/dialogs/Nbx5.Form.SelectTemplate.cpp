/*
 * Lets the user pick one template and returns its file name. Rows of the list widget and entries
 * of FTemplates share one index, which is how Check and GetInfoFromHMI get from the selection back
 * to an entry.
 */
#include "Nbx5.Form.SelectTemplate.h"

#include "MyUtils.Windows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TNbx5FormSelectTemplate::TNbx5FormSelectTemplate(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx5FormSelectTemplate"));
    setWindowTitle(QStringLiteral("选择模板"));
    FTemplates = ListTemplates();

    lstTemplates = new QListWidget(this);
    lstTemplates->setObjectName(QStringLiteral("lstTemplates"));
    lstTemplates->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Added in the order of FTemplates; sorting the widget would break the match between row and
    // entry.
    for (const TrecNbx4TemplateEntry &E : FTemplates) lstTemplates->addItem(E.Name);

    auto *ALayout = new QVBoxLayout(this);
    ALayout->addWidget(new QLabel(QStringLiteral("选择模板：")));
    ALayout->addWidget(lstTemplates);
    auto *AButtons = new QHBoxLayout;
    AButtons->addStretch();
    AButtons->addWidget(btnOK);
    AButtons->addWidget(btnCancel);
    ALayout->addLayout(AButtons);
    resize(320, 360);
}

void TNbx5FormSelectTemplate::GetInfoFromHMI(TrecNbx5FormInfo_SelectTemplate &AInfo) const
{
    const int32_t AIndex = lstTemplates->currentRow();
    // With no valid row, FileName keeps what the caller had in it.
    if (AIndex >= 0 && AIndex < int32_t(FTemplates.size())) AInfo.FileName = FTemplates[AIndex].FileName;
}

bool TNbx5FormSelectTemplate::Check()
{
    const int32_t AIndex = lstTemplates->currentRow();
    // The current row can be unselected, so both are tested; the index test comes first because
    // currentItem is null without a current row.
    if (AIndex >= 0 && AIndex < int32_t(FTemplates.size()) && lstTemplates->currentItem()->isSelected()) return true;
    TRkMyUtilsWindows::MyShowMessage(QStringLiteral("必须选择一个模板."));
    return false;
}

bool ExecuteSelectTemplate(TrecNbx5FormInfo_SelectTemplate &AInfo)
{
    TNbx5FormSelectTemplate AForm;
    if (AForm.ShowModal() != mrOk) return false;
    AForm.GetInfoFromHMI(AInfo);
    return true;
}
