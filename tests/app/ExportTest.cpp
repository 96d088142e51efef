// Printing and export on the real main window: the print dialog's ranges and a print into a PDF
// file, the picture export with its format dialog and save dialog (sizes, ink, transparency, every
// format read back), the PDF, Word and MIDI files read back, and the ways that write nothing: an
// empty document, Cancel in any dialog, a folder gone before writing. Dialogs are answered through
// the dialog runner; pictures of the pages are left in the test's output folder for a look.

#include "MidiFile.h"
#include "MyUtils.Dialogs.h"
#include "MyUtils.RadioGroup.h"
#include "MyUtils.Windows.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.Templates.h"
#include "Nbx4.ExportFiles.h"
#include "Nbx4.Form.OperationHint.h"
#include "Nbx4.Form.SelectFormatAndResForExportImage.h"
#include "Nbx4.Melody.PlayInfo.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4MainWindowTest.h"
#include "Nbx4MidiFileReader.h"
#include "Nbx4RenderScore.h"
#include "Nbx4SystemScore.h"
#include "Rk.ABCSynRichEdit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <zip.h>

#include <functional>
#include <map>

namespace ExportTest_cpp {

namespace {

// NUMBRIX_TEST_DATA is a string literal joined to the name at compile time. SetUp loads this song
// for every test of the fixture and insists on two pages, which the page counts and file lists
// below rely on.
const QString cSong = QStringLiteral(NUMBRIX_TEST_DATA "/DrawSong_TwoPages.nbxabc");

// Counts page objects by searching the raw bytes, so it needs the page dictionaries uncompressed
// and spelled with exactly one space. It returns -1 for a file that cannot be opened, so a missing
// PDF is told apart from one with no pages.
int32_t PdfPageCount(const QString &AFileName)
{
    QFile AFile(AFileName);
    if (!AFile.open(QIODevice::ReadOnly)) return -1;
    const QByteArray APdf = AFile.readAll();
    int32_t N = 0;
    // The page tree node "/Type /Pages" starts with the same 11 characters, so the twelfth one
    // decides. A PDF of two pages under one tree node gives three hits, one of which is dropped,
    // leaving 2.
    for (qsizetype I = APdf.indexOf("/Type /Page"); I >= 0; I = APdf.indexOf("/Type /Page", I + 1))
        if (APdf.mid(I, 12) != "/Type /Pages") ++N;
    return N;
}

// Unpacks a whole zip into memory, keyed by the entry's path inside it. An archive that cannot be
// opened gives an empty map, so callers first assert that the entries they need are there before
// using at().
std::map<QString, QByteArray> ReadArchive(const QString &AFileName)
{
    std::map<QString, QByteArray> AEntries;
    int AError = 0;
    zip_t *AZip = zip_open(QFile::encodeName(AFileName).constData(), ZIP_RDONLY, &AError);
    if (!AZip) return AEntries;
    for (zip_int64_t I = 0; I < zip_get_num_entries(AZip, 0); I++) {
        zip_stat_t AStat;
        zip_stat_index(AZip, zip_uint64_t(I), 0, &AStat);
        // AStat.size is the uncompressed size, so the buffer takes the entry whole in one read.
        QByteArray AData(qsizetype(AStat.size), '\0');
        zip_file_t *AFile = zip_fopen_index(AZip, zip_uint64_t(I), 0);
        zip_fread(AFile, AData.data(), AStat.size);
        zip_fclose(AFile);
        // The name belongs to the archive and is gone after zip_close, so it is copied into a
        // QString here.
        AEntries[QString::fromUtf8(AStat.name)] = AData;
    }
    zip_close(AZip);
    return AEntries;
}

// Runs the real main window with each place where it would wait for a user replaced by a callback.
// A test sets AnswerDialog and ChooseFormat, calls an operation of Form, then checks its result,
// the written files and what the callbacks recorded.
class ExportTest : public Nbx4MainWindowTest
{
protected:
    // Message boxes in the order shown. SetUp empties the list after loading the song, so a test
    // counts from zero; tests that run several commands clear it between them.
    std::vector<TrecRkMessageBoxRequest> Messages;
    // Hint forms in the order shown: after a finished export front() is the hint before it and
    // back() the one after it.
    std::vector<TNbx4OperationHintType> Hints;
    // URLs handed to the desktop; nothing is really opened.
    std::vector<QUrl> Opened;
    // Counts only print and file dialogs, which come through TRkMyUtilsDialogs. Hints and the
    // format dialog take the other route, TNbx4HMICommon, and leave it unchanged.
    int32_t DialogCount = 0;
    // Answers the print and file dialogs; Rejected when a test gives none.
    std::function<int(QDialog *)> AnswerDialog;
    // Chooses in the format dialog; the dialog's own result counts.
    std::function<void(TNbx4FormSelectFormatAndResForExportImage &)> ChooseFormat
        = [](TNbx4FormSelectFormatAndResForExportImage &F) { F.btnOK->click(); };
    QString Out; // the folder of the written files

