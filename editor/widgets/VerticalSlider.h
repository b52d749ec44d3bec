#pragma once

#include "editor/widgets/HasHue.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/MouseWheelValueChangeEnabler.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::widgets
{
// A labelled vertical fader: the name on top, the fader, and under it a
// read-out that the user may type a value into (a double click opens it, as
// single clicks and drags on it go to the fader).
class VerticalSlider : public juce::Component,
                       public HasHue,
                       public MouseWheelValueChangeEnabler,
                       public juce::Label::Listener
{
public:
    // The fader itself, drawn by the look-and-feel's linear-slider drawing in
    // its hue, lit by changeHighlight.
    class ExtendedSlider : public juce::Slider, public HasHue
    {
    public:
        ExtendedSlider() = default;
        void mouseDown(const juce::MouseEvent& e) override;
        void mouseDrag(const juce::MouseEvent& e) override;
        void setValueFromModel(double value, juce::NotificationType notification);

        float changeHighlight = 0.0f;
    };

    VerticalSlider(juce::String name, std::unique_ptr<ExtendedSlider> slider);
    ~VerticalSlider() override;

    // Shows the value in the read-out and, unless the user is dragging the
    // fader, moves the fader there.
    virtual void setValue(int value, juce::NotificationType notification);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void labelTextChanged(juce::Label* label) override;
    void editorShown(juce::Label* label, juce::TextEditor& editor) override;
    void setMouseWheelChangesValue(bool enabled) override;

    SmallLabel nameLabel;
    std::unique_ptr<ExtendedSlider> slider;
    SneakyLabel valueLabel;
    juce::Colour backgroundColour{0xff1e1e1e};
};
} // namespace linqora::widgets
