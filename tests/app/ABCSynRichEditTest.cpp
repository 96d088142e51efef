// The text view: replacements, compiling without losing the editor's state, colouring, score files
// and the line commands.

#include "Rk.ABCSynRichEdit.h"

#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.GDIPlus.Graphics.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4FakeServices.h"
#include "Nbx4RunAsOrdinaryUser.h"

#include <QFile>
#include <QScrollBar>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include <unistd.h>

namespace ABCSynRichEditTest_cpp {

namespace {

// Fixture texts are written with '\n' for readability; the view's line end is CR.
QString CR(const char16_t *AText)
{
    // Without a length fromUtf16 stops at the first zero unit, so a text holding U+0000 cannot be
    // built through this helper.
    return QString::fromUtf16(AText).replace(u'\n', u'\r');
}

// Holds no line end, so the tests add CR for text in the view or CR LF for bytes on disk. The
// "v5.30g" in it is what gives file version 5.
const QString Header = QStringLiteral("// ************** NBX-ABC File Ver 1.0 (for Numbrix v5.30g) **************");

// Gives a test an editor with its graphics, a record of the events it raised and a temporary
// folder for files. Texts go in through SetText with CR line ends and are read back through
// GetLinesText, also with CR.
class ABCSynRichEditTest : public Nbx4FakeServicesTest
{
protected:
    IGPGraphics Graphics;
    std::unique_ptr<TNbx4CurrGraphicsGuard> Guard;
    std::unique_ptr<TRkABCSynRichEdit> Edit;
    // Copies of the events in the order raised. Loading a text or compiling may add some too, so
    // tests about one action clear the list just before it.
    std::vector<TrecNbx4ABCSynRichEditEventInfo> Events;
    QTemporaryDir Dir;

    void SetUp() override
    {
        // The base class comes first so that its services are set up before the editor is built.
        Nbx4FakeServicesTest::SetUp();
        Graphics = std::make_shared<TGPGraphics>();
        Graphics->SetPageUnit(UnitMillimeter);
        Guard = std::make_unique<TNbx4CurrGraphicsGuard>(Graphics);
        // The callback stores a copy, as the pointer it gets is not kept beyond the call. There is
        // no parent widget, so the unique_ptr is the sole owner.
        Edit = std::make_unique<TRkABCSynRichEdit>(
            nullptr, [this](QObject *, TrecNbx4ABCSynRichEditEventInfo *AInfo) { Events.push_back(*AInfo); });
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp. Members would otherwise be destroyed after the
        // base TearDown, leaving the editor alive when the services have already been torn down.
        Edit.reset();
        Guard.reset();
        Graphics.reset();
        Nbx4FakeServicesTest::TearDown();
    }

