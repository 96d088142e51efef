/*
 * Turns option lines of the form "Keyword = value, value, ..." into typed records, and records
 * back into lines. ReadOptionItem finds the type by its keyword, sets that type's record to
 * defaults and lets a TValueReader overwrite them in line order. ParseOptionItem can then copy the
 * record into the global DocOptions; UpdateOptions asks for that, while the section's reader only
 * collects items. The way back runs through GetValuesText and ToABCText into a text edit, so each
 * writer must list its values in the order its reader takes them.
 */
#include "Nbx4.ABC.SectionOptions.h"

#include "MyUtils.Format.h"
#include "MyUtils.Math.h"
#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.ABC.Common.h"
#include "Nbx4.ABC.DataToText.h"
#include "Nbx4.Basic.Globals.h"

#include <algorithm>
#include <array>
#include <climits>
#include <functional>

namespace {

// One row per option type: the keyword that names it and how many values its line may carry. Below
// MinCount no value is read at all; values beyond MaxCount are ignored.
struct TItemTypeInfo
{
    const char16_t *Keyword;
    int32_t MinCount;
    int32_t MaxCount;
};

// The row number is the type: ReadOptionItem casts a keyword's index to
// TNbx4SectionOptionItemType, and the count lookups index by it, so rows must follow the enum
// order. A missing row would still compile and leave a null keyword with zero counts at the end. A
// new value in a record needs its MaxCount raised too, or the reader stops before it.
constexpr std::array<TItemTypeInfo, Nbx4SectionOptionItemTypeCount> ItemTypeInfos = {{
    {u"Digit", 1, 3},
    {u"Paper", 1, 6},
    {u"HorzSpacing_AW", 1, 12},
    {u"HorzSpacing_Gap", 1, 6},
    {u"VertSpacing", 1, 4},
    {u"FitFactor", 4, 4},
    {u"Arc", 1, 5},
    {u"Accomp", 1, 2},
    {u"Chord", 1, 7},
    {u"DrumChar", 5, 5},
    {u"Lyric", 3, 4},
    {u"SpecialMeter", 1, 1},
}};

// Range checks of values read from the text. The values carry a few decimals at most, so the
// tolerance only keeps the bounds themselves on the side the check names.
constexpr float cEpsilon = 1.0e-5f;

using TFloatCheck = std::function<bool(float)>;

TFloatCheck AnyNumber()
{
    return [](float) { return true; };
}
TFloatCheck Above(float ABound)
{
    return [ABound](float V) { return Float_IsGreater(V, ABound, cEpsilon); };
}
TFloatCheck AtLeast(float ABound)
{
    return [ABound](float V) { return Float_IsGreaterOrEqual(V, ABound, cEpsilon); };
}
// Both bounds are allowed, so Between(1.0f, 5.0f) accepts 1 and 5 themselves.
TFloatCheck Between(float AMin, float AMax)
{
    return [AMin, AMax](
               float V) { return Float_IsGreaterOrEqual(V, AMin, cEpsilon) && Float_IsLessOrEqual(V, AMax, cEpsilon); };
}

// Reads the values of one line in order. Each reader returns True without touching its target
// once every value of the line has been consumed, so that a record is read by one chain of calls
// that stops at the first value that does not read or fails its check.
class TValueReader
{
public:
    // Text and item are held by reference and must outlive the reader. ACount must not exceed the
    // number of AItem.ValueRanges, because Current() indexes them unchecked; ReadOptionItem passes
    // the smaller of the values found and the type's MaxCount.
    TValueReader(const QString &AText, TrecNbx4ABCParseInfo_OptionItem &AItem, int32_t ACount)
        : FText(AText)
        , FItem(AItem)
        , FCount(ACount)
    {
    }

    bool Done() const { return FIndex >= FCount; }

    bool Float(float &AValue, const TFloatCheck &ACheck)
    {
        // A missing value counts as success and the target keeps what it held, which is the
        // default set by Initialize.
        if (Done()) return true;
        float V = 0.0f;
        int32_t Last = -1;
        // The value goes into a local and is checked before it is stored, so a rejected value
        // leaves both the target and the reading position as they were.
        if (!ABC_Scan_ReadFloat(FText, Current(), V, Last) || !ACheck(V)) return false;
        AValue = V;
        Accept();
        return true;
    }

    // Takes two values of the line, X then Y; when X fails, Y is not tried.
    bool Point(TGPPointF &APoint) { return Float(APoint.X, AnyNumber()) && Float(APoint.Y, AnyNumber()); }

