/*
 * Records notes and beat taps with their times and turns them into score text. The keyboard and
 * MIDI callbacks end in OnSoundKeyDown, OnSoundKeyUp and OnOtherKey, which stamp events with the
 * metronome's time and put them into the shared buffer of MidiRecordEventBuffer() while bStart is
 * set. StartRecord resets and fills that buffer; StopRecord ends it, processes it and leaves the
 * text in lblABCText, where GetInfoFromHMI picks it up. The note sources are switched on and off
 * with the activation of the window, and closing it stops a running recording first.
 */
#include "Nbx4.Form.SpeedEntryByPlay.h"

#include "MidiIn.h"
#include "MyUtils.LumetraKey.h"
#include "MyUtils.Melody.h"
#include "MyUtils.RadioGroup.h"
#include "MyUtils.Windows.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.KeyInput.h"
#include "RkMetronome.h"

#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

namespace {
constexpr int32_t MeterCount = 6;
// The position in this table is the item index of rdgMeter, and the digit keys in OnSoundKeyDown
// use the same positions as literals. A change of order or an insertion has to be carried over
// there.
constexpr std::array<std::pair<int32_t, int32_t>, MeterCount> Meters = {{{2, 4}, {3, 4}, {4, 4}, {3, 8}, {6, 8}, {9, 8}}};
constexpr uint8_t Velocity = 100;
constexpr int32_t ProgramPiano = 0, ProgramOboe = 68;

// A meter matches only when both numbers do, so 6/8 is not taken for 3/4. With -1 no item stands
// for the meter, and ChosenMeter then falls back on FInitMeter.
int32_t MeterIndex(const TrecNbx4Meter &AMeter)
{
    for (int32_t i = 0; i < MeterCount; ++i)
        if (Meters[i].first == AMeter.FenZi && Meters[i].second == AMeter.FenMu) return i;
    return -1;
}

QString HelpText()
{
    return QStringList {
        QStringLiteral("SpeedEntry功能简要说明："),
        QString(),
        QStringLiteral("1. 本功能通过演奏电脑键盘(或者MIDI键盘)来录入乐谱，演奏结束后自动转换成简谱。"),
        QStringLiteral("2. 必须在标准模式下操作，乐谱插入在光标处。从“工具”菜单的“SpeedEntry…”打开本窗口。"),
        QStringLiteral("3. 点击START按钮或者按回车键(也可按F12)开始录音，各项设置可先用默认值。"),
        QStringLiteral("4. 右手在右侧小键盘上演奏，左手按照节拍敲空格键。打拍子不能漏拍，但可以不均匀。"),
        QStringLiteral("5. 再次点击START按钮或者按回车键结束录音，并在窗口中预览结果；点击EXIT按钮或者按Esc键将结果插入到光标处。"),
        QStringLiteral("6. 只能识别单音，不能识别和弦。左方向键代表休止符。"),
        QStringLiteral("7. 务必注意一定要用左手敲空格打拍子. 至少要有3次空格击拍. 第一个空格击拍之前的音全部忽略. "
                       "并且总是假设第一次空格击拍始于小节的第一拍."),
    }
        .join(u'\n');
}
} // namespace

