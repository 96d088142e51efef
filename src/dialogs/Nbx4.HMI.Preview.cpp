/*
 * Draws symbols, short voices with lyrics, attached texts, font text and title items into small
 * pictures for preview, either on a caller's QImage or on the picture held by an image control. A
 * drawing opens a millimetre graphics on the picture, makes it the current one, builds the symbol
 * on it, measures it in world units and gives the bounds back in device pixels. Centring and
 * fitting run in two passes, first measuring, then drawing at the place or scale worked out from
 * the result. Image functions replace the control's picture with a white one before they open a
 * painter on it. Shared state that is changed on the way, such as the current graphics and some
 * global options, is held by scope guards that put it back even when an exception passes.
 */
#include "Nbx4.HMI.Preview.h"

#include "MyUtils.GDIPlus.Drawing.h"
#include "MyUtils.GDIPlus.Transform.h"
#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.GDIPlus.Brush.h"
#include "Nbx4.Symbol.AttachBranch.h"
#include "Nbx4.Symbol.AttachExtend.h"
#include "Nbx4.Symbol.AttachText.h"
#include "Nbx4.Symbol.Lyric.h"
#include "Nbx4.TitleBlock.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Opaque ARGB values; the frames, guide lines and grey hosts lower the alpha with
// GPColor_WithAlpha where they are used.
constexpr TGPColor cGrey = 0xFF808080u;
constexpr TGPColor cRed = 0xFFFF0000u;
constexpr TGPColor cBlue = 0xFF0000FFu;
constexpr TGPColor cBlack = 0xFF000000u;

// A value set for a scope and put back however the scope ends.
template <class T>
class TScopedValue
{
public:
    // The old value is copied before the body writes the new one. ANewValue is passed by value, so
    // it may be computed from AValue itself, as DrawSymbol_NoAuxBackground does with its colours.
    TScopedValue(T &AValue, T ANewValue)
        : FValue(AValue)
        , FSaved(AValue)
    {
        FValue = ANewValue;
    }
    ~TScopedValue() { FValue = FSaved; }
    TScopedValue(const TScopedValue &) = delete;
    TScopedValue &operator=(const TScopedValue &) = delete;

private:
    // A reference, so the variable must outlive the guard.
    T &FValue;
    T FSaved;
};

// A graphics in millimetres at page scale 1 on a picture (or, for a null picture, without a device:
// measuring only), current for the scope so that the symbols build their paths on it.
class TPreviewGraphics
{
public:
    // The picture's dots per metre times 0.0254 give its dots per inch: 3780 gives about 96. The
    // guard is made last, when the graphics is complete, because from then on symbols build on it.
    explicit TPreviewGraphics(QImage *APicture)
    {
        const float ADpiX = APicture && !APicture->isNull() ? APicture->dotsPerMeterX() * 0.0254f : 96.0f;
        const float ADpiY = APicture && !APicture->isNull() ? APicture->dotsPerMeterY() * 0.0254f : 96.0f;
        if (APicture && !APicture->isNull()) {
            FPainter = std::make_unique<QPainter>(APicture);
            FGraphics = std::make_shared<TGPGraphics>(FPainter.get(), ADpiX, ADpiY);
        } else {
            FGraphics = std::make_shared<TGPGraphics>(ADpiX, ADpiY);
        }
        FGuard = std::make_unique<TNbx4CurrGraphicsGuard>(FGraphics, true);
    }
    // The order matters: the guard gives up the current graphics while this one still exists, then
    // the graphics goes, and the painter it draws through ends last.
    ~TPreviewGraphics()
    {
        FGuard.reset();
        FGraphics.reset();
        if (FPainter) FPainter->end();
    }
    TPreviewGraphics(const TPreviewGraphics &) = delete;
    TPreviewGraphics &operator=(const TPreviewGraphics &) = delete;

    TGPGraphics *Get() const { return FGraphics.get(); }
    // Uses the transform in force at the time of the call, so a caller that scales the graphics
    // must do so before asking for a point.
    TGPPointF ToWorld(const QPoint &APt) const
    {
        return TRkGDIPlusTransform::DeviceToWorld_Point(FGraphics.get(), float(APt.x()), float(APt.y()));
    }
    QRect ToDevice(const TGPRectF &ARect) const { return TRkGDIPlusTransform::WorldToDevice_Rect_VCL(FGraphics.get(), ARect); }

private:
    std::unique_ptr<QPainter> FPainter;
    IGPGraphics FGraphics;
    std::unique_ptr<TNbx4CurrGraphicsGuard> FGuard;
};

// Throws away what was drawn before. The update only schedules a repaint, so callers can go on
// drawing into the picture after this call and the result is still shown.
void ClearImage(TRkImage *AImage)
{
    AImage->SizePictureToControl();
    AImage->update();
}

TGPRectF MovedBy(TGPRectF ARect, const TGPPointF &AOffset)
{
    ARect.Offset(AOffset.X, AOffset.Y);
    return ARect;
}

// The symbol's colour, position and highlight, put back at the end of the scope.
class TSymbolLookGuard
{
public:
    // A null symbol is allowed and makes the guard do nothing at either end.
    explicit TSymbolLookGuard(TNbx4Symbol *ASymbol)
        : FSymbol(ASymbol)
    {
        if (!FSymbol) return;
        FPos = FSymbol->Pos();
        FColor = FSymbol->Color();
        bHighlighted = FSymbol->Highlighted();
    }
    ~TSymbolLookGuard()
    {
        if (!FSymbol) return;
        FSymbol->SetPos(FPos);
        FSymbol->SetColor(FColor);
        FSymbol->SetHighlighted(bHighlighted);
    }
    TSymbolLookGuard(const TSymbolLookGuard &) = delete;
    TSymbolLookGuard &operator=(const TSymbolLookGuard &) = delete;

private:
    // Not owned; it must live until the guard ends.
    TNbx4Symbol *FSymbol;
    TGPPointF FPos;
    TGPColor FColor = cBlack;
    bool bHighlighted = false;
};

