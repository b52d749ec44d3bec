#include "standalone/StandaloneFilterApp.h"

#include "foundation/FamilyVersion.h"
#include "foundation/GlobalPreferences.h"
#include "foundation/VostrelLogger.h"
#include "platform/desktop/ScreenColours.h"
#include "standalone/settings/StandaloneSettings.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

namespace linqora::vostrel
{
namespace
{
constexpr int kLargestBufferSize = 256;

juce::String describeComputer()
{
    using juce::SystemStats;
    return SystemStats::getOperatingSystemName() + ", " + SystemStats::getCpuModel() + " ("
           + juce::String(SystemStats::getCpuSpeedInMegahertz()) + " MHz), cpus: "
           + juce::String(SystemStats::getNumCpus()) + " (phys: " + juce::String(SystemStats::getNumPhysicalCpus())
           + ")";
}

// Why the program's window cannot open on the display, if it cannot: JUCE
// draws windows on visuals of 16, 24 or 32 bits only, and on a screen
// without one (an 8-bit one) the window would stay unseen while the program
// ran on. Without an answer from an X server there is nothing to say.
std::optional<std::string> whyTheWindowCannotOpen()
{
    const auto screen = desktop::queryScreenColours();
    if (! screen.answered || screen.drawable)
        return std::nullopt;
    const char* display = std::getenv("DISPLAY");
    return "The window does not open: the screen of display " + std::string(display != nullptr ? display : "")
           + " has " + std::to_string(screen.depth) + " bits per pixel, and windows are drawn on 16, 24 or 32";
}
} // namespace

StandaloneFilterApp::StandaloneFilterApp(Model modelToRun) : model(std::move(modelToRun))
{
    preferences = std::make_unique<foundation::ApplicationPreferences>(model.name);
    if (!foundation::isDebuggerPresent())
        crashHandlers = std::make_unique<foundation::CrashHandlers>();
    // The processor and its editor learn that they run in the standalone program.
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Standalone;
    makeStandaloneSettingsOptions(appProperties, model.name);
    maxBufferSize = kLargestBufferSize;
    juce::Process::setPriority(juce::Process::RealtimePriority);
}

StandaloneFilterApp::~StandaloneFilterApp()
{
    crashHandlers.reset();
    mainWindow = nullptr;
    preferences.reset();
    appProperties.closeFiles();
}

const juce::String StandaloneFilterApp::getApplicationVersion()
{
    return foundation::kFamilyVersion;
}

StandaloneFilterWindow* StandaloneFilterApp::createWindow()
{
    return new StandaloneFilterWindow(model.name, juce::Colour(0xff000000), appProperties.getUserSettings(), {},
                                      nullptr, &maxBufferSize, model.holder);
}

void StandaloneFilterApp::initialise(const juce::String&)
{
    {
        foundation::GlobalPreferences global(true, false);
        foundation::initialiseLogger(foundation::makeLogSettings(global), model.name + "_standalone.log");
    }
    try
    {
        auto logger = foundation::getGlobalLogger();
        logger->info("Linqora version: {}", getApplicationVersion().toStdString());
        logger->info("{}", describeComputer().toStdString());
    }
    catch (...)
    {
        // No modal loop: the box shows while start-up goes on; the quit
        // request ends the message loop as soon as it runs.
        juce::AlertWindow::showMessageBoxAsync(
            juce::MessageBoxIconType::InfoIcon, model.name,
            "Failed to open log for writing. Please check if another instance of this plugin is running.");
        quit();
    }

    if (const auto why = whyTheWindowCannotOpen())
    {
        // The user who started the program sees the reason where it was
        // started, and the program ends with a failing status rather than
        // running with nothing to show.
        foundation::getGlobalLogger()->error("{}", *why);
        std::cerr << model.name << ": " << *why << std::endl;
        setApplicationReturnValue(1);
        quit();
        return;
    }

    juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
    mainWindow.reset(createWindow());
    mainWindow->setVisible(true);
}

void StandaloneFilterApp::shutdown()
{
    mainWindow = nullptr;
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    // The capture panel may have written its keys since the file was read;
    // this whole-file save keeps them.
    if (auto* settings = appProperties.getUserSettings())
        takeAudioCaptureKeysFromDisk(*settings);
    appProperties.saveIfNeeded();
    foundation::getGlobalLogger()->flush();
    foundation::shutdownLogger();
}

void StandaloneFilterApp::systemRequestedQuit()
{
    auto* modal = juce::ModalComponentManager::getInstanceWithoutCreating();
    if (modal != nullptr && modal->getNumModalComponents() > 0)
    {
        for (int i = modal->getNumModalComponents(); --i >= 0;)
            if (auto* component = modal->getModalComponent(i))
                component->exitModalState(0);
        juce::Timer::callAfterDelay(kQuitRetryMs, [] {
            if (auto* application = juce::JUCEApplicationBase::getInstance())
                application->systemRequestedQuit();
        });
        return;
    }
    quit();
}
} // namespace linqora::vostrel
