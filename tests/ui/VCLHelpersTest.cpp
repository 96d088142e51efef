/*
 * Drives the TRkMyUtilsVCL helpers and TRkRadioGroup on real Qt widgets, menus, images and byte
 * arrays, and checks the state they leave behind. Each test builds its own objects, so no state
 * passes from one test to another. Where silence matters, a SignalCounter is connected after the
 * control is set up and before the helper runs: a count of zero then means that no connected
 * signal got through. Several tests go on to change the control directly, which proves that the
 * connections were still there to be heard.
 */
#include "MyUtils.RadioGroup.h"
#include "MyUtils.VCL.h"

#include <QAction>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace VCLHelpersTest_cpp {

// ---- Stream strings ---------------------------------------------------------------------------

TEST(StreamStringTest, EmptyAndTwoLetterStringsRoundTripInTheirByteForm)
{
    QByteArray AStream;
    TRkMyUtilsVCL::MemoryStream_WriteString(&AStream, QString());
    TRkMyUtilsVCL::MemoryStream_WriteString(&AStream, u"ab"_qs);
    TRkMyUtilsVCL::MemoryStream_WriteString(nullptr, u"ignored"_qs);
    // The empty string is just a four-byte count of 0. "ab" is the count 2, low byte first,
    // followed by two UTF-16 units of two bytes each. That makes 4 + 4 + 4 = 12 bytes, so the
    // write to the null stream has added nothing.
    EXPECT_EQ(AStream.toHex(' '), QByteArray("00 00 00 00 02 00 00 00 61 00 62 00"));

    const char *P = AStream.constData();
    const char *AEnd = P + AStream.size();
    // AFirst starts with text so that reading the empty string has to overwrite it; an untouched
    // variable would fail the check below.
    QString AFirst = u"old"_qs, ASecond;
    // Each read moves P past the string it took, so strings must be read in the order they were
    // written. After both reads P has gone 4 and then 8 bytes and stands at AEnd.
    ASSERT_TRUE(TRkMyUtilsVCL::MemoryStream_ReadString(P, AEnd, AFirst));
    ASSERT_TRUE(TRkMyUtilsVCL::MemoryStream_ReadString(P, AEnd, ASecond));
    EXPECT_EQ(AFirst, QString());
    EXPECT_EQ(ASecond, u"ab"_qs);
    EXPECT_EQ(P, AEnd);
}

// A failed read must be all or nothing: the caller's pointer stays at the start and its string
// keeps the old text. The counts are in UTF-16 units, so "count past the end" asks for 2 units, 4
// bytes, where only 2 bytes follow. The negative count is -2. The huge one is 0x7FFFFFFF, whose
// size in bytes no longer fits a signed 32-bit integer, so a bounds check done in that type would
// go wrong.
TEST(StreamStringTest, BrokenStreamsReadNothingAndLeaveStringAndPointer)
{
    // Bytes as another instance might put them on the clipboard.
    const std::vector<std::pair<const char *, QByteArray>> ACases = {
        {"count past the end", QByteArray::fromHex("02000000 6100")},
        {"negative count", QByteArray::fromHex("feffffff 61006200")},
        {"huge count", QByteArray::fromHex("ffffff7f 61006200")},
        {"short count", QByteArray::fromHex("0200")},
        {"nothing", QByteArray()},
    };
    for (const auto &[AName, ABytes] : ACases)
    {
        const char *P = ABytes.constData();
        QString AText = u"kept"_qs;
        EXPECT_FALSE(TRkMyUtilsVCL::MemoryStream_ReadString(P, ABytes.constData() + ABytes.size(), AText)) << AName;
        EXPECT_EQ(P, ABytes.constData()) << AName;
        EXPECT_EQ(AText, u"kept"_qs) << AName;
    }
    // The reader changes the pointer it is given, so even the null case needs a variable to pass.
    const char *ANull = nullptr;
    QString AText = u"kept"_qs;
    EXPECT_FALSE(TRkMyUtilsVCL::MemoryStream_ReadString(ANull, nullptr, AText));
    EXPECT_EQ(AText, u"kept"_qs);
}

