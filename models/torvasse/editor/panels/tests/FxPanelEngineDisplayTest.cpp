// The FX track's compressor panel of a processor against the real programs:
// linqora-driverd serving a simulated Torvasse and linqora-engine as the
// master. A ratio clicked with the pointer reaches the unit as the FX
// track's parameter entry, and a ratio the unit sets lights its button at
// the update timer's next tick.

#include "models/torvasse/editor/panels/CompressorPanel.h"

#include "editor/core/testsupport/HeadlessEngineTestSupport.h"
#include "linqora/testing/PeerGestures.h"
#include "linqora/testing/SystemTestSupport.h"
#include "models/torvasse/editor/common/testsupport/TorvasseOnTheUnit.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>

namespace linqora::torvasse
{
namespace
{
constexpr uint64_t kUnit = 0x5EED25;
constexpr int kFxKind = 8;
constexpr int kFxTrack = 12;
constexpr int kRatioId = 126;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

// Whether the unit took a parameter entry with all these fields.
bool unitReceived(const std::vector<std::string>& fields)
{
    return editor_core::testing::unitReceivedParameterWith(kUnit, fields);
}

class TorvasseFxPanelOnTheUnit : public ::testing::Test, protected testing::TorvasseOnTheUnit
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start(kUnit, LINQORA_DRIVER_HOST, LINQORA_ENGINE));
        compressor = std::make_unique<CompressorPanel>(*processor, processor->getKit().getFx(), kFxTrack);
        compressor->bindParameters();
        compressor->setHue(10);
        ASSERT_TRUE(showInWindow(*compressor, 396, 396));
    }

    void TearDown() override
    {
        closeWindow();
        compressor.reset();
        stop();
    }

    std::unique_ptr<CompressorPanel> compressor;
};

TEST_F(TorvasseFxPanelOnTheUnit, AClickedRatioReachesTheUnitAndTheUnitsRatioLightsItsButton)
{
    auto& fx = processor->getKit().getFx();
    // The open's reads bring the unit's FX track.
    ASSERT_TRUE(until([&] {
        int ratio = -1;
        return fx.getValue(FX_CompressorRatio, ratio);
    }));
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    tick();
    int before = -1;
    ASSERT_TRUE(fx.getValue(FX_CompressorRatio, before));
    if (before == 2 << 8)
    {
        // From elsewhere first, so that the click is a change.
        fx.setValueFromGui(FX_CompressorRatio, 0);
        tick();
    }

    auto& button = *compressor->ratioSelector.buttons[2];
    ASSERT_EQ(button.getButtonText(), "1:8");
    const auto centre = button.getLocalBounds().getCentre();
    ASSERT_TRUE(testsupport::dragThroughPeer(window, button, centre, button, centre, 1));
    EXPECT_TRUE(until([&] {
        return unitReceived({fmt::format("type={}", kFxKind), fmt::format("index={}", kFxTrack),
                             fmt::format("keyB={}", kRatioId), "value=512"});
    })) << parameters();

    driverhost::testing::expectControl(
        fmt::format("set-param {:x} {} {} {} {}", kUnit, kFxKind, kFxTrack, kRatioId, 3 << 8));
    ASSERT_TRUE(until([&] {
        int stored = -1;
        return fx.getValue(FX_CompressorRatio, stored) && stored == 3 << 8;
    }));
    EXPECT_FALSE(compressor->ratioSelector.buttons[3]->getToggleState()) << "not before the tick";
    tick();
    EXPECT_TRUE(compressor->ratioSelector.buttons[3]->getToggleState());
    EXPECT_EQ(compressor->ratioSelector.buttons[3]->getButtonText(), "MAX");
    EXPECT_FALSE(compressor->ratioSelector.buttons[2]->getToggleState());
    EXPECT_EQ(compressor->kneeGraph.ratioIndex, 3);
}
} // namespace
} // namespace linqora::torvasse
