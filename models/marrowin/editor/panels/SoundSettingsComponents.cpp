/*
 * Implements three pages of controls, each bound to some parameters of one track's sound. Values
 * travel both ways: valueChanged turns a stored value into a control position and sets it without
 * notification, while the control callbacks convert the user's choice back and pass it to
 * setValueFromGui. The two conversions for a parameter must stay exact inverses, or a control
 * would show something other than what it stored. The pages share the sound lookup, the label
 * setup and the layout helpers at the top, and their layouts shrink rows and columns to fit the
 * space.
 */
#include "models/marrowin/editor/panels/SoundSettingsComponents.h"

#include "models/marrowin/model/MarrowinAudioProcessor.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <cmath>

namespace linqora::marrowin
{
namespace
{
// A portamento switch stores 63 for off and 64 for on in its high byte.
constexpr int kPortamentoOff = 0x3F00;
constexpr int kTimeBoxWidth = 92;
constexpr int kComboWidth = 84;
constexpr int kComboHeight = 13;
constexpr int kSwitchWidth = 24;
constexpr int kSwitchHeight = 16;
constexpr int kColumnGap = 4;
constexpr int kRightColumnWidth = 140;
constexpr int kBoxHeight = 16;
constexpr int kPriorityBoxWidth = 48;
constexpr int kPlayModeCell = 76;
constexpr int kPlayModeBoxWidth = 73;
constexpr int kTextBoxWidth = 32;
constexpr int kTextBoxHeight = 20;

// A track beyond the kit's sounds falls back to the last one, so with two sounds a page for track
// 3 listens to sound 1.
editor_core::MachineDataObject& soundOf(MarrowinAudioProcessor& processor, int track)
{
    auto& kit = processor.getKit();
    return kit.getSound(std::clamp(track, 0, std::max(0, kit.getSoundCount() - 1)));
}

// A control's bounds: `width` x `height` at the right end of (x, y, w, row),
// centred vertically, shifted left by half the shortfall when w is smaller.
juce::Rectangle<int> atRightEnd(int x, int y, int w, int row, int width, int height)
{
    // When the column is too narrow, the control keeps its size and overhangs equally on both
    // sides: a width of 84 in a column of 60 at x = 0 starts at -12 and ends at 72.
    const int left = w >= width ? x + w - width : x - (width - w) / 2;
    return {left, y + (row - height) / 2, width, height};
}

void addItems(juce::ComboBox& box, std::initializer_list<const char*> texts)
{
    // Ids start at 1 because JUCE uses 0 for no selection. A box filled here therefore has id =
    // stored value + 1, and the order of the texts is the order of the stored values.
    int id = 1;
    for (const auto* text : texts)
        box.addItem(juce::translate(text), id++);
}

void selectWithoutNotification(juce::ComboBox& box, int id)
{
    // The value comes from the sound, so a notification would send it through comboBoxChanged and
    // write it straight back.
    box.setSelectedId(id, juce::dontSendNotification);
}
} // namespace

// No parameter ids are passed here, because the controls that valueChanged updates are members of
// the derived pages and do not exist yet. Each page adds its own ids in its constructor.
SoundSettingsPage::SoundSettingsPage(MarrowinAudioProcessor& processor, int track)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(processor, &soundOf(processor, track), {})
{
}

void SoundSettingsPage::addLabels(std::initializer_list<widgets::SmallLabel*> labels)
{
    for (auto* label : labels)
    {
        label->setJustificationType(juce::Justification::centredLeft);
        addAndMakeVisible(label);
    }
}

// --------------------------------------------------------------------------

PortamentoSettingsComponent::PortamentoSettingsComponent(MarrowinAudioProcessor& processor, int track)
    : SoundSettingsPage(processor, track), enabledLabel(juce::translate("On/Off")),
      timeLabel(juce::translate("Time")), typeLabel(juce::translate("Type")), slopeLabel(juce::translate("Slope")),
      amountLabel(juce::translate("Amount")), styleLabel(juce::translate("Style")),
      gatingLabel(juce::translate("Gating"))
{
    addLabels({&enabledLabel, &timeLabel, &typeLabel, &slopeLabel, &amountLabel, &styleLabel, &gatingLabel});
    enabledButton.setTooltip(juce::translate("Enable or disable portamento."));
    gatingButton.setTooltip(
        juce::translate("OFF The glide continues after the key is released. ON The glide stops when the key is released."));
    for (auto* button : {&enabledButton, &gatingButton})
    {
        // The button flips its state before its listeners are called, so buttonClicked can read
        // the new state from it.
        button->setClickingTogglesState(true);
        button->addListener(this);
        addAndMakeVisible(button);
    }
    // The slider counts from 1 to 128, while the parameter holds 0 to 127 in its high byte;
    // valueChanged and sliderValueChanged add and remove the 1.
    timeSlider.setRange(1.0, 128.0, 1.0);
    timeSlider.setTooltip(juce::translate("Sets the time for the portamento."));
    amountSlider.setRange(0.0, 100.0, 1.0);
    amountSlider.setTooltip(juce::translate(
        "This setting enables partial glides where just the final part of the interval is included in the glide. For "
        "example, a setting of 100 gives a full glide from start to finish. Lower values start the glide closer to the "
        "goal pitch. With polyphonic portamento on chords, this can result in a shorter and less messy glide."));
    for (auto* slider : {&timeSlider, &amountSlider})
    {
        slider->setTextBoxStyle(juce::Slider::NoTextBox, false, 0, 0);
        slider->addListener(this);
        addAndMakeVisible(slider);
    }
    // Reordering these texts would change what gets stored: Track is 0, Voice 1 and Legato Only 2.
    addItems(typeBox, {"Track", "Voice", "Legato Only"});
    typeBox.setTooltip(juce::translate(
        "TRACK. When you play notes, the pitch glides from the pitch of the last note played to the next new note "
        "played on the track. VOICE When you play notes, the pitch glides from the pitch of the last note played by a "
        "specific voice to the pitch of the next new note played by the same voice. LEGATO ONLY When you play notes, "
        "the pitch glides from the pitch of the last note played and held (the last key pressed down and not yet "
        "released) to the pitch of the next new note played on the track."));
    addItems(slopeBox, {"Const. Rate", "Const. Time"});
    slopeBox.setTooltip(juce::translate(
        "CONSTANT RATE. The pitch glides linearly at a constant rate. Longer glides take longer time to complete. "
        "CONSTANT TIME The pitch glides linearly, but the glide is completed in a specific time, regardless of the "
        "interval between the start and end notes. Glides over wider note intervals, therefore, have a higher rate."));
    addItems(styleBox, {"Glide", "Glissando"});
    styleBox.setTooltip(
        juce::translate("GLIDE Ordinary continuous portamento. GLISSANDO Quantizes the portamento to semitones."));
    for (auto* box : {&typeBox, &slopeBox, &styleBox})
    {
        box->addListener(this);
        addAndMakeVisible(box);
    }
    addParameterIds({Sound_TrigPortamentoEnabled, Sound_TrigPortamentoTime, Sound_TrigPortamentoType,
                     Sound_TrigPortamentoSlope, Sound_TrigPortamentoAmount, Sound_TrigPortamentoStyle,
                     Sound_TrigPortamentoGating});
    setHue(kHue);
}

PortamentoSettingsComponent::~PortamentoSettingsComponent()
{
    for (auto* button : {&enabledButton, &gatingButton})
        button->removeListener(this);
    for (auto* slider : {&timeSlider, &amountSlider})
        slider->removeListener(this);
    for (auto* box : {&typeBox, &slopeBox, &styleBox})
        box->removeListener(this);
}

// The switch and the time are the two values kept in the high byte; the others are plain numbers.
// A stored time of 0x2000 is 8192, and 8192 / 256 + 1 shows 33. The low byte is lost in the
// display, so 0x2080 shows 33 as well. The switch counts as on for any value above 0x3F00, not
// just for the one the button writes.
void PortamentoSettingsComponent::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id == Sound_TrigPortamentoEnabled)
        enabledButton.setToggleState(value > kPortamentoOff, juce::dontSendNotification);
    else if (id == Sound_TrigPortamentoTime)
        timeSlider.setValue(value / 256 + 1, juce::dontSendNotification);
    else if (id == Sound_TrigPortamentoType)
        selectWithoutNotification(typeBox, value + 1);
    else if (id == Sound_TrigPortamentoSlope)
        selectWithoutNotification(slopeBox, value + 1);
    else if (id == Sound_TrigPortamentoAmount)
        amountSlider.setValue(value, juce::dontSendNotification);
    else if (id == Sound_TrigPortamentoStyle)
        selectWithoutNotification(styleBox, value + 1);
    else if (id == Sound_TrigPortamentoGating)
        gatingButton.setToggleState(value > 0, juce::dontSendNotification);
}

