/*
 * Edits a working copy of the colour scheme, FValue, through one row of controls per element type,
 * a painted strip of samples and four switches. A change to a row, whether typed, picked, spun or
 * taken from the screen, goes through SetRowColor, which stores it in FValue and calls RefreshHMI
 * to show everything again. The controls are thus views of FValue and keep no state of their own,
 * and RefreshHMI has to write them without setting off their handlers. SetHMIFromInfo must fill
 * FValue before the rows mean anything. OK hands FValue back to the caller, while the apply button
 * copies it into the program's options and calls the handler shared by all instances.
 */
#include "Nbx4.Form.SetColorForHighlightedMode.h"

#include "MyUtils.GDIPlus.Common.h"
#include "MyUtils.VCL.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.ColorBox.h"
#include "Nbx4.Form.SelectColor.h"

#include <QCheckBox>
#include <QCursor>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>

namespace {

// Holds one handler for the whole program, created on first use, so it can be set before a form
// exists and outlives each of them. It is empty until SetOnApply is called, so it has to be tested
// before the call; a later SetOnApply replaces the earlier handler.
std::function<void()> &OnApplyHandler()
{
    static std::function<void()> FHandler;
    return FHandler;
}

// Where the controls of the editor stand (pixels).
constexpr QRect cStripRect {133, 44, 140, 570};
constexpr int32_t cRowTop = 62;
constexpr int32_t cRowStep = 40;
// 133 and 140 repeat the x and width of cStripRect, so moving the strip means changing them here
// as well. The columns follow from each other: edit at 293, button at 368, colour box at 403,
// spins at 543, 598 and 653.
constexpr int32_t cEditLeft = 133 + 140 + 20;
constexpr int32_t cButtonLeft = cEditLeft + 60 + 15;
constexpr int32_t cColorBoxLeft = cButtonLeft + 25 + 10;
constexpr int32_t cSpinLeft[3] = {cColorBoxLeft + 120 + 20, cColorBoxLeft + 120 + 75, cColorBoxLeft + 120 + 130};
constexpr int32_t cScrollBoxLeft = 8;
constexpr int32_t cScrollBoxTop = 8;

// The spins' range: a step past either end is still seen, then wrapped by HSLSpinChange.
constexpr int32_t cSpinMin = -10;
constexpr int32_t cSpinMax = 255;

// Keeps no colours itself: each paint reads the form's current FValue through PaintSamples, so an
// update() is enough to show a change.
class TSampleStrip : public QWidget
{
public:
    TSampleStrip(TFormSetColorForHighlightedMode *AForm, QWidget *AParent)
        : QWidget(AParent)
        , FForm(AForm)
    {
        setObjectName(QStringLiteral("PaintBox"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter APainter(this);
        FForm->PaintSamples(APainter);
    }

private:
    // Not owned. The strip is a descendant of the form, by way of the scroll box, so it does not
    // outlive it.
    TFormSetColorForHighlightedMode *FForm;
};

// Makes the spins run in a circle of 0 to 239 in steps of 5: up from 235 gives 240, which becomes
// 0; down from 0 gives -5, which becomes 235. A typed 250 also becomes 0, not 10, since this is no
// modulo.
int32_t WrapHSL(int32_t AValue)
{
    if (AValue >= 240) return 0;
    if (AValue < 0) return 235;
    return AValue;
}

} // namespace

void TFormSetColorForHighlightedMode::SetOnApply(std::function<void()> AHandler)
{
    OnApplyHandler() = std::move(AHandler);
}

TFormSetColorForHighlightedMode::TFormSetColorForHighlightedMode(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TFormSetColorForHighlightedMode"));
    setWindowTitle(QStringLiteral("多彩模式配色"));

    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    // Created without a parent because setWidget hands it to the scroll area, which then owns it.
    auto *AContent = new QWidget;
    AContent->setFixedSize(760, cRowTop + cRowStep * Nbx5ScoreElementTypeCount + 10);
    ScrollBox->setWidget(AContent);
    ScrollBox->setGeometry(cScrollBoxLeft, cScrollBoxTop, 777, 625);

    TNbx4HMICommon::AddLabel(AContent, QStringLiteral("乐谱元素"), 20, 20, 100);
    TNbx4HMICommon::AddLabel(AContent, QStringLiteral("颜色"), cStripRect.x(), 20, 60);
    TNbx4HMICommon::AddLabel(AContent, QStringLiteral("RGB (hex)"), cEditLeft, 20, 70);
    TNbx4HMICommon::AddLabel(AContent, QStringLiteral("选择颜色"), cButtonLeft, 20, 70);
    TNbx4HMICommon::AddLabel(AContent, QStringLiteral("H(色度)     S( 饱和度)    L(明度)"), cSpinLeft[0], 20, 200);

    PaintBox = new TSampleStrip(this, AContent);
    PaintBox->setGeometry(cStripRect);

    for (int32_t I = 0; I < Nbx5ScoreElementTypeCount; ++I) {
        TRow &R = Rows[I];
        const int32_t ATop = cRowTop + cRowStep * I;
        R.lblName = TNbx4HMICommon::AddLabel(AContent, QString(), 20, ATop, 100);
        R.lblName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The rows that no switch turns off stand out in bold; the limit has to agree with
        // RowEnabled.
        if (I <= 4) {
            QFont ABold = R.lblName->font();
            ABold.setBold(true);
            R.lblName->setFont(ABold);
        }
        R.edtHex = TNbx4HMICommon::AddEdit(AContent, "edtHex", cEditLeft, ATop, 60);
        R.edtHex->setObjectName(QStringLiteral("edtHex%1").arg(I));
        R.btnSelect = new QPushButton(QStringLiteral("……"), AContent);
        R.btnSelect->setObjectName(QStringLiteral("btnSelect%1").arg(I));
        // An auto-default button can become the dialog's default button when it has the focus, and
        // would then take the Enter key.
        R.btnSelect->setAutoDefault(false);
        R.btnSelect->setGeometry(cButtonLeft, ATop, 25, 24);
        R.cbxColor = new TNbx4ColorBox(0xFF000000, AContent);
        R.cbxColor->setObjectName(QStringLiteral("cbxColor%1").arg(I));
        R.cbxColor->setGeometry(cColorBoxLeft, ATop, 120, 24);
        // Addresses of the row's three fields, so that one loop can create the spins and store
        // each in its own field. K also picks the letter of the object name: spnH0, spnS0, spnL0
        // for row 0.
        QSpinBox **ASpins[3] = {&R.spnH, &R.spnS, &R.spnL};
        for (int32_t K = 0; K < 3; ++K) {
            auto *ASpin = new QSpinBox(AContent);
            ASpin->setObjectName(QStringLiteral("spn%1%2").arg(QLatin1Char("HSL"[K])).arg(I));
            ASpin->setRange(cSpinMin, cSpinMax);
            ASpin->setSingleStep(5);
            ASpin->setGeometry(cSpinLeft[K], ATop, 45, 24);
            *ASpins[K] = ASpin;
            connect(ASpin, &QSpinBox::valueChanged, this, [this, I] { RunGuarded([=, this] { HSLSpinChange(I); }); });
        }
        connect(
            R.btnSelect, &QPushButton::clicked, this, [this, I] { RunGuarded([=, this] { SelectButtonClick(I); }); });
        // activated is sent for a choice by the user and not for a change made by code, so showing
        // a colour in RefreshHMI does not come back here.
        connect(R.cbxColor, &QComboBox::activated, this, [this, I] { RunGuarded([=, this] { ColorBoxChange(I); }); });
    }

    btnApply = new QPushButton(QStringLiteral("应用"), this);
    btnApply->setObjectName(QStringLiteral("btnApply"));
    btnZoom = new QPushButton(QStringLiteral("<< 缩小"), this);
    btnZoom->setObjectName(QStringLiteral("btnZoom"));
    for (QPushButton *AButton : {btnApply, btnZoom}) AButton->setAutoDefault(false);
    gbXiFen = new QGroupBox(this);
    gbXiFen->setObjectName(QStringLiteral("gbXiFen"));
    chkXiFen_TitleBlock
        = TNbx4HMICommon::AddCheck(gbXiFen, "chkXiFen_TitleBlock", QStringLiteral("细分标题"), 8, 10, 80);
    chkXiFen_Melody = TNbx4HMICommon::AddCheck(gbXiFen, "chkXiFen_Melody", QStringLiteral("细分旋律"), 8, 40, 80);
    chkXiFen_Lyric = TNbx4HMICommon::AddCheck(gbXiFen, "chkXiFen_Lyric", QStringLiteral("细分歌词"), 8, 70, 80);
    chkXiFen_Part = TNbx4HMICommon::AddCheck(gbXiFen, "chkXiFen_Part", QStringLiteral("细分声部"), 8, 100, 80);
    // clicked, unlike toggled, is not sent by setChecked, so RefreshHMI can set the boxes without
    // starting XiFenClick.
    for (QCheckBox *ACheck : {chkXiFen_TitleBlock, chkXiFen_Melody, chkXiFen_Lyric, chkXiFen_Part})
        connect(ACheck, &QCheckBox::clicked, this, [this] { RunGuarded([this] { XiFenClick(); }); });
    connect(btnApply, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnApplyClick(); }); });
    connect(btnZoom, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnZoomClick(); }); });

    // The full size first; "<< 缩小" places the buttons and the switches beside the scroll box.
    resize(896, 640);
    const QRect AScroll = ScrollBox->geometry();
    // QRect::right() is the last pixel inside, hence the + 1: 8 + 777 - 1 = 784, so the buttons
    // start at 784 + 1 + 18 = 803. btnZoomClick repeats these distances and has to be changed
    // along with them.
    const int32_t AButtonsLeft = AScroll.right() + 1 + 18;
    btnOK->setGeometry(AButtonsLeft, 20, 75, 26);
    btnCancel->setGeometry(AButtonsLeft, 55, 75, 26);
    btnApply->setGeometry(AButtonsLeft, 90, 75, 26);
    btnZoom->setGeometry(AButtonsLeft, 125, 75, 26);
    gbXiFen->setGeometry(AScroll.right() + 1 + 13, 170, 90, 135);
}

