/*
 * Edits the filter and filter envelope of the FX track, keeping text boxes, small displays and the
 * response graph in step with the FX object. Model values arrive in valueChanged, which offers
 * them to the envelope half first and then updates the filter controls silently. User edits travel
 * the other way, through sliderValueChanged or changeListenerCallback into setValueFromGui.
 * Parameters hold a coarse step in the upper byte, so conversions shift by 8 and centre bipolar
 * values on 16384. setParameterIds must run before the panel can match or write filter parameters,
 * and a timer adds live modulation to the displays.
 */
#include "models/pembrak/editor/panels/MasterAnalogEnvelopePanel.h"

#include "editor/components/panels/EnvelopeFills.h"
#include "editor/components/panels/ParameterMenu.h"
#include "models/pembrak/editor/binding/PanelSupport.h"
#include "models/pembrak/model/KitDataObject.h"
#include "models/pembrak/model/WembelAudioProcessor.h"
#include "models/pembrak/editor/panels/FxPanelSupport.h"

#include <algorithm>

namespace linqora::pembrak
{
namespace
{
editor_core::MachineDataObject& fxOf(WembelAudioProcessor& processor)
{
    return processor.getWembelInterface().getKit().getFx();
}
} // namespace

// The upper byte is the position in kFilterTypes: 600 >> 8 is 2, which gives type 15. Values
// outside 0 to 2047 would index past the eight entries, so they fall back to 7, the type in the
// last position.
int MasterAnalogEnvelopePanel::filterTypeOfValue(int value)
{
    if (value < 0 || value > 2047)
        return 7;
    return kFilterTypes[static_cast<size_t>(value >> 8)];
}

// Inverse of filterTypeOfValue, giving the lowest value of a type's step: type 15 sits at position
// 2 and becomes 512. A type missing from the table yields kOffValue, 1792, which reads back as
// position 7. Reordering the table changes the meaning of stored values.
int MasterAnalogEnvelopePanel::valueOfFilterType(int type)
{
    const auto found = std::find(kFilterTypes.begin(), kFilterTypes.end(), type);
    return found == kFilterTypes.end() ? kOffValue : static_cast<int>(found - kFilterTypes.begin()) * 256;
}

// The listener base is bound to the kit's FX object, while defaults and modulation are read
// through the data reference passed in. That reference is kept, so the object must outlive the
// panel.
MasterAnalogEnvelopePanel::MasterAnalogEnvelopePanel(WembelAudioProcessor& owner,
                                                     editor_core::MachineDataObject& data,
                                                     Wembel::trackID_enum trackIndex)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(owner, &fxOf(owner), {}),
      envelope(*this, [this](const juce::Identifier& id, int value) { setValueFromGui(id, value); }, "Filter envelope"),
      frequencyLabel(juce::translate("Frequency")), resonanceLabel(juce::translate("Resonance")),
      envDepthLabel(juce::translate("Env. Depth")), freqPanLabel(juce::translate("Freq. Pan")),
      filterCaption(juce::translate("Multimode Filter")),
      filterTypeSelector({kFilterTypes.begin(), kFilterTypes.end()}), processor(owner), dataObject(data),
      track(trackIndex), modulationMenu(owner, trackIndex, true, true),
      globalModeWatcher(owner, [this](int mask) {
          // Tests a single bit of the mask: with kGlobalModeBit at 3, a mask of 12 turns the mode
          // on and a mask of 4 turns it off.
          globalMode = (mask & (1 << kGlobalModeBit)) != 0;
          setColourScheme(globalMode, captions());
      })
{
    juce::Component* children[] = {&frequencyLabel,  &resonanceLabel,     &envDepthLabel,   &freqPanLabel,
                                   &filterCaption,   &filterTypeSelector, &resonanceSlider, &frequencySlider,
                                   &envDepthSlider,  &freqPanSlider,      &filterGraph,     &resonanceDisplay,
                                   &frequencyDisplay, &envDepthDisplay,   &freqPanDisplay};
    for (auto* child : children)
        addAndMakeVisible(child);

    filterGraph.setTooltip(juce::translate(
        "Click and drag to change cutoff frequency and resonance of the multi-mode filter."));
    frequencySlider.setTooltip(juce::translate("Sets the cutoff frequency of the multi-mode filter."));
    resonanceSlider.setTooltip(juce::translate("Sets the filter resonance. Resonance produces a peak in the spectrum "
                                               "at the cutoff frequency. The bandstop filter mode produces a notch."));
    envDepthSlider.setTooltip(juce::translate(
        "Sets the amount of cutoff frequency modulation from the filter envelope. The knob is bipolar and allows "
        "both negative and positive modulation depth."));
    freqPanSlider.setTooltip(juce::translate("Offsets the filter cutoff frequency for the left and right channel."));

    for (auto* box : std::initializer_list<widgets::TextBoxSlider*>{&resonanceSlider, &frequencySlider,
                                                                    &envDepthSlider, &freqPanSlider})
    {
        box->boxSize = 2;
        box->addListener(this);
    }
    // The box shows the parameter minus 16384, so parameter 0 is -16384 and 32512 (127 * 256) is
    // 16128.
    envDepthSlider.setRange(-16384.0, 16128.0, 0.01);
    freqPanSlider.setRange(-64.0, 63.0, 1.0);
    for (auto* display : {&envDepthDisplay, &freqPanDisplay})
    {
        // These displays receive the upper byte minus 64, so their range has to be -64 to 63 to
        // match.
        display->minimum = -64.0;
        display->maximum = 63.0;
    }
    filterGraph.addChangeListener(this);
    filterTypeSelector.addChangeListener(this);

    envelope.finishPanel(*this, filterCaption, {&frequencyLabel, &resonanceLabel, &envDepthLabel, &freqPanLabel});
    // Listening with nested children included lets right clicks on the boxes and envelope controls
    // reach mouseDown of the panel.
    addMouseListener(this, true);
    startTimer(33);
}

// Stops the timer and detaches the listeners while the child controls still exist, since members
// are destroyed only after this body ends.
MasterAnalogEnvelopePanel::~MasterAnalogEnvelopePanel()
{
    stopTimer();
    removeMouseListener(this);
    filterGraph.removeChangeListener(this);
    filterTypeSelector.removeChangeListener(this);
    for (auto* box : std::initializer_list<juce::Slider*>{&resonanceSlider, &frequencySlider, &envDepthSlider,
                                                          &freqPanSlider})
        box->removeListener(this);
}

// The labels recoloured when the global mode changes. The filter caption is not among them, so it
// is left out of that colour change.
std::vector<juce::Component*> MasterAnalogEnvelopePanel::captions()
{
    auto& e = envelope;
    return {&e.attackLabel,   &e.decayLabel,    &e.sustainLabel,    &e.releaseLabel,
            &frequencyLabel,  &resonanceLabel,  &envDepthLabel,     &freqPanLabel,
            &e.delayLabel,    &e.decayInfLabel, &e.releaseInfLabel, &e.restartLabel};
}

// The ids are stored before registration so that a value arriving afterwards finds its control.
// The defaults come last because they are looked up by these ids.
void MasterAnalogEnvelopePanel::setParameterIds(const juce::Identifier& attack, const juce::Identifier& decay,
                                                const juce::Identifier& sustain, const juce::Identifier& release,
                                                const juce::Identifier& envRestart, const juce::Identifier& resonance,
                                                const juce::Identifier& frequency, const juce::Identifier& envDepth,
                                                const juce::Identifier& filterType, const juce::Identifier& envDelay,
                                                const juce::Identifier& freqPan)
{
    envelope.setIds({attack, decay, sustain, release, envDelay, envRestart});
    resonanceId = resonance;
    frequencyId = frequency;
    envDepthId = envDepth;
    filterTypeId = filterType;
    freqPanId = freqPan;
    addParameterIds({attack, decay, sustain, release, envRestart, resonance, frequency, envDepth, filterType,
                     envDelay, freqPan});
    globalModeWatcher.watch();
    envelope.applyDefaults(dataObject);
    applyFilterDefaults(dataObject);
}

// Sets the value a double click or an Alt click returns to, converted to the scale of the box. An
// invalid id or a parameter without a default leaves the box as it was. An Env. Depth default of
// 16384 becomes 0, as does the same default for Freq. Pan.
void MasterAnalogEnvelopePanel::applyFilterDefaults(const editor_core::MachineDataObject& data)
{
    const auto set = [&data](juce::Slider& box, const juce::Identifier& id, std::function<int(int)> convert) {
        int value = 0;
        if (id.isValid() && data.getDefaultValue(id, value))
            box.setDoubleClickReturnValue(true, convert(value), juce::ModifierKeys::altModifier);
    };
    set(frequencySlider, frequencyId, [](int v) { return v; });
    set(resonanceSlider, resonanceId, [](int v) { return v; });
    set(envDepthSlider, envDepthId, [](int v) { return v - 16384; });
    set(freqPanSlider, freqPanId, [](int v) { return (v >> 8) - 64; });
}

void MasterAnalogEnvelopePanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // setParameterIds leaves this flag clear, so the filter defaults are read once more on the
    // first incoming value and not again after that.
    if (! defaultsApplied)
    {
        applyFilterDefaults(dataObject);
        defaultsApplied = true;
    }
    // A true result means the envelope half has dealt with the value. A null id must stop here,
    // because it would compare equal to filter ids that are still unset.
    if (envelope.valueChanged(id, value) || ! id.isValid())
        return;
    const int c = value >> 8;
    if (id == frequencyId)
    {
        // Without dontSendNotification this would call sliderValueChanged and write the value
        // straight back to the model.
        frequencySlider.setValue(value, juce::dontSendNotification);
        showOnDisplay(frequencyDisplay, c);
        filterGraph.setFrequency(static_cast<float>(value));
    }
    else if (id == resonanceId)
    {
        filterGraph.setResonance(static_cast<float>(c));
        resonanceSlider.setValue(value, juce::dontSendNotification);
        showOnDisplay(resonanceDisplay, c);
    }
    else if (id == envDepthId)
    {
        envDepthSlider.setValue(value - 16384, juce::dontSendNotification);
        showOnDisplay(envDepthDisplay, c - 64);
    }
    else if (id == freqPanId)
    {
        freqPanSlider.setValue(c - 64, juce::dontSendNotification);
        showOnDisplay(freqPanDisplay, c - 64);
    }
    else if (id == filterTypeId)
    {
        const int type = filterTypeOfValue(value);
        filterTypeSelector.setSelectedFilterType(type);
        filterGraph.setFilterType(type);
    }
}

