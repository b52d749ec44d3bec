// The ASIO driver's setting in the registry stand-in: at every init the driver
// reads the system audio device of its model (the UID the control panel
// wrote) from the store's file. The input is the file's text; every model's
// value is read as the driver reads it.
#include "foundation/FamilyNames.h"
#include "foundation/ProductTypes.h"
#include "foundation/systemaudio/SystemAudioDevice.h"

#include "linqora/testing/FuzzScratchFolder.h"

#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

namespace
{
const linqora::testsupport::FuzzScratchFolder scratch("system-audio-fuzz");
const auto storeFile = scratch.path() / "Registry.txt";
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
    using namespace linqora;
    testsupport::FuzzScratchFolder::write(storeFile, data, size);
    const registry::RegistryStore store(storeFile);
    for (const auto& type : foundation::kProductTypes)
        (void) foundation_systemaudio::getSystemAudioDeviceUid(store, type.productType);
    return 0;
}
