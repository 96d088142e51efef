// The volta, special volta, arc, special arc, hairpin and common-mark dialogs built for real and
// driven offscreen through their widgets: captions, the enabling rules, the step rules (limits,
// decimals), what the records come back with, and the previews they draw.

#include "MyUtils.RadioGroup.h"
#include "MyUtils.Windows.h"
#include "Nbx4.ABC.AttachMarks.h"
#include "Nbx4.Basic.CoreFont.h"
#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4.Form.EditArc.h"
#include "Nbx4.Form.EditAttachArc.h"
#include "Nbx4.Form.EditAttachDynamic.h"
#include "Nbx4.Form.EditAttachFangZi.h"
#include "Nbx4.Form.EditAttachOften.h"
#include "Nbx4.Form.EditFangZi.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4DialogTestSupport.h"
#include "Nbx4MeasuringTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace ArcAndFangZiDialogsTest_cpp {

namespace {

// Searches the group's descendants for a radio button whose caption matches exactly, and clicks 6
// pixels in from its left edge at mid height. A click at the centre of a stretched button could
// land past its text, where Qt does not count it as a hit.
void ClickItem(TRkRadioGroup *AGroup, const QString &ACaption)
{
    for (QRadioButton *AButton : AGroup->findChildren<QRadioButton *>())
        if (AButton->text() == ACaption) {
            QTest::mouseClick(AButton, Qt::LeftButton, Qt::NoModifier, QPoint(6, AButton->height() / 2));
            return;
        }
    // FAIL returns from this helper only, so the drive that called it carries on with the old
    // choice still set, and later expectations may fail as a consequence.
    FAIL() << "no item " << ACaption.toStdString();
}

// Takes any button class, so check boxes, push buttons and the step buttons of the number edits
// share it. The point near the left edge falls on a check box's indicator, however wide the widget
// has been laid out.
void Click(QAbstractButton *AButton)
{
    QTest::mouseClick(AButton, Qt::LeftButton, Qt::NoModifier, QPoint(4, AButton->height() / 2));
}

// Types through key events, so the edit sees the text as a user's input. Without the selection
// first, the keys would be inserted into the old text: "5.20" typed into "8.00" has to give
// "5.20", not a mix of both.
void TypeInto(QLineEdit *AEdit, const QString &AText)
{
    AEdit->selectAll();
    QTest::keyClicks(AEdit, AText);
}

// Answers every message box with OK and keeps its text, so a refused OK can be checked without a
// box waiting for a user. The forms themselves are worked by drives registered through Drive.
class ArcAndFangZiDialogsTest : public Nbx4MeasuringTest
{
protected:
    // The texts in the order they were shown. Googletest builds a new fixture object for each
    // test, so the list starts out empty.
    std::vector<QString> Messages;

    void SetUp() override
    {
        Nbx4MeasuringTest::SetUp();
        UpdatePureNoteStyles();
        // The answerer is installed through a static function and captures this fixture, so it
        // must be removed before the fixture is destroyed.
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages.push_back(ARequest.Text);
            return mbrOK;
        });
    }
    // Undoes SetUp in reverse: the hooks go first and the base fixture last. A hook left in place
    // would point to a dead fixture, or to locals of a finished test, when the next test opens a
    // form.
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer(nullptr);
        TRkMyUtilsWindows::SetMessageBoxAnswerer({});
        Nbx4MeasuringTest::TearDown();
    }
    // Only registers the drive, so it has to come before the Execute call that opens the form. The
    // caller names TForm explicitly, which lets a plain lambda convert to the std::function
    // parameter.
    template <class TForm>
    void Drive(const std::function<void(TForm &)> &ADrive)
    {
        Nbx4DriveModalForms<TForm>(ADrive);
    }
};

} // namespace

