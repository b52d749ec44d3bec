// A Torvasse machine panel of a processor against the real programs:
// linqora-driverd serving a simulated Torvasse and linqora-engine as the
// master, which starts the unit's slave. A knob turned with the pointer's
// events reaches the unit as its sound's parameter entry; a value the unit
// sets moves the knob.
//
// As root the test runs in network and mount namespaces of its own (the
// display's socket stays reachable through the shared /tmp); the master gets
// a port of its own either way.

#include "models/torvasse/editor/machine-panels/BassDrumPanels.h"

#include "editor/core/testsupport/HeadlessEngineTestSupport.h"
#include "linqora/testing/PeerGestures.h"
#include "linqora/testing/SystemTestSupport.h"
#include "models/torvasse/editor/common/testsupport/TorvasseOnTheUnit.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <chrono>
#include <cmath>

namespace linqora::torvasse
{
namespace
{
using namespace std::chrono_literals;

constexpr uint64_t kUnit = 0x5EED23;
constexpr int kTrack = 0;
constexpr int kSoundKind = 5;
// BD Hard's Decay Time on the unit.
constexpr int kDecayTimeId = 133;
constexpr size_t kDecayTimeColumn = 3;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

class MachinePanelOnTheUnit : public ::testing::Test, protected testing::TorvasseOnTheUnit
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start(kUnit, LINQORA_DRIVER_HOST, LINQORA_ENGINE));
        menu = std::make_unique<ModulationPopupMenu>(processor->getKit(), kTrack, true);
        panel = std::make_unique<BassDrumHardPanel>(*processor, kTrack, *menu);
        ASSERT_TRUE(showInWindow(*panel, 800, 90));
    }

    void TearDown() override
    {
        closeWindow();
        panel.reset();
        menu.reset();
        stop();
    }

    std::unique_ptr<ModulationPopupMenu> menu;
    std::unique_ptr<BassDrumHardPanel> panel;
};

TEST_F(MachinePanelOnTheUnit, ADraggedKnobReachesTheUnitAndTheUnitsValueMovesIt)
{
    auto& knob = *panel->getControl(kDecayTimeColumn);
    auto& sound = processor->getKit().getSound(kTrack);
    // The open's reads bring the unit's sound of track 0, a BD Hard.
    ASSERT_TRUE(until([&] {
        int machine = -1;
        return sound.getValue(Sound_MachineType, machine) && machine == BassDrumHardPanel::kMachine
               && sound.getParameterInfo(Sound_BdHardDecayTime);
    }));
    ASSERT_TRUE(testsupport::deliverQueuedMessages());

    // Dragged up through the window's peer to 100: a knob spans its range
    // in 250 pixels of drag.
    const double before = knob.getValue();
    const int pixels = static_cast<int>(std::lround((100.0 - before) / 127.0 * 250.0));
    const auto centre = knob.getLocalBounds().getCentre();
    ASSERT_TRUE(testsupport::dragThroughPeer(window, knob, centre, knob, centre.translated(0, -pixels)));
    ASSERT_DOUBLE_EQ(knob.getValue(), 100.0) << "from " << before << " by " << pixels << " pixels";
    EXPECT_TRUE(until([&] {
        return editor_core::testing::unitReceivedParameter(
            kUnit, fmt::format("type={} index={} keyA={} keyB={} value=25600", kSoundKind, kTrack, kTrack,
                               kDecayTimeId));
    })) << parameters();

    // A value the unit sets reaches the sound and moves the knob at the
    // update timer's next tick (the timer runs only under an open editor, so
    // the test ticks it).
    driverhost::testing::expectControl(
        fmt::format("set-param {:x} {} {} {} {}", kUnit, kSoundKind, kTrack, kDecayTimeId, 0x1500));
    ASSERT_TRUE(until([&] {
        int stored = -1;
        return sound.getValue(Sound_BdHardDecayTime, stored) && stored == 0x1500;
    }));
    EXPECT_DOUBLE_EQ(knob.getValue(), 100.0);
    tick();
    EXPECT_DOUBLE_EQ(knob.getValue(), 0x15);
    EXPECT_FLOAT_EQ(static_cast<widgets::BaseKnob&>(knob).changeHighlight, 1.0f);
}
} // namespace
} // namespace linqora::torvasse
