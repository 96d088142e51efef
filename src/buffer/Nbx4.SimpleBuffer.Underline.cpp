// Connected duration underlines: with automatic beaming the notes of a line leave their underlines
// out, and the line draws each level of underlines as one bar over the notes that join.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Symbol.BasicView.h"

// The grouping and the rectangles are the rules shared with the temporary voice (Nbx4.Symbol.BasicView.h).
std::vector<TRkRange> TNbx4SimpleBuffer::_UnderlineConnect_GetInfoArray_Notes(const TRkRange &ABasicIndexRange) const
{
    return Basic_View().UnderlineConnect_GetInfoArray_Notes(ABasicIndexRange);
}

std::vector<TGPRectF> TNbx4SimpleBuffer::_UnderlineConnect_GetRectArray_Notes(const TRkRange &ABasicIndexRange) const
{
    return Basic_View().UnderlineConnect_GetRectArray_Notes(ABasicIndexRange);
}
