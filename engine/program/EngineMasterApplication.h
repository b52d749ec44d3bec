#pragma once

#include "engine/app/KeyValueSender.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "engine/app/EngineCommandLine.h"
#include "engine/app/HttpClientIfc.h"
#include "engine/app/MasterProcess.h"
#include "engine/app/MasterSlaveConnectionServer.h"
#include "engine/program/EngineApplicationIfc.h"
#include "engine/program/SignalWatcher.h"
#include "engine/window/TrayIcon.h"
#include "foundation/GlobalPreferences.h"
#include "foundation/VostrelLogger.h"

#include <juce_events/juce_events.h>

#include <csignal>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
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
                                public juce::DarkModeSettingListener,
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

    // The message port is held, and no master answers there: another program
    // has it. The message says which port.
    class PortInUseException : public std::runtime_error
    {
    public:
        explicit PortInUseException(int port);
    };

    static constexpr const char* kLogFileName = "linqora_engine_master_process.log";
    // How long a master that holds the port may take to greet a peer: its
    // accepting thread sends the hello at once, whatever else it does.
    static constexpr int kMasterAnswerLimitMs = 1000;

    // SIGUSR1 tells a running master that the system has resumed from sleep
    // (Linux has no power broadcast a background program could take).
    static constexpr int kResumeSignal = SIGUSR1;

    // What the master reaches outside itself besides the usage reports' HTTP
    // client; every empty one takes its default.
    struct Hooks
    {
        // The desktop's dark mode (default: JUCE's query of the desktop).
        std::function<bool()> isDarkMode;
        // The tray's surface, its update checks' HTTP clients and the quit
        // request (default quit: the application's systemRequestedQuit,
        // posted).
        engine_window::TrayIcon::Hooks tray;
        // The program the slaves run (default: this process's own executable).
        std::string slaveExecutable;
    };

    // Throws AlreadyRunningException when another master holds the message
    // port (or the log file cannot be set up), PortInUseException (logged)
    // when another program holds it; nothing of the first master is
    // touched then. The usage reports go through the HTTP client (null: the
    // real one).
    EngineMasterApplication(juce::JUCEApplicationBase& application, const foundation::LogSettings& logSettings,
                            const engine_app::EngineCommandLine& commandLine, std::unique_ptr<foundation::GlobalPreferences> preferences,
                            std::unique_ptr<engine_app::HttpClientIfc> httpClient = nullptr, Hooks hooks = {});
    ~EngineMasterApplication() override;

    void shutdown() override;
    void resumed() override;

    // juce::DarkModeSettingListener: the tray's icon follows the desktop's theme.
    void darkModeSettingChanged() override;

    // The tray icon (null after a failed construction only).
    engine_window::TrayIcon* getTrayIcon() const { return trayIcon.get(); }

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
    std::function<bool()> isDarkMode;
    // Drawn with the look-and-feel above, so it goes first.
    std::unique_ptr<engine_window::TrayIcon> trayIcon;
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