// ---- Setting values without signals -----------------------------------------------------------

namespace
{
// Counts every emission of the connected signals.
struct SignalCounter
{
    int32_t Count = 0;
    // Every closure adds to the same Count, so signals of several controls sum up in one number.
    // It points at this very counter; a copy of the counter would not see the counts.
    auto Slot()
    {
        return [this]() { Count++; };
    }
};
} // namespace

TEST(SilentSetterTest, ComboBoxIsSetWithoutItsHandlersWhichStayConnected)
{
    QComboBox ACombo;
    ACombo.addItems({u"一"_qs, u"二"_qs, u"三"_qs});
    SignalCounter ACounter;
    QObject::connect(&ACombo, &QComboBox::currentIndexChanged, ACounter.Slot());
    QObject::connect(&ACombo, &QComboBox::currentTextChanged, ACounter.Slot());
    // Qt emits activated for a user's choice only, which is why the direct setCurrentIndex further
    // down gives two counts and not three.
    QObject::connect(&ACombo, &QComboBox::activated, ACounter.Slot());

    TRkMyUtilsVCL::ComboBox_SetItemIndex(&ACombo, 2);
    EXPECT_EQ(ACombo.currentIndex(), 2);
    // The combo box is not editable, so it can show a text only by selecting the item that has it:
    // "二" is item 1.
    TRkMyUtilsVCL::ComboBox_SetText(&ACombo, u"二"_qs);
    EXPECT_EQ(ACombo.currentIndex(), 1);
    EXPECT_EQ(ACounter.Count, 0);

    ACombo.setCurrentIndex(0);
    EXPECT_EQ(ACounter.Count, 2); // index and text changed: the handlers are in place
    // A null control must be tolerated; the test passes this step if the call simply returns.
    TRkMyUtilsVCL::ComboBox_SetItemIndex(nullptr, 1);
}

TEST(SilentSetterTest, EveryKindOfControlIsSetWithoutItsSignals)
{
    QLineEdit AEdit;
    QPlainTextEdit AMemo;
    QTabWidget APages;
    // The first page added becomes the current one and emits currentChanged, so the pages go in
    // before the counter is connected.
    APages.addTab(new QWidget, u"甲"_qs);
    APages.addTab(new QWidget, u"乙"_qs);
    TRkRadioGroup ARadio;
    ARadio.SetItems({u"a"_qs, u"b"_qs});
    QCheckBox ACheck;
    QSpinBox ASpin;
    ASpin.setRange(0, 99);
    SignalCounter ACounter;
    QObject::connect(&AEdit, &QLineEdit::textChanged, ACounter.Slot());
    QObject::connect(&AMemo, &QPlainTextEdit::textChanged, ACounter.Slot());
    QObject::connect(&APages, &QTabWidget::currentChanged, ACounter.Slot());
    QObject::connect(&ARadio, &TRkRadioGroup::Click, ACounter.Slot());
    QObject::connect(&ACheck, &QCheckBox::toggled, ACounter.Slot());
    QObject::connect(&ASpin, &QSpinBox::valueChanged, ACounter.Slot());

    TRkMyUtilsVCL::LabeledEdit_SetValue(&AEdit, 2.5f, 2);
    EXPECT_EQ(AEdit.text(), u"2.50"_qs);
    TRkMyUtilsVCL::ButtonedEdit_SetText(&AEdit, u"文字"_qs);
    EXPECT_EQ(AEdit.text(), u"文字"_qs);
    TRkMyUtilsVCL::Memo_SetText(&AMemo, u"行"_qs);
    EXPECT_EQ(AMemo.toPlainText(), u"行"_qs);
    TRkMyUtilsVCL::PageControl_SetActiveIndex(&APages, 1);
    EXPECT_EQ(APages.currentIndex(), 1);
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(&ARadio, 1);
    EXPECT_EQ(ARadio.GetItemIndex(), 1);
    TRkMyUtilsVCL::CheckBox_SetChecked(&ACheck, true);
    EXPECT_TRUE(ACheck.isChecked());
    TRkMyUtilsVCL::SpinEdit_SetValue(&ASpin, 42);
    EXPECT_EQ(ASpin.value(), 42);
    EXPECT_EQ(ACounter.Count, 0);

    // The same changes made directly reach every handler.
    AEdit.setText(u"x"_qs);
    AMemo.setPlainText(u"y"_qs);
    APages.setCurrentIndex(0);
    ARadio.SetItemIndex(0);
    ACheck.setChecked(false);
    ASpin.setValue(7);
    // One count for each of the six controls. Qt's change signals stay quiet when the value is the
    // same, so each direct call uses a value other than the one the helper left, such as
    // unchecking the box that was just checked.
    EXPECT_EQ(ACounter.Count, 6);
}