    // The base class goes first because Dir and Form come from it. The answerers are in place
    // before the song is loaded, so a message raised by the load is answered too.
    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        // The folder has a Chinese name, so paths outside ASCII go through each writer. It carries
        // no trailing slash; tests add one.
        Out = Dir.filePath(QStringLiteral("导出"));
        QDir().mkpath(Out);
        // Yes to a question and OK to the rest let every operation go on by default, including
        // over files that already exist. Tests that need a No install their own answerer.
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages.push_back(ARequest);
            return ARequest.Buttons == mbbYesNo ? mbrYes : mbrOK;
        });
        // The URL callback reports success so that the caller takes the folder as opened; the
        // second callback refuses whatever it is asked.
        TRkMyUtilsWindows::SetDesktopLauncher({[this](const QUrl &AUrl) {
                                                   Opened.push_back(AUrl);
                                                   return true;
                                               },
            [](const QString &, const QStringList &) { return false; }});
        // Hints before an export go on; a hint after one is closed without opening the folder.
        TNbx4HMICommon::SetModalAnswerer([this](QDialog *AForm) {
            // Hints and the format dialog share this one callback, so the form's class decides.
            // The type is recorded before the answer is chosen, so declined hints are in the list
            // as well.
            if (auto *AHint = qobject_cast<TNbx4FormOperationHint *>(AForm)) {
                Hints.push_back(AHint->FHintType);
                const TNbx4OperationHintType T = AHint->FHintType;
                const bool bAfter = T == ofhtExportToImage_After || T == ofhtExportToPdf_After
                    || T == ofhtExportToWord_After || T == ofhtExportToMidi_After;
                return int(bAfter ? mrCancel : mrOk);
            }
            auto *AFormat = qobject_cast<TNbx4FormSelectFormatAndResForExportImage *>(AForm);
            // Any other modal form is cancelled, so an unexpected one stops the operation instead
            // of waiting for input.
            if (!AFormat) return int(mrCancel);
            // ChooseFormat clicks a button of the form, and the result that click leaves is passed
            // back. That is how a test cancels by clicking btnCancel without replacing this
            // answerer.
            ChooseFormat(*AFormat);
            return AFormat->result();
        });
        TRkMyUtilsDialogs::SetAnswerer([this](QDialog *ADialog) {
            // Counted before the answer, so a cancelled dialog counts too and a count of 0 proves
            // that none was opened.
            ++DialogCount;
            return AnswerDialog ? AnswerDialog(ADialog) : int(QDialog::Rejected);
        });
        // A machine with a printer (the tests print into PDF files through it).
        TRkMyUtilsWindows::SetPrinterNames([] { return QStringList {QStringLiteral("测试打印机")}; });
        ASSERT_TRUE(Form->LoadFile(cSong, QString(), true));
        ASSERT_EQ(Form->GetSimpleBuffer()->GetPagesCount(), 2);
        Messages.clear(); // what the load said
    }
    // These hooks are set through static functions and the lambdas hold this fixture's pointer, so
    // they are emptied before the fixture goes away.
    void TearDown() override
    {
        TRkMyUtilsWindows::SetPrinterNames({});
        TRkMyUtilsDialogs::SetAnswerer({});
        TNbx4HMICommon::SetModalAnswerer({});
        TRkMyUtilsWindows::SetDesktopLauncher({});
        Nbx4MainWindowTest::TearDown();
    }

    // A save dialog answered with that file name (in the output folder unless it has one).
    static std::function<int(QDialog *)> ChooseFile(const QString &AFileName)
    {
        // The name is captured by value because the function is called long after ChooseFile has
        // returned. A print dialog is rejected, since it has no file to select.
        return [AFileName](QDialog *ADialog) {
            auto *AFileDialog = qobject_cast<QFileDialog *>(ADialog);
            if (!AFileDialog) return int(QDialog::Rejected);
            // The name is passed on unchanged, so a bare one would land in the folder the dialog
            // stands in. The callers in these tests give full paths.
            AFileDialog->selectFile(AFileName);
            return int(QDialog::Accepted);
        };
    }
    // Sorted by name, so tests can compare it with a fixed list.
    QStringList OutFiles() const { return QDir(Out).entryList(QDir::Files, QDir::Name); }
    // The page box of the first note, in millimetres.
    TGPRectF FirstNoteBox() const
    {
        // Needs a document with at least one note: the search ends at the symbol count when there
        // is none, and that index names no symbol. The box follows the current layout, so it has
        // to be read from the same document that was exported.
        const TNbx4SimpleBuffer *B = Form->GetSimpleBuffer();
        int32_t I = 0;
        while (I < B->Basic_GetCount() && !B->Basic_IsNote(I)) ++I;
        return B->Basic_GetSymbol(I)->BoundsWithPos();
    }
    // Empties the document.
    void ClearDocument()
    {
        // Replaces the whole text with the bare section headings, leaving no title, notes or
        // words. The redraw brings the laid-out score in line with the text, which the operations
        // then find empty.
        TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
        AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, AEdit->GetLinesText().size()),
            QStringLiteral("// ************** NBX-ABC File Ver 1.0 (for Numbrix v5.30g) **************\r.Options\r"
                           ".Title\r.Voice\r\r.Words\r")});
        Form->Redraw(false);
    }
};

} // namespace

// ---- Printing -------------------------------------------------------------------------------------------

TEST(PrintPageRangeTest, AllPagesTheSelectionsPageOrTheChosenPages)
{
    // From and To are page numbers from 1, as the print dialog gives them; Caret is a page index
    // from 0, or -1 for none. Expected holds a start index from 0 and a number of pages.
    struct TCase
    {
        QPrinter::PrintRange Range;
        int32_t From, To, Caret;
        TRkRange Expected;
    };
    // With three pages in all, pages 2 to 3 become start 1, length 2. A selection with the caret
    // on page index 1 gives (1, 1), and without a caret page (-1) it falls back to the first page,
    // (0, 1). From and To count only for PageRange.
    const TCase cCases[] = {{QPrinter::AllPages, 1, 3, 1, TRkRange::Create(0, 3)},
        {QPrinter::Selection, 1, 3, 1, TRkRange::Create(1, 1)}, {QPrinter::Selection, 1, 3, -1, TRkRange::Create(0, 1)},
        {QPrinter::PageRange, 2, 3, 0, TRkRange::Create(1, 2)},
        {QPrinter::CurrentPage, 1, 3, 2, TRkRange::Create(2, 1)}};
    for (const TCase &C : cCases) {
        const TRkRange R = TNbx4ExportFiles::GetPrintPageRange(C.Range, C.From, C.To, 3, C.Caret);
        EXPECT_EQ(R.StartIndex, C.Expected.StartIndex) << int(C.Range);
        EXPECT_EQ(R.Length, C.Expected.Length) << int(C.Range);
    }
}

