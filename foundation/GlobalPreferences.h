#pragma once

#include "foundation/GlobalPreferencesIfc.h"

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace linqora::foundation
{
// The shared preferences store: Global.settings in the family folder, read and
// written by every program under the inter-process lock
// "LinqoraGlobalPreferencesLock". A thread polls the file every 5 s so that a
// change made by another program reaches this one; listeners hear of changes
// to the keys that take part in change detection, on the thread that found
// the change (the reload thread or the setter's caller). The poll's 5 s are
// counted on Hooks::nowMs, so that a test can move its own clock past them
// (and wake the thread with notify()) instead of waiting.
//
// Lock order: preferences lock, then the inter-process lock (inside load and
// save), then the listener mutex.
class GlobalPreferences : public juce::Thread, public GlobalPreferencesIfc
{
public:
    // juce::Thread has a Listener of its own.
    using Listener = GlobalPreferencesIfc::Listener;

    struct Hooks
    {
        // Steady milliseconds for the poll; the system's when empty.
        std::function<int64_t()> nowMs;
    };

    static constexpr int kReloadIntervalMs = 5000;

    // The control panel's form: loads at once and starts the reload thread.
    GlobalPreferences();
    // The engine's and the ASIO driver's form: always starts the reload thread.
    explicit GlobalPreferences(bool loadNow);
    // The editors' form; tests pass their own clock.
    GlobalPreferences(bool loadNow, bool startReloadThread, Hooks hooks = {});
    ~GlobalPreferences() override;

    GlobalPreferences(const GlobalPreferences&) = delete;
    GlobalPreferences& operator=(const GlobalPreferences&) = delete;

    // Where the store lives: <family folder>/Global.settings.
    static juce::File getDefaultFile();

    void addListener(Listener* listener) override;
    void removeListener(Listener* listener) override;
    void reloadIfFileChanged() override;

    int getLinqoraBufferSize() override;
    void setLinqoraBufferSize(int value) override;
    int getAsioBufferSize() override;
    void setAsioBufferSize(int value) override;
    int getLinqoraBufferSafetyMargin() override;
    void setLinqoraBufferSafetyMargin(int value) override;
    int getUiScaleFactor() override;
    void setUiScaleFactor(int value) override;
    bool getTooltipsEnabled() override;
    void setTooltipsEnabled(bool value) override;
    bool getSliderMouseWheel() override;
    void setSliderMouseWheel(bool value) override;
    juce::Value& getSliderMouseWheelValue() override;
    bool getShowWelcomeScreen() override;
    void setShowWelcomeScreen(bool value) override;
    void setIsShowingWelcomeScreen(bool value) override;
    bool getIsShowingWelcomeScreen() override;
    bool getBufferSizeNotificationDismissed() override;
    void setBufferSizeNotificationDismissed(bool value) override;
    bool getWindowsPowerPlanNotificationDismissed() override;
    void setWindowsPowerPlanNotificationDismissed(bool value) override;
    void resetNotificationDismissals() override;
    juce::String getServerIpAddress() override;
    juce::String getAudioCaptureFolder() override;
    void setAudioCaptureFolder(juce::String value) override;
    bool getCheckForUpdates() override;
    void setCheckForUpdates(bool value) override;
    bool getAutoStartEngine() override;
    void setAutoStartEngine(bool value) override;
    juce::String getLogLevel() override;
    void setLogLevel(juce::String value) override;
    int getLogNumFiles() override;
    void setLogNumFiles(int value) override;
    int getLogFileSize() override;
    void setLogFileSize(int value) override;
    juce::String getLogFlushLevel() override;
    void setLogFlushLevel(juce::String value) override;
    bool getOSUpgradeNeedsConfirm() override;
    void setOSUpgradeNeedsConfirm(bool value) override;
    bool getDisableOpenGL() override;
    void setDisableOpenGL(bool value) override;

private:
    // The last values seen of the keys whose change notifies listeners. It
    // starts different from the defaults, so the first reload always differs.
    struct PreferencesSnapshot
    {
        int32_t linqoraBufferSize = 128;
        int32_t asioBufferSize = 128;
        int32_t linqoraBufferSafetyMargin = 100;
        int32_t uiScaleFactor = 100;
        bool tooltipsEnabled = true;
        bool sliderMouseWheel = false;
        bool showWelcomeScreen = true;
        bool isShowingWelcomeScreen = true;
        bool checkForUpdates = true;
        bool bufferSizeNotificationDismissed = false;
        bool windowsPowerPlanNotificationDismissed = false;
        juce::String audioCaptureFolder;
        bool disableOpenGL = false;

        bool operator==(const PreferencesSnapshot& other) const;
    };

    void run() override;
    int64_t nowMs() const;

    juce::PropertiesFile* openFile();
    int readInt(const char* key, int defaultValue);
    bool readBool(const char* key, bool defaultValue);
    juce::String readText(const char* key, const juce::String& defaultValue);
    void write(const char* key, const juce::var& value);
    bool takeInFileChanges();
    void reloadPreferences();
    PreferencesSnapshot makeSnapshot();

    const Hooks hooks;
    // Declared before the file so that the file, which saves under it, goes first.
    juce::InterProcessLock interProcessLock{"LinqoraGlobalPreferencesLock"};
    juce::PropertiesFile::Options options;
    std::unique_ptr<juce::PropertiesFile> file;
    juce::CriticalSection preferencesLock;
    PreferencesSnapshot snapshot;
    juce::Value sliderMouseWheelValue{juce::var(false)};
    const juce::String defaultLogLevel{"debug"};
    const juce::String defaultLogFlushLevel{"debug"};
    const bool defaultOSUpgradeNeedsConfirm = true;
    const juce::String osUpgradeNeedsConfirmKey{"OSUpgradeNeedsConfirm"};
    std::mutex listenerMutex;
    juce::ListenerList<Listener> preferencesListeners;
    int64_t lastModificationTimeMs = 0;
    // The first look always counts as a change, so that a missing file (time 0)
    // still primes the snapshot.
    bool fileLookedAt = false;
};
} // namespace linqora::foundation
