// Building the score buffer: symbols from the voice, the stages of the pipeline, accompaniment
// passages and sections, hiding, the buffer's lifetime and what a failed build leaves behind.

#include "BufferTestSupport.h"

#include "Nbx4.ABC.VoiceKey.h"
#include "Nbx4.ABC.VoiceSymbol.h"
#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4.Melody.PlayInfo.h"
#include "Nbx4.Symbol.BasicView.h"

#include <stdexcept>

namespace PipelineTest_cpp {

namespace {

// Written out from a symbol record by ToABCText rather than typed by hand, so the tests that split
// a score do not depend on how a return's options are spelled in the text.
QString NewSectionReturn()
{
    TrecNbx4SymbolReturn R;
    R.PrivateOptions.bNewSection = true;
    return R.ToABCText(true);
}

} // namespace

TEST_F(BufferTest, AScoreWithoutMelodyBuildsAnEmptyScoreOfOnePage)
{
    // Three degrees of emptiness: a voice section with no notes, a header line alone, and no text
    // at all. IsStandIn must be false for them, because an empty score is a successful build,
    // while a failed one also shows a single page.
    for (const QString &Text : {VoiceDoc(QString()), Doc({u"// score"}), QString()}) {
        const auto B = BuildScore(Text);
        EXPECT_TRUE(B->Basic_IsEmpty());
        EXPECT_EQ(B->Measure_GetCount(), 0);
        EXPECT_EQ(B->Line_GetCount(), 0);
        EXPECT_EQ(B->GetPagesCount(), 1);
        EXPECT_TRUE(B->SectionInfoArray.empty());
        EXPECT_TRUE(B->AccompMarkerRangeArray.empty());
        EXPECT_FALSE(B->IsStandIn());
    }
}

TEST_F(BufferTest, EveryVoiceItemBecomesABasicSymbolThatKnowsWhereItCameFrom)
{
    // Each item of this melody makes exactly one symbol, so position i in the text, in the voice
    // section's buffer and among the basic symbols is the same number. The checks in the loop rest
    // on that.
    const auto B = BuildMelody(u"2/4 1 2 | ( 3 ) $"_qs);
    const std::vector<TNbx4SymbolType> Kinds
        = {sbstMeter, sbstNote, sbstNote, sbstBarline, sbstAccompMarker, sbstNote, sbstAccompMarker, sbstReturn};
    // An assertion that stops the test, since the loop below uses the symbol count to index Kinds.
    ASSERT_EQ(B->Basic_GetCount(), int32_t(Kinds.size()));
    for (int32_t i = 0; i < B->Basic_GetCount(); ++i) {
        const TNbx4Symbol &S = *B->Basic_GetSymbol(i);
        EXPECT_EQ(S.SymbolType(), Kinds[i]) << i;
        // The kinds kept beside the symbols agree with them.
        EXPECT_EQ(B->Basic_GetSymbolType(i), Kinds[i]) << i;
        EXPECT_EQ(B->Basic_View().SymbolType(i), Kinds[i]) << i;
        EXPECT_TRUE(S.CalcInfo.SymbolBufferIndex.IsBasic());
        EXPECT_EQ(S.CalcInfo.SymbolBufferIndex.BufferInex, i);
        EXPECT_EQ(S.CalcInfo.SymbolABCTextInfo.aType, spwabtSectionVoice);
        EXPECT_EQ(S.CalcInfo.SymbolABCTextInfo.SectionVoice_BufferIndex(), i);
        // The bounds stored during the build must equal those the symbol gives when asked now. The
        // cast is there because S is a const reference.
        EXPECT_TRUE(S.CalcInfo.Bounds_Self.Layout.Equals(const_cast<TNbx4Symbol &>(S).Bounds()));
        EXPECT_FALSE(S.bWithinAttachBranch);
    }
    // Symbol 2 is the note 2: the meter is 0 and the note 1 is 1. Its range must lead back to just
    // that character of the text.
    EXPECT_EQ(B->ABCBuffer().GetABCTextFromRange(B->GetABCTextRangeFromBasicSymbol(B->Basic_GetSymbol(2))), u"2"_qs);
}

// A voice item of a kind that makes no basic symbol ends the melody there.
TEST_F(BufferTest, AnItemWithoutCreatorEndsTheMelody)
{
    // The structure is made first and altered by hand, then handed to the buffer's constructor,
    // which puts the odd item in the middle of the melody.
    auto ABC = std::make_shared<TNbx4ABCBuffer>(VoiceDoc(u"1 2 3 4"_qs));
    auto &Items = ABC->Section_Voice.Buffer;
    ASSERT_EQ(Items.size(), 4u);
    auto Key = std::make_unique<TrecNbx4ABCParseInfo_SymbolHeader>();
    Key->aType = pitKey;
    // The range has to be copied before the assignment below, which destroys the item it is read
    // from.
    Key->ABCTextRange = Items[2]->ABCTextRange;
    Items[2] = std::move(Key);
    const TNbx4SimpleBuffer B(ABC, nullptr);
    // The notes 1 and 2 remain. The 4 after the replaced item is a good note but is not picked up
    // again.
    EXPECT_EQ(B.Basic_GetCount(), 2);
}

TEST_F(BufferTest, AccompanimentPassagesRunFromTheLastOpenStartToItsEnd)
{
    struct Case
    {
        const char16_t *Melody;
        TNbx4RangeArray Expected;
    };
    // Indices count the markers too, and Create2 takes the first and the last index, both
    // included. In the first case the symbols are ( 1 ( 2 ) 3 at 0 to 5: the second opening at 2
    // replaces the one at 0, and the end stands at 4, giving 2 to 4. An end without a start, or a
    // start without an end, gives no passage.
    const Case Cases[] = {
        {u"( 1 ( 2 ) 3", {TRkRange::Create2(2, 4)}},
        {u"( 1 ) 2 ( 3 )", {TRkRange::Create2(0, 2), TRkRange::Create2(4, 6)}},
        {u") 1 ( 2", {}},
        {u"1 2", {}},
    };
    for (const Case &C : Cases) {
        const auto B = BuildMelody(QString::fromUtf16(C.Melody));
        EXPECT_EQ(B->AccompMarkerRangeArray, C.Expected) << QString::fromUtf16(C.Melody).toStdString();
    }
}

TEST_F(BufferTest, SymbolsOfAPassageTakeTheAccompanimentSubStyle)
{
    TNbx4FakeDocOptionsRequest Request;
    // Set from the owner's callback, because the build first puts the options back to their
    // defaults; a value set before the build would be lost.
    Request.OnRequest = [] { Nbx4Globals().DocOptions.Param_Accomp.NoteSubStyle = nssSmallSize; };
    const auto B = BuildScore(VoiceDoc(u"1 ( 2 ) 3"_qs), Request.Event());
    // The passage covers symbols 1 to 3, so both markers take the small style along with the note
    // between them.
    const std::vector<TNbx4NoteSubStyle> Expected = {nssNormal, nssSmallSize, nssSmallSize, nssSmallSize, nssNormal};
    for (int32_t i = 0; i < B->Basic_GetCount(); ++i) EXPECT_EQ(B->Basic_GetSymbol(i)->SubStyle(), Expected[i]) << i;
}

TEST_F(BufferTest, AReturnThatStartsANewSectionSplitsTheScore)
{
    // The symbols are 1 2 return 3 4 $ 5 at 0 to 6. The splitting return at 2 still belongs to the
    // section it ends, and the plain return at 5 splits nothing, so the second section runs from 3
    // to 6.
    const auto Split = BuildMelody(u"1 2 "_qs + NewSectionReturn() + u" 3 4 $ 5"_qs);
    ASSERT_EQ(Split->SectionInfoArray.size(), 2u);
    EXPECT_EQ(Split->SectionInfo_GetItem_BasicIndexRange(0), TRkRange::Create2(0, 2));
    EXPECT_EQ(Split->SectionInfo_GetItem_BasicIndexRange(1), TRkRange::Create2(3, 6));
    EXPECT_EQ(Split->SectionInfo_IndexOf_FromBasicIndex(2), 0);
    EXPECT_EQ(Split->SectionInfo_IndexOf_FromBasicIndex(3), 1);

    const auto Whole = BuildMelody(u"1 2 $ 3"_qs);
    ASSERT_EQ(Whole->SectionInfoArray.size(), 1u);
    EXPECT_EQ(Whole->SectionInfo_GetItem_BasicIndexRange(0), TRkRange::Create2(0, 3));

    // With nothing after the splitting return, no empty second section is opened.
    const auto EndsWithIt = BuildMelody(u"1 2 "_qs + NewSectionReturn());
    EXPECT_EQ(EndsWithIt->SectionInfoArray.size(), 1u);
}

TEST_F(BufferTest, TheOptionsStageStartsFromDefaultsAndAsksTheOwnerOnce)
{
    // A leftover value that differs from the default, as an earlier score might leave in the
    // global options. The owner must not see it.
    Nbx4Globals().DocOptions.BarlineHeightCoef_Top = 9.0f;
    TNbx4FakeDocOptionsRequest Request;
    float SeenByOwner = 0.0f;
    // Read inside the callback, since that is the moment being tested; after the build the options
    // could have been changed again.
    Request.OnRequest = [&] { SeenByOwner = Nbx4Globals().DocOptions.BarlineHeightCoef_Top; };
    const auto B = BuildScore(VoiceDoc(u"1"_qs), Request.Event());
    EXPECT_EQ(Request.Count, 1);
    EXPECT_EQ(Request.LastSender, B.get());
    EXPECT_FLOAT_EQ(SeenByOwner, TrecNbx4DocOptions().BarlineHeightCoef_Top);
    // The note styles are made after the owner had its say.
    EXPECT_GT(GetPureNoteStylePtr(0, nssNormal)->GetDigitSize().Width, 0.0f);
}

// Articulations and arcs of a hidden symbol hide with it; its lyrics stay. Attached symbols come
// from later stages, so the test hangs stand-ins on the note by hand.
TEST_F(BufferTest, AHiddenNoteHidesItsArticulationsAndArcsButNotItsLyrics)
{
    const auto B = BuildMelody(u"1{C:0,None} 2"_qs);
    ASSERT_TRUE(B->Basic_IsHided(0));
    auto &Info = B->Basic_GetSymbol(0)->CalcInfo.AttachmentsInfo;
    const int32_t Articulation = AddFakeAttach(*B, sbstArticulation, 0);
    const int32_t Arc = AddFakeAttach(*B, sbstArc, 0);
    const int32_t Lyric = AddFakeAttach(*B, sbstLyric, 0);
    // The control: an arc on the visible note 1, which shows that the hidden host decides, not the
    // kind of attachment.
    const int32_t OtherArc = AddFakeAttach(*B, sbstArc, 1);
    Info.Articulations.AddAttachIndexToArray(Articulation);
    Info.Arcs.AddAttachIndexToArray(Arc);
    Info.Lyrics.AddAttachIndexToArray(Lyric);
    B->Basic_GetSymbol(1)->CalcInfo.AttachmentsInfo.Arcs.AddAttachIndexToArray(OtherArc);

    // Run again by hand, because the build went through its stages before these attachments
    // existed.
    B->Process_HideSymbol();
    EXPECT_EQ(B->Attach_GetSymbol(Articulation)->HideLevel(), shlAll);
    EXPECT_EQ(B->Attach_GetSymbol(Arc)->HideLevel(), shlAll);
    EXPECT_EQ(B->Attach_GetSymbol(Lyric)->HideLevel(), shlNone);
    EXPECT_EQ(B->Attach_GetSymbol(OtherArc)->HideLevel(), shlNone);
}

TEST_F(BufferTest, AnUnknownKindHasNoDisplayName)
{
    const struct
    {
        TNbx4SymbolType Type;
        QString Name;
    } Cases[] = {
        {sbstNote, u"音符"_qs},
        {sbstReturn, u"段落标记(回车)"_qs},
        {sbstFangZi, u"房子"_qs},
        {sbstAttachOften, u"特殊记号"_qs},
        {sbstAttachDynamic, u"渐强渐弱"_qs},
        {sbstTitleBlock, u"特殊标题"_qs},
        {sbstKeySignature, QString()},
        {sbstAttachLyric, QString()},
    };
    for (const auto &C : Cases) {
        const TFakeSymbol S(C.Type);
        EXPECT_EQ(GetSymbolKindDisplayName(&S), C.Name) << int(C.Type);
    }
    EXPECT_EQ(GetSymbolKindDisplayName(nullptr), QString());
}

// ---- Lifetime and failed builds ---------------------------------------------------------------------

TEST_F(BufferTest, TheBufferKeepsItsStructureAliveAfterTheOwnerLetsGo)
{
    auto ABC = std::make_shared<TNbx4ABCBuffer>(VoiceDoc(u"1 2"_qs));
    const TNbx4SimpleBuffer B(ABC, nullptr);
    // From here the buffer's own share is all that holds the structure; with a bare pointer the
    // next line would read freed memory.
    ABC.reset();
    EXPECT_EQ(B.ABCBuffer().GetABCTextFromRange(B.GetABCTextRangeFromBasicSymbol(B.Basic_GetSymbol(1))), u"2"_qs);
}

TEST_F(BufferTest, AStructureThatCannotBeBuiltGivesAStandInScoreAndTheFault)
{
    // The default readers with only the voice one replaced, so the fault arises while the text is
    // read into its structure, before there is a score. The exception must not leave Build: its
    // text comes back in ErrorText.
    TrecNbx4ABCSectionReaders Readers = TrecNbx4ABCSectionReaders::Default();
    Readers.VoiceSymbol
        = [](const QString &, const TRkRange &, int32_t &) -> std::unique_ptr<TrecNbx4ABCParseInfo_SymbolHeader> {
        throw std::runtime_error("reader broke");
    };
    const TrecNbx4SimpleBufferBuildResult R = TNbx4SimpleBuffer::Build(VoiceDoc(u"1 2"_qs), nullptr, Readers);
    ASSERT_TRUE(R.Buffer);
    EXPECT_TRUE(R.bFailed);
    EXPECT_EQ(R.ErrorText, u"reader broke"_qs);
    EXPECT_TRUE(R.Buffer->IsStandIn());
    EXPECT_FALSE(R.Buffer->IsEditable());
    EXPECT_EQ(R.Buffer->GetNoteCount(), 0);
    EXPECT_EQ(R.Buffer->GetPagesCount(), 1);
}

// The owner writes its saved editor state into whatever buffer the build gave.
TEST_F(BufferTest, AScoreBuildThatThrowsStillGivesABufferForTheEditorState)
{
    int32_t Calls = 0;
    auto Throwing = [&](TNbx4SimpleBuffer *) {
        if (++Calls == 1) throw std::runtime_error("owner broke");
    };
    TrecNbx4SimpleBufferBuildResult R = TNbx4SimpleBuffer::Build(VoiceDoc(u"1 2"_qs), Throwing);
    ASSERT_TRUE(R.Buffer);
    EXPECT_TRUE(R.bFailed);
    EXPECT_EQ(R.ErrorText, u"owner broke"_qs);
    EXPECT_TRUE(R.Buffer->IsStandIn());
    TrecNbx4SimpleBufferInternalStatus Saved;
    Saved.Selection.InitializeToEmpty(5, true);
    R.Buffer->InternalStatus = Saved;
    EXPECT_EQ(R.Buffer->InternalStatus.Selection.GetCaretEditPos(), 5);

    const TrecNbx4SimpleBufferBuildResult Good = TNbx4SimpleBuffer::Build(VoiceDoc(u"1 2"_qs), nullptr);
    EXPECT_FALSE(Good.bFailed);
    EXPECT_TRUE(Good.ErrorText.isEmpty());
    EXPECT_TRUE(Good.Buffer->IsEditable());
    EXPECT_EQ(Good.Buffer->Basic_GetCount(), 2);
}

// When even the empty document cannot be built, the stand-in is a buffer that ran no build.
TEST_F(BufferTest, AnOwnerThatAlwaysThrowsStillGetsABuffer)
{
    auto Throwing = [](TNbx4SimpleBuffer *) { throw std::runtime_error("owner broke"); };
    const TrecNbx4SimpleBufferBuildResult R = TNbx4SimpleBuffer::Build(VoiceDoc(u"1 2"_qs), Throwing);
    ASSERT_TRUE(R.Buffer);
    EXPECT_TRUE(R.bFailed);
    EXPECT_TRUE(R.Buffer->IsStandIn());
    EXPECT_TRUE(R.Buffer->Basic_IsEmpty());
    EXPECT_EQ(R.Buffer->GetPagesCount(), 1);
    // Queries must cope with a buffer that no stage has filled: the answer is -1, without touching
    // index 0.
    EXPECT_EQ(R.Buffer->Basic_FindNextNote(0), -1);
}

// A rebuild makes the new buffer while the old one still lives; freeing the old one must leave the
// new one whole.
TEST_F(BufferTest, TwoBuffersLiveSideBySide)
{
    auto Old = BuildMelody(u"1 2 3"_qs);
    auto New = BuildMelody(u"5 6"_qs);
    Old.reset();
    ASSERT_EQ(New->Basic_GetCount(), 2);
    // Recalculates the symbols after the old buffer is gone. The note styles are fetched without
    // naming a buffer, so freeing the old one must not take them away from the new one.
    New->Basic_UpdateSymbols(true);
    EXPECT_FALSE(New->Basic_GetSymbol(0)->BlackBox().IsEmptyArea());
    EXPECT_GT(GetPureNoteStylePtr(0, nssNormal)->GetDigitSize().Width, 0.0f);
}

TEST_F(BufferTest, ANewBufferStartsWithAnEmptyEditorState)
{
    const auto B = BuildMelody(u"1 2"_qs);
    EXPECT_TRUE(B->Highlight_IsEmpty());
    EXPECT_TRUE(B->InternalStatus.Selection.IsEmpty());
    EXPECT_EQ(B->InternalStatus.Selection.GetCaretEditPos(), 0);
    EXPECT_EQ(B->BasicBufferIndexOfPlayingNote, -1);
    EXPECT_FALSE(B->InternalStatus.WithinSymbolEditStatusInfo.Enabled());
}

// A new score starts with the default play settings (all parts, the whole score, the default
// voices, no repeat taken); where the play window last stood is kept.
TEST_F(BufferTest, ANewBufferStartsWithTheDefaultPlaySettings)
{
    TrecNbx4Melody_PlayInfo &AInfo = Melody_PlayInfo();
    // Taken through SetToDefault into a separate record, so the expected values do not come from
    // the shared one that is dirtied next.
    const TrecNbx4Melody_PlayInfo ADefaults = [] {
        TrecNbx4Melody_PlayInfo A;
        A.SetToDefault();
        return A;
    }();
    AInfo.PartIndexOfSolo = 2;
    AInfo.PlayRange = mprSelection;
    // Adding 7 always gives a different value, even when the byte wraps: 250 would become 1.
    AInfo.InitStatus.Voices[1] = uint8_t(ADefaults.InitStatus.Voices[1] + 7);
    AInfo.RepeatInfo.FirstBarline_RepeatStart = 4;
    AInfo.RepeatInfo.BarlineArray_RepeatEnd = {9};
    AInfo.WindowPos_LeftTop = QPoint(30, 40);
    const auto B = BuildMelody(u"1 2 | 3 4 |"_qs);
    EXPECT_EQ(AInfo.PartIndexOfSolo, -1);
    EXPECT_EQ(AInfo.PlayRange, mprWhole);
    EXPECT_EQ(AInfo.InitStatus.Voices[1], ADefaults.InitStatus.Voices[1]);
    EXPECT_EQ(AInfo.RepeatInfo.FirstBarline_RepeatStart, -1);
    EXPECT_TRUE(AInfo.RepeatInfo.BarlineArray_RepeatEnd.empty());
    EXPECT_EQ(AInfo.WindowPos_LeftTop, QPoint(30, 40));
    // The build leaves this field alone and the play settings outlive the test, so it is put back
    // by hand for the tests that follow.
    AInfo.WindowPos_LeftTop = QPoint(0, 0);
}

} // namespace PipelineTest_cpp