// ---- Family 2 helpers ----------------------------------------------------------------------------

std::unique_ptr<TNbx4SymbolAttachBranch> BuildMelody(const TrecNbx4PreviewMelody &AMelody)
{
    // Gives null for an empty voice text or a voice that cannot be built, so callers test the
    // result before using it.
    return CreateAttachBranchSymbol_FromABCText(AMelody.VoiceABCText, AMelody.LyricsABCText, AMelody.bForceSubStyle,
        AMelody.Scale, AMelody.Color, AMelody.SubStyle);
}

// The voice with its bounds' left-top on the world point.
bool DrawBranch_AtWorldLT(
    TGPGraphics *AGraphics, TNbx4SymbolAttachBranch *ASymbol, const TGPPointF &AWorldPt, bool bOnlyCalc, TGPRectF &ARect)
{
    ARect = TGPRectF();
    if (!ASymbol) return false;
    // Bounds are read at position zero, and the shift then takes their corner to the wanted point.
    // With bounds at (2, -3) of size 10 by 5 and the point (20, 20), P is (18, 23) and ARect
    // starts at (20, 20) with the same size.
    ASymbol->SetPos(TGPPointF {0.0f, 0.0f});
    const TGPRectF ABounds = ASymbol->Bounds();
    const TGPPointF P {AWorldPt.X - ABounds.X, AWorldPt.Y - ABounds.Y};
    ARect = MovedBy(ABounds, P);
    if (!bOnlyCalc) {
        ASymbol->SetPos(P);
        DrawSymbol_NoAuxBackground(ASymbol, AGraphics, 1.0f, 1.0f);
    }
    return true;
}

using TWorldLTDraw = std::function<bool(TGPGraphics *, const TGPPointF &, bool, TGPRectF &)>;

// Opens a painter on ACanvas even when only measuring, so the caller must not have another painter
// active on it. ARect is in pixels and stays empty when ADraw fails.
bool CanvasLT(QImage &ACanvas, const TWorldLTDraw &ADraw, const QPoint &APt, bool bOnlyCalc, QRect &ARect)
{
    ARect = QRect();
    const TPreviewGraphics G(&ACanvas);
    TGPRectF AWorld;
    if (!ADraw(G.Get(), G.ToWorld(APt), bOnlyCalc, AWorld)) return false;
    ARect = G.ToDevice(AWorld);
    return true;
}

// Measured once at (0, 0), then drawn with its left-top at the point less the given part of its
// size: (1/2, 1/2) centres it, (0, 1/2) puts its left edge on the point's X.
bool CanvasAligned(
    QImage &ACanvas, const TWorldLTDraw &ADraw, const QPoint &APt, bool bHalfWidth, bool bOnlyCalc, QRect &ARect)
{
    // Only the size of this first pass counts, not its position. Its painter is closed when
    // CanvasLT returns, which lets the second pass open its own on the same canvas.
    QRect AMeasured;
    if (!CanvasLT(ACanvas, ADraw, QPoint(0, 0), true, AMeasured)) {
        ARect = QRect();
        return false;
    }
    // Integer halves: a drawing of 101 by 40 pixels centred on (200, 100) starts at (150, 80), and
    // the odd pixel falls to the right.
    const QPoint ALT(APt.x() - (bHalfWidth ? AMeasured.width() / 2 : 0), APt.y() - AMeasured.height() / 2);
    return CanvasLT(ACanvas, ADraw, ALT, bOnlyCalc, ARect);
}

// The returned function holds a reference to AMelody, not a copy, so it must not be kept longer
// than the melody. The callers here use it up within a single call.
TWorldLTDraw MelodyDraw(const TrecNbx4PreviewMelody &AMelody)
{
    return [&AMelody](TGPGraphics *G, const TGPPointF &P, bool bOnlyCalc, TGPRectF &R) {
        return DrawABCText_AtWorldLT(G, AMelody, P, bOnlyCalc, R);
    };
}

// Holds ARec by reference, under the same rule as MelodyDraw.
TWorldLTDraw RecDraw(const TrecNbx4SymbolAttachBranch &ARec)
{
    return [&ARec](TGPGraphics *G, const TGPPointF &P, bool bOnlyCalc, TGPRectF &R) {
        return DrawAttachBranchRec_AtWorldLT(G, ARec, P, bOnlyCalc, R);
    };
}

// Into a bitmap: centred, or left-aligned at ALeft pixels, vertically centred.
bool BitmapAligned(QImage &ABitmap, const TWorldLTDraw &ADraw, bool bLeftAlign, int32_t ALeft, QRect &ARect)
{
    const QPoint ACenter(ABitmap.width() / 2, ABitmap.height() / 2);
    if (bLeftAlign) return CanvasAligned(ABitmap, ADraw, QPoint(ALeft, ACenter.y()), false, false, ARect);
    return CanvasAligned(ABitmap, ADraw, ACenter, true, false, ARect);
}

// ---- Family 3 helpers ----------------------------------------------------------------------------

