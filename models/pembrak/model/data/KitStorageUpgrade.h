#pragma once

// Brings a kit record of any stored layout (0..11, host order) up to layout
// 11 in place, one version at a time. Each step builds the next layout in a
// zero-filled record: the name, track levels and MIDI setups are carried,
// the twelve sounds go through their own upgrade steps
// (SoundStorageUpgrade.h), the FX block and the tail change as the layout
// did. A sound or FX block of an unexpected version makes the whole step
// fail, so the kit stays at the version before it.
//
// FX values are named by stored index j (block offset 4 + 2j).

#include "models/pembrak/model/data/StorageLayouts.h"

#include <memory>

namespace linqora::pembrak
{
// false (destination untouched) for a source block of another version, a
// missing block or a destination that is the source.
bool convertFxParamsStorage_v0_v1(fxParamsStorage_t* destination, const fxParamsStorage_t* source);
bool convertFxParamsStorage_v1_v2(fxParamsStorage_t* destination, const fxParamsStorage_t* source);

// The next layout built from a container of the version before it, or
// nothing.
std::shared_ptr<Wembel::kitStorage_v1_t> makeKitStorage_v1(const Wembel::kitStorageContainer_t& container);
std::shared_ptr<Wembel::kitStorage_v2_t> makeKitStorage_v2(const Wembel::kitStorageContainer_t& container);
std::shared_ptr<Wembel::kitStorage_v3_t> makeKitStorage_v3(const Wembel::kitStorageContainer_t& container);
std::shared_ptr<Wembel::kitStorage_v4_t> makeKitStorage_v4(const Wembel::kitStorageContainer_t& container);
std::shared_ptr<Wembel::kitStorage_v5_t> makeKitStorage_v5(const Wembel::kitStorageContainer_t& container);
std::shared_ptr<Wembel::kitStorage_v6_t> makeKitStorage_v6(const Wembel::kitStorageContainer_t& container);
std::shared_ptr<Wembel::kitStorage_v7_t> makeKitStorage_v7(const Wembel::kitStorageContainer_t& container);
std::shared_ptr<Wembel::kitStorage_v8_t> makeKitStorage_v8(const Wembel::kitStorageContainer_t& container);
std::shared_ptr<Wembel::kitStorage_v9_t> makeKitStorage_v9(const Wembel::kitStorageContainer_t& container);
std::shared_ptr<Wembel::kitStorage_v10_t> makeKitStorage_v10(const Wembel::kitStorageContainer_t& container);
std::shared_ptr<Wembel::kitStorage_v11_t> makeKitStorage_v11(const Wembel::kitStorageContainer_t& container);

// In place; true when the container holds layout 11 afterwards. Otherwise it
// prints "Not fully upgraded! (missing code?)" and the container stays at the
// last version reached.
bool upgradeKitStorage(Wembel::kitStorageContainer_t* container);
} // namespace linqora::pembrak
