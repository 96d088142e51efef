// The title block editor on its real widgets, offscreen: focus and frame of the first item, the
// page-symbol form, the 200-character cut and line breaks read back, positions and font sizes
// stepped, the correction asked on OK, scatter alignment, the quick set-up and picker keys, and the
// preview, which the picture test writes as a PNG into the working folder for looking at.

#include "MyUtils.RadioGroup.h"
#include "MyUtils.Windows.h"
#include "Nbx4.Basic.FontInfo.h"
#include "Nbx4.Basic.FontOfUsage.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4.Form.EditTitleBlock.GetABCText.h"
#include "Nbx4.Form.EditTitleBlock.SimpleSetup.h"
#include "Nbx4.Form.EditTitleBlock.h"
#include "Nbx4.Form.OperationHint.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4MeasuringTest.h"
#include "Nbx4PrintQString.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace TitleBlockEditorTest_cpp {

namespace {

// Drives the title block editor through its widgets, with no user and no real modal loop. A test
// fills an info record, hands a script to Drive, then calls ExecuteEditTitleBlock; while that call
// runs, the registered answerer shows the form, runs the script on it and returns the form's
// result. The script therefore has to be installed before the call, and has to close the form
// itself. Dialogs opened on top of the editor go to OnOther, message boxes to a separate answerer.
// What the preview shows is judged by counting red (frame) and dark (ink) pixels within rectangles
// taken from the form.
int32_t CountPixels(const QImage &APicture, const QRect &ARect, const std::function<bool(QRgb)> &AIs)
{
    const QImage I = APicture.convertToFormat(QImage::Format_ARGB32);
    int32_t N = 0;
    // Clipped because a ring around an item at the picture's edge can start at -1, where pixel()
    // may not be called. Without any overlap the rectangle is empty, the loops do not run and the
    // count is 0.
    const QRect R = ARect.intersected(I.rect());
    for (int y = R.top(); y <= R.bottom(); ++y)
        for (int x = R.left(); x <= R.right(); ++x)
            if (AIs(I.pixel(x, y))) ++N;
    return N;
}

bool IsRed(QRgb C)
{
    // Strict enough that a frame pixel blended halfway into white, about (255, 128, 128), is not
    // counted.
    return qRed(C) > 200 && qGreen(C) < 80 && qBlue(C) < 80;
}

bool IsDark(QRgb C)
{
    // All three channels have to be low, so pure red (255, 0, 0) fails on its red channel and a
    // frame is never taken for ink.
    return qRed(C) < 96 && qGreen(C) < 96 && qBlue(C) < 96;
}

// The one-pixel ring just around a rectangle.
QRect Ring(const QRect &R)
{
    // An item covering columns 10 to 19 gives 9 to 20. The result is the whole enlarged rectangle,
    // so a count over it takes in the item's interior as well as the ring.
    return R.adjusted(-1, -1, 1, 1);
}

class TitleBlockEditorTest : public Nbx4MeasuringTest
{
protected:
    // Called for any dialog that is not the editor itself. Left empty, such a dialog is just shown
    // and answered with the result it has at that moment.
    std::function<void(QDialog &)> OnOther; // sub-dialogs
    std::vector<QString> HintTexts;

