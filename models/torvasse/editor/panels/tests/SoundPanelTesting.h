#pragma once

// What the tests of the Torvasse sound panels share beyond the modulation
// fixture: a panel bound (or not), sized and ticked once; a right press on a
// control as the panel receives it; the parameter menu it opens checked and
// its reset answered; and a panel laid out at sizes too small for it.

#include "editor/components/testsupport/MenuTesting.h"
#include "editor/widgets/tests/LayoutChecks.h"
#include "models/torvasse/editor/common/ModulationPopupMenu.h"
#include "models/torvasse/editor/panels/tests/ModulationTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>

namespace linqora::torvasse::testing
{
struct SoundPanelFixture : ModulationFixture
{
    template <typename Panel>
    std::unique_ptr<Panel> shown(std::unique_ptr<Panel> panel, bool bind, int width, int height)
    {
        if (bind)
            panel->bindParameters();
        panel->setSize(width, height);
        panel->setVisible(true);
        tick();
        return panel;
    }

    void rightClick(juce::Component& panel, juce::Component& control)
    {
        panel.mouseDown(editor_components::testing::clickAt(control, control.getLocalBounds().getCentre(),
                                                            juce::ModifierKeys::rightButtonModifier));
    }

    // A right click on the control opens the menu of id, with an LFO section
    // where the panel offers one; "Reset to default value" then writes the
    // stored default.
    template <typename Panel>
    void expectMenuAndReset(Panel& panel, juce::Component& control, const juce::Identifier& id, bool offersLfo)
    {
        SCOPED_TRACE(id.toString());
        const int before = runner.shown;
        rightClick(panel, control);
        ASSERT_EQ(runner.shown, before + 1);
        EXPECT_EQ(panel.getPopupMenu().getParameterName(), id);
        const auto titles = readMenu(runner.last).titles();
        EXPECT_EQ(std::count(titles.begin(), titles.end(), "LFO"), offersLfo ? 1 : 0);
        EXPECT_EQ(std::count(titles.begin(), titles.end(), "Velocity"), 1);

        int stored = 0;
        ASSERT_TRUE(sound.getDefaultValue(id, stored));
        sound.setValueFromMachine(id, stored == 0 ? 3 << 8 : 0, false);
        runner.answer(ModulationPopupMenu::kResetItem);
        EXPECT_EQ(value(sound, id), stored);
    }

    editor_components::testing::RecordingRunner runner;
    editor_components::ScopedMenuRunner scoped{runner};
};

using widgets::testing::expectNoNegativeSizes;
} // namespace linqora::torvasse::testing
