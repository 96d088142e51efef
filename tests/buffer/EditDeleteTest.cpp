// Deleting basic symbols: Backspace and Delete at the caret, a selection and a line end, as score
// text before and after. A deleted symbol takes the far marks of its slurs, its attachments and
// its syllables along; what follows it stays on its own symbols and notes.

#include "EditFollowTestSupport.h"

namespace EditDeleteTest_cpp {

namespace {

// 0:(1 1:2) 2:3 3:| 4:5 5:(6 6:5) 7:| 8:1 9:| 10:$ on line 1; 11:2 12:3 13:| on line 2.
// The verse lies on the notes 0 1 2 4 5; the attachments hang on 4 and 12.
QString DeleteSong()
{
    return QStringLiteral("// song\r.Options\r.Title\r.Voice\r(1 2) 3 | 5 (6 5) |1| $\r2 3 |\r"
                          ".Words\rW1@1,1: 天 地 人 和 春\r"
                          ".Attachments\r"
                          "Text@@5(0.00,-2.50) = Default, Hi\r"
                          "Often@@13(0.00,-1.70) = Force-mf, {}, []\r");
}

class EditDeleteTest : public Nbx4FollowTest
{
protected:
    void SetUp() override
    {
        Nbx4FollowTest::SetUp();
        SetLockMode(llmYes);
    }
    QString Voice() const { return SectionLines(QStringLiteral(".Voice")).join(u'/'); }
    // Each syllable with the text of the note it lies on, in attach order: "天=1 地=2 ...".
    QString Syllables() const
    {
        QStringList R;
        for (int32_t i = 0; i < Buffer->Attach_GetCount(); ++i) {
            if (!Buffer->Attach_IsLyric(i)) continue;
            const QString Syllable = Buffer->GetABCText(Buffer->Lyric_GetABCTextRange_Text(i));
            R << Syllable + u'=' + Buffer->GetABCText(Buffer->GetABCTextRangeFromBasicIndex(Buffer->Attach_GetBasicIndex(i), false));
        }
        return R.join(u' ');
    }
    // Each attachment's text (the last value) with the text of the symbol it hangs on.
    QString Anchors() const
    {
        QStringList R;
        for (int32_t i = 0; i < Buffer->Attach_GetCount(); ++i) {
            if (!Buffer->Attach_IsAttachments(i)) continue;
            const QString Line = Buffer->GetABCText(Buffer->Attachments_GetABCTextRange(i));
            R << Line.section(u',', -1).trimmed() + u'=' + Buffer->GetABCText(Buffer->GetABCTextRangeFromBasicIndex(Buffer->Attach_GetBasicIndex(i), false));
        }
        return R.join(u' ');
    }
};

} // namespace

TEST_F(EditDeleteTest, BackspaceAndDeleteAtTheCaret)
{
    struct Case
    {
        int32_t Caret;
        bool bRight, bBackspace;
        const char16_t *Voice; // after the edit
        int32_t NewCaret;
        bool bNewRight;
    };
    const Case Cases[] = {
        // Backspace over the first symbol of a line (not a Return): left of the symbol moving in.
        {11, true, true, u"(1 2) 3 | 5 (6 5) |1| $/ 3 |", 11, false},
        // At the document start the caret goes to index 0.
        {0, true, true, u" 2 3 | 5 (6 5) |1| $/2 3 |", 0, false},
        // Inside a line: right of the symbol before.
        {2, true, true, u"(1 2)  | 5 (6 5) |1| $/2 3 |", 1, true},
        // Backspace at a line start deletes the Return and joins the lines; right of the symbol before it.
        {11, false, true, u"(1 2) 3 | 5 (6 5) |1| /2 3 |", 9, true},
        // Delete takes the symbol right of the caret and leaves the caret; the note of a slur's end
        // takes the slur's start mark along.
        {5, true, false, u"(1 2) 3 | 5 6  |1| $/2 3 |", 5, true},
        // Symbols written together: the note of "|1|" leaves "| |", not a double barline.
        {7, true, false, u"(1 2) 3 | 5 (6 5) | | $/2 3 |", 7, true},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(testing::Message() << "caret " << C.Caret << (C.bBackspace ? " backspace" : " delete"));
        Load(DeleteSong());
        SetCaret(C.Caret, C.bRight);
        TNbx4ABCTextReplaceItems Items;
        TrecNbx4Selection NewSelection;
        ASSERT_TRUE(Buffer->CanDeleteBasicSymbol_Caret(C.bBackspace, Items, NewSelection));
        EXPECT_TRUE(NewSelection.IsEmpty());
        EXPECT_EQ(NewSelection.GetCaretPos().BasicIndex, C.NewCaret);
        EXPECT_EQ(NewSelection.GetCaretPos().bRight, C.bNewRight);
        ASSERT_TRUE(Apply(Items));
        EXPECT_EQ(Voice(), QString::fromUtf16(C.Voice));
    }
}

TEST_F(EditDeleteTest, ASlurLosesItsFarMarkAndNothingElseOfItsNote)
{
    Load(DeleteSong());
    // "(1" goes, with the ")" after the other note 2, which otherwise stays as it was.
    TNbx4ABCTextReplaceItems Items;
    ASSERT_TRUE(Buffer->CanDeleteBasicSymbol(0, Items));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Voice(), u" 2 3 | 5 (6 5) |1| $/2 3 |"_qs);

