// The whole-document commands and the dialogs of highlighted page symbols on the real window
// offscreen: tidying the text (refused with its message when the text view is not compiled, no undo
// snapshot of its own), the template clean-up (asked first; the caret at the document start), the
// out-of-page clean-up's count (also 0), the section clean-ups of the standard mode, the health
// check-up showing the side panel, Enter's dialogs on text boxes and title blocks, and every
// highlighted-symbol editor refusing a symbol of another kind without opening anything.

#include "Nbx4.ABC.SectionPage.h"
#include "Nbx4.Form.EditMemo.h"
#include "Nbx4.Form.EditTitleBlock.h"
#include "Nbx4.Form.HealthCheckup.h"
#include "Nbx4.Form.NewFile.h"
#include "Nbx4.Form.OperationHint.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.UndoRedo.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ABCSynRichEdit.h"

#include <QApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <functional>

namespace DocumentCommandsTest_cpp {

namespace {

const QString cHead = u"// ************** NBX-ABC File Ver 1.0 (for Numbrix v5.30g) **************\r"_qs;

QString Song(const QString &AVoice, const QString &APage = QString())
{
    return cHead + u".Options\r.Title\rTitle = {小河淌水}\rLinePos = 0, 0, 16, 20, 16, 16, 20\r.Voice\r"_qs + AVoice
        + u"\r.Words\rW1: 一 二 三\r.Attachments\rText@1,2(0.00,-2.50) = Default, Hi\r.Page\r"_qs + APage;
}

const QString cMemo = u"Memo@1,40.00,60.00 = 60.0, Memo1, AlignLeft, True, $FF000000, True, 文本框\r"_qs;
const QString cTitleBlock = u"TitleBlock@1,0.00,40.00 = 170.0, {}, {山村}, {}, {}, {}, {}, {}, 0.0, 0.0, 16.0, "
                            u"20.0, 16.0, 16.0, 20.0, $FF000000, True\r"_qs;

class DocumentCommandsTest : public Nbx4MainWindowTest
{
protected:
    QStringList Messages; // "caption|text" of every box
    bool bAnswerOK = true;
    int32_t FormsShown = 0;
    std::function<void(QDialog &)> OnForm; // none: Cancel

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages << ARequest.Caption + u'|' + ARequest.Text;
            return bAnswerOK ? mbrOK : mbrCancel;
        });
        TNbx4HMICommon::SetModalAnswerer([this](QDialog *AForm) -> int {
            if (dynamic_cast<TNbx4FormOperationHint *>(AForm)) return mrOk;
            AForm->show();
            ++FormsShown;
            if (!OnForm) return mrCancel;
            OnForm(*AForm);
            return AForm->result();
        });
    }
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4MainWindowTest::TearDown();
    }
    // The lines of a section, from its keyword up to the next keyword.
    QStringList SectionLines(const QString &AKeyword) const
    {
        const QStringList Lines = Text().split(u'\r');
        QStringList R;
        for (qsizetype i = Lines.indexOf(AKeyword); i >= 0 && i < Lines.size(); ++i) {
            if (!R.isEmpty() && Lines[i].startsWith(u'.')) break;
            R << Lines[i];
        }
        return R;
    }
    void HighlightPageSymbol(int32_t AIndex)
    {
        TrecNbx4Highlight H;
        H.InitializeToPage(AIndex);
        Form->SetHighlight(H);
    }
};

} // namespace

TEST_F(DocumentCommandsTest, ReformattingTidiesTheMelodyOnlyWhenCompiledAndTakesNoSnapshot)
{
    Open(Song(u"1 2 // a comment\r\r3\r4 $ 5 6 7 1 |"_qs));
    // The text is compiled (coloured) only while the text tab is shown.
    ASSERT_FALSE(Form->GetCompiled());
    const QString ABefore = Text();
    EXPECT_FALSE(Form->Operation_ReformatABCText());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].endsWith(u"|格式化ABC代码的操作必须在语法高亮状态下才能进行！"_qs)) << Messages[0].toStdString();
    EXPECT_EQ(Text(), ABefore);

    Form->PageControl()->setCurrentIndex(1);
    ASSERT_TRUE(Form->GetCompiled());
    // An edit with its snapshot, then the reformat: undo goes back past the edit, the reformat has
    // no snapshot of its own.
    ASSERT_TRUE(Form->Operation_Cleanup_Section_Lyrics());
    const int32_t S = Snapshots();
    ASSERT_TRUE(Form->Operation_ReformatABCText());
    EXPECT_EQ(Snapshots(), S);
    EXPECT_EQ(SectionLines(u".Voice"_qs), (QStringList {u".Voice"_qs, u"1 2 3 4 $"_qs, u" 5 6 7 1 |"_qs}));
    EXPECT_EQ(B().GetNoteCount(), 8);
    ASSERT_TRUE(Form->Operation_Undo());
    EXPECT_EQ(Text(), ABefore);
}

