#pragma once

#include "engine/program/EngineApplicationIfc.h"
#include "engine/program/SignalWatcher.h"
#include "foundation/CrashReports.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::engine_program
{
// The engine program: one executable in two roles. A command line that names
// a unit makes it that unit's slave; otherwise it is the master.
class LinqoraEngineApplication : public juce::JUCEApplication
{
public:
    LinqoraEngineApplication();
    ~LinqoraEngineApplication() override;

    const juce::String getApplicationName() override { return "Engine"; }
    const juce::String getApplicationVersion() override;
    // Every slave is a second instance of this executable; the master keeps
    // itself single by binding its port.
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise(const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted(const juce::String& commandLine) override;
    void resumed() override;

private:
    void createRole(const juce::StringArray& parameters);
    static bool hasDisplay();
    void showErrorAndQuit(juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text);

    std::unique_ptr<EngineApplicationIfc> role;
    std::unique_ptr<SignalWatcher> terminationWatcher;
    // Null while a debugger is attached.
    std::unique_ptr<foundation::CrashHandlers> crashHandlers;
};
} // namespace linqora::engine_program
