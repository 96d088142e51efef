// The keyboard piano: key tables, the normalised key codes and the application-wide key filter.

#include "MyUtils.LumetraKey.h"

#include "Nbx4.KeyInput.h"
#include "Nbx4.KeyRepeatFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {
// Left-hand keyboard: the bottom, home, top and digit rows of the main block.
constexpr std::array<TLumetraKeyItem, TLumetraKey::LeftKBCount> LeftKBTable = [] {
    // Keys and Notes run in parallel, row by row. Each row starts an octave above the one below it
    // (Z 36, A 48, Q 60, 1 72), so the rows overlap: K and Q both give 60. A note therefore does
    // not identify a key; the KeyIndex does.
    constexpr uint16_t Keys[] = {'Z', 'X', 'C', 'V', 'B', 'N', 'M', 188, 190, 191, //
        'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', 186, 222, //
        'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', 219, 221, //
        '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 189, 187};
    // The brackets give 78 and 80 (not 77 and 79).
    constexpr int32_t Notes[] = {36, 38, 40, 41, 43, 45, 47, 48, 50, 52, //
        48, 50, 52, 53, 55, 57, 59, 60, 62, 64, 65, //
        60, 62, 64, 65, 67, 69, 71, 72, 74, 76, 78, 80, //
        72, 74, 76, 77, 79, 81, 83, 84, 86, 88, 89, 91};
    std::array<TLumetraKeyItem, TLumetraKey::LeftKBCount> R {};
    // KeyIndex equals the position in the table, which lets a found index be used directly on the
    // table and on the key-down flags. As this runs at compile time, a list shorter than the count
    // fails to build.
    for (int32_t i = 0; i < TLumetraKey::LeftKBCount; ++i) R[i] = {Keys[i], Notes[i], i};
    return R;
}();

// Right-hand keyboard: the arrow block and the numeric pad.
constexpr std::array<TLumetraKeyItem, TLumetraKey::RightKBCount> RightKBTable = [] {
    // Starts with the arrow block in LumetraVK codes (Left, Down, Right, Up); NumEnter and
    // PadClear stand further on. PadClear, 101, is entry 11 and gives note 67.
    constexpr uint16_t Keys[]
        = {130, 129, 131, 128, 96, 110, 124, 97, 98, 99, 100, 101, 102, 103, 104, 105, 107, 144, 111, 106, 109};
    constexpr int32_t Notes[] = {48, 50, 52, 53, 55, 57, 59, 60, 62, 64, 65, 67, 69, 71, 72, 74, 76, 77, 79, 81, 83};
    std::array<TLumetraKeyItem, TLumetraKey::RightKBCount> R {};
    for (int32_t i = 0; i < TLumetraKey::RightKBCount; ++i) R[i] = {Keys[i], Notes[i], i};
    return R;
}();

// Shared by every TLumetraKey, since the KeyStatus methods are static; HandleKeyEvent sets and
// clears them by KeyIndex.
std::array<bool, TLumetraKey::LeftKBCount> LeftKBDown {};
std::array<bool, TLumetraKey::RightKBCount> RightKBDown {};

template <size_t N>
int32_t FindKey(const std::array<TLumetraKeyItem, N> &ATable, uint16_t AKey)
{
    for (const TLumetraKeyItem &Item : ATable)
        if (Item.Key == AKey) return Item.KeyIndex;
    return -1;
}

template <size_t N>
int32_t FindDown(const std::array<bool, N> &AFlags)
{
    // Gives the lowest index that is down, not the key pressed last.
    for (size_t i = 0; i < N; ++i)
        if (AFlags[i]) return int32_t(i);
    return -1;
}
} // namespace

TLumetraKey::TLumetraKey(QObject *AOwner)
    : QObject(AOwner)
{
}

TLumetraKey::~TLumetraKey()
{
    SetEnabled(false);
}

void TLumetraKey::SetEnabled(bool AValue)
{
    // Keeps installs and removals paired: asking for the present state again does nothing, which
    // also makes the destructor's call harmless when the piano was never enabled.
    if (AValue == FEnabled) return;
    FEnabled = AValue;
    // Without an application object there is nothing to put the filter on or take it from; only
    // the flag changes.
    if (!QCoreApplication::instance()) return;
    if (AValue) {
        // A held key sounds once: its repeats arrive marked, whatever the window system did.
        Nbx4InstallKeyRepeatFilter();
        QCoreApplication::instance()->installEventFilter(this);
    } else
        QCoreApplication::instance()->removeEventFilter(this);
}

int32_t TLumetraKey::FindKey_LeftKB(uint16_t AKey)
{
    return FindKey(LeftKBTable, AKey);
}

int32_t TLumetraKey::FindKey_RightKB(uint16_t AKey)
{
    return FindKey(RightKBTable, AKey);
}

int32_t TLumetraKey::GetNoteIndexFromKeyIndex_LeftKB(int32_t AKeyIndex)
{
    // An index of -1 gives note -1, so the result of a failed search can be passed in unchecked.
    return AKeyIndex >= 0 && AKeyIndex < LeftKBCount ? LeftKBTable[AKeyIndex].NoteIndex : -1;
}

int32_t TLumetraKey::GetNoteIndexFromKeyIndex_RightKB(int32_t AKeyIndex)
{
    return AKeyIndex >= 0 && AKeyIndex < RightKBCount ? RightKBTable[AKeyIndex].NoteIndex : -1;
}

const std::array<TLumetraKeyItem, TLumetraKey::LeftKBCount> &TLumetraKey::LeftKB()
{
    return LeftKBTable;
}

