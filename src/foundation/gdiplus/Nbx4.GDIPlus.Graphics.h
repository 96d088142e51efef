#pragma once
// The GDI+ graphics: a drawing surface with GDI+'s coordinate model, over a QPainter, or over no
// device at all for measuring (every drawing call then does nothing, while transforms, states and
// text measuring work as usual).
//
// Coordinates: world -> (world transform) -> page -> (page unit and page scale, at the graphics'
// DPI) -> device pixels. The model draws in millimetres: page unit UnitMillimeter. On a painter,
// whatever transform the painter had when the graphics was made stays below all of this.
//
// Drawing follows GDI+: pens narrower than one device pixel draw one pixel wide; smoothing mode
// decides anti-aliasing of shapes, the text rendering hint that of strings; text is drawn as the
// filled outline of the same layout that measures it (Nbx4.GDIPlus.TextLayout.h), in the font's
// size converted to world units.

#include "Nbx4.GDIPlus.Bitmap.h"
#include "Nbx4.GDIPlus.Brush.h"
#include "Nbx4.GDIPlus.Font.h"
#include "Nbx4.GDIPlus.Matrix.h"
#include "Nbx4.GDIPlus.Path.h"
#include "Nbx4.GDIPlus.Pen.h"
#include "Nbx4.GDIPlus.StringFormat.h"

#include <QTransform>

#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

enum TGPSmoothingMode : uint8_t
{
    SmoothingModeDefault,
    SmoothingModeHighSpeed,
    SmoothingModeHighQuality,
    SmoothingModeNone,
    SmoothingModeAntiAlias
};

enum TGPTextRenderingHint : uint8_t
{
    TextRenderingHintSystemDefault,
    TextRenderingHintSingleBitPerPixelGridFit,
    TextRenderingHintSingleBitPerPixel,
    TextRenderingHintAntiAliasGridFit,
    TextRenderingHintAntiAlias,
    TextRenderingHintClearTypeGridFit
};

using TGPGraphicsState = uint32_t;

class TGPGraphics
{
public:
    // No device: measuring only, at the given resolution.
    explicit TGPGraphics(float ADpiX = 96.0f, float ADpiY = 96.0f);
    // On an active painter (not owned), at the resolution of its device or the given one.
    explicit TGPGraphics(QPainter *APainter);
    TGPGraphics(QPainter *APainter, float ADpiX, float ADpiY);
    // On a paint device (an image, a PDF writer, a printer) through a painter of its own.
    explicit TGPGraphics(QPaintDevice *ADevice);
    ~TGPGraphics();
    TGPGraphics(const TGPGraphics &) = delete;
    TGPGraphics &operator=(const TGPGraphics &) = delete;

    QPainter *GetPainter() const { return FPainter; }
    bool HasDevice() const { return FPainter != nullptr; }
    float GetDpiX() const { return FDpiX; }
    float GetDpiY() const { return FDpiY; }

    // Page transform
    TGPUnit GetPageUnit() const { return FPageUnit; }
    void SetPageUnit(TGPUnit AUnit);
    float GetPageScale() const { return FPageScale; }
    void SetPageScale(float AScale);

    // World transform
    TGPMatrix GetTransform() const { return FWorld; }
    void SetTransform(const TGPMatrix &AMatrix);
    void ResetTransform();
    void MultiplyTransform(const TGPMatrix &AMatrix, TGPMatrixOrder AOrder = MatrixOrderPrepend);
    void TranslateTransform(float ADx, float ADy, TGPMatrixOrder AOrder = MatrixOrderPrepend);
    void ScaleTransform(float ASx, float ASy, TGPMatrixOrder AOrder = MatrixOrderPrepend);
    void RotateTransform(float AAngle, TGPMatrixOrder AOrder = MatrixOrderPrepend);
    // World coordinates to device pixels, the whole chain (the painter's own transform excluded).
    QTransform GetWorldToDevice() const;

    // Quality
    TGPSmoothingMode GetSmoothingMode() const { return FSmoothingMode; }
    void SetSmoothingMode(TGPSmoothingMode AMode) { FSmoothingMode = AMode; }
    TGPTextRenderingHint GetTextRenderingHint() const { return FTextRenderingHint; }
    void SetTextRenderingHint(TGPTextRenderingHint AHint) { FTextRenderingHint = AHint; }

