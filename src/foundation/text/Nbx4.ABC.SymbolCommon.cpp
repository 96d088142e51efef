/*
 * Turns the syntax pieces that score items share into text and reads them back. Readers are
 * chained by position: each reports the last character it took, and the next one starts just after
 * it inside the same outer range. Several readers work on a local result and assign the output
 * only at the end, so a failed read leaves the caller's value alone; the location and verse prefix
 * readers reset their output first instead. Stored indexes are 0-based and the text counts from 1,
 * so writers add 1 and readers subtract it. The lyric defaults also depend on shared state, the
 * document options.
 */
#include "Nbx4.ABC.SymbolCommon.h"

#include "MyUtils.Format.h"
#include "MyUtils.Math.h"
#include "Nbx4.ABC.Common.h"
#include "Nbx4.ABC.DataToText.h"
#include "Nbx4.Basic.Globals.h"

namespace {

// The position of a keyword is the numeric value of its hide level, in both directions: shlAll is
// 1 and is written "None", shlOther is 7 and is written "Note". The list and the enum must keep
// the same order, or existing text would change its meaning.
const QStringList &HideLevelKeywords()
{
    static const QStringList Keywords = {QStringLiteral("All"), QStringLiteral("None"), QStringLiteral("UnderlineOnly"),
        QStringLiteral("DigitExclude"), QStringLiteral("UnderlineOnly2"), QStringLiteral("DigitExclude2"),
        QStringLiteral("Other"), QStringLiteral("Note")};
    return Keywords;
}

// Indexed by TNbx4UnderlineConnectType in the same way, so "Connect" at position 1 stands for
// ulctAlwaysConnect.
const QStringList &UnderlineConnectKeywords()
{
    static const QStringList Keywords
        = {QStringLiteral("Auto"), QStringLiteral("Connect"), QStringLiteral("Unconnect")};
    return Keywords;
}

// The range from APos to the end of ARange (empty when APos is past it).
TRkRange RestOf(const TRkRange &ARange, int32_t APos)
{
    return TRkRange::Create2(APos, ARange.GetEndIndex());
}

// The range is tested before the character, so a position outside ARange gives false even when the
// text goes on there. Readers rely on this to probe Last + 1 without a bounds check of their own.
bool CharIs(const QString &AText, const TRkRange &ARange, int32_t APos, QChar C)
{
    return ARange.Include(APos) && ABC_Scan_CharAt(AText, APos) == C;
}

// A coefficient written with three decimals, an exact 0 as "0".
QString CoefText(float AValue)
{
    return AValue == 0.0f ? QStringLiteral("0") : Format_Fixed(AValue, 3);
}

} // namespace

// ---- Token lists ----------------------------------------------------------------------------

void ABC_SymbolCommon_AddTokenItem(TNbx4ABCTokenInfoItemArray &AItems, TNbx4ABCTokenType AType, const TRkRange &ARange)
{
    AItems.push_back(TrecNbx4ABCTokenInfoItem::Create(AType, ARange));
}

// The new items go behind the existing ones in their own order, so a search for the first token of
// a type still prefers those already in AItems.
void ABC_SymbolCommon_AddTokenItems(TNbx4ABCTokenInfoItemArray &AItems, const TNbx4ABCTokenInfoItemArray &ANewItems)
{
    AItems.insert(AItems.end(), ANewItems.begin(), ANewItems.end());
}

// AItem is written only on a hit; without one it keeps what the caller put there.
bool ABC_SymbolCommon_FindTokenItem(
    const TNbx4ABCTokenInfoItemArray &AItems, TNbx4ABCTokenType AType, TrecNbx4ABCTokenInfoItem &AItem)
{
    for (const TrecNbx4ABCTokenInfoItem &Item : AItems) {
        if (Item.aType == AType) {
            AItem = Item;
            return true;
        }
    }
    return false;
}

TRkRange ABC_SymbolCommon_GetTokenRange(const TNbx4ABCTokenInfoItemArray &AItems, TNbx4ABCTokenType AType)
{
    TrecNbx4ABCTokenInfoItem Item;
    return ABC_SymbolCommon_FindTokenItem(AItems, AType, Item) ? Item.ABCTextRange : TRkRange::Invalid();
}

// ---- Control options ----------------------------------------------------------------------------

QString HideLevel_ToABCText(TNbx4SymbolHideLevel ALevel)
{
    // A level above shlOther, which a cast can produce, is written as "All" rather than indexing
    // past the end of the list.
    return ALevel <= shlOther ? HideLevelKeywords()[ALevel] : HideLevelKeywords()[shlNone];
}

// The longest keyword has to win because some begin with another: "UnderlineOnly2" must give
// shlDurationExclude2, not shlDurationExclude with a "2" left over. ALevel is written only after a
// match, which lets the caller preset its default.
bool HideLevel_FromABCText(const QString &AText, const TRkRange &ARange, TNbx4SymbolHideLevel &ALevel, int32_t &ALast)
{
    ALast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return false;
    int32_t Index = -1;
    if (!ABC_Scan_MatchLongestKeyword(AText, ARange, HideLevelKeywords(), false, true, Index, ALast)) return false;
    ALevel = static_cast<TNbx4SymbolHideLevel>(Index);
    return true;
}

