#pragma once

// What a model holds of a simulated unit's sample file system, for the
// models' unit tests: the top directory's listing as the model's record
// decodes it, and what its device interface holds after its open. The
// unit's node table is the one every unit has (SampleFileTree::unitNodes):
// the directory the editor lists first at node 2, its folder at node 3 and
// the files after it, the project's sample slots 1..n holding the first n
// files.

#include "platform/unit/SampleFileTree.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace linqora::unit::testing
{
using SampleNodes = std::span<const SampleFileTree::Node>;

// The file a sample slot (1..n) holds.
inline const SampleFileTree::Node& fileOfSlot(SampleNodes nodes, int slot)
{
    return nodes[static_cast<size_t>(slot + 2)];
}

// The top directory's listing, as the model's record of it decodes it: the
// parent link to node 1 first, then the folder and the four files.
template <typename Listing>
void expectTopDirectoryListing(const Listing& listing, SampleNodes nodes)
{
    using Entry = std::remove_cvref_t<decltype(listing.entries[0])>;
    EXPECT_EQ(listing.directoryNumber, 2u);
    ASSERT_EQ(listing.entryCount, 6u);
    EXPECT_EQ(listing.entries[0].kind, Entry::kParentLink);
    EXPECT_EQ(listing.entries[0].nodeNumber, 1u);
    EXPECT_EQ(listing.entries[1].kind, Entry::kDirectory);
    EXPECT_EQ(listing.entries[1].nodeNumber, 3u);
    for (size_t n = 0; n < 4; ++n)
    {
        SCOPED_TRACE(n);
        const auto& entry = listing.entries[2 + n];
        const auto& file = nodes[3 + n];
        EXPECT_EQ(entry.kind, Entry::kFile);
        EXPECT_EQ(entry.nodeNumber, file.number);
        EXPECT_EQ(entry.hash, file.hash);
        EXPECT_EQ(entry.size, file.size);
    }
}

// The top directory's six entries and the slots' names and waveforms are all
// known: the open's sample reads are answered.
template <typename FileSystem, typename Settings>
bool sampleFilesKnown(FileSystem& fileSystem, Settings& settings, SampleNodes nodes, int slots)
{
    typename FileSystem::Entries entries;
    fileSystem.getEntries(entries);
    juce::String name;
    return entries.size() == 5 &&
           std::all_of(entries.begin(), entries.end(), [](const auto& e) { return e->getName() != "<wait>"; }) &&
           settings.getSampleName(slots, name) &&
           settings.getWaveformCache().contains(static_cast<int>(fileOfSlot(nodes, slots).hash));
}

// The open's sample reads, by type (the model's numbers), index and first
// word: the slots' files' information and waveforms by key, the names of
// the nodes the top directory lists by node (its parent, its folder, its
// files).
inline void addSampleReads(std::map<std::tuple<int, int, uint32_t>, int>& reads, SampleNodes nodes, int slots,
                           const SampleFileTree::Records& records = SampleFileTree::Records{})
{
    for (int slot = 1; slot <= slots; ++slot)
    {
        reads[{records.sampleInfo, 0, fileOfSlot(nodes, slot).hash}] = 1;
        reads[{records.sampleWaveform, 0, fileOfSlot(nodes, slot).hash}] = 1;
    }
    for (const uint32_t node : {1u, 3u, 4u, 5u, 6u, 7u})
        reads[{records.fileName, 0, node}] = 1;
}

// Slots 1..n named after their files, with their hashes and waveforms.
template <typename Settings>
void expectSampleSlotsNamed(Settings& settings, SampleNodes nodes, int slots)
{
    for (int slot = 1; slot <= slots; ++slot)
    {
        SCOPED_TRACE(slot);
        const auto& file = fileOfSlot(nodes, slot);
        juce::String name;
        EXPECT_TRUE(settings.getSampleName(slot, name));
        EXPECT_EQ(name, file.name);
        int hash = 0;
        EXPECT_TRUE(settings.getSampleHash(slot, hash));
        EXPECT_EQ(hash, static_cast<int>(file.hash));
        EXPECT_TRUE(settings.getWaveformCache().contains(static_cast<int>(file.hash)));
    }
}

// The top directory: its folder and four files, its parent left out.
template <typename FileSystem>
void expectTopDirectory(FileSystem& fileSystem, SampleNodes nodes, const char* folder)
{
    typename FileSystem::Entries entries;
    fileSystem.getEntries(entries);
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_TRUE(entries[0]->isDirectory());
    EXPECT_EQ(entries[0]->getId(), 3);
    EXPECT_EQ(entries[0]->getName(), folder);
    for (size_t n = 1; n < entries.size(); ++n)
    {
        SCOPED_TRACE(n);
        const auto& file = nodes[n + 2];
        EXPECT_FALSE(entries[n]->isDirectory());
        EXPECT_EQ(entries[n]->getId(), static_cast<int>(file.number));
        EXPECT_EQ(entries[n]->getName(), file.name);
        EXPECT_EQ(entries[n]->getHash(), static_cast<int>(file.hash));
        EXPECT_EQ(entries[n]->getSize(), static_cast<int>(file.size));
    }
}

// A sample file system's record as the model decodes it from a read's
// bytes (Record::kStoredBytes of them, Record::fromStored); none for fewer.
template <class Record>
std::optional<Record> decodedRecord(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < Record::kStoredBytes)
        return std::nullopt;
    return Record::fromStored(bytes.data());
}

// A file information record (FileInfo): the file's key, node and name; or,
// read by node, the node's number and name.
template <class FileInfo>
void expectFileInformation(const std::vector<uint8_t>& bytes, const SampleFileTree::Node& file,
                           const std::string& name)
{
    const auto info = decodedRecord<FileInfo>(bytes);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->hash, file.hash);
    EXPECT_EQ(info->nodeNumber, file.number);
    EXPECT_EQ(info->nameBytes(), name);
}
template <class FileInfo>
void expectNodeName(const std::vector<uint8_t>& bytes, uint32_t node, const std::string& name)
{
    const auto info = decodedRecord<FileInfo>(bytes);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->nodeNumber, node);
    EXPECT_EQ(info->nameBytes(), name);
}
// A waveform record (Waveform): the file's key, a peak and its mirror.
template <class Waveform>
void expectWaveformOf(const std::vector<uint8_t>& bytes, const SampleFileTree::Node& file)
{
    const auto waveform = decodedRecord<Waveform>(bytes);
    ASSERT_TRUE(waveform.has_value());
    EXPECT_EQ(waveform->hash(), file.hash);
    EXPECT_GT(waveform->upper[0], 0);
    EXPECT_EQ(waveform->lower[0], -waveform->upper[0]);
}
} // namespace linqora::unit::testing
