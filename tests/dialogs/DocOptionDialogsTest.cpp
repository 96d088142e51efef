// The spacing, line-spacing, arc, paper, note-font and small document-option dialogs built for
// real and driven offscreen through their widgets: the bounds of their stepped values, the
// records they open with and hand back, their checks on OK, and the document options and note
// styles left as they were after Cancel, however many previews were drawn, also when one failed.

#include "DocOptionDialogsSupport.h"

#include "Nbx4.Form.EditNoteFonts.h"
#include "Nbx4.Form.EditOptions_Accomp.h"
#include "Nbx4.Form.EditOptions_Arc.h"
#include "Nbx4.Form.EditOptions_Chord.h"
#include "Nbx4.Form.EditOptions_DrumPitchChar.h"
#include "Nbx4.Form.EditOptions_FitFactor.h"
#include "Nbx4.Form.EditOptions_HorzSpacing.h"
#include "Nbx4.Form.EditOptions_Lyric.h"
#include "Nbx4.Form.EditOptions_CompoundMeter.h"
#include "Nbx4.Form.EditOptions_VertSpacing.h"
#include "Nbx4.Form.SetupPaper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace DocOptionDialogsTest_cpp {

// ---- The value label -------------------------------------------------------------------------

TEST_F(DocOptionDialogsTest, ValueLabelStepsHoldTheRangeWithTheToleranceAndWriteFixedDecimals)
{
    // One click from Start: bUp picks the button, and Expected is the text of the label
    // afterwards, with its trailing zeros.
    struct Case
    {
        float Min, Max, Delta;
        int32_t Decimals;
        float Start;
        bool bUp;
        const char *Expected;
    };
    // One constant opens both ends of a range; negated it is the lower end, which lets the fifth
    // row step from 0 to -0.05.
    const float Inf = TNbx4ValueLabel::NoBound;
    // In the third row 0.005 - 0.05 gives -0.045, which is more than 0.01 below the minimum of 0,
    // so the label goes to 0.000. In the sixth row 1.0 - 1.0 would give 0, and the minimum of 1
    // holds it.
    const Case Cases[] = {
        {0.0f, 1.0f, 0.05f, 3, 1.0f, true, "1.000"}, // held at the top
        {0.0f, 3.0f, 0.05f, 3, 0.0f, false, "0.000"}, // held at the bottom
        {0.0f, 3.0f, 0.05f, 3, 0.005f, false, "0.000"}, // past the bound by more than 0.01
        {1.0f, 3.0f, 0.05f, 3, 1.055f, false, "1.005"}, // a hair below the bound stays
        {-Inf, Inf, 0.05f, 2, 0.0f, false, "-0.05"}, // no bound
        {1.0f, Inf, 1.0f, 1, 1.0f, false, "1.0"},
        {0.2f, 3.0f, 0.05f, 2, 0.2f, false, "0.20"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Expected);
        TNbx4ValueLabel AValue(C.Delta, C.Decimals, C.Min, C.Max);
        int32_t AChanged = 0;
        // Connected before SetValue, so the count of one also shows that setting a value from code
        // raises no Changed. A held step does raise it: the first row begins and ends at 1.000 and
        // still counts one.
        QObject::connect(&AValue, &TNbx4ValueLabel::Changed, [&] { ++AChanged; });
        AValue.SetValue(C.Start);
        AValue.show();
        C.bUp ? Up(&AValue) : Down(&AValue);
        EXPECT_EQ(Text(&AValue), QString::fromLatin1(C.Expected));
        EXPECT_EQ(AChanged, 1);
    }
    // A label that holds no number is not stepped.
    TNbx4ValueLabel AValue(0.05f, 2, 0.0f, 1.0f);
    // Written straight into the inner label, because SetValue takes a number and could not bring
    // the label into this state.
    AValue.Label()->setText(QStringLiteral("abc"));
    AValue.Step(true);
    EXPECT_EQ(Text(&AValue), QStringLiteral("abc"));
}

// ---- Horizontal spacing ----------------------------------------------------------------------

TEST_F(DocOptionDialogsTest, HorzSpacingOpensCollapsedAndDottedReferenceReadsAsSixteenth)
{
    TrecNbx4FormInfo_EditOptions_HorzSpacing AInfo;
    AInfo.SetToDefault();
    // The combo shows a dotted eighth as a sixteenth, and OK reads the combo back. Opening and
    // confirming is therefore enough to turn sd8thDot into sd16th in the record.
    AInfo.Value.AW.RefDuration = sd8thDot;
    QString AShown;
    int32_t AHeightCollapsed = 0, AHeightExpanded = 0;
    // Starts with the value the test must not find, so a drive that never ran fails the check
    // below instead of passing it.
    bool bAWVisibleAtOpening = true;
    Drive<TNbx4FormEditOptions_HorzSpacing>([&](TNbx4FormEditOptions_HorzSpacing &F) {
        AShown = F.cmbRefDuration->currentText();
        bAWVisibleAtOpening = F.gbAW->isVisible();
        AHeightCollapsed = F.height();
        EXPECT_EQ(F.btnEnlarge->text(), QStringLiteral("展开>>"));
        QTest::mouseClick(F.btnEnlarge, Qt::LeftButton);
        EXPECT_EQ(F.btnEnlarge->text(), QStringLiteral("折叠<<"));
        EXPECT_TRUE(F.gbAW->isVisible());
        AHeightExpanded = F.height();
        // In Qt bottom() is top + height - 1, so the added 1 gives the true lower edge and 5
        // pixels stay free below the group. A group at 200 with a height of 100 has its bottom at
        // 299 and needs a form height of 305.
        EXPECT_EQ(AHeightExpanded, F.gbAW->geometry().bottom() + 1 + 5);
        QTest::mouseClick(F.btnEnlarge, Qt::LeftButton);
        EXPECT_EQ(F.height(), AHeightCollapsed);
        QTest::mouseClick(F.btnOK, Qt::LeftButton);
    });
    // The form is built, driven and closed within this call. The locals captured above have their
    // final values only after it returns, which is why they are checked from here on.
    ASSERT_TRUE(ExecuteEditOptions_HorzSpacing(AInfo));
    EXPECT_EQ(AShown, QStringLiteral("16分音符"));
    EXPECT_FALSE(bAWVisibleAtOpening);
    EXPECT_GT(AHeightExpanded, AHeightCollapsed);
    EXPECT_EQ(AInfo.Value.AW.RefDuration, sd16th);
}

