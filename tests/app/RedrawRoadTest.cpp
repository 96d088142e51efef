// The redraw road on the real main window: compiling by tab, the page view's layout after a load,
// the caret and selection across rebuilds, edit-mode switches and the page background picture.

#include "MyUtils.FineTimer.h"
#include "MyUtils.Windows.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4MainWindowTest.h"
#include "Nbx4.Melody.PlayInfo.h"
#include "Nbx4.SimpleBuffer.h"
#include "Rk.ABCSynRichEdit.h"
#include "Rk.ScorePanel.h"

#include <QFile>
#include <QImage>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace RedrawRoadTest_cpp {

namespace {
// Checks that text, score buffer, page view, caret and play settings stay in step whenever the
// score is built again. Score wraps options and a melody into a whole document, SetText puts it in
// place of the old one and redraws, and the tests then read the outcome through Form and Buffer.
// The editor's BuildCount shows that a rebuild really ran, and ran once. Each option line passed
// in must bring its own carriage return, because .Title follows directly, while the melody gets
// its own here.
QString Score(const QString &AOptions, const QString &AMelody)
{
    return QStringLiteral("// ************** NBX-ABC File Ver 1.0 (for Numbrix v5.30g) **************\r.Options\r")
        + AOptions + QStringLiteral(".Title\r.Voice\r") + AMelody + QStringLiteral("\r.Words\r");
}

class RedrawRoadTest : public Nbx4MainWindowTest
{
protected:
    // Replaces the whole document text and redraws, as an edit of the text does.
    void SetText(const QString &AText)
    {
        TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
        // The range covers the old text from 0 to its full length, so nothing of the previous
        // score remains.
        AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, AEdit->GetLinesText().size()), AText});
        Form->Redraw(false);
    }
    // Asks the form anew at each call, so no reference to a buffer is kept across a rebuild.
    TNbx4SimpleBuffer &Buffer() { return *Form->GetSimpleBuffer(); }
};
} // namespace

TEST_F(RedrawRoadTest, TheTextTabCompilesColouredAndTheScoreTabPlain)
{
    SetText(Score(QString(), QStringLiteral("1 2 3 |")));
    // Index 1 is the text tab and 0 the score tab. A compiled text is read-only, so both states
    // are checked together.
    Form->PageControl()->setCurrentIndex(1); // redraws
    EXPECT_TRUE(Form->GetCompiled());
    EXPECT_TRUE(Form->ABCSynRichEdit()->isReadOnly());
    Form->PageControl()->setCurrentIndex(0);
    EXPECT_FALSE(Form->GetCompiled());
    EXPECT_FALSE(Form->ABCSynRichEdit()->isReadOnly());
}

