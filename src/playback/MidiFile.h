#pragma once
// A whole piece in memory as timed MIDI events (TMidiBuffer) and its player on the metronome's
// clock (TMidiPlay). The buffer is filled in quarter notes, converts them to milliseconds at the
// initial tempo, sorts, removes redundant events and computes the totals; the player hands every
// due event to its owner, which sends it to the output. GUI thread only.

#include "Nbx4.Basic.Common.h"

#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class TMetronome;

// ---- Events -----------------------------------------------------------------------------------

enum TEventTypeItem : uint8_t
{
    metMIDI,
    metNOTEON,
    metNOTEOFF,
    metKEYAFTERTOUCH,
    metCONTROLLER,
    metPROGRAM,
    metCHANNELAFTERTOUCH,
    metPITCHWHEEL,
    metMIDIOTHERS,
    metMETA,
    metSEQNUMBER,
    metGENERNALTEXT,
    metCOPYRIGHT,
    metTRACKNAME,
    metINSTRUMENT,
    metLYRIC,
    metMAKER,
    metCUEPOINT,
    metPORT,
    metSMPT,
    metTACT,
    metTEMPO,
    metKEY,
    metMETAOTHERS,
    metSYSEX,
    metNONE
};

// The kind flags of an event, bit n for item n.
struct TEventType
{
    uint32_t Bits = 0;

    constexpr TEventType() = default;
    constexpr TEventType(std::initializer_list<TEventTypeItem> AItems)
    {
        for (TEventTypeItem I : AItems) Bits |= 1u << I;
    }
    constexpr bool Contains(TEventTypeItem AItem) const { return Bits & (1u << AItem); }
    constexpr bool operator==(const TEventType &) const = default;
};

struct TMidiEventType
{
    float time = 0; // ms from the start of the piece
    TEventType EventType;
    // Channel events: status, data 1, data 2. Tempo: microseconds per quarter, high byte first.
    // Meter: numerator, denominator. Key: the key signature (sharps, negative for flats), signed.
    std::array<uint8_t, 4> Data = {0, 0, 0, 0};
    int32_t Reserved = -1; // a note-on made from a score note: the note's basic index

    bool IsChannelEvent() const { return EventType.Contains(metMIDI); }
    bool IsNoteOn() const { return EventType.Contains(metNOTEON); }
    bool IsNoteOff() const { return EventType.Contains(metNOTEOFF); }
    bool operator==(const TMidiEventType &) const = default;
};

using TMidiEventList = std::vector<TMidiEventType>;

struct TTrackEventListType
{
    TMidiEventList SysexEvent; // never filled
    TMidiEventList MetaEvent;
    std::array<TMidiEventList, 16> ChannelEvent;
};

// The order of events: earlier first; at one time meta events, then channel events other than
// notes, then note-offs, then note-ons.
bool MidiEvent_IsBefore(const TMidiEventType &A, const TMidiEventType &B);

// ---- The buffer -------------------------------------------------------------------------------

// What holds when the music starts.
struct TMidiBufferInitStatus
{
    int32_t Transpose = 0; // semitones
    TTact Tact = TTact::Initialize(2, 4);
    float Tempo = 120.0f; // quarters per minute
    std::array<uint8_t, 16> Voices = {}; // the program of each channel

    void SetToDefault() { *this = TMidiBufferInitStatus(); }
    void Initialize(int32_t ATranspose, TTact ATact, float ATempo, uint8_t AVoice);
    void Initialize(int32_t ATranspose, TTact ATact, float ATempo, const std::vector<uint8_t> &AVoices);
    // All 16 voices one program: 0 piano, 1 violin, 2 string ensemble, 3 trumpet, 4 oboe, else piano.
    void SetToVoiceGroup(int32_t AGroup);
};

struct TMidiTempoChange
{
    int32_t Tick = 0; // 480 ticks per quarter
    float Time = 0; // ms
    float Tempo = 0;
};

class TMidiBuffer
{
public:
    static constexpr int32_t TicksPer4th = 480;
    static constexpr int32_t TempoTableSize = 1000;

    TMidiBuffer();

    TTrackEventListType TrackEvents;

    // Adding events (times in ms)
    void AddEvent(int32_t AChannel, const TMidiEventType &AEvent); // -1: the meta list
    void AddMetaEvent_ChangeTact(TTact ATact, float AAtTime);
    void AddMetaEvent_ChangeTempo(float ATempo, float AAtTime);
    void AddMetaEvent_ChangeTranspose(int32_t ATranspose, float AAtTime);
    void AddMidiEvent(uint8_t AStatus, uint8_t AData1, uint8_t AData2, int32_t AReserved, float AAtTime);
    void AddMidiEvent_ChangeProgram(int32_t AChannel, int32_t AProgram, float AAtTime);
    void AddMidiEvent_NoteOff(int32_t AChannel, int32_t ANote, float AAtTime);
    void AddMidiEvent_NoteOn(int32_t AChannel, int32_t ANote, int32_t AReserved, int32_t AVelocity, float AAtTime);

    // Adding music (times in quarter notes, converted at the initial tempo)
    float GetMsPer4th() const { return 60000.0f / FInitTempo; }
    float ConvertAtTime_4th_To_ms(float A4th) const { return A4th * GetMsPer4th(); }
    float ConvertDuration_4th_To_ms(float A4th) const { return A4th * GetMsPer4th(); }
    void AddNote(int32_t AChannel, int32_t ANote, int32_t ABasicBufferIndex, int32_t AVelocity, float ADuration_4th,
        float AAtTime_4th);
    void AddNotes(int32_t AChannel, std::span<const uint8_t> ANotes, int32_t ABasicBufferIndex, int32_t AVelocity,
        float ADuration_4th, float AAtTime_4th);
    void AddTact(TTact ATact, float AAtTime_4th);

