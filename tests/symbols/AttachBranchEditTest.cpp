// Edits of a temporary voice's melody text: drum conversion, underlines and tuplet brackets, each a
// list of replacements of the text the voice was built from.

#include "Nbx4.Symbol.AttachBranch.Data.h"

#include "Nbx4.ABC.TextReplace.h"
#include "Nbx4.Symbol.Note.h"
#include "SymbolKindTestSupport.h"

namespace {

class AttachBranchEdit : public SymbolKindTest
{
protected:
    TrecNbx4SymbolAttachBranch Rec;
    QString Voice;

    PNbx4AttachBranchData Build(const QString &AVoice)
    {
        Voice = AVoice;
        Rec.SetABCText_Voice(AVoice);
        return Rec.GetDataPtr(true);
    }
    QString Applied(const TNbx4ABCTextReplaceItems &AItems) const
    {
        QString R = Voice;
        return ABC_Text_ApplyReplaceItems(R, AItems) ? R : QStringLiteral("<refused>");
    }
};

} // namespace

TEST_F(AttachBranchEdit, TupletBracketsOverTwoToTwentyNotes)
{
    TNbx4ABCTextReplaceItems Items;
    PNbx4AttachBranchData D = Build(u"(1 2) 3 | 4"_qs);
    ASSERT_NE(D, nullptr);
    // Outside the arcs already on the notes, the number held in 2..20 (the note count when negative).
    ASSERT_TRUE(D->CanAddTupletArc_Range(TRkRange::Create2(0, 2), Items, -1));
    EXPECT_EQ(Applied(Items), u"{(3}(1 2) 3) | 4"_qs);
    ASSERT_TRUE(D->CanAddTupletArc_Range(TRkRange::Create2(0, 1), Items, 25));
    EXPECT_EQ(Applied(Items), u"{(20}(1 2)) 3 | 4"_qs);
    ASSERT_TRUE(D->CanAddTupletArc_Range(TRkRange::Create2(0, 1), Items, 0));
    EXPECT_EQ(Applied(Items), u"{(2}(1 2)) 3 | 4"_qs);
    EXPECT_FALSE(D->CanAddTupletArc_Range(TRkRange::Create2(2, 4), Items, 3)); // a barline inside
    EXPECT_TRUE(Items.empty());
    EXPECT_FALSE(D->CanAddTupletArc_Range(TRkRange::Create(0, 1), Items, 3));

    D = Build(QStringLiteral("1 ").repeated(21).trimmed());
    ASSERT_NE(D, nullptr);
    EXPECT_FALSE(D->CanAddTupletArc_Range(TRkRange::Create(0, 21), Items, 3));
    EXPECT_TRUE(D->CanAddTupletArc_Range(TRkRange::Create(0, 20), Items, 3));
}

TEST_F(AttachBranchEdit, UnderlinesSetOnEveryNoteDroppingDotsAndDashes)
{
    TNbx4ABCTextReplaceItems Items;
    const PNbx4AttachBranchData D = Build(u"1 2. | 3-- 4__"_qs);
    ASSERT_NE(D, nullptr);
    ASSERT_TRUE(D->CanSetUnderline_Range(TRkRange::Create2(0, 4), 1, Items));
    EXPECT_EQ(Applied(Items), u"1_ 2_ | 3_ 4_"_qs);
    ASSERT_TRUE(D->CanSetUnderline_Range(TRkRange::Create2(0, 4), 0, Items));
    EXPECT_EQ(Applied(Items), u"1 2 | 3 4"_qs);
    EXPECT_FALSE(D->CanSetUnderline_Range(TRkRange::Create2(0, 0), 0, Items)); // a quarter stays one
    EXPECT_FALSE(D->CanSetUnderline_Range(TRkRange::Create2(3, 9), 1, Items));
}

// Note k takes pattern character k: "X"/"x" a drum digit, "0" a rest, " " and "/" unchanged, any
// other a drum note of that character; past the pattern's end, unchanged.
TEST_F(AttachBranchEdit, NotesConvertedToDrumsByAPattern)
{
    TNbx4ABCTextReplaceItems Items;
    const PNbx4AttachBranchData D = Build(u"1 #2 | 3g 4_ 5"_qs);
    ASSERT_NE(D, nullptr);
    ASSERT_TRUE(D->CanConvertNoteToDrum_Range(TRkRange::Create2(0, 5), u"Xx 0"_qs, Items));
    TrecNbx4SymbolAttachBranch Rec2;
    Rec2.SetABCText_Voice(Applied(Items));
    const PNbx4AttachBranchData After = Rec2.GetDataPtr(true);
    ASSERT_NE(After, nullptr);
    ASSERT_EQ(After->Basic_GetCount(), 6);
    const auto Pitch = [After](int32_t AIndex) {
        return static_cast<const TNbx4SymbolNote *>(After->Basic_GetSymbol(AIndex))->GetMainNotePitch();
    };
    EXPECT_TRUE(Pitch(0).IsDrum());
    EXPECT_FALSE(Pitch(0).IsCharDrum());
    EXPECT_TRUE(Pitch(1).IsDrum());
    EXPECT_EQ(Pitch(3).Digit, Digit3); // the blank leaves note 3 as it was
    EXPECT_EQ(Pitch(4).Digit, Digit0); // a rest, its duration kept
    EXPECT_EQ(After->Basic_GetSymbol(4)->GetDuration(), sd8th);
    EXPECT_EQ(Pitch(5).Digit, Digit5); // past the pattern
    ASSERT_TRUE(D->CanConvertNoteToDrum_Range(TRkRange::Create2(4, 5), u"鼓"_qs, Items));
    EXPECT_EQ(Applied(Items), u"1 #2 | 3g X鼓_ 5"_qs);
    EXPECT_FALSE(D->CanConvertNoteToDrum_Range(TRkRange::Create2(0, 5), QString(), Items));
    EXPECT_FALSE(D->CanConvertNoteToDrum_Range(TRkRange::Create2(0, 5), u"//  "_qs, Items));
}
