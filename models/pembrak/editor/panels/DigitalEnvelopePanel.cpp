/*
 * Ties one sound object's filter parameters to the boxes, displays and response graph that edit
 * them, and hands envelope parameters to the embedded envelope half. Parameter changes enter
 * through valueChanged and set the sliders without notification; edits enter through the slider,
 * button, selector and graph callbacks, update the other views and leave through setValueFromGui.
 * Both directions share filterState, which decides whether the resonance parameter is shown as 0
 * to 127 or as a gain around 64. Identifiers are empty until setParameterIds runs, so that call
 * must come before the panel can follow or edit its parameters.
 */
#include "models/pembrak/editor/panels/DigitalEnvelopePanel.h"

#include "editor/components/panels/ParameterMenu.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "models/pembrak/model/WembelAudioProcessor.h"
#include "models/pembrak/editor/panels/FxPanelSupport.h"

#include <algorithm>

namespace linqora::pembrak
{
namespace
{
constexpr int kEqualiser = 8;
// Serves both as graph type and as raw parameter value, so switching off writes 7 * 256 = 1792.
// The equaliser's 8 is a graph type alone; the parameter carries 2 to 6 for it.
constexpr int kOff = 7;
} // namespace

// The listener base starts with no identifiers. The envelope half adds its controls to this panel
// while it is being constructed, so they come before the filter's own controls in the child order.
// Its lambda holds a pointer to the panel, which is valid because the half is a member and goes
// first.
DigitalEnvelopePanel::DigitalEnvelopePanel(WembelAudioProcessor& owner, editor_core::MachineDataObject& sound,
                                           Wembel::trackID_enum trackIndex)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(owner, &sound, {}), processor(owner), track(trackIndex),
      envelope(*this, [this](const juce::Identifier& id, int value) { setValueFromGui(id, value); }, "Filter Envelope"),
      frequencyLabel(juce::translate("Frequency")), resonanceLabel(juce::translate("Resonance")),
      envDepthLabel(juce::translate("Env. Depth")), qLabel(juce::translate("Q")),
      filterCaption(juce::translate("Multimode Filter")), filterTypeSelector({0, 4, kEqualiser}),
      offButton("OFF", juce::translate("Turn off filter.")), soundObject(sound),
      modulationMenu(owner, trackIndex, true, true)
{
    juce::Component* children[] = {&frequencyLabel,   &resonanceLabel,   &envDepthLabel,   &qLabel,
                                   &filterCaption,    &filterTypeSelector, &resonanceSlider, &frequencySlider,
                                   &envDepthSlider,   &qSlider,          &resonanceDisplay, &frequencyDisplay,
                                   &envDepthDisplay,  &qDisplay,         &filterGraph,      &offButton};
    for (auto* child : children)
        addAndMakeVisible(child);

    envelope.sustainSlider.setTooltip(juce::translate("Sets the filter envelope sustain time."));
    filterGraph.setTooltip(juce::translate(
        "Click and drag to change cutoff frequency and resonance of the multimode filter."));
    frequencySlider.setTooltip(juce::translate("Sets the cutoff frequency of the multimode filter."));
    resonanceSlider.setTooltip(juce::translate("Sets the filter resonance. Resonance produces a peak in the spectrum "
                                               "at the cutoff frequency. The bandstop filter mode produces a notch."));
    envDepthSlider.setTooltip(juce::translate(
        "Sets the amount of cutoff frequency modulation from the filter envelope. The knob is bipolar and allows "
        "both negative and positive modulation depth."));
    qSlider.setTooltip(juce::translate("Sets the filter Q."));

    envelope.useInfiniteText("INF");
    qSlider.setRange(1.0, 5.0, 1.0);
    // Q is editable only while the equaliser is chosen; updateResonanceMode enables the box on
    // entering that mode and disables it on leaving.
    qSlider.setEnabled(false);
    qDisplay.minimum = 1.0;
    qDisplay.maximum = 5.0;
    for (auto* box : {&resonanceSlider, &frequencySlider, &envDepthSlider})
        box->boxSize = 2;
    // The box shows the parameter less 16384, so that 0 means no modulation: a parameter of 0
    // shows as -16384 and 32512 as 16128. The display has the same span divided by 256, which
    // gives -64 to 63.
    envDepthSlider.setRange(-16384.0, 16128.0, 0.01);
    envDepthDisplay.minimum = -64.0;
    envDepthDisplay.maximum = 63.0;

    // A click must not flip the button by itself, because its lit state is set from filterState. A
    // second click writes "off" again; choosing a filter type is what turns the filter back on.
    offButton.setClickingTogglesState(false);
    offButton.addListener(this);
    for (auto* box : std::initializer_list<juce::Slider*>{&qSlider, &frequencySlider, &resonanceSlider, &envDepthSlider})
        box->addListener(this);
    filterTypeSelector.addChangeListener(this);
    filterGraph.addChangeListener(this);

    envelope.finishPanel(*this, filterCaption, {&frequencyLabel, &resonanceLabel, &envDepthLabel, &qLabel});
    // The second argument includes nested children, so a right-click on a slider or button also
    // reaches mouseDown here.
    addMouseListener(this, true);
    startTimer(33);
    // filterState starts as low pass, so this brings the graph, and the hue if it differs, into
    // line before a parameter value has been received.
    updateFilter();
}

// Undoes the constructor's registrations while the members still exist. Base classes are destroyed
// after the members, so leaving the timer to its own base destructor would stop it only once the
// controls were gone.
DigitalEnvelopePanel::~DigitalEnvelopePanel()
{
    stopTimer();
    removeMouseListener(this);
    filterTypeSelector.removeChangeListener(this);
    filterGraph.removeChangeListener(this);
    offButton.removeListener(this);
    for (auto* box : std::initializer_list<juce::Slider*>{&qSlider, &frequencySlider, &resonanceSlider, &envDepthSlider})
        box->removeListener(this);
}

void DigitalEnvelopePanel::setParameterIds(const juce::Identifier& attack, const juce::Identifier& decay,
                                           const juce::Identifier& sustain, const juce::Identifier& release,
                                           const juce::Identifier& envRestart, const juce::Identifier& resonance,
                                           const juce::Identifier& frequency, const juce::Identifier& envDepth,
                                           const juce::Identifier& filterType, const juce::Identifier& envDelay)
{
    envelope.setIds({attack, decay, sustain, release, envDelay, envRestart});
    resonanceId = resonance;
    frequencyId = frequency;
    envDepthId = envDepth;
    filterTypeId = filterType;
    // The identifiers are stored above before they are watched, because valueChanged finds the
    // control for a value by comparing against them.
    addParameterIds({filterType, attack, decay, sustain, release, frequency, resonance, envDepth, envDelay,
                     envRestart});
    envelope.applyDefaults(soundObject);
    applyFilterDefaults(soundObject);
}

// Sets the value each box returns to on a double-click or an Alt-click. These boxes work in full
// parameter units, so the default is not divided by 256; only the bipolar depth is shifted, and a
// default of 16384 returns its box to 0. A box without an identifier or a registered default is
// left as it was.
void DigitalEnvelopePanel::applyFilterDefaults(const editor_core::MachineDataObject& data)
{
    const auto set = [&data](juce::Slider& box, const juce::Identifier& id, int offset) {
        int value = 0;
        if (id.isValid() && data.getDefaultValue(id, value))
            box.setDoubleClickReturnValue(true, value - offset, juce::ModifierKeys::altModifier);
    };
    set(frequencySlider, frequencyId, 0);
    set(resonanceSlider, resonanceId, 0);
    set(envDepthSlider, envDepthId, 16384);
}

// Records the wish only; updateFilter compares it with the hue in force and applies it.
void DigitalEnvelopePanel::setHue(int newHue)
{
    storedHue = newHue;
    updateFilter();
}

// Brings graph, hue and resonance mode into line with filterState and storedHue, so whoever
// changes either of them calls this afterwards. It sends nothing to the parameters.
void DigitalEnvelopePanel::updateFilter()
{
    filterGraph.setFilterType(filterState.off ? kOff : filterState.type);
    filterGraph.setEnabled(! filterState.off);
    if (storedHue != hue)
    {
        // The base version is named explicitly: a plain setHue would come back to updateFilter
        // with the hue still unchanged and recurse without end.
        vostrel::Panel::setHue(storedHue);
        offButton.setHue(storedHue);
    }
    updateResonanceMode();
}

// Converts the resonance box between its two scales when the filter enters or leaves the
// equaliser. The box's own minimum tells which scale is in force, so no separate flag has to be
// kept, and repeated calls in the same mode return early without converting twice. The ranges set
// here must keep that sign difference.
void DigitalEnvelopePanel::updateResonanceMode()
{
    const bool inGainMode = resonanceSlider.getMinimum() < 0.0;
    if (isEqualiser() && ! inGainMode)
    {
        resonanceLabel.setText(juce::translate("Gain"), juce::dontSendNotification);
        // Read before setRange, which would clamp the old value to the new limits. A resonance of
        // 24576 becomes a gain of 8192, shown as 32; read after the change it would already have
        // been cut to 16128.
        const double gain = resonanceSlider.getValue() - 16384.0;
        resonanceSlider.setRange(-16384.0, 16128.0, 0.01);
        resonanceSlider.setValue(gain, juce::dontSendNotification);
        resonanceDisplay.minimum = -64.0;
        resonanceDisplay.maximum = 63.0;
        showOnDisplay(resonanceDisplay, resonanceSlider.getValue() / 256.0);
        qSlider.setEnabled(true);
        // In this mode the raw type value is Q + 1, so 4 gives a Q of 3. The graph then takes Q as
        // its resonance and the box's value as its gain.
        qSlider.setValue(filterState.rawValue - 1, juce::dontSendNotification);
        showOnDisplay(qDisplay, qSlider.getValue());
        filterGraph.setResonance(static_cast<float>(qSlider.getValue()));
        filterGraph.setGain(static_cast<float>(resonanceSlider.getValue() / 256.0));
    }
    else if (! isEqualiser() && inGainMode)
    {
        resonanceLabel.setText(juce::translate("Resonance"), juce::dontSendNotification);
        // The reverse shift, again taken before the range changes: a gain of 8192 returns to
        // 24576, shown as 96. The parameter has not moved, only its presentation.
        const double resonance = resonanceSlider.getValue() + 16384.0;
        resonanceSlider.setRange(0.0, 32512.0, 0.01);
        resonanceSlider.setValue(resonance, juce::dontSendNotification);
        resonanceDisplay.minimum = 0.0;
        resonanceDisplay.maximum = 127.0;
        showOnDisplay(resonanceDisplay, resonanceSlider.getValue() / 256.0);
        qSlider.setEnabled(false);
        showOnDisplay(qDisplay, qSlider.getValue());
        filterGraph.setResonance(static_cast<float>(resonanceSlider.getValue() / 256.0));
    }
    else
    {
        return;
    }
    filterGraph.updateCurve();
    filterGraph.repaint();
}

// Shows a parameter change in the controls. The envelope half gets the first look and returns true
// when the identifier is one of its own; the rest is compared with the filter's identifiers. The
// sliders are set without notification, so a value coming in is not sent straight back out by
// sliderValueChanged.
void DigitalEnvelopePanel::valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value)
{
    // Done once, at the first change that names its object. setParameterIds leaves the flag alone,
    // so the defaults are read again here even if it has already applied them.
    if (source != nullptr && ! defaultsApplied)
    {
        applyFilterDefaults(*source);
        defaultsApplied = true;
    }
    if (envelope.valueChanged(id, value) || ! id.isValid())
        return;
    const int v = value >> 8;
    if (id == frequencyId)
    {
        frequencySlider.setValue(value, juce::dontSendNotification);
        showOnDisplay(frequencyDisplay, v);
        // The graph takes the frequency in full parameter units, whereas resonance and gain are
        // given to it divided by 256.
        filterGraph.setFrequency(static_cast<float>(value));
    }
    else if (id == resonanceId)
    {
        if (isEqualiser())
        {
            // 64 is the neutral gain: a parameter of 20480 gives v = 80, so the graph and display
            // show 16 while the box holds 4096.
            filterGraph.setGain(static_cast<float>(v - 64));
            resonanceSlider.setValue(value - 16384, juce::dontSendNotification);
            showOnDisplay(resonanceDisplay, v - 64);
        }
        else
        {
            filterGraph.setResonance(static_cast<float>(v));
            resonanceSlider.setValue(value, juce::dontSendNotification);
            showOnDisplay(resonanceDisplay, v);
        }
    }
    else if (id == envDepthId)
    {
        envDepthSlider.setValue(value - 16384, juce::dontSendNotification);
        showOnDisplay(envDepthDisplay, v - 64);
    }
    else if (id == filterTypeId)
    {
        filterState.setFromParameter(v);
        filterTypeSelector.setSelectedFilterType(filterState.type);
        offButton.setToggleState(filterState.off, juce::dontSendNotification);
        filterGraph.setFilterType(filterState.type);
        // Has to follow setFromParameter, since it switches the resonance box's scale according to
        // the new type.
        updateFilter();
        // Needed besides updateFilter, which does nothing about Q when the equaliser was already
        // chosen. A step from 2 to 5 changes only the Q, from 1 to 4, and is shown here.
        if (v >= 2 && v <= 6)
        {
            qSlider.setValue(std::clamp(v - 1, 1, 5), juce::dontSendNotification);
            filterGraph.setResonance(static_cast<float>(qSlider.getValue()));
            showOnDisplay(qDisplay, qSlider.getValue());
        }
    }
}

