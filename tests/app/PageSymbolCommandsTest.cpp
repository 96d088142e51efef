// Text boxes and title blocks on pages, and the score's title block, through their commands on the
// real window offscreen: a text box added in the page mode starts at the new-symbol place with the
// layout's width and is highlighted; a title block added outside the page mode goes to the caret's
// page with nothing highlighted; centring uses the paper, not the layout; the title deleted in its
// editor leaves ".Title" alone; the key and tempo changes are one undo step each.

#include "Nbx4.ABC.SectionOptions.h"
#include "Nbx4.ABC.SectionPage.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.EditMemo.h"
#include "Nbx4.Form.EditTitleBlock.h"
#include "Nbx4.Form.OperationHint.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.UndoRedo.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ABCSynRichEdit.h"
#include "Rk.ScorePanel.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <vector>

namespace PageSymbolCommandsTest_cpp {

namespace {

const QString cHead = u"// ************** NBX-ABC File Ver 1.0 (for Numbrix v5.30g) **************\r"_qs;

QString Song(const QString &AOptions = QString(), const QString &APage = QString())
{
    return cHead + u".Options\r"_qs + AOptions
        + u".Title\rTitle = {小河淌水}\rKeyAndMeters = {1=D,4/4}\rExpression = {J=72}\r.Voice\r"
          u"1 2 3 4 | 5 6 7 1 |\r.Words\r.Page\r"_qs
        + APage;
}

// The paper line of A4 with the given left and right margins (20 mm at top and bottom).
QString PaperLine(float ALeft, float ARight)
{
    TrecNbx4ABCParseInfo_OptionItem AItem;
    AItem.Initialize_Paper();
    AItem.Param_Paper.MarginLeft = ALeft;
    AItem.Param_Paper.MarginRight = ARight;
    return AItem.ToABCText() + u'\r';
}

class PageSymbolCommandsTest : public Nbx4MainWindowTest
{
protected:
    int32_t HintsShown = 0;
    int32_t FormsShown = 0;

    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4MainWindowTest::TearDown();
    }
    // Every modal form of kind TForm goes to ADrive; an operation hint is answered OK and counted.
    template <class TForm>
    void Answer(std::function<void(TForm &)> ADrive)
    {
        TNbx4HMICommon::SetModalAnswerer([this, ADrive](QDialog *AForm) {
            AForm->show();
            if (auto *F = dynamic_cast<TForm *>(AForm)) {
                ++FormsShown;
                ADrive(*F);
            } else if (dynamic_cast<TNbx4FormOperationHint *>(AForm)) {
                ++HintsShown;
                AForm->done(mrOk);
            } else {
                ADD_FAILURE() << "an unexpected form: " << AForm->metaObject()->className();
                AForm->done(mrCancel);
            }
            return AForm->result();
        });
    }
    void HighlightPageSymbol(int32_t AIndex)
    {
        TrecNbx4Highlight H;
        H.InitializeToPage(AIndex);
        Form->SetHighlight(H);
    }
};

// A memo line on page 1 at (40, 60), 60 mm wide, framed.
const QString cMemo = u"Memo@1,40.00,60.00 = 60.0, Memo1, AlignLeft, True, $FF000000, True, 文本框\r"_qs;

} // namespace