// Runs six dialogs for each of the three edit kinds. The drive is registered for QDialog, the
// common base, so a single lambda reads the title of each form and rejects it; the Execute
// functions must then return false.
TEST_F(ArcAndFangZiDialogsTest, CaptionsFollowTheEditKind)
{
    struct Case
    {
        TNbx4SymbolEditType Kind;
        const char16_t *FangZi, *AttachFangZi, *Arc, *AttachArc, *Dynamic, *Often;
    };
    const Case Cases[] = {
        {setAdd, u"添加房子", u"添加特殊房子", u"从选区两端添加弧线", u"添加特殊弧线", u"添加渐强渐弱", u"添加特殊记号"},
        {setChange, u"修改房子", u"修改特殊房子", u"修改弧线(标准弧线，普通弧线)", u"修改特殊弧线", u"修改渐强渐弱",
            u"修改特殊记号"},
        {setRemove, u"删除房子", u"删除特殊房子", u"删除弧线", u"删除特殊弧线", u"删除渐强渐弱", u"删除特殊记号"},
    };
    for (const Case &C : Cases) {
        // Declared inside the loop and captured by reference, so the drive from one pass must not
        // be used in the next. That is why Drive is called again in each pass.
        QString Caption;
        const auto Cancel = [&Caption](QDialog &AForm) {
            Caption = AForm.windowTitle();
            AForm.reject();
        };
        TrecNbx4FormInfo_EditFangZi FangZi;
        FangZi.EditType = C.Kind;
        Drive<QDialog>(Cancel);
        EXPECT_FALSE(ExecuteEditFangZi(FangZi));
        EXPECT_EQ(Caption, QString::fromUtf16(C.FangZi));
        TrecNbx4FormInfo_EditArc Arc;
        Arc.EditType = C.Kind;
        EXPECT_FALSE(ExecuteEditArc(Arc));
        EXPECT_EQ(Caption, QString::fromUtf16(C.Arc));
        TrecNbx4FormInfo_EditAttachments Info;
        Info.SetToDefaultForAddFangZi(afztFangZi, lscsFull, false);
        // Set after the defaults, so that loading them cannot overwrite the kind under test. The
        // same volta record is then given to the arc, hairpin and common-mark forms too: their
        // captions depend on the edit kind, not on the item held.
        Info.EditType = C.Kind;
        EXPECT_FALSE(ExecuteEditAttachFangZi(Info));
        EXPECT_EQ(Caption, QString::fromUtf16(C.AttachFangZi));
        EXPECT_FALSE(ExecuteEditAttachArc(Info));
        EXPECT_EQ(Caption, QString::fromUtf16(C.AttachArc));
        EXPECT_FALSE(ExecuteEditAttachDynamic(Info));
        EXPECT_EQ(Caption, QString::fromUtf16(C.Dynamic));
        EXPECT_FALSE(ExecuteEditAttachOften(Info));
        EXPECT_EQ(Caption, QString::fromUtf16(C.Often));
    }
}

// The box is an editable combo: it opens on the record's text, offers nine entries, and still
// takes free text. What is typed there comes back in Text_ABC, while the edit kind stays as it
// was.
TEST_F(ArcAndFangZiDialogsTest, TheVoltaTextIsTypedOrChosenAndPreviewed)
{
    TrecNbx4FormInfo_EditFangZi AInfo;
    AInfo.SetToDefault();
    AInfo.Text_ABC = QStringLiteral("2.");
    // Filled in while the form is open and checked after it has closed. It starts as false, so a
    // drive that never ran also fails the test.
    bool bInk = false;
    Drive<TNbx4FormEditFangZi>([&](TNbx4FormEditFangZi &AForm) {
        EXPECT_EQ(AForm.cbbText->currentText(), QStringLiteral("2."));
        EXPECT_EQ(AForm.cbbText->count(), 9);
        EXPECT_EQ(AForm.cbbText->itemText(6), QStringLiteral("结束句"));
        bInk = Nbx4HasInk(AForm.imgPreview->Picture());
        AForm.cbbText->setEditText(QStringLiteral("第三遍"));
        Click(AForm.btnOK);
    });
    // A fatal check, because the expectations after it are about a record that is filled only when
    // the form is accepted.
    ASSERT_TRUE(ExecuteEditFangZi(AInfo));
    EXPECT_TRUE(bInk);
    EXPECT_EQ(AInfo.Text_ABC, QStringLiteral("第三遍"));
    EXPECT_EQ(AInfo.EditType, setAdd);
}

