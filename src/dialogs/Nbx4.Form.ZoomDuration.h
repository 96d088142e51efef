#pragma once
// The duration-zoom dialog: double or halve the durations of the selected notes (of the whole
// document without a selection), with example pictures of a short melody, doubled and halved.

#include "Nbx4.Form.Modal.h"

class QRadioButton;
class TRkImage;

struct TrecNbx4FormInfo_ZoomDuration
{
    bool Value = false; // True halves, False doubles

    void SetToDefault() { Value = false; }
};

class TNbx4FormZoomDuration : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormZoomDuration(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_ZoomDuration &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_ZoomDuration &AInfo) const;

    // The example melody as it is, doubled and halved.
    static const QString ExampleABCText_Original;
    static const QString ExampleABCText_Doubled;
    static const QString ExampleABCText_Halved;

    QRadioButton *rbDouble = nullptr; // "扩大一倍，变成："
    QRadioButton *rbHalve = nullptr; // "缩小一倍，变成："
    TRkImage *imgOriginal = nullptr;
    TRkImage *imgDoubled = nullptr;
    TRkImage *imgHalved = nullptr;
};

// True on OK, the record's flag telling whether to halve.
bool ExecuteZoomDuration(TrecNbx4FormInfo_ZoomDuration &AInfo);
