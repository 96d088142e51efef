#pragma once
// What every dialog and tool window shares: the set-up of a new form, the check of its numeric
// fields, millimetres from screen pixels, one character of a font drawn into a picture, and the one
// function that runs every modal form (dialogs and the hint window). Tests install an answerer in
// that function: it gets the filled form, may drive its widgets, and gives the modal result
// instead of the form being shown.

#include "Nbx4.Basic.FontUsage.h"
#include "Nbx4.GDIPlus.Types.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QWidget;

// Modal results of the program's forms. A form closed by its window frame gives mrNone, which
// every caller treats like Cancel.
enum TNbx4ModalResult : int
{
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2
};

using TNbx4ModalAnswerer = std::function<int(QDialog *AForm)>;

class TNbx4HMICommon
{
public:
    // Called first when a dialog or tool window is built: a fixed dialog frame centred on the main
    // window, the form font "Tahoma" of 11 pixels (by the font substitution of the GDI+ layer), no
    // scaling of the layout, and key preview (the form sees every key before its controls; the
    // modal frame installs it, see TNbx4FormModal).
    static void GeneralSetupForCreatingModalForm(QWidget *AForm);

    // Controls placed by pixel geometry, one row (24 pixels) high: a label, a named line edit, a
    // named check box.
    static QLabel *AddLabel(QWidget *AParent, const QString &ACaption, int x, int y, int w);
    static QLineEdit *AddEdit(QWidget *AParent, const char *AName, int x, int y, int w);
    static QCheckBox *AddCheck(QWidget *AParent, const char *AName, const QString &ACaption, int x, int y, int w);
    // Where a group box's inside begins and ends (below its title and frame, above its lower frame),
    // in the style and font at hand: the labels placed in it start and end there, so that neither
    // the title nor the frame covers their text.
    static int GroupContentsTop(QWidget *AGroup);
    static int GroupContentsBottomMargin(QWidget *AGroup);

    // Walks the edits in order: every enabled edit must hold a finite number (blanks around it
    // allowed, "." as decimal sign whatever the locale, no group separators). The first that does
    // not ends the walk with False; disabled edits are skipped; no edits give True. No message.
    static bool CheckAllLabledEditsOfForm(QWidget *AForm, const std::vector<QLineEdit *> &ALabeledEdits);
    // The number in an edit's text as CheckAllLabledEditsOfForm reads it.
    static bool TryTextToSingle(const QString &AText, float &AValue);

    // A length in screen pixels in millimetres, at the logical resolution of the primary screen
    // (96 pixels per inch without a screen).
    static float Pixel2mm(int32_t ALength_Pixel);

    // Draws one character of a font usage into the picture: its outline scaled by AScale with its
    // left-top at the device point APt_LT, filled in AColor (ARGB), with its bounds stroked by a
    // hair-line in blue of alpha 64. ABounds receives the device rectangle of the scaled bounds;
    // with bOnlyCalc nothing is drawn. The current graphics is the same afterwards.
    static void DrawFontCharToBmp(TNbx4FontUsage AFontUsage, QImage &ABitmap, char16_t AChar, const QPoint &APt_LT,
        TGPColor AColor, float AScale, QRect &ABounds, bool bOnlyCalc);

    // The one way every modal form is run: with an answerer installed, the answerer's result;
    // otherwise the form is shown modally (placed as every dialog is) and its result returned.
    static int ExecuteModal(QDialog *AForm);
    // From now on every window of the program but the main window (a modal form, a message box, a
    // file dialog, a tool window, the quick-start window; not menus or tool tips) is placed by
    // PlaceModalForm each time it shows, whoever opened it. Installed by the main window and by the
    // dialogs themselves; installing it again does nothing.
    static void InstallDialogPlacement();
    // A form keeps the size it gave itself (one that gave none takes the size its layout asks for);
    // a form that did not place itself is centred on the main window, whatever its owner; then the
    // form's frame is moved wholly inside the available area of its screen (its left and top edges
    // win when it is larger than that area).
    static void PlaceModalForm(QWidget *AForm);
    // ARect moved by the least that puts it wholly inside AArea (its left and top edges inside
    // when it is larger).
    static QRect KeepInside(const QRect &ARect, const QRect &AArea);
    // An empty function shows the forms again.
    static void SetModalAnswerer(TNbx4ModalAnswerer AAnswerer);
    // Moves a window so that its frame (title bar and borders included) has its top-left corner at
    // AFramePos, also while a window manager has not framed it yet: the window manager is asked to
    // put the frame there, rather than the client area at a place guessed without the frame.
    static void MoveFrameTo(QWidget *AWindow, const QPoint &AFramePos);
    // The frame (title bar and borders) a window has, or will have once the window manager frames
    // it: its own when it is framed, else that of the program's framed windows (the active one
    // first), else none (no window manager frames windows here).
    static QMargins FrameMargins(const QWidget *AWindow);
    // The size of a window's frame: the frame it has once framed, else its size grown by the frame
    // it will have.
    static QSize FrameSize(const QWidget *AWindow);
    // Whether AWindow's frame placed at AFramePos lies wholly inside the available area of the
    // screen there.
    static bool FrameFitsAt(const QWidget *AWindow, const QPoint &AFramePos);
    // The same for a frame of size AFrameSize (the window's at another size).
    static bool FrameFitsAt(const QWidget *AWindow, const QPoint &AFramePos, const QSize &AFrameSize);
    // The one placement of the program's top-level windows (the main window, the tools, the pad,
    // the dialogs), by their frame: the frame goes to AKept when it lies wholly inside the screen's
    // available area there; else to ADefault (the window's own first place) moved by the least
    // that puts it wholly inside (its left and top edges inside when it is larger). Gives the
    // frame's place (the window manager may take the move in its own time).
    static QPoint PlaceWindow(QWidget *AWindow, const std::optional<QPoint> &AKept, const QPoint &ADefault);
};
