#pragma once
// Choosing a template ("选择模板") for a new document: the shipped templates and the user's.

#include "Nbx4.Basic.Templates.h"
#include "Nbx4.Form.Modal.h"

#include <vector>

class QListWidget;

struct TrecNbx5FormInfo_SelectTemplate
{
    QString FileName; // the chosen template's full file name
};

class TNbx5FormSelectTemplate : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx5FormSelectTemplate(QWidget *AParent = nullptr);

    void GetInfoFromHMI(TrecNbx5FormInfo_SelectTemplate &AInfo) const;

    QListWidget *lstTemplates = nullptr; // "选择模板："

protected:
    // A template must be chosen.
    bool Check() override;

private:
    std::vector<TrecNbx4TemplateEntry> FTemplates;
};

// True on OK with AInfo.FileName the file of the chosen template.
bool ExecuteSelectTemplate(TrecNbx5FormInfo_SelectTemplate &AInfo);