TEST_F(ExportTest, PrintingThroughThePrinterIntoAPdfFile)
{
    // The lambda below holds AFile and ARange by reference, so changing ARange later changes the
    // next print without a new answer.
    const QString AFile = Out + QStringLiteral("/printed.pdf");
    QPrinter::PrintRange ARange = QPrinter::AllPages;
    AnswerDialog = [&](QDialog *ADialog) {
        auto *APrint = qobject_cast<QPrintDialog *>(ADialog);
        if (!APrint) return int(QDialog::Rejected);
        // The song has two pages, so the dialog must offer 1 to 2 and start with both chosen.
        // Selection and page range must be enabled for the user to pick them.
        EXPECT_EQ(APrint->minPage(), 1);
        EXPECT_EQ(APrint->maxPage(), 2);
        EXPECT_EQ(APrint->fromPage(), 1);
        EXPECT_EQ(APrint->toPage(), 2);
        EXPECT_TRUE(APrint->testOption(QAbstractPrintDialog::PrintSelection));
        EXPECT_TRUE(APrint->testOption(QAbstractPrintDialog::PrintPageRange));
        // Switching the dialog's own printer to PDF output sends the job into a file, so no device
        // is needed. It is done before accepting because the operation prints with that printer
        // afterwards.
        APrint->printer()->setOutputFormat(QPrinter::PdfFormat);
        APrint->printer()->setOutputFileName(AFile);
        APrint->setPrintRange(QAbstractPrintDialog::PrintRange(ARange));
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(Form->Operation_Print());
    EXPECT_EQ(PdfPageCount(AFile), 2);
    EXPECT_EQ(Hints.front(), ofhtPrint_Before);
    // The window must be repainting again once the print is over.
    EXPECT_TRUE(Form->updatesEnabled());

    // The selection prints the caret's page only.
    ARange = QPrinter::Selection;
    // The same file is written over, so a count of 1 instead of the earlier 2 also shows that it
    // was replaced.
    ASSERT_TRUE(Form->Operation_Print());
    EXPECT_EQ(PdfPageCount(AFile), 1);

    // Cancel prints nothing.
    QFile::remove(AFile);
    // The old file was removed first; otherwise the check that none exists would find the one from
    // the second print.
    AnswerDialog = [](QDialog *) { return int(QDialog::Rejected); };
    EXPECT_FALSE(Form->Operation_Print());
    EXPECT_FALSE(QFile::exists(AFile));
    // Covers all three runs: neither a finished nor a cancelled print shows a message box.
    EXPECT_TRUE(Messages.empty());
}

// Without a printer, 打印 says so before any question or dialog; a print that cannot be written gives its
// reason.
TEST_F(ExportTest, PrintingSaysWhyItCannotPrint)
{
    TRkMyUtilsWindows::SetPrinterNames([] { return QStringList(); });
    // Hints and DialogCount stay empty because the printer check comes before both; the message is
    // the only thing the user sees.
    EXPECT_FALSE(Form->Operation_Print());
    EXPECT_TRUE(Hints.empty());
    EXPECT_EQ(DialogCount, 0);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Text.startsWith(QStringLiteral("没有找到打印机"))) << Messages[0].Text.toStdString();

    TRkMyUtilsWindows::SetPrinterNames([] { return QStringList {QStringLiteral("测试打印机")}; });
    Messages.clear();
    // The parent folder does not exist, so the printer cannot create its file, and the failure
    // arises only after the dialog was accepted.
    const QString AFile = Out + QStringLiteral("/没有这个文件夹/printed.pdf");
    AnswerDialog = [&](QDialog *ADialog) {
        auto *APrint = qobject_cast<QPrintDialog *>(ADialog);
        if (!APrint) return int(QDialog::Rejected);
        APrint->printer()->setOutputFormat(QPrinter::PdfFormat);
        APrint->printer()->setOutputFileName(AFile);
        return int(QDialog::Accepted);
    };
    EXPECT_FALSE(Form->Operation_Print());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Text.startsWith(QStringLiteral("打印失败！"))) << Messages[0].Text.toStdString();
    // The message shows the path with the platform's separators, so the expected path is converted
    // before the search.
    EXPECT_TRUE(Messages[0].Text.contains(QDir::toNativeSeparators(AFile))) << Messages[0].Text.toStdString();
}

// ---- Pictures -------------------------------------------------------------------------------------------

