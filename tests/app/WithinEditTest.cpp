// Editing a temporary voice in place on the real main window, the pad shown offscreen and driven
// through the modal answerer while its messages are handled: the start by Shift+double click (the
// pad under the voice), typing from the pad in the fixed three-octave layout with the cursor after
// each key and one undo step per edit, Ctrl+Z right after the start, Tab and the duration menu, the
// auto-align refusal of Space, the move buttons, the ways the editing ends, Ctrl+Shift+F11 and the voice
// dialog's "在线编辑", the width and transpose commands of the extend menu, and the page drawn with the
// in-place frame and cursor.

#include "Nbx4.Component.PopupMenu_SetDuration.h"
#include "Nbx4.Form.EditAttachBranch.h"
#include "Nbx4.Form.Main.Commands.h"
#include "Nbx4.Form.WithinSymbolEdit_AttachBranch.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ABCSynRichEdit.h"
#include "Rk.ScorePanel.h"

#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace WithinEditTest_cpp {

namespace {

using TPad = TNbx4FormWithinSymbolEdit_AttachBranch;

QString VoiceLine(const QString &AMelody, bool bAutoAlign = false)
{
    return u"Branch@@1(0.00,-3.50) = "_qs + (bAutoAlign ? u"True"_qs : u"False"_qs) + u", 4, 4, 0, {"_qs + AMelody
        + u"}, {}, {}, [UD], False, SubStyleNormal, Lyric, $FF000000, False"_qs;
}

class WithinEditTest : public Nbx4MainWindowTest
{
protected:
    int Pads = 0;
    QRect PadGeometry;
    std::function<void(TPad &)> OnPad;
    QStringList Messages;

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages << ARequest.Text;
            return mbrOK;
        });
        TNbx4HMICommon::SetModalAnswerer([this](QDialog *AForm) -> int {
            if (auto *P = dynamic_cast<TPad *>(AForm)) {
                ++Pads;
                // As a modal pad is: the active window, blocking the main window, so the main
                // window's shortcuts stay there.
                AForm->setWindowModality(Qt::ApplicationModal);
                AForm->show();
                QApplication::setActiveWindow(P);
                QApplication::processEvents();
                // The frame it shows with.
                PadGeometry = P->frameGeometry();
                if (OnPad) OnPad(*P);
            } else {
                AForm->show();
                if (auto *D = dynamic_cast<TNbx4FormEditAttachBranch *>(AForm)) D->btnWithinSymbolEdit->click();
            }
            return AForm->result();
        });
    }
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4MainWindowTest::TearDown();
    }
    TNbx4SimpleBuffer &Buffer() { return *Form->GetSimpleBuffer(); }
    QWidget *Box() const { return Form->ScorePanel()->PaintBox; }
    // Notes 0-3, barline 4, the chord 5, notes 6-8, barline 9; then the voices.
    void Open(const QString &AAttachments)
    {
        TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
        AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, AEdit->GetLinesText().size()),
            u"// score\r.Options\r.Title\r.Voice\r1 2 3 5 | [135] 5 3 2 |\r.Words\r.Attachments\r"_qs + AAttachments
                + u"\r"_qs});
        Form->Redraw(false);
        Form->UndoRedo_Reset();
        Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, true));
        QApplication::processEvents();
    }
    int32_t Voice(int32_t ANumber = 0)
    {
        for (int32_t i = 0; i < Buffer().Attach_GetCount(); ++i)
            if (Buffer().Attach_IsAttachBranch(i) && ANumber-- == 0) return i;
        return -1;
    }
    // The melody of the first voice line.
    QString Melody() const
    {
        static const QRegularExpression R(QStringLiteral("Branch@[^=]*= [^{]*\\{([^}]*)\\}"));
        const QRegularExpressionMatch M = R.match(Text());
        return M.hasMatch() ? M.captured(1) : QStringLiteral("<none>");
    }
    int32_t Cursor() { return Buffer().InternalStatus.WithinSymbolEditStatusInfo.WithinSymbolPos_Branch; }
    bool Editing() { return Form->GetWithinSymbolEditEnabled(); }
    QRect AttachRect(int32_t AIndex)
    {
        TrecNbx4SymbolBufferIndex I;
        I.InitializeToAttach(AIndex);
        return Buffer().GetDeviceRectOfSymbol(I);
    }
    // What the pad posted is handled.
    static void Pump()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    static void PadKey(TPad &APad, Qt::Key AKey, Qt::KeyboardModifiers AMods = Qt::NoModifier)
    {
        QTest::keyClick(&APad, AKey, AMods);
        Pump();
    }
    // The modifiers held are those of the click (no others).
    static void PadButton(TPad &APad, int32_t ATag)
    {
        QTest::mouseClick(APad.ToolButton(ATag), Qt::LeftButton, Qt::NoModifier);
        Pump();
    }
    void ShiftDoubleClickVoice(int32_t AIndex)
    {
        const QPoint APt = AttachRect(AIndex).center();
        QTest::mouseDClick(Box(), Qt::LeftButton, Qt::ShiftModifier, APt);
        Pump();
    }
    void MainKey(Qt::Key AKey, Qt::KeyboardModifiers AMods = Qt::NoModifier)
    {
        QKeyEvent AEvent(QEvent::KeyPress, AKey, AMods);
        int32_t ACode = 0;
        uint8_t AShift = 0;
        if (Form->NormalizeKeyMessage(&AEvent, ACode, AShift)) Form->FormKeyDown(ACode, AShift);
    }
    // The whole text with one replacement applied.
    static QString Applied(QString AText, const TrecNbx4ABCTextReplaceItem &AItem)
    {
        return AText.replace(AItem.TextRange.StartIndex, AItem.TextRange.Length, AItem.NewText);
    }
};

} // namespace

