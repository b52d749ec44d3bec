#pragma once

// The Quillon's device interface: the model's side of the processor. It owns
// the kit (with its eight sounds and FX track), the settings (with the
// sample slots and caches), the sound pool, the sound library, the total
// recall holder and the sample file system. The unit's notifications become
// values at once or named update jobs, each of which reads one record,
// converts, upgrades and checks it and applies it here; the pool's, the
// library's, the sample file system's and total recall's commands go out as
// transactions on channel 1.
//
// Threads: notifications on "LqAsyncDataWorker"; the update jobs and what
// they apply on the processor's job threads (each object under its own
// lock); the commands from any thread. The processor stops its jobs before
// this goes.

#include "editor/core/LqAsyncDataWorker.h"
#include "editor/core/ReadRequests.h"
#include "editor/core/SoundLibrary.h"
#include "editor/core/SoundPool.h"
#include "editor/core/SoundStorageCommands.h"
#include "editor/core/TotalRecallDevice.h"
#include "editor/core/TotalRecallState.h"
#include "editor/core/link/JobExecutor.h"
#include "editor/core/processor/ProcessorModelInterface.h"
#include "models/quillon/model/KitDataObject.h"
#include "models/quillon/model/QuillonDataObject.h"
#include "models/quillon/model/ReadRecords.h"
#include "models/quillon/model/SettingsDataObject.h"
#include "models/quillon/model/data/Serializer.h"
#include "models/torvasse/model/shared/SampleFileSystem.h"
#include "models/torvasse/model/shared/SampleFileSystemLink.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace linqora::quillon::Quillon
{
class QuillonInterface : public torvasse::MachineSampleFileSystemIfc,
                         public editor_core::ProcessorModelInterface,
                         public editor_core::TotalRecallDevice,
                         public editor_core::LqAsyncDataWorker::Listener,
                         public QuillonLink
{
public:
    static constexpr int kTracks = Quillon::kTracks;
    // The unit's library: 2048 sounds, banks 0..7 of 256. A notification of
    // a later bank is read and changes nothing.
    static constexpr int kLibraryEntries = 2048;
    static constexpr int kLibraryBanks = kLibraryEntries / editor_core::SoundLibrary::kBankEntries;
    static constexpr int kTopSampleDirectory = 2;

    // The storage areas of the commands.
    static constexpr uint8_t kSampleFileSystemArea = 34;
    static constexpr uint8_t kPoolStorage = 35;
    static constexpr uint8_t kLibraryStorage = 37;

    QuillonInterface(editor_core::LqAsyncDataWorker& worker, editor_link::JobExecutor& executor,
                     editor_core::MachineDataObject::Hooks dataObjectHooks = {});
    ~QuillonInterface() override;

    Kit& getKitObject() noexcept { return *kit; }
    Settings& getSettingsObject() noexcept { return *settings; }
    editor_core::SoundPool& getSoundPool() noexcept { return *soundPool; }
    editor_core::SoundLibrary& getSoundLibrary() noexcept { return *soundLibrary; }
    torvasse::SampleFileSystem& getSampleFileSystem() noexcept { return *sampleFileSystem; }
    editor_core::SoundStorageCommands& getSoundStorage() noexcept { return soundStorage; }
    torvasse::SampleFileSystemLink& getSampleLink() noexcept { return *sampleLink; }
    // The defaults an unreadable sound, FX or MIDI setup of a kit gets.
    const StorageDefaults& getStorageDefaults() const noexcept { return defaults; }

    // QuillonLink
    editor_core::AsyncIoProcessor& getIoProcessor() override { return ioProcessor; }
    Kit* getKit() override { return kit.get(); }
    Settings* getSettings() override { return settings.get(); }
    void requestKitUpdate() override { updateKitAsync(); }
    const torvasse::SampleFileSystemNameCacheIfc* getSampleNameCache() const override;

    // ProcessorModelInterface
    // The kit, its FX track, the sounds in track order, the settings.
    void startDataObjectThreads() override;
    // The settings, the sounds in track order, the FX track, the kit.
    void stopDataObjectThreads() override;
    // The unit is gone, and its session with it.
    void reset() override;
    // The reads of an open: the settings first (a kit read needs their
    // global mode mask), the kit, the pattern settings, the pool, the
    // library's banks, the session id, the top sample directory.
    void postOpenUpdates() override;
    editor_core::TotalRecallDevice* getTotalRecallDevice() override { return this; }

    // TotalRecallDevice
    editor_core::TotalRecallState& getTotalRecallState() override { return *totalRecallState; }
    void sendTotalRecallCommand(uint8_t operation, uint32_t sessionId) override;
    void sendTotalRecallProject(const juce::MemoryBlock& project) override;
    std::shared_ptr<juce::WaitableEvent> requestProjectUpdate() override { return updateProjectFromMachineAsync(); }

    // MachineSampleFileSystemIfc: the sample file system's commands and
    // listing under the Quillon's storage area, through the shared link.
    void assignSampleToSlot(int slot, int hash, int size) override { sampleLink->assignSampleToSlot(slot, hash, size); }
    void clearSampleSlot(int slot) override { sampleLink->clearSampleSlot(slot); }
    void startSamplePreview(int hash, int size, int track) override
    {
        sampleLink->startSamplePreview(hash, size, track);
    }
    void stopSamplePreview() override { sampleLink->stopSamplePreview(); }
    void requestSampleDirListing(int directory) override { sampleLink->postDirListing(directory); }

    // LqAsyncDataWorker::Listener
    void handleMachineNotification(uint8_t type, uint16_t index,
                                   std::shared_ptr<editor_core::LqAsyncParamData> data) override;

    // Update jobs: each posts one named job; a job the executor refuses is
    // dropped.
    void updateTotalRecallSessionIdAsync();
    // Signalled once a non-empty image has reached the holder, and on no
    // other outcome: a waiter needs a time-out.
    std::shared_ptr<juce::WaitableEvent> updateProjectFromMachineAsync();
    void updateKitAsync();
    void updateSoundAsync(int track);
    void updateKitSetupAsync();
    void updateSoundSetupAsync(int track);
    void updateFxSetupAsync();
    void updateSettingsAsync();
    void updatePatternSettingsSetupAsync();
    void updateSoundPoolListingAsync();
    void updateSoundLibraryBankListingAsync(int bank);

    // What the jobs apply (job threads); public for the jobs' clients.
    // A name up to its first zero, at most 16 characters.
    void applyKitName(const KitSetupData& setup);
    // A track above 7 changes nothing.
    void applySoundSetup(const LqAsyncSoundSetupData& record);
    // The settings take the record; then the sample reads of the old record
    // still queued go, and the samples the caches lack are asked for.
    void applySettings(const SettingsRecord& record);
    void applyPatternSettings(const PatternSettingsSetup& record);

private:
    template <typename T>
    void postRead(const char* name, uint32_t index, std::array<uint32_t, 2> words, editor_core::ReadClient<T> apply,
                  std::function<void()> failure = {})
    {
        editor_core::postReadJob<T>(executor, worker, name, index, words, std::move(apply), std::move(failure));
    }

    editor_core::LqAsyncDataWorker& worker;
    editor_core::AsyncIoProcessor& ioProcessor;
    editor_link::JobExecutor& executor;
    const StorageDefaults defaults;
    // Outlives the pool and the library, which hold its faces.
    editor_core::SoundStorageCommands soundStorage;
    std::unique_ptr<Kit> kit;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<editor_core::SoundPool> soundPool;
    std::unique_ptr<editor_core::SoundLibrary> soundLibrary;
    std::unique_ptr<editor_core::TotalRecallState> totalRecallState;
    std::unique_ptr<torvasse::SampleFileSystem> sampleFileSystem;
    std::unique_ptr<torvasse::SampleFileSystemLink> sampleLink;
};

// The parameter table's defaults by device number, from which a kit read
// fills what it cannot read. The maps must be built.
StorageDefaults makeStorageDefaults();
} // namespace linqora::quillon::Quillon
