// The arc, tuplet, rhythm-pattern and volta commands on the real main window offscreen, reached
// through their keys where they have one: the score text each writes, its messages and question,
// the selection and highlight after it, the count of notes typed in a row, and one undo snapshot
// per applied command. The volta and arc dialogs are the real ones; the tuplet dialog is a stand-in.

#include "MyUtils.Windows.h"
#include "Nbx4.Form.AddTupletArc.h"
#include "Nbx4.Form.EditArc.h"
#include "Nbx4.Form.EditFangZi.h"
#include "Nbx4.Form.Main.Commands.h"
#include "Nbx4.Form.OperationHint.h"
#include "Nbx4.HMI.DialogRunner.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4MainWindowTest.h"
#include "Nbx4PrintQString.h"
#include "Rk.ABCSynRichEdit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace ArcCommandsTest_cpp {

namespace {

constexpr int32_t cF4 = Nbx4VK::F1 + 3;
constexpr int32_t cF6 = Nbx4VK::F1 + 5;

const QString cBlankMessage = QStringLiteral("房子文字中不能含有空格等空白字符.");
const QString cFiveLineMessage = QStringLiteral(
    "添加房子时，要求先选中房子所在的若干小节，并且房子末端对应的小节线不能是普通小节线.\r\n\r\n"
    "注意：选区可以跨行，从而实现跨行的房子.\r\n\r\n如有特殊需要，可使用特殊房子.\r\n");

class ArcCommandsTest : public Nbx4MainWindowTest
{
protected:
    QStringList Messages;
    QStringList Questions;
    bool bAnswerYes = true;
    int FangZiDialogs = 0, ArcDialogs = 0, TupletDialogs = 0;
    std::function<void(TNbx4FormEditFangZi &)> OnFangZiDialog; // none: Cancel
    std::function<void(TNbx4FormEditArc &)> OnArcDialog;
    TrecNbx4FormInfo_AddTupletArc TupletAnswer;
    QString TupletDialogText;

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            if (ARequest.Buttons == mbbYesNo) {
                Questions << ARequest.Caption + u'|' + ARequest.Text;
                return bAnswerYes ? mbrYes : mbrNo;
            }
            Messages << ARequest.Text;
            return mbrOK;
        });
        TNbx4HMICommon::SetModalAnswerer([this](QDialog *AForm) -> int {
            if (dynamic_cast<TNbx4FormOperationHint *>(AForm)) return mrOk;
            AForm->show();
            if (auto *F = dynamic_cast<TNbx4FormEditFangZi *>(AForm)) {
                ++FangZiDialogs;
                if (!OnFangZiDialog) return mrCancel;
                OnFangZiDialog(*F);
            } else if (auto *A = dynamic_cast<TNbx4FormEditArc *>(AForm)) {
                ++ArcDialogs;
                if (!OnArcDialog) return mrCancel;
                OnArcDialog(*A);
            }
            return AForm->result();
        });
        TupletAnswer.SetToDefault();
        Nbx4SetDialogRunner<TrecNbx4FormInfo_AddTupletArc>([this](TrecNbx4FormInfo_AddTupletArc &AInfo) {
            ++TupletDialogs;
            TupletDialogText = AInfo.ABCText;
            AInfo.TupletNumber = TupletAnswer.TupletNumber;
            AInfo.UnderlineCount = TupletAnswer.UnderlineCount;
            return true;
        });
    }
    void TearDown() override
    {
        Nbx4SetDialogRunner<TrecNbx4FormInfo_AddTupletArc>({});
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4MainWindowTest::TearDown();
    }
    TNbx4SimpleBuffer &Buffer() { return *Form->GetSimpleBuffer(); }
    QString Melody() const
    {
        const QString T = Text();
        const int32_t AStart = int32_t(T.indexOf(u".Voice\r"_qs)) + 7;
        return T.mid(AStart, T.indexOf(u".Words"_qs, AStart) - AStart).trimmed().replace(u'\r', u'/');
    }
    void Open(const QString &AMelody, const QString &AWords = QString())
    {
        TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
        AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, AEdit->GetLinesText().size()),
            u"// score\r.Options\r.Title\r.Voice\r"_qs + AMelody + u"\r.Words\r"_qs + AWords + u"\r"_qs});
        Form->Redraw(false);
        Form->UndoRedo_Reset();
        Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, true));
    }
    void Caret(int32_t AIndex) { Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(AIndex, true)); }
    void Select(int32_t AFirst, int32_t ALast)
    {
        Form->SetSelection(Buffer().GetSelectionForBasicIndexRange(TRkRange::Create2(AFirst, ALast)));
    }
    // The notes and closing barline of measures AFirst..ALast.
    void SelectMeasures(int32_t AFirst, int32_t ALast)
    {
        Select(Buffer().Measure_GetFirstBasicIndex(AFirst), Buffer().Measure_GetLastBasicIndex(ALast));
    }
    void Key(int32_t AKey, uint8_t AShift = 0)
    {
        Form->FormKeyDown(AKey, AShift);
        QCoreApplication::processEvents(); // posted messages (the rhythm-pattern key)
    }
    void HighlightAttach(int32_t AIndex)
    {
        TrecNbx4Highlight AHighlight;
        AHighlight.InitializeToAttach(AIndex);
        Form->SetHighlight(AHighlight);
    }
    static std::function<void(TNbx4FormEditFangZi &)> FangZiText(const QString &AText)
    {
        return [AText](TNbx4FormEditFangZi &AForm) {
            AForm.cbbText->setEditText(AText);
            AForm.btnOK->click();
        };
    }
};

} // namespace

