#pragma once
// The accompaniment-marker symbol: the round bracket that opens or closes a passage marked as
// accompaniment (its record is the voice's, Nbx4.ABC.VoiceAccompMarker.h); the score buffer pairs
// the markers into accompaniment ranges.
//
// Geometry in millimetres from the symbol's origin, w and h the digit width and height of the
// record's note style: the bracket is centred on X 0 and on the digits' middle line (Y = -h/2).

#include "Nbx4.ABC.VoiceAccompMarker.h"
#include "Nbx4.Symbol.Common.h"

// ---- The record's drawing
TGPSizeF GetDigitSize(const TrecNbx4SymbolAccompMarker &ARec);
// The opening bracket 0.5 w wide and 1.4 h tall (times Scale); the closing one is its mirror image
// about X 0, with the same bounds.
void CreatePath_AccompMarker(
    const TrecNbx4SymbolAccompMarker &ARec, TGPRectF &ABounds, bool bOnlyCalc, TGPGraphicsPath &APath);
TGPRectF GetBounds(const TrecNbx4SymbolAccompMarker &ARec);
// One fill item (none without a graphics to draw the glyph).
void GetPathes(const TrecNbx4SymbolAccompMarker &ARec, TNbx4SymbolPathItems &AItems);

class TNbx4SymbolAccompMarker : public TNbx4Symbol
{
public:
    explicit TNbx4SymbolAccompMarker(const TrecNbx4SymbolAccompMarker &ARec);

    TrecNbx4SymbolAccompMarker SymbolRec;

    TNbx4SymbolType SymbolType() const override { return sbstAccompMarker; }
    void *SymbolRecPtr() override { return &SymbolRec; }
    bool IsStart() const { return SymbolRec.aType == sctStart; }
    bool IsEnd() const { return SymbolRec.aType == sctEnd; }

protected:
    // Both from the record's path and bounds, kept from an earlier build when one made them.
    void CalcBounds(TGPRectF &ABounds) override;
    void CreateElements() override;
    void NoteStyleIndexChanged(const TrecNbx4NoteStyleIndex &AValue) override { SymbolRec.NoteStyleIndex = AValue; }
    void MainStyleChanged(TNbx4NoteMainStyle AValue) override { SymbolRec.NoteStyleIndex.MainStyle = AValue; }
    void SubStyleChanged(TNbx4NoteSubStyle AValue) override { SymbolRec.NoteStyleIndex.SubStyle = AValue; }
    const TrecNbx4SymbolControlOptions *DoGetControlOptionsPtr() const override { return &SymbolRec.ControlOptions; }
};
