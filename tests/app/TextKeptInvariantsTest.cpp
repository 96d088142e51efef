// What must hold for every score the program ships and every fixture score of the tests (one row
// per score, found in their folders, so a new score is a new row): a symbol's dialog closed with OK
// and nothing changed leaves the score text as it was; the whole score transposed a step up and back
// down, or an octave up and back down, comes back to the same text wherever no limit was met; every
// verse closed with OK in the verse dialog leaves the text, and every syllable written and read again
// is the same syllable.
//
// "The same text" is the same characters once the forms the writers choose on purpose are brought
// to one (see Normalised), and a second round leaves the text as the first left it. Symbols of one
// kind with the same text are opened once; every kind of symbol in a score must open its dialog. A step by scale degrees writes no accidental and a semitone
// writes sharps: a note with an accidental, or with a flat, is a limit of that step and is left out.

#include "MyUtils.Windows.h"
#include "Nbx4.ABC.NoteTranspose.h"
#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.ABC.SectionLyrics.h"
#include "Nbx4.ABC.SectionTitle.h"
#include "Nbx4.ABC.TextReplace.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4.Form.Modal.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.Symbol.Note.h"
#include "Nbx4MainWindowTest.h"
#include "Nbx4RenderScore.h"
#include "Rk.ABCSynRichEdit.h"

#include <QDir>
#include <QDirIterator>
#include <QPushButton>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace TextKeptInvariantsTest_cpp {