// The switch writes (0 + 63) << 8 = 0x3F00 for off and (1 + 63) << 8 = 0x4000 for on, which lie on
// either side of the test in valueChanged. Gating is stored as plain 0 or 1.
void PortamentoSettingsComponent::buttonClicked(juce::Button* button)
{
    const int on = button->getToggleState() ? 1 : 0;
    if (button == &enabledButton)
        setValueFromGui(Sound_TrigPortamentoEnabled, (on + 63) << 8);
    else if (button == &gatingButton)
        setValueFromGui(Sound_TrigPortamentoGating, on);
}

// The 1 comes off before the shift: a slider at 33 stores 32 << 8 = 0x2000, and the full range
// gives 0 to 0x7F00. The casts lose nothing, as both sliders move in whole steps.
void PortamentoSettingsComponent::sliderValueChanged(juce::Slider* slider)
{
    if (slider == &timeSlider)
        setValueFromGui(Sound_TrigPortamentoTime, static_cast<int>(slider->getValue() - 1) << 8);
    else if (slider == &amountSlider)
        setValueFromGui(Sound_TrigPortamentoAmount, static_cast<int>(slider->getValue()));
}

void PortamentoSettingsComponent::comboBoxChanged(juce::ComboBox* box)
{
    // Takes back the 1 that addItems put on the ids: Legato Only has id 3 and is stored as 2.
    const int value = box->getSelectedId() - 1;
    if (box == &typeBox)
        setValueFromGui(Sound_TrigPortamentoType, value);
    else if (box == &slopeBox)
        setValueFromGui(Sound_TrigPortamentoSlope, value);
    else if (box == &styleBox)
        setValueFromGui(Sound_TrigPortamentoStyle, value);
}