    void SetUp() override
    {
        Nbx4MeasuringTest::SetUp();
        UpdatePureNoteStyles();
    }
    void TearDown() override
    {
        // The answerer captures this fixture, which gtest destroys after the test, so it must not
        // stay registered any longer.
        TNbx4HMICommon::SetModalAnswerer(nullptr);
        Nbx4MeasuringTest::TearDown();
    }
    // Installs the script for the calls that follow. It stays in force until the next Drive or the
    // end of the test, so a second ExecuteEditTitleBlock with other expectations needs its own
    // Drive.
    void Drive(const std::function<void(TNbx4FormEditTitleBlock &)> &ADrive)
    {
        // ADrive is captured by value: the std::function made from the caller's lambda is a
        // temporary that is gone when Drive returns, long before the editor opens.
        TNbx4HMICommon::SetModalAnswerer([this, ADrive](QDialog *AForm) {
            // show() returns at once, so the script runs directly in this call instead of inside a
            // blocking exec().
            AForm->show();
            if (auto *F = dynamic_cast<TNbx4FormEditTitleBlock *>(AForm))
                ADrive(*F);
            else if (OnOther)
                OnOther(*AForm);
            // Read after the script, so it reflects the button or key that closed the form. A
            // script that closes nothing leaves the result of a rejected dialog.
            return AForm->result();
        });
    }
    static TrecNbx4FormInfo_EditTitleBlock Info(TNbx4SymbolEditType AType = setChange)
    {
        TrecNbx4FormInfo_EditTitleBlock AInfo;
        // The defaults come first, or they could overwrite the edit type that the caller asked
        // for.
        AInfo.SetToDefault();
        AInfo.EditType = AType;
        return AInfo;
    }
    // Every frame and the preview's border are red dashes; count the red of one item's ring.
    static int32_t RedAround(TNbx4FormEditTitleBlock &F, int32_t AItem)
    {
        // An item without a rectangle counts as not framed. The cast also turns a negative item
        // such as -1 into a huge index, which ends here too.
        if (size_t(AItem) >= F.BoundsArray_Items_Scaled_Device.size()) return 0;
        return CountPixels(F.imgPreview->Picture(), Ring(F.BoundsArray_Items_Scaled_Device[size_t(AItem)]), IsRed);
    }
};

} // namespace

// Runs the editor twice on the same record, changing just the last argument: -1 preselects
// nothing, an item number opens the editor with that item selected and framed.
TEST_F(TitleBlockEditorTest, TheFirstItemGetsTheFocusAndTheRedFrame)
{
    TrecNbx4FormInfo_EditTitleBlock AInfo = Info();
    AInfo.Value.ABCTextArray[tbitTitle] = u"标题"_qs;
    AInfo.Value.ABCTextArray[tbitKeyAndMeters] = u"{1=C,2/4}"_qs;
    // Starts as true so that the check after the cancelled call proves the flag is written even
    // when nothing is accepted.
    bool bFontSizeAdjusted = true;
    Drive([](TNbx4FormEditTitleBlock &F) {
        EXPECT_EQ(F.windowTitle(), u"设置标题"_qs);
        // Keyboard focus and selection are separate states: the title's edit has the focus here
        // although no item is selected and no frame is drawn.
        EXPECT_EQ(F.focusWidget(), F.ButtonedEditArray[tbitTitle]);
        EXPECT_EQ(F.SelectedItem(), -1);
        EXPECT_EQ(RedAround(F, tbitTitle), 0);
        EXPECT_TRUE(F.gbFontSize->isEnabled());
        QTest::keyClick(&F, Qt::Key_Escape);
    });
    EXPECT_FALSE(ExecuteEditTitleBlock(AInfo, bFontSizeAdjusted, false, -1));
    EXPECT_FALSE(bFontSizeAdjusted);

    Drive([](TNbx4FormEditTitleBlock &F) {
        EXPECT_EQ(F.focusWidget(), F.ButtonedEditArray[tbitKeyAndMeters]);
        EXPECT_EQ(F.SelectedItem(), int(tbitKeyAndMeters));
        // The frame is dashed, so its exact number of red pixels depends on where the dashes fall;
        // a lower bound is enough.
        EXPECT_GT(RedAround(F, tbitKeyAndMeters), 10);
        // A click on empty space: no frame, and the preview's arrows do nothing.
        const QRect ALast = F.BoundsArray_Items_Scaled_Device[tbitKeyAndMeters];
        // Two pixels in from the lower left corner, a spot expected to lie outside the items'
        // rectangles.
        QTest::mouseClick(F.imgPreview, Qt::LeftButton, Qt::NoModifier, QPoint(2, F.imgPreview->height() - 2));
        EXPECT_EQ(F.SelectedItem(), -1);
        // Uses the rectangle copied before the click, so the count looks exactly where the frame
        // had been.
        EXPECT_EQ(CountPixels(F.imgPreview->Picture(), Ring(ALast), IsRed), 0);
        const QString APos = F.lblLinePositions[tbitKeyAndMeters]->text();
        F.udPreviewPos->UpButton()->click();
        // The label is compared with its text from before the arrow click; with nothing selected
        // there is no line for the arrow to move.
        EXPECT_EQ(F.lblLinePositions[tbitKeyAndMeters]->text(), APos);
        // A click on the title line picks it.
        QTest::mouseClick(F.imgPreview, Qt::LeftButton, Qt::NoModifier, F.BoundsArray_Items_Scaled_Device[tbitTitle].center());
        EXPECT_EQ(F.SelectedItem(), int(tbitTitle));
        QTest::keyClick(&F, Qt::Key_Escape);
    });
    EXPECT_FALSE(ExecuteEditTitleBlock(AInfo, bFontSizeAdjusted, false, tbitKeyAndMeters));
}

