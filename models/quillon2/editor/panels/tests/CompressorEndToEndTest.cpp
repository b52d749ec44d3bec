// The compressor's meter end to end: linqora-driverd with a simulated
// Quillon II, linqora-engine (master and slave), and in this process the
// Quillon II's processor on the engine as a plug-in's would be, without a
// window.
// A private packet the unit sends reaches the processor's realtime states,
// and the panel's next meter tick shows its reduction.
//
// Where the test may (as root), it runs in network and mount namespaces of its
// own, so that the master's port and the semaphore names are its alone.

#include "models/quillon2/editor/panels/CompressorPanel.h"

#include "editor/components/testsupport/CaptureTesting.h"
#include "editor/core/testsupport/ProcessorOnTheEngine.h"
#include "models/quillon2/model/Quillon2AudioProcessor.h"
#include "platform/driverhost/testsupport/ControlTestSupport.h"

#include "linqora/testing/MessagePump.h"
#include "linqora/testing/SystemTestSupport.h"
#include "linqora/testing/TimedRun.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace linqora::quillon2
{
namespace
{
using namespace std::chrono_literals;
using testsupport::pumpMessagesUntil;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

constexpr uint64_t kUnit = 0x5EED2C;

// A private packet of the unit carrying `value` as its shared 16-bit value
// (big-endian at bytes 71 and 72).
std::string realtimeCommand(uint16_t value)
{
    std::vector<uint8_t> packet(80, 0);
    packet[0] = 0xE0;
    packet[4] = 1;  // the packet counter
    packet[54] = 2; // the track values are nobody's
    packet[71] = static_cast<uint8_t>(value >> 8);
    packet[72] = static_cast<uint8_t>(value & 0xFF);
    packet[79] = 0xEF;
    std::string hex;
    for (const auto byte : packet)
        hex += fmt::format("{:02x}", byte);
    return fmt::format("realtime {:x} {}", kUnit, hex);
}

TEST(Quillon2CompressorEndToEnd, AUnitsReductionOfHalfScaleFillsHalfTheMeterAtItsNextTick)
{
    testsupport::runTimed(2, [] {
        editor_components::testing::CountingUnitEngine engine;
        ASSERT_TRUE(engine.start(LINQORA_DRIVER_HOST, LINQORA_ENGINE, fmt::format("quillon2:{:x}", kUnit)));
        {
            // The decoder's thread fills the realtime states.
            auto processor = editor_core::testing::makeProcessorOnTheEngine<Quillon2AudioProcessor>(
                getCompatibleProductTypes(), engine.port, Quillon2AudioProcessor::Options{true});
            processor->prepareToPlay(48000.0, 128);

            auto panel = std::make_unique<gui_widgets::CompressorPanel>(
                *processor, processor->getKit().getFx(),
                gui_widgets::makeReductionProvider(processor->getRealtimeStates()));
            // The test gives the meter its ticks; the panel's own timer would
            // also fire while the messages are pumped below.
            panel->stopTimer();
            panel->setSize(664, 300);
            ASSERT_EQ(panel->meter.getHeight(), 268);
            panel->timerCallback();
            ASSERT_EQ(panel->meter.barHeight(), 0);

            // The unit passes packets on once the engine streams it; until
            // then a packet may be dropped, so it is sent again.
            const auto& states = processor->getRealtimeStates();
            bool arrived = false;
            for (int attempt = 0; attempt < 30 && ! arrived; ++attempt)
            {
                driverhost::testing::expectControl(realtimeCommand(14500));
                arrived = pumpMessagesUntil([&] { return states.packetValue.load() == 14500; }, 1000ms);
            }
            ASSERT_TRUE(arrived) << engine.host->output() << engine.master->output();
            EXPECT_EQ(panel->meter.barHeight(), 0) << "the meter waits for its tick";
            panel->timerCallback();
            EXPECT_FLOAT_EQ(panel->meter.getLevel(), 0.5f);
            EXPECT_EQ(panel->meter.barHeight(), 134);

            panel.reset();
            processor->getDeviceLink().shutdown();
            processor.reset();
        }
        engine.stop();
    });
}
} // namespace
} // namespace linqora::quillon2
