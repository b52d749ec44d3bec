#pragma once

// The kit tab's voice routing: whether the kit follows the unit's global
// voice routing, and otherwise which of the four voices reach the main
// outputs and which the FX track. The kit holds both as masks of the voices
// cut off (bit n: voice n + 1); a negative main mask means the global
// routing. A voice button is on while its voice is sent.
//
// A voice button's click flips its voice's bit of the mask as the kit holds
// it, not as the button shows it; the listener's next report then sets every
// button from the kit. The routing controls show only while the kit routes
// by itself, and stay hidden until the listener's first report. Message
// thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/HasHue.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"

#include "models/brennic/editor/panels/HueToggleButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace linqora::brennic
{
class BrennicAudioProcessor;

class VoiceRouting : public vostrel::Panel, public editor_core::MachineDataObject::Listener<int>
{
public:
    static constexpr int kVoices = 4;
    static constexpr int kGlobalRouting = -1;
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 146;

    // A voice's toggle: filled in the hue while on, dark with a grey frame
    // while off. Made by makeVoiceButton.
    class VoiceButton : public HueToggleButton
    {
    public:
        using HueToggleButton::HueToggleButton;
    };

    using VoiceButtons = std::array<std::unique_ptr<VoiceButton>, kVoices>;

    explicit VoiceRouting(BrennicAudioProcessor& processor);
    ~VoiceRouting() override;

    void valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value) override;
    // Everything from the kit's two masks, without notifications.
    void updateFromKit();
    // The headings and the voice buttons; the global toggle always shows.
    void setRoutingControlsVisible(bool visible);

    void resized() override;

    widgets::LabeledOnOffButton globalToggle{"Use Global Voice Routing Setting"};
    VoiceButtons mainButtons;
    VoiceButtons fxButtons;
    widgets::SmallLabel mainHeading{"Voices Routed To Main Bus"};
    widgets::SmallLabel fxHeading{"Voices Routed To FX Bus"};

private:
    // The kit's mask, 0 when it holds none.
    int readMask(const juce::Identifier& id) const;
    void globalToggleClicked();
    void voiceClicked(const juce::Identifier& maskId, int voice);

    editor_core::MachineDataObject* const kit;
};
} // namespace linqora::brennic
