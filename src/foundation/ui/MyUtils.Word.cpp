/*
 * Builds a .docx package in memory and writes it to disk. Text, line feeds, page breaks and
 * pictures first gather in a list of paragraphs and a list of PNG byte arrays. Saving turns these
 * into WordprocessingML, adds the fixed package parts and the picture relationships, zips the lot
 * with libzip and hands the bytes to QSaveFile. Typing goes to the last paragraph, so the list
 * must not become empty. The static calls at the end share one process-wide connection and need an
 * order: open, new document, typing and saving, exit.
 */
#include "MyUtils.Word.h"

#include <QSaveFile>
#include <QXmlStreamWriter>

#include <zip.h>

#include <cmath>
#include <memory>
#include <optional>
#include <utility>

namespace
{
// The XML writer finds the prefix for an element by comparing these strings with the declared
// namespaces, and readers identify elements by them, so they must match the format's URIs exactly.
const QString WordNamespace = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
// Used for the attribute that points from a picture to its relationship. The relationship parts
// themselves have a different namespace, written out in their text.
const QString RelNamespace
    = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString DrawingNamespace
    = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");
const QString MainDrawingNamespace = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
const QString PictureNamespace = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture");

// Goes through inches: 25.4 mm to the inch, 1440 twentieths of a point to the inch, rounded to the
// nearest. 210 mm gives 11905.5 and so 11906, 297 mm gives 16838, the same as the default page
// size in the header.
int32_t MmToTwips(float AMm)
{
    return int32_t(std::lround(double(AMm) / 25.4 * 1440.0));
}

// Default entries give a type by file extension, so each added PNG is covered without an entry of
// its own. The main document needs the Override, because its .xml extension alone would make it
// plain XML.
const char ContentTypesXml[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Default Extension="png" ContentType="image/png"/>
<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>
</Types>
)";

// The entry point of the package: a reader follows this relationship to find the main part, so the
// target must equal the part name used in SaveToFile.
const char PackageRelsXml[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>
</Relationships>
)";

// A paragraph's text as runs of text and tabs.
void WriteRuns(QXmlStreamWriter &AXml, const QString &AText)
{
    // An empty paragraph gets no run at all; its paragraph element alone makes the blank line.
    if (AText.isEmpty()) return;
    AXml.writeStartElement(WordNamespace, QStringLiteral("r"));
    // Splitting keeps empty pieces, so no tab is lost: "a", tab, tab, "b" gives the pieces "a",
    // "", "b", written as text, tab, tab, text.
    const QStringList APieces = AText.split(u'\t');
    for (qsizetype I = 0; I < APieces.size(); I++)
    {
        // A tab stands between two pieces, hence before each piece but the first. It must come
        // ahead of the check for an empty piece, or leading, trailing and doubled tabs would
        // vanish.
        if (I > 0) AXml.writeEmptyElement(WordNamespace, QStringLiteral("tab"));
        if (APieces[I].isEmpty()) continue;
        AXml.writeStartElement(WordNamespace, QStringLiteral("t"));
        // Without this attribute a word processor may drop spaces at the start and end of the
        // text.
        AXml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        AXml.writeCharacters(APieces[I]);
        AXml.writeEndElement();
    }
    AXml.writeEndElement();
}

// Packs the parts into a ZIP archive in memory; nothing on failure.
std::optional<QByteArray> ZipParts(const std::vector<std::pair<QByteArray, QByteArray>> &AParts, QString &AError)
{
    zip_error_t AZipError;
    zip_error_init(&AZipError);
    zip_source_t *ABuffer = zip_source_buffer_create(nullptr, 0, 0, &AZipError);
    if (ABuffer == nullptr)
    {
        AError = QString::fromUtf8(zip_error_strerror(&AZipError));
        zip_error_fini(&AZipError);
        return std::nullopt;
    }
    // Owns our reference on every way out. If opening the archive fails, the source still belongs
    // to us and is freed here.
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> AOwnBuffer(ABuffer, &zip_source_free);
    zip_t *AZip = zip_open_from_source(ABuffer, ZIP_TRUNCATE, &AZipError);
    if (AZip == nullptr)
    {
        // The message has to be copied before zip_error_fini, which releases what the error
        // structure holds.
        AError = QString::fromUtf8(zip_error_strerror(&AZipError));
        zip_error_fini(&AZipError);
        return std::nullopt;
    }
    zip_error_fini(&AZipError);
    zip_source_keep(ABuffer); // the archive owns one reference; ours keeps the buffer to read it back
    for (const auto &[AName, AData] : AParts)
    {
        // The last argument 0 means that libzip neither copies nor frees the data. It is read
        // during zip_close, so AParts must stay alive and unchanged until then.
        zip_source_t *APart = zip_source_buffer(AZip, AData.constData(), zip_uint64_t(AData.size()), 0);
        if (APart == nullptr || zip_file_add(AZip, AName.constData(), APart, ZIP_FL_ENC_UTF_8) < 0)
        {
            // zip_file_add takes over the source only when it succeeds; after a failure it is
            // still ours to free.
            if (APart != nullptr) zip_source_free(APart);
            AError = QString::fromUtf8(zip_strerror(AZip));
            // The error text is fetched first, since discarding the archive destroys the object
            // that holds it.
            zip_discard(AZip);
            return std::nullopt;
        }
    }
    // The parts are compressed and written into the buffer here, so this call can fail even though
    // each part was added without error. A failed close leaves the archive open, and it must be
    // discarded.
    if (zip_close(AZip) < 0)
    {
        AError = QString::fromUtf8(zip_strerror(AZip));
        zip_discard(AZip);
        return std::nullopt;
    }

    QByteArray ABytes;
    // After a successful close the archive handle is gone, and the finished ZIP is read through
    // the reference kept above.
    if (zip_source_open(ABuffer) < 0)
    {
        AError = QStringLiteral("the archive cannot be read back");
        return std::nullopt;
    }
    char AChunk[65536];
    zip_int64_t ARead = 0;
    // The loop ends on 0 at the end of the data and on a negative value for an error, so the two
    // are told apart after closing the source.
    while ((ARead = zip_source_read(ABuffer, AChunk, sizeof(AChunk))) > 0)
        ABytes.append(AChunk, qsizetype(ARead));
    zip_source_close(ABuffer);
    if (ARead < 0)
    {
        AError = QStringLiteral("the archive cannot be read back");
        return std::nullopt;
    }
    return ABytes;
}
} // namespace

