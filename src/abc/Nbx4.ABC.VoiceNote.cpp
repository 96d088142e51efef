/*
 * Reads one note of the voice from text into a parse record, and writes arc-start options back as
 * text. ABC_SymbolNote_Parse walks the text from left to right, picks a piece reader by the
 * current character and continues after the last character that reader took. Whether the pitch
 * part has been seen decides what an unfitting character means: before it the read fails, after it
 * the note usually just ends. A per-thread memo remembers the positions that failed reads passed
 * through, so that later reads of the same word can give up early there.
 */
#include "Nbx4.ABC.VoiceNote.h"

#include "MyUtils.Format.h"
#include "MyUtils.Math.h"
#include "Nbx4.ABC.Common.h"
#include "Nbx4.ABC.DataToText.h"
#include "Nbx4.ABC.VoiceWordMemo.h"

#include <algorithm>
#include <utility>

namespace {

// Offsets are written with two decimals: a value that would be written as 0.00 counts as unset.
constexpr float OffsetEpsilon = 0.005f;

// Marks beyond these limits are still consumed but change nothing more: five "_" read the same as
// four.
constexpr int32_t MaxOctave = 3;
constexpr int32_t MaxUnderlines = 4;
constexpr int32_t MaxDots = 3;
constexpr int32_t MaxDashes = 7;

QChar CharAt(const QString &AText, int32_t APos)
{
    return ABC_Scan_CharAt(AText, APos);
}

bool IsAccidentalMark(QChar C)
{
    return C == u'#' || C == u'b';
}

// A character that begins a pitch part (a single pitch or a chord).
bool IsPitchPartStart(QChar C)
{
    return IsAccidentalMark(C) || C == u'x' || C == u'X' || ABC_Scan_IsDigit(C) || C == u'[';
}

// Dots belong here although they add length, because one run may mix them with underlines and both
// counts select a single table entry.
bool IsShorteningMark(QChar C)
{
    return C == u'_' || C == u'j' || C == u'.' || C == u'f';
}

bool IsLengtheningMark(QChar C)
{
    return C == u'-' || C == u'z';
}

// Underline and dot counts to a note value; the table keeps at most three underlines with dots.
TNbx4Duration DurationFromCounts(int32_t AUnderlines, int32_t ADots)
{
    // Rows are underlines, columns are dots. Where a row has no value for more dots, its last one
    // repeats: two underlines with three dots give sd16thDotDot, and four underlines give sd64th
    // whatever the dots.
    static const TNbx4Duration Table[MaxUnderlines + 1][MaxDots + 1] = {
        {sd4th, sd4thDot, sd4thDotDot, sd4thDotDotDot},
        {sd8th, sd8thDot, sd8thDotDot, sd8thDotDotDot},
        {sd16th, sd16thDot, sd16thDotDot, sd16thDotDot},
        {sd32th, sd32thDot, sd32thDot, sd32thDot},
        {sd64th, sd64th, sd64th, sd64th},
    };
    return Table[std::clamp(AUnderlines, 0, MaxUnderlines)][std::clamp(ADots, 0, MaxDots)];
}

TNbx4Duration DurationFromDashes(int32_t ADashes)
{
    // One dash is entry 0, so "-" gives sd2th, "---" gives sd1th and seven dashes give sd1thPlus4.
    static const TNbx4Duration Table[MaxDashes]
        = {sd2th, sd2thDot, sd1th, sd1thPlus1, sd1thPlus2, sd1thPlus3, sd1thPlus4};
    return Table[std::clamp(ADashes, 1, MaxDashes) - 1];
}

void SetPieceHeader(TrecNbx4ABCParseInfo_PieceHeader &AHeader, TNbx4ABCParseInfoType AType, const TRkRange &ARange)
{
    AHeader.aType = AType;
    AHeader.ABCTextRange = ARange;
}

// Renumbers the starts so that the one written last (nearest the note) has depth 0.
void RenumberArcDepths(TNbx4ABCArcStartingsInfoItems &AItems)
{
    // Three starts in written order get the depths 2, 1 and 0.
    const int32_t N = static_cast<int32_t>(AItems.size());
    for (int32_t i = 0; i < N; ++i) AItems[i].Depth = N - 1 - i;
}

} // namespace

// ---- Arc-start text ---------------------------------------------------------

