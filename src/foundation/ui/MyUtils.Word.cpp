#include "MyUtils.Word.h"

#include <QSaveFile>
#include <QXmlStreamWriter>

#include <zip.h>

#include <memory>
#include <optional>
#include <utility>

namespace
{
const QString WordNamespace = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

const char ContentTypesXml[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>
</Types>
)";

const char PackageRelsXml[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>
</Relationships>
)";

// Every section: A4 portrait, starting on a new page; sizes in twentieths of a point.
void WriteSectionProperties(QXmlStreamWriter &AXml)
{
    AXml.writeStartElement(WordNamespace, QStringLiteral("sectPr"));
    AXml.writeEmptyElement(WordNamespace, QStringLiteral("type"));
    AXml.writeAttribute(WordNamespace, QStringLiteral("val"), QStringLiteral("nextPage"));
    AXml.writeEmptyElement(WordNamespace, QStringLiteral("pgSz"));
    AXml.writeAttribute(WordNamespace, QStringLiteral("w"), QStringLiteral("11906"));
    AXml.writeAttribute(WordNamespace, QStringLiteral("h"), QStringLiteral("16838"));
    AXml.writeEmptyElement(WordNamespace, QStringLiteral("pgMar"));
    for (const auto &[AName, AValue] : {std::pair {"top", "1440"}, {"right", "1800"}, {"bottom", "1440"},
             {"left", "1800"}, {"header", "851"}, {"footer", "992"}, {"gutter", "0"}})
        AXml.writeAttribute(WordNamespace, QLatin1String(AName), QLatin1String(AValue));
    AXml.writeEndElement();
}

// A paragraph's text as runs of text and tabs.
void WriteRuns(QXmlStreamWriter &AXml, const QString &AText)
{
    if (AText.isEmpty()) return;
    AXml.writeStartElement(WordNamespace, QStringLiteral("r"));
    const QStringList APieces = AText.split(u'\t');
    for (qsizetype I = 0; I < APieces.size(); I++)
    {
        if (I > 0) AXml.writeEmptyElement(WordNamespace, QStringLiteral("tab"));
        if (APieces[I].isEmpty()) continue;
        AXml.writeStartElement(WordNamespace, QStringLiteral("t"));
        AXml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        AXml.writeCharacters(APieces[I]);
        AXml.writeEndElement();
    }
    AXml.writeEndElement();
}

// Packs the parts into a ZIP archive in memory; nothing on failure.
std::optional<QByteArray> ZipParts(const std::vector<std::pair<const char *, QByteArray>> &AParts, QString &AError)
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
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> AOwnBuffer(ABuffer, &zip_source_free);
    zip_t *AZip = zip_open_from_source(ABuffer, ZIP_TRUNCATE, &AZipError);
    if (AZip == nullptr)
    {
        AError = QString::fromUtf8(zip_error_strerror(&AZipError));
        zip_error_fini(&AZipError);
        return std::nullopt;
    }
    zip_error_fini(&AZipError);
    zip_source_keep(ABuffer); // the archive owns one reference; ours keeps the buffer to read it back
    for (const auto &[AName, AData] : AParts)
    {
        zip_source_t *APart = zip_source_buffer(AZip, AData.constData(), zip_uint64_t(AData.size()), 0);
        if (APart == nullptr || zip_file_add(AZip, AName, APart, ZIP_FL_ENC_UTF_8) < 0)
        {
            if (APart != nullptr) zip_source_free(APart);
            AError = QString::fromUtf8(zip_strerror(AZip));
            zip_discard(AZip);
            return std::nullopt;
        }
    }
    if (zip_close(AZip) < 0)
    {
        AError = QString::fromUtf8(zip_strerror(AZip));
        zip_discard(AZip);
        return std::nullopt;
    }

    QByteArray ABytes;
    if (zip_source_open(ABuffer) < 0)
    {
        AError = QStringLiteral("the archive cannot be read back");
        return std::nullopt;
    }
    char AChunk[65536];
    zip_int64_t ARead = 0;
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

void TRkDocxDocument::AddText(const QString &AText)
{
    for (qsizetype I = 0; I < AText.size(); I++)
    {
        const QChar AChar = AText[I];
        if (AChar == u'\r' || AChar == u'\n')
        {
            if (AChar == u'\r' && I + 1 < AText.size() && AText[I + 1] == u'\n') I++;
            LineFeed();
        }
        else if (AChar == u'\t' || AChar.unicode() >= 0x20)
        {
            // Characters that XML cannot carry (a lone half of a surrogate pair, U+FFFE, U+FFFF) are left out.
            if (AChar.isSurrogate())
            {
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

void TRkDocxDocument::LineFeed()
{
    FParagraphs.emplace_back();
}

void TRkDocxDocument::AddPageBreak()
{
    FParagraphs.back().bEndsSection = true;
    FParagraphs.emplace_back();
}

QByteArray TRkDocxDocument::DocumentXml() const
{
    QByteArray ABytes;
    QXmlStreamWriter AXml(&ABytes);
    AXml.writeStartDocument(QStringLiteral("1.0"), true);
    AXml.writeNamespace(WordNamespace, QStringLiteral("w"));
    AXml.writeStartElement(WordNamespace, QStringLiteral("document"));
    AXml.writeStartElement(WordNamespace, QStringLiteral("body"));
    for (const TParagraph &AParagraph : FParagraphs)
    {
        AXml.writeStartElement(WordNamespace, QStringLiteral("p"));
        if (AParagraph.bEndsSection)
        {
            AXml.writeStartElement(WordNamespace, QStringLiteral("pPr"));
            WriteSectionProperties(AXml);
            AXml.writeEndElement();
        }
        WriteRuns(AXml, AParagraph.Text);
        AXml.writeEndElement();
    }
    WriteSectionProperties(AXml);
    AXml.writeEndElement();
    AXml.writeEndElement();
    AXml.writeEndDocument();
    return ABytes;
}

bool TRkDocxDocument::SaveToFile(const QString &AFileName, QString *AErrorText) const
{
    QString AError;
    const std::optional<QByteArray> AArchive = ZipParts({{"[Content_Types].xml", QByteArray(ContentTypesXml)},
                                                            {"_rels/.rels", QByteArray(PackageRelsXml)},
                                                            {"word/document.xml", DocumentXml()}},
        AError);
    if (AArchive)
    {
        QSaveFile AFile(AFileName);
        if (AFile.open(QIODevice::WriteOnly) && AFile.write(*AArchive) == AArchive->size() && AFile.commit())
            return true;
        AError = AFile.errorString();
    }
    if (AErrorText != nullptr) *AErrorText = AError;
    return false;
}

// ---- The word-processor calls -----------------------------------------------------------------

namespace
{
struct TWordConnection
{
    bool bOpen = false;
    std::optional<TRkDocxDocument> Document;
};

TWordConnection &Connection()
{
    static TWordConnection AConnection;
    return AConnection;
}
} // namespace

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
    Connection().Document.emplace();
    return true;
}

bool TRkMyUtilsWord::AddText(const QString &AText)
{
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
    return Connection().Document->SaveToFile(AFileName, AErrorText);
}

void TRkMyUtilsWord::ExitApplication()
{
    Connection() = TWordConnection();
}
