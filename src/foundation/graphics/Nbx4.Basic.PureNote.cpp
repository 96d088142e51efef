/*
 * Turns a pitch, a duration and a style into the boxes and outlines of one note of numbered
 * notation. The pitch and duration alone decide how many dots, dashes and underlines there are;
 * the style's measures and the note's spacing coefficients decide where they lie. Bounds are
 * computed arithmetically from those numbers without building a path, while the path functions ask
 * the music font for glyphs and place them by the same measures. The options depend on the
 * duration, so the music part is set first and the options are reset after it. Paths are built
 * around the origin, slanted if the style is italic, and moved to their final position last.
 */
#include "Nbx4.Basic.PureNote.h"

#include "MyUtils.GDIPlus.Path.h"
#include "MyUtils.Math.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.MusicFont.h"

#include <algorithm>

namespace {

// The slant of italic notes, in degrees.
constexpr float cItalicAngle = 11.3f;
// Script dots are drawn smaller than the box of a round dot, from its left-top corner.
constexpr float cScriptDotShrink = 0.7f;

TGPRectF CenteredRect(float ACenterX, float ACenterY, float AWidth, float AHeight)
{
    return TGPRectF {ACenterX - AWidth / 2.0f, ACenterY - AHeight / 2.0f, AWidth, AHeight};
}

// A length as a coefficient of the digit's width or height; 0 while the digit has no size.
float ToCoef(float ALength, float ADigitLength)
{
    // The guard keeps a style with a zero digit size from dividing by zero, so the coefficient
    // boxes stay finite.
    return Float_IsZero(ADigitLength, 1.0e-6f) ? 0.0f : ALength / ADigitLength;
}

TGPRectF ToCoefRect(const TGPRectF &ARect, float AW, float AH)
{
    return TGPRectF {ToCoef(ARect.X, AW), ToCoef(ARect.Y, AH), ToCoef(ARect.Width, AW), ToCoef(ARect.Height, AH)};
}

// The shape of a dot or line filling a box: round or rectangular, or a script glyph.
TGPGraphicsPath DotPath(TGPGraphics *AGraphics, const TGPRectF &ABox, bool bScript, bool bShrinkScript)
{
    // Round dots return here with the full box, so bShrinkScript matters for script glyphs alone.
    if (!bScript) return TRkGDIPlusPath::CreateEllispe(ABox);
    TGPRectF Box = ABox;
    // X and Y stay put, so the dot's centre shifts: a 1 x 1 box at (2, 3) becomes 0.7 x 0.7 at (2,
    // 3), its centre moving from (2.5, 3.5) to (2.35, 3.35).
    if (bShrinkScript) {
        Box.Width *= cScriptDotShrink;
        Box.Height *= cScriptDotShrink;
    }
    return Nbx4MusicFont().CreateScriptDot(AGraphics, Box);
}

TGPGraphicsPath LinePath(TGPGraphics *AGraphics, const TGPRectF &ABox, bool bScript)
{
    return bScript ? Nbx4MusicFont().CreateScriptLine_Horz(AGraphics, ABox) : TRkGDIPlusPath::CreateRect(ABox);
}

// Adds one element shape to the element's path: separate figures, alternate filling.
void AddShape(TGPGraphicsPath &ADest, const TGPGraphicsPath &AShape)
{
    TRkGDIPlusPath::PathAdd(ADest, AShape, true, false);
}

// Digits the music font draws: 0..7 and the drum mark. A hidden or unknown digit draws nothing.
bool DigitIsDrawn(TNbx4Digit ADigit)
{
    return ADigit <= Digit7;
}

} // namespace

// ---- Dash spacing ---------------------------------------------------------------------------

void RightLineSpacingCoefArray_Distribute(int32_t ACount, TRightLineSpacingCoefArray &ACoefs, float ATotal)
{
    // The + 1 leaves one equal gap after the last dash: 3 dashes over a total of 4 get
    // coefficients of 1, so they are centred at 1, 2 and 3 digit widths. The test on the count
    // also keeps ACount + 1 from reaching zero.
    if (ATotal >= 0.0f && ACount >= 1)
        ACoefs.fill(ATotal / float(ACount + 1));
    else
        RightLineSpacingCoefArray_Clear(ACoefs);
}

