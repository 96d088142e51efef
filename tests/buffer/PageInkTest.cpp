// Every shipped demonstration score and every test score lays out inside the paper's layout
// rectangle: the pictures of their pages have no ink in the margins. The one thing the layout draws
// there on purpose is the right part of a slur carried over from the line before, which keeps its
// least length of 3 mm even when its note opens the line and so may reach a little left of it.

#include "BufferTestSupport.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4RenderScore.h"

#include <QDir>

namespace PageInkTest_cpp {

namespace {

using PageInkTest = BufferTest;

bool Holds(const TGPRectF &R, const TGPPointF &P)
{
    return P.X >= R.X && P.X <= R.GetRight() && P.Y >= R.Y && P.Y <= R.GetBottom();
}

// What lies at a point of a page, for the message: the kind of the first symbol whose black box holds it.
QString KindAt(TNbx4SimpleBuffer &B, int32_t APage, const TGPPointF &P)
{
    const TRkRange Lines = B.Page_GetLineIndexRange(APage);
    for (int32_t L = Lines.StartIndex; L < Lines.StartIndex + Lines.Length; ++L) {
        const TRkRange R = B.Line_GetBasicIndexRange(L);
        for (int32_t i = R.StartIndex; i < R.StartIndex + R.Length; ++i)
            if (Holds(B.Basic_GetSymbol(i)->BlackBoxWithPos(), P))
                return QStringLiteral("basic symbol of type %1").arg(int(B.Basic_GetSymbolType(i)));
    }
    for (int32_t a = 0; a < B.Attach_GetCount(); ++a)
        if (B.Attach_GetPageIndex(a) == APage && Holds(B.Attach_GetSymbol(a)->BlackBoxWithPos(), P))
            return QStringLiteral("attached symbol of type %1").arg(int(B.Attach_GetSymbolType(a)));
    return QStringLiteral("the title or a page symbol");
}

} // namespace

TEST_F(PageInkTest, ShippedAndTestScoresKeepTheirInkInsideTheLayout)
{
    constexpr float Dpi = 100.0f;
    constexpr float Pixel = 25.4f / Dpi;
    const QString Top = QStringLiteral(NUMBRIX_TEST_DATA "/../..");
    int32_t Scores = 0;
    for (const QString &Folder : {QStringLiteral("/tests/data"), QStringLiteral("/resources/demo")}) {
        const QDir D(Top + Folder);
        for (const QString &Name : D.entryList({QStringLiteral("*.nbxabc")}, QDir::Files, QDir::Name)) {
            ++Scores;
            const auto B = Nbx4BuildScoreText(Nbx4ReadScoreFile(D.filePath(Name)));
            // The edge pixels of ink that touches the layout's edge are shaded from both sides.
            TGPRectF Layout = Nbx4Globals().DocOptions.Param_Paper.GetLayoutRect();
            Layout.Inflate(Pixel, Pixel);
            for (int32_t p = 0; p < B->GetPagesCount(); ++p) {
                std::vector<TGPRectF> Allowed;
                for (const TrecNbx4ArcInfoItem &A : B->ArcInfoArray)
                    if (A.bWrap && B->Attach_GetPageIndex(A.AttachIndex_Right) == p)
                        Allowed.push_back(B->Attach_GetSymbol(A.AttachIndex_Right)->BlackBoxWithPos());
                const QImage Page = B->Draw_PageToImage(p, Dpi, false);
                int32_t Outside = 0;
                TGPPointF First;
                for (int y = 0; y < Page.height(); ++y)
                    for (int x = 0; x < Page.width(); ++x) {
                        const TGPPointF P {(x + 0.5f) * Pixel, (y + 0.5f) * Pixel};
                        if (qGray(Page.pixel(x, y)) >= 200 || Holds(Layout, P)) continue;
                        if (std::any_of(Allowed.begin(), Allowed.end(), [&](TGPRectF R) {
                                R.Inflate(Pixel, Pixel);
                                return Holds(R, P);
                            }))
                            continue;
                        if (Outside++ == 0) First = P;
                    }
                EXPECT_EQ(Outside, 0) << Name.toStdString() << " page " << p + 1 << ": ink at (" << First.X << ", "
                                      << First.Y << ") mm, " << KindAt(*B, p, First).toStdString();
            }
        }
    }
    EXPECT_GE(Scores, 20);
}

} // namespace PageInkTest_cpp
