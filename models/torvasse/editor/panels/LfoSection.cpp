/*
 * Keeps the LFO's knobs, selectors and waveform graph in step with the stored parameters in both
 * directions. The constructor wires the controls while ids is still empty; bindParameters then
 * copies bound into ids, which gives that wiring its targets. Selector changes go out through
 * changeListenerCallback, shifted up by kShift. Stored values come in through valueChanged, which
 * shifts most of them down again and sets the knobs without notification, so that they are not
 * written back.
 */
#include "models/torvasse/editor/panels/LfoSection.h"

#include "editor/components/header/KnobBindings.h"
#include "editor/widgets/StockValueTexts.h"
#include "models/torvasse/model/TorvasseAudioProcessor.h"

#include <utility>

namespace linqora::torvasse
{
namespace
{
// Highest index the waveform selector accepts, counted from 0.
constexpr int kLastWaveform = 6;

void nothing(double) {}
} // namespace

// The destination box takes its identifier from the boundIds argument, not from a member: ids is
// still empty here, and bound is declared after destinationBox and so is not yet initialised.
LfoSection::LfoSection(TorvasseAudioProcessor& processor, editor_core::MachineDataObject& dataObject, int track,
                       const Identifiers& boundIds, bool isFx)
    : BoundPanel(processor, dataObject, track, false),
      multiplierKnob("Multiplier", kMultiplierSteps, widgets::powerOfTwoText, widgets::valueGroupIcon),
      destinationBox(processor, dataObject, boundIds[destination], isFx), bound(boundIds)
{
    addCaptions({&speedCaption, &multiplierCaption, &startCaption, &fadeCaption, &destinationCaption, &depthCaption});

    const std::pair<widgets::BaseKnob*, const char*> knobs[] = {
        {&depthKnob, ""},
        {&speedKnob, "Sets the speed of the LFO. The control is bipolar: LFO shape can be played backwards by using "
                     "negative values."},
        {&multiplierKnob, "Sets LFO sync mode, and multiplies the Speed parameter by an integer factor. Prefix (x) "
                          "syncs the LFO to the tempo, while (.) lets the LFO run free."},
        {&startKnob, "Sets the wave phase where the LFO will start when trigged."},
        {&fadeSlider, "Fades the LFO modulation in or out. Positive values for fade-out, negative values for fade-in. "
                      "Mid position results in no fade in/out."}};
    for (const auto& [knob, tooltip] : knobs)
    {
        addKnob(*knob, tooltip);
        knob->setCompact(true);
    }

    // The identifiers are read when a knob moves, so nothing is written
    // before bindParameters.
    editor_components::setOnValueChangedBipolar(speedKnob, this, ids[speed], nothing);
    editor_components::setOnValueChanged(multiplierKnob, this, ids[multiplier], nothing);
    editor_components::setOnValueChangedBipolar(fadeSlider, this, ids[fade], nothing);
    // The start phase also shapes the graph, so the callback copies it there and redraws at once
    // instead of waiting for the data object to report the change.
    editor_components::setOnValueChanged(startKnob, this, ids[start], [this](double x) {
        graph.graph.settings.startPhase = static_cast<int>(x);
        updateGraph();
    });
    editor_components::setOnValueChangedHighRes(depthKnob, this, ids[depth],
                                                [this](double) { depthKnob.updateChangeHighlight(-1.0f); });

    addAndMakeVisible(graph);
    graph.setTooltip("Click and drag to change the start phase of the LFO.");
    graph.graph.showGrid = false;

    addAndMakeVisible(triggerSelector);
    triggerSelector.addChangeListener(this);
    addAndMakeVisible(waveformSelector);
    waveformSelector.addChangeListener(this);

    addAndMakeVisible(destinationBox);
    destinationBox.setTooltip("Selects LFO destination.");

    setGlowing({&depthKnob, &speedKnob, &multiplierKnob, &startKnob, &fadeSlider});
    startListening();
}

LfoSection::~LfoSection()
{
    // The timer and the listeners go while the knobs and selectors still exist; the base class is
    // destroyed after them, which would be too late.
    stopTimer();
    triggerSelector.removeChangeListener(this);
    waveformSelector.removeChangeListener(this);
}

void LfoSection::bindParameters()
{
    // The array is assigned in place, so the addresses of its entries that setMenuOrderAfterKnobs
    // hands out stay valid.
    ids = bound;
    const std::pair<juce::Slider*, Parameter> bipolarControls[] = {{&speedKnob, speed}, {&fadeSlider, fade}};
    for (const auto& [control, parameter] : bipolarControls)
        setDefault(*control, ids[parameter], bipolar);
    setDefault(multiplierKnob, ids[multiplier], unipolar);
    setDefault(startKnob, ids[start], unipolar);
    // valueChanged gives the depth knob the whole stored number, not the shifted one, so its
    // default passes through unchanged as well.
    setDefault(depthKnob, ids[depth], [](int stored) { return stored; });
    addParameterIds({ids.begin(), ids.end()});
}

// The pairs hold addresses of entries in ids, not copies, so the order can be set before
// bindParameters and sees the names once they are bound.
void LfoSection::setMenuOrderAfterKnobs(std::vector<MenuPair> rest)
{
    std::vector<MenuPair> order{{&speedKnob, &ids[speed]},
                                {&multiplierKnob, &ids[multiplier]},
                                {&startKnob, &ids[start]},
                                {&fadeSlider, &ids[fade]},
                                {&depthKnob, &ids[depth]}};
    order.insert(order.end(), rest.begin(), rest.end());
    setMenuOrder(std::move(order));
}

void LfoSection::updateGraph() { graph.graph.updatePath(); }

void LfoSection::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // Until bindParameters the entries of ids are null too, so a null id would match the speed
    // branch.
    if (id.isNull())
        return;
    const int b = value >> kShift;
    // Speed and fade are stored with an offset that makes room for negative settings: a shifted
    // value equal to kBipolarOffset shows as 0, one below it as -1.
    if (id == ids[speed])
        speedKnob.setValueFromModel(b - kBipolarOffset, juce::dontSendNotification);
    else if (id == ids[multiplier])
        multiplierKnob.setValueFromModel(b, juce::dontSendNotification);
    else if (id == ids[fade])
        fadeSlider.setValueFromModel(b - kBipolarOffset, juce::dontSendNotification);
    else if (id == ids[trigger])
    {
        triggerSelector.setSelectedIndex(b, false);
        updateGraph();
    }
    else if (id == ids[start])
    {
        startKnob.setValueFromModel(b, juce::dontSendNotification);
        graph.graph.settings.startPhase = b;
        updateGraph();
    }
    else if (id == ids[waveform])
    {
        // The selector has seven waveforms; another value keeps the last shown.
        if (b < 0 || b > kLastWaveform)
            return;
        waveformSelector.setSelectedWaveform(b, false);
        graph.graph.settings.waveform = b;
        updateGraph();
    }
    else if (id == ids[depth])
        depthKnob.setHighResValue(value);
}

void LfoSection::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &triggerSelector)
    {
        write(ids[trigger], triggerSelector.getSelectedIndex() << kShift);
        updateGraph();
    }
    else if (source == &waveformSelector)
    {
        const int index = waveformSelector.getSelectedWaveform();
        // The setting must change before the redraw, or the graph would still be drawn from the
        // previous waveform.
        graph.graph.settings.waveform = index;
        updateGraph();
        write(ids[waveform], index << kShift);
    }
}
} // namespace linqora::torvasse
