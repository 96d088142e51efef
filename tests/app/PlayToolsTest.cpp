// The key finder and the MIDI output check on the real main window, answered in place of being
// shown; taps on a clock set by hand.

#include "Nbx4.Form.CalcKeyAndTempo.h"
#include "Nbx4.Form.CheckMidioutDevice.h"
#include "Nbx4.ExportFiles.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.Melody.PlayInfo.h"
#include "Nbx4MainWindowTest.h"
#include "Nbx4MidiFileReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace PlayToolsTest_cpp {

namespace {
class PlayToolsTest : public Nbx4MainWindowTest
{
protected:
    std::vector<TrecRkMessageBoxRequest> Messages;

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages.push_back(ARequest);
            return mbrOK;
        });
    }
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4MainWindowTest::TearDown();
    }
    void KeyFinder(const std::function<void(TNbx4FormCalcKeyAndTempo &)> &AActions)
    {
        TNbx4HMICommon::SetModalAnswerer([&](QDialog *AForm) {
            auto *W = static_cast<TNbx4FormCalcKeyAndTempo *>(AForm);
            W->FormActivate();
            AActions(*W);
            return int(mrOk);
        });
        Form->Operation_CalcKeyAndTempo();
    }
    void Press(QWidget &AWindow, int AKey)
    {
        QKeyEvent Down(QEvent::KeyPress, AKey, Qt::NoModifier), Up(QEvent::KeyRelease, AKey, Qt::NoModifier);
        QCoreApplication::sendEvent(&AWindow, &Down);
        QCoreApplication::sendEvent(&AWindow, &Up);
    }
    // Taps Space after each interval (ms).
    void TapAfter(TNbx4FormCalcKeyAndTempo &W, const std::vector<int64_t> &AIntervals)
    {
        for (int64_t D : AIntervals) {
            MidiClock.Now += D;
            Press(W, Qt::Key_Space);
        }
    }
};

TEST_F(PlayToolsTest, TappingShowsTheTempoSmoothsCloseIntervalsAndRestartsAfterAPause)
{
    KeyFinder([&](TNbx4FormCalcKeyAndTempo &W) {
        TapAfter(W, {5000, 500});
        EXPECT_EQ(W.lblTempo->text(), QStringLiteral("速度(拍/分)：120.0"));
        TapAfter(W, {600});
        EXPECT_NEAR(W.TempoInstant(), 60000.0f / 520, 0.01f); // (600 + 4 x 500) / 5
        TapAfter(W, {500});
        EXPECT_NEAR(W.TempoInstant(), 60000.0f / 516, 0.01f); // (500 + 4 x 520) / 5
        EXPECT_EQ(W.lblTempo->text(), QStringLiteral("速度(拍/分)：112.6")); // 1600 ms over three beats
        TapAfter(W, {2000});
        EXPECT_EQ(W.lblTempo->text(), QStringLiteral("速度(拍/分)：---"));
        EXPECT_EQ(W.TempoAverage(), 0.0f);
    });
}

TEST_F(PlayToolsTest, AClickedNoteNamedByItsDegreeSetsTheKeyWhichGoesIntoTheTitle)
{
    Open(QStringLiteral("// score\r.Options\r.Title\rKeyAndMeters = {1=C,2/4}\r.Voice\r1 2 |\r.Words\r"));
    const int32_t Snapshots0 = Snapshots();
    const QPoint E(2 * 24 + 12, 90); // the white key E of the lowest octave
    KeyFinder([&](TNbx4FormCalcKeyAndTempo &W) {
        Press(W, Qt::Key_F10); // no tempo measured yet: nothing
        EXPECT_EQ(Snapshots(), Snapshots0);
        QTest::mousePress(W.imgKeyboard, Qt::LeftButton, {}, E);
        EXPECT_EQ(W.lblNoteName->text(), QStringLiteral("音名：E (小字组)"));
        QTest::mouseRelease(W.imgKeyboard, Qt::LeftButton, {}, E);
        EXPECT_EQ(W.lblNoteName->text(), QStringLiteral("音名：---"));
        Press(W, Qt::Key_F3); // E as the third degree: the key of C stays
        EXPECT_EQ(W.GetTranspose(), 0);
        Press(W, Qt::Key_F1); // E as the first degree
        EXPECT_EQ(W.GetTranspose(), 4);
        EXPECT_EQ(W.lblTranspose->text(), QStringLiteral("移调：4 --> E"));
        Press(W, Qt::Key_Down); // an arrow steps the transposition without sounding
        EXPECT_EQ(W.GetTranspose(), 3);
        Press(W, Qt::Key_Up);
        W.btnInsertKey->click();
    });
    EXPECT_TRUE(Text().contains(QStringLiteral("{1=E,2/4}"))) << Text().toStdString();
    EXPECT_EQ(Snapshots(), Snapshots0 + 1);
}