// Click follows a change of the selection, not the call. With three items, index 2 counts once
// although it is set twice, index 5 is out of range and clears the selection to -1, which is a
// second change, and index 7 then changes nothing.
TEST(RadioGroupTest, SelectionChangesClickOnceAndAnOutsideIndexClears)
{
    TRkRadioGroup ARadio(u"孔数"_qs);
    ARadio.SetItems({u"12孔"_qs, u"6孔"_qs, u"8孔"_qs});
    ARadio.SetColumns(2);
    EXPECT_EQ(ARadio.GetItemIndex(), -1);
    SignalCounter ACounter;
    QObject::connect(&ARadio, &TRkRadioGroup::Click, ACounter.Slot());

    ARadio.SetItemIndex(2);
    ARadio.SetItemIndex(2);
    EXPECT_EQ(ARadio.GetItemIndex(), 2);
    EXPECT_EQ(ACounter.Count, 1);
    ARadio.SetItemIndex(5);
    EXPECT_EQ(ARadio.GetItemIndex(), -1);
    EXPECT_EQ(ACounter.Count, 2);
    ARadio.SetItemIndex(7); // nothing selected already: no change, no click
    EXPECT_EQ(ARadio.GetItemIndex(), -1);
    EXPECT_EQ(ACounter.Count, 2);
    ARadio.SetItemIndex(0);
    EXPECT_EQ(ARadio.GetItemIndex(), 0);
}

// ---- Numbers in edits and labels --------------------------------------------------------------

TEST(EditNumberTest, AdjustValueStepsClampsAndWritesTheDecimals)
{
    struct TCase
    {
        const char16_t *Text;
        // The step is given as a positive number; bDec decides whether it is subtracted.
        float Delta;
        bool bDec;
        float Min, Max;
        int32_t Decimals;
        const char16_t *Expected;
    };
    // In the first row 9.5 + 1.0 = 10.5 is cut to 10 and written with one decimal; in the second
    // 0.30 - 0.5 = -0.2 is raised to 0. The third accepts spaces around the number and pads 2.5 to
    // three decimals. Text that does not parse as a whole stays exactly as typed.
    const TCase ACases[] = {
        {u"9.5", 1.0f, false, 0.0f, 10.0f, 1, u"10.0"},  // clamped to the maximum
        {u"0.30", 0.5f, true, 0.0f, 10.0f, 2, u"0.00"},  // clamped to the minimum
        {u" 2.25 ", 0.25f, false, 0.0f, 10.0f, 3, u"2.500"},
        {u"-1", 1.0f, true, -5.0f, 5.0f, 0, u"-2"},
        {u"abc", 1.0f, false, 0.0f, 10.0f, 1, u"abc"}, // no number: left alone
        {u"1,5", 1.0f, false, 0.0f, 10.0f, 1, u"1,5"}, // the decimal sign is "."
        {u"", 1.0f, false, 0.0f, 10.0f, 1, u""},
    };
    for (const TCase &C : ACases)
    {
        QLineEdit AEdit(QString::fromUtf16(C.Text));
        SignalCounter ACounter;
        QObject::connect(&AEdit, &QLineEdit::textChanged, ACounter.Slot());
        TRkMyUtilsVCL::LabeledEdit_AdjustValue(&AEdit, C.Delta, C.bDec, C.Min, C.Max, C.Decimals);
        EXPECT_EQ(AEdit.text(), QString::fromUtf16(C.Expected)) << QString::fromUtf16(C.Text).toStdString();
        // Holds for the rows whose text changes as well as for those left alone: adjusting is as
        // silent as the plain setters.
        EXPECT_EQ(ACounter.Count, 0);
    }
}

