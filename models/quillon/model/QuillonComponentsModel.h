#pragma once

// What the shared editor components (sound browser, tag panel, pads) read of
// the Quillon: eight audio tracks "TRK 1" .. "TRK 8" whose sounds any of the
// four machines may play, the settings that hold the active edit track and
// announce each record, the device interface's pool and library. A pad is a
// plain button named after its track. Message thread, except the pool and
// the library, which the components' jobs also reach.

#include "editor/core/processor/ComponentsModelInterface.h"

namespace linqora::quillon
{
class QuillonAudioProcessor;

class QuillonComponentsModel final : public editor_core::ComponentsModelInterface
{
public:
    explicit QuillonComponentsModel(QuillonAudioProcessor& owner) : processor(owner) {}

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
    QuillonAudioProcessor& processor;
};
} // namespace linqora::quillon