TNbx4FormSpeedEntryByPlay::TNbx4FormSpeedEntryByPlay(QWidget *AParent)
    : TNbx4FormModalActivation(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormSpeedEntryByPlay"));
    setWindowTitle(QStringLiteral("SpeedEntry"));
    setFixedSize(640, 300);
    btnOK->hide();
    btnCancel->hide();

    rdgMeter = new TRkRadioGroup(QStringLiteral("Meter"), this);
    rdgMeter->setObjectName(QStringLiteral("rdgMeter"));
    QStringList MeterItems;
    for (const auto &[FenZi, FenMu] : Meters) MeterItems << QStringLiteral("%1/%2").arg(FenZi).arg(FenMu);
    rdgMeter->SetItems(MeterItems);
    rdgMeter->SetColumns(2);
    rdgMeter->setGeometry(8, 8, 150, 110);
    rdgBeatsPerTap = new TRkRadioGroup(QStringLiteral("Beats Per Tap"), this);
    rdgBeatsPerTap->setObjectName(QStringLiteral("rdgBeatsPerTap"));
    rdgBeatsPerTap->SetItems({QStringLiteral("One"), QStringLiteral("Half")});
    rdgBeatsPerTap->setGeometry(166, 8, 110, 110);
    rdgResolution = new TRkRadioGroup(QStringLiteral("Resolution"), this);
    rdgResolution->setObjectName(QStringLiteral("rdgResolution"));
    rdgResolution->SetItems({QStringLiteral("Auto"), QStringLiteral("8th"), QStringLiteral("16th"), QStringLiteral("32th")});
    rdgResolution->setGeometry(284, 8, 110, 110);

    auto *lblMidiIn = new QLabel(QStringLiteral("MIDI输入："), this);
    lblMidiIn->setGeometry(402, 12, 230, 20);
    cbbMidiIn = new QComboBox(this);
    cbbMidiIn->setObjectName(QStringLiteral("cbbMidiIn"));
    cbbMidiIn->setGeometry(402, 34, 230, 24);
    // Without focus the list cannot take keystrokes that are meant for playing.
    cbbMidiIn->setFocusPolicy(Qt::NoFocus);

    sbtnStart = new QToolButton(this);
    sbtnStart->setObjectName(QStringLiteral("sbtnStart"));
    sbtnStart->setText(QStringLiteral("START"));
    sbtnStart->setCheckable(true);
    sbtnStart->setGeometry(402, 66, 110, 52);
    btnExit = new QPushButton(QStringLiteral("EXIT"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    // As an auto-default button EXIT could be pressed by Enter, which here starts and stops the
    // recording.
    btnExit->setAutoDefault(false);
    btnExit->setGeometry(520, 66, 112, 24);
    sbtnHelp = new QToolButton(this);
    sbtnHelp->setObjectName(QStringLiteral("sbtnHelp"));
    sbtnHelp->setText(QStringLiteral("Help"));
    sbtnHelp->setGeometry(520, 94, 112, 24);

    auto *lblPreview = new QLabel(QStringLiteral("Preview:"), this);
    lblPreview->setGeometry(8, 124, 200, 20);
    imgPreview = new TRkImage(this);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setGeometry(8, 146, 624, 146);
    imgPreview->SizePictureToControl();
    lblABCText = new QLabel(this);
    lblABCText->setObjectName(QStringLiteral("lblABCText"));
    lblABCText->hide();

    // The keyboard piano, off until the window is active; the click of the metronome stays silent
    // while the beats come from taps.
    MyLumetraKey = std::make_unique<TLumetraKey>();
    MyLumetraKey->FOnSoundKeyDown = [this](int32_t ANote, uint16_t AKey, bool bLeft, int32_t, int32_t) {
        RunGuarded([&] { OnSoundKeyDown(MyLumetraKey.get(), ANote, AKey, bLeft); });
    };
    MyLumetraKey->FOnSoundKeyUp = [this](int32_t ANote, uint16_t AKey, bool bLeft, int32_t, int32_t) {
        RunGuarded([&] { OnSoundKeyUp(MyLumetraKey.get(), ANote, AKey, bLeft); });
    };
    MyLumetraKey->FOnOtherKey = [this](uint16_t AKey) { RunGuarded([&] { OnOtherKey(AKey); }); };
    FRecordMode = rmManualTap;

    // The list is filled before its signal is connected, so the first item becoming current does
    // not run cbbMidiInChange. Item 0 has to stay the computer keyboard: the code takes any index
    // above 0 for a MIDI port.
    cbbMidiIn->addItem(QStringLiteral("电脑键盘"));
    cbbMidiIn->addItems(MidiInDevices().GetPortNames());

    connect(sbtnStart, &QToolButton::clicked, this, [this] { RunGuarded([this] { sbtnStartClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnExitClick(); }); });
    connect(sbtnHelp, &QToolButton::clicked, this, [this] { RunGuarded([this] { sbtnHelpClick(); }); });
    connect(cbbMidiIn, &QComboBox::currentIndexChanged, this, [this] { RunGuarded([this] { cbbMidiInChange(); }); });
}

// The sources are switched off while the members that their callbacks reach through this still
// exist; this also covers a window destroyed without passing through done.
TNbx4FormSpeedEntryByPlay::~TNbx4FormSpeedEntryByPlay()
{
    MyLumetraKey->SetEnabled(false);
    if (FMidiIn) FMidiIn->SetEnabled(false);
}

void TNbx4FormSpeedEntryByPlay::SetHMIFromInfo(const TrecNbx4Info_SpeedEntryByPlay &AInfo)
{
    // Kept for two later uses: ChosenMeter returns it when no listed meter is selected, and
    // StopRecord writes a meter into the text only when the chosen one differs from it.
    FInitMeter = AInfo.Meter;
    rdgMeter->SetItemIndex(MeterIndex(AInfo.Meter));
    rdgBeatsPerTap->SetItemIndex(AInfo.bHalfBeatPerTap ? 1 : 0);
    rdgResolution->SetItemIndex(int32_t(AInfo.Resoluation));
    // A remembered port that is no longer present gives -1 from findText, which the next line
    // raises to 0, the computer keyboard. An index that does change runs cbbMidiInChange, which
    // opens the port.
    const int32_t Port = AInfo.MidiInPort.isEmpty() ? 0 : cbbMidiIn->findText(AInfo.MidiInPort);
    cbbMidiIn->setCurrentIndex(std::max(0, Port));
    lblABCText->clear();
}

void TNbx4FormSpeedEntryByPlay::GetInfoFromHMI(TrecNbx4Info_SpeedEntryByPlay &AInfo) const
{
    AInfo.Meter = ChosenMeter();
    AInfo.bHalfBeatPerTap = rdgBeatsPerTap->GetItemIndex() == 1;
    // With no item selected the index -1 is clamped to 0, the item "Auto".
    AInfo.Resoluation = TResolutionMode(std::clamp(rdgResolution->GetItemIndex(), 0, 3));
    AInfo.MidiInPort = cbbMidiIn->currentIndex() > 0 ? cbbMidiIn->currentText() : QString();
    AInfo.ABCText = lblABCText->text();
}

TrecNbx4Meter TNbx4FormSpeedEntryByPlay::ChosenMeter() const
{
    const int32_t I = rdgMeter->GetItemIndex();
    if (I >= 0 && I < MeterCount) return TrecNbx4Meter::Create(Meters[I].first, Meters[I].second);
    // A meter outside the list stays; a free or broken one cannot take beats: 4/4.
    if (FInitMeter.IsValid() && !FInitMeter.IsFreeBeat()) return FInitMeter;
    return TrecNbx4Meter::Create(4, 4);
}

// ---- Activation ---------------------------------------------------------------------------------

void TNbx4FormSpeedEntryByPlay::SetSourcesEnabled(bool AValue)
{
    // Remembered so that a MIDI port opened later, in cbbMidiInChange, starts in the same state as
    // the keyboard.
    FLumetraKeyEnabled = AValue;
    MyLumetraKey->SetEnabled(AValue);
    if (FMidiIn) FMidiIn->SetEnabled(AValue);
}

void TNbx4FormSpeedEntryByPlay::FormActivate()
{
    // An activation that arrives once done has begun must not switch the sources on again.
    if (FbClosing) return;
    TLumetraKey::KeyStatus_Clear_All();
    SetSourcesEnabled(true);
}

void TNbx4FormSpeedEntryByPlay::FormDeactivate()
{
    StopRecord();
    // A box shown over the window (the help) must get its keys.
    SetSourcesEnabled(false);
}

void TNbx4FormSpeedEntryByPlay::done(int AResult)
{
    // Set before anything else, so that an activation during the closing steps finds it in
    // FormActivate. The recording is then stopped before the base class ends the dialog, which has
    // the text ready for GetInfoFromHMI.
    FbClosing = true;
    StopRecord();
    SetSourcesEnabled(false);
    // With the sources off, the release of a key still held would no longer reach OnSoundKeyUp, so
    // both channels are silenced here: 0 for the right hand or MIDI, 1 for the left.
    if (TNbx4Melody *M = Nbx4Melody()) {
        M->MuteChannel(0);
        M->MuteChannel(1);
    }
    TNbx4FormModalActivation::done(AResult);
}

// ---- Buttons ------------------------------------------------------------------------------------

void TNbx4FormSpeedEntryByPlay::btnExitClick()
{
    // done calls StopRecord again, which then returns at once because bStart is already false. The
    // result is mrOk even without a recording, so the options are handed back in that case too.
    StopRecord();
    done(mrOk);
}

void TNbx4FormSpeedEntryByPlay::sbtnStartClick()
{
    // The button has already toggled when clicked is emitted: checked means that this click asks
    // for a start.
    if (sbtnStart->isChecked())
        StartRecord();
    else
        StopRecord();
}

void TNbx4FormSpeedEntryByPlay::sbtnHelpClick()
{
    TRkMyUtilsWindows::MyShowMessage(HelpText());
}

void TNbx4FormSpeedEntryByPlay::cbbMidiInChange()
{
    // The old source is switched off and destroyed before another is opened, so at most one MIDI
    // source feeds the recording, and the same device is not held twice.
    if (FMidiIn) FMidiIn->SetEnabled(false);
    FMidiIn.reset();
    if (cbbMidiIn->currentIndex() <= 0) return;
    QString Error;
    FMidiIn = MidiInDevices().Open(cbbMidiIn->currentText(), Error);
    if (!FMidiIn) {
        TRkMyUtilsWindows::MyShowMessage(QStringLiteral("无法打开MIDI输入设备：%1\n%2").arg(cbbMidiIn->currentText(), Error));
        // Going back to item 0 emits the change signal and runs this method once more; that call
        // finds no source and returns at the index test.
        cbbMidiIn->setCurrentIndex(0);
        return;
    }
    // A MIDI keyboard plays as the numeric pad: on channel 0, recorded.
    TMidiInSource *Source = FMidiIn.get();
    // Source is captured so that TimeOfEvent can ask it for the tick of the event instead of using
    // the moment at which the callback runs.
    Source->FOnSoundKeyDown = [this, Source](int32_t ANote, uint16_t, bool, int32_t, int32_t) {
        RunGuarded([&] { OnSoundKeyDown(Source, ANote, 0, false); });
    };
    Source->FOnSoundKeyUp = [this, Source](int32_t ANote, uint16_t, bool, int32_t, int32_t) {
        RunGuarded([&] { OnSoundKeyUp(Source, ANote, 0, false); });
    };
    // A port restored by SetHMIFromInfo is opened before the window is shown, when
    // FLumetraKeyEnabled is still false; it stays off until FormActivate enables the sources.
    Source->SetEnabled(FLumetraKeyEnabled);
}

// ---- Recording ----------------------------------------------------------------------------------

void TNbx4FormSpeedEntryByPlay::SetOptionsEnabled(bool AValue)
{
    rdgMeter->setEnabled(AValue);
    rdgBeatsPerTap->setEnabled(AValue);
    rdgResolution->setEnabled(AValue);
    cbbMidiIn->setEnabled(AValue);
    btnExit->setEnabled(AValue);
}

float TNbx4FormSpeedEntryByPlay::TimeOfEvent(const TNbx4NoteInputSource *ASource) const
{
    // FClock is set in StartRecord together with the metronome, so this test covers both pointers.
    if (!FMetronome) return 0;
    const int64_t Tick = ASource ? ASource->EventTick() : -1;
    // A tick of 0 or more from the source is used as it is; a null source or a negative tick means
    // now. Both kinds of tick go into the same calculation, so a source has to count on the
    // metronome's clock.
    return FMetronome->GetTimeEscaped(Tick >= 0 ? Tick : FClock->GetTickCount());
}

void TNbx4FormSpeedEntryByPlay::StartRecord()
{
    bStart = true;
    const QSignalBlocker Blocker(sbtnStart);
    // Needed when the start comes from the keyboard and the button has not toggled itself; after a
    // click it changes nothing.
    sbtnStart->setChecked(true);
    if (!FMetronome) FMetronome = std::make_unique<TMetronome>(Nbx4MelodySetup().Clock);
    FClock = Nbx4MelodySetup().Clock ? Nbx4MelodySetup().Clock : &RkSystemTickClock();
    const TrecNbx4Meter Meter = ChosenMeter();
    FMetronome->SetTact(Meter.ToTact());
    TrecMidiRecordEventBuffer &Buffer = MidiRecordEventBuffer();
    // The buffer is shared and outlives a recording, so it is reset first and then given this
    // recording's settings; the reset after them would undo them.
    Buffer.SetToDefault();
    Buffer.RecordMode = FRecordMode;
    Buffer.InitTempo = FMetronome->GetTempo();
    Buffer.InitMeter_FenZi = Meter.FenZi;
    Buffer.InitMeter_FenMu = Meter.FenMu;
    Buffer.bHalfBeatPerTap = rdgBeatsPerTap->GetItemIndex() == 1;
    Buffer.ResolutionMode = TResolutionMode(std::clamp(rdgResolution->GetItemIndex(), 0, 3));
    // The metronome's clock starts at 0 with its click; by taps the click makes no sound.
    FMetronome->FNoSound = FRecordMode == rmManualTap;
    FMetronome->SetMetronomeOn(true);
    SetOptionsEnabled(false);
}

void TNbx4FormSpeedEntryByPlay::StopRecord()
{
    // Leaving the window, EXIT, Enter and done may all come here, in any combination; only the
    // first call after a start has work to do.
    if (!bStart) return;
    {
        const QSignalBlocker Blocker(sbtnStart);
        sbtnStart->setChecked(false);
    }
    TrecMidiRecordEventBuffer &Buffer = MidiRecordEventBuffer();
    // The end is timed while the metronome still runs. The end event then has to be in the buffer
    // before Process, and Process has to run before the notes are read as text.
    const float Ms = TimeOfEvent(nullptr);
    Buffer.AddEvent_End(FMetronome->GetMeasureEscaped(Ms), Ms);
    FMetronome->SetMetronomeOn(false);
    FMetronome->SetStart(false);
    Buffer.Process();
    QString Text = Buffer.NoteArray_ToString();
    const TrecNbx4Meter Meter = ChosenMeter();
    // A passage recorded in the meter that was passed in needs no meter of its own: with 4/4
    // passed in, a recording in 4/4 stays bare, while one in 3/4 gets its meter in front. An empty
    // result stays empty, so a meter alone is not handed back.
    if (!Text.isEmpty() && !Meter.Equal(FInitMeter)) Text = u' ' + Meter.ToABCString(false) + u' ' + Text;
    lblABCText->setText(Text);
    DrawABCTextToImage(imgPreview, Text, QString(), 1.0f, true, nssNormal, false);
    imgPreview->update();
    SetOptionsEnabled(true);
    bStart = false;
}

// ---- Keys ---------------------------------------------------------------------------------------

void TNbx4FormSpeedEntryByPlay::OnSoundKeyDown(
    TNbx4NoteInputSource *ASource, int32_t ANoteIndex, uint16_t AKey, bool bAtLeftKB)
{
    // The left arrow is a rest.
    const int32_t Note = !bAtLeftKB && AKey == LumetraVK::Left ? 0 : ANoteIndex;
    const uint8_t Channel = bAtLeftKB ? 1 : 0;
    // A rest has note 0, which makes no sound but is recorded below like a note, so its length is
    // kept. Notes sound whether or not a recording runs, which lets the user try the keyboard
    // first.
    if (Note > 0)
        if (TNbx4Melody *M = Nbx4Melody()) M->NoteOn(Channel, Note, Velocity);
    if (bStart) {
        const float Ms = TimeOfEvent(ASource);
        MidiRecordEventBuffer().AddEvent_NoteOn(Channel, uint8_t(Note), Velocity, FMetronome->GetMeasureEscaped(Ms), Ms);
    } else if (bAtLeftKB) {
        // The digits 2, 3, 4, 6 and 9 choose the meter before recording.
        const int32_t Index = AKey == '2' ? 0 : AKey == '3' ? 1 : AKey == '4' ? 2 : AKey == '6' ? 4 : AKey == '9' ? 5 : -1;
        if (Index >= 0) rdgMeter->SetItemIndex(Index);
    }
}

void TNbx4FormSpeedEntryByPlay::OnSoundKeyUp(
    TNbx4NoteInputSource *ASource, int32_t ANoteIndex, uint16_t AKey, bool bAtLeftKB)
{
    // Note and channel are derived just as in OnSoundKeyDown, so that a release matches its own
    // press, for rests as well.
    const int32_t Note = !bAtLeftKB && AKey == LumetraVK::Left ? 0 : ANoteIndex;
    const uint8_t Channel = bAtLeftKB ? 1 : 0;
    if (Note > 0)
        if (TNbx4Melody *M = Nbx4Melody()) M->NoteOff(Channel, Note);
    if (bStart) {
        const float Ms = TimeOfEvent(ASource);
        MidiRecordEventBuffer().AddEvent_NoteOff(Channel, uint8_t(Note), FMetronome->GetMeasureEscaped(Ms), Ms);
    }
}

void TNbx4FormSpeedEntryByPlay::OnOtherKey(uint16_t AKey)
{
    switch (AKey) {
    case LumetraVK::Space:
        // Taps outside a recording are dropped. This callback brings no source, so the tap gets
        // the time at which it is handled.
        if (bStart) MidiRecordEventBuffer().AddEvent_ManualTap(TimeOfEvent(nullptr));
        break;
    case LumetraVK::MainEnter:
    // F12, eleven keys on from F1.
    case Nbx4VK::F1 + 11:
        if (bStart)
            StopRecord();
        else
            StartRecord();
        break;
    case LumetraVK::Tab:
        // Changes only the voice of channel 0. FbPianoVoice starts as true, so the first Tab
        // selects the oboe and the next one the piano again.
        FbPianoVoice = !FbPianoVoice;
        if (TNbx4Melody *M = Nbx4Melody()) M->ChangeProgram(0, FbPianoVoice ? ProgramPiano : ProgramOboe);
        break;
    case Nbx4VK::Escape:
        btnExitClick();
        break;
    default: break;
    }
}

bool ExecuteSpeedEntryByPlay(TrecNbx4Info_SpeedEntryByPlay &AInfo)
{
    TNbx4FormSpeedEntryByPlay Form;
    if (const QScreen *Screen = QGuiApplication::primaryScreen()) {
        const QRect R = Screen->availableGeometry();
        // Centred across the available area and flush with its top: with 1920 pixels from left 0,
        // the window of 640 starts at (1920 - 640) / 2 = 640.
        Form.move(R.left() + (R.width() - Form.width()) / 2, R.top());
    }
    Form.SetHMIFromInfo(AInfo);
    // Any result but mrOk leaves AInfo as the caller passed it.
    if (Form.ShowModal() != mrOk) return false;
    Form.GetInfoFromHMI(AInfo);
    return true;
}