void RightLineSpacingCoefArray_Clear(TRightLineSpacingCoefArray &ACoefs)
{
    ACoefs.fill(0.0f);
}

void TrecNbx4PureNoteOptions::SetToDefault(bool bHasRightDots)
{
    StyleIndex.SetToDefault();
    const TrecNbx4DocOptions &O = Nbx4Globals().DocOptions;
    RightLineSpacingCoefArray.fill(bHasRightDots ? O.RightDot_DefaultPosCoef.X : O.RightLine_SpacingCoef_Default);
}

// The coefficients are steps, not positions, so changing one moves its own dash and all later
// ones. With every coefficient at 1.2, dash 2 is centred at 3.6. The 0 for a bad index is also the
// digit's centre, so a caller cannot tell it from a real position and has to check the index
// itself.
float TrecNbx4PureNoteOptions::GetRightLinePosCoefX_Center(int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= int32_t(RightLineSpacingCoefArray.size())) return 0.0f;
    float Sum = 0.0f;
    for (int32_t i = 0; i <= AIndex; ++i) Sum += RightLineSpacingCoefArray[i];
    return Sum;
}

// The width is read from the current style at each call, so a style change rescales the dash
// positions without touching the coefficients.
float TrecNbx4PureNoteOptions::GetRightLinePosX_Center(int32_t AIndex) const
{
    return StyleIndex.GetStylePtr()->GetDigitWidth() * GetRightLinePosCoefX_Center(AIndex);
}

// ---- Setting up -----------------------------------------------------------------------------

void TrecNbx4PureNote::Initialize(const TrecNbx4Pitch &APitch, TNbx4Duration ADuration)
{
    // The music part has to come first: WithRightDot() reads the duration just set, and its answer
    // picks which document default fills the coefficients.
    MusicNote.Initialize(APitch, ADuration);
    Options.SetToDefault(WithRightDot());
}

void TrecNbx4PureNote::SetToDefault()
{
    MusicNote.SetToDefault();
    Options.SetToDefault(WithRightDot());
}

// Any dash spacing distributed earlier is lost here as well, so spacing, like the style, is to be
// set after the duration.
void TrecNbx4PureNote::SetDuration(TNbx4Duration ADuration)
{
    MusicNote.SetDuration(ADuration);
    Options.SetToDefault(WithRightDot());
}

// ---- Geometry -------------------------------------------------------------------------------

TGPRectF TrecNbx4PureNote::GetBounds_RightLine(int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= GetRightLineCount()) return TGPRectF {};
    const TrecNbx4PureNoteStyle *S = GetStylePtr();
    return CenteredRect(
        GetRightLinePosX(AIndex), -S->GetDigitHeight() / 2.0f, S->GetRightLineWidth(), S->GetRightLineHeight());
}

// Only coefficient 0 is used; the remaining dots step by the style's gap. With W = 2, coefficient
// 0 = 1 and a gap coefficient of 0.5, dot 0 is centred at X = 2 and dot 1 at X = 3. Unlike the
// dash and underline boxes, the index is not checked against the note's dot count.
TGPRectF TrecNbx4PureNote::GetBounds_RightDot(int32_t AIndex) const
{
    const TrecNbx4PureNoteStyle *S = GetStylePtr();
    const float X
        = (S->GetRightDotsGapCoef() * float(AIndex) + Options.RightLineSpacingCoefArray[0]) * S->GetDigitWidth();
    const float Size = S->GetRightDotSize();
    return CenteredRect(X, S->GetRightDotPos().Y, Size, Size);
}

// Asks the style with the same arguments as PureNote_CreatePathes, so this box is the one the
// drawn underline fills.
TGPRectF TrecNbx4PureNote::GetBounds_Underline(int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= GetUnderlineCount()) return TGPRectF {};
    return GetStylePtr()->GetBounds_Underline(AIndex, GetRightDotCount());
}