// ---- The document -----------------------------------------------------------------------------

TRkDocxDocument::TRkDocxDocument()
    : FParagraphs(1)
{
}

// Sorts the text character by character into the last paragraph. "a\r\nb" ends one paragraph,
// while "a\n\rb" ends two, as only CR followed by LF counts as a pair.
void TRkDocxDocument::AddText(const QString &AText)
{
    for (qsizetype I = 0; I < AText.size(); I++)
    {
        const QChar AChar = AText[I];
        if (AChar == u'\r' || AChar == u'\n')
        {
            // Steps over the LF of a CR LF pair, which would otherwise end a second, empty
            // paragraph.
            if (AChar == u'\r' && I + 1 < AText.size() && AText[I + 1] == u'\n') I++;
            LineFeed();
        }
        else if (AChar == u'\t' || AChar.unicode() >= 0x20)
        {
            // Characters that XML cannot carry (a lone half of a surrogate pair, U+FFFE, U+FFFF) are left out.
            if (AChar.isSurrogate())
            {
                // A high half is kept only with the low half right after it. Both are added at
                // once and the index moves past the second, so a low half met on its own here is a
                // stray.
                if (AChar.isHighSurrogate() && I + 1 < AText.size() && AText[I + 1].isLowSurrogate())
                {
                    FParagraphs.back().Text += AChar;
                    FParagraphs.back().Text += AText[++I];
                }
                continue;
            }
            if (AChar.unicode() == 0xFFFE || AChar.unicode() == 0xFFFF) continue;
            FParagraphs.back().Text += AChar;
        }
    }
}

// Calling it repeatedly leaves empty paragraphs behind, which show as blank lines.
void TRkDocxDocument::LineFeed()
{
    FParagraphs.emplace_back();
}

void TRkDocxDocument::AddPageBreak()
{
    // WordprocessingML keeps a section's properties in the section's last paragraph, so the mark
    // goes on the current paragraph before the new one is added. A break at the very end of a
    // document leaves an empty paragraph on a new last page.
    FParagraphs.back().bEndsSection = true;
    FParagraphs.emplace_back();
}

void TRkDocxDocument::AddPicture(const QByteArray &APng, float AWidth, float AHeight)
{
    // The bytes are stored first, so that the list's new size is the 1-based number of this
    // picture: the first one gets 1 and becomes image1.png. Equal pictures are stored once for
    // each call. A width of 50 mm becomes 1800000 EMU.
    FMedia.push_back(APng);
    // EMU: 36000 to the millimetre.
    FParagraphs.back().Pictures.push_back(TPicture {int32_t(FMedia.size()), std::llround(double(AWidth) * 36000.0),
        std::llround(double(AHeight) * 36000.0)});
}