TEST_F(PageSymbolCommandsTest, ATextBoxAddedInThePageModeStartsAtTheNewPlaceAsWideAsTheLayoutAndIsHighlighted)
{
    Open(Song(PaperLine(15.0f, 25.0f)));
    // Outside the page mode there is no dialog and no change.
    Answer<TNbx4FormEditMemo>([](TNbx4FormEditMemo &F) { F.btnCancel->click(); });
    EXPECT_FALSE(Form->Operation_AddMemo_WithDialog());
    EXPECT_EQ(FormsShown, 0);

    Form->SetEditMode(emPage);
    QApplication::processEvents();
    TGPPointF ANewPos;
    ASSERT_TRUE(B().PageMode_GetNewSymbolPos(ANewPos));
    const int32_t S0 = Snapshots();
    Answer<TNbx4FormEditMemo>([](TNbx4FormEditMemo &F) {
        EXPECT_EQ(F.ledLayoutWidth->text().toFloat(), 170.0f);
        F.memRealText->setPlainText(u"新的文本框"_qs);
        F.btnOK->click();
    });
    ASSERT_TRUE(Form->Operation_AddMemo_WithDialog());
    ASSERT_EQ(B().PageBuffer_GetCount(), 1);
    EXPECT_EQ(Form->GetHighlight().PageSymbolIndex, 0);
    const TrecNbx4SectionItem_Page *AItem = B().GetSectionItemPtr_Page(0);
    ASSERT_NE(AItem, nullptr);
    EXPECT_TRUE(AItem->IsMemo());
    EXPECT_EQ(AItem->Memo.PrivateOptions.ABCText, u"新的文本框"_qs);
    EXPECT_FLOAT_EQ(AItem->Memo.PrivateOptions.LayoutWidth, 170.0f);
    EXPECT_EQ(AItem->Header.Location.PageIndex, 0);
    EXPECT_NEAR(AItem->Header.Location.PosAtPage.X, ANewPos.X, 0.06f); // shown with one decimal
    EXPECT_NEAR(AItem->Header.Location.PosAtPage.Y, ANewPos.Y, 0.06f);
    EXPECT_EQ(Snapshots(), S0 + 1);

    // Cancel adds nothing.
    const QString T = Text();
    Answer<TNbx4FormEditMemo>([](TNbx4FormEditMemo &F) { F.btnCancel->click(); });
    EXPECT_FALSE(Form->Operation_AddMemo_WithDialog());
    EXPECT_EQ(Text(), T);
    EXPECT_EQ(Snapshots(), S0 + 1);
}

TEST_F(PageSymbolCommandsTest, ATextBoxIsChangedAndRemovedHighlightedOrDoubleClicked)
{
    Open(Song(QString(), cMemo));
    TrecNbx4SectionItem_Page AValue = *B().GetSectionItemPtr_Page(0);
    AValue.Memo.SetABCText(u"改过的"_qs);

    // The double-clicked box of the standard mode: nothing highlighted before or after.
    ASSERT_TRUE(Form->Operation_EditMemo(setChange, 0, AValue, false));
    EXPECT_EQ(B().GetSectionItemPtr_Page(0)->Memo.PrivateOptions.ABCText, u"改过的"_qs);
    EXPECT_TRUE(Form->GetHighlight().PageSymbolIndex < 0);

    // The highlighted box of the page mode: kept highlighted after a change, cleared after removal.
    Form->SetEditMode(emPage);
    HighlightPageSymbol(0);
    AValue.Memo.SetABCText(u"再改"_qs);
    EXPECT_TRUE(Form->Operation_EditMemo(setChange, -1, AValue, true));
    EXPECT_EQ(B().GetSectionItemPtr_Page(0)->Memo.PrivateOptions.ABCText, u"改过的"_qs) << "validation changes nothing";
    ASSERT_TRUE(Form->Operation_EditMemo(setChange, -1, AValue, false));
    EXPECT_EQ(B().GetSectionItemPtr_Page(0)->Memo.PrivateOptions.ABCText, u"再改"_qs);
    EXPECT_EQ(Form->GetHighlight().PageSymbolIndex, 0);
    ASSERT_TRUE(Form->Operation_EditMemo(setRemove, -1, AValue, false));
    EXPECT_EQ(B().PageBuffer_GetCount(), 0);
    EXPECT_TRUE(Form->GetHighlight().PageSymbolIndex < 0);
    // Nothing highlighted: a change has nothing to work on; an unknown kind is refused.
    EXPECT_FALSE(Form->Operation_EditMemo(setChange, -1, AValue, false));
    EXPECT_FALSE(Form->Operation_EditMemo(TNbx4SymbolEditType(7), -1, AValue, false));
}