TEST_F(DocumentCommandsTest, TheTemplateCleanUpAsksFirstAndPutsTheCaretAtTheStart)
{
    Open(Song(u"1 2 3 | 4 5 6 |"_qs, cMemo));
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(5, true));
    const QString ABefore = Text();
    bAnswerOK = false;
    EXPECT_FALSE(Form->Operation_Cleanup_ForMakeTemplate());
    EXPECT_EQ(Text(), ABefore);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(u"警告|此功能将会清除以下内容：\r\n(1) 标题\r\n"_qs));
    EXPECT_TRUE(Messages[0].endsWith(u"\r\n\r\n是否继续？\r\n"_qs));

    bAnswerOK = true;
    const int32_t S = Snapshots();
    ASSERT_TRUE(Form->Operation_Cleanup_ForMakeTemplate());
    EXPECT_EQ(Snapshots(), S + 1);
    EXPECT_EQ(B().GetNoteCount(), 0);
    EXPECT_EQ(B().PageBuffer_GetCount(), 0);
    EXPECT_EQ(SectionLines(u".Title"_qs).value(1), u"LinePos = 0, 0, 16, 20, 16, 16, 20"_qs);
    EXPECT_EQ(SectionLines(u".Voice"_qs).value(1), u" $"_qs);
    EXPECT_EQ(Form->GetSelection().GetCaretRightPos(), 0);
    EXPECT_TRUE(Form->GetSelection().IsEmpty());
}

TEST_F(DocumentCommandsTest, TheOutOfPageCleanUpAlwaysReportsItsCount)
{
    const QString AReport = u"|发现并清理了%1个超出页面的符号."_qs;
    Open(Song(u"1 2 3 |"_qs, cMemo));
    const QString ABefore = Text();
    EXPECT_FALSE(Form->Operation_Cleanup_OutOfPage());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].endsWith(AReport.arg(0))) << Messages[0].toStdString();
    EXPECT_EQ(Text(), ABefore);

    Messages.clear();
    Open(Song(u"1 2 3 |"_qs, cMemo + u"Memo@1,400.00,60.00 = 60.0, Memo1, AlignLeft, True, $FF000000, True, 远处\r"_qs));
    ASSERT_EQ(B().PageBuffer_GetCount(), 2);
    ASSERT_TRUE(Form->Operation_Cleanup_OutOfPage());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].endsWith(AReport.arg(1))) << Messages[0].toStdString();
    ASSERT_EQ(B().PageBuffer_GetCount(), 1);
    EXPECT_EQ(B().GetSectionItemPtr_Page(0)->Memo.PrivateOptions.ABCText, u"文本框"_qs);

    // Only in the standard mode, and then without a report.
    Messages.clear();
    Form->SetEditMode(emExtend);
    EXPECT_FALSE(Form->Operation_Cleanup_OutOfPage());
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(DocumentCommandsTest, TheSectionCleanUpsEmptyOneSectionInTheStandardMode)
{
    struct Row
    {
        const char *Name;
        bool (TFormNbx4Main::*Command)();
        QString Keyword;
    };
    const Row Rows[] = {
        {"lyrics", &TFormNbx4Main::Operation_Cleanup_Section_Lyrics, u".Words"_qs},
        {"attachments", &TFormNbx4Main::Operation_Cleanup_Section_Attachments, u".Attachments"_qs},
        {"page", &TFormNbx4Main::Operation_Cleanup_Section_Page, u".Page"_qs},
    };
    for (const Row &Case : Rows) {
        Open(Song(u"1 2 3 |"_qs, cMemo));
        Form->SetEditMode(emLayout);
        const QString ABefore = Text();
        EXPECT_FALSE((Form.get()->*Case.Command)()) << Case.Name;
        EXPECT_EQ(Text(), ABefore) << Case.Name;
        Form->SetEditMode(emStandard);
        ASSERT_TRUE((Form.get()->*Case.Command)()) << Case.Name;
        EXPECT_EQ(SectionLines(Case.Keyword).mid(0, 2), (QStringList {Case.Keyword, QString()})) << Case.Name;
        EXPECT_EQ(SectionLines(Case.Keyword).join(QString()), Case.Keyword) << Case.Name;
        EXPECT_EQ(B().GetNoteCount(), 3) << Case.Name;
        // Nothing is left to clear.
        EXPECT_FALSE((Form.get()->*Case.Command)()) << Case.Name;
    }
    EXPECT_TRUE(Messages.isEmpty());
}

