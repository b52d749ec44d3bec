#include "models/quillon2/model/data/StorageUpgrade.h"

#include "foundation/StorageChecks.h"

#include <cstddef>
#include <cstring>

namespace linqora::quillon2
{
const std::array<uint8_t, 18> arpSpeedV2Table = {0, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 16, 17, 18, 19, 20, 21, 22};

uint8_t upgradedArpSpeed(int8_t versionOneSpeed)
{
    if (versionOneSpeed < 0 || static_cast<size_t>(versionOneSpeed) >= arpSpeedV2Table.size())
        return 13;
    return arpSpeedV2Table[static_cast<size_t>(versionOneSpeed)];
}

namespace Ferrowane
{
namespace
{
// The stored value the sample machines' crossfade sits at; a version 2
// sound's is not one.
constexpr int kCrossfadeStoredValue = 35;
constexpr int kVersion0CopiedValues = 75;

template <typename Record>
void zeroed(Record& record)
{
    std::memset(&record, 0, sizeof record);
}

uint32_t kitVersion(const kitStorageContainer_t& container)
{
    const kitHeaderStorage_t header = container.header;
    return header.version;
}

uint32_t soundVersion(const soundStorageContainer_t& container)
{
    uint32_t version;
    std::memcpy(&version, container.bytes + soundStorageContainer_t::kVersionOffset, sizeof version);
    return version;
}

} // namespace

bool upgradeKitSoundToV1(const soundStorage_v0_t& s, soundStorage_v1_t& d)
{
    if (s.version != 0)
        return false;
    soundStorage_v1_t next;
    zeroed(next);
    next.head = s.head;
    next.version = 1;
    next.tags = s.tags;
    std::memcpy(next.name, s.name, sizeof next.name);
    for (int j = 0; j < kVersion0CopiedValues; ++j)
        next.values[j] = s.values[j];
    next.setupParameters = s.setupParameters;
    // Key Tracking, the sixth source, is new and starts empty.
    std::memcpy(next.modulation, s.modulation, sizeof s.modulation);
    next.playParameters = s.playParameters;
    next.sampleReference = s.sampleReference;
    next.arp.defaultArpMode = 0;
    next.arp.defaultArpSpeed = 9;
    next.arp.defaultArpRange = 0;
    next.arp.defaultArpNoteLen = 14;
    next.arp.patternLength = 15;
    next.arp.stepMask = 0xFFFF;
    next.arp.flag = 1;
    next.last = s.last;
    d = next;
    return true;
}

bool upgradeKitSoundToV2(const soundStorage_v1_t& s, soundStorage_v2_t& d)
{
    if (s.version != 1)
        return false;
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
    next.version = 3;
    next.values[kCrossfadeStoredValue] = 0;
    next.arp = s.arp;
    next.last = s.last;
    d = next;
    return true;
}

std::shared_ptr<soundStorage_v1_t> upgradeSoundStorageToV1(const soundStorageContainer_t& container)
{
    auto next = std::make_shared<soundStorage_v1_t>();
    if (! upgradeKitSoundToV1(container.v0, *next))
        return nullptr;
    return next;
}

std::shared_ptr<soundStorage_v2_t> upgradeSoundStorageToV2(const soundStorageContainer_t& container)
{
    auto next = std::make_shared<soundStorage_v2_t>();
    if (! upgradeKitSoundToV2(container.v1, *next))
        return nullptr;
    return next;
}

std::shared_ptr<soundStorage_v3_t> upgradeSoundStorageToV3(const soundStorageContainer_t& container)
{
    auto next = std::make_shared<soundStorage_v3_t>();
    if (! upgradeKitSoundToV3(container.v1, *next))
        return nullptr;
    return next;
}

std::shared_ptr<kitStorage_v1_t> upgradeKitStorageToV1(const kitStorageContainer_t& container)
{
    if (kitVersion(container) != 0)
        return nullptr;
    const kitStorage_v0_t& s = container.v0;
    auto d = std::make_shared<kitStorage_v1_t>();
    zeroed(*d);
    d->header = nextHeader(s.header, 1);
    for (int t = 0; t < kTracks; ++t)
        if (! upgradeKitSoundToV1(s.sounds[t], d->sounds[t]))
            return nullptr;
    d->fx = s.fx;
    if (! carryMidiSetups(s.midiSetups, d->midiSetups, 0))
        return nullptr;
    d->track_mute_from_main_mask = s.track_mute_from_main_mask;
    d->track_mute_from_fx_mask = s.track_mute_from_fx_mask;
    d->kitValues[0] = s.kitValues[0];
    d->kitValues[1] = s.kitValues[1];
    d->tail = kStorageMagicTail;
    return d;
}

std::shared_ptr<kitStorage_v2_t> upgradeKitStorageToV2(const kitStorageContainer_t& container)
{
    if (kitVersion(container) != 1)
        return nullptr;
    const kitStorage_v1_t& s = container.v1;
    auto d = std::make_shared<kitStorage_v2_t>();
    zeroed(*d);
    // The sounds and setups stay at version 1.
    std::memcpy(d.get(), &s, offsetof(kitStorage_v1_t, tail));
    d->header.version = 2;
    d->kitValues[2] = -1;
    d->tail = kStorageMagicTail;
    return d;
}

namespace
{
// Kits 2 and 3 step up alike: each sound one version, the MIDI setups
// carried, the mute masks widened with their sign (0xFFFF stays "every
// track"), the kit values as they are.
template <typename From, typename To, typename SoundStep>
std::shared_ptr<To> upgradeKitOneStep(const From& s, uint32_t toVersion, SoundStep soundStep, int setupVersion)
{
    auto d = std::make_shared<To>();
    zeroed(*d);
    d->header = nextHeader(s.header, toVersion);
    for (int t = 0; t < kTracks; ++t)
        if (! soundStep(s.sounds[t], d->sounds[t]))
            return nullptr;
    d->fx = s.fx;
    if (! carryMidiSetups(s.midiSetups, d->midiSetups, setupVersion))
        return nullptr;
    d->track_mute_from_main_mask = s.track_mute_from_main_mask;
    d->track_mute_from_fx_mask = s.track_mute_from_fx_mask;
    for (int k = 0; k < kKitValues; ++k)
        d->kitValues[k] = s.kitValues[k];
    d->tail = kStorageMagicTail;
    return d;
}
} // namespace

std::shared_ptr<kitStorage_v3_t> upgradeKitStorageToV3(const kitStorageContainer_t& container)
{
    if (kitVersion(container) != 2)
        return nullptr;
    return upgradeKitOneStep<kitStorage_v2_t, kitStorage_v3_t>(container.v2, 3, upgradeKitSoundToV2, 1);
}

std::shared_ptr<kitStorage_v4_t> upgradeKitStorageToV4(const kitStorageContainer_t& container)
{
    if (kitVersion(container) != 3)
        return nullptr;
    return upgradeKitOneStep<kitStorage_v3_t, kitStorage_v4_t>(container.v3, 4, upgradeKitSoundToV3, 2);
}

namespace
{
} // namespace

bool upgradeKitStorage(kitStorageContainer_t* container)
{
    if (container == nullptr)
        return false;
    foundation::applyUpgradeStep(*container, upgradeKitStorageToV1);
    foundation::applyUpgradeStep(*container, upgradeKitStorageToV2);
    foundation::applyUpgradeStep(*container, upgradeKitStorageToV3);
    foundation::applyUpgradeStep(*container, upgradeKitStorageToV4);
    return foundation::reachedVersion(kitVersion(*container), kCurrentKitVersion);
}

bool upgradeSoundStorage(soundStorageContainer_t* container)
{
    if (container == nullptr)
        return false;
    foundation::applyUpgradeStep(*container, upgradeSoundStorageToV1);
    foundation::applyUpgradeStep(*container, upgradeSoundStorageToV2);
    foundation::applyUpgradeStep(*container, upgradeSoundStorageToV3);
    return foundation::reachedVersion(soundVersion(*container), kCurrentSoundVersion);
}
} // namespace Ferrowane
} // namespace linqora::quillon2
