/*
 * Shows and edits a sound's multimode filter and the envelope that moves its cutoff. An edit on a
 * knob, switch or graph updates the matching views and is written to the sound; values reported by
 * the sound come in through valueChanged, which sets the controls without notification so that
 * they are not written again. The filter type decides what the resonance parameter means: a plain
 * amount, or for the equaliser a gain around a centre, with Q packed into the type value itself.
 * updateFilterGraph therefore has to follow each change of filterState, as it brings the graph,
 * the hue and the resonance controls in line.
 */
#include "models/quillon/editor/panels/EnvelopePanels.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "models/quillon/model/SoundDataObject.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace linqora::quillon
{
namespace
{
constexpr int kTitleHue = 11;
constexpr int kCaptionColourId = 0x200110E;
constexpr int kLastHue = 17;
// High-resolution values count 256 to the step. A bipolar knob stores its position plus this
// centre, so -16384..16128 on the knob becomes 0..32512 in the sound, the same span as an unsigned
// parameter.
constexpr int kHighResCentre = 16384;
constexpr int kBipolarMin = -16384;
constexpr int kBipolarMax = 16128;
constexpr int kHighResMax = 32512;
constexpr double kFineStep = 0.01;
// The stored type of the equaliser with Q 1 less one: type = Q + 2.
constexpr int kQOffset = 2;
constexpr int kQMin = 1;
// With the offset of 2, Q 1..5 takes the type values 3..7, just above low pass (1) and high pass
// (2).
constexpr int kQMax = 5;
constexpr int kLongestFinite = 126;

// The track's realtime modulation entries of the parameters (their device
// numbers).
constexpr int kFrequencyEntry = 26;
constexpr int kResonanceEntry = 27;
constexpr int kDepthEntry = 28;
constexpr int kAttackEntry = 29;
constexpr int kDecayEntry = 30;
constexpr int kSustainEntry = 31;
constexpr int kReleaseEntry = 32;
constexpr int kDelayEntry = 35;

// Cuts toward zero on both sides of it, so bipolar knobs must be truncated before the centre is
// added: -100.7 becomes -100 and is stored as 16284.
int truncated(double value) { return static_cast<int>(std::trunc(value)); }
} // namespace

// Swaps the stage between its finite time and the infinite value. With 40 set, switching on keeps
// 40 in restoreValue and switching off brings it back.
int InfiniteStageValue::switchTo(bool on) noexcept
{
    // A repeated call for the same state does nothing; otherwise a second switch on would
    // overwrite the remembered finite time with the infinite value.
    if (isInfinite() != on)
    {
        if (on)
        {
            restoreValue = value;
            value = infiniteValue;
        }
        else
        {
            value = restoreValue;
        }
    }
    return value;
}

void FilterTypeState::setFromDeviceValue(int t) noexcept
{
    deviceValue = t;
    // Everything other than 0, 1 and 2 counts as equaliser. The exact number stays in deviceValue
    // because it also holds Q: 5 is the equaliser with Q 3.
    multimodeType = t == 0 ? kOff : t == 1 ? kLowPass : t == 2 ? kHighPass : kEqualiser;
    isOff = t == 0;
}

int FilterTypeState::toDeviceValue() const noexcept
{
    switch (multimodeType)
    {
    case kLowPass: return 1;
    case kHighPass: return 2;
    // The equaliser needs the full stored number, as multimodeType alone does not tell its Q.
    case kEqualiser: return deviceValue;
    default: return 0;
    }
}

// Sets up the controls and their handlers. A handler that belongs to one view updates the others
// with dontSendNotification; without it, moving a graph point would also fire the knob's handler
// and write the value twice.
EnvelopePanel::EnvelopePanel(QuillonAudioProcessor& processor, Quillon::Sound& soundObject, int trackNumber)
    : QuillonPanel(processor, soundObject, trackNumber),
      typeSelector({FilterTypeState::kLowPass, FilterTypeState::kHighPass, FilterTypeState::kEqualiser}),
      offButton("OFF", {}), sound(soundObject)
{
    addCaptions({&attackCaption, &decayCaption, &sustainCaption, &releaseCaption, &frequencyCaption,
                 &resonanceCaption, &depthCaption, &decayInfCaption, &releaseInfCaption, &delayCaption, &qCaption});
    for (auto* title : {&filterTitle, &envelopeTitle})
    {
        addAndMakeVisible(title);
        title->setJustificationType(juce::Justification::centredBottom);
        title->setColour(kCaptionColourId, widgets::hueColoursOf(*this, kTitleHue).bright);
    }

    const std::tuple<juce::Slider*, const juce::Identifier*, const char*> stageKnobs[] = {
        {&attackKnob, &attackId, "Sets the filter envelope attack time."},
        {&decayKnob, &decayId, "Sets the filter envelope decay time."},
        {&sustainKnob, &sustainId, "Sets the filter envelope sustain time."},
        {&releaseKnob, &releaseId, "Sets the filter envelope release time."},
        {&delayKnob, &delayId, "Sets the filter envelope delay time."}};
    // The lambda below copies knob and id by init capture, since C++17 does not allow a structured
    // binding to be captured by name alone.
    for (const auto& [knob, id, tooltip] : stageKnobs)
    {
        addAndMakeVisible(knob);
        knob->setTooltip(tooltip);
        // The identifier is read at each change: nothing is written before
        // listenToParameters.
        knob->onValueChange = [this, knob = knob, id = id] { stageKnobMoved(*knob, *id); };
    }
    // The longest finite time: only the switch (or the unit) makes them
    // infinite.
    for (auto* knob : {&decayKnob, &releaseKnob})
    {
        // The slider clamps to this range, so a larger value passed to setValue shows as 126.
        knob->setRange(0.0, kLongestFinite, 1.0);
        knob->setSpecialText("INF");
    }

    addAndMakeVisible(qKnob);
    qKnob.setTooltip("Sets the filter Q.");
    qKnob.setRange(kQMin, kQMax, 1.0);
    // Q has a meaning for the equaliser alone; updateResonanceMode enables the knob on entering
    // that mode and disables it on leaving.
    qKnob.setEnabled(false);
    qKnob.onValueChange = [this] {
        const double q = qKnob.getValue();
        // In equaliser mode the graph's resonance carries Q, while the resonance knob drives the
        // graph's gain.
        filterGraph.setResonance(static_cast<float>(q));
        qBar.setValue(q);
        // The filter state follows when the unit's value comes back.
        write(typeId, truncated(q + kQOffset) << kShift);
    };

    addAndMakeVisible(frequencyKnob);
    frequencyKnob.boxSize = 2;
    frequencyKnob.setTooltip("Sets the cutoff frequency of the multimode filter.");
    // This knob works in stored units, so its value is written without an offset, and the bar
    // shows it divided by 256.
    frequencyKnob.onValueChange = [this] {
        const double x = frequencyKnob.getValue();
        filterGraph.setFrequency(static_cast<float>(x));
        frequencyBar.setValue(x / 256.0);
        write(frequencyId, truncated(x));
    };

    addAndMakeVisible(resonanceKnob);
    resonanceKnob.boxSize = 2;
    // The minimum of 0.0 is more than a limit: updateResonanceMode reads it to tell which mode the
    // knob is in. The bipolar range starts at -16384 instead.
    resonanceKnob.setRange(0.0, kHighResMax, kFineStep);
    resonanceKnob.setTooltip("Sets the filter resonance. Resonance produces a peak in the spectrum at the cutoff "
                             "frequency. The bandstop filter mode produces a notch.");
    resonanceKnob.onValueChange = [this] {
        const double x = resonanceKnob.getValue();
        resonanceBar.setValue(x / 256.0);
        // One knob serves two meanings. As gain, a position of -1280 shows as -5 on the bar and is
        // stored as 15104; as resonance, the position is stored as it is.
        if (isEqualiser())
        {
            filterGraph.setGain(static_cast<float>(x / 256.0));
            write(resonanceId, truncated(x) + kHighResCentre);
        }
        else
        {
            filterGraph.setResonance(static_cast<float>(x / 256.0));
            write(resonanceId, truncated(x));
        }
    };

    addAndMakeVisible(depthKnob);
    depthKnob.boxSize = 2;
    depthKnob.setRange(kBipolarMin, kBipolarMax, kFineStep);
    depthKnob.setTooltip("Sets the amount of cutoff frequency modulation from the filter envelope. The knob is "
                         "bipolar and allows both negative and positive modulation depth.");
    // The knob is centred on 0 and the stored value on 16384, so a position of 0 writes 16384.
    depthKnob.onValueChange = [this] {
        const double x = depthKnob.getValue();
        depthBar.setValue(x / 256.0);
        write(depthId, truncated(x) + kHighResCentre);
    };

    for (auto* bar : {&attackBar, &decayBar, &sustainBar, &releaseBar, &delayBar, &resonanceBar, &frequencyBar,
                      &depthBar, &qBar})
        addAndMakeVisible(bar);
    qBar.minimum = kQMin;
    qBar.maximum = kQMax;
    depthBar.minimum = -kBipolarOffset;
    depthBar.maximum = kBipolarOffset - 1;

    addAndMakeVisible(decayInfButton);
    // The toggle state flips before onClick runs, so infiniteSwitched reads the new state from the
    // button.
    decayInfButton.setClickingTogglesState(true);
    decayInfButton.onClick = [this] {
        infiniteSwitched(decayInfButton, decayStage, decayKnob, decayId, envelopeGraph.envelope.decay);
    };
    addAndMakeVisible(releaseInfButton);
    releaseInfButton.setClickingTogglesState(true);
    releaseInfButton.onClick = [this] {
        infiniteSwitched(releaseInfButton, releaseStage, releaseKnob, releaseId, envelopeGraph.envelope.release);
    };

    addAndMakeVisible(envelopeGraph);
    envelopeGraph.setTooltip("Click and drag to edit the control points of the envelope.");
    envelopeGraph.showDelayHandle = true;
    // Each runs on every drag step, after the graph stored the new value; the
    // graph keeps decay and release finite.
    envelopeGraph.onDelayChanged = [this] {
        const int v = envelopeGraph.envelope.delay;
        delayKnob.setValue(v, juce::dontSendNotification);
        delayBar.setValue(v);
        write(delayId, v << kShift);
    };
    envelopeGraph.onAttackChanged = [this] {
        const int v = envelopeGraph.envelope.attack;
        attackKnob.setValue(v, juce::dontSendNotification);
        attackBar.setValue(v);
        write(attackId, v << kShift);
    };
    // Writes the time and corrects the switch, but leaves decayStage alone; showStage sets it, and
    // the knob's enabled state, when the value arrives in valueChanged. Release below works the
    // same way.
    envelopeGraph.onDecayChanged = [this] {
        const int v = envelopeGraph.envelope.decay;
        decayKnob.setValue(v, juce::dontSendNotification);
        decayBar.setValue(v);
        decayInfButton.setToggleState(v == decayStage.infiniteValue, juce::dontSendNotification);
        write(decayId, v << kShift);
    };
    envelopeGraph.onSustainChanged = [this] {
        const int v = envelopeGraph.envelope.sustain;
        sustainKnob.setValue(v, juce::dontSendNotification);
        sustainBar.setValue(v);
        write(sustainId, v << kShift);
    };
    envelopeGraph.onReleaseChanged = [this] {
        const int v = envelopeGraph.envelope.release;
        releaseKnob.setValue(v, juce::dontSendNotification);
        releaseBar.setValue(v);
        releaseInfButton.setToggleState(v == releaseStage.infiniteValue, juce::dontSendNotification);
        write(releaseId, v << kShift);
    };

    addAndMakeVisible(filterGraph);
    // Drags in this graph arrive in changeListenerCallback, as do choices in the type selector.
    filterGraph.addChangeListener(this);
    filterGraph.setTooltip("Click and drag to change cutoff frequency and resonance of the multimode filter.");
    filterGraph.repaint();
    addAndMakeVisible(typeSelector);
    typeSelector.addChangeListener(this);

    addAndMakeVisible(offButton);
    offButton.setTooltip("Turn off filter.");
    offButton.onClick = [this] {
        // Only a type button turns the filter on again; the selector and the
        // button's own light follow the unit's echo.
        filterState = {FilterTypeState::kOff, true, 0};
        // Both this call and the write below read filterState, so it is replaced first. kOff gives
        // the device value 0.
        updateFilterGraph();
        write(typeId, filterState.toDeviceValue() << kShift);
    };

    const auto& colours = widgets::hueColoursOf(*this, kTitleHue);
    for (auto* line : {&decayLine, &releaseLine})
    {
        addAndMakeVisible(line);
        line->setColour(widgets::RectangleWidget::kColourId, colours.dim);
        line->toBack();
    }
    // Each toBack puts its component behind all its siblings, so the later calls end up furthest
    // back. The lines therefore draw over the two knobs but stay behind the infinite buttons.
    releaseKnob.toBack();
    decayKnob.toBack();

    // The Q knob has no entry, since its value is part of the filter type and not a parameter of
    // its own.
    setMenuOrder({{&attackKnob, &attackId},
                  {&decayKnob, &decayId},
                  {&sustainKnob, &sustainId},
                  {&releaseKnob, &releaseId},
                  {&resonanceKnob, &resonanceId},
                  {&frequencyKnob, &frequencyId},
                  {&depthKnob, &depthId},
                  {&typeSelector, &typeId},
                  {&delayKnob, &delayId}});

    updateFilterGraph();
    startListening();
}

EnvelopePanel::~EnvelopePanel()
{
    // The timer and both broadcasters are cut off here, while the members that their callbacks use
    // still exist.
    stopTimer();
    filterGraph.removeChangeListener(this);
    typeSelector.removeChangeListener(this);
}

// Gives the identifiers their names. They have to be set before addParameterIds and setDefault use
// them; the handlers and the menu order hold pointers to them and so see the new names.
void EnvelopePanel::listenToParameters()
{
    attackId = Sound_FilterAttack;
    decayId = Sound_FilterDecay;
    sustainId = Sound_FilterSustain;
    releaseId = Sound_FilterRelease;
    frequencyId = Sound_FilterFrequency;
    resonanceId = Sound_FilterResonance;
    depthId = Sound_FilterEnvDepth;
    typeId = Sound_FilterType;
    delayId = Sound_FilterEnvDelay;
    addParameterIds({typeId, attackId, decayId, sustainId, releaseId, frequencyId, resonanceId, depthId, delayId});

    // The stage knobs show whole steps, so their defaults drop the low bits; the filter knobs keep
    // the full stored value.
    const auto shown = [](int stored) { return stored >> kShift; };
    setDefault(attackKnob, attackId, shown);
    setDefault(decayKnob, decayId, shown);
    setDefault(sustainKnob, sustainId, shown);
    setDefault(releaseKnob, releaseId, shown);
    setDefault(delayKnob, delayId, shown);
    setFilterKnobDefaults();
}

// Kept apart from the stage defaults because valueChanged calls it once more on the first report
// from a source.
void EnvelopePanel::setFilterKnobDefaults()
{
    setDefault(frequencyKnob, frequencyId, [](int stored) { return stored; });
    setDefault(resonanceKnob, resonanceId, [](int stored) { return stored; });
    // The depth knob is bipolar, so a stored 16384 becomes a default of 0.
    setDefault(depthKnob, depthId, [](int stored) { return stored - kHighResCentre; });
}

// Stores the hue first; updateFilterGraph compares it with the hue in use and recolours the panel
// and the off button when they differ.
void EnvelopePanel::setHue(int newHue)
{
    panelHue = newHue;
    updateFilterGraph();
}

// Shared handler of the five envelope knobs, told apart by address. It changes the graph's
// envelope directly, so updateShape and repaint must follow before the new curve shows.
void EnvelopePanel::stageKnobMoved(juce::Slider& knob, const juce::Identifier& id)
{
    const int v = truncated(knob.getValue());
    auto& envelope = envelopeGraph.envelope;
    if (&knob == &attackKnob)
    {
        envelope.attack = v;
        attackBar.setValue(v);
    }
    else if (&knob == &decayKnob)
    {
        // The stage is kept up to date so that switchTo later remembers this time as the one to
        // restore.
        decayStage.value = v;
        decayBar.setValue(v);
        envelope.decay = decayStage.value;
    }
    else if (&knob == &sustainKnob)
    {
        envelope.sustain = v;
        sustainBar.setValue(v);
    }
    else if (&knob == &releaseKnob)
    {
        releaseStage.value = v;
        envelope.release = releaseStage.value;
        releaseBar.setValue(v);
    }
    else
    {
        // The last branch stands for the delay knob; another knob given this handler would need a
        // test of its own above.
        envelope.delay = v;
        delayBar.setValue(knob.getValue());
    }
    envelopeGraph.updateShape();
    envelopeGraph.repaint();
    write(id, v << kShift);
}

// Runs after a click on an infinite button. The time comes from the stage and not from the knob,
// which cannot reach the infinite value. graphValue refers to the graph's own decay or release
// field, so it must be set before updateShape.
void EnvelopePanel::infiniteSwitched(juce::Button& button, InfiniteStageValue& stage, juce::Slider& knob,
                                     const juce::Identifier& id, int& graphValue)
{
    const bool on = button.getToggleState();
    stage.switchTo(on);
    knob.setEnabled(! on);
    knob.repaint();
    graphValue = stage.value;
    envelopeGraph.updateShape();
    envelopeGraph.repaint();
    write(id, stage.value << kShift);
}

// Shows a reported decay or release time. It sets the stage's value directly and leaves
// restoreValue alone, so when the infinite value written by the switch is reported back, the
// finite time remembered by switchTo survives.
void EnvelopePanel::showStage(InfiniteStageValue& stage, int shown, juce::Slider& knob,
                              widgets::ModulationSlider& bar, juce::Button& button)
{
    stage.value = shown;
    bar.setValue(shown);
    knob.setValue(stage.value, juce::dontSendNotification);
    button.setToggleState(stage.isInfinite(), juce::dontSendNotification);
    knob.setEnabled(! stage.isInfinite());
}

void EnvelopePanel::valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value)
{
    // The first report that has a source reads the filter knobs' defaults again, even if its
    // identifier is null; defaultsLoaded keeps this to one time.
    if (source != nullptr && ! defaultsLoaded)
    {
        setFilterKnobDefaults();
        defaultsLoaded = true;
    }
    if (id.isNull())
        return;
    // The bars and envelope stages take the value without its low bits, while the filter knobs
    // below take the full value.
    const int s = value >> kShift;
    if (id == attackId)
    {
        envelopeGraph.envelope.attack = s;
        envelopeGraph.updateShape();
        envelopeGraph.repaint();
        attackKnob.setValue(s, juce::dontSendNotification);
        attackBar.setValue(s);
    }
    else if (id == releaseId)
    {
        envelopeGraph.setRelease(s);
        showStage(releaseStage, s, releaseKnob, releaseBar, releaseInfButton);
    }
    else if (id == sustainId)
    {
        envelopeGraph.setSustain(s);
        sustainBar.setValue(s);
        sustainKnob.setValue(s, juce::dontSendNotification);
    }
    else if (id == decayId)
    {
        envelopeGraph.setDecay(s);
        showStage(decayStage, s, decayKnob, decayBar, decayInfButton);
    }
    else if (id == frequencyId)
    {
        frequencyKnob.setValue(value, juce::dontSendNotification);
        frequencyBar.setValue(s);
        filterGraph.setFrequency(static_cast<float>(value));
    }
    else if (id == resonanceId)
    {
        // The same stored number reads differently by mode: 20480 puts the knob at 4096 for the
        // equaliser and at 20480 otherwise. The graph gets it as gain in the first case and as
        // resonance in the second.
        if (isEqualiser())
        {
            filterGraph.setGain(static_cast<float>(s - kBipolarOffset));
            resonanceKnob.setValue(value - kHighResCentre, juce::dontSendNotification);
            resonanceBar.setValue(s - kBipolarOffset);
        }
        else
        {
            filterGraph.setResonance(static_cast<float>(s));
            resonanceKnob.setValue(value, juce::dontSendNotification);
            resonanceBar.setValue(s);
        }
    }
    else if (id == depthId)
    {
        depthKnob.setValue(value - kHighResCentre, juce::dontSendNotification);
        depthBar.setValue(s - kBipolarOffset);
    }
    else if (id == delayId)
    {
        envelopeGraph.setDelay(s);
        delayKnob.setValue(s, juce::dontSendNotification);
        delayBar.setValue(s);
    }
    else if (id == typeId)
    {
        // Must come first, as the selector, the off button, the graph and updateFilterGraph below
        // all take their state from it.
        filterState.setFromDeviceValue(s);
        typeSelector.setSelectedFilterType(filterState.multimodeType);
        offButton.setToggleState(filterState.isOff, juce::dontSendNotification);
        filterGraph.setFilterType(filterState.multimodeType);
        updateFilterGraph();
        // Needed although updateResonanceMode sets Q too, because that happens just on entering
        // equaliser mode; a change from Q 2 to Q 3 within the mode is shown here. Type 5 gives Q
        // 3, and type 9 is clamped to Q 5. Types up to 2 carry no Q and leave the knob where it
        // was.
        if (s > kQOffset)
        {
            const int q = std::clamp(s - kQOffset, kQMin, kQMax);
            qKnob.setValue(q, juce::dontSendNotification);
            filterGraph.setResonance(static_cast<float>(q));
            qBar.setValue(qKnob.getValue());
        }
    }
}

