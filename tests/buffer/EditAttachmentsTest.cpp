// Attachment edits on a small song: attachments kept on their symbols when symbols are inserted or
// deleted, offsets and headers rewritten, re-attaching that keeps the drawn place, attached symbols
// deleted with the highlight after them, one symbol's attachments moved or removed, and signs that
// stand too far from their note.

#include "EditFollowTestSupport.h"

#include "Nbx4.ABC.DataToText.h"
#include "Nbx4.Basic.DocOptions.h"

#include <cmath>

namespace EditAttachmentsTest_cpp {

namespace {

class EditAttachmentsTest : public Nbx4FollowTest
{
protected:
    // The often-used sign's item and the text's item on the song.
    static constexpr int32_t cOften = 0, cHi = 1, cDynamic = 2, cArc = 3, cHo = 4;

    // The allowance of a rewritten offset: two decimals of a digit width / height, in millimetres.
    static TGPPointF Allowance()
    {
        const TGPPointF Unit = DocOptions_CoefPtToPt(TGPPointF {0.005f, 0.005f});
        return TGPPointF {std::fabs(Unit.X) + 1e-3f, std::fabs(Unit.Y) + 1e-3f};
    }
};

} // namespace

TEST_F(EditAttachmentsTest, AttachmentsBehindAnInsertionOrDeletionMoveWithTheirSymbols)
{
    struct Case
    {
        bool bInsert;
        int32_t From, Count;
        QStringList Expected;
    };
    const Case Cases[] = {
        {true, 5, 2,
            {u"Often@@5(0.00,-1.70) = Force-mf, {}, []"_qs, u"Text@@8(0.00,-2.50) = Default, Hi"_qs,
                u"Dynamic@@9(0.50,2.00) = 15.00, False, False, False"_qs,
                u"Arc@@12(0.00,-1.60) = Full, 0, 20.00, 0.00, 0, False, 0, True"_qs,
                u"Text@@10(-1.00,-4.00) = Default, Ho"_qs}},
        // The attachments on the deleted symbols go, their line ends stay.
        {false, 5, 2,
            {u"Often@@5(0.00,-1.70) = Force-mf, {}, []"_qs, u""_qs, u""_qs,
                u"Arc@@8(0.00,-1.60) = Full, 0, 20.00, 0.00, 0, False, 0, True"_qs,
                u"Text@@6(-1.00,-4.00) = Default, Ho"_qs}},
        // An attachment on the deleted barline goes; the point lies before every other one.
        {false, 4, 1,
            {u""_qs, u"Text@@5(0.00,-2.50) = Default, Hi"_qs, u"Dynamic@@6(0.50,2.00) = 15.00, False, False, False"_qs,
                u"Arc@@9(0.00,-1.60) = Full, 0, 20.00, 0.00, 0, False, 0, True"_qs,
                u"Text@@7(-1.00,-4.00) = Default, Ho"_qs}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(testing::Message() << (C.bInsert ? "insert " : "delete ") << C.From << " x" << C.Count);
        Load(Nbx4FollowSong());
        TNbx4ABCTextReplaceItems Items;
        ASSERT_TRUE(C.bInsert ? Buffer->Attachments_CanInsertBasicSymbol(C.From, C.Count, Items)
                              : Buffer->Attachments_CanDeleteBasicSymbol(C.From, C.Count, Items));
        ASSERT_TRUE(Apply(Items));
        EXPECT_EQ(SectionLines(u".Attachments"_qs), C.Expected);
    }
    // Nothing at or after the point: nothing to write.
    Load(Nbx4FollowSong());
    TNbx4ABCTextReplaceItems Items;
    EXPECT_FALSE(Buffer->Attachments_CanInsertBasicSymbol(10, 1, Items));
    EXPECT_TRUE(Items.empty());
    EXPECT_FALSE(Buffer->Attachments_CanDeleteBasicSymbol(11, 3, Items));
}

TEST_F(EditAttachmentsTest, OffsetsAndHeadersAreWrittenWithTwoDecimals)
{
    Load(Nbx4FollowSong());
    const int32_t Ho = AttachOfItem(cHo);
    struct Case
    {
        const char *What;
        std::function<bool(TrecNbx4ABCTextReplaceItem &)> Calc;
        QString Expected;
    };
    const Case Cases[] = {
        {"set", [&](auto &I) { return Buffer->Attachments_CanSetOffsetCoef(Ho, TGPPointF {1.234f, -0.5f}, I); },
            u"Text@@8(1.23,-0.50) = Default, Ho"_qs},
        {"step", [&](auto &I) { return Buffer->Attachments_CanChangeOffsetCoef(Ho, TGPPointF {0.5f, 0.25f}, I); },
            u"Text@@8(-0.50,-3.75) = Default, Ho"_qs},
        {"x only", [&](auto &I) { return Buffer->CanChangeAttachmentsOffsetCoefX(Ho, -2.0f, I); },
            u"Text@@8(-2.00,-4.00) = Default, Ho"_qs},
        {"header",
            [&](auto &I) {
                TrecNbx4SectionItem_Attachments_Header H = Buffer->Attachments_GetPtr_FromAttachIndex(Ho)->Header;
                H.HorzLocation.InitializeToAbsLocate_BarlineAndNote(2, 1);
                H.OffsetCoef = TGPPointF {0.125f, 0.375f};
                return Buffer->CanChangeAttachmentsHeader(Ho, H, I);
            },
            u"Text@3,2(0.13,0.38) = Default, Ho"_qs},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.What);
        TrecNbx4ABCTextReplaceItem Item;
        ASSERT_TRUE(C.Calc(Item));
        QString T = Text();
        ABC_Text_ApplyReplaceItem(T, Item);
        EXPECT_TRUE(T.contains(u'\r' + C.Expected + u'\r')) << T.toStdString();
    }
    // A syllable, an index past the buffer and an invalid one are no attachments.
    TrecNbx4ABCTextReplaceItem Item;
    for (int32_t Bad : {0, Buffer->Attach_GetCount(), -1}) {
        EXPECT_FALSE(Buffer->Attachments_CanSetOffsetCoef(Bad, TGPPointF {0.0f, 0.0f}, Item)) << Bad;
        EXPECT_FALSE(Buffer->CanChangeAttachmentsOffsetCoefX(Bad, 1.0f, Item)) << Bad;
        EXPECT_FALSE(Buffer->Attachments_CanDelete_FromAttachIndex(Bad, Item)) << Bad;
        EXPECT_TRUE(Item.IsInvalid());
    }
}

TEST_F(EditAttachmentsTest, ReattachingKeepsTheAttachmentWhereItIsDrawn)
{
    Load(Nbx4FollowSong());
    struct Case
    {
        int32_t Item, NewAttachTo;
        QString Location;
    };
    // To the next note, two notes back across a barline, and to the next line on the same page.
    const Case Cases[] = {{cHo, 8, u"@@9"_qs}, {cDynamic, 3, u"@@4"_qs}, {cArc, 12, u"@@13"_qs}};
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Item);
        Load(Nbx4FollowSong());
        const int32_t Before = AttachOfItem(C.Item);
        const TGPPointF Pos = Buffer->Attach_GetSymbol(Before)->Pos();
        TrecNbx4ABCTextReplaceItem Item;
        ASSERT_TRUE(Buffer->CanChangeAttachmentsSymbolAttachTo(Before, C.NewAttachTo, Item));
        ASSERT_TRUE(Apply(Item));
        const int32_t After = AttachOfItem(C.Item);
        ASSERT_GE(After, 0);
        EXPECT_EQ(Buffer->Attach_GetBasicIndex(After), C.NewAttachTo);
        EXPECT_TRUE(SectionLines(u".Attachments"_qs)[C.Item].contains(C.Location));
        const TGPPointF NewPos = Buffer->Attach_GetSymbol(After)->Pos();
        EXPECT_NEAR(NewPos.X, Pos.X, Allowance().X);
        EXPECT_NEAR(NewPos.Y, Pos.Y, Allowance().Y);
    }
    // Refused: no such symbol, no attachment (a syllable), and a symbol on another page.
    Load(Nbx4FollowSong());
    TrecNbx4ABCTextReplaceItem Item;
    EXPECT_FALSE(Buffer->CanChangeAttachmentsSymbolAttachTo(AttachOfItem(cHo), 99, Item));
    EXPECT_FALSE(Buffer->CanChangeAttachmentsSymbolAttachTo(0, 1, Item));
    Buffer->PageRangeArray = {TRkRange::Create(0, 1), TRkRange::Create(1, 1)};
    ASSERT_FALSE(Buffer->Page_IsAtSamePage_FromBasicIndex(7, 12));
    EXPECT_FALSE(Buffer->CanChangeAttachmentsSymbolAttachTo(AttachOfItem(cHo), 12, Item));
    EXPECT_TRUE(Item.IsInvalid());
}

