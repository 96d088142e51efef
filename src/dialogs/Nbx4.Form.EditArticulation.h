#pragma once
// The articulation dialog: the technique mark of a note to add, change or remove, chosen from the
// eight articulations, with a preview. Its Remove button shows.

#include "Nbx4.ABC.AttachMarks.h"
#include "Nbx4.Form.Modal.h"

class QGroupBox;
class TRkImage;
class TRkRadioGroup;

struct TrecNbx4FormInfo_EditArticulation
{
    TNbx4SymbolEditType EditType = setAdd;
    TrecNbx4SymbolArticulation Value;

    void SetToDefault()
    {
        EditType = setAdd;
        Value = TrecNbx4SymbolArticulation();
    }
};

class TNbx4FormEditArticulation : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormEditArticulation(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_EditArticulation &AInfo);
    // The edit kind and the chosen articulation; the record's other fields stay.
    void GetInfoFromHMI(TrecNbx4FormInfo_EditArticulation &AInfo) const;

    TRkRadioGroup *rdgType = nullptr; // "顿音" ... "颤音(tr)", in the order of TNbx4Articulation
    QGroupBox *gbPreview = nullptr; // "预览"
    TRkImage *imgPreview = nullptr;
    QPushButton *btnPreview = nullptr; // "预览"

protected:
    void RefreshPreview() override;
};

bool ExecuteEditArticulation(TrecNbx4FormInfo_EditArticulation &AInfo);
