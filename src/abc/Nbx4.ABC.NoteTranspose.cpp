/*
 * Shifts a note's pitches and grace pitches by an offset, and builds the replacement text for a
 * grace group. The transposers work on copies and store them only once every pitch has accepted
 * the move, so a failure leaves the caller's lists untouched. The rewrite re-reads the second list
 * from the old text and joins it to the caller's first list.
 */
#include "Nbx4.ABC.NoteTranspose.h"

#include "Nbx4.ABC.DataToText.h"
#include "Nbx4.ABC.VoiceNote.h"

namespace {
// Stops at the first refusal with earlier pitches already moved, so callers pass copies.
bool TransposeAll(TNbx4PitchArray &APitches, int32_t AOffset, bool bSemitone)
{
    for (TrecNbx4Pitch &P : APitches)
        if (!P.Transpose(AOffset, bSemitone)) return false;
    return true;
}
} // namespace

bool ABC_NotePitches_Transpose(TNbx4PitchArray &APitches, TNbx4PitchArray &AGracePitches, int32_t AOffset, bool bSemitone)
{
    if (APitches.empty()) return false;
    TNbx4PitchArray Pitches = APitches;
    TNbx4PitchArray Grace = AGracePitches;
    if (!TransposeAll(Pitches, AOffset, bSemitone) || !TransposeAll(Grace, AOffset, bSemitone)) return false;
    APitches = std::move(Pitches);
    AGracePitches = std::move(Grace);
    return true;
}

bool ABC_NotePitches_Transpose(TNbx4PitchArray &APitches, TNbx4PitchArray &AGracePitches,
    TNbx4PitchArray &AGracePitches2, int32_t AOffset, bool bSemitone)
{
    // Tried before the call below, which stores the other two lists on success; after that nothing
    // may fail.
    TNbx4PitchArray Grace2 = AGracePitches2;
    if (!TransposeAll(Grace2, AOffset, bSemitone)) return false;
    if (!ABC_NotePitches_Transpose(APitches, AGracePitches, AOffset, bSemitone)) return false;
    AGracePitches2 = std::move(Grace2);
    return true;
}

TNbx4PitchArray ABC_NoteGrace_SecondList(const QString &AText, const TRkRange &AGraceRange)
{
    TNbx4PitchArray First, Second;
    if (!AGraceRange.IsValid() || AGraceRange.Length < 3 || AGraceRange.StartIndex + AGraceRange.Length > AText.size())
        return Second;
    // Drops the braces: start 4, length 6 becomes start 5, length 4.
    ABC_SymbolNote_ParseGracePitches(
        AText, TRkRange::Create(AGraceRange.StartIndex + 1, AGraceRange.Length - 2), First, Second);
    return Second;
}

bool ABC_NoteGrace_RewriteItem(const QString &AText, const TRkRange &AGraceRange, const TNbx4PitchArray &APitches,
    TrecNbx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    const TNbx4PitchArray Second = ABC_NoteGrace_SecondList(AText, AGraceRange);
    // A second list without a first is refused, leaving AItem invalid.
    if (APitches.empty() && !Second.empty()) return false;
    AItem.Initialize(AGraceRange, ABC_DataToText_GraceGroup(APitches, Second));
    return !AItem.IsInvalid();
}

QString ABC_DataToText_GraceGroup(const TNbx4PitchArray &APitches, const TNbx4PitchArray &APitches2)
{
    QString Result = ABC_DataToText_GracePitches(APitches);
    if (Result.isEmpty() || APitches2.empty()) return Result;
    // Reopens the group by removing its closing brace: "{ce}" plus "g" gives "{ce;g}".
    Result.chop(1);
    Result += u';';
    for (const TrecNbx4Pitch &P : APitches2) Result += P.ToABCText();
    return Result + u'}';
}
