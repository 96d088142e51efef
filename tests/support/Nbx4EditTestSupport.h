#pragma once
// A fixture for edit computations. A score text and an editor state go in; the test calls a
// computation; Apply checks the list it gave, applies it to the text and rebuilds the score from
// the result, carrying the editor state over as the text view does (the test then sets the new
// selection or highlight that the computation answered, when it matters).
//
// A list is sound when every item is valid, its range lies inside the text, and no two items
// overlap (nor an insertion shares its start with a replacement that would overwrite it).

#include "Nbx4.ABC.TextReplace.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4MeasuringTest.h"

#include <gtest/gtest.h>

#include <memory>

inline ::testing::AssertionResult Nbx4ItemsFitText(const QString &AText, const TNbx4ABCTextReplaceItems &AItems)
{
    const int32_t Size = int32_t(AText.size());
    for (size_t I = 0; I < AItems.size(); ++I) {
        const TrecNbx4ABCTextReplaceItem &Item = AItems[I];
        if (Item.IsInvalid()) return ::testing::AssertionFailure() << "item " << I << " is invalid";
        if (Item.TextRange.StartIndex + Item.TextRange.Length > Size)
            return ::testing::AssertionFailure() << "item " << I << " (" << Item.TextRange.StartIndex << ", "
                                                 << Item.TextRange.Length << ") reaches past the text's end " << Size;
    }
    if (ABC_TextReplaceItems_Overlap(AItems)) return ::testing::AssertionFailure() << "items overlap";
    return ::testing::AssertionSuccess();
}

class Nbx4EditTest : public Nbx4MeasuringTest
{
protected:
    std::unique_ptr<TNbx4SimpleBuffer> Buffer;

    void TearDown() override
    {
        Buffer.reset();
        Nbx4MeasuringTest::TearDown();
    }

    // A new score from the text; the editor state starts at the document start.
    void Load(const QString &AText)
    {
        Buffer = std::make_unique<TNbx4SimpleBuffer>(std::make_shared<TNbx4ABCBuffer>(AText), nullptr);
    }
    // A score whose .Voice section holds one line of melody.
    void LoadMelody(const QString &AMelody)
    {
        Load(QStringLiteral("// score\r.Options\r.Title\r.Voice\r") + AMelody + QStringLiteral("\r.Words\r"));
    }

    QString Text() const { return Buffer->ABCBuffer().GetABCText(); }
    // The first line of the .Voice section.
    QString Melody() const
    {
        const QString T = Text();
        const int32_t Start = int32_t(T.indexOf(QStringLiteral(".Voice\r"))) + 7;
        return T.mid(Start, T.indexOf(u'\r', Start) - Start);
    }

    void SetCaret(int32_t ABasicIndex, bool bRight)
    {
        Buffer->InternalStatus.Selection.InitializeToEmpty(ABasicIndex, bRight);
    }
    void SetSelection(const TRkRange &ABasicRange)
    {
        Buffer->InternalStatus.Selection = Buffer->GetSelectionForBasicIndexRange(ABasicRange);
    }
    void SetHighlight(const TrecNbx4Highlight &AHighlight) { Buffer->InternalStatus.Highlight = AHighlight; }

    // Checks the list against the current text, applies it and rebuilds the score with the same
    // editor state. The text is left as it was when the list is not sound.
    ::testing::AssertionResult Apply(const TNbx4ABCTextReplaceItems &AItems)
    {
        QString T = Text();
        const ::testing::AssertionResult Fits = Nbx4ItemsFitText(T, AItems);
        if (!Fits) return Fits;
        if (!ABC_Text_ApplyReplaceItems(T, AItems)) return ::testing::AssertionFailure() << "the list was refused";
        const TrecNbx4SimpleBufferInternalStatus Status = Buffer->InternalStatus;
        Load(T);
        Buffer->InternalStatus = Status;
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult Apply(const TrecNbx4ABCTextReplaceItem &AItem)
    {
        return Apply(TNbx4ABCTextReplaceItems {AItem});
    }
};