void TFormSetColorForHighlightedMode::SetHMIFromInfo(const TrecNbx4FormInfo_SetColorForHighlightedMode &AInfo)
{
    // Comes first because the row names below are asked of FValue.
    FValue = AInfo.Value;
    for (int32_t I = 0; I < Nbx5ScoreElementTypeCount; ++I)
        Rows[I].lblName->setText(FValue.HighlightedMode_GetName(TNbx5ScoreElementTypeForHilightedMode(I)));
    RefreshHMI();
}

void TFormSetColorForHighlightedMode::GetInfoFromHMI(TrecNbx4FormInfo_SetColorForHighlightedMode &AInfo) const
{
    // No control is read here, as the handlers have already put their changes into FValue. A text
    // in a hexadecimal edit counts once HexEditEnter has read it.
    AInfo.Value = FValue;
}

// The tests rest on the order of the element type enumeration: the accompaniment melody to other
// symbols range must stay contiguous, and each type from setMultiParts_4Parts_2 to the end follows
// the part switch. A new type appended to the enumeration would therefore fall under that switch
// too.
bool TFormSetColorForHighlightedMode::RowEnabled(int32_t ARow) const
{
    if (ARow == setTitleBlock_Other) return FValue.HighlightedMode_GetXiFen_TitleBlock();
    if (ARow >= setSinglePart_AccompMelody && ARow <= setSinglePart_OtherSymbol)
        return FValue.HighlightedMode_GetXiFen_Melody();
    if (ARow == setSinglePart_Lyric_XiFen_2 || ARow == setSinglePart_Lyric_XiFen_3)
        return FValue.HighlightedMode_GetXiFen_Lyric();
    if (ARow >= setMultiParts_4Parts_2) return FValue.HighlightedMode_GetXiFen_Part();
    return true;
}

