// A Torvasse track's sample panel of a processor against the real programs:
// linqora-driverd serving a simulated Torvasse and linqora-engine as the
// master. The unit's settings list its sample slots, whose names and
// waveform overviews the editor then fetches; the panel shows the chosen
// slot's, and a slot chosen in the drop-down reaches the unit as the sound's
// parameter entry.
//
// As root the test runs in network and mount namespaces of its own (the
// display's socket stays reachable through the shared /tmp); the master gets
// a port of its own either way.

#include "models/torvasse/editor/panels/SamplePanel.h"

#include "editor/core/testsupport/HeadlessEngineTestSupport.h"
#include "linqora/testing/SystemTestSupport.h"
#include "models/torvasse/editor/common/testsupport/TorvasseOnTheUnit.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace linqora::torvasse
{
namespace
{
constexpr uint64_t kUnit = 0x5EED25;
constexpr int kTrack = 1;
constexpr int kSoundKind = 5;
// The sample slot's parameter on the unit.
constexpr int kSampleSlotId = 52;
// What the simulated unit keeps in slot 1: its first sample file, whose
// overview decays from full scale.
constexpr const char* kSlotOneName = "KICK 1.WAV";
constexpr int kSlotOneHash = 0x1F2E3D01;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

class SamplePanelOnTheUnit : public ::testing::Test, protected testing::TorvasseOnTheUnit
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start(kUnit, LINQORA_DRIVER_HOST, LINQORA_ENGINE));
        auto& sound = processor->getKit().getSound(kTrack);
        panel = std::make_unique<SamplePanel>(*processor, sound, "Sound_SampleSlot", kTrack);
        panel->bindParameters();
        panel->setHue(10);
        ASSERT_TRUE(showInWindow(*panel, 676, 192));
    }

    void TearDown() override
    {
        closeWindow();
        panel.reset();
        stop();
    }

    // Ticks the update timer until the condition holds.
    bool tickUntil(const std::function<bool()>& done)
    {
        return until([&] {
            tick();
            return done();
        });
    }

    std::unique_ptr<SamplePanel> panel;
};

TEST_F(SamplePanelOnTheUnit, TheSlotsSampleIsShownAndAChosenSlotReachesTheUnit)
{
    auto& settings = processor->getSettings();
    auto& sound = processor->getKit().getSound(kTrack);
    // The open's reads: the sound, the settings, then each slot's name and
    // overview.
    ASSERT_TRUE(tickUntil([&] {
        int slot = -1;
        juce::String name;
        const juce::ScopedLock lock(settings.getWaveformCache().getLock());
        return sound.getValue(Sound_SampleSlot, slot) && settings.getSampleName(1, name) &&
               settings.getWaveformCache().contains(kSlotOneHash);
    })) << transactions();

    // Slot 1 chosen, the panel shows its name and waveform.
    panel->slotBox.combo.setSelectedId(2, juce::sendNotificationSync);
    ASSERT_TRUE(tickUntil([&] {
        return panel->slotBox.combo.getText() == juce::String("001: ") + kSlotOneName &&
               panel->graph.overview.has_value();
    })) << panel->slotBox.combo.getText();
    ASSERT_EQ(panel->graph.overview->size(), 360u);
    EXPECT_EQ(panel->graph.overview->front(), (Torvasse::SampleWaveformCache::Point{-127, 127}));
    EXPECT_GT(panel->graph.overview->front().high, (*panel->graph.overview)[300].high) << "it decays";
    EXPECT_DOUBLE_EQ(panel->slotKnob.getValue(), 1.0);

    // Slot 2 chosen: the sound's entry on the unit.
    panel->slotBox.combo.setSelectedId(3, juce::sendNotificationSync);
    int stored = -1;
    ASSERT_TRUE(sound.getValue(Sound_SampleSlot, stored));
    EXPECT_EQ(stored, 512);
    EXPECT_TRUE(until([&] {
        return editor_core::testing::unitReceivedParameter(
            kUnit,
            fmt::format("type={} index={} keyA={} keyB={} value={}", kSoundKind, kTrack, kTrack, kSampleSlotId, 512));
    })) << parameters();
    ASSERT_TRUE(tickUntil([&] { return panel->slotKnob.getValue() == 2.0; }));
    EXPECT_TRUE(panel->graph.overview.has_value()) << "slot 2's overview is fetched too";
}
} // namespace
} // namespace linqora::torvasse
