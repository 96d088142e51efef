// Drawing the score: pages to the page view or any graphics in millimetres, the screen-only
// auxiliary information, the underline connections and the colours of the coloured display mode.

#include "Nbx4.SimpleBuffer.Draw.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.SimpleBuffer.UnderlineConnect.h"

#include "MyUtils.GDIPlus.Common.h"
#include "MyUtils.GDIPlus.Drawing.h"
#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.MusicFont.h"
#include "Nbx4.GDIPlus.Brush.h"
#include "Nbx4.GDIPlus.Graphics.h"
#include "Nbx4.GDIPlus.Pen.h"
#include "Nbx4.Melody.PlayInfo.h"
#include "Nbx4.Symbol.BasicView.h"
#include "Nbx4.Symbol.Note.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPaintDevice>
#include <QPainter>
#include <QScopeGuard>

#include <algorithm>
#include <map>
#include <optional>

namespace {

// Keeps the low 24 bits of the colour and puts AAlpha in the top byte, so 0xFF112233 with alpha 64
// becomes 0x40112233. The alpha is cast to the colour type before the shift, so the shift does not
// run in a signed int.
TGPColor WithAlpha(TGPColor AColor, uint8_t AAlpha)
{
    return (AColor & 0x00FFFFFFu) | (TGPColor(AAlpha) << 24);
}

float MainDigitHeight()
{
    return Nbx4Globals().DocOptions.Param_MainDigit.Height;
}

// The options hold a height and a width-to-height ratio, and the width is derived from them at
// each call: height 4 with ratio 0.5 gives 2. Changed options therefore count at the next drawing.
float MainDigitWidth()
{
    const TrecNbx4DocOptionsParam_Digit &D = Nbx4Globals().DocOptions.Param_MainDigit;
    return D.Height * D.WHRatio;
}

// A text of the auxiliary font placed by its anchor and filled; returns its box.
TGPRectF FillAuxText(TGPGraphics *g, const QString &AText, const TGPPointF &APt, TTextRectPos APos, TGPColor AColor)
{
    // The path is filled in by the font call already placed at the anchor, so it needs no
    // transform of its own. The box it returns lets Draw_BarNumberAndLineNumber start the next
    // mark at the right edge of the previous one.
    TGPGraphicsPath Path;
    const TGPRectF R = Nbx4MusicFont().GetCachedTextPath_AtPos(g, fuAuxInfo, AText, APt, APos, Path);
    g->FillPath(TGPBrush(AColor), Path);
    return R;
}

} // namespace

// ---- Records and pure placement rules ------------------------------------------------------------

void TrecNbx4DrawOptions::SetToDefault()
{
    *this = TrecNbx4DrawOptions();
    // These follow the application options at the moment of the call, after the whole record has
    // been reset. A record that is merely constructed does not read them, which is how
    // Draw_PageToImage without page options differs from the screen.
    bPageNumber = Nbx4Globals().AppOptions.Page.HeadAndFoot.bEnable;
    bWaterMark = Nbx4Globals().AppOptions.Page.WaterMark.bEnable;
}

// C is the area the picture is laid out in and L the box of the last line; the picture goes
// between L's bottom and C's bottom. With C from x 20 to 190 and down to 280, L's bottom at 200
// and a picture of 30 by 20, x is 160, 90 or 20 for right, middle or left, and y is 200, 230 or
// 260 for top, middle or bottom.
TGPPointF SignMarker_GetDrawPos(
    TPageSignMarkerDrawPos APos, const TGPRectF &C, const TGPRectF &L, const TGPSizeF &ASize)
{
    const float XRight = C.GetRight() - ASize.Width;
    const float XMiddle = (C.GetRight() + C.GetLeft()) / 2.0f - ASize.Width / 2.0f;
    const float XLeft = C.GetLeft();
    const float YTop = L.GetBottom();
    const float YMiddle = (C.GetBottom() + L.GetBottom()) / 2.0f - ASize.Height / 2.0f;
    const float YBottom = C.GetBottom() - ASize.Height;
    switch (APos) {
    case ssdpRightTop:
        return TGPPointF {XRight, YTop};
    case ssdpRightMiddle:
        return TGPPointF {XRight, YMiddle};
    case ssdpRightBottom:
        return TGPPointF {XRight, YBottom};
    case ssdpMiddleTop:
        return TGPPointF {XMiddle, YTop};
    case ssdpMiddleMiddle:
        return TGPPointF {XMiddle, YMiddle};
    case ssdpMiddleBottom:
        return TGPPointF {XMiddle, YBottom};
    case ssdpLefTop:
        return TGPPointF {XLeft, YTop};
    case ssdpLeftMiddle:
        return TGPPointF {XLeft, YMiddle};
    case ssdpLefBottom:
        return TGPPointF {XLeft, YBottom};
    }
    // Reached for a value outside the nine places; the picture then goes to the page's corner.
    return TGPPointF {0.0f, 0.0f};
}

// APageIndex counts from 0 and the text from 1: index 0 of 3 pages reads "___ 1 / 3 ___", or "Name
// (1/3)" with the document name.
QString PageNumber_GetText(int32_t APageIndex, int32_t APageCount, bool bIncludeFileName, const QString &ADocName)
{
    if (bIncludeFileName) return QStringLiteral("%1 (%2/%3)").arg(ADocName).arg(APageIndex + 1).arg(APageCount);
    return QStringLiteral("___ %1 / %2 ___").arg(APageIndex + 1).arg(APageCount);
}

QString PageNumber_GetDocName()
{
    // QFileInfo::fileName keeps the last part of the path, so no folder names reach the page.
    return QFileInfo(AutoGetFileName(QString())).fileName();
}

// Pictures of the page are read on their first use and kept while their file is unchanged, so that a
// repaint never reads a file. Only the GUI thread draws.
const TGPBitmap &Draw_GetCachedImage(const QString &AFileName)
{
    // What one picture file looked like when it was last read, together with the picture. A size
    // of -1 matches no file on disk, so a fresh entry is loaded at its first use.
    struct TEntry
    {
        qint64 Size = -1;
        QDateTime Modified;
        TGPBitmap Image;
    };
    // No entry is ever erased, and std::map does not move its nodes, so a returned reference stays
    // valid for the life of the program. A later reload assigns into the same entry, so whoever
    // still holds the reference sees the new picture. There is no lock, hence the need to stay on
    // one thread.
    static std::map<QString, TEntry> Cache;
    static const TGPBitmap NullImage;
    const QFileInfo Info(AFileName);
    // A missing file gets the shared null picture and no cache entry, so callers have to test
    // IsNull before they use its size or resolution.
    if (!Info.isFile()) return NullImage;
    // The absolute path is the key, so a relative and a full name of the same file share one
    // entry.
    TEntry &E = Cache[Info.absoluteFilePath()];
    // Size and modification time are both compared, and a null picture also leads back to the
    // file: one that could not be loaded is tried again at the next call.
    if (E.Size != Info.size() || E.Modified != Info.lastModified() || E.Image.IsNull()) {
        E.Size = Info.size();
        E.Modified = Info.lastModified();
        E.Image = TGPBitmap::FromFile(AFileName);
    }
    return E.Image;
}

