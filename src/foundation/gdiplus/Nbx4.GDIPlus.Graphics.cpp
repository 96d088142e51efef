#include "Nbx4.GDIPlus.Graphics.h"

#include "Nbx4.GDIPlus.TextLayout.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

double GPUnitToPixels(TGPUnit AUnit, double ADpi)
{
    switch (AUnit) {
    case UnitPoint:
        return ADpi / 72.0;
    case UnitInch:
        return ADpi;
    case UnitDocument:
        return ADpi / 300.0;
    case UnitMillimeter:
        return ADpi / 25.4;
    default:
        return 1.0; // world, display, pixel
    }
}

// ---- Lifetime ------------------------------------------------------------------------------

TGPGraphics::TGPGraphics(float ADpiX, float ADpiY)
    : FDpiX(ADpiX)
    , FDpiY(ADpiY)
{
}

TGPGraphics::TGPGraphics(QPainter *APainter)
{
    const QPaintDevice *Device = APainter ? APainter->device() : nullptr;
    InitPainter(APainter, Device ? float(Device->logicalDpiX()) : 96.0f, Device ? float(Device->logicalDpiY()) : 96.0f);
}

TGPGraphics::TGPGraphics(QPainter *APainter, float ADpiX, float ADpiY)
{
    InitPainter(APainter, ADpiX, ADpiY);
}

TGPGraphics::TGPGraphics(QPaintDevice *ADevice)
{
    if (ADevice) {
        FOwnedPainter = std::make_unique<QPainter>(ADevice);
        if (!FOwnedPainter->isActive()) FOwnedPainter.reset();
    }
    InitPainter(FOwnedPainter.get(), ADevice ? float(ADevice->logicalDpiX()) : 96.0f,
        ADevice ? float(ADevice->logicalDpiY()) : 96.0f);
}

TGPGraphics::~TGPGraphics()
{
    if (FPainter && !FOwnedPainter) {
        // Hand the borrowed painter back as it came.
        for (std::size_t i = 0; i < FStates.size(); ++i) FPainter->restore();
        FPainter->setTransform(FBaseTransform);
    }
    if (FOwnedPainter) FOwnedPainter->end();
}

void TGPGraphics::InitPainter(QPainter *APainter, float ADpiX, float ADpiY)
{
    FPainter = APainter && APainter->isActive() ? APainter : nullptr;
    FDpiX = ADpiX > 0 ? ADpiX : 96.0f;
    FDpiY = ADpiY > 0 ? ADpiY : 96.0f;
    if (FPainter) FBaseTransform = FPainter->transform();
}

// ---- Transforms ----------------------------------------------------------------------------

void TGPGraphics::SetPageUnit(TGPUnit AUnit)
{
    FPageUnit = AUnit;
    ApplyTransform();
}

void TGPGraphics::SetPageScale(float AScale)
{
    FPageScale = AScale;
    ApplyTransform();
}

void TGPGraphics::SetTransform(const TGPMatrix &AMatrix)
{
    FWorld = AMatrix;
    ApplyTransform();
}

void TGPGraphics::ResetTransform()
{
    FWorld.Reset();
    ApplyTransform();
}

void TGPGraphics::MultiplyTransform(const TGPMatrix &AMatrix, TGPMatrixOrder AOrder)
{
    FWorld.Multiply(AMatrix, AOrder);
    ApplyTransform();
}

void TGPGraphics::TranslateTransform(float ADx, float ADy, TGPMatrixOrder AOrder)
{
    FWorld.Translate(ADx, ADy, AOrder);
    ApplyTransform();
}

void TGPGraphics::ScaleTransform(float ASx, float ASy, TGPMatrixOrder AOrder)
{
    FWorld.Scale(ASx, ASy, AOrder);
    ApplyTransform();
}

void TGPGraphics::RotateTransform(float AAngle, TGPMatrixOrder AOrder)
{
    FWorld.Rotate(AAngle, AOrder);
    ApplyTransform();
}