QString UnderlineConnectType_ToABCText(TNbx4UnderlineConnectType AType)
{
    return AType <= ulctAlwaysUnconnect ? UnderlineConnectKeywords()[AType] : UnderlineConnectKeywords()[ulctAuto];
}

// AType stays as it was when no keyword matches. The control options reader ignores the result of
// this call and depends on that to keep ulctAuto.
bool UnderlineConnectType_FromABCText(
    const QString &AText, const TRkRange &ARange, TNbx4UnderlineConnectType &AType, int32_t &ALast)
{
    ALast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return false;
    int32_t Index = -1;
    if (!ABC_Scan_MatchLongestKeyword(AText, ARange, UnderlineConnectKeywords(), false, true, Index, ALast))
        return false;
    AType = static_cast<TNbx4UnderlineConnectType>(Index);
    return true;
}

// Sets the locked advance width while keeping the right-line spacings consistent with it. A value
// of 0 means automatic and releases the spacings too.
void TrecNbx4SymbolControlOptions_AWCoef::ChangeAWCoef(float AValue)
{
    if (AValue == 0.0f) {
        Unlock();
        return;
    }
    if (AWCoefIsLocked()) {
        // A locked right-line spacing keeps its proportion to the advance width.
        if (RightLineSpacingCoefIsLocked()) {
            // The divisor cannot be 0 here, because a locked width is by definition not 0. The
            // factor must be taken before AWCoef is overwritten: going from 2.0 to 3.0 gives 1.5,
            // so a spacing of 0.4 becomes 0.6.
            const float Factor = AValue / AWCoef;
            for (float &C : RightLineSpacingCoefArray) C *= Factor;
        }
    } else {
        // With an automatic width there is no old coefficient to scale from, so spacings locked on
        // their own are dropped.
        UnlockRightLineSpacing();
    }
    AWCoef = AValue;
}

// All seven spacings are written once the first one is locked, so each keeps its place. A width of
// 1.5 with spacings 0.5 and 0.25 gives "1.500(0.500,0.250,0,0,0,0,0)".
QString TrecNbx4SymbolControlOptions_AWCoef::ToABCText() const
{
    if (IsDefault()) return QStringLiteral("0");
    QString Result = Format_Fixed(AWCoef, 3);
    if (RightLineSpacingCoefIsLocked()) {
        QStringList Coefs;
        for (float C : RightLineSpacingCoefArray) Coefs.append(CoefText(C));
        Result += u'(' + Coefs.join(u',') + u')';
    }
    return Result;
}

void TrecNbx4SymbolControlOptions::SetToDefault()
{
    AWCoef.SetToDefault();
    HideLevel = shlNone;
    UnderlineConnectType = ulctAuto;
}

bool InlineChangeAction_GetNewAWCoef(
    TNbx4InlineChangeAction_AWCoef AAction, float ACurrent, float AValue, float AGridDelta, float &ANew)
{
    switch (AAction) {
    // Returns at once so that the lower limit below does not turn the 0 of an unlock into a locked
    // width.
    case nicaAWCoef_Unlock:
        ANew = 0.0f;
        return true;
    case nicaAWCoef_SetToValue:
        ANew = AValue;
        break;
    // All six grid and step actions share one sum: the size and the sign of the step must already
    // be in AGridDelta, and a decrease is not negated here.
    case nicaAWCoef_SetToNextGrid:
    case nicaAWCoef_SetToPrevGrid:
    case nicaAWCoef_Increase_Small:
    case nicaAWCoef_Increase_Large:
    case nicaAWCoef_Decrease_Small:
    case nicaAWCoef_Decrease_Large:
        ANew = ACurrent + AGridDelta;
        break;
    case nicaAWCoef_Zoom:
        ANew = AValue * ACurrent;
        break;
    case nicaAWCoef_Delta:
        ANew = AValue + ACurrent;
        break;
    default:
        // ANew is not written in this case, so the caller must check the result before using it.
        return false;
    }
    // For example, a current 0.05 with a step of -0.2 gives -0.15 and ends up as 0.01.
    if (ANew < 0.01f) ANew = 0.01f;
    return true;
}

QString TrecNbx4SymbolControlOptions::ToABCText() const
{
    // Everything default writes nothing. A locked right-line spacing counts as set even when the
    // coefficient itself is automatic, so that it is not lost.
    if (IsDefault_All()) return QString();
    QString Body = AWCoef.ToABCText();
    // The values are told apart by position alone, so the hide level is written even when it is
    // default if an underline connection follows. Only ulctAlwaysConnect set gives
    // "{C:0,All,Connect}"; only shlAll set gives "{C:0,None}".
    if (!IsDefault_DisplayElement_UnderlineConnect()) {
        Body += u',' + HideLevel_ToABCText(HideLevel);
        if (!IsDefault_UnderlineConnect()) Body += u',' + UnderlineConnectType_ToABCText(UnderlineConnectType);
    }
    return QStringLiteral("{C:") + Body + u'}';
}

