// The Marrowin II editor window against the real programs: linqora-driverd
// serving a simulated Marrowin II that plays a tone, and linqora-engine as
// the master, which starts the unit's slave. The processor is linked through
// the engine and opens the editor the deliverables hand it; the window on
// the display shows the unit's kit (TRK 3's FM drum page, the sixteen
// preset names, the delay time the unit was given before anyone read it), a
// drag on TRK 1's harmonics picture through the window's peer reaches the
// unit, and the unit's edit track turns the sound editor to its tab.
// Pictures of the kit, one track page per machine, the send effects, the
// mixer and the preset browser are kept for a person to look at.
//
// As root the test runs in network and mount namespaces of its own (the
// display's socket stays reachable through the shared /tmp); the master gets
// a port of its own either way.

#include "models/marrowin2/editor/Marrowin2Editor.h"

#include "editor/components/window/testsupport/WindowOnTheUnit.h"
#include "editor/components/window/testsupport/WindowPictures.h"
#include "editor/core/testsupport/HeadlessEngineTestSupport.h"
#include "editor/core/testsupport/ModelOnTheUnit.h"
#include "linqora/testing/PeerGestures.h"
#include "linqora/testing/SystemTestSupport.h"
#include "models/marrowin/editor/fm/FmTonePanel.h"
#include "models/marrowin2/editor/FmDrumPanel.h"
#include "models/marrowin2/editor/SoundEditor.h"
#include "models/marrowin2/editor/TrackTab.h"
#include "models/marrowin2/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>

namespace linqora::marrowin2
{
namespace
{
using quillon2::SoundEditor;

constexpr uint64_t kUnit = 0x5EED43;
constexpr int kSoundKind = 5;
constexpr int kFxKind = 8;
// The parameters' numbers on the unit.
constexpr int kHarmonicsLqId = 218;
constexpr int kDelayTimeLqId = 119;
// A delay time no fresh unit holds.
constexpr int kDelayTime = 77;
// The simulated unit gives track t the machine t % 5: TRK 3 plays the FM
// drum.
constexpr int kFmDrumTrack = 2;
constexpr int kFmDrum = 2;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

class Marrowin2EditorOnTheUnit
    : public editor_window::testing::WindowOnTheUnit<Marrowin2AudioProcessor, Marrowin2ProcessorOptions>
{
protected:
    void SetUp() override
    {
        beforeMaster = [] {
            driverhost::testing::expectControl(
                fmt::format("set-param {:x} {} 0 {} {}", kUnit, kFxKind, kDelayTimeLqId, kDelayTime << 8));
        };
        openPlayingOnTheUnit("marrowin2", kUnit, getCompatibleProductTypes(), {LINQORA_DRIVER_HOST, LINQORA_ENGINE},
                             [](Marrowin2AudioProcessor& p) { return createPluginEditor(p); });
    }

    SoundEditor& soundEditor()
    {
        auto* page = dynamic_cast<SoundEditor*>(window->getMainContent().sectionPages.pages[0]);
        EXPECT_NE(page, nullptr);
        return *page;
    }
    TrackTab* trackTab(int track)
    {
        return dynamic_cast<TrackTab*>(
            soundEditor().getTabs().getTabContentComponent(SoundEditor::kFirstTrackTab + track));
    }
    juce::String presetName(int track)
    {
        auto* tab = trackTab(track);
        return tab == nullptr || tab->presetPanel == nullptr ? juce::String() : tab->presetPanel->nameEditor.getText();
    }
    bool showsFmDrum()
    {
        auto* tab = trackTab(kFmDrumTrack);
        auto* drum = tab == nullptr ? nullptr : tab->machinePanel->getPanel(kFmDrum);
        return drum != nullptr && drum->isVisible();
    }
    int delayTime()
    {
        int value = -1;
        processor->getKit().getFx().getValue(FX_DelayTime, value);
        return value;
    }
    // The kit as the unit holds it, once the open's reads are in and a tick
    // has shown them.
    bool showsTheUnitsKit()
    {
        tick();
        for (int track = 0; track < Marrowin2AudioProcessor::kTracks; ++track)
            if (presetName(track) != juce::String(fmt::format("SIM SOUND {}", track + 1)))
                return false;
        return showsFmDrum() && delayTime() == kDelayTime << 8;
    }
    std::string whatItShows()
    {
        std::string names;
        for (int track = 0; track < Marrowin2AudioProcessor::kTracks; ++track)
            names += fmt::format("\"{}\" ", presetName(track).toStdString());
        return fmt::format("presets {}, FM drum on TRK 3 {}, delay time {}", names, showsFmDrum(), delayTime());
    }
};

TEST_F(Marrowin2EditorOnTheUnit, ShowsTheUnitsKitEditsItAndFollowsItsEditTrack)
{
    ASSERT_TRUE(until([&] { return showsTheUnitsKit(); })) << whatItShows();

    // TRK 1's harmonics picture dragged through the window's peer reaches
    // the unit as track 0's sound entry under the harmonics' number.
    soundEditor().getTabs().setCurrentTabIndex(SoundEditor::kFirstTrackTab);
    auto* tone = dynamic_cast<marrowin::gui_widgets::FmTonePanel*>(trackTab(0)->machinePanel->getPanel(0));
    ASSERT_NE(tone, nullptr);
    auto& harmonics = tone->waveformDisplay;
    ASSERT_TRUE(until([&] { return harmonics.isShowing(); }));
    const auto centre = harmonics.getLocalBounds().getCentre();
    ASSERT_TRUE(testsupport::dragThroughPeer(*window, harmonics, centre, harmonics, centre.translated(0, -40)));
    EXPECT_TRUE(until([&] {
        return editor_core::testing::unitReceivedParameterWith(
            kUnit, {fmt::format("type={}", kSoundKind), "index=0", "keyA=0", fmt::format("keyB={}", kHarmonicsLqId)});
    })) << parameters();

    // The unit's edit track 5, as its settings report it, shows "TRK 6".
    processor->getSettings().setValueFromMachine(Settings_ActiveEditTrack, 5, false);
    EXPECT_TRUE(until([&] {
        tick();
        return soundEditor().getTabs().getCurrentTabName() == "TRK 6";
    })) << soundEditor().getTabs().getCurrentTabName();
}

// Pictures of the whole window on the kit, one track page per machine, the
// send effects, the mixer and the preset browser, for a person to look at.
TEST_F(Marrowin2EditorOnTheUnit, PicturesOfTheKitEachMachineTheEffectsTheMixerAndTheBrowser)
{
    ASSERT_TRUE(until([&] { return showsTheUnitsKit(); })) << whatItShows();
    const juce::File folder(LINQORA_SCREENSHOT_FOLDER);
    auto& tabs = soundEditor().getTabs();
    for (int tab : {SoundEditor::kKitTab, 1, 2, 3, 4, 5, SoundEditor::kSendFxTab, SoundEditor::kMixerTab})
    {
        tabs.setCurrentTabIndex(tab);
        tick();
        editor_window::testing::writeWindowPicture(*window, folder, fmt::format("tab-{:02}.png", tab));
    }
    auto& content = window->getMainContent();
    content.sectionTabBar.tabButtons[1]->triggerClick();
    ASSERT_TRUE(until([&] { return content.soundBrowser->isVisible(); }));
    editor_window::testing::writeWindowPicture(*window, folder, "preset-browser.png");
}
} // namespace
} // namespace linqora::marrowin2
