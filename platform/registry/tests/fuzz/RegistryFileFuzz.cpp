// The registry stand-in's file as the driver host, the control panel and the
// ASIO driver read it: the input is the file's text. Every key's values are
// read as the readers read them, and a value written into the store that text
// made must read back unchanged (the write parses and serialises the file).
#include "foundation/FamilyNames.h"
#include "platform/registry/RegistryStore.h"

#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
using namespace linqora::registry;

std::filesystem::path storeFile;

void readKey(const RegistryStore& store, const std::string& key, int depth)
{
    for (const auto& name : store.valueNames(key))
    {
        if (auto value = store.getValue(key, name))
        {
            (void) value->asDword();
            (void) value->asQword();
            (void) value->asString();
        }
    }
    if (depth < 4)
        for (const auto& sub : store.subKeyNames(key))
            readKey(store, key + "\\" + sub, depth + 1);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // In memory where the machine has it: every input is a file write.
    char inMemory[] = "/dev/shm/linqora-registry-fuzz-XXXXXX";
    char onDisk[] = "/tmp/linqora-registry-fuzz-XXXXXX";
    const char* folder = ::mkdtemp(inMemory);
    if (folder == nullptr)
        folder = ::mkdtemp(onDisk);
    if (folder == nullptr)
        std::abort();
    storeFile = std::filesystem::path(folder) / "Registry.txt";
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(storeFile.parent_path(), ignored);
    });
    // The store's complaints about a damaged file go to the process logger.
    spdlog::register_logger(std::make_shared<spdlog::logger>(linqora::foundation::kProcessLoggerName,
                                                             std::make_shared<spdlog::sinks::null_sink_mt>()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        std::ofstream out(storeFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::filesystem::remove(storeFile.string() + ".damaged");
    RegistryStore store(storeFile);
    readKey(store, "HKEY_LOCAL_MACHINE", 0);
    (void) store.getValue(kDriverServiceKey, "PerformanceMode");

    const auto value = Value::dword(0x12345678);
    if (store.setValue(kDriverServiceKey, "FuzzProbe", value) && store.getValue(kDriverServiceKey, "FuzzProbe") != value)
        std::abort();
    return 0;
}
