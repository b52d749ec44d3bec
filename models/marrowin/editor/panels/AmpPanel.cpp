/*
 * Runs the amp page of one track and keeps its controls in step with three data objects: the
 * track's sound, the kit and the settings. Changes in the data arrive in valueChanged,
 * kitValueChanged and settingsValueChanged, which set the controls without notification so that
 * nothing is sent back. Changes by hand go from the graph, sliders, knobs and buttons to
 * setValueFromGui, mostly as a 7-bit position shifted into the high byte. The members decay and
 * release hold the current times for all these paths. bindParameters has to follow the
 * constructor, since it fills in the ids that the handlers compare with.
 */
#include "models/marrowin/editor/panels/AmpPanel.h"

#include "editor/components/header/KnobBindings.h"
#include "editor/components/panels/ParameterMenu.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "models/marrowin/model/MarrowinAudioProcessor.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"
#include "models/quillon2/editor/adapters/LabelLayout.h"

#include <algorithm>
#include <initializer_list>

namespace linqora::marrowin
{
namespace
{
constexpr int kInset = 8;
constexpr int kColumnGap = 8;
constexpr int kLevelStripHeight = 87;
// Taken out of the strip's 87 px, which leaves 75 for the labels and their controls.
constexpr int kLevelStripBottomGap = 12;
constexpr int kLevelLabelShift = 20;
// Twice the shift, so the label loses 20 px on either side and stays centred: one of 100 px at x 0
// becomes 60 px at x 20.
constexpr int kLevelLabelNarrowing = 40;
constexpr int kLevelLabelGrowth = 3;
constexpr int kLevelTextBoxWidth = 40;
constexpr int kLevelTextBoxHeight = 16;
constexpr int kLabelTextColourId = 0x200110E;
constexpr int kLabelBackgroundColourId = 0x200111F;
// Passed on each timer tick, so thirty ticks add up to one; the change handlers pass -1 instead.
constexpr float kHighlightStep = 1.0f / 30.0f;
// The pan is stored without a sign, and this takes the knob's zero to the middle: a high byte of
// 64 is knob 0, and 0 is knob -64.
constexpr int kPanCentre = 64;

// The modulation slots of the amp rows.
constexpr int kPanSlot = 71;
constexpr int kVolumeSlot = 72;
constexpr int kAttackSlot = 66;
constexpr int kDecaySlot = 67;
constexpr int kSustainSlot = 68;
constexpr int kReleaseSlot = 69;

// The live range of a slot: shown as (low, max(low, high)); a slot with a
// range is marked shown, so the next frame starts a fresh one.
std::pair<float, float> takeRange(editor_core::RealtimeModulationStates& states, int slot)
{
    // Two zeros mean that there is nothing to show, and the slot is left unmarked.
    const auto [low, high] = states.getRange(slot);
    if (low != 0.0f || high != 0.0f)
        states.markShown(slot);
    // The high end never falls below the low one: a pair of 0.7 and 0.3 comes out as 0.7 and 0.7.
    return {low, std::max(low, high)};
}
} // namespace

// The base class listens to the track's sound and starts with no ids; the kit and the settings
// have a listener face each, which hands its changes to a method of the panel. The ids follow in
// bindParameters.
AmpPanel::AmpPanel(MarrowinAudioProcessor& owner, editor_core::MachineDataObject& trackSound, int trackIndex)
    : DataListener(owner, &trackSound, {}), processor(owner), track(trackIndex),
      kitFace(owner, owner.getKit(), [this](const juce::Identifier& id, int v) { kitValueChanged(id, v); }),
      settingsFace(owner, owner.getSettings(),
                   [this](const juce::Identifier& id, int v) { settingsValueChanged(id, v); }),
      attackLabel("A"), decayLabel("D"), sustainLabel("S"), releaseLabel("R"),
      infiniteDecayLabel(juce::CharPointer_UTF8("\xe2\x88\x9e")),
      infiniteReleaseLabel(juce::CharPointer_UTF8("\xe2\x88\x9e")), resetLabel(juce::translate("Reset")),
      volumeLabel(juce::translate("Volume")), panLabel(juce::translate("Pan")),
      trackLevelLabel(juce::translate("Track Level")), panKnob("Pan"), volumeKnob("Amp"),
      popupMenu(owner.getKit(), trackIndex, ModulationPopupMenu::kAllSubmenus), kit(owner.getKit()),
      sound(trackSound)
{
    for (auto* label : {&attackLabel, &decayLabel, &sustainLabel, &releaseLabel, &infiniteDecayLabel,
                        &infiniteReleaseLabel, &resetLabel, &volumeLabel, &panLabel, &trackLevelLabel})
    {
        label->setJustificationType(juce::Justification::centredTop);
        addAndMakeVisible(label);
    }
    infiniteDecayButton.setTooltip(juce::translate("Enable or disable infinite decay time."));
    infiniteReleaseButton.setTooltip(juce::translate("Enable or disable infinite release time."));
    resetButton.setTooltip(juce::translate("Enable or disable reset of the envelope on note trig."));
    for (auto* button : {&infiniteDecayButton, &infiniteReleaseButton, &resetButton})
    {
        // The button flips its state before it calls buttonClicked, so the handler reads the new
        // state and need not flip anything itself.
        button->setClickingTogglesState(true);
        button->addListener(this);
        addAndMakeVisible(button);
    }

    envelopeGraph.setTooltip(juce::translate("Click and drag to edit the control points of the envelope."));
    addAndMakeVisible(envelopeGraph);
    // By the time of these callbacks the graph already holds the new value. It is copied to the
    // slider without notification, or sliderValueChanged would send it a second time, and then
    // stored in the high byte: 64 becomes 0x4000.
    envelopeGraph.onAttackChanged = [this] {
        attackSlider.setValue(envelopeGraph.envelope.attack, juce::dontSendNotification);
        setValueFromGui(attackId, envelopeGraph.envelope.attack << 8);
    };
    // A drag can also reach or leave the infinite time, so the member and the button are brought
    // along; switchInfinite relies on the member being current.
    envelopeGraph.onDecayChanged = [this] {
        decay = envelopeGraph.envelope.decay;
        decaySlider.setValue(decay, juce::dontSendNotification);
        infiniteDecayButton.setToggleState(decay == kInfinite, juce::dontSendNotification);
        setValueFromGui(decayId, decay << 8);
    };
    envelopeGraph.onSustainChanged = [this] {
        sustainSlider.setValue(envelopeGraph.envelope.sustain, juce::dontSendNotification);
        setValueFromGui(sustainId, envelopeGraph.envelope.sustain << 8);
    };
    envelopeGraph.onReleaseChanged = [this] {
        release = envelopeGraph.envelope.release;
        releaseSlider.setValue(release, juce::dontSendNotification);
        infiniteReleaseButton.setToggleState(release == kInfinite, juce::dontSendNotification);
        setValueFromGui(releaseId, release << 8);
    };

    panKnob.setTooltip(juce::translate("Positions the Sound in the stereo field."));
    volumeKnob.setTooltip(juce::translate(
        "Sets the volume of the sound. This parameter is separate from the Track gain level."));
    trackLevelSlider.setTooltip(juce::translate(
        "Sets the Track volume. This control can also be found on the Level Mixer (FX/MASTER page)."));
    globalTrackLevelSlider.setTooltip(juce::translate(
        "Sets the Track volume in global mode. This control can also be found on the Level Mixer (FX/MASTER page)."));
    // Every control follows the one mouse-wheel preference.
    const auto followWheel = [&owner](widgets::MouseWheelValueChangeEnabler& control) {
        // The control is tied to the preference's value itself, so a later change of the
        // preference reaches it. Without preferences the control keeps its own setting.
        if (auto preferences = owner.getPreferences())
            control.referToValue(preferences->getSliderMouseWheelValue());
    };
    for (auto* knob : std::initializer_list<widgets::BaseKnob*>{&panKnob, &volumeKnob})
    {
        followWheel(*knob);
        // The panel is a listener of several kinds; the cast picks the one meant for knobs.
        knob->addListener(static_cast<widgets::BaseKnob::Listener*>(this));
        addAndMakeVisible(knob);
    }
    for (auto* fader : {&trackLevelSlider, &globalTrackLevelSlider})
    {
        followWheel(*fader);
        fader->setTextBoxStyle(juce::Slider::TextBoxBelow, false, kLevelTextBoxWidth, kLevelTextBoxHeight);
        addAndMakeVisible(fader);
    }
    // Hidden until the settings report global mode. The two faders share one place, and
    // settingsValueChanged swaps them.
    globalTrackLevelSlider.setVisible(false);
    editor_components::setOnValueChanged(trackLevelSlider, &kitFace, trackLevelId,
                                         [this](double) { trackLevelSlider.updateChangeHighlight(-1.0f); });
    editor_components::setOnValueChanged(globalTrackLevelSlider, &settingsFace, globalTrackLevelId,
                                         [this](double position) {
                                             // In global mode the fader also carries its position
                                             // over to the kit's track level: position 100 is sent
                                             // as 100 << 8 = 25600.
                                             kitFace.setValueFromGui(trackLevelId, static_cast<int>(position) << 8);
                                             globalTrackLevelSlider.updateChangeHighlight(-1.0f);
                                         });

    attackSlider.setTooltip(juce::translate("Sets the amp envelope attack time."));
    decaySlider.setTooltip(juce::translate("Sets the amp envelope decay time."));
    sustainSlider.setTooltip(juce::translate("Sets the amp envelope sustain level."));
    releaseSlider.setTooltip(juce::translate("Sets the amp envelope release time."));
    for (auto* slider : {&attackSlider, &decaySlider, &sustainSlider, &releaseSlider})
    {
        slider->setValueRange(0, 127, 1);
        slider->addListener(this);
        addAndMakeVisible(slider);
    }
    for (auto* slider : {&decaySlider, &releaseSlider})
    {
        // Narrows the range set in the loop above. These two sliders end at 126, and the infinite
        // time is reached through the buttons, the graph or the data.
        slider->setValueRange(0, 126, 1);
        slider->style.specialText = "INF";
    }
    // The lines take their colour once, here, whereas paint looks the hue up on every call.
    const auto lineColour = widgets::hueColoursOf(*this, kHue).dim;
    for (auto* line : {&decayLine, &releaseLine})
    {
        line->setColour(widgets::RectangleWidget::kColourId, lineColour);
        addAndMakeVisible(line);
    }
    // Each toBack goes behind the one before it, so the lines end up in front of the two sliders
    // but behind everything else. Another order in the list would change what covers what.
    for (auto* behind : std::initializer_list<juce::Component*>{&decayLine, &releaseLine, &decaySlider, &releaseSlider})
        behind->toBack();
    // With true the panel also hears presses on its children, which is how mouseDown learns of a
    // right click on a slider or knob.
    addMouseListener(this, true);
    // Started last, when everything that timerCallback touches has been set up.
    startTimer(kTimerMs);
}

// The timer stops first so that no tick reaches a panel being taken down. The listeners come off
// while the controls still exist.
AmpPanel::~AmpPanel()
{
    stopTimer();
    removeMouseListener(this);
    for (auto* button : {&infiniteDecayButton, &infiniteReleaseButton, &resetButton})
        button->removeListener(this);
    for (auto* knob : std::initializer_list<widgets::BaseKnob*>{&panKnob, &volumeKnob})
        knob->removeListener(static_cast<widgets::BaseKnob::Listener*>(this));
    for (auto* slider : {&attackSlider, &decaySlider, &sustainSlider, &releaseSlider})
        slider->removeListener(this);
}

// The sound's ids are fixed, while the caller picks the two level ids, since these differ by
// track. The members are filled in before any id is registered, because the change handlers
// recognise a parameter by comparing with them.
void AmpPanel::bindParameters(const juce::Identifier& trackLevel, const juce::Identifier& globalTrackLevel)
{
    volumeId = Sound_AmpVolume;
    panId = Sound_AmpPan;
    trackLevelId = trackLevel;
    globalTrackLevelId = globalTrackLevel;
    globalModeId = Settings_GlobalModeMask;
    attackId = Sound_AmpAttack;
    decayId = Sound_AmpDecay;
    sustainId = Sound_AmpSustain;
    releaseId = Sound_AmpRelease;
    resetId = Sound_AmpEnvelopeReset;
    addParameterIds({volumeId, panId, attackId, decayId, sustainId, releaseId, resetId});
    kitFace.addParameterIds({trackLevelId});
    settingsFace.addParameterIds({globalModeId, globalTrackLevelId});

    const auto high = [](int stored) { return stored >> 8; };
    // A stored default has to be turned into the units of its control. 0x4000 becomes 16384 on the
    // volume knob, which works in stored units, 0 on the pan knob and 64 on a slider or fader.
    editor_components::setDoubleClickDefault(sound, volumeKnob, volumeId, [](int stored) { return stored; });
    editor_components::setDoubleClickDefault(sound, panKnob, panId,
                                             [](int stored) { return (stored >> 8) - kPanCentre; });
    editor_components::setDoubleClickDefault(kit, trackLevelSlider, trackLevelId, high);
    for (auto [slider, id] : {std::pair{&attackSlider, &attackId}, std::pair{&decaySlider, &decayId},
                              std::pair{&sustainSlider, &sustainId}, std::pair{&releaseSlider, &releaseId}})
        editor_components::setDoubleClickDefault(sound, *slider, *id, high);
}

// Needed after a direct write to the graph's envelope: the write alone changes neither the shape
// nor the picture.
void AmpPanel::showEnvelopeChange()
{
    envelopeGraph.updateShape();
    envelopeGraph.repaint();
}

// Takes a change of the sound to the controls. Apart from volume and reset, only the high byte
// counts, so 0x4000 and 0x4080 both show as 64.
void AmpPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    const int x = value >> 8;
    if (id == volumeId)
    {
        // The knob keeps the full stored value, low byte included, so fine steps of the volume are
        // not lost on the way to the label.
        volumeKnob.highResValue = value;
        volumeKnob.setValue(value, juce::dontSendNotification);
        volumeKnob.updateValueLabel(value);
    }
    else if (id == panId)
    {
        panKnob.setValue(x - kPanCentre, juce::dontSendNotification);
    }
    else if (id == attackId)
    {
        envelopeGraph.envelope.attack = x;
        showEnvelopeChange();
        attackSlider.setValue(x, juce::dontSendNotification);
    }
    else if (id == decayId)
    {
        // The member is what switchInfinite later compares and saves, so it has to follow the data
        // as well as the mouse.
        decay = x;
        envelopeGraph.setDecay(decay);
        decaySlider.setValue(decay, juce::dontSendNotification);
        infiniteDecayButton.setToggleState(decay == kInfinite, juce::dontSendNotification);
        // While the time is infinite the slider has no position to edit; the button or a finite
        // value from the data opens it again.
        decaySlider.setEnabled(decay != kInfinite);
    }
    else if (id == sustainId)
    {
        envelopeGraph.setSustain(x);
        sustainSlider.setValue(x, juce::dontSendNotification);
    }
    else if (id == releaseId)
    {
        release = x;
        envelopeGraph.setRelease(release);
        releaseSlider.setValue(release, juce::dontSendNotification);
        infiniteReleaseButton.setToggleState(release == kInfinite, juce::dontSendNotification);
        releaseSlider.setEnabled(release != kInfinite);
    }
    else if (id == resetId)
    {
        // Anything above zero counts as on, though buttonClicked itself writes 0 or 256. The
        // graph's marker follows the button.
        resetButton.setToggleState(value > 0, juce::dontSendNotification);
        envelopeGraph.setMarkerVisible(resetButton.getToggleState());
        envelopeGraph.repaint();
    }
}

