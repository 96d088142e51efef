#pragma once
// The page symbols: the memo (a block of free text, optionally framed) and the special title (a
// second title block). Both stand freely on a page at the position of their .Page item
// (Nbx4.ABC.SectionPage.h); their elements are relative to that position, the text or block
// starting at the origin. Each holds its record and builds its drawing from it.

#include "Nbx4.ABC.SectionPage.h"
#include "Nbx4.ABC.SymbolMemo.h"
#include "Nbx4.ABC.SymbolTitleBlock.h"
#include "Nbx4.Symbol.Common.h"

#include <memory>

// ---- The records' drawing ---------------------------------------------------------------------------

// The memo's text, escapes decoded, in its font, laid out in its width from the origin and aligned:
// ABounds is the text's box (empty for an empty text); unless bOnlyCalc, AItems gets the text as a
// filled item and, with a frame, the box as a stroked item 0.2 mm wide.
void MemoPrivateOptions_GetPathes(
    const TrecNbx4SymbolMemoPrivateOptions &AOptions, TNbx4SymbolPathItems &AItems, TGPRectF &ABounds, bool bOnlyCalc);
TGPRectF MemoPrivateOptions_GetBounds(const TrecNbx4SymbolMemoPrivateOptions &AOptions);
TGPRectF GetBounds(const TrecNbx4SymbolMemo &ARec);
void GetPathes(const TrecNbx4SymbolMemo &ARec, TNbx4SymbolPathItems &AItems);

// The title texts laid out like the score's title block in the document's title-block width (the
// record's LayoutWidth is not used), from the top of the origin. A blank title gives empty bounds
// and no items.
TGPRectF GetBounds(const TrecNbx4SymbolTitleBlock &ARec);
void GetPathes(const TrecNbx4SymbolTitleBlock &ARec, TNbx4SymbolPathItems &AItems);

// ---- The symbols ------------------------------------------------------------------------------------

class TNbx4SymbolMemo : public TNbx4Symbol
{
public:
    explicit TNbx4SymbolMemo(const TrecNbx4SymbolMemo &ARec);

    TrecNbx4SymbolMemo SymbolRec;

    TNbx4SymbolType SymbolType() const override { return sbstMemo; }
    void *SymbolRecPtr() override { return &SymbolRec; }
    bool IsAutoColor() const override { return SymbolRec.PrivateOptions.bAutoColor; }
    // Copies the record, takes its colour and marks the symbol for rebuilding.
    void AssignSymbolRec(const TrecNbx4SymbolMemo &ARec);

protected:
    void CalcBounds(TGPRectF &ABounds) override { ABounds = GetBounds(SymbolRec); }
    void CreateElements() override;
    TGPColor RecColor() const override { return SymbolRec.GetColor(); }
    void NoteStyleIndexChanged(const TrecNbx4NoteStyleIndex &AValue) override { SymbolRec.NoteStyleIndex = AValue; }
    void MainStyleChanged(TNbx4NoteMainStyle AValue) override { SymbolRec.NoteStyleIndex.MainStyle = AValue; }
    void SubStyleChanged(TNbx4NoteSubStyle AValue) override { SymbolRec.NoteStyleIndex.SubStyle = AValue; }
};

class TNbx4SymbolTitleBlock : public TNbx4Symbol
{
public:
    explicit TNbx4SymbolTitleBlock(const TrecNbx4SymbolTitleBlock &ARec);

    TrecNbx4SymbolTitleBlock SymbolRec;

    TNbx4SymbolType SymbolType() const override { return sbstTitleBlock; }
    void *SymbolRecPtr() override { return &SymbolRec; }
    bool IsAutoColor() const override { return SymbolRec.bAutoColor; }
    // Copies the record, takes its colour and marks the symbol for rebuilding.
    void AssignSymbolRec(const TrecNbx4SymbolTitleBlock &ARec);

protected:
    void CalcBounds(TGPRectF &ABounds) override { ABounds = GetBounds(SymbolRec); }
    void CreateElements() override;
    TGPColor RecColor() const override { return SymbolRec.GetColor(); }
    void NoteStyleIndexChanged(const TrecNbx4NoteStyleIndex &AValue) override { SymbolRec.NoteStyleIndex = AValue; }
    void MainStyleChanged(TNbx4NoteMainStyle AValue) override { SymbolRec.NoteStyleIndex.MainStyle = AValue; }
    void SubStyleChanged(TNbx4NoteSubStyle AValue) override { SymbolRec.NoteStyleIndex.SubStyle = AValue; }
};

// The symbol of a .Page item's kind, made from its record (not yet placed).
std::unique_ptr<TNbx4Symbol> ABC_SectionPage_CreateSymbol(const TrecNbx4SectionItem_Page &AItem);
