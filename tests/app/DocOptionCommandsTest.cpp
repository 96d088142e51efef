// The document-option commands on the real window offscreen, over a small song: each dialog
// answered with a change writes its option line, the rebuilt score lays out with it, one undo step
// brings the text back; Cancel changes nothing. The text fonts: a font line whose family is
// installed nowhere is shown as asked for (in red) and written back as the document had it when
// only another usage changes, also when the title editor steps font sizes.

#include "MyUtils.RadioGroup.h"
#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.ABC.SectionOptions.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.EditNoteFonts.h"
#include "Nbx4.Form.EditOptions_Accomp.h"
#include "Nbx4.Form.EditOptions_Arc.h"
#include "Nbx4.Form.EditOptions_Chord.h"
#include "Nbx4.Form.EditOptions_CompoundMeter.h"
#include "Nbx4.Form.EditOptions_DrumPitchChar.h"
#include "Nbx4.Form.EditOptions_FitFactor.h"
#include "Nbx4.Form.EditOptions_HorzSpacing.h"
#include "Nbx4.Form.EditOptions_Lyric.h"
#include "Nbx4.Form.EditOptions_VertSpacing.h"
#include "Nbx4.Form.EditTextFonts.h"
#include "Nbx4.Form.EditTitleBlock.h"
#include "Nbx4.Form.NewFile.h"
#include "Nbx4.Form.SetupPaper.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.HMI.ValueLabel.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.UndoRedo.h"
#include "MyUtils.Windows.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ABCSynRichEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace DocOptionCommandsTest_cpp {

namespace {

const QString cSong = u"// ************** NBX-ABC File Ver 1.0 (for Numbrix v5.30g) **************\r"
                      u".Options\r.Fonts\r.Title\rTitle = {小河淌水}\rKeyAndMeters = {1=D,4/4}\r.Voice\r"
                      u"1 2 3 4 | 5 6 7 1 | 1 2 3 4 | 5 6 7 1 |\r.Words\r小 河 淌 水 清 悠 悠\r.Page\r"_qs;

const QString cMissingFamily = u"NoSuchFamily 42"_qs;

// The option line of a type as the document's options now hold it.
QString OptionLine(TNbx4SectionOptionItemType AType)
{
    const TrecNbx4DocOptions &O = Nbx4Globals().DocOptions;
    TrecNbx4ABCParseInfo_OptionItem AItem;
    AItem.Initialize(AType);
    AItem.Param_Digit = O.Param_MainDigit;
    AItem.Param_Paper = O.Param_Paper;
    AItem.Param_HorzSpacing_AW = O.Param_HorzSpacing_AW;
    AItem.Param_HorzSpacing_Gap = O.Param_HorzSpacing_Gap;
    AItem.Param_VertSpacing = O.Param_VertSpacing;
    AItem.Param_FitFactor = O.Param_FitFactor;
    AItem.Param_Arc = O.Param_Arc;
    AItem.Param_Accomp = O.Param_Accomp;
    AItem.Param_Chord = O.Param_Chord;
    AItem.Param_DrumPitchChar = O.Param_DrumPitchChar;
    AItem.Param_Lyric = O.Param_Lyric;
    AItem.Param_SpecialMeter = O.Param_SpecialMeter;
    return AItem.ToABCText();
}

class DocOptionCommandsTest : public Nbx4MainWindowTest
{
protected:
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4MainWindowTest::TearDown();
    }
    // The one form the command opens goes to ADrive (as its kind); anything else fails the test.
    template <class TForm>
    void Answer(std::function<void(TForm &)> ADrive)
    {
        TNbx4HMICommon::SetModalAnswerer([ADrive](QDialog *AForm) {
            AForm->show();
            if (auto *F = dynamic_cast<TForm *>(AForm))
                ADrive(*F);
            else {
                ADD_FAILURE() << "an unexpected form: " << AForm->metaObject()->className();
                AForm->done(mrCancel);
            }
            return AForm->result();
        });
    }
    // Changes a form through AChange, then OK.
    template <class TForm>
    std::function<void()> ChangeAndOK(std::function<void(TForm &)> AChange)
    {
        return [this, AChange] {
            Answer<TForm>([AChange](TForm &F) {
                AChange(F);
                F.btnOK->click();
            });
        };
    }
    // A box of the note digit of the first note, in device pixels.
    QRect FirstNoteRect() const
    {
        TrecNbx4SymbolBufferIndex I;
        I.InitializeToBasic(0);
        return B().GetDeviceRectOfSymbol(I);
    }
};

} // namespace

