#pragma once

// The Quillon as the shared editor components see it: its eight audio tracks
// and their sounds, the settings with the active edit track, the pool and the
// library, which machine plays on which track (any of the four on any audio
// track), and its pads. The pads are the editor's: until the editor hands in
// its pad maker, a pad is a plain button named after its track.
//
// Message thread, except the pool and library, which the components' jobs
// also reach.

#include "editor/core/processor/ComponentsModelInterface.h"

#include <functional>

namespace linqora::quillon
{
class QuillonAudioProcessor;

class QuillonComponentsModel final : public editor_core::ComponentsModelInterface
{
public:
    using PadFactory = std::function<std::unique_ptr<juce::Button>(int track)>;

    explicit QuillonComponentsModel(QuillonAudioProcessor& owner) : processor(owner) {}

    int getNumTracks() const override;
    // "TRK 1" .. "TRK 8".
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
    QuillonAudioProcessor& processor;
    PadFactory padFactory;
};
} // namespace linqora::quillon