    bool Integer(int32_t &AValue, int32_t AMin, int32_t AMax)
    {
        if (Done()) return true;
        int32_t V = 0;
        int32_t Last = -1;
        // AMin and AMax are themselves allowed.
        if (!ABC_Scan_ReadInteger(FText, Current(), V, Last) || V < AMin || V > AMax) return false;
        AValue = V;
        Accept();
        return true;
    }

    bool Bool(bool &AValue)
    {
        if (Done()) return true;
        bool V = false;
        int32_t Last = -1;
        if (!ABC_Scan_ReadBool(FText, Current(), true, V, Last)) return false;
        AValue = V;
        Accept();
        return true;
    }

    // A sub-style keyword filling the whole value, in any case.
    bool SubStyle(TNbx4NoteSubStyle &AValue)
    {
        if (Done()) return true;
        const TRkRange R = Current();
        int32_t Index = -1;
        int32_t Last = -1;
        // A match must end where the value ends, so a keyword followed by other characters is
        // refused. The index is cast straight to the enum, so the keyword list has to begin with
        // the enumerator of value 0 and follow the enum without gaps.
        if (!ABC_Scan_MatchLongestKeyword(FText, R, ABC_SectionOptions_NoteSubStyleKeywords(), false, true, Index, Last)
            || Last != R.GetEndIndex())
            return false;
        AValue = static_cast<TNbx4NoteSubStyle>(Index);
        Accept();
        return true;
    }

    // The reference duration: "4th", "8th" or "16th" exactly; any other text keeps the 16th and
    // is no error.
    bool RefDuration(TNbx4Duration &AValue)
    {
        if (Done()) return true;
        const TRkRange R = Current();
        if (ABC_Scan_RangeTextEquals(FText, R, QStringLiteral("4th")))
            AValue = sd4th;
        else if (ABC_Scan_RangeTextEquals(FText, R, QStringLiteral("8th")))
            AValue = sd8th;
        else
            AValue = sd16th;
        // Reached for unknown text as well: the value is consumed, and the next reader goes on
        // with the value after it.
        Accept();
        return true;
    }

private:
    // Valid only while Done() is false.
    const TRkRange &Current() const { return FItem.ValueRanges[FIndex]; }

    void Accept()
    {
        // The range is copied before FIndex moves on, since Current() would then give the next
        // value. An empty value is consumed but gets no token and does not move the item's end,
        // which therefore stays at the last value that has text.
        const TRkRange R = Current();
        ++FIndex;
        if (!R.IsNonEmpty()) return;
        FItem.AddTokenItem(ttOptionValue, R);
        FItem.Header.ABCTextRange.SetEndIndex(R.GetEndIndex());
    }

