#pragma once

// For the models' end-to-end editor tests: pictures of the whole window on
// every tab of its kit editor, for a person to look at, each holding more
// than a handful of colours.

#include "editor/widgets/MyTabbedComponent.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

#include <functional>

namespace linqora::editor_window::testing
{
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
} // namespace linqora::editor_window::testing
