#pragma once

// One LFO of a sound or of the FX track: waveform and trigger-mode buttons,
// the waveform graph with the LFO's live output, the destination box and the
// depth, start phase (slew for the random waveform), fade, speed and
// multiplier. Knobs show the live modulation of their parameters; a right
// click opens the modulation menu. It writes nothing until
// listenToParameters. Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/components/panels/LfoControls.h"
#include "editor/widgets/LFOVisualizer.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/Selectors.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "models/pembrak/editor/binding/ModulationPopupMenu.h"
#include "models/pembrak/editor/panels/DestinationBox.h"
#include "models/pembrak/model/WembelInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <vector>

namespace linqora::pembrak
{
class WembelAudioProcessor;

class LfoPanel : public vostrel::Panel,
                 public editor_core::MachineDataObject::Listener<int, juce::Identifier>,
                 public widgets::BaseKnob::Listener,
                 public foundation::SafeChangeListener,
                 public juce::Timer
{
public:
    static constexpr int kGlobalModeBit = 5;
    static constexpr int kRandomWaveform = 6;

    // The order of the identifiers an owner names.
    using Parameter = editor_components::LfoParameterOrder::Parameter;
    using enum editor_components::LfoParameterOrder::Parameter;

    LfoPanel(WembelAudioProcessor& processor, editor_core::MachineDataObject& dataObject, int destinationSectionType,
             Wembel::trackID_enum track, int lfoIndex);
    ~LfoPanel() override;

    // Speed, multiplier, fade, trigger mode, start phase, waveform,
    // destination, depth.
    void listenToParameters(const std::array<juce::Identifier, parameterCount>& ids);
    // Only the FX track's panels show the project's global LFO mode.
    void watchGlobalMode();
    void updateStartPhaseOrSlew(int waveformIndex);

    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void knobValueChanged(widgets::BaseKnob& knob, double value) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void timerCallback() override;

    const ModulationPopupMenu& getModulationMenu() const noexcept { return modulationMenu; }
    bool isInGlobalMode() const noexcept { return globalMode; }
    const std::array<juce::Identifier, parameterCount>& getParameterIds() const noexcept { return parameterIds; }

private:
    WembelAudioProcessor& processor;
    editor_core::MachineDataObject& dataObject;
    const int track;
    const int lfoIndex;

public:
    widgets::SmallLabel speedLabel, multiplierLabel, startPhaseLabel, slewLabel, fadeLabel, destinationLabel,
        depthLabel;
    widgets::UniHighResKnob speedKnob{"Speed"};
    widgets::ListKnob multiplierKnob;
    widgets::UnidirectionalKnob startPhaseKnob{"Start Phase"};
    widgets::UnidirectionalKnob slewKnob{"Slew"};
    widgets::FadeSlider fadeSlider;
    widgets::LFOVisualizer visualizer;
    widgets::TriggerModeSelector triggerModeSelector;
    widgets::SelectLFOWaveform waveformSelector;
    DestinationBox destinationBox;
    widgets::HighResKnob depthKnob{"Depth"};

private:
    // Watches the settings' global-mode mask.
    class GlobalModeWatcher : public editor_core::MachineDataObject::Listener<int, juce::Identifier>
    {
    public:
        GlobalModeWatcher(WembelAudioProcessor& processor, std::function<void(int)> changed);
        void valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value) override;
        void watch() { addParameterIds({id}); }

    private:
        const juce::Identifier id{"Settings_GlobalModeMask"};
        std::function<void(int)> changed;
    };

    void addKnob(widgets::BaseKnob& knob, const juce::String& tooltip);
    void showModulation(const juce::Identifier& id, std::initializer_list<widgets::BaseKnob*> knobs);
    std::vector<juce::Component*> captions();

    std::array<juce::Identifier, parameterCount> parameterIds;
    ModulationPopupMenu modulationMenu;
    bool globalMode = false;
    GlobalModeWatcher globalModeWatcher;
};
} // namespace linqora::pembrak
