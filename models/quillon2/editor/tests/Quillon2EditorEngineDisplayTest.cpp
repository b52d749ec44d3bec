// The Quillon II editor window against the real programs: linqora-driverd
// serving a simulated Quillon II and linqora-engine as the master, which
// starts the unit's slave. The processor is linked through the engine and
// opens the editor the deliverables hand it; the window on the display shows
// the unit's kit, TRK 1's volume dragged through the window's peer reaches
// the unit, and a volume the unit sets moves the knob back. A picture of
// every tab and of the browser is kept for a person to look at.
//
// As root the test runs in network and mount namespaces of its own (the
// display's socket stays reachable through the shared /tmp); the master gets
// a port of its own either way.

#include "models/quillon2/editor/Quillon2Editor.h"

#include "editor/components/window/testsupport/KnobOnTheUnit.h"
#include "editor/components/window/testsupport/WindowOnTheUnit.h"
#include "editor/components/window/testsupport/WindowPictures.h"
#include "editor/core/testsupport/ModelOnTheUnit.h"
#include "linqora/testing/SystemTestSupport.h"
#include "models/quillon2/editor/panels/KitBrowser.h"
#include "models/quillon2/editor/panels/PresetPanel.h"
#include "models/quillon2/editor/panels/SoundEditor.h"
#include "models/quillon2/editor/panels/TrackTab.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace linqora::quillon2
{
namespace
{
constexpr uint64_t kUnit = 0x5EED2E;
constexpr int kSoundKind = 5;
// The amp's volume as the unit numbers it in single-parameter messages.
constexpr int kVolumeLqId = 71;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

class Quillon2EditorOnTheUnit
    : public editor_window::testing::WindowOnTheUnit<Quillon2AudioProcessor, Quillon2ProcessorOptions>
{
protected:
    void SetUp() override
    {
        openOnTheUnit("quillon2", kUnit, getCompatibleProductTypes(), {LINQORA_DRIVER_HOST, LINQORA_ENGINE},
                      [](Quillon2AudioProcessor& p) { return createPluginEditor(p); });
    }

    SoundEditor& soundEditor()
    {
        auto* page = dynamic_cast<SoundEditor*>(window->getMainContent().sectionPages.pages[0]);
        EXPECT_NE(page, nullptr);
        return *page;
    }
    template <typename Page>
    Page* page(int tab)
    {
        return dynamic_cast<Page*>(soundEditor().getTabs().getTabContentComponent(tab));
    }
    juce::String kitName()
    {
        auto* kit = page<gui_widgets::KitTab>(SoundEditor::kKitTab);
        return kit == nullptr ? juce::String() : kit->nameEditor.getText();
    }
    juce::String presetName(int track)
    {
        auto* tab = page<TrackTab>(SoundEditor::kFirstTrackTab + track);
        auto* preset = tab == nullptr ? nullptr : dynamic_cast<PresetPanel*>(tab->presetPanel);
        return preset == nullptr ? juce::String() : preset->nameEditor.getText();
    }
    // The kit and TRK 1's sound as the unit holds them, once the open's
    // reads are in.
    bool showsTheUnitsKit() { return kitName() == "SIMULATED KIT" && presetName(0) == "SIM SOUND 1"; }
    std::string whatItShows()
    {
        return fmt::format("kit \"{}\", TRK 1 \"{}\"", kitName().toStdString(), presetName(0).toStdString());
    }
};

TEST_F(Quillon2EditorOnTheUnit, ShowsTheUnitsKitAndEditsItBothWays)
{
    ASSERT_TRUE(until([&] { return showsTheUnitsKit(); })) << whatItShows();

    // TRK 1's volume dragged through the window's peer reaches the unit as
    // track 0's sound entry under the volume's Lq id.
    soundEditor().getTabs().setCurrentTabIndex(SoundEditor::kFirstTrackTab);
    auto* tab = page<TrackTab>(SoundEditor::kFirstTrackTab);
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->amp, nullptr);
    auto& knob = tab->amp->volumeKnob;
    // The knob shows the unit's own value (whole steps of 256), so one unit
    // of the knob is one of the unit's.
    editor_window::testing::expectKnobEditsTheUnitBothWays(*window, knob, {kUnit, kSoundKind, 0, kVolumeLqId},
                                                           knob.getValue() > 64.0 * 256 ? 60 : -60, until, 1);
}

// Pictures of the whole window on every tab and on the browser against the
// unit, for a person to look at.
TEST_F(Quillon2EditorOnTheUnit, PicturesOfEveryTabAndTheBrowser)
{
    ASSERT_TRUE(until([&] { return showsTheUnitsKit(); })) << whatItShows();
    const juce::File folder(LINQORA_SCREENSHOT_FOLDER);
    ASSERT_EQ(soundEditor().getTabs().getNumTabs(), SoundEditor::kTabs);
    editor_window::testing::writePicturesOfEveryTabAndTheBrowser(*window, soundEditor().getTabs(), folder, until);
}
} // namespace
} // namespace linqora::quillon2
