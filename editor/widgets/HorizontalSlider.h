#pragma once

// A named horizontal fader with an editable value read-out on its right. A
// value that comes from the model lights the fader, and the light fades
// every 33 ms until it is gone: on the fader's own timer, or, once a change
// indication updater drives the fade, on the updater's alone (so that it
// fades once per change). Message thread only.

#include "editor/widgets/HasHue.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/MouseWheelValueChangeEnabler.h"
#include "editor/widgets/VerticalSlider.h"
#include "foundation/HookableTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>

namespace linqora::widgets
{
class HorizontalSlider : public juce::Component,
                         public MouseWheelValueChangeEnabler,
                         public juce::Slider::Listener,
                         public juce::Label::Listener,
                         public HasHue
{
public:
    static constexpr int kHighlightPeriodMs = 33;
    static constexpr float kHighlightStep = 1.0f / 30.0f;

    // Without arguments: no name (the fader takes the whole width), a name
    // justified centred-left.
    explicit HorizontalSlider(const juce::String& name = {},
                              juce::Justification nameJustification = juce::Justification::centredLeft,
                              foundation::TimerHooks highlightTimer = {});
    ~HorizontalSlider() override;

    void setValueToString(std::function<std::string(int)> toString);
    void updateValueLabel();
    // A value from the model: lights the fader when it moves it.
    void setValueFromModel(int value, juce::NotificationType notification);
    // A negative step lights the fader fully; otherwise the light falls by
    // the step. False once the light is out.
    bool updateChangeHighlight(float step);
    // False leaves the fade to whoever calls updateChangeHighlight, and stops
    // the fader's own timer.
    void setOwnFade(bool enabled);

    void sliderValueChanged(juce::Slider*) override { updateValueLabel(); }
    void sliderDragStarted(juce::Slider*) override { updateValueLabel(); }
    void sliderDragEnded(juce::Slider*) override { updateValueLabel(); }
    void labelTextChanged(juce::Label* label) override;
    void editorShown(juce::Label* label, juce::TextEditor& editor) override;
    void setMouseWheelChangesValue(bool enabled) override;
    void resized() override;

    VerticalSlider::ExtendedSlider& getSlider() { return slider; }
    juce::Label& getNameLabel() { return nameLabel; }
    juce::Label& getValueLabel() { return valueLabel; }

private:
    VerticalSlider::ExtendedSlider slider;
    SmallLabel nameLabel;
    SneakyLabel valueLabel{"100", ""};
    foundation::HookableTimer highlightTimer;
    bool ownFade = true;
};
} // namespace linqora::widgets
