// Temporary voices aligned with the main voice: each voice with auto-align on takes the spacing of
// the main notes under it, so that its notes stand over the main notes of the same beats, and its
// origin moves to where its first note belongs.

#include "Nbx4.SimpleBuffer.AttachBranch.h"

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Symbol.AttachBranch.Data.h"
#include "Nbx4.Symbol.AttachBranch.h"
#include "Nbx4.Symbol.AccompMarker.h"
#include "Nbx4.Symbol.Note.h"

#include <vector>

namespace {

// The gap between a symbol that is no note and its neighbour, in millimetres.
constexpr float cOtherGap = 1.5f;
// Where a symbol with nothing to place it against goes.
constexpr float cFarX = 1000.0f;

float CoefOf(float ALength, const TNbx4Symbol &ASymbol)
{
    const float W = ASymbol.DigitSize().Width;
    return W == 0.0f ? 0.0f : ALength / W;
}

bool IsOpeningAccompMarker(const TNbx4Symbol &ASymbol)
{
    return ASymbol.IsAccompMarker() && !static_cast<const TNbx4SymbolAccompMarker &>(ASymbol).IsEnd();
}

} // namespace

void ProcessAutoAlign_AttachBranches(TNbx4SimpleBuffer &B)
{
    for (int32_t i = 0; i < B.Attach_GetCount(); ++i) {
        // The kind first, read straight from the item: most attached symbols are syllables, and a
        // cast to learn it costs more.
        if (B.AttachBuffer[i].GetSymbolType() != sbstAttachBranch) continue;
        auto *Branch = static_cast<TNbx4SymbolAttachBranch *>(B.AttachBuffer[i].Symbol.get());
        if (!Branch->AutoAlign()) continue;
        TrecNbx4AttachBranchAutoAlignInfo Info;
        float OffsetCoefX = 0.0f;
        PNbx4AttachBranchData Data = nullptr;
        if (!GetBranchAlignBranchInfo(B, i, Info, OffsetCoefX, Data)) {
            Info.Clear();
            OffsetCoefX = 0.0f;
        }
        Branch->UpdateAutoAlignInfo(&Info);
        Branch->Update(true);
        const TNbx4Symbol *Main = B.Basic_GetSymbol(B.Attach_GetBasicIndex(i));
        if (!Main) continue;
        const float X = OffsetCoefX * Main->DigitSize().Width;
        Branch->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.X = X;
        Branch->SetPos(TGPPointF {Main->Pos().X + X, Main->Pos().Y + B.Attach_GetOffset(i).Y});
    }
}

