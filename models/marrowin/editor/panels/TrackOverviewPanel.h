#pragma once

// The Marrowin's row of track keys above the sound browser's lists: one
// key per track showing the track's name and its sound's, taking sounds
// dropped onto it, side by side. The panel keeps the sounds the kit held
// when it was built. Message thread only.

#include "editor/components/browser/TrackOverviewPanel.h"
#include "editor/widgets/HasHue.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace linqora::marrowin
{
class MarrowinAudioProcessor;

class TrackOverviewPanel : public juce::Component, public widgets::HasHue
{
public:
    static constexpr int kTracks = 4;
    static constexpr int kInset = 6;
    static constexpr int kRowInset = 2;

    explicit TrackOverviewPanel(MarrowinAudioProcessor& processor);

    void paint(juce::Graphics&) override {}
    void resized() override;

    std::array<std::unique_ptr<editor_components::TrackComponent>, kTracks> rows;
};
} // namespace linqora::marrowin
