#include "models/torvasse/model/shared/SampleFileSystemLink.h"

#include "editor/core/LqAsyncDataHeader.h"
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
constexpr uint8_t kPreviewStart = 1;

std::array<uint32_t, 2> keyWords(SampleKey sample)
{
    return {static_cast<uint32_t>(sample.hash), static_cast<uint32_t>(sample.size)};
}
} // namespace

SampleFileSystemLink::SampleFileSystemLink(editor_core::AsyncIoProcessor& i, editor_link::JobExecutor& e,
                                           editor_core::LqAsyncDataWorker& w, uint8_t a, Stores s)
    : io(i), executor(e), worker(w), area(a), stores(s)
{
}

// --- commands ----------------------------------------------------------------

void SampleFileSystemLink::assignSampleToSlot(int slot, int hash, int size)
{
    io.channel(1).writeTwoWordTransaction(io.nextSeqNr(), kAssignSampleCommand, area, static_cast<uint16_t>(slot),
                                          static_cast<uint32_t>(hash), static_cast<uint32_t>(size));
}

void SampleFileSystemLink::clearSampleSlot(int slot)
{
    io.channel(1).writeHeaderOnlyTransaction(io.nextSeqNr(), editor_core::AsyncCommand::kClear, area,
                                             static_cast<uint16_t>(slot));
}

void SampleFileSystemLink::startSamplePreview(int hash, int size, int track)
{
    previewPlaying = true;
    sendPreviewCommand(kPreviewStart, static_cast<uint8_t>(track), static_cast<uint32_t>(hash),
                       static_cast<uint32_t>(size));
}

void SampleFileSystemLink::stopSamplePreview()
{
    if (previewPlaying.exchange(false))
        sendPreviewCommand(0, 0, 0, 0);
}

void SampleFileSystemLink::sendPreviewCommand(uint8_t action, uint8_t parameter, uint32_t first, uint32_t second)
{
    uint8_t payload[10] = {action, parameter};
    for (int i = 0; i < 4; ++i)
    {
        payload[2 + i] = static_cast<uint8_t>(first >> (24 - 8 * i));
        payload[6 + i] = static_cast<uint8_t>(second >> (24 - 8 * i));
    }
    io.channel(1).writeTransaction(io.nextSeqNr(), kPreviewCommand, 0, 0, payload, static_cast<int>(sizeof payload));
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
    cancelSampleInfo();
    cancelSampleWaveform();
    postSampleFetches(
        slots, stores.infoCache, stores.waveformCache, [this](SampleKey s) { postSampleInfo(s); },
        [this](SampleKey s) { postSampleWaveform(s); });
}
} // namespace linqora::torvasse
