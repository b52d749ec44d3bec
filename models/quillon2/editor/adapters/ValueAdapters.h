#pragma once

// The value adapters: each moves one parameter's value between its handle
// and one widget that shows a single value (a slider, a knob, a toggle, a
// combo box, a row of radio buttons, a filter-type or waveform selector, or
// a plain function). An adapter sets its widget up from the parameter once
// (range, step, default, texts), sends the user's edits with itself as the
// source, so the handle does not tell it its own edit at once, and puts every
// value that comes from the handle on the widget without notification, so
// nothing it shows is sent back.
//
// A coarse parameter keeps its value in the high byte: widgets that count in
// indices or toggles get value / step and send index x step; widgets that
// show the raw range move in steps of the same size.
//
// Adapters are made with std::make_shared and kept by the widget's wrapper,
// which registers them with their parameters and drops them before the
// widget goes; they hold both by reference. Message thread only.

#include "editor/widgets/DottedRadioButtonGroupSelector.h"
#include "models/quillon2/editor/adapters/TextBoxModSlider.h"

#include "editor/components/binding/GuiParameter.h"
#include "editor/components/header/GuiParameterIfc.h"
#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/BaseSlider.h"
#include "editor/widgets/Selectors.h"

#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <concepts>
#include <functional>
#include <utility>
#include <vector>

namespace linqora::quillon2
{
using editor_components::GuiParameterIfc;

// Sliders of the BaseSlider family: the raw value, in the parameter's step.
class BaseSliderAdapter : public juce::Slider::Listener, public GuiParameterIfc::Listener
{
public:
    BaseSliderAdapter(widgets::BaseSlider& slider, GuiParameterIfc& parameter);
    ~BaseSliderAdapter() override;

    void sliderValueChanged(juce::Slider* changed) override;
    void parameterValueChanged(int value, GuiParameterIfc* source) override;

private:
    widgets::BaseSlider& slider;
    GuiParameterIfc& parameter;
};

// What the text-box slider with its modulation bar offers its adapter: a
// range setter that also sets the drag distance and the bar's range, and a
// text function of its own.
template <typename Slider>
concept TextBoxModSliderWidget = std::derived_from<Slider, juce::Slider> && requires(Slider& slider) {
    slider.setValueRange(0, 127, 1);
    slider.valueToText = std::function<juce::String(int)>();
};

// The text-box slider: as a slider, with its own range setter and text
// function. A template over the widget so that it is bound the same way
// wherever the widget lives; TextBoxModSliderAdapter names it for the
// family's widget.
template <TextBoxModSliderWidget Slider>
class TextBoxModSliderAdapterFor : public juce::Slider::Listener, public GuiParameterIfc::Listener
{
public:
    TextBoxModSliderAdapterFor(Slider& shown, GuiParameterIfc& followed)
        : slider(shown), parameter(followed), step(editor_components::getValueStep(followed))
    {
        slider.addListener(this);
        if (const auto defaultValue = parameter.getDefaultValue())
            slider.setDoubleClickReturnValue(true, *defaultValue, juce::ModifierKeys::altModifier);
        if (const auto range = parameter.getRange())
            slider.setValueRange(range->getStart(), range->getEnd(), step);
        if (auto function = parameter.getStringFunction(); function && *function)
            slider.valueToText = [text = std::move(*function)](int value) {
                return juce::String::fromUTF8(text(value).c_str());
            };
    }
    ~TextBoxModSliderAdapterFor() override { slider.removeListener(this); }

    void sliderValueChanged(juce::Slider*) override { parameter.setValue(static_cast<int>(slider.getValue()), this); }
    void parameterValueChanged(int value, GuiParameterIfc*) override
    {
        slider.setValue(value, juce::dontSendNotification);
    }

