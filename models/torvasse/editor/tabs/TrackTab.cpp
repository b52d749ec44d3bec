/*
 * Builds the panels for one track's sound and places them in frames around a fixed-width left
 * column. The constructor makes each panel or page through a small function and hands it to its
 * frame or tab set, all on the same Sound reference. resized then works from the top down: first
 * the top row, then the left column through a running cursor, then the envelopes beside it. Sizes
 * are capped by what is left, so a small tab shrinks the later pieces to nothing.
 */
#include "models/torvasse/editor/tabs/TrackTab.h"

#include "models/torvasse/editor/panels/AmpEnvelopePanel.h"
#include "models/torvasse/editor/panels/EnvelopePanel.h"
#include "models/torvasse/editor/panels/LfoPanel.h"
#include "models/torvasse/editor/panels/MixerConfigPanel.h"
#include "models/torvasse/editor/panels/ModulationTabContent.h"
#include "models/torvasse/editor/panels/SamplePanel.h"
#include "models/torvasse/editor/panels/SampleSelectionComponent.h"
#include "models/torvasse/editor/panels/SoundNamePanel.h"
#include "models/torvasse/editor/panels/SynthPanel.h"
#include "models/torvasse/editor/tabs/TabFrames.h"

#include <algorithm>
#include <memory>

