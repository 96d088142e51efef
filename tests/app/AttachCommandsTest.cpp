// The attachment commands on the real main window offscreen: additions with the kind's dialog (the
// special arc, hairpin and common-mark dialogs and the code pickers are the real forms; the glyph
// and brace dialogs and the glyph picker are stand-ins), additions with default values from the
// caret, the highlight and the selection, the dialogs of a highlighted or double-clicked attachment,
// the palette's messages and the keys. Every applied command takes one undo snapshot; a refusal or
// a Cancel leaves the text and the undo ring as they were.

#include "MyUtils.Windows.h"
#include "Nbx4.Basic.WindowMessages.h"
#include "Nbx4.Form.AddGeneralLineSymbol.h"
#include "Nbx4.Form.AddGuZhengHuaZhiSymbol.h"
#include "Nbx4.Form.AddKeyChange.h"
#include "Nbx4.Form.EditAttachArc.h"
#include "Nbx4.Form.EditAttachDynamic.h"
#include "Nbx4.Form.EditAttachOften.h"
#include "Nbx4.Form.EditTitleBlock.SimpleSetup.h"
#include "Nbx4.Form.GetABCTextOfAttachExtend.h"
#include "Nbx4.Form.GetABCTextOfAttachText.h"
#include "Nbx4.Form.Main.Commands.h"
#include "Nbx4.Form.OperationHint.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4MainWindowTest.h"
#include "Nbx4PrintQString.h"
#include "Rk.ABCSynRichEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace AttachCommandsTest_cpp {