TEST_F(WithinEditTest, ShiftDoubleClickOpensThePadUnderTheVoiceAndEveryKeyIsOneStepAtTheCursor)
{
    Nbx4Globals().AppOptions.General.KeyDefine.bNoteKeysHaveFourOctave = true;
    Open(VoiceLine(u"5 |"_qs));
    const int32_t AVoice = Voice();
    ASSERT_GE(AVoice, 0);
    const QRect AVoiceOnScreen = Buffer().GetSymbolRect_Screen(Buffer().Attach_GetSymbol(AVoice));
    ASSERT_FALSE(AVoiceOnScreen.isEmpty());

    struct TStep
    {
        Qt::Key Key;
        Qt::KeyboardModifiers Mods;
        const char16_t *Melody;
        int32_t Cursor;
        bool bEdit; // one undo step
    };
    const TStep ASteps[] = {
        {Qt::Key_Q, Qt::NoModifier, u"1g5 |", 0, true}, // high 1 whatever the key layout
        {Qt::Key_A, Qt::NoModifier, u"1g15 |", 1, true},
        {Qt::Key_Z, Qt::NoModifier, u"1g11d5 |", 2, true},
        {Qt::Key_NumberSign, Qt::ShiftModifier, u"1g1#1d5 |", 2, true},
        {Qt::Key_Minus, Qt::NoModifier, u"1g1#1d-5 |", 2, true}, // a half note: the cursor on its first place
        {Qt::Key_Period, Qt::NoModifier, u"1g1#1d.5 |", 2, true},
        {Qt::Key_Semicolon, Qt::NoModifier, u"1g1#1d. | 5 |", 3, true}, // the cursor on the new barline
        {Qt::Key_Backspace, Qt::NoModifier, u"1g1#1d.  5 |", 2, true},
        {Qt::Key_Left, Qt::NoModifier, u"1g1#1d.  5 |", 1, false},
        {Qt::Key_Home, Qt::NoModifier, u"1g1#1d.  5 |", -1, false},
    };
    OnPad = [&](TPad &APad) {
        // The voice is highlighted and edited in place from its start; the pad stands under it.
        EXPECT_TRUE(Editing());
        EXPECT_TRUE(Buffer().Highlight_IsAttachBranch());
        EXPECT_EQ(Buffer().Highlight_GetAttachIndex(), AVoice);
        EXPECT_EQ(Cursor(), -1);
        EXPECT_TRUE(Buffer().Attach_GetSymbol(AVoice)->bWithinSymbolEditStatus);
        EXPECT_EQ(PadGeometry.topLeft(),
            TPad::GetPadPlace(AVoiceOnScreen, PadGeometry.size(), QGuiApplication::primaryScreen()->availableGeometry()));
        EXPECT_FALSE(PadGeometry.intersects(AVoiceOnScreen));
        for (const TStep &S : ASteps) {
            const int32_t ABefore = Snapshots();
            PadKey(APad, S.Key, S.Mods);
            EXPECT_EQ(Melody().toStdString(), QString::fromUtf16(S.Melody).toStdString()) << "key " << S.Key;
            EXPECT_EQ(Cursor(), S.Cursor) << "key " << S.Key;
            EXPECT_EQ(Snapshots(), ABefore + (S.bEdit ? 1 : 0)) << "key " << S.Key;
            EXPECT_TRUE(Editing());
            EXPECT_TRUE(Buffer().Attach_GetSymbol(Voice())->bWithinSymbolEditStatus) << "key " << S.Key;
        }
        // Ctrl+Z on the pad takes back the last edit and keeps editing, the cursor where it was.
        PadKey(APad, Qt::Key_Z, Qt::ControlModifier);
        // The snapshot was taken before the cursor moved.
        EXPECT_EQ(Melody(), u"1g1#1d. | 5 |"_qs);
        EXPECT_EQ(Cursor(), 2);
        EXPECT_TRUE(Editing());
        // Enter closes the pad and ends the editing.
        PadKey(APad, Qt::Key_Return);
    };
    ShiftDoubleClickVoice(AVoice);
    EXPECT_EQ(Pads, 1);
    Pump();
    EXPECT_FALSE(Editing());
    EXPECT_TRUE(Buffer().Highlight_IsEmpty());
    EXPECT_FALSE(Buffer().Attach_GetSymbol(Voice())->bWithinSymbolEditStatus);
}

