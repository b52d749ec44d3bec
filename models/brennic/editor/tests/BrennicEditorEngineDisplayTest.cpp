// The Brennic editor window against the real programs: linqora-driverd
// serving a simulated Brennic and linqora-engine as the master, which starts
// the unit's slave. The processor is linked through the engine and opens the
// editor the deliverables hand it; the window on the display shows the
// unit's kit, track 1's oscillator level dragged through the window's peer
// reaches the unit, and a level the unit sets moves the knob back. The
// snapshot key writes the wide picture, and a picture of every page and of
// the browser is kept for a person to look at.
//
// As root the test runs in network and mount namespaces of its own (the
// display's socket stays reachable through the shared /tmp); the master gets
// a port of its own either way.

#include "models/brennic/editor/BrennicEditor.h"

#include "editor/components/browser/SoundBrowser.h"
#include "editor/components/window/testsupport/KnobOnTheUnit.h"
#include "editor/components/window/testsupport/WindowOnTheUnit.h"
#include "editor/components/window/testsupport/WindowPictures.h"
#include "editor/core/testsupport/ModelOnTheUnit.h"
#include "linqora/testing/Pictures.h"
#include "linqora/testing/SystemTestSupport.h"
#include "models/brennic/editor/panels/OscillatorPanels.h"
#include "models/brennic/editor/panels/SoundNamePanel.h"
#include "models/brennic/editor/tabs/KitSoundEditor.h"
#include "models/brennic/editor/tabs/TheTrackTab.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace linqora::brennic
{
namespace
{
constexpr uint64_t kUnit = 0x5EED100;
constexpr int kSoundKind = 5;
// Oscillator 1's level: its number on the unit.
constexpr int kOsc1LevelWire = 61;
constexpr int kPages = 7;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

class BrennicEditorOnTheUnit
    : public editor_window::testing::WindowOnTheUnit<BrennicAudioProcessor, BrennicProcessorOptions>
{
protected:
    void SetUp() override
    {
        openOnTheUnit("brennic", kUnit, getCompatibleProductTypes(), {LINQORA_DRIVER_HOST, LINQORA_ENGINE},
                      [](BrennicAudioProcessor& p) { return createPluginEditor(p); });
    }

    KitSoundEditor& kit()
    {
        auto* page = dynamic_cast<KitSoundEditor*>(window->getMainContent().sectionPages.pages[0]);
        EXPECT_NE(page, nullptr);
        return *page;
    }
    juce::String caption(int page) { return kit().getTabs().getTabbedButtonBar().getTabNames()[page]; }
    TheTrackTab& trackTab(int track)
    {
        auto* tab = dynamic_cast<TheTrackTab*>(kit().getTabs().getTabContentComponent(track + 1));
        EXPECT_NE(tab, nullptr);
        return *tab;
    }
    OscillatorTunePanel& oscillator1(int track)
    {
        auto* panel = dynamic_cast<OscillatorTunePanel*>(trackTab(track).oscillators.pages.at(0).get());
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    juce::String soundName(int track)
    {
        auto* names = dynamic_cast<SoundNamePanel*>(trackTab(track).soundSettings.getContent());
        return names == nullptr ? juce::String() : names->nameEditor.getText();
    }
    // Every track's sound as the unit holds it, once the open's reads are in.
    bool showsTheUnitsKit()
    {
        for (int track = 0; track < BrennicAudioProcessor::kTracks; ++track)
        {
            const juce::String name = fmt::format("SIM SOUND {}", track + 1);
            const juce::String shown = fmt::format("Track {} - {}", track + 1, name.toStdString());
            if (caption(track + 1) != shown || soundName(track) != name)
                return false;
        }
        return true;
    }
    std::string whatItShows()
    {
        const auto captions = kit().getTabs().getTabbedButtonBar().getTabNames().joinIntoString("\", \"");
        return fmt::format("captions \"{}\"", captions.toStdString());
    }
};

TEST_F(BrennicEditorOnTheUnit, ShowsTheUnitsKitAndEditsItBothWays)
{
    ASSERT_TRUE(until([&] { return showsTheUnitsKit(); })) << whatItShows();

    // TR 1's oscillator 1 level dragged up through the window's peer reaches
    // the unit as track 0's sound entry.
    kit().getTabs().setCurrentTabIndex(1);
    auto& knob = oscillator1(0).levelKnob;
    editor_window::testing::expectKnobEditsTheUnitBothWays(*window, knob, {kUnit, kSoundKind, 0, kOsc1LevelWire},
                                                           knob.getValue() > 64.0 ? 60 : -60, until);
}

// The snapshot key writes the wide picture and is consumed; Ctrl+End alone
// goes on to the host, Alt+Tab stops here.
TEST_F(BrennicEditorOnTheUnit, TheSnapshotKeyWritesTheWidePicture)
{
    ASSERT_TRUE(until([&] { return showsTheUnitsKit(); })) << whatItShows();
    editor_window::testing::expectTheSnapshotKeyWritesTheWidePicture(*window);
}

// Pictures of the whole window on every page and on the browser against the
// unit, for a person to look at.
TEST_F(BrennicEditorOnTheUnit, PicturesOfEveryPageAndTheBrowser)
{
    ASSERT_TRUE(until([&] { return showsTheUnitsKit(); })) << whatItShows();
    const juce::File folder(LINQORA_SCREENSHOT_FOLDER);
    ASSERT_EQ(kit().getTabs().getNumTabs(), kPages);
    editor_window::testing::writePicturesOfEveryTabAndTheBrowser(*window, kit().getTabs(), folder, until);
}
} // namespace
} // namespace linqora::brennic
