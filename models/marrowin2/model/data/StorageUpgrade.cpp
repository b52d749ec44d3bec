/*
 * Rebuilds stored kits and sounds in the next version's layout, step by step, until they reach the
 * current version. The chain offers the container to each step in turn, and a step acts only on
 * its own source version, so the steps must stay in ascending order. Kit steps reuse the
 * single-sound converters for the sounds they hold. The two numberings differ: kits of version 0,
 * 1, 2 and 3 hold sounds of version 0, 1, 1 and 2.
 */
#include "models/marrowin2/model/data/StorageUpgrade.h"

#include "foundation/ReportPrint.h"
#include "foundation/KitStorageUpgrade.h"
#include "foundation/StorageChecks.h"

#include <cstddef>
#include <cstring>

namespace linqora::marrowin2::Ferrowane
{
// Indexed by the old algorithm: 0 and 1 stay, 2 to 5 move up by one, and 6 becomes 2. No two old
// algorithms share a new number.
const std::array<uint8_t, 7> fmDrumAlgorithmV1Table = {0, 1, 3, 4, 5, 6, 2};

int8_t upgradedArpSpeed(int8_t versionOneSpeed)
{
    const auto& table = foundation::kArpSpeedV2Table;
    // The sign is tested first because a negative speed cast to size_t would become a huge index.
    if (versionOneSpeed < 0 || static_cast<size_t>(versionOneSpeed) >= table.size())
        return versionOneSpeed;
    return static_cast<int8_t>(table[static_cast<size_t>(versionOneSpeed)]);
}

namespace
{
using foundation::kitHeaderVersion;
using foundation::zeroed;

constexpr int kVersion0CopiedWords = 105; // words 105..107 start at 0 in version 1
constexpr int kFmDrumMachine = 2;
constexpr int kFmDrumAlgorithmWord = 37;
constexpr int kFmDrumTransientWord = 50;
constexpr int kHighestVersion0Algorithm = 6;

// An FM drum sound's algorithm moved to its later numbering, and its
// transient scaled from 0..0x7F00 to 0..0x7C00.
void upgradeFmDrumWords(soundStorage_v1_t& sound)
{
    // The algorithm sits in the high byte: 0x0300 gives index 3, which the table turns into 4,
    // stored as 0x0400. The low byte is not kept.
    int index = static_cast<int8_t>(sound.params[kFmDrumAlgorithmWord] >> 8);
    if (index < 0 || index > kHighestVersion0Algorithm)
    {
        // Negative indexes too are reported against the maximum.
        foundation::printReportAndWarn("WARNING: '%s' > max value %d\n",
        "src->params.synth[offsetof(drumSynthParams_t, algo)/2]>>8",
        kHighestVersion0Algorithm);
        // An index of 9 or -1 is treated as 6, so such a sound ends up with algorithm 2.
        index = kHighestVersion0Algorithm;
    }
    sound.params[kFmDrumAlgorithmWord] = static_cast<uint16_t>(fmDrumAlgorithmV1Table[static_cast<size_t>(index)] << 8);
    // Read as signed and widened to 32 bits, since the product does not fit in 16. Multiplying
    // comes first because 124 / 127 alone is 0 in integers: 0x7F00 is 32512, times 124 is 4031488,
    // divided by 127 is 31744, or 0x7C00.
    const int32_t transient = static_cast<int16_t>(sound.params[kFmDrumTransientWord]);
    sound.params[kFmDrumTransientWord] = static_cast<uint16_t>(transient * 124 / 127);
}
} // namespace

bool convertSoundV0ToV1(const soundStorage_v0_t& s, soundStorage_v1_t& d)
{
    if (s.version != 0)
        return false;
    // The new sound is built aside and assigned whole at the end, so the destination is never left
    // half converted.
    soundStorage_v1_t next;
    zeroed(next);
    next.head = s.head;
    next.version = 1;
    next.tags = s.tags;
    std::memcpy(next.name, s.name, sizeof next.name);
    for (int j = 0; j < kVersion0CopiedWords; ++j)
        next.params[j] = s.params[j];
    // The machine type and the parameter words must both be in place before the FM drum step,
    // which rewrites two of those words inside the new sound.
    next.setupParameters = s.setupParameters;
    if (next.setupParameters.machineType == kFmDrumMachine)
        upgradeFmDrumWords(next);
    // Key tracking, the sixth source, is new and starts empty.
    std::memcpy(next.modulation, s.modulation, sizeof s.modulation);
    next.playParameters = s.playParameters;
    // Nothing of the arpeggiator comes from the old sound. The speed set here counts as a version
    // 1 speed, which convertSoundV1ToV2 maps again.
    foundation::startArpeggiator(next.arp);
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
    // The version test above keeps a speed from going through the table twice.
    next.arp.defaultArpSpeed = upgradedArpSpeed(s.arp.defaultArpSpeed);
    d = next;
    return true;
}

std::shared_ptr<soundStorage_v1_t> upgradeSoundStorageToV1(const soundStorageContainer_t& container)
{
    return foundation::steppedRecord<soundStorage_v1_t>(container.v0, convertSoundV0ToV1);
}

std::shared_ptr<soundStorage_v2_t> upgradeSoundStorageToV2(const soundStorageContainer_t& container)
{
    return foundation::steppedRecord<soundStorage_v2_t>(container.v1, convertSoundV1ToV2);
}

std::shared_ptr<kitStorage_v1_t> upgradeKitStorageToV1(const kitStorageContainer_t& container)
{
    // The version says which layout the container holds, so it is tested before v0 is used.
    if (kitHeaderVersion(container) != 0)
        return nullptr;
    return foundation::carriedKitStep<kitStorage_v1_t>(
        container.v0, 1, convertSoundV0ToV1, 0, kStorageMagicTail, [](const kitStorage_v0_t& s, kitStorage_v1_t& d) {
            d.kitWordA = s.kitWordA;
            d.kitWordB = s.kitWordB;
            d.voiceConfig = s.voiceConfig;
        });
}

std::shared_ptr<kitStorage_v2_t> upgradeKitStorageToV2(const kitStorageContainer_t& container)
{
    if (kitHeaderVersion(container) != 1)
        return nullptr;
    // The copy below needs both layouts to agree byte for byte up to the version 1 tail; a field
    // inserted earlier in either one would shift all that follows it.
    const kitStorage_v1_t& s = container.v1;
    auto d = std::make_shared<kitStorage_v2_t>();
    zeroed(*d);
    // The sounds and setups keep their versions.
    std::memcpy(d.get(), &s, offsetof(kitStorage_v1_t, tail));
    // Set after the copy, which brought version 1 along; left at 1, the record would be refused by
    // upgradeKitStorageToV3.
    d->header.version = 2;
    d->kitWords[0] = -1; // 0xFFFF
    d->tail = kStorageMagicTail;
    return d;
}

std::shared_ptr<kitStorage_v3_t> upgradeKitStorageToV3(const kitStorageContainer_t& container)
{
    if (kitHeaderVersion(container) != 2)
        return nullptr;
    return foundation::carriedKitStep<kitStorage_v3_t>(
        container.v2, 3, convertSoundV1ToV2, 1, kStorageMagicTail, [](const kitStorage_v2_t& s, kitStorage_v3_t& d) {
            d.kitWordA = s.kitWordA;
            d.kitWordB = s.kitWordB;
            d.voiceConfig = s.voiceConfig;
            // For a kit that came from version 1 this carries the -1 set by the previous step on
            // into version 3.
            for (int k = 0; k < kKitWords; ++k)
                d.kitWords[k] = s.kitWords[k];
        });
}

bool upgradeKitStorage(kitStorageContainer_t* container)
{
    // A version 1 kit gets nothing from the first step, then becomes 2 and 3. A kit already at
    // version 3 matches no step.
    return foundation::runUpgradeChain(
        container, foundation::kitHeaderVersion<kitStorageContainer_t>, kCurrentKitVersion,
        upgradeKitStorageToV1,
        upgradeKitStorageToV2,
        upgradeKitStorageToV3);
}

bool upgradeSoundStorage(soundStorageContainer_t* container)
{
    return foundation::runUpgradeChain(
        container, foundation::storedVersion<soundStorageContainer_t>, kCurrentSoundVersion,
        upgradeSoundStorageToV1,
        upgradeSoundStorageToV2);
}
} // namespace linqora::marrowin2::Ferrowane
