#pragma once

// For the byte-order tests of the models' stored records: a record's field
// map written out from the unit's offsets, independently of the structs; a
// patterned image; and what converting the image must give: the mapped
// multi-byte fields turned around, the bytes a layout does not carry zero.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace linqora::foundation::testing
{
using Bytes = std::vector<uint8_t>;

struct FieldMap
{
    size_t size = 0;
    std::vector<std::pair<size_t, int>> swapped;       // offset, width in bytes
    std::vector<std::pair<size_t, size_t>> notCarried; // [from, to)

    // `count` fields of `width` bytes from `offset`, `stride` apart (packed
    // when 0).
    void words(size_t offset, int width, int count = 1, size_t stride = 0)
    {
        for (int i = 0; i < count; ++i)
            swapped.emplace_back(offset + static_cast<size_t>(i) * (stride ? stride : static_cast<size_t>(width)),
                                 width);
    }
};

// No two neighbouring bytes alike, so a field turned the wrong way shows.
inline Bytes patterned(size_t size)
{
    Bytes image(size);
    for (size_t i = 0; i < size; ++i)
        image[i] = static_cast<uint8_t>(i * 7 + 3 + (i >> 8));
    return image;
}

inline Bytes expectedConversion(const Bytes& image, const FieldMap& map)
{
    Bytes expected = image;
    for (auto [offset, width] : map.swapped)
        for (int i = 0; i < width; ++i)
            expected[offset + static_cast<size_t>(i)] = image[offset + static_cast<size_t>(width - 1 - i)];
    for (auto [from, to] : map.notCarried)
        for (size_t i = from; i < to; ++i)
            expected[i] = 0;
    return expected;
}
} // namespace linqora::foundation::testing