// Lyrics in two .Words blocks with an .Attachments item between them and a comment at each edge of
// the blocks: 清除全部歌词 clears the lyric lines of both and leaves the section between and the
// comments as they stand; 清空全部内容 clears everything, the section between included.
TEST_F(DocumentCommandsTest, ClearingLyricsInTwoBlocksKeepsTheSectionBetween)
{
    const QString ABetween = u"// 一段之末\r.Attachments\rText@1,2(0.00,-2.50) = Default, Hi\r.Words\r// 二段之始\r"_qs;
    const QString AText = cHead + u".Options\r.Title\r.Voice\r1 2 3 4 |\r.Words\rW1@1,1: 天 地\r"_qs + ABetween
        + u"人 和\rW2@1,1: 春 夏\r"_qs;
    Open(AText);
    ASSERT_TRUE(Form->Operation_Cleanup_Section_Lyrics());
    EXPECT_TRUE(Text().contains(u"\r"_qs + ABetween)) << Text().toStdString();
    for (const QString &ASyllable : {u"天"_qs, u"人"_qs, u"春"_qs}) EXPECT_FALSE(Text().contains(ASyllable));
    EXPECT_EQ(B().GetNoteCount(), 4);

    Open(AText);
    ASSERT_TRUE(Form->Operation_Cleanup_ForMakeTemplate());
    for (const QString &AGone : {u"天"_qs, u"人"_qs, u"春"_qs, u"Hi"_qs}) EXPECT_FALSE(Text().contains(AGone));
    EXPECT_EQ(B().GetNoteCount(), 0);
}

// 清除全部歌词 clears every lyric line the score shows, whatever block it stands in and whatever
// stands between the blocks (only comments, here), and keeps every comment, also one between two
// lyric lines and one ending a lyric line.
TEST_F(DocumentCommandsTest, ClearingLyricsClearsEveryBlockAndKeepsEveryComment)
{
    struct Row
    {
        const char *Name;
        QString Words; // from the first .Words on
        QStringList Gone, Kept;
    };
    const Row Rows[] = {
        {"comments only between the blocks",
            u".Words\rW1@1,1: 春 眠 不 觉 晓\r// 一段之末\r.Words\r// 二段之始\r处 处 闻 啼 鸟\r"_qs,
            {u"春"_qs, u"眠"_qs, u"处"_qs, u"鸟"_qs}, {u"// 一段之末"_qs, u"// 二段之始"_qs}},
        {"a comment between two lyric lines of a later block",
            u".Words\rW1@1,1: 天 地\r.Attachments\rText@1,2(0.00,-2.50) = Default, Hi\r.Words\r// c1\r人 和 风 雨\r"
            u"W2@1,1: 甲 乙 丙 丁\r// c4\rW2@2,1: 戊 己\r// c5\r"_qs,
            {u"天"_qs, u"人"_qs, u"甲"_qs, u"戊"_qs}, {u"// c1"_qs, u"// c4"_qs, u"// c5"_qs, u"Hi"_qs}},
        {"a comment at the end of a lyric line", u".Words\rW1@1,1: 天 地 // 注一\r人 和 // 注二\r"_qs,
            {u"天"_qs, u"地"_qs, u"人"_qs, u"和"_qs}, {u"// 注一"_qs, u"// 注二"_qs}},
    };
    for (const Row &Case : Rows) {
        Open(cHead + u".Options\r.Title\r.Voice\r1 2 3 4 5 | 6 7 1 2 3 |\r"_qs + Case.Words);
        ASSERT_TRUE(Form->Operation_Cleanup_Section_Lyrics()) << Case.Name;
        for (const QString &AGone : Case.Gone) EXPECT_FALSE(Text().contains(AGone)) << Case.Name << Text().toStdString();
        for (const QString &AKept : Case.Kept) EXPECT_TRUE(Text().contains(AKept)) << Case.Name << Text().toStdString();
        EXPECT_EQ(B().GetNoteCount(), 10) << Case.Name;
        EXPECT_EQ(B().Attach_GetCount(), Case.Kept.contains(u"Hi"_qs) ? 1 : 0) << Case.Name;
        EXPECT_FALSE(Form->Operation_Cleanup_Section_Lyrics()) << Case.Name;
    }
}