    // A text in the view as a user would have it: loaded, not modified.
    void SetText(const QString &AText)
    {
        // setPlainText is given LF line ends, so CR is converted in a copy and the caller's text
        // stays as it is.
        Edit->setPlainText(QString(AText).replace(u'\r', u'\n'));
        // Cleared after the text is in place, so a later true flag comes from the action under
        // test.
        Edit->SetModified(false);
    }
    QString Path(const QString &AName) const { return Dir.filePath(AName); }
    void WriteBytes(const QString &AName, const QByteArray &ABytes) const
    {
        QFile F(Path(AName));
        // A fatal failure here ends this helper but not the calling test. The file is closed when
        // F goes out of scope, so the bytes are on disk before the editor opens it.
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(ABytes);
    }
    QByteArray ReadBytes(const QString &AName) const
    {
        QFile F(Path(AName));
        // A file that cannot be opened gives the same empty array as an empty file.
        return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
    }
    // The colouring at a text position: the colour and the style the highlighter gave it (the plain
    // look, black, where it gave none).
    QTextCharFormat FormatAt(int32_t APos) const
    {
        // APos counts from the start of the document while the ranges of a layout count from the
        // start of their block, hence the subtraction. In a block starting at 20, position 23 is
        // offset 3 and lies in a range with start 2 and length 3.
        const QTextBlock B = Edit->document()->findBlock(APos);
        // The highlighter's colours live in the block layouts, not in the document's own character
        // formats, so they have to be looked up here.
        for (const QTextLayout::FormatRange &R : B.layout()->formats())
            if (APos - B.position() >= R.start && APos - B.position() < R.start + R.length) return R.format;
        QTextCharFormat Plain;
        Plain.setForeground(QColor(0, 0, 0));
        return Plain;
    }
    bool HasAnyFormat() const
    {
        // One coloured range in one block is enough, so a leftover anywhere in the text is found.
        for (QTextBlock B = Edit->document()->begin(); B.isValid(); B = B.next())
            if (!B.layout()->formats().isEmpty()) return true;
        return false;
    }
};

// A length of 0 makes an insertion in front of AStart. The range is passed on unchecked, which
// lets a test build an invalid one.
TrecNbx4ABCTextReplaceItem Item(int32_t AStart, int32_t ALength, const QString &AText)
{
    TrecNbx4ABCTextReplaceItem R;
    R.Initialize(TRkRange::Create(AStart, ALength), AText);
    return R;
}

// ---- Replacements -----------------------------------------------------------------------------------

TEST_F(ABCSynRichEditTest, ReplaceListAppliesFromTheEndAndEqualStartsByText)
{
    struct Case
    {
        const char *Name;
        QString Before;
        TNbx4ABCTextReplaceItems Items;
        QString After;
        // Stands for both the expected return value and the expected modified flag.
        bool bModified;
    };
    // Items are applied from the highest start down, so earlier positions stay valid: in
    // "abcdefgh" the range at 5 is replaced before the one at 2. At equal starts the smaller text
    // goes first: "a" is put in at 10, then "b" at 10 pushes it right, giving "ba". In the same
    // way "b" replaces "23" before "x" is inserted in front of it, giving "01xb45". The last row
    // is checked only in builds that define NDEBUG.
    const Case Cases[] = {
        {"two insertions at one place", u"0123456789XYZ"_qs, {Item(10, 0, u"b"_qs), Item(10, 0, u"a"_qs)},
            u"0123456789baXYZ"_qs, true},
        {"later ranges first", u"abcdefgh"_qs, {Item(2, 1, u"X"_qs), Item(5, 2, u"YY"_qs)}, u"abXdeYYh"_qs, true},
        {"CR LF becomes CR", CR(u"ab\ncd"), {Item(1, 0, u"x\r\ny"_qs)}, CR(u"ax\nyb\ncd"), true},
        {"line ends in the range", CR(u"ab\ncd\nef"), {Item(1, 5, u"-"_qs)}, u"a-ef"_qs, true},
        {"empty item", u"abc"_qs, {Item(1, 0, QString())}, u"abc"_qs, false},
        {"invalid range", u"abc"_qs, {Item(-1, 1, u"x"_qs)}, u"abc"_qs, false},
        {"empty list", u"abc"_qs, {}, u"abc"_qs, false},
        {"insertion in front of a replacement at one start", u"012345"_qs, {Item(2, 0, u"x"_qs), Item(2, 2, u"b"_qs)},
            u"01xb45"_qs, true},
#ifdef NDEBUG
        // The replacement would be applied after the insertion and overwrite it: refused whole.
        {"insertion overwritten by a replacement", u"012345"_qs, {Item(2, 0, u"a"_qs), Item(2, 2, u"b"_qs)},
            u"012345"_qs, false},
#endif
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        // Reloads the text for the row, which also clears the modified flag the previous row may
        // have set.
        SetText(C.Before);
        EXPECT_EQ(Edit->ReplaceText(C.Items), C.bModified); // applied exactly when the text changed
        EXPECT_EQ(Edit->GetLinesText(), C.After);
        EXPECT_EQ(Edit->IsModified(), C.bModified);
    }
}

// A snapshot put back replaces only the part that differs: the text, the caret, the modified flag and
// the scrolling must be what replacing the whole text gives.
TEST_F(ABCSynRichEditTest, PuttingBackAWholeTextEqualsReplacingItWhole)
{
    // 120 numbered lines, long enough to scroll. The number before "$" makes a line unique, so one
    // line can be found and changed.
    QString Long;
    for (int i = 0; i < 120; ++i) Long += QStringLiteral("1 2 3 4 | 5 6 7 1 | 2 3 4 5 | 6 7 1 2 %1 $\r").arg(i);
    QString LongChanged = Long;
    LongChanged.replace(LongChanged.indexOf(u"| 6 7 1 2 60 $"_qs), 1, u"|\r"_qs);
    QString Renumbered = Long;
    // Two characters, the blank and the first digit, become " 8": 7 turns into 8, 55 into 85 and
    // 119 into 819. The length stays the same, and the three changes lie near the start, the
    // middle and the end.
    for (const char16_t *Number : {u" 7 $", u" 55 $", u" 119 $"}) {
        const qsizetype At = Renumbered.indexOf(QString::fromUtf16(Number));
        Renumbered.replace(At, 2, u" 8"_qs);
    }
    struct Case
    {
        const char *Name;
        QString Before;
        QString After;
    };
    // The surrogate rows matter because a comparison by UTF-16 units can stop inside a pair.
    // U+1F600 is D83D DE00: U+1F601 shares the D83D, U+1FA00 shares the DE00. The replaced part
    // has to take in whole pairs. The repeated letters make the place of the insertion ambiguous,
    // while the resulting text is not.
    const Case Cases[] = {
        {"same text", CR(u"ab\ncd\n"), CR(u"ab\ncd\n")},
        {"insertion at the start", CR(u"ab\ncd"), CR(u"xab\ncd")},
        {"insertion at the end", CR(u"ab\ncd"), CR(u"ab\ncd\nef\n")},
        {"change in the middle", CR(u"ab\ncd\nef"), CR(u"ab\ncX\nef")},
        {"repeated characters", u"aaaa"_qs, u"aaaaaa"_qs},
        {"removal of everything", CR(u"ab\ncd"), QString()},
        {"from nothing", QString(), CR(u"ab\ncd\n")},
        {"CR LF becomes CR", CR(u"ab\ncd"), u"ab\r\nxcd"_qs},
        {"surrogate pairs sharing their first half", u"a\U0001F600b"_qs, u"a\U0001F601b"_qs},
        {"surrogate pairs sharing their second half", u"a\U0001F600b"_qs, u"a\U0001FA00b"_qs},
        {"a line broken far down a long text", Long, LongChanged},
        {"a long text undone", LongChanged, Long},
        {"lines changed far apart", Long, Renumbered},
        {"lines changed far apart and a line end gone", Renumbered, QString(Long).remove(Long.indexOf(u'\r', 300), 1)},
    };
    // The reference editor: it gets the same start text and selection, but has its whole range
    // replaced. It needs the same size as the other one, as scroll positions depend on the visible
    // area.
    TRkABCSynRichEdit Whole(nullptr, {});
    for (TRkABCSynRichEdit *E : {Edit.get(), &Whole}) E->resize(300, 200);
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        for (TRkABCSynRichEdit *E : {Edit.get(), &Whole}) {
            E->setPlainText(QString(C.Before).replace(u'\r', u'\n'));
            E->SetModified(false);
            // A selection away from the start shows whether caret and anchor move as they do in a
            // whole replacement. For the empty start text the range lies outside the text.
            E->SetSelection(TRkRange::Create(1, 2));
        }
        Whole.ReplaceText(Item(0, int32_t(Whole.GetLinesText().size()), C.After));
        Edit->ReplaceAllText(C.After);
        EXPECT_EQ(Edit->GetLinesText(), Whole.GetLinesText());
        // Compared with the expected text as well, since two editors that are wrong in the same
        // way would still agree.
        EXPECT_EQ(Edit->GetLinesText(), QString(C.After).replace(u"\r\n"_qs, u"\r"_qs));
        // Position and anchor are checked apart, so a selection that comes back reversed is
        // noticed.
        EXPECT_EQ(Edit->textCursor().position(), Whole.textCursor().position());
        EXPECT_EQ(Edit->textCursor().anchor(), Whole.textCursor().anchor());
        EXPECT_EQ(Edit->IsModified(), Whole.IsModified());
        EXPECT_EQ(Edit->verticalScrollBar()->value(), Whole.verticalScrollBar()->value());
        EXPECT_EQ(Edit->horizontalScrollBar()->value(), Whole.horizontalScrollBar()->value());
    }
}

TEST_F(ABCSynRichEditTest, TextPositionsAreCursorPositionsAndCharactersStayAsTyped)
{
    // U+00A0 is there because Qt's toPlainText turns it into an ordinary space, which the view's
    // own getter must not do. A line end counts as one position: a 0, U+00A0 1, b 2, line ends 3
    // and 4, c 5, d 6.
    const QString Text = CR(u"a\u00A0b\n\ncd\n");
    SetText(Text);
    EXPECT_EQ(Edit->GetLinesText(), Text);
    Edit->ReplaceText(Item(6, 1, u"X"_qs)); // the "d"
    EXPECT_EQ(Edit->GetLinesText(), CR(u"a\u00A0b\n\ncX\n"));
    Edit->SetSelection(TRkRange::Create(5, 2));
    EXPECT_EQ(Edit->textCursor().selectedText(), u"cX"_qs);
    EXPECT_EQ(Edit->GetSelection(), TRkRange::Create(5, 2));
}

// ---- Compiling --------------------------------------------------------------------------------------

TEST_F(ABCSynRichEditTest, CompiledKeepsModifiedFlagSelectionScrollAndEditorState)
{
    QString Text = Header + u"\r.Options\r.Title\r.Voice\r"_qs;
    // The lines are wider than the view and far more than fit its height, so both scroll bars get
    // a range.
    for (int i = 0; i < 200; ++i) Text += QStringLiteral("1 2 3 4 | 5 6 7 1 | 2 3 4 5 | 6 7 1 2 %1 $\r").arg(i);
    Text += u".Words\r"_qs;
    Edit->resize(300, 200);
    Edit->show();
    for (bool bModified : {false, true}) {
        SCOPED_TRACE(bModified);
        SetText(Text);
        Edit->SetModified(bModified);
        // Gives the starting point for the loop: plain mode with a score already built, so
        // SimpleBuffer can be used below.
        Edit->SetCompiled(false);
        ASSERT_NE(Edit->SimpleBuffer(), nullptr);
        // Kept in the score buffer, not in the widget, so a rebuild has to carry it over.
        Edit->SimpleBuffer()->InternalStatus.CurrPageIndexForPageMode = 2;
        Edit->SetSelection(TRkRange::Create(2000, 7));
        Edit->verticalScrollBar()->setValue(50);
        Edit->horizontalScrollBar()->setValue(30);
        // Read back rather than assumed, as a scroll bar limits the value it is given. The
        // assertions below make sure that keeping the position is not just staying at 0.
        const int32_t Vert = Edit->verticalScrollBar()->value();
        const int32_t Horz = Edit->horizontalScrollBar()->value();
        ASSERT_GT(Vert, 0);
        ASSERT_GT(Horz, 0);
        // Covers entering compiled mode, leaving it, staying in plain mode and entering again.
        for (bool bCompiled : {true, false, false, true}) {
            // Built again from the same text, as the redraw command does.
            const int64_t Builds = Edit->BuildCount();
            Edit->RebuildOnNextCompile();
            Edit->SetCompiled(bCompiled);
            // Exactly one build per call: switching the mode must not build a second time.
            EXPECT_EQ(Edit->BuildCount(), Builds + 1);
            EXPECT_EQ(Edit->GetCompiled(), bCompiled);
            EXPECT_EQ(Edit->isReadOnly(), bCompiled);
            // Switching to read-only, colouring and building must not count as an edit, nor clear
            // the flag of a text that was edited.
            EXPECT_EQ(Edit->IsModified(), bModified);
            EXPECT_EQ(Edit->GetSelection(), TRkRange::Create(2000, 7));
            EXPECT_EQ(Edit->verticalScrollBar()->value(), Vert);
            EXPECT_EQ(Edit->horizontalScrollBar()->value(), Horz);
            EXPECT_EQ(Edit->SimpleBuffer()->InternalStatus.CurrPageIndexForPageMode, 2);
            EXPECT_TRUE(Edit->LastCompileError().isEmpty());
            EXPECT_TRUE(Edit->SimpleBuffer()->IsEditable());
        }
        EXPECT_EQ(Edit->GetLinesText(), Text);
        EXPECT_EQ(Edit->GetABCText(), Text);
    }
}

TEST_F(ABCSynRichEditTest, CompileRebuildsFromTheCurrentText)
{
    SetText(Header + u"\r.Voice\r1 2 3 $\r"_qs);
    Edit->Compile();
    ASSERT_NE(Edit->SimpleBuffer(), nullptr);
    const int32_t Before = Edit->SimpleBuffer()->Basic_GetCount();
    // The last "3" is searched because the header line contains one too. The insertion behind it
    // makes "1 2 3 4 5 $".
    Edit->ReplaceText(Item(Edit->GetLinesText().lastIndexOf(u'3') + 1, 0, u" 4 5"_qs));
    Edit->Compile();
    // Two more notes give two more symbols, which shows that the new text was read and not the
    // score of the first build.
    EXPECT_EQ(Edit->SimpleBuffer()->Basic_GetCount(), Before + 2);
    EXPECT_EQ(Edit->GetTextLength(), Edit->GetLinesText().size());
    // The edit set the flag; compiling is not saving and leaves it set.
    EXPECT_TRUE(Edit->IsModified());
}

TEST_F(ABCSynRichEditTest, AFailedBuildHoldsAnEmptyScoreThatSaysWhy)
{
    SetText(Header + u"\r.Voice\r1 2 3 $\r"_qs);
    Edit->SetCompiled(false);
    ASSERT_NE(Edit->SimpleBuffer(), nullptr);
    Edit->SimpleBuffer()->InternalStatus.CurrPageIndexForPageMode = 1;

    // Starts from the default readers and swaps a single one, so the header and section lines
    // still read and the failure comes from the first voice symbol.
    TrecNbx4ABCSectionReaders Failing = TrecNbx4ABCSectionReaders::Default();
    Failing.VoiceSymbol
        = [](const QString &, const TRkRange &, int32_t &) -> std::unique_ptr<TrecNbx4ABCParseInfo_SymbolHeader> {
        throw std::runtime_error("broken reader");
    };
    Edit->SetSectionReaders(Failing);
    // Both modes must survive the exception: SetCompiled returns normally and the requested mode
    // is taken although no score could be built.
    for (bool bCompiled : {true, false}) {
        Edit->SetCompiled(bCompiled);
        ASSERT_NE(Edit->SimpleBuffer(), nullptr);
        EXPECT_TRUE(Edit->SimpleBuffer()->IsStandIn());
        EXPECT_FALSE(Edit->SimpleBuffer()->IsEditable());
        EXPECT_TRUE(Edit->LastCompileError().contains(u"broken reader"_qs));
        EXPECT_EQ(Edit->SimpleBuffer()->InternalStatus.CurrPageIndexForPageMode, 1);
        EXPECT_EQ(Edit->GetCompiled(), bCompiled);
        EXPECT_FALSE(Edit->IsModified());
        // With nothing parsed, the section name shows the silver of unread text instead of its
        // usual navy.
        if (bCompiled)
            EXPECT_EQ(FormatAt(Edit->GetLinesText().indexOf(u".Voice"_qs)).foreground().color(), QColor(192, 192, 192));
    }

    Edit->SetSectionReaders(TrecNbx4ABCSectionReaders::Default());
    Edit->SetCompiled(false);
    EXPECT_TRUE(Edit->LastCompileError().isEmpty());
    EXPECT_TRUE(Edit->SimpleBuffer()->IsEditable());
    // Three notes and the "$" make four symbols.
    EXPECT_EQ(Edit->SimpleBuffer()->Basic_GetCount(), 4);
}

// Memory that runs out while the score is built is said as such, and the view goes on with the
// empty stand-in score, as for any other failed build.
TEST_F(ABCSynRichEditTest, ABuildThatRunsOutOfMemorySaysSo)
{
    SetText(Header + u"\r.Voice\r1 2 3 $\r"_qs);
    TrecNbx4ABCSectionReaders Failing = TrecNbx4ABCSectionReaders::Default();
    Failing.VoiceSymbol
        = [](const QString &, const TRkRange &, int32_t &) -> std::unique_ptr<TrecNbx4ABCParseInfo_SymbolHeader> {
        // Has its own message, unlike other exceptions, whose text is passed on in the error as
        // "broken reader" is above.
        throw std::bad_alloc();
    };
    Edit->SetSectionReaders(Failing);
    Edit->SetCompiled(false);
    ASSERT_NE(Edit->SimpleBuffer(), nullptr);
    EXPECT_TRUE(Edit->SimpleBuffer()->IsStandIn());
    // The whole message is compared; it says that the score cannot be compiled for lack of memory.
    EXPECT_EQ(Edit->LastCompileError(), u"乐谱无法编译：内存不足"_qs);
    Edit->SetSectionReaders(TrecNbx4ABCSectionReaders::Default());
}

// ---- Colouring --------------------------------------------------------------------------------------

TEST_F(ABCSynRichEditTest, ColouringByTokenKind)
{
    const QString Text = CR(u"// a comment\nunread\n.Title\nTitle = Song\nLinePos = 0, 0, 16, 20, 16, 16, 20\n"
                             u".Voice\n1 2 $\n.Words\nW1: 字|/ 好\n");
    SetText(Text);
    // Colours exist in compiled mode only; the end of this test checks that plain mode drops them.
    Edit->SetCompiled(true);
    struct Case
    {
        const char *Name;
        // An index into the CR text serves as document position, as CR and the document's block
        // end both take one place.
        int32_t Pos;
        QColor Color;
        bool bBold;
        bool bItalic;
    };
    // Searched as "1 2" because a lone "1" already occurs in the "16" of the LinePos line.
    const int32_t Note = int32_t(Text.indexOf(u"1 2"_qs));
    // The offsets choose the character inside the match: 2 past "W1:" is the colon, 1 past "|/" is
    // the slash behind the bar.
    const Case Cases[] = {
        {"comment", 3, QColor(0, 128, 0), false, true},
        {"unparsed text", int32_t(Text.indexOf(u"unread"_qs)), QColor(192, 192, 192), false, false},
        {"section name", int32_t(Text.indexOf(u".Voice"_qs)), QColor(0, 0, 128), true, false},
        {"note pitch", Note, QColor(0, 0, 255), true, false},
        {"blank between notes", Note + 1, QColor(192, 192, 192), false, false},
        {"return", int32_t(Text.indexOf(u'$')), QColor(128, 0, 0), true, false},
        {"verse prefix", int32_t(Text.indexOf(u"W1:"_qs)) + 2, QColor(255, 0, 255), false, false},
        {"syllable", int32_t(Text.indexOf(u"好"_qs)), QColor(0, 128, 0), false, false},
        {"skip run", int32_t(Text.indexOf(u"|/"_qs)) + 1, QColor(128, 0, 128), false, false},
        {"title item name", int32_t(Text.indexOf(u"Title ="_qs)), QColor(255, 0, 255), false, false},
        {"title item text", int32_t(Text.indexOf(u"Song"_qs)), QColor(0, 128, 0), true, false},
        {"title position", int32_t(Text.indexOf(u"16"_qs)), QColor(0, 128, 0), false, false},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        const QTextCharFormat F = FormatAt(C.Pos);
        // FormatAt answers black where no format was set, so silver here means the highlighter did
        // mark the text as unread.
        EXPECT_EQ(F.foreground().color(), C.Color);
        EXPECT_EQ(F.fontWeight() == QFont::Bold, C.bBold);
        EXPECT_EQ(F.fontItalic(), C.bItalic);
    }
    EXPECT_FALSE(Edit->IsModified());
    ASSERT_FALSE(Events.empty());
    // The highlight event comes last, so a listener that waits for it finds the colours in place.
    EXPECT_EQ(Events.back().aType, asreetSyntaxHighlightFinished);

    // Leaving compiled mode has to remove the formats without touching the text.
    Edit->SetCompiled(false);
    EXPECT_FALSE(HasAnyFormat());
    EXPECT_EQ(Edit->GetLinesText(), Text);
}

// The .Page items: keyword and kind values fuchsia, the position green bold, numbers and switches
// blue, the memo text maroon; a line that does not read stays silver.
TEST_F(ABCSynRichEditTest, ColouringOfPageItems)
{
    // The two Memo lines differ in form by the blank before "@", which is enough to keep the
    // second from reading. Their texts differ so that either line can be found by its own words.
    const QString Text = CR(u".Voice\n1 2\n.Page\nMemo@1,20,30 = 60, Memo1, AlignLeft, True, 你好\n"
                             u"Memo @1,0,0 = 0, Memo1, AlignLeft, True, 不读\n");
    SetText(Text);
    Edit->SetCompiled(true);
    // The position is looked up as "@1,20" and moved one on, past the "@", so the first digit is
    // tested and not the sign.
    const struct
    {
        const char *Name;
        int32_t Pos;
        QColor Color;
        bool bBold;
    } Cases[] = {
        {"section name", int32_t(Text.indexOf(u".Page"_qs)), QColor(0, 0, 128), true},
        {"kind", int32_t(Text.indexOf(u"Memo@"_qs)), QColor(255, 0, 255), false},
        {"position", int32_t(Text.indexOf(u"@1,20"_qs)) + 1, QColor(0, 128, 0), true},
        {"width", int32_t(Text.indexOf(u"60"_qs)), QColor(0, 0, 255), false},
        {"font usage", int32_t(Text.indexOf(u"Memo1"_qs)), QColor(255, 0, 255), false},
        {"frame", int32_t(Text.indexOf(u"True"_qs)), QColor(0, 0, 255), false},
        {"text", int32_t(Text.indexOf(u"你好"_qs)), QColor(128, 0, 0), false},
        {"unread line", int32_t(Text.indexOf(u"不读"_qs)), QColor(192, 192, 192), false},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        const QTextCharFormat F = FormatAt(C.Pos);
        EXPECT_EQ(F.foreground().color(), C.Color);
        EXPECT_EQ(F.fontWeight() == QFont::Bold, C.bBold);
    }
}

// ---- Score files ------------------------------------------------------------------------------------

TEST_F(ABCSynRichEditTest, SaveWritesBomUtf16LeWithCrLfAndReadsBack)
{
    const QString Text = Header + u"\r.Voice\r1 2 3 \u4E2D $\r"_qs;
    SetText(Text);
    Edit->SetModified(true);
    ASSERT_TRUE(Edit->SaveFile(Path(u"a.nbxabc"_qs), true));
    EXPECT_FALSE(Edit->IsModified());
    EXPECT_TRUE(Edit->LastSaveError().isEmpty());

    QString OnDisk = Text;
    OnDisk.replace(u'\r', u"\r\n"_qs);
    // QStringEncoder writes no byte order mark by default, so the two bytes FF FE are put in front
    // by hand.
    QStringEncoder Encoder(QStringConverter::Utf16LE);
    EXPECT_EQ(ReadBytes(u"a.nbxabc"_qs), QByteArray("\xFF\xFE", 2) + QByteArray(Encoder.encode(OnDisk)));

    // Another text in between, so the match after loading must come from the file.
    SetText(u"other"_qs);
    EXPECT_TRUE(Edit->LoadFile(Path(u"a.nbxabc"_qs), QString(), false));
    EXPECT_EQ(Edit->GetLinesText(), Text);
    EXPECT_FALSE(Edit->IsModified());
    EXPECT_TRUE(Edit->LastLoadError().isEmpty());
    EXPECT_EQ(Edit->GetNbxFileVersion(), 5);
    EXPECT_TRUE(Edit->IsNewNbxFileVersion());
}

TEST_F(ABCSynRichEditTest, SaveKeepsTheFilesPermissions)
{
    // The file has to exist beforehand, as it is its permissions that the save must take over.
    WriteBytes(u"p.nbxabc"_qs, "old");
    const QFileDevice::Permissions Perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(Path(u"p.nbxabc"_qs), Perms));
    SetText(u"new"_qs);
    // Saving by putting a new file in the old one's place would leave it with default permissions
    // unless they are copied.
    ASSERT_TRUE(Edit->SaveFile(Path(u"p.nbxabc"_qs), false));
    // The owner, group and other bits (not those of the current user, which Qt adds).
    const auto Mask = QFileDevice::Permissions::fromInt(0x7077);
    EXPECT_EQ(QFile::permissions(Path(u"p.nbxabc"_qs)) & Mask, Perms & Mask);
}

