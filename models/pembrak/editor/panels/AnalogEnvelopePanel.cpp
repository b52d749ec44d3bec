/*
 * Keeps the filter's boxes, type selector, response graph and modulation displays in step with the
 * parameters of one sound object. A model value goes through valueChanged, first to the envelope
 * half and then to the matching filter controls; edits go out through sliderValueChanged or
 * changeListenerCallback to setValueFromGui. Parameters carry their visible step above the low
 * eight bits, so the code keeps shifting or scaling by 256, and envelope depth is also offset by
 * 16384 to become bipolar. setParameterIds must be called before values can find their controls.
 */
#include "models/pembrak/editor/panels/AnalogEnvelopePanel.h"

#include "editor/components/panels/ParameterMenu.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "models/pembrak/model/WembelAudioProcessor.h"
#include "models/pembrak/editor/panels/FxPanelSupport.h"

#include <algorithm>

namespace linqora::pembrak
{
namespace
{
// Feeds the selector from the same table that the index functions use, so the type order is
// defined in one place.
std::vector<vostrel::MultiModeFilterType> filterTypeList()
{
    return {AnalogEnvelopePanel::kFilterTypes.begin(), AnalogEnvelopePanel::kFilterTypes.end()};
}
} // namespace

int AnalogEnvelopePanel::indexOfFilterType(vostrel::MultiModeFilterType type)
{
    // The position in the table is the index: type 9 gives 4. A type missing from the table gives
    // kOffIndex.
    const auto found = std::find(kFilterTypes.begin(), kFilterTypes.end(), type);
    return found == kFilterTypes.end() ? kOffIndex : static_cast<int>(found - kFilterTypes.begin());
}

vostrel::MultiModeFilterType AnalogEnvelopePanel::filterTypeOfIndex(int index)
{
    // Anything the table does not hold is shown as the filter switched off.
    if (index < 0 || index > kOffIndex)
        index = kOffIndex;
    // The range check has to come before this cast, because a negative index would turn into a
    // huge unsigned one. Index 4 gives type 9, and index 12 has become 7 by now.
    return kFilterTypes[static_cast<size_t>(index)];
}

AnalogEnvelopePanel::AnalogEnvelopePanel(WembelAudioProcessor& owner, editor_core::MachineDataObject& sound,
                                         Wembel::trackID_enum trackIndex)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(owner, &sound, {}),
      envelope(*this, [this](const juce::Identifier& id, int value) { setValueFromGui(id, value); }, "Filter envelope"),
      frequencyLabel(juce::translate("Frequency")), resonanceLabel(juce::translate("Resonance")),
      envDepthLabel(juce::translate("Env. Depth")), filterCaption(juce::translate("Multimode Filter")),
      filterTypeSelector(filterTypeList()), processor(owner), soundObject(sound), track(trackIndex),
      modulationMenu(owner, trackIndex, true, true)
{
    // JUCE puts later children in front, so the displays must come after the sliders: each display
    // overlaps the bottom of its box by 4 pixels.
    juce::Component* children[] = {&frequencyLabel,  &resonanceLabel,   &envDepthLabel,   &filterCaption,
                                   &filterTypeSelector, &resonanceSlider, &frequencySlider, &envDepthSlider,
                                   &filterGraph,     &resonanceDisplay, &frequencyDisplay, &envDepthDisplay};
    for (auto* child : children)
        addAndMakeVisible(child);

    filterGraph.setTooltip(juce::translate(
        "Click and drag to change cutoff frequency and resonance of the multimode filter."));
    frequencySlider.setTooltip(juce::translate("Sets the cutoff frequency of the multi-mode filter."));
    resonanceSlider.setTooltip(juce::translate("Sets the filter resonance. Resonance produces a peak in the spectrum "
                                               "at the cutoff frequency. The bandstop filter mode produces a notch."));
    envDepthSlider.setTooltip(juce::translate(
        "Sets the amount of cutoff frequency modulation from the filter envelope. The knob is bipolar and allows "
        "both negative and positive modulation depth."));

    for (auto* box : {&resonanceSlider, &frequencySlider, &envDepthSlider})
    {
        box->boxSize = 2;
        box->addListener(this);
    }
    // This is the parameter range 0 to 32512 shifted down by 16384. The display below shows the
    // same span in steps of 256, from -64 to 63.
    envDepthSlider.setRange(-16384.0, 16128.0, 0.01);
    envDepthDisplay.minimum = -64.0;
    envDepthDisplay.maximum = 63.0;
    filterTypeSelector.addChangeListener(this);
    filterGraph.addChangeListener(this);

    envelope.finishPanel(*this, filterCaption, {&frequencyLabel, &resonanceLabel, &envDepthLabel});

    // Clicks on nested children are wanted too; without the flag, a right click on a box would not
    // reach mouseDown.
    addMouseListener(this, true);
    startTimer(33);
}

AnalogEnvelopePanel::~AnalogEnvelopePanel()
{
    // The timer and the listeners are detached while the controls they refer to still exist.
    stopTimer();
    removeMouseListener(this);
    filterTypeSelector.removeChangeListener(this);
    filterGraph.removeChangeListener(this);
    for (auto* box : {&resonanceSlider, &frequencySlider, &envDepthSlider})
        box->removeListener(this);
}

void AnalogEnvelopePanel::setParameterIds(const juce::Identifier& attack, const juce::Identifier& decay,
                                          const juce::Identifier& sustain, const juce::Identifier& release,
                                          const juce::Identifier& resonance, const juce::Identifier& frequency,
                                          const juce::Identifier& envDepth, const juce::Identifier& filterType,
                                          const juce::Identifier& envDelay, const juce::Identifier& envRestart)
{
    // The envelope half takes its ids by position, with delay and restart last. As every argument
    // here is an Identifier, a swapped pair would compile and bind the wrong controls.
    envelope.setIds({attack, decay, sustain, release, envDelay, envRestart});
    resonanceId = resonance;
    frequencyId = frequency;
    envDepthId = envDepth;
    filterTypeId = filterType;
    // Subscribing comes after the ids are stored, because valueChanged finds the control by
    // comparing against them.
    addParameterIds({attack, decay, sustain, release, frequency, resonance, envDepth, filterType, envDelay,
                     envRestart});
    // Defaults are looked up by id, so they too have to wait for the assignments above.
    envelope.applyDefaults(soundObject);
    applyFilterDefaults(soundObject);
}

void AnalogEnvelopePanel::applyFilterDefaults(const editor_core::MachineDataObject& data)
{
    // The offset turns a parameter default into box units: a depth default of 16384 resets the box
    // to 0. Boxes with an empty id or no default are skipped. In JUCE the modifier makes an
    // alt-click reset the box as well as a double click.
    const auto set = [&data](juce::Slider& box, const juce::Identifier& id, int offset) {
        int value = 0;
        if (id.isValid() && data.getDefaultValue(id, value))
            box.setDoubleClickReturnValue(true, value - offset, juce::ModifierKeys::altModifier);
    };
    set(frequencySlider, frequencyId, 0);
    set(resonanceSlider, resonanceId, 0);
    set(envDepthSlider, envDepthId, 16384);
}

void AnalogEnvelopePanel::valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value)
{
    // Looks the filter defaults up once more, on the first value with a source, so a box whose
    // default could not be read in setParameterIds gets another try.
    if (source != nullptr && ! defaultsApplied)
    {
        applyFilterDefaults(*source);
        defaultsApplied = true;
    }
    // The envelope half returns true for values it has shown. An empty id must stop here, or it
    // would match a filter id that is not yet set.
    if (envelope.valueChanged(id, value) || ! id.isValid())
        return;
    // The visible step: 16640 >> 8 is 65. The boxes keep the full value, so their finer resolution
    // is not lost.
    const int v = value >> 8;
    if (id == frequencyId)
    {
        // Set without notification; otherwise sliderValueChanged would write the model's own value
        // back to it.
        frequencySlider.setValue(value, juce::dontSendNotification);
        showOnDisplay(frequencyDisplay, v);
        // The graph is given the full frequency value, but only the step for resonance.
        filterGraph.setFrequency(static_cast<float>(value));
    }
    else if (id == resonanceId)
    {
        filterGraph.setResonance(static_cast<float>(v));
        resonanceSlider.setValue(value, juce::dontSendNotification);
        showOnDisplay(resonanceDisplay, v);
    }
    else if (id == envDepthId)
    {
        // A value of 16384 shows as 0 both in the box and, as 64 - 64, on the display.
        envDepthSlider.setValue(value - 16384, juce::dontSendNotification);
        showOnDisplay(envDepthDisplay, v - 64);
    }
    else if (id == filterTypeId)
    {
        // The type index is in the upper bits: 1024 gives index 4, which is type 9. Selector and
        // graph are both set, so they agree.
        const auto type = filterTypeOfIndex(v);
        filterTypeSelector.setSelectedFilterType(type);
        filterGraph.setFilterType(type);
    }
}