void TFormSetColorForHighlightedMode::RefreshHMI()
{
    // update() only schedules the repaint; the strip reads FValue when the paint event comes.
    PaintBox->update();
    for (int32_t I = 0; I < Nbx5ScoreElementTypeCount; ++I) {
        const TRow &R = Rows[I];
        const TGPColor AColor = FValue.HighlightedMode_GetColor(TNbx5ScoreElementTypeForHilightedMode(I));
        TRkMyUtilsVCL::LabeledEdit_SetText(R.edtHex, TRkGDIPlusCommon::GPColorToHexStr(AColor, false, false));
        // A colour the box does not list shows as a custom colour of its own; "Auto" keeps the row's colour.
        R.cbxColor->SetAutoColor(AColor | 0xFF000000u);
        R.cbxColor->ShowColor(AColor);
        // The spins are worked out from the stored RGB, not kept as entered. Different H, S, L
        // values can give the same RGB, as each hue does when S is 0, so after a spin step the
        // numbers shown can differ from the ones set.
        int32_t H = 0, S = 0, L = 0;
        TRkGDIPlusCommon::RGB2HSL(GPColor_GetR(AColor), GPColor_GetG(AColor), GPColor_GetB(AColor), H, S, L);
        TRkMyUtilsVCL::SpinEdit_SetValue(R.spnH, H);
        TRkMyUtilsVCL::SpinEdit_SetValue(R.spnS, S);
        TRkMyUtilsVCL::SpinEdit_SetValue(R.spnL, L);
        // A switched-off row still shows its colour, but cannot be edited.
        const bool bEnabled = RowEnabled(I);
        for (QWidget *AControl :
            std::initializer_list<QWidget *> {R.lblName, R.edtHex, R.btnSelect, R.cbxColor, R.spnH, R.spnS, R.spnL})
            AControl->setEnabled(bEnabled);
    }
    TRkMyUtilsVCL::CheckBox_SetChecked(chkXiFen_TitleBlock, FValue.HighlightedMode_GetXiFen_TitleBlock());
    TRkMyUtilsVCL::CheckBox_SetChecked(chkXiFen_Melody, FValue.HighlightedMode_GetXiFen_Melody());
    TRkMyUtilsVCL::CheckBox_SetChecked(chkXiFen_Lyric, FValue.HighlightedMode_GetXiFen_Lyric());
    TRkMyUtilsVCL::CheckBox_SetChecked(chkXiFen_Part, FValue.HighlightedMode_GetXiFen_Part());
}

