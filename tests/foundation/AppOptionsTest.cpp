/*
 * Exercises the options record in three forms: as a struct, as 5528 raw bytes, and as a file in a
 * temporary folder. The fixture points the global folders at that folder, Defaults builds a
 * reference record, and the byte helpers read or damage single fields at fixed offsets. Most
 * checks go from a record through AppOptions_ToBytes or SaveToFile and back, then compare both
 * record and bytes. The offsets are written out by hand, so a change to the stored layout shows up
 * here even when writer and reader still agree with each other. Later tests leave the file alone
 * and check colours, texts and the start-up zoom.
 */
#include "Nbx4.Basic.AppOptions.h"
#include "Nbx4.Basic.AppOptionsFile.h"
#include "Nbx4.Basic.Globals.h"

#include "Nbx4TestGlobals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace AppOptionsTest_cpp {

namespace {

// Every test runs with fresh globals whose folders are one temporary folder.
class AppOptionsTest : public Nbx4GlobalsTest
{
protected:
    void SetUp() override
    {
        // The base class has to run first: the folders are set in the globals it prepares, so
        // setting them earlier would be lost. A fatal failure in SetUp makes GoogleTest skip the
        // test body, so no test goes on without a valid folder.
        Nbx4GlobalsTest::SetUp();
        ASSERT_TRUE(FDir.isValid());
        Nbx4Globals().Services.Folders.SetBoth(FDir.path());
    }

    // Used both as a directory and as a prefix to which names such as "image/BG01.png" are joined
    // directly, so the expectations hold only while the state folder ends with a separator.
    QString Folder() const { return Nbx4StateFolder(); }

    // The result depends on the globals at the moment of the call: an existing "userdoc" folder or
    // a replaced ScreenMetrics changes it. A test that alters either must do so before asking for
    // the defaults it compares with.
    static TrecNbx4ApplicationOptions Defaults()
    {
        TrecNbx4ApplicationOptions O;
        O.SetToDefault(true);
        return O;
    }

    // Opening with WriteOnly truncates, so an earlier, longer file leaves no tail. A failed ASSERT
    // returns from this helper only, not from the calling test. The file is closed when F goes out
    // of scope, which flushes the bytes before the test loads them.
    void WriteOptionsFile(const QByteArray &ABytes)
    {
        QFile F(TrecNbx4ApplicationOptions::GetOptionsFileName());
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        ASSERT_EQ(F.write(ABytes), ABytes.size());
    }
    // A file that can't be opened gives an empty array, the same as an empty file; callers tell
    // the difference by comparing against the full expected bytes or size.
    QByteArray ReadOptionsFile()
    {
        QFile F(TrecNbx4ApplicationOptions::GetOptionsFileName());
        return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
    }