TEST_F(WithinEditTest, CtrlZRightAfterTheStartIsRedoneAndTheEditingGoesOn)
{
    Open(VoiceLine(u"1 2 |"_qs));
    // An edit before the editing began: its snapshot has the editing off.
    ASSERT_TRUE(Form->Operation_InsertSymbol_SingleNote(6, 0, 0, sd4th));
    const QString AText = Text();
    const int32_t ASnapshots = Snapshots();
    OnPad = [&](TPad &APad) {
        PadKey(APad, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Text(), AText);
        EXPECT_TRUE(Editing());
        EXPECT_EQ(Buffer().Highlight_GetAttachIndex(), Voice());
        EXPECT_TRUE(Buffer().Attach_GetSymbol(Voice())->bWithinSymbolEditStatus);
        // The pad's undo button does the same.
        PadButton(APad, 36);
        EXPECT_EQ(Text(), AText);
        EXPECT_TRUE(Editing());
        // The editing goes on at the cursor.
        PadKey(APad, Qt::Key_3);
        EXPECT_EQ(Melody(), u"31 2 |"_qs);
    };
    ShiftDoubleClickVoice(Voice());
    EXPECT_EQ(Pads, 1);
    EXPECT_EQ(Snapshots(), ASnapshots + 1);
}

TEST_F(WithinEditTest, TabAndTheDurationButtonOpenTheDurationMenuOfTheNoteAtTheCursor)
{
    Open(VoiceLine(u"1 2 |"_qs));
    OnPad = [&](TPad &APad) {
        // At home there is no note: no menu.
        PadKey(APad, Qt::Key_Tab);
        EXPECT_EQ(Form->PopupMenuForSetDuration(), nullptr);
        // The pad's focus stays where it was.
        EXPECT_TRUE(Editing());
        PadKey(APad, Qt::Key_Right);
        PadKey(APad, Qt::Key_Tab);
        TNbxPopmenu_SetDuration *AMenu = Form->PopupMenuForSetDuration();
        ASSERT_NE(AMenu, nullptr);
        EXPECT_TRUE(AMenu->isVisible());
        // Its choice is the in-place duration command.
        AMenu->ChooseItem(6); // the eighth
        Pump();
        EXPECT_EQ(Melody(), u"1_ 2 |"_qs);
        TNbx4Duration ADuration = sdNone;
        ASSERT_TRUE(Buffer().CanEditAttachBranch_GetDuration(Voice(), 0, ADuration));
        EXPECT_EQ(ADuration, sd8th);
        // The button "设 置 时 值" opens it under itself, moved up as far as the screen ends below.
        PadButton(APad, 49);
        AMenu = Form->PopupMenuForSetDuration();
        ASSERT_NE(AMenu, nullptr);
        const QWidget *AButton = APad.ToolButton(49);
        const int32_t AUnder = AButton->mapToGlobal(QPoint(0, AButton->height())).y();
        const int32_t AFits = AMenu->screen()->geometry().bottom() + 1 - AMenu->height();
        EXPECT_GE(AMenu->geometry().top(), std::min(AUnder, AFits) - 1);
        AMenu->ChooseItem(14); // the half note
        Pump();
        EXPECT_EQ(Melody(), u"1- 2 |"_qs);
        APad.btnClose->click();
    };
    ShiftDoubleClickVoice(Voice());
    Pump();
    EXPECT_FALSE(Editing());
}

