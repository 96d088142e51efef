#pragma once
// The volta dialog: the text of a standard volta (the first and second endings written on a
// barline), typed or chosen from the usual texts, with a preview of the bracket.

#include "Nbx4.Form.Modal.h"

#include <QString>
#include <QStringList>

class QComboBox;
class TRkImage;

struct TrecNbx4FormInfo_EditFangZi
{
    TNbx4SymbolEditType EditType = setAdd;
    QString Text_ABC = QStringLiteral("1.");

    void SetToDefault()
    {
        EditType = setAdd;
        Text_ABC = QStringLiteral("1.");
    }
};

// The texts both volta dialogs offer: "1.", "2.", "1.2.", "3.", "I.", "II.", "结束句", "渐慢", "rit.".
const QStringList &Nbx4FangZiTextItems();

class TNbx4FormEditFangZi : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormEditFangZi(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_EditFangZi &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_EditFangZi &AInfo) const;

    QComboBox *cbbText = nullptr; // "内部文字：", editable
    TRkImage *imgPreview = nullptr;

protected:
    // The bracket 0.7 of the picture wide with the text, centred at scale 1.
    void RefreshPreview() override;
    // A text with a blank is refused with a message that says so: the score could not hold it.
    bool Check() override;
};

// Runs the dialog on the record; True on OK (or Remove), with the record read back.
bool ExecuteEditFangZi(TrecNbx4FormInfo_EditFangZi &AInfo);
