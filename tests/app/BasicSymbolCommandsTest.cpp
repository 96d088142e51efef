// The commands that insert and edit basic symbols, on the real main window with the real dialogs
// driven offscreen (and stand-ins for the dialogs not built yet): the typed note's side effects,
// the counter of notes typed in a row, removal by mode, validation that changes nothing, lyrics and
// attachments following a symbol added by dialog as they follow one typed at the caret, bar
// numbers, long rests and measure marks, the dialogs of the highlighted symbols, and a small song
// edited through the commands and undone step by step.

#include "MyUtils.RadioGroup.h"
#include "Nbx4.Form.EditAccompMarker.h"
#include "Nbx4.Form.EditBarline.h"
#include "Nbx4.Form.EditMeter.h"
#include "Nbx4.Form.EditNote.h"
#include "Nbx4.Form.EditText.h"
#include "Nbx4.Form.Main.Commands.h"
#include "Nbx4.FormInfo.AddBarNumber.h"
#include "Nbx4.FormInfo.AddInsideMeasureSymbol.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.Symbol.Barline.h"
#include "Nbx4.Symbol.Meter.h"
#include "Nbx4.Symbol.Note.h"
#include "Nbx4.UndoRedo.h"
#include "Nbx4.HMI.DialogRunner.h"
#include "Nbx4DialogTestSupport.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ABCSynRichEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <functional>

namespace BasicSymbolCommandsTest_cpp {

namespace {

void ClickItem(TRkRadioGroup *AGroup, const QString &ACaption)
{
    for (QRadioButton *AButton : AGroup->findChildren<QRadioButton *>())
        if (AButton->text() == ACaption) {
            AButton->click();
            return;
        }
    ADD_FAILURE() << "no item " << ACaption.toStdString();
}

class BasicSymbolCommandsTest : public Nbx4MainWindowTest
{
protected:
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4SetDialogRunner<TrecNbx4FormInfo_AddBarNumber>({});
        Nbx4SetDialogRunner<TrecNbx4FormInfo_AddInsideMeasureSymbol>({});
        Nbx4MainWindowTest::TearDown();
    }
    TNbx4SimpleBuffer &Buffer() { return *Form->GetSimpleBuffer(); }
    // The lines of a section (".Voice", ".Words", ".Attachments") up to the next section.
    QStringList Section(const QString &AName) const
    {
        const QStringList Lines = Text().split(u'\r');
        QStringList R;
        for (qsizetype I = Lines.indexOf(AName) + 1; I > 0 && I < Lines.size() && !Lines[I].startsWith(u'.'); ++I)
            if (!Lines[I].isEmpty()) R << Lines[I];
        return R;
    }
    QString Melody() const { return Section(u".Voice"_qs).join(u'/'); }
    void OpenScore(const QString &AText)
    {
        TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
        AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, AEdit->GetLinesText().size()), AText});
        Form->Redraw(false);
        Form->UndoRedo_Reset();
        Form->NotesTypedInRowCount = 0;
        Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, true));
    }
    void Open(const QString &AMelody, const QString &ARest = u".Words\r"_qs)
    {
        OpenScore(u"// score\r.Options\r.Title\r.Voice\r"_qs + AMelody + u'\r' + ARest);
    }
    void CaretRightOf(int32_t AIndex) { Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(AIndex, true)); }
    // The location an attachment added at the symbol is written with.
    QString Loc(int32_t ABasicIndex) { return Buffer().GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(ABasicIndex).ToABCText(); }
    void HighlightBasic(int32_t AIndex)
    {
        TrecNbx4Highlight AHighlight;
        AHighlight.InitializeToBasic(AIndex);
        Form->SetHighlight(AHighlight);
    }
    template <class TForm>
    void Drive(const std::function<void(TForm &)> &ADrive)
    {
        Nbx4DriveModalForms<TForm>(ADrive);
    }
    // Fails the test when any dialog opens.
    void NoDialog()
    {
        TNbx4HMICommon::SetModalAnswerer([](QDialog *) {
            ADD_FAILURE() << "a dialog opened";
            return int(mrCancel);
        });
    }
    // The editor state and the document, to see that a validation changed nothing.
    QString State()
    {
        const TrecNbx4Selection S = Buffer().Selection_Get();
        const TrecNbx4Highlight H = Form->GetHighlight();
        return Text() + QStringLiteral("|%1,%2,%3,%4|%5,%6|%7|%8")
                            .arg(S.CaretPos_Start.BasicIndex)
                            .arg(S.CaretPos_Start.bRight)
                            .arg(S.CaretPos_End.BasicIndex)
                            .arg(S.CaretPos_End.bRight)
                            .arg(H.BasicIndex)
                            .arg(H.AttachIndex)
                            .arg(Snapshots())
                            .arg(Form->NotesTypedInRowCount);
    }
};

} // namespace

