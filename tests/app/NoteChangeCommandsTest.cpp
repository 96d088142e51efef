// The note-change commands on the real main window offscreen: one snapshot per applied change and
// none for a refusal or a Cancel, the picker and glyph dialogs reached through their runners with a
// stand-in, the real transpose, respelling and drum dialogs driven through their widgets, and the
// keys that call them.

#include "Nbx4.Form.ChangeNoteToDrum.h"
#include "Nbx4.Form.EditArticulation.h"
#include "Nbx4.Form.GetABCTextOfAttachExtend.h"
#include "Nbx4.Form.Main.Commands.h"
#include "Nbx4.Form.SelectPitches.h"
#include "Nbx4.Form.SetUnderlineGroup.h"
#include "Nbx4.Form.SetupRewriteAccidentalAttr.h"
#include "Nbx4.Form.Transpose.h"
#include "MyUtils.RadioGroup.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.Symbol.Note.h"
#include "Nbx4.HMI.DialogRunner.h"
#include "Nbx4DialogTestSupport.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ABCSynRichEdit.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace NoteChangeCommandsTest_cpp {

namespace {

class NoteChangeCommandsTest : public Nbx4MainWindowTest
{
protected:
    QStringList Messages;

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages << ARequest.Text;
            return mbrOK;
        });
    }
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4SetDialogRunner<TrecNbx4FormInfo_SelectPitches>({});
        Nbx4SetDialogRunner<TrecNbx4FormInfo_SetUnderlineGroup>({});
        Nbx4SetDialogRunner<TrecNbx4FormInfo_GetABCTextOfAttachExtend>({});
        Nbx4MainWindowTest::TearDown();
    }
    TNbx4SimpleBuffer &Buffer() { return *Form->GetSimpleBuffer(); }
    QString Melody() const
    {
        const QString T = Text();
        const int32_t AStart = int32_t(T.indexOf(u".Voice\r"_qs)) + 7;
        return T.mid(AStart, T.indexOf(u'\r', AStart) - AStart);
    }
    void OpenText(const QString &AText)
    {
        TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
        AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, AEdit->GetLinesText().size()), AText});
        Form->Redraw(false);
        Form->UndoRedo_Reset();
        Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, true));
    }
    void Open(const QString &AMelody) { OpenText(u"// score\r.Options\r.Title\r.Voice\r"_qs + AMelody + u"\r.Words\r"_qs); }
    void Caret(int32_t ABasicIndex) { Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(ABasicIndex, true)); }
    void Select(int32_t AStart, int32_t ALength)
    {
        Form->SetSelection(Buffer().GetSelectionForBasicIndexRange(TRkRange::Create(AStart, ALength)));
    }
    void Key(Qt::Key AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier)
    {
        QKeyEvent AEvent(QEvent::KeyPress, AKey, AModifiers);
        int32_t ACode = 0;
        uint8_t AShift = 0;
        if (Form->NormalizeKeyMessage(&AEvent, ACode, AShift)) Form->FormKeyDown(ACode, AShift);
    }

    // What a note is, to compare scores before and after a pitch edit.
    struct TNoteView
    {
        TNbx4SymbolType Type;
        TNbx4Duration Duration = sdNone;
        bool bDrum = false, bRest = false;
        std::vector<int32_t> Pitches, Graces;
        QString PitchesText, GraceText;
    };
    std::vector<TNoteView> Notes()
    {
        std::vector<TNoteView> R;
        for (int32_t i = 0; i < Buffer().Basic_GetCount(); ++i) {
            const TNbx4Symbol *S = Buffer().Basic_GetSymbol(i);
            TNoteView V {S->SymbolType()};
            if (const auto *N = dynamic_cast<const TNbx4SymbolNote *>(S)) {
                V.Duration = N->SymbolRec.GetDuration();
                V.bDrum = N->SymbolRec.IsDrum();
                V.bRest = N->SymbolRec.IsRest();
                for (const TrecNbx4Pitch &P : N->SymbolRec.GetPitches()) {
                    V.Pitches.push_back(P.ToMidiNote(0));
                    V.PitchesText += P.ToABCText();
                }
                for (const TrecNbx4Pitch &P : N->SymbolRec.GetGracePitches()) {
                    V.Graces.push_back(P.ToMidiNote(0));
                    V.GraceText += P.ToABCText();
                }
            }
            R.push_back(V);
        }
        return R;
    }
};

