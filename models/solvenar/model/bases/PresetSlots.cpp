/*
 * Turns slot commands into header-only transactions and stored name bytes into the texts that the
 * preset pool lists.
 */
#include "models/solvenar/model/bases/PresetSlots.h"

#include "editor/core/DeviceCharacterSet.h"
#include "editor/core/TransmittingDataObject.h"

#include <algorithm>
#include <cstring>

namespace linqora::solvenar
{
bool writePresetSlotCommand(editor_core::AsyncIoProcessor& io, uint8_t command, uint8_t presetItem,
                            uint16_t argument)
{
    return io.channel(editor_core::kRecordChannel).writeHeaderOnlyTransaction(io.nextSeqNr(), command, presetItem,
                                                                             argument);
}

juce::String storedPresetName(const char* bytes, size_t length)
{
    // The search is bounded by the length because a name that fills its field has no closing zero;
    // all its bytes are then used.
    const auto* end = static_cast<const char*>(std::memchr(bytes, 0, length));
    const size_t used = end == nullptr ? length : static_cast<size_t>(end - bytes);
    return editor_core::fromDeviceCharacterSet(std::string(bytes, used));
}

PresetPool::PresetPool(PresetSlotIfc& presetSlots, int slotCount) : SoundPoolCommon(slotCount), slots(presetSlots) {}

PresetPool::~PresetPool() = default;

void PresetPool::applyNames(const std::vector<juce::String>& names)
{
    {
        const juce::ScopedLock scopedLock(lock);
        // The shorter of the two lists decides: 3 names in a pool of 10 entries rewrite entries 0
        // to 2.
        const size_t count = std::min(names.size(), entries.size());
        for (size_t slot = 0; slot < count; ++slot)
            entries[slot] = {true, false, -1, names[slot], 0};
    }
    // Sent after the inner block has released the lock, so the broadcast does not hold up a thread
    // waiting to read the entries.
    sendChangeMessage(juce::Identifier());
}
} // namespace linqora::solvenar