void PortamentoSettingsComponent::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // Half the width, a tie going to the even neighbour.
    const int half = static_cast<int>(std::lrint(w / 2.0));
    // At a width of 300, half is 150: the left column spans 0 to 146 and the right one 154 to 300,
    // with 8 px between them. The test on half keeps the left width from going negative on a very
    // narrow page.
    const int dl = half < 5 ? 0 : half - kColumnGap;
    const int xr = half + kColumnGap;
    const int dr = std::max(0, w - half - kColumnGap);

    int y = 0;
    // Each call moves y on, so the order of the blocks below is the order of the rows on screen.
    // Once the height is used up, further rows get a height of 0 at the bottom edge.
    const auto nextRow = [&y, h]() {
        const int row = std::min(std::max(0, h - y), kRowHeight);
        const int top = y;
        y += row;
        return std::pair{top, row};
    };
    // The control is placed first and the label gets whatever is left in front of it. In a narrow
    // column the control can start left of x, and the label's width then stops at 0.
    const auto place = [](widgets::SmallLabel& label, juce::Component& control, int x, int top, int columnWidth,
                          int row, int width, int height) {
        const auto bounds = atRightEnd(x, top, columnWidth, row, width, height);
        control.setBounds(bounds);
        label.setBounds(x, top, std::max(0, bounds.getX() - x), row);
    };

    {
        const auto [top, row] = nextRow();
        place(enabledLabel, enabledButton, 0, top, dl, row, kSwitchWidth, kSwitchHeight);
    }
    {
        const auto [top, row] = nextRow();
        const int leftWidth = std::min(dl, kTimeBoxWidth);
        // The slider runs 5 px past its column into the gap: at a page width of 300 it spans 54 to
        // 151, still short of the right column at 154.
        timeSlider.setBounds(dl - leftWidth, top, leftWidth + 5, row);
        timeLabel.setBounds(0, top, dl - leftWidth, row);
        const int rightWidth = std::min(dr, kTimeBoxWidth);
        // The label gets 8 px more than is free and laps over the slider's left end: at a page
        // width of 300 it reaches 216, while the slider starts at 208.
        amountLabel.setBounds(xr, top, dr - rightWidth + 8, row);
        amountSlider.setBounds(xr + dr - rightWidth, top, rightWidth + 5, row);
    }
    {
        const auto [top, row] = nextRow();
        place(typeLabel, typeBox, 0, top, dl, row, kComboWidth, kComboHeight);
        place(styleLabel, styleBox, xr, top, dr, row, kComboWidth, kComboHeight);
    }
    {
        const auto [top, row] = nextRow();
        place(slopeLabel, slopeBox, 0, top, dl, row, kComboWidth, kComboHeight);
        place(gatingLabel, gatingButton, xr, top, dr, row, kSwitchWidth, kSwitchHeight);
    }
}

