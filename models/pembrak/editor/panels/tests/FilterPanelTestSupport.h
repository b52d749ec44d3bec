#pragma once

// What the filter panels' tests share: the Pembrak processor rig with a
// sound's data object, a menu runner that keeps the menu and answers it, and
// clicks and pictures of a panel.

#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/TextBoxSliders.h"
#include "linqora/testing/Pictures.h"
#include "models/pembrak/editor/binding/ModulationPopupMenu.h"
#include "models/pembrak/editor/common/testsupport/PembrakProcessorRig.h"
#include "models/pembrak/model/data/ParameterTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace linqora::pembrak::testing
{
struct AnsweringRunner : editor_components::MenuRunner
{
    void show(juce::PopupMenu menu, std::function<void(int)> done) override
    {
        shown.push_back(std::move(menu));
        pending = std::move(done);
    }
    void answer(int id)
    {
        ASSERT_TRUE(pending);
        std::exchange(pending, {})(id);
    }
    std::vector<juce::PopupMenu> shown;
    std::function<void(int)> pending;
};

// A press at the centre of a control, as the control receives it.
inline juce::MouseEvent pressOn(juce::Component& on, juce::ModifierKeys::Flags button)
{
    const auto now = juce::Time::getCurrentTime();
    const auto centre = on.getLocalBounds().getCentre().toFloat();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), centre, juce::ModifierKeys(button), 1.0f,
                            0.0f, 0.0f, 0.0f, 0.0f, &on, &on, now, centre, now, 1, false);
}

// A slide switch clicked by the user: it toggles, then reports.
inline void clickSwitch(juce::Button& button)
{
    button.setToggleState(! button.getToggleState(), juce::dontSendNotification);
    if (button.onClick)
        button.onClick();
}

struct FilterPanelFixture : ::testing::Test
{
    FilterPanelFixture() { juce::LookAndFeel::setDefaultLookAndFeel(&look); }
    ~FilterPanelFixture() override { juce::LookAndFeel::setDefaultLookAndFeel(nullptr); }

    void tick() { rig.processor->getMachineDataUpdateTimer().timerCallback(); }
    int value(editor_core::MachineDataObject& object, const juce::Identifier& id)
    {
        int result = -99999;
        EXPECT_TRUE(object.getValue(id, result)) << id.toString();
        return result;
    }
    int defaultOf(editor_core::MachineDataObject& object, const juce::Identifier& id)
    {
        int result = -99999;
        EXPECT_TRUE(object.getDefaultValue(id, result)) << id.toString();
        return result;
    }
    // The modulation slot of a parameter, or -1 when none can hold it.
    static int slotOf(const editor_core::MachineDataObject& object, const juce::Identifier& id)
    {
        const auto info = object.getParameterInfo(id);
        if (! info || info->logicalNumber < 0)
            return -1;
        const int slot = getParameterTableEntry(info->logicalNumber).destinationCode;
        return slot >= 0 && slot < WembelAudioProcessor::kModulationSlots ? slot : -1;
    }

    // A distinct modulation pair put in the slot of each parameter shows on
    // its display at the next tick and marks the slot shown; a parameter no
    // slot holds shows an empty range.
    void checkLiveDisplays(juce::Timer& panel, int track, const editor_core::MachineDataObject& object,
                           const std::vector<std::pair<juce::Identifier, widgets::ModulationSlider*>>& displays)
    {
        auto& states = rig.processor->getModulationStates(track);
        float level = 0.0f;
        int modulated = 0;
        for (const auto& [id, display] : displays)
            if (const int slot = slotOf(object, id); slot >= 0)
            {
                states.setValue(slot, level += 0.125f);
                ++modulated;
            }
        ASSERT_GT(modulated, 0);
        states.accumulate();
        panel.timerCallback();
        for (const auto& [id, display] : displays)
        {
            SCOPED_TRACE(id.toString());
            const int slot = slotOf(object, id);
            const auto [low, high] = slot >= 0 ? states.getRange(slot) : std::pair<float, float>{0.0f, 0.0f};
            EXPECT_EQ(display->modulationValues[0], low);
            EXPECT_EQ(display->modulationValues[1], std::max(low, high));
            if (slot >= 0)
            {
                EXPECT_NE(std::max(low, high), 0.0f);
                EXPECT_TRUE(states.isShown(slot));
            }
        }
    }

    // Every box, switch and button of a panel that has no parameters yet is
    // worked; none of the values changes.
    void checkNothingWritten(juce::Component& panel, editor_core::MachineDataObject& object,
                             const std::vector<juce::Identifier>& ids)
    {
        std::vector<int> before;
        for (const auto& id : ids)
            before.push_back(value(object, id));
        for (auto* child : panel.getChildren())
        {
            if (auto* box = dynamic_cast<juce::Slider*>(child))
                box->setValue(box->getMinimum() + 1.0, juce::sendNotificationSync);
            else if (auto* button = dynamic_cast<juce::Button*>(child))
            {
                clickSwitch(*button);
                if (auto* listener = dynamic_cast<juce::Button::Listener*>(&panel))
                    listener->buttonClicked(button);
            }
            if (auto* broadcaster = dynamic_cast<foundation::SafeChangeBroadcaster*>(child))
                if (auto* listener = dynamic_cast<foundation::SafeChangeListener*>(&panel))
                    listener->changeListenerCallback(broadcaster);
            panel.mouseDown(pressOn(*child, juce::ModifierKeys::rightButtonModifier));
        }
        EXPECT_TRUE(runner.shown.empty());
        for (size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(value(object, ids[i]), before[i]) << ids[i].toString();
    }

    // The fill of hue 11 (or the given one) sampled at the given points, and
    // a pixel other than the fill inside every visible child; the picture is
    // kept for a person.
    void checkPicture(juce::Component& panel, const juce::String& name, const std::vector<juce::Point<int>>& fillPoints,
                      juce::Colour fill = juce::Colour(0xFF2D2825))
    {
        const auto image = panel.createComponentSnapshot(panel.getLocalBounds(), true, 1.0f);
        EXPECT_TRUE(testsupport::writePicture(testsupport::onWindowBackground(panel, image), juce::File(LINQORA_PANEL_PICTURES), name));
        for (const auto& point : fillPoints)
            EXPECT_EQ(image.getPixelAt(point.x, point.y).getARGB(), fill.getARGB()) << name << " at " << point.toString();
        for (auto* child : panel.getChildren())
        {
            const auto bounds = child->getBounds().getIntersection(panel.getLocalBounds());
            if (! child->isVisible() || bounds.isEmpty())
                continue;
            bool drawn = false;
            for (int y = bounds.getY(); y < bounds.getBottom() && ! drawn; ++y)
                for (int x = bounds.getX(); x < bounds.getRight() && ! drawn; ++x)
                    drawn = image.getPixelAt(x, y).getARGB() != fill.getARGB();
            EXPECT_TRUE(drawn) << name << ": nothing drawn in " << child->getName() << " at "
                               << bounds.toString();
        }
    }

    widgets::LookAndFeelVostrel look;
    PembrakRig rig;
    Wembel::Kit& kit = rig.processor->getWembelInterface().getKit();
    AnsweringRunner runner;
    editor_components::ScopedMenuRunner scopedRunner{runner};
};
} // namespace linqora::pembrak::testing
