#include "Nbx4.Symbol.Barline.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.Geometry.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.MusicFont.h"
#include "Nbx4.Symbol.Reuse.h"

#include <QHash>

#include <array>
#include <memory>

namespace {

// The parts of a barline figure, collected as rectangles so that the bounds and the path come from
// the same numbers.
struct TBarlineFigure
{
    std::vector<TGPRectF> Lines;
    std::vector<TGPRectF> Dots;

    void MirrorAndShift(float AShiftX)
    {
        for (std::vector<TGPRectF> *Parts : {&Lines, &Dots})
            for (TGPRectF &R : *Parts) R.X = -R.GetRight() + AShiftX;
    }
    TGPRectF Bounds() const
    {
        TGPRectF Result;
        bool bFirst = true;
        for (const std::vector<TGPRectF> *Parts : {&Lines, &Dots})
            for (const TGPRectF &R : *Parts) {
                Result = bFirst ? R : GPRectF_GetUnion(Result, R);
                bFirst = false;
            }
        return Result;
    }
};

// The X0, X1 and X2 columns of the volta offsets, by style.
constexpr std::array<std::array<float, 3>, Nbx4BarlineStyleCount> cFangZiOffsetCoefs = {{
    {0.0f, -0.2f, 0.2f}, // blsNormal
    {0.2f, 0.0f, 0.2f}, // blsRepeatStart
    {0.2f, -0.05f, 0.35f}, // blsRepeatEnd
    {0.2f, -0.05f, 0.35f}, // blsFinal
    {0.15f, 0.0f, 0.25f}, // blsDouble
    {0.0f, -0.2f, 0.2f}, // blsDashed
    {0.25f, 0.0f, 0.5f}, // blsRepeatBoth
    {0.0f, -0.2f, 0.2f}, // blsInvisible
}};

} // namespace

TNbx4SymbolBarline::TNbx4SymbolBarline(const TrecNbx4SymbolBarline &ARec)
    : SymbolRec(ARec)
{
    AfterAssignSymbolRec();
}

void TNbx4SymbolBarline::SetStyle(TNbx4BarlineStyle AValue)
{
    SymbolRec.BarlineStyle = AValue;
    SetNeedUpdate(true);
}

float TNbx4SymbolBarline::FangZiOffetCoefX0() const
{
    return cFangZiOffsetCoefs[SymbolRec.BarlineStyle % Nbx4BarlineStyleCount][0];
}

float TNbx4SymbolBarline::FangZiOffetCoefX1() const
{
    return cFangZiOffsetCoefs[SymbolRec.BarlineStyle % Nbx4BarlineStyleCount][1];
}

float TNbx4SymbolBarline::FangZiOffetCoefX2() const
{
    return cFangZiOffsetCoefs[SymbolRec.BarlineStyle % Nbx4BarlineStyleCount][2];
}

bool TNbx4SymbolBarline::CanEndWithFangZi() const
{
    switch (SymbolRec.BarlineStyle) {
    case blsRepeatStart:
    case blsRepeatEnd:
    case blsFinal:
    case blsDouble:
    case blsRepeatBoth:
        return true;
    default:
        return false;
    }
}

void TNbx4SymbolBarline::CreatePath_Barline(
    const TrecNbx4SymbolBarline &ARec, TGPRectF &ABounds, bool bOnlyCalc, TGPGraphicsPath &APath, bool bScript)
{
    const TrecNbx4DocOptions &Options = Nbx4Globals().DocOptions;
    const TGPSizeF Digit = ARec.NoteStyleIndex.GetDigitSize();
    const float w = Digit.Width, h = Digit.Height;
    const float t = 0.1f * w; // thin line
    const float T = 0.3f * w; // thick line
    const float g = 0.15f * w; // gap between lines
    const float Top = Options.BarlineHeightCoef_Top * h;
    const float Bottom = Options.BarlineHeightCoef_Bottom * h;
    const float H = Top + Bottom;
    const float s = 0.3f * w; // repeat dot diameter
    const float d = 0.65f * h; // distance between the two dots' centres
    // The upper dot's centre; the pair is centred on the digits' middle line.
    const TGPPointF P {-0.5f * w, -(h / 2.0f + d / 2.0f)};
    const TGPRectF R {-t / 2.0f, -Top, t, H};

    auto Shifted = [](TGPRectF ARect, float ADx, float AWidth) {
        ARect.X += ADx;
        ARect.Width = AWidth;
        return ARect;
    };
    auto DotPair = [&](TBarlineFigure &AFigure, float ACenterX) {
        AFigure.Dots.push_back(TGPRectF {ACenterX - s / 2.0f, P.Y - s / 2.0f, s, s});
        AFigure.Dots.push_back(TGPRectF {ACenterX - s / 2.0f, P.Y + d - s / 2.0f, s, s});
    };
    // Thin, gap, thick, with the dots left of the thin line.
    auto RepeatEnd = [&](TBarlineFigure &AFigure) {
        AFigure.Lines = {R, Shifted(R, t + g, T)};
        DotPair(AFigure, P.X);
    };

    TBarlineFigure Figure;
    switch (ARec.BarlineStyle) {
    case blsFinal:
        Figure.Lines = {R, Shifted(R, t + g, T)};
        break;
    case blsDouble:
        Figure.Lines = {R, Shifted(R, t + g, t)};
        break;
    case blsRepeatEnd:
        RepeatEnd(Figure);
        break;
    case blsRepeatStart:
        // The end repeat turned round, its thick line centred on X 0.
        RepeatEnd(Figure);
        Figure.MirrorAndShift(T / 2.0f + g + t / 2.0f);
        break;
    case blsRepeatBoth:
        // Dots, thin, thick, thin, dots.
        RepeatEnd(Figure);
        Figure.Lines.push_back(Shifted(R, t + T + 2.0f * g, t));
        DotPair(Figure, g + (t / 2.0f + g + T) + t / 2.0f + 0.5f * w);
        break;
    case blsDashed: {
        // Four dashes and three gaps of two thirds of a dash fill the height exactly.
        const float m = H / 6.0f;
        for (int32_t i = 0; i < 4; ++i) Figure.Lines.push_back(TGPRectF {-t / 2.0f, -Top + i * (m + m / 1.5f), t, m});
        break;
    }
    case blsInvisible:
        break;
    default: // blsNormal
        Figure.Lines = {R};
        break;
    }

    ABounds = ARec.BarlineStyle == blsDashed || ARec.BarlineStyle == blsInvisible ? R : Figure.Bounds();
    APath = TGPGraphicsPath();
    if (bOnlyCalc) return;
    TNbx4MusicFont *Font = bScript ? &Nbx4MusicFont() : nullptr;
    TGPGraphics *Graphics = GetCurrGraphics().get();
    for (const TGPRectF &Line : Figure.Lines) {
        if (Font)
            TRkGDIPlusPath::PathAdd(APath, Font->CreateScriptLine_Vert(Graphics, Line), false, false);
        else
            APath.AddRectangle(Line);
    }
    for (const TGPRectF &Dot : Figure.Dots) {
        if (Font)
            TRkGDIPlusPath::PathAdd(APath, Font->CreateScriptDot(Graphics, Dot), false, false);
        else
            APath.AddEllipse(Dot);
    }
}

