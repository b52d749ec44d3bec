// Seeds of the Marrowin II's stored-record target: every kit and sound layout
// the unit may send, the project settings and the three setup messages, in
// the unit's byte order, behind the byte that picks the record. The record
// fixtures build them in host order; the model's own conversion, its own
// inverse, turns them around.
#include "models/marrowin2/model/data/StorageByteOrder.h"
#include "models/marrowin2/model/data/tests/StorageFixtures.h"

#include "linqora/testing/FuzzSeeds.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using namespace linqora::marrowin2;
using namespace linqora::marrowin2::testing;

template <typename Record>
std::vector<uint8_t> seed(uint8_t kind, const RecordImage& host, void (*toUnit)(const Record&, Record&))
{
    Record record;
    host.into(record);
    Record unit;
    toUnit(record, unit);
    std::vector<uint8_t> bytes(sizeof unit + 1);
    bytes[0] = kind;
    std::memcpy(bytes.data() + 1, &unit, sizeof unit);
    return bytes;
}

RecordImage blank(size_t size)
{
    return RecordImage(size, Order::Host);
}
} // namespace

int main(int argc, char** argv)
{
    using namespace Ferrowane;
    linqora::testsupport::FuzzSeedWriter seeds(argc, argv, LINQORA_FUZZ_SEEDS_DIR);
    const auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        seeds.write("Marrowin2StoredRecordFuzz", name, bytes);
    };
    write("kit-v0", seed(0, kit(0), byteSwapKitStorageV0));
    write("kit-v1", seed(0, kit(1), byteSwapKitStorageV1));
    write("kit-v2", seed(0, kit(2), byteSwapKitStorageV2));
    write("kit-v3", seed(0, kit(3), byteSwapKitStorageV3));
    write("sound-v0", seed(1, soundOfVersion(0), byteSwapSoundStorageV0));
    write("sound-v1", seed(1, soundOfVersion(1), byteSwapSoundStorageV1));
    write("sound-v2", seed(1, soundOfVersion(2), byteSwapSoundStorageV2));
    RecordImage settings = blank(kSettingsBytes);
    settings.u32(0, 1).u16(4, 14400).u16(236, 4400);
    write("settings", seed(2, settings, byteSwapProjectSettings));
    write("kit-setup", seed(3, blank(kKitSetupBytes), byteSwapKitSetup));
    write("voice-configuration", seed(4, blank(kKitVoiceMessageBytes), copyKitVoiceConfigMessage));
    write("sound-setup", seed(5, blank(kSoundSetupBytes), byteSwapSoundSetup));
    return seeds.finish();
}
