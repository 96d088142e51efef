/*
 * Turns a page count, the paper settings and a view size into the placing of the pages on the
 * desk, the state of both scroll bars, and conversions between pixels, view positions (millimetres
 * on the desk) and page positions. GetCalcInfo is the centre: it fills CalcInfo and corrects
 * Transform.Location, and the scrolling and conversion methods read both. After a change of
 * settings, page count, zoom or location it has to run again, or the page rectangles and bars no
 * longer match the transform. The scroll and zoom calculations hand back a new value and leave
 * applying it to the caller.
 */
#include "Rk.ScorePanel.Geometry.h"

#include "Nbx4.Basic.Globals.h"

#include "MyUtils.Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Tolerance of the caret test, in millimetres.
constexpr float cCaretEpsilon = 0.01f;
// How far inside the view the caret is kept, in millimetres.
constexpr float cCaretMargin = 5.0f;
// Width of the drawn caret, in pixels.
constexpr int32_t cCaretWidth_Pixel = 2;

// Range, page size and position of one bar for the visible extent and the view location on its axis.
void CalcScrollBar(
    float APaintBoxExtent, float ADeskExtent, float ALocation, int32_t &AMax, int32_t &APageSize, int32_t &APos)
{
    AMax = TRkScorePanelGeometry::ScrollBar_GetMaxFromExtent(ADeskExtent);
    // Written as a negated test so that a NaN extent takes this way out too. An empty desk gets a
    // page as large as the whole range, and the division below is never reached with zero.
    if (!(ADeskExtent > 0)) {
        APageSize = AMax;
        APos = 0;
        return;
    }
    // With AMax 1000, a box of 150 and a desk of 300 the page is 500. A box larger than the desk
    // is held at AMax.
    APageSize = std::clamp(Math_Round(double(AMax) * APaintBoxExtent / ADeskExtent), 0, AMax);
    const int32_t MaxPos = TRkScorePanelGeometry::ScrollBar_GetMaxPosFromPageSize(AMax, APageSize);
    // A location beyond either end is pulled back here. GetCalcInfo derives the final view
    // location from this position, so this clamp is what limits scrolling.
    APos = std::clamp(Math_Round(double(AMax) * ALocation / ADeskExtent), 0, MaxPos);
}

} // namespace

// ---- Transform and settings -------------------------------------------------------------------

void TrecNbx4GraphicsTransformInfo::SetToDefault()
{
    Location = TGPPointF {0, 0};
    Scale = 1.0f;
}

// Keeps the desk point ACenter at the same place on the screen. With the centre at 100, the
// location at 0 and the scale going from 1 to 2, the ratio is 0.5 and the location becomes 50: the
// centre was 100 * 1 from the edge and is now 50 * 2. ANewScale must not be zero.
void TrecNbx4GraphicsTransformInfo::ZoomAtCenter(const TGPPointF &ACenter, float ANewScale)
{
    // Needs the old scale, so it is taken before Scale is overwritten below.
    const float Ratio = Scale / ANewScale;
    Location.X = ACenter.X - (ACenter.X - Location.X) * Ratio;
    Location.Y = ACenter.Y - (ACenter.Y - Location.Y) * Ratio;
    Scale = ANewScale;
}

// Copies the program-wide options. The layout reads these copies and not the globals, so a changed
// option shows only after this and GetCalcInfo have run again.
void TrecScorePanelSettings::ReadOptions()
{
    const TNbx4Globals &G = Nbx4Globals();
    PaperWidth = G.DocOptions.Param_Paper.Width;
    PaperHeight = G.DocOptions.Param_Paper.Height;
    PageGapX = G.RuntimeOptions.PageGapX;
    PageGapY = G.RuntimeOptions.PageGapY;
    PageColumnCount = G.RuntimeOptions.PageColumnCount;
}

// ---- Layout -------------------------------------------------------------------------------------

