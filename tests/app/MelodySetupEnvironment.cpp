// Every main window the app tests make plays into a recording MIDI output that opens at once, so
// that no test waits for a synthesizer or sees its open message. A fixture may put its own output
// in place and puts this one back.

#include "MyUtils.Melody.h"
#include "Nbx4FakeMidi.h"

#include <gtest/gtest.h>

namespace MelodySetupEnvironment_cpp {

namespace {
class TMelodySetupEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        Nbx4MelodySetup() = TrecNbx4MelodySetup {&FDevices, nullptr, [](int32_t) {}, true, {}, {}};
    }
    void TearDown() override { Nbx4MelodySetup() = TrecNbx4MelodySetup(); }

private:
    TRecordingMidiDevices FDevices;
};

[[maybe_unused]] ::testing::Environment *const GMelodySetupEnvironment
    = ::testing::AddGlobalTestEnvironment(new TMelodySetupEnvironment);
} // namespace

} // namespace MelodySetupEnvironment_cpp
