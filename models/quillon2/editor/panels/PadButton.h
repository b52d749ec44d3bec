#pragma once

// One of the Quillon II's sixteen MIDI pads: the shared pad face with the
// name of the sound on its track, kept up to date from the track's sound, and
// the track's label ("T1" .. "T16") in the bottom left corner. The pads strip
// (the shared MidiPadsComponent) plays the notes; the pad only draws.
//
// Message thread: the name comes with the data-update timer's ticks, so a new
// pad shows it after the first tick.

#include "editor/components/header/MidiPadsComponent.h"
#include "editor/core/MachineDataObject.h"
#include "editor/core/MachineDataUpdateTimer.h"
#include "editor/core/processor/SynthAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::quillon2
{
class PadButton : public editor_core::MachineDataObject::Listener<juce::String>, public juce::Button
{
public:
    static constexpr int kTextInset = 4;
    static constexpr int kLabelHeight = 10;
    static constexpr int kNameLines = 2;
    static constexpr float kNameMinimumScale = 0.7f;

    // Where the pad's texts go in a pad of the size: the name fills the area
    // inside the outline, the label takes its bottom rows.
    struct TextAreas
    {
        juce::Rectangle<int> name;
        juce::Rectangle<int> label;
    };
    static TextAreas textAreas(int width, int height);

    // The name as the pad lays it out in `area`: centred, on at most two
    // lines, squeezed to 0.7 of its width before it is cut with an ellipsis.
    static juce::GlyphArrangement layOutName(const juce::String& name, juce::Rectangle<int> area,
                                             const juce::Font& font);

    // Shows the text of `identifier` of `sound`; the button is named "pad"
    // and `index`, its label is track index + 1.
    PadButton(editor_core::MachineDataUpdateTimer::Provider& provider, editor_core::MachineDataObject& sound,
              juce::Identifier identifier, int index);

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id,
                      juce::String text) override;
    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;

    const juce::String& getSoundName() const noexcept { return soundName; }
    const juce::String& getTrackLabel() const noexcept { return trackLabel; }

private:
    const juce::Identifier watchedIdentifier;
    const juce::String trackLabel;
    juce::String soundName;
};

// The pad of a track (0-based) on that track's sound, showing its name.
std::unique_ptr<juce::Button> makePadButton(editor_core::MachineDataUpdateTimer::Provider& provider,
                                            editor_core::MachineDataObject& sound, int track);

// The Quillon II's pads strip: sixteen pads, note i on channel 1 for pad i at
// velocity 0.8 (on and off); a note 0 .. 15 lights its pad, and any note 12 ..
// 108 on a track's own channel its track's pad, shown pressed while lit.
editor_components::MidiPadsOptions padsOptions();

// Has the processor's pads strip (which the window builds through the
// processor's components model) made of these pads, each on its track's
// sound as the components model gives it. Nothing for a processor whose
// components model takes no pad maker.
void usePadButtons(editor_core::SynthAudioProcessor& processor);
} // namespace linqora::quillon2