// Reads the width and, when "(" follows directly, the spacings. From position 0, "1.5(0.5,0.25)"
// gives a width of 1.5, spacings 0.5 and 0.25 followed by five zeros, and ALast 12, the closing
// parenthesis.
bool ABC_SymbolCommon_ParseAWCoef(
    const QString &AText, const TRkRange &ARange, TrecNbx4SymbolControlOptions_AWCoef &AAWCoef, int32_t &ALast)
{
    ALast = -1;
    TrecNbx4SymbolControlOptions_AWCoef Result;
    float Value = 0.0f;
    int32_t Last = -1;
    if (!ABC_Scan_ReadFloat(AText, ARange, Value, Last)) return false;
    // Slightly negative values are tolerated: -0.005 goes on and becomes 0 below, while -0.02
    // fails the whole read.
    if (Value < -0.01f) return false;
    // A coefficient within the tolerance below 0 is automatic, never a locked negative width.
    Result.AWCoef = Value < 0.0f ? 0.0f : Value;

    if (CharIs(AText, ARange, Last + 1, u'(')) {
        // Without a closing parenthesis the spacings are skipped and the read still succeeds;
        // ALast then stays on the last character of the number.
        const int32_t Close = ABC_Scan_IndexOf(AText, RestOf(ARange, Last + 2), QStringLiteral(")"));
        if (Close >= 0) {
            const std::vector<TRkRange> Parts
                = ABC_Scan_SplitRange(AText, TRkRange::Create2(Last + 2, Close - 1), u',', false, true);
            int32_t Count = 0;
            // Reading stops at the first value that is unreadable or negative, or after seven. The
            // values before it are kept and the remaining entries stay 0.
            for (const TRkRange &Part : Parts) {
                if (Count >= 7) break;
                float Coef = 0.0f;
                int32_t CoefLast = -1;
                if (!ABC_Scan_ReadFloat(AText, Part, Coef, CoefLast) || Coef < 0.0f) break;
                Result.RightLineSpacingCoefArray[Count++] = Coef;
            }
            // The whole group counts as consumed even when the loop stopped early, so the caller
            // continues after the parenthesis.
            Last = Close;
        }
    }
    AAWCoef = Result;
    ALast = Last;
    return true;
}

bool ABC_SymbolCommon_ParseControlOptionsBody(
    const QString &AText, const TRkRange &ARange, TrecNbx4SymbolControlOptions &AOptions)
{
    // Three characters are the minimum: "C:" and at least one digit of the coefficient.
    if (!ABC_Scan_RangeIsValid(AText, ARange) || ARange.Length < 3) return false;
    if (!ABC_Scan_MatchKeyword(AText, ARange, QStringLiteral("C:"), false, true)) return false;
    TrecNbx4SymbolControlOptions Result;
    int32_t Last = -1;
    if (!ABC_SymbolCommon_ParseAWCoef(AText, RestOf(ARange, ARange.StartIndex + 2), Result.AWCoef, Last)) return false;

    // Optionally "," and the hide level, then the underline connection; a value that matches no
    // keyword ends the list, keeping what was read before it.
    if (CharIs(AText, ARange, Last + 1, u',') && Last + 2 <= ARange.GetEndIndex()) {
        const std::vector<TRkRange> Parts = ABC_Scan_SplitRange(AText, RestOf(ARange, Last + 2), u',', false, true);
        int32_t ValueLast = -1;
        // The underline connection is looked at only when the hide level matched, since its place
        // in the list is fixed. Neither of them can make the read fail; what does not match keeps
        // the default from Result.
        if (!Parts.empty() && HideLevel_FromABCText(AText, Parts[0], Result.HideLevel, ValueLast) && Parts.size() > 1) {
            UnderlineConnectType_FromABCText(AText, Parts[1], Result.UnderlineConnectType, ValueLast);
        }
    }
    AOptions = Result;
    return true;
}

bool ABC_SymbolCommon_ParseControlOptions(
    const QString &AText, const TRkRange &ARange, TrecNbx4SymbolControlOptions &AOptions, int32_t &ALast)
{
    ALast = -1;
    // The brace must be the very first character, so a group further along in the range is not
    // picked up.
    if (!ABC_Scan_RangeIsValid(AText, ARange) || ABC_Scan_CharAt(AText, ARange.StartIndex) != u'{') return false;
    int32_t Last = -1;
    const TRkRange Inside = ABC_Scan_GetEnclosedRange(AText, ARange, QStringLiteral("{"), QStringLiteral("}"), Last);
    // An empty group "{}" is a failure here, because the coefficient part is mandatory.
    if (Inside.IsInvalidOrEmpty()) return false;
    TrecNbx4SymbolControlOptions Result;
    if (!ABC_SymbolCommon_ParseControlOptionsBody(AText, Inside, Result)) return false;
    AOptions = Result;
    ALast = Last;
    return true;
}

