// The one-line score of a temporary voice: its symbols, durations (tuplets), measures from the
// record's meter and beat position, arcs, articulations, accompaniment passages and lyrics, its edit
// positions and the text ranges the in-place edits rewrite, and who owns the built data.

#include "Nbx4.Symbol.AttachBranch.Data.h"

#include "Nbx4.ABC.VoiceSymbol.h"
#include "Nbx4.Symbol.Lyric.h"
#include "Nbx4.Symbol.Note.h"
#include "SymbolKindTestSupport.h"

namespace AttachBranchDataTest_cpp {

namespace {

class AttachBranchData : public SymbolKindTest
{
protected:
    TrecNbx4SymbolAttachBranch Rec;

    PNbx4AttachBranchData Build(const QString &AVoice, const QString &ALyrics = QString())
    {
        Rec.SetABCText_Voice(AVoice);
        Rec.SetABCText_Lyrics(ALyrics);
        return Rec.GetDataPtr(true);
    }
    static std::vector<float> DVs(const TrecNbx4AttachBranchData &AData)
    {
        std::vector<float> R;
        for (const auto &S : AData.Buf_Basic) R.push_back(S->GetDV());
        return R;
    }
    static std::vector<TNbx4SymbolType> Kinds(const TrecNbx4AttachBranchData &AData)
    {
        std::vector<TNbx4SymbolType> R;
        for (const auto &S : AData.Buf_Basic) R.push_back(S->SymbolType());
        return R;
    }
    // The basic index each lyric syllable hangs on, verse by verse, with its text.
    static std::vector<std::pair<int32_t, QString>> Syllables(const TrecNbx4AttachBranchData &AData)
    {
        std::vector<std::pair<int32_t, QString>> R;
        for (int32_t i = 0; i < AData.Attach_GetCount(); ++i) {
            if (!AData.Attach_IsLyric(i)) continue;
            const auto *L = static_cast<const TNbx4SymbolLyric *>(AData.Attach_GetSymbol(i));
            R.emplace_back(AData.Attach_GetBasicIndex(i), L->SymbolRec.Data.Text);
        }
        return R;
    }
};

} // namespace

// ---- What is built -------------------------------------------------------------------------------------

TEST_F(AttachBranchData, TheMelodyStopsAtTheFirstSymbolOfAnotherKind)
{
    const PNbx4AttachBranchData D = Build(u"1 2 $ 3"_qs);
    ASSERT_NE(D, nullptr);
    EXPECT_EQ(Kinds(*D), (std::vector<TNbx4SymbolType> {sbstNote, sbstNote}));
    EXPECT_EQ(D->ABCBuf_Voice.size(), 4u); // the Return and the 3 were read, not made

    // An empty melody builds nothing; one that makes no symbol keeps its (empty) data.
    EXPECT_EQ(Build(QString()), nullptr);
    const PNbx4AttachBranchData Empty = Build(u"$ 1"_qs);
    ASSERT_NE(Empty, nullptr);
    EXPECT_TRUE(Empty->Basic_IsEmpty());
    EXPECT_EQ(Empty->Basic_GetSymbolCount_WithRightline(), 0);
    EXPECT_EQ(Empty->GetABCTextInsertPosFromBufferInsertPos(0), -1);
}

TEST_F(AttachBranchData, TupletsTakeTheirLengthFromTheTableOnly)
{
    const float T = 1.0f / 3.0f;
    const struct
    {
        const char16_t *Melody;
        std::vector<float> DVs;
    } Cases[] = {
        {u"{(3}1_ 2_ 3_) 4", {T, T, T, 1.0f}},
        {u"{(5}1__ 2__ 3__ 4__ 5__)", std::vector<float>(5, 0.2f)},
        {u"{(3}1 2_ 3_)", {2 * T, T, T}},
        // The written span is not read here: three eighths "in the time of four" stay a triplet.
        {u"{(3:4}1_ 2_ 3_)", {T, T, T}},
        {u"{(9}1__ 2__ 3__ 4__ 5__ 6__ 7__ 1__ 2__)", std::vector<float>(9, 2.0f / 9.0f)},
        {u"{(17}1 2)", {16.0f / 17.0f, 16.0f / 17.0f}},
        // A tuplet of one keeps the plain lengths (the table's last row would give 16 quarters).
        {u"{(1}1 2)", {1.0f, 1.0f}},
        {u"{(1}1_ 2.)", {0.5f, 1.5f}},
        {u"1 | 2", {1.0f, 0.0f, 1.0f}},
    };
    for (const auto &C : Cases) {
        const QString Melody = QString::fromUtf16(C.Melody);
        const PNbx4AttachBranchData D = Build(Melody);
        ASSERT_NE(D, nullptr);
        const std::vector<float> Got = DVs(*D);
        ASSERT_EQ(Got.size(), C.DVs.size()) << Melody.toStdString();
        for (std::size_t i = 0; i < Got.size(); ++i) EXPECT_NEAR(Got[i], C.DVs[i], 1e-5f) << Melody.toStdString() << i;
        // The text keeps the tuplet number as written.
        if (!D->ArcInfoArray.empty()) {
            EXPECT_EQ(D->ArcInfoArray[0].ABCInfo.TupletNumber, Melody.mid(2, Melody.indexOf(u'}') - 2).section(u':', 0, 0).toInt()) << Melody.toStdString();
        }
    }
}

TEST_F(AttachBranchData, MeasuresStartFromTheRecordsMeterAndBeatPosition)
{
    Rec.InitBeatPos_8thCount = 3;
    const PNbx4AttachBranchData D = Build(u"1 2 | 3 4 5 6 | 3/4 1 2 3"_qs);
    ASSERT_NE(D, nullptr);
    EXPECT_FLOAT_EQ(D->GetBeatPos_Before(0), 1.5f);
    EXPECT_FLOAT_EQ(D->GetBeatPos_Before(1), 2.5f);
    // Half a beat off until the barline.
    EXPECT_FALSE(D->Buf_Basic[0]->CalcInfo.DV.bAtFullBeat_Before);
    EXPECT_FALSE(D->Buf_Basic[0]->CalcInfo.DV.bAtFullBeat_After);
    EXPECT_TRUE(D->Buf_Basic[3]->CalcInfo.DV.bAtFullBeat_Before);
    ASSERT_EQ(D->GetMeasureCount(), 3);
    EXPECT_EQ(D->MeasureInfoArray[0].BasicIndexRange, TRkRange::Create2(0, 2));
    EXPECT_FLOAT_EQ(D->MeasureInfoArray[0].DVSum, 3.5f);
    EXPECT_EQ(D->MeasureInfoArray[1].BasicIndexRange, TRkRange::Create2(3, 7));
    EXPECT_EQ(D->MeasureInfoArray[1].Meter.FenZi, 4);
    EXPECT_EQ(D->MeasureInfoArray[2].Meter.FenZi, 3);
    EXPECT_FLOAT_EQ(D->MeasureInfoArray[2].DVSum, 3.0f);
    EXPECT_EQ(D->GetMeasureIndexFromBasicIndex(5), 1);
    EXPECT_EQ(D->GetMeasureIndexFromBasicIndex(99), -1);

    // A leading barline opens the first measure; an invalid meter counts as 4/4.
    Rec.InitBeatPos_8thCount = 0;
    Rec.InitMeter.Initialize(0, 0);
    const PNbx4AttachBranchData L = Build(u"| 1 2 3 4 | 5"_qs);
    ASSERT_EQ(L->GetMeasureCount(), 2);
    EXPECT_EQ(L->MeasureInfoArray[0].BasicIndexRange, TRkRange::Create2(0, 5));
    EXPECT_EQ(L->MeasureInfoArray[0].Meter.FenMu, 4);
    EXPECT_TRUE(L->MeasureInfoArray[0].bDVSumIsFull());
}

TEST_F(AttachBranchData, ArcsPairNestAndTellTies)
{
    const PNbx4AttachBranchData D = Build(u"((1 2) 3) (5 5) (6 7 6)"_qs);
    ASSERT_NE(D, nullptr);
    ASSERT_EQ(D->ArcInfoArray.size(), 4u);
    const int32_t Inner = D->ArcInfoArray_BasicIndexOf(0, 1);
    const int32_t Outer = D->ArcInfoArray_BasicIndexOf(0, 2);
    ASSERT_GE(Inner, 0);
    ASSERT_GE(Outer, 0);
    EXPECT_EQ(D->ArcInfoArray[Inner].Depth_Start, 0);
    EXPECT_EQ(D->ArcInfoArray[Outer].Depth_Start, 1);
    EXPECT_TRUE(D->ArcInfoArray[D->ArcInfoArray_BasicIndexOf(3, 4)].bTie);
    EXPECT_FALSE(D->ArcInfoArray[D->ArcInfoArray_BasicIndexOf(5, 7)].bTie);
    EXPECT_EQ(D->ArcInfoArray_GetArcArray_StartsFrom(0), (std::vector<int32_t> {Inner, Outer}));
    EXPECT_EQ(D->ArcInfoArray_WithinBasicIndexRange(TRkRange::Create2(0, 2)), (std::vector<int32_t> {Inner}));
    EXPECT_TRUE(D->Buf_Basic[1]->CalcInfo.Arc.PassTypes.Include(aptPass));
    EXPECT_TRUE(D->Buf_Basic[1]->CalcInfo.Arc.PassTypes.Include(aptEnd));
    // A crossing arc or a second arc over the same symbols cannot be added; a nested one can.
    EXPECT_FALSE(D->ArcInfoArray_CanAddArc(1, 3));
    EXPECT_FALSE(D->ArcInfoArray_CanAddArc(1, 0));
    EXPECT_TRUE(D->ArcInfoArray_CanAddArc(1, 2));
    EXPECT_FALSE(D->ArcInfoArray_CanAddArc(2, 2));
}

TEST_F(AttachBranchData, LyricLinesAreVersesPlacedFromTheFirstNote)
{
    // A line without a prefix is a verse of its own, numbered by its line.
    const PNbx4AttachBranchData D = Build(u"1 | 2 3 4"_qs, u"我 爱 北 京\\n天 安 门"_qs);
    ASSERT_NE(D, nullptr);
    ASSERT_EQ(D->ABCBuf_Lyrics.size(), 2u);
    EXPECT_EQ(D->ABCBuf_Lyrics[1].VersePrefix.Value.VertInfo.VerseNumber, 1);
    const std::vector<std::pair<int32_t, QString>> Expected = {{0, u"我"_qs}, {2, u"爱"_qs}, {3, u"北"_qs},
        {4, u"京"_qs}, {0, u"天"_qs}, {2, u"安"_qs}, {3, u"门"_qs}};
    EXPECT_EQ(Syllables(*D), Expected);
    // The second verse lies one row lower.
    const float Y0 = D->Buf_Attach[D->ABCBuf_Lyrics[0].AttachIndexRange.StartIndex].AttachOffset.Y;
    const float Y1 = D->Buf_Attach[D->ABCBuf_Lyrics[1].AttachIndexRange.StartIndex].AttachOffset.Y;
    EXPECT_GT(Y1, Y0);
    EXPECT_EQ(D->Lyric_GetAttachIndexRange(), TRkRange::Create(0, 7));
    EXPECT_EQ(D->Lyric_GetVerseBufferIndexFromAttachIndex(5), 1);
    EXPECT_EQ(D->Lyric_FindBasicIndexWithLyric(1, false), 2);
    EXPECT_EQ(D->Lyric_FindBasicIndexWithLyric(1, true), 0);
    EXPECT_TRUE(D->Buf_Basic[0]->WithLyric());

    // A verse prefix names its start; skip runs skip notes.
    const PNbx4AttachBranchData P = Build(u"1 2 3 4"_qs, u"W2@1,2:啊 / 哦"_qs);
    EXPECT_EQ(Syllables(*P), (std::vector<std::pair<int32_t, QString>> {{1, u"啊"_qs}, {3, u"哦"_qs}}));
}

// A full-width space is a syllable, not a blank: at the start of the text or of a later line it
// moves the verse's first syllable one note on (the dialog writes a leading "/" so). Blanks around
// it are trimmed.
TEST_F(AttachBranchData, AFullWidthSpaceAtAVersesStartMovesItsFirstSyllableOneNoteOn)
{
    const auto NoteOf = [](const TrecNbx4AttachBranchData &AData, const QString &ASyllable) {
        for (const auto &[ANote, AText] : Syllables(AData))
            if (AText == ASyllable) return ANote;
        return -1;
    };
    const struct
    {
        QString Lyrics;
        int32_t Note;
    } Cases[] = {
        {u"\u3000啊"_qs, 1},
        {u" \u3000啊 "_qs, 1},
        {u"\u3000\u3000啊"_qs, 2},
        {u"哦 哦\\n\u3000啊"_qs, 1},
        {u"哦 哦\\n \u3000\u3000啊"_qs, 2},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Lyrics.toStdString());
        const PNbx4AttachBranchData D = Build(u"1 2 3 4"_qs, C.Lyrics);
        ASSERT_NE(D, nullptr);
        EXPECT_EQ(NoteOf(*D, u"啊"_qs), C.Note);
    }
}

