#pragma once

#include "editor/widgets/HasHue.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/MouseWheelValueChangeEnabler.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace linqora::widgets
{
// The rotary control of every device panel: a juce::Slider that the
// look-and-feel draws completely, with a small read-out that the user may
// type into. User changes reach the panel through BaseKnob::Listener and
// onValueChange; device values come in through setValueFromModel, which lights
// the dial up for the panel's timer to fade (updateChangeHighlight).
class BaseKnob : public juce::Slider,
                 public juce::Slider::Listener,
                 public juce::Label::Listener,
                 public MouseWheelValueChangeEnabler,
                 public HasHue
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void knobValueChanged(BaseKnob& knob, double value) = 0;
    };

    // What the look-and-feel draws of a knob; paint calls the track, then the
    // unipolar or bipolar dial (by the sign of the range minimum), then the
    // two modulation arcs.
    class LookAndFeelMethods
    {
    public:
        virtual ~LookAndFeelMethods() = default;
        virtual void drawKnobTrack(juce::Graphics& g, BaseKnob& knob, bool isMouseOver, bool isMouseButtonDown) = 0;
        virtual void drawUnipolarKnob(juce::Graphics& g, BaseKnob& knob, bool isMouseOver, bool isMouseButtonDown) = 0;
        virtual void drawBipolarKnob(juce::Graphics& g, BaseKnob& knob, bool isMouseOver, bool isMouseButtonDown) = 0;
        virtual void drawKnobModulationDepth(juce::Graphics& g, BaseKnob& knob, bool isMouseOver) = 0;
        virtual void drawKnobModulationRange(juce::Graphics& g, BaseKnob& knob, bool isMouseOver) = 0;
    };

    // Colour ids of the knob's background and read-out text, and the
    // look-and-feel's grey of a disabled dial.
    static constexpr int backgroundColourId = 0x2000005;
    static constexpr int valueTextColourId = 0x2000006;
    static constexpr int disabledDialColourId = 0x23388877;

    BaseKnob();
    ~BaseKnob() override;

    virtual void setCompact(bool isCompact);
    virtual void setValueLabelPosition(juce::Justification position);

    // A value from the device: dropped while the user drags; a new value lights
    // the dial up (even when the range clamps it).
    void setValueFromModel(double value, juce::NotificationType notification);
    juce::String formatValue(double value) const;
    void updateValueLabel(double value);
    // Lowers the highlight by step (a negative step restarts it at 1);
    // false once it has fallen below 0, when the panel's timer may stop.
    bool updateChangeHighlight(float step);
    void setModulationValues(float first, float second);
    juce::Rectangle<int> getValueLabelBounds() const;

    void addListener(Listener* listener) { listeners.add(listener); }
    void removeListener(Listener* listener) { listeners.remove(listener); }
    using juce::Slider::addListener;
    using juce::Slider::removeListener;

    void mouseDown(const juce::MouseEvent& e) override;
    // A right-button drag after an earlier left drag moves nothing either.
    void mouseDrag(const juce::MouseEvent& e) override;
    void lookAndFeelChanged() override;
    void enablementChanged() override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void sliderValueChanged(juce::Slider* slider) override;
    void labelTextChanged(juce::Label* label) override;
    void setMouseWheelChangesValue(bool enabled) override;
    void setTooltip(const juce::String& newTooltip) override;

    // Stock read-out texts that panels hand to knobs, sliders and graphs.
    static const std::function<juce::String(double)> valueOrInfText;
    static const std::function<juce::String(double)> valuePlusOneOrInfText;
    static const std::function<juce::String(double)> decadeStepText;
    static const std::function<juce::String(double)> rangeStepText;

    std::optional<std::function<std::string(int)>> valueFormatter;
    float changeHighlight = 0.0f;
    float modulationDepth = 0.0f;
    float modulationValues[2] = {0.0f, 0.0f};
    bool compact = true;
    bool showValueLabel = true;
    std::unique_ptr<SneakyLabel> valueLabel;
    int decimalPlaces = 0;
    double stepsPerUnit = 1.0;
    juce::Justification valueLabelPosition = juce::Justification::centredBottom;
    juce::ListenerList<Listener> listeners;
    std::optional<double> drawnRangeStart;
    std::optional<double> drawnRangeEnd;

protected:
    // knobValueChanged on every listener.
    void tellListeners(double value);
};

// The bipolar stock range, -64..63.
class DuodirectionalKnob : public BaseKnob
{
public:
    explicit DuodirectionalKnob(const juce::String& name = {});
};

// The unipolar stock range, 0..127.
class UnidirectionalKnob : public BaseKnob
{
public:
    explicit UnidirectionalKnob(const juce::String& name = {});
};
} // namespace linqora::widgets