TEST_F(EditAttachmentsTest, DeletingAnAttachedSymbolAndTheHighlightAfterIt)
{
    Load(Nbx4FollowSong());
    const int32_t Ho = AttachOfItem(cHo);
    struct Case
    {
        int32_t Attach;
        const char *What;
        bool bStays; // the highlight keeps its index, else it goes to the basic symbol
        int32_t Basic;
    };
    const Case Cases[] = {
        {1, "a syllable followed by another (地 before 人)", true, 1},
        {13, "the last syllable, followed by an attachment (you)", false, 14},
        {Ho, "an attachment", false, 7},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.What);
        Load(Nbx4FollowSong());
        TrecNbx4Highlight H;
        H.InitializeToAttach(C.Attach);
        SetHighlight(H);
        TNbx4ABCTextReplaceItems Items;
        TrecNbx4Highlight NewHighlight;
        ASSERT_TRUE(Buffer->CanDeleteAttachSymbol_Highlight(Items, NewHighlight));
        EXPECT_EQ(Items.size(), 1u);
        if (C.bStays) {
            EXPECT_EQ(NewHighlight.AttachIndex, C.Attach);
            EXPECT_EQ(NewHighlight.BasicIndex, -1);
        } else {
            EXPECT_EQ(NewHighlight.AttachIndex, -1);
            EXPECT_EQ(NewHighlight.BasicIndex, C.Basic);
        }
        ASSERT_TRUE(Apply(Items));
    }
    // The text after the last case: the attachment's line emptied.
    EXPECT_EQ(SectionLines(u".Attachments"_qs).value(cHo), u""_qs);
    // The syllable cases, one after another on the song: each takes its whole item.
    Load(Nbx4FollowSong());
    TNbx4ABCTextReplaceItems Items;
    ASSERT_TRUE(Buffer->CanDeleteAttachSymbol(3, Items)); // 和 with its skip run
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(SectionLines(u".Words"_qs).value(0), u"W1@1,1: 天 地 人 春 夏 秋 冬"_qs);

    // Without a highlighted attached symbol there is nothing to delete.
    TrecNbx4Highlight NewHighlight;
    SetHighlight(TrecNbx4Highlight());
    EXPECT_FALSE(Buffer->CanDeleteAttachSymbol_Highlight(Items, NewHighlight));
    EXPECT_FALSE(Buffer->CanDeleteAttachSymbol(-1, Items));
    EXPECT_TRUE(Items.empty());
}