// The third argument, true here, selects the page-symbol form with its own captions and disabled
// size controls. The edit type then decides about Remove: setAdd has nothing to remove yet,
// setChange does.
TEST_F(TitleBlockEditorTest, APageSymbolHasNoSizesAndAnAdditionNoRemove)
{
    TrecNbx4FormInfo_EditTitleBlock AInfo = Info(setAdd);
    bool bFontSizeAdjusted = false;
    Drive([](TNbx4FormEditTitleBlock &F) {
        EXPECT_EQ(F.windowTitle(), u"添加特殊标题"_qs);
        EXPECT_FALSE(F.gbFontSize->isEnabled());
        EXPECT_FALSE(F.udPreviewSize->isEnabled());
        EXPECT_FALSE(F.lblPreviewSize->isEnabled());
        EXPECT_FALSE(F.btnRemove->isEnabled());
        QTest::keyClick(&F, Qt::Key_Escape);
    });
    EXPECT_FALSE(ExecuteEditTitleBlock(AInfo, bFontSizeAdjusted, true, -1));
    // Same record as before; only the edit type changes, and with it the caption and the Remove
    // button.
    AInfo.EditType = setChange;
    Drive([](TNbx4FormEditTitleBlock &F) {
        EXPECT_EQ(F.windowTitle(), u"修改特殊标题"_qs);
        F.btnRemove->click();
    });
    // Removal is reported as success. A caller has to look at EditType after a true result, since
    // true alone does not tell a change from a removal.
    ASSERT_TRUE(ExecuteEditTitleBlock(AInfo, bFontSizeAdjusted, true, -1));
    EXPECT_EQ(AInfo.EditType, setRemove);
}