namespace {

// The part of the page (world millimetres) where a symbol can still leave a pixel: the device's
// pixels, two more on every side, mapped back through the painter's transforms. Only pictures and
// windows are cut this way; a PDF, a printer or a recorded picture takes every symbol, since its
// size says nothing of what is seen. None means that every symbol is drawn.
std::optional<QRectF> VisibleWorldRect(const TGPGraphics *g)
{
    const QPainter *P = g ? g->GetPainter() : nullptr;
    const QPaintDevice *D = P ? P->device() : nullptr;
    if (!D) return std::nullopt;
    const int Type = D->devType();
    if (Type != QInternal::Image && Type != QInternal::Pixmap && Type != QInternal::Widget) return std::nullopt;
    bool bInvertible = false;
    // The combined transform leads from page millimetres to device pixels, so its inverse leads
    // back. A transform without an inverse, such as a scale of zero, gives no rectangle, and
    // nothing is cut.
    const QTransform ToWorld = P->combinedTransform().inverted(&bInvertible);
    if (!bInvertible) return std::nullopt;
    // A device 100 pixels wide is taken from -2 to 102, which is why 4 is added to the width and
    // not 2. Under a rotation mapRect returns the enclosing upright rectangle, so the area can
    // only come out larger, never too small.
    return ToWorld.mapRect(QRectF(-2.0, -2.0, D->width() + 4.0, D->height() + 4.0));
}

// Whether the symbol, drawn at its place, may leave ink in the visible rectangle: its ink and its
// layout box (a highlight fills it), widened by 1 mm and ten times its widest pen (mitred corners).
bool SymbolMayShow(TNbx4Symbol &S, const std::optional<QRectF> &AVisible)
{
    if (!AVisible) return true;
    // Both boxes depend on the symbol's current layout, so callers run Update on the symbol before
    // asking.
    TGPRectF R = S.BlackBoxWithPos();
    const TGPRectF B = S.BoundsWithPos();
    TGPRectF::Union(R, R, B);
    float Pen = 0.0f;
    for (int32_t i = 0; i < S.ElementsCount(); ++i)
        if (const TNbx4SymbolElementStrokePath *Stroke = S.ReadElement(i).AsStrokePath())
            Pen = std::max(Pen, Stroke->PenWidth());
    // A widest pen of 0.2 mm gives a margin of 3 mm on every side. The fixed 1 mm matters too: it
    // gives an empty box some extent, whereas QRectF::intersects answers false for a null
    // rectangle and the symbol would be left out.
    const double M = 1.0 + 10.0 * Pen;
    return QRectF(R.X - M, R.Y - M, R.Width + 2 * M, R.Height + 2 * M).intersects(*AVisible);
}

} // namespace

// ---- Pages ---------------------------------------------------------------------------------------

void TNbx4SimpleBuffer::Draw_AllSymbols_ToDisplay_3()
{
    // The target is the current graphics, which the caller has to set beforehand; without one
    // nothing is drawn.
    const IGPGraphics &G = GetCurrGraphics();
    if (!G) return;
    TrecNbx4DrawOptions Options;
    Options.SetToDefault();
    // A view port without a size means that the visible part is unknown, so the pages are all
    // drawn rather than none.
    const bool bCull = ViewPortArea.Width > 0.0f && ViewPortArea.Height > 0.0f;
    // The index serves both the pages and their view rectangles, and the two counts may differ for
    // a while, so the smaller one ends the loop.
    const int32_t N = std::min<int32_t>(GetPagesCount(), int32_t(PageRectArray_View.size()));
    for (int32_t i = 0; i < N; ++i) {
        const TGPRectF &R = PageRectArray_View[i];
        if (bCull && !R.IntersectsWith(ViewPortArea)) continue;
        // The page's origin is given back also when a symbol fails to draw.
        G->TranslateTransform(R.X, R.Y);
        // Runs at the end of each turn of the loop, and reads R only then. R refers into
        // PageRectArray_View, so that array must not change while the page is being drawn, or the
        // move back would not match the move out.
        const auto MoveBack = qScopeGuard([&] { G->TranslateTransform(-R.X, -R.Y); });
        Draw_AllSymbolsToPage_3(G.get(), i, Options);
        // Comes after the page so that the aids lie on top of the symbols. The printer and picture
        // routines call Draw_AllSymbolsToPage_3 directly, which keeps these aids off paper.
        Draw_AuxInfo_3(G.get(), i);
    }
}

