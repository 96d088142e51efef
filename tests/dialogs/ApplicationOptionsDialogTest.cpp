// The program's options dialog driven offscreen: every tab filled and read back, the settings
// without a control returning to their defaults, part names, folders, hints, the title-block gap,
// the colour buttons, the pickers and the options file written on OK only.

#include "MyUtils.Dialogs.h"
#include "MyUtils.RadioGroup.h"
#include "MyUtils.Windows.h"
#include "Nbx4.Basic.AppOptionsFile.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4.ColorBox.h"
#include "Nbx4.Form.EditApplicationOptions.h"
#include "Nbx4.Form.SetColorForHighlightedMode.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4DialogTestSupport.h"
#include "Nbx4MeasuringTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace ApplicationOptionsDialogTest_cpp {

namespace {

// Dialogs are never waited on here. SetUp installs answerers that the program calls in place of a
// modal loop, so ExecuteEditApplicationOptions shows the form, runs Drive on it and returns once
// Drive is done. A test therefore prepares Nbx4Globals().AppOptions, sets Drive, calls
// ExecuteEditApplicationOptions and then inspects the globals and the options file.
class ApplicationOptionsDialogTest : public Nbx4MeasuringTest
{
protected:
    QTemporaryDir Dir;
    // Must be set before the dialog is executed, and it stays in force for later runs until
    // replaced. Left empty, the options dialog is shown and nothing is clicked.
    std::function<void(TNbx4FormEditApplicationOptions &)> Drive;
    // Runs for the colour editor that btnEditColorGroup opens, while Drive is still in the middle
    // of its own click.
    std::function<void(TFormSetColorForHighlightedMode &)> DriveEditor;
    std::vector<QString> Messages;

    void SetUp() override
    {
        Nbx4MeasuringTest::SetUp();
        UpdatePureNoteStyles(); // the brace preview is sized by the note styles
        ASSERT_TRUE(Dir.isValid());
        // The tests rely on this redirection: the image folder, the user doc folder and the
        // options file are all looked up under the temporary folder.
        Nbx4Globals().Services.Folders.SetBoth(Dir.path());
        // The options are global, so without this reset a value stored by one test would be the
        // starting point of the next.
        Nbx4Globals().AppOptions.SetToDefault(true);
        // A message box is answered with OK at once, which keeps a test from hanging on it; its
        // text is recorded.
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages.push_back(ARequest.Text);
            return mbrOK;
        });
        // The answerer can be entered twice at a time: clicking the colour button inside Drive
        // brings it back with the editor, and the options dialog continues when that inner call
        // returns. The two casts tell the forms apart.
        TNbx4HMICommon::SetModalAnswerer([this](QDialog *AForm) {
            // The form has to be visible before it is driven, since window activation, keyboard
            // focus and the isVisible check in the memo test depend on it.
            AForm->show();
            if (auto *AOptions = qobject_cast<TNbx4FormEditApplicationOptions *>(AForm)) {
                if (Drive) Drive(*AOptions);
            } else if (auto *AEditor = qobject_cast<TFormSetColorForHighlightedMode *>(AForm)) {
                if (DriveEditor) DriveEditor(*AEditor);
            }
            // The result is whatever the simulated click or key left in the dialog. A QDialog
            // starts with result 0, which is Rejected, so a driver that closes nothing counts as a
            // cancel.
            return AForm->result();
        });
    }
    void TearDown() override
    {
        // The answerers capture this fixture and are held outside it, so they are removed before
        // the fixture is destroyed; the base class is torn down last.
        TNbx4HMICommon::SetModalAnswerer(nullptr);
        TRkMyUtilsDialogs::SetAnswerer({});
        TRkMyUtilsWindows::SetMessageBoxAnswerer({});
        Nbx4MeasuringTest::TearDown();
    }
    // Clicks the real button, so the dialog's own reading back and saving run as they do for a
    // user.
    static void OK(TNbx4FormEditApplicationOptions &AForm) { QTest::mouseClick(AForm.btnOK, Qt::LeftButton); }
    // Gives an empty array when the file cannot be opened, which is how the cancel test recognises
    // that nothing was written.
    QByteArray OptionsFile() const
    {
        QFile F(TrecNbx4ApplicationOptions::GetOptionsFileName());
        return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
    }
    // A folder of the temporary folder that exists, with its trailing "/".
    QString MakeFolder(const QString &AName) const
    {
        // mkpath also succeeds when the folder is already there. The slash is added because the
        // stored paths are compared as text: "scores" gives the temporary path followed by
        // "/scores/".
        QDir(Dir.path()).mkpath(AName);
        return QDir(Dir.path()).filePath(AName) + QLatin1Char('/');
    }
};

} // namespace

