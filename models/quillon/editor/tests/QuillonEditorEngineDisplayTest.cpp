// The Quillon editor window against the real programs: linqora-driverd
// serving a simulated Quillon and linqora-engine as the master, which starts
// the unit's slave. The processor is linked through the engine and opens the
// editor the deliverables hand it; the window on the display shows the
// unit's kit, TRK 1's volume dragged through the window's peer reaches the
// unit, and a volume the unit sets moves the knob back. The snapshot key
// writes the wide picture, and a picture of every tab and of the browser is
// kept for a person to look at.
//
// As root the test runs in network and mount namespaces of its own (the
// display's socket stays reachable through the shared /tmp); the master gets
// a port of its own either way.

#include "models/quillon/editor/QuillonEditor.h"

#include "editor/components/window/testsupport/KnobOnTheUnit.h"
#include "editor/components/window/testsupport/WindowChecks.h"
#include "editor/components/window/testsupport/WindowPictures.h"
#include "linqora/testing/Pictures.h"
#include "linqora/testing/SystemTestSupport.h"
#include "models/quillon/editor/SoundEditor.h"
#include "models/quillon/editor/TrackTab.h"
#include "models/quillon/editor/common/testsupport/QuillonOnTheUnit.h"
#include "models/quillon/editor/panels/EnvelopePanels.h"
#include "models/quillon/editor/panels/SoundNamePanel.h"
#include "models/quillon/model/data/ParameterTable.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace linqora::quillon
{
namespace
{
constexpr uint64_t kUnit = 0x5EED110;
constexpr int kSoundKind = 5;
// The amp's volume: its row, whose object id the unit files it under.
constexpr int kVolumeRow = 51;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

class QuillonEditorOnTheUnit : public ::testing::Test, protected testing::QuillonOnTheUnit
{
protected:
    void SetUp() override
    {
        // As the deliverables make it: the processor opens the window.
        QuillonProcessorOptions options;
        options.editorFactory = [](QuillonAudioProcessor& p) { return createPluginEditor(p); };
        ASSERT_TRUE(start(kUnit, LINQORA_DRIVER_HOST, LINQORA_ENGINE, std::move(options)));
        ASSERT_TRUE(desktop.open(*processor));
        window = desktop.window;
    }

    void TearDown() override
    {
        desktop.close();
        stop();
    }

    SoundEditor& soundEditor()
    {
        auto* page = dynamic_cast<SoundEditor*>(window->getMainContent().sectionPages.pages[0]);
        EXPECT_NE(page, nullptr);
        return *page;
    }
    TrackTab& trackTab(int track)
    {
        auto* tab = dynamic_cast<TrackTab*>(soundEditor().getTabs().getTabContentComponent(track));
        EXPECT_NE(tab, nullptr);
        return *tab;
    }
    juce::String soundName(int track)
    {
        auto* names = dynamic_cast<SoundNamePanel*>(trackTab(track).soundSettings.getContent());
        return names == nullptr ? juce::String() : names->nameEditor.getText();
    }
    // Every track's sound as the unit holds it, once the open's reads are in.
    bool showsTheUnitsKit()
    {
        for (int track = 0; track < QuillonAudioProcessor::kTracks; ++track)
            if (soundName(track) != juce::String(fmt::format("SIM SOUND {}", track + 1)))
                return false;
        return true;
    }
    std::string whatItShows()
    {
        juce::StringArray names;
        for (int track = 0; track < QuillonAudioProcessor::kTracks; ++track)
            names.add(soundName(track));
        return fmt::format("names \"{}\"", names.joinIntoString("\", \"").toStdString());
    }

    editor_window::testing::WindowOnTheDesktop desktop;
    editor_window::PluginAudioProcessorEditor* window = nullptr;
};

TEST_F(QuillonEditorOnTheUnit, ShowsTheUnitsKitAndEditsItBothWays)
{
    ASSERT_TRUE(until([&] { return showsTheUnitsKit(); })) << whatItShows();

    // TRK 1's volume dragged through the window's peer reaches the unit as
    // track 0's sound entry; its value is the unit's own.
    soundEditor().getTabs().setCurrentTabIndex(0);
    auto* amp = dynamic_cast<AmpEnvelopePanel*>(trackTab(0).amp.getContent());
    ASSERT_NE(amp, nullptr);
    auto& knob = amp->volumeKnob;
    editor_window::testing::expectKnobEditsTheUnitBothWays(
        *window, knob, {kUnit, kSoundKind, 0, getParamMapEntry(kVolumeRow).objectId},
        knob.getValue() > 16000.0 ? 60 : -60, until, 1);
}

// The snapshot key writes the wide picture and is consumed; Ctrl+End alone
// and Alt+Tab go on to the host.
TEST_F(QuillonEditorOnTheUnit, TheSnapshotKeyWritesTheWidePicture)
{
    ASSERT_TRUE(until([&] { return showsTheUnitsKit(); })) << whatItShows();
    editor_window::testing::expectTheSnapshotKeyWritesTheWidePicture(*window);
}

// Pictures of the whole window on every tab and on the browser against the
// unit, for a person to look at.
TEST_F(QuillonEditorOnTheUnit, PicturesOfEveryTabAndTheBrowser)
{
    ASSERT_TRUE(until([&] { return showsTheUnitsKit(); })) << whatItShows();
    const juce::File folder(LINQORA_SCREENSHOT_FOLDER);
    ASSERT_EQ(soundEditor().getTabs().getNumTabs(), SoundEditor::kTabs);
    editor_window::testing::writePicturesOfEveryTabAndTheBrowser(*window, soundEditor().getTabs(), folder, until);
}
} // namespace
} // namespace linqora::quillon
