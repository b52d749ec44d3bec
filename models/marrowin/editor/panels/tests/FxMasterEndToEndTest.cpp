// The Marrowin's FX/MASTER tab end to end: linqora-driverd with a simulated
// Marrowin, linqora-engine (master and slave), and in this process the
// Marrowin's processor on the engine with the sound editor in a window. The
// reverb's global-mode switch clicked through the window's peer reaches the
// unit as the settings' mask; a mask set on the unit turns the switches and
// goes nowhere else; a realtime frame's voice mask fills the voice viewer's
// cells at its next tick. Pictures of the tab for a person to look at.
//
// Where the test may (as root), it runs in network and mount namespaces of its
// own, so that the master's port and the semaphore names are its alone.

#include "models/marrowin/editor/panels/KitTab.h"
#include "models/marrowin/editor/panels/SoundEditor.h"

#include "models/marrowin/model/MarrowinAudioProcessor.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"

#include "editor/components/testsupport/MenuTesting.h"
#include "editor/core/testsupport/HeadlessEngineTestSupport.h"
#include "editor/core/testsupport/ModelOnTheUnit.h"
#include "editor/core/testsupport/PlayingHost.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"
#include "linqora/testing/SystemTestSupport.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

namespace linqora::marrowin
{
namespace
{
constexpr uint64_t kUnit = 0x5EED32;
constexpr int kSettingsKind = 26;
constexpr int kGlobalModeLq = 17;
constexpr int kEditorWidth = 1195;
constexpr int kEditorHeight = 745;
constexpr int kFrameBytes = 80;
constexpr int kVoiceMaskByte = 62;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

std::string hexOf(const std::vector<uint8_t>& bytes)
{
    std::string hex;
    for (const auto byte : bytes)
        hex += fmt::format("{:02x}", byte);
    return hex;
}

// Whether the unit took the settings' global mode mask with this value.
bool unitTookMask(int mask)
{
    return editor_core::testing::unitReceivedParameterWith(
        kUnit, {fmt::format("type={}", kSettingsKind), fmt::format("keyB={}", kGlobalModeLq),
                fmt::format("value={}", mask)});
}

class MarrowinFxMasterOnTheUnit
    : public ::testing::Test,
      protected editor_core::testing::ModelOnTheUnit<MarrowinAudioProcessor, MarrowinProcessorOptions>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startModel("marrowin", kUnit, getCompatibleProductTypes(), LINQORA_DRIVER_HOST, LINQORA_ENGINE));
        // The open's reads bring the unit's settings.
        ASSERT_TRUE(until([&] {
            int mask = -1;
            return processor->getSettings().getValue(Settings_GlobalModeMask, mask);
        })) << transactions();
        editor = std::make_unique<SoundEditor>(*processor);
        ASSERT_TRUE(showInWindow(*editor, kEditorWidth, kEditorHeight));
        editor->getTabs().setCurrentTabIndex(SoundEditor::kFxMasterTab);
        testsupport::deliverQueuedMessages();
        tab = dynamic_cast<KitTab*>(editor->getTabs().getTabContentComponent(SoundEditor::kFxMasterTab));
        ASSERT_NE(tab, nullptr);
        tick();
    }

    void TearDown() override
    {
        host.reset();
        closeWindow();
        editor.reset();
        stop();
    }

    // A press and a release on the component's centre, through the window's peer.
    void clickThroughPeer(juce::Component& on)
    {
        auto* peer = window.getPeer();
        ASSERT_NE(peer, nullptr);
        const auto at = window.getLocalPoint(&on, on.getLocalBounds().getCentre()).toFloat();
        for (auto mods : {juce::ModifierKeys(), juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier),
                          juce::ModifierKeys()})
        {
            peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at, mods,
                                   juce::MouseInputSource::defaultPressure,
                                   juce::MouseInputSource::defaultOrientation, ++time);
            testsupport::deliverQueuedMessages();
        }
    }

    // Sets the mask as the unit's own edit would and waits for it to arrive.
    void maskFromTheUnit(int mask)
    {
        driverhost::testing::expectControl(
            fmt::format("set-param {:x} {} 0 {} {}", kUnit, kSettingsKind, kGlobalModeLq, mask));
        ASSERT_TRUE(until([&] {
            int value = -1;
            return processor->getSettings().getValue(Settings_GlobalModeMask, value) && value == mask;
        }));
        tick();
    }

    juce::int64 time = 1000;
    std::unique_ptr<SoundEditor> editor;
    KitTab* tab = nullptr;
    std::unique_ptr<editor_core::testing::PlayingHost> host;
    editor_components::testing::RecordingRunner runner;
    editor_components::ScopedMenuRunner scoped{runner};
};