// Paints one page from back to front: background, page picture, page symbols, page number, title
// block, lines, sign picture. Everything is in millimetres from the page's corner, so the caller
// must already have moved the origin there. A new layer covers whatever is drawn before it, so its
// place in this order matters.
void TNbx4SimpleBuffer::Draw_AllSymbolsToPage_3(TGPGraphics *g, int32_t APageIndex, const TrecNbx4DrawOptions &AOptions)
{
    if (!g || !Page_CheckIndex(APageIndex)) return;
    const TrecNbx4DocOptions &Doc = Nbx4Globals().DocOptions;
    const TrecNbx4ApplicationOptions_Page &PageOptions = Nbx4Globals().AppOptions.Page;

    if (AOptions.bFillBkGnd) {
        const TGPColor C = PageOptions.Color.GetColor_BackGnd();
        if (!(AOptions.bNotFillWhite && C == 0x00FFFFFFu)) {
            const TGPRectF Paper = Doc.Param_Paper.GetPaperRect();
            if (Nbx4Globals().RuntimeOptions.bHighlightedMode
                && PageOptions.Color.HighlightedMode_GetBackGndIsGradientFill())
                TRkGDIPlusCommon::FillRectWithGradient(g, Paper, C);
            else
                TRkGDIPlusDrawing::FillRect_WorldUnit(g, Paper, C);
            // A dot of the background colour just past the paper's far corner: devices that clip the
            // drawing to its ink then still keep the whole paper.
            TRkGDIPlusDrawing::DrawRectangle_Dashed_Hair(g, TGPRectF {Paper.Width, Paper.Height, 0.1f, 0.1f}, C);
        }
    }
    if (AOptions.ABkGndImage && !AOptions.ABkGndImage->IsNull()) g->DrawImage(*AOptions.ABkGndImage, 0.0f, 0.0f);

    // Page symbols are not grouped by page: the whole page buffer is walked for each page, and
    // each symbol's own page index decides. Buffer order is therefore the stacking order within a
    // page.
    for (int32_t i = 0; i < PageBuffer_GetCount(); ++i)
        if (PageBuffer_GetPageIndex(i) == APageIndex) Draw_PageSymbol_2(g, i);

    // Whether a number appears is the caller's choice through AOptions, but whether the file name
    // goes with it is read from the application options.
    if (AOptions.bPageNumber) DrawPageNumber_3(g, APageIndex, PageOptions.HeadAndFoot.bIncludeFileName, false, false);

    if (APageIndex == 0 && !IsEmpty_Title())
        Draw_TitleBlock_2(
            g, PageOptions.Color.GetColor_TitleBlock_Title(), PageOptions.Color.GetColor_TitleBlock_Other());

    // Without page ranges no lines can be found for the page. The background, page symbols, number
    // and title block are already drawn by now; the lines and the sign picture are left out.
    if (PageRangeArray.empty()) return;
    const TRkRange Lines = Page_GetLineIndexRange(APageIndex);
    if (Lines.IsValid()) {
        // The page's attachments are found once through its symbols' attach-index lists; each line
        // then looks at those only, so that drawing a page does not grow with the length of the score.
        int32_t First = -1, Last = -1;
        // Finds the span from the first to the last basic symbol on the page. Lines with symbols
        // 10 to 19 and 20 to 34 give First 10 and Last 34, so 25 symbols are searched below. Empty
        // lines are passed over, and First stays -1 when the page has no symbols at all.
        for (int32_t L = Lines.StartIndex; L < Lines.StartIndex + Lines.Length; ++L) {
            const TRkRange R = Line_GetBasicIndexRange(L);
            if (R.IsInvalidOrEmpty()) continue;
            First = First < 0 ? R.StartIndex : std::min(First, R.StartIndex);
            Last = std::max(Last, R.GetEndIndex());
        }
        const std::vector<int32_t> PageAttach =
            First >= 0 ? Attach_GetIndexesAnchoredIn(TRkRange {First, Last - First + 1}) : std::vector<int32_t> {};
        const TRkRange LyricRun = Lyric_GetAttachIndexRange();
        // The notes of a line are drawn before its attachments, which therefore lie over them. The
        // attachment list and the lyric run are the same for each line; Draw_Attach_2 picks out
        // what belongs to the line.
        for (int32_t L = Lines.StartIndex; L < Lines.StartIndex + Lines.Length; ++L) {
            Draw_Basic_2(g, L);
            if (Line_CheckIndex(L)) Draw_Attach_2(g, Line_GetBasicIndexRange(L), PageAttach, LyricRun);
        }
    }

    TGPRectF Sign;
    // The sign is placed by the last line of the score, so it belongs to the last page alone. Sign
    // is filled only when SignMarker_GetRect returns true, and && keeps the two in that order.
    if (APageIndex >= GetPagesCount() - 1 && SignMarker_GetRect(Sign))
        g->DrawImage(Draw_GetCachedImage(PageOptions.SignMarker.GetImageFile()), Sign.X, Sign.Y);
}

bool TNbx4SimpleBuffer::SignMarker_GetRect(TGPRectF &ARect) const
{
    const TrecNbx4ApplicationOptions_Page_SignMarker &Sign = Nbx4Globals().AppOptions.Page.SignMarker;
    // The test for lines has to come before LineInfoArray.back() below, which needs an array that
    // is not empty. On every false return ARect is left as the caller passed it.
    if (!Sign.bEnable || Line_GetCount() == 0) return false;
    const TGPBitmap &Image = Draw_GetCachedImage(Sign.GetImageFile());
    if (Image.IsNull()) return false;
    // Pixels become millimetres through the picture's own resolution: 600 pixels at 300 dpi are
    // 50.8 mm. The same file saved at another resolution takes a different size on the page.
    const TGPSizeF Size {Image.GetWidth() * 25.4f / Image.GetHorizontalResolution(),
        Image.GetHeight() * 25.4f / Image.GetVerticalResolution()};
    const TGPPointF P = SignMarker_GetDrawPos(
        Sign.DrawPos, Nbx4Globals().DocOptions.Param_Paper.GetLayoutRect(), LineInfoArray.back().Bounds.Layout, Size);
    ARect = TGPRectF {P.X, P.Y, Size.Width, Size.Height};
    return true;
}

void TNbx4SimpleBuffer::DrawPageNumber_3(
    TGPGraphics *g, int32_t APageIndex, bool bIncludeFileName, bool bForAuxInfo, bool bForPdf)
{
    (void)bForPdf;
    if (!g) return;
    const TrecNbx4DocOptionsParam_Paper &Paper = Nbx4Globals().DocOptions.Param_Paper;
    // The faint number of the auxiliary information never carries the file name, and the name is
    // looked up only when it will be shown.
    const bool bWithName = bIncludeFileName && !bForAuxInfo;
    const QString Text
        = PageNumber_GetText(APageIndex, GetPagesCount(), bWithName, bWithName ? PageNumber_GetDocName() : QString());
    TGPColor C = Nbx4Globals().AppOptions.Page.Color.GetColor_PageNumber();
    // An alpha of 64 out of 255 makes it about a quarter opaque, which sets it apart from a number
    // that will be printed.
    if (bForAuxInfo) C = WithAlpha(C, 64);
    // The text is centred across the paper with its baseline halfway into the bottom margin: on
    // paper of 210 by 297 with a margin of 20, the anchor is at (105, 287).
    FillAuxText(g, Text, TGPPointF {Paper.Width / 2.0f, Paper.Height - Paper.MarginBottom / 2.0f}, rpMiddleBaseline, C);
}

void TNbx4SimpleBuffer::Draw_PageSymbol_2(TGPGraphics *g, int32_t APageSymbolIndex)
{
    TNbx4Symbol *S = PageBuffer_GetSymbol(APageSymbolIndex);
    if (!g || !S) return;
    S->Update(false);
    S->Draw(g, 1.0f, 1.0f);
}

void TNbx4SimpleBuffer::Draw_TitleBlock_2(TGPGraphics *g, TGPColor AColor_Title, TGPColor AColor_Other)
{
    if (!g) return;
    for (size_t Group = 0; Group < TitleBlockPathes.size(); ++Group) {
        // The paths come in groups, and the group's position carries its meaning: group 1 takes
        // the title colour, all others the second colour. Whoever fills TitleBlockPathes has to
        // keep that order.
        const TGPBrush Brush(Group == 1 ? AColor_Title : AColor_Other);
        for (const TGPGraphicsPath &P : TitleBlockPathes[Group]) g->FillPath(Brush, P);
    }
}

// ---- Lines -----------------------------------------------------------------------------------------