// First checks the conversion function alone, then the same rules through the form, and finally
// that the resulting text survives being written and read as a title item.
TEST_F(TitleBlockEditorTest, TextsAreCutToTheirLengthAndPastedLineBreaksBecomeEscapes)
{
    EXPECT_EQ(TitleBlock_ItemTextFromEdit(QString(250, u'a')).size(), 200);
    // A surrogate pair across the cut goes whole.
    const QString APair = QString(199, u'a') + QString::fromUtf16(u"\U0001F600") + u"b"_qs;
    // 199 letters, two UTF-16 units for the emoji and one b make 202 units. A plain cut at 200
    // would keep half the pair, so the result stops at 199.
    EXPECT_EQ(TitleBlock_ItemTextFromEdit(APair), QString(199, u'a'));
    // A CR LF pair gives one escape, not two, and a lone LF gives one as well. The escape is two
    // characters, a backslash and an n; the tab becomes a single blank.
    EXPECT_EQ(TitleBlock_ItemTextFromEdit(u"张三\r\n李四\n王五\t赵六"_qs), u"张三\\n李四\\n王五 赵六"_qs);

    TrecNbx4FormInfo_EditTitleBlock AInfo = Info();
    bool bFontSizeAdjusted = false;
    Drive([](TNbx4FormEditTitleBlock &F) {
        // The text goes through the real clipboard and Ctrl+V, so whatever the edit itself does to
        // pasted line breaks is part of the check.
        QApplication::clipboard()->setText(u"作词：张三\r\n作曲：李四"_qs);
        QLineEdit *E = F.ButtonedEditArray[tbitWordsByAndMusicBy];
        E->setFocus();
        QTest::keyClick(E, Qt::Key_V, Qt::ControlModifier);
        F.ButtonedEditArray[tbitSubTitle]->setText(QString(230, u'x'));
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteEditTitleBlock(AInfo, bFontSizeAdjusted, false, -1));
    const QString ACredits = AInfo.Value.ABCTextArray[tbitWordsByAndMusicBy];
    // Raw line breaks must be gone because the text is later written as one line. What stands
    // between the two credits is left open; only the ends are compared below.
    EXPECT_FALSE(ACredits.contains(u'\n'));
    EXPECT_FALSE(ACredits.contains(u'\r'));
    EXPECT_TRUE(ACredits.startsWith(u"作词：张三"_qs));
    EXPECT_TRUE(ACredits.endsWith(u"作曲：李四"_qs));
    EXPECT_EQ(AInfo.Value.ABCTextArray[tbitSubTitle].size(), 200);
    // The `.Title` line reads back the same.
    TrecNBx4SectionTitleItem AItem;
    AItem.InitializeToText(tbitWordsByAndMusicBy, ACredits);
    TrecNBx4SectionTitleItem ARead;
    // An assertion, because ARead means nothing if the parse failed.
    ASSERT_TRUE(ARead.FromABCText(AItem.ToABCText()));
    EXPECT_EQ(ARead.ABCText, ACredits);
}

TEST_F(TitleBlockEditorTest, PositionsHaveNoBoundsAndSizesStopAtATenth)
{
    TrecNbx4FormInfo_EditTitleBlock AInfo = Info();
    AInfo.Value.LinePosArray[tbitIntro] = 0.0f;
    // Chosen below one step, which is 0.5: a click down from 0.3 would reach -0.2, so the size is
    // held at 0.1 instead.
    SetFontSizeOfUsage(fuSubTitle, 0.3f);
    bool bFontSizeAdjusted = false;
    Drive([](TNbx4FormEditTitleBlock &F) {
        F.udLinePositions[tbitIntro]->UpButton()->click();
        F.udLinePositions[tbitIntro]->UpButton()->click();
        // Two clicks from 0.0 give -1.0: the up arrow lowers the value by 0.5 a click, and nothing
        // stops it at zero.
        EXPECT_EQ(F.lblLinePositions[tbitIntro]->text(), u"-1.0"_qs);
        F.udFontSizes[tbitSubTitle]->DownButton()->click();
        // Read while the editor is still open: a step changes the shared font table at once, not
        // on OK.
        EXPECT_FLOAT_EQ(GetFontSizeOfUsage(fuSubTitle), 0.1f);
        EXPECT_EQ(F.lblFontSizes[tbitSubTitle]->text(), u"0.10"_qs);
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteEditTitleBlock(AInfo, bFontSizeAdjusted, false, -1));
    EXPECT_TRUE(bFontSizeAdjusted);
    EXPECT_FLOAT_EQ(AInfo.Value.LinePosArray[tbitIntro], -1.0f);

    // Cancel after a step: the size stays in the font table, and no change is reported.
    Drive([](TNbx4FormEditTitleBlock &F) {
        F.udFontSizes[tbitSubTitle]->UpButton()->click();
        QTest::keyClick(&F, Qt::Key_Escape);
    });
    // The flag comes in as true from the first run and has to be reset by the cancelled one.
    EXPECT_FALSE(ExecuteEditTitleBlock(AInfo, bFontSizeAdjusted, false, -1));
    EXPECT_FALSE(bFontSizeAdjusted);
    // 0.1 left by the first run plus one step of 0.5; Esc does not take it back.
    EXPECT_FLOAT_EQ(GetFontSizeOfUsage(fuSubTitle), 0.6f);
}

TEST_F(TitleBlockEditorTest, OKAsksToCorrectTheKeyAndTempoLines)
{
    struct Case
    {
        int Answer; // -1: the hint is never shown
        const char16_t *Key;
    };
    // Accepting the hint rewrites the key line. Declining it, or having hints switched off, keeps
    // the text as typed, and in all three cases the editor still closes with OK.
    const Case Cases[] = {{mrOk, u"{1=G,2/4}"}, {mrCancel, u"1=G 2/4"}, {-1, u"1=G 2/4"}};
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Answer);
        Nbx4Globals().AppOptions.OperationHintShowModeArray[ofhtCorrectABCText] = C.Answer < 0 ? ohosmNever : ohosmAlways;
        QString AHint;
        // The handler refers to AHint and C of this pass, so it is set anew in every pass.
        OnOther = [&](QDialog &D) {
            // The cast is unchecked; it relies on the operation hint being the only other dialog
            // this script can bring up.
            auto &H = static_cast<TNbx4FormOperationHint &>(D);
            AHint = H.memHint->toPlainText();
            QTest::keyClick(&H, C.Answer == mrOk ? Qt::Key_Return : Qt::Key_Escape);
        };
        TrecNbx4FormInfo_EditTitleBlock AInfo = Info();
        AInfo.Value.ABCTextArray[tbitKeyAndMeters] = u"1=G 2/4"_qs;
        AInfo.Value.ABCTextArray[tbitExpression] = u"{J=70}"_qs;
        bool bFontSizeAdjusted = false;
        Drive([](TNbx4FormEditTitleBlock &F) { QTest::keyClick(&F, Qt::Key_Return); });
        ASSERT_TRUE(ExecuteEditTitleBlock(AInfo, bFontSizeAdjusted, false, -1));
        EXPECT_EQ(AInfo.Value.ABCTextArray[tbitKeyAndMeters], QString::fromUtf16(C.Key));
        // This line is already in its correct form, so it has to come through untouched whatever
        // the answer.
        EXPECT_EQ(AInfo.Value.ABCTextArray[tbitExpression], u"{J=70}"_qs);
        if (C.Answer >= 0)
            EXPECT_TRUE(AHint.contains(u"“1=G 2/4”应为\"{1=G,2/4}\"."_qs)) << AHint.toStdString();
        else
            EXPECT_TRUE(AHint.isEmpty());
    }
}

