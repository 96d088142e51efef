#pragma once
// The note recorder: what the user plays (notes from the keyboard piano or a MIDI input) and the
// beats tapped on the Space key are recorded with their times, and then transcribed into the score
// text of numbered notation: a tempo map from the taps, one voice from the notes, the notes snapped
// to a rhythmic grid, and each note written as digits with octave marks, underlines, dots, dashes
// and ties, with beat gaps and bar lines. Plain data; GUI thread only.

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

enum TRecordMode : uint8_t
{
    rmManualTap, // the beats come from taps
    rmMetronome // a fixed tempo
};

enum TResolutionMode : uint8_t
{
    rmAuto,
    rm8th,
    rm16th,
    rm32th
};

enum TMidiRecordEventType : uint8_t
{
    mretInvalid,
    mretNoteOn,
    mretNoteOff,
    mretManualTap,
    mretEnd,
    mretTempoChange,
    mretKeyChange,
    mretMeterChange,
    mretPatchChange,
    mretMidiShortMsg
};

struct TrecMidiRecordEvent
{
    float AtTime_ms = 0;
    float AtTime_Measure = 0;
    TMidiRecordEventType AType = mretInvalid;
    uint8_t ch = 0; // note-on and note-off
    uint8_t note = 0;
    uint8_t vel = 0; // note-on
};

// One point of the tempo map and the speed from it to the next point.
struct TManualTapItem
{
    float AtTime_ms = 0;
    float AtTime_Measure = 0;
    float MsPerMeasure_WithinTap = 0;
};

struct TrecMidiNoteBufferItem
{
    float AtTime_ms = 0;
    float AtTime_Measure = 0;
    uint8_t ch = 0;
    uint8_t NoteIndex = 0; // 0 = rest
    std::vector<uint8_t> OtherNotes; // kept empty
    uint8_t Vel = 100;
    float Duration_ms = 0;
    float Duration_Measure = 0;
    // After quantising: the start and the length in whole thirty-seconds, so that positions never
    // drift off the grid.
    int32_t AtTime_32th = 0;
    int32_t Duration_32th = 0;

    void SetToDefault() { *this = TrecMidiNoteBufferItem(); }
};

struct TrecMidiRecordEventBuffer
{
    float InitTempo = 100.0f;
    int32_t InitMeter_FenZi = 2;
    int32_t InitMeter_FenMu = 4;
    std::array<uint8_t, 16> InitPatches {};
    std::vector<TrecMidiRecordEvent> Events;
    TRecordMode RecordMode = rmManualTap;
    bool bHalfBeatPerTap = false;
    std::vector<TManualTapItem> ManualTapItemArray;
    TResolutionMode ResolutionMode = rmAuto;
    std::vector<TrecMidiNoteBufferItem> NoteArray_Raw;
    std::vector<TrecMidiNoteBufferItem> NoteArray_Monoed;
    std::vector<TrecMidiNoteBufferItem> NoteArray_Quantified;

    // Tempo 100, meter 2/4, patches 0, every array empty (the record mode, half-beat taps and the
    // resolution stay).
    void SetToDefault();
    bool IsEmpty() const { return Events.empty(); }
    void Clear();
    bool NoteArray_IsEmpty_Raw() const { return NoteArray_Raw.empty(); }

    // Recording. In rmManualTap an event's measure is set to 0 (the taps give it later).
    void AddEvent(TrecMidiRecordEvent AEvent);
    void AddEvent_NoteOn(uint8_t ch, uint8_t note, uint8_t vel, float AMeasure, float AMs);
    void AddEvent_NoteOff(uint8_t ch, uint8_t note, float AMeasure, float AMs);
    void AddEvent_ManualTap(float AMs);
    void AddEvent_End(float AMeasure, float AMs);

    // Raw notes from the events, then one voice, then the grid.
    void Process();
    // The score text of the quantised notes; empty when there are none.
    QString NoteArray_ToString() const;

    // The steps of Process, and the tempo map they use.
    void ConvertToMidiNoteBuffer();
    void NoteArray_Mono();
    void NoteArray_Quantify();
    float MeasureAtMs(float AMs) const;
    float MsPerMeasureAt(float AMeasure) const;
    float MsAtMeasure(float AMeasure) const;

    // Thirty-seconds per measure and per beat.
    int32_t ThirtySecondsPerMeasure() const { return InitMeter_FenZi * 32 / InitMeter_FenMu; }
    int32_t ThirtySecondsPerBeat() const { return 32 / InitMeter_FenMu; }

    // The text of one note of ANote (0 a rest) lasting AN thirty-seconds from position AP within its
    // measure, cut at beats and bar lines and tied where it is cut.
    QString NoteToString(int32_t ANote, int32_t AN, int32_t AP) const;

private:
    // The tap item whose segment holds a measure position.
    const TManualTapItem &TapItemAtMeasure(float AMeasure) const;
};

// The pitch text of a MIDI note in C with sharps only: "0" for 0 (a rest), else the digit and the
// octave marks (",,," .. "'''" for the octaves 2 .. 8 of note div 12, none for 5).
QString MidiNoteToABCPitch(int32_t ANote);

// The one recording buffer of the program.
TrecMidiRecordEventBuffer &MidiRecordEventBuffer();