// ---- Horizontal location ----------------------------------------------------------------------

void TrecNbx4HorzLocation::SetToInvalid()
{
    *this = TrecNbx4HorzLocation();
    // Must follow the reset: a default-constructed location has the valid type
    // hltAbsLocate_BarlineAndNote, not hltNone.
    aType = hltNone;
}

void TrecNbx4HorzLocation::InitializeToAbsLocate_Barline(int32_t AIndex, bool bLeft)
{
    *this = TrecNbx4HorzLocation();
    // The reset before this matters for comparison as well: operator== compares every field,
    // including those of other types, so a leftover value would make two equal locations differ.
    // The other initialisers follow the same pattern.
    aType = hltAbsLocate_Barline;
    AbsLocate_Barline_MeasurePos = AIndex;
    AbsLocate_Barline_bLeft = bLeft;
}

void TrecNbx4HorzLocation::InitializeToAbsLocate_MeasurePos(float AMeasurePos)
{
    *this = TrecNbx4HorzLocation();
    aType = hltAbsLocate_MeasurePos;
    AbsLocate_MeasurePos_MeasurePos = AMeasurePos;
}

void TrecNbx4HorzLocation::InitializeToAbsLocate_BarlineAndNote(int32_t ABarlinePos, int32_t ANotePos)
{
    *this = TrecNbx4HorzLocation();
    aType = hltAbsLocate_BarlineAndNote;
    AbsLocate_BarlineAndNote_BarlinePos = ABarlinePos;
    AbsLocate_BarlineAndNote_NotePos = ANotePos;
}

void TrecNbx4HorzLocation::InitializeToAbsLocate_BasicIndex(int32_t AIndex)
{
    *this = TrecNbx4HorzLocation();
    aType = hltAbsLocate_BasicIndex;
    AbsLocate_BasicIndex_BasicIndex = AIndex;
}

// These two are counts, not indexes, so they are written and read without the shift by 1.
void TrecNbx4HorzLocation::InitializeToRelLocate_BarlineAndNote(int32_t ABarlinesCount, int32_t ANotesCount)
{
    *this = TrecNbx4HorzLocation();
    aType = hltRelLocate_BarlineAndNote;
    RelLocate_BarlineAndNote_BarlinesCount = ABarlinesCount;
    RelLocate_BarlineAndNote_NotesCount = ANotesCount;
}

// An absolute location comes back unchanged with bIsRel false. The count is not limited here and
// can become negative: 1 note with an offset of -3 gives -2, which the writer treats as 0.
TrecNbx4HorzLocation TrecNbx4HorzLocation::AdjustForRelBarlineNote(int32_t AOffset, bool &bIsRel) const
{
    TrecNbx4HorzLocation Result = *this;
    bIsRel = IsRelLocate_BarlineAndNote();
    if (bIsRel) Result.RelLocate_BarlineAndNote_NotesCount += AOffset;
    return Result;
}

QString TrecNbx4HorzLocation::ToABCText() const
{
    switch (aType) {
    case hltAbsLocate_Barline:
        // Index 2 on the left side gives "@3L".
        return u'@' + Format_Int(AbsLocate_Barline_MeasurePos + 1) + (AbsLocate_Barline_bLeft ? u'L' : u'R');
    case hltAbsLocate_MeasurePos:
        // Position 1.5 gives "@2.50". The two fixed decimals matter for whole positions too,
        // because the "." is what tells the reader this form from the others.
        return u'@' + Format_Fixed(AbsLocate_MeasurePos_MeasurePos + 1.0f, 2);
    case hltAbsLocate_BarlineAndNote:
        return u'@' + Format_Int(AbsLocate_BarlineAndNote_BarlinePos + 1) + u','
            + Format_Int(AbsLocate_BarlineAndNote_NotePos + 1);
    case hltAbsLocate_BasicIndex:
        return QStringLiteral("@@") + Format_Int(AbsLocate_BasicIndex_BasicIndex + 1);
    case hltRelLocate_BarlineAndNote:
        // The counts become runs of characters, so 2 barlines and 1 note give "||/". A negative
        // count is raised to 0 first, as it cannot be a string length.
        return QString(std::max(0, RelLocate_BarlineAndNote_BarlinesCount), u'|')
            + QString(std::max(0, RelLocate_BarlineAndNote_NotesCount), u'/');
    default:
        return QString();
    }
}

