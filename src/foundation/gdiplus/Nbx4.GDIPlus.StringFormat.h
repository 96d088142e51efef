#pragma once
// The GDI+ string format: alignment of the lines in the layout rectangle, a few layout flags and
// the measurable character ranges.
//
// How this layer lays out text (the same for every format, and for measuring, drawing and text
// paths alike):
// - Boxes hug the advance widths: no padding is added around the text, for any format. A line's
//   width is the sum of its characters' advances; trailing blanks of a line are not counted unless
//   StringFormatFlagsMeasureTrailingSpaces is set.
// - A line is as high as the font's line spacing; a text of n lines is n line spacings high. The
//   baseline of a line lies at its top plus the font's Windows ascent.
// - An empty text has an empty box (0 x 0).
// - Lines break at CR LF, CR or LF; with a layout width above 0 (and without
//   StringFormatFlagsNoWrap) they also wrap at blanks and around CJK characters.

#include "Nbx4.GDIPlus.Types.h"

#include "MyUtils.Range.h"

#include <vector>

enum TGPStringAlignment : uint8_t
{
    StringAlignmentNear,
    StringAlignmentCenter,
    StringAlignmentFar
};

// Format flags (GDI+'s values); the layout reads MeasureTrailingSpaces, NoWrap and NoFontFallback.
using TGPStringFormatFlags = int32_t;
inline constexpr TGPStringFormatFlags StringFormatFlagsNoFitBlackBox = 0x00000004;
inline constexpr TGPStringFormatFlags StringFormatFlagsNoFontFallback = 0x00000400;
inline constexpr TGPStringFormatFlags StringFormatFlagsMeasureTrailingSpaces = 0x00000800;
inline constexpr TGPStringFormatFlags StringFormatFlagsNoWrap = 0x00001000;
inline constexpr TGPStringFormatFlags StringFormatFlagsLineLimit = 0x00002000;
inline constexpr TGPStringFormatFlags StringFormatFlagsNoClip = 0x00004000;

class TGPStringFormat
{
public:
    explicit TGPStringFormat(TGPStringFormatFlags AFlags = 0)
        : FFlags(AFlags)
    {
    }
    // GDI+'s generic formats: default (no flags) and typographic (line limit, no clip, no black-box fit).
    static TGPStringFormat GenericDefault() { return TGPStringFormat(); }
    static TGPStringFormat GenericTypographic();

    TGPStringFormatFlags GetFormatFlags() const { return FFlags; }
    void SetFormatFlags(TGPStringFormatFlags AFlags) { FFlags = AFlags; }
    bool HasFlag(TGPStringFormatFlags AFlag) const { return (FFlags & AFlag) != 0; }

    // Horizontal alignment of each line, and vertical alignment of the block, in the layout rectangle.
    TGPStringAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TGPStringAlignment AAlignment) { FAlignment = AAlignment; }
    TGPStringAlignment GetLineAlignment() const { return FLineAlignment; }
    void SetLineAlignment(TGPStringAlignment AAlignment) { FLineAlignment = AAlignment; }

    // Character ranges (UTF-16 indexes) measured by TGPGraphics::MeasureCharacterRanges.
    const std::vector<TRkRange> &GetMeasurableCharacterRanges() const { return FRanges; }
    void SetMeasurableCharacterRanges(const std::vector<TRkRange> &ARanges) { FRanges = ARanges; }

private:
    TGPStringFormatFlags FFlags;
    TGPStringAlignment FAlignment = StringAlignmentNear;
    TGPStringAlignment FLineAlignment = StringAlignmentNear;
    std::vector<TRkRange> FRanges;
};
