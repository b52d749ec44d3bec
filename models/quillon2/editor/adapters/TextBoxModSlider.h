#pragma once

#include "editor/widgets/HasHue.h"
#include "editor/widgets/MouseWheelValueChangeEnabler.h"
#include "editor/widgets/TextBoxSliders.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace linqora::quillon2::gui_widgets
{
// The compact value box of the second-generation panels: the value as text
// between two brackets, dragged like a knob, with the thin modulation bar
// under it that shows the value and the span live modulation sweeps.
class TextBoxModSlider : public juce::Slider,
                         public widgets::HasHue,
                         public widgets::MouseWheelValueChangeEnabler
{
public:
    TextBoxModSlider();
    ~TextBoxModSlider() override;

    // The range of the box and of its bar; a full-range drag takes 16 px per
    // step, at most 256 px, so short ranges do not fly past under the mouse.
    void setValueRange(int minimum, int maximum, int step);

    // The adapter's text function when one is set, untouched by the slider's
    // suffix and decimals; else the slider's own rule.
    juce::String getTextFromValue(double value) override;
    // The bar shows the same tooltip, so hovering either explains the control.
    void setTooltip(const juce::String& newTooltip) override;
    void setHue(int newHue) override;
    void setMouseWheelChangesValue(bool enabled) override;

    // -1 restarts the highlight at full; a positive step fades it. True while
    // there was something to fade (so once more after it reaches 0).
    bool updateChangeHighlight(float step);

    void paint(juce::Graphics& g) override;
    void resized() override;

    // Keeps the bar's value mark on the slider's value.
    class ValueListener : public juce::Value::Listener
    {
    public:
        explicit ValueListener(widgets::ModulationSlider& bar) : bar(&bar) {}
        void valueChanged(juce::Value& value) override;

    private:
        widgets::ModulationSlider* bar;
    };

    widgets::ModulationSlider modulationSlider;
    ValueListener valueListener{modulationSlider};
    // Its boxSize is the box's and the bar's width: 24 px for 0, 32 px for 1,
    // 48 px for anything else.
    widgets::TextBoxStyle style;
    int maxBoxHeight = 16;
    std::function<juce::String(int)> valueToText;
    float changeHighlight = 0.0f;
};
} // namespace linqora::quillon2::gui_widgets
