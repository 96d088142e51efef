#pragma once
// The document statistics ("文档统计"): the counts of pages, lines, measures, parts and of every
// kind of symbol, one line each, in a read-only memo.

#include "Nbx4.Basic.CommonTypes.h"
#include "Nbx4.Form.Modal.h"

#include <QStringList>

class QPlainTextEdit;

struct TrecNbx4FormInfo_DocInfo
{
    TNbx4DocInfo Value;
};

// The 31 lines the window shows, in their order.
QStringList DocInfo_GetLines(const TNbx4DocInfo &AValue);

class TNbx4FormDocInfo : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormDocInfo(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_DocInfo &AInfo);

    QPlainTextEdit *mmoInfo = nullptr;

protected:
    // Enter closes with OK; other keys are the memo's and the window's own.
    bool FormKeyDown(QKeyEvent *AKey) override;
};

// True when the window was closed with OK (Enter); nothing is read back.
bool ExecuteDocInfo(const TrecNbx4FormInfo_DocInfo &AInfo);
