// The duration, rhythm-pattern and part-name menus on the real main window offscreen: opened by
// their keys and commands, answered with QTest keys on the real popups; the automatic barline of
// the pattern key when no pattern fits; the statistics window of a small song; and the two grid
// menus written as PNGs into the working folder for looking at.

#include "MyUtils.PopupGrid.h"
#include "Nbx4.Component.PopupMenu_SetDuration.h"
#include "Nbx4.Form.DocInfo.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ABCSynRichEdit.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace PopupMenusTest_cpp {

namespace {

// Drives the popup menus through the form's own key handler and checks the score text they leave
// behind. Open loads a small score with a fresh undo history, Caret or Select picks the target,
// Key opens a menu, and QTest keys or a direct click call answer it. Melody reads the voice
// section back as text, and Snapshots tells one undo step from none. Open has to come first, since
// the indexes given to Caret and Select count the symbols of the score it builds.
class PopupMenusTest : public Nbx4MainWindowTest
{
protected:
    void TearDown() override
    {
        // The answerer is shared by the whole program and may hold a lambda that captures a test's
        // locals by reference, so it is cleared before the window goes down.
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4MainWindowTest::TearDown();
    }
    TNbx4SimpleBuffer &Buffer() { return *Form->GetSimpleBuffer(); }
    QString Melody() const
    {
        const QString T = Form->ABCSynRichEdit()->GetLinesText();
        // The 7 is the length of ".Voice" plus its carriage return, so AStart is the first
        // character of the melody.
        const int32_t AStart = int32_t(T.indexOf(QStringLiteral(".Voice\r"))) + 7;
        // The melody ends before the next line that starts with a dot. If no section follows,
        // indexOf gives -1, the length turns negative and mid returns the rest of the text;
        // trimmed then drops the last carriage return.
        return T.mid(AStart, T.indexOf(QStringLiteral("\r."), AStart) - AStart).trimmed();
    }
    void Open(const QString &AMelody, const QString &AMore = QString())
    {
        TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
        AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, AEdit->GetLinesText().size()),
            QStringLiteral("// score\r.Options\r.Title\r.Voice\r") + AMelody + QStringLiteral("\r") + AMore});
        // The order matters: the redraw builds the new score, the reset then makes it the start of
        // the undo history, and the caret comes last because its index refers to the new symbols.
        Form->Redraw(false);
        Form->UndoRedo_Reset();
        Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, true));
    }
    void Caret(int32_t AIndex) { Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(AIndex, true)); }
    void Select(int32_t AFirst, int32_t ALast)
    {
        // Both ends are included: Select(0, 0) takes one note and Select(0, 3) takes four.
        Form->SetSelection(Buffer().GetSelectionForBasicIndexRange(TRkRange::Create2(AFirst, ALast)));
    }
    void Key(int32_t AKey)
    {
        // Calls the handler directly with no modifier keys, so the result does not depend on which
        // widget has the focus.
        Form->FormKeyDown(AKey, 0);
        QCoreApplication::processEvents(); // the posted messages of Tab and the pattern key
    }
    // All three channels must be below 100, so a strong colour such as pure red does not count as
    // ink.
    static bool IsDark(QRgb C) { return qRed(C) < 100 && qGreen(C) < 100 && qBlue(C) < 100; }
    static int32_t DarkPixels(const QImage &APicture, const QRect &ARect)
    {
        int32_t N = 0;
        // Clipped to the picture so that pixel is not asked for a point outside it; a rectangle
        // wholly outside counts 0.
        const QRect R = ARect.intersected(APicture.rect());
        for (int y = R.top(); y <= R.bottom(); ++y)
            for (int x = R.left(); x <= R.right(); ++x) N += IsDark(APicture.pixel(x, y)) ? 1 : 0;
        return N;
    }
    // Every item's notes lie in its own cell: ink right of its key, none on the rows between cells.
    static void ExpectNotesInsideTheirCells(TRkPopupGrid &AMenu, int32_t ANotesRight)
    {
        const QImage APicture = AMenu.Render().convertToFormat(QImage::Format_ARGB32);
        for (int32_t I = 0; I < AMenu.Count(); ++I) {
            const QRect R = AMenu.ItemRect(I);
            // The first 33 pixels of a cell hold its key and are skipped. In a cell 50 high this
            // looks at rows 2 to 47, and there must be some ink.
            EXPECT_GT(DarkPixels(APicture, QRect(R.left() + 33, R.top() + 2, ANotesRight - 33, R.height() - 4)), 0) << I;
            EXPECT_EQ(DarkPixels(APicture, QRect(R.left() + 33, R.top(), ANotesRight - 33, 1)), 0) << I;
            // QRect's bottom is the last row inside the cell, so these are its last two rows, 48
            // and 49 of a cell 50 high.
            EXPECT_EQ(DarkPixels(APicture, QRect(R.left() + 33, R.bottom() - 1, ANotesRight - 33, 2)), 0) << I;
        }
    }
};

} // namespace

