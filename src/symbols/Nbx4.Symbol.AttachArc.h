#pragma once
// The attached arc: a slur, tie or tuplet bracket hung on a basic symbol by the attachments text,
// drawn with the arc symbol's builders from (0, 0). A whole arc may carry a tuplet number and an
// arrow head, a dot over its top or a bar at its end; a half (left or right part) is a flat arc
// of half an arc twice its length, and a half given a tuplet number draws no arc at all.

#include "Nbx4.ABC.AttachMarks.h"
#include "Nbx4.Symbol.Arc.h"
#include "Nbx4.Symbol.Common.h"

// The arc record of the same shape, lengths, tuplet number and arrow style, with its height and
// thickness worked out from the length.
TrecNbx4SymbolArc AttachArc_ToSymbolRecArc(const TrecNbx4SymbolAttachArc &ARec);
void AttachArc_GetPathes(const TrecNbx4SymbolAttachArc &ARec, TNbx4SymbolPathItems &AItems);

class TNbx4SymbolAttachArc : public TNbx4Symbol
{
public:
    explicit TNbx4SymbolAttachArc(const TrecNbx4SymbolAttachArc &ARec);

    TrecNbx4SymbolAttachArc SymbolRec;

    TNbx4SymbolType SymbolType() const override { return sbstAttachArc; }
    void *SymbolRecPtr() override { return &SymbolRec; }
    void AssignSymbolRec(const TrecNbx4SymbolAttachArc &ARec);

    bool AutoAlign() const { return SymbolRec.bAutoAlign; }
    TNbx4LineSymbolContinueStyle Continue() const { return SymbolRec.ContinueStyle; }
    bool IsFull() const { return SymbolRec.IsFull(); }
    bool IsLeft() const { return SymbolRec.IsLeft(); }
    bool IsRight() const { return SymbolRec.IsRight(); }
    float Length() const { return SymbolRec.GetLength(); }
    void SetLength(float AValue);
    TNbx4SymbolArcShape Shape() const { return SymbolRec.Shape; }
    int32_t TupletNumber() const { return SymbolRec.TupletNumber; }
    // Up and down while it takes room; any non-empty set makes it take room.
    TNbx4AttachmentsOcupyTypes Ocupy() const;
    void SetOcupy(TNbx4AttachmentsOcupyTypes AValue);

protected:
    // The ink of its paths.
    void CalcBounds(TGPRectF &ABounds) override;
    void CreateElements() override;
    void NoteStyleIndexChanged(const TrecNbx4NoteStyleIndex &) override { }
    void MainStyleChanged(TNbx4NoteMainStyle) override { }
    void SubStyleChanged(TNbx4NoteSubStyle) override { }
};

// ---- Hairpin --------------------------------------------------------------------------------

// The strokes (pen AThickness) of a wedge ALength long opening AHeight wide about Y = 0.
void AttachDynamic_GetPathes(const TrecNbx4SymbolAttachDynamic &ARec, TNbx4SymbolPathItems &AItems);

class TNbx4SymbolAttachDynamic : public TNbx4Symbol
{
public:
    explicit TNbx4SymbolAttachDynamic(const TrecNbx4SymbolAttachDynamic &ARec);

    TrecNbx4SymbolAttachDynamic SymbolRec;

    // Crescendo: the point at the left; diminuendo: at the right. A partial wedge keeps a quarter
    // of the opening at its narrow end.
    static void CreatePathces_Dynamic(
        bool bJianRuo, bool bPartial, float ALength, float AHeight, float AThickness, TNbx4SymbolPathItems &AItems);

    TNbx4SymbolType SymbolType() const override { return sbstAttachDynamic; }
    void *SymbolRecPtr() override { return &SymbolRec; }
    void AssignSymbolRec(const TrecNbx4SymbolAttachDynamic &ARec);
    bool IsRight() const { return SymbolRec.bPartial; }
    TNbx4AttachmentsOcupyTypes Ocupy() const;
    void SetOcupy(TNbx4AttachmentsOcupyTypes AValue);

protected:
    void CalcBounds(TGPRectF &ABounds) override { ABounds = SymbolRec.GetBounds(); }
    void CreateElements() override;
    void NoteStyleIndexChanged(const TrecNbx4NoteStyleIndex &) override { }
    void MainStyleChanged(TNbx4NoteMainStyle) override { }
    void SubStyleChanged(TNbx4NoteSubStyle) override { }
};