TrecNbx4Pitch Pitch(int ADigit)
{
    TrecNbx4Pitch P;
    P.Initialize_ToNormalPitch(TNbx4Digit(ADigit), 0, ssNone);
    return P;
}

} // namespace

TEST_F(NoteChangeCommandsTest, OctaveRightDotAndDurationsTakeOneSnapshotEach)
{
    Open(u"1_ 2 3 | 4"_qs);
    Select(0, 3);
    ASSERT_TRUE(Form->Operation_ChangeNote_Octave(false));
    EXPECT_EQ(Melody(), u"1g_ 2g 3g | 4"_qs);
    EXPECT_EQ(Snapshots(), 2);
    Caret(4);
    ASSERT_TRUE(Form->Operation_ChangeNote_Octave(true));
    EXPECT_EQ(Melody(), u"1g_ 2g 3g | 4d"_qs);
    EXPECT_EQ(Snapshots(), 3);

    // The right dot of a selection: the first note's duration stepped, given to all.
    Select(0, 3);
    ASSERT_TRUE(Form->Operation_ChangeNote_ToggleRightDot_CaretOrSelection());
    EXPECT_EQ(Melody(), u"1g_. 2g_. 3g_. | 4d"_qs);
    EXPECT_EQ(Snapshots(), 4);
    Caret(3); // right of the barline
    EXPECT_FALSE(Form->Operation_ChangeNote_ToggleRightDot_CaretOrSelection());
    EXPECT_EQ(Snapshots(), 4);

    // A duration at the caret resets the count of typed notes, also on a barline.
    Form->NotesTypedInRowCount = 3;
    EXPECT_FALSE(Form->Operation_ChangeNote_SetDuration_Caret(sd8th));
    EXPECT_EQ(Form->NotesTypedInRowCount, 0);
    EXPECT_EQ(Snapshots(), 4);

    // Alt+2: two underlines on the caret's note.
    Caret(4);
    Key(Qt::Key_2, Qt::AltModifier);
    EXPECT_EQ(Melody(), u"1g_. 2g_. 3g_. | 4d__"_qs);
}

TEST_F(NoteChangeCommandsTest, GraceAndChordPitchesByKeysAndByThePicker)
{
    Open(u"1 | 2"_qs);
    // I then a note key: a grace pitch; O then a note key: a chord pitch.
    Caret(0);
    Key(Qt::Key_I);
    Key(Qt::Key_3);
    EXPECT_EQ(Melody(), u"{3}1 | 2"_qs);
    Key(Qt::Key_O);
    Key(Qt::Key_5);
    EXPECT_EQ(Melody(), u"{3}[15] | 2"_qs);
    const int32_t ABefore = Snapshots();

    // The chord picker right of a barline: its message, no picker.
    int32_t APickerRuns = 0;
    TrecNbx4FormInfo_SelectPitches ASeen;
    bool bOK = false;
    TNbx4PitchArray AChosen;
    Nbx4SetDialogRunner<TrecNbx4FormInfo_SelectPitches>([&](TrecNbx4FormInfo_SelectPitches &AInfo) {
        ++APickerRuns;
        ASeen = AInfo;
        AInfo.NewPitches = AChosen;
        return bOK;
    });
    Caret(1);
    EXPECT_FALSE(Form->Operation_SetPitchesOfChord_Caret_WithDialog());
    EXPECT_EQ(APickerRuns, 0);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages.back(), u"光标左侧不是音符.\r\n\r\n添加和弦时先把光标定位到主音的右侧，再按F3."_qs);

    // Cancel: nothing changes, no snapshot.
    Caret(2);
    AChosen = {Pitch(2), Pitch(4)};
    Key(Qt::Key_F3);
    EXPECT_EQ(APickerRuns, 1);
    EXPECT_EQ(ASeen.Mode, spmChord);
    EXPECT_EQ(ASeen.OldPitches.size(), 1u);
    EXPECT_EQ(Melody(), u"{3}[15] | 2"_qs);
    EXPECT_EQ(Snapshots(), ABefore);

    // OK: the chosen pitches; then F2 sets the grace pitches of the same note.
    bOK = true;
    ASSERT_TRUE(Form->Operation_SetPitchesOfChord_Caret_WithDialog());
    EXPECT_EQ(Melody(), u"{3}[15] | [24]"_qs);
    EXPECT_EQ(Snapshots(), ABefore + 1);
    AChosen = {Pitch(7), Pitch(1)};
    Key(Qt::Key_F2);
    EXPECT_EQ(ASeen.Mode, spmLeftGrace);
    EXPECT_TRUE(ASeen.OldPitches.empty());
    EXPECT_EQ(Melody(), u"{3}[15] | {71}[24]"_qs);

    // F3 with a selection gathers the selected notes into a chord.
    Open(u"1 3 5 | 6"_qs);
    Select(0, 3);
    Key(Qt::Key_F3);
    EXPECT_EQ(Melody(), u"[135]  | 6"_qs);
}

