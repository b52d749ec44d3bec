/*
 * Turns the payload of a record read into a host-order record held by a shared pointer, or into
 * nothing when reception refuses it. Kits and sounds come in several layouts, so their version
 * word picks an entry of a type list, while project settings and sound setups go straight to their
 * one layout. All four functions hand the same swap object to the foundation's templates.
 */
#include "models/pembrak/model/data/StorageReception.h"

#include "foundation/RecordReception.h"
#include "models/pembrak/model/data/StorageByteOrder.h"

namespace linqora::pembrak
{
namespace
{
namespace W = Wembel;

// Kit layouts 0..2, 4..6 and 7..9 share their bytes, but each kit version
// holds its own sound layout, and the sound layouts differ in which setup
// bytes are reserved.
using KitLayouts = foundation::LayoutsByVersion<W::kitStorage_v0_t, W::kitStorage_v0_t, W::kitStorage_v0_t,
                                                W::kitStorage_v3_t, W::kitStorage_v4_t, W::kitStorage_v5_t,
                                                W::kitStorage_v6_t, W::kitStorage_v7_t, W::kitStorage_v8_t,
                                                W::kitStorage_v9_t, W::kitStorage_v10_t, W::kitStorage_v11_t>;
using SoundLayouts = foundation::LayoutsByVersion<W::soundStorage_v0_t, W::soundStorage_v1_t, W::soundStorage_v2_t,
                                                  W::soundStorage_v3_t, W::soundStorage_v4_t, W::soundStorage_v5_t,
                                                  W::soundStorage_v6_t, W::soundStorage_v7_t>;

// An overload set cannot be passed as an argument by its name. This generic lambda can, and it
// picks the overload from the layout type it is called with; it also drops the reference that the
// whole-transaction overloads answer.
constexpr auto swap = [](const auto& source, auto& destination) { W::swapByteOrder(source, destination); };
} // namespace

std::shared_ptr<Wembel::kitStorageContainer_t> receiveKitStorage(const uint8_t* payload, size_t length)
{
    return foundation::receiveVersionedRecord<Wembel::kitStorageContainer_t>(payload, length, "kit", 0, KitLayouts{},
                                                                             swap);
}

std::shared_ptr<Wembel::soundStorageContainer_t> receiveSoundStorage(const uint8_t* payload, size_t length)
{
    // A sound begins with a header word, so reading the version at offset 0, as for kits, would
    // take the header for it.
    return foundation::receiveVersionedRecord<Wembel::soundStorageContainer_t>(
        payload, length, "sound", Wembel::soundStorageContainer_t::kVersionOffset, SoundLayouts{}, swap);
}

std::shared_ptr<Wembel::projectSettingsStorage_v3_t> receiveProjectSettings(const uint8_t* payload, size_t length)
{
    return foundation::receiveLayout<Wembel::projectSettingsStorage_v3_t>(payload, length, "project settings", swap);
}

std::shared_ptr<LqAsyncSoundSetupData> receiveSoundSetup(const uint8_t* payload, size_t length)
{
    return foundation::receiveLayout<LqAsyncSoundSetupData>(payload, length, "sound setup", swap);
}
} // namespace linqora::pembrak
