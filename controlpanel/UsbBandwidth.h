#pragma once

// The bandwidth strip under a configurable unit's channel lists: a meter of
// 20 cells (one byte per audio frame each) with a pointer where the inputs
// end and one where the outputs end, and, while the edited configuration
// differs from the unit's, a verdict with "Apply" and "Discard" that slides
// in from the right. Message thread only.

#include "controlpanel/SpringMassAnimator.h"
#include "controlpanel/model/LinqoraDevice.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/SmallIndicators.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace linqora::controlpanel
{
// What a configuration costs, in cells.
struct BandwidthUse
{
    static constexpr int kNumCells = 20;
    static constexpr int kTotalLimit = 20;
    static constexpr int kInputLimit = 18;
    static constexpr int kOutputLimit = 18;

    enum class Verdict
    {
        tooManyChannels,
        mayFail,
        shouldWork
    };
    enum class Cell
    {
        used,
        free,
        over
    };

    // Bit depths in bits, channel masks with one bit per channel.
    static BandwidthUse of(int inputBitDepth, int inputMask, int outputBitDepth, int outputMask);

    int inputBytesPerSample = 2;
    int inputChannels = 0;
    int outputBytesPerSample = 2;
    int outputChannels = 0;

    // Unpadded bytes per frame, and the cost with an odd count padded by one.
    int inputBytes() const { return inputChannels * inputBytesPerSample; }
    int inputCost() const { return (inputChannels + (inputChannels & 1)) * inputBytesPerSample; }
    int outputBytes() const { return outputChannels * outputBytesPerSample; }
    int outputCost() const { return (outputChannels + (outputChannels & 1)) * outputBytesPerSample; }
    int clippedInput() const;
    int clippedTotal() const;

    Verdict verdict() const;
    // The LED state that shows the verdict.
    int ledState() const;
    Cell cell(int index) const;
    // The most channels of a direction at its bit depth.
    static int channelLimit(int bytesPerSample) { return bytesPerSample <= 2 ? 8 : 6; }
};

class BandwidthMeter : public juce::Component, public juce::SettableTooltipClient
{
public:
    enum ColourIds
    {
        backgroundColourId = 0x200b1001,
        pointerColourId = 0x200b1002,
        textColourId = 0x200b1003,
        overColourId = 0x200b1004,
        usedColourId = 0x200b1005,
        freeColourId = 0x200b1006
    };

    explicit BandwidthMeter(std::function<foundation::TimerHooks()> makeTimerHooks = {});

    void setUse(const BandwidthUse& newUse) { use = newUse; }
    const BandwidthUse& getUse() const { return use; }

    void paint(juce::Graphics& g) override;
    void resized() override;

    int getCellWidth() const { return cellWidth; }
    float getInputPointer() const { return inputPointer; }
    float getOutputPointer() const { return outputPointer; }
    SpringMassAnimator& getInputAnimator() { return inputAnimator; }
    SpringMassAnimator& getOutputAnimator() { return outputAnimator; }

private:
    BandwidthUse use;
    int cellWidth = 8;
    float inputPointer = 0.0f;
    float outputPointer = 0.0f;
    SpringMassAnimator inputAnimator;
    SpringMassAnimator outputAnimator;
};

class UsbBandwidth : public juce::Component, public juce::Button::Listener
{
public:
    struct Hooks
    {
        // Timers of the three animators; each call makes one. Empty: JUCE timers.
        std::function<foundation::TimerHooks()> makeTimerHooks;
        // Shows a refusal; empty: the control panel's message dialog.
        std::function<void(const juce::String& title, const juce::String& message)> showDialog;
    };

    static constexpr int kSlideDistance = 240 + 8 + 132 + 8;
    static inline const juce::String kApplyFailedTitle = "Could not apply configuration";

    explicit UsbBandwidth(Hooks hooks = {});
    ~UsbBandwidth() override;

    void setDevice(std::shared_ptr<controlpanel_model::LinqoraDevice> device);
    // Hides the verdict strip at once, without animation.
    void hideStrip();
    void refresh();

    void resized() override;
    void buttonClicked(juce::Button* button) override;

    BandwidthMeter& getMeter() { return meter; }
    widgets::Led& getLed() { return led; }
    juce::Label& getVerdictText() { return verdictText; }
    juce::TextButton& getApplyButton() { return applyButton; }
    juce::TextButton& getDiscardButton() { return discardButton; }
    SpringMassAnimator& getStripAnimator() { return stripAnimator; }
    int getRestX() const { return restBounds.getX(); }

private:
    void stepStrip(float x);
    // Out of sight: the strip's parts hidden, the meter at its widest.
    void parkStrip();
    // The LED sits higher for the warning states.
    int ledY() const;

    Hooks hooks;
    std::weak_ptr<controlpanel_model::LinqoraDevice> device;
    widgets::SmallLabel title{"USB BANDWIDTH"};
    BandwidthMeter meter;
    widgets::Led led;
    widgets::SmallLabel verdictText{"This configuration should work on most systems."};
    SpringMassAnimator stripAnimator;
    juce::TextButton applyButton{"Apply"};
    juce::TextButton discardButton{"Discard"};
    juce::Rectangle<int> restBounds;
    juce::Rectangle<int> meterBaseBounds;
    int slideDistance = kSlideDistance;
};
} // namespace linqora::controlpanel
