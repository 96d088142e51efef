/*
 * Turns the pages of a score buffer into picture files, a PDF or a Word document and its melody
 * into MIDI bytes, and adapts a QPrinter to the program's print target. Picture files and Word
 * pages both go through PageImage, while the PDF runs the same page printing as a print target.
 * Paper size and play settings come from shared program state, not from arguments, so a result
 * depends on the options in force at the call.
 */
#include "Nbx4.ExportFiles.h"

#include "MidiFile.h"
#include "MidiWrite.h"
#include "MyUtils.ImageFile.h"
#include "MyUtils.Windows.h"
#include "MyUtils.Word.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Melody.PlayInfo.h"
#include "Nbx4.SimpleBuffer.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMarginsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>

// ---- Printer -----------------------------------------------------------------------------------------

TNbx4PrinterTarget::TNbx4PrinterTarget(QPrinter *APrinter)
    : TNbx4PrintTarget(APrinter)
    , FPrinter(APrinter)
{
}

void TNbx4PrinterTarget::SetJobTitle(const QString &ATitle)
{
    FPrinter->setDocName(ATitle);
    FPrinter->setCreator(QStringLiteral("Numbrix"));
}

// Full-page mode has to be on before the margins are set, because QPageLayout may otherwise refuse
// margins below the printer's own minimum and keep the old ones.
void TNbx4PrinterTarget::SetPaperSize(float AWidth, float AHeight)
{
    // The painter's origin is the paper's corner, as on every other target.
    FPrinter->setFullPage(true);
    TRkMyUtilsWindows::SetPrinterPaperSize(FPrinter, AWidth, AHeight);
    FPrinter->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void TNbx4PrinterTarget::Abort(QPainter &APainter)
{
    // Ending a painter completes a print job, so the printer is told to drop the job before the
    // base class gets the painter.
    FPrinter->abort();
    TNbx4PrintTarget::Abort(APainter);
}

// ---- Export ------------------------------------------------------------------------------------------

namespace {
// While a page is written out, no symbol shows as highlighted.
class THighlightOff
{
public:
    explicit THighlightOff(TNbx4SimpleBuffer &ABuffer)
        : FBuffer(ABuffer)
        , FHighlight(ABuffer.InternalStatus.Highlight)
    {
        // The copy in FHighlight is taken in the initializer list, before this clears the buffer's
        // highlight.
        ABuffer.Highlight_Clear();
    }
    // Runs on an exception too, so a failed drawing still gives the user's highlight back. The
    // buffer must outlive the guard.
    ~THighlightOff() { FBuffer.InternalStatus.Highlight = FHighlight; }
    THighlightOff(const THighlightOff &) = delete;
    THighlightOff &operator=(const THighlightOff &) = delete;

private:
    TNbx4SimpleBuffer &FBuffer;
    TrecNbx4Highlight FHighlight;
};
} // namespace

TRkRange TNbx4ExportFiles::GetPrintPageRange(
    int32_t APrintRange, int32_t AFromPage, int32_t AToPage, int32_t APageCount, int32_t ACaretPage)
{
    switch (APrintRange) {
    case QPrinter::Selection:
    case QPrinter::CurrentPage:
        // The second argument is a count. With 5 pages a caret page of 7 is clamped to 4, giving
        // that one page. The inner max keeps clamp's bounds in order when the count is 0.
        return TRkRange::Create(std::clamp(ACaretPage, 0, std::max(0, APageCount - 1)), 1);
    case QPrinter::PageRange:
        // From 2 to 4 in the dialog becomes first page 1 and last page 3, counted from 0.
        return TRkRange::Create2(AFromPage - 1, AToPage - 1);
    default:
        break;
    }
    return TRkRange::Create(0, APageCount);
}

QImage TNbx4ExportFiles::PageImage(TNbx4SimpleBuffer &ABuffer, int32_t APageIndex, float ADpi, bool bTransparent)
{
    const TrecNbx4DocOptionsParam_Paper &Paper = Nbx4Globals().DocOptions.Param_Paper;
    // The size the format dialog shows: rounded half to even.
    const int AWidth = std::max(1, int(std::nearbyint(ADpi * Paper.Width / 25.4f)));
    // A height of 297 mm at 300 dpi is 3507.87, so 3508 pixels. The minimum of 1 avoids a null
    // image for a tiny paper or resolution.
    const int AHeight = std::max(1, int(std::nearbyint(ADpi * Paper.Height / 25.4f)));
    QImage AImage(AWidth, AHeight, QImage::Format_ARGB32);
    // Dots per metre, which the image formats store: 300 dpi gives 11811.
    const int ADotsPerMeter = int(std::nearbyint(ADpi / 0.0254f));
    AImage.setDotsPerMeterX(ADotsPerMeter);
    AImage.setDotsPerMeterY(ADotsPerMeter);
    AImage.fill(bTransparent ? Qt::transparent : Qt::white);

    TrecNbx4DrawOptions AOptions;
    AOptions.SetToDefault();
    if (!bTransparent) {
        AOptions.bFillBkGnd = true;
        // The page view is optional. Without one the ground picture stays as SetToDefault left it.
        if (INbx4PageView *AView = Nbx4Globals().Services.PageView) AOptions.ABkGndImage = AView->GetPageBmp();
    }
    THighlightOff AHighlightOff(ABuffer);
    ABuffer.Draw_PageToImage(AImage, APageIndex, ADpi, AOptions);
    return AImage;
}

QStringList TNbx4ExportFiles::ImageFileNames(const QString &AFileName, int32_t APageCount)
{
    if (APageCount <= 1) return {AFileName};
    const QFileInfo AInfo(AFileName);
    // Only the last extension is split off: "a.b.png" with two pages gives "a.b-1.png" and
    // "a.b-2.png". A name without an extension gets only the number.
    const QString ASuffix = AInfo.suffix().isEmpty() ? QString() : u'.' + AInfo.suffix();
    const QString AStem = AInfo.dir().filePath(AInfo.completeBaseName());
    QStringList ANames;
    for (int32_t I = 1; I <= APageCount; ++I) ANames << QStringLiteral("%1-%2%3").arg(AStem).arg(I).arg(ASuffix);
    return ANames;
}

bool TNbx4ExportFiles::WriteImages(TNbx4SimpleBuffer &ABuffer, const QString &AFileName, const QString &AFormat,
    float ADpi, bool bTransparent, QString &AFailedFile, QString &AError)
{
    const QStringList ANames = ImageFileNames(AFileName, ABuffer.GetPagesCount());
    for (int32_t APage = 0; APage < ANames.size(); ++APage) {
        const QImage AImage = PageImage(ABuffer, APage, ADpi, bTransparent);
        if (!TRkMyUtilsImageFile::SaveToFile(AImage, ANames[APage], AFormat, AError)) {
            // Pages written before the failing one stay on disk; nothing is rolled back.
            AFailedFile = ANames[APage];
            return false;
        }
    }
    return true;
}

bool TNbx4ExportFiles::WritePdf(
    TNbx4SimpleBuffer &ABuffer, const QString &AFileName, const QString &ADocFileName, QString &AError)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit, which is what
    // keeps an earlier PDF intact on failure.
    QSaveFile AFile(AFileName);
    if (!AFile.open(QIODevice::WriteOnly)) {
        AError = AFile.errorString();
        return false;
    }
    bool bPrinted = false;
    {
        // The writer holds a pointer to AFile, so the inner block destroys it before the file is
        // committed or cancelled.
        QPdfWriter AWriter(&AFile);
        AWriter.setCreator(QStringLiteral("Numbrix"));
        TNbx4PrintTarget ATarget(&AWriter);
        bPrinted
            = ABuffer.Draw_AllSymbols_ToPrinter(ATarget, TRkRange::Create(0, ABuffer.GetPagesCount()), ADocFileName);
    }
    if (!bPrinted) {
        AFile.cancelWriting();
        AError = QStringLiteral("the pages could not be drawn");
        return false;
    }
    if (!AFile.commit()) {
        AError = AFile.errorString();
        return false;
    }
    return true;
}