// Handles edits made in the type selector and in the filter graph. Both are applied to the panel
// at once, without waiting for the value to be reported back.
void EnvelopePanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &typeSelector)
    {
        const int chosen = typeSelector.getSelectedFilterType();
        // The equaliser takes the Q last shown on the knob, so Q 3 gives type 5. A choice that is
        // none of the three gives 0, which is off.
        const int n = chosen == FilterTypeState::kHighPass    ? 2
                      : chosen == FilterTypeState::kEqualiser ? truncated(qKnob.getValue()) + kQOffset
                      : chosen == FilterTypeState::kLowPass   ? 1
                                                              : 0;
        // Has to hold the Q as well, because updateResonanceMode takes the knob's position from
        // it: 5 gives back Q 3.
        filterState.deviceValue = n;
        filterState.multimodeType = n == 0   ? FilterTypeState::kOff
                                    : n == 1 ? FilterTypeState::kLowPass
                                    : n == 2 ? FilterTypeState::kHighPass
                                             : FilterTypeState::kEqualiser;
        filterState.isOff = filterState.multimodeType == FilterTypeState::kOff;
        filterGraph.graph.type = filterState.multimodeType;
        filterGraph.graph.curve = vostrel::MultimodeFilterGraph::getCurveFunction(filterState.multimodeType);
        filterGraph.updateCurve();
        filterGraph.repaint();
        offButton.setToggleState(filterState.isOff, juce::dontSendNotification);
        write(typeId, n << kShift);
        // Repeats the curve update but also enables the graph and switches the resonance controls
        // to the chosen mode.
        updateFilterGraph();
    }
    else if (source == &filterGraph)
    {
        const float f = filterGraph.getFrequency();
        // The graph's numbers are scaled by 256 to reach the knob's units: 64.5 is shown and
        // written as 16512.
        frequencyKnob.setValue(f * 256.0, juce::dontSendNotification);
        frequencyBar.setValue(f);
        write(frequencyId, truncated(f * 256.0));
        // A drag can move the point both ways, so the vertical value is written along with the
        // frequency on each change. A gain of 10.5 puts the knob at 2688 and is stored as 19072.
        if (isEqualiser())
        {
            const float g = filterGraph.getGain();
            resonanceKnob.setValue(g * 256.0, juce::dontSendNotification);
            resonanceBar.setValue(g);
            write(resonanceId, truncated(g * 256.0) + kHighResCentre);
        }
        else
        {
            const float r = filterGraph.getResonance();
            resonanceKnob.setValue(r * 256.0, juce::dontSendNotification);
            resonanceBar.setValue(r);
            write(resonanceId, truncated(r * 256.0));
        }
    }
}

