#pragma once
// A small symbol kind for the tests of the symbol base, and a picture in millimetres to draw it on.
//
// TTestSymbol takes its kind from its record, so one class stands for a note, a barline, a return
// or any other kind. Its elements are squares of 1 mm side in a row, the first at the origin's right
// and each next 2 mm further right, lying above the baseline (Y from -1 to 0); its layout bounds are
// the record's Box.

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.Common.h"

#include "MyUtils.GDIPlus.Path.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <memory>
#include <stdexcept>

struct TrecTestSymbol
{
    TNbx4SymbolType Type = sbstBarline;
    TrecNbx4SymbolControlOptions ControlOptions;
    TNbx4Duration Duration = sd4th;
    int32_t SquareCount = 1;
    TGPRectF Box {-0.5f, -2.0f, 8.0f, 3.0f};
    TrecNbx4NoteStyleIndex StyleIndex;
    bool bFailToBuild = false; // CreateElements throws
    bool bOwnColor = false; // a record with a colour of its own (RecColor)
    TGPColor OwnColor = 0xFF00FF00;
    TNbx4SymbolPathItems ExtraItems; // added after the squares
};

// The left edge of square i, in mm from the origin.
inline float TestSquareLeft(int32_t AIndex)
{
    return 2.0f * float(AIndex);
}

class TTestSymbol : public TNbx4Symbol
{
public:
    explicit TTestSymbol(const TrecTestSymbol &ARec)
        : SymbolRec(ARec)
    {
        AfterAssignSymbolRec();
    }

    TrecTestSymbol SymbolRec;
    int32_t CreateCount = 0;

    TNbx4SymbolType SymbolType() const override { return SymbolRec.Type; }
    void *SymbolRecPtr() override { return &SymbolRec; }
    TNbx4Duration GetDuration() const override { return IsNote() ? SymbolRec.Duration : sdNone; }
    bool WithRightline() const override { return IsNote() && DurationWithRightLine(SymbolRec.Duration); }
    bool IsAutoColor() const override { return !SymbolRec.bOwnColor; }

protected:
    void CalcBounds(TGPRectF &ABounds) override { ABounds = SymbolRec.Box; }
    void CreateElements() override
    {
        ++CreateCount;
        if (SymbolRec.bFailToBuild) throw std::runtime_error("cannot build");
        for (int32_t i = 0; i < SymbolRec.SquareCount; ++i)
            AddElement_FillPath(TRkGDIPlusPath::CreateRect(TGPRectF {TestSquareLeft(i), -1.0f, 1.0f, 1.0f}));
        AddElementsFromSymbolPathes(SymbolRec.ExtraItems);
    }
    void NoteStyleIndexChanged(const TrecNbx4NoteStyleIndex &AValue) override { SymbolRec.StyleIndex = AValue; }
    void MainStyleChanged(TNbx4NoteMainStyle AValue) override { SymbolRec.StyleIndex.MainStyle = AValue; }
    void SubStyleChanged(TNbx4NoteSubStyle AValue) override { SymbolRec.StyleIndex.SubStyle = AValue; }
    const TrecNbx4SymbolControlOptions *DoGetControlOptionsPtr() const override
    {
        return IsBasicSymbol() ? &SymbolRec.ControlOptions : nullptr;
    }
    TGPColor RecColor() const override { return SymbolRec.bOwnColor ? SymbolRec.OwnColor : TNbx4Symbol::RecColor(); }
};

inline std::unique_ptr<TTestSymbol> MakeTestSymbol(TNbx4SymbolType AType, int32_t ASquareCount = 1)
{
    TrecTestSymbol Rec;
    Rec.Type = AType;
    Rec.SquareCount = ASquareCount;
    return std::make_unique<TTestSymbol>(Rec);
}

// A transparent picture with a graphics in millimetres at a given number of pixels per millimetre.
struct TTestPicture
{
    float PixelsPerMM;
    QImage Image;
    std::unique_ptr<QPainter> Painter;
    std::unique_ptr<TGPGraphics> Graphics;

    TTestPicture(float AWidthMM, float AHeightMM, float APixelsPerMM = 10.0f)
        : PixelsPerMM(APixelsPerMM)
        , Image(int(AWidthMM * APixelsPerMM), int(AHeightMM * APixelsPerMM), QImage::Format_ARGB32)
    {
        Image.fill(0);
        Painter = std::make_unique<QPainter>(&Image);
        const float Dpi = APixelsPerMM * 25.4f;
        Graphics = std::make_unique<TGPGraphics>(Painter.get(), Dpi, Dpi);
        Graphics->SetPageUnit(UnitMillimeter);
    }
    // Draws the symbol (after its update) and ends painting so that the image can be read.
    void DrawAndFinish(TNbx4Symbol &ASymbol, float AScaleX = 1.0f, float AScaleY = 1.0f)
    {
        ASymbol.Update(false);
        ASymbol.Draw(Graphics.get(), AScaleX, AScaleY);
        Graphics.reset();
        Painter->end();
        Painter.reset();
    }
    QRgb PixelAt(float AXMM, float AYMM) const
    {
        const int X = int(std::floor(AXMM * PixelsPerMM)), Y = int(std::floor(AYMM * PixelsPerMM));
        return Image.valid(X, Y) ? Image.pixel(X, Y) : 0;
    }
    int AlphaAt(float AXMM, float AYMM) const { return qAlpha(PixelAt(AXMM, AYMM)); }
    bool InkAt(float AXMM, float AYMM) const { return AlphaAt(AXMM, AYMM) > 0; }
    int InkCount() const
    {
        int N = 0;
        for (int Y = 0; Y < Image.height(); ++Y)
            for (int X = 0; X < Image.width(); ++X) N += qAlpha(Image.pixel(X, Y)) > 0 ? 1 : 0;
        return N;
    }
};