TEST_F(WithinEditTest, SpaceInAnAutoAlignedVoiceShowsTheMessageAndChangesNothing)
{
    Open(VoiceLine(u"1 2 |"_qs, true));
    ASSERT_TRUE(Buffer().CanEditAttachBranch_GetAutoAlign(Voice()));
    OnPad = [&](TPad &APad) {
        PadKey(APad, Qt::Key_Right);
        const QString AText = Text();
        const int32_t ASnapshots = Snapshots();
        PadKey(APad, Qt::Key_Space);
        EXPECT_EQ(Messages, QStringList {QString::fromUtf16(u"此临时声部的“自动对齐主声部”属性已被勾选，无法调整间隔.\r\n\r\n"
                                                            u"请点击“切换对齐”按钮，然后再调整间隔。")});
        EXPECT_EQ(Text(), AText);
        EXPECT_EQ(Snapshots(), ASnapshots);
        // "切换对齐" switches the alignment off; then Space widens the gap after the note.
        PadButton(APad, 50);
        EXPECT_FALSE(Buffer().CanEditAttachBranch_GetAutoAlign(Voice()));
        const QString AUnaligned = Text();
        PadKey(APad, Qt::Key_Space);
        EXPECT_NE(Text(), AUnaligned);
        EXPECT_EQ(Snapshots(), ASnapshots + 2);
        EXPECT_EQ(Messages.size(), 1);
    };
    ShiftDoubleClickVoice(Voice());
}

TEST_F(WithinEditTest, ThePadsMoveButtonsMoveTheWholeVoiceByTheLargeAndTheSmallStep)
{
    Open(VoiceLine(u"1 2 |"_qs));
    OnPad = [&](TPad &APad) {
        const std::pair<int32_t, TNbx4InlineChangeAction> AButtons[] = {{43, aticaMoveUp_Large},
            {44, aticaMoveDown_Large}, {45, aticaMoveLeft_Small}, {46, aticaMoveRight_Small}};
        for (const auto &[Tag, Action] : AButtons) {
            TrecNbx4ABCTextReplaceItem AExpected;
            ASSERT_TRUE(Buffer().CanInlineEditAttachBranch(Voice(), Action, AExpected)) << Tag;
            const QString AWanted = Applied(Text(), AExpected);
            const int32_t ASnapshots = Snapshots();
            PadButton(APad, Tag);
            EXPECT_EQ(Text(), AWanted) << Tag;
            EXPECT_EQ(Snapshots(), ASnapshots + 1) << Tag;
            EXPECT_TRUE(Editing());
            EXPECT_TRUE(Buffer().Attach_GetSymbol(Voice())->bWithinSymbolEditStatus) << Tag;
        }
        // With Ctrl a note button adds a grace pitch to the note at the cursor, with Alt a chord pitch.
        PadKey(APad, Qt::Key_Right);
        Form->MyWM_Proc_WithinSymbolEdit_AttachBranch_ButtonClick(9, kssAlt); // middle 3
        EXPECT_EQ(Melody(), u"[13] 2 |"_qs);
        Form->MyWM_Proc_WithinSymbolEdit_AttachBranch_ButtonClick(16, kssShift); // nothing
        EXPECT_EQ(Melody(), u"[13] 2 |"_qs);
    };
    ShiftDoubleClickVoice(Voice());
}

