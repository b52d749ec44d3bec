#pragma once

// What the sound name strip's tests share: a Quillon processor without a
// unit that also offers the shared components' face, which the strip's tag
// panels read. The face here is the tests' own: the Quillon processor does
// not offer one yet.

#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/ComponentsModelInterface.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"
#include "models/quillon/model/QuillonAudioProcessor.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <memory>

namespace linqora::quillon::testing
{
// The kit's eight tracks and their sounds, the settings' edit track, the
// pool and the library; any listed sound runs on any track.
class SoundNameComponentsModel final : public editor_core::ComponentsModelInterface
{
public:
    explicit SoundNameComponentsModel(QuillonAudioProcessor& owner) : processor(owner) {}

    int getNumTracks() const override { return QuillonAudioProcessor::kTracks; }
    juce::String getTrackShortName(int track) const override { return "TRK " + juce::String(track + 1); }
    editor_core::MachineDataObject& getTrackSound(int track) override { return processor.getKit().getSound(track); }
    editor_core::MachineDataObject& getSettings() override { return processor.getSettings(); }
    foundation::SafeChangeBroadcaster& getSettingsBroadcaster() override { return settingsBroadcaster; }
    const Identifiers& getIdentifiers() const override
    {
        static const Identifiers ids{Sound_Name, Sound_Tags, Settings_ActiveEditTrack};
        return ids;
    }
    editor_core::SoundPool& getSoundPool() override { return processor.getQuillonInterface().getSoundPool(); }
    editor_core::SoundLibrary& getSoundLibrary() override { return processor.getQuillonInterface().getSoundLibrary(); }
    bool machineRunsOnTrack(int machineType, int track) const override
    {
        return machineType != 255 && track >= 0 && track < getNumTracks();
    }
    std::unique_ptr<juce::Button> createPadButton(int track) override
    {
        return std::make_unique<juce::TextButton>(getTrackShortName(track));
    }

private:
    QuillonAudioProcessor& processor;
    foundation::SafeChangeBroadcaster settingsBroadcaster;
};

class SoundNameProcessor : public QuillonAudioProcessor
{
public:
    using QuillonAudioProcessor::QuillonAudioProcessor;
    editor_core::ComponentsModelInterface* getComponentsModel() override { return &components; }

private:
    SoundNameComponentsModel components{*this};
};

struct SoundNameRig : editor_core::testing::ModelProcessorRig<SoundNameProcessor>
{
    SoundNameRig()
        : ModelProcessorRig(std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes()),
                            {juce::AudioProcessor::wrapperType_VST3}, QuillonAudioProcessor::Options{false})
    {
    }
};
} // namespace linqora::quillon::testing
