/*
 * Connects each kind of widget to its parameters by making the adapters it needs and handing them
 * to its Adaptable wrapper, together with the handles those adapters are to follow. The adapters
 * take the parameters by reference, whereas the wrapper receives the shared handles. Faders get a
 * value adapter, then a highlight, then a menu; the knob and the one-parameter picture go through
 * recipes shared with other models. Each call adds adapters to the wrapper, so it is meant to run
 * once per widget.
 */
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

// ---- the bind calls

void bindHorizontalSlider(Adaptable<widgets::HorizontalSlider>& slider, const ParameterPtr& parameter,
                          foundation::TimerHooks fadeTimer)
{
    slider.addAdapterAndParameters(std::make_shared<SliderAdapter<widgets::HorizontalSlider>>(slider, *parameter),
                                   parameter);
    // Turned off before the highlight adapter is added, which runs the fade on its own timer;
    // otherwise two fades would work on the same fader.
    slider.setOwnFade(false);
    slider.addAdapterAndParameters(std::make_shared<HorizontalSliderHighlight>(slider, std::move(fadeTimer)),
                                   parameter);
    marrowin::binding_detail::addMenu(slider, parameter);
    slider.referToValue(parameter->getMouseWheelValue());
}

void bindLockedVoicesSlider(Adaptable<widgets::HorizontalSlider>& slider, const ParameterPtr& parameter,
                            const std::vector<ParameterPtr>& allTracks, foundation::TimerHooks fadeTimer)
{
    // Kept in a local variable because the count has to be refreshed once everything is attached.
    auto lockedVoices = SliderAdapterForTrackedLockedVoices::create(slider, *parameter, allTracks);
    // Listing all tracks here is what brings the other tracks' changes to the adapter; with this
    // track's handle alone the free count would miss them.
    slider.addAdapterAndParameters(lockedVoices, parameter, allTracks);
    slider.setOwnFade(false);
    slider.addAdapterAndParameters(std::make_shared<HorizontalSliderHighlight>(slider, std::move(fadeTimer)),
                                   parameter, allTracks);
    slider.addAdapterAndParameters(std::make_shared<quillon2::ParameterPopupMenuAdapter>(slider, *parameter),
                                   parameter, allTracks);
    slider.referToValue(parameter->getMouseWheelValue());
    // The adapter starts with the range maximum as its count, so the label would claim that all
    // voices are free until this call sums the tracks.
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
    // Both parameters drive the picture, but the menu below belongs to the first one only.
    display.addAdapterAndParameters(std::make_shared<marrowin::AnimatedComponentAdapter>(display, *first, *second), first,
                                    second);
    marrowin::binding_detail::addMenu(display, first);
}

void bindAmpEnvelopeGraph(Adaptable<widgets::AmpEnvelopeGraph>& graph, const ParameterPtr& first,
                          const ParameterPtr& second)
{
    // The amp envelope adapter has four value slots; here the outer two stay empty and the
    // parameters fill the middle ones.
    graph.addAdapterAndParameters(
        std::make_shared<quillon2::AmpEnvelopeGraphAdapter>(graph, std::nullopt, *first, *second, std::nullopt), first,
        second);
}

void bindAmpEnvelopeGraph(Adaptable<widgets::AmpEnvelopeGraph>& graph, const ParameterPtr& first,
                          const ParameterPtr& second, const ParameterPtr& third)
{
    // The first slot is optional, and std::optional cannot hold a plain reference, so the
    // parameter is wrapped with std::ref. Only the last slot stays empty.
    graph.addAdapterAndParameters(std::make_shared<quillon2::AmpEnvelopeGraphAdapter>(
                                      graph, std::ref<GuiParameterIfc>(*first), *second, *third, std::nullopt),
                                  first, second, third);
}

void bindEnvelopePanelGraph(Adaptable<NoAttackEnvelopeGraph>& graph, const ParameterPtr& decay,
                            const ParameterPtr& sustain)
{
    // The optional slot ahead of the decay stays empty, as this graph has no attack to follow.
    graph.addAdapterAndParameters(
        std::make_shared<quillon2::EnvelopePanelGraphAdapter<NoAttackEnvelopeGraph&>>(graph, std::nullopt, *decay,
                                                                                       *sustain),
        decay, sustain);
}
} // namespace linqora::marrowin2