TEST_F(ArcCommandsTest, ArcKeysAddExtendAndRefuseAtANoteEndingTwoArcs)
{
    Open(u"(1 (2 3)) 4"_qs);
    Caret(2); // the "3" ends two arcs
    const QString Before = Text();
    Key(Nbx4VK::Comma);
    EXPECT_EQ(Text(), Before);
    EXPECT_EQ(Snapshots(), 1);

    Open(u"1 2 3 4"_qs);
    Caret(0);
    Key(cF4); // from "1" forward
    EXPECT_EQ(Melody(), u"(1 2) 3 4"_qs);
    EXPECT_EQ(Snapshots(), 2);
    Key(cF4); // one arc starts there: extended by a note
    EXPECT_EQ(Melody(), u"(1 2 3) 4"_qs);
    EXPECT_EQ(Snapshots(), 3);

    // The forward arc key with bOnlyCalc still applies at the caret (nothing selected).
    Open(u"1 2 3"_qs);
    Caret(1);
    EXPECT_TRUE(Form->Operation_AddOrRemoveArc_Forward(false, true));
    EXPECT_EQ(Melody(), u"1 (2 3)"_qs);

    // Shift+/ deletes the innermost arc holding the caret's note.
    Caret(1);
    Key(Nbx4VK::Slash, kssShift);
    EXPECT_EQ(Melody(), u"1 2 3"_qs);

    // Over a selection the arc is toggled and the typed-notes count reset.
    Select(0, 2);
    Form->NotesTypedInRowCount = 3;
    Key(Nbx4VK::Comma);
    EXPECT_EQ(Melody(), u"(1 2 3)"_qs);
    EXPECT_EQ(Form->NotesTypedInRowCount, 0);
}

TEST_F(ArcCommandsTest, TupletOverASelectionFirstOffersToRemoveTheArcAtItsEnds)
{
    Open(u"(1 2 3) 4"_qs);
    Select(0, 2);
    Key(cF4, kssShift);
    ASSERT_EQ(Questions.size(), 1);
    EXPECT_EQ(Questions[0], u"询问|只有删除选区两端的弧线才能继续操作. 是否删除？"_qs);
    EXPECT_EQ(Melody(), u"1 2 3 4"_qs);
    EXPECT_EQ(TupletDialogs, 0);
    EXPECT_EQ(Messages, QStringList {u"选区两端的弧线已经删除. 请再次操作(快捷键是Shift+F4)."_qs});
    EXPECT_EQ(Snapshots(), 2);

    // Again: the dialog's number and underline count make the text it previewed.
    Select(0, 2);
    TupletAnswer.TupletNumber = 3;
    TupletAnswer.UnderlineCount = 1;
    Key(cF4, kssShift);
    EXPECT_EQ(TupletDialogs, 1);
    EXPECT_EQ(TupletDialogText.trimmed(), u"1 2 3"_qs);
    EXPECT_EQ(Melody(), u"{(3}1_ 2_ 3_) 4"_qs);
    EXPECT_TRUE(Melody().startsWith(TNbx4SimpleBuffer::ABCText_AddTupletArc_ForPreview(TupletDialogText, 1, 3).trimmed()));
    EXPECT_EQ(Snapshots(), 3);

    // No removal on No; a selection with a barline inside gets the two-line message.
    Open(u"(1 2) 3 | 4"_qs);
    bAnswerYes = false;
    Select(0, 1);
    Key(cF4, kssShift);
    EXPECT_EQ(Melody(), u"(1 2) 3 | 4"_qs);
    Messages.clear();
    Select(2, 4);
    Key(cF4, kssShift);
    EXPECT_EQ(Messages, QStringList {u"无法在选区两端添加多连音弧线.\r\n注意：选区内部不能有非音符符号，并且弧线之间不允许重叠和交叉."_qs});
    EXPECT_EQ(TupletDialogs, 1);
}

