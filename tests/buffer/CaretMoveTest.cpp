// Caret movement and highlight navigation: the caret's moves by every direction as a table of key
// sequences on a score of a full line, a short one, a full one and an empty one; the highlight
// stepped along the melody, cycled through a note's attachments and a page's page symbols; the
// predicates on the caret.

#include "EditFollowTestSupport.h"

namespace CaretMoveTest_cpp {

namespace {

// 0:1 1:2 2:3 3:5 4:| 5:6 6:5 7:3 8:2 9:| 10:$ / 11:1 12:2 13:| 14:$ / 15 .. 25 as 0 .. 10 / 26:$
// Every symbol's advance width is locked, so that the full lines' columns stand at the same x.
QString FourLines()
{
    const QString Full = Nbx4LockedMelody(u"1 2 3 5 | 6 5 3 2 | $"_qs);
    return u"// score\r.Options\r.Title\r.Voice\r"_qs + Full + u'\r' + Nbx4LockedMelody(u"1 2 | $"_qs) + u'\r' + Full
        + u"\r$\r.Words\r"_qs;
}

class CaretMoveTest : public Nbx4FollowTest
{
protected:
    void SetUp() override
    {
        Nbx4FollowTest::SetUp();
        TNbx4SimpleBuffer::CaretRememberedX_Clear();
    }
    void TearDown() override
    {
        TNbx4SimpleBuffer::CaretRememberedX_Clear();
        Nbx4FollowTest::TearDown();
    }
};

struct TMove
{
    TNbx4MoveDirection Direction;
    int32_t Index; // -1: the move is refused
    bool bRight;
};

} // namespace

TEST_F(CaretMoveTest, EveryDirectionAsKeySequences)
{
    Load(FourLines());
    ASSERT_EQ(Buffer->Line_GetCount(), 4);
    ASSERT_TRUE(Buffer->Line_IsEmpty(3));
    // The columns of the two full lines stand at the same x.
    ASSERT_NEAR(Buffer->Basic_GetSymbol(6)->Pos().X, Buffer->Basic_GetSymbol(21)->Pos().X, 0.001f);
    struct Case
    {
        const char *Name;
        int32_t Start;
        bool bRight;
        std::vector<TMove> Moves;
    };
    const Case Cases[] = {
        // Down twice keeps aiming at the x of the start, past the short line.
        {"down twice", 6, true, {{mdDown, 13, true}, {mdDown, 21, true}}},
        // A Left in between forgets it: the second Down aims at the new symbol's x.
        {"down left down", 6, true, {{mdDown, 13, true}, {mdLeft, 12, true}, {mdDown, 16, true}}},
        {"right between", 6, true, {{mdDown, 13, true}, {mdRight, 15, false}, {mdUp, 11, false}}},
        // An empty target line takes the caret to its Return; from a line start Up goes to a line start.
        {"down onto the empty line", 16, true, {{mdDown, 26, false}, {mdUp, 15, false}}},
        // At a line start Up and Down go to the target line's start.
        {"line start", 15, false, {{mdUp, 11, false}, {mdUp, 0, false}}},
        {"first and last line", 3, true, {{mdUp, -1, false}}},
        {"last line", 26, false, {{mdDown, -1, false}}},
        // Right before a Return that is not the last: the next line's first symbol, left side.
        {"right over a return", 9, true, {{mdRight, 11, false}, {mdRight, 11, true}, {mdRight, 12, true}}},
        {"right onto a return", 8, true, {{mdRight, 9, true}, {mdRight, 11, false}}},
        // Left at a line start after a non-empty line: right of the last symbol before its Return.
        {"left over a return", 11, false, {{mdLeft, 9, true}, {mdLeft, 8, true}}},
        {"left from the right side of a line start", 11, true, {{mdLeft, 11, false}}},
        {"left at the start", 0, false, {{mdLeft, 0, false}}},
        // Past the end: the moves start from the last symbol's right side.
        {"past the end left", 40, false, {{mdLeft, 26, false}}},
        {"past the end right", 40, true, {{mdRight, 26, true}}},
        // The empty line's Return stands left of every symbol of the line above.
        {"past the end up", 40, false, {{mdUp, 15, false}}},
        {"right at the final return", 26, false, {{mdRight, 26, false}}},
        // Line start and end, document start and end.
        {"home and end", 5, true, {{mdLineStart, 0, false}, {mdLineEnd, 9, true}}},
        {"end of the empty line", 26, false, {{mdLineEnd, 26, false}}},
        {"document end and start", 20, true, {{mdDocEnd, 26, false}, {mdDocStart, 0, false}}},
        // Measures and pages.
        {"next measure", 1, true, {{mdNextMeasure, 5, true}, {mdPrevMeasure, 0, true}}},
        {"one page", 6, true, {{mdNextPage, 6, true}, {mdPrevPage, 6, true}}},
        {"none", 6, true, {{mdNone, 6, true}}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        TNbx4SimpleBuffer::CaretRememberedX_Clear();
        TrecNbx4CaretPos_Index Caret = TrecNbx4CaretPos_Index::Create(C.Start, C.bRight);
        for (const TMove &M : C.Moves) {
            SCOPED_TRACE(testing::Message() << "move " << int(M.Direction));
            // The editor window moves the buffer's caret along.
            SetCaret(Caret.BasicIndex, Caret.bRight);
            TrecNbx4CaretPos_Index New;
            const bool bMoved = Buffer->CanMoveCaret(Caret, M.Direction, New);
            ASSERT_EQ(bMoved, M.Index >= 0);
            if (!bMoved) continue;
            EXPECT_EQ(New.BasicIndex, M.Index);
            EXPECT_EQ(New.bRight, M.bRight);
            Caret = New;
        }
    }
}

TEST_F(CaretMoveTest, TheRememberedXIsOneValueUntilAMoveOtherThanUpOrDown)
{
    Load(FourLines());
    TrecNbx4CaretPos_Index New;
    SetCaret(6, true);
    ASSERT_TRUE(Buffer->CanMoveCaret(TrecNbx4CaretPos_Index::Create(6, true), mdDown, New));
    EXPECT_FLOAT_EQ(TNbx4SimpleBuffer::CaretRememberedX_Get(), Buffer->Basic_GetSymbol(6)->Pos().X);
    // A new build keeps it: it belongs to the program, not to one score.
    Load(FourLines());
    EXPECT_FLOAT_EQ(TNbx4SimpleBuffer::CaretRememberedX_Get(), Buffer->Basic_GetSymbol(6)->Pos().X);
    ASSERT_TRUE(Buffer->CanMoveCaret(New, mdLineEnd, New));
    EXPECT_FLOAT_EQ(TNbx4SimpleBuffer::CaretRememberedX_Get(), -1.0f);
    // An empty score moves nowhere.
    LoadMelody(QString());
    EXPECT_FALSE(Buffer->CanMoveCaret(TrecNbx4CaretPos_Index::Create(0, false), mdRight, New));
}

TEST_F(CaretMoveTest, PredicatesOnTheCaret)
{
    Load(FourLines());
    SetCaret(11, false);
    EXPECT_TRUE(Buffer->CaretPos_IsLineStart());
    EXPECT_FALSE(Buffer->CaretPos_IsLineEnd());
    EXPECT_TRUE(Buffer->CaretPos_IsNote());
    SetCaret(14, true);
    EXPECT_TRUE(Buffer->CaretPos_IsLineEnd());
    EXPECT_FALSE(Buffer->CaretPos_IsNote());
    SetCaret(40, false); // past the end: right of the last symbol
    EXPECT_FALSE(Buffer->CaretPos_IsLineStart());
    EXPECT_TRUE(Buffer->CaretPos_IsLineEnd());
    SetSelection(TRkRange::Create(3, 3)); // "5 | 6": the selection starts with a note
    EXPECT_TRUE(Buffer->CaretPosIsNote_Or_SelectionStartIsNote());
    SetSelection(TRkRange::Create(4, 2));
    EXPECT_FALSE(Buffer->CaretPosIsNote_Or_SelectionStartIsNote());

    // The caret on an empty line of an indented paragraph.
    Load(u"// score\r.Options\r.Title\r.Voice\r1 2 | $(False,12.00)\r$(False,8.00)\r1 |\r.Words\r"_qs);
    ASSERT_TRUE(Buffer->Line_IsEmpty(1));
    SetCaret(4, false);
    EXPECT_TRUE(Buffer->CaretIsEmptyLineAndWithIndent());
    SetHighlight(TrecNbx4Highlight {0, -1, -1});
    EXPECT_FALSE(Buffer->CaretIsEmptyLineAndWithIndent());
    SetHighlight(TrecNbx4Highlight {});
    SetCaret(0, false);
    EXPECT_FALSE(Buffer->CaretIsEmptyLineAndWithIndent());
}

TEST_F(CaretMoveTest, HighlightStepsAlongTheMelodyAndCyclesThroughAttachedSymbols)
{
    LoadMelody(u"1 2 3 |"_qs);
    TrecNbx4Highlight New;
    SetHighlight(TrecNbx4Highlight {0, -1, -1});
    EXPECT_FALSE(Buffer->CanMoveHighlight_BasicSymbol(mdLeft, New));
    ASSERT_TRUE(Buffer->CanMoveHighlight_BasicSymbol(mdRight, New));
    EXPECT_EQ(New.BasicIndex, 1);
    EXPECT_EQ(New.AttachIndex, -1);
    EXPECT_EQ(New.PageSymbolIndex, -1);
    SetHighlight(TrecNbx4Highlight {3, -1, -1});
    EXPECT_FALSE(Buffer->CanMoveHighlight_BasicSymbol(mdRight, New));
    EXPECT_FALSE(Buffer->CanMoveHighlight_BasicSymbol(mdUp, New));
    ASSERT_TRUE(Buffer->CanMoveHighlight_BasicSymbol(mdLeft, New));
    EXPECT_EQ(New.BasicIndex, 2);
    SetHighlight(TrecNbx4Highlight {});
    EXPECT_FALSE(Buffer->CanMoveHighlight_BasicSymbol(mdRight, New));

    // A note with two attachments: note, first, second, note.
    Load(u"// score\r.Options\r.Title\r.Voice\r1 2 3 |\r.Words\r.Attachments\r"
         u"Often@@2(0.00,-1.70) = Force-mf, {}, []\r"
         u"Text@@2(0.00,-2.50) = Default, Hi\r"_qs);
    const std::vector<int32_t> Attached = Buffer->GetAttachIndexArray(1);
    ASSERT_EQ(Attached.size(), 2u);
    SetHighlight(TrecNbx4Highlight {1, -1, -1});
    const TrecNbx4Highlight Expected[] = {{-1, Attached[0], -1}, {-1, Attached[1], -1}, {1, -1, -1}};
    for (const TrecNbx4Highlight &E : Expected) {
        ASSERT_TRUE(Buffer->CanToggleHighlight_BasicAndAttach(New));
        EXPECT_EQ(New.BasicIndex, E.BasicIndex);
        EXPECT_EQ(New.AttachIndex, E.AttachIndex);
        SetHighlight(New);
    }
    // A note without attached symbols does not toggle; nothing highlighted brings the last back.
    SetHighlight(TrecNbx4Highlight {0, -1, -1});
    EXPECT_FALSE(Buffer->CanToggleHighlight_BasicAndAttach(New));
    Buffer->Highlight_Set(TrecNbx4Highlight {-1, Attached[1], -1});
    Buffer->Highlight_Clear();
    ASSERT_TRUE(Buffer->CanToggleHighlight_BasicAndAttach(New));
    EXPECT_EQ(New.AttachIndex, Attached[1]);
    // A page symbol does not toggle here.
    SetHighlight(TrecNbx4Highlight {-1, -1, 0});
    EXPECT_FALSE(Buffer->CanToggleHighlight_BasicAndAttach(New));
}

TEST_F(CaretMoveTest, PageSymbolsOfOnePageWrapAround)
{
    Load(u"// score\r.Options\r.Title\r.Voice\r1 2 3 |\r.Words\r.Page\r"
         u"Memo@1,20,20 = 0, Memo1, AlignLeft, False, one\r"
         u"Memo@1,60,20 = 0, Memo1, AlignLeft, False, two\r"
         u"Memo@1,100,20 = 0, Memo1, AlignLeft, False, three\r"_qs);
    ASSERT_EQ(Buffer->PageBuffer_GetCount(), 3);
    TrecNbx4Highlight New;
    // Nothing highlighted: the first page symbol of the page mode's page.
    ASSERT_TRUE(Buffer->CanToggleHighlight_PageSymbol(New));
    EXPECT_EQ(New.PageSymbolIndex, 0);
    for (int32_t Expected : {1, 2, 0}) {
        SetHighlight(New);
        ASSERT_TRUE(Buffer->CanToggleHighlight_PageSymbol(New));
        EXPECT_EQ(New.PageSymbolIndex, Expected);
    }
    // A page without page symbols, and a basic highlight.
    Buffer->InternalStatus.CurrPageIndexForPageMode = 1;
    SetHighlight(TrecNbx4Highlight {});
    EXPECT_FALSE(Buffer->CanToggleHighlight_PageSymbol(New));
    SetHighlight(TrecNbx4Highlight {1, -1, -1});
    EXPECT_FALSE(Buffer->CanToggleHighlight_PageSymbol(New));
}

TEST_F(CaretMoveTest, AHighlightedSyllableStepsToItsNeighbours)
{
    LoadMelody(u"1 2 3 5 |"_qs);
    Load(Text().replace(u".Words\r"_qs, u".Words\rW1@1,1: 天 地 人 和\r"_qs));
    const TRkRange Lyrics = Buffer->Lyric_GetAttachIndexRange();
    ASSERT_EQ(Lyrics.Length, 4);
    TrecNbx4Highlight New;
    SetHighlight(TrecNbx4Highlight {-1, Lyrics.StartIndex + 1, -1});
    ASSERT_TRUE(Buffer->CanSelectLyricToEdit_Highlight(mdRight, New));
    EXPECT_EQ(New.AttachIndex, Lyrics.StartIndex + 2);
    ASSERT_TRUE(Buffer->CanSelectLyricToEdit_Highlight(mdLeft, New));
    EXPECT_EQ(New.AttachIndex, Lyrics.StartIndex);
    SetHighlight(TrecNbx4Highlight {1, -1, -1});
    EXPECT_FALSE(Buffer->CanSelectLyricToEdit_Highlight(mdRight, New));
}

} // namespace CaretMoveTest_cpp
