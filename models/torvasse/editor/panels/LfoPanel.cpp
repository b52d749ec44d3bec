/*
 * Links the LFO's knobs, selectors and graph to eight stored parameters. User edits leave through
 * the knob bindings or changeListenerCallback, and model values enter through valueChanged, which
 * sets knobs without a notification. The graph draws from its own settings, so code that changes
 * the waveform or start phase stores it there and then calls updateGraph. A timer advances the
 * knobs' change highlight for as long as the panel exists.
 */
#include "models/torvasse/editor/panels/LfoPanel.h"

#include "editor/components/header/KnobBindings.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "editor/widgets/StockValueTexts.h"
#include "models/torvasse/editor/panels/PanelControls.h"
#include "models/torvasse/model/TorvasseAudioProcessor.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <functional>
#include <tuple>
#include <utility>

namespace linqora::torvasse
{
namespace
{
// Parameters other than the depth hold their value above the low eight bits: a multiplier position
// of 5 is stored as 1280.
constexpr int kShift = 8;
// The stored centre of the speed and fade controls: 64 shifted up, or 16384, is shown as 0.
constexpr int kBipolarOffset = 64;
constexpr int kLastWaveform = 6;
// Thirty timer ticks add up to 1, which at 33 ms a tick takes about a second.
constexpr float kFadeStep = 1.0f / 30.0f;

// For bindings that need no further action in this panel when the knob moves.
void nothing(double) {}
} // namespace

// Subscribes with no parameters at first; bindParameters adds them. The two unnamed arguments have
// no effect here.
LfoPanel::LfoPanel(TorvasseAudioProcessor& processor, editor_core::MachineDataObject& dataObject,
                   int /*targetTrackKind*/, int /*sourceModulator*/, int track)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(processor, &dataObject, {}), data(dataObject),
      multiplierKnob("Multiplier", kMultiplierSteps, widgets::powerOfTwoText, widgets::valueGroupIcon),
      destinationBox(processor, dataObject, Sound_LfoDest, false), menu(processor.getKit(), track, false)
{
    for (auto* caption :
         {&speedCaption, &multiplierCaption, &startCaption, &fadeCaption, &destinationCaption, &depthCaption})
    {
        addAndMakeVisible(caption);
        caption->setJustificationType(juce::Justification::centredTop);
    }

    // The depth is used at full resolution instead of in steps of 256, hence the wide range and
    // the fine step.
    depthKnob.setRange(0.0, 32767.9744, 0.01);
    showKnobs(
        *this, processor.getPreferences()->getSliderMouseWheelValue(), true,
        {{&depthKnob, "Sets the modulation depth of the destination parameter."},
         {&speedKnob, "Sets the speed of the LFO. The control is bipolar: LFO shape can be played backwards by using "
                      "negative values."},
         {&multiplierKnob, "Sets LFO sync mode, and multiplies the Speed parameter by an integer factor. Prefix (x) "
                           "syncs the LFO to the tempo, while (.) lets the LFO run free."},
         {&startKnob, "Sets the wave phase where the LFO will start when trigged."},
         {&fadeSlider, "Fades the LFO modulation in or out. Positive values for fade-out, negative values for "
                       "fade-in. Mid position results in no fade in/out."}});

    // The identifiers are read when a knob moves, so nothing is written
    // before bindParameters.
    editor_components::setOnValueChangedBipolar(speedKnob, this, ids[speed], nothing);
    editor_components::setOnValueChanged(multiplierKnob, this, ids[multiplier], nothing);
    editor_components::setOnValueChangedBipolar(fadeSlider, this, ids[fade], nothing);
    // The start phase is also part of the picture, so it goes into the graph's settings before the
    // path is rebuilt.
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
    triggerSelector.labelPlacement = 4;
    triggerSelector.addChangeListener(this);
    addAndMakeVisible(waveformSelector);
    waveformSelector.addChangeListener(this);

    addAndMakeVisible(destinationBox);
    destinationBox.setTooltip("Selects LFO destination.");
    // Set before refresh, which builds the list from it.
    destinationBox.sectionSet = 0;
    destinationBox.refresh();

    // Clicks on nested children arrive here as well, which lets mouseDown open a menu for the
    // control under the pointer.
    addMouseListener(this, true);
    startTimer(33);
}

// Stops the timer and leaves the listener lists while the knobs and selectors, which are members,
// still exist.
LfoPanel::~LfoPanel()
{
    stopTimer();
    removeMouseListener(this);
    triggerSelector.removeChangeListener(this);
    waveformSelector.removeChangeListener(this);
}

void LfoPanel::bindParameters()
{
    // Follows the order of the indexes used throughout this class. It comes first because the
    // defaults and the registration below read the array.
    ids = {Sound_LfoSpeed, Sound_LfoMult, Sound_LfoFade, Sound_LfoTrig, Sound_LfoStart, Sound_LfoWaveform,
           Sound_LfoDest,  Sound_LfoDepth};
    const auto bipolar = [](int stored) { return (stored >> kShift) - kBipolarOffset; };
    const auto unipolar = [](int stored) { return stored >> kShift; };
    const auto unshifted = [](int stored) { return stored; };
    // Pairs a control with the conversion from its stored default to its own scale. A stored 20480
    // becomes 16 for the speed, 80 for the start phase and stays 20480 for the depth.
    setDoubleClickDefaults(data, {{&speedKnob, &ids[speed], bipolar},
                                  {&fadeSlider, &ids[fade], bipolar},
                                  {&multiplierKnob, &ids[multiplier], unipolar},
                                  {&startKnob, &ids[start], unipolar},
                                  {&depthKnob, &ids[depth], unshifted}});
    addParameterIds({ids.begin(), ids.end()});
}

void LfoPanel::updateGraph() { graph.graph.updatePath(); }

void LfoPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // Unbound identifiers are null as well, and a null id would be taken for the speed.
    if (id.isNull())
        return;
    // The depth branch at the end ignores this and uses the unshifted value, as shifting would
    // lose its fine steps.
    const int b = value >> kShift;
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
        // Stored before updateGraph, which would otherwise rebuild the path with the old phase.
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

// Takes a choice made in one of the two selectors and writes its index shifted into the stored
// form: waveform 3 becomes 768. Only the waveform changes the graph's settings here.
void LfoPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &triggerSelector)
    {
        const int index = triggerSelector.getSelectedIndex();
        setValueFromGui(ids[trigger], index << kShift);
        updateGraph();
    }
    else if (source == &waveformSelector)
    {
        const int index = waveformSelector.getSelectedWaveform();
        graph.graph.settings.waveform = index;
        updateGraph();
        setValueFromGui(ids[waveform], index << kShift);
    }
}

