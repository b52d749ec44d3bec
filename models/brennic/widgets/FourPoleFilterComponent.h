#pragma once

#include "editor/widgets/ControlPointComponent.h"
#include "editor/widgets/HasHue.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace linqora::vostrel
{
// The correction that the ladder's response formula adds to its real part: a
// bilinear look-up over the cutoff (0..127) and the resonance (0..127, its
// scale stretched by the boost switch). It shapes the resonance peak the
// closed formula alone gets wrong.
double fourPoleResonanceOffset(int frequency, int resonance, bool resonanceBoost);

// The magnitude response of the four-pole low-pass ladder, 20 Hz to 20 kHz
// across the width and 2 px per dB of attenuation with 0 dB 40 px below the
// top, with a drag anywhere on it moving the cutoff sideways and the
// resonance up and down (a drag across the whole graph moves a value by
// 128). The owner feeds it the sound's values, sets
// resonanceBoost directly (then calls updatePath and repaints), and on a
// change message reads frequency and resonance back.
class FourPoleFilterComponent : public juce::Component,
                                public foundation::SafeChangeListener,
                                public foundation::SafeChangeBroadcaster,
                                public widgets::HasHue,
                                public juce::SettableTooltipClient
{
public:
    FourPoleFilterComponent();
    ~FourPoleFilterComponent() override;

    // Both are dropped while the user holds the point, so that the unit's echo
    // of a drag does not fight the pointer.
    // The cutoff in 256ths of a step (the stored 16-bit form).
    void setFrequency(float rawValue);
    // 0..127.
    void setResonance(float value);

    // Samples the response across the width into `samples`: x in pixels, y
    // twice the attenuation in dB (negative above 0 dB), denser where the
    // curve rises above 0 dB.
    void computeResponse(float width);
    // Rebuilds the drawn outline from a new sampling; without usable samples
    // (a zero width) the previous outline stays.
    void updatePath();

    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    bool resonanceBoost = false;
    float frequency = 0.0f;
    float resonance = 0.0f;
    juce::Path path;
    widgets::ControlPointComponent controlPoint;
    std::vector<juce::Point<float>> samples;
    std::vector<juce::Point<float>> keptSamples;

private:
    bool userIsHoldingThePoint() const;
};
} // namespace linqora::vostrel
