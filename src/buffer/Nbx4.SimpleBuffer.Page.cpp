// Pages: the lookups of a page's lines and of the page of a line or basic index.

#include "Nbx4.SimpleBuffer.h"

// An empty score still shows one (empty) page.
int32_t TNbx4SimpleBuffer::GetPagesCount() const
{
    return PageRangeArray.empty() ? 1 : int32_t(PageRangeArray.size());
}

TRkRange TNbx4SimpleBuffer::Page_GetLineIndexRange(int32_t APageIndex) const
{
    if (APageIndex < 0 || APageIndex >= int32_t(PageRangeArray.size())) return TRkRange::Invalid();
    return PageRangeArray[APageIndex];
}

int32_t TNbx4SimpleBuffer::GetPageIndexFromLineIndex(int32_t ALineIndex) const
{
    if (ALineIndex < 0) return -1;
    for (int32_t i = 0; i < int32_t(PageRangeArray.size()); ++i)
        if (!PageRangeArray[i].IsInvalidOrEmpty() && PageRangeArray[i].Include(ALineIndex)) return i;
    return -1;
}

int32_t TNbx4SimpleBuffer::GetPageIndexFromBasicIndex(int32_t ABasicIndex) const
{
    return GetPageIndexFromLineIndex(GetLineIndexFromBasicIndex(ABasicIndex));
}