namespace {

constexpr int32_t cF4 = Nbx4VK::F1 + 3;
constexpr int32_t cF6 = Nbx4VK::F1 + 5;

// Basic indexes: notes 0-3, barline 4, notes 5-8, barline 9, Return 10, notes 11-14, barline 15,
// notes 16-19, barline 20.
const QString cMelody = u"1 2 3 5 | 6 5 3 2 | $\r1 2 3 3 | 5 3 2 1 |"_qs;

class AttachCommandsTest : public Nbx4MainWindowTest
{
protected:
    QStringList Messages;
    int Hints = 0, ArcDialogs = 0, OtherDialogs = 0;
    // The real forms, by their class; none set: Cancel.
    std::function<void(TNbx4FormEditAttachArc &)> OnArcDialog;
    std::function<void(TNbx4FormEditAttachDynamic &)> OnDynamicDialog;
    std::function<void(TNbx4FormEditAttachOften &)> OnOftenDialog;
    std::function<void(QDialog &)> OnOtherDialog;
    // The stand-ins of the glyph and brace dialogs (one record type) and of the glyph picker.
    std::function<bool(TrecNbx4FormInfo_EditAttachments &)> OnAttachmentsRunner;
    std::function<bool(TrecNbx4FormInfo_GetABCTextOfAttachExtend &)> OnGlyphPicker;

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages << ARequest.Text;
            return mbrOK;
        });
        TNbx4HMICommon::SetModalAnswerer([this](QDialog *AForm) -> int {
            if (dynamic_cast<TNbx4FormOperationHint *>(AForm)) {
                ++Hints;
                return mrOk;
            }
            AForm->show();
            if (auto *A = dynamic_cast<TNbx4FormEditAttachArc *>(AForm)) {
                ++ArcDialogs;
                if (!OnArcDialog) return mrCancel;
                OnArcDialog(*A);
            } else if (auto *D = dynamic_cast<TNbx4FormEditAttachDynamic *>(AForm)) {
                ++OtherDialogs;
                if (!OnDynamicDialog) return mrCancel;
                OnDynamicDialog(*D);
            } else if (auto *O = dynamic_cast<TNbx4FormEditAttachOften *>(AForm)) {
                ++OtherDialogs;
                if (!OnOftenDialog) return mrCancel;
                OnOftenDialog(*O);
            } else {
                ++OtherDialogs;
                if (!OnOtherDialog) return mrCancel;
                OnOtherDialog(*AForm);
            }
            return AForm->result();
        });
        Nbx4SetDialogRunner<TrecNbx4FormInfo_EditAttachments>([this](TrecNbx4FormInfo_EditAttachments &AInfo) {
            return OnAttachmentsRunner && OnAttachmentsRunner(AInfo);
        });
        Nbx4SetDialogRunner<TrecNbx4FormInfo_GetABCTextOfAttachExtend>(
            [this](TrecNbx4FormInfo_GetABCTextOfAttachExtend &AInfo) { return OnGlyphPicker && OnGlyphPicker(AInfo); });
    }
    void TearDown() override
    {
        Nbx4SetDialogRunner<TrecNbx4FormInfo_EditAttachments>({});
        Nbx4SetDialogRunner<TrecNbx4FormInfo_GetABCTextOfAttachExtend>({});
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4MainWindowTest::TearDown();
    }

    TNbx4SimpleBuffer &Buffer() { return *Form->GetSimpleBuffer(); }
    void Open(const QString &AAttachments = QString())
    {
        TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
        AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, AEdit->GetLinesText().size()),
            u"// score\r.Options\r.Title\r.Voice\r"_qs + cMelody + u"\r.Words\r.Attachments\r"_qs + AAttachments});
        Form->Redraw(false);
        Form->UndoRedo_Reset();
        Caret(0);
    }
    void Caret(int32_t AIndex) { Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(AIndex, true)); }
    void Select(int32_t AFirst, int32_t ALast)
    {
        Form->SetSelection(Buffer().GetSelectionForBasicIndexRange(TRkRange::Create2(AFirst, ALast)));
    }
    void Extend(int32_t ABasicIndex)
    {
        Form->SetEditMode(emExtend);
        TrecNbx4Highlight H;
        H.InitializeToBasic(ABasicIndex);
        Form->SetHighlight(H);
    }
    void HighlightAttach(int32_t AAttachIndex)
    {
        TrecNbx4Highlight H;
        H.InitializeToAttach(AAttachIndex);
        Form->SetHighlight(H);
    }
    bool Key(int32_t AKey, uint8_t AShift = 0) { return Form->FormKeyDown(AKey, AShift); }
    // The .Attachments lines, without empty ones.
    QStringList AttachLines() const
    {
        const QString T = Text();
        const int32_t AStart = int32_t(T.indexOf(u".Attachments\r"_qs)) + 13;
        return T.mid(AStart).split(u'\r', Qt::SkipEmptyParts);
    }
    // The attach index of the .Attachments item AItem, and the basic symbol it hangs on.
    int32_t AttachOf(int32_t AItem) { return Buffer().Attachments_GetAttachIndexFromAttachmentsIndex(AItem); }
    int32_t HostOf(int32_t AItem) { return Buffer().Attach_GetBasicIndex(AttachOf(AItem)); }
    int32_t LastItem() { return Buffer().Attachments_GetCount() - 1; }
};

