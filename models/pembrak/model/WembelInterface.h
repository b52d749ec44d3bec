#pragma once

// The Pembrak's device interface: the model's side of the processor. It owns
// the kit (with its sounds and FX track), the settings, the three listings of
// the unit's storage (sound pool, sound library, global sample bank) and the
// total recall holder. The unit's notifications become values at once or
// named update jobs, each of which reads one record and applies it here; the
// editor's pool, library and total recall commands go out as transactions on
// channel 1.
//
// Threads: notifications on "LqAsyncDataWorker"; the update jobs and what
// they apply on the processor's job threads (each listing replaced whole
// under its own lock, data objects through their own lock); the commands
// from any thread. The processor stops its jobs before this goes.

#include "editor/core/LqAsyncDataWorker.h"
#include "editor/core/LqAsyncRecords.h"
#include "editor/core/ReadRequests.h"
#include "editor/core/SoundLibrary.h"
#include "editor/core/SoundPool.h"
#include "editor/core/SoundStorageCommands.h"
#include "editor/core/TotalRecallDevice.h"
#include "editor/core/TotalRecallState.h"
#include "editor/core/link/JobExecutor.h"
#include "editor/core/processor/ProcessorModelInterface.h"
#include "models/pembrak/model/KitDataObject.h"
#include "models/pembrak/model/SettingsDataObject.h"
#include "models/pembrak/model/WembelReadRecords.h"
#include "models/pembrak/model/data/DecodedRecords.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace linqora::pembrak::Wembel
{
// The unit's numbering of its tracks: 0..11 the sounds, 12 the FX track.
using trackID_enum = int32_t;

class WembelInterface : public editor_core::ProcessorModelInterface,
                        public editor_core::TotalRecallDevice,
                        public editor_core::LqAsyncDataWorker::Listener
{
public:
    static constexpr int kTracks = 12;
    static constexpr int kLibraryBanks = 8;
    // The library positions the editor mirrors: banks 0..7.
    static constexpr int kLibraryEntries = kLibraryBanks * editor_core::SoundLibrary::kBankEntries;
    static constexpr int kGlobalSamples = 64;
    // A library position the unit names at most; a bank is position / 256.
    static constexpr int kMaxLibraryPosition = 4095;

    // The storage kinds of the pool's and the library's commands (byte 15).
    static constexpr uint8_t kPoolStorage = 30;
    static constexpr uint8_t kLibraryStorage = 32;

    WembelInterface(editor_core::LqAsyncDataWorker& worker, editor_link::JobExecutor& executor,
                    editor_core::MachineDataObject::Hooks dataObjectHooks = {});
    ~WembelInterface() override;

    Kit& getKit() noexcept { return *kit; }
    Settings& getSettings() noexcept { return *settings; }
    // The names the shared kit processor reads them by.
    Kit& getKitObject() noexcept { return *kit; }
    Settings& getSettingsObject() noexcept { return *settings; }
    editor_core::SoundPool& getSoundPool() noexcept { return *soundPool; }
    editor_core::SoundLibrary& getSoundLibrary() noexcept { return *soundLibrary; }
    GlobalSampleBank& getGlobalSampleBank() noexcept { return *globalSampleBank; }
    // The pool's and the library's commands to the unit (true when the
    // transaction was written whole), and their faces the two lists hold.
    editor_core::SoundStorageCommands& getSoundStorage() noexcept { return soundStorage; }

    // ProcessorModelInterface
    void startDataObjectThreads() override;
    // The settings, the sounds in track order, the FX track, the kit.
    void stopDataObjectThreads() override;
    // The unit is gone, and its session with it.
    void reset() override;
    // The 37 reads of an open: kit; sound and sound setup of each track;
    // settings; pool; library banks 0..7; pattern settings; sample bank.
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
    void updateKitAsync();
    // Signalled once a non-empty image has reached the holder, and on no
    // other outcome: a waiter needs a time-out.
    std::shared_ptr<juce::WaitableEvent> updateProjectFromMachineAsync();
    void updateSoundAsync(int track);
    void updateSoundSetupAsync(int track);
    void updateSettingsAsync();
    void updateSoundPoolListingAsync();
    void updateSoundLibraryBankListingAsync(int bank);
    void updatePatternSettingsSetupAsync();
    void updateGlobalSampleBankListingAsync();

    // The listings' refreshes.
    void refreshPoolListing() { updateSoundPoolListingAsync(); }
    void refreshBank(int bank) { updateSoundLibraryBankListingAsync(bank); }
    void refreshGlobalSampleBankListing() { updateGlobalSampleBankListingAsync(); }

    // Resets the track's sound on the unit, which then reports it again;
    // true when the transaction was written whole.
    bool clearTrackSound(int track);

    // What the jobs apply (job threads); public for the jobs' clients.
    void applyKit(const kit_t& record);
    void applyKitSetup(const KitSetupRecord& record);
    void applyProjectImage(const juce::MemoryBlock& image);
    void projectTransferFailed();
    void applySound(int track, const sound_t& record);
    void applySoundSetup(const LqAsyncSoundSetupData& record);
    void applySettings(const projectSettings_t& record);
    void applyPatternSettingsSetup(const PatternSettingsSetup& setup);
    void applyGlobalSampleBankListing(const editor_core::LqAsyncGlobalSampleBankListing& listing);

private:
    template <typename T>
    void postRead(const char* name, uint32_t argument, std::array<uint32_t, 2> words,
                  editor_core::ReadClient<T> apply, std::function<void()> failure = {})
    {
        editor_core::postReadJob<T>(executor, worker, name, argument, words, std::move(apply), std::move(failure));
    }
    Sound& soundOf(int track);

    editor_core::LqAsyncDataWorker& worker;
    editor_core::AsyncIoProcessor& ioProcessor;
    editor_link::JobExecutor& executor;
    std::unique_ptr<GlobalSampleBank> globalSampleBank;
    std::unique_ptr<Kit> kit;
    std::unique_ptr<Settings> settings;
    editor_core::SoundStorageCommands soundStorage;
    std::unique_ptr<editor_core::SoundPool> soundPool;
    std::unique_ptr<editor_core::SoundLibrary> soundLibrary;
    std::unique_ptr<editor_core::TotalRecallState> totalRecallState;
};
} // namespace linqora::pembrak::Wembel
