/*
 * Builds one framed column per effect and the table that decides which panel, width and hue each
 * column gets. BlockFactory::makeBlock looks up an entry, has its stored function create the panel
 * and passes ownership to a new Block. The blocks meet in the owning tab's routing mask, where a
 * set bit means an active effect. A click on the switch edits one bit of that mask, while setMuted
 * can rebuild it from the blocks' flags; both end by sending the routing.
 */
#include "models/solvenarfx/editor/Block.h"

#include "editor/widgets/HasHue.h"
#include "models/solvenarfx/editor/BassPanel.h"
#include "models/solvenarfx/editor/ChorusPanel.h"
#include "models/solvenarfx/editor/CompressorPanel.h"
#include "models/solvenarfx/editor/DelayPanel.h"
#include "models/solvenarfx/editor/EffectsListTab.h"
#include "models/solvenarfx/editor/ReverbPanel.h"
#include "models/solvenarfx/editor/SRRPanel.h"
#include "models/solvenarfx/editor/SolvenarPanel.h"
#include "models/solvenarfx/editor/WarblePanel.h"

#include <algorithm>

namespace linqora::solvenarfx
{
namespace
{
// Start value of the rebuild in setMuted, one set bit per effect. With the blocks at 1 and 2 muted
// it becomes 0x00F9.
constexpr uint16_t kAllActive = 0x00FF;

// The effect's panel for the processor, in the block's hue.
template <typename Panel>
BlockFactory::PanelFactory panelOf(SolvenarAudioProcessor& processor)
{
    // Nothing is built until the function is called. It holds the processor by reference, so the
    // processor must outlive the factory's table.
    return [&processor](BlockFactory::HueColour hue) -> std::unique_ptr<juce::Component> {
        auto panel = std::make_unique<Panel>(processor);
        panel->setHue(hue);
        return panel;
    };
}
} // namespace

Block::Block(EffectsListTab& tab, int effectId, const juce::String& name, const juce::String& shortText,
             int entryWidth, juce::Colour blockColour, std::unique_ptr<juce::Component> ownedPanel)
    : id(effectId), width(entryWidth), heading(name), panel(std::move(ownedPanel)), shortName(shortText),
      colour(blockColour), owner(tab)
{
    setName(name);
    addAndMakeVisible(heading);
    addAndMakeVisible(activeButton);
    activeButton.setHue(kButtonHue);
    activeButton.setColour(widgets::labeledOnOffButtonBackgroundColourId, findColour(kBlockColourId));
    activeButton.setClickingTogglesState(true);
    // The toggle state has already changed when this runs. The position is read at the click, so a
    // block that has moved edits the bit of its current place: position 3 sets or clears 0x0008
    // and leaves the other bits, 8 to 15 included, as they were.
    activeButton.onClick = [this] {
        const auto bit = static_cast<uint16_t>(1u << position);
        owner.mask = activeButton.getToggleState() ? static_cast<uint16_t>(owner.mask | bit)
                                                   : static_cast<uint16_t>(owner.mask & ~bit);
        owner.refreshActiveStates();
        owner.sendRouting();
    };
    if (panel != nullptr)
        addAndMakeVisible(*panel);
}

Block::~Block() = default;

void Block::setMuted(bool isMuted, bool send)
{
    muted = isMuted;
    // No notification, or the click handler would edit the mask and send the routing as well.
    activeButton.setToggleState(! muted, juce::dontSendNotification);
    if (send)
    {
        // Bit i comes from the i-th block of the owner's list, so it agrees with the click handler
        // as long as each block's position equals its index there.
        auto rebuilt = kAllActive;
        for (size_t i = 0; i < owner.blocks.size(); ++i)
            if (owner.blocks[i]->muted)
                rebuilt = static_cast<uint16_t>(rebuilt & ~(1u << i));
        owner.mask = rebuilt;
        owner.sendRouting();
    }
    repaint();
}

void Block::resized()
{
    const int w = getWidth();
    const int h = std::min(getHeight(), kHeadingHeight);
    // The minimums keep the sizes from going negative in a tiny block. At a width of 205 the
    // heading gets 133 and the button 64 by 16, inset by 4.
    const int b = std::min(w, kButtonWidth);
    heading.setBounds(0, 0, w - b, h);
    activeButton.setBounds(w - b, kButtonInset, std::max(0, b - 2 * kButtonInset), std::max(0, h - 2 * kButtonInset));
    if (panel != nullptr)
        panel->setBounds(0, h, w, getHeight() - h);
}

void Block::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(kBackground));
    g.setColour(juce::Colour(kHeadingBackground));
    g.fillRect(0, 0, getWidth(), std::min(getHeight(), kHeadingHeight));
    g.setColour(juce::Colour(kOutline));
    g.drawRect(getLocalBounds(), 1);
}

// Drawn after the children, so the veil also dims the heading, the switch and the panel. It
// follows the switch, not the muted flag.
void Block::paintOverChildren(juce::Graphics& g)
{
    if (! activeButton.getToggleState())
        g.fillAll(juce::Colour(kVeil));
}

BlockFactory::BlockFactory(SolvenarAudioProcessor& owningProcessor, EffectsListTab& tab)
    : processor(owningProcessor), owner(tab)
{
    // The one place that says which panel each effect shows.
    entries = {{
        {0, "Delay", "DELAY", 551, panelOf<DelayPanel>(processor), 11},
        {1, "Reverb", "REVERB", 579, panelOf<ReverbPanel>(processor), 14},
        {2, "Chorus", "CHO", 205, panelOf<ChorusPanel>(processor), 12},
        {3, "Bits", "BITS", 229, panelOf<SRRPanel>(processor), 12},
        {4, "Solvenar", "SOLVENAR", 1044, panelOf<SolvenarPanel>(processor), 11},
        {5, "Compressor", "COMPRESSOR", 565, panelOf<CompressorPanel>(processor), 12},
        {6, "Warble", "WARBLE", 408, panelOf<WarblePanel>(processor), 11},
        {7, "Bass Focus", "BASS", 379, panelOf<BassPanel>(processor), 10},
    }};
}

std::unique_ptr<Block> BlockFactory::makeBlock(int index, juce::Colour colour) const
{
    // The index is not checked and must be 0 to 7.
    const auto made = entry(index);
    return std::make_unique<Block>(owner, made.id, made.name, made.shortName, made.width, colour,
                                   made.makePanel(made.hue));
}
} // namespace linqora::solvenarfx