    const QString &FText;
    TrecNbx4ABCParseInfo_OptionItem &FItem;
    int32_t FCount;
    int32_t FIndex = 0;
};

// ---- Readers of the twelve items --------------------------------------------------------------

bool ReadDigit(TValueReader &R, TrecNbx4DocOptionsParam_Digit &P)
{
    // A document may give faces 0..10; only four exist, so larger ones show the last.
    int32_t Face = P.Face;
    // Read through a local integer because faces up to 10 are legal in the text: 7 is stored as
    // dfFace3, while 11 fails the line. When the line has no more values, the default face passes
    // through unchanged.
    if (!R.Integer(Face, 0, 10)) return false;
    P.Face = static_cast<TNbx4DigitFace>(std::min<int32_t>(Face, dfFace3));
    // A digit without height or width would later be divided by.
    return R.Float(P.Height, Above(0.0f)) && R.Float(P.WHRatio, Above(0.0f));
}

bool ReadPaper(TValueReader &R, TrecNbx4DocOptionsParam_Paper &P)
{
    // Width and height must exceed 10, so 10 itself is refused. With only these two on the line,
    // the margins keep their defaults, and the room check below then tests the new size against
    // those default margins.
    if (!(R.Float(P.Width, Above(10.0f)) && R.Float(P.Height, Above(10.0f)) && R.Float(P.MarginLeft, AtLeast(0.0f))
            && R.Float(P.MarginRight, AtLeast(0.0f)) && R.Float(P.MarginTop, AtLeast(0.0f))
            && R.Float(P.MarginBottom, AtLeast(0.0f))))
        return false;
    // Margins that leave no room would turn the layout's scale factors negative.
    return Float_IsPositive(P.GetLayoutWidth(), cEpsilon) && Float_IsPositive(P.GetLayoutHeight(), cEpsilon);
}

bool ReadHorzSpacing_AW(TValueReader &R, TrecNbx4DocOptionsParam_HorzSpacing_AWCoef &P)
{
    if (!(R.RefDuration(P.RefDuration) && R.Float(P.RefAWCoef, Between(1.0f, 5.0f))
            && R.Float(P.PowerFactor, Between(0.0f, 1.0f)) && R.Bool(P.bUseAWCoefTable)))
        return false;
    // The table takes what is left after the four leading values. A line with six values sets the
    // first two entries and leaves the others at their defaults.
    for (float &Entry : P.AWCoefTable)
        if (!R.Float(Entry, AtLeast(1.0f))) return false;
    return true;
}

bool ReadHorzSpacing_Gap(TValueReader &R, TrecNbx4DocOptionsParam_HorzSpacing_MinGapCoef &P)
{
    return R.Float(P.Note_Note, AtLeast(0.0f)) && R.Float(P.Note_Note_FullBeat, AtLeast(0.0f))
        && R.Float(P.Note_Note_NonFullBeat_To4th, AtLeast(0.0f)) && R.Float(P.Note_Barline, AtLeast(0.0f))
        && R.Float(P.Note_Other, AtLeast(0.0f)) && R.Bool(P.bNoteBarlineGapIsFixed);
}

bool ReadVertSpacing(TValueReader &R, TrecNbx4DocOptionsParam_VertSpacing &P)
{
    // No range applies here: a coefficient that reads as a number is accepted.
    return R.Float(P.GapCoef_TitleBlock_Score, AnyNumber()) && R.Float(P.GapCoef_Score_Lyric, AnyNumber())
        && R.Float(P.GapCoef_Lyric_Lyric, AnyNumber()) && R.Float(P.GapCoef_Lyric_Score, AnyNumber());
}

bool ReadFitFactor(TValueReader &R, TrecNbx4DocOptionsParam_FitFactor &P)
{
    return R.Float(P.MaxFactorForFitWidth, AnyNumber()) && R.Bool(P.bFitWidthForLastLine)
        && R.Float(P.MaxFactorForFitHeight, AnyNumber()) && R.Bool(P.bFitHeightForLastPage);
}

bool ReadArc(TValueReader &R, TrecNbx4DocOptionsParam_Arc &P)
{
    // The locals are needed because the reader fills an int32_t, not an enum; each is cast only
    // after its range check. A later failure does not undo a shape already stored, but ReadValues
    // then returns false and the record is not applied.
    int32_t Shape = P.DefaultShape;
    int32_t Case = P.CaseForConvertToFlat;
    if (!R.Integer(Shape, 0, 3)) return false;
    P.DefaultShape = static_cast<TNbx4SymbolArcShape>(Shape);
    if (!R.Integer(Case, 0, 4)) return false;
    P.CaseForConvertToFlat = static_cast<TNbx4CaseForArcConvertToFlat>(Case);
    return R.Float(P.MaxLengthForConvertToFlat, AtLeast(1.0f)) && R.Float(P.GapCoefY_Arc_Underlay, AtLeast(0.0f))
        && R.Float(P.GapCoefY_Arcs, AtLeast(0.0f));
}

bool ReadAccomp(TValueReader &R, TrecNbx4DocOptionsParam_Accomp &P)
{
    return R.SubStyle(P.NoteSubStyle) && R.Bool(P.bAccompMarkerBreakUnderline);
}

bool ReadChord(TValueReader &R, TrecNbx4DocOptionsParam_Chord &P)
{
    return R.SubStyle(P.NoteSubStyle) && R.Bool(P.bUseCommonRightDuration)
        && R.Float(P.CommonRightDurationPosYCoef, AnyNumber()) && R.Bool(P.NoteSpacing.bGapMode)
        && R.Float(P.NoteSpacing.SpacingCoef_GapMode, AnyNumber())
        && R.Float(P.NoteSpacing.SpacingCoef_NonGapMode, AnyNumber()) && R.Bool(P.bEnableSamePitch);
}

bool ReadDrumPitchChar(TValueReader &R, TrecNbx4DocOptionsParam_DrumPitchChar &P)
{
    // The two points take two values each, which with the scale makes the five values the table
    // demands for this type.
    return R.Point(P.ExternalFont_OffsetCoef) && R.Point(P.CoreFont_OffsetCoef)
        && R.Float(P.CoreFont_Scale, AnyNumber());
}

bool ReadLyric(TValueReader &R, TrecNbx4DocOptionsParam_Lyric &P)
{
    if (!(R.Bool(P.bCompressBiaoDian) && R.Float(P.GapBetweenLyrics, AnyNumber())
            && R.Float(P.GapBetweenEnglishLyrics, AnyNumber())))
        return false;
    int32_t Type = P.CompressType;
    // The full integer range is let through on purpose of the line below: an unknown compress type
    // falls back to lctNormal instead of failing the whole line. With three values on the line,
    // the default type is kept.
    if (!R.Integer(Type, INT32_MIN, INT32_MAX)) return false;
    P.CompressType
        = (Type >= lctNormal && Type <= lctCompressY) ? static_cast<TNbx4LyricCompressType>(Type) : lctNormal;
    return true;
}

bool ReadSpecialMeter(TValueReader &R, TrecNbx4DocOptionsParam_SpecialMeter &P)
{
    return R.Bool(P.bUCDVIs4thDotForMeter38);
}

// Fills just the record that belongs to AItem.ItemType, so Initialize must have run before. False
// means that some value did not read or failed its check; values ahead of it are already stored in
// the record.
bool ReadValues(TValueReader &R, TrecNbx4ABCParseInfo_OptionItem &AItem)
{
    switch (AItem.ItemType) {
    case soitDigit:
        return ReadDigit(R, AItem.Param_Digit);
    case soitPaper:
        return ReadPaper(R, AItem.Param_Paper);
    case soitHorzSpacing_AW:
        return ReadHorzSpacing_AW(R, AItem.Param_HorzSpacing_AW);
    case soitHorzSpacing_Gap:
        return ReadHorzSpacing_Gap(R, AItem.Param_HorzSpacing_Gap);
    case soitVertSpacing:
        return ReadVertSpacing(R, AItem.Param_VertSpacing);
    case soitFitFactor:
        return ReadFitFactor(R, AItem.Param_FitFactor);
    case soitArc:
        return ReadArc(R, AItem.Param_Arc);
    case soitAccomp:
        return ReadAccomp(R, AItem.Param_Accomp);
    case soitChord:
        return ReadChord(R, AItem.Param_Chord);
    case soitDrumPitchChar:
        return ReadDrumPitchChar(R, AItem.Param_DrumPitchChar);
    case soitLyric:
        return ReadLyric(R, AItem.Param_Lyric);
    case soitSpecialMeter:
        return ReadSpecialMeter(R, AItem.Param_SpecialMeter);
    }
    // Reached only when ItemType is none of the listed enumerators; the line then counts as not
    // fully read.
    return false;
}

// ---- Writers ----------------------------------------------------------------------------------

QString Join(const QStringList &AValues)
{
    // The comma is the separator ReadOptionItem splits at.
    return AValues.join(QStringLiteral(", "));
}

QString F(float AValue, int32_t ADecimals)
{
    return Format_Fixed(AValue, ADecimals);
}

QString RefDurationText(TNbx4Duration ADuration)
{
    // Durations other than the 4th and 8th are written as "16th", the same fallback the reader
    // uses.
    if (ADuration == sd4th) return QStringLiteral("4th");
    if (ADuration == sd8th) return QStringLiteral("8th");
    return QStringLiteral("16th");
}

QString ValuesText_Paper(const TrecNbx4DocOptionsParam_Paper &P)
{
    // Values are positional, so only a tail of them can be left out. Default margins shorten the
    // line to width and height, and a wholly default record gives no text. This relies on the
    // IsDefault tests agreeing with SetToDefault, which supplies the omitted values when the line
    // is read again.
    if (P.IsDefault_All()) return QString();
    if (P.IsDefault_AfterHeight()) return Join({F(P.Width, 0), F(P.Height, 0)});
    return Join({F(P.Width, 0), F(P.Height, 0), F(P.MarginLeft, 0), F(P.MarginRight, 0), F(P.MarginTop, 0),
        F(P.MarginBottom, 0)});
}

QString ValuesText_HorzSpacing_AW(const TrecNbx4DocOptionsParam_HorzSpacing_AWCoef &P)
{
    // The table entries are joined without blanks; the line still reads as twelve values.
    QStringList Table;
    for (float Entry : P.AWCoefTable) Table.append(F(Entry, 3));
    return Join({RefDurationText(P.RefDuration), F(P.RefAWCoef, 3), F(P.PowerFactor, 3), Format_Bool(P.bUseAWCoefTable),
        Table.join(u',')});
}

QString ValuesText_Arc(const TrecNbx4DocOptionsParam_Arc &P)
{
    if (P.IsDefault_All()) return QString();
    // The line carries one, three or five values. A changed gap forces out the convert case and
    // the maximum length too, even when those are defaults, because the reader assigns values by
    // position.
    if (P.IsDefault_After_DefaultShape()) return Format_Int(P.DefaultShape);
    QStringList Values {
        Format_Int(P.DefaultShape), Format_Int(P.CaseForConvertToFlat), F(P.MaxLengthForConvertToFlat, 1)};
    if (!P.IsDefault_After_MaxLengthForConvertToFlat())
        Values << F(P.GapCoefY_Arc_Underlay, 2) << F(P.GapCoefY_Arcs, 2);
    return Join(Values);
}

} // namespace