// Host and companions in grey at C (companions at their places relative to the host), not
// highlighted; automatic beaming off while the host is built and drawn.
void DrawSetting(TGPGraphics *G, const TrecNbx4AttachPreviewSetting &ASetting, const TGPPointF &C)
{
    const TGPColor AGrey = GPColor_WithAlpha(cGrey, 128);
    // Taken before the host is moved, since the companions' places are worked out from it. With
    // the host at (50, 20), a companion at (56, 17) and C at (10, 10), the companion is drawn at
    // (16, 7).
    const TGPPointF AHostPos = ASetting.Host ? ASetting.Host->Pos() : TGPPointF {};
    if (ASetting.Host) {
        const TSymbolLookGuard ALook(ASetting.Host);
        const TScopedValue<bool> ABeam(Nbx4Globals().DocOptions.bAutoBeam, false);
        ASetting.Host->SetPos(C);
        ASetting.Host->SetColor(AGrey);
        ASetting.Host->SetHighlighted(false);
        ASetting.Host->Update(true);
        ASetting.Host->Draw(G, 1.0f, 1.0f);
    }
    for (TNbx4Symbol *ACompanion : ASetting.Companions) {
        // The host may also stand in the list of companions; skipping it keeps it from being drawn
        // twice, which would darken its half-transparent grey.
        if (!ACompanion || ACompanion == ASetting.Host) continue;
        const TSymbolLookGuard ALook(ACompanion);
        const TGPPointF APos = ACompanion->Pos();
        ACompanion->SetPos(TGPPointF {C.X + APos.X - AHostPos.X, C.Y + APos.Y - AHostPos.Y});
        ACompanion->SetColor(AGrey);
        ACompanion->SetHighlighted(false);
        ACompanion->Draw(G, 1.0f, 1.0f);
    }
}

// Shared by the attached text and the extend symbol. ACreate is called after the preview graphics
// has become current, so a symbol that builds its path on creation finds the right one.
bool DrawAttachPreview(QImage &ACanvas, const std::function<std::unique_ptr<TNbx4Symbol>()> &ACreate,
    const TrecNbx4AttachPreviewSetting &ASetting, bool bOnlyCalc, QRect &ARect)
{
    ARect = QRect();
    const TPreviewGraphics G(&ACanvas);
    // Must come before ToWorld: the point is given in pixels and has to land on the same pixel
    // whatever the scale. At 96 dots per inch, pixel 96 is 25.4 mm, which is 12.7 world units at
    // scale 2.
    G.Get()->ScaleTransform(ASetting.Scale, ASetting.Scale);
    const std::unique_ptr<TNbx4Symbol> ASymbol = ACreate();
    if (!ASymbol) return false;
    ASymbol->Update(true);
    const TGPPointF C = G.ToWorld(ASetting.Pt);
    // The offset, given in coefficients, becomes a length through the document options. Without a
    // host relation it is zero, so T equals C and the symbol stands on the point itself.
    const TGPPointF AOffset = ASetting.bRelativeToHost ? DocOptions_CoefPtToPt(ASetting.OffsetCoef) : TGPPointF {};
    const TGPPointF T {C.X + AOffset.X, C.Y + AOffset.Y};
    ASymbol->SetPos(T);
    const TGPRectF ABounds = ASymbol->BoundsWithPos();
    // Covers the symbol alone; the host, the companions and the guide lines do not widen the
    // rectangle.
    ARect = G.ToDevice(ABounds);
    if (bOnlyCalc) return true;
    // The surroundings are drawn first so that the symbol lies on top of them. With a host, the
    // cross marks the host's point and the blue line shows the offset from there to the symbol;
    // otherwise the cross marks the symbol's own point.
    if (ASetting.bShowSetting) {
        if (ASetting.bRelativeToHost) {
            TRkGDIPlusDrawing::DrawCrossDashedLine(G.Get(), C, GPColor_WithAlpha(cGrey, 64));
            DrawSetting(G.Get(), ASetting, C);
            TRkGDIPlusDrawing::DrawDashedLine(G.Get(), C, T, GPColor_WithAlpha(cBlue, 96));
        } else {
            TRkGDIPlusDrawing::DrawCrossDashedLine(G.Get(), T, GPColor_WithAlpha(cGrey, 64));
        }
        TRkGDIPlusDrawing::DrawRectangle_Dashed_Hair(G.Get(), ABounds, GPColor_WithAlpha(cRed, 96));
    }
    ASymbol->SetColor(cBlack);
    DrawSymbol_NoAuxBackground(ASymbol.get(), G.Get(), 1.0f, 1.0f);
    return true;
}

} // namespace

// ---- The image control ---------------------------------------------------------------------------

TRkImage::TRkImage(QWidget *AParent)
    : QWidget(AParent)
{
    const QScreen *AScreen = QGuiApplication::primaryScreen();
    // Without a screen, or with a resolution that is not positive, FDpi keeps the value it was
    // declared with.
    if (AScreen && AScreen->logicalDotsPerInch() > 0) FDpi = float(AScreen->logicalDotsPerInch());
}

void TRkImage::SizePictureToControl()
{
    // At least one pixel each way, because a QImage with a zero side is a null image and cannot be
    // painted on.
    FPicture = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_ARGB32_Premultiplied);
    // QImage stores whole dots per metre: 96 / 0.0254 is 3779.5 and becomes 3780. A new image
    // starts with a default resolution, so it is set again each time; the graphics derives its
    // millimetres from it.
    const int ADotsPerMeter = int(std::lround(FDpi / 0.0254f));
    FPicture.setDotsPerMeterX(ADotsPerMeter);
    FPicture.setDotsPerMeterY(ADotsPerMeter);
    FPicture.fill(Qt::white);
}

