#pragma once

// What the bass, compressor, delay and reverb panels' tests share: a
// listener that counts the changes of watched values (a write that comes
// back changed counts twice), the unit's kind-1 realtime block, a drag
// event, the panel fixture with its right presses and the check of a table
// of children's bounds.

#include "models/solvenarfx/editor/tests/FxEditorTesting.h"

#include "editor/core/MachineDataObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace linqora::solvenarfx::testing
{
struct CountingListener : editor_core::MachineDataObject::Listener<int>
{
    CountingListener(SolvenarAudioProcessor& processor, std::vector<juce::Identifier> ids)
        : Listener(processor, &processor.getSound(), std::move(ids))
    {
    }
    void valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int) override { ++changes[id]; }
    std::map<juce::Identifier, int> changes;
};

// The text a value box shows.
inline juce::String shownText(juce::Slider& box) { return box.getTextFromValue(box.getValue()); }

// A kind-1 block as the unit sends it: the bass band's two values and the
// gain reduction, decoded at once.
inline void feedDynamics(FxRig& rig, int32_t left, int32_t right, int16_t gainReduction)
{
    using Block = SolvenarAudioProcessor::Block;
    std::vector<uint8_t> bytes(Block::kBytes, 0);
    bytes.front() = Block::kStartMarker;
    bytes.back() = Block::kEndMarker;
    bytes[Block::kKindOffset] = Block::kDynamicsKind;
    std::memcpy(&bytes[Block::kBassSampleOffsets[0]], &left, sizeof left);
    std::memcpy(&bytes[Block::kBassSampleOffsets[1]], &right, sizeof right);
    std::memcpy(&bytes[Block::kGainReductionOffset], &gainReduction, sizeof gainReduction);
    rig.processor->privateDataReceived(bytes.data(), static_cast<int>(bytes.size()));
    rig.processor->getFrameDecoder()->decodePass();
}

// A left-button drag event on `target` from `downAt` to `now`.
inline juce::MouseEvent dragEvent(juce::Component& target, juce::Point<float> downAt, juce::Point<float> now)
{
    const auto time = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), now,
                            juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                            &target, &target, time, downAt, time, 1, true);
}

// A panel of the effect chain on the rig, shown at its block's size in a
// hue, with the values it binds.
template <typename Panel>
struct PanelTest : ::testing::Test
{
    PanelTest(int hue, int width, int height, std::vector<juce::Identifier> boundIds) : watched(std::move(boundIds))
    {
        panel = std::make_unique<Panel>(*rig.processor);
        panel->setHue(hue);
        panel->setBounds(0, 0, width, height);
        panel->setVisible(true);
    }
    Solvenar::Sound& sound() { return rig.sound(); }
    int stored(const juce::Identifier& id) { return FxRig::stored(sound(), id).value_or(-1); }

    // A value from the unit and what the panel then shows.
    struct UnitCase
    {
        juce::Identifier id;
        int value;
        std::function<void(Panel&)> check;
    };
    // Each value reaches the panel on the next tick and stays as the unit
    // sent it: the panel writes nothing back, also ticks later.
    void expectShownAndNeverWrittenBack(const std::vector<UnitCase>& cases)
    {
        rig.tick();
        CountingListener counter(*rig.processor, watched);
        rig.tick();
        counter.changes.clear();
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.id.toString() + " " + juce::String(c.value));
            rig.fromUnit(sound(), c.id, c.value);
            c.check(*panel);
            rig.tick();
            rig.tick();
            EXPECT_EQ(stored(c.id), c.value) << "nothing written back";
            EXPECT_LE(counter.changes[c.id], 1);
            counter.changes.clear();
        }
    }

    // A right press in the middle of each component, as the panel's
    // parameter binding hears it, opens a menu or, where it says, none.
    void expectRightPresses(RecordedMenus& menus, const std::vector<std::pair<juce::Component*, bool>>& presses)
    {
        for (const auto& [on, opens] : presses)
        {
            const int before = menus.runner.shown;
            panel->getBinding().mouseDown(editor_components::testing::clickAt(
                *on, on->getLocalBounds().getCentre(), juce::ModifierKeys::rightButtonModifier));
            EXPECT_EQ(menus.runner.shown > before, opens) << on->getBounds().toString();
        }
    }

    const std::vector<juce::Identifier> watched;
    ScopedLookAndFeel lookAndFeel;
    FxRig rig;
    std::unique_ptr<Panel> panel;
};

using BoundsTable = std::vector<std::pair<const juce::Component*, juce::Rectangle<int>>>;

inline void expectBounds(const BoundsTable& table)
{
    for (const auto& [child, bounds] : table)
        EXPECT_EQ(child->getBounds(), bounds) << child->getName() << " " << child->getComponentID();
}

// At a size too small for the layout nothing gets a negative size.
inline void expectNoNegativeSizes(const juce::Component& panel)
{
    for (auto* child : panel.getChildren())
        EXPECT_TRUE(child->getWidth() >= 0 && child->getHeight() >= 0) << child->getBounds().toString();
}
} // namespace linqora::solvenarfx::testing