TEST_F(PopupMenusTest, TheDurationMenuChoosesByItsKeys)
{
    Open(QStringLiteral("1_ 2 0 3"));
    // After a rest: no menu.
    Caret(2);
    Key(Nbx4VK::Tab);
    EXPECT_EQ(Form->PopupMenuForSetDuration(), nullptr);

    struct Case
    {
        // Each case starts from the melody the one before it left: 1_ becomes 1, then 1_ again,
        // then 1---. Every choice is therefore a real change and adds one undo step; reordering
        // the cases could break that.
        int Key;
        const char *Melody;
    } const Cases[] = {{Qt::Key_Space, "1 2 0 3"}, {Qt::Key_7, "1_ 2 0 3"}, {Qt::Key_H, "1--- 2 0 3"}};
    int32_t ASteps = Snapshots();
    for (const Case &C : Cases) {
        Caret(0);
        // A count other than 0 is set so that the reset shows. This menu clears it on opening,
        // while the pattern menu clears it only when an item is chosen.
        Form->NotesTypedInRowCount = 3;
        Key(Nbx4VK::Tab);
        TNbxPopmenu_SetDuration *AMenu = Form->PopupMenuForSetDuration();
        ASSERT_NE(AMenu, nullptr);
        EXPECT_TRUE(AMenu->isVisible());
        EXPECT_EQ(Form->NotesTypedInRowCount, 0);
        // "B" names no item: the menu stays and nothing changes.
        QTest::keyClick(AMenu, Qt::Key_B);
        EXPECT_TRUE(AMenu->isVisible());
        EXPECT_EQ(Snapshots(), ASteps);
        QTest::keyClick(AMenu, Qt::Key(C.Key));
        EXPECT_FALSE(AMenu->isVisible());
        EXPECT_EQ(Melody(), QString::fromUtf8(C.Melody));
        // Exactly one more snapshot for each choice; the increment also sets the base for the next
        // case.
        EXPECT_EQ(Snapshots(), ++ASteps);
    }
    // Escape closes it without a choice.
    Key(Nbx4VK::Tab);
    QTest::keyClick(Form->PopupMenuForSetDuration(), Qt::Key_Escape);
    EXPECT_FALSE(Form->PopupMenuForSetDuration()->isVisible());
    EXPECT_EQ(Snapshots(), ASteps);
}

TEST_F(PopupMenusTest, ThePatternKeyOpensTheDurationMenuForOneNoteElseThePatterns)
{
    Nbx4Globals().AppOptions.General.bPopupMenuForDVGroupShortCutKey = true;
    Open(QStringLiteral("1_ 2_ 3_ 4_ 5 6 |"));
    // One selected note: the duration menu.
    Select(0, 0);
    Key(Nbx4VK::Space);
    ASSERT_NE(Form->PopupMenuForSetDuration(), nullptr);
    EXPECT_TRUE(Form->PopupMenuForSetDuration()->isVisible());
    QTest::keyClick(Form->PopupMenuForSetDuration(), Qt::Key_Escape);

    // Four eighths: the patterns that fit them; Space the first, "2" the second.
    QStringList AResults;
    for (const int AKey : {int(Qt::Key_Space), int(Qt::Key_2)}) {
        Select(0, 3);
        // Set again in each round, because the choice below brings the count back to 0.
        Form->NotesTypedInRowCount = 2;
        Key(Nbx4VK::Space);
        TRkPopupGrid *AMenu = Form->PopupMenuForSetDVGroup();
        ASSERT_NE(AMenu, nullptr);
        ASSERT_GE(AMenu->Count(), 2);
        EXPECT_TRUE(AMenu->isVisible());
        EXPECT_EQ(Form->NotesTypedInRowCount, 2); // opening leaves the count
        const QString AMelodyBefore = Melody();
        QTest::keyClick(AMenu, Qt::Key(AKey));
        EXPECT_EQ(Form->NotesTypedInRowCount, 0);
        EXPECT_NE(Melody(), AMelodyBefore);
        AResults << Melody();
        // The same as the item's own click.
        Form->Operation_Undo();
        // The undo brings the four eighths back, and they are selected anew so that the click by
        // index works on the same notes as the key did. Space stands for item 0 and "2" for item
        // 1.
        Select(0, 3);
        Form->CreateMenuForSetDVGroup();
        Form->PopupMenuForDVGroupClick(AKey == Qt::Key_Space ? 0 : 1);
        EXPECT_EQ(Melody(), AResults.last());
        // Takes the second change back as well, so the next key starts from the opened score.
        Form->Operation_Undo();
    }
    EXPECT_NE(AResults[0], AResults[1]);

    // Nothing selected: after one typed note the key offers that note's durations, after two not.
    Open(QStringLiteral("5 6 |"));
    // To the right of the 6, so the typed 1 lands before the barline.
    Caret(1);
    Key('1');
    ASSERT_EQ(Form->NotesTypedInRowCount, 1);
    ASSERT_TRUE(Form->GetSelection().IsEmpty());
    Key(Nbx4VK::Space);
    ASSERT_NE(Form->PopupMenuForSetDuration(), nullptr);
    EXPECT_TRUE(Form->PopupMenuForSetDuration()->isVisible());
    QTest::keyClick(Form->PopupMenuForSetDuration(), Qt::Key_7); // an eighth
    EXPECT_TRUE(Melody().endsWith(QStringLiteral("1_ |"))) << Melody().toStdString();
    Key('2');
    Key('3');
    // The count is 2 and not 3, because the duration menu used after the 1 had set it back to 0.
    ASSERT_EQ(Form->NotesTypedInRowCount, 2);
    Key(Nbx4VK::Space);
    EXPECT_FALSE(Form->PopupMenuForSetDuration()->isVisible());
    // The pattern menu exists only if some pattern fits the typed notes; if it does, it is closed
    // here.
    if (TRkPopupGrid *APatterns = Form->PopupMenuForSetDVGroup()) QTest::keyClick(APatterns, Qt::Key_Escape);
}

