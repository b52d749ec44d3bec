#pragma once

// The Marrowin II's device interface: the model's side of the processor. It
// owns the kit (with its sixteen sounds and effect block), the settings, the
// sound pool, the sound library, the kit library and the total recall
// holder. The unit's notifications become values at once or named update
// jobs, each of which reads one record, converts it to host order (kits and
// sounds also upgraded and range-checked) and hands it to its object; the
// pool, library, kit library and total recall commands go out as
// transactions on channel 1.
//
// Threads: notifications on "LqAsyncDataWorker"; the update jobs and what
// they hand over on the processor's job threads (each object under its own
// lock); the commands from any thread. The processor stops its jobs before
// this goes.

#include "editor/core/KitDeviceInterface.h"
#include "editor/core/MachineDataObject.h"
#include "models/marrowin2/model/ReadRecords.h"
#include "models/quillon2/model/common/SecondGenerationInterface.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

namespace linqora::marrowin2::Ferrowane
{
class Kit;
class Settings;

using Marrowin2Records =
    editor_core::KitRecordTypes<TotalRecallSessionIdRead, TotalRecallImageRead, SoundPoolListing, SoundBankListing,
                                kitStorageContainer_t, soundStorageContainer_t, projectSettingsStorage_v1_t, LqAsyncSoundSetupData,
                                PatternSettingsSetup>;
using Marrowin2InterfaceBase = quillon2::SecondGenerationInterface<
    Kit, Settings, Marrowin2Records,
    quillon2::SecondGenerationRecords<LqAsyncKitSetupData, FxSetupRecord, KitBankListing>>;

class Marrowin2Interface : public Marrowin2InterfaceBase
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
    // The storage areas of the pool's, the library's and the kit library's
    // commands: each one below the number of its listing.
    static constexpr uint8_t kPoolArea = 36;
    static constexpr uint8_t kLibraryArea = 38;
    static constexpr uint8_t kKitLibraryArea = 40;

    Marrowin2Interface(editor_core::LqAsyncDataWorker& worker, editor_link::JobExecutor& executor,
                       editor_core::MachineDataObject::Hooks dataObjectHooks = {});
    ~Marrowin2Interface() override;

    // Named "UpdateKitSetup" as the kit setup's job; a job the executor
    // refuses is dropped.
    void updateKitVoiceConfigAsync();

    // What the jobs hand over (job threads); public for the jobs' clients.
    // A kit whose first word is not the storage magic head is dropped with
    // the reader's message; a record that fails the upgrade or the reader
    // with that stage's.
    void applyKit(kitStorageContainer_t& stored) override;
    // The track is clamped to 0..15.
    void applySound(int track, soundStorageContainer_t& stored) override;
    void applySettings(const projectSettingsStorage_v1_t& stored) override;
    void applyKitSetup(const LqAsyncKitSetupData& record) override;
    void applyKitVoiceConfig(const LqAsyncKitVoiceConfigData& record);
    // A track above 15 changes nothing.
    void applySoundSetup(const LqAsyncSoundSetupData& record) override;

private:
    bool handleNotification(uint8_t type, const editor_core::LqAsyncParamData& data) override;
    // On an open, with the kit (its sounds and effect block; the sound setups
    // and kit setup hold nothing it lacks): the voice configuration, which the
    // kit read leaves out.
    void postKitCompanionUpdates() override { updateKitVoiceConfigAsync(); }
};
} // namespace linqora::marrowin2::Ferrowane
