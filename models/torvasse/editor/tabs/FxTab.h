#pragma once

// The FX track's page of the kit and sound editor: delay, reverb and
// distortion in the left column, the FX LFO and the compressor to their
// right, every panel on the kit's FX object and track 12. Message thread only.

#include "editor/widgets/StaticPanel.h"
#include "models/torvasse/model/TorvasseAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::torvasse
{
class FxTab : public juce::Component
{
public:
    static constexpr int kBackgroundColourId = 0x2000100;
    static constexpr int kTrack = 12;

    explicit FxTab(TorvasseAudioProcessor& processor);
    ~FxTab() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    vostrel::StaticPanel compressor;
    vostrel::StaticPanel distortion;
    vostrel::StaticPanel delay;
    vostrel::StaticPanel reverb;
    vostrel::StaticPanel lfo;
};
} // namespace linqora::torvasse