    // The whole buffer
    void InitBuffer(const TMidiBufferInitStatus &AInitStatus);
    void Clear();
    void Update();
    void SortEvent_AllChannel();
    // A sorted channel list: a note still sounding when its key is struck again ends at that strike.
    static void EndNotesStruckAgain(TMidiEventList &AList);
    void MergeSameEvent_AllChannel();
    void AdustEventTimeToZeroBeforeFirstNote_AllChannel();
    float GetMeasureAtTime(float ATime) const;

    // Conversions
    static uint32_t GetTempoDataFromTempo(float ATempo);
    static float GetTempoFromTempoData(uint32_t AData);
    static float GetTempoFromTempoEvent(const TMidiEventType &AEvent);
    static TTact GetTactFromTactEvent(const TMidiEventType &AEvent);
    // The key signature of a transposition in semitones, and back (-7..7; 0 outside).
    static int32_t GetKeyFromTranspose(int32_t ATranspose);
    static int32_t GetTransposeFromKey(int32_t AKey);

    // Totals, valid after Update
    int32_t GetInitTranspose() const { return FInitTranspose; }
    float GetInitTempo() const { return FInitTempo; }
    TTact GetInitTact() const { return FInitTact; }
    float GetFirstNoteTime() const { return FFirstNoteTime; }
    float GetChannelFirstNoteTime(int32_t AChannel) const { return ChannelFirstNoteTime[AChannel]; }
    bool IsChannelEmpty(int32_t AChannel) const { return FChannelEmpty[AChannel]; }
    bool IsFullEmpty() const { return FullEmpty; }
    float GetTotalTime() const { return FTotalTime; }
    float GetTotalMeasure() const { return FTotalMeasure; }
    int32_t GetChannelNoteOnEventCount(int32_t AChannel) const { return FChannelNoteOnEventCount[AChannel]; }
    QString GetChannelInstrumentName(int32_t AChannel) const { return FChannelInstrumentName[AChannel]; }
    int32_t GetTempoChangeCount() const { return FTempoChangeCount; }
    const TMidiTempoChange &GetTempoChange(int32_t AIndex) const { return FTempoTable[AIndex]; }

private:
    void MergeSameEvent(int32_t AChannel);
    void BuildTempoTable();

    int32_t FInitTranspose = 0;
    float FInitTempo = 120.0f;
    TTact FInitTact = TTact::Initialize(2, 4);
    float FFirstNoteTime = -1;
    std::array<float, 16> ChannelFirstNoteTime;
    std::array<bool, 16> FChannelEmpty;
    bool FullEmpty = true;
    float FTotalTime = 0;
    float FTotalMeasure = 0;
    std::array<int32_t, 16> FChannelNoteOnEventCount;
    std::array<QString, 16> FChannelInstrumentName;
    std::vector<TMidiTempoChange> FTempoTable;
    int32_t FTempoChangeCount = 0;
};

// ---- The player -------------------------------------------------------------------------------

enum TEventTypeForPlay : uint8_t
{
    etpTranspose,
    etpTempo,
    etpTact,
    etpMidiMsg,
    etpEndPlay,
    etpOnNewSecond,
    etpOnNotify,
    etpOnNewBeat,
    etpSetUsefulChannelStatusForForward,
    etpSetTempoAndTactAndKeyForForward,
    etpMuteForForward
};

class TMidiPlay;
using TOnEventForPlay = std::function<void(TMidiPlay *ASender, TEventTypeForPlay AEventType, uint8_t AData1,
    uint8_t AData2, uint8_t AData3, int32_t AReserved)>;

class TMidiPlay
{
public:
    static const QString NotifyName; // "PlayTimer"

    TMidiPlay() { FChannelPosition.fill(0); }
    ~TMidiPlay();
    TMidiPlay(const TMidiPlay &) = delete;
    TMidiPlay &operator=(const TMidiPlay &) = delete;

    TMidiBuffer *MidiBuffer = nullptr; // not owned
    QPointer<TMetronome> Metronome; // the clock; not owned
    TOnEventForPlay FOnEventForPlay;
    bool FLoopOn = false;
    bool OnlyPlayMode = false;

    bool GetPlayOn() const { return FPlayOn; }
    // Starts only with a buffer that holds notes and a metronome; the musical clock restarts at 0.
    void SetPlayOn(bool AValue);
    float GetCurrTimeEscaped() const { return FCurrTimeEscapedWhenPlayOn_Single; }
    float GetCurrMeasureEscaped() const { return FCurrMeasureEscapedWhenPlayOn_Single; }

    // The "PlayTimer" notification: hands on every event due at the musical time ATime (ms).
    void PlayTimer(float ATime, float AMeasure, bool &ADeleteThisNotify);

private:
    void ResetPositions();
    // Raises one event; false when the call stopped or restarted the playing.
    bool Raise(TEventTypeForPlay AEventType, uint8_t AData1, uint8_t AData2, uint8_t AData3, int32_t AReserved);

    bool FPlayOn = false;
    uint32_t FPlayGeneration = 0; // counts starts and stops
    std::array<size_t, 16> FChannelPosition;
    size_t FMetaPosition = 0;
    size_t FSysexPosition = 0;
    float FCurrTimeEscapedWhenPlayOn_Single = 0;
    float FCurrMeasureEscapedWhenPlayOn_Single = 0;
};
