#pragma once

// The shared components' face of a kit model whose sounds sit on numbered
// tracks ("TRK 1" .. "TRK n" unless the model names them): a track outside the kit takes the nearest
// sound, any machine type the model knows may run on any of its tracks, and
// the pads are plain buttons named after their track until the editor hands
// in its own pad maker. What differs between such models (the sounds, the
// settings, pool and library, the machine types, the identifiers) comes in
// its Config. Message thread, except the pool and the library, which the
// components' jobs also reach.

#include "editor/core/processor/ComponentsModelInterface.h"

#include <functional>
#include <memory>

namespace linqora::editor_core
{
class KitComponentsModel final : public ComponentsModelInterface
{
public:
    using PadFactory = std::function<std::unique_ptr<juce::Button>(int track)>;

    struct Config
    {
        int tracks = 0;
        // Given a track within 0 .. tracks - 1.
        std::function<MachineDataObject&(int track)> sound;
        std::function<MachineDataObject&()> settings;
        // What announces each settings record the unit sends.
        std::function<foundation::SafeChangeBroadcaster&()> settingsBroadcaster;
        std::function<SoundPool&()> pool;
        std::function<SoundLibrary&()> library;
        std::function<bool(int machineType)> isMachineType;
        Identifiers identifiers;
        // A track's short name, given a track within 0 .. tracks - 1; empty:
        // "TRK 1" .. "TRK n".
        std::function<juce::String(int track)> trackShortName;
    };

    explicit KitComponentsModel(Config config);

    int getNumTracks() const override { return config.tracks; }
    juce::String getTrackShortName(int track) const override;
    MachineDataObject& getTrackSound(int track) override { return config.sound(kitTrack(track)); }
    MachineDataObject& getSettings() override { return config.settings(); }
    foundation::SafeChangeBroadcaster& getSettingsBroadcaster() override { return config.settingsBroadcaster(); }
    const Identifiers& getIdentifiers() const override { return config.identifiers; }
    SoundPool& getSoundPool() override { return config.pool(); }
    SoundLibrary& getSoundLibrary() override { return config.library(); }
    bool machineRunsOnTrack(int machineType, int track) const override;
    std::unique_ptr<juce::Button> createPadButton(int track) override;

    // An empty factory brings the plain buttons back.
    void setPadFactory(PadFactory factory) { padFactory = std::move(factory); }

private:
    int kitTrack(int track) const noexcept;

    const Config config;
    PadFactory padFactory;
};
} // namespace linqora::editor_core