TEST_F(PageSymbolCommandsTest, ATitleBlockOnAPageGoesToTheCaretsPageUnhighlightedOutsideThePageMode)
{
    Open(Song(PaperLine(12.0f, 20.0f)));
    const int32_t S0 = Snapshots();
    Answer<TNbx4FormEditTitleBlock>([](TNbx4FormEditTitleBlock &F) {
        F.ButtonedEditArray[tbitTitle]->setText(u"第二首"_qs);
        F.btnOK->click();
    });
    ASSERT_TRUE(Form->Operation_AddTitleBlockAsPageSymbol());
    EXPECT_EQ(HintsShown, 1);
    EXPECT_EQ(Snapshots(), S0 + 1);
    ASSERT_EQ(B().PageBuffer_GetCount(), 1);
    const TrecNbx4SectionItem_Page *AItem = B().GetSectionItemPtr_Page(0);
    ASSERT_NE(AItem, nullptr);
    EXPECT_TRUE(AItem->IsTitleBlock());
    EXPECT_EQ(AItem->TitleBlock.TitleBuffer.Text(tbitTitle), u"第二首"_qs);
    EXPECT_EQ(AItem->Header.Location.PageIndex, B().GetPageIndexOfCaret());
    EXPECT_NEAR(AItem->Header.Location.PosAtPage.X, 12.0f, 0.01f);
    EXPECT_TRUE(Form->GetHighlight().PageSymbolIndex < 0);

    // In the page mode the new block is highlighted.
    Form->SetEditMode(emPage);
    ASSERT_TRUE(Form->Operation_AddTitleBlockAsPageSymbol());
    EXPECT_EQ(B().PageBuffer_GetCount(), 2);
    EXPECT_EQ(Form->GetHighlight().PageSymbolIndex, 1);

    // Cancel adds nothing and shows no hint.
    const QString T = Text();
    Answer<TNbx4FormEditTitleBlock>([](TNbx4FormEditTitleBlock &F) { F.btnCancel->click(); });
    const int32_t AHints = HintsShown;
    EXPECT_FALSE(Form->Operation_AddTitleBlockAsPageSymbol());
    EXPECT_EQ(Text(), T);
    EXPECT_EQ(HintsShown, AHints);
}

// The title block editor steps font sizes in the fonts in use; on OK both roads of a title block on a
// page (added, and changed by a double click) write the stepped sizes into .Fonts, as the score's title does.
TEST_F(PageSymbolCommandsTest, ATitleBlockOnAPageWritesItsFontSizeStepsToTheFonts)
{
    const auto TitleLine = [this] {
        const QString T = Text();
        const int32_t AFonts = int32_t(T.indexOf(u"\r.Fonts\r"_qs));
        const int32_t AStart = int32_t(T.indexOf(u"\rTitle = "_qs, AFonts));
        return AFonts < 0 || AStart < 0 ? QString() : T.mid(AStart + 1, T.indexOf(u'\r', AStart + 1) - AStart - 1);
    };
    QString ASong = Song();
    ASong.replace(u".Title\r"_qs, u".Fonts\r.Title\r"_qs);
    Open(ASong);
    const float ASize0 = Nbx4Globals().DocFontInfos[fuTitle].Size;
    Answer<TNbx4FormEditTitleBlock>([](TNbx4FormEditTitleBlock &F) {
        F.ButtonedEditArray[tbitTitle]->setText(u"第二首"_qs);
        F.StepFontSizeOfUsage(fuTitle, false);
        F.btnOK->click();
    });
    ASSERT_TRUE(Form->Operation_AddTitleBlockAsPageSymbol());
    ASSERT_EQ(B().PageBuffer_GetCount(), 1);
    EXPECT_TRUE(TitleLine().contains(QString::number(ASize0 + 0.5f, 'f', 2))) << Text().toStdString();
    EXPECT_NEAR(Nbx4Globals().DocFontInfos[fuTitle].Size, ASize0 + 0.5f, 0.01f); // the rebuilt score reads it

    Answer<TNbx4FormEditTitleBlock>([](TNbx4FormEditTitleBlock &F) {
        F.StepFontSizeOfUsage(fuTitle, true);
        F.StepFontSizeOfUsage(fuTitle, true);
        F.btnOK->click();
    });
    const int32_t S0 = Snapshots();
    ASSERT_TRUE(Form->Operation_DblClick_TitleBlockAsPageSymbol(0));
    EXPECT_EQ(Snapshots(), S0 + 1); // one undoable edit
    EXPECT_TRUE(TitleLine().contains(QString::number(ASize0 - 0.5f, 'f', 2))) << Text().toStdString();
    EXPECT_NEAR(Nbx4Globals().DocFontInfos[fuTitle].Size, ASize0 - 0.5f, 0.01f);
}

