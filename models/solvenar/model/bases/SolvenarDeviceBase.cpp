/*
 * Carries out the device work common to the family's models: slot commands, record writes, data
 * object threads and single value notifications. Slot commands share one header-only transaction
 * and differ in command and argument. After a restore, holdRestoredValue tells the notification
 * path whether a value must be dropped until the hold's read has ended.
 */
#include "models/solvenar/model/bases/SolvenarDeviceBase.h"

#include "editor/core/KitThreads.h"
#include "editor/core/TransmittingDataObject.h"

namespace linqora::solvenar
{
SolvenarDeviceBase::SolvenarDeviceBase(editor_core::LqAsyncDataWorker& dataWorker, editor_link::JobExecutor& jobs)
    : worker(dataWorker), ioProcessor(dataWorker.getIoProcessor()), executor(jobs)
{
}

SolvenarDeviceBase::~SolvenarDeviceBase() = default;

void SolvenarDeviceBase::startDataObjectThreads()
{
    presetObject().startThread();
    settingsObject().startThread();
}

void SolvenarDeviceBase::stopDataObjectThreads()
{
    editor_core::stopThreadsTogether({&settingsObject(), &presetObject()});
}

bool SolvenarDeviceBase::storePreset(int slot)
{
    return writePresetSlotCommand(ioProcessor, kStoreCommand, kPresetItem, static_cast<uint16_t>(slot));
}

bool SolvenarDeviceBase::loadPreset(int slot)
{
    // The slot goes out as 16 bits, and 0xFFFF is taken: it is the argument by which clearPreset
    // says no slot.
    return writePresetSlotCommand(ioProcessor, kLoadCommand, kPresetItem, static_cast<uint16_t>(slot));
}

bool SolvenarDeviceBase::clearPreset()
{
    // A clear has no command of its own; it is the load command, 67, with kNoSlot as argument.
    return writePresetSlotCommand(ioProcessor, kLoadCommand, kPresetItem, kNoSlot);
}

bool SolvenarDeviceBase::sendPresetSlotCommand66(int slot)
{
    return writePresetSlotCommand(ioProcessor, kSlotCommand66, kPresetItem, static_cast<uint16_t>(slot));
}

void SolvenarDeviceBase::setValueFromUnit(SolvenarDataObject& object, int tableIndex, uint16_t value)
{
    const auto id = object.getIdentifierForTableIndex(tableIndex);
    if (id.isValid())
        object.setValueFromMachine(id, static_cast<int>(value), true);
}

bool SolvenarDeviceBase::holdRestoredValue(bool ofPreset)
{
    const std::lock_guard lock(presetHoldLock);
    if (presetHold == nullptr || ! presetHold->held.load())
        return false;
    // Only a held preset value calls for the extra preset read; held settings are brought by the
    // hold's own read.
    if (ofPreset)
        presetHold->anyHeld = true;
    return true;
}

bool SolvenarDeviceBase::writeRecord(uint8_t item, const void* bytes, int length)
{
    return ioProcessor.channel(editor_core::kRecordChannel)
        .writeTransaction(ioProcessor.nextSeqNr(), editor_core::kRecordCommand, item, 0,
                          static_cast<const uint8_t*>(bytes), length);
}
} // namespace linqora::solvenar