// Walks one form through whole volta, left half and dashed line. Alignment is offered for the half
// but not for the other two, and the length is locked only while alignment is both offered and
// ticked. The values are then read back from the record after OK.
TEST_F(ArcAndFangZiDialogsTest, SpecialVoltaEnablesLengthAndAlignmentByTypeAndCutsItsText)
{
    TrecNbx4FormInfo_EditAttachments AInfo;
    AInfo.SetToDefaultForAddFangZi(afztFangZi, lscsFull, false);
    AInfo.EditType = setChange;
    // Kept from before the dialog, so that the single step on the X offset can be measured against
    // the default, whatever that is.
    const float X0 = AInfo.Value.Header.OffsetCoef.X;
    const QString Long = QString(250, u'字');
    Drive<TNbx4FormEditAttachFangZi>([&](TNbx4FormEditAttachFangZi &AForm) {
        // A whole volta: no alignment to the line's edge.
        EXPECT_FALSE(AForm.cbAutoAlign->isEnabled());
        EXPECT_TRUE(AForm.ledLength->isEnabled());
        // A half volta has an open side that can follow the line's edge, so the alignment box
        // becomes available here.
        ClickItem(AForm.rdgContinueStyle, QStringLiteral("房子-左半边"));
        EXPECT_TRUE(AForm.cbAutoAlign->isEnabled());
        Click(AForm.cbAutoAlign);
        EXPECT_TRUE(AForm.cbAutoAlign->isChecked());
        EXPECT_FALSE(AForm.ledLength->isEnabled());
        EXPECT_FALSE(AForm.udLength->isEnabled());
        // Leaving the half style disables the box without clearing its tick. The tick no longer
        // counts for the length, which can be edited again.
        ClickItem(AForm.rdgContinueStyle, QStringLiteral("虚线"));
        EXPECT_TRUE(AForm.ledLength->isEnabled());
        EXPECT_FALSE(AForm.cbAutoAlign->isEnabled());
        EXPECT_TRUE(AForm.cbAutoAlign->isChecked());
        // The length held at 5: 5.20 - 0.5 gives 5.00, and 5.00 stays.
        TypeInto(AForm.ledLength, QStringLiteral("5.20"));
        Click(AForm.udLength->DownButton());
        EXPECT_EQ(AForm.ledLength->text(), QStringLiteral("5.00"));
        Click(AForm.udLength->DownButton());
        EXPECT_EQ(AForm.ledLength->text(), QStringLiteral("5.00"));
        Click(AForm.udOffsetCoefX->UpButton());
        AForm.cbbText->setEditText(Long);
        Click(AForm.btnOK);
    });
    ASSERT_TRUE(ExecuteEditAttachFangZi(AInfo));
    const TrecNbx4SymbolAttachFangZi &F = AInfo.Value.FangZi;
    EXPECT_EQ(F.FangZiType, afztDashedLine);
    // One radio group feeds two fields: the dashed line sets the type and also puts the style back
    // to full, so the left half chosen earlier leaves no trace.
    EXPECT_EQ(F.ContinueStyle, lscsFull);
    EXPECT_TRUE(F.bAutoAlign); // the tick is stored though the box was disabled
    EXPECT_FLOAT_EQ(F.Length, 5.0f);
    EXPECT_EQ(F.Text_ABC, Long.left(200));
    // One click on the up button adds 0.1. The tolerance is a little over 0.005, the most that
    // rounding to two decimals can move a value.
    EXPECT_NEAR(AInfo.Value.Header.OffsetCoef.X, X0 + 0.1f, 0.006f);

    // A character outside the basic plane straddling the cut is dropped whole.
    const QString Pair = QString(199, u'a') + QString::fromUcs4(U"\U0001D11E") + QStringLiteral("b");
    // Lengths count UTF-16 units. The 199 letters are followed by a surrogate pair in units 200
    // and 201, so a plain cut at 200 would keep half a character; the result stops at 199 instead.
    EXPECT_EQ(TNbx4FormEditAttachFangZi::CutText(Pair), QString(199, u'a'));
    EXPECT_EQ(TNbx4FormEditAttachFangZi::CutText(QStringLiteral("1.")), QStringLiteral("1."));

    // An item of another kind is neither filled nor read back.
    TrecNbx4FormInfo_EditAttachments Other;
    // A hairpin record handed to the volta form. Choosing an item and pressing OK still returns
    // true, but the record must remain a hairpin, or the form would overwrite data of another
    // kind.
    Other.SetToDefaultForAddDynamic();
    Drive<TNbx4FormEditAttachFangZi>([](TNbx4FormEditAttachFangZi &AForm) {
        ClickItem(AForm.rdgContinueStyle, QStringLiteral("直线"));
        Click(AForm.btnOK);
    });
    ASSERT_TRUE(ExecuteEditAttachFangZi(Other));
    EXPECT_TRUE(Other.Value.IsAttachDynamic());
}