TEST_F(WithinEditTest, EnterALeftClickAndClosingThePadEachEndTheEditing)
{
    Open(VoiceLine(u"1 2 |"_qs));
    // The answerer leaves the pad open: the main window's keys go to the editing.
    ShiftDoubleClickVoice(Voice());
    ASSERT_TRUE(Editing());
    MainKey(Qt::Key_5);
    EXPECT_EQ(Melody(), u"51 2 |"_qs);
    MainKey(Qt::Key_F11, Qt::NoModifier); // a key the table does not know goes nowhere
    EXPECT_TRUE(Editing());
    MainKey(Qt::Key_Return);
    EXPECT_FALSE(Editing());
    EXPECT_TRUE(Buffer().Highlight_IsEmpty());

    ShiftDoubleClickVoice(Voice());
    ASSERT_TRUE(Editing());
    QTest::mouseClick(Box(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(Editing());

    OnPad = [](TPad &APad) { APad.close(); };
    ShiftDoubleClickVoice(Voice());
    Pump();
    EXPECT_FALSE(Editing());
    EXPECT_EQ(Pads, 3);
}

// A voice edited in place marks its symbol in the score buffer, which a build starts without: a
// redraw while the editing goes on builds the score again even from an unchanged text, as it does
// for every other input of the build, and the editing goes on.
TEST_F(WithinEditTest, ARedrawWhileAVoiceIsEditedInPlaceBuildsTheScoreAgain)
{
    Open(VoiceLine(u"1 2 |"_qs));
    ShiftDoubleClickVoice(Voice());
    ASSERT_TRUE(Editing());
    const QString ABefore = Text();
    const int64_t ABuilds = Form->ABCSynRichEdit()->BuildCount();
    Form->Redraw(false);
    EXPECT_EQ(Text(), ABefore);
    EXPECT_EQ(Form->ABCSynRichEdit()->BuildCount(), ABuilds + 1);
    EXPECT_TRUE(Editing());
    MainKey(Qt::Key_5);
    EXPECT_EQ(Melody(), u"51 2 |"_qs);
    MainKey(Qt::Key_Return);
    EXPECT_FALSE(Editing());
}

TEST_F(WithinEditTest, CtrlShiftF11AddsABlankVoiceAtTheCaretNoteAndEditsIt)
{
    Open(QString());
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(1, true));
    OnPad = [&](TPad &APad) {
        EXPECT_TRUE(Editing());
        EXPECT_EQ(Cursor(), -1);
        PadKey(APad, Qt::Key_J);
        APad.btnClose->click();
    };
    MainKey(Qt::Key_F11, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Pads, 1);
    ASSERT_GE(Voice(), 0);
    EXPECT_EQ(Buffer().Attach_GetBasicIndex(Voice()), 1);
    EXPECT_EQ(Melody(), u"7 (  )"_qs);
    EXPECT_FALSE(Editing());

    // Not while a voice is edited in place.
    OnPad = nullptr;
    Pump(); // the first pad's closing
    ShiftDoubleClickVoice(Voice());
    ASSERT_TRUE(Editing());
    EXPECT_FALSE(Form->Operation_AddAttachBranch_WithinSymbolEdit());
}

TEST_F(WithinEditTest, TheVoiceDialogsInPlaceButtonEditsTheNewVoiceInPlace)
{
    Open(QString());
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(2, true));
    OnPad = [&](TPad &APad) {
        EXPECT_TRUE(Editing());
        EXPECT_EQ(Buffer().Attach_GetBasicIndex(Buffer().Highlight_GetAttachIndex()), 2);
        PadButton(APad, 0); // the high 1
        EXPECT_EQ(Melody(), u"1g (  )"_qs);
        APad.btnClose->click();
    };
    ASSERT_TRUE(Form->Operation_AddAttachBranch_Normal(false));
    EXPECT_EQ(Pads, 1);
    EXPECT_FALSE(Editing());
}

TEST_F(WithinEditTest, TheExtendMenuWidthAndTransposeCommandsWorkOnTheWholeHighlightedVoice)
{
    Open(VoiceLine(u"5"_qs) + u"\r"_qs + VoiceLine(u"1 2 |"_qs).replace(u"@@1("_qs, u"@@6("_qs));
    Form->SetEditMode(emExtend);
    TrecNbx4Highlight H;
    // A voice of one symbol has no width to change: nothing happens.
    H.InitializeToAttach(Voice(0));
    Form->SetHighlight(H);
    const QString AText = Text();
    const int32_t ASnapshots = Snapshots();
    EXPECT_FALSE(Form->Operation_AdjustWidthOfAttachBranch_Highlight(-1.0f));
    EXPECT_EQ(Text(), AText);
    EXPECT_EQ(Snapshots(), ASnapshots);

    H.InitializeToAttach(Voice(1));
    Form->SetHighlight(H);
    // An octave up, the whole voice.
    EXPECT_TRUE(Form->WithinEdit_Transpose(12, true, false));
    EXPECT_TRUE(Text().contains(u"{1g 2g |}"_qs)) << Text().toStdString();
    EXPECT_EQ(Snapshots(), ASnapshots + 1);
    EXPECT_TRUE(Form->Operation_AdjustWidthOfAttachBranch_Highlight(1.0f));
    EXPECT_TRUE(Text().contains(u"{1g{C:"_qs)) << Text().toStdString();
    EXPECT_EQ(Snapshots(), ASnapshots + 2);
}