TEST_F(EditAttachmentsTest, AVoiceArcLosesBothItsMarks)
{
    LoadMelody(u"1 (2 3) 4"_qs);
    int32_t Arc = -1;
    for (int32_t i = 0; i < Buffer->Attach_GetCount(); ++i)
        if (Buffer->Attach_IsArc(i)) Arc = i;
    ASSERT_GE(Arc, 0);
    TNbx4ABCTextReplaceItems Items;
    ASSERT_TRUE(Buffer->CanDeleteAttachSymbol(Arc, Items));
    EXPECT_EQ(Items.size(), 2u);
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Melody(), u"1 2 3 4"_qs);
}

TEST_F(EditAttachmentsTest, OneSymbolsAttachmentsMoveOrGoTogether)
{
    Load(u"// score\r.Voice\r1 2 3\r.Attachments\r"
         "Text@@2(0.00,-2.50) = Default, A\rText@@3(0.00,-2.50) = Default, B\rOften@@2(1.00,-1.70) = Force-mf, {}, []\r"_qs);
    TNbx4ABCTextReplaceItems Items;
    ASSERT_TRUE(Buffer->AttachmentsOfSingleBasicSymbol_CanMove(1, TGPPointF {0.5f, -0.25f}, Items));
    EXPECT_EQ(Items.size(), 2u);
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(SectionLines(u".Attachments"_qs),
        (QStringList {u"Text@@2(0.50,-2.75) = Default, A"_qs, u"Text@@3(0.00,-2.50) = Default, B"_qs,
            u"Often@@2(1.50,-1.95) = Force-mf, {}, []"_qs}));
    ASSERT_TRUE(Buffer->AttachmentsOfSingleBasicSymbol_CanRemove(1, Items));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(SectionLines(u".Attachments"_qs), (QStringList {u""_qs, u"Text@@3(0.00,-2.50) = Default, B"_qs}));
    // A symbol without attachments, and no symbol.
    EXPECT_FALSE(Buffer->AttachmentsOfSingleBasicSymbol_CanMove(0, TGPPointF {1.0f, 0.0f}, Items));
    EXPECT_FALSE(Buffer->AttachmentsOfSingleBasicSymbol_CanRemove(0, Items));
    EXPECT_FALSE(Buffer->AttachmentsOfSingleBasicSymbol_CanRemove(7, Items));
}

