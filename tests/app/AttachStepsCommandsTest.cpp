// The attachment commands of keyboard steps, resizing and value steps on the real window: each
// applied command is one undo step and a refusal changes nothing; the length keys need the extend
// mode; one symbol's attachments move by the spacing grid; signs too far from their note are hung on
// the nearer one with a message; a hairpin dragged at its left quarter shortens from the left.

#include "Nbx4.ABC.TextReplace.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.UndoRedo.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ABCSynRichEdit.h"
#include "Rk.ScorePanel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <functional>

namespace AttachStepsCommandsTest_cpp {

namespace {

QString Score(const QString &AAttachments)
{
    return QStringLiteral("// ************** NBX-ABC File Ver 1.0 (for Numbrix v5.30g) **************\r.Options\r"
                          ".Title\r.Voice\r1 2 3 4 | 5 6 7 1 |\r.Words\r.Attachments\r")
        + AAttachments + u'\r';
}

class AttachStepsCommandsTest : public Nbx4MainWindowTest
{
protected:
    TNbx4SimpleBuffer *Buffer() const { return Form->GetSimpleBuffer(); }
    QWidget *Box() const { return Form->ScorePanel()->PaintBox; }
    // The first line of .Attachments.
    QString FirstAttachment() const
    {
        const QStringList Lines = Text().split(u'\r');
        return Lines.value(Lines.indexOf(u".Attachments"_qs) + 1);
    }
    int32_t AttachOfItem(int32_t AAttachmentsIndex) const
    {
        return Buffer()->Attachments_GetAttachIndexFromAttachmentsIndex(AAttachmentsIndex);
    }
    void HighlightAttach(int32_t AAttachIndex)
    {
        TrecNbx4Highlight H;
        H.InitializeToAttach(AAttachIndex);
        Form->SetHighlight(H);
    }
    void HighlightBasic(int32_t ABasicIndex)
    {
        TrecNbx4Highlight H;
        H.InitializeToBasic(ABasicIndex);
        Form->SetHighlight(H);
    }
    QRect AttachRect(int32_t AIndex) const
    {
        TrecNbx4SymbolBufferIndex I;
        I.InitializeToAttach(AIndex);
        return Buffer()->GetDeviceRectOfSymbol(I);
    }
    void Move(const QPoint &APt)
    {
        QMouseEvent AEvent(
            QEvent::MouseMove, QPointF(APt), QPointF(Box()->mapToGlobal(APt)), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(Box(), &AEvent);
    }
};

const QString cHairpin = u"Dynamic@@2(0.00,2.00) = 15.00, False, False, False"_qs;

} // namespace

TEST_F(AttachStepsCommandsTest, AStepIsOneUndoStepAndARefusalChangesNothing)
{
    Open(Score(cHairpin + u"\rOften@@3(0.00,-1.70) = Force-mf, {}, []"_qs));
    Form->SetEditMode(emExtend);
    HighlightAttach(AttachOfItem(0));
    const int32_t S0 = Snapshots();
    ASSERT_TRUE(Form->Operation_InlineEditAttachDynamic(aticaSizeX_Enlarge_Large));
    EXPECT_EQ(FirstAttachment(), u"Dynamic@@2(0.00,2.00) = 25.00, False, False, False"_qs);
    EXPECT_EQ(Snapshots(), S0 + 1);
    // The highlight stays on the hairpin, so the next step takes it too.
    EXPECT_TRUE(Buffer()->Highlight_IsAttachDynamic());
    ASSERT_TRUE(Form->Operation_InlineEditAttachDynamic(aticaMoveDown_Small));
    EXPECT_EQ(FirstAttachment(), u"Dynamic@@2(0.00,2.10) = 25.00, False, False, False"_qs);
    EXPECT_EQ(Snapshots(), S0 + 2);

    // Refusals: another kind's command, a step the kind does not take.
    const QString Before = Text();
    EXPECT_FALSE(Form->Operation_InlineEditAttachOften(aticaMoveUp_Small));
    EXPECT_FALSE(Form->Operation_InlineEditAttachDynamic(aticaMirror));
    HighlightAttach(AttachOfItem(1));
    EXPECT_FALSE(Form->Operation_InlineEditAttachOften(aticaMirror));
    EXPECT_EQ(Text(), Before);
    EXPECT_EQ(Snapshots(), S0 + 2);

    ASSERT_TRUE(Form->Operation_Undo());
    EXPECT_EQ(FirstAttachment(), u"Dynamic@@2(0.00,2.00) = 25.00, False, False, False"_qs);
}

TEST_F(AttachStepsCommandsTest, LengthKeysNeedTheExtendModeAndAHighlightedAttachment)
{
    Open(Score(cHairpin));
    HighlightAttach(AttachOfItem(0));
    const QString Before = Text();
    EXPECT_FALSE(Form->Operation_ResizeLineSymbol_Highlight(aticaLength_Horz_Enlarge_Large));
    EXPECT_EQ(Text(), Before);
    Form->SetEditMode(emExtend);
    HighlightAttach(AttachOfItem(0));
    EXPECT_FALSE(Form->Operation_ResizeLineSymbol_Highlight(aticaMoveUp_Small));
    ASSERT_TRUE(Form->Operation_ResizeLineSymbol_Highlight(aticaLength_Horz_Enlarge_Large));
    const float Length = Buffer()->Attachments_GetPtr_FromAttachmentsIndex(0)->ADynamic.Length;
    EXPECT_NEAR(Length, 15.0f + DocOptions_CoefXToLength(1.0f), 0.006f);
    EXPECT_EQ(Snapshots(), 2); // the opened score and the step
}

TEST_F(AttachStepsCommandsTest, OneSymbolsAttachmentsMoveByTheGridAndAreRemovedTogether)
{
    Open(Score(cHairpin + u"\rText@@2(0.00,-2.50) = Default, Hi\rText@@3(0.00,-2.50) = Default, Ho"_qs));
    Form->SetEditMode(emExtend);
    HighlightBasic(1);
    const float Step = GetDeltaCoef_ForInlineChangeAction(nicaAWCoef_Increase_Large, 0.0f);
    ASSERT_GT(Step, 0.0f);
    ASSERT_TRUE(Form->Operation_AttachmentsOfSingleBasicSymbol_Move_Highlight(false, true, true));
    EXPECT_NEAR(Buffer()->Attachments_GetPtr_FromAttachmentsIndex(0)->Header.OffsetCoef.X, -Step, 0.006f);
    EXPECT_NEAR(Buffer()->Attachments_GetPtr_FromAttachmentsIndex(1)->Header.OffsetCoef.X, -Step, 0.006f);
    EXPECT_NEAR(Buffer()->Attachments_GetPtr_FromAttachmentsIndex(2)->Header.OffsetCoef.X, 0.0f, 0.006f);
    ASSERT_TRUE(Form->Operation_AttachmentsOfSingleBasicSymbol_Move_Highlight(true, false, false));
    EXPECT_NEAR(Buffer()->Attachments_GetPtr_FromAttachmentsIndex(1)->Header.OffsetCoef.Y, -2.5f + Step / 5.0f, 0.006f);

    ASSERT_TRUE(Form->Operation_AttachmentsOfSingleBasicSymbol_Remove_Highlight());
    EXPECT_FALSE(Text().contains(u"Dynamic@"_qs));
    EXPECT_FALSE(Text().contains(u", Hi"_qs));
    EXPECT_TRUE(Text().contains(u", Ho"_qs));
    EXPECT_EQ(Snapshots(), 4);

    // Without a highlighted basic symbol the check says so and nothing changes.
    std::vector<QString> Messages;
    TRkMyUtilsWindows::SetMessageBoxAnswerer([&Messages](const TrecRkMessageBoxRequest &R) {
        Messages.push_back(R.Text);
        return mbrOK;
    });
    Form->SetHighlight(TrecNbx4Highlight());
    EXPECT_FALSE(Form->Operation_AttachmentsOfSingleBasicSymbol_Remove_Highlight());
    EXPECT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Snapshots(), 4);
}

TEST_F(AttachStepsCommandsTest, ValueStepsOfTheExtendModeAndASingleNoteChordStepsLikeANote)
{
    Open(Score(u"Text@@2(0.00,-2.50) = Default, {5_}\rText@@3(0.00,-2.50) = Default, {[#5]}"_qs));
    EXPECT_FALSE(Form->Operation_ChangeAttachText_PureNote_Highlight(true)); // standard mode
    Form->SetEditMode(emExtend);
    HighlightAttach(AttachOfItem(0));
    ASSERT_TRUE(Form->Operation_ChangeAttachText_PureNote_Highlight(true));
    EXPECT_TRUE(FirstAttachment().contains(u", {4_},"_qs)) << FirstAttachment().toStdString();
    // The chord of one note: its pitch steps as the note's did, the accidental dropped.
    HighlightAttach(AttachOfItem(1));
    ASSERT_TRUE(Form->Operation_ChangeAttachText_Chord_SingleNote_Highlight(false));
    EXPECT_EQ(Buffer()->Attachments_GetPtr_FromAttachmentsIndex(1)->Text.GetABCText(), u"{[6]}"_qs);
    // A plain note text through the chord command steps as a note.
    HighlightAttach(AttachOfItem(0));
    ASSERT_TRUE(Form->Operation_ChangeAttachText_Chord_SingleNote_Highlight(false));
    EXPECT_TRUE(FirstAttachment().contains(u", {5_},"_qs)) << FirstAttachment().toStdString();
    EXPECT_EQ(Snapshots(), 4);
}

TEST_F(AttachStepsCommandsTest, SignsTooFarFromTheirNoteAreHungOnTheNearerOneWithAMessage)
{
    Open(Score(u"Often@@1(0.00,-1.70) = Force-mf, {}, []"_qs));
    std::vector<QString> Messages;
    TRkMyUtilsWindows::SetMessageBoxAnswerer([&Messages](const TrecRkMessageBoxRequest &R) {
        Messages.push_back(R.Text);
        return mbrOK;
    });
    // Nothing to correct: no change and no message.
    EXPECT_FALSE(Form->Operation_CheckAllAttachments_TooFar());
    EXPECT_TRUE(Messages.empty());
    // The sign moved far right of its note.
    Open(Score(u"Often@@1(9.00,-1.70) = Force-mf, {}, []"_qs));
    ASSERT_TRUE(Form->Operation_CheckAllAttachments_TooFar());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], u"发现并修正了1个偏离太远的Attachments符号."_qs);
    EXPECT_FALSE(FirstAttachment().startsWith(u"Often@@1("_qs)) << FirstAttachment().toStdString();
    EXPECT_EQ(Snapshots(), 2);
}

