#include "models/quillon/model/QuillonComponentsModel.h"

#include "models/quillon/model/QuillonAudioProcessor.h"
#include "models/quillon/model/data/MachineTypes.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::quillon
{
namespace
{
constexpr int kTracks = QuillonAudioProcessor::kTracks;

int audioTrack(int track) { return std::clamp(track, 0, kTracks - 1); }

class QuillonComponentsModel final : public editor_core::ComponentsModelInterface
{
public:
    explicit QuillonComponentsModel(QuillonAudioProcessor& owner) : processor(owner) {}

    int getNumTracks() const override { return kTracks; }
    juce::String getTrackShortName(int track) const override { return "TRK " + juce::String(audioTrack(track) + 1); }
    editor_core::MachineDataObject& getTrackSound(int track) override
    {
        return processor.getKit().getSound(audioTrack(track));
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
    editor_core::SoundPool& getSoundPool() override { return processor.getQuillonInterface().getSoundPool(); }
    editor_core::SoundLibrary& getSoundLibrary() override { return processor.getQuillonInterface().getSoundLibrary(); }
    bool machineRunsOnTrack(int machineType, int track) const override
    {
        return isMachineType(machineType) && track >= 0 && track < kTracks;
    }
    std::unique_ptr<juce::Button> createPadButton(int track) override
    {
        if (padFactory)
            return padFactory(track);
        return std::make_unique<juce::TextButton>(getTrackShortName(track));
    }

    void setPadFactory(QuillonPadFactory factory) { padFactory = std::move(factory); }

private:
    QuillonAudioProcessor& processor;
    QuillonPadFactory padFactory;
};
} // namespace

std::unique_ptr<editor_core::ComponentsModelInterface> makeQuillonComponentsModel(QuillonAudioProcessor& processor)
{
    return std::make_unique<QuillonComponentsModel>(processor);
}

void setQuillonPadFactory(QuillonAudioProcessor& processor, QuillonPadFactory factory)
{
    // The processor's model is always the one made above.
    static_cast<QuillonComponentsModel&>(*processor.getComponentsModel()).setPadFactory(std::move(factory));
}
} // namespace linqora::quillon
