#pragma once
// The Return symbol: a forced line end, which also carries the options of the paragraph that it
// closes (justification, indent, paragraph gap, page break, new section, colour); its record is the
// voice's (Nbx4.ABC.VoiceReturn.h) and the line and paragraph layout reads the options.
//
// Drawn as the core font's return mark, its reference point on the symbol's origin: 1.3 digit widths
// by 1.3 digit heights of the record's note style, or the larger new-section mark (1.95 by 1.95)
// when the Return starts a new section. It is shown only while the run-time options show returns.

#include "Nbx4.ABC.VoiceReturn.h"
#include "Nbx4.Symbol.Common.h"

// ---- The record's drawing
TGPSizeF GetDigitSize(const TrecNbx4SymbolReturn &ARec);
void CreatePath_Return(const TrecNbx4SymbolReturn &ARec, TGPRectF &ABounds, bool bOnlyCalc, TGPGraphicsPath &APath);
TGPRectF GetBounds(const TrecNbx4SymbolReturn &ARec);
// One fill item (none without a graphics to draw the glyph).
void GetPathes(const TrecNbx4SymbolReturn &ARec, TNbx4SymbolPathItems &AItems);

class TNbx4SymbolReturn : public TNbx4Symbol
{
public:
    explicit TNbx4SymbolReturn(const TrecNbx4SymbolReturn &ARec);

    TrecNbx4SymbolReturn SymbolRec;

    TNbx4SymbolType SymbolType() const override { return sbstReturn; }
    void *SymbolRecPtr() override { return &SymbolRec; }
    TrecNbx4SymbolReturnPrivateOptions *GetPrivateOptionsPtr() { return &SymbolRec.PrivateOptions; }
    const TrecNbx4SymbolReturnPrivateOptions *GetPrivateOptionsPtr() const { return &SymbolRec.PrivateOptions; }
    bool IsNewSection() const { return SymbolRec.PrivateOptions.bNewSection; }

protected:
    // Both from the record's path and bounds, kept from an earlier build when one made them.
    void CalcBounds(TGPRectF &ABounds) override;
    void CreateElements() override;
    void NoteStyleIndexChanged(const TrecNbx4NoteStyleIndex &AValue) override { SymbolRec.NoteStyleIndex = AValue; }
    void MainStyleChanged(TNbx4NoteMainStyle AValue) override { SymbolRec.NoteStyleIndex.MainStyle = AValue; }
    void SubStyleChanged(TNbx4NoteSubStyle AValue) override { SymbolRec.NoteStyleIndex.SubStyle = AValue; }
    const TrecNbx4SymbolControlOptions *DoGetControlOptionsPtr() const override { return &SymbolRec.ControlOptions; }
};
