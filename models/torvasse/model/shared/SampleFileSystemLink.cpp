/*
 * Turns requests for sample data into named read jobs on the executor and routes each answer into
 * the store it belongs to. A directory listing leads to further reads: applying it is given
 * postFileName as a callback, and those answers bring the names into the file system. The job
 * names tie posting to cancelling, since queued jobs are found again by name alone. The lambdas
 * capture this object and use its stores when an answer arrives, possibly long after the post call
 * returned.
 */
#include "models/torvasse/model/shared/SampleFileSystemLink.h"

#include "editor/core/ReadRequests.h"
#include "editor/core/link/JobNamePredicate.h"
#include "models/torvasse/model/shared/SampleRecords.h"
#include "models/torvasse/model/shared/SampleUpdates.h"

#include <array>
#include <memory>

namespace linqora::torvasse
{
namespace
{
std::array<uint32_t, 2> keyWords(SampleKey sample)
{
    // The casts keep the bit pattern, so a hash held as -1 is asked for as 0xFFFFFFFF.
    return {static_cast<uint32_t>(sample.hash), static_cast<uint32_t>(sample.size)};
}
} // namespace

SampleFileSystemLink::SampleFileSystemLink(editor_core::AsyncIoProcessor& i, editor_link::JobExecutor& e,
                                           editor_core::LqAsyncDataWorker& w, uint8_t a, Stores s)
    : commands(i, a), executor(e), worker(w), stores(s)
{
}

// --- read jobs ---------------------------------------------------------------

void SampleFileSystemLink::postSampleInfo(SampleKey sample)
{
    editor_core::postReadJob<LqAsyncSampleFsFileInfo>(
        executor, worker, kSampleInfoJobName, 0, keyWords(sample),
        [this](std::shared_ptr<LqAsyncSampleFsFileInfo> info) { storeSampleName(stores.infoCache, *info); });
}

void SampleFileSystemLink::postSampleWaveform(SampleKey sample)
{
    editor_core::postReadJob<LqAsyncSampleWaveformInfo>(
        executor, worker, kSampleWaveformJobName, 0, keyWords(sample),
        [this](std::shared_ptr<LqAsyncSampleWaveformInfo> info) { storeWaveform(stores.waveformCache, *info); });
}

// Passes the read type explicitly because the record's own kReadType stands for the read by sample
// key. The node travels in the first word and the second stays 0.
void SampleFileSystemLink::postFileName(int node)
{
    // The file information record, asked for by node number.
    editor_core::postReadJob<LqAsyncSampleFsFileInfo>(
        ReadType::kFileName, executor, worker, kFileNameJobName, 0, {static_cast<uint32_t>(node), 0},
        [this](std::shared_ptr<LqAsyncSampleFsFileInfo> info) { applyFileName(stores.fileSystem, *info); });
}

void SampleFileSystemLink::postDirListing(int directory)
{
    editor_core::postReadJob<LqAsyncSampleFsDirListing>(
        executor, worker, kDirListingJobName, 0, {static_cast<uint32_t>(directory), 0},
        [this](std::shared_ptr<LqAsyncSampleFsDirListing> listing) {
            applyDirectoryListing(stores.fileSystem, *listing, [this](int node) { postFileName(node); });
        });
}

void SampleFileSystemLink::cancelSampleInfo()
{
    executor.removeJobs(editor_link::JobNamePredicate(kSampleInfoJobName));
}

void SampleFileSystemLink::cancelSampleWaveform()
{
    executor.removeJobs(editor_link::JobNamePredicate(kSampleWaveformJobName));
}

void SampleFileSystemLink::fetchMissingSamples(std::span<const SampleKey> slots)
{
    // Both cancels must come before the posting: they remove by job name, so afterwards they would
    // also take out the new list's jobs.
    cancelSampleInfo();
    cancelSampleWaveform();
    postSampleFetches(
        slots, stores.infoCache, stores.waveformCache, [this](SampleKey s) { postSampleInfo(s); },
        [this](SampleKey s) { postSampleWaveform(s); });
}
} // namespace linqora::torvasse