// Margins of 10 and 40 mm: the centred symbol sits in the middle of the paper, 15 mm left of the
// middle of the layout; left and right alignment use the margins.
TEST_F(PageSymbolCommandsTest, AlignedPageSymbolsUseTheMarginsAndCentreOnThePaper)
{
    Open(Song(PaperLine(10.0f, 40.0f), cMemo));
    Form->SetEditMode(emPage);
    HighlightPageSymbol(0);
    const float W = B().Page_GetSymbolBounds_RectAtPage(0).Rect.Width;
    ASSERT_GT(W, 0.0f);
    struct TCase
    {
        TNbx4TextAlignType Align;
        float X;
    };
    for (const TCase &C : {TCase {matCenter, (210.0f - W) / 2.0f}, TCase {matNear, 10.0f}, TCase {matFar, 170.0f - W}}) {
        const int32_t S0 = Snapshots();
        ASSERT_TRUE(Form->Operation_ChangePageSymbolHorzPos_Highlight(C.Align)) << int(C.Align);
        const TrecNbx4PagePos P = B().PageBuffer_GetPageLocation(0);
        EXPECT_NEAR(P.PosAtPage.X, C.X, 0.01f) << int(C.Align);
        EXPECT_NEAR(P.PosAtPage.Y, 60.0f, 0.01f);
        EXPECT_EQ(P.PageIndex, 0);
        EXPECT_EQ(Snapshots(), S0 + 1);
        EXPECT_EQ(Form->GetHighlight().PageSymbolIndex, 0);
    }
    EXPECT_FALSE(Form->Operation_ChangePageSymbolHorzPos_Highlight(TNbx4TextAlignType(9)));
    Form->SetHighlight(TrecNbx4Highlight());
    EXPECT_FALSE(Form->Operation_ChangePageSymbolHorzPos_Highlight(matCenter));
}

TEST_F(PageSymbolCommandsTest, TheTitleEditorWritesTheTitleSectionAndADeletedTitleLeavesTheSectionName)
{
    Open(Song());
    // Opened on the score's title with the item asked for; a changed title is written.
    int32_t AOpenedItem = -2;
    Answer<TNbx4FormEditTitleBlock>([&](TNbx4FormEditTitleBlock &F) {
        AOpenedItem = F.SelectedItem();
        EXPECT_EQ(F.ButtonedEditArray[tbitTitle]->text(), u"{小河淌水}"_qs);
        F.ButtonedEditArray[tbitTitle]->setText(u"{山歌}"_qs);
        F.btnOK->click();
    });
    const int32_t S0 = Snapshots();
    ASSERT_TRUE(Form->Operation_EditTitleBlock(tbitTitle));
    EXPECT_EQ(AOpenedItem, int32_t(tbitTitle));
    EXPECT_TRUE(Text().contains(u"\rTitle = {山歌}\r"_qs));
    EXPECT_TRUE(Text().contains(u"\rKeyAndMeters = {1=D,4/4}\r"_qs));
    EXPECT_EQ(Snapshots(), S0 + 1);

    // Cancel: nothing.
    const QString T = Text();
    Answer<TNbx4FormEditTitleBlock>([](TNbx4FormEditTitleBlock &F) { F.btnCancel->click(); });
    EXPECT_FALSE(Form->Operation_EditTitleBlock(-1));
    EXPECT_EQ(Text(), T);

    // Deleted in the editor: the section name alone on its line, the melody untouched.
    Answer<TNbx4FormEditTitleBlock>([](TNbx4FormEditTitleBlock &F) { F.btnRemove->click(); });
    ASSERT_TRUE(Form->Operation_EditTitleBlock(-1));
    EXPECT_TRUE(Text().contains(u"\r.Title\r.Voice\r1 2 3 4 | 5 6 7 1 |\r"_qs)) << Text().toStdString();
    EXPECT_TRUE(B().IsEmpty_Title());
    EXPECT_EQ(Snapshots(), S0 + 2);

    // A score without a title opens the editor to add one, at the score's line positions.
    Answer<TNbx4FormEditTitleBlock>([](TNbx4FormEditTitleBlock &F) {
        EXPECT_TRUE(F.ButtonedEditArray[tbitTitle]->text().isEmpty());
        F.ButtonedEditArray[tbitTitle]->setText(u"{新歌}"_qs);
        F.btnOK->click();
    });
    ASSERT_TRUE(Form->Operation_EditTitleBlock(-1));
    EXPECT_FALSE(B().IsEmpty_Title());
    EXPECT_TRUE(Text().contains(u"\rTitle = {新歌}\r"_qs));

    // A double click on the title block opens the same editor.
    Answer<TNbx4FormEditTitleBlock>([](TNbx4FormEditTitleBlock &F) { F.btnCancel->click(); });
    const int32_t AForms = FormsShown;
    EXPECT_FALSE(Form->DblClick_Execute({TFormNbx4Main::dcaEditTitleBlock, -1, false}));
    EXPECT_EQ(FormsShown, AForms + 1);
}

