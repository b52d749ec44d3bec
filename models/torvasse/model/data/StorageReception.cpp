/*
 * Turns payload bytes in the unit's byte order into host-order records, with the length check and
 * the copying left to the foundation's helpers. Kits, sounds and FX setups go into a container,
 * their layout picked by the version word in the payload; most other records name one fixed
 * layout, while the kit setup and the session id are built from the bytes by a function of their
 * own. Nothing is kept between calls, and no upgrade happens here, so a container comes back at
 * the version it arrived with.
 */
#include "models/torvasse/model/data/StorageReception.h"

#include "foundation/RecordReception.h"
#include "models/torvasse/model/data/StorageByteOrder.h"

namespace linqora::torvasse
{
using namespace Torvasse;

namespace
{
using KitLayouts = foundation::LayoutsByVersion<kitStorage_v0_t, kitStorage_v1_t, kitStorage_v2_t, kitStorage_v3_t,
                                                kitStorage_v4_t, kitStorage_v5_t, kitStorage_v6_t>;
using SoundLayouts = foundation::LayoutsByVersion<soundStorage_v0_t, soundStorage_v1_t, soundStorage_v2_t,
                                                  soundStorage_v3_t, soundStorage_v4_t>;
using FxLayouts = foundation::LayoutsByVersion<fxSetupStorage_v0_t>;

// Taken from version 0 but needed before the version is known, so the later sound layouts have to
// keep the word at this same offset.
constexpr size_t kSoundVersionOffset = offsetof(soundStorage_v0_t, version);

// A generic lambda, because swapByteOrder is called with a different pair of types for each layout
// and its bare name could not be passed as one argument.
constexpr auto swap = [](const auto& source, auto& destination) { swapByteOrder(source, destination); };
} // namespace

std::shared_ptr<kitStorageContainer_t> receiveKitStorage(const uint8_t* payload, size_t length)
{
    return foundation::receiveVersionedRecord<kitStorageContainer_t>(payload, length, "kit", 0, KitLayouts{}, swap);
}

std::shared_ptr<soundStorageContainer_t> receiveSoundStorage(const uint8_t* payload, size_t length)
{
    return foundation::receiveVersionedRecord<soundStorageContainer_t>(payload, length, "sound", kSoundVersionOffset,
                                                                       SoundLayouts{}, swap);
}

std::shared_ptr<fxSetupStorageContainer_t> receiveFxSetupStorage(const uint8_t* payload, size_t length)
{
    return foundation::receiveVersionedRecord<fxSetupStorageContainer_t>(payload, length, "FX setup", 0, FxLayouts{},
                                                                         swap);
}

std::shared_ptr<perfParamStorage_v0_t> receivePerformanceSetup(const uint8_t* payload, size_t length)
{
    return foundation::receiveLayout<perfParamStorage_v0_t>(payload, length, "performance setup", swap);
}

std::shared_ptr<sceneStorage_v0_t> receiveSceneSetup(const uint8_t* payload, size_t length)
{
    return foundation::receiveLayout<sceneStorage_v0_t>(payload, length, "scene setup", swap);
}

std::shared_ptr<projectGlobalsStorage_v2_t> receiveGlobalSlot(const uint8_t* payload, size_t length)
{
    return foundation::receiveLayout<projectGlobalsStorage_v2_t>(payload, length, "global slot", swap);
}

std::shared_ptr<projectSettingsStorage_v3_t> receiveProjectSettings(const uint8_t* payload, size_t length)
{
    return foundation::receiveLayout<projectSettingsStorage_v3_t>(payload, length, "project settings", swap);
}

std::shared_ptr<LqAsyncSoundSetupData> receiveSoundSetup(const uint8_t* payload, size_t length)
{
    return foundation::receiveLayout<LqAsyncSoundSetupData>(payload, length, "sound setup", swap);
}

std::shared_ptr<KitSetupRecord> receiveKitSetup(const uint8_t* payload, size_t length)
{
    // Decoded from the big-endian bytes straight into the record, without the swap; kBytes has to
    // cover what fromBigEndian reads.
    return foundation::receiveBytes(payload, length, KitSetupRecord::kBytes, "kit setup", [](const uint8_t* bytes) {
        return std::make_shared<KitSetupRecord>(KitSetupRecord::fromBigEndian(bytes));
    });
}

std::shared_ptr<TotalRecallSessionId> receiveTotalRecallSessionId(const uint8_t* payload, size_t length)
{
    return foundation::receiveBytes(payload, length, sizeof(uint32_t), "total recall session id",
                                    [](const uint8_t* bytes) {
                                        // The four bytes are joined as a big-endian number, so 00
                                        // 00 01 02 gives 258 whatever the host's byte order.
                                        return std::make_shared<TotalRecallSessionId>(
                                            TotalRecallSessionId{foundation::readBigEndian32(bytes)});
                                    });
}
} // namespace linqora::torvasse