TEST_F(ABCSynRichEditTest, FailedSaveKeepsModifiedFlagAndTheOldFile)
{
    SetText(u"text"_qs);
    // A folder where the file should be: the write cannot take its place.
    ASSERT_TRUE(QDir(Dir.path()).mkdir(u"taken.nbxabc"_qs));
    // The file inside makes the folder non-empty and shows afterwards whether the failed save
    // disturbed it.
    WriteBytes(u"taken.nbxabc/inside"_qs, "keep");
    // Two ways to fail: the parent folder does not exist, and the name is taken by a folder.
    for (const QString &Target : {Path(u"missing/a.nbxabc"_qs), Path(u"taken.nbxabc"_qs)}) {
        SCOPED_TRACE(Target.toStdString());
        // Set again for both rounds so the check after a failed save does not rest on the round
        // before.
        Edit->SetModified(true);
        EXPECT_FALSE(Edit->SaveFile(Target, true));
        EXPECT_TRUE(Edit->IsModified());
        EXPECT_FALSE(Edit->LastSaveError().isEmpty());
    }
    EXPECT_EQ(ReadBytes(u"taken.nbxabc/inside"_qs), QByteArray("keep"));
    // A save that succeeds clears the error left by the failed ones.
    EXPECT_TRUE(Edit->SaveFile(Path(u"ok.nbxabc"_qs), true));
    EXPECT_TRUE(Edit->LastSaveError().isEmpty());
}