// The values are read when the XML is written, so a call made after page breaks still changes the
// sections before them.
void TRkDocxDocument::SetPageSetup(float AWidth, float AHeight, float AMarginLeftRight, float AMarginTopBottom)
{
    FPageWidth = MmToTwips(AWidth);
    FPageHeight = MmToTwips(AHeight);
    FMarginLeftRight = MmToTwips(AMarginLeftRight);
    FMarginTopBottom = MmToTwips(AMarginTopBottom);
}

// Every section: the page set-up, portrait, starting on a new page; sizes in twentieths of a point.
void TRkDocxDocument::WriteSectionProperties(QXmlStreamWriter &AXml) const
{
    // The format's schema fixes the order of the children: type, page size, margins.
    AXml.writeStartElement(WordNamespace, QStringLiteral("sectPr"));
    // An empty element stays open for attributes until the next element is written, and it takes
    // no writeEndElement.
    AXml.writeEmptyElement(WordNamespace, QStringLiteral("type"));
    AXml.writeAttribute(WordNamespace, QStringLiteral("val"), QStringLiteral("nextPage"));
    AXml.writeEmptyElement(WordNamespace, QStringLiteral("pgSz"));
    AXml.writeAttribute(WordNamespace, QStringLiteral("w"), QString::number(FPageWidth));
    AXml.writeAttribute(WordNamespace, QStringLiteral("h"), QString::number(FPageHeight));
    AXml.writeEmptyElement(WordNamespace, QStringLiteral("pgMar"));
    // Tested on the rounded values, so a margin of a few thousandths of a millimetre counts as
    // zero too. If either margin is not zero, the header and footer distances stay at 851 and 992.
    const bool bNoMargins = FMarginLeftRight == 0 && FMarginTopBottom == 0;
    const QString AHeaderFooter[2] = {
        bNoMargins ? QStringLiteral("0") : QStringLiteral("851"), bNoMargins ? QStringLiteral("0") : QStringLiteral("992")};
    for (const auto &[AName, AValue] : {std::pair {"top", QString::number(FMarginTopBottom)},
             {"right", QString::number(FMarginLeftRight)}, {"bottom", QString::number(FMarginTopBottom)},
             {"left", QString::number(FMarginLeftRight)}, {"header", AHeaderFooter[0]}, {"footer", AHeaderFooter[1]},
             {"gutter", QStringLiteral("0")}})
        AXml.writeAttribute(WordNamespace, QLatin1String(AName), AValue);
    AXml.writeEndElement();
}

