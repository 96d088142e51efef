// The barline, meter, accompaniment-marker and articulation dialogs built for real and driven
// offscreen through their widgets: captions by edit kind, the radio items and the meter's numbers
// following each other, the records they return, Esc, Remove, and the preview they draw.

#include "MyUtils.RadioGroup.h"
#include "Nbx4DialogTestSupport.h"
#include "MyUtils.Windows.h"
#include "Nbx4.Form.EditAccompMarker.h"
#include "Nbx4.Form.EditArticulation.h"
#include "Nbx4.Form.EditBarline.h"
#include "Nbx4.Form.EditMeter.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4MeasuringTest.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace SymbolDialogsTest_cpp {

namespace {

// Drives four modal symbol dialogs through their own widgets and checks the record each one hands
// back. A test first registers a callback with Drive and then calls the matching Execute function,
// which opens the form, lets the callback act on it and returns whether the edit was accepted. The
// callback has to be registered first, because Execute does not return until the form is closed.
// The fixture answers message boxes itself and keeps their texts, so no box waits for a user.
QRadioButton *Item(TRkRadioGroup *AGroup, const QString &ACaption)
{
    // The search is recursive and the caption has to match exactly; a caption that matches nothing
    // gives nullptr.
    for (QRadioButton *AButton : AGroup->findChildren<QRadioButton *>())
        if (AButton->text() == ACaption) return AButton;
    return nullptr;
}

// A click on the radio item's round button, where a user clicks it.
void ClickItem(TRkRadioGroup *AGroup, const QString &ACaption)
{
    QRadioButton *AButton = Item(AGroup, ACaption);
    // The fatal assertion leaves only this helper: a missing caption records a failure and avoids
    // the null pointer below, but the calling test goes on.
    ASSERT_TRUE(AButton);
    // The point lies 6 pixels from the left edge at half height. A radio button stretched by its
    // layout does not react over its whole width, so a click in the middle could miss it.
    QTest::mouseClick(AButton, Qt::LeftButton, Qt::NoModifier, QPoint(6, AButton->height() / 2));
}

class SymbolDialogsTest : public Nbx4MeasuringTest
{
protected:
    // Texts of the message boxes in the order they appeared. Each test gets a new fixture object,
    // so the list starts empty.
    std::vector<QString> Messages;

    void SetUp() override
    {
        Nbx4MeasuringTest::SetUp();
        UpdatePureNoteStyles(); // the note styles of the default document, as the window makes them
        // The answerer captures this fixture and is stored outside it, so TearDown has to clear it
        // before the object goes away.
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages.push_back(ARequest.Text);
            return mbrOK;
        });
    }
    void TearDown() override
    {
        // Both hooks outlive the fixture. Left in place, they could run in a later test with
        // references to objects that no longer exist.
        TNbx4HMICommon::SetModalAnswerer(nullptr);
        TRkMyUtilsWindows::SetMessageBoxAnswerer({});
        Nbx4MeasuringTest::TearDown();
    }
    // The filled form is shown offscreen and driven; the modal result is the form's.
    template <class TForm>
    void Drive(const std::function<void(TForm &)> &ADrive)
    {
        // Callers have to name TForm explicitly, because it cannot be deduced from a lambda passed
        // as a std::function.
        Nbx4DriveModalForms<TForm>(ADrive);
    }
};

} // namespace