// Handles user edits and undoes the conversions of valueChanged. The cast drops the fraction, so
// an Env. Depth of -100.25 becomes -100 and is written as 16284.
void MasterAnalogEnvelopePanel::sliderValueChanged(juce::Slider* slider)
{
    const int v = static_cast<int>(slider->getValue());
    if (slider == &resonanceSlider)
    {
        filterGraph.setResonance(static_cast<float>(v >> 8));
        setValueFromGui(resonanceId, v);
    }
    else if (slider == &frequencySlider)
    {
        filterGraph.setFrequency(static_cast<float>(v));
        showOnDisplay(frequencyDisplay, v >> 8);
        setValueFromGui(frequencyId, v);
    }
    else if (slider == &envDepthSlider)
    {
        setValueFromGui(envDepthId, v + 16384);
    }
    else if (slider == &freqPanSlider)
    {
        // Scales first, then shifts the centre: -10 becomes 13824, which valueChanged turns back
        // into 54 - 64 = -10. The ends -64 and 63 give 0 and 32512.
        setValueFromGui(freqPanId, v * 256 + 16384);
    }
}

void MasterAnalogEnvelopePanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &filterTypeSelector)
    {
        const int type = filterTypeSelector.getSelectedFilterType();
        // The graph is updated directly, so the new response does not depend on the value coming
        // back through valueChanged.
        filterGraph.setFilterType(type);
        setValueFromGui(filterTypeId, valueOfFilterType(type));
    }
    else if (source == &filterGraph)
    {
        const float f = filterGraph.getFrequency();
        const float r = filterGraph.getResonance();
        // The graph reports coarse units, so a frequency of 62.5 becomes 16000 in the box and the
        // parameter. The boxes are set silently because the two writes below already store the
        // result; notifying would write both again.
        frequencySlider.setValue(f * 256.0f, juce::dontSendNotification);
        resonanceSlider.setValue(r * 256.0f, juce::dontSendNotification);
        showOnDisplay(frequencyDisplay, f);
        showOnDisplay(resonanceDisplay, r);
        setValueFromGui(frequencyId, static_cast<int>(f * 256.0f));
        setValueFromGui(resonanceId, static_cast<int>(r * 256.0f));
    }
}