TEST_F(RedrawRoadTest, AnEditInTheTextViewShowsOnThePageViewAfterSwitchingBack)
{
    SetText(Score(QString(), QStringLiteral("1 2 |")));
    Form->PageControl()->setCurrentIndex(1);
    Form->ABCSynRichEdit()->SetCompiled(false); // editable again, as the user makes it
    const QString AText = Form->ABCSynRichEdit()->GetLinesText();
    // The place of the melody within the whole document; the 5 in the next line is the length of
    // "1 2 |".
    const int32_t AAt = AText.indexOf(QStringLiteral("1 2 |"));
    Form->ABCSynRichEdit()->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(AAt, 5), QStringLiteral("1 2 3 4 5 6 |")});
    // No Redraw is called after the edit, so the switch of tabs alone must build the new text. The
    // count of 7 is six notes and the barline.
    Form->PageControl()->setCurrentIndex(0);
    EXPECT_EQ(Buffer().Basic_GetCount(), 7);
    EXPECT_EQ(Form->ScorePanel()->GetPageCount(), 1);

    // Ink lies on the page where the notes are drawn.
    const QImage AShot = Form->ScorePanel()->grab().toImage();
    // The sixth note lies between the caret places on its two sides.
    TrecNbx4CaretPos_PtAndSize ALeft, ARight;
    // The flag picks the side of the symbol: false is left of index 5, true is right of it.
    ASSERT_TRUE(Buffer().ConvertCaretInfo_IndexToPosAndSize(TrecNbx4CaretPos_Index::Create(5, false), ALeft));
    ASSERT_TRUE(Buffer().ConvertCaretInfo_IndexToPosAndSize(TrecNbx4CaretPos_Index::Create(5, true), ARight));
    TrecNbx4RectAtPage ARect;
    ARect.PageIndex = ALeft.PtLT.PageIndex;
    // Top, left and height come from the left caret place and the width from the distance between
    // the two,
    ARect.Rect = TGPRectF(
        ALeft.PtLT.PosAtPage.X, ALeft.PtLT.PosAtPage.Y, ARight.PtLT.PosAtPage.X - ALeft.PtLT.PosAtPage.X, ALeft.Height);
    // Clipped to the grabbed picture. The assertion after it stops the test if the note lies
    // outside, where there would be no pixels to count.
    const QRect ADevice = Form->ScorePanel()->PageRectToDeviceRect(ARect).intersected(AShot.rect());
    ASSERT_FALSE(ADevice.isEmpty()) << ARect.PageIndex << " " << ARect.Rect.X << "," << ARect.Rect.Y << " "
                                    << ARect.Rect.Width << "x" << ARect.Rect.Height << " shot " << AShot.width();
    int32_t ADark = 0;
    for (int y = ADevice.top(); y <= ADevice.bottom(); ++y)
        for (int x = ADevice.left(); x <= ADevice.right(); ++x) ADark += qGray(AShot.pixel(x, y)) < 128;
    EXPECT_GT(ADark, 0);
}

// The redraw command builds the score again from the same text, an edit that leaves the notes alone
// (a comment added) from a new one; neither moves the caret or the selection.
TEST_F(RedrawRoadTest, CaretAndSelectionSurviveARebuild)
{
    SetText(Score(QString(), QStringLiteral("1 2 3 4 | 5 6 7 1 |")));
    TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
    // Both ways have to build the score exactly once and leave the note indexes as they are.
    const struct
    {
        const char *Name;
        std::function<void()> Rebuild;
    } Roads[] = {
        {"the redraw command", [this] { Form->Operation_Redraw(); }},
        {"a comment added",
            [AEdit, this] {
                AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {
                    TRkRange::Create(AEdit->GetLinesText().size(), 0), QStringLiteral("// 注\r")});
                Form->Redraw(false);
            }},
    };
    for (const auto &R : Roads) {
        SCOPED_TRACE(R.Name);
        TrecNbx4Selection ASelection;
        // From the left of symbol 1 to the right of symbol 3, so symbols 1, 2 and 3 are selected.
        ASelection.Initialize(TrecNbx4CaretPos_Index::Create(1, false), TrecNbx4CaretPos_Index::Create(3, true));
        Form->SetSelection(ASelection);
        int64_t ABuilds = AEdit->BuildCount();
        R.Rebuild();
        // Without this check the test would also pass if nothing had been rebuilt and the
        // selection had simply been left alone.
        EXPECT_EQ(AEdit->BuildCount(), ABuilds + 1);
        EXPECT_EQ(Form->GetSelection().GetBasicIndexRange().StartIndex, ASelection.GetBasicIndexRange().StartIndex);
        EXPECT_EQ(Form->GetSelection().GetBasicIndexRange().Length, ASelection.GetBasicIndexRange().Length);
        EXPECT_FALSE(Form->ScorePanel()->GetShowCaret()); // a selection hides the caret

        Form->SetupCaretPos(TrecNbx4CaretPos_Index::Create(5, true), false, false);
        // Read again, since the first rebuild has already raised the count.
        ABuilds = AEdit->BuildCount();
        R.Rebuild();
        EXPECT_EQ(AEdit->BuildCount(), ABuilds + 1);
        EXPECT_TRUE(Form->GetCaretPos().EqualWith(TrecNbx4CaretPos_Index::Create(5, true)));
        EXPECT_TRUE(Form->ScorePanel()->GetShowCaret());
        EXPECT_EQ(Form->ScorePanel()->GetCaretPos_PtAndSize().PtLT.PageIndex, 0);
    }
}

