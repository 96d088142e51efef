#pragma once
// The new-document dialog ("新建文档"): a blank document with its paper and title block set up
// here, a document from a template, or a new document made from another score (its settings kept,
// its content removed).

#include "Nbx4.Basic.Templates.h"
#include "Nbx4.Form.Modal.h"
#include "Nbx4.FormInfo.NewFile.h"

#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TNbx4FormNewFile : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormNewFile(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_NewFile &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_NewFile &AInfo) const;

    // The open-score dialog of the main window behind the browse button: a name, or empty.
    std::function<QString()> OnShowOpenFileDialog;

    QRadioButton *rbBlank = nullptr; // "新建空白文档"
    QRadioButton *rbTemplate = nullptr; // "从模板文件新建"
    QRadioButton *rbAnother = nullptr; // "从已有文件新建 ( 删除内容并保留设置)"
    QPushButton *btnSetupPaper = nullptr; // "页面设置…"
    QPushButton *btnSetupTitle = nullptr; // "标题设置…"
    QPushButton *btnOtherSetup = nullptr; // "其他设置…"
    QComboBox *cmbTemplates = nullptr;
    QLineEdit *edtAnotherFile = nullptr; // "已有文件："
    QPushButton *btnBrowse = nullptr; // "…"

    void btnSetupPaperClick();
    void btnSetupTitleClick();
    void btnOtherSetupClick();
    void btnBrowseClick();

protected:
    // The chosen template or other file must exist: "不存在指定的文件！".
    bool Check() override;

private:
    // The controls the chosen kind of document needs are the enabled ones.
    void UpdateEnabled();

    std::vector<TrecNbx4TemplateEntry> FTemplates;
    TrecNbx4DocOptionsParam_Paper FPaper;
    TrecNbx4SectionTitleBuffer FTitle;
    bool FbTitleChanged = false;
};

// True on OK with the record read back. AShowOpenFileDialog answers the browse button (none: the
// button finds nothing).
bool ExecuteNewFile(TrecNbx4FormInfo_NewFile &AInfo, const std::function<QString()> &AShowOpenFileDialog = {});
