#pragma once
// The pure note: one note of numbered notation as a drawable thing. A pitch and a duration, a style
// of the note-style table and the spacing of its dashes give which elements the note has (digit,
// accidental, octave dots, underlines, right dots, right lines), where each lies relative to the
// note's origin, the note's bounds, and the paths that draw it.
//
// Coordinates are millimetres, X to the right, Y downward; the origin is the bottom centre of the
// digit. H and W below are the digit height and width of the note's style.

#include "Nbx4.Basic.Common.h"
#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4.GDIPlus.Path.h"

#include <array>
#include <cstdint>

class TGPGraphics;

// Spacing of the dashes in digit widths: dash i is centred at W x (coefficient 0 + ... + coefficient
// i); coefficient 0 also places the first right dot.
using TRightLineSpacingCoefArray = std::array<float, 7>;

// All seven to total / (count + 1) when total >= 0 and count >= 1, all 0 otherwise.
void RightLineSpacingCoefArray_Distribute(int32_t ACount, TRightLineSpacingCoefArray &ACoefs, float ATotal);
void RightLineSpacingCoefArray_Clear(TRightLineSpacingCoefArray &ACoefs);

struct TrecNbx4PureNoteOptions
{
    TRightLineSpacingCoefArray RightLineSpacingCoefArray {};
    TrecNbx4NoteStyleIndex StyleIndex;

    // Default style; every coefficient the document's first right-dot X when the note has right
    // dots, else the document's default dash spacing.
    void SetToDefault(bool bHasRightDots);
    float GetRightLinePosCoefX_Center(int32_t AIndex) const; // 0 outside 0..6
    float GetRightLinePosX_Center(int32_t AIndex) const; // in mm, W of the style
};

struct TrecPureNoteElementCountInfo
{
    int32_t OctaveDotHighCount = 0;
    int32_t OctaveDotLowCount = 0;
    int32_t OctaveDotCount = 0;
    int32_t AccidentalCount = 0;
    int32_t UnderlineCount = 0;
    int32_t RightDotCount = 0;
    int32_t RightLineCount = 0;
};

// Edges and boxes of a note relative to its origin. The _Coef boxes have X and width in digit
// widths, Y and height in digit heights.
struct TrecPureNoteBoundsInfo
{
    float X_Left = 0.0f;
    float X_DigitLeft = 0.0f;
    float X_DigitRight = 0.0f;
    float X_Right = 0.0f;
    float Y_Top = 0.0f;
    float Y_Accidental = 0.0f;
    float Y_OctaveDotHigh = 0.0f;
    float Y_DigitTop = 0.0f;
    float Y_DigitBottom = 0.0f;
    float Y_FirstUnderline = 0.0f;
    float Y_Bottom = 0.0f;
    TGPRectF Bounds;
    TGPRectF Bounds_NoAccidental; // from the highest octave dot down, digit's left edge on
    TGPRectF Bounds_Basic; // the same, only as wide as the digit
    TGPRectF Bounds_Coef;
    TGPRectF Bounds_NoAccidental_Coef;
    TGPRectF Bounds_Basic_Coef;
};

struct TrecNbx4PureNote
{
    TrecNbx4MusicPureNote MusicNote;
    TrecNbx4PureNoteOptions Options;

    // ---- Setting up. Initialize, SetToDefault and SetDuration reset the options (style included):
    // set the style after the duration.
    void Initialize(const TrecNbx4Pitch &APitch, TNbx4Duration ADuration);
    void SetToDefault();
    void SetDuration(TNbx4Duration ADuration);
    void SetPitch(TNbx4Digit ADigit, TNbx4Octave AOctave, int32_t AAccidental) // -1 flat, 1 sharp, 2 natural
    {
        MusicNote.SetPitch(ADigit, AOctave, AAccidental);
    }
    void SetPitch(const TrecNbx4Pitch &APitch) { MusicNote.SetPitch(APitch); }
    void SetOctave(TNbx4Octave AOctave) { MusicNote.Pitch.Octave = AOctave; }
    void SetMainStyle(TNbx4NoteMainStyle AMainStyle) { Options.StyleIndex.MainStyle = AMainStyle; }
    void SetSubStyle(TNbx4NoteSubStyle ASubStyle) { Options.StyleIndex.SubStyle = ASubStyle; }
    void SetStyleIndex(const TrecNbx4NoteStyleIndex &AIndex) { Options.StyleIndex = AIndex; }