QString TrecNbx4ArcABCInfo::ToABCText_ArcStarting() const
{
    // The shortest form that holds the set values is chosen: a tuplet of 3 gives "{(3}", with a
    // span of 2 "{(3:2}", and an offset of 1.5 alone "{(,1.50}". ABC_SymbolNote_ParseArcABCInfo
    // finds the values by their position between commas, so the comma before a lone offset must
    // stay.
    const bool bOffset = !Float_IsZero(VertOffsetCoef, OffsetEpsilon);
    const bool bArrow = ArrowStyle != aasNone;
    if (TupletNumber == 0 && !bOffset && !bArrow) return QStringLiteral("(");
    if (TupletNumber == 0 && !bArrow) return QStringLiteral("{(,%1}").arg(Format_Fixed(VertOffsetCoef, 2));
    if (!bOffset && !bArrow) {
        if (Duration == 0) return QStringLiteral("{(%1}").arg(Format_Int(TupletNumber));
        return QStringLiteral("{(%1:%2}").arg(Format_Int(TupletNumber), Format_Int(Duration));
    }
    // An arrow, or an offset together with a tuplet, needs all the earlier fields written out to
    // keep its position. An aasArrow alone becomes "{(0:0,0.00,1}", and the zeros read back as the
    // defaults.
    const QString Head = QStringLiteral("{(%1:%2,%3")
                             .arg(Format_Int(TupletNumber), Format_Int(Duration), Format_Fixed(VertOffsetCoef, 2));
    if (!bArrow) return Head + u'}';
    return Head + u',' + Format_Int(ArrowStyle) + u'}';
}

// Resets every piece along with the common header, so a record used for several reads in turn
// carries no piece over from the note before.
void TrecNbx4ABCParseInfo_Note::SetToInvalid()
{
    TrecNbx4ABCParseInfo_SymbolHeader::SetToInvalid();
    ArcStartings.SetToInvalid();
    Articulations.SetToInvalid();
    Grace.SetToInvalid();
    Pitches.SetToInvalid();
    Duration.SetToInvalid();
    ControlOptions.SetToInvalid();
    ArcEndings.SetToInvalid();
}

// ---- Pitches --------------------------------------------------------------------------------------

bool ABC_SymbolNote_ParsePitch(const QString &AText, const TRkRange &ARange, TrecNbx4Pitch &APitch, int32_t &ALast)
{
    ALast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return false;
    const int32_t End = ARange.GetEndIndex();
    int32_t P = ARange.StartIndex;

    // Any number of "#" (+1) and "b" (-1): the sign of the sum gives sharp or flat, 0 natural.
    int32_t AccidentalSum = 0;
    bool bAccidentalMarks = false;
    for (; P <= End && IsAccidentalMark(CharAt(AText, P)); ++P) {
        AccidentalSum += CharAt(AText, P) == u'#' ? 1 : -1;
        bAccidentalMarks = true;
    }
    // Accidental marks with nothing after them are no pitch.
    if (P > End) return false;

    const QChar C = CharAt(AText, P);
    // Accidental marks written before a drum note are accepted but not stored.
    if (C == u'x' || C == u'X') {
        // A drum note: its character is taken as it is from U+0100 on; below that only an escape
        // can give it, and without one the drum note has no character.
        char16_t DrumChar = 0;
        int32_t Last = P;
        // Without a usable character the drum note ends at its "x": in "x5" the "5" is left for
        // the next read. A lone "x" at the end of the range is valid too.
        if (P + 1 <= End) {
            const QChar D = CharAt(AText, P + 1);
            QChar Escaped;
            int32_t EscapeLast = -1;
            if (D.unicode() >= 0x100) {
                DrumChar = D.unicode();
                Last = P + 1;
            } else if (ABC_Scan_ReadEscape(AText, TRkRange::Create2(P + 1, End), Escaped, EscapeLast)) {
                DrumChar = Escaped.unicode();
                Last = EscapeLast;
            }
        }
        APitch.Initialize_ToDrumPitch(DrumChar, C == u'x');
        ALast = Last;
        return true;
    }
    // Only 0 to 7 pass, which keeps the cast to TNbx4Digit below within the digits.
    if (C < u'0' || C > u'7') return false;

    const auto Digit = static_cast<TNbx4Digit>(C.unicode() - u'0');
    int32_t Octave = 0;
    // The increment first steps over the digit. The loop leaves P one past the last octave mark,
    // which is why the pitch ends at P - 1.
    for (++P; P <= End; ++P) {
        const QChar O = CharAt(AText, P);
        if (O == u'g' || O == u'\'')
            Octave = std::min(Octave + 1, 1000);
        else if (O == u'd' || O == u',')
            Octave = std::max(Octave - 1, -1000);
        else
            break;
    }
    // The limit is applied after the whole run, so that opposite marks cancel first: five "g" and
    // one "d" sum to 4 and give 3, where stopping at 3 on the way would give 2. The wide bounds
    // inside the loop only keep the counter from overflowing on very long runs.
    Octave = std::clamp(Octave, -MaxOctave, MaxOctave);

    if (Digit == Digit0) {
        APitch.Initialize_ToRest(); // a rest carries neither accidental nor octave
    } else {
        TNbx4Accidental Accidental = ssNone;
        if (bAccidentalMarks) Accidental = AccidentalSum > 0 ? ssSharp : (AccidentalSum < 0 ? ssFlat : ssNatural);
        APitch.Initialize_ToNormalPitch(Digit, static_cast<TNbx4Octave>(Octave), Accidental);
    }
    ALast = P - 1;
    return true;
}

