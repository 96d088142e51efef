/*
 * Builds the filled outline of a square bracket or curly brace and hands it to the symbol as
 * elements. The figure is first made standing, from a table of hook points or from a music font
 * glyph, then given its thick line, and at last turned as one path to the record's direction. The
 * hide level follows the record's style and is set again whenever a record is taken in or elements
 * are made.
 */
#include "Nbx4.Symbol.AttachBrace.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.MusicFont.h"

#include <algorithm>
#include <array>

namespace {

// The bracket's upper hook in design units (3 wide); heights are stretched by 1.5 into mm.
constexpr float cHeightScale = 1.5f;
// GetBracketPath picks these points by index, so their order matters: 0 to 1 is a line, 1 to 4 a
// curve out to the tip, 4 to 5 the edge of the tip, and 5 to 8 the curve back.
constexpr std::array<TGPPointF, 9> UpperHook {{
    {0.0f, 0.7171f},
    {0.1076f, 0.7171f},
    {1.3909f, 0.7179f},
    {2.3546f, 0.4788f},
    {3.0f, 0.0f},
    {3.0f, 0.2032f},
    {2.6101f, 0.6021f},
    {2.0124f, 0.9211f},
    {1.2072f, 1.1594f},
}};

void AddRect(TGPGraphicsPath &APath, float AX, float AY, float AWidth, float AHeight)
{
    // Drops empty and negative sizes. A bracket 3 long with a gap of 1.7391 leaves 3 - 3.4782 for
    // its thick line, so none is drawn.
    if (AWidth > 0.0f && AHeight > 0.0f) APath.AddRectangle(TGPRectF {AX, AY, AWidth, AHeight});
}

} // namespace

TGPGraphicsPath TNbx4SymbolAttachBrace::GetBracketPath(float ABracketLength, float ABracketWidth,
    float AThickLineOffset, float AThickLineWidth, float AExtraLineLength, float &AGap)
{
    const float L = ABracketLength;
    std::array<TGPPointF, 9> Up, Down;
    for (std::size_t i = 0; i < UpperHook.size(); ++i) {
        Up[i] = TGPPointF {UpperHook[i].X, UpperHook[i].Y * cHeightScale};
        // The lower hook is the upper one mirrored and read backwards, which keeps the outline
        // running one way round. For L = 20, Up[8] lies at y = 1.7391 and Down[0] at 18.2609.
        Down[i] = TGPPointF {UpperHook[8 - i].X, L - UpperHook[8 - i].Y * cHeightScale};
    }
    TGPGraphicsPath Outline;
    Outline.AddLine(Up[0], Up[1]);
    Outline.AddBezier(Up[1], Up[2], Up[3], Up[4]);
    Outline.AddLine(Up[4], Up[5]);
    Outline.AddBezier(Up[5], Up[6], Up[7], Up[8]);
    Outline.AddLine(Up[8], Down[0]);
    Outline.AddBezier(Down[0], Down[1], Down[2], Down[3]);
    Outline.AddLine(Down[3], Down[4]);
    Outline.AddBezier(Down[4], Down[5], Down[6], Down[7]);
    Outline.AddLine(Down[7], Down[8]);
    Outline.CloseFigure();
    // Scales across only, as the heights are already in mm. It precedes the rectangles, whose
    // offset and width are final and must not be stretched.
    TRkGDIPlusPath::PathScale(Outline, ABracketWidth / 3.0f, 1.0f);

    AGap = Up[8].Y;
    const float Left = AThickLineOffset - AThickLineWidth / 2.0f;
    AddRect(Outline, Left, AGap, AThickLineWidth, L - 2.0f * AGap);
    if (AExtraLineLength > 0.0f) AddRect(Outline, Left, -AExtraLineLength, AThickLineWidth, AExtraLineLength);
    return Outline;
}

float TNbx4SymbolAttachBrace::GetGapBetweenBarlineAndTop()
{
    // Repeats cHeightScale times the Y of the last hook point, 1.7391, so it has to change
    // together with them.
    return 1.5f * 1.1594f;
}