// Run as an ordinary user also where the tests run as root (as CI does): a read-only folder does not
// stop root.
TEST_F(ABCSynRichEditTest, FailedSaveIntoAReadOnlyFolderLeavesTheOldFile)
{
    // Read and enter for everyone, write for nobody.
    constexpr QFileDevice::Permissions AOpen = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    ASSERT_TRUE(QDir(Dir.path()).mkdir(u"ro"_qs));
    WriteBytes(u"ro/a.nbxabc"_qs, "old");
    const QFileDevice::Permissions AOld = QFile::permissions(Dir.path());
    // QTemporaryDir makes its folder for the owner alone. It is opened here, since the ordinary
    // user must be able to pass through it to reach "ro"; otherwise the save would fail for the
    // wrong reason.
    ASSERT_TRUE(QFile::setPermissions(Dir.path(), AOld | AOpen));
    ASSERT_TRUE(QFile::setPermissions(Path(u"ro"_qs), AOpen));
    {
        // Lives just for this block, so the permissions below are put back after it has been
        // destroyed.
        TNbx4RunAsOrdinaryUser AUser;
        ASSERT_TRUE(AUser.Holds());
        // Proves that the folder really refuses writing before the save is tried. euidaccess goes
        // by the effective user, whereas access would ask for the real one.
        ASSERT_NE(::euidaccess(Path(u"ro"_qs).toLocal8Bit().constData(), W_OK), 0);
        SetText(u"new"_qs);
        Edit->SetModified(true);
        EXPECT_FALSE(Edit->SaveFile(Path(u"ro/a.nbxabc"_qs), true));
        EXPECT_TRUE(Edit->IsModified());
        EXPECT_FALSE(Edit->LastSaveError().isEmpty());
    }
    // The owner needs write permission again, or the temporary folder could not be emptied and
    // removed.
    QFile::setPermissions(Path(u"ro"_qs), AOpen | QFileDevice::WriteOwner);
    QFile::setPermissions(Dir.path(), AOld);
    EXPECT_EQ(ReadBytes(u"ro/a.nbxabc"_qs), QByteArray("old"));
}