void TRkImage::SetPictureDpi(float ADpi)
{
    // Takes effect at the next SizePictureToControl; the present picture keeps its resolution.
    // Values that are not positive are ignored.
    if (ADpi > 0) FDpi = ADpi;
}

void TRkImage::paintEvent(QPaintEvent *AEvent)
{
    Q_UNUSED(AEvent);
    QPainter APainter(this);
    // The picture keeps the size the control had when it was made, so the white fill covers
    // whatever a control that has grown since leaves bare.
    APainter.fillRect(rect(), Qt::white);
    if (!FPicture.isNull()) APainter.drawImage(QPoint(0, 0), FPicture);
}

float Preview_Pixel2mm(const QImage &APicture, int32_t ALength_Pixel)
{
    // The horizontal resolution also serves for heights, which fits the control's pictures because
    // SizePictureToControl sets both alike. At 3780 dots per metre, 378 pixels are 100 mm. A
    // picture without a resolution counts as 96 dots per inch.
    const double ADotsPerMeter = APicture.dotsPerMeterX() > 0 ? APicture.dotsPerMeterX() : 96 / 0.0254;
    return float(ALength_Pixel * 1000.0 / ADotsPerMeter);
}

// ---- Family 1 ------------------------------------------------------------------------------------

void DrawSymbol_NoAuxBackground(TNbx4Symbol *ASymbol, TGPGraphics *AGraphics, float AZoomX, float AZoomY)
{
    if (!ASymbol || !AGraphics) return;
    TrecNbx4AuxInfoOptions &Aux = Nbx4Globals().RuntimeOptions.AuxInfo;
    // With alpha 0 these two auxiliary colours become invisible while the symbol is rebuilt and
    // drawn. They live in the global runtime options, so the change applies to anything drawn
    // until the scope ends.
    const TScopedValue<TGPColor> AAttachments(Aux.Color_AttachmentsSymbol, GPColor_WithAlpha(Aux.Color_AttachmentsSymbol, 0));
    const TScopedValue<TGPColor> APage(Aux.Color_PageSymbol, GPColor_WithAlpha(Aux.Color_PageSymbol, 0));
    // Rebuilds the symbol on the current graphics, so callers need to set only position and colour
    // beforehand, and a preview graphics must already be in force.
    ASymbol->Update(true);
    ASymbol->Draw(AGraphics, AZoomX, AZoomY);
}

void DrawSymbolToImage(TRkImage *AImage, TNbx4Symbol *ASymbol, bool bFit, float AScale, bool bDrawBounds)
{
    if (!AImage || !ASymbol) return;
    TGPRectF ABounds;
    {
        // Built on a measuring graphics: the image stays untouched when there is nothing to show.
        const TPreviewGraphics AMeasure(nullptr);
        ASymbol->Update(true);
        ABounds = ASymbol->Bounds();
    }
    // Also keeps the divisions by width and height below from meeting a zero.
    if (ABounds.IsEmptyArea()) return;
    ClearImage(AImage);
    QImage &APicture = AImage->Picture();
    const float Wmm = Preview_Pixel2mm(APicture, APicture.width());
    const float Hmm = Preview_Pixel2mm(APicture, APicture.height());
    const TPreviewGraphics G(&APicture);
    // The tighter direction decides. For a picture of 100 by 50 mm, a symbol of 20 by 20 and
    // AScale 0.9, it is 0.9 times the smaller of 5 and 2.5, so 2.25. Without bFit the symbol keeps
    // its real size and AScale has no effect.
    const float s = bFit ? AScale * std::min(Wmm / ABounds.Width, Hmm / ABounds.Height) : 1.0f;
    G.Get()->ScaleTransform(s, s);
    // Dividing by s turns the picture's millimetres into scaled world units. In the same example
    // the picture is about 44.4 by 22.2 units, so the symbol starts at about (12.2, 1.1).
    const TGPRectF ATarget {(Wmm / s - ABounds.Width) / 2, (Hmm / s - ABounds.Height) / 2, ABounds.Width, ABounds.Height};
    if (bDrawBounds) TRkGDIPlusDrawing::DrawRectangle_Dashed_Hair(G.Get(), ATarget, GPColor_WithAlpha(cRed, 96));
    // No guard is held here: the caller's symbol keeps this position afterwards.
    ASymbol->SetPos(TGPPointF {ATarget.X - ABounds.X, ATarget.Y - ABounds.Y});
    DrawSymbol_NoAuxBackground(ASymbol, G.Get(), 1.0f, 1.0f);
}

void DrawSymbolPreviewToImage(TRkImage *AImage, const std::function<std::unique_ptr<TNbx4Symbol>()> &ACreate)
{
    if (!AImage) return;
    // Cleared before anything can fail, so an empty function, a null symbol or one with empty
    // bounds leaves a blank preview rather than the former one.
    ClearImage(AImage);
    try {
        const std::unique_ptr<TNbx4Symbol> ASymbol = ACreate ? ACreate() : nullptr;
        if (!ASymbol) return;
        ASymbol->SetColor(cBlack);
        // The factor 0.9 leaves a margin of 5 percent at each end of the tighter direction.
        DrawSymbolToImage(AImage, ASymbol.get(), true, 0.9f, false);
    } catch (...) {
        // Nothing of a symbol that cannot be built: the preview stays blank.
        ClearImage(AImage);
    }
}

// ---- Family 2 ------------------------------------------------------------------------------------

