#pragma once

// One tab of a track's modulation section: for one controller source
// (velocity, the mod wheel, ...) each of its slots with a destination box and
// a depth knob. A depth runs -32768..32512 and reads as value / 256.
// Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "models/pembrak/editor/panels/DestinationBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace linqora::pembrak
{
class WembelAudioProcessor;

// A slot's depth: the whole signed value in 256ths, two decimals.
class ModulationDepthKnob : public widgets::HighResKnob
{
public:
    explicit ModulationDepthKnob(const juce::String& name);

    juce::String getTextFromValue(double value) override;
    void labelTextChanged(juce::Label* label) override;
};

class ModulationTabContent : public vostrel::Panel,
                             public editor_core::MachineDataObject::Listener<int, juce::Identifier>,
                             public widgets::BaseKnob::Listener,
                             public juce::Timer
{
public:
    // sourceKind is one of the object's modulation sources (3..8);
    // analogTrack picks the destination sections of a group-0/1 track.
    ModulationTabContent(WembelAudioProcessor& processor, editor_core::MachineDataObject& sound, int sourceKind,
                         bool analogTrack);
    ~ModulationTabContent() override;

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void knobValueChanged(widgets::BaseKnob& knob, double value) override;
    void resized() override;
    void timerCallback() override;

    std::vector<std::unique_ptr<widgets::SmallLabel>> destinationLabels;
    std::vector<std::unique_ptr<widgets::SmallLabel>> depthLabels;
    std::vector<std::unique_ptr<ModulationDepthKnob>> depthKnobs;
    std::vector<std::unique_ptr<DestinationBox>> destinationBoxes;
    std::vector<juce::Identifier> depthParameters;
};
} // namespace linqora::pembrak
