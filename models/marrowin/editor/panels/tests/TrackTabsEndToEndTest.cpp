// The Marrowin's track tabs end to end: linqora-driverd with a simulated
// Marrowin, linqora-engine (master and slave), and in this process the
// Marrowin's processor on the engine with the sound editor in a window. A
// drag on TR 1's harmonics picture through the window's peer reaches the
// unit as a sound value; velocity C pointed at TR 3's band-pass width goes
// as that sound's setup record; a filter type turned on the unit lights its
// button at the next tick. Pictures of the four track tabs for a person to
// look at.
//
// Where the test may (as root), it runs in network and mount namespaces of its
// own, so that the master's port and the semaphore names are its alone.

#include "models/marrowin/editor/panels/SoundEditor.h"

#include "models/marrowin/editor/fm/FmTonePanel.h"
#include "models/marrowin/editor/panels/Filter2Panel.h"
#include "models/marrowin/editor/panels/FilterPanel.h"
#include "models/marrowin/editor/panels/TrackTab.h"
#include "models/marrowin/model/MarrowinAudioProcessor.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"
#include "models/marrowin/model/data/Serializer.h"

#include "editor/components/testsupport/MenuTesting.h"
#include "editor/core/testsupport/HeadlessEngineTestSupport.h"
#include "editor/core/testsupport/ModelOnTheUnit.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"
#include "linqora/testing/SystemTestSupport.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <memory>
#include <string>

namespace linqora::marrowin
{
namespace
{
constexpr uint64_t kUnit = 0x5EED31;
constexpr int kSoundKind = 5;
constexpr int kHarmonicsLq = 161;
constexpr int kFilterTypeLq = 62;
constexpr int kSetupCommand = 0x10;
constexpr int kSoundSetupType = 6;
constexpr int kSoundSetupBytes = 119;
constexpr int kEditorWidth = 1195;
constexpr int kEditorHeight = 745;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

class MarrowinTrackTabsOnTheUnit
    : public ::testing::Test,
      protected editor_core::testing::ModelOnTheUnit<MarrowinAudioProcessor, MarrowinProcessorOptions>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startModel("marrowin", kUnit, getCompatibleProductTypes(), LINQORA_DRIVER_HOST, LINQORA_ENGINE));
        ASSERT_TRUE(until([&] {
            for (int track = 0; track < 4; ++track)
            {
                juce::String name;
                if (! processor->getKit().getSound(track).getStringValue(Sound_Name, name)
                    || name != juce::String(fmt::format("SIM SOUND {}", track + 1)))
                    return false;
            }
            return true;
        })) << transactions();
        editor = std::make_unique<SoundEditor>(*processor);
        ASSERT_TRUE(showInWindow(*editor, kEditorWidth, kEditorHeight));
        tick();
    }

    void TearDown() override
    {
        closeWindow();
        editor.reset();
        stop();
    }

    TrackTab& trackTab(int track)
    {
        editor->getTabs().setCurrentTabIndex(track);
        testsupport::deliverQueuedMessages();
        return *dynamic_cast<TrackTab*>(editor->getTabs().getTabContentComponent(track));
    }

    // A press, a drag by `by` and a release on `on`, through the window's peer.
    void dragThroughPeer(juce::Component& on, juce::Point<int> by)
    {
        auto* peer = window.getPeer();
        ASSERT_NE(peer, nullptr);
        const auto start = window.getLocalPoint(&on, on.getLocalBounds().getCentre()).toFloat();
        const auto send = [&](juce::Point<float> at, juce::ModifierKeys mods) {
            peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at, mods,
                                   juce::MouseInputSource::defaultPressure,
                                   juce::MouseInputSource::defaultOrientation, ++time);
            testsupport::deliverQueuedMessages();
        };
        const juce::ModifierKeys left(juce::ModifierKeys::leftButtonModifier);
        send(start, {});
        send(start, left);
        for (int step = 1; step <= 4; ++step)
            send(start + by.toFloat() * (static_cast<float>(step) / 4.0f), left);
        send(start + by.toFloat(), {});
    }

    juce::int64 time = 1000;
    std::unique_ptr<SoundEditor> editor;
    editor_components::testing::RecordingRunner runner;
    editor_components::ScopedMenuRunner scoped{runner};
};