TEST_F(PlayToolsTest, TheKeyboardPictureMarksWhiteAndBlackKeys)
{
    QImage Picture = TNbx4FormCalcKeyAndTempo::DrawKeyboard();
    TNbx4FormCalcKeyAndTempo::MarkKey(Picture, 4, true); // E
    TNbx4FormCalcKeyAndTempo::MarkKey(Picture, 13, true); // C# of the second octave
    Picture.save(QStringLiteral("CalcKeyAndTempo-keyboard.png"));
    EXPECT_EQ(Picture.size(), QSize(29 * 24 + 1, 106));
    EXPECT_EQ(Picture.pixel(2 * 24 + 12, 88), qRgb(255, 0, 0));
    EXPECT_EQ(Picture.pixel(8 * 24, 34), qRgb(255, 255, 0));
    EXPECT_EQ(Picture.pixel(24, 10), qRgb(0, 0, 0)); // the black key C#
    EXPECT_EQ(Picture.pixel(12, 90), qRgb(255, 255, 255));
    TNbx4FormCalcKeyAndTempo::MarkKey(Picture, 4, false);
    EXPECT_EQ(Picture.pixel(2 * 24 + 12, 88), qRgb(255, 255, 255));

    struct TCase
    {
        int X, Y, Key;
    } Cases[] = {{12, 90, 0}, {18, 30, 1}, {29, 30, 1}, {30, 30, 2}, {17, 30, 0}, {50, 30, 3}, {70, 30, 4}, {74, 30, 5},
        {168 + 12, 90, 12}, {28 * 24 + 20, 30, 48}, {-1, 10, -1}, {10, 106, -1}};
    for (const TCase &C : Cases) EXPECT_EQ(TNbx4FormCalcKeyAndTempo::HitTest(C.X, C.Y), C.Key) << C.X << "," << C.Y;
}

TEST_F(PlayToolsTest, TheMidiCheckListsTheOutputsAndHowOpeningWentAndReportsAMissingFile)
{
    QString Memo;
    TNbx4HMICommon::SetModalAnswerer([&](QDialog *AForm) {
        Memo = static_cast<TFormCheckMidioutDevice *>(AForm)->Memo1->toPlainText();
        return int(mrOk);
    });
    EXPECT_TRUE(Form->CheckMidiOutDevice());
    EXPECT_TRUE(Memo.contains(QStringLiteral("FluidSynth (MMSYSERR_NOERROR)\nPort A (MMSYSERR_NOERROR)")));
    EXPECT_TRUE(Memo.endsWith(QStringLiteral("程序启动时打开默认的MIDI输出设备时结果如下：\n正常.")));

    TrecNbx4CheckMidiOutLinks Failed;
    Failed.DeviceList = {QStringLiteral("没有找到MIDI输出设备.")};
    Failed.MessageForOpenMidi = QStringLiteral("打开MIDI输出设备失败!\r没有声卡");
    const QStringList Lines = TFormCheckMidioutDevice::MemoLines(Failed);
    EXPECT_EQ(Lines.mid(0, 6), (QStringList {QStringLiteral("检测到的MIDI输出设备列表如下："),
                                   QStringLiteral("没有找到MIDI输出设备."), QString(),
                                   QStringLiteral("程序启动时打开默认的MIDI输出设备时结果如下："),
                                   QStringLiteral("打开MIDI输出设备失败!"), QStringLiteral("没有声卡")}));
    EXPECT_TRUE(Lines[7].contains(QStringLiteral("General MIDI")));

    Form->TestMidiFile(); // the temporary data folder has no demonstration file
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, QStringLiteral("文件不存在：\n") + QDir::toNativeSeparators(Form->TestMidiFileName()));
}

