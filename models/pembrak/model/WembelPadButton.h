#pragma once

// One pad of the MIDI pads strip: a rounded button for one track that shows
// the name of the machine the track's sound runs (large, in its middle) and
// the track's label ("T1".."T12", lower left). It only draws and follows the
// sound's machine type through the processor's update timer; the strip plays
// the notes.
//
// Message thread only.

#include "editor/core/MachineDataObject.h"
#include "models/pembrak/model/WembelAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::pembrak
{
// The pad's name of a machine type, "ERROR" outside 0..44.
juce::String getPadMachineName(int machineType);

class WembelPadButton : public juce::Button, public editor_core::MachineDataObject::Listener<int>
{
public:
    WembelPadButton(int track, WembelAudioProcessor& processor);
    ~WembelPadButton() override;

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown) override;

    // Set by the owner at first, replaced by the machine's name at the first
    // update; shown at the next repaint.
    juce::String machineCaption;
    const juce::String trackCaption;
};
} // namespace linqora::pembrak
