#include "models/marrowin2/model/data/StorageUpgrade.h"

#include "foundation/ReportPrint.h"
#include "foundation/StorageChecks.h"
#include "models/quillon2/model/data/StorageUpgrade.h"

#include <cstddef>
#include <cstring>

namespace linqora::marrowin2::Ferrowane
{
const std::array<uint8_t, 7> fmDrumAlgorithmV1Table = {0, 1, 3, 4, 5, 6, 2};
const std::array<uint8_t, 18> arpSpeedV2Table = {0, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 16, 17, 18, 19, 20, 21, 22};

int8_t upgradedArpSpeed(int8_t versionOneSpeed)
{
    if (versionOneSpeed < 0 || static_cast<size_t>(versionOneSpeed) >= arpSpeedV2Table.size())
        return versionOneSpeed;
    return static_cast<int8_t>(arpSpeedV2Table[static_cast<size_t>(versionOneSpeed)]);
}

// The kit steps' header and MIDI setup rules are the Quillon II's, whose
// kit parts these kits keep.
using quillon2::Ferrowane::carryMidiSetups;
using quillon2::Ferrowane::nextHeader;

namespace
{
constexpr int kVersion0CopiedWords = 105; // words 105..107 start at 0 in version 1
constexpr int kFmDrumMachine = 2;
constexpr int kFmDrumAlgorithmWord = 37;
constexpr int kFmDrumTransientWord = 50;
constexpr int kHighestVersion0Algorithm = 6;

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

// An FM drum sound's algorithm moved to its later numbering, and its
// transient scaled from 0..0x7F00 to 0..0x7C00.
void upgradeFmDrumWords(soundStorage_v1_t& sound)
{
    int index = static_cast<int8_t>(sound.params[kFmDrumAlgorithmWord] >> 8);
    if (index < 0 || index > kHighestVersion0Algorithm)
    {
        // Negative indexes too are reported against the maximum.
        foundation::printReportAndWarn("WARNING: '%s' > max value %d\n",
                                       "src->params.synth[offsetof(drumSynthParams_t, algo)/2]>>8",
                                       kHighestVersion0Algorithm);
        index = kHighestVersion0Algorithm;
    }
    sound.params[kFmDrumAlgorithmWord] = static_cast<uint16_t>(fmDrumAlgorithmV1Table[static_cast<size_t>(index)] << 8);
    const int32_t transient = static_cast<int16_t>(sound.params[kFmDrumTransientWord]);
    sound.params[kFmDrumTransientWord] = static_cast<uint16_t>(transient * 124 / 127);
}
} // namespace

bool convertSoundV0ToV1(const soundStorage_v0_t& s, soundStorage_v1_t& d)
{
    if (s.version != 0)
        return false;
    soundStorage_v1_t next;
    zeroed(next);
    next.head = s.head;
    next.version = 1;
    next.tags = s.tags;
    std::memcpy(next.name, s.name, sizeof next.name);
    for (int j = 0; j < kVersion0CopiedWords; ++j)
        next.params[j] = s.params[j];
    next.setupParameters = s.setupParameters;
    if (next.setupParameters.machineType == kFmDrumMachine)
        upgradeFmDrumWords(next);
    // Key tracking, the sixth source, is new and starts empty.
    std::memcpy(next.modulation, s.modulation, sizeof s.modulation);
    next.playParameters = s.playParameters;
    next.arp.defaultArpMode = 0;
    next.arp.defaultArpSpeed = 9;
    next.arp.defaultArpRange = 0;
    next.arp.defaultArpNoteLen = 14;
    next.arp.patternLength = 15;
    next.arp.stepMask = 0xFFFF;
    next.arp.flag = 1;
    next.tail = s.tail;
    d = next;
    return true;
}

bool convertSoundV1ToV2(const soundStorage_v1_t& s, soundStorage_v2_t& d)
{
    if (s.version != 1)
        return false;
    soundStorage_v2_t next = s;
    next.version = 2;
    next.arp.defaultArpSpeed = upgradedArpSpeed(s.arp.defaultArpSpeed);
    d = next;
    return true;
}

std::shared_ptr<soundStorage_v1_t> upgradeSoundStorageToV1(const soundStorageContainer_t& container)
{
    auto next = std::make_shared<soundStorage_v1_t>();
    if (! convertSoundV0ToV1(container.v0, *next))
        return nullptr;
    return next;
}

std::shared_ptr<soundStorage_v2_t> upgradeSoundStorageToV2(const soundStorageContainer_t& container)
{
    auto next = std::make_shared<soundStorage_v2_t>();
    if (! convertSoundV1ToV2(container.v1, *next))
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
        if (! convertSoundV0ToV1(s.sounds[t], d->sounds[t]))
            return nullptr;
    d->fx = s.fx;
    if (! carryMidiSetups(s.midiSetups, d->midiSetups, 0))
        return nullptr;
    d->track_mute_from_main_mask = s.track_mute_from_main_mask;
    d->track_mute_from_fx_mask = s.track_mute_from_fx_mask;
    d->kitWordA = s.kitWordA;
    d->kitWordB = s.kitWordB;
    d->voiceConfig = s.voiceConfig;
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
    // The sounds and setups keep their versions.
    std::memcpy(d.get(), &s, offsetof(kitStorage_v1_t, tail));
    d->header.version = 2;
    d->kitWords[0] = -1; // 0xFFFF
    d->tail = kStorageMagicTail;
    return d;
}

std::shared_ptr<kitStorage_v3_t> upgradeKitStorageToV3(const kitStorageContainer_t& container)
{
    if (kitVersion(container) != 2)
        return nullptr;
    const kitStorage_v2_t& s = container.v2;
    auto d = std::make_shared<kitStorage_v3_t>();
    zeroed(*d);
    d->header = nextHeader(s.header, 3);
    for (int t = 0; t < kTracks; ++t)
        if (! convertSoundV1ToV2(s.sounds[t], d->sounds[t]))
            return nullptr;
    d->fx = s.fx;
    if (! carryMidiSetups(s.midiSetups, d->midiSetups, 1))
        return nullptr;
    // Widened with their sign: 0xFFFF stays "every track".
    d->track_mute_from_main_mask = s.track_mute_from_main_mask;
    d->track_mute_from_fx_mask = s.track_mute_from_fx_mask;
    d->kitWordA = s.kitWordA;
    d->kitWordB = s.kitWordB;
    d->voiceConfig = s.voiceConfig;
    for (int k = 0; k < kKitWords; ++k)
        d->kitWords[k] = s.kitWords[k];
    d->tail = kStorageMagicTail;
    return d;
}

bool upgradeKitStorage(kitStorageContainer_t* container)
{
    if (container == nullptr)
        return false;
    foundation::applyUpgradeStep(*container, upgradeKitStorageToV1);
    foundation::applyUpgradeStep(*container, upgradeKitStorageToV2);
    foundation::applyUpgradeStep(*container, upgradeKitStorageToV3);
    return foundation::reachedVersion(kitVersion(*container), kCurrentKitVersion);
}

bool upgradeSoundStorage(soundStorageContainer_t* container)
{
    if (container == nullptr)
        return false;
    foundation::applyUpgradeStep(*container, upgradeSoundStorageToV1);
    foundation::applyUpgradeStep(*container, upgradeSoundStorageToV2);
    return foundation::reachedVersion(soundVersion(*container), kCurrentSoundVersion);
}
} // namespace linqora::marrowin2::Ferrowane
