#pragma once

// The unit's stored presets as the Solvenar family's editor sees them:
// the slot commands (store the current preset in a slot, load a slot, clear
// the current preset, and the unit's command 66 on a slot) as a face of
// their own, the header-only transaction each becomes, and the pool that
// mirrors the names of the stored presets.
//
// Threads: the commands on the caller's thread (the message thread), each
// serialised on the channel's write lock; the pool's listing is replaced on
// a job thread under the pool's lock and read on the message thread.

#include "editor/core/AsyncIoProcessor.h"
#include "editor/core/SoundPool.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace linqora::solvenar
{
class PresetSlotIfc
{
public:
    static constexpr uint8_t kSlotCommand66 = 66;
    static constexpr uint8_t kLoadCommand = 67;
    static constexpr uint8_t kStoreCommand = 68;
    // The argument of a clear: no slot.
    static constexpr uint16_t kNoSlot = 0xFFFF;

    virtual ~PresetSlotIfc() = default;

    // Each answers whether its transaction was written and flushed.
    virtual bool storePreset(int slot) = 0;
    virtual bool loadPreset(int slot) = 0;
    virtual bool clearPreset() = 0;
    virtual bool sendPresetSlotCommand66(int slot) = 0;
    // Reads the list of stored presets again.
    virtual void updatePresetListAsync() = 0;
};

// One header-only transaction on the record channel: the command, the
// preset item as sub-command and the argument, under the next transaction
// number.
bool writePresetSlotCommand(editor_core::AsyncIoProcessor& io, uint8_t command, uint8_t presetItem,
                            uint16_t argument);

// A stored name: its bytes up to the first zero, at most `length`, from the
// unit's character set.
juce::String storedPresetName(const char* bytes, size_t length);

class PresetPool : public editor_core::SoundPoolCommon
{
public:
    // Room for the unit's count of stored presets.
    PresetPool(PresetSlotIfc& slots, int slotCount);
    ~PresetPool() override;

    PresetSlotIfc& getSlots() const noexcept { return slots; }

    // Entry n names slot n: occupied, no flag, kind -1, the name, no tags; the
    // entries past the names are left as they were. Then the empty identifier
    // is broadcast.
    void applyNames(const std::vector<juce::String>& names);

private:
    PresetSlotIfc& slots;
};
} // namespace linqora::solvenar
