// Attached voltas and attached texts, the limits of the line shapes they draw with, and a picture
// of them all.

#include "SymbolKindTestSupport.h"
#include "SymbolTestSupport.h"

#include "Nbx4.Symbol.AttachFangZi.h"
#include "Nbx4.Symbol.AttachText.h"
#include "Nbx4.Symbol.FangZi.h"
#include "Nbx4.Symbol.Text.h"

#include <QDir>

#include <cmath>
#include <functional>

namespace AttachSymbolTest_cpp {

namespace {

class AttachSymbolTest : public SymbolKindTest
{
protected:
    static TGPGraphicsPath InkOf(const TNbx4Symbol &ASymbol)
    {
        TNbx4SymbolPathItems Items;
        for (int32_t i = 0; i < ASymbol.ElementsCount(); ++i) ASymbol.ReadElement(i).AddToSymbolPathes(Items);
        return SymbolPathes_ToSinglePath(Items);
    }
    static bool Finite(const TGPRectF &R)
    {
        return std::isfinite(R.X) && std::isfinite(R.Y) && std::isfinite(R.Width) && std::isfinite(R.Height);
    }
    static void ExpectInside(const TGPRectF &AInk, const TGPRectF &ABounds, float ATol = 0.01f)
    {
        EXPECT_GE(AInk.X, ABounds.X - ATol);
        EXPECT_GE(AInk.Y, ABounds.Y - ATol);
        EXPECT_LE(AInk.GetRight(), ABounds.GetRight() + ATol);
        EXPECT_LE(AInk.GetBottom(), ABounds.GetBottom() + ATol);
    }
    static std::unique_ptr<TNbx4SymbolAttachText> Text(const QString &AText, TNbx4FontUsage AUsage = fuAttachText1)
    {
        TrecNbx4SymbolAttachText Rec;
        Rec.FontUsage = AUsage;
        Rec.SetABCText(AText);
        auto S = std::make_unique<TNbx4SymbolAttachText>(Rec);
        S->Update(false);
        return S;
    }
};

// Short dashed stretches (a short arrow line, the parts beside a wide bracket text) draw a dash cut
// to them or nothing, never outside the bounds; lengths typed without limit draw at most 10,000
// copies spread over the whole length.
TEST_F(AttachSymbolTest, LineShapesStayFiniteInsideAndBounded)
{
    const TGPSizeF Digit {W, H};
    struct Row
    {
        const char *name;
        int32_t kind; // 0 dashed, 1 dashed with arrow, 2 dotted, 3 dashed volta with a wide text
        float length;
        int32_t maxFigures; // -1: not checked
    };
    const Row rows[] = {
        {"dash of 0.3 W", 0, 0.3f * W, 1},
        {"dash of 0.9 W", 0, 0.9f * W, 2},
        {"arrow of 1 mm", 1, 1.0f, -1},
        {"arrow of 2 mm", 1, 2.0f, -1},
        {"arrow of 3.5 mm", 1, 3.5f, -1},
        {"volta of 8 mm", 3, 8.0f, -1},
        {"dashes of 2e9 mm", 0, 2.0e9f, 10000},
        {"dots of 2e9 mm", 2, 2.0e9f, 10000},
    };
    for (const Row &R : rows) {
        SCOPED_TRACE(R.name);
        TGPRectF Box;
        TGPGraphicsPath Path;
        const TGPPointF At {1.0f, 3.0f};
        switch (R.kind) {
        case 0:
        case 1:
            AttachFangZi_CreatePath_DashedLine(Digit, At, R.length, R.kind == 1, false, Box, Path);
            break;
        case 2:
            AttachFangZi_CreatePath_DottedLine(Digit, At, R.length, false, Box, Path);
            break;
        default:
            AttachFangZi_CreatePath_FangZi(
                Digit, At, R.length, true, false, false, u"1.2."_qs, fztpMiddle, false, Box, Path);
        }
        EXPECT_NEAR(Box.Width, R.length, R.length * 1e-6f);
        const TGPRectF Ink = Path.GetBounds();
        ASSERT_TRUE(Finite(Ink));
        if (R.length < 1000.0f) ExpectInside(Ink, Box);
        if (R.maxFigures >= 0) {
            EXPECT_LE(Path.ToQPainterPath().toSubpathPolygons().size(), std::size_t(R.maxFigures));
            if (R.length > 1000.0f) EXPECT_NEAR(Ink.GetRight(), Box.GetRight(), Box.Width * 1e-4f);
        }
    }
    // wave copies are capped too, the strip still reaching the end
    TGPRectF Box, OneBox;
    TGPGraphicsPath Wave, One;
    AttachFangZi_CreatePath_WaveLine(Digit, TGPPointF {}, 2.0e9f, false, false, false, false, false, Box, Wave);
    AttachFangZi_CreatePath_WaveLine(Digit, TGPPointF {}, 3.0f, false, false, false, false, false, OneBox, One);
    EXPECT_FLOAT_EQ(Box.Width, 2.0e9f);
    EXPECT_LE(Wave.GetPointCount(), 10000 * One.GetPointCount());
    // the repeat bracket without count draws nothing for a length not positive
    for (const float L : {0.0f, -4.0f}) {
        AttachFangZi_CreatePath_RepeatNoCount(Digit, TGPPointF {}, L, false, Box, Wave);
        EXPECT_TRUE(Wave.IsEmpty());
        EXPECT_TRUE(Box.Equals(TGPRectF()));
    }
}

TEST_F(AttachSymbolTest, AttachedVoltaKinds)
{
    TrecNbx4SymbolAttachFangZi Rec;
    Rec.SetToDefault(afztFangZi, lscsFull, false);
    EXPECT_EQ(Rec.Text_ABC, u"1."_qs);
    EXPECT_FLOAT_EQ(Rec.Length, 30.0f);
    TNbx4SymbolAttachFangZi Volta(Rec);
    Volta.Update(false);
    EXPECT_EQ(Volta.SymbolType(), sbstAttachFangZi);
    // the 30 mm volta "1." is the volta bracket of the voice
    const auto Voice = TNbx4SymbolFangZi::Create_Full(u"1."_qs, 0.0f, 30.0f);
    Voice->Update(false);
    ExpectRectNear(Volta.Bounds(), Voice->Bounds(), cTol);
    ExpectRectNear(InkOf(Volta).GetBounds(), InkOf(*Voice).GetBounds(), cTol);

    // the same record as a wave line: a wave 30 mm long
    Rec.FangZiType = afztWaveLine;
    Volta.AssignSymbolRec(Rec);
    Volta.Update(false);
    EXPECT_NEAR(Volta.Bounds().Width, 30.0f, cTol);
    EXPECT_NEAR(InkOf(Volta).GetBounds().Width, 30.0f, 0.05f);
    EXPECT_EQ(NonEmptyElementCount(Volta), 1);

    // room taken: above and below, or nothing
    EXPECT_EQ(Volta.Ocupy().Bits, 0);
    TNbx4AttachmentsOcupyTypes Left;
    Left.Add(atotLeft);
    Volta.SetOcupy(Left);
    EXPECT_TRUE(Volta.Ocupy().Include(atotUp) && Volta.Ocupy().Include(atotDown));
    EXPECT_FALSE(Volta.Ocupy().Include(atotLeft));
    // a repeat bracket of no length draws nothing
    Rec.FangZiType = afztRepeatNoCount;
    Rec.Length = 0.0f;
    Volta.AssignSymbolRec(Rec);
    Volta.Update(false);
    EXPECT_EQ(NonEmptyElementCount(Volta), 0);
}

TEST_F(AttachSymbolTest, AttachedTextBuildersWriteOneElement)
{
    TrecNbx4SymbolAttachText Rec;
    const struct
    {
        std::function<void()> build;
        const char16_t *text;
    } rows[] = {
        {[&] { Rec.SetABCTextToArc(12.0f, 7); }, u"{arc:12.0,7}"},
        {[&] { Rec.SetABCTextToGeneralLine(gltDashedFangZi_Left, false, 20.0f, u"2."_qs, fztpEnd); },
            u"{glh:11,20.0,2.,4}"},
        {[&] { Rec.SetABCTextToGeneralLine(gltWaveline, true, 8.5f, QString(), fztpStart); }, u"{glv:3,8.5}"},
        {[&] { Rec.SetABCTextToInsideMeasure(1, 8.0f, u"3"_qs); }, u"{ims:1,8.0,3}"},
        {[&] {
             Rec.SetABCTextToRectangle(TGPSizeF {8.0f, 5.0f}, true, false);
         },
            u"{rct:8.0,5.0,True,False}"},
        {[&] {
             Rec.SetABCTextToScatterText(15.0f, {u"甲乙"_qs, u"丙"_qs});
         },
            u"{sct:15.0,甲乙;丙}"},
        {[&] { Rec.SetABCTextToSolidLine(true, 6.0f); }, u"{slv:6.0}"},
        {[&] { Rec.SetABCTextToWaveLine(false, 6.0f); }, u"{wlh:6.0}"},
        {[&] { Rec.InitializeToRightGrace(Pitches_FromABCText(u"[35g]"_qs), {}); }, u"{hyy:35g}"},
        {[&] { AttachText_InitializeToBarNumber(Rec, 12, 1, {}); }, u"{bny:12,1}"},
        {[&] { Rec.InitializeToNormalText(u"a\"b"_qs, fuPartName, {}); }, nullptr},
    };
    for (const auto &R : rows) {
        R.build();
        if (R.text) EXPECT_EQ(Rec.GetABCText(), QString::fromUtf16(R.text));
        // each reads back as exactly one element
        EXPECT_EQ(GetElementArray_FromABCText(Rec.GetABCText()).size(), 1u) << Rec.GetABCText().toStdString();
    }
    EXPECT_EQ(Rec.FontUsage, fuPartName);
    Rec.SetABCTextFromEscapedText(QString(1200, u'x'));
    EXPECT_EQ(Rec.GetABCText().size(), 1000);
}

TEST_F(AttachSymbolTest, AttachedTextKindTests)
{
    QString S;
    TrecNbx4KeySignature Key;
    // two elements pass no single-element test
    auto Two = Text(u"{cnn:C}abc"_qs);
    EXPECT_FALSE(Two->IsChordName(S));
    EXPECT_FALSE(Two->IsNormalText(S));
    EXPECT_TRUE(Text(u"{cnn:C}"_qs)->IsChordName(S));
    EXPECT_EQ(S, u"C"_qs);

    // key changes: "转" and a key with meters, or a key alone
    EXPECT_TRUE(Text(u"转{1=D,3/4}"_qs)->IsKeyChange(Key));
    EXPECT_EQ(Key.MainKey, 1);
    EXPECT_TRUE(Text(u"{1=E}"_qs)->IsKeyChange(Key));
    EXPECT_EQ(Key.MainKey, 2);
    EXPECT_FALSE(Text(u"{1=D,3/4}"_qs)->IsKeyChange(Key));
    EXPECT_FALSE(Text(u"转调"_qs)->IsKeyChange(Key));

    // part names only in their font
    EXPECT_TRUE(Text(u"Violin"_qs, fuPartName)->IsPartName(S));
    EXPECT_EQ(S, u"Violin"_qs);
    EXPECT_FALSE(Text(u"Violin"_qs)->IsPartName(S));

    // line kinds take vertical from the bounds
    bool bVert = true;
    float Length = 0.0f;
    EXPECT_TRUE(Text(u"{slh:10}"_qs)->IsSolidLine(bVert, Length));
    EXPECT_FALSE(bVert);
    EXPECT_TRUE(Text(u"{slv:10}"_qs)->IsLineSymbol(bVert));
    EXPECT_TRUE(bVert);
    EXPECT_FALSE(Text(u"abc"_qs)->IsLineSymbol(bVert));
    // scattered text: the length is the bounds' width, not the written one
    auto Scatter = Text(u"{sct:1,甲乙丙丁}"_qs);
    QStringList Lines;
    ASSERT_TRUE(Scatter->IsScatterText(Length, Lines));
    EXPECT_NEAR(Length, Scatter->Bounds().Width, cTol);
    EXPECT_GT(Length, 1.5f);
    EXPECT_TRUE(Text(u"abc"_qs)->IsNormalTextOnly());
    EXPECT_FALSE(Text(u"{cnn:C}"_qs)->IsNormalTextOnly());
}

TEST_F(AttachSymbolTest, RectangleFlagsGiveFillOrOutline)
{
    const struct
    {
        const char16_t *text;
        bool stroke;
        bool dashed;
    } rows[] = {
        {u"{rct:8,5,false,true}", false, false},
        {u"{rct:8,5,false,false}", true, false},
        {u"{rct:8,5,true,false}", true, true},
        {u"{els:8,5,true,false}", true, true},
        {u"{els:8,5,false,true}", false, false},
    };
    for (const auto &R : rows) {
        SCOPED_TRACE(QString::fromUtf16(R.text).toStdString());
        auto S = Text(QString::fromUtf16(R.text));
        float Pen = 0.0f;
        bool bDashed = false;
        EXPECT_EQ(S->IsStroke(Pen, bDashed), R.stroke);
        EXPECT_EQ(bDashed, R.dashed);
        TNbx4SymbolPathItems Items;
        AttachText_GetPathes(S->SymbolRec, Items);
        ASSERT_EQ(Items.size(), 1u);
        EXPECT_EQ(Items[0].IsStroke(), R.stroke);
        EXPECT_EQ(Items[0].IsDashed(), R.dashed);
        if (R.stroke) EXPECT_NEAR(Items[0].PenWidth, 0.1f * W, cTol);
        // centred on the attach point
        EXPECT_NEAR(S->Bounds().X + S->Bounds().Width / 2.0f, 0.0f, 0.01f);
    }
}

// A picture of every general line type, the five attached volta kinds and some attached texts,
// written as AttachSymbols.png for looking at; each symbol's ink lies inside its bounds.
TEST_F(AttachSymbolTest, PictureOfAttachedSymbols)
{
    std::vector<std::unique_ptr<TNbx4Symbol>> Symbols;
    for (int32_t t = 0; t <= 16; ++t) {
        TrecNbx4SymbolAttachText Rec;
        Rec.SetABCTextToGeneralLine(
            TNbx4GeneralLineType(t), false, 18.0f, t >= 10 && t <= 15 ? u"1."_qs : QString(), fztpStart);
        Symbols.push_back(std::make_unique<TNbx4SymbolAttachText>(Rec));
    }
    for (const TNbx4AttachFangZiType K : {afztFangZi, afztRepeatNoCount, afztDashedLine, afztLine, afztWaveLine}) {
        TrecNbx4SymbolAttachFangZi Rec;
        Rec.SetToDefault(K, lscsFull, false);
        Rec.Length = 20.0f;
        Symbols.push_back(std::make_unique<TNbx4SymbolAttachFangZi>(Rec));
    }
    for (const QString &T :
        {u"{cnn:Am[7]}"_qs, u"{bny:12,1}"_qs, u"转{1=D}"_qs, u"Piano"_qs, u"{rct:10,6,true,false}"_qs}) {
        TrecNbx4SymbolAttachText Rec;
        Rec.SetABCText(T);
        if (T == u"Piano"_qs) Rec.FontUsage = fuPartName;
        Symbols.push_back(std::make_unique<TNbx4SymbolAttachText>(Rec));
    }
    constexpr float PageWidth = 160.0f, RowHeight = 14.0f, Scale = 12.0f;
    constexpr int32_t PerRow = 5;
    const int32_t RowCount = (int32_t(Symbols.size()) + PerRow - 1) / PerRow;
    std::vector<TGPRectF> Placed;
    for (std::size_t i = 0; i < Symbols.size(); ++i) {
        TNbx4Symbol &S = *Symbols[i];
        S.Update(false);
        const TGPRectF B = S.Bounds();
        ASSERT_GT(B.Width, 0.0f) << i;
        const TGPPointF Cell {5.0f + 31.0f * float(i % PerRow), 3.0f + RowHeight * float(i / PerRow)};
        S.SetPos(TGPPointF {Cell.X - B.X, Cell.Y - B.Y});
        Placed.push_back(TGPRectF {Cell.X, Cell.Y, B.Width, B.Height});
    }
    TTestPicture Picture(PageWidth, RowHeight * float(RowCount) + 3.0f, Scale);
    Picture.Image.fill(0xFFFFFFFF);
    for (const auto &S : Symbols) S->Draw(Picture.Graphics.get(), 1.0f, 1.0f);
    Picture.Graphics.reset();
    Picture.Painter->end();
    Picture.Painter.reset();
    QImage Shown = Picture.Image.copy();
    for (const TGPRectF &B : Placed)
        for (float X = B.X; X < B.GetRight(); X += 0.05f)
            for (const float Y : {B.Y - 0.2f, B.GetBottom() + 0.2f})
                if (Shown.valid(int(X * Scale), int(Y * Scale)))
                    Shown.setPixel(int(X * Scale), int(Y * Scale), 0xFFFF9090);
    EXPECT_TRUE(Shown.save(QDir::current().absoluteFilePath(u"AttachSymbols.png"_qs)));

    constexpr float Tol = 0.15f;
    std::vector<int32_t> InkInside(Placed.size(), 0);
    int32_t Stray = 0;
    for (int Y = 0; Y < Picture.Image.height(); ++Y)
        for (int X = 0; X < Picture.Image.width(); ++X) {
            if (qRed(Picture.Image.pixel(X, Y)) >= 128) continue;
            const float Xm = (float(X) + 0.5f) / Scale, Ym = (float(Y) + 0.5f) / Scale;
            bool bInside = false;
            for (std::size_t i = 0; i < Placed.size(); ++i) {
                const TGPRectF &B = Placed[i];
                if (Xm >= B.X - Tol && Xm <= B.GetRight() + Tol && Ym >= B.Y - Tol && Ym <= B.GetBottom() + Tol) {
                    ++InkInside[i];
                    bInside = true;
                }
            }
            if (!bInside && ++Stray < 5) ADD_FAILURE() << "ink outside every symbol at " << Xm << ", " << Ym;
        }
    EXPECT_EQ(Stray, 0);
    for (std::size_t i = 0; i < Placed.size(); ++i) EXPECT_GT(InkInside[i], 10) << i;
}

} // namespace

namespace {

// The runs of ink along a horizontal line of a path, sampled every 0.01 mm from AFrom to ATo.
std::vector<std::pair<float, float>> InkRuns(const TGPGraphicsPath &APath, float AY, float AFrom, float ATo)
{
    std::vector<std::pair<float, float>> R;
    bool bIn = false;
    for (float x = AFrom; x <= ATo; x += 0.01f) {
        const bool bInk = APath.IsVisible(TGPPointF {x, AY});
        if (bInk && !bIn) R.push_back({x, x});
        if (bInk) R.back().second = x;
        bIn = bInk;
    }
    return R;
}

} // namespace

// The text of a volta bracket at each of its five places: the line leaves a gap of 6 T on each side
// of the text (T = 0.07 H), which starts the line, stands at a quarter, the middle or three quarters
// of it, or ends it; the hooks go down at the ends that have them.
TEST_F(AttachSymbolTest, VoltaBracketTextPlacesAndHooks)
{
    const TGPSizeF Digit {W, H};
    const float T = 0.07f * H, G = 6.0f * T, K = 10.0f * T, L = 40.0f;
    const TGPPointF P {3.0f, 5.0f};
    for (const bool bDashed : {false, true}) {
        SCOPED_TRACE(bDashed ? "dashed" : "solid");
        // The gaps the text leaves in the bracket line, and the text's width they give.
        std::vector<std::pair<float, float>> AGaps;
        std::vector<float> ATextWidths;
        for (int32_t Pos = fztpStart; Pos <= fztpEnd; ++Pos) {
            SCOPED_TRACE(Pos);
            TGPRectF B;
            TGPGraphicsPath Path;
            AttachFangZi_CreatePath_FangZi(Digit, P, L, bDashed, false, false, u"1."_qs, TNbx4FangZiTextPos(Pos), false, B, Path);
            // The bracket line lies K above the bounds' bottom; sampled half a stroke below its top. The
            // text stands across it: its strokes are the short runs there, the line's pieces the long ones.
            const float ALine = B.GetBottom() - K + 0.5f * T;
            auto ARuns = InkRuns(Path, ALine, P.X - 1.0f, P.X + L + 1.0f);
            std::erase_if(ARuns, [](const std::pair<float, float> &R) { return R.second - R.first < 1.0f; });
            // Dashes leave gaps of their own: the gap the text leaves is the widest.
            ASSERT_FALSE(ARuns.empty());
            std::pair<float, float> AGap {P.X, ARuns.front().first};
            for (size_t i = 1; i < ARuns.size(); ++i)
                if (ARuns[i].first - ARuns[i - 1].second > AGap.second - AGap.first) AGap = {ARuns[i - 1].second, ARuns[i].first};
            if (P.X + L - ARuns.back().second > AGap.second - AGap.first) AGap = {ARuns.back().second, P.X + L};
            AGaps.push_back(AGap);
            const float AWidth = AGap.second - AGap.first;
            switch (Pos) {
            case fztpStart:
                EXPECT_NEAR(AGap.first, P.X, 0.02f);
                ATextWidths.push_back(AWidth - G);
                break;
            case fztpEnd:
                EXPECT_NEAR(AGap.second, P.X + L, 0.02f);
                ATextWidths.push_back(AWidth - G);
                break;
            default: {
                const float AAt = P.X + L * 0.25f * float(Pos);
                EXPECT_NEAR((AGap.first + AGap.second) / 2.0f, AAt, 0.03f);
                ATextWidths.push_back(AWidth - 2.0f * G);
            }
            }
        }
        // One text, one width, at every place.
        for (float AWidth : ATextWidths) {
            EXPECT_GT(AWidth, 0.5f);
            EXPECT_NEAR(AWidth, ATextWidths.front(), 0.05f);
        }
    }

    // The hooks: rectangles T wide centred on the ends, K long downwards from the bracket line.
    const std::pair<bool, bool> Hooks[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto &[bLeft, bRight] : Hooks) {
        SCOPED_TRACE(int(bLeft) * 2 + int(bRight));
        TGPRectF B;
        TGPGraphicsPath Path;
        AttachFangZi_CreatePath_FangZi(Digit, P, L, false, bLeft, bRight, QString(), fztpStart, false, B, Path);
        ExpectRectNear(B, TGPRectF {P.X, P.Y, L, K}, cTol);
        const float AMid = P.Y + 0.5f * K;
        EXPECT_EQ(Path.IsVisible(TGPPointF {P.X, AMid}), bLeft);
        EXPECT_EQ(Path.IsVisible(TGPPointF {P.X + L, AMid}), bRight);
        EXPECT_FALSE(Path.IsVisible(TGPPointF {P.X + L / 2.0f, AMid}));
        EXPECT_FALSE(Path.IsVisible(TGPPointF {P.X, P.Y + K + 0.1f}));
        // The line itself runs the whole length.
        const auto ARuns = InkRuns(Path, P.Y + 0.5f * T, P.X - 1.0f, P.X + L + 1.0f);
        ASSERT_EQ(ARuns.size(), 1u);
        EXPECT_NEAR(ARuns.front().first, bLeft ? P.X - T / 2.0f : P.X, 0.02f);
        EXPECT_NEAR(ARuns.front().second, bRight ? P.X + L + T / 2.0f : P.X + L, 0.02f);
    }
}

// The repeat bracket without count: two rings r apart, centred in the width, on a line 0.285 H
// below the top, r = 2.5 W √(L / W / 10), made 0.7 of that when below 2 W or above 5 W.
TEST_F(AttachSymbolTest, RepeatBracketRingsStandByTheLength)
{
    const TGPSizeF Digit {W, H};
    const float T = 0.07f * H;
    const TGPPointF P {2.0f, 3.0f};
    for (const float L : {4.0f * W, 10.0f * W, 30.0f * W, 60.0f * W}) {
        SCOPED_TRACE(L);
        float r = 2.5f * W * std::sqrt(L / W / 10.0f);
        if (r < 2.0f * W) r *= 0.7f;
        if (r > 5.0f * W) r *= 0.7f;
        TGPRectF B;
        TGPGraphicsPath Path;
        AttachFangZi_CreatePath_RepeatNoCount(Digit, P, L, false, B, Path);
        ExpectRectNear(B, TGPRectF {P.X, P.Y, L + T, 0.885f * H}, cTol);
        // Along the rings' centre line: the holes of the two rings are the first and last gaps
        // between ink (the brackets' arms reach the rings' outer edges).
        const auto ARuns = InkRuns(Path, P.Y + 0.285f * H, P.X - 0.5f, P.X + L + T + 0.5f);
        ASSERT_GE(ARuns.size(), 3u);
        const float AHole1 = (ARuns[0].second + ARuns[1].first) / 2.0f;
        const float AHole2 = (ARuns[ARuns.size() - 2].second + ARuns.back().first) / 2.0f;
        EXPECT_NEAR(AHole2 - AHole1, r, 0.03f);
        EXPECT_NEAR((AHole1 + AHole2) / 2.0f, P.X + (L + T) / 2.0f, 0.03f);
        // Each hole is a ring's inside: less than 0.5 H across by about a stroke.
        EXPECT_NEAR(ARuns[1].first - ARuns[0].second, 0.5f * H - T, T);
    }
}

} // namespace AttachSymbolTest_cpp