TEST_F(AttachCommandsTest, SpecialArcByDialogIsHighlightedAfterwardsInTheExtendModeOnly)
{
    Open();
    OnArcDialog = [](TNbx4FormEditAttachArc &AForm) { AForm.btnOK->click(); };

    // Standard mode: the caret's note; nothing highlighted afterwards.
    Caret(1);
    ASSERT_TRUE(Form->Operation_AddAttachArc_CaretOrHighlight_WithDialog());
    ASSERT_EQ(AttachLines().size(), 1);
    EXPECT_TRUE(AttachLines()[0].startsWith(u"Arc"_qs));
    EXPECT_EQ(HostOf(0), 1);
    EXPECT_TRUE(Form->GetHighlight().IsEmpty());
    EXPECT_EQ(Snapshots(), 2);

    // Extend mode: the highlighted note; the new arc is highlighted afterwards.
    Extend(5);
    ASSERT_TRUE(Form->Operation_AddAttachArc_CaretOrHighlight_WithDialog());
    EXPECT_EQ(Snapshots(), 3);
    EXPECT_TRUE(Buffer().Highlight_IsAttachArc());
    EXPECT_EQ(Buffer().Highlight_GetAttachIndex(), AttachOf(1));
    EXPECT_EQ(HostOf(1), 5);

    // Cancel, and a host that takes no arc (a barline), change nothing.
    const QString ABefore = Text();
    OnArcDialog = nullptr;
    Extend(6);
    EXPECT_FALSE(Form->Operation_AddAttachArc_CaretOrHighlight_WithDialog());
    OnArcDialog = [](TNbx4FormEditAttachArc &AForm) { AForm.btnOK->click(); };
    Extend(4);
    EXPECT_FALSE(Form->Operation_AddAttachArc_CaretOrHighlight_WithDialog());
    EXPECT_EQ(Text(), ABefore);
    EXPECT_EQ(Snapshots(), 3);
    // Nothing highlighted in the extend mode: the check's message, no dialog.
    Form->SetHighlight(TrecNbx4Highlight());
    const int AArcDialogs = ArcDialogs;
    EXPECT_FALSE(Form->Operation_AddAttachArc_CaretOrHighlight_WithDialog());
    EXPECT_EQ(ArcDialogs, AArcDialogs);
    EXPECT_EQ(Messages.size(), 1);
}

TEST_F(AttachCommandsTest, BraceOnABarlineStartsAtTheBarlineTopAndOnANoteAtTheDefault)
{
    Open();
    TGPPointF AOffsetShown {99, 99};
    OnAttachmentsRunner = [&AOffsetShown](TrecNbx4FormInfo_EditAttachments &AInfo) {
        if (!AInfo.Value.IsBrace()) return false;
        AOffsetShown = AInfo.Value.Header.OffsetCoef;
        return true;
    };
    Caret(4);
    ASSERT_TRUE(Form->Operation_AddAttachBrace_CaretOrHighlight_WithDialog());
    EXPECT_FLOAT_EQ(AOffsetShown.X, -0.52f);
    EXPECT_FLOAT_EQ(AOffsetShown.Y, -2.16f);
    EXPECT_TRUE(AttachLines().back().contains(u"(-0.52,-2.16)"_qs)) << AttachLines().back().toStdString();
    EXPECT_EQ(HostOf(LastItem()), 4);

    Caret(5);
    ASSERT_TRUE(Form->Operation_AddAttachBrace_CaretOrHighlight_WithDialog());
    TrecNbx4SectionItem_Attachments_Header ADefault;
    ADefault.SetToDefaultForBrace();
    EXPECT_FLOAT_EQ(AOffsetShown.X, ADefault.OffsetCoef.X);
    EXPECT_FLOAT_EQ(AOffsetShown.Y, ADefault.OffsetCoef.Y);
    EXPECT_EQ(HostOf(LastItem()), 5);
    EXPECT_EQ(Snapshots(), 3);
}

TEST_F(AttachCommandsTest, VoltaAtTheCaretHangsOnTheBarlineBeforeOrForTheRightHalfAfter)
{
    Open();
    Caret(6);
    ASSERT_TRUE(Form->Operation_AddAttachFangZi_Caret(lscsRight));
    EXPECT_EQ(HostOf(0), 9);
    ASSERT_TRUE(Form->Operation_AddAttachFangZi_Caret(lscsLeft));
    EXPECT_EQ(HostOf(1), 4);
    // The caret form shows no hint; the highlight form of a half volta does, once.
    EXPECT_EQ(Hints, 0);
    Extend(7);
    ASSERT_TRUE(Form->Operation_AddAttachFangZi_Highlight(afztFangZi, lscsLeft));
    EXPECT_EQ(Hints, 1);
    EXPECT_TRUE(Buffer().Highlight_IsAttachFangZi());
    EXPECT_TRUE(AttachLines().back().contains(u"Left"_qs)) << AttachLines().back().toStdString();
    // The highlight is the volta just added: it is not a basic symbol, so no further volta.
    EXPECT_FALSE(Form->Operation_AddAttachFangZi_Highlight(afztFangZi, lscsFull));
    EXPECT_EQ(Hints, 1);
    EXPECT_EQ(Snapshots(), 4);
}