void TNbx4SimpleBuffer::Draw_Basic_2(TGPGraphics *g, int32_t ALineIndex)
{
    if (!g) return;
    const TRkRange Line = Line_GetBasicIndexRange(ALineIndex);
    if (!Line.IsValid() || Line.Length <= 0) return;
    // Outside the coloured mode the line goes through in one piece, so its underlines may join
    // from end to end and share one colour.
    if (!Nbx4Globals().RuntimeOptions.bHighlightedMode) {
        Draw_Basic_2(g, Line);
        return;
    }
    // In the coloured mode the line is cut at the accompaniment passages, so that underlines never
    // join melody and accompaniment and each piece's underlines take that piece's colour. Only the
    // first two passages that meet the line cut it; later ones fall into the last piece.
    const int32_t LineEnd = Line.StartIndex + Line.Length - 1;
    // Cuts a passage down to its part on this line and tells whether there is one. On a line of
    // symbols 20 to 39, a passage 35 to 50 becomes 35 to 39, while 45 to 50 gives a start of 45
    // past the end of 39 and is refused, with AOut unchanged.
    auto Meet = [&](const TRkRange &R, TRkRange &AOut) {
        if (!R.IsValid() || R.Length <= 0) return false;
        const int32_t S = std::max(R.StartIndex, Line.StartIndex);
        const int32_t E = std::min(R.StartIndex + R.Length - 1, LineEnd);
        if (S > E) return false;
        AOut = TRkRange::Create2(S, E);
        return true;
    };
    int32_t Next = Line.StartIndex;
    size_t k = 0;
    TRkRange A;
    for (; k < AccompMarkerRangeArray.size(); ++k)
        if (Meet(AccompMarkerRangeArray[k], A)) break;
    if (k < AccompMarkerRangeArray.size()) {
        Draw_Basic_2(g, TRkRange::Create2(Next, A.StartIndex - 1));
        Draw_Basic_2(g, A);
        Next = A.StartIndex + A.Length;
        TRkRange B;
        // The second passage is looked for in the very next entry only, so AccompMarkerRangeArray
        // has to be in score order for the pieces to follow one another.
        if (k + 1 < AccompMarkerRangeArray.size() && Meet(AccompMarkerRangeArray[k + 1], B)) {
            Draw_Basic_2(g, TRkRange::Create2(Next, B.StartIndex - 1));
            Draw_Basic_2(g, B);
            Next = B.StartIndex + B.Length;
        }
    }
    // Next is still the line's start when no passage met the line, so this one call then draws all
    // of it.
    Draw_Basic_2(g, TRkRange::Create2(Next, LineEnd));
}

void TNbx4SimpleBuffer::Draw_Basic_2(TGPGraphics *g, const TRkRange &ABasicIndexRange)
{
    if (!g || !ABasicIndexRange.IsValid() || ABasicIndexRange.Length <= 0) return;
    if (!Basic_CheckIndex(ABasicIndexRange)) return;
    // Depends on the graphics' transform at this moment, so it is worked out again for each call
    // and not kept between pages.
    const std::optional<QRectF> Visible = VisibleWorldRect(g);
    TGPColor UnderlineColor = 0;
    bool bFirstNote = true;
    for (int32_t i = ABasicIndexRange.StartIndex; i < ABasicIndexRange.StartIndex + ABasicIndexRange.Length; ++i) {
        TNbx4Symbol *S = Basic_GetSymbol(i);
        if (!S) continue;
        S->Update(false);
        // Update runs even for a symbol that is then not drawn, because the visibility test reads
        // its boxes and the underlines below are built from the whole range, not just the visible
        // part.
        if (SymbolMayShow(*S, Visible)) S->Draw(g, 1.0f, 1.0f);
        // The first note gives its colour whether or not it was drawn; otherwise underlines could
        // change colour as the view scrolls. Without a note in the range the colour stays 0.
        if (bFirstNote && S->IsNote()) {
            UnderlineColor = S->Color();
            bFirstNote = false;
        }
    }
    // With automatic beaming the notes leave their underlines out and the line draws them joined.
    if (Nbx4Globals().DocOptions.bAutoBeam) {
        // The connections must be brought up to date before the rectangles are asked for, and
        // after the loop above has updated the symbols they come from.
        _UnderlineConnect_Update(ABasicIndexRange);
        Draw_Underlines_2(g, _UnderlineConnect_GetRectArray_Notes(ABasicIndexRange), UnderlineColor);
    }
}

// The rule shared with the temporary voice (Nbx4.Symbol.BasicView.h).
bool Nbx4UnderlineConnectsNext(const TNbx4SimpleBuffer &ABuffer, int32_t AIndex, int32_t ALast)
{
    return ABuffer.Basic_View().UnderlineConnectsNext(AIndex, ALast);
}

void TNbx4SimpleBuffer::_UnderlineConnect_Update(const TRkRange &ABasicIndexRange)
{
    Basic_View().UnderlineConnect_Update(ABasicIndexRange);
}

void TNbx4SimpleBuffer::Draw_Underlines_2(
    TGPGraphics *g, const std::vector<TGPRectF> &AUnderlineRectArray, TGPColor AColor)
{
    if (!g) return;
    const TGPBrush Brush(AColor);
    // Each rectangle is filled as a path of its own, so the fill rule of a path never has to deal
    // with two that overlap.
    for (const TGPRectF &R : AUnderlineRectArray) {
        TGPGraphicsPath P;
        P.AddRectangle(R);
        g->FillPath(Brush, P);
    }
}

void TNbx4SimpleBuffer::Draw_Attach_2(TGPGraphics *g, int32_t ALineIndex)
{
    if (!g || !Line_CheckIndex(ALineIndex)) return;
    // For a single line: the range overload looks up the attachments itself.
    // Draw_AllSymbolsToPage_3 uses the longer overload instead, with a list found once for the
    // page.
    Draw_Attach_2(g, Line_GetBasicIndexRange(ALineIndex));
}

std::vector<int32_t> TNbx4SimpleBuffer::Attach_GetIndexesAnchoredIn(const TRkRange &ABasicIndexRange) const
{
    // Reached through the attach-index lists of the range's symbols, group by group, so that no
    // caller walks the whole attach buffer; answered in attach-buffer order (the drawing order).
    std::vector<int32_t> Indexes;
    // The range is cut to the buffer at both ends: start 5 and length 10 with 12 symbols ends
    // before 12, and the loop lifts a negative start to 0. BasicBuffer is then indexed without
    // another check.
    const int32_t End = std::min(ABasicIndexRange.StartIndex + ABasicIndexRange.Length, Basic_GetCount());
    for (int32_t b = std::max(0, ABasicIndexRange.StartIndex); b < End; ++b) {
        const TrecNbx4CalcInfo_AttachmentsInfo &Info = BasicBuffer[b]->CalcInfo.AttachmentsInfo;
        for (const TrecNbx4CalcInfo_AttachmentsInfoItem *Group :
            {&Info.Articulations, &Info.Arcs, &Info.FangZis, &Info.Lyrics, &Info.Attachments})
            Indexes.insert(Indexes.end(), Group->AttachIndexArray.begin(), Group->AttachIndexArray.end());
    }
    std::sort(Indexes.begin(), Indexes.end());
    // std::unique removes only neighbours that are equal, so the sort has to come first. Without
    // this step an attachment listed in two groups or by two symbols would be drawn twice.
    Indexes.erase(std::unique(Indexes.begin(), Indexes.end()), Indexes.end());
    return Indexes;
}

