#pragma once
// Small helpers around the program's controls: setting a control's value without running its
// handlers (so that filling a dialog from a record does not trigger the dialog's own reactions),
// reading and stepping numbers shown in edits and labels, popup menus built from captions or
// cloned from other menus, simple drawing on a painter, window pictures, and the string form of
// the internal clipboard records.
//
// The controls are Qt's: an edit (plain, labelled or with buttons) is a QLineEdit, a memo a
// QPlainTextEdit, a page control a QTabWidget, a radio group a TRkRadioGroup, a spin edit a
// QSpinBox, a list box a QListWidget, a speed button a QToolButton; a menu item is a QAction
// whose tag is its data() (an integer) and whose sub-items are those of its menu(). Every
// function ignores a missing (null) control.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QObject;
class QPainter;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class QWidget;
class TRkRadioGroup;

// The click handler of a menu item built here; it gets the item that was chosen.
using TRkMenuClickHandler = std::function<void(QAction *ASender)>;

class TRkMyUtilsVCL
{
public:
    // ---- Stream strings -----------------------------------------------------------------------
    // A string in a record's bytes: a 32-bit signed little-endian count N of UTF-16 code units,
    // then the N code units little-endian; no terminator, no padding.

    // Appends the string's count and code units; nothing without a stream.
    static void MemoryStream_WriteString(QByteArray *AStream, const QString &AText);
    // Reads one string at APointer (the bytes end at AEnd) and moves APointer past it. The bytes
    // may come from another running instance: a null pointer, a negative count or a string that
    // runs past AEnd reads nothing, leaves APointer and AText as they were, and gives False.
    static bool MemoryStream_ReadString(const char *&APointer, const char *AEnd, QString &AText);

    // ---- Setting values with the control's signals held back ----------------------------------
    // The signals stay connected; they are only blocked while the value is set.

    static void ButtonedEdit_SetText(QLineEdit *AEdit, const QString &AText);
    static void LabeledEdit_SetText(QLineEdit *AEdit, const QString &AText);
    // The number with AFracDigitCount decimals ("%.nf", "." as decimal sign).
    static void LabeledEdit_SetValue(QLineEdit *AEdit, float AValue, int32_t AFracDigitCount);
    // The memo's text, its held characters behind stand-ins (MyUtils.HeldText.h).
    static void Memo_SetText(QPlainTextEdit *AMemo, const QString &AText);
    static void PageControl_SetActiveIndex(QTabWidget *APageControl, int32_t AIndex);
    static void RadioGroup_SetItemIndex(TRkRadioGroup *ARadioGroup, int32_t AIndex);
    static void CheckBox_SetChecked(QCheckBox *ACheckBox, bool bChecked);
    static void ComboBox_SetItemIndex(QComboBox *AComboBox, int32_t AIndex);
    static void ComboBox_SetText(QComboBox *AComboBox, const QString &AText);
    static void SpinEdit_SetValue(QSpinBox *ASpinEdit, int32_t AValue);
    static void Label_SetText(QLabel *ALabel, const QString &AText);
    static void Label_SetValue(QLabel *ALabel, float AValue, int32_t AFracDigitCount);

    // ---- Numbers shown in edits and labels ----------------------------------------------------
    // Numbers are read with "." as decimal sign, as they are written.

    // The number shown, or ADefault when there is no control or the text is no number.
    static float LabeledEdit_GetValue_Single(QLineEdit *AEdit, float ADefault);
    static float Label_GetValue_Single(QLabel *ALabel, float ADefault);
    // When the text is a number: that number - ADelta (bDec) or + ADelta, clamped into
    // [AMinValue, AMaxValue] and written back with AFracDigitCount decimals, signals held back.
    // Any other text is left alone.
    static void LabeledEdit_AdjustValue(QLineEdit *AEdit, float ADelta, bool bDec, float AMinValue, float AMaxValue,
        int32_t AFracDigitCount);
    // When the caption is a number: that number + ADelta, not clamped, with AFracDigitCount decimals.
    static void Label_AdjustValue(QLabel *ALabel, float ADelta, int32_t AFracDigitCount);

