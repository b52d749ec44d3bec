#pragma once

// The kit setup record (type 15): the kit's name, its active scene and three
// track masks in 23 bytes, the masks big-endian. The Kit sends it when one of
// them is edited and reads it back when the unit reports a change of one.

#include <array>
#include <cstdint>

namespace linqora::torvasse::Torvasse
{
struct KitSetupRecord
{
    static constexpr int kNameBytes = 16;
    // The name, the scene and the three masks.
    static constexpr int kBytes = kNameBytes + 1 + 3 * 2;
    static constexpr uint8_t kRecordType = 15;

    std::array<uint8_t, kNameBytes> name{}; // the unit's character set, zero-padded
    int8_t activeScene = -1;
    uint16_t muteFromMainMask = 0;
    uint16_t muteFromFxMask = 0;
    uint16_t retrigAlwaysActiveMask = 0;

    std::array<uint8_t, kBytes> toBigEndian() const;
    // The record in the first kBytes bytes as the unit sends them.
    static KitSetupRecord fromBigEndian(const uint8_t* bytes);

    bool operator==(const KitSetupRecord&) const = default;
};
} // namespace linqora::torvasse::Torvasse
