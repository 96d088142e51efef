// The keys of the extend, page and layout modes on the real window: keys go through the translator
// and the window's dispatch. The arrow tables are read through the inline-step seam; the other rows
// are checked by what they do to a small song (two verses, a slur, an attached arc, a framed bar
// number, a bracket over two lines).

#include "Nbx4.ABC.TextReplace.h"
#include "Nbx4.Form.EditAttachArc.h"
#include "Nbx4.Form.EditAttachBrace.h"
#include "Nbx4.Form.EditAttachFangZi.h"
#include "Nbx4.Form.EditAttachOften.h"
#include "Nbx4.Form.EditAttachText.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.UndoRedo.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ABCSynRichEdit.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

#include <optional>
#include <typeinfo>

namespace KeysModesTest_cpp {

namespace {

const QString cSong = u"// score\r.Options\r.Title\r.Voice\r"
                      u"(1 2) 3 4 | 5 6 7 1 | $\r"
                      u"1 2 3 4 | 5 6 7 1 |\r"
                      u".Words\r"
                      u"W1@1,1: 天 地 人 和\r"
                      u"W2@1,1: 春 夏 秋 冬\r"
                      u".Attachments\r"
                      u"Text@@6(0.00,-2.50) = Default, {bny:09,1}\r"
                      u"Arc@@3(0.00,-1.60) = Full, 0, 20.00, 0.00, 0, False, 0, True\r"
                      u"Brace@@1(-1.50,-0.50) = ZhiKuoHao, Right, 15, []\r"
                      u"Text@@7(0.00,-2.50) = Default, Hi\r"
                      u"FangZi@@8(0.00,-2.89) = Full, 10.00, 1., False, False\r"_qs;

constexpr Qt::KeyboardModifiers None = Qt::NoModifier;
constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers Alt = Qt::AltModifier;

class KeysModesTest : public Nbx4MainWindowTest
{
protected:
    TNbx4SimpleBuffer &Buffer() const { return *Form->GetSimpleBuffer(); }
    // A key as the page view hands it on: translated, then dispatched; True when handled.
    bool Key(Qt::Key AKey, Qt::KeyboardModifiers AModifiers = None)
    {
        QKeyEvent AEvent(QEvent::KeyPress, AKey, AModifiers);
        int32_t ACode = 0;
        uint8_t AShift = 0;
        return Form->NormalizeKeyMessage(&AEvent, ACode, AShift) && Form->FormKeyDown(ACode, AShift);
    }
    // The first attached symbol the test accepts.
    int32_t FindAttach(bool (TNbx4SimpleBuffer::*AIs)(int32_t) const) const
    {
        for (int32_t I = 0; I < Buffer().Attach_GetCount(); ++I)
            if ((Buffer().*AIs)(I)) return I;
        return -1;
    }
    int32_t AttachOfItem(int32_t AAttachmentsIndex) const
    {
        return Buffer().Attachments_GetAttachIndexFromAttachmentsIndex(AAttachmentsIndex);
    }
    void HighlightAttach(int32_t AAttachIndex)
    {
        ASSERT_GE(AAttachIndex, 0);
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
};

} // namespace

// The three arrow tables: the step the seam receives for a key, its modifiers and the highlighted
// attachment (a volta line is line-like, a text is not); none where the table gives none.
TEST_F(KeysModesTest, ArrowKeysGiveTheStepOfTheirTable)
{
    Open(cSong);
    std::optional<TNbx4InlineChangeAction> Received;
    Form->InlineChangeSeam = [&Received](TNbx4InlineChangeAction A) {
        Received = A;
        return true;
    };
    const int32_t TextItem = 3, VoltaItem = 4;
    struct Case
    {
        TNbx4EditMode Mode;
        int32_t Item;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        TNbx4InlineChangeAction Expected; // aticaNone: the seam receives nothing
    };
    const Case Cases[] = {
        {emExtend, TextItem, Qt::Key_Left, None, aticaMoveLeft_Small},
        {emExtend, VoltaItem, Qt::Key_Down, None, aticaMoveDown_Small},
        {emExtend, TextItem, Qt::Key_Up, Shift, aticaMoveUp_Large},
        {emExtend, VoltaItem, Qt::Key_Left, Ctrl, aticaLength_Horz_Narrow_Small}, // shortens a volta
        {emExtend, TextItem, Qt::Key_Left, Ctrl, aticaSizeX_Narrow_Small}, // narrows a text
        {emExtend, VoltaItem, Qt::Key_Down, Ctrl | Shift, aticaLength_Vert_Enlarge_Large},
        {emExtend, TextItem, Qt::Key_Right, Ctrl | Shift, aticaSizeX_Enlarge_Large},
        {emExtend, TextItem, Qt::Key_Up, Ctrl | Shift, aticaSizeY_Narrow_Large},
        {emExtend, TextItem, Qt::Key_Left, Alt, aticaRotate_CounterClockwise_Small},
        {emExtend, VoltaItem, Qt::Key_Right, Shift | Alt, aticaRotate_Clockwise_Large},
        {emExtend, TextItem, Qt::Key_Up, Alt, aticaSizeXY_Enlarge_Small},
        {emExtend, TextItem, Qt::Key_Down, Shift | Alt, aticaSizeXY_Narrow_Large},
        {emExtend, TextItem, Qt::Key_Left, Ctrl | Alt, aticaNone},
        {emLayout, TextItem, Qt::Key_Left, Alt, aticaMirror}, // mirrors where the extend mode rotates
        {emLayout, TextItem, Qt::Key_Right, Alt, aticaRotate_Clockwise_Large},
        {emLayout, TextItem, Qt::Key_Down, Alt, aticaSizeXY_Narrow_Small},
        {emLayout, VoltaItem, Qt::Key_Left, Ctrl, aticaSizeX_Narrow_Small}, // no lengths in the layout mode
        {emLayout, TextItem, Qt::Key_Down, Ctrl | Shift, aticaSizeY_Enlarge_Large},
        {emLayout, TextItem, Qt::Key_Right, Shift, aticaMoveRight_Large},
        {emLayout, TextItem, Qt::Key_Left, Shift | Alt, aticaNone},
        {emLayout, TextItem, Qt::Key_Up, Shift | Alt, aticaSizeXY_Enlarge_Large},
        {emLayout, TextItem, Qt::Key_Up, Ctrl | Shift | Alt, aticaNone},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(C.Mode) << " item " << C.Item << " key " << C.Key
                                        << " modifiers " << C.Modifiers.toInt());
        Form->SetEditMode(C.Mode);
        HighlightAttach(AttachOfItem(C.Item));
        Received.reset();
        Key(C.Key, C.Modifiers);
        if (C.Expected == aticaNone)
            EXPECT_FALSE(Received.has_value());
        else
            EXPECT_EQ(Received.value_or(aticaNone), C.Expected);
    }
    // A highlighted basic symbol takes no inline step.
    Form->SetEditMode(emLayout);
    HighlightBasic(1);
    Received.reset();
    Key(Qt::Key_Left, Alt);
    EXPECT_FALSE(Received.has_value());
}

// Without the seam the steps reach the attachment: Ctrl+Left shortens the volta line in the extend
// mode, Alt+Left mirrors the text in the layout mode; one undo step each.
TEST_F(KeysModesTest, ArrowStepsChangeTheHighlightedAttachment)
{
    Open(cSong);
    Form->SetEditMode(emExtend);
    HighlightAttach(AttachOfItem(4));
    const float Length = Buffer().Attachments_GetPtr_FromAttachmentsIndex(4)->FangZi.Length;
    EXPECT_TRUE(Key(Qt::Key_Left, Ctrl));
    EXPECT_LT(Buffer().Attachments_GetPtr_FromAttachmentsIndex(4)->FangZi.Length, Length);
    EXPECT_EQ(Snapshots(), 2);

    Form->SetEditMode(emLayout);
    HighlightAttach(AttachOfItem(3));
    EXPECT_FALSE(Buffer().Attachments_GetPtr_FromAttachmentsIndex(3)->Text.Transform.bMirror);
    EXPECT_TRUE(Key(Qt::Key_Left, Alt));
    EXPECT_TRUE(Buffer().Attachments_GetPtr_FromAttachmentsIndex(3)->Text.Transform.bMirror);
    EXPECT_EQ(Snapshots(), 3);
}

TEST_F(KeysModesTest, ExtendModeKeysOfVersesArcsAndTexts)
{
    Open(cSong);
    Form->SetEditMode(emExtend);

    // A verse: Ctrl+Up raises it by 0.5, Ctrl+Shift+Up by 0.1.
    const int32_t Syllable = FindAttach(&TNbx4SimpleBuffer::Attach_IsLyric);
    HighlightAttach(Syllable);
    const float V0 = Buffer().Lyric_GetActualVerseVertLocation(0, 0);
    EXPECT_TRUE(Key(Qt::Key_Up, Ctrl));
    EXPECT_NEAR(Buffer().Lyric_GetActualVerseVertLocation(0, 0), V0 - 0.5f, 0.006f);
    EXPECT_TRUE(Key(Qt::Key_Up, Ctrl | Shift));
    EXPECT_NEAR(Buffer().Lyric_GetActualVerseVertLocation(0, 0), V0 - 0.6f, 0.006f);

    // On a note without attachments the same keys change nothing: Ctrl+Up is no key of a note, and
    // Ctrl+Shift+Up moves the note's attachments, of which it has none.
    HighlightBasic(1);
    QString Before = Text();
    EXPECT_FALSE(Key(Qt::Key_Up, Ctrl));
    Key(Qt::Key_Up, Ctrl | Shift);
    EXPECT_EQ(Text(), Before);

    // The slur moves by 0.1 with Up or Down whatever the modifiers; Left and Right do nothing.
    HighlightAttach(FindAttach(&TNbx4SimpleBuffer::Attach_IsArc));
    const float Arc0 = Buffer().ArcInfoArray[0].ABCInfo.VertOffsetCoef;
    EXPECT_TRUE(Key(Qt::Key_Down, Ctrl | Alt));
    EXPECT_NEAR(Buffer().ArcInfoArray[0].ABCInfo.VertOffsetCoef, Arc0 + 0.1f, 0.006f);
    EXPECT_TRUE(Key(Qt::Key_Up, Shift));
    EXPECT_TRUE(Key(Qt::Key_Up));
    EXPECT_NEAR(Buffer().ArcInfoArray[0].ABCInfo.VertOffsetCoef, Arc0 - 0.1f, 0.006f);
    Before = Text();
    EXPECT_FALSE(Key(Qt::Key_Left));
    EXPECT_FALSE(Key(Qt::Key_Right, Shift));
    EXPECT_EQ(Text(), Before);
    // A digit gives the slur its tuplet number.
    EXPECT_TRUE(Key(Qt::Key_3));
    EXPECT_EQ(Buffer().ArcInfoArray[0].ABCInfo.TupletNumber, 3);

    // A digit sets the attached arc's tuplet number.
    HighlightAttach(AttachOfItem(1));
    EXPECT_TRUE(Key(Qt::Key_3));
    EXPECT_TRUE(Text().contains(u"Arc@@3(0.00,-1.60) = Full, 0, 20.00, 0.00, 3,"_qs)) << Text().toStdString();

    // PageUp on the framed bar number lowers it by one.
    HighlightAttach(AttachOfItem(0));
    EXPECT_TRUE(Key(Qt::Key_PageUp));
    EXPECT_TRUE(Text().contains(u"{bny:08,1}"_qs)) << Text().toStdString();

    // The bracket's letters are taken (their work is tested with a real system), though this bracket
    // hangs on one line and makes no system, so nothing changes.
    HighlightAttach(AttachOfItem(2));
    EXPECT_TRUE(Buffer().Highlight_IsAttachBrace());
    Before = Text();
    EXPECT_TRUE(Key(Qt::Key_A));
    EXPECT_EQ(Text(), Before);

    // Space on a syllable moves its verse one note to the right; the other verse stays.
    const auto NoteOfVerse = [this](int32_t AVerse) {
        return Buffer().Attach_GetBasicIndex(Buffer().Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerse).StartIndex);
    };
    HighlightAttach(Buffer().Lyric_GetAttachIndexRangeFromVerseBufferIndex(0).StartIndex);
    const int32_t Note0 = NoteOfVerse(0), Note1 = NoteOfVerse(1);
    EXPECT_TRUE(Key(Qt::Key_Space));
    EXPECT_GT(NoteOfVerse(0), Note0);
    EXPECT_EQ(NoteOfVerse(1), Note1);
}