// ---- A realistic temporary voice ---------------------------------------------------------------------------

TEST_F(AttachBranchData, ARealisticVoiceBuildsKindsLengthsMeasuresArcsAndLyrics)
{
    Rec.InitMeter.Initialize(3, 4);
    const QString Voice = u"(1 2) {(3}3_ 4_ 5_) | [135] {DunYin}6- \"rit.\" | ( 7 1 ) 2 |"_qs;
    const PNbx4AttachBranchData D = Build(Voice, u"W1:春 天 来 了 花 开\\nW2:秋 风 起 叶 落 归"_qs);
    ASSERT_NE(D, nullptr);
    const std::vector<TNbx4SymbolType> ExpectedKinds = {sbstNote, sbstNote, sbstNote, sbstNote, sbstNote, sbstBarline,
        sbstNote, sbstNote, sbstText, sbstBarline, sbstAccompMarker, sbstNote, sbstNote, sbstAccompMarker, sbstNote,
        sbstBarline};
    ASSERT_EQ(Kinds(*D), ExpectedKinds);
    const float T = 1.0f / 3.0f;
    const std::vector<float> ExpectedDVs = {1, 1, T, T, T, 0, 1, 2, 0, 0, 0, 1, 1, 0, 1, 0};
    const std::vector<float> Got = DVs(*D);
    for (std::size_t i = 0; i < Got.size(); ++i) EXPECT_NEAR(Got[i], ExpectedDVs[i], 1e-5f) << i;

    // Three full measures of 3/4.
    ASSERT_EQ(D->GetMeasureCount(), 3);
    for (const TrecNbx4MeasureInfoItem &M : D->MeasureInfoArray) EXPECT_TRUE(M.bDVSumIsFull());
    // The slur and the triplet.
    ASSERT_EQ(D->ArcInfoArray.size(), 2u);
    EXPECT_EQ(D->ArcInfoArray[D->ArcInfoArray_BasicIndexOf(2, 4)].ABCInfo.TupletNumber, 3);
    EXPECT_FALSE(D->ArcInfoArray[D->ArcInfoArray_BasicIndexOf(0, 1)].bTie);
    // The chord, the articulation above note 7, the accompaniment passage in its sub-style.
    EXPECT_TRUE(static_cast<const TNbx4SymbolNote &>(*D->Buf_Basic[6]).IsChord());
    EXPECT_EQ(D->Buf_Basic[7]->CalcInfo.AttachmentsInfo.Articulations.AttachIndexArray.size(), 1u);
    EXPECT_LT(D->Buf_Attach[0].AttachOffset.Y, D->Buf_Basic[7]->CalcInfo.Bounds_Self.Layout.GetTop());
    ASSERT_EQ(D->AccompMarkerRangeArray.size(), 1u);
    EXPECT_EQ(D->AccompMarkerRangeArray[0], TRkRange::Create2(10, 13));
    EXPECT_EQ(D->Buf_Basic[11]->SubStyle(), Nbx4Globals().DocOptions.Param_Accomp.NoteSubStyle);
    EXPECT_EQ(D->Buf_Basic[14]->SubStyle(), nssNormal);
    // Two verses of six syllables on the first six notes.
    const std::vector<int32_t> Notes = {0, 1, 2, 3, 4, 6};
    const auto S = Syllables(*D);
    ASSERT_EQ(S.size(), 12u);
    for (std::size_t i = 0; i < S.size(); ++i) EXPECT_EQ(S[i].first, Notes[i % 6]) << i;
    EXPECT_EQ(S[6].second, u"秋"_qs);

    // Each symbol's own text reads alone as its kind; the whole text of a note holds its arc marks.
    for (int32_t i = 0; i < D->Basic_GetCount(); ++i) {
        const TRkRange R = D->GetABCTextRangeFromBasicIndex(i, true);
        ASSERT_TRUE(R.IsNonEmpty()) << i;
        const QString Text = Voice.mid(R.StartIndex, R.Length);
        int32_t Last = -1;
        const auto Info = ABC_SymbolCommon_ParseSymbol(Text, TRkRange::Create(0, int32_t(Text.size())), Last);
        ASSERT_TRUE(Info) << Text.toStdString();
        EXPECT_EQ(Last, int32_t(Text.size()) - 1) << Text.toStdString();
        EXPECT_EQ(ABC_SymbolCommon_ParseSymbol(Text, TRkRange::Create(0, int32_t(Text.size())), Last)->aType,
            D->ABCBuf_Voice[i]->aType);
    }
    const auto Own = [&](int32_t i) {
        const TRkRange R = D->GetABCTextRangeFromBasicIndex(i, false);
        return Voice.mid(R.StartIndex, R.Length);
    };
    EXPECT_EQ(Own(0), u"1"_qs);
    EXPECT_EQ(Own(2), u"3_"_qs);
    EXPECT_EQ(Own(7), u"{DunYin}6-"_qs);
    EXPECT_EQ(Own(5), u"|"_qs);
    // The pieces of a note, and where an absent one would be written.
    const TNbx4Symbol *Three = D->Buf_Basic[2].get();
    EXPECT_EQ(D->GetABCTextRangeForNote_Duration(Three), TRkRange::Create(Voice.indexOf(u"3_"_qs) + 1, 1));
    EXPECT_EQ(D->GetABCTextRangeForNote_ArcStartings(Three), TRkRange::Create(Voice.indexOf(u"{(3}"_qs), 4));
    const TNbx4Symbol *One = D->Buf_Basic[0].get();
    EXPECT_EQ(D->GetABCTextRangeForNote_Duration(One), TRkRange::Create(2, 0));
    EXPECT_EQ(D->GetABCTextRangeForNote_ControlOptions(One), TRkRange::Create(2, 0));
    // An arc's marks, and the other ends of the arcs at a note, last first.
    const std::vector<TRkRange> WithArcs = D->GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(0);
    ASSERT_EQ(WithArcs.size(), 2u);
    EXPECT_EQ(WithArcs[0], TRkRange::Create(4, 1)); // the ")" after the 2
    EXPECT_EQ(WithArcs[1], TRkRange::Create(0, 2));
    // Insert positions in the text.
    EXPECT_EQ(D->GetABCTextInsertPosFromBufferInsertPos(1), 3);
    EXPECT_EQ(D->GetABCTextInsertPosFromBufferInsertPos(9999), int32_t(Voice.size()));
    EXPECT_EQ(D->GetABCTextRangeFromBasicIndex(99, false), TRkRange::Create(int32_t(Voice.size()), 0));
}