QTransform TGPGraphics::GetWorldToDevice() const
{
    const QTransform Page = QTransform::fromScale(
        FPageScale * GPUnitToPixels(FPageUnit, FDpiX), FPageScale * GPUnitToPixels(FPageUnit, FDpiY));
    return FWorld.ToQTransform() * Page;
}

void TGPGraphics::ApplyTransform()
{
    if (FPainter) FPainter->setTransform(GetWorldToDevice() * FBaseTransform);
}

// ---- States and clip -----------------------------------------------------------------------

TGPGraphicsState TGPGraphics::Save()
{
    const TGPGraphicsState Token = FNextToken++;
    FStates.push_back(TState {Token, FPageUnit, FPageScale, FWorld, FSmoothingMode, FTextRenderingHint});
    if (FPainter) FPainter->save();
    return Token;
}

void TGPGraphics::Restore(TGPGraphicsState AState)
{
    std::size_t Index = FStates.size();
    for (std::size_t i = 0; i < FStates.size(); ++i)
        if (FStates[i].Token == AState) Index = i;
    if (Index == FStates.size()) return;
    const TState State = FStates[Index];
    while (FStates.size() > Index) {
        FStates.pop_back();
        if (FPainter) FPainter->restore();
    }
    FPageUnit = State.PageUnit;
    FPageScale = State.PageScale;
    FWorld = State.World;
    FSmoothingMode = State.SmoothingMode;
    FTextRenderingHint = State.TextRenderingHint;
    ApplyTransform();
}

void TGPGraphics::SetClip(const TGPRectF &ARect)
{
    if (FPainter) FPainter->setClipRect(GPRectF_ToQRectF(ARect), Qt::ReplaceClip);
}

void TGPGraphics::SetClip(const TGPGraphicsPath &APath)
{
    if (FPainter) FPainter->setClipPath(APath.ToQPainterPath(), Qt::ReplaceClip);
}

void TGPGraphics::IntersectClip(const TGPRectF &ARect)
{
    if (FPainter) FPainter->setClipRect(GPRectF_ToQRectF(ARect), Qt::IntersectClip);
}

void TGPGraphics::ResetClip()
{
    if (FPainter) FPainter->setClipping(false);
}

// ---- Drawing -------------------------------------------------------------------------------

bool TGPGraphics::IsAntiAliasShapes() const
{
    return FSmoothingMode == SmoothingModeAntiAlias || FSmoothingMode == SmoothingModeHighQuality;
}

bool TGPGraphics::IsAntiAliasText() const
{
    return FTextRenderingHint != TextRenderingHintSingleBitPerPixel
        && FTextRenderingHint != TextRenderingHintSingleBitPerPixelGridFit;
}

void TGPGraphics::PrepareShapes(bool bAntiAlias)
{
    // Only changes: a hint set again still marks the painter's state changed, which a PDF writer
    // answers with a colour written again.
    if (FPainter->testRenderHint(QPainter::Antialiasing) != bAntiAlias)
        FPainter->setRenderHint(QPainter::Antialiasing, bAntiAlias);
    if (!FPainter->testRenderHint(QPainter::SmoothPixmapTransform))
        FPainter->setRenderHint(QPainter::SmoothPixmapTransform, true);
}