// Delete with nothing the extend mode can delete goes through every table and is dropped.
TEST_F(KeysModesTest, DeleteWithNothingToDeleteFallsThroughAndIsDropped)
{
    Open(cSong);
    Form->SetEditMode(emExtend);
    Form->SetHighlight(TrecNbx4Highlight());
    const QString Before = Text();
    EXPECT_FALSE(Key(Qt::Key_Delete));
    EXPECT_EQ(Text(), Before);
    EXPECT_EQ(Snapshots(), 1);
}

// PageUp goes to the previous page in the layout mode with any modifiers; in the standard mode only
// without.
TEST_F(KeysModesTest, PageUpInTheLayoutModeTakesAnyModifiers)
{
    Open(u"// score\r.Options\r.Title\r.Voice\r1 2 3 4 | 5 6 7 1 | $(False,0.00,1.00,True)\r1 2 3 4 | 5 6 7 1 | $\r"
         u".Words\r"_qs);
    ASSERT_EQ(Buffer().GetPagesCount(), 2);
    const int32_t Last = Buffer().Basic_GetLast();
    const auto PageOfCaret = [this] { return Buffer().GetPageIndexFromBasicIndex(Buffer().GetCaretEditPos()); };
    const auto CaretToEnd = [&] {
        Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(Last, true));
        ASSERT_EQ(PageOfCaret(), 1);
    };

    CaretToEnd();
    EXPECT_FALSE(Key(Qt::Key_PageUp, Ctrl));
    EXPECT_EQ(PageOfCaret(), 1);
    EXPECT_TRUE(Key(Qt::Key_PageUp));
    EXPECT_EQ(PageOfCaret(), 0);

    Form->SetEditMode(emLayout);
    CaretToEnd();
    EXPECT_TRUE(Key(Qt::Key_PageUp, Ctrl | Shift));
    EXPECT_EQ(PageOfCaret(), 0);
    // Handled even where the caret cannot move.
    EXPECT_TRUE(Key(Qt::Key_PageUp, Alt));
    EXPECT_EQ(PageOfCaret(), 0);
}

