/*
 * Resets one attachment entry in place, field by field.
 */
#include "Nbx4.Symbol.Common.OtherRecords.h"

void TrecNbx4CoreFontAttachmentsSymbolInfoItem::SetToDefault()
{
    ShortName.clear();
    DetailName.clear();
    OffsetCoef = TGPPointF();
    Transform.SetToDefault();
    // Replaces the whole set first, since Add alone would keep sides chosen earlier.
    Ocupy = TNbx4AttachmentsOcupyTypes();
    Ocupy.Add(atotUp);
    Ocupy.Add(atotDown);
}
