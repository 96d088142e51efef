#pragma once
// The text fonts of the document ("设置文本字体"): family, style and size of every text role but
// the music font itself, one row per role on six tabs, each row with its size (in mm or points,
// as the application options display sizes), a font button and a preview. The dialog edits one
// copy of the fonts kept for the whole run; OK hands that copy back. The choice of the size unit
// is saved to the options file at once and survives Cancel.

#include "Nbx4.Basic.FontInfo.h"
#include "Nbx4.Form.Modal.h"

#include <array>
#include <vector>

class QLabel;
class QTabWidget;
class TRkImage;
class TRkRadioGroup;

struct TrecNbx4FormInfo_EditTextFonts
{
    TrecNbx4FontInfos Value;
    int32_t InitPageIndex = 0; // the tab shown first

    void SetToDefault(); // the current document's fonts, the first tab
};

// The display name of each usage ("Core" for the music font, which has no row).
QString Nbx4FontUsageDisplayName(TNbx4FontUsage AUsage);

class TNbx4FormEditTextFonts : public TNbx4FormModal
{
    Q_OBJECT

public:
    // The widgets of one usage's row.
    struct TFontRow
    {
        TNbx4FontUsage Usage = fuCore;
        QLabel *lblName = nullptr; // "%s：", red when the family is installed nowhere
        QLabel *lblInfo = nullptr; // the font as text, and the installed family in use
        QLineEdit *edtSize = nullptr;
        TNbx4UpDown *udSize = nullptr;
        QPushButton *btnFont = nullptr; // "…"; disabled for fuDefault
        TRkImage *imgPreview = nullptr;
    };

    explicit TNbx4FormEditTextFonts(QWidget *AParent = nullptr);

    // The fonts copied into the dialog's copy, every row refreshed, the tab shown, the unit from
    // the application options.
    void SetHMIFromInfo(const TrecNbx4FormInfo_EditTextFonts &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_EditTextFonts &AInfo) const;

    // The dialog's copy of the fonts (one for the run).
    static TrecNbx4FontInfos &FontInfos();
    // The row of a usage; null for fuCore.
    TFontRow *Row(TNbx4FontUsage AUsage);

    QTabWidget *pcMain = nullptr; // "标题类" ... "其他类"
    TRkRadioGroup *rdgUnit = nullptr; // "字体大小单位": "毫米 (mm)", "点 (point)"
    QPushButton *btnDefault = nullptr; // "恢复缺省"

    // The size typed into a row's edit, the row's up/down, the font button.
    void SizeEdited(TNbx4FontUsage AUsage);
    void SizeStep(TNbx4FontUsage AUsage, bool bUp);
    void FontButtonClick(TNbx4FontUsage AUsage);

private:
    static bool IsPointUnit();
    void BuildRows();
    void RefreshRow(TFontRow &ARow, bool bWithEdit);
    void RefreshAllRows();
    void DrawRowPreview(TFontRow &ARow);
    void UnitClick();
    void DefaultClick();

    std::vector<TFontRow> FRows;
};

bool ExecuteEditTextFonts(TrecNbx4FormInfo_EditTextFonts &AInfo);
