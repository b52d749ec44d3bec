/*
 * Carries the unit's answers into the file system and the caches, and posts jobs for what is still
 * unknown. A listing replaces the entries and asks for node names, which applyFileName later
 * stores; a slot list asks for information and waveforms, which storeSampleName and storeWaveform
 * later store. The functions keep no state of their own: what is asked for follows from what the
 * caches hold at the time of the call.
 */
#include "models/torvasse/model/shared/SampleUpdates.h"

#include "editor/core/DeviceCharacterSet.h"

#include <mutex>

namespace linqora::torvasse
{
namespace
{
// The directory whose listing leaves its parent link out: the top of the
// tree the editor may browse.
constexpr uint32_t kTopDirectory = 2;
} // namespace

void applyDirectoryListing(SampleFileSystemIfc& fileSystem, const LqAsyncSampleFsDirListing& listing,
                           const PostFileNameJob& postFileNameJob)
{
    fileSystem.clearEntries();
    const uint32_t count = listing.entryCount;
    // A count out of range skips the walk but not the notification below, so listeners still learn
    // that the old entries are gone.
    if (count >= 1 && count < LqAsyncSampleFsDirListing::kEntries)
    {
        auto* nameCache = fileSystem.getNameCache();
        for (uint32_t e = 0; e < count; ++e)
        {
            const auto& entry = listing.entries[e];
            const bool parentLink = entry.kind == LqAsyncSampleFsDirEntry::kParentLink;
            const int node = static_cast<int>(entry.nodeNumber);
            // Any kind other than kFile is added as a directory, so a parent link below the top is
            // flagged both as directory and as parent link.
            if (! (parentLink && listing.directoryNumber == kTopDirectory))
                fileSystem.addEntry(static_cast<int>(listing.directoryNumber), node, static_cast<int>(entry.hash),
                                    static_cast<int>(entry.size), static_cast<int>(entry.extra),
                                    entry.kind != LqAsyncSampleFsDirEntry::kFile, parentLink);
            if (! nameCache->contains(node) && postFileNameJob)
                postFileNameJob(node);
        }
    }
    fileSystem.notifyListeners();
}

juce::String sampleFileName(const LqAsyncSampleFsFileInfo& info)
{
    return editor_core::fromDeviceCharacterSet(info.nameBytes());
}

void applyFileName(SampleFileSystemIfc& fileSystem, const LqAsyncSampleFsFileInfo& info)
{
    fileSystem.setFileName(static_cast<int>(info.nodeNumber), sampleFileName(info));
}

void storeSampleName(Torvasse::SampleInfoCache& cache, const LqAsyncSampleFsFileInfo& info)
{
    cache.storeName(static_cast<int>(info.hash), sampleFileName(info));
}

void storeWaveform(Torvasse::SampleWaveformCache& cache, const LqAsyncSampleWaveformInfo& info)
{
    // The head goes in whole, because the cache takes its key, the hash, from word 1.
    cache.storeWaveform(info.head, info.upper.data(), info.lower.data());
}

void postSampleFetches(std::span<const SampleKey> slots, const Torvasse::SampleInfoCache& infoCache,
                       const Torvasse::SampleWaveformCache& waveformCache, const PostSampleJob& postInfoJob,
                       const PostSampleJob& postWaveformJob)
{
    for (const auto& sample : slots)
    {
        if (! sample.isSample())
            continue;
        bool named = false;
        {
            // The name cache is asked with its mutex held by the caller; the waveform cache below
            // is asked without one.
            const std::lock_guard<std::mutex> locked(infoCache.getMutex());
            named = infoCache.contains(sample.hash);
        }
        // Posted after the mutex is released: the job pool takes its own lock.
        if (! named && postInfoJob)
            postInfoJob(sample);
        if (! waveformCache.contains(sample.hash) && postWaveformJob)
            postWaveformJob(sample);
    }
}
} // namespace linqora::torvasse