// Opens all four dialogs once for each edit kind. The order barline, meter, marker, articulation
// is the same in the calls and in the expected lists.
TEST_F(SymbolDialogsTest, CaptionsAndTheRemoveButtonFollowTheEditKind)
{
    struct Case
    {
        TNbx4SymbolEditType Kind;
        const char16_t *Barline, *Meter, *Marker, *Articulation;
        bool bRemoveEnabled;
    };
    // The Remove button is expected to be disabled only for setAdd; changing and removing both
    // enable it.
    const Case Cases[] = {{setAdd, u"插入小节线", u"插入拍号", u"插入伴奏记号", u"添加技法记号", false},
        {setChange, u"修改小节线", u"修改拍号", u"修改伴奏记号", u"修改技法记号", true},
        {setRemove, u"删除小节线", u"删除拍号", u"删除伴奏记号", u"删除技法记号", true}};
    for (const Case &C : Cases) {
        SCOPED_TRACE(int(C.Kind));
        QStringList ACaptions;
        std::vector<bool> ARemoveShown, ARemoveEnabled;
        // One lambda serves all four forms, since it takes their common base class and converts to
        // the callback type of each.
        auto Look = [&](TNbx4FormModal &F) {
            ACaptions << F.windowTitle();
            // isVisible depends on the form being shown, so it is read before Esc closes the form.
            ARemoveShown.push_back(F.btnRemove->isVisible());
            ARemoveEnabled.push_back(F.btnRemove->isEnabled());
            QTest::keyClick(&F, Qt::Key_Escape);
        };
        Drive<TNbx4FormEditBarline>(Look);
        TrecNbx4FormInfo_EditBarline ABarline;
        ABarline.EditType = C.Kind;
        EXPECT_FALSE(ExecuteEditBarline(ABarline));
        Drive<TNbx4FormEditMeter>(Look);
        TrecNbx4FormInfo_EditMeter AMeter;
        AMeter.EditType = C.Kind;
        EXPECT_FALSE(ExecuteEditMeter(AMeter));
        Drive<TNbx4FormEditAccompMarker>(Look);
        TrecNbx4FormInfo_EditAccompMarker AMarker;
        AMarker.EditType = C.Kind;
        EXPECT_FALSE(ExecuteEditAccompMarker(AMarker));
        Drive<TNbx4FormEditArticulation>(Look);
        TrecNbx4FormInfo_EditArticulation AArticulation;
        AArticulation.EditType = C.Kind;
        EXPECT_FALSE(ExecuteEditArticulation(AArticulation));
        // Comparing whole lists also proves that the callback ran exactly once per dialog: a
        // skipped run would leave fewer than four entries.
        EXPECT_EQ(ACaptions, (QStringList {QString::fromUtf16(C.Barline), QString::fromUtf16(C.Meter),
                                 QString::fromUtf16(C.Marker), QString::fromUtf16(C.Articulation)}));
        // Only the articulation dialog shows its Remove button; all four set its state.
        EXPECT_EQ(ARemoveShown, (std::vector<bool> {false, false, false, true}));
        EXPECT_EQ(ARemoveEnabled, std::vector<bool>(4, C.bRemoveEnabled));
    }
}

