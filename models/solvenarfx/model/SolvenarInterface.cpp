#include "models/solvenarfx/model/SolvenarInterface.h"

#include "editor/core/ReadRequests.h"
#include "editor/core/TransmittingDataObject.h"
#include "foundation/VostrelLogger.h"
#include "models/solvenarfx/model/Settings.h"
#include "models/solvenarfx/model/Sound.h"
#include "models/solvenarfx/model/data/ParameterTable.h"
#include "models/solvenarfx/model/data/Serializer.h"

#include <vector>

namespace linqora::solvenarfx::Solvenar
{
namespace
{
constexpr uint8_t kPresetChanged = 3;
constexpr uint8_t kPresetValueChanged = 4;
constexpr uint8_t kSettingsChanged = 6;
constexpr uint8_t kSettingsValueChanged = 7;
constexpr uint8_t kPresetListChanged = 8;
constexpr uint8_t kFxRoutingChanged = 9;
} // namespace

SolvenarInterface::SolvenarInterface(editor_core::LqAsyncDataWorker& dataWorker, editor_link::JobExecutor& jobs,
                                     editor_core::MachineDataObject::Hooks dataObjectHooks)
    : worker(dataWorker),
      ioProcessor(dataWorker.getIoProcessor()),
      executor(jobs),
      sound(std::make_unique<Sound>(ioProcessor, this, dataObjectHooks)),
      settings(std::make_unique<Settings>(ioProcessor, this, dataObjectHooks)),
      pool(std::make_unique<solvenar::PresetPool>(*this, kPresetListSlots))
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
    updateFxRoutingAsync();
    updatePresetListAsync();
}

// --- slot commands ---------------------------------------------------------------

bool SolvenarInterface::storePreset(int slot)
{
    return solvenar::writePresetSlotCommand(ioProcessor, kStoreCommand, kPresetItem, static_cast<uint16_t>(slot));
}

bool SolvenarInterface::loadPreset(int slot)
{
    return solvenar::writePresetSlotCommand(ioProcessor, kLoadCommand, kPresetItem, static_cast<uint16_t>(slot));
}

bool SolvenarInterface::clearPreset()
{
    return solvenar::writePresetSlotCommand(ioProcessor, kLoadCommand, kPresetItem, kNoSlot);
}

bool SolvenarInterface::sendPresetSlotCommand66(int slot)
{
    return solvenar::writePresetSlotCommand(ioProcessor, kSlotCommand66, kPresetItem, static_cast<uint16_t>(slot));
}

// --- record writes -------------------------------------------------------------------

bool SolvenarInterface::writeRecord(uint8_t item, const void* bytes, int length)
{
    return ioProcessor.channel(editor_core::kRecordChannel)
        .writeTransaction(ioProcessor.nextSeqNr(), editor_core::kRecordCommand, item, 0,
                          static_cast<const uint8_t*>(bytes), length);
}

bool SolvenarInterface::writeFxRouting(const LqAsyncFxRouting& routing)
{
    LqAsyncFxRouting unitOrder = routing;
    const uint16_t mask = routing.muteMask;
    unitOrder.muteMask = static_cast<uint16_t>((mask >> 8) | (mask << 8));
    return writeRecord(kFxRoutingItem, &unitOrder, static_cast<int>(sizeof unitOrder));
}

bool SolvenarInterface::writePresetRecord(const Preset_storage_container& unitOrder)
{
    return writeRecord(kPresetItem, &unitOrder, static_cast<int>(sizeof unitOrder));
}

// --- update jobs -------------------------------------------------------------------

void SolvenarInterface::updatePresetAsync()
{
    editor_core::postReadJob<Preset_storage_container>(
        executor, worker, kUpdatePresetJob, 0, {0, 0}, [this](std::shared_ptr<Preset_storage_container> record) {
            preset_t preset{};
            if (convertPresetLayout(preset, *record) == kRecordValid)
                presetReceived(preset);
        });
}

void SolvenarInterface::updateSettingsAsync()
{
    editor_core::postReadJob<Settings_storage_container>(
        executor, worker, kUpdateSettingsJob, 0, {0, 0}, [this](std::shared_ptr<Settings_storage_container> record) {
            SettingsValues values{};
            if (convertSettingsLayout(values, *record) == kRecordValid)
                settingsReceived(values);
        });
}

void SolvenarInterface::updateFxRoutingAsync()
{
    editor_core::postReadJob<LqAsyncFxRouting>(executor, worker, kUpdateFxRoutingJob, 0, {0, 0},
                                               [this](std::shared_ptr<LqAsyncFxRouting> routing) {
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

void SolvenarInterface::presetReceived(const preset_t& preset) { sound->updateFromDevice(preset); }

void SolvenarInterface::settingsReceived(const SettingsValues& values) { settings->updateFromDevice(values); }

void SolvenarInterface::fxRoutingReceived(const LqAsyncFxRouting& routing) { sound->updateRoutingFromDevice(routing); }

void SolvenarInterface::presetListReceived(const LqAsyncPresetList& list)
{
    std::vector<juce::String> names;
    names.reserve(kPresetListSlots);
    for (const auto& name : list.names)
        names.push_back(solvenar::storedPresetName(name, kStoredNameLength));
    pool->applyNames(names);
}

// --- notifications -------------------------------------------------------------------

void SolvenarInterface::handleMachineNotification(uint8_t type, uint16_t,
                                                  std::shared_ptr<editor_core::LqAsyncParamData> data)
{
    if (! data)
        return;
    switch (type)
    {
        case kPresetChanged: updatePresetAsync(); break;
        case kPresetValueChanged: setValueFromUnit(*sound, *data); break;
        case kSettingsChanged: updateSettingsAsync(); break;
        case kSettingsValueChanged: setValueFromUnit(*settings, *data); break;
        case kPresetListChanged: updatePresetListAsync(); break;
        case kFxRoutingChanged: updateFxRoutingAsync(); break;
        default:
            foundation::getGlobalLogger()->error("Unhandled machine notification: {}", static_cast<int>(type));
            break;
    }
}

void SolvenarInterface::setValueFromUnit(solvenar::SolvenarDataObject& object,
                                         const editor_core::LqAsyncParamData& data)
{
    const auto id = object.getIdentifierForTableIndex(getLogicalParamIdFromLqId(data.paramId));
    if (id.isValid())
        object.setValueFromMachine(id, static_cast<int>(data.value), true);
}
} // namespace linqora::solvenarfx::Solvenar
