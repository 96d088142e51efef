/*
 * Static helpers that fill, read and decorate Qt controls without keeping state of their own; a
 * control's popup menu is remembered in a dynamic property of that control. Setters for
 * interactive controls block the control's signals for the length of one call. Numbers go out
 * through Format_Fixed and come back through TextToSingle, so the shown text is the stored value.
 * Menu copies are built from actions that trigger their originals, and hot keys are handed out
 * once a menu is filled. Line and outline drawing share DrawWithPen, which leaves the painter as
 * it found it.
 */
#include "MyUtils.VCL.h"

#include "MyUtils.Format.h"
#include "MyUtils.HeldText.h"
#include "MyUtils.RadioGroup.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolButton>
#include <QtEndian>

#include <algorithm>
#include <set>

namespace
{
// Numbers in edits and labels are read as they are written: "." as decimal sign, no group
// separators, blanks around the number allowed.
bool TextToSingle(const QString &AText, float &AValue)
{
    // The C locale keeps the result independent of the user's regional settings. Rejecting group
    // separators makes "1,234" fail instead of being read as 1234.
    QLocale ALocale = QLocale::c();
    ALocale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool bOk = false;
    const float AResult = ALocale.toFloat(AText.trimmed(), &bOk);
    // AValue is written on success alone; the getters rely on this by loading their default into
    // it first.
    if (bOk) AValue = AResult;
    return bOk;
}

// The position of the hot-key marker "&" in a caption ("&&" is a written ampersand), or -1.
qsizetype HotkeyPosition(const QString &ACaption)
{
    // The loop stops one short of the end, so a lone trailing "&" is no marker. In "A&&B&C" the
    // pair at 1 and 2 is stepped over and the result is 4.
    for (qsizetype I = 0; I + 1 < ACaption.size(); I++)
    {
        if (ACaption[I] != u'&') continue;
        if (ACaption[I + 1] != u'&') return I;
        I++;
    }
    return -1;
}

bool IsHotkeyChar(QChar AChar)
{
    // isLetterOrNumber is also true for Chinese characters, so the ASCII limit is what keeps them
    // from becoming hot keys.
    return AChar.unicode() < 128 && AChar.isLetterOrNumber();
}

// ALevels counts the menu levels still to copy, this one included. At 1 an item that has a
// sub-menu is still cloned, but as a plain item without the sub-menu.
void CloneSubItems(QMenu *ADest, QMenu *ASource, int32_t ALevels)
{
    for (QAction *AItem : ASource->actions())
    {
        QAction *AClone = TRkMyUtilsVCL::CloneMenuItem(AItem, ADest);
        ADest->addAction(AClone);
        QMenu *ASubMenu = AItem->menu<QMenu *>();
        if (ALevels > 1 && ASubMenu != nullptr && !ASubMenu->actions().isEmpty())
        {
            QMenu *ACloneMenu = new QMenu(ADest);
            AClone->setMenu(ACloneMenu);
            CloneSubItems(ACloneMenu, ASubMenu, ALevels - 1);
        }
    }
}

// The property name is the link between SetPopupMenu and GetPopupMenu; both must use the same one.
const char *const PopupMenuProperty = "RkPopupMenu";
} // namespace

// ---- Stream strings ---------------------------------------------------------------------------

void TRkMyUtilsVCL::MemoryStream_WriteString(QByteArray *AStream, const QString &AText)
{
    if (AStream == nullptr) return;
    const qsizetype AStart = AStream->size();
    // Four bytes of count plus two per code unit: "AB" appends 8 bytes, 02 00 00 00 41 00 42 00.
    AStream->resize(AStart + 4 + 2 * AText.size());
    // The pointer is taken after resize, which may move the buffer.
    char *P = AStream->data() + AStart;
    qToLittleEndian<int32_t>(static_cast<int32_t>(AText.size()), P);
    qToLittleEndian<char16_t>(AText.utf16(), AText.size(), P + 4);
}

