#pragma once

// The tag panel a sound name panel's Save opens in a call-out: the shared tag
// panel (tags both ways, the two saves), in the model's size and with its tag
// buttons in the model's hue, which closes its call-out as soon as the unit
// or the editor moves to another edit track, so it never shows the tags of a
// track it was not opened for. Message thread only.

#include "editor/components/browser/TagPanel.h"
#include "editor/core/MachineDataObject.h"
#include "editor/core/processor/SynthAudioProcessor.h"

namespace linqora::editor_components
{
class SoundTagPanel : public TagPanel
{
public:
    // The edit track at opening when the settings do not know it.
    static constexpr int kUnknownEditTrack = -1;

    // A track outside the kit takes the nearest sound.
    SoundTagPanel(editor_core::SynthAudioProcessor* processor, int track, int width, int height, int tagButtonHue,
                  const TagPanelTexts& texts = {});
    ~SoundTagPanel() override;

    int getEditTrackAtOpening() const noexcept { return editTrackAtOpening; }
    editor_core::MachineDataObject& getSound() const noexcept { return *getDataObject(); }

private:
    // The settings' face: a panel can derive from one int listener only.
    struct EditTrackWatch : editor_core::MachineDataObject::Listener<int>
    {
        EditTrackWatch(SoundTagPanel& panel, editor_core::SynthAudioProcessor& processor);
        void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
        SoundTagPanel& owner;
    };

    void editTrackReported(int track);

    const int editTrackAtOpening;
    EditTrackWatch editTrackWatch;
};
} // namespace linqora::editor_components
