#pragma once
// The often-used sign: one glyph of the music font chosen from a fixed table of 49 signs (breath
// mark, repeat words, dynamics, articulations, parentheses, glides, small lines and rings, "rit.",
// numbered repeat signs), drawn at the digit's scale through the record's transform.

#include "Nbx4.ABC.AttachMarks.h"
#include "Nbx4.Symbol.Common.OtherRecords.h"
#include "Nbx4.Symbol.Common.h"

#include <vector>

// The program-wide table of the signs, built once on first use: each entry has its glyph's names
// and row, its default offset and transform, and takes no room.
class TNbx4AttachmentsGroupItemArray_Often
{
public:
    static const TNbx4AttachmentsGroupItemArray_Often &Instance();
    // Entry AItemType; a value past the table gives entry 0.
    const TrecNbx4CoreFontAttachmentsSymbolInfoItem *GetItemPtr(TNbx4AttachmentsGroupItemType_Often AItemType) const;

private:
    TNbx4AttachmentsGroupItemArray_Often();
    std::vector<TrecNbx4CoreFontAttachmentsSymbolInfoItem> FItems;
};

const TrecNbx4CoreFontAttachmentsSymbolInfoItem *AttachOften_GetItemPtr(const TrecNbx4SymbolAttachOften &ARec);
const TrecNbx4CoreFontSymbolInfoItem *AttachOften_GetFontInfoPtr(const TrecNbx4SymbolAttachOften &ARec);
TGPRectF AttachOften_GetBounds(const TrecNbx4SymbolAttachOften &ARec);
void AttachOften_GetPathes(const TrecNbx4SymbolAttachOften &ARec, TNbx4SymbolPathItems &AItems);

class TNbx4SymbolAttachOften : public TNbx4Symbol
{
public:
    explicit TNbx4SymbolAttachOften(const TrecNbx4SymbolAttachOften &ARec);

    TrecNbx4SymbolAttachOften SymbolRec;

    // The glyph at the digit's scale, transformed; ABounds its transformed box. Only the bounds
    // when bOnlyMeasure.
    static TNbx4SymbolPathItems CreatePathces_Often(
        const TGPSizeF &ADigitSize, const TrecNbx4SymbolAttachOften &ARec, TGPRectF &ABounds, bool bOnlyMeasure);

    TNbx4SymbolType SymbolType() const override { return sbstAttachOften; }
    void *SymbolRecPtr() override { return &SymbolRec; }
    void AssignSymbolRec(const TrecNbx4SymbolAttachOften &ARec);
    TNbx4AttachmentsGroupItemType_Often GetType() const { return SymbolRec.ItemType; }
    // A line sign, with its length: the bounds' height when upright, their width otherwise.
    bool IsLineSymbol(bool &bVert, float &ALength);
    TNbx4AttachmentsOcupyTypes Ocupy() const { return SymbolRec.Ocupy; }
    void SetOcupy(TNbx4AttachmentsOcupyTypes AValue) { SymbolRec.Ocupy = AValue; }

protected:
    void CalcBounds(TGPRectF &ABounds) override { ABounds = AttachOften_GetBounds(SymbolRec); }
    void CreateElements() override;
    void NoteStyleIndexChanged(const TrecNbx4NoteStyleIndex &) override { }
    void MainStyleChanged(TNbx4NoteMainStyle) override { }
    void SubStyleChanged(TNbx4NoteSubStyle) override { }
};