TEST_F(ExportTest, PngPagesAt150DpiHaveThePaperSizeAndInkAtTheFirstNote)
{
    // Sets the last used picture folder. The dialog has to start there, which is why the bare name
    // selected below ends up in Out.
    Nbx4Globals().RuntimeOptions.FileLocationInfo.Path_Image.SetText(Out + u'/');
    QString AProposed;
    AnswerDialog = [&](QDialog *ADialog) {
        auto *D = qobject_cast<QFileDialog *>(ADialog);
        EXPECT_EQ(D->objectName(), QStringLiteral("ExportToImageFileDialog"));
        EXPECT_EQ(D->windowTitle(), QStringLiteral("输出到图像文件"));
        // One filter per item of the format dialog, in the same order: png, transparent png, gif,
        // jpeg, bmp, tiff.
        EXPECT_EQ(D->nameFilters().size(), 6);
        EXPECT_EQ(D->selectedNameFilter(), QStringLiteral("png文件 (*.png)"));
        EXPECT_EQ(D->defaultSuffix(), QStringLiteral("png"));
        EXPECT_EQ(QDir(D->directory()), QDir(Out));
        // The proposed name is read before selectFile replaces it; value(0) gives an empty string
        // instead of failing when nothing is proposed.
        AProposed = QFileInfo(D->selectedFiles().value(0)).fileName();
        D->selectFile(QStringLiteral("歌曲.png"));
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(Form->Operation_ExportAllPagesToImageFile2());
    EXPECT_EQ(AProposed, QStringLiteral("DrawSong_TwoPages.png"));
    // The page number goes between the chosen name and its extension, also counted from 1.
    EXPECT_EQ(OutFiles(), (QStringList {QStringLiteral("歌曲-1.png"), QStringLiteral("歌曲-2.png")}));
    EXPECT_EQ(Hints.front(), ofhtExportToImage_Before);
    EXPECT_EQ(Hints.back(), ofhtExportToImage_After);
    for (const QString &AName : OutFiles()) {
        const QImage APage(Out + u'/' + AName);
        // A4 is 210 x 297 mm: 210 / 25.4 * 150 = 1240.2 and 297 / 25.4 * 150 = 1753.9, rounded to
        // 1240 x 1754. The resolution is stored per metre: 150 / 0.0254 = 5905.5, rounded to 5906.
        EXPECT_EQ(APage.size(), QSize(1240, 1754)) << AName.toStdString();
        EXPECT_EQ(APage.dotsPerMeterX(), 5906);
    }
    EXPECT_TRUE(Nbx4HasInk(QImage(Out + QStringLiteral("/歌曲-1.png")), FirstNoteBox(), 150));
    // For a look: the pages beside the test program.
    for (const QString &AName : OutFiles()) {
        const QString ACopy = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Export-") + AName);
        // QFile::copy does not overwrite, so the copy of an earlier run has to go first.
        QFile::remove(ACopy);
        QFile::copy(Out + u'/' + AName, ACopy);
    }
    // The top left 8 mm are margin. Without this check a page that is dark all over would pass the
    // ink test above.
    EXPECT_FALSE(Nbx4HasInk(QImage(Out + QStringLiteral("/歌曲-1.png")), TGPRectF {0, 0, 8, 8}, 150));

    // Written again: one question about the files there; No writes nothing.
    const QDateTime AWritten = QFileInfo(Out + QStringLiteral("/歌曲-1.png")).lastModified();
    // Takes the place of the default answerer, which would say Yes and overwrite. The dialog
    // answer from above stays in use, so the same name is chosen again.
    TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
        Messages.push_back(ARequest);
        return mbrNo;
    });
    EXPECT_FALSE(Form->Operation_ExportAllPagesToImageFile2());
    // One question covers the whole set: it names the second page's file too, and there is no
    // further box per page. The unchanged time of the first file shows that nothing was written
    // before the answer.
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Caption, QStringLiteral("询问"));
    EXPECT_TRUE(Messages[0].Text.contains(QStringLiteral("歌曲-2.png")));
    EXPECT_EQ(QFileInfo(Out + QStringLiteral("/歌曲-1.png")).lastModified(), AWritten);
}