TEST_F(DocOptionDialogsTest, HorzSpacingRefusesAFallingTableEvenWhenTheTableIsOff)
{
    TrecNbx4FormInfo_EditOptions_HorzSpacing AInfo;
    AInfo.SetToDefault();
    AInfo.Value.AW.bUseAWCoefTable = false;
    // The fall from 1.5 to 1.2 is the only one in the row; the other neighbours rise, so the
    // refusal can be traced to this one pair.
    AInfo.Value.AW.AWCoefTable = {1.0f, 1.5f, 1.2f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f}; // the third falls
    int32_t AResultAfterOK = -1;
    // Both flags start opposite to what is expected, so each check needs the drive to have read
    // the real state of its group.
    bool bTableEnabled = true, bParamsEnabled = false;
    Drive<TNbx4FormEditOptions_HorzSpacing>([&](TNbx4FormEditOptions_HorzSpacing &F) {
        bTableEnabled = F.gbTable->isEnabled();
        bParamsEnabled = F.gbParams->isEnabled();
        QTest::mouseClick(F.btnOK, Qt::LeftButton);
        // Read before Escape, which sets a result of its own. mrNone at this point means that OK
        // was refused and the form is still open.
        AResultAfterOK = F.result();
        QTest::keyClick(&F, Qt::Key_Escape);
    });
    EXPECT_FALSE(ExecuteEditOptions_HorzSpacing(AInfo));
    EXPECT_EQ(AResultAfterOK, int(mrNone));
    // An ASSERT, because the next line reads Messages[0] and must not be reached with an empty
    // list.
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], QString::fromUtf16(Nbx4Message_BadAWCoefTable));
    EXPECT_FALSE(bTableEnabled);
    EXPECT_TRUE(bParamsEnabled);
}

TEST_F(DocOptionDialogsTest, HorzSpacingHoldsItsBoundsAndIncreaseThenDecreaseReturns)
{
    TrecNbx4FormInfo_EditOptions_HorzSpacing AInfo;
    AInfo.SetToDefault();
    // Both values start on a bound, the power factor on its highest and the gap on its lowest, so
    // the one click outwards on each must leave the text as it is.
    AInfo.Value.AW.PowerFactor = 1.0f;
    AInfo.Value.Gap.Note_Note = 0.0f;
    QString APowerFactor, AGap;
    QStringList ABefore, AAfter;
    Drive<TNbx4FormEditOptions_HorzSpacing>([&](TNbx4FormEditOptions_HorzSpacing &F) {
        QTest::mouseClick(F.btnEnlarge, Qt::LeftButton);
        Up(F.vlPowerFactor);
        APowerFactor = Text(F.vlPowerFactor);
        Down(F.vlNote_Note);
        AGap = Text(F.vlNote_Note);
        // Increase then decrease, on the parameters and on the table.
        const auto Labels = [&F] {
            // Gathers the shown texts instead of numbers: the round trip has to return to the same
            // three decimals, and a smaller rounding rest does not count as a difference.
            QStringList L {Text(F.vlRefAWCoef), Text(F.vlPowerFactor), Text(F.vlNote_Note_FullBeat),
                Text(F.vlNote_Barline), Text(F.vlNote_Other)};
            for (TNbx4ValueLabel *V : F.vlTable) L << Text(V);
            return L;
        };
        ABefore = Labels();
        QTest::mouseClick(F.btnIncrease, Qt::LeftButton);
        // Without this check the round trip would also pass if neither button did anything.
        EXPECT_NE(Labels(), ABefore);
        QTest::mouseClick(F.btnDecrease, Qt::LeftButton);
        AAfter = Labels();
        F.chkUseTable->setChecked(true);
        // Taken after the switch to the table, so that a change caused by the switch itself is not
        // mistaken for a failed round trip.
        const QStringList ATableBefore = Labels();
        QTest::mouseClick(F.btnIncrease, Qt::LeftButton);
        QTest::mouseClick(F.btnDecrease, Qt::LeftButton);
        EXPECT_EQ(Labels(), ATableBefore);
        QTest::keyClick(&F, Qt::Key_Escape);
    });
    // The dialog is cancelled, so its results are judged by the texts captured during the drive
    // and not by AInfo.
    EXPECT_FALSE(ExecuteEditOptions_HorzSpacing(AInfo));
    EXPECT_EQ(APowerFactor, QStringLiteral("1.000"));
    EXPECT_EQ(AGap, QStringLiteral("0.000"));
    EXPECT_EQ(AAfter, ABefore);
}

