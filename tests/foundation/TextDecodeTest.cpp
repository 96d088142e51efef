// Score files without a byte-order mark: UTF-8 or GB18030. Real text of any language written as
// UTF-8 reads as written: Chinese with zhuyin and its tone marks, pinyin with the textbook letters
// ɑ and ɡ, the Cyrillic and Arabic scripts of China's minority languages, the apostrophe letter ʼ,
// European languages. GB18030 is taken for bytes that are valid UTF-8 where the UTF-8 reading holds
// what no real text holds (a C1 control, a code point that is no character, a combining mark after
// no letter, a word of two scripts) and the GB18030 reading is Chinese throughout. Where both
// readings are plausible (a short GB18030 title in GB2312's characters whose UTF-8 reading is letters
// of one script), the more plausible reading is offered first and the other one handed back, so
// that the user is asked.

#include "Nbx4.ABC.TextDecode.h"

#include "Nbx4PrintQString.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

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
    // The decoders decode when their result becomes a string.
    const QString AsUtf8 = AUtf8.decode(ABytes), AsGb = AGb.decode(ABytes);
    return !AUtf8.hasError() && !AGb.hasError();
}

// Each demonstration score's name and text, as its file holds it (by its byte-order mark, without it).
std::vector<std::pair<QString, QString>> DemoScoreTexts()
{
    std::vector<std::pair<QString, QString>> ATexts;
    const QDir ADemo(QStringLiteral(NUMBRIX_TEST_DATA "/../../resources/demo"));
    const QStringList ANames = ADemo.entryList({QStringLiteral("*.nbxabc")}, QDir::Files);
    EXPECT_GE(ANames.size(), 10);
    for (const QString &AName : ANames) {
        QFile AFile(ADemo.filePath(AName));
        EXPECT_TRUE(AFile.open(QIODevice::ReadOnly)) << AName.toStdString();
        const QByteArray ABytes = AFile.readAll();
        auto AEncoding = QStringConverter::encodingForData(ABytes);
        EXPECT_TRUE(AEncoding.has_value()) << AName.toStdString();
        if (!AEncoding) continue;
        QStringDecoder ADecoder(*AEncoding);
        QString AText = ADecoder.decode(ABytes);
        if (AText.startsWith(QChar(0xFEFF))) AText.remove(0, 1);
        ATexts.emplace_back(AName, AText);
    }
    return ATexts;
}

} // namespace

// Each title, written in its encoding without a mark, reads as written. Every case's bytes read
// both ways, so each one is decided by the rule; the comments name what decides a case.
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
        // A combining accent after its letter (its GB18030 reading "Jose虂" is Chinese throughout), and
        // numbered notation's octave dots on digits.
        {u"Jose\u0301", uteUtf8}, {u"1\u0307 7\u0323", uteUtf8},
        // IPA beside Chinese, and IPA alone.
        {u"长城 [tʂʰaŋ]", uteUtf8}, {u"[ʃa] 1=♩a", uteUtf8},
        // Phonetic transcription that writes Greek letters among Latin and IPA ones in one word.
        {u"θɪŋk", uteUtf8}, {u"βɛta", uteUtf8}, {u"/ˈθɪətə/", uteUtf8},
        // Zhuyin with its tone marks ˉ ˊ ˇ ˋ ˙ ("ㄇㄚˇ" reads "銊囥剼藝" as GB18030).
        {u"ㄇㄚˇ", uteUtf8}, {u"ㄋㄧˇ ㄏㄠˇ", uteUtf8}, {u"ㄇㄚˉ ㄇㄚˊ ㄇㄚˋ ˙ㄇㄚ", uteUtf8},
        // Pinyin typed with the textbook letters ɑ and ɡ.
        {u"nǐ hɑo", uteUtf8}, {u"ɡē qǔ", uteUtf8}, {u"Zhōnɡɡuó", uteUtf8},
        // Kazakh and Mongolian in Cyrillic beyond the Russian letters.
        {u"Қазақстан", uteUtf8}, {u"Әнұран", uteUtf8}, {u"Өвөр Монгол", uteUtf8},
        // Uyghur and Kazakh in Arabic script.
        {u"ئۇيغۇرچە ناخشا", uteUtf8}, {u"قازاقشا", uteUtf8},
        // The apostrophe letter ʼ.
        {u"Xiʼan", uteUtf8}, {u"пʼять", uteUtf8},
        // GB18030 whose UTF-8 reading holds what no real text holds.
        {u"聲聲", uteGB18030}, // C1 controls
        {u"泰坦", uteGB18030}, // two combining marks, the first after no letter
        {u"知之", uteGB18030}, // Hebrew points after no letter
        {u"微微", uteGB18030}, // U+03A2, no character
        {u"雪山", uteGB18030}, // "ѩɽ": a Cyrillic and a Latin letter in one word
        {u"小猫", uteGB18030}, // "Сè": Cyrillic and Latin
        {u"小毛驴", uteGB18030}, // "Сë¿"
        {u"喂猫", uteGB18030}, // "ιè": Greek and Latin
        {u"一页纸", uteGB18030}, // "һҳֽ": a Hebrew point on a Cyrillic letter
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

