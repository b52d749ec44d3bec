#pragma once

// The sound of one of the twelve tracks: name and tags, machine type, the
// parameters of every machine, filter, amplifier, two LFOs, six modulation
// sources of four slots each, portamento and play settings.
//
// Table parameters go to the unit as realtime entries of kind 5 for the
// track; everything else goes as the whole sound setup record, at most one a
// second ("soundBlob", on the object's clock): the first request is sent at
// once, later ones within the second leave one record with the newest state
// when the second is over.

#include "models/pembrak/model/WembelDataObject.h"
#include "models/pembrak/model/data/DecodedRecords.h"

#include <array>

namespace linqora::pembrak::Wembel
{
// The unit's own number of each destination code 0..53 in the setup
// record's modulation slots; 0 ("none", what the unit reports back for them)
// for any other code.
int modulationDestinationNumber(int destinationCode);
constexpr int kModulationDestinationCodes = 54;

// The sound setup record as the editor sends it (108 bytes, big-endian on
// the wire).
struct SoundSetupRecord
{
    static constexpr uint8_t kRecordType = 6;
    static constexpr int kBytes = 108;
    static constexpr int kNameBytes = 16;
    static constexpr int kSlotGroups = 6;
    static constexpr int kSlotsPerGroup = 4;

    struct Slot
    {
        uint16_t depth = 0;
        uint8_t destination = 0;
    };

    uint16_t track = 0;
    uint32_t tags = 0;
    std::array<uint8_t, kNameBytes> name{};
    uint8_t machineType = 0;
    uint8_t velocityVolMode = 0;
    uint8_t flags = 0;
    uint8_t filterKeyTracking = 0;
    uint8_t reserved = 0;
    uint8_t pitchBendDepth = 0;
    uint8_t transpose = 0;
    uint8_t playMode = 0;
    uint8_t monoNotePriority = 0;
    uint8_t portamentoAmount = 0;
    uint8_t portamentoType = 0;
    uint8_t portamentoStyle = 0;
    uint8_t portamentoSlope = 0;
    uint8_t portamentoGating = 0;
    // Velocity, pitch bend, mod wheel, breath, aftertouch, key tracking.
    std::array<std::array<Slot, kSlotsPerGroup>, kSlotGroups> slots{};

    std::array<uint8_t, kBytes> toBigEndian() const;
};

class Sound : public WembelDataObject
{
public:
    static constexpr uint8_t kEntryKind = 5;
    static constexpr int64_t kRecordIntervalMs = 1000;
    static constexpr int kFirstAnalogTrack = 8;

    // Source keys of the modulation map (2 is not used).
    enum SourceKey : int
    {
        kLfo1 = 0,
        kLfo2 = 1,
        kVelocity = 3,
        kPitchBend = 4,
        kModWheel = 5,
        kBreath = 6,
        kAftertouch = 7,
        kKeyTracking = 8,
    };

    // The track is clamped to 0..11.
    Sound(editor_core::AsyncIoProcessor& io, int track, Hooks hooks = {});
    ~Sound() override;

    int getTrack() const noexcept { return track; }

    juce::String getParameterName(const juce::Identifier& id) const override;
    std::optional<int> getTrackIndex() const override { return track; }
    // The parameter that the sound record's slot (value >> 8) holds for the
    // current machine type.
    juce::String getDestinationName(const juce::Identifier& id) const override;
    bool transmitValueToMachine(const juce::Identifier& id, int value) override;
    bool transmitToMachine(const juce::Identifier& id) override;
    const ModulationSources& getModulationSources() const override;
    std::vector<juce::Identifier> getModulationSlotIds(int sourceKey) const override;

    static const ModulationSourceMap& modulationSourceMap();

    // The record as the sound's values give it now; none when the tags,
    // the name, the machine type, the velocity mode or a slot has no value.
    std::optional<SoundSetupRecord> makeSetupRecord() const;

    // Four slots of a source (3..8) into the record's form; false when a
    // depth or destination has no value.
    bool getModulationSlots(int sourceKey, std::array<SoundSetupRecord::Slot, 4>& out) const;
    // Four decoded slots to a source's depths and destinations (code x 256).
    void setModulationSlots(int sourceKey, const modSlot_t* slots);

    // The decoded record's values, without telling the host; its slots go
    // through the maps of the record's own machine type.
    bool updateFromSoundRecord(const sound_t& sound);

private:
    void addModulationSourceParameters(int sourceKey, const juce::Identifier& sourceId);
    bool sendSetupRecord(const SoundSetupRecord& record);

    const int track;
};
} // namespace linqora::pembrak::Wembel
