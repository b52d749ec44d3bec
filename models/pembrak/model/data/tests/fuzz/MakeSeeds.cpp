// Seeds of the Pembrak's stored-record target: every kit and sound layout the
// unit may send, project settings and a sound setup, each converted to the
// unit's byte order by the records' own conversions, behind the byte that
// picks the record.
#include "models/pembrak/model/data/StorageByteOrder.h"

#include "linqora/testing/FuzzSeeds.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
using namespace linqora::pembrak;
using namespace linqora::pembrak::Wembel;

// Layout must have version and name members and be plain bytes, as its memory is copied out
// directly. The version passed has to match Layout, because reception picks the layout from the
// version word.
template <typename Layout>
std::vector<uint8_t> unitBytes(uint8_t kind, uint32_t version)
{
    // Everything else stays zero, including whatever sounds a kit layout contains.
    Layout host{};
    host.version = version;
    std::memcpy(host.name, "SEED", 4);
    Layout unit{};
    swapByteOrder(host, unit);
    // The braces make a vector of one element holding kind; parentheses would make kind zero bytes
    // instead.
    std::vector<uint8_t> bytes{kind};
    const auto* raw = reinterpret_cast<const uint8_t*>(&unit);
    bytes.insert(bytes.end(), raw, raw + sizeof(Layout));
    return bytes;
}
} // namespace

int main(int argc, char** argv)
{
    linqora::testsupport::FuzzSeedWriter seeds(argc, argv, LINQORA_FUZZ_SEEDS_DIR);
    const auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        seeds.write("StoredRecordFuzz", name, bytes);
    };
    // The first argument is the selector the fuzz target reads modulo 4: 0 for kits, 1 for sounds,
    // 2 for settings and 3 for a sound setup.
    write("kit-v0", unitBytes<kitStorage_v0_t>(0, 0));
    write("kit-v1", unitBytes<kitStorage_v1_t>(0, 1));
    write("kit-v2", unitBytes<kitStorage_v2_t>(0, 2));
    write("kit-v3", unitBytes<kitStorage_v3_t>(0, 3));
    write("kit-v4", unitBytes<kitStorage_v4_t>(0, 4));
    write("kit-v5", unitBytes<kitStorage_v5_t>(0, 5));
    write("kit-v6", unitBytes<kitStorage_v6_t>(0, 6));
    write("kit-v7", unitBytes<kitStorage_v7_t>(0, 7));
    write("kit-v8", unitBytes<kitStorage_v8_t>(0, 8));
    write("kit-v9", unitBytes<kitStorage_v9_t>(0, 9));
    write("kit-v10", unitBytes<kitStorage_v10_t>(0, 10));
    write("kit-v11", unitBytes<kitStorage_v11_t>(0, 11));
    write("sound-v0", unitBytes<soundStorage_v0_t>(1, 0));
    write("sound-v1", unitBytes<soundStorage_v1_t>(1, 1));
    write("sound-v2", unitBytes<soundStorage_v2_t>(1, 2));
    write("sound-v3", unitBytes<soundStorage_v3_t>(1, 3));
    write("sound-v4", unitBytes<soundStorage_v4_t>(1, 4));
    write("sound-v5", unitBytes<soundStorage_v5_t>(1, 5));
    write("sound-v6", unitBytes<soundStorage_v6_t>(1, 6));
    write("sound-v7", unitBytes<soundStorage_v7_t>(1, 7));

    // The settings are built by hand, without the name that unitBytes writes.
    projectSettingsStorage_v3_t settings{};
    settings.version = 3;
    projectSettingsStorage_v3_t settingsUnit{};
    swapByteOrder(settings, settingsUnit);
    std::vector<uint8_t> bytes{2};
    const auto* raw = reinterpret_cast<const uint8_t*>(&settingsUnit);
    bytes.insert(bytes.end(), raw, raw + sizeof settingsUnit);
    write("settings", bytes);

    // One fill value serves twice: the first 0x03 selects the sound setup and the other 108 form
    // the record. No conversion is needed, since a field of equal bytes reads the same in either
    // order.
    write("sound-setup", std::vector<uint8_t>(1 + 108, 0x03));
    return seeds.finish();
}
