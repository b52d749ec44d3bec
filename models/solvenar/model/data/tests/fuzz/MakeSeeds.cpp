// Seeds of the Solvenar's stored-record target: every settings and preset
// layout the unit may send and a preset list, in the unit's byte order as the
// records' own conversions and writer make them, behind the byte that picks
// the record.
#include "models/solvenar/model/data/Serializer.h"
#include "models/solvenar/model/data/StorageByteOrder.h"
#include "models/solvenar/model/shared/RecordCrc.h"

#include "linqora/testing/FuzzSeeds.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
using namespace linqora::solvenar;

using linqora::testsupport::kindAndRecord;

std::vector<uint8_t> settingsSeed(uint32_t version, size_t size)
{
    Settings_storage_container host{};
    host.header = RecordHeader{kSettingsMagic, static_cast<uint32_t>(size - 8), version, 0};
    host.body[3] = 0x40; // a tempo of 14400, in host order
    host.body[4] = 0x38;
    Settings_storage_container unit;
    Solvenar::byteSwapSettingsContainer(host, unit, true);
    host.header.crc = recordCrc32(unit.body, size - sizeof(RecordHeader));
    Solvenar::byteSwapSettingsContainer(host, unit, true);
    return kindAndRecord(0, unit, size);
}

// A layout-3 record from the writer, narrowed to an older layout: its
// header's length and version, its CRC over the older body.
std::vector<uint8_t> presetSeed(uint32_t version, size_t size)
{
    preset_t preset{};
    std::memcpy(preset.name, "SEED", 4);
    for (int d = 1; d < 47; ++d)
        preset.values[d] = static_cast<int16_t>(d * 256);
    Preset_storage_container host = Serializer::writePreset(preset);
    if (version != kNewestPresetVersion)
    {
        host.header.length = static_cast<uint32_t>(size - 8);
        host.header.version = version;
        Preset_storage_container unit;
        Solvenar::byteSwapPresetRecord(host, unit, true);
        host.header.crc = recordCrc32(unit.body, size - sizeof(RecordHeader));
    }
    Preset_storage_container unit;
    Solvenar::byteSwapPresetRecord(host, unit, true);
    return kindAndRecord(1, unit, size);
}
} // namespace

int main(int argc, char** argv)
{
    linqora::testsupport::FuzzSeedWriter seeds(argc, argv, LINQORA_FUZZ_SEEDS_DIR);
    const auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        seeds.write("SolvenarStoredRecordFuzz", name, bytes);
    };
    write("settings-v0", settingsSeed(0, sizeof(settingsStorage_v0_t)));
    write("settings-v1", settingsSeed(1, sizeof(settingsStorage_v1_t)));
    write("settings-v2", settingsSeed(2, sizeof(settingsStorage_v2_t)));
    write("preset-v0", presetSeed(0, sizeof(presetStorage_v0_t)));
    write("preset-v1", presetSeed(1, sizeof(presetStorage_v1_t)));
    write("preset-v2", presetSeed(2, sizeof(presetStorage_v1_t)));
    write("preset-v3", presetSeed(3, sizeof(presetStorage_v3_t)));
    LqAsyncPresetList list{};
    std::memcpy(list.names[0], "FIRST", 5);
    std::memset(list.names[127], 'Z', sizeof list.names[127]);
    write("preset-list", kindAndRecord(2, list, sizeof list));
    return seeds.finish();
}