void AmpPanel::kitValueChanged(const juce::Identifier& id, int value)
{
    if (id != trackLevelId)
        return;
    const int position = value >> 8;
    // Compared before the fader is set, as afterwards the two would be equal. A change in the low
    // byte alone, such as 0x6400 to 0x6410, stays at position 100 and starts no highlight.
    if (position != static_cast<int>(trackLevelSlider.getValue()))
        trackLevelSlider.updateChangeHighlight(-1.0f);
    trackLevelSlider.setValue(position, juce::dontSendNotification);
    // Outside global mode the hidden fader follows along; in global mode it belongs to the
    // settings and is left alone.
    if (! globalMode)
        globalTrackLevelSlider.setValue(position, juce::dontSendNotification);
}

void AmpPanel::settingsValueChanged(const juce::Identifier& id, int value)
{
    if (id == globalModeId)
    {
        // Only the lowest bit is the mode, so a value of 2 means off.
        globalMode = (value & 1) != 0;
        // On leaving global mode the global fader falls back to the track's own level. On entering
        // it keeps its position until the settings send one.
        if (! globalMode)
            globalTrackLevelSlider.setValue(trackLevelSlider.getValue(), juce::dontSendNotification);
        trackLevelLabel.setColour(kLabelBackgroundColourId,
                                  juce::Colour(globalMode ? kGlobalLabelBackground : 0x00000000));
        trackLevelLabel.setColour(kLabelTextColourId, juce::Colour(globalMode ? kGlobalLabelText : kLabelText));
        // The two calls take opposite values, so exactly one of the faders is visible after a
        // change of mode.
        trackLevelSlider.setVisible(! globalMode);
        globalTrackLevelSlider.setVisible(globalMode);
    }
    else if (id == globalTrackLevelId)
    {
        globalTrackLevelSlider.setValue(value >> 8, juce::dontSendNotification);
    }
}

