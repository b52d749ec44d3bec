/*
 * Couples a filter graph to a set of optional parameters and scales values in both directions. The
 * constructor turns each role into a parameter pointer and a step, then starts listening to the
 * graph; it does not register itself with the parameters. parameterValueChanged finds the role by
 * comparing pointers and feeds the graph, and changeListenerCallback takes the graph's state back
 * to the parameters.
 */
#include "models/quillon2/editor/adapters/MultimodeFilterComponentAdapter.h"

#include <algorithm>

namespace linqora::quillon2
{
// An empty role gives a null parameter and a step of 1; the null is what later keeps the role from
// being written.
MultimodeFilterComponentAdapter::Bound MultimodeFilterComponentAdapter::bind(Role role)
{
    if (! role)
        return {};
    // A parameter that does not say its resolution counts as fine.
    return {&role->get(), editor_components::getValueStep(role->get())};
}

MultimodeFilterComponentAdapter::MultimodeFilterComponentAdapter(vostrel::MultimodeFilterComponent& shown,
                                                                 Role frequencyRole, Role mappedResonanceRole,
                                                                 Role gainRole, Role steppedResonanceRole,
                                                                 Role curve1Role, Role levelRole, Role curve3Role)
    : graph(shown), frequency(bind(frequencyRole)), mappedResonance(bind(mappedResonanceRole)), gain(bind(gainRole)),
      steppedResonance(bind(steppedResonanceRole)), curve1(bind(curve1Role)), level(bind(levelRole)),
      curve3(bind(curve3Role))
{
    // Without a range both ends stay 0, and the mapping below then shows 0 instead of dividing by
    // a zero span.
    if (mappedResonance.parameter != nullptr)
        if (const auto range = mappedResonance.parameter->getRange())
        {
            resonanceMin = range->getStart();
            resonanceMax = range->getEnd();
        }
    graph.addChangeListener(this);
}

// The graph is held by reference and called here, so it must outlive the adapter.
MultimodeFilterComponentAdapter::~MultimodeFilterComponentAdapter() { graph.removeChangeListener(this); }

// Needed after morph or combTilt is assigned directly, as those writes bypass the graph's setters.
void MultimodeFilterComponentAdapter::recompute()
{
    graph.updateCurve();
    graph.repaint();
}

void MultimodeFilterComponentAdapter::parameterValueChanged(int value, GuiParameterIfc* source)
{
    // A null source would otherwise match the first absent role, whose pointer is null too.
    if (source == nullptr)
        return;
    const auto v = static_cast<float>(value);
    // The graph's own setters drop frequency, resonance, gain and level while
    // the user drags its point.
    if (source == frequency.parameter)
        graph.setFrequency(v / static_cast<float>(frequency.step));
    else if (source == mappedResonance.parameter)
    {
        // With a range of 0 to 100, a value of 50 gives 63.5, which is cut to 63 for the graph.
        const double span = resonanceMax - resonanceMin;
        const double shown = span == 0.0 ? 0.0
                                         : (value - resonanceMin) / span *
                                               (kResonanceDisplayMax - kResonanceDisplayMin) +
                                               kResonanceDisplayMin;
        graph.setResonance(static_cast<float>(static_cast<int>(shown)));
    }
    else if (source == gain.parameter)
        graph.setGain(v / static_cast<float>(gain.step) - 64.0f);
    else if (source == steppedResonance.parameter)
        graph.setResonance(v / static_cast<float>(steppedResonance.step));
    else if (source == curve1.parameter)
    {
        // 127 whole steps become 1.
        graph.graph.morph = v / static_cast<float>(curve1.step) / 127.0f;
        recompute();
    }
    else if (source == level.parameter)
        graph.setLevel(v / static_cast<float>(level.step));
    else if (source == curve3.parameter)
    {
        graph.graph.combTilt = v / static_cast<float>(curve3.step) / 127.0f;
        recompute();
    }
}

void MultimodeFilterComponentAdapter::changeListenerCallback(foundation::SafeChangeBroadcaster*)
{
    // Named as the source, the adapter is not told its own writes back.
    if (frequency.parameter != nullptr)
        frequency.parameter->setValue(static_cast<int>(frequency.step * graph.getFrequency() * 256.0f), this);
    if (mappedResonance.parameter != nullptr)
    {
        // The fraction is dropped before mapping back: with a range of 0 to 100, 63.8 counts as 63
        // and is written as 49.
        const double whole = static_cast<int>(graph.getResonance());
        const double written = whole / (kResonanceDisplayMax - kResonanceDisplayMin) * (resonanceMax - resonanceMin) +
                               resonanceMin;
        mappedResonance.parameter->setValue(static_cast<int>(written), this);
    }
    // Undoes the offset of 64 used on the way in: a gain of 0 with a step of 256 is written as
    // 16384.
    if (gain.parameter != nullptr)
        gain.parameter->setValue(static_cast<int>((graph.getGain() + 64.0f) * static_cast<float>(gain.step)), this);
    if (level.parameter != nullptr && level.step != 0)
        level.parameter->setValue(static_cast<int>(static_cast<float>(level.step) * graph.getCombValue()), this);
}
} // namespace linqora::quillon2