TEST_F(KeysModesTest, LayoutModeMovesMeasuresJustifiesAndLocksLines)
{
    Open(u"// score\r.Options\r.Title\r.Voice\r1 2 3 4 | 5 6 7 1 | $\r1 2 3 4 | 5 6 7 1 |\r.Words\r"_qs);
    Form->SetEditMode(emLayout);
    ASSERT_EQ(Buffer().Line_GetMeasureCount(0), 2);
    // Shift+Enter moves the measures from the caret's on out to the next line; Shift+Backspace takes
    // the whole next line in.
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(5, true)); // the first note of the second measure
    EXPECT_TRUE(Key(Qt::Key_Return, Shift));
    EXPECT_EQ(Buffer().Line_GetMeasureCount(0), 1);
    EXPECT_EQ(Buffer().Line_GetMeasureCount(1), 3);
    EXPECT_EQ(Snapshots(), 2);
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(1, true));
    EXPECT_TRUE(Key(Qt::Key_Backspace, Shift));
    EXPECT_EQ(Buffer().Line_GetMeasureCount(0), 4);
    EXPECT_EQ(Buffer().Line_GetCount(), 1);
    EXPECT_EQ(Snapshots(), 3);

    // F4 justifies the selected lines.
    Form->Operation_SelectAll();
    const QString Before = Text();
    EXPECT_TRUE(Key(Qt::Key_F4));
    EXPECT_NE(Text(), Before);
    EXPECT_EQ(Snapshots(), 4);

    // Alt+F8 turns the line lock on and off.
    EXPECT_FALSE(Form->IsKeepWidthMode());
    EXPECT_TRUE(Key(Qt::Key_F8, Alt));
    EXPECT_TRUE(Form->IsKeepWidthMode());
    EXPECT_TRUE(Key(Qt::Key_F8, Alt));
    EXPECT_FALSE(Form->IsKeepWidthMode());
}