int32_t TRkScorePanelGeometry::GetRealColumnCount(int32_t APageCount, float AViewWidth_World) const
{
    // Zero asks for as many columns as fit. The 0.1 lets a column count when about nine tenths of
    // it fits: with paper 210 wide, a view of 400 gives 1.90 + 0.1 and so two columns, a view of
    // 390 only one. The gaps are not part of this estimate.
    int32_t Columns = Settings.PageColumnCount;
    if (Columns == 0 && Settings.PaperWidth > 0)
        Columns = int32_t(std::floor(AViewWidth_World / Settings.PaperWidth + 0.1f));
    Columns = std::max(Columns, 1);
    // There are never more columns than pages, so a page count of zero would give zero columns;
    // GetMinTotalSize returns before dividing by that.
    return std::min(Columns, APageCount);
}

TGPSizeF TRkScorePanelGeometry::GetMinTotalSize(int32_t APageCount, float AViewWidth_World, int32_t &AColumnCount) const
{
    AColumnCount = 0;
    if (APageCount <= 0) return TGPSizeF {0, 0};
    AColumnCount = GetRealColumnCount(APageCount, AViewWidth_World);
    // Division rounded up: five pages in two columns give 4 / 2 + 1 = 3 rows. The size counts one
    // gap more than there are columns or rows, because a gap also lies along both outer edges.
    const int32_t Rows = (APageCount - 1) / AColumnCount + 1;
    return TGPSizeF {AColumnCount * Settings.PaperWidth + (AColumnCount + 1) * Settings.PageGapX,
        Rows * Settings.PaperHeight + (Rows + 1) * Settings.PageGapY};
}

