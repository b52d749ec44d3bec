/*
 * Chooses the engine's role at start-up and passes the application's life-cycle calls on to it.
 * initialise() sets up the SIGTERM watch, then createRole() reads the preferences and the command
 * line and builds a master, a slave or nothing. Exceptions from a role's constructor end in
 * showErrorAndQuit() and leave role null, which shutdown() and resumed() allow for.
 */
#include "engine/program/LinqoraEngineApplication.h"

#include "engine/app/EngineCommandLine.h"
#include "engine/program/EngineMasterApplication.h"
#include "engine/program/EngineSlaveApplication.h"
#include "engine/program/EngineVersion.h"
#include "foundation/GlobalPreferences.h"
#include "foundation/VostrelLogger.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace linqora::engine_program
{
LinqoraEngineApplication::LinqoraEngineApplication()
{
    // Checked once: a debugger attached later finds the handlers installed.
    if (! linqora::foundation::isDebuggerPresent())
        crashHandlers = std::make_unique<foundation::CrashHandlers>();
}

LinqoraEngineApplication::~LinqoraEngineApplication()
{
    crashHandlers.reset();
    role.reset();
    terminationWatcher.reset();
}

const juce::String LinqoraEngineApplication::getApplicationVersion()
{
    return kEngineVersion;
}

void LinqoraEngineApplication::initialise(const juce::String&)
{
    // Comes before createRole(), so a SIGTERM during the role's construction waits for the message
    // loop instead of ending the process half-way.
    terminationWatcher = std::make_unique<SignalWatcher>(SIGTERM, [this] { systemRequestedQuit(); });
    createRole(getCommandLineParameterArray());
}

void LinqoraEngineApplication::createRole(const juce::StringArray& parameters)
{
    // Only the master keeps the preferences; for a slave or a quit they are destroyed when this
    // function returns.
    auto preferences = std::make_unique<foundation::GlobalPreferences>(true);
    const auto logSettings = foundation::makeLogSettings(*preferences);
    const auto commandLine = engine_app::parseCommandLine(parameters);

    try
    {
        switch (engine_app::chooseEngineRole(commandLine, preferences->getAutoStartEngine()))
        {
        case engine_app::EngineRole::slave:
            role = std::make_unique<EngineSlaveApplication>(*this, logSettings, commandLine);
            break;
        case engine_app::EngineRole::quit:
            systemRequestedQuit();
            break;
        case engine_app::EngineRole::master:
            // The master takes the preferences over.
            role = std::make_unique<EngineMasterApplication>(*this, logSettings, commandLine, std::move(preferences));
            break;
        }
    }
    catch (const EngineMasterApplication::AlreadyRunningException&)
    {
        showErrorAndQuit(juce::MessageBoxIconType::InfoIcon, getApplicationName(),
                         "Linqora Engine is already running.");
    }
    catch (const EngineMasterApplication::PortInUseException& error)
    {
        // Said on standard error even where a box shows it: whoever started
        // the engine from a terminal or a script learns why it ended.
        const juce::String text(error.what());
        // Without a display showErrorAndQuit() writes the text itself; the test keeps it from
        // appearing twice.
        if (hasDisplay())
        {
            std::fputs((text + "\n").toRawUTF8(), stderr);
            std::fflush(stderr);
        }
        showErrorAndQuit(juce::MessageBoxIconType::WarningIcon, getApplicationName(), text);
    }
    catch (const std::exception& error)
    {
        showErrorAndQuit(juce::MessageBoxIconType::WarningIcon, "Engine",
                         "Unhandled exception:\n" + juce::String(error.what()));
    }
    catch (...)
    {
        showErrorAndQuit(juce::MessageBoxIconType::WarningIcon, "Engine", "Unknown error!");
    }
}

bool LinqoraEngineApplication::hasDisplay()
{
    // With DISPLAY unset the first test decides alone and JUCE's Desktop is not touched.
    return std::getenv("DISPLAY") != nullptr && juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

void LinqoraEngineApplication::showErrorAndQuit(juce::MessageBoxIconType icon, const juce::String& title,
                                                const juce::String& text)
{
    // Set before either way out, so the process reports failure even for a second master, whose
    // message has only an information icon.
    setApplicationReturnValue(1);
    // Without a display the text goes to standard error: there would be
    // nobody to click a box away.
    if (! hasDisplay())
    {
        std::fputs((text + "\n").toRawUTF8(), stderr);
        std::fflush(stderr);
        systemRequestedQuit();
        return;
    }
    // Returns at once; the application keeps running until the box is dismissed, and the callback
    // then asks it to quit.
    juce::AlertWindow::showAsync(juce::MessageBoxOptions()
                                     .withIconType(icon)
                                     .withTitle(title)
                                     .withMessage(text)
                                     .withButton("OK"),
                                 [this](int) { systemRequestedQuit(); });
}

void LinqoraEngineApplication::shutdown()
{
    // The role object outlives this call and goes in the destructor. The watcher is dropped after
    // the role's shutdown, so a SIGTERM meanwhile does not cut it short.
    if (role != nullptr)
        role->shutdown();
    terminationWatcher.reset();
}

void LinqoraEngineApplication::anotherInstanceStarted(const juce::String& commandLine)
{
    // The other instance's parameters are logged, not acted on.
    foundation::getGlobalLogger()->info("Another instance started with command line: '{}'", commandLine.toStdString());
}

void LinqoraEngineApplication::resumed()
{
    if (role != nullptr)
        role->resumed();
}
} // namespace linqora::engine_program
