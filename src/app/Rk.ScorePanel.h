#pragma once
// The page view: the pages laid out on a grey desk, two scroll bars, an off-screen bitmap that all
// drawing goes to, and a blinking caret drawn over the screen copy. It owns no score data: through
// one event callback it asks its owner to draw the symbols, the highlight and the indicators and
// to supply the selection rectangles, and it reports mouse actions and the zoom wheel. It serves
// the score buffer's coordinate mappings (INbx4PageView).

#include "Rk.ScorePanel.Geometry.h"

#include "Nbx4.Basic.Services.h"
#include "Nbx4.GDIPlus.Bitmap.h"
#include "Nbx4.GDIPlus.Graphics.h"

#include <QScrollBar>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
class QTimer;
class TRkScorePanel;

enum TNbx4ScorePanelEventType : uint8_t
{
    spetTransformChanged,
    spetPaintBoxMouseMove,
    spetPaintBoxMouseDown,
    spetPaintBoxMouseUp,
    spetPaintBoxMouseDblClick,
    spetBeforeDraw,
    spetRequestSelectionRectArray,
    spetRequestDrawForeGround,
    spetRequestDrawHighlight,
    spetRequestDrawHighlightSymbolIndicator,
    spetRequestDrawAWCoefLockedIndicator,
    spetRequestDrawPageBreakMarker,
    spetRequestDrawWithinSymbolEditStatusIndicator,
    spetRequestDrawPlayingNote,
    spetRequestWatch,
    spedReserved
};

// One event to the owner; only the fields of its type are meaningful. Points are device pixels of
// the paint box. spetRequestWatch also carries the wheel's position in MouseMove_X and MouseMove_Y.
struct TrecNbx4ScorePanelEventInfo
{
    TNbx4ScorePanelEventType aType = spedReserved;
    TrecNbx4GraphicsTransformInfo TransformChanged_NewTransform;
    Qt::KeyboardModifiers MouseMove_Shift;
    int32_t MouseMove_X = 0;
    int32_t MouseMove_Y = 0;
    bool bStartDragging = false;
    bool bDragging = false;
    Qt::MouseButton MouseDown_Button = Qt::NoButton;
    Qt::KeyboardModifiers MouseDown_Shift;
    int32_t MouseDown_X = 0;
    int32_t MouseDown_Y = 0;
    // The buttons held during a press or a move (with the modifiers, the shift state of the event).
    Qt::MouseButtons MouseDown_Buttons;
    Qt::MouseButtons MouseMove_Buttons;
    // The press that follows a double click: it is part of the double click and changes nothing.
    bool MouseDown_bDouble = false;
    Qt::MouseButton MouseUp_Button = Qt::NoButton;
    Qt::KeyboardModifiers MouseUp_Shift;
    int32_t MouseUp_X = 0;
    int32_t MouseUp_Y = 0;
    bool ChangeViewScaleLevel_bOut = false;
};

// The drag feedback the page view paints over its picture (device pixels): a dashed rectangle, with
// a small cross at its top-left corner while duplicating, and a dashed line; each inverts what lies
// under it, so it shows on paper and on ink alike.
struct TrecNbx4DragFeedback
{
    QRect Rect;
    bool bCross = false;
    QLine Line;

    bool IsEmpty() const { return Rect.isEmpty() && Line.isNull(); }
    bool operator==(const TrecNbx4DragFeedback &) const = default;
};

using TScorePanelEventHandler = std::function<void(TRkScorePanel *Sender, TrecNbx4ScorePanelEventInfo *AInfo)>;
using TScorePanelKeyHandler = std::function<void(TRkScorePanel *Sender, QKeyEvent *AEvent)>;

// A scroll bar over the range 0 .. GetMax (ScorePanelScrollMax, more for a long desk) whose page size
// is the visible share of that range; the highest position is the range's end less the page size plus one. It never
// takes the focus and hands the wheel to the view.
class TRkScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    TRkScrollBar(Qt::Orientation AOrientation, QWidget *AParent);

    int32_t GetPageSize() const { return FPageSize; }
    int32_t GetMax() const { return FMax; }
    void SetPageSizeAndPosition(int32_t AMax, int32_t APageSize, int32_t APosition);
    int32_t GetSmallChange() const { return singleStep(); }
    void SetSmallChange(int32_t AValue) { setSingleStep(AValue); }
    int32_t GetLargeChange() const { return FLargeChange; }

protected:
    void wheelEvent(QWheelEvent *AEvent) override;

