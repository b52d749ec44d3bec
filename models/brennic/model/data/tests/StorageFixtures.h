/*
 * Builds host-order images in a zero-filled byte vector. Values go in by offset, and the finished
 * image is copied out as a storage container or a layout struct; a container can also be copied
 * back in, so that a test reads its bytes by offset. The writers return the block, so calls chain.
 * Multi-byte values go through memcpy, which allows unaligned offsets and keeps the host's byte
 * order.
 */
#pragma once

// Host-order blocks written byte by byte at the unit's offsets, so that a
// test does not take its layout from the structs it checks.

#include "foundation/ReportPrint.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace linqora::brennic::testing
{
struct Block
{
    std::vector<uint8_t> bytes;

    explicit Block(size_t size) : bytes(size, 0) {}

    Block& put8(size_t offset, int value)
    {
        bytes.at(offset) = static_cast<uint8_t>(value);
        return *this;
    }
    Block& put16(size_t offset, int value)
    {
        const auto v = static_cast<uint16_t>(value);
        // The result of at() is dropped: it is called to throw when the last byte lies outside the
        // block, before memcpy writes.
        bytes.at(offset + 1);
        std::memcpy(bytes.data() + offset, &v, 2);
        return *this;
    }
    Block& put32(size_t offset, uint32_t value)
    {
        bytes.at(offset + 3);
        std::memcpy(bytes.data() + offset, &value, 4);
        return *this;
    }
    Block& putText(size_t offset, const std::string& text)
    {
        bytes.at(offset + text.size() - 1);
        std::memcpy(bytes.data() + offset, text.data(), text.size());
        return *this;
    }
    int get16(size_t offset) const
    {
        uint16_t v;
        std::memcpy(&v, bytes.data() + offset, 2);
        return v;
    }
    uint32_t get32(size_t offset) const
    {
        uint32_t v;
        std::memcpy(&v, bytes.data() + offset, 4);
        return v;
    }

    template <typename Container>
    Container container() const
    {
        Container c;
        // The smaller size bounds the copy, so a longer block is cut to the container.
        std::memcpy(c.bytes, bytes.data(), std::min(bytes.size(), Container::kBytes));
        return c;
    }
    template <typename Layout>
    Layout layout() const
    {
        Layout l;
        std::memcpy(&l, bytes.data(), sizeof l);
        return l;
    }
};

template <typename Container>
Block blockOf(const Container& container, size_t size)
{
    Block b(size);
    std::memcpy(b.bytes.data(), container.bytes, size);
    return b;
}

// Offsets within a modulation block: entry e (0 = A) of a source.
enum class Source
{
    velocity = 0,
    pitchBend = 22,
    modWheel = 42,
    breath = 62,
    aftertouch = 82
};
// Entries are four bytes apart: entry 2 of modWheel is at 42 + 4 * 2 = 50.
constexpr size_t entryOffset(Source source, int entry) { return static_cast<size_t>(source) + 4 * entry; }
constexpr size_t kVelocityValue = 20;
constexpr size_t kVelocityBipolar = 21;
} // namespace linqora::brennic::testing
