#pragma once

// The kit loaded on the unit: its name, the track levels, the pattern mutes,
// the layer and choke masks and the retrigger mask. It owns the twelve track
// sounds and the FX track, so every track's data is reached through it.
//
// Track levels and pattern mutes go to the unit as realtime entries (kind 14,
// kind 37 for the pattern mutes); the name and masks as the kit setup record.

#include "models/pembrak/model/FxDataObject.h"
#include "models/pembrak/model/SoundDataObject.h"

#include <array>
#include <memory>
#include <vector>

namespace linqora::pembrak::Wembel
{
// The kit setup record (68 bytes, big-endian): the name in the unit's
// character set, zero-ended when shorter than 16 bytes, then thirteen layer
// and thirteen choke masks.
struct KitSetupRecord
{
    static constexpr uint8_t kRecordType = 15;
    static constexpr int kBytes = 68;
    static constexpr int kNameBytes = 16;
    static constexpr int kMasks = 13;

    std::array<uint8_t, kNameBytes> name{};
    std::array<uint16_t, kMasks> layerMasks{};
    std::array<uint16_t, kMasks> chokeMasks{};

    std::array<uint8_t, kBytes> toBigEndian() const;
};

// "TRK 1" .. "TRK 12" for tracks 0..11, "FX" for 12, empty otherwise.
juce::String getTrackShortName(int track);

class Kit : public WembelDataObject
{
public:
    static constexpr int kTracks = 12;
    static constexpr uint8_t kEntryKind = 14;
    static constexpr uint8_t kPatternMuteKind = 37;

    // Builds the FX track, then the twelve sounds, then its own parameters.
    Kit(editor_core::AsyncIoProcessor& io, Hooks hooks = {});
    ~Kit() override;

    // 12 gives the FX track; any other index is clamped to a sound 0..11.
    WembelDataObject& getTrackDataObject(int track);
    Sound& getSound(int track);
    const Sound& getSound(int track) const;
    Fx& getFx() noexcept { return fx; }
    const Fx& getFx() const noexcept { return fx; }
    // The short name, with " - " and the sound's name for a sound track.
    juce::String getTrackLabel(int track) const;

    bool transmitValueToMachine(const juce::Identifier& id, int value) override;
    bool transmitToMachine(const juce::Identifier& id) override;

    // The record as the kit's values give it now; none without a name.
    std::optional<KitSetupRecord> makeKitSetupRecord() const;
    bool transmitKitSetup();

    // The decoded kit's name, levels, masks, sounds and FX block, without
    // telling the host.
    bool updateFromKitRecord(const kit_t& kit);

private:
    // Declared before the FX track so that it goes after it, and filled in
    // the constructor's body so that the FX track is built first.
    std::vector<std::unique_ptr<Sound>> sounds;
    editor_core::StoppedFirst<Fx> fx;
};
} // namespace linqora::pembrak::Wembel
