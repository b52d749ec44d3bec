#pragma once

// The Pembrak as the shared editor components see it: its twelve tracks and
// their sounds, the settings with the active edit track, the pool and the
// library, the machines' track masks and its pads.
//
// Message thread, except the pool and library, which the components' jobs
// also reach.

#include "editor/core/processor/ComponentsModelInterface.h"

namespace linqora::pembrak
{
class WembelAudioProcessor;

class WembelComponentsModel final : public editor_core::ComponentsModelInterface
{
public:
    explicit WembelComponentsModel(WembelAudioProcessor& processor) : processor(processor) {}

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

private:
    WembelAudioProcessor& processor;
};
} // namespace linqora::pembrak
