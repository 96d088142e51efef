// The mouse on the real page view, offscreen: presses, moves and releases sent to the paint box as
// the platform sends them. Panning or the menu with the right button; caret and selection in the
// standard mode; highlight, drag status, drag feedback and drops in the extend mode; the double-click
// table through its recording seam, and one double click through its real dialog.

#include "MyUtils.RadioGroup.h"
#include "Nbx4.ABC.TextReplace.h"
#include "Nbx4.Form.EditBarline.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.Symbol.Barline.h"
#include "Nbx4.UndoRedo.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ABCSynRichEdit.h"
#include "Rk.ScorePanel.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <tuple>
#include <type_traits>
#include <vector>

namespace MouseInputTest_cpp {

namespace {

using TForm = TFormNbx4Main;

QString Score(const QString &AMelody, const QString &AAttachments = QString(), const QString &ATitle = QString())
{
    return QStringLiteral("// ************** NBX-ABC File Ver 1.0 (for Numbrix v5.30g) **************\r.Options\r"
                          ".Title\r")
        + ATitle + QStringLiteral(".Voice\r") + AMelody + QStringLiteral("\r.Words\r") + AAttachments;
}

class MouseInputTest : public Nbx4MainWindowTest
{
protected:
    std::vector<TForm::TrecNbx4DblClickCommand> DblClicks;
    std::vector<QPoint> Menus;

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        Form->DblClickSeam = [this](const TForm::TrecNbx4DblClickCommand &ACommand) {
            DblClicks.push_back(ACommand);
            return true;
        };
        Form->ContextMenuSeam = [this](const QPoint &APoint) { Menus.push_back(APoint); };
    }
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4MainWindowTest::TearDown();
    }

    TNbx4SimpleBuffer *Buffer() const { return Form->GetSimpleBuffer(); }
    QWidget *Box() const { return Form->ScorePanel()->PaintBox; }

    void Press(const QPoint &APt, Qt::MouseButton AButton = Qt::LeftButton, Qt::KeyboardModifiers AMods = {})
    {
        QTest::mousePress(Box(), AButton, AMods, APt);
    }
    void Release(const QPoint &APt, Qt::MouseButton AButton = Qt::LeftButton, Qt::KeyboardModifiers AMods = {})
    {
        QTest::mouseRelease(Box(), AButton, AMods, APt);
    }
    void Move(const QPoint &APt, Qt::MouseButtons AButtons = Qt::LeftButton, Qt::KeyboardModifiers AMods = {})
    {
        QMouseEvent AEvent(QEvent::MouseMove, QPointF(APt), QPointF(Box()->mapToGlobal(APt)), Qt::NoButton, AButtons, AMods);
        QApplication::sendEvent(Box(), &AEvent);
    }
    void Click(const QPoint &APt, Qt::KeyboardModifiers AMods = {})
    {
        Move(APt, Qt::NoButton, AMods);
        Press(APt, Qt::LeftButton, AMods);
        Release(APt, Qt::LeftButton, AMods);
    }
    void DblClick(const QPoint &APt, Qt::KeyboardModifiers AMods = {})
    {
        QTest::mouseDClick(Box(), Qt::LeftButton, AMods, APt);
        Release(APt, Qt::LeftButton, AMods);
    }
    QRect BasicRect(int32_t AIndex) const
    {
        TrecNbx4SymbolBufferIndex I;
        I.InitializeToBasic(AIndex);
        return Buffer()->GetDeviceRectOfSymbol(I);
    }
    QRect AttachRect(int32_t AIndex) const
    {
        TrecNbx4SymbolBufferIndex I;
        I.InitializeToAttach(AIndex);
        return Buffer()->GetDeviceRectOfSymbol(I);
    }
    // The attach indexes of one kind, in buffer order.
    std::vector<int32_t> Attached(bool (TNbx4SimpleBuffer::*AIs)(int32_t) const) const
    {
        std::vector<int32_t> R;
        for (int32_t i = 0; i < Buffer()->Attach_GetCount(); ++i)
            if ((Buffer()->*AIs)(i)) R.push_back(i);
        return R;
    }
};

} // namespace

TEST_F(MouseInputTest, ARightPressPansBeyondThreePixelsAndOpensTheMenuOtherwise)
{
    Open(Score(u"1 2 3 4 |"_qs));
    const QPoint P0(300, 300);
    const float Y0 = Form->ScorePanel()->GetTransformInfo().Location.Y;
    Press(P0, Qt::RightButton);
    Move(P0 + QPoint(3, -3), Qt::RightButton);
    Release(P0 + QPoint(3, -3), Qt::RightButton);
    ASSERT_EQ(Menus.size(), 1u);
    EXPECT_EQ(Menus[0], P0 + QPoint(3, -3));
    EXPECT_FLOAT_EQ(Form->ScorePanel()->GetTransformInfo().Location.Y, Y0);

    // Four pixels up pans the page up (the view moves down it) and no menu opens.
    Press(P0, Qt::RightButton);
    Move(P0 + QPoint(0, -4), Qt::RightButton);
    EXPECT_TRUE(Form->bMouseRightBufferIsDragging);
    const float Y1 = Form->ScorePanel()->GetTransformInfo().Location.Y;
    // The view stops at the scroll bars' steps.
    EXPECT_NEAR(Y1 - Y0, Form->ScorePanel()->GetViewDistanceFromDeviceDistance(4), 0.05f);
    Move(P0 + QPoint(0, -6), Qt::RightButton); // panning follows every later move
    EXPECT_GT(Form->ScorePanel()->GetTransformInfo().Location.Y, Y1);
    Release(P0 + QPoint(0, -6), Qt::RightButton);
    EXPECT_EQ(Menus.size(), 1u);
    EXPECT_FALSE(Form->bMouseRightButtonDown);
}