TEST_F(ArcCommandsTest, ThePatternKeyAtTheCaretResetsTheTypedNotesCount)
{
    Nbx4Globals().AppOptions.General.bPopupMenuForDVGroupShortCutKey = false;
    Open(u"1 2"_qs);
    Caret(1);
    Form->NotesTypedInRowCount = 2;
    const int32_t Before = Snapshots();
    Key(Nbx4VK::Space);
    EXPECT_EQ(Form->NotesTypedInRowCount, 0);
    EXPECT_LE(Snapshots(), Before + 1);
    // Refused or not, the count is reset.
    Form->NotesTypedInRowCount = 5;
    Form->Operation_ToggleDVGroup_CaretOrSelction();
    EXPECT_EQ(Form->NotesTypedInRowCount, 0);
}

TEST_F(ArcCommandsTest, TheVoltaKeyRemovesAddsOrExplains)
{
    // Measures: 0 "1 |", 1 "2 |[1.", 2 "3 :|", 3 "4 |]".
    Open(u"1 | 2 |[1. 3 :| 4 |]"_qs);
    SelectMeasures(2, 2);
    Key(cF6);
    EXPECT_EQ(Melody(), u"1 | 2 | 3 :| 4 |]"_qs);
    EXPECT_TRUE(Buffer().Selection_IsEmpty());
    EXPECT_EQ(Snapshots(), 2);
    EXPECT_EQ(FangZiDialogs, 0);

    // A plain barline cannot close it: the five-line message, no dialog.
    SelectMeasures(1, 1);
    Key(cF6);
    EXPECT_EQ(Messages, QStringList {cFiveLineMessage});
    EXPECT_EQ(FangZiDialogs, 0);

    // Cancelled: nothing shown, nothing changed.
    Messages.clear();
    SelectMeasures(3, 3);
    EXPECT_TRUE(Form->Operation_AddOrRemoveFangZi(false));
    EXPECT_EQ(FangZiDialogs, 1);
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(Melody(), u"1 | 2 | 3 :| 4 |]"_qs);

    // A text with a blank is refused in the dialog, which stays open with the message naming the
    // blank; corrected there, OK puts the dialog's text on the opening barline.
    OnFangZiDialog = [this](TNbx4FormEditFangZi &AForm) {
        AForm.cbbText->setEditText(u"1. 2."_qs);
        AForm.btnOK->click();
        EXPECT_TRUE(AForm.isVisible());
        EXPECT_EQ(Messages, QStringList {cBlankMessage});
        EXPECT_EQ(Melody(), u"1 | 2 | 3 :| 4 |]"_qs);
        AForm.cbbText->setEditText(u"2."_qs);
        AForm.btnOK->click();
    };
    SelectMeasures(3, 3);
    Key(cF6);
    EXPECT_EQ(Messages, QStringList {cBlankMessage});
    EXPECT_EQ(Melody(), u"1 | 2 | 3 :|[2. 4 |]"_qs);
    EXPECT_EQ(Snapshots(), 3);

    // Adding works in the standard mode only; the extend mode changes the highlighted volta.
    Form->SetEditMode(emExtend);
    SelectMeasures(2, 2);
    EXPECT_FALSE(Form->Operation_EditFangZi(setAdd, -1, u"1."_qs, false));
    ASSERT_EQ(Buffer().FangZiInfoArray.size(), 1u);
    HighlightAttach(Buffer().FangZiInfoArray[0].GetAttachIndex());
    ASSERT_TRUE(Form->Operation_EditFangZi(setChange, -1, u"3."_qs, false));
    EXPECT_EQ(Melody(), u"1 | 2 | 3 :|[3.  4 |]"_qs);
    EXPECT_TRUE(Form->GetHighlight().IsEmpty()); // the computation's new highlight
}

