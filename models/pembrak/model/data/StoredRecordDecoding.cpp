/*
 * Decodes a received record in two stages: the upgrade to the newest layout, then the Serializer's
 * reading into a cleared destination. The kit and sound upgrades rewrite the caller's container in
 * place, so afterwards it may no longer hold the bytes received. Settings have a single layout
 * here and skip the first stage.
 */
#include "models/pembrak/model/data/StoredRecordDecoding.h"

#include "models/pembrak/model/data/KitStorageUpgrade.h"
#include "models/pembrak/model/data/Serializer.h"
#include "models/pembrak/model/data/SoundStorageUpgrade.h"

#include <cstring>
#include <memory>

namespace linqora::pembrak
{
using namespace Wembel;

bool decodeStoredKit(kitStorageContainer_t& stored, kit_t& decoded)
{
    if (! upgradeKitStorage(&stored))
        return false;
    // Several kilobytes: off the job thread's stack.
    auto layout = std::make_unique<kitStorage_v11_t>();
    // Must follow a successful upgrade: load copies bytes without looking at the version word.
    stored.load(*layout);
    std::memset(&decoded, 0, sizeof(kit_t));
    return Serializer::readKit(&decoded, layout.get());
}

bool decodeStoredSound(soundStorageContainer_t& stored, sound_t& decoded)
{
    if (! upgradeSoundStorage(&stored))
        return false;
    soundStorage_v7_t layout{};
    stored.load(layout);
    std::memset(&decoded, 0, sizeof decoded);
    return Serializer::readSound(&decoded, &layout);
}

bool decodeStoredSettings(const projectSettingsStorage_v3_t& stored, projectSettings_t& decoded)
{
    std::memset(&decoded, 0, sizeof decoded);
    return Serializer::readSettings(&decoded, &stored);
}
} // namespace linqora::pembrak
