#pragma once

// A small sample file system as a model's firmware answers it: a fixed
// table of nodes (directories and the files they hold) and the reads that
// carry their argument in the request's words, answered from those words:
// file information and a waveform overview by sample key (a file's hash and
// size), file information by node, a directory's listing with its parent
// link first. It also judges the sample slot commands, which name a file by
// its key. The firmware gives the table; the tree keeps no state.
//
// Models number these reads and the slot commands' data type differently,
// and one form of the records tells a file's channels (Records): file
// information of 278 bytes {node, hash, size, 0, stereo flag, size, name
// length, name} and a waveform of 1457 {node, hash, size, 0, the first
// channel's upper and lower outline, the second channel's, stereo flag}.

#include "platform/unit/StorageCommands.h"
#include "platform/unit/UnitBehaviour.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace linqora::unit
{
struct AsyncPacket;

class SampleFileTree
{
public:
    static constexpr uint8_t kFileNode = 0;
    static constexpr uint8_t kDirectoryNode = 1;
    // A listing's entry of the directory the listed one is in.
    static constexpr uint8_t kParentLink = 2;

    // What the reads answer.
    static constexpr size_t kFileInfoBytes = 273;
    static constexpr size_t kWaveformBytes = 736;
    static constexpr size_t kDirectoryBytes = 9224;
    // The same reads in the form that tells a file's channels.
    static constexpr size_t kChannelFileInfoBytes = 278;
    static constexpr size_t kChannelWaveformBytes = 1457;

    // The reads' data types.
    static constexpr uint8_t kSampleInfo = 30;
    static constexpr uint8_t kSampleWaveform = 31;
    static constexpr uint8_t kFileName = 32;
    static constexpr uint8_t kDirListing = 33;

    // The sample slot commands, on this data type, with the slot as their
    // argument.
    static constexpr uint8_t kSampleFileSystem = 34;
    static constexpr uint8_t kClearSampleSlot = storage_commands::kDelete;
    static constexpr uint8_t kAssignSample = storage_commands::kLoad;
    // The preview command, which plays a file of the tree on a track.
    static constexpr uint8_t kPreview = 52;

    // A model's numbers of the reads and of the slot commands' data type,
    // and the form of its file information and waveform records.
    struct Records
    {
        uint8_t sampleInfo = kSampleInfo;
        uint8_t sampleWaveform = kSampleWaveform;
        uint8_t fileName = kFileName;
        uint8_t dirListing = kDirListing;
        uint8_t slotArea = kSampleFileSystem;
        bool channels = false; // the 278- and 1457-byte forms
    };

    // One node of the sample file system.
    struct Node
    {
        uint32_t number = 0;
        uint8_t kind = 0;       // kFileNode or kDirectoryNode
        uint32_t directory = 0; // where it is listed
        uint32_t hash = 0;      // files only
        uint32_t size = 0;
        const char* name = "";
        bool stereo = false; // told only by the records of the channels' form
    };

    // A file of the table every simulated unit has (unitNodes).
    struct File
    {
        uint32_t hash = 0;
        uint32_t size = 0;
        const char* name = "";
        bool stereo = false;
    };
    // That table: 1 the top's parent "ROOT", 2 the top "SAMPLES" (the
    // directory the editor lists first), 3 a folder in it, then the files in
    // the top, numbered on from 4 in the order given.
    template <size_t Files>
    static constexpr std::array<Node, Files + 3> unitNodes(const char* folder, const File (&files)[Files])
    {
        std::array<Node, Files + 3> nodes{{
            {1, kDirectoryNode, 0, 0, 0, "ROOT"},
            {2, kDirectoryNode, 1, 0, 0, "SAMPLES"},
            {3, kDirectoryNode, 2, 0, 0, folder},
        }};
        for (size_t n = 0; n < Files; ++n)
            nodes[n + 3] = {static_cast<uint32_t>(n + 4), kFileNode, 2, files[n].hash, files[n].size, files[n].name,
                            files[n].stereo};
        return nodes;
    }

    // The table outlives the tree (a model's constant table).
    explicit constexpr SampleFileTree(std::span<const Node> nodes) : nodes_(nodes), records_() {}
    constexpr SampleFileTree(std::span<const Node> nodes, Records records) : nodes_(nodes), records_(records) {}

    std::span<const Node> nodes() const { return nodes_; }
    const Records& records() const { return records_; }
    size_t fileInfoBytes() const { return records_.channels ? kChannelFileInfoBytes : kFileInfoBytes; }
    size_t waveformBytes() const { return records_.channels ? kChannelWaveformBytes : kWaveformBytes; }
    // The node with this number; none for any other.
    const Node* nodeNumbered(uint32_t number) const;
    // A file with this key; none for any other key.
    const Node* fileWithKey(uint32_t hash, uint32_t size) const;

    // File information as a read by node or by sample key answers it.
    std::vector<uint8_t> fileInfoOf(const Node& node) const;
    // A file's overview: a decay from its own peak (lower for each file after
    // the table's first), the same below as above; in the channels' form the
    // second channel the same as the first for a stereo file, none for
    // another.
    std::vector<uint8_t> waveformOf(const Node& file) const;
    // A directory's listing: its parent link first (where the parent is in
    // the table), then what it holds in table order; none for a number that
    // is not a directory.
    std::optional<std::vector<uint8_t>> listingOf(uint32_t directory) const;

    // The answer to one of the four reads (under the model's numbers) from
    // the words its request carries (missing words are zero), refused when
    // nothing answers it; none for a read of any other type.
    std::optional<ReadAnswer> answerRead(const AsyncPacket& request) const;

    // The sample a slot holds after a slot command, by its key (zeros: no
    // sample).
    struct SlotSample
    {
        uint32_t hash = 0;
        uint32_t size = 0;
    };
    // Whether a command is a slot command on the model's data type.
    bool takesSlotCommand(uint8_t command, uint8_t type) const;
    // What the slot command gives slot 1..slots - 1 (slot 0 is "no sample"
    // and holds none): the assign command the file whose key its payload's
    // two words carry, the clear command no sample; none when the command is
    // refused (slot 0 or past the last, no words, no such file).
    std::optional<SlotSample> slotCommand(uint8_t command, uint16_t slot, int slots,
                                          std::span<const uint8_t> payload) const;

private:
    std::span<const Node> nodes_;
    Records records_;
};
} // namespace linqora::unit