TEST_F(BasicSymbolCommandsTest, TypingNotesDrumsCounterAndTheOverWideLine)
{
    Nbx4Globals().AppOptions.General.bAutoInsertBarline = false;
    // A digit outside 0..7 types a drum note.
    for (const int32_t ADigit : {8, -1}) {
        SCOPED_TRACE(ADigit);
        Open(u"1 2"_qs);
        CaretRightOf(1);
        ASSERT_TRUE(Form->Operation_InsertSymbol_SingleNote(ADigit, 0, 0, sd4th));
        const auto *ANote = dynamic_cast<const TNbx4SymbolNote *>(Buffer().Basic_GetSymbol(2));
        ASSERT_TRUE(ANote);
        EXPECT_TRUE(ANote->GetMainNotePitch().IsDrum());
        EXPECT_EQ(Form->NotesTypedInRowCount, 1);
    }

    // The extend mode types nothing and keeps the counter.
    Form->NotesTypedInRowCount = 2;
    Form->SetEditMode(emExtend);
    const QString ABefore = Text();
    EXPECT_FALSE(Form->Operation_InsertSymbol_SingleNote(5, 0, 0, sd4th));
    EXPECT_EQ(Text(), ABefore);
    EXPECT_EQ(Form->NotesTypedInRowCount, 2);
    Form->SetEditMode(emStandard);

    // A barline, a meter and a marker reset the counter in the standard mode, also when refused
    // (a selection refuses every insertion at the caret).
    const std::function<bool()> Inserts[] = {
        [this] { return Form->Operation_InsertSymbol_Barline(blsNormal); },
        [this] { return Form->Operation_InsertSymbol_Meter(TrecNbx4Meter::Create(3, 4)); },
        [this] { return Form->Operation_InsertSymbol_AccompMarker(false); },
    };
    for (const auto &Insert : Inserts) {
        Open(u"1 2 3"_qs);
        Form->SetSelection(Buffer().GetSelectionForBasicIndexRange(TRkRange(0, 2)));
        Form->NotesTypedInRowCount = 3;
        const QString AOpened = Text();
        EXPECT_FALSE(Insert());
        EXPECT_EQ(Text(), AOpened);
        EXPECT_EQ(Form->NotesTypedInRowCount, 0);
        CaretRightOf(2);
        Form->NotesTypedInRowCount = 3;
        EXPECT_TRUE(Insert());
        EXPECT_EQ(Form->NotesTypedInRowCount, 0);
    }

    // A note that makes its line too wide: the note, then the line broken after it, undone in two steps.
    QStringList ANotes;
    for (int32_t I = 0; I < 120; ++I) ANotes << u"1"_qs;
    Open(ANotes.join(u' '));
    // The page breaks the one measure into lines; the measure is too wide all the same.
    ASSERT_EQ(Buffer().Measure_GetCount(), 1);
    ASSERT_GT(Buffer().Line_GetCount(), 1);
    CaretRightOf(59);
    const QString AOriginal = Text();
    const int32_t ASnapshots = Snapshots();
    const auto Returns = [this] {
        int32_t N = 0;
        for (int32_t I = 0; I < Buffer().Basic_GetCount(); ++I) N += Buffer().Basic_IsReturn(I) ? 1 : 0;
        return N;
    };
    ASSERT_EQ(Returns(), 0);
    ASSERT_TRUE(Form->Operation_InsertSymbol_SingleNote(5, 0, 0, sd4th));
    EXPECT_EQ(Snapshots(), ASnapshots + 2);
    EXPECT_EQ(Returns(), 1);
    EXPECT_TRUE(Buffer().Basic_IsReturn(61)) << Melody().toStdString();
    ASSERT_TRUE(Form->Operation_Undo());
    EXPECT_EQ(Returns(), 0);
    EXPECT_TRUE(Melody().contains(u'5'));
    ASSERT_TRUE(Form->Operation_Undo());
    EXPECT_EQ(Text(), AOriginal);
}