TEST_F(DocOptionDialogsTest, HorzSpacingPresetsDefaultsAndTheTableFromParameters)
{
    TrecNbx4FormInfo_EditOptions_HorzSpacing AInfo;
    AInfo.SetToDefault();
    Drive<TNbx4FormEditOptions_HorzSpacing>([&](TNbx4FormEditOptions_HorzSpacing &F) {
        // The preset is chosen on the form as it opens, without unfolding the detailed groups
        // first.
        ClickItem(F.rdgFavorites, QStringLiteral("等距"));
        QTest::mouseClick(F.btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(ExecuteEditOptions_HorzSpacing(AInfo));
    TrecNbx4FormInfo_EditOptions_HorzSpacing_Value AExpected;
    AExpected.SetToDefault();
    // The expected values come from the record's own preset function applied to the defaults. The
    // test thus compares the dialog with that function and keeps no numbers of its own that would
    // need care when a preset changes.
    AExpected.SetHorzSpacingFavoriteIndex(hsfSameGap);
    EXPECT_EQ(AInfo.Value.AW.bUseAWCoefTable, AExpected.AW.bUseAWCoefTable);
    // The labels show three decimals, so a value that has passed through a label can differ by
    // half of the last digit, which is 0.0005.
    EXPECT_NEAR(AInfo.Value.AW.PowerFactor, AExpected.AW.PowerFactor, 0.0005f);
    EXPECT_NEAR(AInfo.Value.AW.AWCoefTable[7], AExpected.AW.AWCoefTable[7], 0.0005f);

    // "恢复缺省" gives the factory values; "根据参数设定表格" the table of the parameters.
    AInfo.Value.AW.RefAWCoef = 2.0f;
    // A table of equal fives and a reference coefficient of 2 stand far from the results expected
    // below, so each of the two buttons must visibly replace something.
    AInfo.Value.AW.AWCoefTable.fill(5.0f);
    Drive<TNbx4FormEditOptions_HorzSpacing>([&](TNbx4FormEditOptions_HorzSpacing &F) {
        QTest::mouseClick(F.btnEnlarge, Qt::LeftButton);
        QTest::mouseClick(F.btnAutoTable, Qt::LeftButton);
        EXPECT_NE(Text(F.vlTable[0]), QStringLiteral("5.000"));
        // Pressed after btnAutoTable on purpose: the factory table has to win over the one just
        // computed from the parameters.
        QTest::mouseClick(F.btnDefault, Qt::LeftButton);
        EXPECT_EQ(Text(F.vlRefAWCoef), QStringLiteral("1.300"));
        EXPECT_EQ(Text(F.vlPowerFactor), QStringLiteral("0.600"));
        EXPECT_EQ(F.cmbRefDuration->currentText(), QStringLiteral("16分音符"));
        // Return confirms the dialog here, so the keyboard way to OK is covered next to the mouse
        // clicks of the other drives.
        QTest::keyClick(&F, Qt::Key_Return);
    });
    ASSERT_TRUE(ExecuteEditOptions_HorzSpacing(AInfo));
    TrecNbx4DocOptionsParam_HorzSpacing_AWCoef AFactory;
    // The reference is a default-constructed record, whose initial values are the factory table.
    // Every entry is compared, again within the half digit that three decimals can lose.
    for (size_t I = 0; I < AFactory.AWCoefTable.size(); ++I)
        EXPECT_NEAR(AInfo.Value.AW.AWCoefTable[I], AFactory.AWCoefTable[I], 0.0005f);
}

// ---- Line spacing ----------------------------------------------------------------------------

TEST_F(DocOptionDialogsTest, VertSpacingStepsBelowZeroAndBothLyricToScoreLabelsFollow)
{
    TrecNbx4FormInfo_EditOptions_VertSpacing AInfo;
    AInfo.SetToDefault();
    // One step above zero, so the three clicks pass through 0.00 and -0.05 to -0.10 and prove that
    // this gap has no bound at zero.
    AInfo.Value.VertSpacingParam.GapCoef_Score_Lyric = 0.05f;
    Drive<TNbx4FormEditOptions_VertSpacing>([&](TNbx4FormEditOptions_VertSpacing &F) {
        Down(F.vlScore_Lyric, 3);
        EXPECT_EQ(Text(F.vlScore_Lyric), QStringLiteral("-0.10"));
        // Two labels show the same field, and a step on either must reach the other. The value
        // goes up once to 2.05 through the second label, then down twice through the first, by
        // 2.00 to 1.95.
        Up(F.vlLyric_Score2);
        EXPECT_EQ(Text(F.vlLyric_Score), QStringLiteral("2.05"));
        EXPECT_EQ(Text(F.vlLyric_Score2), QStringLiteral("2.05"));
        Down(F.vlLyric_Score, 2);
        EXPECT_EQ(Text(F.vlLyric_Score2), QStringLiteral("1.95"));
        QTest::mouseClick(F.btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(ExecuteEditOptions_VertSpacing(AInfo));
    EXPECT_NEAR(AInfo.Value.VertSpacingParam.GapCoef_Score_Lyric, -0.10f, 1e-6f);
    EXPECT_NEAR(AInfo.Value.VertSpacingParam.GapCoef_Lyric_Score, 1.95f, 1e-6f);
    // Not touched by the drive, so it shows that OK hands back the value the field was opened
    // with.
    EXPECT_NEAR(AInfo.Value.VertSpacingParam.GapCoef_TitleBlock_Score, 1.0f, 1e-6f);
}

// ---- Arcs ------------------------------------------------------------------------------------

TEST_F(DocOptionDialogsTest, ArcCaseTableBothWays)
{
    // Stored goes into the dialog, Shown is the caption it selects, and Returned is what OK hands
    // back when nothing was changed.
    struct Case
    {
        TNbx4CaseForArcConvertToFlat Stored;
        const char16_t *Shown;
        TNbx4CaseForArcConvertToFlat Returned;
    };
    // cfactfWrap has no caption of its own: it is shown like cfactfNever and cannot be told from
    // it on reading back, so it returns as cfactfNever. The other four values come back unchanged.
    const Case Cases[] = {{cfactfNever, u"从不", cfactfNever}, {cfactfWrap, u"从不", cfactfNever},
        {cfactfWrapOrOverMeasure, u"跨小节", cfactfWrapOrOverMeasure},
        {cfactfWrapOrOverLength, u"超长", cfactfWrapOrOverLength},
        {cfactfWrapOrOverMeasureAndOverLength, u"跨小节且超长", cfactfWrapOrOverMeasureAndOverLength}};
    for (const Case &C : Cases) {
        SCOPED_TRACE(int(C.Stored));
        TrecNbx4FormInfo_EditOptions_Arc AInfo;
        AInfo.SetToDefault();
        AInfo.Value.CaseForConvertToFlat = C.Stored;
        QString AShown;
        // Registered anew on each turn, because the lambda refers to the AShown of this turn only.
        Drive<TNbx4FormEditOptions_Arc>([&](TNbx4FormEditOptions_Arc &F) {
            AShown = SelectedItem(F.rdgCaseForConvertToFlat);
            QTest::mouseClick(F.btnOK, Qt::LeftButton);
        });
        ASSERT_TRUE(ExecuteEditOptions_Arc(AInfo));
        EXPECT_EQ(AShown, QString::fromUtf16(C.Shown));
        EXPECT_EQ(AInfo.Value.CaseForConvertToFlat, C.Returned);
    }
}

TEST_F(DocOptionDialogsTest, ArcLengthStopsAtOneAndGapsStopAtZero)
{
    TrecNbx4FormInfo_EditOptions_Arc AInfo;
    AInfo.SetToDefault();
    // The length starts on its bound of 1, the underlay gap one step above 0 and the arc gap on 0.
    // Between them they cover a step that is held at once and steps that first reach the bound and
    // are then held.
    AInfo.Value.MaxLengthForConvertToFlat = 1.0f;
    AInfo.Value.GapCoefY_Arc_Underlay = 0.05f;
    AInfo.Value.GapCoefY_Arcs = 0.0f;
    Drive<TNbx4FormEditOptions_Arc>([&](TNbx4FormEditOptions_Arc &F) {
        Down(F.vlMaxLength);
        EXPECT_EQ(Text(F.vlMaxLength), QStringLiteral("1.0"));
        Down(F.vlGapArc_Underlay, 3);
        EXPECT_EQ(Text(F.vlGapArc_Underlay), QStringLiteral("0.00"));
        Down(F.vlGapArcs);
        EXPECT_EQ(Text(F.vlGapArcs), QStringLiteral("0.00"));
        // A value held at its bound must still move away from it in the other direction.
        Up(F.vlGapArcs);
        EXPECT_EQ(Text(F.vlGapArcs), QStringLiteral("0.05"));
        QTest::mouseClick(F.btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(ExecuteEditOptions_Arc(AInfo));
    EXPECT_FLOAT_EQ(AInfo.Value.MaxLengthForConvertToFlat, 1.0f);
    EXPECT_FLOAT_EQ(AInfo.Value.GapCoefY_Arc_Underlay, 0.0f);
    EXPECT_NEAR(AInfo.Value.GapCoefY_Arcs, 0.05f, 1e-6f);
}

TEST_F(DocOptionDialogsTest, ArcLengthIsEnabledOnlyForTheLengthCases)
{
    TrecNbx4FormInfo_EditOptions_Arc AInfo;
    AInfo.SetToDefault();
    AInfo.Value.CaseForConvertToFlat = cfactfNever;
    Drive<TNbx4FormEditOptions_Arc>([&](TNbx4FormEditOptions_Arc &F) {
        // The link between the chosen case and the length begins with the first choice in the
        // group: a freshly opened dialog has the length enabled even though the stored case is
        // cfactfNever.
        EXPECT_TRUE(F.vlMaxLength->isEnabled()); // as opened
        // The cases without and with a length alternate, so every click has to flip the state and
        // none can pass by leaving it alone. The last caption is also the case that the record
        // must return.
        const std::pair<const char16_t *, bool> Steps[] = {
            {u"跨小节", false}, {u"超长", true}, {u"从不", false}, {u"跨小节且超长", true}};
        for (const auto &[ACaption, bEnabled] : Steps) {
            ClickItem(F.rdgCaseForConvertToFlat, QString::fromUtf16(ACaption));
            EXPECT_EQ(F.vlMaxLength->isEnabled(), bEnabled) << QString::fromUtf16(ACaption).toStdString();
            EXPECT_EQ(F.lblMaxLength->isEnabled(), bEnabled);
        }
        ClickItem(F.rdgDefaultShape, QStringLiteral("平顶,粗头"));
        QTest::mouseClick(F.btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(ExecuteEditOptions_Arc(AInfo));
    EXPECT_EQ(AInfo.Value.DefaultShape, assFlatStroke);
    EXPECT_EQ(AInfo.Value.CaseForConvertToFlat, cfactfWrapOrOverMeasureAndOverLength);
}

// ---- Paper -----------------------------------------------------------------------------------

TEST_F(DocOptionDialogsTest, PaperOpensWithItsKindOrientationAndSize)
{
    // W and H go into the record. The captions, edit texts and enabled state are what the form
    // must derive from these two numbers alone.
    struct Case
    {
        float W, H;
        const char16_t *Paper, *Orientation;
        const char *Width, *Height;
        bool bSizeEnabled;
    };
    // The kind is found with the sides in either order: 297 x 210 and 210 x 297 are both A4, and
    // only the orientation differs. 200 x 300 fits no listed kind and opens as 自定义.
    const Case Cases[] = {{297, 210, u"A4", u"横向", "297", "210", false},
        {210, 297, u"A4", u"纵向", "210", "297", false}, {176, 250, u"B5", u"纵向", "176", "250", false},
        {420, 297, u"A3", u"横向", "420", "297", false}, {200, 300, u"自定义", u"纵向", "200", "300", true}};
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Width);
        TNbx4FormEditOptions_SetupPaper AInfo;
        // In spite of its name this is the record passed to ExecuteSetupPaper; the window that is
        // driven is TNbx4FormSetupPaper.
        AInfo.Value.Width = C.W;
        AInfo.Value.Height = C.H;
        AInfo.Value.MarginLeft = 15;
        Drive<TNbx4FormSetupPaper>([&](TNbx4FormSetupPaper &F) {
            EXPECT_EQ(SelectedItem(F.rdgPaper), QString::fromUtf16(C.Paper));
            EXPECT_EQ(SelectedItem(F.rdgOrientation), QString::fromUtf16(C.Orientation));
            EXPECT_EQ(F.edtWidth->text(), QString::fromLatin1(C.Width));
            EXPECT_EQ(F.edtHeight->text(), QString::fromLatin1(C.Height));
            EXPECT_EQ(F.gbSize->isEnabled(), C.bSizeEnabled);
            // The size edits and the orientation exclude each other. A known kind gets its size
            // from the orientation, while custom paper has its two sides typed and leaves no
            // orientation to choose.
            EXPECT_EQ(F.rdgOrientation->isEnabled(), !C.bSizeEnabled);
            EXPECT_EQ(F.edtMarginLeft->text(), QStringLiteral("15"));
            QTest::mouseClick(F.btnOK, Qt::LeftButton);
        });
        ASSERT_TRUE(ExecuteSetupPaper(AInfo));
        EXPECT_FLOAT_EQ(AInfo.Value.Width, C.W);
        EXPECT_FLOAT_EQ(AInfo.Value.Height, C.H);
    }
}

TEST_F(DocOptionDialogsTest, PaperChoicesSetTheSizeAndAZeroMarginIsRefused)
{
    TNbx4FormEditOptions_SetupPaper AInfo;
    // One step above zero, so the first of three clicks reaches 0 and the other two must be held
    // there.
    AInfo.Value.MarginTop = 1;
    int32_t AResultAfterOK = -1;
    Drive<TNbx4FormSetupPaper>([&](TNbx4FormSetupPaper &F) {
        ClickItem(F.rdgPaper, QStringLiteral("B5"));
        ClickItem(F.rdgOrientation, QStringLiteral("横向"));
        // B5 is 176 x 250 upright, so choosing 横向 after it has to swap the sides to 250 x 176.
        EXPECT_EQ(F.edtWidth->text(), QStringLiteral("250"));
        EXPECT_EQ(F.edtHeight->text(), QStringLiteral("176"));
        ClickItem(F.rdgPaper, QStringLiteral("自定义"));
        EXPECT_TRUE(F.gbSize->isEnabled());
        EXPECT_FALSE(F.rdgOrientation->isEnabled());
        // Digits only.
        QTest::keyClicks(F.edtWidth, QStringLiteral("x-."));
        // Still 250 means two things: the letter, the minus sign and the point were all turned
        // away, and going over to custom paper kept the size of the last kind.
        EXPECT_EQ(F.edtWidth->text(), QStringLiteral("250"));
        // The top margin stepped down to 0 and on stays 0; OK refuses it.
        TNbx4UpDown *AUpDown = F.udMargins.at(2);
        // The stepper is fetched by its position, so this makes sure that it belongs to the top
        // margin before it is clicked. A failure leaves only the drive, not the whole test.
        ASSERT_EQ(AUpDown->Associate(), F.edtMarginTop);
        Down(AUpDown, 3);
        EXPECT_EQ(F.edtMarginTop->text(), QStringLiteral("0"));
        QTest::mouseClick(F.btnOK, Qt::LeftButton);
        AResultAfterOK = F.result();
        // The form stayed open after the refusal, and once the margin is 2 the same form accepts
        // OK.
        Up(AUpDown, 2);
        EXPECT_EQ(F.edtMarginTop->text(), QStringLiteral("2"));
        QTest::mouseClick(F.btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(ExecuteSetupPaper(AInfo));
    EXPECT_EQ(AResultAfterOK, int(mrNone));
    // Exactly one message for two clicks on OK: the refused one spoke, the accepted one did not.
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], QString::fromUtf16(Nbx4Message_InvalidNumber));
    EXPECT_FLOAT_EQ(AInfo.Value.Width, 250.0f);
    EXPECT_FLOAT_EQ(AInfo.Value.Height, 176.0f);
    EXPECT_FLOAT_EQ(AInfo.Value.MarginTop, 2.0f);
}

// ---- Small option records --------------------------------------------------------------------

TEST_F(DocOptionDialogsTest, DrumAndLyricValuesStopAtTheirBounds)
{
    struct Case
    {
        const char *Name;
        bool bUp;
        const char *Expected;
    };
    TrecNbx4FormInfo_EditOptions_DrumPitchChar ADrum;
    // The scale starts at 0.25 and the offset at 0.45, both close to a bound, so a few clicks are
    // enough to reach it and to show that the rest are held.
    ADrum.Value.CoreFont_Scale = 0.25f;
    ADrum.Value.CoreFont_OffsetCoef.X = 0.45f;
    Drive<TNbx4FormEditOptions_DrumPitchChar>([&](TNbx4FormEditOptions_DrumPitchChar &F) {
        Down(F.vlCoreScale, 3);
        EXPECT_EQ(Text(F.vlCoreScale), QStringLiteral("0.20"));
        Up(F.vlCoreX, 3);
        EXPECT_EQ(Text(F.vlCoreX), QStringLiteral("0.50"));
        Down(F.vlExternalY, 20);
        EXPECT_EQ(Text(F.vlExternalY), QStringLiteral("-0.50"));
        // The scale now travels from its lower bound to its upper one; 80 clicks are more than the
        // way from 0.20 to 3.00 takes. The record therefore ends with 3.0, not with the 0.20
        // checked earlier.
        Up(F.vlCoreScale, 80);
        EXPECT_EQ(Text(F.vlCoreScale), QStringLiteral("3.00"));
        QTest::mouseClick(F.btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(ExecuteEditOptions_DrumPitchChar(ADrum));
    EXPECT_FLOAT_EQ(ADrum.Value.CoreFont_Scale, 3.0f);
    EXPECT_FLOAT_EQ(ADrum.Value.ExternalFont_OffsetCoef.Y, -0.5f);

    TrecNbx4FormInfo_EditOptions_Lyric ALyric;
    Drive<TNbx4FormEditOptions_Lyric>([&](TNbx4FormEditOptions_Lyric &F) {
        Down(F.vlGapBetweenLyrics, 15);
        EXPECT_EQ(Text(F.vlGapBetweenLyrics), QStringLiteral("-1.0"));
        Up(F.vlGapBetweenEnglishLyrics, 25);
        EXPECT_EQ(Text(F.vlGapBetweenEnglishLyrics), QStringLiteral("3.0"));
        // The combo is read back by position: index 2 must come out as lctCompressY.
        F.cmbCompressType->setCurrentIndex(2);
        F.chkCompressBiaoDian->setChecked(false);
        QTest::mouseClick(F.btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(ExecuteEditOptions_Lyric(ALyric));
    EXPECT_FLOAT_EQ(ALyric.Value.GapBetweenLyrics, -1.0f);
    EXPECT_FLOAT_EQ(ALyric.Value.GapBetweenEnglishLyrics, 3.0f);
    EXPECT_EQ(ALyric.Value.CompressType, lctCompressY);
    EXPECT_FALSE(ALyric.Value.bCompressBiaoDian);
}

TEST_F(DocOptionDialogsTest, ChordRightDurationStyleBothWaysAndItsSpacingEdits)
{
    TrecNbx4FormInfo_EditOptions_Chord AInfo;
    AInfo.Value.bUseCommonRightDuration = false;
    // The combo has fixed entries and cannot hold 1.5. The record opens on one of them and takes
    // that entry's coefficient on OK, so 1.5 comes back as 1.0 although nobody touched the combo.
    AInfo.Value.CommonRightDurationPosYCoef = 1.5f;
    AInfo.Value.NoteSubStyle = nssGrace; // no entry: nothing selected
    QString AShown;
    int32_t ASelected = 0;
    Drive<TNbx4FormEditOptions_Chord>([&](TNbx4FormEditOptions_Chord &F) {
        AShown = F.cmbRightDuration->currentText();
        ASelected = F.rdgNoteSubStyle->GetItemIndex();
        // A spacing step needs numbers in both edits.
        F.edtGapMode->setText(QStringLiteral("x"));
        // Refused because of the x in the other edit: the text stays at 1.70 and one message is
        // recorded. With 0.40 in its place the same click gives 1.70 + 0.05 = 1.75.
        Up(F.udNonGapMode);
        EXPECT_EQ(F.edtNonGapMode->text(), QStringLiteral("1.70"));
        F.edtGapMode->setText(QStringLiteral("0.40"));
        Up(F.udNonGapMode);
        EXPECT_EQ(F.edtNonGapMode->text(), QStringLiteral("1.75"));
        QTest::mouseClick(F.btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(ExecuteEditOptions_Chord(AInfo));
    EXPECT_EQ(AShown, QStringLiteral("均共用，均底部"));
    EXPECT_EQ(ASelected, -1);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], QString::fromUtf16(Nbx4Message_InvalidNumber));
    EXPECT_FALSE(AInfo.Value.bUseCommonRightDuration);
    EXPECT_FLOAT_EQ(AInfo.Value.CommonRightDurationPosYCoef, 1.0f);
    // OK does not ask for a selection. With the index at -1 the style is read back as nssZip, so
    // nssGrace is not kept.
    EXPECT_EQ(AInfo.Value.NoteSubStyle, nssZip);
    EXPECT_NEAR(AInfo.Value.NoteSpacing.SpacingCoef_NonGapMode, 1.75f, 1e-6f);
}

TEST_F(DocOptionDialogsTest, FitFactorBoxesShowTheNegationAndThePageSwitchPassesThrough)
{
    TrecNbx4FormInfo_EditOptions_FitFactor AInfo;
    // The two fields are set to opposite values, so each box must show the negation of its own
    // field: true gives an unchecked box, false a checked one.
    AInfo.Value.bFitWidthForLastLine = true;
    AInfo.Value.bFitHeightForLastPage = false;
    Drive<TNbx4FormEditOptions_FitFactor>([&](TNbx4FormEditOptions_FitFactor &F) {
        EXPECT_FALSE(F.chkNoFitWidthForLastLine->isChecked());
        EXPECT_TRUE(F.chkNoFitHeightForLastPage->isChecked());
        // A user cannot change this box, so the field behind it has to come back exactly as it
        // went in, which the check of bFitHeightForLastPage below confirms.
        EXPECT_FALSE(F.chkNoFitHeightForLastPage->isEnabled());
        F.chkNoFitWidthForLastLine->setChecked(true);
        Up(F.vlMaxFactorForFitWidth, 30);
        EXPECT_EQ(Text(F.vlMaxFactorForFitWidth), QStringLiteral("5.00"));
        Down(F.vlMaxFactorForFitHeight, 30);
        EXPECT_EQ(Text(F.vlMaxFactorForFitHeight), QStringLiteral("1.00"));
        QTest::mouseClick(F.btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(ExecuteEditOptions_FitFactor(AInfo));
    EXPECT_FALSE(AInfo.Value.bFitWidthForLastLine);
    EXPECT_FALSE(AInfo.Value.bFitHeightForLastPage);
    EXPECT_FLOAT_EQ(AInfo.Value.MaxFactorForFitWidth, 5.0f);
    EXPECT_FLOAT_EQ(AInfo.Value.MaxFactorForFitHeight, 1.0f);
}

TEST_F(DocOptionDialogsTest, AccompAndSpecialMeterReadBackTheirControls)
{
    TrecNbx4FormInfo_EditOptions_Accomp AAccomp;
    Drive<TNbx4FormEditOptions_Accomp>([&](TNbx4FormEditOptions_Accomp &F) {
        ClickItem(F.rdgNoteSubStyle, QStringLiteral("缩小"));
        F.chkBreakUnderline->setChecked(true);
        QTest::mouseClick(F.btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(ExecuteEditOptions_Accomp(AAccomp));
    EXPECT_EQ(AAccomp.Value.NoteSubStyle, nssSmallSize);
    EXPECT_TRUE(AAccomp.Value.bAccompMarkerBreakUnderline);

    TrecNbx4FormInfo_EditOptions_SpecialMeter AMeter;
    // Set against the factory value, so that the click on btnDefault has something to change and
    // the true at the end must come from it.
    AMeter.Value.bUCDVIs4thDotForMeter38 = false;
    Drive<TNbx5FormEditOptions_SpecialMeter>([&](TNbx5FormEditOptions_SpecialMeter &F) {
        EXPECT_FALSE(F.chk38->isChecked());
        QTest::mouseClick(F.btnDefault, Qt::LeftButton);
        QTest::mouseClick(F.btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(ExecuteEditOptions_SpecialMeter(AMeter));
    EXPECT_TRUE(AMeter.Value.bUCDVIs4thDotForMeter38);
}

// ---- Note font -------------------------------------------------------------------------------

TEST_F(DocOptionDialogsTest, NoteFontStepsAreClampedButATypedHeightOfSevenPasses)
{
    TrecNbx4FormInfo_EditNoteFonts AInfo;
    AInfo.SetToDefault();
    // Just above the lower bound of 2.00, so the first of the three clicks reaches it and the
    // others are held.
    AInfo.Value.Height = 2.05f;
    Drive<TNbx4FormEditNoteFonts>([&](TNbx4FormEditNoteFonts &F) {
        EXPECT_EQ(F.edtHeight->text(), QStringLiteral("2.05"));
        EXPECT_EQ(F.edtWHRatio->text(), QStringLiteral("0.80"));
        Down(F.udHeight, 3);
        EXPECT_EQ(F.edtHeight->text(), QStringLiteral("2.00"));
        // Typed off the grid of the steps: the next step would pass 6, so the first click lands on
        // 6.00 and the second changes nothing.
        F.edtHeight->setText(QStringLiteral("5.98"));
        Up(F.udHeight, 2);
        EXPECT_EQ(F.edtHeight->text(), QStringLiteral("6.00"));
        Up(F.udWHRatio, 20);
        EXPECT_EQ(F.edtWHRatio->text(), QStringLiteral("1.50"));
        // No number: the step does nothing and says nothing.
        F.edtWHRatio->setText(QStringLiteral("?"));
        Down(F.udWHRatio);
        EXPECT_EQ(F.edtWHRatio->text(), QStringLiteral("?"));
        EXPECT_TRUE(Messages.empty());
        // OK needs numbers, then takes a typed 7.
        QTest::mouseClick(F.btnOK, Qt::LeftButton);
        // Unlike the step, OK does report the question mark and keeps the form open. This is the
        // single message counted after the dialog has closed.
        EXPECT_EQ(F.result(), int(mrNone));
        F.edtWHRatio->setText(QStringLiteral("0.9"));
        // Only the steps are limited to 6.00. A typed height is taken as it is, so the record must
        // return 7.
        F.edtHeight->setText(QStringLiteral("7"));
        F.cmbFace->setCurrentIndex(3);
        QTest::mouseClick(F.btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(ExecuteEditNoteFonts(AInfo));
    EXPECT_EQ(Messages.size(), 1u);
    EXPECT_FLOAT_EQ(AInfo.Value.Height, 7.0f);
    EXPECT_FLOAT_EQ(AInfo.Value.WHRatio, 0.9f);
    EXPECT_EQ(AInfo.Value.Face, dfFace3);
}

// ---- The document stays as it was before OK ---------------------------------------------------

namespace {

// One dialog with a preview: run it on the document's values, driving its preview with AStir.
struct TPreviewDialog
{
    const char *Name;
    // Opens the dialog on default values, stirs its preview, lets the argument close the form and
    // returns what the Execute function returned. An exception from a preview passes through to
    // the caller, which the second test below depends on.
    std::function<bool(std::function<void(QDialog &)>)> Run;
};

// Hides the form and record types behind TPreviewDialog, so that different dialogs fit into one
// vector. TInfo is deduced from the Execute function, while the form has to be named, and naming
// the wrong one would make the static_cast below invalid.
template <class TForm, class TInfo>
TPreviewDialog MakePreviewDialog(const char *AName, bool (*AExecute)(TInfo &), std::function<void(TForm &)> AStir)
{
    // Captured by value, since the returned function is called long after this one has ended.
    return {AName, [AExecute, AStir](std::function<void(QDialog &)> AEnd) {
                TNbx4HMICommon::SetModalAnswerer([AStir, AEnd](QDialog *AForm) {
                    AForm->show();
                    // Six stirs change the preview several times in a row. The loop stops if a
                    // stir closes the form, and AEnd is called only on one that is still open.
                    for (int32_t I = 0; I < 6 && AForm->isVisible(); ++I) AStir(*static_cast<TForm *>(AForm));
                    if (AForm->isVisible()) AEnd(*AForm);
                    // Read after AEnd, when the form already has its result; Escape makes the
                    // Execute function return false.
                    return AForm->result();
                });
                // A new record for each run, so nothing stirred in one run is carried into the
                // next.
                TInfo AInfo;
                AInfo.SetToDefault();
                return AExecute(AInfo);
            }};
}

// The list that both tests below go through. A dialog with a preview is covered against leaking
// its values only if it is entered here, with a stir that makes it draw again.
std::vector<TPreviewDialog> PreviewDialogs()
{
    return {
        MakePreviewDialog<TNbx4FormEditNoteFonts>("note fonts", &ExecuteEditNoteFonts,
            std::function<void(TNbx4FormEditNoteFonts &)>([](TNbx4FormEditNoteFonts &F) {
                QTest::mouseClick(F.udHeight->UpButton(), Qt::LeftButton);
                // Goes round the four faces: from 0 the six stirs visit 1, 2, 3, 0, 1 and 2, so
                // the face changes each time and the index stays valid.
                F.cmbFace->setCurrentIndex((F.cmbFace->currentIndex() + 1) % 4);
            })),
        MakePreviewDialog<TNbx4FormEditOptions_HorzSpacing>("horizontal spacing", &ExecuteEditOptions_HorzSpacing,
            std::function<void(TNbx4FormEditOptions_HorzSpacing &)>([](TNbx4FormEditOptions_HorzSpacing &F) {
                QTest::mouseClick(F.btnIncrease, Qt::LeftButton);
                QTest::mouseClick(F.vlNote_Note->UpDown()->UpButton(), Qt::LeftButton);
            })),
        MakePreviewDialog<TNbx4FormEditOptions_Arc>("arc", &ExecuteEditOptions_Arc,
            std::function<void(TNbx4FormEditOptions_Arc &)>([](TNbx4FormEditOptions_Arc &F) {
                QTest::mouseClick(F.vlGapArcs->UpDown()->UpButton(), Qt::LeftButton);
                F.rdgDefaultShape->SetItemIndex((F.rdgDefaultShape->GetItemIndex() + 1) % 4);
            })),
        MakePreviewDialog<TNbx4FormEditOptions_Chord>("chord", &ExecuteEditOptions_Chord,
            std::function<void(TNbx4FormEditOptions_Chord &)>([](TNbx4FormEditOptions_Chord &F) {
                F.cmbRightDuration->setCurrentIndex((F.cmbRightDuration->currentIndex() + 1) % 4);
                // A group with no selection has the index -1, which the sum turns into 0, so the
                // stir also works from that state.
                F.rdgNoteSubStyle->SetItemIndex((F.rdgNoteSubStyle->GetItemIndex() + 1) % 3);
            })),
        MakePreviewDialog<TNbx4FormEditOptions_Accomp>("accompaniment", &ExecuteEditOptions_Accomp,
            std::function<void(TNbx4FormEditOptions_Accomp &)>([](TNbx4FormEditOptions_Accomp &F) {
                // Six toggles end on the value the box was opened with, but the previews in
                // between were drawn with both states.
                F.chkBreakUnderline->setChecked(!F.chkBreakUnderline->isChecked());
                F.rdgNoteSubStyle->SetItemIndex((F.rdgNoteSubStyle->GetItemIndex() + 1) % 3);
            })),
        MakePreviewDialog<TNbx4FormEditOptions_DrumPitchChar>("drum characters", &ExecuteEditOptions_DrumPitchChar,
            std::function<void(TNbx4FormEditOptions_DrumPitchChar &)>([](TNbx4FormEditOptions_DrumPitchChar &F) {
                QTest::mouseClick(F.vlCoreScale->UpDown()->UpButton(), Qt::LeftButton);
                QTest::mouseClick(F.vlExternalX->UpDown()->DownButton(), Qt::LeftButton);
            })),
        MakePreviewDialog<TNbx4FormEditOptions_Lyric>("lyrics", &ExecuteEditOptions_Lyric,
            std::function<void(TNbx4FormEditOptions_Lyric &)>([](TNbx4FormEditOptions_Lyric &F) {
                QTest::mouseClick(F.vlGapBetweenLyrics->UpDown()->UpButton(), Qt::LeftButton);
                F.cmbCompressType->setCurrentIndex((F.cmbCompressType->currentIndex() + 1) % 3);
            })),
        MakePreviewDialog<TNbx5FormEditOptions_SpecialMeter>("special meter", &ExecuteEditOptions_SpecialMeter,
            std::function<void(TNbx5FormEditOptions_SpecialMeter &)>(
                [](TNbx5FormEditOptions_SpecialMeter &F) { F.chk38->setChecked(!F.chk38->isChecked()); })),
    };
}

} // namespace

TEST_F(DocOptionDialogsTest, CancelAfterManyPreviewsLeavesTheDocumentOptionsAndNoteStyles)
{
    const QString ABefore = Snapshot();
    int32_t APreviews = 0;
    // The fault hook serves as a plain counter here: it never throws, and the count proves that
    // previews were really drawn and the test did not pass for want of them.
    TNbx4PreviewDocOptionsGuard::SetFaultHookForTests([&] { ++APreviews; });
    for (const TPreviewDialog &D : PreviewDialogs()) {
        SCOPED_TRACE(D.Name);
        // The counter runs on over all dialogs, so the share of one dialog is the difference from
        // its start.
        const int32_t AStart = APreviews;
        EXPECT_FALSE(D.Run([](QDialog &F) { QTest::keyClick(&F, Qt::Key_Escape); }));
        EXPECT_GE(APreviews - AStart, 7); // the opening preview and one per stir at least
        // Compared inside the loop, so that a failure is reported under the name of the dialog
        // that left the change behind.
        EXPECT_EQ(Snapshot(), ABefore);
    }
}

TEST_F(DocOptionDialogsTest, APreviewThatThrowsLeavesTheDocumentOptionsAndNoteStyles)
{
    const QString ABefore = Snapshot();
    for (const TPreviewDialog &D : PreviewDialogs()) {
        SCOPED_TRACE(D.Name);
        // The opening preview draws; the third one fails inside the scope with the dialog's values set.
        int32_t APreviews = 0;
        // Set again for each dialog, since it counts in the APreviews of this turn. The first
        // preview is the one on opening, so the third can only come from a stir, when the form is
        // already being driven.
        TNbx4PreviewDocOptionsGuard::SetFaultHookForTests([&] {
            if (++APreviews == 3) throw std::runtime_error("preview failed");
        });
        // The exception has to travel from the preview through the drive and the Execute function
        // up to here. It comes during the stirs, so the Escape passed to Run is not reached and
        // only the unwinding can restore the document.
        EXPECT_THROW(D.Run([](QDialog &F) { QTest::keyClick(&F, Qt::Key_Escape); }), std::runtime_error);
        // Exactly three also means that no further preview was drawn while the exception was on
        // its way out.
        EXPECT_EQ(APreviews, 3);
        EXPECT_EQ(Snapshot(), ABefore);
    }
    // Also when the very first preview fails, while the dialog is being filled.
    TNbx4PreviewDocOptionsGuard::SetFaultHookForTests([] { throw std::runtime_error("preview failed"); });
    TrecNbx4FormInfo_EditNoteFonts AInfo;
    AInfo.Value.Height = 5.0f;
    // No drive is registered for this call. The answerer of the last Run is still installed but is
    // not reached, because the exception comes before the form is handed to it.
    EXPECT_THROW(ExecuteEditNoteFonts(AInfo), std::runtime_error);
    EXPECT_EQ(Snapshot(), ABefore);
}

} // namespace DocOptionDialogsTest_cpp