    int getStep() const noexcept { return step; }

private:
    Slider& slider;
    GuiParameterIfc& parameter;
    const int step;
};

// The family's text-box slider with its modulation bar.
using TextBoxModSliderAdapter = TextBoxModSliderAdapterFor<gui_widgets::TextBoxModSlider>;

// Knobs: as a slider, through the knob's own listener; a value from the
// handle is dropped while the user drags and lights the knob up when new.
class UniversalKnobAdapter : public widgets::BaseKnob::Listener, public GuiParameterIfc::Listener
{
public:
    UniversalKnobAdapter(widgets::BaseKnob& knob, GuiParameterIfc& parameter);
    ~UniversalKnobAdapter() override;

    void knobValueChanged(widgets::BaseKnob& changed, double value) override;
    void parameterValueChanged(int value, GuiParameterIfc* source) override;

private:
    widgets::BaseKnob& knob;
    GuiParameterIfc& parameter;
};

// A toggle that sends the range's ends (0 and 1 without a range); it shows
// on for any value above the off value. It takes over the button's onClick.
class ButtonAdapter : public GuiParameterIfc::Listener
{
public:
    ButtonAdapter(juce::Button& button, GuiParameterIfc& parameter);
    ~ButtonAdapter() override;

    void parameterValueChanged(int value, GuiParameterIfc* source) override;

    int getOffValue() const noexcept { return offValue; }
    int getOnValue() const noexcept { return onValue; }

private:
    juce::Button& button;
    int offValue = 0;
    int onValue = 1;
};

// The values of a switch that puts one special step in a parameter (an
// infinite time) and gives back the one it replaced: the step shown now, the
// step given back when the switch goes off, and the special step.
template <typename T>
struct ParamAdapter
{
    T current{};
    T remembered{};
    T onValue{};
};

// The envelope panels' two such switches.
struct DecayParamAdapter : ParamAdapter<int>
{
};
struct ReleaseParamAdapter : ParamAdapter<int>
{
};

// A switch over a ParamAdapter's values (in steps): on exactly at the special
// step; switching it on keeps the step it replaces, switching it off gives
// back the step kept at the last switch-on (the adapter's own until then).
class ButtonWithParamAdapterAdapter : public GuiParameterIfc::Listener
{
public:
    ButtonWithParamAdapterAdapter(juce::Button& button, ParamAdapter<int> values, GuiParameterIfc& parameter);
    ~ButtonWithParamAdapterAdapter() override;

    void parameterValueChanged(int value, GuiParameterIfc* source) override;

    const ParamAdapter<int>& getValues() const noexcept { return values; }

private:
    void clicked();

    juce::Button& button;
    GuiParameterIfc& parameter;
    const int step;
    ParamAdapter<int> values;
};

// A combo box of a list parameter, item id = value + 1. With a range and a
// text function its items are the parameter's values and their texts (the
// values listed first, then the rest in steps; empty texts get no item);
// otherwise it keeps the items its panel gave it.
class ComboBoxAdapter : public GuiParameterIfc::Listener, public juce::ComboBox::Listener
{
public:
    static constexpr int kItemIdOffset = 1;

    ComboBoxAdapter(juce::ComboBox& box, GuiParameterIfc& parameter, std::vector<int> valuesFirst = {});
    ~ComboBoxAdapter() override;

    void parameterValueChanged(int value, GuiParameterIfc* source) override;
    void comboBoxChanged(juce::ComboBox* changed) override;

private:
    juce::ComboBox& box;
    GuiParameterIfc& parameter;
};

// The chooser of a modulation destination: the destinations in their groups
// (a group of one as a single item, the others as sub-menus, ticked where
// the current destination is), "None" while nothing is selected. Every
// change it hears, of the destination or of the parameters it is also made
// to listen to, builds the list again.
class DestinationBoxAdapter : public GuiParameterIfc::Listener, public juce::ComboBox::Listener
{
public:
    static constexpr int kItemIdOffset = 1;

    DestinationBoxAdapter(juce::ComboBox& box, GuiParameterIfc& destination);
    ~DestinationBoxAdapter() override;

