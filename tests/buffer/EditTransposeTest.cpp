// Note changes of selections and transposition: grace notes move with their note, a note that
// cannot move in full is left alone, and a whole song transposed changes its pitches and nothing else.

#include "Nbx4EditTestSupport.h"

#include "Nbx4.ABC.NoteTranspose.h"
#include "Nbx4.Symbol.Note.h"

namespace EditTransposeTest_cpp {

namespace {

using EditTransposeTest = Nbx4EditTest;

const TrecNbx4SymbolNote *NoteAt(const TNbx4SimpleBuffer &B, int32_t AIndex)
{
    const auto *N = dynamic_cast<const TNbx4SymbolNote *>(B.Basic_GetSymbol(AIndex));
    return N ? &N->SymbolRec : nullptr;
}

std::vector<int32_t> MidiNotes(const TNbx4PitchArray &APitches)
{
    std::vector<int32_t> R;
    for (const TrecNbx4Pitch &P : APitches) R.push_back(P.ToMidiNote(0));
    return R;
}

} // namespace

TEST(NoteTransposeRule, GracePitchesMoveWithTheNoteOrNothingMoves)
{
    auto Pitch = [](int ADigit, int AOctave) {
        TrecNbx4Pitch P;
        P.Initialize_ToNormalPitch(TNbx4Digit(ADigit), TNbx4Octave(AOctave), ssNone);
        return P;
    };
    TNbx4PitchArray Pitches {Pitch(5, 0)}, Grace {Pitch(1, 0), Pitch(3, 0)};
    ASSERT_TRUE(ABC_NotePitches_Transpose(Pitches, Grace, 2, false));
    EXPECT_EQ(Pitches_ToABCText(Pitches) + Pitches_ToABCText_Braces(Grace), u"7{35}"_qs);

    // The grace at the top of the range holds the whole note back; nothing is half moved.
    Pitches = {Pitch(1, 0)};
    Grace = {Pitch(2, 0), Pitch(7, 3)};
    EXPECT_FALSE(ABC_NotePitches_Transpose(Pitches, Grace, 1, true));
    EXPECT_EQ(Pitches_ToABCText(Pitches) + Pitches_ToABCText_Braces(Grace), u"1{27ggg}"_qs);

    TNbx4PitchArray None;
    EXPECT_FALSE(ABC_NotePitches_Transpose(None, Grace, 1, true));
    TNbx4PitchArray Rest {Pitch(0, 0)}, NoGrace;
    EXPECT_FALSE(ABC_NotePitches_Transpose(Rest, NoGrace, 1, true));
}

TEST_F(EditTransposeTest, NoteChangesOfSelectionsAndTransposition)
{
    enum TKind
    {
        kOctaveUpSelection,
        kSetFlatSelection,
        kSetEighthSelection,
        kTransposeDegrees2,
        kTransposeSemitone1,
        kTransposeSemitoneDown1,
    };
    struct Case
    {
        const char16_t *Melody;
        TRkRange Selection; // an empty range: the caret before the first symbol
        TKind Kind;
        const char16_t *Expected; // empty: refused
    };
    const TRkRange Caret = TRkRange::Create(0, 0);
    const Case Cases[] = {
        {u"5", TRkRange::Create(0, 1), kOctaveUpSelection, u"5g"},
        // The highest grace holds its note back; the other notes change. (Octaves reach 3 marks.)
        {u"3 {1ggg}5 6", TRkRange::Create(0, 3), kOctaveUpSelection, u"3g {1ggg}5 6g"},
        {u"3 {1gg}5 6", TRkRange::Create(1, 1), kOctaveUpSelection, u"3 {1ggg}5g 6"},
        // A group between the grace notes and the pitch stays where it is.
        {u"{34}{DunYin}5_", TRkRange::Create(0, 1), kOctaveUpSelection, u"{3g4g}{DunYin}5g_"},
        {u"#4 [13] 0 6", TRkRange::Create(0, 4), kSetFlatSelection, u"b4 [13] 0 b6"},
        {u"5 0 [13]", TRkRange::Create(0, 3), kSetEighthSelection, u"5_ 0_ [13]_"},
        {u"{13}5", Caret, kTransposeDegrees2, u"{35}7"},
        {u"{13}5 {7ggg}1 2", TRkRange::Create(0, 3), kTransposeDegrees2, u"{35}7 {7ggg}1 4"},
        {u"{7ggg}1", Caret, kTransposeSemitone1, u""}, // the grace cannot go higher
        {u"(3_ {DunYin}{5}[135]-) 0", TRkRange::Create(0, 2), kTransposeSemitone1, u"(4_ {DunYin}{#5}[#14#5]-) 0"},
        {u"0", Caret, kTransposeSemitone1, u""}, // a rest has no pitch
        {u"1 X台 3", TRkRange::Create(1, 1), kTransposeSemitone1, u"1 X叱 3"}, // a lone drum note steps
        {u"1 X台 3", TRkRange::Create(1, 1), kTransposeSemitoneDown1, u"1 X可 3"},
        {u"1 X台 3", TRkRange::Create(0, 3), kTransposeSemitone1, u"#1 X台 4"}, // with others it stays
        {u"1 X 3", TRkRange::Create(1, 1), kTransposeSemitone1, u""}, // no character to step
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(testing::Message() << QString::fromUtf16(C.Melody).toStdString() << " kind " << int(C.Kind));
        LoadMelody(QString::fromUtf16(C.Melody));
        if (C.Selection.Length > 0)
            SetSelection(C.Selection);
        else
            SetCaret(C.Selection.StartIndex, false);
        TNbx4ABCTextReplaceItems Items;
        TrecNbx4Selection NewSelection;
        bool bOk = false;
        switch (C.Kind) {
        case kOctaveUpSelection: bOk = Buffer->CanChangeNote_Octave_Selection(false, Items); break;
        case kSetFlatSelection: bOk = Buffer->CanChangeNote_SetAccidental_CaretOrSelection(ssFlat, Items); break;
        case kSetEighthSelection: bOk = Buffer->CanChangeNote_SetDuration_CaretOrSelection(sd8th, Items); break;
        case kTransposeDegrees2: bOk = Buffer->CanTranspose_CaretOrSelection(2, false, false, Items, NewSelection); break;
        case kTransposeSemitone1: bOk = Buffer->CanTranspose_CaretOrSelection(1, true, false, Items, NewSelection); break;
        case kTransposeSemitoneDown1:
            bOk = Buffer->CanTranspose_CaretOrSelection(-1, true, false, Items, NewSelection);
            break;
        }
        const QString Expected = QString::fromUtf16(C.Expected);
        ASSERT_EQ(bOk, !Expected.isEmpty());
        if (!bOk) continue;
        ASSERT_TRUE(Apply(Items));
        EXPECT_EQ(Melody(), Expected);
    }
}

TEST_F(EditTransposeTest, TranspositionKeepsTheSelectionAndRefusesAHighlight)
{
    LoadMelody(u"1 2 | 3 4"_qs);
    SetSelection(TRkRange::Create(1, 3));
    const TrecNbx4Selection Before = Buffer->Selection_Get();
    TNbx4ABCTextReplaceItems Items;
    TrecNbx4Selection NewSelection;
    ASSERT_TRUE(Buffer->CanTranspose_CaretOrSelection(-1, false, false, Items, NewSelection));
    EXPECT_EQ(NewSelection.GetBasicIndexRange(), Before.GetBasicIndexRange());
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Melody(), u"1 1 | 2 4"_qs);