TEST(EditNumberTest, GetValueReadsTheNumberOrGivesTheDefault)
{
    QLineEdit AEdit(u"12.75"_qs);
    EXPECT_FLOAT_EQ(TRkMyUtilsVCL::LabeledEdit_GetValue_Single(&AEdit, -1.0f), 12.75f);
    AEdit.setText(u"12,75"_qs);
    // The comma spoils the whole text: the default comes back, not the 12 in front of it.
    EXPECT_FLOAT_EQ(TRkMyUtilsVCL::LabeledEdit_GetValue_Single(&AEdit, -1.0f), -1.0f);
    EXPECT_FLOAT_EQ(TRkMyUtilsVCL::LabeledEdit_GetValue_Single(nullptr, 3.0f), 3.0f);

    QLabel ALabel(u"9.5"_qs);
    TRkMyUtilsVCL::Label_AdjustValue(&ALabel, 1.0f, 1); // labels are not clamped
    EXPECT_EQ(ALabel.text(), u"10.5"_qs);
    EXPECT_FLOAT_EQ(TRkMyUtilsVCL::Label_GetValue_Single(&ALabel, 0.0f), 10.5f);
    ALabel.setText(u"毫米"_qs);
    // As with the edits, a text that is no number is kept and not replaced by the step.
    TRkMyUtilsVCL::Label_AdjustValue(&ALabel, 1.0f, 1);
    EXPECT_EQ(ALabel.text(), u"毫米"_qs);
}

TEST(EditTextTest, InsertTextGoesToTheCaretAndTheCaretFollowsIt)
{
    QLineEdit AEdit(u"abcd"_qs);
    AEdit.setCursorPosition(2);
    TRkMyUtilsVCL::Edit_InsertText(&AEdit, u"音符"_qs);
    EXPECT_EQ(AEdit.text(), u"ab音符cd"_qs);
    // The caret stood at 2 and two characters went in, so it ends at 4, behind the new text and
    // before "cd".
    EXPECT_EQ(AEdit.cursorPosition(), 4);

    QPlainTextEdit AMemo(u"一行\n二行"_qs);
    AMemo.selectAll();
    // Qt's own text cursor marks a line break inside a selection with U+2029, so the helper has to
    // deliver CR LF in its place.
    EXPECT_EQ(TRkMyUtilsVCL::Memo_GetSelectionText(&AMemo), u"一行\r\n二行"_qs);
    EXPECT_EQ(TRkMyUtilsVCL::Memo_GetSelectionText(nullptr), QString());
}

// ---- Menus ------------------------------------------------------------------------------------

TEST(MenuTest, MenuFromStringsTagsItemsByPositionWithSeparators)
{
    std::vector<int32_t> AClicked;
    // The test takes ownership of the returned menu. The handler refers to AClicked, which is
    // declared first and so outlives the menu.
    std::unique_ptr<QMenu> AMenu(TRkMyUtilsVCL::CreateMenuFromStrings(
        {u"A"_qs, u"---"_qs, u"B"_qs}, [&](QAction *ASender) { AClicked.push_back(ASender->data().toInt()); }));
    ASSERT_NE(AMenu, nullptr);
    const QList<QAction *> AItems = AMenu->actions();
    ASSERT_EQ(AItems.size(), 3);
    EXPECT_EQ(AItems[0]->data().toInt(), 0);
    EXPECT_TRUE(AItems[1]->isSeparator());
    // The tag is the position in the string list with separators counted, so B has 2 and not 1.
    // Handlers that look up the list by this number rely on it.
    EXPECT_EQ(AItems[2]->data().toInt(), 2);
    EXPECT_TRUE(AItems[2]->isEnabled());
    AItems[2]->trigger();
    EXPECT_EQ(AClicked, std::vector<int32_t>{2});

    EXPECT_EQ(TRkMyUtilsVCL::CreateMenuFromStrings({}, {}), nullptr);
}