// ---- Tables -------------------------------------------------------------------------------------

const QStringList &ABC_SectionOptions_Keywords()
{
    // Built once, on first use, in row order, so that a position in the list is also the item
    // type.
    static const QStringList Keywords = [] {
        QStringList L;
        for (const TItemTypeInfo &Info : ItemTypeInfos) L.append(QString::fromUtf16(Info.Keyword));
        return L;
    }();
    return Keywords;
}

int32_t ABC_SectionOptions_MinValueCount(TNbx4SectionOptionItemType AType)
{
    // AType indexes the table unchecked, so it must be a real enumerator.
    return ItemTypeInfos[AType].MinCount;
}

int32_t ABC_SectionOptions_MaxValueCount(TNbx4SectionOptionItemType AType)
{
    return ItemTypeInfos[AType].MaxCount;
}

const QStringList &ABC_SectionOptions_NoteSubStyleKeywords()
{
    static const QStringList Keywords = [] {
        QStringList L;
        // Uses the writer's own names, so a sub-style written by GetValuesText is among the
        // keywords that SubStyle matches.
        for (int32_t i = nssNormal; i <= nssItalicGrace; ++i)
            L.append(ABC_DataToText_NoteSubStyle(static_cast<TNbx4NoteSubStyle>(i)));
        return L;
    }();
    return Keywords;
}

