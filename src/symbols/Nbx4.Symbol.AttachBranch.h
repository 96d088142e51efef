#pragma once
// The temporary voice as a symbol of the attach buffer: its record (Nbx4.ABC.AttachBranch.h), drawn
// as the paths of its one-line score (Nbx4.Symbol.AttachBranch.Data.h) under the record's transform,
// its origin at Pos. The record's drawing paths and bounds need the symbols library, so they are
// the free functions AttachBranch_GetPathes and its kin below.

#include "Nbx4.ABC.AttachBranch.h"
#include "Nbx4.Symbol.Common.Elements.h"
#include "Nbx4.Symbol.Common.h"

#include <QString>

#include <cstdint>

// The line's paths and bounds after the record's transform (the bounds only with bOnlyCalc). The
// data is built again first; a forced sub-style stands for the chord sub-style of the document
// options during that build and the options are put back however the build ends. An empty melody
// gives empty bounds and no paths.
void AttachBranch_GetPathes(
    TrecNbx4SymbolAttachBranch &ARec, TNbx4SymbolPathItems &AItems, TGPRectF &ABounds, bool bOnlyCalc);
TGPRectF AttachBranch_GetBounds(TrecNbx4SymbolAttachBranch &ARec);
// Forces the zip sub-style on the record for good, and gives the bounds then.
TGPRectF AttachBranch_GetBoundsOfAfterZip(TrecNbx4SymbolAttachBranch &ARec);

class TNbx4SymbolAttachBranch : public TNbx4Symbol
{
public:
    // A new voice of the two texts (line breaks become blanks), normal sub-style forced, scale 1.
    TNbx4SymbolAttachBranch(const QString &AABCText_Voice, const QString &AABCText_Lyrics);
    // A voice of a record read from the text; the copy starts without built data.
    explicit TNbx4SymbolAttachBranch(const TrecNbx4SymbolAttachBranch &ARec);

    TrecNbx4SymbolAttachBranch SymbolRec;

    TNbx4SymbolType SymbolType() const override { return sbstAttachBranch; }
    void *SymbolRecPtr() override { return &SymbolRec; }
    // Copies the record (its built data stays with the original) and marks the symbol for rebuilding.
    void AssignSymbolRec(const TrecNbx4SymbolAttachBranch &ARec);

    TNbx4AttachmentsOcupyTypes Ocupy() const { return SymbolRec.Ocupy; }
    void SetOcupy(TNbx4AttachmentsOcupyTypes AValue) { SymbolRec.Ocupy = AValue; }
    const QString &ABCText() const { return SymbolRec.GetABCText_Voice(); }
    bool AutoAlign() const { return SymbolRec.bAutoAlign; }
    void SetAutoAlign(bool AValue) { SymbolRec.bAutoAlign = AValue; }
    bool IsAutoColor() const override { return SymbolRec.bAutoColor; }

    PNbx4AttachBranchData GetDataPtr(bool bForceUpdateData) { return SymbolRec.GetDataPtr(bForceUpdateData); }
    void UpdateAutoAlignInfo(const TrecNbx4AttachBranchAutoAlignInfo *APAutoAlignInfo)
    {
        SymbolRec.UpdateAutoAlignInfo(APAutoAlignInfo);
    }

    // ---- Edit positions (0 without data)
    int32_t GetBasicSymbolCount_WithRightline();
    void Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(
        int32_t AIndexWithRightline, int32_t &ASymbolIndex, int32_t &ARightlineIndex);
    // A basic symbol's position inside the voice; (0, 0) for a bad index.
    TGPPointF GetBasicSymbolRefPt(int32_t ABasicIndex);
    // The page x of the in-place cursor at an edit position, where the voice is drawn (its
    // transform applied): the edge of the voice before its first symbol at home (a negative
    // position); else after the symbol there (after its k-th right line for a note's k-th dash);
    // Pos.X when the position names nothing.
    float GetCursorX_FromEditPos(int32_t ASymbolPos_WithRightline);
    // The voice is drawn mirrored: its symbols follow each other from right to left.
    bool IsDrawnMirrored() const;

protected:
    void CalcBounds(TGPRectF &ABounds) override;
    void CreateElements() override;
    TGPColor RecColor() const override { return SymbolRec.GetColor(); }
    void NoteStyleIndexChanged(const TrecNbx4NoteStyleIndex &) override { }
    void MainStyleChanged(TNbx4NoteMainStyle) override { }
    void SubStyleChanged(TNbx4NoteSubStyle) override { }
};