bool ABC_SymbolNote_ParsePitches(
    const QString &AText, const TRkRange &ARange, TNbx4PitchArray &APitches, int32_t &ALast)
{
    APitches.clear();
    ALast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return false;
    const int32_t End = ARange.GetEndIndex();
    int32_t P = ARange.StartIndex;
    while (P <= End) {
        TrecNbx4Pitch Pitch;
        int32_t Last = -1;
        // The first text that is no pitch ends the list without failing it. In "35b" the "b" has
        // no digit after it, so the result is two pitches and ALast stays on the "5".
        if (!ABC_SymbolNote_ParsePitch(AText, TRkRange::Create2(P, End), Pitch, Last)) break;
        APitches.push_back(Pitch);
        ALast = Last;
        P = Last + 1;
    }
    return !APitches.empty();
}

bool ABC_SymbolNote_ParseChord(const QString &AText, const TRkRange &ARange, TNbx4PitchArray &APitches, int32_t &ALast)
{
    APitches.clear();
    ALast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange) || CharAt(AText, ARange.StartIndex) != u'[') return false;
    const int32_t Close = ABC_Scan_FindMatchingClose(AText, ARange, QStringLiteral("["), QStringLiteral("]"));
    if (Close < 0) return false;
    int32_t PitchesLast = -1;
    // Brackets without a readable pitch at their start, "[]" among them, make the chord fail.
    if (!ABC_SymbolNote_ParsePitches(AText, TRkRange::Create2(ARange.StartIndex + 1, Close - 1), APitches, PitchesLast))
        return false;
    ALast = Close;
    return true;
}

// ---- Duration and arc ends --------------------------------------------------------------------------

bool ABC_SymbolNote_ParseDuration(
    const QString &AText, const TRkRange &ARange, TNbx4Duration &ADuration, int32_t &ALast)
{
    ALast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return false;
    const int32_t End = ARange.GetEndIndex();
    int32_t P = ARange.StartIndex;
    // The first mark picks the kind of run, and a mark of the other kind ends it: "_-" reads as
    // "_" alone. ABC_SymbolNote_Parse then rejects the note, since it accepts only one duration
    // run.
    if (IsLengtheningMark(CharAt(AText, P))) {
        int32_t Dashes = 0;
        for (; P <= End && IsLengtheningMark(CharAt(AText, P)); ++P) ++Dashes;
        ADuration = DurationFromDashes(Dashes);
    } else if (IsShorteningMark(CharAt(AText, P))) {
        int32_t Underlines = 0, Dots = 0;
        // The marks are only counted, so their order does not matter: "_." and "._" both give
        // sd8thDot.
        for (; P <= End && IsShorteningMark(CharAt(AText, P)); ++P) {
            const QChar C = CharAt(AText, P);
            if (C == u'_' || C == u'j')
                Underlines = std::min(Underlines + 1, MaxUnderlines);
            else
                Dots = std::min(Dots + 1, MaxDots);
        }
        ADuration = DurationFromCounts(Underlines, Dots);
    } else {
        return false;
    }
    ALast = P - 1;
    return true;
}

