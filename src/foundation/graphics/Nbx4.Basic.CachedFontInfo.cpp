/*
 * Converts between font descriptions and GDI+ fonts, fills the slot that keeps an opened font with
 * its metrics, and plugs the installed-family test into the global services.
 */
#include "Nbx4.Basic.CachedFontInfo.h"

#include "MyUtils.GDIPlus.Font.h"
#include "Nbx4.Basic.Globals.h"

IGPFont FontInfo_CreateFont(const TrecNbx4FontInfo &AInfo)
{
    return TRkGDIPlusFont::CreateFont(AInfo.FamilyName, AInfo.Style, UnitMillimeter, AInfo.Size);
}

TrecNbx4FontInfo FontInfo_FromFont(const IGPFont &AFont)
{
    TrecNbx4FontInfo R;
    FontInfo_InitializeFromFont(R, AFont);
    return R;
}

void FontInfo_InitializeFromFont(TrecNbx4FontInfo &AInfo, const IGPFont &AFont)
{
    if (!AFont) {
        AInfo.SetToInvalid();
        return;
    }
    AInfo.Initialize(TRkGDIPlusFont::GetFamilyNameFromFont(AFont), AFont->GetStyle(), AFont->GetSize());
}

void TrecNbx4CachedFontInfoItem::Initialize(const IGPFont &AFont, const QString &AFamilyName_Init)
{
    // Clearing first keeps the family and metrics of an earlier font from surviving when the new
    // font is null.
    Free();
    FamilyName_Init = AFamilyName_Init;
    Font = AFont;
    // A null font leaves just the name asked for, with zero metrics.
    if (!AFont) return;
    Family = TRkGDIPlusFont::GetFamilyFromFont(AFont);
    FamilyName = TRkGDIPlusFont::GetFamilyNameFromFont(AFont);
    TRkGDIPlusFont::GetFontMetrics(AFont, WinAscent, WinDescent, LineSpacing, FontSizePerDesignUnit);
}

bool TrecNbx4CachedFontInfoItem::Check() const
{
    return FamilyName.compare(FamilyName_Init, Qt::CaseInsensitive) == 0;
}

void Nbx4Services_UseInstalledFontFamilies()
{
    Nbx4Globals().Services.FontFamilyExists = [](const QString &AName) { return TGPFontFamily::IsInstalled(AName); };
}
