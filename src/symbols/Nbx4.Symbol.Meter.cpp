/*
 * Measures and draws a meter, either as a fraction of fitted digit glyphs or as a single
 * free-meter sign. CreatePath_Meter does the layout for both uses: GetBounds runs it without
 * outlines, GetPathes with them, so the two agree. Each glyph goes through SymbolGlyph_CreatePath,
 * which takes the box from the glyph table and the outline from the current graphics.
 */
#include "Nbx4.Symbol.Meter.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.MusicFont.h"

TGPRectF SymbolGlyph_CreatePath(
    const TrecNbx4CoreFontSymbolInfoItem &AInfo, const TGPSizeF &ASize, bool bOnlyCalc, TGPGraphicsPath &APath)
{
    TNbx4MusicFont &Font = Nbx4MusicFont();
    APath = TGPGraphicsPath();
    // The box follows from the glyph table alone; the outline needs a graphics.
    float ScaleX = 0.0f, ScaleY = 0.0f;
    TGPGraphicsPath Unused;
    // A null graphics is enough here because the last argument asks for the calculation alone.
    const TGPRectF Bounds = Font.CreatePath_CoreFont_Char_NoCached(nullptr, AInfo, ASize, Unused, ScaleX, ScaleY, true);
    if (!bOnlyCalc) Font.CreatePath_CoreFont_Char(GetCurrGraphics().get(), AInfo, ASize, APath);
    return Bounds;
}

TGPSizeF GetDigitSize(const TrecNbx4SymbolMeter &ARec)
{
    return ARec.NoteStyleIndex.GetDigitSize();
}

void CreatePath_Meter(
    const TrecNbx4SymbolMeter &ARec, TGPRectF &ABounds, bool bOnlyCalc, TGPGraphicsPath &APath, float &ACenterY)
{
    const TGPSizeF Digit = GetDigitSize(ARec);
    const float w = Digit.Width, h = Digit.Height;
    const int32_t FenZi = ARec.Meter.FenZi, FenMu = ARec.Meter.FenMu;
    ABounds = TGPRectF();
    APath = TGPGraphicsPath();
    // Set before the range test, so the centre line is valid even for a meter that is not drawn.
    ACenterY = -h / 2.0f;
    if (FenZi < 0 || FenZi > 99 || FenMu < 0 || FenMu > 9) return;

    if (FenZi == 0) {
        // The free meter: one sign centred on the digits' middle line, its left edge at X 0.
        const TGPSizeF Size {1.5f * w * ARec.Scale, 1.5f * h * ARec.Scale};
        ABounds = SymbolGlyph_CreatePath(CoreFontSymbolInfo(cfsFreeMeter), Size, bOnlyCalc, APath);
        // Moves a box whose top is at Y 0 so that its middle lands on -h/2. With h = 4 and scale 1
        // the sign is 6 high, Dy is -5, and the box runs from -5 to 1 around -2.
        const float Dy = -(h / 2.0f + ABounds.Height / 2.0f);
        TRkGDIPlusPath::PathTranslate(APath, 0.0f, Dy);
        ABounds.Offset(0.0f, Dy);
        return;
    }

    // Built around the fraction line's centre at the origin, then moved into place.
    const float W = 1.0f * w * ARec.Scale;
    // Scale acts on the digits and the line's length; the gap q and the thickness t keep their
    // size. With w = 2, h = 4, scale 1 and a numerator of 12: W = 2, H = 2.8, q = 0.8, L = 4, and
    // the final box is X 0 to 4, Y -5.6 to 1.6.
    const float H = 0.7f * h * ARec.Scale;
    const float q = 0.2f * h; // gap between a number and the line
    const float t = ARec.NoteStyleIndex.GetStylePtr()->GetUnderLineHeight();
    const float L = FenZi > 9 ? 2.0f * W : 1.5f * W;
    ABounds = TGPRectF {-L / 2.0f, -(H + q), L, 2.0f * (H + q)};
    if (!bOnlyCalc) {
        // Each meter digit's reference point is the left-top of its box.
        auto AddDigit = [&](int32_t AValue, float ADx, float ADy) {
            TrecNbx4CoreFontSymbolInfoItem Info = CoreFontSymbolInfo(cfsMeterDigit0);
            // Relies on the meter digits having consecutive code points from 0 upwards; the range
            // test above keeps AValue within 0 to 9.
            Info.Unicode = char16_t(Info.Unicode + AValue);
            TGPGraphicsPath Glyph;
            SymbolGlyph_CreatePath(Info, TGPSizeF {W, H}, false, Glyph);
            TRkGDIPlusPath::PathTranslate(Glyph, ADx, ADy);
            TRkGDIPlusPath::PathAdd(APath, Glyph, false, false);
        };
        // Two digits meet at X 0, so the pair is centred on the line just as a single digit is.
        if (FenZi > 9) {
            AddDigit(FenZi / 10, -W, -(H + q));
            AddDigit(FenZi % 10, 0.0f, -(H + q));
        } else {
            AddDigit(FenZi, -W / 2.0f, -(H + q));
        }
        AddDigit(FenMu, -W / 2.0f, q);
        APath.AddRectangle(TGPRectF {-L / 2.0f, -t / 2.0f, L, t});
    }
    TRkGDIPlusPath::PathTranslate(APath, L / 2.0f, -h / 2.0f);
    ABounds.Offset(L / 2.0f, -h / 2.0f);
}

TGPRectF GetBounds(const TrecNbx4SymbolMeter &ARec)
{
    TGPRectF Bounds;
    TGPGraphicsPath Unused;
    float CenterY = 0.0f;
    CreatePath_Meter(ARec, Bounds, true, Unused, CenterY);
    return Bounds;
}

void GetPathes(const TrecNbx4SymbolMeter &ARec, TNbx4SymbolPathItems &AItems)
{
    AItems.clear();
    TGPRectF Bounds;
    TGPGraphicsPath Path;
    float CenterY = 0.0f;
    CreatePath_Meter(ARec, Bounds, false, Path, CenterY);
    SymbolPathes_AddFillPath(AItems, Path);
}

TNbx4SymbolMeter::TNbx4SymbolMeter(const TrecNbx4SymbolMeter &ARec)
    : SymbolRec(ARec)
{
    AfterAssignSymbolRec();
}

void TNbx4SymbolMeter::CreateElements()
{
    TNbx4SymbolPathItems Items;
    GetPathes(SymbolRec, Items);
    AddElementsFromSymbolPathes(Items);
}
