// Undo and redo: the snapshot ring alone, then through the main window.

#include "MyUtils.Melody.h"
#include "MyUtils.Windows.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.UndoRedo.h"
#include "Nbx4FakeMidi.h"
#include "Rk.ABCSynRichEdit.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace UndoRedoTest_cpp {

namespace {
// A ring whose owner remembers the text of the snapshot it was last handed.
struct TRing
{
    QString Shown;
    TNbx4UndoRedoBuffer Buffer {
        30, [this](TNbx4UndoRedoBuffer *, const TrecNbx4UndoRedoItem *AItem) { Shown = AItem->ABCText; }};

    void Put(const QString &AText)
    {
        TrecNbx4UndoRedoItem AItem;
        AItem.ABCText = AText;
        Buffer.PutItem(AItem);
        Shown = AText;
    }
};
} // namespace

TEST(UndoRedoBufferTest, UndoAndRedoWalkTheSnapshots)
{
    TRing R;
    R.Put("loaded");
    EXPECT_FALSE(R.Buffer.CanUndo());
    EXPECT_FALSE(R.Buffer.CanRedo());
    R.Put("edit 1");
    R.Put("edit 2");
    R.Buffer.Undo();
    EXPECT_EQ(R.Shown, "edit 1");
    R.Buffer.Undo();
    EXPECT_EQ(R.Shown, "loaded");
    R.Buffer.Undo(); // nothing older
    EXPECT_EQ(R.Shown, "loaded");
    R.Buffer.Redo();
    R.Buffer.Redo();
    EXPECT_EQ(R.Shown, "edit 2");
    EXPECT_FALSE(R.Buffer.CanRedo());
}

TEST(UndoRedoBufferTest, ANewChangeAfterUndoDropsTheRedoHistory)
{
    TRing R;
    R.Put("loaded");
    R.Put("edit 1");
    R.Put("edit 2");
    R.Buffer.Undo();
    R.Put("edit 3");
    EXPECT_FALSE(R.Buffer.CanRedo());
    R.Buffer.Redo();
    EXPECT_EQ(R.Shown, "edit 3");
    R.Buffer.Undo();
    EXPECT_EQ(R.Shown, "edit 1");
    EXPECT_EQ(R.Buffer.Count(), 3);
}

TEST(UndoRedoBufferTest, AFullRingKeepsTheThirtyNewestSnapshots)
{
    TRing R;
    R.Put("loaded");
    for (int i = 1; i <= 35; ++i) R.Put(QStringLiteral("edit %1").arg(i));
    EXPECT_TRUE(R.Buffer.IsFull());
    for (int i = 0; i < 29; ++i) R.Buffer.Undo();
    EXPECT_EQ(R.Shown, "edit 6");
    EXPECT_FALSE(R.Buffer.CanUndo());
    R.Buffer.Undo();
    EXPECT_EQ(R.Shown, "edit 6");
    for (int i = 0; i < 29; ++i) R.Buffer.Redo();
    EXPECT_EQ(R.Shown, "edit 35");
}

// Every snapshot comes back exactly, whatever the edit between two of them: a character, lines
// added or removed, several lines changed, the start or the end, everything, nothing.
TEST(UndoRedoBufferTest, EverySnapshotComesBackWhateverTheEdit)
{
    QString Long;
    for (int i = 0; i < 200; ++i) Long += QStringLiteral("1 2 3 4 | 5 6 7 %1 |\r").arg(i);
    std::vector<QString> Texts {Long};
    const auto Next = [&Texts](const std::function<void(QString &)> &AEdit) {
        QString T = Texts.back();
        AEdit(T);
        Texts.push_back(T);
    };
    Next([](QString &T) { T[500] = u'7'; });
    Next([](QString &T) { T.insert(T.indexOf(u'\r', 900) + 1, QStringLiteral("3 3 3 3 |\r")); });
    Next([](QString &T) { T.remove(100, 300); });
    Next([](QString &T) { T.replace(QStringLiteral("5 6"), QStringLiteral("6 5")); }); // every line
    Next([](QString &T) { T.prepend(QStringLiteral("// 说明\r")); });
    Next([](QString &T) { T.append(QStringLiteral("W1: 天 地 𝄞")); });
    Next([](QString &T) { T.chop(1); }); // half of a surrogate pair
    Next([](QString &T) { T.clear(); });
    Next([&Long](QString &T) { T = Long; });
    Next([](QString &) {});

    TRing R;
    for (const QString &T : Texts) R.Put(T);
    for (size_t i = Texts.size() - 1; i-- > 0;) {
        R.Buffer.Undo();
        ASSERT_EQ(R.Shown, Texts[i]) << i;
    }
    for (size_t i = 1; i < Texts.size(); ++i) {
        R.Buffer.Redo();
        ASSERT_EQ(R.Shown, Texts[i]) << i;
    }
    // A change after undo steps goes on from the snapshot undo reached.
    for (int i = 0; i < 4; ++i) R.Buffer.Undo();
    R.Put(QStringLiteral("a new branch"));
    R.Buffer.Undo();
    EXPECT_EQ(R.Shown, Texts[Texts.size() - 5]);
    R.Buffer.Undo();
    EXPECT_EQ(R.Shown, Texts[Texts.size() - 6]);
    R.Buffer.Redo();
    R.Buffer.Redo();
    EXPECT_EQ(R.Shown, QStringLiteral("a new branch"));
}

