/*
 * Shows and edits a track's amp envelope on a draggable graph, with overdrive, pan, sends, volume
 * and track level on mixer controls below it. Edits go to the object that owns the parameter: the
 * sound, the kit or the settings. Changes come back through valueChanged or the kit and settings
 * listeners, which update the controls without notifying, so they are not written again. The
 * stages keep cached value, knob, bar and graph in step, so a change to one path usually concerns
 * the others. listenToParameters has to follow construction, as it supplies the identifiers that
 * the handlers compare and write with.
 */
#include "models/quillon/editor/panels/EnvelopePanels.h"

#include "editor/components/header/KnobBindings.h"
#include "editor/components/panels/EnvelopeFills.h"
#include "editor/components/panels/ParameterMenu.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "models/quillon/model/KitDataObject.h"
#include "models/quillon/model/QuillonAudioProcessor.h"
#include "models/quillon/model/SettingsDataObject.h"
#include "models/quillon/model/SoundDataObject.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace linqora::quillon
{
namespace
{
constexpr int kTitleHue = 13;
constexpr int kCaptionColourId = 0x200110E;
constexpr int kCaptionBackgroundColourId = 0x200111F;
// This is 127 * 256: the whole steps up to 127 with an eight-bit fraction below them. A slider
// with this range holds the stored number itself, without a shift.
constexpr int kHighResMax = 32512;
// The interval counts in stored units, so it is finer than the integers that the parameters hold.
constexpr double kFineStep = 0.01;
// One step short of the hold knob's top of 127, which leaves a decay of 127 to the infinite
// setting.
constexpr int kLongestFinite = 126;
// The graph's normalised hold (hold / 127) that it draws as note mode.
constexpr float kNoteHold = 1.0f;

// The track's realtime modulation entries of the parameters (their device
// numbers).
constexpr int kAttackEntry = 38;
constexpr int kHoldEntry = 39;
constexpr int kDecayEntry = 40;
constexpr int kOverdriveEntry = 41;
constexpr int kDelaySendEntry = 42;
constexpr int kReverbSendEntry = 43;
constexpr int kPanEntry = 44;
constexpr int kVolumeEntry = 45;

// Cuts towards zero, so 63.9 gives 63; the result is a whole step that can be shifted into stored
// form.
int truncated(double value) { return static_cast<int>(std::trunc(value)); }
// Fills the follow-up argument of the binding helpers for controls that have no second view to
// refresh.
void nothing(double) {}
} // namespace

// Starts with an empty identifier list; listenToParameters adds the identifiers once they are
// known.
AmpEnvelopePanel::ObjectListener::ObjectListener(QuillonAudioProcessor& processor,
                                                 editor_core::MachineDataObject& object, Heard heardValue)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(processor, &object, {}),
      heard(std::move(heardValue))
{
}

// Drops the source, since each listener is bound to one object, and passes the rest to the
// callback given at construction.
void AmpEnvelopePanel::ObjectListener::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id,
                                                    int value)
{
    heard(id, value);
}

