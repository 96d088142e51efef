/*
 * Turns the document options into a table of note measures, and turns a table entry into boxes in
 * millimetres around a note's origin. A rebuild runs from UpdatePureNoteStyles through
 * UpdatePureNoteStyle to SetPureNoteStyleRow, which makes the normal style first and derives the
 * other seven sub-styles of the row from it. Lookups go by main style and sub-style into that same
 * global table, so a rebuild has to follow a change of the options before drawing code sees the
 * new sizes.
 */
#include "Nbx4.Basic.PureNoteStyle.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Exception.h"

#include <cmath>

namespace {
// A square of side ASize centred on a point.
TGPRectF CenteredSquare(float ACenterX, float ACenterY, float ASize)
{
    return TGPRectF {ACenterX - ASize / 2.0f, ACenterY - ASize / 2.0f, ASize, ASize};
}
} // namespace

// ---- Style index ----------------------------------------------------------------------------

const TrecNbx4PureNoteStyle *TrecNbx4NoteStyleIndex::GetStylePtr() const
{
    return GetPureNoteStylePtr(*this);
}

TGPSizeF TrecNbx4NoteStyleIndex::GetDigitSize() const
{
    return GetStylePtr()->GetDigitSize();
}

// ---- One style ------------------------------------------------------------------------------

TGPPointF TrecNbx4PureNoteStyle::GetAccidentalPos() const
{
    return TGPPointF {AccidentalPosCoef.X * GetDigitWidth(), AccidentalPosCoef.Y * DigitHeight};
}

TGPPointF TrecNbx4PureNoteStyle::GetRightDotPos() const
{
    return TGPPointF {RightDotPosCoef.X * GetDigitWidth(), RightDotPosCoef.Y * DigitHeight};
}

TGPRectF TrecNbx4PureNoteStyle::GetBounds_OctaveDotHigh(int32_t AIndex) const
{
    // The 1.0 steps over the digit itself, since Y = 0 is its bottom edge. With H = 4, a gap of
    // 0.3 and a step of 0.33, dot 0 is centred at -5.2 and dot 1 at -6.52.
    const float Y = -DigitHeight * (1.0f + OctaveDotHigh_Digit_GapCoef + float(AIndex) * OctaveDotsGapCoef);
    return CenteredSquare(0.0f, Y, GetOctaveDotSize());
}

TGPRectF TrecNbx4PureNoteStyle::GetBounds_OctaveDotLow(int32_t AIndex, int32_t AUnderlineCount) const
{
    float Coef;
    // Underlines push the dots down. With the normal coefficients, the first dot's centre lies
    // 0.27 H below the digit without underlines, but 0.2 + 0.25 + 0.3 = 0.75 H below it with two.
    if (AUnderlineCount <= 0)
        Coef = OctaveDotLow_Digit_GapCoef + float(AIndex) * OctaveDotsGapCoef;
    else
        Coef = float(AUnderlineCount - 1) * UnderLinesGapCoef + UnderLine_Digit_GapCoef + UnderLine_OctaveDotLow_GapCoef
            + float(AIndex) * OctaveDotsGapCoef;
    return CenteredSquare(0.0f, DigitHeight * Coef, GetOctaveDotSize());
}

TGPRectF TrecNbx4PureNoteStyle::GetBounds_RightDot(int32_t AIndex) const
{
    const TGPPointF Pos = GetRightDotPos();
    return CenteredSquare(Pos.X + float(AIndex) * GetRightDotsGap(), Pos.Y, GetRightDotSize());
}

TGPRectF TrecNbx4PureNoteStyle::GetBounds_Underline(int32_t AIndex, int32_t ARightDotCount) const
{
    const float W = GetUnderLineWidth();
    const float H = GetUnderLineHeight();
    const float CenterY = float(AIndex) * GetUnderLinesGap() + GetUnderLine_Digit_Gap();
    TGPRectF R {-W / 2.0f, CenterY - H / 2.0f, W, H};
    // Only the width grows; the left edge stays at -W/2, so a dotted note's underline is no longer
    // centred on the digit.
    if (ARightDotCount > 0) R.Width = GetBounds_RightDot(ARightDotCount - 1).GetRight() - R.X;
    return R;
}

// ---- The table ------------------------------------------------------------------------------

const TrecNbx4PureNoteStyle *GetPureNoteStylePtr(TNbx4NoteMainStyle AMainStyle, TNbx4NoteSubStyle ASubStyle)
{
    if (AMainStyle > 7 || ASubStyle > 7) throw ENbx4Error("GetPureNoteStylePtr Assert Failure.");
    // Points at the table entry itself, not a copy, so a later rebuild changes the values seen
    // through a pointer that is still held.
    return &Nbx4Globals().PureNoteStyles[AMainStyle][ASubStyle];
}

const TrecNbx4PureNoteStyle *GetPureNoteStylePtr(const TrecNbx4NoteStyleIndex &AIndex)
{
    return GetPureNoteStylePtr(AIndex.MainStyle, AIndex.SubStyle);
}

const TrecNbx4PureNoteStyle *GetPureNoteStylePtr_Chord(TNbx4NoteMainStyle AMainStyle)
{
    // The sub-style is read from the options on each call, so a change of it takes effect without
    // a rebuild.
    return GetPureNoteStylePtr(AMainStyle, Nbx4Globals().DocOptions.Param_Chord.NoteSubStyle);
}

void UpdatePureNoteStyles()
{
    for (TNbx4NoteMainStyle M = 0; M <= 7; ++M) UpdatePureNoteStyle(M);
}