// The text is checked when OK is pressed: a value that is no number shows one message and leaves
// the form open for correction. The drive therefore has to finish with Cancel.
TEST_F(ArcAndFangZiDialogsTest, AnUnparsableOffsetRefusesOkWithTheMessage)
{
    TrecNbx4FormInfo_EditAttachments AInfo;
    AInfo.SetToDefaultForAddFangZi(afztFangZi, lscsFull, false);
    Drive<TNbx4FormEditAttachFangZi>([&](TNbx4FormEditAttachFangZi &AForm) {
        TypeInto(AForm.ledOffsetCoefY, QStringLiteral("abc"));
        Click(AForm.btnOK);
        EXPECT_TRUE(AForm.isVisible());
        Click(AForm.btnCancel);
    });
    EXPECT_FALSE(ExecuteEditAttachFangZi(AInfo));
    // Exactly one message means that Cancel does not check the fields again. The check is fatal
    // because the next line indexes the list.
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], QStringLiteral("存在非法数值！"));
}

// A non-zero vertical offset is what marks an arc as positioned by hand. With 1.5 the box opens
// ticked and the edit shows "1.50"; clearing the tick disables the edit and the record comes back
// with offset 0.
TEST_F(ArcAndFangZiDialogsTest, StandardArcReturnsItsValuesAndNoOffsetUnlessPositionedByHand)
{
    TrecNbx4FormInfo_EditArc AInfo;
    AInfo.SetToDefault();
    AInfo.ArcABCInfo.VertOffsetCoef = 1.5f;
    AInfo.ArcABCInfo.TupletNumber = 3;
    bool bInk = false;
    Drive<TNbx4FormEditArc>([&](TNbx4FormEditArc &AForm) {
        EXPECT_TRUE(AForm.cbForceVertLocation->isChecked());
        EXPECT_TRUE(AForm.ledVertOffsetCoef->isEnabled());
        EXPECT_EQ(AForm.ledVertOffsetCoef->text(), QStringLiteral("1.50"));
        EXPECT_EQ(AForm.sedTupletNumber->maximum(), 32);
        EXPECT_EQ(AForm.sedDuration->maximum(), 128);
        EXPECT_EQ(AForm.cbbArrowStyle->itemText(0), QStringLiteral("普通"));
        bInk = Nbx4HasInk(AForm.imgPreview->Picture());
        Click(AForm.cbForceVertLocation);
        EXPECT_FALSE(AForm.ledVertOffsetCoef->isEnabled());
        AForm.sedDuration->setValue(2);
        // The position in the box decides the style: index 4 comes back as aasHorzLine. Reordering
        // the entries would change what is stored.
        AForm.cbbArrowStyle->setCurrentIndex(4);
        Click(AForm.btnOK);
    });
    ASSERT_TRUE(ExecuteEditArc(AInfo));
    EXPECT_TRUE(bInk);
    EXPECT_EQ(AInfo.ArcABCInfo.VertOffsetCoef, 0.0f);
    // Set before the form opened and not touched by the drive, so it shows that a field left alone
    // survives the round trip.
    EXPECT_EQ(AInfo.ArcABCInfo.TupletNumber, 3);
    EXPECT_EQ(AInfo.ArcABCInfo.Duration, 2);
    EXPECT_EQ(AInfo.ArcABCInfo.ArrowStyle, aasHorzLine);
    EXPECT_FALSE(AInfo.IsForceVertLocation());
}