TEST_F(PopupMenusTest, WithoutAPatternTheKeyInsertsTheBarlineOfAFullMeasure)
{
    Nbx4Globals().AppOptions.General.bAutoInsertBarline = true;
    struct Case
    {
        const char *Start;
        int32_t Typed;
        // Compared with Start only to learn whether a barline is due. "1 2 3-" fills four beats as
        // 1 + 1 + 2, while "1 2 3" has three.
        const char *After;
    } const Cases[] = {
        {"1 2 3 4", 1, "1 2 3 4 |"}, // one note typed
        {"1 2 3-", 0, "1 2 3- |"}, // a note with a dash before the caret
        {"1 2 3 4", 0, "1 2 3 4"}, // no note typed, no dash
        {"1 2 3", 1, "1 2 3"}, // the measure is not full
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Start);
        Open(QString::fromUtf8(C.Start));
        // Walks to the last note of the opening run. A dash belongs to its note, so "1 2 3-" gives
        // 2 and the barline is looked for at 3.
        int32_t ALast = 0;
        while (Buffer().Basic_IsNote(ALast + 1)) ++ALast;
        Caret(ALast);
        Form->NotesTypedInRowCount = C.Typed;
        // False means that no menu was opened; it is also the answer when a barline has been
        // inserted.
        EXPECT_FALSE(Form->CreateAndPopupMenuForSetDVGroup_FromCaretOrSelection());
        EXPECT_EQ(Form->PopupMenuForSetDVGroup(), nullptr);
        const bool bBarline = QString::fromUtf8(C.After) != QString::fromUtf8(C.Start);
        EXPECT_EQ(Buffer().Basic_IsBarline(ALast + 1), bBarline);
        if (!bBarline) {
            EXPECT_EQ(Melody(), QString::fromUtf8(C.Start));
        }
        // Open leaves one snapshot and the barline adds a second. The typed count goes to 0 in
        // both outcomes.
        EXPECT_EQ(Snapshots(), bBarline ? 2 : 1);
        EXPECT_EQ(Form->NotesTypedInRowCount, 0);
    }
}

TEST_F(PopupMenusTest, APartNameChosenFromTheMenuRenamesTheHighlightedOneInOneStep)
{
    Open(QStringLiteral("1 2 3 4 |"), QStringLiteral(".Attachments\rText@1,1(0.00,-2.50) = PartName, Piano\r"));
    // Not in the standard mode.
    TrecNbx4Highlight AHighlight;
    AHighlight.InitializeToAttach(0);
    EXPECT_FALSE(Form->PartNameList_CreateAndPopupMenu_Highlight());
    // The mode is switched first, because entering it highlights the note at the caret and would
    // replace a highlight set earlier.
    Form->SetEditMode(emExtend);
    Form->SetHighlight(AHighlight);
    ASSERT_TRUE(Form->PartNameList_CreateAndPopupMenu_Highlight());
    QMenu *AMenu = Form->PopupMenuForPartNameList();
    ASSERT_NE(AMenu, nullptr);
    ASSERT_EQ(AMenu->actions().size(), 4); // the options' part names
    EXPECT_EQ(AMenu->actions()[1]->text(), QStringLiteral("女低"));
    const int32_t ABefore = Snapshots();
    AMenu->actions()[1]->trigger();
    QString AName;
    ASSERT_TRUE(Buffer().Attach_IsAttachText_PartName(0, AName));
    EXPECT_EQ(AName, QStringLiteral("女低"));
    EXPECT_EQ(Snapshots(), ABefore + 1);
    // A tag outside the list names nothing: refused.
    Form->PopupMenuForPartNameClick(9);
    EXPECT_EQ(Snapshots(), ABefore + 1);
}

