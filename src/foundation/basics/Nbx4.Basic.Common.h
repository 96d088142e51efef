#pragma once
// The music vocabulary every part of the program speaks: pitches of numbered notes, the 22 note
// values, meters, key signatures, pure notes, and the texts each of them writes into the score.
// A duration value (DV) is a length counted in quarter notes.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

// ---- Enumerations and small types ----------------------------------------------------------

enum TNbx4Digit : uint8_t
{
    Digit0, // a rest
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    DigitDrum,
    DigitHide,
    DigitUnkown // marks an invalid pitch
};

enum TNbx4Accidental : uint8_t
{
    ssNone,
    ssSharp,
    ssFlat,
    ssNatural
};

enum TNbx4Duration : uint8_t
{
    sdNone, // counts as a quarter wherever a length is needed
    sd64th,
    sd32th,
    sd32thDot,
    sd16th,
    sd16thDot,
    sd16thDotDot,
    sd8th,
    sd8thDot,
    sd8thDotDot,
    sd8thDotDotDot,
    sd4th,
    sd4thDot,
    sd4thDotDot,
    sd4thDotDotDot,
    sd2th, // a quarter with one dash
    sd2thDot, // a quarter with two dashes
    sd1th,
    sd1thPlus1,
    sd1thPlus2,
    sd1thPlus3,
    sd1thPlus4
};

// Beat unit of a meter for rhythm patterns.
enum TNbx4UCDV : uint8_t
{
    dvgiuc8th,
    dvgiuc4th,
    dvgiuc4thDot
};

enum TNbx4RewriteAccidentMode : uint8_t
{
    ramAllSharp,
    rmAllFlat,
    rmCustom
};
enum TNbx4RewriteAccidentDataItemType : uint8_t
{
    aditNoChange,
    aditSharp,
    aditFlat
};
using TNbx4RewriteAccidentData = std::array<TNbx4RewriteAccidentDataItemType, 5>;

// -3..3: positive counts octave dots above the digit, negative below.
using TNbx4Octave = int8_t;
// 0..127.
using TNbx4MidiNote = uint8_t;

using TNbx4DurationArray = std::vector<TNbx4Duration>;

// ---- Durations ------------------------------------------------------------------------------

float DurationToDV(TNbx4Duration ADuration);
// The first duration (from sdNone on) whose DV equals the value within 0.001; True unless that is
// sdNone. sdNone has DV 1, so 1.0 gives sdNone and False: callers take that as sd4th.
bool DurationFromDV(float ADV, TNbx4Duration &ADuration);
QString DurationToABCText(TNbx4Duration ADuration);

void DurationGetElementCounts(
    TNbx4Duration ADuration, int32_t &AUnderlineCount, int32_t &ARightDotCount, int32_t &ARightLineCount);
int32_t DurationGetUnderlineCount(TNbx4Duration ADuration);
int32_t DurationGetRightDotCount(TNbx4Duration ADuration);
int32_t DurationGetRightLineCount(TNbx4Duration ADuration);
bool DurationWithUnderline(TNbx4Duration ADuration);
bool DurationWithRightDot(TNbx4Duration ADuration);
bool DurationWithRightLine(TNbx4Duration ADuration);
bool DurationWithRightDuration(TNbx4Duration ADuration);
TNbx4Duration DurationFromUnderlineCount(int32_t ACount);
void DurationSetToNone(TNbx4Duration &ADuration);

// Edit steps, each changing the value in place.
void DurationToggle(TNbx4Duration &ADuration, bool bPrev, bool bDetail);
void DurationToggleRightDot(TNbx4Duration &ADuration);
void DurationToggleRightLine(TNbx4Duration &ADuration);
void DurationToggleUnderline(TNbx4Duration &ADuration);
void DurationToggleUnderline_Plain(TNbx4Duration &ADuration);
void DurationRemoveRightDot(TNbx4Duration &ADuration);
void DurationRemoveUnderline(TNbx4Duration &ADuration);

// Arrays of durations.
void DurationArrayAdd(TNbx4DurationArray &AArray, TNbx4Duration ADuration);
bool DurationArrayAllSame(const TNbx4DurationArray &AArray, TNbx4Duration &ADuration);
TNbx4DurationArray DurationArrayInvert(const TNbx4DurationArray &AArray);
TNbx4DurationArray DurationGetAll(); // sd64th .. sd1thPlus4
int32_t DurationGetCount();

// The display names of the 22 durations, indexed by TNbx4Duration.
extern const std::array<QString, 22> DurationNames;

