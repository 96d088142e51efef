// Notes from a MIDI input: messages from another thread reach the GUI thread in order, with the
// time they were played.

#include "MidiIn.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <thread>

namespace MidiInTest_cpp {

TEST(MidiInTest, MessagesFromAnotherThreadBecomeKeysOnTheGuiThreadWithTheirTimes)
{
    TMidiInSource Source;
    std::vector<std::tuple<char, int32_t, int64_t>> Reports;
    const std::thread::id Gui = std::this_thread::get_id();
    Source.FOnSoundKeyDown = [&](int32_t ANote, uint16_t, bool bLeft, int32_t, int32_t) {
        EXPECT_EQ(std::this_thread::get_id(), Gui);
        EXPECT_FALSE(bLeft);
        Reports.emplace_back('d', ANote, Source.EventTick());
    };
    Source.FOnSoundKeyUp = [&](int32_t ANote, uint16_t, bool, int32_t, int32_t) {
        Reports.emplace_back('u', ANote, Source.EventTick());
    };
    Source.SetEnabled(true);
    std::thread Player([&] {
        Source.Receive(0x90, 60, 100, 10); // note-on
        Source.Receive(0xB0, 7, 100, 11); // a controller: nothing
        Source.Receive(0x93, 60, 0, 20); // velocity 0 is a note-off, on any channel
        Source.Receive(0x90, 62, 90, 30);
        Source.Receive(0x80, 62, 64, 40);
    });
    Player.join();
    EXPECT_TRUE(Reports.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(Reports, (std::vector<std::tuple<char, int32_t, int64_t>> {
                           {'d', 60, 10}, {'u', 60, 20}, {'d', 62, 30}, {'u', 62, 40}}));
    EXPECT_EQ(Source.EventTick(), -1);

    Source.SetEnabled(false);
    Source.Receive(0x90, 64, 100, 50);
    QCoreApplication::processEvents();
    EXPECT_EQ(Reports.size(), 4u);
}

} // namespace MidiInTest_cpp
