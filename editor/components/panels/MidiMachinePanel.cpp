/*
 * Fills the panel with one dark colour and centres a single translated label over its whole area,
 * saying that the MIDI settings are on the device.
 */
#include "editor/components/panels/MidiMachinePanel.h"

namespace linqora::editor_components
{
MidiMachinePanel::MidiMachinePanel() : label(juce::translate("MIDI settings are available on the device"))
{
    label.setJustificationType(juce::Justification::centred);
    addAndMakeVisible(label);
}

MidiMachinePanel::~MidiMachinePanel() = default;

void MidiMachinePanel::paint(juce::Graphics& g) { g.fillAll(juce::Colour(kBackground)); }

void MidiMachinePanel::resized() { label.setBounds(getLocalBounds()); }
} // namespace linqora::editor_components
