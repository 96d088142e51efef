#pragma once
// The opened font of each text role, read from the program's music font, and its text paths laid
// out on the current graphics. A usage's font is set through the document fonts
// (SetFontInfoOfUsage and its kin in Nbx4.Basic.FontInfo.h), which the music font follows.

#include "MyUtils.GDIPlus.Text.h"
#include "Nbx4.Basic.CachedFontInfo.h"
#include "Nbx4.GDIPlus.Path.h"

#include <QFont>

#include <optional>

// The usage's opened font (the fuDefault font when the usage has none) and its family.
IGPFont GetFontOfUsage(TNbx4FontUsage AUsage);
IGPFontFamily GetFontFamilyOfUsage(TNbx4FontUsage AUsage);
void GetFontAndFamilyOfUsage(TNbx4FontUsage AUsage, IGPFont &AFont, IGPFontFamily &AFamily);
float GetFontSizeOfUsage(TNbx4FontUsage AUsage); // mm; 0 without a font
// The usage's slot, or the fuDefault slot when the usage has no font.
const TrecNbx4CachedFontInfoItem *GetFontInfoPtrOfUsage(TNbx4FontUsage AUsage);
// A window-library font made from the usage's font (sizes in whole points); none without a font.
std::optional<QFont> CreateGDIFontOfUsage(TNbx4FontUsage AUsage);

// Text paths of a usage on the current graphics: the laid-out box with its anchor APtPos on APt
// and, unless bOnlyCalc, the outline in APath (all zero and no path without a current graphics).
TGPRectF MusicFont_GetCachedTextPath_AtPos(TNbx4FontUsage AUsage, const QString &AText, const TGPPointF &APt,
    TTextRectPos APtPos, TGPGraphicsPath &APath, bool bOnlyCalc = false);
TGPRectF MusicFont_GetTextPath_AtPos_NoCached(TNbx4FontUsage AUsage, const QString &AText, const TGPPointF &APt,
    TTextRectPos APtPos, TGPGraphicsPath &APath, bool bOnlyCalc = false);
// Anchored at the box's left-top corner.
TGPRectF MusicFont_GetCachedTextPath_AtLT(
    TNbx4FontUsage AUsage, const QString &AText, const TGPPointF &APt, TGPGraphicsPath &APath, bool bOnlyCalc = false);
// Box and path scaled about APt.
TGPRectF MusicFont_GetTextPath_AtPos_Scale(TNbx4FontUsage AUsage, const QString &AText, const TGPPointF &APt,
    TTextRectPos APtPos, float AScaleX, float AScaleY, TGPGraphicsPath &APath, bool bOnlyCalc = false);
