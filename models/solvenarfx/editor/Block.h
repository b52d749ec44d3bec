#pragma once

// One effect of the chain tab's row: a framed column with the effect's name,
// its "Active" switch and the effect's own panel, veiled while the effect is
// bypassed; and the fixed table of the eight effects (id, names, width,
// panel, hue) that makes the blocks.
//
// Message thread only.

#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "models/solvenarfx/model/SolvenarAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

namespace linqora::solvenarfx
{
class EffectsListTab;

class Block : public juce::Component
{
public:
    static constexpr int kHeadingHeight = 24;
    static constexpr int kButtonWidth = 72;
    static constexpr int kButtonInset = 4;
    static constexpr int kButtonHue = 4;
    static constexpr int kBlockColourId = 0x2000101;
    static constexpr juce::uint32 kBackground = 0xFF1E1E1E;
    static constexpr juce::uint32 kHeadingBackground = 0xFF2B2B2B;
    static constexpr juce::uint32 kOutline = 0xFF585858;
    static constexpr juce::uint32 kVeil = 0x991F1F1F;

    Block(EffectsListTab& owner, int id, const juce::String& name, const juce::String& shortName, int width,
          juce::Colour colour, std::unique_ptr<juce::Component> panel);
    ~Block() override;

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;

    // The minimap's mute buttons: when `send` is set, the owner's mask is
    // rebuilt from every block's flag (the bits of positions 8 to 15 clear)
    // and the routing goes out.
    void setMuted(bool muted, bool send);

    const int id;
    int position = 0;
    const int width;
    widgets::PanelHeadingLabel heading;
    widgets::LabeledOnOffButton activeButton{"Active"};
    const std::unique_ptr<juce::Component> panel;
    const juce::String shortName;
    const juce::Colour colour;
    bool muted = false;
    EffectsListTab& owner;
};

class BlockFactory
{
public:
    static constexpr int kEffects = 8;
    static constexpr int kDriveBlock = 4;
    using HueColour = int;
    using PanelFactory = std::function<std::unique_ptr<juce::Component>(HueColour)>;

    struct Entry
    {
        int id = 0;
        juce::String name;
        juce::String shortName;
        int width = 0;
        PanelFactory makePanel;
        HueColour hue = 0;
    };

    BlockFactory(SolvenarAudioProcessor& processor, EffectsListTab& owner);

    std::unique_ptr<Block> makeBlock(int index, juce::Colour colour) const;
    const Entry& entry(int index) const { return entries[static_cast<size_t>(index)]; }

private:
    SolvenarAudioProcessor& processor;
    EffectsListTab& owner;
    std::array<Entry, kEffects> entries;
};
} // namespace linqora::solvenarfx
