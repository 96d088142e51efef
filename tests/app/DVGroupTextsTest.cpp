// The main window's rhythm-pattern texts for the pattern menu: the notes typed in a row before the
// caret in every pattern that fits, with the patterns' catalogue indexes kept for the menu.

#include "MyUtils.Windows.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.DVGroup.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4MainWindowTest.h"
#include "Nbx4.SimpleBuffer.h"
#include "Rk.ABCSynRichEdit.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace DVGroupTextsTest_cpp {

namespace {

class DVGroupTextsTest : public Nbx4MainWindowTest
{
protected:
    // A score of one line of melody, compiled, with the caret after its last symbol.
    void SetMelody(const QString &AMelody)
    {
        const QString AText
            = QStringLiteral("// ************** NBX-ABC File Ver 1.0 (for Numbrix v5.30g) **************\r"
                             ".Options\r.Title\r.Voice\r")
            + AMelody + QStringLiteral("\r.Words\r");
        TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
        AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, AEdit->GetLinesText().size()), AText});
        Form->Redraw(false);
        Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(Form->GetSimpleBuffer()->Basic_GetLast(), true));
    }
};

} // namespace

TEST_F(DVGroupTextsTest, TwoQuartersTypedInARowAreOfferedInEveryTwoNotePattern)
{
    SetMelody(QStringLiteral("5 3"));
    Form->NotesTypedInRowCount = 2;
    QStringList Texts;
    ASSERT_TRUE(Form->GetABCTextArrayForDVGroup(false, Texts));
    ASSERT_EQ(Texts.size(), 7);
    EXPECT_EQ(Texts.first(), QStringLiteral("5_3_"));
    EXPECT_TRUE(Form->DVGroupItems().empty()); // kept only when asked

    ASSERT_TRUE(Form->GetABCTextArrayForDVGroup(true, Texts));
    const TNbx4DVGroupItems &C = Nbx4Globals().DVGroupItems();
    std::vector<int32_t> Expected;
    int32_t Often = 0;
    C.FindItems(dvgiuc4th, 2, Expected, Often);
    EXPECT_EQ(Form->DVGroupItems(), Expected);

    // A selection that holds a barline offers nothing, and the kept indexes go with it.
    SetMelody(QStringLiteral("5 3 | 1"));
    TrecNbx4Selection ASelection;
    ASelection.Initialize(TrecNbx4CaretPos_Index::Create(0, false), TrecNbx4CaretPos_Index::Create(3, true));
    Form->SetSelection(ASelection);
    EXPECT_FALSE(Form->GetABCTextArrayForDVGroup(true, Texts));
    EXPECT_TRUE(Texts.isEmpty());
    EXPECT_TRUE(Form->DVGroupItems().empty());
}

// The run-time options choose the run: with the full-beat rule off, two quarters typed after an
// eighth are offered although they start between two beats.
TEST_F(DVGroupTextsTest, TheRunTimeOptionsChooseTheRun)
{
    SetMelody(QStringLiteral("1_ 5 3"));
    Form->NotesTypedInRowCount = 2;
    QStringList Texts;
    EXPECT_FALSE(Form->GetABCTextArrayForDVGroup(true, Texts));
    Nbx4Globals().RuntimeOptions.bDVGroupStartAtFullBeat = false;
    ASSERT_TRUE(Form->GetABCTextArrayForDVGroup(true, Texts));
    EXPECT_EQ(Texts.first(), QStringLiteral("5_3_"));
}

} // namespace DVGroupTextsTest_cpp
