// The options command on the real main window: the dialog's OK changes no document and takes no
// undo snapshot, while the window follows the new options (file locations, part names, colours);
// Alt+F12 opens it in any mode; the colour-scheme editor's "应用" shows its colours at once.

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.EditApplicationOptions.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4.Form.SetColorForHighlightedMode.h"
#include "Nbx4.UndoRedo.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ABCSynRichEdit.h"

#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace ApplicationOptionsCommandTest_cpp {

namespace {

// Runs the options command with real dialogs and no user: SetUp installs an answerer that shows
// each modal form, hands it to the test's callback and returns the form's own result. A test sets
// Drive, and DriveEditor for the nested colour editor, before it triggers the command, since the
// callbacks run inside that call. Each test starts from the same small score and a fresh undo
// buffer, so an undo count of 1 means that no step was added.
class ApplicationOptionsCommandTest : public Nbx4MainWindowTest
{
protected:
    // Both callbacks may stay empty: the form is then shown and its untouched result returned.
    // They capture test locals by reference, so they must not run once the test body has ended.
    std::function<void(TNbx4FormEditApplicationOptions &)> Drive;
    std::function<void(TFormSetColorForHighlightedMode &)> DriveEditor;
    int32_t OptionsRuns = 0;

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        // The answerer is re-entered when one dialog opens another: a click made by Drive can
        // bring up the colour editor, which is answered before that click returns.
        TNbx4HMICommon::SetModalAnswerer([this](QDialog *AForm) {
            AForm->show();
            if (auto *AOptions = qobject_cast<TNbx4FormEditApplicationOptions *>(AForm)) {
                ++OptionsRuns;
                if (Drive) Drive(*AOptions);
            } else if (auto *AEditor = qobject_cast<TFormSetColorForHighlightedMode *>(AForm)) {
                if (DriveEditor) DriveEditor(*AEditor);
            }
            return AForm->result();
        });
        TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
        // The range from 0 to the text's size replaces the whole score; its lines end in \r.
        AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {
            TRkRange(0, AEdit->GetLinesText().size()), u"// score\r.Options\r.Title\r.Voice\r1 2 3 |\r.Words\r"_qs});
        Form->Redraw(false);
        // Must follow the text replacement, so that the prepared score becomes the baseline of the
        // undo count.
        Form->UndoRedo_Reset();
    }
    void TearDown() override
    {
        // Cleared before the base teardown: the lambda holds this fixture, and Drive may still
        // refer to locals of the finished test.
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4MainWindowTest::TearDown();
    }
    // A key as a tool window hands it over: the main menu's keys first, then the key tables.
    void Key(Qt::Key AKey, Qt::KeyboardModifiers AModifiers)
    {
        QKeyEvent AEvent(QEvent::KeyPress, AKey, AModifiers);
        int32_t ACode = 0;
        uint8_t AShift = 0;
        // MySendKey gets the key only if NormalizeKeyMessage returns true, with the code and shift
        // state filled in there.
        if (Form->NormalizeKeyMessage(&AEvent, ACode, AShift)) Form->MySendKey(ACode, AShift);
    }
};

} // namespace

TEST_F(ApplicationOptionsCommandTest, OKChangesNoDocumentAndTheWindowFollowsTheOptions)
{
    const QString ABefore = Text();
    const QString AFolder = QDir(Dir.path()).filePath(u"乐谱"_qs);
    QDir().mkpath(AFolder);
    Drive = [&](TNbx4FormEditApplicationOptions &AForm) {
        AForm.edtFolders[0]->setText(AFolder);
        // Three lines with an empty one in the middle: the window must end up with two names, the
        // blank dropped.
        AForm.memPartNames->setPlainText(u"高\n\n低"_qs);
        QTest::mouseClick(AForm.btnOK, Qt::LeftButton);
    };
    ASSERT_TRUE(Form->Operation_EditApplicationOptions(aotFileLocation));
    EXPECT_EQ(Text(), ABefore);
    EXPECT_EQ(Form->UndoRedoBuffer()->Count(), 1);
    // The folder was typed without a trailing slash; the stored path has one.
    EXPECT_EQ(Nbx4Globals().RuntimeOptions.FileLocationInfo.Path_Nbxabc.GetText(), AFolder + u'/');
    EXPECT_EQ(Form->PartNameStrings(), (QStringList {u"高"_qs, u"低"_qs}));

    // Cancel: nothing at all.
    Drive = [](TNbx4FormEditApplicationOptions &AForm) { QTest::mouseClick(AForm.btnCancel, Qt::LeftButton); };
    EXPECT_FALSE(Form->Operation_EditApplicationOptions(0));
    EXPECT_EQ(Form->UndoRedoBuffer()->Count(), 1);
}

TEST_F(ApplicationOptionsCommandTest, AltF12OpensTheDialogInEveryMode)
{
    // Starts at -1, which is no tab's index, so a dialog that never opened cannot pass the tab
    // check.
    int32_t AInitTab = -1;
    Drive = [&](TNbx4FormEditApplicationOptions &AForm) {
        AInitTab = AForm.PageControl->currentIndex();
        QTest::mouseClick(AForm.btnCancel, Qt::LeftButton);
    };
    Key(Qt::Key_F12, Qt::AltModifier);
    EXPECT_EQ(OptionsRuns, 1);
    EXPECT_EQ(AInitTab, aotGeneral);
    Form->SetEditMode(emPage);
    Key(Qt::Key_F12, Qt::AltModifier);
    EXPECT_EQ(OptionsRuns, 2);
}

TEST_F(ApplicationOptionsCommandTest, ApplyInTheSchemeEditorShowsTheColoursWhileTheDialogsStayOpen)
{
    Nbx4Globals().RuntimeOptions.bHighlightedMode = true;
    Form->Redraw(false);
    TGPColor AShownDuringEdit = 0;
    DriveEditor = [&](TFormSetColorForHighlightedMode &AEditor) {
        AEditor.SetRowColor(setBackGnd, 0xFF203040);
        QTest::mouseClick(AEditor.btnApply, Qt::LeftButton);
        // Read between Apply and Cancel, while both dialogs are still open; reading after the
        // command would not show when the colour took effect.
        AShownDuringEdit = Nbx4Globals().AppOptions.Page.Color.GetColor_BackGnd();
        QTest::mouseClick(AEditor.btnCancel, Qt::LeftButton);
    };
    Drive = [](TNbx4FormEditApplicationOptions &AForm) {
        QTest::mouseClick(AForm.btnEditColorGroup, Qt::LeftButton);
        QTest::mouseClick(AForm.btnCancel, Qt::LeftButton);
    };
    EXPECT_FALSE(Form->Operation_EditApplicationOptions(aotPage1));
    EXPECT_EQ(AShownDuringEdit, 0xFF203040u);
    // What was applied stays in memory (the options dialog was cancelled, the file is not written).
    EXPECT_EQ(Nbx4Globals().AppOptions.Page.Color.HighlightedMode_GetColor(setBackGnd), 0xFF203040u);
    EXPECT_EQ(Form->UndoRedoBuffer()->Count(), 1);
}

} // namespace ApplicationOptionsCommandTest_cpp