// 新建文档 → 从已有文件新建 through the dialog: the new document is the score cleared by the rule of
// 清空全部内容, to the byte: a verse written before the first section and the lyrics of a later
// .Words block go with the rest; the settings and the title's layout line stay. The file is read
// as a score file is, whatever its encoding.
TEST_F(DocumentCommandsTest, ANewDocumentFromAScoreIsClearedAsTheCleanUpClearsIt)
{
    const QString AScore = cHead
        + u"W1@1,1: 早 前\r.Options\rMainDigitSize = 5.0\r.Fonts\rLyric = 宋体, 5.00\r.Title\rTitle = {小河}\r"
          u"LinePos = 0, 0, 16, 20, 16, 16, 20\r.Voice\r1 2 3 4 |\r.Words\rW1@1,1: 天 地\r// 一段之末\r.Attachments\r"
          u"Text@1,2(0.00,-2.50) = Default, Hi\r.Words\r人 和\rW2@1,1: 春 夏\r.Page\r"_qs
        + cMemo;
    Open(AScore);
    ASSERT_TRUE(Form->Operation_Cleanup_ForMakeTemplate());
    const QString ACleared = Text();
    for (const QString &AGone : {u"早"_qs, u"天"_qs, u"人"_qs, u"春"_qs, u"Hi"_qs, u"文本框"_qs, u"小河"_qs})
        ASSERT_FALSE(ACleared.contains(AGone)) << AGone.toStdString();

    QTemporaryDir ADir;
    QStringEncoder AUtf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    QStringEncoder AUtf16Be(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom);
    QStringEncoder AGb("GB18030");
    const QString AWithCRLF = QString(AScore).replace(u"\r"_qs, u"\r\n"_qs);
    const std::pair<const char *, QByteArray> AFiles[] = {{"utf8", AWithCRLF.toUtf8()},
        {"utf16le", AUtf16.encode(AWithCRLF)}, {"utf16be", AUtf16Be.encode(AWithCRLF)}, {"gb18030", AGb.encode(AWithCRLF)}};
    for (const auto &[AName, ABytes] : AFiles) {
        const QString APath = ADir.filePath(QString::fromUtf8(AName) + u".@nbxabc"_qs);
        QFile AFile(APath);
        ASSERT_TRUE(AFile.open(QIODevice::WriteOnly));
        AFile.write(ABytes);
        AFile.close();
        Open(Song(u"5 6 7 |"_qs));
        Form->ABCSynRichEdit()->SetModified(false);
        OnForm = [&APath](QDialog &ADialog) {
            auto *F = dynamic_cast<TNbx4FormNewFile *>(&ADialog);
            ASSERT_NE(F, nullptr) << ADialog.metaObject()->className();
            F->rbAnother->click();
            F->edtAnotherFile->setText(APath);
            F->btnOK->click();
        };
        ASSERT_TRUE(Form->Operation_NewFile()) << AName;
        EXPECT_EQ(Text().toStdString(), ACleared.toStdString()) << AName;
        EXPECT_EQ(B().GetNoteCount(), 0) << AName;
        EXPECT_TRUE(Form->FileNameOpened().isEmpty()) << AName;
    }
}

