// Drawing the score to devices of its own: printers and PDF through a print target, pictures through
// an image. The drawing is the same as on screen, page by page in page millimetres.

#include "Nbx4.SimpleBuffer.Draw.h"
#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.GDIPlus.Graphics.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QScopeGuard>

#include <cmath>

// ---- Print target over a paged device ----------------------------------------------------------------

void TNbx4PrintTarget::SetJobTitle(const QString &ATitle)
{
    if (auto *Pdf = dynamic_cast<QPdfWriter *>(FDevice)) Pdf->setTitle(ATitle);
}

void TNbx4PrintTarget::SetPaperSize(float AWidth, float AHeight)
{
    // The page is the whole paper: no margins, so that the painter's origin is the paper's corner.
    const QPageSize Size(QSizeF(AWidth, AHeight), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    FDevice->setPageLayout(QPageLayout(Size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

bool TNbx4PrintTarget::BeginDoc(QPainter &APainter)
{
    if (auto *Pdf = dynamic_cast<QPdfWriter *>(FDevice)) Pdf->setResolution(1200 * UnitsPerPixel());
    return APainter.begin(FDevice);
}

int32_t TNbx4PrintTarget::UnitsPerPixel() const
{
    return dynamic_cast<QPdfWriter *>(FDevice) ? cPdfUnitsPerPixel : 1;
}

void TNbx4PrintTarget::NewPage()
{
    FDevice->newPage();
}

void TNbx4PrintTarget::EndDoc(QPainter &APainter)
{
    APainter.end();
}

void TNbx4PrintTarget::Abort(QPainter &APainter)
{
    if (APainter.isActive()) APainter.end();
}

// ---- Printing ----------------------------------------------------------------------------------------

namespace {

// Puts back on every way out what printing changes of the shared state: the caret of the page view,
// the highlight, the display aids and the current graphics.
class TPrintStateGuard
{
public:
    explicit TPrintStateGuard(TNbx4SimpleBuffer &ABuffer)
        : FBuffer(ABuffer)
        , FPageView(Nbx4Globals().Services.PageView)
        , FbShowCaret(FPageView ? FPageView->GetShowCaret() : false)
        , FHighlight(ABuffer.InternalStatus.Highlight)
        , FAuxInfo(Nbx4Globals().RuntimeOptions.AuxInfo)
        , FGraphics(GetCurrGraphics(), false)
    {
    }
    ~TPrintStateGuard()
    {
        Nbx4Globals().RuntimeOptions.AuxInfo = FAuxInfo;
        FBuffer.InternalStatus.Highlight = FHighlight;
        if (FPageView) FPageView->SetShowCaret(FbShowCaret);
    }
    TPrintStateGuard(const TPrintStateGuard &) = delete;
    TPrintStateGuard &operator=(const TPrintStateGuard &) = delete;

private:
    TNbx4SimpleBuffer &FBuffer;
    INbx4PageView *FPageView;
    bool FbShowCaret;
    TrecNbx4Highlight FHighlight;
    TrecNbx4AuxInfoOptions FAuxInfo;
    TNbx4CurrGraphicsGuard FGraphics; // the current graphics as it was, given back at the end
};

} // namespace

bool TNbx4SimpleBuffer::Draw_AllSymbols_ToPrinter(
    TNbx4PrintTarget &ATarget, const TRkRange &APageRange, const QString &AFileName)
{
    if (!APageRange.IsValid() || APageRange.Length <= 0 || !Page_CheckIndex(APageRange.StartIndex)
        || !Page_CheckIndex(APageRange.StartIndex + APageRange.Length - 1))
        return false;

    TPrintStateGuard Saved(*this);
    if (INbx4PageView *View = Nbx4Globals().Services.PageView) View->SetShowCaret(false);
    Highlight_Clear();
    Nbx4Globals().RuntimeOptions.AuxInfo.SetVisibleToNone();

    const TrecNbx4DocOptionsParam_Paper &Paper = Nbx4Globals().DocOptions.Param_Paper;
    ATarget.SetJobTitle(QStringLiteral("Numbrix - ") + AFileName);
    ATarget.SetPaperSize(Paper.Width, Paper.Height);

    QPainter Painter;
    try {
        if (!ATarget.BeginDoc(Painter)) return false;
        // The graphics gives every stroke its pen; the painter rests without one, so that a PDF writer
        // does not write the resting pen again at each change of transform.
        Painter.setPen(Qt::NoPen);
        TrecNbx4DrawOptions Options;
        Options.SetToDefault();
        Options.bFillBkGnd = true;
        if (INbx4PageView *View = Nbx4Globals().Services.PageView) Options.ABkGndImage = View->GetPageBmp();
        for (int32_t p = APageRange.StartIndex; p < APageRange.StartIndex + APageRange.Length; ++p) {
            if (p > APageRange.StartIndex) ATarget.NewPage();
            IGPGraphics G = std::make_shared<TGPGraphics>(&Painter);
            TNbx4CurrGraphicsGuard Current(G, true);
            Draw_AllSymbolsToPage_3(G.get(), p, Options);
        }
        ATarget.EndDoc(Painter);
        return true;
    } catch (...) {
        try {
            ATarget.Abort(Painter);
        } catch (...) {
        }
        return false;
    }
}

QImage TNbx4SimpleBuffer::Draw_PageToImage(int32_t APageIndex, float ADpi, bool bPageOptions)
{
    const TrecNbx4DocOptionsParam_Paper &Paper = Nbx4Globals().DocOptions.Param_Paper;
    const int W = int(std::ceil(Paper.Width / 25.4f * ADpi));
    const int H = int(std::ceil(Paper.Height / 25.4f * ADpi));
    QImage Image(W, H, QImage::Format_ARGB32);
    const int DotsPerMeter = int(std::nearbyint(ADpi / 0.0254f));
    Image.setDotsPerMeterX(DotsPerMeter);
    Image.setDotsPerMeterY(DotsPerMeter);
    Image.fill(Qt::white);
    TrecNbx4DrawOptions Options;
    if (bPageOptions) {
        Options.SetToDefault();
        Options.bFillBkGnd = true;
    }
    Draw_PageToImage(Image, APageIndex, ADpi, Options);
    return Image;
}

void TNbx4SimpleBuffer::Draw_PageToImage(
    QImage &AImage, int32_t APageIndex, float ADpi, const TrecNbx4DrawOptions &AOptions)
{
    if (!Page_CheckIndex(APageIndex)) return;
    // A picture shows the page as printed: no display aids (Return marks, hidden symbols...).
    TrecNbx4AuxInfoOptions &Aux = Nbx4Globals().RuntimeOptions.AuxInfo;
    const TrecNbx4AuxInfoOptions SavedAux = Aux;
    Aux.SetVisibleToNone();
    const auto RestoreAux = qScopeGuard([&] { Aux = SavedAux; });
    QPainter Painter(&AImage);
    IGPGraphics G = std::make_shared<TGPGraphics>(&Painter, ADpi, ADpi);
    TNbx4CurrGraphicsGuard Current(G, true);
    Draw_AllSymbolsToPage_3(G.get(), APageIndex, AOptions);
}