std::unique_ptr<TNbx4SymbolAttachBranch> CreateAttachBranchSymbol_FromABCText(const QString &AVoiceABCText,
    const QString &ALyricsABCText, bool bForceSubStyle, float AScale, TGPColor AColor, TNbx4NoteSubStyle ASubStyle)
{
    if (AVoiceABCText.isEmpty()) return nullptr;
    // An exception raised while the text is read or the symbol built ends here as null, which the
    // drawing functions report as False.
    try {
        TrecNbx4SymbolAttachBranch ARec;
        ARec.Initialize(AVoiceABCText, ALyricsABCText, ASubStyle, AScale);
        // Initialize has already run, so this overrides what it chose; when the sub style is
        // forced, the record stays as Initialize left it.
        if (!bForceSubStyle) ARec.bForceUseSubStyle = false;
        auto ASymbol = std::make_unique<TNbx4SymbolAttachBranch>(ARec);
        // Both flags are set before Update so that the first build already takes them into
        // account.
        ASymbol->bWithinAttachBranch = true;
        ASymbol->bWithinAttachBranchAndForceSubStyle = bForceSubStyle;
        ASymbol->SetColor(AColor);
        ASymbol->Update(true);
        // Comes after the first build. The symbol must remain usable without this data, since
        // DrawSymbol_NoAuxBackground calls Update on it once more.
        ASymbol->SymbolRec.FreeDataPtr();
        return ASymbol;
    } catch (...) {
        return nullptr;
    }
}

std::unique_ptr<TNbx4SymbolAttachBranch> CreateAttachBranchSymbol_FromRec(const TrecNbx4SymbolAttachBranch &ARec)
{
    if (ARec.GetABCText_Voice().isEmpty()) return nullptr;
    try {
        auto ASymbol = std::make_unique<TNbx4SymbolAttachBranch>(ARec);
        ASymbol->bWithinAttachBranch = true;
        // The record itself says whether its sub style is forced, and no colour is set here,
        // unlike in the version that starts from text.
        ASymbol->bWithinAttachBranchAndForceSubStyle = ARec.bForceUseSubStyle;
        ASymbol->Update(true);
        ASymbol->SymbolRec.FreeDataPtr();
        return ASymbol;
    } catch (...) {
        return nullptr;
    }
}

bool DrawABCText_AtWorldLT(TGPGraphics *AGraphics, const TrecNbx4PreviewMelody &AMelody, const TGPPointF &AWorldPt,
    bool bOnlyCalc, TGPRectF &ARect)
{
    ARect = TGPRectF();
    if (AMelody.VoiceABCText.isEmpty()) return false;
    // The voice is built anew on each call, so an aligned drawing, which measures first, builds it
    // twice.
    const std::unique_ptr<TNbx4SymbolAttachBranch> ASymbol = BuildMelody(AMelody);
    return DrawBranch_AtWorldLT(AGraphics, ASymbol.get(), AWorldPt, bOnlyCalc, ARect);
}

bool DrawAttachBranchRec_AtWorldLT(TGPGraphics *AGraphics, const TrecNbx4SymbolAttachBranch &ARec,
    const TGPPointF &AWorldPt, bool bOnlyCalc, TGPRectF &ARect)
{
    ARect = TGPRectF();
    const std::unique_ptr<TNbx4SymbolAttachBranch> ASymbol = CreateAttachBranchSymbol_FromRec(ARec);
    return DrawBranch_AtWorldLT(AGraphics, ASymbol.get(), AWorldPt, bOnlyCalc, ARect);
}

bool DrawABCText_AtWorldRefPt(TGPGraphics *AGraphics, const TrecNbx4PreviewMelody &AMelody, const TGPPointF &AWorldPt,
    bool bOnlyCalc, TGPRectF &ARect)
{
    // Here the point is the voice's own position and not the corner of its bounds, so ARect may
    // reach to the left of the point or above it.
    ARect = TGPRectF();
    const std::unique_ptr<TNbx4SymbolAttachBranch> ASymbol = BuildMelody(AMelody);
    if (!ASymbol) return false;
    // The bounds relative to the voice's position, moved with it onto the point.
    ASymbol->SetPos(AWorldPt);
    ARect = ASymbol->BoundsWithPos();
    if (!bOnlyCalc) DrawSymbol_NoAuxBackground(ASymbol.get(), AGraphics, 1.0f, 1.0f);
    return true;
}

bool DrawABCTextToCanvas_LT(
    QImage &ACanvas, const TrecNbx4PreviewMelody &AMelody, const QPoint &APt, bool bOnlyCalc, QRect &ARect)
{
    return CanvasLT(ACanvas, MelodyDraw(AMelody), APt, bOnlyCalc, ARect);
}

bool DrawAttachBranchRecToCanvas_LT(
    QImage &ACanvas, const TrecNbx4SymbolAttachBranch &ARec, const QPoint &APt, bool bOnlyCalc, QRect &ARect)
{
    return CanvasLT(ACanvas, RecDraw(ARec), APt, bOnlyCalc, ARect);
}

bool DrawABCTextToCanvas_Center(
    QImage &ACanvas, const TrecNbx4PreviewMelody &AMelody, const QPoint &APt, bool bOnlyCalc, QRect &ARect)
{
    // True takes off half the width as well as half the height, so the point becomes the middle of
    // the drawing.
    return CanvasAligned(ACanvas, MelodyDraw(AMelody), APt, true, bOnlyCalc, ARect);
}