// Fills the options with distinctive values, opens the dialog and presses OK without touching a
// control. Whatever a tab fails to show or read back then differs from AExpected.
TEST_F(ApplicationOptionsDialogTest, EveryTabIsFilledAndReadBackAndTheFileHoldsTheCodecsBytes)
{
    TrecNbx4ApplicationOptions A;
    A.SetToDefault(true);
    auto &G = A.General;
    G.bSoundAfterInsertSingleNote = false;
    G.LastWindowsState.bKeepLastWindowPosAndSizeWhenStartup = false;
    G.LastWindowsState.bShowQuickStartWindowWhenStartup = true;
    G.LastWindowsState.bShowStartWorkWindowWhenStartup = false;
    G.ViewScaleLevelWhenStartup = vslPercent500;
    A.ImeModeWhenStartup.Value = 4;
    G.bFangZiAlwaysOcupy = true;
    G.bNoFolderWhenExport = true;
    G.bEmfOnlyWhenExport = true;
    A.Page.Color.Color_BackGnd_NonHighlightedMode = 0xFFFAFAFA; // not listed by the colour box
    A.Page.Color.Color_ForeGnd_NonHighlightedMode = 0xFF000080;
    A.Page.Color.HighlightedMode_SetGroupIndex(2);
    A.Page.Color.HighlightedMode_bBackGndIsGradientFill = false;
    A.Page.HeadAndFoot.bEnable = true;
    A.Page.HeadAndFoot.bIncludeFileName = false;
    A.Page.WaterMark.bEnable = true;
    A.Page.WaterMark.SetText(u"草稿"_qs);
    A.Page.SignMarker.bEnable = true;
    A.Page.SignMarker.DrawPos = ssdpLefTop;
    A.Page.SignMarker.SetImageFile(u"/pictures/seal.png"_qs);
    A.Page.BkImage.bEnableBkGndImage = true;
    CharArray_SetText(A.Page.BkImage.BkGndImageFile, u"/pictures/paper.jpg"_qs);
    A.Page.BkImage.BkGndImageDrawPos = bbdtTitle;
    A.Page.BkImage.bUseTransparency = false;
    // The spin box works in byte steps, showing 100 here, so the coefficient is built from a byte
    // to survive the round trip exactly.
    A.Page.BkImage.Transparency = CoefFromByte(100);
    A.Page.BkImage.bUseTransparentColor = true;
    A.Page.BkImage.TransparentColor = 0x00123456;
    // Written in the form the dialog stores, with a line break after the last name too; any other
    // form would be normalised on OK and fail the comparison.
    CharArray_SetText(A.System.PartNameList, u"高音\r\n低音\r\n"_qs);
    A.System.DefaultBraceStyle = absHuaKuoHao2;
    // These folders must really exist, because OK replaces a missing one by the user doc folder.
    A.FileLocationInfo.Path_Nbxabc.SetText(MakeFolder(u"scores"_qs));
    A.FileLocationInfo.Path_Pdf.SetText(MakeFolder(u"pdf"_qs));
    A.FileLocationInfo.Path_Image.SetText(MakeFolder(u"图像"_qs));
    A.FileLocationInfo.Path_Midi.SetText(MakeFolder(u"midi"_qs));
    // Survives OK because the hints group opens on ohsmKeep, which leaves the array as it is.
    A.OperationHintShowModeArray[3] = ohosmNever;
    G.KeyDefine.bUseOldToggleDVGroupOrder = true;
    G.KeyDefine.bToggleDVGroupIsTAB = true;
    G.KeyDefine.bNoteKeysHaveFourOctave = true;
    G.bAutoInsertBarline = true;
    G.bPopupMenuForDVGroupShortCutKey = false;
    // The spin box shows this as a percentage: 0.85 appears as 85.
    G.ScaleForKeyAndMeter = 0.85f;
    G.ScaleForTempo = 1.2f;
    G.GapForTitleBlock = 2.5f;
    // Settings without a control, which OK returns to their defaults.
    TrecNbx4ApplicationOptions AExpected = A;
    // G refers into A, not into the copy just taken. The assignments from here on reach the dialog
    // but not AExpected; one moved above the copy would be expected to survive OK.
    G.bFontSizeUnitIsPoint_WhenDisplay = true;
    G.LastWindowsState.LastStatus_MainForm.bMaximized = true;
    G.LastWindowsState.LastStatus_MainForm.Pos = QPoint(40, 50);
    G.LastWindowsState.LastStatus_FloatToolForm.bShow = false;
    A.System.Voices[0] = 7;
    A.Page.HeadAndFoot.Align = matFar;
    Nbx4Globals().AppOptions = A;

    std::vector<QString> ATabs;
    Drive = [&](TNbx4FormEditApplicationOptions &AForm) {
        EXPECT_EQ(AForm.windowTitle(), u"程序选项"_qs);
        for (int32_t I = 0; I < AForm.PageControl->count(); ++I) ATabs.push_back(AForm.PageControl->tabText(I));
        // The argument of ExecuteEditApplicationOptions chooses the tab shown first, so the aot
        // constants have to follow the order of the tabs.
        EXPECT_EQ(AForm.PageControl->currentIndex(), aotMultiParts);
        EXPECT_EQ(AForm.rdgOperationHints->GetItemIndex(), ohsmKeep);
        EXPECT_EQ(AForm.spnScaleForKeyAndMeter->value(), 85);
        EXPECT_EQ(AForm.vlbGapForTitleBlock->Label()->text(), u"2.5"_qs);
        EXPECT_EQ(AForm.spnTransparency->value(), 100);
        OK(AForm);
    };
    ASSERT_TRUE(ExecuteEditApplicationOptions(aotMultiParts));
    EXPECT_EQ(ATabs,
        (std::vector<QString> {u"常规"_qs, u"页面1"_qs, u"页面2"_qs, u"页面3"_qs, u"多声部"_qs, u"文件位置"_qs,
            u"操作提示"_qs, u"其他"_qs}));
    const TrecNbx4ApplicationOptions &R = Nbx4Globals().AppOptions;
    // The groups are compared one by one before the whole, so a failure names the part that
    // differs.
    EXPECT_EQ(R.General, AExpected.General);
    EXPECT_EQ(R.System, AExpected.System);
    EXPECT_EQ(R.Page.Color, AExpected.Page.Color);
    EXPECT_EQ(R.Page.BkImage, AExpected.Page.BkImage);
    EXPECT_EQ(R.Page, AExpected.Page);
    EXPECT_EQ(R.FileLocationInfo, AExpected.FileLocationInfo);
    EXPECT_EQ(R, AExpected);
    EXPECT_FALSE(R.General.bFontSizeUnitIsPoint_WhenDisplay);
    // The file has to hold the options as they are after OK, with the defaults restored, and not
    // those the dialog was opened with.
    EXPECT_EQ(OptionsFile(), AppOptions_ToBytes(R));
    EXPECT_EQ(OptionsFile().size(), Nbx4AppOptionsFileSize);
}