    // Inserts the text at the caret (the start of a selection, which stays) and puts the caret
    // right after the inserted text.
    static void Edit_InsertText(QLineEdit *AEdit, const QString &AText);
    // The selected text (lines joined by CR LF, held characters as they are); empty for no memo.
    static QString Memo_GetSelectionText(QPlainTextEdit *AMemo);
    // The text of the selected item; empty when none is selected.
    static QString ListBox_GetText(QListWidget *AListBox);

    // ---- Menus --------------------------------------------------------------------------------

    // Appends an enabled item with that caption, tag and handler.
    static QAction *AddMenuItem(QMenu *AMenu, const QString &ACaption, int32_t ATag, TRkMenuClickHandler AOnClick);
    static QAction *AddMenuItem_Seperator(QMenu *AMenu);
    // A new item (owned by AParent) with the caption, shortcuts, check state, name, help context
    // (the property "HelpContext"), enabled state and tag of AItem; choosing it triggers AItem,
    // so that it runs AItem's handlers. Sub-items are not copied. Null for no item.
    static QAction *CloneMenuItem(QAction *AItem, QObject *AParent = nullptr);
    // A new popup menu with automatic hot keys: one item per caption, tagged with its position in
    // the list (separators counted), a separator for each caption "---". Null for no captions.
    static QMenu *CreateMenuFromStrings(const QStringList &ACaptions, TRkMenuClickHandler AOnClick,
        QWidget *AParent = nullptr);
    // Appends clones of the source's top-level items.
    static void AddMenu_MenuToMenu(QMenu *ADest, QMenu *ASource);
    // The same under an item: the item gets a menu of sub-items when it has none.
    static void AddMenu_MenuToMenuItem(QAction *ADest, QMenu *ASource);
    // An item without sub-items is appended as a clone; otherwise its sub-items are cloned into
    // the menu with their sub-items and theirs (three levels; deeper ones are not copied).
    static void AddMenu_MenuItemToMenu(QMenu *ADest, QAction *ASource);
    // A new popup menu with automatic hot keys filled by AddMenu_MenuItemToMenu; null for no item.
    static QMenu *CreatePopupMenuFromMenuSubItems(QAction *AItem, QWidget *AParent = nullptr);
    // Gives every item of the menu (and of its sub-menus) that has no hot key yet the first
    // letter or digit of its caption that no other item of its menu uses.
    static void SetAutoHotkeys(QMenu *AMenu);

    // The popup menu of an edit with buttons (Qt's line edit has none of its own).
    static void SetPopupMenu(QWidget *AControl, QMenu *AMenu);
    static QMenu *GetPopupMenu(QWidget *AControl);
    // Pops up the popup menu of an edit with buttons at its bottom-right corner.
    static void PopupMenu_ButtonedEdit(QObject *ASender);
    // Pops up the menu of a speed button (its menu(), else its popup menu) at its bottom-left corner.
    static void PopupMenu_SpeedButton(QObject *ASender);

    // ---- Other controls -----------------------------------------------------------------------

    // Widens the drop-down list to show its widest item whole (never narrower than the box).
    static void SetComboBoxWidth(QComboBox *AComboBox);
    // Lock: the control stops repainting. Unlock: it repaints again, with all its children.
    static void LockControl(QWidget *AControl, bool bLock);

    // ---- Drawing on a painter, in pixels ------------------------------------------------------
    // A rectangle covers exactly its width x height pixels; colours are opaque.

    static void Canvas_DrawLine(QPainter *ACanvas, QPoint AP1, QPoint AP2, QColor AColor);
    static void Canvas_DrawDashLine(QPainter *ACanvas, QPoint AP1, QPoint AP2, QColor AColor);
    static void Canvas_DrawRect(QPainter *ACanvas, const QRect &ARect, QColor AColor);
    static void Canvas_DrawDashedRect(QPainter *ACanvas, const QRect &ARect, QColor AColor);
    static void Canvas_FillRect(QPainter *ACanvas, const QRect &ARect, QColor AColor);
    // Fills the painter's clip rectangle (the whole device without a clip).
    static void Canvas_Clear(QPainter *ACanvas, QColor AColor);

    // ---- Window pictures ----------------------------------------------------------------------

    // A picture of the window as it is drawn, of the window's size; null for no window.
    static QImage CopyFormImage2(QWidget *AForm);
    // That picture as a BMP file; False when no picture was made or the file was not written.
    static bool CopyFormImageToBmpFile(QWidget *AForm, const QString &AFileName);
};