bool DrawAttachBranchRecToCanvas_Center(
    QImage &ACanvas, const TrecNbx4SymbolAttachBranch &ARec, const QPoint &APt, bool bOnlyCalc, QRect &ARect)
{
    return CanvasAligned(ACanvas, RecDraw(ARec), APt, true, bOnlyCalc, ARect);
}

bool DrawABCTextToCanvas_LeftVCenter(
    QImage &ACanvas, const TrecNbx4PreviewMelody &AMelody, const QPoint &APt, bool bOnlyCalc, QRect &ARect)
{
    // False leaves the width alone: the left edge stands on the point's X and only the height is
    // halved.
    return CanvasAligned(ACanvas, MelodyDraw(AMelody), APt, false, bOnlyCalc, ARect);
}

bool DrawAttachBranchRecToCanvas_LeftVCenter(
    QImage &ACanvas, const TrecNbx4SymbolAttachBranch &ARec, const QPoint &APt, bool bOnlyCalc, QRect &ARect)
{
    return CanvasAligned(ACanvas, RecDraw(ARec), APt, false, bOnlyCalc, ARect);
}

bool DrawABCTextToBitmap(QImage &ABitmap, const TrecNbx4PreviewMelody &AMelody, bool bLeftAlign, QRect &ARect)
{
    // The 5 is the left margin in pixels and counts only with bLeftAlign; a centred drawing
    // ignores it.
    return BitmapAligned(ABitmap, MelodyDraw(AMelody), bLeftAlign, 5, ARect);
}

bool DrawAttachBranchRecToBitmap(QImage &ABitmap, const TrecNbx4SymbolAttachBranch &ARec, bool bLeftAlign, QRect &ARect)
{
    // Unlike the text version, a left-aligned record starts at the picture's very edge.
    return BitmapAligned(ABitmap, RecDraw(ARec), bLeftAlign, 0, ARect);
}

void DrawABCTextToImage(TRkImage *AImage, const QString &AVoiceABCText, const QString &ALyricsABCText, float AScale,
    bool bLeftAlign, TNbx4NoteSubStyle ASubStyle, bool bForceSubStyle)
{
    if (!AImage) return;
    ClearImage(AImage);
    // Filled by position, so the values must keep the order in which the record declares its
    // members.
    const TrecNbx4PreviewMelody AMelody {AVoiceABCText, ALyricsABCText, bForceSubStyle, AScale, cBlack, ASubStyle};
    QRect ARect;
    // The result is not looked at: when the voice cannot be built, the control simply shows the
    // white picture.
    DrawABCTextToBitmap(AImage->Picture(), AMelody, bLeftAlign, ARect);
}

void DrawAttachBranchRecToImage(TRkImage *AImage, const TrecNbx4SymbolAttachBranch &ARec, bool bLeftAlign)
{
    if (!AImage) return;
    ClearImage(AImage);
    QRect ARect;
    DrawAttachBranchRecToBitmap(AImage->Picture(), ARec, bLeftAlign, ARect);
}

void DrawABCTextToImage_Fit(TRkImage *AImage, const QString &AVoiceABCText, const QString &ALyricsABCText,
    TNbx4NoteSubStyle ASubStyle, bool bForceSubStyle)
{
    if (!AImage) return;
    ClearImage(AImage);
    QImage &APicture = AImage->Picture();
    // Measured at scale 1, so that the ratio of picture to measured size can be used directly as
    // the new scale.
    TrecNbx4PreviewMelody AMelody {AVoiceABCText, ALyricsABCText, bForceSubStyle, 1.0f, cBlack, ASubStyle};
    QRect AMeasured;
    if (!DrawABCTextToCanvas_LT(APicture, AMelody, QPoint(0, 0), true, AMeasured)) return;
    if (AMeasured.width() <= 0 || AMeasured.height() <= 0) return;
    // For a picture of 300 by 100 and a melody measured at 200 by 50, the smaller ratio is 1.5 and
    // the scale becomes 1.35. The centring call then measures again at that scale, so the
    // placement does not rest on the first size.
    AMelody.Scale = std::min(float(APicture.width()) / float(AMeasured.width()),
                        float(APicture.height()) / float(AMeasured.height()))
        * 0.9f;
    QRect ARect;
    DrawABCTextToCanvas_Center(APicture, AMelody, QPoint(APicture.width() / 2, APicture.height() / 2), false, ARect);
}

bool DrawABCTextToImage_AtRefPt(TRkImage *AImage, const TrecNbx4PreviewMelody &AMelody, const QPoint &APt, QRect &ARect)
{
    ARect = QRect();
    if (!AImage) return false;
    // Must come before the graphics is made, because it replaces the picture on which the painter
    // is opened.
    ClearImage(AImage);
    const TPreviewGraphics G(&AImage->Picture());
    TGPRectF AWorld;
    if (!DrawABCText_AtWorldRefPt(G.Get(), AMelody, G.ToWorld(APt), false, AWorld)) return false;
    ARect = G.ToDevice(AWorld);
    return true;
}

