#pragma once

// A "TR" page of the Brennic's kit and sound editor: everything of one synth
// track's sound in seven titled sections. Across the top the oscillators
// beside the sound settings; below the sound settings the modulators (one
// page per controller source) over the full height; on the left the filters
// over the sound's mixer ("AMP"), the envelopes beside them and the LFOs
// along the bottom. Every modulation-capable panel's menu targets the track's
// page (the track + 1). Message thread only.

#include "editor/widgets/StaticPanel.h"
#include "models/brennic/editor/panels/ModulationPopupMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::brennic
{
class BrennicAudioProcessor;
class SoundModulationTabContent;
namespace Brennic
{
class Sound;
}

// One controller source's page of a track's modulators: five slots bound to
// the source's slot identifiers (by slot 0..4), their destination boxes on
// the sound's track, in hue 10.
using SlotIdentifier = const juce::Identifier& (*) (unsigned slot);
std::unique_ptr<SoundModulationTabContent> makeSoundModulationTab(const juce::String& title,
                                                                  BrennicAudioProcessor& processor,
                                                                  Brennic::Sound& sound, SlotIdentifier destination,
                                                                  SlotIdentifier depth);

class TheTrackTab : public juce::Component
{
public:
    // The inner area's border and each section's share of the gap between
    // neighbours.
    static constexpr int kBorder = 6;
    static constexpr int kCellInset = 2;
    static constexpr int kTopHeight = 140;
    static constexpr int kRightWidth = 280;
    static constexpr int kLfoHeight = 158;
    static constexpr int kEnvelopesWidth = 340;
    static constexpr int kFiltersHeight = 154;
    static constexpr int kAmpHeight = 155;
    static constexpr int kModulationSlots = 5;

    // track: 0..3; any other number takes the nearest sound the kit holds.
    TheTrackTab(BrennicAudioProcessor& processor, int track);
    ~TheTrackTab() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    Brennic::Sound& getSound() const noexcept { return sound; }
    // The modulation menus' target page of this track's panels (1..4).
    ModulationPopupMenu::TargetPage getTargetPage() const noexcept { return targetPage; }

    Brennic::Sound& sound;
    const ModulationPopupMenu::TargetPage targetPage;
    vostrel::StaticTabSet oscillators, filters, envelopes, lfos, modulators;
    vostrel::StaticPanel amp, soundSettings;
};
} // namespace linqora::brennic