// Carries a user's edit of a box to the graph, the display and the parameter. Displays get value /
// 256, while the parameter gets the whole number, so the fine steps between two display units are
// kept.
void DigitalEnvelopePanel::sliderValueChanged(juce::Slider* slider)
{
    const double value = slider->getValue();
    if (slider == &resonanceSlider)
    {
        const double x = value / 256.0;
        showOnDisplay(resonanceDisplay, x);
        if (isEqualiser())
        {
            filterGraph.setGain(static_cast<float>(x));
            // Gain is stored around 16384: a box value of -4096 is sent as 12288, which
            // valueChanged turns back into -4096.
            setValueFromGui(resonanceId, static_cast<int>(value) + 16384);
        }
        else
        {
            filterGraph.setResonance(static_cast<float>(x));
            setValueFromGui(resonanceId, static_cast<int>(value));
        }
    }
    else if (slider == &frequencySlider)
    {
        filterGraph.setFrequency(static_cast<float>(value));
        showOnDisplay(frequencyDisplay, value / 256.0);
        setValueFromGui(frequencyId, static_cast<int>(value));
    }
    else if (slider == &envDepthSlider)
    {
        showOnDisplay(envDepthDisplay, value / 256.0);
        setValueFromGui(envDepthId, static_cast<int>(value) + 16384);
    }
    else if (slider == &qSlider)
    {
        filterGraph.setResonance(static_cast<float>(value));
        showOnDisplay(qDisplay, qSlider.getValue());
        // Q shares the type parameter, so a Q of 3 is sent as 4 * 256 = 1024. The box is enabled
        // in equaliser mode only; in another mode this write would change the filter type.
        setValueFromGui(filterTypeId, static_cast<int>(value + 1) * 256);
    }
}

