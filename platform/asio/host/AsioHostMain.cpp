// linqora-asio-host: loads audio drivers as an audio program does.
//   list                 the registered drivers: name, class, module
//   register <module>    the module's own registration (DllRegisterServer)
//   unregister <module>  its removal (DllUnregisterServer)
//   create <name>        makes the named driver from its registry entry,
//                        prints what it tells about itself, releases it and
//                        unloads its module
//   stream <name> [...]  streams a sine through the named driver (AsioHostStream.h)
// The exit status is 0 when the call succeeded.

#include "platform/asio/DriverModule.h"
#include "platform/asio/host/AsioHostStream.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace
{
using namespace linqora::asiocom;

size_t countOwnThreads()
{
    std::error_code error;
    size_t count = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/task", error);
         ! error && it != std::filesystem::directory_iterator(); it.increment(error))
        ++count;
    return count;
}

int usage()
{
    std::fprintf(stderr, "usage: linqora-asio-host list | register <module> | unregister <module> | create <name> | stream <name> [options]\n");
    return 2;
}

int runRegistration(const char* path, bool registering)
{
    // As a registration tool does: the module is registered under its full
    // path, wherever the tool was started.
    std::error_code pathError;
    const std::string fullPath = std::filesystem::absolute(path, pathError).lexically_normal().string();
    std::string error;
    auto module = DriverModule::load(pathError ? std::string(path) : fullPath, &error);
    if (! module)
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const HRESULT result = registering ? module->registerServer() : module->unregisterServer();
    std::printf("%s: 0x%08X\n", registering ? "DllRegisterServer" : "DllUnregisterServer", uint32_t(result));
    return result == S_OK ? 0 : 1;
}

int list()
{
    for (const auto& driver : listInstalledAsioDrivers(linqora::registry::RegistryStore()))
        std::printf("%s\t%s\t%s\n", driver.name.c_str(), driver.clsidText.c_str(), driver.modulePath.c_str());
    return 0;
}

int create(const std::string& name)
{
    const size_t threadsBefore = countOwnThreads();
    CreatedAsioDriver created;
    std::string error;
    const HRESULT result = createAsioDriver(linqora::registry::RegistryStore(), name, created, &error);
    if (result != S_OK)
    {
        std::fprintf(stderr, "%s (0x%08X)\n", error.c_str(), uint32_t(result));
        return 1;
    }
    IASIO* driver = created.driver;
    char text[128] = {};
    driver->getDriverName(text);
    std::printf("name: %s\nversion: %d\n", text, driver->getDriverVersion());
    int32_t inputs = 0;
    int32_t outputs = 0;
    driver->getChannels(&inputs, &outputs);
    std::printf("channels: %d in, %d out\n", inputs, outputs);
    for (const ASIOBool isInput : {ASIOTrue, ASIOFalse})
        for (int32_t channel = 0; channel < (isInput ? inputs : outputs); ++channel)
        {
            ASIOChannelInfo info;
            info.channel = channel;
            info.isInput = isInput;
            if (driver->getChannelInfo(&info) == ASE_OK)
                std::printf("%s %d: %s\n", isInput ? "input" : "output", channel, info.name);
        }
    std::printf("unload while held: %s\n", created.module->canUnloadNow() == S_OK ? "yes" : "no");
    driver->Release();
    std::printf("unload after release: %s\n", created.module->canUnloadNow() == S_OK ? "yes" : "no");
    created.module.reset();
    std::printf("threads left: %zu\n", countOwnThreads() - threadsBefore);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "list") == 0)
        return list();
    if (argc == 3 && std::strcmp(argv[1], "register") == 0)
        return runRegistration(argv[2], true);
    if (argc == 3 && std::strcmp(argv[1], "unregister") == 0)
        return runRegistration(argv[2], false);
    if (argc == 3 && std::strcmp(argv[1], "create") == 0)
        return create(argv[2]);
    if (argc >= 3 && std::strcmp(argv[1], "stream") == 0)
        return linqora::asiocom::runStream(argc - 2, argv + 2);
    return usage();
}