// Brings the views in line with filterState. It writes nothing to the sound, so both edits and
// reported values can call it.
void EnvelopePanel::updateFilterGraph()
{
    const int type = filterState.isOff ? FilterTypeState::kOff : filterState.multimodeType;
    filterGraph.graph.type = type;
    filterGraph.graph.curve = vostrel::MultimodeFilterGraph::getCurveFunction(type);
    filterGraph.updateCurve();
    filterGraph.repaint();
    filterGraph.setEnabled(! filterState.isOff);
    // Skipped while the hue is unchanged, since this method also runs on each change of filter
    // type.
    if (panelHue != hue)
    {
        QuillonPanel::setHue(panelHue);
        offButton.setHue(panelHue);
    }
    updateResonanceMode();
}

// Switches the resonance controls between plain resonance and equaliser gain while keeping the
// stored value they stand for. A stored 20000 is a knob position of 20000 in one mode and 3616 in
// the other. Because the shown value is converted, it comes out right whether the type or the
// resonance is reported first.
void EnvelopePanel::updateResonanceMode()
{
    const bool inResonanceMode = resonanceKnob.getMinimum() == 0.0;
    if (isEqualiser())
    {
        // Already in gain mode. Going on would subtract the centre from the knob a second time.
        if (! inResonanceMode)
            return;
        resonanceCaption.setText("Gain", juce::dontSendNotification);
        // Read before setRange, which clamps the slider's value to the new range: 20000 would be
        // cut to 16128 and the shift below would give a wrong gain.
        const double x = resonanceKnob.getValue();
        resonanceKnob.setRange(kBipolarMin, kBipolarMax, kFineStep);
        resonanceKnob.setValue(x - kHighResCentre, juce::dontSendNotification);
        resonanceBar.minimum = -kBipolarOffset;
        resonanceBar.maximum = kBipolarOffset - 1;
        resonanceBar.setValue((x - kHighResCentre) / 256.0);
        qKnob.setEnabled(true);
        // The device value of an equaliser type is Q + 2, so this recovers the Q to show.
        qKnob.setValue(filterState.deviceValue - kQOffset, juce::dontSendNotification);
        qBar.setValue(qKnob.getValue());
        filterGraph.setResonance(static_cast<float>(qKnob.getValue()));
        filterGraph.setGain(static_cast<float>((x - kHighResCentre) / 256.0));
    }
    else
    {
        if (inResonanceMode)
            return;
        resonanceCaption.setText("Resonance", juce::dontSendNotification);
        // Read before the range changes here too, since negative gains would otherwise be clamped
        // to 0.
        const double x = resonanceKnob.getValue();
        resonanceKnob.setRange(0.0, kHighResMax, kFineStep);
        resonanceKnob.setValue(x + kHighResCentre, juce::dontSendNotification);
        resonanceBar.minimum = 0.0;
        // This is kHighResMax / 256, so the bar's end matches the knob's.
        resonanceBar.maximum = 127.0;
        resonanceBar.setValue((x + kHighResCentre) / 256.0);
        qKnob.setEnabled(false);
        qBar.setValue(qKnob.getValue());
        // In equaliser mode the graph's resonance held Q, so the real resonance has to be put
        // back.
        filterGraph.setResonance(static_cast<float>((x + kHighResCentre) / 256.0));
    }
    filterGraph.updateCurve();
    filterGraph.repaint();
}

