/*
 * Keeps the +FX's sound, settings and preset pool in step with the unit. A notification either
 * sets one value directly or posts a read of the whole record, whose callback passes the result to
 * the matching received method; preset and settings records must first pass their check. In the
 * other direction, records are sent in the unit's byte order, and a preset image can be taken from
 * sound and put back later. The objects have to exist while the worker may notify, which fixes the
 * order of steps in constructor and destructor.
 */
#include "models/solvenarfx/model/SolvenarInterface.h"

#include "editor/core/ReadRequests.h"
#include "editor/core/TransmittingDataObject.h"
#include "foundation/VostrelLogger.h"
#include "models/solvenarfx/model/Settings.h"
#include "models/solvenarfx/model/Sound.h"
#include "models/solvenarfx/model/data/ParameterTable.h"
#include "models/solvenarfx/model/data/Serializer.h"
#include "models/solvenarfx/model/data/StorageByteOrder.h"

#include <algorithm>
#include <cstring>

namespace linqora::solvenarfx::Solvenar
{
namespace
{
// Notification types. 3, 6, 8 and 9 equal the read commands of the records they announce; 4 and 7
// report a single value.
constexpr uint8_t kPresetChanged = 3;
constexpr uint8_t kPresetValueChanged = 4;
constexpr uint8_t kSettingsChanged = 6;
constexpr uint8_t kSettingsValueChanged = 7;
constexpr uint8_t kPresetListChanged = 8;
constexpr uint8_t kFxRoutingChanged = 9;
} // namespace

SolvenarInterface::SolvenarInterface(editor_core::LqAsyncDataWorker& dataWorker, editor_link::JobExecutor& jobs,
                                     editor_core::MachineDataObject::Hooks dataObjectHooks)
    : SolvenarDeviceBase(dataWorker, jobs),
      sound(editor_core::makeDataObject<Sound>(ioProcessor, this, dataObjectHooks)),
      settings(editor_core::makeDataObject<Settings>(ioProcessor, this, dataObjectHooks)),
      pool(std::make_unique<solvenar::PresetPool>(*this, kPresetListSlots))
{
    // Last, so a notification finds sound, settings and pool already built.
    worker.addListener(this);
}

SolvenarInterface::~SolvenarInterface()
{
    // Before the threads stop and the members go, so the worker no longer lists an object that is
    // being torn down.
    worker.removeListener(this);
    stopDataObjectThreads();
}

solvenar::SolvenarDataObject& SolvenarInterface::presetObject() { return *sound; }

solvenar::SolvenarDataObject& SolvenarInterface::settingsObject() { return *settings; }

void SolvenarInterface::postOpenReads(bool presetRestored)
{
    // The unit's preset would overwrite a restored one, so its read is left out here; the settings
    // read gets the flag and a way to ask for the preset later.
    if (! presetRestored)
        updatePresetAsync();
    updateSettingsAsync(presetRestored);
    updateFxRoutingAsync();
    updatePresetListAsync();
}

// --- record writes -------------------------------------------------------------------

bool SolvenarInterface::writeFxRouting(const LqAsyncFxRouting& routing)
{
    LqAsyncFxRouting unitOrder = routing;
    const uint16_t mask = routing.muteMask;
    // Swapped in a copy, so the caller's routing stays in host order: mask 0x0102 goes out as
    // 0x0201. The other fields go as they are.
    unitOrder.muteMask = static_cast<uint16_t>((mask >> 8) | (mask << 8));
    return writeRecord(kFxRoutingItem, &unitOrder, static_cast<int>(sizeof unitOrder));
}

bool SolvenarInterface::writePresetRecord(const Preset_storage_container& unitOrder)
{
    return writeRecord(kPresetItem, &unitOrder, static_cast<int>(sizeof unitOrder));
}

std::optional<juce::MemoryBlock> SolvenarInterface::currentPresetImage()
{
    // The shared pointer keeps the preset while it is written.
    const auto preset = sound->getCurrentPreset();
    if (! preset)
        return std::nullopt;
    // Qualified because the member function of the same name would hide the free one.
    const auto record = solvenarfx::Solvenar::writePresetRecord(*preset);
    return juce::MemoryBlock(&record, sizeof record);
}

bool SolvenarInterface::restorePresetImage(const juce::MemoryBlock& image)
{
    Preset_storage_container unitOrder{};
    // A short image leaves zeros at the end and a long one is cut; the conversion below decides
    // whether the result is a valid preset.
    std::memcpy(&unitOrder, image.getData(), std::min(image.getSize(), sizeof unitOrder));
    Preset_storage_container record{};
    // Swapped into a second record, since unitOrder is still needed for sending.
    byteSwapPresetRecord(unitOrder, record, false);
    preset_t preset{};
    if (convertPresetLayout(preset, record) != kRecordValid)
        return false;
    // Only a valid record gets here, so a refused image changes neither sound nor the unit. From
    // here the result is that of the write, and sound already holds the preset.
    sound->updateFromDevice(preset);
    return writePresetRecord(unitOrder);
}

// --- update jobs -------------------------------------------------------------------

void SolvenarInterface::updatePresetAsync()
{
    editor_core::postReadJob<Preset_storage_container>(
        executor, worker, kUpdatePresetJob, 0, {0, 0}, [this](std::shared_ptr<Preset_storage_container> record) {
            preset_t preset{};
            // A record that fails the check is dropped, and sound keeps what it had.
            if (convertPresetLayout(preset, *record) == kRecordValid)
                presetReceived(preset);
        });
}

void SolvenarInterface::updateSettingsAsync(bool holdPresetValues)
{
    postReadEndingHold<Settings_storage_container>(
        kUpdateSettingsJob, holdPresetValues, [this] { updatePresetAsync(); },
        [this](std::shared_ptr<Settings_storage_container> record) {
            SettingsValues values{};
            if (convertSettingsLayout(values, *record) == kRecordValid)
                settingsReceived(values);
        });
}

void SolvenarInterface::updateFxRoutingAsync()
{
    editor_core::postReadJob<LqAsyncFxRouting>(executor, worker, kUpdateFxRoutingJob, 0, {0, 0},
                                               [this](std::shared_ptr<LqAsyncFxRouting> routing) {
                                                   // Needs no check of its own: receiveFxRoutingRecord
                                                   // gives nothing for an answer that is too short.
                                                   fxRoutingReceived(*routing);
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

void SolvenarInterface::settingsReceived(const SettingsValues& values) { settings->updateFromDevice(values); }

void SolvenarInterface::fxRoutingReceived(const LqAsyncFxRouting& routing) { sound->updateRoutingFromDevice(routing); }

void SolvenarInterface::presetListReceived(const LqAsyncPresetList& list) { applyStoredNames(*pool, list.names); }

// --- notifications -------------------------------------------------------------------

void SolvenarInterface::handleMachineNotification(uint8_t type, uint16_t,
                                                  std::shared_ptr<editor_core::LqAsyncParamData> data)
{
    // Applies to every type, though only the two single-value ones read data.
    if (! data)
        return;
    switch (type)
    {
        case kPresetChanged: updatePresetAsync(); break;
        case kPresetValueChanged:
            // While holdRestoredValue returns true, the unit's value is ignored. The argument is
            // true for a preset value and false for a settings value.
            if (! holdRestoredValue(true))
                setValueFromUnit(*sound, getLogicalParamIdFromLqId(data->paramId), data->value);
            break;
        case kSettingsChanged: updateSettingsAsync(); break;
        case kSettingsValueChanged:
            if (! holdRestoredValue(false))
                setValueFromUnit(*settings, getLogicalParamIdFromLqId(data->paramId), data->value);
            break;
        case kPresetListChanged: updatePresetListAsync(); break;
        case kFxRoutingChanged: updateFxRoutingAsync(); break;
        default:
            foundation::getGlobalLogger()->error("Unhandled machine notification: {}", static_cast<int>(type));
            break;
    }
}
} // namespace linqora::solvenarfx::Solvenar