// Runs about thirty times a second and moves the highlight of all five knobs on by one step.
void LfoPanel::timerCallback()
{
    for (auto* knob : std::initializer_list<widgets::BaseKnob*>{&depthKnob, &speedKnob, &multiplierKnob, &startKnob,
                                                                 &fadeSlider})
        knob->updateChangeHighlight(kFadeStep);
}

void LfoPanel::mouseDown(const juce::MouseEvent& event)
{
    if (! event.mods.isRightButtonDown())
        return;
    // The event may come from a child and carry that child's coordinates, so the point is
    // converted to the panel's before it is compared with the controls' areas.
    const auto point = event.getEventRelativeTo(this).getPosition();
    showMenuOfAreaAt(*this, data, menu, point,
                     {{&speedKnob, &ids[speed]},
                      {&multiplierKnob, &ids[multiplier]},
                      {&startKnob, &ids[start]},
                      {&fadeSlider, &ids[fade]},
                      {&depthKnob, &ids[depth]},
                      {&graph, &ids[waveform]},
                      {&triggerSelector, &ids[trigger]}});
}

void LfoPanel::paint(juce::Graphics& g)
{
    const auto area = graph.getBoundsInParent();
    g.setColour(widgets::hueColoursOf(*this, hue).dark);
    // Reaches 8 beyond the graph at the sides and below, and 28 above it, which covers the gap of
    // 8 and the waveform selector's height of 20.
    g.fillRect(area.getX() - 8, area.getY() - 28, area.getWidth() + 16, area.getHeight() + 36);
}

// Puts the waveform, graph and trigger in a left block up to 168 wide, then the destination and
// five knob columns to its right. At 600 by 120 the graph runs from 36 to 80, the trigger starts
// at 88 and the right part starts at 184.
void LfoPanel::resized()
{
    const int w = std::max(0, getWidth() - 16);
    const int h = std::max(0, getHeight() - 16);

    const int left = std::min(w, 168);
    const int selector = std::min(h, 20);
    const int below = h - selector;
    waveformSelector.setBounds(8, 8, left, selector);
    // Sets aside 24 for the trigger selector and 8 for a gap on either side of the graph.
    graph.setBounds(16, selector + 16, std::max(0, left - 16), std::max(0, std::max(0, below - 24) - 16));
    const int trig = std::min(below, 24);
    triggerSelector.setBounds(8, 8 + h - trig, left, trig);

    const int gap = std::min(w - left, 8);
    const int x0 = 8 + left + gap;
    const int right = w - left - gap;
    const int strip = std::min(h, 12);
    const int y1 = 8 + strip;
    const int rows = h - strip;
    const int caption = std::min(rows, 20);

    const int column = std::min(right, 124);
    destinationCaption.setBounds(x0, y1, column, caption);
    // Keeps its full size of 120 by 28 whatever room there is, and is centred in the column. At a
    // height of 120 it starts at 48.
    destinationBox.setBounds(x0 + (column - 120) / 2, y1 + caption + (std::max(rows - caption - 28, 0) - 28) / 2, 120,
                             28);

    // Five equal columns share what the destination leaves: with 408 to the right and 124 taken,
    // they are 56 wide and 4 pixels stay unused.
    const int width = (right - column) / 5;
    const int control = std::max(0, std::min(rows - caption, 56));
    // The order of the table is the order on screen from left to right. The speed knob is capped
    // at 54 high, the others at 56.
    const std::tuple<juce::Label*, juce::Component*, int> columns[] = {{&depthCaption, &depthKnob, control},
                                                                       {&startCaption, &startKnob, control},
                                                                       {&fadeCaption, &fadeSlider, control},
                                                                       {&multiplierCaption, &multiplierKnob, control},
                                                                       {&speedCaption, &speedKnob,
                                                                        std::min(control, 54)}};
    int x = x0 + column;
    for (const auto& [label, knob, height] : columns)
    {
        label->setBounds(x, y1, width, caption);
        knob->setBounds(x, y1 + caption, width, height);
        x += width;
    }
    // Widens this caption by 4 on both sides; it comes after the loop, which would otherwise set
    // the column's width again.
    startCaption.setBounds(startCaption.getX() - 4, y1, width + 8, caption);
}
} // namespace linqora::torvasse
