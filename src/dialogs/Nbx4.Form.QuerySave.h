#pragma once
// The question before a modified document is closed, replaced or reloaded: save it, do not save
// it, or cancel what was about to happen.

#include "Nbx4.Form.Modal.h"

class QLabel;
class QPushButton;

// The answers, as modal results.
enum : int
{
    mrQuerySave_Save = 6,
    mrQuerySave_NoSave = 7,
    mrQuerySave_Cancel = 2
};

class TNbx4FormQuerySave : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormQuerySave(QWidget *AParent = nullptr);

    QLabel *lblText = nullptr; // "文件已修改。是否保存？"
    QPushButton *btnSave = nullptr; // "保存": 6
    QPushButton *btnNoSave = nullptr; // "不保存": 7
    // btnCancel of the frame: "取消", 2

protected:
    // Enter saves, Escape cancels.
    bool FormKeyDown(QKeyEvent *AKey) override;
};

// 6 (save), 7 (do not save) or 2 (cancel); a window closed by its frame counts as cancel.
int ExecuteQuerySave();