// Small edits of a long text keep about one copy of it, not one per snapshot, also once the ring
// is full and drops its oldest snapshots.
TEST(UndoRedoBufferTest, SmallEditsOfALongTextKeepOneCopy)
{
    QString Text;
    for (int i = 0; i < 2000; ++i) Text += QStringLiteral("1 2 3 4 | 5 6 7 1 |\r");
    TRing R;
    R.Put(Text);
    for (int i = 0; i < 40; ++i) {
        Text[(i * 997) % Text.size()] = QChar(u'a' + i % 26);
        R.Put(Text);
    }
    EXPECT_TRUE(R.Buffer.IsFull());
    EXPECT_LT(R.Buffer.KeptTextLength(), Text.size() + 1000);
    for (int i = 0; i < 29; ++i) R.Buffer.Undo();
    EXPECT_FALSE(R.Buffer.CanUndo());
    for (int i = 0; i < 29; ++i) R.Buffer.Redo();
    EXPECT_EQ(R.Shown, Text);
}

namespace {

// A score of 20 pages (200 melody lines of four measures, a verse, a chord name per line).
QString TwentyPageScore()
{
    static const QString Lines[] = {
        QStringLiteral("(1 2_ 3_) #4 5 | 6 5 4 3 | ([135] 2 1g) b7d | (5 5) 0 || $"),
        QStringLiteral("1 2_ 3_ (#4 5) | {(3}6_ 5_ 4_) 5 4 3 | [135] 2 1g b7d | (5- 0) || $"),
        QStringLiteral("1 2_ 3_ #4 5 | (6 5 4 3) | [135] 2 1g b7d |[1. (5- 0) :|[2. $"),
        QStringLiteral("\"{J=96}渐慢\" (5- 0) || (6 5) 4 3 | [135] 2 (1g b7d) | 5- 0 || $"),
    };
    QString Text = QStringLiteral("// NBX-ABC generated score\r.Options\r.Title\rTitle = {山村小调}\r.Voice\r");
    for (int i = 0; i < 200; ++i) Text += Lines[i % 4] + u'\r';
    Text += QStringLiteral(".Words\rW1:");
    for (int i = 0; i < 200; ++i) Text += QStringLiteral("我们的祖国是花园，花园里花朵真鲜艳\r");
    Text += QStringLiteral(".Attachments\r");
    for (int i = 0; i < 200; ++i)
        Text += QStringLiteral("Text@%1,1(0.00,-2.50) = AttachText1, {cnn:Am}, {}, [U], $FF000000, True\r")
                    .arg(4 * i + 1);
    return Text;
}

// The melody between ".Voice" and ".Words".
QStringView MelodyOf(const QString &AText, qsizetype &AStart)
{
    AStart = AText.indexOf(QStringLiteral(".Voice\r")) + 7;
    const qsizetype End = AText.indexOf(QStringLiteral(".Words\r"), AStart);
    return QStringView(AText).sliced(AStart, (End < 0 ? AText.size() : End) - AStart);
}

// Every pitch digit of the melody one step up (7 to 1), as a transposition of the whole score changes
// every melody line.
void TransposeMelody(QString &AText)
{
    qsizetype Start = 0;
    const qsizetype Length = MelodyOf(AText, Start).size();
    for (qsizetype i = Start; i < Start + Length; ++i)
        if (AText[i] >= u'1' && AText[i] <= u'7') AText[i] = AText[i] == u'7' ? u'1' : QChar(AText[i].unicode() + 1);
}

} // namespace

