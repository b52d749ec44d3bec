#pragma once

// What the fuzz targets' seed generators (tests/fuzz/MakeSeeds.cpp beside a
// library) write: one small file per seed, made by the project's own encoders,
// in <seeds folder>/<target>/<name>. The files are committed; scripts/fuzz.sh
// seeds makes them again.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace linqora::testsupport
{
class FuzzSeedWriter
{
public:
    // The folder is the generator's first argument, or its own seeds folder.
    FuzzSeedWriter(int argc, char** argv, std::filesystem::path defaultFolder)
        : folder(argc > 1 ? std::filesystem::path(argv[1]) : std::move(defaultFolder))
    {
    }

    void write(std::string_view target, std::string_view name, std::span<const uint8_t> bytes)
    {
        const auto targetFolder = folder / std::string(target);
        std::filesystem::create_directories(targetFolder);
        std::ofstream out(targetFolder / std::string(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (! out)
            throw std::runtime_error("cannot write seed " + std::string(name));
        ++written;
    }

    void write(std::string_view target, std::string_view name, const std::vector<uint8_t>& bytes)
    {
        write(target, name, std::span<const uint8_t>(bytes.data(), bytes.size()));
    }

    void write(std::string_view target, std::string_view name, const void* data, size_t size)
    {
        write(target, name, std::span<const uint8_t>(static_cast<const uint8_t*>(data), size));
    }

    // Prints what was written; the generator's exit code.
    int finish() const
    {
        std::printf("%d seeds written below %s\n", written, folder.string().c_str());
        return 0;
    }

private:
    std::filesystem::path folder;
    int written = 0;
};

// A seed of a target whose first byte picks the record kind: that byte,
// then the first `size` bytes of the record.
template <typename Record>
std::vector<uint8_t> kindAndRecord(uint8_t kind, const Record& record, size_t size)
{
    std::vector<uint8_t> bytes(1 + size);
    bytes[0] = kind;
    std::memcpy(bytes.data() + 1, &record, size);
    return bytes;
}
} // namespace linqora::testsupport
