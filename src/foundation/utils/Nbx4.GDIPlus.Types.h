#pragma once
// Value types of the GDI+ layer that need nothing beyond Qt Core: points, sizes and rectangles
// with GDI+'s own semantics, ARGB colours, measurement units and font style bits. They live in the
// core library so that records of the model (page positions, option records) can hold them.
//
// A rectangle is X, Y, Width, Height. Emptiness, containment, intersection and union follow GDI+,
// which differs from QRectF: a rectangle is empty when its width or height is not above a tiny
// epsilon, containment includes the left and top edges but not the right and bottom ones, and the
// union of two rectangles is their hull even when one of them is empty.

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>

#include <algorithm>
#include <cstdint>
#include <type_traits>

// ---- Points and sizes ----------------------------------------------------------------------

template <typename T> struct TGPPointT
{
    T X = 0;
    T Y = 0;

    bool Equals(const TGPPointT &AOther) const { return X == AOther.X && Y == AOther.Y; }
    bool operator==(const TGPPointT &) const = default;
    TGPPointT operator+(const TGPPointT &AOther) const { return TGPPointT {X + AOther.X, Y + AOther.Y}; }
    TGPPointT operator-(const TGPPointT &AOther) const { return TGPPointT {X - AOther.X, Y - AOther.Y}; }
};

template <typename T> struct TGPSizeT
{
    T Width = 0;
    T Height = 0;

    bool Empty() const { return Width == 0 && Height == 0; }
    bool Equals(const TGPSizeT &AOther) const { return Width == AOther.Width && Height == AOther.Height; }
};

using TGPPointF = TGPPointT<float>;
using TGPPoint = TGPPointT<int32_t>;
using TGPSizeF = TGPSizeT<float>;
using TGPSize = TGPSizeT<int32_t>;

// ---- Rectangles ----------------------------------------------------------------------------

// GDI+'s threshold below which a width or height counts as no area.
inline constexpr float GPRealEpsilon = 1.192092896e-07f;

template <typename T> struct TGPRectT
{
    T X = 0;
    T Y = 0;
    T Width = 0;
    T Height = 0;

    static TGPRectT FromLTRB(T ALeft, T ATop, T ARight, T ABottom)
    {
        return TGPRectT {ALeft, ATop, ARight - ALeft, ABottom - ATop};
    }

    // Edges and parts
    T GetLeft() const { return X; }
    T GetTop() const { return Y; }
    T GetRight() const { return X + Width; }
    T GetBottom() const { return Y + Height; }
    TGPPointT<T> GetLocation() const { return TGPPointT<T> {X, Y}; }
    TGPSizeT<T> GetSize() const { return TGPSizeT<T> {Width, Height}; }

    // No area: a width or height not above GDI+'s epsilon (0 for integer rectangles).
    bool IsEmptyArea() const
    {
        const T Eps = std::is_floating_point_v<T> ? T(GPRealEpsilon) : T(0);
        return Width <= Eps || Height <= Eps;
    }
    bool Equals(const TGPRectT &AOther) const
    {
        return X == AOther.X && Y == AOther.Y && Width == AOther.Width && Height == AOther.Height;
    }

    // Containment: left and top edges inside, right and bottom edges outside.
    bool Contains(T AX, T AY) const { return AX >= X && AX < X + Width && AY >= Y && AY < Y + Height; }
    bool Contains(const TGPPointT<T> &APt) const { return Contains(APt.X, APt.Y); }
    bool Contains(const TGPRectT &AOther) const
    {
        return X <= AOther.X && AOther.GetRight() <= GetRight() && Y <= AOther.Y && AOther.GetBottom() <= GetBottom();
    }

    // Changes in place
    void Inflate(T ADx, T ADy)
    {
        X -= ADx;
        Y -= ADy;
        Width += 2 * ADx;
        Height += 2 * ADy;
    }
    void Offset(T ADx, T ADy)
    {
        X += ADx;
        Y += ADy;
    }
    void Offset(const TGPPointT<T> &APt) { Offset(APt.X, APt.Y); }

    // Overlap with a positive area on both axes.
    bool IntersectsWith(const TGPRectT &AOther) const
    {
        return GetLeft() < AOther.GetRight() && GetTop() < AOther.GetBottom() && GetRight() > AOther.GetLeft()
            && GetBottom() > AOther.GetTop();
    }
    // AResult = the overlap of A and B (its width or height may be negative); True when it has area.
    static bool Intersect(TGPRectT &AResult, const TGPRectT &A, const TGPRectT &B)
    {
        AResult = FromLTRB(std::max(A.GetLeft(), B.GetLeft()), std::max(A.GetTop(), B.GetTop()),
            std::min(A.GetRight(), B.GetRight()), std::min(A.GetBottom(), B.GetBottom()));
        return !AResult.IsEmptyArea();
    }
    bool Intersect(const TGPRectT &AOther) { return Intersect(*this, *this, AOther); }
    // AResult = the hull of A and B, empty ones included; True when it has area.
    static bool Union(TGPRectT &AResult, const TGPRectT &A, const TGPRectT &B)
    {
        AResult = FromLTRB(std::min(A.GetLeft(), B.GetLeft()), std::min(A.GetTop(), B.GetTop()),
            std::max(A.GetRight(), B.GetRight()), std::max(A.GetBottom(), B.GetBottom()));
        return !AResult.IsEmptyArea();
    }
};

