// The file dialogs on their real widgets, offscreen: the new-document dialog with the page set-up
// and title block editor it opens, the save question, the statistics, and the two template dialogs
// over shipped and user templates.

#include "MyUtils.Windows.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.DocInfo.h"
#include "Nbx4.Form.EditTitleBlock.h"
#include "Nbx4.Form.NewFile.h"
#include "Nbx4.Form.QuerySave.h"
#include "Nbx4.Form.SetupPaper.h"
#include "Nbx4TestGlobals.h"
#include "Nbx5.Form.SaveAsTemplate.h"
#include "Nbx5.Form.SelectTemplate.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace FileDialogsTest_cpp {

namespace {

// Runs the file dialogs against two temporary folders and a scripted user. The fixture points the
// global data and state folders at them and hands every modal form to Drive, which finds the
// form's class by a cast, works its widgets and closes it. A form opened from another form goes
// through the same Drive, nested in the click that opened it. Message boxes are sorted into
// Messages and Questions, and bAnswerYes decides the questions. A test sets Drive before it calls
// an Execute function, then checks the record and the lists.
class FileDialogsTest : public Nbx4GlobalsTest
{
protected:
    // Data takes the shipped templates and State the user's own. Both folders are deleted with the
    // fixture, along with the files the tests put there.
    QTemporaryDir Data, State;
    QStringList Messages, Questions;
    // Read when a question is asked, so a driver can change it between two clicks.
    bool bAnswerYes = false;
    // Drives each modal form by its class; a form without a driver is cancelled.
    std::function<void(QDialog *)> Drive;

    void SetUp() override
    {
        Nbx4GlobalsTest::SetUp();
        // A failed assertion in SetUp makes the framework skip the test body, so no test runs on
        // folders that do not exist.
        ASSERT_TRUE(Data.isValid() && State.isValid());
        // QTemporaryDir gives its path without a final slash, so one is added to both folders.
        Nbx4Globals().Services.Folders.DataFolder = Data.path() + u'/';
        Nbx4Globals().Services.Folders.StateFolder = State.path() + u'/';
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &R) {
            if (R.Buttons == mbbYesNo) {
                // Caption and text are joined into one string, so one comparison covers both.
                // Boxes with other buttons keep their text alone.
                Questions << R.Caption + u'|' + R.Text;
                return bAnswerYes ? mbrYes : mbrNo;
            }
            Messages << R.Text;
            return mbrOK;
        });
        // The form is shown first, since drivers send it real clicks and keys. Its own result is
        // the answer, so a driver that leaves the form open hands back whatever the result is at
        // that point.
        TNbx4HMICommon::SetModalAnswerer([this](QDialog *AForm) {
            AForm->show();
            if (!Drive) return int(mrCancel);
            Drive(AForm);
            return AForm->result();
        });
    }
    void TearDown() override
    {
        // Both answerers capture this and must be gone before the fixture is destroyed.
        TNbx4HMICommon::SetModalAnswerer({});
        TRkMyUtilsWindows::SetMessageBoxAnswerer({});
        Nbx4GlobalsTest::TearDown();
    }
    // Creates an empty file and any missing folders above it. The assertion needs a void function
    // and, on failure, leaves only this helper; the calling test goes on.
    static void Touch(const QString &AFileName)
    {
        QDir().mkpath(QFileInfo(AFileName).path());
        QFile AFile(AFileName);
        ASSERT_TRUE(AFile.open(QIODevice::WriteOnly));
    }
};

} // namespace

// ---- New document -----------------------------------------------------------------------------------