namespace {
// A PDF writer at a multiple of 1200 dpi (the print road writes at 9600 dpi) stands for 1200 dpi in
// finer units: pens keep the pixel of 1200 dpi, and solid fills go to it with every point on a whole
// unit, within half a unit of its place. The writer puts each number down with nine digits unless it
// is whole: whole numbers halve the page streams, and their compression is most of the time a PDF
// takes. Units per pixel of 1200 dpi; 1 for every other device.
int32_t UnitsPerPixel(const QPainter &APainter, float ADpi)
{
    const QPaintEngine *Engine = APainter.paintEngine();
    if (!Engine || Engine->type() != QPaintEngine::Pdf || APainter.viewTransformEnabled()) return 1;
    const long Dpi = std::lround(ADpi);
    return Dpi > 1200 && Dpi % 1200 == 0 ? int32_t(Dpi / 1200) : 1;
}

// The solid fill of a path on whole device units: the points mapped through the painter's transform
// and rounded, filled with no transform (the writer keeps the clip in device units).
void FillInWholeUnits(QPainter &APainter, const QPainterPath &APath, Qt::FillRule ARule, const QBrush &ABrush)
{
    const QTransform World = APainter.worldTransform();
    QPainterPath Device = APath; // the same elements, each point moved to its device unit
    Device.setFillRule(ARule);
    for (int i = 0; i < APath.elementCount(); ++i) {
        const QPainterPath::Element E = APath.elementAt(i);
        const QPointF P = World.map(QPointF(E.x, E.y));
        Device.setElementPositionAt(i, std::nearbyint(P.x()), std::nearbyint(P.y()));
    }
    // Transforms set in a row cost nothing until something is drawn: fills one after another write
    // one change of state each.
    APainter.setWorldTransform(QTransform());
    APainter.fillPath(Device, ABrush);
    APainter.setWorldTransform(World);
}
} // namespace

double TGPGraphics::DeviceWidthOf(const TGPPen &APen) const
{
    if (APen.IsHair()) return 0;
    const QTransform T = GetWorldToDevice() * FBaseTransform;
    return APen.GetWidth() * std::sqrt(std::fabs(T.determinant()));
}

void TGPGraphics::StrokeQPath(const TGPPen &APen, const QPainterPath &APath)
{
    if (!FPainter || APath.isEmpty()) return;
    PrepareShapes(IsAntiAliasShapes());
    const int32_t Units = UnitsPerPixel(*FPainter, FDpiX);
    if (Units == 1) {
        FPainter->strokePath(APath, APen.ToQPen(DeviceWidthOf(APen)));
        return;
    }
    // The pen as on the device of the pixel it stands for; a hairline's dashes, counted in device
    // units, as long as they are there.
    QPen Pen = APen.ToQPen(DeviceWidthOf(APen) / Units);
    if (Pen.isCosmetic() && Pen.style() == Qt::CustomDashLine) {
        QList<qreal> Pattern = Pen.dashPattern();
        for (qreal &Step : Pattern) Step *= Units;
        const qreal Offset = Pen.dashOffset() * Units;
        Pen.setDashPattern(Pattern);
        Pen.setDashOffset(Offset);
    }
    FPainter->strokePath(APath, Pen);
}

