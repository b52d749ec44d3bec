/*
 * The parts of the binding recipes that need no template. The templates in the header call the
 * tooltip, locking and wheel helpers after they have added their adapters, and hand the waveform
 * span to the modulation updater as its display. Only the filter graph is bound here in full.
 * Nothing is kept between calls.
 */
#include "models/quillon2/editor/adapters/BindingRecipes.h"

#include "editor/widgets/FontButton.h"
#include "editor/widgets/LookAndFeelVostrel.h"

#include <functional>

namespace linqora::quillon2
{
void LFOWaveformModulationSpan::show(widgets::SelectLFOWaveform& selector, float low, float high)
{
    // The hue gives every button its own colours back, the ones lit before
    // too.
    selector.setHue(selector.hue);
    // Under another look and feel there is no modulation colour to take, so the buttons stay as
    // the hue left them.
    auto* lookAndFeel = dynamic_cast<widgets::LookAndFeelVostrel*>(&selector.getLookAndFeel());
    if (lookAndFeel == nullptr)
        return;
    const auto lit = lookAndFeel->getHueColours(selector.hue).bright;
    const int count = static_cast<int>(selector.waveformButtons.size());
    for (const float bound : {low, high})
    {
        const int index = SelectorModulationDisplay::buttonForOffset(bound, selector.selectedIndex, count);
        // A negative index means that this end of the span has no button; the other end can still
        // light one.
        if (index < 0)
            continue;
        auto& button = *selector.waveformButtons[static_cast<size_t>(index)];
        button.setColour(widgets::colourfulFontButtonGlyphColourId, lit);
        button.repaint();
    }
}

namespace
{
MultimodeFilterComponentAdapter::Role roleOf(const OptionalHandle& parameter)
{
    // An empty optional and one that holds a null pointer both count as a role the filter type
    // lacks. The reference shares no ownership, so the parameter must outlive it.
    if (parameter.has_value() && *parameter != nullptr)
        return std::ref(**parameter);
    return std::nullopt;
}
} // namespace

void bindMultimodeFilterComponent(Adaptable<vostrel::MultimodeFilterComponent>& graph, const OptionalHandle& frequency,
                                  const OptionalHandle& mappedResonance, const OptionalHandle& gain,
                                  const OptionalHandle& steppedResonance, const OptionalHandle& curve1,
                                  const OptionalHandle& level, const OptionalHandle& curve3)
{
    // All seven handles have one type, so the compiler cannot catch two that are swapped.
    graph.addAdapterAndParameters(
        std::make_shared<MultimodeFilterComponentAdapter>(graph, roleOf(frequency), roleOf(mappedResonance),
                                                          roleOf(gain), roleOf(steppedResonance), roleOf(curve1),
                                                          roleOf(level), roleOf(curve3)),
        frequency, mappedResonance, gain, steppedResonance, curve1, level, curve3);
}

void describe(juce::SettableTooltipClient& widget, const GuiParameterIfc& parameter)
{
    if (const auto description = parameter.getTooltip())
        widget.setTooltip(juce::String::fromUTF8(description->c_str()));
}

namespace recipe_detail
{
void lockValueLabel(widgets::BaseKnob& knob)
{
    // The first two arguments turn off editing on a single and a double click; the third says
    // whether losing focus discards an edit.
    if (knob.valueLabel != nullptr)
        knob.valueLabel->setEditable(false, false, false);
}

void lockTextBox(juce::Slider& slider)
{
    slider.setTextBoxIsEditable(false);
}

void followWheelPreference(widgets::MouseWheelValueChangeEnabler& widget, GuiParameterIfc& parameter)
{
    widget.referToValue(parameter.getMouseWheelValue());
}
} // namespace recipe_detail
} // namespace linqora::quillon2