    // GoogleTest builds a new fixture object for each test, so each test gets its own folder, and
    // the destructor removes it with its contents.
    QTemporaryDir FDir;
};

// The cast matters where char is signed: a stored 0xFF would otherwise compare as -1 instead of
// 255.
uint8_t ByteAt(const QByteArray &B, int32_t AOffset)
{
    return static_cast<uint8_t>(B.at(AOffset));
}
// Reads straight from the pointer with no bounds check, so the array's size must be asserted
// before any offset is used. The fields need no alignment, since the Qt function copies the bytes.
int32_t Int32At(const QByteArray &B, int32_t AOffset)
{
    return qFromLittleEndian<int32_t>(B.constData() + AOffset);
}
uint32_t UInt32At(const QByteArray &B, int32_t AOffset)
{
    return qFromLittleEndian<uint32_t>(B.constData() + AOffset);
}
// Reinterprets the four stored bytes as a float; no number conversion takes place, so exact
// comparison with 1.0f is sound.
float SingleAt(const QByteArray &B, int32_t AOffset)
{
    return qFromLittleEndian<float>(B.constData() + AOffset);
}
// The zero-terminated UTF-16 text at the offset.
QString Utf16At(const QByteArray &B, int32_t AOffset)
{
    QString S;
    // P + 1 < size keeps the second byte of each unit inside the array, so a text without
    // terminator ends at the last whole unit instead of running past the end.
    for (int32_t P = AOffset; P + 1 < B.size(); P += 2) {
        const char16_t C = qFromLittleEndian<uint16_t>(B.constData() + P);
        if (C == 0) break;
        // Units are appended one by one; a character beyond U+FFFF arrives as its two surrogates
        // in order and so comes out whole.
        S.append(QChar(C));
    }
    return S;
}
// The non-const data() detaches a shared QByteArray, so damaging a copy leaves the array it was
// copied from unchanged. The same holds for the other two writers.
void PutUInt16(QByteArray &B, int32_t AOffset, uint16_t AValue)
{
    qToLittleEndian<uint16_t>(AValue, B.data() + AOffset);
}
void PutUInt32(QByteArray &B, int32_t AOffset, uint32_t AValue)
{
    qToLittleEndian<uint32_t>(AValue, B.data() + AOffset);
}
// Stores the bit pattern as it is, which lets the tests plant NaN and infinity in a field.
void PutSingle(QByteArray &B, int32_t AOffset, float AValue)
{
    qToLittleEndian<float>(AValue, B.data() + AOffset);
}

// ---- The stored layout --------------------------------------------------------------------------

TEST_F(AppOptionsTest, DefaultFileBytesAtSampleOffsets)
{
    const QByteArray B = AppOptions_ToBytes(Defaults());
    // Fatal on purpose: the helpers below read at fixed offsets without checking, so a shorter
    // array must stop the test here.
    ASSERT_EQ(B.size(), 5528);

    // General
    EXPECT_EQ(ByteAt(B, 0), 1); // keep the last window position
    EXPECT_EQ(ByteAt(B, 4), 0); // not maximised
    EXPECT_EQ(Int32At(B, 8), -1);
    EXPECT_EQ(Int32At(B, 12), -1);
    EXPECT_EQ(Int32At(B, 16), 0);
    EXPECT_EQ(Int32At(B, 20), 0);
    EXPECT_EQ(ByteAt(B, 24), 1); // side panel shown
    EXPECT_EQ(ByteAt(B, 25), 0);
    EXPECT_EQ(ByteAt(B, 28), 0);
    EXPECT_EQ(ByteAt(B, 29), 1); // start window shown
    EXPECT_EQ(ByteAt(B, 32), 1); // palette shown
    EXPECT_EQ(Int32At(B, 36), -1);
    EXPECT_EQ(Int32At(B, 40), -1);
    EXPECT_EQ(ByteAt(B, 44), vslPercent100); // no screen known
    EXPECT_EQ(ByteAt(B, 48), 1);
    EXPECT_EQ(ByteAt(B, 50), 1);
    // The bit pattern pins the encoding of the float, which a comparison by value alone would not
    // show.
    EXPECT_EQ(UInt32At(B, 56), 0x3F800000u); // 1.0f
    EXPECT_EQ(SingleAt(B, 60), 1.0f);
    EXPECT_EQ(SingleAt(B, 64), 0.0f);

    // System
    EXPECT_EQ(ByteAt(B, 68), absZhiKuoHao);
    // The names take bytes 70 to 2071, which is 2002 bytes or 1001 UTF-16 units: at most 1000
    // characters and the terminator.
    EXPECT_EQ(Utf16At(B, 70), QStringLiteral(u"女高\r\n女低\r\n男高\r\n男低\r\n"));
    for (int32_t Off = 2072; Off < 2136; Off += 4) EXPECT_EQ(Int32At(B, Off), 0) << Off;

    // Page colours
    EXPECT_EQ(UInt32At(B, 2136), 0xFFFFFFFFu);
    // Both arrays get an explicit length because the colour starts with zero bytes; built from the
    // pointer alone, the text would end at once.
    EXPECT_EQ(QByteArray(B.constData() + 2140, 4), QByteArray("\x00\x00\x00\xFF", 4)); // black, little-endian
    EXPECT_EQ(Int32At(B, 2144), 0);
    EXPECT_EQ(ByteAt(B, 2148), 1);
    // "背景" and "标题-其他" as code page 936 short strings of 33 bytes
    EXPECT_EQ(QByteArray(B.constData() + 2149, 5), QByteArray("\x04\xB1\xB3\xBE\xB0", 5));
    // The sixth name slot starts at 2149 + 5 * 33 = 2314. Its length byte is 9: two characters of
    // two bytes each, the hyphen, then two more characters. Fourteen such slots end at 2149 + 14 *
    // 33 = 2611, where one padding byte follows.
    EXPECT_EQ(QByteArray(B.constData() + 2149 + 5 * 33, 10), QByteArray("\x09\xB1\xEA\xCC\xE2-\xC6\xE4\xCB\xFB", 10));
    // A colour group takes 60 bytes: 14 colours of 4 bytes, then 4 one-byte switches at 56 to 59.
    // The last colour of group 3 is therefore at 2612 + 3 * 60 + 13 * 4, and the four groups end
    // at 2852.
    EXPECT_EQ(UInt32At(B, 2612), 0xFFE0FFFFu); // group 0, background
    EXPECT_EQ(UInt32At(B, 2612 + 8), 0xFF3F65D9u); // group 0, melody
    EXPECT_EQ(UInt32At(B, 2612 + 60 + 4), 0xFF207520u); // group 1, title
    EXPECT_EQ(UInt32At(B, 2612 + 180 + 52), 0xFF008000u); // group 3, fourth part
    for (int32_t G = 0; G < 4; ++G)
        for (int32_t F = 0; F < 4; ++F) EXPECT_EQ(ByteAt(B, 2612 + 60 * G + 56 + F), 1);

    // Page pictures and texts
    EXPECT_EQ(ByteAt(B, 2852), 0);
    // Page texts take 402 bytes, 201 units, so 200 characters fit before the terminator. From 2854
    // this one runs up to 3256, where the next field starts.
    EXPECT_EQ(Utf16At(B, 2854), Folder() + QStringLiteral("image/BG01.png"));
    EXPECT_EQ(ByteAt(B, 3256), bbdtStretch);
    EXPECT_EQ(ByteAt(B, 3257), 1);
    EXPECT_EQ(SingleAt(B, 3260), 1.0f);
    EXPECT_EQ(ByteAt(B, 3264), 0);
    EXPECT_EQ(UInt32At(B, 3268), 0x00FFFFFFu);
    EXPECT_EQ(Utf16At(B, 3274), QStringLiteral("Numbrix"));
    EXPECT_EQ(ByteAt(B, 3676), 0);
    EXPECT_EQ(ByteAt(B, 3677), 1);
    EXPECT_EQ(Utf16At(B, 3678), QString());
    EXPECT_EQ(ByteAt(B, 4080), matCenter);
    EXPECT_EQ(Utf16At(B, 4084), Folder() + QStringLiteral(u"image/落款1.png"));
    EXPECT_EQ(ByteAt(B, 4486), ssdpRightBottom);

    // Hints, input method, folders (no "userdoc" folder: empty)
    for (int32_t I = 0; I < 32; ++I) EXPECT_EQ(ByteAt(B, 4488 + I), 0) << I;
    EXPECT_EQ(Int32At(B, 4520), 0);
    // A folder slot is a length byte and up to 250 bytes of text. Four slots of 251 bytes from
    // 4524 end at 5528, exactly the end of the record.
    for (int32_t I = 0; I < 4; ++I) EXPECT_EQ(ByteAt(B, 4524 + 251 * I), 0);

    // Padding is written as zeros.
    for (int32_t Off :
        {1, 2, 3, 5, 6, 7, 27, 30, 31, 55, 69, 2611, 2853, 3258, 3259, 3265, 3266, 3267, 3273, 4081, 4083, 4487})
        EXPECT_EQ(ByteAt(B, Off), 0) << Off;
}

TEST_F(AppOptionsTest, DefaultFoldersPointAtAnExistingUserDocFolder)
{
    // Has to come before Defaults(), which looks for the folder when it fills in the paths;
    // without it the four paths stay empty, as the test above expects.
    ASSERT_TRUE(QDir(Folder()).mkdir(QStringLiteral("userdoc")));
    const QByteArray B = AppOptions_ToBytes(Defaults());
    const QByteArray Path = (Folder() + QStringLiteral("userdoc/")).toUtf8(); // ASCII temp path
    for (int32_t I = 0; I < 4; ++I) {
        const int32_t Off = 4524 + 251 * I;
        EXPECT_EQ(ByteAt(B, Off), Path.size());
        EXPECT_EQ(QByteArray(B.constData() + Off + 1, Path.size()), Path);
    }
}

// The other tests address fields by number, so the size is pinned here beside the codec's own
// check of its table.
TEST_F(AppOptionsTest, TheFieldTableCoversTheRecordWithoutOverlap)
{
    EXPECT_NO_THROW(AppOptionsCodec().CheckTable());
    EXPECT_EQ(AppOptionsCodec().GetSize(), 5528);
}

// ---- Round trips --------------------------------------------------------------------------------

TEST_F(AppOptionsTest, SavingTheDefaultsAndLoadingThemGivesTheSameBytes)
{
    TrecNbx4ApplicationOptions O = Defaults();
    ASSERT_TRUE(O.SaveToFile());
    const QByteArray First = ReadOptionsFile();
    ASSERT_EQ(First.size(), 5528);

    TrecNbx4ApplicationOptions L;
    EXPECT_EQ(L.LoadFromFile(), ofsLoaded);
    EXPECT_EQ(L, O);
    ASSERT_TRUE(L.SaveToFile());
    EXPECT_EQ(ReadOptionsFile(), First);
}

// Uses values at the edges of what is allowed or easily lost in storage: a negative window
// position, which is valid unlike a negative width, the last voice, the highest colour group and
// texts with surrogate pairs.
TEST_F(AppOptionsTest, ChangedOptionsRoundTripByteForByte)
{
    TrecNbx4ApplicationOptions O = Defaults();
    O.General.LastWindowsState.LastStatus_MainForm.bMaximized = true;
    O.General.LastWindowsState.LastStatus_MainForm.Pos = QPoint(-1200, 35);
    O.General.LastWindowsState.LastStatus_MainForm.Size = QSize(1280, 900);
    O.General.ViewScaleLevelWhenStartup = vslPercent500;
    O.General.KeyDefine.bNoteKeysHaveFourOctave = true;
    O.General.ScaleForTempo = 0.85f;
    O.General.GapForTitleBlock = 12.5f;
    O.System.DefaultBraceStyle = absHuaKuoHao3_Hide;
    CharArray_SetText(O.System.PartNameList, QStringLiteral(u"Soprano\r\nAlto\r\n𝄞 Tenor\r\n"));
    O.System.Voices[15] = -7;
    O.Page.Color.HighlightedMode_SetGroupIndex(3);
    // Four different bytes, so a swapped byte order or a lost alpha can't go unnoticed.
    O.Page.Color.HighlightedMode_SetColor(setLyric, 0x12345678);
    O.Page.Color.HighlightedMode_SetXiFen_Part(false);
    O.Page.Color.HighlightedMode_ScoreElementTypeArray_Name[setText].SetText(QStringLiteral(u"文字（旁注）"));
    O.Page.BkImage.bEnableBkGndImage = true;
    O.Page.BkImage.BkGndImageDrawPos = bbdtTitle;
    O.Page.BkImage.Transparency = 0.3f;
    O.Page.WaterMark.SetText(QStringLiteral(u"内部资料 🎵"));
    O.Page.HeadAndFoot.Align = matFar;
    O.Page.SignMarker.DrawPos = ssdpLefBottom;
    O.OperationHintShowModeArray[ofhtCorrectABCText] = ohosmNever;
    O.OperationHintShowModeArray[ofhtPrint_Before] = ohosmOnce;
    O.ImeModeWhenStartup.Value = 6;
    O.FileLocationInfo.Path_Pdf.SetText(QStringLiteral(u"/home/用户/乐谱/"));
    ASSERT_TRUE(O.SaveToFile());
    const QByteArray First = ReadOptionsFile();

    TrecNbx4ApplicationOptions L;
    EXPECT_EQ(L.LoadFromFile(), ofsLoaded);
    EXPECT_EQ(L, O);
    // Comparing with O alone would miss a text that SetText had already shortened in O, so the
    // texts are also checked against their literals.
    EXPECT_EQ(L.Page.WaterMark.GetText(), QStringLiteral(u"内部资料 🎵"));
    EXPECT_EQ(L.FileLocationInfo.Path_Pdf.GetText(), QStringLiteral(u"/home/用户/乐谱/"));
    EXPECT_EQ(AppOptions_ToBytes(L), First);
}

// ---- Files that are not what they should be ----------------------------------------------------

TEST_F(AppOptionsTest, AFileOfAnyOtherSizeLeavesTheDefaults)
{
    TrecNbx4ApplicationOptions Changed = Defaults();
    // A value other than the default goes into the bytes, so a reader that took over anything from
    // a file of the wrong size would differ from the defaults.
    Changed.General.bAutoInsertBarline = true;
    const QByteArray Good = AppOptions_ToBytes(Changed);
    for (int32_t Size : {0, 5527, 5529}) {
        // left() returns the whole array when asked for more than it holds, so for 5529 the next
        // line builds the longer file by adding one zero byte.
        QByteArray B = Good.left(Size);
        if (Size > Good.size()) B = Good + QByteArray(Size - Good.size(), '\0');
        WriteOptionsFile(B);
        TrecNbx4ApplicationOptions L;
        // Preset to a value other than the default, so the comparison proves that a failed load
        // actively restores the defaults.
        L.General.bAutoInsertBarline = true;
        EXPECT_EQ(L.LoadFromFile(), ofsWrongSize) << Size;
        EXPECT_EQ(L, Defaults()) << Size;
    }
}

// A damaged file goes aside under a name no earlier damaged file holds; a good file and no file stay
// where they are.
TEST_F(AppOptionsTest, ADamagedFileIsRenamedAsideWithoutReplacingAnEarlierOne)
{
    const QString Name = TrecNbx4ApplicationOptions::GetOptionsFileName();
    QString Reason, KeptAs;
    TrecNbx4ApplicationOptions L;
    EXPECT_EQ(L.LoadFromFileKeepingDamaged(Reason, KeptAs), ofsNoFile);
    EXPECT_TRUE(Reason.isEmpty());
    WriteOptionsFile(AppOptions_ToBytes(Defaults()));
    EXPECT_EQ(L.LoadFromFileKeepingDamaged(Reason, KeptAs), ofsLoaded);
    EXPECT_TRUE(Reason.isEmpty() && KeptAs.isEmpty());
    EXPECT_TRUE(TrecNbx4ApplicationOptions::OptionsFileExists());

    // Both contents have the wrong size but differ from each other, which later tells which aside
    // file came from which round. The second round runs while ".damaged" already exists and so has
    // to take another name.
    for (const char *Bytes : {"first", "second"}) {
        SCOPED_TRACE(Bytes);
        WriteOptionsFile(QByteArray(Bytes));
        EXPECT_EQ(L.LoadFromFileKeepingDamaged(Reason, KeptAs), ofsWrongSize);
        EXPECT_FALSE(Reason.isEmpty());
        // Shows that the file was moved, not copied: a copy left in place would be set aside again
        // at the next load.
        EXPECT_FALSE(TrecNbx4ApplicationOptions::OptionsFileExists());
        EXPECT_EQ(L, Defaults());
    }
    QFile First(Name + QStringLiteral(".damaged")), Second(Name + QStringLiteral(".damaged2"));
    ASSERT_TRUE(First.open(QIODevice::ReadOnly));
    ASSERT_TRUE(Second.open(QIODevice::ReadOnly));
    EXPECT_EQ(First.readAll(), QByteArray("first"));
    EXPECT_EQ(Second.readAll(), QByteArray("second"));
    // KeptAs holds the name from the latest call, as a full path, so after two rounds it names the
    // second file.
    EXPECT_EQ(KeptAs, Second.fileName());
}

TEST_F(AppOptionsTest, NoFileGivesTheDefaults)
{
    TrecNbx4ApplicationOptions L;
    L.Page.WaterMark.bEnable = true;
    EXPECT_FALSE(TrecNbx4ApplicationOptions::OptionsFileExists());
    EXPECT_EQ(L.LoadFromFile(), ofsNoFile);
    EXPECT_EQ(L, Defaults());
}

// Each invalid field falls back to its own default while the valid fields around it are kept.
TEST_F(AppOptionsTest, InvalidFieldsKeepTheirDefaultsAndTheRestIsRead)
{
    // Three fields differ from their defaults and act as witnesses: after each damage they must
    // still hold the file's values, which shows that the reader did not fall back to a whole
    // default record.
    TrecNbx4ApplicationOptions Changed = Defaults();
    Changed.General.bAutoInsertBarline = true;
    Changed.Page.HeadAndFoot.bEnable = true;
    Changed.Page.BkImage.Transparency = 0.5f;
    const QByteArray Good = AppOptions_ToBytes(Changed);

    // One damaged field per case: what is broken, how to break it in the bytes, and how to
    // recognise its default in the loaded record.
    struct TCase
    {
        const char *What;
        std::function<void(QByteArray &)> Damage;
        std::function<bool(const TrecNbx4ApplicationOptions &)> IsDefault;
    };
    // Must be declared before Cases and outlive it, since some of the lambdas hold D by reference.
    const TrecNbx4ApplicationOptions D = Defaults();
    const TCase Cases[] = {
        {"Boolean 2", [](QByteArray &B) { B[0] = 2; },
            [&](const TrecNbx4ApplicationOptions &O) {
                return O.General.LastWindowsState.bKeepLastWindowPosAndSizeWhenStartup == true;
            }},
        {"view scale past the last level", [](QByteArray &B) { B[44] = 7; },
            [&](const TrecNbx4ApplicationOptions &O) { return O.General.ViewScaleLevelWhenStartup == vslPercent100; }},
        {"negative window width", [](QByteArray &B) { PutUInt32(B, 16, uint32_t(-5)); },
            [&](const TrecNbx4ApplicationOptions &O) {
                return O.General.LastWindowsState.LastStatus_MainForm.Size.width() == 0;
            }},
        {"NaN scale", [](QByteArray &B) { PutSingle(B, 56, std::nanf("")); },
            [&](const TrecNbx4ApplicationOptions &O) { return O.General.ScaleForKeyAndMeter == 1.0f; }},
        {"infinite gap", [](QByteArray &B) { PutSingle(B, 64, INFINITY); },
            [&](const TrecNbx4ApplicationOptions &O) { return O.General.GapForTitleBlock == 0.0f; }},
        {"brace style 8", [](QByteArray &B) { B[68] = 8; },
            [&](const TrecNbx4ApplicationOptions &O) { return O.System.DefaultBraceStyle == absZhiKuoHao; }},
        {"part names without terminator",
            [](QByteArray &B) {
                // Fills every unit of the text with 'A', which leaves no zero before the next
                // field at 2072; filling only part would leave a valid, shorter text.
                for (int32_t P = 70; P < 2072; P += 2) PutUInt16(B, P, 0x0041);
            },
            [&](const TrecNbx4ApplicationOptions &O) { return O.System.PartNameList == D.System.PartNameList; }},
        {"colour group 4", [](QByteArray &B) { PutUInt32(B, 2144, 4); },
            [&](const TrecNbx4ApplicationOptions &O) { return O.Page.Color.HighlightedMode_ColorGroupIndex == 0; }},
        {"name longer than 32 bytes", [](QByteArray &B) { B[2149] = 33; },
            [&](const TrecNbx4ApplicationOptions &O) {
                return O.Page.Color.HighlightedMode_GetName(setBackGnd) == QStringLiteral(u"背景");
            }},
        {"name that is no GB18030", [](QByteArray &B) { B[2149 + 2] = 0x20; }, // lead byte B1 then a blank
            [&](const TrecNbx4ApplicationOptions &O) {
                return O.Page.Color.HighlightedMode_GetName(setBackGnd) == QStringLiteral(u"背景");
            }},
        {"transparency above 1", [](QByteArray &B) { PutSingle(B, 3260, 1.5f); },
            [&](const TrecNbx4ApplicationOptions &O) { return O.Page.BkImage.Transparency == 1.0f; }},
        {"picture position 11", [](QByteArray &B) { B[3256] = 11; },
            [&](const TrecNbx4ApplicationOptions &O) { return O.Page.BkImage.BkGndImageDrawPos == bbdtStretch; }},
        {"watermark without terminator",
            [](QByteArray &B) {
                for (int32_t P = 3274; P < 3676; P += 2) PutUInt16(B, P, 0x0041);
            },
            [&](const TrecNbx4ApplicationOptions &O) {
                return O.Page.WaterMark.GetText() == QStringLiteral("Numbrix");
            }},
        {"alignment 3", [](QByteArray &B) { B[4080] = 3; },
            [&](const TrecNbx4ApplicationOptions &O) { return O.Page.HeadAndFoot.Align == matCenter; }},
        {"sign position 9", [](QByteArray &B) { B[4486] = 9; },
            [&](const TrecNbx4ApplicationOptions &O) { return O.Page.SignMarker.DrawPos == ssdpRightBottom; }},
        {"show mode 3", [](QByteArray &B) { B[4488 + ofhtCorrectABCText] = 3; },
            [&](const TrecNbx4ApplicationOptions &O) {
                return O.OperationHintShowModeArray[ofhtCorrectABCText] == ohosmAlways;
            }},
        {"input-method mode 7", [](QByteArray &B) { PutUInt32(B, 4520, 7); },
            [&](const TrecNbx4ApplicationOptions &O) { return O.ImeModeWhenStartup.Value == 0; }},
        {"folder longer than 250 bytes", [](QByteArray &B) { B[4524 + 251] = char(251); },
            [&](const TrecNbx4ApplicationOptions &O) {
                // The damaged byte is the length of the second folder slot. 251 is the first
                // length that the 250 text bytes can't hold.
                return O.FileLocationInfo.Path_Pdf == D.FileLocationInfo.Path_Pdf;
            }},
    };
    for (const TCase &C : Cases) {
        // Each case starts from the intact bytes, so damages don't add up and a failure belongs to
        // the case it names.
        QByteArray B = Good;
        C.Damage(B);
        WriteOptionsFile(B);
        TrecNbx4ApplicationOptions L;
        EXPECT_EQ(L.LoadFromFile(), ofsRepaired) << C.What;
        EXPECT_TRUE(C.IsDefault(L)) << C.What;
        // The valid fields of the file are kept.
        EXPECT_TRUE(L.General.bAutoInsertBarline) << C.What;
        EXPECT_TRUE(L.Page.HeadAndFoot.bEnable) << C.What;
        // Transparency is a witness in all cases but the one that damages it, where the default
        // 1.0 is expected instead of 0.5. The std::string is needed to compare the texts and not
        // two pointers.
        EXPECT_EQ(L.Page.BkImage.Transparency, C.What == std::string("transparency above 1") ? 1.0f : 0.5f) << C.What;
    }
}

// Random bytes of the right size never crash the reader and always give a record that is valid
// through and through: written again, it reads back with no field to mend and to the same bytes.
TEST_F(AppOptionsTest, RandomBytesOfTheRightSizeGiveAValidRecord)
{
    // The fixed seed repeats the same byte sequences from run to run, so a failing round can be
    // reproduced.
    std::mt19937 Random(20240611);
    std::uniform_int_distribution<int> Byte(0, 255);
    const TrecNbx4ApplicationOptions D = Defaults();
    for (int32_t Round = 0; Round < 20; ++Round) {
        QByteArray B(5528, '\0');
        for (char &C : B) C = char(Byte(Random));
        TrecNbx4ApplicationOptions L;
        // The returned count is the number of fields that had to be replaced. With 32 one-byte
        // show modes and many Booleans, of which random bytes rarely hit the few valid values, it
        // is expected to be above zero.
        const int32_t Invalid = AppOptions_FromBytes(B, D, L);
        EXPECT_GT(Invalid, 0);

        EXPECT_LE(L.General.ViewScaleLevelWhenStartup, vslPercent500);
        EXPECT_TRUE(std::isfinite(L.General.ScaleForKeyAndMeter));
        EXPECT_GE(L.Page.Color.HighlightedMode_ColorGroupIndex, 0);
        EXPECT_LE(L.Page.Color.HighlightedMode_ColorGroupIndex, 3);
        EXPECT_LE(L.Page.BkImage.BkGndImageDrawPos, bbdtTitle);
        // Both comparisons are false for NaN, so this also rules out a NaN taken over from the
        // random bytes.
        EXPECT_TRUE(L.Page.BkImage.Transparency >= 0.0f && L.Page.BkImage.Transparency <= 1.0f);

        const QByteArray Written = AppOptions_ToBytes(L);
        TrecNbx4ApplicationOptions Again;
        EXPECT_EQ(AppOptions_FromBytes(Written, D, Again), 0);
        EXPECT_EQ(AppOptions_ToBytes(Again), Written);
    }
}

// ---- Checks, colours and texts ------------------------------------------------------------------

TEST_F(AppOptionsTest, CheckErrorResetsOptionsWhoseNormalColoursAreTheSame)
{
    TrecNbx4ApplicationOptions O = Defaults();
    EXPECT_TRUE(O.CheckError(true));

    // Makes the background equal to the default black foreground, which would leave the score
    // invisible; CheckError reports that with false.
    O.Page.Color.NonHighlightedMode_SetColor_BackGnd(0xFF000000);
    O.General.bAutoInsertBarline = true;
    // The call that only reports has to come before the one that resets, or there would be nothing
    // left to find.
    EXPECT_FALSE(O.CheckError(false));
    EXPECT_TRUE(O.General.bAutoInsertBarline); // not reset when not asked
    EXPECT_FALSE(O.CheckError(true));
    EXPECT_EQ(O, Defaults());
}

TEST_F(AppOptionsTest, DisplayColoursFollowTheMultiColourMode)
{
    TrecNbx4ApplicationOptions_Page_Color C;
    // A reference into the globals, so each assignment switches the mode that the colour getters
    // read. The fixture's fresh globals keep it from reaching other tests.
    bool &bHighlighted = Nbx4Globals().RuntimeOptions.bHighlightedMode;

    bHighlighted = false;
    EXPECT_EQ(C.GetColor_BackGnd(), 0xFFFFFFFFu);
    EXPECT_EQ(C.GetColor_ForeGnd(), 0xFF000000u);
    EXPECT_EQ(C.GetColor_TitleBlock_Other(), 0xFF000000u);
    EXPECT_EQ(C.GetColor_WaterMark(), 0x30808080u);

    bHighlighted = true;
    EXPECT_EQ(C.GetColor_BackGnd(), 0xFFE0FFFFu);
    EXPECT_EQ(C.GetColor_ForeGnd(), 0xFF3F65D9u);
    EXPECT_EQ(C.GetColor_PageNumber(), 0xFF3F65D9u);
    EXPECT_EQ(C.GetColor_TitleBlock_Title(), 0xFF2020B5u);
    EXPECT_EQ(C.GetColor_TitleBlock_Other(), 0xFF008080u);
    // The watermark takes the RGB of the melody colour and the low alpha 0x30, 48 of 255, so that
    // it stays faint behind the notes.
    EXPECT_EQ(C.GetColor_WaterMark(), 0x303F65D9u);
    C.HighlightedMode_SetXiFen_TitleBlock(false);
    // With the title block's subdivision off, the other title texts take the title's colour in
    // place of their own.
    EXPECT_EQ(C.GetColor_TitleBlock_Other(), 0xFF2020B5u);

    // The barline mixes background and melody evenly.
    EXPECT_EQ(C.HighlightedMode_GetColor_Barline(), 0xFF8FB1EBu);

    // Group 1 when chosen; an index outside 0..3 is ignored.
    C.HighlightedMode_SetGroupIndex(1);
    C.HighlightedMode_SetGroupIndex(4);
    EXPECT_EQ(C.HighlightedMode_GetGourpIndex(), 1);
    EXPECT_EQ(C.GetColor_BackGnd(), 0xFFDCEBDCu);
}

TEST_F(AppOptionsTest, LyricAndPartColoursBySubdivision)
{
    TrecNbx4ApplicationOptions_Page_Color C;
    const TGPColor Melody = 0xFF3F65D9, Lyric = 0xFF008080, Verse2 = 0xFF657621, Verse3 = 0xFF875E25;
    const TGPColor Part2 = 0xFF008080, Part3 = 0xFF657621, Part4 = 0xFF875E25;

    // Verses count from 0. Only the second and third have a colour of their own; the others
    // tested, -1 included, use the colour of the first.
    const std::pair<int32_t, TGPColor> Verses[] = {{0, Lyric}, {1, Verse2}, {2, Verse3}, {3, Lyric}, {-1, Lyric}};
    for (const auto &[Verse, Color] : Verses) EXPECT_EQ(C.HighlightedMode_GetColor_Lyric(Verse), Color) << Verse;

    struct TPartCase
    {
        int32_t Count, Index;
        TGPColor Color;
    };
    // With two parts, index 0 is the melody and the other indices tested give the second colour.
    // With more, the results agree with index % 4: 4 and -4 give the melody, while -1 % 4 stays -1
    // in C++ and yields colour 0. {3, 3} shows that the index isn't limited by the count.
    const TPartCase Parts[] = {{2, 0, Melody}, {2, 1, Part2}, {2, 3, Part2}, {2, -1, Part2}, {4, 0, Melody},
        {4, 1, Part2}, {4, 2, Part3}, {3, 3, Part4}, {4, 4, Melody}, {4, -4, Melody}, {4, -1, 0}};
    for (const TPartCase &P : Parts)
        EXPECT_EQ(C.HighlightedMode_GetColor_MultiPart(P.Count, P.Index), P.Color) << P.Count << " " << P.Index;

    C.HighlightedMode_SetXiFen_Lyric(false);
    C.HighlightedMode_SetXiFen_Part(false);
    C.HighlightedMode_SetXiFen_Melody(false);
    EXPECT_EQ(C.HighlightedMode_GetColor_Lyric(1), Lyric);
    EXPECT_EQ(C.HighlightedMode_GetColor_MultiPart(4, 1), Melody);
    EXPECT_EQ(C.HighlightedMode_GetColor_SinglePart_AccompMelody(), Melody);
    EXPECT_EQ(C.HighlightedMode_GetColor_SinglePart_OtherSymbol(), 0xFF006400u);
}

TEST_F(AppOptionsTest, ColourHelpers)
{
    EXPECT_EQ(GPColorWithAlpha(0xFF123456, 48), 0x30123456u);
    // The last argument weighs the second colour from 0 to 255. The result is opaque even though
    // both inputs have alpha 0.
    EXPECT_EQ(GPColorBlend(0x00FF0000, 0x000000FF, 0), 0xFFFF0000u);
    EXPECT_EQ(GPColorBlend(0x00FF0000, 0x000000FF, 255), 0xFF0000FFu);
    // The weights are 127 and 128 of 255, rounded down: 255 * 127 / 255 = 127, or 0x7F. The
    // barline colour in the test above fits the same weights: red is (224 * 127 + 63 * 128) / 255
    // = 143, or 0x8F.
    EXPECT_EQ(GPColorBlend(0xFFFFFFFF, 0xFF000000, 128), 0xFF7F7F7Fu);
    // A Windows COLORREF keeps red in the lowest byte, so red and blue change places and an opaque
    // alpha is added.
    EXPECT_EQ(ColorRefToGPColor(0x00FFEEDD), 0xFFDDEEFFu);
}

TEST_F(AppOptionsTest, ElementNamesAndPartNames)
{
    TrecNbx4ApplicationOptions O = Defaults();
    EXPECT_EQ(O.Page.Color.HighlightedMode_GetName(setTitleBlock_Other), QStringLiteral(u"标题-其他"));
    EXPECT_EQ(O.Page.Color.HighlightedMode_GetName(setMultiParts_4Parts_4), QStringLiteral(u"第4声部"));
    EXPECT_EQ(O.GetPartNameList(),
        QStringList(
            {QStringLiteral(u"女高"), QStringLiteral(u"女低"), QStringLiteral(u"男高"), QStringLiteral(u"男低")}));
    // Empty lines and lines of blanks are dropped, but the blanks around a kept name stay. The
    // last line needs no line break to count.
    CharArray_SetText(O.System.PartNameList, QStringLiteral(u"\r\n 一 \r\n  \r\n二"));
    EXPECT_EQ(O.GetPartNameList(), QStringList({QStringLiteral(u" 一 "), QStringLiteral(u"二")}));
}

TEST_F(AppOptionsTest, PageTextsAreCutTo200Characters)
{
    TrecNbx4ApplicationOptions_Page_WaterMark W;
    W.SetText(QString(250, QLatin1Char('x')));
    EXPECT_EQ(W.GetText().size(), 200);
    // A pair that would be cut in two is left out whole.
    W.SetText(QString(199, QLatin1Char('x')) + QStringLiteral(u"🎵"));
    // 199 characters and the pair make 201 units; cutting at 200 would keep only the first half of
    // the pair, so the text ends at 199.
    EXPECT_EQ(W.GetText(), QString(199, QLatin1Char('x')));

    TrecNbx4ApplicationOptions_Page_SignMarker S;
    S.SetImageFile(QString(300, QLatin1Char('y')));
    EXPECT_EQ(S.GetImageFile().size(), 200);
}

TEST_F(AppOptionsTest, StartUpZoomFromTheScreen)
{
    using TG = TrecNbx4ApplicationOptions_General;
    EXPECT_EQ(TG::GetDefaultViewScaleLevelWhenStartup(TNbx4ScreenMetrics {1366, 96}), vslPercent100);
    EXPECT_EQ(TG::GetDefaultViewScaleLevelWhenStartup(TNbx4ScreenMetrics {1920, 96}), vslPercent150);
    EXPECT_EQ(TG::GetDefaultViewScaleLevelWhenStartup(TNbx4ScreenMetrics {3840, 96}), vslPercent200);
    EXPECT_EQ(TG::GetDefaultViewScaleLevelWhenStartup(TNbx4ScreenMetrics {}), vslPercent100);

    // Defaults() gets its screen through this callback; 2200 lies between the sizes tested above
    // for 150 and 200 percent, and gives 150.
    Nbx4Globals().ScreenMetrics = [] { return TNbx4ScreenMetrics {2200, 96}; };
    EXPECT_EQ(Defaults().General.ViewScaleLevelWhenStartup, vslPercent150);
}

TEST_F(AppOptionsTest, SavingReplacesTheFileWhole)
{
    // Longer than the 5528 bytes that replace it: written over in place without truncation, the
    // file would keep 3472 old bytes at its end.
    WriteOptionsFile(QByteArray(9000, 'z'));
    ASSERT_TRUE(Defaults().SaveToFile());
    EXPECT_EQ(ReadOptionsFile(), AppOptions_ToBytes(Defaults()));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files), QStringList({QStringLiteral(u"NbxOptions.cfg")}));
}

} // namespace

} // namespace AppOptionsTest_cpp