TEST_F(NoteChangeCommandsTest, ArticulationsAndHideLevels)
{
    Open(u"1 2 | 3"_qs);
    Caret(0);
    ASSERT_TRUE(Form->Operation_AddOrRemoveArticulation(mfsaZhongYin, false));
    const QString AWithArticulation = Melody();
    EXPECT_NE(AWithArticulation, u"1 2 | 3"_qs);
    int32_t AArticulation = -1;
    for (int32_t i = 0; i < Buffer().Attach_GetCount(); ++i)
        if (Buffer().Attach_IsArticulation(i)) AArticulation = i;
    ASSERT_GE(AArticulation, 0);

    // Its dialog from the highlight: Remove takes it away and clears the highlight.
    Form->SetEditMode(emExtend);
    TrecNbx4Highlight AHighlight;
    AHighlight.InitializeToAttach(AArticulation);
    Form->SetHighlight(AHighlight);
    Nbx4DriveModalForms<TNbx4FormEditArticulation>([](TNbx4FormEditArticulation &F) {
        EXPECT_EQ(F.windowTitle(), u"修改技法记号"_qs);
        F.btnRemove->click();
    });
    ASSERT_TRUE(Form->EditHighlight_Articulation());
    EXPECT_EQ(Melody(), u"1 2 | 3"_qs);
    EXPECT_TRUE(Buffer().Highlight_IsEmpty());

    // The hide level of the highlighted note toggles; the selection's by Ctrl+H and Shift+Alt+/.
    AHighlight.InitializeToBasic(1);
    Form->SetHighlight(AHighlight);
    ASSERT_TRUE(Form->Operation_ToggleHideLevel_Highlight());
    EXPECT_EQ(Buffer().GetHideLevel(1), shlAll);
    Form->SetEditMode(emStandard);
    Select(0, 4);
    Key(Qt::Key_H, Qt::ControlModifier);
    for (int32_t i : {0, 1, 3}) EXPECT_EQ(Buffer().GetHideLevel(i), shlAll) << i;
    Key(Qt::Key_Slash, Qt::ShiftModifier | Qt::AltModifier);
    for (int32_t i : {0, 1, 3}) EXPECT_EQ(Buffer().GetHideLevel(i), shlDurationExclude) << i;
    // Without a selection: the selection message, nothing applied.
    Caret(0);
    const int32_t ABefore = Snapshots();
    Messages.clear();
    EXPECT_FALSE(Form->Operation_ChangeHideLevel_Selection(shlNone));
    EXPECT_EQ(Messages.size(), 1);
    EXPECT_EQ(Snapshots(), ABefore);

    // F7 toggles the caret note's articulation; refused, it says where the caret must be.
    Caret(2);
    Messages.clear();
    Key(Qt::Key_F7);
    EXPECT_EQ(Messages, QStringList {u"欲给某个音符添加或删除技法记号，需要先将光标定位到该音符的右侧."_qs});
}