// CalcInfo.PageCount, Settings and Transform are inputs and must be set before the call;
// Transform.Location may lie out of range and comes back corrected. The steps build on each other:
// desk size, bar visibility, paint box, bar positions, location, page rectangles.
void TRkScorePanelGeometry::GetCalcInfo(const TGPSize &AViewSize_Pixel, int32_t ABarThickness_Pixel)
{
    TrecCalcInfo_ScrollBarAndPaintBox &C = CalcInfo;
    const float PPW = PixelsPerWorld();

    C.HorzScrollBarHeight_Pixel = ABarThickness_Pixel;
    C.ViewSize_Pixel = AViewSize_Pixel;
    C.ViewSize_World = TGPSizeF {AViewSize_Pixel.Width / PPW, AViewSize_Pixel.Height / PPW};
    // The columns are fitted to the full view width, before it is known whether a vertical bar
    // will take some of it.
    C.MinTotalSize_World = GetMinTotalSize(C.PageCount, C.ViewSize_World.Width, C.PageColumnCount);
    C.HorzScrollBarHeight_World = ABarThickness_Pixel / PPW;
    C.ViewLocation_World = Transform.Location;

    // A bar takes room from the other direction, so one bar can make the other necessary.
    const float Bar = C.HorzScrollBarHeight_World;
    const TGPSizeF View = C.ViewSize_World;
    const TGPSizeF Desk = C.MinTotalSize_World;
    // Wide enough even beside a vertical bar, so the horizontal bar is never needed and the height
    // alone decides the other one.
    if (Float_IsGreaterOrEqual(View.Width, Desk.Width + Bar, 0.0f)) {
        C.bScrollBarVisible_Horz = false;
        C.bScrollBarVisible_Vert = Float_IsLess(View.Height, Desk.Height, 0.0f);
    } else if (Float_IsGreaterOrEqual(View.Width, Desk.Width, 0.0f)) {
        // The desk fits only while there is no vertical bar, so both bars appear or neither does.
        // With a desk 220 wide, a view of 222 and a bar of 5, a vertical bar would leave 217, and
        // that forces the horizontal one.
        C.bScrollBarVisible_Horz = Float_IsLess(View.Height, Desk.Height, 0.0f);
        C.bScrollBarVisible_Vert = C.bScrollBarVisible_Horz;
    } else {
        C.bScrollBarVisible_Horz = true;
        // The horizontal bar is certain here, so its height is taken off before the desk height is
        // tested.
        C.bScrollBarVisible_Vert = Float_IsLess(View.Height - Bar, Desk.Height, 0.0f);
    }

    // Held at zero because a view can be smaller than the thickness of a bar.
    C.PaintBoxSize_Pixel
        = TGPSize {std::max(0, AViewSize_Pixel.Width - (C.bScrollBarVisible_Vert ? ABarThickness_Pixel : 0)),
            std::max(0, AViewSize_Pixel.Height - (C.bScrollBarVisible_Horz ? ABarThickness_Pixel : 0))};
    C.PaintBoxSize_World = TGPSizeF {C.PaintBoxSize_Pixel.Width / PPW, C.PaintBoxSize_Pixel.Height / PPW};

    C.ScrollBarPageSize_Horz = C.ScrollBarPosition_Horz = 0;
    C.ScrollBarPageSize_Vert = C.ScrollBarPosition_Vert = 0;
    // Both maxima are set even for a hidden bar, since ScrollPosToLocation divides by them.
    C.ScrollBarMax_Horz = ScrollBar_GetMaxFromExtent(Desk.Width);
    C.ScrollBarMax_Vert = ScrollBar_GetMaxFromExtent(Desk.Height);
    if (C.bScrollBarVisible_Horz)
        CalcScrollBar(C.PaintBoxSize_World.Width, Desk.Width, C.ViewLocation_World.X, C.ScrollBarMax_Horz,
            C.ScrollBarPageSize_Horz, C.ScrollBarPosition_Horz);
    if (C.bScrollBarVisible_Vert)
        CalcScrollBar(C.PaintBoxSize_World.Height, Desk.Height, C.ViewLocation_World.Y, C.ScrollBarMax_Vert,
            C.ScrollBarPageSize_Vert, C.ScrollBarPosition_Vert);

    // The location snaps to what the bars show; without a bar the desk starts at the left (top).
    C.ViewLocation_World.X = C.bScrollBarVisible_Horz ? ScrollPosToLocation(C.ScrollBarPosition_Horz, true) : 0.0f;
    C.ViewLocation_World.Y = C.bScrollBarVisible_Vert ? ScrollPosToLocation(C.ScrollBarPosition_Vert, false) : 0.0f;
    // Written back because the conversions work from Transform; otherwise they would disagree with
    // the bars just calculated.
    Transform.Location = C.ViewLocation_World;

    // A desk narrower (lower) than the paint box is centred in it.
    const float OffsetX = C.PaintBoxSize_World.Width > Desk.Width
        ? (C.PaintBoxSize_World.Width - Desk.Width) / 2 + Settings.PageGapX
        : Settings.PageGapX;
    // The desk size already includes the outer gaps, so the spare room is halved and the first gap
    // added: a box of 407, a desk of 307 and a gap of 5 put the first page at 50 + 5 = 55.
    const float OffsetY = C.PaintBoxSize_World.Height > Desk.Height
        ? (C.PaintBoxSize_World.Height - Desk.Height) / 2 + Settings.PageGapY
        : Settings.PageGapY;
    // Pages run row by row, and the index in the array is the page index. With two columns, page 3
    // lands in column 1 of row 1, both counted from 0.
    C.PageRectArray.clear();
    for (int32_t i = 0; i < C.PageCount && C.PageColumnCount > 0; ++i)
        C.PageRectArray.push_back(
            TGPRectF {(i % C.PageColumnCount) * (Settings.PageGapX + Settings.PaperWidth) + OffsetX,
                (i / C.PageColumnCount) * (Settings.PageGapY + Settings.PaperHeight) + OffsetY, Settings.PaperWidth,
                Settings.PaperHeight});
}

// ---- Scrolling ----------------------------------------------------------------------------------

int32_t TRkScorePanelGeometry::ScrollBar_GetMaxFromExtent(float ADeskExtent)
{
    const double Steps = std::ceil(double(ADeskExtent) / ScorePanelScrollMaxStep);
    // ScorePanelScrollMax is the least range; a longer desk gets more positions, so that one
    // position never moves the view by more than ScorePanelScrollMaxStep. The cap at half the
    // integer range leaves room for adding a page to a position without overflow.
    if (!(Steps > ScorePanelScrollMax)) return ScorePanelScrollMax;
    return int32_t(std::min(Steps, double(std::numeric_limits<int32_t>::max() / 2)));
}

