#pragma once

// The Marrowin's device interface: the model's side of the processor. It
// owns the kit (with its four sounds and effect block), the settings, the
// sound pool, the sound library and the total recall holder. The unit's
// notifications become values at once or named update jobs, each of which
// reads one record, converts it to host order (kits, sounds and effect
// blocks also upgraded and range-checked) and hands it to its object; the
// pool, library and total recall commands go out as transactions on
// channel 1.
//
// Threads: notifications on "LqAsyncDataWorker"; the update jobs and what
// they hand over on the processor's job threads (each object under its own
// lock); the commands from any thread. The processor stops its jobs before
// this goes.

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
#include "models/marrowin/model/ReadRecords.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace linqora::marrowin::Marrowin
{
class Kit;
class Settings;

class MarrowinInterface : public editor_core::ProcessorModelInterface,
                          public editor_core::TotalRecallDevice,
                          public editor_core::LqAsyncDataWorker::Listener
{
public:
    static constexpr int kTracks = 4;
    // The sound library: 2048 positions, banks 0..7 of 256. The unit numbers
    // positions up to 4095: a later bank is read and changes nothing.
    static constexpr int kLibraryEntries = 2048;
    static constexpr int kLibraryBanks = kLibraryEntries / editor_core::SoundLibrary::kBankEntries;
    static constexpr int kLastLibraryPosition = 4095;
    // The storage areas of the pool's and the library's commands.
    static constexpr uint8_t kPoolArea = 36;
    static constexpr uint8_t kLibraryArea = 38;

    MarrowinInterface(editor_core::LqAsyncDataWorker& worker, editor_link::JobExecutor& executor,
                      editor_core::MachineDataObject::Hooks dataObjectHooks = {});
    ~MarrowinInterface() override;

    Kit& getKitObject() noexcept { return *kit; }
    Settings& getSettingsObject() noexcept { return *settings; }
    editor_core::SoundPool& getSoundPool() noexcept { return *soundPool; }
    editor_core::SoundLibrary& getSoundLibrary() noexcept { return *soundLibrary; }
    editor_core::SoundStorageCommands& getSoundStorage() noexcept { return soundStorage; }
    editor_core::AsyncIoProcessor& getIoProcessor() noexcept { return ioProcessor; }

    // ProcessorModelInterface
    // The kit, its effect block, the sounds in track order, the settings.
    void startDataObjectThreads() override;
    // The settings, the sounds in track order, the effect block, the kit.
    void stopDataObjectThreads() override;
    // The unit is gone, and its session with it.
    void reset() override;
    // The reads of an open: the settings (the kit read leaves out what they
    // hold globally), the kit, the four sound setups, the pattern settings,
    // the pool, the sound library's banks 0..7, the session id.
    void postOpenUpdates() override;
    editor_core::TotalRecallDevice* getTotalRecallDevice() override { return this; }

    // TotalRecallDevice
    editor_core::TotalRecallState& getTotalRecallState() override { return *totalRecallState; }
    void sendTotalRecallCommand(uint8_t request, uint32_t sessionId) override;
    void sendTotalRecallProject(const juce::MemoryBlock& project) override;
    std::shared_ptr<juce::WaitableEvent> requestProjectUpdate() override { return updateProjectFromMachineAsync(); }

    // LqAsyncDataWorker::Listener: only the type's low byte counts.
    void handleMachineNotification(uint8_t type, uint16_t index,
                                   std::shared_ptr<editor_core::LqAsyncParamData> data) override;

    // Update jobs: each posts one named job; a job the executor refuses is
    // dropped.
    void updateTotalRecallSessionIdAsync();
    std::shared_ptr<juce::WaitableEvent> updateProjectFromMachineAsync();
    void updateKitAsync();
    void updateSoundAsync(int track);
    void updateSoundSetupAsync(int track);
    void updateFxSetupAsync();
    void updateSettingsAsync();
    void updatePatternSettingsSetupAsync();
    void updateKitVoiceConfigAsync();
    void updateSoundPoolListingAsync();
    void updateSoundLibraryBankListingAsync(int bank);

    // What the jobs hand over (job threads); public for the jobs' clients.
    // Each stored record is upgraded and read first; a record that fails a
    // stage is dropped with that stage's message.
    void applyKit(kitStorageContainer_t& stored);
    void applySound(int track, soundStorageContainer_t& stored);
    // Read and checked; nothing in the editor takes it (the kit and single
    // values carry the effect block).
    void applyFxSetup(fxSetupStorageContainer_t& stored);
    void applySettings(const projectSettingsStorage_v7_t& stored);
    // A track above 3 changes nothing.
    void applySoundSetup(const LqAsyncSoundSetupData& record);
    void applyPatternSettings(const PatternSettingsSetup& record);
    void applyKitVoiceConfig(const LqAsyncKitVoiceConfigData& record);

private:
    template <typename T>
    void postRead(const char* name, uint32_t index, std::array<uint32_t, 2> words, editor_core::ReadClient<T> apply)
    {
        editor_core::postReadJob<T>(executor, worker, name, index, words, std::move(apply));
    }

    editor_core::LqAsyncDataWorker& worker;
    editor_core::AsyncIoProcessor& ioProcessor;
    editor_link::JobExecutor& executor;
    // Outlives the pool and the library, which hold its faces.
    editor_core::SoundStorageCommands soundStorage;
    std::unique_ptr<Kit> kit;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<editor_core::SoundPool> soundPool;
    std::unique_ptr<editor_core::SoundLibrary> soundLibrary;
    std::unique_ptr<editor_core::TotalRecallState> totalRecallState;
};
} // namespace linqora::marrowin::Marrowin
