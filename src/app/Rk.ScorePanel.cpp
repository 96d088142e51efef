/*
 * Shows score pages in a scrollable, zoomable view that is drawn into an off-screen bitmap and
 * then copied to the screen. The paint box and the bars hand their events back to the panel, which
 * draws desk and paper itself and asks its owner by event for the foreground, highlights and
 * selection. FGeometry holds the layout and transform they share. A full repaint goes layout,
 * Draw, UpdateScreen, in that order, because drawing reads the page rectangles and paint box size
 * that the layout has set. Caret and drag feedback are painted on the widget and stay out of the
 * bitmap.
 */
#include "Rk.ScorePanel.h"

#include "MyUtils.FineTimer.h"
#include "MyUtils.GDIPlus.Common.h"
#include "MyUtils.GDIPlus.Drawing.h"
#include "MyUtils.Math.h"
#include "Nbx4.Basic.AppOptionsGfx.h"
#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.Globals.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr TGPColor cDeskColor = 0xFF808080;
constexpr TGPColor cMarginMarkColor = 0xFF808080;
constexpr TGPColor cMarginOutlineColor = 0x80808080;
constexpr float cShadowWidth = 1.0f; // mm
constexpr float cMarginMarkLength = 5.0f; // mm
constexpr float cGridCell = 2.5f; // mm
constexpr int32_t cGridCellsPerHeavyLine = 4;
// Time between two toggles, so a full on-and-off cycle of the caret lasts 800 ms.
constexpr int cCaretBlink_ms = 400;
constexpr int cCaretWidth = 2; // pixels
// Qt reports wheel turns in eighths of a degree: 120 units are the 15 degrees of one ordinary
// notch.
constexpr int cWheelNotch = 120;

} // namespace

// ---- TRkScrollBar ---------------------------------------------------------------------------------

TRkScrollBar::TRkScrollBar(Qt::Orientation AOrientation, QWidget *AParent)
    : QScrollBar(AOrientation, AParent)
{
    // A click on a bar must not take the keyboard focus away from the panel, which handles the
    // keys.
    setFocusPolicy(Qt::NoFocus);
    // 5000 / 40 = 125 positions for a line step until the panel sets a step that suits its scale.
    SetSmallChange(ScorePanelScrollMax / ScorePanelScrollLinesPerRange);
    FLargeChange = GetSmallChange() * 5;
    SetPageSizeAndPosition(ScorePanelScrollMax, 0, 0);
}

// The range has to be set before the value, since setValue clamps to the range in force and would
// cut a position that fits only the new one. setValue does not emit actionTriggered, the signal
// the panel listens to, so a layout can set the bar without starting another scroll.
void TRkScrollBar::SetPageSizeAndPosition(int32_t AMax, int32_t APageSize, int32_t APosition)
{
    // Qt counts the page outside the range: its maximum is the highest position.
    FMax = AMax;
    FPageSize = APageSize;
    // With a range of 5000 and a page of 1000 the highest position is 5000 - 1000 + 1 = 4001.
    setRange(0, TRkScorePanelGeometry::ScrollBar_GetMaxPosFromPageSize(AMax, APageSize));
    setPageStep(APageSize);
    setValue(APosition);
}

// The base class handler is not called, otherwise the bar would move by Qt's wheel step in
// addition to the panel's. Under a parent that is no panel the event is ignored and so travels on
// to that parent.
void TRkScrollBar::wheelEvent(QWheelEvent *AEvent)
{
    // The panel turns the wheel into its own steps.
    if (auto *Panel = qobject_cast<TRkScorePanel *>(parentWidget()))
        Panel->PanelWheel(AEvent);
    else
        AEvent->ignore();
}

// ---- TRkGDIPlusPaintBox -------------------------------------------------------------------------

// The bitmap, a painter kept open on it and the graphics over that painter, made and freed together.
struct TRkGDIPlusPaintBox::TMemBitmapData
{
    // The order of these three members matters. They are built from top to bottom, each on the one
    // before, and destroyed from bottom to top, so the graphics goes before its painter and the
    // painter ends before its image is freed. The painter holds the address of Image, so the block
    // must stay where it was created.
    QImage Image;
    QPainter Painter;
    TGPGraphics Graphics;

    TMemBitmapData(const QSize &ASize, qreal ADpr, float ADpi)
        : Image(MakeImage(ASize, ADpr))
        , Painter(&Image)
        , Graphics(&Painter, ADpi, ADpi)
    {
    }

    static QImage MakeImage(const QSize &ASize, qreal ADpr)
    {
        // The image has real pixels but is addressed in logical ones: 800 x 600 at a ratio of 1.5
        // gives 1200 x 900 pixels, and the ratio set on the next line lets a painter go on using
        // 800 x 600.
        QImage Result(ASize * ADpr, QImage::Format_RGB32);
        Result.setDevicePixelRatio(ADpr);
        Result.fill(Qt::gray);
        return Result;
    }
};