TEST_F(ApplicationOptionsDialogTest, CancelChangesNothingAndWritesNoFile)
{
    const TrecNbx4ApplicationOptions ABefore = Nbx4Globals().AppOptions;
    Drive = [](TNbx4FormEditApplicationOptions &AForm) {
        // Makes a change that Escape has to discard; without it the comparison below would prove
        // nothing.
        AForm.chkWaterMark->click();
        QTest::keyClick(&AForm, Qt::Key_Escape);
    };
    EXPECT_FALSE(ExecuteEditApplicationOptions(0));
    EXPECT_EQ(Nbx4Globals().AppOptions, ABefore);
    EXPECT_TRUE(OptionsFile().isEmpty());
}

TEST_F(ApplicationOptionsDialogTest, BlankPartNamesAreDroppedAndEnterInTheMemoStartsANewLine)
{
    Drive = [](TNbx4FormEditApplicationOptions &AForm) {
        AForm.PageControl->setCurrentIndex(aotMultiParts);
        AForm.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&AForm));
        // Three of these five lines are blank: an empty one, one of spaces and one with a tab.
        // Only the first and last lines may survive as names.
        AForm.memPartNames->setPlainText(u"女高\n\n   \n\t\n男低"_qs);
        AForm.memPartNames->setFocus();
        AForm.memPartNames->moveCursor(QTextCursor::End);
        // A failed ASSERT leaves only this lambda. OK is then not clicked, so the ASSERT_TRUE on
        // the dialog's result stops the test as well.
        ASSERT_TRUE(AForm.memPartNames->hasFocus());
        // Return must go to the memo and not to the dialog's default button, which would close the
        // form; the visibility check that follows catches that.
        QTest::keyClick(AForm.memPartNames, Qt::Key_Return);
        EXPECT_TRUE(AForm.isVisible());
        AForm.memPartNames->insertPlainText(u"童声"_qs);
        OK(AForm);
    };
    ASSERT_TRUE(ExecuteEditApplicationOptions(0));
    // The memo separates lines by a bare line feed, while the stored text ends each name with a
    // carriage return and a line feed.
    EXPECT_EQ(CharArray_GetText(Nbx4Globals().AppOptions.System.PartNameList), u"女高\r\n男低\r\n童声\r\n"_qs);
    EXPECT_EQ(Nbx4Globals().AppOptions.GetPartNameList(), (QStringList {u"女高"_qs, u"男低"_qs, u"童声"_qs}));
}

