#pragma once

// The sound editor page of one Quillon audio track: the sound's name, the
// machine area with the machine selector over its heading and the two LFOs
// in the left column, the two filters in the middle, the sample rate
// reduction and the amp on the right. Every panel is built once for the
// track's sound, bound, hued and handed to its section; nothing is rebuilt
// when the machine changes (the machine area switches its own page).
//
// The selector writes the sound's machine type. The unit's value comes back
// through the tab's listener, which selects the item without notification
// (so nothing is echoed) and asks the unit for the whole sound again: a new
// machine changes the sound's other parameters on the unit too. The
// listener's first tick does this once for the machine the sound holds.
// Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/StaticPanel.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::quillon
{
class QuillonAudioProcessor;

namespace Quillon
{
class Sound;
} // namespace Quillon

class TrackTab : public juce::Component,
                 public foundation::SafeChangeListener,
                 public editor_core::MachineDataObject::Listener<int>
{
public:
    static constexpr int kBackgroundColourId = 0x2000100;
    static constexpr int kMachineHue = 10;
    static constexpr int kFilterHue = 11;
    static constexpr int kModulationHue = 12;
    static constexpr int kAmpHue = 13;

    // The processor and the sound (the kit's sound of the track) are not
    // owned and outlive the tab.
    TrackTab(QuillonAudioProcessor& processor, int track, Quillon::Sound& sound);
    ~TrackTab() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    // The machine type: its item, quietly, and a fresh read of the sound.
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;

    // Destroyed in reverse: the label and the selector first, then the
    // sections with their panels, the modulation section last.
    vostrel::StaticTabSet modulation;
    vostrel::StaticPanel sample;
    vostrel::StaticPanel soundSettings;
    vostrel::StaticPanel baseWidthFilter;
    vostrel::StaticPanel multimodeFilter;
    vostrel::StaticPanel amp;
    vostrel::StaticPanel sampleRateReduction;
    juce::ComboBox machineSelector;
    widgets::SmallLabel machineLabel;

private:
    void machineChosen();

    QuillonAudioProcessor& processor;
    Quillon::Sound& sound;

    JUCE_DECLARE_NON_COPYABLE(TrackTab)
};
} // namespace linqora::quillon
