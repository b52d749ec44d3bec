/*
 * Connects each kind of FM widget to its parameter by making the adapters and handing them to the
 * widget's wrapper together with the parameter. Most kinds go through the shared templates in
 * binding_detail, while the algorithm selector and the envelope graph use adapters of quillon2.
 * Parameters are dereferenced without a check, so they must not be null. showRatioPart works on a
 * slider that is already bound, as it wraps the text function found there.
 */
#include "models/marrowin/editor/fm/FmBindings.h"

#include <string>
#include <vector>

namespace linqora::marrowin
{
ModulationSliderAdapter::ModulationSliderAdapter(widgets::ModulationSlider& shown, GuiParameterIfc& parameter)
    : slider(shown)
{
    if (const auto range = parameter.getRange())
    {
        slider.maximum = range->getEnd();
        // Taking the smaller of the two ends keeps the minimum from exceeding the maximum.
        slider.minimum = std::min(range->getStart(), range->getEnd());
    }
}

void ModulationSliderAdapter::parameterValueChanged(int value, GuiParameterIfc*)
{
    // The values are compared as doubles because the slider stores one; an equal value returns
    // early and saves a repaint.
    if (static_cast<double>(value) == slider.value)
        return;
    slider.setValue(value);
}

void bindRatioSlider(Adaptable<gui_widgets::MRIncDecSlider>& slider, const ParameterPtr& parameter)
{
    binding_detail::bindSlider(slider, parameter);
}

// ModulationSliderAdapter only listens, so unlike the sliders bound through bindSlider it never
// writes to the parameter. The realtime updater is a separate adapter on the same parameter.
void bindModulationBar(Adaptable<widgets::ModulationSlider>& bar, const ParameterPtr& parameter)
{
    binding_detail::addAdapter<ModulationSliderAdapter>(bar, parameter);
    binding_detail::addAdapter<editor_components::RealtimeModulationUpdater<widgets::ModulationSlider>>(bar,
                                                                                                        parameter);
    binding_detail::addMenu(bar, parameter);
    quillon2::describe(bar, *parameter);
}

void bindDisplay(Adaptable<gui_widgets::AnimatedComponent>& display, const ParameterPtr& parameter)
{
    binding_detail::addAdapter<AnimatedComponentAdapter>(display, parameter);
    binding_detail::addMenu(display, parameter);
}

void bindPhaseReset(Adaptable<gui_widgets::PhaseResetButtonGroup>& group, const ParameterPtr& parameter)
{
    binding_detail::addAdapter<quillon2::RadioButtonSelectorAdapter<gui_widgets::PhaseResetButtonGroup>>(group,
                                                                                                          parameter);
    binding_detail::addMenu(group, parameter);
}

void bindMixSlider(Adaptable<gui_widgets::MixHorizontalSlider>& slider, const ParameterPtr& parameter)
{
    binding_detail::bindSlider(slider, parameter);
}

void bindAlgorithmSelector(Adaptable<widgets::RadioButtonSelector>& selector, const ParameterPtr& parameter)
{
    quillon2::bindAmpModeButtonGroup(selector, parameter);
}

void bindAlgorithmArrow(Adaptable<gui_widgets::AlgorithmArrowButton>& arrow, const ParameterPtr& parameter)
{
    // The adapter is instantiated for the wrapped button type. It takes over the button's onClick,
    // so a handler set elsewhere would replace the stepping.
    binding_detail::addAdapter<IncrementingButtonAdapter<Adaptable<gui_widgets::AlgorithmArrowButton>>>(arrow,
                                                                                                         parameter);
    binding_detail::addMenu(arrow, parameter);
    quillon2::describe(arrow, *parameter);
}

void bindLevelBar(Adaptable<gui_widgets::MRVolumeLinearBar>& bar, const ParameterPtr& parameter)
{
    binding_detail::bindSlider(bar, parameter);
}

void bindFmEnvelopeGraph(Adaptable<FmEnvelopeGraph>& graph, const ParameterPtr& attack, const ParameterPtr& decay,
                         const ParameterPtr& end, const ParameterPtr& delay, const ParameterPtr& envReset,
                         const ParameterPtr& trig)
{
    // The parameters appear twice: as references for the adapter, where std::nullopt fills the
    // release's place, and as shared pointers for the wrapper. A parameter added to one list
    // belongs in the other too.
    graph.addAdapterAndParameters(std::make_shared<quillon2::EnvelopePanelGraphAdapter<FmEnvelopeGraph&>>(
                                      graph, std::ref<GuiParameterIfc>(*attack), *decay, *end, std::nullopt,
                                      std::ref<GuiParameterIfc>(*delay), std::ref<GuiParameterIfc>(*envReset),
                                      std::ref<GuiParameterIfc>(*trig)),
                                  attack, decay, end, delay, envReset, trig);
}

void showRatioPart(gui_widgets::MRIncDecSlider& slider, int part)
{
    // The current function is captured by copy, so this has to run after bindRatioSlider, whose
    // adapter may install the parameter's text and would replace the wrapper. Wrapping twice
    // leaves the box empty, because the first wrapper's result no longer holds a "/".
    const auto previous = slider.getValueToString();
    slider.setValueToString([previous, part](int value) -> std::string {
        if (!previous)
            return "err";
        const auto text = (*previous)(value);
        // Tokens at every "/", empty ones kept.
        std::vector<std::string> parts;
        // "3/2" splits into "3" and "2", and "3/" into "3" and an empty text, which still counts
        // as two parts. "3" gives one part and "1/2/3" gives three, so both show nothing.
        std::string::size_type start = 0;
        for (;;)
        {
            const auto slash = text.find('/', start);
            parts.push_back(text.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
            if (slash == std::string::npos)
                break;
            start = slash + 1;
        }
        // The part is used as an index without a check, so it must be 0 or 1.
        return parts.size() == 2 ? parts[static_cast<size_t>(part)] : std::string();
    });
}
} // namespace linqora::marrowin