void TNbx4SimpleBuffer::Draw_Attach_2(TGPGraphics *g, const TRkRange &ABasicIndexRange)
{
    if (!g || !ABasicIndexRange.IsValid() || ABasicIndexRange.Length <= 0) return;
    Draw_Attach_2(g, ABasicIndexRange, Attach_GetIndexesAnchoredIn(ABasicIndexRange), Lyric_GetAttachIndexRange());
}

void TNbx4SimpleBuffer::Draw_Attach_2(TGPGraphics *g, const TRkRange &ABasicIndexRange,
    const std::vector<int32_t> &AAttachIndexes, const TRkRange &ALyricAttachIndexRange)
{
    if (!g || !ABasicIndexRange.IsValid() || ABasicIndexRange.Length <= 0) return;
    const std::optional<QRectF> Visible = VisibleWorldRect(g);
    TGPColor UnderlineColor = 0;
    for (int32_t i : AAttachIndexes) {
        const int32_t B = Attach_GetBasicIndex(i);
        // The list may cover a whole page, so each line keeps just the attachments whose basic
        // symbol lies in its own range. One reached from several lines is thus drawn once, with
        // the line it is anchored in.
        if (B < ABasicIndexRange.StartIndex || B >= ABasicIndexRange.StartIndex + ABasicIndexRange.Length) continue;
        // AttachBuffer is indexed directly here, so AAttachIndexes must hold current indexes; a
        // list kept from before an edit of the buffer would not do.
        TNbx4Symbol *S = AttachBuffer[i].Symbol.get();
        if (!S) continue;
        S->Update(false);
        if (SymbolMayShow(*S, Visible)) S->Draw(g, 1.0f, 1.0f);
        // The first colour other than 0 in the list's order, from a symbol drawn or not, becomes
        // the colour of the lyric underlines; 0 serves as "none yet".
        if (UnderlineColor == 0) UnderlineColor = S->Color();
    }
    Draw_Underlines_2(g,
        _UnderlineConnect_GetRectArray_Lyrics(ABasicIndexRange, ALyricAttachIndexRange, AAttachIndexes),
        UnderlineColor);
}

// ---- Auxiliary information (screen only) -----------------------------------------------------------

void TNbx4SimpleBuffer::Draw_AuxInfo_3(TGPGraphics *g, int32_t APageIndex)
{
    if (!g || !Page_CheckIndex(APageIndex)) return;
    const TrecNbx4AuxInfoOptions &Aux = Nbx4Globals().RuntimeOptions.AuxInfo;
    // With headers and footers on, the page already has its number from Draw_AllSymbolsToPage_3,
    // and a second one would land on the same spot.
    if (Aux.ShowPageNumber && !Nbx4Globals().AppOptions.Page.HeadAndFoot.bEnable)
        DrawPageNumber_3(g, APageIndex, false, true, false);
    if (PageRangeArray.empty()) return;
    const TRkRange Lines = Page_GetLineIndexRange(APageIndex);
    if (!Lines.IsValid()) return;
    // The graphics already stands at the page's corner, so this offset is not used for drawing. It
    // only carries line boxes into view coordinates for the comparison with ScoreArea.
    const TGPPointF Origin = size_t(APageIndex) < PageRectArray_View.size()
        ? PageRectArray_View[APageIndex].GetLocation()
        : TGPPointF {0.0f, 0.0f};
    const bool bCull = ScoreArea.Width > 0.0f && ScoreArea.Height > 0.0f;
    for (int32_t L = Lines.StartIndex; L < Lines.StartIndex + Lines.Length; ++L) {
        if (!Line_CheckIndex(L)) continue;
        // A copy, since the shift by the page's origin must not reach LineInfoArray, which stays
        // in page coordinates.
        TGPRectF Black = LineInfoArray[L].Bounds.Black;
        Black.X += Origin.X;
        Black.Y += Origin.Y;
        if (bCull && !Black.IntersectsWith(ScoreArea)) continue;
        Draw_BarNumberAndLineNumber(g, L, Aux.ShowBarNumber, Aux.ShowLineNumber);
        Draw_RulesCheckIndicator_Arc(g, L);
    }
    Draw_RulesCheckIndicator_Page(g, APageIndex);
    Draw_HealthCheckupIndicator(g, APageIndex);
}

void TNbx4SimpleBuffer::Draw_BarNumberAndLineNumber(
    TGPGraphics *g, int32_t ALineIndex, bool bBarNumber, bool bLineNumber)
{
    if (!g || !(bBarNumber || bLineNumber) || Basic_IsEmpty() || !Line_CheckIndex(ALineIndex)) return;
    // The top byte 0x80 makes these marks about half transparent, so that music under them can
    // still be read.
    constexpr TGPColor Grey = 0x80808080u, Blue = 0x800000FFu, Red = 0x80FF0000u;
    if (bLineNumber) {
        TrecNbx4LineAuxInfo Info;
        Line_GetAuxInfo_System(ALineIndex, Info);
        // The middle of the main digits, since y grows downwards: a baseline at 50 with digits 4
        // high gives 48. The text starts at x 0, the left edge of the paper.
        const float Y = LineInfoArray[ALineIndex].BaselineY - 0.5f * MainDigitHeight();
        TGPRectF R = FillAuxText(g, GetLineNumberOfLine(ALineIndex), TGPPointF {0.0f, Y}, rpLeftMiddle, Grey);
        // Each mark follows the previous text on the same middle line.
        auto Mark = [&](const QString &AText, TGPColor AColor) {
            // R is taken over by each new mark, so the order of the calls below is the order from
            // left to right, and a mark that is left out leaves no gap.
            R = FillAuxText(g, AText, TGPPointF {R.GetRight(), Y}, rpLeftMiddle, AColor);
        };
        // A line numbered 12 that ends with a Return and is indented reads "12BI". B is grey when
        // the line is justified horizontally and blue otherwise; L is blue when all symbols are
        // locked and grey when only some are; J turns red when the last barline is not justified.
        // An empty line can show no mark but I.
        if (!Info.bIsEmpty && Info.bWithReturn)
            Mark(QStringLiteral("B"), Line_GetJustifyHorz(ALineIndex) ? Grey : Blue);
        if (Info.bWithIndent) Mark(QStringLiteral("I"), Blue);
        if (!Info.bIsEmpty && (Info.bWithAWLockedSymbol || Info.bAllSymbolsAWLocked))
            Mark(QStringLiteral("L"), Info.bAllSymbolsAWLocked ? Blue : Grey);
        if (!Info.bIsEmpty && Info.bJustify) Mark(QStringLiteral("J"), Info.bLastBarlineNoJustify ? Red : Blue);
    }
    if (bBarNumber) {
        const TRkRange M = LineInfoArray[ALineIndex].MeasureIndexRange;
        if (M.IsValid())
            for (int32_t i = M.StartIndex; i < M.StartIndex + M.Length; ++i)
                Draw_RulesCheckIndicator_BarNumber(g, i, ALineIndex);
    }
}

