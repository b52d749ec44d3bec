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

#include "editor/core/KitDeviceInterface.h"
#include "editor/core/MachineDataObject.h"
#include "models/marrowin/model/ReadRecords.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace linqora::marrowin::Marrowin
{
class Kit;
class Settings;

using MarrowinRecords =
    editor_core::KitRecordTypes<TotalRecallSessionIdRead, TotalRecallImageRead, SoundPoolListing, SoundBankListing,
                                kitStorageContainer_t, soundStorageContainer_t, projectSettingsStorage_v7_t, LqAsyncSoundSetupData,
                                PatternSettingsSetup>;
using MarrowinInterfaceBase = editor_core::KitDeviceInterface<Kit, Settings, MarrowinRecords>;

class MarrowinInterface : public MarrowinInterfaceBase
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

    // The reads of an open: the settings (the kit read leaves out what they
    // hold globally), the kit, the four sound setups, the pattern settings,
    // the pool, the sound library's banks 0..7, the session id.
    void postOpenUpdates() override;

    // Update jobs: each posts one named job; a job the executor refuses is
    // dropped.
    void updateFxSetupAsync();
    void updateKitVoiceConfigAsync();

    // What the jobs hand over (job threads); public for the jobs' clients.
    // Each stored record is upgraded and read first; a record that fails a
    // stage is dropped with that stage's message.
    void applyKit(kitStorageContainer_t& stored) override;
    void applySound(int track, soundStorageContainer_t& stored) override;
    // Read and checked; nothing in the editor takes it (the kit and single
    // values carry the effect block).
    void applyFxSetup(fxSetupStorageContainer_t& stored);
    void applySettings(const projectSettingsStorage_v7_t& stored) override;
    // A track above 3 changes nothing.
    void applySoundSetup(const LqAsyncSoundSetupData& record) override;
    void applyPatternSettings(const PatternSettingsSetup& record) override;
    void applyKitVoiceConfig(const LqAsyncKitVoiceConfigData& record);

private:
    bool handleNotification(uint8_t type, const editor_core::LqAsyncParamData& data) override;
};
} // namespace linqora::marrowin::Marrowin
