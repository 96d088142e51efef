/*
 * Builds the tabbed options dialog and moves one options record into its controls and back.
 * SetHMIFromInfo copies the record into tmpApplicationOptions, and from then on the dialog works
 * on that copy alone. Ordinary controls reach the copy only when GetInfoFromHMI reads them, which
 * first resets the copy, while the colour handlers write their changes into it at once, so its
 * colours are carried over the reset. ExecuteEditApplicationOptions ties this together: fill,
 * show, and after OK read back, replace the global options and save them.
 */
#include "Nbx4.Form.EditApplicationOptions.h"

#include "MyUtils.Dialogs.h"
#include "MyUtils.GDIPlus.Common.h"
#include "MyUtils.HeldText.h"
#include "MyUtils.RadioGroup.h"
#include "MyUtils.SelectFolder.h"
#include "MyUtils.VCL.h"
#include "MyUtils.Windows.h"
#include "Nbx4.Basic.AppOptionsFile.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.ColorBox.h"
#include "Nbx4.Form.SetColorForHighlightedMode.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.Symbol.AttachBrace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Also the length limit of the three edits concerned, so that the user cannot type more than is
// stored.
constexpr int32_t cStoredPictureChars = 200; // what the record's picture names and watermark hold
// Counts the whole list, including the CR LF that ends each name: names of eight characters take
// ten places each, so 100 of them fill it.
constexpr int32_t cStoredPartNameChars = 1000;

// The box is created without a parent. The caller must put it into a layout of the dialog, which
// then makes it a child widget and so gives it an owner; the same holds for NewDropDown and
// NewSpin.
QCheckBox *NewCheck(const char *AName, const QString &ACaption)
{
    auto *ACheck = new QCheckBox(ACaption);
    ACheck->setObjectName(QString::fromLatin1(AName));
    return ACheck;
}

// The entries are only captions: FillHMI and GetInfoFromHMI exchange the index with the record, so
// the order of AItems has to match the values stored there.
QComboBox *NewDropDown(const char *AName, const QStringList &AItems)
{
    auto *ABox = new QComboBox;
    ABox->setObjectName(QString::fromLatin1(AName));
    ABox->addItems(AItems);
    return ABox;
}

// QSpinBox keeps its value inside the range, so a record value outside it is shown as the nearest
// limit, and that limit is what is read back on OK.
QSpinBox *NewSpin(const char *AName, int32_t AMin, int32_t AMax, int32_t AStep)
{
    auto *ASpin = new QSpinBox;
    ASpin->setObjectName(QString::fromLatin1(AName));
    ASpin->setRange(AMin, AMax);
    ASpin->setSingleStep(AStep);
    return ASpin;
}

