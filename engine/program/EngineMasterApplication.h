#pragma once

#include "engine/app/KeyValueSender.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "engine/app/EngineCommandLine.h"
#include "engine/app/HttpClientIfc.h"
#include "engine/app/MasterProcess.h"
#include "engine/app/MasterSlaveConnectionServer.h"
#include "engine/program/EngineApplicationIfc.h"
#include "engine/program/SignalWatcher.h"
#include "foundation/GlobalPreferences.h"
#include "foundation/VostrelLogger.h"

#include <juce_events/juce_events.h>

#include <csignal>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

namespace linqora::engine_program
{

// The master's message port: 46000, or the port that the environment variable
// LINQORA_ENGINE_MASTER_PORT names (the slave honours the same variable, and
// the slaves inherit the master's environment). Base ports count from it.
int getEngineMasterPort();

// The master role: the only master on the machine (its message port on
// 127.0.0.1 is the proof), with its log file, the usage-report sender, the
// table of units with their slaves and the message server. The units are
// handled from the first timer tick on (200 ms, or 20 s after an automatic
// start); preference changes made by any program reach the master process.
class EngineMasterApplication : public EngineApplicationIfc,
                                public engine_app::MasterProcess::Listener,
                                public foundation::GlobalPreferencesIfc::Listener,
                                private juce::Timer
{
public:
    class AlreadyRunningException : public std::exception
    {
    public:
        const char* what() const noexcept override { return "Linqora Engine is already running"; }
    };

    static constexpr const char* kLogFileName = "linqora_engine_master_process.log";

    // SIGUSR1 tells a running master that the system has resumed from sleep
    // (Linux has no power broadcast a background program could take).
    static constexpr int kResumeSignal = SIGUSR1;

    // Throws AlreadyRunningException when another master holds the message
    // port (or the log file cannot be set up); nothing of the first master is
    // touched then. The usage reports go through the HTTP client (null: the
    // real one).
    EngineMasterApplication(juce::JUCEApplicationBase& application, const foundation::LogSettings& logSettings,
                            const engine_app::EngineCommandLine& commandLine, std::unique_ptr<foundation::GlobalPreferences> preferences,
                            std::unique_ptr<engine_app::HttpClientIfc> httpClient = nullptr);
    ~EngineMasterApplication() override;

    void shutdown() override;
    void resumed() override;

    // MasterProcess::Listener
    void devicesChanged(const std::vector<engine_app::ConnectedDeviceEntry>& entries) override;
    void quitRequested() override;

    // GlobalPreferencesIfc::Listener (the preferences' reload thread or a setter's thread)
    void globalPreferencesChanged() override;

private:
    void timerCallback() override;

    juce::JUCEApplicationBase& application;
    std::unique_ptr<foundation::GlobalPreferences> preferences;
    std::unique_ptr<engine_app::KeyValueSender> usageReportSender;
    std::unique_ptr<engine_app::MasterProcess> masterProcess;
    std::unique_ptr<engine_app::MasterSlaveConnectionServer> server;
    // JUCE's default look-and-feel from the log file's set-up on, until the
    // destructor takes it back.
    widgets::LookAndFeelVostrel lookAndFeel;
    // The value of "CheckForUpdates" last acted upon; starts as the
    // preference's value, so that the first notification reports no switch
    // the user never made.
    bool lastCheckForUpdates = false;
    // Notifications come from the reload thread and from setters' threads.
    std::mutex preferencesChangeLock;
    int startDelay = 200;
    int autoStartDelay = 20000;
    bool loggerStarted = false;
    std::unique_ptr<SignalWatcher> resumeWatcher;
    bool shutDown = false;
};
} // namespace linqora::engine_program