namespace {

struct TScoreRow
{
    QString File;
    std::string Name; // for the test's name
};

void PrintTo(const TScoreRow &ARow, std::ostream *AOut)
{
    *AOut << QFileInfo(ARow.File).fileName().toStdString();
}

// Every shipped demonstration score, every template and every fixture score of tests/data.
std::vector<TScoreRow> ScoreRows()
{
    std::vector<TScoreRow> Rows;
    const auto Add = [&Rows](const QString &AFolder, const QString &APattern, const char *APrefix,
                         QDirIterator::IteratorFlags AFlags) {
        QStringList Files;
        QDirIterator It(AFolder, {APattern}, QDir::Files, AFlags);
        while (It.hasNext()) Files << It.next();
        Files.sort();
        for (const QString &F : Files) {
            std::string Name = APrefix + std::to_string(Rows.size());
            for (const QChar C : QFileInfo(F).completeBaseName())
                if (C.unicode() < 128 && C.isLetterOrNumber()) Name += char(C.unicode());
            Rows.push_back({F, Name});
        }
    };
    const QString ARoot = QStringLiteral(NUMBRIX_TEST_DATA "/../../resources/");
    Add(ARoot + u"demo"_qs, u"*.nbxabc"_qs, "Demo", QDirIterator::NoIteratorFlags);
    Add(ARoot + u"template"_qs, u"*.@nbxabc"_qs, "Template", QDirIterator::Subdirectories);
    Add(QStringLiteral(NUMBRIX_TEST_DATA), u"*.nbxabc"_qs, "Fixture", QDirIterator::NoIteratorFlags);
    return Rows;
}

// Where two texts first differ, with some text around it in each.
std::string Difference(const QString &A, const QString &B)
{
    int32_t i = 0;
    while (i < A.size() && i < B.size() && A[i] == B[i]) ++i;
    const int32_t From = std::max(0, i - 30);
    return QStringLiteral("at %1: \"%2\" became \"%3\"").arg(i).arg(A.mid(From, 70), B.mid(From, 70)).toStdString();
}

// The score text with the forms its writers choose on purpose brought to one, so that two texts of
// the same values compare equal and nothing else does:
// - the title block's dialog writes every item, empty ones too, in its own order, and the line
//   positions even when they are the defaults: the items are written from the values read;
// - the text box's dialog writes each blank of its text as "\s";
// - the verse dialog writes each verse whole: its prefix with every value (verse 1 too, where the
//   text may leave it out), and its syllables with only the blanks that part two words. The verses
//   are compared as read, each written by the verse writer.
QString Normalised(const QString &AText)
{
    const TNbx4ABCBuffer ABuffer(AText);
    QStringList AOut;
    QString ASection;
    for (const QString &ALine : AText.split(u'\r')) {
        if (ALine.size() > 1 && ALine.at(0) == u'.' && ALine.at(1).isLetter()) {
            ASection = ALine.trimmed();
            if (ASection == u".Title"_qs) {
                QString ATitle = ABuffer.Section_Title.Buffer.ToABCText(true);
                ATitle.chop(1);
                AOut << ATitle.split(u'\r');
                continue;
            }
        }
        if (ASection == u".Title"_qs) {
            // Lines other than items (comments) must stay.
            TrecNBx4SectionTitleItem AItem;
            if (!ALine.trimmed().isEmpty() && !AItem.FromABCText(ALine)) AOut << ALine;
            continue;
        }
        if (ASection == u".Page"_qs && ALine.startsWith(u"Memo"_qs)) {
            AOut << QString(ALine).replace(u"\\s"_qs, u" "_qs);
            continue;
        }
        if (ASection == u".Words"_qs) {
            // The verses as the verse writer puts them (each verse's prefix with its values, then its
            // syllables with their line breaks), written once where the section begins; comment
            // lines stay where they are.
            if (ALine.trimmed() == u".Words"_qs) {
                AOut << ALine;
                for (TrecNbx4ABCParseInfo_Lyrics_Verse AVerse : ABuffer.Section_Lyrics.VerseBuffer)
                    if (AVerse.IsValid()) AOut << AVerse.ToABCText().remove(u'\n').split(u'\r');
            } else if (ALine.trimmed().startsWith(u"//"_qs))
                AOut << ALine;
            continue;
        }
        AOut << ALine;
    }
    return AOut.join(u'\r');
}

class TextKeptInvariantsTest : public Nbx4MainWindowTest, public ::testing::WithParamInterface<TScoreRow>
{
protected:
    QStringList Messages;
    QStringList Refused; // forms whose OK did not close them
    int32_t FormsShown = 0;
    QStringList FormsOfLastCommand;

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        Nbx4Globals().Services.Folders.DataFolder = QDir(QStringLiteral(NUMBRIX_TEST_DATA "/../../resources/")).absolutePath() + u'/';
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages << ARequest.Text;
            return mbrOK;
        });
        // Every form is closed with its own OK, changing nothing.
        TNbx4HMICommon::SetModalAnswerer([this](QDialog *AForm) {
            AForm->show();
            ++FormsShown;
            FormsOfLastCommand << QString::fromLatin1(AForm->metaObject()->className());
            if (auto *M = dynamic_cast<TNbx4FormModal *>(AForm)) {
                M->btnOK->click();
                if (M->result() != mrOk) {
                    Refused << QString::fromLatin1(AForm->metaObject()->className());
                    AForm->done(mrCancel);
                }
            } else
                AForm->done(mrOk);
            return AForm->result();
        });
    }
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4MainWindowTest::TearDown();
    }
    void LoadRow()
    {
        const QString AText = Nbx4ScoreTextWithCR(Nbx4ReadScoreFile(GetParam().File));
        ASSERT_FALSE(AText.isEmpty()) << GetParam().File.toStdString();
        Open(AText);
        ASSERT_TRUE(B().IsEditable());
        Messages.clear();
    }
    QString TextAt(const TRkRange &ARange) const
    {
        return ARange.IsValid() ? Text().mid(ARange.StartIndex, ARange.Length) : QString();
    }
    // After AAgain changed T0 into the window's text: what makes it other than the writer's own form
    // of the same score (its values differ once normalised, or a second round changes it again);
    // empty when it is that form. The window is back on T0.
    std::string NotTheSameScore(const QString &T0, const std::function<void()> &AAgain)
    {
        const QString T1 = Text();
        std::string AProblem;
        if (Normalised(T1) != Normalised(T0)) AProblem = "changed the text " + Difference(Normalised(T0), Normalised(T1));
        AAgain();
        if (AProblem.empty() && Text() != T1) AProblem = "wrote another text a second time " + Difference(T1, Text());
        Open(T0);
        return AProblem;
    }
};

