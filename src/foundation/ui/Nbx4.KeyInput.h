#pragma once
// Keys as the editor's key tables name them: a virtual-key code and the set of held modifiers
// {Shift, Ctrl, Alt}, compared as a whole set (Ctrl+Z does not match Ctrl+Shift+Z). One translator
// turns a Qt key event into that pair. Also the presses of a note button, which, like a key, enters
// its note once for each real press.

#include <Qt>

#include <cstdint>
#include <functional>

class QAbstractButton;
class QKeyEvent;

// The held modifiers, a set of these flags.
enum TNbx4KeyShiftFlag : uint8_t
{
    kssShift = 1,
    kssCtrl = 2,
    kssAlt = 4
};
using TNbx4KeyShift = uint8_t;

// The key codes the tables use.
namespace Nbx4VK {
inline constexpr int32_t Back = 0x08, Tab = 0x09, Clear = 0x0C, Return = 0x0D, CapsLock = 0x14, Escape = 0x1B,
                         Space = 0x20, Prior = 0x21, Next = 0x22, End = 0x23, Home = 0x24, Left = 0x25, Up = 0x26,
                         Right = 0x27, Down = 0x28, Insert = 0x2D, Delete = 0x2E;
inline constexpr int32_t Num0 = 0x60, Multiply = 0x6A, Add = 0x6B, Subtract = 0x6D, Decimal = 0x6E, Divide = 0x6F;
inline constexpr int32_t F1 = 0x70, NumEnter = 124, NumLock = 0x90;
inline constexpr int32_t Semicolon = 0xBA, Equal = 0xBB, Comma = 0xBC, Minus = 0xBD, Period = 0xBE, Slash = 0xBF,
                         Grave = 0xC0, BracketLeft = 0xDB, Backslash = 0xDC, BracketRight = 0xDD, Quote = 0xDE;
inline constexpr bool IsArrow(int32_t AKey) { return AKey >= Left && AKey <= Down; }
} // namespace Nbx4VK

// The code and modifier set of a key event; 0 for a key the tables do not know. A shifted symbol
// is mapped back to its key by the US layout ("#" is Shift+3); the numeric pad's navigation keys
// (NumLock off) give the pad's digit codes, its Enter NumEnter.
int32_t Nbx4KeyFromEvent(const QKeyEvent *AEvent, TNbx4KeyShift &AShift);

// Makes AButton act on the real presses of the left mouse button: ADown at each press, with the
// modifiers held at it (the second press of a double click is a press too), AUp at each release.
// Unlike the button's own pressed and released signals, a held pointer sliding off the button and
// back on calls neither; other buttons of the mouse call neither. A click without the mouse (the
// keyboard, an accessibility tool) calls ADown and AUp at once.
void Nbx4WatchButtonPresses(QAbstractButton *AButton, std::function<void(Qt::KeyboardModifiers)> ADown,
    std::function<void()> AUp);
