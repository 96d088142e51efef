#pragma once
// The general line dialog: one of the seventeen line kinds (plain, dashed, dotted and wave lines,
// arrows, volta brackets and the open-repeat "glasses"), its length, an inner text for the volta
// brackets with its position, and the angle the line is turned by.

#include "Nbx4.ABC.AttachText.h"
#include "Nbx4.Basic.Common.h"
#include "Nbx4.Basic.CommonTypes.h"
#include "Nbx4.Form.Modal.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class TRkImage;
class TRkRadioGroup;

struct TrecNbx4FormInfo_AddGeneralLineSymbol
{
    TNbx4GeneralLineType AType = gltSolidLine;
    float ALength = 20.0f; // millimetres
    QString AText;
    TNbx4FangZiTextPos ATextPos = fztpMiddle;
    float ARotateAngle = 0.0f; // degrees

    void SetToDefault() { *this = TrecNbx4FormInfo_AddGeneralLineSymbol(); }
    // The horizontal general-line element ("{glh:...}") of the kind, length and text.
    QString ToABCText() const;
    // The attached text of that element in fuAttachText1, turned by ARotateAngle.
    TrecNbx4SymbolAttachText ToRecNbx4SymbolAttachText() const;
    // The rotation by ARotateAngle.
    TrecNbx4SymbolTransform2 ToTransform() const;
};

class TNbx4FormAddGeneralLineSymbol : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormAddGeneralLineSymbol(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_AddGeneralLineSymbol &AInfo);
    // A length that does not parse reads as 20, an angle as 0. The text and its position count
    // only for the volta-bracket kinds, whose text group is enabled; the other kinds get no text.
    void GetInfoFromHMI(TrecNbx4FormInfo_AddGeneralLineSymbol &AInfo) const;

    // The angles of the "…" menu, in its order.
    static const std::array<int32_t, 17> MenuAngles;

    TRkRadioGroup *rdgType = nullptr; // "类型", the 17 kinds
    QLineEdit *edtLength = nullptr; // "长度(mm)："
    TNbx4UpDown *udLength = nullptr;
    QLineEdit *edtAngle = nullptr; // "旋转角度："
    TNbx4UpDown *udAngle = nullptr;
    QPushButton *btnAngleMenu = nullptr; // "…"
    QMenu *pmAngles = nullptr;
    QGroupBox *gbText = nullptr; // the inner text and its position
    QComboBox *cbbText = nullptr; // "内部文字："
    TRkRadioGroup *rdgTextPos = nullptr; // "文字位置"
    QPushButton *btnPreview = nullptr; // "预览"
    QGroupBox *gbNote = nullptr; // "说明"
    TRkImage *imgPreview = nullptr;

protected:
    std::vector<QLineEdit *> NumericEdits() const override;
    void RefreshPreview() override;

private:
    // The text group follows the kind: enabled for the volta brackets only.
    void UpdateTextGroup();
};

// True on OK, the record then holding the dialog's values.
bool ExecuteAddGeneralLineSymbol(TrecNbx4FormInfo_AddGeneralLineSymbol &AInfo);
