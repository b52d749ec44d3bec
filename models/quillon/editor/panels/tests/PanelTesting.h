#pragma once

// What the Quillon panels' tests share: a Quillon processor without a unit
// whose update timer the test ticks, the editor's look in force, a recording
// menu runner, the sound of one track and the FX track's object, user turns
// and right clicks, the unit's values as they arrive and the live modulation
// ranges of a track; and the checks every FX-track panel runs: each control
// both ways, the fade of what the unit changed, the captions in global mode,
// the right-click menus and their reset, the double-click values and a
// layout too small for the panel.

#include "editor/components/testsupport/MachinePanelTesting.h"
#include "editor/components/testsupport/MenuTesting.h"
#include "editor/widgets/tests/LayoutChecks.h"
#include "models/quillon/editor/common/testsupport/QuillonProcessorRig.h"
#include "models/quillon/editor/panels/ModulationPopupMenu.h"
#include "models/quillon/model/KitDataObject.h"
#include "models/quillon/model/SettingsDataObject.h"
#include "models/quillon/model/SoundDataObject.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace linqora::quillon::testing
{
#ifndef LINQORA_PANEL_PICTURES
#define LINQORA_PANEL_PICTURES "gallery/quillon-panels"
#endif

inline juce::File pictureFolder() { return juce::File(LINQORA_PANEL_PICTURES); }

struct PanelFixture : ::testing::Test
{
    static constexpr int kTrack = 2;
    static constexpr int kFxTrack = 16;

    // One pass of the processor's data-update timer: every listener hears
    // what changed.
    void tick() { rig.processor->getMachineDataUpdateTimer().timerCallback(); }

    // The unit's value of a parameter, as it arrives, then heard.
    void fromUnit(editor_core::MachineDataObject& data, const juce::Identifier& id, int stored)
    {
        data.setValueFromMachine(id, stored, false);
        tick();
    }

    static int value(const editor_core::MachineDataObject& data, const juce::Identifier& id)
    {
        int out = -1;
        EXPECT_TRUE(data.getValue(id, out)) << id.toString();
        return out;
    }

    static int number(const editor_core::MachineDataObject& data, const juce::Identifier& id)
    {
        const auto info = data.getParameterInfo(id);
        EXPECT_TRUE(info.has_value()) << id.toString();
        return info ? info->destinationNumber : -1;
    }

    // A value the user sets: from elsewhere first, so that it is a change.
    static void turn(juce::Slider& control, double to)
    {
        control.setValue(to == control.getMinimum() ? control.getMaximum() : control.getMinimum(),
                         juce::dontSendNotification);
        control.setValue(to, juce::sendNotificationSync);
    }

    // A press of the button at the control's centre (or at `at`), as the
    // panel hears it.
    static void clickOn(juce::Component& panel, juce::Component& control, juce::ModifierKeys::Flags button,
                        juce::Point<int> at = {-1, -1})
    {
        const auto point = at.x < 0 ? control.getLocalBounds().getCentre() : at;
        panel.mouseDown(editor_components::testing::clickAt(control, point, button));
    }

    // The track's live range of a modulation entry becomes (min(a, b, 0),
    // max(a, b, 0)), as two of the unit's frames leave it.
    void modulate(int track, int entry, float a, float b)
    {
        auto& states = rig.processor->getModulationStates(track);
        states.setValue(entry, a);
        states.accumulate();
        states.setValue(entry, b);
        states.accumulate();
    }

    // One of a control's round trips: the user's value (set on the control)
    // sends `sent`; the unit's `unit` then shows as `shown`.
    struct RoundTrip
    {
        juce::Slider* control;
        const juce::Identifier* id;
        double user;
        int sent;
        int unit;
        double shown;
    };

    // Each case both ways: the user's value is written once, the panel hears
    // it back without writing it again, and the unit's value shows without
    // being sent back.
    void expectRoundTrips(editor_core::MachineDataObject& data, std::initializer_list<RoundTrip> cases)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.id->toString() + " " + juce::String(c.user));
            turn(*c.control, c.user);
            EXPECT_EQ(value(data, *c.id), c.sent);
            tick();
            EXPECT_EQ(value(data, *c.id), c.sent) << "its own value heard back sends nothing";
            fromUnit(data, *c.id, c.unit);
            EXPECT_DOUBLE_EQ(c.control->getValue(), c.shown);
            EXPECT_EQ(value(data, *c.id), c.unit) << "the unit's value is not sent back";
        }
    }

    // The unit changes every parameter of `ids`; each of the highlights
    // lights at the tick that brings the change, is half gone after 15 of the
    // panel's timer ticks and gone after 31.
    template <typename Panel>
    void expectFadeOverThirtyTicks(Panel& panel, editor_core::MachineDataObject& data,
                                   std::initializer_list<const juce::Identifier*> ids,
                                   const std::vector<std::pair<const float*, juce::String>>& highlights)
    {
        for (const auto* id : ids)
            data.setValueFromMachine(*id, 5 << 8, false);
        tick();
        for (const auto& [highlight, name] : highlights)
            EXPECT_FLOAT_EQ(*highlight, 1.0f) << name;
        for (int i = 0; i < 15; ++i)
            panel.timerCallback();
        for (const auto& [highlight, name] : highlights)
            EXPECT_NEAR(*highlight, 0.5f, 0.01f) << name;
        for (int i = 0; i < 16; ++i)
            panel.timerCallback();
        for (const auto& [highlight, name] : highlights)
            EXPECT_LT(*highlight, 0.0f) << name;
    }

    struct GlobalModeCase
    {
        int mask;
        bool inverted;
    };

    // With each mask from the unit the panel is in global mode or not, and
    // every one of its `captionCount` captions is drawn inverted (light
    // background, dark text) exactly when it is.
    template <typename Panel>
    void expectGlobalModeInvertsCaptions(Panel& panel, std::initializer_list<GlobalModeCase> cases,
                                         size_t captionCount)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.mask);
            fromUnit(settings, Settings_GlobalModeMask, c.mask);
            EXPECT_EQ(panel.isInGlobalMode(), c.inverted);
            const auto background = c.inverted ? juce::Colour(0xFFFAFAFA) : juce::Colours::transparentBlack;
            const auto text = c.inverted ? juce::Colour(0xFF1E1E1E) : juce::Colour(0xFFFAFAFA);
            const auto captions = panel.captions();
            EXPECT_EQ(captions.size(), captionCount);
            for (auto* caption : captions)
            {
                EXPECT_EQ(caption->findColour(0x200111F), background);
                EXPECT_EQ(caption->findColour(0x200110E), text);
            }
        }
    }

    struct MenuCase
    {
        juce::Component* control;
        const juce::Identifier* id;
    };

    // A right click on each control opens one menu, its parameter's, which
    // `check` sees before it is dismissed.
    template <typename Panel, typename Check>
    void expectEachOpensItsMenu(Panel& panel, std::initializer_list<MenuCase> cases, Check&& check)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.id->toString());
            const int shown = runner.shown;
            clickOn(panel, *c.control, juce::ModifierKeys::rightButtonModifier);
            ASSERT_EQ(runner.shown, shown + 1);
            EXPECT_EQ(panel.getPopupMenu().getParameterName(), *c.id);
            check(c);
            runner.answer(0);
        }
    }

    template <typename Panel>
    void expectEachOpensItsMenu(Panel& panel, std::initializer_list<MenuCase> cases)
    {
        expectEachOpensItsMenu(panel, cases, [](const MenuCase&) {});
    }

    // No menu from a right click on any of `others`, nor from a left click
    // on `control`.
    void expectNoMenuOn(juce::Component& panel, std::initializer_list<juce::Component*> others,
                        juce::Component& control)
    {
        const int shown = runner.shown;
        for (auto* other : others)
            clickOn(panel, *other, juce::ModifierKeys::rightButtonModifier);
        clickOn(panel, control, juce::ModifierKeys::leftButtonModifier);
        EXPECT_EQ(runner.shown, shown);
    }

    // "Reset to default value" in the control's menu writes the parameter's
    // default, from `from` as the unit left it.
    template <typename Panel>
    void expectResetWritesDefault(Panel& panel, juce::Component& control, editor_core::MachineDataObject& data,
                                  const juce::Identifier& id, int from, int byDefault)
    {
        SCOPED_TRACE(id.toString());
        fromUnit(data, id, from);
        clickOn(panel, control, juce::ModifierKeys::rightButtonModifier);
        runner.answer(ModulationPopupMenu::kResetItem);
        EXPECT_EQ(value(data, id), byDefault);
    }

    // Before the panel is bound to its parameters nothing it did reached the
    // data object, and a right click opens no menu (its identifiers are
    // still empty).
    void expectNothingWrittenUnbound(juce::Component& unbound, juce::Component& control,
                                     editor_core::MachineDataObject& data,
                                     std::initializer_list<std::pair<const juce::Identifier*, int>> initial)
    {
        for (const auto& [id, stored] : initial)
            EXPECT_EQ(value(data, *id), stored) << id->toString();
        const int shown = runner.shown;
        clickOn(unbound, control, juce::ModifierKeys::rightButtonModifier);
        EXPECT_EQ(runner.shown, shown) << "an empty identifier opens no menu";
    }

    editor_components::testing::ScopedLook look;
    QuillonRig rig;
    Quillon::Kit& kit = rig.processor->getKit();
    Quillon::Sound& sound = kit.getSound(kTrack);
    Quillon::Fx& fx = kit.getFx();
    Quillon::Settings& settings = rig.processor->getSettings();
    editor_components::testing::RecordingRunner runner;
    editor_components::ScopedMenuRunner scoped{runner};
};