void AnalogEnvelopePanel::sliderValueChanged(juce::Slider* slider)
{
    // Cuts the fraction off towards zero, before any offset is added: a depth of -100.7 becomes
    // -100 and is written as 16284.
    const int v = static_cast<int>(slider->getValue());
    if (slider == &frequencySlider)
    {
        filterGraph.setFrequency(static_cast<float>(v));
        setValueFromGui(frequencyId, v);
    }
    else if (slider == &resonanceSlider)
    {
        filterGraph.setResonance(static_cast<float>(v >> 8));
        setValueFromGui(resonanceId, v);
    }
    else if (slider == &envDepthSlider)
    {
        // Undoes the shift in valueChanged: -16384 is written as 0 and 16128 as 32512.
        setValueFromGui(envDepthId, v + 16384);
    }
}

void AnalogEnvelopePanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &filterTypeSelector)
    {
        const auto type = filterTypeSelector.getSelectedFilterType();
        filterGraph.setFilterType(type);
        // Writes the table position, not the type itself: type 10 is at position 6 and goes out as
        // 1536.
        setValueFromGui(filterTypeId, indexOfFilterType(type) * 256);
    }
    else if (source == &filterGraph)
    {
        // One drag can move both coordinates, so both parameters are written on each change. The
        // graph's readings are scaled by 256 for the parameters, so 64.5 becomes 16512, while the
        // displays take them unscaled.
        const float f = filterGraph.getFrequency();
        const float r = filterGraph.getResonance();
        // A notification here would run sliderValueChanged, which would feed the value back into
        // the graph during the drag and write it a second time.
        frequencySlider.setValue(f * 256.0f, juce::dontSendNotification);
        resonanceSlider.setValue(r * 256.0f, juce::dontSendNotification);
        showOnDisplay(frequencyDisplay, f);
        showOnDisplay(resonanceDisplay, r);
        setValueFromGui(frequencyId, static_cast<int>(f * 256.0f));
        setValueFromGui(resonanceId, static_cast<int>(r * 256.0f));
    }
}