TEST(MenuTest, AutomaticHotkeysTakeTheFirstFreeLetterOrDigit)
{
    std::unique_ptr<QMenu> AMenu(TRkMyUtilsVCL::CreateMenuFromStrings(
        {u"Open"_qs, u"&Paste"_qs, u"Print"_qs, u"Pop"_qs, u"打开"_qs, u"1/4"_qs}, {}));
    QStringList ATexts;
    for (QAction *AItem : AMenu->actions())
        ATexts << AItem->text();
    // Open takes O, and Paste already marks P. Print finds P taken and goes on to r. In Pop every
    // letter is used up, so it gets no hotkey, and "打开" has no Latin letter or digit to offer.
    // "1/4" takes its 1.
    EXPECT_EQ(ATexts, (QStringList{u"&Open"_qs, u"&Paste"_qs, u"P&rint"_qs, u"Pop"_qs, u"打开"_qs, u"&1/4"_qs}));
}

TEST(MenuTest, ClonesKeepTheItemsStateAndRunItsHandler)
{
    QMenu ASource;
    int32_t AClicks = 0;
    QAction *AItem = TRkMyUtilsVCL::AddMenuItem(&ASource, u"保存"_qs, 7, [&](QAction *) { AClicks++; });
    AItem->setObjectName(u"mnuSave"_qs);
    AItem->setShortcut(QKeySequence(u"Ctrl+S"_qs));
    AItem->setCheckable(true);
    AItem->setChecked(true);
    AItem->setEnabled(false);

    std::unique_ptr<QAction> AClone(TRkMyUtilsVCL::CloneMenuItem(AItem));
    EXPECT_EQ(AClone->text(), u"保存"_qs);
    EXPECT_EQ(AClone->objectName(), u"mnuSave"_qs);
    EXPECT_EQ(AClone->shortcut(), QKeySequence(u"Ctrl+S"_qs));
    EXPECT_TRUE(AClone->isChecked());
    EXPECT_FALSE(AClone->isEnabled());
    EXPECT_EQ(AClone->data().toInt(), 7);
    AItem->setEnabled(true);
    AClone->setEnabled(true);
    // A disabled action ignores trigger(), so the clone had to be enabled first. The source is
    // enabled too, so the check holds whether the clone calls the handler itself or goes through
    // its source.
    AClone->trigger();
    EXPECT_EQ(AClicks, 1);
}