TEST_F(AttachCommandsTest, DoubleClickedTextAddsThroughTheHighlightAndChangesByItsIndex)
{
    Open(u"Text@@2(0.00,-2.50) = Default, Hi\r"_qs);
    const int32_t AText = AttachOf(0);
    TrecNbx4SectionItem_Attachments AValue;
    AValue.SetToDefaultForText();
    AValue.Text.SetABCTextFromRealText(u"Ho"_qs);

    // setAdd with a double-click index in the standard mode: the highlight form, on the highlighted note.
    TrecNbx4Highlight H;
    H.InitializeToBasic(6);
    Form->SetHighlight(H);
    ASSERT_TRUE(Form->Operation_EditAttachText(setAdd, AText, AValue, false));
    ASSERT_EQ(AttachLines().size(), 2);
    EXPECT_EQ(HostOf(1), 6);

    // A change of the double-clicked text (its dialog gives the item as stored, changed) leaves the
    // highlight alone.
    AValue = *Buffer().Attachments_GetPtr_FromAttachmentsIndex(0);
    AValue.Text.SetABCTextFromRealText(u"Hey"_qs);
    const TrecNbx4Highlight ABefore = Form->GetHighlight();
    ASSERT_TRUE(Form->Operation_EditAttachText(setChange, AttachOf(0), AValue, false));
    EXPECT_TRUE(AttachLines()[0].startsWith(u"Text@@2(0.00,-2.50) = "_qs)) << AttachLines()[0].toStdString();
    EXPECT_TRUE(AttachLines()[0].contains(u", Hey"_qs)) << AttachLines()[0].toStdString();
    EXPECT_EQ(Form->GetHighlight().BasicIndex, ABefore.BasicIndex);
    // The same kind is required: a hairpin value does not rewrite a text.
    TrecNbx4SectionItem_Attachments AHairpin;
    AHairpin.SetToDefaultForDynamic();
    const QString AText2 = Text();
    EXPECT_FALSE(Form->Operation_EditAttachText(setChange, AttachOf(0), AHairpin, false));
    EXPECT_EQ(Text(), AText2);
    EXPECT_EQ(Snapshots(), 3);
}

TEST_F(AttachCommandsTest, HighlightedAndDoubleClickedAttachmentsOpenTheirDialogs)
{
    Open(u"Often@@2(-1.00,-0.80) = HuanQi, {}, []\rDynamic@@6(0.50,-2.50) = 15.00, False, False, False\r"
         u"Extend@@7(0.00,-2.50) = {{\\xF0D4}}\r"_qs);
    ASSERT_EQ(AttachLines().size(), 3);
    // Enter on the highlighted hairpin: its dialog as stored, OK rewrites it, still highlighted.
    Form->SetEditMode(emExtend);
    HighlightAttach(AttachOf(1));
    float ALengthShown = 0;
    OnDynamicDialog = [&ALengthShown](TNbx4FormEditAttachDynamic &AForm) {
        ALengthShown = AForm.ledLength->text().toFloat();
        AForm.ledLength->setText(u"20.00"_qs);
        AForm.btnOK->click();
    };
    ASSERT_TRUE(Form->EditHighlight_AttachDynamic());
    EXPECT_FLOAT_EQ(ALengthShown, 15.0f);
    EXPECT_TRUE(AttachLines()[1].contains(u"20.00"_qs)) << AttachLines()[1].toStdString();
    EXPECT_TRUE(Buffer().Highlight_IsAttachDynamic());
    // Another kind's editor does nothing and opens nothing.
    const int AOther = OtherDialogs;
    EXPECT_FALSE(Form->EditHighlight_AttachOften());
    EXPECT_EQ(OtherDialogs, AOther);

    // The glyph's dialog gets its host.
    HighlightAttach(AttachOf(2));
    int32_t AHostShown = -1;
    OnAttachmentsRunner = [&AHostShown](TrecNbx4FormInfo_EditAttachments &AInfo) {
        AHostShown = AInfo.AttachTo;
        AInfo.Value.Extend.Transform.Sx = 2.0f;
        return AInfo.Value.IsExtend();
    };
    ASSERT_TRUE(Form->EditHighlight_AttachExtend());
    EXPECT_EQ(AHostShown, 6);
    const auto *AGlyph = Buffer().Attachments_GetPtr_FromAttachmentsIndex(2);
    ASSERT_TRUE(AGlyph && AGlyph->IsExtend());
    EXPECT_FLOAT_EQ(AGlyph->Extend.Transform.Sx, 2.0f);

    // A double click in the standard mode: the often-used mark's Remove button removes it.
    Form->SetEditMode(emStandard);
    OnOftenDialog = [](TNbx4FormEditAttachOften &AForm) { AForm.btnRemove->click(); };
    ASSERT_TRUE(Form->Operation_DblClick_AttachOften(AttachOf(0)));
    ASSERT_EQ(AttachLines().size(), 2);
    EXPECT_TRUE(AttachLines()[0].startsWith(u"Dynamic"_qs));
    // Cancel and a symbol of another kind change nothing.
    const QString ABefore = Text();
    OnDynamicDialog = nullptr;
    EXPECT_FALSE(Form->Operation_DblClick_AttachDynamic(AttachOf(0)));
    EXPECT_FALSE(Form->Operation_DblClick_AttachOften(AttachOf(0)));
    EXPECT_EQ(Text(), ABefore);
    EXPECT_EQ(Snapshots(), 4);
}

