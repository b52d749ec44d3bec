#pragma once

// The unit's answers to the Quillon's record reads, turned into host-order
// records: one function per record, the payload as it arrived, and either
// the converted record or nothing. A payload shorter than its record is
// refused rather than zero-padded (a padded answer would read as a record of
// zeros and overwrite the editor's data); the read then stays pending. A
// longer payload is cut. The version word (big-endian) of a kit or sound
// picks its conversion; a version without one is passed on with only that
// word converted, so that the upgrade refuses it.

#include "models/quillon/model/data/StorageLayouts.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace linqora::quillon
{
// The kit name as the unit sends it on its own.
struct KitSetupData
{
    std::array<char, 16> name{};
};

constexpr size_t kKitStorageBytes = sizeof(Quillon::kitStorageContainer_t);
constexpr size_t kSettingsStorageBytes = sizeof(Quillon::projectSettingsStorage_v7_t);
constexpr size_t kSoundStorageBytes = sizeof(Quillon::soundStorageContainer_t);
constexpr size_t kFxSetupStorageBytes = sizeof(Quillon::fxSetupStorageContainer_t);
constexpr size_t kSoundSetupBytes = sizeof(Quillon::LqAsyncSoundSetupData);

// 2560 bytes; versions 0..10.
std::shared_ptr<Quillon::kitStorageContainer_t> receiveKitStorage(const uint8_t* payload, size_t length);
// 160 bytes; versions 0..3, the version word at offset 4.
std::shared_ptr<Quillon::soundStorageContainer_t> receiveSoundStorage(const uint8_t* payload, size_t length);
// 108 bytes, every version.
std::shared_ptr<Quillon::fxSetupStorageContainer_t> receiveFxSetupStorage(const uint8_t* payload, size_t length);
// 2560 bytes, whatever the version word (the reader checks it).
std::shared_ptr<Quillon::projectSettingsStorage_v7_t> receiveSettingsStorage(const uint8_t* payload,
                                                                             size_t length);
// 49 bytes.
std::shared_ptr<Quillon::LqAsyncSoundSetupData> receiveSoundSetup(const uint8_t* payload, size_t length);
// The one answer that keeps its padding: a shorter name is a whole name, so
// any length up to 16 bytes is zero-filled; longer payloads are cut.
KitSetupData receiveKitSetup(const uint8_t* payload, size_t length);
} // namespace linqora::quillon
