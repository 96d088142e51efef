// libFuzzer target: a score text made from the fuzzer's bytes goes the whole road of a compile, as
// the text view takes it: the structure buffer, the score buffer's build, the colouring of the text,
// the drawing of the first page, and the symbol-to-text map of every basic symbol. The same bytes
// are read once as UTF-8, once as UTF-16 and once as a score file (the road of a dropped or opened
// file, with its decoding, and of a template for a new document). Besides the sanitizers, the
// target stops on a text range of the map that lies outside the text, and on characters lost by the
// structure buffer or the text view.
//
// Built only in a fuzzing build (NUMBRIX_FUZZ=ON with clang); see scripts/fuzz.sh.

#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.MusicFont.h"
#include "Nbx4.SimpleBuffer.h"
#include "Rk.ABCSynRichEdit.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QAbstractTextDocumentLayout>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <memory>

namespace {

QApplication *App = nullptr;
TRkABCSynRichEdit *Edit = nullptr;
std::unique_ptr<TNbx4CurrGraphicsGuard> Measuring;
QTemporaryDir *Dir = nullptr;
QString FileName;

[[noreturn]] void Fail(const char *AWhat, int32_t AIndex, const TRkRange &ARange, int32_t ALength)
{
    std::fprintf(stderr, "score-text-fuzz: %s (item %d): range %d+%d outside the text of %d\n", AWhat, AIndex,
        ARange.StartIndex, ARange.Length, ALength);
    std::abort();
}

void CheckRange(const char *AWhat, int32_t AIndex, const TRkRange &ARange, int32_t ALength)
{
    if (!ARange.IsValid()) return;
    if (ARange.StartIndex < 0 || ARange.Length < 0 || ARange.StartIndex + ARange.Length > ALength)
        Fail(AWhat, AIndex, ARange, ALength);
}

// The symbol-to-text map of every basic symbol: every range it gives lies within the text.
void MapEveryBasicSymbol(const TNbx4SimpleBuffer &B)
{
    const int32_t N = B.ABCBuffer().GetABCText().size();
    for (int32_t i = 0; i < B.Basic_GetCount(); ++i) {
        CheckRange("whole item", i, B.GetABCTextRangeFromBasicIndex(i, true), N);
        CheckRange("main text", i, B.GetABCTextRangeFromBasicIndex(i, false), N);
        const TNbx4Symbol *S = B.Basic_GetSymbol(i);
        CheckRange("symbol", i, B.GetABCTextRangeFromBasicSymbol(S), N);
        CheckRange("pitches", i, B.GetABCTextRangeForNote_Pitches(S), N);
        CheckRange("duration", i, B.GetABCTextRangeForNote_Duration(S), N);
        CheckRange("control options", i, B.GetABCTextRangeForNote_ControlOptions(S), N);
        CheckRange("barline options", i, B.GetABCTextRangeForBarline_ControlOptions(S), N);
        CheckRange("all options", i, B.GetABCTextRangeForAllSymbol_ControlOptions(S), N);
        CheckRange("pitches and duration", i, B.GetABCTextRangeForNote_PitchesAndDuration(S), N);
        CheckRange("grace", i, B.GetABCTextRangeForNote_Grace(S), N);
        CheckRange("articulations", i, B.GetABCTextRangeForNote_Articulations(S), N);
        CheckRange("arc startings", i, B.GetABCTextRangeForNote_ArcStartings(S), N);
        CheckRange("arc endings", i, B.GetABCTextRangeForNote_ArcEndings(S), N);
    }
    if (B.Basic_GetCount() > 0)
        CheckRange("all symbols", -1, B.GetABCTextRangeFromBasicIndexRange(TRkRange::Create(0, B.Basic_GetCount())), N);
}

// The structure buffer keeps every character of the text but the LFs.
void CheckNoCharacterLost(const QString &AText)
{
    const TNbx4ABCBuffer A(AText);
    QString AExpected = AText;
    AExpected.remove(u'\n');
    if (A.GetABCText() != AExpected) {
        std::fprintf(stderr, "score-text-fuzz: the structure buffer lost characters (%d of %d kept)\n",
            int(A.GetABCText().size()), int(AExpected.size()));
        std::abort();
    }
}

// The text view keeps every character (a paragraph separator too); its line ends are CRs.
void CheckTextViewKeepsText(const QString &AText)
{
    QString AExpected = AText;
    AExpected.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    AExpected.replace(u'\n', u'\r');
    if (Edit->GetLinesText() != AExpected) {
        std::fprintf(stderr, "score-text-fuzz: the text view changed the text (%d characters, %d expected)\n",
            int(Edit->GetLinesText().size()), int(AExpected.size()));
        std::abort();
    }
}

// A text already in the text view: compiled (structure buffer, score buffer, colouring), its first
// page drawn and every basic symbol mapped to its text.
void Compile()
{
    Edit->SetCompiled(true);
    TNbx4SimpleBuffer *B = Edit->SimpleBuffer();
    if (!B) std::abort(); // a compile always leaves a score buffer, the stand-in at worst
    if (B->GetPagesCount() > 0) (void)B->Draw_PageToImage(0, 20.0f, false);
    MapEveryBasicSymbol(*B);
    // The text view frees the replaced score buffers once the event loop is idle again.
    QCoreApplication::processEvents();
}

void Road(const QString &AText)
{
    CheckNoCharacterLost(AText);
    Edit->SetCompiled(false);
    Edit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange::Create(0, int32_t(Edit->GetLinesText().size())), AText});
    CheckTextViewKeepsText(AText);
    Compile();
}