// The left quarter of a hairpin is its left end: dragged right, the hairpin shortens there while its
// right end stays.
TEST_F(AttachStepsCommandsTest, AHairpinDraggedAtItsLeftQuarterShortensFromTheLeft)
{
    Open(Score(u"Dynamic@@2(0.00,2.00) = 25.00, False, False, False"_qs));
    Form->SetEditMode(emExtend);
    const int32_t Pin = AttachOfItem(0);
    const QRect R0 = AttachRect(Pin);
    ASSERT_GT(R0.width(), 40);
    const QPoint LeftEnd(R0.left() + 2, R0.center().y());
    QTest::mousePress(Box(), Qt::LeftButton, {}, LeftEnd);
    Move(LeftEnd + QPoint(10, 0));
    Move(LeftEnd + QPoint(20, 0));
    ASSERT_EQ(Form->DragInfo.Status, TFormNbx4Main::dsResizeToLeft);
    QTest::mouseRelease(Box(), Qt::LeftButton, {}, LeftEnd + QPoint(20, 0));

    EXPECT_LT(Buffer()->Attachments_GetPtr_FromAttachmentsIndex(0)->ADynamic.Length, 25.0f);
    const QRect R1 = AttachRect(AttachOfItem(0));
    EXPECT_LE(std::abs(R1.right() - R0.right()), 1) << R1.right() << " " << R0.right();
    EXPECT_LE(std::abs(R1.left() - (R0.left() + 20)), 1) << R1.left() << " " << R0.left();
    EXPECT_EQ(Snapshots(), 2);
}