    // Makes the adapter and registers it with each of `alsoHeard`, in order.
    static std::shared_ptr<DestinationBoxAdapter>
    create(juce::ComboBox& box, GuiParameterIfc& destination,
           const std::vector<std::shared_ptr<GuiParameterIfc>>& alsoHeard);

    void parameterValueChanged(int value, GuiParameterIfc* source) override;
    void comboBoxChanged(juce::ComboBox* changed) override;

    void buildList();

private:
    juce::ComboBox& box;
    GuiParameterIfc& destination;
    const int step;
};

// A row of radio buttons: the selected index is value / step.
template <typename Selector>
class RadioButtonSelectorAdapter : public GuiParameterIfc::Listener, public foundation::SafeChangeListener
{
public:
    RadioButtonSelectorAdapter(Selector& shown, GuiParameterIfc& followed)
        : selector(shown), parameter(followed), step(editor_components::getValueStep(followed))
    {
        selector.addChangeListener(this);
    }
    ~RadioButtonSelectorAdapter() override { selector.removeChangeListener(this); }

    void parameterValueChanged(int value, GuiParameterIfc*) override { selector.setSelectedIndex(value / step, false); }
    void changeListenerCallback(foundation::SafeChangeBroadcaster*) override
    {
        parameter.setValue(selector.getSelectedIndex() * step, this);
    }

private:
    Selector& selector;
    GuiParameterIfc& parameter;
    const int step;
};

// A filter-type selector: the value is the position of the type in the
// selector's list. A position past the list changes nothing; a selected type
// missing from the list sends position 0.
class SelectFilterTypeAdapter : public GuiParameterIfc::Listener, public foundation::SafeChangeListener
{
public:
    SelectFilterTypeAdapter(vostrel::SelectFilterType& selector, GuiParameterIfc& parameter);
    ~SelectFilterTypeAdapter() override;

    void parameterValueChanged(int value, GuiParameterIfc* source) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

private:
    vostrel::SelectFilterType& selector;
    GuiParameterIfc& parameter;
    const int step;
};

// The LFO waveform buttons: the waveform index is value / step. An index
// without a button changes nothing.
class SelectLFOWaveformAdapter : public foundation::SafeChangeListener, public GuiParameterIfc::Listener
{
public:
    SelectLFOWaveformAdapter(widgets::SelectLFOWaveform& selector, GuiParameterIfc& parameter);
    ~SelectLFOWaveformAdapter() override;

    void parameterValueChanged(int value, GuiParameterIfc* source) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

private:
    widgets::SelectLFOWaveform& selector;
    GuiParameterIfc& parameter;
    const int step;
};

// A dotted option list: with a text function, one option per value of the
// range, captioned by its text (none without a range); otherwise the options
// its panel gave it. The selected option is value / step; an index without
// an option turns every option off.
class DottedRadioButtonGroupSelectorAdapter : public GuiParameterIfc::Listener, public juce::ChangeListener
{
public:
    DottedRadioButtonGroupSelectorAdapter(widgets::DottedRadioButtonGroupSelector& selector,
                                          GuiParameterIfc& parameter);
    ~DottedRadioButtonGroupSelectorAdapter() override;

    void parameterValueChanged(int value, GuiParameterIfc* source) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    widgets::DottedRadioButtonGroupSelector& selector;
    GuiParameterIfc& parameter;
    const int step;
};

// No widget: a function a panel calls with each new value of a mode
// parameter (in steps), to switch a view or refill a list.
class FunctionWrapper
{
public:
    explicit FunctionWrapper(std::function<void(int)> toCall) : function(std::move(toCall)) {}

    void operator()(int value) const { function(value); }

private:
    std::function<void(int)> function;
};

// Calls the wrapper's function with value / step; nothing goes back.
class FunctionWrapperAdapter : public GuiParameterIfc::Listener
{
public:
    FunctionWrapperAdapter(FunctionWrapper& wrapper, GuiParameterIfc& parameter);

    void parameterValueChanged(int value, GuiParameterIfc* source) override;

private:
    FunctionWrapper& wrapper;
    const int step;
};
} // namespace linqora::quillon2