// A measure too wide for one line is numbered once, where it begins, and framed on each of its lines.
void TNbx4SimpleBuffer::Draw_RulesCheckIndicator_BarNumber(TGPGraphics *g, int32_t AMeasureIndex, int32_t ALineIndex)
{
    if (!g || !Measure_CheckIndex(AMeasureIndex)) return;
    const TrecNbx4MeasureInfoItem &M = MeasureInfoArray[AMeasureIndex];
    // A negative line index asks for the line to be found from the measure; the loop over a line's
    // measures passes its own line, so that a split measure is handled on each of them.
    const int32_t Line = ALineIndex >= 0 ? ALineIndex : GetLineIndexFromMeasureIndex(AMeasureIndex);
    const TRkRange Here = TRkRange::Intersect(M.BasicIndexRange, Line_GetBasicIndexRange(Line));
    if (Here.IsInvalidOrEmpty()) return;
    const TrecNbx4AuxInfoOptions &Aux = Nbx4Globals().RuntimeOptions.AuxInfo;
    // Anything other than fine or maybe takes the error colour, detBigError included; that kind
    // alone also gets a frame below.
    const TGPColor C = M.ErrorType == detFine ? Aux.Color_BarNumber_Fine
        : M.ErrorType == detMaybe             ? Aux.Color_BarNumber_Maybe
                                              : Aux.Color_BarNumber_Error;
    if (Here.StartIndex == M.BasicIndexRange.StartIndex) {
        const TNbx4Symbol *First = Basic_GetSymbol(M.BasicIndexRange.StartIndex);
        // The offset is counted in main digits, so the number keeps its place beside the music
        // when the digit size changes: a Y coefficient of -1.5 with digits 4 high puts it 6 mm
        // above the symbol's position.
        const TGPPointF P {First->Pos().X + Aux.BarNumberPosCoef.X * MainDigitWidth(),
            First->Pos().Y + Aux.BarNumberPosCoef.Y * MainDigitHeight()};
        FillAuxText(g, GetBarNumberOfMeasure(AMeasureIndex), P, rpLeftTop, C);
    }
    if (Aux.ShowRulesCheckLyricMarker && M.ErrorType == detBigError)
        _Draw_RulesCheckIndicator_Bounds(g, Basic_GetNoteBounds_RectAtPage_Range(Here).Rect, 1.0f);
}

void TNbx4SimpleBuffer::Draw_RulesCheckIndicator_Arc(TGPGraphics *g, int32_t ALineIndex) const
{
    (void)g;
    (void)ALineIndex;
}

void TNbx4SimpleBuffer::_Draw_RulesCheckIndicator_Bounds(TGPGraphics *g, const TGPRectF &ABounds, float ADelta) const
{
    if (!g || !Nbx4Globals().RuntimeOptions.AuxInfo.ShowRulesCheckLyricMarker) return;
    // Written as "not greater than zero" so that a NaN size ends here as well as an empty or
    // negative one.
    if (!(ABounds.Width > 0.0f) || !(ABounds.Height > 0.0f)) return;
    TGPRectF R = ABounds;
    R.Inflate(ADelta, ADelta);
    TRkGDIPlusDrawing::DrawRectangle_Dashed_Hair(g, R, Nbx4Globals().RuntimeOptions.AuxInfo.Color_RulesCheckMarker);
}

// ---- Editing indicators ------------------------------------------------------------------------------

void TNbx4SimpleBuffer::Highlight_Clear()
{
    // Has to run before Clear, since it is handed the highlight that is about to be emptied; the
    // other way round it would receive nothing worth keeping.
    LastNonEmtpyHighlight_Update(InternalStatus.Highlight);
    InternalStatus.Highlight.Clear();
}

void TNbx4SimpleBuffer::_Draw_RulesCheckInicator_FromSymbol(TGPGraphics *g, TNbx4Symbol *ASymbol, bool bFrame) const
{
    if (!g || !ASymbol || !Nbx4Globals().RuntimeOptions.AuxInfo.ShowRulesCheckLyricMarker) return;
    const TGPRectF R = ASymbol->BoundsWithPos();
    if (bFrame) {
        _Draw_RulesCheckIndicator_Bounds(g, R, 1.0f);
        return;
    }
    const float CX = R.X + R.Width / 2.0f;
    const float Y = R.GetBottom() + 1.0f;
    const TGPPen Pen(Nbx4Globals().RuntimeOptions.AuxInfo.Color_RulesCheckMarker, 0.5f);
    g->DrawLine(Pen, TGPPointF {std::min(R.GetLeft(), CX - 1.5f), Y}, TGPPointF {std::max(R.GetRight(), CX + 1.5f), Y});
}

// A dashed line from the basic symbol a highlighted attachment hangs on to the attachment.
void TNbx4SimpleBuffer::DrawHighlightSymbolIndicator()
{
    const IGPGraphics &G = GetCurrGraphics();
    TNbx4Symbol *A = Attach_GetSymbol(Highlight_GetAttachIndex());
    if (!G || !A) return;
    // Read only after the null test above. The index leads to the basic symbol, and that symbol's
    // page is used for both ends of the line, so the attachment's position is taken as lying on
    // the same page.
    const int32_t Source = A->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex;
    const TNbx4Symbol *S = Basic_GetSymbol(Source);
    const int32_t Page = GetPageIndexFromBasicIndex(Source);
    if (!S || Page < 0) return;
    const TGPPointF P1 = PagePosToViewPos(PageRectArray_View, TrecNbx4PagePos::Create(Page, S->Pos()));
    const TGPPointF P2 = PagePosToViewPos(PageRectArray_View, TrecNbx4PagePos::Create(Page, A->Pos()));
    TRkGDIPlusDrawing::DrawDashedLine(G.get(), P1, P2, 0x80800080u);
}

// A star right above every symbol whose advance width is locked, on the pages in view only (the
// stars stand inside their page), so that a repaint does not grow with the length of the score.
void TNbx4SimpleBuffer::DrawAWCoefLockedIndicator()
{
    const IGPGraphics &G = GetCurrGraphics();
    if (!G) return;
    const bool bCull = ViewPortArea.Width > 0.0f && ViewPortArea.Height > 0.0f;
    const int32_t N = std::min<int32_t>(GetPagesCount(), int32_t(PageRectArray_View.size()));
    for (int32_t Page = 0; Page < N; ++Page) {
        if (bCull && !PageRectArray_View[Page].IntersectsWith(ViewPortArea)) continue;
        const TRkRange Lines = Page_GetLineIndexRange(Page);
        if (!Lines.IsValid()) continue;
        for (int32_t L = Lines.StartIndex; L < Lines.StartIndex + Lines.Length; ++L) {
            const TRkRange Range = Line_GetBasicIndexRange(L);
            if (!Range.IsValid()) continue;
            for (int32_t i = Range.StartIndex; i < Range.StartIndex + Range.Length; ++i) {
                TNbx4Symbol *S = Basic_GetSymbol(i);
                if (!S || !S->AWCoefIsLocked()) continue;
                const TGPRectF R = S->BoundsWithPos();
                // Symbol boxes are in page coordinates and no page offset is set on the graphics
                // here, so each point is converted for its page. The star begins at the box's
                // right edge, with its top 1 mm above the box.
                const TGPPointF P = PagePosToViewPos(
                    PageRectArray_View, TrecNbx4PagePos::Create(Page, TGPPointF {R.GetRight(), R.GetTop() - 1.0f}));
                FillAuxText(G.get(), QStringLiteral("*"), P, rpLeftTop, 0x800000FFu);
            }
        }
    }
}