// One row per command: the change made in its dialog and the option lines it must write.
TEST_F(DocOptionCommandsTest, EachOptionDialogWritesItsLineAndUndoBringsTheTextBack)
{
    struct TCase
    {
        const char *Name;
        std::function<bool()> Command;
        std::function<void()> Answer;
        std::vector<TNbx4SectionOptionItemType> Lines;
    };
    TFormNbx4Main *W = Form.get();
    const std::vector<TCase> Cases = {
        {"Accomp", [W] { return W->Operation_EditOptions_Accomp(); },
            ChangeAndOK<TNbx4FormEditOptions_Accomp>([](auto &F) { F.chkBreakUnderline->click(); }), {soitAccomp}},
        {"DrumPitchChar", [W] { return W->Operation_EditOptions_DrumPitchChar(); },
            ChangeAndOK<TNbx4FormEditOptions_DrumPitchChar>([](auto &F) { F.vlCoreScale->Step(true); }),
            {soitDrumPitchChar}},
        {"FitFactor", [W] { return W->Operation_EditOptions_FitFactor(); },
            ChangeAndOK<TNbx4FormEditOptions_FitFactor>([](auto &F) { F.vlMaxFactorForFitWidth->Step(false); }),
            {soitFitFactor}},
        {"Lyric", [W] { return W->Operation_EditOptions_Lyric(); },
            ChangeAndOK<TNbx4FormEditOptions_Lyric>([](auto &F) { F.vlGapBetweenLyrics->Step(true); }), {soitLyric}},
        {"SpecialMeter", [W] { return W->Operation_EditOptions_SpecialMeter(); },
            ChangeAndOK<TNbx5FormEditOptions_SpecialMeter>([](auto &F) { F.chk38->click(); }), {soitSpecialMeter}},
        {"Arc", [W] { return W->Operation_EditOptions_Arc(); },
            ChangeAndOK<TNbx4FormEditOptions_Arc>([](auto &F) { F.vlGapArcs->Step(true); }), {soitArc}},
        {"Chord", [W] { return W->Operation_EditOptions_Chord(); },
            ChangeAndOK<TNbx4FormEditOptions_Chord>([](auto &F) { F.chkEnableSamePitch->click(); }), {soitChord}},
        {"HorzSpacing", [W] { return W->Operation_EditOptions_HorzSpacing(); },
            ChangeAndOK<TNbx4FormEditOptions_HorzSpacing>([](auto &F) {
                F.vlRefAWCoef->Step(true);
                F.vlNote_Note->Step(true);
            }),
            {soitHorzSpacing_AW, soitHorzSpacing_Gap}},
        {"VertSpacing", [W] { return W->Operation_EditOptions_VertSpacing(); },
            ChangeAndOK<TNbx4FormEditOptions_VertSpacing>([](auto &F) { F.vlScore_Lyric->Step(true); }),
            {soitVertSpacing}},
        {"NoteFonts", [W] { return W->Operation_EditNoteFonts(); },
            ChangeAndOK<TNbx4FormEditNoteFonts>([](auto &F) { F.edtHeight->setText(u"6.0"_qs); }), {soitDigit}},
        {"SetupPaper", [W] { return W->Operation_SetupPaper(); },
            ChangeAndOK<TNbx4FormSetupPaper>([](auto &F) { F.edtMarginLeft->setText(u"35"_qs); }), {soitPaper}},
    };
    for (const TCase &C : Cases) {
        Open(cSong);
        const QString T0 = Text();
        std::vector<QString> ABefore;
        for (TNbx4SectionOptionItemType AType : C.Lines) ABefore.push_back(OptionLine(AType));
        const int32_t S0 = Snapshots();
        C.Answer();
        ASSERT_TRUE(C.Command()) << C.Name;
        EXPECT_EQ(Snapshots(), S0 + 1) << C.Name;
        for (size_t i = 0; i < C.Lines.size(); ++i) {
            const QString ALine = OptionLine(C.Lines[i]);
            EXPECT_NE(ALine, ABefore[i]) << C.Name << ": the rebuilt score has the new value";
            EXPECT_TRUE(Text().contains(u'\r' + ALine + u'\r')) << C.Name << ": " << Text().toStdString();
            EXPECT_EQ(Text().count(u'\r' + ALine.left(ALine.indexOf(u'='))), 1) << C.Name << ": one line of the type";
        }
        ASSERT_TRUE(Form->Operation_Undo()) << C.Name;
        EXPECT_EQ(Text(), T0) << C.Name;
        for (size_t i = 0; i < C.Lines.size(); ++i) EXPECT_EQ(OptionLine(C.Lines[i]), ABefore[i]) << C.Name;
    }
}

