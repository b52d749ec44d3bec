#include "models/marrowin2/editor/Marrowin2Bindings.h"

#include "models/quillon2/editor/adapters/BindingRecipes.h"

#include "editor/components/binding/GuiParameter.h"
#include "editor/components/binding/ParameterUpdaters.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace linqora::marrowin2
{
namespace
{
using HorizontalSliderHighlight = editor_components::ParamChangedIndicationUpdater<widgets::HorizontalSlider>;
} // namespace

// ---- the pair adapter

AnimatedComponentPairAdapter::AnimatedComponentPairAdapter(marrowin::gui_widgets::AnimatedComponent& shown,
                                                           GuiParameterIfc& first, GuiParameterIfc& second)
    : component(shown), parameters{&first, &second}
{
    for (auto* parameter : parameters)
        divisors.push_back(editor_components::getValueStep(*parameter));
    component.addListener(this);
    for (size_t i = 0; i < parameters.size() && static_cast<int>(i) < component.getNumParameters(); ++i)
    {
        const int index = static_cast<int>(i);
        const int divisor = divisors[i];
        if (const auto range = parameters[i]->getRange())
        {
            const int low = range->getStart() / divisor;
            component.setRange(index, low, std::max(low, range->getEnd() / divisor));
        }
        if (const auto value = parameters[i]->getValue())
            component.setValue(index, *value / divisor);
    }
}

AnimatedComponentPairAdapter::~AnimatedComponentPairAdapter()
{
    component.removeListener(this);
}

void AnimatedComponentPairAdapter::parameterValueChanged(int value, GuiParameterIfc* source)
{
    const auto found = std::find(parameters.begin(), parameters.end(), source);
    if (found == parameters.end())
        return;
    const auto i = static_cast<size_t>(found - parameters.begin());
    component.setValue(static_cast<int>(i), value / divisors[i]);
}

void AnimatedComponentPairAdapter::animatedParameterChanged(int index, int value)
{
    if (index < 0 || static_cast<size_t>(index) >= parameters.size())
        return;
    const auto i = static_cast<size_t>(index);
    parameters[i]->setValue(value * divisors[i], this);
}

// ---- the bind calls

void bindHorizontalSlider(Adaptable<widgets::HorizontalSlider>& slider, const ParameterPtr& parameter,
                          foundation::TimerHooks fadeTimer)
{
    slider.addAdapterAndParameters(std::make_shared<SliderAdapter<widgets::HorizontalSlider>>(slider, *parameter),
                                   parameter);
    slider.setOwnFade(false);
    slider.addAdapterAndParameters(std::make_shared<HorizontalSliderHighlight>(slider, std::move(fadeTimer)),
                                   parameter);
    marrowin::binding_detail::addMenu(slider, parameter);
    slider.referToValue(parameter->getMouseWheelValue());
}

void bindLockedVoicesSlider(Adaptable<widgets::HorizontalSlider>& slider, const ParameterPtr& parameter,
                            const std::vector<ParameterPtr>& allTracks, foundation::TimerHooks fadeTimer)
{
    auto lockedVoices = SliderAdapterForTrackedLockedVoices::create(slider, *parameter, allTracks);
    slider.addAdapterAndParameters(lockedVoices, parameter, allTracks);
    slider.setOwnFade(false);
    slider.addAdapterAndParameters(std::make_shared<HorizontalSliderHighlight>(slider, std::move(fadeTimer)),
                                   parameter, allTracks);
    slider.addAdapterAndParameters(std::make_shared<quillon2::ParameterPopupMenuAdapter>(slider, *parameter),
                                   parameter, allTracks);
    slider.referToValue(parameter->getMouseWheelValue());
    lockedVoices->recomputeFreeVoices();
}

void bindNoiseGrainKnob(Adaptable<NoiseGrainKnob>& knob, const ParameterPtr& parameter)
{
    quillon2::recipe_detail::bindKnob(knob, parameter);
}

void bindAnimatedComponent(Adaptable<marrowin::gui_widgets::AnimatedComponent>& display,
                           const ParameterPtr& parameter)
{
    marrowin::bindDisplay(display, parameter);
}

void bindAnimatedComponent(Adaptable<marrowin::gui_widgets::AnimatedComponent>& display, const ParameterPtr& first,
                           const ParameterPtr& second)
{
    display.addAdapterAndParameters(std::make_shared<AnimatedComponentPairAdapter>(display, *first, *second), first,
                                    second);
    marrowin::binding_detail::addMenu(display, first);
}

void bindAmpEnvelopeGraph(Adaptable<widgets::AmpEnvelopeGraph>& graph, const ParameterPtr& first,
                          const ParameterPtr& second)
{
    graph.addAdapterAndParameters(
        std::make_shared<quillon2::AmpEnvelopeGraphAdapter>(graph, std::nullopt, *first, *second, std::nullopt), first,
        second);
}

void bindAmpEnvelopeGraph(Adaptable<widgets::AmpEnvelopeGraph>& graph, const ParameterPtr& first,
                          const ParameterPtr& second, const ParameterPtr& third)
{
    graph.addAdapterAndParameters(std::make_shared<quillon2::AmpEnvelopeGraphAdapter>(
                                      graph, std::ref<GuiParameterIfc>(*first), *second, *third, std::nullopt),
                                  first, second, third);
}

void bindEnvelopePanelGraph(Adaptable<NoAttackEnvelopeGraph>& graph, const ParameterPtr& decay,
                            const ParameterPtr& sustain)
{
    graph.addAdapterAndParameters(
        std::make_shared<quillon2::EnvelopePanelGraphAdapter<NoAttackEnvelopeGraph&>>(graph, std::nullopt, *decay,
                                                                                       *sustain),
        decay, sustain);
}
} // namespace linqora::marrowin2
