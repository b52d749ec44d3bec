#pragma once

// The kit's three send effects on the FX/MASTER tab: chorus, delay and
// reverb, each a panel of knobs and send sliders over the kit's effect block
// with the effect's picture and filter graphs. The graphs follow the knobs
// and the knobs follow a drag on a filter graph; a changed value lights its
// control, fading on a 33 ms timer; a right click on a control opens its
// modulation menu; the effect's bit of the settings' global mode mask shows
// the captions inverted.
//
// Each panel binds once (setParameterIds); until then it watches and writes
// nothing. The effect block's and the settings' changes come on the
// processor's data-update timer. Message thread only.

#include "models/marrowin/editor/panels/DataFace.h"
#include "models/marrowin/editor/panels/ModulationPopupMenu.h"

#include "models/brennic/widgets/EffectGraphs.h"

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/DelayRingGraph.h"
#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/QuickModal.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <utility>
#include <vector>

namespace linqora::marrowin
{
class MarrowinAudioProcessor;

// What the effect, master and input-send panels share: the effect block as
// the panel's own data object, the settings' global mode mask, the menu of a
// right-clicked control and the fading highlight.
class EffectPanelBase : public vostrel::Panel,
                        public editor_core::MachineDataObject::Listener<int, juce::Identifier>,
                        public juce::Timer
{
public:
    static constexpr int kTimerMs = 33;
    static constexpr float kHighlightStep = 1.0f / 30.0f;

    ~EffectPanelBase() override;

    void mouseDown(const juce::MouseEvent& e) override;

    bool isGlobalMode() const noexcept { return globalMode; }
    ModulationPopupMenu& getModulationMenu() noexcept { return popupMenu; }
    DataFace& getSettingsFace() noexcept { return settingsFace; }

    // The captions the global mode inverts.
    std::vector<juce::Component*> captions;

protected:
    EffectPanelBase(MarrowinAudioProcessor& processor, editor_core::MachineDataObject& fx, int modeBit);

    // The bound controls in the order a right click looks them up.
    virtual std::vector<std::pair<juce::Component*, juce::Identifier>> menuControls() const = 0;
    // Watches the identifiers and the global mode mask.
    void watch(const std::vector<juce::Identifier>& ids);
    void write(const juce::Identifier& id, int value) { setValueFromGui(id, value); }
    void setDoubleClick(juce::Slider& control, const juce::Identifier& id, int (*toControl)(int));
    // The panel's children report their mouse presses to it.
    void listenToChildren();
    // Adds a knob visible, with its tooltip, the shared wheel preference and
    // the panel as its listener.
    void addKnob(widgets::BaseKnob& knob, widgets::BaseKnob::Listener& listener, const juce::String& tooltip);
    // A caption: centred-top knob caption or a graph title in the panel's hue.
    void addCaption(widgets::SmallLabel& label, int justification);
    // A connector line in shade 2 of the hue.
    void addLine(widgets::RectangleWidget& line);

    MarrowinAudioProcessor& processor;
    editor_core::MachineDataObject& fxObject;
    ModulationPopupMenu popupMenu;
    DataFace settingsFace;
    const int modeBit;
    bool globalMode = false;
    int panelHue = 9;
};

class ChorusPanel : public EffectPanelBase,
                    public juce::Slider::Listener,
                    public widgets::BaseKnob::Listener,
                    public foundation::SafeChangeListener
{
public:
    static constexpr int kHue = 12;
    static constexpr int kModeBit = 2;

    explicit ChorusPanel(MarrowinAudioProcessor& processor);
    ~ChorusPanel() override;

    void setParameterIds();
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void sliderValueChanged(juce::Slider* slider) override;
    void knobValueChanged(widgets::BaseKnob& knob, double value) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void timerCallback() override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    widgets::SmallLabel speedLabel, depthLabel, widthLabel, highPassLabel, delayLabel, reverbLabel;
    widgets::SmallLabel chorusWidthTitle, highPassTitle;
    widgets::UniHighResKnob speedKnob, depthKnob;
    widgets::UnidirectionalKnob widthKnob, highPassKnob;
    widgets::CircleSlider delaySendSlider;
    widgets::CubeSlider reverbSendSlider;
    brennic::ChorusGraph chorusGraph;
    widgets::HPFilter highPassGraph;
    std::array<widgets::RectangleWidget, 2> lines;
    juce::Identifier speedId, depthId, widthId, highPassId, delaySendId, reverbSendId;

protected:
    std::vector<std::pair<juce::Component*, juce::Identifier>> menuControls() const override;
};

class DelayPanel : public EffectPanelBase,
                   public juce::Slider::Listener,
                   public widgets::BaseKnob::Listener,
                   public juce::Button::Listener,
                   public foundation::SafeChangeListener
{
public:
    static constexpr int kHue = 11;
    static constexpr int kModeBit = 3;
    static constexpr int kTimeOffset = 256;
    static constexpr int kWidthOffset = 0x4000;

    DelayPanel(MarrowinAudioProcessor& processor, editor_core::MachineDataObject& fxObject, int);
    ~DelayPanel() override;

    // trunc(v) x 100 / 64, as text: the feedback in percent.
    static juce::String feedbackPercentText(double value);

    void setParameterIds();
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void sliderValueChanged(juce::Slider* slider) override;
    void knobValueChanged(widgets::BaseKnob& knob, double value) override;
    void buttonClicked(juce::Button* button) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void timerCallback() override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    widgets::SmallLabel timeLabel, feedbackLabel, highPassLabel, lowPassLabel, widthLabel, pingPongLabel,
        reverbLabel, filtersTitle;
    widgets::UniHighResKnob timeKnob;
    widgets::ListKnob feedbackKnob;
    widgets::UnidirectionalKnob highPassKnob, lowPassKnob;
    widgets::UniHighResKnob widthKnob;
    widgets::LabeledOnOffButton pingPongButton;
    widgets::CubeSlider reverbSendSlider;
    widgets::DelayRingGraph ringGraph;
    widgets::BPFilter filterGraph;
    std::array<widgets::RectangleWidget, 6> lines;
    juce::Identifier timeId, feedbackId, highPassId, lowPassId, widthId, pingPongId, reverbSendId;

protected:
    std::vector<std::pair<juce::Component*, juce::Identifier>> menuControls() const override;
};

class ReverbPanel : public EffectPanelBase,
                    public widgets::BaseKnob::Listener,
                    public juce::Button::Listener,
                    public foundation::SafeChangeListener
{
public:
    static constexpr int kHue = 14;
    static constexpr int kModeBit = 4;
    static constexpr int kInfiniteDecay = 128;
    static constexpr juce::uint32 kGraphFill = 0xFF282D30;

    ReverbPanel(MarrowinAudioProcessor& processor, editor_core::MachineDataObject& fxObject, int);
    ~ReverbPanel() override;

    // "Infinite" at 128, else the number.
    static juce::String decayTimeText(double value);

    void setParameterIds();
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void knobValueChanged(widgets::BaseKnob& knob, double value) override;
    void buttonClicked(juce::Button*) override {}
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void timerCallback() override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    widgets::SmallLabel preDelayLabel, decayLabel, frequencyLabel, gainLabel, lowPassLabel, highPassLabel;
    widgets::SmallLabel shelvingTitle, inputTitle;
    widgets::UniHighResKnob preDelayKnob;
    widgets::ListKnob decayKnob;
    widgets::UnidirectionalKnob frequencyKnob;
    widgets::UniHighResKnob gainKnob;
    widgets::UnidirectionalKnob lowPassKnob, highPassKnob;
    brennic::ReverbDecayGraph decayGraph;
    widgets::ShelvingFilter shelvingGraph;
    widgets::BPFilter inputGraph;
    std::array<widgets::RectangleWidget, 5> lines;
    juce::Identifier preDelayId, decayId, frequencyId, gainId, lowPassId, highPassId;

protected:
    std::vector<std::pair<juce::Component*, juce::Identifier>> menuControls() const override;

private:
    void showDecay(double shown);
};
} // namespace linqora::marrowin
