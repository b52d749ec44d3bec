#pragma once

// What every kit unit's processor builds and tears down alike, private data
// or none: the synth processor with the model's device interface, the host
// parameters (each track's sound as "T<n> ", the effect block as "FX ", the
// kit, the settings), the host's note channels 1..<tracks> given to the
// tracks, and the editor the factory makes. Destruction waits for every job
// first (the data objects the jobs use stay until every job has ended,
// however long that takes: a job dropped after a time-out would use them
// freed), once however many destructors of the class chain ask for it.
//
// Processor: the model's own class (its editor factory's argument). It may
// hide hostParameterSources() where its kit holds more than the tracks'
// sounds and the effect block, or counts the kit's and settings' parameters
// to a track of its own (kitHostParameterSources() builds the common part).
// Interface: its device interface, with kTracks, getKitObject() and
// getSettingsObject().
//
// Threads: as the synth processor's.

#include "editor/core/processor/ComponentsModelInterface.h"
#include "editor/core/processor/ModelProcessorParts.h"
#include "editor/core/processor/SynthAudioProcessor.h"
#include "foundation/GlobalPreferencesIfc.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace linqora::editor_core
{
template <typename Processor, typename Interface>
class KitProcessorBase : public SynthAudioProcessor
{
public:
    using EditorFactory = std::function<juce::AudioProcessorEditor*(Processor&)>;
    static constexpr int kTracks = Interface::kTracks;

    ~KitProcessorBase() override { shutdownOnce(); }

    auto& getKit() noexcept { return device.getKitObject(); }
    auto& getSettings() noexcept { return device.getSettingsObject(); }

    ComponentsModelInterface* getComponentsModel() override { return componentsModel.get(); }

    juce::AudioProcessorEditor* createEditor() override
    {
        return makeModelEditor(editorFactory, static_cast<Processor&>(*this));
    }
    bool hasEditor() const override { return true; }

    // The host parameters of a kit: each track's sound, the effect block on
    // its track, then the kit and the settings, whose parameters that name no
    // track of their own count as trackOfTheRest's.
    static std::vector<HostParameterSource> kitHostParameterSources(Interface& device, int fxTrack,
                                                                    int trackOfTheRest)
    {
        auto& kit = device.getKitObject();
        std::vector<HostParameterSource> sources;
        for (int track = 0; track < kTracks; ++track)
            sources.push_back({kit.getSound(track), track, "T" + juce::String(track + 1) + " "});
        sources.push_back({kit.getFx(), fxTrack, "FX "});
        sources.push_back({kit, trackOfTheRest, ""});
        sources.push_back({device.getSettingsObject(), trackOfTheRest, ""});
        return sources;
    }
    // What the processor registers unless it hides this: the kit's, the
    // rest on no track.
    static std::vector<HostParameterSource> hostParameterSources(Interface& device, int fxTrack)
    {
        return kitHostParameterSources(device, fxTrack, -1);
    }

protected:
    // The config is the model's, filled in.
    KitProcessorBase(Config config, std::shared_ptr<PluginState> pluginState,
                     std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                     std::unique_ptr<ProcessorDeviceLink> deviceLink, EditorFactory factory, int fxTrack)
        : SynthAudioProcessor(std::move(config), std::move(pluginState), std::move(preferences),
                              std::move(deviceLink)),
          device(dynamic_cast<Interface&>(*getModelInterface())),
          editorFactory(std::move(factory))
    {
        registerHostParameterPasses(Processor::hostParameterSources(device, fxTrack));
        // The host's notes of channels 1..<tracks> go to the unit's tracks.
        setNoteChannelRange(1, kTracks + 1);
    }

    // The first step of every destructor of the class chain, carried out by
    // the first that asks: no job is taken any more, the running ones are
    // asked to stop, and it returns once every job has ended, so that no job
    // outlives the interface and data objects it uses, which go with the
    // bases. afterJobs runs once the jobs have ended, before the weak
    // references are cleared.
    template <typename AfterJobs>
    void shutdownOnce(AfterJobs&& afterJobs)
    {
        std::call_once(shutdown, [this, &afterJobs] {
            stopJobsAndWait();
            afterJobs();
            clearWeakReferences();
        });
    }
    void shutdownOnce()
    {
        shutdownOnce([] {});
    }

    Interface& device;
    // The model's tag panel and sound browser face, where it has one.
    std::unique_ptr<ComponentsModelInterface> componentsModel;

private:
    EditorFactory editorFactory;
    std::once_flag shutdown;
};
} // namespace linqora::editor_core