TEST_F(RedrawRoadTest, SetCaretPosOnAnEmptyScoreAndPastTheEnd)
{
    SetText(Score(QString(), QString()));
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(7, true));
    // An empty score has a single caret place, index 0 on the left side, whatever index was asked
    // for.
    EXPECT_TRUE(Form->GetCaretPos().EqualWith(TrecNbx4CaretPos_Index::Create(0, false)));

    SetText(Score(QString(), QStringLiteral("1 2 3")));
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(10, false));
    // Index 10 is past the three notes, so the caret goes to the right of the last one, although
    // the left side was asked for.
    EXPECT_TRUE(Form->GetCaretPos().EqualWith(TrecNbx4CaretPos_Index::Create(2, true)));
    EXPECT_TRUE(Form->GetSelection().IsEmpty());
}

TEST_F(RedrawRoadTest, SwitchingFromExtendModePutsTheCaretAtTheHighlightedNote)
{
    SetText(Score(QString(), QStringLiteral("1 2 3 4 |")));
    // Placed to the left of symbol 2, so that the later move to its right side shows that the
    // caret comes from the highlight and is not just put back.
    Form->SetupCaretPos(TrecNbx4CaretPos_Index::Create(2, false), false, false);
    Form->SetEditMode(emExtend);
    EXPECT_EQ(Form->GetHighlight().BasicIndex, 2); // the note at the caret is highlighted
    EXPECT_FALSE(Form->ScorePanel()->GetShowCaret());

    Form->SetEditMode(emStandard);
    EXPECT_TRUE(Form->GetHighlight().IsEmpty());
    // The caret comes to the right of the note that was highlighted.
    EXPECT_TRUE(Form->GetSelection().IsEmpty());
    EXPECT_TRUE(Form->GetCaretPos().EqualWith(TrecNbx4CaretPos_Index::Create(2, true)));

    Form->SetEditMode(emPage);
    EXPECT_TRUE(Form->GetSelection().IsEmpty());
    EXPECT_EQ(Buffer().InternalStatus.CurrPageIndexForPageMode, 0);
}

TEST_F(RedrawRoadTest, OnlyARealPaperChangeRebuildsThePageBackground)
{
    SetText(Score(QStringLiteral("Paper = 210, 297\r"), QStringLiteral("1 2 |")));
    EXPECT_FLOAT_EQ(Form->PaperSizeForPageBkGnd().Width, 210);
    SetText(Score(QStringLiteral("Paper = 210.005, 297\r"), QStringLiteral("1 2 3 |")));
    // The difference of 0.005 is too small to count as new paper, yet far larger than what
    // EXPECT_FLOAT_EQ lets pass at 210, so this proves that the old size was kept.
    EXPECT_FLOAT_EQ(Form->PaperSizeForPageBkGnd().Width, 210); // kept, but the new text is drawn
    // Three notes and the barline: the text was built even though the background stayed.
    EXPECT_EQ(Buffer().Basic_GetCount(), 4);
    SetText(Score(QStringLiteral("Paper = 250, 353\r"), QStringLiteral("1 2 |")));
    EXPECT_FLOAT_EQ(Form->PaperSizeForPageBkGnd().Width, 250);
    EXPECT_FLOAT_EQ(Form->ScorePanel()->GetPageRectArray().at(0).Width, 250);
}