// The rebuilt score shows the new values: larger note digits, notes further apart, a wider margin.
TEST_F(DocOptionCommandsTest, TheRebuiltScoreLaysOutWithTheNewOptions)
{
    Open(cSong);
    const QRect R0 = FirstNoteRect();
    ChangeAndOK<TNbx4FormEditNoteFonts>([](auto &F) {
        F.edtHeight->setText(QString::number(Nbx4Globals().DocOptions.Param_MainDigit.Height * 1.5f, 'f', 1));
    })();
    ASSERT_TRUE(Form->Operation_EditNoteFonts());
    EXPECT_GT(FirstNoteRect().height(), R0.height());

    Open(cSong);
    const float AGap0 = B().Basic_GetSymbol(1)->Pos().X - B().Basic_GetSymbol(0)->Pos().X;
    ChangeAndOK<TNbx4FormEditOptions_HorzSpacing>([](auto &F) {
        for (int i = 0; i < 10; ++i) F.vlRefAWCoef->Step(true);
    })();
    ASSERT_TRUE(Form->Operation_EditOptions_HorzSpacing());
    EXPECT_GT(B().Basic_GetSymbol(1)->Pos().X - B().Basic_GetSymbol(0)->Pos().X, AGap0);

    Open(cSong);
    const float AX0 = B().Basic_GetSymbol(0)->Pos().X;
    ChangeAndOK<TNbx4FormSetupPaper>([](auto &F) { F.edtMarginLeft->setText(u"40"_qs); })();
    ASSERT_TRUE(Form->Operation_SetupPaper());
    EXPECT_FLOAT_EQ(Nbx4Globals().DocOptions.Param_Paper.MarginLeft, 40.0f);
    EXPECT_NEAR(B().Basic_GetSymbol(0)->Pos().X - AX0, 20.0f, 0.5f);
}