// ---- The one-line score after its layout ------------------------------------------------------------------

TEST_F(AttachBranchData, SymbolsArePlacedFromTheOriginWithTheirOwnWidths)
{
    const PNbx4AttachBranchData D = Build(u"1 2_ 3- |"_qs);
    ASSERT_EQ(D->Basic_GetCount(), 4);
    EXPECT_FLOAT_EQ(D->Buf_Basic[0]->Pos().X, 0.0f);
    for (int32_t i = 0; i < D->Basic_GetCount(); ++i) {
        const TNbx4Symbol &S = *D->Buf_Basic[i];
        if (i > 0) {
            EXPECT_GT(S.Pos().X, D->Buf_Basic[i - 1]->Pos().X) << i;
        }
        EXPECT_TRUE(S.bWithinAttachBranch);
        // The layout bounds, in the document's digit (a note's dash reaches as far as its spacing).
        EXPECT_GT(S.CalcInfo.Bounds_Self.Layout.Width, 0.0f) << i;
        if (!S.WithRightline()) {
            EXPECT_LE(S.CalcInfo.Bounds_Self.Layout.Width, 3.0f * W) << i;
        }
        EXPECT_EQ(S.CalcInfo.SymbolABCTextInfo.SectionVoice_BufferIndex(), i);
    }
    // The notes' advance widths follow their lengths, at least the document's width for a quarter.
    EXPECT_GT(D->Buf_Basic[0]->AWCoef(), D->Buf_Basic[1]->AWCoef());
    EXPECT_GE(D->Buf_Basic[0]->AWCoef(), TrecNbx4AttachBranchData::_GetAWCoefFromDV(1.0f));
    EXPECT_NEAR(D->Basic_GetAWCoef_2(0), D->Buf_Basic[0]->AWCoef(), 1.0e-3f);
    EXPECT_FLOAT_EQ(D->Basic_GetAWCoef_2(3), 0.0f); // the last one
}