// The last underline is taken as the lowest. The 0 for a note without underlines is the digit's
// bottom edge.
float TrecNbx4PureNote::GetUnderlineBottom() const
{
    const int32_t N = GetUnderlineCount();
    return N > 0 ? GetBounds_Underline(N - 1).GetBottom() : 0.0f;
}

TrecPureNoteElementCountInfo TrecNbx4PureNote::GetElementCountInfo() const
{
    TrecPureNoteElementCountInfo C;
    OctaveGetDotCounts(MusicNote.Pitch.Octave, C.OctaveDotHighCount, C.OctaveDotLowCount, C.OctaveDotCount);
    C.AccidentalCount = WithAccidental() ? 1 : 0;
    DurationGetElementCounts(GetDuration(), C.UnderlineCount, C.RightDotCount, C.RightLineCount);
    return C;
}

// Works from the style's upright measures, so it needs no graphics; the slant of italic styles is
// not part of the result. Vertical gaps run to the centres of dots and underlines, which is why
// half a dot size or half a line height is added at the outer end.
void TrecNbx4PureNote::GetElementCountAndBoundsInfo(
    TrecPureNoteElementCountInfo &ACountInfo, TrecPureNoteBoundsInfo &ABoundsInfo) const
{
    const TrecNbx4PureNoteStyle *S = GetStylePtr();
    const float H = S->GetDigitHeight();
    const float W = S->GetDigitWidth();
    ACountInfo = GetElementCountInfo();
    const TrecPureNoteElementCountInfo &C = ACountInfo;
    TrecPureNoteBoundsInfo &B = ABoundsInfo;
    B = TrecPureNoteBoundsInfo();

    // Horizontal: the accidental's right edge sits on its position; dashes or dots extend the right.
    B.X_DigitLeft = -W / 2.0f;
    B.X_DigitRight = W / 2.0f;
    B.X_Right = W / 2.0f;
    B.X_Left = C.AccidentalCount > 0 ? S->GetAccidentalPos().X - S->GetAccidentalWidth() : B.X_DigitLeft;
    // Dashes take precedence over dots, and the last one's right edge ends the note.
    if (C.RightLineCount > 0)
        B.X_Right = GetRightLinePosX(C.RightLineCount - 1) + S->GetRightLineWidth() / 2.0f;
    else if (C.RightDotCount > 0)
        B.X_Right = GetBounds_RightDot(C.RightDotCount - 1).GetRight();

    // Top: the accidental's top or the highest octave dot's top.
    B.Y_DigitTop = -H;
    B.Y_DigitBottom = 0.0f;
    B.Y_FirstUnderline = 0.0f;
    // Both tops start at the digit's top, so an element the note lacks leaves Y_Top there. Y grows
    // downward, hence the minimum is the highest edge.
    B.Y_Accidental = -H;
    if (C.AccidentalCount > 0) B.Y_Accidental = S->GetAccidentalPos().Y - S->GetAccidentalHeight() / 2.0f;
    B.Y_OctaveDotHigh = -H;
    // For example, H = 4, a digit gap of 0.5, two dots 0.8 apart and 0.4 in size give -(4 + 0.5 +
    // 0.8 + 0.2) = -5.5.
    if (C.OctaveDotHighCount > 0)
        B.Y_OctaveDotHigh = -(H + S->GetOctaveDotHigh_Digit_Gap()
            + S->GetOctaveDotsGap() * float(C.OctaveDotHighCount - 1) + S->GetOctaveDotSize() / 2.0f);
    B.Y_Top = std::min(B.Y_Accidental, B.Y_OctaveDotHigh);

    // Bottom: the lowest octave dot, below the underlines when there are both.
    const int32_t U = C.UnderlineCount;
    const int32_t L = C.OctaveDotLowCount;
    B.Y_Bottom = 0.0f;
    if (U > 0) {
        B.Y_FirstUnderline = S->GetUnderLine_Digit_Gap();
        // G is the centre of the last underline. Two underlines with a digit gap of 0.4 and 0.5
        // between them give G = 0.9; a line height of 0.1 then ends the note at 0.95, whereas one
        // low dot of size 0.4 with a gap of 0.6 ends it at 0.9 + 0.6 + 0.2 = 1.7.
        const float G = S->GetUnderLinesGap() * float(U - 1) + S->GetUnderLine_Digit_Gap();
        if (L > 0)
            B.Y_Bottom = G + S->GetUnderLine_OctaveDotLow_Gap() + S->GetOctaveDotsGap() * float(L - 1)
                + S->GetOctaveDotSize() / 2.0f;
        else
            B.Y_Bottom = G + S->GetUnderLineHeight() / 2.0f;
    } else if (L > 0) {
        // Without underlines the first low dot is placed by its own gap to the digit.
        B.Y_Bottom
            = S->GetOctaveDotsGap() * float(L - 1) + S->GetOctaveDotLow_Digit_Gap() + S->GetOctaveDotSize() / 2.0f;
    }

    B.Bounds = TGPRectF::FromLTRB(B.X_Left, B.Y_Top, B.X_Right, B.Y_Bottom);
    // The top comes from the octave dots rather than Y_Top, so an accidental that rises above the
    // digit does not enlarge this box either.
    B.Bounds_NoAccidental = TGPRectF::FromLTRB(B.X_DigitLeft, B.Y_OctaveDotHigh, B.X_Right, B.Y_Bottom);
    B.Bounds_Basic = B.Bounds_NoAccidental;
    // The box starts at the digit's left edge, so a width of W ends it at the digit's right edge.
    B.Bounds_Basic.Width = W;
    B.Bounds_Coef = ToCoefRect(B.Bounds, W, H);
    B.Bounds_NoAccidental_Coef = ToCoefRect(B.Bounds_NoAccidental, W, H);
    B.Bounds_Basic_Coef = ToCoefRect(B.Bounds_Basic, W, H);
}

