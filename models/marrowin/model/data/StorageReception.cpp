/*
 * Hands raw payload bytes to foundation templates, each call giving a record type, a label and the
 * conversion to apply. The kit, sound and effect block converters also pass a version offset and a
 * layout list, so the layout is picked at run time. The project settings and the sound setup have
 * one layout fixed at compile time, and the voice configuration is copied as bytes. No state is
 * kept between calls.
 */
#include "models/marrowin/model/data/StorageReception.h"

#include "foundation/RecordReception.h"
#include "models/marrowin/model/data/StorageByteOrder.h"

#include <cstring>

namespace linqora::marrowin::Marrowin
{
namespace
{
// Versions that share their bytes share a layout; each version still names
// its own.
using KitLayouts = foundation::LayoutsByVersion<kitStorage_v0_t, kitStorage_v1_t, kitStorage_v2_t, kitStorage_v3_t,
                                                kitStorage_v4_t, kitStorage_v5_t, kitStorage_v6_t, kitStorage_v7_t,
                                                kitStorage_v8_t, kitStorage_v9_t, kitStorage_v10_t,
                                                kitStorage_v11_t>;
using SoundLayouts = foundation::LayoutsByVersion<soundStorage_v0_t, soundStorage_v1_t, soundStorage_v2_t,
                                                  soundStorage_v3_t, soundStorage_v4_t, soundStorage_v5_t,
                                                  soundStorage_v6_t>;
using FxLayouts = foundation::LayoutsByVersion<fxSetupStorage_v0_t, fxSetupStorage_v1_t, fxSetupStorage_v2_t>;

// Wraps the overloaded swapByteOrder in one generic object, because an overload set cannot itself
// be passed as a template argument's value; the overload is chosen for each layout where the
// lambda is called.
constexpr auto swap = [](const auto& source, auto& destination) { swapByteOrder(source, destination); };
} // namespace

// KitLayouts names the layouts in order from version 0 to 11, so a new version belongs at the end
// and none may be left out, even when it shares its bytes with the one before.
std::shared_ptr<kitStorageContainer_t> convertKitStorageContainer(const uint8_t* payload, size_t length)
{
    return foundation::receiveVersionedRecord<kitStorageContainer_t>(
        payload, length, "kit", kitStorageContainer_t::kVersionOffset, KitLayouts{}, swap);
}

std::shared_ptr<soundStorageContainer_t> convertSoundStorageContainer(const uint8_t* payload, size_t length)
{
    return foundation::receiveVersionedRecord<soundStorageContainer_t>(
        payload, length, "sound", soundStorageContainer_t::kVersionOffset, SoundLayouts{}, swap);
}

std::shared_ptr<fxSetupStorageContainer_t> convertFxSetupStorageContainer(const uint8_t* payload, size_t length)
{
    return foundation::receiveVersionedRecord<fxSetupStorageContainer_t>(
        payload, length, "effect block", fxSetupStorageContainer_t::kVersionOffset, FxLayouts{}, swap);
}

std::shared_ptr<LqAsyncKitVoiceConfigData> convertKitVoiceConfigData(const uint8_t* payload, size_t length)
{
    // No swap is passed, since single bytes have no order to convert.
    return foundation::receiveBytes(payload, length, sizeof(LqAsyncKitVoiceConfigData), "voice configuration",
                                    [](const uint8_t* bytes) {
                                        // The record owns its own copy, so it does not depend on
                                        // the payload's lifetime.
                                        auto record = std::make_shared<LqAsyncKitVoiceConfigData>();
                                        std::memcpy(record.get(), bytes, sizeof *record);
                                        return record;
                                    });
}

std::shared_ptr<projectSettingsStorage_v7_t> receiveProjectSettings(const uint8_t* payload, size_t length)
{
    return foundation::receiveLayout<projectSettingsStorage_v7_t>(payload, length, "project settings", swap);
}

std::shared_ptr<LqAsyncSoundSetupData> receiveSoundSetup(const uint8_t* payload, size_t length)
{
    return foundation::receiveLayout<LqAsyncSoundSetupData>(payload, length, "sound setup", swap);
}
} // namespace linqora::marrowin::Marrowin