TEST_F(RedrawRoadTest, ALoadWithAnotherPageCountLaysThePagesOutAgain)
{
    QString AMelody;
    // Sixty rows of two measures make the score longer than one page; the assertion after the load
    // makes sure of it.
    for (int i = 0; i < 60; ++i) AMelody += QStringLiteral("1 2 3 4 | 5 6 7 1 | $\r");
    const QString AFile = Dir.filePath(QStringLiteral("long.nbxabc"));
    {
        // The file lives in its own block, so it is flushed and closed before LoadFile opens it.
        QFile F(AFile);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        QString AOnDisk = Score(QString(), AMelody);
        // In memory lines end with a carriage return alone; on disk they get CR and LF.
        AOnDisk.replace(u'\r', QStringLiteral("\r\n"));
        // The byte order mark of little-endian UTF-16. The text follows as raw 16-bit units, two
        // bytes each, which matches the mark on a little-endian machine.
        F.write("\xFF\xFE", 2);
        F.write(reinterpret_cast<const char *>(AOnDisk.utf16()), AOnDisk.size() * 2);
    }
    ASSERT_TRUE(Form->LoadFile(AFile, QString(), true));
    ASSERT_GT(Buffer().GetPagesCount(), 1);
    EXPECT_EQ(int32_t(Form->ScorePanel()->GetPageRectArray().size()), Buffer().GetPagesCount());
    EXPECT_TRUE(Form->GetCaretPos().EqualWith(TrecNbx4CaretPos_Index::Create(0, false)));
}

// A build starts with the default play settings; the solo part, range and voices the user chose
// stay through the build a typed note makes and through the redraw command.
TEST_F(RedrawRoadTest, TheMelodyPlaySettingsSurviveARedraw)
{
    SetText(Score(QString(), QStringLiteral("1 2 3 |")));
    // Changed only after SetText, because a build begins by setting the defaults. The reference
    // leads to settings shared by the program, not to a copy.
    TrecNbx4Melody_PlayInfo &AInfo = Melody_PlayInfo();
    AInfo.PartIndexOfSolo = 2;
    AInfo.PlayRange = mprSelection;
    AInfo.InitStatus.Voices[1] = 56;
    TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
    const struct
    {
        const char *Name;
        std::function<void()> Rebuild;
    } Roads[] = {
        {"a typed note", [this] { QTest::keyClick(Form->ScorePanel(), Qt::Key_5); }},
        {"the redraw command", [this] { Form->Operation_Redraw(); }},
    };
    for (const auto &R : Roads) {
        SCOPED_TRACE(R.Name);
        const int64_t ABuilds = AEdit->BuildCount();
        R.Rebuild();
        EXPECT_EQ(AEdit->BuildCount(), ABuilds + 1);
        EXPECT_EQ(Melody_PlayInfo().PartIndexOfSolo, 2);
        EXPECT_EQ(Melody_PlayInfo().PlayRange, mprSelection);
        EXPECT_EQ(Melody_PlayInfo().InitStatus.Voices[1], 56);
    }
    // Three notes and a barline make 4, and the typed note makes 5; the redraw command adds none.
    EXPECT_EQ(Buffer().Basic_GetCount(), 5); // the typed note is in the score
    // The settings do not belong to the form, so they are set back here to keep them out of later
    // tests.
    Melody_PlayInfo().SetToDefault();
}

TEST_F(RedrawRoadTest, SmallServicesOfTheEditorState)
{
    SetText(Score(QString(), QStringLiteral("1 2 |")));
    EXPECT_EQ(Form->LyricLockModeText(), QStringLiteral("歌词自动锁定"));
    EXPECT_FALSE(Form->GetMidiNotesOfBasicSymbol(0).empty());
    EXPECT_TRUE(Form->GetMidiNotesOfBasicSymbol(2).empty()); // the barline
    // The score has symbols 0 to 2; an index beyond them gives an empty list and no error.
    EXPECT_TRUE(Form->GetMidiNotesOfBasicSymbol(9).empty());

    Form->HighlightedMode_SetGroup(2);
    EXPECT_TRUE(Nbx4Globals().RuntimeOptions.bHighlightedMode);
    EXPECT_EQ(Nbx4Globals().AppOptions.Page.Color.HighlightedMode_GetGourpIndex(), 2);
    // Group 2 switched the mode on, while 4 switches it off; the toggle then switches it on again.
    Form->HighlightedMode_SetGroup(4);
    EXPECT_FALSE(Nbx4Globals().RuntimeOptions.bHighlightedMode);
    Form->HighlightedMode_Toggle();
    EXPECT_TRUE(Nbx4Globals().RuntimeOptions.bHighlightedMode);

    Form->SetEditMode(emExtend);
    // Extend mode has a highlighted note to play, here the first one; page mode has none and
    // answers -1.
    EXPECT_EQ(Form->GetAuditionBasicIndex(), 0);
    Form->SetEditMode(emPage);
    EXPECT_EQ(Form->GetAuditionBasicIndex(), -1);
}

