// Score files without a byte-order mark: UTF-8 or GB18030. Bytes valid both ways take the reading
// that is Chinese text, so a short GB18030 title is not misread as Latin, Greek or Cyrillic letters,
// and a UTF-8 score is never read as GB18030.

#include "Nbx4.ABC.TextDecode.h"

#include "Nbx4PrintQString.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace TextDecodeTest_cpp {

namespace {

QString Score(const QString &ATitle)
{
    return QStringLiteral("// score\r\n.Options\r\n.Title\r\nTitle = {") + ATitle
        + QStringLiteral("}\r\n.Voice\r\n1 2 3 |\r\n.Words\r\n");
}

QByteArray Gb18030(const QString &AText)
{
    QStringEncoder AEncoder("GB18030", QStringConverter::Flag::Stateless);
    const QByteArray ABytes = AEncoder.encode(AText);
    EXPECT_FALSE(AEncoder.hasError());
    return ABytes;
}

} // namespace

// Every level-1 GB2312 character whose two bytes are also a two-byte UTF-8 sequence (lead C2-D7,
// trail A1-BF: 682 of them), alone as a title, reads as GB18030.
TEST(TextDecodeTest, EveryGb18030CharacterThatIsAlsoUtf8ReadsAsGb18030)
{
    int32_t ACount = 0;
    for (int32_t ALead = 0xC2; ALead <= 0xD7; ++ALead)
        for (int32_t ATrail = 0xA1; ATrail <= 0xBF; ++ATrail) {
            const char AChar[] = {char(ALead), char(ATrail)};
            QStringDecoder AGb("GB18030", QStringConverter::Flag::Stateless);
            const QString AHanzi = AGb.decode(QByteArrayView(AChar, 2));
            ASSERT_FALSE(AGb.hasError());
            ASSERT_EQ(AHanzi.size(), 1);
            // The bytes alone are valid UTF-8 too: the case in question.
            QStringDecoder AUtf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
            (void)AUtf8.decode(QByteArrayView(AChar, 2));
            ASSERT_FALSE(AUtf8.hasError());
            const QString AText = Score(AHanzi);
            QString ARead;
            EXPECT_EQ(ABC_Text_DecodeUnmarked(Gb18030(AText), ARead), uteGB18030) << AHanzi.toStdString();
            EXPECT_EQ(ARead, AText);
            ++ACount;
        }
    EXPECT_EQ(ACount, 682);
    // Two of them as a title, as a user would write one.
    for (const QString &ATitle : {QStringLiteral("雪山"), QStringLiteral("说"), QStringLiteral("路")}) {
        QString ARead;
        EXPECT_EQ(ABC_Text_DecodeUnmarked(Gb18030(Score(ATitle)), ARead), uteGB18030) << ATitle.toStdString();
        EXPECT_EQ(ARead, Score(ATitle));
    }
}

// Every demonstration score written as UTF-8 without a mark reads as UTF-8, unchanged; so does a
// text of ASCII alone or with a Latin name beside Chinese.
TEST(TextDecodeTest, Utf8ScoresReadAsUtf8)
{
    const QDir ADemo(QStringLiteral(NUMBRIX_TEST_DATA "/../../resources/demo"));
    const QStringList ANames = ADemo.entryList({QStringLiteral("*.nbxabc")}, QDir::Files);
    ASSERT_GE(ANames.size(), 10);
    for (const QString &AName : ANames) {
        QFile AFile(ADemo.filePath(AName));
        ASSERT_TRUE(AFile.open(QIODevice::ReadOnly)) << AName.toStdString();
        const QByteArray ABytes = AFile.readAll();
        auto AEncoding = QStringConverter::encodingForData(ABytes);
        ASSERT_TRUE(AEncoding.has_value()) << AName.toStdString();
        QStringDecoder ADecoder(*AEncoding);
        QString AText = ADecoder.decode(ABytes);
        if (AText.startsWith(QChar(0xFEFF))) AText.remove(0, 1);
        QString ARead;
        EXPECT_EQ(ABC_Text_DecodeUnmarked(AText.toUtf8(), ARead), uteUtf8) << AName.toStdString();
        EXPECT_EQ(ARead, AText) << AName.toStdString();
    }
    for (const QString &AText : {Score(QStringLiteral("Twinkle")), Score(QStringLiteral("Café 小星星")),
             Score(QStringLiteral("“送别”——李叔同"))}) {
        QString ARead;
        EXPECT_EQ(ABC_Text_DecodeUnmarked(AText.toUtf8(), ARead), uteUtf8) << AText.toStdString();
        EXPECT_EQ(ARead, AText);
    }
}

TEST(TextDecodeTest, BytesThatReadNeitherWayAreRefused)
{
    QString ARead = QStringLiteral("x");
    // A GB18030 lead byte at the end, with no trail: invalid both ways.
    EXPECT_EQ(ABC_Text_DecodeUnmarked(QByteArray("1 2 \xB0", 5), ARead), uteInvalid);
    EXPECT_TRUE(ARead.isEmpty());
    // GB18030 text that is not UTF-8 reads as GB18030.
    EXPECT_EQ(ABC_Text_DecodeUnmarked(Gb18030(Score(QStringLiteral("长亭外，古道边"))), ARead), uteGB18030);
    EXPECT_EQ(ARead, Score(QStringLiteral("长亭外，古道边")));
}

} // namespace TextDecodeTest_cpp
