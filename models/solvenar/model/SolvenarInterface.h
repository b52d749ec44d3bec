#pragma once

// The Solvenar's device interface: the model's side of the processor. It
// owns the preset (Sound), the settings and the pool of stored preset
// names; turns the unit's notifications into single values at once or into
// the named update jobs "UpdatePreset", "UpdateSettings" and
// "UpdatePresetList", each of which reads one record, checks it and hands
// it over; and sends the preset slot commands and the saved preset.
//
// Threads: notifications on "LqAsyncDataWorker"; the jobs and what they hand
// over on the processor's job threads; the slot commands on the caller's
// thread. The processor ends its jobs before this goes.

#include "editor/core/MachineDataObject.h"
#include "models/solvenar/model/ReadRecords.h"
#include "models/solvenar/model/bases/SolvenarDeviceBase.h"
#include "models/solvenar/model/data/StorageLayouts.h"

#include <memory>

namespace linqora::solvenar::Solvenar
{
class Sound;
class Settings;

inline constexpr const char* kUpdatePresetJob = "UpdatePreset";
inline constexpr const char* kUpdateSettingsJob = "UpdateSettings";
inline constexpr const char* kUpdatePresetListJob = "UpdatePresetList";

class SolvenarInterface : public SolvenarDeviceBase
{
public:
    SolvenarInterface(editor_core::LqAsyncDataWorker& worker, editor_link::JobExecutor& executor,
                      editor_core::MachineDataObject::Hooks dataObjectHooks = {});
    ~SolvenarInterface() override;

    Sound& getSound() noexcept { return *sound; }
    Settings& getSettings() noexcept { return *settings; }
    PresetPool& getPresetPool() noexcept { return *pool; }
    void postOpenReads(bool presetRestored) override;
    void updatePresetListAsync() override;

    // The update jobs; a job the executor refuses is dropped.
    void updatePresetAsync();
    // After a restore, the settings' read ends the hold on the preset's
    // value notifications (postReadEndingHold).
    void updateSettingsAsync(bool holdPresetValues = false);

    // LqAsyncDataWorker::Listener: 3, 6 and 8 read the preset, the settings
    // or the list again; 4 and 7 set one value of the preset or the
    // settings (the host told); any other type is logged.
    void handleMachineNotification(uint8_t type, uint16_t index,
                                   std::shared_ptr<editor_core::LqAsyncParamData> data) override;

    // What the jobs hand over (job threads).
    void presetReceived(const preset_t& preset);
    void settingsReceived(const settings_t& settings);
    // Slot n's name from entry n of the list.
    void presetListReceived(const LqAsyncPresetList& list);

    // TotalRecallImages: the current preset as a record of the newest
    // layout; a restored image is sent whole, a shorter layout zero-padded.
    std::optional<juce::MemoryBlock> currentPresetImage() override;
    bool restorePresetImage(const juce::MemoryBlock& image) override;

    // A host-order preset record to the unit (in its byte order) as one
    // record of the preset item; false when it could not be written.
    bool writePresetRecord(const Preset_storage_container& record);

protected:
    SolvenarDataObject& presetObject() override;
    SolvenarDataObject& settingsObject() override;

private:
    std::unique_ptr<Sound> sound;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<PresetPool> pool;
};
} // namespace linqora::solvenar::Solvenar