// An edit with a "…" button beside it, in a row of the form layout.
QLineEdit *AddButtonedEdit(QFormLayout *AForm, const QString &ACaption, const char *AName, QPushButton *&AButton)
{
    // The edit is returned and the button handed back through AButton, for the caller to connect.
    // The row layout has no parent until addRow takes it, and both widgets get their parent along
    // with it.
    auto *ARow = new QHBoxLayout;
    auto *AEdit = new QLineEdit;
    AEdit->setObjectName(QString::fromLatin1(AName));
    AButton = new QPushButton(QStringLiteral("…"));
    AButton->setObjectName(QString::fromLatin1(AName) + QStringLiteral("Button"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // this one and open a file or folder dialog instead of meaning OK.
    AButton->setAutoDefault(false);
    AButton->setFixedWidth(28);
    ARow->addWidget(AEdit, 1);
    ARow->addWidget(AButton);
    AForm->addRow(ACaption, ARow);
    return AEdit;
}

// A colour box shows the colour: a colour it does not list is carried by its first entry, so that
// reading the box back gives the colour unchanged.
void ColorBox_Show(TNbx4ColorBox *ABox, TGPColor AColor)
{
    // The first entry gets its colour before anything is selected, because the second
    // SetColorValue call relies on it when the colour is not listed. The alpha byte is forced to
    // FF for that entry: 0x00336699 becomes 0xFF336699.
    ABox->SetAutoColor(AColor | 0xFF000000u);
    if (!ABox->SetColorValue(AColor, false)) ABox->SetColorValue(AColor, true);
}

// The memo's lines without the blank ones (only characters up to code 32), each ending with CR LF.
QString PartNamesFromMemo(const QString &AText)
{
    QString AResult;
    // CR LF stands first in the pattern so that it counts as one line break; any mix of the three
    // line ends is accepted.
    for (const QString &ALine : AText.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        // A single character above code 32 makes the line a name. A line of spaces and tabs is
        // dropped, but an ideographic space (U+3000) counts as text. Kept lines are not trimmed:
        // "A", "  ", " B" gives "A\r\n B\r\n".
        bool bBlank = true;
        for (const QChar C : ALine)
            if (C.unicode() > 32) bBlank = false;
        if (!bBlank) AResult += ALine + QStringLiteral("\r\n");
    }
    return AResult;
}

} // namespace

// Creates every control, tab by tab, and connects the buttons, but puts no option values in;
// SetHMIFromInfo has to follow before the dialog is shown. The tabs must be added in the order of
// TNbx4ApplicationOptionsTab, because callers choose the opening tab by index.
TNbx4FormEditApplicationOptions::TNbx4FormEditApplicationOptions(QWidget *AParent)
    : TNbx4FormEditOptions(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditApplicationOptions"));
    setWindowTitle(QStringLiteral("程序选项"));
    PageControl = new QTabWidget;
    PageControl->setObjectName(QStringLiteral("PageControl"));

    // ---- "常规" ----
    {
        auto *ATab = new QWidget;
        auto *ALayout = new QVBoxLayout(ATab);
        chkSoundAfterInsertSingleNote
            = NewCheck("chkSoundAfterInsertSingleNote", QStringLiteral("插入音符以及点击音符时发音"));
        chkKeepLastWindowPosAndSize
            = NewCheck("chkKeepLastWindowPosAndSize", QStringLiteral("启动时恢复上次的窗口位置和大小"));
        chkShowQuickStartWindow = NewCheck("chkShowQuickStartWindow", QStringLiteral("启动时显示快速入门窗口"));
        chkShowStartWorkWindow = NewCheck("chkShowStartWorkWindow", QStringLiteral("启动时显示开始工作窗口"));
        // The index is stored as a TNbx4ViewScaleLevel, so "100%" is saved as 3. An entry inserted
        // in the middle would change the meaning of options already saved.
        cbbViewScaleLevel = NewDropDown("cbbViewScaleLevel",
            {QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                QStringLiteral("150%"), QStringLiteral("200%"), QStringLiteral("500%")});
        // Here too the index itself is stored, without an enum cast: "Close" is 2.
        cbbImeMode = NewDropDown("cbbImeMode",
            {QStringLiteral("Ignore"), QStringLiteral("DontCare"), QStringLiteral("Close"), QStringLiteral("Alpha"),
                QStringLiteral("Disable"), QStringLiteral("Open"), QStringLiteral("SAlpha")});
        chkFangZiAlwaysOcupy = NewCheck("chkFangZiAlwaysOcupy", QStringLiteral("标准房子始终占位"));
        chkNoFolderWhenExport = NewCheck("chkNoFolderWhenExport", QStringLiteral("导出时不弹出文件夹"));
        chkEmfOnlyWhenExport = NewCheck("chkEmfOnlyWhenExport", QStringLiteral("导出Word时兼顾手机"));
        for (QCheckBox *ACheck : {chkSoundAfterInsertSingleNote, chkKeepLastWindowPosAndSize, chkShowQuickStartWindow,
                 chkShowStartWorkWindow})
            ALayout->addWidget(ACheck);
        auto *AForm = new QFormLayout;
        AForm->addRow(QStringLiteral("启动时的缩放比例："), cbbViewScaleLevel);
        AForm->addRow(QStringLiteral("启动时的输入法模式："), cbbImeMode);
        ALayout->addLayout(AForm);
        for (QCheckBox *ACheck : {chkFangZiAlwaysOcupy, chkNoFolderWhenExport, chkEmfOnlyWhenExport})
            ALayout->addWidget(ACheck);
        ALayout->addStretch(1);
        PageControl->addTab(ATab, QStringLiteral("常规"));
    }
    // ---- "页面1" ----
    {
        auto *ATab = new QWidget;
        auto *ALayout = new QVBoxLayout(ATab);
        auto *APlain = new QGroupBox(QStringLiteral("原装素颜"));
        auto *APlainForm = new QFormLayout(APlain);
        cbxBackGnd = new TNbx4ColorBox(0xFFFFFFFF);
        cbxBackGnd->setObjectName(QStringLiteral("cbxBackGnd"));
        cbxForeGnd = new TNbx4ColorBox(0xFF000000);
        cbxForeGnd->setObjectName(QStringLiteral("cbxForeGnd"));
        APlainForm->addRow(QStringLiteral("背景："), cbxBackGnd);
        APlainForm->addRow(QStringLiteral("前景："), cbxForeGnd);
        auto *AColorful = new QGroupBox(QStringLiteral("多彩模式"));
        auto *AColorfulLayout = new QVBoxLayout(AColorful);
        rdgColorGroup = new TRkRadioGroup(QStringLiteral("配色方案"));
        rdgColorGroup->setObjectName(QStringLiteral("rdgColorGroup"));
        // Four schemes, indexes 0 to 3. FillColorGroupHMI tests against 3, so a further scheme
        // needs that limit raised as well.
        rdgColorGroup->SetItems({QStringLiteral("碧海蓝天"), QStringLiteral("绿水青山"), QStringLiteral("粉色佳人"),
            QStringLiteral("浓妆艳抹")});
        rdgColorGroup->SetColumns(2);
        chkGradientFill = NewCheck("chkGradientFill", QStringLiteral("背景渐变"));
        btnEditColorGroup = new QPushButton(QStringLiteral("修改该组配色"));
        btnEditColorGroup->setObjectName(QStringLiteral("btnEditColorGroup"));
        btnDefaultColor = new QPushButton(QStringLiteral("恢复到默认颜色"));
        btnDefaultColor->setObjectName(QStringLiteral("btnDefaultColor"));
        for (QPushButton *AButton : {btnEditColorGroup, btnDefaultColor}) AButton->setAutoDefault(false);
        AColorfulLayout->addWidget(rdgColorGroup);
        AColorfulLayout->addWidget(chkGradientFill);
        AColorfulLayout->addWidget(btnEditColorGroup);
        ALayout->addWidget(APlain);
        ALayout->addWidget(AColorful);
        // Placed below both groups rather than inside one, because it resets the whole colour
        // record, the plain colours as well as the schemes.
        ALayout->addWidget(btnDefaultColor, 0, Qt::AlignLeft);
        ALayout->addStretch(1);
        PageControl->addTab(ATab, QStringLiteral("页面1"));
        connect(rdgColorGroup, &TRkRadioGroup::Click, this, [this] { RunGuarded([this] { rdgColorGroupClick(); }); });
        connect(btnEditColorGroup, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { btnEditColorGroupClick(); }); });
        connect(
            btnDefaultColor, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnDefaultColorClick(); }); });
    }
    // ---- "页面2" ----
    {
        auto *ATab = new QWidget;
        auto *ALayout = new QVBoxLayout(ATab);
        auto *APageNumber = new QGroupBox(QStringLiteral("页码"));
        auto *APageNumberLayout = new QVBoxLayout(APageNumber);
        chkHeadAndFoot = NewCheck("chkHeadAndFoot", QStringLiteral("插入页码"));
        chkIncludeFileName = NewCheck("chkIncludeFileName", QStringLiteral("页码包含文件名"));
        APageNumberLayout->addWidget(chkHeadAndFoot);
        APageNumberLayout->addWidget(chkIncludeFileName);
        auto *AWaterMark = new QGroupBox(QStringLiteral("水印"));
        auto *AWaterMarkForm = new QFormLayout(AWaterMark);
        chkWaterMark = NewCheck("chkWaterMark", QStringLiteral("插入水印"));
        edtWaterMarkText = new QLineEdit;
        edtWaterMarkText->setObjectName(QStringLiteral("edtWaterMarkText"));
        edtWaterMarkText->setMaxLength(cStoredPictureChars);
        AWaterMarkForm->addRow(chkWaterMark);
        AWaterMarkForm->addRow(QStringLiteral("文字："), edtWaterMarkText);
        auto *ASign = new QGroupBox(QStringLiteral("落款"));
        auto *ASignForm = new QFormLayout(ASign);
        chkSignMarker = NewCheck("chkSignMarker", QStringLiteral("插入落款"));
        // The index is stored as a TPageSignMarkerDrawPos. This order is not that of the
        // background picture's positions: "右上" is 0 here but 2 in cbbBkGndImagePos, so the two
        // lists cannot share their entries.
        cbbSignMarkerPos = NewDropDown("cbbSignMarkerPos",
            {QStringLiteral("右上"), QStringLiteral("右中"), QStringLiteral("右下"), QStringLiteral("中上"),
                QStringLiteral("中心"), QStringLiteral("中下"), QStringLiteral("左上"), QStringLiteral("左中"),
                QStringLiteral("左下")});
        ASignForm->addRow(chkSignMarker);
        ASignForm->addRow(QStringLiteral("定位："), cbbSignMarkerPos);
        edtSignMarkerImage
            = AddButtonedEdit(ASignForm, QStringLiteral("图片："), "edtSignMarkerImage", btnSignMarkerImage);
        edtSignMarkerImage->setMaxLength(cStoredPictureChars);
        ALayout->addWidget(APageNumber);
        ALayout->addWidget(AWaterMark);
        ALayout->addWidget(ASign);
        ALayout->addStretch(1);
        PageControl->addTab(ATab, QStringLiteral("页面2"));
        connect(btnSignMarkerImage, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { PictureButtonClick(edtSignMarkerImage); }); });
    }
    // ---- "页面3" ----
    {
        auto *ATab = new QWidget;
        auto *ALayout = new QVBoxLayout(ATab);
        auto *AGroup = new QGroupBox(QStringLiteral("背景图片"));
        auto *AForm = new QFormLayout(AGroup);
        chkBkGndImage = NewCheck("chkBkGndImage", QStringLiteral("使用背景图片"));
        AForm->addRow(chkBkGndImage);
        edtBkGndImageFile
            = AddButtonedEdit(AForm, QStringLiteral("图片文件："), "edtBkGndImageFile", btnBkGndImageFile);
        edtBkGndImageFile->setMaxLength(cStoredPictureChars);
        // The index is stored as a TPageBkGndBmpDrawPos. After the nine positions come two entries
        // that are ways of filling the page, stretched (9) and tiled (10).
        cbbBkGndImagePos = NewDropDown("cbbBkGndImagePos",
            {QStringLiteral("左上"), QStringLiteral("左下"), QStringLiteral("右上"), QStringLiteral("右下"),
                QStringLiteral("左中"), QStringLiteral("右中"), QStringLiteral("中上"), QStringLiteral("中下"),
                QStringLiteral("中心"), QStringLiteral("拉伸"), QStringLiteral("平铺")});
        AForm->addRow(QStringLiteral("图片定位："), cbbBkGndImagePos);
        chkUseTransparency = NewCheck("chkUseTransparency", QStringLiteral("使用透明度设定"));
        // The control works in bytes while the record holds a coefficient; CoefToByte and
        // CoefFromByte convert on the way in and out.
        spnTransparency = NewSpin("spnTransparency", 0, 255, 5);
        AForm->addRow(chkUseTransparency);
        AForm->addRow(QStringLiteral("透明度："), spnTransparency);
        chkUseTransparentColor = NewCheck("chkUseTransparentColor", QStringLiteral("使用透明色设定"));
        cbxTransparentColor = new TNbx4ColorBox(0xFFFFFFFF);
        cbxTransparentColor->setObjectName(QStringLiteral("cbxTransparentColor"));
        AForm->addRow(chkUseTransparentColor);
        AForm->addRow(QStringLiteral("透明色："), cbxTransparentColor);
        ALayout->addWidget(AGroup);
        ALayout->addWidget(new QLabel(QStringLiteral("注意：多彩模式下忽略背景图片")));
        ALayout->addStretch(1);
        PageControl->addTab(ATab, QStringLiteral("页面3"));
        connect(btnBkGndImageFile, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { PictureButtonClick(edtBkGndImageFile); }); });
    }
    // ---- "多声部" ----
    {
        auto *ATab = new QWidget;
        auto *ALayout = new QGridLayout(ATab);
        // Its text is read back with HeldText::MemoText in GetInfoFromHMI, so the memo is created
        // as the HeldText type although the field is declared as a QPlainTextEdit.
        memPartNames = new HeldText::TMemo;
        memPartNames->setObjectName(QStringLiteral("memPartNames"));
        rdgDefaultBrace = new TRkRadioGroup(QStringLiteral("默认连谱号"));
        rdgDefaultBrace->setObjectName(QStringLiteral("rdgDefaultBrace"));
        // The index is stored as a TNbx4AttachBraceStyle and also picks the brace that
        // DrawBracePreview draws, so the order must follow that enum.
        rdgDefaultBrace->SetItems(
            {QStringLiteral("直括号"), QStringLiteral("花括号"), QStringLiteral("花括号2"), QStringLiteral("花括号3")});
        imgBrace = new TRkImage(ATab);
        imgBrace->setObjectName(QStringLiteral("imgBrace"));
        imgBrace->setFixedSize(60, 140);
        imgBrace->SizePictureToControl();
        ALayout->addWidget(new QLabel(QStringLiteral("声部名称列表(每行一个声部名称)：")), 0, 0);
        // The memo spans three rows of the first column, beside the radio group and preview in row
        // 1 and the note in row 2.
        ALayout->addWidget(memPartNames, 1, 0, 3, 1);
        ALayout->addWidget(rdgDefaultBrace, 1, 1);
        ALayout->addWidget(imgBrace, 1, 2);
        ALayout->addWidget(
            new QLabel(QStringLiteral("注意：本选项卡的设定，仅仅针对\n后续的操作有效，不会改变已有的\n内容。")), 2, 1,
            1, 2);
        PageControl->addTab(ATab, QStringLiteral("多声部"));
        connect(rdgDefaultBrace, &TRkRadioGroup::Click, this, [this] { RunGuarded([this] { DrawBracePreview(); }); });
    }
    // ---- "文件位置" ----
    {
        auto *ATab = new QWidget;
        auto *AForm = new QFormLayout(ATab);
        const char *ANames[4] = {"edtPath_Nbxabc", "edtPath_Pdf", "edtPath_Image", "edtPath_Midi"};
        const QString ACaptions[4]
            = {QStringLiteral("Nbxabc："), QStringLiteral("Pdf："), QStringLiteral("图像："), QStringLiteral("Midi：")};
        for (int32_t I = 0; I < 4; ++I) {
            edtFolders[I] = AddButtonedEdit(AForm, ACaptions[I], ANames[I], btnFolders[I]);
            edtFolders[I]->setMaxLength(TNbx4PathString::MaxBytes);
            connect(btnFolders[I], &QPushButton::clicked, this,
                [this, I] { RunGuarded([=, this] { FolderButtonClick(I); }); });
        }
        PageControl->addTab(ATab, QStringLiteral("文件位置"));
    }
    // ---- "操作提示" ----
    {
        auto *ATab = new QWidget;
        auto *ALayout = new QVBoxLayout(ATab);
        rdgOperationHints = new TRkRadioGroup(QStringLiteral("设定操作提示"));
        rdgOperationHints->setObjectName(QStringLiteral("rdgOperationHints"));
        // The entries follow TNbx4OperationHintsSetMode, whose values are compared with the
        // selected index in GetInfoFromHMI.
        rdgOperationHints->SetItems({QStringLiteral("保持现状"), QStringLiteral("全是缺省值"),
            QStringLiteral(u"全是“始终显示”"), QStringLiteral(u"全是“只有一次”"), QStringLiteral(u"全是“不再显示”")});
        ALayout->addWidget(rdgOperationHints);
        ALayout->addStretch(1);
        PageControl->addTab(ATab, QStringLiteral("操作提示"));
    }
    // ---- "其他" ----
    {
        auto *ATab = new QWidget;
        auto *ALayout = new QVBoxLayout(ATab);
        chkUseOldToggleDVGroupOrder
            = NewCheck("chkUseOldToggleDVGroupOrder", QStringLiteral("使用NBX3的音值组合切换顺序"));
        chkToggleDVGroupIsTAB = NewCheck("chkToggleDVGroupIsTAB", QStringLiteral("使用TAB键作为音值组合切换键"));
        chkNoteKeysHaveFourOctave = NewCheck("chkNoteKeysHaveFourOctave", QStringLiteral("左侧键盘可输入4个八度"));
        chkAutoInsertBarline = NewCheck("chkAutoInsertBarline", QStringLiteral("输入过程当中自动插入小节线"));
        chkPopupMenuForDVGroupShortCutKey
            = NewCheck("chkPopupMenuForDVGroupShortCutKey", QStringLiteral("使用快捷键选择音值组合时弹出菜单"));
        for (QCheckBox *ACheck : {chkUseOldToggleDVGroupOrder, chkToggleDVGroupIsTAB, chkNoteKeysHaveFourOctave,
                 chkAutoInsertBarline, chkPopupMenuForDVGroupShortCutKey})
            ALayout->addWidget(ACheck);
        // Both scales are shown in percent but kept in the record as factors: 115 here is 1.15
        // there.
        spnScaleForKeyAndMeter = NewSpin("spnScaleForKeyAndMeter", 50, 120, 5);
        spnScaleForTempo = NewSpin("spnScaleForTempo", 50, 120, 5);
        auto *AGrid = new QGridLayout;
        AGrid->addWidget(new QLabel(QStringLiteral("调号拍号大小调整 (百分比)：")), 0, 0, Qt::AlignRight);
        AGrid->addWidget(spnScaleForKeyAndMeter, 0, 1);
        AGrid->addWidget(new QLabel(QStringLiteral("速度表情大小调整 (百分比)：")), 1, 0, Qt::AlignRight);
        AGrid->addWidget(spnScaleForTempo, 1, 1);
        vlbGapForTitleBlock = AddValueLabel(
            AGrid, 2, QStringLiteral("标题边界向内收缩(单位mm)："), "vlbGapForTitleBlock", 0.5f, 1, 0.0f, 10.0f);
        ALayout->addLayout(AGrid);
        ALayout->addStretch(1);
        PageControl->addTab(ATab, QStringLiteral("其他"));
    }

    // Installing the layout on the dialog makes PageControl, and with it every page, a child of
    // the dialog, which then deletes them all.
    auto *ALayout = new QVBoxLayout(this);
    ALayout->addWidget(PageControl);
    ALayout->addLayout(CreateButtonRow());
    resize(560, 440);
}

