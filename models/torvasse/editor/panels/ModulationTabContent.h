#pragma once

// One page of a sound's modulation sources: the four slots (A..D) of its
// velocity or, for the source name "AFTERTOUCH", of its aftertouch, each a
// destination box and a signed depth knob (-128..127, stored as
// (depth + 128) x 256) under their captions. The page draws no background
// and has no context menu. Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/core/processor/SynthAudioProcessor.h"
#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "models/torvasse/editor/panels/DestinationBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace linqora::torvasse
{
class ModulationTabContent : public vostrel::Panel,
                             public editor_core::MachineDataObject::Listener<int, juce::Identifier>,
                             public juce::Timer
{
public:
    static constexpr int kSlots = 4;
    // The destination section set of every slot: the machine's first, the
    // LFO's last.
    static constexpr int kSectionSet = 1;

    ModulationTabContent(editor_core::SynthAudioProcessor& processor, const juce::String& sourceName,
                         editor_core::MachineDataObject& data);
    ~ModulationTabContent() override;

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void resized() override;
    void timerCallback() override;

    std::vector<std::unique_ptr<widgets::SmallLabel>> destinationCaptions;
    std::vector<std::unique_ptr<widgets::SmallLabel>> depthCaptions;
    std::vector<std::unique_ptr<widgets::DuodirectionalKnob>> depthKnobs;
    std::vector<std::unique_ptr<DestinationBox>> destinationBoxes;
    std::vector<juce::Identifier> depthIds;
};
} // namespace linqora::torvasse
