#pragma once
// The arithmetic of the page view, free of widgets: where the pages lie on the grey desk, which
// scroll bars are needed, how the scroll positions and the view location map onto each other, the view transform with
// its zoom steps, and the conversions between device pixels, view (world) millimetres and positions on a page.
//
// Device = (view - Location) x Scale x PixelsPerMillimetre, where Location is the view point shown
// at the paint box's top-left corner.

#include "Nbx4.Basic.CommonTypes.h"
#include "Nbx4.Basic.Positions.h"
#include "Nbx4.GDIPlus.Types.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

// The scroll bars' range and steps. A bar's range is 0 .. 5000 while one step of it is at most a
// quarter millimetre of the desk (a desk up to 1.25 m, some four pages); a longer desk gets a range
// that keeps that step, so that every view location a caret needs is a position of the bar and a
// line step (125 steps of the range at full size) moves the same distance however long the score.
inline constexpr int32_t ScorePanelScrollMax = 5000;
inline constexpr int32_t ScorePanelScrollLinesPerRange = 40;
inline constexpr float ScorePanelScrollMaxStep = 0.25f; // mm
inline constexpr float ScorePanelMinScale = 0.0625f;
inline constexpr float ScorePanelMaxScale = 16.0f;
inline constexpr float ScorePanelZoomStep = 1.1f;

// What a scroll bar reports.
enum TScrollCode : uint8_t
{
    scLineUp,
    scLineDown,
    scPageUp,
    scPageDown,
    scPosition,
    scTrack,
    scTop,
    scBottom,
    scEndScroll
};

// The computed layout of the view: sizes, bar visibility and positions, page placement.
struct TrecCalcInfo_ScrollBarAndPaintBox
{
    int32_t PageCount = 0;
    TGPSize ViewSize_Pixel;
    int32_t HorzScrollBarHeight_Pixel = 0; // also the width of the vertical bar
    TGPSizeF MinTotalSize_World; // the desk
    float HorzScrollBarHeight_World = 0;
    TGPSizeF ViewSize_World;
    bool bScrollBarVisible_Horz = false;
    bool bScrollBarVisible_Vert = false;
    TGPSize PaintBoxSize_Pixel;
    TGPSizeF PaintBoxSize_World;
    TGPPointF ViewLocation_World;
    int32_t ScrollBarPageSize_Horz = 0;
    int32_t ScrollBarPageSize_Vert = 0;
    int32_t ScrollBarPosition_Horz = 0;
    int32_t ScrollBarPosition_Vert = 0;
    int32_t ScrollBarMax_Horz = ScorePanelScrollMax; // each bar's range: 0 .. this
    int32_t ScrollBarMax_Vert = ScorePanelScrollMax;
    int32_t PageColumnCount = 0;
    std::vector<TGPRectF> PageRectArray; // each page on the desk (view millimetres)
};

// Where the view looks (the view point at the paint box's top-left corner) and at which scale.
struct TrecNbx4GraphicsTransformInfo
{
    TGPPointF Location;
    float Scale = 1.0f;

    void SetToDefault();
    // Keeps the view point ACenter at the same device position while the scale changes.
    void ZoomAtCenter(const TGPPointF &ACenter, float ANewScale);
};

// What the layout depends on besides the view size.
struct TrecScorePanelSettings
{
    float PixelsPerMillimetre = 96.0f / 25.4f;
    float PaperWidth = 210.0f;
    float PaperHeight = 297.0f;
    float PageGapX = 5.0f;
    float PageGapY = 5.0f;
    int32_t PageColumnCount = 0; // 0: as many as fit the view

    // Paper from the document options, gaps and columns from the run-time options.
    void ReadOptions();
};

class TRkScorePanelGeometry
{
public:
    TrecScorePanelSettings Settings;
    TrecCalcInfo_ScrollBarAndPaintBox CalcInfo;
    TrecNbx4GraphicsTransformInfo Transform;