void TNbx4FormEditApplicationOptions::SetHMIFromInfo(const TrecNbx4ApplicationOptions &AInfo)
{
    // The copy comes first because FillHMI reads nothing but tmpApplicationOptions. AInfo itself
    // is never written, which is why cancelling needs no undo.
    tmpApplicationOptions = AInfo;
    FillHMI();
}

// Kept apart from FillHMI so that the colour buttons can refresh their controls without touching
// the other tabs. It fills the two plain colours as well as the scheme and the gradient box.
void TNbx4FormEditApplicationOptions::FillColorGroupHMI()
{
    const TrecNbx4ApplicationOptions_Page_Color &C = tmpApplicationOptions.Page.Color;
    ColorBox_Show(cbxBackGnd, C.Color_BackGnd_NonHighlightedMode);
    ColorBox_Show(cbxForeGnd, C.Color_ForeGnd_NonHighlightedMode);
    const int32_t AGroup = C.HighlightedMode_GetGourpIndex();
    // A scheme index outside 0 to 3 is shown as the first scheme: 7 selects entry 0. This concerns
    // the display only; the index in the record is not changed here.
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgColorGroup, AGroup >= 0 && AGroup <= 3 ? AGroup : 0);
    TRkMyUtilsVCL::CheckBox_SetChecked(chkGradientFill, C.HighlightedMode_bBackGndIsGradientFill);
}

