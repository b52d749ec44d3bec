#pragma once

#include "editor/widgets/BaseKnob.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

namespace linqora::widgets
{
// A knob that names each of its positions, optionally with a small icon
// beside the name; it draws the text itself.
class ListKnob : public UnidirectionalKnob
{
public:
    ListKnob(const juce::String& name, int maximumIndex, std::function<juce::String(double)> textFunction,
             std::function<juce::Path(double)> iconFunction = {});

    void paint(juce::Graphics& g) override;
    void resized() override;
    void enablementChanged() override;
    void setCompact(bool isCompact) override;

    std::function<juce::String(double)> textFunction;
    std::function<juce::Path(double)> iconFunction;
    juce::Font textFont;
};

// A 0..127 knob that, given an icon function, draws its read-out with the
// value's icon in front.
class UniversalKnob : public BaseKnob
{
public:
    explicit UniversalKnob(std::optional<std::function<juce::Path(double)>> iconFunction = std::nullopt);

    void paint(juce::Graphics& g) override;

    std::optional<std::function<juce::Path(double)>> iconFunction;
};

// What the two high-resolution knobs share: a 16-bit device value in
// highResValue, shown with two decimals in a read-out of its own that a single
// click opens; drags move highResValue continuously.
template <typename Base>
class HighResolutionKnob : public Base
{
public:
    explicit HighResolutionKnob(const juce::String& name);
    ~HighResolutionKnob() override;

    void mouseMove(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void enablementChanged() override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void valueChanged() override;
    double snapValue(double attemptedValue, juce::Slider::DragMode dragMode) override;
    void setTooltip(const juce::String& newTooltip) override;

    double highResValue = 0.0;
    SneakyLabel highResLabel;

protected:
    // The typed value's steps once it is set: every listener hears it and
    // the read-out follows.
    void applyTypedValue(double value);
    // How far the own read-out reaches beyond the box on each side.
    int labelWidening = 0;
};

// A bipolar 16-bit value, 0..32766 with 16384 as zero, in 128ths.
class HighResKnob : public HighResolutionKnob<DuodirectionalKnob>
{
public:
    explicit HighResKnob(const juce::String& name = {});

    juce::String getTextFromValue(double value) override;
    void labelTextChanged(juce::Label* label) override;
    void setValueLabelPosition(juce::Justification position) override;
    // A device value: the slider follows unless the user drags it.
    void setHighResValue(double value);
};

// A unipolar 8.8 value, 0..32512, in 256ths.
class UniHighResKnob : public HighResolutionKnob<UnidirectionalKnob>
{
public:
    explicit UniHighResKnob(const juce::String& name = {});

    juce::String getTextFromValue(double value) override;
    void labelTextChanged(juce::Label* label) override;
};

// A knob whose range switches between unipolar (0..127) and bipolar
// (-64..63) with a setting of the value it controls, keeping the dial where it
// was. Every setBipolar call sends a change message, so that the owner can
// redraw what depends on the mode even when the mode stayed.
class PerformanceKnob : public BaseKnob, public foundation::SafeChangeBroadcaster
{
public:
    PerformanceKnob();

    void setBipolar(bool shouldBeBipolar);

    bool bipolar = false;
};

extern template class HighResolutionKnob<DuodirectionalKnob>;
extern template class HighResolutionKnob<UnidirectionalKnob>;
} // namespace linqora::widgets
