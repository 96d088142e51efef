#pragma once
// The program's options ("程序选项"): start-up, export, page colours and pictures, page number,
// watermark and signature, the part names and default brace of scores of several parts, the
// default folders, the show modes of the operation hints and some input and layout settings, on
// eight tabs. The dialog edits a copy of the program's record; OK makes the copy the program's
// record and saves the options file at once. Settings the dialog has no control for return to
// their defaults on OK (the window layout is written again when the program closes).

#include "Nbx4.Basic.AppOptions.h"
#include "Nbx4.Form.EditOptions_Common.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TNbx4ColorBox;
class TRkImage;
class TRkRadioGroup;

// The tabs, in their order.
enum TNbx4ApplicationOptionsTab : int32_t
{
    aotGeneral, // "常规"
    aotPage1, // "页面1"
    aotPage2, // "页面2"
    aotPage3, // "页面3"
    aotMultiParts, // "多声部"
    aotFileLocation, // "文件位置"
    aotOperationHints, // "操作提示"
    aotOther // "其他"
};

// The entries of "设定操作提示".
enum TNbx4OperationHintsSetMode : int32_t
{
    ohsmKeep, // "保持现状"
    ohsmDefault, // "全是缺省值"
    ohsmAlways, // "全是“始终显示”"
    ohsmOnce, // "全是“只有一次”"
    ohsmNever // "全是“不再显示”"
};

class TNbx4FormEditApplicationOptions : public TNbx4FormEditOptions
{
    Q_OBJECT

public:
    explicit TNbx4FormEditApplicationOptions(QWidget *AParent = nullptr);

    // The dialog's copy of the record.
    TrecNbx4ApplicationOptions tmpApplicationOptions;

    // Copies the record and fills every control from it.
    void SetHMIFromInfo(const TrecNbx4ApplicationOptions &AInfo);
    // Reads the controls into tmpApplicationOptions (the settings without a control to their
    // defaults) and gives it.
    void GetInfoFromHMI(TrecNbx4ApplicationOptions &AInfo);

    QTabWidget *PageControl = nullptr;
    // "常规"
    QCheckBox *chkSoundAfterInsertSingleNote = nullptr;
    QCheckBox *chkKeepLastWindowPosAndSize = nullptr;
    QCheckBox *chkShowQuickStartWindow = nullptr;
    QCheckBox *chkShowStartWorkWindow = nullptr;
    QComboBox *cbbViewScaleLevel = nullptr; // "25%" .. "500%"
    QComboBox *cbbImeMode = nullptr; // "Ignore" .. "SAlpha"
    QCheckBox *chkFangZiAlwaysOcupy = nullptr;
    QCheckBox *chkNoFolderWhenExport = nullptr;
    QCheckBox *chkEmfOnlyWhenExport = nullptr;
    // "页面1"
    TNbx4ColorBox *cbxBackGnd = nullptr; // "背景："
    TNbx4ColorBox *cbxForeGnd = nullptr; // "前景："
    TRkRadioGroup *rdgColorGroup = nullptr; // "配色方案"
    QCheckBox *chkGradientFill = nullptr; // "背景渐变"
    QPushButton *btnEditColorGroup = nullptr; // "修改该组配色"
    QPushButton *btnDefaultColor = nullptr; // "恢复到默认颜色"
    // "页面2"
    QCheckBox *chkHeadAndFoot = nullptr; // "插入页码"
    QCheckBox *chkIncludeFileName = nullptr; // "页码包含文件名"
    QCheckBox *chkWaterMark = nullptr; // "插入水印"
    QLineEdit *edtWaterMarkText = nullptr; // "文字："
    QCheckBox *chkSignMarker = nullptr; // "插入落款"
    QComboBox *cbbSignMarkerPos = nullptr; // "定位："
    QLineEdit *edtSignMarkerImage = nullptr; // "图片："
    QPushButton *btnSignMarkerImage = nullptr; // "…"
    // "页面3"
    QCheckBox *chkBkGndImage = nullptr; // "使用背景图片"
    QLineEdit *edtBkGndImageFile = nullptr; // "图片文件："
    QPushButton *btnBkGndImageFile = nullptr; // "…"
    QComboBox *cbbBkGndImagePos = nullptr; // "图片定位："
    QCheckBox *chkUseTransparency = nullptr; // "使用透明度设定"
    QSpinBox *spnTransparency = nullptr; // "透明度：" 0..255
    QCheckBox *chkUseTransparentColor = nullptr; // "使用透明色设定"
    TNbx4ColorBox *cbxTransparentColor = nullptr; // "透明色："
    // "多声部"
    QPlainTextEdit *memPartNames = nullptr;
    TRkRadioGroup *rdgDefaultBrace = nullptr; // "默认连谱号"
    TRkImage *imgBrace = nullptr;
    // "文件位置": the four folders ("Nbxabc：", "Pdf：", "图像：", "Midi：") and their "…"
    std::array<QLineEdit *, 4> edtFolders {};
    std::array<QPushButton *, 4> btnFolders {};
    // "操作提示"
    TRkRadioGroup *rdgOperationHints = nullptr; // "设定操作提示"
    // "其他"
    QCheckBox *chkUseOldToggleDVGroupOrder = nullptr;
    QCheckBox *chkToggleDVGroupIsTAB = nullptr;
    QCheckBox *chkNoteKeysHaveFourOctave = nullptr;
    QCheckBox *chkAutoInsertBarline = nullptr;
    QCheckBox *chkPopupMenuForDVGroupShortCutKey = nullptr;
    QSpinBox *spnScaleForKeyAndMeter = nullptr; // percent 50..120
    QSpinBox *spnScaleForTempo = nullptr;
    TNbx4ValueLabel *vlbGapForTitleBlock = nullptr; // 0.0 .. 10.0 by 0.5

    // Buttons and events.
    void btnDefaultColorClick();
    void btnEditColorGroupClick();
    void rdgColorGroupClick();
    void DrawBracePreview();
    void FolderButtonClick(int32_t AIndex);
    // The open-file dialog of a picture for the edit.
    void PictureButtonClick(QLineEdit *AEdit);

protected:
    void btnDefaultClick() override;
    // Enter in the part-name memo starts a new line; elsewhere it is OK.
    bool FormKeyDown(QKeyEvent *AKey) override;

private:
    // Every control from tmpApplicationOptions.
    void FillHMI();
    // The controls of "多彩模式" from tmpApplicationOptions.
    void FillColorGroupHMI();
};

// Edits the program's options on the tab asked for; on OK they become the program's options and
// are saved to the options file. Cancel changes nothing. (The editor window then rebuilds its page
// background and part names.)
// The program's options could not be written: the message says why (a damaged options file this run
// keeps as it is, or a write that failed) and that the options hold for this run only.
void ShowOptionsFileNotSaved();
bool ExecuteEditApplicationOptions(int32_t AInitTabIndex);
