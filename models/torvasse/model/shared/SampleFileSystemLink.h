#pragma once

// The sample file system's traffic with the unit, one copy for every model
// whose unit keeps one: the slot commands (assign, clear) under the model's
// storage area, the preview commands, and the four read jobs whose answers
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

#include <atomic>
#include <cstdint>
#include <span>

namespace linqora::torvasse
{
class SampleFileSystemLink final : public MachineSampleFileSystemIfc
{
public:
    // The command bytes of the slot assignment and the preview; a slot is
    // cleared with the core's clear command.
    static constexpr uint8_t kAssignSampleCommand = 67;
    static constexpr uint8_t kPreviewCommand = 52;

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

    uint8_t getArea() const noexcept { return area; }

    // MachineSampleFileSystemIfc, each a transaction on channel 1: assign
    // (two words, hash and size) and clear (header only) under the area with
    // the slot as argument; the preview's start {1, track, hash, size} and
    // stop (ten zero bytes) under no area, the stop only while a started
    // preview has not been stopped.
    void assignSampleToSlot(int slot, int hash, int size) override;
    void clearSampleSlot(int slot) override;
    void startSamplePreview(int hash, int size, int track) override;
    void stopSamplePreview() override;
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
    void sendPreviewCommand(uint8_t action, uint8_t parameter, uint32_t first, uint32_t second);

    editor_core::AsyncIoProcessor& io;
    editor_link::JobExecutor& executor;
    editor_core::LqAsyncDataWorker& worker;
    const uint8_t area;
    Stores stores;
    std::atomic<bool> previewPlaying{false};
};
} // namespace linqora::torvasse