TEST_F(ArcAndFangZiDialogsTest, SpecialArcHalvesAreFlatWithoutTupletAndKeepTheirLengthAsHalf)
{
    TrecNbx4FormInfo_EditAttachments AInfo;
    AInfo.SetToDefaultForAddArc(lscsFull, false);
    // Not zero, so that the 0 expected after OK proves the half style dropped the number rather
    // than never having had one.
    AInfo.Value.Arc.TupletNumber = 3;
    Drive<TNbx4FormEditAttachArc>([&](TNbx4FormEditAttachArc &AForm) {
        EXPECT_TRUE(AForm.sedTupletNumber->isEnabled());
        EXPECT_FALSE(AForm.cbAutoAlign->isEnabled());
        EXPECT_EQ(AForm.cbbArrowStyle->itemText(0), QStringLiteral("无"));
        ClickItem(AForm.rdgContinueStyle, QStringLiteral("右半边"));
        EXPECT_EQ(AForm.rdgShape->GetItemIndex(), 2); // "平顶，尖头"
        EXPECT_FALSE(AForm.sedTupletNumber->isEnabled());
        EXPECT_FALSE(AForm.lblTupletNumber->isEnabled());
        EXPECT_FALSE(AForm.cbbArrowStyle->isEnabled());
        EXPECT_TRUE(AForm.cbAutoAlign->isEnabled());
        // The drive does not assume how the box starts out. The tick has to be off here, because
        // alignment would lock the length edit typed into next.
        if (AForm.cbAutoAlign->isChecked()) Click(AForm.cbAutoAlign);
        EXPECT_TRUE(AForm.ledLength->isEnabled());
        TypeInto(AForm.ledLength, QStringLiteral("12.5"));
        Click(AForm.btnOK);
    });
    ASSERT_TRUE(ExecuteEditAttachArc(AInfo));
    const TrecNbx4SymbolAttachArc &A = AInfo.Value.Arc;
    EXPECT_EQ(A.ContinueStyle, lscsRight);
    EXPECT_EQ(A.Shape, assFlatFill);
    EXPECT_FLOAT_EQ(A.Length_LeftOrRight, 12.5f);
    EXPECT_FLOAT_EQ(A.Length_Full, 25.0f);
    EXPECT_EQ(A.TupletNumber, 0);
    EXPECT_FALSE(A.bAutoAlign);

    // A whole arc of 20: its full length; the length edit shows one decimal and steps to two.
    AInfo.SetToDefaultForAddArc(lscsFull, false);
    // Set after the defaults were loaded again, since the record still holds the right half from
    // the first run.
    AInfo.Value.Arc.Length_Full = 20.0f;
    Drive<TNbx4FormEditAttachArc>([&](TNbx4FormEditAttachArc &AForm) {
        EXPECT_EQ(AForm.ledLength->text(), QStringLiteral("20.0"));
        Click(AForm.udLength->UpButton());
        EXPECT_EQ(AForm.ledLength->text(), QStringLiteral("20.50"));
        Click(AForm.btnOK);
    });
    ASSERT_TRUE(ExecuteEditAttachArc(AInfo));
    EXPECT_FLOAT_EQ(AInfo.Value.Arc.Length_Full, 20.5f);
    // For a whole arc only the full length carries a value; the half length is 0, not 10.25.
    EXPECT_FLOAT_EQ(AInfo.Value.Arc.Length_LeftOrRight, 0.0f);
}