namespace {
// Glyph outlines repeat all over a page (the same digit, the same syllable), and rasterising their
// curves is most of the cost of drawing a page. On raster devices a filled path that recurs is
// therefore rendered once into a small premultiplied image per shape, scale, colour and position
// within the pixel (in eighths), and blended at its place afterwards: the same coverage math as a
// direct fill, shifted by less than a sixteenth of a pixel.
struct TFillCacheEntry
{
    QPainterPath Path; // the shape as first met; equal shapes compare point for point from element 0
    QImage Image;
    QPoint Offset; // image origin relative to the whole pixel of element 0's device position
};

constexpr int cFillCacheMaxEntries = 4096;
constexpr int cFillCacheMinElements = 8;
constexpr int cFillCacheMaxPixels = 256 * 256;

// B filled with ARule has the shape of the entry path A (which holds its rule).
bool SameShape(const QPainterPath &A, const QPainterPath &B, Qt::FillRule ARule)
{
    if (A.elementCount() != B.elementCount() || A.fillRule() != ARule) return false;
    const QPainterPath::Element A0 = A.elementAt(0), B0 = B.elementAt(0);
    for (int i = 1; i < A.elementCount(); ++i) {
        const QPainterPath::Element Ea = A.elementAt(i), Eb = B.elementAt(i);
        if (Ea.type != Eb.type || Ea.x - A0.x != Eb.x - B0.x || Ea.y - A0.y != Eb.y - B0.y) return false;
    }
    return true;
}

size_t ShapeHash(const QPainterPath &APath, Qt::FillRule ARule)
{
    const QPainterPath::Element E0 = APath.elementAt(0);
    size_t H = size_t(APath.elementCount()) * 1000003u + size_t(ARule);
    for (int i = 1; i < APath.elementCount(); ++i) {
        const QPainterPath::Element E = APath.elementAt(i);
        H = H * 31u + qHash(E.x - E0.x) + 7u * qHash(E.y - E0.y) + size_t(E.type);
    }
    return H;
}

// The shared points of a path: the same for every copy of one path. A path holds nothing but the
// pointer to them, and a change to points that another copy shares copies them first, so while a
// copy is held the address stands for these very points.
const void *SharedPointsOf(const QPainterPath &APath)
{
    static_assert(sizeof(QPainterPath) == sizeof(void *));
    const void *P = nullptr;
    std::memcpy(&P, &APath, sizeof P);
    return P;
}

// Blends a rendered shape at its place, given the whole device pixel of its first element.
void BlendAt(QPainter &APainter, const QPoint &AWhole, const TFillCacheEntry &AEntry)
{
    if (AEntry.Image.isNull()) return;
    // Only the transform is put aside (saving the whole painter state costs more than the blend of a
    // small image); a painter with a window or viewport, or without its world transform, goes the
    // long way.
    if (APainter.viewTransformEnabled() || !APainter.worldMatrixEnabled()) {
        APainter.save();
        APainter.resetTransform();
        APainter.drawImage(AWhole + AEntry.Offset, AEntry.Image);
        APainter.restore();
        return;
    }
    const QTransform World = APainter.worldTransform();
    APainter.setWorldTransform(QTransform());
    APainter.drawImage(AWhole + AEntry.Offset, AEntry.Image);
    APainter.setWorldTransform(World);
}

bool TryFillFromCache(
    QPainter &APainter, const QPainterPath &APath, Qt::FillRule ARule, const QBrush &ABrush, bool bAntiAlias)
{
    if (APath.elementCount() < cFillCacheMinElements || ABrush.style() != Qt::SolidPattern) return false;
    if (!APainter.paintEngine() || APainter.paintEngine()->type() != QPaintEngine::Raster) return false;
    if (APainter.compositionMode() != QPainter::CompositionMode_SourceOver || APainter.opacity() != 1.0)
        return false;
    const QTransform T = APainter.combinedTransform();
    if (T.type() > QTransform::TxScale) return false;
    const QPainterPath::Element E0 = APath.elementAt(0);
    const QPointF D0 = T.map(QPointF(E0.x, E0.y));
    const QPoint Whole(int(std::floor(D0.x())), int(std::floor(D0.y())));
    const int FracX = int(std::floor((D0.x() - Whole.x()) * 8.0)), FracY = int(std::floor((D0.y() - Whole.y()) * 8.0));

    // How a shape is rendered: its scale, colour, sub-pixel position and antialiasing.
    struct TRendering
    {
        double M11, M22;
        QRgb Color;
        int Frac;
        bool bAntiAlias;
        bool operator==(const TRendering &) const = default;
        size_t Hash() const
        {
            return (qHash(M11) * 3u) ^ (qHash(M22) * 5u) ^ (size_t(Color) * 7u) ^ (size_t(Frac) * 11u)
                ^ size_t(bAntiAlias);
        }
    };
    struct TKey
    {
        size_t Shape;
        TRendering Rendering;
        bool operator==(const TKey &) const = default;
    };
    struct TKeyHash
    {
        size_t operator()(const TKey &K) const { return K.Shape ^ K.Rendering.Hash(); }
    };
    thread_local std::unordered_multimap<TKey, TFillCacheEntry, TKeyHash> Cache;

    // A path met before by its very points (the shared outline a symbol draws on every repaint, and
    // that a rebuilt score takes again) finds its entry without hashing or comparing its points. The
    // seen path is held, so its points cannot be freed and their address given to another outline
    // while the entry is remembered; entries stay where they are until the cache is cleared.
    struct TSeenKey
    {
        const void *Points;
        int Count;
        Qt::FillRule Rule;
        TRendering Rendering;
        bool operator==(const TSeenKey &) const = default;
    };
    struct TSeenKeyHash
    {
        size_t operator()(const TSeenKey &K) const
        {
            return std::hash<const void *>()(K.Points) ^ (size_t(K.Count) * 13u) ^ (size_t(K.Rule) * 17u)
                ^ K.Rendering.Hash();
        }
    };
    struct TSeen
    {
        QPainterPath Held;
        const TFillCacheEntry *Entry;
    };
    thread_local std::unordered_map<TSeenKey, TSeen, TSeenKeyHash> Seen;

    const int Frac = FracX * 8 + FracY;
    const QRgb Color = ABrush.color().rgba();
    const TRendering Rendering {T.m11(), T.m22(), Color, Frac, bAntiAlias};
    const TSeenKey SeenKey {SharedPointsOf(APath), int(APath.elementCount()), ARule, Rendering};
    if (const auto It = Seen.find(SeenKey); It != Seen.end()) {
        BlendAt(APainter, Whole, *It->second.Entry);
        return true;
    }
    const auto Remember = [&](const TFillCacheEntry &AEntry) {
        if (Seen.size() >= size_t(cFillCacheMaxEntries)) Seen.clear();
        Seen.emplace(SeenKey, TSeen {APath, &AEntry});
    };

    const TKey Key {ShapeHash(APath, ARule), Rendering};
    const auto [First, Last] = Cache.equal_range(Key);
    for (auto It = First; It != Last; ++It)
        if (SameShape(It->second.Path, APath, ARule)) {
            Remember(It->second);
            BlendAt(APainter, Whole, It->second);
            return true;
        }

    // Not met yet: render it relative to the quantised position of element 0.
    const QPointF Sub(FracX / 8.0, FracY / 8.0);
    const QTransform Local = T * QTransform::fromTranslate(-D0.x() + Sub.x(), -D0.y() + Sub.y());
    const QRectF Box = Local.mapRect(APath.controlPointRect());
    const QRect Pixels(QPoint(int(std::floor(Box.left())) - 1, int(std::floor(Box.top())) - 1),
        QPoint(int(std::ceil(Box.right())) + 1, int(std::ceil(Box.bottom())) + 1));
    if (Pixels.width() * qint64(Pixels.height()) > cFillCacheMaxPixels) return false;
    if (Cache.size() >= size_t(cFillCacheMaxEntries)) {
        Seen.clear();
        Cache.clear();
    }
    TFillCacheEntry Entry;
    Entry.Path = APath;
    Entry.Path.setFillRule(ARule);
    Entry.Offset = Pixels.topLeft();
    if (!Pixels.isEmpty()) {
        Entry.Image = QImage(Pixels.size(), QImage::Format_ARGB32_Premultiplied);
        Entry.Image.fill(Qt::transparent);
        QPainter P(&Entry.Image);
        P.setRenderHint(QPainter::Antialiasing, bAntiAlias);
        P.setTransform(Local * QTransform::fromTranslate(-Pixels.left(), -Pixels.top()));
        P.fillPath(Entry.Path, ABrush);
    }
    const TFillCacheEntry &Added = Cache.emplace(Key, std::move(Entry))->second;
    Remember(Added);
    BlendAt(APainter, Whole, Added);
    return true;
}
} // namespace