bool ABC_SymbolNote_ParseArcEndings(const QString &AText, const TRkRange &ARange, int32_t &ACount, int32_t &ALast)
{
    ACount = 0;
    ALast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return false;
    const int32_t End = ARange.GetEndIndex();
    int32_t P = ARange.StartIndex;
    for (; P <= End && CharAt(AText, P) == u')'; ++P) ++ACount;
    if (ACount == 0) return false;
    ALast = P - 1;
    return true;
}

// ---- Arc starts ---------------------------------------------------------------------------------------

bool ABC_SymbolNote_ParseArcABCInfo(const QString &AText, const TRkRange &ARange, TrecNbx4ArcABCInfo &AInfo)
{
    AInfo.SetToDefault();
    if (!ABC_Scan_RangeIsValid(AText, ARange) || CharAt(AText, ARange.StartIndex) != u'(') return false;
    // A bare "(" in braces is a plain arc with all the defaults.
    if (ARange.Length == 1) return true;

    // As an example, "(3:2,0.5,1" splits into "3:2", "0.5" and "1": tuplet 3, span 2, offset 0.5
    // and aasArrow.
    const std::vector<TRkRange> Values
        = ABC_Scan_SplitRange(AText, TRkRange::Create2(ARange.StartIndex + 1, ARange.GetEndIndex()), u',', false, true);
    // Value 1: the tuplet number, optionally ":" and its span; it may be empty, but when present it
    // must read.
    if (!Values.empty() && Values[0].IsNonEmpty()) {
        int32_t Tuplet = 0, Last = -1;
        if (!ABC_Scan_ReadInteger(AText, Values[0], Tuplet, Last)) return false;
        AInfo.TupletNumber = Tuplet;
        // A span that cannot be read leaves Duration at 0 and does not fail the group, unlike an
        // unreadable tuplet number.
        if (Last < Values[0].GetEndIndex() && CharAt(AText, Last + 1) == u':') {
            int32_t Span = 0, SpanLast = -1;
            if (ABC_Scan_ReadInteger(AText, TRkRange::Create2(Last + 2, Values[0].GetEndIndex()), Span, SpanLast))
                AInfo.Duration = Span;
        }
    }
    // Value 2: the vertical offset; value 3: the arrow style's ordinal. Unreadable values keep their
    // defaults.
    if (Values.size() >= 2 && Values[1].IsNonEmpty()) {
        float Offset = 0.0f;
        int32_t Last = -1;
        if (ABC_Scan_ReadFloat(AText, Values[1], Offset, Last)) AInfo.VertOffsetCoef = Offset;
    }
    if (Values.size() >= 3 && Values[2].IsNonEmpty()) {
        int32_t Arrow = 0, Last = -1;
        // The range test comes before the cast, so ArrowStyle only ever receives a declared
        // enumerator: 4 is aasHorzLine, while 5 is ignored.
        if (ABC_Scan_ReadInteger(AText, Values[2], Arrow, Last) && Arrow >= aasNone && Arrow <= aasHorzLine)
            AInfo.ArrowStyle = static_cast<TNbx4ArcArrowStyle>(Arrow);
    }
    return true;
}

bool ABC_SymbolNote_ParseArcStartings(
    const QString &AText, const TRkRange &ARange, TNbx4ABCArcStartingsInfoItems &AItems, int32_t &ALast)
{
    AItems.clear();
    ALast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return false;
    const int32_t End = ARange.GetEndIndex();
    int32_t P = ARange.StartIndex;
    while (P <= End) {
        TrecNbx4ABCArcStartingsInfoItem Item;
        const QChar C = CharAt(AText, P);
        if (C == u'(') {
            Item.TextRange = TRkRange::Create(P, 1);
        } else if (C == u'{') {
            const int32_t Close = ABC_Scan_FindMatchingClose(
                AText, TRkRange::Create2(P, End), QStringLiteral("{"), QStringLiteral("}"));
            // A group that is unclosed or is no arc start ends the run here; the starts read
            // before it are kept.
            if (Close < 0) break;
            if (!ABC_SymbolNote_ParseArcABCInfo(AText, TRkRange::Create2(P + 1, Close - 1), Item.ABCInfo)) break;
            Item.TextRange = TRkRange::Create2(P, Close);
        } else {
            break;
        }
        AItems.push_back(Item);
        // Each mark covers at least one character, so the walk always advances.
        P = Item.TextRange.GetEndIndex() + 1;
    }
    if (AItems.empty()) return false;
    // Depths count from the last start, so they can be set only when the run is complete. "({(3}"
    // gives the plain "(" depth 1 and the tuplet depth 0.
    RenumberArcDepths(AItems);
    ALast = P - 1;
    return true;
}