TEST_F(AttachBranchData, EditPositionsCountEveryRightLine)
{
    // "3--" has two right lines: positions 2, 3, 4.
    const PNbx4AttachBranchData D = Build(u"1 2 3-- |"_qs);
    ASSERT_EQ(D->Basic_GetCount(), 4);
    EXPECT_EQ(D->Basic_GetSymbolCount_WithRightline(), 6);
    EXPECT_EQ(D->Basic_GetIndexWithRightline_FromNormalIndex(2), 4);
    EXPECT_EQ(D->Basic_GetIndexWithRightline_FromNormalIndex(4), -1);
    const struct
    {
        int32_t Pos, Symbol, Rightline, First, End, Insert;
    } Cases[] = {
        {-1, -1, 0, -1, -1, 0},
        {0, 0, 0, 0, 0, 1},
        {2, 2, 0, 2, 4, 3},
        {4, 2, 2, 2, 4, 3},
        {5, 3, 0, 5, 5, 9999},
        {9, 3, 4, 5, 5, 9999},
    };
    for (const auto &C : Cases) {
        int32_t Symbol = -2, Rightline = -2;
        D->Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(C.Pos, Symbol, Rightline);
        EXPECT_EQ(Symbol, C.Symbol) << C.Pos;
        EXPECT_EQ(Rightline, C.Rightline) << C.Pos;
        EXPECT_EQ(D->GetEditPos_First_OfSameSymbol(C.Pos), C.First) << C.Pos;
        EXPECT_EQ(D->GetEditPos_End_OfSameSymbol(C.Pos), C.End) << C.Pos;
        EXPECT_EQ(D->EditPosToInsertPos(C.Pos), C.Insert) << C.Pos;
    }
    EXPECT_TRUE(D->EditPosIsHome(-1));
    EXPECT_TRUE(D->EditPosIsEnd(5));
    EXPECT_FALSE(D->EditPosIsEnd(4));
    EXPECT_EQ(D->GetSymbolFromEditPos(3), D->Buf_Basic[2].get());
}

