// Grace notes as text edits: grace and chord pitches toggled by sound, runs of notes turned into the
// grace pitches of the note after them or the right grace of the note before them (taking the far
// marks of their arcs along and leaving later verses and attachments on their notes), a right grace
// placed by its measured width, and the spacing of right dots and right lines.

#include "EditFollowTestSupport.h"

#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.Pitches.h"
#include "Nbx4.Symbol.Note.h"

namespace EditGraceTest_cpp {

namespace {

TrecNbx4Pitch Pitch(int32_t ADigit, TNbx4Accidental AAccidental = ssNone)
{
    TrecNbx4Pitch P;
    P.Initialize_ToNormalPitch(TNbx4Digit(ADigit), TNbx4Octave(0), AAccidental);
    return P;
}

class EditGraceTest : public Nbx4FollowTest
{
protected:
    TNbx4SymbolNote *Note(int32_t AIndex) const
    {
        return dynamic_cast<TNbx4SymbolNote *>(Buffer->Basic_GetSymbol(AIndex));
    }
    float X(int32_t AIndex) const { return Buffer->Basic_GetSymbol(AIndex)->Pos().X; }
    const TrecNbx4SymbolControlOptions_AWCoef &Written(int32_t AIndex) const
    {
        return Buffer->Basic_GetSymbol(AIndex)->GetControlOptionsPtr()->AWCoef;
    }
    // Each syllable with the text of the note it lies on, and each text attachment's text with the
    // text of its symbol: "la=4 Hi=4".
    QString Anchors() const
    {
        QStringList R;
        for (int32_t i = 0; i < Buffer->Attach_GetCount(); ++i) {
            QString What;
            if (Buffer->Attach_IsLyric(i))
                What = Buffer->GetABCText(Buffer->Lyric_GetABCTextRange_Text(i)).trimmed();
            else if (const auto *Value = Buffer->Attachments_GetPtr_FromAttachIndex(i))
                What = Value->Text.Text_ABC;
            else
                continue;
            R << What + u'=' + Buffer->GetABCText(Buffer->GetABCTextRangeFromBasicIndex(Buffer->Attach_GetBasicIndex(i), false));
        }
        return R.join(u' ');
    }
};

} // namespace

// ---- Grace and chord pitches --------------------------------------------------------------------------

TEST_F(EditGraceTest, PitchTogglesGoBySound)
{
    TrecNbx4ABCTextReplaceItem Item;
    // #1 sounds as b2: the last grace pitch goes.
    LoadMelody(u"{3b2}5 6"_qs);
    ASSERT_TRUE(Buffer->CanChangeNote_AddOrRemoveGracePitch(0, Pitch(1, ssSharp), Item));
    ASSERT_TRUE(Apply(Item));
    EXPECT_EQ(Melody(), u"{3}5 6"_qs);
    // The caret form wants no highlight.
    SetCaret(0, true);
    ASSERT_TRUE(Buffer->CanChangeNote_AddOrRemoveGracePitch_Caret(Pitch(4), Item));
    ASSERT_TRUE(Apply(Item));
    EXPECT_EQ(Melody(), u"{34}5 6"_qs);
    TrecNbx4Highlight Highlight;
    Highlight.InitializeToBasic(1);
    SetHighlight(Highlight);
    EXPECT_FALSE(Buffer->CanChangeNote_AddOrRemoveGracePitch_Caret(Pitch(4), Item));

    // A chord loses a pitch, one pitch its brackets; the only pitch stays, unless the same pitch may
    // sound twice, when toggling adds it again.
    LoadMelody(u"[13] 3"_qs);
    ASSERT_TRUE(Buffer->CanChangeNote_AddOrRemoveChordPitch(0, Pitch(3), Item));
    ASSERT_TRUE(Apply(Item));
    EXPECT_EQ(Melody(), u"1 3"_qs);
    EXPECT_FALSE(Buffer->CanChangeNote_AddOrRemoveChordPitch(1, Pitch(3), Item));
    Nbx4Globals().DocOptions.Param_Chord.bEnableSamePitch = true;
    ASSERT_TRUE(Buffer->CanChangeNote_AddOrRemoveChordPitch(1, Pitch(3), Item));
    ASSERT_TRUE(Apply(Item));
    EXPECT_EQ(Melody(), u"1 [33]"_qs);
}

TEST_F(EditGraceTest, SettingTheLeftGrace)
{
    LoadMelody(u"(5 6_) {7}1"_qs);
    TrecNbx4ABCTextReplaceItem Item;
    ASSERT_TRUE(Buffer->CanSetPitchesOfLeftGrace(1, {Pitch(1), Pitch(2)}, Item));
    ASSERT_TRUE(Apply(Item));
    EXPECT_EQ(Melody(), u"(5 {12}6_) {7}1"_qs);
    ASSERT_TRUE(Buffer->CanSetPitchesOfLeftGrace(2, {}, Item));
    ASSERT_TRUE(Apply(Item));
    EXPECT_EQ(Melody(), u"(5 {12}6_) 1"_qs);
    EXPECT_FALSE(Buffer->CanSetPitchesOfLeftGrace(2, {}, Item)); // no graces to take off
}

// ---- Runs of notes become graces ----------------------------------------------------------------------

// The run's text goes as a deleted range's does, the blanks around it staying.

TEST_F(EditGraceTest, ARunBecomesTheGraceOfTheNoteAfterIt)
{
    struct Case
    {
        const char16_t *Melody;
        TRkRange Range;
        const char16_t *Expected; // empty: refused
    };
    const Case Cases[] = {
        {u"1__ 2__ 3 | 5", TRkRange::Create(0, 2), u"{12}3 | 5"},
        {u"5 1__ 2__ {7}3 | 5", TRkRange::Create(1, 2), u"5  {12}3 | 5"}, // the note's own graces are replaced
        {u"1__ 2__ | 3", TRkRange::Create(0, 2), u""}, // a barline follows the run
        {u"1_ 2__ 3", TRkRange::Create(0, 2), u""}, // two durations
        {u"[13]__ 2__ 3", TRkRange::Create(0, 2), u""}, // a chord
        {u"1__ 2__", TRkRange::Create(0, 2), u""}, // nothing after the run
        {u"1__ 2__ 3__ 4__ 5__ 6__ 7__ 1__ 2__ 3", TRkRange::Create(0, 9), u""}, // nine
        // Arcs with one end in the run lose their far mark too.
        {u"(0 1__ 2__) 3", TRkRange::Create(1, 2), u"0  {12}3"},
        {u"1__ (2__ 3)", TRkRange::Create(0, 2), u"{12}3"},
        {u"(1__ 2__) 3", TRkRange::Create(0, 2), u"{12}3"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Melody).toStdString());
        LoadMelody(QString::fromUtf16(C.Melody));
        TNbx4ABCTextReplaceItems Items;
        const QString Expected = QString::fromUtf16(C.Expected);
        ASSERT_EQ(Buffer->CanConvertRangeToGrace(C.Range, Items), !Expected.isEmpty());
        if (Expected.isEmpty()) {
            EXPECT_TRUE(Items.empty());
            continue;
        }
        ASSERT_TRUE(Apply(Items));
        EXPECT_EQ(Melody().trimmed(), Expected);
    }