TEST_F(TitleBlockEditorTest, ScatterTwiceAndTheKeysOfTheSubDialogs)
{
    TrecNbx4FormInfo_EditTitleBlock AInfo = Info();
    AInfo.Value.ABCTextArray[tbitTitle] = u"十 五 的 月 亮"_qs;
    // Keeps the correction question from appearing on OK, where it would add its own caption to
    // the list compared at the end.
    Nbx4Globals().AppOptions.OperationHintShowModeArray[ofhtCorrectABCText] = ohosmNever;
    bool bFontSizeAdjusted = false;
    QStringList ASubCaptions;
    OnOther = [&](QDialog &D) {
        ASubCaptions << D.windowTitle();
        // Only the key-and-meters set-up is altered before Return; the other dialogs are accepted
        // with what they open with.
        if (auto *K = dynamic_cast<TNbx4FormEditTitleBlock_SimpleSetup_KeyAndMeters *>(&D))
            K->cbbKey->setCurrentIndex(10); // G
        QTest::keyClick(&D, Qt::Key_Return);
    };
    Drive([](TNbx4FormEditTitleBlock &F) {
        QLineEdit *T = F.ButtonedEditArray[tbitTitle];
        QTest::keyClick(T, Qt::Key_F1);
        // Scattering drops the blanks typed between the characters before adding the braces. The
        // second F1 takes off just the braces, so the blanks do not come back.
        EXPECT_EQ(T->text(), u"{十五的月亮}"_qs);
        EXPECT_TRUE(F.actScatterAlign->isChecked());
        QTest::keyClick(T, Qt::Key_F1);
        EXPECT_EQ(T->text(), u"十五的月亮"_qs);
        EXPECT_FALSE(F.actScatterAlign->isChecked());
        QTest::keyClick(T, Qt::Key_F1, Qt::ShiftModifier); // F1 acts only alone
        EXPECT_EQ(T->text(), u"十五的月亮"_qs);

        QLineEdit *K = F.ButtonedEditArray[tbitKeyAndMeters];
        // Sent to the title's edit on purpose: the key decides which item is filled, not the edit
        // that has the focus.
        QTest::keyClick(T, Qt::Key_F2);
        EXPECT_EQ(K->text(), u"{1=G,4/4}"_qs);
        QTest::keyClick(T, Qt::Key_F2, Qt::ShiftModifier);
        EXPECT_EQ(K->text(), u"{1=bE,2/4}"_qs);
        // If this opened a dialog, OnOther would record a fifth caption and the list below would
        // not match.
        QTest::keyClick(T, Qt::Key_F2, Qt::ControlModifier); // no such key
        QTest::keyClick(T, Qt::Key_F4, Qt::ShiftModifier);
        EXPECT_EQ(F.ButtonedEditArray[tbitExpression]->text(), u"{J=100}"_qs);
        // F6 corrects the key line through the correction dialog.
        K->setText(u"D调 3/4"_qs);
        QTest::keyClick(T, Qt::Key_F6);
        EXPECT_EQ(K->text(), u"{1=D,3/4}"_qs);
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteEditTitleBlock(AInfo, bFontSizeAdjusted, false, -1));
    // One caption per accepted dialog, in the order of the keys: F2, Shift+F2, Shift+F4, F6.
    EXPECT_EQ(ASubCaptions,
        (QStringList {u"简易设定调号拍号"_qs, u"编辑调号拍号"_qs, u"编辑速度表情"_qs, u"自动更正"_qs}));
    EXPECT_EQ(AInfo.Value.ABCTextArray[tbitTitle], u"十五的月亮"_qs);
    EXPECT_EQ(AInfo.Value.ABCTextArray[tbitKeyAndMeters], u"{1=D,3/4}"_qs);
}

// The editor's fixed texts as a user reads them: each item menu's entries (a shortcut after the tab
// shows at the entry's right; "-" a separator), what the intro and sample-title entries write and
// the check mark of "分散对齐" after them, the seven samples of "示范填写", the message of "设置字体"
// and the whole help text.
TEST_F(TitleBlockEditorTest, TheFixedTextsReadAsWritten)
{
    TrecNbx4FormInfo_EditTitleBlock AInfo = Info();
    bool bFontSizeAdjusted = false;
    QStringList AMessages;
    TRkMyUtilsWindows::SetMessageBoxAnswerer([&](const TrecRkMessageBoxRequest &ARequest) {
        AMessages << ARequest.Text;
        return mbrOK;
    });
    const auto Entries = [](QMenu *AMenu) {
        QStringList R;
        for (const QAction *A : AMenu->actions()) R << (A->isSeparator() ? u"-"_qs : A->text());
        return R;
    };
    const auto Entry = [](QMenu *AMenu, const QString &AText) {
        for (QAction *A : AMenu->actions())
            if (A->text() == AText) return A;
        // The cast gives both returns the same type; a bare nullptr would make the lambda's return
        // type ambiguous.
        return static_cast<QAction *>(nullptr);
    };
    Drive([&](TNbx4FormEditTitleBlock &F) {
        const struct
        {
            const char *Name;
            QMenu *Menu;
            QStringList Texts;
        } Menus[] = {
            {"intro", F.pmIntro, {u"本谱使用Numbrix简谱编辑软件制作"_qs}},
            {"title", F.pmTitle,
                {u"简易设定标题…"_qs, u"-"_qs, u"分散对齐\tF1"_qs, u"-"_qs, u"十五的月亮"_qs,
                    u"十五的月亮  -->分散对齐"_qs}},
            {"key and meters", F.pmKeyAndMeters,
                {u"简易设定调号拍号…\tF2"_qs, u"编辑调号拍号…\tShift+F2"_qs, u"-"_qs, u"自动更正…\tF6"_qs}},
            {"credits", F.pmWordsByAndMusicBy, {u"简易设定词曲作者…\tF3"_qs, u"编辑词曲作者…\tShift+F3"_qs}},
            {"tempo", F.pmExpression,
                {u"简易设定速度表情…\tF4"_qs, u"编辑速度表情…\tShift+F4"_qs, u"-"_qs, u"自动更正…\tF8"_qs}},
        };
        for (const auto &M : Menus) EXPECT_EQ(Entries(M.Menu), M.Texts) << M.Name;
        // Compares pointers, not texts: the check mark read through the member is then the one on
        // the menu's own entry.
        EXPECT_EQ(F.actScatterAlign, Entry(F.pmTitle, u"分散对齐\tF1"_qs));

        const struct
        {
            QMenu *Menu;
            QString Entry;
            TNbx4SectionTitleItemType Item;
            QString Written;
        } Writes[] = {
            {F.pmIntro, u"本谱使用Numbrix简谱编辑软件制作"_qs, tbitIntro, u"本谱使用Numbrix简谱编辑软件制作"_qs},
            {F.pmTitle, u"十五的月亮"_qs, tbitTitle, u"十五的月亮"_qs},
            {F.pmTitle, u"十五的月亮  -->分散对齐"_qs, tbitTitle, u"{十五的月亮}"_qs},
        };
        for (const auto &W : Writes) {
            QAction *A = Entry(W.Menu, W.Entry);
            // Leaves only this lambda, not the test. The form is then still open and the call
            // below returns false as it would after Esc.
            ASSERT_TRUE(A) << W.Entry.toStdString();
            A->trigger();
            EXPECT_EQ(F.ButtonedEditArray[W.Item]->text(), W.Written);
            // The title menu, opened again, checks "分散对齐" when the title is scattered.
            emit F.pmTitle->aboutToShow();
            // The three passes expect unchecked with no title yet, unchecked with the plain title,
            // and checked with the title in braces.
            EXPECT_EQ(F.actScatterAlign->isChecked(), W.Written == u"{十五的月亮}"_qs) << W.Entry.toStdString();
        }

        F.btnSample->click();
        // Indexed by item number, so the order must follow the items and there must be
        // TitleTextItemCount entries. The empty one checks that the sample leaves that item blank.
        const QString ASamples[] = {u"本谱使用Numbrix制作"_qs, u"{十五的月亮}"_qs, u"女声独唱"_qs, QString(),
            u"{1=G,2/4}"_qs, u"{林川,宋岩、何晓珊}"_qs, u"{J=70}  稍慢，真挚、深情地"_qs};
        for (int32_t i = 0; i < TitleTextItemCount; ++i)
            EXPECT_EQ(F.ButtonedEditArray[size_t(i)]->text(), ASamples[i]) << i;

        // The order of these two clicks fixes which message is AMessages[0] and which is
        // AMessages[1].
        F.btnSetFont->click();
        F.btnHelp->click();
        QTest::keyClick(&F, Qt::Key_Escape);
    });
    EXPECT_FALSE(ExecuteEditTitleBlock(AInfo, bFontSizeAdjusted, false, -1));
    // The answerer refers to this test's locals and is therefore removed before they go out of
    // scope.
    TRkMyUtilsWindows::SetMessageBoxAnswerer({});
    ASSERT_EQ(AMessages.size(), 2);
    EXPECT_EQ(AMessages[0], u"在菜单“编辑-->设置文本字体”当中，可以设置标题字体和大小. 相应的快捷键是Ctrl+F5."_qs);
    const QStringList AHelp = {u"“标题”编辑窗口帮助"_qs, QString(37, u'-'), QString(), u"本窗口相关快捷键："_qs,
        QString(), u"(1) F1-->切换标题的分散对齐"_qs, QString(), u"(2) F2-->简易设定调号拍号"_qs, QString(),
        u"(3) Shift+F2-->编辑调号拍号"_qs, QString(), u"(4) F3-->简易设定词曲作者"_qs, QString(),
        u"(5) Shift+F3-->编辑词曲作者"_qs, QString(), u"(6) F4-->简易设定速度表情"_qs, QString(),
        u"(7) Shift+F4-->编辑速度表情"_qs, QString(), u"(8) F6-->自动更正调号拍号"_qs, QString(),
        u"(9) F8-->自动更正速度表情"_qs, QString(), QString(),
        u"菜单“编辑-->设置文本字体…”可设置标题内部的各项字体."_qs, QString(), QString(24, u'-'), QString(),
        u"为获得标准效果，经常需要使用大括号、ABC代码以及转义字符."_qs};
    // Split at CR LF, so each empty string in AHelp stands for a blank line and a missing or extra
    // one shows up in the comparison.
    EXPECT_EQ(AMessages[1].split(u"\r\n"_qs), AHelp);
}

// Takes the picture and rectangles out of the running editor and examines them after it has
// closed: where ink and frame are, and that nothing is drawn below the last item.
TEST_F(TitleBlockEditorTest, ThePreviewOfTheSampleFramesTheKeyLine)
{
    TrecNbx4FormInfo_EditTitleBlock AInfo = Info();
    bool bFontSizeAdjusted = false;
    QImage APicture;
    std::vector<QRect> ARects;
    std::vector<QString> AHelp;
    TRkMyUtilsWindows::SetMessageBoxAnswerer([&](const TrecRkMessageBoxRequest &ARequest) {
        AHelp.push_back(ARequest.Text);
        return mbrOK;
    });
    Drive([&](TNbx4FormEditTitleBlock &F) {
        F.btnSample->click();
        EXPECT_EQ(F.ButtonedEditArray[tbitExpression]->text(), u"{J=70}  稍慢，真挚、深情地"_qs);
        // Relies on the sample having been filled in first: the rectangles are those of the new
        // texts, and the key line needs one to be clicked.
        QTest::mouseClick(
            F.imgPreview, Qt::LeftButton, Qt::NoModifier, F.BoundsArray_Items_Scaled_Device[tbitKeyAndMeters].center());
        // A deep copy, taken after the click so that the frame is in it and independent of the
        // form's own image.
        APicture = F.imgPreview->Picture().copy();
        ARects = F.BoundsArray_Items_Scaled_Device;
        F.btnHelp->click();
        QTest::keyClick(&F, Qt::Key_Escape);
    });
    EXPECT_FALSE(ExecuteEditTitleBlock(AInfo, bFontSizeAdjusted, false, -1));
    TRkMyUtilsWindows::SetMessageBoxAnswerer({});
    EXPECT_TRUE(APicture.save(QDir::current().absoluteFilePath(u"TitleBlockEditorPreview.png"_qs)));
    ASSERT_EQ(ARects.size(), size_t(TitleTextItemCount));
    for (int32_t i = 0; i < TitleTextItemCount; ++i) {
        SCOPED_TRACE(i);
        // The sample leaves this item without text, so it must have no area at all.
        if (i == tbitSubTitle2) {
            EXPECT_TRUE(ARects[size_t(i)].isEmpty());
            continue;
        }
        const QRect R = ARects[size_t(i)].intersected(APicture.rect());
        if (R.isEmpty()) continue; // below the picture's height
        EXPECT_GT(CountPixels(APicture, R, IsDark), 5);
    }
    EXPECT_GT(CountPixels(APicture, Ring(ARects[tbitKeyAndMeters]), IsRed), 10);
    EXPECT_EQ(CountPixels(APicture, Ring(ARects[tbitTitle]), IsRed), 0);
    // All ink of the block lies in the items' rectangles.
    QRect AAll;
    // Starts from a null rectangle, which united() ignores, so the first item with an area sets
    // the bounds.
    for (const QRect &R : ARects) AAll = AAll.united(R);
    // bottom() is the last row inside: with 99, row 100 is left for a frame and the search starts
    // at 101. The height given runs past the picture and is clipped by CountPixels.
    EXPECT_EQ(CountPixels(APicture, QRect(0, AAll.bottom() + 2, APicture.width(), APicture.height()), IsDark), 0);
    ASSERT_EQ(AHelp.size(), 1u);
    EXPECT_TRUE(AHelp[0].startsWith(u"“标题”编辑窗口帮助\r\n-------------------------------------\r\n\r\n本窗口相关快捷键："_qs));
}

} // namespace TitleBlockEditorTest_cpp