// Builds and wires the controls while the parameter identifiers are still null; only the global
// mode mask is known here. The kit and the settings get listeners of their own, because the panel
// itself listens to the sound. startListening comes last, when the controls and handlers that it
// can lead to are in place.
AmpEnvelopePanel::AmpEnvelopePanel(QuillonAudioProcessor& processor, Quillon::Sound& soundObject, int trackNumber)
    : QuillonPanel(processor, soundObject, trackNumber), kit(processor.getKit()), sound(soundObject),
      globalModeMaskId(Settings_GlobalModeMask),
      kitListener(processor, processor.getKit(), [this](const juce::Identifier& id, int v) { kitValueChanged(id, v); }),
      settingsListener(processor, processor.getSettings(),
                       [this](const juce::Identifier& id, int v) { settingsValueChanged(id, v); })
{
    addAndMakeVisible(graph);
    graph.setTooltip("Click and drag the points to change the envelope settings.");
    graph.holdOffValue = kNoteHold;
    graph.setModeText("Note");
    // Each runs on every drag step, after the graph stored the new value; the
    // graph keeps hold and decay finite.
    graph.onAttackChanged = [this] {
        // The graph holds floats but whole steps are stored: a drag to 63.7 puts 63 on the knob
        // and 63 << kShift in the sound, while the bar gets 63.7. The knob is set without
        // notification, otherwise stageKnobMoved would write a second time and snap the graph's
        // point back to 63 in the middle of the drag.
        const float a = graph.attack;
        attackKnob.setValue(truncated(a), juce::dontSendNotification);
        attackBar.setValue(a);
        write(attackId, truncated(a) << kShift);
    };
    // Hold and decay share a path because both have a cached stage value that a switch can change;
    // attack has neither and is handled inline above.
    graph.onHoldChanged = [this] { stageDragged(holdStage, graph.hold, holdKnob, holdBar, holdId); };
    graph.onDecayChanged = [this] { stageDragged(decayStage, graph.decay, decayKnob, decayBar, decayId); };

    addCaptions({&attackCaption, &holdCaption, &decayCaption, &overdriveCaption, &panCaption, &delaySendCaption,
                 &reverbSendCaption, &volumeCaption, &trackLevelCaption, &noteCaption, &infCaption});

    addAndMakeVisible(noteButton);
    // The button flips itself before onClick runs, so stageSwitched reads the new state from it.
    noteButton.setClickingTogglesState(true);
    noteButton.setTooltip("Auto setting means the hold phase lasts as long as the note on event lasts.");
    noteButton.onClick = [this] { stageSwitched(noteButton, holdStage, holdKnob, holdBar, holdId); };
    addAndMakeVisible(infButton);
    infButton.setClickingTogglesState(true);
    infButton.setTooltip("Infinite setting means there is no decay.");
    infButton.onClick = [this] { stageSwitched(infButton, decayStage, decayKnob, decayBar, decayId); };

    addAndMakeVisible(attackKnob);
    attackKnob.setTooltip("Sets the attack time.");
    attackKnob.onValueChange = [this] { stageKnobMoved(attackKnob); };
    addAndMakeVisible(holdKnob);
    holdKnob.setTooltip("Sets the hold time. Auto setting means the hold phase lasts as long as the note on event "
                        "lasts.");
    holdKnob.setSpecialText("Not");
    holdKnob.setRange(0.0, 127.0, 1.0);
    holdKnob.onValueChange = [this] { stageKnobMoved(holdKnob); };
    addAndMakeVisible(decayKnob);
    decayKnob.setTooltip("Sets the decay time.");
    decayKnob.setSpecialText("Inf");
    // Only the switch (or the unit) makes the decay infinite.
    decayKnob.setRange(0.0, kLongestFinite, 1.0);
    decayKnob.onValueChange = [this] { stageKnobMoved(decayKnob); };

    const auto& colours = widgets::hueColoursOf(*this, kTitleHue);

    // The bars get no change handler here: they display a value and its modulation, and setting
    // one starts no write.
    for (auto* bar : {&attackBar, &holdBar, &decayBar})
        addAndMakeVisible(bar);

    auto& wheel = processor.getPreferences()->getSliderMouseWheelValue();
    const std::pair<juce::Component*, const char*> mixer[] = {
        {&delaySendSlider, "Sets the signal level that will be sent to the Delay effect."},
        {&reverbSendSlider, "Sets the signal level that will be sent to the Reverb effect."},
        {&volumeKnob, "Sets the volume of the sound. This parameter is separate from the Track gain level."},
        {&trackLevelKnob,
         "Sets the Track volume. This control can also be found on the Level Mixer (FX/MASTER page)."},
        {&globalTrackLevelKnob, "Sets the Track volume in global mode. This control can also be found on the Level "
                                "Mixer (FX/MASTER page)."},
        {&panKnob, "Positions the Sound in the stereo field."},
        {&overdriveSlider, "Sets the Overdrive value. Non-zero values Introduce distortion into the signal path."}};
    // The controls have different types, so tooltip and wheel setting are applied through casts. A
    // control that lacks one of these interfaces is skipped silently.
    for (const auto& [control, tooltip] : mixer)
    {
        addAndMakeVisible(control);
        if (auto* client = dynamic_cast<juce::SettableTooltipClient*>(control))
            client->setTooltip(tooltip);
        if (auto* wheelUser = dynamic_cast<widgets::MouseWheelValueChangeEnabler*>(control))
            wheelUser->referToValue(wheel);
    }
    for (auto* slider : {static_cast<juce::Slider*>(&delaySendSlider), static_cast<juce::Slider*>(&reverbSendSlider),
                         static_cast<juce::Slider*>(&overdriveSlider)})
        slider->setRange(0.0, kHighResMax, kFineStep);
    // Its drive reads as the unit's 8.8 fixed-point value, like the sends'.
    overdriveSlider.highResolutionText = 1;

    // The identifiers are read at each change: nothing is written before
    // listenToParameters.
    editor_components::setOnValueChangedHighRes(volumeKnob, this, volumeId, nothing);
    editor_components::setOnValueChangedHighRes(delaySendSlider, this, delaySendId, nothing);
    editor_components::setOnValueChangedHighRes(reverbSendSlider, this, reverbSendId, nothing);
    editor_components::setOnValueChangedHighRes(overdriveSlider, this, overdriveId, nothing);
    // The listener argument selects the object that is written: the kit for the track's own level,
    // the settings for the global one.
    editor_components::setOnValueChanged(trackLevelKnob, &kitListener, kitTrackLevelId, nothing);
    editor_components::setOnValueChanged(globalTrackLevelKnob, &settingsListener, settingsTrackLevelId, nothing);
    // Pan is signed on the knob but stored unsigned with kBipolarOffset added, so the centre, 0,
    // is stored as kBipolarOffset << kShift.
    editor_components::setOnValueChangedBipolar(panKnob, this, panId, nothing);

    addAndMakeVisible(title);
    title.setJustificationType(juce::Justification::centredBottom);
    title.setColour(kCaptionColourId, colours.bright);
    for (auto* line : {&decayLine, &holdLine})
    {
        addAndMakeVisible(line);
        line->setColour(widgets::RectangleWidget::kColourId, colours.dim);
    }
    // Each call puts its component behind all the others, so the order from the back ends up as
    // decay knob, hold knob, hold line, decay line. The lines therefore draw over the knobs, whose
    // right edge they overlap by a pixel, and the switches stay in front of both.
    decayLine.toBack();
    holdLine.toBack();
    holdKnob.toBack();
    decayKnob.toBack();

    startListening();
}

