/*
 * Forwards each request to the program's music font, which is created by the first call that
 * reaches it. The path functions add the current graphics as the measuring surface, so a caller
 * sets that graphics first; without one they yield a zero box and an empty path. Font and family
 * lookups go through GetFontOfUsage and so share its fallback to the default font.
 */
#include "Nbx4.Basic.FontOfUsage.h"

#include "MyUtils.GDIPlus.Font.h"
#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.MusicFont.h"

IGPFont GetFontOfUsage(TNbx4FontUsage AUsage)
{
    return Nbx4MusicFont().GetFont(AUsage);
}

IGPFontFamily GetFontFamilyOfUsage(TNbx4FontUsage AUsage)
{
    return TRkGDIPlusFont::GetFamilyFromFont(GetFontOfUsage(AUsage));
}

void GetFontAndFamilyOfUsage(TNbx4FontUsage AUsage, IGPFont &AFont, IGPFontFamily &AFamily)
{
    // One lookup serves both results, so the family belongs to the very font returned.
    AFont = GetFontOfUsage(AUsage);
    AFamily = TRkGDIPlusFont::GetFamilyFromFont(AFont);
}

float GetFontSizeOfUsage(TNbx4FontUsage AUsage)
{
    const IGPFont Font = GetFontOfUsage(AUsage);
    return Font ? Font->GetSize() : 0.0f;
}

const TrecNbx4CachedFontInfoItem *GetFontInfoPtrOfUsage(TNbx4FontUsage AUsage)
{
    const TNbx4MusicFont &MusicFont = Nbx4MusicFont();
    const TrecNbx4CachedFontInfoItem *Item = MusicFont.GetFontInfoPtr(AUsage);
    if (Item && Item->IsAssigned()) return Item;
    // The default slot is returned even when it holds no font itself, so a caller still checks
    // IsAssigned. The pointer leads into the music font's own array and shows later font changes.
    return MusicFont.GetFontInfoPtr(fuDefault);
}

std::optional<QFont> CreateGDIFontOfUsage(TNbx4FontUsage AUsage)
{
    return TRkGDIPlusFont::CreateGDIFontFromGDIPlusFont(GetFontOfUsage(AUsage));
}

TGPRectF MusicFont_GetCachedTextPath_AtPos(TNbx4FontUsage AUsage, const QString &AText, const TGPPointF &APt,
    TTextRectPos APtPos, TGPGraphicsPath &APath, bool bOnlyCalc)
{
    return Nbx4MusicFont().GetCachedTextPath_AtPos(
        GetCurrGraphics().get(), AUsage, AText, APt, APtPos, APath, bOnlyCalc);
}

TGPRectF MusicFont_GetTextPath_AtPos_NoCached(TNbx4FontUsage AUsage, const QString &AText, const TGPPointF &APt,
    TTextRectPos APtPos, TGPGraphicsPath &APath, bool bOnlyCalc)
{
    return Nbx4MusicFont().GetTextPath_AtPos_NoCached(
        GetCurrGraphics().get(), AUsage, AText, APt, APtPos, APath, bOnlyCalc);
}

TGPRectF MusicFont_GetCachedTextPath_AtLT(
    TNbx4FontUsage AUsage, const QString &AText, const TGPPointF &APt, TGPGraphicsPath &APath, bool bOnlyCalc)
{
    return MusicFont_GetCachedTextPath_AtPos(AUsage, AText, APt, rpLeftTop, APath, bOnlyCalc);
}

TGPRectF MusicFont_GetTextPath_AtPos_Scale(TNbx4FontUsage AUsage, const QString &AText, const TGPPointF &APt,
    TTextRectPos APtPos, float AScaleX, float AScaleY, TGPGraphicsPath &APath, bool bOnlyCalc)
{
    return Nbx4MusicFont().GetTextPath_AtPos_Scale(
        GetCurrGraphics().get(), AUsage, AText, APt, APtPos, AScaleX, AScaleY, APath, bOnlyCalc);
}
