/*
 * Turns payloads in the unit's byte order into host-order records that the caller shares ownership
 * of. Most functions only pair a payload with its layout or list of layouts, a name for the log
 * and the byte swap, and leave checking and converting to the foundation's receivers. The sound is
 * handled here step by step: find the version word, pick the layout from it, check the length
 * against that layout, convert, then write the identifying words again. A null result means the
 * payload was refused.
 */
#include "models/brennic/model/data/StorageReception.h"

#include "foundation/BigEndian.h"
#include "foundation/RecordReception.h"
#include "models/brennic/model/data/StorageByteOrder.h"

#include <cstring>

namespace linqora::brennic::Brennic
{
namespace
{
using KitLayouts =
    foundation::LayoutsByVersion<kitStorage_v0_t, kitStorage_v1_t, kitStorage_v2_t, kitStorage_v3_t, kitStorage_v4_t,
                                 kitStorage_v5_t, kitStorage_v6_t, kitStorage_v7_t, kitStorage_v8_t, kitStorage_v9_t,
                                 kitStorage_v10_t, kitStorage_v11_t>;
using FxLayouts = foundation::LayoutsByVersion<setupStorage_v0_t, fxSetupStorage_v1_t, fxSetupStorage_v2_t,
                                               fxSetupStorage_v3_t, fxSetupStorage_v4_t>;
using CvLayouts = foundation::LayoutsByVersion<setupStorage_v0_t, cvSetupStorage_v1_t, cvSetupStorage_v2_t,
                                               cvSetupStorage_v3_t, cvSetupStorage_v4_t, cvSetupStorage_v5_t>;

// A set of overloads cannot be passed as one argument, so this generic lambda stands for them all
// and the right one is picked once the layout type is known.
constexpr auto swap = [](const auto& source, auto& destination) { swapByteOrder(source, destination); };

// A sound names its version in one of two places, so its layouts are not
// one list by version: the magic picks the family, the version the layout
// within it.
constexpr size_t kMagicVersionOffset = offsetof(soundStorage_v3_t, version);
// Versions 0 to 3 share the v0 layout, so one offset serves the whole family. At 224, the word
// ends at 228, the least a payload without the magic must hold.
constexpr size_t kFirstFamilyVersionOffset = offsetof(soundStorage_v0_t, versionId);

// What is left of a layout type once the version is known only at run time: its size and a
// function that converts it.
struct SoundLayout
{
    // Stays 0 for an unknown version, so that no length counts as too short for it.
    size_t bytes = 0;
    // Null for an unknown version; test it before calling.
    bool (*convert)(uint8_t* destination, const uint8_t* payload) = nullptr;
};

template <typename Layout>
constexpr SoundLayout soundLayout()
{
    // The lambda captures nothing, which is what lets it become a plain function pointer; the
    // layout type is fixed inside it.
    return {sizeof(Layout), [](uint8_t* destination, const uint8_t* payload) {
                return foundation::convertLayoutInto<Layout>(destination, payload, swap);
            }};
}

constexpr SoundLayout soundLayoutOf(bool magic, uint32_t version)
{
    if (! magic && version <= 3)
        return soundLayout<soundStorage_v0_t>();
    if (magic && (version == 3 || version == 4))
        return soundLayout<soundStorage_v3_t>();
    if (magic && (version == 5 || version == 6))
        return soundLayout<soundStorage_v5_t>();
    // With zero bytes and no function, the caller's length check passes and its conversion is
    // skipped.
    return {};
}

// Copies through memcpy because the target is a byte array and the offset need not suit a
// uint32_t.
void putHostWord(uint8_t* bytes, size_t offset, uint32_t value) { std::memcpy(bytes + offset, &value, sizeof value); }
} // namespace

std::shared_ptr<kitStorageContainer_t> convertKitStorageContainer(const uint8_t* payload, size_t length)
{
    return foundation::receiveVersionedRecord<kitStorageContainer_t>(payload, length, "kit", 0, KitLayouts{}, swap);
}

std::shared_ptr<soundStorageContainer_t> convertSoundStorageContainer(const uint8_t* payload, size_t length)
{
    // The null and length tests must come before the read. A payload of 3 bytes counts as having
    // no magic and is then refused for lacking 228 bytes.
    const bool magic = payload != nullptr && length >= 4 && foundation::readBigEndian32(payload) == kSoundMagic;
    const size_t versionOffset = magic ? kMagicVersionOffset : kFirstFamilyVersionOffset;
    const size_t versionEnd = versionOffset + sizeof(uint32_t);
    if (payload == nullptr || length < versionEnd)
    {
        // The version word itself is cut off here, so this report has no version to give, unlike
        // the one further down.
        foundation::logRefusedRecord("sound", length, versionEnd);
        return nullptr;
    }
    // Reads the version word out of the payload, so it has to stay behind the length check above.
    const uint32_t version = storedSoundVersion(payload);
    const SoundLayout layout = soundLayoutOf(magic, version);
    if (length < layout.bytes)
    {
        foundation::logRefusedRecord("sound", length, version, layout.bytes);
        return nullptr;
    }
    auto container = std::make_shared<soundStorageContainer_t>();
    if (layout.convert)
        layout.convert(container->bytes, payload);
    // Whatever the version, the words that say where it is and what it is
    // come out in host order.
    if (magic)
        putHostWord(container->bytes, 0, kSoundMagic);
    // For a known layout this repeats what the conversion stored; for an unknown one it is all the
    // container gets. Magic with version 7 gives the magic at 0, 7 in the word behind it and zeros
    // after that.
    putHostWord(container->bytes, versionOffset, version);
    return container;
}

std::shared_ptr<fxSetupStorageContainer_t> convertFxSetupStorageContainer(const uint8_t* payload, size_t length)
{
    // The FX and CV lists both start with setupStorage_v0_t and part ways from version 1 on.
    return foundation::receiveVersionedRecord<fxSetupStorageContainer_t>(payload, length, "FX setup", 0, FxLayouts{},
                                                                         swap);
}

std::shared_ptr<cvSetupStorageContainer_t> convertCvSetupStorageContainer(const uint8_t* payload, size_t length)
{
    return foundation::receiveVersionedRecord<cvSetupStorageContainer_t>(payload, length, "CV setup", 0, CvLayouts{},
                                                                         swap);
}

std::shared_ptr<projectSettingsStorage_v5_t> receiveProjectSettings(const uint8_t* payload, size_t length)
{
    return foundation::receiveLayout<projectSettingsStorage_v5_t>(payload, length, "project settings", swap);
}

std::shared_ptr<projectGlobalsStorage_v11_t> receiveProjectGlobals(const uint8_t* payload, size_t length)
{
    return foundation::receiveLayout<projectGlobalsStorage_v11_t>(payload, length, "project globals", swap);
}

std::shared_ptr<perfParamStorage_v0_t> receivePerformanceSlot(const uint8_t* payload, size_t length)
{
    return foundation::receiveLayout<perfParamStorage_v0_t>(payload, length, "performance slot", swap);
}

std::shared_ptr<LqAsyncKitSetupData> receiveKitSetup(const uint8_t* payload, size_t length)
{
    return foundation::receiveLayout<LqAsyncKitSetupData>(payload, length, "kit setup", swap);
}

std::shared_ptr<LqAsyncSoundSetupData> receiveSoundSetup(const uint8_t* payload, size_t length)
{
    return foundation::receiveLayout<LqAsyncSoundSetupData>(payload, length, "sound setup", swap);
}

std::shared_ptr<uint32_t> receiveTotalRecallSessionId(const uint8_t* payload, size_t length)
{
    // There is no layout to swap, so the number is read directly. Returning it by pointer keeps a
    // refused payload (null) apart from a session id of 0.
    return foundation::receiveBytes(payload, length, sizeof(uint32_t), "total recall session id",
                                    [](const uint8_t* bytes) {
                                        return std::make_shared<uint32_t>(foundation::readBigEndian32(bytes));
                                    });
}
} // namespace linqora::brennic::Brennic