// Stops the timer while the controls that onTimerTick updates still exist.
AmpEnvelopePanel::~AmpEnvelopePanel() { stopTimer(); }

// Second half of the setup: stores the identifiers, registers them with the listener of the object
// that owns them, then sets the reset values. The identifiers must be assigned first because the
// later steps read them. Either track level may be null; it is then not registered, and its
// handler ignores it.
void AmpEnvelopePanel::listenToParameters(const juce::Identifier& kitTrackLevel,
                                          const juce::Identifier& settingsTrackLevel)
{
    attackId = Sound_AmpAttack;
    holdId = Sound_AmpHold;
    decayId = Sound_AmpDecay;
    volumeId = Sound_AmpVolume;
    delaySendId = Sound_AmpDelaySend;
    reverbSendId = Sound_AmpReverbSend;
    kitTrackLevelId = kitTrackLevel;
    overdriveId = Sound_AmpOverdrive;
    panId = Sound_AmpPan;
    settingsTrackLevelId = settingsTrackLevel;

    addParameterIds({attackId, holdId, decayId, volumeId, delaySendId, reverbSendId, overdriveId, panId});
    if (! kitTrackLevelId.isNull())
        kitListener.addParameterIds({kitTrackLevelId});
    // The mask is watched even without a global level, because it also decides which of the two
    // level knobs is visible.
    std::vector<juce::Identifier> settingsIds{globalModeMaskId};
    if (! settingsTrackLevelId.isNull())
        settingsIds.push_back(settingsTrackLevelId);
    settingsListener.addParameterIds(settingsIds);

    setStageDefaults();
    // Volume, sends and overdrive show the stored number itself, so their defaults need no
    // conversion, unlike those of the stages, the track level and pan.
    const auto asStored = [](int stored) { return stored; };
    setDefault(volumeKnob, volumeId, asStored);
    setDefault(delaySendSlider, delaySendId, asStored);
    setDefault(reverbSendSlider, reverbSendId, asStored);
    editor_components::setDoubleClickDefault(kit, trackLevelKnob, kitTrackLevelId,
                                             [](int stored) { return stored >> kShift; });
    setDefault(overdriveSlider, overdriveId, asStored);
    setDefault(panKnob, panId, [](int stored) { return (stored >> kShift) - kBipolarOffset; });
}

