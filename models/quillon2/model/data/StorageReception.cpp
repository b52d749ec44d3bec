/*
 * Turns the raw bytes of a kit, sound or project settings reply into a host-order record. Each
 * function hands the payload to the foundation's reception code, together with the layouts it may
 * have and the callable that converts the bytes. Nothing is upgraded here, so a kit or sound comes
 * out in the version it arrived in.
 */
#include "models/quillon2/model/data/StorageReception.h"

#include "foundation/RecordReception.h"
#include "models/quillon2/model/data/StorageByteOrder.h"

namespace linqora::quillon2
{
namespace
{
namespace F = Ferrowane;

using KitLayouts = foundation::LayoutsByVersion<F::kitStorage_v0_t, F::kitStorage_v1_t, F::kitStorage_v2_t,
                                                F::kitStorage_v3_t, F::kitStorage_v4_t>;
using SoundLayouts = foundation::LayoutsByVersion<F::soundStorage_v0_t, F::soundStorage_v1_t, F::soundStorage_v2_t,
                                                  F::soundStorage_v3_t>;

// An overload set cannot be passed as an argument; this generic lambda can, and it picks the
// swapByteOrder overload from the layout's type.
constexpr auto swap = [](const auto& source, auto& destination) { F::swapByteOrder(source, destination); };
} // namespace

std::shared_ptr<Ferrowane::kitStorageContainer_t> receiveKitStorage(const uint8_t* payload, size_t length)
{
    // A layout's position in KitLayouts is its version number, so the order of that list matters.
    return foundation::receiveVersionedRecord<Ferrowane::kitStorageContainer_t>(
        payload, length, "kit", Ferrowane::kitStorageContainer_t::kVersionOffset, KitLayouts{}, swap);
}

std::shared_ptr<Ferrowane::soundStorageContainer_t> receiveSoundStorage(const uint8_t* payload, size_t length)
{
    return foundation::receiveVersionedRecord<Ferrowane::soundStorageContainer_t>(
        payload, length, "sound", Ferrowane::soundStorageContainer_t::kVersionOffset, SoundLayouts{}, swap);
}

std::shared_ptr<Ferrowane::projectSettingsStorage_v1_t> receiveProjectSettings(const uint8_t* payload,
                                                                               size_t length)
{
    return foundation::receiveLayout<Ferrowane::projectSettingsStorage_v1_t>(payload, length, "project settings",
                                                                            swap);
}
} // namespace linqora::quillon2