    // Saved states: Save returns a token; Restore brings back the state saved under it (transforms,
    // page unit and scale, quality and clip) and drops every state saved after it. An unknown
    // token does nothing.
    TGPGraphicsState Save();
    void Restore(TGPGraphicsState AState);

    // Clip, given in world coordinates of the moment it is set.
    void SetClip(const TGPRectF &ARect);
    void SetClip(const TGPGraphicsPath &APath);
    void IntersectClip(const TGPRectF &ARect);
    void ResetClip();

    // Drawing
    void Clear(TGPColor AColor);
    void FillPath(const TGPBrush &ABrush, const TGPGraphicsPath &APath);
    // Filled with AFillMode whatever the path's own mode (the path itself is left as it is).
    void FillPath(const TGPBrush &ABrush, const TGPGraphicsPath &APath, TGPFillMode AFillMode);
    void DrawPath(const TGPPen &APen, const TGPGraphicsPath &APath);
    void FillRectangle(const TGPBrush &ABrush, const TGPRectF &ARect);
    void DrawRectangle(const TGPPen &APen, const TGPRectF &ARect);
    void FillEllipse(const TGPBrush &ABrush, const TGPRectF &ARect);
    void DrawEllipse(const TGPPen &APen, const TGPRectF &ARect);
    void DrawLine(const TGPPen &APen, const TGPPointF &APt1, const TGPPointF &APt2);
    void DrawLines(const TGPPen &APen, const std::vector<TGPPointF> &APoints);
    // An image at its natural size (pixels over its own resolution), or stretched to a rectangle.
    void DrawImage(const TGPBitmap &AImage, float AX, float AY);
    void DrawImage(const TGPBitmap &AImage, const TGPRectF &ARect);

    // Text. A null font measures an empty box at the origin and draws nothing.
    TGPRectF MeasureString(
        const QString &AText, const TGPFont *AFont, const TGPPointF &AOrigin, const TGPStringFormat &AFormat) const;
    TGPRectF MeasureString(
        const QString &AText, const TGPFont *AFont, const TGPRectF &ALayoutRect, const TGPStringFormat &AFormat) const;
    // One box per measurable range of the format, in the layout rectangle.
    std::vector<TGPRectF> MeasureCharacterRanges(
        const QString &AText, const TGPFont *AFont, const TGPRectF &ALayoutRect, const TGPStringFormat &AFormat) const;
    void DrawString(const QString &AText, const TGPFont *AFont, const TGPPointF &AOrigin,
        const TGPStringFormat &AFormat, const TGPBrush &ABrush);
    void DrawString(const QString &AText, const TGPFont *AFont, const TGPRectF &ALayoutRect,
        const TGPStringFormat &AFormat, const TGPBrush &ABrush);
    // The font's em size in world units on this graphics.
    float GetFontSizeInWorld(const TGPFont &AFont) const;

private:
    struct TState
    {
        TGPGraphicsState Token;
        TGPUnit PageUnit;
        float PageScale;
        TGPMatrix World;
        TGPSmoothingMode SmoothingMode;
        TGPTextRenderingHint TextRenderingHint;
    };

    void InitPainter(QPainter *APainter, float ADpiX, float ADpiY);
    void ApplyTransform();
    void PrepareShapes(bool bAntiAlias);
    bool IsAntiAliasShapes() const;
    bool IsAntiAliasText() const;
    double DeviceWidthOf(const TGPPen &APen) const;
    void StrokeQPath(const TGPPen &APen, const QPainterPath &APath);
    void FillQPath(const TGPBrush &ABrush, const QPainterPath &APath, bool bAntiAlias, Qt::FillRule ARule);

    QPainter *FPainter = nullptr;
    std::unique_ptr<QPainter> FOwnedPainter;
    QTransform FBaseTransform;
    float FDpiX = 96.0f;
    float FDpiY = 96.0f;
    TGPUnit FPageUnit = UnitDisplay;
    float FPageScale = 1.0f;
    TGPMatrix FWorld;
    TGPSmoothingMode FSmoothingMode = SmoothingModeDefault;
    TGPTextRenderingHint FTextRenderingHint = TextRenderingHintSystemDefault;
    std::vector<TState> FStates;
    TGPGraphicsState FNextToken = 1;
};

using IGPGraphics = std::shared_ptr<TGPGraphics>;

// Device pixels per unit at a resolution (World and Display count as pixels).
double GPUnitToPixels(TGPUnit AUnit, double ADpi);
