#pragma once

// The FX track's analog multimode filter and its envelope: filter-type
// buttons, the response graph, the Frequency, Resonance, Env. Depth and
// Freq. Pan boxes above, the filter envelope below. It always edits the
// kit's FX object, and shows its captions inverted while the project's
// global settings drive the filter. Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/FilterComponents.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/Selectors.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "models/pembrak/editor/binding/ModulationPopupMenu.h"
#include "models/pembrak/editor/panels/FilterEnvelopeHalf.h"
#include "models/pembrak/editor/panels/GlobalModeWatcher.h"
#include "models/pembrak/model/WembelInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <vector>

namespace linqora::pembrak
{
class WembelAudioProcessor;

class MasterAnalogEnvelopePanel : public vostrel::Panel,
                                  public editor_core::MachineDataObject::Listener<int, juce::Identifier>,
                                  public juce::Slider::Listener,
                                  public foundation::SafeChangeListener,
                                  public juce::Timer
{
public:
    // The selector's types; the position is the parameter's type index.
    static constexpr std::array<int, 8> kFilterTypes{16, 13, 15, 14, 11, 12, 17, 7};
    static constexpr int kOffValue = 1792;
    static constexpr int kGlobalModeBit = 3;

    MasterAnalogEnvelopePanel(WembelAudioProcessor& processor, editor_core::MachineDataObject& dataObject,
                              Wembel::trackID_enum track);
    ~MasterAnalogEnvelopePanel() override;

    // attack, decay, sustain, release, envelope restart, resonance,
    // frequency, Env. Depth, filter type, envelope delay, frequency pan.
    void setParameterIds(const juce::Identifier& attack, const juce::Identifier& decay,
                         const juce::Identifier& sustain, const juce::Identifier& release,
                         const juce::Identifier& envRestart, const juce::Identifier& resonance,
                         const juce::Identifier& frequency, const juce::Identifier& envDepth,
                         const juce::Identifier& filterType, const juce::Identifier& envDelay,
                         const juce::Identifier& freqPan);

    static int filterTypeOfValue(int value);
    static int valueOfFilterType(int type);

    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void sliderValueChanged(juce::Slider* slider) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void timerCallback() override;

    const ModulationPopupMenu& getModulationMenu() const noexcept { return modulationMenu; }
    bool isInGlobalMode() const noexcept { return globalMode; }

    FilterEnvelopeHalf envelope;
    widgets::SmallLabel frequencyLabel, resonanceLabel, envDepthLabel, freqPanLabel;
    widgets::SmallLabel filterCaption;
    vostrel::SelectFilterType filterTypeSelector;
    widgets::HighResultionTextBoxSlider resonanceSlider, frequencySlider, envDepthSlider;
    widgets::TextBoxSlider freqPanSlider;
    vostrel::MasterFilterComponent filterGraph;
    widgets::ModulationSlider resonanceDisplay, frequencyDisplay, envDepthDisplay, freqPanDisplay;
    juce::Identifier filterTypeId, frequencyId, resonanceId, envDepthId, freqPanId;
    bool defaultsApplied = false;

private:
    void applyFilterDefaults(const editor_core::MachineDataObject& data);
    std::vector<juce::Component*> captions();

    WembelAudioProcessor& processor;
    editor_core::MachineDataObject& dataObject;
    const int track;
    ModulationPopupMenu modulationMenu;
    bool globalMode = false;
    GlobalModeWatcher globalModeWatcher;
};
} // namespace linqora::pembrak