// Kept apart from listenToParameters because valueChanged runs it once more. Defaults are turned
// into the knobs' whole steps, so a stored 64 << kShift becomes 64.
void AmpEnvelopePanel::setStageDefaults()
{
    const auto shown = [](int stored) { return stored >> kShift; };
    setDefault(attackKnob, attackId, shown);
    setDefault(holdKnob, holdId, shown);
    setDefault(decayKnob, decayId, shown);
}

// Handles a knob turned by the user: writes the parameter and updates graph and bar at once
// instead of waiting for the value to return. Code that sets these knobs must suppress the
// notification, or it ends up here and writes again.
void AmpEnvelopePanel::stageKnobMoved(juce::Slider& knob)
{
    const double x = knob.getValue();
    if (&knob == &attackKnob)
    {
        write(attackId, truncated(x) << kShift);
        graph.attack = static_cast<float>(x);
        graph.repaint();
        attackBar.setValue(x);
        return;
    }
    // A knob that is neither attack nor hold counts as decay, so a further knob wired to this
    // method would write decayId.
    const bool hold = &knob == &holdKnob;
    auto& stage = hold ? holdStage : decayStage;
    stage.value = truncated(x);
    write(hold ? holdId : decayId, stage.value << kShift);
    (hold ? graph.hold : graph.decay) = static_cast<float>(stage.value);
    graph.repaint();
    (hold ? holdBar : decayBar).setValue(x);
}

// Runs after the user clicks Note or Inf. The stage picks its new number in switchTo, which has to
// come before the bar and the write, as both use the result. The knob is only enabled or disabled
// here; its position is set by showStage when the value returns.
void AmpEnvelopePanel::stageSwitched(juce::Button& button, InfiniteStageValue& stage, juce::Slider& knob,
                                     widgets::ModulationSlider& bar, const juce::Identifier& id)
{
    const bool on = button.getToggleState();
    stage.switchTo(on);
    knob.setEnabled(! on);
    bar.setValue(stage.value);
    // The graph follows when the value comes back from the sound.
    write(id, stage.value << kShift);
}

// Takes a drag on the graph to the knob, the bar and the sound, cutting it to a whole step. The
// graph already holds the value, so it is not touched. The switch and the knob's enabled state are
// left to showStage.
void AmpEnvelopePanel::stageDragged(InfiniteStageValue& stage, float graphValue, juce::Slider& knob,
                                    widgets::ModulationSlider& bar, const juce::Identifier& id)
{
    stage.value = static_cast<int>(graphValue);
    knob.setValue(stage.value, juce::dontSendNotification);
    bar.setValue(stage.value);
    write(id, stage.value << kShift);
}

// Brings all views of a hold or decay stage to a value received from the sound. The cached stage
// is set first, since isInfinite then decides whether the knob is usable and the switch is on.
// Knob and switch are set without notification, so showing a value does not write it back.
void AmpEnvelopePanel::showStage(InfiniteStageValue& stage, int shown, juce::Slider& knob,
                                 widgets::ModulationSlider& bar, juce::Button& button, float& graphValue)
{
    stage.value = shown;
    bar.setValue(shown);
    knob.setValue(stage.value, juce::dontSendNotification);
    knob.setEnabled(! stage.isInfinite());
    button.setToggleState(stage.isInfinite(), juce::dontSendNotification);
    graphValue = static_cast<float>(stage.value);
    graph.repaint();
}

