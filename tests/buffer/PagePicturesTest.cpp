// Pictures of pages whose music does not fit as it is written: a tune without any barline, whose one
// measure the page breaks into lines. The pages are drawn and the ink is looked at; the pictures are
// left beside the test program for a person to look at.

#include "BufferTestSupport.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4RenderScore.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString Repeat(const QString &AText, int32_t ACount)
{
    QString R;
    for (int32_t i = 0; i < ACount; ++i) R += AText;
    return R;
}

QString PicturePath(const QString &AName)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(AName);
}

using PagePicturesTest = BufferTest;

} // namespace

// Sixty eighth notes and no barline make one measure far wider than the layout: the page breaks it
// into lines, and no ink of it lies outside the layout's left and right edges. Justified, every line
// but the last reaches the right edge.
TEST_F(PagePicturesTest, SixtyEighthNotesWithoutABarlineStayInsideTheLayoutOnSeveralLines)
{
    const QString Tune = Repeat(u"1_ 2_ 3_ 5_ "_qs, 15);
    const struct
    {
        QString Ending;
        bool bJustified;
    } Cases[] = {{QString(), false}, {u"$(True)"_qs, true}};
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.bJustified ? "justified" : "not justified");
        const auto B = BuildMelody(Tune + C.Ending);
        ASSERT_EQ(B->Measure_GetCount(), 1);
        const int32_t Lines = B->Line_GetCount();
        ASSERT_GE(Lines, 2);
        ASSERT_EQ(B->GetPagesCount(), 1);

        const TrecNbx4DocOptionsParam_Paper &Paper = Nbx4Globals().DocOptions.Param_Paper;
        const float Left = Paper.GetLayoutLeft(), Right = Paper.GetLayoutRight();
        for (int32_t i = 0; i < B->Basic_GetCount(); ++i) {
            if (B->Basic_IsReturn(i)) continue; // a line end is not printed
            const TGPRectF Ink = B->Basic_GetSymbol(i)->BlackBoxWithPos();
            EXPECT_GE(Ink.GetLeft(), Left - 0.01f) << i;
            EXPECT_LE(Ink.GetRight(), Right + 0.01f) << i;
        }

        const float Dpi = 150.0f;
        const QImage Page = Nbx4RenderPage(*B, 0, Dpi);
        Page.save(PicturePath(C.bJustified ? u"SixtyEighths-Justified-1.png"_qs : u"SixtyEighths-1.png"_qs));
        const float Px = 25.4f / Dpi;
        EXPECT_FALSE(Nbx4HasInk(Page, TGPRectF {Right + 2.0f * Px, 0.0f, Paper.Width, Paper.Height}, Dpi));
        EXPECT_FALSE(Nbx4HasInk(Page, TGPRectF {0.0f, 0.0f, Left - 2.0f * Px, Paper.Height}, Dpi));

        // Ink on every line, each a run of whole notes following the last; the underlines of a beat
        // stay on one line.
        int32_t Next = 0;
        for (int32_t l = 0; l < Lines; ++l) {
            const TRkRange R = B->Line_GetBasicIndexRange(l);
            EXPECT_EQ(R.StartIndex, Next) << l;
            Next = R.GetEndIndex() + 1;
            EXPECT_TRUE(Nbx4HasInk(Page, B->Line_GetSymbolBounds_RectAtPage(l).Rect, Dpi)) << l;
            if (l + 1 < Lines) {
                EXPECT_TRUE(B->Basic_GetSymbol(R.GetEndIndex())->CalcInfo.DV.bAtFullBeat_After) << l;
                bool bLastBarline = false;
                EXPECT_EQ(B->Line_IsJustify(l, bLastBarline), C.bJustified) << l;
            }
        }
        EXPECT_EQ(Next, B->Basic_GetCount());
    }
}
