#pragma once

// The steps that bring kits and sounds written by older firmware to the
// current layouts, one version at a time, converting the values whose
// meaning or range changed on the way (the filter's frequency curve from
// sound 1 on, the rescaled machine parameters from sound 4 and kit 6). Each
// step works in host order on a record of exactly its input version and
// builds the next version in a fresh, zero-filled record; a record without
// its marks or of another version is refused. Serializer::upgradeKit and
// Serializer::upgradeSound run the chains on a container.

#include "models/torvasse/model/data/StorageLayouts.h"

#include <array>
#include <memory>

namespace linqora::torvasse::Torvasse
{
// A machine parameter whose range the fourth sound layout narrowed: its
// value is divided, around the centre for a bipolar one.
struct RescaleRow
{
    const char* label;
    int machine;
    int parameter; // stored index
    int divisor;
    bool bipolar;
};
extern const std::array<RescaleRow, 18> machineParameterRescaleTable;

std::shared_ptr<soundStorage_v1_t> upgradeSoundStorageToV1(const soundStorage_v0_t& source);
std::shared_ptr<soundStorage_v2_t> upgradeSoundStorageToV2(const soundStorage_v1_t& source);
std::shared_ptr<soundStorage_v3_t> upgradeSoundStorageToV3(const soundStorage_v2_t& source);
std::shared_ptr<soundStorage_v4_t> upgradeSoundStorageToV4(const soundStorage_v3_t& source);
// The same steps into a given record (the kit steps use them for their
// sounds); true when converted.
bool upgradeSoundStorageToV1(soundStorage_v1_t& destination, const soundStorage_v0_t& source);
bool upgradeSoundStorageToV2(soundStorage_v2_t& destination, const soundStorage_v1_t& source);
bool upgradeSoundStorageToV3(soundStorage_v3_t& destination, const soundStorage_v2_t& source);
bool upgradeSoundStorageToV4(soundStorage_v4_t& destination, const soundStorage_v3_t& source);

std::shared_ptr<kitStorage_v1_t> upgradeKitStorageToV1(const kitStorage_v0_t& source);
std::shared_ptr<kitStorage_v2_t> upgradeKitStorageToV2(const kitStorage_v1_t& source);
std::shared_ptr<kitStorage_v3_t> upgradeKitStorageToV3(const kitStorage_v2_t& source);
std::shared_ptr<kitStorage_v4_t> upgradeKitStorageToV4(const kitStorage_v3_t& source);
std::shared_ptr<kitStorage_v5_t> upgradeKitStorageToV5(const kitStorage_v4_t& source);
std::shared_ptr<kitStorage_v6_t> upgradeKitStorageToV6(const kitStorage_v5_t& source);

// The assignments of a version 0 kit with the filter frequency's new curve
// applied; false only for a null block or the same block on both sides.
bool upgradeSceneValues(sceneStorage_v0_t* destination, const sceneStorage_v0_t* source);
bool upgradePerformanceDepths(perfParamStorage_v0_t* destination, const perfParamStorage_v0_t* source);
} // namespace linqora::torvasse::Torvasse
