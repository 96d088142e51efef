// Keys, tempo marks and keys with meters as glyph paths, and the text symbol's layout of its
// elements.

#include "SymbolKindTestSupport.h"
#include "SymbolTestSupport.h"

#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.FontOfUsage.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.AttachFangZi.h"
#include "Nbx4.Symbol.KeyAndMeters.h"
#include "Nbx4.Symbol.KeySignature.h"
#include "Nbx4.Symbol.Meter.h"
#include "Nbx4.Symbol.Text.h"
#include "Nbx4.TitleBlock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>
#include <utility>

namespace TextSymbolTest_cpp {

namespace {

class TextSymbolTest : public SymbolKindTest
{
protected:
    static float K() { return H / 500.0f; }
    static float RowWidth(TNbx4CoreFontSymbol ARow) { return K() * CoreFontSymbolInfo(ARow).BlackBox.Width; }

    static TGPRectF KeyBox(int32_t AMainKey, int32_t AAccidental, bool bOneIs, TGPGraphicsPath *APath = nullptr)
    {
        TrecNbx4KeySignature Key;
        Key.MainKey = AMainKey;
        Key.Accidental = AAccidental;
        Key.bWithOneIs = bOneIs;
        TrecNbx4SymbolKeySignature Rec;
        Rec.Initialize(Key, 1.0f);
        TGPRectF Box;
        float CenterY = 0.0f;
        TGPGraphicsPath Path;
        SymbolKeySignature_CreatePath(Rec, false, Box, CenterY, Path);
        EXPECT_FLOAT_EQ(CenterY, -H / 2.0f);
        if (APath) *APath = Path;
        return Box;
    }
    static TGPRectF TempoBox(int32_t ATempo, TGPGraphicsPath *APath = nullptr)
    {
        TGPRectF Box;
        float CenterY = 0.0f;
        TGPGraphicsPath Path;
        SymbolTempo_CreatePath(ATempo, tit4th, TGPPointF {3.0f, 10.0f}, false, Box, CenterY, Path);
        if (APath) *APath = Path;
        return Box;
    }
    static TGPRectF TextBox(const QString &AText, TGPGraphicsPath *APath = nullptr)
    {
        TGPRectF Box;
        TGPGraphicsPath Path;
        CreatePath_Text_FromABCText(AText, TGPPointF {0.0f, 0.0f}, Path, false, Box, fuText);
        if (APath) *APath = Path;
        return Box;
    }
};

TEST_F(TextSymbolTest, KeySignatures)
{
    TGPGraphicsPath Path;
    const TGPRectF None = KeyBox(-1, 0, true, &Path);
    EXPECT_TRUE(Path.IsEmpty());
    EXPECT_TRUE((None).Equals(TGPRectF()));

    // the prefix, then the letter 0.1 digit width further right
    const TGPRectF C = KeyBox(0, 0, true, &Path);
    EXPECT_FALSE(Path.IsEmpty());
    EXPECT_NEAR(C.X, 0.0f, cTol);
    EXPECT_NEAR(C.Width, RowWidth(cfsKey_OneIs) + 0.1f * W + RowWidth(cfsKey_C), cTol);
    // the letter is centred on the digits' middle line
    const float LetterHeight = K() * CoreFontSymbolInfo(cfsKey_C).BlackBox.Height;
    EXPECT_GE(C.GetBottom(), -H / 2.0f + LetterHeight / 2.0f - cTol);
    EXPECT_NEAR(Path.GetBounds().GetBottom(), -H / 2.0f + LetterHeight / 2.0f, cGlyphTol);

    // the sharp starts where the prefix ends; the letter follows 0.1 W after it
    const TGPRectF FSharp = KeyBox(3, 1, true);
    EXPECT_NEAR(FSharp.Width, RowWidth(cfsKey_OneIs) + RowWidth(cfsNatural) + 0.1f * W + RowWidth(cfsKey_C), cTol);
    // without a prefix the key starts at the accidental
    const TGPRectF BFlat = KeyBox(6, -1, false);
    EXPECT_NEAR(BFlat.X, 0.0f, cTol);
    EXPECT_NEAR(BFlat.Width, RowWidth(cfsNatural) + 0.1f * W + RowWidth(cfsKey_C), cTol);
}

// The accidental of a key as a reader sees it: 1=♭B shows the flat and 1=#F the sharp of the core
// font, between the prefix and the letter, each centred on the letter's top edge. The key's ink in
// the accidental's columns is compared, pixel by pixel, with the glyph drawn alone where it belongs.
TEST_F(TextSymbolTest, AKeysAccidentalIsItsGlyphCentredOnTheLettersTop)
{
    constexpr float PxPerMM = 20.0f;
    const TGPPointF Origin {1.0f, 9.0f}; // where the key's origin lies in the pictures
    const auto Picture = [&](const TGPGraphicsPath &APath) {
        TTestPicture P(16.0f, 12.0f, PxPerMM);
        P.Graphics->TranslateTransform(Origin.X, Origin.Y);
        TRkGDIPlusPath::PathFill(P.Graphics.get(), APath, 0xFF000000u);
        P.Graphics.reset();
        P.Painter->end();
        return P.Image;
    };
    // The ink's rows and columns within columns [AFrom, ATo) mm of the key's own coordinates.
    const auto InkBox = [&](const QImage &AImage, float AFrom, float ATo) {
        int Top = AImage.height(), Bottom = -1;
        for (int X = int((Origin.X + AFrom) * PxPerMM); X < int((Origin.X + ATo) * PxPerMM); ++X)
            for (int Y = 0; Y < AImage.height(); ++Y)
                if (qAlpha(AImage.pixel(X, Y)) > 127) {
                    Top = std::min(Top, Y);
                    Bottom = std::max(Bottom, Y);
                }
        return std::pair {float(Top) / PxPerMM - Origin.Y, float(Bottom + 1) / PxPerMM - Origin.Y};
    };
    const auto Mismatches = [&](const QImage &A, const QImage &B, float AFrom, float ATo) {
        int N = 0;
        for (int X = int((Origin.X + AFrom) * PxPerMM); X < int((Origin.X + ATo) * PxPerMM); ++X)
            for (int Y = 0; Y < A.height(); ++Y) N += std::abs(qAlpha(A.pixel(X, Y)) - qAlpha(B.pixel(X, Y))) > 64;
        return N;
    };
    const float Prefix = RowWidth(cfsKey_OneIs), Accidental = RowWidth(cfsNatural);
    const float LetterHeight = K() * CoreFontSymbolInfo(cfsKey_C).BlackBox.Height;
    const float LetterTop = -H / 2.0f - LetterHeight / 2.0f;
    // The sharp (+1) or flat (+2) after the natural's code, its right edge at mid-height on its origin.
    const auto Glyph = [&](int32_t AStep) {
        TrecNbx4CoreFontSymbolInfoItem Info = CoreFontSymbolInfo(cfsNatural);
        Info.Unicode = char16_t(Info.Unicode + AStep);
        TGPGraphicsPath Path;
        SymbolGlyph_CreatePath(Info, TGPSizeF {Accidental, K() * Info.BlackBox.Height}, false, Path);
        TRkGDIPlusPath::PathTranslate(Path, Prefix + Accidental, LetterTop);
        return Picture(Path);
    };
    const QImage Sharp = Glyph(1), Flat = Glyph(2);
    const struct
    {
        const char *Name;
        int32_t MainKey, Accidental;
        const QImage &Drawn, &NotDrawn;
    } Cases[] = {{"1=bB", 6, -1, Flat, Sharp}, {"1=#F", 3, 1, Sharp, Flat}};
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        TGPGraphicsPath Path;
        KeyBox(C.MainKey, C.Accidental, true, &Path);
        const QImage Key = Picture(Path);
        const float From = Prefix + 0.02f, To = Prefix + Accidental - 0.02f;
        // The same pixels but for a row or column flipped along an edge by a float's last bit.
        EXPECT_LE(Mismatches(Key, C.Drawn, From, To), 20);
        EXPECT_GT(Mismatches(Key, C.NotDrawn, From, To), 400);
        // The letter stands on the digits' middle line, its top where the accidental's middle is.
        const auto [Top, Bottom]
            = InkBox(Key, Prefix + Accidental + 0.1f * W, Prefix + Accidental + 0.1f * W + RowWidth(cfsKey_C));
        EXPECT_NEAR(Top, LetterTop, 0.1f);
        EXPECT_NEAR((Top + Bottom) / 2.0f, -H / 2.0f, 0.1f);
    }
}

TEST_F(TextSymbolTest, TempoMarks)
{
    for (const int32_t Bad : {9, 501}) {
        TGPGraphicsPath Path;
        EXPECT_TRUE((TempoBox(Bad, &Path)).Equals(TGPRectF()));
        EXPECT_TRUE(Path.IsEmpty());
    }
    TGPGraphicsPath Path;
    const TGPRectF Sixty = TempoBox(60, &Path);
    EXPECT_FALSE(Path.IsEmpty());
    EXPECT_NEAR(Sixty.X, 3.0f, cTol);
    EXPECT_NEAR(Sixty.Width, RowWidth(cfsTempo_4th) + 2.0f * 400.0f * K(), cTol);
    // three digits: one digit glyph wider
    EXPECT_NEAR(TempoBox(100).Width - Sixty.Width, 400.0f * K(), cTol);
    // the digits stand one digit high about the mark's line
    const TGPRectF Ink = Path.GetBounds();
    EXPECT_LT(Ink.GetTop(), 10.0f - H / 2.0f + cGlyphTol);
    EXPECT_LT(Ink.GetRight(), Sixty.GetRight() + cGlyphTol);
}

TEST_F(TextSymbolTest, KeyAndMetersStandOneDigitWidthApart)
{
    TrecNbx4KeyAndMeters Value;
    Value.SetToInvalid();
    TGPRectF Box;
    TGPGraphicsPath Path;
    SymbolKeyAndMeters_CreatePath(Value, TGPPointF {5.0f, 20.0f}, false, Box, Path);
    EXPECT_TRUE(Path.IsEmpty());
    EXPECT_TRUE(Box.IsEmptyArea());

    Value.Key.MainKey = 0;
    Value.Key.bWithOneIs = true;
    SymbolKeyAndMeters_CreatePath(Value, TGPPointF {5.0f, 20.0f}, false, Box, Path);
    const float KeyWidth = Box.Width;
    Value.Meters = {TrecNbx4Meter::Create(2, 4), TrecNbx4Meter::Create(3, 4)};
    SymbolKeyAndMeters_CreatePath(Value, TGPPointF {5.0f, 20.0f}, false, Box, Path);
    TrecNbx4SymbolMeter Meter;
    const float MeterWidth = GetBounds(Meter).Width;
    EXPECT_NEAR(Box.X, 5.0f, cTol);
    EXPECT_NEAR(Box.Width, KeyWidth + W + MeterWidth + W + MeterWidth, cTol);
    // the meters' fraction lines lie on the point's line
    EXPECT_NEAR(Box.Y + Box.Height / 2.0f, 20.0f, 0.01f);
}

// The application's scales for tempo marks and for key-and-meters shrink or grow the mark, box and
// ink alike, about the left edge of the page (x = 0) and the mark's middle line, which stays.
TEST_F(TextSymbolTest, TheApplicationsScalesResizeTempoAndKeyAndMetersAboutTheirMiddleLine)
{
    TrecNbx4KeyAndMeters Value;
    Value.SetToInvalid();
    Value.Key.MainKey = 0;
    Value.Key.bWithOneIs = true;
    Value.Meters = {TrecNbx4Meter::Create(3, 4)};
    const auto KeyAndMetersBox = [&Value](TGPGraphicsPath *APath) {
        TGPRectF Box;
        SymbolKeyAndMeters_CreatePath(Value, TGPPointF {5.0f, 20.0f}, false, Box, *APath);
        return Box;
    };
    auto &G = Nbx4Globals().AppOptions.General;
    const float SavedTempo = G.ScaleForTempo, SavedKey = G.ScaleForKeyAndMeter;
    G.ScaleForTempo = 1.0f;
    G.ScaleForKeyAndMeter = 1.0f;
    TGPGraphicsPath TempoInk1, KeyInk1;
    const TGPRectF Tempo1 = TempoBox(120, &TempoInk1), Key1 = KeyAndMetersBox(&KeyInk1);
    for (const float Scale : {0.5f, 1.2f}) {
        SCOPED_TRACE(Scale);
        G.ScaleForTempo = Scale;
        G.ScaleForKeyAndMeter = 1.0f;
        TGPGraphicsPath TempoInk, KeyInk;
        const TGPRectF Tempo = TempoBox(120, &TempoInk);
        EXPECT_TRUE(KeyAndMetersBox(&KeyInk).Equals(Key1));
        G.ScaleForTempo = 1.0f;
        G.ScaleForKeyAndMeter = Scale;
        const TGPRectF Key = KeyAndMetersBox(&KeyInk);
        EXPECT_TRUE(TempoBox(120).Equals(Tempo1));
        for (const auto &[Now, Before, Ink, InkBefore] : {std::tuple {Tempo, Tempo1, &TempoInk, &TempoInk1},
                 std::tuple {Key, Key1, &KeyInk, &KeyInk1}}) {
            EXPECT_NEAR(Now.X, Before.X * Scale, cTol);
            EXPECT_NEAR(Now.Width, Before.Width * Scale, cTol);
            EXPECT_NEAR(Now.Height, Before.Height * Scale, cTol);
            EXPECT_NEAR(Now.Y + Now.Height / 2.0f, Before.Y + Before.Height / 2.0f, cTol);
            EXPECT_NEAR(Ink->GetBounds().Width, InkBefore->GetBounds().Width * Scale, cGlyphTol);
        }
    }
    G.ScaleForTempo = SavedTempo;
    G.ScaleForKeyAndMeter = SavedKey;
}

TEST_F(TextSymbolTest, ChordNames)
{
    const TGPRectF Plain = TextBox(u"{cnn:C}"_qs);
    ASSERT_GT(Plain.Width, 0.0f);
    // maj7 is no key: a small superscript, raised above the baseline
    TGPGraphicsPath Super, Inline;
    const TGPRectF SuperBox = TextBox(u"{cnn:[maj7]}"_qs, &Super);
    const TGPRectF InlineBox = TextBox(u"{cnn:maj7}"_qs, &Inline);
    EXPECT_LT(Super.GetBounds().GetBottom(), Inline.GetBounds().GetBottom() - 1.0f);
    EXPECT_LT(SuperBox.Width, 0.8f * InlineBox.Width);
    EXPECT_NEAR(TextBox(u"{cnn:C[maj7]}"_qs).Width, Plain.Width + SuperBox.Width, 0.01f);
    // a key in brackets is one glyph on the baseline
    EXPECT_GT(TextBox(u"{cnn:C[#]}"_qs).Width, Plain.Width);

    // "[frame]" draws no frame; "[frame4]" a ring, and the whole at 0.85
    EXPECT_TRUE(TextBox(u"{cnn:[frame]C}"_qs).Equals(Plain));
    TGPGraphicsPath Framed;
    const TGPRectF Frame4 = TextBox(u"{cnn:[frame4]C}"_qs, &Framed);
    EXPECT_NEAR(Frame4.Width, 0.85f * (Plain.Width + 1.4f), cTol);
    EXPECT_NEAR(Frame4.Height, 0.85f * (H + 1.4f), cTol);
    EXPECT_NEAR(Frame4.X, 0.85f * (Plain.X - 0.7f), cTol);
    EXPECT_TRUE(Framed.IsVisible(TGPPointF {Frame4.X + 0.05f, Frame4.Y + Frame4.Height / 2.0f}));

    // a part of no width stays where it is: the bounds remain numbers
    for (const QString T : {u"{cnn:C[ ,7]}"_qs, u"{cnn:C[,7]}"_qs, u"{cnn:C[9,]}"_qs}) {
        const TGPRectF Box = TextBox(T);
        EXPECT_TRUE(std::isfinite(Box.X) && std::isfinite(Box.Width) && Box.Width > 0.0f) << T.toStdString();
    }
}

TEST_F(TextSymbolTest, BarNumbersAndMarks)
{
    // a braced pair is an empty box standing on the middle line
    TGPGraphicsPath Path;
    const TGPRectF Box = TextBox(u"{bny:{6,4},1}"_qs, &Path);
    ExpectRectNear(Box, TGPRectF {0.0f, -4.0f, 6.0f, 4.0f}, cTol);
    EXPECT_TRUE(Path.IsVisible(TGPPointF {0.0f, -2.0f}));
    EXPECT_FALSE(Path.IsVisible(TGPPointF {3.0f, -2.0f}));

    // frame 13: a filled rounded box with the number cut out of it
    const TGPRectF Filled = TextBox(u"{bny:88,13}"_qs, &Path);
    TGPGraphicsPath Number;
    MusicFont_GetCachedTextPath_AtPos(fuText, u"88"_qs, TGPPointF {0.7f, 0.0f}, rpLeftBottom, Number);
    int32_t InNumber = 0, Cut = 0;
    const TGPRectF NumberInk = Number.GetBounds();
    for (float Y = NumberInk.Y; Y < NumberInk.GetBottom(); Y += 0.05f)
        for (float X = NumberInk.X; X < NumberInk.GetRight(); X += 0.05f)
            if (Number.IsVisible(TGPPointF {X, Y})) {
                ++InNumber;
                Cut += Path.IsVisible(TGPPointF {X, Y}) ? 0 : 1;
            }
    EXPECT_GT(InNumber, 20);
    EXPECT_GE(Cut, InNumber * 98 / 100); // all but the flattening at the curves
    EXPECT_TRUE(Path.IsVisible(TGPPointF {Filled.X + Filled.Width / 2.0f, Filled.Y + 0.2f}));

    // circles (5, 11 and 17) around one digit: the box is a square
    for (const QString T : {u"{bny:1,5}"_qs, u"{bny:1,11}"_qs, u"{bny:1,17}"_qs}) {
        const TGPRectF Square = TextBox(T);
        EXPECT_NEAR(Square.Width, Square.Height, cTol) << T.toStdString();
    }

    // a mark inside a measure is at least 5 mm long
    EXPECT_NEAR(TextBox(u"{ims:0,2,0}"_qs).Width, 5.0f, cTol);
    EXPECT_NEAR(TextBox(u"{ims:1,12,0}"_qs).Width, 12.0f, cTol);

    EXPECT_EQ(GetABCText_BarNumber(7, 1, 3), u"{bny:007,1}"_qs);
    EXPECT_EQ(GetABCText_PureNote(TrecNbx4MusicPureNote {}), u"1"_qs);
}

TEST_F(TextSymbolTest, ElementsFollowEachOther)
{
    EXPECT_TRUE((TextBox(QString())).Equals(TGPRectF()));
    const TGPRectF Word = TextBox(u"ab"_qs);
    const TGPRectF Blanked = TextBox(u"ab\\s\\sab"_qs);
    const float Blank = GetFontSizeOfUsage(fuText) / 4.0f;
    EXPECT_NEAR(Blanked.Width, 2.0f * Word.Width + 2.0f * Blank, 0.01f);
    EXPECT_NEAR(TextBox(u"ab{GAP:3}ab"_qs).Width, 2.0f * Word.Width + 3.0f, 0.01f);
    // the text's middle line is the point's line
    EXPECT_NEAR(Word.Y + Word.Height / 2.0f, 0.0f, 0.01f);
}

TEST_F(TextSymbolTest, TheSymbolStandsOnTheDigitsMiddleLine)
{
    TrecNbx4ABCParseInfo_Text Info;
    const QString T = u"\"{J=96}渐慢\""_qs;
    int32_t Last = -1;
    ASSERT_TRUE(ABC_SymbolText_Parse(T, TRkRange::Create(0, int32_t(T.size())), true, Last, Info));
    auto Symbol = ABC_SymbolText_CreateSymbol(&Info);
    ASSERT_TRUE(Symbol);
    EXPECT_EQ(Symbol->SymbolType(), sbstText);
    EXPECT_EQ(static_cast<TNbx4SymbolText &>(*Symbol).Text(), u"{J=96}渐慢"_qs);
    Symbol->Update(false);
    const TGPRectF Box = Symbol->Bounds();
    EXPECT_NEAR(Box.X, 0.0f, cTol);
    EXPECT_NEAR(Box.Y + Box.Height / 2.0f, -H / 2.0f, 0.3f);
    EXPECT_EQ(NonEmptyElementCount(*Symbol), 1);
    // any other record makes no text symbol
    TrecNbx4ABCParseInfo_SymbolHeader Other;
    EXPECT_FALSE(ABC_SymbolText_CreateSymbol(&Other));
}

TEST_F(TextSymbolTest, LineShapes)
{
    const TGPSizeF Digit {W, H};
    TGPRectF Box;
    TGPGraphicsPath Path;
    // a dashed line of 10 digit widths: 11 dashes, the last ending at the end
    AttachFangZi_CreatePath_DashedLine(Digit, TGPPointF {1.0f, 2.0f}, 10.0f * W, false, false, Box, Path);
    EXPECT_EQ(Path.ToQPainterPath().toSubpathPolygons().size(), 11u);
    EXPECT_NEAR(Path.GetBounds().GetRight(), 1.0f + 10.0f * W, cTol);
    // a short dotted line still has its two end dots
    AttachFangZi_CreatePath_DottedLine(Digit, TGPPointF {0.0f, 0.0f}, 0.4f * W, false, Box, Path);
    EXPECT_EQ(Path.ToQPainterPath().toSubpathPolygons().size(), 2u);
    // arrow tips on the centre line, wherever the figure starts
    const float T = 0.07f * H;
    AttachFangZi_CreatePath_DashedLine(Digit, TGPPointF {0.0f, 5.0f}, 20.0f, true, false, Box, Path);
    EXPECT_TRUE(Path.IsVisible(TGPPointF {19.9f, 5.0f + 3.0f * T}));
    AttachFangZi_CreatePath_WaveLine(Digit, TGPPointF {0.0f, 5.0f}, 20.0f, false, false, false, true, false, Box, Path);
    EXPECT_TRUE(Path.IsVisible(TGPPointF {19.9f, Box.Y + Box.Height / 2.0f}));
    // a type above 16 draws nothing
    AttachFangZi_CreatePath_GeneralLine(TNbx4GeneralLineType(17), Digit, TGPPointF {0.0f, 0.0f}, 20.0f, false, true,
        true, QString(), fztpStart, false, Box, Path);
    EXPECT_TRUE(Path.IsEmpty());
    EXPECT_TRUE((Box).Equals(TGPRectF()));
    // arcs: styles 5 to 9 are flat, 1 to 4 and 6 to 9 carry an end; any other style is 0
    auto ArcOf = [&](int32_t AStyle, TGPGraphicsPath &APath) {
        TGPRectF ArcBox;
        AttachFangZi_CreatePath_Arc(TGPPointF {1.0f, 2.0f}, AStyle, 20.0f, false, ArcBox, APath);
        return ArcBox;
    };
    TGPGraphicsPath Plain, Flat, FlatDot, Twelve;
    const TGPRectF PlainBox = ArcOf(0, Plain);
    ArcOf(5, Flat);
    ArcOf(7, FlatDot);
    const TGPRectF TwelveBox = ArcOf(12, Twelve);
    EXPECT_FALSE(Plain.IsEmpty());
    EXPECT_NEAR(PlainBox.X, 1.0f, 0.05f);
    EXPECT_NEAR(PlainBox.Width, 20.0f, 0.1f);
    EXPECT_TRUE(TwelveBox.Equals(PlainBox));
    EXPECT_EQ(Twelve.GetPointCount(), Plain.GetPointCount());
    EXPECT_NE(Flat.GetPointCount(), Plain.GetPointCount());
    EXPECT_GT(FlatDot.GetPointCount(), Flat.GetPointCount()); // the dot at its top
    AttachFangZi_CreatePath_Arc(TGPPointF {0.0f, 0.0f}, 0, 0.0f, false, Box, Path);
    EXPECT_TRUE(Path.IsEmpty());
    // rectangles and ellipses without area draw nothing
    AttachFangZi_CreatePath_Rectangle(TGPPointF {0.0f, 0.0f}, TGPSizeF {0.0f, 4.0f}, false, false, false, Box, Path);
    EXPECT_TRUE(Path.IsEmpty());
}

TEST_F(TextSymbolTest, SpreadTextsAndColumns)
{
    TGPGraphicsPath Path, Natural;
    const TGPRectF NaturalBox
        = MusicFont_GetCachedTextPath_AtPos(fuText, u"甲乙丙"_qs, TGPPointF {2.0f, 3.0f}, rpLeftTop, Natural);
    // spread: the first character at the left edge, the last ending at the right edge
    const float Wide = NaturalBox.Width + 20.0f;
    const TGPRectF Box
        = TitleBlock_CreatePath_ScatterAlignedText(u"甲乙丙"_qs, fuText, TGPPointF {2.0f, 3.0f}, Wide, false, Path);
    ExpectRectNear(Box, TGPRectF {2.0f, 3.0f, Wide, NaturalBox.Height}, cTol);
    const TGPRectF Ink = Path.GetBounds(), NaturalInk = Natural.GetBounds();
    EXPECT_NEAR(Ink.X, NaturalInk.X, 0.01f);
    EXPECT_NEAR(Ink.GetRight(), NaturalInk.GetRight() + 20.0f, 0.05f);
    // too narrow to spread: the text as it is, centred in the width
    TitleBlock_CreatePath_ScatterAlignedText(u"甲乙丙"_qs, fuText, TGPPointF {2.0f, 3.0f}, 4.0f, false, Path);
    EXPECT_NEAR(Path.GetBounds().X + Path.GetBounds().Width / 2.0f, 4.0f, 0.3f);

    // a column: every line spread to the widest, one line spacing apart
    const QStringList Names = {u"甲乙"_qs, u"丙丁戊己"_qs};
    const TGPRectF Column
        = TitleBlock_CreatePath_MultiLineText(fuText, Names, TGPPointF {0.0f, 0.0f}, 0.0f, false, Path);
    const float S = GetFontInfoPtrOfUsage(fuText)->LineSpacing;
    TGPGraphicsPath Unused;
    EXPECT_NEAR(Column.Width,
        MusicFont_GetCachedTextPath_AtPos(fuText, Names[1], TGPPointF {}, rpLeftTop, Unused, true).Width, cTol);
    EXPECT_NEAR(Column.Height, 2.0f * S, cTol);
    EXPECT_NEAR(TitleBlock_CreatePath_MultiLineText(fuText, Names, TGPPointF {}, 40.0f, true, Path).Width, 40.0f, cTol);
}

} // namespace

} // namespace TextSymbolTest_cpp