void TNbx4FormEditApplicationOptions::FillHMI()
{
    using V = TRkMyUtilsVCL;
    // From here on the record is only read; values pass to the controls without being written
    // back.
    const TrecNbx4ApplicationOptions &O = tmpApplicationOptions;
    const TrecNbx4ApplicationOptions_General &G = O.General;
    V::CheckBox_SetChecked(chkSoundAfterInsertSingleNote, G.bSoundAfterInsertSingleNote);
    V::CheckBox_SetChecked(chkKeepLastWindowPosAndSize, G.LastWindowsState.bKeepLastWindowPosAndSizeWhenStartup);
    V::CheckBox_SetChecked(chkShowQuickStartWindow, G.LastWindowsState.bShowQuickStartWindowWhenStartup);
    V::CheckBox_SetChecked(chkShowStartWorkWindow, G.LastWindowsState.bShowStartWorkWindowWhenStartup);
    V::ComboBox_SetItemIndex(cbbViewScaleLevel, G.ViewScaleLevelWhenStartup);
    V::ComboBox_SetItemIndex(cbbImeMode, O.ImeModeWhenStartup.Value);
    V::CheckBox_SetChecked(chkFangZiAlwaysOcupy, G.bFangZiAlwaysOcupy);
    V::CheckBox_SetChecked(chkNoFolderWhenExport, G.bNoFolderWhenExport);
    V::CheckBox_SetChecked(chkEmfOnlyWhenExport, G.bEmfOnlyWhenExport);

    FillColorGroupHMI();

    const TrecNbx4ApplicationOptions_Page &P = O.Page;
    V::CheckBox_SetChecked(chkHeadAndFoot, P.HeadAndFoot.bEnable);
    V::CheckBox_SetChecked(chkIncludeFileName, P.HeadAndFoot.bIncludeFileName);
    V::CheckBox_SetChecked(chkWaterMark, P.WaterMark.bEnable);
    V::LabeledEdit_SetText(edtWaterMarkText, P.WaterMark.GetText());
    V::CheckBox_SetChecked(chkSignMarker, P.SignMarker.bEnable);
    V::ComboBox_SetItemIndex(cbbSignMarkerPos, P.SignMarker.DrawPos);
    V::ButtonedEdit_SetText(edtSignMarkerImage, P.SignMarker.GetImageFile());

    V::CheckBox_SetChecked(chkBkGndImage, P.BkImage.bEnableBkGndImage);
    V::ButtonedEdit_SetText(edtBkGndImageFile, CharArray_GetText(P.BkImage.BkGndImageFile));
    V::ComboBox_SetItemIndex(cbbBkGndImagePos, P.BkImage.BkGndImageDrawPos);
    V::CheckBox_SetChecked(chkUseTransparency, P.BkImage.bUseTransparency);
    V::SpinEdit_SetValue(spnTransparency, CoefToByte(P.BkImage.Transparency));
    V::CheckBox_SetChecked(chkUseTransparentColor, P.BkImage.bUseTransparentColor);
    // The record keeps this colour in COLORREF order, with red in the lowest byte, whereas the
    // colour box takes ARGB with red in bits 16 to 23. GetInfoFromHMI converts it back.
    ColorBox_Show(cbxTransparentColor, ColorRefToGPColor(P.BkImage.TransparentColor));

    QString APartNames = CharArray_GetText(O.System.PartNameList);
    // Stored names end with CR LF and the memo gets plain LF. The pair must be replaced before the
    // single CR: "A\r\nB" becomes "A\nB", while the other order would give "A\n\nB", with an empty
    // line between the names.
    APartNames.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    V::Memo_SetText(memPartNames, APartNames);
    V::RadioGroup_SetItemIndex(rdgDefaultBrace, O.System.DefaultBraceStyle);

    const TNbx4PathString *APaths[4] = {&O.FileLocationInfo.Path_Nbxabc, &O.FileLocationInfo.Path_Pdf,
        &O.FileLocationInfo.Path_Image, &O.FileLocationInfo.Path_Midi};
    for (int32_t I = 0; I < 4; ++I) V::ButtonedEdit_SetText(edtFolders[I], APaths[I]->GetText());

    // This group shows no stored setting. It is a one-time order applied on OK, so each fill puts
    // it back on "保持现状", and the hints are not changed unless the user picks another entry.
    V::RadioGroup_SetItemIndex(rdgOperationHints, ohsmKeep);

    V::CheckBox_SetChecked(chkUseOldToggleDVGroupOrder, G.KeyDefine.bUseOldToggleDVGroupOrder);
    V::CheckBox_SetChecked(chkToggleDVGroupIsTAB, G.KeyDefine.bToggleDVGroupIsTAB);
    V::CheckBox_SetChecked(chkNoteKeysHaveFourOctave, G.KeyDefine.bNoteKeysHaveFourOctave);
    V::CheckBox_SetChecked(chkAutoInsertBarline, G.bAutoInsertBarline);
    V::CheckBox_SetChecked(chkPopupMenuForDVGroupShortCutKey, G.bPopupMenuForDVGroupShortCutKey);
    // Rounded rather than cut off, since the factor times 100 need not be a whole number: 0.996
    // gives 99.6 and shows 100, where a bare cast would show 99.
    V::SpinEdit_SetValue(spnScaleForKeyAndMeter, int32_t(std::nearbyint(G.ScaleForKeyAndMeter * 100.0f)));
    V::SpinEdit_SetValue(spnScaleForTempo, int32_t(std::nearbyint(G.ScaleForTempo * 100.0f)));
    vlbGapForTitleBlock->SetValue(G.GapForTitleBlock);

    // Has to come after rdgDefaultBrace is set, because the preview is drawn from the radio
    // group's selection and not from the record.
    DrawBracePreview();
}