TEST(MenuTest, CopiesOfSubItemsGoThreeLevelsDeep)
{
    // 根 > 一 > 二 > 三 > 四, and a plain item beside 一.
    QMenu ATop;
    QAction *ARoot = ATop.addAction(u"根"_qs);
    // setMenu does not take ownership, so these menus live on the stack and are only linked to the
    // actions.
    QMenu ARootMenu, AOneMenu, ATwoMenu, AThreeMenu;
    ARoot->setMenu(&ARootMenu);
    ARootMenu.addAction(u"一"_qs)->setMenu(&AOneMenu);
    ARootMenu.addAction(u"旁"_qs);
    AOneMenu.addAction(u"二"_qs)->setMenu(&ATwoMenu);
    ATwoMenu.addAction(u"三"_qs)->setMenu(&AThreeMenu);
    AThreeMenu.addAction(u"四"_qs);

    std::unique_ptr<QMenu> APopup(TRkMyUtilsVCL::CreatePopupMenuFromMenuSubItems(ARoot));
    ASSERT_EQ(APopup->actions().size(), 2);
    QAction *AOne = APopup->actions()[0];
    EXPECT_EQ(AOne->text(), u"一"_qs);
    ASSERT_NE(AOne->menu<QMenu *>(), nullptr);
    // value(0) gives a null pointer for an empty list where [0] would be out of bounds, so a level
    // that was not copied fails at the assertion below.
    QAction *ATwo = AOne->menu<QMenu *>()->actions().value(0);
    ASSERT_NE(ATwo, nullptr);
    QAction *AThree = ATwo->menu<QMenu *>()->actions().value(0);
    ASSERT_NE(AThree, nullptr);
    EXPECT_EQ(AThree->text(), u"三"_qs);
    EXPECT_EQ(AThree->menu<QMenu *>(), nullptr); // the fourth level is not copied
    EXPECT_EQ(APopup->actions()[1]->menu<QMenu *>(), nullptr);

    // A plain item is copied as itself; whole menus are copied one level deep.
    QMenu ADest;
    TRkMyUtilsVCL::AddMenu_MenuItemToMenu(&ADest, ARootMenu.actions()[1]);
    TRkMyUtilsVCL::AddMenu_MenuToMenu(&ADest, &ARootMenu);
    // One action comes from the single item and two from ARootMenu. The second is therefore the
    // copy of 一, and it has lost its submenu because this helper stops after one level.
    ASSERT_EQ(ADest.actions().size(), 3);
    EXPECT_EQ(ADest.actions()[0]->text(), u"旁"_qs);
    EXPECT_EQ(ADest.actions()[1]->menu<QMenu *>(), nullptr);
    QAction AHolder(u"项"_qs);
    // AHolder starts without a menu, so the helper has to give it one before 四 can be copied in.
    TRkMyUtilsVCL::AddMenu_MenuToMenuItem(&AHolder, &AThreeMenu);
    ASSERT_NE(AHolder.menu<QMenu *>(), nullptr);
    EXPECT_EQ(AHolder.menu<QMenu *>()->actions().size(), 1);
    EXPECT_EQ(TRkMyUtilsVCL::CreatePopupMenuFromMenuSubItems(nullptr), nullptr);
}

// ---- Drawing and window pictures --------------------------------------------------------------

TEST(CanvasTest, RectanglesCoverExactlyTheirPixels)
{
    QImage AImage(20, 20, QImage::Format_ARGB32);
    AImage.fill(Qt::white);
    {
        // An image accepts one painter at a time. The block ends this one before the pixels are
        // read and before the second painter below begins.
        QPainter APainter(&AImage);
        TRkMyUtilsVCL::Canvas_DrawRect(&APainter, QRect(2, 2, 6, 6), Qt::red);
        TRkMyUtilsVCL::Canvas_FillRect(&APainter, QRect(10, 10, 3, 3), Qt::blue);
    }
    EXPECT_EQ(AImage.pixel(2, 2), qRgb(255, 0, 0));
    // The rectangle starts at 2 and is 6 wide, so its last pixel is 7. QPainter's own drawRect
    // with a one-pixel pen would reach 8, which the next check rules out.
    EXPECT_EQ(AImage.pixel(7, 7), qRgb(255, 0, 0));
    EXPECT_EQ(AImage.pixel(8, 8), qRgb(255, 255, 255));
    EXPECT_EQ(AImage.pixel(4, 4), qRgb(255, 255, 255)); // the outline is not filled
    EXPECT_EQ(AImage.pixel(12, 12), qRgb(0, 0, 255));
    EXPECT_EQ(AImage.pixel(13, 13), qRgb(255, 255, 255));

    QPainter APainter(&AImage);
    APainter.setClipRect(QRect(0, 0, 5, 5));
    TRkMyUtilsVCL::Canvas_Clear(&APainter, Qt::green);
    APainter.end();
    // The clip covers pixels 0 to 4 in both directions, so clearing stops before (5, 5) and does
    // not reach the whole image.
    EXPECT_EQ(AImage.pixel(4, 4), qRgb(0, 255, 0));
    EXPECT_EQ(AImage.pixel(5, 5), qRgb(255, 255, 255));
}

