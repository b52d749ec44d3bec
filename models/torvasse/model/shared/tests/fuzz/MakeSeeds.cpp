// Seeds of the sample record target: one answer of each record in the unit's
// byte order behind the byte that picks it, and a directory listing that
// counts every kind of entry and one that counts too many.
#include "foundation/BigEndian.h"

#include "linqora/testing/FuzzSeeds.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
using linqora::foundation::writeBigEndian32;
using Bytes = std::vector<uint8_t>;

Bytes record(uint8_t kind, size_t size)
{
    Bytes bytes(1 + size, 0);
    bytes[0] = kind;
    return bytes;
}

Bytes listing(uint32_t directory, uint32_t count)
{
    Bytes bytes = record(1, 9224);
    uint8_t* stored = bytes.data() + 1;
    writeBigEndian32(stored, directory);
    writeBigEndian32(stored + 4, count);
    for (uint32_t e = 0; e < 3; ++e)
    {
        uint8_t* entry = stored + 8 + 18 * e;
        writeBigEndian32(entry, 100 + e);
        writeBigEndian32(entry + 4, e == 0 ? 0x12345678u : 0);
        writeBigEndian32(entry + 8, e == 0 ? 48000u : 0);
        entry[16] = static_cast<uint8_t>(e); // file, directory, parent link
    }
    return bytes;
}
} // namespace

int main(int argc, char** argv)
{
    linqora::testsupport::FuzzSeedWriter seeds(argc, argv, LINQORA_FUZZ_SEEDS_DIR);
    const auto write = [&](const std::string& name, const Bytes& bytes) {
        seeds.write("TorvasseSampleRecordFuzz", name, bytes);
    };

    Bytes kitNames = record(0, 2048);
    std::memcpy(kitNames.data() + 1, "KIT ONE", 7);
    std::memcpy(kitNames.data() + 1 + 16 * 127, "SIXTEEN LETTERS!", 16);
    write("kit-names", kitNames);

    write("listing", listing(3, 3));
    write("listing-top", listing(2, 3));
    write("listing-too-many", listing(3, 512));

    Bytes info = record(2, 273);
    writeBigEndian32(info.data() + 1, 100);
    writeBigEndian32(info.data() + 5, 0x12345678u);
    info[1 + 16] = 8;
    std::memcpy(info.data() + 1 + 17, "Kick 808", 8);
    write("file-info", info);

    Bytes waveform = record(3, 736);
    writeBigEndian32(waveform.data() + 5, 0x12345678u);
    for (size_t k = 0; k < 360; ++k)
    {
        waveform[1 + 16 + k] = static_cast<uint8_t>(k % 128);
        waveform[1 + 376 + k] = static_cast<uint8_t>(-static_cast<int>(k % 128));
    }
    write("waveform", waveform);

    write("active-kit", Bytes{4, 5});
    return seeds.finish();
}
