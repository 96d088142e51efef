#include "GfxTestSupport.h"
#include "Nbx4TestGlobals.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Nbx4.Basic.GfxGlobals.h"
#include "Nbx4.Basic.MusicFont.h"

#include <gtest/gtest.h>

namespace MusicFontTest_cpp {

namespace {

const QString DejaVu = QStringLiteral("DejaVu Sans");

// A music font of its own (only the core slot set) and a measuring graphics in millimetres.
class MusicFontTest : public Nbx4GlobalsTest
{
protected:
    MusicFontTest() { Graphics.SetPageUnit(UnitMillimeter); }

    TGPGraphics *G() { return &Graphics; }

    TrecNbx4CoreFontSymbolInfoItem RowWithCode(TNbx4CoreFontSymbol ASymbol, char16_t ACode)
    {
        TrecNbx4CoreFontSymbolInfoItem Info = CoreFontSymbolInfo(ASymbol);
        Info.Unicode = ACode;
        return Info;
    }

    TGPRectF GlyphBounds(char16_t ACode, float AWidth, float AHeight)
    {
        TGPGraphicsPath Path;
        return Font.CreatePath_CoreFont_Char(G(), RowWithCode(cfsDigit0, ACode), TGPSizeF {AWidth, AHeight}, Path);
    }

    TGPRectF TextBounds(TNbx4FontUsage AUsage, const QString &AText, const TGPPointF &APt, TTextRectPos APos)
    {
        TGPGraphicsPath Path;
        return Font.GetCachedTextPath_AtPos(G(), AUsage, AText, APt, APos, Path);
    }

    // The ink of a text of one usage laid out on its own.
    TGPRectF InkOf(TNbx4FontUsage AUsage, const QString &AText, const TGPPointF &APt, TTextRectPos APos)
    {
        TGPGraphicsPath Path;
        Font.GetTextPath_AtPos_NoCached(G(), AUsage, AText, APt, APos, Path);
        return Path.GetBounds();
    }