void TFormSetColorForHighlightedMode::PaintSamples(QPainter &APainter) const
{
    // The alpha is forced to opaque, or a translucent background would let the widget behind show
    // through the strip.
    APainter.fillRect(PaintBox->rect(), QColor::fromRgba(FValue.HighlightedMode_GetColor(setBackGnd) | 0xFF000000u));
    QFont AFont = font();
    // A pixel size keeps the samples inside their 40 pixel step whatever the screen's font
    // scaling.
    AFont.setPixelSize(24);
    APainter.setFont(AFont);
    // Positions are relative to the strip, whose top is at 44 in the content: sample 0 is at 10,
    // which is 54 there, beside the controls at 62. The strip's height of 570 has room for 14
    // samples, the last ending at 10 + 40 * 13 + 30 = 560.
    for (int32_t I = 0; I < Nbx5ScoreElementTypeCount; ++I) {
        APainter.setPen(QColor::fromRgba(FValue.HighlightedMode_GetColor(TNbx5ScoreElementTypeForHilightedMode(I))));
        APainter.drawText(
            QRect(8, 10 + cRowStep * I, 132, 30), Qt::AlignLeft | Qt::AlignTop, QStringLiteral(u"我们123█"));
    }
}

void TFormSetColorForHighlightedMode::SetRowColor(int32_t ARow, TGPColor AColor)
{
    // A row outside the table is ignored, without a refresh.
    if (ARow < 0 || ARow >= Nbx5ScoreElementTypeCount) return;
    FValue.HighlightedMode_SetColor(TNbx5ScoreElementTypeForHilightedMode(ARow), AColor);
    RefreshHMI();
}