// An inline picture in a run of its own, referring to its media part by the relationship
// "rIdImage<N>".
void TRkDocxDocument::WritePicture(QXmlStreamWriter &AXml, const TPicture &APicture) const
{
    // The one number ties the picture together: drawing id, names and relationship id all come
    // from it, which keeps the ids distinct within the document.
    const QString AId = QString::number(APicture.MediaIndex);
    const QString ACx = QString::number(APicture.Width), ACy = QString::number(APicture.Height);
    AXml.writeStartElement(WordNamespace, QStringLiteral("r"));
    AXml.writeStartElement(WordNamespace, QStringLiteral("drawing"));
    AXml.writeStartElement(DrawingNamespace, QStringLiteral("inline"));
    for (const char *ADist : {"distT", "distB", "distL", "distR"}) AXml.writeAttribute(QLatin1String(ADist), QStringLiteral("0"));
    // The size is written twice, here for the space in the line and below for the picture's shape;
    // both take the same values.
    AXml.writeEmptyElement(DrawingNamespace, QStringLiteral("extent"));
    AXml.writeAttribute(QStringLiteral("cx"), ACx);
    AXml.writeAttribute(QStringLiteral("cy"), ACy);
    AXml.writeEmptyElement(DrawingNamespace, QStringLiteral("docPr"));
    AXml.writeAttribute(QStringLiteral("id"), AId);
    AXml.writeAttribute(QStringLiteral("name"), QStringLiteral("Picture ") + AId);
    AXml.writeStartElement(MainDrawingNamespace, QStringLiteral("graphic"));
    AXml.writeStartElement(MainDrawingNamespace, QStringLiteral("graphicData"));
    // Tells the reader which kind of graphic follows; it must be the namespace of the element
    // inside.
    AXml.writeAttribute(QStringLiteral("uri"), PictureNamespace);
    AXml.writeStartElement(PictureNamespace, QStringLiteral("pic"));
    AXml.writeStartElement(PictureNamespace, QStringLiteral("nvPicPr"));
    AXml.writeEmptyElement(PictureNamespace, QStringLiteral("cNvPr"));
    AXml.writeAttribute(QStringLiteral("id"), AId);
    AXml.writeAttribute(QStringLiteral("name"), QStringLiteral("image%1.png").arg(AId));
    AXml.writeEmptyElement(PictureNamespace, QStringLiteral("cNvPicPr"));
    AXml.writeEndElement(); // nvPicPr
    AXml.writeStartElement(PictureNamespace, QStringLiteral("blipFill"));
    AXml.writeEmptyElement(MainDrawingNamespace, QStringLiteral("blip"));
    // Must match the id that SaveToFile writes to the relationships part, or the picture has no
    // image to show.
    AXml.writeAttribute(RelNamespace, QStringLiteral("embed"), QStringLiteral("rIdImage") + AId);
    // Stretches the image over the whole shape, so the size given to AddPicture decides the
    // proportions, whatever the PNG's pixel size.
    AXml.writeStartElement(MainDrawingNamespace, QStringLiteral("stretch"));
    AXml.writeEmptyElement(MainDrawingNamespace, QStringLiteral("fillRect"));
    AXml.writeEndElement(); // stretch
    AXml.writeEndElement(); // blipFill
    AXml.writeStartElement(PictureNamespace, QStringLiteral("spPr"));
    AXml.writeStartElement(MainDrawingNamespace, QStringLiteral("xfrm"));
    AXml.writeEmptyElement(MainDrawingNamespace, QStringLiteral("off"));
    AXml.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
    AXml.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
    AXml.writeEmptyElement(MainDrawingNamespace, QStringLiteral("ext"));
    AXml.writeAttribute(QStringLiteral("cx"), ACx);
    AXml.writeAttribute(QStringLiteral("cy"), ACy);
    AXml.writeEndElement(); // xfrm
    AXml.writeStartElement(MainDrawingNamespace, QStringLiteral("prstGeom"));
    AXml.writeAttribute(QStringLiteral("prst"), QStringLiteral("rect"));
    AXml.writeEmptyElement(MainDrawingNamespace, QStringLiteral("avLst"));
    AXml.writeEndElement(); // prstGeom
    AXml.writeEndElement(); // spPr
    AXml.writeEndElement(); // pic
    AXml.writeEndElement(); // graphicData
    AXml.writeEndElement(); // graphic
    AXml.writeEndElement(); // inline
    AXml.writeEndElement(); // drawing
    AXml.writeEndElement(); // r
}

// Writes one paragraph element for each entry of the list. Text "a", a page break and text "b"
// give two paragraphs and two sets of section properties: one inside the first paragraph, one at
// the end of the body.
QByteArray TRkDocxDocument::DocumentXml() const
{
    QByteArray ABytes;
    QXmlStreamWriter AXml(&ABytes);
    AXml.writeStartDocument(QStringLiteral("1.0"), true);
    // Namespaces declared before the first element land on the root element, so all elements below
    // share these prefixes. The drawing ones are declared only when there are pictures.
    AXml.writeNamespace(WordNamespace, QStringLiteral("w"));
    if (!FMedia.empty()) {
        AXml.writeNamespace(RelNamespace, QStringLiteral("r"));
        AXml.writeNamespace(DrawingNamespace, QStringLiteral("wp"));
        AXml.writeNamespace(MainDrawingNamespace, QStringLiteral("a"));
        AXml.writeNamespace(PictureNamespace, QStringLiteral("pic"));
    }
    AXml.writeStartElement(WordNamespace, QStringLiteral("document"));
    AXml.writeStartElement(WordNamespace, QStringLiteral("body"));
    for (const TParagraph &AParagraph : FParagraphs)
    {
        AXml.writeStartElement(WordNamespace, QStringLiteral("p"));
        if (AParagraph.bEndsSection)
        {
            // Paragraph properties must come before the runs of the paragraph.
            AXml.writeStartElement(WordNamespace, QStringLiteral("pPr"));
            WriteSectionProperties(AXml);
            AXml.writeEndElement();
        }
        // Text and pictures are stored apart, so within a paragraph the text comes first,
        // whichever was added first. A LineFeed between them keeps another order.
        WriteRuns(AXml, AParagraph.Text);
        for (const TPicture &APicture : AParagraph.Pictures) WritePicture(AXml, APicture);
        AXml.writeEndElement();
    }
    // The last section has no closing paragraph; its properties stand as the last child of the
    // body.
    WriteSectionProperties(AXml);
    AXml.writeEndElement();
    AXml.writeEndElement();
    AXml.writeEndDocument();
    return ABytes;
}