TEST_F(ExportTest, TransparentPngHasNoGroundButTheNotes)
{
    ChooseFormat = [](TNbx4FormSelectFormatAndResForExportImage &F) {
        // Item 1 is the transparent png; it shares the extension with item 0 and differs in the
        // filter's text.
        F.rgFileFormat->SetItemIndex(1);
        F.btnOK->click();
    };
    AnswerDialog = [&](QDialog *ADialog) {
        auto *D = qobject_cast<QFileDialog *>(ADialog);
        EXPECT_EQ(D->selectedNameFilter(), QStringLiteral("透明png文件 (*.png)"));
        D->selectFile(Out + QStringLiteral("/透明.png"));
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(Form->Operation_ExportAllPagesToImageFile2());
    const QImage APage(Out + QStringLiteral("/透明-1.png"));
    const QString ACopy = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Export-透明-1.png"));
    QFile::remove(ACopy);
    QFile::copy(Out + QStringLiteral("/透明-1.png"), ACopy);
    ASSERT_EQ(APage.size(), QSize(1240, 1754));
    EXPECT_TRUE(APage.hasAlphaChannel());
    // Both points lie two pixels in from a corner, top left and bottom right: 1239 - 2 = 1237 and
    // 1753 - 2 = 1751. Alpha 0 there means that no paper colour was painted.
    EXPECT_EQ(qAlpha(APage.pixel(2, 2)), 0);
    EXPECT_EQ(qAlpha(APage.pixel(1237, 1751)), 0);
    const TGPRectF ANote = FirstNoteBox();
    bool bInk = false;
    // Turns the note's box from millimetres into pixels at 150 DPI, so 25.4 mm is 150 pixels. One
    // pixel more than half opaque is enough, which ignores faint smoothed edges.
    for (int Y = int(ANote.Y * 150 / 25.4f); Y <= int(ANote.GetBottom() * 150 / 25.4f); ++Y)
        for (int X = int(ANote.X * 150 / 25.4f); X <= int(ANote.GetRight() * 150 / 25.4f); ++X)
            bInk = bInk || qAlpha(APage.pixel(X, Y)) > 128;
    EXPECT_TRUE(bInk);
}

TEST_F(ExportTest, TheFileTypeChosenInTheDialogGivesTheExtension)
{
    // Opened for gif: the third filter and "gif"; switching to bmp makes "bmp" the extension.
    ChooseFormat = [](TNbx4FormSelectFormatAndResForExportImage &F) {
        F.rgFileFormat->SetItemIndex(2);
        F.rgRes->SetItemIndex(0);
        F.btnOK->click();
    };
    AnswerDialog = [&](QDialog *ADialog) {
        auto *D = qobject_cast<QFileDialog *>(ADialog);
        // The item index of the format dialog is also the index of the name filter.
        EXPECT_EQ(D->selectedNameFilter(), D->nameFilters().value(2));
        EXPECT_EQ(D->defaultSuffix(), QStringLiteral("gif"));
        // This is the object name of the type list inside Qt's own file dialog; a native system
        // dialog has no such child.
        auto *ATypes = D->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        EXPECT_NE(ATypes, nullptr);
        if (ATypes) {
            // As the user picks a type: the combo box reports the activation.
            ATypes->setCurrentIndex(4);
            // Setting the index from code does not raise the activated signals, so both are sent
            // by hand, and whatever listens for a user's choice runs.
            emit ATypes->activated(4);
            emit ATypes->textActivated(ATypes->currentText());
        }
        EXPECT_EQ(D->defaultSuffix(), QStringLiteral("bmp"));
        // The name has no extension, so the .bmp of the written files can come only from the type
        // picked in the list.
        D->selectFile(Out + QStringLiteral("/歌曲"));
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(Form->Operation_ExportAllPagesToImageFile2());
    EXPECT_EQ(OutFiles(), (QStringList {QStringLiteral("歌曲-1.bmp"), QStringLiteral("歌曲-2.bmp")}));
    QImageReader AReader(Out + QStringLiteral("/歌曲-1.bmp"));
    EXPECT_EQ(AReader.format(), QByteArray("bmp"));
    // 210 / 25.4 * 96 = 793.7 and 297 / 25.4 * 96 = 1122.5, rounded to 794 x 1123.
    EXPECT_EQ(AReader.size(), QSize(794, 1123)); // 96 DPI
}

TEST_F(ExportTest, EveryPictureFormatReadsBackWithTheNotes)
{
    // Pairs the item index of the format dialog with the name QImageReader uses for that format.
    // The two png items have tests of their own.
    const std::pair<int32_t, const char *> cFormats[] = {{2, "gif"}, {3, "jpeg"}, {4, "bmp"}, {5, "tiff"}};
    for (const auto &[AFormat, AReaderFormat] : cFormats) {
        ChooseFormat = [AFormat](TNbx4FormSelectFormatAndResForExportImage &F) {
            F.rgFileFormat->SetItemIndex(AFormat);
            F.rgRes->SetItemIndex(0);
            F.btnOK->click();
        };
        // Each format gets its own base name, f2 to f5, so the files of all rounds stay side by
        // side for the count at the end.
        const QString AName = Out + QStringLiteral("/f%1").arg(AFormat);
        AnswerDialog = ChooseFile(AName);
        ASSERT_TRUE(Form->Operation_ExportAllPagesToImageFile2()) << AReaderFormat;
        // The file is looked up by pattern because its extension need not equal the reader's
        // format name. If none matches, the name is empty and the format check fails.
        const QString AFirst = QDir(Out).entryList({QStringLiteral("f%1-1.*").arg(AFormat)}).value(0);
        QImageReader AReader(Out + u'/' + AFirst);
        EXPECT_EQ(AReader.format(), QByteArray(AReaderFormat)) << AFirst.toStdString();
        const QImage APage = AReader.read();
        EXPECT_EQ(APage.size(), QSize(794, 1123)) << AReaderFormat;
        EXPECT_TRUE(Nbx4HasInk(APage, FirstNoteBox(), 96)) << AReaderFormat;
        EXPECT_FALSE(Nbx4HasInk(APage, TGPRectF {0, 0, 8, 8}, 96)) << AReaderFormat;
    }
    // Four formats with two pages each.
    EXPECT_EQ(OutFiles().size(), 8);
}

// ---- PDF, Word, MIDI ------------------------------------------------------------------------------------

TEST_F(ExportTest, PdfOfTheSongHasTwoPagesAndAnUntitledDocumentProposesItsName)
{
    Nbx4Globals().RuntimeOptions.FileLocationInfo.Path_Pdf.SetText(Out + u'/');
    QString AProposed, AFolder;
    AnswerDialog = [&](QDialog *ADialog) {
        auto *D = qobject_cast<QFileDialog *>(ADialog);
        AProposed = QFileInfo(D->selectedFiles().value(0)).fileName();
        AFolder = D->directory().absolutePath();
        EXPECT_EQ(D->nameFilters(), QStringList {QStringLiteral("pdf文件(*.pdf)")});
        EXPECT_EQ(D->defaultSuffix(), QStringLiteral("pdf"));
        // No extension is given; the file checked below is 歌曲.pdf, so the default suffix has to be
        // added.
        D->selectFile(QStringLiteral("歌曲"));
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(Form->Operation_ExportToPdf());
    EXPECT_EQ(AProposed, QStringLiteral("DrawSong_TwoPages.pdf"));
    EXPECT_EQ(QDir(AFolder), QDir(Out));
    EXPECT_EQ(PdfPageCount(Out + QStringLiteral("/歌曲.pdf")), 2);
    EXPECT_EQ(Hints.back(), ofhtExportToPdf_After);

    // A new document without a title: "新建文档.pdf" in the last PDF folder, which the export
    // changed to the chosen file's.
    const QString AOther = Dir.filePath(QStringLiteral("其他"));
    QDir().mkpath(AOther);
    Nbx4Globals().RuntimeOptions.FileLocationInfo.Path_Pdf.SetText(AOther + u'/');
    // Loading with an empty file name gives a new document, which has no name of its own to
    // propose.
    ASSERT_TRUE(Form->LoadFile(QString(), QString(), true));
    TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
    // One bar of notes keeps the document from counting as empty, which would stop the export
    // before its dialog, and the title section stays blank.
    AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, AEdit->GetLinesText().size()),
        QStringLiteral("// ************** NBX-ABC File Ver 1.0 (for Numbrix v5.30g) **************\r.Options\r"
                       ".Title\r.Voice\r1 2 3 4 |\r.Words\r")});
    Form->Redraw(false);
    AnswerDialog = [&](QDialog *ADialog) {
        auto *D = qobject_cast<QFileDialog *>(ADialog);
        AProposed = QFileInfo(D->selectedFiles().value(0)).fileName();
        AFolder = D->directory().absolutePath();
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(Form->Operation_ExportToPdf());
    EXPECT_EQ(AProposed, QStringLiteral("新建文档.pdf"));
    EXPECT_EQ(QDir(AFolder), QDir(AOther));
    // The dialog was rejected, so the folder it stood in must still be empty.
    EXPECT_TRUE(QDir(AOther).isEmpty());
}

TEST_F(ExportTest, WordDocumentIsAZipOfOnePagePicturePerPage)
{
    AnswerDialog = [&](QDialog *ADialog) {
        auto *D = qobject_cast<QFileDialog *>(ADialog);
        EXPECT_EQ(QFileInfo(D->selectedFiles().value(0)).fileName(), QStringLiteral("DrawSong_TwoPages.docx"));
        EXPECT_EQ(D->nameFilters(), QStringList {QStringLiteral("Word文件(*.docx)")});
        D->selectFile(Out + QStringLiteral("/歌曲.docx"));
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(Form->Operation_ExportToWordDoc());
    // A .docx is a zip, so its parts can be checked one by one without a word processor.
    const std::map<QString, QByteArray> AEntries = ReadArchive(Out + QStringLiteral("/歌曲.docx"));
    ASSERT_TRUE(AEntries.count(QStringLiteral("word/document.xml")));
    ASSERT_TRUE(AEntries.count(QStringLiteral("word/_rels/document.xml.rels")));
    int32_t APictures = 0;
    for (const auto &[AName, AData] : AEntries)
        if (AName.startsWith(QStringLiteral("word/media/"))) {
            ++APictures;
            // The data is decoded strictly as PNG; another format gives a null image, whose size
            // fails the next check.
            const QImage APage = QImage::fromData(AData, "PNG");
            // A4 at 300 DPI: 210 / 25.4 * 300 = 2480.3 and 297 / 25.4 * 300 = 3507.9.
            EXPECT_EQ(APage.size(), QSize(2480, 3508)) << AName.toStdString();
        }
    EXPECT_EQ(APictures, 2);
    const QByteArray ADocument = AEntries.at(QStringLiteral("word/document.xml"));
    EXPECT_EQ(ADocument.count("<w:drawing>"), 2);
    EXPECT_EQ(ADocument.count("<w:pgSz w:w=\"11906\" w:h=\"16838\"/>"), 2); // A4, one section per page
    // The extent is in EMU, 360000 to the centimetre: 21 cm is 7560000 and 29.7 cm is 10692000, so
    // the picture fills the page. The page size above is in twentieths of a point, where 210 mm is
    // about 11906.
    EXPECT_TRUE(ADocument.contains("<wp:extent cx=\"7560000\" cy=\"10692000\"/>"));
    EXPECT_TRUE(AEntries.at(QStringLiteral("[Content_Types].xml")).contains("image/png"));
}

TEST_F(ExportTest, MidiFileReadsBackWithTheSongsNotes)
{
    // The song's notes as the player makes them.
    TMidiBuffer ABuffer;
    TrecNbx4Melody_PlayInfo AInfo;
    ASSERT_TRUE(Form->GetSimpleBuffer()->Melody_MakeBuffer(ABuffer, AInfo));
    ABuffer.Update();
    std::vector<int> AExpected;
    // Here the pitch is Data[1], while the events read back from the file below have it in
    // Data[0].
    for (const TMidiEventType &E : ABuffer.TrackEvents.ChannelEvent[0])
        if (E.IsNoteOn()) AExpected.push_back(E.Data[1]);
    // Guards the comparison at the end, which two empty lists would pass.
    ASSERT_GT(AExpected.size(), 50u);

    Nbx4Globals().RuntimeOptions.FileLocationInfo.Path_Midi.SetText(Out + u'/');
    AnswerDialog = [&](QDialog *ADialog) {
        auto *D = qobject_cast<QFileDialog *>(ADialog);
        EXPECT_EQ(QFileInfo(D->selectedFiles().value(0)).fileName(), QStringLiteral("DrawSong_TwoPages.mid"));
        EXPECT_EQ(D->nameFilters(), QStringList {QStringLiteral("mid文件(*.mid)")});
        EXPECT_EQ(D->defaultSuffix(), QStringLiteral("mid"));
        D->selectFile(QStringLiteral("歌曲"));
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(Form->Operation_ExportToMidi());
    QFile AFile(Out + QStringLiteral("/歌曲.mid"));
    ASSERT_TRUE(AFile.open(QIODevice::ReadOnly));
    const TReadMidiFile AMidi = ReadMidiFileBytes(AFile.readAll());
    ASSERT_TRUE(AMidi.Ok);
    std::vector<int> ANotes;
    // The notes of all tracks are joined in file order, so the comparison checks their order and
    // number as well as their pitches. A track without notes adds nothing.
    for (const auto &ATrack : AMidi.Tracks)
        for (const TReadMidiEvent &E : ATrack)
            if (E.IsNoteOn()) ANotes.push_back(E.Data[0]);
    EXPECT_EQ(ANotes, AExpected);
    EXPECT_EQ(Hints.front(), ofhtExportToMidi_Before);
    EXPECT_EQ(Hints.back(), ofhtExportToMidi_After);
}

TEST_F(ExportTest, MidiFileOfTwoPartsHasATrackForEachPart)
{
    // Two lines joined by a brace: the brace's length comes from the lines as laid out without it.
    const QStringList ALines = {QStringLiteral("1 2 3 4 | $"), QStringLiteral("5 6 7 1g | $")};
    TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
    // Replaces the whole text and redraws at once, since the second use below measures the layout
    // that the first one leaves.
    const auto AReplace = [&](const QString &AText) {
        AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, AEdit->GetLinesText().size()), AText});
        Form->Redraw(false);
    };
    AReplace(SystemScore(ALines));
    AReplace(SystemScore(ALines, BraceItems(*Form->GetSimpleBuffer(), {{0, 1}})));
    // Makes sure that the brace really joined the two lines; otherwise the track checks would test
    // a single part.
    ASSERT_EQ(Form->GetSimpleBuffer()->System_GetPartsCount(0), 2);
    AEdit->SetModified(false);

    // Each part's notes in the track of its channel.
    Melody_PlayInfo().SetToDefault();
    AnswerDialog = ChooseFile(Out + QStringLiteral("/两声部.mid"));
    // Puts channel and pitch into one number: channel 1 with note 67 gives 1067. A note in the
    // right track but on the wrong channel therefore fails.
    const auto ANotes = [](const std::vector<TReadMidiEvent> &ATrack) {
        std::vector<int> AResult;
        for (const TReadMidiEvent &E : ATrack)
            if (E.IsNoteOn()) AResult.push_back((E.Status & 0x0F) * 1000 + E.Data[0]);
        return AResult;
    };
    ASSERT_TRUE(Form->Operation_ExportToMidi());
    QFile AFile(Out + QStringLiteral("/两声部.mid"));
    ASSERT_TRUE(AFile.open(QIODevice::ReadOnly));
    TReadMidiFile AMidi = ReadMidiFileBytes(AFile.readAll());
    // Closed because the second export writes the same path and AFile is opened again to read it.
    AFile.close();
    ASSERT_TRUE(AMidi.Ok);
    // One track ahead of the parts, then one per part.
    ASSERT_EQ(AMidi.Tracks.size(), 3u);
    // The first line, 1 2 3 4, becomes 60 62 64 65 on channel 0. The second, 5 6 7 1g, becomes 67
    // 69 71 72 on channel 1, so 1g sounds an octave above the plain 1.
    EXPECT_EQ(ANotes(AMidi.Tracks[1]), (std::vector<int> {60, 62, 64, 65}));
    EXPECT_EQ(ANotes(AMidi.Tracks[2]), (std::vector<int> {1067, 1069, 1071, 1072}));

    // Part 1 solo in the play settings: only its track; the settings stay as they were.
    Melody_PlayInfo().PartIndexOfSolo = 1;
    // The file from the first export is still there, and the default answerer says Yes if asked
    // about replacing it.
    ASSERT_TRUE(Form->Operation_ExportToMidi());
    ASSERT_TRUE(AFile.open(QIODevice::ReadOnly));
    AMidi = ReadMidiFileBytes(AFile.readAll());
    ASSERT_EQ(AMidi.Tracks.size(), 2u);
    // The solo part moves up to track 1 but keeps channel 1, as the 1000 in its numbers shows.
    EXPECT_EQ(ANotes(AMidi.Tracks[1]), (std::vector<int> {1067, 1069, 1071, 1072}));
    EXPECT_EQ(Melody_PlayInfo().PartIndexOfSolo, 1);
    EXPECT_EQ(Melody_PlayInfo().PlayRange, mprWhole);
    // Puts the play settings back so that the solo does not last beyond this check.
    Melody_PlayInfo().SetToDefault();
}