void TFormSetColorForHighlightedMode::HexEditEnter(int32_t ARow)
{
    // Rows is indexed before SetRowColor checks the range, so ARow must be a real row; FormKeyDown
    // sees to that by testing for -1.
    SetRowColor(ARow, TRkGDIPlusCommon::HexStrToGPColor(Rows[ARow].edtHex->text()));
}

void TFormSetColorForHighlightedMode::HexEditPickScreenPixel(int32_t ARow)
{
    // Wayland gives no program the screen's pixels; elsewhere a screen that cannot be read gives
    // an empty picture and nothing changes.
    if (QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) return;
    const QPoint APos = QCursor::pos();
    QScreen *AScreen = QGuiApplication::screenAt(APos);
    if (!AScreen) return;
    // The pointer's position is in desktop coordinates while the grab wants the screen's own: with
    // a second screen starting at x 1920, a pointer at 2000 becomes 80.
    const QPoint ALocal = APos - AScreen->geometry().topLeft();
    const QPixmap APixel = AScreen->grabWindow(0, ALocal.x(), ALocal.y(), 1, 1);
    if (APixel.isNull()) return;
    const QImage AImage = APixel.toImage();
    if (AImage.isNull()) return;
    // On a scaled screen the one-pixel grab can hold several device pixels; the top left one is
    // taken.
    SetRowColor(ARow, AImage.pixel(0, 0) | 0xFF000000u);
}

void TFormSetColorForHighlightedMode::HSLSpinChange(int32_t ARow)
{
    // All three spins are read whichever changed, since the colour needs the full triple.
    // SetRowColor then refreshes the spins, which is how a wrapped value such as 240 is replaced
    // on the screen.
    const TRow &R = Rows[ARow];
    const int32_t H = WrapHSL(R.spnH->value());
    const int32_t S = WrapHSL(R.spnS->value());
    const int32_t L = WrapHSL(R.spnL->value());
    int32_t AR = 0, AG = 0, AB = 0;
    TRkGDIPlusCommon::HSL2RGB(H, S, L, AR, AG, AB);
    // Clamps before narrowing, as a result of 256 would otherwise turn into 0.
    const auto Byte = [](int32_t AValue) { return uint8_t(std::clamp(AValue, 0, 255)); };
    SetRowColor(ARow, GPColor_Make(0xFF, Byte(AR), Byte(AG), Byte(AB)));
}

void TFormSetColorForHighlightedMode::SelectButtonClick(int32_t ARow)
{
    TrecNbx4FormInfo_SelectColor AInfo;
    AInfo.Color_BackGnd = FValue.HighlightedMode_GetColor(setBackGnd);
    AInfo.Color_Selected = FValue.HighlightedMode_GetColor(TNbx5ScoreElementTypeForHilightedMode(ARow));
    // When the picker is cancelled the row keeps its colour and nothing is refreshed.
    if (ExecuteSelectColor(AInfo)) SetRowColor(ARow, AInfo.Color_Selected);
}

void TFormSetColorForHighlightedMode::ColorBoxChange(int32_t ARow)
{
    SetRowColor(ARow, Rows[ARow].cbxColor->SelectedColor());
}