// Reached by a user's move, not by the handlers above, which set the sliders without notification.
// The new position goes to the graph first and then to the data with an empty low byte, so 100 is
// stored as 25600.
void AmpPanel::sliderValueChanged(juce::Slider* slider)
{
    const int p = static_cast<int>(slider->getValue());
    if (slider == &attackSlider)
    {
        envelopeGraph.envelope.attack = p;
        showEnvelopeChange();
        setValueFromGui(attackId, p << 8);
    }
    else if (slider == &decaySlider)
    {
        decay = p;
        envelopeGraph.setDecay(p);
        setValueFromGui(decayId, p << 8);
    }
    else if (slider == &sustainSlider)
    {
        envelopeGraph.envelope.sustain = p;
        showEnvelopeChange();
        setValueFromGui(sustainId, p << 8);
    }
    else if (slider == &releaseSlider)
    {
        release = p;
        envelopeGraph.setRelease(p);
        setValueFromGui(releaseId, p << 8);
    }
}

void AmpPanel::knobValueChanged(widgets::BaseKnob& knob, double value)
{
    knob.updateChangeHighlight(-1.0f);
    // The volume goes out as it stands, in stored units. For the pan, 64 is added before the cast,
    // which keeps the number from going negative: -64 is stored as 0 and 0 as 0x4000.
    if (&knob == &volumeKnob)
        setValueFromGui(volumeId, static_cast<int>(value));
    else if (&knob == &panKnob)
        setValueFromGui(panId, static_cast<int>(value + kPanCentre) << 8);
}

