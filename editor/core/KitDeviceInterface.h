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
// The record types are the model's (its numbers for them). The model makes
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

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace linqora::editor_core
{
// The areas of the pool's and the library's commands, and the library's
// size.
struct SoundStorageLayout
{
    uint8_t poolArea = 0;
    uint8_t libraryArea = 0;
    int libraryEntries = 0;
};

template <typename Kit, typename Settings, typename SessionIdRead, typename ImageRead, typename PoolListing,
          typename BankListing>
class KitDeviceInterface : public ProcessorModelInterface,
                           public TotalRecallDevice,
                           public LqAsyncDataWorker::Listener
{
public:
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
        writeTotalRecallProject(ioProcessor, ReadResultTraits<ImageRead>::kObjectType, project);
    }
    std::shared_ptr<juce::WaitableEvent> requestProjectUpdate() override { return updateProjectFromMachineAsync(); }

    // LqAsyncDataWorker::Listener: only the type's low byte counts.
    void handleMachineNotification(uint8_t type, uint16_t, std::shared_ptr<LqAsyncParamData> data) override
    {
        if (! data)
            return;
        const LqAsyncParamData d = *data;
        data.reset();
        if (! handleNotification(type, d))
            foundation::getGlobalLogger()->error("Unhandled machine notification: {}", type);
    }

    // Update jobs: each posts one named job; a job the executor refuses is
    // dropped.
    void updateTotalRecallSessionIdAsync() { postSessionIdRead<SessionIdRead>(executor, worker, *totalRecallState); }
    std::shared_ptr<juce::WaitableEvent> updateProjectFromMachineAsync()
    {
        return postProjectImageRead<ImageRead>(executor, worker, *totalRecallState);
    }
    void updateSoundPoolListingAsync() { postSoundPoolRead<PoolListing>(executor, worker, *soundPool); }
    void updateSoundLibraryBankListingAsync(int bank)
    {
        postSoundLibraryBankRead<BankListing>(executor, worker, bank, *soundLibrary);
    }

protected:
    KitDeviceInterface(LqAsyncDataWorker& w, editor_link::JobExecutor& e, int trackCount, SoundStorageLayout storage)
        : worker(w),
          ioProcessor(w.getIoProcessor()),
          executor(e),
          tracks(trackCount),
          soundStorage(ioProcessor, storage.poolArea, storage.libraryArea,
                       {[this] { updateSoundPoolListingAsync(); },
                        [this](int bank) { updateSoundLibraryBankListingAsync(bank); }})
    {
        soundPool = std::make_unique<SoundPool>(&soundStorage.poolFace());
        soundLibrary = std::make_unique<SoundLibrary>(&soundStorage.libraryFace(), storage.libraryEntries);
        totalRecallState = std::make_unique<TotalRecallState>();
    }

    // The model's notifications by its numbers: false for one it does not
    // take.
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

    // The parameter an object registered under a row of the model's table:
    // the one with the given index where several share the row, else the
    // first (index -1: always the first). Empty for row 0 (a number the table
    // does not know) and for a row the object does not carry.
    static juce::Identifier identifierOfRow(const MachineDataObject& object, int row, int index)
    {
        if (row <= 0)
            return {};
        return object.getIdentifierForParamId(row, index);
    }
    // The first parameter registered under the row, whatever their indexes.
    static juce::Identifier firstIdentifierOfRow(const MachineDataObject& object, int row)
    {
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
    bool listening = true;
};
} // namespace linqora::editor_core
