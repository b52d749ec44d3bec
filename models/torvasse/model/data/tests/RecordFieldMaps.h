#pragma once

// The field maps of the Torvasse's stored records, written out from the
// unit's offsets independently of the structs, each placed at a base offset
// so that the project image's test can lay them out section by section; and
// the check of one layout's conversion against its map.

#include "foundation/testing/ByteOrderFixture.h"
#include "models/torvasse/model/data/StorageByteOrder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace linqora::torvasse::Torvasse::fieldmaps
{
using foundation::testing::Bytes;
using foundation::testing::expectedConversion;
using foundation::testing::FieldMap;
using foundation::testing::patterned;

inline size_t soundSize(int v)
{
    return v <= 2 ? 172 : v == 3 ? 168 : 162;
}

inline size_t kitSize(int v)
{
    constexpr size_t sizes[] = {2695, 2695, 2695, 2647, 2681, 2682, 2610};
    return sizes[v];
}

// Sound layout v at base.
inline void addSound(FieldMap& map, size_t base, int v)
{
    map.words(base + 0, 4, 3);
    map.words(base + 28, 2, 48);
    if (v <= 2)
    {
        map.words(base + 168, 4);
        map.notCarried.emplace_back(base + 128, base + 152);
    }
    else if (v == 3)
    {
        map.words(base + 132, 4, 4);
        map.words(base + 164, 4);
    }
    else
    {
        map.words(base + 126, 4, 4);
        map.words(base + 158, 4);
    }
}

inline void addFx(FieldMap& map, size_t base)
{
    map.words(base, 4);
    map.words(base + 4, 2, 48);
}

inline void addTargetGroup(FieldMap& map, size_t base)
{
    map.words(base, 2, 4, 3);
}

// Kit layout v at base.
inline void addKit(FieldMap& map, size_t base, int v)
{
    map.words(base + 0, 4);
    map.words(base + 20, 2, 13);
    if (v <= 2)
    {
        for (size_t k = 0; k < 12; ++k)
            addSound(map, base + 46 + k * 172, v);
        addFx(map, base + 2110);
        map.words(base + 2639, 2, 4);
    }
    else if (v <= 5)
    {
        for (size_t k = 0; k < 12; ++k)
            addSound(map, base + 46 + k * 168, 3);
        addFx(map, base + 2062);
        map.words(base + 2591, 2, 4);
        if (v == 4)
        {
            addTargetGroup(map, base + 2649);
            addTargetGroup(map, base + 2665);
        }
        if (v == 5)
        {
            map.words(base + 2647, 2);
            addTargetGroup(map, base + 2650);
            addTargetGroup(map, base + 2666);
        }
    }
    else
    {
        for (size_t k = 0; k < 12; ++k)
            addSound(map, base + 46 + k * 162, 4);
        addFx(map, base + 1990);
        map.words(base + 2519, 2, 4);
        map.words(base + 2575, 2);
        addTargetGroup(map, base + 2578);
        addTargetGroup(map, base + 2594);
    }
}

// The project settings of the current layout (2087 bytes).
inline void addSettings(FieldMap& map, size_t base)
{
    map.words(base + 0, 4);
    map.words(base + 4, 2);
    map.words(base + 12, 2, 3);
    map.words(base + 18, 4);
    map.words(base + 31, 4, 512);
}

// A global slot of the current layout (80 bytes).
inline void addGlobals(FieldMap& map, size_t base)
{
    map.words(base + 0, 4);
    map.words(base + 50, 2, 2);
}

inline FieldMap soundMap(int v)
{
    FieldMap map;
    map.size = soundSize(v);
    addSound(map, 0, v);
    return map;
}

inline FieldMap kitMap(int v)
{
    FieldMap map;
    map.size = kitSize(v);
    addKit(map, 0, v);
    return map;
}

template <typename Layout>
Bytes converted(const Bytes& input)
{
    Layout source;
    std::memcpy(&source, input.data(), sizeof source);
    Layout destination;
    std::memset(&destination, 0, sizeof destination);
    Layout& answered = swapByteOrder(source, destination);
    EXPECT_EQ(&answered, &destination);
    Bytes out(sizeof destination);
    std::memcpy(out.data(), &destination, sizeof destination);
    return out;
}

// A patterned record converted once must be its map's conversion, twice the
// input again (but for what the layout does not carry), and the same in place.
template <typename Layout>
void checkLayout(const std::string& name, const FieldMap& map)
{
    SCOPED_TRACE(name);
    ASSERT_EQ(sizeof(Layout), map.size);
    const Bytes input = patterned(map.size);
    const Bytes once = converted<Layout>(input);
    const Bytes expected = expectedConversion(input, map);
    for (size_t i = 0; i < map.size; ++i)
        ASSERT_EQ(once[i], expected[i]) << "byte " << i;

    FieldMap onlyUncarried;
    onlyUncarried.notCarried = map.notCarried;
    EXPECT_EQ(converted<Layout>(once), expectedConversion(input, onlyUncarried)) << "twice is the input again";

    Layout inPlace;
    std::memcpy(&inPlace, input.data(), sizeof inPlace);
    for (const auto& [from, to] : map.notCarried)
        std::memset(reinterpret_cast<uint8_t*>(&inPlace) + from, 0, to - from);
    swapByteOrder(inPlace, inPlace);
    EXPECT_EQ(std::memcmp(&inPlace, expected.data(), map.size), 0) << "in place";
}
} // namespace linqora::torvasse::Torvasse::fieldmaps
