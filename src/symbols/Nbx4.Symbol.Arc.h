#pragma once
// The arc symbol: a slur, a tie or a tuplet bracket between two basic symbols of a line. The score
// buffer's arc model works out its length, shape and attach point; the symbol turns them into paths.
// An arc that wraps onto the next line is drawn as two symbols: a left part running to the end of
// the first line and a right part that ends at its attach point on the next line. A whole arc may
// carry a tuplet number (the arc then opens in its middle for it), an arrow head, a dot at its top
// or a short bar at its end.
//
// Geometry in millimetres relative to the start point (0, 0), Y negative upwards: a whole arc runs
// from (0, 0) to (L, 0) and peaks H above them; a left part runs right from (0, 0), a right part
// lies left of (0, 0). The path builders are public so that the attached arcs and the arc element of
// texts draw the same shapes.

#include "Nbx4.ABC.VoiceNote.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.FontUsage.h"
#include "Nbx4.Symbol.Common.h"

#include <memory>

struct TrecNbx4SymbolArcStyle
{
    TNbx4SymbolArcShape Shape = assEllipseFill;
    TNbx4LineSymbolContinueStyle Continue = lscsFull;

    // The document's default arc shape, drawn whole.
    void SetToDefault();
    void Initialize(TNbx4SymbolArcShape AShape, TNbx4LineSymbolContinueStyle AContinue)
    {
        Shape = AShape;
        Continue = AContinue;
    }
};

struct TrecNbx4SymbolArc
{
    bool bHorz = false; // carried along, not drawn
    TGPPointF EndPtOffset; // carried along, not drawn
    TrecNbx4NoteStyleIndex NoteStyleIndex;
    TrecNbx4ArcABCInfo ABCInfo;
    TrecNbx4SymbolArcStyle Style;
    float ArcLength_Full = 0.0f; // mm between the two end points
    float ArcLength_LeftOrRight = 0.0f; // mm, of a left or right part
    float ArcRotateAngle_deg = 0.0f; // always 0
    float FArcHeight = 0.0f; // mm above the end points
    float FArcThickness = 0.0f; // mm

    void SetToDefault();
    // A part is always flat, without tuplet number or arrow style, and counts as half of an arc
    // twice its length; a whole arc is at least 2 mm long.
    void Check();
    // Check, then the height and thickness from the shape, the note style and ArcLength_Full.
    void GetArcHeightAndThicknessFromArcLength();
    TGPSizeF GetDigitSize() const { return NoteStyleIndex.GetDigitSize(); }
    bool IsFill() const { return Style.Shape == assEllipseFill || Style.Shape == assFlatFill; }
    bool IsStroke() const { return Style.Shape == assEllipseStroke || Style.Shape == assFlatStroke; }
    bool IsFull() const { return Style.Continue == lscsFull; }
    bool IsEllipse() const { return Style.Shape == assEllipseFill || Style.Shape == assEllipseStroke; }
};

class TNbx4SymbolArc : public TNbx4Symbol
{
public:
    explicit TNbx4SymbolArc(const TrecNbx4SymbolArc &ARec);

    // A whole arc of that length with the options written at its start.
    static std::unique_ptr<TNbx4SymbolArc> Create_Full(
        const TrecNbx4ArcABCInfo &AABCInfo, TNbx4SymbolArcShape AShape, float AFullLength);
    // The two parts of a wrapped arc; their height and thickness follow from twice the part length.
    static std::unique_ptr<TNbx4SymbolArc> Create_Left(
        TNbx4SymbolArcShape AShape, float AVertOffsetCoef, float ALeftLength, float AFullLength);
    static std::unique_ptr<TNbx4SymbolArc> Create_Right(
        TNbx4SymbolArcShape AShape, float AVertOffsetCoef, float ARightLength, float AFullLength);

    TrecNbx4SymbolArc SymbolRec;

    TNbx4SymbolType SymbolType() const override { return sbstArc; }
    void *SymbolRecPtr() override { return &SymbolRec; }
    // Copies the record and marks the symbol for rebuilding.
    void AssignSymbolRec(const TrecNbx4SymbolArc &ARec);

    const TrecNbx4ArcABCInfo &ABCInfo() const { return SymbolRec.ABCInfo; }
    int32_t TupletNumber() const { return SymbolRec.ABCInfo.TupletNumber; }
    float VertOffsetCoef() const { return SymbolRec.ABCInfo.VertOffsetCoef; }
    bool IsForceVertLocation() const { return SymbolRec.ABCInfo.VertOffsetCoef != 0.0f; }
    TNbx4LineSymbolContinueStyle Continue() const { return SymbolRec.Style.Continue; }
    bool IsFull() const { return SymbolRec.Style.Continue == lscsFull; }
    bool IsLeft() const { return SymbolRec.Style.Continue == lscsLeft; }
    bool IsRight() const { return SymbolRec.Style.Continue == lscsRight; }

    // ---- Shape formulas
    // For a length of at least 2 mm and the digit height h of the style: an ellipse is
    // 0.28 sqrt(L) sqrt(h) high, a flat arc 0.32 h L^(1/8); the line is 0.1 h thick for a filled
    // ellipse, 0.07 h otherwise. Any other shape leaves both values alone.
    static void GetArcHeightAndThickness(TNbx4SymbolArcShape AShape, const TrecNbx4NoteStyleIndex &ANoteStyleIndex,
        float &AThickness, float &AHeight, float ALength);

    // ---- Path builders. Each takes the start point (for a right part its end point) and builds
    // in millimetres from there. Band builders (bFill) give a closed band to fill; otherwise the
    // hairline that a pen of the arc's thickness strokes.

