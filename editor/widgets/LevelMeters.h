#pragma once

// Level meters: one audio channel as a bar with a peak-hold line, optionally
// with a peak read-out in dB; and the track tabs' trigger dot.
//
// Threads: receiveSamples runs on the sample publisher's thread and touches
// only pendingPeak (a load, a compare and an exchange: no lock, no
// allocation), so a fast publisher never waits for the display. Everything
// else runs on the message thread, where the meter's timer takes the peak
// with an exchange to -1 and turns it into the bar.

#include "editor/widgets/HasHue.h"
#include "editor/widgets/Labels.h"

#include "editor/core/SampleSubscriberIfc.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

namespace linqora::widgets
{
class PlainLevelMeter : public juce::Component,
                        public juce::SettableTooltipClient,
                        public juce::Timer,
                        public editor_core::SampleSubscriberIfc,
                        public HasHue
{
public:
    // The bar; the two layouts derive their own, which only paint.
    class MeterBase : public juce::Component
    {
    public:
        explicit MeterBase(PlainLevelMeter* owner);

        PlainLevelMeter* meterOwner;
        // Both in px along the bar.
        float level = 0.0f;
        float peakHold = 0.0f;

    protected:
        // The bar's colour for the current hold: clip, warning or level.
        juce::Colour barColour() const;
    };

    // Monotonic nanoseconds; the steady clock by default, a test's own otherwise.
    using MonotonicClock = std::function<std::int64_t()>;

    static constexpr std::int64_t kPeakHoldNs = 1'500'000'000;
    // At or below this a read-out says "-Inf.".
    static constexpr float kSilenceDecibels = -100.0f;

    ~PlainLevelMeter() override;

    // Publisher thread.
    void receiveSamples(const float* samples, int count) override;
    void delayChanged(int) override {}
    void reset() override {}

    // Runs the display timer while the top-level window shows, stops it otherwise.
    void parentHierarchyChanged() override;
    void colourChanged() override;
    // A click on the shown read-out starts its peak afresh.
    void mouseUp(const juce::MouseEvent& e) override;
    // One display update.
    void timerCallback() override;

    // The read-out for that level (only with showPeakLabel, under the
    // family's look-and-feel).
    void updatePeakLabel(float decibels);
    // What the read-out says for a level.
    static juce::String peakText(float decibels);

    // Settings, set by the panel after construction.
    int refreshRate = 30;
    bool decibelScale = false;
    bool showPeakLabel = false;
    int meterThickness = 4;
    juce::Colour backgroundColour;
    juce::Colour levelColour;
    // 0 switches either off.
    juce::Colour clipColour;
    juce::Colour warningColour;

    int meterLength = 1;
    // The largest magnitude since the last update; -1 once the update took it.
    std::atomic<float> pendingPeak{0.0f};
    float maxDecibels = 0.0f;
    float minDecibels = -70.0f;
    float warningDecibels = -3.0f;
    float peakDecibels = -std::numeric_limits<float>::infinity();
    SmallLabel peakLabel;
    const std::unique_ptr<MeterBase> meter;
    std::int64_t lastPeakTime = 0;
    MonotonicClock monotonicNs;

protected:
    PlainLevelMeter(std::unique_ptr<MeterBase> bar, juce::Justification labelJustification);
};

class PlainVerticalLevelMeter : public PlainLevelMeter
{
public:
    class Meter : public MeterBase
    {
    public:
        using MeterBase::MeterBase;
        void paint(juce::Graphics& g) override;
    };

    PlainVerticalLevelMeter();
    void resized() override;
};

class PlainHorizontalLevelMeter : public PlainLevelMeter
{
public:
    class Meter : public MeterBase
    {
    public:
        using MeterBase::MeterBase;
        void paint(juce::Graphics& g) override;
    };

    PlainHorizontalLevelMeter();
    void resized() override;
};

// The dot of a track tab that lights when the track triggers.
class TrackTrig : public juce::Component
{
public:
    TrackTrig();
    void paint(juce::Graphics& g) override;

    // Set by the owner, which then repaints; below 0.01 the dot is off, from
    // 1 fully lit.
    float triggerLevel = 0.0f;
};
} // namespace linqora::widgets
