#pragma once

// For the tests of the models' stored records: a record image built byte by
// byte at the offsets the unit documents, in the unit's byte order or the
// host's, so that a layout that puts a field elsewhere reads a wrong value.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace linqora::foundation::testing
{
enum class Order
{
    Unit, // big-endian, as the unit sends it
    Host, // little-endian, as the upgrades and readers take it
};

struct RecordImage
{
    RecordImage(size_t size, Order order) : bytes(size, 0), order(order) {}

    RecordImage& u8(size_t offset, int value)
    {
        bytes.at(offset) = static_cast<uint8_t>(value);
        return *this;
    }
    RecordImage& u16(size_t offset, int value)
    {
        put(offset, static_cast<uint32_t>(value), 2);
        return *this;
    }
    RecordImage& u32(size_t offset, uint32_t value)
    {
        put(offset, value, 4);
        return *this;
    }
    // The text's characters, without a terminator.
    RecordImage& text(size_t offset, const char* text)
    {
        for (size_t i = 0; text[i] != 0; ++i)
            bytes.at(offset + i) = static_cast<uint8_t>(text[i]);
        return *this;
    }
    uint8_t byte(size_t offset) const { return bytes.at(offset); }
    uint16_t word16(size_t offset) const { return static_cast<uint16_t>(get(offset, 2)); }
    uint32_t word32(size_t offset) const { return get(offset, 4); }
    const uint8_t* data() const { return bytes.data(); }
    size_t size() const { return bytes.size(); }

    template <typename Record>
    static RecordImage of(const Record& record, Order order = Order::Host)
    {
        RecordImage image(sizeof record, order);
        std::memcpy(image.bytes.data(), &record, sizeof record);
        return image;
    }
    // The image at the start of a zero-filled record; an image longer than
    // the record is cut to it.
    template <typename Record>
    void into(Record& record) const
    {
        std::memset(&record, 0, sizeof record);
        std::memcpy(&record, bytes.data(), bytes.size() < sizeof record ? bytes.size() : sizeof record);
    }

    std::vector<uint8_t> bytes;
    Order order;

private:
    void put(size_t offset, uint32_t value, size_t width)
    {
        for (size_t i = 0; i < width; ++i)
        {
            const size_t shift = order == Order::Unit ? 8 * (width - 1 - i) : 8 * i;
            bytes.at(offset + i) = static_cast<uint8_t>(value >> shift);
        }
    }
    uint32_t get(size_t offset, size_t width) const
    {
        uint32_t value = 0;
        for (size_t i = 0; i < width; ++i)
        {
            const size_t shift = order == Order::Unit ? 8 * (width - 1 - i) : 8 * i;
            value |= uint32_t{bytes.at(offset + i)} << shift;
        }
        return value;
    }
};
} // namespace linqora::foundation::testing
