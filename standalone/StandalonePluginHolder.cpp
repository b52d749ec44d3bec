/*
 * Runs the model's processor against the computer's audio device and keeps that device alive. The
 * constructor connects the callbacks first and opens the device second, then lowers the buffer
 * size, restores the processor's state and only then gives the processor to the player. From
 * there, blocks go from the device through the audio callback to the player, which stays silent
 * while it has no processor. When the device stops, the restart timer starts and keeps reapplying
 * the last set-up until the callback reports audio through `audioRunning`. The destructor detaches
 * the processor before deleting it, and writes the device set-up while the device is still open.
 */
#include "standalone/StandalonePluginHolder.h"

#include "foundation/VostrelLogger.h"
#include "standalone/settings/StandaloneSettings.h"

namespace linqora::vostrel
{
void StandalonePluginHolder::DeviceManager::createAudioDeviceTypes(juce::OwnedArray<juce::AudioIODeviceType>& types)
{
    // System types go in before the extra ones because JUCE looks through the list in order when
    // it needs a default. With both options off the list stays empty, so no device can be opened.
    if (options.systemDeviceTypes)
        juce::AudioDeviceManager::createAudioDeviceTypes(types);
    if (options.extraDeviceTypes)
        options.extraDeviceTypes(types);
}

// `optionsToUse` is moved from in the first initialiser, so the timer takes its hooks from the
// member `options`. This relies on `options` being declared before `restartTimer`, and before
// `deviceManager`, which keeps a reference to it.
StandalonePluginHolder::StandalonePluginHolder(juce::PropertySet* settingsToUse,
                                               const juce::String& preferredDefaultDeviceName,
                                               const juce::AudioDeviceManager::AudioDeviceSetup* preferredSetupOptions,
                                               int* maxBufferSizeToUse, Options optionsToUse)
    : options(std::move(optionsToUse)),
      settings(settingsToUse),
      maxBufferSize(maxBufferSizeToUse),
      preferredDeviceName(preferredDefaultDeviceName),
      restartTimer(options.restartTimer, [this] { restartTimerCallback(); })
{
    // The listener is not attached yet, so the atomic is set by hand on the next line. Later
    // changes reach it through `muteListener`, which JUCE calls asynchronously from the message
    // loop.
    shouldMuteInput = true; // until the settings file says otherwise
    muteInput = true;
    shouldMuteInput.addListener(&muteListener);
    noOutputDevice = false;

    // Without a display JUCE's screen saver call has no connection to use.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr)
        juce::Desktop::getInstance().setScreenSaverEnabled(false);
    deviceManager.addChangeListener(this);

    createPlugin();

    // Copied, not kept as a pointer, because `reloadAudioDeviceState` reads it and may be called
    // again after the constructor's arguments are gone.
    if (preferredSetupOptions != nullptr)
        preferredSetup = *preferredSetupOptions;

    // Registered before the device opens, so that `audioDeviceAboutToStart` sizes the silent
    // buffer before the first block arrives.
    deviceManager.addAudioCallback(this);
    deviceManager.addMidiInputDeviceCallback({}, &player);
    reloadAudioDeviceState();
    limitBufferSize();
    reloadPluginState();
    startPlaying();

    // Change messages arrive later through the message loop; this direct call makes the value
    // right as soon as the constructor returns.
    updateNoOutputDevice();
}

StandalonePluginHolder::~StandalonePluginHolder()
{
    stopPlaying();
    deletePlugin();
    saveAudioDeviceState();
    deviceManager.removeMidiInputDeviceCallback({}, &player);
    // Removing the callback while a device is open makes JUCE call `audioDeviceStopped`, which
    // starts the restart timer. The timer is therefore stopped after this, not before.
    deviceManager.removeAudioCallback(this);
    deviceManager.removeChangeListener(this);
    shouldMuteInput.removeListener(&muteListener);
    restartTimer.stop();
    restartTimerRunning = false;
}

// Leaves `processor` null when there is no factory or it returns nothing; the other methods accept
// that. Before a second call use `deletePlugin`, since the assignment destroys the old processor
// while the player may still point at it.
void StandalonePluginHolder::createPlugin()
{
    // Set just around the factory call, so that code asking JUCE for the wrapper type during
    // construction sees the standalone one.
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Standalone;
    processor = options.createProcessor ? options.createProcessor() : nullptr;
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Undefined;
    if (processor == nullptr)
        return;

    // The standalone program plays the main buses only.
    processor->disableNonMainBuses();
    // Gives the processor a valid rate and block size until the player prepares it with the
    // device's own.
    processor->setRateAndBufferSizeDetails(44100.0, 512);
}

void StandalonePluginHolder::deletePlugin()
{
    // The player holds a plain pointer, so it must let go before the processor is destroyed.
    stopPlaying();
    processor = nullptr;
}

void StandalonePluginHolder::startPlaying()
{
    player.setProcessor(processor.get());
}

void StandalonePluginHolder::stopPlaying()
{
    player.setProcessor(nullptr);
}

void StandalonePluginHolder::reloadAudioDeviceState()
{
    std::unique_ptr<juce::XmlElement> savedState;
    if (settings != nullptr)
    {
        savedState = settings->getXmlValue(kAudioSetupKey);
        // A missing key, like missing settings, means the input is not muted.
        shouldMuteInput.setValue(settings->getBoolValue(kShouldMuteInputKey, false));
    }
    else
    {
        shouldMuteInput.setValue(false);
    }

    const bool fromFile = savedState != nullptr && savedState->hasTagName("DEVICESETUP");
    // The error text is not shown: a set-up that fails falls back to the
    // default device, and no device at all leaves the program silent.
    deviceManager.initialise(0, 2, fromFile ? savedState.get() : nullptr, true, preferredDeviceName,
                             preferredSetup ? &*preferredSetup : nullptr);
}

void StandalonePluginHolder::limitBufferSize()
{
    if (maxBufferSize == nullptr)
        return;
    // Needs an open device, hence its place after `reloadAudioDeviceState`. With a limit of 1024,
    // a device running at 2048 is set to 1024 and one at 512 is left alone.
    auto* device = deviceManager.getCurrentAudioDevice();
    if (device == nullptr || *maxBufferSize >= device->getCurrentBufferSizeSamples())
        return;

    auto setup = deviceManager.getAudioDeviceSetup();
    setup.bufferSize = *maxBufferSize;
    const auto error = deviceManager.setAudioDeviceSetup(setup, true);
    if (error.isEmpty())
        foundation::getGlobalLogger()->debug("Reset too large buffer size used from settings file.");
    else
        foundation::getGlobalLogger()->error("Failed to reset buffer size to {}, error: {}", *maxBufferSize,
                                             error.toStdString());
}

void StandalonePluginHolder::reloadPluginState()
{
    if (settings == nullptr || processor == nullptr)
        return;
    // This is MemoryBlock's own text format, a byte count and a dot before the data, not standard
    // Base64. Text that does not decode, or decodes to nothing, leaves the processor in its
    // initial state.
    juce::MemoryBlock data;
    if (data.fromBase64Encoding(settings->getValue(kFilterStateKey)) && data.getSize() > 0)
        processor->setStateInformation(data.getData(), static_cast<int>(data.getSize()));
}

void StandalonePluginHolder::saveAudioDeviceState()
{
    if (settings == nullptr)
        return;
    // The XML is null when the user never chose a set-up. That stores an empty value, and the next
    // start opens the default device.
    const auto state = deviceManager.createStateXml();
    settings->setValue(kAudioSetupKey, state.get());
    settings->setValue(kShouldMuteInputKey, static_cast<bool>(shouldMuteInput.getValue()));
}

void StandalonePluginHolder::audioDeviceIOCallbackWithContext(const float* const* inputChannelData,
                                                              int numInputChannels, float* const* outputChannelData,
                                                              int numOutputChannels, int numSamples,
                                                              const juce::AudioIODeviceCallbackContext& context)
{
    audioRunning = true;
    // Swaps the device's input for silence. The channel count is cut to what the silent buffer
    // has, so the player never reads past its channel pointers.
    if (muteInput && numInputChannels > 0)
    {
        emptyBuffer.clear();
        inputChannelData = emptyBuffer.getArrayOfReadPointers();
        numInputChannels = std::min(numInputChannels, emptyBuffer.getNumChannels());
    }
    player.audioDeviceIOCallbackWithContext(inputChannelData, numInputChannels, outputChannelData, numOutputChannels,
                                            numSamples, context);
}

void StandalonePluginHolder::audioDeviceAboutToStart(juce::AudioIODevice* device)
{
    // Sized again only when the device's shape changed.
    emptyBuffer.setSize(device->getActiveInputChannels().countNumberOfSetBits(),
                        device->getCurrentBufferSizeSamples(), false, false, true);
    emptyBuffer.clear();
    player.audioDeviceAboutToStart(device);
}

void StandalonePluginHolder::audioDeviceStopped()
{
    player.audioDeviceStopped();
    emptyBuffer.setSize(0, 0);

    // The device manager stops the running device before it applies any new
    // set-up, so this is the set-up in force before the change.
    savedDeviceSetup = deviceManager.getAudioDeviceSetup();
    audioRunning = false;
    restartTimerRunning = true;
    restartTimer.start(kRestartIntervalMs);
}

void StandalonePluginHolder::restartTimerCallback()
{
    // One tick tries, a later one confirms: after a stop at 0 s, the tick at 4 s reopens the
    // device and the tick at 8 s finds audio running and ends the timer. An ordinary change of
    // set-up that brings audio back at once ends at the first tick.
    if (audioRunning)
    {
        restartTimer.stop();
        restartTimerRunning = false;
        return;
    }
    // JUCE ignores a set-up equal to the current one while a device is open, so closing first
    // forces a real reopening. The `false` keeps the retry from being recorded as the user's
    // choice, which is what `saveAudioDeviceState` stores.
    deviceManager.closeAudioDevice();
    deviceManager.setAudioDeviceSetup(savedDeviceSetup, false);
}

void StandalonePluginHolder::changeListenerCallback(juce::ChangeBroadcaster*)
{
    updateNoOutputDevice();
}

void StandalonePluginHolder::updateNoOutputDevice()
{
    // Assigning an equal value notifies nobody, so this can run on every device change.
    noOutputDevice = deviceManager.getAudioDeviceSetup().outputDeviceName.isEmpty();
}
} // namespace linqora::vostrel
