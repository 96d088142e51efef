/*
 * Connects a test body with a modal dialog. A test registers its steps with Drive and then calls
 * the dialog's Execute function, which runs those steps on the live form and returns the modal
 * result. The static helpers act by mouse clicks and read back the texts a user would see, so a
 * check covers the widgets as well as the record behind them. The hooks are set through static
 * functions and outlive the fixture object unless TearDown clears them. Snapshot is taken before
 * and after a dialog and compared as one string.
 */
#pragma once
// What the tests of the document-option dialogs share: a fresh program-wide object with a
// measuring graphics and the default note styles, every message recorded instead of shown, the
// dialog driven offscreen through its real widgets, and a snapshot of the document options and
// note styles that a dialog must leave as they were before OK.

#include "MyUtils.Format.h"
#include "Nbx4DialogTestSupport.h"
#include "MyUtils.RadioGroup.h"
#include "MyUtils.Windows.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.HMI.PreviewOptionsGuard.h"
#include "Nbx4.HMI.ValueLabel.h"
#include "Nbx4.Form.Modal.h"
#include "Nbx4MeasuringTest.h"

#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <vector>

class DocOptionDialogsTest : public Nbx4MeasuringTest
{
protected:
    std::vector<QString> Messages;

    void SetUp() override
    {
        Nbx4MeasuringTest::SetUp();
        UpdatePureNoteStyles();
        // Answers at once with OK, so that a refused input cannot leave the offscreen run waiting
        // for a click. The lambda holds this and must not outlive the fixture.
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages.push_back(ARequest.Text);
            return mbrOK;
        });
    }
    // Runs after the test body has returned, also when an ASSERT ended it early. The locals that a
    // drive or a fault hook captured by reference are gone by then, so every hook is cleared here
    // and a test need not do it.
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer(nullptr);
        TRkMyUtilsWindows::SetMessageBoxAnswerer({});
        TNbx4PreviewDocOptionsGuard::SetFaultHookForTests(nullptr);
        Nbx4MeasuringTest::TearDown();
    }
    // The filled form is shown offscreen and driven; the modal result is the form's own, or OK
    // when the drive ends without closing it and bOkAtEnd.
    template <class TForm>
    void Drive(const std::function<void(TForm &)> &ADrive)
    {
        // Only registers ADrive; it runs later, inside the Execute call, so whatever it captures
        // by reference must live until that call returns.
        Nbx4DriveModalForms<TForm>(ADrive);
    }

    static void Up(TNbx4ValueLabel *AValue, int32_t ATimes = 1)
    {
        for (int32_t I = 0; I < ATimes; ++I) QTest::mouseClick(AValue->UpDown()->UpButton(), Qt::LeftButton);
    }
    static void Down(TNbx4ValueLabel *AValue, int32_t ATimes = 1)
    {
        for (int32_t I = 0; I < ATimes; ++I) QTest::mouseClick(AValue->UpDown()->DownButton(), Qt::LeftButton);
    }
    // For a bare stepper next to an edit, where the test reads the value from the edit instead of
    // a value label.
    static void Up(TNbx4UpDown *AUpDown, int32_t ATimes = 1)
    {
        for (int32_t I = 0; I < ATimes; ++I) QTest::mouseClick(AUpDown->UpButton(), Qt::LeftButton);
    }
    static void Down(TNbx4UpDown *AUpDown, int32_t ATimes = 1)
    {
        for (int32_t I = 0; I < ATimes; ++I) QTest::mouseClick(AUpDown->DownButton(), Qt::LeftButton);
    }
    static QString Text(TNbx4ValueLabel *AValue) { return AValue->Label()->text(); }

    static QRadioButton *Item(TRkRadioGroup *AGroup, const QString &ACaption)
    {
        for (QRadioButton *AButton : AGroup->findChildren<QRadioButton *>())
            if (AButton->text() == ACaption) return AButton;
        return nullptr;
    }
    // An unknown caption fails the ASSERT, which leaves only this helper: the test goes on with
    // the old selection, marked as failed.
    static void ClickItem(TRkRadioGroup *AGroup, const QString &ACaption)
    {
        QRadioButton *AButton = Item(AGroup, ACaption);
        ASSERT_TRUE(AButton);
        // Aims near the left edge, where the round indicator is. A click without a position goes
        // to the centre of the widget, which can miss the button's hit area when the widget is
        // wider than its caption.
        QTest::mouseClick(AButton, Qt::LeftButton, Qt::NoModifier, QPoint(6, AButton->height() / 2));
    }
    // A group without a selection has a negative index and gives an empty text, so at() is not
    // reached with -1.
    static QString SelectedItem(TRkRadioGroup *AGroup)
    {
        const int32_t AIndex = AGroup->GetItemIndex();
        return AIndex < 0 ? QString() : AGroup->GetItems().at(AIndex);
    }

    // Every option record a document-option dialog may touch, and the digit parameters of every
    // note style, as text.
    static QString Snapshot()
    {
        // The values follow in a fixed order without names. An option missing from this list could
        // be changed by a dialog without any test noticing, so a new one has to be added here.
        const TrecNbx4DocOptions &O = Nbx4Globals().DocOptions;
        QStringList S;
        const auto F = [&S](float AValue) { S << Format_Fixed(AValue, 6); };
        const auto B = [&S](bool AValue) { S << Format_Bool(AValue); };
        const auto &P = O.Param_Paper;
        for (float V : {P.Width, P.Height, P.MarginLeft, P.MarginRight, P.MarginTop, P.MarginBottom}) F(V);
        S << Format_Int(O.Param_MainDigit.Face);
        F(O.Param_MainDigit.Height);
        F(O.Param_MainDigit.WHRatio);
        const auto &C = O.Param_Chord;
        S << Format_Int(C.NoteSubStyle);
        B(C.bUseCommonRightDuration);
        F(C.CommonRightDurationPosYCoef);
        B(C.NoteSpacing.bGapMode);
        F(C.NoteSpacing.SpacingCoef_GapMode);
        F(C.NoteSpacing.SpacingCoef_NonGapMode);
        B(C.bEnableSamePitch);
        const auto &AW = O.Param_HorzSpacing_AW;
        B(AW.bUseAWCoefTable);
        S << Format_Int(AW.RefDuration);
        F(AW.RefAWCoef);
        F(AW.PowerFactor);
        for (float V : AW.AWCoefTable) F(V);
        const auto &G = O.Param_HorzSpacing_Gap;
        for (float V : {G.Note_Note, G.Note_Note_FullBeat, G.Note_Note_NonFullBeat_To4th, G.Note_Barline, G.Note_Other})
            F(V);
        B(G.bNoteBarlineGapIsFixed);
        const auto &VS = O.Param_VertSpacing;
        for (float V : {VS.GapCoef_TitleBlock_Score, VS.GapCoef_Score_Lyric, VS.GapCoef_Lyric_Lyric, VS.GapCoef_Lyric_Score})
            F(V);
        const auto &A = O.Param_Arc;
        S << Format_Int(A.DefaultShape) << Format_Int(A.CaseForConvertToFlat);
        for (float V : {A.MaxLengthForConvertToFlat, A.GapCoefY_Arc_Underlay, A.GapCoefY_Arcs}) F(V);
        S << Format_Int(O.Param_Accomp.NoteSubStyle);
        B(O.Param_Accomp.bAccompMarkerBreakUnderline);
        const auto &D = O.Param_DrumPitchChar;
        for (float V : {D.ExternalFont_OffsetCoef.X, D.ExternalFont_OffsetCoef.Y, D.CoreFont_OffsetCoef.X,
                 D.CoreFont_OffsetCoef.Y, D.CoreFont_Scale})
            F(V);
        const auto &L = O.Param_Lyric;
        B(L.bCompressBiaoDian);
        F(L.GapBetweenLyrics);
        F(L.GapBetweenEnglishLyrics);
        S << Format_Int(L.CompressType);
        const auto &FF = O.Param_FitFactor;
        F(FF.MaxFactorForFitWidth);
        B(FF.bFitWidthForLastLine);
        F(FF.MaxFactorForFitHeight);
        B(FF.bFitHeightForLastPage);
        B(O.Param_SpecialMeter.bUCDVIs4thDotForMeter38);
        // The note styles are held apart from DocOptions: putting back the options alone would
        // still show as a difference here.
        for (const TNbx4PureNoteStyleRow &ARow : Nbx4Globals().PureNoteStyles)
            for (const TrecNbx4PureNoteStyle &AStyle : ARow) {
                S << Format_Int(AStyle.DigitFace);
                F(AStyle.DigitHeight);
                F(AStyle.DigitWHRatio);
                F(AStyle.UnderLineHeightCoef);
            }
        // The separator keeps neighbours apart; without it 1 and 12 would read the same as 11 and
        // 2.
        return S.join(u' ');
    }
};
