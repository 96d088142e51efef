#pragma once
// The GDI+ affine matrix over QTransform. Points are row vectors as in GDI+ (p' = p x M), so the
// elements keep their GDI+ names: M11 M12 / M21 M22 / DX DY. Every operation takes an order:
// prepend applies the new operation to points before the existing matrix (GDI+'s default), append
// after it. Rotation angles are in degrees, clockwise on a Y-down page.

#include "Nbx4.GDIPlus.Types.h"

#include <QTransform>

#include <vector>

enum TGPMatrixOrder : uint8_t
{
    MatrixOrderPrepend,
    MatrixOrderAppend
};

class TGPMatrix
{
public:
    TGPMatrix() = default;
    TGPMatrix(float AM11, float AM12, float AM21, float AM22, float ADx, float ADy);
    explicit TGPMatrix(const QTransform &ATransform)
        : FTransform(ATransform)
    {
    }

    const QTransform &ToQTransform() const { return FTransform; }

    // Elements
    float GetM11() const { return float(FTransform.m11()); }
    float GetM12() const { return float(FTransform.m12()); }
    float GetM21() const { return float(FTransform.m21()); }
    float GetM22() const { return float(FTransform.m22()); }
    float GetOffsetX() const { return float(FTransform.dx()); }
    float GetOffsetY() const { return float(FTransform.dy()); }
    bool IsIdentity() const { return FTransform.isIdentity(); }
    bool IsInvertible() const { return FTransform.isInvertible(); }
    bool Equals(const TGPMatrix &AOther) const { return FTransform == AOther.FTransform; }

    // Changes
    void Reset() { FTransform.reset(); }
    void SetElements(float AM11, float AM12, float AM21, float AM22, float ADx, float ADy);
    void Multiply(const TGPMatrix &AMatrix, TGPMatrixOrder AOrder = MatrixOrderPrepend);
    void Translate(float ADx, float ADy, TGPMatrixOrder AOrder = MatrixOrderPrepend);
    void Scale(float ASx, float ASy, TGPMatrixOrder AOrder = MatrixOrderPrepend);
    void Rotate(float AAngle, TGPMatrixOrder AOrder = MatrixOrderPrepend);
    void RotateAt(float AAngle, const TGPPointF &ACenter, TGPMatrixOrder AOrder = MatrixOrderPrepend);
    // x' = x + AShearX * y, y' = AShearY * x + y.
    void Shear(float AShearX, float AShearY, TGPMatrixOrder AOrder = MatrixOrderPrepend);
    // False (and no change) when the matrix has no inverse.
    bool Invert();

    // Mapping
    TGPPointF TransformPoint(const TGPPointF &APt) const;
    void TransformPoints(std::vector<TGPPointF> &APoints) const;
    // A vector: the linear part only, no offset.
    TGPPointF TransformVector(const TGPPointF &AVector) const;

private:
    void Combine(const QTransform &AOperation, TGPMatrixOrder AOrder);

    QTransform FTransform;
};
