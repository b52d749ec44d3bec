#pragma once

// One drum track's page of the kit and sound editor: the sound's name and
// mixer configuration along the top, the synth, sample and modulator frames
// in the left column, the two envelopes to their right. Every panel is built
// once, bound, hued and handed to its frame; nothing is rebuilt while the tab
// lives. Message thread only.

#include "editor/widgets/StaticPanel.h"
#include "models/torvasse/model/SoundDataObject.h"
#include "models/torvasse/model/TorvasseAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::torvasse
{
class TrackTab : public juce::Component
{
public:
    static constexpr int kBackgroundColourId = 0x2000100;

    TrackTab(TorvasseAudioProcessor& processor, int track, Torvasse::Sound& sound);
    ~TrackTab() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    vostrel::StaticPanel soundSettings;
    vostrel::StaticPanel configuration;
    vostrel::StaticPanel synth;
    vostrel::StaticTabSet sample;
    vostrel::StaticTabSet modulators;
    vostrel::StaticPanel filterEnvelope;
    vostrel::StaticPanel ampEnvelope;
};
} // namespace linqora::torvasse
