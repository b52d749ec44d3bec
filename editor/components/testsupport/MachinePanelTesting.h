#pragma once

// What every model's machine panel tests share: the round trip of a column
// (the user's value sent once, the unit's value shown and not sent back), the
// editor's look in force, and the check that a panel's snapshot draws every
// column's controls.

#include "editor/components/panels/MachinePanel.h"
#include "editor/widgets/LookAndFeelVostrel.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace linqora::editor_components::testing
{
struct ControlCase
{
    int type;
    size_t column;
    const char* caption;
    const juce::Identifier* id;
    double userValue; // set on the control
    int sent;         // what reaches the data object
    int unitValue;    // then set as the unit does
    double shown;     // and read back from the control
};

// The data object's value of a parameter of the panel; -1 (a failure) when
// it has none.
inline int storedValue(const MachinePanel& panel, const juce::Identifier& id)
{
    int out = -1;
    EXPECT_TRUE(panel.getDataObject()->getValue(id, out)) << id.toString();
    return out;
}

// The case's column both ways: its caption and parameter, the user's value
// sent once, then the unit's value shown and not sent back. `tick` runs the
// processor's update timer once.
template <typename Tick>
void expectRoundTrip(MachinePanel& panel, const ControlCase& c, Tick&& tick)
{
    ASSERT_NE(panel.getCaption(c.column), nullptr);
    EXPECT_EQ(panel.getCaption(c.column)->getText(), c.caption);
    EXPECT_EQ(*panel.getTable().columns[c.column].id, *c.id);
    auto* control = panel.getControl(c.column);
    ASSERT_NE(control, nullptr);

    // A start away from the value, so that setting it is a change.
    control->setValue(c.userValue == 0.0 ? 1.0 : 0.0, juce::dontSendNotification);
    control->setValue(c.userValue, juce::sendNotificationSync);
    EXPECT_EQ(storedValue(panel, *c.id), c.sent);
    tick(); // the panel hears its own value back, and sends nothing
    EXPECT_EQ(storedValue(panel, *c.id), c.sent);

    panel.getDataObject()->setValueFromMachine(*c.id, c.unitValue, false);
    tick();
    EXPECT_DOUBLE_EQ(control->getValue(), c.shown);
    EXPECT_EQ(storedValue(panel, *c.id), c.unitValue) << "a refresh sends nothing back";
}

// Shows the panel in `window` (a component on the desktop) after the unit set
// every stock control's parameter to `stored` (a tune's to `storedTune`):
// each control shows its value at once, before any tick of the update timer.
// Hidden again, the panel leaves its controls alone. The panel leaves the
// window at the end.
inline void expectShowingRefreshesEveryControl(juce::Component& window, MachinePanel& panel, int stored,
                                               int storedTune)
{
    panel.setVisible(false);
    panel.setBounds(window.getLocalBounds());
    window.addChildComponent(panel);
    const auto& columns = panel.getTable().columns;
    auto* data = panel.getDataObject();
    for (const auto& row : columns)
        if (row.kind != ControlKind::custom)
            data->setValueFromMachine(*row.id, isTune(row.kind) ? storedTune : stored, false);

    panel.setVisible(true);
    int firstControl = -1;
    for (size_t i = 0; i < columns.size(); ++i)
    {
        const auto kind = columns[i].kind;
        if (kind == ControlKind::custom)
            continue;
        if (firstControl < 0)
            firstControl = static_cast<int>(i);
        const double expected = isTune(kind)                       ? storedTune - MachinePanel::kTuneCentre
                                : kind == ControlKind::highRes     ? stored
                                : kind == ControlKind::bipolarKnob ? stored / 256 - 64
                                                                   : stored / 256;
        EXPECT_DOUBLE_EQ(panel.getControl(i)->getValue(), expected) << "column " << i;
    }
    ASSERT_GE(firstControl, 0);
    const auto column = static_cast<size_t>(firstControl);
    data->setValueFromMachine(*columns[column].id, 0x100, false);
    auto* control = panel.getControl(column);
    const double kept = control->getMinimum() + 1.0; // within every range
    control->setValue(kept, juce::dontSendNotification);
    panel.setVisible(false);
    window.removeChildComponent(&panel);
    EXPECT_DOUBLE_EQ(control->getValue(), kept);
}

// The editor's look, as the editor window puts it in force.
struct ScopedLook
{
    ScopedLook() { juce::LookAndFeel::setDefaultLookAndFeel(&look); }
    ~ScopedLook() { juce::LookAndFeel::setDefaultLookAndFeel(nullptr); }
    widgets::LookAndFeelVostrel look;
};

// Checks that every column's components draw something over the panel's
// background in its picture.
inline void expectEveryColumnDrawn(MachinePanel& panel, const juce::Image& image, const juce::String& name)
{
    for (size_t i = 0; i < panel.getTable().columns.size(); ++i)
        for (auto* component : panel.getColumnComponents(i))
        {
            const auto box = component->getBounds().getIntersection(image.getBounds());
            bool drawn = false;
            for (int y = box.getY(); y < box.getBottom() && ! drawn; ++y)
                for (int x = box.getX(); x < box.getRight() && ! drawn; ++x)
                    drawn = image.getPixelAt(x, y).getARGB() != MachinePanel::kBackground;
            EXPECT_TRUE(drawn) << name << " column " << i;
        }
}

// Leaves the panel's picture in the folder as `name` and checks that every
// column's components draw something over the background.
inline void expectSnapshotShowsEveryColumn(MachinePanel& panel, const juce::File& folder, const juce::String& name)
{
    const auto image = panel.createComponentSnapshot(panel.getLocalBounds(), true, 1.0f);
    EXPECT_TRUE(linqora::testsupport::writePicture(image, folder, name));
    expectEveryColumnDrawn(panel, image, name);
}
using ExpectedBounds = std::vector<std::pair<juce::Component*, juce::Rectangle<int>>>;

inline void expectBounds(const ExpectedBounds& expected)
{
    for (const auto& [component, bounds] : expected)
        EXPECT_EQ(component->getBounds(), bounds) << component->getName() << " " << component->getBounds().toString();
}

// At each size no child of the panel gets a negative width or height.
inline void expectNoNegativeSizes(juce::Component& panel, const std::vector<std::pair<int, int>>& sizes)
{
    for (const auto& [w, h] : sizes)
    {
        panel.setSize(w, h);
        for (auto* child : panel.getChildren())
        {
            EXPECT_GE(child->getWidth(), 0) << child->getName() << " at " << w << " x " << h;
            EXPECT_GE(child->getHeight(), 0) << child->getName() << " at " << w << " x " << h;
        }
    }
}
// A control's double-click value: the parameter's stored default in the
// control's units.
struct DefaultCase
{
    juce::Slider* control;
    const juce::Identifier* id;
    std::function<double(int)> convert;
};

inline void expectDoubleClickDefaults(const editor_core::MachineDataObject& data, const std::vector<DefaultCase>& cases)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id->toString());
        int stored = 0;
        ASSERT_TRUE(data.getDefaultValue(*c.id, stored));
        EXPECT_TRUE(c.control->isDoubleClickReturnEnabled());
        EXPECT_DOUBLE_EQ(c.control->getDoubleClickReturnValue(), c.convert(stored));
    }
}
} // namespace linqora::editor_components::testing
