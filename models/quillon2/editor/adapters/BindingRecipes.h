#pragma once

// One call per bound control: the recipe of the control's widget kind makes
// the adapters that give it its behaviour and hands each to the control's
// wrapper with the parameters it was made from. So every knob, slider,
// toggle and selector of the editors behaves alike: the same value binding,
// change highlight, live modulation display, right-click menu, tooltip
// source and mouse-wheel preference, each where its kind has it.
//
// The steps, always in this order where a kind has them: the value adapter;
// the change highlight; the modulation display; typing into the control
// turned off; the menu; the parameter's description as the tooltip (a
// parameter without one leaves the widget's own); the shared mouse-wheel
// preference. The value adapter is added first, so among one control's
// adapters the parameter tells it first and the highlight after it.
//
// Each name is one template that takes the parameter as a const or
// non-const shared pointer (to the handle interface or a handle class). The
// recipes keep nothing; the wrapper owns what they make. A control is bound
// once: a second call would double every adapter. Message thread only.

#include "models/quillon2/editor/adapters/GraphAdapters.h"
#include "models/quillon2/editor/adapters/MultimodeFilterComponentAdapter.h"
#include "models/quillon2/editor/adapters/ParameterPopupMenu.h"
#include "models/quillon2/editor/adapters/SelectorModulationDisplay.h"
#include "models/quillon2/editor/adapters/TextBoxModSlider.h"
#include "models/quillon2/editor/adapters/ValueAdapters.h"

#include "models/brennic/widgets/ConeSlider.h"

