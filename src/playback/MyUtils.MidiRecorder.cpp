// The note recorder: tempo map, raw notes, one voice, the grid and the note writer.

#include "MyUtils.MidiRecorder.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {
// Delphi's Round: half to even.
int32_t RoundHalfEven(double AValue)
{
    return int32_t(std::nearbyint(AValue));
}

// The symbols of one piece of 1..15 thirty-seconds: the duration marks after the pitch text of
// each symbol, written one after another.
const QStringList &PieceMarks(int32_t AN)
{
    static const QStringList Rows[16] = {{}, {u"___"_qs}, {u"__"_qs}, {u"__."_qs}, {u"_"_qs}, {u"_"_qs, u"___"_qs},
        {u"_."_qs}, {u"_"_qs, u"__"_qs, u"___"_qs}, {QString()}, {QString(), u"___"_qs}, {QString(), u"__"_qs},
        {QString(), u"__"_qs, u"___"_qs}, {u"."_qs}, {QString(), u"_"_qs, u"___"_qs}, {QString(), u"_"_qs, u"__"_qs},
        {QString(), u"_"_qs, u"__"_qs, u"___"_qs}};
    return Rows[std::clamp(AN, 0, 15)];
}

// The symbols of a piece of AN (1..32) thirty-seconds of the pitch text AP. A rest never takes a
// dash: a long rest is one rest a quarter, with blanks between them.
QStringList PieceSymbols(const QString &AP, int32_t AN, bool bRest)
{
    QStringList R;
    int32_t Rest = AN;
    if (AN >= 16) {
        const int32_t Quarters = AN >= 32 ? 4 : AN >= 24 ? 3 : 2;
        if (bRest)
            R << QStringList(Quarters, AP).join(u' ');
        else
            R << AP + QString(Quarters - 1, u'-');
        Rest = AN - Quarters * 8;
    }
    for (const QString &Marks : PieceMarks(Rest)) R << AP + Marks;
    return R;
}
} // namespace

QString MidiNoteToABCPitch(int32_t ANote)
{
    if (ANote == 0) return QStringLiteral("0");
    static const char16_t *const Digits[12]
        = {u"1", u"#1", u"2", u"#2", u"3", u"4", u"#4", u"5", u"#5", u"6", u"#6", u"7"};
    static const char16_t *const Octaves[9] = {u"", u"", u",,,", u",,", u",", u"", u"'", u"''", u"'''"};
    const int32_t Octave = ANote / 12;
    return QString::fromUtf16(Digits[ANote % 12]) + (Octave >= 0 && Octave <= 8 ? QString::fromUtf16(Octaves[Octave]) : QString());
}

TrecMidiRecordEventBuffer &MidiRecordEventBuffer()
{
    static TrecMidiRecordEventBuffer Buffer;
    return Buffer;
}

void TrecMidiRecordEventBuffer::SetToDefault()
{
    InitTempo = 100.0f;
    InitMeter_FenZi = 2;
    InitMeter_FenMu = 4;
    InitPatches.fill(0);
    Clear();
}

void TrecMidiRecordEventBuffer::Clear()
{
    Events.clear();
    ManualTapItemArray.clear();
    NoteArray_Raw.clear();
    NoteArray_Monoed.clear();
    NoteArray_Quantified.clear();
}

void TrecMidiRecordEventBuffer::AddEvent(TrecMidiRecordEvent AEvent)
{
    if (RecordMode == rmManualTap) AEvent.AtTime_Measure = 0;
    Events.push_back(AEvent);
}

void TrecMidiRecordEventBuffer::AddEvent_NoteOn(uint8_t ch, uint8_t note, uint8_t vel, float AMeasure, float AMs)
{
    AddEvent({AMs, AMeasure, mretNoteOn, ch, note, vel});
}

void TrecMidiRecordEventBuffer::AddEvent_NoteOff(uint8_t ch, uint8_t note, float AMeasure, float AMs)
{
    AddEvent({AMs, AMeasure, mretNoteOff, ch, note, 0});
}

void TrecMidiRecordEventBuffer::AddEvent_ManualTap(float AMs)
{
    AddEvent({AMs, 0, mretManualTap});
}

void TrecMidiRecordEventBuffer::AddEvent_End(float AMeasure, float AMs)
{
    AddEvent({AMs, AMeasure, mretEnd});
}