bool TRkDocxDocument::SaveToFile(const QString &AFileName, QString *AErrorText) const
{
    // The list owns the bytes of each part, which ZipParts needs while it writes the archive.
    std::vector<std::pair<QByteArray, QByteArray>> AParts {{"[Content_Types].xml", QByteArray(ContentTypesXml)},
        {"_rels/.rels", QByteArray(PackageRelsXml)}, {"word/document.xml", DocumentXml()}};
    if (!FMedia.empty())
    {
        // The main part's relationships: one per picture.
        QByteArray ARels = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
)";
        // The placeholder %1 stands twice in the text and one arg call fills both, so id and file
        // name carry the same number.
        for (size_t I = 1; I <= FMedia.size(); I++)
            ARels += QStringLiteral("<Relationship Id=\"rIdImage%1\" "
                                    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
                                    "Target=\"media/image%1.png\"/>\n")
                         .arg(I)
                         .toUtf8();
        ARels += "</Relationships>\n";
        AParts.emplace_back("word/_rels/document.xml.rels", ARels);
        // The numbers run from 1 and the list from 0, hence I - 1: image1.png holds FMedia[0].
        for (size_t I = 1; I <= FMedia.size(); I++)
            AParts.emplace_back(QStringLiteral("word/media/image%1.png").arg(I).toUtf8(), FMedia[I - 1]);
    }
    QString AError;
    const std::optional<QByteArray> AArchive = ZipParts(AParts, AError);
    if (AArchive)
    {
        QSaveFile AFile(AFileName);
        // QSaveFile writes to a temporary file and replaces the target at commit. When open, a
        // short write or commit fails, the chain stops, and the temporary file is dropped with the
        // object.
        if (AFile.open(QIODevice::WriteOnly) && AFile.write(*AArchive) == AArchive->size() && AFile.commit())
            return true;
        AError = AFile.errorString();
    }
    // Set on failure only; after a success the caller's text is left as it was.
    if (AErrorText != nullptr) *AErrorText = AError;
    return false;
}

// ---- The word-processor calls -----------------------------------------------------------------

namespace
{
struct TWordConnection
{
    bool bOpen = false;
    // Empty until NewDoc, and again after ExitApplication.
    std::optional<TRkDocxDocument> Document;
};

TWordConnection &Connection()
{
    // Created at the first call and kept until the program ends, so the static methods all work on
    // the same document.
    static TWordConnection AConnection;
    return AConnection;
}
} // namespace

// Opening again while a document is current keeps that document.
bool TRkMyUtilsWord::OpenApplication(QString *AErrorText)
{
    Connection().bOpen = true;
    if (AErrorText != nullptr) AErrorText->clear();
    return true;
}

QString TRkMyUtilsWord::GetVersion(bool &bNewFormat)
{
    bNewFormat = true;
    return QStringLiteral("Office Open XML");
}

bool TRkMyUtilsWord::NewDoc()
{
    if (!Connection().bOpen) return false;
    // Replaces the current document, saved or not, with a fresh one of a single empty paragraph.
    Connection().Document.emplace();
    return true;
}

bool TRkMyUtilsWord::AddText(const QString &AText)
{
    // Checking the document is enough: it comes into being only after opening, and closing drops
    // both together.
    if (!Connection().Document) return false;
    Connection().Document->AddText(AText);
    return true;
}

bool TRkMyUtilsWord::LineFeed()
{
    if (!Connection().Document) return false;
    Connection().Document->LineFeed();
    return true;
}

bool TRkMyUtilsWord::AddLineText(const QString &AText)
{
    // Without a document AddText fails and LineFeed is not tried. Line breaks inside the text end
    // paragraphs as well, so "a\nb" fills two paragraphs and leaves a third one open.
    return AddText(AText) && LineFeed();
}

bool TRkMyUtilsWord::AddPageBreak()
{
    if (!Connection().Document) return false;
    Connection().Document->AddPageBreak();
    return true;
}

bool TRkMyUtilsWord::SaveDoc(const QString &AFileName, QString *AErrorText)
{
    if (!Connection().Document)
    {
        if (AErrorText != nullptr) *AErrorText = QStringLiteral("no document");
        return false;
    }
    // Saving leaves the document current, so typing can go on and it can be saved again.
    return Connection().Document->SaveToFile(AFileName, AErrorText);
}

void TRkMyUtilsWord::ExitApplication()
{
    // Assigning a fresh connection clears the open flag and destroys the document in one step;
    // NewDoc then fails until the next OpenApplication.
    Connection() = TWordConnection();
}
