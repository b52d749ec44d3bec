#pragma once

// What the FX track panels' tests share: a panel on the rig's FX object
// (track 12), bound or not, ticked by hand, a recording menu runner, user
// turns and right clicks, and the content areas the FX tab's frames give
// its panels at a tab of 1208 x 712.

#include "editor/components/panels/ParameterMenu.h"
#include "editor/widgets/StaticPanel.h"
#include "models/torvasse/editor/panels/BoundPanel.h"
#include "models/torvasse/editor/panels/tests/ModulationTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>

namespace linqora::torvasse::testing
{
constexpr int kFxTrack = 12;

// The FX tab at 1208 x 712: W 1200, H 700; the left column 800 wide with
// frames 196, 196 and 300 high, the right column 396 wide with 276 and 420.
// Each frame's heading takes 24.
inline juce::Rectangle<int> fxFrame(const juce::String& title)
{
    const int W = 1200, H = 700;
    const int L = std::min(W, 800), a = std::min(H, 200), b = std::min(H - a, 200), c = std::min(H, 280);
    const int g = std::min(W - L, 4), x = L + g + 4;
    if (title == "DELAY")
        return {4, 8, L, std::max(a - 4, 0)};
    if (title == "REVERB")
        return {4, a + 8, L, std::max(b - 4, 0)};
    if (title == "DISTORTION")
        return {4, a + b + 8, L, H - a - b};
    if (title == "LFO")
        return {x, 8, W - L - g, std::max(c - 4, 0)};
    return {x, c + 8, W - L - g, H - c};
}

// A control the user turns to `user`, which writes `sent`; then the unit's
// `unit` arrives and the control shows `shown`, sending nothing back.
template <typename Panel>
struct BothWays
{
    const char* name;
    juce::Slider& (*control)(Panel&);
    const juce::Identifier* id;
    double user;
    int sent;
    int unit;
    double shown;
};

struct FxPanelFixture : ModulationFixture
{
    template <typename Panel>
    std::unique_ptr<Panel> make(bool bind = true)
    {
        auto panel = std::make_unique<Panel>(*rig.processor, fx, kFxTrack);
        if (bind)
            panel->bindParameters();
        panel->setSize(800, 200);
        panel->setVisible(true);
        tick();
        return panel;
    }

    // The panel in a frame of the FX tab's size for its title; the frame
    // owns it from then on.
    template <typename Panel>
    Panel& framed(const juce::String& title)
    {
        auto owned = make<Panel>();
        auto& panel = *owned;
        frame = std::make_unique<vostrel::StaticPanel>();
        frame->setContent(std::move(owned));
        frame->setBounds(fxFrame(title));
        return panel;
    }

    // A value the user sets: from elsewhere first, so that it is a change.
    static void turn(juce::Slider& control, double to)
    {
        control.setValue(to == control.getMinimum() ? control.getMaximum() : control.getMinimum(),
                         juce::dontSendNotification);
        control.setValue(to, juce::sendNotificationSync);
    }

    void rightClick(juce::Component& panel, juce::Component& control, juce::Point<int> at = {-1, -1})
    {
        const auto point = at.x < 0 ? control.getLocalBounds().getCentre() : at;
        panel.mouseDown(editor_components::testing::clickAt(control, point, juce::ModifierKeys::rightButtonModifier));
    }

    // The unit's value of a parameter, as it arrives.
    void fromUnit(const juce::Identifier& id, int stored)
    {
        fx.setValueFromMachine(id, stored, false);
        tick();
    }

    int stored(const juce::Identifier& id) { return value(fx, id); }

    template <typename Panel>
    void expectBothWays(std::initializer_list<BothWays<Panel>> cases)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.name);
            auto panel = make<Panel>();
            auto& control = c.control(*panel);
            turn(control, c.user);
            EXPECT_EQ(stored(*c.id), c.sent);
            tick();
            EXPECT_EQ(stored(*c.id), c.sent) << "the write is not undone by its report";
            fromUnit(*c.id, c.unit);
            EXPECT_DOUBLE_EQ(control.getValue(), c.shown);
            EXPECT_EQ(stored(*c.id), c.unit) << "a shown value is not sent back";
        }
    }

    // Each control's right click opens its parameter's menu, with or without
    // the FX LFO as a destination.
    using MenuCase = std::pair<juce::Component*, const juce::Identifier*>;
    void expectMenus(BoundPanel& panel, std::initializer_list<MenuCase> cases, bool offersLfo)
    {
        for (const auto& [control, id] : cases)
        {
            SCOPED_TRACE(id->toString());
            const int shown = runner.shown;
            rightClick(panel, *control);
            ASSERT_EQ(runner.shown, shown + 1);
            EXPECT_EQ(panel.getPopupMenu().getParameterName(), *id);
            const auto titles = readMenu(runner.last).titles();
            EXPECT_EQ(std::count(titles.begin(), titles.end(), "LFO"), offersLfo ? 1 : 0);
            runner.answer(0);
        }
    }

    // Right clicks on these, at their centres, open nothing.
    void expectNoMenu(juce::Component& panel, std::initializer_list<juce::Component*> silent)
    {
        const int shown = runner.shown;
        for (auto* component : silent)
            rightClick(panel, *component);
        EXPECT_EQ(runner.shown, shown);
    }

    int defaultOf(const juce::Identifier& id)
    {
        int out = -1;
        EXPECT_TRUE(fx.getDefaultValue(id, out)) << id.toString();
        return out;
    }

    editor_components::testing::RecordingRunner runner;
    editor_components::ScopedMenuRunner scoped{runner};
    std::unique_ptr<vostrel::StaticPanel> frame;
};
using Placement = std::pair<juce::Component*, juce::Rectangle<int>>;

inline void expectBounds(std::initializer_list<Placement> expected)
{
    for (const auto& [component, bounds] : expected)
        EXPECT_EQ(component->getBounds(), bounds) << component->getName();
}

inline void expectNoNegativeSizes(juce::Component& panel, std::initializer_list<std::pair<int, int>> sizes)
{
    for (auto [w, h] : sizes)
    {
        panel.setSize(w, h);
        for (auto* child : panel.getChildren())
        {
            EXPECT_GE(child->getWidth(), 0) << w << " x " << h;
            EXPECT_GE(child->getHeight(), 0) << w << " x " << h;
        }
    }
}
} // namespace linqora::torvasse::testing