TEST_F(ApplicationOptionsDialogTest, AMissingFolderBecomesTheUserDocFolder)
{
    // Created up front and expected as the replacement for both the missing and the empty folder
    // below.
    const QString AUserDoc = MakeFolder(u"userdoc"_qs);
    const QString AScores = MakeFolder(u"scores"_qs);
    Drive = [&](TNbx4FormEditApplicationOptions &AForm) {
        AForm.edtFolders[0]->setText(AScores.chopped(1)); // an existing folder without its "/"
        AForm.edtFolders[1]->setText(Dir.path() + u"/nowhere/at/all"_qs);
        AForm.edtFolders[2]->setText(QString());
        OK(AForm);
    };
    ASSERT_TRUE(ExecuteEditApplicationOptions(aotFileLocation));
    // The edits 0, 1 and 2 belong to the score, PDF and image paths in that order.
    const TrecNbx4FileLocationInfo &F = Nbx4Globals().AppOptions.FileLocationInfo;
    EXPECT_EQ(F.Path_Nbxabc.GetText(), AScores);
    EXPECT_EQ(F.Path_Pdf.GetText(), AUserDoc);
    EXPECT_EQ(F.Path_Image.GetText(), AUserDoc);
    EXPECT_TRUE(F.Path_Pdf.GetText().endsWith(u'/'));
}

TEST_F(ApplicationOptionsDialogTest, TheHintsAreSetAllAlikeOrKept)
{
    // Entries 0 and 1 get different modes, so the array is not uniform and ohsmKeep can be told
    // from the entries that set all hints alike.
    TNbx4OperationHintShowModeArray AMixed = GetOperationHintDefaultShowModes();
    AMixed[0] = ohosmNever;
    AMixed[1] = ohosmOnce;
    struct TCase
    {
        int32_t Entry;
        // A function of the index, since under ohsmKeep and ohsmDefault the expected mode may
        // differ from hint to hint.
        std::function<TNbx4OperationHintOption_ShowMode(int32_t)> Expected;
    };
    const TCase ACases[] = {
        {ohsmKeep, [&](int32_t I) { return AMixed[I]; }},
        {ohsmDefault, [](int32_t I) { return GetOperationHintDefaultShowModes()[I]; }},
        {ohsmAlways, [](int32_t) { return ohosmAlways; }},
        {ohsmOnce, [](int32_t) { return ohosmOnce; }},
        {ohsmNever, [](int32_t) { return ohosmNever; }},
    };
    for (const TCase &C : ACases) {
        // Set again for each case, because the previous OK stored its own result in the globals.
        Nbx4Globals().AppOptions.OperationHintShowModeArray = AMixed;
        Drive = [&](TNbx4FormEditApplicationOptions &AForm) {
            AForm.rdgOperationHints->SetItemIndex(C.Entry);
            OK(AForm);
        };
        ASSERT_TRUE(ExecuteEditApplicationOptions(aotOperationHints));
        for (int32_t I = 0; I < Nbx4OperationHintTypeCount; ++I)
            EXPECT_EQ(Nbx4Globals().AppOptions.OperationHintShowModeArray[I], C.Expected(I)) << C.Entry << ":" << I;
    }
}

