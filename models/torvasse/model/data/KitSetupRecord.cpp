/*
 * Converts the kit setup record to and from its 23 stored bytes, both directions using the same
 * offsets so that they stay in step.
 */
#include "models/torvasse/model/data/KitSetupRecord.h"

#include "foundation/BigEndian.h"

#include <algorithm>

namespace linqora::torvasse::Torvasse
{
namespace
{
constexpr size_t kSceneAt = KitSetupRecord::kNameBytes;
// The name fills bytes 0 to 15 and the scene byte 16, so the masks start at 17, 19 and 21.
constexpr size_t kMasksAt = kSceneAt + 1;
} // namespace

std::array<uint8_t, KitSetupRecord::kBytes> KitSetupRecord::toBigEndian() const
{
    std::array<uint8_t, kBytes> bytes{};
    std::copy(name.begin(), name.end(), bytes.begin());
    // No scene, -1, is stored as 0xFF; the signed cast in fromBigEndian restores it.
    bytes[kSceneAt] = static_cast<uint8_t>(activeScene);
    foundation::writeBigEndian16(&bytes[kMasksAt], muteFromMainMask);
    foundation::writeBigEndian16(&bytes[kMasksAt + 2], muteFromFxMask);
    foundation::writeBigEndian16(&bytes[kMasksAt + 4], retrigAlwaysActiveMask);
    return bytes;
}

// The length is not checked: the caller must supply kBytes bytes.
KitSetupRecord KitSetupRecord::fromBigEndian(const uint8_t* bytes)
{
    KitSetupRecord record;
    std::copy_n(bytes, kNameBytes, record.name.begin());
    record.activeScene = static_cast<int8_t>(bytes[kSceneAt]);
    record.muteFromMainMask = foundation::readBigEndian16(bytes + kMasksAt);
    record.muteFromFxMask = foundation::readBigEndian16(bytes + kMasksAt + 2);
    record.retrigAlwaysActiveMask = foundation::readBigEndian16(bytes + kMasksAt + 4);
    return record;
}
} // namespace linqora::torvasse::Torvasse