// ---- Who owns the data ------------------------------------------------------------------------------------

TEST_F(AttachBranchData, TheDataBelongsToItsRecordAndOwnsItsSymbols)
{
    const PNbx4AttachBranchData D = Build(u"1 2"_qs);
    ASSERT_NE(D, nullptr);
    EXPECT_EQ(Rec.GetDataPtr(false), D); // built once
    // A copy starts without data and builds its own.
    TrecNbx4SymbolAttachBranch Copy = Rec;
    EXPECT_EQ(Copy.GetDataPtrIfBuilt(), nullptr);
    const PNbx4AttachBranchData Own = Copy.GetDataPtr(false);
    ASSERT_NE(Own, nullptr);
    EXPECT_NE(Own, D);
    EXPECT_EQ(Rec.GetDataPtrIfBuilt(), D);
    // A move hands the data over.
    TrecNbx4SymbolAttachBranch Moved = std::move(Copy);
    EXPECT_EQ(Moved.GetDataPtrIfBuilt(), Own);

    // An item that is refused stays with the caller, who frees it.
    TrecNbx4AttachBufferItem Item;
    Item.InitializeForArticulation(7, mfsaDunYin);
    ASSERT_TRUE(Item.Symbol);
    EXPECT_EQ(D->Attach_AddItem(Item), -1);
    EXPECT_TRUE(Item.Symbol);
    EXPECT_EQ(D->Attach_GetCount(), 0);

    // New alignment data rebuilds the data with it.
    TrecNbx4AttachBranchAutoAlignInfo Info;
    Info.Assign(std::vector<TrecNbx4SymbolControlOptions_AWCoef>(2));
    Rec.UpdateAutoAlignInfo(&Info);
    ASSERT_NE(Rec.GetDataPtrIfBuilt(), nullptr);
    EXPECT_EQ(Rec.GetDataPtrIfBuilt()->AutoAlignInfo.SymbolCount, 2);
}