void TFormSetColorForHighlightedMode::XiFenClick()
{
    // All four switches are stored before the refresh, because RowEnabled reads them from FValue
    // and not from the check boxes.
    FValue.HighlightedMode_SetXiFen_TitleBlock(chkXiFen_TitleBlock->isChecked());
    FValue.HighlightedMode_SetXiFen_Melody(chkXiFen_Melody->isChecked());
    FValue.HighlightedMode_SetXiFen_Lyric(chkXiFen_Lyric->isChecked());
    FValue.HighlightedMode_SetXiFen_Part(chkXiFen_Part->isChecked());
    RefreshHMI();
}

void TFormSetColorForHighlightedMode::btnApplyClick()
{
    // Stored before the handler is called, so that a redraw started by it finds the new colours.
    // Nothing here puts the former colours back if the dialog is cancelled afterwards.
    Nbx4Globals().AppOptions.Page.Color = FValue;
    if (OnApplyHandler()) OnApplyHandler()();
}

void TFormSetColorForHighlightedMode::btnZoomClick()
{
    // The state is read from the window's width, with no flag kept. The small layout ends up 551
    // wide (8 + 420 + 13 + 90 + 20) and the full one 896 or 908, so a layout change must keep the
    // two on either side of 600.
    const bool bRestore = width() <= 600;
    ScrollBox->resize(bRestore ? QSize(777, 620) : QSize(420, 300));
    btnZoom->setText(bRestore ? QStringLiteral("<< 缩小") : QStringLiteral("还原 >>"));
    // Read after the resize, as everything beside the box is placed from its new right edge. Only
    // x changes; the buttons and the group keep their heights.
    const QRect AScroll = ScrollBox->geometry();
    for (QPushButton *AButton : {btnOK, btnCancel, btnApply, btnZoom})
        AButton->move(AScroll.right() + 1 + 18, AButton->y());
    gbXiFen->move(AScroll.right() + 1 + 13, gbXiFen->y());
    const int32_t ARight = std::max(btnZoom->geometry().right(), gbXiFen->geometry().right()) + 1 + 20;
    // The window must hold the taller of the box and the switches. In the small layout the box
    // ends at 308 and the group at 305, so the height is 318.
    const int32_t ABottom = std::max(AScroll.bottom(), gbXiFen->geometry().bottom()) + 1 + 10;
    resize(ARight, ABottom);
}

int32_t TFormSetColorForHighlightedMode::RowOfFocusedHexEdit() const
{
    for (int32_t I = 0; I < Nbx5ScoreElementTypeCount; ++I)
        if (Rows[I].edtHex->hasFocus()) return I;
    return -1;
}

bool TFormSetColorForHighlightedMode::FormKeyDown(QKeyEvent *AKey)
{
    const int32_t ARow = RowOfFocusedHexEdit();
    // The hexadecimal edit's keys are handled before the base class sees them; returning true
    // keeps Enter in an edit from being passed on as the dialog's Enter.
    if (ARow >= 0 && (AKey->key() == Qt::Key_Return || AKey->key() == Qt::Key_Enter)) {
        RunGuarded([=, this] { HexEditEnter(ARow); });
        return true;
    }
    if (ARow >= 0 && AKey->key() == Qt::Key_F1) {
        RunGuarded([=, this] { HexEditPickScreenPixel(ARow); });
        return true;
    }
    return TNbx4FormModal::FormKeyDown(AKey);
}

bool ExecuteSetColorForHighlightedMode(TrecNbx4ApplicationOptions_Page_Color &AValue)
{
    TrecNbx4FormInfo_SetColorForHighlightedMode AInfo;
    AInfo.Value = AValue;
    if (!Nbx4ExecuteForm<TFormSetColorForHighlightedMode>(AInfo)) return false;
    AValue = AInfo.Value;
    return true;
}