private:
    int32_t FPageSize = 0;
    int32_t FMax = ScorePanelScrollMax;
    int32_t FLargeChange = 0;
};

// The paint box with the off-screen bitmap: MemBitmap (the widget's size times the device pixel
// ratio, made at the screen's size and grown when the box outgrows it), the graphics on it
// (MemBitmapGraphics) and its painter (MemBitmapCanvas). Its painting and mouse input are done by
// the panel.
class TRkGDIPlusPaintBox : public QWidget
{
    Q_OBJECT
public:
    explicit TRkGDIPlusPaintBox(TRkScorePanel *APanel);
    ~TRkGDIPlusPaintBox() override;

    const QImage &MemBitmap() const;
    const IGPGraphics &MemBitmapGraphics() const { return FGraphics; }
    QPainter *MemBitmapCanvas() const;
    // Makes the bitmap hold ASize logical pixels at ADpr; True when it was made anew (the graphics
    // is then a new one, prepared for millimetres, without world transform).
    bool EnsureMemBitmap(const QSize &ASize, qreal ADpr, float ADpi);
    // Asks for the bitmap to be copied to the screen.
    void UpdateToScreen() { update(); }
    TGPRectF GetWorldRect() const;

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent *AEvent) override;
    void wheelEvent(QWheelEvent *AEvent) override;

private:
    struct TMemBitmapData;
    TRkScorePanel *FPanel;
    std::shared_ptr<TMemBitmapData> FData;
    IGPGraphics FGraphics; // shares the life of FData, so the bitmap outlives every holder
    qreal FDpr = 0;
};

class TRkScorePanel : public QWidget, public INbx4PageView
{
    Q_OBJECT
public:
    explicit TRkScorePanel(QWidget *AParent = nullptr, TScorePanelEventHandler AHandler = {});
    ~TRkScorePanel() override;

    // ---- Parts and the owner's callbacks
    TRkGDIPlusPaintBox *PaintBox = nullptr;
    TRkScrollBar *sbHorz = nullptr;
    TRkScrollBar *sbVert = nullptr;
    TGPBitmap PageBmp; // the page background picture at scale 1 (null for none)
    // Filled by the owner when asked with spetRequestSelectionRectArray.
    std::vector<TrecNbx4RectAtPage> FSelectionRectArray;
    bool bMouseDown = false;
    bool bDragging = false;
    QPoint Pos_MouseDown;
    // Key input goes to the owner unchanged; OnKeyPress follows OnKeyDown for keys that type text.
    TScorePanelKeyHandler OnKeyDown;
    TScorePanelKeyHandler OnKeyUp;
    TScorePanelKeyHandler OnKeyPress;
    // Set by the owner once its window is first active: from then on a resize redraws.
    bool RedrawOnResize = false;

    TScorePanelEventHandler GetScorePanelEvent() const { return FScorePanelEvent; }
    void SetScorePanelEvent(const TScorePanelEventHandler &AHandler) { FScorePanelEvent = AHandler; }
    const TRkScorePanelGeometry &Geometry() const { return FGeometry; }
    const TrecCalcInfo_ScrollBarAndPaintBox &CalcInfo() const { return FGeometry.CalcInfo; }
    const IGPGraphics &MemBitmapGraphics() const { return PaintBox->MemBitmapGraphics(); }
    QPainter *MemBitmapCanvas() const { return PaintBox->MemBitmapCanvas(); }

    // ---- Drawing
    // Full repaint; a positive APagesCount becomes the page count (0 keeps it).
    void Redraw(int32_t APagesCount);
    // Desk, pages and everything the owner draws, into the off-screen bitmap.
    void Draw();
    // Copies the bitmap to the screen.
    void UpdateScreen();
    void GetCalcInfo();
    void UpdateHMIFromCalcInfo();
    void GetCalcInfoAndUpdateHMI();
    int32_t GetPageCount() const { return FGeometry.CalcInfo.PageCount; }
    void SetPageCount(int32_t ACount);
    // The page outline of the page mode: a 2 mm blue line with alpha 128, on the off-screen bitmap.
    void DrawPageFrameForPageMode(int32_t APageIndex);