// A paper the score text cannot hold (width and height must be above 10 mm) is refused in the page
// set-up dialog with its message, on both roads that open it; one just above is written and read
// back whole through the document's options.
TEST_F(DocOptionCommandsTest, APaperTheTextRefusesIsRefusedInTheDialogOnBothRoads)
{
    struct TRow
    {
        const char *Size;
        bool bTaken;
    };
    const TRow Rows[] = {{"10", false}, {"11", true}};
    for (const bool bNewDocument : {false, true})
        for (const TRow &R : Rows) {
            SCOPED_TRACE(std::string(bNewDocument ? "new document, " : "page set-up, ") + R.Size);
            Open(QString(cSong).replace(u".Options\r"_qs, u".Options\rPaper = 176, 250\r"_qs));
            Form->ABCSynRichEdit()->SetModified(false);
            ASSERT_FLOAT_EQ(Nbx4Globals().DocOptions.Param_Paper.Width, 176.0f);
            const QString T0 = Text();
            QStringList AMessages;
            TRkMyUtilsWindows::SetMessageBoxAnswerer([&AMessages](const TrecRkMessageBoxRequest &ARequest) {
                AMessages << ARequest.Text;
                return mbrOK;
            });
            bool bStayed = false;
            TNbx4HMICommon::SetModalAnswerer([&](QDialog *AForm) {
                AForm->show();
                if (auto *F = dynamic_cast<TNbx4FormSetupPaper *>(AForm)) {
                    F->rdgPaper->SetItemIndex(3); // "自定义"
                    for (QLineEdit *E : {F->edtWidth, F->edtHeight})
                        E->setText(QString::fromLatin1(R.Size));
                    for (QLineEdit *E : {F->edtMarginLeft, F->edtMarginRight, F->edtMarginTop, F->edtMarginBottom})
                        E->setText(u"1"_qs);
                    F->btnOK->click();
                    bStayed = F->isVisible();
                    if (bStayed) F->btnCancel->click();
                } else if (auto *N = dynamic_cast<TNbx4FormNewFile *>(AForm)) {
                    N->rbBlank->click();
                    N->btnSetupPaper->click();
                    N->btnOK->click();
                } else
                    AForm->done(mrCancel);
                return AForm->result();
            });
            EXPECT_EQ(bNewDocument ? Form->Operation_NewFile() : Form->Operation_SetupPaper(), R.bTaken || bNewDocument);
            TNbx4HMICommon::SetModalAnswerer({});
            EXPECT_EQ(bStayed, !R.bTaken);
            EXPECT_EQ(AMessages, R.bTaken ? QStringList() : QStringList {u"存在非法数值！"_qs});
            // What the options of the document in the window say, read back from its text.
            Form->Redraw(false);
            const TrecNbx4DocOptionsParam_Paper &P = Nbx4Globals().DocOptions.Param_Paper;
            if (R.bTaken) {
                EXPECT_TRUE(Text().contains(u"Paper = 11, 11, 1, 1, 1, 1"_qs)) << Text().toStdString();
                EXPECT_EQ(std::vector<float>({P.Width, P.Height, P.MarginLeft, P.MarginRight, P.MarginTop, P.MarginBottom}),
                    std::vector<float>({11, 11, 1, 1, 1, 1}));
            } else if (!bNewDocument) {
                EXPECT_EQ(Text(), T0);
                EXPECT_EQ(std::vector<float>({P.Width, P.Height}), std::vector<float>({176, 250}));
            } else
                EXPECT_FALSE(Text().contains(u"Paper = 10"_qs)) << Text().toStdString();
        }
    TRkMyUtilsWindows::SetMessageBoxAnswerer({});
}

TEST_F(DocOptionCommandsTest, CancelInAnOptionDialogChangesNothing)
{
    Open(cSong);
    const QString T0 = Text();
    const int32_t S0 = Snapshots();
    Answer<TNbx4FormEditOptions_Lyric>([](TNbx4FormEditOptions_Lyric &F) {
        F.vlGapBetweenLyrics->Step(true);
        F.btnCancel->click();
    });
    EXPECT_FALSE(Form->Operation_EditOptions_Lyric());
    Answer<TNbx4FormSetupPaper>([](TNbx4FormSetupPaper &F) { F.btnCancel->click(); });
    EXPECT_FALSE(Form->Operation_SetupPaper());
    Answer<TNbx4FormEditTextFonts>([](TNbx4FormEditTextFonts &F) { F.btnCancel->click(); });
    EXPECT_FALSE(Form->Operation_EditTextFonts(0));
    EXPECT_EQ(Text(), T0);
    EXPECT_EQ(Snapshots(), S0);
}

