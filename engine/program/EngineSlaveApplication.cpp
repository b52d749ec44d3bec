/*
 * Runs the slave role: checks the command line, opens a log file, then builds the device client
 * that does the serving. Construction is a chain in which each stage needs the one before, and a
 * stage that fails leaves deviceClient null and posts a quit request. Once started, the client
 * reaches the application through the hooks it was given, and this object only holds it. Shutdown
 * goes backwards: first the client, then the logger.
 */
#include "engine/program/EngineSlaveApplication.h"

#include "engine/device/WindowsDeviceManager.h"
#include "engine/program/EngineVersion.h"
#include "engine/app/IpcConnectionServer.h"
#include "engine/app/IpcSlaveMasterConnection.h"
#include "engine/program/SlaveSharedAudioBlock.h"
#include "engine/program/SystemDescription.h"
#include "editor/core/link/VostrelIpcMessages.h"
#include "foundation/FamilyFolder.h"
#include "foundation/ProductTypes.h"
#include "platform/os/Processes.h"

#include <boost/interprocess/exceptions.hpp>
#include <fmt/format.h>

#include <array>
#include <cstdlib>
#include <stdexcept>

namespace linqora::engine_program
{
std::string getSlaveLogFileName(int productType, uint64_t uid)
{
    // The uid gets no prefix and no padding, so 0x5EED ends the name in "_uid_5eed.log".
    return fmt::format("slave_process_{}_uid_{:x}.log", foundation::getModelCode(productType), uid);
}

bool isValidSlaveCommandLine(const engine_app::EngineCommandLine& commandLine)
{
    // Zero stands for a missing buffer size or port. buildAndStart() relies on the heartbeat test,
    // as it dereferences that optional without testing it again.
    return foundation::isStreamingProductType(commandLine.productType) && commandLine.bufferSize != 0
           && commandLine.baseServerPort != 0 && commandLine.heartbeatTransmitInterval.has_value();
}

int getMasterPortForSlave() { return editor_link::VostrelIpcMessages::engineMasterPortFromEnvironment(); }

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

EngineSlaveApplication::EngineSlaveApplication(juce::JUCEApplicationBase& app, const foundation::LogSettings& logSettings,
                                               const engine_app::EngineCommandLine& commandLine)
    : application(app)
{
    if (! isValidSlaveCommandLine(commandLine))
    {
        quit();
        return;
    }

    try
    {
        foundation::createFileLogger(logSettings, foundation::getFamilyFolder(),
                         juce::String(getSlaveLogFileName(commandLine.productType, commandLine.uid)));
    }
    catch (const foundation::VostrelLogger::Exception&)
    {
        quit();
        return;
    }
    // Set only after the logger was created: shutdown() can also follow the two early returns
    // above, and must not log then.
    loggerStarted = true;

    auto logger = foundation::getGlobalLogger();
    logger->info("SLAVE PROCESS START. Linqora version: {}", kEngineVersion);
    logger->info("{}", getSystemDescription().toStdString());
    logger->info("Opening {} device UID={:x} with bufferSize={} Using base server port {}",
                 foundation::getModelName(commandLine.productType), commandLine.uid, commandLine.bufferSize,
                 commandLine.baseServerPort);

    // buildAndStart() handles what its own try block throws; these handlers are left with its
    // first log line and with exceptions raised inside its handlers.
    try
    {
        buildAndStart(commandLine);
    }
    catch (const std::runtime_error& error)
    {
        foundation::getGlobalLogger()->error("std:runtime_error: Could not start slave process: {}", error.what());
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
    // After shutdown() the client is gone and the logger closed, so this branch is skipped; it
    // logs only when a serving slave is destroyed without shutdown().
    if (deviceClient != nullptr)
    {
        destroyUnitObjects();
        foundation::getGlobalLogger()->info("About to shutdown. Goodbye!");
    }
    destroyUnitObjects();
}

void EngineSlaveApplication::buildAndStart(const engine_app::EngineCommandLine& commandLine)
{
    foundation::getGlobalLogger()->info("Opening device UID={:x} with bufferSize={}. Using base server port {}", commandLine.uid,
                            commandLine.bufferSize, commandLine.baseServerPort);
    try
    {
        // The parts are built as locals first: if one throws, those already made are released and
        // deviceClient is still null.
        auto masterLink = std::make_unique<engine_app::IpcSlaveMasterConnection>(getMasterPortForSlave());
        auto deviceManager = engine_device::WindowsDeviceManager::create();

        auto rpcServer = std::make_unique<engine_app::IpcConnectionServer>("RPC IPC Server");
        auto asyncServer = std::make_unique<engine_app::IpcConnectionServer>("Async IPC Server");
        auto audioServer = std::make_unique<engine_app::IpcConnectionServer>("Audio IPC Server");

        std::optional<uint64_t> testDuration;
        // A negative duration counts as none; cast to unsigned, -1 would become
        // 18446744073709551615.
        if (commandLine.testDuration.has_value() && *commandLine.testDuration >= 0)
            testDuration = static_cast<uint64_t>(*commandLine.testDuration);

        engine_device::LinqoraDeviceClient::Hooks hooks;
        // The hook may hold this because the client it is given to is owned by this object.
        hooks.quitApplication = [this] { quit(); };
        hooks.setExitCode = [app = &application](int code) { app->setApplicationReturnValue(code); };
        hooks.openSharedMemory = [](const std::string& id) -> std::unique_ptr<engine_device::SharedAudioBlockIfc> {
            return std::make_unique<SlaveSharedAudioBlock>(id);
        };
        deviceClient = std::make_unique<engine_device::LinqoraDeviceClient>(
            commandLine.uid, commandLine.productType, commandLine.baseServerPort, commandLine.testMode, testDuration,
            commandLine.bufferSize, *commandLine.heartbeatTransmitInterval, std::move(audioServer),
            std::move(asyncServer), std::move(rpcServer), std::move(deviceManager), std::move(masterLink),
            commandLine.sharedMemoryId.toStdString(), std::move(hooks));

        // Starts the servers too, unless the unit's firmware is incompatible.
        deviceClient->start();

        // Comes last, so a start that throws leaves the priority alone; threads already running by
        // now keep their own nice value.
        raiseProcessPriority();
    }
    catch (const boost::interprocess::interprocess_exception& error)
    {
        // This handler must precede the one for std::exception, from which interprocess_exception
        // derives, or IPC failures would be logged as "No device opened".
        foundation::getGlobalLogger()->error("IPC error: {}", error.what());
        destroyUnitObjects();
        quit();
    }
    catch (const std::exception& error)
    {
        foundation::getGlobalLogger()->error("No device opened. Quitting!: {}", error.what());
        destroyUnitObjects();
        quit();
    }
    catch (...)
    {
        foundation::getGlobalLogger()->error("No device opened. Quitting!");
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
        foundation::getGlobalLogger()->info("About to shutdown. Goodbye!");
    }
    destroyUnitObjects();
    if (loggerStarted)
        foundation::getGlobalLogger()->info("About to shutdown. Goodbye!");
    // Last, since closing the unit and its connections may still write to the log.
    foundation::shutdownLogger();
}

void EngineSlaveApplication::quit()
{
    // The device client may ask from one of its own threads.
    auto* app = &application;
    // Posted rather than called: the constructor can get here while the application is still
    // creating its role. The message holds the application's address, not this, so it may run
    // after this object is gone.
    juce::MessageManager::callAsync([app] { app->systemRequestedQuit(); });
}
} // namespace linqora::engine_program
