// The FX track's compressor panel of a processor against the real programs:
// linqora-driverd serving a simulated Quillon and linqora-engine as the
// master. A threshold dragged with the pointer reaches the unit as the FX
// track's parameter entry, and a gain reduction in the unit's private frames
// fills the meter at the panel's next timer callback.

#include "models/quillon/editor/panels/CompressorPanel.h"

#include "editor/core/testsupport/HeadlessEngineTestSupport.h"
#include "editor/core/testsupport/PlayingHost.h"
#include "linqora/testing/PeerGestures.h"
#include "linqora/testing/SystemTestSupport.h"
#include "models/quillon/editor/common/testsupport/QuillonOnTheUnit.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"
#include "models/quillon/model/data/ParameterTable.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace linqora::quillon
{
namespace
{
constexpr uint64_t kUnit = 0x5EED31;
constexpr int kFxKind = 8;
constexpr int kFxTrack = 16;
constexpr int kThresholdRow = 86;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

// Whether the unit took a parameter entry with all these fields.
bool unitReceived(const std::vector<std::string>& fields)
{
    return editor_core::testing::unitReceivedParameterWith(kUnit, fields);
}

std::string hexOf(const std::vector<uint8_t>& bytes)
{
    std::string hex;
    for (const auto byte : bytes)
        hex += fmt::format("{:02x}", byte);
    return hex;
}

class QuillonCompressorOnTheUnit : public ::testing::Test, protected testing::QuillonOnTheUnit
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start(kUnit, LINQORA_DRIVER_HOST, LINQORA_ENGINE));
        host = std::make_unique<editor_core::testing::PlayingHost>(*processor);
        compressor = std::make_unique<CompressorPanel>(*processor, processor->getKit().getFx(), kFxTrack);
        compressor->listenToParameters();
        // The test calls the panel's timer itself: its pumps would run it.
        compressor->stopTimer();
        compressor->setHue(12);
        ASSERT_TRUE(showInWindow(*compressor, 571, 218));
    }

    void TearDown() override
    {
        host.reset();
        closeWindow();
        compressor.reset();
        stop();
    }

    std::unique_ptr<editor_core::testing::PlayingHost> host;
    std::unique_ptr<CompressorPanel> compressor;
};

TEST_F(QuillonCompressorOnTheUnit, ADraggedThresholdReachesTheUnitAndItsGainReductionFillsTheMeter)
{
    auto& fx = processor->getKit().getFx();
    // The open's reads bring the unit's FX track.
    ASSERT_TRUE(until([&] {
        int threshold = -1;
        return fx.getValue(FX_CompressorThreshold, threshold);
    }));
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    tick();
    const double before = compressor->thresholdKnob.getValue();

    // Up the knob: a rotary drag raises the value.
    auto& knob = compressor->thresholdKnob;
    const auto centre = knob.getLocalBounds().getCentre();
    ASSERT_TRUE(testsupport::dragThroughPeer(window, knob, centre, knob, centre.translated(0, -40), 8));
    ASSERT_NE(knob.getValue(), before);
    const int sent = static_cast<int>(knob.getValue()) * 256;
    EXPECT_TRUE(until([&] {
        return unitReceived({fmt::format("type={}", kFxKind), fmt::format("index={}", kFxTrack),
                             fmt::format("keyB={}", getParamMapEntry(kThresholdRow).objectId),
                             fmt::format("value={}", sent)});
    })) << parameters();

    // A frame beside the unit's audio with a gain reduction of 14500, once
    // that audio reaches the processor.
    ASSERT_TRUE(streams()) << "frames written " << processor->getInputStream().getFramesWritten();
    std::vector<uint8_t> frame(80, 0);
    frame[0] = 0xE0;
    frame[4] = 1; // the sequence number
    frame[70] = 0x38;
    frame[71] = 0xA4;
    frame[79] = 0xEF;
    driverhost::testing::expectControl(fmt::format("realtime {:x} {}", kUnit, hexOf(frame)));
    ASSERT_TRUE(until([&] { return processor->getRealtimeStates().compressorValue.load() == 14500; }))
        << "frames " << processor->getRealtimeStates().frames.load() << " buffer "
        << processor->getDeviceLink().getBufferSize();
    EXPECT_FLOAT_EQ(compressor->meter.getLevel(), 0.0f) << "not before the timer";
    compressor->timerCallback();
    EXPECT_FLOAT_EQ(compressor->meter.getLevel(), 0.5f);
    EXPECT_EQ(compressor->meter.barHeight(), compressor->meter.getHeight() / 2);
}
} // namespace
} // namespace linqora::quillon
