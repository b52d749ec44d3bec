#pragma once

// Raises a host-order kit or sound container of an older version, in place
// and one version after the other, to the current layout: kits from 0..3 to
// 4, sounds from 0..2 to 3. Each step applies only to the version it starts
// from and builds the next layout from the old one field by field; it answers
// nothing, and the container stays as it was, when the record is not at its
// source version or a sound or MIDI setup inside a kit is not at the version
// the kit's layout holds. The chain runs every step in order and copies each
// new record over the start of the container; a container left below the
// current version (or above it) prints "Not fully upgraded! (missing code?)"
// once and answers false, and is not to be read.

#include "models/quillon2/model/data/StorageLayouts.h"

#include <cstdint>
#include <memory>

namespace linqora::quillon2
{
// The version 2 speed of a version 1 speed (foundation::kArpSpeedV2Table);
// a speed outside the table becomes 13, what the reader would make of it.
uint8_t upgradedArpSpeed(int8_t versionOneSpeed);

namespace Ferrowane
{
bool upgradeKitStorage(kitStorageContainer_t* container);
bool upgradeSoundStorage(soundStorageContainer_t* container);

std::shared_ptr<kitStorage_v1_t> upgradeKitStorageToV1(const kitStorageContainer_t& container);
std::shared_ptr<kitStorage_v2_t> upgradeKitStorageToV2(const kitStorageContainer_t& container);
std::shared_ptr<kitStorage_v3_t> upgradeKitStorageToV3(const kitStorageContainer_t& container);
std::shared_ptr<kitStorage_v4_t> upgradeKitStorageToV4(const kitStorageContainer_t& container);

std::shared_ptr<soundStorage_v1_t> upgradeSoundStorageToV1(const soundStorageContainer_t& container);
std::shared_ptr<soundStorage_v2_t> upgradeSoundStorageToV2(const soundStorageContainer_t& container);
std::shared_ptr<soundStorage_v3_t> upgradeSoundStorageToV3(const soundStorageContainer_t& container);

// The sound steps on one sound, as the kit steps use them: false, with the
// destination untouched, when the source is not at the step's version.
bool upgradeKitSoundToV1(const soundStorage_v0_t& source, soundStorage_v1_t& destination);
bool upgradeKitSoundToV2(const soundStorage_v1_t& source, soundStorage_v2_t& destination);
bool upgradeKitSoundToV3(const soundStorage_v2_t& source, soundStorage_v3_t& destination);
} // namespace Ferrowane
} // namespace linqora::quillon2
