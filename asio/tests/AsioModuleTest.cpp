// The built driver module as hosts meet it: its copies per model, its
// exports, registration through the console host, and creation, interfaces
// and unloading through the host's loader.

#include "asio/AsioModelIdentity.h"
#include "platform/asio/DriverModule.h"
#include "platform/registry/RegistryStore.h"

#include "linqora/testing/ProcessHarness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace linqora::asio::testing
{
namespace
{
namespace fs = std::filesystem;
using namespace asiocom;

// Builds the path of one model's copy in the build's output folder; "pbk" gives
// vostrellinqora_pbk_x64.so.
fs::path copyPath(std::string_view code)
{
    return fs::path(LINQORA_ASIO_BIN_DIR) / ("vostrellinqora_" + std::string(code) + "_x64.so");
}

// Linux lists one directory per thread of the process under /proc/self/task, so counting the
// entries counts the threads.
size_t countOwnThreads()
{
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

std::string readFile(const fs::path& path)
{
    // A file that cannot be opened gives an empty string, so a missing log shows up as a failed
    // search and not as an exception.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string runCommand(const std::string& command)
{
    // Collects standard output only and drops the exit status. A command that cannot be started
    // gives an empty string. Lines longer than the buffer arrive in pieces and are joined again by
    // the appending.
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r"))
    {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            output += buffer;
        ::pclose(pipe);
    }
    return output;
}

// Runs the console host to its end.
struct HostRun
{
    // Stays -1 when the host could not be started, and is also used when the wait ends without an
    // exit code, so neither case can pass for success.
    int exitCode = -1;
    std::string output;
};

HostRun runHost(testsupport::ProcessHarness& harness, const std::vector<std::string>& arguments)
{
    auto host = harness.start(LINQORA_ASIO_HOST, arguments);
    if (! host)
        return {};
    // The output is taken after the wait, so it holds what the host printed up to its end.
    const auto code = host->waitForExit();
    return {code.value_or(-1), host->output()};
}

CLSID classOf(int productType)
{
    // The type must have a class id, as the types in kAsioProductTypes do; dereferencing an empty
    // optional is undefined.
    return *asioClsidOf(productType);
}
} // namespace

TEST(AsioModule, EveryModelHasItsCopyAndOnlyTheFourEntryPointsAreExported)
{
    for (const int productType : kAsioProductTypes)
        EXPECT_TRUE(fs::exists(copyPath(productCodeOf(productType)))) << copyPath(productCodeOf(productType));

    // nm prints address, kind and name, and awk keeps the name. Sorting fixes the order, so the
    // whole list can be compared as one text and any additional export fails the test.
    const std::string symbols = runCommand("nm -D --defined-only '" + copyPath("pbk").string() + "' | awk '{print $3}' | sort");
    EXPECT_EQ(symbols, "DllCanUnloadNow\nDllGetClassObject\nDllRegisterServer\nDllUnregisterServer\n");
    // No GUI is linked into the module.
    const std::string needed = runCommand("objdump -p '" + copyPath("pbk").string() + "' | grep NEEDED");
    // NEEDED entries name the shared libraries that the loader must bring in with the module, so a
    // GUI library linked directly would appear here.
    EXPECT_EQ(needed.find("libX11"), std::string::npos) << needed;
    EXPECT_EQ(needed.find("freetype"), std::string::npos) << needed;
    // The console host is a foreign host: nothing of JUCE in it.
    EXPECT_EQ(runCommand(std::string("nm -C '") + LINQORA_ASIO_HOST + "' | grep -c juce"), "0\n");
}

TEST(AsioModule, RegistersWhereHostsLookListsCreatesAndUnregisters)
{
    testsupport::ProcessHarness harness;
    const std::string module = copyPath("pbk").string();

    const HostRun registered = runHost(harness, {"register", module});
    ASSERT_EQ(registered.exitCode, 0) << registered.output;

    // The keys were written by the host, a separate process. This same store object is asked again
    // after the unregistration below, so it has to notice changes made by other processes.
    registry::RegistryStore store;
    const std::string clsidText = guidToText(classOf(33));
    const std::string classKey = "HKEY_CLASSES_ROOT\\CLSID\\" + clsidText;
    // The empty value name addresses the key's default value, which is where COM keeps the class's
    // display name and, under InprocServer32, the module path.
    EXPECT_EQ(store.getValue(classKey, "")->asString(), "Vostrel Pembrak");
    EXPECT_EQ(store.getValue(classKey + "\\InprocServer32", "")->asString(), module);
    EXPECT_EQ(store.getValue(classKey + "\\InprocServer32", "ThreadingModel")->asString(), "Apartment");
    const std::string driverKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\ASIO\\Vostrel Pembrak";
    EXPECT_EQ(store.getValue(driverKey, "CLSID")->asString(), clsidText);
    EXPECT_EQ(store.getValue(driverKey, "Description")->asString(), "Vostrel Pembrak");

    // A second model is registered so that the list has two entries and the later unregistration
    // can be shown to leave the other model alone.
    ASSERT_EQ(runHost(harness, {"register", copyPath("ql").string()}).exitCode, 0);
    const HostRun listed = runHost(harness, {"list"});
    // A listed line holds name, class id and module path, separated by tabs.
    EXPECT_NE(listed.output.find("Vostrel Pembrak\t" + clsidText + "\t" + module + "\n"), std::string::npos)
        << listed.output;
    EXPECT_NE(listed.output.find("Vostrel Quillon\t"), std::string::npos) << listed.output;

    const HostRun created = runHost(harness, {"create", "Vostrel Pembrak"});
    ASSERT_EQ(created.exitCode, 0) << created.output;
    // The driver reports its bare model name, while the registry name has "Vostrel " in front.
    // 137475 is version 2.25.3 packed into one number, and the 20 and 8 channels are those of
    // product type 33. The unload lines show that the module stays while an object is held and can
    // go after its release.
    for (const char* line : {"name: Pembrak\n", "version: 137475\n", "channels: 20 in, 8 out\n", "input 14: FX track L\n",
                             "output 3: Pre FX R\n", "unload while held: no\n", "unload after release: yes\n",
                             "threads left: 0\n"})
        EXPECT_NE(created.output.find(line), std::string::npos) << line << created.output;
    EXPECT_NE(runHost(harness, {"create", "Vostrel Nothing"}).exitCode, 0);

    // The object logged into its copy's own file (the logger numbers it).
    const fs::path log = fs::path(std::getenv("XDG_CONFIG_HOME")) / "Vostrel Linqora" / "lq_asio_driverPB_1.log";
    EXPECT_NE(readFile(log).find("Hello from Pembrak ASIO driver. 2.25.3, 2.25.3"), std::string::npos);

    // Unregistering removes the class key and the driver key of this model only; Quillon's entry
    // must survive.
    ASSERT_EQ(runHost(harness, {"unregister", module}).exitCode, 0);
    EXPECT_FALSE(store.keyExists(classKey));
    EXPECT_FALSE(store.keyExists(driverKey));
    EXPECT_TRUE(store.keyExists("HKEY_LOCAL_MACHINE\\SOFTWARE\\ASIO\\Vostrel Quillon"));
}

TEST(AsioModule, RegistersTheFullPathOfAModuleNamedRelatively)
{
    testsupport::ProcessHarness harness;
    // The host runs in this test's working folder.
    const fs::path relative = fs::relative(copyPath("tq"), fs::current_path());
    // Guards the test itself: with an absolute path here, the conversion to a full path would not
    // be exercised.
    ASSERT_TRUE(relative.is_relative()) << relative;
    ASSERT_EQ(runHost(harness, {"register", relative.string()}).exitCode, 0);
    const auto drivers = asiocom::listInstalledAsioDrivers(registry::RegistryStore());
    // Exactly one entry also means that no other test's registration is visible in this registry.
    ASSERT_EQ(drivers.size(), 1u);
    EXPECT_EQ(drivers[0].name, "Vostrel Torvasse");
    // The stored path must be absolute and free of ".." steps, since a host that loads the driver
    // later may run in another folder.
    EXPECT_EQ(fs::path(drivers[0].modulePath), copyPath("tq").lexically_normal());
}

TEST(AsioModule, ACopyUnderAnotherNameRefusesRegistration)
{
    testsupport::ProcessHarness harness;
    const fs::path copy = fs::temp_directory_path() / "vostrellinqora_xx_x64.so";
    // The content is a valid Pembrak copy; only the name, whose code "xx" belongs to no model, can
    // cause the refusal. copy_file throws if the target exists, so the temporary folder must not
    // hold one already.
    fs::copy_file(copyPath("pbk"), copy);

    // Both commands have to find the model first, so both fail in the same way.
    for (const char* command : {"register", "unregister"})
    {
        const HostRun run = runHost(harness, {command, copy.string()});
        EXPECT_EQ(run.exitCode, 1) << command;
        EXPECT_NE(run.output.find("Linqora ASIO driver: Couldn't find this product"), std::string::npos) << run.output;
        // 0x80004005 is the standard COM code E_FAIL.
        EXPECT_NE(run.output.find("0x80004005"), std::string::npos) << run.output;
    }
    // The refusal comes before any driver key is written.
    EXPECT_TRUE(registry::RegistryStore().subKeyNames("HKEY_LOCAL_MACHINE\\SOFTWARE\\ASIO").empty());
    const fs::path log = fs::path(std::getenv("XDG_CONFIG_HOME")) / "Vostrel Linqora" / "lq_asio_driverUndefined_1.log";
    EXPECT_NE(readFile(log).find("Couldn't find this product"), std::string::npos);
}

TEST(AsioModule, AnswersOnlyAsItsOwnModelAndUnloadsWhenNothingIsHeld)
{
    // Counted before the module is loaded, to be compared with the count after it is unloaded at
    // the end.
    const size_t threadsBefore = countOwnThreads();
    std::string error;
    // Here the module is loaded into the test process itself, so reference counts and interface
    // pointers can be checked directly.
    auto module = DriverModule::load(copyPath("pbk").string(), &error);
    ASSERT_TRUE(module) << error;

    void* factoryObject = nullptr;
    // The factory comes with one reference, which is given back further down while the server lock
    // is still held.
    ASSERT_EQ(module->getClassObject(classOf(33), IID_IClassFactory, &factoryObject), S_OK);
    auto* factory = static_cast<IClassFactory*>(factoryObject);

    void* object = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, classOf(33), &object), S_OK);
    auto* driver = static_cast<IASIO*>(object);
    char name[32] = {};
    driver->getDriverName(name);
    EXPECT_STREQ(name, "Pembrak");

    void* unknown = nullptr;
    ASSERT_EQ(driver->QueryInterface(IID_IUnknown, &unknown), S_OK);
    ASSERT_NE(unknown, nullptr);
    EXPECT_NE(unknown, object) << "IUnknown's face is the COM base, not IASIO";
    // The query raised the count from 1 to 2, so this release must report 1.
    EXPECT_EQ(static_cast<IUnknown*>(unknown)->Release(), 1u);

    // The out pointer starts as something other than null, so the check below proves that a failed
    // query clears it.
    void* other = &object;
    EXPECT_EQ(driver->QueryInterface(classOf(8), &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(driver->QueryInterface(classOf(33), nullptr), E_POINTER);
    void* again = nullptr;
    // The model's own class id serves as the interface id of IASIO. The query gives the same
    // pointer and one more reference, which the next release returns.
    ASSERT_EQ(driver->QueryInterface(classOf(33), &again), S_OK);
    EXPECT_EQ(again, object);
    EXPECT_EQ(driver->Release(), 1u);

    // Another model's class builds an object that refuses that model.
    object = &other;
    // The driver made earlier stays reachable through its own variable; object is free for reuse
    // and starts non-null, to show that it is cleared.
    EXPECT_EQ(factory->CreateInstance(nullptr, classOf(8), &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);

    // From here the things that keep the module loaded are taken away one by one. The lock must
    // outlive the factory reference through which it was set.
    factory->LockServer(true);
    factory->Release();
    EXPECT_EQ(module->canUnloadNow(), S_FALSE) << "a driver object lives";
    EXPECT_EQ(driver->Release(), 0u);
    EXPECT_EQ(module->canUnloadNow(), S_FALSE) << "a factory is locked";
    // With no factory left, a new one is fetched to undo the lock. It then holds the module by its
    // own reference until it is released.
    ASSERT_EQ(module->getClassObject(classOf(33), IID_IClassFactory, &factoryObject), S_OK);
    factory = static_cast<IClassFactory*>(factoryObject);
    factory->LockServer(false);
    EXPECT_EQ(module->canUnloadNow(), S_FALSE) << "a factory is held";
    factory->Release();
    EXPECT_EQ(module->canUnloadNow(), S_OK);

    // Unloading must not leave behind any thread that the module started.
    module.reset();
    EXPECT_EQ(countOwnThreads(), threadsBefore);
}

TEST(AsioModule, OnlyTheFileNameNamesTheModel)
{
    const fs::path folder = fs::temp_directory_path() / "vostrellinqora_tq_x64";
    fs::create_directories(folder);
    const fs::path copy = folder / "vostrellinqora_bn_x64.so";
    // Three names compete: the folder says "tq", the content was built as the "pbk" copy and the
    // file says "bn". Only the last may count.
    fs::copy_file(copyPath("pbk"), copy);

    auto module = DriverModule::load(copy.string());
    ASSERT_TRUE(module);
    void* object = nullptr;
    // The class that the folder name suggests is refused, while the file name's class 2 is served.
    EXPECT_EQ(module->createInstance(classOf(8), classOf(8), &object), E_NOINTERFACE);
    ASSERT_EQ(module->createInstance(classOf(2), classOf(2), &object), S_OK);
    auto* driver = static_cast<IASIO*>(object);
    char name[32] = {};
    driver->getDriverName(name);
    EXPECT_STREQ(name, "Brennic");
    int32_t inputs = 0;
    int32_t outputs = 0;
    driver->getChannels(&inputs, &outputs);
    // 8 inputs and 6 outputs are the channel counts of product type 2, not the 20 and 8 of the
    // copied Pembrak.
    EXPECT_EQ(inputs, 8);
    EXPECT_EQ(outputs, 6);
    // The object's reference must go first; until then the module would report that it cannot be
    // unloaded.
    driver->Release();
    EXPECT_EQ(module->canUnloadNow(), S_OK);
}
} // namespace linqora::asio::testing
