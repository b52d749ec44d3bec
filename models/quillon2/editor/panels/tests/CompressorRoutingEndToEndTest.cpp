// The compressor routing matrix end to end: linqora-driverd with a simulated
// Quillon II, linqora-engine (master and slave), and in this process the
// Quillon II's processor on a real engine link, without a window. A click on
// a track's button reaches the unit as the FX track's setup record carrying
// the whole new mask.
//
// Where the test may (as root), it runs in network and mount namespaces of its
// own, so that the master's port and the semaphore names are its alone.

#include "models/quillon2/editor/panels/SendFxPage.h"

#include "editor/core/testsupport/HeadlessEngineTestSupport.h"
#include "editor/core/testsupport/ModelOnTheUnit.h"
#include "models/quillon2/editor/adapters/Quillon2GuiParameter.h"
#include "models/quillon2/model/Quillon2AudioProcessor.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include "linqora/testing/MessagePump.h"
#include "linqora/testing/SystemTestSupport.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace linqora::quillon2
{
namespace
{
constexpr uint64_t kUnit = 0x5EED2D;
// The FX track's setup record: its type and the track's index.
constexpr int kFxSetupRecord = 10;
constexpr int kFxTrack = 16;
constexpr int kSetupCommand = 0x10;
constexpr int kMidiMachine = 5;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

// The report's 16-bit sum of a mask sent as four bytes.
unsigned byteSumOf(std::uint32_t mask)
{
    return ((mask >> 24) & 0xFF) + ((mask >> 16) & 0xFF) + ((mask >> 8) & 0xFF) + (mask & 0xFF);
}

class Quillon2RoutingOnTheUnit
    : public ::testing::Test,
      protected editor_core::testing::ModelOnTheUnit<Quillon2AudioProcessor, Quillon2ProcessorOptions>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startModel("quillon2", kUnit, getCompatibleProductTypes(), LINQORA_DRIVER_HOST, LINQORA_ENGINE));
    }

    void TearDown() override
    {
        panel.reset();
        stop();
    }

    std::shared_ptr<GuiParameterIfc> make(editor_core::MachineDataObject& data, const juce::Identifier& id)
    {
        return std::make_shared<Quillon2GuiParameter<Quillon2AudioProcessor>>(*processor, data, id);
    }

    std::vector<std::string> fxSetupRecords() const
    {
        return editor_core::testing::unitTransactions(kUnit, kSetupCommand, kFxSetupRecord, kFxTrack);
    }

    std::unique_ptr<gui_widgets::CompressorRoutingPanel> panel;
};

TEST_F(Quillon2RoutingOnTheUnit, AClickOnATrackReachesTheUnitAsTheFxSetupRecordWithTheWholeMask)
{
    // The open's reads bring the FX track's setup, mask and all.
    ASSERT_TRUE(until([&] {
        return editor_core::testing::unitReadRequests(kUnit).count({kFxSetupRecord, kFxTrack}) > 0;
    })) << transactions();
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    tick();
    const auto before = fxSetupRecords().size();

    auto& fx = processor->getKit().getFx();
    std::vector<std::shared_ptr<GuiParameterIfc>> machines;
    for (int track = 0; track < kTrackCount; ++track)
        machines.push_back(make(processor->getKit().getSound(track), Sound_MachineType));
    panel = std::make_unique<gui_widgets::CompressorRoutingPanel>(
        make(fx, FX_IdCompressorRoutingMask), make(fx, FX_ExtInDualMono), machines, kMidiMachine);
    panel->setSize(560, 170);
    tick();

    int shown = 0;
    ASSERT_TRUE(fx.getValue(FX_IdCompressorRoutingMask, shown));
    auto& trackOne = *panel->matrix.buttonsById.at(0).button;
    ASSERT_EQ(trackOne.getToggleState(), (shown & 1) != 0);
    const auto sent = static_cast<std::uint32_t>(shown) ^ 1u;

    trackOne.onClick();
    ASSERT_TRUE(until([&] { return fxSetupRecords().size() > before; })) << transactions();
    const auto record = fxSetupRecords().back();
    EXPECT_NE(record.find("payloadBytes=4 "), std::string::npos) << record;
    EXPECT_NE(record.find(fmt::format("sum={} ", byteSumOf(sent))), std::string::npos) << record;
    EXPECT_NE(record.find("outcome=ok"), std::string::npos) << record;
    int stored = 0;
    ASSERT_TRUE(fx.getValue(FX_IdCompressorRoutingMask, stored));
    EXPECT_EQ(static_cast<std::uint32_t>(stored), sent);
}
} // namespace
} // namespace linqora::quillon2