// Dividing by the scale makes a line step cover less of the desk when zoomed in: at scale 2 it is
// half as many positions as at scale 1.
int32_t TRkScorePanelGeometry::GetScrollBarSmallChange() const
{
    return Math_Round(double(ScorePanelScrollMax) / ScorePanelScrollLinesPerRange / Transform.Scale);
}

// False means the code is not one that moves the bar, and ANewPos is then left untouched. True
// does not mean that the position changed: a line up at 0 is clamped back to 0 and still gives
// true.
bool TRkScorePanelGeometry::ScrollBar_CalcPos(TScrollCode ACode, int32_t ACurrentPos, int32_t ATrackPos,
    int32_t ASmallChange, int32_t APageSize, int32_t AMax, int32_t &ANewPos)
{
    switch (ACode) {
    case scLineUp:
        ANewPos = ACurrentPos - ASmallChange;
        break;
    case scLineDown:
        ANewPos = ACurrentPos + ASmallChange;
        break;
    case scPageUp:
        ANewPos = ACurrentPos - APageSize;
        break;
    case scPageDown:
        ANewPos = ACurrentPos + APageSize;
        break;
    case scTrack:
        ANewPos = ATrackPos;
        break;
    default:
        return false;
    }
    ANewPos = std::clamp(ANewPos, 0, ScrollBar_GetMaxPosFromPageSize(AMax, APageSize));
    return true;
}

// The reverse of the position formula in CalcScrollBar: with an extent of 300 and a maximum of
// 1000, position 250 gives 75. It reads the desk size and maxima from CalcInfo, so GetCalcInfo
// sets those first.
float TRkScorePanelGeometry::ScrollPosToLocation(int32_t APos, bool bHorz) const
{
    const float Extent = bHorz ? CalcInfo.MinTotalSize_World.Width : CalcInfo.MinTotalSize_World.Height;
    const int32_t Max = bHorz ? CalcInfo.ScrollBarMax_Horz : CalcInfo.ScrollBarMax_Vert;
    return float(double(APos) / Max * Extent);
}

// Finds the smallest shift that brings the caret back inside the margin. A caret at 102 in a view
// starting at 100 gives 102 - 100 - 5 = -3, so the view moves to 97. The result is not limited to
// the scroll range; GetCalcInfo does that once it is applied.
bool TRkScorePanelGeometry::_ScrollToCaretVisible_Calc(
    const TrecNbx4CaretPos_PtAndSize &ACaret, TGPPointF &ANewViewLocation) const
{
    const TGPPointF Pt = PagePosToViewPos(ACaret.PtLT);
    const TGPRectF Caret {Pt.X, Pt.Y, cCaretWidth_Pixel / PixelsPerWorld(), ACaret.Height};
    const TGPRectF View = GetWorldRect_PaintBox();

    float ShiftX = 0;
    if (Float_IsLess(Caret.GetLeft(), View.GetLeft() + cCaretMargin, cCaretEpsilon))
        ShiftX = Caret.GetLeft() - View.GetLeft() - cCaretMargin;
    else if (Float_IsGreater(Caret.GetRight() + cCaretMargin, View.GetRight(), cCaretEpsilon))
        ShiftX = Caret.GetRight() + cCaretMargin - View.GetRight();
    float ShiftY = 0;
    if (Float_IsLess(Caret.GetTop(), View.GetTop() + cCaretMargin, cCaretEpsilon))
        ShiftY = Caret.GetTop() - View.GetTop() - cCaretMargin;
    else if (Float_IsGreater(Caret.GetBottom() + cCaretMargin, View.GetBottom(), cCaretEpsilon))
        ShiftY = Caret.GetBottom() + cCaretMargin - View.GetBottom();

    // ANewViewLocation is not written when no scrolling is needed, so the caller may use it only
    // after true.
    if (Float_IsZero(ShiftX, cCaretEpsilon) && Float_IsZero(ShiftY, cCaretEpsilon)) return false;
    ANewViewLocation = TGPPointF {Transform.Location.X + ShiftX, Transform.Location.Y + ShiftY};
    return true;
}

