/*
 * Builds key signatures and tempo marks by laying core-font glyphs side by side from X 0 and then
 * moving the whole group into place. Both builders empty their outputs first, so a rejected value
 * leaves no path and a zero box. RowGlyph makes the parts; the key builder joins them through
 * AddPart, while the tempo builder adds digits to the path alone and works out its box by
 * arithmetic. The key is sized from its record's style and scale, the tempo from the document
 * options.
 */
#include "Nbx4.Symbol.KeySignature.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.Geometry.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.Meter.h"
#include "Nbx4.Symbol.PathBounds.h"

namespace {

// The glyph of a row with another code, sized k x its design box.
TGPRectF RowGlyph(TNbx4CoreFontSymbol ARow, char16_t ACode, float AK, bool bOnlyCalc, TGPGraphicsPath &APath)
{
    // A copy, so changing the code leaves the row's entry alone, and the substituted glyph keeps
    // the design box of its row.
    TrecNbx4CoreFontSymbolInfoItem Info = CoreFontSymbolInfo(ARow);
    Info.Unicode = ACode;
    return SymbolGlyph_CreatePath(
        Info, TGPSizeF {AK * Info.BlackBox.Width, AK * Info.BlackBox.Height}, bOnlyCalc, APath);
}

void AddPart(TGPGraphicsPath &APath, TGPRectF &ABounds, TGPGraphicsPath &APart, const TGPRectF &APartBounds)
{
    TRkGDIPlusPath::PathAdd(APath, APart, true, false);
    GPRectF_Merge(ABounds, APartBounds, false, false);
}

} // namespace

void TrecNbx4SymbolKeySignature::Initialize(const TrecNbx4KeySignature &AKey, float AScale)
{
    // Resets to the default style; a caller that needs another style's digit size must set
    // StyleIndex after this call.
    StyleIndex = TrecNbx4NoteStyleIndex();
    Scale = AScale;
    MainKey = AKey.MainKey;
    Accidental = AKey.Accidental;
    bWithOneIs = AKey.bWithOneIs;
    DigitWithinOneIs = AKey.DigitWithinOneIs;
}

void SymbolKeySignature_CreatePath(
    const TrecNbx4SymbolKeySignature &ARec, bool bOnlyCalc, TGPRectF &ABounds, float &ACenterY, TGPGraphicsPath &APath)
{
    APath = TGPGraphicsPath();
    ABounds = TGPRectF();
    const TGPSizeF D = ARec.GetDigitSize();
    ACenterY = -D.Height / 2.0f;
    // The unsigned cast turns a negative key into a huge number, so one comparison rejects both
    // ends. ACenterY is already set by then.
    if (uint32_t(ARec.MainKey) > 6u) return;
    const float k = D.Height / 500.0f * ARec.Scale;

    float x = 0.0f;
    if (ARec.bWithOneIs) {
        TGPGraphicsPath Part;
        // The digits follow each other in the font: 1 gives the row's own code, 5 the code four
        // higher.
        const char16_t Code = char16_t(CoreFontSymbolInfo(cfsKey_OneIs).Unicode + ARec.DigitWithinOneIs - 1);
        const TGPRectF Box = RowGlyph(cfsKey_OneIs, Code, k, bOnlyCalc, Part);
        x = Box.Width;
        AddPart(APath, ABounds, Part, Box);
    }
    float AccidentalWidth = 0.0f;
    if (ARec.Accidental != 0) {
        TGPGraphicsPath Part;
        // Only the sign counts: sharp is one code after the natural, flat two, and an accidental
        // of 2 draws like 1.
        const char16_t Code = char16_t(CoreFontSymbolInfo(cfsNatural).Unicode + (ARec.Accidental > 0 ? 1 : 2));
        TGPRectF Box = RowGlyph(cfsNatural, Code, k, bOnlyCalc, Part);
        AccidentalWidth = Box.Width;
        SymbolPath_Translate(Part, Box, x + Box.Width, 0.0f);
        AddPart(APath, ABounds, Part, Box);
    }
    x += AccidentalWidth + 0.1f * D.Width;
    TGPGraphicsPath Letter;
    const char16_t Code = char16_t(CoreFontSymbolInfo(cfsKey_C).Unicode + ARec.MainKey);
    TGPRectF LetterBox = RowGlyph(cfsKey_C, Code, k, bOnlyCalc, Letter);
    const float LetterHeight = LetterBox.Height;
    SymbolPath_Translate(Letter, LetterBox, x, 0.0f);
    AddPart(APath, ABounds, Letter, LetterBox);

    // The letter's height includes Scale but the target centre does not. With H 10 and a letter 20
    // high, the shift is -15, so the letter runs from -15 to 5, centred on -5.
    SymbolPath_Translate(APath, ABounds, 0.0f, -(D.Height / 2.0f + LetterHeight / 2.0f));
}

