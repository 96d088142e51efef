/*
 * Lets the user choose between a blank document, a template and an existing score, and carries
 * that choice between a record and the controls. ExecuteNewFile drives it: it hands over the
 * browse callback, fills the form, runs it modally and reads it back only on OK. Paper and title
 * settings have no control here; they live in FPaper and FTitle, which the sub-dialogs replace and
 * GetInfoFromHMI copies out. UpdateEnabled must follow every change of the radio buttons, whether
 * by a click or by SetHMIFromInfo.
 */
#include "Nbx4.Form.NewFile.h"

#include "MyUtils.Windows.h"
#include "Nbx4.Form.EditTitleBlock.h"
#include "Nbx4.Form.SetupPaper.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {
// Push buttons in a QDialog are auto-default unless told otherwise, which lets Enter press them.
// It is switched off because Enter belongs to the frame, which runs btnOKClick.
QPushButton *FormButton(const QString &ACaption, const char *AName, QWidget *AParent)
{
    auto *AButton = new QPushButton(ACaption, AParent);
    AButton->setObjectName(QString::fromLatin1(AName));
    AButton->setAutoDefault(false);
    return AButton;
}
} // namespace

TNbx4FormNewFile::TNbx4FormNewFile(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormNewFile"));
    setWindowTitle(QStringLiteral("新建文档"));
    // Both members hold defaults until SetHMIFromInfo overwrites them, so a read before filling
    // finds defined values.
    FPaper.SetToDefault();
    FTitle.SetToDefault();

    rbBlank = new QRadioButton(QStringLiteral("新建空白文档"), this);
    rbBlank->setObjectName(QStringLiteral("rbBlank"));
    rbTemplate = new QRadioButton(QStringLiteral("从模板文件新建"), this);
    rbTemplate->setObjectName(QStringLiteral("rbTemplate"));
    rbAnother = new QRadioButton(QStringLiteral("从已有文件新建 ( 删除内容并保留设置)"), this);
    rbAnother->setObjectName(QStringLiteral("rbAnother"));
    // The group makes the three buttons exclusive and uses the Choice values as their ids.
    auto *AGroup = new QButtonGroup(this);
    AGroup->addButton(rbBlank, TrecNbx4FormInfo_NewFile::ChoiceBlank);
    AGroup->addButton(rbTemplate, TrecNbx4FormInfo_NewFile::ChoiceTemplate);
    AGroup->addButton(rbAnother, TrecNbx4FormInfo_NewFile::ChoiceAnother);
    connect(AGroup, &QButtonGroup::idClicked, this, [this] { RunGuarded([this] { UpdateEnabled(); }); });

    btnSetupPaper = FormButton(QStringLiteral("页面设置…"), "btnSetupPaper", this);
    btnSetupTitle = FormButton(QStringLiteral("标题设置…"), "btnSetupTitle", this);
    btnOtherSetup = FormButton(QStringLiteral("其他设置…"), "btnOtherSetup", this);
    connect(btnSetupPaper, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnSetupPaperClick(); }); });
    connect(btnSetupTitle, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnSetupTitleClick(); }); });
    connect(btnOtherSetup, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnOtherSetupClick(); }); });

    cmbTemplates = new QComboBox(this);
    cmbTemplates->setObjectName(QStringLiteral("cmbTemplates"));
    // Row i of the list is FTemplates[i]. SetHMIFromInfo and GetInfoFromHMI both rely on this, so
    // the two must keep the same order; with no templates the current row is -1.
    FTemplates = ListTemplates();
    for (const TrecNbx4TemplateEntry &E : FTemplates) cmbTemplates->addItem(E.Name);
    cmbTemplates->setCurrentIndex(FTemplates.empty() ? -1 : 0);

    edtAnotherFile = new QLineEdit(this);
    edtAnotherFile->setObjectName(QStringLiteral("edtAnotherFile"));
    btnBrowse = FormButton(QStringLiteral("…"), "btnBrowse", this);
    btnBrowse->setFixedWidth(28);
    connect(btnBrowse, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnBrowseClick(); }); });

    auto *ALayout = new QGridLayout(this);
    ALayout->addWidget(rbBlank, 0, 0, 1, 3);
    auto *ASetupRow = new QHBoxLayout;
    ASetupRow->addSpacing(20);
    ASetupRow->addWidget(btnSetupPaper);
    ASetupRow->addWidget(btnSetupTitle);
    ASetupRow->addWidget(btnOtherSetup);
    ASetupRow->addStretch();
    ALayout->addLayout(ASetupRow, 1, 0, 1, 3);
    ALayout->addWidget(rbTemplate, 2, 0, 1, 3);
    ALayout->addWidget(cmbTemplates, 3, 1, 1, 2);
    ALayout->addWidget(rbAnother, 4, 0, 1, 3);
    // The label is created without a parent; the layout installed on the form gives it one, and
    // with it an owner.
    ALayout->addWidget(new QLabel(QStringLiteral("已有文件：")), 5, 0);
    auto *AFileRow = new QHBoxLayout;
    AFileRow->addWidget(edtAnotherFile);
    AFileRow->addWidget(btnBrowse);
    ALayout->addLayout(AFileRow, 5, 1, 1, 2);
    auto *AButtons = new QHBoxLayout;
    AButtons->addStretch();
    // The frame creates OK and Cancel and connects them; the dialog only gives them a place.
    AButtons->addWidget(btnOK);
    AButtons->addWidget(btnCancel);
    ALayout->addLayout(AButtons, 6, 0, 1, 3);
    ALayout->setColumnMinimumWidth(0, 80);
    resize(460, 280);
}