bool TRkScorePanelGeometry::ScrollToLeftTop_Calc(
    const TrecNbx4PagePos &APos, bool bUncondition, TGPPointF &ANewViewLocation) const
{
    const TGPPointF Pt = PagePosToViewPos(APos);
    const TGPRectF View = GetWorldRect_PaintBox();
    // The left and top edges count as inside, the right and bottom edges as outside.
    const bool bOutsideX = Pt.X < View.GetLeft() || Pt.X >= View.GetRight();
    const bool bOutsideY = Pt.Y < View.GetTop() || Pt.Y >= View.GetBottom();
    // Each axis moves only if the point lies outside on it. bUncondition changes the result, not
    // the location: a point already in view gives true with the present location.
    ANewViewLocation = TGPPointF {bOutsideX ? Pt.X : Transform.Location.X, bOutsideY ? Pt.Y : Transform.Location.Y};
    return bUncondition || bOutsideX || bOutsideY;
}

// ---- Zoom and mouse -----------------------------------------------------------------------------

float TRkScorePanelGeometry::ZoomStep(float AScale, bool bOut)
{
    const float Scale = bOut ? AScale / ScorePanelZoomStep : AScale * ScorePanelZoomStep;
    return std::clamp(Scale, ScorePanelMinScale, ScorePanelMaxScale);
}

float TRkScorePanelGeometry::GetViewScaleFromScaleLevel(TNbx4ViewScaleLevel ALevel)
{
    return ViewScaleLevelToScale(ALevel);
}

bool TRkScorePanelGeometry::IsDragStart(const QPoint &ADownPt, const QPoint &APt)
{
    // On whole pixels both tests ask for the same distance: a move of 3 on either axis starts a
    // drag, a move of 2 on both does not.
    return std::abs(APt.x() - ADownPt.x()) > 2 || std::abs(APt.y() - ADownPt.y()) >= 3;
}

// ---- Conversions --------------------------------------------------------------------------------

TGPPointF TRkScorePanelGeometry::DevicePosToViewPos(const QPoint &APt) const
{
    return DevicePosFToViewPos(TGPPointF {float(APt.x()), float(APt.y())});
}

TGPPointF TRkScorePanelGeometry::DevicePosFToViewPos(const TGPPointF &APt) const
{
    const float PPW = PixelsPerWorld();
    // With 4 pixels per millimetre and the location at 50, pixel 80 is 50 + 80 / 4 = 70.
    // ViewPosToDevicePosF undoes it: (70 - 50) * 4 = 80.
    return TGPPointF {Transform.Location.X + APt.X / PPW, Transform.Location.Y + APt.Y / PPW};
}

TrecNbx4PagePos TRkScorePanelGeometry::DevicePosToPagePos(const QPoint &APt) const
{
    return ViewPosToPagePos(DevicePosToViewPos(APt));
}

TrecNbx4PagePos TRkScorePanelGeometry::ViewPosToPagePos(const TGPPointF &APt) const
{
    // The leading :: picks the free function; without it the name would find the members of this
    // class. The page rectangles are those of the last GetCalcInfo.
    return ::ViewPosToPagePos(CalcInfo.PageRectArray, APt);
}

QPoint TRkScorePanelGeometry::ViewPosToDevicePos(const TGPPointF &APt) const
{
    const TGPPointF P = ViewPosToDevicePosF(APt);
    return QPoint(Math_Round(P.X), Math_Round(P.Y));
}

TGPPointF TRkScorePanelGeometry::ViewPosToDevicePosF(const TGPPointF &APt) const
{
    const float PPW = PixelsPerWorld();
    return TGPPointF {(APt.X - Transform.Location.X) * PPW, (APt.Y - Transform.Location.Y) * PPW};
}

TGPPointF TRkScorePanelGeometry::PagePosToViewPos(const TrecNbx4PagePos &APos) const
{
    return ::PagePosToViewPos(CalcInfo.PageRectArray, APos);
}

