// The translator from Qt key events to key codes and modifier sets.

#include "Nbx4.KeyInput.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

namespace {
// A symbol typed with Shift on the US layout, and the key that types it.
struct TShiftedKey
{
    // Qt reports the symbol that was typed, not the key: Shift+3 on a US layout arrives as
    // Key_NumberSign.
    int QtKey;
    // The code of the key without Shift; the lookup adds the Shift flag itself.
    int32_t Code;
};
// Digit keys have their character as code, the same value that Qt's own digit keys carry, so "#"
// and "3" both end in '3'.
constexpr TShiftedKey ShiftedKeys[] = {{Qt::Key_Exclam, '1'}, {Qt::Key_At, '2'}, {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'}, {Qt::Key_Percent, '5'}, {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'}, {Qt::Key_ParenLeft, '9'}, {Qt::Key_ParenRight, '0'}, {Qt::Key_Underscore, Nbx4VK::Minus},
    {Qt::Key_Plus, Nbx4VK::Equal}, {Qt::Key_AsciiTilde, Nbx4VK::Grave}, {Qt::Key_BraceLeft, Nbx4VK::BracketLeft},
    {Qt::Key_BraceRight, Nbx4VK::BracketRight}, {Qt::Key_Bar, Nbx4VK::Backslash}, {Qt::Key_Colon, Nbx4VK::Semicolon},
    {Qt::Key_QuoteDbl, Nbx4VK::Quote}, {Qt::Key_Less, Nbx4VK::Comma}, {Qt::Key_Greater, Nbx4VK::Period},
    {Qt::Key_Question, Nbx4VK::Slash}};

// Keys typed without Shift.
struct TPlainKey
{
    int QtKey;
    int32_t Code;
};
// Several Qt keys may share a code: Return and Enter, Tab and Backtab. Keys flagged as belonging
// to the numeric pad are looked up in PadKeys first.
constexpr TPlainKey PlainKeys[] = {{Qt::Key_Semicolon, Nbx4VK::Semicolon}, {Qt::Key_Equal, Nbx4VK::Equal},
    {Qt::Key_Comma, Nbx4VK::Comma}, {Qt::Key_Minus, Nbx4VK::Minus}, {Qt::Key_Period, Nbx4VK::Period},
    {Qt::Key_Slash, Nbx4VK::Slash}, {Qt::Key_QuoteLeft, Nbx4VK::Grave}, {Qt::Key_BracketLeft, Nbx4VK::BracketLeft},
    {Qt::Key_Backslash, Nbx4VK::Backslash}, {Qt::Key_BracketRight, Nbx4VK::BracketRight},
    {Qt::Key_Apostrophe, Nbx4VK::Quote}, {Qt::Key_Backspace, Nbx4VK::Back}, {Qt::Key_Tab, Nbx4VK::Tab},
    {Qt::Key_Backtab, Nbx4VK::Tab}, {Qt::Key_Clear, Nbx4VK::Clear}, {Qt::Key_Return, Nbx4VK::Return},
    {Qt::Key_Enter, Nbx4VK::Return}, {Qt::Key_CapsLock, Nbx4VK::CapsLock}, {Qt::Key_Escape, Nbx4VK::Escape},
    {Qt::Key_Space, Nbx4VK::Space}, {Qt::Key_PageUp, Nbx4VK::Prior}, {Qt::Key_PageDown, Nbx4VK::Next},
    {Qt::Key_End, Nbx4VK::End}, {Qt::Key_Home, Nbx4VK::Home}, {Qt::Key_Left, Nbx4VK::Left}, {Qt::Key_Up, Nbx4VK::Up},
    {Qt::Key_Right, Nbx4VK::Right}, {Qt::Key_Down, Nbx4VK::Down}, {Qt::Key_Insert, Nbx4VK::Insert},
    {Qt::Key_Delete, Nbx4VK::Delete}, {Qt::Key_NumLock, Nbx4VK::NumLock}};

// The numeric pad: its navigation keys (NumLock off) and operators.
constexpr TPlainKey PadKeys[] = {{Qt::Key_PageUp, Nbx4VK::Num0 + 9}, {Qt::Key_PageDown, Nbx4VK::Num0 + 3},
    {Qt::Key_End, Nbx4VK::Num0 + 1}, {Qt::Key_Home, Nbx4VK::Num0 + 7}, {Qt::Key_Left, Nbx4VK::Num0 + 4},
    {Qt::Key_Up, Nbx4VK::Num0 + 8}, {Qt::Key_Right, Nbx4VK::Num0 + 6}, {Qt::Key_Down, Nbx4VK::Num0 + 2},
    {Qt::Key_Insert, Nbx4VK::Num0}, {Qt::Key_Delete, Nbx4VK::Decimal}, {Qt::Key_Clear, Nbx4VK::Num0 + 5},
    {Qt::Key_Enter, Nbx4VK::NumEnter}, {Qt::Key_Return, Nbx4VK::NumEnter}, {Qt::Key_Asterisk, Nbx4VK::Multiply},
    {Qt::Key_Plus, Nbx4VK::Add}, {Qt::Key_Minus, Nbx4VK::Subtract}, {Qt::Key_Period, Nbx4VK::Decimal},
    {Qt::Key_Comma, Nbx4VK::Decimal}, {Qt::Key_Slash, Nbx4VK::Divide}};
} // namespace

