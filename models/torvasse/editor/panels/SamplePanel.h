#pragma once

// How a Torvasse track's sound plays its sample: tune, fine tune, bit
// reduction, slot, start, end, loop and level, with the slot drop-down and a
// preview of the slot's waveform on which start and end are dragged. The
// waveform is the unit's overview from the settings' cache, looked up again
// whenever the slots or the cache change. Controls follow the sound and light
// up when the unit changes them; a right click on a control opens the
// parameter menu. Nothing is written until bindParameters. Message thread
// only.

#include "editor/components/panels/SampleComboBox.h"
#include "editor/core/MachineDataObject.h"
#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/HasHue.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "models/torvasse/editor/common/ModulationPopupMenu.h"
#include "models/torvasse/model/SettingsDataObject.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <optional>

namespace linqora::torvasse
{
class TorvasseAudioProcessor;

// The sample's waveform between the start and end markers (0..120 each),
// what is not played shaded; either marker is dragged sideways, the nearer
// one to the pointer being the one taken.
class TorvasseSampleGraph : public juce::Component, public widgets::HasHue, public juce::SettableTooltipClient
{
public:
    enum Marker
    {
        none = 0,
        startMarker = 1,
        endMarker = 2
    };
    static constexpr float kMarkerRange = 120.0f;

    TorvasseSampleGraph();

    void paint(juce::Graphics& g) override;
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

    // Where a marker at the value lies.
    float markerX(float value) const;

    // Called on every drag step of the marker.
    std::function<void()> onStartChanged;
    std::function<void()> onEndChanged;
    float start = 0.0f;
    float end = kMarkerRange;
    // Columns left to right, none while the sample's overview is unknown.
    std::optional<Torvasse::SampleWaveformCache::Points> overview;
    int activeMarker = none;
    float dragOrigin = 0.0f;
};

// A small toggle drawn as a loop icon, lit in its hue while on. Its tooltip
// is the button's own.
class LoopButton : public juce::Button, public widgets::HasHue
{
public:
    explicit LoopButton(const juce::String& name);
    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;
};

class SamplePanel : public vostrel::Panel,
                    public editor_core::MachineDataObject::Listener<int, juce::Identifier>,
                    public foundation::SafeChangeListener,
                    public juce::Timer,
                    public juce::ComboBox::Listener
{
public:
    // The order of the identifiers.
    enum Parameter : size_t
    {
        tune = 0,
        fineTune,
        slot,
        bitReduction,
        start,
        end,
        loop,
        level,
        parameterCount
    };

    // The identifier is the tab's and unused: bindParameters names them all.
    SamplePanel(TorvasseAudioProcessor& processor, editor_core::MachineDataObject& data, const juce::String& identifier,
                int track);
    ~SamplePanel() override;

    // The sound's sample parameters from now on, their defaults on
    // double-click.
    void bindParameters();

    void resized() override;
    void paint(juce::Graphics& g) override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void timerCallback() override;

    // The current slot's overview from the cache, or none.
    void updateWaveform();

    ModulationPopupMenu& getPopupMenu() noexcept { return menu; }
    const std::array<juce::Identifier, parameterCount>& getParameterIds() const noexcept { return ids; }

    widgets::SmallLabel tuneCaption{"Tune"}, fineTuneCaption{"Fine Tune"}, bitReductionCaption{"Bit Reduction"},
        startCaption{"Start"}, endCaption{"End"}, slotCaption{"Sample Slot"}, loopCaption{"Loop"},
        levelCaption{"Level"};
    widgets::DuodirectionalKnob tuneKnob{"Tune"};
    widgets::DuodirectionalKnob fineTuneKnob{"Fine Tune"};
    widgets::UnidirectionalKnob bitReductionKnob{"Bit Reduction"};
    widgets::UniHighResKnob startKnob{"Start"};
    widgets::UniHighResKnob endKnob{"End"};
    LoopButton loopButton{"Loop"};
    widgets::UnidirectionalKnob levelKnob{"Volume"};
    widgets::UnidirectionalKnob slotKnob{"Sample Slot"};
    editor_components::SampleComboBox<Torvasse::Settings> slotBox;

private:
    std::array<juce::Identifier, parameterCount> ids;

public:
    TorvasseSampleGraph graph;

private:
    Torvasse::Settings& settings;
    editor_core::MachineDataObject& data;
    ModulationPopupMenu menu;
};
} // namespace linqora::torvasse