using TCommand = TFormNbx4Main::TrecNbx4DblClickCommand;

// The dialog of every symbol that has one, as a double click opens it; one per kind and text.
std::vector<std::pair<TCommand, QString>> DialogCommands(const TNbx4SimpleBuffer &B, const QString &AText)
{
    std::vector<std::pair<TCommand, QString>> R;
    std::set<std::pair<int, QString>> Seen;
    const auto Add = [&](TFormNbx4Main::TNbx4DblClickAction AAction, int32_t AIndex, const TRkRange &ARange) {
        const QString Key = ARange.IsValid() ? AText.mid(ARange.StartIndex, ARange.Length) : QString::number(AIndex);
        if (Seen.insert({int(AAction), Key}).second) R.push_back({TCommand {AAction, AIndex, false}, Key});
    };
    for (int32_t i = 0; i < B.Basic_GetCount(); ++i) {
        const TRkRange Range = B.GetABCTextRangeFromBasicSymbol(B.Basic_GetSymbol(i));
        if (B.Basic_IsNote(i)) Add(TFormNbx4Main::dcaNote, i, Range);
        if (B.Basic_IsText(i)) Add(TFormNbx4Main::dcaText, i, Range);
        if (B.Basic_IsBarline(i)) Add(TFormNbx4Main::dcaBarline, i, Range);
        if (B.Basic_IsMeter(i)) Add(TFormNbx4Main::dcaMeter, i, Range);
        if (B.Basic_IsReturn(i)) Add(TFormNbx4Main::dcaReturn, i, Range);
        if (B.Basic_IsAccompMarker(i)) Add(TFormNbx4Main::dcaAccompMarker, i, Range);
    }
    for (int32_t a = 0; a < B.Attach_GetCount(); ++a) {
        const TRkRange Range = B.GetABCTextRangeFromAttachIndex(a, TGPPointF());
        if (B.Attach_IsLyric(a))
            Add(TFormNbx4Main::dcaLyric, a, Range);
        else if (B.Attach_IsArc(a))
            Add(TFormNbx4Main::dcaArc, a, Range);
        else if (B.Attach_GetSymbolType(a) == sbstFangZi)
            Add(TFormNbx4Main::dcaFangZi, a, Range);
        else if (B.Attach_IsArticulation(a))
            Add(TFormNbx4Main::dcaArticulation, a, Range);
        else if (B.Attach_IsAttachText(a))
            Add(TFormNbx4Main::dcaAttachText, a, Range);
        else if (B.Attach_IsAttachExtend(a))
            Add(TFormNbx4Main::dcaAttachExtend, a, Range);
        else if (B.Attach_IsAttachBranch(a))
            Add(TFormNbx4Main::dcaAttachBranch, a, Range);
        else if (B.Attach_IsAttachBrace(a))
            Add(TFormNbx4Main::dcaAttachBrace, a, Range);
        else if (B.Attach_IsAttachArc(a))
            Add(TFormNbx4Main::dcaAttachArc, a, Range);
        else if (B.Attach_IsAttachFangZi(a))
            Add(TFormNbx4Main::dcaAttachFangZi, a, Range);
        else if (B.Attach_IsAttachDynamic(a))
            Add(TFormNbx4Main::dcaAttachDynamic, a, Range);
        else if (B.Attach_IsAttachOften(a))
            Add(TFormNbx4Main::dcaAttachOften, a, Range);
    }
    for (int32_t p = 0; p < B.PageBuffer_GetCount(); ++p) {
        const TRkRange Range = B.GetABCTextRangeFromPageSymbolIndex(p);
        if (B.PageBuffer_IsMemo(p)) Add(TFormNbx4Main::dcaMemo, p, Range);
        if (B.PageBuffer_IsTitleBlock(p)) Add(TFormNbx4Main::dcaTitleBlockAsPageSymbol, p, Range);
    }
    if (!B.IsEmpty_Title()) Add(TFormNbx4Main::dcaEditTitleBlock, -1, TRkRange::Invalid());
    return R;
}

