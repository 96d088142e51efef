#pragma once
// The one text layout behind measuring, drawing and text paths, so that a measured box and the
// drawn ink can never disagree. The rules it follows are listed in Nbx4.GDIPlus.StringFormat.h.
//
// Glyphs are placed by their advances only (no kerning, no shaping), from unhinted outlines in em
// units (Nbx4.GDIPlus.FontFamily.h), then scaled by the em size: the layout is the same on every
// device. A character the family lacks is taken from the fallback faces (installed families only,
// unless the format forbids it); a character no face has shows the family's missing-glyph box.
// A tab advances like a blank; other control characters take no room.

#include "Nbx4.GDIPlus.FontFamily.h"
#include "Nbx4.GDIPlus.StringFormat.h"

#include "MyUtils.Range.h"

#include <QPainterPath>
#include <QString>

#include <vector>

class TGPTextLayout
{
public:
    // The text in the family's style at an em size (world units) in a layout rectangle: its X and Y
    // are the origin; a width above 0 wraps lines and aligns them in that width, a width of 0 aligns
    // them about the origin (centred on it, or ending at it); the height does the same vertically.
    TGPTextLayout(const QString &AText, const TGPFontFamily &AFamily, TGPFontStyle AStyle, float AEmSize,
        const TGPStringFormat &AFormat, const TGPRectF &ALayoutRect);

    // The text box (GDI+ MeasureString); an empty text has an empty box at the origin.
    TGPRectF GetBounds() const;
    int32_t GetLineCount() const { return int32_t(FLines.size()); }
    // The glyph outlines (with underline and strikeout bars for those styles).
    QPainterPath GetOutline() const;
    // The box of the characters of a range: from the left of its first to the right of its last
    // character on each line, a line spacing high; the union over its lines. An all-zero rectangle
    // when the range holds no laid-out character.
    TGPRectF GetRangeBounds(const TRkRange &ARange) const;

private:
    struct TLine
    {
        int32_t Start = 0; // UTF-16 index of the first character
        int32_t End = 0; // one past the last character, line break excluded
        double Width = 0; // counted width (trailing blanks per format)
        double X = 0; // left of the line, relative to the origin
        double Top = 0; // relative to the origin
    };

    bool IsBlank(int32_t AIndex) const;
    bool IsBreakBefore(int32_t AIndex) const;
    void PrepareGlyphs(const TGPFontFamily &AFamily);
    void BreakParagraph(int32_t AStart, int32_t AEnd, double AWrapWidth);
    void AddLine(int32_t AStart, int32_t AEnd);
    void Align(const TGPRectF &ALayoutRect);

    QString FText;
    TGPFontStyle FStyle;
    double FEmSize;
    TGPStringFormat FFormat;
    double FAscent = 0; // em units
    double FLineSpacing = 0; // em units
    const TGPFontFace *FFace = nullptr;
    TGPPointF FOrigin;
    std::vector<const TGPFontFace::TGlyph *> FGlyphs; // per UTF-16 index; null where nothing is drawn
    std::vector<double> FAdvances; // per UTF-16 index, em units
    std::vector<double> FCharX; // per UTF-16 index, from the start of its line, em units
    std::vector<TLine> FLines;
};
