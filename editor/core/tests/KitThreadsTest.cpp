// The threads of a kit with its FX track and sounds beside the settings.

#include "editor/core/KitThreads.h"

#include <gtest/gtest.h>

#include <array>

namespace linqora::editor_core
{
namespace
{
class Object : public MachineDataObject
{
public:
    bool transmitValueToMachine(const juce::Identifier&, int) override { return false; }
    bool transmitToMachine(const juce::Identifier&) override { return false; }
};

struct KitObject : Object
{
    Object& getFx() { return fx; }
    Object& getSound(int track) { return sounds.at(static_cast<size_t>(track)); }
    StoppedFirst<Object> fx;
    std::array<StoppedFirst<Object>, 3> sounds;
};
using Kit = StoppedFirst<KitObject>;

TEST(KitThreads, StartAndStopReachTheKitItsFxItsSoundsAndTheSettings)
{
    Kit kit;
    StoppedFirst<Object> settings;
    auto running = [&] {
        std::vector<bool> states{kit.isThreadRunning(), kit.fx.isThreadRunning(), settings.isThreadRunning()};
        for (auto& sound : kit.sounds)
            states.push_back(sound.isThreadRunning());
        return states;
    };

    // Stopping what never ran is no error.
    stopKitThreads(kit, 3, settings);
    startKitThreads(kit, 3, settings);
    EXPECT_EQ(running(), std::vector<bool>(6, true));
    stopKitThreads(kit, 3, settings);
    EXPECT_EQ(running(), std::vector<bool>(6, false));

    // Only the first `sounds` sounds.
    startKitThreads(kit, 2, settings);
    EXPECT_EQ(running(), (std::vector<bool>{true, true, true, true, true, false}));
    stopKitThreads(kit, 2, settings);
    EXPECT_EQ(running(), std::vector<bool>(6, false));
}
} // namespace
} // namespace linqora::editor_core
