#include "engine/program/EngineSlaveApplication.h"

#include "engine/device/WindowsDeviceManager.h"
#include "engine/program/EngineVersion.h"
#include "engine/app/IpcConnectionServer.h"
#include "engine/app/IpcSlaveMasterConnection.h"
#include "engine/program/SlaveSharedAudioBlock.h"
#include "engine/program/SystemDescription.h"
#include "foundation/FamilyFolder.h"
#include "foundation/ProductTypes.h"
#include "platform/os/Processes.h"

#include <boost/interprocess/exceptions.hpp>
#include <fmt/format.h>

#include <array>
#include <cstdlib>
#include <stdexcept>

std::string_view getModelCode(int productType)
{
    struct Range
    {
        int first;
        int last;
        std::string_view code;
    };
    static constexpr std::array<Range, 17> kCodes{{
        {1, 3, "BN"},     {4, 6, "HVrn"},     {7, 9, "TQ"},     {10, 12, "SV"},   {13, 15, "QL"},
        {16, 18, "BNvarn"}, {19, 21, "TQvarn"}, {23, 25, "MR"},   {26, 28, "SVvarn"}, {29, 31, "MRKeys"},
        {32, 34, "PB"},   {35, 37, "SVFX"},   {38, 40, "QLII"}, {41, 43, "MRII"}, {44, 45, "KS"},
        {46, 46, "PV"},   {47, 47, "CD"},
    }};
    for (const auto& range : kCodes)
        if (productType >= range.first && productType <= range.last)
            return range.code;
    return "Undefined";
}

std::string getSlaveLogFileName(int productType, uint64_t uid)
{
    return fmt::format("slave_process_{}_uid_{:x}.log", getModelCode(productType), uid);
}

bool isValidSlaveCommandLine(const EngineCommandLine& commandLine)
{
    return isStreamingProductType(commandLine.productType) && commandLine.bufferSize != 0
           && commandLine.baseServerPort != 0 && commandLine.heartbeatTransmitInterval.has_value();
}

int getMasterPortForSlave()
{
    if (const char* text = std::getenv(kMasterPortVariable); text != nullptr)
    {
        char* end = nullptr;
        const long port = std::strtol(text, &end, 10);
        if (end != text && *end == '\0' && port >= 1 && port <= 65535)
            return static_cast<int>(port);
    }
    return LinqoraDeviceClient::kMasterPort;
}

namespace
{
// The realtime priority class, as far as Linux has one. JUCE's call does
// nothing here, so the slave also asks for the lowest nice value; Linux keeps
// that per thread, so it reaches the message thread (timers, the master link)
// and the threads started after it. A system that refuses it leaves things as
// they were: the audio thread asks for realtime scheduling itself.
void raiseProcessPriority()
{
    juce::Process::setPriority(juce::Process::RealtimePriority);
    static_cast<void>(linqora::os::setNiceValue(-20));
}
} // namespace

EngineSlaveApplication::EngineSlaveApplication(juce::JUCEApplicationBase& app, const LogSettings& logSettings,
                                               const EngineCommandLine& commandLine)
    : application(app)
{
    if (! isValidSlaveCommandLine(commandLine))
    {
        quit();
        return;
    }

    try
    {
        createFileLogger(logSettings, getFamilyFolder(),
                         juce::String(getSlaveLogFileName(commandLine.productType, commandLine.uid)));
    }
    catch (const VostrelLogger::Exception&)
    {
        quit();
        return;
    }
    loggerStarted = true;

    auto logger = getGlobalLogger();
    logger->info("SLAVE PROCESS START. Linqora version: {}", kEngineVersion);
    logger->info("{}", getSystemDescription().toStdString());
    logger->info("Opening {} device UID={:x} with bufferSize={} Using base server port {}",
                 getModelName(commandLine.productType), commandLine.uid, commandLine.bufferSize,
                 commandLine.baseServerPort);

    try
    {
        buildAndStart(commandLine);
    }
    catch (const std::runtime_error& error)
    {
        getGlobalLogger()->error("std:runtime_error: Could not start slave process: {}", error.what());
        destroyUnitObjects();
        quit();
    }
    catch (...)
    {
        destroyUnitObjects();
        quit();
    }
}

EngineSlaveApplication::~EngineSlaveApplication()
{
    if (deviceClient != nullptr)
    {
        destroyUnitObjects();
        getGlobalLogger()->info("About to shutdown. Goodbye!");
    }
    destroyUnitObjects();
}

void EngineSlaveApplication::buildAndStart(const EngineCommandLine& commandLine)
{
    getGlobalLogger()->info("Opening device UID={:x} with bufferSize={}. Using base server port {}", commandLine.uid,
                            commandLine.bufferSize, commandLine.baseServerPort);
    try
    {
        auto masterLink = std::make_unique<IpcSlaveMasterConnection>(getMasterPortForSlave());
        auto deviceManager = WindowsDeviceManager::create();

        auto rpcServer = std::make_unique<IpcConnectionServer>("RPC IPC Server");
        auto asyncServer = std::make_unique<IpcConnectionServer>("Async IPC Server");
        auto audioServer = std::make_unique<IpcConnectionServer>("Audio IPC Server");

        std::optional<uint64_t> testDuration;
        if (commandLine.testDuration.has_value() && *commandLine.testDuration >= 0)
            testDuration = static_cast<uint64_t>(*commandLine.testDuration);

        LinqoraDeviceClient::Hooks hooks;
        hooks.quitApplication = [this] { quit(); };
        hooks.setExitCode = [app = &application](int code) { app->setApplicationReturnValue(code); };
        hooks.openSharedMemory = [](const std::string& id) -> std::unique_ptr<SharedAudioBlockIfc> {
            return std::make_unique<SlaveSharedAudioBlock>(id);
        };
        deviceClient = std::make_unique<LinqoraDeviceClient>(
            commandLine.uid, commandLine.productType, commandLine.baseServerPort, commandLine.testMode, testDuration,
            commandLine.bufferSize, *commandLine.heartbeatTransmitInterval, std::move(audioServer),
            std::move(asyncServer), std::move(rpcServer), std::move(deviceManager), std::move(masterLink),
            commandLine.sharedMemoryId.toStdString(), std::move(hooks));

        // Starts the servers too, unless the unit's firmware is incompatible.
        deviceClient->start();

        raiseProcessPriority();
    }
    catch (const boost::interprocess::interprocess_exception& error)
    {
        getGlobalLogger()->error("IPC error: {}", error.what());
        destroyUnitObjects();
        quit();
    }
    catch (const std::exception& error)
    {
        getGlobalLogger()->error("No device opened. Quitting!: {}", error.what());
        destroyUnitObjects();
        quit();
    }
    catch (...)
    {
        getGlobalLogger()->error("No device opened. Quitting!");
        destroyUnitObjects();
        quit();
    }
}

void EngineSlaveApplication::destroyUnitObjects()
{
    // Its destructor closes the unit, the servers and every connection, and
    // removes the shared block.
    deviceClient.reset();
}

void EngineSlaveApplication::shutdown()
{
    if (deviceClient != nullptr)
    {
        destroyUnitObjects();
        getGlobalLogger()->info("About to shutdown. Goodbye!");
    }
    destroyUnitObjects();
    if (loggerStarted)
        getGlobalLogger()->info("About to shutdown. Goodbye!");
    shutdownLogger();
}

void EngineSlaveApplication::quit()
{
    // The device client may ask from one of its own threads.
    auto* app = &application;
    juce::MessageManager::callAsync([app] { app->systemRequestedQuit(); });
}