void TrecMidiRecordEventBuffer::Process()
{
    NoteArray_Monoed.clear();
    NoteArray_Quantified.clear();
    ConvertToMidiNoteBuffer();
    if (NoteArray_Raw.empty()) return;
    NoteArray_Mono();
    NoteArray_Quantify();
}

// ---- Tempo map --------------------------------------------------------------------------------

const TManualTapItem &TrecMidiRecordEventBuffer::TapItemAtMeasure(float AMeasure) const
{
    size_t i = 0;
    while (i + 1 < ManualTapItemArray.size() && ManualTapItemArray[i + 1].AtTime_Measure <= AMeasure) ++i;
    return ManualTapItemArray[i];
}

float TrecMidiRecordEventBuffer::MsPerMeasureAt(float AMeasure) const
{
    if (RecordMode == rmMetronome || ManualTapItemArray.empty()) return float(InitMeter_FenZi) * 60000.0f / InitTempo;
    return TapItemAtMeasure(AMeasure).MsPerMeasure_WithinTap;
}

float TrecMidiRecordEventBuffer::MeasureAtMs(float AMs) const
{
    if (RecordMode == rmMetronome || ManualTapItemArray.empty()) return AMs / MsPerMeasureAt(0);
    if (AMs < ManualTapItemArray.front().AtTime_ms) return 0;
    size_t i = 0;
    while (i + 1 < ManualTapItemArray.size() && ManualTapItemArray[i + 1].AtTime_ms <= AMs) ++i;
    const TManualTapItem &P = ManualTapItemArray[i];
    return (AMs - P.AtTime_ms) / P.MsPerMeasure_WithinTap + P.AtTime_Measure;
}

float TrecMidiRecordEventBuffer::MsAtMeasure(float AMeasure) const
{
    if (AMeasure < 0) return 0;
    if (RecordMode == rmMetronome || ManualTapItemArray.empty()) return AMeasure * MsPerMeasureAt(0);
    const TManualTapItem &P = TapItemAtMeasure(AMeasure);
    return (AMeasure - P.AtTime_Measure) * P.MsPerMeasure_WithinTap + P.AtTime_ms;
}

// ---- Events to raw notes ----------------------------------------------------------------------

