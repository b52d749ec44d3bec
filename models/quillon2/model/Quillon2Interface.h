#pragma once

// The Quillon II's device interface: the model's side of the processor. It
// owns the kit (with its sixteen sounds and FX track), the settings (with
// the 1024 sample slots and the sample caches), the sound pool, the sound
// library, the kit library, the total recall holder and the sample file
// system. The unit's notifications become values at once or named update
// jobs, each of which reads one record, converts it (kits and sounds also
// upgraded and checked) and hands it to its object; the storage commands of
// the sample file system, the pool, the library and the kit library, the
// sample preview and total recall go out as transactions on channel 1.
//
// Threads: notifications on "LqAsyncDataWorker"; the update jobs and what
// they hand over on the processor's job threads (each object under its own
// lock); the commands from any thread. The processor stops its jobs before
// this goes.

#include "editor/core/KitDeviceInterface.h"
#include "editor/core/MachineDataObject.h"
#include "models/quillon2/model/ReadRecords.h"
#include "models/quillon2/model/SettingsDataObject.h"
#include "models/quillon2/model/common/SecondGenerationInterface.h"
#include "models/quillon2/model/data/CommandAreas.h"
#include "models/quillon2/model/data/StorageLayouts.h"
#include "models/torvasse/model/shared/SampleFileSystem.h"
#include "models/torvasse/model/shared/SampleSlotCommands.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace linqora::quillon2::Ferrowane
{
class Kit;
class Settings;

using Quillon2Records =
    editor_core::KitRecordTypes<TotalRecallSessionIdRead, TotalRecallImageRead, SoundPoolListing, SoundBankListing,
                                kitStorageContainer_t, soundStorageContainer_t, projectSettingsStorage_v1_t, LqAsyncSoundSetupData,
                                PatternSettingsSetup>;
using Quillon2InterfaceBase =
    SecondGenerationInterface<Kit, Settings, Quillon2Records,
                              SecondGenerationRecords<LqAsyncKitSetupData, FxSetupRecord, KitBankListing>>;

class Quillon2Interface : public Quillon2InterfaceBase, public torvasse::MachineSampleFileSystemIfc
{
public:
    static constexpr int kTracks = 16;
    static constexpr int kFxTrack = 16;
    // The sound library: 2048 positions, banks 0..7 of 256. The unit numbers
    // positions up to 4095: a later bank is read and changes nothing.
    static constexpr int kLibraryEntries = 2048;
    static constexpr int kLibraryBanks = kLibraryEntries / editor_core::SoundLibrary::kBankEntries;
    static constexpr int kLastLibraryPosition = 4095;
    // The kit library: 8 banks of 128 kits.
    static constexpr int kKitsPerBank = 128;
    static constexpr int kKitBanks = 8;
    static constexpr int kTopSampleDirectory = 2;

    // The storage areas of the commands (header byte 15).
    static constexpr uint8_t kSampleFileSystemArea = CommandArea::kSampleFileSystem;
    static constexpr uint8_t kPoolArea = CommandArea::kPool;
    static constexpr uint8_t kLibraryArea = CommandArea::kLibrary;
    static constexpr uint8_t kKitLibraryArea = CommandArea::kKitLibrary;
    static constexpr uint8_t kAssignSampleCommand = torvasse::SampleSlotCommands::kAssignSampleCommand;
    static constexpr uint8_t kPreviewCommand = torvasse::SampleSlotCommands::kPreviewCommand;
    static constexpr uint8_t kTotalRecallCommand = 80;

    Quillon2Interface(editor_core::LqAsyncDataWorker& worker, editor_link::JobExecutor& executor,
                      editor_core::MachineDataObject::Hooks dataObjectHooks = {});
    ~Quillon2Interface() override;

    torvasse::SampleFileSystem& getSampleFileSystem() noexcept { return *sampleFileSystem; }
    // Stereo flag and frames of a sample whose information has arrived (the
    // settings' record of it).
    std::optional<SampleDetails> getSampleDetails(uint32_t sampleKey) const;

    // MachineSampleFileSystemIfc: the slot commands under the sample file
    // system's area, and the preview (SampleSlotCommands.h).
    void assignSampleToSlot(int slot, int sampleKey, int second) override
    {
        sampleCommands.assignSampleToSlot(slot, sampleKey, second);
    }
    void clearSampleSlot(int slot) override { sampleCommands.clearSampleSlot(slot); }
    void startSamplePreview(int sampleKey, int second, int track) override
    {
        sampleCommands.startSamplePreview(sampleKey, second, track);
    }
    void stopSamplePreview() override { sampleCommands.stopSamplePreview(); }
    void requestSampleDirListing(int directory) override { updateSampleDirListingAsync(directory); }

    // Update jobs: each posts one named job; a job the executor refuses is
    // dropped.
    void updateSampleSlicesAsync(int track);
    void updateSampleInfoAsync(uint32_t first, uint32_t second);
    void updateSampleWaveformAsync(uint32_t first, uint32_t second);
    void updateSampleFilenameAsync(int node);
    void updateSampleDirListingAsync(int directory);

    // What the jobs hand over (job threads); public for the jobs' clients.
    // Kit and sound: the container upgraded and read; a kit whose first word
    // is not the storage magic head is dropped with the reader's message.
    void applyKit(kitStorageContainer_t& stored) override;
    // The track is clamped to the last sound.
    void applySound(int track, soundStorageContainer_t& stored) override;
    void applySettings(const projectSettingsStorage_v1_t& stored) override;
    void applyKitSetup(const LqAsyncKitSetupData& record) override;
    // A track above 15 changes nothing.
    void applySoundSetup(const LqAsyncSoundSetupData& record) override;
    void applySampleSlices(int track, const LqAsyncSampleSlicesData& record);
    void applySampleInfo(const LqAsyncSampleFsFileInfo& record);
    void applySampleWaveform(const LqAsyncSampleWaveformInfo& record);

private:
    bool handleNotification(uint8_t type, const editor_core::LqAsyncParamData& data) override;
    // After a settings record: the information and waveform of each slot's
    // sample the caches lack.
    void fetchMissingSamples(const settings_t& settings);

    std::unique_ptr<torvasse::SampleFileSystem> sampleFileSystem;
    torvasse::SampleSlotCommands sampleCommands;
};
} // namespace linqora::quillon2::Ferrowane
