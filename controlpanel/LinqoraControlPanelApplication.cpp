/*
 * Runs the program in one of two modes chosen by the command line. The normal mode first offers
 * its command line to a running instance and, if none takes it, listens for later starts and opens
 * the window. The elevated mode writes the system audio device and quits without a window.
 * Preferences are created before either mode, because the logger and the window are built from
 * them. Shutdown takes things down in reverse: listener, window, outstanding reads, and the logger
 * last.
 */
#include "controlpanel/LinqoraControlPanelApplication.h"

#include "controlpanel/AudioDeviceSetter.h"
#include "controlpanel/CommandLine.h"
#include "editor/core/link/BackgroundRead.h"
#include "foundation/FamilyVersion.h"
#include "foundation/VostrelLogger.h"
#include "platform/desktop/ForegroundWindow.h"

namespace linqora::controlpanel
{
namespace
{
// The longest a read of the driver host made on a thread of its own takes: a
// level read's two requests, each up to the host's first answer (30 s), the
// pending wait (5 s) and the cancel (1 s); a unit scan's ask is shorter.
constexpr std::chrono::seconds kReadsOutBound{2 * (30 + 5 + 1)};
} // namespace

// Logical and physical processors are listed apart: a machine with 8 cores of two threads each
// ends in "cpus: 16 (phys: 8)".
juce::String describeComputer()
{
    using juce::SystemStats;
    return SystemStats::getOperatingSystemName() + ", " + SystemStats::getCpuModel() + " ("
           + juce::String(SystemStats::getCpuSpeedInMegahertz()) + " MHz)," + " cpus: "
           + juce::String(SystemStats::getNumCpus()) + " (phys: " + juce::String(SystemStats::getNumPhysicalCpus())
           + ")";
}

// The last base argument keeps the window off the desktop while it is built;
// initialiseNormalMode() adds it afterwards.
LinqoraControlPanelApplication::MainWindow::MainWindow(const juce::String& commandLine,
                                                       foundation::ApplicationPreferences& programPreferences,
                                                       foundation::GlobalPreferencesIfc& globalPreferences)
    : juce::DocumentWindow(kWindowTitle, juce::Colour(0xffd3d3d3), juce::DocumentWindow::allButtons, false)
{
    // Stays 0 without the option, which stands for no unit asked for.
    uint64_t uid = 0;
    if (commandLine.contains(kSelectUidOption))
    {
        uid = parseSelectUid(commandLine);
        foundation::getGlobalLogger()->info("Select UID {} send from command line",
                                            selectUidText(commandLine).toStdString());
    }
    setResizable(false, false);
    setTitleBarButtonsRequired(juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, false);
    // The size has to be set before the content is made, since the content is given the window's
    // width and height.
    centreWithSize(kWindowWidth, kWindowHeight);
    setContentOwned(new LookAndFeelWrapperComponent(uid, programPreferences, globalPreferences, getWidth(),
                                                    getHeight()),
                    true);
    setUsingNativeTitleBar(true);
    // Attaching needs the content in place, so this follows setContentOwned(). With OpenGL
    // disabled the context is never attached, and the detach() in the destructor does nothing.
    if (globalPreferences.getDisableOpenGL())
        foundation::getGlobalLogger()->info("OpenGL is disabled.");
    else
        openGLContext.attachTo(*getContentComponent());
    setVisible(true);
}

LinqoraControlPanelApplication::MainWindow::~MainWindow()
{
    // The context lets go of the content before the content goes.
    openGLContext.detach();
    clearContentComponent();
}

void LinqoraControlPanelApplication::MainWindow::closeButtonPressed()
{
    // The window does not destroy itself here; it goes in shutdown(), after the application has
    // been asked to quit.
    juce::JUCEApplication::getInstance()->systemRequestedQuit();
}

void LinqoraControlPanelApplication::MainWindow::focusGained(FocusChangeType)
{
    // Focus moves on to the content, so that keys reach its controls. JUCE expects a component to
    // be showing when it grabs the focus, hence the test.
    if (auto* content = getContentComponent(); content != nullptr && content->isShowing())
        content->grabKeyboardFocus();
}

LookAndFeelWrapperComponent& LinqoraControlPanelApplication::MainWindow::getWrapper()
{
    // The cast holds because the constructor installs a LookAndFeelWrapperComponent and nothing
    // here replaces it. Once the content is cleared this would dereference null.
    return *static_cast<LookAndFeelWrapperComponent*>(getContentComponent());
}

LinqoraControlPanelApplication::LinqoraControlPanelApplication()
{
    // Under a debugger the pointer stays null and a crash is left for the debugger to catch.
    if (! foundation::isDebuggerPresent())
        crashHandlers = std::make_unique<foundation::CrashHandlers>();
}

LinqoraControlPanelApplication::~LinqoraControlPanelApplication()
{
    crashHandlers.reset();
    globalPreferences.reset();
    programPreferences.reset();
    mainWindow.reset();
}

const juce::String LinqoraControlPanelApplication::getApplicationVersion()
{
    return foundation::kFamilyVersion;
}

void LinqoraControlPanelApplication::createLogger(const juce::String& fileName)
{
    // A second call changes nothing, not even the log file. The flag is set at the very end, so if
    // the set-up throws, shutdown() does not log through it.
    if (loggerCreated)
        return;
    foundation::initialiseLogger(foundation::makeLogSettings(*globalPreferences), fileName);
    auto logger = foundation::getGlobalLogger();
    logger->info("Created logger. Project: {}, version: {}", kApplicationName, foundation::kFamilyVersion);
    logger->info("{}", describeComputer().toStdString());
    loggerCreated = true;
}

void LinqoraControlPanelApplication::initialise(const juce::String& commandLine)
{
    programPreferences = std::make_unique<foundation::ApplicationPreferences>(kApplicationName);
    globalPreferences = std::make_unique<foundation::GlobalPreferences>(true);
    // The elevated copy bypasses the instance check. With the panel open, its command line would
    // otherwise be forwarded and the write would never happen.
    if (isElevatedMode(commandLine))
        initialiseElevatedMode(commandLine);
    else
        initialiseNormalMode(commandLine);
}

void LinqoraControlPanelApplication::initialiseNormalMode(const juce::String& commandLine)
{
    // A second start hands its command line to the first and ends quietly.
    const std::string socketPath = defaultInstanceSocketPath();
    // Runs before the logger exists, so a start that is handed over writes no log line, neither
    // here nor in shutdown().
    if (forwardToRunningInstance(socketPath, commandLine))
    {
        juce::JUCEApplicationBase::quit();
        return;
    }
    // Listening begins before the window is made, so a forwarded start can find mainWindow still
    // null; anotherInstanceStarted() tests for that.
    instanceListener = std::make_unique<InstanceListener>(
        socketPath, [this](const juce::String& forwarded) { anotherInstanceStarted(forwarded); });
    try
    {
        createLogger(kLogFile);
        foundation::getGlobalLogger()->info("Starting Linqora Control Panel with command line: {}",
                                            commandLine.toStdString());
        mainWindow.reset();
        mainWindow = std::make_unique<MainWindow>(commandLine, *programPreferences, *globalPreferences);
        mainWindow->setResizable(false, false);
        mainWindow->addToDesktop();
        const juce::String state = programPreferences->getUserSettings() != nullptr
                                       ? programPreferences->getUserSettings()->getValue("WindowState")
                                       : juce::String();
        // Without stored settings, or with an empty state, the window stays centred as its
        // constructor left it.
        if (state.isNotEmpty())
            mainWindow->restoreWindowStateFromString(state);
        mainWindow->grabKeyboardFocus();
        mainWindow->toFront(true);
    }
    catch (...)
    {
        // Any failure while starting ends the program instead of leaving it running without a
        // window.
        systemRequestedQuit();
    }
}

void LinqoraControlPanelApplication::initialiseElevatedMode(const juce::String& commandLine)
{
    try
    {
        createLogger(kElevatedLogFile);
        auto logger = foundation::getGlobalLogger();
        logger->info("Starting Linqora Control Panel with command line: {}", commandLine.toStdString());
        const auto arguments = parseElevatedArguments(commandLine);
        logger->debug("Trying to set system audio device with PID={}, UID={}.",
                      arguments.productTypeText.toStdString(), arguments.uidText.toStdString());
        // This copy is the elevation: it writes directly. Asking for rights
        // once more could only start the same copy again, without end.
        if (! AudioDeviceSetter::writeSystemAudioDeviceUid(arguments.productType, arguments.uid))
            logger->error("Failed in trying to set audio device with PID={}, UID={}.",
                          arguments.productTypeText.toStdString(), arguments.uidText.toStdString());
    }
    catch (...)
    {
    }
    // Reached after success, failure and exception alike. Without it this copy, which has no
    // window to close, would stay in its message loop.
    juce::JUCEApplicationBase::quit();
}

void LinqoraControlPanelApplication::shutdown()
{
    if (loggerCreated)
        foundation::getGlobalLogger()->info("Shutting down Linqora Control Panel.");
    // The listener goes first, so that a start forwarded during shutdown no longer reaches a
    // window being destroyed.
    instanceListener.reset();
    mainWindow.reset();
    // A unit's level read may still be out on a driver host that stopped
    // answering; it ends within its calls' bounds, and the program after it.
    editor_link::waitForReadsBeforeExit(kReadsOutBound, [this] {
        if (loggerCreated)
            foundation::getGlobalLogger()->info("Waiting for the unit reads still out");
    });
    // Last, because the wait above may still write to the log.
    foundation::shutdownLogger();
}

void LinqoraControlPanelApplication::anotherInstanceStarted(const juce::String&)
{
    // With no foreground window, or one of this program's own, nothing is raised.
    const auto owner = desktop::getForegroundWindowOwner();
    if (owner == desktop::ForegroundOwner::none || owner == desktop::ForegroundOwner::thisProcess)
        return;
    if (mainWindow == nullptr)
        return;
    // Being on top for a moment lifts the window above those of other programs, where toFront()
    // alone may not be enough. It is taken back at once, or the panel would stay pinned over
    // everything.
    mainWindow->setAlwaysOnTop(true);
    mainWindow->toFront(true);
    mainWindow->setAlwaysOnTop(false);
}
} // namespace linqora::controlpanel