TEST_F(ExportTest, MidiFileKeepsTimeThroughATriplet)
{
    // A triplet of eighths takes one beat, and the notes after it stay on the beat: at 120 a quarter
    // is 480 ticks, and every note-off comes 5 ms (4.8 ticks) before the note's end.
    TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
    AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {
        TRkRange(0, AEdit->GetLinesText().size()), SystemScore({QStringLiteral("1 {(3}1_ 2_ 3_) 4 5 |")})});
    Form->Redraw(false);
    // The edit above marked the document as changed; the mark is taken off before the export.
    AEdit->SetModified(false);
    Melody_PlayInfo().SetToDefault();
    AnswerDialog = ChooseFile(Out + QStringLiteral("/三连音.mid"));
    ASSERT_TRUE(Form->Operation_ExportToMidi());
    QFile AFile(Out + QStringLiteral("/三连音.mid"));
    ASSERT_TRUE(AFile.open(QIODevice::ReadOnly));
    const TReadMidiFile AMidi = ReadMidiFileBytes(AFile.readAll());
    ASSERT_TRUE(AMidi.Ok);
    ASSERT_EQ(AMidi.Tracks.size(), 2u);
    // Each note as "on tick:note-off tick".
    QStringList ANotes;
    // Holds the latest start tick for each pitch. Pitch 60 comes twice, but its first note ends at
    // 475 before the second starts at 480, so each note-off finds its own start.
    std::map<int, int> AOn;
    for (const TReadMidiEvent &E : AMidi.Tracks[1])
        if (E.IsNoteOn())
            AOn[E.Data[0]] = E.Tick;
        else if (E.IsNoteOff())
            ANotes << QStringLiteral("%1:%2-%3").arg(AOn[E.Data[0]]).arg(E.Data[0]).arg(E.Tick);
    // The first note lasts 480 ticks and ends at 480 - 4.8 = 475.2, written as 475. The triplet
    // notes are 480 / 3 = 160 apart, at 480, 640 and 800, each ending 4.8 ticks early: 635, 795,
    // 955. The next note starts at 960, exactly on the beat.
    EXPECT_EQ(ANotes.join(u' '), QStringLiteral("0:60-475 480:60-635 640:62-795 800:64-955 960:65-1435 1440:67-1915"));
}

