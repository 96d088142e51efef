/*
 * Does interval arithmetic on index runs stored as start and length, working through inclusive
 * first and last indexes. Intersect is the base: IntersectsWith and Exclude both judge overlap by
 * whether its result is non-empty. Merging treats an invalid or empty range as adding nothing.
 */
#include "MyUtils.Range.h"

#include <algorithm>

void TRkRange::Initialize2_Any(int32_t A, int32_t B)
{
    Initialize2(std::min(A, B), std::max(A, B));
}

bool TRkRange::IntersectsWith(const TRkRange &AOther) const
{
    return Intersect(*this, AOther).IsNonEmpty();
}

// 2..5 and 4..8 cross; 2..5 and 5..8 share index 5 yet give false.
bool TRkRange::IsRealIntersect(const TRkRange &AOther) const
{
    if (!IsNonEmpty() || !AOther.IsNonEmpty()) return false;
    const int32_t S = StartIndex, E = GetEndIndex();
    const int32_t OS = AOther.StartIndex, OE = AOther.GetEndIndex();
    // Crossing without containment: one begins strictly before the other and ends strictly inside it.
    return (OS < S && S < OE && OE < E) || (S < OS && OS < E && E < OE);
}

TRkRange TRkRange::Intersect(const TRkRange &A, const TRkRange &B)
{
    TRkRange R;
    if (!A.IsNonEmpty() || !B.IsNonEmpty()) return R;
    // Disjoint ranges give a length of 0 or below; callers rely on that, so nothing is clamped.
    R.Initialize2(std::max(A.StartIndex, B.StartIndex), std::min(A.GetEndIndex(), B.GetEndIndex()));
    return R;
}

bool TRkRange::Exclude(const TRkRange &AOther, TRkRange &ABefore, TRkRange &AAfter) const
{
    // The outputs must be neither this range nor AOther, which are read after this clearing.
    ABefore.SetToInvalid();
    AAfter.SetToInvalid();
    if (!IsNonEmpty() || !AOther.IsNonEmpty()) return false;
    const TRkRange I = Intersect(*this, AOther);
    if (I.IsInvalidOrEmpty()) {
        ABefore = *this;
        return false;
    }
    // 2..9 without 4..6 leaves 2..3 and 7..9; a side with nothing left gets length 0.
    ABefore.Initialize2(StartIndex, I.StartIndex - 1);
    AAfter.Initialize2(I.GetEndIndex() + 1, GetEndIndex());
    return true;
}

TRkRange TRkRange::Merge(const TRkRange &A, const TRkRange &B)
{
    if (A.IsInvalidOrEmpty()) return B;
    if (B.IsInvalidOrEmpty()) return A;
    // The hull includes any gap: 1..3 and 7..9 give 1..9.
    return Create2(std::min(A.StartIndex, B.StartIndex), std::max(A.GetEndIndex(), B.GetEndIndex()));
}

void TRkRange::MyMerge(const TRkRange &AOther)
{
    if (AOther.IsInvalidOrEmpty()) return;
    if (IsInvalidOrEmpty()) {
        *this = AOther;
        return;
    }
    Initialize2(std::min(StartIndex, AOther.StartIndex), std::max(GetEndIndex(), AOther.GetEndIndex()));
}