void MasterAnalogEnvelopePanel::timerCallback()
{
    // Uses the track the data object reports and falls back on the constructor's track when it
    // reports none.
    const int trackOfObject = dataObject.getTrackIndex().value_or(track);
    envelope.showModulation(processor, trackOfObject, dataObject);
    showModulationOf(processor, trackOfObject, dataObject, resonanceId, resonanceDisplay);
    showModulationOf(processor, trackOfObject, dataObject, frequencyId, frequencyDisplay);
    showModulationOf(processor, trackOfObject, dataObject, envDepthId, envDepthDisplay);
    showModulationOf(processor, trackOfObject, dataObject, freqPanId, freqPanDisplay);
}

void MasterAnalogEnvelopePanel::mouseDown(const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
        return;
    const auto& ids = envelope.getIds();
    // Maps the clicked control to its parameter. The graph and the filter-type buttons are not
    // listed, so a right click on them finds no id and opens no menu.
    const auto id = editor_components::findControlUnder(e, {
        {&envelope.attackSlider, ids.attack},   {&envelope.decaySlider, ids.decay},
        {&envelope.sustainSlider, ids.sustain}, {&envelope.releaseSlider, ids.release},
        {&resonanceSlider, resonanceId},        {&frequencySlider, frequencyId},
        {&envDepthSlider, envDepthId},          {&freqPanSlider, freqPanId},
        {&envelope.delaySlider, ids.delay},     {&envelope.restartButton, ids.restart}});
    if (! id.isValid())
        return;
    // The menu has to know its parameter before it is shown, as one menu object serves all the
    // listed controls.
    modulationMenu.setParameterName(id.toString());
    editor_components::showParameterPopupMenu(dataObject, modulationMenu, *this);
}

