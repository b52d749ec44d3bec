/*
 * Turns a raw device payload into a typed record in host byte order. Each storage reader copies
 * the bytes into a fresh shared record and then swaps that record onto itself, so the caller's
 * payload is only read. A null result from the copy goes straight back to the caller. The kit name
 * takes a shorter path: it is plain characters, needs no swap and is returned by value.
 */
#include "models/quillon/model/data/StorageReception.h"

#include "foundation/BigEndian.h"
#include "foundation/RecordReception.h"
#include "models/quillon/model/data/StorageByteOrder.h"

#include <algorithm>
#include <cstring>

namespace linqora::quillon
{
using namespace Quillon;

namespace
{
// The first sizeof(Record) bytes of the payload in a record of its own, or
// nothing for a short payload.
template <typename Record>
std::shared_ptr<Record> copied(const uint8_t* payload, size_t length, const char* name)
{
    return foundation::receiveBytes(payload, length, sizeof(Record), name, [](const uint8_t* bytes) {
        auto record = std::make_shared<Record>();
        std::memcpy(record.get(), bytes, sizeof(Record));
        return record;
    });
}
} // namespace

std::shared_ptr<kitStorageContainer_t> receiveKitStorage(const uint8_t* payload, size_t length)
{
    auto kit = copied<kitStorageContainer_t>(payload, length, "kit");
    // The version comes from the untouched payload, as the record is both source and destination
    // of the swap. Reading four bytes is in range because a kit exists only for a full-size
    // payload.
    if (kit != nullptr)
        swapKitStorage(*kit, *kit, foundation::readBigEndian32(payload));
    return kit;
}

std::shared_ptr<soundStorageContainer_t> receiveSoundStorage(const uint8_t* payload, size_t length)
{
    auto sound = copied<soundStorageContainer_t>(payload, length, "sound");
    if (sound != nullptr)
        swapSoundStorage(*sound, *sound, foundation::readBigEndian32(payload + 4));
    return sound;
}

std::shared_ptr<fxSetupStorageContainer_t> receiveFxSetupStorage(const uint8_t* payload, size_t length)
{
    auto fx = copied<fxSetupStorageContainer_t>(payload, length, "FX setup");
    if (fx != nullptr)
        swapFxSetupStorage(*fx, *fx);
    return fx;
}

std::shared_ptr<projectSettingsStorage_v7_t> receiveSettingsStorage(const uint8_t* payload, size_t length)
{
    auto settings = copied<projectSettingsStorage_v7_t>(payload, length, "settings");
    if (settings != nullptr)
        swapSettingsStorage(*settings, *settings);
    return settings;
}

std::shared_ptr<LqAsyncSoundSetupData> receiveSoundSetup(const uint8_t* payload, size_t length)
{
    auto setup = copied<LqAsyncSoundSetupData>(payload, length, "sound setup");
    if (setup != nullptr)
        swapSoundSetupData(*setup, *setup);
    return setup;
}

KitSetupData receiveKitSetup(const uint8_t* payload, size_t length)
{
    KitSetupData setup;
    // A 5-byte name leaves the last 11 characters zero; a 16-byte name fills the array without a
    // terminator. A null payload gives an all-zero name.
    if (payload != nullptr)
        std::memcpy(setup.name.data(), payload, std::min(length, setup.name.size()));
    return setup;
}
} // namespace linqora::quillon
