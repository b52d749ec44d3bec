#pragma once

// What the FX track panels' tests add to the filter panels' fixture: values
// from the unit, the caption colours of global mode, live modulation put on
// a control's parameter, and right clicks checked in a panel's order.

#include "models/pembrak/editor/panels/tests/FilterPanelTestSupport.h"
#include "models/pembrak/model/KitDataObject.h"
#include "models/pembrak/model/WembelAudioProcessor.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace linqora::pembrak::testing
{
struct FxPanelFixture : FilterPanelFixture
{
    void fromUnit(editor_core::MachineDataObject& object, const juce::Identifier& id, int v)
    {
        object.setValueFromMachine(id, v, false);
        tick();
    }

    // Captions of a section in global mode are drawn inverted, and back.
    static bool inverted(juce::Component& caption)
    {
        return caption.findColour(0x200111F).getARGB() == 0xFFFAFAFAu;
    }

    // A right click on each control opens the menu of its parameter, in the
    // given order; one outside every control and a left click open none.
    template <typename Panel>
    void checkRightClicks(Panel& panel, const std::vector<std::pair<juce::Component*, juce::Identifier>>& order,
                          juce::Point<int> outside)
    {
        const auto before = runner.shown.size();
        for (const auto& [control, id] : order)
        {
            panel.mouseDown(pressOn(*control, juce::ModifierKeys::leftButtonModifier));
            EXPECT_EQ(runner.shown.size(), before) << id.toString();
        }
        for (const auto& [control, id] : order)
        {
            SCOPED_TRACE(id.toString());
            const auto shown = runner.shown.size();
            panel.mouseDown(pressOn(*control, juce::ModifierKeys::rightButtonModifier));
            ASSERT_EQ(runner.shown.size(), shown + 1);
            EXPECT_EQ(panel.getModulationMenu().getParameterName(), id.toString());
            runner.answer(0);
        }
        const auto shown = runner.shown.size();
        const auto now = juce::Time::getCurrentTime();
        const auto at = outside.toFloat();
        panel.mouseDown(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at,
                                         juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier), 1.0f, 0.0f,
                                         0.0f, 0.0f, 0.0f, &panel, &panel, now, at, now, 1, false));
        EXPECT_EQ(runner.shown.size(), shown);
    }

    // A distinct pair in each parameter's modulation slot reaches its
    // control at the next tick; the change highlights fall by 1/30 a tick.
    template <typename Control>
    void checkLivePair(juce::Timer& panel, const editor_core::MachineDataObject& object,
                       const std::vector<std::pair<juce::Identifier, Control*>>& controls)
    {
        auto& states = rig.processor->getModulationStates(12);
        float level = 0.0f;
        for (const auto& [id, control] : controls)
            if (const int slot = slotOf(object, id); slot >= 0)
                states.setValue(slot, level += 0.125f);
        ASSERT_GT(level, 0.0f) << "no parameter here is modulatable";
        states.accumulate();
        for (const auto& [id, control] : controls)
            control->changeHighlight = 1.0f;
        panel.timerCallback();
        for (const auto& [id, control] : controls)
        {
            SCOPED_TRACE(id.toString());
            const int slot = slotOf(object, id);
            const auto [low, high] = slot >= 0 ? states.getRange(slot) : std::pair<float, float>{0.0f, 0.0f};
            EXPECT_EQ(control->modulationValues[0], low);
            EXPECT_EQ(control->modulationValues[1], std::max(low, high));
            if (slot >= 0)
            {
                EXPECT_TRUE(states.isShown(slot));
            }
            EXPECT_FLOAT_EQ(control->changeHighlight, 1.0f - 1.0f / 30.0f);
        }
    }

    Wembel::Fx& fx = kit.getFx();
    Wembel::Settings& settings = rig.processor->getWembelInterface().getSettings();
    const juce::Identifier maskId{"Settings_GlobalModeMask"};
};
} // namespace linqora::pembrak::testing
