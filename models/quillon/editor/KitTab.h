#pragma once

// The sound editor's "FX/MASTER" page: the FX track's delay and reverb on
// top, its master compressor, the external input mixer and the kit's track
// mixer below, each in a titled section. The effect panels edit the kit's FX
// object as track 16.
//
// The unit keeps two sets of each section's settings, the pattern's (the
// kit's) and the project's global ones; one bit per section of the settings'
// "Settings_GlobalModeMask" makes it use the global set. The "Global Mode"
// switch in each section's heading shows that bit and a click writes the
// whole mask with it changed; the bits no switch stands for go back as the
// unit reported them. Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/StaticPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace linqora::quillon
{
class QuillonAudioProcessor;
class CompressorPanel;
class DelayPanel;
class MasterInputPanel;
class MixerPanel;
class ReverbPanel;

class KitTab : public juce::Component,
               public juce::Button::Listener,
               public editor_core::MachineDataObject::Listener<int, juce::Identifier>
{
public:
    // Each section's bit of the global mode mask.
    static constexpr int kMixerBit = 1;
    static constexpr int kExternalInputBit = 2;
    static constexpr int kCompressorBit = 4;
    static constexpr int kDelayBit = 8;
    static constexpr int kReverbBit = 16;

    static constexpr int kFxTrack = 16;

    explicit KitTab(QuillonAudioProcessor& processor);
    ~KitTab() override;

    void buttonClicked(juce::Button* button) override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // The mask as last reported or written.
    int getGlobalModeMask() const noexcept { return globalModeMask; }

    MixerPanel& getMixer() const;
    DelayPanel& getDelay() const;
    ReverbPanel& getReverb() const;
    CompressorPanel& getCompressor() const;
    MasterInputPanel& getExternalInput() const;

    vostrel::StaticPanel mixerSection, delaySection, reverbSection, compressorSection, externalInputSection;
    // Declared after the sections: they are destroyed first.
    widgets::LabeledOnOffButton mixerGlobalButton{"Global Mode"}, externalInputGlobalButton{"Global Mode"},
        compressorGlobalButton{"Global Mode"}, delayGlobalButton{"Global Mode"}, reverbGlobalButton{"Global Mode"};

private:
    struct Switch
    {
        widgets::LabeledOnOffButton* button;
        int bit;
    };
    // In the order the switches are set up.
    std::array<Switch, 5> switches;
    int globalModeMask = 0;
};
} // namespace linqora::quillon
