// The sound editor with its real pages over the Quillon II processor, as the
// editor root sizes it: every tab drawn, and the preset browser beside it,
// pictures in build/gallery/quillon2-pages.

#include "models/quillon2/editor/panels/PageSources.h"
#include "models/quillon2/editor/panels/PresetBrowser.h"

#include "editor/components/testsupport/MachinePanelTesting.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "models/quillon2/editor/adapters/tests/AdapterTesting.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace linqora::quillon2
{
namespace
{
#ifndef LINQORA_PAGE_PICTURES
#define LINQORA_PAGE_PICTURES "gallery/quillon2-pages"
#endif

using widgets::testing::ChangeMessageCounter;

// The editor root's page area with its strip closed.
constexpr int kWidth = 1201;
constexpr int kHeight = 536;

// Fixed names for the kit and the sounds give the pictures known labels. The destructor's body
// runs before the members go, so change messages still queued are delivered while the look and the
// rig are alive.
struct Quillon2PagesTest : ::testing::Test
{
    Quillon2PagesTest()
    {
        for (int track = 0; track < SoundEditor::kTracks; ++track)
            rig.sound(track).setStringValueFromMachine(Sound_Name, "PRESET " + std::to_string(track + 1));
        rig.kit().setStringValueFromMachine(Kit_Name, "SIMULATED KIT");
    }

    ~Quillon2PagesTest() override { ChangeMessageCounter::deliverPending(); }

    editor_components::testing::ScopedLook look;
    testing::Quillon2Rig rig;
};

// "SEND FX" becomes "sound-editor-send-fx.png", so the file names have no spaces or capitals.
juce::String fileNameOf(const juce::String& tabName)
{
    return "sound-editor-" + tabName.toLowerCase().replace(" ", "-") + ".png";
}

TEST_F(Quillon2PagesTest, PictureOfEveryTab)
{
    auto editor = std::make_unique<SoundEditor>(soundEditorSources(*rig.processor));
    editor->setSize(kWidth, kHeight);
    auto& trigs = rig.processor->getRealtimeStates().trigActivity;
    // Track 2 at full level and track 5 at half. The timer callback is then called by hand, so the
    // editor takes the levels up without waiting for its timer.
    trigs[1] = 1.0f;
    trigs[4] = 0.5f;
    rig.tick();
    editor->timerCallback();
    auto& bar = editor->getTabs().getTabbedButtonBar();
    // ASSERT, because the loop below indexes the bar's tabs up to kTabs.
    ASSERT_EQ(bar.getNumTabs(), SoundEditor::kTabs);
    for (int tab = 0; tab < SoundEditor::kTabs; ++tab)
    {
        const auto name = fileNameOf(bar.getTabNames()[tab]);
        SCOPED_TRACE(name);
        bar.setCurrentTabIndex(tab);
        // The bar announces a new tab by an asynchronous change message. Delivering it here lets
        // the editor react before the tick and the picture.
        bar.dispatchPendingMessages();
        rig.tick();
        const auto image = testsupport::writeAndCheckPicture(*editor, juce::File(LINQORA_PAGE_PICTURES), name);
        EXPECT_EQ(image.getWidth(), kWidth);
        EXPECT_EQ(image.getHeight(), kHeight);
        // A page that failed to paint would still have the right size, so a count of colours is
        // needed to notice it.
        EXPECT_GT(testsupport::distinctColours(image), 20u);
    }
    editor.reset();
    for (auto& trig : trigs)
        trig = 0.0f;
}

TEST_F(Quillon2PagesTest, PictureOfThePresetBrowser)
{
    PresetBrowser browser(*rig.processor);
    browser.setSize(kWidth, kHeight);
    rig.tick();
    const auto image = testsupport::writeAndCheckPicture(browser, juce::File(LINQORA_PAGE_PICTURES), "preset-browser-page.png");
    EXPECT_GT(testsupport::distinctColours(image), 10u);
}
} // namespace
} // namespace linqora::quillon2
