// The page view as a widget: what it paints, what it asks its owner and when, the wheel, the
// scroll bars, the keys, the mouse and the caret.

#include "Rk.ScorePanel.h"

#include "MyUtils.FineTimer.h"
#include "Nbx4TestGlobals.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <memory>
#include <vector>

namespace ScorePanelWidgetTest_cpp {

namespace {

// The fixture acts as the panel's owner: it stores a copy of each event the panel reports and
// answers one request, the one for selection rectangles. Events run on from SetUp, so a test that
// wants only the events of one action clears them first.
class ScorePanelWidgetTest : public Nbx4GlobalsTest
{
protected:
    // The base runs first because the panel puts its own drawing graphics into Nbx4Globals().
    void SetUp() override
    {
        Nbx4GlobalsTest::SetUp();
        // Panel is assigned only when the constructor has returned, so the callback can go through
        // it only for requests made after that.
        Panel = std::make_unique<TRkScorePanel>(nullptr, [this](TRkScorePanel *, TrecNbx4ScorePanelEventInfo *AInfo) {
            Events.push_back(*AInfo);
            // The answer does not travel in the event: the owner writes it into the panel's field
            // while the request is running.
            if (AInfo->aType == spetRequestSelectionRectArray) Panel->FSelectionRectArray = SelectionRects;
        });
        // Later tests rely on this size; the resize test expects the width of 1000 to remain until
        // a redraw.
        Panel->resize(1000, 700);
        Panel->show();
    }

    void TearDown() override
    {
        // The panel goes before the base tears down, the reverse of SetUp, and while the members
        // its callback uses still exist.
        Panel.reset();
        Nbx4GlobalsTest::TearDown();
    }

    // Transform changes are left out unless asked for, so that a test can compare the exact order
    // of the owner requests.
    std::vector<TNbx4ScorePanelEventType> EventTypes(bool bWithTransform = false) const
    {
        std::vector<TNbx4ScorePanelEventType> Result;
        for (const TrecNbx4ScorePanelEventInfo &E : Events)
            if (bWithTransform || E.aType != spetTransformChanged) Result.push_back(E.aType);
        return Result;
    }

    // Grabbing renders the panel with its children, so APt counts from the panel's corner. Tests
    // pass paint box positions, which fits because the paint box starts at that same corner.
    QColor PixelAt(const QPoint &APt) const { return Panel->grab().toImage().pixelColor(APt); }

    // A wheel notch at (200, 150) of the paint box, given to the paint box or another part.
    void Wheel(int ADelta, Qt::KeyboardModifiers AModifiers, QWidget *ATarget = nullptr)
    {
        QWidget *Target = ATarget ? ATarget : Panel->PaintBox;
        // The screen point is fixed by the paint box and then mapped into the target, so the
        // pointer is at the same place whichever part gets the event.
        const QPointF Global = Panel->PaintBox->mapToGlobal(QPointF(200, 150));
        // The pixel delta is null, so only the angle delta counts: 120 is one notch, and a
        // negative value turns the wheel towards the user.
        QWheelEvent E(Target->mapFromGlobal(Global), Global, QPoint(), QPoint(0, ADelta), Qt::NoButton, AModifiers,
            Qt::NoScrollPhase, false);
        // Delivery is synchronous, so the effect can be checked on return and the event may live
        // on the stack.
        QApplication::sendEvent(Target, &E);
    }

