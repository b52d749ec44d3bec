#pragma once

// The sample file system's traffic with the unit, one copy for every model
// whose unit keeps one and reads its shared records: the slot and preview
// commands (SampleSlotCommands.h), and the four read jobs whose answers
// fill the file system and the two caches (SampleUpdates.h). A device
// interface holds one and forwards its MachineSampleFileSystemIfc to it; the
// file system, the caches, the executor and the worker outlive it, and the
// executor's jobs are stopped before it goes.
//
// Threads: the commands from any thread, the jobs' answers on the executor's
// job threads.

#include "editor/core/AsyncIoProcessor.h"
#include "editor/core/LqAsyncDataWorker.h"
#include "editor/core/link/JobExecutor.h"
#include "models/torvasse/model/shared/SampleCaches.h"
#include "models/torvasse/model/shared/SampleFileSystem.h"
#include "models/torvasse/model/shared/SampleSlotCommands.h"

#include <cstdint>
#include <span>

namespace linqora::torvasse
{
class SampleFileSystemLink final : public MachineSampleFileSystemIfc
{
public:
    static constexpr uint8_t kAssignSampleCommand = SampleSlotCommands::kAssignSampleCommand;
    static constexpr uint8_t kPreviewCommand = SampleSlotCommands::kPreviewCommand;

    struct Stores
    {
        SampleFileSystemIfc& fileSystem;
        Torvasse::SampleInfoCache& infoCache;
        Torvasse::SampleWaveformCache& waveformCache;
    };

    // `area` is the storage area (header byte 15) of the model's slot
    // commands.
    SampleFileSystemLink(editor_core::AsyncIoProcessor& io, editor_link::JobExecutor& executor,
                         editor_core::LqAsyncDataWorker& worker, uint8_t area, Stores stores);

    uint8_t getArea() const noexcept { return commands.getArea(); }

    // MachineSampleFileSystemIfc: the commands with the sample's hash and
    // size as its key and second value.
    void assignSampleToSlot(int slot, int hash, int size) override { commands.assignSampleToSlot(slot, hash, size); }
    void clearSampleSlot(int slot) override { commands.clearSampleSlot(slot); }
    void startSamplePreview(int hash, int size, int track) override
    {
        commands.startSamplePreview(hash, size, track);
    }
    void stopSamplePreview() override { commands.stopSamplePreview(); }
    // Posts the directory's listing job.
    void requestSampleDirListing(int directory) override { postDirListing(directory); }

    // The read jobs: each posts one named job (never merged with another); a
    // job the executor refuses is dropped. A sample's reads carry its key as
    // their two words; a file name is read by node number.
    void postSampleInfo(SampleKey sample);
    void postSampleWaveform(SampleKey sample);
    void postFileName(int node);
    void postDirListing(int directory);
    // Remove the queued jobs of that name.
    void cancelSampleInfo();
    void cancelSampleWaveform();
    // A new list of project sample slots: the queued information and
    // waveform jobs of the old list go, then the samples the caches lack are
    // asked for (postSampleFetches).
    void fetchMissingSamples(std::span<const SampleKey> slots);

private:
    SampleSlotCommands commands;
    editor_link::JobExecutor& executor;
    editor_core::LqAsyncDataWorker& worker;
    Stores stores;
};
} // namespace linqora::torvasse
