#pragma once

// The panel a machine host shows for a track that runs the MIDI machine:
// there is nothing to edit from here, so it says where the settings are.
// Every model's host uses this one. Message thread only.

#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::editor_components
{
class MidiMachinePanel : public vostrel::Panel
{
public:
    static constexpr juce::uint32 kBackground = 0xff1e1e1e;
    MidiMachinePanel();
    ~MidiMachinePanel() override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    widgets::SmallLabel label;
};
} // namespace linqora::editor_components
