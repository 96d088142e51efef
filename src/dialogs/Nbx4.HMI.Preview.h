#pragma once
// The previews of the dialogs: what a dialog will produce, drawn with the real symbol and layout
// code into a picture, in millimetres through the GDI+ layer (page unit millimetre, page scale 1,
// anti-aliased). They never change the document. Four families:
//   1. one symbol, fitted and centred in an image control (DrawSymbolToImage);
//   2. a line of melody given as score text, with an optional line of lyrics, drawn as a one-line
//      score: a temporary voice built on the fly (the DrawABCText... and DrawAttachBranchRec...
//      forms);
//   3. an attachment in its setting: the attached symbol with a grey copy of its host note, the
//      anchor, the offset line and a dashed frame (DrawAttachTextPreview and its kin);
//   4. a text or outline path fitted and centred (DrawPathToImage, DrawTitleItemTextToImage).
// Every form that draws can also only measure (bOnlyCalc): the same rectangle, nothing drawn.
// A canvas is a picture drawn on directly; an image control is a TRkImage, whose picture is sized
// to the control and cleared white before a drawing. Device points and rectangles are in pixels of
// the picture; "world" points in millimetres of the graphics.
// While a preview draws, the switches it flips for one drawing (the two auxiliary background
// colours, the document's automatic beaming, the lyric underline switch) are put back on every way
// out, also when a symbol fails to build.

#include "Nbx4.ABC.AttachExtend.h"
#include "Nbx4.ABC.AttachText.h"
#include "Nbx4.ABC.SectionTitle.h"
#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4.GDIPlus.Graphics.h"
#include "Nbx4.Symbol.Common.Lyric.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class TNbx4Symbol;
class TNbx4SymbolAttachBranch;
struct TrecNbx4SymbolAttachBranch;

// ---- The image control ---------------------------------------------------------------------------

// A control that shows a picture as it is (no scaling). The previews size the picture to the control
// and draw into it; the picture keeps the resolution set here, the screen's by default, from which
// the previews turn pixels into millimetres.
class TRkImage : public QWidget
{
    Q_OBJECT

public:
    explicit TRkImage(QWidget *AParent = nullptr);

    QImage &Picture() { return FPicture; }
    const QImage &Picture() const { return FPicture; }
    // A new picture of the control's size (at least 1 x 1) at the resolution, cleared white.
    void SizePictureToControl();
    float PictureDpi() const { return FDpi; }
    void SetPictureDpi(float ADpi);

protected:
    void paintEvent(QPaintEvent *AEvent) override;

private:
    QImage FPicture;
    float FDpi = 96.0f;
};

// A length in pixels of a picture in millimetres, at the picture's own resolution.
float Preview_Pixel2mm(const QImage &APicture, int32_t ALength_Pixel);

// ---- Family 1: one symbol ------------------------------------------------------------------------

// Draws the symbol (built again first) at zoom (AZoomX, AZoomY) about its position, with the
// background boxes of attached and page symbols turned off for the drawing.
void DrawSymbol_NoAuxBackground(TNbx4Symbol *ASymbol, TGPGraphics *AGraphics, float AZoomX = 1.0f, float AZoomY = 1.0f);
// The symbol in the image: with bFit scaled by AScale times the smaller of the two ratios of the
// image's size to the symbol's bounds (else 1), centred; with bDrawBounds the centred bounds framed
// by a dashed red hair-line. A missing symbol or image, or empty bounds, leave the image untouched.
// The symbol's position is moved for the drawing.
void DrawSymbolToImage(TRkImage *AImage, TNbx4Symbol *ASymbol, bool bFit, float AScale, bool bDrawBounds);
// A symbol dialog's preview: the image cleared white, the symbol that ACreate makes coloured black
// and drawn fitted at 0.9 without a frame; a symbol that fails to build leaves the image white.
void DrawSymbolPreviewToImage(TRkImage *AImage, const std::function<std::unique_ptr<TNbx4Symbol>()> &ACreate);

// ---- Family 2: a line of melody ------------------------------------------------------------------

