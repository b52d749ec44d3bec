#pragma once

// The one window of a standalone program. It owns the plug-in holder, shows
// the processor's own editor as its content, carries an "Options" button in
// its title bar that opens "Audio/MIDI Settings" (as does Ctrl+comma), shows a
// warning strip above the editor while no output device is chosen, keeps its
// position in the settings file, and saves the processor's state when the user
// closes it (the only way the state is saved). Message thread only.

#include "standalone/StandalonePluginHolder.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <functional>
#include <memory>

namespace linqora::vostrel
{
class StandaloneFilterWindow : public juce::DocumentWindow,
                               public juce::Button::Listener,
                               public juce::ApplicationCommandTarget
{
public:
    enum CommandIDs
    {
        showSettingsCommand = 1
    };

    static constexpr int kStripHeight = 30;
    static constexpr int kCentred = -100;

    StandaloneFilterWindow(const juce::String& title, juce::Colour backgroundColour, juce::PropertySet* settingsToUse,
                           const juce::String& preferredDefaultDeviceName,
                           const juce::AudioDeviceManager::AudioDeviceSetup* preferredSetupOptions,
                           int* maxBufferSize, StandalonePluginHolder::Options holderOptions,
                           std::function<void()> quitApplication = {});
    ~StandaloneFilterWindow() override;

    void resized() override;
    void closeButtonPressed() override;
    void buttonClicked(juce::Button*) override;

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands(juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo(juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;
    bool perform(const InvocationInfo& info) override;

    virtual StandalonePluginHolder* getPluginHolder() { return pluginHolder.get(); }

    juce::TextButton& getOptionsButton() { return optionsButton; }
    juce::ApplicationCommandManager& getCommandManager() { return commandManager; }

    class MainContentComponent;

private:
    void showSettingsDialog();

    juce::PropertySet* settings;
    std::unique_ptr<StandalonePluginHolder> pluginHolder;
    juce::ApplicationCommandManager commandManager;
    juce::TextButton optionsButton{"Options"};
    std::function<void()> quit;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StandaloneFilterWindow)
};

class StandaloneFilterWindow::MainContentComponent : public juce::Component,
                                                     private juce::Value::Listener,
                                                     private juce::ComponentListener
{
public:
    explicit MainContentComponent(StandaloneFilterWindow& filterWindow);
    ~MainContentComponent() override;

    void resized() override;

    bool isStripShown() const { return stripShown; }
    juce::AudioProcessorEditor* getEditor() const { return editor.get(); }

    class NotificationArea : public juce::Component
    {
    public:
        explicit NotificationArea(const juce::String& text);
        void paint(juce::Graphics& g) override;
        void resized() override;
        juce::Label& getLabel() { return notification; }

    private:
        juce::Label notification{"notification"};
    };

    NotificationArea& getNotificationArea() { return notificationArea; }

private:
    void valueChanged(juce::Value& value) override;
    void componentMovedOrResized(juce::Component&, bool wasMoved, bool wasResized) override;
    void updateStrip();
    void resizeToFit();

    StandaloneFilterWindow& owner;
    NotificationArea notificationArea{"No output device is selected"};
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    juce::Value noOutputDevice;
    bool stripShown = false;
};
} // namespace linqora::vostrel