TEST_F(MouseInputTest, StandardModeClicksPlaceTheCaretAndDragsExtendTheSelection)
{
    Open(Score(u"1 2 3 4 | 5 6 7 1 |"_qs));
    MidiDevices.Log.Clear();
    const QPoint Left0 = BasicRect(0).center() - QPoint(BasicRect(0).width() / 4, 0);
    Click(Left0);
    EXPECT_EQ(Form->GetCaretPos().BasicIndex, 0);
    EXPECT_FALSE(Form->GetCaretPos().bRight);
    EXPECT_FALSE(MidiDevices.Log.Bytes().empty()); // the clicked note sounds

    // Shift leaves the caret where it is.
    Click(BasicRect(3).center(), Qt::ShiftModifier);
    EXPECT_EQ(Form->GetCaretPos().BasicIndex, 0);

    // A left drag extends the selection one symbol at a time.
    Move(Left0, Qt::NoButton);
    Press(Left0);
    int32_t APrevEnd = 0;
    for (int32_t i = 0; i < 3; ++i) {
        const QPoint P = BasicRect(i).center() + QPoint(BasicRect(i).width() / 4, 0);
        Move(P);
        const TRkRange R = Form->GetSelection().GetBasicIndexRange();
        EXPECT_EQ(R.StartIndex, 0) << i;
        EXPECT_EQ(R.GetEndIndex(), i) << i;
        EXPECT_GE(R.GetEndIndex(), APrevEnd);
        APrevEnd = R.GetEndIndex();
    }
    Release(BasicRect(2).center());
    EXPECT_EQ(Form->GetSelection().GetBasicIndexRange(), TRkRange::Create(0, 3));

    // The press that follows a double click changes nothing: the selection stands, the table is asked.
    DblClick(BasicRect(6).center());
    EXPECT_EQ(Form->GetSelection().GetBasicIndexRange(), TRkRange::Create(0, 3));
    ASSERT_EQ(DblClicks.size(), 1u);
    EXPECT_EQ(DblClicks[0], (TForm::TrecNbx4DblClickCommand {TForm::dcaAddLyricVerse, 6, false}));
}

// A double click that opens a real modal dialog takes the left button's release into the dialog's
// time: the page view never gets it. A plain move over the score after the dialog has closed then
// selects nothing, in the standard mode (a note's verse dialog) and in the layout mode (the pad of
// a temporary voice, Shift+double click). The events come as the window system delivers them.
TEST_F(MouseInputTest, APlainMoveAfterADoubleClickThatOpenedADialogSelectsNothing)
{
    Form->DblClickSeam = nullptr;
    const QString AVoice = u".Attachments\rBranch@@1(0.00,-3.50) = False, 4, 4, 0, {5 6 |}, {}, {}, [UD], False, "
                           u"SubStyleNormal, Lyric, $FF000000, False\r"_qs;
    struct TRow
    {
        const char *What;
        TNbx4EditMode Mode;
        Qt::KeyboardModifiers Mods;
    };
    const TRow Rows[] = {{"standard mode, a note", emStandard, Qt::NoModifier},
        {"layout mode, a temporary voice", emLayout, Qt::ShiftModifier}};
    for (const TRow &R : Rows) {
        SCOPED_TRACE(R.What);
        Open(Score(u"1 2 3 4 | 5 6 7 1 |"_qs, AVoice));
        ASSERT_TRUE(Form->Operation_SetEditMode(R.Mode));
        int32_t AVoiceIndex = -1;
        for (int32_t i = 0; i < Buffer()->Attach_GetCount() && AVoiceIndex < 0; ++i)
            if (Buffer()->Attach_IsAttachBranch(i)) AVoiceIndex = i;
        ASSERT_GE(AVoiceIndex, 0);
        const QPoint AAt = R.Mode == emStandard ? BasicRect(6).center() : AttachRect(AVoiceIndex).center();
        QWindow *AWindow = Form->windowHandle();
        ASSERT_TRUE(AWindow);
        static int AStamp = 500000;
        const auto Send = [&](QEvent::Type AType, QPoint APt, Qt::MouseButtons AHeld, Qt::KeyboardModifiers AMods) {
            qt_handleMouseEvent(AWindow, Box()->mapTo(Form.get(), APt), Box()->mapToGlobal(APt), AHeld,
                AType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, AType, AMods, AStamp += 20);
        };
        // While the dialog is open the release comes, to a window the dialog blocks; then Cancel.
        QString ADialog;
        QTimer AWatch;
        AWatch.setInterval(5);
        QObject::connect(&AWatch, &QTimer::timeout, [&] {
            auto *AModal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!AModal || !AModal->isVisible() || !ADialog.isEmpty()) return;
            ADialog = QString::fromLatin1(AModal->metaObject()->className());
            Send(QEvent::MouseButtonRelease, AAt, Qt::NoButton, R.Mods);
            QTimer::singleShot(0, AModal, [AModal] { AModal->reject(); });
        });
        AWatch.start();
        Send(QEvent::MouseMove, AAt, Qt::NoButton, R.Mods);
        Send(QEvent::MouseButtonPress, AAt, Qt::LeftButton, R.Mods);
        Send(QEvent::MouseButtonRelease, AAt, Qt::NoButton, R.Mods);
        Send(QEvent::MouseButtonPress, AAt, Qt::LeftButton, R.Mods);
        AWatch.stop();
        QCoreApplication::processEvents();
        EXPECT_FALSE(ADialog.isEmpty()) << "no dialog opened";
        Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, true));
        ASSERT_TRUE(Form->GetSelection().IsEmpty());
        // A plain move, no button held, over other notes.
        Send(QEvent::MouseMove, BasicRect(2).center(), Qt::NoButton, Qt::NoModifier);
        Send(QEvent::MouseMove, BasicRect(4).center(), Qt::NoButton, Qt::NoModifier);
        QCoreApplication::processEvents();
        EXPECT_TRUE(Form->GetSelection().IsEmpty()) << ADialog.toStdString() << " then a move selected "
                                                     << Form->GetSelection().GetBasicIndexRange().Length;
    }
}