TEST_F(BasicSymbolCommandsTest, RemovalByModeAndValidationThatChangesNothing)
{
    Open(u"2/4 1 2 | \"ab\" 3 4 |"_qs);
    // Meter: no removal in the standard mode; a note is never removed by its dialog.
    EXPECT_FALSE(Form->Operation_EditSymbol_Meter(setRemove, 0, TrecNbx4SymbolMeter(), true));
    for (const TNbx4EditMode AMode : {emStandard, emExtend, emPage, emLayout}) {
        Form->SetEditMode(AMode);
        HighlightBasic(1);
        EXPECT_FALSE(Form->Operation_EditSymbol_Note(setRemove, 1, u"1"_qs, true)) << int(AMode);
    }
    Form->SetEditMode(emStandard);
    Form->SetHighlight(TrecNbx4Highlight());

    // Text: removed backwards when the caret's symbol is the text, else the symbol right of the
    // caret goes.
    CaretRightOf(4);
    ASSERT_TRUE(Form->Operation_EditSymbol_Text(setRemove, -1, QString(), false));
    EXPECT_FALSE(Melody().contains(u"ab"_qs)) << Melody().toStdString();
    EXPECT_TRUE(Buffer().Basic_IsBarline(3));
    Open(u"2/4 1 2 | \"ab\" 3 4 |"_qs);
    CaretRightOf(2);
    ASSERT_TRUE(Form->Operation_EditSymbol_Text(setRemove, -1, QString(), false));
    EXPECT_TRUE(Melody().contains(u"ab"_qs));
    EXPECT_TRUE(Buffer().Basic_IsText(3)) << Melody().toStdString();

    // Every edit command asked with bOnlyCalc answers as the applying call would and changes
    // nothing: text, caret, highlight, snapshots and the counter.
    Open(u"2/4 1 2 | \"ab\" 3 4 |"_qs);
    CaretRightOf(1);
    Form->NotesTypedInRowCount = 2;
    const QString ABefore = State();
    TrecNbx4SymbolMeter AMeter;
    AMeter.Meter = TrecNbx4Meter::Create(3, 4);
    TrecNbx4SymbolBarline ABarline;
    TrecNbx4SymbolAccompMarker AMarker;
    EXPECT_TRUE(Form->Operation_EditSymbol_Meter(setAdd, -1, AMeter, true));
    EXPECT_TRUE(Form->Operation_EditSymbol_Meter(setChange, 0, AMeter, true));
    EXPECT_TRUE(Form->Operation_EditSymbol_Barline(setAdd, -1, {}, ABarline, true));
    EXPECT_TRUE(Form->Operation_EditSymbol_AccompMarker(setAdd, -1, AMarker, true));
    EXPECT_TRUE(Form->Operation_EditSymbol_Note(setAdd, -1, u"5"_qs, true));
    EXPECT_TRUE(Form->Operation_EditSymbol_Note(setChange, 1, u"5"_qs, true));
    EXPECT_TRUE(Form->Operation_EditSymbol_Text(setAdd, -1, u"x"_qs, true));
    EXPECT_TRUE(Form->Operation_EditSymbol_Text(setChange, 4, u"x"_qs, true));
    EXPECT_TRUE(Form->Operation_EditSymbol_Text(setRemove, -1, QString(), true));
    EXPECT_EQ(State(), ABefore);
}