// The mark is passed in because the encoder does not write one; an empty ABom gives bytes without
// a mark.
QByteArray Encoded(const QString &AText, QStringConverter::Encoding AEncoding, const QByteArray &ABom)
{
    QStringEncoder Encoder(AEncoding);
    return ABom + QByteArray(Encoder.encode(AText));
}

TEST_F(ABCSynRichEditTest, LoadDecodesByByteOrderMarkOrAsGb18030)
{
    const QString Score = Header + u"\r\n.Title\r\nTitle = \u6B4C\u8C31\r\n"_qs;
    const QString Expected = Header + u"\r.Title\rTitle = \u6B4C\u8C31\r"_qs;
    // Chosen by name, as QStringConverter's Encoding values do not include GB18030.
    QStringEncoder Gb("GB18030");
    struct Case
    {
        const char *Name;
        QByteArray Bytes;
        QString Text;
        // The result of LoadFile says whether the text is a score, not whether the file could be
        // read: "a" and "b" on two lines load fully and still give false.
        bool bResult;
    };
    const Case Cases[] = {
        {"UTF-16LE", Encoded(Score, QStringConverter::Utf16LE, "\xFF\xFE"), Expected, true},
        {"UTF-16BE", Encoded(Score, QStringConverter::Utf16BE, "\xFE\xFF"), Expected, true},
        {"UTF-8", Encoded(Score, QStringConverter::Utf8, "\xEF\xBB\xBF"), Expected, true},
        {"GB18030 without a mark", QByteArray(Gb.encode(Score)), Expected, true},
        {"LF line ends", Encoded(u"a\nb\n"_qs, QStringConverter::Utf8, "\xEF\xBB\xBF"), u"a\rb\r"_qs, false},
        {"not a score", Encoded(u"// hello\r\n.Voice\r\n"_qs, QStringConverter::Utf8, "\xEF\xBB\xBF"),
            u"// hello\r.Voice\r"_qs, false},
        {"empty file", QByteArray(), QString(), false},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        WriteBytes(u"f.nbxabc"_qs, C.Bytes);
        SetText(u"before"_qs);
        // Set so that the cleared flag after loading is the work of LoadFile.
        Edit->SetModified(true);
        EXPECT_EQ(Edit->LoadFile(Path(u"f.nbxabc"_qs), QString(), false), C.bResult);
        EXPECT_EQ(Edit->GetLinesText(), C.Text);
        // Empty in the false rows too. The error text is what tells a file that failed to decode
        // from one that is merely no score.
        EXPECT_TRUE(Edit->LastLoadError().isEmpty());
        EXPECT_FALSE(Edit->IsModified());
    }
}