// --------------------------------------------------------------------------

ScalingSoundSettingsComponent::ScalingSoundSettingsComponent(MarrowinAudioProcessor& processor, int track)
    : SoundSettingsPage(processor, track), keyTrackLabel(juce::translate("Filter Keytrack"))
{
    addLabels({&keyTrackLabel});
    keyTrackSlider.setRange(0.0, 100.0, 1.0);
    keyTrackSlider.setTextBoxStyle(juce::Slider::TextBoxRight, false, kTextBoxWidth, kTextBoxHeight);
    keyTrackSlider.setTooltip(juce::translate(
        "Keytrack lets the Multimode filter cutoff frequency follow the pitch of the Sound. A setting of 100 makes the "
        "filter track the oscillator frequency in note intervals."));
    keyTrackSlider.addListener(this);
    addAndMakeVisible(keyTrackSlider);
    addParameterIds({Sound_FilterKeyTracking});
    setHue(kHue);
}

ScalingSoundSettingsComponent::~ScalingSoundSettingsComponent() { keyTrackSlider.removeListener(this); }

// Key tracking is stored as the number the slider shows, with no shift or offset in either
// direction.
void ScalingSoundSettingsComponent::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id == Sound_FilterKeyTracking)
        keyTrackSlider.setValue(value, juce::dontSendNotification);
}

void ScalingSoundSettingsComponent::sliderValueChanged(juce::Slider* slider)
{
    if (slider == &keyTrackSlider)
        setValueFromGui(Sound_FilterKeyTracking, static_cast<int>(slider->getValue()));
}

void ScalingSoundSettingsComponent::resized()
{
    const int w = getWidth();
    const int row = std::min(getHeight(), kRowHeight);
    // The slider's column is 140 px wide at most and the label gets the rest. The slider also
    // starts 8 px early, over the label's end: at a width of 300 the label spans 0 to 160 and the
    // slider 152 to 300.
    const int c = std::min(w, kRightColumnWidth);
    keyTrackLabel.setBounds(0, 0, w - c, row);
    keyTrackSlider.setBounds(w - c - 8, 0, c + 8, row);
}

// --------------------------------------------------------------------------