void TrecMidiRecordEventBuffer::ConvertToMidiNoteBuffer()
{
    NoteArray_Raw.clear();
    if (Events.empty()) return;

    int32_t NoteOnCount = 0, TapCount = 0;
    float T0 = 0;
    for (const TrecMidiRecordEvent &E : Events) {
        if (E.AType == mretNoteOn) ++NoteOnCount;
        if (E.AType == mretManualTap && TapCount++ == 0) T0 = E.AtTime_ms;
    }
    // What was played well before the first tap is not part of the recording.
    if (RecordMode == rmMetronome || TapCount > 2)
        for (TrecMidiRecordEvent &E : Events) {
            if (E.AtTime_ms >= T0 - 100) break;
            if (E.AType == mretNoteOn) --NoteOnCount;
            E.AType = mretInvalid;
        }
    // Three notes at least, and by taps three taps at least (the first tap is the first downbeat).
    if (NoteOnCount <= 2 || (RecordMode == rmManualTap && TapCount <= 2)) return;

    if (RecordMode == rmManualTap)
        for (TrecMidiRecordEvent &E : Events) E.AtTime_ms = std::max(0.0f, E.AtTime_ms - T0);

    // The last note on channel 0 lasts to the end of the recording.
    int32_t EndIndex = -1;
    for (int32_t i = int32_t(Events.size()) - 1; i >= 0 && EndIndex < 0; --i)
        if (Events[i].AType == mretEnd) EndIndex = i;
    if (EndIndex >= 0)
        for (int32_t i = EndIndex - 1; i >= 0; --i)
            if (Events[i].AType == mretNoteOff && Events[i].ch == 0) {
                Events[i].AtTime_ms = Events[EndIndex].AtTime_ms;
                Events[i].AtTime_Measure = Events[EndIndex].AtTime_Measure;
                break;
            }

    if (RecordMode == rmManualTap) {
        // The tempo map: every tap and the end are points one beat (or half a beat) apart.
        std::vector<TManualTapItem> Map;
        for (const TrecMidiRecordEvent &E : Events)
            if (E.AType == mretManualTap || E.AType == mretEnd) {
                const float J = float(Map.size());
                Map.push_back({E.AtTime_ms, bHalfBeatPerTap ? J / InitMeter_FenZi / 2 : J / InitMeter_FenZi, 0});
            }
        // A segment of no length (the stop within the last tap's millisecond) has no speed of its own:
        // it takes the previous segment's (the first ones the next's), so no later time is divided by
        // zero. Without any segment of positive length there is no map, and nothing is transcribed.
        std::vector<bool> Known(Map.size(), false);
        int32_t FirstKnown = -1;
        for (size_t j = 1; j < Map.size(); ++j) {
            const float Dt = Map[j].AtTime_ms - Map[j - 1].AtTime_ms;
            if (Dt <= 0) continue;
            Map[j - 1].MsPerMeasure_WithinTap = Dt / (Map[j].AtTime_Measure - Map[j - 1].AtTime_Measure);
            Known[j - 1] = true;
            if (FirstKnown < 0) FirstKnown = int32_t(j - 1);
        }
        if (FirstKnown < 0) return;
        for (size_t j = 0; j < Map.size(); ++j)
            if (!Known[j])
                Map[j].MsPerMeasure_WithinTap
                    = int32_t(j) < FirstKnown ? Map[FirstKnown].MsPerMeasure_WithinTap : Map[j - 1].MsPerMeasure_WithinTap;
        ManualTapItemArray = Map;
        for (TrecMidiRecordEvent &E : Events) E.AtTime_Measure = MeasureAtMs(E.AtTime_ms);
        InitTempo = float(InitMeter_FenZi) * 60000.0f / Map.front().MsPerMeasure_WithinTap;
        if (bHalfBeatPerTap) InitTempo /= 2;
    }

    bool bFirstChannel0 = true;
    for (size_t i = 0; i < Events.size(); ++i) {
        const TrecMidiRecordEvent &E = Events[i];
        if (E.AType != mretNoteOn) continue;
        TrecMidiNoteBufferItem Item;
        Item.AtTime_ms = E.AtTime_ms;
        Item.AtTime_Measure = E.AtTime_Measure;
        Item.ch = E.ch;
        Item.NoteIndex = E.note;
        Item.Vel = E.vel;
        for (size_t k = i + 1; k < Events.size(); ++k) {
            const TrecMidiRecordEvent &F = Events[k];
            if (F.AType == mretEnd || (F.AType == mretNoteOff && F.ch == E.ch && F.note == E.note)) {
                Item.Duration_ms = F.AtTime_ms - E.AtTime_ms;
                Item.Duration_Measure = F.AtTime_Measure - E.AtTime_Measure;
                break;
            }
        }
        if (E.ch == 0 && bFirstChannel0) {
            bFirstChannel0 = false;
            if (E.AtTime_ms > 200) {
                TrecMidiNoteBufferItem Rest;
                Rest.Duration_ms = E.AtTime_ms;
                Rest.Duration_Measure = E.AtTime_Measure;
                NoteArray_Raw.push_back(Rest);
            }
        }
        NoteArray_Raw.push_back(Item);
    }
}

// ---- One voice --------------------------------------------------------------------------------

void TrecMidiRecordEventBuffer::NoteArray_Mono()
{
    NoteArray_Monoed.clear();
    std::vector<const TrecMidiNoteBufferItem *> Channel0;
    for (const TrecMidiNoteBufferItem &Item : NoteArray_Raw)
        if (Item.ch == 0) Channel0.push_back(&Item);
    // A note lasts until the next one struck 80 ms or more after it; notes struck sooner (the rest
    // of a chord) are dropped.
    size_t i = 0;
    while (i < Channel0.size()) {
        TrecMidiNoteBufferItem Item = *Channel0[i];
        size_t j = i + 1;
        while (j < Channel0.size() && Channel0[j]->AtTime_ms < Item.AtTime_ms + 80) ++j;
        if (j < Channel0.size()) {
            Item.Duration_ms = Channel0[j]->AtTime_ms - Item.AtTime_ms;
            Item.Duration_Measure = Channel0[j]->AtTime_Measure - Item.AtTime_Measure;
        }
        NoteArray_Monoed.push_back(Item);
        i = j;
    }
}