TEST_F(ArcCommandsTest, HighlightedAndDoubleClickedVoltasAndArcsOpenTheirDialogs)
{
    Open(u"1 2 |[1. 3 :| 4 |]"_qs);
    Form->SetEditMode(emExtend);
    HighlightAttach(Buffer().FangZiInfoArray[0].GetAttachIndex());
    QString Shown;
    OnFangZiDialog = [&Shown](TNbx4FormEditFangZi &AForm) {
        Shown = AForm.cbbText->currentText();
        AForm.cbbText->setEditText(u"2."_qs);
        AForm.btnOK->click();
    };
    ASSERT_TRUE(Form->EditHighlight_FangZi());
    EXPECT_EQ(Shown, u"1."_qs);
    EXPECT_EQ(Melody(), u"1 2 |[2.  3 :| 4 |]"_qs);

    // A text with a blank, through the highlight and through the double click: refused in the dialog
    // with the message naming the blank, the dialog open; cancelled, the old text stays.
    for (const bool bDoubleClick : {false, true}) {
        SCOPED_TRACE(bDoubleClick ? "double click" : "highlight");
        Messages.clear();
        bool bStayed = false;
        OnFangZiDialog = [&bStayed](TNbx4FormEditFangZi &AForm) {
            AForm.cbbText->setEditText(u"1. 2."_qs);
            AForm.btnOK->click();
            bStayed = AForm.isVisible();
            AForm.btnCancel->click();
        };
        Form->SetEditMode(bDoubleClick ? emStandard : emExtend);
        if (bDoubleClick)
            Form->Operation_DblClick_FangZi(Buffer().FangZiInfoArray[0].GetAttachIndex());
        else {
            HighlightAttach(Buffer().FangZiInfoArray[0].GetAttachIndex());
            Form->EditHighlight_FangZi();
        }
        EXPECT_TRUE(bStayed);
        EXPECT_EQ(Messages, QStringList {cBlankMessage});
        EXPECT_EQ(Melody(), u"1 2 |[2.  3 :| 4 |]"_qs);
    }

    // The double click in the standard mode; Remove removes.
    Form->SetEditMode(emStandard);
    OnFangZiDialog = [](TNbx4FormEditFangZi &AForm) { AForm.btnRemove->click(); };
    ASSERT_TRUE(Form->Operation_DblClick_FangZi(Buffer().FangZiInfoArray[0].GetAttachIndex()));
    EXPECT_EQ(Melody(), u"1 2 |  3 :| 4 |]"_qs);

    Open(u"(1 2) 3"_qs);
    OnArcDialog = [](TNbx4FormEditArc &AForm) {
        AForm.sedTupletNumber->setValue(2);
        AForm.btnOK->click();
    };
    ASSERT_TRUE(Form->Operation_DblClick_Arc(Buffer().ArcInfoArray[0].GetAttachIndex()));
    EXPECT_EQ(Melody(), u"{(2}1 2) 3"_qs);
    EXPECT_EQ(ArcDialogs, 1);
}

// A wrapped arc is drawn in two parts without a tuplet number: it cannot keep or take one.
TEST_F(ArcCommandsTest, AWrappedArcWithATupletCannotBeEdited)
{
    Open(u"1 {(3}2_ 3_ $ 4_) 5"_qs);
    ASSERT_EQ(Buffer().ArcInfoArray.size(), 1u);
    ASSERT_TRUE(Buffer().ArcInfoArray[0].bWrap);
    Form->SetEditMode(emExtend);
    HighlightAttach(Buffer().ArcInfoArray[0].GetAttachIndex());
    OnArcDialog = [](TNbx4FormEditArc &AForm) { AForm.btnOK->click(); };
    EXPECT_FALSE(Form->EditHighlight_Arc());
    EXPECT_EQ(ArcDialogs, 0);
    EXPECT_EQ(Messages, QStringList {u"无法编辑折行的弧线(折行的弧线不允许有连音)!"_qs});
    // Without the number it may change.
    TrecNbx4ArcABCInfo AValue;
    AValue.VertOffsetCoef = -1.0f;
    EXPECT_TRUE(Form->Operation_EditArc(setChange, -1, AValue, false));
}

