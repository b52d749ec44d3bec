#pragma once

// The graph and multi-parameter adapters: a graph shows several parameters at
// once (a filter curve, a compressor knee, a delay ring, an LFO shape, the
// sidechain band) or a whole set of switches (the compressor routing matrix).
// Each adapter maps every parameter's range onto its graph's own scale and,
// where the graph can be dragged, maps the graph's values back. As with the
// value adapters: widget and parameters are held by reference, the step comes
// from the parameter's resolution, edits name the adapter as their source and
// values from the handles reach the graph without anything being sent back.
// An adapter tells its parameters apart by the identity of the handle that
// reports a change; ranges and steps are read once, at construction.
//
// A ranged graph needs each of its ranged parameters to have a range; one
// without is mapped as an empty range (everything maps to 0). Message thread
// only.

#include "models/quillon2/editor/adapters/RoutingButtons.h"
#include "models/quillon2/editor/adapters/SidechainFilter.h"
#include "models/torvasse/editor/widgets/KneeGraph.h"
#include "models/brennic/widgets/EffectGraphs.h"

#include "editor/components/binding/GuiParameter.h"
#include "editor/components/header/GuiParameterIfc.h"
#include "editor/widgets/DelayRingGraph.h"
#include "editor/widgets/EnvelopeGraphs.h"
#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/LFOVisualizer.h"

