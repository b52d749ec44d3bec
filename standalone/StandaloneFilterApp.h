#pragma once

// The application object of every model's standalone program: settings file,
// program preferences, crash handlers and the realtime priority class from
// construction; the logger and the main window from initialise, where a
// screen on which no window can open (an 8-bit one) makes it say why on its
// standard error and in its log and end with status 1 instead. A quit
// request closes any modal component first (the Audio/MIDI Settings dialog)
// and completes about 100 ms later. Only the model differs between programs:
// its name (window title, settings file, log file) and its processor factory.

#include "editor/widgets/LookAndFeelVostrel.h"
#include "foundation/ApplicationPreferences.h"
#include "foundation/CrashReports.h"
#include "standalone/StandaloneFilterWindow.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <memory>

namespace linqora::vostrel
{
class StandaloneFilterApp : public juce::JUCEApplication
{
public:
    static constexpr int kQuitRetryMs = 100;

    struct Model
    {
        juce::String name;                        // "Pembrak"
        StandalonePluginHolder::Options holder;   // the processor factory and device types
    };

    explicit StandaloneFilterApp(Model model);
    ~StandaloneFilterApp() override;

    const juce::String getApplicationName() override { return model.name; }
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override { return true; }
    void initialise(const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted(const juce::String&) override {}
    void systemRequestedQuit() override;

    virtual StandaloneFilterWindow* createWindow();

    StandaloneFilterWindow* getMainWindow() const { return mainWindow.get(); }

private:
    Model model;
    juce::ApplicationProperties appProperties;
    int maxBufferSize = 1024;
    std::unique_ptr<foundation::ApplicationPreferences> preferences;
    widgets::LookAndFeelVostrel lookAndFeel;
    std::unique_ptr<StandaloneFilterWindow> mainWindow;
    std::unique_ptr<foundation::CrashHandlers> crashHandlers;
};
} // namespace linqora::vostrel