// Passes the low and high modulation values of each entry to its bar, apart from the knobs' own
// values. The Q bar has no entry here and keeps what the handlers set.
void EnvelopePanel::onTimerTick()
{
    const std::pair<int, widgets::ModulationSlider*> live[] = {
        {kAttackEntry, &attackBar},       {kDecayEntry, &decayBar},         {kSustainEntry, &sustainBar},
        {kReleaseEntry, &releaseBar},     {kFrequencyEntry, &frequencyBar}, {kResonanceEntry, &resonanceBar},
        {kDepthEntry, &depthBar},         {kDelayEntry, &delayBar}};
    for (const auto& [entry, bar] : live)
    {
        const auto [low, high] = readModulation(entry);
        bar->setModulationValues(low, high);
    }
}

void EnvelopePanel::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    // Splits the height into two halves; resized uses the same formula, and the two must agree or
    // the controls would drift off their backgrounds. At a height of 400 the boxes cover 8..196
    // and 204..392.
    const int t = std::min(juce::roundToInt(static_cast<float>(h) * 0.5f), h);
    const int iw = std::max(w - 16, 0);
    g.setColour(widgets::hueColoursOf(*this, std::min(hue, kLastHue)).dark);
    // The sizes are held at 0 or more, as a small panel would otherwise give negative ones.
    g.fillRect(8, 8, iw, std::max(t - 12, 0));
    g.fillRect(8, t + 4, iw, std::max(std::min(h - t, t) - 12, 0));
}

