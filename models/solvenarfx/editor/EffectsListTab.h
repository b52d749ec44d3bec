#pragma once

// The preset editor's "SOLVENAR+FX" tab: the eight effects as blocks in
// chain order with arrows between them, scrolled sideways by wheel, arrow
// keys or the minimap under them; or, in analog mode, the drive block alone
// with a note in place of the minimap. The tab keeps its own copy of the
// unit's effect routing (the effect at each chain position and the active
// mask) and writes the whole record to the unit whenever the user reorders
// or switches an effect; the preset's routing values change only when the
// unit reports its routing back.
//
// Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/Labels.h"
#include "models/solvenarfx/editor/Block.h"
#include "models/solvenarfx/editor/Minimap.h"
#include "models/solvenarfx/editor/SmallControls.h"
#include "models/solvenarfx/model/SolvenarAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace linqora::solvenarfx
{
class EffectsListTab : public juce::Component,
                       public editor_core::MachineDataObject::Listener<int>,
                       public juce::DragAndDropContainer,
                       public juce::AsyncUpdater
{
public:
    static constexpr int kChainLength = 10;
    // The slots the tab follows; the last two stay 0.
    static constexpr int kFollowedSlots = 8;
    static constexpr int kLowestOffset = -3117;
    static constexpr int kRowWidth = 857;
    static constexpr int kBottomBand = 108;
    static constexpr int kMinimapHeight = 62;
    static constexpr int kBlockTop = 50;
    static constexpr int kBlockGap = 40;
    static constexpr int kTallestBlock = 210;
    static constexpr int kRowGap = 50;
    static constexpr float kWheelStep = 70.0f;
    static constexpr int kKeyStep = 10;
    static constexpr int kAnalogBlockHue = 13;
    static constexpr std::array<int, BlockFactory::kEffects> kBlockHues{11, 14, 12, 12, 13, 12, 11, 10};
    static constexpr const char* kAnalogNote = "Fully analog mode enabled. All digital FX are disabled.";

    explicit EffectsListTab(SolvenarAudioProcessor& processor);
    ~EffectsListTab() override;

    void rebuildBlocks();
    void relayout();
    void refreshActiveStates();
    // The routing copy to the unit as one record; false when it was not
    // written.
    bool sendRouting();
    // Moves the block at chain position `from` to `to`, renumbers the chain,
    // rebuilds the mask from the blocks' flags and sends the routing.
    void reorder(int from, int to);

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void handleAsyncUpdate() override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void resized() override;

    SolvenarAudioProcessor& processor;
    int scrollOffset = 0;
    std::vector<std::unique_ptr<Block>> blocks;
    std::vector<std::unique_ptr<EffectListSeparator>> separators;
    Minimap minimap{*this};
    std::array<uint8_t, kChainLength> slots{};
    uint16_t mask = 0;
    BlockFactory blockFactory;
    bool analog = false;
    widgets::SmallLabel analogNote{kAnalogNote};

private:
    void sortBlocks();
    void scrolled();
};
} // namespace linqora::solvenarfx