TEST_F(AttachBranchData, AForcedSubStyleWinsOverTheAccompaniments)
{
    Rec.bForceUseSubStyle = true;
    Rec.SubStyleToForceUse = nssSmallSize;
    const PNbx4AttachBranchData D = Build(u"1 ( 2 ) 3"_qs);
    ASSERT_EQ(D->Basic_GetCount(), 5);
    for (const auto &S : D->Buf_Basic) {
        EXPECT_EQ(S->SubStyle(), nssSmallSize);
        EXPECT_TRUE(S->bWithinAttachBranchAndForceSubStyle);
    }
}

TEST_F(AttachBranchData, ANoteHiddenAsAWholeHidesItsLyricsAndArticulations)
{
    const PNbx4AttachBranchData D
        = Build(u"{DunYin}1{C:0,None} {DunYin}2{C:0,Other} {DunYin}3{C:0,UnderlineOnly}"_qs, u"a b c"_qs);
    ASSERT_EQ(D->Basic_GetCount(), 3);
    const bool Hidden[] = {true, true, false};
    for (int32_t i = 0; i < 3; ++i) {
        const TrecNbx4CalcInfo_AttachmentsInfo &Info = D->Buf_Basic[i]->CalcInfo.AttachmentsInfo;
        ASSERT_EQ(Info.Articulations.AttachIndexArray.size(), 1u) << i;
        ASSERT_EQ(Info.Lyrics.AttachIndexArray.size(), 1u) << i;
        EXPECT_EQ(D->Attach_GetSymbol(Info.Articulations.AttachIndexArray[0])->Hided(), Hidden[i]) << i;
        EXPECT_EQ(D->Attach_GetSymbol(Info.Lyrics.AttachIndexArray[0])->Hided(), Hidden[i]) << i;
    }
}

} // namespace AttachBranchDataTest_cpp
