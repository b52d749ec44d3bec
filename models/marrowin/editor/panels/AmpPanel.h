#pragma once

// The "AMP" section of a Marrowin track's sound page. On the left the amp
// envelope: attack, decay, sustain and release boxes, the infinite decay and
// release switches, the envelope reset switch and a graph whose points drag
// the four times. On the right the sound's pan and volume knobs and the
// track's level: the kit's level fader, or in global level mode (bit 0 of
// the settings' global mode mask) the settings' fader in the same place,
// which writes the kit's level too. The six amp controls show their live
// modulation; a right click opens the modulation menu of a control.
//
// Three data faces (the sound, the kit, the settings) report on the
// processor's data-update timer; the panel binds once (bindParameters) and
// until then watches and writes nothing. Message thread only; the live
// modulation is read on a 33 ms timer.

#include "models/marrowin/editor/panels/DataFace.h"
#include "models/marrowin/editor/panels/ModulationPopupMenu.h"
#include "models/quillon2/editor/adapters/TextBoxModSlider.h"
#include "models/quillon2/editor/adapters/TrackVolumeSlider.h"

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/EnvelopeGraphs.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/QuickModal.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::marrowin
{
class MarrowinAudioProcessor;

class AmpPanel : public vostrel::Panel,
                 public editor_core::MachineDataObject::Listener<int, juce::Identifier>,
                 public juce::Slider::Listener,
                 public widgets::BaseKnob::Listener,
                 public juce::Button::Listener,
                 public juce::Timer
{
public:
    using DataListener = editor_core::MachineDataObject::Listener<int, juce::Identifier>;

    // One more data object watched for the panel: its changes go to the
    // panel's handler of that object.
    using Face = DataFace;

    static constexpr int kTimerMs = 33;
    static constexpr int kHue = 13;
    static constexpr int kInfinite = 127;
    static constexpr int kLevelColumnWidth = 185;
    static constexpr juce::uint32 kGlobalLabelBackground = 0xfffafafa;
    static constexpr juce::uint32 kGlobalLabelText = 0xff1e1e1e;
    static constexpr juce::uint32 kLabelText = 0xfffafafa;

    AmpPanel(MarrowinAudioProcessor& processor, editor_core::MachineDataObject& sound, int track);
    ~AmpPanel() override;

    void bindParameters(const juce::Identifier& trackLevel, const juce::Identifier& globalTrackLevel);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void sliderValueChanged(juce::Slider* slider) override;
    void knobValueChanged(widgets::BaseKnob& knob, double value) override;
    void buttonClicked(juce::Button* button) override;
    void timerCallback() override;

    bool isGlobalMode() const noexcept { return globalMode; }
    ModulationPopupMenu& getModulationMenu() noexcept { return popupMenu; }
    Face& getKitFace() noexcept { return kitFace; }
    Face& getSettingsFace() noexcept { return settingsFace; }

private:
    void kitValueChanged(const juce::Identifier& id, int value);
    void settingsValueChanged(const juce::Identifier& id, int value);
    void showEnvelopeChange();
    void switchInfinite(bool on, int& time, int& saved, const juce::Identifier& id, juce::Slider& slider,
                        void (widgets::EnvelopePanelGraph<widgets::EnvDataInfDecayInfRelease>::*setTime)(int));

    MarrowinAudioProcessor& processor;
    const int track;
    Face kitFace;
    Face settingsFace;

public:
    widgets::EnvelopePanelGraph<widgets::EnvDataInfDecayInfRelease> envelopeGraph;
    widgets::SmallLabel attackLabel, decayLabel, sustainLabel, releaseLabel;
    widgets::SmallLabel infiniteDecayLabel, infiniteReleaseLabel, resetLabel;
    widgets::LabeledOnOffButton infiniteDecayButton, infiniteReleaseButton, resetButton;
    widgets::RectangleWidget decayLine, releaseLine;

private:
    int decay = 0;
    int decaySaved = 126;
    int release = 0;
    int releaseSaved = 126;
    juce::Identifier attackId, decayId, sustainId, releaseId, resetId;

public:
    quillon2::gui_widgets::TextBoxModSlider attackSlider, decaySlider, sustainSlider, releaseSlider;
    widgets::SmallLabel volumeLabel, panLabel, trackLevelLabel;
    widgets::DuodirectionalKnob panKnob;
    widgets::UniHighResKnob volumeKnob;
    quillon2::TrackVolumeSlider trackLevelSlider;
    quillon2::TrackVolumeSlider globalTrackLevelSlider;

private:
    juce::Identifier volumeId, panId, trackLevelId, globalTrackLevelId, globalModeId;
    bool globalMode = false;
    ModulationPopupMenu popupMenu;
    editor_core::MachineDataObject& kit;
    editor_core::MachineDataObject& sound;
    juce::Rectangle<int> envelopeArea;
    juce::Rectangle<int> levelArea;
};
} // namespace linqora::marrowin