// The command shows the panel (its menu item marked, its tool button down) with the report open,
// and checks the score again: the report of a score changed since the last check counts its faults.
TEST_F(DocumentCommandsTest, TheHealthCheckUpShowsTheSidePanelWithItsReport)
{
    Form->Operation_ShowOperationPanel(false);
    ASSERT_TRUE(Form->SidePanel()->isHidden());
    EXPECT_FALSE(Form->OperatingInstructionWindowVisible());
    ASSERT_TRUE(Form->Operation_HealthCheckup());
    EXPECT_FALSE(Form->SidePanel()->isHidden());
    EXPECT_TRUE(Form->HealthCheckupExpanded());
    EXPECT_FALSE(Form->OperatingInstructionWindowVisible());
    QApplication::processEvents();
    EXPECT_TRUE(Form->NamedAction(u"mnuShowOperationPanel"_qs)->isChecked());
    EXPECT_TRUE(Form->NamedAction(u"tbtnShowOperationPanel"_qs)->isChecked());

    const auto Count = [this] {
        int32_t ACount = 0, AScore = 0;
        QString AVerdict;
        B().HealthCheckup_GetAllItemsCountAndScores(ACount, AScore, AVerdict);
        return ACount;
    };
    QLabel *AShown = Form->HealthCheckupForm()->lblItemCount;
    Open(Song(u"1 2 3 4 | 5 6 7 1 |"_qs));
    Form->NamedAction(u"mnuHealthCheckup"_qs)->trigger();
    const QString ABefore = AShown->text();
    EXPECT_EQ(ABefore, QString::number(Count()));
    // A measure too long, a leap of a tenth, a line without a closing barline.
    Open(Song(u"1 2 3 4 5 | 1 3' 2 1 | 5 6"_qs));
    EXPECT_EQ(AShown->text(), ABefore); // shown as it was, until the check runs again
    Form->NamedAction(u"mnuHealthCheckup"_qs)->trigger();
    EXPECT_NE(AShown->text(), ABefore);
    EXPECT_EQ(AShown->text(), QString::number(Count()));
}

TEST_F(DocumentCommandsTest, EnterOnAHighlightedTextBoxOpensItsDialog)
{
    Open(Song(u"1 2 3 |"_qs, cMemo + cTitleBlock));
    Form->SetEditMode(emPage);
    HighlightPageSymbol(0);
    QString AShown;
    OnForm = [&AShown](QDialog &AForm) {
        auto *F = dynamic_cast<TNbx4FormEditMemo *>(&AForm);
        ASSERT_NE(F, nullptr);
        AShown = F->memRealText->toPlainText();
        F->memRealText->setPlainText(u"改过的"_qs);
        F->btnOK->click();
    };
    const int32_t S = Snapshots();
    // Enter in the page mode reaches the memo's editor.
    QKeyEvent AEnter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    int32_t ACode = 0;
    uint8_t AShift = 0;
    ASSERT_TRUE(Form->NormalizeKeyMessage(&AEnter, ACode, AShift) && Form->FormKeyDown(ACode, AShift));
    EXPECT_EQ(AShown, u"文本框"_qs);
    EXPECT_EQ(B().GetSectionItemPtr_Page(0)->Memo.PrivateOptions.ABCText, u"改过的"_qs);
    EXPECT_EQ(Form->GetHighlight().PageSymbolIndex, 0);
    EXPECT_EQ(Snapshots(), S + 1);

    // Cancel changes nothing; Remove removes the box and its highlight.
    const QString ABefore = Text();
    OnForm = nullptr;
    EXPECT_FALSE(Form->EditHighlight_Memo());
    EXPECT_EQ(Text(), ABefore);
    OnForm = [](QDialog &AForm) { dynamic_cast<TNbx4FormEditMemo &>(AForm).btnRemove->click(); };
    ASSERT_TRUE(Form->EditHighlight_Memo());
    ASSERT_EQ(B().PageBuffer_GetCount(), 1);
    EXPECT_TRUE(B().PageBuffer_IsTitleBlock(0));
    EXPECT_TRUE(Form->GetHighlight().PageSymbolIndex < 0);
}

TEST_F(DocumentCommandsTest, EnterOnAHighlightedTitleBlockOpensTheTitleEditor)
{
    Open(Song(u"1 2 3 |"_qs, cMemo + cTitleBlock));
    Form->SetEditMode(emPage);
    // No page symbol highlighted: nothing opens.
    EXPECT_FALSE(Form->EditHighlight_TitleBlockAsPageSymbol());
    EXPECT_EQ(FormsShown, 0);

    HighlightPageSymbol(1);
    QString AShown;
    OnForm = [&AShown](QDialog &AForm) {
        auto *F = dynamic_cast<TNbx4FormEditTitleBlock *>(&AForm);
        ASSERT_NE(F, nullptr);
        AShown = F->ButtonedEditArray[tbitTitle]->text();
        F->ButtonedEditArray[tbitTitle]->setText(u"渔村"_qs);
        F->btnOK->click();
    };
    ASSERT_TRUE(Form->EditHighlight_TitleBlockAsPageSymbol());
    EXPECT_EQ(AShown, u"山村"_qs);
    const TrecNbx4SectionItem_Page *AItem = B().GetSectionItemPtr_Page(1);
    ASSERT_NE(AItem, nullptr);
    EXPECT_EQ(AItem->TitleBlock.TitleBuffer.Text(tbitTitle), u"渔村"_qs);
    EXPECT_NEAR(AItem->Header.Location.PosAtPage.Y, 40.0f, 0.01f);
    EXPECT_EQ(Form->GetHighlight().PageSymbolIndex, 1);
}

