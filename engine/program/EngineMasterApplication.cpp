#include "engine/program/EngineMasterApplication.h"

#include "engine/app/HttpClient.h"
#include "engine/app/KeyValueSender.h"
#include "engine/app/SlaveProcessConnector.h"
#include "engine/app/UsageReport.h"
#include "engine/device/WindowsDeviceManager.h"
#include "engine/program/EngineSlaveApplication.h"
#include "engine/program/EngineVersion.h"
#include "engine/program/SystemDescription.h"
#include "foundation/FamilyFolder.h"

#include <algorithm>
#include <mutex>

int getEngineMasterPort()
{
    return getMasterPortForSlave();
}

namespace
{
// Another master holds the port when it cannot be listened on.
bool canListenOn(int port)
{
    juce::StreamingSocket probe;
    const bool listening = probe.createListener(port, MasterSlaveConnectionServer::kAddress);
    probe.close();
    return listening;
}
} // namespace

EngineMasterApplication::EngineMasterApplication(juce::JUCEApplicationBase& app, const LogSettings& logSettings,
                                                 const EngineCommandLine& commandLine,
                                                 std::unique_ptr<GlobalPreferences> globalPreferences,
                                                 std::unique_ptr<HttpClientIfc> httpClient)
    : application(app), preferences(std::move(globalPreferences))
{
    lookAndFeel.setDefaultSansSerifTypefaceName("Grotesk Text 55");
    lookAndFeel.setupColours();

    const int masterPort = getEngineMasterPort();

    // The probe comes before the log file: on Linux a second writer is not
    // refused, and a second master must leave the first one's log alone.
    if (! canListenOn(masterPort))
        throw AlreadyRunningException();

    try
    {
        createFileLogger(logSettings, getFamilyFolder(), kLogFileName);
    }
    catch (const VostrelLogger::Exception&)
    {
        throw AlreadyRunningException();
    }
    loggerStarted = true;

    lookAndFeel.fontPointHeight = 12.0f;
    juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
    // A construction that fails from here on must not leave the member
    // installed as the default while it dies.
    struct DefaultLookAndFeelRelease
    {
        bool armed = true;
        ~DefaultLookAndFeelRelease()
        {
            if (armed)
                juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
        }
    } releaseOnFailure;

    lastCheckForUpdates = preferences->getCheckForUpdates();

    auto logger = getGlobalLogger();
    logger->info("MASTER PROCESS START. Linqora version: {}", kEngineVersion);
    logger->info("{}", getSystemDescription().toStdString());

    if (httpClient == nullptr)
        httpClient = std::make_unique<HttpClient>();
    usageReportSender = std::make_unique<KeyValueSender>(std::move(httpClient));
    usageReportSender->start();

    const int bufferSize = preferences->getLinqoraBufferSize();

    masterProcess = std::make_unique<MasterProcess>(
        commandLine.testMode, commandLine.testDuration, masterPort, WindowsDeviceManager::create(), this,
        std::make_unique<SlaveProcessConnectorFactory>(), usageReportSender.get(), bufferSize);
    masterProcess->setReportingEnabled(lastCheckForUpdates);

    preferences->addListener(this);

    server = std::make_unique<MasterSlaveConnectionServer>(masterProcess.get(), masterPort);
    try
    {
        server->start();
    }
    catch (const MasterSlaveConnectionServer::SocketAlreadyBoundException& error)
    {
        logger->error("Exception: {}", error.what());
        preferences->removeListener(this);
        server.reset();
        masterProcess.reset();
        usageReportSender->stop();
        shutdownLogger();
        throw AlreadyRunningException();
    }

    resumeWatcher = std::make_unique<SignalWatcher>(kResumeSignal, [this] { resumed(); });
    if (! resumeWatcher->isWatching())
        logger->warn("No resume notice: the signal pipe could not be made");
    startTimer(std::max(1, commandLine.isAutoStarted ? autoStartDelay : startDelay));
    releaseOnFailure.armed = false;
}

EngineMasterApplication::~EngineMasterApplication()
{
    shutdown();
    // The member dies after this body; JUCE must not hold it as its default then.
    juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
}

void EngineMasterApplication::timerCallback()
{
    stopTimer();
    if (masterProcess != nullptr)
        masterProcess->startDeviceHandling();
}

void EngineMasterApplication::shutdown()
{
    if (shutDown)
        return;
    shutDown = true;
    stopTimer();
    resumeWatcher.reset();

    if (preferences != nullptr)
        preferences->removeListener(this);
    if (server != nullptr)
        server->stop();
    // Disconnects every peer and waits for every slave to end.
    masterProcess.reset();
    server.reset();
    if (usageReportSender != nullptr)
    {
        usageReportSender->stop();
        usageReportSender.reset();
    }

    if (loggerStarted)
    {
        getGlobalLogger()->info("About to shutdown. Goodbye!");
        shutdownLogger();
        loggerStarted = false;
    }
}

void EngineMasterApplication::resumed()
{
    if (masterProcess == nullptr)
        return;
    getGlobalLogger()->info("Resumed from sleep or hibernation");
    getGlobalLogger()->info("Restarting streaming library");
    // The slaves lose their master and end; the master starts new ones as for
    // any ended slave, and the editors reconnect by themselves.
    const std::lock_guard<std::recursive_mutex> guard(masterProcess->getLock());
    masterProcess->forEachConnection([](MasterCommunicationIfc& connection) { connection.disconnect(); });
}

void EngineMasterApplication::devicesChanged(const std::vector<ConnectedDeviceEntry>& entries)
{
    for (const auto& entry : entries)
        getGlobalLogger()->info("{}", entry.toString());
}

void EngineMasterApplication::quitRequested()
{
    application.systemRequestedQuit();
}

void EngineMasterApplication::globalPreferencesChanged()
{
    if (masterProcess == nullptr)
        return;
    const std::lock_guard<std::mutex> guard(preferencesChangeLock);
    masterProcess->setNewBufferSize(preferences->getLinqoraBufferSize());

    const bool checkForUpdates = preferences->getCheckForUpdates();
    masterProcess->setReportingEnabled(checkForUpdates);
    if (checkForUpdates != lastCheckForUpdates)
    {
        lastCheckForUpdates = checkForUpdates;
        usageReportSender->send(linqora::engine_app::makeCheckForUpdatesReport(
            KeyValueSender::getMachineIdentifier(), checkForUpdates));
    }
}