    // The arc of the record (without tuplet): one fill item, or one stroke item of pen width T.
    static void CreatePathes_Arc_NoTuplet(
        const TrecNbx4SymbolArc &ARec, const TGPPointF &AStartPt, TNbx4SymbolPathItems &AItems);
    // Part of the ellipse through (0, 0) and (L, 0) whose top lies H above them.
    static TGPGraphicsPath CreatePath_Arc_Ellispe_Hair_Full(const TGPPointF &AStartPt, float ALength, float AHeight);
    // The band is T thick at the top and T/2 at the ends.
    static TGPGraphicsPath CreatePath_Arc_Ellispe_Full_NoTuplet(
        const TGPPointF &AStartPt, float ALength, float AHeight, float AThickness, bool bFill);
    // A small ellipse arc of the part's length plus 1.5 mm with its own height and thickness (the
    // right one mirrored to lie left of its point). Parts are flat, so arcs never use these.
    static TGPGraphicsPath CreatePath_Arc_Ellispe_Left_NoTuplet(
        const TGPPointF &AStartPt, TNbx4SymbolArcShape AShape, const TrecNbx4NoteStyleIndex &AStyle, float APartLength);
    static TGPGraphicsPath CreatePath_Arc_Ellispe_Right_NoTuplet(
        const TGPPointF &AStartPt, TNbx4SymbolArcShape AShape, const TrecNbx4NoteStyleIndex &AStyle, float APartLength);
    // Two circular shoulders of 60 degrees joined by a straight top; an arc too short for both
    // shoulders is one circular arc through both end points.
    static TGPGraphicsPath CreatePath_Arc_Flat_Hair_Full(const TGPPointF &AStartPt, float ALength, float AHeight);
    // A band of constant thickness T.
    static TGPGraphicsPath CreatePath_Arc_Flat_Full_NoTuplet(
        const TGPPointF &AStartPt, float ALength, float AHeight, float AThickness, bool bFill);
    // The left shoulder, then straight on at height H up to the part's length.
    static TGPGraphicsPath CreatePath_Arc_Flat_Hair_Left(const TGPPointF &AStartPt, float APartLength, float AHeight);
    static TGPGraphicsPath CreatePath_Arc_Flat_Left_NoTuplet(
        const TGPPointF &AStartPt, float APartLength, float AHeight, float AThickness, bool bFill);
    // The left part mirrored: it runs from APartLength left of the point to its closing shoulder.
    static TGPGraphicsPath CreatePath_Arc_Flat_Right_NoTuplet(
        const TGPPointF &AStartPt, float APartLength, float AHeight, float AThickness, bool bFill);

    // A tuplet arc: two half arcs with the slanted number between them, its digits (0.6 w, 0.72 w)
    // for the digit width w. Numbers outside 1 .. 99, or an arc too short for the number, add
    // nothing and answer False.
    static bool CreatePathes_Arc_Ellispe_Full_WithTuplet(const TGPPointF &AStartPt, float ALength, float AHeight,
        float AThickness, bool bFill, int32_t ATupletNumber, float ADigitWidth, TNbx4SymbolPathItems &AItems);
    // The left half of a tuplet arc: the ellipse hairline of twice the half length, from its start
    // through 0.8 of the way to its top.
    static TGPGraphicsPath CreatePath_Arc_Ellispe_Hair_LeftHalf_UseForTuplet(
        const TGPPointF &AStartPt, float AHalfLength, float AHeight);
    // The number (tens and units side by side) with its left-top at the point, each digit fitted
    // to ADigitSize, slanted 11.3 degrees about its middle line. ABounds: the unslanted box.
    static TGPGraphicsPath CreatePath_TupletNumber(
        int32_t ANumber, const TGPPointF &ALeftTop, const TGPSizeF &ADigitSize, TGPRectF &ABounds);

    // ---- Ends of a whole arc, filled. c = L / dw, dw and dh the document's digit size.
    // The arrow head at (L, 0): arms 1.8 c^(1/4) mm long, pointing (35 - c) degrees below the X axis.
    static TGPGraphicsPath _CreateArrow(const TGPPointF &AStartPt, float ALength);
    // A head of two arms 22 degrees either side of the direction (degrees, clockwise on the page);
    // bFourSides adds the notch 0.6 of an arm back from the tip.
    static TGPGraphicsPath _CreateArrowPath_Fill(
        const TGPPointF &ATip, float AArmLength, float ADirection_deg, bool bFourSides);
    // A circle 0.4 c^(1/4) dw across centred on the arc's top (L/2, -H).
    static TGPGraphicsPath _CreateDot(const TGPPointF &AStartPt, float ALength, float AHeight);
    // A bar 1.5 c^(1/4) mm long and 0.06 dh thick ending at (L, 0), centred on it.
    static TGPGraphicsPath _CreateHorzLine(const TGPPointF &AStartPt, float ALength);

protected:
    // A whole arc with a tuplet number: the ink of its elements; otherwise from the record alone.
    void CalcBounds(TGPRectF &ABounds) override;
    void CreateElements() override;
    void NoteStyleIndexChanged(const TrecNbx4NoteStyleIndex &AValue) override;
    void MainStyleChanged(TNbx4NoteMainStyle AValue) override;
    void SubStyleChanged(TNbx4NoteSubStyle AValue) override;

private:
    // Every path item of the record's drawing, in element order.
    static void GetPathes(const TrecNbx4SymbolArc &ARec, TNbx4SymbolPathItems &AItems);
};
