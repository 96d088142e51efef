#pragma once
// The fixture of the tests of the symbol kinds: a digit 4 mm high and 2.4 mm wide (so that the
// figures of the layout come out as round numbers), a measuring graphics in millimetres made
// current for building paths, and a helper that reads one body symbol of the voice and creates its
// symbol.

#include "Nbx4.ABC.VoiceSymbol.h"
#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.Create.h"
#include "Nbx4TestGlobals.h"

#include <gtest/gtest.h>

#include <memory>

class SymbolKindTest : public Nbx4GlobalsTest
{
protected:
    static constexpr float H = 4.0f; // digit height
    static constexpr float W = 2.4f; // digit width
    static constexpr float cTol = 1.0e-4f;
    // Glyph outlines are flattened curves: their ink matches the black box to a few micrometres.
    static constexpr float cGlyphTol = 0.03f;

    IGPGraphics Graphics;
    std::unique_ptr<TNbx4CurrGraphicsGuard> Guard;

    void SetUp() override
    {
        Nbx4GlobalsTest::SetUp();
        Options().Param_MainDigit.Height = H;
        Options().Param_MainDigit.WHRatio = 0.6f;
        UpdatePureNoteStyles();
        Graphics = std::make_shared<TGPGraphics>();
        Graphics->SetPageUnit(UnitMillimeter);
        Guard = std::make_unique<TNbx4CurrGraphicsGuard>(Graphics);
    }
    void TearDown() override
    {
        Guard.reset();
        Graphics.reset();
        Nbx4GlobalsTest::TearDown();
    }
    static TrecNbx4DocOptions &Options() { return Nbx4Globals().DocOptions; }

    // The body symbol at the start of the text, as the score buffer would create it (built);
    // nullptr when nothing reads or its kind has no creator here.
    static std::unique_ptr<TNbx4Symbol> Create(const QString &AText)
    {
        int32_t Last = -1;
        const auto Info = ABC_SymbolCommon_ParseSymbol(AText, TRkRange::Create(0, int32_t(AText.size())), Last);
        if (!Info) return nullptr;
        std::unique_ptr<TNbx4Symbol> Symbol;
        switch (Info->aType) {
        case pitNote:
            Symbol = ABC_SymbolNote_CreateSymbol(Info.get());
            break;
        case pitBarline:
            Symbol = ABC_SymbolBarline_CreateSymbol(Info.get());
            break;
        case pitAccompMarker:
            Symbol = ABC_SymbolAccompMarker_CreateSymbol(Info.get());
            break;
        case pitMeter:
            Symbol = ABC_SymbolMeter_CreateSymbol(Info.get());
            break;
        case pitReturn:
            Symbol = ABC_SymbolReturn_CreateSymbol(Info.get());
            break;
        default:
            return nullptr;
        }
        if (Symbol) Symbol->Update(false);
        return Symbol;
    }
};

inline void ExpectRectNear(const TGPRectF &AActual, const TGPRectF &AExpected, float ATolerance)
{
    EXPECT_NEAR(AActual.X, AExpected.X, ATolerance);
    EXPECT_NEAR(AActual.Y, AExpected.Y, ATolerance);
    EXPECT_NEAR(AActual.Width, AExpected.Width, ATolerance);
    EXPECT_NEAR(AActual.Height, AExpected.Height, ATolerance);
}

// How many of a symbol's elements have a path with figures.
inline int32_t NonEmptyElementCount(const TNbx4Symbol &ASymbol)
{
    int32_t N = 0;
    for (int32_t i = 0; i < ASymbol.ElementsCount(); ++i) N += ASymbol.ReadElement(i).Path().IsEmpty() ? 0 : 1;
    return N;
}