// The page mode: Tab cycles the page symbols, the arrows move the highlighted one (Shift by the large
// step, other modifiers not at all) and Delete removes it.
TEST_F(KeysModesTest, PageModeMovesAndDeletesTheHighlightedPageSymbol)
{
    Open(u"// score\r.Options\r.Title\r.Voice\r1 2 3 4 |\r.Words\r.Page\rMemo@1,20,20 = 0, Memo1, AlignLeft, False, one\r"_qs);
    Form->SetEditMode(emPage);
    EXPECT_TRUE(Key(Qt::Key_Tab));
    ASSERT_EQ(Form->GetHighlight().PageSymbolIndex, 0);
    EXPECT_TRUE(Key(Qt::Key_Down));
    EXPECT_TRUE(Text().contains(u"Memo@1,20,20.5"_qs) || Text().contains(u"Memo@1,20.00,20.50"_qs)) << Text().toStdString();
    EXPECT_TRUE(Key(Qt::Key_Right, Shift));
    EXPECT_TRUE(Text().contains(u"22.5"_qs)) << Text().toStdString();
    const QString Before = Text();
    EXPECT_TRUE(Key(Qt::Key_Right, Ctrl));
    EXPECT_EQ(Text(), Before);
    EXPECT_TRUE(Key(Qt::Key_Delete));
    EXPECT_FALSE(Text().contains(u"Memo@"_qs));
}

