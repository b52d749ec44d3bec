/*
 * Carries values between device parameters and the graphs that draw them. A parameter change
 * arrives in parameterValueChanged, is scaled or divided by its step, and is put into the graph;
 * where the graph can be edited, its change broadcast or callback runs the opposite conversion and
 * ends in setValue with the adapter as source. The range-based adapters share mapLinear and
 * rangeOf, so a missing or empty range behaves alike in them. Adapters that hook into a graph
 * unhook in their destructor, which uses the graph reference, so the graph has to outlive them.
 */
#include "models/quillon2/editor/adapters/GraphAdapters.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace linqora::quillon2
{
// The result is not clamped: a value outside the source range lands proportionally outside the
// target range. Callers that need a limit apply it themselves or rely on the graph.
double mapLinear(double value, double fromMin, double fromMax, double toMin, double toMax)
{
    // Rows with minimum = maximum exist in the unit's tables; they show 0
    // rather than a division by zero.
    if (fromMax == fromMin)
        return 0.0;
    // Works in double, so fractions survive until a caller casts: 50 from 0..100 onto 0..127 gives
    // 63.5.
    return (value - fromMin) / (fromMax - fromMin) * (toMax - toMin) + toMin;
}

std::pair<double, double> rangeOf(const GuiParameterIfc& parameter)
{
    if (const auto range = parameter.getRange())
        return {static_cast<double>(range->getStart()), static_cast<double>(range->getEnd())};
    // An equal pair is what makes mapLinear return 0 on the way to the graph. On the way back the
    // target span is 0 wide from 0, so the written value is 0 too.
    return {0.0, 0.0};
}

namespace
{
// Compares addresses, not values, and an absent parameter matches no source.
bool isParameter(const OptionalParameter& candidate, const GuiParameterIfc* source)
{
    return candidate.has_value() && &candidate->get() == source;
}

// The inverse of the inbound mapping: the graph's scale is the source and the parameter's range
// the target. The cast cuts toward zero instead of rounding, so 64 on 0..127 mapped to 0..100 is
// 50.39 and is written as 50.
int mapBack(double graphValue, double graphMin, double graphMax, std::pair<double, double> range)
{
    return static_cast<int>(mapLinear(graphValue, graphMin, graphMax, range.first, range.second));
}
} // namespace

// ---------------------------------------------------------------------------

ShelvingFilterAdapter::ShelvingFilterAdapter(widgets::ShelvingFilter& shown, GuiParameterIfc& shelfPosition,
                                             GuiParameterIfc& shelfLevel)
    : graph(shown), position(shelfPosition), level(shelfLevel), step(editor_components::getValueStep(shelfPosition))
{
    graph.addChangeListener(this);
}

ShelvingFilterAdapter::~ShelvingFilterAdapter() { graph.removeChangeListener(this); }

void ShelvingFilterAdapter::parameterValueChanged(int value, GuiParameterIfc* source)
{
    // Integer division drops any remainder below a step: with a step of 10, both 120 and 125 show
    // position 12. A source that is neither handle changes nothing.
    if (source == &position)
        graph.setPointPosition(0u, value / step);
    else if (source == &level)
        graph.setPointLevel(0u, value / step);
}

void ShelvingFilterAdapter::changeListenerCallback(foundation::SafeChangeBroadcaster*)
{
    // Multiplying by the step undoes the inbound division, so position 12 with a step of 10 is
    // written as 120.
    position.setValue(graph.points[0].position * step, this);
    level.setValue(graph.points[1].level * step, this);
}

// ---------------------------------------------------------------------------

BPFilterAdapter::BPFilterAdapter(widgets::BPFilter& shown, GuiParameterIfc& bandFrequency, GuiParameterIfc& bandWidth)
    : graph(shown), frequency(bandFrequency), width(bandWidth), frequencyRange(rangeOf(bandFrequency)),
      widthRange(rangeOf(bandWidth))
{
    graph.addChangeListener(this);
}

BPFilterAdapter::~BPFilterAdapter() { graph.removeChangeListener(this); }

void BPFilterAdapter::parameterValueChanged(int value, GuiParameterIfc* source)
{
    if (source == &frequency)
    {
        graph.setPointPosition(0u, mapLinear(value, frequencyRange.first, frequencyRange.second, kGraphMin, kGraphMax));
    }
    else if (source == &width)
    {
        // The width is assigned straight to a field, so updateUpperPoint has to follow the
        // assignment for the graph to take up the new width.
        graph.bandWidth = static_cast<int>(mapLinear(value, widthRange.first, widthRange.second, kGraphMin, kGraphMax));
        graph.updateUpperPoint();
    }
}

void BPFilterAdapter::changeListenerCallback(foundation::SafeChangeBroadcaster*)
{
    frequency.setValue(mapBack(graph.points[0].position, kGraphMin, kGraphMax, frequencyRange), this);
    // mapLinear would carry a width beyond the graph's scale past the parameter's end: 140 onto
    // 0..100 would become 110. Limiting it first keeps the written value inside the parameter's
    // range.
    const int shownWidth = std::clamp(graph.bandWidth, 0, 127);
    width.setValue(mapBack(shownWidth, kGraphMin, kGraphMax, widthRange), this);
}

// ---------------------------------------------------------------------------

KneeGraphAdapter::KneeGraphAdapter(torvasse::KneeGraph& shown, GuiParameterIfc& kneeThreshold,
                                   GuiParameterIfc& kneeRatio)
    : graph(shown), threshold(kneeThreshold), ratio(kneeRatio),
      thresholdStep(editor_components::getValueStep(kneeThreshold)),
      ratioStep(editor_components::getValueStep(kneeRatio))
{
    // The unit's ratios are not the graph's own four slopes.
    graph.useRatioSlope = true;
    // Registered last, after the slope mode is set and all members are initialised, so a callback
    // finds the adapter complete.
    graph.addChangeListener(this);
}

KneeGraphAdapter::~KneeGraphAdapter() { graph.removeChangeListener(this); }

// The slope is output change over input change, the reciprocal of the ratio: index 3 is ratio 4
// and gives 0.25. The bounds check comes before the cast to size_t, which would turn a negative
// index into a huge one.
float KneeGraphAdapter::slopeOfRatioIndex(int index)
{
    static constexpr std::array<float, 8> ratios{1.5f, 2.0f, 3.0f, 4.0f, 6.0f, 8.0f, 16.0f, 20.0f};
    if (index < 0 || index >= static_cast<int>(ratios.size()))
        return 1.0f;
    return 1.0f / ratios[static_cast<size_t>(index)];
}

void KneeGraphAdapter::parameterValueChanged(int value, GuiParameterIfc* source)
{
    // Both branches only assign fields, so they share the repaint at the end; an unknown source
    // returns before it and causes no redraw.
    if (source == &threshold)
        graph.threshold = static_cast<float>(value / thresholdStep);
    else if (source == &ratio)
        graph.ratioSlope = slopeOfRatioIndex(value / ratioStep);
    else
        return;
    graph.repaint();
}

void KneeGraphAdapter::changeListenerCallback(foundation::SafeChangeBroadcaster*)
{
    // Only the threshold can be dragged; the ratio is never written from here.
    threshold.setValue(static_cast<int>(graph.threshold) * thresholdStep, this);
}

// ---------------------------------------------------------------------------

ChorusGraphAdapter::ChorusGraphAdapter(brennic::ChorusGraph& shown, GuiParameterIfc& parameter) : graph(shown)
{
    // The maximum is set before the starting value, so the first picture is already drawn against
    // this parameter's scale. Without a range the graph keeps the maximum it had.
    if (const auto range = parameter.getRange())
        graph.maximum = range->getEnd();
    // The default is dereferenced only after the check that it exists. It is shown until the first
    // reported value replaces it, and since the field is assigned directly the repaint has to be
    // requested here.
    if (const auto defaultValue = parameter.getDefaultValue(); defaultValue && *defaultValue != graph.value)
    {
        graph.value = *defaultValue;
        graph.repaint();
    }
}

void ChorusGraphAdapter::parameterValueChanged(int value, GuiParameterIfc*)
{
    // The graph repaints only for a new value.
    graph.setValue(value);
}

// ---------------------------------------------------------------------------

namespace
{
// Both directions use these same limits, which keeps the drag mapping the inverse of the display
// mapping. Time starts at 1, so a parameter at its minimum shows 1, not 0.
constexpr double kTimeMin = 1.0, kTimeMax = 128.0;
constexpr double kFeedbackMin = 0.0, kFeedbackMax = 198.0;
constexpr double kWidthMin = -64.0, kWidthMax = 63.0;
constexpr double kFifthMin = 0.0, kFifthMax = 127.0;
} // namespace

DelayRingGraphAdapter::DelayRingGraphAdapter(widgets::DelayRingGraph& shown, GuiParameterIfc& delayTime,
                                             GuiParameterIfc& delayFeedback, GuiParameterIfc& stereoWidth,
                                             GuiParameterIfc& pingPong, OptionalParameter fifthValue)
    : graph(shown), time(delayTime), feedback(delayFeedback), width(stereoWidth), mode(pingPong), fifth(fifthValue),
      timeRange(rangeOf(delayTime)), feedbackRange(rangeOf(delayFeedback)), widthRange(rangeOf(stereoWidth)),
      fifthRange(fifthValue ? rangeOf(fifthValue->get()) : std::pair<double, double>{0.0, 0.0}),
      modeStep(editor_components::getValueStep(pingPong))
{
    // The fifth range stays (0, 0) when there is no fifth parameter; it is not used then, because
    // isParameter matches no source.
    graph.addChangeListener(this);
}

DelayRingGraphAdapter::~DelayRingGraphAdapter() { graph.removeChangeListener(this); }

void DelayRingGraphAdapter::parameterValueChanged(int value, GuiParameterIfc* source)
{
    // The graph's setters limit each value to its own range and repaint.
    if (source == &time)
        graph.setDelayTime(mapLinear(value, timeRange.first, timeRange.second, kTimeMin, kTimeMax));
    else if (source == &feedback)
        graph.setFeedback(mapLinear(value, feedbackRange.first, feedbackRange.second, kFeedbackMin, kFeedbackMax));
    else if (source == &width)
        graph.setWidth(mapLinear(value, widthRange.first, widthRange.second, kWidthMin, kWidthMax));
    else if (source == &mode)
    {
        // On from one full step upward: with a step of 10, values 0 to 9 divide to 0 and read as
        // off, 10 reads as on. This is a plain field, unlike the setters above, hence the explicit
        // repaint.
        graph.pingPong = value / modeStep != 0;
        graph.repaint();
    }
    else if (isParameter(fifth, source))
        graph.setOverdrive(mapLinear(value, fifthRange.first, fifthRange.second, kFifthMin, kFifthMax));
}

void DelayRingGraphAdapter::changeListenerCallback(foundation::SafeChangeBroadcaster*)
{
    // A drag moves time and feedback only.
    time.setValue(mapBack(graph.delayTime, kTimeMin, kTimeMax, timeRange), this);
    // Width, mode and the fifth value are left alone, so a drag cannot disturb them through
    // rounding on the way back.
    feedback.setValue(mapBack(graph.feedback, kFeedbackMin, kFeedbackMax, feedbackRange), this);
}

// ---------------------------------------------------------------------------

LFOVisualizerAdapter::LFOVisualizerAdapter(widgets::LFOVisualizer& shown, GuiParameterIfc& shape,
                                           GuiParameterIfc& trigger)
    : graph(shown), waveform(shape), second(trigger), waveformStep(editor_components::getValueStep(shape)),
      secondStep(editor_components::getValueStep(trigger))
{
}

void LFOVisualizerAdapter::parameterValueChanged(int value, GuiParameterIfc* source)
{
    // The settings are plain fields of the inner graph, so nothing is redrawn by assigning them.
    // The path must be rebuilt before the repaint, or the old curve would be drawn again.
    if (source == &waveform)
        graph.graph.settings.waveform = value / waveformStep;
    else if (source == &second)
        graph.graph.settings.startPhase = value / secondStep;
    else
        return;
    graph.graph.updatePath();
    graph.graph.repaint();
}

// ---------------------------------------------------------------------------

namespace
{
constexpr double kEnvelopeMin = 0.0, kEnvelopeMax = 127.0;
} // namespace

AmpEnvelopeGraphAdapter::AmpEnvelopeGraphAdapter(widgets::AmpEnvelopeGraph& shown, OptionalParameter firstValue,
                                                 GuiParameterIfc& secondValue, GuiParameterIfc& thirdValue,
                                                 OptionalParameter flagValue)
    : graph(shown), second{&secondValue, rangeOf(secondValue)}, third{&thirdValue, rangeOf(thirdValue)},
      flag(flagValue ? &flagValue->get() : nullptr)
{
    // Without a first value, its Mapped entry keeps a null parameter and no attack callback is
    // installed, so write is not reached with that null pointer.
    if (firstValue)
    {
        first = {&firstValue->get(), rangeOf(firstValue->get())};
        graph.onAttackChanged = [this] { write(first, graph.attack); };
    }
    graph.onHoldChanged = [this] { write(second, graph.hold); };
    graph.onDecayChanged = [this] { write(third, graph.decay); };
}

// The callbacks capture this adapter by raw pointer. Clearing them here keeps the graph from
// calling into a destroyed adapter.
AmpEnvelopeGraphAdapter::~AmpEnvelopeGraphAdapter()
{
    graph.onAttackChanged = nullptr;
    graph.onHoldChanged = nullptr;
    graph.onDecayChanged = nullptr;
}

void AmpEnvelopeGraphAdapter::write(const Mapped& mapped, float shown)
{
    mapped.parameter->setValue(
        static_cast<int>(mapLinear(static_cast<int>(shown), kEnvelopeMin, kEnvelopeMax, mapped.range.first,
                                   mapped.range.second)),
        this);
}

void AmpEnvelopeGraphAdapter::parameterValueChanged(int value, GuiParameterIfc* source)
{
    // Kept as a float, so the graph can sit between whole steps: 50 in 0..100 is shown as 63.5.
    auto shown = [&](const Mapped& mapped) {
        return static_cast<float>(mapLinear(value, mapped.range.first, mapped.range.second, kEnvelopeMin, kEnvelopeMax));
    };
    // Needed because an absent first value or flag is stored as a null pointer; a null source
    // would otherwise compare equal to it and be mapped through an empty range.
    if (source == nullptr)
        return;
    if (source == first.parameter)
        graph.attack = shown(first);
    else if (source == second.parameter)
        graph.hold = shown(second);
    else if (source == third.parameter)
        graph.decay = shown(third);
    else if (source == flag)
        graph.markerVisible = value != 0;
    else
        return;
    graph.repaint();
}

// ---------------------------------------------------------------------------

RoutingButtonsAdapter::RoutingButtonsAdapter(gui_widgets::RoutingButtons& routing, GuiParameterIfc& routingMask,
                                             GuiParameterIfc& dualMonoSwitch,
                                             std::vector<std::shared_ptr<GuiParameterIfc>> buttonParameters,
                                             int machine)
    : matrix(routing), mask(routingMask), dualMono(dualMonoSwitch), perButton(std::move(buttonParameters)),
      machineType(machine)
{
    // The per-button parameters are not connected here: that takes a shared_ptr to the adapter,
    // which does not exist until construction has finished. Use create, which does both.
    matrix.addChangeListener(this);
}

RoutingButtonsAdapter::~RoutingButtonsAdapter() { matrix.removeChangeListener(this); }

std::shared_ptr<RoutingButtonsAdapter>
RoutingButtonsAdapter::create(gui_widgets::RoutingButtons& matrix, GuiParameterIfc& mask, GuiParameterIfc& dualMono,
                              const std::vector<std::shared_ptr<GuiParameterIfc>>& perButton, int machineType)
{
    auto adapter = std::make_shared<RoutingButtonsAdapter>(matrix, mask, dualMono, perButton, machineType);
    // Null entries are skipped but keep their place in the list, because an entry's index is the
    // id of the button it controls.
    for (const auto& parameter : perButton)
        if (parameter != nullptr)
            editor_components::connectParameterToAdapter(parameter, adapter);
    return adapter;
}

void RoutingButtonsAdapter::parameterValueChanged(int value, GuiParameterIfc* source)
{
    // The ids are taken to run from 0 up to the number of buttons. An id missing from that run, or
    // one without a button, is passed over.
    const auto count = static_cast<std::uint64_t>(matrix.buttonsById.size());
    if (source == &mask)
    {
        // Each button reads its own bit: a mask of 5 switches on ids 0 and 2 and switches off the
        // rest. The toggles are set without notification, so showing a mask does not look like a
        // click and write the mask back.
        for (std::uint64_t id = 0; id < count; ++id)
            if (const auto found = matrix.buttonsById.find(id);
                found != matrix.buttonsById.end() && found->second.button != nullptr)
                found->second.button->setToggleState(((static_cast<std::uint64_t>(value) >> id) & 1u) != 0,
                                                     juce::dontSendNotification);
        return;
    }
    if (source == &dualMono)
    {
        for (const auto id : matrix.pairedIds)
            matrix.setButtonState(id, value == 0 ? 1 : 0);
        return;
    }
    // The loop does not stop at the first match, so a parameter listed for several buttons updates
    // each of them. A value other than the machine type puts the button back to state 0.
    for (size_t k = 0; k < perButton.size(); ++k)
        if (perButton[k].get() == source)
            matrix.setButtonState(k, value == machineType ? 2 : 0);
}

void RoutingButtonsAdapter::changeListenerCallback(foundation::SafeChangeBroadcaster*)
{
    // The mask is rebuilt from the toggles of the whole matrix, not changed by one bit, so it does
    // not matter which button was clicked: ids 0 and 3 on give 9. Missing buttons contribute 0.
    const auto count = static_cast<std::uint64_t>(matrix.buttonsById.size());
    std::uint64_t bits = 0;
    // Shifting a 64-bit value by 64 or more is undefined, hence the second limit. The one being
    // shifted is 64 bits wide for the same reason.
    for (std::uint64_t id = 0; id < count && id < 64; ++id)
        if (const auto found = matrix.buttonsById.find(id); found != matrix.buttonsById.end() &&
                                                            found->second.button != nullptr &&
                                                            found->second.button->getToggleState())
            bits |= std::uint64_t{1} << id;
    mask.setValue(static_cast<int>(bits), this);
}

// ---------------------------------------------------------------------------

SidechainFilterAdapter::SidechainFilterAdapter(gui_widgets::SidechainFilter& shown, GuiParameterIfc& followed)
    : filter(shown), parameter(followed)
{
    // The limits are copied into the filter because parameterValueChanged reads them from there.
    // Without a range the filter's own limits stay in force.
    if (const auto range = parameter.getRange())
    {
        filter.minimum = range->getStart();
        filter.maximum = range->getEnd();
    }
    filter.addChangeListener(this);
}

SidechainFilterAdapter::~SidechainFilterAdapter() { filter.removeChangeListener(this); }

void SidechainFilterAdapter::parameterValueChanged(int value, GuiParameterIfc*)
{
    filter.value = value;
    const int span = filter.maximum - filter.minimum;
    // The value's place in the range on a 0..127 scale, multiplied before dividing so integer
    // division keeps the precision. A zero span counts as share 0 and avoids the division. In a
    // range of 0..100, 50 gives 63 and 51 gives 64, which is where the two halves meet.
    const int share = span == 0 ? 0 : (value - filter.minimum) * 127 / span;
    // The upper half of the range narrows the band from below, the lower
    // half from above.
    if (share >= 64)
    {
        // Doubling stretches half the range over the full width: share 64 puts the lower edge at
        // 0, so the band is fully open, and share 127 puts it at 126, almost closed.
        filter.graph.setPointPosition(0u, 2 * share - 128);
        filter.graph.setPointPosition(1u, 127);
    }
    else
    {
        filter.graph.setPointPosition(0u, 0);
        // At share 63 the upper edge is 125, nearly open; each share less moves it down by 2.
        filter.graph.setPointPosition(1u, 2 * share - 1);
    }
}

void SidechainFilterAdapter::changeListenerCallback(foundation::SafeChangeBroadcaster*)
{
    // The filter already holds the value in the parameter's own units, so it goes back without
    // mapping and without rounding loss.
    parameter.setValue(filter.value, this);
}
} // namespace linqora::quillon2