TEST_F(BasicSymbolCommandsTest, SymbolsAddedByDialogKeepVersesAndAttachmentsInPlace)
{
    // A locked verse over the notes, a bar number on the note after the caret: what a dialog adds
    // changes the verses and attachments exactly as the same symbol typed at the caret does.
    const QString AScore = u"// score\r.Options\r.Title\r.Voice\r1 2 3 | 5 6 5 |\r.Words\rW1: 天 地 人 和 春 秋\rW2@2,1: x y z\r"
                           u".Attachments\rText@@5(0.00,-2.00) = Default, {bny:02,1}\r"_qs;
    struct Case
    {
        const char *Name;
        std::function<bool(TFormNbx4Main &)> ByDialog;
        std::function<bool(TFormNbx4Main &)> AtCaret;
    };
    TrecNbx4SymbolBarline ABarline;
    TrecNbx4SymbolAccompMarker AMarker;
    TrecNbx4SymbolMeter AMeter;
    AMeter.Meter = TrecNbx4Meter::Create(3, 4);
    const Case Cases[] = {
        {"note", [](TFormNbx4Main &F) { return F.Operation_EditSymbol_Note(setAdd, -1, u"4"_qs, false); },
            [](TFormNbx4Main &F) { return F.Operation_InsertSymbol_SingleNote(4, 0, 0, sd4th); }},
        {"barline", [&](TFormNbx4Main &F) { return F.Operation_EditSymbol_Barline(setAdd, -1, {}, ABarline, false); },
            [](TFormNbx4Main &F) { return F.Operation_InsertSymbol_Barline(blsNormal); }},
        {"marker", [&](TFormNbx4Main &F) { return F.Operation_EditSymbol_AccompMarker(setAdd, -1, AMarker, false); },
            [](TFormNbx4Main &F) { return F.Operation_InsertSymbol_AccompMarker(false); }},
        {"meter", [&](TFormNbx4Main &F) { return F.Operation_EditSymbol_Meter(setAdd, -1, AMeter, false); },
            [](TFormNbx4Main &F) { return F.Operation_InsertSymbol_Meter(TrecNbx4Meter::Create(3, 4)); }},
    };
    Nbx4Globals().AppOptions.General.bAutoInsertBarline = false;
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        OpenScore(AScore);
        Form->SetLyricLockMode(llmYes);
        CaretRightOf(1);
        ASSERT_TRUE(C.AtCaret(*Form));
        const QStringList AWords = Section(u".Words"_qs), AAttachments = Section(u".Attachments"_qs);
        // The verse from the second measure is written from its note now.
        ASSERT_FALSE(AWords.contains(u"W2@2,1: x y z"_qs)) << AWords.join(u'|').toStdString();

        OpenScore(AScore);
        Form->SetLyricLockMode(llmYes);
        CaretRightOf(1);
        ASSERT_TRUE(C.ByDialog(*Form));
        EXPECT_EQ(Section(u".Words"_qs), AWords);
        EXPECT_EQ(Section(u".Attachments"_qs), AAttachments);
        EXPECT_EQ(Form->GetCaretPos().GetRightPos(), 3);
    }
}

