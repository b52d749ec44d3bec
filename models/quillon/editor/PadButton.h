#pragma once

// One of the Quillon's MIDI pads: a rounded outline with the name of the
// sample that its track's sound plays, shown pressed while the pad is held or
// lit (the pads strip lights it while its track's notes sound). The strip
// plays the notes; the pad only draws and keeps its name up to date: from
// its track's sample slot, and from the settings, which name the slots'
// samples as they learn them.
//
// Message thread: the slot's value comes with the data-update timer, the
// names with the settings' change messages.

#include "editor/components/header/MidiPadsComponent.h"
#include "editor/core/MachineDataObject.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>

namespace linqora::quillon
{
class QuillonAudioProcessor;
namespace Quillon
{
class Settings;
}

class PadButton : public editor_core::MachineDataObject::Listener<int>,
                  public juce::Button,
                  public foundation::SafeChangeListener
{
public:
    // Shows the sample of the slot that `identifier` of `sound` names.
    PadButton(QuillonAudioProcessor& processor, editor_core::MachineDataObject& sound,
              const juce::Identifier& identifier, int padNumber);
    ~PadButton() override;

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;

    juce::String getShownText() const { return *shownText.load(); }

private:
    void show(const juce::String& text);

    Quillon::Settings& settings;
    editor_core::MachineDataObject& sound;
    const juce::Identifier identifier;
    // Replaced whole, so a reader never sees half of a name.
    std::atomic<std::shared_ptr<const juce::String>> shownText{std::make_shared<const juce::String>()};
};

// The pad of track 0 .. 7, on the track's sample slot; a track past the kit
// takes the last track's sound.
std::unique_ptr<juce::Button> makePadButton(QuillonAudioProcessor& processor, int track);

// Has the processor's pads strip made of these pads; the editor calls it
// before it builds the strip.
void usePadButtons(QuillonAudioProcessor& processor);

// The Quillon's pads strip: eight pads, each note at 0.8, the notes 12 to 108
// of channels 1 to 8 lighting their track's pad, shown pressed while lit.
editor_components::MidiPadsOptions padsOptions();
} // namespace linqora::quillon