// The edges of what counts as Chinese writing, each beside a word whose UTF-8 reading looks misread
// ("ѩɽ", which is "雪山" in GB18030): the last letter of zhuyin and the last one of its extension
// keep a UTF-8 text UTF-8; a GB18030 text with a zhuyin tone mark is Chinese throughout, one with a
// Greek letter is not, and reads as UTF-8.
TEST(TextDecodeTest, TheEdgesOfChineseWriting)
{
    const auto FromGb = [](const char *ABytes) {
        QStringDecoder AGb("GB18030", QStringConverter::Flag::Stateless);
        return QString(AGb.decode(QByteArray(ABytes)));
    };
    const struct
    {
        const char *Name;
        QByteArray Bytes;
        TNbx4UnmarkedTextEncoding Read;
    } Cases[] = {
        {"the last zhuyin letter, in UTF-8", Score(u"\u312FA\u0469\u027D"_qs).toUtf8(), uteUtf8},
        {"the last letter of zhuyin's extension, in UTF-8", Score(u"\u31BFA\u0469\u027D"_qs).toUtf8(), uteUtf8},
        {"a tone mark, in GB18030", Gb18030(Score(FromGb("\xD1\xA9\xC9\xBD\xE1\x90\x8A\xC4\xA8\x40"))),
            uteGB18030},
        {"a Greek letter, in GB18030", Gb18030(Score(FromGb("\xD1\xA9\xC9\xBD\xE1\x90\xA6\xC2\xA9\x40"))),
            uteUtf8},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        ASSERT_TRUE(ReadsBothWays(C.Bytes));
        QString ARead;
        EXPECT_EQ(ABC_Text_DecodeUnmarked(C.Bytes, ARead), C.Read);
        QStringDecoder ADecoder(C.Read == uteUtf8 ? "UTF-8" : "GB18030", QStringConverter::Flag::Stateless);
        EXPECT_EQ(ARead, QString(ADecoder.decode(C.Bytes)));
    }
}

// A GB18030 text whose Chinese holds a rare character (its reading is no plausible one, so nothing is
// asked) is decided by its words: a misread word decides wherever it stands, at the very end of the
// text with no line end, and after a word that looks phonetic ("ɽɫ", which is "山色").
TEST(TextDecodeTest, AMisreadWordDecidesAtTheEndAndAfterAPhoneticWord)
{
    const QString ARare = QStringLiteral("袦"); // D0 9C: "М" as UTF-8
    const struct
    {
        const char *Name;
        QString Text;
    } Cases[] = {
        {"a lyric line at the end", Score(ARare) + QStringLiteral("W1@1,1: 喂猫")},
        {"a title of two words", Score(ARare + QStringLiteral(" 山色 喂猫"))},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        const QByteArray ABytes = Gb18030(C.Text);
        ASSERT_TRUE(ReadsBothWays(ABytes));
        QString ARead, AOther = QStringLiteral("x");
        EXPECT_EQ(ABC_Text_DecodeUnmarked(ABytes, ARead, &AOther), uteGB18030);
        EXPECT_EQ(ARead, C.Text);
        EXPECT_TRUE(AOther.isEmpty());
    }
}