// Every pitch of the note: main or chord pitches, and both grace lists.
TNbx4PitchArray AllPitches(const TNbx4SimpleBuffer &B, int32_t ANote)
{
    const auto *N = dynamic_cast<const TNbx4SymbolNote *>(B.Basic_GetSymbol(ANote));
    if (!N) return {};
    TNbx4PitchArray All = N->SymbolRec.GetPitches();
    for (const TrecNbx4Pitch &P : N->SymbolRec.GetGracePitches()) All.push_back(P);
    for (const TrecNbx4Pitch &P :
        ABC_NoteGrace_SecondList(B.ABCBuffer().GetABCText(), B.GetABCTextRangeForNote_Grace(N)))
        All.push_back(P);
    return All;
}

// Whether any pitch of the note carries an accidental.
bool WithAccidental(const TNbx4SimpleBuffer &B, int32_t ANote)
{
    const TNbx4PitchArray All = AllPitches(B, ANote);
    return std::any_of(All.begin(), All.end(), [](const TrecNbx4Pitch &P) { return P.Accidental != ssNone; });
}

// Whether every pitch of the note is written as a semitone step writes it (sharps, no flats): only
// then does a semitone up and back down give its own text again.
bool SpelledWithSharps(const TNbx4SimpleBuffer &B, int32_t ANote)
{
    const TNbx4PitchArray All = AllPitches(B, ANote);
    return std::all_of(All.begin(), All.end(), [](const TrecNbx4Pitch &P) {
        TrecNbx4Pitch Q = P;
        return Q.FromMidiNote(int32_t(P.ToMidiNote(0))) && Q.ToABCText() == P.ToABCText();
    });
}

// A score of its own, built from a text (no window): the edit computations answer on it.
std::unique_ptr<TNbx4SimpleBuffer> Build(const QString &AText)
{
    return std::make_unique<TNbx4SimpleBuffer>(std::make_shared<TNbx4ABCBuffer>(AText), nullptr);
}

} // namespace

TEST_P(TextKeptInvariantsTest, EveryDialogClosedWithOKLeavesTheText)
{
    LoadRow();
    const QString T0 = Text();
    // Every attached item of the score reads in full, so that each has its symbol and dialog.
    for (const TrecNbx4SectiontItemWithParseInfo_Attachments &AItem : B().ABCBuffer().Section_Attachments.Buffer)
        EXPECT_TRUE(AItem.bUnderstood) << TextAt(AItem.ParseInfo.ABCTextRange).toStdString();
    const auto Commands = DialogCommands(B(), T0);
    ASSERT_FALSE(Commands.empty());
    std::map<int, int32_t> FormsByAction;
    for (const auto &[Command, Key] : Commands) {
        Refused.clear();
        Messages.clear();
        FormsOfLastCommand.clear();
        Form->DblClick_Execute(Command);
        EXPECT_TRUE(Refused.isEmpty()) << "action " << int(Command.Action) << " on \"" << Key.toStdString()
                                       << "\": OK refused by " << Refused.join(u' ').toStdString() << ": "
                                       << Messages.join(u' ').toStdString();
        FormsByAction[int(Command.Action)] += int32_t(FormsOfLastCommand.size());
        if (Text() == T0) continue;
        const std::string AProblem = NotTheSameScore(T0, [&, Command = Command] { Form->DblClick_Execute(Command); });
        if (!AProblem.empty())
            ADD_FAILURE() << "action " << int(Command.Action) << " on \"" << Key.toStdString() << "\" " << AProblem;
    }
    // Every kind of symbol in the score opened its dialog.
    for (const auto &[Action, Count] : FormsByAction) EXPECT_GT(Count, 0) << "no dialog for action " << Action;
}

