// Connected duration underlines: with automatic beaming the notes of a line leave their underlines
// out, and the line draws each level of underlines as one bar over the notes that join.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.Note.h"

namespace {

const TNbx4SymbolNote *AsNote(const TNbx4Symbol *S)
{
    return S && S->IsNote() ? static_cast<const TNbx4SymbolNote *>(S) : nullptr;
}

bool UnderlinesHidden(const TNbx4Symbol *S)
{
    return S->HideLevel() == shlAll || S->HideLevel() == shlNote;
}

} // namespace

std::vector<TRkRange> TNbx4SimpleBuffer::_UnderlineConnect_GetInfoArray_Notes(const TRkRange &ABasicIndexRange) const
{
    std::vector<TRkRange> Groups;
    if (!ABasicIndexRange.IsNonEmpty() || !Basic_CheckIndex(ABasicIndexRange)) return Groups;
    const bool bMarkerBreaks = Nbx4Globals().DocOptions.Param_Accomp.bAccompMarkerBreakUnderline;
    const int32_t Last = ABasicIndexRange.GetEndIndex();
    int32_t Open = -1;
    auto Close = [&](int32_t AEnd) {
        Groups.push_back(TRkRange::Create2(Open, AEnd));
        Open = -1;
    };
    int32_t a = ABasicIndexRange.StartIndex;
    while (a <= Last) {
        const TNbx4Symbol *S = BasicBuffer[a].get();
        // An accompaniment marker between two notes does not break their underline unless the
        // option says so: the marker and the note after it are taken as one step.
        if (S && S->IsAccompMarker() && a + 1 <= Last && !bMarkerBreaks) {
            const TNbx4SymbolNote *N = AsNote(BasicBuffer[a + 1].get());
            if (N && N->WithUnderline()) {
                if (Open < 0) {
                    if (!UnderlinesHidden(N)) Open = a + 1;
                } else if (!N->UnderlineConnectStatus()) {
                    Close(a + 1);
                }
                a += 2;
                continue;
            }
        }
        const TNbx4SymbolNote *N = AsNote(S);
        if (Open < 0 && N && N->WithUnderline() && !UnderlinesHidden(N)) Open = a;
        if (Open >= 0) {
            if (!N)
                Close(a - 1);
            else if (!N->UnderlineConnectStatus() || a == Last)
                Close(a);
        }
        ++a;
    }
    // A run still open after a marker that ended the range ends with the range.
    if (Open >= 0) Close(Last);
    return Groups;
}

std::vector<TGPRectF> TNbx4SimpleBuffer::_UnderlineConnect_GetRectArray_Notes(const TRkRange &ABasicIndexRange) const
{
    std::vector<TGPRectF> Rects;
    const std::vector<TRkRange> Groups = _UnderlineConnect_GetInfoArray_Notes(ABasicIndexRange);
    for (int32_t Level = 0; Level < 4; ++Level) {
        for (const TRkRange &G : Groups) {
            TGPRectF Current;
            bool bHasCurrent = false;
            for (int32_t i = G.StartIndex; i <= G.GetEndIndex(); ++i) {
                const TNbx4SymbolNote *N = AsNote(BasicBuffer[i].get());
                if (!N) continue;
                if (Level < N->UnderlineCount()) {
                    TGPRectF R = N->SymbolRec.GetBounds_Underline(Level);
                    R.Offset(N->Pos());
                    if (bHasCurrent)
                        TGPRectF::Union(Current, Current, R);
                    else
                        Current = R;
                    bHasCurrent = true;
                    if (i == G.GetEndIndex()) Rects.push_back(Current);
                } else if (bHasCurrent) {
                    Rects.push_back(Current);
                    bHasCurrent = false;
                }
            }
        }
    }
    return Rects;
}
