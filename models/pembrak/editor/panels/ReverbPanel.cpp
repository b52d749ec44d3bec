/*
 * Keeps the reverb's parameters, its knobs and its two filter graphs showing the same values.
 * Parameter changes enter through valueChanged, which updates the controls; edits enter through
 * one callback for the high-resolution knobs, one for the decay knob and one for the graphs, and
 * leave through write. The ids array, filled by listenToParameters, ties both directions to the
 * controls. A value carries its coarse step in the high byte, so step 64 is stored as 16384, and
 * the graphs are given just that step. A timer refreshes the live modulation and the change
 * highlights.
 */
#include "models/pembrak/editor/panels/ReverbPanel.h"

#include "editor/components/panels/ParameterMenu.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "models/pembrak/editor/binding/PanelSupport.h"
#include "models/pembrak/model/WembelAudioProcessor.h"

#include <algorithm>

namespace linqora::pembrak
{
// The listener base starts with an empty id list, so there is nothing to react to until
// listenToParameters adds ids. The settings watcher is declared after maskId and globalMode
// because its lambda uses both through settingsValueChanged.
ReverbPanel::ReverbPanel(WembelAudioProcessor& owner, editor_core::MachineDataObject& fxObject,
                         Wembel::trackID_enum track)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(owner, &fxObject, {}), processor(owner),
      fx(fxObject), modulationMenu(owner, track, true, true), preDelayLabel(juce::translate("Pre-Delay")),
      decayLabel(juce::translate("Decay Time")), frequencyLabel(juce::translate("Frequency")),
      gainLabel(juce::translate("Gain")), highPassLabel(juce::translate("HP Filter")),
      lowPassLabel(juce::translate("LP Filter")), volumeLabel(juce::translate("Mix Volume")),
      preDelayKnob(juce::translate("Pre-Delay")), frequencyKnob(juce::translate("Shelving Frequency")),
      gainKnob(juce::translate("Shelving Gain")), highPassKnob(juce::translate("HP Filter")),
      lowPassKnob(juce::translate("LP Filter")), volumeKnob(juce::translate("Volume")),
      shelvingTitle(juce::translate("FEEDBACK SHELVING")), inputTitle(juce::translate("INPUT FILTERING")),
      settings(owner, [this](int mask) { settingsValueChanged(maskId, mask); })
{
    auto& wheel = processor.getPreferences()->getSliderMouseWheelValue();
    // The panel is a listener of both sliders and knobs, and the cast picks the knob side. Edits
    // of these controls therefore arrive in knobValueChanged, with a fractional value.
    const auto knob = [this, &wheel](widgets::UniHighResKnob& control, const char* tooltip) {
        addAndMakeVisible(control);
        control.referToValue(wheel);
        control.setTooltip(juce::translate(tooltip));
        control.addListener(static_cast<widgets::BaseKnob::Listener*>(this));
    };
    knob(preDelayKnob, "Sets the pre-delay time of the Reverb.");
    knob(frequencyKnob, "Sets the filter shelving frequency. Use together with the Gain parameter to control the "
                        "damping of the reverberating signal at the set frequency.");
    knob(gainKnob, "Affects the damping of the reverberating signal at the shelving frequency. At its highest value, "
                   "the treble is included in the reverberations. Lowering the value gradually dampens it.");

    addAndMakeVisible(decayKnob);
    decayKnob.setTooltip(juce::translate("Sets the decay time of the reverberated signal."));
    // The decay knob reports as a plain slider instead. Its whole steps run from 1 to 128, one
    // above the stored coarse values 0 to 127, so sliderValueChanged and valueChanged have to
    // convert.
    decayKnob.addListener(static_cast<juce::Slider::Listener*>(this));
    decayKnob.setRange(1.0, 128.0, 1.0);
    decayKnob.referToValue(wheel);

    knob(highPassKnob, "Sets the highpass filtering of the input to the reverb.");
    highPassKnob.setCompact(true);
    knob(lowPassKnob, "Sets the lowpass filtering of the input to the reverb.");
    lowPassKnob.setCompact(true);

    // The volume knob hears its listener last, as the other knobs are set up first.
    addAndMakeVisible(volumeKnob);
    volumeKnob.setTooltip(juce::translate("Adjusts the volume of the Reverb."));
    volumeKnob.referToValue(wheel);

    addAndMakeVisible(inputGraph);
    inputGraph.setTooltip(
        juce::translate("Click and drag to change the filter cutoff frequency of the low pass filter."));
    addAndMakeVisible(shelvingGraph);
    shelvingGraph.setTooltip(juce::translate("Click and drag to change the shelving cutoff frequency and gain."));
    addAndMakeVisible(shelvingTitle);
    addAndMakeVisible(inputTitle);

    // captions() hands out plain components, so the cast below holds only while each entry is a
    // label. Adding another kind of component to that list would make it undefined behaviour.
    for (auto* caption : captions())
    {
        addAndMakeVisible(caption);
        static_cast<juce::Label*>(caption)->setJustificationType(juce::Justification::centredTop);
    }
    inputGraph.addChangeListener(this);
    shelvingGraph.addChangeListener(this);
    volumeKnob.addListener(static_cast<widgets::BaseKnob::Listener*>(this));
    // Listening to itself with nested children included brings clicks on the knobs to mouseDown,
    // which opens the parameter menu.
    addMouseListener(this, true);
    // Ticks about thirty times a second, also before the parameters are bound; timerCallback then
    // passes on invalid ids.
    startTimer(33);
}

// The knobs and graphs are members, so they still exist in this body and can be unsubscribed.
// Stopping the timer first keeps timerCallback away from a panel that is being torn down.
ReverbPanel::~ReverbPanel()
{
    stopTimer();
    removeMouseListener(this);
    inputGraph.removeChangeListener(this);
    shelvingGraph.removeChangeListener(this);
    for (auto* knob : {&preDelayKnob, &frequencyKnob, &gainKnob, &highPassKnob, &lowPassKnob, &volumeKnob})
        knob->removeListener(static_cast<widgets::BaseKnob::Listener*>(this));
    decayKnob.removeListener(static_cast<juce::Slider::Listener*>(this));
}

// The constructor uses this list to show and justify the captions and settingsValueChanged to
// recolour them, so a label left out here would be neither visible nor inverted.
std::vector<juce::Component*> ReverbPanel::captions()
{
    return {&preDelayLabel, &decayLabel, &frequencyLabel, &gainLabel, &lowPassLabel, &highPassLabel, &volumeLabel};
}

void ReverbPanel::listenToParameters(const juce::Identifier& preDelayId, const juce::Identifier& decayId,
                                     const juce::Identifier& frequencyId, const juce::Identifier& gainId,
                                     const juce::Identifier& lowPassId, const juce::Identifier& highPassId,
                                     const juce::Identifier& volumeId)
{
    // The array follows the order of Slot, not that of the arguments: the pre-delay is the first
    // argument but the last entry. A change to the enum needs the same change here, or ids end up
    // on the wrong controls.
    ids = {decayId, frequencyId, gainId, lowPassId, highPassId, volumeId, preDelayId};
    std::vector<juce::Identifier> watched;
    // A slot with an invalid id is left unwatched, so its control gets no updates.
    for (const auto& id : ids)
        if (id.isValid())
            watched.push_back(id);
    addParameterIds(watched);
    settings.watch();

    const std::pair<juce::Slider*, Slot> controls[] = {
        {&decayKnob, decayTime},   {&frequencyKnob, shelvingFrequency}, {&gainKnob, shelvingGain},
        {&lowPassKnob, lowPass},   {&highPassKnob, highPass},           {&volumeKnob, volume},
        {&preDelayKnob, preDelay}};
    for (const auto& [control, slot] : controls)
    {
        // The reset value needs the unit of its control: a default of 16384 becomes 65 on the
        // decay knob and stays 16384 on the others. An alt-click resets too. Where no default is
        // found, the control keeps its double-click setting.
        int d = 0;
        if (getId(slot).isValid() && fx.getDefaultValue(getId(slot), d))
            control->setDoubleClickReturnValue(true, slot == decayTime ? (d >> 8) + 1 : d,
                                               juce::ModifierKeys::altModifier);
    }
}

// Edits from knobs and graphs alike end here. Until its slot is bound, the id passed on is an
// invalid one.
void ReverbPanel::write(Slot slot, int value)
{
    const auto& id = getId(slot);
    setValueFromGui(id, value);
}

void ReverbPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int v)
{
    // Unbound slots hold invalid ids, which compare equal to one another, so an invalid id would
    // otherwise be taken for the first unbound slot.
    if (! id.isValid())
        return;
    if (id == getId(decayTime))
    {
        // The low byte is dropped: 5220 gives step 20, shown as 21. The highlight lights only when
        // the whole step differs, so a change in the low byte alone goes unmarked.
        const int k = (v >> 8) + 1;
        if (k != static_cast<int>(decayKnob.getValue()))
            decayKnob.changeHighlight = 1.0f;
        // With a notification the knob would call sliderValueChanged, which would write the value
        // back with its low byte cleared.
        decayKnob.setValue(k, juce::dontSendNotification);
    }
    else if (id == getId(shelvingFrequency))
    {
        shelvingGraph.setPointPosition(0u, v >> 8);
        showOnHighResKnob(frequencyKnob, v);
    }
    else if (id == getId(shelvingGain))
    {
        shelvingGraph.setPointLevel(0u, v >> 8);
        showOnHighResKnob(gainKnob, v);
    }
    else if (id == getId(lowPass))
    {
        // The graph keeps the low-pass cutoff as a bare field, so updateUpperPoint has to follow
        // the assignment for the upper point to move with it.
        inputGraph.bandWidth = v >> 8;
        inputGraph.updateUpperPoint();
        showOnHighResKnob(lowPassKnob, v);
    }
    else if (id == getId(highPass))
    {
        inputGraph.setPointPosition(0u, v >> 8);
        showOnHighResKnob(highPassKnob, v);
    }
    else if (id == getId(volume))
    {
        showOnHighResKnob(volumeKnob, v);
    }
    else if (id == getId(preDelay))
    {
        showOnHighResKnob(preDelayKnob, v);
    }
}

