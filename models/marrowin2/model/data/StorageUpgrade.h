#pragma once

// Raises a host-order kit or sound container of an older version, in place
// and one version after the other, to the current layout: kits from 0..2 to
// 3, sounds from 0..1 to 2. Each step applies only to the version it starts
// from and builds the next layout, zero-filled, from the old one field by
// field; it answers nothing, and the container stays as it was, when the
// record is not at its source version or fails the step (a sound inside the
// kit at another version than the kit's layout holds, a MIDI setup at
// another version than the kit's). The chain runs every step in order and
// copies each new record over the container; a container left at another
// version prints "Not fully upgraded! (missing code?)" once, keeps the
// version it reached and answers false: it is not to be read.
//
// Runs on the update jobs' threads; keeps no state.

#include "models/marrowin2/model/data/StorageLayouts.h"

#include <array>
#include <cstdint>
#include <memory>

namespace linqora::marrowin2::Ferrowane
{
bool upgradeKitStorage(kitStorageContainer_t* container);
bool upgradeSoundStorage(soundStorageContainer_t* container);

// The kit steps, from the version before the one they name.
std::shared_ptr<kitStorage_v1_t> upgradeKitStorageToV1(const kitStorageContainer_t& container);
std::shared_ptr<kitStorage_v2_t> upgradeKitStorageToV2(const kitStorageContainer_t& container);
std::shared_ptr<kitStorage_v3_t> upgradeKitStorageToV3(const kitStorageContainer_t& container);

std::shared_ptr<soundStorage_v1_t> upgradeSoundStorageToV1(const soundStorageContainer_t& container);
std::shared_ptr<soundStorage_v2_t> upgradeSoundStorageToV2(const soundStorageContainer_t& container);

// One sound's next version into its place in the next kit; false, the place
// untouched, when the sound is not at the step's source version.
bool convertSoundV0ToV1(const soundStorage_v0_t& source, soundStorage_v1_t& destination);
bool convertSoundV1ToV2(const soundStorage_v1_t& source, soundStorage_v2_t& destination);

// A version 0 FM drum sound's algorithm index 0..6 -> its algorithm in
// later versions.
extern const std::array<uint8_t, 7> fmDrumAlgorithmV1Table;
// A version 1 arpeggiator speed 0..17 -> its version 2 speed
// (foundation::kArpSpeedV2Table); a speed outside the table keeps its value
// (the reader replaces one above 22).
int8_t upgradedArpSpeed(int8_t versionOneSpeed);
} // namespace linqora::marrowin2::Ferrowane