void AttachBrace_GetPathes(const TrecNbx4SymbolAttachBrace &ARec, TNbx4SymbolPathItems &AItems, float &AGap)
{
    AGap = 0.0f;
    float Thick = 0.0f, Offset = 0.0f;
    // This call also fills Thick and Offset, which both branches below use.
    const float Width
        = TrecNbx4SymbolAttachBrace::GetWidthFromLengthAndDigitSize(ARec.Style, ARec.GetDigitSize(), Thick, Offset);
    const float L = ARec.Length;
    const float E = ARec.Length_ExtraLine;
    if (Width <= 0.0f || L <= 0.0f) return;

    TGPGraphicsPath Path;
    if (AttachBraceStyle_IsZhiKuoHao(ARec.Style)) {
        Path = TNbx4SymbolAttachBrace::GetBracketPath(L, Width, Offset, Thick, E, AGap);
    } else {
        const TGPRectF Box = Nbx4MusicFont().CreatePath_CoreFont_Char(
            GetCurrGraphics().get(), CoreFontSymbolInfo(cfsHuaKuoHao), TGPSizeF {Width, L}, Path);
        // Moves the glyph's box to the origin, from which the thick line and the turns are
        // measured.
        TRkGDIPlusPath::PathTranslate(Path, -Box.X, -Box.Y);
        if (AttachBraceStyle_IsHuaKuoHao2(ARec.Style) || AttachBraceStyle_IsHuaKuoHao3(ARec.Style)) {
            // A negative extra length counts as none. With L = 50 and E = 5 the line starts at y =
            // -5 and is 55 long, one piece with the extra part.
            const float Extra = std::max(E, 0.0f);
            AddRect(Path, Offset - Thick / 2.0f, -Extra, Thick, L + Extra);
        }
    }

    // Turned about the standing figure: x across (0 .. width), y along (0 .. L).
    switch (ARec.Direction) {
    case abdUp:
        // Maps (x, y) to (y, Width - x), so the length runs to the right and the shift by Width
        // keeps the figure at y >= 0.
        Path.Transform(TGPMatrix(0.0f, -1.0f, 1.0f, 0.0f, 0.0f, Width));
        break;
    case abdDown:
        // Maps (x, y) to (L - y, x): the top of the standing figure ends up at the right.
        Path.Transform(TGPMatrix(0.0f, 1.0f, -1.0f, 0.0f, L, 0.0f));
        break;
    case abdLeft:
        // A mirror image, not a turn: x becomes Width - x and y stays.
        Path.Transform(TGPMatrix(-1.0f, 0.0f, 0.0f, 1.0f, Width, 0.0f));
        break;
    case abdRight:
        break;
    }
    SymbolPathes_AddFillPath(AItems, Path);
}

TNbx4SymbolAttachBrace::TNbx4SymbolAttachBrace(const TrecNbx4SymbolAttachBrace &ARec)
    : SymbolRec(ARec)
{
    AfterAssignSymbolRec();
    SetHideLevel(SymbolRec.IsHide() ? shlAll : shlNone);
}

void TNbx4SymbolAttachBrace::AssignSymbolRec(const TrecNbx4SymbolAttachBrace &ARec)
{
    SymbolRec = ARec;
    SetHideLevel(SymbolRec.IsHide() ? shlAll : shlNone);
    SetNeedUpdate(true);
}

float TNbx4SymbolAttachBrace::ExtraLineLength() const
{
    const TNbx4AttachBraceStyle S = SymbolRec.Style;
    // A plain curly brace draws no line, so a length left in its record must not count towards
    // TotalLength.
    if (StyleIsZhiKuoHao(S) || StyleIsHuaKuoHao2(S) || StyleIsHuaKuoHao3(S)) return SymbolRec.Length_ExtraLine;
    return 0.0f;
}

void TNbx4SymbolAttachBrace::CreateElements()
{
    // SymbolRec is public, so its style may have changed without AssignSymbolRec. Setting the
    // level here picks that up.
    SetHideLevel(SymbolRec.IsHide() ? shlAll : shlNone);
    TNbx4SymbolPathItems Items;
    float Gap = 0.0f;
    AttachBrace_GetPathes(SymbolRec, Items, Gap);
    AddElementsFromSymbolPathes(Items);
}
