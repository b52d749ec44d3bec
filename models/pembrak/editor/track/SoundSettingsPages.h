#pragma once

// The pages of a track's "SOUND SETTINGS" section: the sound's name and
// presets, portamento, the track layers and chokes, and the other play
// settings. The portamento and other panels bind each control to one
// parameter of the track's sound both ways through a row of conversions; a
// value from the unit is shown without notification, so showing never
// writes back. Neither offers the modulation menu. Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "models/pembrak/model/WembelInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace linqora::pembrak
{
class WembelAudioProcessor;

using SoundSettingsPage = std::pair<juce::String, std::unique_ptr<vostrel::Panel>>;

// "Presets", "Portamento", "Track layers", "Track chokes", "Other".
std::vector<SoundSettingsPage> makeSoundSettingsPages(WembelAudioProcessor& processor, int trackIndex);

// What the two panels share: the bindings, the listener and the highlight
// timer that runs while the panel is shown.
class SoundSettingsPanel : public vostrel::Panel,
                           public editor_core::MachineDataObject::Listener<int>,
                           public widgets::BaseKnob::Listener,
                           public juce::ComboBox::Listener,
                           public juce::Timer
{
public:
    static constexpr int kPanelHue = 14;
    static constexpr int kTimerMs = 30;
    static constexpr float kHighlightStep = 1.0f / 30.0f;

    ~SoundSettingsPanel() override;

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void knobValueChanged(widgets::BaseKnob& knob, double value) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void visibilityChanged() override;
    void timerCallback() override;

    // The caption above a control, by its text; null when there is none.
    widgets::SmallLabel* getCaption(const juce::String& text) const;

protected:
    SoundSettingsPanel(WembelAudioProcessor& processor, int trackIndex);

    // Control values from and to the parameter's raw value.
    struct Binding
    {
        juce::Identifier id;
        juce::Component* control;
        std::function<double(int)> shown;
        std::function<int(double)> written;
    };
    void bind(const juce::Identifier& id, juce::Component& control, std::function<double(int)> shown,
              std::function<int(double)> written);
    widgets::SmallLabel& addCaption(const juce::String& text, const juce::String& tooltip = {});
    void prepareKnob(widgets::UnidirectionalKnob& knob, double low, double high, const juce::String& tooltip);
    // Starts listening to every bound parameter and takes the panel's hue.
    void finishConstruction();

    std::vector<widgets::UnidirectionalKnob*> knobs;

private:
    const Binding* find(const juce::Component* control) const;

    std::vector<Binding> bindings;
    std::vector<std::unique_ptr<widgets::SmallLabel>> captions;
};

class PortamentoPanel : public SoundSettingsPanel
{
public:
    // The portamento switch writes the ends of its parameter's range and
    // shows on above the lower end: 16384 and 16128 where the switch is a
    // 7-bit value about the middle, 256 and 0 where it is a plain switch.
    struct SwitchValues
    {
        int on = 16384;
        int off = 16128;
    };
    static SwitchValues getSwitchValues(const editor_core::MachineDataObject* sound);

    PortamentoPanel(WembelAudioProcessor* processor, Wembel::trackID_enum track);
    ~PortamentoPanel() override;
    void resized() override;

    widgets::LabeledOnOffButton onOff{"Portamento On/Off"};
    widgets::UnidirectionalKnob time;
    widgets::UnidirectionalKnob amount;
    widgets::LabeledOnOffButton legatoOnly;
    juce::ComboBox style;
    juce::ComboBox slope;
    widgets::LabeledOnOffButton gating;
};

class OtherPanel : public SoundSettingsPanel
{
public:
    OtherPanel(WembelAudioProcessor* processor, Wembel::trackID_enum track);
    ~OtherPanel() override;
    void resized() override;

    widgets::UnidirectionalKnob pitchBendDepth;
    juce::ComboBox octave;
    juce::ComboBox velocityToVolume;
    widgets::LabeledOnOffButton legato;
    juce::ComboBox monoNotePriority;
    widgets::UnidirectionalKnob filterKeyTracking;
};
} // namespace linqora::pembrak