void TNbx4SimpleBuffer::DrawPageBreakMarker()
{
    const IGPGraphics &G = GetCurrGraphics();
    if (!G) return;
    const float PaperWidth = Nbx4Globals().DocOptions.Param_Paper.Width;
    const int32_t N = std::min<int32_t>(int32_t(PageRangeArray.size()), int32_t(PageRectArray_View.size()));
    for (int32_t p = 0; p < N; ++p) {
        const TRkRange Lines = Page_GetLineIndexRange(p);
        if (Lines.IsInvalidOrEmpty()) continue;
        const int32_t L = Lines.StartIndex + Lines.Length - 1;
        // A page break is a property of a paragraph, and it counts only where the paragraph ends,
        // at a line with a Return. A page that ends in the middle of a paragraph gets no marker.
        if (!Line_CheckIndex(L) || !Line_IsWithReturn(L)) continue;
        if (!Paragraph_GetPageBreak(GetParagraphIndexFromLineIndex(L))) continue;
        const TGPPointF O = PageRectArray_View[p].GetLocation();
        const float Y = O.Y + LineInfoArray[L].Bounds.Layout.GetBottom();
        TRkGDIPlusDrawing::DrawDashedLine(G.get(), TGPPointF {O.X, Y}, TGPPointF {O.X + PaperWidth, Y}, 0x80800080u);
    }
}

void TNbx4SimpleBuffer::DrawPlayingNoteIndicator()
{
    const IGPGraphics &G = GetCurrGraphics();
    const TNbx4Symbol *Note = Basic_GetSymbol(BasicBufferIndexOfPlayingNote);
    // This also covers the time when no note is playing and the index leads to no symbol.
    if (!G || !Note || !Note->IsNote()) return;
    const int32_t Line = GetLineIndexFromBasicIndex(BasicBufferIndexOfPlayingNote);
    const int32_t Page = GetPageIndexFromLineIndex(Line);
    // Both the line and the page are checked here, because below the page indexes
    // PageRectArray_View, which may be shorter than the list of pages.
    if (!Line_CheckIndex(Line) || !Page_CheckIndex(Page) || size_t(Page) >= PageRectArray_View.size()) return;
    // The whole system of the note; only the solo part's line when one part plays alone and the
    // system has a line for it.
    int32_t Top = Line, Bottom = Line;
    // Top and Bottom start as the note's own line, so a line that no system range contains still
    // gets an indicator of its own height.
    for (const TRkRange &Sys : SystemLineRangeArray)
        if (Sys.IsValid() && Line >= Sys.StartIndex && Line < Sys.StartIndex + Sys.Length) {
            Top = Sys.StartIndex;
            Bottom = Sys.StartIndex + Sys.Length - 1;
            break;
        }
    const int32_t SoloPart = Melody_PlayInfo().PartIndexOfSolo;
    const int32_t SoloLine
        = SoloPart < 0 ? -1 : System_GetLineIndex(System_GetSystemLineIndexFromLineIndex(Line), SoloPart);
    // With no solo part SoloLine is -1, which fails this check and leaves the whole system in
    // place. The same happens when the system has no line for the part.
    if (Line_CheckIndex(SoloLine)) Top = Bottom = SoloLine;
    if (!Line_CheckIndex(Top) || !Line_CheckIndex(Bottom)) return;
    const TrecNbx4LineInfoItem *T = &LineInfoArray[Top];
    const TrecNbx4LineInfoItem *B = &LineInfoArray[Bottom];
    const TGPPointF O = PageRectArray_View[Page].GetLocation();
    const float X = O.X + Note->Pos().X;
    // The bar reaches half a digit height past the ink at each end: with digits 4 high, 2 mm above
    // the top line and 2 mm below the bottom one.
    const float H = 0.5f * MainDigitHeight();
    TGPPen Pen(0x60FF0000u, 2.0f);
    G->DrawLine(
        Pen, TGPPointF {X, O.Y + T->Bounds.Black.GetTop() - H}, TGPPointF {X, O.Y + B->Bounds.Black.GetBottom() + H});
}

// The frame and cursor live in the page view's device pixels, so the page view turns the voice's
// bounds into them; the current graphics draws there with its transforms put aside for the moment.
void TNbx4SimpleBuffer::DrawWithinSymbolEditStatusIndicator()
{
    const IGPGraphics &G = GetCurrGraphics();
    const INbx4PageView *View = Nbx4Globals().Services.PageView;
    if (!G || !View || !WithinSymbolEdit_GetEnable() || !WithinSymbolEdit_IsBranch() || !WithinSymbolEdit_IsValid())
        return;
    const int32_t AttachIndex = InternalStatus.WithinSymbolEditStatusInfo.BufferIndex_Branch;
    TNbx4Symbol *Branch = Attach_GetSymbol(AttachIndex);
    const int32_t Page = GetPageIndexFromAttachIndex(AttachIndex);
    if (!Branch || !Page_CheckIndex(Page)) return;
    TrecNbx4RectAtPage Bounds;
    Bounds.Initialize(Page, Branch->BoundsWithPos());
    // The 5 is in device pixels, so the gap between voice and frame looks the same at every zoom.
    const QRect Frame = View->PageRectToDeviceRect(Bounds).adjusted(-5, -5, 5, 5);
    // Transform, page unit and scale are all changed below and given back by Restore at the end. A
    // return added between the two would leave whatever is drawn next in pixel units.
    const TGPGraphicsState State = G->Save();
    G->ResetTransform();
    G->SetPageUnit(UnitPixel);
    G->SetPageScale(1.0f);
    TGPPen Pen(0xFF0000FFu, 1.0f);
    Pen.SetDashStyle(DashStyleDash);
    G->DrawRectangle(Pen, GPRectF_FromQRectF(QRectF(Frame)));
    QRect Cursor;
    if (WithinSymbolEdit_GetCursorRect_View(Cursor))
        G->FillRectangle(TGPBrush(0xFF00FF00u), GPRectF_FromQRectF(QRectF(Cursor)));
    G->Restore(State);
}

