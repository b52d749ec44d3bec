#pragma once

// Brings a sound record of any stored layout (0..7, host order) up to
// layout 7, one version at a time. Each step builds the next layout in a
// zero-filled record from a source of the version before it; a source of
// another version is refused, and the chain then stops where it is. Kits
// (KitStorageUpgrade.h) take their twelve sounds through the same steps.
//
// Values below are named by their stored index j (offset 28 + 2j); each is
// 16 bits with the coarse value in the high byte.

#include "models/pembrak/model/data/StorageLayouts.h"

#include <memory>

namespace linqora::pembrak
{
// Each writes a zero-filled destination from the source and answers false
// (destination untouched) for a source of another version, a missing record
// or a destination that is the source.
bool convertSoundStorage_v0_v1(Wembel::soundStorage_v1_t* destination, const Wembel::soundStorage_v0_t* source);
bool convertSoundStorage_v1_v2(Wembel::soundStorage_v2_t* destination, const Wembel::soundStorage_v1_t* source);
bool convertSoundStorage_v2_v3(Wembel::soundStorage_v3_t* destination, const Wembel::soundStorage_v2_t* source);
bool convertSoundStorage_v3_v4(Wembel::soundStorage_v4_t* destination, const Wembel::soundStorage_v3_t* source);
bool convertSoundStorage_v4_v5(Wembel::soundStorage_v5_t* destination, const Wembel::soundStorage_v4_t* source);
bool convertSoundStorage_v5_v6(Wembel::soundStorage_v6_t* destination, const Wembel::soundStorage_v5_t* source);
bool convertSoundStorage_v6_v7(Wembel::soundStorage_v7_t* destination, const Wembel::soundStorage_v6_t* source);

// The next layout built from a container of the version before it, or
// nothing.
std::shared_ptr<Wembel::soundStorage_v1_t> makeSoundStorage_v1(const Wembel::soundStorageContainer_t& container);
std::shared_ptr<Wembel::soundStorage_v2_t> makeSoundStorage_v2(const Wembel::soundStorageContainer_t& container);
std::shared_ptr<Wembel::soundStorage_v3_t> makeSoundStorage_v3(const Wembel::soundStorageContainer_t& container);
std::shared_ptr<Wembel::soundStorage_v4_t> makeSoundStorage_v4(const Wembel::soundStorageContainer_t& container);
std::shared_ptr<Wembel::soundStorage_v5_t> makeSoundStorage_v5(const Wembel::soundStorageContainer_t& container);
std::shared_ptr<Wembel::soundStorage_v6_t> makeSoundStorage_v6(const Wembel::soundStorageContainer_t& container);
std::shared_ptr<Wembel::soundStorage_v7_t> makeSoundStorage_v7(const Wembel::soundStorageContainer_t& container);

// In place; true when the container holds layout 7 afterwards. Otherwise it
// prints "Not fully upgraded! (missing code?)" and the container stays at the
// last version reached.
bool upgradeSoundStorage(Wembel::soundStorageContainer_t* container);

// The report of a chain that stops, shared with the kit upgrade.
void reportNotFullyUpgraded();
} // namespace linqora::pembrak
