#pragma once

// The Marrowin's effect block: chorus, delay, reverb, the external inputs
// with their sends, master overdrive and pattern volume. Each value goes to
// the unit as an entry of kind 8 with index 8 and 8 as the key's first word;
// the block has no whole-record write.
//
// The global mode mask (the settings') says which groups the unit takes from
// the project instead of the kit: a kit read fills only the others, and the
// settings read fills the global ones (setGroupsFromSlots). A value for a
// slot goes to every parameter registered on it (the linked and the single
// inputs share slots 39..47).

#include "models/marrowin/model/MarrowinDataObject.h"
#include "models/marrowin/model/data/StorageLayouts.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace linqora::marrowin::Marrowin
{
// The effect groups by the global mode mask's bit that makes them global;
// the pattern volume (slot 51) is never global.
enum FxGroupBit : int
{
    kGlobalMaster = 0x02,
    kGlobalChorus = 0x04,
    kGlobalDelay = 0x08,
    kGlobalReverb = 0x10,
    kGlobalOverdrive = 0x20,
};

struct FxGroup
{
    int bit;
    int firstSlot;
    int lastSlot;
};

// Chorus, delay, reverb, master, overdrive: the order in which a read fills them.
std::span<const FxGroup> fxGroups();
constexpr int kPatternVolumeSlot = 51;

class Fx : public MarrowinDataObject
{
public:
    static constexpr uint8_t kEntryKind = 8;
    static constexpr uint32_t kEntryIndex = 8;
    static constexpr uint16_t kEntryFirstWord = 8;
    static constexpr int kTrackIndex = 8;

    explicit Fx(editor_core::AsyncIoProcessor& io, Hooks hooks = {});
    ~Fx() override;

    std::optional<int> getTrackIndex() const override { return kTrackIndex; }
    bool transmitValueToMachine(const juce::Identifier& id, int value) override;
    // A table parameter's current value; anything else sends nothing.
    bool transmitToMachine(const juce::Identifier& id) override;

    // The parameters registered on a slot, each set to the value, without
    // telling the host.
    void setSlot(int slot, int16_t value);
    // An effect record's values, indexed by slot: every group whose bit is
    // clear in the global mode mask, then the pattern volume.
    void updateFromSlots(std::span<const int16_t> valuesBySlot, int globalModeMask);
    // The effect record of a kit read, the same way. Always true.
    bool updateFromDevice(const fx_t& record, int globalModeMask);

private:
    // Fixed at construction; read without the lock.
    std::array<std::vector<juce::Identifier>, kSlotCount> idsBySlot;
};
} // namespace linqora::marrowin::Marrowin