void AmpEnvelopePanel::valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value)
{
    // The first change that names a source sets the stage defaults again, and the flag keeps later
    // ones from repeating it. This stands before the null check, so a change without an identifier
    // triggers it too.
    if (source != nullptr && ! defaultsLoaded)
    {
        setStageDefaults();
        defaultsLoaded = true;
    }
    // Identifiers not yet assigned are null as well, so a null id would match the first of them
    // below.
    if (id.isNull())
        return;
    // Whole steps, for the stages and pan. Volume, sends and overdrive take the unshifted value
    // below, which keeps its fraction.
    const int s = value >> kShift;
    if (id == decayId)
        showStage(decayStage, s, decayKnob, decayBar, infButton, graph.decay);
    else if (id == attackId)
    {
        attackBar.setValue(s);
        attackKnob.setValue(s, juce::dontSendNotification);
        graph.attack = static_cast<float>(s);
        graph.repaint();
    }
    else if (id == holdId)
        showStage(holdStage, s, holdKnob, holdBar, noteButton, graph.hold);
    else if (id == volumeId)
        showOnHighResKnob(volumeKnob, value);
    else if (id == delaySendId)
        delaySendSlider.setValueFromModel(value);
    else if (id == reverbSendId)
        reverbSendSlider.setValueFromModel(value);
    else if (id == overdriveId)
        overdriveSlider.setValueFromModel(value);
    else if (id == panId)
        showOnKnob(panKnob, s - kBipolarOffset);
}

// Without a kit level both identifiers could be null and compare equal, hence the null test before
// the comparison.
void AmpEnvelopePanel::kitValueChanged(const juce::Identifier& id, int value)
{
    if (! id.isNull() && id == kitTrackLevelId)
        showOnKnob(trackLevelKnob, value >> kShift);
}

void AmpEnvelopePanel::settingsValueChanged(const juce::Identifier& id, int value)
{
    if (id == globalModeMaskId)
    {
        // A single bit of the mask belongs to this panel; the other bits have no effect here.
        globalMode = (value & (1 << globalModeBit)) != 0;
        // Dark on light while the global settings drive the level.
        trackLevelCaption.setColour(kCaptionBackgroundColourId,
                                    globalMode ? juce::Colour(0xFFFAFAFA) : juce::Colour(0x00000000));
        trackLevelCaption.setColour(kCaptionColourId, globalMode ? juce::Colour(0xFF1E1E1E) : juce::Colour(0xFFFAFAFA));
        // Both level knobs share the same bounds, so exactly one of them may be visible at a time.
        trackLevelKnob.setVisible(! globalMode);
        globalTrackLevelKnob.setVisible(globalMode);
    }
    else if (! id.isNull() && id == settingsTrackLevelId)
    {
        showOnKnob(globalTrackLevelKnob, value >> kShift);
    }
}

// Refreshes what changes without a parameter change: the modulation ranges and the fading change
// highlights. The two track level knobs appear only in the second group, as no modulation entry is
// read for them.
void AmpEnvelopePanel::onTimerTick()
{
    const auto show = [this](int entry, auto& control) {
        const auto [low, high] = readModulation(entry);
        control.setModulationValues(low, high);
    };
    show(kAttackEntry, attackBar);
    show(kDecayEntry, decayBar);
    show(kHoldEntry, holdBar);
    show(kOverdriveEntry, overdriveSlider);
    show(kDelaySendEntry, delaySendSlider);
    show(kReverbSendEntry, reverbSendSlider);
    show(kPanEntry, panKnob);
    show(kVolumeEntry, volumeKnob);

    overdriveSlider.updateChangeHighlight(kFadeStep);
    delaySendSlider.updateChangeHighlight(kFadeStep);
    reverbSendSlider.updateChangeHighlight(kFadeStep);
    panKnob.updateChangeHighlight(kFadeStep);
    volumeKnob.updateChangeHighlight(kFadeStep);
    trackLevelKnob.updateChangeHighlight(kFadeStep);
    globalTrackLevelKnob.updateChangeHighlight(kFadeStep);
}

