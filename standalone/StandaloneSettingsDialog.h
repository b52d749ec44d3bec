#pragma once

// The content of the holder's "Audio/MIDI Settings" dialog: the device
// selector for no input and two outputs, in a viewport so that a small screen
// can scroll it. Ctrl+Shift+End saves a picture of the content, 7680 pixels
// wide, into the user's Documents folder.

#include "standalone/AudioDeviceSettings.h"
#include "standalone/StandalonePluginHolder.h"

namespace linqora::vostrel
{
class StandalonePluginHolder::SettingsComponent : public juce::Component
{
public:
    static constexpr int kSnapshotWidth = 7680;
    static constexpr const char* kSnapshotName = "Linqora Standalone Options";

    SettingsComponent(StandalonePluginHolder& holder, juce::AudioDeviceManager& manager, int maxInputChannels,
                      int maxOutputChannels, int maxBufferSize, foundation::TimerHooks refreshTimer = {});

    int getRecommendedHeight() const;
    void paint(juce::Graphics& g) override;
    void resized() override;
    bool keyPressed(const juce::KeyPress& key) override;

    // The picture of the whole content; the file written, or none.
    juce::File writeSnapshot();

    standalone::VostrelAudioDeviceSelectorComponent& getSelector() { return deviceSelector; }

private:
    StandalonePluginHolder& owner;
    standalone::VostrelAudioDeviceSelectorComponent deviceSelector;
};

class StandalonePluginHolder::SettingsViewportWrapper : public juce::Component
{
public:
    explicit SettingsViewportWrapper(std::unique_ptr<SettingsComponent> content);
    void resized() override;
    SettingsComponent& getContent() { return *settings; }

private:
    std::unique_ptr<SettingsComponent> settings;
    juce::Viewport viewport;
};
} // namespace linqora::vostrel
