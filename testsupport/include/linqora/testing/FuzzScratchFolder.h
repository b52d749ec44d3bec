#pragma once

// A private folder for fuzz targets whose parser reads a file: every input is
// written there, so it lies in memory (/dev/shm) where the machine has it,
// else in /tmp. Made by the first call, removed when the target ends.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace linqora::testsupport
{
class FuzzScratchFolder
{
public:
    explicit FuzzScratchFolder(const std::string& name)
    {
        for (const char* base : {"/dev/shm/", "/tmp/"})
        {
            std::string pattern = std::string(base) + "linqora-" + name + "-XXXXXX";
            if (::mkdtemp(pattern.data()) != nullptr)
            {
                folder = pattern;
                return;
            }
        }
        std::abort();
    }
    ~FuzzScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    FuzzScratchFolder(const FuzzScratchFolder&) = delete;
    FuzzScratchFolder& operator=(const FuzzScratchFolder&) = delete;

    const std::filesystem::path& path() const { return folder; }

    // Replaces the file's contents with the input.
    static void write(const std::filesystem::path& file, const uint8_t* data, size_t size)
    {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

private:
    std::filesystem::path folder;
};
} // namespace linqora::testsupport