// Opens the parameter menu on a right click and ignores other buttons. The control under the mouse
// gives the identifier, and the object that knows this identifier decides which menu is shown: the
// sound is asked first, then the kit.
void AmpEnvelopePanel::mouseDown(const juce::MouseEvent& event)
{
    if (! event.mods.isRightButtonDown())
        return;
    const juce::Identifier id = editor_components::findControlUnder(event, {{&attackKnob, attackId},
                                                                            {&holdKnob, holdId},
                                                                            {&decayKnob, decayId},
                                                                            {&delaySendSlider, delaySendId},
                                                                            {&reverbSendSlider, reverbSendId},
                                                                            {&volumeKnob, volumeId},
                                                                            {&overdriveSlider, overdriveId},
                                                                            {&panKnob, panId},
                                                                            {&trackLevelKnob, kitTrackLevelId}});
    if (id.isNull())
        return;
    menu.setParameterName(id);
    if (sound.getParameterInfo(id))
    {
        editor_components::showParameterPopupMenu(sound, menu, *this);
        return;
    }
    if (! kit.getParameterInfo(id))
        return;
    // The kit's level: its reset goes through the kit's listener.
    juce::Component::SafePointer<juce::Component> guard(this);
    // The callback can run after the panel is gone, so the guard is tested before any member is
    // used. The reset writes only if the kit has a default for the parameter.
    menu.showAndHandle([this, guard, id](int item) {
        if (guard == nullptr || item != ModulationPopupMenu::kResetItem)
            return;
        int stored = 0;
        if (kit.getDefaultValue(id, stored))
            kitListener.setValueFromGui(id, stored);
    });
}

void AmpEnvelopePanel::paint(juce::Graphics& g)
{
    // Only the envelope has a box; the mixer controls stand on the panel.
    editor_components::paintEnvelopeFills(g, *this, hue, editor_components::EnvelopeHalves::upperOnly);
}

