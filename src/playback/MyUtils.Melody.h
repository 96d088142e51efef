#pragma once
// The melody player: the one door of the program to playback. It owns the MIDI output, the event
// buffer, its player and the file writer, makes a fresh metronome for every play, sends the
// player's events to the output and reports them to the editor window through a poster, and
// sounds short audition notes for entered or clicked notes, holding each on for a minimum time.
// GUI thread only.

#include "MidiFile.h"
#include "MidiWrite.h"
#include "RkMidiOut.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class QTimer;
class TMetronome;
class TRkTickClock;

// The message number of the player's reports to the editor window.
inline constexpr int32_t Nbx4Msg_MelodyReport = 1147; // WM_USER + 123

// The kinds of report (the word parameter of the message).
enum TNbx4MelodyReportKind : int32_t
{
    mrkNoteOn = 0, // the basic index of the tick's first note-on, -2 for the others
    mrkEndPlay = 5, // 0
    mrkNewSecond = 6, // data1 x 256 + data2
    mrkNewBeat = 7, // data1 << 24, data2 << 16, data3
    mrkTranspose = 8, // semitones
    mrkTact = 9, // the numerator
    mrkTempo = 10 // the tempo rounded
};

// What a melody player is made with. Null devices are the system's outputs; a null clock is the
// steady clock with the metronome on its clock thread, a clock of the caller's drives the metronome
// by hand (TMetronome::Tick). A null sleep is a real one.
struct TrecNbx4MelodySetup
{
    TMidiOutDevices *Devices = nullptr;
    TRkTickClock *Clock = nullptr;
    TProcMidiSleep Sleep;
    // The 50 ms audition timer runs only through tmrTimer when set.
    bool bTimerDrivenByHand = false;
    // Shows the text of a failed open once (the editor window's message box).
    std::function<void(const QString &AText)> ShowMessage;
    // Posts one report (kind, value) to the editor window; it must not call back at once.
    std::function<void(int32_t AWParam, int32_t ALParam)> PostMessage;
};

// What the editor window makes its melody player with; tests put fakes here before making one.
TrecNbx4MelodySetup &Nbx4MelodySetup();

class TNbx4Melody
{
public:
    // An audition note that must sound for a minimum time.
    struct TrecNbx4NotesItemOfNeedEnsureDuration
    {
        bool bPlaying = false;
        bool bNeedSilent = false;
        int32_t TimerCount = 0; // the timer's count when the note started
        std::vector<uint8_t> Notes; // kept empty
        int32_t Channel = -1; // kept empty

        void Clear() { *this = TrecNbx4NotesItemOfNeedEnsureDuration(); }
    };

    explicit TNbx4Melody(const TrecNbx4MelodySetup &ASetup = {});
    ~TNbx4Melody();
    TNbx4Melody(const TNbx4Melody &) = delete;
    TNbx4Melody &operator=(const TNbx4Melody &) = delete;

    // ---- Device
    // Opens the output of the settings; on failure shows its message once, keeps it in
    // MessageForOpenMidi and leaves MidiOut null.
    bool OpenMidiDevice();
    bool CloseMidiDevice();
    bool HasMidiOut() const { return MidiOut != nullptr; }
    // One line per output, "name (result of reading its capabilities)"; a single line when none.
    static QStringList GetAllMidioutDeviceList(TMidiOutDevices *ADevices = nullptr);
    // Parts 0..8 play on channels 0..8, parts 9..14 on 10..15; any other part has none (-1).
    static int32_t GetMidiChannelFromPartIndex(int32_t APartIndex);
    int32_t GetProgram(int32_t AChannel) const;

    // ---- The event buffer (times in quarters)
    void InitBuffer(const TMidiBufferInitStatus &AInitStatus);
    void UpdateBuffer();
    void AddNote(int32_t AChannel, int32_t ANote, int32_t ABasicBufferIndex, int32_t AVelocity, float ADuration_4th,
        float AAtTime_4th);
    void AddNotes(int32_t AChannel, std::span<const uint8_t> ANotes, int32_t ABasicBufferIndex, int32_t AVelocity,
        float ADuration_4th, float AAtTime_4th);
    void AddTact(TTact ATact, float AAtTime_4th);

    // ---- To the output (nothing without one)
    void NoteOn(int32_t AChannel, int32_t ANote, int32_t AVelocity);
    void NoteOff(int32_t AChannel, int32_t ANote);
    void ChangeProgram(int32_t AChannel, int32_t AProgram);
    void ChangePatch() { }
    void MuteChannel(int32_t AChannel);
    void MuteAllChannels();

    // ---- Playing
    // A new metronome whose click goes to the output, a new player on the buffer, silence.
    bool ProcessBeforePlayOn();
    // Silence on every channel.
    bool ProcessAfterPlayOff();
    bool IsPlaying() const { return MidiPlay && MidiPlay->GetPlayOn(); }
    // The metronome of the current play (null before the first).
    TMetronome *Metronome() const;
    // What the player hands on: sent to the output and reported.
    void OnEventForPlay(TMidiPlay *ASender, TEventTypeForPlay AEventType, uint8_t AData1, uint8_t AData2,
        uint8_t AData3, int32_t AReserved);

    // ---- Audition
    // Sounds the notes on a channel (0..15) after silencing it, with a program change when AVoice
    // (>= 0) is not the channel's program. With bEnsureDuration the notes sound at least three ticks
    // of the audition timer. False for no notes or another channel. AKey is not used.
    bool tmpMidiNotesOn(const std::vector<uint8_t> &ANotes, int32_t AChannel, bool bEnsureDuration, int32_t AKey,
        int32_t AVelocity, int32_t AVoice);
    bool tmpMidiDrumOn(int32_t AVelocity);
    // Silences every channel; with bEnsureDuration not before the audition note has sounded its
    // minimum time (the timer silences it then).
    bool tmpMidiAllNotesOff(bool bEnsureDuration);
    // One tick of the 50 ms audition timer.
    void tmrTimer();
    int32_t TimerCount() const { return FTimerCount; }
    const TrecNbx4NotesItemOfNeedEnsureDuration &PlayingNoteItem() const { return FPlayingNoteItemOfNeedEnsureDuration; }

    // The output (null when none could be opened), the buffer, its player (null until the first
    // play) and the writer bound to the buffer.
    std::unique_ptr<TMidiOut> MidiOut;
    std::unique_ptr<TMidiBuffer> MidiBuffer;
    std::unique_ptr<TMidiPlay> MidiPlay;
    std::unique_ptr<TMidiWrite> MidiWrite;
    // Why the output did not open; empty when it did.
    QString MessageForOpenMidi;
    bool bWith1234567WhenPlay = false;

private:
    bool NoteHasSoundedLongEnough() const;
    void Post(int32_t AWParam, int32_t ALParam) const;
    void FreeMetronome();

    TrecNbx4MelodySetup FSetup;
    std::unique_ptr<QTimer> FTimer;
    int32_t FTimerCount = 0;
    TrecNbx4NotesItemOfNeedEnsureDuration FPlayingNoteItemOfNeedEnsureDuration;
    TMidiBufferInitStatus FMidiBufferInitStatus;
    QPointer<TMetronome> FMetronome;
};

// The program's one melody player (null when there is none); the editor window sets it.
TNbx4Melody *Nbx4Melody();
void SetNbx4Melody(TNbx4Melody *AMelody);