    // Nothing selected: the caret's symbol, or the whole score when asked.
    SetCaret(0, false);
    ASSERT_TRUE(Buffer->CanTranspose_CaretOrSelection(1, false, true, Items, NewSelection));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Melody(), u"2 2 | 3 5"_qs);

    TrecNbx4Highlight AHighlight;
    AHighlight.InitializeToBasic(1);
    SetHighlight(AHighlight);
    EXPECT_FALSE(Buffer->CanTranspose_CaretOrSelection(1, false, true, Items, NewSelection));
    EXPECT_TRUE(Items.empty());
}

// A song with grace notes, chords, a drum note, rests, slurs, an articulation, control options,
// lyrics and attachments, transposed whole by two semitones.
TEST_F(EditTransposeTest, ASongTransposedWholeChangesOnlyItsPitches)
{
    const QString Head = u"// score\r.Options\r.Title\rTitle = {小河淌水}\rKeyAndMeters = {1=D,4/4}\r.Voice\r"_qs;
    const QString Tail = u".Words\rW1(True)@1,1: 月 亮 出 来 亮 汪 汪 想 起 我 的 阿 哥\r"
                         u".Attachments\r"
                         u"Text@1,1(0.00,-2.50) = AttachText1, {cnn:D}, {}, [U], $FF000000, True\r"
                         u"Often@5,1(0.00,-1.70) = Force-mf, {}, []\r"_qs;
    const QString Before = u"4/4 {34}5_ (6_ 1g) [135] | X台 0 {DunYin}3{C:1.200} 2- | $\r"
                           u"{1}2_. 3__ 7d_ (#4 5) 0 | [15]-- {DunYin}6d |]\r"_qs;
    const QString After = u"4/4 {#45}6_ (7_ 2g) [2#46] | X台 0 {DunYin}#4{C:1.200} 3- | $\r"
                          u"{2}3_. #4__ #1_ (#5 6) 0 | [26]-- {DunYin}7d |]\r"_qs;
    Load(Head + Before + Tail);
    const std::unique_ptr<TNbx4SimpleBuffer> Old = std::move(Buffer);
    Load(Head + Before + Tail);
    ASSERT_GT(Buffer->Basic_GetCount(), 20);
    ASSERT_EQ(Buffer->Attachments_GetCount(), 2);

    TNbx4ABCTextReplaceItems Items;
    TrecNbx4Selection NewSelection;
    ASSERT_TRUE(Buffer->CanTranspose_CaretOrSelection(2, true, true, Items, NewSelection));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Text(), Head + After + Tail);

    // The same symbols, arcs, lyrics and attachments; every pitch two semitones up except the
    // drum note's and the rests'.
    ASSERT_EQ(Buffer->Basic_GetCount(), Old->Basic_GetCount());
    EXPECT_EQ(Buffer->Attach_GetCount(), Old->Attach_GetCount());
    EXPECT_EQ(Buffer->Attachments_GetCount(), Old->Attachments_GetCount());
    for (int32_t i = 0; i < Buffer->Attachments_GetCount(); ++i)
        EXPECT_EQ(Buffer->Attachments_GetAttachIndexFromAttachmentsIndex(i),
            Old->Attachments_GetAttachIndexFromAttachmentsIndex(i));
    int32_t Moved = 0;
    for (int32_t i = 0; i < Buffer->Basic_GetCount(); ++i) {
        SCOPED_TRACE(i);
        const TNbx4Symbol *S = Buffer->Basic_GetSymbol(i);
        ASSERT_EQ(S->SymbolType(), Old->Basic_GetSymbol(i)->SymbolType());
        if (!S->IsNote()) continue;
        const TrecNbx4SymbolNote &N = *NoteAt(*Buffer, i);
        const TrecNbx4SymbolNote &O = *NoteAt(*Old, i);
        EXPECT_EQ(N.GetDuration(), O.GetDuration());
        EXPECT_EQ(N.ControlOptions.ToABCText(), O.ControlOptions.ToABCText());
        const int32_t Shift = (O.IsRest() || O.IsDrum()) ? 0 : 2;
        std::vector<int32_t> Expected = MidiNotes(O.GetPitches()), ExpectedGrace = MidiNotes(O.GetGracePitches());
        for (int32_t &M : Expected) M += Shift;
        for (int32_t &M : ExpectedGrace) M += Shift;
        EXPECT_EQ(MidiNotes(N.GetPitches()), Expected);
        EXPECT_EQ(MidiNotes(N.GetGracePitches()), ExpectedGrace);
        if (Shift) ++Moved;
    }
    EXPECT_EQ(Moved, 13);
}

} // namespace EditTransposeTest_cpp