TEST_F(WithinEditTest, ThePageShowsTheFrameAroundTheVoiceAndTheCursorAfterTheThirdTypedNote)
{
    Open(VoiceLine(u"(  )"_qs));
    ShiftDoubleClickVoice(Voice());
    ASSERT_TRUE(Editing());
    MainKey(Qt::Key_1);
    MainKey(Qt::Key_2);
    MainKey(Qt::Key_3);
    ASSERT_EQ(Melody(), u"123 (  )"_qs);
    ASSERT_EQ(Cursor(), 2);
    Form->ScorePanel()->PaintBox->update();
    QApplication::processEvents();
    const QImage AShot = Box()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    AShot.save(QStringLiteral("WithinEditThreeNotes.png"));

    // The cursor: the green bar right of the third note.
    QRect ACursor;
    ASSERT_TRUE(Buffer().WithinSymbolEdit_GetCursorRect_View(ACursor));
    int32_t AGreen = 0;
    for (int y = ACursor.top(); y <= ACursor.bottom(); ++y)
        for (int x = ACursor.left(); x <= ACursor.right(); ++x)
            AGreen += AShot.pixel(x, y) == qRgb(0, 255, 0);
    EXPECT_GT(AGreen, ACursor.height() / 2);
    // The frame: blue dashes 5 pixels outside the voice's bounds.
    // The frame: blue dashes a few pixels outside the voice, on all four sides.
    const QRect AOnScreen = Buffer().GetSymbolRect_Screen(Buffer().Attach_GetSymbol(Voice()));
    const QRect AVoice(Box()->mapFromGlobal(AOnScreen.topLeft()), AOnScreen.size());
    const auto BlueIn = [&AShot](const QRect &ABand) {
        int32_t ACount = 0;
        for (int y = ABand.top(); y <= ABand.bottom(); ++y)
            for (int x = ABand.left(); x <= ABand.right(); ++x) {
                const QColor C = AShot.pixelColor(x, y);
                ACount += C.blue() > C.red() + 40 && C.blue() > C.green() + 40;
            }
        return ACount;
    };
    EXPECT_GT(BlueIn(QRect(AVoice.left(), AVoice.top() - 8, AVoice.width(), 6)), AVoice.width() / 4);
    EXPECT_GT(BlueIn(QRect(AVoice.left(), AVoice.bottom() + 2, AVoice.width(), 6)), AVoice.width() / 4);
    EXPECT_GT(BlueIn(QRect(AVoice.left() - 8, AVoice.top(), 6, AVoice.height())), AVoice.height() / 4);
    EXPECT_GT(BlueIn(QRect(AVoice.right() + 2, AVoice.top(), 6, AVoice.height())), AVoice.height() / 4);
    // Nothing of it inside.
    EXPECT_EQ(BlueIn(AVoice.adjusted(2, 2, -2, -2)), 0);
}

// An in-place edit paints the rebuilt score once, with the cursor already moved past the typed note:
// a repaint of the score as it stands afterwards changes not a pixel, and undo still finds the
// cursor where the note was typed.
TEST_F(WithinEditTest, AnInPlaceNoteIsPaintedOnceWithItsCursorAlreadyMoved)
{
    Open(VoiceLine(u"(  )"_qs));
    ShiftDoubleClickVoice(Voice());
    ASSERT_TRUE(Editing());
    for (const Qt::Key AKey : {Qt::Key_1, Qt::Key_2}) {
        MainKey(AKey);
        const QImage APainted = Form->ScorePanel()->PaintBox->MemBitmap().copy();
        Form->Redraw_Fast(false);
        EXPECT_TRUE(APainted == Form->ScorePanel()->PaintBox->MemBitmap()) << "key " << AKey;
    }
    ASSERT_EQ(Melody(), u"12 (  )"_qs);
    ASSERT_EQ(Cursor(), 1);
    // The first note's snapshot: its text, the cursor before the note.
    Form->Operation_Undo();
    EXPECT_EQ(Melody(), u"1 (  )"_qs);
    EXPECT_EQ(Cursor(), -1);
    EXPECT_TRUE(Editing());
}

} // namespace WithinEditTest_cpp
