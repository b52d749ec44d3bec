/*
 * Keeps the preset, the settings and the stored names in step with the unit. Notifications arrive
 * through the worker's listener call: a changed value is set directly, while a changed record
 * posts a job that reads it, has it checked and passes it to one of the Received methods. In the
 * other direction a preset record is turned to the unit's byte order and written whole. Saved
 * images take the same serializer and the same write.
 */
#include "models/solvenar/model/SolvenarInterface.h"

#include "editor/core/ReadRequests.h"
#include "editor/core/TransmittingDataObject.h"
#include "foundation/VostrelLogger.h"
#include "models/solvenar/model/Settings.h"
#include "models/solvenar/model/Sound.h"
#include "models/solvenar/model/data/ParameterTable.h"
#include "models/solvenar/model/data/Serializer.h"
#include "models/solvenar/model/data/StorageByteOrder.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace linqora::solvenar::Solvenar
{
// The listener is added last, when sound, settings and pool exist, because a notification may
// arrive from the worker's thread as soon as it is registered.
SolvenarInterface::SolvenarInterface(editor_core::LqAsyncDataWorker& dataWorker, editor_link::JobExecutor& jobs,
                                     editor_core::MachineDataObject::Hooks dataObjectHooks)
    : SolvenarDeviceBase(dataWorker, jobs),
      sound(editor_core::makeDataObject<Sound>(ioProcessor, this, dataObjectHooks)),
      settings(editor_core::makeDataObject<Settings>(ioProcessor, this, dataObjectHooks)),
      pool(std::make_unique<PresetPool>(*this, kPresetSlotCount))
{
    worker.addListener(this);
}

// The listener goes first so that no new notification reaches the data objects, then their threads
// stop, and after that the members are destroyed.
SolvenarInterface::~SolvenarInterface()
{
    worker.removeListener(this);
    stopDataObjectThreads();
}

SolvenarDataObject& SolvenarInterface::presetObject() { return *sound; }

SolvenarDataObject& SolvenarInterface::settingsObject() { return *settings; }

void SolvenarInterface::postOpenReads(bool presetRestored)
{
    // A restored preset must stand, so the unit's own is not read over it. The same flag goes on
    // to the settings read, which ends the hold on preset values.
    if (! presetRestored)
        updatePresetAsync();
    updateSettingsAsync(presetRestored);
    updatePresetListAsync();
}

bool SolvenarInterface::writePresetRecord(const Preset_storage_container& record)
{
    Preset_storage_container unitOrder{};
    // The swap goes into a separate record, so the caller's stays in host order and can still be
    // read after the write.
    byteSwapPresetRecord(record, unitOrder, true);
    return writeRecord(kItemPreset, &unitOrder, static_cast<int>(sizeof unitOrder));
}

std::optional<juce::MemoryBlock> SolvenarInterface::currentPresetImage()
{
    // The shared pointer keeps the record while it is copied.
    const auto preset = sound->getCurrentPreset();
    // No preset held yet means no image, which differs from an image of zeros.
    if (! preset)
        return std::nullopt;
    const auto record = Serializer::writePreset(*preset);
    return juce::MemoryBlock(&record, sizeof record);
}

bool SolvenarInterface::restorePresetImage(const juce::MemoryBlock& image)
{
    // The record starts as zeros, so an image 16 bytes short leaves the last 16 at zero. A longer
    // image is cut at the record's size.
    Preset_storage_container record{};
    std::memcpy(&record, image.getData(), std::min(image.getSize(), sizeof record));
    // Both checks come before anything is changed: an image that fails leaves the sound and the
    // unit as they were.
    if (Serializer::test(record) != kRecordValid)
        return false;
    preset_t preset{};
    if (Serializer::readPreset(preset, record) != kRecordValid)
        return false;
    // The sound is updated before the write, so a false from the write does not mean that the
    // sound kept its old preset.
    sound->updateFromDevice(preset);
    return writePresetRecord(record);
}

// --- update jobs -------------------------------------------------------------------

void SolvenarInterface::updatePresetAsync()
{
    editor_core::postReadJob<Preset_storage_container>(
        executor, worker, kUpdatePresetJob, 0, {0, 0}, [this](std::shared_ptr<Preset_storage_container> record) {
            preset_t preset{};
            // A record that fails its check is dropped and the preset held so far stays.
            if (Serializer::readPreset(preset, *record) == kRecordValid)
                presetReceived(preset);
        });
}

void SolvenarInterface::updateSettingsAsync(bool holdPresetValues)
{
    // Two callbacks go in: the first posts a preset read, the second takes the settings record.
    postReadEndingHold<Settings_storage_container>(
        kUpdateSettingsJob, holdPresetValues, [this] { updatePresetAsync(); },
        [this](std::shared_ptr<Settings_storage_container> record) {
            settings_t values{};
            if (Serializer::readSettings(values, *record) == kRecordValid)
                settingsReceived(values);
        });
}

void SolvenarInterface::updatePresetListAsync()
{
    editor_core::postReadJob<LqAsyncPresetList>(executor, worker, kUpdatePresetListJob, 0, {0, 0},
                                                [this](std::shared_ptr<LqAsyncPresetList> list) {
                                                    presetListReceived(*list);
                                                });
}

void SolvenarInterface::presetReceived(const preset_t& preset)
{
    sound->updateFromDevice(preset);
    // Logged: a state saved before the first of these holds no preset to recall.
    foundation::getGlobalLogger()->info("Read the unit's preset");
}

void SolvenarInterface::settingsReceived(const settings_t& values) { settings->updateFromDevice(values); }

void SolvenarInterface::presetListReceived(const LqAsyncPresetList& list) { applyStoredNames(*pool, list.names); }

// --- notifications -------------------------------------------------------------------

void SolvenarInterface::handleMachineNotification(uint8_t type, uint16_t, std::shared_ptr<editor_core::LqAsyncParamData> data)
{
    // This comes before the switch, so a notification without data is ignored even for the types
    // that would just post a read.
    if (! data)
        return;
    switch (type)
    {
        // The record itself is not taken from the notification; a job reads it from the unit.
        case kItemPreset: updatePresetAsync(); break;
        case kItemPresetValue:
            // The flag tells the hold which object the value belongs to, true for the preset and
            // false for the settings. A held value is dropped here. The unit's parameter id is
            // mapped to the logical one before the value is set.
            if (! holdRestoredValue(true))
                setValueFromUnit(*sound, getLogicalParamIdFromLqId(data->paramId), data->value);
            break;
        case kItemSettings: updateSettingsAsync(); break;
        case kItemSettingsValue:
            if (! holdRestoredValue(false))
                setValueFromUnit(*settings, getLogicalParamIdFromLqId(data->paramId), data->value);
            break;
        case kItemPresetList: updatePresetListAsync(); break;
        default: foundation::getGlobalLogger()->error("Unhandled machine notification: {}", static_cast<int>(type)); break;
    }
}
} // namespace linqora::solvenar::Solvenar