// Enter in the extend mode opens the dialog of the highlighted symbol's kind; cancelled, nothing changes.
TEST_F(KeysModesTest, EnterInTheExtendModeOpensTheDialogOfTheHighlightedKind)
{
    Open(cSong);
    Form->SetEditMode(emExtend);
    QStringList Dialogs;
    TNbx4HMICommon::SetModalAnswerer([&Dialogs](QDialog *AForm) -> int {
        Dialogs << QString::fromLatin1(typeid(*AForm).name());
        return mrCancel;
    });
    struct Case
    {
        const char *What;
        std::function<void()> Highlight;
        const char *Dialog; // the class name the dialog's type name holds
    };
    const Case Cases[] = {
        {"note", [this] { HighlightBasic(1); }, "TNbx4FormEditNote"},
        {"attached text", [this] { HighlightAttach(AttachOfItem(3)); }, "TNbx4FormEditAttachText"},
        {"attached arc", [this] { HighlightAttach(AttachOfItem(1)); }, "TNbx4FormEditAttachArc"},
        {"syllable", [this] { HighlightAttach(FindAttach(&TNbx4SimpleBuffer::Attach_IsLyric)); }, "TNbx4FormEditLyricVerse"},
    };
    const QString Before = Text();
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.What);
        Dialogs.clear();
        C.Highlight();
        Key(Qt::Key_Return);
        ASSERT_EQ(Dialogs.size(), 1);
        EXPECT_TRUE(Dialogs[0].contains(QLatin1String(C.Dialog))) << Dialogs[0].toStdString();
    }
    EXPECT_EQ(Text(), Before);
    TNbx4HMICommon::SetModalAnswerer({});
}