void TGPGraphics::FillQPath(const TGPBrush &ABrush, const QPainterPath &APath, bool bAntiAlias, Qt::FillRule ARule)
{
    if (!FPainter || APath.isEmpty()) return;
    PrepareShapes(bAntiAlias);
    const QBrush Brush = ABrush.ToQBrush();
    // A gradient is laid in world coordinates: it stays on the painter's transform.
    if (Brush.style() == Qt::SolidPattern && UnitsPerPixel(*FPainter, FDpiX) > 1) {
        FillInWholeUnits(*FPainter, APath, ARule, Brush);
        return;
    }
    if (TryFillFromCache(*FPainter, APath, ARule, Brush, bAntiAlias)) return;
    if (APath.fillRule() == ARule) {
        FPainter->fillPath(APath, Brush);
        return;
    }
    QPainterPath Ruled = APath;
    Ruled.setFillRule(ARule);
    FPainter->fillPath(Ruled, Brush);
}

void TGPGraphics::Clear(TGPColor AColor)
{
    if (!FPainter) return;
    FPainter->save();
    FPainter->resetTransform();
    FPainter->setCompositionMode(QPainter::CompositionMode_Source);
    FPainter->fillRect(
        QRect(0, 0, FPainter->device()->width(), FPainter->device()->height()), QColor::fromRgba(AColor));
    FPainter->restore();
}

