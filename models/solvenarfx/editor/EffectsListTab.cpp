/*
 * Keeps the effect blocks, the separators and the minimap in step with the tab's copy of the
 * effect routing. valueChanged turns reported slots into block positions, while reorder turns a
 * new block order into slots and a mask and sends them. Both then sort the blocks, sort the
 * minimap and place everything in resized. Active states are read from the mask by chain position,
 * so the order has to be settled before they are refreshed. A change of analog mode replaces the
 * blocks altogether, in a later message.
 */
#include "models/solvenarfx/editor/EffectsListTab.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"
#include "models/solvenarfx/editor/SolvenarFxPresetModel.h"
#include "models/solvenarfx/model/Sound.h"

#include <algorithm>

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar;

const std::array<juce::Identifier, EffectsListTab::kFollowedSlots>& followedSlots()
{
    static const std::array<juce::Identifier, EffectsListTab::kFollowedSlots> ids{
        Preset_EffectSlot1, Preset_EffectSlot2, Preset_EffectSlot3, Preset_EffectSlot4,
        Preset_EffectSlot5, Preset_EffectSlot6, Preset_EffectSlot7, Preset_EffectSlot8};
    return ids;
}

constexpr uint16_t kMaskBits = 0xFFFF;
} // namespace

// The listener base starts with an empty parameter list. The blocks are built before the preset is
// read, so that the slot values below have blocks to position.
EffectsListTab::EffectsListTab(SolvenarAudioProcessor& owner)
    : editor_core::MachineDataObject::Listener<int>(owner, &owner.getSound(), {}), processor(owner),
      blockFactory(owner, *this)
{
    rebuildBlocks();
    addAndMakeVisible(minimap);
    addChildComponent(analogNote);
    analogNote.setJustificationType(juce::Justification::centred);
    setWantsKeyboardFocus(true);

    std::vector<juce::Identifier> watched{Preset_EffectMuteMask};
    watched.insert(watched.end(), followedSlots().begin(), followedSlots().end());
    addParameterIds(watched);

    auto& sound = processor.getSound();
    int value = 0;
    // Without a value in the preset the mask is 0, which shows each block as muted.
    mask = sound.getValue(Preset_EffectMuteMask, value) ? static_cast<uint16_t>(value & kMaskBits) : 0;
    for (size_t k = 0; k < followedSlots().size(); ++k)
        if (sound.getValue(followedSlots()[k], value))
            slots[k] = static_cast<uint8_t>(value);
    // If two slots hold the same effect, the later slot decides its position; a block found in no
    // slot keeps the position it had.
    for (size_t i = 0; i < blocks.size(); ++i)
        for (auto& block : blocks)
            if (block->id == slots[i])
                block->position = static_cast<int>(i);
    sortBlocks();
    minimap.sortEntries();
    minimap.resized();
    refreshActiveStates();

    addParameterIds({Preset_AnalogMode});
}

// A rebuild still queued must not run on a tab that is being destroyed.
EffectsListTab::~EffectsListTab() { cancelPendingUpdate(); }

void EffectsListTab::sortBlocks()
{
    // Slots arrive one at a time, so two blocks can share a position halfway through a swap; the
    // stable sort keeps their previous order until the next slot arrives.
    std::stable_sort(blocks.begin(), blocks.end(),
                     [](const auto& a, const auto& b) { return a->position < b->position; });
}

void EffectsListTab::rebuildBlocks()
{
    for (auto& block : blocks)
        removeChildComponent(block.get());
    for (auto& separator : separators)
        removeChildComponent(separator.get());
    // The minimap's entries refer to the blocks: they go first.
    minimap.entries.clear();
    blocks.clear();
    separators.clear();

    if (analog)
        blocks.push_back(blockFactory.makeBlock(BlockFactory::kDriveBlock, widgets::hueColourOf(*this, kAnalogBlockHue, 0)));
    else
    {
        // The loop index is the block's id, the value stored in slots and the index of its hue, so
        // the three numberings must stay aligned.
        for (int id = 0; id < BlockFactory::kEffects; ++id)
            blocks.push_back(blockFactory.makeBlock(id, widgets::hueColourOf(*this, kBlockHues[static_cast<size_t>(id)], 0)));
        for (auto& block : blocks)
        {
            const auto found = std::find(slots.begin(), slots.end(), static_cast<uint8_t>(block->id));
            if (found != slots.end())
                block->position = static_cast<int>(found - slots.begin());
        }
        // Separators sit between blocks, one fewer than the blocks: eight blocks get seven.
        for (size_t i = 1; i < blocks.size(); ++i)
        {
            auto separator = std::make_unique<EffectListSeparator>();
            separator->bandHeight = kBlockGap;
            separators.push_back(std::move(separator));
        }
    }
    for (auto& block : blocks)
        addAndMakeVisible(*block);
    for (auto& separator : separators)
        addAndMakeVisible(*separator);

    minimap.rebuildEntries();
    relayout();
    minimap.setVisible(! analog);
    analogNote.setVisible(analog);
    resized();
}

// Deferred from valueChanged, so blocks are not destroyed inside a data callback; several changes
// before the message runs cause one rebuild.
void EffectsListTab::handleAsyncUpdate() { rebuildBlocks(); }