TEST_F(NoteChangeCommandsTest, BeamGroupsAndGlyphDrumsThroughTheirRunners)
{
    Open(u"4/4 1_ 2_ 3_ 4_ 5_ 6_ 7_ 1g_ |"_qs);
    // The grouping dialog closed with Cancel changes nothing.
    Select(1, 8);
    TNbx4HMICommon::SetModalAnswerer([](QDialog *) { return int(mrCancel); });
    EXPECT_FALSE(Form->Operation_SetUnderlineGroup_Selection_WithDialog());
    TNbx4HMICommon::SetModalAnswerer({});
    Nbx4SetDialogRunner<TrecNbx4FormInfo_SetUnderlineGroup>([](TrecNbx4FormInfo_SetUnderlineGroup &AInfo) {
        EXPECT_EQ(AInfo.AUnderlineGroup, GetUnderlineGroupPattern(0));
        AInfo.AUnderlineGroup = GetUnderlineGroupPattern(3); // all half notes: 4 + 4
        return true;
    });
    ASSERT_TRUE(Form->Operation_SetUnderlineGroup_Selection_WithDialog());
    EXPECT_EQ(Buffer().Basic_GetSymbol(4)->GetControlOptionsPtr()->UnderlineConnectType, ulctAlwaysUnconnect);
    EXPECT_EQ(Buffer().Basic_GetSymbol(3)->GetControlOptionsPtr()->UnderlineConnectType, ulctAlwaysConnect);

    // The glyph picker's character on the highlighted note.
    Open(u"5_ 0"_qs);
    Form->SetEditMode(emExtend);
    TrecNbx4Highlight AHighlight;
    AHighlight.InitializeToBasic(0);
    Form->SetHighlight(AHighlight);
    Nbx4SetDialogRunner<TrecNbx4FormInfo_GetABCTextOfAttachExtend>([](TrecNbx4FormInfo_GetABCTextOfAttachExtend &AInfo) {
        EXPECT_FALSE(AInfo.bForExternalUsage);
        EXPECT_EQ(AInfo.InitPageIndex, 0);
        AInfo.ABCText = u"\\xE100"_qs;
        return true;
    });
    ASSERT_TRUE(Form->Operation_ConvertHighlightNoteToDrum_CoreFont_WithDialog());
    EXPECT_EQ(Melody(), u"x\uE100_ 0"_qs);
    EXPECT_EQ(Buffer().Highlight_GetBasicIndex(), 0);
}

