/*
 * Runs playback and audition over one MIDI output. Notes are added to the event buffer;
 * ProcessBeforePlayOn then builds a new metronome and a player on that buffer, and the player's
 * events return through OnEventForPlay, which sends them to the output, adjusts the metronome and
 * posts reports. Audition notes skip the buffer and go straight to the output, while a tick
 * counter shared by tmpMidiNotesOn, tmpMidiAllNotesOff and tmrTimer holds back their silencing.
 * The player and the writer point into the buffer without owning it, so both must go before it
 * does.
 */
#include "MyUtils.Melody.h"

#include "RkMetronome.h"

#include <QTimer>

#include <cmath>

namespace {

// Not owned; the destructor of the player it points to clears it.
TNbx4Melody *GMelody = nullptr;

constexpr int32_t AuditionTimerInterval = 50; // ms
// Channels count from 0, so this is MIDI channel 10, the percussion channel of General MIDI.
constexpr int32_t DrumChannel = 9;
constexpr int32_t DrumNote = 65;

} // namespace

// Returned by reference for callers to change. A player copies its setup when it is made, so later
// changes reach only players made afterwards.
TrecNbx4MelodySetup &Nbx4MelodySetup()
{
    static TrecNbx4MelodySetup Setup;
    return Setup;
}

TNbx4Melody *Nbx4Melody()
{
    return GMelody;
}

void SetNbx4Melody(TNbx4Melody *AMelody)
{
    GMelody = AMelody;
}

// ---- Life -----------------------------------------------------------------------------------------

TNbx4Melody::TNbx4Melody(const TrecNbx4MelodySetup &ASetup)
    : FSetup(ASetup)
{
    // Without the QTimer, audition time advances only when the caller calls tmrTimer.
    if (!FSetup.bTimerDrivenByHand) {
        FTimer = std::make_unique<QTimer>();
        FTimer->setInterval(AuditionTimerInterval);
        QObject::connect(FTimer.get(), &QTimer::timeout, [this] { tmrTimer(); });
        FTimer->start();
    }
    bWith1234567WhenPlay = false;
    FMidiBufferInitStatus.SetToDefault();
    MidiBuffer = std::make_unique<TMidiBuffer>();
    MidiWrite = std::make_unique<TMidiWrite>();
    // The writer borrows the buffer, so the buffer has to exist first and must outlive it.
    MidiWrite->MidiBuffer = MidiBuffer.get();
    OpenMidiDevice();
}

TNbx4Melody::~TNbx4Melody()
{
    // Another player may have been set meanwhile, and that one must stay.
    if (GMelody == this) GMelody = nullptr;
    // Closing comes first because it stops the player while the output, metronome and buffer still
    // exist. The writer is released before the buffer it points to.
    CloseMidiDevice();
    MidiWrite.reset();
    MidiPlay.reset();
    MidiBuffer.reset();
    FreeMetronome();
    FTimer.reset();
}

TMetronome *TNbx4Melody::Metronome() const
{
    return FMetronome.data();
}

void TNbx4Melody::FreeMetronome()
{
    // The player holds the metronome only weakly; a metronome ends at once, its object with the
    // event loop (it may be inside one of its own ticks).
    if (FMetronome) FMetronome->Free();
    FMetronome = nullptr;
}

// ---- Device ---------------------------------------------------------------------------------------

bool TNbx4Melody::OpenMidiDevice()
{
    // The old output is released before the new one is made, so both never hold a device together,
    // and a failed open leaves MidiOut null.
    MidiOut.reset();
    auto Out = std::make_unique<TMidiOut>(FSetup.Devices, FSetup.Sleep);
    // The constructor reports failure through this text, not by throwing: an empty text means the
    // output opened. On failure Out is destroyed on return.
    MessageForOpenMidi = Out->MessageForOpenMidi;
    if (!MessageForOpenMidi.isEmpty()) {
        if (FSetup.ShowMessage) FSetup.ShowMessage(MessageForOpenMidi);
        return false;
    }
    Out->SetSystemMode(msmWindows);
    MidiOut = std::move(Out);
    return true;
}

