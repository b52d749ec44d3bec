// Seeds of the +FX's stored-record target: every preset and settings layout
// the unit may send, a preset list and an effect routing, in the unit's byte
// order as the records' own conversions and writer make them, behind the
// byte that picks the record.
#include "models/solvenar/model/shared/RecordCrc.h"
#include "models/solvenarfx/model/data/Serializer.h"
#include "models/solvenarfx/model/data/StorageByteOrder.h"

#include "linqora/testing/FuzzSeeds.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
using namespace linqora::solvenarfx;

using linqora::testsupport::kindAndRecord;

std::vector<uint8_t> settingsSeed(uint32_t version)
{
    const size_t size = kSettingsRecordSizes[version];
    Settings_storage_container host{};
    host.header = RecordHeader{kSettingsTag, static_cast<uint32_t>(size - 8), version, 0};
    const size_t tempo = version < 3 ? 3 : 4;
    const uint16_t bpm120 = 14400;
    std::memcpy(host.payload + tempo, &bpm120, sizeof bpm120);
    Settings_storage_container unit;
    Solvenar::byteSwapSettingsRecord(host, unit, true);
    host.header.crc = linqora::solvenar::recordCrc32(unit.payload, size - kHeaderSize);
    Solvenar::byteSwapSettingsRecord(host, unit, true);
    return kindAndRecord(0, unit, size);
}

// A current record from the writer, narrowed to an older layout: its
// header's length and version, its checksum over the shorter payload.
std::vector<uint8_t> presetSeed(uint32_t version)
{
    const size_t size = kPresetRecordSizes[version];
    preset_t preset{};
    std::memcpy(preset.name, "SEED", 4);
    for (int w = 1; w < kPresetWords; ++w)
        preset.words[w] = static_cast<int16_t>((w % 40) * 256);
    Preset_storage_container host;
    Solvenar::byteSwapPresetRecord(Solvenar::writePresetRecord(preset), host, false);
    host.header.length = static_cast<uint32_t>(size - 8);
    host.header.version = version;
    Preset_storage_container unit;
    Solvenar::byteSwapPresetRecord(host, unit, true);
    host.header.crc = linqora::solvenar::recordCrc32(unit.payload, size - kHeaderSize);
    Solvenar::byteSwapPresetRecord(host, unit, true);
    return kindAndRecord(1, unit, size);
}
} // namespace

int main(int argc, char** argv)
{
    linqora::testsupport::FuzzSeedWriter seeds(argc, argv, LINQORA_FUZZ_SEEDS_DIR);
    constexpr const char* kTarget = "SolvenarFxStoredRecordFuzz";
    for (uint32_t version = 0; version <= kNewestSettingsVersion; ++version)
        seeds.write(kTarget, "settings-v" + std::to_string(version), settingsSeed(version));
    for (uint32_t version = 0; version <= kNewestPresetVersion; ++version)
        seeds.write(kTarget, "preset-v" + std::to_string(version), presetSeed(version));
    LqAsyncPresetList list{};
    std::memcpy(list.names[0], "FIRST", 5);
    std::memset(list.names[511], 'Z', sizeof list.names[511]);
    seeds.write(kTarget, "preset-list", kindAndRecord(2, list, sizeof list));
    // Behind its kind byte: the chain positions 1..10, then the active mask.
    const std::vector<uint8_t> routing{3, 3, 0, 1, 2, 4, 5, 6, 7, 4, 4, 0x01, 0xFF};
    seeds.write(kTarget, "fx-routing", routing);
    return seeds.finish();
}