bool GetBranchAlignBranchInfo(const TNbx4SimpleBuffer &B, int32_t AAttachIndex,
    TrecNbx4AttachBranchAutoAlignInfo &AInfo, float &ANewOffsetCoefX, PNbx4AttachBranchData &APBranchData)
{
    AInfo.Clear();
    ANewOffsetCoefX = 0.0f;
    APBranchData = nullptr;
    auto *Branch = dynamic_cast<TNbx4SymbolAttachBranch *>(B.Attach_GetSymbol(AAttachIndex));
    if (!Branch) return false;
    const int32_t MainIndex = B.Attach_GetBasicIndex(AAttachIndex);
    const TNbx4Symbol *Main = B.Basic_GetSymbol(MainIndex);
    const int32_t M = B.GetMeasureIndexFromBasicIndex(MainIndex);
    if (!Main || !B.Measure_CheckIndex(M)) return false;
    const TRkRange MeasureRange = B.Measure_GetBasicIndexRange(M);
    int32_t Partner = -1; // the first main note at or after the main symbol within its measure
    bool bMeasureHasNote = false;
    for (int32_t i = MeasureRange.StartIndex; i <= MeasureRange.GetEndIndex(); ++i) {
        if (!B.Basic_IsNote(i)) continue;
        bMeasureHasNote = true;
        if (Partner < 0 && i >= MainIndex) Partner = i;
    }
    if (!bMeasureHasNote) return false;
    TrecNbx4AttachBranchData *D = Branch->GetDataPtr(false);
    if (!D || D->Basic_GetNoteCount() == 0) return false;
    APBranchData = D;
    const int32_t N = D->Basic_GetCount();
    const int32_t F = D->Basic_GetFirstNote();
    auto Sym = [D](int32_t i) -> TNbx4Symbol & { return *D->Buf_Basic[std::size_t(i)]; };

    // 1. The same rhythm: symbol by symbol the same kind and length as the main symbols from the partner on.
    bool bMatch = Partner >= 0;
    for (int32_t i = 0; bMatch && i < N; ++i) {
        const TNbx4Symbol *P = B.Basic_GetSymbol(i - F + Partner);
        bMatch = P && P->SymbolType() == Sym(i).SymbolType() && P->GetDuration() == Sym(i).GetDuration();
    }

    // 2. The page x of every symbol from the first note on, walking the main measures along.
    std::vector<float> X(std::size_t(N), 0.0f);
    std::vector<int32_t> MeasureOf(std::size_t(N), M);
    int32_t m = M;
    for (int32_t l = F; l < N; ++l) {
        TNbx4Symbol &T = Sym(l);
        MeasureOf[l] = m;
        if (T.IsBarline()) {
            const TNbx4Symbol *Last = B.Basic_GetSymbol(B.Measure_GetLastBasicIndex(m));
            X[l] = Last ? Last->Pos().X : 0.0f;
            ++m;
        } else if (T.IsNote() || l == 0) {
            X[l] = B.GetPagePosXFromBeatPos(m, D->GetBeatPos_Before(l));
        } else {
            TNbx4Symbol &Prev = Sym(l - 1);
            if (Prev.IsNote() && Prev.WithRightline()) {
                const int32_t k = static_cast<TNbx4SymbolNote &>(Prev).RightlineCount();
                X[l] = B.GetPagePosXFromBeatPos(MeasureOf[l - 1], D->GetBeatPos_Before(l - 1) + float(k))
                    + Prev.DigitSize().Width / 2.0f + cOtherGap;
            } else {
                X[l] = X[l - 1] + Prev.RightWidth() + cOtherGap;
            }
        }
    }
    // 3. An opening accompaniment marker stands just before what it opens.
    for (int32_t l = F; l < N; ++l) {
        if (!IsOpeningAccompMarker(Sym(l))) continue;
        if (l + 1 < N)
            X[l] = X[l + 1] - Sym(l + 1).LeftWidth() - cOtherGap;
        else if (l > 0)
            X[l] = X[l - 1] + Sym(l - 1).RightWidth() + cOtherGap;
        else
            X[l] = cFarX;
    }

    // 4. Coefficients from the distances; a note's dashes from its beats in its measure.
    std::vector<TrecNbx4SymbolControlOptions_AWCoef> Coefs(static_cast<std::size_t>(N));
    for (int32_t l = 0; l < N; ++l) Coefs[l].AWCoef = Sym(l).AWCoef();
    for (int32_t l = F; l < N; ++l) {
        TNbx4Symbol &T = Sym(l);
        float Right;
        if (l + 1 < N)
            Right = X[l + 1];
        else
            Right = !T.IsNote() || T.WithRightDot() ? X[l] + T.AW() : cFarX;
        Coefs[l].AWCoef = CoefOf(Right - X[l], T);
        if (T.IsNote() && T.WithRightline()) {
            const int32_t k = std::min(static_cast<TNbx4SymbolNote &>(T).RightlineCount(),
                int32_t(Coefs[l].RightLineSpacingCoefArray.size()));
            const float Beat = D->GetBeatPos_Before(l);
            for (int32_t j = 0; j < k; ++j)
                Coefs[l].RightLineSpacingCoefArray[j]
                    = CoefOf(B.GetPagePosXFromBeatPos(MeasureOf[l], Beat + float(j + 1))
                            - B.GetPagePosXFromBeatPos(MeasureOf[l], Beat + float(j)),
                        T);
        }
    }
    // 5. The same rhythm takes the main symbols' widths, in its own digit widths.
    if (bMatch)
        for (int32_t l = 0; l < N; ++l) {
            const TNbx4Symbol *P = B.Basic_GetSymbol(l - F + Partner);
            Coefs[l].AWCoef = CoefOf(P->AWCoef() * P->DigitSize().Width, Sym(l));
        }
    // 6. At most the info's number of symbols.
    AInfo.Assign(Coefs);

    // 7. The voice's origin, from the main symbol it hangs on.
    float OriginX;
    if (bMatch) {
        OriginX = B.Basic_GetSymbol(Partner - F)->Pos().X;
    } else {
        OriginX = X[F];
        for (int32_t l = 0; l < F; ++l) OriginX -= Sym(l).AW();
    }
    ANewOffsetCoefX = CoefOf(OriginX - Main->Pos().X, *Main);
    return true;
}
