// The Marrowin II's machine panels end to end: linqora-driverd with a
// simulated Marrowin II, linqora-engine (master and slave), and in this
// process the Marrowin II's processor on the engine with the machine panel
// host of track index 1 in a window. The unit rewriting that track's sound
// setup with another machine switches the shown panel at the next tick; a
// slider of the shown panel dragged through the window's peer reaches the
// unit as that track's sound value.
//
// Where the test may (as root), it runs in network and mount namespaces of its
// own, so that the master's port and the semaphore names are its alone.

#include "models/marrowin2/editor/MachinePanel.h"

#include "models/marrowin2/editor/SwarmerPanel.h"
#include "models/marrowin2/editor/WavetonePanel.h"
#include "models/marrowin2/model/Marrowin2AudioProcessor.h"
#include "models/marrowin2/model/data/ParameterIdentifiers.h"
#include "models/marrowin2/model/data/StorageByteOrder.h"

#include "editor/core/testsupport/HeadlessEngineTestSupport.h"
#include "editor/core/testsupport/ModelOnTheUnit.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/PeerGestures.h"
#include "linqora/testing/SystemTestSupport.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>

namespace linqora::marrowin2
{
namespace
{
constexpr uint64_t kUnit = 0x5EED42;
constexpr int kTrack = 1;
constexpr int kSoundKind = 5;
constexpr int kSoundSetupType = 6;
constexpr int kWidth = 914;
constexpr int kHeight = 346;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

class Marrowin2MachinePanelOnTheUnit
    : public ::testing::Test,
      protected editor_core::testing::ModelOnTheUnit<Marrowin2AudioProcessor, Marrowin2ProcessorOptions>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startModel("marrowin2", kUnit, getCompatibleProductTypes(), LINQORA_DRIVER_HOST, LINQORA_ENGINE));
        ASSERT_TRUE(until([&] {
            juce::String name;
            int machine = -1;
            return sound().getStringValue(Sound_Name, name) && name == "SIM SOUND 2"
                   && sound().getValue(Sound_MachineType, machine);
        })) << transactions();
        host = std::make_unique<MachinePanel>(*processor, sound());
        host->setWatchedParameter(Sound_MachineType.toString());
        ASSERT_TRUE(showInWindow(*host, kWidth, kHeight));
        tick();
    }

    void TearDown() override
    {
        closeWindow();
        host.reset();
        stop();
    }

    Ferrowane::Sound& sound() { return processor->getKit().getSound(kTrack); }

    // The unit stores the track's sound setup with another machine and
    // tells the editor to read it again.
    void unitSwitchesMachine(int machine)
    {
        auto setup = sound().makeSetupRecord();
        ASSERT_TRUE(setup.has_value());
        setup->machineType = static_cast<int8_t>(machine);
        Ferrowane::LqAsyncSoundSetupData onTheWire{};
        Ferrowane::byteSwapSoundSetup(*setup, onTheWire);
        const auto* bytes = reinterpret_cast<const uint8_t*>(&onTheWire);
        std::string hex;
        for (size_t i = 0; i < sizeof(onTheWire); ++i)
            hex += fmt::format("{:02x}", bytes[i]);
        driverhost::testing::expectControl(fmt::format("record {:x} {} {} {}", kUnit, kSoundSetupType, kTrack, hex));
        driverhost::testing::expectControl(
            fmt::format("notify {:x} {} {} {} 0 0", kUnit, kSoundSetupType, kTrack, kTrack));
    }

    int shownMachine() const
    {
        for (const auto& [type, panel] : host->getPanels())
            if (panel->isVisible())
                return type;
        return -1;
    }

    std::unique_ptr<MachinePanel> host;
};

TEST_F(Marrowin2MachinePanelOnTheUnit, TheUnitsNewMachineShowsItsPanelAtTheNextTick)
{
    ASSERT_EQ(shownMachine(), kWavetoneMachine) << "the simulated track 2 plays the wavetone";
    unitSwitchesMachine(kSwarmerMachine);
    ASSERT_TRUE(until([&] {
        int machine = -1;
        return sound().getValue(Sound_MachineType, machine) && machine == kSwarmerMachine;
    })) << transactions();
    EXPECT_EQ(shownMachine(), kWavetoneMachine) << "not before the tick";
    tick();
    EXPECT_EQ(shownMachine(), kSwarmerMachine);
}

TEST_F(Marrowin2MachinePanelOnTheUnit, ASliderOfTheShownPanelDraggedReachesTheUnitAsTheTracksSoundValue)
{
    unitSwitchesMachine(kSwarmerMachine);
    ASSERT_TRUE(until([&] {
        tick();
        return shownMachine() == kSwarmerMachine;
    })) << transactions();
    auto* swarmer = dynamic_cast<SwarmerPanel*>(host->getPanel(kSwarmerMachine));
    ASSERT_NE(swarmer, nullptr);
    const auto info = sound().getParameterInfo(Sound_SwarmerAnimation);
    ASSERT_TRUE(info.has_value());
    auto& slider = swarmer->animation;
    const double before = slider.getValue();
    const auto centre = slider.getLocalBounds().getCentre();
    ASSERT_TRUE(testsupport::dragThroughPeer(window, slider, centre, slider, centre.translated(0, -40)));
    ASSERT_NE(slider.getValue(), before) << "the drag did not move the slider";
    int sent = 0;
    ASSERT_TRUE(sound().getValue(Sound_SwarmerAnimation, sent));
    EXPECT_EQ(sent, static_cast<int>(slider.getValue()));
    EXPECT_TRUE(until([&] {
        return editor_core::testing::unitReceivedParameterWith(
            kUnit, {fmt::format("type={}", kSoundKind), fmt::format("index={}", kTrack), fmt::format("keyA={}", kTrack),
                    fmt::format("keyB={}", info->deviceParameterId), fmt::format("value={}", sent)});
    })) << parameters();
}
} // namespace
} // namespace linqora::marrowin2
