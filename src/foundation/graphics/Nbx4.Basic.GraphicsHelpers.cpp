/*
 * Builds symbol matrices, prepares a graphics for millimetre drawing and tests points with a
 * tolerance taken from the current graphics.
 */
#include "Nbx4.Basic.GraphicsHelpers.h"

#include "MyUtils.GDIPlus.Transform.h"
#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.Geometry.h"

TGPMatrix SymbolTransform_GetMatrix(const TrecNbx4SymbolTransform &ATransform)
{
    TGPMatrix M;
    M.Rotate(ATransform.RotateAngle, MatrixOrderPrepend);
    M.Scale(ATransform.Sx, ATransform.Sy, MatrixOrderPrepend);
    // X becomes X - 0.2 * Y, so with Y downward a point 10 above the origin moves 2 to the right.
    if (ATransform.bItalic) M.Shear(-0.2f, 0.0f, MatrixOrderPrepend);
    return M;
}

TGPMatrix SymbolTransform2_GetMatrix(const TrecNbx4SymbolTransform2 &ATransform)
{
    return SymbolTransform_GetMatrix(ATransform.ToOther());
}

void PrepareGraphics_MM(TGPGraphics &AGraphics, float APageScale)
{
    AGraphics.SetSmoothingMode(SmoothingModeAntiAlias);
    AGraphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
    TRkGDIPlusTransform::SetPageTransform(&AGraphics, UnitMillimeter, APageScale);
    AGraphics.ResetTransform();
}

bool PtInRect_DeviceTolerance(const TGPRectF &ARect, const TGPPointF &APt)
{
    const IGPGraphics &G = GetCurrGraphics();
    // Two device pixels in world units: the closer the zoom, the smaller the margin.
    const float Tolerance = G ? TRkGDIPlusTransform::DeviceToWorld_Width(G.get(), 2.0f) : 0.0f;
    return GPRectF_ContainsPt(ARect, APt, Tolerance);
}
