#pragma once

// The sections of a sound's page below its machine: the filter (one
// sub-panel per filter machine, the one the sound's filter type selects
// shown, over the filter envelope), the base/width band filter, the amp
// (envelope, pan, volume and the track level fader) and the effects
// (bit and sample-rate reduction, overdrive, their routings and the three
// sends).
//
// The filter section makes its own handles through the factory it is given
// and follows the filter type through the data-update timer; the other three
// are made empty and bound once by their owner with handles it made, in the
// order their bindParameters lists them. None of them needs the processor,
// so the related editors build on them too. Message thread only.

#include "models/quillon2/editor/adapters/BindingRecipes.h"
#include "models/quillon2/editor/adapters/TextBoxModSlider.h"
#include "models/quillon2/editor/panels/AmpEnvelopePanels.h"
#include "models/quillon2/editor/panels/FilterPanels.h"
#include "models/quillon2/editor/adapters/PanelBase.h"
#include "models/quillon2/editor/adapters/TrackVolumeSlider.h"

#include "models/brennic/widgets/ConeSlider.h"

#include "editor/components/binding/Adaptable.h"
#include "editor/core/MachineDataObject.h"
#include "editor/core/MachineDataUpdateTimer.h"
#include "editor/widgets/DottedRadioButtonGroupSelector.h"
#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/HasHue.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>

namespace linqora::quillon2
{
// The FILTER section: the filter type's sub-panel in the upper half, the
// filter envelope in the lower.
class FilterPanel : public vostrel::Panel,
                    private editor_core::MachineDataObject::Listener<int, juce::Identifier>
{
public:
    // No type is shown until showFilterType picks one.
    FilterPanel(ParameterFactory factory, editor_core::MachineDataUpdateTimer::Provider& timerProvider,
                editor_core::MachineDataObject& sound);
    ~FilterPanel() override;

    // Builds (again) the sub-panels of every filter machine, each over the
    // sound's parameters of that machine, and binds the envelope.
    void createFilterPanels();
    // Shows the sub-panel of `type`; a type without one, or the one shown,
    // changes nothing.
    void showFilterType(int type);
    // Follows `id` from now on: its current value at once, every change at
    // the update tick that brings it.
    void listenToFilterType(const juce::Identifier& id);

    void resized() override;

    int getCurrentFilterType() const noexcept { return currentType; }
    // Null for a type without a sub-panel.
    GenericFilterPanel* getFilterPanel(int type) const;

    gui_widgets::FilterEnvelopePanel envelopePanel;

private:
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void createFilterPanel(int type);
    std::shared_ptr<GuiParameterIfc> make(const juce::Identifier& id);

    ParameterFactory factory;
    editor_core::MachineDataObject& sound;
    juce::Identifier watchedId;
    int currentType = -1;
    std::map<int, std::unique_ptr<GenericFilterPanel>> filterPanels;
};

// The BASE / WIDTH FILTER section: the band graph over a row of the base,
// the width and the routing.
class BaseWidthFilterPanel : public juce::Component, public widgets::HasHue
{
public:
    using Handle = std::shared_ptr<GuiParameterIfc>;

    static constexpr int kRowHeight = 44;

    BaseWidthFilterPanel();
    ~BaseWidthFilterPanel() override;

    // The two boxes and the routing each by its own parameter, then the
    // graph over base and width together.
    void bindParameters(Handle base, Handle width, Handle routing);

    void paint(juce::Graphics& g) override;
    void resized() override;

    Adaptable<widgets::BPFilter> graph;
    Adaptable<gui_widgets::TextBoxModSlider> baseSlider;
    Adaptable<gui_widgets::TextBoxModSlider> widthSlider;
    Adaptable<widgets::DottedRadioButtonGroupSelector> routingSelector;
    widgets::SmallLabel baseLabel{"Base"};
    widgets::SmallLabel widthLabel{"Width"};
    widgets::SmallLabel routingLabel{"Routing"};
};

// The AMP section: the amp envelope over pan, volume and the track level.
class AmpPanel : public juce::Component, public widgets::HasHue
{
public:
    using Handle = std::shared_ptr<GuiParameterIfc>;

    static constexpr int kControlRowHeight = 84;
    static constexpr int kLabelHeight = 18;
    static constexpr int kKnobHeight = 54;
    static constexpr int kFaderHeight = 56;

    AmpPanel();
    ~AmpPanel() override;

    // The first seven to the envelope, pan and volume to their knobs, the
    // track level (the kit's level of the sound's track) to the fader.
    void bindParameters(Handle attack, Handle hold, Handle decay, Handle sustain, Handle release, Handle reset,
                        Handle mode, Handle pan, Handle volume, Handle trackLevel);

    void resized() override;

    Adaptable<gui_widgets::AmpEnvelopePanel> envelopePanel;
    Adaptable<widgets::UniversalKnob> panKnob;
    Adaptable<widgets::UniversalKnob> volumeKnob;
    Adaptable<TrackVolumeSlider> trackLevelSlider;
    widgets::SmallLabel panLabel{"Pan"};
    widgets::SmallLabel volumeLabel{"Volume"};
    widgets::SmallLabel trackLevelLabel{"Track Level"};
};

// The FX section: sample-rate reduction, its routing, overdrive and its
// routing on top; bit reduction and the delay, reverb and chorus sends
// below.
class FxPanel : public juce::Component, public widgets::HasHue
{
public:
    using Handle = std::shared_ptr<GuiParameterIfc>;

    static constexpr juce::uint32 kChorusSendBackground = 0xFF1E1E1E;

    FxPanel();
    ~FxPanel() override;

    void bindParameters(Handle bitReduction, Handle sampleRateReduction, Handle sampleRateReductionRouting,
                        Handle delaySend, Handle reverbSend, Handle chorusSend, Handle overdrive,
                        Handle overdriveRouting);

    // The knobs' and the drawn sliders' backgrounds take the hue's darkest
    // colour, so they sit on the section's fill without a frame.
    void setHue(int newHue) override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    widgets::SmallLabel bitReductionLabel{"Bit Redux"};
    Adaptable<widgets::UniversalKnob> bitReductionKnob;
    widgets::SmallLabel sampleRateReductionLabel{"SRR"};
    Adaptable<widgets::UniversalKnob> sampleRateReductionKnob;
    widgets::SmallLabel sampleRateReductionRoutingLabel{"Routing"};
    Adaptable<widgets::DottedRadioButtonGroupSelector> sampleRateReductionRouting;
    widgets::SmallLabel overdriveLabel{"Overdrive"};
    Adaptable<widgets::OverdriveSlider> overdriveSlider;
    widgets::SmallLabel overdriveRoutingLabel{"Routing"};
    Adaptable<widgets::DottedRadioButtonGroupSelector> overdriveRouting;
    widgets::SmallLabel delaySendLabel{"Del. Send"};
    Adaptable<widgets::CircleSlider> delaySendSlider;
    widgets::SmallLabel reverbSendLabel{"Rev. Send"};
    Adaptable<widgets::CubeSlider> reverbSendSlider;
    widgets::SmallLabel chorusSendLabel{"Chor. Send"};
    Adaptable<brennic::ConeSlider> chorusSendSlider;
};
} // namespace linqora::quillon2
