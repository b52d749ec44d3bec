/*
 * Keeps one shared settings file in step with the values this process hands out. A setter first
 * takes in what other programs have written, stores and saves its value, then compares a snapshot
 * of the tracked keys to decide whether the listeners must be told. A getter answers from the
 * contents already loaded, so newer contents on disk show only after a setter, reloadIfFileChanged
 * or the polling thread has looked. One recursive lock guards the file and the snapshot, which
 * lets the helpers take it again when they call each other.
 */
#include "foundation/GlobalPreferences.h"

#include "foundation/FamilyFolder.h"
#include "foundation/SettingsFileCheck.h"
#include "foundation/ThreadStop.h"

#include "platform/os/Files.h"
#include "platform/os/ThreadScheduling.h"

#include <algorithm>
#include <cmath>

namespace linqora::foundation
{
namespace
{
// How long the reload thread may take to end before it is named in the log.
constexpr int kStopTimeoutMs = 1000;
constexpr int kMinUiScale = 50;
constexpr int kMaxUiScale = 150;

// Nearest multiple of 5, kept within 50..150 (computed in double so that no
// stored value can overflow).
int roundAndClampUiScale(double value)
{
    // Rounds to whole steps of 5: 73 / 5 = 14.6 becomes 15 and gives 75, while 72 / 5 = 14.4
    // becomes 14 and gives 70.
    const double rounded = std::round(value / 5.0) * 5.0;
    // Clamped before the cast, because converting a double outside the range of int is undefined.
    return static_cast<int>(std::clamp(rounded, double(kMinUiScale), double(kMaxUiScale)));
}

// The file's last write in ms since 1970, 0 when it cannot be read. JUCE's own
// file times have whole seconds here, which would hide a second write within
// the same second.
int64_t modificationTimeMs(const juce::File& file)
{
    return linqora::os::fileModificationTimeMs(file.getFullPathName().toRawUTF8());
}

juce::String defaultAudioCaptureFolder()
{
    const auto music = juce::File::getSpecialLocation(juce::File::userMusicDirectory);
    // An unknown music folder gives an empty text.
    return music == juce::File() ? juce::String() : music.getFullPathName();
}
} // namespace

// A field left out here could change without any listener hearing of it. A new tracked key needs
// the struct field, its line in makeSnapshot and its comparison here.
bool GlobalPreferences::PreferencesSnapshot::operator==(const PreferencesSnapshot& other) const
{
    return linqoraBufferSize == other.linqoraBufferSize
        && asioBufferSize == other.asioBufferSize
        && linqoraBufferSafetyMargin == other.linqoraBufferSafetyMargin
        && uiScaleFactor == other.uiScaleFactor
        && tooltipsEnabled == other.tooltipsEnabled
        && sliderMouseWheel == other.sliderMouseWheel
        && showWelcomeScreen == other.showWelcomeScreen
        && isShowingWelcomeScreen == other.isShowingWelcomeScreen
        && checkForUpdates == other.checkForUpdates
        && bufferSizeNotificationDismissed == other.bufferSizeNotificationDismissed
        && windowsPowerPlanNotificationDismissed == other.windowsPowerPlanNotificationDismissed
        && audioCaptureFolder == other.audioCaptureFolder
        && disableOpenGL == other.disableOpenGL;
}

GlobalPreferences::GlobalPreferences() : GlobalPreferences(true, true) {}

GlobalPreferences::GlobalPreferences(bool loadNow) : GlobalPreferences(loadNow, true) {}

GlobalPreferences::GlobalPreferences(bool loadNow, bool startReloadThread, Hooks preferencesHooks)
    : juce::Thread("ReloadGlobalPreferences"), hooks(std::move(preferencesHooks))
{
    // The name and folder options do not decide where the file lives, since openFile passes an
    // explicit path. The options from ignoreCaseOfKeyNames on are the ones that shape loading and
    // saving.
    options.applicationName = "Global";
    options.filenameSuffix = "settings";
    options.folderName = kFamilyFolderName;
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    // Zero makes setValue save immediately instead of starting a timer, which write() relies on to
    // save while it still holds the inter-process lock.
    options.millisecondsBeforeSaving = 0;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = &interProcessLock;

    sliderMouseWheelValue = false;

    // Runs before the thread starts and before a listener can register, so this first load fills
    // the snapshot without telling anyone. Without loadNow, the file is opened by the first
    // getter, setter or poll.
    if (loadNow)
        reloadIfFileChanged();
    if (startReloadThread)
        startThread();
}

GlobalPreferences::~GlobalPreferences()
{
    // The reload thread reads the file and calls the listeners: it ends before
    // anything of this object goes, however long that takes (a thread killed
    // inside the file's lock would leave it held).
    stopBeforeFreeing(*this, sharedOr(kStopTimeoutMs));
    // Taken only after the thread has ended: a reload in progress needs this lock, so holding it
    // during the wait above would keep the thread from finishing.
    const juce::ScopedLock sl(preferencesLock);
    file.reset(); // saves what is pending
}

juce::File GlobalPreferences::getDefaultFile()
{
    return getFamilyFolder().getChildFile("Global.settings");
}

// Called on the reload thread without a lock, which works because hooks is const after
// construction. A clock passed in must therefore be callable from that thread.
int64_t GlobalPreferences::nowMs() const
{
    if (hooks.nowMs)
        return hooks.nowMs();
    return static_cast<int64_t>(juce::Time::getMillisecondCounterHiRes());
}

void GlobalPreferences::run()
{
    os::setCurrentThreadName(getThreadName().toStdString());
    while (! threadShouldExit())
    {
        // On the system's clock the first wait is the whole interval; the
        // loop goes on only for a wait that ended early (a test's clock).
        const int64_t due = nowMs() + kReloadIntervalMs;
        // The rest is computed anew after each wake-up: with a start at 1000 the due time is 6000,
        // so a notify() at 3000 leads to another wait of 3000, and one at 6000 or later ends the
        // loop.
        for (int64_t left = kReloadIntervalMs; left > 0 && ! threadShouldExit(); left = due - nowMs())
            wait(static_cast<int>(left));
        // A stop request also ends the wait; leaving here avoids one more reload, with its
        // listener calls, while the owner is waiting to be destroyed.
        if (threadShouldExit())
            break;
        reloadIfFileChanged();
    }
}

void GlobalPreferences::addListener(Listener* listener)
{
    if (listener == nullptr)
        return;
    const std::lock_guard<std::mutex> lg(listenerMutex);
    preferencesListeners.add(listener); // ignores a listener already present
}

// The mutex is held for the whole of a notification, so this waits for one that is running. After
// it returns the listener is not called again and may be freed.
void GlobalPreferences::removeListener(Listener* listener)
{
    const std::lock_guard<std::mutex> lg(listenerMutex);
    preferencesListeners.remove(listener);
}

// The pointer is to be used only under preferencesLock, which the callers take before calling. The
// file is opened on first use and then kept until the destructor.
juce::PropertiesFile* GlobalPreferences::openFile()
{
    const juce::ScopedLock sl(preferencesLock);
    // The JUCE default file for these options lies outside the family folder
    // on this platform, so the file is named explicitly.
    if (file == nullptr)
    {
        // Must come before the constructor below, which loads the file at once.
        setAsideUnreadableSettingsFile(getDefaultFile());
        file = std::make_unique<juce::PropertiesFile>(getDefaultFile(), options);
    }
    return file.get();
}

// The lock covers both the lookup of the file and the read, so a reload on another thread cannot
// replace the values in between. Reading an absent key returns the default and does not store it.
int GlobalPreferences::readInt(const char* key, int defaultValue)
{
    const juce::ScopedLock sl(preferencesLock);
    auto* f = openFile();
    return f != nullptr ? f->getIntValue(key, defaultValue) : defaultValue;
}

bool GlobalPreferences::readBool(const char* key, bool defaultValue)
{
    const juce::ScopedLock sl(preferencesLock);
    auto* f = openFile();
    return f != nullptr ? f->getBoolValue(key, defaultValue) : defaultValue;
}

juce::String GlobalPreferences::readText(const char* key, const juce::String& defaultValue)
{
    const juce::ScopedLock sl(preferencesLock);
    auto* f = openFile();
    return f != nullptr ? f->getValue(key, defaultValue) : defaultValue;
}

// Stores one key and tells the listeners, on the calling thread, if a tracked value is now
// different. The time of its own save is not recorded, so the next look reloads the file once
// more, finds an equal snapshot and stays silent.
void GlobalPreferences::write(const char* key, const juce::var& value)
{
    const juce::ScopedLock sl(preferencesLock);
    if (auto* f = openFile())
    {
        // The whole file is written back, so changes another program made since
        // the last poll are taken in first, under the same inter-process lock
        // as the save; otherwise this save would undo them.
        const juce::InterProcessLock::ScopedLockType ipl(interProcessLock);
        takeInFileChanges();
        f->setValue(key, value); // saves at once when the value changed
    }
    // Outside the inter-process lock, so that other programs are not kept waiting while listeners
    // run. It also announces whatever takeInFileChanges brought in, which is why that result is
    // not needed above.
    reloadPreferences();
}

// Returns whether the file was reloaded, not whether a value changed. It tells no one, so the
// callers follow it with reloadPreferences.
bool GlobalPreferences::takeInFileChanges()
{
    const juce::ScopedLock sl(preferencesLock);
    auto* f = openFile();
    if (f == nullptr)
        return false;

    // Changes not yet saved go out first, because the reload below would overwrite them with the
    // file's values.
    f->saveIfNeeded();

    // The time is read before the contents, so a write that lands in between
    // shows as a change at the next look and is not missed.
    const int64_t modified = modificationTimeMs(f->getFile());
    // Compared for inequality, not for a later time, so a file put back with an older time counts
    // as changed too.
    if (fileLookedAt && modified == lastModificationTimeMs)
        return false;
    fileLookedAt = true;
    lastModificationTimeMs = modified;
    setAsideUnreadableSettingsFile(f->getFile());
    f->reload();
    return true;
}

// Both steps run under one lock, so no setter can slip in between the new contents and the
// comparison. Listeners are called on the thread that calls this.
void GlobalPreferences::reloadIfFileChanged()
{
    const juce::ScopedLock sl(preferencesLock);
    if (takeInFileChanges())
        reloadPreferences();
}

// Reads through the getters, so the defaults and the scale's rounding are already applied: a
// stored scale that goes from 73 to 75 reads as 75 both times and is not reported as a change.
GlobalPreferences::PreferencesSnapshot GlobalPreferences::makeSnapshot()
{
    PreferencesSnapshot s;
    s.linqoraBufferSize = getLinqoraBufferSize();
    s.asioBufferSize = getAsioBufferSize();
    s.linqoraBufferSafetyMargin = getLinqoraBufferSafetyMargin();
    s.uiScaleFactor = getUiScaleFactor();
    s.tooltipsEnabled = getTooltipsEnabled();
    s.sliderMouseWheel = getSliderMouseWheel();
    s.showWelcomeScreen = getShowWelcomeScreen();
    s.isShowingWelcomeScreen = getIsShowingWelcomeScreen();
    s.checkForUpdates = getCheckForUpdates();
    s.bufferSizeNotificationDismissed = getBufferSizeNotificationDismissed();
    s.windowsPowerPlanNotificationDismissed = getWindowsPowerPlanNotificationDismissed();
    s.audioCaptureFolder = getAudioCaptureFolder();
    s.disableOpenGL = getDisableOpenGL();
    return s;
}

void GlobalPreferences::reloadPreferences()
{
    const juce::ScopedLock sl(preferencesLock);
    const PreferencesSnapshot fresh = makeSnapshot();

    sliderMouseWheelValue = fresh.sliderMouseWheel; // tells its listeners only on a change

    if (fresh == snapshot)
        return;
    // Stored before the calls, so that a reload started from a callback compares against the new
    // values and does not notify again.
    snapshot = fresh;

    // A callback may use the getters, as this thread already holds their recursive lock. It must
    // not add or remove listeners, nor set a tracked key to a new value, because this mutex is not
    // recursive and would be locked twice.
    const std::lock_guard<std::mutex> lg(listenerMutex);
    preferencesListeners.call([](Listener& l) { l.globalPreferencesChanged(); });
}

int GlobalPreferences::getLinqoraBufferSize() { return readInt("LinqoraBufferSize", 128); }
void GlobalPreferences::setLinqoraBufferSize(int value) { write("LinqoraBufferSize", value); }

int GlobalPreferences::getAsioBufferSize() { return readInt("AsioBufferSize", 128); }
void GlobalPreferences::setAsioBufferSize(int value) { write("AsioBufferSize", value); }

int GlobalPreferences::getLinqoraBufferSafetyMargin() { return readInt("LinqoraBufferSafetyMargin", 100); }
void GlobalPreferences::setLinqoraBufferSafetyMargin(int value) { write("LinqoraBufferSafetyMargin", value); }

int GlobalPreferences::getUiScaleFactor()
{
    // Rounded on reading as well as on writing, so a value edited by hand in the file also comes
    // out as a multiple of 5 within the limits: 400 reads as 150.
    return roundAndClampUiScale(readInt("UiScaleFactor", 100));
}

void GlobalPreferences::setUiScaleFactor(int value)
{
    write("UiScaleFactor", roundAndClampUiScale(std::clamp(value, kMinUiScale, kMaxUiScale)));
}

bool GlobalPreferences::getTooltipsEnabled() { return readBool("TooltipsEnabled", false); }
void GlobalPreferences::setTooltipsEnabled(bool value) { write("TooltipsEnabled", value); }

bool GlobalPreferences::getSliderMouseWheel() { return readBool("SliderMouseWheel", false); }
void GlobalPreferences::setSliderMouseWheel(bool value) { write("SliderMouseWheel", value); }
// A mirror that reloadPreferences fills from the file. Assigning to it does not store anything;
// only setSliderMouseWheel does.
juce::Value& GlobalPreferences::getSliderMouseWheelValue() { return sliderMouseWheelValue; }

bool GlobalPreferences::getShowWelcomeScreen() { return readBool("ShowWelcomeScreen", true); }
void GlobalPreferences::setShowWelcomeScreen(bool value) { write("ShowWelcomeScreen", value); }

void GlobalPreferences::setIsShowingWelcomeScreen(bool value) { write("IsShowingWelcomeScreen", value); }
bool GlobalPreferences::getIsShowingWelcomeScreen() { return readBool("IsShowingWelcomeScreen", false); }

bool GlobalPreferences::getBufferSizeNotificationDismissed()
{
    return readBool("BufferSizeNotificationDismissed", false);
}
void GlobalPreferences::setBufferSizeNotificationDismissed(bool value)
{
    write("BufferSizeNotificationDismissed", value);
}

bool GlobalPreferences::getWindowsPowerPlanNotificationDismissed()
{
    return readBool("WindowsPowerPlanNotificationDismissed", false);
}
void GlobalPreferences::setWindowsPowerPlanNotificationDismissed(bool value)
{
    write("WindowsPowerPlanNotificationDismissed", value);
}

// Two separate writes, each with its own save and comparison. If both flags were set, listeners
// are told twice, and at the first call the second flag still reads true.
void GlobalPreferences::resetNotificationDismissals()
{
    setBufferSizeNotificationDismissed(false);
    setWindowsPowerPlanNotificationDismissed(false);
}

// The class has no setter for this key, so a different value can only come from the file.
juce::String GlobalPreferences::getServerIpAddress() { return readText("ServerIpAddress", "127.0.0.1"); }

juce::String GlobalPreferences::getAudioCaptureFolder()
{
    // The default is looked up on each call, even when a folder is stored.
    return readText("AudioCaptureFolder", defaultAudioCaptureFolder());
}
void GlobalPreferences::setAudioCaptureFolder(juce::String value) { write("AudioCaptureFolder", value); }

bool GlobalPreferences::getCheckForUpdates() { return readBool("CheckForUpdates", true); }
void GlobalPreferences::setCheckForUpdates(bool value) { write("CheckForUpdates", value); }

// This key, the log keys, the server address and the OS upgrade key are not in the snapshot. A new
// value for one of them does not by itself call the listeners, so its users have to read it again.
bool GlobalPreferences::getAutoStartEngine() { return readBool("AutoStartEngine", true); }
void GlobalPreferences::setAutoStartEngine(bool value) { write("AutoStartEngine", value); }

juce::String GlobalPreferences::getLogLevel() { return readText("LogLevel", defaultLogLevel); }
void GlobalPreferences::setLogLevel(juce::String value) { write("LogLevel", value); }

int GlobalPreferences::getLogNumFiles() { return readInt("LogNumFiles", 10); }
void GlobalPreferences::setLogNumFiles(int value) { write("LogNumFiles", value); }

// The default 0xA00000 is 10 * 1024 * 1024 = 10485760.
int GlobalPreferences::getLogFileSize() { return readInt("LogFileSize", 0xA00000); }
void GlobalPreferences::setLogFileSize(int value) { write("LogFileSize", value); }

juce::String GlobalPreferences::getLogFlushLevel() { return readText("LogFlushLevel", defaultLogFlushLevel); }
void GlobalPreferences::setLogFlushLevel(juce::String value) { write("LogFlushLevel", value); }

bool GlobalPreferences::getOSUpgradeNeedsConfirm()
{
    return readBool(osUpgradeNeedsConfirmKey.toRawUTF8(), defaultOSUpgradeNeedsConfirm);
}
void GlobalPreferences::setOSUpgradeNeedsConfirm(bool value)
{
    write(osUpgradeNeedsConfirmKey.toRawUTF8(), value);
}

// Tracked in the snapshot, so a change by another program is announced here by the look that finds
// it.
bool GlobalPreferences::getDisableOpenGL() { return readBool("DisableOpenGL", false); }
void GlobalPreferences::setDisableOpenGL(bool value) { write("DisableOpenGL", value); }
} // namespace linqora::foundation
