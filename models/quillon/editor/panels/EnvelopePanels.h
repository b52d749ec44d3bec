#pragma once

// The two envelope pages of a Quillon audio track's sound.
//
// EnvelopePanel: the multimode filter (off, 2-pole low pass, 2-pole high
// pass or equaliser; cutoff, resonance or the equaliser's gain, its Q and the
// envelope depth) above the filter envelope (delay, attack, decay, sustain,
// release). Both graphs can be dragged. The equaliser's Q rides on the
// filter-type parameter: stored types 3..7 are the equaliser with Q 1..5.
//
// AmpEnvelopePanel: attack, hold and decay above two rows of mixer controls
// (overdrive and the two sends; pan, volume and the track level). The track
// level lives in the kit, or in the settings while bit 0 of the global-mode
// mask says the mix levels follow the global settings.
//
// Hold, decay and release can be switched to their special value 127 (note
// hold, infinite); the switch remembers the finite time to go back to, and
// the decay and release knobs stop short of it. Owners construct a panel with the processor,
// the track's sound and the track, then call listenToParameters; values come
// with the next tick of the processor's update timer. Message thread only.

#include "editor/widgets/ActionButton.h"
#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/EnvelopeGraphs.h"
#include "editor/widgets/FilterComponents.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/QuickModal.h"
#include "editor/widgets/Selectors.h"
#include "editor/widgets/TextBoxSliders.h"
#include "models/quillon/editor/panels/QuillonPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace linqora::quillon
{
namespace Quillon
{
class Kit;
class Sound;
class Settings;
} // namespace Quillon

// A stage that a switch can make infinite (or hold while the note is held):
// the time in effect (0..127), the finite time to go back to and the value
// that means infinite.
struct InfiniteStageValue
{
    int value = 0;
    int restoreValue = 126;
    int infiniteValue = 127;

    bool isInfinite() const noexcept { return value == infiniteValue; }
    // The switch turned on saves the finite time and takes the infinite
    // value; turned off it brings the saved time back. Setting the state the
    // stage is already in changes nothing. Answers the value in effect.
    int switchTo(bool on) noexcept;
};

// The multimode filter as the filter-type parameter describes it.
struct FilterTypeState
{
    // The response graph's types.
    static constexpr int kLowPass = 0;
    static constexpr int kHighPass = 4;
    static constexpr int kOff = 7;
    static constexpr int kEqualiser = 8;

    // The graph's curve type: low pass, high pass, equaliser or off (flat).
    int multimodeType = kLowPass;
    bool isOff = false;
    // The stored type / 256: 0 off, 1 low pass, 2 high pass, 3..7 the
    // equaliser with Q = deviceValue - 2.
    int deviceValue = 0;

    // 0 is off, 1 low pass, 2 high pass, any other value the equaliser.
    void setFromDeviceValue(int t) noexcept;
    // The stored type / 256 that the graph's type stands for; the
    // equaliser keeps its Q.
    int toDeviceValue() const noexcept;
};

class EnvelopePanel : public QuillonPanel
{
public:
    EnvelopePanel(QuillonAudioProcessor& processor, Quillon::Sound& sound, int track);
    ~EnvelopePanel() override;

    // The sound's nine filter parameters from now on, with their defaults on
    // double-click.
    void listenToParameters();

    void setHue(int newHue) override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    const FilterTypeState& getFilterState() const noexcept { return filterState; }
    const InfiniteStageValue& getDecayStage() const noexcept { return decayStage; }
    const InfiniteStageValue& getReleaseStage() const noexcept { return releaseStage; }
    bool isEqualiser() const noexcept { return filterState.multimodeType == FilterTypeState::kEqualiser; }

    widgets::EnvelopePanelGraph<widgets::EnvDataInfDecayInfRelease> envelopeGraph;
    widgets::SmallLabel attackCaption{"A"}, decayCaption{"D"}, sustainCaption{"S"}, releaseCaption{"R"},
        frequencyCaption{"Frequency"}, resonanceCaption{"Resonance"}, depthCaption{"Env. Depth"},
        delayCaption{"Delay"}, qCaption{"Q"}, envelopeTitle{"Filter Envelope"}, filterTitle{"Multimode Filter"},
        decayInfCaption{"Inf"}, releaseInfCaption{"Inf"};
    widgets::LabeledOnOffButton decayInfButton, releaseInfButton;
    widgets::TextBoxSlider attackKnob, decayKnob, sustainKnob, releaseKnob, delayKnob;
    widgets::ModulationSlider attackBar, decayBar, sustainBar, releaseBar, delayBar;
    vostrel::SelectFilterType typeSelector;
    widgets::HighResultionTextBoxSlider resonanceKnob, frequencyKnob, depthKnob;
    widgets::TextBoxSlider qKnob;
    widgets::ModulationSlider resonanceBar, frequencyBar, depthBar, qBar;
    vostrel::MultimodeFilterComponent filterGraph;
    widgets::ColorfulActionButton offButton;
    widgets::RectangleWidget decayLine, releaseLine;

protected:
    void onTimerTick() override;

private:
    void setFilterKnobDefaults();
    // The response graph's type, curve and enablement from the filter state,
    // the hue handed down when it changed, then the resonance knob's mode.
    void updateFilterGraph();
    // The resonance knob in gain mode for the equaliser, in resonance mode
    // otherwise, keeping it on the same stored value.
    void updateResonanceMode();
    void stageKnobMoved(juce::Slider& knob, const juce::Identifier& id);
    void infiniteSwitched(juce::Button& button, InfiniteStageValue& stage, juce::Slider& knob,
                          const juce::Identifier& id, int& graphValue);
    // A stage from the unit: the knob, the bar, the switch and the knob's
    // enablement.
    void showStage(InfiniteStageValue& stage, int shown, juce::Slider& knob, widgets::ModulationSlider& bar,
                   juce::Button& button);

    InfiniteStageValue decayStage{0, 126, 127}, releaseStage{0, 126, 127};
    juce::Identifier attackId, decayId, sustainId, releaseId, delayId;
    juce::Identifier typeId, frequencyId, resonanceId, depthId;
    bool defaultsLoaded = false;
    FilterTypeState filterState;
    Quillon::Sound& sound;
    // The hue the owner gave; 17, the entry without colours, until then.
    int panelHue = 17;
};

class AmpEnvelopePanel : public QuillonPanel
{
public:
    AmpEnvelopePanel(QuillonAudioProcessor& processor, Quillon::Sound& sound, int track);
    ~AmpEnvelopePanel() override;

    // The sound's eight amp parameters, the track's level in the kit and its
    // global level in the settings (both empty for a track outside 0..7)
    // from now on, with their defaults on double-click.
    void listenToParameters(const juce::Identifier& kitTrackLevel, const juce::Identifier& settingsTrackLevel);

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void kitValueChanged(const juce::Identifier& id, int value);
    void settingsValueChanged(const juce::Identifier& id, int value);
    // The right button opens the menu of the control under the press: a sound
    // parameter's, or the kit's track level.
    void mouseDown(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    bool isGlobalMode() const noexcept { return globalMode; }
    const InfiniteStageValue& getHoldStage() const noexcept { return holdStage; }
    const InfiniteStageValue& getDecayStage() const noexcept { return decayStage; }

    widgets::SmallLabel attackCaption{"Attack"}, holdCaption{"Hold"}, decayCaption{"Decay"}, noteCaption{"Note"},
        infCaption{"Inf"};
    widgets::LabeledOnOffButton noteButton, infButton;
    widgets::AmpEnvelopeGraph graph;
    widgets::TextBoxSlider attackKnob, holdKnob, decayKnob;
    widgets::ModulationSlider attackBar, holdBar, decayBar;
    widgets::UniHighResKnob volumeKnob;
    widgets::UnidirectionalKnob trackLevelKnob, globalTrackLevelKnob;
    widgets::CircleSlider delaySendSlider{1};
    widgets::CubeSlider reverbSendSlider{1};
    widgets::SmallLabel title{"Amp Envelope"}, trackLevelCaption{"Track Level"}, volumeCaption{"Volume"},
        overdriveCaption{"Overdrive"}, panCaption{"Pan"}, delaySendCaption{"Delay Send"},
        reverbSendCaption{"Reverb Send"};
    widgets::OverdriveSlider overdriveSlider;
    widgets::DuodirectionalKnob panKnob;
    widgets::RectangleWidget decayLine, holdLine;

protected:
    void onTimerTick() override;

private:
    // Hears one of the other data objects for the panel and writes to it.
    class ObjectListener : public editor_core::MachineDataObject::Listener<int, juce::Identifier>
    {
    public:
        using Heard = std::function<void(const juce::Identifier&, int)>;
        ObjectListener(QuillonAudioProcessor& processor, editor_core::MachineDataObject& object, Heard heard);
        void valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value) override;

    private:
        Heard heard;
    };

    void stageKnobMoved(juce::Slider& knob);
    void stageSwitched(juce::Button& button, InfiniteStageValue& stage, juce::Slider& knob,
                       widgets::ModulationSlider& bar, const juce::Identifier& id);
    void stageDragged(InfiniteStageValue& stage, float graphValue, juce::Slider& knob, widgets::ModulationSlider& bar,
                      const juce::Identifier& id);
    void showStage(InfiniteStageValue& stage, int shown, juce::Slider& knob, widgets::ModulationSlider& bar,
                   juce::Button& button, float& graphValue);
    void setStageDefaults();

    juce::Identifier attackId, holdId, decayId;
    juce::Identifier volumeId, delaySendId, reverbSendId, kitTrackLevelId;
    juce::Identifier overdriveId, panId;
    bool defaultsLoaded = false;
    Quillon::Kit& kit;
    Quillon::Sound& sound;
    InfiniteStageValue holdStage{0, 126, 127}, decayStage{0, 126, 127};
    const juce::Identifier globalModeMaskId;
    // The mask's bit of the mix levels.
    const int globalModeBit = 0;
    bool globalMode = false;
    juce::Identifier settingsTrackLevelId;
    ObjectListener kitListener, settingsListener;
};
} // namespace linqora::quillon
