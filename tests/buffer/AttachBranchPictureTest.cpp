// A song given two temporary voices by the edit computations, one made from a selection of the
// melody and one from a chord note (the note hidden), rebuilt and drawn: the selection's voice has
// its ink above the note it hangs on, the chord's copy stands above the hidden chord's empty
// place. The picture is written as AttachBranchPicture.png beside the test program.

#include "EditFollowTestSupport.h"

#include "Nbx4.Symbol.AttachBranch.h"
#include "Nbx4RenderScore.h"

#include <QCoreApplication>
#include <QDir>

namespace AttachBranchPictureTest_cpp {

namespace {

// Notes 0-3, barline 4, notes 5-8, barline 9, the chord 10, notes 11-13, barline 14, notes 15-17,
// barline 18.
const QString cSong = QStringLiteral("// song\r.Options\r.Title\r.Voice\r"
                                     "5 3 5 1g | 6 1g 6 5 | [3572] 3 4 5 | 6 7 1g- ||\r"
                                     ".Words\rW1: 长 亭 外 古 道 边 芳 草 碧 连 天 晚 风 拂 柳 笛\r.Attachments\r");

class AttachBranchPictureTest : public Nbx4FollowTest
{
};

} // namespace

TEST_F(AttachBranchPictureTest, VoicesFromASelectionAndFromAChordNoteStandAboveTheirNotes)
{
    Load(cSong);
    // The melody of measure 2 above its first note, aligned, as the Alt+F11 command makes it.
    SetSelection(TRkRange::Create2(5, 8));
    TrecNbx4ABCTextReplaceItem Item;
    TrecNbx4Selection Selection;
    ASSERT_TRUE(Buffer->CanConvertSelection_ToAttachBranch(Item, Selection));
    ASSERT_TRUE(Apply(Item));
    // The chord hidden, a voice of it in its place.
    TNbx4ABCTextReplaceItems Items;
    ASSERT_TRUE(Buffer->CanHideAndAddAttachBranch(10, Items));
    ASSERT_TRUE(Apply(Items));
    ASSERT_TRUE(Buffer->Basic_IsHided(10));

    const float Dpi = 150.0f;
    const QImage Page = Nbx4RenderPage(*Buffer, 0, Dpi);
    Page.save(QDir(QCoreApplication::applicationDirPath()).filePath(u"AttachBranchPicture.png"_qs));

    std::vector<int32_t> Voices;
    for (int32_t i = 0; i < Buffer->Attach_GetCount(); ++i)
        if (Buffer->Attach_IsAttachBranch(i)) Voices.push_back(i);
    ASSERT_EQ(Voices.size(), 2u);
    // The hidden chord leaves its place on the line empty.
    const TGPRectF Chord = Buffer->Basic_GetSymbol(10)->BoundsWithPos();
    const TGPRectF Row = Buffer->Basic_GetSymbol(11)->BoundsWithPos();
    EXPECT_FALSE(Nbx4HasInk(Page, TGPRectF {Chord.X, Row.Y + 0.3f, Chord.Width, Row.Height - 0.3f}, Dpi));
    for (int32_t i : Voices) {
        auto *V = static_cast<TNbx4SymbolAttachBranch *>(Buffer->Attach_GetSymbol(i));
        const int32_t Host = Buffer->Attach_GetBasicIndex(i);
        const TGPRectF Box = V->BoundsWithPos();
        const TGPRectF Note = Buffer->Basic_GetSymbol(Host)->BoundsWithPos();
        SCOPED_TRACE(Host);
        EXPECT_TRUE(Nbx4HasInk(Page, Box, Dpi));
        // Over its note.
        EXPECT_LT(Box.X, Note.GetRight());
        EXPECT_GT(Box.GetRight(), Note.X);
        // Above the main line's digits, clear of the lyrics under the line.
        const TGPRectF Next = Buffer->Basic_GetSymbol(Host + 1)->BoundsWithPos();
        EXPECT_LT(Box.GetBottom(), Next.GetTop() + 0.3f);
    }
}

} // namespace AttachBranchPictureTest_cpp