TEST_P(TextKeptInvariantsTest, TransposingAStepOrAnOctaveUpAndBackDownLeavesTheText)
{
    LoadRow();
    const QString T0 = Text();
    using TNoteEdit = std::function<bool(const TNbx4SimpleBuffer &, int32_t, bool, TrecNbx4ABCTextReplaceItem &)>;
    const std::vector<std::pair<const char *, TNoteEdit>> Ways {
        {"a degree", [](const TNbx4SimpleBuffer &B, int32_t I, bool bDown, TrecNbx4ABCTextReplaceItem &AItem) {
             return !WithAccidental(B, I) && B.CanTranspose(I, bDown ? -1 : 1, false, false, AItem);
         }},
        {"a semitone", [](const TNbx4SimpleBuffer &B, int32_t I, bool bDown, TrecNbx4ABCTextReplaceItem &AItem) {
             return SpelledWithSharps(B, I) && B.CanTranspose(I, bDown ? -1 : 1, true, false, AItem);
         }},
        {"an octave", [](const TNbx4SimpleBuffer &B, int32_t I, bool bDown, TrecNbx4ABCTextReplaceItem &AItem) {
             return B.CanChangeNote_Octave(I, bDown, AItem);
         }},
    };
    for (const auto &[Name, Edit] : Ways) {
        SCOPED_TRACE(Name);
        // Up: every note that can go; the temporary voices as wholes.
        std::unique_ptr<TNbx4SimpleBuffer> B0 = Build(T0);
        std::vector<int32_t> Moved;
        TNbx4ABCTextReplaceItems Up;
        for (int32_t i = 0; i < B0->Basic_GetCount(); ++i) {
            TrecNbx4ABCTextReplaceItem Item;
            if (!Edit(*B0, i, false, Item)) continue;
            Moved.push_back(i);
            ABC_TextReplaceItems_Add(Up, Item);
        }
        std::map<int32_t, size_t> VoiceNotes;
        const bool bVoices = std::string(Name) == "a degree";
        for (int32_t a = 0; bVoices && a < B0->Attach_GetCount(); ++a) {
            TNbx4ABCTextReplaceItems Items;
            if (!B0->Attach_IsAttachBranch(a) || !B0->CanEditAttachBranch_Transpose(a, -1, 1, false, false, Items)) continue;
            VoiceNotes[a] = Items.size();
            ABC_TextReplaceItems_AddRange(Up, Items);
        }
        QString T1 = T0;
        ASSERT_TRUE(ABC_Text_ApplyReplaceItems(T1, Up));

        // Down: the same notes and voices.
        std::unique_ptr<TNbx4SimpleBuffer> B1 = Build(T1);
        TNbx4ABCTextReplaceItems Down;
        for (int32_t i : Moved) {
            TrecNbx4ABCTextReplaceItem Item;
            ASSERT_TRUE(Edit(*B1, i, true, Item)) << "note " << i << " cannot come back";
            ABC_TextReplaceItems_Add(Down, Item);
        }
        for (const auto &[a, Count] : VoiceNotes) {
            TNbx4ABCTextReplaceItems Items;
            ASSERT_TRUE(B1->CanEditAttachBranch_Transpose(a, -1, -1, false, false, Items));
            // A voice with a note at a limit may not come back in full: it is left out.
            if (Items.size() == Count) ABC_TextReplaceItems_AddRange(Down, Items);
        }
        QString T2 = T1;
        ASSERT_TRUE(ABC_Text_ApplyReplaceItems(T2, Down));
        EXPECT_EQ(Build(T2)->Basic_GetCount(), B0->Basic_GetCount());
        if (T2 != T0) ADD_FAILURE() << Difference(T0, T2);
    }
}

