/*
 * Asks for a template name and turns it into a full file name. The template list is read once, in
 * the constructor, and that snapshot fills the list widget and later serves Check for finding a
 * name already taken. Clicking an entry only copies its name into the edit box, so the edit box
 * alone decides the result.
 */
#include "Nbx5.Form.SaveAsTemplate.h"

#include "MyUtils.Windows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// A list of template names with a horizontal scroll bar as wide as its widest name.
QListWidget *TemplateList(const std::vector<TrecNbx4TemplateEntry> &AEntries, QWidget *AParent)
{
    auto *AList = new QListWidget(AParent);
    AList->setObjectName(QStringLiteral("lstTemplates"));
    AList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (const TrecNbx4TemplateEntry &E : AEntries) AList->addItem(E.Name);
    return AList;
}
} // namespace

TNbx5FormSaveAsTemplate::TNbx5FormSaveAsTemplate(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx5FormSaveAsTemplate"));
    setWindowTitle(QStringLiteral("存为模板"));
    FTemplates = ListTemplates();

    lstTemplates = TemplateList(FTemplates, this);
    edtFileName = new QLineEdit(this);
    edtFileName->setObjectName(QStringLiteral("edtFileName"));
    mmoNote = new QPlainTextEdit(this);
    mmoNote->setObjectName(QStringLiteral("mmoNote"));
    mmoNote->setReadOnly(true);
    mmoNote->setPlainText(QStringLiteral("将当前文档保存为模板。也可清空内容之后再存为模板。\n\n模板文件名应当尽量注明主要特征。"));
    connect(lstTemplates, &QListWidget::itemClicked, this,
        [this](QListWidgetItem *AItem) { RunGuarded([this, AItem] { edtFileName->setText(AItem->text()); }); });

    auto *ALayout = new QGridLayout(this);
    // Labels made without a parent become children of the dialog through its layout, which then
    // owns them.
    ALayout->addWidget(new QLabel(QStringLiteral("已有模板：")), 0, 0);
    ALayout->addWidget(lstTemplates, 1, 0, 3, 1);
    ALayout->addWidget(new QLabel(QStringLiteral("文件名：")), 0, 1);
    ALayout->addWidget(edtFileName, 1, 1);
    ALayout->addWidget(new QLabel(QStringLiteral("说明")), 2, 1);
    ALayout->addWidget(mmoNote, 3, 1);
    auto *AButtons = new QHBoxLayout;
    AButtons->addStretch();
    AButtons->addWidget(btnOK);
    AButtons->addWidget(btnCancel);
    ALayout->addLayout(AButtons, 4, 0, 1, 2);
    resize(520, 320);
}

QString TNbx5FormSaveAsTemplate::GetFileName() const
{
    return GetUserTemplateFileName(edtFileName->text());
}

bool TNbx5FormSaveAsTemplate::Check()
{
    const QString AName = edtFileName->text();
    // Tested before the duplicate search, so the overwrite question is asked only for a usable
    // name.
    if (!IsValidTemplateName(AName)) {
        TRkMyUtilsWindows::MyShowMessage(QStringLiteral("文件名是空的，或者包含了无效字符."));
        return false;
    }
    // The first entry with exactly this name decides: the user's answer is returned and the search
    // ends.
    for (const TrecNbx4TemplateEntry &E : FTemplates)
        if (E.Name == AName)
            return TRkMyUtilsWindows::MyYesNoBox(QStringLiteral("同名文件名已经存在，是否覆盖？"), QStringLiteral("警告"));
    return true;
}

bool ExecuteSaveAsTemplate(QString &AFileName)
{
    TNbx5FormSaveAsTemplate AForm;
    // Leaving by anything but OK returns before AFileName is assigned, so the caller's value stays
    // as it was.
    if (AForm.ShowModal() != mrOk) return false;
    AFileName = AForm.GetFileName();
    return true;
}
