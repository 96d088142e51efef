// What a document-option dialog hands back is written into .Options by the main window and read on
// the next compile, where a line with a value outside its range is refused as a whole. Every value
// the dialogs' steps can reach, at both ends of their ranges, is written and reads back whole.

#include "DocOptionDialogsSupport.h"

#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.ABC.SectionOptions.h"
#include "Nbx4.Form.EditOptions_Arc.h"
#include "Nbx4.Form.EditOptions_DrumPitchChar.h"
#include "Nbx4.Form.EditOptions_FitFactor.h"
#include "Nbx4.Form.EditOptions_HorzSpacing.h"
#include "Nbx4.Form.EditOptions_Lyric.h"
#include "Nbx4.Form.EditOptions_VertSpacing.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>
#include <vector>

namespace DocOptionLinesReadBackTest_cpp {

namespace {

template <class TParam>
TrecNbx4ABCParseInfo_OptionItem OptionItem(
    TNbx4SectionOptionItemType AType, TParam TrecNbx4ABCParseInfo_OptionItem::*AParam, const TParam &AValue)
{
    TrecNbx4ABCParseInfo_OptionItem AItem;
    AItem.Initialize(AType);
    AItem.*AParam = AValue;
    return AItem;
}

// The line of the item, read as the next compile reads it: every value taken, and the record read
// writes the same line again.
void ExpectReadsBackWhole(const TrecNbx4ABCParseInfo_OptionItem &AItem)
{
    const QString Line = AItem.ToABCText();
    if (Line.isEmpty()) return; // the defaults: no line
    SCOPED_TRACE(Line.toStdString());
    const TNbx4ABCBuffer B(QStringLiteral(".Options\r") + Line + u'\r');
    ASSERT_EQ(B.Section_Options.Buffer.size(), 1u);
    const TrecNbx4ABCParseInfo_OptionItem &Read = B.Section_Options.Buffer.front();
    int32_t AValues = 0;
    for (const TrecNbx4ABCTokenInfoItem &T : Read.Header.TokenItems) AValues += T.aType == ttOptionValue;
    EXPECT_EQ(AValues, int32_t(Read.ValueRanges.size()));
    EXPECT_EQ(Read.ToABCText(), Line);
}

// Every bounded value label of the form set one step plus a hair above its lower bound and stepped
// down (or a hair below its upper bound and stepped up): the tolerance keeps the hair beyond the
// bound in the label.
void StepEveryLabelPastItsBound(QWidget &AForm, bool bUp)
{
    for (TNbx4ValueLabel *V : AForm.findChildren<TNbx4ValueLabel *>()) {
        const float ABound = bUp ? V->MaxValue() : V->MinValue();
        if (std::isinf(ABound)) continue;
        V->SetValue(0.0f);
        const QString AZero = V->Label()->text();
        const int32_t ADecimals = AZero.contains(u'.') ? int32_t(AZero.size() - AZero.indexOf(u'.') - 1) : 0;
        const float AHair = std::pow(10.0f, float(-ADecimals));
        const float AStart = bUp ? ABound - V->Delta() - (AHair <= 0.01f ? AHair : 0.0f)
                                 : ABound + V->Delta() + (AHair <= 0.01f ? AHair : 0.0f);
        V->SetValue(AStart);
        V->Step(bUp);
    }
}

} // namespace

// As a new user would: the default gaps, "减小间距" six times, then the down arrow of
// "整拍音符与后续音符之间" fifteen times, OK. The gap line written from the result reads back.
TEST_F(DocOptionDialogsTest, ShrunkGapsReadBackAsWritten)
{
    TrecNbx4FormInfo_EditOptions_HorzSpacing AInfo;
    AInfo.SetToDefault();
    QString AShown;
    Drive<TNbx4FormEditOptions_HorzSpacing>([&](TNbx4FormEditOptions_HorzSpacing &F) {
        for (int32_t i = 0; i < 6; ++i) QTest::mouseClick(F.btnDecrease, Qt::LeftButton);
        Down(F.vlNote_Note_FullBeat, 15);
        AShown = Text(F.vlNote_Note_FullBeat);
        QTest::mouseClick(F.btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(ExecuteEditOptions_HorzSpacing(AInfo));
    EXPECT_GE(AInfo.Value.Gap.Note_Note_FullBeat, 0.0f) << AShown.toStdString();
    ExpectReadsBackWhole(
        OptionItem(soitHorzSpacing_Gap, &TrecNbx4ABCParseInfo_OptionItem::Param_HorzSpacing_Gap, AInfo.Value.Gap));
    ExpectReadsBackWhole(
        OptionItem(soitHorzSpacing_AW, &TrecNbx4ABCParseInfo_OptionItem::Param_HorzSpacing_AW, AInfo.Value.AW));
}

// "增大间距" pressed until the labels stop changing (the parameters, then the table in use), OK: both
// spacing lines written from the result read back, and the values sit at the arrows' upper bounds.
TEST_F(DocOptionDialogsTest, IncreasedSpacingUntilNothingChangesReadsBack)
{
    for (const bool bTable : {false, true}) {
        SCOPED_TRACE(bTable ? "table" : "parameters");
        TrecNbx4FormInfo_EditOptions_HorzSpacing AInfo;
        AInfo.SetToDefault();
        int32_t APresses = 0;
        Drive<TNbx4FormEditOptions_HorzSpacing>([&](TNbx4FormEditOptions_HorzSpacing &F) {
            F.chkUseTable->setChecked(bTable);
            const auto Labels = [&F] {
                QStringList L;
                for (TNbx4ValueLabel *V : F.findChildren<TNbx4ValueLabel *>()) L << Text(V);
                return L;
            };
            for (QStringList ABefore = Labels(); APresses < 1000; ++APresses) {
                QTest::mouseClick(F.btnIncrease, Qt::LeftButton);
                const QStringList AAfter = Labels();
                if (AAfter == ABefore) break;
                ABefore = AAfter;
            }
            QTest::mouseClick(F.btnOK, Qt::LeftButton);
        });
        ASSERT_TRUE(ExecuteEditOptions_HorzSpacing(AInfo));
        EXPECT_LT(APresses, 1000);
        EXPECT_NEAR(AInfo.Value.Gap.Note_Note_FullBeat, 3.0f, 0.001f);
        if (bTable)
            EXPECT_NEAR(AInfo.Value.AW.AWCoefTable[7], 100.0f, 0.001f);
        else
            EXPECT_NEAR(AInfo.Value.AW.RefAWCoef, 3.0f, 0.001f);
        ExpectReadsBackWhole(
            OptionItem(soitHorzSpacing_Gap, &TrecNbx4ABCParseInfo_OptionItem::Param_HorzSpacing_Gap, AInfo.Value.Gap));
        ExpectReadsBackWhole(
            OptionItem(soitHorzSpacing_AW, &TrecNbx4ABCParseInfo_OptionItem::Param_HorzSpacing_AW, AInfo.Value.AW));
    }
}

// The dialog of TForm opened on the document's values, every bounded value stepped past its bound
// (bUp: the upper ones), OK; the lines AToItems makes of what it hands back read back whole.
template <class TForm, class TInfo, class TToItems>
void ExpectExtremesReadBack(bool (*AExecute)(TInfo &), bool bUp, TToItems AToItems)
{
    SCOPED_TRACE(typeid(TForm).name());
    TInfo AInfo;
    AInfo.SetToDefault();
    Nbx4DriveModalForms<TForm>([&](TForm &F) {
        StepEveryLabelPastItsBound(F, bUp);
        QTest::mouseClick(F.btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(AExecute(AInfo));
    for (const TrecNbx4ABCParseInfo_OptionItem &AItem : AToItems(AInfo)) ExpectReadsBackWhole(AItem);
}

using TItems = std::vector<TrecNbx4ABCParseInfo_OptionItem>;
using TItem = TrecNbx4ABCParseInfo_OptionItem;

// Every dialog with stepped values, at both ends of every range: its lines read back whole.
TEST_F(DocOptionDialogsTest, EveryDialogsExtremeValuesReadBack)
{
    for (const bool bUp : {false, true}) {
        SCOPED_TRACE(bUp ? "upper bounds" : "lower bounds");
        ExpectExtremesReadBack<TNbx4FormEditOptions_HorzSpacing>(
            ExecuteEditOptions_HorzSpacing, bUp, [](const TrecNbx4FormInfo_EditOptions_HorzSpacing &A) {
                return TItems {OptionItem(soitHorzSpacing_AW, &TItem::Param_HorzSpacing_AW, A.Value.AW),
                    OptionItem(soitHorzSpacing_Gap, &TItem::Param_HorzSpacing_Gap, A.Value.Gap)};
            });
        ExpectExtremesReadBack<TNbx4FormEditOptions_Arc>(
            ExecuteEditOptions_Arc, bUp, [](const TrecNbx4FormInfo_EditOptions_Arc &A) {
                return TItems {OptionItem(soitArc, &TItem::Param_Arc, A.Value)};
            });
        ExpectExtremesReadBack<TNbx4FormEditOptions_Lyric>(
            ExecuteEditOptions_Lyric, bUp, [](const TrecNbx4FormInfo_EditOptions_Lyric &A) {
                return TItems {OptionItem(soitLyric, &TItem::Param_Lyric, A.Value)};
            });
        ExpectExtremesReadBack<TNbx4FormEditOptions_FitFactor>(
            ExecuteEditOptions_FitFactor, bUp, [](const TrecNbx4FormInfo_EditOptions_FitFactor &A) {
                return TItems {OptionItem(soitFitFactor, &TItem::Param_FitFactor, A.Value)};
            });
        ExpectExtremesReadBack<TNbx4FormEditOptions_DrumPitchChar>(
            ExecuteEditOptions_DrumPitchChar, bUp, [](const TrecNbx4FormInfo_EditOptions_DrumPitchChar &A) {
                return TItems {OptionItem(soitDrumPitchChar, &TItem::Param_DrumPitchChar, A.Value)};
            });
    }
    // The line spacing has no bounds: stepped far both ways, its line still reads back.
    for (const bool bUp : {false, true}) {
        TrecNbx4FormInfo_EditOptions_VertSpacing AInfo;
        AInfo.SetToDefault();
        Drive<TNbx4FormEditOptions_VertSpacing>([&](TNbx4FormEditOptions_VertSpacing &F) {
            for (TNbx4ValueLabel *V : F.findChildren<TNbx4ValueLabel *>()) bUp ? Up(V, 60) : Down(V, 60);
            QTest::mouseClick(F.btnOK, Qt::LeftButton);
        });
        ASSERT_TRUE(ExecuteEditOptions_VertSpacing(AInfo));
        ExpectReadsBackWhole(OptionItem(soitVertSpacing, &TItem::Param_VertSpacing, AInfo.Value.VertSpacingParam));
    }
}

} // namespace DocOptionLinesReadBackTest_cpp
