// The Marrowin editor window against the real programs: linqora-driverd
// serving a simulated Marrowin that plays a tone, and linqora-engine as the
// master, which starts the unit's slave. The processor is linked through the
// engine and opens the editor the deliverables hand it; the window on the
// display shows the unit's kit (the four sounds' names, the algorithm and
// the delay time the unit was given before anyone read it), TR 1's volume
// dragged through the window's peer reaches the unit, and a volume the unit
// sets moves the knob back. A picture of every tab and of the browser is
// kept for a person to look at.
//
// As root the test runs in network and mount namespaces of its own (the
// display's socket stays reachable through the shared /tmp); the master gets
// a port of its own either way.

#include "models/marrowin/editor/MarrowinEditor.h"

#include "editor/components/window/testsupport/KnobOnTheUnit.h"
#include "editor/components/window/testsupport/WindowOnTheUnit.h"
#include "editor/components/window/testsupport/WindowPictures.h"
#include "editor/core/testsupport/ModelOnTheUnit.h"
#include "linqora/testing/SystemTestSupport.h"
#include "models/marrowin/editor/fm/FmTonePanel.h"
#include "models/marrowin/editor/panels/AmpPanel.h"
#include "models/marrowin/editor/panels/SoundEditor.h"
#include "models/marrowin/editor/panels/SoundNamePanel.h"
#include "models/marrowin/editor/panels/TrackTab.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>

namespace linqora::marrowin
{
namespace
{
constexpr uint64_t kUnit = 0x5EED32;
constexpr int kSoundKind = 5;
constexpr int kFxKind = 8;
// The parameters' numbers on the unit.
constexpr int kVolumeLqId = 78;
constexpr int kAlgorithmLqId = 157;
constexpr int kDelayTimeLqId = 90;
// Values no fresh unit holds: TR 1's sixth algorithm, a delay time of 77.
constexpr int kAlgorithm = 5;
constexpr int kDelayTime = 77;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

class MarrowinEditorOnTheUnit
    : public editor_window::testing::WindowOnTheUnit<MarrowinAudioProcessor, MarrowinProcessorOptions>
{
protected:
    void SetUp() override
    {
        beforeMaster = [] {
            driverhost::testing::expectControl(
                fmt::format("set-param {:x} {} 0 {} {}", kUnit, kSoundKind, kAlgorithmLqId, kAlgorithm << 8));
            driverhost::testing::expectControl(
                fmt::format("set-param {:x} {} 0 {} {}", kUnit, kFxKind, kDelayTimeLqId, kDelayTime << 8));
        };
        openPlayingOnTheUnit("marrowin", kUnit, getCompatibleProductTypes(), {LINQORA_DRIVER_HOST, LINQORA_ENGINE},
                             [](MarrowinAudioProcessor& p) { return createPluginEditor(p); });
    }

    SoundEditor& soundEditor()
    {
        auto* page = dynamic_cast<SoundEditor*>(window->getMainContent().sectionPages.pages[0]);
        EXPECT_NE(page, nullptr);
        return *page;
    }
    TrackTab* trackTab(int track)
    {
        return dynamic_cast<TrackTab*>(soundEditor().getTabs().getTabContentComponent(track));
    }
    template <typename Panel>
    Panel* section(int track, vostrel::StaticPanel TrackTab::*which)
    {
        auto* tab = trackTab(track);
        return tab == nullptr ? nullptr : dynamic_cast<Panel*>((tab->*which).getContent());
    }
    juce::String soundName(int track)
    {
        auto* names = section<SoundNamePanel>(track, &TrackTab::presetSection);
        return names == nullptr ? juce::String() : names->nameEditor.getText();
    }
    int algorithm()
    {
        auto* synth = section<gui_widgets::FmTonePanel>(0, &TrackTab::synthSection);
        return synth == nullptr ? -1 : synth->algorithmSelector.getSelectedIndex();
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
        for (int track = 0; track < MarrowinAudioProcessor::kTracks; ++track)
            if (soundName(track) != juce::String(fmt::format("SIM SOUND {}", track + 1)))
                return false;
        return algorithm() == kAlgorithm && delayTime() == kDelayTime << 8;
    }
    std::string whatItShows()
    {
        std::string names;
        for (int track = 0; track < MarrowinAudioProcessor::kTracks; ++track)
            names += fmt::format("\"{}\" ", soundName(track).toStdString());
        return fmt::format("sounds {}, algorithm {}, delay time {}", names, algorithm(), delayTime());
    }
};

TEST_F(MarrowinEditorOnTheUnit, ShowsTheUnitsKitAndEditsItBothWays)
{
    ASSERT_TRUE(until([&] { return showsTheUnitsKit(); })) << whatItShows();

    // TR 1's volume dragged through the window's peer reaches the unit as
    // track 0's sound entry under the volume's number.
    soundEditor().getTabs().setCurrentTabIndex(0);
    auto* amp = section<AmpPanel>(0, &TrackTab::ampSection);
    ASSERT_NE(amp, nullptr);
    auto& knob = amp->volumeKnob;
    // The knob shows the unit's own value, so one unit of the knob is one of
    // the unit's.
    editor_window::testing::expectKnobEditsTheUnitBothWays(*window, knob, {kUnit, kSoundKind, 0, kVolumeLqId},
                                                           knob.getValue() > 64.0 * 256 ? 60 : -60, until, 1);
}

// Pictures of the whole window on every tab and on the browser against the
// unit, for a person to look at.
TEST_F(MarrowinEditorOnTheUnit, PicturesOfEveryTabAndTheBrowser)
{
    ASSERT_TRUE(until([&] { return showsTheUnitsKit(); })) << whatItShows();
    const juce::File folder(LINQORA_SCREENSHOT_FOLDER);
    ASSERT_EQ(soundEditor().getTabs().getNumTabs(), SoundEditor::kTracks + 1);
    editor_window::testing::writePicturesOfEveryTabAndTheBrowser(*window, soundEditor().getTabs(), folder, until);
}
} // namespace
} // namespace linqora::marrowin