const std::array<TLumetraKeyItem, TLumetraKey::RightKBCount> &TLumetraKey::RightKB()
{
    return RightKBTable;
}

void TLumetraKey::KeyStatus_Clear_All()
{
    KeyStatus_Clear_LeftKB();
    KeyStatus_Clear_RightKB();
}

void TLumetraKey::KeyStatus_Clear_LeftKB()
{
    LeftKBDown.fill(false);
}

void TLumetraKey::KeyStatus_Clear_RightKB()
{
    RightKBDown.fill(false);
}

int32_t TLumetraKey::KeyStatus_FindKeyDown_LeftKB()
{
    return FindDown(LeftKBDown);
}

int32_t TLumetraKey::KeyStatus_FindKeyDown_RightKB()
{
    return FindDown(RightKBDown);
}

uint16_t TLumetraKey::NormalizeKey(const QKeyEvent *AEvent)
{
    if (!AEvent) return 0;
    // Qt reports the same key() for an arrow of the pad and one of the arrow block; this modifier
    // tells them apart. Pad arrows break out of the switch and get their code from the translator.
    const bool bPad = AEvent->modifiers() & Qt::KeypadModifier;
    switch (AEvent->key()) {
    // The arrow block (the pad's arrows are pad digits, see below).
    case Qt::Key_Left:
        if (!bPad) return LumetraVK::Left;
        break;
    case Qt::Key_Up:
        if (!bPad) return LumetraVK::Up;
        break;
    case Qt::Key_Right:
        if (!bPad) return LumetraVK::Right;
        break;
    case Qt::Key_Down:
        if (!bPad) return LumetraVK::Down;
        break;
    case Qt::Key_Return:
    // The modifier decides, not which of the two Qt names arrived; only NumEnter is a sound key,
    // MainEnter is in neither table.
    case Qt::Key_Enter: return bPad ? LumetraVK::NumEnter : LumetraVK::MainEnter;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return LumetraVK::Tab;
    case Qt::Key_Space: return LumetraVK::Space;
    case Qt::Key_Clear: return LumetraVK::PadClear;
    default: break;
    }
    // The translator gives the pad's digit codes with Num Lock on or off.
    TNbx4KeyShift AShift = 0;
    // AShift is filled only because the call needs it; the shift state plays no part in the
    // piano's code.
    return uint16_t(Nbx4KeyFromEvent(AEvent, AShift));
}

bool TLumetraKey::HandleKeyEvent(QKeyEvent *AEvent)
{
    // A held key repeats as release and press pairs: only its first press and last release count.
    if (AEvent->isAutoRepeat()) return true;
    const bool bDown = AEvent->type() == QEvent::KeyPress;
    const uint16_t Key = NormalizeKey(AEvent);
    FEventTick = -1;
    bool bAtLeftKB = true;
    // No code stands in both tables, so the order of the two searches does not affect the result.
    int32_t KeyIndex = FindKey_LeftKB(Key);
    if (KeyIndex < 0) {
        bAtLeftKB = false;
        KeyIndex = FindKey_RightKB(Key);
    }
    // Other keys are reported on the press only, and code 0 not at all; the event is eaten in
    // every case.
    if (Key == 0 || KeyIndex < 0) {
        if (bDown && Key != 0 && FOnOtherKey) FOnOtherKey(Key);
        return true;
    }
    const int32_t Note
        = bAtLeftKB ? GetNoteIndexFromKeyIndex_LeftKB(KeyIndex) : GetNoteIndexFromKeyIndex_RightKB(KeyIndex);
    // The flag changes before the handler is called, so a handler asking
    // KeyStatus_FindKeyDown_LeftKB or its right-hand twin sees the state after this event.
    if (bDown) {
        (bAtLeftKB ? LeftKBDown[KeyIndex] : RightKBDown[KeyIndex]) = true;
        if (FOnSoundKeyDown) FOnSoundKeyDown(Note, Key, bAtLeftKB, KeyIndex, 0);
    } else {
        (bAtLeftKB ? LeftKBDown[KeyIndex] : RightKBDown[KeyIndex]) = false;
        int32_t NewNote = -1;
        // With FForSpeaker set, releasing X while Z is held would find index 0 and report note 36
        // as NewNote. The released key's flag is already down by then, so it cannot find itself.
        // Otherwise NewNote stays -1.
        if (FForSpeaker) {
            const int32_t Held = bAtLeftKB ? KeyStatus_FindKeyDown_LeftKB() : KeyStatus_FindKeyDown_RightKB();
            NewNote = bAtLeftKB ? GetNoteIndexFromKeyIndex_LeftKB(Held) : GetNoteIndexFromKeyIndex_RightKB(Held);
        }
        if (FOnSoundKeyUp) FOnSoundKeyUp(Note, Key, bAtLeftKB, KeyIndex, NewNote);
    }
    return true;
}

bool TLumetraKey::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    switch (AEvent->type()) {
    case QEvent::ShortcutOverride:
        // Accepted, the override keeps every shortcut from firing; the key press that follows is
        // eaten below.
        AEvent->accept();
        return true;
    case QEvent::KeyPress:
    // Only these two types reach the cast, and both are QKeyEvent; HandleKeyEvent returns true,
    // which stops the event before its target.
    case QEvent::KeyRelease: return HandleKeyEvent(static_cast<QKeyEvent *>(AEvent));
    default: return QObject::eventFilter(AWatched, AEvent);
    }
}