TEST_F(RedrawRoadTest, TheRedrawCommandTimesEveryStepOfTheRoad)
{
    SetText(Score(QString(), QStringLiteral("1 2 |")));
    Form->mnuRedrawClick(Qt::NoModifier);
    // The report is joined into one text, so each mark is looked for anywhere in it and their
    // order is not checked.
    const QString AReport = TRkFineTimer::GetReport(0).join(u'\n');
    for (const char *AMark :
        {"Enter-Redraw", "Enter-SetCompiled", "Enter-RichEdit.Compile", "Enter-Redraw_Fast", "Enter-ScorePanel.Draw"})
        EXPECT_TRUE(AReport.contains(QLatin1String(AMark))) << AMark;
    EXPECT_TRUE(AReport.startsWith(QStringLiteral("TotalTime=")));
}

TEST_F(RedrawRoadTest, TheColouringSwitchMakesTheTextEditableAndBack)
{
    SetText(Score(QString(), QStringLiteral("1 2 |")));
    Form->PageControl()->setCurrentIndex(1);
    EXPECT_TRUE(Form->actSyntaxHighlight()->isChecked());
    // Triggering the action acts on the text itself: the compiled state, the read-only state and
    // the check mark change together.
    Form->actSyntaxHighlight()->trigger();
    EXPECT_FALSE(Form->GetCompiled());
    EXPECT_FALSE(Form->ABCSynRichEdit()->isReadOnly());
    EXPECT_FALSE(Form->actSyntaxHighlight()->isChecked());
    Form->actSyntaxHighlight()->trigger();
    EXPECT_TRUE(Form->ABCSynRichEdit()->isReadOnly());
}

TEST_F(RedrawRoadTest, AScoreThatDoesNotBuildShowsWhyInTheStatusBarUntilItBuildsAgain)
{
    SetText(Score(QString(), QStringLiteral("1 2 |")));
    EXPECT_TRUE(Form->StatusMessage().isEmpty());
    // Starts from the default readers and replaces just the one for voice symbols, so the failure
    // comes from that reader alone.
    TrecNbx4ABCSectionReaders AFailing = TrecNbx4ABCSectionReaders::Default();
    AFailing.VoiceSymbol
        = [](const QString &, const TRkRange &, int32_t &) -> std::unique_ptr<TrecNbx4ABCParseInfo_SymbolHeader> {
        // The exception must not leave Redraw: the build ends, its message goes to the status bar
        // and the buffer can no longer be edited.
        throw std::runtime_error("broken reader");
    };
    Form->ABCSynRichEdit()->SetSectionReaders(AFailing);
    Form->Redraw(false);
    EXPECT_TRUE(Form->StatusMessage().contains(QStringLiteral("broken reader")));
    EXPECT_FALSE(Buffer().IsEditable());
    EXPECT_EQ(Form->ScorePanel()->GetPageCount(), 1); // the empty stand-in still shows a page

    // New readers take effect with the next build, so the redraw is needed before the message goes
    // and the buffer is editable again.
    Form->ABCSynRichEdit()->SetSectionReaders(TrecNbx4ABCSectionReaders::Default());
    Form->Redraw(false);
    EXPECT_TRUE(Form->StatusMessage().isEmpty());
    EXPECT_TRUE(Buffer().IsEditable());
    EXPECT_EQ(Buffer().Basic_GetCount(), 3);
}

} // namespace RedrawRoadTest_cpp
