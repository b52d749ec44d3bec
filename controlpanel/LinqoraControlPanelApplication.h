#pragma once

// The control panel program. The normal mode shows the window; the elevated
// mode ("/systemAudioDevice:<type>:<uid>:") writes one model's system audio
// device and quits without a window.

#include "controlpanel/LookAndFeelWrapperComponent.h"
#include "controlpanel/SingleInstance.h"
#include "foundation/ApplicationPreferences.h"
#include "foundation/CrashReports.h"
#include "foundation/GlobalPreferences.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_opengl/juce_opengl.h>

#include <memory>

namespace linqora::controlpanel
{
inline constexpr const char* kApplicationName = "Control Panel";
inline constexpr const char* kWindowTitle = "Vostrel Linqora Control Panel";
inline constexpr int kWindowWidth = 1160;
inline constexpr int kWindowHeight = 624;
inline constexpr const char* kLogFile = "LinqoraControlPanel.log";
inline constexpr const char* kElevatedLogFile = "LinqoraControlPanelsystemAudioDevice.log";

// "<OS name>, <CPU model> (<MHz> MHz), cpus: <logical> (phys: <physical>)".
juce::String describeComputer();

class LinqoraControlPanelApplication : public juce::JUCEApplication
{
public:
    class MainWindow : public juce::DocumentWindow
    {
    public:
        MainWindow(const juce::String& commandLine, foundation::ApplicationPreferences& programPreferences,
                   foundation::GlobalPreferencesIfc& globalPreferences);
        ~MainWindow() override;

        void activeWindowStatusChanged() override {}
        void closeButtonPressed() override;
        // The window takes the focus when it becomes the system's focused
        // window; it hands it to the content, whose keys (the screenshot)
        // would otherwise never be pressed.
        void focusGained(FocusChangeType cause) override;

        LookAndFeelWrapperComponent& getWrapper();
        bool isDrawnThroughOpenGL() const { return openGLContext.isAttached(); }

    private:
        juce::OpenGLContext openGLContext;
    };

    LinqoraControlPanelApplication();
    ~LinqoraControlPanelApplication() override;

    const juce::String getApplicationName() override { return kApplicationName; }
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override { return true; }
    void initialise(const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted(const juce::String& commandLine) override;

    MainWindow* getMainWindow() { return mainWindow.get(); }

private:
    void createLogger(const juce::String& fileName);
    void initialiseNormalMode(const juce::String& commandLine);
    void initialiseElevatedMode(const juce::String& commandLine);

    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<foundation::ApplicationPreferences> programPreferences;
    std::unique_ptr<foundation::GlobalPreferences> globalPreferences;
    bool loggerCreated = false;
    std::unique_ptr<InstanceListener> instanceListener;
    std::unique_ptr<foundation::CrashHandlers> crashHandlers;
};
} // namespace linqora::controlpanel