// Switches decay or release to infinite and back. The caller passes references to the current and
// the saved time, and the graph's setter as a member pointer, so one body serves both. With a
// decay of 40, switching on saves 40 and stores kInfinite; switching off brings 40 back.
void AmpPanel::switchInfinite(bool on, int& time, int& saved, const juce::Identifier& id, juce::Slider& slider,
                              void (widgets::EnvelopePanelGraph<widgets::EnvDataInfDecayInfRelease>::*setTime)(int))
{
    // Acts only on a real change. If the time is already infinite, perhaps from the data,
    // switching on again must not overwrite the saved time with kInfinite, or switching off would
    // have nothing finite to return to.
    if ((time == kInfinite) != on)
    {
        if (on)
        {
            saved = time;
            time = kInfinite;
        }
        else
        {
            time = saved;
        }
    }
    (envelopeGraph.*setTime)(time);
    showEnvelopeChange();
    slider.setEnabled(! on);
    // Sent even when the time did not change, so the data ends up with what the graph shows.
    setValueFromGui(id, time << 8);
    repaint();
}

void AmpPanel::buttonClicked(juce::Button* button)
{
    using Graph = widgets::EnvelopePanelGraph<widgets::EnvDataInfDecayInfRelease>;
    if (button == &infiniteDecayButton)
        switchInfinite(button->getToggleState(), decay, decaySaved, decayId, decaySlider, &Graph::setDecay);
    else if (button == &infiniteReleaseButton)
        switchInfinite(button->getToggleState(), release, releaseSaved, releaseId, releaseSlider, &Graph::setRelease);
    else if (button == &resetButton)
    {
        // The button has already flipped, so its state is the one to show and store, as 256 for on
        // and 0 for off.
        envelopeGraph.setMarkerVisible(resetButton.getToggleState());
        envelopeGraph.repaint();
        setValueFromGui(resetId, (resetButton.getToggleState() ? 1 : 0) << 8);
    }
}