// After SetHMIFromInfo exactly one radio button is checked, so one group of controls is usable at
// a time. Disabled controls keep their contents, so switching to another kind and back loses
// nothing.
void TNbx4FormNewFile::UpdateEnabled()
{
    const bool bBlank = rbBlank->isChecked();
    btnSetupPaper->setEnabled(bBlank);
    btnSetupTitle->setEnabled(bBlank);
    btnOtherSetup->setEnabled(bBlank);
    cmbTemplates->setEnabled(rbTemplate->isChecked());
    edtAnotherFile->setEnabled(rbAnother->isChecked());
    btnBrowse->setEnabled(rbAnother->isChecked());
}

void TNbx4FormNewFile::SetHMIFromInfo(const TrecNbx4FormInfo_NewFile &AInfo)
{
    switch (AInfo.Choice) {
    case TrecNbx4FormInfo_NewFile::ChoiceTemplate:
        rbTemplate->setChecked(true);
        break;
    case TrecNbx4FormInfo_NewFile::ChoiceAnother:
        rbAnother->setChecked(true);
        break;
    // A value other than template or another falls back to the blank document, so one button is
    // checked in every case.
    default:
        rbBlank->setChecked(true);
        break;
    }
    FPaper = AInfo.Blank_PaperSetup;
    FTitle = AInfo.Blank_TitleSetup;
    FbTitleChanged = AInfo.bTitleChanged;
    // The list shows the current choice: the record's template when it is one of the list, else
    // the first template.
    {
        const QSignalBlocker ABlocker(cmbTemplates);
        int32_t AIndex = FTemplates.empty() ? -1 : 0;
        // An empty name in the record matches nothing and leaves row 0. The loop runs on after a
        // match, so of several equal names the last one wins. Example: with three templates and a
        // record naming the second, in whatever letter case, AIndex goes from 0 to 1.
        for (int32_t i = 0; i < int32_t(FTemplates.size()); ++i)
            if (!AInfo.Template_FileName.isEmpty()
                && QString::compare(FTemplates[size_t(i)].FileName, AInfo.Template_FileName, Qt::CaseInsensitive) == 0)
                AIndex = i;
        cmbTemplates->setCurrentIndex(AIndex);
    }
    edtAnotherFile->setText(AInfo.Another_FileName);
    // Needed here because setChecked does not raise idClicked, which is sent for clicks only;
    // without the call the controls would not fit the choice just loaded.
    UpdateEnabled();
}