TEST_F(EditAttachmentsTest, SignsTooFarFromTheirNoteGoToAStrictlyNearerNeighbourOnTheirLine)
{
    // Line 1: 0:1 1:2 2:3 3:| 4:Return; line 2: 5:5 alone.
    const QString Melody = Nbx4LockedMelody(u"1 2 3 | $"_qs) + u'\r' + Nbx4LockedMelody(u"5"_qs);
    const auto Score = [&](const QString &AAttachments) {
        return u"// score\r.Voice\r"_qs + Melody + u"\r.Attachments\r"_qs + AAttachments;
    };
    // The distances that decide, measured on the layout itself.
    Load(Score(QString()));
    const float Step = DocOptions_PtToCoefPt(TGPPointF {Buffer->Basic_GetSymbol(2)->Pos().X - Buffer->Basic_GetSymbol(1)->Pos().X, 0.0f}).X;
    const float ToLineAbove
        = DocOptions_PtToCoefPt(TGPPointF {Buffer->Basic_GetSymbol(4)->Pos().X - Buffer->Basic_GetSymbol(5)->Pos().X, 0.0f}).X;
    ASSERT_GT(Step, 0.1f);
    const auto Offset = [](float AX) { return ABC_DataToText_PointF(TGPPointF {AX, -1.7f}); };
    struct Case
    {
        QString Line;
        int32_t NewAttachTo; // -1: stays
    };
    const Case Cases[] = {
        {u"Often@@2"_qs + Offset(0.4f * Step) + u" = Force-mf, {}, []"_qs, -1}, // nearer its own note
        {u"Often@@2"_qs + Offset(0.6f * Step) + u" = Force-mf, {}, []"_qs, 2},
        {u"Often@@2"_qs + Offset(-0.6f * Step) + u" = Force-mf, {}, []"_qs, 0},
        {u"Text@@2"_qs + Offset(0.6f * Step) + u" = Default, {hyy:5}"_qs, 2}, // a right grace
        {u"Text@@2"_qs + Offset(0.6f * Step) + u" = Default, Hi"_qs, -1}, // a plain text is never moved
        // On the first note of line 2, right under the line end above: that is another line.
        {u"Often@@6"_qs + Offset(ToLineAbove) + u" = Force-mf, {}, []"_qs, -1},
    };
    QString All;
    for (const Case &C : Cases) All += C.Line + u'\r';
    Load(Score(All));
    int32_t Moved = 0;
    std::vector<TGPPointF> Before;
    for (int32_t i = 0; i < int32_t(std::size(Cases)); ++i) {
        SCOPED_TRACE(Cases[i].Line.toStdString());
        const int32_t Attach = AttachOfItem(i);
        ASSERT_GE(Attach, 0);
        Before.push_back(Buffer->Attach_GetSymbol(Attach)->Pos());
        TrecNbx4ABCTextReplaceItem Item;
        int32_t NewAttachTo = 99;
        EXPECT_EQ(Buffer->CheckAttachments_TooFar(Attach, Item, NewAttachTo), Cases[i].NewAttachTo >= 0);
        EXPECT_EQ(NewAttachTo, Cases[i].NewAttachTo);
        if (Cases[i].NewAttachTo >= 0) ++Moved;
    }
    TNbx4ABCTextReplaceItems Items;
    int32_t Count = 0;
    ASSERT_TRUE(Buffer->CheckAllAttachments_TooFar(Items, Count));
    EXPECT_EQ(Count, Moved);
    ASSERT_TRUE(Apply(Items));
    for (int32_t i = 0; i < int32_t(std::size(Cases)); ++i) {
        SCOPED_TRACE(i);
        const int32_t Attach = AttachOfItem(i);
        const int32_t Anchor = Cases[i].NewAttachTo >= 0 ? Cases[i].NewAttachTo : (i == 5 ? 5 : 1);
        EXPECT_EQ(Buffer->Attach_GetBasicIndex(Attach), Anchor);
        EXPECT_NEAR(Buffer->Attach_GetSymbol(Attach)->Pos().X, Before[std::size_t(i)].X, Allowance().X);
    }
    EXPECT_FALSE(Buffer->CheckAllAttachments_TooFar(Items, Count));
    EXPECT_EQ(Count, 0);
}

} // namespace EditAttachmentsTest_cpp
