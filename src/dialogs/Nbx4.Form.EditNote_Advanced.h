#pragma once
// The advanced note dialog: the whole score text of one note typed by hand, beside examples of
// every part a note may have. OK is refused with a message until the text reads as exactly one note.

#include "Nbx4.Form.Modal.h"

#include <QString>

class QLabel;
class QLineEdit;

struct TrecNbx4FormInfo_EditNote_Advanced
{
    QString ABCText;

    void SetToDefault() { ABCText.clear(); }
};

class TNbx4FormEditNote_Advanced : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormEditNote_Advanced(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_EditNote_Advanced &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_EditNote_Advanced &AInfo) const;

    QLabel *lblABCText = nullptr; // "音符的ABC代码："
    QLineEdit *ledABCText = nullptr;
    std::vector<QLabel *> lblExamples; // "ABC代码举例：" and the examples under it

protected:
    // The text must read as one whole note, else "ABC代码存在语法错误！注意通常应使用英文半角字符！".
    bool Check() override;
};

bool ExecuteEditNote_Advanced(TrecNbx4FormInfo_EditNote_Advanced &AInfo);