TEST_F(PageSymbolCommandsTest, TheKeyAndTempoChangesAreOneUndoStepEachAndKeepTheOtherLines)
{
    Open(Song());
    const QString T0 = Text();
    const int32_t S0 = Snapshots();
    ASSERT_TRUE(Form->Operation_EditTitleBlock_ChangeKey(7));
    EXPECT_TRUE(Text().contains(u"\rKeyAndMeters = {1=G,4/4}\r"_qs)) << Text().toStdString();
    EXPECT_TRUE(Text().contains(u"\rTitle = {小河淌水}\r"_qs));
    EXPECT_TRUE(Text().contains(u"\rExpression = {J=72}\r"_qs));
    EXPECT_EQ(B().ABCBuffer().Section_Title.Buffer.GetFirstKey(), 7);
    EXPECT_EQ(Snapshots(), S0 + 1);
    ASSERT_TRUE(Form->Operation_Undo());
    EXPECT_EQ(Text(), T0);

    ASSERT_TRUE(Form->Operation_EditTitleBlock_ChangeTempo(96.0f));
    EXPECT_TRUE(Text().contains(u"\rExpression = {J=96}\r"_qs)) << Text().toStdString();
    EXPECT_TRUE(Text().contains(u"\rKeyAndMeters = {1=D,4/4}\r"_qs));
    EXPECT_FLOAT_EQ(B().ABCBuffer().Section_Title.Buffer.GetFirstTempo(), 96.0f);
}