// Chooses the form from the first characters, then from what follows the first number. The output
// is made invalid before anything is read, so on failure it has the type hltNone.
bool ABC_SymbolCommon_ParseHorzLocation(
    const QString &AText, const TRkRange &ARange, TrecNbx4HorzLocation &ALocation, int32_t &ALast)
{
    ALast = -1;
    ALocation.SetToInvalid();
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return false;
    const int32_t Start = ARange.StartIndex;
    const int32_t End = ARange.GetEndIndex();
    const QChar First = ABC_Scan_CharAt(AText, Start);

    if (First == u'|' || First == u'/') {
        int32_t Barlines = 0, Notes = 0, P = Start;
        // The two characters may be mixed in any order, as only their totals are kept: "|/|" gives
        // 2 barlines and 1 note. The run ends at the first other character or at the end of the
        // range.
        for (; P <= End; ++P) {
            const QChar C = ABC_Scan_CharAt(AText, P);
            if (C == u'|')
                ++Barlines;
            else if (C == u'/')
                ++Notes;
            else
                break;
        }
        ALocation.InitializeToRelLocate_BarlineAndNote(Barlines, Notes);
        // P stands one past the run, both after a break and after the loop has reached the end.
        ALast = P - 1;
        return true;
    }
    if (First != u'@') return false;

    int32_t N = 0, NLast = -1;
    // The second "@" has to be tested before a number is read, since the single "@" forms expect a
    // digit there.
    if (CharIs(AText, ARange, Start + 1, u'@')) {
        if (!ABC_Scan_ReadInteger(AText, RestOf(ARange, Start + 2), N, NLast) || N < 1) return false;
        ALocation.InitializeToAbsLocate_BasicIndex(N - 1);
        ALast = NLast;
        return true;
    }
    // The number is read as an integer first only to reach the character after it, which decides
    // the form. Numbers below 1 are refused because they would give a negative index.
    if (!ABC_Scan_ReadInteger(AText, RestOf(ARange, Start + 1), N, NLast) || N < 1) return false;
    // A bare "@3" is not a location; a suffix has to say how the number is meant.
    if (NLast + 1 > End) return false;
    const QChar Next = ABC_Scan_CharAt(AText, NLast + 1);
    if (Next == u',') {
        int32_t M = 0, MLast = -1;
        if (!ABC_Scan_ReadInteger(AText, RestOf(ARange, NLast + 2), M, MLast) || M < 1) return false;
        ALocation.InitializeToAbsLocate_BarlineAndNote(N - 1, M - 1);
        ALast = MLast;
        return true;
    }
    if (Next == u'.') {
        float V = 0.0f;
        int32_t VLast = -1;
        // Reads again from just after the "@" so that the integer part is included: "@2.50" gives
        // 2.5 and is stored as 1.5.
        if (!ABC_Scan_ReadFloat(AText, RestOf(ARange, Start + 1), V, VLast)) return false;
        ALocation.InitializeToAbsLocate_MeasurePos(V - 1.0f);
        ALast = VLast;
        return true;
    }
    if (Next == u'L' || Next == u'l' || Next == u'R' || Next == u'r') {
        ALocation.InitializeToAbsLocate_Barline(N - 1, Next == u'L' || Next == u'l');
        ALast = NLast + 1;
        return true;
    }
    return false;
}

// ---- Lyric verse prefix -----------------------------------------------------------------------

void TrecNbx4LyricExtraData::SetToDefault()
{
    bOcupy = true;
    FontUsage = fuLyric;
    Scale = 1.0f;
    // This can differ from a default-constructed record, whose compression is lctNormal whatever
    // the document says.
    UpdateCommpressTypeFromDocOptions();
}

void TrecNbx4LyricExtraData::UpdateCommpressTypeFromDocOptions()
{
    // Takes the option as it is at the moment of the call; a record filled earlier keeps its value
    // until this is called again.
    CompressType = Nbx4Globals().DocOptions.Param_Lyric.CompressType;
}

QString TrecNbx4LyricExtraData::ToABCText(bool bSimply) const
{
    // The test is against lctNormal, not against the document option, so a record just set to its
    // defaults is still written out when the document uses another compression. A scale that
    // differs from 1 by less than the 0.01 tolerance is treated as 1 and not written.
    if (bSimply && bOcupy && FontUsage == fuLyric && Float_IsEqual(Scale, 1.0f, 0.01f) && CompressType == lctNormal)
        return QString();
    return u'(' + ABC_DataToText_Bool(bOcupy) + u',' + ABC_DataToText_FontUsage(FontUsage) + u','
        + Format_Fixed(Scale, 2) + u',' + Format_Int(CompressType) + u')';
}

void TrecNbx4LyricVersePrefix_VertInfo::Initialize(int32_t AVerseNumber, int32_t AVerseCount, bool AShowVerseNumber,
    bool ALockVertLocation, float AVertLocation_Locked)
{
    VerseNumber = AVerseNumber;
    VerseCount = AVerseCount;
    bShowVerseNumber = AShowVerseNumber;
    bLockVertLocation = ALockVertLocation;
    VertLocation_Locked = AVertLocation_Locked;
}

// The result is a 0-based row and may be fractional, so a locked verse can stand between two rows.
float TrecNbx4LyricVersePrefix_VertInfo::GetRealVertLocation() const
{
    return bLockVertLocation ? VertLocation_Locked : static_cast<float>(VerseNumber);
}

