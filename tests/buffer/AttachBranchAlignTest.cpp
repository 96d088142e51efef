// Temporary voices laid out in a score: a voice with auto-align on stands over the main notes of its
// beats (the same rhythm takes the main widths; another rhythm sits at the beat positions with its
// barline at the measure's last symbol), and one that cannot be aligned keeps its own spacing.

#include "BufferTestSupport.h"

#include "Nbx4.Symbol.AttachBranch.Data.h"
#include "Nbx4.Symbol.AttachBranch.h"
#include "Nbx4.Symbol.Note.h"

#include <algorithm>

namespace AttachBranchAlignTest_cpp {

namespace {

// Two bars of melody; the temporary voice hangs on the first note of the second bar (basic index 5).
QString Song(const QString &AVoice, bool bAutoAlign = true, const QString &ALyrics = u"W1:啊 哦 咿 呀 哈"_qs)
{
    return QStringLiteral(".Voice\r1 2 3 4 | 5 6_ 5_ 3 2 |\r.Attachments\rBranch@2,1(0.00,-2.70) = ")
        + (bAutoAlign ? u"True"_qs : u"False"_qs) + u", 4, 4, 0, {"_qs + AVoice
        + u"}, {"_qs + ALyrics + u"}, {}, [UD], False, SubStyleNormal, Lyric, $FF000000, True\r"_qs;
}

TNbx4SymbolAttachBranch *VoiceOf(const TNbx4SimpleBuffer &B)
{
    for (int32_t i = 0; i < B.Attach_GetCount(); ++i)
        if (TNbx4Symbol *S = B.Attach_GetSymbol(i); S && S->IsAttachBranch()) return static_cast<TNbx4SymbolAttachBranch *>(S);
    return nullptr;
}

// A score of the main melody and one temporary voice hanging at a location, at an offset.
QString VoiceOn(const QString &AMelody, const QString &AAt, const QString &AVoice, bool bAutoAlign = true,
    const QString &AOffset = u"0.00,-2.70"_qs)
{
    return u".Voice\r"_qs + AMelody + u"\r.Attachments\rBranch"_qs + AAt + u"("_qs + AOffset + u") = "_qs
        + (bAutoAlign ? u"True"_qs : u"False"_qs) + u", 4, 4, 0, {"_qs + AVoice
        + u"}, {}, {}, [UD], False, SubStyleNormal, Lyric, $FF000000, True\r"_qs;
}

// The page x of the voice's basic symbol.
float PageX(TNbx4SymbolAttachBranch &AVoice, int32_t AIndex)
{
    return AVoice.Pos().X + AVoice.GetBasicSymbolRefPt(AIndex).X;
}

} // namespace

TEST_F(BufferTest, AVoiceOfTheSameRhythmTakesTheMainWidthsFromItsPartner)
{
    const auto B = BuildScore(Song(u"3 4_ 3_ 2 1 |"_qs));
    TNbx4SymbolAttachBranch *V = VoiceOf(*B);
    ASSERT_TRUE(V);
    ASSERT_EQ(B->Attach_GetBasicIndex(B->Attach_GetCount() - 1) >= 0, true);
    EXPECT_TRUE(B->Basic_IsNote(5));
    for (int32_t i = 0; i < 5; ++i) EXPECT_NEAR(PageX(*V, i), B->Basic_GetSymbol(5 + i)->Pos().X, 1.0e-3f) << i;
    // Its notes stand above the main line.
    EXPECT_LT(V->Pos().Y + V->GetBasicSymbolRefPt(0).Y, B->Basic_GetSymbol(5)->BoundsWithPos().GetTop());
}

TEST_F(BufferTest, AVoiceOfAnotherRhythmSitsAtItsBeatsWithItsBarlineAtTheMeasuresEnd)
{
    // Beats of the main bar: 5 at 0, 6_ at 1, 5_ at 1.5, 3 at 2, 2 at 3. (Without lyrics, whose room
    // would widen the voice's eighths.)
    const auto B = BuildScore(Song(u"3 4 2_ 1_ 7 |"_qs, true, QString()));
    TNbx4SymbolAttachBranch *V = VoiceOf(*B);
    ASSERT_TRUE(V);
    const struct
    {
        int32_t Voice, Main;
    } Cases[] = {{0, 5}, {1, 6}, {2, 8}, {4, 9}, {5, 10}};
    for (const auto &C : Cases) EXPECT_NEAR(PageX(*V, C.Voice), B->Basic_GetSymbol(C.Main)->Pos().X, 1.0e-3f) << C.Voice;
    // The eighth after beat 2 lies between the main 3 and 2.
    EXPECT_GT(PageX(*V, 3), B->Basic_GetSymbol(8)->Pos().X);
    EXPECT_LT(PageX(*V, 3), B->Basic_GetSymbol(9)->Pos().X);
}

TEST_F(BufferTest, AVoiceWithoutAutoAlignKeepsItsOwnSpacing)
{
    const auto Aligned = BuildScore(Song(u"3 4_ 3_ 2 1 |"_qs));
    const auto Own = BuildScore(Song(u"3 4_ 3_ 2 1 |"_qs, false));
    TNbx4SymbolAttachBranch *V = VoiceOf(*Own);
    ASSERT_TRUE(V);
    const PNbx4AttachBranchData D = V->GetDataPtr(false);
    ASSERT_TRUE(D);
    EXPECT_TRUE(D->AutoAlignInfo.IsEmpty());
    // It starts at its anchor (its line's offset is 0) and keeps its own widths.
    EXPECT_NEAR(V->Pos().X, Own->Basic_GetSymbol(5)->Pos().X, 1.0e-3f);
    EXPECT_NEAR(PageX(*V, 1) - PageX(*V, 0), D->Buf_Basic[0]->AW(), 1.0e-3f);
    // The main voice is laid out the same with or without alignment.
    for (int32_t i = 0; i < Own->Basic_GetCount(); ++i)
        EXPECT_FLOAT_EQ(Own->Basic_GetSymbol(i)->Pos().X, Aligned->Basic_GetSymbol(i)->Pos().X) << i;
}

// Inside a long main note the voice's notes stand where the note's span puts their beats: a note
// lasting past a beat keeps a gap at the beat (0.15 of its width, at least half a digit), the
// quarters before and after it share the rest; a note with dashes spans one quarter from the digit
// and from each dash, each span as wide as the layout made it; a span without a beat inside is cut
// evenly.
TEST_F(BufferTest, AVoiceOverALongNoteSitsAtItsBeatsInsideTheNoteAndItsDashes)
{
    // Beats of the main bars: 1--- at 0 (dashes at 1, 2 and 3); then 1_ at 0, 2. at 0.5, 3 at 2, 4 at 3.
    const auto B = BuildScore(
        VoiceOn(u"1--- | 1_ 2. 3 4 |"_qs, u"@1,1"_qs, u"1_ 2_ 3_ 4_ 5_ 6_ 7_ 1'_ | 1__ 2__ 3__ 4__ 5_ 6_ 7 1 |"_qs));
    TNbx4SymbolAttachBranch *V = VoiceOf(*B);
    ASSERT_TRUE(V);
    const auto *Whole = static_cast<const TNbx4SymbolNote *>(B->Basic_GetSymbol(0));
    const auto *Eighth = static_cast<const TNbx4SymbolNote *>(B->Basic_GetSymbol(2));
    const auto *Dotted = static_cast<const TNbx4SymbolNote *>(B->Basic_GetSymbol(3));
    ASSERT_TRUE(Whole->IsNote() && Eighth->IsNote() && Dotted->IsNote());
    ASSERT_EQ(Whole->RightlineCount(), 3);
    const float X = Whole->Pos().X, w = Whole->DigitSize().Width;
    const auto Gap = [](float ACoef) { return std::max(0.15f * ACoef, 0.5f); };
    // A quarter span of ACoef digit widths with its beat at its end: half a quarter in.
    const auto Half = [&](float ACoef) { return w * 0.5f * (ACoef - Gap(ACoef)); };
    const TRightLineSpacingCoefArray S = Whole->RightLineSpacingCoefArray();
    const float R0 = Whole->GetRighlineOffsetX(0), R1 = Whole->GetRighlineOffsetX(1), R2 = Whole->GetRighlineOffsetX(2);
    const float Last = Whole->AWCoef() - Whole->GetRighlineOffsetCoefX(2);
    // The dotted quarter from beat 0.5 to 2 with the beat 1 inside: a quarter is (W - g) / 1.5.
    const float DX = Dotted->Pos().X, DW = Dotted->DigitSize().Width, DCoef = Dotted->AWCoef();
    const float PerQuarter = (DCoef - Gap(DCoef)) / 1.5f;
    const struct
    {
        const char *Where;
        int32_t Voice;
        float Expected;
    } Cases[] = {
        {"on the whole note", 0, X},
        {"half a beat into the digit's quarter", 1, X + Half(S[0])},
        {"on the first dash", 2, X + R0},
        {"half a beat after the first dash", 3, X + R0 + Half(S[1])},
        {"on the second dash", 4, X + R1},
        {"half a beat after the second dash", 5, X + R1 + Half(S[2])},
        {"on the third dash", 6, X + R2},
        {"half a beat after the third dash", 7, X + R2 + Half(Last)},
        {"a quarter beat into an eighth, no beat inside", 10,
            Eighth->Pos().X + Eighth->DigitSize().Width * 0.5f * Eighth->AWCoef()},
        {"on the dotted quarter", 11, DX},
        {"before the beat inside it", 12, DX + DW * 0.25f * PerQuarter},
        {"on the beat inside it", 13, DX + DW * (0.5f * PerQuarter + Gap(DCoef))},
        {"after the beat inside it", 14, DX + DW * (PerQuarter + Gap(DCoef))},
        {"on the next note", 15, B->Basic_GetSymbol(4)->Pos().X},
    };
    for (const auto &C : Cases) EXPECT_NEAR(PageX(*V, C.Voice), C.Expected, 2.0e-3f) << C.Where;
}

// A voice that cannot be aligned (its note hangs on a bar without notes, or on a line end between
// bars) keeps its own spacing, and stands at the symbol it hangs on whatever offset its line holds.
TEST_F(BufferTest, AVoiceThatCannotBeAlignedKeepsItsSpacingAndStandsAtItsSymbol)
{
    const struct
    {
        const char *Name;
        const char16_t *Melody;
        int32_t At; // basic index of the main symbol
    } Cases[] = {
        {"a bar holding only a meter", u"1 2 3 4 | 3/4 | 5 6 7 |", 5},
        {"a line end between bars", u"1 2 3 4 | $\r5 6 7 1 |", 5},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        const QString At = u"@@"_qs + QString::number(C.At + 1);
        const auto Aligned
            = BuildScore(VoiceOn(QString::fromUtf16(C.Melody), At, u"3 4_ 3_ 2 |"_qs, true, u"1.50,-2.70"_qs));
        const auto Own
            = BuildScore(VoiceOn(QString::fromUtf16(C.Melody), At, u"3 4_ 3_ 2 |"_qs, false, u"1.50,-2.70"_qs));
        ASSERT_EQ(Aligned->Basic_GetSymbol(C.At)->IsNote(), false);
        TNbx4SymbolAttachBranch *V = VoiceOf(*Aligned);
        TNbx4SymbolAttachBranch *O = VoiceOf(*Own);
        ASSERT_TRUE(V && O);
        ASSERT_EQ(Aligned->Attach_GetBasicIndex(Aligned->Attach_GetCount() - 1), C.At);
        const PNbx4AttachBranchData D = V->GetDataPtr(false);
        ASSERT_TRUE(D);
        EXPECT_TRUE(D->AutoAlignInfo.IsEmpty());
        // Offset 0: at the symbol's x; the same voice without alignment keeps its written offset.
        const TNbx4Symbol *Main = Aligned->Basic_GetSymbol(C.At);
        EXPECT_NEAR(V->Pos().X, Main->Pos().X, 1.0e-3f);
        EXPECT_NEAR(O->Pos().X, Own->Basic_GetSymbol(C.At)->Pos().X + 1.5f * Main->DigitSize().Width, 1.0e-3f);
        EXPECT_NEAR(V->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.X, 0.0f, 1.0e-4f);
        for (int32_t i = 0; i < D->Basic_GetCount(); ++i)
            EXPECT_NEAR(PageX(*V, i) - V->Pos().X, PageX(*O, i) - O->Pos().X, 1.0e-3f) << i;
    }
}

} // namespace AttachBranchAlignTest_cpp
