#pragma once

// The fixture of both Solvenar models' end-to-end window tests: the models'
// window fixture with the family's window shell, and the settings page's
// picture. Message thread.

#include "models/solvenar/editor/shared/SolvenarEditorWindow.h"

#include "editor/components/window/testsupport/WindowOnTheUnit.h"
#include "editor/components/window/testsupport/WindowPictures.h"

#include <gtest/gtest.h>

namespace linqora::solvenar::testing
{
template <typename Processor, typename Options, typename State>
class SolvenarWindowOnTheUnit
    : public editor_window::testing::WindowOnTheUnit<Processor, Options, State, SolvenarEditorWindow>
{
protected:
    // The settings page opened from the tab bar, and its picture.
    void writeSettingsPagePicture(const juce::File& folder)
    {
        auto& content = this->window->getMainContent();
        content.tabBar.tabButtons[1]->triggerClick();
        ASSERT_TRUE(this->until([&] {
            this->tick();
            return content.settingsPage->isShowing();
        }));
        editor_window::testing::writeWindowPicture(*this->window, folder, "settings.png");
    }
};
} // namespace linqora::solvenar::testing