// F11 opens the title editor, Shift+F11 adds a title block on a page, F5 of the page mode a text box.
// A text box whose text is longer than a reading keeps (1,433 characters) and a title block whose
// title is longer (250), each cut with Ctrl+X and pasted with Ctrl+V, then copied with Ctrl+C and
// pasted again, in the page mode: Ctrl+S writes every one of them with its whole text.
TEST_F(PageSymbolCommandsTest, ALongTextCutCopiedAndPastedInThePageModeKeepsAllItsText)
{
    const QString ALongMemo = u"Memo@1,40.00,60.00 = 60.0, Memo1, AlignLeft, True, $FF000000, True, "_qs
        + QString(1400, u'甲') + u"尾ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"_qs;
    const QString ALongTitle = u"TitleBlock@1,0.00,140.00 = 170.0, {}, {"_qs + QString(249, u'乙')
        + u"末}, {}, {}, {}, {}, {}, 0.0, 0.0, 16.0, 20.0, 16.0, 16.0, 20.0, $FF000000, True"_qs;
    struct Row
    {
        const char *Name;
        QString Line, Tail; // the line, and the end of its text
    };
    const Row Rows[] = {{"text box", ALongMemo, u"尾ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"_qs}, {"title block", ALongTitle, u"乙末}"_qs}};
    QTemporaryDir ADir;
    const QString AFile = ADir.filePath(u"long.nbxabc"_qs);
    for (const Row &Case : Rows) {
        ASSERT_EQ(Case.Line.count(Case.Tail), 1);
        const QString AText = Song(QString(), Case.Line + u'\r');
        QFile AOut(AFile);
        ASSERT_TRUE(AOut.open(QIODevice::WriteOnly));
        QStringEncoder AUtf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        AOut.write(AUtf16.encode(QString(AText).replace(u"\r"_qs, u"\r\n"_qs)));
        AOut.close();
        ASSERT_TRUE(Form->Operation_OpenFile(AFile)) << Case.Name;
        Form->SetEditMode(emPage);
        ASSERT_EQ(B().PageBuffer_GetCount(), 1) << Case.Name;
        HighlightPageSymbol(0);
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        Form->ScorePanel()->setFocus();
        QTest::keyClick(Form->ScorePanel(), Qt::Key_X, Qt::ControlModifier);
        ASSERT_EQ(B().PageBuffer_GetCount(), 0) << Case.Name;
        QTest::keyClick(Form->ScorePanel(), Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(B().PageBuffer_GetCount(), 1) << Case.Name;
        HighlightPageSymbol(0);
        QTest::keyClick(Form->ScorePanel(), Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(Form->ScorePanel(), Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(B().PageBuffer_GetCount(), 2) << Case.Name;
        QTest::keyClick(Form->ScorePanel(), Qt::Key_S, Qt::ControlModifier);
        QFile AIn(AFile);
        ASSERT_TRUE(AIn.open(QIODevice::ReadOnly));
        QStringDecoder ADecoder(QStringConverter::Utf16LE);
        const QString ASaved = ADecoder.decode(AIn.readAll());
        const QString AWhole = Case.Line.mid(Case.Line.indexOf(u'='));
        EXPECT_EQ(ASaved.count(AWhole), 2) << Case.Name << ASaved.toStdString();
        EXPECT_EQ(ASaved.count(Case.Tail), 2) << Case.Name;
    }
}

TEST_F(PageSymbolCommandsTest, TheKeysOpenTheirDialogs)
{
    Open(Song());
    int32_t ATitleForms = 0;
    Answer<TNbx4FormEditTitleBlock>([&](TNbx4FormEditTitleBlock &F) {
        ++ATitleForms;
        F.btnCancel->click();
    });
    Form->MySendKey(Nbx4VK::F1 + 10, 0);
    Form->MySendKey(Nbx4VK::F1 + 10, kssShift);
    EXPECT_EQ(ATitleForms, 2);
    int32_t AMemoForms = 0;
    // F5 of the standard mode puts in a text through the text's dialog, not a memo.
    std::vector<QString> AStandardForms;
    TNbx4HMICommon::SetModalAnswerer([&](QDialog *AForm) {
        AStandardForms.push_back(QString::fromLatin1(AForm->metaObject()->className()));
        return int(mrCancel);
    });
    Form->MySendKey(Nbx4VK::F1 + 4, 0);
    EXPECT_EQ(AStandardForms, std::vector<QString> {u"TNbx4FormEditText"_qs}) << "F5 of the standard mode";
    Answer<TNbx4FormEditMemo>([&](TNbx4FormEditMemo &F) {
        ++AMemoForms;
        F.btnCancel->click();
    });
    Form->SetEditMode(emPage);
    Form->MySendKey(Nbx4VK::F1 + 4, 0);
    EXPECT_EQ(AMemoForms, 1);

    // Ctrl+F5 .. Ctrl+F8: the text fonts, the note font, the horizontal and the vertical spacing.
    std::vector<QString> AOpened;
    TNbx4HMICommon::SetModalAnswerer([&](QDialog *AForm) {
        AOpened.push_back(QString::fromLatin1(AForm->metaObject()->className()));
        return int(mrCancel);
    });
    for (int32_t i = 4; i <= 7; ++i) Form->MySendKey(Nbx4VK::F1 + i, kssCtrl);
    EXPECT_EQ(AOpened,
        (std::vector<QString> {u"TNbx4FormEditTextFonts"_qs, u"TNbx4FormEditNoteFonts"_qs,
            u"TNbx4FormEditOptions_HorzSpacing"_qs, u"TNbx4FormEditOptions_VertSpacing"_qs}));
}

} // namespace PageSymbolCommandsTest_cpp
