// The page view's arithmetic: desk and columns, scroll bars, zoom steps, conversions, the caret
// margin and the drag threshold.

#include "Rk.ScorePanel.Geometry.h"

#include <gtest/gtest.h>

namespace ScorePanelGeometryTest_cpp {

namespace {

// 4 pixels per millimetre at scale 1, A4 paper, 5 mm gaps, a 16-pixel (4 mm) bar.
constexpr int32_t cBar = 16;

TRkScorePanelGeometry MakeGeometry(int32_t APageCount, int32_t AColumnSetting = 0)
{
    TRkScorePanelGeometry G;
    G.Settings.PixelsPerMillimetre = 4.0f;
    G.Settings.PaperWidth = 210.0f;
    G.Settings.PaperHeight = 297.0f;
    G.Settings.PageGapX = 5.0f;
    G.Settings.PageGapY = 5.0f;
    G.Settings.PageColumnCount = AColumnSetting;
    G.CalcInfo.PageCount = APageCount;
    return G;
}

TGPSize ViewMM(float AWidth, float AHeight)
{
    return TGPSize {int32_t(AWidth * 4), int32_t(AHeight * 4)};
}

} // namespace

TEST(ScorePanelGeometry, NoPagesGiveAnEmptyDeskAndNoBars)
{
    TRkScorePanelGeometry G = MakeGeometry(0);
    G.Transform.Location = TGPPointF {30, 40};
    G.GetCalcInfo(ViewMM(100, 80), cBar);
    EXPECT_FLOAT_EQ(G.CalcInfo.MinTotalSize_World.Width, 0);
    EXPECT_FLOAT_EQ(G.CalcInfo.MinTotalSize_World.Height, 0);
    EXPECT_FALSE(G.CalcInfo.bScrollBarVisible_Horz);
    EXPECT_FALSE(G.CalcInfo.bScrollBarVisible_Vert);
    EXPECT_TRUE(G.CalcInfo.PageRectArray.empty());
    EXPECT_EQ(G.CalcInfo.PaintBoxSize_Pixel.Width, 400);
    // Without bars the view shows the desk from its origin.
    EXPECT_FLOAT_EQ(G.Transform.Location.X, 0);
    EXPECT_FLOAT_EQ(G.Transform.Location.Y, 0);
}

TEST(ScorePanelGeometry, AutomaticColumnsFollowTheViewWidth)
{
    TRkScorePanelGeometry G = MakeGeometry(3);
    G.GetCalcInfo(ViewMM(500, 250), cBar);
    const TrecCalcInfo_ScrollBarAndPaintBox &C = G.CalcInfo;
    EXPECT_EQ(C.PageColumnCount, 2); // Floor(500 / 210 + 0.1)
    EXPECT_FLOAT_EQ(C.MinTotalSize_World.Width, 2 * 210 + 3 * 5);
    EXPECT_FLOAT_EQ(C.MinTotalSize_World.Height, 2 * 297 + 3 * 5); // two rows
    EXPECT_FALSE(C.bScrollBarVisible_Horz);
    EXPECT_TRUE(C.bScrollBarVisible_Vert);
    ASSERT_EQ(C.PageRectArray.size(), 3u);
    // Centred across the paint box (496 mm wide), at the gap from the top of the higher desk.
    const float Left = (496.0f - 435.0f) / 2 + 5;
    EXPECT_FLOAT_EQ(C.PageRectArray[0].X, Left);
    EXPECT_FLOAT_EQ(C.PageRectArray[0].Y, 5);
    EXPECT_FLOAT_EQ(C.PageRectArray[1].X, Left + 215);
    EXPECT_FLOAT_EQ(C.PageRectArray[2].X, Left);
    EXPECT_FLOAT_EQ(C.PageRectArray[2].Y, 5 + 302);
    EXPECT_FLOAT_EQ(C.PageRectArray[2].Width, 210);
}

TEST(ScorePanelGeometry, ColumnCountIsLimitedByThePagesAndAtLeastOne)
{
    struct TCase
    {
        int32_t Setting;
        int32_t Pages;
        float ViewWidth;
        int32_t Columns;
    };
    const TCase Cases[] = {
        {4, 3, 300, 3}, // a fixed count never exceeds the pages
        {4, 9, 300, 4}, {0, 3, 100, 1}, // narrower than one page
        {0, 5, 650, 3}, // 650 / 210 + 0.1 = 3.2
        {0, 5, 620, 3}, // 2.95 + 0.1 reaches 3
    };
    for (const TCase &C : Cases) {
        TRkScorePanelGeometry G = MakeGeometry(C.Pages, C.Setting);
        EXPECT_EQ(G.GetRealColumnCount(C.Pages, C.ViewWidth), C.Columns) << C.Setting << " " << C.ViewWidth;
    }
}

TEST(ScorePanelGeometry, OneBarCanMakeTheOtherNecessary)
{
    // One page: the desk is 220 x 307 mm; the bar is 4 mm thick.
    struct TCase
    {
        float Width, Height;
        bool bHorz, bVert;
    };
    const TCase Cases[] = {
        {240, 320, false, false}, {240, 300, false, true},
        {222, 320, false, false}, // room for the desk but not for a bar beside it
        {222, 300, true, true}, // the vertical bar leaves too little width
        {200, 400, true, false}, {200, 310, true, true}, // the horizontal bar leaves too little height
    };
    for (const TCase &C : Cases) {
        TRkScorePanelGeometry G = MakeGeometry(1);
        G.GetCalcInfo(ViewMM(C.Width, C.Height), cBar);
        EXPECT_EQ(G.CalcInfo.bScrollBarVisible_Horz, C.bHorz) << C.Width << " x " << C.Height;
        EXPECT_EQ(G.CalcInfo.bScrollBarVisible_Vert, C.bVert) << C.Width << " x " << C.Height;
        EXPECT_EQ(G.CalcInfo.PaintBoxSize_Pixel.Width, ViewMM(C.Width, 0).Width - (C.bVert ? cBar : 0));
        EXPECT_EQ(G.CalcInfo.PaintBoxSize_Pixel.Height, ViewMM(0, C.Height).Height - (C.bHorz ? cBar : 0));
    }
}

TEST(ScorePanelGeometry, ScrollPositionsAndLocationMapBothWays)
{
    TRkScorePanelGeometry G = MakeGeometry(4, 1); // one column: desk 220 x 1213 mm
    G.Transform.Location = TGPPointF {0, 300};
    G.GetCalcInfo(ViewMM(300, 200), cBar);
    const TrecCalcInfo_ScrollBarAndPaintBox &C = G.CalcInfo;
    ASSERT_TRUE(C.bScrollBarVisible_Vert);
    EXPECT_EQ(C.ScrollBarPageSize_Vert, 824); // 5000 x 200 / 1213, rounded
    EXPECT_EQ(C.ScrollBarPosition_Vert, 1237); // 5000 x 300 / 1213, rounded
    // The location snaps onto the bar's grid and maps back to the same position.
    EXPECT_NEAR(G.Transform.Location.Y, 300, 1213.0f / 5000);
    EXPECT_FLOAT_EQ(G.ScrollPosToLocation(C.ScrollBarPosition_Vert, false), G.Transform.Location.Y);

    // A location past the end stops at the highest position: 5000 - page size + 1.
    G.Transform.Location = TGPPointF {0, 5000};
    G.GetCalcInfo(ViewMM(300, 200), cBar);
    EXPECT_EQ(G.CalcInfo.ScrollBarPosition_Vert, 5000 - 824 + 1);
}

TEST(ScorePanelGeometry, ScrollCodesMoveWithinTheBar)
{
    struct TCase
    {
        TScrollCode Code;
        int32_t Current, Track;
        bool bHandled;
        int32_t NewPos;
    };
    // Small change 125, page size 1000: the highest position is 4001.
    const TCase Cases[] = {
        {scLineDown, 100, 0, true, 225},
        {scLineUp, 100, 0, true, 0},
        {scPageDown, 3500, 0, true, 4001},
        {scPageUp, 3500, 0, true, 2500},
        {scTrack, 0, 4500, true, 4001},
        {scTop, 3500, 0, false, 0},
        {scEndScroll, 3500, 0, false, 0},
    };
    for (const TCase &C : Cases) {
        int32_t Pos = 0;
        EXPECT_EQ(
            TRkScorePanelGeometry::ScrollBar_CalcPos(C.Code, C.Current, C.Track, 125, 1000, 5000, Pos), C.bHandled);
        if (C.bHandled) EXPECT_EQ(Pos, C.NewPos) << int(C.Code);
    }
}

TEST(ScorePanelGeometry, ZoomStepsStayWithinTheLimitsAndKeepTheCentre)
{
    EXPECT_FLOAT_EQ(TRkScorePanelGeometry::ZoomStep(14.8f, false), 16.0f);
    EXPECT_FLOAT_EQ(TRkScorePanelGeometry::ZoomStep(0.068f, true), 0.0625f);
    EXPECT_FLOAT_EQ(TRkScorePanelGeometry::ZoomStep(1.0f, false), 1.1f);
    EXPECT_FLOAT_EQ(TRkScorePanelGeometry::ZoomStep(1.1f, true), 1.0f);

    TRkScorePanelGeometry G = MakeGeometry(1);
    G.Transform.Location = TGPPointF {10, 20};
    const TGPPointF Centre {60, 90};
    const TGPPointF Before = G.ViewPosToDevicePosF(Centre);
    G.Transform.ZoomAtCenter(Centre, 2.5f);
    const TGPPointF After = G.ViewPosToDevicePosF(Centre);
    EXPECT_NEAR(After.X, Before.X, 1e-3);
    EXPECT_NEAR(After.Y, Before.Y, 1e-3);
    EXPECT_FLOAT_EQ(G.Transform.Scale, 2.5f);

    const float Levels[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 5.0f};
    for (int32_t i = 0; i < Nbx4ViewScaleLevelCount; ++i)
        EXPECT_FLOAT_EQ(TRkScorePanelGeometry::GetViewScaleFromScaleLevel(TNbx4ViewScaleLevel(i)), Levels[i]);
}

TEST(ScorePanelGeometry, ConversionsRoundTripThroughDeviceViewAndPage)
{
    TRkScorePanelGeometry G = MakeGeometry(3);
    G.GetCalcInfo(ViewMM(500, 250), cBar);
    G.Transform.Location = TGPPointF {12.5f, 40.0f};
    G.Transform.Scale = 1.5f; // 6 pixels per millimetre

    const TrecNbx4PagePos Pos = TrecNbx4PagePos::Create(2, TGPPointF {31.0f, 17.5f});
    const TGPPointF View = G.PagePosToViewPos(Pos);
    const TGPRectF &Page2 = G.CalcInfo.PageRectArray[2];
    EXPECT_FLOAT_EQ(View.X, Page2.X + 31.0f);
    EXPECT_FLOAT_EQ(View.Y, Page2.Y + 17.5f);

    const QPoint Device = G.PagePosToDevicePos(Pos);
    EXPECT_EQ(Device, QPoint(qRound((View.X - 12.5f) * 6), qRound((View.Y - 40.0f) * 6)));
    const TrecNbx4PagePos Back = G.DevicePosToPagePos(Device);
    EXPECT_EQ(Back.PageIndex, 2);
    EXPECT_NEAR(Back.PosAtPage.X, 31.0f, 1.0f / 6);
    EXPECT_NEAR(Back.PosAtPage.Y, 17.5f, 1.0f / 6);

    const TGPPointF Exact = G.DevicePosFToViewPos(G.ViewPosToDevicePosF(View));
    EXPECT_NEAR(Exact.X, View.X, 1e-3);
    EXPECT_NEAR(Exact.Y, View.Y, 1e-3);

    // A rectangle's far edges are exclusive: 10 mm give 60 pixels.
    TrecNbx4RectAtPage R;
    R.Initialize(0, TGPRectF {10, 10, 10, 5});
    const QRect DR = G.PageRectToDeviceRect(R);
    EXPECT_EQ(DR.width(), 60);
    EXPECT_EQ(DR.height(), 30);
    EXPECT_EQ(DR.topLeft(), G.ViewPosToDevicePos(G.PageRectToViewRect(R).GetLocation()));

    EXPECT_FLOAT_EQ(G.GetViewDistanceFromDeviceDistance(-30), -5.0f);
    const TGPPointF Offset = G.GetViewOffsetFromTwoDevicePts(QPoint(10, 10), QPoint(70, -20));
    EXPECT_FLOAT_EQ(Offset.X, 10.0f);
    EXPECT_FLOAT_EQ(Offset.Y, -5.0f);
    EXPECT_EQ(G.GetDeviceOffsetFromTwoViewPts(TGPPointF {0, 0}, TGPPointF {10, -5}), QPoint(60, -30));
    EXPECT_EQ(G.GetPageSize_Device(true), QSize(840, 1188));
    EXPECT_EQ(G.GetPageSize_Device(false), QSize(1260, 1782));

    // A point on the desk between pages lies on no page.
    EXPECT_EQ(G.ViewPosToPagePos(TGPPointF {1, 1}).PageIndex, -1);
}

TEST(ScorePanelGeometry, CaretIsKeptFiveMillimetresInsideTheView)
{
    TRkScorePanelGeometry G = MakeGeometry(3, 1);
    G.GetCalcInfo(ViewMM(300, 200), cBar); // paint box 296 x 200 mm, page 0 at x 43
    const TGPRectF View = G.GetWorldRect_PaintBox();
    const TGPRectF &Page = G.CalcInfo.PageRectArray[0];

    TrecNbx4CaretPos_PtAndSize Caret;
    Caret.Height = 8;
    TGPPointF NewLocation {-1, -1};

    Caret.PtLT = TrecNbx4PagePos::Create(0, TGPPointF {50, 50});
    EXPECT_FALSE(G._ScrollToCaretVisible_Calc(Caret, NewLocation));

    // Below the view: its bottom comes 5 mm above the view's bottom.
    Caret.PtLT = TrecNbx4PagePos::Create(0, TGPPointF {50, 250});
    ASSERT_TRUE(G._ScrollToCaretVisible_Calc(Caret, NewLocation));
    EXPECT_FLOAT_EQ(NewLocation.X, View.X);
    EXPECT_NEAR(NewLocation.Y + View.Height, Page.Y + 250 + 8 + 5, 1e-3);

    // Too near the left edge: its left comes 5 mm inside.
    Caret.PtLT = TrecNbx4PagePos::Create(0, TGPPointF {-Page.X + 2, 50});
    ASSERT_TRUE(G._ScrollToCaretVisible_Calc(Caret, NewLocation));
    EXPECT_NEAR(NewLocation.X, 2 - 5, 1e-3);
    EXPECT_FLOAT_EQ(NewLocation.Y, View.Y);

    // Within 0.01 mm of the margin counts as inside.
    Caret.PtLT = TrecNbx4PagePos::Create(0, TGPPointF {-Page.X + 5.005f, 50});
    EXPECT_FALSE(G._ScrollToCaretVisible_Calc(Caret, NewLocation));
}

TEST(ScorePanelGeometry, ScrollToLeftTopMovesOnlyTheAxesWherePointIsOutside)
{
    TRkScorePanelGeometry G = MakeGeometry(3, 1);
    G.GetCalcInfo(ViewMM(300, 200), cBar);
    const TGPRectF &Page2 = G.CalcInfo.PageRectArray[2];
    TGPPointF NewLocation;

    EXPECT_FALSE(G.ScrollToLeftTop_Calc(TrecNbx4PagePos::Create(0, TGPPointF {10, 10}), false, NewLocation));
    EXPECT_TRUE(G.ScrollToLeftTop_Calc(TrecNbx4PagePos::Create(0, TGPPointF {10, 10}), true, NewLocation));
    EXPECT_FLOAT_EQ(NewLocation.X, G.Transform.Location.X);
    EXPECT_FLOAT_EQ(NewLocation.Y, G.Transform.Location.Y);

    ASSERT_TRUE(G.ScrollToLeftTop_Calc(TrecNbx4PagePos::Create(2, TGPPointF {10, 20}), false, NewLocation));
    EXPECT_FLOAT_EQ(NewLocation.X, G.Transform.Location.X);
    EXPECT_FLOAT_EQ(NewLocation.Y, Page2.Y + 20);
}

TEST(ScorePanelGeometry, DraggingStartsBeyondTwoPixelsSidewaysOrAtThreeUpOrDown)
{
    struct TCase
    {
        int32_t Dx, Dy;
        bool bDrag;
    };
    const TCase Cases[] = {
        {0, 0, false},
        {2, 0, false},
        {-2, 2, false},
        {3, 0, true},
        {-3, 0, true},
        {0, 3, true},
        {0, -3, true},
    };
    const QPoint Down(100, 100);
    for (const TCase &C : Cases)
        EXPECT_EQ(TRkScorePanelGeometry::IsDragStart(Down, Down + QPoint(C.Dx, C.Dy)), C.bDrag) << C.Dx << "," << C.Dy;
}

} // namespace ScorePanelGeometryTest_cpp
