// A whole document through the text view: loaded, rebuilt (compiled, coloured, laid out) with no
// edit and saved, it is the same file byte for byte.

#include "Rk.ABCSynRichEdit.h"

#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.GDIPlus.Graphics.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4FakeServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace DocumentRoundTripTest_cpp {

namespace {

// Gives an empty array for a file that cannot be opened as well as for an empty one. In the test a
// missing saved file still fails the comparison, since the expected bytes begin with the two-byte
// mark in either branch.
QByteArray FileBytes(const QString &AFileName)
{
    QFile F(AFileName);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

class DocumentRoundTrip : public Nbx4FakeServicesTest
{
protected:
    IGPGraphics Graphics;
    std::unique_ptr<TNbx4CurrGraphicsGuard> Guard;
    std::unique_ptr<TRkABCSynRichEdit> Edit;
    QTemporaryDir Dir;

    void SetUp() override
    {
        Nbx4FakeServicesTest::SetUp();
        Graphics = std::make_shared<TGPGraphics>();
        Graphics->SetPageUnit(UnitMillimeter);
        Guard = std::make_unique<TNbx4CurrGraphicsGuard>(Graphics);
        Edit = std::make_unique<TRkABCSynRichEdit>(nullptr, nullptr);
    }
    void TearDown() override
    {
        // Released in the reverse order of SetUp. Left to the fixture's destructor, the members
        // would go only after the base TearDown had already run.
        Edit.reset();
        Guard.reset();
        Graphics.reset();
        Nbx4FakeServicesTest::TearDown();
    }
};

// The shipped scores, the test scores and the seeds of the fuzzer.
QStringList FixtureFiles()
{
    const QString Top = QStringLiteral(NUMBRIX_TEST_DATA "/../..");
    QStringList Files;
    for (const QString &Folder : {QStringLiteral("/tests/data"), QStringLiteral("/resources/demo"),
             QStringLiteral("/resources/template"), QStringLiteral("/fuzz/seeds")}) {
        const QDir D(Top + Folder);
        // A folder that does not exist lists nothing and raises no error; the minimum counts in
        // the test catch that. Subfolders are not entered.
        for (const QString &Name : D.entryList(QDir::Files, QDir::Name)) Files << D.filePath(Name);
    }
    return Files;
}

} // namespace

TEST_F(DocumentRoundTrip, ARebuildWithNoEditChangesNoCharacterAndASavedFileIsTheSameFile)
{
    const QStringList Files = FixtureFiles();
    ASSERT_GE(Files.size(), 6);
    int32_t InProgramForm = 0;
    for (const QString &File : Files) {
        SCOPED_TRACE(File.toStdString());
        // Files in another form (UTF-8, CR line ends) are first saved as the program saves.
        QByteArray Original = FileBytes(File);
        QString Loadable = File;
        if (Original.startsWith("\xFF\xFE")) {
            ++InProgramForm;
        } else {
            QString Text = QString::fromUtf8(Original);
            // Every line end is first reduced to CR, then widened to CR LF: "a\r\nb\nc" becomes
            // "a\rb\rc", then "a\r\nb\r\nc". Widening at once would double the CR of pairs already
            // there.
            Text.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(u'\n', u'\r');
            Text.replace(QStringLiteral("\r"), QStringLiteral("\r\n"));
            // size() counts 16-bit units, hence the doubling: "ab" gives 2 + 4 = 6 bytes with the
            // mark.
            Original = QByteArray("\xFF\xFE", 2)
                + QByteArray(reinterpret_cast<const char *>(Text.utf16()), Text.size() * 2);
            Loadable = Dir.filePath(QStringLiteral("fixture.nbxabc"));
            // The name is shared by all converted files, so each one replaces the last. F closes
            // at the end of this branch, which flushes the bytes before LoadFile reads them.
            QFile F(Loadable);
            ASSERT_TRUE(F.open(QIODevice::WriteOnly | QIODevice::Truncate));
            F.write(Original);
        }
        Edit->LoadFile(Loadable, QString(), false);
        ASSERT_TRUE(Edit->LastLoadError().isEmpty()) << Edit->LastLoadError().toStdString();
        // Taken before compiling, so a character changed by the rebuild shows up apart from one
        // changed by loading or saving, which the byte comparison finds.
        const QString Loaded = Edit->GetLinesText();

        Edit->SetCompiled(true); // structure buffer, score buffer, colouring
        ASSERT_NE(Edit->SimpleBuffer(), nullptr);
        EXPECT_EQ(Edit->GetLinesText(), Loaded);
        EXPECT_EQ(Edit->GetABCText(), Loaded);
        Edit->SetCompiled(false);

        const QString Saved = Dir.filePath(QStringLiteral("saved.nbxabc"));
        ASSERT_TRUE(Edit->SaveFile(Saved, true)) << Edit->LastSaveError().toStdString();
        EXPECT_EQ(FileBytes(Saved), Original);
    }
    EXPECT_GE(InProgramForm, 4); // the shipped scores and templates
}

} // namespace DocumentRoundTripTest_cpp