bool TrecNbx4LyricVersePrefix_VertInfo::RealVertLocationNotSameWithVerseNumber() const
{
    return !Float_IsEqual(GetRealVertLocation(), static_cast<float>(VerseNumber), 0.01f);
}

QString TrecNbx4LyricVersePrefix_VertInfo::ToABCText() const
{
    QString Result = u'W' + Format_Int(VerseNumber + 1);
    if (VerseCount >= 2) Result += u'-' + Format_Int(VerseCount);
    // The row is the third value, so a locked verse writes both flags before it even when the
    // number is not shown. Verse 0 with count 2, number shown and locked at row 0.5, gives
    // "W1-2(True,True,1.5)". The single decimal limits a saved row to steps of 0.1.
    if (bLockVertLocation)
        Result += u'(' + ABC_DataToText_Bool(bShowVerseNumber) + u',' + ABC_DataToText_Bool(bLockVertLocation) + u','
            + Format_Fixed(VertLocation_Locked + 1.0f, 1) + u')';
    else if (bShowVerseNumber)
        Result += u'(' + ABC_DataToText_Bool(bShowVerseNumber) + u')';
    return Result;
}

void TrecNbx4LyricVersePrefix::SetToDefault()
{
    VertInfo.SetToDefault();
    HorzLocation.SetToDefault();
    ExtraInfo.SetToDefault();
}

void TrecNbx4LyricVersePrefix::Initialize(const TrecNbx4LyricVersePrefix_VertInfo &AVertInfo,
    const TrecNbx4HorzLocation &AHorzLocation, const TrecNbx4LyricExtraData &AExtraInfo)
{
    VertInfo = AVertInfo;
    HorzLocation = AHorzLocation;
    ExtraInfo = AExtraInfo;
}

QString TrecNbx4LyricVersePrefix::ToABCText() const
{
    // The order is fixed by the reader, which accepts extra data only after a location. With
    // lctNormal compression the default prefix comes out as "W1@1,1:".
    return VertInfo.ToABCText() + HorzLocation.ToABCText() + ExtraInfo.ToABCText(true) + u':';
}

void TrecNbx4LyricVersePrefix_WithParseInfo::SetToInvalid()
{
    Header.SetToInvalid();
    // The value is reset together with the header, so nothing from an earlier read remains behind
    // an invalid header.
    Value.SetToDefault();
}

void TrecNbx4LyricVersePrefix_WithParseInfo::SetToDefaultForLyrics(const TRkRange &ARange)
{
    Header.InitializeToLyrics(ARange);
    Value.SetToDefault();
}

void TrecNbx4LyricVerseInfo::SetToDefault()
{
    VertInfo.SetToDefault();
    HorzLocation.SetToDefault();
    ExtraData.SetToDefault();
    bAutoRightLocate = false;
    ABCText_Lyrics.clear();
}

QString TrecNbx4LyricVerseInfo::ToABCText_VersePrefix() const
{
    // Only the three prefix parts are passed on; the lyrics and bAutoRightLocate do not appear in
    // the text.
    TrecNbx4LyricVersePrefix Prefix;
    Prefix.Initialize(VertInfo, HorzLocation, ExtraData);
    return Prefix.ToABCText();
}

bool ABC_SymbolCommon_ParseLyricVertInfo(
    const QString &AText, const TRkRange &ARange, TrecNbx4LyricVersePrefix_VertInfo &AVertInfo, int32_t &ALast)
{
    ALast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange) || ABC_Scan_CharAt(AText, ARange.StartIndex) != u'(') return false;
    int32_t Last = -1;
    const TRkRange Inside = ABC_Scan_GetEnclosedRange(AText, ARange, QStringLiteral("("), QStringLiteral(")"), Last);
    if (Inside.IsInvalidOrEmpty()) return false;
    const std::vector<TRkRange> Parts = ABC_Scan_SplitRange(AText, Inside, u',', false, true);
    // Starts from the caller's record because the verse number and count have already been read
    // into it and are not part of this group.
    TrecNbx4LyricVersePrefix_VertInfo Result = AVertInfo;
    int32_t ValueLast = -1;
    // The show flag is the one value the group cannot do without.
    if (Parts.empty() || !ABC_Scan_ReadBool(AText, Parts[0], true, Result.bShowVerseNumber, ValueLast)) return false;
    // A lock flag that does not read leaves the lock off and ignores the row.
    bool bLock = false;
    Result.bLockVertLocation = false;
    if (Parts.size() > 1 && ABC_Scan_ReadBool(AText, Parts[1], true, bLock, ValueLast)) {
        Result.bLockVertLocation = bLock;
        float Row = 0.0f;
        // Shifts the written row back to 0-based, so "1.5" becomes 0.5. When the row is absent or
        // unreadable the lock still holds, at the row the caller passed in.
        if (Parts.size() > 2 && ABC_Scan_ReadFloat(AText, Parts[2], Row, ValueLast))
            Result.VertLocation_Locked = Row - 1.0f;
    }
    AVertInfo = Result;
    ALast = Last;
    return true;
}

