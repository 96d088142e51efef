#pragma once
// The zither glissando dialog: the mark played before the beat ("板前花") or on the beat ("正板花").

#include "Nbx4.Form.Modal.h"

#include <cstdint>

class QRadioButton;
class TRkImage;

struct TrecNbx4FormInfo_AddGuZhengHuaZhiSymbol
{
    uint8_t Value = 0; // 0 before the beat, 1 on the beat

    void SetToDefault() { Value = 0; }
};

class TNbx5FormAddGuZhengHuaZhiSymbol : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx5FormAddGuZhengHuaZhiSymbol(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_AddGuZhengHuaZhiSymbol &AInfo);
    // 0 when "板前花" is chosen, else 1.
    void GetInfoFromHMI(TrecNbx4FormInfo_AddGuZhengHuaZhiSymbol &AInfo) const;

    // The melodies the two example pictures show: the run of grace notes before the beat, and the
    // run played on the beat, taking the beat's time.
    static const QString ExampleABCText_BanQianHua;
    static const QString ExampleABCText_ZhengBanHua;

    QRadioButton *rbBanQianHua = nullptr; // "板前花"
    QRadioButton *rbZhengBanHua = nullptr; // "正板花"
    TRkImage *imgBanQianHua = nullptr;
    TRkImage *imgZhengBanHua = nullptr;
};

// True on OK, the record then holding the chosen mark.
bool ExecuteAddGuZhengHuaZhiSymbol(TrecNbx4FormInfo_AddGuZhengHuaZhiSymbol &AInfo);
