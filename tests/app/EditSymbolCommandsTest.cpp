// The barline, meter, accompaniment-marker and articulation commands on the real main window, with
// their real dialogs driven offscreen: what each writes into the score text, where the caret and
// the highlight stand after it, and which modes refuse.

#include "MyUtils.RadioGroup.h"
#include "Nbx4DialogTestSupport.h"
#include "Nbx4.Form.EditAccompMarker.h"
#include "Nbx4.Form.EditArticulation.h"
#include "Nbx4.Form.EditBarline.h"
#include "Nbx4.Form.EditMeter.h"
#include "Nbx4.Form.Main.Commands.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.Symbol.Articulation.h"
#include "Nbx4.Symbol.Barline.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ABCSynRichEdit.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace EditSymbolCommandsTest_cpp {

namespace {

// Searches the group's descendants at any depth and returns the first button whose caption equals
// ACaption exactly, or null when none does, so callers must check the result.
QRadioButton *Item(TRkRadioGroup *AGroup, const QString &ACaption)
{
    for (QRadioButton *AButton : AGroup->findChildren<QRadioButton *>())
        if (AButton->text() == ACaption) return AButton;
    return nullptr;
}

// The radio item chosen as by a click (the dialog tests click with the mouse).
void ClickItem(TRkRadioGroup *AGroup, const QString &ACaption)
{
    QRadioButton *AButton = Item(AGroup, ACaption);
    // A fatal assertion returns from this helper only. With a missing caption the test is marked
    // failed, but the calling drive lambda still runs on and clicks its button with the earlier
    // choice in place.
    ASSERT_TRUE(AButton);
    AButton->click();
}

class EditSymbolCommandsTest : public Nbx4MainWindowTest
{
protected:
    // The answerer is static, so one left set would carry over into later tests in the same
    // process; an empty function clears it before the base class tears down.
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4MainWindowTest::TearDown();
    }
    TNbx4SimpleBuffer &Buffer() { return *Form->GetSimpleBuffer(); }
    // Returns the single line after the ".Voice" heading. The 7 is the length of ".Voice\r", and
    // the line ends at the next "\r", so this relies on a text laid out as Open writes it.
    QString Melody() const
    {
        const QString T = Text();
        const int32_t AStart = int32_t(T.indexOf(u".Voice\r"_qs)) + 7;
        return T.mid(AStart, T.indexOf(u'\r', AStart) - AStart);
    }
    // Replaces the whole text with a minimal score holding AMelody. The redraw follows the
    // replacement so that the buffer matches the new text before the caret is placed by symbol
    // index. The undo reset makes the loaded score the first snapshot, so one applied command
    // gives Snapshots() == 2. The caret ends up right of symbol 0.
    void Open(const QString &AMelody)
    {
        TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
        AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, AEdit->GetLinesText().size()),
            u"// score\r.Options\r.Title\r.Voice\r"_qs + AMelody + u"\r.Words\r"_qs});
        Form->Redraw(false);
        Form->UndoRedo_Reset();
        Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, true));
    }
    // TForm cannot be deduced from a lambda passed as a std::function, so each caller names the
    // dialog class explicitly.
    template <class TForm>
    void Drive(const std::function<void(TForm &)> &ADrive)
    {
        Nbx4DriveModalForms<TForm>(ADrive);
    }
    void HighlightBasic(int32_t AIndex)
    {
        TrecNbx4Highlight AHighlight;
        AHighlight.InitializeToBasic(AIndex);
        Form->SetHighlight(AHighlight);
    }
};

} // namespace