void AnalogEnvelopePanel::timerCallback()
{
    // The constructor's track is only a fallback for an object that reports no track index.
    const int trackOfObject = soundObject.getTrackIndex().value_or(track);
    envelope.showModulation(processor, trackOfObject, soundObject);
    showModulationOf(processor, trackOfObject, soundObject, resonanceId, resonanceDisplay);
    showModulationOf(processor, trackOfObject, soundObject, frequencyId, frequencyDisplay);
    showModulationOf(processor, trackOfObject, soundObject, envDepthId, envDepthDisplay);
}

void AnalogEnvelopePanel::mouseDown(const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
        return;
    const auto& ids = envelope.getIds();
    // Pairs each control with its parameter; a result without a valid id opens no menu.
    const auto id = editor_components::findControlUnder(e, {
        {&envelope.attackSlider, ids.attack},   {&envelope.decaySlider, ids.decay},
        {&envelope.sustainSlider, ids.sustain}, {&envelope.releaseSlider, ids.release},
        {&resonanceSlider, resonanceId},        {&frequencySlider, frequencyId},
        {&envDepthSlider, envDepthId},          {&envelope.delaySlider, ids.delay},
        {&envelope.restartButton, ids.restart}});
    if (! id.isValid())
        return;
    // The menu is shared by these controls, so its parameter is set before each opening.
    modulationMenu.setParameterName(id.toString());
    editor_components::showParameterPopupMenu(soundObject, modulationMenu, *this);
}

void AnalogEnvelopePanel::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = proportionOfHeight(0.5f);
    // Two equal fills with 8 pixels around and between them: a height of 400 gives h = 200 and
    // fill = 188, covering 8 to 196 and 204 to 392.
    const int fill = std::max(h - 16, 0) + 4;
    g.setColour(widgets::hueColoursOf(*this, hue).dark);
    g.fillRect(8, 8, std::max(w - 16, 0), fill);
    g.fillRect(8, getHeight() - h + 4, std::max(w - 16, 0), fill);
}

void AnalogEnvelopePanel::resized()
{
    const int w = getWidth();
    const int height = getHeight();
    const int h = std::min(height, proportionOfHeight(0.5f));
    // Keeps widths and heights from going negative when the panel is very small.
    const auto size = [](int value) { return std::max(0, value); };
    filterCaption.setBounds(8, 4, size(w - 16), 20);
    filterTypeSelector.setBounds(8, 32, size(w - 16), 12);
    // The graph ends at h - 60, which leaves 8 pixels above the row of boxes at h - 52.
    filterGraph.setBounds(16, 52, size(w - 32), size(h - 112));

    // Three columns of 68 make 204, and 8 pixels on either side make 220, so this centres the row:
    // a width of 220 starts it at 8.
    const int x0 = 8 + (w - 220) / 2;
    const int y0 = h - 52;
    const std::tuple<juce::Label&, juce::Slider&, widgets::ModulationSlider&> columns[] = {
        {frequencyLabel, frequencySlider, frequencyDisplay},
        {resonanceLabel, resonanceSlider, resonanceDisplay},
        {envDepthLabel, envDepthSlider, envDepthDisplay}};
    int x = x0;
    for (const auto& [label, box, display] : columns)
    {
        label.setBounds(x, y0, 68, 12);
        box.setBounds(x, y0 + 12, 68, 28);
        // Insetting by 9 centres the 50 pixel display under a 68 pixel box. It starts 4 pixels
        // above the box's lower edge.
        display.setBounds(x + 9, y0 + 36, 50, 8);
        x += 68;
    }
    // The envelope gets the lower half, starting at height - h and as tall as the upper one.
    envelope.layout(w, height, height - h, h, {});
}
} // namespace linqora::pembrak
