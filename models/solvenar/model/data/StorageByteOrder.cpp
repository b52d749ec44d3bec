/*
 * Converts settings and preset records between big-endian and host order by exchanging the two
 * bytes of each 16-bit field. The bytes are moved to the destination first and swapped there,
 * which lets source and destination be one object. For whole records the version word picks the
 * body layout and thereby how many fields are turned around.
 */
#include "models/solvenar/model/data/StorageByteOrder.h"

#include <cstring>
#include <iterator>
#include <utility>

namespace linqora::solvenar::Solvenar
{
namespace
{
// The 16-bit fields of every settings layout: the tempo, then the twenty
// control-input fields from 21 to 59.
constexpr size_t kTempoOffset = 3;
// Input A with its reserved pair fills bytes 21..40, input B with its pair 41..60; the last swap
// starts at 21 + 2 * 19 = 59.
constexpr size_t kFirstControlInputField = 21;
constexpr size_t kControlInputFieldCount = 20;

void swapWordAt(uint8_t* bytes, size_t offset)
{
    std::swap(bytes[offset], bytes[offset + 1]);
}

// `size` bytes from source to destination (which may be the same), then the
// 16-bit fields turned around in place.
void swapSettingsBytes(const void* source, void* destination, size_t size)
{
    auto* out = static_cast<uint8_t*>(destination);
    std::memmove(out, source, size);
    swapWordAt(out, kTempoOffset);
    for (size_t i = 0; i < kControlInputFieldCount; ++i)
        swapWordAt(out, kFirstControlInputField + 2 * i);
}

} // namespace

void byteSwapSettingsRecord(const settingsBody_v0_t& source, settingsBody_v0_t& destination)
{
    swapSettingsBytes(&source, &destination, sizeof source);
}

void byteSwapSettingsRecord(const settingsBody_v1_t& source, settingsBody_v1_t& destination)
{
    swapSettingsBytes(&source, &destination, sizeof source);
}

void byteSwapSettingsRecord(const settingsBody_v2_t& source, settingsBody_v2_t& destination)
{
    swapSettingsBytes(&source, &destination, sizeof source);
}

void byteSwapSettingsContainer(const Settings_storage_container& source, Settings_storage_container& destination,
                               bool sourceInHostOrder)
{
    // Must come before the header conversion: with source and destination the same object, the
    // version word is itself turned around there.
    const uint32_t version = recordVersion(source.header, sourceInHostOrder);
    std::memmove(destination.body, source.body, sizeof source.body);
    byteSwapRecordHeader(source.header, destination.header);
    auto* body = destination.body;
    switch (version)
    {
    case 0:
        swapSettingsBytes(body, body, sizeof(settingsBody_v0_t));
        break;
    case 1:
        swapSettingsBytes(body, body, sizeof(settingsBody_v1_t));
        break;
    case 2:
        swapSettingsBytes(body, body, sizeof(settingsBody_v2_t));
        break;
    default:
        break;
    }
}

void byteSwapPresetRecord(const Preset_storage_container& source, Preset_storage_container& destination,
                          bool sourceInHostOrder)
{
    const uint32_t version = recordVersion(source.header, sourceInHostOrder);
    std::memmove(destination.body, source.body, sizeof source.body);
    byteSwapRecordHeader(source.header, destination.header);
    size_t words = 0;
    // Layout 0 has one byte per slot, so it keeps `words` at 0, as does an unknown version. Layout
    // 3 ends with the word at 32 + 2 * 46 = 124, the last of the body.
    if (version == 1 || version == 2)
        words = std::size(presetBody_v1_t{}.slots);
    else if (version == 3)
        words = std::size(presetBody_v3_t{}.slots);
    for (size_t i = 0; i < words; ++i)
        swapWordAt(destination.body, kStoredNameLength + 2 * i);
}
} // namespace linqora::solvenar::Solvenar
