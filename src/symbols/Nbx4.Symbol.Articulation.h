#pragma once
// The articulation mark of a note (staccato, accent, tenuto, fermata, mordents, trill): one glyph
// of the music font, sized to the note style's digit like the digit glyph and times the record's
// scale (the document's scale of that articulation).

#include "Nbx4.ABC.AttachMarks.h"
#include "Nbx4.Basic.CoreFont.h"
#include "Nbx4.Symbol.Common.h"

// The glyph row of an articulation: the articulation glyphs follow the enumeration from DunYin.
TNbx4CoreFontSymbol ArticulationGlyph(TNbx4Articulation AArticulation);

class TNbx4SymbolArticulation : public TNbx4Symbol
{
public:
    explicit TNbx4SymbolArticulation(const TrecNbx4SymbolArticulation &ARec);
    TNbx4SymbolArticulation(TNbx4Articulation AArticulation, float AScale);

    TrecNbx4SymbolArticulation SymbolRec;

    TNbx4SymbolType SymbolType() const override { return sbstArticulation; }
    void *SymbolRecPtr() override { return &SymbolRec; }
    // Copies the record and marks the symbol for rebuilding.
    void AssignSymbolRec(const TrecNbx4SymbolArticulation &ARec);
    TNbx4Articulation Articulation() const { return SymbolRec.Articulation; }

protected:
    // The ink of the glyph.
    void CalcBounds(TGPRectF &ABounds) override;
    void CreateElements() override;
    void NoteStyleIndexChanged(const TrecNbx4NoteStyleIndex &AValue) override { SymbolRec.NoteStyleIndex = AValue; }
    void MainStyleChanged(TNbx4NoteMainStyle AValue) override { SymbolRec.NoteStyleIndex.MainStyle = AValue; }
    void SubStyleChanged(TNbx4NoteSubStyle AValue) override { SymbolRec.NoteStyleIndex.SubStyle = AValue; }
};