void ReverbPanel::settingsValueChanged(const juce::Identifier& id, int value)
{
    if (id != maskId)
        return;
    // Other bits of the mask are ignored: 128 turns the global mode on, 127 leaves it off.
    globalMode = (value & (1 << kGlobalModeBit)) != 0;
    setColourScheme(globalMode, captions());
}

void ReverbPanel::knobValueChanged(widgets::BaseKnob& knob, double x)
{
    knob.updateChangeHighlight(-1.0f);
    // Two precisions are in play. For x = 20000.7 the graph gets 78 and the parameter 20000, so
    // the fine part is stored although the graph doesn't show it.
    const int a = static_cast<int>(x / 256.0);
    if (&knob == &frequencyKnob)
    {
        shelvingGraph.setPointPosition(0u, a);
        write(shelvingFrequency, static_cast<int>(x));
    }
    else if (&knob == &gainKnob)
    {
        shelvingGraph.setPointLevel(0u, a);
        write(shelvingGain, static_cast<int>(x));
    }
    else if (&knob == &lowPassKnob)
    {
        inputGraph.bandWidth = a;
        inputGraph.updateUpperPoint();
        write(lowPass, static_cast<int>(x));
    }
    else if (&knob == &highPassKnob)
    {
        inputGraph.setPointPosition(0u, a);
        write(highPass, static_cast<int>(x));
    }
    else if (&knob == &preDelayKnob)
    {
        write(preDelay, static_cast<int>(x));
    }
    else if (&knob == &volumeKnob)
    {
        write(volume, static_cast<int>(x));
    }
}