void DigitalEnvelopePanel::buttonClicked(juce::Button* button)
{
    if (button != &offButton)
        return;
    // All three fields are set together, as setFromParameter(7) would do. Leaving the equaliser
    // this way also makes updateFilter return the resonance box to its 0 to 32512 scale.
    filterState = {kOff, true, kOff};
    updateFilter();
    setValueFromGui(filterTypeId, kOff * 256);
}

// Takes edits from the type selector and from dragging in the graph. Neither source carries a
// value, so the new state is read back from the source itself.
void DigitalEnvelopePanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &filterTypeSelector)
    {
        const auto selected = filterTypeSelector.getSelectedFilterType();
        // Translates a graph type into a raw parameter value. High pass, 4, becomes 1, and the
        // equaliser takes its Q from the box, which keeps it while disabled: with Q at 3 the raw
        // value is 4. Anything unlisted becomes 0, low pass.
        const int raw = selected == 4           ? 1
                        : selected == kEqualiser ? static_cast<int>(qSlider.getValue()) + 1
                        : selected == kOff       ? kOff
                                                 : 0;
        filterState.setFromParameter(raw);
        filterGraph.setFilterType(filterState.type);
        offButton.setToggleState(filterState.off, juce::dontSendNotification);
        setValueFromGui(filterTypeId, raw * 256);
        updateFilter();
    }
    else if (source == &filterGraph)
    {
        // The graph reports in display units, so a frequency of 64.5 is stored as 16512.
        const float f = filterGraph.getFrequency();
        frequencySlider.setValue(f * 256.0f, juce::dontSendNotification);
        showOnDisplay(frequencyDisplay, f);
        setValueFromGui(frequencyId, static_cast<int>(f * 256.0f));
        // One drag sets two parameters, frequency and this one. In equaliser mode the graph's
        // resonance holds the Q, so the vertical value must be taken from the gain instead.
        if (isEqualiser())
        {
            const float g = filterGraph.getGain();
            resonanceSlider.setValue(g * 256.0f, juce::dontSendNotification);
            showOnDisplay(resonanceDisplay, g);
            setValueFromGui(resonanceId, static_cast<int>(g * 256.0f) + 16384);
        }
        else
        {
            const float r = filterGraph.getResonance();
            resonanceSlider.setValue(r * 256.0f, juce::dontSendNotification);
            showOnDisplay(resonanceDisplay, r);
            setValueFromGui(resonanceId, static_cast<int>(r * 256.0f));
        }
    }
}