    // ---- What is played
    TNbx4Duration GetDuration() const { return MusicNote.GetDuration(); }
    TNbx4Accidental GetAccidental() const { return MusicNote.Pitch.Accidental; }
    bool IsDrum() const { return MusicNote.IsDrum(); }
    bool IsHighTune() const { return MusicNote.IsHighTune(); }
    bool WithAccidental() const { return MusicNote.WithAccidental(); }
    bool WithUnderline() const { return MusicNote.WithUnderline(); }
    bool WithRightDot() const { return MusicNote.WithRightDot(); }
    bool WithRightLine() const { return MusicNote.WithRightLine(); }
    bool WithRightDuration() const { return MusicNote.WithRightDuration(); }
    int32_t GetUnderlineCount() const { return MusicNote.GetUnderlineCount(); }
    int32_t GetRightDotCount() const { return MusicNote.GetRightDotCount(); }
    int32_t GetRightLineCount() const { return MusicNote.GetRightLineCount(); }
    int32_t GetOctaveDotCount() const { return OctaveGetDotCount(MusicNote.Pitch.Octave); }
    int32_t GetOctaveDotHighCount() const { return OctaveGetHighDotCount(MusicNote.Pitch.Octave); }
    int32_t GetOctaveDotLowCount() const { return OctaveGetLowDotCount(MusicNote.Pitch.Octave); }

    // ---- Its style
    const TrecNbx4PureNoteStyle *GetStylePtr() const { return Options.StyleIndex.GetStylePtr(); }
    TrecNbx4NoteStyleIndex GetStyleIndex() const { return Options.StyleIndex; }
    TNbx4NoteMainStyle GetMainStyle() const { return Options.StyleIndex.MainStyle; }
    TGPSizeF GetDigitSize() const { return GetStylePtr()->GetDigitSize(); }
    float GetDigitWidth() const { return GetStylePtr()->GetDigitWidth(); }
    float GetDigitHeight() const { return GetStylePtr()->GetDigitHeight(); }
    TGPPointF GetAccidentalPos() const { return GetStylePtr()->GetAccidentalPos(); }

    // ---- Geometry relative to the origin
    float GetRightLinePosCoefX(int32_t AIndex) const { return Options.GetRightLinePosCoefX_Center(AIndex); }
    float GetRightLinePosX(int32_t AIndex) const { return Options.GetRightLinePosX_Center(AIndex); }
    // All zero unless the note has that dash.
    TGPRectF GetBounds_RightLine(int32_t AIndex) const;
    // The drawn dots step by the gap coefficient times W from coefficient 0 x W (unlike the
    // style's own dots, which step by the gap coefficient times H).
    TGPRectF GetBounds_RightDot(int32_t AIndex) const;
    // All zero unless the note has that underline.
    TGPRectF GetBounds_Underline(int32_t AIndex) const;
    float GetUnderlineBottom() const; // 0 without underlines
    TrecPureNoteElementCountInfo GetElementCountInfo() const;
    void GetElementCountAndBoundsInfo(
        TrecPureNoteElementCountInfo &ACountInfo, TrecPureNoteBoundsInfo &ABoundsInfo) const;
    // The note's box, or the box without the accidental; bIgnoreRightDuration ends it at the
    // digit's right edge.
    TGPRectF GetBounds(bool bIgnoreAccidental, bool bIgnoreRightDuration) const;
    float GetLeft() const { return GetBounds(false, false).GetLeft(); }
    float GetRight() const { return GetBounds(false, false).GetRight(); }
    float GetBottom() const { return GetBounds(false, false).GetBottom(); }
    float GetWidth() const { return GetBounds(false, false).Width; }
};

// ---- The seven element paths of a note -------------------------------------------------------

// The element order; an element the note lacks is an empty path. The spare one is always empty.
enum TPureNoteElement : uint8_t
{
    pneDigit,
    pneAccidental,
    pneOctaveDots,
    pneUnderlines,
    pneRightDots,
    pneRightLines,
    pneSpare
};
inline constexpr int32_t PureNoteElementCount = 7;
using TPureNotePathArray = std::array<TGPGraphicsPath, PureNoteElementCount>;

// Bit of an element in a mask of elements to skip.
inline constexpr uint32_t PureNoteElementBit(TPureNoteElement AElement)
{
    return 1u << AElement;
}

// The element paths of a note at its origin, skipping the elements whose bit is set in ASkipMask;
// bUseScriptGlyphs draws dots and lines with the music font's script glyphs. Italic styles slant
// every path about the origin. Without note or graphics all paths are empty.
void PureNote_CreatePathes(TGPGraphics *AGraphics, const TrecNbx4PureNote *ANote, uint32_t ASkipMask,
    bool bUseScriptGlyphs, TPureNotePathArray &APathes);
// The note placed so that its left edge (accidental included) is at APt.X and its digit's
// vertical centre at APt.Y: ABounds becomes its box there and, unless bOnlyBounds, APathes its
// paths. Without note or graphics the paths are emptied and ABounds is left as it is.
void PureNote_CreatePathesAtPos(TGPGraphics *AGraphics, const TrecNbx4PureNote *ANote, const TGPPointF &APt,
    bool bOnlyBounds, TGPRectF &ABounds, TPureNotePathArray &APathes);
// All non-empty paths in one (alternate fill, figures not joined); empty when all are.
TGPGraphicsPath PureNotePathes_Merge(const TPureNotePathArray &APathes);
// Bounds of the merged path; all zero when every path is empty.
TGPRectF PureNotePathes_GetBounds(const TPureNotePathArray &APathes);
void PureNotePathes_Translate(TPureNotePathArray &APathes, const TGPPointF &AOffset);
