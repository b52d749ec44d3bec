#pragma once

// One of the Torvasse's MIDI pads: a rounded outline with its track's name,
// lit while the pointer holds it. The pads strip plays the note; the pad
// only draws.

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::torvasse
{
class PadButton : public juce::Button
{
public:
    PadButton(const juce::String& name, const juce::String& label);

    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;

    const juce::String label;
};

// The pad of a track (0..11): named "pad" and the track, labelled with the
// track's name.
std::unique_ptr<juce::Button> makePadButton(int track);
} // namespace linqora::torvasse