void UpdatePureNoteStyle(TNbx4NoteMainStyle AMainStyle)
{
    if (AMainStyle > 7) throw ENbx4Error("UpdatePureNoteStyle: main style out of range.");
    TNbx4Globals &G = Nbx4Globals();
    // The main style only picks the row to fill; the row's contents depend on the options alone.
    SetPureNoteStyleRow(G.DocOptions, G.PureNoteStyles[AMainStyle]);
}

// ---- Building styles from document options --------------------------------------------------

void SetPureNoteStyle_Normal(const TrecNbx4DocOptions &AOptions, TrecNbx4PureNoteStyle &AStyle)
{
    // Every field of the record is assigned here, so its earlier contents don't matter.
    AStyle.DigitFace = AOptions.Param_MainDigit.Face;
    AStyle.DigitHeight = AOptions.Param_MainDigit.Height;
    AStyle.DigitWHRatio = AOptions.Param_MainDigit.WHRatio;
    AStyle.bItalic = false;
    AStyle.AccidentalHeightCoef = AOptions.Accidental_HeightCoef;
    AStyle.AccidentalWHRatio = AOptions.Accidental_WHRatio;
    AStyle.AccidentalPosCoef = AOptions.Accidental_PosCoef;
    AStyle.OctaveDotSizeCoef = 0.25f;
    AStyle.OctaveDotsGapCoef = 0.33f;
    AStyle.OctaveDotHigh_Digit_GapCoef = 0.3f;
    AStyle.OctaveDotLow_Digit_GapCoef = 0.27f;
    AStyle.UnderLineHeightCoef = 0.07f;
    AStyle.UnderLineWidthCoef = 0.8f;
    AStyle.UnderLinesGapCoef = 0.2f;
    AStyle.UnderLine_Digit_GapCoef = 0.25f;
    AStyle.UnderLine_OctaveDotLow_GapCoef = 0.3f;
    AStyle.RightDotSizeCoef = 0.25f;
    AStyle.RightDotPosCoef = AOptions.RightDot_DefaultPosCoef;
    AStyle.RightDotsGapCoef = 0.53f;
    AStyle.RightLineHeightCoef = 0.15f;
    AStyle.RightLineWidthCoef = 0.8f;
    AStyle.RightLinesGapCoef = 2.0f;
}

// Both scales must be above zero: ASy is a divisor, and their product goes under a square root.
TrecNbx4PureNoteStyle DerivePureNoteStyle(
    const TrecNbx4PureNoteStyle &ANormal, float ASx, float ASy, bool AItalic, bool bRescaleUnderLines)
{
    TrecNbx4PureNoteStyle S = ANormal;
    S.DigitHeight = ANormal.DigitHeight * ASy;
    // Gives a new width of exactly W x ASx, because the new height already carries ASy.
    S.DigitWHRatio = ANormal.DigitWHRatio * ASx / ASy;
    S.bItalic = AItalic;

    // Coefficients of H scale with the new height (Sy); K turns that into sqrt(Sx x Sy), so that
    // round things keep their shape under an uneven scale.
    const float K = std::sqrt(ASx * ASy) / ASy;
    // For ASx = 0.4 and ASy = 0.9, K is 0.6 / 0.9, so a dot of 0.25 H becomes 0.15 H of the normal
    // height. Equal scales give K = 1.
    S.AccidentalHeightCoef = ANormal.AccidentalHeightCoef * K;
    S.OctaveDotSizeCoef = ANormal.OctaveDotSizeCoef * K;
    S.RightDotSizeCoef = ANormal.RightDotSizeCoef * K;

    if (bRescaleUnderLines) {
        // Dividing by ASy cancels the smaller digit height: with H = 4 and ASy = 0.5, 0.07 becomes
        // 0.14 of 2, still 0.28 mm. The underline's length coefficient is left alone, so the
        // length follows the digit's width.
        S.UnderLineHeightCoef = ANormal.UnderLineHeightCoef / ASy;
        S.UnderLinesGapCoef = ANormal.UnderLinesGapCoef / ASy;
        S.UnderLine_Digit_GapCoef = ANormal.UnderLine_Digit_GapCoef / ASy;
        S.UnderLine_OctaveDotLow_GapCoef = ANormal.UnderLine_OctaveDotLow_GapCoef / ASy;
    }
    return S;
}

void SetPureNoteStyleRow(const TrecNbx4DocOptions &AOptions, TNbx4PureNoteStyleRow &ARow)
{
    TrecNbx4PureNoteStyle N;
    SetPureNoteStyle_Normal(AOptions, N);

    const float ChordX = AOptions.SubStyleChordScaleX;
    const float ChordY = AOptions.SubStyleChordScaleY;
    const float Small = AOptions.SubStyleSmallSizeScaleXY;
    const float Grace = AOptions.SubStyleGraceScaleXY;

    ARow[nssNormal] = N;
    ARow[nssZip] = DerivePureNoteStyle(N, ChordX, ChordY, false, true);
    // With the italic option on, this equals the nssItalicSmallSize entry.
    ARow[nssSmallSize] = DerivePureNoteStyle(N, Small, Small, AOptions.bSubStyleSmallSizeIsItalic, true);
    // The grace styles alone pass false at the end, so their underlines get thinner and closer
    // along with the digit.
    ARow[nssGrace] = DerivePureNoteStyle(N, Grace, Grace, false, false);
    // Scales of 1 leave every measure as it is; only the slant differs from the normal style.
    ARow[nssItalicNormal] = DerivePureNoteStyle(N, 1.0f, 1.0f, true, true);
    ARow[nssItalicZip] = DerivePureNoteStyle(N, ChordX, ChordY, true, true);
    ARow[nssItalicSmallSize] = DerivePureNoteStyle(N, Small, Small, true, true);
    ARow[nssItalicGrace] = DerivePureNoteStyle(N, Grace, Grace, true, false);
}
