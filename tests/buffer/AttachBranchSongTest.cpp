// A realistic song with a temporary voice over two of its measures, with its own lyrics and a slur,
// through the whole build: the statistics count it, the voice stands aligned above its main notes,
// the in-place cursor walks its positions, and a picture of the page (with the in-place frame and
// cursor) shows its ink above the main line, inside its bounds, its lyrics under its notes. The
// picture is written as AttachBranchSong.png beside the test program.

#include "BufferTestSupport.h"

#include "Nbx4.GDIPlus.Graphics.h"
#include "Nbx4.Symbol.AttachBranch.Data.h"
#include "Nbx4.Symbol.AttachBranch.h"
#include "Nbx4RenderScore.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>

#include <algorithm>

namespace AttachBranchSongTest_cpp {

namespace {

// Four lines of a song in 4/4 with lyrics, each ended by a Return ("$"); a two-measure temporary
// voice (a slur over its first two notes, lyrics of its own) on the first note of measure 5, the
// first measure of line 2.
QString Song()
{
    return u"// score\r.Options\r.Title\r"
           u".Voice\r"
           u"5_ 3_ 5 1g- | 6_ 1g_ 6 5- | 5_ 1_ 2 3_ 2_ 1 | 2--- | $\r"
           u"5_ 3_ 5 1g- | 6_ 1g_ 6 5- | 5_ 2_ 3 4_ 7d_ 1 | 1--- | $\r"
           u"6 1g 1g- | 7 6_ 7_ 1g- | 6_ 7_ 1g 6_ 6_ 5_ 3_ | 5--- | $\r"
           u"5_ 3_ 5 1g- | 6_ 1g_ 6 5- | 5_ 2_ 3 4_ 7d_ 1 | 1--- ||\r"
           u".Words\r"
           u"W1: 长 亭 外 古 道 边 芳 草 碧 连 天 晚 风 拂 柳 笛 声 残 夕 阳 山 外 山\r"
           u".Attachments\r"
           u"Branch@5,1(0.00,-3.50) = True, 4, 4, 0, {(3_ 1_) 3 5- | 4_ 6_ 4 3- |}, "
           u"{啊 哈 咿 呀 哦 唉 嗯 哟}, {}, [UD], False, SubStyleNormal, Lyric, $FF000000, True\r"_qs;
}

TNbx4SymbolAttachBranch *VoiceOf(const TNbx4SimpleBuffer &B, int32_t &AAttachIndex)
{
    for (int32_t i = 0; i < B.Attach_GetCount(); ++i)
        if (TNbx4Symbol *S = B.Attach_GetSymbol(i); S && S->IsAttachBranch()) {
            AAttachIndex = i;
            return static_cast<TNbx4SymbolAttachBranch *>(S);
        }
    AAttachIndex =-1;
    return nullptr;
}

} // namespace

TEST_F(BufferTest, ASongWithATemporaryVoiceThroughTheWholeBuildAndOntoItsPage)
{
    const auto B = BuildScore(Song());
    TNbx4DocInfo Info;
    B->GetDocInfo(Info);
    EXPECT_EQ(Info.AttachmentsSymbolCount_Branch, 1);

    int32_t Branch =-1;
    TNbx4SymbolAttachBranch *V = VoiceOf(*B, Branch);
    ASSERT_TRUE(V);
    const PNbx4AttachBranchData D = V->GetDataPtr(false);
    ASSERT_TRUE(D);
    ASSERT_EQ(D->Basic_GetCount(), 10);
    ASSERT_EQ(D->ArcInfoArray.size(), 1u);
    EXPECT_TRUE(D->Attach_CheckIndex(D->ArcInfoArray[0].AttachIndex_Full));

    // Hung on the first note of line 2 (basic index 20, after line 1's 19 symbols and its Return),
    // the voice has the main measure's rhythm: each symbol stands over its partner.
    const int32_t Anchor = B->Attach_GetBasicIndex(Branch);
    ASSERT_TRUE(B->Basic_IsNote(Anchor));
    EXPECT_EQ(B->GetLineIndexFromBasicIndex(Anchor), 1);
    for (int32_t i = 0; i < D->Basic_GetCount(); ++i)
        EXPECT_NEAR(V->Pos().X + D->Basic_GetSymbolPos(i).X, B->Basic_GetSymbol(Anchor + i)->Pos().X, 1.0e-3f) << i;
    const TGPRectF Box = V->BoundsWithPos();
    EXPECT_LT(V->Pos().Y + D->LineInfo.VertOffset_BasicSymbol_Bottom, B->Basic_GetSymbol(Anchor)->BoundsWithPos().GetTop());

    // The in-place cursor on the real voice: Next from home to 0, Prev from 0 home, End then Next stays.
    B->InternalStatus.WithinSymbolEditStatusInfo.bEnable = true;
    B->InternalStatus.WithinSymbolEditStatusInfo.BufferIndex_Branch = Branch;
    B->Highlight_SetToAttach(Branch);
    ASSERT_TRUE(B->WithinSymbolEdit_IsValid());
    EXPECT_EQ(B->WithinSymbolEdit_GetBranchEditPosCount(), V->GetBasicSymbolCount_WithRightline());
    const int32_t &Pos = B->InternalStatus.WithinSymbolEditStatusInfo.WithinSymbolPos_Branch;
    ASSERT_TRUE(B->WithinSymbolEdit_MovePos_Home());
    EXPECT_EQ(Pos,-1);
    EXPECT_TRUE(B->WithinSymbolEdit_MovePos_Next());
    EXPECT_EQ(Pos, 0);
    EXPECT_TRUE(B->WithinSymbolEdit_MovePos_Prev());
    EXPECT_EQ(Pos,-1);
    EXPECT_TRUE(B->WithinSymbolEdit_MovePos_End());
    const int32_t End = Pos;
    EXPECT_EQ(End, B->WithinSymbolEdit_GetBranchEditPosCount() - 1);
    B->WithinSymbolEdit_MovePos_Next();
    EXPECT_EQ(Pos, End);
    B->WithinSymbolEdit_MovePos(2); // right of the voice's third note

    // The page, then the in-place frame and cursor drawn over it through a page view at its scale.
    const float Dpi = 150.0f;
    QImage Page = Nbx4RenderPage(*B, 0, Dpi);
    const QImage Plain = Page;
    Fakes.PageView.LayOutPages(1, Page.width() * 25.4f / Dpi, Page.height() * 25.4f / Dpi, 0.0f);
    Fakes.PageView.PixelsPerMillimetre = Dpi / 25.4f;
    {
        QPainter Painter(&Page);
        const IGPGraphics G = std::make_shared<TGPGraphics>(&Painter, Dpi, Dpi);
        TNbx4CurrGraphicsGuard Guard(G);
        B->DrawWithinSymbolEditStatusIndicator();
    }
    Page.save(QDir(QCoreApplication::applicationDirPath()).filePath(u"AttachBranchSong.png"_qs));

    // The voice's notes and its lyrics have ink; nothing of the voice reaches above its bounds.
    for (int32_t i : {0, 1, 2, 5, 6, 7}) {
        SCOPED_TRACE(i);
        TGPRectF R = D->Basic_GetSymbol(i)->CalcInfo.Bounds_Self.Layout;
        R.Offset(V->Pos().X + D->Basic_GetSymbolPos(i).X, V->Pos().Y);
        EXPECT_TRUE(Nbx4HasInk(Plain, R, Dpi));
    }
    for (int32_t i = 0; i < D->Attach_GetCount(); ++i) {
        TNbx4Symbol *L = D->Attach_GetSymbol(i);
        if (!L->IsLyric()) continue;
        TGPRectF R = L->BoundsWithPos();
        R.Offset(V->Pos());
        EXPECT_TRUE(Nbx4HasInk(Plain, R, Dpi)) << i;
        EXPECT_GT(R.GetTop(), V->Pos().Y + D->LineInfo.VertOffset_BasicSymbol_Bottom) << i;
        EXPECT_LE(R.GetBottom(), Box.GetBottom() + 0.01f) << i;
    }
    EXPECT_FALSE(Nbx4HasInk(Plain, TGPRectF {Box.X, Box.Y - 2.5f, Box.Width, 2.0f}, Dpi));

    // The frame (blue) around the voice and the cursor (green) right of its third note.
    QRect Cursor;
    ASSERT_TRUE(B->WithinSymbolEdit_GetCursorRect_View(Cursor));
    EXPECT_EQ(Page.pixelColor(Cursor.center()).green(), 255);
    EXPECT_LT(Page.pixelColor(Cursor.center()).red(), 50);
    const float k = Dpi / 25.4f;
    EXPECT_GT(V->GetCursorX_FromEditPos(2), V->Pos().X + D->Basic_GetSymbolPos(2).X);
    // One pixel wide, 2 pixels right of the position (2 pixels left of it at home), from the frame's
    // top to its bottom, 5 pixels outside the voice's bounds.
    const auto ExpectCursor = [&](const QRect &ACursor, int32_t AEditPos) {
        SCOPED_TRACE(AEditPos);
        EXPECT_EQ(ACursor.width(), 1);
        EXPECT_NEAR(ACursor.left(), V->GetCursorX_FromEditPos(AEditPos) * k + (AEditPos < 0 ? -2 : 2), 1.0f);
        EXPECT_NEAR(ACursor.top(), Box.Y * k - 5, 1.0f);
        EXPECT_NEAR(ACursor.bottom(), Box.GetBottom() * k + 5, 1.5f);
    };
    ExpectCursor(Cursor, 2);
    B->WithinSymbolEdit_MovePos_Home();
    ASSERT_TRUE(B->WithinSymbolEdit_GetCursorRect_View(Cursor));
    ExpectCursor(Cursor, -1);
    // The frame's top edge, 5 pixels above the voice's bounds: dashed, so about half of it is blue.
    int32_t Blue = 0;
    for (int y = int(Box.Y * k) - 7; y <= int(Box.Y * k) - 4; ++y) {
        int32_t Row = 0;
        for (int x = int(Box.X * k); x < int(Box.GetRight() * k); ++x) {
            const QColor C = Page.pixelColor(x, y);
            if (C.blue() > 200 && C.red() < 80) ++Row;
        }
        Blue = std::max(Blue, Row);
    }
    EXPECT_GT(Blue, int(Box.Width * k) / 4);

    // Mirrored, the voice is drawn from right to left: the cursor stands 2 pixels left of a position
    // and 2 pixels right of the voice at home.
    V->SymbolRec.Transform.bMirror = true;
    V->Update(false);
    ASSERT_TRUE(V->IsDrawnMirrored());
    B->WithinSymbolEdit_MovePos(2);
    ASSERT_TRUE(B->WithinSymbolEdit_GetCursorRect_View(Cursor));
    EXPECT_NEAR(Cursor.left(), V->GetCursorX_FromEditPos(2) * k - 2, 1.0f);
    B->WithinSymbolEdit_MovePos_Home();
    ASSERT_TRUE(B->WithinSymbolEdit_GetCursorRect_View(Cursor));
    EXPECT_NEAR(Cursor.left(), V->BoundsWithPos().GetRight() * k + 2, 1.0f);
}

} // namespace AttachBranchSongTest_cpp