// ---- The grid ---------------------------------------------------------------------------------

void TrecMidiRecordEventBuffer::NoteArray_Quantify()
{
    NoteArray_Quantified.clear();
    const int32_t Q = ThirtySecondsPerMeasure();
    if (Q <= 0) return;
    for (const TrecMidiNoteBufferItem &Source : NoteArray_Monoed) {
        int32_t K = 1; // the grid in thirty-seconds
        switch (ResolutionMode) {
        case rm8th: K = 4; break;
        case rm16th: K = 2; break;
        case rm32th: K = 1; break;
        case rmAuto: {
            const float L = MsPerMeasureAt(Source.AtTime_Measure) / float(Q);
            K = L >= 150 ? 1 : L >= 75 ? 2 : 4;
            break;
        }
        }
        const double M = Source.AtTime_Measure;
        const int32_t Start = K * RoundHalfEven(M * Q / K);
        const int32_t End = K * RoundHalfEven((M + Source.Duration_Measure) * Q / K);
        if (End - Start <= 0) continue;
        TrecMidiNoteBufferItem Item = Source;
        Item.AtTime_32th = Start;
        Item.Duration_32th = End - Start;
        Item.AtTime_Measure = float(Start) / float(Q);
        Item.Duration_Measure = float(End - Start) / float(Q);
        Item.AtTime_ms = MsAtMeasure(Item.AtTime_Measure);
        Item.Duration_ms = MsAtMeasure(float(End) / float(Q)) - Item.AtTime_ms;
        NoteArray_Quantified.push_back(Item);
    }
}

// ---- The text ---------------------------------------------------------------------------------

QString TrecMidiRecordEventBuffer::NoteToString(int32_t ANote, int32_t AN, int32_t AP) const
{
    const int32_t Q = ThirtySecondsPerMeasure(), B = ThirtySecondsPerBeat();
    if (ANote < 0 || ANote >= 128 || AN <= 0 || AP < 0 || AP >= Q || B <= 0) return QString();
    const bool bRest = ANote == 0;
    const QString Pitch = MidiNoteToABCPitch(ANote);

    // The symbols, each followed by the gap after it (empty within a piece).
    QStringList Symbols, Gaps;
    int32_t C = AP;
    const int32_t E = AP + AN;
    while (C < E) {
        int32_t End = std::min(E, (C / Q + 1) * Q);
        int32_t Len = End - C;
        if (Len < 16 || C % B != 0) {
            // A quarter or a dotted quarter starting on an eighth stays whole across the beat.
            if (!((Len == 8 || Len == 12) && C % 4 == 0)) Len = std::min(End, (C / B + 1) * B) - C;
        } else
            Len = Len >= 32 ? 32 : Len >= 24 ? 24 : 16;
        const QStringList Piece = PieceSymbols(Pitch, Len, bRest);
        C += Len;
        for (qsizetype i = 0; i < Piece.size(); ++i) {
            Symbols << Piece[i];
            Gaps << (i + 1 < Piece.size() ? QString() : C % Q == 0 ? u"  |  "_qs : C % B == 0 ? u"  "_qs : QString());
        }
    }
    // A held note is struck once: every symbol is tied to the next, within a piece as between pieces.
    QString R;
    for (qsizetype i = 0; i < Symbols.size(); ++i) {
        const bool bTied = !bRest && Symbols.size() > 1;
        if (bTied && i + 1 < Symbols.size()) R += u'(';
        R += Symbols[i];
        if (bTied && i > 0) R += u')';
        R += Gaps[i];
    }
    return R;
}

QString TrecMidiRecordEventBuffer::NoteArray_ToString() const
{
    const int32_t Q = ThirtySecondsPerMeasure();
    QString Joined;
    for (const TrecMidiNoteBufferItem &Item : NoteArray_Quantified)
        if (Item.ch == 0) Joined += NoteToString(Item.NoteIndex, Item.Duration_32th, ((Item.AtTime_32th % Q) + Q) % Q);
    // A line break after every fourth bar line.
    QString R;
    int32_t Bars = 0;
    for (QChar Ch : Joined) {
        R += Ch;
        if (Ch == u'|' && ++Bars % 4 == 0) R += u"\r\n"_qs;
    }
    return R;
}
