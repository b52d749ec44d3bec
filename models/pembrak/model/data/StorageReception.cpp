#include "models/pembrak/model/data/StorageReception.h"

#include "foundation/BigEndian.h"
#include "foundation/VostrelLogger.h"
#include "models/pembrak/model/data/StorageByteOrder.h"

#include <cstring>

namespace linqora::pembrak
{
namespace
{
// Converts the first sizeof(Layout) bytes of the payload into the container.
template <typename Layout, typename Container>
void convertInto(const uint8_t* payload, Container& container)
{
    Layout source;
    std::memcpy(&source, payload, sizeof source);
    Layout converted{};
    Wembel::swapByteOrder(source, converted);
    container.store(converted);
}

void logRefused(const char* record, size_t length, uint32_t version, size_t needed)
{
    foundation::getGlobalLogger()->warn("Refused a {} record of {} bytes: layout version {} needs {} bytes", record,
                                        length, version, needed);
}
} // namespace

std::shared_ptr<Wembel::kitStorageContainer_t> receiveKitStorage(const uint8_t* payload, size_t length)
{
    if (payload == nullptr || length < sizeof(uint32_t))
    {
        logRefused("kit", length, 0, sizeof(Wembel::kitStorage_v0_t));
        return nullptr;
    }
    const uint32_t version = foundation::readBigEndian32(payload);
    const size_t needed = kitLayoutBytes(version);
    if (length < needed)
    {
        logRefused("kit", length, version, needed);
        return nullptr;
    }
    auto container = std::make_shared<Wembel::kitStorageContainer_t>();
    switch (version)
    {
        // Kit layouts 0..2, 4..6 and 7..9 share their bytes, but each kit
        // version holds its own sound layout, and the sound layouts differ
        // in which setup bytes are reserved.
        case 0:
        case 1:
        case 2: convertInto<Wembel::kitStorage_v0_t>(payload, *container); break;
        case 3: convertInto<Wembel::kitStorage_v3_t>(payload, *container); break;
        case 4: convertInto<Wembel::kitStorage_v4_t>(payload, *container); break;
        case 5: convertInto<Wembel::kitStorage_v5_t>(payload, *container); break;
        case 6: convertInto<Wembel::kitStorage_v6_t>(payload, *container); break;
        case 7: convertInto<Wembel::kitStorage_v7_t>(payload, *container); break;
        case 8: convertInto<Wembel::kitStorage_v8_t>(payload, *container); break;
        case 9: convertInto<Wembel::kitStorage_v9_t>(payload, *container); break;
        case 10: convertInto<Wembel::kitStorage_v10_t>(payload, *container); break;
        case 11: convertInto<Wembel::kitStorage_v11_t>(payload, *container); break;
        default: break;
    }
    // The version word as sent, also where no layout converted it.
    std::memcpy(container->bytes, &version, sizeof version);
    return container;
}

std::shared_ptr<Wembel::soundStorageContainer_t> receiveSoundStorage(const uint8_t* payload, size_t length)
{
    constexpr size_t versionEnd = Wembel::soundStorageContainer_t::kVersionOffset + sizeof(uint32_t);
    if (payload == nullptr || length < versionEnd)
    {
        logRefused("sound", length, 0, sizeof(Wembel::soundStorage_v0_t));
        return nullptr;
    }
    const uint32_t version = foundation::readBigEndian32(payload + Wembel::soundStorageContainer_t::kVersionOffset);
    const size_t needed = soundLayoutBytes(version);
    if (length < needed)
    {
        logRefused("sound", length, version, needed);
        return nullptr;
    }
    auto container = std::make_shared<Wembel::soundStorageContainer_t>();
    switch (version)
    {
        case 0: convertInto<Wembel::soundStorage_v0_t>(payload, *container); break;
        case 1: convertInto<Wembel::soundStorage_v1_t>(payload, *container); break;
        case 2: convertInto<Wembel::soundStorage_v2_t>(payload, *container); break;
        case 3: convertInto<Wembel::soundStorage_v3_t>(payload, *container); break;
        case 4: convertInto<Wembel::soundStorage_v4_t>(payload, *container); break;
        case 5: convertInto<Wembel::soundStorage_v5_t>(payload, *container); break;
        case 6: convertInto<Wembel::soundStorage_v6_t>(payload, *container); break;
        case 7: convertInto<Wembel::soundStorage_v7_t>(payload, *container); break;
        default: break;
    }
    std::memcpy(container->bytes + Wembel::soundStorageContainer_t::kVersionOffset, &version, sizeof version);
    return container;
}

std::shared_ptr<Wembel::projectSettingsStorage_v3_t> receiveProjectSettings(const uint8_t* payload, size_t length)
{
    constexpr size_t needed = sizeof(Wembel::projectSettingsStorage_v3_t);
    if (payload == nullptr || length < needed)
    {
        logRefused("project settings", length, payload != nullptr && length >= 4 ? foundation::readBigEndian32(payload) : 0,
                   needed);
        return nullptr;
    }
    Wembel::projectSettingsStorage_v3_t source;
    std::memcpy(&source, payload, needed);
    auto settings = std::make_shared<Wembel::projectSettingsStorage_v3_t>();
    Wembel::swapByteOrder(source, *settings);
    return settings;
}

std::shared_ptr<LqAsyncSoundSetupData> receiveSoundSetup(const uint8_t* payload, size_t length)
{
    constexpr size_t needed = sizeof(LqAsyncSoundSetupData);
    if (payload == nullptr || length < needed)
    {
        foundation::getGlobalLogger()->warn("Refused a sound setup record of {} bytes: it needs {} bytes", length,
                                            needed);
        return nullptr;
    }
    LqAsyncSoundSetupData source;
    std::memcpy(&source, payload, needed);
    auto setup = std::make_shared<LqAsyncSoundSetupData>();
    Wembel::swapByteOrder(source, *setup);
    return setup;
}
} // namespace linqora::pembrak
