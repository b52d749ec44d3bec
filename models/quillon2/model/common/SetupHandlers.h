#pragma once

// What the second-generation device interfaces do with two small setup
// records the unit sends: the FX track's setup (its compressor routing mask)
// and the pattern settings (the kit's pattern mutes). Both store without echo
// to the unit and without telling the host, as every value read from the
// unit: the values are the unit's already.

#include "editor/core/MachineDataObject.h"
#include "foundation/BigEndian.h"

#include <cstddef>
#include <cstdint>

namespace linqora::quillon2
{
// The FX setup record under the model's object type: the compressor routing
// mask, one big-endian 32-bit word.
template <uint8_t ObjectType>
struct LqAsyncFxSetupData
{
    static constexpr uint8_t kObjectType = ObjectType;
    static constexpr size_t kStoredBytes = 4;

    uint32_t routingMask = 0;

    static LqAsyncFxSetupData fromStored(const uint8_t* stored) noexcept
    {
        return {foundation::readBigEndian32(stored)};
    }
};

constexpr int kPatternMuteOn = 256;

// "FX_IdCompressorRoutingMask" of the FX object takes the mask (as a signed
// 32-bit value: every bit counts).
void applyFxSetup(editor_core::MachineDataObject& fx, uint32_t routingMask);

// "Kit_PatternTrackMute1" .. "Kit_PatternTrackMute16" of the kit: 256 where
// bit t of the mask is set for track t, else 0.
void applyPatternSettings(editor_core::MachineDataObject& kit, uint16_t muteMask);
} // namespace linqora::quillon2