TEST_F(MouseInputTest, ExtendModeDragsAHairpinByWhereItWasGrasped)
{
    Open(Score(u"1 2 3 4 | 5 6 7 1 |"_qs, u".Attachments\rDynamic@@2(0.00,2.00) = 15.00, False, False, False\r"_qs));
    Form->SetEditMode(emExtend);
    const std::vector<int32_t> Pins = Attached(&TNbx4SimpleBuffer::Attach_IsAttachDynamic);
    ASSERT_EQ(Pins.size(), 1u);
    const QRect R0 = AttachRect(Pins[0]);
    ASSERT_GE(R0.width(), 4 * R0.height() / 3) << "a hairpin is wider than high";
    const QPoint Mid = R0.center();
    const QString Before = Text();

    // Its left quarter resizes from the left.
    const QPoint LeftEnd(R0.left() + 2, Mid.y());
    Press(LeftEnd);
    EXPECT_TRUE(Buffer()->Highlight_IsAttachDynamic());
    EXPECT_EQ(Form->DragInfo.Status, TForm::dsBefore);
    Move(LeftEnd + QPoint(-10, 0));
    EXPECT_EQ(Form->DragInfo.Status, TForm::dsResizeToLeft);
    EXPECT_EQ(Form->ScorePanel()->DragFeedback().Rect, QRect(QPoint(R0.left() - 10, R0.top()), R0.bottomRight()));
    EXPECT_EQ(Form->DragInfo.MouseMove.ResizeInfo.ResizeType, srtToLeft);
    EXPECT_GT(Form->DragInfo.MouseMove.ResizeInfo.LengthDelta, 0.0f);
    // Pulled far past its right end it keeps six pixels.
    Move(LeftEnd + QPoint(R0.width() + 50, 0));
    EXPECT_EQ(Form->ScorePanel()->DragFeedback().Rect.width(), 6);
    EXPECT_EQ(Form->ScorePanel()->DragFeedback().Rect.right(), R0.right());
    Release(LeftEnd + QPoint(R0.width() + 50, 0));
    EXPECT_NE(Text(), Before); // the drop shortened it from the left
    ASSERT_TRUE(Form->Operation_Undo());
    EXPECT_EQ(Text(), Before);
    EXPECT_TRUE(Form->ScorePanel()->DragFeedback().IsEmpty());
    EXPECT_EQ(Form->DragInfo.Status, TForm::dsNone);

    // Its middle moves; Ctrl turns the move into a copy with a cross, Shift keeps one axis.
    Press(Mid);
    Move(Mid + QPoint(12, 5));
    EXPECT_EQ(Form->DragInfo.Status, TForm::dsMoveAny);
    EXPECT_EQ(Form->ScorePanel()->DragFeedback().Rect, R0.translated(12, 5));
    EXPECT_FALSE(Form->ScorePanel()->DragFeedback().bCross);
    EXPECT_FALSE(Form->ScorePanel()->DragFeedback().Line.isNull()); // to the note it hangs on
    Move(Mid + QPoint(12, 5), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(Form->DragInfo.Status, TForm::dsDuplicateAny);
    EXPECT_TRUE(Form->ScorePanel()->DragFeedback().bCross);
    Move(Mid + QPoint(12, 5), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(Form->DragInfo.Status, TForm::dsMoveLimit);
    EXPECT_EQ(Form->ScorePanel()->DragFeedback().Rect, R0.translated(12, 0));

    // The feedback is painted over the picture: the screen differs from the picture on its edge.
    Move(Mid + QPoint(12, 5), Qt::LeftButton, Qt::ControlModifier);
    const QRect F = Form->ScorePanel()->DragFeedback().Rect;
    const QImage Screen = Box()->grab().toImage();
    Form->ScorePanel()->ClearDragFeedback();
    const QImage Picture = Box()->grab().toImage();
    int32_t AChanged = 0;
    const qreal Dpr = Screen.devicePixelRatio();
    for (int32_t x = F.left(); x <= F.right(); ++x)
        if (Screen.pixel(QPoint(x, F.top()) * Dpr) != Picture.pixel(QPoint(x, F.top()) * Dpr)) ++AChanged;
    EXPECT_GT(AChanged, F.width() / 4);
    const QPoint Cross = F.topLeft() + QPoint(4, 4); // the cross's centre
    EXPECT_NE(Screen.pixel(Cross * Dpr), Picture.pixel(Cross * Dpr));
    Release(Mid + QPoint(12, 5), Qt::LeftButton, Qt::ControlModifier);
}

TEST_F(MouseInputTest, ALineSymbolIsResizedOnlyAlongASideOfSixPixelsAndKeepsSix)
{
    // Without a score: the resize feedback from the drag record alone.
    struct TCase
    {
        TForm::TNbx4DragStatus Status;
        QRect Start;
        QPoint Delta;
        QRect Expected; // empty: no resize
    };
    const TCase Cases[] = {
        {TForm::dsResizeToLeft, QRect(100, 100, 5, 3), QPoint(-20, 0), QRect()},
        {TForm::dsResizeToRight, QRect(100, 100, 5, 3), QPoint(20, 0), QRect()},
        {TForm::dsResizeToLeft, QRect(100, 100, 40, 3), QPoint(-20, 0), QRect(80, 100, 60, 3)},
        {TForm::dsResizeToLeft, QRect(100, 100, 40, 3), QPoint(100, 0), QRect(134, 100, 6, 3)},
        {TForm::dsResizeToRight, QRect(100, 100, 40, 3), QPoint(-100, 0), QRect(100, 100, 6, 3)},
        {TForm::dsResizeToTop, QRect(100, 100, 3, 40), QPoint(0, 100), QRect(100, 134, 3, 6)},
        {TForm::dsResizeToBottom, QRect(100, 100, 3, 40), QPoint(0, 10), QRect(100, 100, 3, 50)},
        {TForm::dsResizeToBottom, QRect(100, 100, 8, 5), QPoint(0, 10), QRect()},
    };
    for (const TCase &C : Cases) {
        Form->DragInfo.SetToDefault();
        Form->DragInfo.Status = C.Status;
        Form->DragInfo.MouseDown.SymbolRect = C.Start;
        Form->DragInfo.MouseDown.MousePos = QPoint(50, 50);
        Form->DragInfo.MouseMove.MousePos = QPoint(50, 50) + C.Delta;
        Form->UpdateSymbolRectNow_ForResizingLineSymbol();
        EXPECT_EQ(Form->DragInfo.MouseMove.SymbolRect, C.Expected) << C.Start.width() << " " << C.Delta.x();
        EXPECT_EQ(Form->DragInfo.MouseMove.ResizeInfo.IsValid(), !C.Expected.isEmpty());
    }
    Form->DragInfo.SetToDefault();
    EXPECT_EQ(TForm::Drag_GetNewDeltaWhenIsLimited(QPoint(5, -4)), QPoint(5, 0));
    EXPECT_EQ(TForm::Drag_GetNewDeltaWhenIsLimited(QPoint(4, -4)), QPoint(0, -4));
}

TEST_F(MouseInputTest, AttachmentsDroppedLandWhereTheirFeedbackWas)
{
    Open(Score(u"1 2 3 4 | 5 6 7 1 |"_qs, u".Attachments\rText@@2(0.00,-2.50) = Default, Hi\r"_qs));
    Form->SetEditMode(emExtend);
    std::vector<int32_t> Texts = Attached(&TNbx4SimpleBuffer::Attach_IsAttachText);
    ASSERT_EQ(Texts.size(), 1u);
    const QRect R0 = AttachRect(Texts[0]);
    const int32_t S0 = Snapshots();

    // Moved: one snapshot, and the text stands where its rectangle was drawn.
    Press(R0.center());
    Move(R0.center() + QPoint(10, 8));
    Move(R0.center() + QPoint(23, 17));
    const QRect F = Form->ScorePanel()->DragFeedback().Rect;
    ASSERT_EQ(F, R0.translated(23, 17));
    Release(R0.center() + QPoint(23, 17));
    EXPECT_EQ(Snapshots(), S0 + 1);
    Texts = Attached(&TNbx4SimpleBuffer::Attach_IsAttachText);
    ASSERT_EQ(Texts.size(), 1u);
    const QRect R1 = AttachRect(Texts[0]);
    EXPECT_LE(std::abs(R1.left() - F.left()), 1) << R1.left() << " " << F.left();
    EXPECT_LE(std::abs(R1.top() - F.top()), 1) << R1.top() << " " << F.top();
    EXPECT_TRUE(Text().contains(u"Text@@2("_qs));

    // Copied with Ctrl onto another note: a second line, hung on that note, where the feedback was.
    // The basic symbol at a point is the one whose reference point lies at or left of it.
    const QPoint Target(Buffer()->GetDevicePosOfBasicSymbolRefPt(6).x() + 1, BasicRect(6).center().y());
    Press(R1.center());
    Move(R1.center() + QPoint(5, 0), Qt::LeftButton, Qt::ControlModifier);
    Move(Target, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(Form->DragInfo.Status, TForm::dsDuplicateAny);
    EXPECT_EQ(Form->DragInfo.MouseMove.BasicIndexAttachTo, 6);
    const QRect F2 = Form->ScorePanel()->DragFeedback().Rect;
    EXPECT_TRUE(Form->ScorePanel()->DragFeedback().bCross);
    Release(Target, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(Snapshots(), S0 + 2);
    EXPECT_TRUE(Text().contains(u"Text@@7("_qs)) << qPrintable(Text());
    Texts = Attached(&TNbx4SimpleBuffer::Attach_IsAttachText);
    ASSERT_EQ(Texts.size(), 2u);
    bool bFound = false;
    for (const int32_t i : Texts) {
        const QRect R = AttachRect(i);
        if (Buffer()->Attach_GetBasicIndex(i) != 6) continue;
        bFound = true;
        EXPECT_LE(std::abs(R.left() - F2.left()), 1) << R.left() << " " << F2.left();
        EXPECT_LE(std::abs(R.top() - F2.top()), 1) << R.top() << " " << F2.top();
    }
    EXPECT_TRUE(bFound);
}

// Two equal texts stacked on one spot, one black and one red: a click highlights the first one
// written, and Delete then removes that one.
TEST_F(MouseInputTest, AClickOnTwoEqualStackedMarksTakesTheFirstWritten)
{
    const QString ABlack = u"Text@@2(0.00,-2.50) = AttachText1, Hi, {}, [U], $FF000000, True\r"_qs;
    const QString ARed = u"Text@@2(0.00,-2.50) = AttachText1, Hi, {}, [U], $FFFF0000, True\r"_qs;
    Open(Score(u"1 2 3 4 | 5 6 7 1 |"_qs, u".Attachments\r"_qs + ABlack + ARed));
    Form->SetEditMode(emExtend);
    const std::vector<int32_t> Texts = Attached(&TNbx4SimpleBuffer::Attach_IsAttachText);
    ASSERT_EQ(Texts.size(), 2u);
    ASSERT_EQ(AttachRect(Texts[0]), AttachRect(Texts[1]));
    Click(AttachRect(Texts[0]).center());
    ASSERT_TRUE(Buffer()->Highlight_IsAttachText());
    EXPECT_EQ(Buffer()->Highlight_GetAttachIndex(), Texts[0]);
    QKeyEvent ADelete(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    int32_t ACode = 0;
    uint8_t AShift = 0;
    ASSERT_TRUE(Form->NormalizeKeyMessage(&ADelete, ACode, AShift) && Form->FormKeyDown(ACode, AShift));
    EXPECT_FALSE(Text().contains(ABlack)) << qPrintable(Text());
    EXPECT_TRUE(Text().contains(ARed)) << qPrintable(Text());
}

TEST_F(MouseInputTest, ACtrlClickOnANoteHangsTheHighlightedAttachmentOnIt)
{
    Open(Score(u"1 2 3 4 | 5 6 7 1 |"_qs, u".Attachments\rText@@2(0.00,-2.50) = Default, Hi\r"_qs));
    Form->SetEditMode(emExtend);
    const int32_t AText = Attached(&TNbx4SimpleBuffer::Attach_IsAttachText).at(0);
    const QRect R0 = AttachRect(AText);
    Click(R0.center());
    ASSERT_TRUE(Buffer()->Highlight_IsAttachText());
    const int32_t S0 = Snapshots();
    Click(BasicRect(3).center(), Qt::ControlModifier);
    EXPECT_EQ(Snapshots(), S0 + 1);
    EXPECT_TRUE(Text().contains(u"Text@@4("_qs)) << qPrintable(Text());
    // It stays where it was drawn.
    const QRect R1 = AttachRect(Attached(&TNbx4SimpleBuffer::Attach_IsAttachText).at(0));
    EXPECT_LE(std::abs(R1.left() - R0.left()), 1);
    EXPECT_LE(std::abs(R1.top() - R0.top()), 1);
    EXPECT_TRUE(Form->UndoRedoBuffer()->Count() > 0);
    EXPECT_TRUE(Form->Operation_Undo());
    EXPECT_TRUE(Text().contains(u"Text@@2("_qs));
}

TEST_F(MouseInputTest, TheDoubleClickTableByKindModeAndModifiers)
{
    Open(Score(u"1 2 3 4 | 5 6 7 1 |"_qs, u".Page\rMemo@1,20,200 = 0, Memo1, AlignLeft, False, one\r"_qs,
        u"Title = \u6B4C\u8C31\r"_qs));
    const std::vector<TGPRectF> &Items = Buffer()->TitleItemsBoundsArray;
    int32_t AItem = -1;
    for (int32_t i = 0; i < int32_t(Items.size()); ++i)
        if (Items[i].Width > 0 && Items[i].Height > 0) {
            AItem = i;
            break;
        }
    ASSERT_GE(AItem, 0);
    const TGPRectF T = Items[AItem];
    const QPoint OnTitle = Form->ScorePanel()->PagePosToDevicePos(
        TrecNbx4PagePos::Create(0, TGPPointF {T.X + T.Width / 2, T.Y + T.Height / 2}));
    const QPoint OnNote = BasicRect(1).center();
    const QPoint OnBarline = BasicRect(4).center();
    ASSERT_TRUE(Buffer()->PageBuffer_IsMemo(0));
    TrecNbx4SymbolBufferIndex AMemo;
    AMemo.InitializeToPage(0);
    const QPoint OnMemo = Buffer()->GetDeviceRectOfSymbol(AMemo).center();

    struct TCase
    {
        TNbx4EditMode Mode;
        QPoint Pt;
        Qt::KeyboardModifiers Mods;
        TForm::TrecNbx4DblClickCommand Expected; // dcaNone: nothing asked
    };
    const TCase Cases[] = {
        {emStandard, OnTitle, {}, {TForm::dcaEditTitleBlock, AItem, false}},
        {emStandard, OnNote, {}, {TForm::dcaAddLyricVerse, 1, false}},
        {emStandard, OnNote, Qt::ShiftModifier, {TForm::dcaNote, 1, false}},
        {emStandard, OnNote, Qt::ControlModifier, {}},
        {emStandard, OnBarline, Qt::ControlModifier, {TForm::dcaBarline, 4, false}},
        {emExtend, OnNote, Qt::ShiftModifier, {TForm::dcaNote, 1, false}},
        {emExtend, OnTitle, {}, {TForm::dcaEditTitleBlock, AItem, false}},
        {emPage, OnNote, Qt::ShiftModifier, {}},
        {emPage, OnTitle, {}, {}},
        {emStandard, OnMemo, Qt::ShiftModifier, {TForm::dcaMemo, 0, false}},
        {emExtend, OnMemo, {}, {}},
        {emPage, OnMemo, {}, {TForm::dcaMemo, 0, false}},
        {emLayout, OnMemo, {}, {}},
        {emLayout, OnNote, Qt::ShiftModifier, {}},
        {emLayout, OnBarline, {}, {}},
    };
    for (const TCase &C : Cases) {
        Form->SetEditMode(C.Mode);
        DblClicks.clear();
        DblClick(C.Pt, C.Mods);
        if (C.Expected.Action == TForm::dcaNone) {
            EXPECT_TRUE(DblClicks.empty()) << int(C.Mode) << " " << C.Pt.x() << "," << C.Pt.y();
        } else {
            ASSERT_EQ(DblClicks.size(), 1u) << int(C.Mode) << " " << C.Pt.x() << "," << C.Pt.y();
            EXPECT_EQ(DblClicks[0], C.Expected) << int(C.Mode) << " " << int(DblClicks[0].Action);
        }
    }
    // The members whose dialogs are not part of the window answer False and change nothing.
    const QString Before = Text();
    EXPECT_FALSE(Form->Operation_DblClick_Lyric(0));
    EXPECT_FALSE(Form->Operation_DblClick_Note(1));
    EXPECT_FALSE(Form->Operation_DblClick_Barline(1)); // not a barline
    EXPECT_EQ(Text(), Before);
}

TEST_F(MouseInputTest, ADoubleClickedBarlineOpensItsDialogAndTheAnswerIsApplied)
{
    Open(Score(u"1 2 | 3 4 |"_qs));
    Form->DblClickSeam = nullptr;
    int32_t AShown = -1;
    TNbx4HMICommon::SetModalAnswerer([&AShown](QDialog *ADialog) {
        auto *AForm = qobject_cast<TNbx4FormEditBarline *>(ADialog);
        if (!AForm) return int(QDialog::Rejected);
        AShown = AForm->rdgStyle->GetItemIndex();
        AForm->rdgStyle->SetItemIndex(int32_t(blsDouble));
        return int(QDialog::Accepted);
    });
    const int32_t S0 = Snapshots();
    DblClick(BasicRect(2).center());
    EXPECT_EQ(AShown, int32_t(blsNormal)); // the dialog opened on the barline's own style
    EXPECT_EQ(Snapshots(), S0 + 1);
    ASSERT_TRUE(Buffer()->Basic_IsBarline(2));
    EXPECT_EQ(static_cast<const TNbx4SymbolBarline *>(Buffer()->Basic_GetSymbol(2))->SymbolRec.BarlineStyle, blsDouble);
}

namespace {

// What a click leaves that the user sees or will meet: the painted page view, the caret and the
// selection, the health report's lines, the undo ring.
struct TAfterClick
{
    QImage View;
    TrecNbx4CaretPos_Index Caret;
    TRkRange Selection;
    QStringList Report;
    int32_t Snapshots = 0;
    bool bCanUndo = false;
    int64_t KeptText = 0;
};

} // namespace

// A click that changes no text keeps the score buffer the window holds: nothing is built, and the
// page view, caret, selection, the health report and the undo ring are what the road that builds the
// score again gives. An edit, and every input of the build besides the text, still build anew.
TEST_F(MouseInputTest, AClickThatChangesNothingKeepsTheScoreBuilt)
{
    // Two texts on one spot give the full rules check (run at every release) a finding.
    const QString AText = u"Text@1,1(0.00,-2.50) = AttachText1, {cnn:D}\r"_qs;
    Open(Score(u"1 2 3 4 | 5 6 7 1 |"_qs, u".Attachments\r"_qs + AText + AText));
    Form->UndoRedo_Reset();
    TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
    const auto After = [this] {
        QApplication::processEvents();
        TAfterClick A;
        A.View = Form->ScorePanel()->grab().toImage();
        A.Caret = Form->GetCaretPos();
        A.Selection = Form->GetSelection().GetBasicIndexRange();
        for (int32_t t = 0; t < 4; ++t) A.Report += Buffer()->HealthCheckup_GetResultStringsFromType(t);
        A.Snapshots = Snapshots();
        A.bCanUndo = Form->UndoRedoBuffer()->CanUndo();
        A.KeptText = Form->UndoRedoBuffer()->KeptTextLength();
        return A;
    };
    const auto Expect = [](const TAfterClick &A, const TAfterClick &AByBuild) {
        EXPECT_TRUE(A.View == AByBuild.View);
        EXPECT_EQ(A.Caret.BasicIndex, AByBuild.Caret.BasicIndex);
        EXPECT_EQ(A.Caret.bRight, AByBuild.Caret.bRight);
        EXPECT_EQ(A.Selection, AByBuild.Selection);
        EXPECT_EQ(A.Report, AByBuild.Report);
        EXPECT_EQ(A.Snapshots, AByBuild.Snapshots);
        EXPECT_EQ(A.bCanUndo, AByBuild.bCanUndo);
        EXPECT_EQ(A.KeptText, AByBuild.KeptText);
    };
    // A finding of the health report framed: a build starts without the frame.
    TrecNbx4RectAtPage AFramed;
    AFramed.Initialize(0, TGPRectF {20.0f, 20.0f, 30.0f, 10.0f});
    const struct
    {
        const char *Name;
        int32_t Note;
        bool bFramed;
    } Cases[] = {{"first note", 0, false}, {"note of the second measure", 5, false}, {"framed finding", 2, true}};
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        const QPoint P = BasicRect(C.Note).center();
        if (C.bFramed) Buffer()->HealthCheckup_PageRectArray_SetToSingleRect(AFramed);
        const TNbx4SimpleBuffer *ABefore = Buffer();
        const int64_t ABuilds = AEdit->BuildCount();
        Click(P);
        EXPECT_EQ(Buffer(), ABefore);
        EXPECT_EQ(AEdit->BuildCount(), ABuilds);
        EXPECT_EQ(Buffer()->RulesCheckResult_ErrorArray_AttachSymbolFullOverlay.size(), 1u);
        EXPECT_TRUE(Buffer()->HealthCheckup_IndicatorForItemClicked_PageRectArray.empty());
        const TAfterClick AKept = After();
        // The same click on the road that builds the score again.
        if (C.bFramed) Buffer()->HealthCheckup_PageRectArray_SetToSingleRect(AFramed);
        AEdit->RebuildOnNextCompile();
        Click(P);
        EXPECT_EQ(AEdit->BuildCount(), ABuilds + 1);
        Expect(AKept, After());
    }

    // What the build reads besides the text, changed before a click: the click builds again. Every
    // field of the options counts; where the file dialogs start does not.
    TNbx4Globals &G = Nbx4Globals();
    const struct
    {
        const char *Name;
        std::function<void()> Change;
        bool bBuilds = true;
    } Inputs[] = {
        {"application option", [&G] { G.AppOptions.General.GapForTitleBlock += 1.0f; }},
        {"coloured display mode", [&G] { G.RuntimeOptions.bHighlightedMode = !G.RuntimeOptions.bHighlightedMode; }},
        {"hidden symbols shown", [&G] { G.RuntimeOptions.AuxInfo.ShowHidedSymbol = !G.RuntimeOptions.AuxInfo.ShowHidedSymbol; }},
        {"colour of a mark", [&G] { G.RuntimeOptions.AuxInfo.Color_LyricVerseStart ^= 1u; }},
        {"rhythm-pattern option",
            [&G] { G.RuntimeOptions.bDVGroupStartAtFullBeat = !G.RuntimeOptions.bDVGroupStartAtFullBeat; }},
        {"file version", [&G] { G.RuntimeOptions.bNewFileVersion = !G.RuntimeOptions.bNewFileVersion; }},
        {"default font", [&G] { G.DefaultFontInfos[fuLyric].Size += 1.0f; }},
        {"document option", [&G] { G.DocOptions.Param_Paper.MarginLeft += 1.0f; }},
        {"document option in a point", [&G] { G.DocOptions.Grace_PosCoef.Y += 0.01f; }},
        {"note style", [&G] { G.PureNoteStyles[0][0].RightDotSizeCoef += 0.01f; }},
        {"folder of the file dialogs",
            [&G] { G.RuntimeOptions.FileLocationInfo.Path_Midi.SetText(u"/elsewhere/"_qs); }, false},
    };
    for (const auto &I : Inputs) {
        SCOPED_TRACE(I.Name);
        const int64_t ABuilds = AEdit->BuildCount() + (I.bBuilds ? 1 : 0);
        I.Change();
        Click(BasicRect(1).center());
        EXPECT_EQ(AEdit->BuildCount(), ABuilds);
        Click(BasicRect(1).center());
        EXPECT_EQ(AEdit->BuildCount(), ABuilds);
    }

    // A typed note builds the score again, and the click after it keeps what that built.
    const int64_t ABuilds = AEdit->BuildCount();
    Click(BasicRect(3).center());
    const QString ABeforeKey = Text();
    QTest::keyClick(Box(), Qt::Key_5);
    EXPECT_NE(Text(), ABeforeKey);
    EXPECT_EQ(AEdit->BuildCount(), ABuilds + 1);
    const TNbx4SimpleBuffer *ATyped = Buffer();
    EXPECT_TRUE(Buffer()->RulesCheckResult_ErrorArray_AttachSymbolFullOverlay.empty());
    Click(BasicRect(4).center());
    EXPECT_EQ(Buffer(), ATyped);
    EXPECT_EQ(AEdit->BuildCount(), ABuilds + 1);
    // No full check had run on that buffer: the click runs one.
    EXPECT_EQ(Buffer()->RulesCheckResult_ErrorArray_AttachSymbolFullOverlay.size(), 1u);
    // On a kept buffer the full check takes back what it found at the click before (the scores of
    // 1000 pages take a tenth of a second to check again): a finding planted after that check stays.
    // A redraw that changes nothing before the click (a mode switch, say) keeps them aside too.
    Buffer()->RulesCheckResult_ErrorArray_Note.push_back({4, 13, 0});
    Form->Redraw(false);
    Click(BasicRect(5).center());
    EXPECT_EQ(Buffer(), ATyped);
    ASSERT_EQ(Buffer()->RulesCheckResult_ErrorArray_Note.size(), 1u);
    EXPECT_EQ(Buffer()->RulesCheckResult_ErrorArray_Note[0].SymbolIndex, 4);
    // What a check took back counts as a full check of the buffer: the next click sets it aside
    // and takes it back again, still without checking.
    Click(BasicRect(6).center());
    EXPECT_EQ(Buffer(), ATyped);
    ASSERT_EQ(Buffer()->RulesCheckResult_ErrorArray_Note.size(), 1u);
    EXPECT_EQ(Buffer()->RulesCheckResult_ErrorArray_Note[0].SymbolIndex, 4);
}

// Drawing the page view again (a repaint, a grab, a full redraw, a fresh picture after a resize)
// changes nothing
// the build reads: the clicks after it keep the score built.
TEST_F(MouseInputTest, DrawingThePageViewAgainBuildsNothingAtTheNextClick)
{
    Open(Score(u"1 2 3 4 | 5 6 7 1 | 2 3 4 5 |"_qs));
    TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
    Click(BasicRect(0).center());
    QApplication::processEvents();
    const int64_t ABuilds = AEdit->BuildCount();
    const TNbx4SimpleBuffer *ABuffer = Buffer();
    const std::function<void()> Draws[] = {
        [this] { Box()->repaint(); },
        [this] { (void)Form->ScorePanel()->grab(); },
        [this] {
            Form->ScorePanel()->Redraw(0);
            QApplication::processEvents();
        },
        [this] {
            Form->resize(Form->width() - 37, Form->height() - 23);
            QApplication::processEvents();
            Box()->repaint();
        },
    };
    int32_t ANote = 1;
    for (const auto &ADraw : Draws) {
        SCOPED_TRACE(ANote);
        ADraw();
        Click(BasicRect(ANote).center());
        EXPECT_EQ(AEdit->BuildCount(), ABuilds);
        EXPECT_EQ(Buffer(), ABuffer);
        ++ANote;
    }
}

// A redraw that keeps the score buffer leaves it as a build would: every finding only the full
// check gives goes (none of them is marked on the page), and the check at the next click gives
// every one of them back.
TEST_F(MouseInputTest, AKeptScoreSetsAsideEveryFindingOfTheFullCheck)
{
    Open(Score(u"1 2 3 4 | 5 6 7 1 |"_qs));
    Click(BasicRect(1).center()); // the release runs the full check
    TrecNbx4RulesCheckFullFindings &F = *Buffer();
    // One finding of every kind, as a check would leave them (a verse count for the verse size),
    // and the count of each. The binding names every field of the record, so a finding added to it
    // does not compile here until it is marked and counted too.
    const auto Fields = [&F] {
        auto &[F0, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, F13, F14, F15] = F;
        return std::tie(F0, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, F13, F14, F15);
    };
    const auto Counts = [&Fields](bool bMark = false) {
        std::vector<std::size_t> R;
        const auto One = [&R, bMark](auto &AField) {
            using T = std::decay_t<decltype(AField)>;
            if constexpr (std::is_same_v<T, TrecNbx4RulesCheckItem_LyricVerseSize>) {
                if (bMark) AField.VerseCount = 7;
                R.push_back(std::size_t(AField.VerseCount));
            } else if constexpr (std::is_arithmetic_v<T>) {
                if (bMark) AField = 3;
                R.push_back(std::size_t(AField));
            } else {
                if (bMark) AField.emplace_back();
                R.push_back(AField.size());
            }
        };
        std::apply([&One](auto &...AField) { (One(AField), ...); }, Fields());
        return R;
    };
    Counts(true);
    const std::vector<std::size_t> AFound = Counts();
    for (const std::size_t ACount : AFound) ASSERT_GT(ACount, 0u);
    const TNbx4SimpleBuffer *AKept = Buffer();
    Form->Redraw(false);
    EXPECT_EQ(Buffer(), AKept);
    EXPECT_EQ(Counts(), std::vector<std::size_t>(AFound.size(), 0));
    Click(BasicRect(2).center());
    EXPECT_EQ(Buffer(), AKept);
    EXPECT_EQ(Counts(), AFound);
}

} // namespace MouseInputTest_cpp