// Tries the pad, then the ranges that can be computed, then the tables. AShift is set on every
// path, even for a null event or an unknown key, so callers must test the returned code. Modifiers
// other than Shift, Ctrl and Alt are not reported.
int32_t Nbx4KeyFromEvent(const QKeyEvent *AEvent, TNbx4KeyShift &AShift)
{
    AShift = 0;
    if (!AEvent) return 0;
    const Qt::KeyboardModifiers M = AEvent->modifiers();
    if (M & Qt::ShiftModifier) AShift |= kssShift;
    if (M & Qt::ControlModifier) AShift |= kssCtrl;
    if (M & Qt::AltModifier) AShift |= kssAlt;
    const int K = AEvent->key();

    // Must come before the general lookup, as both tables hold keys such as PageUp: with the pad
    // flag it gives Num0 + 9, without it Prior. A pad key missing from PadKeys falls through to
    // the lookups below.
    if (M & Qt::KeypadModifier) {
        if (K >= Qt::Key_0 && K <= Qt::Key_9) return Nbx4VK::Num0 + (K - Qt::Key_0);
        for (const TPlainKey &P : PadKeys)
            if (P.QtKey == K) return P.Code;
    }
    if (K >= Qt::Key_A && K <= Qt::Key_Z) return K; // the codes agree
    if (K >= Qt::Key_0 && K <= Qt::Key_9) return K;
    // F5 gives 0x70 + 4 = 0x74. The range must end at F12, because F13 would give 124, the code of
    // NumEnter.
    if (K >= Qt::Key_F1 && K <= Qt::Key_F12) return Nbx4VK::F1 + (K - Qt::Key_F1);
    // Backtab is Qt's key for Shift+Tab. The flag makes it the Tab code with Shift, even if the
    // event's modifiers lack it.
    if (K == Qt::Key_Backtab) AShift |= kssShift;
    for (const TPlainKey &P : PlainKeys)
        if (P.QtKey == K) return P.Code;
    for (const TShiftedKey &S : ShiftedKeys)
        if (S.QtKey == K) {
            // Set even when the user's layout types the symbol without Shift, so that "#" reads as
            // Shift+3 everywhere.
            AShift |= kssShift;
            return S.Code;
        }
    return 0;
}

namespace {
// Sees the button's mouse events before the button does and passes them all on. As a child of the
// button it is destroyed with it.
class TButtonPressWatcher : public QObject
{
public:
    TButtonPressWatcher(QAbstractButton *AButton, std::function<void(Qt::KeyboardModifiers)> ADown, std::function<void()> AUp)
        : QObject(AButton)
        , FDown(std::move(ADown))
        , FUp(std::move(AUp))
    {
        // A press without the mouse (the keyboard's Space, an accessibility tool's click) is a
        // press and its release at once; the click a mouse release ends in was taken at the press.
        connect(AButton, &QAbstractButton::clicked, this, [this] {
            // The button emits clicked while it handles the mouse release. The flag is still set
            // then, so the press is not reported a second time.
            if (FbMouseRelease) return;
            if (FDown) FDown(QGuiApplication::keyboardModifiers());
            if (FUp) FUp();
        });
    }

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        const QEvent::Type T = AEvent->type();
        // Qt sends the second press of a double click as MouseButtonDblClick instead of
        // MouseButtonPress. Leaving it out would give one press and two releases.
        if ((T == QEvent::MouseButtonPress || T == QEvent::MouseButtonDblClick || T == QEvent::MouseButtonRelease)
            && static_cast<QMouseEvent *>(AEvent)->button() == Qt::LeftButton) {
            if (T == QEvent::MouseButtonRelease) {
                if (FUp) FUp();
                // The button's own handling of this release, which follows, may click it.
                FbMouseRelease = true;
                // The zero timer fires once control is back in the event loop, after the button
                // has handled the release. It also clears the flag when the pointer was let go
                // outside the button and no click came, so a later keyboard click still counts.
                QTimer::singleShot(0, this, [this] { FbMouseRelease = false; });
            } else if (FDown)
                FDown(static_cast<QMouseEvent *>(AEvent)->modifiers());
        }
        // The base class returns false, so the button goes on to handle the event as usual.
        return QObject::eventFilter(AWatched, AEvent);
    }

private:
    // Either function may be empty; each is tested before its call.
    std::function<void(Qt::KeyboardModifiers)> FDown;
    std::function<void()> FUp;
    bool FbMouseRelease = false; // a mouse release is being handled
};
} // namespace

void Nbx4WatchButtonPresses(
    QAbstractButton *AButton, std::function<void(Qt::KeyboardModifiers)> ADown, std::function<void()> AUp)
{
    // Installing a filter does not pass ownership; the parent given to the watcher does. A second
    // call for the same button adds a second watcher, and both report each press. A null button is
    // ignored.
    if (AButton) AButton->installEventFilter(new TButtonPressWatcher(AButton, std::move(ADown), std::move(AUp)));
}