// ---- Option item --------------------------------------------------------------------------------

void TrecNbx4ABCParseInfo_OptionItem::Initialize_Digit()
{
    // Only the record of the chosen type is reset; the other Param members keep what they held.
    // Reading, writing and applying therefore all select the record by ItemType.
    ItemType = soitDigit;
    Param_Digit.SetToDefault();
}
void TrecNbx4ABCParseInfo_OptionItem::Initialize_Paper()
{
    ItemType = soitPaper;
    Param_Paper.SetToDefault();
}
void TrecNbx4ABCParseInfo_OptionItem::Initialize_HorzSpacing_AW()
{
    ItemType = soitHorzSpacing_AW;
    Param_HorzSpacing_AW.SetToDefault();
}
void TrecNbx4ABCParseInfo_OptionItem::Initialize_HorzSpacing_Gap()
{
    ItemType = soitHorzSpacing_Gap;
    Param_HorzSpacing_Gap.SetToDefault();
}
void TrecNbx4ABCParseInfo_OptionItem::Initialize_VertSpacing()
{
    ItemType = soitVertSpacing;
    Param_VertSpacing.SetToDefault();
}
void TrecNbx4ABCParseInfo_OptionItem::Initialize_FitFactor()
{
    ItemType = soitFitFactor;
    Param_FitFactor.SetToDefault();
}
void TrecNbx4ABCParseInfo_OptionItem::Initialize_Arc()
{
    ItemType = soitArc;
    Param_Arc.SetToDefault();
}
void TrecNbx4ABCParseInfo_OptionItem::Initialize_Accomp()
{
    ItemType = soitAccomp;
    Param_Accomp.SetToDefault();
}
void TrecNbx4ABCParseInfo_OptionItem::Initialize_Chord()
{
    ItemType = soitChord;
    Param_Chord.SetToDefault();
}
void TrecNbx4ABCParseInfo_OptionItem::Initialize_DrumPitchChar()
{
    ItemType = soitDrumPitchChar;
    Param_DrumPitchChar.SetToDefault();
}
void TrecNbx4ABCParseInfo_OptionItem::Initialize_Lyric()
{
    ItemType = soitLyric;
    Param_Lyric.SetToDefault();
}
void TrecNbx4ABCParseInfo_OptionItem::Initialize_SpecialMeter()
{
    ItemType = soitSpecialMeter;
    Param_SpecialMeter.SetToDefault();
}

// Touches the type and its record but not Header, NameRange or ValueRanges, so ReadOptionItem can
// call it after filling those.
void TrecNbx4ABCParseInfo_OptionItem::Initialize(TNbx4SectionOptionItemType AType)
{
    switch (AType) {
    case soitDigit:
        return Initialize_Digit();
    case soitPaper:
        return Initialize_Paper();
    case soitHorzSpacing_AW:
        return Initialize_HorzSpacing_AW();
    case soitHorzSpacing_Gap:
        return Initialize_HorzSpacing_Gap();
    case soitVertSpacing:
        return Initialize_VertSpacing();
    case soitFitFactor:
        return Initialize_FitFactor();
    case soitArc:
        return Initialize_Arc();
    case soitAccomp:
        return Initialize_Accomp();
    case soitChord:
        return Initialize_Chord();
    case soitDrumPitchChar:
        return Initialize_DrumPitchChar();
    case soitLyric:
        return Initialize_Lyric();
    case soitSpecialMeter:
        return Initialize_SpecialMeter();
    }
}