bool ABC_SymbolCommon_ParseLyricExtraData(
    const QString &AText, const TRkRange &ARange, TrecNbx4LyricExtraData &AExtraData, int32_t &ALast)
{
    ALast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange) || ABC_Scan_CharAt(AText, ARange.StartIndex) != u'(') return false;
    int32_t Last = -1;
    const TRkRange Inside = ABC_Scan_GetEnclosedRange(AText, ARange, QStringLiteral("("), QStringLiteral(")"), Last);
    if (Inside.IsInvalidOrEmpty()) return false;
    const std::vector<TRkRange> Parts = ABC_Scan_SplitRange(AText, Inside, u',', false, true);
    // Occupy, font usage and scale must all be present; a shorter group is refused as a whole.
    if (Parts.size() < 3) return false;
    TrecNbx4LyricExtraData Result = AExtraData;
    int32_t ValueLast = -1;
    if (!ABC_Scan_ReadBool(AText, Parts[0], true, Result.bOcupy, ValueLast)) return false;
    // The compress type written as a fourth value is not read: it keeps its default.
    TNbx4FontUsage Usage = fuDefault;
    // When the font usage does not read, the scale is skipped too and both keep the caller's
    // values, but the group still counts as read.
    if (ABC_Scan_ReadFontUsage(AText, Parts[1], Usage, ValueLast)) {
        Result.FontUsage = Usage;
        float Scale = 0.0f;
        if (ABC_Scan_ReadFloat(AText, Parts[2], Scale, ValueLast)) Result.Scale = Scale;
    }
    AExtraData = Result;
    ALast = Last;
    return true;
}

// Tries the short forms first and stops at the first ":" that completes one, then goes on to the
// long form. "W2(True)@1,3:" gives verse 1 with its number shown, barline 0, note 2, and ALast 12.
bool ABC_SymbolCommon_ParseLyricVersePrefix(
    const QString &AText, const TRkRange &ARange, TrecNbx4LyricVersePrefix_WithParseInfo &AInfo, int32_t &ALast)
{
    ALast = -1;
    AInfo.SetToInvalid();
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return false;
    const int32_t Start = ARange.StartIndex;
    const int32_t End = ARange.GetEndIndex();
    if (ABC_Scan_CharAt(AText, Start).toUpper() != u'W' || Start + 1 > End) return false;

    TrecNbx4LyricVersePrefix Prefix;
    Prefix.SetToDefault();
    // The only place that makes AInfo valid; every failing path leaves it as reset above. Prefix
    // is captured by reference, so whatever has been read by the time of the call is stored. It
    // always returns true, so a caller can return its result directly.
    const auto Finish = [&](int32_t AColon) {
        AInfo.Header.aType = pitLocationPrefix;
        AInfo.Header.ABCTextRange = TRkRange::Create2(Start, AColon);
        AInfo.Header.TokenItems.clear();
        AInfo.Value = Prefix;
        ALast = AColon;
        return true;
    };

    int32_t P = Start + 1;
    // "W:" leaves all defaults in place, which means verse 0 with count 1.
    if (CharIs(AText, ARange, P, u':')) return Finish(P);

    int32_t N = 0, NLast = -1;
    if (!ABC_Scan_ReadInteger(AText, RestOf(ARange, P), N, NLast) || N < 1) return false;
    Prefix.VertInfo.VerseNumber = N - 1;
    P = NLast + 1;
    if (CharIs(AText, ARange, P, u':')) return Finish(P);

    if (CharIs(AText, ARange, P, u'-')) {
        const QChar D = ABC_Scan_CharAt(AText, P + 1);
        // The count is a single digit from 1 to 9. "W1-12:" therefore fails: the "1" is taken as
        // the count, and the "2" after it cannot start a location.
        if (!ARange.Include(P + 1) || D < u'1' || D > u'9') return false;
        Prefix.VertInfo.VerseCount = D.unicode() - u'0';
        P += 2;
        if (CharIs(AText, ARange, P, u':')) return Finish(P);
    }

    // The long form: flags group, location, extra data.
    int32_t Last = -1;
    // A flags group that does not read is not rejected at this point: P stays on the "(", and the
    // location reader refuses it just below.
    if (CharIs(AText, ARange, P, u'(')
        && ABC_SymbolCommon_ParseLyricVertInfo(AText, RestOf(ARange, P), Prefix.VertInfo, Last))
        P = Last + 1;
    // The location is mandatory once the short forms are ruled out, so "W1(True):" is not a
    // prefix.
    if (!ARange.Include(P) || !ABC_SymbolCommon_ParseHorzLocation(AText, RestOf(ARange, P), Prefix.HorzLocation, Last))
        return false;
    P = Last + 1;
    if (CharIs(AText, ARange, P, u':')) return Finish(P);
    if (!CharIs(AText, ARange, P, u'(')
        || !ABC_SymbolCommon_ParseLyricExtraData(AText, RestOf(ARange, P), Prefix.ExtraInfo, Last))
        return false;
    P = Last + 1;
    if (CharIs(AText, ARange, P, u':')) return Finish(P);
    return false;
}