using editor_components::testing::expectBounds;
using editor_components::testing::ExpectedBounds;

// A control's double-click value, whatever the parameter's default is: the
// default must exist, and the control must return to `shown`.
struct DoubleClickCase
{
    juce::Slider* control;
    const juce::Identifier* id;
    double shown;
};

inline void expectDoubleClickValues(const editor_core::MachineDataObject& data,
                                    std::initializer_list<DoubleClickCase> cases)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id->toString());
        int stored = -1;
        ASSERT_TRUE(data.getDefaultValue(*c.id, stored));
        EXPECT_TRUE(c.control->isDoubleClickReturnEnabled());
        EXPECT_DOUBLE_EQ(c.control->getDoubleClickReturnValue(), c.shown);
    }
}

// At sizes too small for it no child of the panel gets a negative size, and
// at no size at all it paints without failing.
inline void expectNothingNegativeWhenSmall(juce::Component& panel, std::initializer_list<std::pair<int, int>> sizes)
{
    widgets::testing::expectNoNegativeSizes(panel, sizes);
    panel.setSize(0, 0);
    juce::Image image(juce::Image::ARGB, 1, 1, true);
    juce::Graphics g(image);
    panel.paint(g);
}

// A panel of the FX track at its size, bound to its parameters and up to date.
template <typename Panel, int width, int height>
struct FxPanelFixture : PanelFixture
{
    FxPanelFixture()
    {
        panel.setSize(width, height);
        panel.listenToParameters();
        tick();
    }

    // The same panel, not bound to its parameters.
    std::unique_ptr<Panel> makeUnbound()
    {
        auto out = std::make_unique<Panel>(*rig.processor, fx, kFxTrack);
        out->setSize(width, height);
        return out;
    }

    Panel panel{*rig.processor, fx, kFxTrack};
};
} // namespace linqora::quillon::testing
