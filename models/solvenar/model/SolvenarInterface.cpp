#include "models/solvenar/model/SolvenarInterface.h"

#include "editor/core/ReadRequests.h"
#include "editor/core/TransmittingDataObject.h"
#include "foundation/VostrelLogger.h"
#include "models/solvenar/model/Settings.h"
#include "models/solvenar/model/Sound.h"
#include "models/solvenar/model/data/ParameterTable.h"
#include "models/solvenar/model/data/Serializer.h"
#include "models/solvenar/model/data/StorageByteOrder.h"

#include <vector>

namespace linqora::solvenar::Solvenar
{
SolvenarInterface::SolvenarInterface(editor_core::LqAsyncDataWorker& dataWorker, editor_link::JobExecutor& jobs,
                                     editor_core::MachineDataObject::Hooks dataObjectHooks)
    : worker(dataWorker),
      ioProcessor(dataWorker.getIoProcessor()),
      executor(jobs),
      sound(std::make_unique<Sound>(ioProcessor, this, dataObjectHooks)),
      settings(std::make_unique<Settings>(ioProcessor, this, dataObjectHooks)),
      pool(std::make_unique<PresetPool>(*this, kPresetSlotCount))
{
    worker.addListener(this);
}

SolvenarInterface::~SolvenarInterface()
{
    worker.removeListener(this);
    stopDataObjectThreads();
}

void SolvenarInterface::startDataObjectThreads()
{
    sound->startThread();
    settings->startThread();
}

void SolvenarInterface::stopDataObjectThreads()
{
    settings->stopThreadIfRunning();
    sound->stopThreadIfRunning();
}

void SolvenarInterface::postOpenReads(bool presetRestored)
{
    if (! presetRestored)
        updatePresetAsync();
    updateSettingsAsync();
    updatePresetListAsync();
}

// --- slot commands ---------------------------------------------------------------

bool SolvenarInterface::storePreset(int slot)
{
    return writePresetSlotCommand(ioProcessor, kStoreCommand, kItemPreset, static_cast<uint16_t>(slot));
}

bool SolvenarInterface::loadPreset(int slot)
{
    return writePresetSlotCommand(ioProcessor, kLoadCommand, kItemPreset, static_cast<uint16_t>(slot));
}

bool SolvenarInterface::clearPreset()
{
    return writePresetSlotCommand(ioProcessor, kLoadCommand, kItemPreset, kNoSlot);
}

bool SolvenarInterface::sendPresetSlotCommand66(int slot)
{
    return writePresetSlotCommand(ioProcessor, kSlotCommand66, kItemPreset, static_cast<uint16_t>(slot));
}

bool SolvenarInterface::writePresetRecord(const Preset_storage_container& record)
{
    Preset_storage_container unitOrder{};
    byteSwapPresetRecord(record, unitOrder, true);
    return ioProcessor.channel(editor_core::kRecordChannel)
        .writeTransaction(ioProcessor.nextSeqNr(), editor_core::kRecordCommand, kItemPreset, 0,
                          reinterpret_cast<const uint8_t*>(&unitOrder), static_cast<int>(sizeof unitOrder));
}

// --- update jobs -------------------------------------------------------------------

void SolvenarInterface::updatePresetAsync()
{
    editor_core::postReadJob<Preset_storage_container>(
        executor, worker, kUpdatePresetJob, 0, {0, 0}, [this](std::shared_ptr<Preset_storage_container> record) {
            preset_t preset{};
            if (Serializer::readPreset(preset, *record) == kRecordValid)
                presetReceived(preset);
        });
}

void SolvenarInterface::updateSettingsAsync()
{
    editor_core::postReadJob<Settings_storage_container>(
        executor, worker, kUpdateSettingsJob, 0, {0, 0}, [this](std::shared_ptr<Settings_storage_container> record) {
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

void SolvenarInterface::presetReceived(const preset_t& preset) { sound->updateFromDevice(preset); }

void SolvenarInterface::settingsReceived(const settings_t& values) { settings->updateFromDevice(values); }

void SolvenarInterface::presetListReceived(const LqAsyncPresetList& list)
{
    std::vector<juce::String> names;
    names.reserve(kPresetSlotCount);
    for (const auto& name : list.names)
        names.push_back(storedPresetName(name, kStoredNameLength));
    pool->applyNames(names);
}

// --- notifications -------------------------------------------------------------------

void SolvenarInterface::handleMachineNotification(uint8_t type, uint16_t, std::shared_ptr<editor_core::LqAsyncParamData> data)
{
    if (! data)
        return;
    switch (type)
    {
        case kItemPreset: updatePresetAsync(); break;
        case kItemPresetValue: setValueFromUnit(*sound, *data); break;
        case kItemSettings: updateSettingsAsync(); break;
        case kItemSettingsValue: setValueFromUnit(*settings, *data); break;
        case kItemPresetList: updatePresetListAsync(); break;
        default: foundation::getGlobalLogger()->error("Unhandled machine notification: {}", static_cast<int>(type)); break;
    }
}

void SolvenarInterface::setValueFromUnit(SolvenarDataObject& object, const editor_core::LqAsyncParamData& data)
{
    const auto id = object.getIdentifierForTableIndex(getLogicalParamIdFromLqId(data.paramId));
    if (id.isValid())
        object.setValueFromMachine(id, static_cast<int>(data.value), true);
}
} // namespace linqora::solvenar::Solvenar
