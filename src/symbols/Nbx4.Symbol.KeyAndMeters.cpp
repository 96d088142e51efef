/*
 * Lays out a key signature and the meters after it in one row, as one path with its box. Each part
 * is made at the origin, shifted to the running x and merged. The finished row is then moved to
 * the wanted point and scaled by the application option, so the steps before work in unscaled
 * sizes.
 */
#include "Nbx4.Symbol.KeyAndMeters.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.Geometry.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.KeySignature.h"
#include "Nbx4.Symbol.Meter.h"
#include "Nbx4.Symbol.PathBounds.h"

void SymbolKeyAndMeters_CreatePath(
    const TrecNbx4KeyAndMeters &AValue, const TGPPointF &APt, bool bOnlyCalc, TGPRectF &ABounds, TGPGraphicsPath &APath)
{
    APath = TGPGraphicsPath();
    ABounds = TGPRectF();
    const TGPSizeF D = DocOptions_GetNormalStyleDigitSize();
    constexpr float Scale = 1.0f;
    float x = 0.0f;
    float CenterY = 0.0f;
    bool bAny = false;
    if (AValue.Key.IsValid()) {
        TrecNbx4SymbolKeySignature Key;
        Key.Initialize(AValue.Key, Scale);
        SymbolKeySignature_CreatePath(Key, bOnlyCalc, ABounds, CenterY, APath);
        // One digit width separates the parts: a key 12 wide and a digit 2 wide put the first
        // meter at 14; if that is 5 wide, the next starts at 21.
        x = ABounds.Width + 1.0f * Scale * D.Width;
        bAny = true;
    }
    for (const TrecNbx4Meter &Meter : AValue.Meters) {
        TrecNbx4SymbolMeter Rec;
        Rec.Meter = Meter;
        Rec.Scale = Scale;
        TGPRectF Box;
        TGPGraphicsPath Part;
        CreatePath_Meter(Rec, Box, bOnlyCalc, Part, CenterY);
        SymbolPath_Translate(Part, Box, x, 0.0f);
        TRkGDIPlusPath::PathAdd(APath, Part, true, false);
        GPRectF_Merge(ABounds, Box, false, false);
        x += Box.Width + 1.0f * Scale * D.Width;
        bAny = true;
    }
    // With no valid key and no meters, path and box stay empty as reset above.
    if (!bAny) return;
    SymbolPath_Translate(APath, ABounds, APt.X, APt.Y - CenterY);
    const float AppScale = Nbx4Globals().AppOptions.General.ScaleForKeyAndMeter;
    SymbolPath_ScaleAt(APath, ABounds, TGPPointF {0.0f, ABounds.Y + ABounds.Height / 2.0f}, AppScale, AppScale);
}