bool TNbx4Melody::CloseMidiDevice()
{
    // Stopped before the output is released, so the player does not go on playing without one.
    if (MidiPlay) MidiPlay->SetPlayOn(false);
    MidiOut.reset();
    MidiPlay.reset();
    FreeMetronome();
    return true;
}

QStringList TNbx4Melody::GetAllMidioutDeviceList(TMidiOutDevices *ADevices)
{
    TMidiOutDevices &Devices = ADevices ? *ADevices : MidiOut_SystemDevices();
    // Names are read without a failing call here, so every output reads as found.
    const QString Result = QStringLiteral("MMSYSERR_NOERROR");
    QStringList Lines;
    const int32_t Count = Devices.GetNumDevs();
    // Starts at the built-in synth's id, so that output is listed with the others. An output with
    // an empty name is skipped.
    for (int32_t ID = MidiOutID_BuiltInSynth; ID < Count; ++ID) {
        const QString Name = Devices.GetDevName(ID);
        if (!Name.isEmpty()) Lines << QStringLiteral("%1 (%2)").arg(Name, Result);
    }
    if (Lines.isEmpty()) Lines << QStringLiteral("没有找到MIDI输出设备.");
    return Lines;
}

int32_t TNbx4Melody::GetMidiChannelFromPartIndex(int32_t APartIndex)
{
    // Channel 9 is left to the drums, so later parts move up by one: part 8 plays on channel 8,
    // part 9 on 10 and part 14 on 15.
    if (APartIndex >= 0 && APartIndex <= 8) return APartIndex;
    if (APartIndex >= 9 && APartIndex <= 14) return APartIndex + 1;
    return -1;
}

int32_t TNbx4Melody::GetProgram(int32_t AChannel) const
{
    return MidiOut ? MidiOut->GetChannelProgram(AChannel) : 0;
}

// ---- The event buffer -----------------------------------------------------------------------------

void TNbx4Melody::InitBuffer(const TMidiBufferInitStatus &AInitStatus)
{
    if (MidiBuffer) MidiBuffer->InitBuffer(AInitStatus);
}

void TNbx4Melody::UpdateBuffer()
{
    if (MidiBuffer) MidiBuffer->Update();
}

void TNbx4Melody::AddNote(int32_t AChannel, int32_t ANote, int32_t ABasicBufferIndex, int32_t AVelocity,
    float ADuration_4th, float AAtTime_4th)
{
    // A negative time, duration or basic index drops the note silently; zero is accepted for each
    // of them.
    if (!MidiBuffer || AAtTime_4th < 0 || ADuration_4th < 0 || ABasicBufferIndex < 0) return;
    MidiBuffer->AddNote(AChannel, ANote, ABasicBufferIndex, AVelocity, ADuration_4th, AAtTime_4th);
}

void TNbx4Melody::AddNotes(int32_t AChannel, std::span<const uint8_t> ANotes, int32_t ABasicBufferIndex,
    int32_t AVelocity, float ADuration_4th, float AAtTime_4th)
{
    if (!MidiBuffer || AAtTime_4th < 0 || ADuration_4th < 0 || ABasicBufferIndex < 0) return;
    MidiBuffer->AddNotes(AChannel, ANotes, ABasicBufferIndex, AVelocity, ADuration_4th, AAtTime_4th);
}

void TNbx4Melody::AddTact(TTact ATact, float AAtTime_4th)
{
    if (MidiBuffer) MidiBuffer->AddTact(ATact, AAtTime_4th);
}

// ---- To the output --------------------------------------------------------------------------------

void TNbx4Melody::NoteOn(int32_t AChannel, int32_t ANote, int32_t AVelocity)
{
    if (MidiOut) MidiOut->NoteOn(AChannel, ANote, AVelocity);
}

