/*
 * Builds five effect panels on the kit's one FX object and arranges them in two columns. The
 * constructor passes each panel through its make function, which binds and hues it, and then to
 * placeFrame, which makes its frame a child of the tab. After that only resized and paint have
 * work to do: resized shares out the area with every size clamped, so a tab that is too small
 * yields empty frames and not negative ones.
 */
#include "models/torvasse/editor/tabs/FxTab.h"

#include "models/torvasse/editor/panels/CompressorPanel.h"
#include "models/torvasse/editor/panels/DelayPanel.h"
#include "models/torvasse/editor/panels/DistortionPanel.h"
#include "models/torvasse/editor/panels/LfoFxPanel.h"
#include "models/torvasse/editor/panels/ReverbPanel.h"
#include "models/torvasse/editor/tabs/TabFrames.h"
#include "models/torvasse/model/KitDataObject.h"

#include <algorithm>
#include <memory>

namespace linqora::torvasse
{
namespace
{
using PanelPtr = std::unique_ptr<vostrel::Panel>;

// What each frame holds, one function apiece, every panel built on the FX
// object and track 12, bound and hued here.
PanelPtr makeCompressor(TorvasseAudioProcessor& processor, Torvasse::Fx& fx, int track)
{
    return bound(std::make_unique<CompressorPanel>(processor, fx, track), 10);
}

PanelPtr makeDistortion(TorvasseAudioProcessor& processor, Torvasse::Fx& fx, int track)
{
    return bound(std::make_unique<DistortionPanel>(processor, fx, track), 13);
}

PanelPtr makeDelay(TorvasseAudioProcessor& processor, Torvasse::Fx& fx, int track)
{
    return bound(std::make_unique<DelayPanel>(processor, fx, track), 11);
}

PanelPtr makeReverb(TorvasseAudioProcessor& processor, Torvasse::Fx& fx, int track)
{
    return bound(std::make_unique<ReverbPanel>(processor, fx, track), 14);
}

PanelPtr makeLfo(TorvasseAudioProcessor& processor, Torvasse::Fx& fx, int track)
{
    return bound(std::make_unique<LfoFxPanel>(processor, fx, track), 12);
}

} // namespace

FxTab::FxTab(TorvasseAudioProcessor& processor)
{
    // Taken by reference, so all five panels work on the kit's own object and not on a copy.
    auto& fx = processor.getKit().getFx();
    placeFrame(*this, compressor, "COMPRESSOR", makeCompressor(processor, fx, kTrack));
    placeFrame(*this, distortion, "DISTORTION", makeDistortion(processor, fx, kTrack));
    placeFrame(*this, delay, "DELAY", makeDelay(processor, fx, kTrack));
    placeFrame(*this, reverb, "REVERB", makeReverb(processor, fx, kTrack));
    placeFrame(*this, lfo, "LFO", makeLfo(processor, fx, kTrack));
}

FxTab::~FxTab() = default;

// The true lets the colour lookup climb to the parent components when the tab has no such colour
// itself.
void FxTab::paint(juce::Graphics& g) { g.fillAll(findColour(kBackgroundColourId, true)); }

void FxTab::resized()
{
    // At 1200 x 700 this gives 1192 x 688 to share: left is 800, delay and reverb take 200 each,
    // the LFO 280, and gap is 4.
    const int width = std::max(getWidth() - 8, 0);
    const int height = std::max(getHeight() - 12, 0);
    const int left = std::min(width, 800);
    const int delayHeight = std::min(height, 200);
    const int reverbHeight = std::min(height - delayHeight, 200);
    const int lfoHeight = std::min(height, 280);
    const int gap = std::min(width - left, 4);

    delay.setBounds(4, 8, left, std::max(delayHeight - 4, 0));
    reverb.setBounds(4, delayHeight + 8, left, std::max(reverbHeight - 4, 0));
    // Distortion takes the height the two frames above leave: 688 - 400 = 288 in that example, and
    // 0 once height is 400 or less.
    distortion.setBounds(4, delayHeight + reverbHeight + 8, left, height - delayHeight - reverbHeight);

    const int x = left + gap + 4;
    const int right = width - left - gap;
    // The same example puts the right column at x 808, 388 wide. In a tab too narrow for the left
    // column's 800, both gap and right are 0.
    lfo.setBounds(x, 8, right, std::max(lfoHeight - 4, 0));
    compressor.setBounds(x, lfoHeight + 8, right, height - lfoHeight);
}
} // namespace linqora::torvasse
