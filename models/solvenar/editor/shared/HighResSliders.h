#pragma once

// The Solvenar's vertical faders over a 15-bit raw range (0..32766) that
// show the value as an 8.8 number with two decimals (raw 256 shows 1.00);
// typed numbers are taken in those units (the fader's valueFromTextFunction,
// which an owner showing other units replaces) and held within the fader's
// range. The meter form draws a thin level
// meter as its track and, around the thumb, a band for the range a panel
// gives it (the envelope follower's input level and trigger range).
//
// Threads: message thread only; the meter inside the meter form takes
// samples from the sample publisher's thread as the meter itself describes.

#include "editor/widgets/LevelMeters.h"
#include "editor/widgets/VerticalSlider.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::solvenar
{
class VerticalHighResSlider : public widgets::VerticalSlider, public juce::Slider::Listener
{
public:
    static constexpr double kMaximumRaw = 32766.0;
    // The largest number a user may type, and the raw units per number.
    static constexpr double kMaximumTyped = 127.99;
    static constexpr double kRawPerUnit = 256.0;

    VerticalHighResSlider(juce::String name, std::unique_ptr<ExtendedSlider> fader);
    ~VerticalHighResSlider() override;

    void updateLabel(int raw, juce::NotificationType notification);
    // A value from the unit: the read-out follows at once, the fader unless
    // the user drags it.
    void setValue(int raw, juce::NotificationType notification) override;

    void sliderValueChanged(juce::Slider* changed) override;
    void labelTextChanged(juce::Label* label) override;
};

class VerticalHighResMeterSlider : public VerticalHighResSlider
{
public:
    class MeterSlider : public ExtendedSlider
    {
    public:
        static constexpr int kBarWidth = 6;
        static constexpr float kThumbThicknessRatio = 0.03f;

        MeterSlider();

        void resized() override;
        void paint(juce::Graphics& g) override;
        void paintOverChildren(juce::Graphics& g) override;

        // Shared with whoever subscribes it to a sample source.
        const std::shared_ptr<widgets::PlainVerticalLevelMeter> levelMeter;
        // The band's ends as fractions of the height above the thumb.
        float meterRangeLow = 0.0f;
        float meterRangeHigh = 0.0f;

    private:
        float thumbThickness = 1.0f;
        juce::Path thumbPath;
        juce::PathStrokeType strokeType{1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt};
        juce::Colour thumbColour;
    };

    static constexpr juce::uint32 kMeterBackground = 0xff2b2b2b;

    explicit VerticalHighResMeterSlider(juce::String name);
    // Around a fader of another kind: no meter, no band.
    VerticalHighResMeterSlider(juce::String name, std::unique_ptr<ExtendedSlider> fader);

    // The band around the thumb; the fader repaints only when an end moved.
    void setMeterRange(float low, float high);
    // The fader's meter, for a sample source to feed; empty when the fader
    // is not the meter form.
    std::weak_ptr<widgets::PlainVerticalLevelMeter> getMeter() const;

private:
    MeterSlider* const meterSlider;
};
} // namespace linqora::solvenar