TEST_F(ArcAndFangZiDialogsTest, HairpinLengthHasALowerLimitOnlyAndUnreadableFieldsGetDefaults)
{
    TrecNbx4FormInfo_EditAttachments AInfo;
    AInfo.SetToDefaultForAddDynamic();
    Drive<TNbx4FormEditAttachDynamic>([&](TNbx4FormEditAttachDynamic &AForm) {
        TypeInto(AForm.ledLength, QStringLiteral("3.2"));
        Click(AForm.udLength->DownButton());
        EXPECT_EQ(AForm.ledLength->text(), QStringLiteral("3.0"));
        TypeInto(AForm.ledLength, QStringLiteral("100.0"));
        Click(AForm.udLength->UpButton());
        EXPECT_EQ(AForm.ledLength->text(), QStringLiteral("100.5"));
        TypeInto(AForm.ledOffsetCoefX, QStringLiteral("-9999.9"));
        Click(AForm.udOffsetCoefX->DownButton());
        EXPECT_EQ(AForm.ledOffsetCoefX->text(), QStringLiteral("-9999.95"));
        Click(AForm.cbJianRuo);
        Click(AForm.btnOK);
    });
    ASSERT_TRUE(ExecuteEditAttachDynamic(AInfo));
    EXPECT_FLOAT_EQ(AInfo.Value.ADynamic.Length, 100.5f);
    EXPECT_TRUE(AInfo.Value.ADynamic.bJianRuo);
    // Near 10000 a float can only hold steps of about 0.001, so the comparison needs a tolerance
    // rather than equality.
    EXPECT_NEAR(AInfo.Value.Header.OffsetCoef.X, -9999.95f, 1.0e-2f);

    // Remove skips the check: an unreadable length reads as 15, an offset as 0.
    AInfo.EditType = setChange;
    Drive<TNbx4FormEditAttachDynamic>([&](TNbx4FormEditAttachDynamic &AForm) {
        TypeInto(AForm.ledLength, QStringLiteral("x"));
        TypeInto(AForm.ledOffsetCoefY, QStringLiteral("y"));
        Click(AForm.btnRemove);
    });
    ASSERT_TRUE(ExecuteEditAttachDynamic(AInfo));
    // Execute returns true for a removal as well as for a change, so a caller has to look at
    // EditType to tell which one was asked for.
    EXPECT_EQ(AInfo.EditType, setRemove);
    // The first run left 100.5 in this record. Getting 15 shows that the fallback was used, not
    // the old length kept.
    EXPECT_FLOAT_EQ(AInfo.Value.ADynamic.Length, 15.0f);
    EXPECT_FLOAT_EQ(AInfo.Value.Header.OffsetCoef.Y, 0.0f);
}