    // The selection form: the caret stands right of the receiving note; with nothing selected the
    // caret's note loses its graces and the caret stays.
    LoadMelody(u"5 1__ 2__ 3 | 5"_qs);
    SetSelection(TRkRange::Create(1, 2));
    TNbx4ABCTextReplaceItems Items;
    TrecNbx4Selection NewSelection;
    ASSERT_TRUE(Buffer->CanConvertRangeToGrace_Selection(Items, NewSelection));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Melody(), u"5  {12}3 | 5"_qs);
    EXPECT_TRUE(NewSelection.IsEmpty());
    EXPECT_EQ(NewSelection.GetCaretPos().BasicIndex, 1);
    EXPECT_TRUE(NewSelection.GetCaretPos().bRight);
    SetCaret(1, true);
    ASSERT_TRUE(Buffer->CanConvertRangeToGrace_Selection(Items, NewSelection));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Melody(), u"5  3 | 5"_qs);
    EXPECT_EQ(NewSelection.GetCaretPos().BasicIndex, 1);
}

// The grace group is measured with the same path builder that draws it; the attachment hangs on the
// note by its barline-and-note location.
TEST_F(EditGraceTest, ARightGraceStandsRightOfItsNote)
{
    LoadMelody(u"5 | 3 6"_qs);
    const TNbx4PitchArray Pitches {Pitch(1), Pitch(2)};
    TGPRectF Group;
    TGPGraphicsPath Path;
    CreatePath_Grace(GetCurrGraphics().get(), TGPPointF {0.0f, 0.0f}, Group, Path,
        Nbx4Globals().DocOptions.NoteMainStyle_Default, true, false, Pitches);
    ASSERT_GT(Group.Width, 0.0f);
    TNbx4SymbolNote *N = Note(2);
    const float Expected = (N->Bounds().GetRight() + Group.Width / 2.0f) / N->DigitSize().Width + 0.2f;

    TrecNbx4ABCTextReplaceItem Item;
    ASSERT_TRUE(Buffer->CanAddRightGrace(2, Pitches, Item));
    ASSERT_TRUE(Apply(Item));
    const QStringList Lines = SectionLines(QStringLiteral(".Attachments"));
    ASSERT_EQ(Lines.size(), 1);
    EXPECT_TRUE(Lines[0].startsWith(u"Text@2,1("_qs)) << Lines[0].toStdString();
    EXPECT_TRUE(Lines[0].contains(u" = AttachText1, {hyy:12},"_qs)) << Lines[0].toStdString();
    ASSERT_EQ(Buffer->Attach_GetCount(), 1);
    const auto *Value = Buffer->Attachments_GetPtr_FromAttachIndex(0);
    ASSERT_NE(Value, nullptr);
    EXPECT_NEAR(Value->Header.OffsetCoef.X, Expected, 0.006f);
    EXPECT_FLOAT_EQ(Value->Header.OffsetCoef.Y, -1.0f);
    EXPECT_EQ(Buffer->Attach_GetBasicIndex(0), 2);

    EXPECT_FALSE(Buffer->CanAddRightGrace(2, {}, Item));
    EXPECT_FALSE(Buffer->CanAddRightGrace(1, Pitches, Item));
}

