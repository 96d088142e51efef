/*
 * Edits the fonts of all text usages of a document, one row per usage, spread over tabs. The
 * controls are only a view: each change goes at once into a working copy shared through
 * FontInfos(), and the row is then redrawn from that copy. SetHMIFromInfo loads the copy and
 * GetInfoFromHMI hands it back, so the edits are never parsed at the end. Sizes are held in
 * millimetres, whatever unit is displayed. The display unit is an application option and not part
 * of the fonts, so changing it is saved immediately.
 */
#include "Nbx4.Form.EditTextFonts.h"

#include "MyUtils.RadioGroup.h"
#include "MyUtils.VCL.h"
#include "Nbx4.Basic.CachedFontInfo.h"
#include "Nbx4.Basic.FontUsageNames.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.EditApplicationOptions.h"
#include "Nbx4.Form.EditTextFonts.FontChooser.h"
#include "Nbx4.GDIPlus.FontFamily.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.HMI.Preview.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

namespace {

// Half a typographic point in millimetres: 25.4 / 72 / 2 = 0.17638889.
constexpr float cHalfPoint_mm = 0.17638889f;
constexpr float cStep_mm = 0.05f;
// The two fallbacks are not the same size: 11 points are about 3.88 mm.
constexpr float cFallbackSize_mm = 3.0f;
constexpr float cFallbackSize_pt = 11.0f;
constexpr TGPColor cBlack = 0xFF000000u;

// One tab page: its caption and the usages that get a row on it, from top to bottom.
struct TTab
{
    const char16_t *Caption;
    std::vector<TNbx4FontUsage> Usages;
};

const std::vector<TTab> &Tabs()
{
    // The order here is the order of the tabs and rows, and a usage left out gets no row. Each
    // usage stands in one tab only, which Row relies on as it returns the first match. The first
    // tab, with seven rows, is the fullest and just fits the fixed height of the page.
    static const std::vector<TTab> ATabs = {
        {u"标题类", {fuIntro, fuTitle, fuSubTitle, fuSubTitle2, fuWordsByAndMusicBy, fuKeyAndMeters, fuExpression}},
        {u"歌词类", {fuLyric, fuLyricPrefix, fuLyricVerseIndex, fuLyricExtra1, fuLyricExtra2}},
        {u"标准文字类", {fuText}},
        {u"特殊文字类", {fuAttachText1, fuAttachText2, fuAttachText3, fuAttachText4}},
        {u"文本框类", {fuMemo1, fuMemo2, fuMemo3, fuMemo4}},
        {u"其他类", {fuDefault, fuDrumPitch, fuAuxInfo, fuFangZiText, fuPartName, fuWaterMark}},
    };
    return ATabs;
}

// A size of 0 or less is never stored.
void HoldSizePositive(TrecNbx4FontInfo &AInfo)
{
    if (AInfo.Size <= 0.0f) AInfo.Size = cFallbackSize_mm;
}

} // namespace

// A usage at or beyond the count gives an empty name instead of reading past the table.
QString Nbx4FontUsageDisplayName(TNbx4FontUsage AUsage)
{
    return int32_t(AUsage) < Nbx4FontUsageCount ? QString::fromUtf16(Nbx4FontUsageDisplayNames[AUsage]) : QString();
}

// Starts from the fonts in the global settings, whereas the dialog's default button uses
// SetToDefault_Init.
void TrecNbx4FormInfo_EditTextFonts::SetToDefault()
{
    Value = Nbx4Globals().DocFontInfos;
    InitPageIndex = 0;
}

// The working copy is one static object: it outlives the dialog and is common to all instances, so
// two of these dialogs open together would edit the same fonts. SetHMIFromInfo must fill it before
// a row is drawn.
TrecNbx4FontInfos &TNbx4FormEditTextFonts::FontInfos()
{
    static TrecNbx4FontInfos ACopy;
    return ACopy;
}

