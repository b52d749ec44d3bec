#include "engine/program/EngineMasterApplication.h"

#include "editor/core/link/BackgroundRead.h"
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

namespace linqora::engine_program
{
int getEngineMasterPort()
{
    return getMasterPortForSlave();
}

namespace
{
// The longest a read of the driver host made on a thread of its own takes:
// the unit scan's one ask, up to its 10 s reply bound, with room to spare.
constexpr std::chrono::seconds kReadsOutBound{30};

// Another master holds the port when it cannot be listened on.
bool canListenOn(int port)
{
    juce::StreamingSocket probe;
    const bool listening = probe.createListener(port, engine_app::MasterSlaveConnectionServer::kAddress);
    probe.close();
    return listening;
}
} // namespace

EngineMasterApplication::PortInUseException::PortInUseException(int port)
    : std::runtime_error("Port " + std::to_string(port) + " is in use by another program.")
{
}

EngineMasterApplication::EngineMasterApplication(juce::JUCEApplicationBase& app, const foundation::LogSettings& logSettings,
                                                 const engine_app::EngineCommandLine& commandLine,
                                                 std::unique_ptr<foundation::GlobalPreferences> globalPreferences,
                                                 std::unique_ptr<engine_app::HttpClientIfc> httpClient, Hooks hooks)
    : application(app), preferences(std::move(globalPreferences)), isDarkMode(std::move(hooks.isDarkMode))
{
    if (! isDarkMode)
        isDarkMode = [] { return juce::Desktop::getInstance().isDarkModeActive(); };
    if (! hooks.tray.requestQuit)
        hooks.tray.requestQuit = [&app] { app.systemRequestedQuit(); };

    lookAndFeel.setDefaultSansSerifTypefaceName("Grotesk Text 55");
    lookAndFeel.setupColours();

    const int masterPort = getEngineMasterPort();

    // The probe comes before the log file: on Linux a second writer is not
    // refused, and a second master must leave the first one's log alone.
    // Only a master that answers makes this one a second: a port another
    // program holds is said to be so, in this master's own log.
    if (! canListenOn(masterPort))
    {
        if (engine_app::masterAnswersOn(engine_app::MasterSlaveConnectionServer::kAddress, masterPort,
                                        kMasterAnswerLimitMs))
            throw AlreadyRunningException();
        const PortInUseException inUse(masterPort);
        try
        {
            createFileLogger(logSettings, foundation::getFamilyFolder(), kLogFileName);
            foundation::getGlobalLogger()->error("{}", inUse.what());
            foundation::shutdownLogger();
        }
        catch (const foundation::VostrelLogger::Exception&)
        {
            // Standard error still says it.
        }
        throw inUse;
    }

    try
    {
        createFileLogger(logSettings, foundation::getFamilyFolder(), kLogFileName);
    }
    catch (const foundation::VostrelLogger::Exception&)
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
    trayIcon = std::make_unique<engine_window::TrayIcon>(lastCheckForUpdates, kEngineVersion, std::move(hooks.tray));
    juce::Desktop::getInstance().addDarkModeSettingListener(this);
    darkModeSettingChanged();
    struct TrayRelease
    {
        EngineMasterApplication& owner;
        bool armed = true;
        ~TrayRelease()
        {
            if (! armed)
                return;
            juce::Desktop::getInstance().removeDarkModeSettingListener(&owner);
            owner.trayIcon.reset();
        }
    } releaseTrayOnFailure{*this};

    auto logger = foundation::getGlobalLogger();
    logger->info("MASTER PROCESS START. Linqora version: {}", kEngineVersion);
    logger->info("{}", getSystemDescription().toStdString());

    if (httpClient == nullptr)
        httpClient = std::make_unique<engine_app::HttpClient>();
    usageReportSender = std::make_unique<engine_app::KeyValueSender>(std::move(httpClient));
    usageReportSender->start();

    const int bufferSize = preferences->getLinqoraBufferSize();

    masterProcess = std::make_unique<engine_app::MasterProcess>(
        commandLine.testMode, commandLine.testDuration, masterPort, engine_device::WindowsDeviceManager::create(), this,
        hooks.slaveExecutable.empty()
            ? std::make_unique<engine_app::SlaveProcessConnectorFactory>()
            : std::make_unique<engine_app::SlaveProcessConnectorFactory>(hooks.slaveExecutable),
        usageReportSender.get(), bufferSize);
    masterProcess->setReportingEnabled(lastCheckForUpdates);

    preferences->addListener(this);

    server = std::make_unique<engine_app::MasterSlaveConnectionServer>(masterProcess.get(), masterPort);
    try
    {
        server->start();
    }
    catch (const engine_app::MasterSlaveConnectionServer::SocketAlreadyBoundException& error)
    {
        logger->error("Exception: {}", error.what());
        preferences->removeListener(this);
        server.reset();
        masterProcess.reset();
        usageReportSender->stop();
        foundation::shutdownLogger();
        throw AlreadyRunningException();
    }

    resumeWatcher = std::make_unique<SignalWatcher>(kResumeSignal, [this] { resumed(); });
    if (! resumeWatcher->isWatching())
        logger->warn("No resume notice: the signal pipe could not be made");
    startTimer(std::max(1, commandLine.isAutoStarted ? autoStartDelay : startDelay));
    releaseTrayOnFailure.armed = false;
    releaseOnFailure.armed = false;
}

EngineMasterApplication::~EngineMasterApplication()
{
    shutdown();
    trayIcon.reset();
    // The member dies after this body; JUCE must not hold it as its default then.
    juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
}

void EngineMasterApplication::timerCallback()
{
    stopTimer();
    if (trayIcon != nullptr)
        trayIcon->hideInitializingNotice();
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

    juce::Desktop::getInstance().removeDarkModeSettingListener(this);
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
    // A unit scan may still be out on a driver host that stopped answering;
    // it ends within its ask's bound, and the program after it.
    editor_link::waitForReadsBeforeExit(kReadsOutBound, [this] {
        if (loggerStarted)
            foundation::getGlobalLogger()->info("Waiting for the unit scan still out");
    });

    if (loggerStarted)
    {
        foundation::getGlobalLogger()->info("About to shutdown. Goodbye!");
        foundation::shutdownLogger();
        loggerStarted = false;
    }
}

void EngineMasterApplication::resumed()
{
    if (masterProcess == nullptr)
        return;
    foundation::getGlobalLogger()->info("Resumed from sleep or hibernation");
    foundation::getGlobalLogger()->info("Restarting streaming library");
    // The slaves lose their master and end; the master starts new ones as for
    // any ended slave, and the editors reconnect by themselves.
    const std::lock_guard<std::recursive_mutex> guard(masterProcess->getLock());
    masterProcess->forEachConnection([](engine_app::MasterCommunicationIfc& connection) { connection.disconnect(); });
}

void EngineMasterApplication::devicesChanged(const std::vector<engine_app::ConnectedDeviceEntry>& entries)
{
    for (const auto& entry : entries)
        foundation::getGlobalLogger()->info("{}", entry.toString());
    // The tray's components belong to the message thread.
    if (trayIcon == nullptr)
        return;
    juce::MessageManager::callAsync([tray = juce::Component::SafePointer<engine_window::TrayIcon>(trayIcon.get()),
                                     entries] {
        if (tray != nullptr)
            tray->setDevices(entries);
    });
}

void EngineMasterApplication::darkModeSettingChanged()
{
    if (trayIcon == nullptr)
        return;
    trayIcon->setDarkMode(isDarkMode());
    trayIcon->refreshStatus();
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
            engine_app::KeyValueSender::getMachineIdentifier(), checkForUpdates));
        if (trayIcon != nullptr)
            trayIcon->setUpdateChecksEnabled(checkForUpdates);
    }
}
} // namespace linqora::engine_program