TEST_F(FileDialogsTest, ABlankDocumentTakesThePaperAndTitleSetByTheButtons)
{
    TrecNbx4FormInfo_NewFile AInfo;
    AInfo.Choice = 7; // not a choice: the blank document
    AInfo.Another_FileName = QStringLiteral("/x/y.nbxabc");
    // One driver for three forms. The two set-up clicks in the last branch open the other forms,
    // so this function is entered again before those clicks return.
    Drive = [](QDialog *AForm) {
        if (auto *APaper = dynamic_cast<TNbx4FormSetupPaper *>(AForm)) {
            APaper->edtMarginLeft->setText(QStringLiteral("31"));
            APaper->btnOK->click();
        } else if (auto *ATitle = dynamic_cast<TNbx4FormEditTitleBlock *>(AForm)) {
            EXPECT_EQ(ATitle->EditType(), setAdd);
            ATitle->ButtonedEditArray[tbitTitle]->setText(QStringLiteral("茉莉花"));
            ATitle->btnOK->click();
        } else if (auto *F = dynamic_cast<TNbx4FormNewFile *>(AForm)) {
            EXPECT_EQ(F->windowTitle(), QStringLiteral("新建文档"));
            EXPECT_TRUE(F->rbBlank->isChecked());
            EXPECT_EQ(F->edtAnotherFile->text(), QStringLiteral("/x/y.nbxabc"));
            // Only the blank document's buttons are enabled; the other choices enable their own.
            EXPECT_TRUE(F->btnSetupPaper->isEnabled());
            EXPECT_FALSE(F->cmbTemplates->isEnabled());
            EXPECT_FALSE(F->edtAnotherFile->isEnabled());
            F->rbAnother->click();
            EXPECT_FALSE(F->btnSetupTitle->isEnabled());
            EXPECT_TRUE(F->edtAnotherFile->isEnabled() && F->btnBrowse->isEnabled());
            // Needed before the next two clicks: the blank document's buttons are disabled under
            // the other choice, and a click on a disabled button does nothing.
            F->rbBlank->click();
            F->btnSetupPaper->click();
            F->btnSetupTitle->click();
            F->btnOK->click();
        }
    };
    ASSERT_TRUE(ExecuteNewFile(AInfo));
    // The invalid 7 comes back as a real choice, so the caller does not see the bad value again.
    EXPECT_EQ(AInfo.Choice, TrecNbx4FormInfo_NewFile::ChoiceBlank);
    EXPECT_EQ(AInfo.Blank_PaperSetup.MarginLeft, 31);
    EXPECT_EQ(AInfo.Blank_TitleSetup.Text(tbitTitle), QStringLiteral("茉莉花"));
    EXPECT_TRUE(AInfo.bTitleChanged);

    // A title removed in the editor still counts as changed; the block comes back empty.
    AInfo.bTitleChanged = false;
    // The record is reused, so the editor now opens on the title stored by the first run and has
    // something to remove.
    Drive = [](QDialog *AForm) {
        if (auto *ATitle = dynamic_cast<TNbx4FormEditTitleBlock *>(AForm)) {
            ATitle->btnRemoveClick();
        } else if (auto *F = dynamic_cast<TNbx4FormNewFile *>(AForm)) {
            F->btnSetupTitle->click();
            // Return pressed on the form works as OK.
            QTest::keyClick(F, Qt::Key_Return);
        }
    };
    ASSERT_TRUE(ExecuteNewFile(AInfo));
    EXPECT_TRUE(AInfo.bTitleChanged);
    EXPECT_TRUE(AInfo.Blank_TitleSetup.IsEmpty());
    // The paper form is not opened in this run, so the margin from the first one has to survive.
    EXPECT_EQ(AInfo.Blank_PaperSetup.MarginLeft, 31);
}

TEST_F(FileDialogsTest, ATemplateOrAnotherFileMustExist)
{
    // One shipped template in a sub-folder and one of the user's directly in the template folder;
    // the dialog has to list both.
    Touch(Data.filePath(QStringLiteral("template/a/合唱.@nbxabc")));
    Touch(State.filePath(QStringLiteral("template/我的.@nbxabc")));
    const QString AOther = State.filePath(QStringLiteral("other.nbxabc"));
    Touch(AOther);
    TrecNbx4FormInfo_NewFile AInfo;
    AInfo.Choice = TrecNbx4FormInfo_NewFile::ChoiceTemplate;
    Drive = [&](QDialog *AForm) {
        auto *F = dynamic_cast<TNbx4FormNewFile *>(AForm);
        // A failed assertion returns from the driver alone. The form then stays unanswered, and
        // the test relies on the check of the Execute call to stop.
        ASSERT_NE(F, nullptr);
        ASSERT_EQ(F->cmbTemplates->count(), 2);
        // The list shows the current choice, the first template; with no template chosen OK is refused.
        EXPECT_EQ(F->cmbTemplates->currentIndex(), 0);
        EXPECT_FALSE(F->cmbTemplates->currentText().isEmpty());
        F->cmbTemplates->setCurrentIndex(-1);
        F->btnOK->click();
        // A result still at 0 shows that OK did not accept the form, so the driver can carry on
        // with the same one.
        EXPECT_EQ(F->result(), 0);
        F->rbAnother->click();
        F->edtAnotherFile->setText(State.filePath(QStringLiteral("none.nbxabc")));
        F->btnOK->click();
        EXPECT_EQ(F->result(), 0);
        // Stands in for the system's file chooser, so Browse gets its answer without opening a
        // window.
        F->OnShowOpenFileDialog = [&] { return AOther; };
        F->btnBrowse->click();
        EXPECT_EQ(F->edtAnotherFile->text(), AOther);
        F->rbTemplate->click();
        F->cmbTemplates->setCurrentIndex(0);
        F->btnOK->click();
    };
    ASSERT_TRUE(ExecuteNewFile(AInfo));
    // Two refusals with the same text: one for no template chosen, one for a path that does not
    // exist.
    EXPECT_EQ(Messages, QStringList(2, QStringLiteral("不存在指定的文件！")));
    EXPECT_EQ(AInfo.Choice, TrecNbx4FormInfo_NewFile::ChoiceTemplate);
    // The template found in a sub-folder keeps its file.
    EXPECT_EQ(AInfo.Template_FileName, Data.filePath(QStringLiteral("template/a/合唱.@nbxabc")));
    // The path found with Browse is returned even though the template was chosen in the end.
    EXPECT_EQ(AInfo.Another_FileName, AOther);

    // The record's own template is the one shown.
    AInfo.Template_FileName = State.filePath(QStringLiteral("template/我的.@nbxabc"));
    Drive = [](QDialog *AForm) {
        auto *F = dynamic_cast<TNbx4FormNewFile *>(AForm);
        ASSERT_NE(F, nullptr);
        // The list shows the bare name, without folder or extension, while the record holds the
        // full path.
        EXPECT_EQ(F->cmbTemplates->currentText(), QStringLiteral("我的"));
        F->btnOK->click();
    };
    ASSERT_TRUE(ExecuteNewFile(AInfo));
    EXPECT_EQ(AInfo.Template_FileName, State.filePath(QStringLiteral("template/我的.@nbxabc")));
}