TEST(WindowPictureTest, TheWindowIsSavedAsABmpOfItsSize)
{
    QTemporaryDir ADir;
    QWidget AForm;
    // The form is never shown, so its size has to be set by hand; the picture must still come out
    // at 64 x 40.
    AForm.resize(64, 40);
    const QString AFile = ADir.filePath(u"form.bmp"_qs);
    ASSERT_TRUE(TRkMyUtilsVCL::CopyFormImageToBmpFile(&AForm, AFile));
    QImageReader AReader(AFile);
    EXPECT_EQ(AReader.format(), QByteArray("bmp"));
    EXPECT_EQ(AReader.size(), QSize(64, 40));
    EXPECT_FALSE(TRkMyUtilsVCL::CopyFormImageToBmpFile(nullptr, ADir.filePath(u"none.bmp"_qs)));
}

TEST(MenuTest, PopupMenusOpenAtTheControlsCorner)
{
    QWidget AForm;
    AForm.setGeometry(10, 10, 300, 200);
    auto *AEdit = new QLineEdit(&AForm);
    AEdit->setGeometry(20, 30, 120, 24);
    auto *AButton = new QToolButton(&AForm);
    AButton->setGeometry(20, 80, 40, 24);
    AForm.show();
    QMenu AEditMenu, AButtonMenu;
    AEditMenu.addAction(u"一"_qs);
    AButtonMenu.addAction(u"二"_qs);
    // A line edit has no menu property of its own, so the menu is attached through the helper,
    // while the tool button uses Qt's setMenu.
    TRkMyUtilsVCL::SetPopupMenu(AEdit, &AEditMenu);
    AButton->setMenu(&AButtonMenu);

    // The call has to return while the menu is still open, or the visibility check after it could
    // not succeed.
    TRkMyUtilsVCL::PopupMenu_ButtonedEdit(AEdit);
    EXPECT_TRUE(AEditMenu.isVisible());
    // The edit is 120 x 24, so its menu opens at the bottom right corner, where the button's menu
    // below opens at the bottom left.
    EXPECT_EQ(AEditMenu.pos(), AEdit->mapToGlobal(QPoint(120, 24)));
    TRkMyUtilsVCL::PopupMenu_SpeedButton(AButton);
    EXPECT_TRUE(AButtonMenu.isVisible());
    EXPECT_EQ(AButtonMenu.pos(), AButton->mapToGlobal(QPoint(0, 24)));

    // Other senders are ignored.
    AEditMenu.hide();
    // The senders are swapped on purpose: each helper gets the other kind of control, then null.
    // The edit's menu was hidden just before, so seeing it again would mean that a wrong sender
    // was accepted.
    TRkMyUtilsVCL::PopupMenu_ButtonedEdit(AButton);
    TRkMyUtilsVCL::PopupMenu_SpeedButton(AEdit);
    TRkMyUtilsVCL::PopupMenu_ButtonedEdit(nullptr);
    EXPECT_FALSE(AEditMenu.isVisible());
}

TEST(ListTest, ComboListWidthAndSelectedListItem)
{
    QComboBox ACombo;
    ACombo.resize(60, 24);
    const QString ALong = u"一个很长很长很长很长很长很长的选项"_qs;
    ACombo.addItems({u"短"_qs, ALong});
    TRkMyUtilsVCL::SetComboBoxWidth(&ACombo);
    // The list must be wider than the bare text, leaving some room around it, even though the
    // combo box itself is only 60 wide.
    EXPECT_GT(ACombo.view()->minimumWidth(), QFontMetrics(ACombo.view()->font()).horizontalAdvance(ALong));

    QListWidget AList;
    AList.addItems({u"甲"_qs, u"乙"_qs});
    // Adding items does not make one current, so there is no text to return until a row is set.
    EXPECT_EQ(TRkMyUtilsVCL::ListBox_GetText(&AList), QString());
    AList.setCurrentRow(1);
    EXPECT_EQ(TRkMyUtilsVCL::ListBox_GetText(&AList), u"乙"_qs);
    EXPECT_EQ(TRkMyUtilsVCL::ListBox_GetText(nullptr), QString());
}

} // namespace VCLHelpersTest_cpp