// Each editor of a highlighted symbol refuses another kind at once: no dialog, no change.
TEST_F(DocumentCommandsTest, EveryHighlightEditorRefusesAnotherKind)
{
    Open(Song(u"1 2 | 3 \"text\" |"_qs, cMemo + cTitleBlock));
    using TEditor = bool (TFormNbx4Main::*)();
    const std::pair<const char *, TEditor> AEditors[] = {
        {"Arc", &TFormNbx4Main::EditHighlight_Arc},
        {"Articulation", &TFormNbx4Main::EditHighlight_Articulation},
        {"AttachArc", &TFormNbx4Main::EditHighlight_AttachArc},
        {"AttachBrace", &TFormNbx4Main::EditHighlight_AttachBrace},
        {"AttachFangZi", &TFormNbx4Main::EditHighlight_AttachFangZi},
        {"AttachOften", &TFormNbx4Main::EditHighlight_AttachOften},
        {"AttachDynamic", &TFormNbx4Main::EditHighlight_AttachDynamic},
        {"AttachExtend", &TFormNbx4Main::EditHighlight_AttachExtend},
        {"AttachText", &TFormNbx4Main::EditHighlight_AttachText},
        {"AttachBranch", &TFormNbx4Main::EditHighlight_AttachBranch},
        {"Barline", &TFormNbx4Main::EditHighlight_Barline},
        {"AccompMarker", &TFormNbx4Main::EditHighlight_AccompMarker},
        {"Meter", &TFormNbx4Main::EditHighlight_Meter},
        {"Return", &TFormNbx4Main::EditHighlight_Return},
        {"FangZi", &TFormNbx4Main::EditHighlight_FangZi},
        {"Lyric", &TFormNbx4Main::EditHighlight_Lyric},
        {"LyricVerse", &TFormNbx4Main::EditHighlight_LyricVerse},
        {"Note", &TFormNbx4Main::EditHighlight_Note},
        {"Text", &TFormNbx4Main::EditHighlight_Text},
        {"Memo", &TFormNbx4Main::EditHighlight_Memo},
        {"TitleBlockAsPageSymbol", &TFormNbx4Main::EditHighlight_TitleBlockAsPageSymbol},
    };
    // What is highlighted, and the one editor that takes it.
    struct Row
    {
        const char *Name;
        std::function<void()> Highlight;
        const char *Taker;
    };
    const Row Rows[] = {
        {"a note",
            [this] {
                Form->SetEditMode(emExtend);
                TrecNbx4Highlight H;
                H.InitializeToBasic(0);
                Form->SetHighlight(H);
            },
            "Note"},
        {"the barline",
            [this] {
                Form->SetEditMode(emExtend);
                TrecNbx4Highlight H;
                H.InitializeToBasic(2);
                Form->SetHighlight(H);
            },
            "Barline"},
        {"a text box",
            [this] {
                Form->SetEditMode(emPage);
                HighlightPageSymbol(0);
            },
            "Memo"},
        {"a title block",
            [this] {
                Form->SetEditMode(emPage);
                HighlightPageSymbol(1);
            },
            "TitleBlockAsPageSymbol"},
        {"nothing",
            [this] {
                Form->SetEditMode(emExtend);
                Form->SetHighlight(TrecNbx4Highlight());
            },
            ""},
    };
    for (const Row &Case : Rows) {
        Case.Highlight();
        const QString ABefore = Text();
        for (const auto &[AName, AEditor] : AEditors) {
            if (QByteArray(AName) == Case.Taker) continue;
            FormsShown = 0;
            EXPECT_FALSE((Form.get()->*AEditor)()) << AName << " on " << Case.Name;
            EXPECT_EQ(FormsShown, 0) << AName << " on " << Case.Name;
        }
        EXPECT_EQ(Text(), ABefore) << Case.Name;
    }
    EXPECT_TRUE(Messages.isEmpty());
}

} // namespace DocumentCommandsTest_cpp
