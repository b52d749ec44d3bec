#pragma once

// The sound editor page of one audio track: the sound settings pages, the
// machine area with the machine selector, the filter panels of the track's
// kind (digital or analog), the amp envelope and the modulation tabs, in
// one fixed layout. The selector writes the sound's machine type; the
// unit's value comes back through the listener and reselects the item
// without notification, so no loop arises. Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/StaticPanel.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "models/pembrak/editor/track/SynthPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace linqora::pembrak
{
class WembelAudioProcessor;

class TrackTab : public juce::Component,
                 public foundation::SafeChangeListener,
                 public editor_core::MachineDataObject::Listener<int>,
                 public juce::ComboBox::Listener
{
public:
    static constexpr int kTabColourId = 0x2000100;
    static constexpr int kSelectorBackgroundColourId = 0x1000b00;
    static constexpr int kSynthHue = 14;
    static constexpr int kFilterHue = 11;
    static constexpr int kAmpHue = 13;
    static constexpr int kModulationHue = 12;

    TrackTab(WembelAudioProcessor& processor, int trackIndex, editor_core::MachineDataObject& sound);
    ~TrackTab() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;

    void addMachine(int machineType, const juce::String& text);
    void fillMachineSelector();

    bool isDigital() const noexcept;
    SynthPanel* getSynthPanel() const;

    const int trackIndex;
    int shownMachine = -1;
    const juce::Identifier machineParameter;
    std::vector<int> selectorMachineTypes;
    vostrel::StaticTabSet modulationTabs;
    vostrel::StaticPanel ampPanel;
    vostrel::StaticPanel multimodeFilterPanel;
    vostrel::StaticPanel baseWidthFilterPanel;
    vostrel::StaticPanel analogFilterPanel;
    vostrel::StaticPanel synthPanel;
    vostrel::StaticTabSet soundSettingsTabs;
    juce::ComboBox machineSelector;
    juce::StringArray selectorShortNames;
    widgets::SmallLabel machineLabel;

private:
    void buildFilters(WembelAudioProcessor& processor, editor_core::MachineDataObject& sound);
    void buildModulation(WembelAudioProcessor& processor, editor_core::MachineDataObject& sound);
};
} // namespace linqora::pembrak