TEST_F(EditGraceTest, ARunBecomesTheRightGraceOfTheNoteBeforeIt)
{
    struct Case
    {
        const char16_t *Melody;
        TRkRange Range;
        const char16_t *Expected; // empty: refused
    };
    const Case Cases[] = {
        {u"3 1__ 2__ | 5", TRkRange::Create(1, 2), u"3  | 5"},
        {u"(3 1__) 2__ 5", TRkRange::Create(1, 2), u"3  5"}, // the slur's start goes with its end
        {u"| 1__ 2__ 5", TRkRange::Create(1, 2), u""}, // no note before the run
        {u"3 1__ 2_ 5", TRkRange::Create(1, 2), u""},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Melody).toStdString());
        LoadMelody(QString::fromUtf16(C.Melody));
        TNbx4ABCTextReplaceItems Items;
        const QString Expected = QString::fromUtf16(C.Expected);
        ASSERT_EQ(Buffer->CanConvertRangeToRightGrace(C.Range, Items), !Expected.isEmpty());
        if (Expected.isEmpty()) continue;
        ASSERT_TRUE(Apply(Items));
        EXPECT_EQ(Melody(), Expected);
        EXPECT_EQ(Anchors(), u"{hyy:12}=3"_qs);
    }

    LoadMelody(u"3 1__ 2__ | 5"_qs);
    TNbx4ABCTextReplaceItems Items;
    TrecNbx4Selection NewSelection;
    EXPECT_FALSE(Buffer->CanConvertSelectionToRightGrace(Items, NewSelection));
    SetSelection(TRkRange::Create(1, 2));
    ASSERT_TRUE(Buffer->CanConvertSelectionToRightGrace(Items, NewSelection));
    EXPECT_EQ(NewSelection.GetCaretPos().BasicIndex, 0);
    EXPECT_TRUE(NewSelection.GetCaretPos().bRight);
}

