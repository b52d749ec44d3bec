/*
 * Edits and displays one LFO of a track. Values from the data object arrive in valueChanged, which
 * converts raw numbers to control units; user edits run the other way through knobValueChanged and
 * changeListenerCallback, which convert back and write with setValueFromGui. Both directions find
 * their parameter in parameterIds, so listenToParameters has to supply the identifiers before the
 * controls stand for anything. A timer adds the live LFO output and modulation and fades the
 * change highlights. Start phase and slew are two views of one parameter, and the waveform decides
 * which of them is visible.
 */
#include "models/pembrak/editor/panels/LfoPanel.h"

#include "editor/components/panels/LfoControls.h"
#include "editor/components/panels/EnvelopeFills.h"
#include "editor/widgets/StockValueTexts.h"
#include "models/pembrak/editor/binding/ControlBinders.h"
#include "models/pembrak/editor/binding/PanelSupport.h"
#include "models/pembrak/model/WembelAudioProcessor.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace linqora::pembrak
{
namespace
{
// Also the highest track index that timerCallback accepts when it reads the realtime states.
constexpr int kFxTrack = 12;
constexpr int kFillHue = 12;
} // namespace

// The panel already is a listener of its own data object and cannot derive from the same listener
// type twice, so the settings object is heard through this nested one.
LfoPanel::GlobalModeWatcher::GlobalModeWatcher(WembelAudioProcessor& owner, std::function<void(int)> onChange)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(
          owner, &owner.getWembelInterface().getSettings(), {}),
      changed(std::move(onChange))
{
}

// Changes to other settings are dropped here; the callback receives the whole mask, and the panel
// picks its bit out of it.
void LfoPanel::GlobalModeWatcher::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& changedId,
                                               int value)
{
    if (changedId == id && changed)
        changed(value);
}