// Reverses the conversion in valueChanged: 21 on the knob is written as 5120. A low byte the
// parameter had before is lost with the edit.
void ReverbPanel::sliderValueChanged(juce::Slider* slider)
{
    if (slider != &decayKnob)
        return;
    decayKnob.updateChangeHighlight(-1.0f);
    write(decayTime, static_cast<int>(decayKnob.getValue()) * 256 - 256);
}

// The source tells which graph was dragged but not which of its values moved, so both parameters
// of that graph are written each time.
void ReverbPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &inputGraph)
    {
        // The knobs are set first because the writes below read highResValue back from them; in
        // the other order the former values would be sent. The clamp keeps the band within 0 to
        // 127, so a width of 130 goes out as 32512.
        showOnHighResKnob(lowPassKnob, std::clamp(inputGraph.bandWidth, 0, 127) * 256);
        showOnHighResKnob(highPassKnob, inputGraph.points[0].position * 256);
        write(lowPass, static_cast<int>(lowPassKnob.highResValue));
        write(highPass, static_cast<int>(highPassKnob.highResValue));
    }
    else if (source == &shelvingGraph)
    {
        showOnHighResKnob(frequencyKnob, shelvingGraph.points[0].position * 256);
        showOnHighResKnob(gainKnob, shelvingGraph.points[1].level * 256);
        write(shelvingFrequency, static_cast<int>(frequencyKnob.highResValue));
        write(shelvingGain, static_cast<int>(gainKnob.highResValue));
    }
}