// Read afresh from the application options at each use, so rows refreshed after a unit change
// follow it without any state in the dialog.
bool TNbx4FormEditTextFonts::IsPointUnit()
{
    return Nbx4Globals().AppOptions.General.bFontSizeUnitIsPoint_WhenDisplay;
}

TNbx4FormEditTextFonts::TNbx4FormEditTextFonts(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditTextFonts"));
    setWindowTitle(QStringLiteral("设置文本字体"));
    setFixedSize(679, 358);

    pcMain = new QTabWidget(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    pcMain->setGeometry(4, 2, 671, 296);

    rdgUnit = new TRkRadioGroup(QStringLiteral("字体大小单位"), this);
    rdgUnit->setObjectName(QStringLiteral("rdgUnit"));
    rdgUnit->SetItems({QStringLiteral("毫米 (mm)"), QStringLiteral("点 (point)")});
    rdgUnit->SetColumns(2);
    rdgUnit->setGeometry(8, 300, 260, 56);

    btnDefault = new QPushButton(QStringLiteral("恢复缺省"), this);
    btnDefault->setObjectName(QStringLiteral("btnDefault"));
    // In a Qt dialog an auto-default button can be triggered by Enter, which here would reset the
    // fonts.
    btnDefault->setAutoDefault(false);
    btnDefault->setGeometry(411, 324, 80, 26);
    btnOK->setGeometry(499, 324, 80, 26);
    btnCancel->setGeometry(587, 324, 80, 26);

    BuildRows();
    pcMain->setCurrentIndex(0);

    connect(rdgUnit, &TRkRadioGroup::Click, this, [this] { RunGuarded([this] { UnitClick(); }); });
    connect(btnDefault, &QPushButton::clicked, this, [this] { RunGuarded([this] { DefaultClick(); }); });
}

// Creates the pages and rows without font data; the texts and previews come later from RefreshRow.
// The handlers are bound to a usage and find their row again through Row.
void TNbx4FormEditTextFonts::BuildRows()
{
    size_t ACount = 0;
    for (const TTab &ATab : Tabs()) ACount += ATab.Usages.size();
    FRows.reserve(ACount); // the connections below keep the usage, not the row's address

    for (const TTab &ATab : Tabs()) {
        auto *APage = new QWidget;
        pcMain->addTab(APage, QString::fromUtf16(ATab.Caption));
        auto *AGroup = new QGroupBox(APage);
        AGroup->setGeometry(4, 0, 655, 266);
        // The headers start inside the group's frame and end on the line below them.
        const int32_t AHeaderTop = std::max(4, TNbx4HMICommon::GroupContentsTop(AGroup));
        // The header normally ends at y = 22, but never gets lower than one line of text: contents
        // starting at 4 leave 18 pixels, while contents starting at 16 would leave only 6, so the
        // font height is taken.
        const int32_t AHeaderHeight = std::max(AGroup->fontMetrics().height(), 22 - AHeaderTop);
        const auto AddHeader = [=](const QString &ACaption, int32_t ALeft, int32_t AWidth) {
            auto *ALabel = new QLabel(ACaption, AGroup);
            ALabel->setGeometry(ALeft, AHeaderTop, AWidth, AHeaderHeight);
        };
        AddHeader(QStringLiteral("用途"), 24, 75);
        AddHeader(QStringLiteral("字体信息"), 110, 120);
        AddHeader(QStringLiteral("大小"), 235, 41);
        AddHeader(QStringLiteral("字体"), 306, 30);
        AddHeader(QStringLiteral("预览"), 350, 180);
        auto *ALine = new QFrame(AGroup);
        ALine->setFrameShape(QFrame::HLine);
        ALine->setGeometry(8, AHeaderTop + AHeaderHeight, 639, 4);

        // Rows 35 pixels apart below the header line.
        constexpr int32_t cShift = -30;
        for (size_t K = 0; K < ATab.Usages.size(); ++K) {
            const TNbx4FontUsage AUsage = ATab.Usages[K];
            // Works out as 30 + 35 * K, so the first row is at 30 and a seventh at 240.
            const int32_t ATop = 60 + 35 * int32_t(K) + cShift;
            TFontRow ARow;
            ARow.Usage = AUsage;
            const QString ASuffix = QString::fromUtf16(Nbx4FontUsageKeywords[AUsage]);
            ARow.lblName = new QLabel(Nbx4FontUsageDisplayName(AUsage) + u'：', AGroup);
            ARow.lblName->setObjectName(QStringLiteral("lblName_") + ASuffix);
            ARow.lblName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            QFont ABold = ARow.lblName->font();
            ABold.setBold(true);
            ARow.lblName->setFont(ABold);
            ARow.lblName->setGeometry(24, ATop, 75, 21);
            ARow.lblInfo = new QLabel(AGroup);
            ARow.lblInfo->setObjectName(QStringLiteral("lblInfo_") + ASuffix);
            ARow.lblInfo->setWordWrap(true);
            // Two lines of font information, ending inside the group's lower frame.
            const int32_t AInfoTop = ATop - 7;
            // The limit matters for the seventh row: its label starts at 233 in a group 266 high,
            // so 34 pixels would run past the bottom edge, and the label is cut to 33 less the
            // frame margin.
            ARow.lblInfo->setGeometry(104, AInfoTop, 128,
                std::min(34, AGroup->height() - TNbx4HMICommon::GroupContentsBottomMargin(AGroup) - AInfoTop));
            ARow.edtSize = new QLineEdit(AGroup);
            ARow.edtSize->setObjectName(QStringLiteral("edtSize_") + ASuffix);
            ARow.edtSize->setAlignment(Qt::AlignRight);
            ARow.edtSize->setGeometry(235, ATop - 2, 41, 21);
            ARow.udSize = new TNbx4UpDown(ARow.edtSize, cStep_mm, 2, -100.0f, 100.0f, AGroup);
            ARow.udSize->setObjectName(QStringLiteral("udSize_") + ASuffix);
            ARow.udSize->setGeometry(280, ATop - 3, 17, 22);
            ARow.btnFont = new QPushButton(QStringLiteral("…"), AGroup);
            ARow.btnFont->setObjectName(QStringLiteral("btnFont_") + ASuffix);
            ARow.btnFont->setFont(ABold);
            ARow.btnFont->setAutoDefault(false);
            ARow.btnFont->setGeometry(306, ATop - 1, 30, 19);
            // The default font keeps its family: only its size can change.
            ARow.btnFont->setEnabled(AUsage != fuDefault);
            ARow.imgPreview = new TRkImage(AGroup);
            ARow.imgPreview->setObjectName(QStringLiteral("imgPreview_") + ASuffix);
            ARow.imgPreview->setGeometry(350, ATop - 11, 180, 32);
            ARow.imgPreview->SizePictureToControl();

            // textEdited fires for typing only, not when the text is set by code, so RefreshRow
            // can write the edit without coming back to SizeEdited.
            connect(ARow.edtSize, &QLineEdit::textEdited, this,
                [this, AUsage] { RunGuarded([=, this] { SizeEdited(AUsage); }); });
            connect(ARow.udSize, &TNbx4UpDown::Click, this, [this, AUsage](TNbx4UDBtnType AButton) {
                RunGuarded([=, this] { SizeStep(AUsage, AButton == btNext); });
            });
            connect(ARow.btnFont, &QPushButton::clicked, this,
                [this, AUsage] { RunGuarded([=, this] { FontButtonClick(AUsage); }); });
            // Copying the row is fine because it holds only the usage and pointers; the widgets
            // belong to their group box.
            FRows.push_back(ARow);
        }
    }
}

// Returns null for a usage without a row, which callers must check. The pointer goes into FRows
// and would dangle if the vector were to grow afterwards.
TNbx4FormEditTextFonts::TFontRow *TNbx4FormEditTextFonts::Row(TNbx4FontUsage AUsage)
{
    const auto AIt = std::find_if(FRows.begin(), FRows.end(), [AUsage](const TFontRow &R) { return R.Usage == AUsage; });
    return AIt == FRows.end() ? nullptr : &*AIt;
}

// Draws the text twice: a first pass yields its rectangle at the origin, the second draws it
// centred by that rectangle.
void TNbx4FormEditTextFonts::DrawRowPreview(TFontRow &ARow)
{
    TRkImage *AImage = ARow.imgPreview;
    AImage->SizePictureToControl();
    QImage &APicture = AImage->Picture();
    {
        // The inner block ends this painter before the picture is passed on, since a QImage can
        // have only one active painter.
        QPainter P(&APicture);
        P.setPen(QPen(QColor(128, 128, 128), 1, Qt::DashLine));
        // With a one-pixel pen drawRect reaches one pixel beyond the rectangle's width and height,
        // so without the adjustment the right and bottom sides would fall outside the picture.
        P.drawRect(APicture.rect().adjusted(0, 0, -1, -1));
    }
    const IGPFont AFont = FontInfo_CreateFont(FontInfos()[ARow.Usage]);
    // If no font can be created, the row shows just the empty frame.
    if (AFont) {
        const QString AText = QStringLiteral("ABC123我们abc");
        QRect AMeasured;
        DrawFontTextToCanvas_LT(APicture, *AFont, AText, true, AMeasured, cBlack, QPoint(0, 0));
        // The measured left and top are subtracted because the text need not begin at the origin.
        // For a picture 180 wide and a text measured at left 2 and width 100, x is 40 - 2 = 38,
        // which puts the visible start at 40.
        const QPoint ALT((APicture.width() - AMeasured.width()) / 2 - AMeasured.left(),
            (APicture.height() - AMeasured.height()) / 2 - AMeasured.top());
        QRect ADrawn;
        DrawFontTextToCanvas_LT(APicture, *AFont, AText, false, ADrawn, cBlack, ALT);
    }
    AImage->update();
}

void TNbx4FormEditTextFonts::RefreshRow(TFontRow &ARow, bool bWithEdit)
{
    const TrecNbx4FontInfo &AInfo = FontInfos()[ARow.Usage];
    const bool bPoint = IsPointUnit();
    // Skipped while the user types, as reformatting to two decimals would replace the half-typed
    // number.
    if (bWithEdit) TRkMyUtilsVCL::LabeledEdit_SetValue(ARow.edtSize, AInfo.GetSizeForDisplay(bPoint), 2);
    // The font as the score text writes it, and the installed family that draws it.
    QString AText = AInfo.ToABCText(bPoint);
    const QString ABehind = TNbx4FormChooseFont::InstalledFamilyBehind(AInfo.FamilyName);
    if (!ABehind.isEmpty() && ABehind.compare(AInfo.FamilyName, Qt::CaseInsensitive) != 0)
        AText += QStringLiteral(" (") + ABehind + u')';
    ARow.lblInfo->setText(AText);
    // The label has room for about two lines, so the tooltip carries the same text in full.
    ARow.lblInfo->setToolTip(AText);
    // Red: neither the family nor a substitute is installed, so another font draws this text.
    const bool bMissing = !TGPFontFamily::IsInstalled(AInfo.FamilyName);
    ARow.lblName->setStyleSheet(bMissing ? QStringLiteral("color: red;") : QString());
    ARow.lblName->setProperty("bFontMissing", bMissing);
    DrawRowPreview(ARow);
}

void TNbx4FormEditTextFonts::RefreshAllRows()
{
    for (TFontRow &ARow : FRows) RefreshRow(ARow, true);
}

// Runs at every keystroke. Text that is no number, such as an edit just emptied, stores the
// fallback of the displayed unit; a number of 0 or less becomes 3 mm. Typing on replaces either
// value again, and meanwhile the preview shows the size actually stored.
void TNbx4FormEditTextFonts::SizeEdited(TNbx4FontUsage AUsage)
{
    TFontRow *ARow = Row(AUsage);
    if (!ARow) return;
    const bool bPoint = IsPointUnit();
    float AValue = 0.0f;
    if (!TNbx4HMICommon::TryTextToSingle(ARow->edtSize->text(), AValue))
        AValue = bPoint ? cFallbackSize_pt : cFallbackSize_mm;
    TrecNbx4FontInfo &AInfo = FontInfos()[AUsage];
    AInfo.SetSize(bPoint, AValue);
    HoldSizePositive(AInfo);
    RefreshRow(*ARow, false); // the edit is left as typed
}

// Steps from the stored size, not from the text in the edit, and then rewrites the edit.
void TNbx4FormEditTextFonts::SizeStep(TNbx4FontUsage AUsage, bool bUp)
{
    TFontRow *ARow = Row(AUsage);
    if (!ARow) return;
    const float AStep = IsPointUnit() ? cHalfPoint_mm : cStep_mm;
    TrecNbx4FontInfo &AInfo = FontInfos()[AUsage];
    // The size is in millimetres in both units, so the point step is given in millimetres too: 11
    // pt is 3.8806 mm, and one step up gives 4.0569 mm, shown as 11.5. Stepping down to 0 or below
    // does not stop at a minimum but jumps to 3 mm.
    AInfo.Size += bUp ? AStep : -AStep;
    HoldSizePositive(AInfo);
    RefreshRow(*ARow, true);
}

void TNbx4FormEditTextFonts::FontButtonClick(TNbx4FontUsage AUsage)
{
    TFontRow *ARow = Row(AUsage);
    if (!ARow) return;
    // The chooser gets a separate copy, and the working fonts are written only after OK.
    TrecNbx4FontInfo AInfo = FontInfos()[AUsage];
    if (!ExecuteChooseFont(AInfo, IsPointUnit())) return;
    HoldSizePositive(AInfo);
    FontInfos()[AUsage] = AInfo;
    RefreshRow(*ARow, true);
}

void TNbx4FormEditTextFonts::UnitClick()
{
    // Index 1 is the point entry in the order given to SetItems. The option changes right away, so
    // cancelling the dialog does not bring the old unit back, and a failed save is reported but
    // leaves the new unit in force.
    Nbx4Globals().AppOptions.General.bFontSizeUnitIsPoint_WhenDisplay = rdgUnit->GetItemIndex() == 1;
    if (!Nbx4Globals().AppOptions.SaveToFile()) ShowOptionsFileNotSaved();
    // Only the display changes; the stored millimetre sizes stay the same.
    RefreshAllRows();
}

void TNbx4FormEditTextFonts::DefaultClick()
{
    // Resets the rows of all tabs, but only in the working copy, so the caller's fonts are
    // unchanged until GetInfoFromHMI.
    FontInfos().SetToDefault_Init();
    RefreshAllRows(); // the tab shown stays
}

void TNbx4FormEditTextFonts::SetHMIFromInfo(const TrecNbx4FormInfo_EditTextFonts &AInfo)
{
    // Must come first, because RefreshAllRows draws from the working copy and not from AInfo.
    FontInfos() = AInfo.Value;
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgUnit, IsPointUnit() ? 1 : 0);
    RefreshAllRows();
    // An index out of range is pulled to the nearest tab: with six tabs, 9 opens the last one (5)
    // and -1 the first.
    TRkMyUtilsVCL::PageControl_SetActiveIndex(pcMain, std::clamp(AInfo.InitPageIndex, 0, pcMain->count() - 1));
}

// Writes the fonts alone; InitPageIndex keeps the caller's value, whichever tab was open last.
void TNbx4FormEditTextFonts::GetInfoFromHMI(TrecNbx4FormInfo_EditTextFonts &AInfo) const
{
    AInfo.Value = FontInfos();
}

bool ExecuteEditTextFonts(TrecNbx4FormInfo_EditTextFonts &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormEditTextFonts>(AInfo);
}