OtherSoundSettingsComponent::OtherSoundSettingsComponent(MarrowinAudioProcessor& processor, int track)
    : SoundSettingsPage(processor, track), pitchBendLabel(juce::translate("Pitch Bend Depth")),
      octaveLabel(juce::translate("Octave")), velocityLabel(juce::translate("Velocity To Volume")),
      playModeLabel(juce::translate("Play Mode")), priorityLabel(juce::translate("Mono Note Priority"))
{
    addLabels({&pitchBendLabel, &octaveLabel, &velocityLabel, &playModeLabel, &priorityLabel});
    pitchBendSlider.setRange(0.0, 60.0, 1.0);
    pitchBendSlider.setTextBoxStyle(juce::Slider::TextBoxRight, false, kTextBoxWidth, kTextBoxHeight);
    pitchBendSlider.setTooltip(
        juce::translate("Sets how much the pitch bend data from external MIDI devices affects the Marrowin."));
    pitchBendSlider.addListener(this);
    addAndMakeVisible(pitchBendSlider);

    // Whole octaves, -5 to 5, each id its transpose in semitones + 61.
    for (int octave = -5; octave <= 5; ++octave)
        octaveBox.addItem(octave == 0 ? juce::String("0 ") : juce::String(octave),
                          kOctaveIdOfZero + octave * 12);
    octaveBox.setTooltip(juce::translate(
        "Sets the base octave of the Sound. This setting makes it easier to play the sound at the \"right\" octave on "
        "the Marrowin keyboard. It also makes Sound locking more practical since you can control the octave setting on "
        "the Sound and minimize the need to transpose the sequencer notes to make two or more Sounds work together."));
    addItems(velocityBox, {"Off", "Slow", "Linear", "Fast"});
    // Shows Linear, stored value 2, until the sound's own value arrives through valueChanged;
    // nothing is written to the sound.
    velocityBox.setSelectedId(3, juce::dontSendNotification);
    velocityBox.setTooltip(
        juce::translate("Selects how MIDI velocity affects volume when playing the Sound from a MIDI keyboard."));
    // The order matters beyond the stored values: updateMonoNotePriorityChoices treats the first
    // two entries as polyphonic and the rest as mono.
    addItems(playModeBox, {"Poly", "Poly M.LFO", "Mono", "Mono Leg."});
    // The box starts without items and so reads N/A; its choices are added only once a mono play
    // mode is set.
    priorityBox.setTextWhenNothingSelected(juce::translate("N/A"));
    priorityBox.setTextWhenNoChoicesAvailable(juce::translate("N/A"));
    for (auto* box : {&octaveBox, &velocityBox, &playModeBox, &priorityBox})
    {
        box->addListener(this);
        addAndMakeVisible(box);
    }
    addParameterIds({Sound_PitchBendDepth, Sound_Transpose, Sound_VelocityVolMode, Sound_MonoNotePriority,
                     Sound_PlayMode});
    setHue(kHue);
}

OtherSoundSettingsComponent::~OtherSoundSettingsComponent()
{
    pitchBendSlider.removeListener(this);
    for (auto* box : {&octaveBox, &velocityBox, &playModeBox, &priorityBox})
        box->removeListener(this);
}

// Offers the note priorities only in the mono play modes, 2 and above; in modes 0 and 1 the list
// is emptied and the box reads N/A. It runs both when the sound reports a play mode and when the
// user picks one.
void OtherSoundSettingsComponent::updateMonoNotePriorityChoices(int playMode)
{
    constexpr int kMonoPlayModes = 2;
    if (playMode >= kMonoPlayModes)
    {
        // The list is already filled, as when going from Mono to Mono Leg., so it and its
        // selection are left alone.
        if (priorityBox.getNumItems() > 2)
            return;
        priorityBox.clear(juce::dontSendNotification);
        addItems(priorityBox, {"Last", "Low", "High"});
        // Emptying the list lost the selection, so it is restored from the remembered priority: 1
        // selects id 2, Low. Without a notification, a change of play mode does not write the
        // priority too.
        selectWithoutNotification(priorityBox, monoNotePriority + 1);
    }
    else if (priorityBox.getNumItems() > 0)
    {
        // A notification here would reach comboBoxChanged with id 0 and store a priority of -1.
        // The remembered priority stays as it is, ready for the next mono mode.
        priorityBox.clear(juce::dontSendNotification);
    }
}

