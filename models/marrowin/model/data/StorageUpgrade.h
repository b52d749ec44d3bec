#pragma once

// Raises a host-order kit, sound or effect block container of an older
// version, in place and one version after the other, to the current layout:
// kits from 0..10 to 11, sounds from 0..5 to 6, effect blocks from 0..1 to 2.
// Each step applies only to the version it starts from and builds the next
// layout, zero-filled, from the old one field by field; it answers nothing,
// and the container stays as it was, when the record is not at its source
// version or fails the step's checks (a sound's magic head or tail from
// version 1 on, a sound or effect block inside a kit at another version than
// the kit's layout holds). The chain runs every step in order and copies each
// new record over the start of the container; a container left below the
// current version (or above it) prints "Not fully upgraded! (missing code?)"
// once, keeps the version it reached and answers false: it is not to be read.
//
// Runs on the update jobs' threads; keeps no state.

#include "models/marrowin/model/data/StorageLayouts.h"

#include <memory>

namespace linqora::marrowin::Marrowin
{
bool upgradeKitStorage(kitStorageContainer_t* container);
bool upgradeSoundStorage(soundStorageContainer_t* container);
bool upgradeFxSetupStorage(fxSetupStorageContainer_t* container);

// The sound steps: the next version of the sound, or false with the
// destination untouched.
bool upgradeSoundToV1(const soundStorage_v0_t& source, soundStorage_v1_t& destination);
bool upgradeSoundToV2(const soundStorage_v1_t& source, soundStorage_v2_t& destination);
bool upgradeSoundToV3(const soundStorage_v2_t& source, soundStorage_v3_t& destination);
bool upgradeSoundToV4(const soundStorage_v3_t& source, soundStorage_v4_t& destination);
bool upgradeSoundToV5(const soundStorage_v4_t& source, soundStorage_v5_t& destination);
bool upgradeSoundToV6(const soundStorage_v5_t& source, soundStorage_v6_t& destination);

bool upgradeFxSetupToV1(const fxSetupStorage_v0_t& source, fxSetupStorage_v1_t& destination);
bool upgradeFxSetupToV2(const fxSetupStorage_v1_t& source, fxSetupStorage_v2_t& destination);

// The kit steps, from the version before the one they name.
std::shared_ptr<kitStorage_v1_t> upgradeKitStorageToV1(const kitStorageContainer_t& container);
std::shared_ptr<kitStorage_v2_t> upgradeKitStorageToV2(const kitStorageContainer_t& container);
std::shared_ptr<kitStorage_v3_t> upgradeKitStorageToV3(const kitStorageContainer_t& container);
std::shared_ptr<kitStorage_v4_t> upgradeKitStorageToV4(const kitStorageContainer_t& container);
std::shared_ptr<kitStorage_v5_t> upgradeKitStorageToV5(const kitStorageContainer_t& container);
std::shared_ptr<kitStorage_v6_t> upgradeKitStorageToV6(const kitStorageContainer_t& container);
std::shared_ptr<kitStorage_v7_t> upgradeKitStorageToV7(const kitStorageContainer_t& container);
std::shared_ptr<kitStorage_v8_t> upgradeKitStorageToV8(const kitStorageContainer_t& container);
std::shared_ptr<kitStorage_v9_t> upgradeKitStorageToV9(const kitStorageContainer_t& container);
std::shared_ptr<kitStorage_v10_t> upgradeKitStorageToV10(const kitStorageContainer_t& container);
std::shared_ptr<kitStorage_v11_t> upgradeKitStorageToV11(const kitStorageContainer_t& container);
} // namespace linqora::marrowin::Marrowin