namespace {

// Everything a barline's path and bounds are made of (its style, size and sign; whether only the
// bounds are asked), besides the program-wide inputs that the reuse compares once per build.
struct TBarlineReuseKey
{
    TrecNbx4NoteStyleIndex Style;
    float Scale = 1.0f;
    TNbx4BarlineStyle BarlineStyle = blsNormal;
    bool bScript = false;
    bool bOnlyCalc = false;

    bool operator==(const TBarlineReuseKey &) const = default;
};

struct TBarlineReuseKeyHash
{
    std::size_t operator()(const TBarlineReuseKey &AKey) const
    {
        return qHashMulti(0, int(AKey.Style.MainStyle), int(AKey.Style.SubStyle), AKey.Scale, int(AKey.BarlineStyle),
            AKey.bScript, AKey.bOnlyCalc);
    }
};

// With the path, when it is kept, the one element made of it (shared by every barline that takes it)
// and that element's ink bounds.
struct TBarlineReuseValue
{
    TGPRectF Bounds;
    TGPGraphicsPath Path;
    std::shared_ptr<const TNbx4SymbolElements> Elements;
    TGPRectF BlackBox;
};

// The bounds and (unless bOnlyCalc) the path of a barline, taken again inside a build when an
// earlier build made them from the same record.
const TBarlineReuseValue &BarlineOf(const TrecNbx4SymbolBarline &ARec, bool bOnlyCalc, bool bScript, TBarlineReuseValue &AMade)
{
    static TNbx4SymbolReuseStore<TBarlineReuseKey, TBarlineReuseValue, TBarlineReuseKeyHash> Store;
    const TBarlineReuseKey Key {ARec.NoteStyleIndex, ARec.Scale, ARec.BarlineStyle, bScript, bOnlyCalc};
    if (const TBarlineReuseValue *Kept = Store.Find(Key)) return *Kept;
    TNbx4SymbolBarline::CreatePath_Barline(ARec, AMade.Bounds, bOnlyCalc, AMade.Path, bScript);
    if (!bOnlyCalc && TNbx4SymbolReuse::IsActive()) {
        const TNbx4SymbolElement Element(TNbx4SymbolElementFillPath(AMade.Path));
        AMade.Elements = std::make_shared<const TNbx4SymbolElements>(TNbx4SymbolElements {Element});
        // As the symbol's BlackBox unites its elements' ink.
        AMade.BlackBox = TGPRectF();
        GPRectF_Merge(AMade.BlackBox, Element.GetBlackBox(), false, false);
    }
    Store.Add(Key, AMade);
    return AMade;
}

} // namespace

void TNbx4SymbolBarline::CalcBounds(TGPRectF &ABounds)
{
    TBarlineReuseValue Made;
    ABounds = BarlineOf(SymbolRec, true, false, Made).Bounds;
}

// A barline made in an earlier build from the same record takes that build's element (shared, not
// copied) and its ink bounds.
void TNbx4SymbolBarline::CreateElements()
{
    TBarlineReuseValue Made;
    const TBarlineReuseValue &Value
        = BarlineOf(SymbolRec, false, Nbx4Globals().DocOptions.Param_MainDigit.IsScript(), Made);
    if (Value.Elements)
        TakeSharedElements(Value.Elements, Value.BlackBox);
    else
        AddElement_FillPath(Value.Path);
}
