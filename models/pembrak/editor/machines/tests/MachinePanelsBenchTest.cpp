// What the machine panels of a whole kit cost on the message thread: every
// panel the factories build, for each of the twelve sound tracks, all alive at
// once as the synth pages keep them. One update-timer tick walks every
// panel's watched values; one modulation tick is every panel's own timer.
// Both run without a change to show, the common case, and must not allocate.

#include "models/pembrak/editor/machines/MachinePanel.h"

#include "editor/core/tests/AllocationCounter.h"
#include "models/pembrak/editor/common/testsupport/PembrakProcessorRig.h"
#include "models/pembrak/model/data/MachineTypes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace linqora::pembrak
{
namespace
{
TEST(MachinePanelsBench, KitOfPanelsTicksWithoutAllocating)
{
    testing::PembrakRig rig;
    std::vector<std::unique_ptr<MachinePanel>> panels;
    for (int track = 0; track < 12; ++track)
        for (int type = 0; type < kMachineTypeCount; ++type)
        {
            auto panel = makeAnalogMachinePanel(type, *rig.processor, track);
            if (panel == nullptr)
                panel = makeDigitalMachinePanel(type, *rig.processor, track);
            if (panel == nullptr)
                continue;
            panel->setSize(800, 200);
            panels.push_back(std::move(panel));
        }
    ASSERT_FALSE(panels.empty());
    auto& updates = rig.processor->getMachineDataUpdateTimer();
    updates.timerCallback(); // the first tick shows every value
    for (auto& panel : panels)
        panel->timerCallback();

    constexpr int kTicks = 200;
    using Clock = std::chrono::steady_clock;
    const auto measure = [&](auto&& tick, std::size_t& allocations) {
        const editor_core::testing::AllocationCounter counter;
        const auto start = Clock::now();
        for (int i = 0; i < kTicks; ++i)
            tick();
        const auto micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kTicks;
        allocations = counter.count();
        return micros;
    };
    std::size_t updateAllocations = 0;
    std::size_t modulationAllocations = 0;
    const double updateMicros = measure([&] { updates.timerCallback(); }, updateAllocations);
    const double modulationMicros = measure(
        [&] {
            for (auto& panel : panels)
                panel->timerCallback();
        },
        modulationAllocations);
    std::printf("%zu panels: update tick %.1f us, %.2f allocations; modulation tick %.1f us, %.2f allocations\n",
                panels.size(), updateMicros, static_cast<double>(updateAllocations) / kTicks, modulationMicros,
                static_cast<double>(modulationAllocations) / kTicks);
    ::testing::Test::RecordProperty("panels", static_cast<int>(panels.size()));
    ::testing::Test::RecordProperty("update_tick_us", juce::String(updateMicros, 1).toStdString());
    ::testing::Test::RecordProperty("modulation_tick_us", juce::String(modulationMicros, 1).toStdString());
    EXPECT_EQ(updateAllocations, 0u);
    EXPECT_EQ(modulationAllocations, 0u);
}
} // namespace
} // namespace linqora::pembrak
