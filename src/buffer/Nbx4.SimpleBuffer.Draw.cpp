// Drawing the score: here the colours of the coloured display mode.

#include "Nbx4.SimpleBuffer.h"

// Each colours a run of basic symbols (with their attachments when asked) or the page symbols in the
// colours of the coloured display mode. Nothing is coloured yet.
void TNbx4SimpleBuffer::HighlightedMode_SetColor_BasicIndexRange(
    const TRkRange &ARange, TGPColor AColor, bool bIncludeAttachSymbol)
{
}
void TNbx4SimpleBuffer::HighlightedMode_SetColor_BasicIndexRange_MainMelody(const TRkRange &ARange) { }
void TNbx4SimpleBuffer::HighlightedMode_SetColor_AccompMelody() { }
void TNbx4SimpleBuffer::HighlightedMode_SetColor_PageSymbol() { }
