#pragma once

// The tags of one track's sound, and two buttons that store that sound in the
// first free pool slot or library position. The toggles follow the sound's
// Sound_Tags through the processor's update timer; a user toggle is written
// back at once. Each save reports itself in a notification shown for three
// seconds. Message thread only.

#include "editor/components/browser/TagButtons.h"
#include "editor/core/MachineDataObject.h"
#include "editor/core/processor/SynthAudioProcessor.h"
#include "editor/widgets/ActionButton.h"
#include "editor/widgets/Panel.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::editor_components
{
// What a model's tag panel calls its two saves and how it reports them; the
// defaults are the family's sound texts.
struct TagPanelTexts
{
    juce::String libraryButton = "Save to empty sound LIBRARY position";
    juce::String poolButton = "Save to empty sound POOL slot";
    juce::String poolFull = "There is no space in the Sound Pool to save your patch! Make some room.";
    // Followed by the slot as three digits, " - " and the name.
    juce::String poolSaved = "Sound saved to Sound Pool position ";
    juce::String libraryFull = "There is no space in the Orvalt to save your patch! Make some room.";
    // Followed by the bank letter, ":", the position in the bank as three
    // digits, " - " and the name.
    juce::String librarySaved = "Sound saved to Orvalt Library position ";
};

class TagPanel : public vostrel::Panel,
                 public editor_core::MachineDataObject::Listener<int>,
                 public foundation::SafeChangeListener,
                 public foundation::SafeChangeBroadcaster,
                 public juce::Button::Listener
{
public:
    TagPanel(editor_core::SynthAudioProcessor& processor, int track, const TagPanelTexts& texts = {});
    ~TagPanel() override;

    void paint(juce::Graphics&) override {}
    void resized() override;
    // The sound's tags from the unit: the toggles follow, then a change
    // message tells an owner.
    void valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value) override;
    // A user toggle.
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void buttonClicked(juce::Button* button) override;

    // The sound of the given track, kept inside the kit.
    static editor_core::MachineDataObject& soundOf(editor_core::SynthAudioProcessor& processor, int track);

    juce::WeakReference<editor_core::SynthAudioProcessor> processorRef;
    const int track;
    TagButtons tagButtons;
    widgets::ActionButton libraryButton;
    widgets::ActionButton poolButton;

private:
    const TagPanelTexts texts;
    editor_core::MachineDataObject& sound;
    const juce::Identifier tagsId;
};
} // namespace linqora::editor_components
