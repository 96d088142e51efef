#include "Nbx4.ABC.NoteTranspose.h"

namespace {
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
