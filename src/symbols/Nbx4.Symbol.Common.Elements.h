#pragma once
// The drawing elements of a symbol and the path items they travel as. A symbol draws itself as a
// list of elements, each a path that is either filled or stroked (solid or dashed). Records that
// build their own drawing hand it over as an array of path items; the symbol turns those into
// elements and can give them back the same way.
//
// All lengths are millimetres of the page (world units of the graphics), pen widths and dash
// lengths included, so that a dashed line looks the same on the screen, the printer and in a PDF.

#include "Nbx4.GDIPlus.Graphics.h"

#include <variant>
#include <vector>

// The dash and gap of every dashed symbol stroke.
inline constexpr float Nbx4SymbolDashLength_Solid = 1.2f;
inline constexpr float Nbx4SymbolDashLength_Gap = 0.9f;

// ---- Path items -----------------------------------------------------------------------------

enum TNbx4SymbolPathItemType : uint8_t
{
    spitFill,
    spitStroke
};

struct TrecNbx4SymbolPathItem
{
    TNbx4SymbolPathItemType AType = spitFill;
    TGPGraphicsPath APath;
    float PenWidth = 0.0f;
    bool bDashed = false;
    float DashPatternLength_Solid = 0.0f;
    float DashPatternLength_Gap = 0.0f;

    void InitializeToFill(const TGPGraphicsPath &APathValue);
    void InitializeToStroke_Solid(const TGPGraphicsPath &APathValue, float APenWidth);
    void InitializeToStroke_Dashed(const TGPGraphicsPath &APathValue, float APenWidth, float ADashPatternLength_Solid,
        float ADashPatternLength_Gap);
    bool IsStroke() const { return AType == spitStroke; }
    bool IsDashed() const { return IsStroke() && bDashed; }
};

using TNbx4SymbolPathItems = std::vector<TrecNbx4SymbolPathItem>;

TNbx4SymbolPathItems SymbolPathes_FromFillPath(const TGPGraphicsPath &APath);
TNbx4SymbolPathItems SymbolPathes_FromSolidStrokePath(const TGPGraphicsPath &APath, float APenWidth);
// Dash and gap: Nbx4SymbolDashLength_Solid and _Gap.
TNbx4SymbolPathItems SymbolPathes_FromDashedStrokePath(const TGPGraphicsPath &APath, float APenWidth);
// Append an item; an empty path adds nothing.
void SymbolPathes_AddFillPath(TNbx4SymbolPathItems &AItems, const TGPGraphicsPath &APath);
void SymbolPathes_AddSolidStrokePath(TNbx4SymbolPathItems &AItems, const TGPGraphicsPath &APath, float APenWidth);
void SymbolPathes_Transform(TNbx4SymbolPathItems &AItems, const TGPMatrix &AMatrix);
// Every item's path appended in order into one path (winding fill, figures not joined).
TGPGraphicsPath SymbolPathes_ToSinglePath(const TNbx4SymbolPathItems &AItems);

// ---- Elements -------------------------------------------------------------------------------

// A filled path, drawn with winding filling whatever the path's own fill mode.
class TNbx4SymbolElementFillPath
{
public:
    explicit TNbx4SymbolElementFillPath(const TGPGraphicsPath &APath = TGPGraphicsPath())
        : FPath(APath)
    {
    }

    const TGPGraphicsPath &Path() const { return FPath; }
    // The path's bounds; all zero for an empty path.
    TGPRectF GetBlackBox() const { return FPath.GetBounds(); }
    void Draw(TGPGraphics *AGraphics, TGPColor AColor) const;
    void AddToSymbolPathes(TNbx4SymbolPathItems &AItems) const;

private:
    TGPGraphicsPath FPath;
};

// A stroked path: a pen width and, when dashed, the lengths of a dash and of a gap.
class TNbx4SymbolElementStrokePath
{
public:
    TNbx4SymbolElementStrokePath(const TGPGraphicsPath &APath, float APenWidth, bool AbDashed,
        float ADashPatternLength_Solid, float ADashPatternLength_Gap);
    static TNbx4SymbolElementStrokePath Create_Solid(const TGPGraphicsPath &APath, float APenWidth);
    static TNbx4SymbolElementStrokePath Create_Dashed(const TGPGraphicsPath &APath, float APenWidth);

    const TGPGraphicsPath &Path() const { return FPath; }
    float PenWidth() const { return FPenWidth; }
    void SetPenWidth(float AValue) { FPenWidth = AValue; }
    bool IsDashed() const { return FbDashed; }
    float DashPatternLength_Solid() const { return FDashPatternLength_Solid; }
    float DashPatternLength_Gap() const { return FDashPatternLength_Gap; }

    // The geometric bounds of the path, without the pen.
    TGPRectF GetBlackBox() const { return FPath.GetBounds(); }
    void Draw(TGPGraphics *AGraphics, TGPColor AColor) const;
    void AddToSymbolPathes(TNbx4SymbolPathItems &AItems) const;

private:
    TGPGraphicsPath FPath;
    float FPenWidth = 0.0f;
    bool FbDashed = false;
    float FDashPatternLength_Solid = 0.0f;
    float FDashPatternLength_Gap = 0.0f;
};

// One drawing element: a value holding either kind.
class TNbx4SymbolElement
{
public:
    TNbx4SymbolElement(const TNbx4SymbolElementFillPath &AFill)
        : FValue(AFill)
    {
    }
    TNbx4SymbolElement(const TNbx4SymbolElementStrokePath &AStroke)
        : FValue(AStroke)
    {
    }

    bool IsFill() const { return std::holds_alternative<TNbx4SymbolElementFillPath>(FValue); }
    bool IsStroke() const { return !IsFill(); }
    // The element as that kind; nullptr when it is the other one.
    const TNbx4SymbolElementFillPath *AsFillPath() const { return std::get_if<TNbx4SymbolElementFillPath>(&FValue); }
    const TNbx4SymbolElementStrokePath *AsStrokePath() const
    {
        return std::get_if<TNbx4SymbolElementStrokePath>(&FValue);
    }
    const TGPGraphicsPath &Path() const;

    TGPRectF GetBlackBox() const;
    void Draw(TGPGraphics *AGraphics, TGPColor AColor) const;
    void AddToSymbolPathes(TNbx4SymbolPathItems &AItems) const;

private:
    std::variant<TNbx4SymbolElementFillPath, TNbx4SymbolElementStrokePath> FValue;
};

using TNbx4SymbolElements = std::vector<TNbx4SymbolElement>;