void ReverbPanel::timerCallback()
{
    showLiveModulation(processor, fx, getId(preDelay), preDelayKnob);
    showLiveModulation(processor, fx, getId(shelvingFrequency), frequencyKnob);
    showLiveModulation(processor, fx, getId(shelvingGain), gainKnob);
    showLiveModulation(processor, fx, getId(lowPass), lowPassKnob);
    showLiveModulation(processor, fx, getId(highPass), highPassKnob);
    showLiveModulation(processor, fx, getId(volume), volumeKnob);
    showLiveModulation(processor, fx, getId(decayTime), decayKnob);
    // The decay knob has a different type from the six in this list, so it can't join the loop and
    // takes its step separately.
    for (auto* knob : {&preDelayKnob, &frequencyKnob, &gainKnob, &highPassKnob, &lowPassKnob, &volumeKnob})
        knob->updateChangeHighlight(kHighlightStep);
    decayKnob.updateChangeHighlight(kHighlightStep);
}

void ReverbPanel::mouseDown(const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
        return;
    const auto id = editor_components::findControlUnder(e, {{&decayKnob, getId(decayTime)},
                                         {&frequencyKnob, getId(shelvingFrequency)},
                                         {&gainKnob, getId(shelvingGain)},
                                         {&lowPassKnob, getId(lowPass)},
                                         {&highPassKnob, getId(highPass)},
                                         {&volumeKnob, getId(volume)},
                                         {&preDelayKnob, getId(preDelay)}});
    // Either the click missed the seven controls or the control under it is unbound.
    if (! id.isValid())
        return;
    // The menu works on the parameter named here, so the name has to be set before it opens.
    modulationMenu.setParameterName(id.toString());
    editor_components::showParameterPopupMenu(fx, modulationMenu, *this);
}

void ReverbPanel::paint(juce::Graphics& g)
{
    g.setColour(widgets::hueColoursOf(*this, std::min(hue, 17)).dark);
    // Each backdrop reaches 8 pixels past its graph at the sides and below, and 28 above to take
    // in the title. The shelving graph at y 34 gets a box from y 6, with its title at y 11.
    for (const auto& b : {inputGraph.getBounds(), shelvingGraph.getBounds()})
        g.fillRect(b.getX() - 8, b.getY() - 28, std::max(b.getWidth() + 16, 0), std::max(b.getHeight() + 20, 0) + 16);
    const auto d = decayKnob.getBounds();
    g.fillRect(d.getX(), d.getY() - 16, std::max(d.getWidth(), 0), std::max(d.getHeight() + 16, 0) + 4);
}

