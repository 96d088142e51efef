// A picture of a line of every basic symbol kind read from voice text, written as SymbolLine.png
// into the working folder of the test (the build's test folder) for looking at, and checked for ink
// inside each symbol's ink box and none between the symbols.

#include "SymbolKindTestSupport.h"
#include "SymbolTestSupport.h"

#include <QDir>

namespace SymbolPictureTest_cpp {

namespace {

class SymbolPictureTest : public SymbolKindTest
{
};

struct TPlacedSymbol
{
    QString Text;
    std::unique_ptr<TNbx4Symbol> Symbol;
};

TEST_F(SymbolPictureTest, ALineOfEveryKindIsDrawnWhereItsBoundsAre)
{
    Options().bAutoBeam = false; // the notes draw their own underlines
    Nbx4Globals().RuntimeOptions.AuxInfo.ShowReturnSymbol = true;
    const QStringList Rows[] = {
        {u"2/4"_qs, u"("_qs, u"5"_qs, u"#4g_"_qs, u"3_."_qs, u"|"_qs, u"[135]"_qs, u"{12}3-"_qs, u"||"_qs, u"1d__"_qs,
            u"b2__"_qs, u"3__"_qs, u"4'__"_qs, u":|:"_qs, u"0"_qs, u"X\u9F13"_qs, u"[1d35]."_qs, u")"_qs, u"|]"_qs,
            u"$"_qs},
        {u"12/8"_qs, u"|:"_qs, u"5.."_qs, u"6ggg_"_qs, u"7ddd"_qs, u"::"_qs, u"[5#13]_"_qs, u"{7}1--"_qs, u":|"_qs,
            u"0/4"_qs, u"[|]"_qs, u"1---"_qs, u"|"_qs, u"$(False,0.00,1.00,False,False,True)"_qs},
    };
    constexpr float PageWidth = 150.0f, RowHeight = 26.0f, Gap = 1.6f;
    std::vector<TPlacedSymbol> Placed;
    int Row = 0;
    for (const QStringList &Texts : Rows) {
        float X = 4.0f;
        const float BaseLine = RowHeight * float(Row) + 17.0f;
        for (const QString &Text : Texts) {
            auto Symbol = Create(Text);
            ASSERT_TRUE(Symbol) << Text.toStdString();
            const TGPRectF Bounds = Symbol->Bounds();
            Symbol->SetPos(TGPPointF {X - Bounds.GetLeft(), BaseLine});
            X += Bounds.Width + Gap;
            Placed.push_back({Text, std::move(Symbol)});
        }
        ASSERT_LT(X, PageWidth);
        ++Row;
    }

    TTestPicture Picture(PageWidth, RowHeight * 2.0f, 20.0f);
    Picture.Image.fill(0xFFFFFFFF);
    for (const TPlacedSymbol &P : Placed) P.Symbol->Draw(Picture.Graphics.get(), 1.0f, 1.0f);
    // Baselines and the digits' top line, faint, for looking at the picture.
    for (int R = 0; R < 2; ++R)
        for (const float Y : {0.0f, -H})
            for (float X = 0.0f; X < PageWidth; X += 0.05f)
                Picture.Image.setPixel(int(X * 20.0f), int((RowHeight * float(R) + 17.0f + Y) * 20.0f), 0xFFB0D0FF);
    Picture.Graphics.reset();
    Picture.Painter->end();
    Picture.Painter.reset();
    const QString File = QDir::current().absoluteFilePath(u"SymbolLine.png"_qs);
    EXPECT_TRUE(Picture.Image.save(File));

    // Ink: black, or the faint blue of a Return; the guide lines are lighter.
    auto IsInk = [&](float AX, float AY) {
        const QRgb C = Picture.PixelAt(AX, AY);
        return qRed(C) < 170 && qGreen(C) < 170;
    };
    for (const TPlacedSymbol &P : Placed) {
        SCOPED_TRACE(P.Text.toStdString());
        const TGPRectF Ink = P.Symbol->BlackBoxWithPos();
        if (P.Symbol->IsBarline() && static_cast<TNbx4SymbolBarline &>(*P.Symbol).Style() == blsInvisible) {
            EXPECT_TRUE(Ink.IsEmptyArea());
            continue;
        }
        int Inked = 0;
        for (float Y = Ink.Y; Y < Ink.GetBottom(); Y += 0.05f)
            for (float X = Ink.X; X < Ink.GetRight(); X += 0.05f) Inked += IsInk(X, Y) ? 1 : 0;
        EXPECT_GT(Inked, 10);
        // Nothing drawn just left of the symbol's layout box (a drum character is as wide as its
        // font draws it, while its note keeps the digit's box).
        if (P.Symbol->IsNote() && static_cast<TNbx4SymbolNote &>(*P.Symbol).IsDrum()) continue;
        const TGPRectF Box = P.Symbol->BoundsWithPos();
        for (float Y = Box.Y; Y < Box.GetBottom(); Y += 0.1f) EXPECT_FALSE(IsInk(Box.X - 0.3f, Y)) << Y;
    }
}

} // namespace

} // namespace SymbolPictureTest_cpp