TEST_F(EditSymbolCommandsTest, InsertingWithTheDialogsWritesAtTheCaret)
{
    Open(u"1 2 3 |"_qs);
    // A final barline after the first note; the caret moves past it.
    Drive<TNbx4FormEditBarline>([](TNbx4FormEditBarline &F) {
        EXPECT_EQ(F.windowTitle(), u"插入小节线"_qs);
        ClickItem(F.rdgStyle, u"终止"_qs);
        F.btnOK->click();
    });
    ASSERT_TRUE(Form->Operation_InsertBarline_WithDialog());
    // The type is asserted first because the static_cast below does no checking of its own.
    ASSERT_TRUE(Buffer().Basic_IsBarline(1));
    EXPECT_EQ(static_cast<const TNbx4SymbolBarline *>(Buffer().Basic_GetSymbol(1))->Style(), blsFinal);
    // The symbols are now 1, final barline, 2, 3, barline, so the caret stands between index 1 and
    // index 2, and the meter inserted next lands at index 2.
    EXPECT_EQ(Form->GetCaretPos().GetRightPos(), 2);
    EXPECT_EQ(Snapshots(), 2);

    // A meter the voice cannot read is refused in the dialog; Esc then changes nothing.
    const QString ABefore = Text();
    Drive<TNbx4FormEditMeter>([](TNbx4FormEditMeter &F) {
        F.speFenZi->setValue(3);
        F.speFenMu->setValue(16);
        F.btnOK->click();
        // A result still at mrNone shows that OK did not finish the dialog with 3/16 entered; the
        // Esc that follows is what ends it and makes the command return false.
        EXPECT_EQ(F.result(), int(mrNone));
        QTest::keyClick(&F, Qt::Key_Escape);
    });
    EXPECT_FALSE(Form->Operation_InsertMeter_WithDialog());
    EXPECT_EQ(Text(), ABefore);

    // 3/4 before the second note, standing apart.
    Drive<TNbx4FormEditMeter>([](TNbx4FormEditMeter &F) {
        ClickItem(F.rdgMeters, u"3/4"_qs);
        F.btnOK->click();
    });
    ASSERT_TRUE(Form->Operation_InsertMeter_WithDialog());
    EXPECT_TRUE(Buffer().Basic_IsMeter(2));
    EXPECT_TRUE(Melody().contains(u" 3/4 "_qs)) << Melody().toStdString();
    EXPECT_EQ(Form->GetCaretPos().GetRightPos(), 3);

    // An end marker, then the counts: one snapshot per applied command.
    Drive<TNbx4FormEditAccompMarker>([](TNbx4FormEditAccompMarker &F) {
        ClickItem(F.rdgType, u"伴奏开始"_qs);
        F.btnOK->click();
    });
    ASSERT_TRUE(Form->Operation_InsertAccompMarker_WithDialog());
    EXPECT_TRUE(Buffer().Basic_IsAccompMarker(3));
    // The loaded score counts as one, and the barline, the meter and the marker add one each; the
    // meter dialog left with Esc added none.
    EXPECT_EQ(Snapshots(), 4);
}

TEST_F(EditSymbolCommandsTest, TheHighlightedBarlineAndMeterAreChangedAndRemovedInTheExtendMode)
{
    Open(u"2/4 1 2 | 3 4 |"_qs);
    // Standard mode: no removal, and a change only for a double-clicked symbol.
    EXPECT_FALSE(Form->Operation_EditSymbol_Meter(setRemove, 0, TrecNbx4SymbolMeter(), true));
    // The index names the double-clicked symbol and -1 means there is none. The last argument,
    // true, asks only whether the edit would be accepted and leaves the text alone.
    EXPECT_FALSE(Form->Operation_EditSymbol_Meter(setChange, -1, TrecNbx4SymbolMeter(), true));
    TrecNbx4SymbolMeter AThreeFour;
    AThreeFour.Meter = TrecNbx4Meter::Create(3, 4);
    ASSERT_TRUE(Form->Operation_EditSymbol_Meter(setChange, 0, AThreeFour, false));
    EXPECT_TRUE(Melody().startsWith(u"3/4 1"_qs)) << Melody().toStdString();

    Form->SetEditMode(emExtend);
    // Counting from the meter at 0, the notes 1 and 2 are at 1 and 2, so index 3 is the first
    // barline.
    HighlightBasic(3);
    TrecNbx4FormInfo_EditBarline AInfo;
    Drive<TNbx4FormEditBarline>([](TNbx4FormEditBarline &F) {
        EXPECT_EQ(F.windowTitle(), u"修改小节线"_qs);
        ClickItem(F.rdgStyle, u"双细线"_qs);
        F.btnOK->click();
    });
    ASSERT_TRUE(Nbx4Command_EditHighlightWithDialog(
        AInfo,
        [this](TrecNbx4FormInfo_EditBarline &AFill) {
            // The cast gives null both for no symbol and for one of another kind, and returning
            // false then reports that there is nothing to fill the dialog with.
            const auto *ABarline = dynamic_cast<const TNbx4SymbolBarline *>(Buffer().Highlight_GetSymbol());
            if (!ABarline) return false;
            AFill.Value = ABarline->SymbolRec;
            return true;
        },
        ExecuteEditBarline,
        [this](const TrecNbx4FormInfo_EditBarline &AValue, bool bOnlyCalc) {
            // The edit type comes from the dialog's record, and the index is -1 because in the
            // extend mode the target is the highlighted symbol.
            return Form->Operation_EditSymbol_Barline(AValue.EditType, -1, {}, AValue.Value, bOnlyCalc);
        }));
    EXPECT_EQ(static_cast<const TNbx4SymbolBarline *>(Buffer().Basic_GetSymbol(3))->Style(), blsDouble);
    EXPECT_TRUE(Form->GetHighlight().IsEmpty());

    // The highlighted meter removed; nothing highlighted after it.
    HighlightBasic(0);
    ASSERT_TRUE(Form->Operation_EditSymbol_Meter(setRemove, -1, TrecNbx4SymbolMeter(), false));
    // Removing the meter moves the later symbols down by one, so the first note now has index 0.
    EXPECT_TRUE(Buffer().Basic_IsNote(0));
    EXPECT_TRUE(Form->GetHighlight().IsEmpty());
    // The page mode has no barline edits.
    Form->SetEditMode(emPage);
    EXPECT_FALSE(Form->Operation_EditSymbol_Barline(setChange, -1, {}, TrecNbx4SymbolBarline(), true));
}