TEST_F(MarrowinFxMasterOnTheUnit, TheReverbSwitchReachesTheUnitAsTheSettingsMask)
{
    maskFromTheUnit(0);
    clickThroughPeer(tab->reverbGlobalButton);
    EXPECT_TRUE(tab->reverbGlobalButton.getToggleState());
    EXPECT_EQ(tab->getGlobalModeMask(), 0x10);
    EXPECT_TRUE(until([] { return unitTookMask(0x10); })) << parameters();
}

TEST_F(MarrowinFxMasterOnTheUnit, AMaskSetOnTheUnitTurnsTheSwitchesAndIsNotSentBack)
{
    maskFromTheUnit(0x14);
    std::vector<bool> on;
    for (auto* button : tab->switches())
        on.push_back(button->getToggleState());
    EXPECT_EQ(on, (std::vector<bool>{false, false, true, false, true, false}));
    auto& reverb = tab->content<ReverbPanel>(tab->reverbPanel);
    EXPECT_TRUE(reverb.isGlobalMode());
    // A later edit goes out as the whole mask; had the unit's mask been sent
    // back, it would have arrived before it.
    clickThroughPeer(tab->mixGlobalButton);
    ASSERT_TRUE(until([] { return unitTookMask(0x15); })) << parameters();
    EXPECT_FALSE(unitTookMask(0x14)) << parameters();
}

TEST_F(MarrowinFxMasterOnTheUnit, ARealtimeVoiceMaskFillsTheViewerAtItsNextTick)
{
    auto& voices = tab->content<VoiceAllocationPanel>(tab->voiceAllocationPanel);
    // The test ticks the viewer itself.
    voices.stopTimer();
    host = std::make_unique<editor_core::testing::PlayingHost>(*processor);
    ASSERT_TRUE(streams()) << "frames written " << processor->getInputStream().getFramesWritten();
    std::vector<uint8_t> frame(kFrameBytes, 0);
    frame[0] = 0xE0;
    frame[4] = 1; // the sequence number
    frame[5] = 0; // kind 0: the LFO record with the voice masks
    frame[kVoiceMaskByte] = 0x05;
    frame[kFrameBytes - 1] = 0xEF;
    driverhost::testing::expectControl(fmt::format("realtime {:x} {}", kUnit, hexOf(frame)));
    ASSERT_TRUE(until([&] { return processor->getRealtimeStates().voiceMask[0].load() == 0x05; }));
    EXPECT_EQ(voices.voiceViewer.voices, 0) << "not before the tick";
    voices.timerCallback();
    EXPECT_EQ(voices.voiceViewer.voices, 0x05);
    const auto image = voices.voiceViewer.createComponentSnapshot(voices.voiceViewer.getLocalBounds(), true, 1.0f);
    for (int v = 0; v < 8; ++v)
        EXPECT_EQ(image.getPixelAt(v * 16 + 8, 8) == juce::Colours::white, v == 0 || v == 2) << v;
}

TEST_F(MarrowinFxMasterOnTheUnit, PicturesOfTheTab)
{
    maskFromTheUnit(0x0C);
    testsupport::writeAndCheckPicture(*tab, juce::File(LINQORA_FX_TAB_PICTURES), "fx-master-tab-on-the-unit.png");
}
} // namespace
} // namespace linqora::marrowin