// Thirty snapshots of a 20-page score, small edits mixed with edits of the whole score: every undo
// and redo step gives back the text that was recorded, character for character, and a change after
// undo steps goes on from the snapshot undo reached.
TEST(UndoRedoBufferTest, ThirtySnapshotsOfMixedEditsComeBackExactly)
{
    const QString Score = TwentyPageScore();
    struct TEdit
    {
        const char *Name;
        std::function<void(QString &, int)> Apply; // the i-th row of the run
    };
    const std::vector<TEdit> Edits {
        {"a note changed", [](QString &T, int i) { T[T.indexOf(u'5', T.size() / 4 + 97 * i)] = u'6'; }},
        {"the whole score transposed", [](QString &T, int) { TransposeMelody(T); }},
        {"a line inserted",
            [](QString &T, int i) { T.insert(T.indexOf(u'\r', 3000 + 50 * i) + 1, QStringLiteral("1 1 1 1 | $\r")); }},
        {"every line end justified",
            [](QString &T, int) { T.replace(QStringLiteral(" $\r"), QStringLiteral(" {$J}\r")); }},
        {"every line end back", [](QString &T, int) { T.replace(QStringLiteral(" {$J}\r"), QStringLiteral(" $\r")); }},
        {"forty lines deleted",
            [](QString &T, int i) {
                const qsizetype From = T.indexOf(u'\r', 2000 + 31 * i) + 1;
                qsizetype To = From;
                for (int k = 0; k < 40; ++k) To = T.indexOf(u'\r', To) + 1;
                T.remove(From, To - From);
            }},
        {"the melody deleted",
            [](QString &T, int) {
                qsizetype Start = 0;
                const qsizetype Length = MelodyOf(T, Start).size();
                T.replace(Start, Length, QStringLiteral("$\r"));
            }},
        {"the score put back", [&Score](QString &T, int) { T = Score; }},
        {"every line changed, one line more",
            [](QString &T, int) {
                TransposeMelody(T);
                T.insert(T.indexOf(QStringLiteral(".Words\r")), QStringLiteral("0 0 0 0 | $\r"));
            }},
        {"the first character", [](QString &T, int i) { T.prepend(QChar(u'a' + i)); }},
        {"the last character", [](QString &T, int) { T.chop(1); }},
        {"a character beyond the plane", [](QString &T, int) { T.append(QStringLiteral("𝄞\r")); }},
        {"nothing", [](QString &, int) {}},
    };

    std::vector<QString> Texts {Score};
    std::vector<const char *> Names {"loaded"};
    for (int i = 1; i < 30; ++i) {
        const TEdit &E = Edits[size_t(i) % Edits.size()];
        QString T = Texts.back();
        E.Apply(T, i);
        Texts.push_back(T);
        Names.push_back(E.Name);
    }
    TRing R;
    for (const QString &T : Texts) R.Put(T);
    ASSERT_TRUE(R.Buffer.IsFull());
    for (size_t i = Texts.size() - 1; i-- > 0;) {
        R.Buffer.Undo();
        ASSERT_TRUE(R.Shown == Texts[i]) << "undo to the snapshot after: " << Names[i] << " (" << i << ")";
    }
    EXPECT_FALSE(R.Buffer.CanUndo());
    for (size_t i = 1; i < Texts.size(); ++i) {
        R.Buffer.Redo();
        ASSERT_TRUE(R.Shown == Texts[i]) << "redo to the snapshot after: " << Names[i] << " (" << i << ")";
    }
    // Ten steps back, a new edit of the whole score: its way back leads to the snapshot undo reached.
    for (int i = 0; i < 10; ++i) R.Buffer.Undo();
    QString Branch = Texts[Texts.size() - 11];
    TransposeMelody(Branch);
    R.Put(Branch);
    EXPECT_FALSE(R.Buffer.CanRedo());
    R.Buffer.Undo();
    EXPECT_TRUE(R.Shown == Texts[Texts.size() - 11]);
    R.Buffer.Undo();
    EXPECT_TRUE(R.Shown == Texts[Texts.size() - 12]);
    R.Buffer.Redo();
    R.Buffer.Redo();
    EXPECT_TRUE(R.Shown == Branch);
}

