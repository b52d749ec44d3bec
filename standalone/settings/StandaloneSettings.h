#pragma once

// The standalone program's settings file: "<program>.settings" in the family
// folder's "Standalone" folder, an XML properties file that two writers share.
// The shell keeps its device set-up, window position and processor state in
// it; the audio capture panel keeps its bus choices and gain. Each writer has
// its own properties object over the same file and writes whole files, so
// each takes the other's current keys from disk just before it saves: the
// panel through saveAudioCaptureSettings, the shell through
// takeAudioCaptureKeysFromDisk.

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

namespace linqora::vostrel
{
// The shell's keys.
inline constexpr const char* kAudioSetupKey = "audioSetup";
inline constexpr const char* kShouldMuteInputKey = "shouldMuteInput";
inline constexpr const char* kFilterStateKey = "filterState";
inline constexpr const char* kWindowXKey = "windowX";
inline constexpr const char* kWindowYKey = "windowY";

// The capture panel's keys: a monitor and a capture bit per bus, and the gain.
inline constexpr const char* kMonitorBusKeyPrefix = "MonitorBus";
inline constexpr const char* kCaptureBusKeyPrefix = "CaptureBus";
inline constexpr const char* kMainBusGainKey = "MainBusGain";
inline constexpr double kDefaultMainBusGain = 12.0;

// A settings file's delayed save, after the last change.
inline constexpr int kSettingsSaveDelayMs = 3000;

juce::String monitorBusKey(int bus);
juce::String captureBusKey(int bus);
bool isAudioCaptureKey(const juce::String& key);

struct AudioCaptureSettings
{
    std::vector<bool> monitorBus; // one per bus
    std::vector<bool> captureBus; // one per bus
    double mainBusGain = kDefaultMainBusGain;
    bool valid = false; // false when the settings file could not be opened
};

// Sets `properties` to the standalone settings file of the program `name`.
void makeStandaloneSettingsOptions(juce::ApplicationProperties& properties, const juce::String& name);

// Where makeStandaloneSettingsOptions puts the file of the program `name`.
juce::File getStandaloneSettingsFile(const juce::String& name);

// Reads the bits of `busCount` buses (bus 0 on, the others off when a key is
// missing) and the gain (12 when missing) from the file as it is on disk now.
AudioCaptureSettings loadAudioCaptureSettings(juce::ApplicationProperties& properties, int busCount);

// Takes in the file's current keys, writes the bits and the gain, and saves at
// once when anything changed. Returns false when the file could not be opened
// or written.
bool saveAudioCaptureSettings(juce::ApplicationProperties& properties, const AudioCaptureSettings& settings);

// Copies the capture keys as they are on disk into `settings` (dropping those
// no longer there), so that the shell's next save keeps what the panel wrote.
void takeAudioCaptureKeysFromDisk(juce::PropertiesFile& settings);
} // namespace linqora::vostrel