// Feeds the modulation displays and moves the change highlights on by one step. takeRange marks
// the ranges it has read, so a tick shows what has gathered since the last one.
void AmpPanel::timerCallback()
{
    auto& states = processor.getModulationStates(track);
    for (auto [knob, slot] : {std::pair<widgets::BaseKnob*, int>{&panKnob, kPanSlot}, {&volumeKnob, kVolumeSlot}})
    {
        const auto [low, high] = takeRange(states, slot);
        knob->setModulationValues(low, high);
    }
    for (auto [slider, slot] : {std::pair{&attackSlider, kAttackSlot}, std::pair{&decaySlider, kDecaySlot},
                                std::pair{&sustainSlider, kSustainSlot}, std::pair{&releaseSlider, kReleaseSlot}})
    {
        const auto [low, high] = takeRange(states, slot);
        slider->modulationSlider.setModulationValues(low, high);
    }
    panKnob.updateChangeHighlight(kHighlightStep);
    volumeKnob.updateChangeHighlight(kHighlightStep);
    trackLevelSlider.updateChangeHighlight(kHighlightStep);
    globalTrackLevelSlider.updateChangeHighlight(kHighlightStep);
}

void AmpPanel::mouseDown(const juce::MouseEvent& e)
{
    if (! e.mods.isPopupMenu())
        return;
    // Finds the id that belongs to the pressed control. The list names the controls that have a
    // menu; a press anywhere else gives a null id and ends here.
    const auto id = editor_components::findControlUnder(
        e, {{&attackSlider, attackId}, {&decaySlider, decayId}, {&sustainSlider, sustainId}, {&releaseSlider, releaseId},
            {&volumeKnob, volumeId}, {&panKnob, panId}, {&trackLevelSlider, trackLevelId}});
    if (id.isNull())
        return;
    popupMenu.setParameterName(id.toString());
    // The sound is asked first and the kit only if it does not know the id, which is the case of
    // the track level. The destination number goes into the high byte, like the stored values.
    if (const auto info = sound.getParameterInfo(id))
    {
        popupMenu.destinationCode = info->destinationNumber << 8;
        editor_components::showParameterPopupMenu(sound, popupMenu, *this);
    }
    else if (const auto kitInfo = kit.getParameterInfo(id))
    {
        popupMenu.destinationCode = kitInfo->destinationNumber << 8;
        // The menu may still be open when the panel is deleted. The guard then turns null.
        juce::Component::SafePointer<juce::Component> guard(this);
        popupMenu.showAndHandle([guard, this, id](int itemId) {
            int value = 0;
            // The guard is tested first because kit and kitFace are reached through the panel. The
            // value is written only if the kit has a default for the id.
            if (guard != nullptr && itemId == ModulationPopupMenu::kResetItem && kit.getDefaultValue(id, value))
                kitFace.setValueFromGui(id, value);
        });
    }
}