// A verse or an attachment placed after the run in its measure stays on its note, and the run's own
// attachments go, as when the run is deleted.
TEST_F(EditGraceTest, VersesAndAttachmentsAfterTheRunKeepTheirNotes)
{
    for (TNbx4LyricLockMode Mode : {llmYes, llmAuto}) {
        for (bool bRight : {false, true}) {
            SCOPED_TRACE(testing::Message() << "mode " << int(Mode) << (bRight ? " right grace" : " grace"));
            SetLockMode(Mode);
            Load(u"// song\r.Options\r.Title\r.Voice\r5 1__ 2__ 3 4 | 5 6 |\r"
                 ".Words\rW1@1,5: la li lu\r"
                 ".Attachments\rText@1,5(0.00,-2.50) = Default, Hi\rText@1,2(0.00,-2.50) = Default, Gone\r"_qs);
            ASSERT_EQ(Anchors(), u"la=4 li=5 lu=6 Hi=4 Gone=1__"_qs);
            TNbx4ABCTextReplaceItems Items;
            const TRkRange Run = TRkRange::Create(1, 2);
            ASSERT_TRUE(bRight ? Buffer->CanConvertRangeToRightGrace(Run, Items) : Buffer->CanConvertRangeToGrace(Run, Items));
            ASSERT_TRUE(Apply(Items));
            EXPECT_EQ(Melody(), bRight ? u"5  3 4 | 5 6 |"_qs : u"5  {12}3 4 | 5 6 |"_qs);
            EXPECT_EQ(Anchors(), bRight ? u"la=4 li=5 lu=6 Hi=4 {hyy:12}=5"_qs : u"la=4 li=5 lu=6 Hi=4"_qs);
        }
    }
}

// ---- Spacing of right dots and right lines ------------------------------------------------------------

TEST_F(EditGraceTest, RightDotsMoveByStepsButNotCloserThanHalfADigit)
{
    LoadMelody(u"1. 2 3"_qs);
    const float Digit = Note(0)->DigitSize().Width;
    const float Step = DocOptions_GetAWGridStep() / Digit;
    const float AW = Buffer->Basic_GetAWCoef(0);
    const float Dot = Note(0)->RightLineSpacingCoefArray()[0];
    const float X1 = X(1);
    TNbx4ABCTextReplaceItems Items;
    // Keeping the width, the next note stays.
    ASSERT_TRUE(Buffer->CanAdjustRightDotSpacingCoef(nicaAWCoef_Increase_Large, 0, 0.0f, Items, true));
    ASSERT_TRUE(Apply(Items));
    EXPECT_NEAR(Written(0).RightLineSpacingCoefArray[0], Dot + Step, 0.001f);
    EXPECT_NEAR(Written(0).AWCoef, AW, 0.001f);
    EXPECT_NEAR(X(1), X1, 0.01f);
    // Otherwise the note grows by the step.
    ASSERT_TRUE(Buffer->CanAdjustRightDotSpacingCoef(nicaAWCoef_Increase_Large, 0, 0.0f, Items, false));
    ASSERT_TRUE(Apply(Items));
    EXPECT_NEAR(X(1), X1 + Step * Digit, 0.01f);
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(Buffer->CanAdjustRightDotSpacingCoef(nicaAWCoef_Decrease_Large, 0, 0.0f, Items, true));
        ASSERT_TRUE(Apply(Items));
    }
    EXPECT_FLOAT_EQ(Written(0).RightLineSpacingCoefArray[0], 0.5f);
    EXPECT_FALSE(Buffer->CanAdjustRightDotSpacingCoef(nicaAWCoef_Increase_Large, 1, 0.0f, Items, true)); // no dot

    // A note whose width alone is locked steps from the dot spacing it shows, not from nothing.
    LoadMelody(u"1.{C:3.000} 2 3"_qs);
    const float Shown = Note(0)->RightLineSpacingCoefArray()[0];
    ASSERT_GT(Shown, 0.5f + Step);
    ASSERT_TRUE(Buffer->CanAdjustRightDotSpacingCoef(nicaAWCoef_Decrease_Small, 0, 0.0f, Items, false));
    ASSERT_TRUE(Apply(Items));
    EXPECT_NEAR(Written(0).RightLineSpacingCoefArray[0], Shown - Step / 5.0f, 0.001f);
    EXPECT_NEAR(Written(0).AWCoef, 3.0f - Step / 5.0f, 0.001f);

    // In a justified paragraph the line's other symbols are locked where they stand; the caret form refuses.
    LoadMelody(u"1. 2 | $(True,0.00) 3"_qs);
    ASSERT_TRUE(Buffer->CanAdjustRightDotSpacingCoef(nicaAWCoef_Increase_Small, 0, 0.0f, Items, true));
    EXPECT_EQ(Items.size(), 3u);
    SetCaret(0, true);
    EXPECT_FALSE(Buffer->CanAdjustRightDotSpacingCoef_Caret(nicaAWCoef_Increase_Small, 0.0f, Items, true));
    LoadMelody(u"1. 2 3"_qs);
    SetCaret(0, true);
    EXPECT_TRUE(Buffer->CanAdjustRightDotSpacingCoef_Caret(nicaAWCoef_Increase_Small, 0.0f, Items, true));
}