LfoPanel::LfoPanel(WembelAudioProcessor& owner, editor_core::MachineDataObject& data, int sectionType,
                   Wembel::trackID_enum trackIndex, int lfo)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(owner, &data, {}), processor(owner),
      dataObject(data), track(trackIndex), lfoIndex(lfo), speedLabel(juce::translate("Speed")),
      multiplierLabel(juce::translate("Multiplier")), startPhaseLabel(juce::translate("Start Phase")),
      slewLabel(juce::translate("Slew")), fadeLabel(juce::translate("Fade")),
      destinationLabel(juce::translate("Destination")), depthLabel(juce::translate("Depth")),
      multiplierKnob("Multiplier", 23, widgets::powerOfTwoText, widgets::valueGroupIcon),
      destinationBox(owner, data, juce::Identifier("Sound_Lfo1Dest"), trackIndex == kFxTrack),
      modulationMenu(owner, trackIndex, false, lfo == 0), globalModeWatcher(owner, [this](int mask) {
          // Only this one bit of the mask matters to the panel; the other bits may change without
          // altering the colour scheme.
          globalMode = (mask & (1 << kGlobalModeBit)) != 0;
          setColourScheme(globalMode, captions());
      })
{
    for (auto* label : captions())
    {
        addAndMakeVisible(label);
        static_cast<juce::Label*>(label)->setJustificationType(juce::Justification::centredTop);
    }

    // Fixed names that tests and accessibility read; the knob classes leave them empty.
    const std::pair<widgets::BaseKnob*, const char*> names[] = {{&speedKnob, "Speed"},
                                                                {&multiplierKnob, "Multiplier"},
                                                                {&startPhaseKnob, "Start Phase"},
                                                                {&slewKnob, "Slew"},
                                                                {&depthKnob, "Depth"}};
    for (const auto& [knob, name] : names)
        knob->setName(name);
    // The knob is centred on zero while the raw value is offset by 16384. The upper end gives
    // 16382.72 + 16384 = 32766.72, which knobValueChanged cuts to 32766.
    speedKnob.setRange(-16384.0, 16382.72, 0.01);
    addKnob(speedKnob, juce::translate("Sets the speed of the LFO. The control is bipolar: LFO shape can be played "
                                       "backwards by using negative values."));
    addKnob(startPhaseKnob, juce::translate("Sets the wave phase where the LFO will start when trigged."));
    addKnob(slewKnob, juce::translate("Adds slew to the transitions in the waveform."));
    addKnob(multiplierKnob,
            juce::translate("Sets LFO sync mode, and multiplies the Speed parameter by an integer factor. Prefix (x) "
                            "syncs the LFO to the tempo, while (.) lets the LFO run free."));
    addKnob(depthKnob, juce::translate("Sets the amount of effect of the LFO on the targeted parameter."));

    addAndMakeVisible(fadeSlider);
    fadeSlider.setTooltip(juce::translate("Fades the LFO modulation in or out. Positive values for fade-out, "
                                          "negative values for fade-in. Mid position results in no fade in/out."));
    fadeSlider.addListener(static_cast<widgets::BaseKnob::Listener*>(this));
    fadeSlider.referToValue(processor.getPreferences()->getSliderMouseWheelValue());

    addAndMakeVisible(destinationBox);
    destinationBox.setTooltip(juce::translate("Selects LFO destination."));
    // Assigned before the rebuild, so that the section type is already in place when the items are
    // made.
    destinationBox.sectionType = sectionType;
    destinationBox.rebuildItems();

    addAndMakeVisible(visualizer);
    visualizer.showCurrentValue = true;
    visualizer.setTooltip(juce::translate("Click and drag to change the start phase of the LFO."));

    addAndMakeVisible(waveformSelector);
    waveformSelector.addChangeListener(this);
    addAndMakeVisible(triggerModeSelector);
    triggerModeSelector.labelPlacement = 4;
    triggerModeSelector.buttonBounds = {0, 0, 33, 12};
    triggerModeSelector.gap = 0;
    triggerModeSelector.addChangeListener(this);

    // Puts the overlapping start phase and slew controls into a definite state until the first
    // waveform value arrives.
    updateStartPhaseOrSlew(0);
    // The true argument also delivers presses on nested child controls, which is how a right-click
    // on a knob reaches mouseDown.
    addMouseListener(this, true);
    // About 30 ticks a second; with the highlight step of 1/30 per tick, a full highlight takes
    // roughly one second to run out.
    startTimer(33);
}

LfoPanel::~LfoPanel()
{
    // Stopped first so that no tick runs while the listeners are being taken off. The removals
    // mirror the registrations in the constructor and addKnob, so a control added there needs its
    // counterpart here.
    stopTimer();
    removeMouseListener(this);
    waveformSelector.removeChangeListener(this);
    triggerModeSelector.removeChangeListener(this);
    for (auto* knob : std::initializer_list<widgets::BaseKnob*>{&speedKnob, &multiplierKnob, &startPhaseKnob,
                                                                 &slewKnob, &depthKnob, &fadeSlider})
        knob->removeListener(static_cast<widgets::BaseKnob::Listener*>(this));
}

std::vector<juce::Component*> LfoPanel::captions()
{
    // The constructor casts each entry to juce::Label without a check, so this list may hold
    // nothing but labels.
    return {&speedLabel, &multiplierLabel, &startPhaseLabel, &slewLabel, &fadeLabel, &destinationLabel, &depthLabel};
}

void LfoPanel::addKnob(widgets::BaseKnob& knob, const juce::String& tooltip)
{
    addAndMakeVisible(knob);
    knob.setTooltip(tooltip);
    knob.referToValue(processor.getPreferences()->getSliderMouseWheelValue());
    knob.addListener(static_cast<widgets::BaseKnob::Listener*>(this));
}