    // A selection holding a slur's start but not its end removes the end mark outside it.
    Load(DeleteSong());
    SetSelection(TRkRange::Create(3, 3)); // "| 5 (6"
    TrecNbx4Selection NewSelection;
    ASSERT_TRUE(Buffer->CanDeleteBasicSymbol_Selection(Items, NewSelection));
    EXPECT_TRUE(NewSelection.IsEmpty());
    EXPECT_EQ(NewSelection.GetCaretPos().GetRightPos(), 3);
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Voice(), u"(1 2) 3  5 |1| $/2 3 |"_qs);
}

TEST_F(EditDeleteTest, OnlyTheFinalReturnIsUndeletable)
{
    TNbx4ABCTextReplaceItems Items;
    LoadMelody(u"1 2 $"_qs);
    EXPECT_FALSE(Buffer->CanDeleteBasicSymbol(2, Items));
    EXPECT_TRUE(Items.empty());
    SetCaret(2, false);
    TrecNbx4Selection NewSelection;
    EXPECT_FALSE(Buffer->CanDeleteBasicSymbol_Caret(false, Items, NewSelection));
    EXPECT_FALSE(Buffer->CanDeleteReturn_FromLineIndex(0, Items));

    // Another Return goes, by index and as the line end of the caret's line.
    Load(DeleteSong());
    SetCaret(4, true);
    ASSERT_TRUE(Buffer->CanDeleteReturn_FromCaretLine(Items));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Voice(), u"(1 2) 3 | 5 (6 5) |1| /2 3 |"_qs);
    EXPECT_EQ(Buffer->Line_GetCount(), 1);
    // The second line has no Return to delete; a selection refuses the caret line's form.
    Load(DeleteSong());
    EXPECT_FALSE(Buffer->CanDeleteReturn_FromLineIndex(1, Items));
    SetSelection(TRkRange::Create(0, 2));
    EXPECT_FALSE(Buffer->CanDeleteReturn_FromCaretLine(Items));
}

TEST_F(EditDeleteTest, WrongEditorStatesGiveFalseAndAnEmptyList)
{
    Load(DeleteSong());
    TNbx4ABCTextReplaceItems Items;
    TrecNbx4Selection NewSelection;
    // A highlight with a selection.
    SetSelection(TRkRange::Create(2, 2));
    SetHighlight(TrecNbx4Highlight {1, -1, -1});
    EXPECT_FALSE(Buffer->CanDeleteBasicSymbol_Selection(Items, NewSelection));
    EXPECT_TRUE(Items.empty());
    // A caret deletion with a selection; a selection deletion without one.
    SetHighlight(TrecNbx4Highlight {});
    EXPECT_FALSE(Buffer->CanDeleteBasicSymbol_Caret(true, Items, NewSelection));
    SetCaret(3, true);
    EXPECT_FALSE(Buffer->CanDeleteBasicSymbol_Selection(Items, NewSelection));
    // Backspace at the document start, Delete at its end, a bad index.
    SetCaret(0, false);
    EXPECT_FALSE(Buffer->CanDeleteBasicSymbol_Caret(true, Items, NewSelection));
    SetCaret(13, true);
    EXPECT_FALSE(Buffer->CanDeleteBasicSymbol_Caret(false, Items, NewSelection));
    EXPECT_FALSE(Buffer->CanDeleteBasicSymbol(14, Items));
    EXPECT_TRUE(Items.empty());
    // The range base: an invalid range deletes nothing and says so with True.
    EXPECT_TRUE(Buffer->CanDeleteBasicSymbol_Range(TRkRange::Create(12, 5), Items));
    EXPECT_TRUE(Items.empty());
}

TEST_F(EditDeleteTest, WhatFollowsTheDeletedSymbolStaysOnItsSymbolsAndNotes)
{
    Load(DeleteSong());
    ASSERT_EQ(Syllables(), u"天=1 地=2 人=3 和=5 春=6"_qs);
    ASSERT_EQ(Anchors(), u"Hi=5 []=3"_qs);

    // The note under 人: its syllable goes, the others keep their notes.
    SetCaret(2, true);
    TNbx4ABCTextReplaceItems Items;
    TrecNbx4Selection NewSelection;
    ASSERT_TRUE(Buffer->CanDeleteBasicSymbol_Caret(true, Items, NewSelection));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Syllables(), u"天=1 地=2 和=5 春=6"_qs);
    EXPECT_EQ(Anchors(), u"Hi=5 []=3"_qs);

    // A selection from the verse's start over its first two notes, with the attachment on 5: the
    // attachment goes, the second one moves back with its note.
    Load(DeleteSong());
    SetSelection(TRkRange::Create(0, 5));
    ASSERT_TRUE(Buffer->CanDeleteBasicSymbol_Selection(Items, NewSelection));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Voice(), u" (6 5) |1| $/2 3 |"_qs);
    EXPECT_EQ(Anchors(), u"[]=3"_qs);
    EXPECT_EQ(SectionLines(QStringLiteral(".Attachments")), (QStringList {QString(), u"Often@@8(0.00,-1.70) = Force-mf, {}, []"_qs}));
}

} // namespace EditDeleteTest_cpp