bool TRkMyUtilsVCL::MemoryStream_ReadString(const char *&APointer, const char *AEnd, QString &AText)
{
    if (APointer == nullptr || AEnd == nullptr || AEnd - APointer < 4) return false;
    const int32_t ACount = qFromLittleEndian<int32_t>(APointer);
    // The remaining bytes are halved rather than the count doubled, so a huge count cannot
    // overflow the test. With 10 bytes left, (10 - 4) / 2 = 3 code units are the most accepted.
    if (ACount < 0 || (AEnd - APointer - 4) / 2 < ACount) return false;
    QString AResult(ACount, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(APointer + 4, ACount, reinterpret_cast<char16_t *>(AResult.data()));
    // Both outputs change only from here on, after every check has passed.
    AText = AResult;
    APointer += 4 + 2 * qsizetype(ACount);
    return true;
}

// ---- Setting values with the control's signals held back --------------------------------------

void TRkMyUtilsVCL::ButtonedEdit_SetText(QLineEdit *AEdit, const QString &AText)
{
    LabeledEdit_SetText(AEdit, AText);
}

void TRkMyUtilsVCL::LabeledEdit_SetText(QLineEdit *AEdit, const QString &AText)
{
    if (AEdit == nullptr) return;
    // The blocker puts back the earlier blocking state when it leaves scope, so calling this while
    // the signals are already blocked does not release them early.
    const QSignalBlocker ABlocker(AEdit);
    AEdit->setText(AText);
}

void TRkMyUtilsVCL::LabeledEdit_SetValue(QLineEdit *AEdit, float AValue, int32_t AFracDigitCount)
{
    LabeledEdit_SetText(AEdit, Format_Fixed(AValue, AFracDigitCount));
}

void TRkMyUtilsVCL::Memo_SetText(QPlainTextEdit *AMemo, const QString &AText)
{
    HeldText::SetMemoText(AMemo, AText);
}

void TRkMyUtilsVCL::PageControl_SetActiveIndex(QTabWidget *APageControl, int32_t AIndex)
{
    if (APageControl == nullptr) return;
    // Only the tab widget's own signals are held back. Its tab bar is a separate object and still
    // tells it to switch the page.
    const QSignalBlocker ABlocker(APageControl);
    APageControl->setCurrentIndex(AIndex);
}

void TRkMyUtilsVCL::RadioGroup_SetItemIndex(TRkRadioGroup *ARadioGroup, int32_t AIndex)
{
    if (ARadioGroup == nullptr) return;
    // This silences Click but not the inner button group, whose toggle signal still runs the
    // group's lambda; the Click emitted there simply reaches nobody.
    const QSignalBlocker ABlocker(ARadioGroup);
    ARadioGroup->SetItemIndex(AIndex);
}

void TRkMyUtilsVCL::CheckBox_SetChecked(QCheckBox *ACheckBox, bool bChecked)
{
    if (ACheckBox == nullptr) return;
    const QSignalBlocker ABlocker(ACheckBox);
    ACheckBox->setChecked(bChecked);
}

void TRkMyUtilsVCL::ComboBox_SetItemIndex(QComboBox *AComboBox, int32_t AIndex)
{
    if (AComboBox == nullptr) return;
    const QSignalBlocker ABlocker(AComboBox);
    AComboBox->setCurrentIndex(AIndex);
}

void TRkMyUtilsVCL::ComboBox_SetText(QComboBox *AComboBox, const QString &AText)
{
    if (AComboBox == nullptr) return;
    const QSignalBlocker ABlocker(AComboBox);
    // A fixed list can show only its own items: findText looks for an exact, case-sensitive match
    // and gives -1 without one, which leaves nothing selected.
    if (AComboBox->isEditable())
        AComboBox->setEditText(AText);
    else
        AComboBox->setCurrentIndex(AComboBox->findText(AText));
}

void TRkMyUtilsVCL::SpinEdit_SetValue(QSpinBox *ASpinEdit, int32_t AValue)
{
    if (ASpinEdit == nullptr) return;
    const QSignalBlocker ABlocker(ASpinEdit);
    // The spin box clamps the value into its own minimum and maximum, so the value shown may
    // differ from AValue.
    ASpinEdit->setValue(AValue);
}

void TRkMyUtilsVCL::Label_SetText(QLabel *ALabel, const QString &AText)
{
    if (ALabel != nullptr) ALabel->setText(AText);
}

void TRkMyUtilsVCL::Label_SetValue(QLabel *ALabel, float AValue, int32_t AFracDigitCount)
{
    Label_SetText(ALabel, Format_Fixed(AValue, AFracDigitCount));
}

// ---- Numbers shown in edits and labels --------------------------------------------------------

float TRkMyUtilsVCL::LabeledEdit_GetValue_Single(QLineEdit *AEdit, float ADefault)
{
    float AValue = ADefault;
    if (AEdit != nullptr) TextToSingle(AEdit->text(), AValue);
    return AValue;
}

float TRkMyUtilsVCL::Label_GetValue_Single(QLabel *ALabel, float ADefault)
{
    float AValue = ADefault;
    if (ALabel != nullptr) TextToSingle(ALabel->text(), AValue);
    return AValue;
}

void TRkMyUtilsVCL::LabeledEdit_AdjustValue(QLineEdit *AEdit, float ADelta, bool bDec, float AMinValue,
    float AMaxValue, int32_t AFracDigitCount)
{
    float AValue = 0.0f;
    if (AEdit == nullptr || !TextToSingle(AEdit->text(), AValue)) return;
    AValue = bDec ? AValue - ADelta : AValue + ADelta;
    // The upper limit is applied last and wins if the limits cross. Stepping 9.5 up by 1 within 0
    // to 10 gives 10.5, then 10.
    AValue = std::min(std::max(AValue, AMinValue), AMaxValue);
    LabeledEdit_SetValue(AEdit, AValue, AFracDigitCount);
}

void TRkMyUtilsVCL::Label_AdjustValue(QLabel *ALabel, float ADelta, int32_t AFracDigitCount)
{
    float AValue = 0.0f;
    if (ALabel == nullptr || !TextToSingle(ALabel->text(), AValue)) return;
    // The next step starts from the rounded caption, so a small delta can be lost: 1.0 + 0.04 with
    // one decimal is written as 1.0 again.
    Label_SetValue(ALabel, AValue + ADelta, AFracDigitCount);
}

void TRkMyUtilsVCL::Edit_InsertText(QLineEdit *AEdit, const QString &AText)
{
    if (AEdit == nullptr) return;
    // selectionStart is -1 without a selection, hence the test before choosing between it and the
    // caret.
    const int32_t APos = std::max(AEdit->hasSelectedText() ? AEdit->selectionStart() : AEdit->cursorPosition(), 0);
    QString ANewText = AEdit->text();
    ANewText.insert(APos, AText);
    // Signals are not blocked here, so textChanged handlers run as they would for typing. setText
    // also moves the caret to the end, which is why it is placed afterwards: "xy" put into "abc"
    // at 1 gives "axybc" with the caret at 3.
    AEdit->setText(ANewText);
    AEdit->setCursorPosition(APos + static_cast<int32_t>(AText.size()));
}

QString TRkMyUtilsVCL::Memo_GetSelectionText(QPlainTextEdit *AMemo)
{
    return AMemo ? HeldText::SelectedText(AMemo->textCursor(), QStringLiteral("\r\n")) : QString();
}

QString TRkMyUtilsVCL::ListBox_GetText(QListWidget *AListBox)
{
    if (AListBox == nullptr) return QString();
    // In a list that allows several selected items, just the first entry of this list is used.
    const QList<QListWidgetItem *> ASelected = AListBox->selectedItems();
    return ASelected.isEmpty() ? QString() : ASelected.first()->text();
}

// ---- Menus ------------------------------------------------------------------------------------

QAction *TRkMyUtilsVCL::AddMenuItem(QMenu *AMenu, const QString &ACaption, int32_t ATag, TRkMenuClickHandler AOnClick)
{
    if (AMenu == nullptr) return nullptr;
    QAction *AItem = AMenu->addAction(ACaption);
    AItem->setData(ATag);
    AItem->setEnabled(true);
    // An empty std::function throws when called, so it is not connected at all. Using the item as
    // context ends the connection with the item, which keeps the captured pointer valid.
    if (AOnClick)
        QObject::connect(AItem, &QAction::triggered, AItem, [AItem, AOnClick]() { AOnClick(AItem); });
    return AItem;
}

QAction *TRkMyUtilsVCL::AddMenuItem_Seperator(QMenu *AMenu)
{
    return AMenu == nullptr ? nullptr : AMenu->addSeparator();
}

QAction *TRkMyUtilsVCL::CloneMenuItem(QAction *AItem, QObject *AParent)
{
    if (AItem == nullptr) return nullptr;
    QAction *AClone = new QAction(AItem->text(), AParent);
    AClone->setObjectName(AItem->objectName());
    AClone->setSeparator(AItem->isSeparator());
    AClone->setShortcuts(AItem->shortcuts());
    // The check state has meaning only on a checkable action, so this goes before setChecked.
    AClone->setCheckable(AItem->isCheckable());
    // States are copied once; later changes to the original's check or enabled state do not reach
    // the clone.
    AClone->setChecked(AItem->isChecked());
    AClone->setEnabled(AItem->isEnabled());
    AClone->setData(AItem->data());
    AClone->setIcon(AItem->icon());
    AClone->setProperty("HelpContext", AItem->property("HelpContext"));
    // The clone runs the original's handlers; it does nothing once the original is gone.
    const QPointer<QAction> AOriginal(AItem);
    QObject::connect(AClone, &QAction::triggered, AClone, [AOriginal]() {
        if (AOriginal) AOriginal->trigger();
    });
    return AClone;
}

QMenu *TRkMyUtilsVCL::CreateMenuFromStrings(const QStringList &ACaptions, TRkMenuClickHandler AOnClick,
    QWidget *AParent)
{
    if (ACaptions.isEmpty()) return nullptr;
    QMenu *AMenu = new QMenu(AParent);
    // The index runs over separators too, so "Open", "---", "Close" get the tags 0 and 2 and a
    // handler can index ACaptions with the tag.
    for (qsizetype I = 0; I < ACaptions.size(); I++)
    {
        if (ACaptions[I] == QLatin1String("---"))
            AddMenuItem_Seperator(AMenu);
        else
            AddMenuItem(AMenu, ACaptions[I], static_cast<int32_t>(I), AOnClick);
    }
    // Hot keys come last because the choice for one item depends on the captions of all the
    // others.
    SetAutoHotkeys(AMenu);
    return AMenu;
}

void TRkMyUtilsVCL::AddMenu_MenuToMenu(QMenu *ADest, QMenu *ASource)
{
    if (ADest == nullptr || ASource == nullptr) return;
    CloneSubItems(ADest, ASource, 1);
}

void TRkMyUtilsVCL::AddMenu_MenuToMenuItem(QAction *ADest, QMenu *ASource)
{
    if (ADest == nullptr || ASource == nullptr) return;
    QMenu *ADestMenu = ADest->menu<QMenu *>();
    if (ADestMenu == nullptr)
    {
        // A QMenu's parent has to be a widget, which an action is not, so the menu starts without
        // an owner.
        ADestMenu = new QMenu();
        // The item does not own a menu set on it: the menu goes with the item.
        QObject::connect(ADest, &QObject::destroyed, ADestMenu, &QObject::deleteLater);
        ADest->setMenu(ADestMenu);
    }
    CloneSubItems(ADestMenu, ASource, 1);
}

void TRkMyUtilsVCL::AddMenu_MenuItemToMenu(QMenu *ADest, QAction *ASource)
{
    if (ADest == nullptr || ASource == nullptr) return;
    QMenu *ASubMenu = ASource->menu<QMenu *>();
    // An item whose sub-menu exists but is empty counts as an item without sub-items. Otherwise
    // the item itself is left out and its sub-items land directly in ADest.
    if (ASubMenu == nullptr || ASubMenu->actions().isEmpty())
        ADest->addAction(CloneMenuItem(ASource, ADest));
    else
        CloneSubItems(ADest, ASubMenu, 3);
}

QMenu *TRkMyUtilsVCL::CreatePopupMenuFromMenuSubItems(QAction *AItem, QWidget *AParent)
{
    if (AItem == nullptr) return nullptr;
    QMenu *AMenu = new QMenu(AParent);
    AddMenu_MenuItemToMenu(AMenu, AItem);
    // The markers are added to the clones' captions, so the original menu keeps its texts.
    SetAutoHotkeys(AMenu);
    return AMenu;
}

void TRkMyUtilsVCL::SetAutoHotkeys(QMenu *AMenu)
{
    if (AMenu == nullptr) return;
    // The first pass reserves every marker already written, even on later items. For "Save"
    // followed by "&Stop", S is taken, so "Save" becomes "S&ave".
    std::set<char16_t> AUsed;
    for (QAction *AItem : AMenu->actions())
    {
        const QString ACaption = AItem->text();
        const qsizetype APos = HotkeyPosition(ACaption);
        if (APos >= 0) AUsed.insert(ACaption[APos + 1].toUpper().unicode());
    }
    for (QAction *AItem : AMenu->actions())
    {
        // Sub-menus are handled before the skip below, so those under an item with its own marker
        // are reached as well. Each call has its own set, so the same letter may recur in
        // different menus.
        if (QMenu *ASubMenu = AItem->menu<QMenu *>()) SetAutoHotkeys(ASubMenu);
        QString ACaption = AItem->text();
        if (AItem->isSeparator() || HotkeyPosition(ACaption) >= 0) continue;
        // If every usable character is taken, or there is none, the caption stays without a
        // marker.
        for (qsizetype I = 0; I < ACaption.size(); I++)
        {
            // Keys are compared in upper case, so "s" and "S" count as the same hot key.
            const char16_t AKey = ACaption[I].toUpper().unicode();
            if (!IsHotkeyChar(ACaption[I]) || AUsed.count(AKey) > 0) continue;
            AUsed.insert(AKey);
            AItem->setText(ACaption.insert(I, u'&'));
            break;
        }
    }
}

void TRkMyUtilsVCL::SetPopupMenu(QWidget *AControl, QMenu *AMenu)
{
    // The menu is stored as a QObject pointer, the type GetPopupMenu reads back. The control does
    // not become its owner.
    if (AControl != nullptr) AControl->setProperty(PopupMenuProperty, QVariant::fromValue<QObject *>(AMenu));
}

QMenu *TRkMyUtilsVCL::GetPopupMenu(QWidget *AControl)
{
    if (AControl == nullptr) return nullptr;
    // A control without the property yields a null object, and the cast passes null through.
    return qobject_cast<QMenu *>(AControl->property(PopupMenuProperty).value<QObject *>());
}

void TRkMyUtilsVCL::PopupMenu_ButtonedEdit(QObject *ASender)
{
    QLineEdit *AEdit = qobject_cast<QLineEdit *>(ASender);
    // A sender that is no line edit becomes null, for which GetPopupMenu returns null, so AEdit is
    // used only when it exists.
    if (QMenu *AMenu = GetPopupMenu(AEdit)) AMenu->popup(AEdit->mapToGlobal(QPoint(AEdit->width(), AEdit->height())));
}

void TRkMyUtilsVCL::PopupMenu_SpeedButton(QObject *ASender)
{
    QToolButton *AButton = qobject_cast<QToolButton *>(ASender);
    if (AButton == nullptr) return;
    QMenu *AMenu = AButton->menu() != nullptr ? AButton->menu() : GetPopupMenu(AButton);
    if (AMenu != nullptr) AMenu->popup(AButton->mapToGlobal(QPoint(0, AButton->height())));
}

// ---- Other controls ---------------------------------------------------------------------------

void TRkMyUtilsVCL::SetComboBoxWidth(QComboBox *AComboBox)
{
    if (AComboBox == nullptr || AComboBox->view() == nullptr) return;
    // The list's font is measured, not the box's, since the two can differ.
    const QFontMetrics AMetrics(AComboBox->view()->font());
    int32_t AWidest = 0;
    for (int32_t I = 0; I < AComboBox->count(); I++)
        AWidest = std::max(AWidest, AMetrics.horizontalAdvance(AComboBox->itemText(I)));
    // Room for the item's margins and a vertical scroll bar.
    const int32_t AExtra = 2 * AMetrics.averageCharWidth() + AComboBox->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // A widest text of 180 with 30 extra in a box 120 wide gives a list of 210; an empty or short
    // list falls back to the box width.
    AComboBox->view()->setMinimumWidth(std::max(AWidest + AExtra, AComboBox->width()));
}

void TRkMyUtilsVCL::LockControl(QWidget *AControl, bool bLock)
{
    // The lock is a plain flag and does not count: one unlock ends any number of locks.
    if (AControl == nullptr) return;
    // Enabling updates again repaints the control with all its children.
    AControl->setUpdatesEnabled(!bLock);
}

// ---- Drawing on a painter ---------------------------------------------------------------------

namespace
{
QColor Opaque(QColor AColor)
{
    AColor.setAlpha(255);
    return AColor;
}

// The pixels of a rectangle's outline, drawn by a one-pixel pen (which covers right and bottom).
QRect OutlineOf(const QRect &ARect)
{
    // Such a pen covers one pixel more than the rectangle's width and height. A 10 x 5 rectangle
    // is therefore passed on as 9 x 4 and paints exactly 10 x 5 pixels.
    return ARect.adjusted(0, 0, -1, -1);
}

// Runs ADraw at once between save and restore, so the callers' lambdas may capture by reference
// and need no null check: without a painter ADraw is not called.
void DrawWithPen(QPainter *ACanvas, QColor AColor, Qt::PenStyle AStyle, const std::function<void()> &ADraw)
{
    if (ACanvas == nullptr) return;
    ACanvas->save();
    ACanvas->setRenderHint(QPainter::Antialiasing, false);
    // Width 0 with a cosmetic pen stays one pixel wide whatever scale the painter has.
    QPen APen(Opaque(AColor), 0, AStyle);
    APen.setCosmetic(true);
    ACanvas->setPen(APen);
    // Without this drawRect would also fill the inside with the painter's current brush.
    ACanvas->setBrush(Qt::NoBrush);
    ADraw();
    ACanvas->restore();
}
} // namespace

void TRkMyUtilsVCL::Canvas_DrawLine(QPainter *ACanvas, QPoint AP1, QPoint AP2, QColor AColor)
{
    DrawWithPen(ACanvas, AColor, Qt::SolidLine, [&]() { ACanvas->drawLine(AP1, AP2); });
}

// The pen style is dotted, the same as in Canvas_DrawDashedRect.
void TRkMyUtilsVCL::Canvas_DrawDashLine(QPainter *ACanvas, QPoint AP1, QPoint AP2, QColor AColor)
{
    DrawWithPen(ACanvas, AColor, Qt::DotLine, [&]() { ACanvas->drawLine(AP1, AP2); });
}

void TRkMyUtilsVCL::Canvas_DrawRect(QPainter *ACanvas, const QRect &ARect, QColor AColor)
{
    DrawWithPen(ACanvas, AColor, Qt::SolidLine, [&]() { ACanvas->drawRect(OutlineOf(ARect)); });
}

void TRkMyUtilsVCL::Canvas_DrawDashedRect(QPainter *ACanvas, const QRect &ARect, QColor AColor)
{
    DrawWithPen(ACanvas, AColor, Qt::DotLine, [&]() { ACanvas->drawRect(OutlineOf(ARect)); });
}

void TRkMyUtilsVCL::Canvas_FillRect(QPainter *ACanvas, const QRect &ARect, QColor AColor)
{
    // fillRect covers exactly the given pixels, so the rectangle is not shrunk as the outlines
    // are.
    if (ACanvas != nullptr) ACanvas->fillRect(ARect, Opaque(AColor));
}

void TRkMyUtilsVCL::Canvas_Clear(QPainter *ACanvas, QColor AColor)
{
    if (ACanvas == nullptr || ACanvas->device() == nullptr) return;
    const QRect AAll(0, 0, ACanvas->device()->width(), ACanvas->device()->height());
    // toAlignedRect rounds outwards so that partly clipped pixels are filled too: a clip from 0.5
    // to 9.5 becomes 0 to 10.
    const QRect ARect = ACanvas->hasClipping() ? ACanvas->clipBoundingRect().toAlignedRect() : AAll;
    ACanvas->fillRect(ARect, Opaque(AColor));
}

// ---- Window pictures --------------------------------------------------------------------------

QImage TRkMyUtilsVCL::CopyFormImage2(QWidget *AForm)
{
    if (AForm == nullptr) return QImage();
    // grab renders the widget and its children anew, so windows lying over it do not appear in the
    // picture.
    return AForm->grab().toImage();
}

bool TRkMyUtilsVCL::CopyFormImageToBmpFile(QWidget *AForm, const QString &AFileName)
{
    const QImage AImage = CopyFormImage2(AForm);
    // The null test comes first, so no file is touched without a picture. The format is fixed to
    // BMP whatever extension the name has.
    return !AImage.isNull() && AImage.save(AFileName, "BMP");
}