TGPPointF TRkScorePanelGeometry::PagePosToViewPos(int32_t APageIndex, const TGPPointF &APt) const
{
    return PagePosToViewPos(TrecNbx4PagePos::Create(APageIndex, APt));
}

QPoint TRkScorePanelGeometry::PagePosToDevicePos(const TrecNbx4PagePos &APos) const
{
    return ViewPosToDevicePos(PagePosToViewPos(APos));
}

TGPRectF TRkScorePanelGeometry::PageRectToViewRect(const TrecNbx4RectAtPage &ARect) const
{
    const TGPPointF Pt = PagePosToViewPos(ARect.PageIndex, ARect.Rect.GetLocation());
    // Only the origin moves; page and view positions share one unit, so the size stays as it is.
    return TGPRectF {Pt.X, Pt.Y, ARect.Rect.Width, ARect.Rect.Height};
}

QRect TRkScorePanelGeometry::PageRectToDeviceRect(const TrecNbx4RectAtPage &ARect) const
{
    return ViewRectToDeviceRect(PageRectToViewRect(ARect));
}

QRect TRkScorePanelGeometry::ViewRectToDeviceRect(const TGPRectF &ARect) const
{
    const QPoint TL = ViewPosToDevicePos(ARect.GetLocation());
    const QPoint BR = ViewPosToDevicePos(TGPPointF {ARect.GetRight(), ARect.GetBottom()});
    // A QRect built from two points includes the second one, hence the step back by one: edges at
    // 10 and 30 give pixels 10 to 29, a width of 20. Rounding the edges and not the width lets
    // rectangles with a common edge meet without gap or overlap.
    return QRect(TL, BR - QPoint(1, 1));
}

TGPRectF TRkScorePanelGeometry::ViewRectToDeviceRectF(const TGPRectF &ARect) const
{
    const TGPPointF TL = ViewPosToDevicePosF(ARect.GetLocation());
    const float PPW = PixelsPerWorld();
    return TGPRectF {TL.X, TL.Y, ARect.Width * PPW, ARect.Height * PPW};
}

float TRkScorePanelGeometry::GetViewDistanceFromDeviceDistance(int32_t ADistance) const
{
    return ADistance / PixelsPerWorld();
}

TGPPointF TRkScorePanelGeometry::GetViewOffsetFromTwoDevicePts(const QPoint &APt1, const QPoint &APt2) const
{
    const float PPW = PixelsPerWorld();
    return TGPPointF {(APt2.x() - APt1.x()) / PPW, (APt2.y() - APt1.y()) / PPW};
}

QPoint TRkScorePanelGeometry::GetDeviceOffsetFromTwoViewPts(const TGPPointF &APt1, const TGPPointF &APt2) const
{
    const float PPW = PixelsPerWorld();
    // The difference is rounded once, so the result does not depend on the scroll location, as the
    // difference of two rounded positions could.
    return QPoint(Math_Round((APt2.X - APt1.X) * PPW), Math_Round((APt2.Y - APt1.Y) * PPW));
}

TGPRectF TRkScorePanelGeometry::GetWorldRect_Panel() const
{
    return TGPRectF {
        Transform.Location.X, Transform.Location.Y, CalcInfo.ViewSize_World.Width, CalcInfo.ViewSize_World.Height};
}

TGPRectF TRkScorePanelGeometry::GetWorldRect_PaintBox() const
{
    // Leaves out the strips under the scroll bars, unlike GetWorldRect_Panel. The scroll
    // calculations test against this one, so a caret behind a bar counts as out of view.
    return TGPRectF {Transform.Location.X, Transform.Location.Y, CalcInfo.PaintBoxSize_World.Width,
        CalcInfo.PaintBoxSize_World.Height};
}

QSize TRkScorePanelGeometry::GetPageSize_Device(bool bAssumeViewScaleIsOne) const
{
    // True gives the page size in pixels without the zoom.
    const float PPW = bAssumeViewScaleIsOne ? Settings.PixelsPerMillimetre : PixelsPerWorld();
    return QSize(Math_Round(Settings.PaperWidth * PPW), Math_Round(Settings.PaperHeight * PPW));
}
