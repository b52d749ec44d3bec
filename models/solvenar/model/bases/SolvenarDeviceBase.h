#pragma once

// What the Solvenar family's device interfaces share: the reach of the
// processor's worker, its I/O processor and job executor; the two data
// objects' update threads; the preset slot commands on the unit's preset
// item; the effect's settings for total recall; a value notification set on
// its object; the names of the stored presets into the pool; and one record
// written whole. Each model's interface adds its records, jobs and
// notifications, and registers itself with the worker once it is whole.
//
// Threads: the slot commands and record writes on the caller's thread, each
// serialised on the channel's write lock; notifications on
// "LqAsyncDataWorker"; the names on a job thread.

#include "editor/core/LqAsyncDataWorker.h"
#include "editor/core/link/JobExecutor.h"
#include "models/solvenar/model/bases/PresetSlots.h"
#include "models/solvenar/model/bases/SolvenarDataObject.h"
#include "models/solvenar/model/bases/SolvenarPluginStateBase.h"
#include "models/solvenar/model/bases/SolvenarProcessorBase.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace linqora::solvenar
{
class SolvenarDeviceBase : public SolvenarModelInterface,
                           public PresetSlotIfc,
                           public TotalRecallImages,
                           public editor_core::LqAsyncDataWorker::Listener
{
public:
    // The item the unit's preset commands and records name.
    static constexpr uint8_t kPresetItem = 3;

    SolvenarDeviceBase(editor_core::LqAsyncDataWorker& worker, editor_link::JobExecutor& executor);
    ~SolvenarDeviceBase() override;

    editor_core::AsyncIoProcessor& getIoProcessor() noexcept { return ioProcessor; }

    // SolvenarModelInterface
    // The preset's thread, then the settings'.
    void startDataObjectThreads() override;
    // The settings' thread, then the preset's.
    void stopDataObjectThreads() override;
    void reset() override {}

    // PresetSlotIfc
    bool storePreset(int slot) override;
    bool loadPreset(int slot) override;
    bool clearPreset() override;
    bool sendPresetSlotCommand66(int slot) override;

    // TotalRecallImages
    SolvenarDataObject& recallSettings() override { return settingsObject(); }

protected:
    virtual SolvenarDataObject& presetObject() = 0;
    virtual SolvenarDataObject& settingsObject() = 0;

    // The identifier the object registered under the table index, set from
    // the unit with the host told; nothing for an index it does not hold.
    static void setValueFromUnit(SolvenarDataObject& object, int tableIndex, uint16_t value);
    // Slot n named from stored name n, through the unit's character set.
    template <size_t Slots, size_t Length>
    static void applyStoredNames(PresetPool& pool, const char (&names)[Slots][Length])
    {
        std::vector<juce::String> texts;
        texts.reserve(Slots);
        for (const auto& name : names)
            texts.push_back(storedPresetName(name, Length));
        pool.applyNames(texts);
    }
    // One record of the item with the next transaction number (command 16,
    // record channel); false when it was not written.
    bool writeRecord(uint8_t item, const void* bytes, int length);

    editor_core::LqAsyncDataWorker& worker;
    editor_core::AsyncIoProcessor& ioProcessor;
    editor_link::JobExecutor& executor;
};
} // namespace linqora::solvenar
