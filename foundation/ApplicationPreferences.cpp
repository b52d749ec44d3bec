#include "foundation/ApplicationPreferences.h"

#include "foundation/FamilyFolder.h"
#include "foundation/SettingsFileCheck.h"
#include "foundation/SharedStateIdentifiers.h"

namespace linqora::foundation
{
ApplicationPreferences::ApplicationPreferences(juce::String applicationName,
                                               TimerHooks writeTimerHooks)
    : writeTimer(std::move(writeTimerHooks), [this] { writeTimerTick(); })
{
    juce::PropertiesFile::Options options;
    options.applicationName = std::move(applicationName);
    options.filenameSuffix = "settings";
    // JUCE puts a Linux folder name under the home folder; the family folder
    // lies in the configuration folder, so it is given as its full path
    // (which still ends in "Vostrel Linqora").
    options.folderName = getFamilyFolder().getFullPathName();
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.millisecondsBeforeSaving = -1; // written by writeTimer, kWriteDelayMs after the last change
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;
    properties.setStorageParameters(options);
    setAsideUnreadableSettingsFile(options.getDefaultFile());

    if (auto* settings = properties.getUserSettings())
        settings->addChangeListener(this);
}

ApplicationPreferences::~ApplicationPreferences()
{
    writeTimer.stop();
    if (auto* settings = properties.getUserSettings())
        settings->removeChangeListener(this);
    properties.saveIfNeeded();
    properties.closeFiles();
}

int ApplicationPreferences::getZoom(const juce::String& key)
{
    auto* settings = properties.getUserSettings();
    return settings == nullptr ? 0 : settings->getIntValue(key, 100);
}

void ApplicationPreferences::setZoom(const juce::String& key, int value)
{
    auto* settings = properties.getUserSettings();
    if (settings == nullptr)
        return;
    if (settings->containsKey(key) && settings->getIntValue(key) == value)
        return;
    settings->setValue(key, value);
    // Everything pending goes with it, so the delayed write has nothing left.
    writeTimer.stop();
    properties.saveIfNeeded();
}

void ApplicationPreferences::changeListenerCallback(juce::ChangeBroadcaster*)
{
    writeTimer.start(kWriteDelayMs);
    sendChangeMessage(ids::ApplicationPreferences);
}

void ApplicationPreferences::writeTimerTick()
{
    writeTimer.stop();
    properties.saveIfNeeded();
}
} // namespace linqora::foundation
