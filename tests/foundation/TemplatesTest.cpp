/*
 * Checks how names turn into files on disk, for templates, demonstration scores and the folders of
 * the file dialogs, and how text is cut to fit fixed-size storage. The file tests share a fixture
 * that points the program at a fresh temporary folder; they create empty files there and compare
 * whole paths. Data and state folder are the same one unless a test separates them, which matters
 * wherever both are searched. The tests for template name rules and stored strings need no folder.
 */
#include "Nbx4.Basic.FileLocation.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.StoredStrings.h"
#include "Nbx4.Basic.Templates.h"

#include "Nbx4TestGlobals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace TemplatesTest_cpp {

namespace {

// A fixture with one temporary folder per test, which is removed again when FDir is destroyed.
class FilesTest : public Nbx4GlobalsTest
{
protected:
    void SetUp() override
    {
        Nbx4GlobalsTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its folder.
        ASSERT_TRUE(FDir.isValid());
        Nbx4Globals().Services.Folders.SetBoth(FDir.path());
        // Read back after SetBoth, because FDir.path() has no slash at its end and the tests
        // append names directly to F.
        F = Nbx4DataFolder();
    }
    // Missing parent folders are made first, since opening a file does not create them. A failed
    // ASSERT leaves only this helper, and the calling test goes on.
    void Touch(const QString &ARelative)
    {
        QDir().mkpath(QFileInfo(F + ARelative).path());
        QFile File(F + ARelative);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    }