// Characters the text document would take for a line end or change otherwise, in a comment line of
// a file: open and save give the file's bytes back, the line stays one line, and an edit elsewhere,
// a replacement that brings such a character in and a whole text put back (as undo does) keep them.
TEST_F(ABCSynRichEditTest, CharactersInACommentLineComeBackFromOpenAndSaveUnchanged)
{
    // Line and paragraph separators, the next-line control, vertical tab and form feed can be
    // taken for line ends. FDD0 and FDD1 mark frames inside Qt's text document, U+00A0 tends to
    // become a space, and U+FEFF equals a byte order mark.
    const char16_t Held[] = {0x2029, 0x2028, 0xFDD0, 0xFDD1, 0x0085, 0x0000, 0x00A0, 0xFEFF, 0x000B, 0x000C};
    for (const char16_t C : Held) {
        SCOPED_TRACE(QString::number(C, 16).toStdString());
        const QString Comment = u"// a"_qs + QChar(C) + u"b"_qs;
        const QString OnDisk = Header + u"\r\n"_qs + Comment + u"\r\n.Voice\r\n1 2 |\r\n"_qs;
        WriteBytes(u"c.nbxabc"_qs, Encoded(OnDisk, QStringConverter::Utf16LE, "\xFF\xFE"));
        ASSERT_TRUE(Edit->LoadFile(Path(u"c.nbxabc"_qs), QString(), false));
        // Header, comment, ".Voice" and notes. The final line end does not add a fifth line.
        EXPECT_EQ(Edit->GetLineCount(), 4);
        EXPECT_EQ(Edit->GetLine(1), Comment);
        ASSERT_TRUE(Edit->SaveFile(Path(u"saved.nbxabc"_qs), true));
        // Compared as bytes, so a character swapped on loading and not swapped back on saving
        // would show.
        EXPECT_EQ(ReadBytes(u"saved.nbxabc"_qs), ReadBytes(u"c.nbxabc"_qs));

        // An edit in the next line, a replacement that holds the character, the text put back whole.
        TNbx4ABCTextReplaceItems Items(2);
        // Both ranges refer to the text before the call. This one lies further down, so it is
        // applied first and the other start stays right.
        Items[0].Initialize(TRkRange::Create(int32_t(Edit->GetLinesText().indexOf(u"1 2"_qs)), 1), u"5"_qs);
        // One past the header is the start of the next line, behind the CR.
        Items[1].Initialize(TRkRange::Create(int32_t(Header.size() + 1), 0), u"//"_qs + QChar(C) + u"\r"_qs);
        ASSERT_TRUE(Edit->ReplaceText(Items));
        const QString Edited = Header + u"\r//"_qs + QChar(C) + u"\r"_qs + Comment + u"\r.Voice\r5 2 |\r"_qs;
        EXPECT_EQ(Edit->GetLinesText(), Edited);
        EXPECT_EQ(Edit->GetLineCount(), 5);
        // Cuts the text down first, so that putting it back has to insert the held characters
        // again rather than find nothing to change.
        Edit->ReplaceAllText(u"x\r"_qs);
        Edit->ReplaceAllText(Edited);
        EXPECT_EQ(Edit->GetLinesText(), Edited);
        EXPECT_EQ(Edit->GetLine(2), Comment);
    }
}

