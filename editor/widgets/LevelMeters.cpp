/*
 * Turns blocks of samples into a bar with a held peak and a dB read-out, and draws a separate
 * trigger dot. receiveSamples collects the highest peak in the atomic pendingPeak; timerCallback
 * takes it out, converts it to pixels and repaints the bar if something changed. A pendingPeak of
 * -1 means that no samples have arrived since the last tick. The layouts' resized methods set
 * meterLength, the pixel scale on which level, peakHold and the warning threshold are all
 * measured. The timer runs while the meter's top-level window is showing.
 */
#include "editor/widgets/LevelMeters.h"

#include "editor/widgets/LookAndFeelVostrel.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace linqora::widgets
{
namespace
{
constexpr juce::uint32 kReadoutRed = 0xffff0000;
constexpr juce::uint32 kTriggerBackground = 0xff1e1e1e;
// Has no alpha of its own; TrackTrig::paint supplies it from the trigger level.
constexpr juce::uint32 kTriggerDot = 0xf0f0f0;
constexpr int kTriggerSize = 16;
constexpr int kDotSize = 5;
constexpr int kVerticalLabelHeight = 16;
constexpr int kHorizontalLabelWidth = 30;
constexpr int kHorizontalLabelGap = 4;

std::int64_t steadyNanoseconds()
{
    // A steady clock does not jump when the system time is changed, so the peak-hold interval
    // stays correct.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool isSet(juce::Colour colour)
{
    // A default-constructed juce::Colour is 0, which stands for a colour that has not been chosen;
    // barColour then falls through to the next one.
    return colour.getARGB() != 0;
}
} // namespace

// --- PlainLevelMeter ------------------------------------------------------------

PlainLevelMeter::MeterBase::MeterBase(PlainLevelMeter* owner) : meterOwner(owner)
{
    setOpaque(true);
}

juce::Colour PlainLevelMeter::MeterBase::barColour() const
{
    const auto& m = *meterOwner;
    // Judged by the held peak, not the current level, so the clip colour lasts as long as the hold
    // line stays at full length.
    if (peakHold >= static_cast<float>(m.meterLength) && isSet(m.clipColour))
        return m.clipColour;
    // On the dB scale also when the bar itself is linear.
    const float warningAt = (m.warningDecibels - m.minDecibels) * static_cast<float>(m.meterLength)
                            / (m.maxDecibels - m.minDecibels);
    if (peakHold >= warningAt && isSet(m.warningColour))
        return m.warningColour;
    return m.levelColour;
}

PlainLevelMeter::PlainLevelMeter(std::unique_ptr<MeterBase> bar, juce::Justification labelJustification)
    : peakLabel({}), meter(std::move(bar)), monotonicNs(steadyNanoseconds)
{
    if (auto* vostrel = dynamic_cast<LookAndFeelVostrel*>(&getLookAndFeel()))
    {
        backgroundColour = vostrel->colourScheme.getUIColour(juce::LookAndFeel_V4::ColourScheme::widgetBackground);
        levelColour = vostrel->getHueColours(hue).bright;
    }
    peakLabel.setTooltip(juce::translate("This label displays the peak signal level attained (in dB).\n"
                                         "Click on it at any time to reset its value."));
    peakLabel.setJustificationType(labelJustification);
    // Clicks on the label go to the label itself; listening to it brings them to mouseUp here.
    peakLabel.addMouseListener(this, false);
    // Added hidden; the layouts' resized shows it when showPeakLabel is set.
    addChildComponent(peakLabel);
    addAndMakeVisible(*meter);
}

PlainLevelMeter::~PlainLevelMeter()
{
    // The timer stops first, so that no tick can reach members that are being destroyed.
    stopTimer();
    peakLabel.removeMouseListener(this);
}

void PlainLevelMeter::receiveSamples(const float* samples, int count)
{
    if (samples == nullptr || count <= 0)
        return;
    const auto [low, high] = std::minmax_element(samples, samples + count);
    // The larger swing in either direction counts: samples from -0.8 to 0.5 give 0.8.
    const float peak = std::max(*high, std::abs(*low));
    // Keeps the highest of several blocks between two ticks. A silent block has peak 0, which
    // still beats -1, so silence lowers the bar whereas missing input leaves it standing.
    if (pendingPeak.load(std::memory_order_relaxed) < peak)
        pendingPeak.exchange(peak);
}

void PlainLevelMeter::parentHierarchyChanged()
{
    auto* top = getTopLevelComponent();
    if (top->isOnDesktop() && top->isShowing() && refreshRate > 0)
        startTimer(1000 / refreshRate);
    else
        stopTimer();
}

void PlainLevelMeter::colourChanged()
{
    updatePeakLabel(peakDecibels);
}

void PlainLevelMeter::mouseUp(const juce::MouseEvent& e)
{
    // The meter's own mouse events arrive here as well; just those from the visible label reset
    // the peak.
    if (e.eventComponent != &peakLabel || ! peakLabel.isVisible())
        return;
    // Any non-silent peak is greater than minus infinity, so the next one becomes the new maximum.
    peakDecibels = -std::numeric_limits<float>::infinity();
    updatePeakLabel(peakDecibels);
}

juce::String PlainLevelMeter::peakText(float decibels)
{
    if (decibels <= kSilenceDecibels)
        return "-Inf.";
    // Negative values bring their own sign: 2 becomes "+2.0", and -6 becomes "-6.0".
    return (decibels > 0.0f ? "+" : "") + juce::String(decibels, 1);
}

void PlainLevelMeter::updatePeakLabel(float decibels)
{
    if (! showPeakLabel)
        return;
    auto* vostrel = dynamic_cast<LookAndFeelVostrel*>(&getLookAndFeel());
    if (vostrel == nullptr)
        return;
    peakLabel.setColour(smallLabelTextColourId,
                        decibels > maxDecibels
                            ? juce::Colour(kReadoutRed)
                            : vostrel->colourScheme.getUIColour(juce::LookAndFeel_V4::ColourScheme::defaultText));
    peakLabel.setText(peakText(decibels), juce::dontSendNotification);
}

void PlainLevelMeter::timerCallback()
{
    if (pendingPeak.load() < 0.0f)
        return; // nothing arrived: the bar stays as it is
    // Taking and resetting in one atomic step means that a higher peak arriving just after the
    // check above is included, not lost.
    const float peak = pendingPeak.exchange(-1.0f);
    const auto lengthPx = static_cast<float>(meterLength);
    // Silence keeps a bar of one pixel and skips the logarithm, which has no finite value at zero.
    float length = 1.0f;
    if (peak > 0.0f)
    {
        const float decibels = 20.0f * std::log10(peak);
        if (decibels > peakDecibels)
        {
            peakDecibels = decibels;
            updatePeakLabel(decibels);
        }
        // A peak of 0.5 is about -6 dB: at 120 px and a range of -60 to 0 dB the bar is about 108
        // px long, on the linear scale 60 px.
        length = decibelScale ? (decibels - minDecibels) * lengthPx / (maxDecibels - minDecibels) : lengthPx * peak;
        length = std::max(1.0f, length);
    }
    // The upper limit comes last, so a meter without any length gets 0 rather than the one-pixel
    // minimum.
    length = std::min(lengthPx, length);

    const std::int64_t now = monotonicNs();
    float hold = meter->peakHold;
    if (length >= hold)
    {
        hold = length;
        lastPeakTime = now;
    }
    else if (now - lastPeakTime > kPeakHoldNs)
    {
        // lastPeakTime stays as it is, so once the hold time has passed the line drops one pixel
        // on every processed tick until the bar reaches it again.
        hold -= 1.0f;
    }

    if (meter->level == length && meter->peakHold == hold)
        return;
    meter->level = length;
    meter->peakHold = hold;
    meter->repaint();
}

// --- the two layouts ------------------------------------------------------------

void PlainVerticalLevelMeter::Meter::paint(juce::Graphics& g)
{
    g.fillAll(meterOwner->backgroundColour);
    g.setColour(barColour());
    const int height = getHeight();
    const int filled = static_cast<int>(level);
    // Grows from the bottom: at a height of 100, a level of 40 fills rows 60 to 99.
    g.fillRect(0, height - filled, getWidth(), filled);
    g.fillRect(0, height - static_cast<int>(peakHold) + 1, getWidth(), 1);
}

// The bar is created before the base class is constructed, so at that point MeterBase may store
// the owner pointer but not use it.
PlainVerticalLevelMeter::PlainVerticalLevelMeter()
    : PlainLevelMeter(std::make_unique<Meter>(this), juce::Justification::centredTop)
{
}

void PlainVerticalLevelMeter::resized()
{
    auto area = getLocalBounds();
    if (showPeakLabel)
    {
        peakLabel.setBounds(area.removeFromTop(std::min(area.getHeight(), kVerticalLabelHeight)));
        peakLabel.setVisible(true);
    }
    meter->setBounds((getWidth() - meterThickness) / 2, area.getY(), meterThickness, area.getHeight());
    // Has to match the bar's height, because levels are converted to pixels with it.
    meterLength = area.getHeight();
}

void PlainHorizontalLevelMeter::Meter::paint(juce::Graphics& g)
{
    g.fillAll(meterOwner->backgroundColour);
    g.setColour(barColour());
    g.fillRect(0, 0, static_cast<int>(level), getHeight());
    // Marks the last column of a bar of that length: a hold of 40 is drawn at x = 39.
    g.fillRect(static_cast<int>(peakHold) - 1, 0, 1, getHeight());
}

PlainHorizontalLevelMeter::PlainHorizontalLevelMeter()
    : PlainLevelMeter(std::make_unique<Meter>(this), juce::Justification::centredLeft)
{
}

void PlainHorizontalLevelMeter::resized()
{
    int width = getWidth();
    if (showPeakLabel)
    {
        const int labelWidth = std::min(width, kHorizontalLabelWidth);
        width -= labelWidth;
        peakLabel.setBounds(width, -1, labelWidth, getHeight());
        peakLabel.setVisible(true);
        // At a width of 134 the label takes 30 and the gap 4, leaving a 100 px bar. The std::min
        // calls keep the bar's width from going negative when there is less room.
        width -= std::min(width, kHorizontalLabelGap);
    }
    meter->setBounds(0, (getHeight() - meterThickness) / 2, width, meterThickness);
    meterLength = width;
}

// --- TrackTrig ------------------------------------------------------------------

TrackTrig::TrackTrig()
{
    setSize(kTriggerSize, kTriggerSize);
    setOpaque(true);
    // Clicks pass through to whatever lies beneath the dot.
    setInterceptsMouseClicks(false, false);
}

void TrackTrig::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(kTriggerBackground));
    if (triggerLevel < 0.01f)
        return;
    // Capped at 1 so that the result fits in a byte; a level of 0.5 gives an alpha of 128.
    const auto alpha = static_cast<juce::uint8>(std::lround(std::min(triggerLevel, 1.0f) * 255.0f));
    g.setColour(juce::Colour(kTriggerDot).withAlpha(alpha));
    g.fillEllipse(static_cast<float>((getWidth() - kDotSize) / 2), static_cast<float>((getHeight() - kDotSize) / 2),
                  static_cast<float>(kDotSize), static_cast<float>(kDotSize));
}
} // namespace linqora::widgets