void TGPGraphics::FillPath(const TGPBrush &ABrush, const TGPGraphicsPath &APath)
{
    FillQPath(ABrush, APath.ToQPainterPath(), IsAntiAliasShapes(), APath.ToQPainterPath().fillRule());
}

void TGPGraphics::FillPath(const TGPBrush &ABrush, const TGPGraphicsPath &APath, TGPFillMode AFillMode)
{
    FillQPath(ABrush, APath.ToQPainterPath(), IsAntiAliasShapes(),
        AFillMode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
}

void TGPGraphics::DrawPath(const TGPPen &APen, const TGPGraphicsPath &APath)
{
    StrokeQPath(APen, APath.ToQPainterPath());
}

void TGPGraphics::FillRectangle(const TGPBrush &ABrush, const TGPRectF &ARect)
{
    TGPGraphicsPath Path;
    Path.AddRectangle(ARect);
    FillPath(ABrush, Path);
}

void TGPGraphics::DrawRectangle(const TGPPen &APen, const TGPRectF &ARect)
{
    // A rectangle without width or height still draws as a line.
    TGPGraphicsPath Path;
    Path.AddPolygon({TGPPointF {ARect.GetLeft(), ARect.GetTop()}, TGPPointF {ARect.GetRight(), ARect.GetTop()},
        TGPPointF {ARect.GetRight(), ARect.GetBottom()}, TGPPointF {ARect.GetLeft(), ARect.GetBottom()}});
    DrawPath(APen, Path);
}

void TGPGraphics::FillEllipse(const TGPBrush &ABrush, const TGPRectF &ARect)
{
    TGPGraphicsPath Path;
    Path.AddEllipse(ARect);
    FillPath(ABrush, Path);
}

void TGPGraphics::DrawEllipse(const TGPPen &APen, const TGPRectF &ARect)
{
    TGPGraphicsPath Path;
    Path.AddEllipse(ARect);
    DrawPath(APen, Path);
}

void TGPGraphics::DrawLine(const TGPPen &APen, const TGPPointF &APt1, const TGPPointF &APt2)
{
    TGPGraphicsPath Path;
    Path.AddLine(APt1, APt2);
    DrawPath(APen, Path);
}

void TGPGraphics::DrawLines(const TGPPen &APen, const std::vector<TGPPointF> &APoints)
{
    TGPGraphicsPath Path;
    Path.AddLines(APoints);
    DrawPath(APen, Path);
}

void TGPGraphics::DrawImage(const TGPBitmap &AImage, float AX, float AY)
{
    if (AImage.IsNull()) return;
    // The image's physical size, expressed in page units.
    const double W = AImage.GetWidth() / double(AImage.GetHorizontalResolution()) * FDpiX
        / (FPageScale * GPUnitToPixels(FPageUnit, FDpiX));
    const double H = AImage.GetHeight() / double(AImage.GetVerticalResolution()) * FDpiY
        / (FPageScale * GPUnitToPixels(FPageUnit, FDpiY));
    DrawImage(AImage, TGPRectF {AX, AY, float(W), float(H)});
}

void TGPGraphics::DrawImage(const TGPBitmap &AImage, const TGPRectF &ARect)
{
    if (!FPainter || AImage.IsNull()) return;
    PrepareShapes(IsAntiAliasShapes());
    FPainter->drawImage(GPRectF_ToQRectF(ARect), AImage.ToQImage());
}

// ---- Text ----------------------------------------------------------------------------------

float TGPGraphics::GetFontSizeInWorld(const TGPFont &AFont) const
{
    if (AFont.GetUnit() == UnitWorld) return AFont.GetSize();
    if (AFont.GetUnit() == FPageUnit) return AFont.GetSize() / FPageScale;
    return float(
        AFont.GetSize() * GPUnitToPixels(AFont.GetUnit(), FDpiY) / (GPUnitToPixels(FPageUnit, FDpiY) * FPageScale));
}

TGPRectF TGPGraphics::MeasureString(
    const QString &AText, const TGPFont *AFont, const TGPPointF &AOrigin, const TGPStringFormat &AFormat) const
{
    return MeasureString(AText, AFont, TGPRectF {AOrigin.X, AOrigin.Y, 0, 0}, AFormat);
}

namespace {

// Measured text boxes by everything the layout reads: the family (held, so that its address names it
// for as long as the entry lives) and the face it gives for the style, style, em size in world units,
// format and layout rectangle. A private family may gain a face for a style it drew from another
// face so far: the face in the key then differs. A family never drops a face, and its fallbacks are
// fixed once read, so a box found again equals a new layout's.
struct TMeasureKey
{
    IGPFontFamily Family;
    const TGPFontFace *Face;
    QString Text;
    TGPFontStyle Style;
    float EmSize;
    TGPStringFormatFlags Flags;
    TGPStringAlignment Alignment, LineAlignment;
    TGPRectF LayoutRect;
    std::vector<TRkRange> Ranges; // the measured character ranges; none for the whole box

    bool operator==(const TMeasureKey &A) const
    {
        return Family == A.Family && Face == A.Face && SameRanges(A.Ranges) && Style == A.Style && EmSize == A.EmSize
            && Flags == A.Flags && Alignment == A.Alignment && LineAlignment == A.LineAlignment
            && LayoutRect.X == A.LayoutRect.X && LayoutRect.Y == A.LayoutRect.Y
            && LayoutRect.Width == A.LayoutRect.Width && LayoutRect.Height == A.LayoutRect.Height && Text == A.Text;
    }
    bool SameRanges(const std::vector<TRkRange> &A) const
    {
        return std::equal(Ranges.begin(), Ranges.end(), A.begin(), A.end(),
            [](const TRkRange &X, const TRkRange &Y) { return X.StartIndex == Y.StartIndex && X.Length == Y.Length; });
    }
};

struct TMeasureKeyHash
{
    std::size_t operator()(const TMeasureKey &K) const
    {
        std::size_t H = qHash(K.Text);
        const auto Mix = [&H](std::size_t V) { H ^= V + 0x9e3779b97f4a7c15ull + (H << 6) + (H >> 2); };
        Mix(std::hash<const void *>()(K.Family.get()) ^ std::hash<const void *>()(K.Face));
        Mix(std::hash<float>()(K.EmSize));
        Mix(std::size_t(K.Style) | std::size_t(K.Alignment) << 8 | std::size_t(K.LineAlignment) << 16);
        Mix(std::size_t(uint32_t(K.Flags)));
        Mix(std::hash<float>()(K.LayoutRect.X) ^ std::hash<float>()(K.LayoutRect.Y) << 1);
        Mix(std::hash<float>()(K.LayoutRect.Width) ^ std::hash<float>()(K.LayoutRect.Height) << 1);
        for (const TRkRange &R : K.Ranges) Mix(std::size_t(uint32_t(R.StartIndex)) << 32 | uint32_t(R.Length));
        return H;
    }
};

// Emptied when full, so that it stays small however many texts a long session measures.
constexpr std::size_t MeasureCacheLimit = 8192;

} // namespace

TGPRectF TGPGraphics::MeasureString(
    const QString &AText, const TGPFont *AFont, const TGPRectF &ALayoutRect, const TGPStringFormat &AFormat) const
{
    if (!AFont) return TGPRectF {ALayoutRect.X, ALayoutRect.Y, 0, 0};
    thread_local std::unordered_map<TMeasureKey, TGPRectF, TMeasureKeyHash> Cache;
    TMeasureKey Key {AFont->GetFamily(), &AFont->GetFamily()->GetFace(AFont->GetStyle()), AText, AFont->GetStyle(),
        GetFontSizeInWorld(*AFont), AFormat.GetFormatFlags(), AFormat.GetAlignment(), AFormat.GetLineAlignment(),
        ALayoutRect};
    if (const auto It = Cache.find(Key); It != Cache.end()) return It->second;
    const TGPTextLayout Layout(AText, *AFont->GetFamily(), AFont->GetStyle(), Key.EmSize, AFormat, ALayoutRect);
    const TGPRectF Bounds = Layout.GetBounds();
    if (Cache.size() >= MeasureCacheLimit) Cache.clear();
    Cache.emplace(std::move(Key), Bounds);
    return Bounds;
}

std::vector<TGPRectF> TGPGraphics::MeasureCharacterRanges(
    const QString &AText, const TGPFont *AFont, const TGPRectF &ALayoutRect, const TGPStringFormat &AFormat) const
{
    std::vector<TGPRectF> Result;
    if (!AFont) return Result;
    thread_local std::unordered_map<TMeasureKey, std::vector<TGPRectF>, TMeasureKeyHash> Cache;
    TMeasureKey Key {AFont->GetFamily(), &AFont->GetFamily()->GetFace(AFont->GetStyle()), AText, AFont->GetStyle(),
        GetFontSizeInWorld(*AFont), AFormat.GetFormatFlags(), AFormat.GetAlignment(), AFormat.GetLineAlignment(),
        ALayoutRect, AFormat.GetMeasurableCharacterRanges()};
    if (const auto It = Cache.find(Key); It != Cache.end()) return It->second;
    const TGPTextLayout Layout(AText, *AFont->GetFamily(), AFont->GetStyle(), Key.EmSize, AFormat, ALayoutRect);
    for (const TRkRange &Range : AFormat.GetMeasurableCharacterRanges()) Result.push_back(Layout.GetRangeBounds(Range));
    if (Cache.size() >= MeasureCacheLimit) Cache.clear();
    Cache.emplace(std::move(Key), Result);
    return Result;
}

void TGPGraphics::DrawString(const QString &AText, const TGPFont *AFont, const TGPPointF &AOrigin,
    const TGPStringFormat &AFormat, const TGPBrush &ABrush)
{
    DrawString(AText, AFont, TGPRectF {AOrigin.X, AOrigin.Y, 0, 0}, AFormat, ABrush);
}

void TGPGraphics::DrawString(const QString &AText, const TGPFont *AFont, const TGPRectF &ALayoutRect,
    const TGPStringFormat &AFormat, const TGPBrush &ABrush)
{
    if (!FPainter || !AFont) return;
    const TGPTextLayout Layout(
        AText, *AFont->GetFamily(), AFont->GetStyle(), GetFontSizeInWorld(*AFont), AFormat, ALayoutRect);
    const QPainterPath Outline = Layout.GetOutline();
    FillQPath(ABrush, Outline, IsAntiAliasText(), Outline.fillRule());
}
