/*
 * Checks the functions that reach the editor window, the folders, the fonts and the page view
 * through the program-wide services object, and the fakes that stand in for them. Tests on the
 * fixture set a value in Fakes and read it back through Nbx4Globals() or a free function, so they
 * need the fakes to be connected there before the test body runs. Two tests use no fixture: one
 * for the plain file name rule and one for the default folders.
 */
#include "Nbx4.Basic.Services.h"
#include "Nbx4FakeServices.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace ServicesTest_cpp {

namespace {

TEST(Services, AutoGetFileNameRule)
{
    struct Row
    {
        const char16_t *FileName, *Title, *Ext, *Result;
    };
    // The file name wins over the title, and the title over the default name. Only the last
    // extension is replaced, so "a.b.nbxabc" becomes "a.b.png", and an empty new extension leaves
    // the bare name.
    const Row Rows[] = {
        {u"/home/u/song.nbxabc", u"", u".pdf", u"/home/u/song.pdf"},
        {u"/home/u/song.nbxabc", u"Title", u"", u"/home/u/song"},
        {u"/home/u.d/song", u"", u".mid", u"/home/u.d/song.mid"}, // a dot in a folder is no extension
        {u"/home/u/a.b.nbxabc", u"", u".png", u"/home/u/a.b.png"},
        {u"", u"茉莉花", u".pdf", u"茉莉花.pdf"},
        {u"", u"", u".pdf", u"新建文档.pdf"},
        {u"", u"", u"", u"新建文档"},
    };
    for (const Row &R : Rows)
        EXPECT_EQ(AutoGetFileName_From(
                      QString::fromUtf16(R.FileName), QString::fromUtf16(R.Title), QString::fromUtf16(R.Ext)),
            QString::fromUtf16(R.Result));
}

// GoogleTest does not allow TEST and TEST_F in one suite, so the fixture has a name apart from
// "Services".
class ServicesTest : public Nbx4FakeServicesTest
{
};

TEST_F(ServicesTest, EditorWindowAnswersThroughTheProgramWideObject)
{
    Fakes.MainWindow.DocumentTitleText = QStringLiteral("Song");
    Fakes.MainWindow.NoteCountTypedInRow = 7;
    EXPECT_EQ(AutoGetFileName(QStringLiteral(".pdf")), "Song.pdf");
    Fakes.MainWindow.DocumentFileName = QStringLiteral("/tmp/x/piece.nbxabc");
    EXPECT_EQ(AutoGetFileName(QString()), "/tmp/x/piece");
    EXPECT_EQ(GetNoteCountTypedInRow(), 7);

    // Without an editor window the functions must still answer, with the default name and a count
    // of 0.
    Nbx4Globals().Services.MainWindow = nullptr;
    EXPECT_EQ(AutoGetFileName(QStringLiteral(".mid")), QStringLiteral(u"新建文档.mid"));
    EXPECT_EQ(GetNoteCountTypedInRow(), 0);
}

TEST_F(ServicesTest, FoldersPointAtTheTemporaryFolder)
{
    EXPECT_EQ(Nbx4DataFolder(), Fakes.FolderPath());
    EXPECT_EQ(Nbx4StateFolder(), Fakes.FolderPath());
    // Callers append names directly to the folder, so the slash at its end is part of the
    // contract.
    EXPECT_TRUE(Nbx4StateFolder().endsWith(QLatin1Char('/')));
}

TEST(Services, DefaultStateFolderIsTheWritableExecutableFolder)
{
    // The test program's own folder is a build folder, which is writable.
    EXPECT_EQ(TNbx4ProgramFolders::GetDefaultStateFolder(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    EXPECT_TRUE(TNbx4ProgramFolders::GetDefaultDataFolder().endsWith(QLatin1Char('/')));
}

TEST_F(ServicesTest, RunTimeFoldersComeFromTheStateFolder)
{
    TrecNbx4RuntimeOptions &R = Nbx4Globals().RuntimeOptions;
    // A value other than the default is written first, so that the 5.0 below can only come from
    // the reset.
    R.PageGapX = 9.0f;
    R.SetToDefault();
    EXPECT_FLOAT_EQ(R.PageGapX, 5.0f);
    EXPECT_EQ(R.FileLocationInfo.Path_Pdf.GetText(), QString()); // no "userdoc" folder yet

    ASSERT_TRUE(QDir(Fakes.FolderPath()).mkdir(QStringLiteral("userdoc")));
    // The path is worked out while SetToDefault runs, so a folder made later is seen only after
    // another call.
    R.SetToDefault();
    EXPECT_EQ(R.FileLocationInfo.Path_Pdf.GetText(), Fakes.FolderPath() + QStringLiteral("userdoc/"));
}

TEST_F(ServicesTest, FontFamilyTestAndFontChanges)
{
    const TNbx4Services &S = Nbx4Globals().Services;
    // Until a list of families is given, the fake counts every name asked for here as installed.
    EXPECT_TRUE(S.FontFamilyIsInstalled(QStringLiteral("AnyFamily")));
    Fakes.SetInstalledFamilies({QStringLiteral("Arial"), QStringLiteral(u"宋体")});
    // Case is ignored: "arial" finds "Arial".
    EXPECT_TRUE(S.FontFamilyIsInstalled(QStringLiteral("arial")));
    EXPECT_TRUE(S.FontFamilyIsInstalled(QStringLiteral(u"宋体")));
    EXPECT_FALSE(S.FontFamilyIsInstalled(QStringLiteral("AnyFamily")));

    SetFontSizeOfUsage(fuTitle, 7.0f);
    // Comparing the whole list also shows that one size change is reported once.
    EXPECT_EQ(Fakes.ChangedFontUsages, std::vector<TNbx4FontUsage> {fuTitle});
}

TEST_F(ServicesTest, FakePageViewMapsBothWays)
{
    TNbx4FakePageView &V = Fakes.PageView;
    V.LayOutPages(2);
    V.ScreenOffset = QPoint(100, 50);
    INbx4PageView &View = *Nbx4Globals().Services.PageView;

    const TrecNbx4PagePos Pos = TrecNbx4PagePos::Create(1, TGPPointF {10, 20});
    const QPoint Device = View.PagePosToDevicePos(Pos);
    // Pages lie one below the other with gaps of 5, at 4 device pixels per unit: x = 15 * 4 = 60
    // and y = 327 * 4 = 1308.
    EXPECT_EQ(Device, QPoint((5 + 10) * 4, (5 + 297 + 5 + 20) * 4));
    const TrecNbx4PagePos Back = View.DevicePosToPagePos(Device);
    EXPECT_EQ(Back.PageIndex, 1);
    EXPECT_FLOAT_EQ(Back.PosAtPage.X, 10);
    EXPECT_FLOAT_EQ(Back.PosAtPage.Y, 20);
    // Screen positions are device positions plus ScreenOffset, here (160, 1358).
    EXPECT_EQ(View.PagePosToScreenPos(1, TGPPointF {10, 20}), Device + QPoint(100, 50));
    EXPECT_EQ(View.DevicePosToPagePos(QPoint(0, 0)).PageIndex, -1); // in the gap before the first page

    TrecNbx4RectAtPage R;
    R.Initialize(0, TGPRectF {0, 0, 10, 5});
    // The corner takes in the gap, (0 + 5) * 4 = 20, while the size is only scaled: 10 by 5
    // becomes 40 by 20.
    EXPECT_EQ(View.PageRectToDeviceRect(R), QRect(20, 20, 40, 20));

    View.SetShowCaret(false);
    EXPECT_FALSE(View.GetShowCaret());
    EXPECT_EQ(View.GetPageRectArray().size(), 2u);
    // The fake view has no page bitmap, so code run against it has to cope with null.
    EXPECT_EQ(View.GetPageBmp(), nullptr);
}

TEST_F(ServicesTest, DocOptionsRequestRunsTheOwnersAdjustment)
{
    Fakes.DocOptionsRequest.OnRequest = [] { Nbx4Globals().DocOptions.bAutoBeam = false; };
    const TNbx4RequestHMIDocOptionsEvent Event = Fakes.DocOptionsRequest.Event();
    // Calling the event counts the request and runs OnRequest before returning, so the option can
    // be read straight afterwards.
    Event(nullptr);
    EXPECT_EQ(Fakes.DocOptionsRequest.Count, 1);
    EXPECT_FALSE(Nbx4Globals().DocOptions.bAutoBeam);
}

} // namespace

} // namespace ServicesTest_cpp
