/*
 * Maps a program name to its settings file and moves the audio capture keys between that file and
 * memory. Loading and saving both go through the ApplicationProperties object they are given,
 * whose options must have been set by makeStandaloneSettingsOptions first. Before it writes, a
 * save reloads the file, because a PropertiesFile writes its whole key set and not single keys.
 * The merge for the other writer reads the disk through a short-lived second object and changes
 * only keys that isAudioCaptureKey accepts, so that test decides which side owns a key.
 */
#include "standalone/settings/StandaloneSettings.h"

#include "foundation/FamilyFolder.h"

namespace linqora::vostrel
{
namespace
{
juce::PropertiesFile::Options standaloneOptions(const juce::String& name)
{
    // The path and the open file come from these same options, which keeps
    // getStandaloneSettingsFile and the properties object on one file. For the name "Pembrak" that
    // is "Pembrak.settings".
    juce::PropertiesFile::Options options;
    options.applicationName = name;
    options.filenameSuffix = ".settings";
    // JUCE puts a Linux folder name under the home folder; the family folder
    // lies in the configuration folder, so the folder is given as a full path.
    options.folderName = foundation::getFamilyFolder().getChildFile("Standalone").getFullPathName();
    options.osxLibrarySubFolder = "Application Support";
    options.millisecondsBeforeSaving = kSettingsSaveDelayMs;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    return options;
}

// Bus 0 is the one that is on when nothing has been stored, for monitoring and capture alike.
bool defaultBusBit(int bus)
{
    return bus == 0;
}
} // namespace

juce::String monitorBusKey(int bus)
{
    return kMonitorBusKeyPrefix + juce::String(bus);
}

juce::String captureBusKey(int bus)
{
    return kCaptureBusKeyPrefix + juce::String(bus);
}

bool isAudioCaptureKey(const juce::String& key)
{
    // The rest after the prefix must be at least one digit and nothing else: "MonitorBus12" leaves
    // "12" and passes, "CaptureBus1a" leaves "1a" and fails. The empty check is needed because
    // containsOnly is true for an empty string, which would let the bare prefix through.
    const auto numbered = [&key](const char* prefix) {
        if (!key.startsWith(prefix))
            return false;
        const auto digits = key.substring(juce::String(prefix).length());
        return digits.isNotEmpty() && digits.containsOnly("0123456789");
    };
    return key == kMainBusGainKey || numbered(kMonitorBusKeyPrefix) || numbered(kCaptureBusKeyPrefix);
}

void makeStandaloneSettingsOptions(juce::ApplicationProperties& properties, const juce::String& name)
{
    properties.setStorageParameters(standaloneOptions(name));
}

juce::File getStandaloneSettingsFile(const juce::String& name)
{
    return standaloneOptions(name).getDefaultFile();
}

AudioCaptureSettings loadAudioCaptureSettings(juce::ApplicationProperties& properties, int busCount)
{
    AudioCaptureSettings result;
    // An object with unsaved changes is not reloaded, since the values on disk would replace the
    // pending ones of the same keys.
    auto* file = properties.getUserSettings();
    // A fresh object has just read the file; one that has been open for a
    // while may be behind the other writer.
    if (file != nullptr && !file->needsToBeSaved())
        file->reload();
    // A file that does not exist yet still counts as valid, so a first run gets the defaults with
    // valid set. The null test comes first, and the later reads look at result.valid before they
    // use the pointer.
    result.valid = file != nullptr && file->isValidFile();

    for (int bus = 0; bus < busCount; ++bus)
        result.monitorBus.push_back(result.valid ? file->getBoolValue(monitorBusKey(bus), defaultBusBit(bus))
                                                 : defaultBusBit(bus));
    for (int bus = 0; bus < busCount; ++bus)
        result.captureBus.push_back(result.valid ? file->getBoolValue(captureBusKey(bus), defaultBusBit(bus))
                                                 : defaultBusBit(bus));
    if (result.valid)
        result.mainBusGain = file->getDoubleValue(kMainBusGainKey, kDefaultMainBusGain);
    return result;
}

bool saveAudioCaptureSettings(juce::ApplicationProperties& properties, const AudioCaptureSettings& settings)
{
    auto* file = properties.getUserSettings();
    // Both early returns come before any value is set. A file that exists but cannot be parsed is
    // therefore left as it is and not replaced by a nearly empty one.
    if (file == nullptr)
        return false;
    // The shell may have saved since this object read the file: take its keys
    // in, or this whole-file write would put back their old values.
    if (!file->reload())
        return false;

    // The vectors' sizes decide which keys are written. With three buses, keys 0 to 2 are set and
    // a stored MonitorBus3 keeps its value.
    for (size_t bus = 0; bus < settings.monitorBus.size(); ++bus)
        file->setValue(monitorBusKey(static_cast<int>(bus)), static_cast<bool>(settings.monitorBus[bus]));
    for (size_t bus = 0; bus < settings.captureBus.size(); ++bus)
        file->setValue(captureBusKey(static_cast<int>(bus)), static_cast<bool>(settings.captureBus[bus]));
    file->setValue(kMainBusGainKey, settings.mainBusGain);
    // Saving here does not wait for the delay timer. When no value differed from the stored one
    // there is nothing to write, and the result is still true.
    return file->saveIfNeeded();
}

void takeAudioCaptureKeysFromDisk(juce::PropertiesFile& settings)
{
    const auto& path = settings.getFile();
    // With no file, or with one that cannot be read, the keys in memory stay: a failed read must
    // not look like a file from which the capture keys were deleted.
    if (!path.existsAsFile())
        return;
    juce::PropertiesFile::Options options;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    // A negative delay turns the timed save off; this object is for reading.
    options.millisecondsBeforeSaving = -1;
    juce::PropertiesFile disk(path, options);
    if (!disk.isValidFile())
        return;

    const auto& onDisk = disk.getAllProperties();
    // This is a copy of the key list, because removeValue changes the original while the loop
    // runs.
    const auto held = settings.getAllProperties().getAllKeys();
    for (const auto& key : held)
        if (isAudioCaptureKey(key) && !onDisk.containsKey(key))
            settings.removeValue(key);
    for (int i = 0; i < onDisk.size(); ++i)
    {
        // Equal values are skipped, so settings that already match the disk are not marked as
        // changed. Changed ones are set in memory, and the caller still has to save.
        const auto key = onDisk.getAllKeys()[i];
        if (isAudioCaptureKey(key) && settings.getValue(key) != onDisk.getAllValues()[i])
            settings.setValue(key, onDisk.getAllValues()[i]);
    }
}
} // namespace linqora::vostrel
