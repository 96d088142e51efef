#pragma once
// The colour-scheme editor of the multi-colour display mode ("多彩模式配色"): one row per element
// type of the current scheme with its colour as six hexadecimal digits, a picker button, a colour
// box and hue, saturation and lightness spins; four switches decide which element types are
// coloured on their own. "应用" puts the colours into the program's options at once (not into the
// options file) so that the score shows them while the editor stays open.

#include "Nbx4.Basic.AppOptions.h"
#include "Nbx4.Form.Modal.h"

#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class TNbx4ColorBox;

struct TrecNbx4FormInfo_SetColorForHighlightedMode
{
    TrecNbx4ApplicationOptions_Page_Color Value;

    void SetToDefault() { Value.SetToDefault(); }
};

class TFormSetColorForHighlightedMode : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TFormSetColorForHighlightedMode(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_SetColorForHighlightedMode &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_SetColorForHighlightedMode &AInfo) const;

    // One row per element type (TNbx5ScoreElementTypeForHilightedMode), in that order.
    struct TRow
    {
        QLabel *lblName = nullptr;
        QLineEdit *edtHex = nullptr; // "%.6x" of the colour
        QPushButton *btnSelect = nullptr; // "……": the colour picker
        TNbx4ColorBox *cbxColor = nullptr;
        QSpinBox *spnH = nullptr;
        QSpinBox *spnS = nullptr;
        QSpinBox *spnL = nullptr;
    };
    std::array<TRow, Nbx5ScoreElementTypeCount> Rows;

    QScrollArea *ScrollBox = nullptr;
    QWidget *PaintBox = nullptr; // the sample strip
    QPushButton *btnApply = nullptr; // "应用"
    QPushButton *btnZoom = nullptr; // "<< 缩小" / "还原 >>"
    QGroupBox *gbXiFen = nullptr;
    QCheckBox *chkXiFen_TitleBlock = nullptr; // "细分标题"
    QCheckBox *chkXiFen_Melody = nullptr; // "细分旋律"
    QCheckBox *chkXiFen_Lyric = nullptr; // "细分歌词"
    QCheckBox *chkXiFen_Part = nullptr; // "细分声部"

    // The colour block as edited so far.
    const TrecNbx4ApplicationOptions_Page_Color &Value() const { return FValue; }

    // The row's colour changes, then everything is shown again.
    void SetRowColor(int32_t ARow, TGPColor AColor);
    // Enter in a row's hexadecimal edit: its text read as a colour (opaque black when it does not read).
    void HexEditEnter(int32_t ARow);
    // F1 in a row's hexadecimal edit: the screen pixel under the mouse pointer, made opaque; nothing
    // where the screen cannot be read.
    void HexEditPickScreenPixel(int32_t ARow);
    // A spin of the row changed: H, S and L wrap around (240 and more to 0, below 0 to 235) and
    // become the row's opaque colour.
    void HSLSpinChange(int32_t ARow);
    void SelectButtonClick(int32_t ARow);
    void ColorBoxChange(int32_t ARow);
    void XiFenClick();
    void btnApplyClick();
    void btnZoomClick();
    // Whether a row is coloured on its own under the current switches (rows 0 to 4 always are).
    bool RowEnabled(int32_t ARow) const;

    void PaintSamples(QPainter &APainter) const;

    // Told after "应用" has put the colours into the program's options (the editor window redraws).
    static void SetOnApply(std::function<void()> AHandler);

protected:
    bool FormKeyDown(QKeyEvent *AKey) override;

private:
    // Shows the colour block: the samples, every row (without their change handlers), the rows'
    // enabled state and the four switches.
    void RefreshHMI();
    int32_t RowOfFocusedHexEdit() const;

    TrecNbx4ApplicationOptions_Page_Color FValue;
};

// Edits a copy of the colour block (the current scheme); on OK the copy replaces AValue.
bool ExecuteSetColorForHighlightedMode(TrecNbx4ApplicationOptions_Page_Color &AValue);