#include "editor/components/binding/Adaptable.h"
#include "editor/components/binding/ParameterUpdaters.h"
#include "editor/components/header/GuiParameterIfc.h"
#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/DottedRadioButtonGroupSelector.h"
#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/MixerControls.h"
#include "editor/widgets/MouseWheelValueChangeEnabler.h"
#include "editor/widgets/ReverbDecayKnob.h"
#include "editor/widgets/Selectors.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <concepts>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace linqora::quillon2
{
using editor_components::Adaptable;

namespace recipe_detail
{
template <typename T>
struct IsHandle : std::false_type
{
};
template <typename P>
struct IsHandle<std::shared_ptr<P>> : std::is_base_of<GuiParameterIfc, P>
{
};
} // namespace recipe_detail

// A parameter as the recipes take it: a shared pointer to a handle, const or
// not. The recipes do not check it for null; the panel's owner makes every
// handle it passes.
template <typename P>
concept ParameterHandle = recipe_detail::IsHandle<std::remove_cvref_t<P>>::value;

// The parameter's description, when it has one, replaces the tooltip the
// widget was given: the tooltip step of every recipe, for a control that is
// bound some other way.
void describe(juce::SettableTooltipClient& widget, const GuiParameterIfc& parameter);

// How the text-box slider shows live modulation: on its bar.
struct TextBoxModSliderModulationBar
{
    static void show(gui_widgets::TextBoxModSlider& slider, float low, float high)
    {
        slider.modulationSlider.setModulationValues(low, high);
    }
};

// How the cone slider shows live modulation: its two offsets as a pair.
struct ConeSliderModulationOffsets
{
    static void show(brennic::ConeSlider& slider, float low, float high) { slider.setModulationValues({low, high}); }
};

// How the LFO waveform buttons show live modulation: the buttons at the two
// ends of the span light in the modulation colour, counted from the selected
// waveform as a radio row counts them. The hue is applied again first, which
// takes the light off the buttons an earlier span lit.
struct LFOWaveformModulationSpan
{
    static void show(widgets::SelectLFOWaveform& selector, float low, float high);
};

namespace recipe_detail
{
// The value adapter, made from the widget and the parameters (and anything
// else the adapter takes, in its order) and added with the same arguments.
template <typename Adapter, typename Widget, typename... Args>
void addValueAdapter(Adaptable<Widget>& widget, Args&&... args)
{
    widget.addAdapterAndParameters(std::make_shared<Adapter>(widget, *args...), args...);
}

template <typename Widget, typename P>
void addChangeIndication(Adaptable<Widget>& widget, P& parameter)
{
    widget.addAdapterAndParameters(std::make_shared<editor_components::ParamChangedIndicationUpdater<Widget>>(widget),
                                   parameter);
}

template <typename Widget, typename Display = editor_components::ModulationDisplay<Widget>, typename P>
void addModulation(Adaptable<Widget>& widget, P& parameter)
{
    widget.addAdapterAndParameters(
        std::make_shared<editor_components::RealtimeModulationUpdater<Widget, Display>>(widget, *parameter),
        parameter);
}

// Whether every parameter a graph maps from its range has one: a graph over
// a parameter without one would draw every value at its origin, so the
// recipes leave such a graph unbound.
template <typename... Ps>
bool allRanged(const Ps&... parameters)
{
    return ((parameters->getRange().has_value()) && ...);
}

// A bound knob cannot be typed into: its read-out opens no editor on a click
// or double-click and stops taking the keyboard focus.
void lockValueLabel(widgets::BaseKnob& knob);
// A bound slider's text box takes no typing.
void lockTextBox(juce::Slider& slider);

template <typename Widget, typename P>
void addMenu(Adaptable<Widget>& widget, P& parameter)
{
    widget.addAdapterAndParameters(std::make_shared<ParameterPopupMenuAdapter>(widget, *parameter), parameter);
}

// The widget follows the one mouse-wheel preference every bound control
// shares.
void followWheelPreference(widgets::MouseWheelValueChangeEnabler& widget, GuiParameterIfc& parameter);

// The full recipe of the knob family: every step, the read-out locked.
template <typename Knob, typename P>
void bindKnob(Adaptable<Knob>& knob, P& parameter)
{
    addValueAdapter<UniversalKnobAdapter>(knob, parameter);
    addChangeIndication(knob, parameter);
    addModulation(knob, parameter);
    lockValueLabel(knob);
    addMenu(knob, parameter);
    describe(knob, *parameter);
    followWheelPreference(knob, *parameter);
}

// The drawn sliders: every step, the text box locked.
template <typename Slider, typename Display = editor_components::ModulationDisplay<Slider>, typename P>
void bindDrawnSlider(Adaptable<Slider>& slider, P& parameter)
{
    addValueAdapter<BaseSliderAdapter>(slider, parameter);
    addChangeIndication(slider, parameter);
    addModulation<Slider, Display>(slider, parameter);
    lockTextBox(slider);
    addMenu(slider, parameter);
    describe(slider, *parameter);
    followWheelPreference(slider, *parameter);
}

// The mixer's sliders: no highlight and no modulation display.
template <typename Slider, typename P>
void bindMixerSlider(Adaptable<Slider>& slider, P& parameter)
{
    addValueAdapter<BaseSliderAdapter>(slider, parameter);
    lockTextBox(slider);
    addMenu(slider, parameter);
    describe(slider, *parameter);
    followWheelPreference(slider, *parameter);
}

// Toggles: the value, the menu and the tooltip.
template <typename Button, typename P>
void bindToggle(Adaptable<Button>& button, P& parameter)
{
    addValueAdapter<ButtonAdapter>(button, parameter);
    addMenu(button, parameter);
    describe(button, *parameter);
}

// Radio rows: the value, the modulation span on the buttons and the menu.
template <typename Selector, typename P>
void bindRadioRow(Adaptable<Selector>& selector, P& parameter)
{
    addValueAdapter<RadioButtonSelectorAdapter<widgets::RadioButtonSelector>>(selector, parameter);
    addModulation<Selector, SelectorModulationSpan>(selector, parameter);
    addMenu(selector, parameter);
}
} // namespace recipe_detail

template <ParameterHandle P>
void bindTextBoxModSlider(Adaptable<gui_widgets::TextBoxModSlider>& slider, P&& parameter)
{
    using namespace recipe_detail;
    addValueAdapter<TextBoxModSliderAdapter>(slider, parameter);
    addChangeIndication(slider, parameter);
    addModulation<gui_widgets::TextBoxModSlider, TextBoxModSliderModulationBar>(slider, parameter);
    addMenu(slider, parameter);
    describe(slider, *parameter);
    followWheelPreference(slider, *parameter);
}

template <ParameterHandle P>
void bindUniversalKnob(Adaptable<widgets::UniversalKnob>& knob, P&& parameter)
{
    recipe_detail::bindKnob(knob, parameter);
}

template <ParameterHandle P>
void bindFadeSlider(Adaptable<widgets::FadeSlider>& slider, P&& parameter)
{
    recipe_detail::bindKnob(slider, parameter);
}

// The filter-mode knob is a knob of the filter panels; any knob of the
// family binds the same way.
template <std::derived_from<widgets::BaseKnob> Knob, ParameterHandle P>
void bindFilterModeKnob(Adaptable<Knob>& knob, P&& parameter)
{
    recipe_detail::bindKnob(knob, parameter);
}

template <ParameterHandle P>
void bindCircleSlider(Adaptable<widgets::CircleSlider>& slider, P&& parameter)
{
    recipe_detail::bindDrawnSlider(slider, parameter);
}

template <ParameterHandle P>
void bindCubeSlider(Adaptable<widgets::CubeSlider>& slider, P&& parameter)
{
    recipe_detail::bindDrawnSlider(slider, parameter);
}

template <ParameterHandle P>
void bindReverbDecayKnob(Adaptable<widgets::ReverbDecayKnob>& knob, P&& parameter)
{
    recipe_detail::bindDrawnSlider(knob, parameter);
}

template <ParameterHandle P>
void bindOverdriveSlider(Adaptable<widgets::OverdriveSlider>& slider, P&& parameter)
{
    recipe_detail::bindDrawnSlider(slider, parameter);
}

template <ParameterHandle P>
void bindConeSlider(Adaptable<brennic::ConeSlider>& slider, P&& parameter)
{
    recipe_detail::bindDrawnSlider<brennic::ConeSlider, ConeSliderModulationOffsets>(slider, parameter);
}

template <ParameterHandle P>
void bindVolumeSlider(Adaptable<widgets::VolumeSlider>& slider, P&& parameter)
{
    recipe_detail::bindMixerSlider(slider, parameter);
}

template <ParameterHandle P>
void bindPanSlider(Adaptable<widgets::PanSlider>& slider, P&& parameter)
{
    recipe_detail::bindMixerSlider(slider, parameter);
}

template <ParameterHandle P>
void bindLabeledOnOffButton(Adaptable<widgets::LabeledOnOffButton>& button, P&& parameter)
{
    recipe_detail::bindToggle(button, parameter);
}

template <ParameterHandle P>
void bindChannelButton(Adaptable<widgets::ChannelButton>& button, P&& parameter)
{
    recipe_detail::bindToggle(button, parameter);
}

// The switch over a value map (the envelope panels pass 0, 126 and 127).
// The map goes to the wrapper too, which skips it.
template <ParameterHandle P>
void bindLabeledOnOffButtonWithParamAdapter(Adaptable<widgets::LabeledOnOffButton>& button,
                                            ParamAdapter<int> values, P&& parameter)
{
    using namespace recipe_detail;
    button.addAdapterAndParameters(std::make_shared<ButtonWithParamAdapterAdapter>(button, values, *parameter),
                                   values, parameter);
    addMenu(button, parameter);
    describe(button, *parameter);
}

template <ParameterHandle P>
void bindTriggerModeSelector(Adaptable<widgets::TriggerModeSelector>& selector, P&& parameter)
{
    recipe_detail::bindRadioRow(selector, parameter);
}

// The amp envelope panel's mode row is a radio row of that panel; any radio
// row binds the same way.
template <std::derived_from<widgets::RadioButtonSelector> Selector, ParameterHandle P>
void bindAmpModeButtonGroup(Adaptable<Selector>& group, P&& parameter)
{
    recipe_detail::bindRadioRow(group, parameter);
}

template <ParameterHandle P>
void bindSelectLFOWaveform(Adaptable<widgets::SelectLFOWaveform>& selector, P&& parameter)
{
    using namespace recipe_detail;
    addValueAdapter<SelectLFOWaveformAdapter>(selector, parameter);
    addModulation<widgets::SelectLFOWaveform, LFOWaveformModulationSpan>(selector, parameter);
    addMenu(selector, parameter);
}

template <ParameterHandle P>
void bindSelectFilterType(Adaptable<vostrel::SelectFilterType>& selector, P&& parameter)
{
    using namespace recipe_detail;
    addValueAdapter<SelectFilterTypeAdapter>(selector, parameter);
    addMenu(selector, parameter);
}

// The routing selectors' dotted rows: their options come from the
// parameter's value texts, made by the adapter.
template <ParameterHandle P>
void bindDottedRadioButtonGroupSelector(Adaptable<widgets::DottedRadioButtonGroupSelector>& selector, P&& parameter)
{
    using namespace recipe_detail;
    addValueAdapter<DottedRadioButtonGroupSelectorAdapter>(selector, parameter);
    addMenu(selector, parameter);
    describe(selector, *parameter);
}

// A combo box over the parameter's values in their own order.
template <ParameterHandle P>
void bindComboBox(Adaptable<juce::ComboBox>& box, P&& parameter)
{
    using namespace recipe_detail;
    addValueAdapter<ComboBoxAdapter>(box, parameter);
    addMenu(box, parameter);
    describe(box, *parameter);
}

// The same with `valuesFirst` listed before the others (the track tab's
// machine and filter type boxes put the common choices on top).
template <ParameterHandle P>
void bindComboBox(Adaptable<juce::ComboBox>& box, P&& parameter, const std::vector<int>& valuesFirst)
{
    using namespace recipe_detail;
    // The values only reach the adapter: the wrapper skips them.
    box.addAdapterAndParameters(std::make_shared<ComboBoxAdapter>(box, *parameter, valuesFirst), parameter,
                                valuesFirst);
    addMenu(box, parameter);
    describe(box, *parameter);
}

// The graphs. The low cut and the chorus picture get their parameter's menu,
// the low cut its description too; the graphs of several parameters get
// only their adapter. The band, the delay rings and the envelopes map their
// parameters' ranges and are left unbound when one of those has none.

template <ParameterHandle P>
void bindHPFilter(Adaptable<widgets::HPFilter>& graph, P&& parameter)
{
    using namespace recipe_detail;
    addValueAdapter<FilterAdapter<widgets::HPFilter>>(graph, parameter);
    addMenu(graph, parameter);
    describe(graph, *parameter);
}

template <ParameterHandle P>
void bindChorusGraph(Adaptable<brennic::ChorusGraph>& graph, P&& parameter)
{
    using namespace recipe_detail;
    addValueAdapter<ChorusGraphAdapter>(graph, parameter);
    addMenu(graph, parameter);
}

template <ParameterHandle F, ParameterHandle W>
void bindBPFilter(Adaptable<widgets::BPFilter>& graph, F&& frequency, W&& width)
{
    if (! recipe_detail::allRanged(frequency, width))
        return;
    recipe_detail::addValueAdapter<BPFilterAdapter>(graph, frequency, width);
}

template <ParameterHandle A, ParameterHandle B>
void bindShelvingFilter(Adaptable<widgets::ShelvingFilter>& graph, A&& position, B&& level)
{
    recipe_detail::addValueAdapter<ShelvingFilterAdapter>(graph, position, level);
}

template <ParameterHandle A, ParameterHandle B>
void bindLFOVisualizer(Adaptable<widgets::LFOVisualizer>& graph, A&& waveform, B&& second)
{
    recipe_detail::addValueAdapter<LFOVisualizerAdapter>(graph, waveform, second);
}

// Time, feedback, width and mode; the rings' fifth value stays unshown.
template <ParameterHandle T, ParameterHandle F, ParameterHandle W, ParameterHandle M>
void bindDelayRingGraph(Adaptable<widgets::DelayRingGraph>& graph, T&& time, F&& feedback, W&& width, M&& mode)
{
    if (! recipe_detail::allRanged(time, feedback, width))
        return;
    graph.addAdapterAndParameters(
        std::make_shared<DelayRingGraphAdapter>(graph, *time, *feedback, *width, *mode, std::nullopt), time, feedback,
        width, mode, std::nullopt);
}

// The amp envelope: three values and the graph's marker flag, the first
// and the flag as the adapter's optional ones.
template <ParameterHandle A, ParameterHandle B, ParameterHandle C, ParameterHandle D>
void bindAmpEnvelopeGraph(Adaptable<widgets::AmpEnvelopeGraph>& graph, A&& first, B&& second, C&& third, D&& flag)
{
    if (! recipe_detail::allRanged(first, second, third))
        return;
    graph.addAdapterAndParameters(std::make_shared<AmpEnvelopeGraphAdapter>(graph, std::ref<GuiParameterIfc>(*first),
                                                                            *second, *third,
                                                                            std::ref<GuiParameterIfc>(*flag)),
                                  first, second, third, flag);
}

// The envelope panels' graph over attack, decay, sustain and release, then
// either the mode flag alone or the delay and the mode flag; the shape flag
// stays unshown. The delay without a range is not drawn (the adapter's
// rule), so only the four times must have one.
using EnvelopePanelGraphWidget = widgets::EnvelopePanelGraph<widgets::EnvDataInfDecayInfRelease>;

template <ParameterHandle A, ParameterHandle D, ParameterHandle S, ParameterHandle R, ParameterHandle M>
void bindEnvelopePanelGraph(Adaptable<EnvelopePanelGraphWidget>& graph, A&& attack, D&& decay, S&& sustain,
                            R&& release, M&& mode)
{
    if (! recipe_detail::allRanged(attack, decay, sustain, release))
        return;
    graph.addAdapterAndParameters(std::make_shared<EnvelopePanelGraphAdapter<EnvelopePanelGraphWidget&>>(
                                      graph, std::ref<GuiParameterIfc>(*attack), *decay, *sustain,
                                      std::ref<GuiParameterIfc>(*release), std::nullopt,
                                      std::ref<GuiParameterIfc>(*mode), std::nullopt),
                                  attack, decay, sustain, release, mode);
}

template <ParameterHandle A, ParameterHandle D, ParameterHandle S, ParameterHandle R, ParameterHandle F,
          ParameterHandle M>
void bindEnvelopePanelGraph(Adaptable<EnvelopePanelGraphWidget>& graph, A&& attack, D&& decay, S&& sustain,
                            R&& release, F&& fifth, M&& mode)
{
    if (! recipe_detail::allRanged(attack, decay, sustain, release))
        return;
    graph.addAdapterAndParameters(std::make_shared<EnvelopePanelGraphAdapter<EnvelopePanelGraphWidget&>>(
                                      graph, std::ref<GuiParameterIfc>(*attack), *decay, *sustain,
                                      std::ref<GuiParameterIfc>(*release), std::ref<GuiParameterIfc>(*fifth),
                                      std::ref<GuiParameterIfc>(*mode), std::nullopt),
                                  attack, decay, sustain, release, fifth, mode);
}

// The filter graph over the parameters a filter type has, by role
// (frequency, mapped resonance, gain, stepped resonance, curve 1, level,
// curve 3); any may be empty.
using OptionalHandle = std::optional<std::shared_ptr<GuiParameterIfc>>;
void bindMultimodeFilterComponent(Adaptable<vostrel::MultimodeFilterComponent>& graph, const OptionalHandle& frequency,
                                  const OptionalHandle& mappedResonance, const OptionalHandle& gain,
                                  const OptionalHandle& steppedResonance, const OptionalHandle& curve1,
                                  const OptionalHandle& level, const OptionalHandle& curve3);

// The compressor's knee over its threshold and ratio.
template <ParameterHandle T, ParameterHandle R>
void bindKneeGraph(Adaptable<torvasse::KneeGraph>& graph, T&& threshold, R&& ratio)
{
    recipe_detail::addValueAdapter<KneeGraphAdapter>(graph, threshold, ratio);
}

// The compressor's sidechain band; a tooltip the panel gave it stays unless
// the parameter has a description.
template <ParameterHandle P>
void bindSidechainFilter(Adaptable<gui_widgets::SidechainFilter>& graph, P&& frequency)
{
    using namespace recipe_detail;
    addValueAdapter<SidechainFilterAdapter>(graph, frequency);
    addMenu(graph, frequency);
    describe(graph, *frequency);
}

// The compressor routing matrix: the mask, the dual-mono switch and each
// track's machine type (an empty slot for a button without one); the adapter
// listens to them all and keeps the machine type that greys a button out.
template <ParameterHandle M, ParameterHandle D, ParameterHandle P>
void bindRoutingButtons(Adaptable<gui_widgets::RoutingButtons>& matrix, M&& mask, D&& dualMono,
                        const std::vector<P>& trackMachineTypes, int midiMachineType)
{
    const std::vector<std::shared_ptr<GuiParameterIfc>> perButton(trackMachineTypes.begin(), trackMachineTypes.end());
    matrix.addAdapterAndParameters(
        std::make_shared<RoutingButtonsAdapter>(matrix, *mask, *dualMono, perButton, midiMachineType), mask, dualMono,
        perButton);
}

template <ParameterHandle P>
void bindFunctionWrapper(Adaptable<FunctionWrapper>& wrapper, P&& parameter)
{
    recipe_detail::addValueAdapter<FunctionWrapperAdapter>(wrapper, parameter);
}

// The destination chooser of a modulator: it shows the first parameter and
// listens to all of them, the selectable destinations too, so a change of
// any builds its list again.
template <ParameterHandle A, ParameterHandle B, ParameterHandle C, ParameterHandle P>
void bindDestinationBox(Adaptable<juce::ComboBox>& box, A&& destination, B&& second, C&& third,
                        const std::vector<P>& destinations)
{
    box.addAdapterAndParameters(std::make_shared<DestinationBoxAdapter>(box, *destination), destination, second,
                                third, destinations);
}
} // namespace linqora::quillon2
