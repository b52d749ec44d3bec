#pragma once

// How the FM widgets meet their parameters: the adapters of the Marrowin's
// own widgets (the modulation bar under a ratio, the ratio box and the two
// bars, the algorithm arrows) and one bind call per widget kind of the FM
// tone panel, each making that kind's fixed set of adapters and handing them
// to the widget's wrapper. Every kind but the envelope graph also gets the
// right-click parameter menu, and a widget that shows tooltips takes the
// parameter's description when there is one.
//
// A parameter handled in steps of 256 (its fine flag present and false)
// moves its widgets in such steps. Adapters are made with std::make_shared
// and kept by the wrapper, which drops them before the widget goes. Message
// thread only.

#include "models/marrowin/editor/fm/AnimatedComponent.h"
#include "models/marrowin/editor/fm/FmWidgets.h"

#include "models/quillon2/editor/adapters/BindingRecipes.h"
#include "models/quillon2/editor/adapters/GraphAdapters.h"

#include "editor/components/binding/Adaptable.h"
#include "editor/components/binding/GuiParameter.h"
#include "editor/components/binding/ParameterUpdaters.h"
#include "editor/components/header/GuiParameterIfc.h"
#include "editor/widgets/EnvelopeGraphs.h"
#include "editor/widgets/Selectors.h"
#include "editor/widgets/TextBoxSliders.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <concepts>
#include <memory>
#include <optional>
#include <utility>

namespace linqora::marrowin
{
using editor_components::Adaptable;
using ParameterPtr = std::shared_ptr<GuiParameterIfc>;
using FmEnvelopeGraph = widgets::EnvelopePanelGraph<widgets::EnvDataInfRelease>;

// The bar under a ratio box: the parameter's range, and its value as the
// shown value (repainted only when it differs).
class ModulationSliderAdapter : public GuiParameterIfc::Listener
{
public:
    ModulationSliderAdapter(widgets::ModulationSlider& slider, GuiParameterIfc& parameter);

    void parameterValueChanged(int value, GuiParameterIfc* source) override;

private:
    widgets::ModulationSlider& slider;
};

// The ratio box and the two bars: the parameter's range in its step, its
// default on double-click, and for the ratio box its value text.
template <typename Slider>
    requires std::derived_from<Slider, juce::Slider>
class SliderAdapter : public GuiParameterIfc::Listener, public juce::Slider::Listener
{
public:
    SliderAdapter(Slider& shown, GuiParameterIfc& followed) : slider(shown), parameter(followed)
    {
        slider.addListener(this);
        if (const auto defaultValue = parameter.getDefaultValue())
            slider.setDoubleClickReturnValue(true, *defaultValue, juce::ModifierKeys::altModifier);
        if (const auto range = parameter.getRange())
            slider.setRange(range->getStart(), range->getEnd(), editor_components::getValueStep(parameter));
        if constexpr (std::derived_from<Slider, widgets::TextBoxSlider>)
            if (auto text = parameter.getStringFunction(); text && *text)
                slider.setValueToString(std::move(*text));
    }
    ~SliderAdapter() override { slider.removeListener(this); }

    void parameterValueChanged(int value, GuiParameterIfc*) override
    {
        slider.setValue(value, juce::dontSendNotification);
    }
    void sliderValueChanged(juce::Slider*) override { parameter.setValue(static_cast<int>(slider.getValue()), this); }

private:
    Slider& slider;
    GuiParameterIfc& parameter;
};

// An algorithm arrow: a click steps the parameter by one of its steps, kept
// in its range, and is told to every listener of the parameter (the
// selector and the picture follow). No wrap-around.
template <typename Button>
class IncrementingButtonAdapter
{
public:
    IncrementingButtonAdapter(Button& shown, GuiParameterIfc& followed)
        : button(shown), parameter(followed), factor(editor_components::getValueStep(followed)),
          range(followed.getRange()), step(shown.pointsRight ? 1 : -1)
    {
        button.onClick = [this] { click(); };
    }
    ~IncrementingButtonAdapter() { button.onClick = nullptr; }

    IncrementingButtonAdapter(const IncrementingButtonAdapter&) = delete;
    IncrementingButtonAdapter& operator=(const IncrementingButtonAdapter&) = delete;

    void click()
    {
        const auto value = parameter.getValue();
        if (!value || !range)
            return;
        parameter.setValue(std::clamp(*value + step * factor, range->getStart(), range->getEnd()), nullptr);
    }

private:
    Button& button;
    GuiParameterIfc& parameter;
    const int factor;
    const std::optional<juce::Range<int>> range;
    const int step;
};

// ---- the bind calls of the FM tone panel's widget kinds

namespace binding_detail
{
template <typename Widget>
void addMenu(Adaptable<Widget>& widget, const ParameterPtr& parameter)
{
    widget.addAdapterAndParameters(std::make_shared<quillon2::ParameterPopupMenuAdapter>(widget, *parameter),
                                   parameter);
}

template <typename Adapter, typename Widget>
void addAdapter(Adaptable<Widget>& widget, const ParameterPtr& parameter)
{
    widget.addAdapterAndParameters(std::make_shared<Adapter>(widget, *parameter), parameter);
}

template <typename Slider>
void bindSlider(Adaptable<Slider>& slider, const ParameterPtr& parameter)
{
    addAdapter<SliderAdapter<Slider>>(slider, parameter);
    addMenu(slider, parameter);
    quillon2::describe(slider, *parameter);
}
} // namespace binding_detail

void bindRatioSlider(Adaptable<gui_widgets::MRIncDecSlider>& slider, const ParameterPtr& parameter);
void bindModulationBar(Adaptable<widgets::ModulationSlider>& bar, const ParameterPtr& parameter);
void bindDisplay(Adaptable<gui_widgets::AnimatedComponent>& display, const ParameterPtr& parameter);
void bindPhaseReset(Adaptable<gui_widgets::PhaseResetButtonGroup>& group, const ParameterPtr& parameter);
void bindMixSlider(Adaptable<gui_widgets::MixHorizontalSlider>& slider, const ParameterPtr& parameter);
void bindAlgorithmSelector(Adaptable<widgets::RadioButtonSelector>& selector, const ParameterPtr& parameter);
void bindAlgorithmArrow(Adaptable<gui_widgets::AlgorithmArrowButton>& arrow, const ParameterPtr& parameter);
void bindLevelBar(Adaptable<gui_widgets::MRVolumeLinearBar>& bar, const ParameterPtr& parameter);
// The FM envelope: attack, decay, the end level as the sustain, no release
// (it stays infinite), the delay, and the reset and trig flags.
void bindFmEnvelopeGraph(Adaptable<FmEnvelopeGraph>& graph, const ParameterPtr& attack, const ParameterPtr& decay,
                         const ParameterPtr& end, const ParameterPtr& delay, const ParameterPtr& envReset,
                         const ParameterPtr& trig);

// Wraps the ratio box's value text: the part of "B2/B1" it shows (0 before
// the "/", 1 after it); a text without exactly one "/" shows nothing, a box
// without a text function "err".
void showRatioPart(gui_widgets::MRIncDecSlider& slider, int part);
} // namespace linqora::marrowin