namespace linqora::torvasse
{
namespace
{
using PanelPtr = std::unique_ptr<vostrel::Panel>;

// What each frame and page holds, one function apiece: built, bound and hued
// here, placed by the constructor. An empty answer leaves its frame empty.
template <typename P>
std::unique_ptr<P> hued(std::unique_ptr<P> panel, int hue)
{
    panel->setHue(hue);
    return panel;
}

PanelPtr makeSynth(TorvasseAudioProcessor& processor, Torvasse::Sound& sound, int track)
{
    return bound(std::make_unique<SynthPanel>(processor, &sound, track), 14);
}

// The sound name panel keeps the hue it gives itself.
PanelPtr makeSoundSettings(TorvasseAudioProcessor& processor, Torvasse::Sound&, int track)
{
    // Takes no Sound, only the track number; the unnamed parameter keeps the signature in line
    // with the other make functions.
    auto panel = std::make_unique<SoundNamePanel>(processor, track);
    panel->bindParameters();
    return panel;
}

PanelPtr makeConfiguration(TorvasseAudioProcessor& processor, Torvasse::Sound& sound, int)
{
    return bound(std::make_unique<MixerConfigPanel>(processor, sound), 8);
}

PanelPtr makeFilterEnvelope(TorvasseAudioProcessor& processor, Torvasse::Sound& sound, int track)
{
    return bound(std::make_unique<EnvelopePanel>(processor, sound, track), 11);
}

PanelPtr makeAmpEnvelope(TorvasseAudioProcessor& processor, Torvasse::Sound& sound, int track)
{
    return bound(std::make_unique<AmpEnvelopePanel>(processor, sound, track), 13);
}

std::unique_ptr<juce::Component> makeLfoPage(TorvasseAudioProcessor& processor, Torvasse::Sound& sound, int track)
{
    return bound(std::make_unique<LfoPanel>(processor, sound, track, 0, track), 12);
}

std::unique_ptr<juce::Component> makeModulationPage(TorvasseAudioProcessor& processor, Torvasse::Sound& sound,
                                                    const juce::String& source)
{
    // Only the hue is set here; unlike the panels that go through bound, this content gets no
    // bindParameters call from the tab.
    return hued(std::make_unique<ModulationTabContent>(processor, source, sound), 12);
}

std::unique_ptr<juce::Component> makeSamplePage(TorvasseAudioProcessor& processor, Torvasse::Sound& sound, int track)
{
    // Built on the same "Sound_SampleSlot" name as the assign page, so both pages of the sample
    // frame concern one parameter and the two strings must stay equal.
    return bound(std::make_unique<SamplePanel>(processor, sound, "Sound_SampleSlot", track), 10);
}

std::unique_ptr<juce::Component> makeAssignPage(TorvasseAudioProcessor& processor, Torvasse::Sound& sound, int)
{
    return std::make_unique<SampleSelectionComponent>(processor, sound, "Sound_SampleSlot");
}

} // namespace

TrackTab::TrackTab(TorvasseAudioProcessor& processor, int track, Torvasse::Sound& sound)
{
    placeFrame(*this, synth, "SYNTH", makeSynth(processor, sound, track));
    placeFrame(*this, soundSettings, "SOUND SETTINGS", makeSoundSettings(processor, sound, track));
    placeFrame(*this, configuration, "CONFIGURATION", makeConfiguration(processor, sound, track));
    placeFrame(*this, filterEnvelope, "FILTER ENVELOPE", makeFilterEnvelope(processor, sound, track));
    placeFrame(*this, ampEnvelope, "AMP ENVELOPE", makeAmpEnvelope(processor, sound, track));

    // The tab sets get no content of their own, hence the nullptr; their pages are added
    // afterwards, and index 0 is selected once those pages exist.
    placeFrame(*this, modulators, "MODULATORS", nullptr);
    modulators.addTab("LFO", makeLfoPage(processor, sound, track));
    modulators.addTab("VELOCITY", makeModulationPage(processor, sound, "VELOCITY"));
    modulators.addTab("AFTERTOUCH", makeModulationPage(processor, sound, "AFTERTOUCH"));
    modulators.setCurrentTabIndex(0);

    placeFrame(*this, sample, "SAMPLE", nullptr);
    sample.addTab("SAMPLE", makeSamplePage(processor, sound, track));
    sample.addTab("ASSIGN", makeAssignPage(processor, sound, track));
    sample.setCurrentTabIndex(0);

    // An opaque component promises to cover its whole area, as JUCE then skips painting what lies
    // behind it. The fillAll in paint keeps that promise, so it has to stay and its colour has to
    // be solid.
    setOpaque(true);
}

TrackTab::~TrackTab() = default;

void TrackTab::paint(juce::Graphics& g) { g.fillAll(findColour(kBackgroundColourId, true)); }

void TrackTab::resized()
{
    // Worked through for a 1200 x 700 tab: width is 1192, height 688, top 84, gap 4, below 600,
    // and y1 is 96.
    const int width = std::max(getWidth() - 8, 0);
    const int height = std::max(getHeight() - 12, 0);
    const int top = std::min(height, 84);
    const int gap = std::min(height - top, 4);
    const int below = height - top - gap;
    const int y1 = top + 8 + gap;

    const int settingsWidth = std::min(width, 920);
    // The 4 taken off the width separates the two top frames. In the example the settings cover x
    // 4 to 920 and the configuration starts at 924, 272 wide.
    soundSettings.setBounds(4, 8, std::max(settingsWidth - 4, 0), top);
    configuration.setBounds(settingsWidth + 4, 8, width - settingsWidth, top);

    // The left column, from the top down, each piece taking what is left.
    const int column = std::min(width, 680);
    const int inner = std::max(column - 4, 0);
    int rest = below;
    int y = y1;
    // Hands out up to the wanted height and moves the cursor on, returning where the piece starts
    // and what it got. It changes rest and y by reference, so the order of the calls is the order
    // on screen. With below at 200, synth gets 118, the spacer 4, sample the remaining 78, and
    // modulators 0.
    auto take = [&rest, &y](int wanted) {
        const int got = std::min(rest, wanted);
        rest -= got;
        const int at = y;
        y += got;
        return std::pair{at, got};
    };
    const auto [synthY, synthHeight] = take(118);
    synth.setBounds(4, synthY, inner, synthHeight);
    // A spacer: the result is dropped, but the cursor still moves.
    take(4);
    const auto [sampleY, sampleHeight] = take(216);
    sample.setBounds(4, sampleY, inner, sampleHeight);
    take(4);
    const auto [modulatorsY, modulatorsHeight] = take(150);
    modulators.setBounds(4, modulatorsY, inner, modulatorsHeight);

    const int envelope = std::min(width - column, 240);
    // The cap of 492 is the sum of the left column, 118 + 4 + 216 + 4 + 150, so the envelopes end
    // level with the modulators. Changing one of those heights means changing this one too.
    const int envelopeHeight = std::min(below, 492);
    filterEnvelope.setBounds(column + 4, y1, std::max(envelope - 4, 0), envelopeHeight);
    // Takes the width left over: in the example x is 680 + 240 + 4 = 924, the same left edge as
    // the configuration frame above it.
    ampEnvelope.setBounds(column + envelope + 4, y1, width - column - envelope, envelopeHeight);
}
} // namespace linqora::torvasse
