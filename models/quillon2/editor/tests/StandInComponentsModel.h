/*
 * Answers the shared editor components' questions about tracks, sounds, settings, pool and library
 * by forwarding to a processor it holds by reference. The processor class below owns that model as
 * a member and returns it from getComponentsModel, so both live equally long. Track numbers are
 * clamped before a name or sound is looked up, so these lookups take any int.
 */
#pragma once

// Until the processor brings its own: what the shared editor components read
// of the Quillon II, for the window's tests. Sixteen tracks on the kit's
// sounds, the settings, the device interface's pool and library, plain pads.

#include "models/quillon2/model/Quillon2AudioProcessor.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include "editor/core/processor/ComponentsModelInterface.h"

#include <algorithm>
#include <memory>

namespace linqora::quillon2::testing
{
class StandInComponentsModel final : public editor_core::ComponentsModelInterface
{
public:
    explicit StandInComponentsModel(Quillon2AudioProcessor& owner) : processor(owner) {}

    int getNumTracks() const override { return Quillon2AudioProcessor::kTracks; }
    juce::String getTrackShortName(int track) const override { return "TRK " + juce::String(kitTrack(track) + 1); }
    editor_core::MachineDataObject& getTrackSound(int track) override
    {
        return processor.getKit().getSound(kitTrack(track));
    }
    editor_core::MachineDataObject& getSettings() override { return processor.getSettings(); }
    foundation::SafeChangeBroadcaster& getSettingsBroadcaster() override { return settingsBroadcaster; }
    const Identifiers& getIdentifiers() const override
    {
        // Static because the caller gets a reference, which must outlive this call.
        static const Identifiers ids{Sound_Name, Sound_Tags, Settings_ActiveEditTrack};
        return ids;
    }
    editor_core::SoundPool& getSoundPool() override { return processor.getQuillon2Interface().getSoundPool(); }
    editor_core::SoundLibrary& getSoundLibrary() override
    {
        return processor.getQuillon2Interface().getSoundLibrary();
    }
    // The one track query that doesn't clamp: a number outside the kit answers false instead of
    // standing for the nearest track. The first argument plays no part.
    bool machineRunsOnTrack(int, int track) const override
    {
        return track >= 0 && track < Quillon2AudioProcessor::kTracks;
    }
    std::unique_ptr<juce::Button> createPadButton(int track) override
    {
        return std::make_unique<juce::TextButton>(getTrackShortName(track));
    }

private:
    // Pulls a number outside the kit to its nearest end: -1 becomes 0, so its short name is "TRK
    // 1".
    static int kitTrack(int track) { return std::clamp(track, 0, Quillon2AudioProcessor::kTracks - 1); }

    Quillon2AudioProcessor& processor;
    foundation::SafeChangeBroadcaster settingsBroadcaster;
};

// The processor with the stand-in.
class StandInQuillon2Processor : public Quillon2AudioProcessor
{
public:
    using Quillon2AudioProcessor::Quillon2AudioProcessor;
    editor_core::ComponentsModelInterface* getComponentsModel() override { return &componentsModel; }

private:
    // Built after the base class, so the reference it stores is to a processor whose base part
    // already exists.
    StandInComponentsModel componentsModel{*this};
};
} // namespace linqora::quillon2::testing
