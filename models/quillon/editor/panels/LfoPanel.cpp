/*
 * Runs the controls of one LFO of a track and keeps its graph in step with them. Changes on the
 * knobs and selectors are written to the sound, while valueChanged takes stored values the other
 * way and holds some of them back while the user has the knob. The timer tick moves the graph's
 * current-value mark and fades the depth knob's highlight. Speed is stored with an offset and
 * depth at full resolution; the other values shown here are stored as a position times 256. The
 * owner has to call setParameterIds before the controls have parameters to work on.
 */
#include "models/quillon/editor/panels/LfoPanel.h"

#include "editor/components/panels/LfoControls.h"
#include "editor/components/header/KnobBindings.h"
#include "editor/components/panels/EnvelopeFills.h"
#include "editor/widgets/StockValueTexts.h"
#include "models/quillon/model/QuillonAudioProcessor.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"
#include "models/quillon/model/data/ParameterTable.h"

#include <algorithm>

namespace linqora::quillon
{
namespace
{
using editor_components::setOnValueChanged;
using editor_components::setOnValueChangedBipolar;
using editor_components::setOnValueChangedHighRes;

// Used for the column's fill whatever hue the panel itself is given.
constexpr int kFillHue = 12;

// Speed is offset, not scaled: a stored kSpeedCentre reads as 0 and anything below it as a
// negative speed.
int fromSpeed(int stored) { return stored - LfoPanel::kSpeedCentre; }
int shifted(int stored) { return stored >> 8; }
// The middle of the stored range is no fade: 16384 gives 64 - 64 = 0, a stored 0 gives -64 and
// 32512 gives 63.
int fromFade(int stored) { return (stored >> 8) - 64; }
// setDefault is given a conversion for each knob; depth is shown as stored, so its conversion
// changes nothing.
int unshifted(int stored) { return stored; }

// For the knobs whose change has nothing else on the panel to update.
void noExtra(double) {}

// The modulation entry (the device number) of a parameter-table row; -1 for
// a row that cannot be modulated, which shows no range.
int modulationEntryOf(int tableEntry)
{
    // The upper bound matters as much as the sign: a device number of kModulationEntries or more
    // also becomes -1.
    const int entry = getParamMapEntry(tableEntry).deviceNumber;
    return entry >= 0 && entry < QuillonPanel::kModulationEntries ? entry : -1;
}
} // namespace

LfoPanel::LfoPanel(QuillonAudioProcessor& processor, editor_core::MachineDataObject& sound,
                   DestinationBox::Modulator modulator, int trackNumber, int lfo)
    : QuillonPanel(processor, sound, trackNumber), speedCaption(juce::translate("Speed")),
      multiplierCaption(juce::translate("Multiplier")), startPhaseCaption(juce::translate("Start Phase")),
      fadeCaption(juce::translate("Fade")), destinationCaption(juce::translate("Destination")),
      depthCaption(juce::translate("Depth")),
      multiplierKnob("Multiplier", kMaximumMultiplier, widgets::powerOfTwoText, widgets::valueGroupIcon),
      destinationBox(processor, sound, Sound_LfoDest), lfoIndex(lfo)
{
    // The knob classes leave their names empty; tests and accessibility read these.
    multiplierKnob.setName("Multiplier");
    fadeSlider.setName("Fade");

    speedKnob.setRange(-16384.0, 16382.72, 0.01);
    // Wired by hand, unlike the knobs below, because the speed is written with its centre added.
    // The sum is formed before the cast, so the fraction is cut from the stored value and not from
    // the signed reading.
    speedKnob.onValueChange = [this] {
        speedKnob.updateChangeHighlight(-1.0f);
        write(parameterIds[speed], static_cast<int>(speedKnob.getValue() + kSpeedCentre));
    };
    setUpKnob(speedKnob, "Sets the speed of the LFO. The control is bipolar: LFO shape can be played backwards by "
                         "using negative values.");

    // The graph takes the new phase at once, without waiting for the value to come back through
    // valueChanged. The setting has to be stored before updatePath rebuilds the curve.
    setOnValueChanged(startPhaseKnob, this, parameterIds[startPhase], [this](double v) {
        visualizer.graph.settings.startPhase = static_cast<int>(v);
        visualizer.graph.updatePath();
    });
    setUpKnob(startPhaseKnob, "Sets the wave phase where the LFO will start when trigged.");

    setOnValueChanged(multiplierKnob, this, parameterIds[multiplier], noExtra);
    setUpKnob(multiplierKnob, "Sets LFO sync mode, and multiplies the Speed parameter by an integer factor. Prefix "
                              "(x) syncs the LFO to the tempo, while (.) lets the LFO run free.");

    setOnValueChangedHighRes(depthKnob, this, parameterIds[depth], noExtra);
    setUpKnob(depthKnob, "Sets the amount of effect of the LFO on the targeted parameter.");

    setOnValueChangedBipolar(fadeSlider, this, parameterIds[fade], noExtra);
    setUpKnob(fadeSlider, "Fades the LFO modulation in or out. Positive values for fade-out, negative values for "
                          "fade-in. Mid position results in no fade in/out.");

    destinationBox.setModulator(modulator);
    destinationBox.setTooltip(juce::translate("Selects LFO destination."));
    addAndMakeVisible(destinationBox);

    addAndMakeVisible(visualizer);
    // onTimerTick supplies the value that this shows.
    visualizer.showCurrentValue = true;
    visualizer.setTooltip(juce::translate("Click and drag to change the start phase of the LFO."));

    addAndMakeVisible(waveformSelector);
    waveformSelector.addChangeListener(this);
    addAndMakeVisible(triggerModeSelector);
    triggerModeSelector.buttonBounds = {0, 0, 33, 12};
    triggerModeSelector.gap = 0;
    triggerModeSelector.labelPlacement = 4;
    triggerModeSelector.addChangeListener(this);

    addCaptions({&speedCaption, &multiplierCaption, &startPhaseCaption, &fadeCaption, &destinationCaption,
                 &depthCaption});
    // The waveform's menu is attached to the graph, not to the waveform buttons. The ids go in by
    // address, so the entries refer to the members that setParameterIds fills later.
    setMenuOrder({{&speedKnob, &parameterIds[speed]},
                  {&multiplierKnob, &parameterIds[multiplier]},
                  {&startPhaseKnob, &parameterIds[startPhase]},
                  {&fadeSlider, &parameterIds[fade]},
                  {&destinationBox, &parameterIds[destination]},
                  {&visualizer, &parameterIds[waveform]},
                  {&triggerModeSelector, &parameterIds[triggerMode]},
                  {&depthKnob, &parameterIds[depth]}});
    // Puts the member's initial entries into effect; an owner can call the same method again with
    // others.
    setModulationDisplayEntries(displayEntries);
    startListening();
}

LfoPanel::~LfoPanel()
{
    // No tick may reach the graph or the knobs once they start to be destroyed, so the timer stops
    // before anything else.
    stopTimer();
    waveformSelector.removeChangeListener(this);
    triggerModeSelector.removeChangeListener(this);
}

// The tooltip comes in as the English text and is translated here, so callers must not translate
// it themselves.
void LfoPanel::setUpKnob(widgets::BaseKnob& knob, const juce::String& tooltip)
{
    addAndMakeVisible(knob);
    knob.setTooltip(juce::translate(tooltip));
    knob.referToValue(quillonProcessor.getPreferences()->getSliderMouseWheelValue());
}

void LfoPanel::setParameterIds(const ParameterIds& ids)
{
    // Stored first, because the knob callbacks, the menu entries and valueChanged all go by this
    // member.
    parameterIds = ids;
    destinationBox.setDestination(ids[destination]);
    // Each default goes through the same conversion that valueChanged applies to that parameter,
    // so a double-click lands where the stored default would be shown. A new storage format has to
    // be changed in both places.
    setDefault(speedKnob, ids[speed], fromSpeed);
    setDefault(multiplierKnob, ids[multiplier], shifted);
    setDefault(fadeSlider, ids[fade], fromFade);
    setDefault(startPhaseKnob, ids[startPhase], shifted);
    setDefault(depthKnob, ids[depth], unshifted);
    addParameterIds({ids.begin(), ids.end()});
}

void LfoPanel::setModulationDisplayEntries(const DisplayEntries& entries)
{
    // The entries are parameter-table rows in a fixed order: start phase, speed, multiplier, fade.
    // A different order would show one parameter's modulation on another's knob.
    displayEntries = entries;
    // The depth is never modulated itself; it only fades with the others.
    setLiveKnobs({{&startPhaseKnob, modulationEntryOf(entries[0])},
                  {&speedKnob, modulationEntryOf(entries[1])},
                  {&multiplierKnob, modulationEntryOf(entries[2])},
                  {&fadeSlider, modulationEntryOf(entries[3])}});
}

void LfoPanel::onTimerTick()
{
    // A track outside the range has no realtime values to index, so the mark stays put; the depth
    // highlight below still fades.
    if (track >= 0 && track < QuillonAudioProcessor::kTracks)
    {
        const auto& values = quillonProcessor.getRealtimeStates().lfoValues[static_cast<size_t>(track)];
        // The mask keeps the index at 0 or 1, so an lfoIndex of 2 reads entry 0. Dividing by 127
        // turns a value of 127 into 1.0.
        visualizer.setCurrentValue(static_cast<float>(values[static_cast<size_t>(lfoIndex & 1)].load()) / 127.0f);
    }
    depthKnob.updateChangeHighlight(kFadeStep);
}

void LfoPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int stored)
{
    // A null id would match any parameter id that has not been assigned yet.
    if (! id.isValid())
        return;
    // Not used for speed and depth, which need the low eight bits as well and take the stored
    // value whole.
    const int position = stored >> 8;
    auto& graph = visualizer.graph;
    if (id == parameterIds[speed])
    {
        // The read-out follows the drag, not the unit, while the knob is held.
        showOnHighResKnob(speedKnob, fromSpeed(stored));
    }
    else if (id == parameterIds[multiplier])
        showOnKnob(multiplierKnob, position);
    else if (id == parameterIds[fade])
        showOnKnob(fadeSlider, position - 64);
    else if (id == parameterIds[triggerMode])
    {
        triggerModeSelector.setSelectedIndex(position, false);
        graph.updatePath();
    }
    else if (id == parameterIds[startPhase])
    {
        // While the user holds the knob, the graph keeps the phase being dragged; a late value
        // from the unit would otherwise make the curve jump back.
        if (takesUnitValues(startPhaseKnob))
        {
            graph.settings.startPhase = position;
            graph.updatePath();
        }
        showOnKnob(startPhaseKnob, position);
    }
    else if (id == parameterIds[waveform])
    {
        // A waveform the selector does not know keeps the last one shown.
        editor_components::showLfoWaveform(waveformSelector, visualizer, position);
    }
    else if (id == parameterIds[depth])
    {
        // The knob would keep its place but its read-out would take the
        // unit's value mid-drag.
        if (takesUnitValues(depthKnob))
            depthKnob.setHighResValue(stored);
    }
}

void LfoPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &triggerModeSelector)
    {
        write(parameterIds[triggerMode], triggerModeSelector.getSelectedIndex() * 256);
        visualizer.graph.updatePath();
    }
    else if (source == &waveformSelector)
    {
        // The graph is redrawn from the local choice before the write, so it does not depend on an
        // answer. Waveform 3 is stored as 768, which valueChanged shifts back to 3.
        const int index = waveformSelector.getSelectedWaveform();
        visualizer.graph.settings.waveform = index;
        visualizer.graph.updatePath();
        write(parameterIds[waveform], index * 256);
    }
}

void LfoPanel::paint(juce::Graphics& g) { editor_components::paintLfoColumnFill(g, *this, kFillHue); }

void LfoPanel::resized()
{
    const int aw = std::max(getWidth() - 16, 0);
    const int ah = std::max(getHeight() - 16, 0);

    // The left column: waveform buttons, the graph, the trigger row.
    const int lw = std::min(aw, 162);
    // The trigger row takes its height first, so a low panel squeezes the waveform buttons before
    // it: with ah at 30, h1 is 20 and h2 is 10, and the graph gets no height.
    const int h1 = std::min(ah, 20);
    const int h2 = std::min(ah - h1, 20);
    waveformSelector.setBounds(10, 8, lw + 4, h2);
    visualizer.setBounds(16, h2 + 16, std::max(lw - 16, 0), std::max(ah - h1 - h2 - 16, 0));
    triggerModeSelector.setBounds(8, 8 + ah - h1, lw + 4, h1);

    const int gap = std::min(aw - lw, 8);
    const int x0 = 8 + lw + gap;
    const int t6 = std::min(ah, 6);
    const int t8 = std::min(ah - t6, 8);
    const int y0 = 8 + t6 + t8;
    const int rh = ah - t6 - t8;

    // The destination box and the depth under their captions, each centred
    // in the space below.
    const int c = std::min(aw - lw - gap, 192);
    const int l = std::max(c - 4, 0);
    const int m = std::min(l, 122);
    const int lh = std::min(rh, 16);
    const int d = rh - lh;
    destinationCaption.setBounds(x0 + 8, y0, std::max(m - 4, 0), lh);
    depthCaption.setBounds(x0 + m + 4, y0, l - m, lh);
    // With m below 122 the offset turns negative and the box, whose size is fixed, overhangs its
    // space evenly on both sides.
    destinationBox.setBounds(x0 + 4 + (m - 122) / 2, y0 + lh - 13 + (d - 21) / 2, 122, 21);
    depthKnob.setBounds(x0 + 4 + m + (l - m - 40) / 2, y0 + lh - 3 + (d - 61) / 2, 40, 61);

    // Four equal columns in what is left.
    struct Column
    {
        juce::Label* caption;
        juce::Component* control;
        int limit;
    };
    const Column columns[] = {{&startPhaseCaption, &startPhaseKnob, 59},
                              {&fadeCaption, &fadeSlider, 60},
                              {&speedCaption, &speedKnob, 61},
                              {&multiplierCaption, &multiplierKnob, 61}};
    // At a panel width of 616, aw is 600 and kw is 600 - 162 - 8 - 192 = 238. Each column is then
    // 59 wide, and the two pixels left by the division stay empty at the right.
    const int kw = aw - lw - gap - c;
    const int q = kw / 4;
    const int cap = std::min(rh, 20);
    int x = x0 + c;
    int free = kw;
    for (const auto& column : columns)
    {
        const int w = std::min(free, q);
        column.caption->setBounds(x, y0, w, cap);
        // The control takes the height under its caption up to its own limit, so a taller panel
        // leaves space below the knobs and does not stretch them.
        column.control->setBounds(x, y0 + cap, w, std::min(rh - cap, column.limit));
        x += w;
        free -= w;
    }
}
} // namespace linqora::quillon