// Reads the fields of all three kinds, not only those of the chosen one, so the record keeps the
// paper, the template and the file name together. Check uses it too, on a record of its own.
void TNbx4FormNewFile::GetInfoFromHMI(TrecNbx4FormInfo_NewFile &AInfo) const
{
    AInfo.Choice = rbTemplate->isChecked()  ? TrecNbx4FormInfo_NewFile::ChoiceTemplate
        : rbAnother->isChecked()            ? TrecNbx4FormInfo_NewFile::ChoiceAnother
                                            : TrecNbx4FormInfo_NewFile::ChoiceBlank;
    AInfo.Blank_PaperSetup = FPaper;
    AInfo.Blank_TitleSetup = FTitle;
    const int32_t AIndex = cmbTemplates->currentIndex();
    // With no row selected the index is -1 and the file name becomes empty instead of reading
    // outside the vector.
    AInfo.Template_FileName = AIndex >= 0 && AIndex < int32_t(FTemplates.size()) ? FTemplates[AIndex].FileName : QString();
    AInfo.Another_FileName = edtAnotherFile->text();
    AInfo.bTitleChanged = FbTitleChanged;
}

// Takes the place of the frame's check of numeric fields, of which this dialog has none. The
// controls are read into a temporary record, so the caller's record stays untouched when OK is
// refused.
bool TNbx4FormNewFile::Check()
{
    TrecNbx4FormInfo_NewFile AInfo;
    GetInfoFromHMI(AInfo);
    if (AInfo.Check()) return true;
    TRkMyUtilsWindows::MyShowMessage(QStringLiteral("不存在指定的文件！"));
    return false;
}

// The sub-dialog edits a copy; FPaper changes only when it closes with OK.
void TNbx4FormNewFile::btnSetupPaperClick()
{
    TNbx4FormEditOptions_SetupPaper AInfo;
    AInfo.Value = FPaper;
    if (ExecuteSetupPaper(AInfo)) FPaper = AInfo.Value;
}

// The title dialog has three ways out: Cancel changes nothing, Remove puts the default title back,
// OK takes the edited one.
void TNbx4FormNewFile::btnSetupTitleClick()
{
    TrecNbx4FormInfo_EditTitleBlock AInfo;
    AInfo.SetToDefault();
    AInfo.Value = FTitle;
    bool bFontSizeAdjusted = false;
    if (!ExecuteEditTitleBlock(AInfo, bFontSizeAdjusted, false, -1)) return;
    if (AInfo.EditType == setRemove)
        FTitle.SetToDefault();
    else
        FTitle = AInfo.Value;
    // Removing counts as a change too, so both ways of accepting set the flag. Only the next
    // SetHMIFromInfo can bring it back to false.
    FbTitleChanged = true;
}

void TNbx4FormNewFile::btnOtherSetupClick()
{
    TRkMyUtilsWindows::MyShowMessage(QStringLiteral("在“编辑”菜单当中，可以进行全面的设置，比如：\r\n"
                                                    "* 页面大小\r\n"
                                                    "* 音符字体\r\n"
                                                    "* 文本字体\r\n"
                                                    "* 音符间距(水平定位)\r\n"
                                                    "* 行距(垂直定位)\r\n"
                                                    "* 弧线参数\r\n"
                                                    "* 和弦参数\r\n"));
}

// Without a callback the button does nothing, and an empty answer keeps the name already in the
// field.
void TNbx4FormNewFile::btnBrowseClick()
{
    if (!OnShowOpenFileDialog) return;
    const QString AFileName = OnShowOpenFileDialog();
    if (!AFileName.isEmpty()) edtAnotherFile->setText(AFileName);
}

// Follows the steps of Nbx4ExecuteForm with the callback added, which has to be set before
// ShowModal because the browse button is used while the form runs. AInfo is written only on OK.
bool ExecuteNewFile(TrecNbx4FormInfo_NewFile &AInfo, const std::function<QString()> &AShowOpenFileDialog)
{
    TNbx4FormNewFile AForm;
    AForm.OnShowOpenFileDialog = AShowOpenFileDialog;
    AForm.SetHMIFromInfo(AInfo);
    if (AForm.ShowModal() != mrOk) return false;
    AForm.GetInfoFromHMI(AInfo);
    return true;
}
