#pragma once

// The LFO section of a Torvasse track's sound (see LfoSection for the
// controls): the destination box offers the sound's own destinations, and a
// right click on the graph offers the waveform's menu. Nothing is written
// until bindParameters. Message thread only.

#include "models/torvasse/editor/panels/LfoSection.h"

namespace linqora::torvasse
{
class LfoPanel : public LfoSection
{
public:
    // targetTrackKind and sourceModulator are the tab's and unused here.
    LfoPanel(TorvasseAudioProcessor& processor, editor_core::MachineDataObject& data, int targetTrackKind,
             int sourceModulator, int track);

    void resized() override;
    void paint(juce::Graphics& g) override;
};
} // namespace linqora::torvasse
