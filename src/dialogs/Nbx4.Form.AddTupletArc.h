#pragma once
// The tuplet dialog: how many underlines the notes of the tuplet have and how many notes it
// counts, with the total value in quarter notes and a preview of the selection as that tuplet.

#include "Nbx4.Form.Modal.h"

#include <QString>

#include <cstdint>

class QLabel;
class QSpinBox;
class TRkImage;

struct TrecNbx4FormInfo_AddTupletArc
{
    int32_t UnderlineCount = 1; // "减时线数量：" 0..4
    int32_t TupletNumber = 3; // "连音数：" 2..32
    QString ABCText; // the voice text of the selection, for the preview

    void SetToDefault() { *this = TrecNbx4FormInfo_AddTupletArc(); }
};

class TNbx4FormAddTupletArc : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormAddTupletArc(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_AddTupletArc &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_AddTupletArc &AInfo) const;

    // The tuplet's whole length in quarter notes: the length of one note of that many underlines
    // (1, 1/2 ... 1/16) times the number of such notes the tuplet stands for (2 for a tuplet of 2
    // or 3, 4 for 4 to 7, 8 for 8 to 15, 16 from 16 on).
    static float GetTotalValue(int32_t AUnderlineCount, int32_t ATupletNumber);

    QSpinBox *speUnderlineCount = nullptr; // "减时线数量：" 0..4
    QSpinBox *speTupletNumber = nullptr; // "连音数：" 2..32
    QLabel *lblTotalValue = nullptr; // the total, "%.2f"
    TRkImage *imgPreview = nullptr;

protected:
    void RefreshPreview() override;

private:
    QString FABCText;
};

// True on OK, the record holding the chosen count and number.
bool ExecuteAddTupletArc(TrecNbx4FormInfo_AddTupletArc &AInfo);