// A song with one verse worked through by keys and dialogs; every step is one undo step.
TEST_F(ArcCommandsTest, ARealisticSongThroughTheArcTupletPatternAndVoltaCommands)
{
    // Measures: 0 "3 5 6 1 |", 1 "6 5 3 2 |:", 2 "1 2 3 5 |", 3 "3 2 1 2 :|", 4 "2 1 6 1 ||", 5 "5 5 6 6 |]".
    Open(u"3 5 6 1 | 6 5 3 2 |: 1 2 3 5 | 3 2 1 2 :| 2 1 6 1 || 5 5 6 6 |]"_qs, u"W1@1,1: 春 / 风 吹 绿 / 江 / 南 岸"_qs);
    int32_t Steps = Snapshots();
    QStringList History {Melody()};
    const auto Step = [&](const QString &AExpected) {
        EXPECT_EQ(Melody(), AExpected);
        EXPECT_EQ(Snapshots(), ++Steps);
        History << Melody();
    };

    // The verse's melismas ("春", "绿", "江" each over several notes) get their slurs.
    Key(cF4, kssCtrl | kssShift);
    Step(u"(3 5) 6 1 | (6 5) (3 2) |: 1 2 3 5 | 3 2 1 2 :| 2 1 6 1 || 5 5 6 6 |]"_qs);

    Caret(16);
    Key(Nbx4VK::Comma); // a slur ending at the caret's "2"
    Step(u"(3 5) 6 1 | (6 5) (3 2) |: 1 2 3 5 | (3 2) 1 2 :| 2 1 6 1 || 5 5 6 6 |]"_qs);
    Caret(20);
    Key(cF4);
    Step(u"(3 5) 6 1 | (6 5) (3 2) |: 1 2 3 5 | (3 2) 1 2 :| (2 1) 6 1 || 5 5 6 6 |]"_qs);
    Key(cF4); // extended
    Step(u"(3 5) 6 1 | (6 5) (3 2) |: 1 2 3 5 | (3 2) 1 2 :| (2 1 6) 1 || 5 5 6 6 |]"_qs);

    // A triplet of eighths by the dialog: the text it previewed.
    Select(11, 13);
    TupletAnswer.TupletNumber = 3;
    TupletAnswer.UnderlineCount = 1;
    Key(cF4, kssShift);
    Step(u"(3 5) 6 1 | (6 5) (3 2) |: 1 {(3}2_ 3_ 5_) | (3 2) 1 2 :| (2 1 6) 1 || 5 5 6 6 |]"_qs);
    EXPECT_TRUE(Melody().contains(TNbx4SimpleBuffer::ABCText_AddTupletArc_ForPreview(TupletDialogText, 1, 3).trimmed()));

    // First and second endings.
    OnFangZiDialog = FangZiText(u"1."_qs);
    SelectMeasures(3, 3);
    Key(cF6);
    Step(u"(3 5) 6 1 | (6 5) (3 2) |: 1 {(3}2_ 3_ 5_) |[1. (3 2) 1 2 :| (2 1 6) 1 || 5 5 6 6 |]"_qs);
    OnFangZiDialog = FangZiText(u"2."_qs);
    SelectMeasures(4, 4);
    Key(cF6);
    Step(u"(3 5) 6 1 | (6 5) (3 2) |: 1 {(3}2_ 3_ 5_) |[1. (3 2) 1 2 :|[2. (2 1 6) 1 || 5 5 6 6 |]"_qs);
    ASSERT_EQ(Buffer().FangZiInfoArray.size(), 2u);
    EXPECT_EQ(Buffer().FangZiInfoArray[1].Text_ABC, u"2."_qs);

    // The pattern of the last measure's notes stepped by its key (the key's menu switched off).
    Nbx4Globals().AppOptions.General.bPopupMenuForDVGroupShortCutKey = false;
    Select(Buffer().Measure_GetFirstBasicIndex(5), Buffer().Measure_GetLastBasicIndex(5) - 1);
    const QString BeforePattern = Melody();
    Key(Nbx4VK::Space);
    EXPECT_NE(Melody(), BeforePattern);
    EXPECT_EQ(Snapshots(), ++Steps);
    History << Melody();

    // The arcs after the rebuild, then every step undone one by one.
    QStringList Arcs;
    for (const TrecNbx4ArcInfoItem &Arc : Buffer().ArcInfoArray)
        Arcs << QStringLiteral("%1-%2").arg(Arc.BasicIndexRange.StartIndex).arg(Arc.BasicIndexRange.GetEndIndex());
    Arcs.sort();
    EXPECT_EQ(Arcs, (QStringList {u"0-1"_qs, u"11-13"_qs, u"15-16"_qs, u"20-22"_qs, u"5-6"_qs, u"7-8"_qs}));
    for (int32_t i = int32_t(History.size()) - 2; i >= 0; --i) {
        ASSERT_TRUE(Form->Operation_Undo());
        EXPECT_EQ(Melody(), History[i]);
    }
}

} // namespace ArcCommandsTest_cpp