// ---- Point, rotation, transform -----------------------------------------------------------------

bool ABC_SymbolCommon_ParsePointF(const QString &AText, const TRkRange &ARange, TGPPointF &APoint, int32_t &ALast)
{
    ALast = -1;
    // The shortest possible point, such as "(1,2)", has five characters.
    if (!ABC_Scan_RangeIsValid(AText, ARange) || ARange.Length <= 4) return false;
    if (ABC_Scan_CharAt(AText, ARange.StartIndex) != u'(') return false;
    float X = 0.0f, Y = 0.0f;
    int32_t Last = -1;
    if (!ABC_Scan_ReadFloat(AText, RestOf(ARange, ARange.StartIndex + 1), X, Last)) return false;
    if (!CharIs(AText, ARange, Last + 1, u',')) return false;
    // Last is input and output at once: the range is built from its old value before the call
    // overwrites it with the end of Y.
    if (!ARange.Include(Last + 2) || !ABC_Scan_ReadFloat(AText, RestOf(ARange, Last + 2), Y, Last)) return false;
    if (!CharIs(AText, ARange, Last + 1, u')')) return false;
    APoint = TGPPointF {X, Y};
    ALast = Last + 1;
    return true;
}

bool ABC_SymbolCommon_ParseRotate(const QString &AText, const TRkRange &ARange, TrecNbx4Rotate &ARotate, int32_t &ALast)
{
    ALast = -1;
    static const QString Keyword = QStringLiteral("Rotate");
    // At least one character must follow the keyword for the angle.
    if (!ABC_Scan_RangeIsValid(AText, ARange) || ARange.Length <= Keyword.size()) return false;
    if (!ABC_Scan_MatchKeyword(AText, ARange, Keyword, false, true)) return false;
    float Angle = 0.0f;
    int32_t Last = -1;
    if (!ABC_Scan_ReadFloat(AText, RestOf(ARange, ARange.StartIndex + Keyword.size()), Angle, Last)) return false;
    // Reached only after the angle has been read, so a failure leaves ARotate untouched.
    ARotate.FromAngle(Angle);
    ALast = Last;
    return true;
}

bool ABC_SymbolCommon_ParseTransform2(const QString &AText, const TRkRange &ARange,
    TrecNbx4SymbolTransform2 &ATransform, TNbx4ABCTokenInfoItemArray &ATokens, int32_t &ALast)
{
    ALast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange) || ARange.Length <= 1) return false;
    if (ABC_Scan_CharAt(AText, ARange.StartIndex) != u'{') return false;
    int32_t Last = -1;
    const TRkRange Inside = ABC_Scan_GetEnclosedRange(AText, ARange, QStringLiteral("{"), QStringLiteral("}"), Last);
    // Unlike the control options, an empty "{}" is accepted here and gives the default transform.
    if (!Inside.IsValid()) return false;

    TrecNbx4SymbolTransform2 Result;
    Result.SetToDefault();
    std::vector<TRkRange> Parts;
    if (Inside.Length > 0) Parts = ABC_Scan_SplitRange(AText, Inside, u',', true, true);
    int32_t ValueLast = -1;
    // A value's position decides its meaning, and parts after the fifth are ignored.
    // "{1.20,0.80,False,True}" sets Sx 1.2, Sy 0.8, no mirror and italic, leaves the rotation at
    // its default and appends four tokens.
    for (std::size_t i = 0; i < Parts.size() && i < 5; ++i) {
        const TRkRange &Part = Parts[i];
        // A part without a valid range keeps its default, while the index still advances so that
        // later values keep their places.
        if (!Part.IsValid()) continue;
        float F = 0.0f;
        bool B = false;
        switch (i) {
        case 0:
        case 1:
            if (ABC_Scan_ReadFloat(AText, Part, F, ValueLast)) {
                (i == 0 ? Result.Sx : Result.Sy) = F;
                // Added only when the value was read, so an unreadable part gets no token and
                // keeps its default without failing the group. The tokens go straight into the
                // caller's list, behind whatever it already holds.
                ABC_SymbolCommon_AddTokenItem(ATokens, ttNumber, Part);
            }
            break;
        case 2:
        case 3:
            if (ABC_Scan_ReadBool(AText, Part, true, B, ValueLast)) {
                (i == 2 ? Result.bMirror : Result.bItalic) = B;
                ABC_SymbolCommon_AddTokenItem(ATokens, ttBool, Part);
            }
            break;
        default:
            if (ABC_SymbolCommon_ParseRotate(AText, Part, Result.Rotate, ValueLast))
                ABC_SymbolCommon_AddTokenItem(ATokens, ttRotate, Part);
            break;
        }
    }
    ATransform = Result;
    ALast = Last;
    return true;
}