// ---- Grace notes and articulations ------------------------------------------------------------------

bool ABC_SymbolNote_ParseGracePitches(
    const QString &AText, const TRkRange &ARange, TNbx4PitchArray &APitches, TNbx4PitchArray &APitches2)
{
    APitches.clear();
    APitches2.clear();
    int32_t Last = -1;
    if (!ABC_SymbolNote_ParsePitches(AText, ARange, APitches, Last)) return false;
    // The second list is optional and its result is not checked: "5;" succeeds with APitches2
    // empty. Other text after the first list is ignored.
    if (Last < ARange.GetEndIndex() && CharAt(AText, Last + 1) == u';') {
        int32_t Last2 = -1;
        ABC_SymbolNote_ParsePitches(AText, TRkRange::Create2(Last + 2, ARange.GetEndIndex()), APitches2, Last2);
    }
    return true;
}

bool ABC_SymbolNote_ParseArticulations(const QString &AText, const TRkRange &ARange, TNbx4ArticulationInfoItems &AItems)
{
    AItems.clear();
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return false;
    for (const TRkRange &Part : ABC_Scan_SplitRange(AText, ARange, u',', false, true)) {
        if (!Part.IsNonEmpty()) continue;
        for (int32_t i = 0; i < Nbx4ArticulationCount; ++i) {
            // The whole part must equal a name; a part that matches none adds no item. A name
            // written twice gives two items, each with its own text range.
            if (ABC_Scan_RangeTextEquals(
                    AText, Part, ABC_DataToText_ArticulationName(static_cast<TNbx4Articulation>(i)), true)) {
                TrecNbx4ArticulationInfoItem Item;
                Item.Initialize(static_cast<TNbx4Articulation>(i), Part);
                AItems.push_back(Item);
                break;
            }
        }
    }
    return !AItems.empty();
}

TNbx4ABCNoteBraceGroupType ABC_SymbolNote_ClassifyBraceGroup(
    const QString &AText, const TRkRange &ARange, int32_t &AGroupLast)
{
    AGroupLast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return nbgtUnmatched;
    const int32_t Close = ABC_Scan_FindMatchingClose(AText, ARange, QStringLiteral("{"), QStringLiteral("}"));
    if (Close < 0) return nbgtUnmatched;
    // Set before the content is examined, so the caller can step over the group whatever type it
    // turns out to be.
    AGroupLast = Close;
    const TRkRange Inside = TRkRange::Create2(ARange.StartIndex + 1, Close - 1);
    if (Inside.Length <= 0) return nbgtEmpty;
    // Only the first character is checked here. If the tuplet number inside is unreadable, the
    // group still has this type, and it is ABC_SymbolNote_ParseArcStartings that fails later.
    if (CharAt(AText, Inside.StartIndex) == u'(') return nbgtArcStarting;

    TNbx4PitchArray Pitches, Pitches2;
    // One readable pitch at the start is enough for a grace group, whatever text follows it. The
    // order of these trials therefore decides how an ambiguous group is taken, and changing it
    // changes the meaning of existing texts.
    if (ABC_SymbolNote_ParseGracePitches(AText, Inside, Pitches, Pitches2)) return nbgtGrace;
    TNbx4ArticulationInfoItems Articulations;
    if (ABC_SymbolNote_ParseArticulations(AText, Inside, Articulations)) return nbgtArticulations;
    TrecNbx4SymbolControlOptions Options;
    if (ABC_SymbolCommon_ParseControlOptionsBody(AText, Inside, Options)) return nbgtControlOptions;
    return nbgtOther;
}

// ---- The note -----------------------------------------------------------------------------------------

namespace {

// The innermost live memo of this thread, or null. Readers find it here, so it need not be passed
// through their parameters.
thread_local TNbx4ABCNoteWordMemo *CurrentNoteWordMemo = nullptr;

} // namespace

