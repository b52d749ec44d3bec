#pragma once

// What a device interface does with the unit's sample answers, as plain
// functions so that the interface only calls them: a directory listing fills
// the file system and asks for the names it lacks, a file's information names
// a node or a sample, a waveform record goes into the waveform cache, and a
// new list of project sample slots asks for what the caches lack. Asking is
// posting a named job through the callback given; the jobs and their reads
// are the interface's.

#include "models/torvasse/model/shared/SampleCaches.h"
#include "models/torvasse/model/shared/SampleFileSystem.h"
#include "models/torvasse/model/shared/SampleRecords.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <span>

namespace linqora::torvasse
{
// The names of the jobs, by which a device interface posts them and removes
// those still queued.
inline constexpr const char* kDirListingJobName = "UpdateSampleDirListing";
inline constexpr const char* kFileNameJobName = "UpdateSampleFilename";
inline constexpr const char* kSampleInfoJobName = "UpdateSampleInfo";
inline constexpr const char* kSampleWaveformJobName = "UpdateSampleWaveform";

// Posts the job that reads one node's file name.
using PostFileNameJob = std::function<void(int node)>;
// Posts the job that reads one sample's information or waveform.
using PostSampleJob = std::function<void(SampleKey sample)>;

// Replaces the file system's listing with the record's and then notifies its
// listeners. A count of 0 or of 512 or more leaves the listing empty. The
// parent link of directory 2 is left out. Every walked entry whose node has no
// cached name, left out or not, posts one file-name job (jobs already queued
// for the node are not looked for).
void applyDirectoryListing(SampleFileSystemIfc& fileSystem, const LqAsyncSampleFsDirListing& listing,
                           const PostFileNameJob& postFileNameJob);

// The record's name: nameLength bytes, or fewer when a zero comes first, from
// the unit's character set.
juce::String sampleFileName(const LqAsyncSampleFsFileInfo& info);

// The answer to a read by node number: the name of the node.
void applyFileName(SampleFileSystemIfc& fileSystem, const LqAsyncSampleFsFileInfo& info);
// The answer to a read by sample key: the name of the sample's hash.
void storeSampleName(Torvasse::SampleInfoCache& cache, const LqAsyncSampleFsFileInfo& info);
void storeWaveform(Torvasse::SampleWaveformCache& cache, const LqAsyncSampleWaveformInfo& info);

// For each slot in order that holds a sample (hash and size not 0): posts the
// information job when the name cache lacks the hash and the waveform job
// when the waveform cache does. Two slots with the same sample post twice.
// Removing the jobs still queued from an earlier list is the caller's, before.
void postSampleFetches(std::span<const SampleKey> slots, const Torvasse::SampleInfoCache& infoCache,
                       const Torvasse::SampleWaveformCache& waveformCache, const PostSampleJob& postInfoJob,
                       const PostSampleJob& postWaveformJob);
} // namespace linqora::torvasse