TEST_F(EditGraceTest, RightLinesMoveByStepsButNotCloserThanADigit)
{
    LoadMelody(u"1-- 2 | 3"_qs);
    const float Digit = Note(0)->DigitSize().Width;
    const float Step = DocOptions_GetAWGridStep() / Digit;
    const float AW = Buffer->Basic_GetAWCoef(0);
    const float Second = X(0) + Note(0)->RightLineOffsetX(1);
    const float X1 = X(1);
    TNbx4ABCTextReplaceItems Items;
    // The first line moves; keeping the width, the second line and the next note stay.
    ASSERT_TRUE(Buffer->CanAdjustRightlineSpacingCoef(nicaAWCoef_Increase_Small, 0, 0, 0.0f, Items, true));
    ASSERT_TRUE(Apply(Items));
    EXPECT_NEAR(Written(0).AWCoef, AW, 0.001f);
    EXPECT_NEAR(X(0) + Note(0)->RightLineOffsetX(1), Second, 0.01f);
    EXPECT_NEAR(X(1), X1, 0.01f);
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(Buffer->CanAdjustRightlineSpacingCoef(nicaAWCoef_Decrease_Large, 0, 0, 0.0f, Items, false));
        ASSERT_TRUE(Apply(Items));
    }
    EXPECT_FLOAT_EQ(Written(0).RightLineSpacingCoefArray[0], 1.0f);
    // Past the last line: the room before the next symbol grows by the step; not while keeping the width.
    const float Before = Buffer->Basic_GetAWCoef(0);
    ASSERT_TRUE(Buffer->CanAdjustRightlineSpacingCoef(nicaAWCoef_Increase_Large, 0, 2, 0.0f, Items, false));
    ASSERT_TRUE(Apply(Items));
    EXPECT_NEAR(Buffer->Basic_GetAWCoef(0), Before + Step, 0.001f);
    EXPECT_FALSE(Buffer->CanAdjustRightlineSpacingCoef(nicaAWCoef_Increase_Large, 0, 2, 0.0f, Items, true));
    EXPECT_FALSE(Buffer->CanAdjustRightlineSpacingCoef(nicaAWCoef_Increase_Large, 0, -1, 0.0f, Items, false));
    EXPECT_FALSE(Buffer->CanAdjustRightlineSpacingCoef(nicaAWCoef_Increase_Large, 1, 0, 0.0f, Items, false));

    // Keeping the width in a justified paragraph locks the line's other symbols first; the caret form
    // refuses there only when the note may grow.
    LoadMelody(u"1-- 2 3 | $(True,0.00) 4"_qs);
    ASSERT_TRUE(Buffer->CanAdjustRightlineSpacingCoef(nicaAWCoef_Increase_Small, 0, 0, 0.0f, Items, true));
    EXPECT_EQ(Items.size(), 3u);
    SetCaret(0, true);
    EXPECT_TRUE(Buffer->CanAdjustRightlineSpacingCoef_Caret(nicaAWCoef_Increase_Small, 0, 0.0f, Items, true));
    EXPECT_FALSE(Buffer->CanAdjustRightlineSpacingCoef_Caret(nicaAWCoef_Increase_Small, 0, 0.0f, Items, false));
}

} // namespace EditGraceTest_cpp