// ---- What writes nothing --------------------------------------------------------------------------------

TEST_F(ExportTest, AnEmptyDocumentStopsBeforeAnyDialog)
{
    ClearDocument();
    Form->ABCSynRichEdit()->SetModified(false);
    // This answer would accept a save dialog, so a check that came too late would show up both in
    // DialogCount and as a file.
    AnswerDialog = ChooseFile(Out + QStringLiteral("/x"));
    // These four share one message for an empty document; the MIDI export is tried separately
    // below because it looks for notes and has its own text.
    const std::function<bool()> cCommands[]
        = {[this] { return Form->Operation_Print(); }, [this] { return Form->Operation_ExportAllPagesToImageFile2(); },
            [this] { return Form->Operation_ExportToPdf(); }, [this] { return Form->Operation_ExportToWordDoc(); }};
    for (const auto &ACommand : cCommands) {
        Messages.clear();
        EXPECT_FALSE(ACommand());
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Text, QStringLiteral("文档是空的."));
    }
    Messages.clear();
    EXPECT_FALSE(Form->Operation_ExportToMidi());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, QStringLiteral("乐谱当中没有可以导出的音符."));
    EXPECT_EQ(DialogCount, 0);
    EXPECT_TRUE(OutFiles().isEmpty());
}

TEST_F(ExportTest, CancelOrARefusedCheckWritesNothing)
{
    // Cancel in the save dialog of each export, and in the format dialog.
    AnswerDialog = [](QDialog *) { return int(QDialog::Rejected); };
    // The default ChooseFormat clicks OK, so this export gets past the format dialog and is
    // cancelled in the save dialog.
    EXPECT_FALSE(Form->Operation_ExportAllPagesToImageFile2());
    EXPECT_FALSE(Form->Operation_ExportToPdf());
    EXPECT_FALSE(Form->Operation_ExportToWordDoc());
    EXPECT_FALSE(Form->Operation_ExportToMidi());
    // One save dialog for each of the four exports; the format dialog is not counted.
    EXPECT_EQ(DialogCount, 4);
    ChooseFormat = [](TNbx4FormSelectFormatAndResForExportImage &F) { F.btnCancel->click(); };
    AnswerDialog = ChooseFile(Out + QStringLiteral("/x"));
    EXPECT_FALSE(Form->Operation_ExportAllPagesToImageFile2());
    // Still 4: cancelling the format dialog ends the export before a save dialog opens, although
    // AnswerDialog would now accept one.
    EXPECT_EQ(DialogCount, 4);

    // No on the hint before an export: nothing is asked further.
    TNbx4HMICommon::SetModalAnswerer([](QDialog *) { return int(mrCancel); });
    EXPECT_FALSE(Form->Operation_ExportToPdf());
    EXPECT_FALSE(Form->Operation_Print());
    EXPECT_EQ(DialogCount, 4);
    EXPECT_TRUE(OutFiles().isEmpty());
    // Cancelling is not an error, so none of these paths shows a message box.
    EXPECT_TRUE(Messages.empty());
}