// Offset, scale and the left tick are first changed by hand, so that picking another mark has
// something to overwrite. Edits made after the pick are the ones that must reach the record.
TEST_F(ArcAndFangZiDialogsTest, ChoosingACommonMarkLoadsItsDefaults)
{
    ASSERT_EQ(Nbx4AttachOftenItems().size(), Nbx4AttachmentsGroupItemTypeOftenCount);
    EXPECT_EQ(Nbx4AttachOftenItems().front(), QStringLiteral("换气"));
    EXPECT_EQ(Nbx4AttachOftenItems().back(), QStringLiteral("重复-Segno23"));
    TrecNbx4FormInfo_EditAttachments AInfo;
    AInfo.SetToDefaultForAddOften(agitoHuanQi);
    // Supplies the expected offset straight from the mark's own defaults, so the test holds no
    // copy of that number.
    TrecNbx4SectionItem_Attachments Fermata;
    Fermata.SetToDefaultForOften(agitoArticulation_YanYin);
    bool bInk = false;
    Drive<TNbx4FormEditAttachOften>([&](TNbx4FormEditAttachOften &AForm) {
        TypeInto(AForm.ledOffsetCoefX, QStringLiteral("7.00"));
        TypeInto(AForm.ledScaleY, QStringLiteral("3.00"));
        Click(AForm.cbOcupyLeft);
        // The mark's enum value is used directly as the position in the box, a match that the next
        // test checks for each mark.
        AForm.cbbType->setCurrentIndex(int32_t(agitoArticulation_YanYin));
        EXPECT_EQ(AForm.ledOffsetCoefX->text(), QString::asprintf("%.2f", double(Fermata.Header.OffsetCoef.X)));
        EXPECT_EQ(AForm.ledScaleY->text(), QStringLiteral("1.00"));
        EXPECT_FALSE(AForm.cbOcupyLeft->isChecked());
        bInk = Nbx4HasInk(AForm.imgPreview->Picture());
        // The scale stops at 0.1.
        TypeInto(AForm.ledScaleX, QStringLiteral("0.12"));
        Click(AForm.udScaleX->DownButton());
        EXPECT_EQ(AForm.ledScaleX->text(), QStringLiteral("0.10"));
        Click(AForm.cbOcupyUp);
        Click(AForm.btnOK);
    });
    ASSERT_TRUE(ExecuteEditAttachOften(AInfo));
    EXPECT_TRUE(bInk);
    const TrecNbx4SymbolAttachOften &O = AInfo.Value.Often;
    EXPECT_EQ(O.ItemType, agitoArticulation_YanYin);
    EXPECT_FLOAT_EQ(O.Transform.Sx, 0.1f);
    EXPECT_FLOAT_EQ(O.Transform.Sy, 1.0f);
    // Ticked after the mark's defaults were loaded, so it is kept, whereas the left tick made
    // before the pick is gone.
    EXPECT_TRUE(O.Ocupy.Include(atotUp));
    EXPECT_FALSE(O.Ocupy.Include(atotLeft));
    EXPECT_NEAR(AInfo.Value.Header.OffsetCoef.X, Fermata.Header.OffsetCoef.X, 1.0e-2f);
}