// Runs every 33 ms, about thirty times a second, to redraw the modulation ranges. The track is
// asked for on each tick and falls back to the constructor's when the object reports none. Q has
// no display entry here because it has no parameter of its own.
void DigitalEnvelopePanel::timerCallback()
{
    const int trackOfObject = soundObject.getTrackIndex().value_or(track);
    envelope.showModulation(processor, trackOfObject, soundObject);
    showModulationOf(processor, trackOfObject, soundObject, frequencyId, frequencyDisplay);
    showModulationOf(processor, trackOfObject, soundObject, resonanceId, resonanceDisplay);
    showModulationOf(processor, trackOfObject, soundObject, envDepthId, envDepthDisplay);
}

void DigitalEnvelopePanel::mouseDown(const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
        return;
    const auto& ids = envelope.getIds();
    // Pairs each control with its parameter. A click on something outside this list, such as the Q
    // box or the graph, yields an invalid identifier and opens no menu.
    const auto id = editor_components::findControlUnder(e, {
        {&envelope.attackSlider, ids.attack},   {&envelope.decaySlider, ids.decay},
        {&envelope.sustainSlider, ids.sustain}, {&envelope.releaseSlider, ids.release},
        {&resonanceSlider, resonanceId},        {&frequencySlider, frequencyId},
        {&envDepthSlider, envDepthId},          {&envelope.delaySlider, ids.delay},
        {&envelope.restartButton, ids.restart}});
    if (! id.isValid())
        return;
    // The menu must know the parameter before it is shown.
    modulationMenu.setParameterName(id.toString());
    editor_components::showParameterPopupMenu(soundObject, modulationMenu, *this);
}

