#pragma once

// What the Solvenar family's device interfaces share: the reach of the
// processor's worker, its I/O processor and job executor; the two data
// objects' update threads; the preset slot commands on the unit's preset
// item; the effect's settings for total recall; a value notification set on
// its object; the names of the stored presets into the pool; one record
// written whole; and the hold on the preset's value notifications after a
// restore. Each model's interface adds its records, jobs and
// notifications, and registers itself with the worker once it is whole.
//
// Threads: the slot commands and record writes on the caller's thread, each
// serialised on the channel's write lock; notifications on
// "LqAsyncDataWorker"; the names on a job thread.

#include "editor/core/LqAsyncDataWorker.h"
#include "editor/core/ReadRequests.h"
#include "editor/core/link/JobExecutor.h"
#include "models/solvenar/model/bases/PresetSlots.h"
#include "models/solvenar/model/bases/SolvenarDataObject.h"
#include "models/solvenar/model/bases/SolvenarPluginStateBase.h"
#include "models/solvenar/model/bases/SolvenarProcessorBase.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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

    // After a restore wrote the preset, the unit may still hand over value
    // notifications that it queued before it took the restored
    // one (changes made on it while no editor was open); applied, they would
    // undo the restore in the editor. So they are held back until the answer
    // of the opening's next read (postReadEndingHold, posted after the
    // restore's write): the worker hands over in the unit's order, so a
    // notification after that answer is the unit's word on the restored
    // preset. When any was held, readPresetAgain then reads the preset, which
    // brings what the unit holds. A read that fails, or whose job goes
    // without an answer, ends the hold without reading. Without holdValues
    // the read is a plain update job, and nothing is held.
    template <typename Record>
    bool postReadEndingHold(const char* jobName, bool holdValues, std::function<void()> readPresetAgain,
                            editor_core::ReadClient<Record> client)
    {
        if (! holdValues)
            return editor_core::postReadJob<Record>(executor, worker, jobName, 0, {0, 0}, std::move(client));
        auto hold = std::make_shared<PresetValueHold>(std::move(readPresetAgain));
        {
            const std::lock_guard lock(presetHoldLock);
            presetHold = hold;
        }
        // The job's copy of the release ends the hold when the job goes, run or not.
        auto release = std::make_shared<PresetValueHold::Release>(hold);
        return executor.addJob(jobName, [this, release, client = std::move(client)](juce::ThreadPoolJob* job) {
            auto request = std::make_shared<HoldEndingRead<Record>>(release->hold);
            auto future = request->getFuture();
            worker.enqueueRequest(std::move(request));
            return editor_core::awaitRead<Record>(std::move(future), *job, client, {});
        });
    }
    // Worker thread: true when a value notification is held back now (and
    // is then not to be applied). The settings' are held too, for the
    // effect's state the restore sent: the hold's read, the settings' own,
    // brings them.
    bool holdRestoredValue(bool ofPreset);

    editor_core::LqAsyncDataWorker& worker;
    editor_core::AsyncIoProcessor& ioProcessor;
    editor_link::JobExecutor& executor;

private:
    struct PresetValueHold
    {
        explicit PresetValueHold(std::function<void()> again) : readPresetAgain(std::move(again)) {}
        // Once; answered: the hold's read was answered.
        void end(bool answered)
        {
            if (held.exchange(false) && answered && anyHeld.load() && readPresetAgain)
                readPresetAgain();
        }
        std::atomic<bool> held{true};
        std::atomic<bool> anyHeld{false};
        const std::function<void()> readPresetAgain;

        struct Release
        {
            explicit Release(std::shared_ptr<PresetValueHold> h) : hold(std::move(h)) {}
            ~Release() { hold->end(false); }
            std::shared_ptr<PresetValueHold> hold;
        };
    };
    // The read whose answer ends the hold. The worker settles it before it
    // handles its next transaction, so no notification after the answer is
    // held.
    template <typename Record>
    class HoldEndingRead : public editor_core::LqAsyncDataWorker::ReadRequest<Record>
    {
    public:
        explicit HoldEndingRead(std::shared_ptr<PresetValueHold> h)
            : editor_core::LqAsyncDataWorker::ReadRequest<Record>(0, {0, 0}), hold(std::move(h))
        {
        }
        void settle() override
        {
            editor_core::LqAsyncDataWorker::ReadRequest<Record>::settle();
            hold->end(true);
        }

    private:
        std::shared_ptr<PresetValueHold> hold;
    };

    mutable std::mutex presetHoldLock;
    std::shared_ptr<PresetValueHold> presetHold;
};
} // namespace linqora::solvenar