// Places the envelope in the upper half and the mixer at the bottom. At a height of 400 the
// envelope takes 0 to 200 and the mixer the 200 below it. Sizes are clamped at zero, so a panel
// that is too small gives empty bounds, not negative ones.
void AmpEnvelopePanel::resized()
{
    const auto size = [](int v) { return std::max(v, 0); };
    const int h = getHeight();
    const int t = std::min(juce::roundToInt(static_cast<float>(h) * 0.5f), h);
    const int iw = size(getWidth() - 16);

    // The envelope: title and graph over the knob row at the bottom of the
    // box.
    const int e = size(t - 16);
    // The knob row is served first, then the title, and the graph takes the rest. With t = 200, e
    // is 184, the row starts at y1 = 148, and the graph runs from 36 to 140.
    const int rowHeight = std::min(e, 44);
    const int y1 = e - rowHeight + 8;
    const int titleHeight = std::min(e - rowHeight, 20);
    title.setBounds(8, 8, iw, titleHeight);
    graph.setBounds(16, titleHeight + 16, size(iw - 16), size(e - rowHeight - titleHeight - 16));

    // Stacks caption, knob and bar in one column. The bar starts at y1 + 30, two pixels above the
    // knob's lower edge at y1 + 32.
    const auto placeStage = [y1](juce::Rectangle<int> part, juce::Label& caption, juce::Slider& knob,
                                 int knobInset, widgets::ModulationSlider& bar) {
        caption.setBounds(part.getX(), y1, part.getWidth(), 12);
        knob.setBounds(juce::Rectangle<int>(part.getX(), y1 + 12, part.getWidth(), 20).reduced(knobInset, 0));
        bar.setBounds(part.getX() + (part.getWidth() - 24) / 2, y1 + 30, 24, 8);
    };
    // The switch in the middle of its part, its connector line running into
    // it from the left at its vertical centre.
    const auto placeSwitch = [y1](juce::Rectangle<int> part, juce::Label& caption, juce::Button& button,
                                  juce::Component& line, int lineLength) {
        caption.setBounds(part.getX(), y1, part.getWidth(), 12);
        const int sx = part.getX() + (part.getWidth() - 16) / 2;
        button.setBounds(sx, y1 + 18, 16, 8);
        line.setBounds(sx - lineLength, y1 + 22, lineLength, 1);
    };
    // Only x and width of this strip are used, hence the zero height. The groups take 48 + 84 + 88
    // = 220 pixels from the left; when iw is smaller, removeFromLeft hands out what remains and
    // the last parts shrink.
    juce::Rectangle<int> row(8, y1, iw, 0);
    placeStage(row.removeFromLeft(48), attackCaption, attackKnob, 0, attackBar);

    // The group spans 56 to 140. After the gaps the hold column is 64 to 104 with its knob at 71
    // to 97, and the switch sits at 112, so its 16 pixel line starts at 96, just inside the knob.
    auto holdGroup = row.removeFromLeft(84);
    holdGroup.removeFromRight(4);
    const auto notePart = holdGroup.removeFromRight(32);
    holdGroup.removeFromLeft(8);
    placeStage(holdGroup, holdCaption, holdKnob, 7, holdBar);
    placeSwitch(notePart, noteCaption, noteButton, holdLine, 16);

    // The same scheme from 140 to 228: the knob ends at 183 and the switch starts at 200, so the
    // line has to be 18 long to reach back to 182.
    auto decayGroup = row.removeFromLeft(88);
    decayGroup.removeFromRight(4);
    const auto infPart = decayGroup.removeFromRight(32);
    decayGroup.removeFromLeft(4);
    placeStage(decayGroup, decayCaption, decayKnob, 9, decayBar);
    placeSwitch(infPart, infCaption, infButton, decayLine, 18);

    // The mixer: two rows of three columns at the bottom, at most 200 high.
    const int m = std::min(h, 200);
    const int c = size(m - 16);
    const int w = iw / 3;
    const int x0 = 8, x1 = 8 + w, x2 = 8 + 2 * w;

    const int lowerHeight = std::min(c, 76);
    // The lower row is measured up from the bottom margin: with h = 400, yL is 316 and the row
    // ends at 392. The upper row then stands directly on it, so a lack of height is taken from the
    // upper row first.
    const int yL = h - m + 8 + c - lowerHeight;
    const int lowerCaption = std::min(lowerHeight, 18);
    const int lowerRest = lowerHeight - lowerCaption;
    panCaption.setBounds(x0, yL, w, lowerCaption);
    panKnob.setBounds(x0, yL + lowerCaption, w, std::min(lowerRest, 56));
    volumeCaption.setBounds(x1, yL, w, lowerCaption);
    volumeKnob.setBounds(x1, yL + lowerCaption, w, std::min(lowerRest, 58));
    trackLevelCaption.setBounds(x2 + (w - 64) / 2, yL + (size(lowerCaption - 6) - 14) / 2, 64, 14);
    for (auto* knob : {&trackLevelKnob, &globalTrackLevelKnob})
        knob->setBounds(x2, yL + lowerCaption, w, std::min(lowerRest, 56));

    const int upperHeight = std::min(c - lowerHeight, 84);
    const int yU = yL - upperHeight;
    const int upperCaption = std::min(upperHeight, 20);
    const int upperRest = upperHeight - upperCaption;
    overdriveCaption.setBounds(x0, yU, w, upperCaption);
    overdriveSlider.setBounds(x0, yU + upperCaption, w, std::min(upperRest, 59));
    delaySendCaption.setBounds(x1, yU, w, upperCaption);
    delaySendSlider.setBounds(x1, yU + upperCaption, w, std::min(upperRest, 59));
    const int reverbCaptionHeight = std::min(upperHeight, 16);
    reverbSendCaption.setBounds(x2, yU, w, reverbCaptionHeight);
    // The reverb slider keeps its height of 60. If less is left under the caption, it moves up by
    // half the shortfall: an upperHeight of 60 lacks 16 and moves it by 8.
    reverbSendSlider.setBounds(x2 + (w - 56) / 2,
                               yU + reverbCaptionHeight + 3 + std::min(upperHeight - reverbCaptionHeight - 60, 0) / 2,
                               56, 60);
}
} // namespace linqora::quillon
