// The registry stand-in's file as the driver host, the control panel and the
// ASIO driver read it: the input is the file's text. Every key's values are
// read as the readers read them, and a value written into the store that text
// made must read back unchanged (the write parses and serialises the file).
#include "foundation/FamilyNames.h"
#include "platform/registry/RegistryStore.h"

#include "linqora/testing/FuzzScratchFolder.h"

#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <string>

namespace
{
using namespace linqora::registry;

const linqora::testsupport::FuzzScratchFolder scratch("registry-fuzz");
const auto storeFile = scratch.path() / "Registry.txt";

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
    // The store's complaints about a damaged file go to the process logger.
    spdlog::register_logger(std::make_shared<spdlog::logger>(linqora::foundation::kProcessLoggerName,
                                                             std::make_shared<spdlog::sinks::null_sink_mt>()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    linqora::testsupport::FuzzScratchFolder::write(storeFile, data, size);
    std::filesystem::remove(storeFile.string() + ".damaged");
    RegistryStore store(storeFile);
    readKey(store, "HKEY_LOCAL_MACHINE", 0);
    (void) store.getValue(kDriverServiceKey, "PerformanceMode");

    const auto value = Value::dword(0x12345678);
    if (store.setValue(kDriverServiceKey, "FuzzProbe", value) && store.getValue(kDriverServiceKey, "FuzzProbe") != value)
        std::abort();
    return 0;
}