// ---- Octaves, digits, accidentals ----------------------------------------------------------

bool OctaveCanUp(TNbx4Octave AOctave);
bool OctaveCanDown(TNbx4Octave AOctave);
bool OctaveUp(TNbx4Octave &AOctave);
bool OctaveDown(TNbx4Octave &AOctave);
int32_t OctaveGetDotCount(TNbx4Octave AOctave);
int32_t OctaveGetHighDotCount(TNbx4Octave AOctave);
int32_t OctaveGetLowDotCount(TNbx4Octave AOctave);
void OctaveGetDotCounts(TNbx4Octave AOctave, int32_t &AHighCount, int32_t &ALowCount, int32_t &ATotalCount);
QString OctaveToABCText(TNbx4Octave AOctave);

bool DigitIsDrum(TNbx4Digit ADigit);
QString DigitToABCText(TNbx4Digit ADigit);
void AccidentalToggle(TNbx4Accidental &AAccidental);
QString AccidentalToABCText(TNbx4Accidental AAccidental);

// ---- Pitch ----------------------------------------------------------------------------------

struct TrecNbx4DrumPitch
{
    bool bUseCoreFont = false; // the character is a glyph of the music font, not of a text font
    char16_t DrumChar = 0; // 0: no character

    void Initiallize(char16_t AChar, bool AUseCoreFont);
    void SetToDefault();
    bool IsValid() const { return DrumChar != 0; }
    void NextChar();
    void PrevChar();
    // Characters U+0100..U+EFFF are written as they are, every other one as the escape "\xHHHH";
    // the prefix is "x" for a music-font glyph and "X" for a text-font character.
    QString ToABCText(bool bWithPrefix) const;

    bool operator==(const TrecNbx4DrumPitch &) const = default;
};

struct TrecNbx4Pitch
{
    TNbx4Digit Digit = Digit1;
    TNbx4Accidental Accidental = ssNone;
    TNbx4Octave Octave = 0;
    TrecNbx4DrumPitch DrumPitch; // meaningful only for DigitDrum

    // Initialisers
    void Initialize_ToNormalPitch(TNbx4Digit ADigit, TNbx4Octave AOctave, TNbx4Accidental AAccidental);
    // Accidental as an integer: -1 flat, 1 sharp, 2 natural, anything else none.
    void Initialize_ToNormalPitch(TNbx4Digit ADigit, TNbx4Octave AOctave, int32_t AAccidental);
    void Initialize_ToDrumPitch(char16_t AChar, bool AUseCoreFont);
    void Initialize_ToRest();
    void SetToDefault();
    void SetToInvalid() { Digit = DigitUnkown; }
    bool IsValid() const { return Digit != DigitUnkown; }

    // Classes
    bool IsDrum() const { return Digit == DigitDrum; }
    bool IsCharDrum() const { return IsDrum() && DrumPitch.IsValid(); }
    bool IsHighTune() const { return !IsDrum() && Octave > 0; }
    bool WithAccidental() const { return !IsDrum() && Accidental != ssNone; }
    TrecNbx4Pitch RemoveAccidental() const;
    bool IncludeSharp3() const; // 3#, 7#, 1b, 4b
    bool IsSamePitchTo_AccidentalWithinMeasure(const TrecNbx4Pitch &AAnother) const;

    // MIDI: digit 1 in octave 0 is note 60; a rest is 0, a drum note 127. Computed modulo 256.
    TNbx4MidiNote ToMidiNote(int32_t ATransposition = 0) const;
    // Spells 24..107 with sharps; 0 gives a rest, 127 a drum note; other notes change nothing.
    bool FromMidiNote(int32_t ANote);
    // Equal and ordered by MIDI note, so enharmonic spellings are equal.
    bool operator==(const TrecNbx4Pitch &AAnother) const { return ToMidiNote(0) == AAnother.ToMidiNote(0); }
    bool operator>(const TrecNbx4Pitch &AAnother) const { return ToMidiNote(0) > AAnother.ToMidiNote(0); }

    // Transpositions
    bool Transpose_Semitone(int32_t AOffset);
    bool Transpose_Natural(int32_t AOffset, bool bKeepAccidental);
    bool Transpose(int32_t AOffset, bool bSemitone);
    bool Adjust_Natural_1th_Up() { return Transpose(1, false); }
    bool Adjust_Natural_1th_Down() { return Transpose(-1, false); }
    bool DrumPitch_NextChar();
    bool DrumPitch_PrevChar();

