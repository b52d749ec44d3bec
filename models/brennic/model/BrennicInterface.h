#pragma once

// The Brennic's device interface: the model's side of the processor. It owns
// the kit (with its four sounds, FX track and CV track), the settings, the
// globals, the sound pool, the sound library, the total recall holder, the
// kit names and the active kit. The unit's notifications become values at
// once or named update jobs, each of which reads one record and applies it
// here; the pool's, the library's and total recall's commands go out as
// transactions on channel 1.
//
// Threads: notifications on "LqAsyncDataWorker"; the update jobs and what
// they apply on the processor's job threads (each object under its own lock);
// the commands from any thread. The processor stops its jobs before this goes.

#include "editor/core/LqAsyncDataWorker.h"
#include "editor/core/ReadRequests.h"
#include "editor/core/SoundLibrary.h"
#include "editor/core/SoundPool.h"
#include "editor/core/SoundStorageCommands.h"
#include "editor/core/TotalRecallDevice.h"
#include "editor/core/TotalRecallState.h"
#include "editor/core/link/JobExecutor.h"
#include "editor/core/processor/ProcessorModelInterface.h"
#include "models/brennic/model/BrennicReadRecords.h"
#include "models/brennic/model/GlobalsDataObject.h"
#include "models/brennic/model/KitDataObject.h"
#include "models/brennic/model/SettingsDataObject.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace linqora::brennic::Brennic
{
class BrennicInterface : public editor_core::ProcessorModelInterface,
                         public editor_core::TotalRecallDevice,
                         public editor_core::LqAsyncDataWorker::Listener
{
public:
    static constexpr int kSounds = 4;
    // The synth tracks, one sound each.
    static constexpr int kTracks = kSounds;
    static constexpr int kLibraryEntries = 4096;
    static constexpr int kLibraryBanks = kLibraryEntries / editor_core::SoundLibrary::kBankEntries;
    static constexpr int kKits = static_cast<int>(KitNameListing::kKits);

    // The storage areas of the pool's and the library's commands.
    static constexpr uint8_t kPoolStorage = 35;
    static constexpr uint8_t kLibraryStorage = 37;

    BrennicInterface(editor_core::LqAsyncDataWorker& worker, editor_link::JobExecutor& executor,
                     editor_core::MachineDataObject::Hooks dataObjectHooks = {});
    ~BrennicInterface() override;

    Kit& getKit() noexcept { return *kit; }
    Settings& getSettings() noexcept { return *settings; }
    // The names the shared kit processor reads them by.
    Kit& getKitObject() noexcept { return *kit; }
    Settings& getSettingsObject() noexcept { return *settings; }
    Globals& getGlobals() noexcept { return *globals; }
    editor_core::SoundPool& getSoundPool() noexcept { return *soundPool; }
    editor_core::SoundLibrary& getSoundLibrary() noexcept { return *soundLibrary; }
    // The pool's and the library's commands (true when the transaction was
    // written whole), and their faces the two lists hold.
    editor_core::SoundStorageCommands& getSoundStorage() noexcept { return soundStorage; }
    // The 128 names of the last kit-name listing (empty before one arrived):
    // a copy, since the next listing replaces the list whole.
    juce::StringArray getKitNames() const;
    int getActiveKitIndex() const noexcept { return activeKitIndex.load(); }

    // ProcessorModelInterface
    void startDataObjectThreads() override;
    // The globals, the settings, then the kit's objects and the kit.
    void stopDataObjectThreads() override;
    // The unit is gone, and its session with it.
    void reset() override;
    // The 22 reads of an open: kit, kit names, active kit, settings, globals,
    // pool, library banks 0..15. Sounds and setups come with the kit.
    void postOpenUpdates() override;
    editor_core::TotalRecallDevice* getTotalRecallDevice() override { return this; }

    // TotalRecallDevice
    editor_core::TotalRecallState& getTotalRecallState() override { return *totalRecallState; }
    void sendTotalRecallCommand(uint8_t operation, uint32_t argument) override;
    void sendTotalRecallProject(const juce::MemoryBlock& project) override;
    std::shared_ptr<juce::WaitableEvent> requestProjectUpdate() override { return updateProjectFromMachineAsync(); }

    // LqAsyncDataWorker::Listener
    void handleMachineNotification(uint8_t type, uint16_t index,
                                   std::shared_ptr<editor_core::LqAsyncParamData> data) override;

    // Update jobs: each posts one named job (never merged with another); a
    // job the executor refuses is dropped.
    void updateTotalRecallSessionIdAsync();
    // Signalled once a non-empty image has reached the holder, and on no
    // other outcome: a waiter needs a time-out.
    std::shared_ptr<juce::WaitableEvent> updateProjectFromMachineAsync();
    void updateKitNameListingAsync();
    void updateKitAsync();
    void updateActiveKitIndexAsync();
    void updateSoundAsync(int track);
    void updateKitSetupAsync();
    void updatePerfSetupAsync(int slot);
    void updateSoundSetupAsync(int track);
    void updateFxSetupAsync();
    void updateCvSetupAsync();
    void updateSettingsAsync();
    void updateGlobalsAsync();
    void updateSoundPoolListingAsync();
    void updateSoundLibraryBankListingAsync(int bank);

    // What the jobs apply (job threads); public for the jobs' clients.
    void applyKitSetup(const LqAsyncKitSetupData& record);
    // The record's own track chooses the sound; one of 4 or more is ignored.
    void applySoundSetup(const LqAsyncSoundSetupData& record);
    void applyKitNames(const KitNameListing& listing);

private:
    template <typename T>
    void postRead(const char* name, uint32_t index, std::array<uint32_t, 2> words, editor_core::ReadClient<T> apply)
    {
        editor_core::postReadJob<T>(executor, worker, name, index, words, std::move(apply), {});
    }

    editor_core::LqAsyncDataWorker& worker;
    editor_core::AsyncIoProcessor& ioProcessor;
    editor_link::JobExecutor& executor;
    // Outlives the pool and the library, which hold its faces.
    editor_core::SoundStorageCommands soundStorage;
    std::unique_ptr<Kit> kit;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<Globals> globals;
    std::unique_ptr<editor_core::SoundPool> soundPool;
    std::unique_ptr<editor_core::SoundLibrary> soundLibrary;
    std::unique_ptr<editor_core::TotalRecallState> totalRecallState;
    // Rebuilt aside and swapped in under the lock: a reader never sees a
    // list half filled.
    mutable std::mutex kitNamesLock;
    juce::StringArray kitNames;
    std::atomic<int> activeKitIndex{0};
};
} // namespace linqora::brennic::Brennic