// The build writes the demonstration MIDI file beside the program: the program's own MIDI export of
// the shipped score of the tune. "打开midi文件" hands that file to the desktop.
TEST_F(PlayToolsTest, TheBuildWritesTheDemonstrationMidiFileThatTheCheckOpens)
{
    const QString ABuiltProgramFolder = QStringLiteral(NUMBRIX_APP_BINARY_DIR "/");
    Nbx4Globals().Services.Folders.DataFolder = ABuiltProgramFolder;
    QFile AFile(Form->TestMidiFileName());
    ASSERT_TRUE(AFile.open(QIODevice::ReadOnly)) << AFile.fileName().toStdString();
    const QByteArray ABytes = AFile.readAll();
    const TReadMidiFile AMidi = ReadMidiFileBytes(ABytes);
    ASSERT_TRUE(AMidi.Ok);
    EXPECT_TRUE(AMidi.EveryTrackEnds);
    std::vector<int> ANotes;
    for (const auto &ATrack : AMidi.Tracks)
        for (const TReadMidiEvent &E : ATrack)
            if (E.IsNoteOn()) ANotes.push_back(E.Data[0]);
    // In 1=F the tune begins 5d 3 2 1 (C4 A4 G4 F4) and ends on 1 (F4).
    ASSERT_GT(ANotes.size(), 4u);
    EXPECT_EQ(std::vector<int>(ANotes.begin(), ANotes.begin() + 4), (std::vector<int> {60, 69, 67, 65}));
    EXPECT_EQ(ANotes.back(), 65);

    Nbx4Globals().Services.Folders.DataFolder = QDir(QStringLiteral(NUMBRIX_TEST_DATA "/../../resources")).absolutePath() + u'/';
    ASSERT_TRUE(Form->LoadDemoFile(QStringLiteral(u"Numbrix示范曲-铃儿响叮当")));
    const TrecNbx4Melody_PlayInfo ASavedPlayInfo = Melody_PlayInfo();
    Melody_PlayInfo().SetToDefault();
    EXPECT_EQ(TNbx4ExportFiles::MidiFileBytes(B()), ABytes);
    Melody_PlayInfo() = ASavedPlayInfo;

    Nbx4Globals().Services.Folders.DataFolder = ABuiltProgramFolder;
    QStringList AOpened;
    TRkMyUtilsWindows::SetDesktopLauncher({[&AOpened](const QUrl &AUrl) {
                                               AOpened << AUrl.toLocalFile();
                                               return true;
                                           },
        {}});
    Form->TestMidiFile();
    TRkMyUtilsWindows::SetDesktopLauncher({});
    EXPECT_EQ(AOpened, QStringList {QFileInfo(AFile).absoluteFilePath()});
    EXPECT_TRUE(Messages.empty());
}
} // namespace

// The key finder sounds what is played on it: a clicked key of the drawing, or a key of the computer
// keyboard as a piano (Q is middle C), as one note on channel 0 at velocity 100 shifted by the
// transposition, which ends on release; an arrow steps the transposition without sounding.
TEST_F(PlayToolsTest, TheKeyFinderSoundsClickedAndPlayedKeysTransposed)
{
    using TSent = std::vector<std::vector<uint8_t>>;
    const auto Sent = [this] {
        TSent ABytes = MidiDevices.Log.Bytes();
        MidiDevices.Log.Clear();
        return ABytes;
    };
    const QPoint E(2 * 24 + 12, 90); // the white key E of the lowest octave: note 52
    KeyFinder([&](TNbx4FormCalcKeyAndTempo &W) {
        Sent();
        QTest::mousePress(W.imgKeyboard, Qt::LeftButton, {}, E);
        EXPECT_EQ(Sent(), (TSent {{0x90, 52, 100}}));
        QTest::mouseRelease(W.imgKeyboard, Qt::LeftButton, {}, E);
        EXPECT_EQ(Sent(), (TSent {{0x80, 52, 64}}));
        Press(W, Qt::Key_Q);
        EXPECT_EQ(Sent(), (TSent {{0x90, 60, 100}, {0x80, 60, 64}}));
        Press(W, Qt::Key_Up);
        EXPECT_EQ(W.GetTranspose(), 1);
        EXPECT_TRUE(Sent().empty());
        Press(W, Qt::Key_Q);
        EXPECT_EQ(Sent(), (TSent {{0x90, 61, 100}, {0x80, 61, 64}}));
        QTest::mousePress(W.imgKeyboard, Qt::LeftButton, {}, E);
        EXPECT_EQ(Sent(), (TSent {{0x90, 53, 100}}));
        QTest::mouseRelease(W.imgKeyboard, Qt::LeftButton, {}, E);
        Sent();
    });
}

// The bottom row of the computer keyboard plays the notes below the drawn keys: they sound and are
// named, and the picture, which has no key for them, stays as it is.
TEST_F(PlayToolsTest, KeysBelowThePictureSoundAndAreNamedButNotMarked)
{
    KeyFinder([&](TNbx4FormCalcKeyAndTempo &W) {
        const QImage AUnmarked = W.imgKeyboard->Picture();
        MidiDevices.Log.Clear();
        W.OnSoundKeyDown(45, uint16_t('Z'));
        bool bNoteOn = false;
        for (const std::vector<uint8_t> &M : MidiDevices.Log.Bytes())
            bNoteOn = bNoteOn || (M.size() == 3 && (M[0] & 0xF0) == 0x90 && M[1] == 45 && M[2] > 0);
        EXPECT_TRUE(bNoteOn);
        EXPECT_EQ(W.lblNoteName->text(), QStringLiteral("音名：A (大字组)"));
        EXPECT_EQ(W.imgKeyboard->Picture(), AUnmarked);
        W.OnSoundKeyUp(45, uint16_t('Z'));
        EXPECT_EQ(W.lblNoteName->text(), QStringLiteral("音名：---"));
    });
}

} // namespace PlayToolsTest_cpp