// Short GB18030 titles whose UTF-8 reading is text of one script with nothing no real text holds
// cannot be told from UTF-8: the GB18030 reading is offered first, and the UTF-8 one comes back as
// the other reading, so that the user is asked.
TEST(TextDecodeTest, ShortGb18030TitlesThatAreAlsoPlausibleUtf8AreOfferedAsGb18030First)
{
    const struct
    {
        const char16_t *Written;
        const char16_t *AsUtf8;
    } Cases[] = {
        {u"山色", u"ɽɫ"}, {u"实施", u"ʵʩ"}, {u"顺水", u"˳ˮ"}, {u"习习", u"ϰϰ"}, {u"一页", u"һҳ"},
        {u"源远", u"ԴԶ"}, {u"专注", u"רע"}, {u"倩倩", u"ٻٻ"},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Written).toStdString());
        const QByteArray ABytes = Gb18030(Score(QString::fromUtf16(C.Written)));
        QString ARead, AOther;
        EXPECT_EQ(ABC_Text_DecodeUnmarked(ABytes, ARead, &AOther), uteGB18030);
        EXPECT_EQ(ARead, Score(QString::fromUtf16(C.Written)));
        EXPECT_EQ(AOther, Score(QString::fromUtf16(C.AsUtf8)));
    }
}

// Bytes whose two readings are both plausible give the reading offered second and which one comes
// first; the first line that differs is shown both ways. Nothing is given for a text that reads the
// same both ways, for bytes that read one way only or one way plausibly, and for a file with a
// byte-order mark.
TEST(TextDecodeTest, ScoreFilesThatReadTwoWaysGiveTheOtherReading)
{
    QString AText, AError, AOther = QStringLiteral("x"), ATakenPiece, AOtherPiece;
    bool bUtf8 = true;
    ASSERT_TRUE(ABC_Text_DecodeScoreFile(Gb18030(Score(QStringLiteral("山色"))), AText, AError, &AOther, &bUtf8));
    EXPECT_EQ(AText, Score(QStringLiteral("山色")));
    EXPECT_FALSE(bUtf8);
    ABC_Text_FirstDifferingLines(AText, AOther, ATakenPiece, AOtherPiece);
    EXPECT_EQ(ATakenPiece, QStringLiteral("Title = {山色}"));
    EXPECT_EQ(AOtherPiece, QStringLiteral("Title = {ɽɫ}"));
    // A long line is cut to 32 characters from 12 before its first difference (blanks at the cuts
    // trimmed).
    const QString ALong = QStringLiteral("Title = {1234567890 1234567890 山色 1234567890 1234567890}");
    ASSERT_TRUE(ABC_Text_DecodeScoreFile(Gb18030(Score(ALong)), AText, AError, &AOther));
    ABC_Text_FirstDifferingLines(AText, AOther, ATakenPiece, AOtherPiece);
    EXPECT_EQ(ATakenPiece, QStringLiteral("…1234567890 山色 1234567890 123456…"));
    EXPECT_EQ(AOtherPiece, QStringLiteral("…1234567890 ɽɫ 1234567890 123456…"));
    // "雪山" read as UTF-8 is "ѩɽ", a word of two scripts: the Chinese reading is taken.
    for (const QByteArray &ABytes : {Gb18030(Score(QStringLiteral("雪山"))), Score(QStringLiteral("Twinkle")).toUtf8(), Gb18030(Score(QStringLiteral("长亭外，古道边"))),
             Score(QStringLiteral("ㄇㄚˇ")).toUtf8(), Score(QStringLiteral("Café")).toUtf8(),
             QByteArray("\xEF\xBB\xBF") + Score(QStringLiteral("ㄇㄚˇ")).toUtf8()}) {
        AOther = QStringLiteral("x");
        ASSERT_TRUE(ABC_Text_DecodeScoreFile(ABytes, AText, AError, &AOther));
        EXPECT_TRUE(AOther.isEmpty()) << AText.toStdString();
    }
}