bool TNbx4ExportFiles::WriteWordDoc(TNbx4SimpleBuffer &ABuffer, const QString &AFileName, float ADpi, QString &AError)
{
    const TrecNbx4DocOptionsParam_Paper &Paper = Nbx4Globals().DocOptions.Param_Paper;
    TRkDocxDocument ADocument;
    // Each page fills a page of the document: no margins.
    ADocument.SetPageSetup(Paper.Width, Paper.Height, 0, 0);
    const int32_t ACount = ABuffer.GetPagesCount();
    for (int32_t APage = 0; APage < ACount; ++APage) {
        QByteArray APng;
        // Pages are encoded in memory, so a failure here returns before anything is written to
        // AFileName.
        if (!TRkMyUtilsImageFile::Encode(PageImage(ABuffer, APage, ADpi, false), QStringLiteral("png"), APng, AError))
            return false;
        ADocument.AddPicture(APng, Paper.Width, Paper.Height);
        // Breaks go between pages only; one after the last page would add an empty page.
        if (APage + 1 < ACount) ADocument.AddPageBreak();
    }
    return ADocument.SaveToFile(AFileName, &AError);
}

QByteArray TNbx4ExportFiles::MidiFileBytes(TNbx4SimpleBuffer &ABuffer)
{
    // The play window's settings (instruments, solo part), but always the whole score: every part
    // on its channel, each channel a track of the file.
    TrecNbx4Melody_PlayInfo AInfo = Melody_PlayInfo();
    // AInfo is a copy, so widening the range here does not reach the play window.
    AInfo.PlayRange = mprWhole;
    TMidiBuffer AMidiBuffer;
    if (!ABuffer.Melody_MakeBuffer(AMidiBuffer, AInfo)) return QByteArray();
    AMidiBuffer.Update();
    TMidiWrite AWriter;
    // The writer only borrows the local buffer, so the bytes must be taken before this function
    // returns.
    AWriter.MidiBuffer = &AMidiBuffer;
    return AWriter.GetFileBytes();
}