    TGPGraphics Graphics;
    TNbx4MusicFont Font;
};

} // namespace

// ---- Slots ----------------------------------------------------------------------------------

TEST_F(MusicFontTest, CoreFontIsLoadedFromTheResourceIntoSlotCoreAtSixMillimetres)
{
    const TrecNbx4CachedFontInfoItem *Core = Font.GetCoreFont_FontInfoPtr();
    ASSERT_TRUE(Core->IsAssigned());
    EXPECT_EQ(Core->FamilyName, QStringLiteral("Numbrix Core"));
    EXPECT_EQ(Core->FamilyName_Init, QStringLiteral("Numbrix Core"));
    EXPECT_FLOAT_EQ(Core->Font->GetSize(), 6.0f);
    EXPECT_EQ(Core->Font->GetUnit(), UnitMillimeter);
    EXPECT_NEAR(Core->FontSizePerDesignUnit, 0.006f, 1e-7f);
    EXPECT_NEAR(Core->WinAscent, 3.0f, 1e-5f);
    EXPECT_NEAR(Core->WinDescent, 0.0f, 1e-6f);
    EXPECT_EQ(Font.GetCoreFont(), Core->Font);
    for (int32_t U = fuDefault; U < Nbx4FontUsageCount; ++U)
        EXPECT_FALSE(Font.GetFontInfoPtr(TNbx4FontUsage(U))->IsAssigned()) << U;
    // Neither the usage nor fuDefault has a font yet.
    EXPECT_EQ(Font.GetFont(fuLyric), nullptr);
}

TEST_F(MusicFontTest, UnsetUsageGivesTheDefaultFontButItsOwnEmptySlot)
{
    Font.FontInfoArray_Set(fuDefault, DejaVu, FontStyleRegular, 3.5f);
    ASSERT_NE(Font.GetFont(fuDefault), nullptr);
    EXPECT_EQ(Font.GetFont(fuLyric), Font.GetFont(fuDefault));
    EXPECT_FALSE(Font.GetFontInfoPtr(fuLyric)->IsAssigned());
}

TEST_F(MusicFontTest, SlotsOfTheSameNameStyleAndSizeWithinTolerenceShareOneFont)
{
    struct TCase
    {
        TGPFontStyle Style;
        float Size;
        bool bShared;
    };
    for (const TCase &C : {TCase {FontStyleRegular, 3.505f, true}, TCase {FontStyleRegular, 3.52f, false},
             TCase {FontStyleBold, 3.5f, false}}) {
        SCOPED_TRACE(testing::Message() << "style " << C.Style << ", size " << C.Size);
        TNbx4MusicFont F;
        F.FontInfoArray_Set(fuLyric, DejaVu, FontStyleRegular, 3.5f);
        F.FontInfoArray_Set(fuText, DejaVu, C.Style, C.Size);
        EXPECT_EQ(F.GetFont(fuLyric) == F.GetFont(fuText), C.bShared);
        if (C.bShared) {
            const TrecNbx4FontInfos Infos = F.GetFontInfos();
            EXPECT_EQ(Infos[fuText], Infos[fuLyric]);
            EXPECT_EQ(Infos[fuText], TrecNbx4FontInfo::Create(DejaVu, FontStyleRegular, 3.5f));
        }
    }
}

TEST_F(MusicFontTest, SlotsOfTheSameFamilyObjectShareOneFont)
{
    const IGPFontFamily Core = Font.GetCoreFont()->GetFamily();
    Font.FontInfoArray_Set(fuIntro, Core, FontStyleRegular, 6.004f);
    EXPECT_EQ(Font.GetFont(fuIntro), Font.GetCoreFont());
    EXPECT_EQ(Font.FontInfoArray_IndexOf(Core, FontStyleRegular, 5.995f), int32_t(fuCore));
    EXPECT_EQ(Font.FontInfoArray_IndexOf(Core, FontStyleRegular, 6.02f), -1);
}

TEST_F(MusicFontTest, UnknownFamilyKeepsTheAskedNameAndOpensArial)
{
    Font.FontInfoArray_Set(fuMemo1, QStringLiteral("No Such Family"), FontStyleItalic, 3.0f);
    const TrecNbx4CachedFontInfoItem *Slot = Font.GetFontInfoPtr(fuMemo1);
    ASSERT_TRUE(Slot->IsAssigned());
    EXPECT_EQ(Slot->FamilyName_Init, QStringLiteral("No Such Family"));
    EXPECT_EQ(Slot->FamilyName, QStringLiteral("Arial"));
    EXPECT_FALSE(Slot->Check());
}

TEST_F(MusicFontTest, FontInfosReportEmptySlotsAsEmpty)
{
    const TrecNbx4FontInfos Infos = Font.GetFontInfos();
    EXPECT_EQ(Infos[fuCore], TrecNbx4FontInfo::Create(QStringLiteral("Numbrix Core"), FontStyleRegular, 6.0f));
    EXPECT_EQ(Infos[fuTitle], TrecNbx4FontInfo::Create(QString(), 0, 0.0f));
    EXPECT_EQ(Font.FontInfoArray_IndexOf(QString(), 0, 0.0f), -1);
}

TEST_F(MusicFontTest, CodePointExistsOnlyForInkedGlyphsOfTheCoreFont)
{
    struct TCase
    {
        char32_t Code;
        bool bExists;
    };
    for (const TCase &C : {TCase {0x0020, true}, TCase {0x00A0, true}, TCase {0x0030, true}, TCase {0xF77F, false},
             TCase {0x4E2D, false}})
        EXPECT_EQ(Font.CodePointExsitsForCoreFont(C.Code), C.bExists) << std::hex << uint32_t(C.Code);
}

// ---- Glyph paths ----------------------------------------------------------------------------

TEST_F(MusicFontTest, EveryTableGlyphFillsTheBlackBoxAskedForWithItsReferencePointOnTheOrigin)
{
    const TGPSizeF Size {1.7f, 2.3f};
    for (int32_t Row = 0; Row < CoreFontSymbolCount; ++Row) {
        const TrecNbx4CoreFontSymbolInfoItem &Info = CoreFontSymbolInfoArray()[std::size_t(Row)];
        SCOPED_TRACE(testing::Message() << "row " << Row << " " << Info.ShortName.toStdString());
        TGPGraphicsPath Path;
        const TGPRectF Bounds = Font.CreatePath_CoreFont_Char(G(), Info, Size, Path);
        // The box with the reference point on the origin, design Y upward turned downward.
        const TGPRectF Want {(Info.BlackBox.X - Info.RefPt.X) / Info.BlackBox.Width * Size.Width,
            (Info.RefPt.Y - Info.BlackBox.Y) / Info.BlackBox.Height * Size.Height, Size.Width, Size.Height};
        // The outlines fill their boxes to within a design unit or so.
        const float TolX = 1.5f * Size.Width / Info.BlackBox.Width;
        const float TolY = 1.5f * Size.Height / Info.BlackBox.Height;
        ASSERT_FALSE(Path.IsEmpty());
        const TGPRectF Ink = Path.GetBounds();
        for (const TGPRectF &R : {Bounds, Ink}) {
            EXPECT_NEAR(R.X, Want.X, TolX);
            EXPECT_NEAR(R.GetRight(), Want.GetRight(), TolX);
            EXPECT_NEAR(R.Y, Want.Y, TolY);
            EXPECT_NEAR(R.GetBottom(), Want.GetBottom(), TolY);
        }
    }
}

TEST_F(MusicFontTest, NoteDigitCodeIsTheDigitRowPlusNineTimesTheFacePlusTheDigit)
{
    struct TCase
    {
        TNbx4DigitFace Face;
        TNbx4Digit Digit;
        char16_t Code;
    };
    const TGPSizeF Size {2.4f, 3.0f};
    for (const TCase &C : {TCase {dfFace0, Digit0, 0x0030}, TCase {dfFace3, DigitDrum, 0x0053},
             TCase {dfFace1, Digit2, 0x003B}, TCase {dfFace2, Digit7, 0x0049}}) {
        SCOPED_TRACE(testing::Message() << "face " << int(C.Face) << ", digit " << int(C.Digit));
        const TGPGraphicsPath Path = Font.CreatePath_NoteDigit(G(), C.Digit, C.Face, Size);
        EXPECT_GE(Font.CachedCoreCharPathArray_IndexOf({C.Code, Size}), 0);
        TGPGraphicsPath Direct;
        float Sx = 0, Sy = 0;
        Font.CreatePath_CoreFont_Char_NoCached(G(), RowWithCode(cfsDigit0, C.Code), Size, Direct, Sx, Sy);
        ExpectRectNear(Path.GetBounds(), Direct.GetBounds(), 1e-5f);
    }
    EXPECT_EQ(Font.CachedCoreCharPathArray_GetItemCount(), 4);

    // The digit stands on the origin, centred on it.
    const TGPRectF Zero = Font.CreatePath_NoteDigit(G(), Digit0, dfFace0, Size).GetBounds();
    EXPECT_NEAR(Zero.GetBottom(), 0.0f, 0.02f);
    EXPECT_NEAR(Zero.X + Zero.Width / 2, 0.0f, 0.02f);
    EXPECT_GT(Zero.Height, 2.85f);
}

TEST_F(MusicFontTest, AccidentalsUseTheNaturalsBoxAndNoneGivesNoPath)
{
    EXPECT_TRUE(Font.CreatePath_Accidental(G(), ssNone, 1.0f, 3.0f).IsEmpty());
    EXPECT_EQ(Font.CachedCoreCharPathArray_GetItemCount(), 0);
    struct TCase
    {
        TNbx4Accidental Accidental;
        char16_t Code;
    };
    for (const TCase &C : {TCase {ssSharp, 0x0022}, TCase {ssFlat, 0x0023}, TCase {ssNatural, 0x0021}}) {
        const TGPGraphicsPath Path = Font.CreatePath_Accidental(G(), C.Accidental, 1.0f, 3.0f);
        EXPECT_FALSE(Path.IsEmpty());
        EXPECT_GE(Font.CachedCoreCharPathArray_IndexOf({C.Code, TGPSizeF {1.0f, 3.0f}}), 0) << int(C.Accidental);
        // Nothing lies right of the reference point (the right edge).
        EXPECT_LE(Path.GetBounds().GetRight(), 0.02f);
    }
    TGPGraphicsPath Natural;
    const TGPRectF Box = Font.CreatePath_CoreFont_Char(G(), CoreFontSymbolInfo(cfsNatural), {1.0f, 3.0f}, Natural);
    ExpectRectNear(Box, TGPRectF {-1.0f, -3.0f * 296.0f / 593.0f, 1.0f, 3.0f}, 1e-5f);
}

TEST_F(MusicFontTest, ScriptGlyphsFillTheirRectangle)
{
    struct TCase
    {
        TGPRectF Rect;
        TGPGraphicsPath (TNbx4MusicFont::*Create)(TGPGraphics *, const TGPRectF &);
    };
    for (const TCase &C : {TCase {{10, 20, 0.8f, 0.5f}, &TNbx4MusicFont::CreateScriptDot},
             TCase {{10, 20, 3.0f, 0.3f}, &TNbx4MusicFont::CreateScriptLine_Horz},
             TCase {{10, 20, 0.3f, 3.0f}, &TNbx4MusicFont::CreateScriptLine_Vert}}) {
        const TGPGraphicsPath Path = (Font.*C.Create)(G(), C.Rect);
        ExpectRectNear(Path.GetBounds(), C.Rect, 0.03f);
    }
}

TEST_F(MusicFontTest, GlyphSizedRelativeToADigitKeepsItsProportions)
{
    TGPGraphicsPath Path;
    const TGPRectF Bounds = Font.CreatePath_CoreFont_Char(G(), CoreFontSymbolInfo(cfsDunYin), {2.4f, 3.0f}, 0.5f, Path);
    EXPECT_NEAR(Bounds.Width, 226.0f * 2.4f / 400.0f * 0.5f, 1e-5f);
    EXPECT_NEAR(Bounds.Height, 318.0f * 2.4f / 400.0f * 0.5f, 1e-5f);
}

TEST_F(MusicFontTest, DrumNoteWithoutCharacterIsTheDrumMarkDigit)
{
    const TGPSizeF Size {2.4f, 3.0f};
    const TGPGraphicsPath Drum = Font.CreatePath_NoteDigit_Drum(G(), TrecNbx4DrumPitch {}, Size);
    ASSERT_FALSE(Drum.IsEmpty());
    ExpectRectNear(Drum.GetBounds(), Font.CreatePath_NoteDigit(G(), DigitDrum, dfFace0, Size).GetBounds(), 1e-5f);
}

TEST_F(MusicFontTest, DrumCharacterOfTheCoreFontIsScaledThenMovedByTheDigitSize)
{
    TrecNbx4DocOptionsParam_DrumPitchChar &P = Nbx4Globals().DocOptions.Param_DrumPitchChar;
    P.CoreFont_Scale = 2.0f;
    P.CoreFont_OffsetCoef = TGPPointF {0.5f, -0.25f};
    TrecNbx4DrumPitch Pitch;
    Pitch.Initiallize(u'%', true);
    const TGPSizeF Size {2.4f, 3.0f};

    const TGPRectF Plain
        = TRkGDIPlusPath::CreateTextPath(G(), Font.GetCoreFont(), QStringLiteral("%"), {}, rpMiddleBaseline)
              .GetBounds();
    const TGPRectF Drum = Font.CreatePath_NoteDigit_Drum(G(), Pitch, Size).GetBounds();
    ExpectRectNear(Drum, TGPRectF {2 * Plain.X + 1.2f, 2 * Plain.Y - 0.75f, 2 * Plain.Width, 2 * Plain.Height}, 1e-4f);
}

TEST_F(MusicFontTest, DrumCharacterOfATextFontScalesWithItsOffsetByTheDigitSize)
{
    Font.FontInfoArray_Set(fuDefault, DejaVu, FontStyleRegular, 3.5f); // fuDrumPitch falls back to it
    TrecNbx4DrumPitch Pitch;
    Pitch.Initiallize(u'X', false);
    const TGPSizeF Normal = Nbx4Globals().DocOptions.GetNormalStyleDigitSize();
    const TGPPointF Offset {0.0f, -0.1f * Normal.Height}; // the default offset coefficients

    const TGPRectF AtNormal = Font.CreatePath_NoteDigit_Drum(G(), Pitch, Normal).GetBounds();
    const TGPRectF Want
        = TRkGDIPlusPath::CreateTextPath(G(), Font.GetFont(fuDefault), QStringLiteral("X"), Offset, rpMiddleBaseline)
              .GetBounds();
    ExpectRectNear(AtNormal, Want, 1e-4f);

    // The offset is taken from the digit size asked for and then scaled with the character.
    const TGPRectF AtDouble
        = Font.CreatePath_NoteDigit_Drum(G(), Pitch, TGPSizeF {2 * Normal.Width, 2 * Normal.Height}).GetBounds();
    const TGPRectF Laid = TRkGDIPlusPath::CreateTextPath(
        G(), Font.GetFont(fuDefault), QStringLiteral("X"), TGPPointF {0.0f, 2 * Offset.Y}, rpMiddleBaseline)
                              .GetBounds();
    ExpectRectNear(AtDouble, TGPRectF {2 * Laid.X, 2 * Laid.Y, 2 * Laid.Width, 2 * Laid.Height}, 1e-4f);
}

// ---- Caches ---------------------------------------------------------------------------------

TEST_F(MusicFontTest, GlyphSizesWithinOneHundredthShareOneCacheEntry)
{
    struct TCase
    {
        float First, Second;
        bool bShared;
    };
    // Pairs on both sides of the hash cells' edges too (cells are 0.02 wide).
    for (const TCase &C : {TCase {3.0f, 3.009f, true}, TCase {3.0f, 3.02f, false}, TCase {1.999f, 2.005f, true},
             TCase {2.0f, 1.991f, true}, TCase {0.004f, -0.004f, true}, TCase {2.019f, 2.03f, false}}) {
        SCOPED_TRACE(testing::Message() << C.First << " then " << C.Second);
        Font.CachedCoreCharPathArray_Clear();
        const TGPRectF First = GlyphBounds(0x0031, C.First, 3.0f);
        const TGPRectF Second = GlyphBounds(0x0031, C.Second, 3.0f);
        EXPECT_EQ(Font.CachedCoreCharPathArray_GetItemCount(), C.bShared ? 1 : 2);
        EXPECT_FLOAT_EQ(Second.Width, C.bShared ? First.Width : C.Second);
    }
    // The size decides in both directions, and the code point must be the same.
    Font.CachedCoreCharPathArray_Clear();
    GlyphBounds(0x0031, 3.0f, 3.0f);
    GlyphBounds(0x0031, 3.0f, 3.011f);
    GlyphBounds(0x0032, 3.0f, 3.0f);
    EXPECT_EQ(Font.CachedCoreCharPathArray_GetItemCount(), 3);
}

TEST_F(MusicFontTest, FirstCachedGlyphWithinToleranceWinsOverANearerLaterOne)
{
    // The first entry lies in the hash cell after the second one's.
    GlyphBounds(0x0031, 3.021f, 3.0f);
    GlyphBounds(0x0031, 3.005f, 3.0f);
    ASSERT_EQ(Font.CachedCoreCharPathArray_GetItemCount(), 2);
    // 3.013 is within 0.01 of both; 3.012 is nearer to the second.
    EXPECT_EQ(Font.CachedCoreCharPathArray_IndexOf({0x0031, TGPSizeF {3.013f, 3.0f}}), 0);
    EXPECT_FLOAT_EQ(GlyphBounds(0x0031, 3.012f, 3.0f).Width, 3.021f);
    EXPECT_EQ(Font.CachedCoreCharPathArray_IndexOf({0x0031, TGPSizeF {2.997f, 3.0f}}), 1);
    EXPECT_EQ(Font.CachedCoreCharPathArray_GetItemCount(), 2);
}

TEST_F(MusicFontTest, TextPositionsWithinOneHundredthShareOneCacheEntry)
{
    Font.FontInfoArray_Set(fuDefault, DejaVu, FontStyleRegular, 3.5f);
    const TGPRectF First = TextBounds(fuText, QStringLiteral("Ab"), {10.0f, 20.0f}, rpLeftTop);
    const TGPRectF Second = TextBounds(fuText, QStringLiteral("Ab"), {10.009f, 19.995f}, rpLeftTop);
    EXPECT_EQ(Font.CachedTextPathArray_GetItemCount(), 1);
    EXPECT_FLOAT_EQ(Second.X, First.X);

    TextBounds(fuText, QStringLiteral("Ab"), {10.02f, 20.0f}, rpLeftTop); // too far
    TextBounds(fuText, QStringLiteral("ab"), {10.0f, 20.0f}, rpLeftTop); // case counts
    TextBounds(fuText, QStringLiteral("Ab"), {10.0f, 20.0f}, rpLeftBaseline); // other anchor
    TextBounds(fuLyric, QStringLiteral("Ab"), {10.0f, 20.0f}, rpLeftTop); // other usage
    EXPECT_EQ(Font.CachedTextPathArray_GetItemCount(), 5);
}

TEST_F(MusicFontTest, ClearingOneUsageKeepsTheOthersFindable)
{
    Font.FontInfoArray_Set(fuDefault, DejaVu, FontStyleRegular, 3.5f);
    TextBounds(fuDefault, QStringLiteral("a"), {}, rpLeftTop);
    TextBounds(fuText, QStringLiteral("b"), {}, rpLeftTop);
    TextBounds(fuDefault, QStringLiteral("c"), {}, rpLeftTop);
    TextBounds(fuText, QStringLiteral("d"), {1.0f, 1.0f}, rpLeftTop);

    Font.CachedTextPathArray_Clear(fuDefault);
    EXPECT_EQ(Font.CachedTextPathArray_GetItemCount(), 2);
    EXPECT_EQ(Font.CachedTextPathArray_IndexOf({fuText, QStringLiteral("b"), {}, rpLeftTop}), 0);
    EXPECT_EQ(Font.CachedTextPathArray_IndexOf({fuText, QStringLiteral("d"), {1.005f, 1.0f}, rpLeftTop}), 1);
    EXPECT_EQ(Font.CachedTextPathArray_IndexOf({fuDefault, QStringLiteral("a"), {}, rpLeftTop}), -1);
    TextBounds(fuText, QStringLiteral("d"), {1.0f, 1.0f}, rpLeftTop);
    EXPECT_EQ(Font.CachedTextPathArray_GetItemCount(), 2);

    Font.CachedTextPathArray_ClearAll();
    EXPECT_EQ(Font.CachedTextPathArray_GetItemCount(), 0);
    EXPECT_EQ(Font.CachedTextPathArray_IndexOf({fuText, QStringLiteral("b"), {}, rpLeftTop}), -1);
}

TEST_F(MusicFontTest, PathsHandedOutAreCopiesThatCanBeMovedWithoutTouchingTheCache)
{
    TGPGraphicsPath Glyph;
    Font.CreatePath_CoreFont_Char(G(), CoreFontSymbolInfo(cfsYanYin), {2.0f, 1.2f}, Glyph);
    const TGPRectF GlyphInk = Glyph.GetBounds();
    TRkGDIPlusPath::PathTranslate(Glyph, 5.0f, 7.0f);
    TGPGraphicsPath Again;
    Font.CreatePath_CoreFont_Char(G(), CoreFontSymbolInfo(cfsYanYin), {2.0f, 1.2f}, Again);
    ExpectRectNear(Again.GetBounds(), GlyphInk, 1e-6f);

    Font.FontInfoArray_Set(fuDefault, DejaVu, FontStyleRegular, 3.5f);
    TGPGraphicsPath Text;
    Font.GetCachedTextPath_AtPos(G(), fuTitle, QStringLiteral("Song"), {3.0f, 4.0f}, rpMiddleMiddle, Text);
    const TGPRectF TextInk = Text.GetBounds();
    TRkGDIPlusPath::PathScale(Text, 2.0f, 2.0f);
    Font.GetCachedTextPath_AtPos(G(), fuTitle, QStringLiteral("Song"), {3.0f, 4.0f}, rpMiddleMiddle, Again);
    ExpectRectNear(Again.GetBounds(), TextInk, 1e-6f);
    EXPECT_EQ(Font.CachedTextPathArray_GetItemCount(), 1);
}

TEST_F(MusicFontTest, OnlyBoundsStillCacheTheWholePathAndNoGraphicsCachesNothing)
{
    TGPGraphicsPath Path;
    const TGPRectF Bounds = Font.CreatePath_CoreFont_Char(G(), CoreFontSymbolInfo(cfsDigit0), {2.4f, 3.0f}, Path, true);
    EXPECT_TRUE(Path.IsEmpty());
    EXPECT_FLOAT_EQ(Bounds.Width, 2.4f);
    Font.CreatePath_CoreFont_Char(G(), CoreFontSymbolInfo(cfsDigit0), {2.4f, 3.0f}, Path);
    EXPECT_FALSE(Path.IsEmpty());
    EXPECT_EQ(Font.CachedCoreCharPathArray_GetItemCount(), 1);

    Font.CachedCoreCharPathArray_Clear();
    const TGPRectF None = Font.CreatePath_CoreFont_Char(nullptr, CoreFontSymbolInfo(cfsDigit0), {2.4f, 3.0f}, Path);
    EXPECT_TRUE(Path.IsEmpty());
    ExpectRectNear(None, TGPRectF {}, 0.0f);
    ExpectRectNear(
        Font.GetCachedTextPath_AtPos(nullptr, fuCore, QStringLiteral("1"), {}, rpLeftTop, Path), TGPRectF {}, 0.0f);
    EXPECT_EQ(Font.CachedCoreCharPathArray_GetItemCount(), 0);
    EXPECT_EQ(Font.CachedTextPathArray_GetItemCount(), 0);
}

// ---- The alternate character set ------------------------------------------------------------

TEST_F(MusicFontTest, AlternateSetMapsExclamationMarkToTheStartAndZeroFifteenPastIt)
{
    const TGPPointF Pt {10.0f, 20.0f};
    TGPGraphicsPath Mapped, Direct;
    const TGPRectF Box = Font.CoreFont_GetTextPath_AtPos_Scale_String(
        G(), QStringLiteral("!0"), Pt, rpLeftBaseline, 1.5f, 0.8f, 0xF780, Mapped);
    const TGPRectF Want = Font.GetTextPath_AtPos_Scale(
        G(), fuCore, QString::fromUtf16(u"\uF780\uF78F"), Pt, rpLeftBaseline, 1.5f, 0.8f, Direct);
    ASSERT_FALSE(Direct.IsEmpty());
    ExpectRectNear(Box, Want, 1e-5f);
    ExpectRectNear(Mapped.GetBounds(), Direct.GetBounds(), 1e-5f);
}

TEST_F(MusicFontTest, AlternateSetBlankAdvancesWithoutDrawingTheTempoSign)
{
    TGPGraphicsPath Path, Direct;
    const TGPRectF Blank
        = Font.CoreFont_GetTextPath_AtPos_Scale_String(G(), QStringLiteral(" "), {}, rpLeftTop, 1, 1, 0xF780, Path);
    EXPECT_TRUE(Path.IsEmpty());
    EXPECT_GT(Blank.Width, 0.2f);

    const TGPRectF Spaced
        = Font.CoreFont_GetTextPath_AtPos_Scale_String(G(), QStringLiteral("1 1"), {}, rpLeftTop, 1, 1, 0xF780, Path);
    const TGPRectF Want = Font.GetTextPath_AtPos_Scale(
        G(), fuCore, QString::fromUtf16(u"\uF790\uF77F\uF790"), {}, rpLeftTop, 1, 1, Direct);
    ExpectRectNear(Spaced, Want, 1e-5f);
    ExpectRectNear(Path.GetBounds(), Direct.GetBounds(), 1e-5f);
}

TEST_F(MusicFontTest, BlankBecomesATextFontBlankWhenTheSetHasNone)
{
    // Starting at "!" the set is the core font's own characters; the code before it is the inked
    // U+0020, so a blank takes the text font's blank instead.
    Font.FontInfoArray_Set(fuText, DejaVu, FontStyleRegular, 3.5f);
    TGPGraphicsPath Path;
    const TGPRectF Blank
        = Font.CoreFont_GetTextPath_AtPos_Scale_String(G(), QStringLiteral(" "), {}, rpLeftTop, 1, 1, u'!', Path);
    EXPECT_TRUE(Path.IsEmpty());
    const TGPFontFace &Face = Font.GetFont(fuText)->GetFamily()->GetFace(FontStyleRegular);
    EXPECT_NEAR(Blank.Width, float(Face.GetGlyph(U' ').Advance * 3.5), 1e-5f);
}

TEST_F(MusicFontTest, AlternateSetDrawsOtherCharactersUnmappedInTheTextFont)
{
    Font.FontInfoArray_Set(fuText, DejaVu, FontStyleRegular, 3.5f);
    const TGPPointF Pt {10.0f, 20.0f};
    // Outside "!" .. "~": a Latin letter with accent, an ideograph, a character past U+FFFF.
    for (const QString &Text : {QStringLiteral("é"), QStringLiteral("中"), QString::fromUtf16(u"\U0001D11E")}) {
        SCOPED_TRACE(Text.toStdString());
        TGPGraphicsPath Path;
        Font.CoreFont_GetTextPath_AtPos_Scale_String(G(), Text, Pt, rpLeftBaseline, 1, 1, 0xF780, Path);
        ASSERT_FALSE(Path.IsEmpty());
        ExpectRectNear(Path.GetBounds(), InkOf(fuText, Text, Pt, rpLeftBaseline), 1e-5f);
    }

    // Mixed: the text font's character follows the core glyphs on the same baseline, and the box
    // spans both fonts' line boxes.
    TGPGraphicsPath Mixed, Core;
    const TGPRectF Box
        = Font.CoreFont_GetTextPath_AtPos_Scale_String(G(), QStringLiteral("C中"), Pt, rpLeftTop, 1, 1, 0xF780, Mixed);
    const TGPRectF CoreBox
        = Font.CoreFont_GetTextPath_AtPos_Scale_String(G(), QStringLiteral("C"), Pt, rpLeftTop, 1, 1, 0xF780, Core);
    const float TextWidth = TRkGDIPlusText::GetStringWidth(G(), QStringLiteral("中"), Font.GetFont(fuText));
    EXPECT_NEAR(Box.Width, CoreBox.Width + TextWidth, 1e-4f);
    const TrecNbx4CachedFontInfoItem *Text = Font.GetFontInfoPtr(fuText);
    const float Ascent = std::max(Font.GetCoreFont_FontInfoPtr()->WinAscent, Text->WinAscent);
    EXPECT_NEAR(Box.Height, Ascent + (Text->LineSpacing - Text->WinAscent), 1e-4f);
    const TGPRectF Ideograph
        = InkOf(fuText, QStringLiteral("中"), TGPPointF {Pt.X + CoreBox.Width, Pt.Y + Ascent}, rpLeftBaseline);
    EXPECT_NEAR(Mixed.GetBounds().GetRight(), Ideograph.GetRight(), 1e-4f);
}

// ---- The program's music font ---------------------------------------------------------------

TEST_F(MusicFontTest, ProgramMusicFontOpensTheDocumentFontsAndFollowsTheirChanges)
{
    TNbx4MusicFont &Music = Nbx4MusicFont();
    EXPECT_EQ(&Music, Nbx4GfxGlobals().MusicFont.get());
    EXPECT_EQ(&Nbx4MusicFont(), &Music);
    EXPECT_EQ(Music.GetFontInfoPtr(fuDefault)->FamilyName_Init, QStringLiteral("Arial"));
    EXPECT_EQ(Music.GetFontInfoPtr(fuTitle)->FamilyName_Init, QStringLiteral("微软雅黑"));
    EXPECT_EQ(Music.GetFontInfoPtr(fuCore)->FamilyName, QStringLiteral("Numbrix Core"));

    TGPGraphicsPath Path;
    Music.GetCachedTextPath_AtPos(G(), fuLyric, QStringLiteral("la"), {}, rpLeftTop, Path);
    Music.GetCachedTextPath_AtPos(G(), fuText, QStringLiteral("la"), {}, rpLeftTop, Path);
    SetFontInfoOfUsage(fuLyric, DejaVu, FontStyleBold, 4.0f);
    const IGPFont Lyric = Music.GetFont(fuLyric);
    EXPECT_EQ(Lyric->GetName(), DejaVu);
    EXPECT_EQ(Lyric->GetStyle(), FontStyleBold);
    EXPECT_FLOAT_EQ(Lyric->GetSize(), 4.0f);
    EXPECT_EQ(Music.CachedTextPathArray_GetItemCount(), 1);
    EXPECT_EQ(Music.CachedTextPathArray_IndexOf({fuText, QStringLiteral("la"), {}, rpLeftTop}), 0);
}

} // namespace MusicFontTest_cpp