TEST_F(BasicSymbolCommandsTest, BarNumbersLongRestsAndMeasureMarksThroughTheirCommands)
{
    Open(u"1 2 | 3 4 | 5 6 | 1 2 |"_qs);
    // A bar number at the caret's measure; a selection refuses it with its message.
    const QString At3 = Loc(3), At9 = Loc(9);
    CaretRightOf(4);
    ASSERT_TRUE(Form->Operation_AddBarNumber_Caret());
    ASSERT_EQ(Section(u".Attachments"_qs).size(), 1);
    EXPECT_TRUE(Section(u".Attachments"_qs)[0].startsWith(u"Text"_qs + At3 + u"(0.00,-2.00) = AttachText1, {bny:02,1},"_qs))
        << Section(u".Attachments"_qs)[0].toStdString();
    EXPECT_EQ(Snapshots(), 2);
    int32_t AMessages = 0;
    TRkMyUtilsWindows::SetMessageBoxAnswerer([&AMessages](const TrecRkMessageBoxRequest &) {
        ++AMessages;
        return mbrOK;
    });
    Form->SetSelection(Buffer().GetSelectionForBasicIndexRange(TRkRange(0, 2)));
    EXPECT_FALSE(Form->Operation_AddBarNumber_Caret());
    EXPECT_EQ(AMessages, 1);

    // The bar-number dialog (its stand-in) on the selected line: every second measure from 1.
    int32_t ADialogs = 0;
    Nbx4SetDialogRunner<TrecNbx4FormInfo_AddBarNumber>([&ADialogs](TrecNbx4FormInfo_AddBarNumber &AInfo) {
        ++ADialogs;
        EXPECT_EQ(AInfo.Mode.EveryCount, 5); // the defaults come in
        AInfo.Mode.EveryCount = 2;
        AInfo.Style.FrameType = 0;
        return true;
    });
    ASSERT_TRUE(Form->Operation_AddBarNumber_Selection_WithDialog());
    EXPECT_EQ(ADialogs, 1);
    EXPECT_EQ(Section(u".Attachments"_qs).size(), 2);
    EXPECT_TRUE(Section(u".Attachments"_qs).join(u'|').contains(u"Text"_qs + At9 + u"(0.00,-2.00) = AttachText1, {bny:04,0},"_qs))
        << Section(u".Attachments"_qs).join(u'|').toStdString();
    // Without a selection no dialog opens; Cancel changes nothing.
    CaretRightOf(1);
    AMessages = 0;
    EXPECT_FALSE(Form->Operation_AddBarNumber_Selection_WithDialog());
    EXPECT_EQ(ADialogs, 1);
    EXPECT_EQ(AMessages, 1);
    Nbx4SetDialogRunner<TrecNbx4FormInfo_AddBarNumber>([](TrecNbx4FormInfo_AddBarNumber &) { return false; });
    Form->SetSelection(Buffer().GetSelectionForBasicIndexRange(TRkRange(0, 2)));
    const QString ABefore = Text();
    EXPECT_FALSE(Form->Operation_AddBarNumber_Selection_WithDialog());
    EXPECT_EQ(Text(), ABefore);

    // A long rest over the selection, which is emptied at its caret; the view does not scroll.
    Form->SetSelection(Buffer().GetSelectionForBasicIndexRange(TRkRange(6, 2)));
    ASSERT_TRUE(Form->Operation_AddLongRest_CaretOrSelection());
    EXPECT_TRUE(Section(u".Attachments"_qs).join(u'|').contains(u"{ims:0,"_qs));
    EXPECT_EQ(Buffer().GetHideLevel(6), shlAll);
    EXPECT_TRUE(Buffer().Selection_IsEmpty());
    // Not in the extend mode.
    Form->SetEditMode(emExtend);
    EXPECT_FALSE(Form->Operation_AddLongRest_CaretOrSelection());
    Form->SetEditMode(emStandard);

    // The caret's measure made a measure repeat by the dialog's stand-in.
    Nbx4SetDialogRunner<TrecNbx4FormInfo_AddInsideMeasureSymbol>([](TrecNbx4FormInfo_AddInsideMeasureSymbol &AInfo) {
        EXPECT_EQ(AInfo.AType, 0);
        AInfo.AType = 2;
        return true;
    });
    CaretRightOf(9);
    ASSERT_TRUE(Form->Operation_ChangeMeasureToInsideMeasureSymbol_Caret_WithDialog());
    EXPECT_TRUE(Section(u".Attachments"_qs).join(u'|').contains(u"{ims:2,"_qs));
    EXPECT_EQ(Buffer().GetHideLevel(10), shlAll);
}