TEST_F(EditSymbolCommandsTest, TheArticulationDialogChangesAndRemovesTheHighlightedMark)
{
    Open(u"1 {BoYin}2 | 3"_qs);
    // Added at the caret's note in the standard mode.
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, true));
    ASSERT_TRUE(Form->Operation_EditArticulation(setAdd, -1, mfsaDunYin, false));
    EXPECT_EQ(Melody(), u"{DunYin}1 {BoYin}2 | 3"_qs);

    Form->SetEditMode(emExtend);
    // Attached marks have an index range of their own, apart from the basic symbols. Both notes
    // now carry an articulation, so the mark is picked by its owner, basic index 1, which is the
    // note 2 with BoYin. AAttach stays at -1 if nothing matches, and the assertion stops the test
    // before that is used as a highlight.
    int32_t AAttach = -1;
    for (int32_t i = 0; i < Buffer().Attach_GetCount(); ++i)
        if (Buffer().Attach_IsArticulation(i) && Buffer().Attach_GetBasicIndex(i) == 1) AAttach = i;
    ASSERT_GE(AAttach, 0);
    TrecNbx4Highlight AHighlight;
    AHighlight.InitializeToAttach(AAttach);
    Form->SetHighlight(AHighlight);

    // The mark is looked up through the highlight at the time of the call, so the same lambda
    // serves both dialog runs below: it reads BoYin in the first and YanYin in the second.
    auto Fill = [this](TrecNbx4FormInfo_EditArticulation &AFill) {
        const auto *AMark = dynamic_cast<const TNbx4SymbolArticulation *>(
            Buffer().Attach_GetSymbol(Buffer().Highlight_GetAttachIndex()));
        if (!AMark) return false;
        AFill.Value = AMark->SymbolRec;
        return true;
    };
    auto Edit = [this](const TrecNbx4FormInfo_EditArticulation &AValue, bool bOnlyCalc) {
        return Form->Operation_EditArticulation(AValue.EditType, -1, AValue.Value.Articulation, bOnlyCalc);
    };
    Drive<TNbx4FormEditArticulation>([](TNbx4FormEditArticulation &F) {
        // Comparing the item index with the enum value ties the order of the radio items to the
        // enum, and shows that the dialog opened on the mark that Fill read.
        EXPECT_EQ(F.rdgType->GetItemIndex(), int(mfsaBoYin));
        ClickItem(F.rdgType, u"延音"_qs);
        F.btnOK->click();
    });
    TrecNbx4FormInfo_EditArticulation AInfo;
    ASSERT_TRUE(Nbx4Command_EditHighlightWithDialog(AInfo, Fill, ExecuteEditArticulation, Edit));
    EXPECT_EQ(Melody(), u"{DunYin}1 {YanYin}2 | 3"_qs);

    // Reuses the attach index found earlier, which relies on the changed mark keeping its place
    // among the attachments.
    Form->SetHighlight(AHighlight);
    Drive<TNbx4FormEditArticulation>([](TNbx4FormEditArticulation &F) { F.btnRemove->click(); });
    ASSERT_TRUE(Nbx4Command_EditHighlightWithDialog(AInfo, Fill, ExecuteEditArticulation, Edit));
    // Only the highlighted mark goes; its note stays, and so does the DunYin on the first note.
    EXPECT_EQ(Melody(), u"{DunYin}1 2 | 3"_qs);
    EXPECT_TRUE(Form->GetHighlight().IsEmpty());
}

} // namespace EditSymbolCommandsTest_cpp