#include "foundation/SafeChangeBroadcaster.h"

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace linqora::quillon2
{
using editor_components::GuiParameterIfc;

// A parameter a graph may or may not show.
using OptionalParameter = std::optional<std::reference_wrapper<GuiParameterIfc>>;

// The linear map between a parameter range and a graph range, in double; an
// empty source range gives 0.
double mapLinear(double value, double fromMin, double fromMax, double toMin, double toMax);

// The parameter's range as doubles; an empty one (0, 0) when it has none.
std::pair<double, double> rangeOf(const GuiParameterIfc& parameter);

// A one-point filter graph (the low cut): point 0's position is value / step.
template <typename Graph>
class FilterAdapter : public foundation::SafeChangeListener, public GuiParameterIfc::Listener
{
public:
    FilterAdapter(Graph& shown, GuiParameterIfc& followed)
        : graph(shown), position(followed), step(editor_components::getValueStep(followed))
    {
        graph.addChangeListener(this);
    }
    ~FilterAdapter() override { graph.removeChangeListener(this); }

    void parameterValueChanged(int value, GuiParameterIfc*) override { graph.setPointPosition(0u, value / step); }
    void changeListenerCallback(foundation::SafeChangeBroadcaster*) override
    {
        position.setValue(graph.points[0].position * step, this);
    }

private:
    Graph& graph;
    GuiParameterIfc& position;
    const int step;
};

// The shelf: point 0's position and the shelf's level, both in the position
// parameter's step.
class ShelvingFilterAdapter : public foundation::SafeChangeListener, public GuiParameterIfc::Listener
{
public:
    ShelvingFilterAdapter(widgets::ShelvingFilter& graph, GuiParameterIfc& position, GuiParameterIfc& level);
    ~ShelvingFilterAdapter() override;

    void parameterValueChanged(int value, GuiParameterIfc* source) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

private:
    widgets::ShelvingFilter& graph;
    GuiParameterIfc& position;
    GuiParameterIfc& level;
    const int step;
};

// The band: frequency and width, each mapped linearly onto 0..127.
class BPFilterAdapter : public foundation::SafeChangeListener, public GuiParameterIfc::Listener
{
public:
    static constexpr double kGraphMin = 0.0;
    static constexpr double kGraphMax = 127.0;

    BPFilterAdapter(widgets::BPFilter& graph, GuiParameterIfc& frequency, GuiParameterIfc& width);
    ~BPFilterAdapter() override;

    void parameterValueChanged(int value, GuiParameterIfc* source) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

private:
    widgets::BPFilter& graph;
    GuiParameterIfc& frequency;
    GuiParameterIfc& width;
    const std::pair<double, double> frequencyRange;
    const std::pair<double, double> widthRange;
};

// The compressor knee: the threshold both ways, the ratio index shown as the
// slope of its ratio (1.5, 2, 3, 4, 6, 8, 16, 20; a straight line for any
// other index). The graph is switched to the explicit slope.
class KneeGraphAdapter : public foundation::SafeChangeListener, public GuiParameterIfc::Listener
{
public:
    KneeGraphAdapter(torvasse::KneeGraph& graph, GuiParameterIfc& threshold, GuiParameterIfc& ratio);
    ~KneeGraphAdapter() override;

    // The slope a ratio index draws.
    static float slopeOfRatioIndex(int index);

    void parameterValueChanged(int value, GuiParameterIfc* source) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

private:
    torvasse::KneeGraph& graph;
    GuiParameterIfc& threshold;
    GuiParameterIfc& ratio;
    const int thresholdStep;
    const int ratioStep;
};

// The chorus picture: one value, its maximum the range's end, nothing back.
class ChorusGraphAdapter : public GuiParameterIfc::Listener
{
public:
    ChorusGraphAdapter(brennic::ChorusGraph& graph, GuiParameterIfc& parameter);

    void parameterValueChanged(int value, GuiParameterIfc* source) override;

private:
    brennic::ChorusGraph& graph;
};

// The delay rings: time onto 1..128, feedback onto 0..198, width onto
// -64..63, the mode as the ping-pong flag and an optional fifth onto 0..127,
// each limited to the graph's range. A drag writes time and feedback.
class DelayRingGraphAdapter : public foundation::SafeChangeListener, public GuiParameterIfc::Listener
{
public:
    DelayRingGraphAdapter(widgets::DelayRingGraph& graph, GuiParameterIfc& time, GuiParameterIfc& feedback,
                          GuiParameterIfc& width, GuiParameterIfc& mode, OptionalParameter fifth = std::nullopt);
    ~DelayRingGraphAdapter() override;

    void parameterValueChanged(int value, GuiParameterIfc* source) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

private:
    widgets::DelayRingGraph& graph;
    GuiParameterIfc& time;
    GuiParameterIfc& feedback;
    GuiParameterIfc& width;
    GuiParameterIfc& mode;
    OptionalParameter fifth;
    const std::pair<double, double> timeRange;
    const std::pair<double, double> feedbackRange;
    const std::pair<double, double> widthRange;
    const std::pair<double, double> fifthRange;
    const int modeStep;
};

// The LFO picture: waveform and trigger mode, each in its own step; the path
// is rebuilt after either. Nothing back.
class LFOVisualizerAdapter : public GuiParameterIfc::Listener
{
public:
    LFOVisualizerAdapter(widgets::LFOVisualizer& graph, GuiParameterIfc& waveform, GuiParameterIfc& second);

    void parameterValueChanged(int value, GuiParameterIfc* source) override;

private:
    widgets::LFOVisualizer& graph;
    GuiParameterIfc& waveform;
    GuiParameterIfc& second;
    const int waveformStep;
    const int secondStep;
};

// The amp envelope: up to three values mapped onto the graph's 0..127 (the
// fraction kept) and an optional flag, shown as the graph's marker. A drag
// of a value calls back, and the adapter writes that value mapped back.
// The callbacks point at the adapter, which the wrapper drops before the
// graph.
class AmpEnvelopeGraphAdapter : public GuiParameterIfc::Listener
{
public:
    AmpEnvelopeGraphAdapter(widgets::AmpEnvelopeGraph& graph, OptionalParameter first, GuiParameterIfc& second,
                            GuiParameterIfc& third, OptionalParameter flag = std::nullopt);
    ~AmpEnvelopeGraphAdapter() override;

    void parameterValueChanged(int value, GuiParameterIfc* source) override;

private:
    struct Mapped
    {
        GuiParameterIfc* parameter = nullptr;
        std::pair<double, double> range;
    };
    void write(const Mapped& mapped, float shown);

    widgets::AmpEnvelopeGraph& graph;
    Mapped first;
    Mapped second;
    Mapped third;
    GuiParameterIfc* flag = nullptr;
};

// The envelope panels' graph: attack, decay, sustain, release and the delay
// (the fifth value, shown while its range is known) mapped onto the graph's
// 0..127, each re-laying the outline out. A drag of a value calls back and
// the adapter writes it mapped back. The mode and shape flags are taken for
// the panels' sake and not shown: this graph has neither, its outline kind
// says both. The callbacks point at the adapter, which the wrapper drops
// before the graph.
template <typename GraphRef>
class EnvelopePanelGraphAdapter : public GuiParameterIfc::Listener
{
public:
    using Graph = std::remove_reference_t<GraphRef>;
    using Record = std::remove_cvref_t<decltype(std::declval<Graph&>().envelope)>;

    EnvelopePanelGraphAdapter(Graph& shown, OptionalParameter attack, GuiParameterIfc& decay,
                              GuiParameterIfc& sustain, OptionalParameter release = std::nullopt,
                              OptionalParameter fifth = std::nullopt, OptionalParameter modeFlag = std::nullopt,
                              OptionalParameter shapeFlag = std::nullopt)
        : graph(shown), mode(modeFlag), shape(shapeFlag)
    {
        auto bindValue = [this](OptionalParameter role, int Record::*field,
                                std::function<void()> Graph::*callback) {
            if (! role)
                return;
            auto& parameter = role->get();
            if (field == &Record::delay && ! parameter.getRange())
                return;
            values.push_back({&parameter, rangeOf(parameter), field});
            const auto index = values.size() - 1;
            graph.*callback = [this, index] {
                const auto& value = values[index];
                value.parameter->setValue(
                    static_cast<int>(mapLinear(graph.envelope.*value.field, 0.0, 127.0, value.range.first,
                                               value.range.second)),
                    this);
            };
        };
        bindValue(attack, &Record::attack, &Graph::onAttackChanged);
        bindValue(std::ref(decay), &Record::decay, &Graph::onDecayChanged);
        bindValue(std::ref(sustain), &Record::sustain, &Graph::onSustainChanged);
        bindValue(release, &Record::release, &Graph::onReleaseChanged);
        bindValue(fifth, &Record::delay, &Graph::onDelayChanged);
    }
    ~EnvelopePanelGraphAdapter() override
    {
        for (auto callback : {&Graph::onAttackChanged, &Graph::onDecayChanged, &Graph::onSustainChanged,
                               &Graph::onReleaseChanged, &Graph::onDelayChanged})
            graph.*callback = nullptr;
    }

    void parameterValueChanged(int value, GuiParameterIfc* source) override
    {
        for (const auto& mapped : values)
            if (mapped.parameter == source)
            {
                graph.envelope.*mapped.field =
                    static_cast<int>(mapLinear(value, mapped.range.first, mapped.range.second, 0.0, 127.0));
                graph.updateShape();
                graph.repaint();
                return;
            }
    }

private:
    struct Mapped
    {
        GuiParameterIfc* parameter = nullptr;
        std::pair<double, double> range;
        int Record::*field = nullptr;
    };

    Graph& graph;
    OptionalParameter mode;
    OptionalParameter shape;
    std::vector<Mapped> values;
};

// The compressor routing matrix: the mask's bit i is the toggle of the button
// with id i, the dual-mono switch links the paired inputs (state 1 while it
// is off), and per-button parameter k greys out button k (state 2) while its
// value is the stored machine type. A click writes the whole mask.
class RoutingButtonsAdapter : public foundation::SafeChangeListener,
                              public GuiParameterIfc::Listener,
                              public std::enable_shared_from_this<RoutingButtonsAdapter>
{
public:
    RoutingButtonsAdapter(gui_widgets::RoutingButtons& matrix, GuiParameterIfc& mask, GuiParameterIfc& dualMono,
                          std::vector<std::shared_ptr<GuiParameterIfc>> perButton, int machineType);
    ~RoutingButtonsAdapter() override;

    // Makes the adapter and registers it with each per-button parameter, in
    // order (the wrapper registers it with mask and dual mono).
    static std::shared_ptr<RoutingButtonsAdapter>
    create(gui_widgets::RoutingButtons& matrix, GuiParameterIfc& mask, GuiParameterIfc& dualMono,
           const std::vector<std::shared_ptr<GuiParameterIfc>>& perButton, int machineType);

    void parameterValueChanged(int value, GuiParameterIfc* source) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

private:
    gui_widgets::RoutingButtons& matrix;
    GuiParameterIfc& mask;
    GuiParameterIfc& dualMono;
    const std::vector<std::shared_ptr<GuiParameterIfc>> perButton;
    const int machineType;
};

// The sidechain band: the raw value both ways, the band's edges placed from
// the value's share of the range.
class SidechainFilterAdapter : public foundation::SafeChangeListener, public GuiParameterIfc::Listener
{
public:
    SidechainFilterAdapter(gui_widgets::SidechainFilter& filter, GuiParameterIfc& parameter);
    ~SidechainFilterAdapter() override;

    void parameterValueChanged(int value, GuiParameterIfc* source) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

private:
    gui_widgets::SidechainFilter& filter;
    GuiParameterIfc& parameter;
};
} // namespace linqora::quillon2