// ItemType and the Param records are left as they were; they mean nothing until Initialize is
// called again.
void TrecNbx4ABCParseInfo_OptionItem::SetToInvalid()
{
    Header.SetToInvalid();
    NameRange.SetToInvalid();
    ValueRanges.clear();
}

void TrecNbx4ABCParseInfo_OptionItem::AddTokenItem(TNbx4ABCTokenType AType, const TRkRange &ARange)
{
    Header.TokenItems.push_back(TrecNbx4ABCTokenInfoItem::Create(AType, ARange));
}

// Each case must match the corresponding Read function in the order of its values. An empty result
// comes from a Paper or Arc record that is wholly default, and ToABCText passes that on as an
// empty line.
QString TrecNbx4ABCParseInfo_OptionItem::GetValuesText() const
{
    switch (ItemType) {
    case soitDigit:
        return Join({Format_Int(Param_Digit.Face), F(Param_Digit.Height, 2), F(Param_Digit.WHRatio, 2)});
    case soitPaper:
        return ValuesText_Paper(Param_Paper);
    case soitHorzSpacing_AW:
        return ValuesText_HorzSpacing_AW(Param_HorzSpacing_AW);
    case soitHorzSpacing_Gap: {
        const auto &P = Param_HorzSpacing_Gap;
        return Join({F(P.Note_Note, 3), F(P.Note_Note_FullBeat, 3), F(P.Note_Note_NonFullBeat_To4th, 3),
            F(P.Note_Barline, 3), F(P.Note_Other, 3), Format_Bool(P.bNoteBarlineGapIsFixed)});
    }
    case soitVertSpacing: {
        const auto &P = Param_VertSpacing;
        return Join({F(P.GapCoef_TitleBlock_Score, 2), F(P.GapCoef_Score_Lyric, 2), F(P.GapCoef_Lyric_Lyric, 2),
            F(P.GapCoef_Lyric_Score, 2)});
    }
    case soitFitFactor: {
        const auto &P = Param_FitFactor;
        return Join({F(P.MaxFactorForFitWidth, 2), Format_Bool(P.bFitWidthForLastLine), F(P.MaxFactorForFitHeight, 2),
            Format_Bool(P.bFitHeightForLastPage)});
    }
    case soitArc:
        return ValuesText_Arc(Param_Arc);
    case soitAccomp:
        return Join({ABC_DataToText_NoteSubStyle(Param_Accomp.NoteSubStyle),
            Format_Bool(Param_Accomp.bAccompMarkerBreakUnderline)});
    case soitChord: {
        const auto &P = Param_Chord;
        // ReadChord expects three values where the note spacing text stands: the gap mode flag,
        // the coefficient for gap mode, then the one for non-gap mode.
        return Join({ABC_DataToText_NoteSubStyle(P.NoteSubStyle), Format_Bool(P.bUseCommonRightDuration),
            F(P.CommonRightDurationPosYCoef, 2), P.NoteSpacing.ToABCText(), Format_Bool(P.bEnableSamePitch)});
    }
    case soitDrumPitchChar: {
        const auto &P = Param_DrumPitchChar;
        return Join({F(P.ExternalFont_OffsetCoef.X, 2), F(P.ExternalFont_OffsetCoef.Y, 2),
            F(P.CoreFont_OffsetCoef.X, 2), F(P.CoreFont_OffsetCoef.Y, 2), F(P.CoreFont_Scale, 2)});
    }
    case soitLyric: {
        const auto &P = Param_Lyric;
        return Join({Format_Bool(P.bCompressBiaoDian), F(P.GapBetweenLyrics, 1), F(P.GapBetweenEnglishLyrics, 1),
            Format_Int(P.CompressType)});
    }
    case soitSpecialMeter:
        return Format_Bool(Param_SpecialMeter.bUCDVIs4thDotForMeter38);
    }
    return QString();
}

QString TrecNbx4ABCParseInfo_OptionItem::ToABCText() const
{
    const QString Values = GetValuesText();
    if (Values.isEmpty()) return QString();
    return ABC_SectionOptions_Keywords()[ItemType] + QStringLiteral(" = ") + Values;
}

