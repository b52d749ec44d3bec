/*
 * Turns a payload as the unit sent it into a host-order record held by a shared pointer. Each
 * function names the layouts that may apply and passes them, with Converters, to the foundation,
 * which checks the length and calls the matching conversion. Kits and sounds exist in several
 * versions, so their layout follows from the version word; the other records have one fixed layout
 * each. No state is kept between calls.
 */
#include "models/marrowin2/model/data/StorageReception.h"

#include "foundation/RecordReception.h"
#include "models/marrowin2/model/data/StorageByteOrder.h"

namespace linqora::marrowin2::Ferrowane
{
namespace
{
// Versions 1 and 2 of a sound share a layout; each still names its own.
using KitLayouts = foundation::LayoutsByVersion<kitStorage_v0_t, kitStorage_v1_t, kitStorage_v2_t, kitStorage_v3_t>;
using SoundLayouts = foundation::LayoutsByVersion<soundStorage_v0_t, soundStorage_v1_t, soundStorage_v2_t>;

// The argument types alone choose the conversion, so a new layout in the lists above needs an
// overload here. Version 2 sounds have none of their own: they share the version 1 layout and go
// through its overload.
struct Converters
{
    void operator()(const kitStorage_v0_t& s, kitStorage_v0_t& d) const { byteSwapKitStorageV0(s, d); }
    void operator()(const kitStorage_v1_t& s, kitStorage_v1_t& d) const { byteSwapKitStorageV1(s, d); }
    void operator()(const kitStorage_v2_t& s, kitStorage_v2_t& d) const { byteSwapKitStorageV2(s, d); }
    void operator()(const kitStorage_v3_t& s, kitStorage_v3_t& d) const { byteSwapKitStorageV3(s, d); }
    void operator()(const soundStorage_v0_t& s, soundStorage_v0_t& d) const { byteSwapSoundStorageV0(s, d); }
    void operator()(const soundStorage_v1_t& s, soundStorage_v1_t& d) const { byteSwapSoundStorageV1(s, d); }
    void operator()(const projectSettingsStorage_v1_t& s, projectSettingsStorage_v1_t& d) const
    {
        byteSwapProjectSettings(s, d);
    }
    void operator()(const LqAsyncKitSetupData& s, LqAsyncKitSetupData& d) const { byteSwapKitSetup(s, d); }
    void operator()(const LqAsyncKitVoiceConfigData& s, LqAsyncKitVoiceConfigData& d) const
    {
        copyKitVoiceConfigMessage(s, d);
    }
    void operator()(const LqAsyncSoundSetupData& s, LqAsyncSoundSetupData& d) const { byteSwapSoundSetup(s, d); }
};
} // namespace

// A payload of 10000 bytes is enough for a version 0 kit, which takes the first 9728, but is
// refused as version 1 to 3, which need 10752. The container keeps the version it arrived with;
// upgradeKitStorage raises it afterwards and needs the host order made here to read that version.
std::shared_ptr<kitStorageContainer_t> convertKitStorageContainer(const uint8_t* payload, size_t length)
{
    return foundation::receiveVersionedRecord<kitStorageContainer_t>(
        payload, length, "kit", kitStorageContainer_t::kVersionOffset, KitLayouts{}, Converters{});
}

// With 340 bytes a version 0 sound (319) is accepted and a version 1 or 2 sound (359) is refused.
std::shared_ptr<soundStorageContainer_t> convertSoundStorageContainer(const uint8_t* payload, size_t length)
{
    return foundation::receiveVersionedRecord<soundStorageContainer_t>(
        payload, length, "sound", soundStorageContainer_t::kVersionOffset, SoundLayouts{}, Converters{});
}

// No version offset is passed, so the version word has no part in choosing the layout or the
// length.
std::shared_ptr<projectSettingsStorage_v1_t> receiveProjectSettings(const uint8_t* payload, size_t length)
{
    return foundation::receiveLayout<projectSettingsStorage_v1_t>(payload, length, "project settings", Converters{});
}

std::shared_ptr<LqAsyncKitSetupData> receiveKitSetup(const uint8_t* payload, size_t length)
{
    return foundation::receiveLayout<LqAsyncKitSetupData>(payload, length, "kit setup", Converters{});
}

std::shared_ptr<LqAsyncKitVoiceConfigData> receiveKitVoiceConfig(const uint8_t* payload, size_t length)
{
    return foundation::receiveLayout<LqAsyncKitVoiceConfigData>(payload, length, "voice configuration",
                                                                Converters{});
}

std::shared_ptr<LqAsyncSoundSetupData> receiveSoundSetup(const uint8_t* payload, size_t length)
{
    return foundation::receiveLayout<LqAsyncSoundSetupData>(payload, length, "sound setup", Converters{});
}
} // namespace linqora::marrowin2::Ferrowane