TEST_F(AttachCommandsTest, SelectionFormsCoverTheSelectionAndKeepIt)
{
    Open();
    // Ctrl+Alt+F4: a whole arc from the first selected note to the last.
    Select(5, 8);
    Key(cF4, kssCtrl | kssAlt);
    ASSERT_EQ(AttachLines().size(), 1);
    EXPECT_EQ(HostOf(0), 5);
    const float ALength = Buffer().Basic_GetSymbol(8)->Pos().X - Buffer().Basic_GetSymbol(5)->Pos().X;
    const auto *P = Buffer().Attachments_GetPtr_FromAttachmentsIndex(0);
    ASSERT_TRUE(P && P->IsArc());
    EXPECT_NEAR(P->Arc.GetLength(), ALength, 0.01f);
    EXPECT_FALSE(Buffer().Selection_IsEmpty());
    // Shift+Alt+F4: the right part of a wrapped arc hangs on the last note.
    Key(cF4, kssShift | kssAlt);
    EXPECT_EQ(HostOf(1), 8);
    // Shift+F6: a whole volta line over the selection, no hint; Alt+F6 the left half with its hint.
    Key(cF6, kssShift);
    EXPECT_TRUE(AttachLines().back().startsWith(u"FangZi"_qs));
    EXPECT_EQ(Hints, 0);
    Key(cF6, kssAlt);
    EXPECT_EQ(Hints, 1);
    // A hairpin over the selection.
    ASSERT_TRUE(Form->Operation_AddAttachDynamic_Selection(true, false));
    EXPECT_TRUE(AttachLines().back().contains(u"True"_qs));
    EXPECT_EQ(Snapshots(), 6);
    // Over two lines: refused, and the validation of an applicable one changes nothing.
    Select(7, 12);
    const QString ABefore = Text();
    EXPECT_FALSE(Form->Operation_AddAttachArc_Selection(lscsFull, false));
    Select(5, 8);
    EXPECT_TRUE(Form->Operation_AddAttachArc_Selection(lscsFull, true));
    EXPECT_EQ(Text(), ABefore);
    EXPECT_EQ(Snapshots(), 6);
}

