#pragma once

// What the panels' tests share over the Quillon II's processor rig: a data
// object driven as the unit drives it (a value, then one data-update tick),
// what it stores, a parameter's value step, and bounds checked as a table.

#include "models/quillon2/editor/adapters/tests/AdapterTesting.h"

#include "editor/components/binding/GuiParameter.h"
#include "editor/core/MachineDataObject.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

namespace linqora::quillon2::testing
{
struct DataObjectDriver
{
    // A value from the unit, seen by every listener after the tick.
    void fromUnit(const juce::Identifier& id, int value)
    {
        data.setValueFromMachine(id, value, false);
        rig.tick();
    }

    std::optional<int> stored(const juce::Identifier& id) const
    {
        int value = 0;
        if (! data.getValue(id, value))
            return std::nullopt;
        return value;
    }

    int step(const juce::Identifier& id) { return editor_components::getValueStep(*rig.make(data, id)); }

    // A value a third into the parameter's range reaches the control; the
    // user's move to two thirds is stored.
    void expectSliderBothWays(juce::Slider& control, const juce::Identifier& id)
    {
        SCOPED_TRACE(id.toString());
        const auto range = rig.make(data, id)->getRange();
        ASSERT_TRUE(range.has_value());
        const int s = step(id);
        const int span = (range->getEnd() - range->getStart()) / s;
        const int fromTheUnit = range->getStart() + span / 3 * s;
        const int fromTheUser = range->getStart() + span * 2 / 3 * s;

        fromUnit(id, fromTheUnit);
        EXPECT_EQ(control.getValue(), fromTheUnit);
        control.setValue(fromTheUser, juce::sendNotificationSync);
        EXPECT_EQ(stored(id), fromTheUser);
    }

    Quillon2Rig& rig;
    editor_core::MachineDataObject& data;
};

struct BoundsRow
{
    const char* name;
    juce::Component* component;
    juce::Rectangle<int> bounds;
};

inline void expectBounds(const std::vector<BoundsRow>& rows)
{
    for (const auto& row : rows)
        EXPECT_EQ(row.component->getBounds(), row.bounds)
            << row.name << " at " << row.component->getBounds().toString();
}
} // namespace linqora::quillon2::testing