bool DrawABCTextAndSymbolToImage(TRkImage *AImage, const TrecNbx4PreviewMelody &AMelody, const QPoint &APt,
    TNbx4Symbol *ASymbol, int32_t ABasicIndex, const TGPPointF &AOffsetCoef, float AZoomX, float AZoomY,
    bool bOnlyCalc, QRect &ARect)
{
    ARect = QRect();
    if (!AImage) return false;
    // A measuring call leaves the control's picture as it is, so it can be made without disturbing
    // what is shown.
    if (!bOnlyCalc) ClearImage(AImage);
    // Measuring draws on a picture of one pixel at the image's resolution.
    QImage AMeasureOnly(1, 1, QImage::Format_ARGB32_Premultiplied);
    // The same resolution as the real picture makes the measured pixels valid for the later
    // drawing; the size of the measuring picture does not matter.
    AMeasureOnly.setDotsPerMeterX(AImage->Picture().dotsPerMeterX());
    AMeasureOnly.setDotsPerMeterY(AImage->Picture().dotsPerMeterY());
    QImage &ATarget = bOnlyCalc ? AMeasureOnly : AImage->Picture();
    const TPreviewGraphics G(&ATarget);
    const TGPPointF P = G.ToWorld(APt);
    TGPRectF AWorld;
    if (!DrawABCText_AtWorldRefPt(G.Get(), AMelody, P, bOnlyCalc, AWorld)) return false;
    if (ASymbol) {
        // The line again, asked where its basic symbol stands.
        const std::unique_ptr<TNbx4SymbolAttachBranch> ALine = BuildMelody(AMelody);
        if (ALine) {
            // The symbol belongs to the caller and gets its position, colour and highlight back at
            // the end of this block.
            const TSymbolLookGuard ALook(ASymbol);
            ALine->SetPos(P);
            const TGPPointF ARef = ALine->GetBasicSymbolRefPt(ABasicIndex);
            const TGPPointF AOffset = DocOptions_CoefPtToPt(AOffsetCoef);
            // The reference point is counted from the line's position, so P is added to it. With P
            // at (30, 20), a reference of (12, 0) and an offset of (1, -4), the symbol stands at
            // (43, 16).
            const TGPPointF APos {P.X + ARef.X + AOffset.X, P.Y + ARef.Y + AOffset.Y};
            ASymbol->SetPos(APos);
            ASymbol->Update(true);
            // The zoom works about the symbol's position, so its bounds are stretched from there:
            // with APos.X at 10 and zoom 2, a range of 10 to 14 becomes 10 to 18. The union then
            // makes ARect cover both the line and the symbol.
            const TGPRectF ABounds = TRkGDIPlusTransform::Rect_ScaleAt(ASymbol->BoundsWithPos(), APos, AZoomX, AZoomY);
            TGPRectF::Union(AWorld, AWorld, ABounds);
            if (!bOnlyCalc) {
                ASymbol->SetColor(cBlack);
                DrawSymbol_NoAuxBackground(ASymbol, G.Get(), AZoomX, AZoomY);
            }
        }
    }
    ARect = G.ToDevice(AWorld);
    return true;
}

bool DrawABCTextAndSymbolToImage_Center(TRkImage *AImage, const TrecNbx4PreviewMelody &AMelody, TNbx4Symbol *ASymbol,
    int32_t ABasicIndex, const TGPPointF &AOffsetCoef, float AZoomX, float AZoomY, QRect &ARect)
{
    ARect = QRect();
    if (!AImage) return false;
    // The measuring pass below reads the picture's resolution and the placing reads its size, so
    // the picture must be brought up to date first.
    AImage->SizePictureToControl();
    QRect AMeasured;
    if (!DrawABCTextAndSymbolToImage(
            AImage, AMelody, QPoint(0, 0), ASymbol, ABasicIndex, AOffsetCoef, AZoomX, AZoomY, true, AMeasured))
        return false;
    const QImage &APicture = AImage->Picture();
    // Subtracting the measured left and top makes up for bounds that do not begin at the reference
    // point. In a picture 200 wide, bounds from -10 with width 80 give X = 70, so the drawing runs
    // from 60 to 140 with equal margins.
    const QPoint APt((APicture.width() - AMeasured.width()) / 2 - AMeasured.left(),
        (APicture.height() - AMeasured.height()) / 2 - AMeasured.top());
    return DrawABCTextAndSymbolToImage(AImage, AMelody, APt, ASymbol, ABasicIndex, AOffsetCoef, AZoomX, AZoomY, false, ARect);
}

// ---- Family 3 ------------------------------------------------------------------------------------

bool DrawAttachTextPreview(QImage &ACanvas, const TrecNbx4SymbolAttachText &ARec,
    const TrecNbx4AttachPreviewSetting &ASetting, bool bOnlyCalc, QRect &ARect)
{
    // The symbol is not made here but inside DrawAttachPreview, once its graphics is current; ARec
    // is needed only until that call returns.
    return DrawAttachPreview(
        ACanvas, [&ARec] { return std::make_unique<TNbx4SymbolAttachText>(ARec); }, ASetting, bOnlyCalc, ARect);
}

bool DrawAttachExtendPreview(QImage &ACanvas, const TrecNbx4SymbolAttachExtend &ARec,
    const TrecNbx4AttachPreviewSetting &ASetting, bool bOnlyCalc, QRect &ARect)
{
    return DrawAttachPreview(
        ACanvas, [&ARec] { return std::make_unique<TNbx4SymbolAttachExtend>(ARec); }, ASetting, bOnlyCalc, ARect);
}

