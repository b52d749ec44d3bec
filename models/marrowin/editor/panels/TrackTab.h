#pragma once

// One Marrowin track's sound page, "TR 1" to "TR 4" of the sound editor: the
// FM synth, the sound name and settings, the base/width and multimode
// filters, the amp, the modulation tab set (two LFOs and the five controller
// sources) and the effect sends, each in a titled static panel, every
// content bound once to the track's sound. PanelFactory builds and binds the
// contents the track tab does not build itself. Message thread only.

#include "editor/widgets/Panel.h"
#include "editor/widgets/StaticPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::marrowin
{
class MarrowinAudioProcessor;
namespace Marrowin
{
class Sound;
}

namespace TrackPanels
{
class PanelFactory
{
public:
    static std::unique_ptr<vostrel::Panel> createSynthPanel(MarrowinAudioProcessor& processor, Marrowin::Sound& sound);
    static std::unique_ptr<vostrel::Panel> createFilterPanel(MarrowinAudioProcessor& processor,
                                                             Marrowin::Sound& sound);
    static std::unique_ptr<vostrel::Panel> createLfo1Panel(MarrowinAudioProcessor& processor, Marrowin::Sound& sound);
    static std::unique_ptr<vostrel::Panel> createLfo2Panel(MarrowinAudioProcessor& processor, Marrowin::Sound& sound);
};
} // namespace TrackPanels

class TrackTab : public juce::Component
{
public:
    // The page's background colour id, the sound editor's too.
    static constexpr int kBackgroundColourId = 0x2000100;
    static constexpr int kGap = 4;

    // The sound is the track's (the kit's last sound for a track beyond them).
    TrackTab(MarrowinAudioProcessor& processor, int track, Marrowin::Sound& sound);
    ~TrackTab() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    vostrel::StaticPanel synthSection;
    vostrel::StaticPanel filterSection;
    vostrel::StaticPanel baseWidthSection;
    vostrel::StaticPanel ampSection;
    vostrel::StaticPanel presetSection;
    vostrel::StaticTabSet modulationSection;
    vostrel::StaticPanel fxSection;
};
} // namespace linqora::marrowin