void AmpPanel::paint(juce::Graphics& g)
{
    // Only the envelope's area is filled; it is worked out in resized, so a change of the layout
    // there moves the fill too.
    g.setColour(widgets::hueColoursOf(*this, kHue).dark);
    g.fillRect(envelopeArea);
}

void AmpPanel::resized()
{
    // Below 16 px in either direction the inside would turn negative; it is held at zero.
    const juce::Rectangle<int> inner(kInset, kInset, std::max(0, getWidth() - 2 * kInset),
                                     std::max(0, getHeight() - 2 * kInset));
    std::vector<juce::Rectangle<int>> columns(2);
    // The level column has a fixed width and the envelope gets the rest, less the gap of 8.
    vostrel::splitRectangle(inner, {{1, vostrel::PartSpecification::proportional}, {kLevelColumnWidth, vostrel::PartSpecification::fixed}},
                            columns, vostrel::Orientation::horizontal, kColumnGap);
    envelopeArea = columns[0];
    levelArea = columns[1];

    vostrel::layoutHeaderAndShortComponents(envelopeArea, {std::nullopt, &envelopeGraph, vostrel::ItemKind::none},
                                            {{&attackLabel, &attackSlider, {}},
                                             {&decayLabel, &decaySlider, {}},
                                             {&infiniteDecayLabel, &infiniteDecayButton, {}},
                                             {&sustainLabel, &sustainSlider, {}},
                                             {&releaseLabel, &releaseSlider, {}},
                                             {&infiniteReleaseLabel, &infiniteReleaseButton, {}},
                                             {&resetLabel, &resetButton, {}}},
                                            {});
    // The lines are placed between a slider and its button, so both need their new bounds first.
    vostrel::setConnectorLineBounds(decayLine, decaySlider, infiniteDecayButton);
    vostrel::setConnectorLineBounds(releaseLine, releaseSlider, infiniteReleaseButton);

    // removeFromBottom also shortens levelArea itself, so that member keeps what lies above the
    // strip. The minimum keeps the cut within a low column.
    auto strip = levelArea.removeFromBottom(std::min(levelArea.getHeight(), kLevelStripHeight));
    strip.removeFromBottom(std::min(strip.getHeight(), kLevelStripBottomGap));
    vostrel::layoutLabelsAndTallComponents(vostrel::Orientation::horizontal, strip,
                                           {{&panLabel, &panKnob, {}},
                                            {&volumeLabel, &volumeKnob, {}},
                                            {&trackLevelLabel, &trackLevelSlider, vostrel::ItemKind::knob}});
    // The label is reshaped after the layout call, which would otherwise overwrite its bounds. The
    // width stops at zero when the label is narrower than 40.
    const auto label = trackLevelLabel.getBounds();
    trackLevelLabel.setBounds(label.getX() + kLevelLabelShift, label.getY(),
                              std::max(0, label.getWidth() - kLevelLabelNarrowing),
                              label.getHeight() + kLevelLabelGrowth);
    // Only the track fader takes part in the layout; the global one copies its place, so switching
    // modes moves nothing.
    globalTrackLevelSlider.setBounds(trackLevelSlider.getBounds());
}
} // namespace linqora::marrowin
