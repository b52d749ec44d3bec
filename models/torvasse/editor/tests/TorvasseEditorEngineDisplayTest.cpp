// The Torvasse editor window against the real programs: linqora-driverd
// serving a simulated Torvasse and linqora-engine as the master, which starts
// the unit's slave. The processor is linked through the engine and the
// deliverables' editor factory makes its window; the window on the display
// shows the unit's kit, a knob of a machine panel dragged through the
// window's peer reaches the unit, and a value the unit sets moves the knob.
//
// As root the test runs in network and mount namespaces of its own (the
// display's socket stays reachable through the shared /tmp); the master gets
// a port of its own either way.

#include "models/torvasse/editor/TorvasseEditor.h"

#include "editor/components/browser/SoundBrowser.h"
#include "editor/components/window/testsupport/KnobOnTheUnit.h"
#include "editor/components/window/testsupport/WindowChecks.h"
#include "editor/components/window/testsupport/WindowPictures.h"
#include "editor/core/testsupport/HeadlessEngineTestSupport.h"
#include "linqora/testing/PeerGestures.h"
#include "linqora/testing/SystemTestSupport.h"
#include "models/torvasse/editor/common/testsupport/TorvasseOnTheUnit.h"
#include "models/torvasse/editor/machine-panels/BassDrumPanels.h"
#include "models/torvasse/editor/panels/SynthPanel.h"
#include "models/torvasse/editor/tabs/TorvasseKitSoundEditor.h"
#include "models/torvasse/editor/tabs/TrackTab.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <sstream>

namespace linqora::torvasse
{
namespace
{
constexpr uint64_t kUnit = 0x5EED88;
constexpr int kSoundKind = 5;
// BD Hard's Decay Time on the unit, the fourth column of its panel.
constexpr int kDecayTimeId = 133;
constexpr size_t kDecayTimeColumn = 3;
constexpr int kTabs = 14;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

// The unit's machine of each track, from its report.
std::vector<int> unitsMachines(uint64_t unit)
{
    const auto types = driverhost::testing::reportValues(unit, "torvasseMachineTypes");
    std::istringstream in(types.empty() ? std::string() : types.front());
    std::vector<int> machines;
    for (int type = 0; in >> type;)
        machines.push_back(type);
    return machines;
}

class TorvasseEditorOnTheUnit : public ::testing::Test, protected testing::TorvasseOnTheUnit
{
protected:
    void SetUp() override
    {
        // As the deliverables make it: the processor opens the window.
        TorvasseProcessorOptions options;
        options.editorFactory = createPluginEditor;
        ASSERT_TRUE(start(kUnit, LINQORA_DRIVER_HOST, LINQORA_ENGINE, std::move(options)));
        ASSERT_TRUE(desktop.open(*processor));
        window = desktop.window;
    }

    void TearDown() override
    {
        desktop.close();
        stop();
    }

    TorvasseKitSoundEditor& kit()
    {
        auto* page = dynamic_cast<TorvasseKitSoundEditor*>(window->getMainContent().sectionPages.pages[0]);
        EXPECT_NE(page, nullptr);
        return *page;
    }
    SynthPanel& synth(int track)
    {
        auto* tab = dynamic_cast<TrackTab*>(kit().getTabs().getTabContentComponent(track + 1));
        EXPECT_NE(tab, nullptr);
        auto* panel = dynamic_cast<SynthPanel*>(tab->synth.getContent());
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    std::vector<int> shownMachines()
    {
        std::vector<int> machines;
        for (int track = 0; track < TorvasseAudioProcessor::kTracks; ++track)
            machines.push_back(synth(track).getShownMachine());
        return machines;
    }

    // The unit's kit as the window shows it, once the open's reads are in.
    bool showsTheUnitsKit()
    {
        const auto machines = unitsMachines(kUnit);
        return kit().getTabs().getTabbedButtonBar().getTabNames()[0] == "KIT - SIMULATED KIT"
               && machines.size() == static_cast<size_t>(TorvasseAudioProcessor::kTracks)
               && shownMachines() == machines;
    }
    std::string whatItShows()
    {
        return fmt::format("tab 0 \"{}\", machines shown {}, the unit's {}",
                           kit().getTabs().getTabbedButtonBar().getTabNames()[0].toStdString(),
                           fmt::join(shownMachines(), " "), fmt::join(unitsMachines(kUnit), " "));
    }

    editor_window::testing::WindowOnTheDesktop desktop;
    editor_window::PluginAudioProcessorEditor* window = nullptr;
};

TEST_F(TorvasseEditorOnTheUnit, ShowsTheUnitsKitAndEditsItBothWays)
{
    ASSERT_TRUE(until([&] { return showsTheUnitsKit(); })) << whatItShows();

    // BD 1's machine panel: its Decay Time knob dragged down through the
    // window's peer reaches the unit as track 0's sound entry.
    kit().getTabs().setCurrentTabIndex(1);
    ASSERT_EQ(synth(0).getShownMachine(), BassDrumHardPanel::kMachine);
    auto* panel = dynamic_cast<BassDrumHardPanel*>(synth(0).getMachinePanels().at(BassDrumHardPanel::kMachine).get());
    ASSERT_NE(panel, nullptr);
    auto& knob = *panel->getControl(kDecayTimeColumn);
    editor_window::testing::expectKnobEditsTheUnitBothWays(*window, knob, {kUnit, kSoundKind, 0, kDecayTimeId}, 60,
                                                           until);
}

// Pictures of the whole window on every kit tab and on the browser against
// the unit, for a person to look at.
TEST_F(TorvasseEditorOnTheUnit, ScreenshotsOfEveryTabAndTheBrowser)
{
    ASSERT_TRUE(until([&] { return showsTheUnitsKit(); })) << whatItShows();
    const juce::File folder(LINQORA_SCREENSHOT_FOLDER);
    ASSERT_EQ(kit().getTabs().getNumTabs(), kTabs);
    editor_window::testing::writePicturesOfEveryTabAndTheBrowser(*window, kit().getTabs(), folder, until);
}
} // namespace
} // namespace linqora::torvasse
