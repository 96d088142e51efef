// Temporary voices laid out in a score: a voice with auto-align on stands over the main notes of its
// beats (the same rhythm takes the main widths; another rhythm sits at the beat positions with its
// barline at the measure's last symbol), and one that cannot be aligned keeps its own spacing.

#include "BufferTestSupport.h"

#include "Nbx4.Symbol.AttachBranch.Data.h"
#include "Nbx4.Symbol.AttachBranch.h"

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

} // namespace AttachBranchAlignTest_cpp