TEST_F(ApplicationOptionsDialogTest, TheTitleBlockGapStopsAtZeroAndTen)
{
    // Three clicks up must end at exactly 10. With a step of 0.5, for example, they would reach
    // 11.0 if nothing stopped them.
    Nbx4Globals().AppOptions.General.GapForTitleBlock = 9.5f;
    Drive = [](TNbx4FormEditApplicationOptions &AForm) {
        for (int32_t I = 0; I < 3; ++I)
            QTest::mouseClick(AForm.vlbGapForTitleBlock->UpDown()->UpButton(), Qt::LeftButton);
        EXPECT_EQ(AForm.vlbGapForTitleBlock->Label()->text(), u"10.0"_qs);
        OK(AForm);
    };
    ASSERT_TRUE(ExecuteEditApplicationOptions(aotOther));
    EXPECT_EQ(Nbx4Globals().AppOptions.General.GapForTitleBlock, 10.0f);

    // The first half left 10 in the globals, so the lower end needs its own start. With a step of
    // 0.5, three clicks down would give -1.0 without the stop.
    Nbx4Globals().AppOptions.General.GapForTitleBlock = 0.5f;
    Drive = [](TNbx4FormEditApplicationOptions &AForm) {
        for (int32_t I = 0; I < 3; ++I)
            QTest::mouseClick(AForm.vlbGapForTitleBlock->UpDown()->DownButton(), Qt::LeftButton);
        EXPECT_EQ(AForm.vlbGapForTitleBlock->Label()->text(), u"0.0"_qs);
        OK(AForm);
    };
    ASSERT_TRUE(ExecuteEditApplicationOptions(aotOther));
    EXPECT_EQ(Nbx4Globals().AppOptions.General.GapForTitleBlock, 0.0f);
}

TEST_F(ApplicationOptionsDialogTest, ColourButtonsChangeOnlyTheColours)
{
    TrecNbx4ApplicationOptions_Page_Color ADefaultColors;
    // Marks a colour in scheme 1, so that the later edit of scheme 3 can be seen to leave the
    // other scheme alone.
    Nbx4Globals().AppOptions.Page.Color.HighlightedMode_SetGroupIndex(1);
    Nbx4Globals().AppOptions.Page.Color.HighlightedMode_SetColor(setMelody, 0xFF112233);
    DriveEditor = [](TFormSetColorForHighlightedMode &AEditor) {
        // The editor starts from the background the box shows now.
        EXPECT_EQ(AEditor.Value().NonHighlightedMode_GetColor_BackGnd(), 0xFFFFFF00u);
        AEditor.SetRowColor(setLyric, 0xFF445566);
        QTest::mouseClick(AEditor.btnOK, Qt::LeftButton);
    };
    Drive = [](TNbx4FormEditApplicationOptions &AForm) {
        AForm.chkWaterMark->click(); // on another tab
        // Chosen but not yet stored when the editor opens, so the editor can only find this yellow
        // if it is handed the dialog's current state and not the global options.
        AForm.cbxBackGnd->setCurrentIndex(AForm.cbxBackGnd->IndexOfColor(0xFFFFFF00));
        AForm.rdgColorGroup->SetItemIndex(3);
        // Returns only after DriveEditor has run and closed the editor; OK then stores the edited
        // scheme together with the other controls.
        QTest::mouseClick(AForm.btnEditColorGroup, Qt::LeftButton);
        OK(AForm);
    };
    ASSERT_TRUE(ExecuteEditApplicationOptions(aotPage1));
    const auto &C = Nbx4Globals().AppOptions.Page.Color;
    EXPECT_EQ(C.HighlightedMode_GetGourpIndex(), 3);
    EXPECT_EQ(C.HighlightedMode_GetColor(setLyric), 0xFF445566u); // in scheme 3
    EXPECT_EQ(C.HighlightedMode_ColorGroups[1].Colors[setMelody], 0xFF112233u);
    EXPECT_EQ(C.Color_BackGnd_NonHighlightedMode, 0xFFFFFF00u);
    EXPECT_TRUE(Nbx4Globals().AppOptions.Page.WaterMark.bEnable);

    // "恢复到默认颜色": the colours only; the watermark ticked meanwhile stays ticked.
    Drive = [](TNbx4FormEditApplicationOptions &AForm) {
        // The first run stored the watermark as enabled, so this click clears it. It must still be
        // cleared after the colours are reset, which shows that the button leaves other settings
        // alone.
        AForm.chkWaterMark->click();
        QTest::mouseClick(AForm.btnDefaultColor, Qt::LeftButton);
        EXPECT_EQ(AForm.rdgColorGroup->GetItemIndex(), 0);
        EXPECT_FALSE(AForm.chkWaterMark->isChecked());
        OK(AForm);
    };
    ASSERT_TRUE(ExecuteEditApplicationOptions(aotPage1));
    // The whole colour group is compared, so the colours set in schemes 1 and 3 must be gone too.
    EXPECT_EQ(Nbx4Globals().AppOptions.Page.Color, ADefaultColors);
    EXPECT_FALSE(Nbx4Globals().AppOptions.Page.WaterMark.bEnable);
}