TEST_F(MarrowinTrackTabsOnTheUnit, ADragOnTheHarmonicsPictureReachesTheUnitAsTrackOnesValue)
{
    auto& tab = trackTab(0);
    auto* synth = dynamic_cast<gui_widgets::FmTonePanel*>(tab.synthSection.getContent());
    ASSERT_NE(synth, nullptr);
    int before = 0;
    ASSERT_TRUE(processor->getKit().getSound(0).getValue(Sound_FmWaveform, before));
    dragThroughPeer(synth->waveformDisplay, {30, -30});
    int after = 0;
    ASSERT_TRUE(processor->getKit().getSound(0).getValue(Sound_FmWaveform, after));
    EXPECT_NE(after, before);
    EXPECT_TRUE(until([&] {
        return editor_core::testing::unitReceivedParameterWith(
            kUnit, {fmt::format("type={}", kSoundKind), "index=0", "keyA=0", fmt::format("keyB={}", kHarmonicsLq)});
    })) << parameters();
}

TEST_F(MarrowinTrackTabsOnTheUnit, VelocityCOnTrackThreesWidthGoesAsOneSoundSetupRecord)
{
    auto& tab = trackTab(2);
    auto* bandpass = dynamic_cast<Filter2Panel*>(tab.baseWidthSection.getContent());
    ASSERT_NE(bandpass, nullptr);
    const auto before = editor_core::testing::unitTransactions(kUnit, kSetupCommand, kSoundSetupType, 2).size();
    int previous = 0;
    ASSERT_TRUE(processor->getKit().getSound(2).getValue(Sound_VelocityCDestination, previous));
    const auto storedBefore = editor_core::testing::unitRecords(kUnit).at({kSoundSetupType, 2});
    editor_components::testing::rightClickThroughPeer(window, bandpass->widthSlider,
                                                      bandpass->widthSlider.getLocalBounds().getCentre(), time);
    ASSERT_EQ(runner.shown, 1);
    runner.answer(122);
    int value = 0;
    ASSERT_TRUE(processor->getKit().getSound(2).getValue(Sound_VelocityCDestination, value));
    EXPECT_EQ(value, 63 << 8);
    ASSERT_TRUE(until([&] {
        return editor_core::testing::unitTransactions(kUnit, kSetupCommand, kSoundSetupType, 2).size() > before;
    })) << transactions();
    const auto records = editor_core::testing::unitTransactions(kUnit, kSetupCommand, kSoundSetupType, 2);
    ASSERT_EQ(records.size(), before + 1) << transactions();
    EXPECT_NE(records.back().find(fmt::format("payloadBytes={} ", kSoundSetupBytes)), std::string::npos)
        << records.back();
    EXPECT_NE(records.back().find("outcome=ok"), std::string::npos) << records.back();
    // Stored on the unit, the record differs in the one destination byte: it
    // now holds slot 63's position in the stored sound.
    const int change = soundPositionOfSlot(63) - soundPositionOfSlot(previous >> 8);
    ASSERT_NE(change, 0);
    EXPECT_TRUE(until([&] {
        const auto stored = editor_core::testing::unitRecords(kUnit).at({kSoundSetupType, 2});
        return stored.first == storedBefore.first
               && static_cast<int>(stored.second) - static_cast<int>(storedBefore.second) == change;
    })) << fmt::format("{}", fmt::join(driverhost::testing::reportValues(kUnit, "record"), "\n"));
}

TEST_F(MarrowinTrackTabsOnTheUnit, AFilterTypeTurnedOnTheUnitRelightsTheTypeButtonsNextTick)
{
    auto& tab = trackTab(0);
    auto* filter = dynamic_cast<FilterPanel*>(tab.filterSection.getContent());
    ASSERT_NE(filter, nullptr);
    driverhost::testing::expectControl(fmt::format("set-param {:x} {} 0 {} {}", kUnit, kSoundKind, kFilterTypeLq, 2 << 8));
    ASSERT_TRUE(until([&] {
        int type = 0;
        return processor->getKit().getSound(0).getValue(Sound_FilterType, type) && type == 2 << 8;
    }));
    tick();
    EXPECT_EQ(filter->getFilterType(), filter_type::kHighPass2);
    EXPECT_EQ(filter->typeLabel.getText(), "High-Pass 2");
    for (auto& [button, type] : filter->typeSelector.entries)
        EXPECT_EQ(button->getToggleState(), type == filter_type::kHighPass2) << type;
}

TEST_F(MarrowinTrackTabsOnTheUnit, PicturesOfTheFourTrackTabs)
{
    const juce::File folder(LINQORA_TRACK_TAB_PICTURES);
    for (int track = 0; track < 4; ++track)
    {
        auto& tab = trackTab(track);
        tick();
        testsupport::writeAndCheckPicture(tab, folder, "track-tab-" + juce::String(track + 1) + ".png");
    }
}
} // namespace
} // namespace linqora::marrowin