// Expects the identifiers in the order of the Parameter enum, since they are looked up by it. They
// are stored before addParameterIds runs, so that valueChanged can recognise whatever arrives
// after that.
void LfoPanel::listenToParameters(const std::array<juce::Identifier, parameterCount>& ids)
{
    parameterIds = ids;
    destinationBox.setDestinationParameter(ids[destination]);
    const auto withDefault = [this](const juce::Identifier& id, const std::function<double(int)>& convert,
                                    std::initializer_list<juce::Slider*> controls) {
        // A null identifier or a parameter without a default leaves the control's double-click
        // value as it was. Otherwise the default goes through the same conversion as in
        // valueChanged, and a single click with Alt held resets the control too.
        int value = 0;
        if (id.isNull() || ! dataObject.getDefaultValue(id, value))
            return;
        for (auto* control : controls)
            control->setDoubleClickReturnValue(true, convert(value), juce::ModifierKeys::altModifier);
    };
    withDefault(ids[speed], [](int raw) { return raw - 16384.0; }, {&speedKnob});
    withDefault(ids[multiplier], [](int raw) { return raw >> 8; }, {&multiplierKnob});
    // Fade is kept in the upper byte with 64 as its middle: raw 16384 gives 64 - 64 = 0, no fade,
    // and raw 0 gives -64.
    withDefault(ids[fade], [](int raw) { return (raw >> 8) - 64; }, {&fadeSlider});
    withDefault(ids[startPhase], [](int raw) { return raw >> 8; }, {&startPhaseKnob, &slewKnob});
    withDefault(ids[depth], [](int raw) { return raw; }, {&depthKnob});
    addParameterIds({ids.begin(), ids.end()});
}

void LfoPanel::watchGlobalMode() { globalModeWatcher.watch(); }

// Shows exactly one of the two controls for the shared parameter: slew for the random waveform,
// start phase for any other index.
void LfoPanel::updateStartPhaseOrSlew(int waveformIndex)
{
    const bool random = waveformIndex == kRandomWaveform;
    slewKnob.setVisible(random);
    slewLabel.setVisible(random);
    startPhaseKnob.setVisible(! random);
    startPhaseLabel.setVisible(! random);
}

void LfoPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int raw)
{
    // A null identifier would compare equal to an entry of parameterIds that was left null, and so
    // be taken for that parameter.
    if (! id.isValid())
        return;
    // The stepped parameters carry their value in the upper byte, so raw 2816 is position 11.
    // Speed and depth use the full raw number instead.
    const int position = raw >> 8;
    auto& graph = visualizer.graph;
    if (id == parameterIds[speed])
    {
        // The knob's own text follows the drag, not the unit, while held.
        if (speedKnob.getThumbBeingDragged() < 0)
        {
            const double v = raw - 16384.0;
            speedKnob.highResValue = v;
            // Set without notification, so that a value coming from the data object is not sent
            // back to it as a user edit. The direct valueChanged call then refreshes the read-out.
            speedKnob.setValueFromModel(v, juce::dontSendNotification);
            speedKnob.valueChanged();
        }
    }
    else if (id == parameterIds[multiplier])
        multiplierKnob.setValueFromModel(position, juce::dontSendNotification);
    else if (id == parameterIds[fade])
        fadeSlider.setValueFromModel(position - 64, juce::dontSendNotification);
    else if (id == parameterIds[triggerMode])
    {
        triggerModeSelector.setSelectedIndex(position, false);
        graph.updatePath();
    }
    else if (id == parameterIds[startPhase])
    {
        // Both knobs take the value, including the hidden one, so the right number is showing when
        // a waveform change swaps them.
        startPhaseKnob.setValueFromModel(position, juce::dontSendNotification);
        slewKnob.setValueFromModel(position, juce::dontSendNotification);
        graph.settings.startPhase = position;
        graph.updatePath();
    }
    else if (id == parameterIds[waveform])
    {
        // A waveform the selector does not know keeps the last one shown.
        editor_components::showLfoWaveform(waveformSelector, visualizer, position);
        updateStartPhaseOrSlew(position);
    }
    else if (id == parameterIds[depth])
        depthKnob.setHighResValue(raw);
}