TEST_F(ExportTest, AFolderGoneAfterTheDialogGivesTheMessageAndNoFile)
{
    const QString AGone = Dir.filePath(QStringLiteral("gone"));
    const std::function<bool()> cCommands[] = {[this] { return Form->Operation_ExportAllPagesToImageFile2(); },
        [this] { return Form->Operation_ExportToPdf(); }, [this] { return Form->Operation_ExportToWordDoc(); },
        [this] { return Form->Operation_ExportToMidi(); }};
    for (const auto &ACommand : cCommands) {
        // Made anew for each command, since the answer to the previous one deleted it.
        QDir().mkpath(AGone);
        // The file is selected while the folder still exists, and the folder is removed just
        // before accepting. The export thus receives a path that was valid in the dialog and fails
        // only when it writes.
        AnswerDialog = [&](QDialog *ADialog) {
            qobject_cast<QFileDialog *>(ADialog)->selectFile(AGone + QStringLiteral("/歌曲"));
            QDir(AGone).removeRecursively();
            return int(QDialog::Accepted);
        };
        Messages.clear();
        EXPECT_FALSE(ACommand());
        // One message per command, even for the picture export with its two pages.
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_TRUE(Messages[0].Text.startsWith(QStringLiteral("导出文件失败！\r\n\r\n文件：")))
            << Messages[0].Text.toStdString();
        EXPECT_TRUE(Messages[0].Text.contains(QStringLiteral("歌曲"))) << Messages[0].Text.toStdString();
        // A failed export must not bring the folder back.
        EXPECT_FALSE(QFileInfo::exists(AGone));
    }
}

// With no folder used yet, Save of a new document and every export start in the user's documents
// folder, never in the program's own folder.
TEST_F(ExportTest, WithoutALastFolderSaveAndEveryExportStartInTheUsersDocuments)
{
    const QString ADocuments = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the documents folder does not exist on this machine.
    const QDir AExpected(QFileInfo(ADocuments).isDir() ? ADocuments : QDir::homePath());
    TrecNbx4FileLocationInfo &L = Nbx4Globals().RuntimeOptions.FileLocationInfo;
    // Clears the remembered folders of documents, PDF, pictures and MIDI files. The Word export
    // has none in this list but must start in the same place.
    for (TNbx4PathString *P : {&L.Path_Nbxabc, &L.Path_Pdf, &L.Path_Image, &L.Path_Midi}) P->SetText(QString());
    QStringList AFolders;
    AnswerDialog = [&](QDialog *ADialog) {
        // Only file dialogs are noted, in the order they open; each is then cancelled, so no
        // folder is remembered from one command to the next.
        if (auto *D = qobject_cast<QFileDialog *>(ADialog)) AFolders << D->directory().absolutePath();
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(Form->Operation_ExportToPdf());
    EXPECT_FALSE(Form->Operation_ExportToWordDoc());
    EXPECT_FALSE(Form->Operation_ExportToMidi());
    EXPECT_FALSE(Form->Operation_ExportAllPagesToImageFile2());
    ASSERT_TRUE(Form->LoadFile(QString(), QString(), true)); // a new document
    EXPECT_FALSE(Form->Operation_SaveFile());
    // Four exports and one save. The count is asserted first because the loop alone would pass if
    // a dialog had never opened.
    ASSERT_EQ(AFolders.size(), 5);
    for (const QString &F : AFolders) EXPECT_EQ(QDir(F), AExpected) << F.toStdString();
}

TEST_F(ExportTest, TheExportedDemoFolderOpensOnYes)
{
    // The folder name is joined without a separator, so DemoFiles_GetFolder has to end with one.
    const QString AFolder = DemoFiles_GetFolder() + QStringLiteral("export");
    QDir().mkpath(AFolder);
    EXPECT_TRUE(Form->RequestExportFolder());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Caption, QStringLiteral("询问"));
    EXPECT_EQ(Messages[0].Text, QStringLiteral("即将查看已经导出的示范乐谱文件夹. 是否打开？"));
    ASSERT_EQ(Opened.size(), 1u);
    // Compared as QDir objects, so a difference in the spelling of the path, such as a trailing
    // slash, does not matter.
    EXPECT_EQ(QDir(Opened[0].toLocalFile()), QDir(AFolder));

    TRkMyUtilsWindows::SetMessageBoxAnswerer([](const TrecRkMessageBoxRequest &) { return mbrNo; });
    EXPECT_FALSE(Form->RequestExportFolder());
    // Still the one URL from the first request: a No opens nothing and makes the request return
    // false.
    EXPECT_EQ(Opened.size(), 1u);
}

} // namespace ExportTest_cpp