// Enter on a highlighted mark of each kind: its real dialog opens on the mark as stored, a new X
// offset and OK rewrite that mark's line of the text (its Y offset kept) and no other line, in one
// undo step.
TEST_F(KeysModesTest, EnterOnAHighlightedMarkRewritesItThroughItsDialog)
{
    const QString AOften = u"Often@@2(-1.00,-0.80) = HuanQi, {}, []\r"_qs;
    // Sets the X offset of a form of type TForm and presses OK; anything else is cancelled.
    const auto SetOffsetX = [](auto *AForm, QDialog *ADialog, QString &AShown) {
        if (!AForm) return int(mrCancel);
        ADialog->show();
        AShown = AForm->ledOffsetCoefX->text();
        AForm->ledOffsetCoefX->setText(u"1.25"_qs);
        AForm->btnOK->click();
        return ADialog->result();
    };
    struct Case
    {
        const char *What;
        int32_t Item; // the .Attachments item
        const char *Prefix; // its line's start
        QString Shown; // the X offset the dialog shows
        std::function<int(QDialog *, QString &)> Answer;
    };
    const Case Cases[] = {
        {"attached arc", 1, "Arc@@3(", u"0.00"_qs,
            [&](QDialog *D, QString &S) { return SetOffsetX(dynamic_cast<TNbx4FormEditAttachArc *>(D), D, S); }},
        {"brace", 2, "Brace@@1(", u"-1.50"_qs,
            [&](QDialog *D, QString &S) { return SetOffsetX(dynamic_cast<TNbx4FormEditAttachBrace *>(D), D, S); }},
        {"attached text", 3, "Text@@7(", u"0.00"_qs,
            [&](QDialog *D, QString &S) { return SetOffsetX(dynamic_cast<TNbx4FormEditAttachText *>(D), D, S); }},
        {"volta", 4, "FangZi@@8(", u"0.00"_qs,
            [&](QDialog *D, QString &S) { return SetOffsetX(dynamic_cast<TNbx4FormEditAttachFangZi *>(D), D, S); }},
        {"often-used mark", 5, "Often@@2(", u"-1.00"_qs,
            [&](QDialog *D, QString &S) { return SetOffsetX(dynamic_cast<TNbx4FormEditAttachOften *>(D), D, S); }},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.What);
        Open(cSong + AOften);
        Form->SetEditMode(emExtend);
        HighlightAttach(AttachOfItem(C.Item));
        QString AShown;
        int32_t ADialogs = 0;
        TNbx4HMICommon::SetModalAnswerer([&](QDialog *AForm) -> int {
            ++ADialogs;
            return C.Answer(AForm, AShown);
        });
        const QStringList ABefore = Text().split(u'\r');
        EXPECT_TRUE(Key(Qt::Key_Return));
        TNbx4HMICommon::SetModalAnswerer({});
        EXPECT_EQ(ADialogs, 1);
        EXPECT_EQ(AShown.toFloat(), C.Shown.toFloat()) << AShown.toStdString();
        const QStringList AAfter = Text().split(u'\r');
        ASSERT_EQ(AAfter.size(), ABefore.size());
        for (qsizetype I = 0; I < AAfter.size(); ++I) {
            if (!ABefore[I].startsWith(QLatin1String(C.Prefix))) {
                EXPECT_EQ(AAfter[I], ABefore[I]);
                continue;
            }
            // The new X offset beside the Y offset it had.
            const QString AY = ABefore[I].section(u',', 1).section(u')', 0, 0);
            EXPECT_TRUE(AAfter[I].startsWith(QLatin1String(C.Prefix) + u"1.25,"_qs + AY + u')'))
                << AAfter[I].toStdString();
        }
        EXPECT_EQ(Snapshots(), 2);
    }
}

// The layout mode's [ and ] are the standard mode's rows; Ctrl+M indents the caret's paragraph by one
// grid step and Ctrl+Alt+M removes the indent, one undo step each.
TEST_F(KeysModesTest, LayoutModeSharesTheBracketRowsAndIndentsParagraphs)
{
    Open(u"// score\r.Options\r.Title\r.Voice\r1 2 | $ 3 4 | $\r.Words\r"_qs);
    Form->SetEditMode(emLayout);
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, true));
    EXPECT_TRUE(Form->FormKeyDown(Nbx4VK::BracketRight, kssShift));
    EXPECT_NEAR(Buffer().Paragraph_GetParagraphGapCoef(0), 1.1f, 0.001f);
    EXPECT_EQ(Snapshots(), 2);

    const QString Plain = Text();
    EXPECT_TRUE(Key(Qt::Key_M, Ctrl));
    const QString Indented = Text();
    EXPECT_NE(Indented, Plain);
    EXPECT_EQ(Snapshots(), 3);
    EXPECT_TRUE(Key(Qt::Key_M, Ctrl | Alt));
    EXPECT_NE(Text(), Indented);
    EXPECT_EQ(Snapshots(), 4);
}

} // namespace KeysModesTest_cpp
