#pragma once
// Path builders of line-like figures, shared by the drawn elements of texts and the attached
// voltas: solid, dashed and dotted lines, lines with arrows, wave lines with a trill sign or a
// ring, volta brackets with text, the repeat bracket without count, rectangles, ellipses and arcs.
//
// Each builder takes the digit size (W wide, H high, mm), the figure's top-left point P and its
// length L (mm), and gives the figure's bounds and, unless bOnlyCalc, its path. Every figure is
// made of filled closed figures, so that one fill draws it. T = 0.07 H is the stroke thickness.

#include "Nbx4.ABC.AttachFangZi.h"
#include "Nbx4.Basic.CommonTypes.h"
#include "Nbx4.GDIPlus.Path.h"
#include "Nbx4.Symbol.Common.h"

#include <QString>

// Which arrow a solid line carries.
enum TNbx4SolidLineArrow : uint8_t
{
    slaNone,
    slaDoubleSided,
    slaSingleSided
};

void AttachFangZi_CreatePath_SolidLine(const TGPSizeF &ADigit, const TGPPointF &APt, float ALength, bool bVert,
    TNbx4SolidLineArrow AArrow, bool bOnlyCalc, TGPRectF &ABounds, TGPGraphicsPath &APath);
// Dashes 0.6 W long about 0.42 W apart, the first starting at the start and the last ending at the
// end (before the arrow head when there is one).
void AttachFangZi_CreatePath_DashedLine(const TGPSizeF &ADigit, const TGPPointF &APt, float ALength, bool bArrow,
    bool bOnlyCalc, TGPRectF &ABounds, TGPGraphicsPath &APath);
// Round dots about half a digit width apart, at least two, the first and last at the ends.
void AttachFangZi_CreatePath_DottedLine(const TGPSizeF &ADigit, const TGPPointF &APt, float ALength, bool bOnlyCalc,
    TGPRectF &ABounds, TGPGraphicsPath &APath);
// The music font's horizontal wave, repeated and stretched to the length; optionally led by a
// ring or a trill sign, ended by an arrow head, or turned upright.
void AttachFangZi_CreatePath_WaveLine(const TGPSizeF &ADigit, const TGPPointF &APt, float ALength, bool bVert,
    bool bTrill, bool bRing, bool bArrow, bool bOnlyCalc, TGPRectF &ABounds, TGPGraphicsPath &APath);
// A volta bracket: the line with hooks going down at the ends that have them, and an optional text
// at one of five positions along it (fztpStart .. fztpEnd).
void AttachFangZi_CreatePath_FangZi(const TGPSizeF &ADigit, const TGPPointF &APt, float ALength, bool bDashed,
    bool bLeftHook, bool bRightHook, const QString &AText, TNbx4FangZiTextPos ATextPos, bool bOnlyCalc,
    TGPRectF &ABounds, TGPGraphicsPath &APath);
// Two rings between two brackets: a repeat without count.
void AttachFangZi_CreatePath_RepeatNoCount(const TGPSizeF &ADigit, const TGPPointF &APt, float ALength, bool bOnlyCalc,
    TGPRectF &ABounds, TGPGraphicsPath &APath);
// The figure of a line type; a type above 16 gives empty bounds and no path. Only the solid line
// without arrow and the wave lines turn upright; only the volta brackets take hooks and text.
void AttachFangZi_CreatePath_GeneralLine(TNbx4GeneralLineType AType, const TGPSizeF &ADigit, const TGPPointF &APt,
    float ALength, bool bVert, bool bLeftHook, bool bRightHook, const QString &AText, TNbx4FangZiTextPos ATextPos,
    bool bOnlyCalc, TGPRectF &ABounds, TGPGraphicsPath &APath);

// A rectangle or ellipse of that size at APt: filled, or drawn as an outline 0.2 mm thick, solid or
// dashed. Nothing when the width or height is not positive.
void AttachFangZi_CreatePath_Rectangle(const TGPPointF &APt, const TGPSizeF &ASize, bool bDashed, bool bFilled,
    bool bOnlyCalc, TGPRectF &ABounds, TGPGraphicsPath &APath);
void AttachFangZi_CreatePath_Ellipse(const TGPPointF &APt, const TGPSizeF &ASize, bool bDashed, bool bFilled,
    bool bOnlyCalc, TGPRectF &ABounds, TGPGraphicsPath &APath);
// A full arc of that length in the shape and arrow style of the style number (0..9, others as 0),
// moved by AOffset. Nothing for a length that is not positive.
void AttachFangZi_CreatePath_Arc(
    const TGPPointF &AOffset, int32_t AStyle, float ALength, bool bOnlyCalc, TGPRectF &ABounds, TGPGraphicsPath &APath);

// ---- The attached volta -------------------------------------------------------------------------

// A volta bracket, a repeat bracket without count or a plain dashed, solid or wave line hung on a
// basic symbol; drawn from (0, 0) at the record's length in the digit size of its note style.
class TNbx4SymbolAttachFangZi : public TNbx4Symbol
{
public:
    explicit TNbx4SymbolAttachFangZi(const TrecNbx4SymbolAttachFangZi &ARec);

    // Bounds and, unless bOnlyCalc, the path items of the record's figure.
    static void CreatePathes(
        const TrecNbx4SymbolAttachFangZi &ARec, TGPRectF &ABounds, TNbx4SymbolPathItems &AItems, bool bOnlyCalc);

    TrecNbx4SymbolAttachFangZi SymbolRec;

    TNbx4SymbolType SymbolType() const override { return sbstAttachFangZi; }
    void *SymbolRecPtr() override { return &SymbolRec; }
    // Copies the record and marks the symbol for rebuilding.
    void AssignSymbolRec(const TrecNbx4SymbolAttachFangZi &ARec);

    bool AutoAlign() const { return SymbolRec.bAutoAlign; }
    bool IsFull() const { return SymbolRec.IsFull(); }
    bool IsLeft() const { return SymbolRec.IsLeft(); }
    bool IsRight() const { return SymbolRec.IsRight(); }
    float Length() const { return SymbolRec.Length; }
    void SetLength(float AValue);
    // Above and below when it takes room, else nothing; any non-empty set makes it take room.
    TNbx4AttachmentsOcupyTypes Ocupy() const;
    void SetOcupy(TNbx4AttachmentsOcupyTypes AValue);
    const QString &Text() const { return SymbolRec.Text_ABC; }

protected:
    void CalcBounds(TGPRectF &ABounds) override;
    void CreateElements() override;
    void NoteStyleIndexChanged(const TrecNbx4NoteStyleIndex &AValue) override { SymbolRec.NoteStyleIndex = AValue; }
    void MainStyleChanged(TNbx4NoteMainStyle AValue) override { SymbolRec.NoteStyleIndex.MainStyle = AValue; }
    void SubStyleChanged(TNbx4NoteSubStyle AValue) override { SymbolRec.NoteStyleIndex.SubStyle = AValue; }

private:
    TGPRectF FBounds;
    bool bBoundsKnown = false;
};