void TNbx4FormEditApplicationOptions::GetInfoFromHMI(TrecNbx4ApplicationOptions &AInfo)
{
    // O is the dialog's own record, not a temporary, so calling this method changes
    // tmpApplicationOptions as well as AInfo.
    TrecNbx4ApplicationOptions &O = tmpApplicationOptions;
    // Everything without a control returns to its default; the colours, which the colour-scheme
    // editor and the scheme buttons have changed in the record, are kept.
    TrecNbx4ApplicationOptions_Page_Color AColor = O.Page.Color;
    // The reset must come before the first control is read, or it would wipe out values already
    // collected. The controls are untouched by it and still hold what the user entered.
    O.SetToDefault(false);

    TrecNbx4ApplicationOptions_General &G = O.General;
    G.bSoundAfterInsertSingleNote = chkSoundAfterInsertSingleNote->isChecked();
    G.LastWindowsState.bKeepLastWindowPosAndSizeWhenStartup = chkKeepLastWindowPosAndSize->isChecked();
    G.LastWindowsState.bShowQuickStartWindowWhenStartup = chkShowQuickStartWindow->isChecked();
    G.LastWindowsState.bShowStartWorkWindowWhenStartup = chkShowStartWorkWindow->isChecked();
    // An index of -1 means that nothing is selected. The record then keeps the default just set,
    // rather than an enum value of -1; the other lists below are guarded in the same way.
    if (cbbViewScaleLevel->currentIndex() >= 0)
        G.ViewScaleLevelWhenStartup = TNbx4ViewScaleLevel(cbbViewScaleLevel->currentIndex());
    if (cbbImeMode->currentIndex() >= 0) O.ImeModeWhenStartup.Value = cbbImeMode->currentIndex();
    G.bFangZiAlwaysOcupy = chkFangZiAlwaysOcupy->isChecked();
    G.bNoFolderWhenExport = chkNoFolderWhenExport->isChecked();
    G.bEmfOnlyWhenExport = chkEmfOnlyWhenExport->isChecked();

    // The two colours and the gradient flag go into the saved colours. The scheme index is not
    // read from rdgColorGroup here, because rdgColorGroupClick has already put each choice into
    // the record.
    AColor.NonHighlightedMode_SetColor_BackGnd(cbxBackGnd->SelectedColor());
    AColor.NonHighlightedMode_SetColor_ForeGnd(cbxForeGnd->SelectedColor());
    AColor.HighlightedMode_SetBackGndIsGradientFill(chkGradientFill->isChecked());
    // Puts back the colours saved before the reset, now with the controls' values; without this
    // line every edited scheme would return to its default on OK.
    O.Page.Color = AColor;

    TrecNbx4ApplicationOptions_Page &P = O.Page;
    P.HeadAndFoot.bEnable = chkHeadAndFoot->isChecked();
    P.HeadAndFoot.bIncludeFileName = chkIncludeFileName->isChecked();
    P.WaterMark.bEnable = chkWaterMark->isChecked();
    P.WaterMark.SetText(edtWaterMarkText->text());
    P.SignMarker.bEnable = chkSignMarker->isChecked();
    if (cbbSignMarkerPos->currentIndex() >= 0)
        P.SignMarker.DrawPos = TPageSignMarkerDrawPos(cbbSignMarkerPos->currentIndex());
    P.SignMarker.SetImageFile(edtSignMarkerImage->text());

    P.BkImage.bEnableBkGndImage = chkBkGndImage->isChecked();
    CharArray_SetText(P.BkImage.BkGndImageFile, edtBkGndImageFile->text());
    if (cbbBkGndImagePos->currentIndex() >= 0)
        P.BkImage.BkGndImageDrawPos = TPageBkGndBmpDrawPos(cbbBkGndImagePos->currentIndex());
    P.BkImage.bUseTransparency = chkUseTransparency->isChecked();
    // The clamp keeps the value within what uint8_t can hold, even if the range of the spin box is
    // widened later; 256 would otherwise wrap round to 0.
    P.BkImage.Transparency = CoefFromByte(uint8_t(std::clamp(spnTransparency->value(), 0, 255)));
    P.BkImage.bUseTransparentColor = chkUseTransparentColor->isChecked();
    P.BkImage.TransparentColor = TRkGDIPlusCommon::GPColorToVCLColor(cbxTransparentColor->SelectedColor());

    // Blank lines are removed before the text is cut, so they use up none of the room for names.
    // The cut counts characters, CR LF included, not names.
    CharArray_SetText(O.System.PartNameList, PartNamesFromMemo(HeldText::MemoText(memPartNames)).left(cStoredPartNameChars));
    if (rdgDefaultBrace->GetItemIndex() >= 0)
        O.System.DefaultBraceStyle = TNbx4AttachBraceStyle(rdgDefaultBrace->GetItemIndex());

    // Must list the folders in the same order as the array in FillHMI.
    TNbx4PathString *APaths[4] = {&O.FileLocationInfo.Path_Nbxabc, &O.FileLocationInfo.Path_Pdf,
        &O.FileLocationInfo.Path_Image, &O.FileLocationInfo.Path_Midi};
    for (int32_t I = 0; I < 4; ++I) APaths[I]->SetText(edtFolders[I]->text());
    O.FileLocationInfo.Check();

    // The three fixed modes overwrite every element of the array with one value. With "保持现状", or
    // with nothing selected, the array stays as SetToDefault(false) left it above.
    switch (rdgOperationHints->GetItemIndex()) {
    case ohsmDefault:
        O.SetOperationHintToDefault();
        break;
    case ohsmAlways:
        O.OperationHintShowModeArray.fill(ohosmAlways);
        break;
    case ohsmOnce:
        O.OperationHintShowModeArray.fill(ohosmOnce);
        break;
    case ohsmNever:
        O.OperationHintShowModeArray.fill(ohosmNever);
        break;
    default:
        break; // "保持现状"
    }

    G.KeyDefine.bUseOldToggleDVGroupOrder = chkUseOldToggleDVGroupOrder->isChecked();
    G.KeyDefine.bToggleDVGroupIsTAB = chkToggleDVGroupIsTAB->isChecked();
    G.KeyDefine.bNoteKeysHaveFourOctave = chkNoteKeysHaveFourOctave->isChecked();
    G.bAutoInsertBarline = chkAutoInsertBarline->isChecked();
    G.bPopupMenuForDVGroupShortCutKey = chkPopupMenuForDVGroupShortCutKey->isChecked();
    // The reverse of the rounding in FillHMI: 115 percent is stored as 1.15.
    G.ScaleForKeyAndMeter = float(spnScaleForKeyAndMeter->value()) / 100.0f;
    G.ScaleForTempo = float(spnScaleForTempo->value()) / 100.0f;
    G.GapForTitleBlock = vlbGapForTitleBlock->GetValue(0.0f);

    AInfo = O;
}