void MasterAnalogEnvelopePanel::paint(juce::Graphics& g)
{
    editor_components::paintEnvelopeFills(g, *this, hue, editor_components::EnvelopeHalves::both);
}

void MasterAnalogEnvelopePanel::resized()
{
    // The filter takes the upper half and the envelope the rest. At a height of 400, half is 200,
    // the upper area spans y 4 to 196 and the strip of boxes starts at 148.
    const int height = getHeight();
    const int half = std::min(height, proportionOfHeight(0.5f));

    auto upper = juce::Rectangle<int>(8, 4, getWidth() - 16, half - 8);
    auto strip = upper.removeFromBottom(48);
    // Zero unless the upper area is under 48 pixels high; removeFromBottom then returns a shorter
    // strip, and the displays move up by half of what is missing.
    const int shortfall = 48 - strip.getHeight();
    const int columnWidth = std::max(getWidth() - 16, 0) / 4;
    const std::tuple<juce::Label&, juce::Slider&, widgets::ModulationSlider&> columns[] = {
        {frequencyLabel, frequencySlider, frequencyDisplay},
        {resonanceLabel, resonanceSlider, resonanceDisplay},
        {envDepthLabel, envDepthSlider, envDepthDisplay},
        {freqPanLabel, freqPanSlider, freqPanDisplay}};
    for (const auto& [label, box, display] : columns)
    {
        auto column = strip.removeFromLeft(columnWidth);
        const auto columnBounds = column;
        label.setBounds(column.removeFromTop(12));
        const auto boxBounds = column.removeFromTop(28);
        box.setBounds(boxBounds);
        // Centres the display in its column and lets it overlap the bottom 4 pixels of a
        // full-height box. With the strip at 148, the box spans 160 to 188 and the display starts
        // at 184.
        display.setBounds(juce::Rectangle<int>(50, 8)
                              .withCentre({columnBounds.getCentreX(), 0})
                              .withY(boxBounds.getY() + 28 - 4 - shortfall / 2));
    }
    filterCaption.setBounds(upper.removeFromTop(20));
    upper.removeFromTop(8);
    filterTypeSelector.setBounds(upper.removeFromTop(12));
    upper.removeFromTop(8);
    // Takes what the caption, the buttons and the gaps leave over: at a height of 400 that is 96
    // pixels, less 8 at the bottom.
    filterGraph.setBounds(upper.reduced(8, 0).withTrimmedBottom(8));

    envelope.layout(getWidth(), height, height - half, half, {4, 32, 92, 0, {9, 8, 8}});
}
} // namespace linqora::pembrak
