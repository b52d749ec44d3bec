#pragma once

// The host of the standalone program: it makes the model's processor through
// the plug-in builds' factory, feeds it from the computer's audio device (no
// input, two outputs) and keeps the device set-up and the processor's state in
// the program's settings file.
//
// Its own rules beside a plain plug-in host: a buffer size above the program's
// largest (from an old settings file) is lowered at start-up; a device that
// stops delivering audio, whether it stopped by itself or a new set-up opened
// nothing, gets the set-up in force before it back every 4 s until audio flows
// again; `noOutputDevice` tells the window while no output device is chosen.
//
// Threads: the message thread builds and destroys it and runs the device
// manager's change callback, the restart timer and the settings dialog. The
// audio thread runs the audio callback, which only sets `audioRunning` and
// reads `shouldMuteInput`; the device manager's callback lock covers the
// player and the silent input buffer while the device starts and stops.

#include "foundation/HookableTimer.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace linqora::vostrel
{
class StandalonePluginHolder : public juce::AudioIODeviceCallback, private juce::ChangeListener
{
public:
    static constexpr int kRestartIntervalMs = 4000;

    // What a program (or a test) gives the holder beyond the settings file.
    struct Options
    {
        // The model's processor factory (the plug-in builds' createPluginFilter).
        std::function<std::unique_ptr<juce::AudioProcessor>()> createProcessor;
        // Offers the system's device types (ALSA) before the extra ones.
        bool systemDeviceTypes = true;
        // Device types after the system's (the virtual device).
        std::function<void(juce::OwnedArray<juce::AudioIODeviceType>&)> extraDeviceTypes;
        // The restart timer; the message thread's timer unless a test gives its own.
        foundation::TimerHooks restartTimer;
    };

    StandalonePluginHolder(juce::PropertySet* settingsToUse, const juce::String& preferredDefaultDeviceName,
                           const juce::AudioDeviceManager::AudioDeviceSetup* preferredSetupOptions,
                           int* maxBufferSizeToUse, Options options);
    ~StandalonePluginHolder() override;

    void createPlugin();
    void deletePlugin();
    void startPlaying();
    void stopPlaying();

    void reloadAudioDeviceState();
    void limitBufferSize();
    void reloadPluginState();
    void saveAudioDeviceState();

    // Opens "Audio/MIDI Settings" without waiting for it to close; the dialog
    // deletes itself when closed.
    juce::DialogWindow* showAudioSettingsDialog();

    juce::AudioProcessor* getProcessor() const { return processor.get(); }
    juce::AudioDeviceManager& getDeviceManager() { return deviceManager; }
    juce::Value& getShouldMuteInput() { return shouldMuteInput; }
    juce::Value& getNoOutputDevice() { return noOutputDevice; }
    juce::PropertySet* getSettings() const { return settings; }
    int getMaxBufferSize() const { return maxBufferSize == nullptr ? 0 : *maxBufferSize; }

    // The restart timer's tick, as the timer calls it.
    void restartTimerCallback();
    bool isRestartTimerRunning() const { return restartTimerRunning; }
    bool isAudioRunning() const { return audioRunning; }

    // The AudioIODeviceCallback face.
    void audioDeviceIOCallbackWithContext(const float* const* inputChannelData, int numInputChannels,
                                          float* const* outputChannelData, int numOutputChannels, int numSamples,
                                          const juce::AudioIODeviceCallbackContext& context) override;
    void audioDeviceAboutToStart(juce::AudioIODevice* device) override;
    void audioDeviceStopped() override;

    class SettingsComponent;
    class SettingsViewportWrapper;

private:
    // The device manager with the holder's choice of device types.
    class DeviceManager : public juce::AudioDeviceManager
    {
    public:
        explicit DeviceManager(const Options& optionsToUse) : options(optionsToUse) {}
        void createAudioDeviceTypes(juce::OwnedArray<juce::AudioIODeviceType>& types) override;

    private:
        const Options& options;
    };

    // Hands shouldMuteInput to the audio thread as an atomic.
    struct MuteListener : juce::Value::Listener
    {
        explicit MuteListener(std::atomic<bool>& muteToSet) : mute(muteToSet) {}
        void valueChanged(juce::Value& value) override { mute = static_cast<bool>(value.getValue()); }
        std::atomic<bool>& mute;
    };

    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    void updateNoOutputDevice();

    Options options;
    juce::PropertySet* settings;
    std::unique_ptr<juce::AudioProcessor> processor;
    DeviceManager deviceManager{options};
    juce::AudioProcessorPlayer player;
    juce::Value shouldMuteInput;
    juce::Value noOutputDevice;
    juce::AudioBuffer<float> emptyBuffer;
    int* maxBufferSize;
    juce::String preferredDeviceName;
    std::optional<juce::AudioDeviceManager::AudioDeviceSetup> preferredSetup;
    std::atomic<bool> audioRunning{false};
    std::atomic<bool> muteInput{false}; // shouldMuteInput as the audio thread reads it
    MuteListener muteListener{muteInput};
    juce::AudioDeviceManager::AudioDeviceSetup savedDeviceSetup;
    foundation::HookableTimer restartTimer;
    bool restartTimerRunning = false;
};
} // namespace linqora::vostrel
