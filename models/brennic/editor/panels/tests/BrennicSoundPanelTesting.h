#pragma once

// What the tests of the Brennic sound panels share: the processor rig with a
// recording menu runner, a panel made, bound (or not), sized and ticked, a
// press on a control as the panel hears it, the right-click menus checked in
// the panel's order, and the layout at sizes too small for the panel.

#include "editor/components/testsupport/MenuTesting.h"
#include "editor/core/testing/WireReader.h"
#include "editor/widgets/tests/LayoutChecks.h"
#include "editor/widgets/tests/WidgetBoard.h"
#include "linqora/testing/MessagePump.h"
#include "models/brennic/editor/panels/ModulationPopupMenu.h"
#include "models/brennic/editor/panels/tests/BrennicPanelsRig.h"
#include "models/brennic/model/FxDataObject.h"
#include "models/brennic/model/KitDataObject.h"
#include "models/brennic/model/SoundDataObject.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace linqora::brennic::testing
{
// A header-only command the editor sent: its bytes, its 16-bit argument (a
// track, a kit slot) and its sequence number.
struct HeaderOnlyCommand
{
    int command;
    int type;
    int index;
    uint32_t seqNr;
};

struct SoundPanelFixture : ::testing::Test
{
    static constexpr int kSoundSources = 0x3E00;

    // The header-only transactions on channel 1 since the last look.
    std::vector<HeaderOnlyCommand> commandsSent()
    {
        editor_core::testing::WireReader reader;
        reader.readAll(rig.link->take());
        std::vector<HeaderOnlyCommand> found;
        for (const auto& t : reader.onChannel(1))
            if (t.payload.empty())
                found.push_back({t.header.cmd, t.header.type, t.header.index, t.header.seqNr});
        return found;
    }
    // The next number the shared counter gives, taken from it.
    uint32_t takeSeqNr() { return rig.processor->getAsyncWorker().getIoProcessor().nextSeqNr(); }

    BrennicPanelsRig rig;
    Brennic::Kit& kit = rig.kit();
    editor_components::testing::RecordingRunner runner;
    editor_components::ScopedMenuRunner scoped{runner};

    template <typename Panel>
    Panel& shown(Panel& panel, int width, int height)
    {
        panel.setSize(width, height);
        panel.setVisible(true);
        rig.tick();
        return panel;
    }

    static void press(juce::Component& panel, juce::Component& control, juce::ModifierKeys::Flags button)
    {
        panel.mouseDown(
            editor_components::testing::clickAt(control, control.getLocalBounds().getCentre(), button));
    }

    // The menus of the panel's controls in its order: a right click on each
    // opens the menu of its parameter, pointing a slot at the parameter's
    // group index; "Reset to default" writes the parameter's default. A left
    // click opens none.
    template <typename Panel>
    void expectMenusAndResets(Panel& panel, editor_core::MachineDataObject& object,
                              const std::vector<std::pair<juce::Component*, juce::Identifier>>& order)
    {
        for (const auto& [control, id] : order)
        {
            SCOPED_TRACE(id.toString());
            const int before = runner.shown;
            press(panel, *control, juce::ModifierKeys::leftButtonModifier);
            ASSERT_EQ(runner.shown, before);
            press(panel, *control, juce::ModifierKeys::rightButtonModifier);
            ASSERT_EQ(runner.shown, before + 1);
            EXPECT_EQ(panel.getPopupMenu().getParameterName(), id);
            EXPECT_EQ(panel.getPopupMenu().getDestination(), BrennicPanelsRig::groupIndexOf(object, id) << 8);
            const auto items = editor_components::testing::menuItemsOf(runner.last, false);
            ASSERT_FALSE(items.empty());
            EXPECT_EQ(items.front().id, ModulationPopupMenu::kTitleItem);

            int stored = 0;
            ASSERT_TRUE(object.getDefaultValue(id, stored));
            object.setValueFromMachine(id, stored == 0x100 ? 0x200 : 0x100, false);
            runner.answer(ModulationPopupMenu::kResetItem);
            EXPECT_EQ(BrennicPanelsRig::read(object, id), stored);
            rig.tick();
        }
    }

    // The change light: out after a second of ticks, lit at 1 by a value from
    // the unit, one fade step lower at the next tick.
    template <typename Panel>
    void expectLightsUpAndFades(Panel& panel, editor_core::MachineDataObject& object,
                                const std::vector<std::pair<juce::Identifier, float*>>& lit)
    {
        for (int i = 0; i < 40; ++i)
            panel.timerCallback();
        for (const auto& [id, light] : lit)
        {
            EXPECT_LT(*light, 0.0f) << id.toString();
            rig.fromUnit(object, id, 5 << 8);
            EXPECT_EQ(*light, 1.0f) << id.toString();
        }
        panel.timerCallback();
        for (const auto& [id, light] : lit)
            EXPECT_FLOAT_EQ(*light, 1.0f - 1.0f / 30.0f) << id.toString();
    }

    // Right clicks that open no menu.
    template <typename Panel>
    void expectNoMenuOn(Panel& panel, std::initializer_list<juce::Component*> controls)
    {
        const int before = runner.shown;
        for (auto* control : controls)
            press(panel, *control, juce::ModifierKeys::rightButtonModifier);
        EXPECT_EQ(runner.shown, before);
    }
};

// The FX track's panels' tests: the kit's FX object read and fed.
struct FxPanelFixture : SoundPanelFixture
{
    Brennic::Fx& fx = kit.getFx();

    int read(const juce::Identifier& id) { return BrennicPanelsRig::read(fx, id); }
    void fromUnit(const juce::Identifier& id, int value) { rig.fromUnit(fx, id, value); }
    int defaultOf(const juce::Identifier& id)
    {
        int stored = -1;
        EXPECT_TRUE(fx.getDefaultValue(id, stored)) << id.toString();
        return stored;
    }
};

using widgets::testing::expectNoNegativeSizes;
} // namespace linqora::brennic::testing