void TNbx4FormEditApplicationOptions::btnDefaultClick()
{
    // Only the dialog's copy is reset, so the program's options stay as they are until OK. FillHMI
    // then overwrites every control, including entries the user has not yet confirmed.
    tmpApplicationOptions.SetToDefault(true);
    FillHMI();
}

void TNbx4FormEditApplicationOptions::btnDefaultColorClick()
{
    // Resets the colour record as a whole, so changes made earlier in the scheme editor are lost
    // too, not only the scheme now selected.
    tmpApplicationOptions.Page.Color.SetToDefault();
    // Only the colours changed: the other controls keep what the user has set in them.
    FillColorGroupHMI();
}

void TNbx4FormEditApplicationOptions::btnEditColorGroupClick()
{
    // The editor starts from the colours the controls show now.
    TrecNbx4ApplicationOptions_Page_Color &C = tmpApplicationOptions.Page.Color;
    // The colour boxes and the gradient box do not write to the record when they are changed, so
    // their values are stored now. Otherwise the refill after the editor would put the older
    // colours back into them.
    C.NonHighlightedMode_SetColor_BackGnd(cbxBackGnd->SelectedColor());
    C.NonHighlightedMode_SetColor_ForeGnd(cbxForeGnd->SelectedColor());
    C.HighlightedMode_SetBackGndIsGradientFill(chkGradientFill->isChecked());
    // The editor works on a second copy, so cancelling it leaves the schemes in the record as they
    // were.
    TrecNbx4ApplicationOptions_Page_Color AEdited = C;
    if (!ExecuteSetColorForHighlightedMode(AEdited)) return;
    C = AEdited;
    FillColorGroupHMI();
}

