#pragma once

// The +FX's device interface: the model's side of the processor. It owns
// the preset (Sound), the settings and the pool of the 512 stored preset
// names; turns the unit's notifications into single values at once or into
// the named update jobs "UpdatePreset", "UpdateSettings", "UpdateFxRouting"
// and "UpdatePresetList", each of which reads one record, checks it and
// hands it over; and sends the preset slot commands, the effect routing and
// the saved preset.
//
// Threads: notifications on "LqAsyncDataWorker"; the jobs and what they hand
// over on the processor's job threads; the slot commands and the routing on
// the caller's thread. The processor ends its jobs before this goes.

#include "editor/core/MachineDataObject.h"
#include "models/solvenar/model/bases/SolvenarDeviceBase.h"
#include "models/solvenarfx/model/ReadRecords.h"
#include "models/solvenarfx/model/data/StorageLayouts.h"

#include <memory>

namespace linqora::solvenarfx::Solvenar
{
class Sound;
class Settings;

inline constexpr const char* kUpdatePresetJob = "UpdatePreset";
inline constexpr const char* kUpdateSettingsJob = "UpdateSettings";
inline constexpr const char* kUpdateFxRoutingJob = "UpdateFxRouting";
inline constexpr const char* kUpdatePresetListJob = "UpdatePresetList";

class SolvenarInterface : public solvenar::SolvenarDeviceBase
{
public:
    // What the routing's record write carries as its argument.
    static constexpr uint8_t kFxRoutingItem = 9;

    SolvenarInterface(editor_core::LqAsyncDataWorker& worker, editor_link::JobExecutor& executor,
                      editor_core::MachineDataObject::Hooks dataObjectHooks = {});
    ~SolvenarInterface() override;

    Sound& getSound() noexcept { return *sound; }
    Settings& getSettings() noexcept { return *settings; }
    solvenar::PresetPool& getPresetPool() noexcept { return *pool; }

    // The preset (unless restored), the settings, the routing, the list.
    void postOpenReads(bool presetRestored) override;
    void updatePresetListAsync() override;

    // The update jobs; a job the executor refuses is dropped.
    void updatePresetAsync();
    // After a restore, the settings' read ends the hold on the preset's
    // value notifications (postReadEndingHold).
    void updateSettingsAsync(bool holdPresetValues = false);
    void updateFxRoutingAsync();

    // LqAsyncDataWorker::Listener: 3, 6, 8 and 9 read the preset, the
    // settings, the list or the routing again; 4 and 7 set one value of the
    // preset or the settings (the host told); any other type is logged.
    void handleMachineNotification(uint8_t type, uint16_t index,
                                   std::shared_ptr<editor_core::LqAsyncParamData> data) override;

    // What the jobs hand over (job threads).
    void presetReceived(const preset_t& preset);
    void settingsReceived(const SettingsValues& settings);
    void fxRoutingReceived(const LqAsyncFxRouting& routing);
    // Slot n's name from entry n of the list.
    void presetListReceived(const LqAsyncPresetList& list);

    // TotalRecallImages: the current preset as one current record in the
    // unit's byte order; a restored image is sent as it was saved.
    std::optional<juce::MemoryBlock> currentPresetImage() override;
    bool restorePresetImage(const juce::MemoryBlock& image) override;

    // The whole chain to the unit (its mask in the unit's byte order); the
    // unit answers with notification 9. False when it was not written.
    bool writeFxRouting(const LqAsyncFxRouting& routing);
    // A preset record already in the unit's byte order, whole; false when
    // it was not written.
    bool writePresetRecord(const Preset_storage_container& unitOrder);

protected:
    solvenar::SolvenarDataObject& presetObject() override;
    solvenar::SolvenarDataObject& settingsObject() override;

private:
    std::unique_ptr<Sound> sound;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<solvenar::PresetPool> pool;
};
} // namespace linqora::solvenarfx::Solvenar
