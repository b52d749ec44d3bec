// Seeds of the Quillon II's stored-record target: every kit and sound layout
// the unit may send and the project settings, in the unit's byte order as the
// record fixtures build them, behind the byte that picks the record.
#include "models/quillon2/model/data/tests/StorageFixtures.h"

#include "linqora/testing/FuzzSeeds.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace linqora::quillon2::testing;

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
        seeds.write("Quillon2StoredRecordFuzz", name, bytes);
    };
    for (uint32_t version = 0; version <= 4; ++version)
        write("kit-v" + std::to_string(version), seed(0, validKit(version, Order::Unit)));
    for (uint32_t version = 0; version <= 3; ++version)
        write("sound-v" + std::to_string(version), seed(1, validSound(version, Order::Unit)));
    write("settings", seed(2, validSettings(Order::Unit)));
    return seeds.finish();
}
