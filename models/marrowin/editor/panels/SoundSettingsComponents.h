#pragma once

// The three play-settings pages of a Marrowin track's sound, behind the
// sound name panel's "Portamento", "Scaling" and "Other" tabs:
//
// PortamentoSettingsComponent: portamento on/off, time, type, slope, amount,
// style and gating.
// ScalingSoundSettingsComponent: the filter's key tracking.
// OtherSoundSettingsComponent: pitch bend depth, octave, velocity to volume,
// play mode and, for the mono play modes, the note priority.
//
// Each watches its own values of the track's sound (the kit's last sound for
// a track beyond them) from construction, sets its controls without
// notification when they change and writes what the user changes. Message
// thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::marrowin
{
class MarrowinAudioProcessor;

// The settings pages' common frame: the track's sound and hue 14.
class SoundSettingsPage : public vostrel::Panel,
                          public editor_core::MachineDataObject::Listener<int, juce::Identifier>
{
public:
    static constexpr int kHue = 14;
    static constexpr int kRowHeight = 18;

protected:
    SoundSettingsPage(MarrowinAudioProcessor& processor, int track);

    // Labels centred-left, visible.
    void addLabels(std::initializer_list<widgets::SmallLabel*> labels);
};

class PortamentoSettingsComponent : public SoundSettingsPage,
                                    public juce::Button::Listener,
                                    public juce::Slider::Listener,
                                    public juce::ComboBox::Listener
{
public:
    PortamentoSettingsComponent(MarrowinAudioProcessor& processor, int track);
    ~PortamentoSettingsComponent() override;

    void resized() override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void buttonClicked(juce::Button* button) override;
    void sliderValueChanged(juce::Slider* slider) override;
    void comboBoxChanged(juce::ComboBox* box) override;

    widgets::SmallLabel enabledLabel, timeLabel, typeLabel, slopeLabel, amountLabel, styleLabel, gatingLabel;
    widgets::LabeledOnOffButton enabledButton;
    juce::Slider timeSlider;
    juce::ComboBox typeBox;
    juce::ComboBox slopeBox;
    juce::Slider amountSlider;
    juce::ComboBox styleBox;
    widgets::LabeledOnOffButton gatingButton;
};

class ScalingSoundSettingsComponent : public SoundSettingsPage, public juce::Slider::Listener
{
public:
    ScalingSoundSettingsComponent(MarrowinAudioProcessor& processor, int track);
    ~ScalingSoundSettingsComponent() override;

    void resized() override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void sliderValueChanged(juce::Slider* slider) override;

    widgets::SmallLabel keyTrackLabel;
    juce::Slider keyTrackSlider;
};

class OtherSoundSettingsComponent : public SoundSettingsPage,
                                    public juce::Slider::Listener,
                                    public juce::ComboBox::Listener
{
public:
    // The octave box's id of a transpose of 0 semitones; one id per semitone.
    static constexpr int kOctaveIdOfZero = 61;

    OtherSoundSettingsComponent(MarrowinAudioProcessor& processor, int track);
    ~OtherSoundSettingsComponent() override;

    void resized() override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void sliderValueChanged(juce::Slider* slider) override;
    void comboBoxChanged(juce::ComboBox* box) override;

    // The mono play modes offer "Last", "Low" and "High" with the remembered
    // priority; the poly ones none ("N/A").
    void updateMonoNotePriorityChoices(int playMode);

    widgets::SmallLabel pitchBendLabel, octaveLabel, velocityLabel, playModeLabel, priorityLabel;
    juce::Slider pitchBendSlider;
    juce::ComboBox octaveBox;
    juce::ComboBox velocityBox;
    juce::ComboBox playModeBox;
    juce::ComboBox priorityBox;

private:
    int monoNotePriority = 0;
};
} // namespace linqora::marrowin
