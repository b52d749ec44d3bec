#pragma once

// What every kit unit's device interface holds and does alike: the worker,
// its I/O processor and the job executor, the pool's and the library's
// commands with their mirrors, the kit and the settings (which the model
// makes), the total recall holder; the data objects' threads, the total
// recall commands, and the reads of the session id, the project image, the
// pool listing and a library bank. A notification reaches the model's
// handleNotification() as a copy of its value; one the model does not take
// is logged.
//
// The record types are the model's (its numbers for them), named by
// KitRecordTypes; the base posts the reads of the kit, a sound, a sound's
// setup, the settings and the pattern settings, and hands each record to the
// model's apply function of it on the job's thread. The model makes
// its kit and settings in its constructor and then calls startListening();
// its destructor calls stopListening() before anything of its own goes.
//
// Threads: notifications on "LqAsyncDataWorker"; the jobs on the processor's
// job threads; the commands from any thread.

#include "editor/core/CommonReadJobs.h"
#include "editor/core/KitThreads.h"
#include "editor/core/LqAsyncDataWorker.h"
#include "editor/core/MachineDataObject.h"
#include "editor/core/ReadRequests.h"
#include "editor/core/SoundLibrary.h"
#include "editor/core/SoundPool.h"
#include "editor/core/SoundStorageCommands.h"
#include "editor/core/TotalRecallDevice.h"
#include "editor/core/TotalRecallState.h"
#include "editor/core/link/JobExecutor.h"
#include "editor/core/processor/ProcessorModelInterface.h"
#include "foundation/VostrelLogger.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace linqora::editor_core
{
// The areas of the pool's and the library's commands, the library's size
// and the last position the unit names in its notifications.
struct SoundStorageLayout
{
    uint8_t poolArea = 0;
    uint8_t libraryArea = 0;
    int libraryEntries = 0;
    int lastLibraryPosition = 0;
};

// The model's numbers of the notifications every kit unit sends alike, which
// the base takes itself: a record changed (its read is posted; a sound's and
// a sound setup's for the notification's index), one settings value changed
// (at its row and index), the pool or a library position changed (the
// listing or the position's bank is asked for again), the session's state or
// its id changed.
struct KitNotificationTypes
{
    // The model's table row of a parameter's protocol number; 0 for a number
    // the table does not know.
    int (*rowOfNumber)(int) = nullptr;
    uint8_t sound = 0;
    uint8_t soundSetup = 0;
    uint8_t kit = 0;
    uint8_t settings = 0;
    uint8_t settingsValue = 0;
    uint8_t patternSettings = 0;
    uint8_t soundPool = 0;
    uint8_t soundLibrary = 0;
    uint8_t totalRecallState = 0;
    uint8_t totalRecallSessionId = 0;
};

inline constexpr const char* kKitJobName = "UpdateKit";
inline constexpr const char* kSoundJobName = "UpdateSound";
inline constexpr const char* kSoundSetupJobName = "UpdateSoundSetup";
inline constexpr const char* kSettingsJobName = "UpdateSettings";
inline constexpr const char* kPatternSettingsJobName = "UpdatePatternSettings";

// The records a kit unit's interface reads alike.
template <typename SessionIdRead_, typename ImageRead_, typename PoolListing_, typename BankListing_,
          typename StoredKit_, typename StoredSound_, typename StoredSettings_, typename SoundSetupRead_,
          typename PatternSettingsRead_>
struct KitRecordTypes
{
    using SessionIdRead = SessionIdRead_;
    using ImageRead = ImageRead_;
    using PoolListing = PoolListing_;
    using BankListing = BankListing_;
    using StoredKit = StoredKit_;
    using StoredSound = StoredSound_;
    using StoredSettings = StoredSettings_;
    using SoundSetupRead = SoundSetupRead_;
    using PatternSettingsRead = PatternSettingsRead_;
};

template <typename Kit, typename Settings, typename Records>
class KitDeviceInterface : public ProcessorModelInterface,
                           public TotalRecallDevice,
                           public LqAsyncDataWorker::Listener
{
public:
    using StoredKit = typename Records::StoredKit;
    using StoredSound = typename Records::StoredSound;
    using StoredSettings = typename Records::StoredSettings;
    using SoundSetupRead = typename Records::SoundSetupRead;
    using PatternSettingsRead = typename Records::PatternSettingsRead;

    ~KitDeviceInterface() override
    {
        stopListening();
        totalRecallState.reset();
        soundLibrary.reset();
        soundPool.reset();
        settings.reset();
        kit.reset();
    }

    Kit& getKitObject() noexcept { return *kit; }
    Settings& getSettingsObject() noexcept { return *settings; }
    SoundPool& getSoundPool() noexcept { return *soundPool; }
    SoundLibrary& getSoundLibrary() noexcept { return *soundLibrary; }
    SoundStorageCommands& getSoundStorage() noexcept { return soundStorage; }
    AsyncIoProcessor& getIoProcessor() noexcept { return ioProcessor; }

    // ProcessorModelInterface
    // The kit, its effect block, the sounds in track order, the settings.
    void startDataObjectThreads() override { startKitThreads(*kit, tracks, *settings); }
    // The settings, the sounds in track order, the effect block, the kit.
    void stopDataObjectThreads() override { stopKitThreads(*kit, tracks, *settings); }
    // The unit is gone, and its session with it.
    void reset() override
    {
        totalRecallState->forEachListener([](TotalRecallState::Listener& l) { l.totalRecallReset(); });
    }
    TotalRecallDevice* getTotalRecallDevice() override { return this; }

    // TotalRecallDevice
    TotalRecallState& getTotalRecallState() override { return *totalRecallState; }
    void sendTotalRecallCommand(uint8_t request, uint32_t sessionId) override
    {
        foundation::getGlobalLogger()->debug("Total recall request: sessionId={}", sessionId);
        writeTotalRecallCommand(ioProcessor, request, sessionId);
    }
    void sendTotalRecallProject(const juce::MemoryBlock& project) override
    {
        writeTotalRecallProject(ioProcessor, ReadResultTraits<typename Records::ImageRead>::kObjectType, project);
    }
    std::shared_ptr<juce::WaitableEvent> requestProjectUpdate() override { return updateProjectFromMachineAsync(); }

    // LqAsyncDataWorker::Listener: only the type's low byte counts.
    void handleMachineNotification(uint8_t type, uint16_t, std::shared_ptr<LqAsyncParamData> data) override
    {
        if (! data)
            return;
        const LqAsyncParamData d = *data;
        data.reset();
        if (! handleSharedNotification(type, d) && ! handleNotification(type, d))
            foundation::getGlobalLogger()->error("Unhandled machine notification: {}", type);
    }

    // Update jobs: each posts one named job; a job the executor refuses is
    // dropped.
    void updateTotalRecallSessionIdAsync()
    {
        postSessionIdRead<typename Records::SessionIdRead>(executor, worker, *totalRecallState);
    }
    std::shared_ptr<juce::WaitableEvent> updateProjectFromMachineAsync()
    {
        return postProjectImageRead<typename Records::ImageRead>(executor, worker, *totalRecallState);
    }
    void updateSoundPoolListingAsync()
    {
        postSoundPoolRead<typename Records::PoolListing>(executor, worker, *soundPool);
    }
    void updateSoundLibraryBankListingAsync(int bank)
    {
        postSoundLibraryBankRead<typename Records::BankListing>(executor, worker, bank, *soundLibrary);
    }
    void updateKitAsync()
    {
        postRead<StoredKit>(kKitJobName, 0, {0, 0}, [this](std::shared_ptr<StoredKit> stored) { applyKit(*stored); });
    }
    // The track goes with the record to applySound().
    void updateSoundAsync(int track)
    {
        const auto t = static_cast<uint32_t>(track);
        postRead<StoredSound>(kSoundJobName, t, {t, 0},
                              [this, track](std::shared_ptr<StoredSound> stored) { applySound(track, *stored); });
    }
    void updateSoundSetupAsync(int track)
    {
        const auto t = static_cast<uint32_t>(track);
        postRead<SoundSetupRead>(kSoundSetupJobName, t, {t, 0},
                                   [this](std::shared_ptr<SoundSetupRead> r) { applySoundSetup(*r); });
    }
    void updateSettingsAsync()
    {
        postRead<StoredSettings>(kSettingsJobName, 0, {0, 0},
                                 [this](std::shared_ptr<StoredSettings> stored) { applySettings(*stored); });
    }
    void updatePatternSettingsSetupAsync()
    {
        postRead<PatternSettingsRead>(kPatternSettingsJobName, 0, {0, 0},
                                        [this](std::shared_ptr<PatternSettingsRead> r) { applyPatternSettings(*r); });
    }

    // What the jobs hand over (job threads): the model's conversions, public
    // for the jobs' clients. The stored records are the job's own copies.
    virtual void applyKit(StoredKit& stored) = 0;
    virtual void applySound(int track, StoredSound& stored) = 0;
    virtual void applySettings(const StoredSettings& stored) = 0;
    virtual void applySoundSetup(const SoundSetupRead& record) = 0;
    virtual void applyPatternSettings(const PatternSettingsRead& record) = 0;

protected:
    KitDeviceInterface(LqAsyncDataWorker& w, editor_link::JobExecutor& e, int trackCount, SoundStorageLayout storage,
                       KitNotificationTypes notificationTypes)
        : worker(w),
          ioProcessor(w.getIoProcessor()),
          executor(e),
          tracks(trackCount),
          soundStorage(ioProcessor, storage.poolArea, storage.libraryArea,
                       {[this] { updateSoundPoolListingAsync(); },
                        [this](int bank) { updateSoundLibraryBankListingAsync(bank); }}),
          lastLibraryPosition(storage.lastLibraryPosition),
          notifications(notificationTypes)
    {
        soundPool = std::make_unique<SoundPool>(&soundStorage.poolFace());
        soundLibrary = std::make_unique<SoundLibrary>(&soundStorage.libraryFace(), storage.libraryEntries);
        totalRecallState = std::make_unique<TotalRecallState>();
    }

    // The model's own notifications by its numbers: false for one it does
    // not take.
    virtual bool handleNotification(uint8_t type, const LqAsyncParamData& data) = 0;

    // Last in the model's constructor: no notification arrives before
    // everything exists.
    void startListening() { worker.addListener(this); }
    // First in the model's destructor: no notification and no data-object
    // thread runs while the model's own parts go. Once only.
    void stopListening()
    {
        if (! listening)
            return;
        listening = false;
        worker.removeListener(this);
        stopDataObjectThreads();
    }

    // The unit's own change of one value (the host hears of it too); an empty
    // identifier changes nothing.
    static void setFromMachine(MachineDataObject& object, const juce::Identifier& id, int value)
    {
        if (! id.isNull())
            object.setValueFromMachine(id, value, true);
    }

    // The parameter an object registered under the row of a protocol
    // number: the one with the given index where several share the row, else
    // the first (index -1: always the first). Empty for a number the table
    // does not know and for a row the object does not carry.
    juce::Identifier identifierOfNumber(const MachineDataObject& object, int number, int index) const
    {
        const int row = notifications.rowOfNumber(number);
        if (row <= 0)
            return {};
        return object.getIdentifierForParamId(row, index);
    }
    // The first parameter registered under the row, whatever their indexes.
    juce::Identifier firstIdentifierOfNumber(const MachineDataObject& object, int number) const
    {
        const int row = notifications.rowOfNumber(number);
        if (row <= 0)
            return {};
        const auto ids = object.getIdsForNumber(row);
        return ids.empty() ? juce::Identifier() : ids.front();
    }

    template <typename T>
    void postRead(const char* name, uint32_t index, std::array<uint32_t, 2> words, ReadClient<T> apply,
                  std::function<void()> failure = {})
    {
        postReadJob<T>(executor, worker, name, index, words, std::move(apply), std::move(failure));
    }

    LqAsyncDataWorker& worker;
    AsyncIoProcessor& ioProcessor;
    editor_link::JobExecutor& executor;
    const int tracks;
    // Outlives the pool and the library, which hold its faces.
    SoundStorageCommands soundStorage;
    std::unique_ptr<Kit> kit;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<SoundPool> soundPool;
    std::unique_ptr<SoundLibrary> soundLibrary;
    std::unique_ptr<TotalRecallState> totalRecallState;

private:
    bool handleSharedNotification(uint8_t type, const LqAsyncParamData& d)
    {
        const auto& n = notifications;
        if (type == n.sound)
            updateSoundAsync(d.index);
        else if (type == n.soundSetup)
            updateSoundSetupAsync(d.index);
        else if (type == n.kit)
            updateKitAsync();
        else if (type == n.settings)
            updateSettingsAsync();
        else if (type == n.settingsValue)
            setFromMachine(*settings, identifierOfNumber(*settings, d.paramId, d.index), d.value);
        else if (type == n.patternSettings)
            updatePatternSettingsSetupAsync();
        else if (type == n.soundPool)
            soundStorage.poolFace().refreshListing();
        else if (type == n.soundLibrary)
            soundStorage.libraryFace().refreshBank(std::min<int>(d.value, lastLibraryPosition)
                                                   / SoundLibrary::kBankEntries);
        else if (type == n.totalRecallState)
            totalRecallState->setState(static_cast<uint8_t>(d.value & 0xFF));
        else if (type == n.totalRecallSessionId)
            updateTotalRecallSessionIdAsync();
        else
            return false;
        return true;
    }

    const int lastLibraryPosition;
    const KitNotificationTypes notifications;
    bool listening = true;
};
} // namespace linqora::editor_core
