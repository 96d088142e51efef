#pragma once
// Saving the document as a template ("存为模板"): a name for the template, the templates there are
// shown beside it. The dialog only gives the file to write; writing it is the main window's work.

#include "Nbx4.Basic.Templates.h"
#include "Nbx4.Form.Modal.h"

#include <vector>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;

struct TrecNbx5FormInfo_SaveAsTemplate
{
    QString FileName; // the template's full file name
};

class TNbx5FormSaveAsTemplate : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx5FormSaveAsTemplate(QWidget *AParent = nullptr);

    // The full file name the entered name is written to (in the user's template folder).
    QString GetFileName() const;

    QListWidget *lstTemplates = nullptr; // "已有模板："
    QLineEdit *edtFileName = nullptr; // "文件名："
    QPlainTextEdit *mmoNote = nullptr; // "说明"

protected:
    // A name that a file can carry; a name already listed only when the user agrees to overwrite.
    bool Check() override;

private:
    std::vector<TrecNbx4TemplateEntry> FTemplates;
};

// True on OK with AFileName the full name of the template file to write.
bool ExecuteSaveAsTemplate(QString &AFileName);