// What a line of melody is drawn from: the voice and lyrics texts, a scale, a colour and the
// sub-style forced on its notes (only with bForceSubStyle).
struct TrecNbx4PreviewMelody
{
    QString VoiceABCText;
    QString LyricsABCText;
    bool bForceSubStyle = false;
    float Scale = 1.0f;
    TGPColor Color = 0xFF000000u;
    TNbx4NoteSubStyle SubStyle = nssNormal;
};

// The temporary voice of the texts, built; none for an empty voice text or a build that fails.
std::unique_ptr<TNbx4SymbolAttachBranch> CreateAttachBranchSymbol_FromABCText(const QString &AVoiceABCText,
    const QString &ALyricsABCText, bool bForceSubStyle, float AScale, TGPColor AColor, TNbx4NoteSubStyle ASubStyle);
std::unique_ptr<TNbx4SymbolAttachBranch> CreateAttachBranchSymbol_FromRec(const TrecNbx4SymbolAttachBranch &ARec);

// World forms: the bounds' left-top at AWorldPt (or, _AtWorldRefPt, the voice's own position at it).
// ARect gets the world rectangle drawn; False (and an empty rectangle) when there is nothing to draw.
bool DrawABCText_AtWorldLT(TGPGraphics *AGraphics, const TrecNbx4PreviewMelody &AMelody, const TGPPointF &AWorldPt,
    bool bOnlyCalc, TGPRectF &ARect);
bool DrawAttachBranchRec_AtWorldLT(TGPGraphics *AGraphics, const TrecNbx4SymbolAttachBranch &ARec,
    const TGPPointF &AWorldPt, bool bOnlyCalc, TGPRectF &ARect);
bool DrawABCText_AtWorldRefPt(TGPGraphics *AGraphics, const TrecNbx4PreviewMelody &AMelody, const TGPPointF &AWorldPt,
    bool bOnlyCalc, TGPRectF &ARect);

// Canvas forms: from a device point of the canvas, giving the device rectangle. _LT puts the
// left-top there, _Center the centre, _LeftVCenter the left edge on the point's X, centred on its Y.
bool DrawABCTextToCanvas_LT(
    QImage &ACanvas, const TrecNbx4PreviewMelody &AMelody, const QPoint &APt, bool bOnlyCalc, QRect &ARect);
bool DrawAttachBranchRecToCanvas_LT(
    QImage &ACanvas, const TrecNbx4SymbolAttachBranch &ARec, const QPoint &APt, bool bOnlyCalc, QRect &ARect);
bool DrawABCTextToCanvas_Center(
    QImage &ACanvas, const TrecNbx4PreviewMelody &AMelody, const QPoint &APt, bool bOnlyCalc, QRect &ARect);
bool DrawAttachBranchRecToCanvas_Center(
    QImage &ACanvas, const TrecNbx4SymbolAttachBranch &ARec, const QPoint &APt, bool bOnlyCalc, QRect &ARect);
bool DrawABCTextToCanvas_LeftVCenter(
    QImage &ACanvas, const TrecNbx4PreviewMelody &AMelody, const QPoint &APt, bool bOnlyCalc, QRect &ARect);
bool DrawAttachBranchRecToCanvas_LeftVCenter(
    QImage &ACanvas, const TrecNbx4SymbolAttachBranch &ARec, const QPoint &APt, bool bOnlyCalc, QRect &ARect);

// Bitmap forms: centred in the bitmap, or left-aligned (the text form 5 pixels from the left border,
// the record form at 0), vertically centred.
bool DrawABCTextToBitmap(QImage &ABitmap, const TrecNbx4PreviewMelody &AMelody, bool bLeftAlign, QRect &ARect);
bool DrawAttachBranchRecToBitmap(QImage &ABitmap, const TrecNbx4SymbolAttachBranch &ARec, bool bLeftAlign, QRect &ARect);

// Image forms: the image sized and cleared white, the line drawn in black.
void DrawABCTextToImage(TRkImage *AImage, const QString &AVoiceABCText, const QString &ALyricsABCText, float AScale,
    bool bLeftAlign, TNbx4NoteSubStyle ASubStyle, bool bForceSubStyle);
void DrawAttachBranchRecToImage(TRkImage *AImage, const TrecNbx4SymbolAttachBranch &ARec, bool bLeftAlign);
// Measured at scale 1, then drawn centred at the smaller ratio of image to line times 0.9.
void DrawABCTextToImage_Fit(TRkImage *AImage, const QString &AVoiceABCText, const QString &ALyricsABCText,
    TNbx4NoteSubStyle ASubStyle, bool bForceSubStyle);