using TGPRectF = TGPRectT<float>;
using TGPRect = TGPRectT<int32_t>;

// ---- Conversions at the painting boundary --------------------------------------------------

inline QPointF GPPointF_ToQPointF(const TGPPointF &APt)
{
    return QPointF(APt.X, APt.Y);
}
inline TGPPointF GPPointF_FromQPointF(const QPointF &APt)
{
    return TGPPointF {float(APt.x()), float(APt.y())};
}
inline QSizeF GPSizeF_ToQSizeF(const TGPSizeF &ASize)
{
    return QSizeF(ASize.Width, ASize.Height);
}
inline QRectF GPRectF_ToQRectF(const TGPRectF &ARect)
{
    return QRectF(ARect.X, ARect.Y, ARect.Width, ARect.Height);
}
inline TGPRectF GPRectF_FromQRectF(const QRectF &ARect)
{
    return TGPRectF {float(ARect.x()), float(ARect.y()), float(ARect.width()), float(ARect.height())};
}
inline QRect GPRect_ToQRect(const TGPRect &ARect)
{
    return QRect(ARect.X, ARect.Y, ARect.Width, ARect.Height);
}

// ---- Colours -------------------------------------------------------------------------------

// 32-bit ARGB, alpha in the top byte: the same layout as QRgb, so either converts without change.
using TGPColor = uint32_t;

inline constexpr TGPColor GPColor_Make(uint8_t A, uint8_t R, uint8_t G, uint8_t B)
{
    return (TGPColor(A) << 24) | (TGPColor(R) << 16) | (TGPColor(G) << 8) | TGPColor(B);
}
inline constexpr uint8_t GPColor_GetA(TGPColor C)
{
    return uint8_t(C >> 24);
}
inline constexpr uint8_t GPColor_GetR(TGPColor C)
{
    return uint8_t(C >> 16);
}
inline constexpr uint8_t GPColor_GetG(TGPColor C)
{
    return uint8_t(C >> 8);
}
inline constexpr uint8_t GPColor_GetB(TGPColor C)
{
    return uint8_t(C);
}
// The colour with its alpha byte replaced.
inline constexpr TGPColor GPColor_WithAlpha(TGPColor C, uint8_t A)
{
    return (C & 0x00FFFFFFu) | (TGPColor(A) << 24);
}

// ---- Units and font styles -----------------------------------------------------------------

// Measurement units of page transforms and fonts, in GDI+'s order. World means the graphics' own
// world coordinates; Display is treated as one device pixel.
enum TGPUnit : uint8_t
{
    UnitWorld,
    UnitDisplay,
    UnitPixel,
    UnitPoint,
    UnitInch,
    UnitDocument,
    UnitMillimeter
};

// Font style bits.
using TGPFontStyle = int32_t;
inline constexpr TGPFontStyle FontStyleRegular = 0;
inline constexpr TGPFontStyle FontStyleBold = 1;
inline constexpr TGPFontStyle FontStyleItalic = 2;
inline constexpr TGPFontStyle FontStyleBoldItalic = 3;
inline constexpr TGPFontStyle FontStyleUnderline = 4;
inline constexpr TGPFontStyle FontStyleStrikeout = 8;
