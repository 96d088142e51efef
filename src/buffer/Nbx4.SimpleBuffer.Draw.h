#pragma once
// What the drawing of the score buffer takes besides the buffer: the options of one page drawn, the
// place of the sign marker, the texts of the page number, and the device a print job writes to.

#include "Nbx4.Basic.AppOptions.h"
#include "Nbx4.GDIPlus.Bitmap.h"
#include "Nbx4.GDIPlus.Types.h"

#include <QString>

class QPagedPaintDevice;
class QPainter;

// How one page is drawn.
struct TrecNbx4DrawOptions
{
    bool bFillBkGnd = false; // fill the paper with the background colour
    bool bPageNumber = false; // the printed page number (default: the head-and-foot option)
    bool bWaterMark = false; // carried for the callers; the page drawing does not read it
    bool bNotFillWhite = false; // a background of 0x00FFFFFF is neither filled nor marked
    const TGPBitmap *ABkGndImage = nullptr; // drawn at the page origin before the symbols; not owned

    // The defaults, the page number and watermark as the application options say.
    void SetToDefault();
};

// The top-left corner of a sign-marker picture of ASize on the last page: C is the paper's layout
// rectangle, L the rectangle of the score's last line.
TGPPointF SignMarker_GetDrawPos(
    TPageSignMarkerDrawPos APos, const TGPRectF &C, const TGPRectF &L, const TGPSizeF &ASize);

// The text of the page number of page APageIndex (0-based) of APageCount: "___ 2 / 5 ___", or with
// the document's name "song (2/5)".
QString PageNumber_GetText(int32_t APageIndex, int32_t APageCount, bool bIncludeFileName, const QString &ADocName);
// The document's name in the page number: its file name without folder and extension, or for a
// document never saved the song title or "新建文档".
QString PageNumber_GetDocName();

// A picture file read once and kept while the file stays the same (its name, size and time); a null
// bitmap when it cannot be read.
const TGPBitmap &Draw_GetCachedImage(const QString &AFileName);

// The device of a print job: a printer, a PDF writer or anything that pages. Pages are placed from the
// paper's corner (the whole paper, not the printable area). The editor window may derive from it to
// give a printer its job name and abort.
class TNbx4PrintTarget
{
public:
    explicit TNbx4PrintTarget(QPagedPaintDevice *ADevice)
        : FDevice(ADevice)
    {
    }
    virtual ~TNbx4PrintTarget() = default;

    virtual void SetJobTitle(const QString &ATitle);
    // The paper in millimetres, without margins.
    virtual void SetPaperSize(float AWidth, float AHeight);
    // Begins the document on APainter; false when the device cannot be opened.
    virtual bool BeginDoc(QPainter &APainter);
    virtual void NewPage();
    virtual void EndDoc(QPainter &APainter);
    // Gives up the job after a fault; the painter is ended.
    virtual void Abort(QPainter &APainter);
    // Device units per pixel of 1200 dpi. A PDF writer is set to cPdfUnitsPerPixel: the graphics then
    // puts solid fills on whole units (within 1/19200 inch of their place), written as short whole
    // numbers, which roughly halves the page streams the writer compresses, while pens keep the pixel
    // of 1200 dpi (Nbx4.GDIPlus.Graphics.cpp). 1 for every other device, whose resolution stays.
    virtual int32_t UnitsPerPixel() const;
    static constexpr int32_t cPdfUnitsPerPixel = 8;

protected:
    QPagedPaintDevice *FDevice;
};
