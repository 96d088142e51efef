/*
 * Builds the typographic format: three flags, near alignment, no character ranges.
 */
#include "Nbx4.GDIPlus.StringFormat.h"

TGPStringFormat TGPStringFormat::GenericTypographic()
{
    return TGPStringFormat(StringFormatFlagsLineLimit | StringFormatFlagsNoClip | StringFormatFlagsNoFitBlackBox);
}