// The whole record is copied, including values the line did not give. After a Paper line with
// margins, a later "Paper = 210, 297" puts the default margins back instead of keeping the earlier
// ones.
void TrecNbx4ABCParseInfo_OptionItem::ApplyTo(TrecNbx4DocOptions &AOptions) const
{
    switch (ItemType) {
    case soitDigit:
        AOptions.Param_MainDigit = Param_Digit;
        break;
    case soitPaper:
        AOptions.Param_Paper = Param_Paper;
        break;
    case soitHorzSpacing_AW:
        AOptions.Param_HorzSpacing_AW = Param_HorzSpacing_AW;
        break;
    case soitHorzSpacing_Gap:
        AOptions.Param_HorzSpacing_Gap = Param_HorzSpacing_Gap;
        break;
    case soitVertSpacing:
        AOptions.Param_VertSpacing = Param_VertSpacing;
        break;
    case soitFitFactor:
        AOptions.Param_FitFactor = Param_FitFactor;
        break;
    case soitArc:
        AOptions.Param_Arc = Param_Arc;
        break;
    case soitAccomp:
        AOptions.Param_Accomp = Param_Accomp;
        break;
    case soitChord:
        AOptions.Param_Chord = Param_Chord;
        break;
    case soitDrumPitchChar:
        AOptions.Param_DrumPitchChar = Param_DrumPitchChar;
        break;
    case soitLyric:
        AOptions.Param_Lyric = Param_Lyric;
        break;
    case soitSpecialMeter:
        AOptions.Param_SpecialMeter = Param_SpecialMeter;
        break;
    }
}

// ---- Section ------------------------------------------------------------------------------------

void TrecNbx4ABCParseInfo_Section_Options::Clear()
{
    ABCTextRange_SectionName.SetToInvalid();
    ABCTextRange_All.SetToInvalid();
    Buffer.clear();
}

// ---- Reading a line -----------------------------------------------------------------------------

namespace {

// Reads one option line without applying it; bAllRead tells whether every value read and passed its
// check.
bool ReadOptionItem(const QString &AText, const TRkRange &ALineRange, TrecNbx4ABCParseInfo_OptionItem &AItem,
    int32_t &AEndPos, bool &bAllRead)
{
    // The outputs are set before the first return, so a line refused up to the keyword match
    // leaves an invalid item, an end of -1 and bAllRead false.
    bAllRead = false;
    AItem.SetToInvalid();
    AEndPos = -1;
    if (!ABC_Scan_RangeIsValid(AText, ALineRange)) return false;

    TRkRange Name;
    std::vector<TRkRange> Values;
    int32_t Last = -1;
    if (!ABC_Scan_SplitNameAndValues(AText, ALineRange, u',', u'=', true, true, Name, Values, Last)) return false;

    // The longest keyword must cover the whole name, so that "Paper2" names nothing.
    int32_t Index = -1;
    int32_t KeywordLast = -1;
    if (!ABC_Scan_MatchLongestKeyword(AText, Name, ABC_SectionOptions_Keywords(), false, true, Index, KeywordLast)
        || KeywordLast != Name.GetEndIndex())
        return false;
    // The keyword list follows the enum order, so the index found is the type.
    const auto Type = static_cast<TNbx4SectionOptionItemType>(Index);

    AItem.Header.aType = pitOption;
    // The range starts as the name alone; each value accepted later moves its end forward.
    AItem.Header.ABCTextRange = Name;
    AItem.AddTokenItem(ttOpionName, Name);
    AItem.NameRange = Name;
    AItem.ValueRanges = Values;
    // Defaults must be in place before any value is read, because values missing from the line are
    // simply not touched.
    AItem.Initialize(Type);
    AEndPos = AItem.Header.ABCTextRange.GetEndIndex();

    const int32_t Count = static_cast<int32_t>(Values.size());
    // A line with too few values is still an option line, but bAllRead stays false and nothing
    // gets applied: "DrumChar = 1, 2" returns true. FitFactor is the exception, where fewer than
    // four values mean that the line is no option at all.
    if (Count < ABC_SectionOptions_MinValueCount(Type)) return Type != soitFitFactor;

    // Surplus values are cut off here: of four values on a Digit line the first three are read,
    // and the fourth gets no token.
    TValueReader Reader(AText, AItem, std::min(Count, ABC_SectionOptions_MaxValueCount(Type)));
    bAllRead = ReadValues(Reader, AItem);
    AEndPos = AItem.Header.ABCTextRange.GetEndIndex();
    // A bad value does not make the line something else. "Digit = 2, -1, 0.6" returns true with
    // bAllRead false, and the item's range ends at the "2", the last value accepted.
    return true;
}

} // namespace

// True means that the line names an option, not that its values are good. The global DocOptions
// change only when every value read and bParseOnly is false, so a line is applied as a whole or
// not at all.
bool ParseOptionItem(const QString &AText, const TRkRange &ALineRange, TrecNbx4ABCParseInfo_OptionItem &AItem,
    bool bParseOnly, int32_t &AEndPos)
{
    bool bAllRead = false;
    if (!ReadOptionItem(AText, ALineRange, AItem, AEndPos, bAllRead)) return false;
    if (bAllRead && !bParseOnly) AItem.ApplyTo(Nbx4Globals().DocOptions);
    return true;
}