namespace {
class MainWindowUndoTest : public ::testing::Test
{
protected:
    QTemporaryDir Dir;
    TRecordingMidiDevices MidiDevices;
    TrecNbx4MelodySetup SavedMelodySetup;
    std::unique_ptr<TFormNbx4Main> Form;

    void SetUp() override
    {
        Nbx4Globals_Reset();
        Nbx4Globals().Services.Folders.SetBoth(Dir.path());
        ASSERT_TRUE(Nbx4Globals().AppOptions.SaveToFile());
        TRkMyUtilsWindows::SetMessageBoxAnswerer([](const TrecRkMessageBoxRequest &) { return mbrOK; });
        SavedMelodySetup = Nbx4MelodySetup();
        Nbx4MelodySetup() = TrecNbx4MelodySetup {&MidiDevices, nullptr, [](int32_t) {}, true, {}, {}};
        Form = std::make_unique<TFormNbx4Main>(QStringList());
        // The start window would wait for the user.
        Nbx4Globals().AppOptions.General.LastWindowsState.bShowStartWorkWindowWhenStartup = false;
        Form->FormActivate();
    }
    void TearDown() override
    {
        Form.reset();
        Nbx4MelodySetup() = SavedMelodySetup;
        TRkMyUtilsWindows::SetMessageBoxAnswerer({});
        Nbx4Globals_Reset();
    }
    QString Text() const { return Form->ABCSynRichEdit()->GetLinesText(); }
    // An edit the way a command applies it: replace, redraw, record.
    void Append(const QString &AMelody)
    {
        const int32_t AAt = Text().indexOf(QStringLiteral(".Voice\r")) + 7;
        Form->ABCSynRichEdit()->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange::Create(AAt, 0), AMelody});
        Form->Redraw(false);
        Form->UndoRedo_AddItem();
    }
};
} // namespace

TEST_F(MainWindowUndoTest, EditsAreUndoneAndRedoneWithTheirCaret)
{
    const QString ALoaded = Text();
    ASSERT_NE(Form->UndoRedoBuffer(), nullptr);
    EXPECT_FALSE(Form->UndoRedoBuffer()->CanUndo());

    Append(QStringLiteral("1 2 3 "));
    Form->SetupCaretPos(TrecNbx4CaretPos_Index::Create(2, true), false, false);
    Form->UndoRedo_AddItem(); // the caret move is part of the newest state
    Append(QStringLiteral("5 "));
    const QString AAfterBoth = Text();

    Form->Operation_Undo();
    EXPECT_EQ(Form->GetSimpleBuffer()->Basic_GetCount(), 4); // the notes and the empty document's Return
    EXPECT_TRUE(Form->GetCaretPos().EqualWith(TrecNbx4CaretPos_Index::Create(2, true)));
    EXPECT_TRUE(Form->ABCSynRichEdit()->IsModified());
    Form->Operation_Undo();
    Form->Operation_Undo();
    EXPECT_EQ(Text(), ALoaded);
    Form->Operation_Undo(); // nothing older
    EXPECT_EQ(Text(), ALoaded);
    for (int i = 0; i < 3; ++i) Form->Operation_Redo();
    EXPECT_EQ(Text(), AAfterBoth);
}

TEST_F(MainWindowUndoTest, UndoInPageModeRestoresOnlyTheText)
{
    Append(QStringLiteral("1 2 3 "));
    Append(QStringLiteral("4 "));
    Form->SetEditMode(emPage);
    Form->Operation_Undo();
    EXPECT_EQ(Form->GetSimpleBuffer()->Basic_GetCount(), 4); // the notes and the empty document's Return
    EXPECT_TRUE(Form->GetSelection().IsEmpty());
    EXPECT_EQ(Form->EditMode(), emPage);
}

TEST_F(MainWindowUndoTest, ALoadStartsANewRing)
{
    Append(QStringLiteral("1 2 "));
    EXPECT_TRUE(Form->UndoRedoBuffer()->CanUndo());
    Form->LoadFile(QString(), QString(), true);
    EXPECT_FALSE(Form->UndoRedoBuffer()->CanUndo());
    EXPECT_EQ(Form->UndoRedoBuffer()->Count(), 1);
}

} // namespace UndoRedoTest_cpp