void LfoPanel::knobValueChanged(widgets::BaseKnob& knob, double x)
{
    // The negative step works against the positive one in timerCallback: an edit raises the
    // highlight and the ticks let it fade.
    knob.updateChangeHighlight(-1.0f);
    // The cast cuts towards zero, so 12.7 becomes 12 and -3.5 becomes -3. Speed does not use this
    // number: it adds its offset first, so -0.5 becomes 16383.5 and is sent as 16383.
    const int whole = static_cast<int>(x);
    if (&knob == &fadeSlider)
        setValueFromGui(parameterIds[fade], whole * 256 + 16384);
    else if (&knob == &speedKnob)
        setValueFromGui(parameterIds[speed], static_cast<int>(x + 16384.0));
    else if (&knob == &multiplierKnob)
        setValueFromGui(parameterIds[multiplier], whole * 256);
    else if (&knob == &startPhaseKnob)
    {
        // The graph is updated here directly, so the drawn curve follows the drag without
        // depending on the value coming back through valueChanged.
        visualizer.graph.settings.startPhase = whole;
        visualizer.graph.updatePath();
        setValueFromGui(parameterIds[startPhase], whole * 256);
    }
    else if (&knob == &slewKnob)
        setValueFromGui(parameterIds[startPhase], whole * 256);
    else if (&knob == &depthKnob)
        setValueFromGui(parameterIds[depth], whole);
}

void LfoPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &triggerModeSelector)
    {
        const int index = triggerModeSelector.getSelectedIndex();
        // Multiplying by 256 puts the index into the upper byte, where valueChanged reads it:
        // index 2 is sent as 512 and 512 >> 8 is 2 again.
        setValueFromGui(parameterIds[triggerMode], index * 256);
        visualizer.graph.updatePath();
    }
    else if (source == &waveformSelector)
    {
        const int index = waveformSelector.getSelectedWaveform();
        visualizer.graph.settings.waveform = index;
        visualizer.graph.updatePath();
        updateStartPhaseOrSlew(index);
        setValueFromGui(parameterIds[waveform], index * 256);
    }
}

void LfoPanel::showModulation(const juce::Identifier& id, std::initializer_list<widgets::BaseKnob*> knobs)
{
    if (id.isNull())
        return;
    // The result is optional; when there is none, the knobs keep the modulation values they last
    // received.
    const auto shown = getModulationDisplay(processor, track, dataObject, id);
    if (! shown)
        return;
    for (auto* knob : knobs)
        knob->setModulationValues(shown->first, shown->second);
}

void LfoPanel::timerCallback()
{
    // The track is used as an array index just below, so a value outside 0 to 12 skips the live
    // displays while the highlights still fade.
    if (track >= 0 && track <= kFxTrack)
    {
        const auto& outputs = processor.getRealtimeStates().lfoOutputs[static_cast<size_t>(track)];
        // Masking with 1 keeps the index at 0 or 1, and the division turns an output of 127 into
        // 1.0 for the visualizer.
        visualizer.setCurrentValue(static_cast<float>(outputs[static_cast<size_t>(lfoIndex & 1)].load() / 127.0));
        showModulation(parameterIds[startPhase], {&startPhaseKnob, &slewKnob});
        showModulation(parameterIds[speed], {&speedKnob});
        showModulation(parameterIds[multiplier], {&multiplierKnob});
        showModulation(parameterIds[fade], {&fadeSlider});
        showModulation(parameterIds[depth], {&depthKnob});
    }
    for (auto* knob : std::initializer_list<widgets::BaseKnob*>{&speedKnob, &multiplierKnob, &startPhaseKnob,
                                                                 &slewKnob, &depthKnob, &fadeSlider})
        knob->updateChangeHighlight(1.0f / 30.0f);
}