// The bytes as a score file, dropped or opened: decoded by the text view's file reader (byte-order
// mark, else GB18030) and compiled when that gives another text than the UTF-8 road.
void FileRoad(const uint8_t *AData, size_t ASize, const QString &AsUtf8)
{
    {
        QFile F(FileName);
        if (!F.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        F.write(reinterpret_cast<const char *>(AData), qint64(ASize));
    }
    Edit->SetCompiled(false);
    Edit->LoadFile(FileName, QString(), false);
    QString AsCR = AsUtf8;
    AsCR.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    AsCR.replace(u'\n', u'\r');
    if (Edit->GetLinesText() != AsCR) Compile();
    // The same file as the template of a new document (its melody, lyrics and page cleared).
    Edit->SetCompiled(false);
    Edit->LoadFile(QString(), FileName, false);
    static QString LastTemplate;
    if (Edit->GetLinesText() == LastTemplate) return; // most templates keep only options and fonts
    LastTemplate = Edit->GetLinesText();
    Compile();
}

// Qt's font warnings about the fuzzer's font names would only fill the log.
void Quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int AArgc = 1;
    static char AName[] = "score-text-fuzz";
    static char *AArgv[] = {AName, nullptr};
    App = new QApplication(AArgc, AArgv);
    qInstallMessageHandler(Quiet);
    Nbx4Globals_Reset();
    auto G = std::make_shared<TGPGraphics>();
    G->SetPageUnit(UnitMillimeter);
    Measuring = std::make_unique<TNbx4CurrGraphicsGuard>(G);
    Edit = new TRkABCSynRichEdit(nullptr, nullptr);
    // The first text of a script makes Qt look for a fallback font, which can take seconds on a
    // loaded machine; a sample of every block of the basic plane, laid out once here, keeps those
    // one-time searches out of the timed inputs.
    QString ASample;
    for (char32_t c = 0x20; c < 0x10000; c += 0x40)
        if (c < 0xD800 || c >= 0xE000) ASample += QChar(char16_t(c));
    Edit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange::Create(0, 0), ASample});
    Edit->ensureCursorVisible();
    (void)Edit->cursorRect();
    for (QTextBlock Block = Edit->document()->begin(); Block.isValid(); Block = Block.next())
        (void)Edit->document()->documentLayout()->blockBoundingRect(Block);
    // Qt's own thread storage goes before the program-wide objects are destroyed at exit; the
    // process ends here instead of freeing them.
    std::atexit([] { std::_Exit(0); });
    Dir = new QTemporaryDir();
    FileName = Dir->filePath(QStringLiteral("fuzz.nbxabc"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize)
{
    if (ASize > 64 * 1024) return 0;
    const QString AsUtf8 = QString::fromUtf8(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    Road(AsUtf8);
    std::u16string AWide(ASize / 2, u'\0');
    std::memcpy(AWide.data(), AData, AWide.size() * 2);
    Road(QString::fromStdU16String(AWide));
    FileRoad(AData, ASize, AsUtf8);
    // The music font keeps every text path it made (no size limit); each input starts afresh, so
    // that an input behaves the same alone and after others and the process does not grow.
    Nbx4MusicFont().CachedTextPathArray_ClearAll();
    Nbx4MusicFont().CachedCoreCharPathArray_Clear();
    return 0;
}
