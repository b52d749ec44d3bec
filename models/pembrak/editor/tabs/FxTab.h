#pragma once

// The "EFFECTS" page of the kit editor: the delay, the reverb, the external
// input and the kit's mixer, each in a titled section with a "Global Mode"
// toggle in its heading. The toggles are bits of the settings' global-mode
// mask (1 mixer, 2 external input, 64 delay, 128 reverb); a click writes the
// whole mask, and the toggles follow only what the settings report back.
// Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/StaticPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::pembrak
{
class WembelAudioProcessor;

class FxTab : public juce::Component,
              public juce::Button::Listener,
              public editor_core::MachineDataObject::Listener<int, juce::Identifier>
{
public:
    static constexpr int kMixerBit = 1;
    static constexpr int kExternalInputBit = 2;
    static constexpr int kDelayBit = 64;
    static constexpr int kReverbBit = 128;

    explicit FxTab(WembelAudioProcessor& processor);
    ~FxTab() override;

    void buttonClicked(juce::Button* button) override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    int getGlobalModeMask() const noexcept { return globalModeMask; }

    vostrel::StaticPanel mixerSection, delaySection, reverbSection, externalInputSection;
    widgets::LabeledOnOffButton mixerGlobalButton, externalInputGlobalButton, delayGlobalButton,
        reverbGlobalButton;

private:
    int globalModeMask = 0;
    const juce::Identifier maskId{"Settings_GlobalModeMask"};
};
} // namespace linqora::pembrak