TEST_F(BasicSymbolCommandsTest, TheHighlightedSymbolsOpenTheirDialogs)
{
    Open(u"2/4 1 2 | \"ab\" 3 4 ( 5 ) |"_qs);
    Form->SetEditMode(emExtend);
    // A kind that is not the highlighted one opens nothing.
    NoDialog();
    HighlightBasic(1);
    EXPECT_FALSE(Form->EditHighlight_Barline());
    EXPECT_FALSE(Form->EditHighlight_Meter());
    EXPECT_FALSE(Form->EditHighlight_AccompMarker());
    EXPECT_FALSE(Form->EditHighlight_Text());

    // The barline's dialog on its style; the new style is written, the highlight cleared.
    HighlightBasic(3);
    Drive<TNbx4FormEditBarline>([](TNbx4FormEditBarline &F) {
        EXPECT_EQ(F.windowTitle(), u"修改小节线"_qs);
        ClickItem(F.rdgStyle, u"双细线"_qs);
        F.btnOK->click();
    });
    ASSERT_TRUE(Form->EditHighlight_Barline());
    EXPECT_EQ(static_cast<const TNbx4SymbolBarline *>(Buffer().Basic_GetSymbol(3))->Style(), blsDouble);
    EXPECT_TRUE(Form->GetHighlight().IsEmpty());

    // The meter's dialog shows 2/4; 3/4 is written.
    HighlightBasic(0);
    Drive<TNbx4FormEditMeter>([](TNbx4FormEditMeter &F) {
        EXPECT_EQ(F.speFenZi->value(), 2);
        ClickItem(F.rdgMeters, u"3/4"_qs);
        F.btnOK->click();
    });
    ASSERT_TRUE(Form->EditHighlight_Meter());
    EXPECT_TRUE(Melody().startsWith(u"3/4"_qs)) << Melody().toStdString();

    // The marker's dialog: its Remove button removes it.
    HighlightBasic(7);
    ASSERT_TRUE(Buffer().Basic_IsAccompMarker(7));
    Drive<TNbx4FormEditAccompMarker>([](TNbx4FormEditAccompMarker &F) { F.btnRemove->click(); });
    ASSERT_TRUE(Form->EditHighlight_AccompMarker());
    EXPECT_FALSE(Melody().contains(u'('));

    // The text's dialog on its words.
    HighlightBasic(4);
    ASSERT_TRUE(Buffer().Basic_IsText(4));
    Drive<TNbx4FormEditText>([](TNbx4FormEditText &F) {
        EXPECT_EQ(F.btnedText->text(), u"ab"_qs);
        F.btnedText->setText(u"cd"_qs);
        F.btnOK->click();
    });
    ASSERT_TRUE(Form->EditHighlight_Text());
    EXPECT_TRUE(Melody().contains(u"\"cd\""_qs)) << Melody().toStdString();

}

// Remove in the barline and meter dialogs of the highlighted symbol: the symbol goes as the Delete
// key takes it, so the symbols written against it stay apart ("1|2" does not become "12").
TEST_F(BasicSymbolCommandsTest, RemoveInTheDialogsKeepsTheNeighboursApart)
{
    Open(u"1|2 2/4|3/4 5 |"_qs);
    Form->SetEditMode(emExtend);
    HighlightBasic(1);
    ASSERT_TRUE(Buffer().Basic_IsBarline(1));
    Drive<TNbx4FormEditBarline>([](TNbx4FormEditBarline &F) { F.btnRemove->click(); });
    ASSERT_TRUE(Form->EditHighlight_Barline());
    EXPECT_EQ(Melody(), u"1 2 2/4|3/4 5 |"_qs);
    HighlightBasic(3);
    ASSERT_TRUE(Buffer().Basic_IsBarline(3));
    Drive<TNbx4FormEditBarline>([](TNbx4FormEditBarline &F) { F.btnRemove->click(); });
    ASSERT_TRUE(Form->EditHighlight_Barline());
    EXPECT_EQ(Melody(), u"1 2 2/4 3/4 5 |"_qs);
    HighlightBasic(2);
    ASSERT_TRUE(Buffer().Basic_IsMeter(2));
    Drive<TNbx4FormEditMeter>([](TNbx4FormEditMeter &F) { F.btnRemove->click(); });
    ASSERT_TRUE(Form->EditHighlight_Meter());
    EXPECT_EQ(Buffer().Basic_GetCount(), 5);
    EXPECT_TRUE(Buffer().Basic_IsMeter(2));
}

