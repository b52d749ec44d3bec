#include "models/quillon2/model/Quillon2ComponentsModel.h"

#include "models/quillon2/model/Quillon2AudioProcessor.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"
#include "models/quillon2/model/data/ParameterMaps.h"

#include <algorithm>

namespace linqora::quillon2
{
namespace
{
constexpr int kTracks = Quillon2AudioProcessor::kTracks;

int kitTrack(int track) { return std::clamp(track, 0, kTracks - 1); }

class Quillon2ComponentsModel final : public editor_core::ComponentsModelInterface
{
public:
    explicit Quillon2ComponentsModel(Quillon2AudioProcessor& owner) : processor(owner) {}

    int getNumTracks() const override { return kTracks; }
    juce::String getTrackShortName(int track) const override { return "TRK " + juce::String(kitTrack(track) + 1); }
    editor_core::MachineDataObject& getTrackSound(int track) override
    {
        return processor.getKit().getSound(kitTrack(track));
    }
    editor_core::MachineDataObject& getSettings() override { return processor.getSettings(); }
    // The settings announce each stored slot and, last, the whole record.
    foundation::SafeChangeBroadcaster& getSettingsBroadcaster() override
    {
        return static_cast<torvasse::SampleSlotIfc&>(processor.getSettings());
    }
    const Identifiers& getIdentifiers() const override
    {
        // Built on first use: the identifiers are another file's statics.
        static const Identifiers ids{Sound_Name, Sound_Tags, Settings_ActiveEditTrack};
        return ids;
    }
    editor_core::SoundPool& getSoundPool() override { return processor.getQuillon2Interface().getSoundPool(); }
    editor_core::SoundLibrary& getSoundLibrary() override
    {
        return processor.getQuillon2Interface().getSoundLibrary();
    }
    bool machineRunsOnTrack(int machineType, int track) const override
    {
        return machineType >= 0 && machineType < kMachineTypeCount && track >= 0 && track < kTracks;
    }
    std::unique_ptr<juce::Button> createPadButton(int track) override
    {
        return std::make_unique<juce::TextButton>(getTrackShortName(track));
    }

private:
    Quillon2AudioProcessor& processor;
};
} // namespace

std::unique_ptr<editor_core::ComponentsModelInterface> makeQuillon2ComponentsModel(Quillon2AudioProcessor& processor)
{
    return std::make_unique<Quillon2ComponentsModel>(processor);
}
} // namespace linqora::quillon2
