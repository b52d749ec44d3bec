#pragma once

// The 32 tags a stored sound can carry, as a grid of toggles. The library
// panel filters by them (eight columns of four rows), the tag panel edits a
// sound's tags with them (four columns of eight rows). Message thread only.

#include "editor/core/processor/ComponentsModelInterface.h"
#include "editor/widgets/ActionButton.h"
#include "editor/widgets/HasHue.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace linqora::editor_components
{
inline constexpr int kTagCount = 32;
using SoundTagNames = editor_core::ComponentsModelInterface::SoundTagNames;

// The family's drum tags, which a model without names of its own shows.
const SoundTagNames& defaultTagNames();
// The model's names, else the family's.
const SoundTagNames& tagNamesOf(const editor_core::ComponentsModelInterface& model);

// The name of tag i (0..31), empty for any other index.
juce::String getTagName(int tag, const SoundTagNames& names = defaultTagNames());

// The names of the set bits, bit 0 first.
juce::StringArray getTagNames(uint32_t mask, const SoundTagNames& names = defaultTagNames());

class TagButtons : public juce::Component,
                   public foundation::SafeChangeBroadcaster,
                   public juce::Button::Listener,
                   public widgets::HasHue
{
public:
    // noun: what the tags describe ("Sound"), for the tooltips.
    explicit TagButtons(const juce::String& noun, const SoundTagNames& names = defaultTagNames());
    ~TagButtons() override;

    // Sets the toggles from the mask without a change message.
    void setTagMask(uint32_t newMask);

    void paint(juce::Graphics& g) override;
    void resized() override;
    // One change message per user toggle, after the mask follows the buttons.
    void buttonClicked(juce::Button* button) override;

    // The model's names of the tags, one per button.
    const SoundTagNames& names;
    std::vector<std::unique_ptr<widgets::ColorfulActionButton>> buttons;
    uint32_t mask = 0;
    // Set by the owner right after construction; the next layout uses it.
    bool wideLayout = false;
};
} // namespace linqora::editor_components
