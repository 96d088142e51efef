// Writes the help folder that the help menu opens: each tutorial text "NBX5图文教程-*.txt" becomes a
// PDF document of the same name, with a picture of its practice score drawn by the program itself;
// every other file (the practice scores, the change list) is copied as it is.
// Usage: make_help_files <source folder> <output folder>
//
// A tutorial text is UTF-8: its first line is the title; "## " starts a heading, "- " an item of a
// list, a line "[练习曲谱:NAME]" the picture of the score NAME of the same folder; other lines are
// paragraphs, an empty line ending one.

#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.ExportFiles.h"
#include "Nbx4.Resources.h"
#include "Nbx4.SimpleBuffer.h"
#include "ShippedScore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QStringDecoder>
#include <QTextDocument>
#include <QUrl>

#include <cstdio>
#include <memory>

namespace {

// The first page of a score as the program draws it, cut to its ink with a small white border.
QImage ScorePicture(const QString &AFileName)
{
    QString AText;
    if (!ReadShippedScore(AFileName, AText)) return {};
    TNbx4SimpleBuffer ABuffer(std::make_shared<TNbx4ABCBuffer>(AText), nullptr);
    const QImage APage = TNbx4ExportFiles::PageImage(ABuffer, 0, 110.0f, false).convertToFormat(QImage::Format_RGB32);
    if (APage.isNull()) return {};
    QRect AInk;
    for (int y = 0; y < APage.height(); ++y) {
        const auto *ALine = reinterpret_cast<const QRgb *>(APage.constScanLine(y));
        for (int x = 0; x < APage.width(); ++x)
            if (qGray(ALine[x]) < 200) AInk |= QRect(x, y, 1, 1);
    }
    if (AInk.isEmpty()) return {};
    return APage.copy(AInk.adjusted(-12, -12, 12, 12).intersected(APage.rect()));
}

// The page of the tutorials and its margins; the document lays out its text in points.
const QPageSize cPage(QPageSize::A4);
const QMarginsF cMargins_mm(20, 18, 20, 18);

// The width of the page's text column in the document's units (points).
int TextWidthInPoints()
{
    return int(cPage.size(QPageSize::Point).width() - (cMargins_mm.left() + cMargins_mm.right()) * 72.0 / 25.4);
}

// The tutorial as a rich text; its pictures are put into the document as resources, each at most as
// wide as the text column, so that the whole picture shows.
QString TutorialHtml(const QString &AText, const QDir &AFolder, QTextDocument &ADocument, QString &AError)
{
    QStringList ALines = AText.split(u'\n');
    for (QString &L : ALines) L = L.trimmed();
    QString AHtml = QStringLiteral("<h1>%1</h1>").arg(ALines.value(0).toHtmlEscaped());
    QString AParagraph;
    bool bInList = false;
    const auto EndParagraph = [&] {
        if (!AParagraph.isEmpty()) AHtml += QStringLiteral("<p>%1</p>").arg(AParagraph.toHtmlEscaped());
        AParagraph.clear();
    };
    const auto EndList = [&] {
        if (bInList) AHtml += QStringLiteral("</ul>");
        bInList = false;
    };
    for (qsizetype i = 1; i < ALines.size(); ++i) {
        const QString &L = ALines[i];
        if (L.isEmpty()) {
            EndParagraph();
            EndList();
        } else if (L.startsWith(QStringLiteral("## "))) {
            EndParagraph();
            EndList();
            AHtml += QStringLiteral("<h2>%1</h2>").arg(L.mid(3).toHtmlEscaped());
        } else if (L.startsWith(QStringLiteral("- "))) {
            EndParagraph();
            if (!bInList) AHtml += QStringLiteral("<ul>");
            bInList = true;
            AHtml += QStringLiteral("<li>%1</li>").arg(L.mid(2).toHtmlEscaped());
        } else if (L.startsWith(QStringLiteral("[练习曲谱:")) && L.endsWith(u']')) {
            EndParagraph();
            EndList();
            const QString AName = L.mid(6, L.size() - 7);
            const QImage APicture = ScorePicture(AFolder.filePath(AName));
            if (APicture.isNull()) {
                AError = QStringLiteral("cannot draw the score ") + AName;
                return {};
            }
            ADocument.addResource(QTextDocument::ImageResource, QUrl(AName), APicture);
            AHtml += QStringLiteral("<p align=\"center\"><img src=\"%1\" width=\"%2\"></p>")
                         .arg(AName.toHtmlEscaped())
                         .arg(std::min(APicture.width(), TextWidthInPoints() - 8));
        } else {
            EndList();
            AParagraph += L;
        }
    }
    EndParagraph();
    EndList();
    return AHtml;
}

bool WriteTutorialPdf(const QString &ASource, const QString &AOutput, QString &AError)
{
    QFile F(ASource);
    if (!F.open(QIODevice::ReadOnly)) {
        AError = QStringLiteral("cannot read ") + ASource;
        return false;
    }
    const QString AText = QString::fromUtf8(F.readAll());
    QTextDocument ADocument;
    QFont AFont(QStringLiteral("Noto Sans CJK SC"));
    AFont.setPointSizeF(11.0);
    ADocument.setDefaultFont(AFont);
    ADocument.setDefaultStyleSheet(
        QStringLiteral("h1 { font-size: 20pt; } h2 { font-size: 14pt; } p, li { line-height: 140%; }"));
    const QString AHtml = TutorialHtml(AText, QFileInfo(ASource).dir(), ADocument, AError);
    if (AHtml.isEmpty()) return false;
    ADocument.setHtml(AHtml);
    QPdfWriter AWriter(AOutput);
    AWriter.setPageSize(cPage);
    AWriter.setPageMargins(cMargins_mm, QPageLayout::Millimeter);
    AWriter.setResolution(300);
    AWriter.setTitle(AText.section(u'\n', 0, 0).trimmed());
    ADocument.print(&AWriter);
    if (!QFileInfo(AOutput).isFile()) {
        AError = QStringLiteral("cannot write ") + AOutput;
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication AApp(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <source folder> <output folder>\n", argv[0]);
        return 2;
    }
    const QDir ASource(QString::fromLocal8Bit(argv[1]));
    const QDir AOutput(QString::fromLocal8Bit(argv[2]));
    if (!ASource.exists() || !QDir().mkpath(AOutput.absolutePath())) {
        std::fprintf(stderr, "no folder %s, or %s cannot be made\n", argv[1], argv[2]);
        return 1;
    }
    Nbx4_InitResources();
    // The layout measures its texts on a graphics in millimetres, as the editor window's.
    IGPGraphics AMeasure = std::make_shared<TGPGraphics>();
    AMeasure->SetPageUnit(UnitMillimeter);
    TNbx4CurrGraphicsGuard AGuard(AMeasure);
    for (const QFileInfo &AFile : ASource.entryInfoList(QDir::Files, QDir::Name)) {
        QString AError;
        if (AFile.fileName().startsWith(QStringLiteral("NBX5图文教程-")) && AFile.suffix() == QStringLiteral("txt")) {
            const QString APdf = AOutput.filePath(AFile.completeBaseName() + QStringLiteral(".pdf"));
            if (!WriteTutorialPdf(AFile.filePath(), APdf, AError)) {
                std::fprintf(stderr, "%s\n", qUtf8Printable(AError));
                return 1;
            }
            continue;
        }
        const QString ACopy = AOutput.filePath(AFile.fileName());
        QFile::remove(ACopy);
        if (!QFile::copy(AFile.filePath(), ACopy)) {
            std::fprintf(stderr, "cannot copy %s\n", qUtf8Printable(AFile.filePath()));
            return 1;
        }
    }
    return 0;
}
