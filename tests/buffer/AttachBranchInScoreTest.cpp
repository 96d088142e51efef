// Temporary voices in a score: their lines are read with the section, a rejected one keeps its
// line and changes nothing else, the clean-ups leave both alone, and the record read builds its
// one-line score on demand.

#include "BufferTestSupport.h"

#include "Nbx4.Symbol.AttachBranch.Data.h"

namespace AttachBranchInScoreTest_cpp {

namespace {

QString Score(std::initializer_list<const char16_t *> AAttachments)
{
    QString T = QStringLiteral(".Voice\r1 2 3 | 4 5 6\r.Attachments\r");
    for (const char16_t *L : AAttachments) T += QString::fromUtf16(L) + u'\r';
    return T;
}

const char16_t *const cText = u"Text@1,2(0.00,-2.50) = Default, Hi, {}, [], $FF000000, True";
const char16_t *const cOften = u"Often@2,1(0.00,-1.70) = Force-mf, {}, []";
const char16_t *const cBranch
    = u"Branch@1,1(0.00,-2.70) = True, 4, 4, 0, {1 2 3}, {W1:我 爱 你}, {}, [UD], False, SubStyleNormal, Lyric, $FF000000, True";
const char16_t *const cBadBranch = u"Branch@2,1(0.00,-2.70) = True, 100, 4, 0, {1 2 3}";

} // namespace

TEST_F(BufferTest, ABadTemporaryVoiceChangesNothingElseAndKeepsItsLine)
{
    const auto Plain = BuildScore(Score({cText, cOften}));
    const QString Text = Score({cText, cBranch, cBadBranch, cOften});
    const auto B = BuildScore(Text);
    EXPECT_EQ(B->ABCBuffer().GetABCText(), Text);
    ASSERT_EQ(B->Attachments_GetCount(), 4);
    EXPECT_TRUE(B->Attachments_GetPtr_FromAttachmentsIndex(1)->IsBranch());
    EXPECT_EQ(B->Attachments_GetPtr_FromAttachmentsIndex(1)->Branch.GetABCText_Voice(), u"1 2 3"_qs);
    EXPECT_TRUE(B->ABCBuffer().Section_Attachments.Buffer[1].bUnderstood);
    EXPECT_FALSE(B->ABCBuffer().Section_Attachments.Buffer[2].bUnderstood);

    // The good temporary voice becomes its symbol; the other items become the same symbols on the
    // same anchors as without the temporary voices.
    ASSERT_EQ(B->Attach_GetCount(), Plain->Attach_GetCount() + 1);
    const int32_t Voice = B->Attachments_GetAttachIndexFromAttachmentsIndex(1);
    ASSERT_GE(Voice, 0);
    EXPECT_EQ(B->Attach_GetSymbolType(Voice), sbstAttachBranch);
    EXPECT_EQ(B->Attachments_GetAttachIndexFromAttachmentsIndex(2), -1);
    for (int32_t i = 0, j = 0; i < B->Attach_GetCount(); ++i) {
        if (i == Voice) continue;
        EXPECT_EQ(B->Attach_GetBasicIndex(i), Plain->Attach_GetBasicIndex(j)) << i;
        EXPECT_EQ(B->Attach_GetSymbolType(i), Plain->Attach_GetSymbolType(j)) << i;
        EXPECT_FLOAT_EQ(B->Attach_GetOffset(i).Y, Plain->Attach_GetOffset(j).Y) << i;
        ++j;
    }
    // The main voice is laid out as without the temporary voices.
    ASSERT_EQ(B->Basic_GetCount(), Plain->Basic_GetCount());
    for (int32_t i = 0; i < B->Basic_GetCount(); ++i)
        EXPECT_FLOAT_EQ(B->Basic_GetSymbol(i)->Pos().X, Plain->Basic_GetSymbol(i)->Pos().X) << i;

    // The clean-ups leave both temporary voices' lines as they are.
    TNbx4ABCTextReplaceItems Items;
    B->Attachments_CleanUpInvalidItemAndNormalizeHorzLocation(Items);
    QString After = Text;
    ASSERT_TRUE(ABC_Text_ApplyReplaceItems(After, Items));
    EXPECT_TRUE(After.contains(QString::fromUtf16(cBranch) + u'\r'));
    EXPECT_TRUE(After.contains(QString::fromUtf16(cBadBranch) + u'\r'));
}

TEST_F(BufferTest, ATemporaryVoiceReadFromTheScoreBuildsItsOneLineScoreOnDemand)
{
    const auto B = BuildScore(Score({cBranch}));
    TrecNbx4SymbolAttachBranch Rec = B->Attachments_GetPtr_FromAttachmentsIndex(0)->Branch;
    const PNbx4AttachBranchData D = Rec.GetDataPtr(false);
    ASSERT_NE(D, nullptr);
    EXPECT_EQ(D->Basic_GetNoteCount(), 3);
    EXPECT_EQ(D->Lyric_GetAttachIndexRange(), TRkRange::Create(0, 3));
    EXPECT_TRUE(D->bAutoAlign);
    // The score's own record built nothing: the data belongs to the copy that asked.
    EXPECT_EQ(B->Attachments_GetPtr_FromAttachmentsIndex(0)->Branch.GetDataPtrIfBuilt(), nullptr);
}

} // namespace AttachBranchInScoreTest_cpp
