#pragma once

// The Torvasse as the shared editor components see it: its twelve drum
// tracks and their sounds, the settings with the active edit track, the pool
// and the library, which machine plays on which track, and its pads. The
// pads are the editor's: until the editor hands in its pad maker, a pad is
// a plain button named after its track.
//
// Message thread, except the pool and library, which the components' jobs
// also reach.

#include "editor/core/processor/ComponentsModelInterface.h"

#include <functional>

namespace linqora::torvasse
{
class TorvasseAudioProcessor;

class TorvasseComponentsModel final : public editor_core::ComponentsModelInterface
{
public:
    using PadFactory = std::function<std::unique_ptr<juce::Button>(int track)>;

    explicit TorvasseComponentsModel(TorvasseAudioProcessor& processor) : processor(processor) {}

    int getNumTracks() const override;
    juce::String getTrackShortName(int track) const override;
    editor_core::MachineDataObject& getTrackSound(int track) override;
    editor_core::MachineDataObject& getSettings() override;
    foundation::SafeChangeBroadcaster& getSettingsBroadcaster() override;
    const Identifiers& getIdentifiers() const override;
    editor_core::SoundPool& getSoundPool() override;
    editor_core::SoundLibrary& getSoundLibrary() override;
    bool machineRunsOnTrack(int machineType, int track) const override;
    std::unique_ptr<juce::Button> createPadButton(int track) override;

    void setPadFactory(PadFactory factory) { padFactory = std::move(factory); }

private:
    TorvasseAudioProcessor& processor;
    PadFactory padFactory;
};
} // namespace linqora::torvasse