// ---- Coloured display mode -----------------------------------------------------------------------------

// Barlines take the barline colour, every other basic symbol AColor; with bIncludeAttachSymbol every
// attachment of each symbol takes AColor too, braces the brace colour.
void TNbx4SimpleBuffer::HighlightedMode_SetColor_BasicIndexRange(
    const TRkRange &ARange, TGPColor AColor, bool bIncludeAttachSymbol)
{
    if (!ARange.IsValid() || !Basic_CheckIndex(ARange)) return;
    const TrecNbx4ApplicationOptions_Page_Color &Colors = Nbx4Globals().AppOptions.Page.Color;
    for (int32_t i = ARange.StartIndex; i < ARange.StartIndex + ARange.Length; ++i) {
        TNbx4Symbol *S = Basic_GetSymbol(i);
        // The range check above stands in for a null test on each symbol, so it must stay ahead of
        // this loop.
        S->SetColor(S->IsBarline() ? Colors.HighlightedMode_GetColor_Barline() : AColor);
        if (!bIncludeAttachSymbol) continue;
        for (int32_t A : S->CalcInfo.AttachmentsInfo.GetAllAttachIndexArray()) {
            TNbx4Symbol *Attach = Attach_GetSymbol(A);
            if (Attach) Attach->SetColor(Attach->IsAttachBrace() ? Colors.HighlightedMode_GetColor_Brace() : AColor);
        }
    }
}

// The colours of a one-part line by the kind of each symbol and of its attachments.
void TNbx4SimpleBuffer::HighlightedMode_SetColor_BasicIndexRange_MainMelody(const TRkRange &ARange)
{
    // Where this and the accompaniment colouring touch the same symbols, the one that runs last
    // wins, so accompaniment passages have to be coloured after the line as a whole.
    if (!ARange.IsValid() || !Basic_CheckIndex(ARange)) return;
    const TrecNbx4ApplicationOptions_Page_Color &Colors = Nbx4Globals().AppOptions.Page.Color;
    for (int32_t i = ARange.StartIndex; i < ARange.StartIndex + ARange.Length; ++i) {
        TNbx4Symbol *S = Basic_GetSymbol(i);
        switch (S->SymbolType()) {
        case sbstNote:
            S->SetColor(Colors.HighlightedMode_GetColor_Melody());
            break;
        case sbstBarline:
            S->SetColor(Colors.HighlightedMode_GetColor_Barline());
            break;
        case sbstText:
            // Text standing in a line with notes is coloured like accompaniment; in a line without
            // any note it counts as plain text.
            S->SetColor(Line_HasNote(GetLineIndexFromBasicIndex(i))
                    ? Colors.HighlightedMode_GetColor_SinglePart_AccompMelody()
                    : Colors.HighlightedMode_GetColor_Text());
            break;
        case sbstMeter:
            S->SetColor(Colors.HighlightedMode_GetColor_Text());
            break;
        case sbstAccompMarker:
            S->SetColor(Colors.HighlightedMode_GetColor_SinglePart_AccompMelody());
            break;
        // Other kinds of basic symbol keep the colour they have, though their attachments are
        // still coloured below.
        default:
            break;
        }
        for (int32_t A : S->CalcInfo.AttachmentsInfo.GetAllAttachIndexArray()) {
            TNbx4Symbol *Attach = Attach_GetSymbol(A);
            if (!Attach) continue;
            switch (Attach->SymbolType()) {
            case sbstArc:
            case sbstFangZi:
            case sbstAttachArc:
            case sbstArticulation:
            case sbstAttachFangZi:
            case sbstAttachOften:
            case sbstAttachDynamic:
                Attach->SetColor(Colors.HighlightedMode_GetColor_SinglePart_OftenSymbol());
                break;
            case sbstAttachText:
                // For texts, extensions and branches only an automatic colour is replaced, so one
                // set on the symbol itself survives the coloured mode. The other kinds handled
                // here are recoloured without asking.
                if (Attach->IsAutoColor()) Attach->SetColor(Colors.HighlightedMode_GetColor_SinglePart_OtherSymbol());
                break;
            case sbstAttachExtend:
                if (Attach->IsAutoColor()) Attach->SetColor(Colors.HighlightedMode_GetColor_SinglePart_FingerSymbol());
                break;
            case sbstAttachBranch:
                if (Attach->IsAutoColor()) Attach->SetColor(Colors.HighlightedMode_GetColor_SinglePart_AccompMelody());
                break;
            case sbstAttachBrace:
                Attach->SetColor(Colors.HighlightedMode_GetColor_Brace());
                break;
            case sbstLyric: {
                // By the first verse number of the syllable's verse line (a compound verse by its first).
                const TRkRange Numbers = Lyric_GetVerseNumberRangeFromAttachIndex(A);
                // A verse line numbered 2 to 3 takes the colour of verse 2; a syllable with no
                // valid number range takes that of number 0.
                Attach->SetColor(Colors.HighlightedMode_GetColor_Lyric(Numbers.IsValid() ? Numbers.StartIndex : 0));
                break;
            }
            default:
                break;
            }
        }
    }
}

void TNbx4SimpleBuffer::HighlightedMode_SetColor_BasicIndexRange_AccompMelody(const TRkRange &ARange)
{
    if (!ARange.IsValid()) return;
    // The last argument takes the attachments along, so lyrics and signs of the passage get the
    // accompaniment colour too, apart from braces, which keep their own.
    HighlightedMode_SetColor_BasicIndexRange(
        ARange, Nbx4Globals().AppOptions.Page.Color.HighlightedMode_GetColor_SinglePart_AccompMelody(), true);
}

void TNbx4SimpleBuffer::HighlightedMode_SetColor_AccompMelody()
{
    for (const TRkRange &R : AccompMarkerRangeArray)
        if (R.IsValid() && R.Length > 0) HighlightedMode_SetColor_BasicIndexRange_AccompMelody(R);
}

// Memos and title blocks with automatic colour take coloured-mode colours 4 and 1.
void TNbx4SimpleBuffer::HighlightedMode_SetColor_PageSymbol()
{
    const TrecNbx4ApplicationOptions_Page_Color &Colors = Nbx4Globals().AppOptions.Page.Color;
    for (int32_t i = 0; i < PageBuffer_GetCount(); ++i) {
        TNbx4Symbol *S = PageBuffer_GetSymbol(i);
        // A symbol with a colour of its own is left alone, as is any page symbol that is neither
        // memo nor title block.
        if (!S || !S->IsAutoColor()) continue;
        // The colours are picked by the numeric value of the enumeration, so reordering its
        // members would change the colours here without a compiler error.
        if (S->IsMemo()) S->SetColor(Colors.HighlightedMode_GetColor(TNbx5ScoreElementTypeForHilightedMode(4)));
        if (S->IsTitleBlock()) S->SetColor(Colors.HighlightedMode_GetColor(TNbx5ScoreElementTypeForHilightedMode(1)));
    }
}