// Fills one background for the filter half and one for the envelope half. At a height of 300 both
// halves are 150: the fills run from 8 to 146 and from 154 to 292, leaving a gap of 8 between
// them. resized splits the height by the same formula, so the two must change together.
void DigitalEnvelopePanel::paint(juce::Graphics& g)
{
    const int w = std::max(getWidth() - 16, 0);
    const int h = std::min(getHeight(), proportionOfHeight(0.5f));
    const int h2 = std::min(getHeight() - h, h);
    g.setColour(widgets::hueColoursOf(*this, hue).dark);
    g.fillRect(8, 8, w, std::max(h - 12, 0));
    g.fillRect(8, getHeight() - h2 + 4, w, std::max(h2 - 12, 0));
}

void DigitalEnvelopePanel::resized()
{
    // Small panels would give negative widths and heights, which are cut to 0.
    const auto size = [](int value) { return std::max(0, value); };
    const int w = getWidth();
    const int height = getHeight();
    const int h = std::min(height, proportionOfHeight(0.5f));
    const int h2 = std::min(height - h, h);
    filterCaption.setBounds(8, 8, size(w - 16), 20);
    // Centres the selector and the button as one group of 110 + 30 = 140: at a width of 300 it
    // starts at 80 and ends at 220.
    const int x1 = 8 + (w - 156) / 2;
    filterTypeSelector.setBounds(x1, 30, 110, 22);
    offButton.setBounds(x1 + 110, 28, 30, 24);
    filterGraph.setBounds(16, 52, size(w - 32), size(h - 104));

    // The graph starts at 52 and is h - 104 high, so it ends exactly where this row of labels
    // begins.
    const int y0 = h - 52;
    const auto place = [y0, &size](juce::Label& label, juce::Slider& box, int x, int width,
                                   widgets::ModulationSlider& display, int displayX, int displayWidth) {
        label.setBounds(x, y0, size(width), 12);
        box.setBounds(x, y0 + 12, size(width), 28);
        display.setBounds(displayX, y0 + 36, displayWidth, 8);
    };
    // m is the width between the Frequency box, ending at 76, and the Env. Depth box, starting at
    // w - 76. Q takes at most 68 of it and resonance the rest: at w = 300, m is 148 and resonance
    // gets 80. Below 68, q takes all of m and resonance shrinks to 0.
    const int m = w - 152;
    const int q = std::min(m, 68);
    place(frequencyLabel, frequencySlider, 8, 68, frequencyDisplay, 17, 50);
    place(envDepthLabel, envDepthSlider, w - 76, 68, envDepthDisplay, w - 67, 50);
    const int qx = 86 + m - q;
    place(qLabel, qSlider, qx, q, qDisplay, qx + (q - 26) / 2, 26);
    place(resonanceLabel, resonanceSlider, 88, m - q, resonanceDisplay, 88 + (m - q - 50) / 2, 50);

    envelope.layout(w, height, height - h2, h2, {8, 28, 88, 4, {9, 9, 9}});
}
} // namespace linqora::pembrak