TEST_F(AttachCommandsTest, KeysAddABreathMarkAndTheCodePickersText)
{
    Open();
    // Shift+V: a breath mark after the caret's note.
    Caret(2);
    EXPECT_TRUE(Key('V', kssShift));
    ASSERT_EQ(AttachLines().size(), 1);
    EXPECT_EQ(HostOf(0), 2);
    EXPECT_TRUE(AttachLines()[0].contains(u"(1.00,-0.80)"_qs)) << AttachLines()[0].toStdString();
    EXPECT_TRUE(AttachLines()[0].contains(u"HuanQi"_qs));
    // Before the symbol right of the caret, at the sign's own offset.
    ASSERT_TRUE(Form->Operation_AddAttachOften_HuanQi_Caret(true));
    EXPECT_EQ(HostOf(1), 3);
    EXPECT_TRUE(AttachLines()[1].contains(u"(-1.00,-0.80)"_qs)) << AttachLines()[1].toStdString();

    // Ctrl+W: the special-text code picker on its chord-name page; its code becomes a special text.
    int APageShown = -1;
    OnOtherDialog = [&APageShown](QDialog &AForm) {
        auto &APicker = static_cast<TFormNbx4GetABCTextOfAttachText &>(AForm);
        APageShown = APicker.pcPages->currentIndex();
        APicker.ledFinalText->setText(u"{cnn:C}"_qs);
        APicker.btnOK->click();
    };
    EXPECT_TRUE(Key('W', kssCtrl));
    EXPECT_EQ(APageShown, 3);
    EXPECT_TRUE(AttachLines().back().contains(u"{cnn:C}"_qs)) << AttachLines().back().toStdString();
    EXPECT_EQ(Snapshots(), 4);

    // Ctrl+Q: the glyph picker on its page 8; its glyph becomes an extension symbol on the caret's note.
    int AGlyphPage = -1;
    OnGlyphPicker = [&AGlyphPage](TrecNbx4FormInfo_GetABCTextOfAttachExtend &AInfo) {
        AGlyphPage = AInfo.InitPageIndex;
        AInfo.ABCText = QString(QChar(0xF0D4));
        return true;
    };
    EXPECT_TRUE(Key('Q', kssCtrl));
    EXPECT_EQ(AGlyphPage, 8);
    EXPECT_TRUE(AttachLines().back().startsWith(u"Extend"_qs));
    EXPECT_EQ(HostOf(LastItem()), 2);
    // Alt+F7 with a selection belongs to the multi-part commands: taken unreported, nothing added.
    Select(5, 8);
    const QString ABefore = Text();
    EXPECT_FALSE(Key(Nbx4VK::F1 + 6, kssAlt));
    EXPECT_EQ(Text(), ABefore);
    EXPECT_EQ(Snapshots(), 5);
}

TEST_F(AttachCommandsTest, PaletteMessagesAddTheirSymbolToTheHighlightInTheExtendModeOnly)
{
    Open();
    const int32_t ACore = Nbx4MsgNumber(TNbx4WindowMessage::MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_Core);
    const int32_t AExternal
        = Nbx4MsgNumber(TNbx4WindowMessage::MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_External);
    Caret(5);
    Form->WndProc(ACore, 0, (3 << 16) | 0xF0D4);
    EXPECT_TRUE(AttachLines().isEmpty());

    Extend(5);
    Form->WndProc(ACore, 0, (3 << 16) | 0xF0D4);
    ASSERT_EQ(AttachLines().size(), 1);
    EXPECT_TRUE(AttachLines()[0].startsWith(u"Extend"_qs));
    EXPECT_EQ(HostOf(0), 5);
    EXPECT_TRUE(Buffer().Highlight_IsAttachExtend());

    Extend(6);
    Form->WndProc(AExternal, 1, 32); // 'A' in the second external font
    ASSERT_EQ(AttachLines().size(), 2);
    const auto *P = Buffer().Attachments_GetPtr_FromAttachmentsIndex(1);
    ASSERT_TRUE(P && P->IsText());
    EXPECT_EQ(P->Text.FontUsage, fuAttachText4);
    EXPECT_EQ(P->Text.GetABCText(), u"A"_qs);
    EXPECT_EQ(Snapshots(), 3);
}