TEST_F(PopupMenusTest, TheStatisticsOfASmallSong)
{
    Open(QStringLiteral("(1 2) 3 4 | 5 6 5 -|]"),
        QStringLiteral(".Words\rW1@1,1: 春 风 吹 绿 江 南 岸\r.Page\rMemo@1,20,20 = 0, Memo1, AlignLeft, False, 说明\r"));
    QStringList ALines;
    // Runs in place of the dialog's modal loop: it copies the lines while the form is open, closes
    // it with Return and hands back the form's own result. Any other dialog is cancelled.
    TNbx4HMICommon::SetModalAnswerer([&](QDialog *AForm) {
        auto *F = dynamic_cast<TNbx4FormDocInfo *>(AForm);
        if (!F) return int(mrCancel);
        ALines = F->mmoInfo->toPlainText().split(u'\n');
        QTest::keyClick(F, Qt::Key_Return);
        return F->result();
    });
    ASSERT_TRUE(Form->Operation_ShowDocInfo());
    TNbx4DocInfo AInfo;
    Buffer().GetDocInfo(AInfo);
    // The window must show the same lines as a fresh count of the buffer; the checks below then
    // fix some of the numbers themselves.
    EXPECT_EQ(ALines, DocInfo_GetLines(AInfo));
    ASSERT_EQ(ALines.size(), 31);
    EXPECT_EQ(ALines[0], QStringLiteral("总页数：1"));
    // The notes are 1 2 3 4 5 6 5; the dash after the last one is not counted.
    EXPECT_EQ(ALines[8], QStringLiteral("        音符：7"));
    EXPECT_EQ(ALines[15], QStringLiteral("        歌词：7"));
    EXPECT_EQ(ALines[16], QStringLiteral("        弧线：1"));
    EXPECT_EQ(ALines[29], QStringLiteral("        文本框：1"));
}

TEST_F(PopupMenusTest, PicturesOfTheDurationAndPatternMenus)
{
    Open(QStringLiteral("5_ 6_ 1'_ 2'_ 3 |"));
    Caret(0);
    // Only creates the menu without popping it up, which is enough for ItemRect and Render.
    Form->CreateMenuForSetDuration();
    TNbxPopmenu_SetDuration *ADuration = Form->PopupMenuForSetDuration();
    ASSERT_NE(ADuration, nullptr);
    ASSERT_EQ(ADuration->Count(), 21);
    // Four columns: 64th..double-dotted 16th, the eighths, the quarters, the half note and longer.
    EXPECT_EQ(ADuration->ItemRect(5).left(), ADuration->ItemRect(0).left());
    // Items 0 to 5 fill the first column, and item 6 starts the second at the same height.
    EXPECT_GT(ADuration->ItemRect(6).left(), ADuration->ItemRect(5).left());
    EXPECT_EQ(ADuration->ItemRect(6).top(), ADuration->ItemRect(0).top());
    EXPECT_EQ(ADuration->ItemRect(14).width(), 210);
    EXPECT_EQ(ADuration->ItemRect(0).size(), QSize(150, 50));
    ExpectNotesInsideTheirCells(*ADuration, 78);
    EXPECT_TRUE(ADuration->Render().save(QStringLiteral("PopupMenu_SetDuration.png")));

    Select(0, 3);
    Form->CreateMenuForSetDVGroup();
    TRkPopupGrid *APatterns = Form->PopupMenuForSetDVGroup();
    ASSERT_NE(APatterns, nullptr);
    EXPECT_EQ(APatterns->ItemRect(0).size(), QSize(140, 50));
    // A second column exists only when more than six patterns fit.
    if (APatterns->Count() > 6) {
        EXPECT_GT(APatterns->ItemRect(6).left(), APatterns->ItemRect(5).left());
    }
    ExpectNotesInsideTheirCells(*APatterns, 138);
    EXPECT_TRUE(APatterns->Render().save(QStringLiteral("PopupMenu_SetDVGroup.png")));
}

} // namespace PopupMenusTest_cpp
