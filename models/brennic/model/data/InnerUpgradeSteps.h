#pragma once

// The single version steps of the sound, FX and CV upgrade chains, for the
// kit upgrade, which moves its inner blocks one kit version at a time and
// reports a step that does not match in its own words. Library-internal.
//
// Each step acts only when the block is at the version before toVersion:
// then it rewrites the container with the next version and returns true;
// otherwise the container is left alone and the step returns false (also
// for a toVersion the chain has no step to).

#include "models/brennic/model/data/StorageLayouts.h"

#include <cstdint>

namespace linqora::brennic
{
bool upgradeSoundStep(Brennic::soundStorageContainer_t& container, uint32_t toVersion); // 1..6
bool upgradeFxStep(Brennic::fxSetupStorageContainer_t& container, uint32_t toVersion);  // 1..4
bool upgradeCvStep(Brennic::cvSetupStorageContainer_t& container, uint32_t toVersion);  // 1..5
} // namespace linqora::brennic
