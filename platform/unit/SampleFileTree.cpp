/*
 * Answers the file system reads and judges the slot commands straight from the node table, with
 * linear searches in table order. answerRead() picks the record by the request's type, finds the
 * node from the request's words and lets fileInfoOf(), waveformOf() or listingOf() build a
 * zero-filled record of fixed size. slotCommand() expects a command that takesSlotCommand() has
 * accepted. Nothing is changed here, so the calls need no order among themselves.
 */
#include "platform/unit/SampleFileTree.h"

#include "platform/unit/RecordBytes.h"
#include "platform/unit/UnitBulkLink.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace linqora::unit
{
const SampleFileTree::Node* SampleFileTree::nodeNumbered(uint32_t number) const
{
    for (const auto& node : nodes_)
        if (node.number == number)
            return &node;
    return nullptr;
}

// Directories are skipped, so their hash and size cannot pass for a key. If two files share a key,
// the first in the table is found.
const SampleFileTree::Node* SampleFileTree::fileWithKey(uint32_t hash, uint32_t size) const
{
    for (const auto& node : nodes_)
        if (node.kind == kFileNode && node.hash == hash && node.size == size)
            return &node;
    return nullptr;
}

std::vector<uint8_t> SampleFileTree::fileInfoOf(const Node& node) const
{
    std::vector<uint8_t> bytes(fileInfoBytes(), 0);
    putBigEndian32(&bytes[0], node.number);
    putBigEndian32(&bytes[4], node.hash);
    putBigEndian32(&bytes[8], node.size);
    // Bytes 12 to 15 stay zero. In the channels' form the flag and the second copy of the size
    // move the name's length byte from 16 to 21.
    size_t at = 16;
    if (records_.channels)
    {
        bytes[at++] = node.stereo ? 1 : 0;
        putBigEndian32(&bytes[at], node.size);
        at += 4;
    }
    const size_t length = std::min(std::strlen(node.name), bytes.size() - at - 1);
    bytes[at] = static_cast<uint8_t>(length);
    std::memcpy(&bytes[at + 1], node.name, length);
    return bytes;
}

std::vector<uint8_t> SampleFileTree::waveformOf(const Node& file) const
{
    constexpr size_t kPoints = 360;
    const auto first = std::find_if(nodes_.begin(), nodes_.end(), [](const Node& n) { return n.kind == kFileNode; });
    const uint32_t firstFile = first == nodes_.end() ? file.number : first->number;
    std::vector<uint8_t> bytes(waveformBytes(), 0);
    putBigEndian32(&bytes[0], file.number);
    putBigEndian32(&bytes[4], file.hash);
    putBigEndian32(&bytes[8], file.size);
    // Numbers follow the table's order, so the first file peaks at 127 and the third at 127 - 32 =
    // 95.
    const int peak = 127 - 16 * static_cast<int>(file.number - firstFile);
    const size_t channels = records_.channels && file.stereo ? 2 : 1;
    for (size_t channel = 0; channel < channels; ++channel)
        for (size_t k = 0; k < kPoints; ++k)
        {
            // A straight fall: with a peak of 127, point 0 is 127 and point 180 is 63, the
            // division dropping the half.
            const int level = peak * static_cast<int>(kPoints - k) / static_cast<int>(kPoints);
            // The outlines start at 16, 376, 736 and 1096. One channel ends at 736, the plain
            // form's size; two end at 1456, where the channels' form keeps its flag.
            bytes[16 + 2 * channel * kPoints + k] = static_cast<uint8_t>(level);
            bytes[16 + (2 * channel + 1) * kPoints + k] = static_cast<uint8_t>(-level);
        }
    if (records_.channels)
        bytes.back() = file.stereo ? 1 : 0;
    return bytes;
}

std::optional<std::vector<uint8_t>> SampleFileTree::listingOf(uint32_t directory) const
{
    const Node* self = nodeNumbered(directory);
    if (!self || self->kind != kDirectoryNode)
        return std::nullopt;
    constexpr size_t kEntryBytes = 18;
    // After the 8 header bytes there is room for 512 entries of 18 bytes, parent link included;
    // add() relies on a directory staying within that.
    std::vector<uint8_t> bytes(kDirectoryBytes, 0);
    uint32_t count = 0;
    const auto add = [&](uint32_t number, uint32_t hash, uint32_t size, uint8_t kind) {
        uint8_t* entry = &bytes[8 + count * kEntryBytes];
        putBigEndian32(entry, number);
        putBigEndian32(entry + 4, hash);
        putBigEndian32(entry + 8, size);
        entry[16] = kind;
        ++count;
    };
    // The top node's parent number is not in the table, so its listing has no parent link.
    if (nodeNumbered(self->directory))
        add(self->directory, 0, 0, kParentLink);
    for (const auto& node : nodes_)
        if (node.directory == directory)
            add(node.number, node.hash, node.size, node.kind);
    putBigEndian32(&bytes[0], directory);
    putBigEndian32(&bytes[4], count);
    return bytes;
}

std::optional<ReadAnswer> SampleFileTree::answerRead(const AsyncPacket& request) const
{
    const uint8_t type = request.type;
    if (type != records_.sampleInfo && type != records_.sampleWaveform && type != records_.fileName &&
        type != records_.dirListing)
        return std::nullopt;
    std::array<uint32_t, 2> words{};
    // A packet shorter than its header counts as carrying nothing instead of wrapping below zero.
    // Just whole words are read: with 6 bytes carried, the second word stays zero.
    const size_t carried = request.bytes.size() - std::min(request.bytes.size(), AsyncPacket::kHeaderBytes);
    for (size_t w = 0; w < words.size() && 4 * (w + 1) <= carried; ++w)
        words[w] = bigEndian32(&request.bytes[AsyncPacket::kHeaderBytes + 4 * w]);
    std::optional<std::vector<uint8_t>> answer;
    if (type == records_.sampleInfo)
    {
        if (const Node* file = fileWithKey(words[0], words[1]))
            answer = fileInfoOf(*file);
    }
    else if (type == records_.sampleWaveform)
    {
        if (const Node* file = fileWithKey(words[0], words[1]))
            answer = waveformOf(*file);
    }
    else if (type == records_.fileName)
    {
        // Found by number, so a directory answers here as well as a file.
        if (const Node* node = nodeNumbered(words[0]))
            answer = fileInfoOf(*node);
    }
    else
        answer = listingOf(words[0]);
    // Without an answer the read is refused, whatever record the host may
    // have written under its type.
    if (!answer)
        return ReadAnswer::refusal();
    return ReadAnswer{std::move(*answer)};
}

bool SampleFileTree::takesSlotCommand(uint8_t command, uint8_t type) const
{
    return type == records_.slotArea && (command == kAssignSample || command == kClearSampleSlot);
}

std::optional<SampleFileTree::SlotSample> SampleFileTree::slotCommand(uint8_t command, uint16_t slot, int slots,
                                                                      std::span<const uint8_t> payload) const
{
    if (slot == 0 || slot >= slots)
        return std::nullopt;
    // Any command but the assign one is taken as the clear command here, which is why
    // takesSlotCommand() has to be asked first.
    if (command != kAssignSample)
        return SlotSample{};
    const auto words = commandWords(payload);
    if (!words || !fileWithKey(words->first, words->second))
        return std::nullopt;
    return SlotSample{words->first, words->second};
}
} // namespace linqora::unit