TEST_F(AttachCommandsTest, KeyChangeGoesOnTheNextNoteAndAnEmptyTempoChangeIsRefused)
{
    Open();
    Caret(4);
    OnOtherDialog = [](QDialog &AForm) {
        auto &ADialog = static_cast<TNbx4FormAddKeyChange &>(AForm);
        ADialog.cbbNewKey->setCurrentIndex(2);
        ADialog.btnOK->click();
    };
    ASSERT_TRUE(Form->Operation_AddKeyChange_CaretOrHighlight_WithDialog());
    EXPECT_EQ(HostOf(0), 5);
    EXPECT_TRUE(AttachLines()[0].contains(u"{1="_qs)) << AttachLines()[0].toStdString();
    // After the last note there is no next note: no dialog.
    const int AOther = OtherDialogs;
    Caret(20);
    EXPECT_FALSE(Form->Operation_AddKeyChange_CaretOrHighlight_WithDialog());
    EXPECT_EQ(OtherDialogs, AOther);

    // A tempo change with neither tempo nor expression draws nothing: refused.
    OnOtherDialog = [](QDialog &AForm) { static_cast<TNbx4FormModal &>(AForm).btnOK->click(); };
    Caret(6);
    const QString ABefore = Text();
    EXPECT_FALSE(Form->Operation_AddTempoChange_CaretOrHighlight_WithDialog());
    EXPECT_EQ(Text(), ABefore);
    OnOtherDialog = [](QDialog &AForm) {
        auto &ADialog = static_cast<TNbx4FormEditTitleBlock_SimpleSetup_Expression &>(AForm);
        ADialog.ledTempo->setText(u"96"_qs);
        ADialog.btnOK->click();
    };
    ASSERT_TRUE(Form->Operation_AddTempoChange_CaretOrHighlight_WithDialog());
    EXPECT_EQ(HostOf(1), 6);
    EXPECT_TRUE(AttachLines()[1].contains(u"96"_qs)) << AttachLines()[1].toStdString();
    EXPECT_EQ(Snapshots(), 3);
}

TEST_F(AttachCommandsTest, GlyphInPlaceOfAHiddenNoteIsOneStepAndCentredOnIt)
{
    Open();
    Extend(6);
    OnGlyphPicker = [](TrecNbx4FormInfo_GetABCTextOfAttachExtend &AInfo) {
        AInfo.ABCText = QString(QChar(0xF0D4));
        return true;
    };
    ASSERT_TRUE(Form->Operation_HideAndAddExtendSymbol_Highlight_WithDialog());
    EXPECT_EQ(Snapshots(), 2);
    EXPECT_EQ(Buffer().GetHideLevel(6), shlAll);
    ASSERT_TRUE(Buffer().Highlight_IsAttachExtend());
    TNbx4Symbol *AGlyph = Buffer().Attach_GetSymbol(Buffer().Highlight_GetAttachIndex());
    TNbx4Symbol *ANote = Buffer().Basic_GetSymbol(6);
    const TGPRectF G = AGlyph->BoundsWithPos(), N = ANote->BoundsWithPos();
    EXPECT_NEAR(G.X + G.Width / 2, N.X + N.Width / 2, 0.3f);
    EXPECT_NEAR(G.Y + G.Height / 2, N.Y + N.Height / 2, 0.3f);
    // Undone in one step.
    ASSERT_TRUE(Form->Operation_Undo());
    EXPECT_TRUE(AttachLines().isEmpty());
    EXPECT_NE(Buffer().GetHideLevel(6), shlAll);
}

