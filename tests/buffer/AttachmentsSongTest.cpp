// A one-page song with chord names, a hairpin, a dynamic sign, a bar number, a special volta, an
// attached slur, a breath mark and articulations written in the voice: built, laid out, drawn to a
// picture beside the test program, and every attachment's ink found inside its bounds at its
// anchor's position plus its offset.

#include "BufferTestSupport.h"
#include "Nbx4RenderScore.h"

#include <QCoreApplication>
#include <QDir>

namespace AttachmentsSongTest_cpp {

namespace {

TEST_F(BufferTest, AttachmentsOfASongAreDrawnAtTheirAnchors)
{
    constexpr float Dpi = 150.0f;
    const QString Text = Nbx4ReadScoreFile(QStringLiteral(NUMBRIX_TEST_DATA "/AttachmentsSong.nbxabc"));
    ASSERT_FALSE(Text.isEmpty());
    auto B = Nbx4BuildScoreText(Text);
    ASSERT_EQ(B->GetPagesCount(), 1);
    const int32_t ItemCount = B->Attachments_GetCount();
    ASSERT_EQ(ItemCount, 10);
    for (int32_t i = 0; i < ItemCount; ++i)
        EXPECT_GE(B->Attachments_GetAttachIndexFromAttachmentsIndex(i), 0) << "item " << i;

    const QImage Page = Nbx4RenderPage(*B, 0, Dpi);
    ASSERT_FALSE(Page.isNull());
    Page.save(QDir(QCoreApplication::applicationDirPath()).filePath(u"AttachmentsSong-1.png"_qs));

    int32_t Articulations = 0;
    for (int32_t i = 0; i < B->Attach_GetCount(); ++i) {
        TNbx4Symbol *S = B->Attach_GetSymbol(i);
        if (S->IsArticulation()) ++Articulations;
        if (!S->IsAttachments() && !S->IsArticulation()) continue;
        SCOPED_TRACE(i);
        const TGPPointF Anchor = B->Basic_GetSymbol(B->Attach_GetBasicIndex(i))->Pos();
        const TGPPointF Offset = B->Attach_GetOffset(i);
        EXPECT_NEAR(S->Pos().X, Anchor.X + Offset.X, 1e-3f);
        EXPECT_NEAR(S->Pos().Y, Anchor.Y + Offset.Y, 1e-3f);
        TGPRectF Box = S->BoundsWithPos();
        Box.Inflate(0.2f, 0.2f);
        EXPECT_TRUE(Nbx4HasInk(Page, Box, Dpi));
    }
    EXPECT_EQ(Articulations, 4);
}

} // namespace

} // namespace AttachmentsSongTest_cpp
