// Attachment symbols made from .Attachments items: the class the item's kind selects, the record it
// carries, and the offset in millimetres of the document's main digit.

#include "SymbolKindTestSupport.h"

#include "Nbx4.Symbol.AttachBranch.h"
#include "Nbx4.Symbol.AttachText.h"
#include "Nbx4.Symbol.CreateAttach.h"

namespace CreateAttachTest_cpp {

namespace {

// Feeds attachment items to CreateAttachSymbolFromSectionItem and inspects the buffer item it
// fills. Read turns one line of section text into the record that the factory takes; the temporary
// voice is built in code instead. The factory leaves the symbol, its source index and its offset
// in the buffer item, and the tests then cast the symbol to its class to look at the record
// inside.
class CreateAttachTest : public SymbolKindTest
{
protected:
    static TrecNbx4SectionItem_Attachments Read(const QString &ALine)
    {
        TrecNbx4SectiontItemWithParseInfo_Attachments Info;
        int32_t Last = -1;
        // EXPECT is used because ASSERT cannot stand in a function that returns a value; after a
        // failure the record is returned all the same.
        EXPECT_TRUE(ABC_SectionAttachments_ParseItem(ALine, TRkRange::Create(0, int32_t(ALine.size())), Info, Last));
        EXPECT_TRUE(Info.bUnderstood) << ALine.toStdString();
        return Info.Value;
    }
};

TEST_F(CreateAttachTest, EachKindMakesItsSymbolAtTheOffsetInMillimetres)
{
    struct Case
    {
        const char16_t *Line;
        TNbx4SymbolType Type;
    };
    const Case Cases[] = {
        {u"Text@1,1(1.00,-2.50) = Default, Hi", sbstAttachText},
        {u"FangZi@1,1(1.00,-2.50) = Full, 20, 1.", sbstAttachFangZi},
        {u"Arc@1,1(1.00,-2.50) = Full, 0, 12", sbstAttachArc},
        {u"Dynamic@1,1(1.00,-2.50) = 15, True", sbstAttachDynamic},
        {u"Often@1,1(1.00,-2.50) = HuanQi, {}", sbstAttachOften},
        {u"Extend@1,1(1.00,-2.50) = {{\\xF0D4}}", sbstAttachExtend},
        {u"Brace@1,1(1.00,-2.50) = ZhiKuoHao, Right, 15, []", sbstAttachBrace},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Line).toStdString());
        TrecNbx4AttachBufferItem Item;
        // The index 3 is an arbitrary mark that must come back in SourceIndex, while SourceIndex2
        // stays at -1.
        ASSERT_TRUE(CreateAttachSymbolFromSectionItem(Item, 3, Read(QString::fromUtf16(C.Line))));
        ASSERT_TRUE(Item.Symbol);
        EXPECT_EQ(Item.Symbol->SymbolType(), C.Type);
        EXPECT_TRUE(Item.Symbol->IsAttachments());
        // The factory hands over a symbol that is already updated, so its bounds can be used at
        // once.
        EXPECT_FALSE(Item.Symbol->NeedUpdate());
        EXPECT_EQ(Item.SourceIndex, 3);
        EXPECT_EQ(Item.SourceIndex2, -1);
        // Offsets in the text count digit widths and heights: with a 2.4 x 4 digit, (1.00,-2.50)
        // becomes 2.4 and -10 mm.
        EXPECT_NEAR(Item.AttachOffset.X, W, cTol);
        EXPECT_NEAR(Item.AttachOffset.Y, -2.5f * H, cTol);
    }
    // The symbol carries the item's record.
    TrecNbx4AttachBufferItem Item;
    CreateAttachSymbolFromSectionItem(Item, 0, Read(u"Text@1,1(0.00,-2.50) = Lyric, Allegro, {}, [U]"_qs));
    // The cast gives null for a missing symbol as well as for one of another class, so the next
    // line covers both.
    const auto *Text = dynamic_cast<TNbx4SymbolAttachText *>(Item.Symbol.get());
    ASSERT_TRUE(Text);
    EXPECT_EQ(Text->GetABCText(), u"Allegro"_qs);
    EXPECT_EQ(Text->SymbolRec.FontUsage, fuLyric);
    EXPECT_TRUE(Text->Ocupy().Include(atotUp));
}

TEST_F(CreateAttachTest, ATemporaryVoiceMakesItsSymbol)
{
    // The voice text is set on a default branch record, and the symbol must keep both that text
    // and the record's occupied sides.
    TrecNbx4SectionItem_Attachments Branch;
    Branch.SetToDefaultForBranch();
    Branch.Branch.SetABCText_Voice(u"1 2 3"_qs);
    TrecNbx4AttachBufferItem Item;
    ASSERT_TRUE(CreateAttachSymbolFromSectionItem(Item, 1, Branch));
    const auto *Voice = dynamic_cast<TNbx4SymbolAttachBranch *>(Item.Symbol.get());
    ASSERT_TRUE(Voice);
    EXPECT_EQ(Voice->ABCText(), u"1 2 3"_qs);
    EXPECT_EQ(AttachSymbol_GetOcupy(Voice), Branch.Branch.Ocupy);
    // A width above zero shows that the voice was really laid out and not just stored.
    EXPECT_GT(Item.Symbol->Bounds().Width, 0.0f);
}

} // namespace

} // namespace CreateAttachTest_cpp
