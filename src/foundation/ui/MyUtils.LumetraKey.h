#pragma once
// The computer keyboard as two small pianos: 45 keys of the main block (the left-hand keyboard) and
// 21 keys of the numeric pad and the arrow block (the right-hand keyboard), each giving a MIDI note.
// While enabled it filters every key event of the application before any window sees it: key
// presses, releases and shortcut overrides are all eaten, so neither typing nor menu shortcuts reach
// the windows; it reports sound keys and other keys through its three events instead. Disabling
// removes the filter, and the keys reach the windows again. GUI thread only.

#include "MyUtils.NoteInput.h"

#include <QObject>

#include <array>
#include <cstdint>

class QKeyEvent;

// The codes the piano gives beside the translator's (Nbx4.KeyInput.h): the arrow block, the main
// Enter, Tab and Space get codes of their own, so that they are never taken for pad keys.
namespace LumetraVK {
inline constexpr uint16_t Up = 128, Down = 129, Left = 130, Right = 131;
inline constexpr uint16_t PadClear = 101, NumEnter = 124, MainEnter = 125, Tab = 126, Space = 127;
} // namespace LumetraVK

struct TLumetraKeyItem
{
    uint16_t Key = 0; // key code
    int32_t NoteIndex = -1; // MIDI note
    int32_t KeyIndex = -1; // the entry's own index
};

class TLumetraKey : public QObject, public TNbx4NoteInputSource
{
public:
    static constexpr int32_t LeftKBCount = 45;
    static constexpr int32_t RightKBCount = 21;

    explicit TLumetraKey(QObject *AOwner = nullptr);
    ~TLumetraKey() override;

    bool GetEnabled() const override { return FEnabled; }
    void SetEnabled(bool AValue) override;

    // The KeyIndex of a key code, -1 when the keyboard has no such key.
    static int32_t FindKey_LeftKB(uint16_t AKey);
    static int32_t FindKey_RightKB(uint16_t AKey);
    // The note of a KeyIndex, -1 outside the keyboard.
    static int32_t GetNoteIndexFromKeyIndex_LeftKB(int32_t AKeyIndex);
    static int32_t GetNoteIndexFromKeyIndex_RightKB(int32_t AKeyIndex);
    static const std::array<TLumetraKeyItem, LeftKBCount> &LeftKB();
    static const std::array<TLumetraKeyItem, RightKBCount> &RightKB();

    // The key-down flags of both keyboards.
    static void KeyStatus_Clear_All();
    static void KeyStatus_Clear_LeftKB();
    static void KeyStatus_Clear_RightKB();
    // The first KeyIndex whose key is down, -1 when none.
    static int32_t KeyStatus_FindKeyDown_LeftKB();
    static int32_t KeyStatus_FindKeyDown_RightKB();

    // The code of a key event as the piano sees it: the translator's code with the numeric pad the
    // same with Num Lock on or off, and the piano's own codes for the arrow block, the main Enter,
    // Tab, Space and Clear. 0 for a key it does not know.
    static uint16_t NormalizeKey(const QKeyEvent *AEvent);

    // Reports a key as the filter does; True when the event is the piano's (always, for key events).
    bool HandleKeyEvent(QKeyEvent *AEvent);

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    bool FEnabled = false;
    // With it, a key's release would report another key of its keyboard still held; never set.
    bool FForSpeaker = false;
};