void TNbx4Melody::NoteOff(int32_t AChannel, int32_t ANote)
{
    if (MidiOut) MidiOut->NoteOff(AChannel, ANote);
}

void TNbx4Melody::ChangeProgram(int32_t AChannel, int32_t AProgram)
{
    if (MidiOut) MidiOut->ChangeProgramNum(AChannel, AProgram);
}

void TNbx4Melody::MuteChannel(int32_t AChannel)
{
    if (MidiOut) MidiOut->MuteChannel(AChannel);
}

void TNbx4Melody::MuteAllChannels()
{
    for (int32_t Channel = 0; Channel < 16; ++Channel) MuteChannel(Channel);
}

// ---- Playing --------------------------------------------------------------------------------------

bool TNbx4Melody::ProcessBeforePlayOn()
{
    // The previous play is stopped before its metronome is freed. This method only prepares the
    // new player; it does not start it.
    if (MidiPlay) MidiPlay->SetPlayOn(false);
    FreeMetronome();
    FMetronome = new TMetronome(FSetup.Clock);
    // The clicks go through NoteOn and NoteOff, which do nothing while no output is open.
    FMetronome->Proc_MetronomeNoteOn = [this](int32_t AChannel, int32_t ANote, int32_t AVelocity) {
        NoteOn(AChannel, ANote, AVelocity);
    };
    FMetronome->Proc_MetronomeNoteOff = [this](int32_t AChannel, int32_t ANote) { NoteOff(AChannel, ANote); };

    MidiPlay = std::make_unique<TMidiPlay>();
    MidiPlay->MidiBuffer = MidiBuffer.get();
    MidiPlay->Metronome = FMetronome;
    MidiPlay->FOnEventForPlay = [this](TMidiPlay *ASender, TEventTypeForPlay AEventType, uint8_t AData1,
                                    uint8_t AData2, uint8_t AData3, int32_t AReserved) {
        OnEventForPlay(ASender, AEventType, AData1, AData2, AData3, AReserved);
    };
    // Ends whatever still sounds, such as an audition note, before the new play begins.
    MuteAllChannels();
    return true;
}

bool TNbx4Melody::ProcessAfterPlayOff()
{
    MuteAllChannels();
    return true;
}

void TNbx4Melody::Post(int32_t AWParam, int32_t ALParam) const
{
    if (FSetup.PostMessage) FSetup.PostMessage(AWParam, ALParam);
}

void TNbx4Melody::OnEventForPlay(TMidiPlay *, TEventTypeForPlay AEventType, uint8_t AData1, uint8_t AData2,
    uint8_t AData3, int32_t AReserved)
{
    // Every event needs all three, so after CloseMidiDevice even an end of play is ignored and not
    // reported.
    if (!MidiOut || !MidiBuffer || !FMetronome) return;
    switch (AEventType) {
    case etpTranspose:
        // The byte is read as signed, so 0xFE is reported as -2 semitones.
        Post(mrkTranspose, int8_t(AData1));
        break;
    case etpTempo: {
        // The three bytes are microseconds per quarter, high byte first: 07 A1 20 is 500000, which
        // gives 60000000 / 500000 = 120 quarters per minute. Zero is skipped because it would
        // divide by zero.
        const uint32_t Data = (uint32_t(AData1) << 16) | (uint32_t(AData2) << 8) | AData3;
        if (Data == 0) break;
        const float Tempo = 60000000.0f / float(Data);
        FMetronome->SetTempo(Tempo);
        Post(mrkTempo, int32_t(std::nearbyint(Tempo)));
        break;
    }
    case etpTact:
        FMetronome->SetTact(TTact::Initialize(AData1, AData2));
        Post(mrkTact, AData1);
        break;
    case etpMidiMsg:
        MidiOut->PutShortMsg(AData1, AData2, AData3, stpsmPlayer);
        // Other channel messages are sent but not reported; only note-on statuses carry a basic
        // index for the editor.
        if (AData1 >= 0x90 && AData1 <= 0x9F) Post(mrkNoteOn, AReserved);
        break;
    case etpEndPlay:
        // The player is stopped but not destroyed, since this call comes from the player itself.
        // It is replaced at the next play or released on closing.
        if (MidiPlay) MidiPlay->SetPlayOn(false);
        ProcessAfterPlayOff();
        Post(mrkEndPlay, 0);
        break;
    case etpOnNewSecond:
        // Two bytes make one number: 1 and 44 give 300.
        Post(mrkNewSecond, AData1 * 256 + AData2);
        break;
    case etpOnNewBeat:
        // The low word holds data3 and the high word the other two: 1, 2 and 5 give 0x01020005.
        Post(mrkNewBeat, int32_t((uint32_t(AData1) << 24) | (uint32_t(AData2) << 16) | AData3));
        break;
    default:
        break;
    }
}