TEST_F(AttachCommandsTest, GeneralLineIsTwentyMillimetresOverOneSymbolAndNothingOverTwoLines)
{
    Open();
    float ALengthShown = -1;
    int ADialogs = 0;
    Nbx4SetDialogRunner<TrecNbx4FormInfo_AddGeneralLineSymbol>([&](TrecNbx4FormInfo_AddGeneralLineSymbol &AInfo) {
        ++ADialogs;
        ALengthShown = AInfo.ALength;
        AInfo.AType = gltDashedLine;
        return true;
    });
    // The caret's symbol (Ctrl+L).
    Caret(6);
    EXPECT_TRUE(Key('L', kssCtrl));
    EXPECT_FLOAT_EQ(ALengthShown, 20.0f);
    ASSERT_EQ(AttachLines().size(), 1);
    EXPECT_EQ(HostOf(0), 6);
    EXPECT_TRUE(AttachLines()[0].contains(u"glh:"_qs)) << AttachLines()[0].toStdString();
    // A selection on one line: from its first symbol to its last.
    Select(5, 8);
    ASSERT_TRUE(Form->Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog());
    EXPECT_NEAR(ALengthShown, Buffer().Basic_GetSymbol(8)->Pos().X - Buffer().Basic_GetSymbol(5)->Pos().X, 0.01f);
    EXPECT_EQ(HostOf(1), 5);
    // Over two lines: no dialog, nothing changes.
    Select(8, 12);
    const QString ABefore = Text();
    EXPECT_FALSE(Form->Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog());
    EXPECT_EQ(ADialogs, 2);
    EXPECT_EQ(Text(), ABefore);
    EXPECT_EQ(Snapshots(), 3);
    // The extend mode's highlighted symbol.
    Extend(12);
    ASSERT_TRUE(Form->Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog());
    EXPECT_EQ(HostOf(2), 12);
    Nbx4SetDialogRunner<TrecNbx4FormInfo_AddGeneralLineSymbol>({});
}

TEST_F(AttachCommandsTest, ZitherGlissandoByItsDialogAndTheLinesBesideANote)
{
    Open();
    uint8_t AChoice = 1;
    Nbx4SetDialogRunner<TrecNbx4FormInfo_AddGuZhengHuaZhiSymbol>([&AChoice](TrecNbx4FormInfo_AddGuZhengHuaZhiSymbol &AInfo) {
        AInfo.Value = AChoice;
        return true;
    });
    // Standard mode: refused silently.
    Caret(6);
    EXPECT_FALSE(Form->Operation_AddGuZhengSymbol_Highlight_WithDialog());
    EXPECT_TRUE(Messages.isEmpty());
    Extend(6);
    ASSERT_TRUE(Form->Operation_AddGuZhengSymbol_Highlight_WithDialog());
    ASSERT_EQ(AttachLines().size(), 1);
    EXPECT_TRUE(Buffer().Highlight_IsAttachText());
    // The mark on the beat stands over the note, the one before the beat left of it.
    TNbx4Symbol *AOnBeat = Buffer().Attach_GetSymbol(AttachOf(0));
    TNbx4Symbol *ANote = Buffer().Basic_GetSymbol(6);
    EXPECT_LT(AOnBeat->BoundsWithPos().GetBottom(), ANote->BoundsWithPos().Y + 0.5f);
    AChoice = 0;
    Extend(6);
    ASSERT_TRUE(Form->Operation_AddGuZhengSymbol_Highlight_WithDialog());
    TNbx4Symbol *ABefore = Buffer().Attach_GetSymbol(AttachOf(1));
    EXPECT_LT(ABefore->BoundsWithPos().X, Buffer().Basic_GetSymbol(6)->BoundsWithPos().X);
    // The wave lines and the straight line beside a note.
    Extend(7);
    ASSERT_TRUE(Form->Operation_AddHorzWaveline_Highlight());
    Extend(7);
    ASSERT_TRUE(Form->Operation_AddVertWaveline_Highlight());
    Extend(4);
    EXPECT_FALSE(Form->Operation_AddVertWaveline_Highlight()); // a barline is no note
    EXPECT_EQ(Messages.size(), 1);
    ASSERT_TRUE(Form->Operation_AddVertLine_Highlight());
    EXPECT_EQ(HostOf(LastItem()), 4);
    EXPECT_EQ(Snapshots(), 6);
    Nbx4SetDialogRunner<TrecNbx4FormInfo_AddGuZhengHuaZhiSymbol>({});
}

} // namespace

} // namespace AttachCommandsTest_cpp