// Three sources have to agree on each mark's name: the item list, the box as shown, and the font
// symbol table reached through the mark's glyph.
TEST_F(ArcAndFangZiDialogsTest, TheCommonMarkBoxListsEveryMarkAtItsType)
{
    // The order of the rows does not matter, as each one is looked up by its type.
    const std::pair<TNbx4AttachmentsGroupItemType_Often, const char16_t *> Marks[] = {{agitoHuanQi, u"换气"},
        {agitoRepeat_DC, u"反复-DC"}, {agitoRepeat_DS, u"反复-DS"}, {agitoRepeat_Fine, u"反复-Fine"},
        {agitoRepeat_Coda, u"反复-Coda"}, {agitoRepeat_Segno, u"反复-Segno"}, {agitoForce_ppp, u"力度-ppp"},
        {agitoForce_pp, u"力度-pp"}, {agitoForce_p, u"力度-p"}, {agitoForce_mp, u"力度-mp"},
        {agitoForce_mf, u"力度-mf"}, {agitoForce_f, u"力度-f"}, {agitoForce_ff, u"力度-ff"},
        {agitoForce_fff, u"力度-fff"}, {agitoArticulation_DunYin, u"顿音(Staccato)"},
        {agitoArticulation_ZhongYin, u"重音(Accent)"}, {agitoArticulation_BaoChiYin, u"保持音(Tenuto)"},
        {agitoArticulation_YanYin, u"延音(任意延长)(Fermata)"}, {agitoArticulation_BoYin, u"波音(Mordent)"},
        {agitoArticulation_BoYin_Down, u"下波音"}, {agitoArticulation_ChanYin, u"颤音(tr)"},
        {agitoAccompStart, u"左圆括号(AccompStart)"}, {agitoAccompEnd, u"右圆括号(AccompEnd)"},
        {agitoGlideUp_Arrow, u"上滑音(箭头)"}, {agitoGlideDown_Arrow, u"下滑音(箭头)"},
        {agitoGlideUp_Wave, u"上滑音(波浪线)"}, {agitoGlideDown_Wave, u"下滑音(波浪线)"},
        {agitoFineUp, u"微升(向上箭头)"}, {agitoFineDown, u"微降(向下箭头)"}, {agitoZhenYin, u"震音"},
        {agitoWaveVert, u"竖波浪线"}, {agitoLineVert, u"竖线"}, {agitoWaveHorz, u"横波浪线"}, {agitoLineHorz, u"横线"},
        {agitoRing, u"圆圈"}, {agitoCircle, u"圆点"}, {agitoRit, u"rit(渐慢)"}, {agitoRepeat_DS1, u"重复-DS1"},
        {agitoRepeat_DS2, u"重复-DS2"}, {agitoRepeat_Segno1, u"重复-Segno1"}, {agitoRepeat_Segno2, u"重复-Segno2"},
        {agitoRepeat_DS3, u"重复-DS3"}, {agitoRepeat_DS12, u"重复-DS12"}, {agitoRepeat_DS13, u"重复-DS13"},
        {agitoRepeat_DS23, u"重复-DS23"}, {agitoRepeat_Segno3, u"重复-Segno3"}, {agitoRepeat_Segno12, u"重复-Segno12"},
        {agitoRepeat_Segno13, u"重复-Segno13"}, {agitoRepeat_Segno23, u"重复-Segno23"}};
    // Both counts are checked, so a mark added to the item list without a row here stops the test
    // instead of going unnoticed.
    ASSERT_EQ(std::size(Marks), 49u);
    ASSERT_EQ(Nbx4AttachOftenItems().size(), 49);

    QStringList AShown;
    // Starts at -1 so that a drive that never ran cannot pass for the first entry being selected.
    int32_t ASelected = -1;
    TrecNbx4FormInfo_EditAttachments AInfo;
    AInfo.SetToDefaultForAddOften(agitoHuanQi);
    Drive<TNbx4FormEditAttachOften>([&](TNbx4FormEditAttachOften &AForm) {
        for (int32_t i = 0; i < AForm.cbbType->count(); ++i) AShown << AForm.cbbType->itemText(i);
        ASelected = AForm.cbbType->currentIndex();
        Click(AForm.btnCancel);
    });
    EXPECT_FALSE(ExecuteEditAttachOften(AInfo));
    EXPECT_EQ(ASelected, 0);
    // Fatal, because the loop uses the mark types as indexes into this list.
    ASSERT_EQ(AShown.size(), 49);
    for (const auto &[AType, AName] : Marks) {
        SCOPED_TRACE(QString::fromUtf16(AName).toStdString());
        // The item's index is its type; the mark's own short name is the item's text.
        EXPECT_EQ(AShown[int32_t(AType)], QString::fromUtf16(AName));
        EXPECT_EQ(Nbx4AttachOftenItems()[int32_t(AType)], QString::fromUtf16(AName));
        // The item's text is the detail name of the mark's glyph.
        const QString AGlyph = QString::fromUtf8(OftenSignText(AType).GlyphShortName);
        const auto &AGlyphs = CoreFontSymbolInfoArray();
        const auto AFound = std::find_if(AGlyphs.begin(), AGlyphs.end(),
            [&AGlyph](const TrecNbx4CoreFontSymbolInfoItem &G) { return G.ShortName == AGlyph; });
        // Stops the test before the next line would dereference the end iterator, and names the
        // glyph that has no entry.
        ASSERT_NE(AFound, AGlyphs.end()) << AGlyph.toStdString();
        EXPECT_EQ(AFound->DetailName, QString::fromUtf16(AName));
    }
}

} // namespace ArcAndFangZiDialogsTest_cpp
