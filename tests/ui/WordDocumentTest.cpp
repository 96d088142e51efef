/*
 * Exercises the Word writer end to end: text goes in through its calls, a .docx is saved into a
 * temporary folder, and the file is reopened with libzip so its XML can be compared with the
 * expected markup. The calls build on one another, from opening the application through starting a
 * document and adding content to saving. That state lives in the writer, not in the fixture, so it
 * is shared between tests and closed after each one. A second test makes the same calls too early,
 * then saves to an impossible path.
 */
#include "MyUtils.Word.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <zip.h>

#include <map>

namespace WordDocumentTest_cpp {

namespace
{
// The entries of a ZIP archive by name; empty when it is no archive.
std::map<QString, QByteArray> ReadArchive(const QString &AFileName)
{
    std::map<QString, QByteArray> AEntries;
    int AError = 0;
    zip_t *AZip = zip_open(QFile::encodeName(AFileName).constData(), ZIP_RDONLY, &AError);
    if (AZip == nullptr) return AEntries;
    for (zip_int64_t I = 0; I < zip_get_num_entries(AZip, 0); I++)
    {
        zip_stat_t AStat;
        zip_stat_index(AZip, zip_uint64_t(I), 0, &AStat);
        QByteArray AData(qsizetype(AStat.size), '\0');
        zip_file_t *AFile = zip_fopen_index(AZip, zip_uint64_t(I), 0);
        zip_fread(AFile, AData.data(), AStat.size);
        zip_fclose(AFile);
        // The name belongs to the open archive, so it is copied into a QString before zip_close.
        AEntries[QString::fromUtf8(AStat.name)] = AData;
    }
    zip_close(AZip);
    return AEntries;
}

struct WordDocumentTest : ::testing::Test
{
    QTemporaryDir Dir;
    // Runs even when an ASSERT ends a test early, so the next test starts with the writer closed,
    // as the refusals below expect.
    void TearDown() override { TRkMyUtilsWord::ExitApplication(); }
};
} // namespace

TEST_F(WordDocumentTest, TheDocxIsAZipHoldingTheParagraphsAndPageBreaks)
{
    ASSERT_TRUE(TRkMyUtilsWord::OpenApplication());
    bool bNewFormat = false;
    EXPECT_FALSE(TRkMyUtilsWord::GetVersion(bNewFormat).isEmpty());
    EXPECT_TRUE(bNewFormat);
    ASSERT_TRUE(TRkMyUtilsWord::NewDoc());
    EXPECT_TRUE(TRkMyUtilsWord::AddLineText(u"第一页 <歌> & \"曲\""_qs));
    EXPECT_TRUE(TRkMyUtilsWord::AddPageBreak());
    // The line break must start a new paragraph, and \x01, which XML 1.0 forbids, must vanish: the
    // third paragraph is expected to end right after its last character.
    EXPECT_TRUE(TRkMyUtilsWord::AddText(u"第二页\t1\r\n第三段\x01"_qs));
    const QString AFile = Dir.filePath(u"导出.docx"_qs);
    ASSERT_TRUE(TRkMyUtilsWord::SaveDoc(AFile));

    const std::map<QString, QByteArray> AEntries = ReadArchive(AFile);
    ASSERT_EQ(AEntries.size(), 3u);
    ASSERT_TRUE(AEntries.count(u"[Content_Types].xml"_qs));
    EXPECT_TRUE(AEntries.at(u"[Content_Types].xml"_qs).contains("wordprocessingml.document.main+xml"));
    ASSERT_TRUE(AEntries.count(u"_rels/.rels"_qs));
    EXPECT_TRUE(AEntries.at(u"_rels/.rels"_qs).contains("Target=\"word/document.xml\""));
    const QString ADocument = QString::fromUtf8(AEntries.at(u"word/document.xml"_qs));
    // Reading to the end proves the XML well formed; a bare & or < from the text would stop the
    // reader with an error.
    QXmlStreamReader AReader(ADocument);
    while (!AReader.atEnd())
        AReader.readNext();
    EXPECT_FALSE(AReader.hasError()) << AReader.errorString().toStdString();

    // Paragraphs in order: the first page's line, the empty paragraph that ends its section, the
    // second page's text with a tab, the last paragraph; then the last section's properties.
    const QString ABody = ADocument.mid(ADocument.indexOf(u"<w:body>"_qs));
    // The piece before the first paragraph is dropped. "<w:pPr>" does not split, because the
    // separator includes the closing bracket.
    const QStringList AParagraphs = ABody.split(u"<w:p>"_qs).mid(1);
    ASSERT_EQ(AParagraphs.size(), 4) << ADocument.toStdString();
    EXPECT_TRUE(AParagraphs[0].contains(u"<w:t xml:space=\"preserve\">第一页 &lt;歌&gt; &amp; &quot;曲&quot;</w:t>"_qs))
        << AParagraphs[0].toStdString();
    EXPECT_TRUE(AParagraphs[1].startsWith(u"<w:pPr><w:sectPr><w:type w:val=\"nextPage\"/>"_qs))
        << AParagraphs[1].toStdString();
    EXPECT_TRUE(AParagraphs[2].contains(u"第二页</w:t><w:tab/><w:t xml:space=\"preserve\">1</w:t>"_qs))
        << AParagraphs[2].toStdString();
    EXPECT_TRUE(AParagraphs[3].contains(u">第三段</w:t>"_qs)) << AParagraphs[3].toStdString();
    // One page break makes two sections: one closed inside the empty paragraph, one at the end of
    // the body.
    EXPECT_EQ(ADocument.count(u"<w:sectPr>"_qs), 2);
    EXPECT_TRUE(ADocument.endsWith(u"</w:sectPr></w:body></w:document>\n"_qs)) << ADocument.right(80).toStdString();
}

TEST_F(WordDocumentTest, NothingIsWrittenWithoutAnOpenDocumentOrAWritableFolder)
{
    EXPECT_FALSE(TRkMyUtilsWord::NewDoc()); // the writer is not open
    EXPECT_FALSE(TRkMyUtilsWord::AddLineText(u"x"_qs));
    EXPECT_FALSE(TRkMyUtilsWord::AddPageBreak());
    EXPECT_FALSE(TRkMyUtilsWord::SaveDoc(Dir.filePath(u"a.docx"_qs)));
    EXPECT_FALSE(QFile::exists(Dir.filePath(u"a.docx"_qs)));

    ASSERT_TRUE(TRkMyUtilsWord::OpenApplication());
    ASSERT_TRUE(TRkMyUtilsWord::NewDoc());
    QString AError;
    // The folder "missing" is never created, so the save must fail and give a reason.
    EXPECT_FALSE(TRkMyUtilsWord::SaveDoc(Dir.filePath(u"missing/a.docx"_qs), &AError));
    EXPECT_FALSE(AError.isEmpty());
}

} // namespace WordDocumentTest_cpp
