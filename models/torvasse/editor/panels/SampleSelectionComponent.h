#pragma once

// The track's sample assignment page: the project's 128 sample slots on the
// left, the unit's storage library on the right, so that a slot is chosen in
// the left table or filled by dragging samples across. The chosen row is the
// sound's sample slot (stored as slot x 256) both ways: the sound's value
// selects its row quietly, a row the user selects is written. Message thread
// only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/Panel.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "models/torvasse/editor/sampletables/OrvaltTable.h"
#include "models/torvasse/editor/sampletables/SampleTable.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::torvasse
{
class TorvasseAudioProcessor;

class SampleSelectionComponent : public vostrel::Panel,
                                 public editor_core::MachineDataObject::Listener<int, juce::Identifier>,
                                 public foundation::SafeChangeListener,
                                 public juce::DragAndDropContainer
{
public:
    // identifier: the sound's sample-slot parameter; empty writes nothing.
    SampleSelectionComponent(TorvasseAudioProcessor& processor, editor_core::MachineDataObject& sound,
                             const juce::String& identifier);
    ~SampleSelectionComponent() override;

    void resized() override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    SampleTable sampleTable;
    OrvaltTable orvaltTable;

private:
    const juce::String identifier;
    // Selections made to show the sound's value, whose change messages are
    // still on their way: they are not the user's and write nothing.
    int quietSelections = 0;
};
} // namespace linqora::torvasse
