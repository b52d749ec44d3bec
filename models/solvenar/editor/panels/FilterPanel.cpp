/*
 * Edits a filter through six knobs, a type selector, a bypass button and a draggable curve. Knob
 * moves, drags and clicks write parameters, and valueChanged takes changes from the sound back to
 * the same controls. Type and bypass live together in the mode member and travel as one parameter.
 * updateFilterState derives the curve and the panel's colour from that member and the requested
 * hue, so it has to run after either changes. bindParameters must fill in the identifiers before
 * the controls can reach the sound.
 */
#include "models/solvenar/editor/panels/FilterPanel.h"

#include "models/solvenar/editor/panels/SolvenarPresetModel.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "editor/widgets/LookAndFeelLookups.h"

#include <array>

namespace linqora::solvenar
{
namespace
{
// Holds two knob columns of 64 each.
constexpr int kLeftBlock = 128;
constexpr int kColumn = 64;
constexpr int kRow = 80;
constexpr int kLabel = 16;
constexpr int kKnob = 54;
constexpr int kDirtKnob = 52;
constexpr int kMiddleIndent = 28;
constexpr int kMiddleTop = 16;
constexpr int kMiddleTrim = 24;
constexpr int kMiddleBottomTrim = 4;
constexpr int kHeading = 12;
constexpr int kHeadingGap = 4;
constexpr int kTypeRow = 20;
constexpr int kTypeIndent = 8;
constexpr int kBypassWidth = 30;
constexpr int kGraphGap = 8;
constexpr int kGraphBottomTrim = 16;
// The plate behind heading, type row and graph, around the graph.
constexpr int kPlateSide = 16;
// Has to span the rows above the graph: heading 12, gap 4, type row 20 and graph gap 8 make 44, so
// the plate begins 12 above the heading. Changing one of those heights calls for a change here.
constexpr int kPlateAbove = 56;
constexpr int kPlateBelow = 16;
} // namespace

FilterPanel::FilterPanel(SolvenarAudioProcessor& owner, Solvenar::Sound& sound)
    : editor_core::MachineDataObject::Listener<int>(owner, &sound, {}), processor(owner),
      typeSelector(std::vector<int>{0, 1, 2, 3, 4, 5, 6}), popupMenu(sound, SolvenarPresetModel::instance()), data(sound)
{
    addAndMakeVisible(typeSelector);
    // The button flips its own state before onClick runs, so the callback below reads the new
    // state and must not invert it.
    bypassButton.setClickingTogglesState(true);
    addAndMakeVisible(bypassButton);
    addAndMakeVisible(graph);

    setUpKnob(frequencyKnob, "Sets the cutoff frequency of the filter.");
    setUpKnob(resonanceKnob, "Sets the filter resonance. Resonance produces a peak in the spectrum at the cutoff "
                             "frequency. The bandstop filter mode produces a notch.");
    setUpKnob(envDepthKnob, "Sets the amount of cutoff frequency modulation from the envelope. The knob is bipolar "
                            "and allows both negative and positive modulation depth.");
    setUpKnob(lfoDepthKnob, "Sets the amount of cutoff frequency modulation from the LFO. The knob is bipolar and "
                            "allows both negative and positive modulation depth.");
    setUpKnob(freqPanKnob, "Offsets the filter cutoff frequency for the left and right channel.");
    setUpKnob(dirtKnob, "Gain into the filter (after the character circuit).");
    // A braced list in a range-for needs one element type, hence the casts to the common base.
    for (widgets::BaseKnob* knob : {static_cast<widgets::BaseKnob*>(&envDepthKnob),
                                    static_cast<widgets::BaseKnob*>(&lfoDepthKnob),
                                    static_cast<widgets::BaseKnob*>(&freqPanKnob)})
        knob->setCompact(true);

    // The curve is updated in the same callback as the parameter. The frequency goes to the graph
    // in the knob's own units, while the resonance below is divided by kFrequencyScale first;
    // valueChanged makes the same distinction.
    frequencyKnob.onValueChange = [this] {
        frequencyKnob.updateChangeHighlight(kHighlightRestart);
        graph.setFrequency(static_cast<float>(frequencyKnob.getValue()));
        setValueFromGui(frequencyId, data.scaleDoubleValue(frequencyId, frequencyKnob.getValue()));
    };
    resonanceKnob.onValueChange = [this] {
        resonanceKnob.updateChangeHighlight(kHighlightRestart);
        graph.setResonance(static_cast<float>(resonanceKnob.getValue()) / kFrequencyScale);
        setValueFromGui(resonanceId, data.scaleDoubleValue(resonanceId, resonanceKnob.getValue()));
    };
    envDepthKnob.onValueChange = [this] { writeKnob(envDepthKnob, envDepthId); };
    lfoDepthKnob.onValueChange = [this] { writeKnob(lfoDepthKnob, lfoDepthId); };
    freqPanKnob.onValueChange = [this] { writeKnob(freqPanKnob, freqPanId); };
    dirtKnob.onValueChange = [this] { writeKnob(dirtKnob, dirtId); };
    bypassButton.onClick = [this] {
        // The member is changed first because both following calls read it: one for the display,
        // the other for the parameter.
        mode.bypassed = bypassButton.getToggleState();
        updateFilterState();
        writeMode();
    };

    typeSelector.addChangeListener(this);
    graph.addChangeListener(this);

    for (auto* label : {&resonanceLabel, &frequencyLabel, &envDepthLabel, &lfoDepthLabel, &freqPanLabel, &dirtLabel})
    {
        label->setJustificationType(juce::Justification::centredTop);
        addAndMakeVisible(label);
    }
    headingLabel.setJustificationType(juce::Justification::centredBottom);
    headingLabel.setColour(juce::Label::textColourId, widgets::hueColourOf(*this, kHeadingHue, 0));
    addAndMakeVisible(headingLabel);

    addMouseListener(this, true);
    startTimer(kPanelTimerMs);
}

// The timer and the two registrations end before the widgets are destroyed, so no callback can
// arrive at a half-removed panel.
FilterPanel::~FilterPanel()
{
    stopTimer();
    typeSelector.removeChangeListener(this);
    graph.removeChangeListener(this);
}

// The order is a contract with timerCallback(), which pairs these knobs by position with its own
// list of identifiers. A knob added or moved here needs the same change there.
std::array<widgets::BaseKnob*, 6> FilterPanel::knobs()
{
    return {&frequencyKnob, &resonanceKnob, &envDepthKnob, &lfoDepthKnob, &freqPanKnob, &dirtKnob};
}

void FilterPanel::setUpKnob(widgets::BaseKnob& knob, const juce::String& tooltip)
{
    addAndMakeVisible(knob);
    knob.referToValue(processor.getPreferences()->getSliderMouseWheelValue());
    knob.setTooltip(tooltip);
}

void FilterPanel::writeKnob(widgets::BaseKnob& knob, const juce::Identifier& id)
{
    knob.updateChangeHighlight(kHighlightRestart);
    setValueFromGui(id, data.scaleDoubleValue(id, knob.getValue()));
}

// Writes type and bypass as one value, so changing one of them sends the other's current state
// along.
void FilterPanel::writeMode() { setValueFromGui(modeId, data.scaleValue(modeId, mode.toValue())); }

// The identifiers are assigned before the range calls and the registration that read them. The
// mode is registered but gets no range, as it is shown by the selector and the button instead of a
// knob.
void FilterPanel::bindParameters()
{
    modeId = Preset_FilterMode;
    frequencyId = Preset_FilterFrequency;
    resonanceId = Preset_FilterResonance;
    envDepthId = Preset_EnvFilterDepth;
    lfoDepthId = Preset_LfoFilterDepth;
    freqPanId = Preset_FilterFrequencyPan;
    dirtId = Preset_FilterDirt;
    applyParameterRangeToKnob(frequencyKnob, data, frequencyId);
    applyParameterRangeToKnob(resonanceKnob, data, resonanceId);
    applyParameterRangeToKnob(envDepthKnob, data, envDepthId);
    applyParameterRangeToKnob(lfoDepthKnob, data, lfoDepthId);
    applyParameterRangeToKnob(freqPanKnob, data, freqPanId);
    applyParameterRangeToKnob(dirtKnob, data, dirtId);
    addParameterIds({frequencyId, resonanceId, envDepthId, lfoDepthId, modeId, freqPanId, dirtId});
}

// The wish is remembered even while the filter is bypassed. The panel then keeps the bypass hue,
// and the requested one appears as soon as the bypass ends.
void FilterPanel::setHue(int newHue)
{
    requestedHue = newHue;
    updateFilterState();
}

// Brings the display in line with the mode without writing a parameter, which is why valueChanged
// can call it too.
void FilterPanel::updateFilterState()
{
    const int panelHue = mode.bypassed ? kBypassedHue : requestedHue;
    // While bypassed, the graph draws kBypassedType, but mode.type stays untouched, so the chosen
    // type returns when the bypass is released.
    graph.setFilterType(mode.bypassed ? kBypassedType : mode.type);
    graph.updateCurve();
    graph.repaint();
    graph.setEnabled(! mode.bypassed);
    // Comes after the graph calls on purpose: changing the type leaves the hue as it was, and an
    // earlier return would leave the old curve on screen.
    if (panelHue == hue)
        return;
    // The base version is named explicitly. The panel's own setHue() would replace the requested
    // hue and call this method again without the base hue ever being set.
    vostrel::Panel::setHue(panelHue);
    bypassButton.setHue(mode.bypassed ? 0 : requestedHue);
    repaint();
}

void FilterPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &typeSelector)
    {
        // Only the type half of the mode is replaced, so picking a type does not end a bypass.
        mode.type = typeSelector.getSelectedFilterType();
        updateFilterState();
        writeMode();
        return;
    }
    if (source != &graph)
        return;
    // The graph's results are multiplied by kFrequencyScale to reach the parameters' units. The
    // frequency is cut to a whole number for knob and parameter alike; the resonance is cut only
    // for the knob, and its parameter is written from the double.
    const auto frequency = static_cast<int>(graph.getFrequency() * kFrequencyScale);
    showHighResValue(frequencyKnob, frequency);
    setValueFromGui(frequencyId, data.scaleValue(frequencyId, frequency));
    const double resonance = graph.getResonance() * kFrequencyScale;
    showHighResValue(resonanceKnob, static_cast<int>(resonance));
    setValueFromGui(resonanceId, data.scaleDoubleValue(resonanceId, resonance));
}

void FilterPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int raw)
{
    const int v = data.unscaleValue(id, raw);
    if (id == modeId)
    {
        // Replaces type and bypass together, and the selector and button are set from the result
        // before the display is derived from it. The toggle is set without notification, so the
        // change does not come back as a click.
        mode = FilterMode::fromValue(v);
        typeSelector.setSelectedFilterType(mode.type);
        bypassButton.setToggleState(mode.bypassed, juce::dontSendNotification);
        updateFilterState();
    }
    else if (id == frequencyId)
    {
        showHighResValue(frequencyKnob, v);
        graph.setFrequency(static_cast<float>(v));
    }
    else if (id == resonanceId)
    {
        showHighResValue(resonanceKnob, v);
        graph.setResonance(static_cast<float>(v) / kFrequencyScale);
    }
    else if (id == envDepthId)
        envDepthKnob.setHighResValue(v);
    else if (id == lfoDepthId)
        lfoDepthKnob.setHighResValue(v);
    else if (id == freqPanId)
        freqPanKnob.setHighResValue(v);
    else if (id == dirtId)
        dirtKnob.setValueFromModel(v, juce::dontSendNotification);
}

void FilterPanel::timerCallback()
{
    // Must list the identifiers in the order of knobs(), since the loop pairs them by index. A
    // swapped entry would draw one parameter's modulation on another's knob.
    const std::array<juce::Identifier, 6> ids{frequencyId, resonanceId, envDepthId, lfoDepthId, freqPanId, dirtId};
    const auto all = knobs();
    for (size_t i = 0; i < all.size(); ++i)
    {
        showModulation(*all[i], processor, data, ids[i]);
        all[i]->updateChangeHighlight(kHighlightFadeStep);
    }
}