TEST_F(ApplicationOptionsDialogTest, RestoreDefaultsResetsEverythingWithTheHints)
{
    // Every hint is switched off first. If the button left the hints group on ohsmKeep, this array
    // would pass through OK unchanged and the comparison with the defaults would fail.
    Nbx4Globals().AppOptions.OperationHintShowModeArray.fill(ohosmNever);
    Nbx4Globals().AppOptions.General.bAutoInsertBarline = true;
    Drive = [](TNbx4FormEditApplicationOptions &AForm) {
        QTest::mouseClick(AForm.btnDefault, Qt::LeftButton);
        EXPECT_FALSE(AForm.chkAutoInsertBarline->isChecked());
        OK(AForm);
    };
    ASSERT_TRUE(ExecuteEditApplicationOptions(0));
    EXPECT_EQ(Nbx4Globals().AppOptions.OperationHintShowModeArray, GetOperationHintDefaultShowModes());
    EXPECT_FALSE(Nbx4Globals().AppOptions.General.bAutoInsertBarline);
}

TEST_F(ApplicationOptionsDialogTest, PicturePickersOpenInTheImageFolderAndFillTheEdit)
{
    QString ATitle, AStart;
    QStringList AFilters;
    const QString APicture = MakeFolder(u"pics"_qs) + u"背景.png"_qs;
    // Creates an empty file for the picker to select; the temporary QFile closes it at the end of
    // the statement.
    QFile(APicture).open(QIODevice::WriteOnly);
    // File dialogs go through this answerer, separate from the one for the program's own forms.
    // The title, folder and filters are copied out here because they are checked after the dialog
    // is gone.
    TRkMyUtilsDialogs::SetAnswerer([&](QDialog *ADialog) {
        auto *AFile = qobject_cast<QFileDialog *>(ADialog);
        EXPECT_NE(AFile, nullptr);
        if (!AFile) return int(QDialog::Rejected);
        ATitle = AFile->windowTitle();
        AStart = AFile->directory().absolutePath();
        AFilters = AFile->nameFilters();
        AFile->selectFile(APicture);
        return int(QDialog::Accepted);
    });
    // The folder in which the picker is expected to start has to exist beforehand.
    MakeFolder(u"image"_qs);
    Drive = [](TNbx4FormEditApplicationOptions &AForm) {
        // Leaves no earlier picture path in the edit, so the start folder and the final text
        // cannot stem from one.
        AForm.edtBkGndImageFile->clear();
        QTest::mouseClick(AForm.btnBkGndImageFile, Qt::LeftButton);
        OK(AForm);
    };
    ASSERT_TRUE(ExecuteEditApplicationOptions(aotPage3));
    EXPECT_EQ(ATitle, u"打开图片文件"_qs);
    // Both sides go through QDir, so a trailing slash makes no difference.
    EXPECT_EQ(AStart, QDir(Nbx4DataFolder() + u"image"_qs).absolutePath());
    ASSERT_FALSE(AFilters.isEmpty());
    EXPECT_TRUE(AFilters.first().startsWith(u"图片文件"_qs));
    EXPECT_EQ(CharArray_GetText(Nbx4Globals().AppOptions.Page.BkImage.BkGndImageFile), APicture);
}

TEST_F(ApplicationOptionsDialogTest, TheBracePreviewDrawsEveryStyle)
{
    Drive = [](TNbx4FormEditApplicationOptions &AForm) {
        for (int32_t I = 0; I < 4; ++I) {
            // Selecting a style has to redraw the preview at once, since the picture is examined
            // straight afterwards.
            AForm.rdgDefaultBrace->SetItemIndex(I);
            EXPECT_TRUE(Nbx4HasInk(AForm.imgBrace->Picture())) << I;
        }
        // Leaves by Escape, as only the preview matters here; the execution therefore returns
        // false.
        QTest::keyClick(&AForm, Qt::Key_Escape);
    };
    EXPECT_FALSE(ExecuteEditApplicationOptions(aotMultiParts));
}

} // namespace ApplicationOptionsDialogTest_cpp
