#pragma once

// The sound of one of the Marrowin II's sixteen tracks: which machine plays
// (FM tone, wavetone, FM drum, swarmer or MIDI) and which filter type shapes
// it, play mode and portamento, the parameters of every machine and filter
// type side by side (only the current ones are live on the unit; the others
// keep their values so that a machine change shows the right page at once),
// amp, filter envelope, three LFOs, sends and distortion, and the four
// modulation slots of six controller sources.
//
// A table parameter goes to the unit as one entry of kind 5 with the track
// as index and first word; everything else goes as the whole 125-byte sound
// setup record, not at all while one of its required values is missing.

#include "models/marrowin2/model/Marrowin2DataObject.h"
#include "models/marrowin2/model/data/StorageLayouts.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace linqora::marrowin2::Ferrowane
{
// The unit's stored position of each destination slot 0..100 (the lowest
// stored word on that slot; 0 for slot 0): what the setup record carries.
std::span<const uint8_t> soundDestinationCodes();

class Sound : public Marrowin2DataObject
{
public:
    static constexpr uint8_t kEntryKind = 5;
    static constexpr uint8_t kSetupRecordType = 6;
    static constexpr int kLastRow = kParameterCount - 1;

    // The track is clamped to 0..15.
    Sound(editor_core::AsyncIoProcessor& io, int track, Hooks hooks = {});
    ~Sound() override;

    int getTrack() const noexcept { return track; }
    std::optional<int> getTrackIndex() const override { return track; }

    // An LFO's start phase is named after its slew while the LFO runs its
    // random waveform.
    juce::String getParameterName(const juce::Identifier& id) const override;
    // The parameter a destination value names for the current machine and
    // filter type.
    juce::String getDestinationName(const juce::Identifier& id) const override;
    bool transmitValueToMachine(const juce::Identifier& id, int value) override;
    // A table parameter's current value as an entry; anything else as the
    // sound setup record.
    bool transmitToMachine(const juce::Identifier& id) override;
    const ModulationSources& getModulationSources() const override;
    std::vector<juce::Identifier> getModulationSlotIds(int sourceKey) const override;
    // The nine destination groups, whatever the destination parameter.
    std::vector<ParameterGroup> getParameterGroups(const juce::Identifier& id, int n) const override;
    std::vector<ParameterGroup> getModulationGroups() const;

    // The setup record as the sound's values give it now, in host order;
    // none when the tags, name, machine type, filter type, velocity mode or
    // a modulation slot has no value.
    std::optional<LqAsyncSoundSetupData> makeSetupRecord() const;
    // The unit's setup record (host order), without telling the host.
    void applySetup(const LqAsyncSoundSetupData& record);
    // A sound read from the unit, without telling the host. Always true.
    bool updateFromDevice(const SoundRecord& sound);

protected:
    // A row outside 0..320 is taken as row 0.
    void registerSoundParameter(const juce::Identifier& id, int row, bool exposedToHost,
                                std::optional<int> index = std::nullopt);

private:
    void setNameFromDevice(const char* bytes, size_t capacity);

    const int track;
};
} // namespace linqora::marrowin2::Ferrowane