// A score from another computer names a lyric family installed nowhere here. Only the title size is
// changed in the text-font dialog: the lyric line stays as the document had it.
TEST_F(DocOptionCommandsTest, AFamilyInstalledNowhereKeepsItsLineWhenOnlyTheTitleSizeChanges)
{
    // Every family but that one counts as installed, whatever this computer has.
    Nbx4Globals().Services.FontFamilyExists = [](const QString &AFamily) { return AFamily != cMissingFamily; };
    Nbx4Globals().AppOptions.General.bFontSizeUnitIsPoint_WhenDisplay = false;
    QString ASong = cSong;
    const QString ALyricLine = u"Lyric = "_qs + cMissingFamily + u", 5.00, [B]"_qs;
    ASong.replace(u".Fonts\r"_qs, u".Fonts\r"_qs + ALyricLine + u'\r');
    Open(ASong);
    ASSERT_EQ(B().ABCBuffer().FontsCheckInfoArray.size(), 1u);
    const float ATitleSize = Nbx4Globals().DocFontInfos[fuTitle].Size;

    int32_t APage = -1;
    Answer<TNbx4FormEditTextFonts>([&](TNbx4FormEditTextFonts &F) {
        APage = F.pcMain->currentIndex();
        TNbx4FormEditTextFonts::TFontRow *ALyric = F.Row(fuLyric);
        ASSERT_NE(ALyric, nullptr);
        // The row shows the font the line asks for, in red.
        EXPECT_TRUE(ALyric->lblName->property("bFontMissing").toBool());
        EXPECT_TRUE(ALyric->lblInfo->text().startsWith(cMissingFamily)) << ALyric->lblInfo->text().toStdString();
        EXPECT_FALSE(F.Row(fuTitle)->lblName->property("bFontMissing").toBool());
        F.SizeStep(fuTitle, true);
        F.btnOK->click();
    });
    const int32_t S0 = Snapshots();
    ASSERT_TRUE(Form->Operation_EditTextFonts(1));
    EXPECT_EQ(APage, 1);
    EXPECT_EQ(Snapshots(), S0 + 1);
    EXPECT_TRUE(Text().contains(u'\r' + ALyricLine + u'\r')) << Text().toStdString();
    EXPECT_GT(Nbx4Globals().DocFontInfos[fuTitle].Size, ATitleSize);
    ASSERT_EQ(B().ABCBuffer().FontsCheckInfoArray.size(), 1u);
    EXPECT_EQ(B().ABCBuffer().FontsCheckInfoArray.front().FamilyName, cMissingFamily);

    // The lyric row itself changed: its size is written with the family the line asked for.
    Answer<TNbx4FormEditTextFonts>([](TNbx4FormEditTextFonts &F) {
        F.Row(fuLyric)->edtSize->setText(u"6.00"_qs);
        F.SizeEdited(fuLyric);
        F.btnOK->click();
    });
    ASSERT_TRUE(Form->Operation_EditTextFonts(0));
    EXPECT_TRUE(Text().contains(u"\rLyric = "_qs + cMissingFamily + u", 6.00, [B]\r"_qs)) << Text().toStdString();
}

// The title editor steps the title's font size: a title family installed nowhere keeps its line's
// family, and its line's size moves by the step.
TEST_F(DocOptionCommandsTest, TheTitleEditorsSizeStepKeepsAFamilyInstalledNowhere)
{
    Nbx4Globals().Services.FontFamilyExists = [](const QString &AFamily) { return AFamily != cMissingFamily; };
    QString ASong = cSong;
    ASong.replace(u".Fonts\r"_qs, u".Fonts\rTitle = "_qs + cMissingFamily + u", 9.00\r"_qs);
    Open(ASong);
    Answer<TNbx4FormEditTitleBlock>([](TNbx4FormEditTitleBlock &F) {
        F.StepFontSizeOfUsage(fuTitle, true);
        F.btnOK->click();
    });
    ASSERT_TRUE(Form->Operation_EditTitleBlock(-1));
    EXPECT_TRUE(Text().contains(u"\rTitle = "_qs + cMissingFamily + u", 8.50\r"_qs)) << Text().toStdString();
    EXPECT_EQ(Text().count(u"Title = "_qs + cMissingFamily), 1);
}

} // namespace DocOptionCommandsTest_cpp