void TNbx4FormEditApplicationOptions::rdgColorGroupClick()
{
    // The index is stored first, so that the gradient flag read next belongs to the record as it
    // stands with the new scheme. Only the gradient box is refreshed: a full FillColorGroupHMI
    // would replace plain colours chosen in the boxes but not yet stored.
    tmpApplicationOptions.Page.Color.HighlightedMode_SetGroupIndex(rdgColorGroup->GetItemIndex());
    TRkMyUtilsVCL::CheckBox_SetChecked(
        chkGradientFill, tmpApplicationOptions.Page.Color.HighlightedMode_GetBackGndIsGradientFill());
}

void TNbx4FormEditApplicationOptions::DrawBracePreview()
{
    // Taken from the control rather than the record, because a click on the radio group does not
    // write to tmpApplicationOptions. The lambda captures the value.
    const int32_t AIndex = rdgDefaultBrace->GetItemIndex();
    DrawSymbolPreviewToImage(imgBrace, [AIndex]() -> std::unique_ptr<TNbx4Symbol> {
        // With nothing selected (-1), or an index beyond the last style, no symbol is given to the
        // preview. The test also keeps the cast to TNbx4AttachBraceStyle below within the enum.
        if (AIndex < 0 || AIndex > absHuaKuoHao3) return nullptr;
        TrecNbx4SymbolAttachBrace ARec;
        ARec.SetToDefault();
        ARec.Initialize(30.0f, TNbx4AttachBraceStyle(AIndex), abdRight, 0.0f);
        auto ASymbol = std::make_unique<TNbx4SymbolAttachBrace>(ARec);
        ASymbol->Update(true);
        return ASymbol;
    });
}