void EnvelopePanel::resized()
{
    const auto size = [](int v) { return std::max(v, 0); };
    const int h = getHeight();
    const int t = std::min(juce::roundToInt(static_cast<float>(h) * 0.5f), h);
    const int iw = size(getWidth() - 16);
    const int b = std::min(h - t, t);

    // The filter half: title, type choice and response graph over the row.
    filterTitle.setBounds(8, 8, iw, 20);
    // The off button (30 wide) and the selector (110) form one group of 140, centred in the panel.
    // With iw at 360 they start at 118 and 148.
    offButton.setBounds(8 + (iw - 140) / 2, 28, 30, 24);
    typeSelector.setBounds(38 + (iw - 140) / 2, 30, 110, 22);
    // From 52 down by t - 104 ends at t - 52, exactly where the row of filter knobs begins.
    filterGraph.setBounds(16, 52, size(iw - 16), size(t - 104));

    const int y0 = t - 52;
    const auto placeFilterColumn = [y0](juce::Rectangle<int> column, juce::Label& caption, juce::Slider& knob,
                                        widgets::ModulationSlider& bar, int barWidth) {
        caption.setBounds(column.getX(), y0, column.getWidth(), 12);
        knob.setBounds(column.getX(), y0 + 12, column.getWidth(), 28);
        // The bar starts 4 pixels above the knob's lower edge, so the two overlap there.
        bar.setBounds(column.getX() + (column.getWidth() - barWidth) / 2, y0 + 36, barWidth, 8);
    };
    // Frequency from the left, Env. Depth from the right, Q from the right
    // of the rest and Resonance the rest, the last two moved right so that
    // they may overlap their right neighbours a little.
    juce::Rectangle<int> row(8, y0, iw, 0);
    const auto frequencyColumn = row.removeFromLeft(68);
    const auto depthColumn = row.removeFromRight(68);
    const auto qColumn = row.removeFromRight(68).translated(10, 0);
    const auto resonanceColumn = row.translated(12, 0);
    placeFilterColumn(frequencyColumn, frequencyCaption, frequencyKnob, frequencyBar, 50);
    placeFilterColumn(resonanceColumn, resonanceCaption, resonanceKnob, resonanceBar, 50);
    placeFilterColumn(qColumn, qCaption, qKnob, qBar, 26);
    placeFilterColumn(depthColumn, depthCaption, depthKnob, depthBar, 50);

    // The envelope half: title and graph over the row.
    envelopeTitle.setBounds(8, t + 8, iw, 20);
    // The graph ends at t + b - 56, which leaves 6 pixels above the stage row. It keeps at least 4
    // pixels of height on a small panel.
    envelopeGraph.setBounds(16, t + 28, size(iw - 16), std::max(b - 84, 4));

    const int y1 = t + b - 50;
    // The knob has bounds of its own because decay and release use a narrower knob than their
    // column, while caption and bar follow the full column.
    const auto placeStage = [y1](juce::Rectangle<int> column, juce::Label& caption, juce::Slider& knob,
                                 widgets::ModulationSlider& bar, juce::Rectangle<int> knobBounds) {
        caption.setBounds(column.getX(), y1, column.getWidth(), 12);
        knob.setBounds(knobBounds.getX(), y1 + 12, knobBounds.getWidth(), 20);
        bar.setBounds(column.getX() + (column.getWidth() - 24) / 2, y1 + 32, 24, 8);
    };
    const auto placeSwitch = [y1](juce::Rectangle<int> part, juce::Label& caption, juce::Button& button,
                                  juce::Component& line) {
        caption.setBounds(part.getX(), y1, part.getWidth(), 12);
        const int sx = part.getX() + (part.getWidth() - 16) / 2;
        button.setBounds(sx, y1 + 18, 16, 8);
        // The line starts 12 pixels left of the button and reaches 4 pixels under it, at half the
        // button's height, so it seems to join the button to the knob.
        line.setBounds(sx - 12, y1 + 18 + 4, 16, 1);
    };
    // The stages take 256 pixels from the left and leave further width unused. On a narrower panel
    // the last ones shrink, since removeFromLeft gives no more than what is left.
    juce::Rectangle<int> stages(8, y1, iw, 0);
    const auto delayColumn = stages.removeFromLeft(40);
    placeStage(delayColumn, delayCaption, delayKnob, delayBar, delayColumn);
    const auto attackColumn = stages.removeFromLeft(44);
    placeStage(attackColumn, attackCaption, attackKnob, attackBar, attackColumn);

    // Of the 64 pixels, 28 go to the infinite switch and 36 to the knob's column, whose knob is
    // then 26 wide.
    auto decayGroup = stages.removeFromLeft(64);
    const auto decayInf = decayGroup.removeFromRight(28);
    placeStage(decayGroup, decayCaption, decayKnob, decayBar, decayGroup.reduced(5, 0));
    placeSwitch(decayInf, decayInfCaption, decayInfButton, decayLine);

    const auto sustainColumn = stages.removeFromLeft(44);
    placeStage(sustainColumn, sustainCaption, sustainKnob, sustainBar, sustainColumn);

    auto releaseGroup = stages.removeFromLeft(64);
    const auto releaseInf = releaseGroup.removeFromRight(28);
    // Sets the caption to the column's width first; the wider bounds below replace that, so they
    // have to come after this call.
    placeStage(releaseGroup, releaseCaption, releaseKnob, releaseBar, releaseGroup.reduced(5, 0));
    // The caption reaches a little beyond its part on both sides.
    releaseCaption.setBounds(releaseGroup.getX() - 4, y1, releaseGroup.getWidth() + 8, 12);
    placeSwitch(releaseInf, releaseInfCaption, releaseInfButton, releaseLine);
}
} // namespace linqora::quillon