void SymbolTempo_CreatePath(int32_t ATempo, TNbx4TempoIsType AType, const TGPPointF &APt, bool bOnlyCalc,
    TGPRectF &ABounds, float &ACenterY, TGPGraphicsPath &APath)
{
    APath = TGPGraphicsPath();
    ABounds = TGPRectF();
    ACenterY = APt.Y;
    // This range also guarantees the two or three digits counted below.
    if (ATempo < 10 || ATempo > 500) return;
    const TGPSizeF D = DocOptions_GetNormalStyleDigitSize();
    const float k = D.Height / 500.0f;

    // Relies on both enumerations listing the note values in the same order; a type past tit2thDot
    // falls back to the quarter-note row.
    const TNbx4CoreFontSymbol Row
        = AType <= tit2thDot ? TNbx4CoreFontSymbol(int32_t(cfsTempo_4th) + int32_t(AType)) : cfsTempo_4th;
    TGPGraphicsPath Prefix;
    ABounds = RowGlyph(Row, CoreFontSymbolInfo(Row).Unicode, k, bOnlyCalc, Prefix);
    TRkGDIPlusPath::PathAdd(APath, Prefix, true, false);

    const int32_t DigitCount = ATempo >= 100 ? 3 : 2;
    const float DigitWidth = 400.0f * k;
    const float PrefixWidth = ABounds.Width;
    const char16_t Digit0 = CoreFontSymbolInfo(cfsGeneralDigit0).Unicode;
    for (int32_t i = 0; i < DigitCount; ++i) {
        int32_t Divisor = 1;
        // For 120 the divisors are 100, 10 and 1, giving 1, 2 and 0.
        for (int32_t n = i; n < DigitCount - 1; ++n) Divisor *= 10;
        const int32_t Digit = (ATempo / Divisor) % 10;
        if (!bOnlyCalc) {
            TrecNbx4CoreFontSymbolInfoItem Info = CoreFontSymbolInfo(cfsGeneralDigit0);
            Info.Unicode = char16_t(Digit0 + Digit);
            TGPGraphicsPath Glyph;
            SymbolGlyph_CreatePath(Info, TGPSizeF {DigitWidth, 500.0f * k}, false, Glyph);
            TRkGDIPlusPath::PathTranslate(Glyph, PrefixWidth + float(i) * DigitWidth, 0.0f);
            TRkGDIPlusPath::PathAdd(APath, Glyph, true, false);
        }
    }
    // Set from the fixed digit advance, so the box is the same whether or not the digit paths were
    // built.
    ABounds.Width = PrefixWidth + float(DigitCount) * DigitWidth;

    SymbolPath_Translate(APath, ABounds, APt.X, APt.Y - D.Height / 2.0f);
    const float Scale = Nbx4Globals().AppOptions.General.ScaleForTempo;
    // Scaling is about X 0, not APt.X, so the left edge moves too: 10 at scale 1.5 becomes 15. The
    // box's vertical middle stays put.
    SymbolPath_ScaleAt(APath, ABounds, TGPPointF {0.0f, ABounds.Y + ABounds.Height / 2.0f}, Scale, Scale);
}
