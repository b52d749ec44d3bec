#pragma once

// The "ANALOG FX BLOCK" page: the FX track's track relations, the routing of
// sources through the analog effect block with the drive beside it, its two
// LFOs, and on the right the multimode filter and the amp. Four sections
// (drive, filter, amp, LFOs) have a global-mode toggle in their heading, bits
// 2 to 5 of the settings' global-mode mask; a click writes the whole mask,
// keeping the bits of the other sections. Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/StaticPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::pembrak
{
class WembelAudioProcessor;

class ProcessingTab : public juce::Component,
                      public juce::Button::Listener,
                      public editor_core::MachineDataObject::Listener<int, juce::Identifier>
{
public:
    static constexpr int kDriveBit = 4;
    static constexpr int kFilterBit = 8;
    static constexpr int kAmpBit = 16;
    static constexpr int kLfoBit = 32;

    ProcessingTab(WembelAudioProcessor& processor, editor_core::MachineDataObject& fx);
    ~ProcessingTab() override;

    void buttonClicked(juce::Button* button) override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    int getGlobalModeMask() const noexcept { return globalModeMask; }

    vostrel::StaticTabSet trackRelationsSet;
    vostrel::StaticTabSet modulationSet;
    vostrel::StaticPanel ampSection, filterSection, routingSection, driveSection;
    widgets::LabeledOnOffButton ampGlobalButton, lfoGlobalButton, filterGlobalButton, driveGlobalButton;

private:
    int globalModeMask = 0;
    const juce::Identifier globalModeId{"Settings_GlobalModeMask"};
};
} // namespace linqora::pembrak
