/*
 * Links the reverb's knobs, volume slider, endless switch and three graphs to the FX track's
 * stored parameters. A value can be changed by a knob, by dragging a graph or by the switch, and
 * each route updates the matching control or graph and writes the parameter. Stored values return
 * through valueChanged, which sets the controls without notification to avoid writing them again.
 * The member decay holds the current decay time for the switch, so every route that changes the
 * decay has to keep it up to date. The constructor only wires things up; bindParameters supplies
 * the identifiers.
 */
#include "models/torvasse/editor/panels/ReverbPanel.h"

#include "editor/components/header/KnobBindings.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace linqora::torvasse
{
ReverbPanel::ReverbPanel(TorvasseAudioProcessor& processor, Torvasse::Fx& fx, Torvasse::trackID_t track)
    : BoundPanel(processor, fx, track, true),
      volumeSlider("Volume", std::make_unique<widgets::VerticalSlider::ExtendedSlider>()),
      decayKnob("Decay Time", kEndless, widgets::BaseKnob::valuePlusOneOrInfText)
{
    addCaptions({&preDelayCaption, &decayCaption, &frequencyCaption, &gainCaption, &lpCaption, &hpCaption});
    // The knob's list reaches "Inf", but the knob stops short of it: only the
    // switch makes the decay endless.
    decayKnob.setRange(0.0, kEndless - 1, 1.0);
    hpKnob.setCompact(true);
    lpKnob.setCompact(true);
    const std::pair<widgets::BaseKnob*, const char*> knobs[] = {
        {&preDelayKnob, "Sets the predelay time of the Reverb."},
        {&decayKnob, "Sets the decay time of the reverberated signal."},
        {&frequencyKnob, "Sets the filter shelving frequency. Use together with the Gain parameter to control the "
                         "damping of the reverberating signal at the set frequency."},
        {&gainKnob, "Affects the damping of the reverberating signal at the shelving frequency. At its highest value, "
                    "the treble is included in the reverberations. Lowering the value gradually dampens it."},
        {&lpKnob, "Sets the low-pass filtering of the input to the reverb."},
        {&hpKnob, "Sets the high-pass filtering of the input to the reverb."}};
    for (const auto& [knob, tooltip] : knobs)
        addKnob(*knob, tooltip);
    addSlider(volumeSlider, "Adjusts the volume of the Reverb.");

    // Besides the binding to its parameter, each of these knobs has a callback that moves its part
    // of a graph, so the picture follows the hand at once.
    editor_components::setOnValueChanged(preDelayKnob, this, ids[preDelay],
                                         [this](double x) { showPreDelay(static_cast<int>(x)); });
    editor_components::setOnValueChanged(decayKnob, this, ids[decayTime],
                                         [this](double x) { showDecay(static_cast<int>(x)); });
    editor_components::setOnValueChanged(frequencyKnob, this, ids[shelvingFrequency],
                                         [this](double x) { shelvingGraph.setPointPosition(0u, static_cast<int>(x)); });
    editor_components::setOnValueChanged(gainKnob, this, ids[shelvingGain],
                                         [this](double x) { shelvingGraph.setPointLevel(0u, static_cast<int>(x)); });
    // The two filters share one band graph: the high-pass value places the lower edge and the
    // low-pass value sets the width from there.
    editor_components::setOnValueChanged(hpKnob, this, ids[hpFilter],
                                         [this](double x) { placeLowerEdge(bandGraph, static_cast<int>(x)); });
    editor_components::setOnValueChanged(lpKnob, this, ids[lpFilter],
                                         [this](double x) { setBandWidth(bandGraph, static_cast<int>(x)); });
    volumeSlider.slider->onValueChange = [this] { writeFromUser(volumeSlider, ids[volume]); };

    addAndMakeVisible(infButton);
    infButton.setTooltip("Infinite setting means there is an endless decay.");
    // The toggle state is flipped before onClick runs, so switchEndless reads the state the user
    // has just chosen.
    infButton.setClickingTogglesState(true);
    // Its box is taller than wide: the caption over a standing switch.
    infButton.vertical = true;
    infButton.onClick = [this] { switchEndless(); };

    addAndMakeVisible(bandGraph);
    addAndMakeVisible(reverbGraph);
    reverbGraph.setTooltip("Click and drag to change the pre-delay and decay of the reverb.");
    addAndMakeVisible(shelvingGraph);
    shelvingGraph.setTooltip("Click and drag to change the shelving cutoff frequency and gain.");
    // The level is assigned directly to the field, so the graph has to be repainted by hand.
    shelvingGraph.points[0].level = kEndless;
    shelvingGraph.repaint();
    for (foundation::SafeChangeBroadcaster* graph :
         std::initializer_list<foundation::SafeChangeBroadcaster*>{&bandGraph, &reverbGraph, &shelvingGraph})
        graph->addChangeListener(this);

    // The pairs point at the entries of ids, which are filled in later by bindParameters, so the
    // order can be fixed here.
    setMenuOrder({{&preDelayKnob, &ids[preDelay]},
                  {&decayKnob, &ids[decayTime]},
                  {&frequencyKnob, &ids[shelvingFrequency]},
                  {&gainKnob, &ids[shelvingGain]},
                  {&lpKnob, &ids[lpFilter]},
                  {&hpKnob, &ids[hpFilter]},
                  {&volumeSlider, &ids[volume]}});
    setGlowing({&preDelayKnob, &hpKnob, &lpKnob, &frequencyKnob, &gainKnob, &decayKnob}, {&volumeSlider});
    startListening();
}

ReverbPanel::~ReverbPanel()
{
    // Ticks and graph messages are cut off while the graphs and knobs still exist, since the base
    // class is destroyed after them.
    stopTimer();
    for (foundation::SafeChangeBroadcaster* graph :
         std::initializer_list<foundation::SafeChangeBroadcaster*>{&bandGraph, &reverbGraph, &shelvingGraph})
        graph->removeChangeListener(this);
}

void ReverbPanel::bindParameters()
{
    // The identifiers must stand in the order of Parameter, because the rest of the panel looks
    // them up by that index.
    ids = {FX_ReverbPreDelay, FX_ReverbDecayTime, FX_ReverbShelvingFrequency, FX_ReverbShelvingGain, FX_ReverbLpFilter,
           FX_ReverbHpFilter, FX_ReverbVolume};
    const std::pair<juce::Slider*, Parameter> controls[] = {
        {&preDelayKnob, preDelay},          {&decayKnob, decayTime}, {&frequencyKnob, shelvingFrequency},
        {&gainKnob, shelvingGain},          {&lpKnob, lpFilter},     {&hpKnob, hpFilter},
        {volumeSlider.slider.get(), volume}};
    for (const auto& [control, parameter] : controls)
        setDefault(*control, ids[parameter], unipolar);
    addParameterIds({ids.begin(), ids.end()});
}

void ReverbPanel::showPreDelay(int value)
{
    reverbGraph.preDelay = value;
    reverbGraph.repaint();
}

// Called both when the knob moves and when a stored value arrives. Recording the value in decay is
// what lets switchEndless tell whether the reverb is already endless and what to return to.
void ReverbPanel::showDecay(int value)
{
    decay = value;
    reverbGraph.decay = value;
    reverbGraph.repaint();
}

// Remembers the finite decay while the endless one is in force. With decay at 40, switching on
// saves 40 and writes kEndless; switching off puts 40 back and writes it.
void ReverbPanel::switchEndless()
{
    const bool on = infButton.getToggleState();
    // Acts only when switch and decay disagree. Switching on while the decay is already kEndless
    // would otherwise save kEndless as the value to return to, and switching off could no longer
    // end it.
    if ((decay == kEndless) != on)
    {
        if (on)
        {
            decayBeforeEndless = decay;
            decay = kEndless;
        }
        else
            decay = decayBeforeEndless;
    }
    // Written even when nothing changed: the unit's answer brings the knob,
    // the graph and the switch back in step.
    write(ids[decayTime], decay << kShift);
}

void ReverbPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // Before bindParameters a null id would equal an unbound entry of ids.
    if (id.isNull())
        return;
    const int v = value >> kShift;
    if (id == ids[preDelay])
    {
        showPreDelay(v);
        preDelayKnob.setValueFromModel(v, juce::dontSendNotification);
    }
    else if (id == ids[decayTime])
    {
        showDecay(v);
        decayKnob.setValueFromModel(v, juce::dontSendNotification);
        // While the decay is endless the knob is disabled, as its range ends one step below
        // kEndless; the switch is then the way back to a finite value.
        decayKnob.setEnabled(v != kEndless);
        // Set without notification, or the change would run switchEndless and write the decay
        // again.
        infButton.setToggleState(v == kEndless, juce::dontSendNotification);
    }
    else if (id == ids[shelvingFrequency])
    {
        shelvingGraph.setPointPosition(0u, v);
        frequencyKnob.setValueFromModel(v, juce::dontSendNotification);
    }
    else if (id == ids[shelvingGain])
    {
        shelvingGraph.setPointLevel(0u, v);
        gainKnob.setValueFromModel(v, juce::dontSendNotification);
    }
    else if (id == ids[lpFilter])
    {
        lpKnob.setValueFromModel(v, juce::dontSendNotification);
        setBandWidth(bandGraph, v);
    }
    else if (id == ids[hpFilter])
    {
        hpKnob.setValueFromModel(v, juce::dontSendNotification);
        placeLowerEdge(bandGraph, v);
    }
    else if (id == ids[volume])
        showFromModel(volumeSlider, v);
}

void ReverbPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &reverbGraph)
    {
        preDelayKnob.setValueFromModel(reverbGraph.preDelay, juce::dontSendNotification);
        // The dragged decay is recorded here because the knob is set without notification, so its
        // callback does not call showDecay.
        decay = reverbGraph.decay;
        decayKnob.setValueFromModel(decay, juce::dontSendNotification);
        // Both values are written after a drag, even if only one of them moved.
        write(ids[preDelay], reverbGraph.preDelay << kShift);
        write(ids[decayTime], decay << kShift);
    }
    else if (source == &shelvingGraph)
    {
        // The shelf's one dot carries the frequency and, as the graph's
        // second point, the level.
        frequencyKnob.setValueFromModel(shelvingGraph.points[0].position, juce::dontSendNotification);
        gainKnob.setValueFromModel(shelvingGraph.points[1].level, juce::dontSendNotification);
        // The values are read back from the knobs, so what is written is what the knobs show after
        // taking over the graph's numbers.
        write(ids[shelvingFrequency], static_cast<int>(frequencyKnob.getValue()) << kShift);
        write(ids[shelvingGain], static_cast<int>(gainKnob.getValue()) << kShift);
    }
    else if (source == &bandGraph)
        takeBandDrag(bandGraph, hpKnob, ids[hpFilter], lpKnob, ids[lpFilter]);
}