TGPRectF TrecNbx4PureNote::GetBounds(bool bIgnoreAccidental, bool bIgnoreRightDuration) const
{
    TrecPureNoteElementCountInfo C;
    TrecPureNoteBoundsInfo B;
    GetElementCountAndBoundsInfo(C, B);
    TGPRectF R = bIgnoreAccidental ? B.Bounds_NoAccidental : B.Bounds;
    // Measured from R's own left edge, so a kept accidental still counts: a left edge of -1.8 and
    // a digit right edge of 1 give a width of 2.8. The height is unchanged.
    if (bIgnoreRightDuration) R.Width = B.X_DigitRight - R.X;
    return R;
}

// ---- Element paths --------------------------------------------------------------------------

void PureNote_CreatePathes(TGPGraphics *AGraphics, const TrecNbx4PureNote *ANote, uint32_t ASkipMask,
    bool bUseScriptGlyphs, TPureNotePathArray &APathes)
{
    // Cleared before the early return, so a reused array cannot keep outlines of a previous note.
    for (TGPGraphicsPath &P : APathes) P.Reset();
    if (!ANote || !AGraphics) return;
    const TrecNbx4PureNote &N = *ANote;
    const TrecNbx4PureNoteStyle *S = N.GetStylePtr();
    const TrecNbx4Pitch &Pitch = N.MusicNote.Pitch;
    const auto Wanted = [ASkipMask](TPureNoteElement E) { return (ASkipMask & PureNoteElementBit(E)) == 0; };

    // The drum test comes first: a drum note is drawn from its drum pitch, whatever its digit
    // holds.
    if (Wanted(pneDigit)) {
        if (N.IsDrum())
            APathes[pneDigit]
                = Nbx4MusicFont().CreatePath_NoteDigit_Drum(AGraphics, Pitch.DrumPitch, S->GetDigitSize());
        else if (DigitIsDrawn(Pitch.Digit))
            APathes[pneDigit]
                = Nbx4MusicFont().CreatePath_NoteDigit(AGraphics, Pitch.Digit, S->GetDigitFace(), S->GetDigitSize());
    }

    if (Wanted(pneAccidental) && N.WithAccidental()) {
        TGPGraphicsPath P = Nbx4MusicFont().CreatePath_Accidental(
            AGraphics, Pitch.Accidental, S->GetAccidentalWidth(), S->GetAccidentalHeight());
        // The glyph arrives with its right edge on the origin, so this move puts that edge on the
        // accidental position, matching X_Left in the bounds.
        TRkGDIPlusPath::PathTranslate(P, S->GetAccidentalPos());
        APathes[pneAccidental] = P;
    }

    const TrecPureNoteElementCountInfo C = N.GetElementCountInfo();
    // A note has its octave dots on one side of the digit. Low dots also need the underline count,
    // since underlines lie between them and the digit.
    if (Wanted(pneOctaveDots)) {
        const bool bHigh = N.IsHighTune();
        const int32_t Count = bHigh ? C.OctaveDotHighCount : C.OctaveDotLowCount;
        for (int32_t i = 0; i < Count; ++i) {
            const TGPRectF Box = bHigh ? S->GetBounds_OctaveDotHigh(i) : S->GetBounds_OctaveDotLow(i, C.UnderlineCount);
            AddShape(APathes[pneOctaveDots], DotPath(AGraphics, Box, bUseScriptGlyphs, true));
        }
    }

    if (Wanted(pneUnderlines))
        for (int32_t i = 0; i < C.UnderlineCount; ++i)
            AddShape(APathes[pneUnderlines],
                LinePath(AGraphics, S->GetBounds_Underline(i, C.RightDotCount), bUseScriptGlyphs));

    // Uses the note's own dot boxes rather than the style's, so the dots follow coefficient 0.
    // Script dots keep the full box here, unlike octave dots.
    if (Wanted(pneRightDots))
        for (int32_t i = 0; i < C.RightDotCount; ++i)
            AddShape(APathes[pneRightDots], DotPath(AGraphics, N.GetBounds_RightDot(i), bUseScriptGlyphs, false));

    if (Wanted(pneRightLines))
        for (int32_t i = 0; i < C.RightLineCount; ++i)
            AddShape(APathes[pneRightLines], LinePath(AGraphics, N.GetBounds_RightLine(i), bUseScriptGlyphs));

    // Slanting comes after all elements are placed, so they lean together about the digit's bottom
    // centre and keep their relation to each other.
    if (S->GetbItalic())
        for (TGPGraphicsPath &P : APathes)
            if (!P.IsEmpty()) TRkGDIPlusPath::PathItalic(P, cItalicAngle);
}

