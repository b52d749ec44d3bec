#pragma once

// The Brennic as the shared editor components see it: its four synth tracks
// ("Track 1" .. "Track 4") and their sounds, the settings with the active
// edit track, the pool and the library. Every sound of the library plays on
// every synth track; the Brennic has no pads, so a pad is a plain button
// named after its track.
//
// A synth's sounds carry tags of their own kind (bass, lead, pad ...).
//
// Message thread, except the pool and library, which the components' jobs
// also reach.

#include "editor/core/processor/ComponentsModelInterface.h"

namespace linqora::brennic
{
class BrennicAudioProcessor;

class BrennicComponentsModel final : public editor_core::ComponentsModelInterface
{
public:
    // A listing entry's kind for an empty position.
    static constexpr int kEmptyEntry = 255;

    explicit BrennicComponentsModel(BrennicAudioProcessor& processor) : processor(processor) {}

    int getNumTracks() const override;
    juce::String getTrackShortName(int track) const override;
    editor_core::MachineDataObject& getTrackSound(int track) override;
    editor_core::MachineDataObject& getSettings() override;
    foundation::SafeChangeBroadcaster& getSettingsBroadcaster() override;
    const Identifiers& getIdentifiers() const override;
    editor_core::SoundPool& getSoundPool() override;
    editor_core::SoundLibrary& getSoundLibrary() override;
    bool machineRunsOnTrack(int machineType, int track) const override;
    const SoundTagNames* getSoundTagNames() const override;
    std::unique_ptr<juce::Button> createPadButton(int track) override;

private:
    BrennicAudioProcessor& processor;
};
} // namespace linqora::brennic