TEST_F(BasicSymbolCommandsTest, ASmallSongThroughTheCommandsUndoesStepByStep)
{
    Nbx4Globals().AppOptions.General.bAutoInsertBarline = false;
    Open(u"1 2 3 4 | 5 6 5 3 | 2 2 2 2 |"_qs);
    const QString AOriginal = Text();
    QStringList ATexts {Text()};
    const auto Step = [&](bool bApplied) {
        ASSERT_TRUE(bApplied);
        ATexts << Text();
    };

    // A meter by its dialog reads back as a meter: the measures take it.
    CaretRightOf(4);
    Drive<TNbx4FormEditMeter>([](TNbx4FormEditMeter &F) {
        ClickItem(F.rdgMeters, u"2/4"_qs);
        F.btnOK->click();
    });
    Step(Form->Operation_InsertMeter_WithDialog());
    ASSERT_TRUE(Buffer().Basic_IsMeter(5));
    EXPECT_EQ(Buffer().Measure_GetMeter(Buffer().GetMeasureIndexFromBasicIndex(6)).FenZi, 2);

    // A note and a barline by their dialogs.
    CaretRightOf(1);
    Drive<TNbx4FormEditNote>([](TNbx4FormEditNote &F) { F.btnOK->click(); });
    Step(Form->Operation_InsertNote_WithDialog());
    EXPECT_TRUE(Buffer().Basic_IsNote(2));
    Drive<TNbx4FormEditBarline>([](TNbx4FormEditBarline &F) { F.btnOK->click(); });
    Step(Form->Operation_InsertBarline_WithDialog());
    EXPECT_TRUE(Buffer().Basic_IsBarline(3));

    // A text by its dialog; an empty one inserts nothing.
    Drive<TNbx4FormEditText>([](TNbx4FormEditText &F) {
        F.btnedText->setText(QString());
        F.btnOK->click();
    });
    const QString ABeforeEmpty = Text();
    EXPECT_FALSE(Form->Operation_InsertText_WithDialog());
    EXPECT_EQ(Text(), ABeforeEmpty);

    // A long rest on the last measure, a bar number at the caret.
    CaretRightOf(Buffer().Basic_GetLast() - 1);
    Step(Form->Operation_AddLongRest_CaretOrSelection());
    CaretRightOf(1);
    Step(Form->Operation_AddBarNumber_Caret());

    // A double click edits a barline.
    const int32_t ABar = 3;
    Drive<TNbx4FormEditBarline>([](TNbx4FormEditBarline &F) {
        ClickItem(F.rdgStyle, u"终止"_qs);
        F.btnOK->click();
    });
    Step(Form->Operation_DblClick_Barline(ABar));
    EXPECT_EQ(static_cast<const TNbx4SymbolBarline *>(Buffer().Basic_GetSymbol(ABar))->Style(), blsFinal);

    // Every step undoes, back to the opened song.
    for (qsizetype I = ATexts.size() - 2; I >= 0; --I) {
        ASSERT_TRUE(Form->Operation_Undo()) << I;
        EXPECT_EQ(Text(), ATexts[I]) << I;
    }
    EXPECT_EQ(Text(), AOriginal);
}

} // namespace BasicSymbolCommandsTest_cpp
