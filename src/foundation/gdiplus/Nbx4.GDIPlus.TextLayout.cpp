/*
 * Lays a text out once, in the constructor, and answers the box, outline and range queries from
 * the stored result. The constructor reads the face metrics, PrepareGlyphs fills the glyph and
 * advance arrays, BreakParagraph cuts each paragraph into lines through AddLine, and Align shifts
 * the finished lines. That order is needed: breaking sums the advances, and aligning needs the
 * line widths and the line count. Positions are kept in em units relative to the origin; the
 * queries scale them by the em size and add the origin. The arrays are indexed by UTF-16 position,
 * so a surrogate pair takes two entries.
 */
#include "Nbx4.GDIPlus.TextLayout.h"

#include <QTransform>

#include <algorithm>

namespace {

// Lines may run this far (in em) past the layout width without wrapping, so that a text laid out
// again in its own measured width keeps its lines.
constexpr double WrapTolerance = 1e-4;

bool IsLineBreakChar(QChar C)
{
    return C == u'\r' || C == u'\n';
}

// Joins a surrogate pair into one code point (D83D DE00 gives 1F600); a lone surrogate comes back
// as its own value.
char32_t CodePointAt(const QString &AText, int32_t AIndex)
{
    const QChar C = AText.at(AIndex);
    if (C.isHighSurrogate() && AIndex + 1 < AText.size() && AText.at(AIndex + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(C, AText.at(AIndex + 1));
    return C.unicode();
}

// The ranges take in Hangul as well, so Korean text may also wrap between syllables.
bool IsCJK(char32_t C)
{
    return (C >= 0x1100 && C <= 0x11FF) || (C >= 0x2E80 && C <= 0xA4CF) || (C >= 0xAC00 && C <= 0xD7AF)
        || (C >= 0xF900 && C <= 0xFAFF) || (C >= 0xFE30 && C <= 0xFE4F) || (C >= 0xFF00 && C <= 0xFFEF)
        || (C >= 0x20000 && C <= 0x3FFFF);
}

// Closing punctuation that must not begin a line.
bool IsNoBreakBefore(char32_t C)
{
    static const char16_t Closing[] = u"、。，．：；？！）》」』】〕〉”’,.;:?!)]}";
    for (const char16_t *P = Closing; *P; ++P)
        if (C == *P) return true;
    return false;
}

// AFree may be negative, when a line is wider than its box or the box has no width: -6 centred
// gives -3, so the line starts left of the origin and sticks out equally on both sides.
double AlignOffset(TGPStringAlignment AAlignment, double AFree)
{
    switch (AAlignment) {
    case StringAlignmentCenter:
        return AFree / 2;
    case StringAlignmentFar:
        return AFree;
    default:
        return 0;
    }
}

} // namespace

TGPTextLayout::TGPTextLayout(const QString &AText, const TGPFontFamily &AFamily, TGPFontStyle AStyle, float AEmSize,
    const TGPStringFormat &AFormat, const TGPRectF &ALayoutRect)
    : FText(AText)
    , FStyle(AStyle)
    , FEmSize(AEmSize)
    , FFormat(AFormat)
    , FOrigin(ALayoutRect.GetLocation())
{
    // The face is borrowed, not owned; it must outlive the layout, since GetOutline reads it
    // again.
    FFace = &AFamily.GetFace(AStyle);
    const double Em = std::max<double>(FFace->GetEmHeight(), 1);
    FAscent = FFace->GetCellAscent() / Em;
    FLineSpacing = FFace->GetLineSpacing() / Em;
    // With no text or no positive em size there are no lines, and the queries return empty
    // results; this also keeps the divisions by FEmSize below from meeting zero.
    if (FText.isEmpty() || !(FEmSize > 0)) return;

    PrepareGlyphs(AFamily);
    const bool bWrap = ALayoutRect.Width > 0 && !FFormat.HasFlag(StringFormatFlagsNoWrap);
    const double WrapWidth = bWrap ? ALayoutRect.Width / FEmSize : 0;
    int32_t Start = 0;
    const int32_t N = int32_t(FText.size());
    // i runs up to N inclusive so that the end of the text closes the last paragraph; "a" followed
    // by LF therefore gives two lines, the second one empty.
    for (int32_t i = 0; i <= N; ++i) {
        if (i < N && !IsLineBreakChar(FText.at(i))) continue;
        BreakParagraph(Start, i, WrapWidth);
        if (i < N && FText.at(i) == u'\r' && i + 1 < N && FText.at(i + 1) == u'\n') ++i;
        Start = i + 1;
    }
    Align(ALayoutRect);
}

bool TGPTextLayout::IsBlank(int32_t AIndex) const
{
    const QChar C = FText.at(AIndex);
    return C.isSpace() && !IsLineBreakChar(C);
}

// Breaks fall after blanks, never before them, so blanks stay at the end of the line they follow:
// "ab cd" can break only before the c. Closing punctuation is tested before the blank rule and so
// refuses a break even after a blank. AIndex must be above 0 because the previous character is
// read; BreakParagraph asks only past the line start.
bool TGPTextLayout::IsBreakBefore(int32_t AIndex) const
{
    if (IsBlank(AIndex) || FText.at(AIndex).isLowSurrogate()) return false;
    const char32_t Current = CodePointAt(FText, AIndex);
    if (IsNoBreakBefore(Current)) return false;
    if (IsBlank(AIndex - 1)) return true;
    int32_t Prev = AIndex - 1;
    if (Prev > 0 && FText.at(Prev).isLowSurrogate()) --Prev;
    return IsCJK(CodePointAt(FText, Prev)) || IsCJK(Current);
}

void TGPTextLayout::PrepareGlyphs(const TGPFontFamily &AFamily)
{
    const int32_t N = int32_t(FText.size());
    FGlyphs.assign(N, nullptr);
    FAdvances.assign(N, 0.0);
    FCharX.assign(N, 0.0);
    const bool bFallback = !FFormat.HasFlag(StringFormatFlagsNoFontFallback);
    for (int32_t i = 0; i < N; ++i) {
        const QChar C = FText.at(i);
        // The glyph and advance of a pair sit at its first half; the second half keeps null and 0,
        // so sums over the indexes count the pair once.
        if (C.isLowSurrogate() && i > 0 && FText.at(i - 1).isHighSurrogate()) continue;
        char32_t CodePoint = CodePointAt(FText, i);
        if (CodePoint == u'\t') CodePoint = u' ';
        if (CodePoint < 0x20) continue;
        const TGPFontFace::TGlyph *Glyph = &FFace->GetGlyph(CodePoint);
        if (!Glyph->bExists && bFallback) {
            for (const std::shared_ptr<TGPFontFace> &Face : AFamily.GetFallbackFaces(FStyle)) {
                const TGPFontFace::TGlyph &Candidate = Face->GetGlyph(CodePoint);
                if (Candidate.bExists) {
                    Glyph = &Candidate;
                    break;
                }
            }
        }
        // Only the address is kept, so a face's glyph entries must stay where they are while
        // further glyphs are fetched.
        FGlyphs[i] = Glyph;
        FAdvances[i] = Glyph->Advance;
    }
}

// Greedy wrapping: each line takes as many break opportunities as fit; a word wider than the
// whole line is cut between characters (at least one per line).
void TGPTextLayout::BreakParagraph(int32_t AStart, int32_t AEnd, double AWrapWidth)
{
    // An empty paragraph still gets a line, which keeps the height of blank lines.
    if (AWrapWidth <= 0 || AStart == AEnd) {
        AddLine(AStart, AEnd);
        return;
    }
    const double Limit = AWrapWidth + WrapTolerance;
    int32_t LineStart = AStart;
    while (LineStart < AEnd) {
        // X counts every advance, XCounted only up to the last non-blank, so blanks at a line end
        // never force a wrap.
        double X = 0, XCounted = 0;
        int32_t Best = -1;
        int32_t i = LineStart;
        bool bOverflow = false;
        for (; i < AEnd; ++i) {
            // Best is the latest break whose text before it fits. With advances of 1 and a width
            // of 5, "aa bb cc" sets Best to 3 (counted width 2), then to 6 (width 5); the end is
            // reached at width 8, so Best stays 6 and the lines are "aa bb " and "cc".
            if (i > LineStart && IsBreakBefore(i)) {
                if (XCounted > Limit) {
                    bOverflow = true;
                    break;
                }
                Best = i;
            }
            X += FAdvances[i];
            if (!IsBlank(i)) XCounted = X;
        }
        if (!bOverflow && XCounted <= Limit) Best = AEnd;
        if (Best < 0) {
            // Cut the first word: as many characters as fit, at least one.
            double W = 0;
            Best = LineStart;
            for (int32_t k = LineStart; k < AEnd; ++k) {
                if (FText.at(k).isLowSurrogate() && k > LineStart) continue;
                const int32_t Next = (k + 1 < AEnd && FText.at(k + 1).isLowSurrogate()) ? k + 2 : k + 1;
                // The first character is taken even if it is too wide; otherwise Best would stay
                // at LineStart and the outer loop would never end.
                if (Best > LineStart && W + FAdvances[k] > Limit) break;
                W += FAdvances[k];
                Best = Next;
            }
        }
        AddLine(LineStart, Best);
        LineStart = Best;
    }
}

void TGPTextLayout::AddLine(int32_t AStart, int32_t AEnd)
{
    TLine Line;
    Line.Start = AStart;
    Line.End = AEnd;
    const bool bTrailing = FFormat.HasFlag(StringFormatFlagsMeasureTrailingSpaces);
    double X = 0;
    for (int32_t i = AStart; i < AEnd; ++i) {
        FCharX[i] = X;
        X += FAdvances[i];
        if (bTrailing || !IsBlank(i)) Line.Width = X;
    }
    // The lines already stored give the top, so lines must be added from top to bottom.
    Line.Top = double(FLines.size()) * FLineSpacing;
    FLines.push_back(Line);
}

void TGPTextLayout::Align(const TGPRectF &ALayoutRect)
{
    const double Height = double(FLines.size()) * FLineSpacing;
    // Without a layout height the block is placed about the origin: two lines of 1.2 em, centred,
    // move up by 1.2 em.
    const double FreeY = ALayoutRect.Height > 0 ? ALayoutRect.Height / FEmSize - Height : -Height;
    const double OffsetY = AlignOffset(FFormat.GetLineAlignment(), FreeY);
    for (TLine &Line : FLines) {
        const double FreeX = ALayoutRect.Width > 0 ? ALayoutRect.Width / FEmSize - Line.Width : -Line.Width;
        Line.X = AlignOffset(FFormat.GetAlignment(), FreeX);
        Line.Top += OffsetY;
    }
}

TGPRectF TGPTextLayout::GetBounds() const
{
    if (FLines.empty()) return TGPRectF {FOrigin.X, FOrigin.Y, 0, 0};
    double Left = FLines.front().X, Right = FLines.front().X + FLines.front().Width;
    for (const TLine &Line : FLines) {
        Left = std::min(Left, Line.X);
        Right = std::max(Right, Line.X + Line.Width);
    }
    const double Top = FLines.front().Top;
    const double Bottom = FLines.back().Top + FLineSpacing;
    return TGPRectF {float(FOrigin.X + Left * FEmSize), float(FOrigin.Y + Top * FEmSize),
        float((Right - Left) * FEmSize), float((Bottom - Top) * FEmSize)};
}

QPainterPath TGPTextLayout::GetOutline() const
{
    QPainterPath Result;
    // Winding fill keeps overlapping outlines and bars solid; the odd-even rule would punch holes
    // where they cross.
    Result.setFillRule(Qt::WindingFill);
    for (const TLine &Line : FLines) {
        const double BaselineY = FOrigin.Y + (Line.Top + FAscent) * FEmSize;
        for (int32_t i = Line.Start; i < Line.End; ++i) {
            const TGPFontFace::TGlyph *Glyph = FGlyphs[i];
            if (!Glyph || Glyph->Outline.isEmpty()) continue;
            QTransform T = QTransform::fromScale(FEmSize, FEmSize);
            // Scaling comes first and the move second; the other way round the offset would be
            // scaled too.
            T *= QTransform::fromTranslate(FOrigin.X + (Line.X + FCharX[i]) * FEmSize, BaselineY);
            Result.addPath(T.map(Glyph->Outline));
        }
        if (Line.Width <= 0) continue;
        const double Left = FOrigin.X + Line.X * FEmSize;
        if (FStyle & FontStyleUnderline)
            Result.addRect(QRectF(Left, BaselineY + FFace->GetUnderlineTop() * FEmSize, Line.Width * FEmSize,
                FFace->GetUnderlineThickness() * FEmSize));
        if (FStyle & FontStyleStrikeout)
            Result.addRect(QRectF(Left, BaselineY + FFace->GetStrikeoutTop() * FEmSize, Line.Width * FEmSize,
                FFace->GetStrikeoutThickness() * FEmSize));
    }
    return Result;
}

TGPRectF TGPTextLayout::GetRangeBounds(const TRkRange &ARange) const
{
    bool bAny = false;
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
    for (const TLine &Line : FLines) {
        const int32_t First = std::max(Line.Start, ARange.StartIndex);
        // The end index of the range is inclusive, hence End - 1; an empty line gives First > Last
        // and is skipped.
        const int32_t Last = std::min(Line.End - 1, ARange.GetEndIndex());
        if (First > Last) continue;
        const double L = Line.X + FCharX[First];
        const double R = Line.X + FCharX[Last] + FAdvances[Last];
        const double B = Line.Top + FLineSpacing;
        if (!bAny) {
            Left = L, Top = Line.Top, Right = R, Bottom = B;
            bAny = true;
        } else {
            Left = std::min(Left, L), Right = std::max(Right, R), Bottom = B;
        }
    }
    if (!bAny) return TGPRectF {};
    return TGPRectF {float(FOrigin.X + Left * FEmSize), float(FOrigin.Y + Top * FEmSize),
        float((Right - Left) * FEmSize), float((Bottom - Top) * FEmSize)};
}