void LfoPanel::mouseDown(const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
        return;
    // The event may come from a child control and carry that child's coordinates, whereas the
    // bounds tested below are relative to the panel.
    const auto point = e.getEventRelativeTo(this).getPosition();
    // Hidden controls keep their bounds: start phase and slew share them.
    const std::pair<juce::Component*, Parameter> order[] = {
        {&speedKnob, speed},         {&multiplierKnob, multiplier}, {&startPhaseKnob, startPhase},
        {&slewKnob, startPhase},     {&fadeSlider, fade},           {&destinationBox, destination},
        {&depthKnob, depth},         {&visualizer, waveform},       {&triggerModeSelector, triggerMode}};
    // The first control containing the point decides. Start phase always matches before slew,
    // which does no harm because both name the same parameter.
    for (const auto& [control, parameter] : order)
        if (control->getBounds().contains(point))
        {
            if (parameterIds[parameter].isNull())
                return;
            modulationMenu.setParameterName(parameterIds[parameter].toString());
            editor_components::showParameterPopupMenu(dataObject, modulationMenu, *this);
            return;
        }
}

void LfoPanel::paint(juce::Graphics& g)
{
    editor_components::paintLfoColumnFill(g, *this, kFillHue);
}

// Works from left to right, each part taking at most what the earlier ones left over, so narrow
// panels shrink the later columns to zero rather than below it. At a width of 800, w is 784 and
// the left column takes 162.
void LfoPanel::resized()
{
    const int w = std::max(0, getWidth() - 16);
    const int h = std::max(0, getHeight() - 16);
    const int left = std::min(w, 162);

    const int rowHeight = std::min(h, 20);
    const int selectorHeight = std::min(h - rowHeight, 20);
    waveformSelector.setBounds(10, 8, left + 4, selectorHeight);
    triggerModeSelector.setBounds(8, 8 + h - rowHeight, left + 4, rowHeight);
    // With a height of 116, h is 100: the selector ends at 28, the visualizer runs from 36 to 80
    // and the trigger row starts at 88, leaving 8 pixels on either side.
    visualizer.setBounds(16, 16 + selectorHeight, std::max(0, left - 16),
                         std::max(0, h - rowHeight - selectorHeight - 16));

    const int gap = std::min(w - left, 8);
    const int e = left + 8 + gap;
    const int above = std::min(h, 6);
    const int labelGap = std::min(h - above, 8);
    const int y = 8 + above + labelGap;
    const int rest = h - above - labelGap;

    const int block = std::min(w - left - gap, 192);
    const int m = std::max(0, block - 4);
    const int o = std::min(m, 122);
    const int t = std::min(rest, 16);
    destinationLabel.setBounds(e + 8, y, std::max(0, o - 4), 12);
    depthLabel.setBounds(e + o + 4, y, m - o, 12);
    // The box keeps its width of 122. In a narrower block half the shortfall moves it left, so it
    // stays centred on its column: with m at 100 the shift is -11.
    destinationBox.setBounds(e + 4 + (std::min(m, 122) - 122) / 2, y + t + (rest - t - 21) / 2 - 13, 122, 21);
    depthKnob.setBounds(e + o + 4 + (m - o - 40) / 2, y + t + (rest - t - 61) / 2 - 3, 40, 61);

    const int columns = w - left - gap - block;
    // At a width of 800 the four columns share 784 - 162 - 8 - 192 = 422 pixels, so each is 105
    // wide and the remaining 2 stay empty at the right.
    const int u = columns / 4;
    const int controlTop = y + std::min(rest, 20);
    const int below = rest - std::min(rest, 20);
    const std::tuple<juce::Label*, juce::Component*, int> column[] = {
        {&startPhaseLabel, &startPhaseKnob, 59},
        {&fadeLabel, &fadeSlider, 60},
        {&speedLabel, &speedKnob, 61},
        {&multiplierLabel, &multiplierKnob, 61}};
    int x = e + block;
    for (const auto& [label, control, height] : column)
    {
        label->setBounds(x, y, u, 12);
        control->setBounds(x, controlTop, u, std::min(below, height));
        x += u;
    }
    // Copied after the loop, because that is where the start phase bounds are set.
    slewKnob.setBounds(startPhaseKnob.getBounds());
    slewLabel.setBounds(startPhaseLabel.getBounds());
}
} // namespace linqora::pembrak
