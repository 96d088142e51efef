#pragma once
// A source of played notes for the windows that listen to the user's playing: the computer
// keyboard used as a piano (MyUtils.LumetraKey.h) or a MIDI input port (MidiIn.h). Both report
// through the same three events; tests put a source of their own in their place.

#include <cstdint>
#include <functional>

// A sound key went down or up: its MIDI note, key code, whether it lies on the left-hand keyboard
// (the main block), its index in its keyboard's table, and a note still held (-1 when none).
using TLumetraSoundKeyEvent
    = std::function<void(int32_t NoteIndex, uint16_t Key, bool bAtLeftKB, int32_t KeyIndex, int32_t NewNoteIndex)>;
// Any other key went down (its normalised code).
using TLumetraOtherKeyEvent = std::function<void(uint16_t Key)>;

class TNbx4NoteInputSource
{
public:
    virtual ~TNbx4NoteInputSource() = default;

    virtual bool GetEnabled() const = 0;
    virtual void SetEnabled(bool AValue) = 0;
    // The steady-clock millisecond at which the event being reported was played; -1 when it is now
    // (the computer keyboard reports at once, a MIDI port through the event queue).
    int64_t EventTick() const { return FEventTick; }

    TLumetraSoundKeyEvent FOnSoundKeyDown;
    TLumetraSoundKeyEvent FOnSoundKeyUp;
    TLumetraOtherKeyEvent FOnOtherKey;

protected:
    int64_t FEventTick = -1;
};