// The type selector stands for the whole mode parameter, which also contains the bypass.
void FilterPanel::mouseDown(const juce::MouseEvent& e)
{
    openMenuForPress(e, popupMenu,
                     {{&frequencyKnob, frequencyId},
                      {&resonanceKnob, resonanceId},
                      {&envDepthKnob, envDepthId},
                      {&lfoDepthKnob, lfoDepthId},
                      {&freqPanKnob, freqPanId},
                      {&typeSelector, modeId},
                      {&dirtKnob, dirtId}});
}

void FilterPanel::paint(juce::Graphics& g)
{
    paintPlate(g, *this, graph.getBounds(), kPlateSide, kPlateAbove, kPlateBelow);
}

// The left block takes its width first, then the right column, and the middle gets the rest. For
// an inner width of 500 that is 128, 64 and 308; for 150 the right column shrinks to 22. Rows work
// likewise: the first takes up to 80 and the second what remains.
void FilterPanel::resized()
{
    const int a = std::max(0, getWidth() - 2 * kPanelMargin);
    const int b = std::max(0, getHeight() - 2 * kPanelMargin);
    const int kb = std::min(kLeftBlock, a);
    const int rem = a - kb;
    const int c3 = std::min(kColumn, rem);
    const int x3 = kPanelMargin + a - c3;
    const int c1 = std::min(kColumn, kb);
    const int c2 = std::min(kColumn, kb - c1);
    const int r1 = std::min(kRow, b);
    const int l1 = std::min(kLabel, r1);
    const int y2 = r1 + kPanelMargin;
    const int r2 = std::min(kRow, b - r1);
    const int l2 = std::min(kLabel, r2);
    const int m = kPanelMargin;

    frequencyLabel.setBounds(sized(m, m, c1, l1));
    frequencyKnob.setBounds(sized(m, m + l1, c1, std::min(kKnob, r1 - l1)));
    resonanceLabel.setBounds(sized(c1 + m, m, c2, l1));
    resonanceKnob.setBounds(sized(c1 + m, m + l1, c2, std::min(kKnob, r1 - l1)));
    dirtLabel.setBounds(sized(m, y2, c1, l2));
    dirtKnob.setBounds(sized(m, y2 + l2, c1, kDirtKnob));
    freqPanLabel.setBounds(sized(c1 + m, y2, c2, l2));
    freqPanKnob.setBounds(sized(c1 + m, y2 + l2, c2, std::min(kKnob, r2 - l2)));
    envDepthLabel.setBounds(sized(x3, m, c3, l1));
    envDepthKnob.setBounds(sized(x3, m + l1, c3, std::min(kKnob, r1 - l1)));
    lfoDepthLabel.setBounds(sized(x3, y2, c3, l2));
    lfoDepthKnob.setBounds(sized(x3, y2 + l2, c3, std::min(kKnob, r2 - l2)));

    const int left = kb + kMiddleIndent;
    // Takes the right column, the trim and both margins off the width beside the left block,
    // stopping at zero. An inner width of 500 gives 372 - 64 - 24 = 284, less twice the margin.
    const int mw = std::max(0, std::max(0, rem - c3 - kMiddleTrim) - 2 * kPanelMargin);
    // From here on, y and the remaining height move together: each row takes at most what is left,
    // so a low panel loses the lower rows first and the heading last.
    int remaining = std::max(0, std::max(0, b - kMiddleBottomTrim) - 2 * kPanelMargin);
    int y = kMiddleTop;
    const int t = std::min(kHeading, remaining);
    headingLabel.setBounds(sized(left, y, mw, t));
    y += t;
    remaining -= t;
    const int gap = std::min(kHeadingGap, remaining);
    y += gap;
    remaining -= gap;
    const int r = std::min(kTypeRow, remaining);
    const int iw = std::max(0, mw - 2 * kTypeIndent);
    const int x = left + kTypeIndent;
    // The bypass button claims its 30 at the right end first. The selector gets the other iw - bw,
    // which is zero when the row is 30 wide or less.
    const int bw = std::min(kBypassWidth, iw);
    typeSelector.setBounds(sized(x, y, iw - bw, r));
    bypassButton.setBounds(sized(x + iw - bw, y, bw, r));
    remaining -= r;
    // With the rows above at full height the graph starts at 16 + 12 + 4 + 20 + 8 = 60. paint()
    // derives the plate from these bounds, so the plate follows each new layout.
    graph.setBounds(sized(x, y + r + kGraphGap, iw, remaining - kGraphBottomTrim));
}
} // namespace linqora::solvenar