TEST_F(ABCSynRichEditTest, LoadOfAnUndecodableFileClearsTheTextAndSaysWhy)
{
    // The lengths are given because the second row contains zero bytes, at which a plain string
    // constructor would stop.
    const QByteArray Cases[] = {
        QByteArray("\xEF\xBB\xBF// NBX-ABC \xC3\x28", 16), // a broken UTF-8 sequence
        QByteArray("\xFF\xFE/\0/\0x", 7), // half a UTF-16 unit
        QByteArray("// NBX-ABC \x81\x20", 13), // a GB18030 lead byte without its trail
    };
    for (const QByteArray &Bytes : Cases) {
        SCOPED_TRACE(Bytes.toHex().toStdString());
        WriteBytes(u"bad.nbxabc"_qs, Bytes);
        SetText(u"before"_qs);
        EXPECT_FALSE(Edit->LoadFile(Path(u"bad.nbxabc"_qs), QString(), false));
        // The old text must not stay, or it would look like the content of the file that failed.
        EXPECT_EQ(Edit->GetLinesText(), QString());
        EXPECT_FALSE(Edit->LastLoadError().isEmpty());
        EXPECT_FALSE(Edit->IsModified());
    }
}

TEST_F(ABCSynRichEditTest, LoadWithoutAFileStartsFromTheTemplateOrAnEmptyDocument)
{
    WriteBytes(u"t.@nbxabc"_qs, Encoded(Header + u"\r\n.Voice\r\n1 2 $\r\n"_qs, QStringConverter::Utf16LE, "\xFF\xFE"));
    const QString Missing = Path(u"none.nbxabc"_qs);

    // Returns false as the file itself was not loaded, although the template now fills the view.
    // The text counts as modified because it is not on disk under this name.
    EXPECT_FALSE(Edit->LoadFile(Missing, Path(u"t.@nbxabc"_qs), true));
    EXPECT_EQ(Edit->GetLinesText(), Header + u"\r.Voice\r1 2 $\r"_qs);
    EXPECT_TRUE(Edit->IsModified());

    EXPECT_FALSE(Edit->LoadFile(Missing, Path(u"t.@nbxabc"_qs), false));
    // With false as the last argument the notes of the template are left out, while the text still
    // counts as modified.
    EXPECT_FALSE(Edit->GetLinesText().contains(u"1 2 $"_qs));
    EXPECT_TRUE(Edit->IsModified());

    // Without a template the built-in document is used: it starts with the header, has CR line
    // ends and is not modified.
    EXPECT_FALSE(Edit->LoadFile(Missing, QString(), false));
    EXPECT_TRUE(Edit->GetLinesText().startsWith(u"// ************** NBX-ABC File Ver 1.0 (for Numbrix v5.30g)"_qs));
    EXPECT_FALSE(Edit->GetLinesText().contains(u'\n'));
    EXPECT_FALSE(Edit->IsModified());
    // A missing file is an ordinary start and not reported as a load error.
    EXPECT_TRUE(Edit->LastLoadError().isEmpty());
}

TEST_F(ABCSynRichEditTest, FileVersionFromTheFirstLine)
{
    // The version is the whole number behind the "v": v5.30g gives 5 and v4.9 gives 4, without
    // rounding.
    EXPECT_EQ(TRkABCSynRichEdit::GetNbxFileVersion_FromText(u"// NBX-ABC (for Numbrix v5.30g)"_qs), 5);
    EXPECT_EQ(TRkABCSynRichEdit::GetNbxFileVersion_FromText(u"// NBX-ABC (for Numbrix v6.0)"_qs), 6);
    EXPECT_EQ(TRkABCSynRichEdit::GetNbxFileVersion_FromText(u"// NBX-ABC (for Numbrix v4.9)"_qs), 4);
    // No lines at all give 0, and so does an empty view, which then does not count as a new
    // version.
    EXPECT_EQ(TRkABCSynRichEdit::GetNbxFileVersion_FromStrings({}), 0);
    SetText(QString());
    EXPECT_EQ(Edit->GetNbxFileVersion(), 0);
    EXPECT_FALSE(Edit->IsNewNbxFileVersion());
}

// ---- Lines ------------------------------------------------------------------------------------------