void ReverbPanel::resized()
{
    // Each column takes its width from what the earlier ones left, so no width turns negative in a
    // small panel. A size of 656 x 228 leaves 640 x 204 inside the margins, just enough for 64 +
    // 200 + 70 + 236 + 70 across and 100 + 4 + 100 down.
    const int W = std::max(getWidth() - 16, 0);
    const int H = std::max(getHeight() - 24, 0);
    const int w1 = std::min(W, 64), x1 = 8;
    const int w2 = std::min(W - w1, 200), x2 = x1 + w1;
    const int w3 = std::min(W - w1 - w2, 70), x3 = x2 + w2;
    const int w4 = std::min(W - w1 - w2 - w3, 236), x4 = x3 + w3;
    const int w5 = std::min(W - w1 - w2 - w3 - w4, 70), x5 = x4 + w4;

    // In a full row of 100 the caption band b1 is 20, the caption height k1 is 14 and the knobs
    // start at y 32.
    const int r1 = std::min(H, 100), b1 = std::min(r1, 20), k1 = std::max(b1 - 6, 0);
    preDelayLabel.setBounds(8, 12, w1, k1);
    preDelayKnob.setBounds(8, b1 + 12, w1, std::min(r1 - b1, 58));
    const int captionY1 = (k1 - 14) / 2 + 12;
    decayLabel.setBounds(x2 + (w2 - 60) / 2, captionY1, 60, 14);
    // Unlike the side knobs this one has a fixed size and spans both rows, from y 47 to y 168.
    decayKnob.setBounds(x2 + (w2 - 148) / 2, b1 + 27, 148, 121);
    const int knobY1 = b1 + 12 + (std::min(r1 - b1, 58) - 58) / 2;
    // The shift of 8, to the left here and to the right in the fifth column, makes up for the 8
    // pixels by which the backdrops overhang the graphs.
    frequencyLabel.setBounds(x3 + (w3 - 60) / 2 - 8, captionY1, 60, 14);
    frequencyKnob.setBounds(x3 + (w3 - 48) / 2 - 8, knobY1, 48, 58);
    shelvingTitle.setBounds(x4 - 4, 11, w4 + 8, std::min(r1, 12));
    shelvingGraph.setBounds(x4, std::min(r1, 12) + 22, w4, std::min(r1 - std::min(r1, 12), 52));
    gainLabel.setBounds(x5 + (w5 - 60) / 2 + 8, captionY1, 60, 14);
    gainKnob.setBounds(x5 + (w5 - 48) / 2 + 8, knobY1, 48, 58);

    // The second row repeats the first below a gap of 4, starting at y 116 when there is room.
    // With H at 100 or less, the first row takes it all and r2 is 0.
    const int g = std::min(H - r1, 4), y2 = r1 + 12 + g, r2 = std::min(H - r1 - g, 100), b2 = std::min(r2, 20),
              k2 = std::max(b2 - 6, 0);
    volumeLabel.setBounds(8, y2, w1, k2);
    volumeKnob.setBounds(8, y2 + b2, w1, std::min(r2 - b2, 58));
    const int captionY2 = y2 + (k2 - 14) / 2;
    const int knobY2 = y2 + b2 + (std::min(r2 - b2, 58) - 58) / 2;
    highPassLabel.setBounds(x3 + (w3 - 60) / 2 - 8, captionY2, 60, 14);
    highPassKnob.setBounds(x3 + (w3 - 48) / 2 - 8, knobY2, 48, 58);
    inputTitle.setBounds(x4 - 4, y2 - 1, w4 + 8, std::min(r2, 12));
    inputGraph.setBounds(x4, y2 + std::min(r2, 12) + 10, w4, std::min(r2 - std::min(r2, 12), 52));
    lowPassLabel.setBounds(x5 + (w5 - 60) / 2 + 8, captionY2, 60, 14);
    lowPassKnob.setBounds(x5 + (w5 - 48) / 2 + 8, knobY2, 48, 58);
}
} // namespace linqora::pembrak