// The octave box has its own offset: a transpose of -60 selects id 1 and 12 selects id 73. A
// transpose that is no whole octave, such as 7, matches no item, so the box shows no choice while
// the stored value stays untouched.
void OtherSoundSettingsComponent::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id == Sound_PitchBendDepth)
        pitchBendSlider.setValue(value, juce::dontSendNotification);
    else if (id == Sound_Transpose)
        selectWithoutNotification(octaveBox, value + kOctaveIdOfZero);
    else if (id == Sound_VelocityVolMode)
        selectWithoutNotification(velocityBox, value + 1);
    else if (id == Sound_MonoNotePriority)
    {
        // Kept even while a polyphonic mode leaves the list empty, since there is no item to
        // select then. This lets the priority and the play mode arrive in either order.
        monoNotePriority = value;
        selectWithoutNotification(priorityBox, value + 1);
    }
    else if (id == Sound_PlayMode)
    {
        updateMonoNotePriorityChoices(value);
        selectWithoutNotification(playModeBox, value + 1);
    }
}

void OtherSoundSettingsComponent::sliderValueChanged(juce::Slider* slider)
{
    if (slider == &pitchBendSlider)
        setValueFromGui(Sound_PitchBendDepth, static_cast<int>(slider->getValue()));
}

void OtherSoundSettingsComponent::comboBoxChanged(juce::ComboBox* box)
{
    // This holds for the boxes filled by addItems. The octave box goes by its own offset instead,
    // so id 73 stores 73 - 61 = 12 semitones.
    const int value = box->getSelectedId() - 1;
    if (box == &octaveBox)
        setValueFromGui(Sound_Transpose, box->getSelectedId() - kOctaveIdOfZero);
    else if (box == &velocityBox)
        setValueFromGui(Sound_VelocityVolMode, value);
    else if (box == &playModeBox)
    {
        // The priority list follows the user's choice at once, without relying on the written
        // value to come back through valueChanged.
        updateMonoNotePriorityChoices(value);
        setValueFromGui(Sound_PlayMode, value);
    }
    else if (box == &priorityBox)
    {
        // Remembered as well as written, so that leaving the mono modes and returning to them
        // brings this choice back.
        monoNotePriority = value;
        setValueFromGui(Sound_MonoNotePriority, value);
    }
}

void OtherSoundSettingsComponent::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // The controls' column takes up to 140 px from the right, and the labels share the rest: at a
    // width of 300, c is 140 and left is 160.
    const int c = std::min(w, kRightColumnWidth);
    const int left = w - c;
    int y = 0;
    const auto nextRow = [&y, h]() {
        const int row = std::min(std::max(0, h - y), kRowHeight);
        const int top = y;
        y += row;
        return std::pair{top, row};
    };
    {
        const auto [top, row] = nextRow();
        pitchBendLabel.setBounds(0, top, left, row);
        pitchBendSlider.setBounds(left - 7, top, c + 7, row);
    }
    for (auto [label, box] : {std::pair{&octaveLabel, &octaveBox}, std::pair{&velocityLabel, &velocityBox}})
    {
        const auto [top, row] = nextRow();
        label->setBounds(0, top, left, row);
        // Both boxes keep their full 140 px on a narrower page and overhang it evenly: at a width
        // of 120 the shortfall is 20, so they span -10 to 130.
        const int shortfall = std::max(0, kRightColumnWidth - w);
        box->setBounds(left - shortfall / 2, top + (row - kBoxHeight) / 2, kRightColumnWidth, kBoxHeight);
    }
    // The last row holds two settings, play mode left of the column edge and note priority right
    // of it. At a width of 300 the priority label spans 160 to 252 and its box 252 to 300.
    const auto [top, row] = nextRow();
    const int priorityWidth = std::min(c, kPriorityBoxWidth);
    priorityLabel.setBounds(left, top, c - priorityWidth, row);
    priorityBox.setBounds(atRightEnd(left, top, c, row, kPriorityBoxWidth, kBoxHeight));
    // The play mode box is centred in a cell at the end of the left part. With left at 160 the
    // cell starts at 84 and the box spans 85 to 158; a smaller left part narrows the cell but not
    // the box, which then overhangs it.
    const int cell = std::min(left, kPlayModeCell);
    playModeLabel.setBounds(0, top, left - cell, row);
    playModeBox.setBounds(left - cell + (cell - 74) / 2, top + (row - kBoxHeight) / 2, kPlayModeBoxWidth, kBoxHeight);
}
} // namespace linqora::marrowin