    std::unique_ptr<TRkScorePanel> Panel;
    std::vector<TrecNbx4ScorePanelEventInfo> Events;
    // Empty unless a test fills it, and then nothing is inverted.
    std::vector<TrecNbx4RectAtPage> SelectionRects;
};

// AX and AY count in millimetres from the page's left top corner, and AHeight is in millimetres
// too.
TrecNbx4CaretPos_PtAndSize CaretAt(int32_t APage, float AX, float AY, float AHeight)
{
    TrecNbx4CaretPos_PtAndSize Caret;
    Caret.PtLT = TrecNbx4PagePos::Create(APage, TGPPointF {AX, AY});
    Caret.Height = AHeight;
    return Caret;
}

} // namespace

TEST_F(ScorePanelWidgetTest, CreatesItsNamedPartsAndBecomesTheDrawingTarget)
{
    EXPECT_EQ(Panel->objectName(), "ScorePanel");
    EXPECT_EQ(Panel->PaintBox->objectName(), "GDIPlusPaintBox");
    EXPECT_EQ(Panel->sbHorz->objectName(), "ScrollBar_Horz");
    EXPECT_EQ(Panel->sbVert->objectName(), "ScrollBar_Vert");
    EXPECT_EQ(Panel->sbVert->GetSmallChange(), 125);
    EXPECT_FALSE(Panel->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_EQ(Nbx4Globals().DocOptions.DestGraphics_Now, Panel->MemBitmapGraphics());
    // With millimetres as the page unit, page coordinates can be drawn without converting them to
    // pixels.
    EXPECT_EQ(Panel->MemBitmapGraphics()->GetPageUnit(), UnitMillimeter);
}

TEST_F(ScorePanelWidgetTest, PaintsAGreyDeskAndWhitePages)
{
    Panel->Redraw(1);
    EXPECT_EQ(PixelAt(QPoint(2, 2)), QColor(128, 128, 128));
    const QPoint PageCentre = Panel->PagePosToDevicePos(TrecNbx4PagePos::Create(0, TGPPointF {105, 100}));
    EXPECT_EQ(PixelAt(PageCentre), QColor(Qt::white));
    // The shadow along the right side.
    const QPoint Shadow = Panel->PagePosToDevicePos(TrecNbx4PagePos::Create(0, TGPPointF {210.5f, 100}));
    EXPECT_EQ(PixelAt(Shadow), QColor(Qt::black));
}

TEST_F(ScorePanelWidgetTest, PageBackgroundPictureCoversThePageAndRedrawIsProfiled)
{
    QImage Picture(8, 8, QImage::Format_ARGB32);
    Picture.fill(QColor(255, 0, 0));
    Panel->PageBmp = TGPBitmap(Picture);
    TRkFineTimer::Start(0);
    Panel->Redraw(1);
    TRkFineTimer::Stop(0);
    // The picture is stretched over the whole page.
    for (const TGPPointF &Pt : {TGPPointF {10, 10}, TGPPointF {200, 150}})
        EXPECT_EQ(PixelAt(Panel->PagePosToDevicePos(TrecNbx4PagePos::Create(0, Pt))), QColor(255, 0, 0));
    const QString Report = TRkFineTimer::GetReport(0).join(QLatin1Char('\n'));
    EXPECT_TRUE(Report.contains(QStringLiteral("ScorePanel.Redraw"))) << Report.toStdString();
    EXPECT_TRUE(Report.contains(QStringLiteral("ScorePanel.Draw"))) << Report.toStdString();
}

TEST_F(ScorePanelWidgetTest, DrawAsksTheOwnerInOrderAndSkipsHiddenIndicators)
{
    Panel->Redraw(1);
    const std::vector<TNbx4ScorePanelEventType> All {spetBeforeDraw, spetRequestDrawHighlight,
        spetRequestDrawForeGround, spetRequestSelectionRectArray, spetRequestDrawHighlightSymbolIndicator,
        spetRequestDrawAWCoefLockedIndicator, spetRequestDrawPageBreakMarker,
        spetRequestDrawWithinSymbolEditStatusIndicator, spetRequestDrawPlayingNote};
    // Events was not cleared before the redraw, so this also shows that creating and showing the
    // panel asks the owner for nothing, transform changes aside.
    EXPECT_EQ(EventTypes(), All);

    TrecNbx4AuxInfoOptions &Aux = Nbx4Globals().RuntimeOptions.AuxInfo;
    Aux.ShowSymbolAttachIndicator = Aux.ShowAWCoefLockedMarker = Aux.ShowReturnSymbol = false;
    Events.clear();
    Panel->Draw();
    const std::vector<TNbx4ScorePanelEventType> Fewer {spetBeforeDraw, spetRequestDrawHighlight,
        spetRequestDrawForeGround, spetRequestSelectionRectArray, spetRequestDrawWithinSymbolEditStatusIndicator,
        spetRequestDrawPlayingNote};
    // Three switches are off and three of the nine requests are gone; the other six keep their
    // order.
    EXPECT_EQ(EventTypes(), Fewer);
}

TEST_F(ScorePanelWidgetTest, SelectionRectanglesAreInvertedWithAMargin)
{
    TrecNbx4RectAtPage R;
    R.Initialize(0, TGPRectF {50, 60, 20, 10});
    SelectionRects = {R};
    Panel->Redraw(1);
    const QRect D = Panel->PageRectToDeviceRect(R);
    // The reported rectangle is the selection itself, without the margin that is painted around
    // it.
    EXPECT_EQ(Panel->GetSelectionRect(), D);
    const QImage Image = Panel->grab().toImage();
    EXPECT_EQ(Image.pixelColor(D.center()), QColor(Qt::black));
    EXPECT_EQ(Image.pixelColor(D.left() - 2, D.center().y()), QColor(Qt::black));
    // Inverting turns white paper black. The margin is 2 pixels on the left, so the third pixel
    // out is paper again.
    EXPECT_EQ(Image.pixelColor(D.left() - 3, D.center().y()), QColor(Qt::white));
    // QRect::bottom() is the last row inside the rectangle, so the row at +1 is already its
    // exclusive far edge; the inversion reaches 2 pixels past that edge, to +3.
    EXPECT_EQ(Image.pixelColor(D.center().x(), D.bottom() + 3), QColor(Qt::black));
    EXPECT_EQ(Image.pixelColor(D.center().x(), D.bottom() + 4), QColor(Qt::white));
}

TEST_F(ScorePanelWidgetTest, WheelScrollsAndCtrlWheelAsksToZoom)
{
    Panel->Redraw(3);
    ASSERT_TRUE(Panel->CalcInfo().bScrollBarVisible_Vert);
    const float Desk = Panel->GetTotalSize().Height;

    Wheel(-120, Qt::NoModifier);
    EXPECT_EQ(Panel->sbVert->value(), 125);
    // One notch is one small change: 125 of the bar's 5000 units, a fortieth of the desk's height.
    EXPECT_FLOAT_EQ(Panel->GetViewLocation_World().Y, 125.0f / 5000 * Desk);

    Events.clear();
    Wheel(-120, Qt::ControlModifier);
    EXPECT_EQ(Panel->sbVert->value(), 125);
    // The panel does not zoom by itself; it only asks, and this owner ignores the request, so
    // neither scale nor position changes.
    ASSERT_EQ(EventTypes(), std::vector<TNbx4ScorePanelEventType> {spetRequestWatch});
    EXPECT_TRUE(Events.back().ChangeViewScaleLevel_bOut);
    EXPECT_EQ(QPoint(Events.back().MouseMove_X, Events.back().MouseMove_Y), QPoint(200, 150));
    Wheel(120, Qt::ControlModifier);
    EXPECT_FALSE(Events.back().ChangeViewScaleLevel_bOut);

    // The zoom needs Ctrl alone.
    Events.clear();
    Wheel(120, Qt::ControlModifier | Qt::ShiftModifier);
    // With Shift added the notch is an ordinary scroll, from 125 back to 0.
    EXPECT_EQ(Panel->sbVert->value(), 0);
    for (const TrecNbx4ScorePanelEventInfo &E : Events) EXPECT_NE(E.aType, spetRequestWatch);

    // Over the bar itself the wheel takes the view's step too.
    Wheel(-120, Qt::NoModifier, Panel->sbVert);
    // Qt's own slider would normally multiply its single step by the system's wheel line count;
    // here it is 125 once.
    EXPECT_EQ(Panel->sbVert->value(), 125);
}

TEST_F(ScorePanelWidgetTest, ScrollBarsKeepTheHighestPositionAndMoveTheView)
{
    Panel->Redraw(3);
    TRkScrollBar *Bar = Panel->sbVert;
    const int32_t Page = Panel->CalcInfo().ScrollBarPageSize_Vert;
    EXPECT_EQ(Bar->GetPageSize(), Page);
    // A page size of 824, for example, gives a highest position of 4177.
    EXPECT_EQ(Bar->maximum(), 5000 - Page + 1);

    Bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(Bar->value(), Page);
    EXPECT_FLOAT_EQ(Panel->GetViewLocation_World().Y, float(Page) / 5000 * Panel->GetTotalSize().Height);
    Bar->triggerAction(QAbstractSlider::SliderToMaximum); // not a move the view takes
    // The action is refused and the bar's value put back, so bar and view stay in agreement.
    EXPECT_EQ(Bar->value(), Page);

    // A redraw keeps the view where the bar put it.
    Panel->Redraw(0);
    // Redraw(0) keeps the three pages; with an empty desk the view would have returned to its
    // origin and the bar to 0.
    EXPECT_EQ(Bar->value(), Page);
}

TEST_F(ScorePanelWidgetTest, TabAndArrowsReachTheOwnersKeyHandler)
{
    std::vector<int> Keys;
    Panel->OnKeyDown = [&Keys](TRkScorePanel *, QKeyEvent *E) { Keys.push_back(E->key()); };
    Panel->setFocus();
    // Qt normally uses Tab to move the focus before a key handler sees it, so the panel has to let
    // it through itself.
    QTest::keyClick(Panel.get(), Qt::Key_Tab);
    QTest::keyClick(Panel.get(), Qt::Key_Left);
    EXPECT_EQ(Keys, (std::vector<int> {Qt::Key_Tab, Qt::Key_Left}));
}

TEST_F(ScorePanelWidgetTest, MouseDragStartsOnceBeyondTheThreshold)
{
    Panel->Redraw(1);
    QWidget *Box = Panel->PaintBox;
    QTest::mousePress(Box, Qt::LeftButton, Qt::ShiftModifier, QPoint(100, 100));
    QTest::mouseMove(Box, QPoint(102, 100));
    // Only 1 pixel from the previous move but 3 from the press: the distance is measured from
    // where the button went down.
    QTest::mouseMove(Box, QPoint(103, 100));
    QTest::mouseMove(Box, QPoint(110, 100));
    QTest::mouseRelease(Box, Qt::LeftButton, Qt::NoModifier, QPoint(110, 100));

    std::vector<TrecNbx4ScorePanelEventInfo> Mouse;
    // The range test relies on the mouse event types lying next to each other in the enumeration,
    // from move to double click.
    for (const TrecNbx4ScorePanelEventInfo &E : Events)
        if (E.aType >= spetPaintBoxMouseMove && E.aType <= spetPaintBoxMouseDblClick) Mouse.push_back(E);
    // The press, three moves and the release make five; extra moves may be reported, so the checks
    // below count from the end.
    ASSERT_GE(Mouse.size(), 5u);
    EXPECT_EQ(Mouse.front().aType, spetPaintBoxMouseDown);
    EXPECT_EQ(Mouse.front().MouseDown_Button, Qt::LeftButton);
    EXPECT_TRUE(Mouse.front().MouseDown_Shift & Qt::ShiftModifier);
    EXPECT_EQ(QPoint(Mouse.front().MouseDown_X, Mouse.front().MouseDown_Y), QPoint(100, 100));
    const size_t N = Mouse.size();
    // The last three moves: 2 pixels (nothing), 3 pixels (starts), further (goes on).
    EXPECT_FALSE(Mouse[N - 4].bStartDragging || Mouse[N - 4].bDragging);
    EXPECT_TRUE(Mouse[N - 3].bStartDragging && Mouse[N - 3].bDragging);
    EXPECT_TRUE(!Mouse[N - 2].bStartDragging && Mouse[N - 2].bDragging);
    EXPECT_EQ(Mouse[N - 1].aType, spetPaintBoxMouseUp);
    EXPECT_FALSE(Panel->bMouseDown);

    // A release without a recorded press tells nothing.
    Events.clear();
    QTest::mouseRelease(Box, Qt::LeftButton, Qt::NoModifier, QPoint(110, 100));
    for (const TrecNbx4ScorePanelEventInfo &E : Events) EXPECT_NE(E.aType, spetPaintBoxMouseUp);
}

TEST_F(ScorePanelWidgetTest, CaretBlinksAndIsDrawnOverThePage)
{
    Panel->Redraw(1);
    Panel->SetShowCaret(true);
    Panel->SetCaretPos_PtAndSize(CaretAt(0, 30, 40, 8));
    EXPECT_TRUE(Panel->CaretIsShowing());
    EXPECT_TRUE(Panel->CaretTimerIsActive());

    const QPoint Pt = Panel->GetCaretPt_Device();
    const QPoint Inside(Pt.x(), Pt.y() + 10);
    EXPECT_EQ(PixelAt(Inside), QColor(0, 0, 255));
    // The caret is a thin line: 2 pixels to the right the paper shows again.
    EXPECT_EQ(PixelAt(Inside + QPoint(2, 0)), QColor(Qt::white));

    // Calling the timer's handler directly makes the blink independent of real time.
    Panel->OnCaretTimer();
    EXPECT_FALSE(Panel->CaretIsShowing());
    EXPECT_EQ(PixelAt(Inside), QColor(Qt::white));
    Panel->OnCaretTimer();
    EXPECT_TRUE(Panel->CaretIsShowing());

    Panel->SetShowCaret(false);
    EXPECT_FALSE(Panel->CaretIsShowing());
    EXPECT_FALSE(Panel->CaretTimerIsActive());
    // A hidden caret stays hidden when it moves.
    Panel->SetCaretPos_PtAndSize(CaretAt(0, 50, 40, 8));
    EXPECT_FALSE(Panel->CaretIsShowing());
    EXPECT_FALSE(Panel->CaretTimerIsActive());
}

TEST_F(ScorePanelWidgetTest, ResizeRedrawsOnlyWhenAskedAndNeverChasesTheCaret)
{
    Panel->Redraw(3);
    Panel->SetShowCaret(true);
    Panel->SetCaretPos_PtAndSize(CaretAt(2, 30, 200, 8));

    Panel->resize(900, 650);
    // The calculated sizes date from the last redraw, and a resize alone does not renew them while
    // RedrawOnResize is off.
    EXPECT_EQ(Panel->CalcInfo().ViewSize_Pixel.Width, 1000);

    Panel->RedrawOnResize = true;
    Panel->resize(800, 600);
    EXPECT_EQ(Panel->CalcInfo().ViewSize_Pixel.Width, 800);
    EXPECT_EQ(Panel->PaintBox->width(), Panel->CalcInfo().PaintBoxSize_Pixel.Width);
    EXPECT_FLOAT_EQ(Panel->GetViewLocation_World().Y, 0.0f);
    TGPPointF NewLocation;
    // The caret really is out of view, so the unchanged location above is not just a case where no
    // scrolling was needed.
    EXPECT_TRUE(Panel->_ScrollToCaretVisible_Calc(Panel->GetCaretPos_PtAndSize(), NewLocation));
}

TEST_F(ScorePanelWidgetTest, ZoomAndScaleLevelsChangeTheTransform)
{
    Panel->Redraw(1);
    Events.clear();
    Panel->SetTransformInfo_ZoomAtCenterPt2(TGPPointF {50, 50}, false);
    EXPECT_FLOAT_EQ(Panel->GetViewScale(), 1.1f);
    ASSERT_FALSE(Events.empty());
    EXPECT_EQ(Events.back().aType, spetTransformChanged);
    EXPECT_FLOAT_EQ(Events.back().TransformChanged_NewTransform.Scale, 1.1f);
    // 113.6, rounded: the step shrinks as the scale grows.
    EXPECT_EQ(Panel->sbVert->GetSmallChange(), 114); // 125 / 1.1

    Panel->SetViewScaleLevel(vslPercent200);
    // A level sets the scale outright; it does not multiply the 1.1 reached before.
    EXPECT_FLOAT_EQ(Panel->GetViewScale(), 2.0f);
    // Both widths are rounded separately, so they may differ by a pixel: 793.7 gives 794, doubled
    // 1588, while 1587.4 gives 1587.
    EXPECT_NEAR(Panel->GetPageSize_Device(false).width(), 2 * Panel->GetPageSize_Device(true).width(), 1);
}

// Pages out of sight are left out of the repaint; a page whose paper is out of sight but whose shadow
// is in it is still drawn.
TEST_F(ScorePanelWidgetTest, APageSeenOnlyByItsShadowIsStillDrawn)
{
    Panel->Redraw(3);
    ASSERT_EQ(Panel->GetPageRectArray().size(), 3u);
    // A copy, since the redraw below may rebuild the array.
    const TGPRectF Page = Panel->GetPageRectArray()[0];
    const float ATop = Page.GetBottom() + 0.4f;
    Panel->SetTransformInfo_Location(TGPPointF {Panel->GetTransformInfo().Location.X, ATop});
    Panel->Redraw(0);
    // The scroll steps move the view a little: the paper above the view, its shadow still in it.
    const float AViewTop = Panel->GetTransformInfo().Location.Y;
    ASSERT_GT(AViewTop, Page.GetBottom());
    // The location snaps to the bar's grid. For a desk of 911 mm (three A4 pages in a column with
    // 5 mm gaps) a step is about 0.18 mm, so 0.4 mm below the paper stays between these bounds.
    ASSERT_LT(AViewTop, Page.GetBottom() + 0.7f);
    const QPoint AShadow = Panel->ViewPosToDevicePos(TGPPointF {Page.X + Page.Width / 2, AViewTop + 0.1f});
    ASSERT_GE(AShadow.y(), 0);
    EXPECT_EQ(PixelAt(AShadow), QColor(Qt::black));
}

} // namespace ScorePanelWidgetTest_cpp