// ---- Save question ----------------------------------------------------------------------------------

TEST_F(FileDialogsTest, TheSaveQuestionAnswersSixSevenOrTwo)
{
    // Saving answers 6, not saving 7 and cancelling 2. Return answers 6 even when it is sent to
    // the No button, so it does not press the button it lands on. In the last row the driver does
    // nothing, and the untouched form still has to count as Cancel.
    const std::pair<std::function<void(TNbx4FormQuerySave &)>, int> cCases[] = {
        {[](TNbx4FormQuerySave &F) { F.btnSave->click(); }, 6},
        {[](TNbx4FormQuerySave &F) { F.btnNoSave->click(); }, 7},
        {[](TNbx4FormQuerySave &F) { F.btnCancel->click(); }, 2},
        {[](TNbx4FormQuerySave &F) { QTest::keyClick(F.btnNoSave, Qt::Key_Return); }, 6},
        {[](TNbx4FormQuerySave &F) { QTest::keyClick(&F, Qt::Key_Escape); }, 2},
        {[](TNbx4FormQuerySave &) {}, 2}, // closed by the frame
    };
    for (const auto &[AAnswer, AResult] : cCases) {
        // Set again for each row because it refers to that row's AAnswer, which is valid only
        // within the round.
        Drive = [&](QDialog *AForm) {
            auto *F = dynamic_cast<TNbx4FormQuerySave *>(AForm);
            ASSERT_NE(F, nullptr);
            EXPECT_EQ(F->windowTitle(), QStringLiteral("警告"));
            EXPECT_EQ(F->lblText->text(), QStringLiteral("文件已修改。是否保存？"));
            AAnswer(*F);
        };
        EXPECT_EQ(ExecuteQuerySave(), AResult);
    }
}

// ---- Statistics -------------------------------------------------------------------------------------

TEST_F(FileDialogsTest, TheStatisticsShowTheirCountsOneALineAndCloseWithEnter)
{
    TrecNbx4FormInfo_DocInfo AInfo;
    AInfo.Value.PageCount = 2;
    AInfo.Value.SymbolCount_Total = 40;
    AInfo.Value.AttachmentsSymbolCount_Brace = 3;
    AInfo.Value.PageSymbolCount_TitleBlock = 1;
    QString AShown;
    Drive = [&](QDialog *AForm) {
        auto *F = dynamic_cast<TNbx4FormDocInfo *>(AForm);
        ASSERT_NE(F, nullptr);
        EXPECT_EQ(F->windowTitle(), QStringLiteral("文档统计"));
        EXPECT_TRUE(F->mmoInfo->isReadOnly());
        // Copied out here because the form can no longer be read once the Execute call has
        // returned.
        AShown = F->mmoInfo->toPlainText();
        // Sent to the memo rather than the form: the read-only text must let Enter through to
        // close the dialog.
        QTest::keyClick(F->mmoInfo, Qt::Key_Return);
    };
    EXPECT_TRUE(ExecuteDocInfo(AInfo));
    const QStringList ALines = AShown.split(u'\n');
    ASSERT_EQ(ALines.size(), 31);
    EXPECT_EQ(ALines[0], QStringLiteral("总页数：2"));
    EXPECT_EQ(ALines[6], QStringLiteral("总符号数：40"));
    EXPECT_EQ(ALines[27], QStringLiteral("            连谱号：  3"));
    EXPECT_EQ(ALines[30], QStringLiteral("        特殊标题：1"));
}

// ---- Templates ---------------------------------------------------------------------------------------