bool DrawLyricPreview(QImage &ACanvas, const TrecNbx4SymbolLyric &ARec, const TrecNbx4AttachPreviewSetting &ASetting,
    bool bOnlyCalc, QRect &ARect)
{
    ARect = QRect();
    const TPreviewGraphics G(&ACanvas);
    G.Get()->ScaleTransform(ASetting.Scale, ASetting.Scale);
    std::unique_ptr<TNbx4SymbolLyric> ALyric;
    {
        // The syllable drawn alone carries its own underlines.
        const TScopedValue<bool> AUnderlines(LyricSymbol_bPathWithUnderlines, true);
        ALyric = std::make_unique<TNbx4SymbolLyric>(ARec);
        ALyric->Update(true);
    }
    // The syllable stands on the point itself: the offset, the host relation and the companions of
    // the setting are not used for lyrics.
    const TGPPointF C = G.ToWorld(ASetting.Pt);
    ALyric->SetPos(C);
    const TGPRectF ABounds = ALyric->BoundsWithPos();
    ARect = G.ToDevice(ABounds);
    if (bOnlyCalc) return true;
    if (ASetting.bShowSetting) {
        if (ASetting.Host) {
            const TSymbolLookGuard ALook(ASetting.Host);
            const TScopedValue<bool> ABeam(Nbx4Globals().DocOptions.bAutoBeam, false);
            // Y grows downwards, so the host is placed above the syllable, by the length that a
            // coefficient of 0.5 stands for in the document options.
            ASetting.Host->SetPos(TGPPointF {C.X, C.Y - DocOptions_CoefYToLength(0.5f)});
            ASetting.Host->SetColor(GPColor_WithAlpha(cGrey, 128));
            ASetting.Host->SetHighlighted(false);
            ASetting.Host->Update(true);
            ASetting.Host->Draw(G.Get(), 1.0f, 1.0f);
        }
        TRkGDIPlusDrawing::DrawCrossDashedLine(G.Get(), C, GPColor_WithAlpha(cGrey, 64));
        TRkGDIPlusDrawing::DrawRectangle_Dashed_Hair(G.Get(), ABounds, GPColor_WithAlpha(cRed, 96));
    }
    // A plain Draw, because DrawSymbol_NoAuxBackground would rebuild the syllable after the
    // underline flag has gone back. The syllable also keeps its own colour.
    ALyric->Draw(G.Get(), 1.0f, 1.0f);
    return true;
}

// ---- Family 4 ------------------------------------------------------------------------------------

void DrawFontTextToCanvas_LT(QImage &ACanvas, const TGPFont &AFont, const QString &AText, bool bOnlyCalc,
    QRect &ARect, TGPColor AColor, const QPoint &APt)
{
    const TPreviewGraphics G(&ACanvas);
    const TGPPointF W = G.ToWorld(APt);
    // The typographic format leaves out the extra space that GDI+ otherwise puts around a string.
    // Measuring and drawing must use the same format, or ARect would not match the text.
    const TGPStringFormat AFormat = TGPStringFormat::GenericTypographic();
    ARect = G.ToDevice(G.Get()->MeasureString(AText, &AFont, W, AFormat));
    if (!bOnlyCalc) G.Get()->DrawString(AText, &AFont, W, AFormat, TGPBrush(AColor));
}

void DrawPathToImage(TRkImage *AImage, const TGPGraphicsPath &APath, const TGPRectF &ARect, float AScale,
    TGPColor AColor, bool bDrawBounds, bool bFit)
{
    // With nothing to draw the control keeps its former picture, and the check for an empty area
    // also protects the divisions below. ARect must be the bounds of APath in the path's own
    // coordinates; it is not worked out here.
    if (!AImage || APath.GetPointCount() == 0 || ARect.IsEmptyArea()) return;
    ClearImage(AImage);
    QImage &APicture = AImage->Picture();
    const float Wmm = Preview_Pixel2mm(APicture, APicture.width());
    const float Hmm = Preview_Pixel2mm(APicture, APicture.height());
    const TPreviewGraphics G(&APicture);
    const float s = bFit ? AScale * std::min(Wmm / ARect.Width, Hmm / ARect.Height) : 1.0f;
    G.Get()->ScaleTransform(s, s);
    // Also holds for content larger than the picture: without bFit, a path 60 wide in a picture 50
    // mm wide starts at -5 and is cut by the same amount on both sides.
    const TGPRectF ATarget {(Wmm / s - ARect.Width) / 2, (Hmm / s - ARect.Height) / 2, ARect.Width, ARect.Height};
    if (bDrawBounds) TRkGDIPlusDrawing::DrawRectangle_Dashed_Hair(G.Get(), ATarget, GPColor_WithAlpha(cRed, 96));
    // The move is applied to a copy, so the caller's path stays where it was and can be drawn
    // again.
    TGPGraphicsPath AMoved = APath;
    TGPMatrix AMatrix;
    AMatrix.Translate(ATarget.X - ARect.X, ATarget.Y - ARect.Y, MatrixOrderAppend);
    AMoved.Transform(AMatrix);
    G.Get()->FillPath(TGPBrush(AColor), AMoved);
}

void DrawTitleItemTextToImage(TRkImage *AImage, TNbx4SectionTitleItemType AType, const QString &AText, float AScale,
    TGPColor AColor, bool bDrawBounds, bool bFit)
{
    // Text of blanks alone counts as empty and leaves the control's picture untouched.
    if (!AImage || AText.trimmed().isEmpty()) return;
    TGPGraphicsPath APath;
    TGPRectF ARect;
    {
        // The path is built on a graphics without a device. Its scope closes before
        // DrawPathToImage opens its own graphics, and the path and its bounds are carried over in
        // the two locals.
        const TPreviewGraphics AMeasure(nullptr);
        TitleBlock_CreatePath_SingleItem(AType, AText, TGPPointF {0.0f, 0.0f}, APath, false, ARect);
    }
    DrawPathToImage(AImage, APath, ARect, AScale, AColor, bDrawBounds, bFit);
}