// Memos nest: each one keeps the memo it replaces and its destructor puts that one back. They must
// therefore end in reverse order of creation and on the thread that made them. The text is
// remembered by the address of its characters, so it has to stay alive and unchanged as long as
// the memo is in use.
TNbx4ABCNoteWordMemo::TNbx4ABCNoteWordMemo(const QString &AText)
    : FText(AText.constData())
    , FOuter(CurrentNoteWordMemo)
{
    FWord.SetToInvalid();
    CurrentNoteWordMemo = this;
}

TNbx4ABCNoteWordMemo::~TNbx4ABCNoteWordMemo()
{
    CurrentNoteWordMemo = FOuter;
}

void TNbx4ABCNoteWordMemo::StartWord(const TRkRange &AWord)
{
    FWord = AWord;
    // The verdicts are indexed from the start of the word, so those of the previous word would be
    // wrong for this one. An empty table means that nothing has failed yet.
    FNoNote.clear();
}

TNbx4ABCNoteWordMemo *TNbx4ABCNoteWordMemo::For(const QString &AText, const TRkRange &ARange)
{
    // The text is compared by address, not by content, so an equal text stored elsewhere gets no
    // memo. Null is an ordinary answer: the note is then read without the shortcut.
    TNbx4ABCNoteWordMemo *M = CurrentNoteWordMemo;
    if (!M || M->FText != AText.constData() || M->FWord.IsInvalidOrEmpty()) return nullptr;
    // The verdicts hold for reads that end where the word ends.
    if (ARange.GetEndIndex() != M->FWord.GetEndIndex() || !M->FWord.Include(ARange.StartIndex)) return nullptr;
    return M;
}

// Returns false when an earlier failed read already passed through this position, and otherwise
// records it for the current read. The size test also covers the table that is still empty.
bool TNbx4ABCNoteWordMemo::Walk(int32_t APos)
{
    const int64_t I = int64_t(APos) - FWord.StartIndex;
    if (I >= 0 && I < int64_t(FNoNote.size()) && FNoNote[size_t(I)]) return false;
    FWalked.push_back(APos);
    return true;
}

// Turns the positions of the failed read into verdicts. In a word of four "(" the first read walks
// all four and fails; reads starting at the second, third or fourth then stop at once, so a long
// run of starts is not walked again from each of its characters.
void TNbx4ABCNoteWordMemo::FailRead()
{
    if (FWalked.empty()) return;
    // The table is created only at the first failure, so words whose notes all read never fill
    // one.
    if (FNoNote.empty()) FNoNote.assign(size_t(FWord.Length), false);
    for (const int32_t Pos : FWalked)
        if (FWord.Include(Pos)) FNoNote[size_t(Pos - FWord.StartIndex)] = true;
    FWalked.clear();
}

namespace {

// Where the walk through a note stands: the pitch part is seen in the last four states.
enum TNoteReadState : uint8_t
{
    nrsStart,
    nrsAfterArcStarts,
    nrsAfterArticulations,
    nrsAfterGrace,
    nrsAfterPitches,
    nrsAfterDuration,
    nrsAfterControlOptions,
    nrsAfterArcEndings
};

bool PitchPartSeen(TNoteReadState AState)
{
    // This relies on the order of the enumerators: a new state must be placed on the correct side
    // of nrsAfterPitches.
    return AState >= nrsAfterPitches;
}

} // namespace

TNbx4PitchArray Pitches_FromABCText(const QString &AText)
{
    TrecNbx4ABCParseInfo_Note Info;
    int32_t Last = -1;
    // The end of the note is not checked, so text after it is ignored: "56" gives only the pitch
    // 5, while "[135]" gives three.
    if (!ABC_SymbolNote_Parse(AText, TRkRange::Create(0, int32_t(AText.size())), Info, Last)) return {};
    return Info.Pitches.Value;
}