// Tells whether the line written for an item would be read back in full. Writing rounds, so a
// legal record can produce a refused line: a paper width of 10.4 passes the check but is written
// as "10", which does not exceed 10. It does not compare the values read with the original ones.
bool ABC_SectionOptions_TextHolds(const TrecNbx4ABCParseInfo_OptionItem &AItem)
{
    const QString ALine = AItem.ToABCText();
    // No text means the defaults, so there is nothing that could fail to read.
    if (ALine.isEmpty()) return true;
    TrecNbx4ABCParseInfo_OptionItem ARead;
    int32_t AEndPos = -1;
    bool bAllRead = false;
    return ReadOptionItem(ALine, TRkRange::Create(0, int32_t(ALine.size())), ARead, AEndPos, bAllRead) && bAllRead;
}

// ---- The section's reader -----------------------------------------------------------------------

bool ABC_SectionOptions_IsItem(const QString &AText, const TRkRange &ARange)
{
    TrecNbx4ABCParseInfo_OptionItem Item;
    int32_t EndPos = -1;
    // Parse-only, so asking what a line is leaves DocOptions alone. Lines with bad values also
    // count as items.
    return ParseOptionItem(AText, ARange, Item, true, EndPos);
}

// Appends the item even when some of its values failed; it then holds the values read before the
// failure and defaults for the rest. Lines of the same type are all kept, in the order they are
// read.
bool ABC_SectionOptions_ParseAndAppend(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_Section_Options &ASection, int32_t &ALast)
{
    TrecNbx4ABCParseInfo_OptionItem Item;
    if (!ParseOptionItem(AText, ARange, Item, true, ALast)) return false;
    ASection.AddItem(Item);
    return true;
}

// ---- Applying the options -----------------------------------------------------------------------

void TNbx4ABCBuffer::UpdateOptions() const
{
    // Lines are applied from top to bottom, so of two good lines of one type the later one wins.
    // Nothing is reset first: a type without a good line keeps what DocOptions already holds. The
    // method is const for the buffer, yet it changes that global.
    for (int32_t i = 0; i < GetABCLinesCount(); ++i) {
        // The test for an empty list must come before front() below. Only the first stretch
        // outside comments is read as the option.
        if (LineTypeArray[i] != altSectionOptions_Item || NonCommentRangesArrayArray[i].empty()) continue;
        TrecNbx4ABCParseInfo_OptionItem Item;
        int32_t EndPos = -1;
        // The result is not needed: a line that does not read in full has simply not been applied.
        ParseOptionItem(GetABCText(), NonCommentRangesArrayArray[i].front(), Item, false, EndPos);
    }
}

// ---- Writing option lines -------------------------------------------------------------------

namespace {
// The text range of the first option line of a type (its keyword to its last value, so that a
// comment after it stays); invalid when the section has none.
TRkRange FirstItemRangeOfType(const TrecNbx4ABCParseInfo_Section_Options &ASection, TNbx4SectionOptionItemType AType)
{
    for (const TrecNbx4ABCParseInfo_OptionItem &Item : ASection.Buffer)
        if (Item.ItemType == AType) return Item.Header.ABCTextRange;
    return TRkRange::Invalid();
}
} // namespace

// The range to replace is looked up in Section_Options, so it fits only the text that section was
// parsed from. When the type has no line yet, the range is invalid and there is nothing to
// replace.
TrecNbx4ABCTextReplaceItem TNbx4ABCBuffer::SectionOptions_EditItem(const TrecNbx4ABCParseInfo_OptionItem &AItem) const
{
    return SectionItems_EditItem(
        astOptions, TrecNbx4SectionItemEdit {AItem.ToABCText(), FirstItemRangeOfType(Section_Options, AItem.ItemType)});
}

TNbx4ABCTextReplaceItems TNbx4ABCBuffer::SectionOptions_EditItems(
    const std::vector<TrecNbx4ABCParseInfo_OptionItem> &AItems) const
{
    // All ranges are looked up before any edit is made, so they refer to the same text and are
    // handed over together. Two items of one type would get the same range, so a type should occur
    // once in AItems.
    std::vector<TrecNbx4SectionItemEdit> Edits;
    for (const auto &Item : AItems)
        Edits.push_back(TrecNbx4SectionItemEdit {Item.ToABCText(), FirstItemRangeOfType(Section_Options, Item.ItemType)});
    return SectionItems_EditItems(astOptions, Edits);
}