void ReverbPanel::paint(juce::Graphics& g) { fillAround(g, {&bandGraph, &reverbGraph, &shelvingGraph}, 8, 8); }

void ReverbPanel::resized()
{
    // The slider is cut from the right edge first and the columns then from the left. The columns
    // and gaps take 659, the slider 62 and the side margins 16, so below a width of 737 the
    // rightmost column is the first to shrink.
    auto area = getLocalBounds().reduced(8, 4);
    volumeSlider.setBounds(area.removeFromRight(62));

    stackKnobs(area.removeFromLeft(64), {{&preDelayCaption, &preDelayKnob}});
    area.removeFromLeft(31);
    stackKnobs(area.removeFromLeft(64), {{&decayCaption, &decayKnob}, {&hpCaption, &hpKnob}});

    auto gap = area.removeFromLeft(28);
    infButton.setBounds(gap.removeFromLeft(20).removeFromTop(50));

    // The width holds two graphs of 143 with a gap of 7 between them; the band graph gets the full
    // width below.
    auto graphs = area.removeFromLeft(293);
    auto top = graphs.removeFromTop(76);
    reverbGraph.setBounds(top.removeFromLeft(143).reduced(8));
    top.removeFromLeft(7);
    shelvingGraph.setBounds(top.removeFromLeft(143).reduced(8));
    graphs.removeFromTop(7);
    bandGraph.setBounds(graphIn(graphs));

    area.removeFromLeft(28);
    stackKnobs(area.removeFromLeft(64), {{&frequencyCaption, &frequencyKnob, 18}, {&lpCaption, &lpKnob}});
    area.removeFromLeft(23);
    stackKnobs(area.removeFromLeft(64), {{&gainCaption, &gainKnob, 10}});
}
} // namespace linqora::torvasse