// The 682 level-1 GB2312 characters whose two bytes are also a two-byte UTF-8 sequence (lead C2-D7,
// trail A1-BF), each alone as a title. The UTF-8 reading of most is one letter or symbol, which real
// text may hold: those are offered as GB18030 first, the UTF-8 reading second. The 95 below read as
// GB18030 without a second reading; their UTF-8 readings are (by the Unicode charts) combining marks
// after the title's "{" or code points that are no character.
TEST(TextDecodeTest, OneCharacterGb18030TitlesThatAreAlsoUtf8)
{
    const QString AReadAsGb18030 = QStringLiteral(
        // CC A1-BF: U+0321-U+033F, combining diacritical marks.
        "獭挞蹋踏胎苔抬台泰酞太态汰坍摊贪瘫滩坛檀痰潭谭谈坦毯袒碳探叹炭"
        // CD A1-AF: U+0361-U+036F, combining marks; CD B8, B9: U+0378, U+0379, no character.
        "汀廷停亭庭挺艇通桐酮瞳同铜彤童" "透凸"
        // CE A2: U+03A2 and D4 B0: U+0530, no character.
        "微" "园"
        // D6 A1-BD and BF: Hebrew accents and points (D6 BE, U+05BE, is the maqaf, a dash).
        "帧症郑证芝枝支吱蜘知肢脂汁之织职直植殖执值侄址指止趾只旨纸挚"
        // D7 AB-AE: U+05EB-U+05EE and D7 B5-BF: U+05F5-U+05FF, no character.
        "撰赚篆桩" "椎锥追赘坠缀谆准捉拙卓");
    ASSERT_EQ(AReadAsGb18030.size(), 95);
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
            const bool bGb = AReadAsGb18030.contains(AHanzi);
            QString ARead, AOther;
            const TNbx4UnmarkedTextEncoding AEncoding = ABC_Text_DecodeUnmarked(ABytes, ARead, &AOther);
            EXPECT_EQ(AEncoding, uteGB18030) << AHanzi.toStdString();
            EXPECT_EQ(ARead, Score(AHanzi));
            EXPECT_EQ(AOther, bGb ? QString() : QString::fromUtf8(ABytes)) << AHanzi.toStdString();
            ++(AOther.isEmpty() ? AGb : AUtf8);
        }
    EXPECT_EQ(AGb, 95);
    EXPECT_EQ(AUtf8, 587);
}

// The first reading and the number of questions (0: taken as it stands, 1: asked) of titles written
// in one encoding whose bytes read both ways: short GB18030 titles beside a digit or a capital and
// traditional characters, UTF-8 titles of Latin, Cyrillic, Greek, Arabic and Hebrew words, and the
// rows decided before them. Where both readings are plausible the more plausible comes first.
TEST(TextDecodeTest, EachTitleOpensAsWrittenOrIsAskedAboutTheMorePlausibleFirst)
{
    enum TWritten { wUtf8, wGb18030 };
    const struct
    {
        const char16_t *Written;
        TWritten Encoding;
        const char16_t *First; // the reading taken or offered first
        int32_t Questions;
    } Cases[] = {
        // GB18030 beside a digit or a capital: asked, the Chinese reading first ("¥1" is a price
        // and a plausible text too).
        {u"专注1", wGb18030, u"专注1", 1}, {u"山色2", wGb18030, u"山色2", 1}, {u"山色A", wGb18030, u"山色A", 1},
        {u"楼1", wGb18030, u"楼1", 1},
        // GBK beyond GB2312 and traditional characters.
        {u"脌", wGb18030, u"脌", 1}, {u"聽", wGb18030, u"聽", 1}, {u"蓮", wGb18030, u"蓮", 1},
        {u"艦", wGb18030, u"艦", 1}, {u"詩話", wGb18030, u"詩話", 1}, {u"山色蓮", wGb18030, u"山色蓮", 1},
        // Latin text with an accent or punctuation of Latin-1: read as written.
        {u"O que é", wUtf8, u"O que é", 0}, {u"« Chanson »", wUtf8, u"« Chanson »", 0},
        {u"Mozart · Serenade", wUtf8, u"Mozart · Serenade", 0},
        // Words whose other reading is common ideographs: asked, the word first.
        {u"мама", wUtf8, u"мама", 1}, {u"да", wUtf8, u"да", 1}, {u"дом", wUtf8, u"дом", 1},
        {u"поле", wUtf8, u"поле", 1}, {u"θεά", wUtf8, u"θεά", 1}, {u"حب", wUtf8, u"حب", 1},
        {u"תפר", wUtf8, u"תפר", 1},
        // Decided before: a word of two scripts or what no text holds, a character inside a Latin
        // word, rare characters: taken; a short title in common characters: asked, Chinese first
        // (also where the other reading is a Hebrew word, "רע").
        {u"雪山", wGb18030, u"雪山", 0}, {u"知之", wGb18030, u"知之", 0}, {u"Café", wUtf8, u"Café", 0},
        {u"Москва", wUtf8, u"Москва", 0}, {u"Αλληλούια", wUtf8, u"Αλληλούια", 0},
        {u"山色", wGb18030, u"山色", 1}, {u"专注", wGb18030, u"专注", 1}, {u"רע", wUtf8, u"专注", 1},
        {u"60°", wUtf8, u"60°", 1}, {u"3×4", wUtf8, u"3×4", 1},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Written).toStdString());
        const QString AText = Score(QString::fromUtf16(C.Written));
        const QByteArray ABytes = C.Encoding == wUtf8 ? AText.toUtf8() : Gb18030(AText);
        ASSERT_TRUE(ReadsBothWays(ABytes));
        QString ARead, AOther;
        ABC_Text_DecodeUnmarked(ABytes, ARead, &AOther);
        EXPECT_EQ(ARead, Score(QString::fromUtf16(C.First)));
        EXPECT_EQ(int32_t(!AOther.isEmpty()), C.Questions);
        if (!AOther.isEmpty()) {
            EXPECT_TRUE(ARead == AText || AOther == AText);
        }
    }
}

