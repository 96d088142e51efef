#pragma once
// The brace of a system: the square bracket or curly brace that joins the lines of several parts,
// first built standing (its width across, its length downwards from (0, 0)) and then turned to
// open up, down, left or right. The square bracket and the curly braces with a thick line may
// carry an extra line above their top. A hidden style keeps its bounds but is hidden as a whole.

#include "Nbx4.ABC.AttachMarks.h"
#include "Nbx4.Symbol.Common.h"

// The filled outline (one element), turned to the record's direction; AGap: where the bracket's
// top meets the barline (0 for the curly braces).
void AttachBrace_GetPathes(const TrecNbx4SymbolAttachBrace &ARec, TNbx4SymbolPathItems &AItems, float &AGap);

class TNbx4SymbolAttachBrace : public TNbx4Symbol
{
public:
    explicit TNbx4SymbolAttachBrace(const TrecNbx4SymbolAttachBrace &ARec);

    TrecNbx4SymbolAttachBrace SymbolRec;

    // The square bracket standing: its outline of two hooked ends (18 points), scaled across to
    // the width, with its thick line between the hooks and, when AExtraLineLength > 0, above the
    // top. AGap: 1.5 x 1.1594 mm, where the hooks end.
    static TGPGraphicsPath GetBracketPath(float ABracketLength, float ABracketWidth, float AThickLineOffset,
        float AThickLineWidth, float AExtraLineLength, float &AGap);
    // The gap of a default brace between the barline and its top.
    static float GetGapBetweenBarlineAndTop();
    static bool StyleIsZhiKuoHao(TNbx4AttachBraceStyle AStyle) { return AttachBraceStyle_IsZhiKuoHao(AStyle); }
    static bool StyleIsHuaKuoHao2(TNbx4AttachBraceStyle AStyle) { return AttachBraceStyle_IsHuaKuoHao2(AStyle); }
    static bool StyleIsHuaKuoHao3(TNbx4AttachBraceStyle AStyle) { return AttachBraceStyle_IsHuaKuoHao3(AStyle); }

    TNbx4SymbolType SymbolType() const override { return sbstAttachBrace; }
    void *SymbolRecPtr() override { return &SymbolRec; }
    void AssignSymbolRec(const TrecNbx4SymbolAttachBrace &ARec);

    TNbx4AttachBraceStyle Style() const { return SymbolRec.Style; }
    TNbx4AttachBraceDirection Direction() const { return SymbolRec.Direction; }
    float Length() const { return SymbolRec.Length; }
    TNbx4AttachmentsOcupyTypes Ocupy() const { return SymbolRec.Ocupy; }
    void SetOcupy(TNbx4AttachmentsOcupyTypes AValue) { SymbolRec.Ocupy = AValue; }
    // The extra line's length for the styles that have one (0 for the plain curly brace).
    float ExtraLineLength() const;
    float TotalLength() const { return SymbolRec.Length + ExtraLineLength(); }
    bool WithExtraLine() const { return ExtraLineLength() > 0.0f; }

protected:
    void CalcBounds(TGPRectF &ABounds) override { ABounds = SymbolRec.GetBounds(); }
    // Also sets the hide level: shlAll for a hidden style.
    void CreateElements() override;
    void NoteStyleIndexChanged(const TrecNbx4NoteStyleIndex &AValue) override { SymbolRec.NoteStyleIndex = AValue; }
    void MainStyleChanged(TNbx4NoteMainStyle AValue) override { SymbolRec.NoteStyleIndex.MainStyle = AValue; }
    void SubStyleChanged(TNbx4NoteSubStyle AValue) override { SymbolRec.NoteStyleIndex.SubStyle = AValue; }
};