void PureNote_CreatePathesAtPos(TGPGraphics *AGraphics, const TrecNbx4PureNote *ANote, const TGPPointF &APt,
    bool bOnlyBounds, TGPRectF &ABounds, TPureNotePathArray &APathes)
{
    for (TGPGraphicsPath &P : APathes) P.Reset();
    if (!ANote || !AGraphics) return;
    const TGPRectF B = ANote->GetBounds(false, false);
    // Half the digit height is added because the origin is the digit's bottom. With APt = (10,
    // 20), a left edge of -1.8 and a digit height of 4, the offset is (11.8, 22): the box starts
    // at X = 10 and the digit spans Y 18 to 22.
    const TGPPointF D {APt.X - B.X, APt.Y + ANote->GetDigitHeight() / 2.0f};
    ABounds = B;
    ABounds.Offset(D);
    if (bOnlyBounds) return;
    PureNote_CreatePathes(AGraphics, ANote, 0, false, APathes);
    // Moving after the paths are built keeps an italic slant about the note's own origin; slanting
    // at the final place would also shift the note sideways.
    PureNotePathes_Translate(APathes, D);
}

TGPGraphicsPath PureNotePathes_Merge(const TPureNotePathArray &APathes)
{
    TGPGraphicsPath Result;
    for (const TGPGraphicsPath &P : APathes) AddShape(Result, P);
    return Result;
}

// Measures the outlines themselves, slant included, so the result can differ from GetBounds, which
// uses the style's measures.
TGPRectF PureNotePathes_GetBounds(const TPureNotePathArray &APathes)
{
    const TGPGraphicsPath P = PureNotePathes_Merge(APathes);
    return P.IsEmpty() ? TGPRectF {} : P.GetBounds();
}

void PureNotePathes_Translate(TPureNotePathArray &APathes, const TGPPointF &AOffset)
{
    for (TGPGraphicsPath &P : APathes)
        if (!P.IsEmpty()) TRkGDIPlusPath::PathTranslate(P, AOffset);
}