// No title is misread without a question: every GB2312 and GBK ideograph as a title of one
// character, alone and before a digit, written in GB18030; every letter of Latin-1, Latin
// Extended-A, Cyrillic and Greek as a title alone and inside a word of its script, written in UTF-8.
// Each opens as written or is asked about with both readings.
TEST(TextDecodeTest, NoGeneratedTitleIsMisreadWithoutAQuestion)
{
    int32_t AMisread = 0, ARows = 0;
    const auto Check = [&](const QString &ATitle, const QByteArray &ABytes) {
        QString ARead, AOther;
        ABC_Text_DecodeUnmarked(ABytes, ARead, &AOther);
        ++ARows;
        const QString AText = Score(ATitle);
        if (ARead == AText || AOther == AText) return;
        if (++AMisread <= 10) ADD_FAILURE() << ATitle.toStdString() << " read as " << ARead.toStdString();
    };
    QStringDecoder AGb("GB18030", QStringConverter::Flag::Stateless);
    for (int32_t ALead = 0x81; ALead <= 0xFE; ++ALead)
        for (int32_t ATrail = 0x40; ATrail <= 0xFE; ++ATrail) {
            if (ATrail == 0x7F) continue;
            const char AChar[] = {char(ALead), char(ATrail)};
            const QString AHanzi = AGb.decode(QByteArrayView(AChar, 2));
            if (AGb.hasError() || AHanzi.size() != 1) {
                AGb.resetState();
                continue;
            }
            const char32_t C = AHanzi.at(0).unicode();
            if (!((C >= 0x4E00 && C <= 0x9FFF) || (C >= 0xF900 && C <= 0xFAFF))) continue;
            for (const QString &ATitle : {AHanzi, AHanzi + u'1'}) Check(ATitle, Gb18030(Score(ATitle)));
        }
    const int32_t AIdeographRows = ARows;
    EXPECT_GT(AIdeographRows, 2 * 20000);
    for (char32_t C = 0x80; C <= 0x4FF; ++C) {
        const QChar::Script AScript = QChar::script(C);
        const bool bLatin = C <= 0x17F && AScript == QChar::Script_Latin;
        if (!QChar::isLetter(C) || !(bLatin || AScript == QChar::Script_Greek || AScript == QChar::Script_Cyrillic))
            continue;
        const QString ALetter = QString::fromUcs4(&C, 1);
        const QString AWord = AScript == QChar::Script_Latin ? u"ma"_qs + ALetter + u"na"_qs
            : AScript == QChar::Script_Greek                 ? u"μα"_qs + ALetter + u"να"_qs
                                                             : u"ма"_qs + ALetter + u"на"_qs;
        for (const QString &ATitle : {ALetter, AWord}) Check(ATitle, Score(ATitle).toUtf8());
    }
    EXPECT_GT(ARows - AIdeographRows, 2 * 300);
    EXPECT_EQ(AMisread, 0);
}

// Every demonstration score written as UTF-8 without a mark reads as UTF-8, unchanged; so does a
// text of ASCII alone or with a Latin name beside Chinese.
TEST(TextDecodeTest, Utf8ScoresReadAsUtf8)
{
    const auto ATexts = DemoScoreTexts();
    ASSERT_GE(ATexts.size(), 10u);
    for (const auto &[AName, AText] : ATexts) {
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

// Every demonstration score written as GB18030 without a mark, as Windows' Chinese code page
// writes it, reads as GB18030, unchanged.
TEST(TextDecodeTest, Gb18030ScoresReadAsGb18030)
{
    const auto ATexts = DemoScoreTexts();
    ASSERT_GE(ATexts.size(), 10u);
    for (const auto &[AName, AText] : ATexts) {
        QString ARead;
        EXPECT_EQ(ABC_Text_DecodeUnmarked(Gb18030(AText), ARead), uteGB18030) << AName.toStdString();
        EXPECT_EQ(ARead, AText) << AName.toStdString();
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