// A realistic song transposed a fifth up by the dialog, then respelled all flat: every main, chord
// and grace pitch moved, the spelling changed only where asked, everything else the same.
TEST_F(NoteChangeCommandsTest, ASongTransposedByTheDialogThenRespelledFlat)
{
    const QString Head = u"// score\r.Options\r.Title\rTitle = {小河淌水}\rKeyAndMeters = {1=D,4/4}\r.Voice\r"_qs;
    const QString Tail = u".Words\rW1(True)@1,1: 月 亮 出 来 亮 汪 汪 想 起 我 的 阿 哥\r"
                         u".Attachments\r"
                         u"Text@1,1(0.00,-2.50) = AttachText1, {cnn:D}, {}, [U], $FF000000, True\r"
                         u"Often@5,1(0.00,-1.70) = Force-mf, {}, []\r"_qs;
    const QString Voice = u"4/4 {34}5_ (6_ 1g) [135] | X台 0 {DunYin}3{C:1.200} 2- | $\r"
                          u"{1}2_. 3__ 7d_ (#4 5) 0 | [15]-- {DunYin}6d |]\r"_qs;
    OpenText(Head + Voice + Tail);
    const std::vector<TNoteView> AOld = Notes();
    const int32_t AAttachCount = Buffer().Attach_GetCount();

    Nbx4DriveModalForms<TNbx4FormTranspose>([](TNbx4FormTranspose &F) {
        EXPECT_TRUE(F.lblRemark->text().startsWith(u"原调是1=D。"_qs));
        F.sedOffset->setValue(7);
        F.btnOK->click();
    });
    ASSERT_TRUE(Form->Operation_Transpose_Selection_WithDialog_Semitone());
    EXPECT_EQ(Snapshots(), 2);
    const QString ATransposed = Text();
    EXPECT_TRUE(ATransposed.startsWith(Head)); // the key stays as written
    EXPECT_TRUE(ATransposed.endsWith(Tail));
    const std::vector<TNoteView> AMoved = Notes();
    ASSERT_EQ(AMoved.size(), AOld.size());
    int32_t AMovedNotes = 0;
    for (size_t i = 0; i < AOld.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(AMoved[i].Type, AOld[i].Type);
        EXPECT_EQ(AMoved[i].Duration, AOld[i].Duration);
        const int32_t AShift = AOld[i].bDrum || AOld[i].bRest ? 0 : 7;
        std::vector<int32_t> AExpected = AOld[i].Pitches, AExpectedGrace = AOld[i].Graces;
        for (int32_t &M : AExpected) M += AShift;
        for (int32_t &M : AExpectedGrace) M += AShift;
        EXPECT_EQ(AMoved[i].Pitches, AExpected);
        EXPECT_EQ(AMoved[i].Graces, AExpectedGrace);
        if (AShift && !AExpected.empty()) ++AMovedNotes;
    }
    EXPECT_EQ(AMovedNotes, 13);
    EXPECT_EQ(Buffer().Attach_GetCount(), AAttachCount);

    // All five black keys flat.
    Nbx4DriveModalForms<TNbx4FormSetupRewriteAccidentalAttr>([](TNbx4FormSetupRewriteAccidentalAttr &F) {
        for (TRkRadioGroup *AGroup : F.rdgKeys) AGroup->SetItemIndex(2);
        F.btnOK->click();
    });
    ASSERT_TRUE(Form->Operation_RewriteAccidental_Selection_WithDialog());
    EXPECT_EQ(Snapshots(), 3);
    EXPECT_TRUE(Text().startsWith(Head));
    EXPECT_TRUE(Text().endsWith(Tail));
    const std::vector<TNoteView> ARespelled = Notes();
    int32_t AChanged = 0;
    for (size_t i = 0; i < AMoved.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ARespelled[i].Pitches, AMoved[i].Pitches);
        EXPECT_EQ(ARespelled[i].Graces, AMoved[i].Graces);
        EXPECT_EQ(ARespelled[i].GraceText, AMoved[i].GraceText); // graces are never respelled
        EXPECT_EQ(ARespelled[i].Duration, AMoved[i].Duration);
        EXPECT_FALSE(ARespelled[i].PitchesText.contains(u'#'));
        if (ARespelled[i].PitchesText != AMoved[i].PitchesText) {
            ++AChanged;
            EXPECT_TRUE(AMoved[i].PitchesText.contains(u'#'));
        }
    }
    EXPECT_GT(AChanged, 0);
}

// The drum dialog from the caret: the notes become exactly what its preview showed.
TEST_F(NoteChangeCommandsTest, ADrumPatternFromTheCaretGivesThePreviewText)
{
    Open(u"2/4 1_ 2_ 3 | 4 5 | 6 7"_qs);
    Caret(2);
    TRkRange ARange;
    int32_t AOffset = -1;
    QString AVoice;
    ASSERT_TRUE(Buffer().GetRangeForConvertNoteToDrum(ARange, AOffset, AVoice));
    QString APreview;
    Nbx4DriveModalForms<TNbx4FormChangeNoteToDrum>([&APreview](TNbx4FormChangeNoteToDrum &F) {
        F.cbbDrum->setEditText(u"仓台乙//台0X"_qs);
        APreview = F.PreviewABCText();
        F.btnOK->click();
    });
    ASSERT_TRUE(Form->Operation_ChangeToToDrum_CaretOrSelection());
    EXPECT_EQ(Snapshots(), 2);
    EXPECT_EQ(Buffer().GetABCTextFromBasicIndexRange(ARange, true, true), APreview);
    EXPECT_NE(APreview, AVoice);

    // Cancel by Esc: nothing changes.
    const QString ABefore = Text();
    Nbx4DriveModalForms<TNbx4FormChangeNoteToDrum>([](TNbx4FormChangeNoteToDrum &F) { QTest::keyClick(&F, Qt::Key_Escape); });
    Caret(2);
    EXPECT_FALSE(Form->Operation_ChangeToToDrum_CaretOrSelection());
    EXPECT_EQ(Text(), ABefore);
    EXPECT_EQ(Snapshots(), 2);
}

} // namespace NoteChangeCommandsTest_cpp
