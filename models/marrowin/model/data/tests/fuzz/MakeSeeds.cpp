// Seeds of the Marrowin's stored-record target: every kit, sound and effect
// block layout the unit may send, the project settings, a sound setup and a
// voice configuration, in the unit's byte order as the record fixtures build
// them, behind the byte that picks the record.
#include "models/marrowin/model/data/tests/StorageFixtures.h"

#include "linqora/testing/FuzzSeeds.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace linqora::marrowin::testing;

std::vector<uint8_t> seed(uint8_t kind, const RecordImage& image)
{
    std::vector<uint8_t> bytes(image.bytes.size() + 1);
    bytes[0] = kind;
    std::copy(image.bytes.begin(), image.bytes.end(), bytes.begin() + 1);
    return bytes;
}
} // namespace

int main(int argc, char** argv)
{
    linqora::testsupport::FuzzSeedWriter seeds(argc, argv, LINQORA_FUZZ_SEEDS_DIR);
    const auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        seeds.write("MarrowinStoredRecordFuzz", name, bytes);
    };
    for (uint32_t version = 0; version <= 11; ++version)
        write("kit-v" + std::to_string(version), seed(0, validKit(version, Order::Unit)));
    for (uint32_t version = 0; version <= 6; ++version)
        write("sound-v" + std::to_string(version), seed(1, validSound(version, Order::Unit)));
    for (uint32_t version = 0; version <= 2; ++version)
        write("effect-v" + std::to_string(version), seed(2, validFx(version, Order::Unit)));
    write("settings", seed(3, validSettings(Order::Unit)));
    write("sound-setup", seed(4, validSoundSetup(2, Order::Unit)));
    write("voice-config", seed(5, validVoiceConfig()));
    return seeds.finish();
}
