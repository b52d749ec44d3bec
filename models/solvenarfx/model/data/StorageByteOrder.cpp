/*
 * Turns preset and settings records between the unit's order and host order. The version picks
 * which payload bytes form words: a count of words after the name for presets, runs of words at
 * given byte offsets for settings. The whole payload is copied first and the words are then
 * exchanged within the destination.
 */
#include "models/solvenarfx/model/data/StorageByteOrder.h"

#include <cstring>
#include <span>
#include <utility>

namespace linqora::solvenarfx::Solvenar
{
namespace
{
void swapWordAt(uint8_t* bytes, size_t offset)
{
    // Exchanging single bytes works at odd offsets, where many settings words lie.
    std::swap(bytes[offset], bytes[offset + 1]);
}

// The words after the name, by preset layout; layout 4's slot bytes and mask
// are turned around as words too.
constexpr size_t kPresetPayloadWords[] = {0, 46, 46, 47, 122, 127, 128};

// A run of 16-bit values in a settings payload.
struct WordRun
{
    size_t first;
    size_t count;
};
// Here first is a byte offset and count a number of words: {21, 20} covers bytes 21..60.
constexpr WordRun kSettingsWords_v0[] = {{3, 1}, {21, 20}};
constexpr WordRun kSettingsWords_v3[] = {{2, 2}, {23, 20}, {105, 8}};
constexpr WordRun kSettingsWords_v4[] = {{2, 2}, {24, 20}, {107, 8}};

std::span<const WordRun> settingsWords(uint32_t version)
{
    switch (version)
    {
    case 0:
    case 1:
    case 2:
        return kSettingsWords_v0;
    case 3:
        return kSettingsWords_v3;
    case 4:
    case 5:
        return kSettingsWords_v4;
    default:
        return {};
    }
}
} // namespace

void byteSwapPresetRecord(const Preset_storage_container& source, Preset_storage_container& destination,
                          bool sourceInHostOrder)
{
    // Read before the header is converted, because with source and destination the same object the
    // version would already be turned around afterwards.
    const uint32_t version = solvenar::recordVersion(source.header, sourceInHostOrder);
    std::memmove(destination.payload, source.payload, sizeof source.payload);
    solvenar::byteSwapRecordHeader(source.header, destination.header);
    // Layout 0 holds single bytes, so its count is 0, as for an unknown version.
    const size_t words = version < std::size(kPresetPayloadWords) ? kPresetPayloadWords[version] : 0;
    for (size_t i = 0; i < words; ++i)
        swapWordAt(destination.payload, kStoredNameLength + 2 * i);
}

void byteSwapSettingsRecord(const Settings_storage_container& source, Settings_storage_container& destination,
                            bool sourceInHostOrder)
{
    const uint32_t version = solvenar::recordVersion(source.header, sourceInHostOrder);
    std::memmove(destination.payload, source.payload, sizeof source.payload);
    solvenar::byteSwapRecordHeader(source.header, destination.header);
    for (const auto& run : settingsWords(version))
        for (size_t i = 0; i < run.count; ++i)
            swapWordAt(destination.payload, run.first + 2 * i);
}
} // namespace linqora::solvenarfx::Solvenar