bool ABC_SymbolNote_Parse(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_Note &AInfo, int32_t &ALast)
{
    AInfo.SetToInvalid();
    ALast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return false;

    const int32_t End = ARange.GetEndIndex();
    TNoteReadState State = nrsStart;
    // The note's tokens: at most seven, mostly two or three, which the list holds without a heap block.
    TNbx4ABCTokenInfoItemArray Tokens;
    int32_t P = ARange.StartIndex;
    // Kept apart from P, because P also moves over groups that are stored as no piece.
    int32_t LastPiece = -1;
    // The positions walked before the pitch part: none of them starts a note when this one fails.
    // A note that begins with its pitch part walks no run before it; only the others use the memo.
    TNbx4ABCNoteWordMemo *Memo
        = IsPitchPartStart(CharAt(AText, P)) ? nullptr : TNbx4ABCNoteWordMemo::For(AText, ARange);
    if (Memo) Memo->BeginRead();
    const auto Fail = [Memo]() {
        if (Memo) Memo->FailRead();
        return false;
    };

    // Stores one piece: its header, its token in the note's token list, and the walk's position.
    auto TakePiece = [&](TrecNbx4ABCParseInfo_PieceHeader &AHeader, TNbx4ABCParseInfoType AType,
                         TNbx4ABCTokenType ATokenType, int32_t AFirst, int32_t ALastOfPiece) {
        const TRkRange Range = TRkRange::Create2(AFirst, ALastOfPiece);
        SetPieceHeader(AHeader, AType, Range);
        Tokens.push_back(TrecNbx4ABCTokenInfoItem::Create(ATokenType, Range));
        LastPiece = ALastOfPiece;
        // AFirst is passed by value, so callers can hand in P itself although it is changed here.
        P = ALastOfPiece + 1;
    };

    while (P <= End) {
        const TRkRange Rest = TRkRange::Create2(P, End);
        const QChar C = CharAt(AText, P);
        int32_t Last = -1;
        // Reaching a position known to lead to no note settles this read as well. Fail then also
        // marks the positions walked on the way to it.
        if (Memo && !PitchPartSeen(State) && !Memo->Walk(P)) return Fail();

        if (IsPitchPartStart(C)) {
            if (PitchPartSeen(State)) break; // the next symbol begins here
            TNbx4PitchArray Pitches;
            if (C == u'[') {
                if (!ABC_SymbolNote_ParseChord(AText, Rest, Pitches, Last)) return Fail();
            } else {
                TrecNbx4Pitch Pitch;
                if (!ABC_SymbolNote_ParsePitch(AText, Rest, Pitch, Last)) return Fail();
                Pitches.push_back(Pitch);
            }
            AInfo.Pitches.Value = std::move(Pitches);
            TakePiece(AInfo.Pitches.Header, pitNote_Pithces, ttNote_Pitches, P, Last);
            State = nrsAfterPitches;
        } else if (C == u'(') {
            if (PitchPartSeen(State)) break;
            TNbx4ABCArcStartingsInfoItems Items;
            if (!ABC_SymbolNote_ParseArcStartings(AText, Rest, Items, Last)) return Fail();
            // ABC_SymbolNote_ParseArcStartings took the whole run in one step, so the later starts
            // never pass the Walk at the top of the loop and are recorded here. The result can be
            // dropped: a position that returns false is already marked.
            if (Memo)
                for (const TrecNbx4ABCArcStartingsInfoItem &Item : Items) Memo->Walk(Item.TextRange.StartIndex);
            AInfo.ArcStartings.Value = std::move(Items);
            TakePiece(AInfo.ArcStartings.Header, pitNote_ArcStartings, ttNote_ArcStartings, P, Last);
            State = nrsAfterArcStarts;
        } else if (C == u')') {
            // An arc cannot end before the note has its pitch.
            if (!PitchPartSeen(State)) return Fail();
            int32_t Count = 0;
            // The current character is a ")", so at least one is counted and the result needs no
            // check.
            ABC_SymbolNote_ParseArcEndings(AText, Rest, Count, Last);
            AInfo.ArcEndings.Value = Count;
            TakePiece(AInfo.ArcEndings.Header, pitNote_ArcEndings, ttNote_ArcEndings, P, Last);
            State = nrsAfterArcEndings;
        } else if (IsShorteningMark(C) || IsLengtheningMark(C)) {
            // Duration marks stand only directly after the pitch part; anywhere else the text is no note.
            if (State != nrsAfterPitches) return Fail();
            TNbx4Duration Duration = sd4th;
            ABC_SymbolNote_ParseDuration(AText, Rest, Duration, Last);
            AInfo.Duration.Value = Duration;
            TakePiece(AInfo.Duration.Header, pitNote_Duration, ttNote_Duration, P, Last);
            State = nrsAfterDuration;
        } else if (C == u'{') {
            int32_t GroupLast = -1;
            const TNbx4ABCNoteBraceGroupType GroupType = ABC_SymbolNote_ClassifyBraceGroup(AText, Rest, GroupLast);
            // An unclosed "{" fails the read even after the pitch part, where other unfitting text
            // would only end the note.
            if (GroupType == nbgtUnmatched) return Fail();
            const TRkRange Inside = TRkRange::Create2(P + 1, GroupLast - 1);
            // An empty group is stepped over without becoming a piece, so in "5{}" the note still
            // ends at the "5".
            if (GroupType == nbgtEmpty) {
                P = GroupLast + 1;
            } else if (PitchPartSeen(State)) {
                // After the pitch part, any other group belongs to what follows: in "5{(3}6" the
                // note ends at the "5".
                if (GroupType != nbgtControlOptions) break;
                TrecNbx4SymbolControlOptions Options;
                // The classification returned only the type and discarded the values, so the body
                // is read a second time to get them. Grace notes and articulations below do the
                // same.
                ABC_SymbolCommon_ParseControlOptionsBody(AText, Inside, Options);
                AInfo.ControlOptions.Value = Options;
                TakePiece(AInfo.ControlOptions.Header, pitSymbolControlOptions, ttControlOptions, P, GroupLast);
                State = nrsAfterControlOptions;
            } else if (GroupType == nbgtArcStarting) {
                TNbx4ABCArcStartingsInfoItems Items;
                if (!ABC_SymbolNote_ParseArcStartings(AText, Rest, Items, Last)) return Fail();
                if (Memo)
                    for (const TrecNbx4ABCArcStartingsInfoItem &Item : Items) Memo->Walk(Item.TextRange.StartIndex);
                AInfo.ArcStartings.Value = std::move(Items);
                // The piece ends at Last and not at GroupLast, because the run may go on with more
                // starts after this group.
                TakePiece(AInfo.ArcStartings.Header, pitNote_ArcStartings, ttNote_ArcStartings, P, Last);
                State = nrsAfterArcStarts;
            } else if (GroupType == nbgtGrace) {
                ABC_SymbolNote_ParseGracePitches(AText, Inside, AInfo.Grace.Value, AInfo.Grace.Value2);
                TakePiece(AInfo.Grace.Header, pitNote_Grace, ttNote_Grace, P, GroupLast);
                State = nrsAfterGrace;
            } else if (GroupType == nbgtArticulations) {
                ABC_SymbolNote_ParseArticulations(AText, Inside, AInfo.Articulations.Value);
                TakePiece(AInfo.Articulations.Header, pitNote_Articulations, ttNote_Articulations, P, GroupLast);
                State = nrsAfterArticulations;
            } else {
                // Such a group gets no token, yet it lies inside the note's text range, which
                // starts at ARange.StartIndex.
                P = GroupLast + 1; // before the pitch part any other group is passed over
            }
        } else {
            if (PitchPartSeen(State)) break;
            return Fail();
        }
    }
    if (!PitchPartSeen(State)) return Fail();

    // Without duration marks the header stays invalid, which tells an unmarked quarter from a
    // written duration.
    if (!AInfo.Duration.Header.IsValid()) AInfo.Duration.Value = sd4th;
    AInfo.aType = pitNote;
    // Ending at the last stored piece instead of P - 1 leaves trailing empty groups outside the
    // note.
    AInfo.ABCTextRange = TRkRange::Create2(ARange.StartIndex, LastPiece);
    AInfo.TokenItems = std::move(Tokens);
    ALast = LastPiece;
    return true;
}

bool ABC_SymbolNote_TextIsOneNote(const QString &AText)
{
    if (AText.isEmpty()) return false;
    TrecNbx4ABCParseInfo_Note AInfo;
    int32_t ALast = -1;
    // The read must also reach the last character: "56" reads a note but ends at index 0 instead
    // of 1, so it is not one note.
    return ABC_SymbolNote_Parse(AText, TRkRange::Create(0, int32_t(AText.size())), AInfo, ALast)
        && ALast == int32_t(AText.size()) - 1;
}