    QTemporaryDir FDir;
    QString F; // the folder, with "/"
};

// ---- Templates ------------------------------------------------------------------------------

TEST_F(FilesTest, TemplateFileNames)
{
    // An empty name must give an empty result, not the path of a file named only by its extension.
    EXPECT_EQ(GetTemplateFileName(QString()), QString());
    EXPECT_EQ(GetTemplateFileName(QStringLiteral(u"合唱")), F + QStringLiteral(u"template/合唱.@nbxabc"));
}

TEST_F(FilesTest, TemplatesAreListedDepthFirstWithoutFolderAndExtension)
{
    EXPECT_TRUE(ListTemplateNames().isEmpty()); // no template folder
    Touch(QStringLiteral(u"template/b 独唱.@nbxabc"));
    // The extension is matched without regard to case, and this file in a subfolder is listed
    // before those directly in the template folder.
    Touch(QStringLiteral(u"template/a/合唱.@NBXABC"));
    // Only the last extension is cut off, so the name stays "c.v2".
    Touch(QStringLiteral(u"template/c.v2.@nbxabc"));
    // A score without the "@" is not a template.
    Touch(QStringLiteral(u"template/score.nbxabc"));
    Touch(QStringLiteral(u"template/readme.txt"));
    EXPECT_EQ(
        ListTemplateNames(), QStringList({QStringLiteral(u"合唱"), QStringLiteral(u"b 独唱"), QStringLiteral("c.v2")}));
}

TEST_F(FilesTest, TheTemplateListsAddTheUsersTemplatesEachWithItsFile)
{
    Touch(QStringLiteral(u"template/x/合唱.@nbxabc"));
    // One folder for both: every template once.
    ASSERT_EQ(ListTemplates().size(), 1u);
    // The entry keeps the subfolder in its file name, although the listed name leaves it out.
    EXPECT_EQ(ListTemplates()[0].FileName, F + QStringLiteral(u"template/x/合唱.@nbxabc"));
    QTemporaryDir AState;
    // The folder is assigned directly here, so the slash has to be added by hand.
    Nbx4Globals().Services.Folders.StateFolder = AState.path() + u'/';
    // The name is only put together: the template folder does not exist until the next line.
    EXPECT_EQ(GetUserTemplateFileName(QStringLiteral("a")), AState.path() + QStringLiteral("/template/a.@nbxabc"));
    QDir().mkpath(AState.path() + QStringLiteral("/template"));
    QFile AUser(AState.path() + QStringLiteral("/template/我的.@nbxabc"));
    ASSERT_TRUE(AUser.open(QIODevice::WriteOnly));
    AUser.close();
    const std::vector<TrecNbx4TemplateEntry> AList = ListTemplates();
    ASSERT_EQ(AList.size(), 2u);
    // Templates from the data folder come before the user's own.
    EXPECT_EQ(AList[0].Name, QStringLiteral(u"合唱"));
    EXPECT_EQ(AList[1].Name, QStringLiteral(u"我的"));
    EXPECT_EQ(AList[1].FileName, AUser.fileName());
}

TEST(TemplateNameTest, NamesThatAFileCanCarryOnEveryDesktop)
{
    // The refused characters are those Windows forbids in file names, plus control characters such
    // as tab and 0x7F, so a name means the same on each system. Spaces and inner dots are allowed.
    const std::pair<QString, bool> cCases[] = {{QStringLiteral(u"合唱 四部"), true}, {QStringLiteral("v1.2"), true},
        {QString(), false}, {QStringLiteral("a/b"), false}, {QStringLiteral("a\\b"), false}, {QStringLiteral("a:b"), false},
        {QStringLiteral("\"q\""), false}, {QStringLiteral("*"), false}, {QStringLiteral("<a>"), false},
        {QStringLiteral("a?"), false}, {QStringLiteral("a|b"), false}, {QStringLiteral("a\tb"), false},
        {QString(QChar(0x7F)), false}};
    for (const auto &[AName, bValid] : cCases) EXPECT_EQ(IsValidTemplateName(AName), bValid) << AName.toStdString();
}

// ---- Demonstration scores -------------------------------------------------------------------

TEST_F(FilesTest, DemoListStructure)
{
    const QStringList &L = DemoFiles_GetList();
    // 24 entries less 5 separators leave 19 files, with file indexes 0 to 18.
    ASSERT_EQ(L.size(), 24);
    EXPECT_EQ(L.count(QStringLiteral("---")), 5);
    EXPECT_TRUE(L.first().startsWith(QStringLiteral(u"Numbrix练习曲")));

    EXPECT_EQ(DemoFiles_ListIndexToFileIndex(2), -1); // a separator
    // The file index is the list index less the separators before it: 3 - 1 = 2, and for the last
    // entry 23 - 5 = 18.
    EXPECT_EQ(DemoFiles_ListIndexToFileIndex(3), 2);
    EXPECT_EQ(DemoFiles_ListIndexToFileIndex(-1), -1);
    EXPECT_EQ(DemoFiles_ListIndexToFileIndex(24), -1);
    EXPECT_EQ(DemoFiles_ListIndexToFileIndex(23), 18);
    EXPECT_EQ(DemoFiles_FileIndexToListIndex(2), 3);
    EXPECT_EQ(DemoFiles_FileIndexToListIndex(18), 23);
    EXPECT_EQ(DemoFiles_FileIndexToListIndex(19), -1);
    EXPECT_EQ(DemoFiles_FileIndexToListIndex(-1), -1);
    for (int32_t I = 0; I < 24; ++I) {
        const int32_t N = DemoFiles_ListIndexToFileIndex(I);
        // Separators give -1 and have no way back, so only real files make the round trip.
        if (N >= 0) {
            EXPECT_EQ(DemoFiles_FileIndexToListIndex(N), I);
        }
    }
}

TEST_F(FilesTest, DemoFileNames)
{
    const QString First = DemoFiles_GetFileName(0);
    EXPECT_EQ(First, F + QStringLiteral("demo/") + DemoFiles_GetList().first() + QStringLiteral(".nbxabc"));
    EXPECT_EQ(DemoFiles_GetFileName(19), QString());
    EXPECT_TRUE(DemoFiles_IsDemoFile(First));
    // The whole path is compared without regard to case.
    EXPECT_TRUE(DemoFiles_IsDemoFile(First.toUpper()));
    EXPECT_FALSE(DemoFiles_IsDemoFile(QString()));
    // A separator is in the list but is no file, so a path made from it must be refused.
    EXPECT_FALSE(DemoFiles_IsDemoFile(F + QStringLiteral("demo/---.nbxabc")));

    EXPECT_TRUE(IsScoreFileName(QStringLiteral("a.NbxAbc")));
    // The character before "nbxabc" must be the dot, which keeps templates from counting as
    // scores.
    EXPECT_FALSE(IsScoreFileName(QStringLiteral("a.@nbxabc")));
    EXPECT_FALSE(IsScoreFileName(QStringLiteral("a.nbxabc.bak")));
}

// ---- Folders of the file dialogs --------------------------------------------------------------

TEST_F(FilesTest, ValidPathFallsBackToUserDocThenTheStateFolder)
{
    using TF = TrecNbx4FileLocationInfo;
    const QString Missing = F + QStringLiteral("missing");
    // There is no "userdoc" folder yet, so the last fallback, the state folder, is returned.
    EXPECT_EQ(TF::GetValidPath(Missing), F);
    EXPECT_EQ(TF::GetValidPath(QString()), F);

    ASSERT_TRUE(QDir(F).mkdir(QStringLiteral("userdoc")));
    EXPECT_EQ(TF::GetValidPath(Missing), F + QStringLiteral("userdoc/"));
    // An existing folder is kept and gains the slash at its end.
    EXPECT_EQ(TF::GetValidPath(F + QStringLiteral("userdoc")), F + QStringLiteral("userdoc/"));

    TF Info;
    Info.SetToDefault();
    EXPECT_EQ(Info.Path_Midi.GetText(), F + QStringLiteral("userdoc/"));
    // A path can go stale after it was stored; Check replaces it with the fallback.
    Info.Path_Pdf.SetText(Missing);
    Info.Check();
    EXPECT_EQ(Info.Path_Pdf.GetText(), F + QStringLiteral("userdoc/"));
}

// ---- Stored strings ---------------------------------------------------------------------------

TEST(StoredStrings, ShortStringsHoldWholeGB18030Characters)
{
    // The room is counted in bytes: "ab" takes two and "中" two more, so one of the five stays
    // unused.
    TNbx4ShortString<5> S;
    S.SetText(QStringLiteral(u"ab中文"));
    EXPECT_EQ(S.Length, 4); // "中" takes two bytes, "文" would not fit
    EXPECT_EQ(S.GetText(), QStringLiteral(u"ab中"));
    EXPECT_TRUE(S.IsValid());

    S.SetText(QStringLiteral(u"🎵")); // four bytes in GB18030
    EXPECT_EQ(S.Length, 4);
    EXPECT_EQ(S.GetText(), QStringLiteral(u"🎵"));

    // One more than the room of 5.
    S.Length = 6;
    EXPECT_FALSE(S.IsValid());
    // The four bytes of the note are still stored, so a length of 1 ends inside that character.
    S.Length = 1; // half a character
    EXPECT_FALSE(S.IsValid());
}

TEST(StoredStrings, CharArraysNeverSplitASurrogatePair)
{
    // The note takes units 2 and 3, so a cut at 3 would separate its halves and moves back to 2.
    EXPECT_EQ(Nbx4CutUtf16Length(QStringLiteral(u"ab🎵"), 3), 2);
    EXPECT_EQ(Nbx4CutUtf16Length(QStringLiteral(u"ab🎵"), 4), 4);
    EXPECT_EQ(Nbx4CutUtf16Length(QStringLiteral(u"abc"), 0), 0);

    std::array<char16_t, 4> A {};
    CharArray_SetText(A, QStringLiteral(u"a🎵"));
    EXPECT_EQ(CharArray_GetText(A), QStringLiteral(u"a🎵"));
    // One of the four units is kept for the closing zero. That leaves three, which would split the
    // note, so the whole character is dropped.
    CharArray_SetText(A, QStringLiteral(u"ab🎵"));
    EXPECT_EQ(CharArray_GetText(A), QStringLiteral(u"ab"));
    // This unit held the second half of the note from the text before, so the zero shows that
    // nothing old is left behind.
    EXPECT_EQ(A[2], 0);
}

} // namespace

} // namespace TemplatesTest_cpp