TEST_P(TextKeptInvariantsTest, EveryVerseAndEverySyllableComesBackTheSame)
{
    LoadRow();
    const QString T0 = Text();
    const TrecNbx4ABCParseInfo_Section_Lyrics &S = B().ABCBuffer().Section_Lyrics;
    std::vector<int32_t> FirstLyrics;
    for (int32_t v = 0; v < int32_t(S.VerseBuffer.size()); ++v) {
        const TrecNbx4ABCParseInfo_Lyrics_Verse &V = S.VerseBuffer[std::size_t(v)];
        // Every syllable written and read again.
        for (const TrecNbx4ABCParseInfo_Lyric &L : V.LyricsArray) {
            TrecNbx4SymbolPureLyricData A = L.Text.Data;
            const QString W = A.ToABCText();
            TrecNbx4ABCParseInfo_PureLyric Info;
            int32_t Last = -1;
            ASSERT_TRUE(ABC_SectionLyrics_ParsePureLyric(W, TRkRange::Create(0, int32_t(W.size())), Info, Last))
                << W.toStdString();
            EXPECT_EQ(Last, int32_t(W.size()) - 1) << W.toStdString();
            TrecNbx4SymbolPureLyricData B = Info.Data;
            A.CheckUnderlineArray();
            B.CheckUnderlineArray();
            EXPECT_EQ(A, B) << W.toStdString();
        }
        const TrecNbx4ABCParseInfo_Lyrics_Verse *Built = this->B().Lyric_GetVerseBufferPtrFromVerseBufferIndex(v);
        if (Built && !Built->LyricsArray.empty() && Built->AttachIndexRange.IsNonEmpty())
            FirstLyrics.push_back(Built->AttachIndexRange.StartIndex);
    }
    // Every verse in the verse dialog, closed with OK.
    for (int32_t ALyric : FirstLyrics) {
        Refused.clear();
        Form->DblClick_Execute(TCommand {TFormNbx4Main::dcaEditLyricVerse, ALyric, false});
        EXPECT_TRUE(Refused.isEmpty()) << Refused.join(u' ').toStdString() << Messages.join(u' ').toStdString();
        if (Text() == T0) continue;
        const std::string AProblem = NotTheSameScore(
            T0, [&] { Form->DblClick_Execute(TCommand {TFormNbx4Main::dcaEditLyricVerse, ALyric, false}); });
        if (!AProblem.empty()) ADD_FAILURE() << "the verse of lyric " << ALyric << " " << AProblem;
    }
}

// The normaliser brings the verse writer's own forms to one and nothing more: a verse whose prefix
// is left out, or whose syllables stand with other blanks, is the same; a verse that lost a syllable,
// moved to another note or changed its number is not, nor is one whose line breaks moved.
TEST(TextKeptNormaliserTest, VersesCompareByTheirValues)
{
    const auto Score = [](const QString &AWords) {
        return u"// NBX-ABC\r.Voice\r1 2 3 4 | 5 6 7 1' | $\r.Words\r"_qs + AWords + u"\r.Page\r"_qs;
    };
    const QString A = Score(u"W1@1,1:dor- mez- vous a b c"_qs);
    EXPECT_EQ(Normalised(A), Normalised(Score(u"dor-mez-vous  a b c"_qs)));
    EXPECT_NE(Normalised(A), Normalised(Score(u"W1@1,1:dor-mez-vous a\rb c"_qs)));
    EXPECT_NE(Normalised(A), Normalised(Score(u"W1@1,1:dor- mez- vous a b"_qs)));
    EXPECT_NE(Normalised(A), Normalised(Score(u"W1@1,2:dor- mez- vous a b c"_qs)));
    EXPECT_NE(Normalised(A), Normalised(Score(u"W2@1,1:dor- mez- vous a b c"_qs)));
    EXPECT_NE(Normalised(A), Normalised(Score(u"W1@1,1:dor- mez- vous a b d"_qs)));
}

INSTANTIATE_TEST_SUITE_P(Scores, TextKeptInvariantsTest, ::testing::ValuesIn(ScoreRows()),
    [](const ::testing::TestParamInfo<TScoreRow> &AInfo) { return AInfo.param.Name; });

} // namespace TextKeptInvariantsTest_cpp
