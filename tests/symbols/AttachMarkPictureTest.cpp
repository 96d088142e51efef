// A picture of the marks hung on notes, written as AttachMarks.png into the working folder of the
// test (the build's test folder) for looking at: the eight articulations over notes, the four
// hairpins, whole arcs with a tuplet number and each arrow style and the two halves, all often-used
// signs with their keywords, and every brace style in the four directions. Each symbol's ink is
// checked to lie inside its bounds; a brace's thick line may stand beside it (past its width, up
// to 0.25 W) and its extra line above its top.

#include "SymbolKindTestSupport.h"
#include "SymbolTestSupport.h"

#include "Nbx4.Symbol.Articulation.h"
#include "Nbx4.Symbol.AttachArc.h"
#include "Nbx4.Symbol.AttachBrace.h"
#include "Nbx4.Symbol.AttachOften.h"

#include <QDir>
#include <QFont>

namespace AttachMarkPictureTest_cpp {

namespace {

class AttachMarkPictureTest : public SymbolKindTest
{
};

struct TPlaced
{
    QString Name;
    std::unique_ptr<TNbx4Symbol> Symbol;
};

TEST_F(AttachMarkPictureTest, EveryMarkIsDrawnInsideItsBounds)
{
    Nbx4Globals().RuntimeOptions.AuxInfo.ShowAttachmentsSymbol = false;
    constexpr float PageWidth = 200.0f, PageHeight = 190.0f, Ppm = 10.0f;
    std::vector<TPlaced> Placed;
    std::vector<std::pair<TGPPointF, QString>> Labels;
    auto Place = [&](QString AName, std::unique_ptr<TNbx4Symbol> ASymbol, float AX, float AY) {
        ASymbol->Update(false);
        ASymbol->SetPos(TGPPointF {AX, AY});
        Placed.push_back({std::move(AName), std::move(ASymbol)});
    };

    // Articulations over notes.
    for (int A = mfsaDunYin; A <= mfsaChanYin; ++A) {
        auto Note = Create(QString::number(A % 7 + 1));
        ASSERT_TRUE(Note);
        const float X = 6.0f + 14.0f * float(A), Base = 16.0f;
        const TGPRectF NB = Note->Bounds();
        auto Art = std::make_unique<TNbx4SymbolArticulation>(TNbx4Articulation(A), 1.0f);
        Art->Update(false);
        const TGPRectF AB = Art->Bounds();
        const float Cx = X + NB.X + NB.Width / 2.0f;
        Place(u"note"_qs, std::move(Note), X, Base);
        Place(QString(u"articulation %1"_qs).arg(A), std::move(Art), Cx - AB.X - AB.Width / 2.0f,
            Base - H - 1.0f - AB.GetBottom());
    }
    // Hairpins.
    for (int F = 0; F < 4; ++F) {
        TrecNbx4SymbolAttachDynamic Rec;
        Rec.Initialize(20.0f, F % 2 == 1, F >= 2, false);
        Place(QString(u"hairpin %1"_qs).arg(F), std::make_unique<TNbx4SymbolAttachDynamic>(Rec),
            6.0f + 26.0f * float(F), 28.0f);
    }
    // Whole arcs with a tuplet number and each arrow style, then the two halves.
    for (int S = aasNone; S <= aasHorzLine; ++S) {
        TrecNbx4SymbolAttachArc Rec;
        Rec.Initialize(lscsFull, 20.0f, assEllipseFill, S == aasNone ? 3 : 0, false, TNbx4ArcArrowStyle(S), false);
        Place(
            QString(u"arc %1"_qs).arg(S), std::make_unique<TNbx4SymbolAttachArc>(Rec), 6.0f + 26.0f * float(S), 44.0f);
    }
    {
        TrecNbx4SymbolAttachArc Rec;
        Rec.Initialize(lscsFull, 20.0f, assFlatStroke, 5, false, aasNone, false);
        Place(u"tuplet stroke"_qs, std::make_unique<TNbx4SymbolAttachArc>(Rec), 136.0f, 44.0f);
        Rec.Initialize(lscsLeft, 12.0f, assEllipseFill, 0, false, aasArrow, false);
        Place(u"left half"_qs, std::make_unique<TNbx4SymbolAttachArc>(Rec), 162.0f, 44.0f);
        Rec.Initialize(lscsRight, 12.0f, assEllipseFill, 0, false, aasNone, false);
        Place(u"right half"_qs, std::make_unique<TNbx4SymbolAttachArc>(Rec), 194.0f, 44.0f);
    }
    // Often-used signs, ten a row, each with its keyword below.
    for (int i = 0; i < Nbx4AttachmentsGroupItemTypeOftenCount; ++i) {
        const auto Type = TNbx4AttachmentsGroupItemType_Often(i);
        TrecNbx4SymbolAttachOften Rec;
        Rec.Initialize(Type);
        auto Sign = std::make_unique<TNbx4SymbolAttachOften>(Rec);
        Sign->Update(false);
        const TGPRectF B = Sign->Bounds();
        const float X = 4.0f + 19.5f * float(i % 10), Base = 62.0f + 17.0f * float(i / 10);
        Labels.push_back({TGPPointF {X, Base + 4.0f}, QString::fromLatin1(OftenSignText(Type).Keyword)});
        Place(QString::fromLatin1(OftenSignText(Type).Keyword), std::move(Sign), X + 8.0f - B.X - B.Width / 2.0f,
            Base - B.GetBottom());
    }
    // Braces: every style in the four directions.
    for (int S = absZhiKuoHao; S <= absHuaKuoHao3_Hide; ++S)
        for (int D = abdUp; D <= abdRight; ++D) {
            TrecNbx4SymbolAttachBrace Rec;
            Rec.Initialize(
                12.0f, TNbx4AttachBraceStyle(S), TNbx4AttachBraceDirection(D), S == absZhiKuoHao ? 2.0f : 0.0f);
            // The lying ones in a row each, the standing ones side by side below.
            const float X = 4.0f + 24.0f * float(S) + (D == abdRight ? 8.0f : 0.0f);
            const float Y = D == abdUp ? 146.0f : D == abdDown ? 151.0f : 157.0f;
            Place(QString(u"brace %1/%2"_qs).arg(S).arg(D), std::make_unique<TNbx4SymbolAttachBrace>(Rec), X, Y);
        }

    TTestPicture Picture(PageWidth, PageHeight, Ppm);
    Picture.Image.fill(0xFFFFFFFF);
    for (const TPlaced &P : Placed) P.Symbol->Draw(Picture.Graphics.get(), 1.0f, 1.0f);
    Picture.Graphics.reset();
    Picture.Painter->setPen(QColor(0x80, 0x80, 0xFF));
    QFont Font;
    Font.setPixelSize(18);
    Picture.Painter->setFont(Font);
    for (const auto &[Pt, Text] : Labels) Picture.Painter->drawText(QPointF(Pt.X * Ppm, Pt.Y * Ppm + 18.0), Text);
    Picture.Painter->end();
    Picture.Painter.reset();
    EXPECT_TRUE(Picture.Image.save(QDir::current().absoluteFilePath(u"AttachMarks.png"_qs)));

    auto IsInk = [&](float AX, float AY) {
        const QRgb C = Picture.PixelAt(AX, AY);
        return qRed(C) < 140 && qGreen(C) < 140 && qBlue(C) < 140;
    };
    constexpr float Tol = 0.05f;
    for (const TPlaced &P : Placed) {
        SCOPED_TRACE(P.Name.toStdString());
        TGPRectF B = P.Symbol->BoundsWithPos();
        if (P.Symbol->Hided()) {
            EXPECT_GT(B.Width, 0.0f);
            continue;
        }
        const TGPRectF Ink = P.Symbol->BlackBoxWithPos();
        if (P.Symbol->IsAttachBrace()) {
            const auto &Brace = static_cast<const TNbx4SymbolAttachBrace &>(*P.Symbol);
            const float Beside = 0.25f * W, Above = Brace.ExtraLineLength();
            B = TGPRectF {B.X - Beside - Above, B.Y - Beside - Above, B.Width + 2.0f * (Beside + Above),
                B.Height + 2.0f * (Beside + Above)};
        }
        ASSERT_GT(Ink.Width * Ink.Height, 0.0f);
        EXPECT_GE(Ink.X, B.X - Tol);
        EXPECT_GE(Ink.Y, B.Y - Tol);
        EXPECT_LE(Ink.GetRight(), B.GetRight() + Tol);
        EXPECT_LE(Ink.GetBottom(), B.GetBottom() + Tol);
        int Inked = 0;
        for (float Y = B.Y; Y < B.GetBottom(); Y += 0.1f)
            for (float X = B.X; X < B.GetRight(); X += 0.1f) Inked += IsInk(X, Y) ? 1 : 0;
        EXPECT_GT(Inked, 2);
    }
}

} // namespace

} // namespace AttachMarkPictureTest_cpp