// ---- Audition -------------------------------------------------------------------------------------

bool TNbx4Melody::tmpMidiNotesOn(const std::vector<uint8_t> &ANotes, int32_t AChannel, bool bEnsureDuration,
    int32_t, int32_t AVelocity, int32_t AVoice)
{
    if (ANotes.empty() || AChannel < 0 || AChannel > 15) return false;
    // A negative voice keeps the channel's program, and a program already set is not sent again.
    if (AVoice >= 0 && AVoice != GetProgram(AChannel)) ChangeProgram(AChannel, AVoice);
    MuteChannel(AChannel);
    for (uint8_t Note : ANotes) NoteOn(AChannel, Note, AVelocity);
    if (bEnsureDuration) {
        FPlayingNoteItemOfNeedEnsureDuration.bPlaying = true;
        // Cancels a silence still pending for the previous note, which would otherwise cut this
        // one short.
        FPlayingNoteItemOfNeedEnsureDuration.bNeedSilent = false;
        FPlayingNoteItemOfNeedEnsureDuration.TimerCount = FTimerCount;
    }
    return true;
}

bool TNbx4Melody::tmpMidiDrumOn(int32_t AVelocity)
{
    return tmpMidiNotesOn({uint8_t(DrumNote)}, DrumChannel, false, 0, AVelocity, -1);
}

// With a start at count 10, counts 11 and 12 are too early and 13 is enough. The first tick may
// come right after the start, hence the spread.
bool TNbx4Melody::NoteHasSoundedLongEnough() const
{
    // After three ticks of the timer: between 100 and 150 ms.
    return FPlayingNoteItemOfNeedEnsureDuration.bPlaying
        && FTimerCount - FPlayingNoteItemOfNeedEnsureDuration.TimerCount > 2;
}

bool TNbx4Melody::tmpMidiAllNotesOff(bool bEnsureDuration)
{
    if (!bEnsureDuration) {
        MuteAllChannels();
        return true;
    }
    // A note that was sounded without a minimum time has nothing to wait for.
    if (NoteHasSoundedLongEnough() || !FPlayingNoteItemOfNeedEnsureDuration.bPlaying) {
        MuteAllChannels();
        FPlayingNoteItemOfNeedEnsureDuration.Clear();
    } else
        FPlayingNoteItemOfNeedEnsureDuration.bNeedSilent = true;
    return true;
}

void TNbx4Melody::tmrTimer()
{
    // Counted before the test, so this tick is included. A note started at count 10 and released
    // at 11 is silenced at 13; one not yet released sounds on.
    ++FTimerCount;
    if (NoteHasSoundedLongEnough() && FPlayingNoteItemOfNeedEnsureDuration.bNeedSilent) {
        MuteAllChannels();
        // Clearing the record makes the silencing happen once, not on each later tick.
        FPlayingNoteItemOfNeedEnsureDuration.Clear();
    }
}