TEST_F(ABCSynRichEditTest, BlankLineRunsShortenToTwo)
{
    // A run keeps its last two lines and loses those before them: of the lines " ", tab and two
    // blanks, the first goes. Kept lines are not trimmed, so their blanks stay as written.
    const std::pair<QString, QString> Cases[] = {
        {CR(u"a\n\n\n\n\nb"), CR(u"a\n\n\nb")}, // four blank lines
        {CR(u"a\n\n\nb"), CR(u"a\n\n\nb")}, // two stay
        {CR(u"a\n \n\t\n  \nb\n"), CR(u"a\n\t\n  \nb\n")}, // blanks and tabs count as blank
        {CR(u"a\n\n\n\n"), CR(u"a\n\n\n")}, // a run at the end
        {CR(u"a\n\n\n\nb\n\n\n\n\nc"), CR(u"a\n\n\nb\n\n\nc")}, {CR(u"\n\n\n\n\n"), CR(u"\n\n")}, // five empty lines
    };
    for (const auto &[Before, After] : Cases) {
        SCOPED_TRACE(Before.toStdString());
        SetText(Before);
        // The return value and the modified flag both follow from whether the row changes
        // anything; a run of exactly two must not mark the text as edited.
        EXPECT_EQ(Edit->RemoveContinueBlankLines(), Before != After);
        EXPECT_EQ(Edit->GetLinesText(), After);
        EXPECT_EQ(Edit->IsModified(), Before != After);
    }
}

TEST_F(ABCSynRichEditTest, CommentTogglingOnLinesAndRanges)
{
    const QString Text = CR(u"a\n//b\nc\n");
    SetText(Text);
    // The line end after "c" does not open a fourth line.
    EXPECT_EQ(Edit->GetLineCount(), 3);
    EXPECT_TRUE(Edit->LineIsStartWithDoubleSlash(1));
    EXPECT_FALSE(Edit->LineIsStartWithDoubleSlash(0));
    EXPECT_TRUE(Edit->LineIsStartWithDoubleSlash(TRkRange::Create(1, 1)));
    EXPECT_FALSE(Edit->LineIsStartWithDoubleSlash(TRkRange::Create(0, 2)));
    EXPECT_FALSE(Edit->LineIsStartWithDoubleSlash(TRkRange::Create(1, 0))); // empty
    EXPECT_FALSE(Edit->LineIsStartWithDoubleSlash(TRkRange::Create(1, 3))); // past the last line

    for (const TRkRange &Bad : {TRkRange::Create(2, 2), TRkRange::Create(-1, 1), TRkRange::Create(0, 0)}) {
        EXPECT_FALSE(Edit->InsertDoubleSlashToLineStart(Bad));
        EXPECT_FALSE(Edit->RemoveDoubleSlashAtLineStart(Bad));
    }
    EXPECT_EQ(Edit->GetLinesText(), Text);
    EXPECT_FALSE(Edit->IsModified());

    EXPECT_TRUE(Edit->InsertDoubleSlashToLineStart(TRkRange::Create(0, 3)));
    EXPECT_EQ(Edit->GetLinesText(), CR(u"//a\n////b\n//c\n"));
    EXPECT_TRUE(Edit->LineIsStartWithDoubleSlash(TRkRange::Create(0, 3)));
    EXPECT_TRUE(Edit->RemoveDoubleSlashAtLineStart(TRkRange::Create(0, 3)));
    EXPECT_EQ(Edit->GetLinesText(), Text);
    // Lines without slashes are passed over: "a" and "c" stay, "//b" loses its pair, and the
    // result is still true.
    EXPECT_TRUE(Edit->RemoveDoubleSlashAtLineStart(TRkRange::Create(0, 3)));
    EXPECT_EQ(Edit->GetLinesText(), CR(u"a\nb\nc\n"));
    EXPECT_TRUE(Edit->InsertDoubleSlashToLineStart(2));
    EXPECT_EQ(Edit->GetLinesText(), CR(u"a\nb\n//c\n"));
    EXPECT_TRUE(Edit->IsModified());
}

TEST_F(ABCSynRichEditTest, TypingIntoThePlainTextMakesItModifiedAndKeepsLineEnds)
{
    SetText(CR(u"ab\ncd"));
    // The caret goes behind "ab", in front of the line end.
    Edit->SetSelection(TRkRange::Create(2, 0));
    QTest::keyClicks(Edit.get(), u"x"_qs);
    // By default Qt inserts a line separator, U+2028, for Shift+Return. The text must get an
    // ordinary line end instead.
    QTest::keyClick(Edit.get(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(Edit.get(), Qt::Key_Tab);
    EXPECT_EQ(Edit->GetLinesText(), CR(u"abx\n\t\ncd"));
    EXPECT_TRUE(Edit->IsModified());
    // In compiled mode the view is read-only, so the key below changes nothing but is still
    // reported to the owner.
    Edit->SetCompiled(true);
    // Loading, typing and compiling have raised events by now; the key event is to be the first in
    // the list.
    Events.clear();
    QTest::keyClicks(Edit.get(), u"y"_qs);
    EXPECT_EQ(Edit->GetLinesText(), CR(u"abx\n\t\ncd"));
    ASSERT_FALSE(Events.empty());
    EXPECT_EQ(Events.front().aType, asreetKeyDown);
    EXPECT_EQ(Events.front().KeyDown_Key, int32_t(Qt::Key_Y));
}

// ---- Events -----------------------------------------------------------------------------------------

TEST_F(ABCSynRichEditTest, SelectionChangeReportsLineAndColumnUnlessDisabled)
{
    SetText(CR(u"ab\ncde\n"));
    Events.clear();
    Edit->SetSelection(TRkRange::Create(5, 0));
    ASSERT_FALSE(Events.empty());
    EXPECT_EQ(Events.back().aType, asreetSelectionChanged);
    EXPECT_EQ(Events.back().SelectionChanged_CaretPos, QPoint(2, 1));

    Events.clear();
    Edit->DisableChangeEvent();
    Edit->SetSelection(TRkRange::Create(1, 0));
    // Enabled again before the check, so an event held back and sent late would be noticed as
    // well.
    Edit->EnableChangeEvent();
    EXPECT_TRUE(Events.empty());
}

} // namespace

} // namespace ABCSynRichEditTest_cpp
