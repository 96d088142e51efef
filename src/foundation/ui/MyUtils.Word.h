#pragma once
// The word-processor document of the export: no word processor is driven here; the program writes
// the Office Open XML document (.docx) itself. TRkDocxDocument is the writer: paragraphs of text,
// and section breaks that start a new page. TRkMyUtilsWord keeps the calls of a word-processor
// connection in front of one such document: open the "application", start a document, type text
// and paragraphs, break pages, save, close.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class QXmlStreamWriter;

class TRkDocxDocument
{
public:
    TRkDocxDocument();

    // Text typed at the end of the current paragraph; a line break (CR LF, CR or LF) in it ends
    // the paragraph, a tab stays a tab, other control characters are left out.
    void AddText(const QString &AText);
    // Ends the current paragraph; typing goes on in a new one.
    void LineFeed();
    // Ends the current paragraph and the section: what follows starts on a new page.
    void AddPageBreak();
    // A picture (a PNG file's bytes) at the end of the current paragraph, shown AWidth x AHeight
    // millimetres large.
    void AddPicture(const QByteArray &APng, float AWidth, float AHeight);
    // The paper and the margins of every section, in millimetres (default: A4, the margins of a
    // new word-processor document).
    void SetPageSetup(float AWidth, float AHeight, float AMarginLeftRight, float AMarginTopBottom);

    // The document as a .docx file, written whole or not at all (an existing file stays as it was
    // when writing fails). False, with the reason in AErrorText, when it could not be written.
    bool SaveToFile(const QString &AFileName, QString *AErrorText = nullptr) const;
    // The package's main part (word/document.xml).
    QByteArray DocumentXml() const;

private:
    struct TPicture
    {
        int32_t MediaIndex = 0; // 1-based: word/media/image<N>.png
        int64_t Width = 0; // EMU (1 mm = 36000)
        int64_t Height = 0;
    };
    struct TParagraph
    {
        QString Text;
        std::vector<TPicture> Pictures; // after the text
        bool bEndsSection = false;
    };
    std::vector<TParagraph> FParagraphs;
    std::vector<QByteArray> FMedia; // the pictures' PNG files in order
    // The page in twentieths of a point.
    int32_t FPageWidth = 11906, FPageHeight = 16838, FMarginLeftRight = 1800, FMarginTopBottom = 1440;

    void WriteSectionProperties(QXmlStreamWriter &AXml) const;
    void WritePicture(QXmlStreamWriter &AXml, const TPicture &APicture) const;
};

class TRkMyUtilsWord
{
public:
    // The writer is part of the program: opening it always succeeds.
    static bool OpenApplication(QString *AErrorText = nullptr);
    // The writer's version text; bNewFormat tells that it writes the newer format (".docx"): always.
    static QString GetVersion(bool &bNewFormat);
    // A new empty document becomes the current one; False before OpenApplication.
    static bool NewDoc();
    // These work on the current document; False without one.
    static bool AddText(const QString &AText);
    static bool LineFeed();
    // AddText, then LineFeed; True when both succeed.
    static bool AddLineText(const QString &AText);
    // A section break that starts a new page.
    static bool AddPageBreak();
    // Saves the current document as a .docx file (see TRkDocxDocument::SaveToFile).
    static bool SaveDoc(const QString &AFileName, QString *AErrorText = nullptr);
    // Drops the current document and closes the writer.
    static void ExitApplication();
};