void EffectsListTab::relayout()
{
    // Blocks and minimap entries are both sorted before the refresh, because refreshActiveStates
    // pairs them by index.
    sortBlocks();
    minimap.sortEntries();
    minimap.resized();
    refreshActiveStates();
    minimap.resized();
    minimap.repaint();
    resized();
}

void EffectsListTab::refreshActiveStates()
{
    for (auto& block : blocks)
    {
        // A set bit means active, and the bit number is the chain position, not the effect's id.
        // Mask 5 leaves positions 0 and 2 active and mutes the others.
        block->muted = ((mask >> block->position) & 1) == 0;
        block->activeButton.setToggleState(! block->muted, juce::dontSendNotification);
        block->repaint();
    }
    for (size_t i = 0; i < minimap.entries.size() && i < blocks.size(); ++i)
    {
        // The minimap button shows muted where the block's button shows active, hence the opposite
        // flag.
        minimap.entries[i]->muteButton.setToggleState(blocks[i]->muted, juce::dontSendNotification);
        minimap.entries[i]->repaint();
    }
    minimap.repaint();
}

bool EffectsListTab::sendRouting()
{
    LqAsyncFxRouting routing{};
    std::copy(slots.begin(), slots.end(), routing.slots);
    routing.muteMask = mask;
    return processor.getSolvenarInterface().writeFxRouting(routing);
}

void EffectsListTab::reorder(int from, int to)
{
    const auto count = static_cast<int>(blocks.size());
    if (from < 0 || from >= count || to < 0 || to >= count)
        return;
    // The target index counts after the removal: moving 1 to 3 in A B C D gives A C D B.
    auto moved = std::move(blocks[static_cast<size_t>(from)]);
    blocks.erase(blocks.begin() + from);
    blocks.insert(blocks.begin() + to, std::move(moved));
    // The flags travel with their blocks, so the mask is rebuilt from them. If only position 1 was
    // active and moves to 3, the mask goes from 2 to 8.
    mask = 0;
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        blocks[i]->position = static_cast<int>(i);
        slots[i] = static_cast<uint8_t>(blocks[i]->id);
        if (! blocks[i]->muted)
            mask = static_cast<uint16_t>(mask | (1u << i));
    }
    relayout();
    sendRouting();
    resized();
    repaint();
    relayout();
}

void EffectsListTab::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id == Preset_AnalogMode)
    {
        analog = value != 0;
        triggerAsyncUpdate();
    }
    else if (id == Preset_EffectMuteMask)
    {
        // Values from the data only update the copy and the display; no routing is sent from here,
        // so a report from the unit is not echoed back.
        mask = static_cast<uint16_t>(value & kMaskBits);
        refreshActiveStates();
    }
    else if (const auto k = effectSlotIndex(id))
    {
        slots[static_cast<size_t>(*k)] = static_cast<uint8_t>(value);
        for (auto& block : blocks)
            if (block->id == value)
                block->position = *k;
        sortBlocks();
        minimap.sortEntries();
        minimap.resized();
        refreshActiveStates();
        minimap.repaint();
        resized();
    }
}

void EffectsListTab::scrolled()
{
    // Only the right-hand limit is applied here; resized applies the lowest offset.
    scrollOffset = std::min(scrollOffset, 0);
    resized();
    minimap.repaint();
}

void EffectsListTab::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // A horizontal delta of 0.5 moves the row 35 pixels; the fraction is dropped.
    scrollOffset += static_cast<int>(wheel.deltaX * kWheelStep);
    scrolled();
}

bool EffectsListTab::keyPressed(const juce::KeyPress& key)
{
    const auto modifiers = key.getModifiers();
    // Returning false leaves the key to the parent components.
    if (modifiers.isShiftDown() || modifiers.isCtrlDown() || modifiers.isAltDown())
        return false;
    if (key.getKeyCode() == juce::KeyPress::leftKey)
        scrollOffset += kKeyStep;
    else if (key.getKeyCode() == juce::KeyPress::rightKey)
        scrollOffset -= kKeyStep;
    else
        return false;
    scrolled();
    return true;
}

void EffectsListTab::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int x0 = (w - kRowWidth) / 2;
    const int band = std::min(h, kBottomBand);
    const int y0 = (h - band) + (band - kMinimapHeight) / 2;
    // At height 400 the room is 400 - 108 - 50 = 242, capped to 210; at 300 it is 142, and a very
    // low tab gives 0.
    const int blockHeight = std::clamp(h - band - kRowGap, 0, kTallestBlock);
    if (analog)
    {
        analogNote.setBounds(x0, y0, kRowWidth, kMinimapHeight);
        if (! blocks.empty())
        {
            const int width = blocks.front()->width;
            blocks.front()->setBounds((w - width) / 2, kBlockTop, width, blockHeight);
        }
        return;
    }
    minimap.setBounds(x0, y0, kRowWidth, kMinimapHeight);
    scrollOffset = std::clamp(scrollOffset, kLowestOffset, 0);
    // With offset 0 and a first block 300 wide, that block spans 40 to 340, its separator 340 to
    // 380, and the next block starts at 380.
    int x = scrollOffset + kBlockGap;
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        if (i > 0 && i - 1 < separators.size())
        {
            separators[i - 1]->setBounds(x, kBlockTop, kBlockGap, blockHeight);
            x += kBlockGap;
        }
        blocks[i]->setBounds(x, kBlockTop, blocks[i]->width, blockHeight);
        x += blocks[i]->width;
    }
}
} // namespace linqora::solvenarfx