TRkGDIPlusPaintBox::TRkGDIPlusPaintBox(TRkScorePanel *APanel)
    : QWidget(APanel)
    , FPanel(APanel)
{
    setObjectName(QStringLiteral("GDIPlusPaintBox"));
    // paintEvent covers the whole widget with the bitmap, so erasing the background first would
    // only cause flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Move events are wanted without a pressed button too; the panel passes them on with bDragging
    // false.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    // A right press pans or, released without panning, opens the owner's own menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

TRkGDIPlusPaintBox::~TRkGDIPlusPaintBox() = default;

// Before the first EnsureMemBitmap there is no data, and a shared null image stands in so that the
// returned reference is valid. Don't keep the reference across EnsureMemBitmap, which may replace
// the image.
const QImage &TRkGDIPlusPaintBox::MemBitmap() const
{
    static const QImage Null;
    return FData ? FData->Image : Null;
}

QPainter *TRkGDIPlusPaintBox::MemBitmapCanvas() const
{
    return FData ? &FData->Painter : nullptr;
}

// Makes a new bitmap when the present one is too small or the pixel ratio has changed, and returns
// True if it did. The new one starts grey and without the world transform, so after True the
// caller has to apply the transform and draw again. At an unchanged ratio a smaller widget keeps
// the larger bitmap.
bool TRkGDIPlusPaintBox::EnsureMemBitmap(const QSize &ASize, qreal ADpr, float ADpi)
{
    // Sizes are compared in logical pixels, the unit of ASize; Image.size() would be too large by
    // the pixel ratio.
    const QSize Logical = FData ? FData->Image.deviceIndependentSize().toSize() : QSize();
    if (FData && Float_IsEqual(float(FDpr), float(ADpr), 0.001f) && Logical.width() >= ASize.width()
        && Logical.height() >= ASize.height())
        return false;
    // At least the screen's size, so that growing the window rarely makes a new one.
    QSize Size = ASize.expandedTo(Logical);
    // A 900 x 700 widget on a 1920 x 1080 screen gets a 1920 x 1080 bitmap, and growing it up to
    // that size then returns False above.
    if (const QScreen *Screen = screen() ? screen() : QGuiApplication::primaryScreen())
        Size = Size.expandedTo(Screen->size());
    // A painter cannot be opened on an image of zero width or height.
    Size = Size.expandedTo(QSize(1, 1));

    // This copy keeps the old graphics alive until the comparisons below are done; without it the
    // assignment to FGraphics could free the object they look for.
    const IGPGraphics Old = FGraphics;
    FData = std::make_shared<TMemBitmapData>(Size, ADpr, ADpi);
    FDpr = ADpr;
    // The pointer leads to the graphics but shares ownership of the whole block, so whoever still
    // holds it keeps the image and the painter alive as well.
    FGraphics = IGPGraphics(FData, &FData->Graphics);
    // With millimetres as the page unit the world transform needs only scale and location; the
    // resolution given to the graphics does the conversion to pixels.
    FGraphics->SetPageUnit(UnitMillimeter);
    FGraphics->SetPageScale(1.0f);
    FGraphics->SetSmoothingMode(SmoothingModeAntiAlias);
    FGraphics->SetTextRenderingHint(TextRenderingHintAntiAlias);

    // The document options draw on this bitmap: hand them the new graphics in place of the old.
    TrecNbx4DocOptions &Doc = Nbx4Globals().DocOptions;
    // The first graphics is installed as the current one. Later a slot is swapped only if it still
    // holds the old graphics, so a target that was set elsewhere in the meantime stays as it is.
    if (!Old)
        SetCurrGraphics(FGraphics);
    else {
        if (Doc.DestGraphics_Now == Old) Doc.DestGraphics_Now = FGraphics;
        if (Doc.DestGraphics_Old == Old) Doc.DestGraphics_Old = FGraphics;
    }
    return true;
}

TGPRectF TRkGDIPlusPaintBox::GetWorldRect() const
{
    return FPanel->GetWorldRect_PaintBox();
}

void TRkGDIPlusPaintBox::paintEvent(QPaintEvent *AEvent)
{
    FPanel->PaintBoxPaint(AEvent);
}

void TRkGDIPlusPaintBox::mousePressEvent(QMouseEvent *AEvent)
{
    FPanel->PaintBoxMouseDown(AEvent);
}

void TRkGDIPlusPaintBox::mouseMoveEvent(QMouseEvent *AEvent)
{
    FPanel->PaintBoxMouseMove(AEvent);
}

void TRkGDIPlusPaintBox::mouseReleaseEvent(QMouseEvent *AEvent)
{
    FPanel->PaintBoxMouseUp(AEvent);
}

// QWidget's own handler would turn a double click into a press. This override replaces it, so the
// panel sends that press itself.
void TRkGDIPlusPaintBox::mouseDoubleClickEvent(QMouseEvent *AEvent)
{
    FPanel->PaintBoxDblClick(AEvent);
}

void TRkGDIPlusPaintBox::wheelEvent(QWheelEvent *AEvent)
{
    FPanel->PanelWheel(AEvent);
}

// ---- TRkScorePanel: creation --------------------------------------------------------------------

TRkScorePanel::TRkScorePanel(QWidget *AParent, TScorePanelEventHandler AHandler)
    : QWidget(AParent)
    , FScorePanelEvent(std::move(AHandler))
{
    setObjectName(QStringLiteral("ScorePanel"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // The panel paints only the corner between the bars; its children cover the remaining area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    MySetImeMode(Nbx4Globals().AppOptions.ImeModeWhenStartup.Value);

    sbHorz = new TRkScrollBar(Qt::Horizontal, this);
    sbHorz->setObjectName(QStringLiteral("ScrollBar_Horz"));
    sbVert = new TRkScrollBar(Qt::Vertical, this);
    sbVert->setObjectName(QStringLiteral("ScrollBar_Vert"));
    for (TRkScrollBar *Bar : {sbHorz, sbVert}) {
        Bar->hide();
        // actionTriggered comes from user actions and not from setValue, so positions written by
        // the layout don't return here as scroll requests.
        connect(
            Bar, &QAbstractSlider::actionTriggered, this, [this, Bar](int AAction) { ScrollBarAction(Bar, AAction); });
    }

    PaintBox = new TRkGDIPlusPaintBox(this);
    PaintBox->setGeometry(rect());
    Timer_Caret = new QTimer(this);
    Timer_Caret->setInterval(cCaretBlink_ms);
    connect(Timer_Caret, &QTimer::timeout, this, &TRkScorePanel::OnCaretTimer);

    FGeometry.Settings.PixelsPerMillimetre = PixelsPerMillimetre();
    // The first call also installs the bitmap's graphics as the current one, so the document
    // options have a drawing target before the first paint.
    EnsureMemBitmap();
    ApplyWorldTransform();
}

TRkScorePanel::~TRkScorePanel()
{
    Timer_Caret->stop();
    // Leave no current drawing target on a bitmap that nobody draws to any more.
    TrecNbx4DocOptions &Doc = Nbx4Globals().DocOptions;
    // This must happen here: the paint box is a child and is deleted later, by the base class
    // destructor, and the document options would go on holding its graphics. A slot that holds
    // some other graphics is left alone.
    const IGPGraphics &Mine = PaintBox->MemBitmapGraphics();
    if (Mine && Doc.DestGraphics_Now == Mine) RestoreCurrGraphics();
    if (Mine && Doc.DestGraphics_Old == Mine) Doc.DestGraphics_Old.reset();
    // Cleared only while it still points here, so that a panel registered in the meantime keeps
    // its place.
    if (Nbx4Globals().Services.PageView == this) Nbx4Globals().Services.PageView = nullptr;
}

// Logical resolution over 25.4 mm per inch: 96 / 25.4 gives about 3.78 pixels. The horizontal
// value serves both axes.
float TRkScorePanel::PixelsPerMillimetre() const
{
    return float(logicalDpiX()) / 25.4f;
}

void TRkScorePanel::EnsureMemBitmap()
{
    // Called from the constructor and at the start of each Draw, when the paint box may still be
    // empty; hence at least 1 x 1. A new bitmap lacks transform and content, so both are renewed:
    // the transform at once, the content through FbNeedDraw.
    const QSize Size = PaintBox->size().expandedTo(QSize(1, 1));
    if (PaintBox->EnsureMemBitmap(Size, devicePixelRatioF(), float(logicalDpiX()))) {
        ApplyWorldTransform();
        FbNeedDraw = true;
    }
}

// ---- Events to the owner ------------------------------------------------------------------------

void TRkScorePanel::SendEvent(TrecNbx4ScorePanelEventInfo &AInfo)
{
    // The record goes to the owner by address, so what a handler writes into it can be read by the
    // caller after the return.
    if (FScorePanelEvent) FScorePanelEvent(this, &AInfo);
}

void TRkScorePanel::SendEvent(TNbx4ScorePanelEventType AType)
{
    if (!FScorePanelEvent) return;
    TrecNbx4ScorePanelEventInfo Info;
    Info.aType = AType;
    FScorePanelEvent(this, &Info);
}

// ---- Layout -------------------------------------------------------------------------------------

void TRkScorePanel::SetPageCount(int32_t ACount)
{
    // Only stores the count, with a negative one taken as 0. The page rectangles follow at the
    // next GetCalcInfo.
    FGeometry.CalcInfo.PageCount = std::max(ACount, 0);
}

// Reads options and resolution afresh for each layout, so a changed paper size or a move to
// another screen takes effect here. The geometry gets the whole client size and works out itself
// what the bars take away. It may shift the view location onto the scroll grid, which is why the
// result goes back through SetTransformInfo_Location; that sends a transform event even if nothing
// has changed.
void TRkScorePanel::GetCalcInfo()
{
    if (!PaintBox) return;
    FGeometry.Settings.ReadOptions();
    FGeometry.Settings.PixelsPerMillimetre = PixelsPerMillimetre();
    const int32_t Bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, sbHorz);
    FGeometry.GetCalcInfo(TGPSize {width(), height()}, Bar);
    SetTransformInfo_Location(FGeometry.CalcInfo.ViewLocation_World);
}

void TRkScorePanel::UpdateHMIFromCalcInfo()
{
    const TrecCalcInfo_ScrollBarAndPaintBox &C = FGeometry.CalcInfo;
    const int32_t W = C.PaintBoxSize_Pixel.Width;
    const int32_t H = C.PaintBoxSize_Pixel.Height;
    const int32_t Bar = C.HorzScrollBarHeight_Pixel;
    // Tested before setGeometry, since afterwards both sizes would be equal. At a new size the
    // bitmap holds the wrong section, so the next paint has to draw again.
    if (PaintBox->size() != QSize(W, H)) FbNeedDraw = true;
    PaintBox->setGeometry(0, 0, W, H);
    // A hidden bar keeps its old range and position; they are renewed when the layout shows it
    // again.
    if (C.bScrollBarVisible_Horz) {
        sbHorz->setGeometry(0, H, W, Bar);
        sbHorz->SetPageSizeAndPosition(C.ScrollBarMax_Horz, C.ScrollBarPageSize_Horz, C.ScrollBarPosition_Horz);
    }
    if (C.bScrollBarVisible_Vert) {
        sbVert->setGeometry(W, 0, Bar, H);
        sbVert->SetPageSizeAndPosition(C.ScrollBarMax_Vert, C.ScrollBarPageSize_Vert, C.ScrollBarPosition_Vert);
    }
    sbHorz->setVisible(C.bScrollBarVisible_Horz);
    sbVert->setVisible(C.bScrollBarVisible_Vert);
    update(); // the corner between the bars
}

void TRkScorePanel::GetCalcInfoAndUpdateHMI()
{
    GetCalcInfo();
    UpdateHMIFromCalcInfo();
}

// ---- Transform ----------------------------------------------------------------------------------

void TRkScorePanel::ApplyWorldTransform()
{
    const IGPGraphics &G = PaintBox->MemBitmapGraphics();
    if (!G) return;
    // Device = (view - Location) x Scale: the translation acts first.
    const TrecNbx4GraphicsTransformInfo &T = FGeometry.Transform;
    // With Scale 2 and Location (10, 20) the view point (15, 20) comes to ((15 - 10) x 2, 0) =
    // (10, 0) mm, which the page unit turns into about 37.8 pixels at 96 dpi.
    G->SetTransform(TGPMatrix(QTransform().scale(T.Scale, T.Scale).translate(-T.Location.X, -T.Location.Y)));
}

// The setters below end here. It keeps Transform and CalcInfo.ViewLocation_World equal, hands the
// transform to the bitmap's graphics and sends the event last, when the handler already sees the
// new state. It draws nothing; the caller does that. A handler must not answer the event with
// Redraw: the layout in Redraw sends the same event again and the calls would not end.
void TRkScorePanel::SetTransformInfo(const TrecNbx4GraphicsTransformInfo &AValue)
{
    FGeometry.Transform = AValue;
    FGeometry.CalcInfo.ViewLocation_World = AValue.Location;
    ApplyWorldTransform();
    // The distance one bar position stands for on the screen grows with the scale, so the line
    // step is worked out again.
    const int32_t SmallChange = FGeometry.GetScrollBarSmallChange();
    sbHorz->SetSmallChange(SmallChange);
    sbVert->SetSmallChange(SmallChange);
    TrecNbx4ScorePanelEventInfo Info;
    Info.aType = spetTransformChanged;
    Info.TransformChanged_NewTransform = AValue;
    SendEvent(Info);
}

void TRkScorePanel::SetTransformInfo_Location(const TGPPointF &ALocation)
{
    TrecNbx4GraphicsTransformInfo T = GetTransformInfo();
    T.Location = ALocation;
    SetTransformInfo(T);
}

void TRkScorePanel::SetTransformInfo_Location_X(float AX)
{
    SetTransformInfo_Location(TGPPointF {AX, FGeometry.Transform.Location.Y});
}

void TRkScorePanel::SetTransformInfo_Location_Y(float AY)
{
    SetTransformInfo_Location(TGPPointF {FGeometry.Transform.Location.X, AY});
}

// Location stays, so the view point in the paint box's top-left corner keeps its place while the
// rest moves relative to it.
void TRkScorePanel::SetTransformInfo_Scale(float AScale)
{
    TrecNbx4GraphicsTransformInfo T = GetTransformInfo();
    T.Scale = AScale;
    SetTransformInfo(T);
}

// For a point at (100, 150) and a view of 80 x 60 mm the location becomes (60, 120). It is not
// limited to the desk here, and the caller has to redraw.
void TRkScorePanel::SetTransformInfo_Location_CenterPt(const TrecNbx4PagePos &APos)
{
    const TGPPointF Pt = PagePosToViewPos(APos);
    const TGPSizeF View = GetViewSize_World();
    SetTransformInfo_Location(TGPPointF {Pt.X - View.Width / 2, Pt.Y - View.Height / 2});
}

// With the centre at 100, the location at 40 and a scale going from 1 to 2, the location becomes
// 70: (100 - 40) x 1 and (100 - 70) x 2 are both 60, so the point stays where it is on the screen.
// Nothing is redrawn yet.
void TRkScorePanel::SetTransformInfo_ZoomAtCenterPt(const TGPPointF &ACenter, float AScale)
{
    TrecNbx4GraphicsTransformInfo T = GetTransformInfo();
    T.ZoomAtCenter(ACenter, AScale);
    SetTransformInfo(T);
}

void TRkScorePanel::SetTransformInfo_ZoomAtCenterPt2(const TGPPointF &ACenter, bool bOut)
{
    SetTransformInfo_ZoomAtCenterPt(ACenter, TRkScorePanelGeometry::ZoomStep(GetViewScale(), bOut));
}

void TRkScorePanel::SetViewScale(float AScale)
{
    SetTransformInfo_Scale(AScale);
    Redraw(0);
}

float TRkScorePanel::GetViewScaleFromScaleLevel(TNbx4ViewScaleLevel ALevel)
{
    return TRkScorePanelGeometry::GetViewScaleFromScaleLevel(ALevel);
}

void TRkScorePanel::SetViewScaleLevel(TNbx4ViewScaleLevel ALevel)
{
    SetViewScale(GetViewScaleFromScaleLevel(ALevel));
}

// ---- Conversions --------------------------------------------------------------------------------

QPoint TRkScorePanel::PagePosToScreenPos(const TrecNbx4PagePos &APos) const
{
    return PaintBox->mapToGlobal(PagePosToDevicePos(APos));
}

QPoint TRkScorePanel::PagePosToScreenPos(int32_t APageIndex, const TGPPointF &APos) const
{
    return PagePosToScreenPos(TrecNbx4PagePos::Create(APageIndex, APos));
}

// Gives the first rectangle alone, as gathered by the last Draw, or an empty one if there was no
// selection.
QRect TRkScorePanel::GetSelectionRect() const
{
    return FSelectionRectArray.empty() ? QRect() : PageRectToDeviceRect(FSelectionRectArray.front());
}

QPoint TRkScorePanel::GetCaretPt_Device() const
{
    return PagePosToDevicePos(FCaretPos_PtAndSize.PtLT);
}

// ---- Drawing ------------------------------------------------------------------------------------

void TRkScorePanel::Redraw(int32_t APagesCount)
{
    TRkFineTimer::Pause_Enter(0, QStringLiteral("Enter-ScorePanel.Redraw"));
    // Zero or less means that the page count stays as it is; to show no pages at all, call
    // SetPageCount(0) first.
    if (APagesCount > 0) SetPageCount(APagesCount);
    GetCalcInfoAndUpdateHMI();
    Draw();
    UpdateScreen();
    TRkFineTimer::Pause_Exit(0, QStringLiteral("Exit-ScorePanel.Redraw"));
}

void TRkScorePanel::Draw()
{
    // Has to come before the graphics is fetched, because it may put a new one in its place.
    EnsureMemBitmap();
    const IGPGraphics &G = PaintBox->MemBitmapGraphics();
    G->SetClip(GetWorldRect_PaintBox());
    TRkFineTimer::Pause_Enter(0, QStringLiteral("Enter-ScorePanel.Draw"));
    SendEvent(spetBeforeDraw);

    DrawDeskAndPages();
    TRkFineTimer::Pause(0, QStringLiteral("DrawBackGround"), titNormal);

    SendEvent(spetRequestDrawHighlight);
    SendEvent(spetRequestDrawForeGround);
    TRkFineTimer::Pause(0, QStringLiteral("DrawForeGround"), titNormal);

    // The owner fills the array in answer to the event. Emptying it first keeps rectangles of the
    // previous drawing from being inverted again.
    FSelectionRectArray.clear();
    SendEvent(spetRequestSelectionRectArray);
    // Inverting after the foreground turns the ink over together with the paper; the indicators
    // drawn later keep their own colours.
    InvertSelectionRects();

    const TrecNbx4AuxInfoOptions &Aux = Nbx4Globals().RuntimeOptions.AuxInfo;
    if (Aux.ShowSymbolAttachIndicator) SendEvent(spetRequestDrawHighlightSymbolIndicator);
    if (Aux.ShowAWCoefLockedMarker) SendEvent(spetRequestDrawAWCoefLockedIndicator);
    if (Aux.ShowReturnSymbol) SendEvent(spetRequestDrawPageBreakMarker);
    TRkFineTimer::Pause_Exit(0, QStringLiteral("Exit-ScorePanel.Draw"));

    SendEvent(spetRequestDrawWithinSymbolEditStatusIndicator);
    SendEvent(spetRequestDrawPlayingNote);
    // Cleared at the end, since EnsureMemBitmap above may have set it for the very drawing just
    // finished.
    FbNeedDraw = false;
}

void TRkScorePanel::DrawDeskAndPages()
{
    TGPGraphics *G = PaintBox->MemBitmapGraphics().get();
    G->Clear(cDeskColor);

    const TNbx4Globals &Globals = Nbx4Globals();
    const TrecNbx4ApplicationOptions_Page_Color &Colors = Globals.AppOptions.Page.Color;
    const TrecNbx4AuxInfoOptions &Aux = Globals.RuntimeOptions.AuxInfo;
    const TGPColor BackGnd = Colors.GetColor_BackGnd();
    const bool bGradient = Globals.RuntimeOptions.bHighlightedMode && Colors.HighlightedMode_GetBackGndIsGradientFill();
    const TGPRectF Layout = Globals.DocOptions.GetLayoutRect();
    const TGPBrush Shadow(0xFF000000);
    // The clip set by Draw keeps a page out of sight from changing a single pixel, so such a page is
    // not drawn at all: a long score then costs no more per repaint than a short one. A page's ink
    // reaches past its paper by the shadow and, with the margin marks, by the marks running outward;
    // two pixels more cover lines of a pixel and their smoothing.
    const TGPRectF View = GetWorldRect_PaintBox();
    // Two pixels in millimetres: 2 / 3.78 = 0.53 mm at 96 dpi and full size. The lower bound
    // prevents a division by zero.
    const float Slack = 2.0f / std::max(FGeometry.PixelsPerWorld(), 1e-6f);
    const auto OutOfView = [&](const TGPRectF &APage) {
        float L = APage.GetLeft(), T = APage.GetTop();
        float R = APage.GetRight() + cShadowWidth, B = APage.GetBottom() + cShadowWidth;
        if (Aux.ShowPageMarginMarker) {
            // Marks matter here where a margin is narrower than their 5 mm: with the page top at 5
            // and a margin of 3 they begin at 5 + 3 - 5 = 3, above the paper. With wider margins
            // the paper's own edge wins.
            L = std::min(L, APage.X + Layout.GetLeft() - cMarginMarkLength);
            T = std::min(T, APage.Y + Layout.GetTop() - cMarginMarkLength);
            R = std::max(R, APage.X + Layout.GetRight() + cMarginMarkLength);
            B = std::max(B, APage.Y + Layout.GetBottom() + cMarginMarkLength);
        }
        // A page whose right edge lies at 215 reaches to 216 with its shadow; at a slack of 0.53
        // it is skipped once the view begins beyond 216.53.
        return R + Slack < View.GetLeft() || L - Slack > View.GetRight() || B + Slack < View.GetTop()
            || T - Slack > View.GetBottom();
    };

    for (const TGPRectF &Page : FGeometry.CalcInfo.PageRectArray) {
        if (OutOfView(Page)) continue;
        if (bGradient)
            TRkGDIPlusCommon::FillRectWithGradient(G, Page, BackGnd);
        else
            G->FillRectangle(TGPBrush(BackGnd), Page);
        // The image goes over the fill and under the frame, stretched to the page, so it needs no
        // renewal when the scale changes.
        if (!PageBmp.IsNull()) G->DrawImage(PageBmp, Page);
        // A pen of width 0 gives a line of one pixel at whatever scale.
        G->DrawRectangle(TGPPen(0xFF000000, 0.0f), Page);
        // Both strips are shifted by 1 mm, which leaves the top right and bottom left corners free
        // and makes them meet at the bottom right.
        G->FillRectangle(Shadow, TGPRectF {Page.GetRight(), Page.Y + cShadowWidth, cShadowWidth, Page.Height});
        G->FillRectangle(Shadow, TGPRectF {Page.X + cShadowWidth, Page.GetBottom(), Page.Width, cShadowWidth});

        if (Aux.ShowPageMarginMarker) {
            // The layout rectangle is relative to the page's corner, so it is moved to where the
            // page lies on the desk.
            const TGPRectF M {Page.X + Layout.X, Page.Y + Layout.Y, Layout.Width, Layout.Height};
            const float L = cMarginMarkLength;
            // At each corner the two edges run on outward.
            const auto Mark = [G](float AX, float AY, float ADx, float ADy) {
                TRkGDIPlusDrawing::DrawHairLine(G, TGPPointF {AX, AY}, TGPPointF {AX + ADx, AY}, cMarginMarkColor);
                TRkGDIPlusDrawing::DrawHairLine(G, TGPPointF {AX, AY}, TGPPointF {AX, AY + ADy}, cMarginMarkColor);
            };
            Mark(M.GetLeft(), M.GetTop(), -L, -L);
            Mark(M.GetRight(), M.GetTop(), L, -L);
            Mark(M.GetLeft(), M.GetBottom(), -L, L);
            Mark(M.GetRight(), M.GetBottom(), L, L);
            TRkGDIPlusDrawing::DrawRectangle_Dashed_Hair(G, M, cMarginOutlineColor);
        }
        if (Aux.ShowGrid) TRkGDIPlusDrawing::DrawGrid(G, Page, cGridCell, cGridCellsPerHeavyLine, true);
    }
}

// Works on the same painter as the bitmap's graphics, so its state is saved and put back;
// otherwise later drawing would lose the transform.
void TRkScorePanel::InvertSelectionRects()
{
    QPainter *P = MemBitmapCanvas();
    if (!P || FSelectionRectArray.empty()) return;
    P->save();
    // The rectangles are already in device pixels; with the world transform in place they would be
    // scaled and shifted twice.
    P->resetTransform();
    P->setRenderHint(QPainter::Antialiasing, false);
    // This mode turns over what is there and ignores the brush colour. Where two rectangles
    // overlap, the second turns the pixels back.
    P->setCompositionMode(QPainter::RasterOp_NotDestination);
    for (const TrecNbx4RectAtPage &R : FSelectionRectArray) {
        if (!R.IsValid()) continue;
        // A 20 x 20 rectangle is inverted as 24 x 26: two pixels more at left and right, three at
        // top and bottom.
        P->fillRect(PageRectToDeviceRect(R).adjusted(-2, -3, 2, 3), Qt::black);
    }
    P->restore();
}

// Draws a half-transparent frame, 2 mm wide, straight into the bitmap. It has to come between Draw
// and UpdateScreen, as the next Draw wipes it. An index without a page is ignored.
void TRkScorePanel::DrawPageFrameForPageMode(int32_t APageIndex)
{
    const std::vector<TGPRectF> &Pages = FGeometry.CalcInfo.PageRectArray;
    if (APageIndex < 0 || APageIndex >= int32_t(Pages.size())) return;
    PaintBox->MemBitmapGraphics()->DrawRectangle(TGPPen(0x800000FF, 2.0f), Pages[APageIndex]);
}

// Clearing the flag keeps it in step with the screen; a running caret timer turns the caret on
// again at its next tick.
void TRkScorePanel::UpdateScreen()
{
    TRkFineTimer::Pause_Enter(0, QStringLiteral("Enter-UpdateScreen"));
    PaintBox->UpdateToScreen();
    FCaretIsShowing = false; // the copy covers the caret
    TRkFineTimer::Pause_Exit(0, QStringLiteral("Exit-UpdateScreen"));
}

void TRkScorePanel::PaintBoxPaint(QPaintEvent *AEvent)
{
    // Catches up on a drawing that a new size or a new bitmap made necessary; otherwise the
    // finished bitmap is merely copied.
    if (FbNeedDraw) Draw();
    QPainter P(PaintBox);
    P.setClipRegion(AEvent->region());
    P.drawImage(QPoint(0, 0), PaintBox->MemBitmap());
    if (FCaretIsShowing) {
        // Blue on white, its own inverse where it crosses dark ink.
        P.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        // The inverse of blue is FFFF00: combined by exclusive or with white it gives 0000FF,
        // blue, and with black FFFF00, yellow. The bitmap is not touched, so a paint without the
        // flag removes the caret.
        P.fillRect(GetCaretDeviceRect(), QColor(0, 0, 255));
    }
    if (!FDragFeedback.IsEmpty()) PaintDragFeedback(P);
}

// ---- Drag feedback ------------------------------------------------------------------------------

namespace {
constexpr int cDragCrossArm = 4; // pixels
// The screen area a feedback covers, with room for the pen and the cross.
QRect DragFeedbackArea(const TrecNbx4DragFeedback &AValue)
{
    QRect R;
    // The cross reaches 2 x 4 = 8 pixels from the rectangle's corner, beyond the edge of a small
    // one; the 2 added on top leave room for the pen.
    if (!AValue.Rect.isEmpty()) R = AValue.Rect.adjusted(-1, -1, 2 * cDragCrossArm + 2, 2 * cDragCrossArm + 2);
    // A line drawn leftwards or upwards would give a rectangle of negative size, hence normalized.
    if (!AValue.Line.isNull()) R = R.united(QRect(AValue.Line.p1(), AValue.Line.p2()).normalized().adjusted(-2, -2, 2, 2));
    return R;
}
} // namespace

void TRkScorePanel::SetDragFeedback(const TrecNbx4DragFeedback &AValue)
{
    if (AValue == FDragFeedback) return;
    // The old area must be taken before the new value is stored. Repainting both areas together
    // removes the old outline and shows the new one without a new Draw.
    const QRect Old = DragFeedbackArea(FDragFeedback);
    FDragFeedback = AValue;
    PaintBox->update(Old.united(DragFeedbackArea(FDragFeedback)));
}

void TRkScorePanel::PaintDragFeedback(QPainter &APainter) const
{
    // White drawn by exclusive or: dark on paper, light on ink, gone when drawn again.
    APainter.save();
    APainter.setRenderHint(QPainter::Antialiasing, false);
    APainter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QPen Pen(Qt::white, 0, Qt::DashLine);
    APainter.setPen(Pen);
    APainter.setBrush(Qt::NoBrush);
    const TrecNbx4DragFeedback &F = FDragFeedback;
    if (!F.Rect.isEmpty()) {
        APainter.drawRect(F.Rect);
        if (F.bCross) {
            Pen.setStyle(Qt::SolidLine);
            APainter.setPen(Pen);
            const QPoint C = F.Rect.topLeft() + QPoint(cDragCrossArm, cDragCrossArm);
            // The upright arm leaves out the centre, which the level arm has inverted already.
            APainter.drawLine(C - QPoint(cDragCrossArm, 0), C + QPoint(cDragCrossArm, 0));
            APainter.drawLine(C - QPoint(0, cDragCrossArm), C - QPoint(0, 1));
            APainter.drawLine(C + QPoint(0, 1), C + QPoint(0, cDragCrossArm));
            Pen.setStyle(Qt::DashLine);
            APainter.setPen(Pen);
        }
    }
    if (!F.Line.isNull()) APainter.drawLine(F.Line);
    APainter.restore();
}

void TRkScorePanel::paintEvent(QPaintEvent *)
{
    const TrecCalcInfo_ScrollBarAndPaintBox &C = FGeometry.CalcInfo;
    // With one bar or none, the paint box and that bar leave no corner free.
    if (!C.bScrollBarVisible_Horz || !C.bScrollBarVisible_Vert) return;
    QPainter P(this);
    P.fillRect(QRect(C.PaintBoxSize_Pixel.Width, C.PaintBoxSize_Pixel.Height, C.HorzScrollBarHeight_Pixel,
                   C.HorzScrollBarHeight_Pixel),
        palette().button());
}

// ---- Scrolling ----------------------------------------------------------------------------------

bool TRkScorePanel::ScrollToLeftTop(const TrecNbx4PagePos &APos, bool bUncondition, bool bOnlyCalc)
{
    TGPPointF NewLocation;
    const bool Result = FGeometry.ScrollToLeftTop_Calc(APos, bUncondition, NewLocation);
    // With bOnlyCalc the result tells whether the view would move, and nothing is changed.
    if (!Result || bOnlyCalc) return Result;
    SetTransformInfo_Location(NewLocation);
    Redraw(0);
    return Result;
}

// AScrollPos brings in the dragged position and takes back the one the view has adopted; for an
// ignored code it stays as it was. Scrolling leaves page placement and bar ranges alone, so this
// calls Draw and UpdateScreen without a new layout.
void TRkScorePanel::ScrollBarScroll(TRkScrollBar *Sender, TScrollCode AScrollCode, int32_t &AScrollPos)
{
    if (!Sender) return;
    int32_t NewPos = 0;
    if (!TRkScorePanelGeometry::ScrollBar_CalcPos(AScrollCode, Sender->value(), AScrollPos, Sender->GetSmallChange(),
            Sender->GetPageSize(), Sender->GetMax(), NewPos))
        return;
    AScrollPos = NewPos;
    const bool bHorz = Sender == sbHorz;
    const float Location = FGeometry.ScrollPosToLocation(NewPos, bHorz);
    if (bHorz)
        SetTransformInfo_Location_X(Location);
    else
        SetTransformInfo_Location_Y(Location);
    Draw();
    UpdateScreen();
}

void TRkScorePanel::ScrollBarAction(TRkScrollBar *ABar, int AAction)
{
    TScrollCode Code = scEndScroll;
    switch (AAction) {
    case QAbstractSlider::SliderSingleStepSub:
        Code = scLineUp;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        Code = scLineDown;
        break;
    case QAbstractSlider::SliderPageStepSub:
        Code = scPageUp;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        Code = scPageDown;
        break;
    case QAbstractSlider::SliderMove:
        Code = scTrack;
        break;
    case QAbstractSlider::SliderToMinimum:
        Code = scTop;
        break;
    case QAbstractSlider::SliderToMaximum:
        Code = scBottom;
        break;
    default:
        break;
    }
    // The bar has already moved by its own rule; the position the view takes replaces it.
    int32_t Pos = Code == scTrack ? ABar->sliderPosition() : ABar->value();
    ScrollBarScroll(ABar, Code, Pos);
    // Qt emits actionTriggered after moving the slider position but before passing it on to
    // value(). Therefore value() above is still the position before the action, and what is
    // written here becomes the new value. If the code was ignored, the bar goes back to where the
    // view is.
    ABar->setSliderPosition(Pos);
}

// ---- Caret --------------------------------------------------------------------------------------

QRect TRkScorePanel::GetCaretDeviceRect() const
{
    const QPoint Pt = GetCaretPt_Device();
    // A caret 5 mm high at 96 dpi and full size is 18.9, rounded to 19 pixels; at scale 2 it is
    // 38.
    const int32_t Height = Math_Round(FCaretPos_PtAndSize.Height * FGeometry.PixelsPerWorld());
    return QRect(Pt.x() - cCaretWidth / 2, Pt.y(), cCaretWidth, Height);
}

// Toggles the flag and asks for a repaint of the caret's present rectangle. Hide the caret before
// its position changes, or the old picture stays on the screen.
void TRkScorePanel::DrawCaret()
{
    FCaretIsShowing = !FCaretIsShowing;
    PaintBox->update(GetCaretDeviceRect());
}

bool TRkScorePanel::CaretTimerIsActive() const
{
    return Timer_Caret->isActive();
}

void TRkScorePanel::EnableCaretTimer()
{
    Timer_Caret->start();
}

void TRkScorePanel::OnCaretTimer()
{
    DrawCaret();
}

void TRkScorePanel::EnableCaret()
{
    // Puts the flag to False first, so that the toggle on the next line surely shows the caret
    // instead of hiding it.
    DisableCaret();
    DrawCaret();
    EnableCaretTimer();
}

void TRkScorePanel::DisableCaret()
{
    Timer_Caret->stop();
    if (FCaretIsShowing) DrawCaret();
}

void TRkScorePanel::SetCaretPos_PtAndSize(const TrecNbx4CaretPos_PtAndSize &AValue)
{
    // Comes before the assignment, so that the old rectangle is the one repainted. The timer then
    // starts anew, which keeps the caret visible for a full interval after each move.
    DisableCaret();
    FCaretPos_PtAndSize = AValue;
    if (FShowCaret) {
        DrawCaret();
        EnableCaretTimer();
    }
}

void TRkScorePanel::SetShowCaret(bool AValue)
{
    FShowCaret = AValue;
    if (AValue)
        EnableCaret();
    else
        DisableCaret();
}

// ---- Page background, focus, resize -------------------------------------------------------------

void TRkScorePanel::UpdatePageBkGndImage()
{
    FGeometry.Settings.ReadOptions();
    FGeometry.Settings.PixelsPerMillimetre = PixelsPerMillimetre();
    // The size at scale one, whatever the current scale; drawing stretches the image to the page.
    const QSize Size = GetPageSize_Device(true);
    // Dropped beforehand, so no image made for earlier options can remain. The caller has to
    // redraw to show the result.
    PageBmp = TGPBitmap();
    CreatePageBkGndImage(Size.width(), Size.height(), Nbx4Globals().AppOptions.Page, PageBmp);
}

void TRkScorePanel::MySetFocus()
{
    if (isVisible()) setFocus(Qt::MouseFocusReason);
}

void TRkScorePanel::PanelResize()
{
    // With the flag off the old layout stays until the next Redraw.
    if (RedrawOnResize) Redraw(0);
}

void TRkScorePanel::resizeEvent(QResizeEvent *)
{
    PanelResize();
}

// ---- Keys and wheel -----------------------------------------------------------------------------

void TRkScorePanel::keyPressEvent(QKeyEvent *AEvent)
{
    // A key that yields no text, such as an arrow key, reaches OnKeyDown alone; a letter reaches
    // both handlers, in this order.
    if (OnKeyDown) OnKeyDown(this, AEvent);
    if (OnKeyPress && !AEvent->text().isEmpty()) OnKeyPress(this, AEvent);
}

void TRkScorePanel::keyReleaseEvent(QKeyEvent *AEvent)
{
    if (OnKeyUp) OnKeyUp(this, AEvent);
}

void TRkScorePanel::wheelEvent(QWheelEvent *AEvent)
{
    PanelWheel(AEvent);
}

void TRkScorePanel::PanelWheel(QWheelEvent *AEvent)
{
    // Accepted even when nothing scrolls, so the turn does not go on to the parent widgets.
    AEvent->accept();
    const QPoint Delta = AEvent->angleDelta();
    // Turns too small for a notch are kept for the next event: three of 50 give 0, 0 and then 1
    // notch, with 30 left over. Division rounds towards zero, so -150 likewise gives -1 and leaves
    // -30. The horizontal delta counts only when there is no vertical one.
    FWheelRemainder += Delta.y() != 0 ? Delta.y() : Delta.x();
    // A fine-grained wheel adds up to whole notches.
    const int32_t Notches = FWheelRemainder / cWheelNotch;
    FWheelRemainder -= Notches * cWheelNotch;
    if (Notches == 0) return;

    const bool bUp = Notches > 0;
    // Holds for Ctrl alone; together with Shift or Alt the wheel scrolls. The panel does not zoom
    // by itself but sends the owner one request per notch.
    if (AEvent->modifiers() == Qt::ControlModifier) {
        // The event may come from the panel, a bar or the paint box, so the global position is
        // mapped to the paint box.
        const QPoint Pt = PaintBox->mapFromGlobal(AEvent->globalPosition().toPoint());
        for (int32_t i = 0; i < std::abs(Notches); ++i) {
            TrecNbx4ScorePanelEventInfo Info;
            Info.aType = spetRequestWatch;
            Info.ChangeViewScaleLevel_bOut = !bUp;
            Info.MouseMove_X = Pt.x();
            Info.MouseMove_Y = Pt.y();
            SendEvent(Info);
        }
        return;
    }
    if (!FGeometry.CalcInfo.bScrollBarVisible_Vert) return;
    for (int32_t i = 0; i < std::abs(Notches); ++i) {
        int32_t Pos = sbVert->value();
        ScrollBarScroll(sbVert, bUp ? scLineUp : scLineDown, Pos);
        // The next notch starts from value(), so the bar must have the new position before the
        // loop goes on. setValue triggers no action and hence no second scroll.
        sbVert->setValue(Pos);
    }
}

// ---- Mouse --------------------------------------------------------------------------------------

void TRkScorePanel::PaintBoxMouseDown(QMouseEvent *AEvent)
{
    bDragging = false;
    bMouseDown = true;
    Pos_MouseDown = AEvent->position().toPoint();
    MySetFocus();
    TrecNbx4ScorePanelEventInfo Info;
    Info.aType = spetPaintBoxMouseDown;
    Info.MouseDown_Button = AEvent->button();
    Info.MouseDown_Shift = AEvent->modifiers();
    Info.MouseDown_X = Pos_MouseDown.x();
    Info.MouseDown_Y = Pos_MouseDown.y();
    Info.MouseDown_Buttons = AEvent->buttons();
    // True when PaintBoxDblClick passes on the second press of a double click.
    Info.MouseDown_bDouble = AEvent->type() == QEvent::MouseButtonDblClick;
    SendEvent(Info);
}

void TRkScorePanel::PaintBoxMouseMove(QMouseEvent *AEvent)
{
    const QPoint Pt = AEvent->position().toPoint();
    TrecNbx4ScorePanelEventInfo Info;
    Info.aType = spetPaintBoxMouseMove;
    // bStartDragging is set in a single event of each drag, the one that passes the threshold;
    // bDragging stays set from there until the release or a new press. After a press at (100,
    // 100), a move to (102, 102) is not yet a drag, one to (103, 100) is.
    if (bMouseDown && !bDragging && TRkScorePanelGeometry::IsDragStart(Pos_MouseDown, Pt)) {
        bDragging = true;
        Info.bStartDragging = true;
    }
    Info.bDragging = bDragging;
    Info.MouseMove_Shift = AEvent->modifiers();
    Info.MouseMove_Buttons = AEvent->buttons();
    Info.MouseMove_X = Pt.x();
    Info.MouseMove_Y = Pt.y();
    SendEvent(Info);
}

void TRkScorePanel::PaintBoxMouseUp(QMouseEvent *AEvent)
{
    bDragging = false;
    // A release whose press was not seen here is not reported, so the owner gets no mouse-up
    // without a mouse-down.
    if (!bMouseDown) return;
    bMouseDown = false;
    const QPoint Pt = AEvent->position().toPoint();
    TrecNbx4ScorePanelEventInfo Info;
    Info.aType = spetPaintBoxMouseUp;
    Info.MouseUp_Button = AEvent->button();
    Info.MouseUp_Shift = AEvent->modifiers();
    Info.MouseUp_X = Pt.x();
    Info.MouseUp_Y = Pt.y();
    SendEvent(Info);
}

void TRkScorePanel::PaintBoxDblClick(QMouseEvent *AEvent)
{
    // The second press of a double click is a press as well: the double click comes first, then the
    // press, marked as part of it. The double click carries the modifiers held at that moment.
    TrecNbx4ScorePanelEventInfo Info;
    Info.aType = spetPaintBoxMouseDblClick;
    Info.MouseDown_Button = AEvent->button();
    Info.MouseDown_Shift = AEvent->modifiers();
    Info.MouseDown_Buttons = AEvent->buttons();
    Info.MouseDown_X = int32_t(AEvent->position().x());
    Info.MouseDown_Y = int32_t(AEvent->position().y());
    SendEvent(Info);
    // Sets bMouseDown again, without which the second release would be dropped. For a double click
    // the owner thus gets down, up, double click, down, up.
    PaintBoxMouseDown(AEvent);
}