    // ---- Transform
    TrecNbx4GraphicsTransformInfo GetTransformInfo() const { return FGeometry.Transform; }
    void SetTransformInfo(const TrecNbx4GraphicsTransformInfo &AValue);
    void SetTransformInfo_Location(const TGPPointF &ALocation);
    void SetTransformInfo_Location_X(float AX);
    void SetTransformInfo_Location_Y(float AY);
    void SetTransformInfo_Scale(float AScale);
    // Brings the page position to the view's centre.
    void SetTransformInfo_Location_CenterPt(const TrecNbx4PagePos &APos);
    void SetTransformInfo_ZoomAtCenterPt(const TGPPointF &ACenter, float AScale);
    // One zoom step of 1.1 about a view point, kept within 0.0625 .. 16.
    void SetTransformInfo_ZoomAtCenterPt2(const TGPPointF &ACenter, bool bOut);
    float GetViewScale() const { return FGeometry.Transform.Scale; }
    void SetViewScale(float AScale);
    static float GetViewScaleFromScaleLevel(TNbx4ViewScaleLevel ALevel);
    void SetViewScaleLevel(TNbx4ViewScaleLevel ALevel);
    TGPPointF GetViewLocation_World() const { return FGeometry.CalcInfo.ViewLocation_World; }
    TGPSizeF GetViewSize_World() const { return FGeometry.CalcInfo.ViewSize_World; }
    TGPSizeF GetTotalSize() const { return FGeometry.CalcInfo.MinTotalSize_World; }
    void SetTotalSize(const TGPSizeF &ASize) { FGeometry.CalcInfo.MinTotalSize_World = ASize; }

    // ---- Conversions
    TGPPointF DevicePosToViewPos(const QPoint &APt) const { return FGeometry.DevicePosToViewPos(APt); }
    TGPPointF DevicePosFToViewPos(const TGPPointF &APt) const { return FGeometry.DevicePosFToViewPos(APt); }
    TrecNbx4PagePos DevicePosToPagePos(const QPoint &APt) const override { return FGeometry.DevicePosToPagePos(APt); }
    TrecNbx4PagePos ViewPosToPagePos(const TGPPointF &APt) const { return FGeometry.ViewPosToPagePos(APt); }
    QPoint ViewPosToDevicePos(const TGPPointF &APt) const { return FGeometry.ViewPosToDevicePos(APt); }
    TGPPointF ViewPosToDevicePosF(const TGPPointF &APt) const { return FGeometry.ViewPosToDevicePosF(APt); }
    TGPPointF PagePosToViewPos(const TrecNbx4PagePos &APos) const { return FGeometry.PagePosToViewPos(APos); }
    TGPPointF PagePosToViewPos(int32_t APageIndex, const TGPPointF &APt) const
    {
        return FGeometry.PagePosToViewPos(APageIndex, APt);
    }
    QPoint PagePosToDevicePos(const TrecNbx4PagePos &APos) const override { return FGeometry.PagePosToDevicePos(APos); }
    QPoint PagePosToScreenPos(const TrecNbx4PagePos &APos) const;
    QPoint PagePosToScreenPos(int32_t APageIndex, const TGPPointF &APos) const override;
    TGPRectF PageRectToViewRect(const TrecNbx4RectAtPage &ARect) const { return FGeometry.PageRectToViewRect(ARect); }
    QRect PageRectToDeviceRect(const TrecNbx4RectAtPage &ARect) const override
    {
        return FGeometry.PageRectToDeviceRect(ARect);
    }
    QRect ViewRectToDeviceRect(const TGPRectF &ARect) const { return FGeometry.ViewRectToDeviceRect(ARect); }
    TGPRectF ViewRectToDeviceRectF(const TGPRectF &ARect) const { return FGeometry.ViewRectToDeviceRectF(ARect); }
    float GetViewDistanceFromDeviceDistance(int32_t ADistance) const
    {
        return FGeometry.GetViewDistanceFromDeviceDistance(ADistance);
    }
    TGPPointF GetViewOffsetFromTwoDevicePts(const QPoint &APt1, const QPoint &APt2) const
    {
        return FGeometry.GetViewOffsetFromTwoDevicePts(APt1, APt2);
    }
    QPoint GetDeviceOffsetFromTwoViewPts(const TGPPointF &APt1, const TGPPointF &APt2) const
    {
        return FGeometry.GetDeviceOffsetFromTwoViewPts(APt1, APt2);
    }
    TGPRectF GetWorldRect_Panel() const { return FGeometry.GetWorldRect_Panel(); }
    TGPRectF GetWorldRect_PaintBox() const { return FGeometry.GetWorldRect_PaintBox(); }
    QSize GetPageSize_Device(bool bAssumeViewScaleIsOne) const
    {
        return FGeometry.GetPageSize_Device(bAssumeViewScaleIsOne);
    }
    // The first selection rectangle in device pixels; empty without one.
    QRect GetSelectionRect() const;
    // The caret's top point in device pixels.
    QPoint GetCaretPt_Device() const;

