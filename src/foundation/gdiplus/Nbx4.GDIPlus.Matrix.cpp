/*
 * Translate, scale, rotate, shear and multiply each prepare a QTransform of their own and hand it
 * to Combine, the one place that applies the order. SetElements and Invert bypass it and write the
 * stored transform directly. Mapping only reads that transform.
 */
#include "Nbx4.GDIPlus.Matrix.h"

TGPMatrix::TGPMatrix(float AM11, float AM12, float AM21, float AM22, float ADx, float ADy)
    : FTransform(AM11, AM12, AM21, AM22, ADx, ADy)
{
}

void TGPMatrix::SetElements(float AM11, float AM12, float AM21, float AM22, float ADx, float ADy)
{
    FTransform.setMatrix(AM11, AM12, 0, AM21, AM22, 0, ADx, ADy, 1);
}

// QTransform multiplies row vectors like GDI+: (A * B) maps by A first, then by B.
void TGPMatrix::Combine(const QTransform &AOperation, TGPMatrixOrder AOrder)
{
    // With an existing scale by 2, Translate(10, 0) sends x = 1 to (1 + 10) * 2 = 22 when
    // prepended, and to 1 * 2 + 10 = 12 when appended.
    FTransform = AOrder == MatrixOrderPrepend ? AOperation * FTransform : FTransform * AOperation;
}

void TGPMatrix::Multiply(const TGPMatrix &AMatrix, TGPMatrixOrder AOrder)
{
    Combine(AMatrix.FTransform, AOrder);
}

void TGPMatrix::Translate(float ADx, float ADy, TGPMatrixOrder AOrder)
{
    Combine(QTransform::fromTranslate(ADx, ADy), AOrder);
}

void TGPMatrix::Scale(float ASx, float ASy, TGPMatrixOrder AOrder)
{
    Combine(QTransform::fromScale(ASx, ASy), AOrder);
}

void TGPMatrix::Rotate(float AAngle, TGPMatrixOrder AOrder)
{
    // QTransform::rotate turns clockwise on a Y-down surface, as GDI+ does.
    QTransform R;
    R.rotate(AAngle);
    Combine(R, AOrder);
}

void TGPMatrix::RotateAt(float AAngle, const TGPPointF &ACenter, TGPMatrixOrder AOrder)
{
    QTransform R = QTransform::fromTranslate(-ACenter.X, -ACenter.Y);
    QTransform Turn;
    Turn.rotate(AAngle);
    // Moves the centre to the origin, turns, and moves back: 90 degrees about (10, 0) takes (11,
    // 0) to (1, 0), then (0, 1), then (10, 1).
    R = R * Turn * QTransform::fromTranslate(ACenter.X, ACenter.Y);
    Combine(R, AOrder);
}

void TGPMatrix::Shear(float AShearX, float AShearY, TGPMatrixOrder AOrder)
{
    Combine(QTransform(1, AShearY, AShearX, 1, 0, 0), AOrder);
}

bool TGPMatrix::Invert()
{
    bool bInvertible = false;
    const QTransform Inverse = FTransform.inverted(&bInvertible);
    // Qt returns the identity for a singular matrix, so the result is stored only on success.
    if (bInvertible) FTransform = Inverse;
    return bInvertible;
}

TGPPointF TGPMatrix::TransformPoint(const TGPPointF &APt) const
{
    return GPPointF_FromQPointF(FTransform.map(GPPointF_ToQPointF(APt)));
}

void TGPMatrix::TransformPoints(std::vector<TGPPointF> &APoints) const
{
    for (TGPPointF &Pt : APoints) Pt = TransformPoint(Pt);
}

TGPPointF TGPMatrix::TransformVector(const TGPPointF &AVector) const
{
    return TGPPointF {float(FTransform.m11() * AVector.X + FTransform.m21() * AVector.Y),
        float(FTransform.m12() * AVector.X + FTransform.m22() * AVector.Y)};
}
