#pragma once

// For the models' end-to-end editor tests: pictures of the whole window on
// every tab of its kit editor, for a person to look at, each holding more
// than a handful of colours.

#include "editor/components/browser/SoundBrowser.h"
#include "editor/components/window/PluginAudioProcessorEditor.h"
#include "editor/widgets/MyTabbedComponent.h"

#include <linqora/testing/MessagePump.h>
#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

#include <functional>

namespace linqora::editor_window::testing
{
// The rig's window, opened and ticked once, as its user sees it: written
// for a person to look at, of the given size and not blank.
template <typename Rig>
void expectAPictureOfTheOpenWindow(Rig& rig, const juce::File& folder, const juce::String& name, int width,
                                   int height)
{
    auto& editor = rig.open();
    rig.tick();
    const auto image = testsupport::writeAndCheckPicture(editor, folder, name);
    EXPECT_EQ(image.getWidth(), width);
    EXPECT_EQ(image.getHeight(), height);
    EXPECT_GT(testsupport::distinctColours(image), 8u);
}

inline void writeWindowPicture(juce::Component& window, const juce::File& folder, const juce::String& name)
{
    const auto image = window.createComponentSnapshot(window.getLocalBounds(), true, 1.0f);
    EXPECT_GT(testsupport::distinctColours(image), 8u) << name;
    EXPECT_TRUE(testsupport::writePicture(image, folder, name));
}

// "kit-tab-01.png" onwards, each once its tab's page shows; until bounds the
// wait.
inline void writePictureOfEveryTab(juce::Component& window, widgets::MyTabbedComponent& tabs, const juce::File& folder,
                                   const std::function<bool(const std::function<bool()>&)>& until)
{
    for (int tab = 0; tab < tabs.getNumTabs(); ++tab)
    {
        SCOPED_TRACE(tab);
        tabs.getTabbedButtonBar().setCurrentTabIndex(tab);
        ASSERT_TRUE(until([&] {
            auto* shown = tabs.getCurrentContentComponent();
            return shown != nullptr && shown->isShowing();
        }));
        writeWindowPicture(window, folder, "kit-tab-" + juce::String(tab + 1).paddedLeft('0', 2) + ".png");
    }
}

// Every tab of the kit editor, then the "Sound Browser" page, each as a
// picture of the whole window.
inline void writePicturesOfEveryTabAndTheBrowser(PluginAudioProcessorEditor& window, widgets::MyTabbedComponent& tabs,
                                                 const juce::File& folder,
                                                 const std::function<bool(const std::function<bool()>&)>& until)
{
    writePictureOfEveryTab(window, tabs, folder, until);
    if (::testing::Test::HasFatalFailure())
        return;
    auto& content = window.getMainContent();
    content.sectionTabBar.tabButtons[1]->triggerClick();
    ASSERT_TRUE(until([&] { return content.soundBrowser != nullptr && content.soundBrowser->isShowing(); }));
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    writeWindowPicture(window, folder, "sound-browser.png");
}
} // namespace linqora::editor_window::testing