TEST_F(FileDialogsTest, SavingATemplateRefusesBadNamesAndAsksBeforeOverwriting)
{
    Touch(Data.filePath(QStringLiteral("template/独唱.@nbxabc")));
    Touch(State.filePath(QStringLiteral("template/我的.@nbxabc")));
    int AStep = 0;
    Drive = [&](QDialog *AForm) {
        auto *F = dynamic_cast<TNbx5FormSaveAsTemplate *>(AForm);
        ASSERT_NE(F, nullptr);
        EXPECT_EQ(F->windowTitle(), QStringLiteral("存为模板"));
        ASSERT_EQ(F->lstTemplates->count(), 2);
        EXPECT_TRUE(F->edtFileName->text().isEmpty());
        // Empty, a slash, a tab and a question mark: four refusals, which account for the four
        // messages expected below.
        for (const QString &ABad : {QString(), QStringLiteral("a/b"), QStringLiteral("a\tb"), QStringLiteral("x?")}) {
            F->edtFileName->setText(ABad);
            F->btnOK->click();
            EXPECT_EQ(F->result(), 0) << ABad.toStdString();
        }
        // A listed name asks; No keeps the dialog, Yes closes it.
        QTest::mouseClick(F->lstTemplates->viewport(), Qt::LeftButton, {},
            F->lstTemplates->visualItemRect(F->lstTemplates->item(1)).center());
        // The click on the second row has copied its name into the edit. That row is the user's
        // template, so the shipped one is listed first.
        EXPECT_EQ(F->edtFileName->text(), QStringLiteral("我的"));
        F->btnOK->click();
        EXPECT_EQ(F->result(), 0);
        ++AStep;
        // The first OK was answered No and left the form open. The second asks again, so two equal
        // questions are recorded.
        bAnswerYes = true;
        F->btnOK->click();
    };
    QString AFileName;
    ASSERT_TRUE(ExecuteSaveAsTemplate(AFileName));
    // Proves that the driver got past its fatal checks and the No answer, and that it ran once.
    EXPECT_EQ(AStep, 1);
    EXPECT_EQ(Messages, QStringList(4, QStringLiteral("文件名是空的，或者包含了无效字符.")));
    EXPECT_EQ(Questions, QStringList(2, QStringLiteral("警告|同名文件名已经存在，是否覆盖？")));
    EXPECT_EQ(AFileName, State.filePath(QStringLiteral("template/我的.@nbxabc")));

    // A new name is written to the user's templates without a question.
    Questions.clear();
    Drive = [](QDialog *AForm) {
        // A plain cast, so this driver relies on no other form being opened during the run.
        auto *F = static_cast<TNbx5FormSaveAsTemplate *>(AForm);
        F->edtFileName->setText(QStringLiteral("合唱 四部"));
        QTest::keyClick(F->edtFileName, Qt::Key_Enter);
    };
    ASSERT_TRUE(ExecuteSaveAsTemplate(AFileName));
    // bAnswerYes is still true from the first part, so an unwanted question would be answered
    // silently; only this check would show it.
    EXPECT_TRUE(Questions.isEmpty());
    EXPECT_EQ(AFileName, State.filePath(QStringLiteral("template/合唱 四部.@nbxabc")));
}

TEST_F(FileDialogsTest, ChoosingATemplateNeedsOne)
{
    Touch(Data.filePath(QStringLiteral("template/b/独唱.@nbxabc")));
    Touch(State.filePath(QStringLiteral("template/我的.@nbxabc")));
    TrecNbx5FormInfo_SelectTemplate AInfo;
    Drive = [](QDialog *AForm) {
        auto *F = dynamic_cast<TNbx5FormSelectTemplate *>(AForm);
        ASSERT_NE(F, nullptr);
        EXPECT_EQ(F->windowTitle(), QStringLiteral("选择模板"));
        ASSERT_EQ(F->lstTemplates->count(), 2);
        // Nothing is selected when the dialog opens on an empty record, so OK is refused with the
        // message until a row is set.
        F->btnOK->click();
        EXPECT_EQ(F->result(), 0);
        F->lstTemplates->setCurrentRow(0);
        F->btnOK->click();
    };
    ASSERT_TRUE(ExecuteSelectTemplate(AInfo));
    EXPECT_EQ(Messages, QStringList {QStringLiteral("必须选择一个模板.")});
    EXPECT_EQ(AInfo.FileName, Data.filePath(QStringLiteral("template/b/独唱.@nbxabc")));

    // With no driver the fixture answers Cancel.
    Drive = {};
    // Emptied first, so that the last check can show that a cancelled dialog writes nothing to the
    // record.
    AInfo.FileName.clear();
    EXPECT_FALSE(ExecuteSelectTemplate(AInfo));
    EXPECT_TRUE(AInfo.FileName.isEmpty());
}

} // namespace FileDialogsTest_cpp
