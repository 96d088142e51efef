#pragma once
// Key signatures and tempo marks as paths of core-font glyphs, for the key-and-meters and tempo
// elements of texts (and the title block's key, meters and tempo). Glyphs are sized from a digit:
// k = digit height / 500 makes a 500-unit glyph one digit high.

#include "Nbx4.ABC.TextElement.h"
#include "Nbx4.Basic.Common.h"
#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4.GDIPlus.Path.h"

struct TrecNbx4SymbolKeySignature
{
    TrecNbx4NoteStyleIndex StyleIndex;
    float Scale = 1.0f;
    int32_t MainKey = 0; // 0..6 = C .. B
    int32_t Accidental = 0; // positive sharp, negative flat
    bool bWithOneIs = false; // draw the prefix N=
    int32_t DigitWithinOneIs = 1;

    void Initialize(const TrecNbx4KeySignature &AKey, float AScale);
    TGPSizeF GetDigitSize() const { return StyleIndex.GetDigitSize(); }
};

// The key: the prefix N= (its top-left at X 0), the accidental, a gap of 0.1 digit width and the
// letter, whose vertical centre lies on Y = -H/2 (H the digit height). ACenterY is -H/2. A key
// outside C..B gives no path and an all-zero box.
void SymbolKeySignature_CreatePath(
    const TrecNbx4SymbolKeySignature &ARec, bool bOnlyCalc, TGPRectF &ABounds, float &ACenterY, TGPGraphicsPath &APath);
// The note-value sign, "=" included, and the two or three digits of the tempo (10..500, else
// nothing), from the document's normal digit, its left edge at APt.X and vertically centred on
// APt.Y, then scaled by the application's tempo scale. ACenterY is APt.Y.
void SymbolTempo_CreatePath(int32_t ATempo, TNbx4TempoIsType AType, const TGPPointF &APt, bool bOnlyCalc,
    TGPRectF &ABounds, float &ACenterY, TGPGraphicsPath &APath);