    QString ToABCText() const;
};

// ---- Pure note ------------------------------------------------------------------------------

struct TrecNbx4MusicPureNote
{
    TrecNbx4Pitch Pitch;
    TNbx4Duration Duration = sdNone;

    void Initialize(const TrecNbx4Pitch &APitch, TNbx4Duration ADuration);
    void SetToDefault();
    void SetPitch(const TrecNbx4Pitch &APitch) { Pitch = APitch; }
    void SetPitch(TNbx4Digit ADigit, TNbx4Octave AOctave, int32_t AAccidental);
    void SetDuration(TNbx4Duration ADuration) { Duration = ADuration; }
    TNbx4Duration GetDuration() const { return Duration; }
    int32_t GetUnderlineCount() const { return DurationGetUnderlineCount(Duration); }
    int32_t GetRightDotCount() const { return DurationGetRightDotCount(Duration); }
    int32_t GetRightLineCount() const { return DurationGetRightLineCount(Duration); }
    bool WithUnderline() const { return DurationWithUnderline(Duration); }
    bool WithRightDot() const { return DurationWithRightDot(Duration); }
    bool WithRightLine() const { return DurationWithRightLine(Duration); }
    bool WithRightDuration() const { return DurationWithRightDuration(Duration); }
    bool WithAccidental() const { return Pitch.WithAccidental(); }
    bool IsDrum() const { return Pitch.IsDrum(); }
    bool IsHighTune() const { return Pitch.IsHighTune(); }
    QString ToABCText(bool bWithDaKuoHao) const;
};

// ---- Meter ----------------------------------------------------------------------------------

// The playback subsystem's meter record: beats per measure and the note value of one beat.
struct TTact
{
    int32_t FenZi = 0;
    int32_t FenMu = 0;

    static TTact Initialize(int32_t AFenZi, int32_t AFenMu);
    static TTact Create(int32_t AFenZi, int32_t AFenMu) { return Initialize(AFenZi, AFenMu); }
    void SetToDefault() { *this = Initialize(2, 4); }
    // Quarter notes per measure (3/8 gives 1.5). Meters from the score come through
    // TrecNbx4Meter::ToTact, which never gives a denominator of 0.
    float Get4thPerMeasure() const { return float(FenZi * 4) / float(FenMu); }
    bool operator==(const TTact &AAnother) const = default;
};

// A time signature. A numerator of 0 is the free meter, 0/0 the invalid one; the default is 4/4.
struct TrecNbx4Meter
{
    int32_t FenZi = 4;
    int32_t FenMu = 4;

    static constexpr int32_t StandardMeterCount = 20;

    void Initialize(int32_t AFenZi, int32_t AFenMu)
    {
        FenZi = AFenZi;
        FenMu = AFenMu;
    }
    static TrecNbx4Meter Create(int32_t AFenZi, int32_t AFenMu) { return TrecNbx4Meter {AFenZi, AFenMu}; }
    void SetToDefault() { Initialize(4, 4); }
    void SetToInvalid() { Initialize(0, 0); }
    bool IsValid() const { return FenZi >= 0 && FenZi <= 99 && FenMu >= 1 && FenMu <= 9; }
    void Check(); // an invalid meter becomes 4/4
    bool IsFreeBeat() const { return FenZi == 0; }
    bool Equal(const TrecNbx4Meter &AAnother) const { return FenZi == AAnother.FenZi && FenMu == AAnother.FenMu; }
    float GetFullDV() const;

    // Beat unit of rhythm patterns, in quarter notes. bUCDVIs4thDotForMeter38 is the document
    // option that makes the beat of 3/8 a dotted quarter.
    float GetDurationForDVGroup(bool bUCDVIs4thDotForMeter38) const;
    bool DurationForDVGroupIs8th(bool bUCDVIs4thDotForMeter38) const;
    bool DurationForDVGroupIs4th(bool bUCDVIs4thDotForMeter38) const;
    bool DurationForDVGroupIs4thDot(bool bUCDVIs4thDotForMeter38) const;
    TNbx4UCDV GetUCDV(bool bUCDVIs4thDotForMeter38) const;

    QString ToABCString(bool bWithDaKuoHao) const;
    TTact ToTact() const; // the free meter and every invalid meter play as 1/4

