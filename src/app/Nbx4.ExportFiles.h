#pragma once
// Writing the score out of the program: the pages as picture files, a PDF file and a Word document
// (.docx of page pictures), and the melody as a Standard MIDI File; and the print target of a
// printer. Every file is written whole or not at all: when writing fails, an earlier file of that
// name stays as it was and the reason is given back.

#include "MyUtils.Range.h"
#include "Nbx4.SimpleBuffer.Draw.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

class QImage;
class QPrinter;
class TNbx4SimpleBuffer;

// A printer as the target of a print job: the whole paper (no printable-area offset), the paper of
// the document, the job's name, and the job cancelled after a fault.
class TNbx4PrinterTarget : public TNbx4PrintTarget
{
public:
    explicit TNbx4PrinterTarget(QPrinter *APrinter);

    void SetJobTitle(const QString &ATitle) override;
    void SetPaperSize(float AWidth, float AHeight) override;
    void Abort(QPainter &APainter) override;

private:
    QPrinter *FPrinter;
};

class TNbx4ExportFiles
{
public:
    // The pages (0-based) a print dialog's choice stands for: all pages, the caret's page for the
    // selection (and the current page), or the dialog's pages AFromPage to AToPage (1-based).
    static TRkRange GetPrintPageRange(
        int32_t APrintRange, int32_t AFromPage, int32_t AToPage, int32_t APageCount, int32_t ACaretPage);

    // One page as a picture at ADpi: the paper's size in pixels rounded half to even, drawn as
    // printed (page number and ground as the options say), on a transparent ground with
    // bTransparent.
    static QImage PageImage(TNbx4SimpleBuffer &ABuffer, int32_t APageIndex, float ADpi, bool bTransparent);
    // The files of a picture export: the chosen name for one page; for several, the page number
    // before the extension ("歌曲-1.png", "歌曲-2.png", ...).
    static QStringList ImageFileNames(const QString &AFileName, int32_t APageCount);
    // Writes every page as a picture file of AFormat ("png", "gif", "jpg", "bmp", "tif") at ADpi,
    // under the names of ImageFileNames. Stops at the first file that cannot be written, naming it
    // in AFailedFile.
    static bool WriteImages(TNbx4SimpleBuffer &ABuffer, const QString &AFileName, const QString &AFormat, float ADpi,
        bool bTransparent, QString &AFailedFile, QString &AError);
    // Every page into a PDF file through the page printing; ADocFileName names the document in the
    // job's title.
    static bool WritePdf(
        TNbx4SimpleBuffer &ABuffer, const QString &AFileName, const QString &ADocFileName, QString &AError);
    // A Word document (.docx) on pages of the document's paper, each holding that page as a
    // picture at ADpi.
    static bool WriteWordDoc(TNbx4SimpleBuffer &ABuffer, const QString &AFileName, float ADpi, QString &AError);
    // The whole melody as the bytes of a Standard MIDI File, with the play window's settings (the
    // voices and the solo part), one track for each part's channel; empty when there is nothing to
    // play (a score without notes). The play settings stay as they were.
    static QByteArray MidiFileBytes(TNbx4SimpleBuffer &ABuffer);
};
