// The map from symbols to their text: every symbol's range read back from the text, the places of
// absent note pieces, insert positions and the text of a range of symbols.

#include "BufferTestSupport.h"

#include "Nbx4.ABC.DataToText.h"
#include "Nbx4.ABC.VoiceAccompMarker.h"
#include "Nbx4.ABC.VoiceBarline.h"
#include "Nbx4.ABC.VoiceMeter.h"
#include "Nbx4.ABC.VoiceNote.h"
#include "Nbx4.ABC.VoiceReturn.h"
#include "Nbx4.ABC.VoiceSymbol.h"
#include "Nbx4.ABC.VoiceText.h"
#include "Nbx4.Symbol.FangZi.h"

#include <set>

namespace TextMapTest_cpp {

namespace {

// A score of several lines with every kind of basic symbol and every piece of a note.
QString RealisticScore()
{
    return Doc({u"// score", u".Options", u".Title", u".Voice",
        u"4/4 \"{J=96}rit.\" 1 [135]_ {DunYin}{12}3. ({(3}4_ 5_ 6_) | (5 6) ( 7_ 1'_ ) 0 :|[1. 2- 3 |",
        u"$(True) 3/4 [15]-- #4 b7{C:1.2} \"渐慢\"{C:1.2} |[2. 6_ {Zhi}5_. 6 ||",
        u"$(False,0.00,1.50) 2/4 (1 (2 3) 4) | 5{C:0,None} 0 |]", u".Words"});
}

// What the writers of a parsed symbol give: the text that identifies its value.
QString WriterText(const TrecNbx4ABCParseInfo_SymbolHeader &AInfo)
{
    if (auto *N = dynamic_cast<const TrecNbx4ABCParseInfo_Note *>(&AInfo))
        return ABC_DataToText_GracePitches(N->Grace.Value) + ABC_DataToText_Pitches(N->Pitches.Value)
            + DurationToABCText(N->Duration.Value) + QString::number(N->ArcEndings.Value)
            + QString::number(N->Articulations.Value.size()) + QString::number(N->ArcStartings.Value.size());
    if (auto *B = dynamic_cast<const TrecNbx4ABCParseInfo_Barline *>(&AInfo)) return B->Value.ToABCText(false);
    if (auto *M = dynamic_cast<const TrecNbx4ABCParseInfo_Meter *>(&AInfo)) return M->Value.ToABCText(false);
    if (auto *A = dynamic_cast<const TrecNbx4ABCParseInfo_AccompMarker *>(&AInfo)) return A->Value.ToABCText(false);
    if (auto *T = dynamic_cast<const TrecNbx4ABCParseInfo_Text *>(&AInfo)) return T->Value.ToABCText(false);
    if (auto *R = dynamic_cast<const TrecNbx4ABCParseInfo_Return *>(&AInfo)) return R->Value.ToABCText(false);
    return QString();
}

std::unique_ptr<TrecNbx4ABCParseInfo_SymbolHeader> ParseAlone(const QString &AText, int32_t &ALast)
{
    return ABC_SymbolCommon_ParseSymbol(AText, TRkRange::Create(0, int32_t(AText.size())), ALast);
}

} // namespace

TEST_F(BufferTest, EverySymbolsTextReadsBackAsTheSameSymbol)
{
    const auto B = BuildScore(RealisticScore());
    ASSERT_EQ(B->Basic_GetCount(), 41); // every word of the melody is read
    std::set<TNbx4SymbolType> Kinds;
    const auto &Items = B->ABCBuffer().Section_Voice.Buffer;
    for (int32_t i = 0; i < B->Basic_GetCount(); ++i) {
        const TNbx4Symbol *S = B->Basic_GetSymbol(i);
        Kinds.insert(S->SymbolType());
        const auto &Original = *Items[S->CalcInfo.SymbolABCTextInfo.SectionVoice_BufferIndex()];
        const TRkRange Whole = B->GetABCTextRangeFromBasicIndex(i, true);
        const QString Text = B->GetABCText(Whole);
        EXPECT_EQ(Text, B->GetABCTextFromBasicIndex(i));
        int32_t Last = -1;
        const auto Info = ParseAlone(Text, Last);
        ASSERT_NE(Info, nullptr) << i << " " << Text.toStdString();
        EXPECT_EQ(Last, Text.size() - 1) << Text.toStdString();
        EXPECT_EQ(Info->aType, Original.aType) << Text.toStdString();
        EXPECT_EQ(WriterText(*Info), WriterText(Original)) << Text.toStdString();

        // The main text lies inside the whole item and reads as the same kind of symbol.
        const TRkRange Main = B->GetABCTextRangeFromBasicIndex(i, false);
        ASSERT_TRUE(Main.IsNonEmpty()) << Text.toStdString();
        EXPECT_TRUE(Whole.Include(Main)) << Text.toStdString();
        const QString MainText = B->GetABCText(Main);
        const auto MainInfo = ParseAlone(MainText, Last);
        ASSERT_NE(MainInfo, nullptr) << MainText.toStdString();
        EXPECT_EQ(MainInfo->aType, Original.aType) << MainText.toStdString();
        EXPECT_EQ(Last, MainText.size() - 1) << MainText.toStdString();
    }
    // Note, barline, meter, accompaniment marker, text and Return.
    EXPECT_EQ(Kinds.size(), 6u);

    // A range of symbols spans from its first item to its last.
    for (int32_t i = 0; i + 2 < B->Basic_GetCount(); ++i) {
        const TRkRange R = B->GetABCTextRangeFromBasicIndexRange(TRkRange::Create(i, 3));
        EXPECT_EQ(R.StartIndex, B->GetABCTextRangeFromBasicIndex(i, true).StartIndex);
        const TRkRange LastItem = B->GetABCTextRangeFromBasicIndex(i + 2, true);
        EXPECT_EQ(R.StartIndex + R.Length, LastItem.StartIndex + LastItem.Length);
    }
}

TEST_F(BufferTest, AbsentNotePiecesAreEmptyRangesWhereTheyWouldBeWritten)
{
    const auto B = BuildMelody(u"5 {12}6 {DunYin}{3}7_ (1 2)"_qs);
    const QString &T = B->ABCBuffer().GetABCText();
    const int32_t At5 = int32_t(T.indexOf(u'5', T.indexOf(u".Voice")));

    // No duration: right after the pitch, so "_" written there makes it an eighth.
    EXPECT_EQ(B->GetABCTextRangeForNote_Duration(B->Basic_GetSymbol(0)), TRkRange::Create(At5 + 1, 0));
    EXPECT_EQ(B->GetABCTextRangeForNote_PitchesAndDuration(B->Basic_GetSymbol(0)), TRkRange::Create(At5, 1));
    EXPECT_EQ(B->GetABCTextRangeForNote_ControlOptions(B->Basic_GetSymbol(0)), TRkRange::Create(At5 + 1, 0));
    EXPECT_EQ(B->GetABCTextRangeForNote_Grace(B->Basic_GetSymbol(0)), TRkRange::Create(At5, 0));
    EXPECT_EQ(B->GetABCTextRangeForNote_ArcStartings(B->Basic_GetSymbol(0)), TRkRange::Create(At5, 0));
    EXPECT_EQ(B->GetABCTextRangeForNote_ArcEndings(B->Basic_GetSymbol(0)), TRkRange::Create(At5 + 1, 0));

    // With a grace group but no articulations, articulations go before the grace group.
    const TNbx4Symbol *Six = B->Basic_GetSymbol(1);
    const TRkRange Grace = B->GetABCTextRangeForNote_Grace(Six);
    EXPECT_EQ(B->GetABCText(Grace), u"{12}"_qs);
    EXPECT_EQ(B->GetABCTextRangeForNote_Articulations(Six), TRkRange::Create(Grace.StartIndex, 0));

    const TNbx4Symbol *Seven = B->Basic_GetSymbol(2);
    EXPECT_EQ(B->GetABCText(B->GetABCTextRangeForNote_Articulations(Seven)), u"{DunYin}"_qs);
    EXPECT_EQ(B->GetABCText(B->GetABCTextRangeForNote_PitchesAndDuration(Seven)), u"7_"_qs);
    EXPECT_EQ(B->GetABCText(B->GetABCTextRangeFromBasicIndex(2, false)), u"{DunYin}{3}7_"_qs);

    EXPECT_EQ(B->GetABCText(B->GetABCTextRangeForNote_ArcStartings(B->Basic_GetSymbol(3))), u"("_qs);
    EXPECT_EQ(B->GetABCText(B->GetABCTextRangeForNote_ArcEndings(B->Basic_GetSymbol(4))), u")"_qs);
    EXPECT_EQ(B->GetABCText(B->GetABCTextRangeFromBasicIndex(4, false)), u"2"_qs);

    for (const TNbx4Symbol *None : {static_cast<const TNbx4Symbol *>(nullptr)}) {
        EXPECT_FALSE(B->GetABCTextRangeForNote_Duration(None).IsValid());
        EXPECT_FALSE(B->GetABCTextRangeForNote_Articulations(None).IsValid());
        EXPECT_FALSE(B->GetABCTextRangeForNote_ArcEndings(None).IsValid());
    }
}

TEST_F(BufferTest, EmptyScoreAndDocumentEndGiveInsertPoints)
{
    const auto Empty = BuildMelody(QString());
    const QString &T = Empty->ABCBuffer().GetABCText();
    const int32_t AfterVoiceLine = int32_t(T.indexOf(u".Voice\r") + 7);
    EXPECT_EQ(Empty->GetABCTextRangeFromBasicIndex(0, true), TRkRange::Create(AfterVoiceLine, 0));
    EXPECT_EQ(Empty->_GetABCTextInsertPosFromBufferInsertPos(0), -1);
    EXPECT_FALSE(Empty->GetABCTextRangeFromBasicIndexRange(TRkRange::Create(0, 1)).IsValid());

    const auto B = BuildMelody(u"1 2 |"_qs);
    const TRkRange Bar = B->GetABCTextRangeFromBasicIndex(2, true);
    EXPECT_FALSE(B->GetABCTextRangeFromBasicIndex(-1, true).IsValid());
    EXPECT_FALSE(B->GetABCTextRangeFromBasicIndex(4, true).IsValid());
    const TRkRange End = B->GetABCTextRangeFromBasicIndex(3, true);
    EXPECT_TRUE(End.IsEmpty());
    EXPECT_EQ(End.StartIndex, B->ABCBuffer().SectionVoice_GetLastInsertPosWhenBufferIsNonEmtpy());
    // Right after the last item, before the line break that ends the melody.
    EXPECT_EQ(B->_GetABCTextInsertPosFromBufferInsertPos(3), Bar.StartIndex + Bar.Length);
    EXPECT_EQ(B->ABCBuffer().GetABCText().at(Bar.StartIndex + Bar.Length), u'\r');
    EXPECT_EQ(B->_GetABCTextInsertPosFromBufferInsertPos(1), B->GetABCTextRangeFromBasicIndex(1, true).StartIndex);

    B->InternalStatus.Selection.InitializeToEmpty(0, true);
    EXPECT_EQ(B->GetABCTextInsertPosFromCaretRightPos(), B->GetABCTextInsertPosFromBasicIndex(1));
    EXPECT_EQ(B->_GetABCTextInsertPosFromCaretPos(), B->GetABCTextInsertPosFromBasicIndex(1));
}

TEST_F(BufferTest, TextOfARangeDropsReturnsLineByLine)
{
    const auto B = BuildScore(Doc({u"// score", u".Options", u".Title", u".Voice", u"1 2 |", u"$ 3 4 |", u".Words"}));
    ASSERT_EQ(B->Basic_GetCount(), 7);
    EXPECT_EQ(B->GetABCTextFromBasicIndexRange(TRkRange::Create(0, 7), false, false), u"1 2 | $ 3 4 |"_qs);
    EXPECT_EQ(B->GetABCTextFromBasicIndexRange(TRkRange::Create(1, 5), true, false), u" 2 | 3 4"_qs);
    EXPECT_EQ(B->GetABCTextFromBasicIndexRange(TRkRange::Invalid(), true, false), QString());
}

TEST(TextMapTest, PitchesAndDurationsAreWrittenOnePositionAfterAnother)
{
    TrecNbx4Pitch P1, P3;
    P1.Initialize_ToNormalPitch(Digit1, 0, ssNone);
    P3.Initialize_ToNormalPitch(Digit3, 0, ssNone);
    EXPECT_EQ(
        TNbx4SimpleBuffer::GetABCTextFromPitchesArrayAndDurationArray({{P1}, {}, {P1, P3}}, {sd8th, sd4th, sd4th}),
        u"1_[13]"_qs);
    EXPECT_EQ(TNbx4SimpleBuffer::GetABCTextFromPitchesArrayAndDurationArray({{P1}}, {}), QString());
}

namespace {

int32_t ArcOver(const TNbx4SimpleBuffer &B, int32_t AFirst, int32_t ALast)
{
    for (int32_t i = 0; i < int32_t(B.ArcInfoArray.size()); ++i)
        if (B.ArcInfoArray[i].BasicIndexRange == TRkRange::Create2(AFirst, ALast)) return i;
    return -1;
}

} // namespace

TEST_F(BufferTest, ArcMarksAreFoundByTheArcsDepths)
{
    const auto B = BuildMelody(u"((1 2) 3) {(3}4_ 5_ 6_)"_qs);
    const QString &T = B->ABCBuffer().GetABCText();
    const int32_t Open = int32_t(T.indexOf(u"((1"));
    struct TCase
    {
        int32_t First, Last;
        QString StartMark;
        int32_t StartPos, EndPos;
    };
    const TCase Cases[] = {
        {0, 1, u"("_qs, Open + 1, int32_t(T.indexOf(u"2)") + 1)}, // the inner arc's mark is nearest the pitch
        {0, 2, u"("_qs, Open, int32_t(T.indexOf(u"3)") + 1)},
        {3, 5, u"{(3}"_qs, int32_t(T.indexOf(u"{(3}")), int32_t(T.indexOf(u"6_)") + 2)},
    };
    for (const TCase &C : Cases) {
        const int32_t Arc = ArcOver(*B, C.First, C.Last);
        ASSERT_GE(Arc, 0) << C.First << ".." << C.Last;
        TRkRange Start, End;
        ASSERT_TRUE(B->_GetABCTextRangeForArc_FromArcIndex(Arc, Start, End));
        EXPECT_EQ(B->GetABCText(Start), C.StartMark);
        EXPECT_EQ(Start.StartIndex, C.StartPos) << C.First << ".." << C.Last;
        EXPECT_EQ(End, TRkRange::Create(C.EndPos, 1)) << C.First << ".." << C.Last;
    }
    TRkRange Start, End;
    EXPECT_FALSE(B->_GetABCTextRangeForArc_FromArcIndex(-1, Start, End));
    EXPECT_FALSE(Start.IsValid());
    // An attached symbol that is no arc (the build hangs the arcs themselves first).
    EXPECT_FALSE(B->GetABCTextRangeForArc_FromArcAttachIndex(AddFakeAttach(*B, sbstArticulation, 0), Start, End));
}

TEST_F(BufferTest, RangesWithTheOtherEndsOfArcs)
{
    const auto B = BuildMelody(u"1 (2 3) (4 5)"_qs);
    const QString &T = B->ABCBuffer().GetABCText();
    TNbx4RangeArray Ranges;

    // A slur from a note inside the selection to one after it: the selection and the later ")".
    ASSERT_TRUE(B->_GetABCTextRangeArrayFromBasicIndexRange_WithArcAnotherEnds(TRkRange::Create(0, 2), Ranges));
    ASSERT_EQ(Ranges.size(), 2u);
    EXPECT_EQ(Ranges[0], TRkRange::Create(int32_t(T.indexOf(u"3)")) + 1, 1));
    EXPECT_EQ(B->GetABCText(Ranges[1]), u"1 (2"_qs);
    // Arcs wholly inside add nothing.
    ASSERT_TRUE(B->_GetABCTextRangeArrayFromBasicIndexRange_WithArcAnotherEnds(TRkRange::Create(0, 3), Ranges));
    EXPECT_EQ(Ranges.size(), 1u);

    // One symbol: its item and the other ends of its arcs, from the back.
    ASSERT_TRUE(B->GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(4, Ranges));
    ASSERT_EQ(Ranges.size(), 2u);
    EXPECT_EQ(B->GetABCText(Ranges[0]), u"5)"_qs);
    EXPECT_EQ(Ranges[1], TRkRange::Create(int32_t(T.indexOf(u"(4")), 1));
    EXPECT_FALSE(B->GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(9, Ranges));
    EXPECT_TRUE(Ranges.empty());
}

TEST_F(BufferTest, AttachedSymbolsFindTheTextThatWritesThem)
{
    const auto B = BuildMelody(u"(1 {DunYin}2) | 3 4 :|[1. 5 6 |"_qs);
    ASSERT_EQ(B->GetABCTextFromBasicIndex(5), u":|[1."_qs);

    // A whole arc: its start run left of its middle (the fake arc is centred on x = 0), else its end.
    const int32_t Arc = ArcOver(*B, 0, 1);
    ASSERT_GE(Arc, 0);
    const int32_t ArcSymbol = AddFakeAttach(*B, sbstArc, 0);
    B->ArcInfoArray[Arc].AttachIndex_Full = ArcSymbol;
    EXPECT_EQ(B->GetABCText(B->GetABCTextRangeFromAttachIndex(ArcSymbol, TGPPointF {-0.5f, 0})), u"("_qs);
    const TRkRange End = B->GetABCTextRangeFromAttachIndex(ArcSymbol, TGPPointF {0.5f, 0});
    EXPECT_EQ(End.StartIndex, B->ABCBuffer().GetABCText().indexOf(u"2)") + 1);
    TRkRange StartMark, EndMark;
    ASSERT_TRUE(B->GetABCTextRangeForArc_FromArcAttachIndex(ArcSymbol, StartMark, EndMark));
    EXPECT_EQ(EndMark, End);
    // The right part of a split arc is its end.
    B->ArcInfoArray[Arc].AttachIndex_Full = -1;
    B->ArcInfoArray[Arc].AttachIndex_Right = ArcSymbol;
    EXPECT_EQ(B->GetABCTextRangeFromAttachIndex(ArcSymbol, TGPPointF {-0.5f, 0}), End);

    const int32_t Articulation = AddFakeAttach(*B, sbstArticulation, 1);
    EXPECT_EQ(B->GetABCText(B->GetABCTextRangeFromAttachIndex(Articulation, TGPPointF {})), u"{DunYin}"_qs);

    // A volta of the voice on its barline, one on the first symbol of a measure (the barline before
    // it), and a right part, which hangs at its end and finds its start through its header.
    auto HangVolta = [&](std::unique_ptr<TNbx4SymbolFangZi> ASymbol, int32_t ASource, int32_t ASource2) {
        TrecNbx4AttachBufferItem Item;
        Item.Initialize2_Full(ASource, ASource2);
        Item.Symbol = std::move(ASymbol);
        return B->Attach_AddItem(Item);
    };
    for (int32_t Header : {5, 6}) {
        const int32_t Volta = HangVolta(TNbx4SymbolFangZi::Create_Full(u"1."_qs, 0.0f, 10.0f), Header, 8);
        EXPECT_EQ(B->GetABCText(B->GetABCTextRangeFromAttachIndex(Volta, TGPPointF {})), u"[1."_qs) << Header;
    }
    const int32_t RightPart = HangVolta(TNbx4SymbolFangZi::Create_Right(0.0f, 10.0f), 8, 5);
    EXPECT_EQ(B->GetABCText(B->GetABCTextRangeFromAttachIndex(RightPart, TGPPointF {})), u"[1."_qs);
    const int32_t FirstVolta = HangVolta(TNbx4SymbolFangZi::Create_Full(u"1."_qs, 0.0f, 10.0f), 0, 1);
    EXPECT_FALSE(B->GetABCTextRangeFromAttachIndex(FirstVolta, TGPPointF {}).IsValid());

    // Not read from .Attachments (an attached volta answers with its .Attachments item, not with a
    // barline), no symbol, a kind without text.
    EXPECT_FALSE(B->GetABCTextRangeFromAttachIndex(AddFakeAttach(*B, sbstAttachText, 2), TGPPointF {}).IsValid());
    EXPECT_FALSE(B->GetABCTextRangeFromAttachIndex(AddFakeAttach(*B, sbstAttachFangZi, 5), TGPPointF {}).IsValid());
    EXPECT_FALSE(B->GetABCTextRangeFromAttachIndex(-1, TGPPointF {}).IsValid());
    EXPECT_FALSE(B->GetABCTextRangeFromAttachIndex(AddFakeAttach(*B, sbstNote, 2), TGPPointF {}).IsValid());
}

} // namespace TextMapTest_cpp