// The value-step commands each step the highlighted attachment of their kind by one.
TEST_F(AttachStepsCommandsTest, ValueStepCommandsStepTheHighlightedText)
{
    struct Case
    {
        const char *What;
        QString Line;
        std::function<bool(TFormNbx4Main &)> Command;
        QString Expected; // in the rewritten line
    };
    const Case Cases[] = {
        {"bar number", u"Text@@2(0.00,-2.50) = Default, {bny:09,1}"_qs,
            [](TFormNbx4Main &F) { return F.Operation_ChangeAttachText_BarNumber_Highlight(true); }, u"{bny:08,1}"_qs},
        {"chord marker", u"Text@@2(0.00,-2.50) = Default, {cnn:C[o2]}"_qs,
            [](TFormNbx4Main &F) { return F.Operation_ChangeAttachText_ChordName_Highlight(true); }, u"{cnn:C[o1]}"_qs},
        {"circled note", u"Text@@2(0.00,-2.50) = Default, {nwc:5}"_qs,
            [](TFormNbx4Main &F) { return F.Operation_ChangeAttachText_NoteWithCircle_Highlight(false); },
            u"{nwc:6,0}"_qs},
        {"tuplet number", u"Arc@@2(0.00,-1.60) = Full, 0, 20.00, 0.00, 0, False, 0, True"_qs,
            [](TFormNbx4Main &F) { return F.Operation_SetAttachArcTuplet_Highlight(3); }, u"20.00, 0.00, 3,"_qs},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.What);
        Open(Score(C.Line));
        Form->SetEditMode(emExtend);
        HighlightAttach(AttachOfItem(0));
        ASSERT_TRUE(C.Command(*Form));
        EXPECT_TRUE(FirstAttachment().contains(C.Expected)) << FirstAttachment().toStdString();
        EXPECT_EQ(Snapshots(), 2);
    }
    // A glyph steps to the next character of the font.
    Open(Score(u"Extend@@2(0.00,-2.50) = {{\\xF0D4}}"_qs));
    Form->SetEditMode(emExtend);
    HighlightAttach(AttachOfItem(0));
    const QString Before = FirstAttachment();
    EXPECT_TRUE(Form->Operation_EditAttachExtend_ChangeFirstChar(false, true));
    EXPECT_EQ(FirstAttachment(), Before); // only asked
    ASSERT_TRUE(Form->Operation_EditAttachExtend_ChangeFirstChar(false, false));
    EXPECT_NE(FirstAttachment(), Before);
}

} // namespace AttachStepsCommandsTest_cpp
