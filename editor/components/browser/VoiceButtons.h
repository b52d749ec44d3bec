#pragma once

// One toggle per track of the model, with which the sound browser filters its
// library by the track a sound can run on; at most one is on. Message thread
// only.

#include "editor/core/processor/ComponentsModelInterface.h"
#include "editor/widgets/ActionButton.h"
#include "editor/widgets/HasHue.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace linqora::editor_components
{
class VoiceButtons : public juce::Component,
                     public juce::Button::Listener,
                     public foundation::SafeChangeBroadcaster,
                     public widgets::HasHue
{
public:
    // A button per track, named as the model names the track.
    explicit VoiceButtons(const editor_core::ComponentsModelInterface& model);
    ~VoiceButtons() override;

    void resized() override;
    // A click on the selected voice clears the selection; either way one
    // change message follows.
    void buttonClicked(juce::Button* button) override;
    // Every button off, no selection, one change message.
    void clearSelection();

    std::vector<std::unique_ptr<widgets::ColorfulActionButton>> buttons;
    int selectedVoice = -1;
};
} // namespace linqora::editor_components