    // ---- Drag feedback (painted over the picture, like the caret)
    void SetDragFeedback(const TrecNbx4DragFeedback &AValue);
    void ClearDragFeedback() { SetDragFeedback(TrecNbx4DragFeedback()); }
    const TrecNbx4DragFeedback &DragFeedback() const { return FDragFeedback; }

    // ---- Scrolling
    // Moves the view so that the point comes to its left (top) edge on each axis where it lies
    // outside, then redraws; the result says whether it would move (always with bUncondition).
    bool ScrollToLeftTop(const TrecNbx4PagePos &APos, bool bUncondition, bool bOnlyCalc) override;
    bool _ScrollToCaretVisible_Calc(const TrecNbx4CaretPos_PtAndSize &ACaret, TGPPointF &ANewViewLocation) const
    {
        return FGeometry._ScrollToCaretVisible_Calc(ACaret, ANewViewLocation);
    }
    // A scroll bar moved: AScrollPos in is the track position, out the position taken.
    void ScrollBarScroll(TRkScrollBar *Sender, TScrollCode AScrollCode, int32_t &AScrollPos);
    static int32_t ScrollBar_GetMaxPosFromPageSize(int32_t AMax, int32_t APageSize)
    {
        return TRkScorePanelGeometry::ScrollBar_GetMaxPosFromPageSize(AMax, APageSize);
    }

    // ---- Caret
    void SetCaretPos_PtAndSize(const TrecNbx4CaretPos_PtAndSize &AValue);
    TrecNbx4CaretPos_PtAndSize GetCaretPos_PtAndSize() const { return FCaretPos_PtAndSize; }
    bool GetShowCaret() const override { return FShowCaret; }
    void SetShowCaret(bool AValue) override;
    void EnableCaret();
    void DisableCaret();
    void EnableCaretTimer();
    void OnCaretTimer();
    // Toggles the caret line on the screen.
    void DrawCaret();
    bool CaretIsShowing() const { return FCaretIsShowing; }
    bool CaretTimerIsActive() const;
    // The screen area the caret line covers.
    QRect GetCaretDeviceRect() const;

    // ---- Page background
    void UpdatePageBkGndImage();
    const TGPBitmap *GetPageBmp() const override { return PageBmp.IsNull() ? nullptr : &PageBmp; }
    const std::vector<TGPRectF> &GetPageRectArray() const override { return FGeometry.CalcInfo.PageRectArray; }

    // ---- Input method and focus
    // The start-up input-method mode of the options (0 .. 6); input methods stay off in the view.
    void MySetImeMode(int32_t AMode) { FImeMode = AMode; }
    int32_t MyImeMode() const { return FImeMode; }
    void MySetFocus();

    void PanelResize();

    // ---- Paint box input (called by the paint box)
    void PaintBoxPaint(QPaintEvent *AEvent);
    void PaintBoxMouseDown(QMouseEvent *AEvent);
    void PaintBoxMouseMove(QMouseEvent *AEvent);
    void PaintBoxMouseUp(QMouseEvent *AEvent);
    void PaintBoxDblClick(QMouseEvent *AEvent);
    // The wheel over any part of the view.
    void PanelWheel(QWheelEvent *AEvent);

protected:
    bool focusNextPrevChild(bool) override { return false; }
    void keyPressEvent(QKeyEvent *AEvent) override;
    void keyReleaseEvent(QKeyEvent *AEvent) override;
    void wheelEvent(QWheelEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    void paintEvent(QPaintEvent *AEvent) override;

private:
    void SendEvent(TrecNbx4ScorePanelEventInfo &AInfo);
    void SendEvent(TNbx4ScorePanelEventType AType);
    void ScrollBarAction(TRkScrollBar *ABar, int AAction);
    void ApplyWorldTransform();
    void EnsureMemBitmap();
    void DrawDeskAndPages();
    void InvertSelectionRects();
    void PaintDragFeedback(QPainter &APainter) const;
    float PixelsPerMillimetre() const;

    TRkScorePanelGeometry FGeometry;
    TScorePanelEventHandler FScorePanelEvent;
    bool FCaretIsShowing = false;
    bool FShowCaret = false;
    QTimer *Timer_Caret = nullptr;
    TrecNbx4CaretPos_PtAndSize FCaretPos_PtAndSize;
    int32_t FImeMode = 0;
    int32_t FWheelRemainder = 0;
    bool FbNeedDraw = true;
    TrecNbx4DragFeedback FDragFeedback;
};
