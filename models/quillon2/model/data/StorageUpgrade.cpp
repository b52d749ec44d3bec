/*
 * Raises old records one version at a time. The sound steps are the building blocks: the sound
 * container functions apply them to a single sound, and the kit steps hand them on for the sounds
 * inside a kit. The two functions at the end give the steps to the foundation's chain in ascending
 * order. Kit and sound versions do not run in parallel: kits 1 and 2 both hold version 1 sounds,
 * kit 3 holds version 2 and kit 4 version 3.
 */
#include "models/quillon2/model/data/StorageUpgrade.h"

#include "foundation/KitStorageUpgrade.h"
#include "foundation/StorageChecks.h"

#include <cstddef>
#include <cstring>

namespace linqora::quillon2
{
uint8_t upgradedArpSpeed(int8_t versionOneSpeed)
{
    const auto& table = foundation::kArpSpeedV2Table;
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (versionOneSpeed < 0 || static_cast<size_t>(versionOneSpeed) >= table.size())
        return 13;
    return table[static_cast<size_t>(versionOneSpeed)];
}

namespace Ferrowane
{
namespace
{
using foundation::kitHeaderVersion;
using foundation::zeroed;

// The stored value the sample machines' crossfade sits at; a version 2
// sound's is not one.
constexpr int kCrossfadeStoredValue = 35;
constexpr int kVersion0CopiedValues = 75;
} // namespace

bool upgradeKitSoundToV1(const soundStorage_v0_t& s, soundStorage_v1_t& d)
{
    if (s.version != 0)
        return false;
    // The new sound is built in a local and assigned at the end, so the destination changes as a
    // whole or not at all.
    soundStorage_v1_t next;
    zeroed(next);
    next.head = s.head;
    next.version = 1;
    next.tags = s.tags;
    std::memcpy(next.name, s.name, sizeof next.name);
    // Indices 0 to 74 are carried over; values after them in the new layout stay as zeroed left
    // them.
    for (int j = 0; j < kVersion0CopiedValues; ++j)
        next.values[j] = s.values[j];
    next.setupParameters = s.setupParameters;
    // Key Tracking, the sixth source, is new and starts empty.
    std::memcpy(next.modulation, s.modulation, sizeof s.modulation);
    next.playParameters = s.playParameters;
    next.sampleReference = s.sampleReference;
    // The arpeggiator gets its starting state here; nothing of it is taken from the old sound.
    foundation::startArpeggiator(next.arp);
    next.last = s.last;
    d = next;
    return true;
}

bool upgradeKitSoundToV2(const soundStorage_v1_t& s, soundStorage_v2_t& d)
{
    if (s.version != 1)
        return false;
    // The sound is copied whole, and besides the version only the arpeggiator speed is rewritten,
    // because its numbers index a different table from version 2 on.
    soundStorage_v2_t next = s;
    next.version = 2;
    next.arp.defaultArpSpeed = static_cast<int8_t>(upgradedArpSpeed(s.arp.defaultArpSpeed));
    d = next;
    return true;
}

bool upgradeKitSoundToV3(const soundStorage_v2_t& s, soundStorage_v3_t& d)
{
    if (s.version != 2)
        return false;
    soundStorage_v3_t next;
    zeroed(next);
    // Up to the sample reference the layouts agree.
    std::memcpy(&next, &s, offsetof(soundStorage_v2_t, arp));
    // The byte copy above also brought the old version word, so the new one has to be written
    // after it.
    next.version = 3;
    // Whatever version 2 held at index 35 is dropped, not converted.
    next.values[kCrossfadeStoredValue] = 0;
    // The layouts part here, so the rest is assigned by name instead of copied as bytes.
    next.arp = s.arp;
    next.last = s.last;
    d = next;
    return true;
}

std::shared_ptr<soundStorage_v1_t> upgradeSoundStorageToV1(const soundStorageContainer_t& container)
{
    return foundation::steppedRecord<soundStorage_v1_t>(container.v0, upgradeKitSoundToV1);
}

std::shared_ptr<soundStorage_v2_t> upgradeSoundStorageToV2(const soundStorageContainer_t& container)
{
    return foundation::steppedRecord<soundStorage_v2_t>(container.v1, upgradeKitSoundToV2);
}

std::shared_ptr<soundStorage_v3_t> upgradeSoundStorageToV3(const soundStorageContainer_t& container)
{
    return foundation::steppedRecord<soundStorage_v3_t>(container.v1, upgradeKitSoundToV3);
}

std::shared_ptr<kitStorage_v1_t> upgradeKitStorageToV1(const kitStorageContainer_t& container)
{
    // The version is checked before the record is used as v0, since the same bytes mean something
    // else in another layout.
    if (kitHeaderVersion(container) != 0)
        return nullptr;
    return foundation::carriedKitStep<kitStorage_v1_t>(
        container.v0, 1, upgradeKitSoundToV1, 0, kStorageMagicTail, [](const kitStorage_v0_t& s, kitStorage_v1_t& d) {
            // Two kit values are carried; index 2 gets its starting value, -1, in the step to
            // version 2.
            d.kitValues[0] = s.kitValues[0];
            d.kitValues[1] = s.kitValues[1];
        });
}

std::shared_ptr<kitStorage_v2_t> upgradeKitStorageToV2(const kitStorageContainer_t& container)
{
    if (kitHeaderVersion(container) != 1)
        return nullptr;
    const kitStorage_v1_t& s = container.v1;
    auto d = std::make_shared<kitStorage_v2_t>();
    zeroed(*d);
    // The sounds and setups stay at version 1.
    std::memcpy(d.get(), &s, offsetof(kitStorage_v1_t, tail));
    // This must follow the copy, whose header still says 1. The tail is set below because the copy
    // stops just before it.
    d->header.version = 2;
    d->kitValues[2] = -1;
    d->tail = kStorageMagicTail;
    return d;
}

namespace
{
// Kits 2 and 3 step up alike: each sound one version, the MIDI setups
// carried, the mute masks widened with their sign, the kit values as they
// are.
template <typename From, typename To, typename SoundStep>
std::shared_ptr<To> upgradeKitOneStep(const From& s, uint32_t toVersion, SoundStep soundStep, uint32_t setupVersion)
{
    return foundation::carriedKitStep<To>(s, toVersion, soundStep, setupVersion, kStorageMagicTail,
           [](const From& old, To& next) {
               for (int k = 0; k < kKitValues; ++k)
                   next.kitValues[k] = old.kitValues[k];
           });
}
} // namespace

std::shared_ptr<kitStorage_v3_t> upgradeKitStorageToV3(const kitStorageContainer_t& container)
{
    if (kitHeaderVersion(container) != 2)
        return nullptr;
    // Kit 2 still holds version 1 sounds and setups, hence the sound step to version 2 and the
    // setup version 1.
    return upgradeKitOneStep<kitStorage_v2_t, kitStorage_v3_t>(container.v2, 3, upgradeKitSoundToV2, 1);
}

std::shared_ptr<kitStorage_v4_t> upgradeKitStorageToV4(const kitStorageContainer_t& container)
{
    if (kitHeaderVersion(container) != 3)
        return nullptr;
    // Sounds and setups in kit 3 are both at version 2, one further than in kit 2.
    return upgradeKitOneStep<kitStorage_v3_t, kitStorage_v4_t>(container.v3, 4, upgradeKitSoundToV3, 2);
}

bool upgradeKitStorage(kitStorageContainer_t* container)
{
    // The order matters, as a step does nothing unless the kit is at its source version. A version
    // 2 kit passes the first two steps unchanged, becomes 3 in the third and 4 in the fourth; in
    // reverse order it would stop at 3.
    return foundation::runUpgradeChain(
        container, foundation::kitHeaderVersion<kitStorageContainer_t>, kCurrentKitVersion,
        upgradeKitStorageToV1,
        upgradeKitStorageToV2,
        upgradeKitStorageToV3,
        upgradeKitStorageToV4);
}

bool upgradeSoundStorage(soundStorageContainer_t* container)
{
    // A version 1 sound skips the first step, then becomes 2 and 3 in the next two.
    return foundation::runUpgradeChain(
        container, foundation::storedVersion<soundStorageContainer_t>, kCurrentSoundVersion,
        upgradeSoundStorageToV1,
        upgradeSoundStorageToV2,
        upgradeSoundStorageToV3);
}
} // namespace Ferrowane
} // namespace linqora::quillon2
