#pragma once

// The kit active on the unit and its FX track.
//
// The kit holds its name, the level and pattern mute of each of the sixteen
// tracks, the sixteen track sounds and the FX track. A level goes to the unit
// as an entry of kind 15 and a pattern mute as one of kind 45, both with
// index 0 and the track as the key's first word; the name goes as the
// 80-byte kit setup record, upper-cased and cut to 16 bytes. The FX track's
// values go as entries of kind 9 with index 16 (the FX track) and 16 as the
// key's first word; its compressor routing mask, which has no row, goes as a
// 4-byte record of its own.
//
// A kit record read from the unit overwrites the name, the levels, the
// sounds and every FX value the FX track registers; the LFO entries of the
// FX block and its last value are not the FX track's and are skipped.
// Nothing is cleared first, and the values arrive without echo to the unit.

#include "models/quillon2/model/common/Quillon2DataObject.h"
#include "models/quillon2/model/data/StorageLayouts.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace linqora::quillon2::Ferrowane
{
class Sound;

class Fx : public Quillon2DataObject
{
public:
    static constexpr uint8_t kEntryKind = 9;
    static constexpr uint32_t kEntryIndex = 16;
    static constexpr uint16_t kEntryFirstWord = 16;
    // The compressor routing mask's record: type 10, argument 16, the mask
    // as one big-endian 32-bit word.
    static constexpr uint8_t kRoutingMaskRecordType = 10;
    static constexpr uint16_t kRoutingMaskRecordArgument = 16;

    explicit Fx(editor_core::AsyncIoProcessor& io, Hooks hooks = {});
    ~Fx() override;

    std::optional<int> getTrackIndex() const override;
    bool transmitValueToMachine(const juce::Identifier& id, int value) override;
    bool transmitToMachine(const juce::Identifier& id) override;
    // The destination lists' groups: None, Chorus, Delay, Reverb, Ext-in,
    // then the compressor's and the master's (both titled Master).
    std::vector<ParameterGroup> getParameterGroups(const juce::Identifier& id, int n) const override;

    // Stores the FX block of a kit record: each block index whose row this
    // object registers.
    void updateFromBlock(const int16_t (&block)[kBlockValues]);
};

class Kit : public Quillon2DataObject
{
public:
    static constexpr uint8_t kTrackEntryKind = 15;
    static constexpr uint8_t kPatternMuteEntryKind = 45;
    // The kit setup record (name and two arrays the editor leaves zero).
    static constexpr uint8_t kKitSetupRecordType = 16;
    static constexpr int kNameBytes = 16;

    explicit Kit(editor_core::AsyncIoProcessor& io, Hooks hooks = {});
    ~Kit() override;

    // Track 0..15; a track outside is taken as the nearest.
    Sound& getSound(int track);
    const Sound& getSound(int track) const;
    Fx& getFx() noexcept { return fx; }
    const Fx& getFx() const noexcept { return fx; }

    bool transmitValueToMachine(const juce::Identifier& id, int value) override;
    // A table parameter's current value as an entry; anything else (the
    // name) as the kit setup record.
    bool transmitToMachine(const juce::Identifier& id) override;

    // The name as the kit setup record; false when no name is stored, else
    // whether the record was written.
    bool sendKitSetup();

    // Applies a kit record in host order; always true.
    bool updateFromDevice(const kit_t& record);

private:
    editor_core::StoppedFirst<Fx> fx;
    std::vector<std::unique_ptr<Sound>> sounds;
};

// Whether the identifier is one of the kit's sixteen pattern mutes.
bool isPatternMuteIdentifier(const juce::Identifier& id);
} // namespace linqora::quillon2::Ferrowane
