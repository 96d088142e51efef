#pragma once
// Score texts, score buffers and hand-made layout for the tests of the score buffer.
//
// A fixture text is given as its lines; the score format ends every line with CR, which Doc adds.
// Layout, measures and attached symbols come from later build stages; where a test needs them, it
// lays them down by hand with the helpers below and says so.

#include "Nbx4.SimpleBuffer.h"
#include "Nbx4FakeServices.h"
#include "Nbx4MeasuringTest.h"
#include "Nbx4PrintQString.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Nbx4.Basic.CurrGraphics.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <ostream>

inline void PrintTo(const TRkRange &R, std::ostream *O)
{
    *O << "(" << R.StartIndex << ", " << R.Length << ")";
}

// A score text from its lines, each ended with CR.
inline QString Doc(std::initializer_list<const char16_t *> ALines)
{
    QString T;
    for (const char16_t *L : ALines) T += QString::fromUtf16(L) + u'\r';
    return T;
}

// A score whose .Voice section holds one line of melody.
inline QString VoiceDoc(const QString &AMelody)
{
    return QStringLiteral("// score\r.Options\r.Title\r.Voice\r") + AMelody + QStringLiteral("\r.Words\r");
}

inline std::unique_ptr<TNbx4SimpleBuffer> BuildScore(
    const QString &AText, TNbx4RequestHMIDocOptionsEvent AEvent = nullptr)
{
    return std::make_unique<TNbx4SimpleBuffer>(std::make_shared<TNbx4ABCBuffer>(AText), std::move(AEvent));
}

inline std::unique_ptr<TNbx4SimpleBuffer> BuildMelody(const QString &AMelody)
{
    return BuildScore(VoiceDoc(AMelody));
}

// Measures as the measure stage cuts them: a barline closes the measure it belongs to (or opens
// the first one when nothing came before it), a Return closes the measure before it and belongs to
// none, and the last symbol closes an open measure.
inline void CutMeasures(TNbx4SimpleBuffer &B)
{
    B.MeasureInfoArray.clear();
    bool bContent = false;
    int32_t Start = 0;
    for (int32_t i = 0; i < B.Basic_GetCount(); ++i) {
        TrecNbx4MeasureInfoItem M;
        if (B.Basic_IsBarline(i)) {
            if (bContent) {
                M.BasicIndexRange = TRkRange::Create2(Start, i);
                B.MeasureInfoArray.push_back(M);
                Start = i + 1;
                bContent = false;
                continue;
            }
            bContent = true;
        } else if (B.Basic_IsReturn(i)) {
            if (bContent) {
                M.BasicIndexRange = TRkRange::Create2(Start, i - 1);
                B.MeasureInfoArray.push_back(M);
            }
            Start = i + 1;
            bContent = false;
            continue;
        } else {
            bContent = true;
        }
        if (i == B.Basic_GetLast() && bContent) {
            M.BasicIndexRange = TRkRange::Create2(Start, i);
            B.MeasureInfoArray.push_back(M);
        }
    }
}

// One line holding every basic symbol on one page, the symbols APitch mm apart from x = AStartX on
// the baseline y = 50.
inline void LayOutOneLine(TNbx4SimpleBuffer &B, float AStartX = 10.0f, float APitch = 10.0f)
{
    TrecNbx4LineInfoItem Line;
    Line.BasicIndexRange = TRkRange::Create(0, B.Basic_GetCount());
    Line.MeasureIndexRange = TRkRange::Create(0, B.Measure_GetCount());
    Line.BaselineY = 50.0f;
    B.LineInfoArray = {Line};
    B.LineRangeArray = {Line.MeasureIndexRange};
    B.PageRangeArray = {TRkRange::Create(0, 1)};
    for (int32_t i = 0; i < B.Basic_GetCount(); ++i)
        B.Basic_GetSymbol(i)->SetPos(TGPPointF {AStartX + APitch * float(i), 50.0f});
}

// A symbol of any kind for the attach and page buffers, whose classes come with later stages: a
// box of 2 x 2 mm above its origin, no elements.
class TFakeSymbol : public TNbx4Symbol
{
public:
    explicit TFakeSymbol(TNbx4SymbolType AType)
        : FType(AType)
    {
        AfterAssignSymbolRec();
    }

    TNbx4SymbolType SymbolType() const override { return FType; }
    void *SymbolRecPtr() override { return &FType; }

protected:
    void CalcBounds(TGPRectF &ABounds) override { ABounds = TGPRectF {-1.0f, -2.0f, 2.0f, 2.0f}; }
    void CreateElements() override { }
    void NoteStyleIndexChanged(const TrecNbx4NoteStyleIndex &) override { }
    void MainStyleChanged(TNbx4NoteMainStyle) override { }
    void SubStyleChanged(TNbx4NoteSubStyle) override { }

private:
    TNbx4SymbolType FType;
};

// Hangs a fake attached symbol of a kind on a basic symbol; returns its attach index.
inline int32_t AddFakeAttach(TNbx4SimpleBuffer &B, TNbx4SymbolType AType, int32_t ABasicIndex)
{
    TrecNbx4AttachBufferItem Item;
    Item.Initialize(ABasicIndex);
    Item.Symbol = std::make_unique<TFakeSymbol>(AType);
    B.AttachBuffer.push_back(std::move(Item));
    return B.Attach_GetLast();
}

// The fixture of the score buffer's tests: fakes and a current measuring graphics.
using BufferTest = Nbx4MeasuringTest;