    // ---- Layout
    // Recomputes CalcInfo for the view's client size (pixels) and the bar thickness, with the page
    // count already in CalcInfo; the view location is brought onto the scroll grid, as the bars show
    // it (Transform.Location follows).
    void GetCalcInfo(const TGPSize &AViewSize_Pixel, int32_t ABarThickness_Pixel);
    TGPSizeF GetMinTotalSize(int32_t APageCount, float AViewWidth_World, int32_t &AColumnCount) const;
    int32_t GetRealColumnCount(int32_t APageCount, float AViewWidth_World) const;

    // ---- Scrolling
    static int32_t ScrollBar_GetMaxPosFromPageSize(int32_t AMax, int32_t APageSize) { return AMax - APageSize + 1; }
    // The range of a bar over a desk of this extent (mm): ScorePanelScrollMax, or more for a long desk.
    static int32_t ScrollBar_GetMaxFromExtent(float ADeskExtent);
    // The bars' line step for the current scale.
    int32_t GetScrollBarSmallChange() const;
    // The new bar position for a scroll code, kept within 0 .. the highest position; False for the
    // codes the view ignores.
    static bool ScrollBar_CalcPos(TScrollCode ACode, int32_t ACurrentPos, int32_t ATrackPos, int32_t ASmallChange,
        int32_t APageSize, int32_t AMax, int32_t &ANewPos);
    // The view location on one axis for a bar position.
    float ScrollPosToLocation(int32_t APos, bool bHorz) const;
    // The new view location that keeps the caret 5 mm inside the paint box; False when it is inside.
    bool _ScrollToCaretVisible_Calc(const TrecNbx4CaretPos_PtAndSize &ACaret, TGPPointF &ANewViewLocation) const;
    // Whether ScrollToLeftTop moves the view, and where: on each axis where the point lies outside
    // the paint box the point comes to the left (top) edge.
    bool ScrollToLeftTop_Calc(const TrecNbx4PagePos &APos, bool bUncondition, TGPPointF &ANewViewLocation) const;

    // ---- Zoom
    static float ZoomStep(float AScale, bool bOut);
    static float GetViewScaleFromScaleLevel(TNbx4ViewScaleLevel ALevel);

    // ---- Mouse
    // Dragging starts beyond 2 pixels sideways or at 3 pixels up or down.
    static bool IsDragStart(const QPoint &ADownPt, const QPoint &APt);

    // ---- Conversions (through Transform and CalcInfo.PageRectArray)
    float PixelsPerWorld() const { return Settings.PixelsPerMillimetre * Transform.Scale; }
    TGPPointF DevicePosToViewPos(const QPoint &APt) const;
    TGPPointF DevicePosFToViewPos(const TGPPointF &APt) const;
    TrecNbx4PagePos DevicePosToPagePos(const QPoint &APt) const;
    TrecNbx4PagePos ViewPosToPagePos(const TGPPointF &APt) const;
    QPoint ViewPosToDevicePos(const TGPPointF &APt) const;
    TGPPointF ViewPosToDevicePosF(const TGPPointF &APt) const;
    TGPPointF PagePosToViewPos(const TrecNbx4PagePos &APos) const;
    TGPPointF PagePosToViewPos(int32_t APageIndex, const TGPPointF &APt) const;
    QPoint PagePosToDevicePos(const TrecNbx4PagePos &APos) const;
    TGPRectF PageRectToViewRect(const TrecNbx4RectAtPage &ARect) const;
    QRect PageRectToDeviceRect(const TrecNbx4RectAtPage &ARect) const;
    // Right and bottom edges exclusive, as the rectangle's far corner rounds.
    QRect ViewRectToDeviceRect(const TGPRectF &ARect) const;
    TGPRectF ViewRectToDeviceRectF(const TGPRectF &ARect) const;
    float GetViewDistanceFromDeviceDistance(int32_t ADistance) const;
    TGPPointF GetViewOffsetFromTwoDevicePts(const QPoint &APt1, const QPoint &APt2) const;
    QPoint GetDeviceOffsetFromTwoViewPts(const TGPPointF &APt1, const TGPPointF &APt2) const;
    TGPRectF GetWorldRect_Panel() const;
    TGPRectF GetWorldRect_PaintBox() const;
    QSize GetPageSize_Device(bool bAssumeViewScaleIsOne) const;
};
