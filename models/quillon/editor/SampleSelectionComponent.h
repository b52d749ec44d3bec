#pragma once

// The sound editor's sample assignment page: the unit's storage on the left,
// the project's sample slots on the right. The right half belongs to the
// unit's active audio track: its heading names the track, the slot the
// track's sound plays is selected (quietly: nothing goes back to the unit),
// and a row the user selects becomes that sound's slot. Which parameter
// holds the slot depends on the sound's machine; a SampleSlotWrapper
// follows it. Previews from either list play on the active track.
//
// Message thread only: the listeners run on the data-update timer, the
// list's change message through SafeChangeListener.

#include "editor/core/MachineDataObject.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "models/quillon/editor/common/SampleSlotWrapper.h"
#include "models/torvasse/editor/sampletables/OrvaltTable.h"
#include "models/torvasse/editor/sampletables/SampleTable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

namespace linqora::quillon
{
class QuillonAudioProcessor;

class SampleSelectionComponent : public juce::Component,
                                 public editor_core::MachineDataObject::Listener<int>,
                                 public juce::DragAndDropContainer,
                                 public foundation::SafeChangeListener,
                                 public SampleSlotWrapper::Listener
{
public:
    // The processor is not owned and outlives the page. The page starts on
    // track 0 and follows the unit's active track from the first pass on.
    explicit SampleSelectionComponent(QuillonAudioProcessor& processor);
    ~SampleSelectionComponent() override;

    void resized() override;
    void paint(juce::Graphics& g) override;

    // The settings' active track: an audio track (0..7) becomes the page's;
    // a MIDI track changes nothing.
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    // The slot list's selection: its first row becomes the sound's slot.
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    // SampleSlotWrapper::Listener
    // Selects the slot's row alone (none without a value or past the list's
    // rows) without the list's change message, and scrolls it into view.
    void sampleSlotChanged(std::optional<int> value) override;
    // One-shot, warp, repitch and slice each have their own slot parameter.
    juce::Identifier getSampleSlotIdentifier(int machineType) override;

    int getCurrentTrack() const noexcept { return currentTrack; }
    const SampleSlotWrapper& getWrapper() const noexcept { return *wrapper; }

    torvasse::SampleTable sampleTable;
    torvasse::OrvaltTable orvaltTable;

private:
    QuillonAudioProcessor& processor;
    int currentTrack = 0;
    std::unique_ptr<SampleSlotWrapper> wrapper;

    JUCE_DECLARE_NON_COPYABLE(SampleSelectionComponent)
};
} // namespace linqora::quillon
