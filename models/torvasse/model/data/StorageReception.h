#pragma once

// The unit's answers to the Torvasse's record reads, turned into host-order
// records: one plain function per record, given the payload as it arrived,
// answering the converted record or nothing. They follow the foundation's
// reception rule (foundation/RecordReception.h): a payload shorter than the
// layout it names is refused, so that the read is asked again instead of
// applying zeros (a blank name, cleared masks, a scene or performance without
// assignments), and a longer one is cut to the layout. A kit, sound or FX
// version word without a layout here passes with only that word converted and
// the rest zero; the upgrade or the reader refuses it by its version.

#include "models/torvasse/model/data/KitSetupRecord.h"
#include "models/torvasse/model/data/StorageLayouts.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace linqora::torvasse
{
namespace Torvasse
{
// The unit's total recall session id. The Torvasse asks for it under a
// record type of its own (the editor core's plain 32-bit read is the first
// model's).
struct TotalRecallSessionId
{
    uint32_t value = 0;
};
} // namespace Torvasse

// The version word at +0; kit layouts take 2695 (versions 0..2), 2647 (3),
// 2681 (4), 2682 (5) or 2610 (6) bytes.
std::shared_ptr<Torvasse::kitStorageContainer_t> receiveKitStorage(const uint8_t* payload, size_t length);
// The version word at +4; sound layouts take 172 (versions 0..2), 168 (3) or
// 162 (4) bytes.
std::shared_ptr<Torvasse::soundStorageContainer_t> receiveSoundStorage(const uint8_t* payload, size_t length);
// The version word at +0; version 0 takes 108 bytes.
std::shared_ptr<Torvasse::fxSetupStorageContainer_t> receiveFxSetupStorage(const uint8_t* payload, size_t length);

// Whatever their version word (the readers check it): 229, 192, 80 and 2087
// bytes.
std::shared_ptr<Torvasse::perfParamStorage_v0_t> receivePerformanceSetup(const uint8_t* payload, size_t length);
std::shared_ptr<Torvasse::sceneStorage_v0_t> receiveSceneSetup(const uint8_t* payload, size_t length);
std::shared_ptr<Torvasse::projectGlobalsStorage_v2_t> receiveGlobalSlot(const uint8_t* payload, size_t length);
std::shared_ptr<Torvasse::projectSettingsStorage_v3_t> receiveProjectSettings(const uint8_t* payload, size_t length);

// 59, 23 and 4 bytes.
std::shared_ptr<LqAsyncSoundSetupData> receiveSoundSetup(const uint8_t* payload, size_t length);
std::shared_ptr<Torvasse::KitSetupRecord> receiveKitSetup(const uint8_t* payload, size_t length);
std::shared_ptr<Torvasse::TotalRecallSessionId> receiveTotalRecallSessionId(const uint8_t* payload, size_t length);
} // namespace linqora::torvasse
