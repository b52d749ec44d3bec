#pragma once

// The single steps of the kit upgrade (Serializer::upgradeKit runs them in
// order over one container). Each step reads a kit of the version before
// its own out of the container (host order) and builds the next version in
// a zero-filled block: the header is carried, the sounds, FX and CV setups
// are carried or go through their own steps, the performance slots and the
// trailing bytes move to their new places and the fields new to the version
// get their starting values.
//
// A step yields nothing when the container is not at its input version or
// an inner block could not take its step; the inner failures are reported
// first ("Track sound upgrade failed", "FxParam upgrade failed", ...), each
// once per failing block.
//
// The quick performance selection is a slot index in version 9 and a mask of
// slots from version 10 on: the step to 10 turns the index into its bit and
// the step to 11 keeps the mask.

#include "models/brennic/model/data/KitLayouts.h"

#include <optional>

namespace linqora::brennic::Brennic
{
std::optional<kitStorage_v1_t> upgradeKitStorageToV1(const kitStorageContainer_t& container);
std::optional<kitStorage_v2_t> upgradeKitStorageToV2(const kitStorageContainer_t& container);
std::optional<kitStorage_v3_t> upgradeKitStorageToV3(const kitStorageContainer_t& container);
std::optional<kitStorage_v4_t> upgradeKitStorageToV4(const kitStorageContainer_t& container);
std::optional<kitStorage_v5_t> upgradeKitStorageToV5(const kitStorageContainer_t& container);
std::optional<kitStorage_v6_t> upgradeKitStorageToV6(const kitStorageContainer_t& container);
std::optional<kitStorage_v7_t> upgradeKitStorageToV7(const kitStorageContainer_t& container);
std::optional<kitStorage_v8_t> upgradeKitStorageToV8(const kitStorageContainer_t& container);
std::optional<kitStorage_v9_t> upgradeKitStorageToV9(const kitStorageContainer_t& container);
std::optional<kitStorage_v10_t> upgradeKitStorageToV10(const kitStorageContainer_t& container);
std::optional<kitStorage_v11_t> upgradeKitStorageToV11(const kitStorageContainer_t& container);
} // namespace linqora::brennic::Brennic