// The voice's position on the device point.
bool DrawABCTextToImage_AtRefPt(
    TRkImage *AImage, const TrecNbx4PreviewMelody &AMelody, const QPoint &APt, QRect &ARect);

// A line of melody with its position at the device point, and one symbol placed at the basic symbol
// ABasicIndex of the line, offset by AOffsetCoef (digit widths and heights), drawn in black at zoom
// (AZoomX, AZoomY) about its position. ARect spans both. The symbol's position and colour are put
// back. Without bOnlyCalc the image is sized and cleared first.
bool DrawABCTextAndSymbolToImage(TRkImage *AImage, const TrecNbx4PreviewMelody &AMelody, const QPoint &APt,
    TNbx4Symbol *ASymbol, int32_t ABasicIndex, const TGPPointF &AOffsetCoef, float AZoomX, float AZoomY,
    bool bOnlyCalc, QRect &ARect);
// The same centred in the image.
bool DrawABCTextAndSymbolToImage_Center(TRkImage *AImage, const TrecNbx4PreviewMelody &AMelody,
    TNbx4Symbol *ASymbol, int32_t ABasicIndex, const TGPPointF &AOffsetCoef, float AZoomX, float AZoomY, QRect &ARect);

// ---- Family 3: an attachment in its setting ------------------------------------------------------

// Where and how an attachment preview shows its symbol: the device point of the host's anchor C, the
// scale, and with bRelativeToHost the symbol at C + the offset coefficients (else at C). With
// bShowSetting the host (grey, automatic beaming off while it is built and drawn) and its companions
// (other symbols on the same note, grey, at their places relative to the host) are drawn at C,
// with the anchor cross, the offset line and a dashed frame around the symbol. Host and companions
// get their position, colour and highlight back.
struct TrecNbx4AttachPreviewSetting
{
    QPoint Pt;
    float Scale = 1.0f;
    bool bRelativeToHost = true;
    bool bShowSetting = true;
    TNbx4Symbol *Host = nullptr;
    std::vector<TNbx4Symbol *> Companions;
    TGPPointF OffsetCoef;
};

// ARect gets the device rectangle of the attached symbol; False when it cannot be built.
bool DrawAttachTextPreview(QImage &ACanvas, const TrecNbx4SymbolAttachText &ARec,
    const TrecNbx4AttachPreviewSetting &ASetting, bool bOnlyCalc, QRect &ARect);
bool DrawAttachExtendPreview(QImage &ACanvas, const TrecNbx4SymbolAttachExtend &ARec,
    const TrecNbx4AttachPreviewSetting &ASetting, bool bOnlyCalc, QRect &ARect);
// One lyric with its underlines, its position on C; the host half a digit height above C.
// OffsetCoef and bRelativeToHost are not used.
bool DrawLyricPreview(QImage &ACanvas, const TrecNbx4SymbolLyric &ARec, const TrecNbx4AttachPreviewSetting &ASetting,
    bool bOnlyCalc, QRect &ARect);

// ---- Family 4: texts and paths -------------------------------------------------------------------

// The string's box in the font with its left-top at the device point; unless bOnlyCalc, the string
// drawn there in AColor.
void DrawFontTextToCanvas_LT(QImage &ACanvas, const TGPFont &AFont, const QString &AText, bool bOnlyCalc,
    QRect &ARect, TGPColor AColor, const QPoint &APt);
// The path (whose bounds are ARect) filled in AColor, fitted (bFit: AScale times the smaller ratio)
// and centred; with bDrawBounds the bounds framed. An empty path or rectangle leaves the image
// untouched.
void DrawPathToImage(TRkImage *AImage, const TGPGraphicsPath &APath, const TGPRectF &ARect, float AScale,
    TGPColor AColor, bool bDrawBounds, bool bFit);
// The outline of one title-block item's text as the title block lays it out; blank text draws
// nothing.
void DrawTitleItemTextToImage(TRkImage *AImage, TNbx4SectionTitleItemType AType, const QString &AText, float AScale,
    TGPColor AColor, bool bDrawBounds, bool bFit);
