// The Marrowin II's track page end to end: linqora-driverd with a simulated
// Marrowin II, linqora-engine (master and slave), and in this process the
// Marrowin II's processor on the engine with the page of track index 1 in a
// window. "Clear" reaches the unit as the header-only clear of the track; a
// layer mask click sends the kit setup, then the voice configuration; the
// unit's new voice configuration moves the VOICE page's fader at the next
// tick.
//
// Where the test may (as root), it runs in network and mount namespaces of its
// own, so that the master's port and the semaphore names are its alone.

#include "models/marrowin2/editor/TrackTab.h"

#include "models/marrowin2/editor/tests/PageRig.h"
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
constexpr uint64_t kUnit = 0x5EED43;
constexpr int kTrack = 1;
constexpr int kClearCommand = 0x42;
constexpr int kSoundType = 4;
constexpr int kKitSetupType = Ferrowane::Kit::kKitSetupRecordType;
constexpr int kVoiceConfigType = Ferrowane::Kit::kVoiceConfigRecordType;
constexpr int kWidth = 1195;
constexpr int kHeight = 715;
constexpr int kLayerPage = 3;
constexpr int kVoicePage = 1;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

// The index in the unit's transaction report of the first line holding every
// field, or -1.
int firstTransactionWith(uint64_t unit, const std::vector<std::string>& fields)
{
    const auto lines = driverhost::testing::reportValues(unit, "transaction");
    for (size_t i = 0; i < lines.size(); ++i)
        if (std::all_of(fields.begin(), fields.end(), [&](const std::string& field) {
                return (" " + lines[i] + " ").find(" " + field + " ") != std::string::npos;
            }))
            return static_cast<int>(i);
    return -1;
}

class Marrowin2TrackPageOnTheUnit
    : public ::testing::Test,
      protected editor_core::testing::ModelOnTheUnit<Marrowin2AudioProcessor, Marrowin2ProcessorOptions>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startModel("marrowin2", kUnit, getCompatibleProductTypes(), LINQORA_DRIVER_HOST, LINQORA_ENGINE));
        ASSERT_TRUE(until([&] {
            juce::String name;
            int steal = 0;
            return sound().getStringValue(Sound_Name, name) && name == "SIM SOUND 2"
                   && processor->getKit().getValue(Kit_VoiceAllocationVoiceSteal, steal);
        })) << transactions();
        page = std::make_unique<TrackTab>(*processor, sound());
        ASSERT_TRUE(showInWindow(*page, kWidth, kHeight));
        tick();
    }

    void TearDown() override
    {
        closeWindow();
        page.reset();
        stop();
    }

    Ferrowane::Sound& sound() { return processor->getKit().getSound(kTrack); }

    bool clickThroughPeer(juce::Component& target)
    {
        const auto centre = target.getLocalBounds().getCentre();
        return testsupport::dragThroughPeer(window, target, centre, target, centre, 1);
    }

    std::unique_ptr<TrackTab> page;
};

TEST_F(Marrowin2TrackPageOnTheUnit, ClearReachesTheUnitAsTheHeaderOnlyClearOfTheTrack)
{
    ASSERT_TRUE(clickThroughPeer(page->presetPanel->clearButton));
    EXPECT_TRUE(until([&] {
        return ! editor_core::testing::unitTransactions(kUnit, kClearCommand, kSoundType, kTrack).empty();
    })) << transactions();
    for (const auto& line : editor_core::testing::unitTransactions(kUnit, kClearCommand, kSoundType, kTrack))
        EXPECT_NE(line.find("payloadBytes=0 "), std::string::npos) << line;
}

TEST_F(Marrowin2TrackPageOnTheUnit, ALayerMaskClickSendsTheKitSetupThenTheVoiceConfiguration)
{
    page->setupSection.setCurrentTabIndex(kLayerPage);
    auto& target = page->layerSetup->layerMask.getButton(5);
    ASSERT_TRUE(target.isShowing());
    ASSERT_TRUE(clickThroughPeer(target));
    const auto setup = [&] {
        return firstTransactionWith(kUnit, {fmt::format("type={}", kKitSetupType), "payloadBytes=80"});
    };
    const auto voice = [&] {
        return firstTransactionWith(kUnit, {fmt::format("type={}", kVoiceConfigType), "payloadBytes=65"});
    };
    ASSERT_TRUE(until([&] { return setup() >= 0 && voice() >= 0; })) << transactions();
    EXPECT_LT(setup(), voice());
    int mask = 0;
    ASSERT_TRUE(processor->getKit().getValue(Kit_LayerMask2, mask));
    EXPECT_EQ(mask & (1 << 5), 1 << 5);
}

TEST_F(Marrowin2TrackPageOnTheUnit, TheUnitsVoiceConfigurationMovesTheVoiceFaderAtTheNextTick)
{
    page->setupSection.setCurrentTabIndex(kVoicePage);
    auto& fader = page->voiceSetup->voiceAmountSlider.getSlider();
    auto record = processor->getKit().makeVoiceConfig();
    const int amount = static_cast<int>(fader.getValue()) == 6 ? 5 : 6;
    record.tracks[kTrack][1] = static_cast<uint8_t>((record.tracks[kTrack][1] & 0x80) | (amount - 1));
    Ferrowane::LqAsyncKitVoiceConfigData onTheWire{};
    Ferrowane::copyKitVoiceConfigMessage(record, onTheWire);
    driverhost::testing::expectControl(
        fmt::format("record {:x} {} 0 {}", kUnit, kVoiceConfigType, editor_core::testing::controlHex(onTheWire)));
    driverhost::testing::expectControl(fmt::format("notify {:x} {} 0 0 0 0", kUnit, kVoiceConfigType));
    ASSERT_TRUE(until([&] {
        int stored = 0;
        return processor->getKit().getValue(Kit_VoiceAmount2, stored) && stored == amount;
    })) << transactions();
    EXPECT_NE(static_cast<int>(fader.getValue()), amount) << "not before the tick";
    tick();
    EXPECT_EQ(static_cast<int>(fader.getValue()), amount);
}
} // namespace
} // namespace linqora::marrowin2