// Walks the meter through 5/16, 0/4, 12/8, 12/16 and back to 12/8, checking at each stop that the
// radio items and the two numbers agree.
TEST_F(SymbolDialogsTest, TheMeterRadioItemsAndNumbersFollowEachOtherQuietly)
{
    TrecNbx4FormInfo_EditMeter AInfo;
    AInfo.SetToDefault();
    AInfo.EditType = setChange;
    AInfo.Value.Meter = TrecNbx4Meter::Create(5, 16);
    AInfo.Value.Scale = 1.5f;
    // Counted inside the callback but declared out here, so that it can be checked again after the
    // dialog has closed.
    int AClicks = 0;
    Drive<TNbx4FormEditMeter>([&](TNbx4FormEditMeter &F) {
        // 5/16 is no standard meter: no item, the numbers as they are.
        EXPECT_EQ(F.rdgMeters->GetItemIndex(), -1);
        EXPECT_EQ(F.speFenZi->value(), 5);
        EXPECT_EQ(F.speFenMu->value(), 16);
        EXPECT_EQ(F.rdgMeters->GetCount(), 20);
        EXPECT_FALSE(Nbx4HasInk(F.imgPreview->Picture())); // the score draws no meter over 16
        // "散板" sets the numbers to 0 and 4.
        ClickItem(F.rdgMeters, u"散板"_qs);
        EXPECT_EQ(F.rdgMeters->GetItemIndex(), 0);
        EXPECT_TRUE(Nbx4HasInk(F.imgPreview->Picture()));
        EXPECT_EQ(F.speFenZi->value(), 0);
        EXPECT_EQ(F.speFenMu->value(), 4);
        // Numbers 12 and 8 select "12/8" without the item's click.
        QObject::connect(F.rdgMeters, &TRkRadioGroup::Click, &F, [&] { ++AClicks; });
        // Selecting the old 0 first makes the typed digits replace it instead of being inserted
        // beside it.
        F.speFenZi->selectAll();
        QTest::keyClicks(F.speFenZi, u"12"_qs);
        // After the typing the pair is 12/4; it becomes 12/8 only with this change.
        F.speFenMu->setValue(8);
        EXPECT_EQ(F.speFenZi->value(), 12);
        // With no item selected the index is -1, and value() then gives an empty string, so the
        // check fails without reading out of range.
        EXPECT_EQ(F.rdgMeters->GetItems().value(F.rdgMeters->GetItemIndex()), u"12/8"_qs);
        EXPECT_EQ(AClicks, 0);
        F.speFenMu->setValue(16); // none again
        EXPECT_EQ(F.rdgMeters->GetItemIndex(), -1);
        // A meter the score cannot read: OK explains and the dialog stays.
        F.btnOK->click();
        // The numbers are 12 and 16 here. The result is still mrNone because the refused OK has
        // not ended the form.
        EXPECT_EQ(F.result(), int(mrNone));
        EXPECT_EQ(Messages, std::vector<QString> {u"存在非法数值！"_qs});
        // Back to 12/8, which the second OK accepts; without this the dialog would stay open.
        F.speFenMu->setValue(8);
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteEditMeter(AInfo));
    EXPECT_EQ(AInfo.EditType, setChange);
    EXPECT_EQ(AInfo.Value.Meter.FenZi, 12);
    EXPECT_EQ(AInfo.Value.Meter.FenMu, 8);
    EXPECT_EQ(AInfo.Value.Scale, 1.0f); // the dialog's record carries defaults beside the meter
    EXPECT_EQ(AClicks, 0);
}

// Changes the selection before cancelling, so a dialog that wrote its choice straight into the
// record would be caught.
TEST_F(SymbolDialogsTest, EscLeavesTheRecordUntouched)
{
    TrecNbx4FormInfo_EditBarline AInfo;
    AInfo.EditType = setChange;
    AInfo.Value.BarlineStyle = blsFinal;
    AInfo.Value.Scale = 1.25f;
    Drive<TNbx4FormEditBarline>([](TNbx4FormEditBarline &F) {
        // The item index equals the numeric value of the barline style, so the items have to keep
        // the order of the enum.
        EXPECT_EQ(F.rdgStyle->GetItemIndex(), int(blsFinal));
        ClickItem(F.rdgStyle, u"虚线"_qs);
        EXPECT_EQ(F.rdgStyle->GetItemIndex(), int(blsDashed));
        // The key goes to the radio group, not to the form, so it also has to find its way from a
        // child widget up to the dialog.
        QTest::keyClick(F.rdgStyle, Qt::Key_Escape);
    });
    EXPECT_FALSE(ExecuteEditBarline(AInfo));
    EXPECT_EQ(AInfo.Value.BarlineStyle, blsFinal);
    EXPECT_EQ(AInfo.Value.Scale, 1.25f);
    EXPECT_EQ(AInfo.EditType, setChange);
}

// Puts the same scale of 2.0 and the same hide level into two records. The accepted marker returns
// with scale 1.0 and default options, while the barline keeps both and changes only its style.
TEST_F(SymbolDialogsTest, AChangedMarkerComesBackWithDefaultsAndABarlineKeepsItsOwn)
{
    TrecNbx4SymbolControlOptions AOptions;
    AOptions.HideLevel = shlAll;

    TrecNbx4FormInfo_EditAccompMarker AMarker;
    AMarker.EditType = setChange;
    AMarker.Value.Scale = 2.0f;
    AMarker.Value.ControlOptions = AOptions;
    Drive<TNbx4FormEditAccompMarker>([](TNbx4FormEditAccompMarker &F) {
        EXPECT_EQ(F.rdgType->title(), u"类型"_qs);
        EXPECT_EQ(F.rdgType->GetItemIndex(), 0);
        EXPECT_TRUE(Nbx4HasInk(F.imgPreview->Picture()));
        ClickItem(F.rdgType, u"伴奏结束"_qs);
        // Return on the form accepts it like OK, which is why Execute returns true below.
        QTest::keyClick(&F, Qt::Key_Return);
    });
    ASSERT_TRUE(ExecuteEditAccompMarker(AMarker));
    EXPECT_EQ(AMarker.EditType, setChange);
    EXPECT_EQ(AMarker.Value.aType, sctEnd);
    EXPECT_EQ(AMarker.Value.Scale, 1.0f);
    EXPECT_TRUE(AMarker.Value.ControlOptions.IsDefault_All());

    TrecNbx4FormInfo_EditBarline ABarline;
    ABarline.EditType = setChange;
    ABarline.Value.Scale = 2.0f;
    ABarline.Value.ControlOptions = AOptions;
    // The callback never touches this text, so it has to come through the dialog unchanged.
    ABarline.Value.FangZi.Initialize(u"1."_qs);
    Drive<TNbx4FormEditBarline>([](TNbx4FormEditBarline &F) {
        ClickItem(F.rdgStyle, u"反复-结束"_qs);
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteEditBarline(ABarline));
    EXPECT_EQ(ABarline.Value.BarlineStyle, blsRepeatEnd);
    EXPECT_EQ(ABarline.Value.Scale, 2.0f);
    EXPECT_EQ(ABarline.Value.ControlOptions.HideLevel, shlAll);
    EXPECT_EQ(ABarline.Value.FangZi.FangZiText, u"1."_qs);
}

// Runs the dialog twice on one record: the first pass changes the articulation, the second removes
// it.
TEST_F(SymbolDialogsTest, TheArticulationDialogChoosesAndRemoves)
{
    TrecNbx4FormInfo_EditArticulation AInfo;
    AInfo.SetToDefault();
    AInfo.EditType = setChange;
    AInfo.Value.Articulation = mfsaBoYin;
    AInfo.Value.Scale = 0.8f;
    QImage APreviewBefore;
    Drive<TNbx4FormEditArticulation>([&](TNbx4FormEditArticulation &F) {
        EXPECT_EQ(F.rdgType->GetItems().size(), 8);
        EXPECT_EQ(F.rdgType->GetItems().value(7), u"颤音(tr)"_qs);
        EXPECT_EQ(F.rdgType->GetItemIndex(), int(mfsaBoYin));
        // QImage behaves as a value, so this copy keeps the old picture when the preview is
        // redrawn.
        APreviewBefore = F.imgPreview->Picture();
        ClickItem(F.rdgType, u"颤音(tr)"_qs);
        EXPECT_NE(F.imgPreview->Picture(), APreviewBefore); // the preview follows the choice
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteEditArticulation(AInfo));
    EXPECT_EQ(AInfo.Value.Articulation, mfsaChanYin);
    EXPECT_EQ(AInfo.Value.Scale, 0.8f);
    // Shows that the first preview was really drawn; otherwise the difference found above could
    // come from a blank picture.
    EXPECT_TRUE(Nbx4HasInk(APreviewBefore));

    Drive<TNbx4FormEditArticulation>([](TNbx4FormEditArticulation &F) { F.btnRemove->click(); });
    // Removing also returns true. A caller can tell it from a change only by EditType, which went
    // in as setChange and comes back as setRemove.
    ASSERT_TRUE(ExecuteEditArticulation(AInfo));
    EXPECT_EQ(AInfo.EditType, setRemove);
}

} // namespace SymbolDialogsTest_cpp
