// Score files without a byte-order mark: UTF-8 or GB18030. The rule for bytes that read both ways:
// UTF-8 whenever its reading is plausible text (it holds Chinese, or only characters real text uses:
// Latin-1 and Latin Extended letters and symbols, pinyin's tone vowels, basic Greek and Cyrillic
// letters, a combining mark after a letter, punctuation and symbols from U+0800 on); GB18030 only
// when the UTF-8 reading looks like a misread (a character ordinary text seldom holds: C1 controls,
// IPA, spacing modifiers, a combining mark after no letter, Greek and Cyrillic supplements,
// Armenian, Hebrew, Arabic; or a word whose letters mix scripts) and the GB18030 reading is Chinese
// throughout. The table below holds a case for each condition, so that it fails when any one of
// them is dropped. A one-character GB18030 title whose UTF-8 reading is a single plausible
// character cannot be told apart and reads as UTF-8.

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

bool ReadsBothWays(const QByteArray &ABytes)
{
    QStringDecoder AUtf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QStringDecoder AGb("GB18030", QStringConverter::Flag::Stateless);
    (void)AUtf8.decode(ABytes);
    (void)AGb.decode(ABytes);
    return !AUtf8.hasError() && !AGb.hasError();
}

} // namespace

// Each title, written in its encoding without a mark, reads as written. Every case's bytes read
// both ways, so each one is decided by the rule; the comments name the condition a case needs.
TEST(TextDecodeTest, TitlesReadInTheEncodingTheyWereWrittenIn)
{
    struct TCase
    {
        const char16_t *Title;
        TNbx4UnmarkedTextEncoding Written;
    };
    const TCase Cases[] = {
        // UTF-8 of Latin-1 and Latin Extended letters (pinyin's tone vowels too).
        {u"Für Elise", uteUtf8}, {u"Ave María", uteUtf8}, {u"Dvořák", uteUtf8}, {u"mā lǜ ǎ", uteUtf8},
        // Basic Cyrillic and Greek words of one script.
        {u"Катюша", uteUtf8}, {u"Αλληλούια", uteUtf8},
        // Latin-1 symbols, a fraction and a musical symbol beside digits.
        {u"60°", uteUtf8}, {u"3×4", uteUtf8}, {u"©2020", uteUtf8}, {u"1½", uteUtf8}, {u"1=♩a", uteUtf8},
        // A combining accent after its letter (its GB18030 reading "Jose虂" is Chinese throughout).
        {u"Jose\u0301", uteUtf8},
        // IPA beside Chinese: the Chinese decides, though the GB18030 reading is Chinese throughout.
        {u"长城 [tʂʰaŋ]", uteUtf8},
        // IPA, but the GB18030 reading "[蕛a] 1=鈾゛" is not Chinese throughout.
        {u"[ʃa] 1=♩a", uteUtf8},
        // GB18030 whose UTF-8 reading holds characters ordinary text seldom holds.
        {u"雪山", uteGB18030}, // "ѩɽ": Cyrillic supplement and IPA, and a word of two scripts
        {u"山色", uteGB18030}, // "ɽɫ": IPA
        {u"实施", uteGB18030}, // "ʵʩ": a spacing modifier and IPA
        {u"顺水", uteGB18030}, // "˳ˮ": spacing modifiers
        {u"泰坦", uteGB18030}, // two combining marks, the first after no letter
        {u"习习", uteGB18030}, // "ϰϰ": Greek supplement
        {u"一页", uteGB18030}, // "һҳ": Cyrillic supplement
        {u"一页纸", uteGB18030}, // and a Hebrew point
        {u"源远", uteGB18030}, // "ԴԶ": Armenian
        {u"专注", uteGB18030}, // "רע": Hebrew
        {u"知之", uteGB18030}, // Hebrew points
        {u"倩倩", uteGB18030}, // Arabic
        {u"聲聲", uteGB18030}, // C1 controls
        // GB18030 whose UTF-8 reading is one word of plausible letters of two scripts.
        {u"小猫", uteGB18030}, // "Сè": Cyrillic and Latin
        {u"小毛驴", uteGB18030}, // "Сë¿"
        {u"喂猫", uteGB18030}, // "ιè": Greek and Latin
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Title).toStdString());
        const QString AText = Score(QString::fromUtf16(C.Title));
        const QByteArray ABytes = C.Written == uteUtf8 ? AText.toUtf8() : Gb18030(AText);
        ASSERT_TRUE(ReadsBothWays(ABytes));
        QString ARead;
        EXPECT_EQ(ABC_Text_DecodeUnmarked(ABytes, ARead), C.Written);
        EXPECT_EQ(ARead, AText);
    }
    // IPA, and bytes that are no GB18030 (A9, then a space): UTF-8.
    const QString AText = Score(QStringLiteral("[ʃa] ♩ 1"));
    QString ARead;
    EXPECT_EQ(ABC_Text_DecodeUnmarked(AText.toUtf8(), ARead), uteUtf8);
    EXPECT_EQ(ARead, AText);
}

// The 682 level-1 GB2312 characters whose two bytes are also a two-byte UTF-8 sequence (lead C2-D7,
// trail A1-BF), each alone as a title: those whose UTF-8 reading is a Latin-1 or Latin Extended
// character or a basic Greek or Cyrillic letter (278) cannot be told apart and read as UTF-8; the
// other 404 read as GB18030.
TEST(TextDecodeTest, OneCharacterGb18030TitlesThatAreAlsoUtf8)
{
    int32_t AGb = 0;
    int32_t AUtf8 = 0;
    for (int32_t ALead = 0xC2; ALead <= 0xD7; ++ALead)
        for (int32_t ATrail = 0xA1; ATrail <= 0xBF; ++ATrail) {
            const char AChar[] = {char(ALead), char(ATrail)};
            QStringDecoder AGbDecoder("GB18030", QStringConverter::Flag::Stateless);
            const QString AHanzi = AGbDecoder.decode(QByteArrayView(AChar, 2));
            ASSERT_FALSE(AGbDecoder.hasError());
            ASSERT_EQ(AHanzi.size(), 1);
            const QByteArray ABytes = Gb18030(Score(AHanzi));
            ASSERT_TRUE(ReadsBothWays(ABytes)) << AHanzi.toStdString();
            const char32_t ALatin = QString::fromUtf8(AChar, 2).toUcs4().at(0);
            const bool bPlausible = (ALatin >= 0xA0 && ALatin <= 0x24F)
                || (ALatin >= 0x386 && ALatin <= 0x3CE && ALatin != 0x3A2) || (ALatin >= 0x400 && ALatin <= 0x45F);
            QString ARead;
            const TNbx4UnmarkedTextEncoding AEncoding = ABC_Text_DecodeUnmarked(ABytes, ARead);
            EXPECT_EQ(AEncoding, bPlausible ? uteUtf8 : uteGB18030) << AHanzi.toStdString();
            EXPECT_EQ(ARead, AEncoding == uteGB18030 ? Score(AHanzi) : QString::fromUtf8(ABytes));
            ++(AEncoding == uteGB18030 ? AGb : AUtf8);
        }
    EXPECT_EQ(AGb, 404);
    EXPECT_EQ(AUtf8, 278);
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