void TNbx4FormEditApplicationOptions::FolderButtonClick(int32_t AIndex)
{
    // AFolder goes in with the current text and comes back as the chosen folder. The edit changes
    // only when SelectFolder returns true, and the record only on OK.
    QString AFolder = edtFolders[AIndex]->text();
    if (SelectFolder(AFolder, this)) TRkMyUtilsVCL::ButtonedEdit_SetText(edtFolders[AIndex], AFolder);
}

void TNbx4FormEditApplicationOptions::PictureButtonClick(QLineEdit *AEdit)
{
    const QFileInfo ACurrent(AEdit->text());
    // Starts in the folder of the present picture if that file exists: "D:/pics/a.png" opens
    // "D:/pics". With an empty edit or a missing file it starts in the "image" folder of the
    // program's data. No separator is added, so Nbx4DataFolder has to end with one.
    const QString AStart = !AEdit->text().isEmpty() && ACurrent.exists() ? ACurrent.absolutePath()
                                                                         : Nbx4DataFolder() + QStringLiteral("image");
    QFileDialog ADialog(
        this, QStringLiteral("打开图片文件"), AStart, QStringLiteral("图片文件 (*.jpg *.gif *.tif *.png *.bmp)"));
    ADialog.setAcceptMode(QFileDialog::AcceptOpen);
    ADialog.setFileMode(QFileDialog::ExistingFile);
    ADialog.setDefaultSuffix(QStringLiteral("jpg"));
    // Cancelling leaves the edit as it was. The test for an empty list must come before first(),
    // which may not be called on one.
    if (TRkMyUtilsDialogs::Execute(&ADialog) != QDialog::Accepted || ADialog.selectedFiles().isEmpty()) return;
    TRkMyUtilsVCL::ButtonedEdit_SetText(AEdit, ADialog.selectedFiles().first());
}

bool TNbx4FormEditApplicationOptions::FormKeyDown(QKeyEvent *AKey)
{
    // Returning false leaves the key to the memo instead of the dialog. Qt reports the main Enter
    // key as Key_Return and the one on the keypad as Key_Enter, so both are tested.
    if (memPartNames->hasFocus() && (AKey->key() == Qt::Key_Return || AKey->key() == Qt::Key_Enter)) return false;
    return TNbx4FormEditOptions::FormKeyDown(AKey);
}

void ShowOptionsFileNotSaved()
{
    // Used in both messages; the separators are made native so that the path reads as the user
    // knows it from the system.
    const QString AFile = QDir::toNativeSeparators(TrecNbx4ApplicationOptions::GetOptionsFileName());
    TRkMyUtilsWindows::MyShowMessage(AppOptionsFile_KeptUnwritten()
            ? QStringLiteral("程序选项文件已损坏且无法改名保留，本次运行不会覆盖它：%1\r\n\r\n"
                             "修改后的选项只在本次运行中有效.")
                  .arg(AFile)
            : QStringLiteral("保存程序选项文件失败：") + AFile);
}

// True means that the user pressed OK and the options are in force, not that the file was written:
// a failed save shows its message and still returns true.
bool ExecuteEditApplicationOptions(int32_t AInitTabIndex)
{
    TNbx4Globals &AGlobals = Nbx4Globals();
    // The form has no parent and belongs to this function, so it is destroyed on every way out and
    // each call starts with newly filled controls.
    const auto AForm = std::make_unique<TNbx4FormEditApplicationOptions>();
    AForm->SetHMIFromInfo(AGlobals.AppOptions);
    // With eight tabs, 0 to 7 select a page; anything else, such as -1, is ignored and the dialog
    // opens on the tab it already shows.
    if (AInitTabIndex >= 0 && AInitTabIndex < AForm->PageControl->count())
        TRkMyUtilsVCL::PageControl_SetActiveIndex(AForm->PageControl, AInitTabIndex);
    if (AForm->ShowModal() != mrOk) return false;
    TrecNbx4ApplicationOptions AOptions;
    // The controls are read after the dialog has closed, which works because AForm still exists
    // until the function returns.
    AForm->GetInfoFromHMI(AOptions);
    // The new options take effect before saving is tried, so they hold for the running program
    // even if the file cannot be written.
    AGlobals.AppOptions = AOptions;
    if (!AGlobals.AppOptions.SaveToFile()) ShowOptionsFileNotSaved();
    return true;
}