    // The table of the 20 standard meters.
    static QStringList AllMetersList(); // "散板" for the free meter, "%d/%d" for the others
    void FromIndex(int32_t AIndex); // the invalid meter outside 0..19
    static int32_t IndexOf(int32_t AFenZi, int32_t AFenMu);
    int32_t IndexOf() const { return IndexOf(FenZi, FenMu); }
    static int32_t IndexOf(const QString &AText);
};

// ---- Key signature ----------------------------------------------------------------------------

struct TrecNbx4KeySignature
{
    int32_t MainKey = 0; // 0..6 for C, D, E, F, G, A, B; -1 when invalid
    int32_t Accidental = 0; // negative flat, positive sharp, 0 none
    bool bWithOneIs = false; // written with a prefix such as "1="
    int32_t DigitWithinOneIs = 1; // the digit of that prefix, 1..7

    void SetToDefault();
    void SetToInvalid();
    bool IsValid() const { return MainKey >= 0 && MainKey <= 6; }
    QString ToABCString(bool bWithDaKuoHao) const;
    // Semitones of the tonic above C, in -3..8.
    int32_t ToKey12() const;
    // Sets MainKey and Accidental from a semitone count (spelled C, C#, D, bE, E, F, F#, G, bA, A,
    // bB, B); values below -60 change nothing.
    void FromKey12(int32_t ASemitones);
};

// The display names of the 17 key signatures ("C", "#C", "bD", ... "B") and of the 12 keys by
// semitones above C ("C", "#C(bD)", ... "B").
extern const std::array<QString, 17> KeySignatureNames;
extern const std::array<QString, 12> KeyNamesBySemitone;

struct TrecNbx4KeyAndMeters
{
    TrecNbx4KeySignature Key;
    std::vector<TrecNbx4Meter> Meters;

    void SetToDefault();
    void SetToInvalid();
};

struct TrecNbx4RewriteAccidentAttr
{
    TNbx4RewriteAccidentMode Mode = rmCustom;
    TNbx4RewriteAccidentData Data {aditNoChange, aditNoChange, aditNoChange, aditNoChange, aditNoChange};

    void SetToDefault();
    static TNbx4RewriteAccidentData GetDataFromModeForRewriteAddident(TNbx4RewriteAccidentMode AMode);
};

// ---- Shared enumerations and symbol transforms ----------------------------------------------

enum TNbx4NoteSubStyle : uint8_t
{
    nssNormal,
    nssZip, // the compressed style of the notes of a chord
    nssSmallSize,
    nssGrace,
    nssItalicNormal,
    nssItalicZip,
    nssItalicSmallSize,
    nssItalicGrace
};

enum TNbx4Articulation : uint8_t
{
    mfsaDunYin,
    mfsaZhongYin,
    mfsaBaoChiYin,
    mfsaYanYin,
    mfsaBoYin,
    mfsaDunYin2,
    mfsaBoYin2,
    mfsaChanYin
};

struct TrecNbx4SymbolTransform
{
    float Sx = 1.0f;
    float Sy = 1.0f;
    float RotateAngle = 0.0f; // degrees
    bool bItalic = false;

    bool IsSame() const; // the identity, within 0.01
};

enum TNbx4RotateType : uint8_t
{
    rtNone,
    rt90,
    rt180,
    rt270,
    rtAny
};

struct TrecNbx4Rotate
{
    TNbx4RotateType aType = rtNone;
    float Angle = 0.0f; // degrees, only for rtAny

    void Initialize(TNbx4RotateType AType, float AAngle)
    {
        aType = AType;
        Angle = AAngle;
    }
    void SetToDefault() { Initialize(rtNone, 0.0f); }
    bool IsDefault() const { return aType == rtNone; }
    float ToAngle() const;
    // Right angles (after reduction modulo 360) become their types; any other angle is kept as
    // given with rtAny.
    void FromAngle(float AAngle);
    void AdjustAngle(float ADelta) { FromAngle(ToAngle() + ADelta); }
    QString ToABCText() const; // "Rotate" and the rounded angle
};

// The transform stored with symbols.
struct TrecNbx4SymbolTransform2
{
    float Sx = 1.0f;
    float Sy = 1.0f;
    bool bMirror = false;
    bool bItalic = false;
    TrecNbx4Rotate Rotate;

    void Initialize(bool AMirror, bool AItalic, TNbx4RotateType ARotateType, float AAngle, float ASx, float ASy);
    void SetToDefault();
    void FromRotateAngle(float AAngle);
    TrecNbx4SymbolTransform ToOther() const;
    bool IsDefault() const { return ToOther().IsSame(); }
    QString ToABCText(bool bWithDaKuoHao) const;
};
