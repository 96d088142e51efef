#pragma once
// The extension-glyph attachment's symbol (type 16): the glyph list of its record
// (Nbx4.ABC.AttachExtend) drawn filled under the record's transform.

#include "Nbx4.ABC.AttachExtend.h"
#include "Nbx4.Symbol.Common.h"

#include <QString>

// One fill item: the list's outline under the record's transform. ALayoutBounds is the list's
// text box transformed, AOutlineBounds the transformed outline's own bounds.
void AttachExtend_GetPathes(const TrecNbx4SymbolAttachExtend &ARec, TGPRectF &ALayoutBounds,
    TGPRectF &AOutlineBounds, bool bOnlyMeasure, TNbx4SymbolPathItems &AItems);

class TNbx4SymbolAttachExtend : public TNbx4Symbol
{
public:
    explicit TNbx4SymbolAttachExtend(const TrecNbx4SymbolAttachExtend &ARec);

    TrecNbx4SymbolAttachExtend SymbolRec;

    TNbx4SymbolType SymbolType() const override { return sbstAttachExtend; }
    void *SymbolRecPtr() override { return &SymbolRec; }
    void AssignSymbolRec(const TrecNbx4SymbolAttachExtend &ARec);
    bool IsAutoColor() const override { return SymbolRec.bAutoColor; }

    TNbx4AttachmentsOcupyTypes Ocupy() const { return SymbolRec.Ocupy; }
    QString GetABCText() const { return SymbolRec.GetABCText(); }
    bool IsBrace_ZhiKuoHao() const { return SymbolRec.IsBrace_ZhiKuoHao(); }
    bool IsSingleChar(char32_t &ACode) const { return SymbolRec.IsSingleChar(ACode); }
    // The record's test; the length is the bounds' width, vertical when the bounds are taller than
    // wide by more than 0.01 mm.
    bool IsLineSymbol(bool &AVertical, float &ALength);

protected:
    void CalcBounds(TGPRectF &ABounds) override;
    void CreateElements() override;
    void NoteStyleIndexChanged(const TrecNbx4NoteStyleIndex &AValue) override { SymbolRec.NoteStyleIndex = AValue; }
    void MainStyleChanged(TNbx4NoteMainStyle AValue) override { SymbolRec.NoteStyleIndex.MainStyle = AValue; }
    void SubStyleChanged(TNbx4NoteSubStyle AValue) override { SymbolRec.NoteStyleIndex.SubStyle = AValue; }
    TGPColor RecColor() const override { return SymbolRec.GetColor(); }
};
