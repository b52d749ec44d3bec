#pragma once

// The Torvasse as the shared editor components see it: its twelve tracks and
// their sounds, the settings with the active edit track, the pool and the
// library, which machine may play on which track, and a pad per track.
//
// Message thread, except the pool and library, which the components' jobs
// also reach.

#include "editor/core/processor/ComponentsModelInterface.h"

namespace linqora::torvasse
{
namespace Torvasse
{
class TorvasseInterface;
}

class TorvasseComponentsModel final : public editor_core::ComponentsModelInterface
{
public:
    explicit TorvasseComponentsModel(Torvasse::TorvasseInterface& device) : device(device) {}

    int getNumTracks() const override;
    juce::String getTrackShortName(int track) const override;
    editor_core::MachineDataObject& getTrackSound(int track) override;
    editor_core::MachineDataObject& getSettings() override;
    // The settings announce each record they take on their sample slot face.
    foundation::SafeChangeBroadcaster& getSettingsBroadcaster() override;
    const Identifiers& getIdentifiers() const override;
    editor_core::SoundPool& getSoundPool() override;
    editor_core::SoundLibrary& getSoundLibrary() override;
    bool machineRunsOnTrack(int machineType, int track) const override;
    // A plain button named after the track.
    std::unique_ptr<juce::Button> createPadButton(int track) override;

private:
    Torvasse::TorvasseInterface& device;
};
} // namespace linqora::torvasse
