// Every layout is checked against a field map of the unit's offsets, written
// out here independently of the structs: a patterned image goes through the
// conversion, and the result must be the image with exactly the mapped
// multi-byte fields turned around and the bytes an old sound does not carry
// left zero. Converting the result again gives the image back.

#include "models/torvasse/model/data/StorageByteOrder.h"

#include "foundation/testing/ByteOrderFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace linqora::torvasse::Torvasse
{
namespace
{
using foundation::testing::Bytes;
using foundation::testing::expectedConversion;
using foundation::testing::FieldMap;
using foundation::testing::patterned;

// Sound layout v at base.
void addSound(FieldMap& map, size_t base, int v)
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

void addFx(FieldMap& map, size_t base)
{
    map.words(base, 4);
    map.words(base + 4, 2, 48);
}

void addTargetGroup(FieldMap& map, size_t base)
{
    map.words(base, 2, 4, 3);
}

FieldMap soundMap(int v)
{
    FieldMap map;
    map.size = v <= 2 ? 172 : v == 3 ? 168 : 162;
    addSound(map, 0, v);
    return map;
}

FieldMap kitMap(int v)
{
    FieldMap map;
    map.words(0, 4);
    map.words(20, 2, 13);
    if (v <= 2)
    {
        map.size = 2695;
        for (size_t k = 0; k < 12; ++k)
            addSound(map, 46 + k * 172, v);
        addFx(map, 2110);
        map.words(2639, 2, 4);
    }
    else if (v <= 5)
    {
        map.size = v == 3 ? 2647 : v == 4 ? 2681 : 2682;
        for (size_t k = 0; k < 12; ++k)
            addSound(map, 46 + k * 168, 3);
        addFx(map, 2062);
        map.words(2591, 2, 4);
        if (v == 4)
        {
            addTargetGroup(map, 2649);
            addTargetGroup(map, 2665);
        }
        if (v == 5)
        {
            map.words(2647, 2);
            addTargetGroup(map, 2650);
            addTargetGroup(map, 2666);
        }
    }
    else
    {
        map.size = 2610;
        for (size_t k = 0; k < 12; ++k)
            addSound(map, 46 + k * 162, 4);
        addFx(map, 1990);
        map.words(2519, 2, 4);
        map.words(2575, 2);
        addTargetGroup(map, 2578);
        addTargetGroup(map, 2594);
    }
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

    // The same conversion in place.
    Layout inPlace;
    std::memcpy(&inPlace, input.data(), sizeof inPlace);
    for (const auto& [from, to] : map.notCarried)
        std::memset(reinterpret_cast<uint8_t*>(&inPlace) + from, 0, to - from);
    swapByteOrder(inPlace, inPlace);
    EXPECT_EQ(std::memcmp(&inPlace, expected.data(), map.size), 0) << "in place";
}

TEST(StorageByteOrder, SoundLayouts)
{
    checkLayout<soundStorage_v0_t>("sound v0", soundMap(0));
    checkLayout<soundStorage_v1_t>("sound v1", soundMap(1));
    checkLayout<soundStorage_v2_t>("sound v2", soundMap(2));
    checkLayout<soundStorage_v3_t>("sound v3", soundMap(3));
    checkLayout<soundStorage_v4_t>("sound v4", soundMap(4));
}

TEST(StorageByteOrder, KitLayouts)
{
    checkLayout<kitStorage_v0_t>("kit v0", kitMap(0));
    checkLayout<kitStorage_v1_t>("kit v1", kitMap(1));
    checkLayout<kitStorage_v2_t>("kit v2", kitMap(2));
    checkLayout<kitStorage_v3_t>("kit v3", kitMap(3));
    checkLayout<kitStorage_v4_t>("kit v4", kitMap(4));
    checkLayout<kitStorage_v5_t>("kit v5", kitMap(5));
    checkLayout<kitStorage_v6_t>("kit v6", kitMap(6));
}

TEST(StorageByteOrder, TheOtherRecords)
{
    FieldMap fx;
    fx.size = 108;
    addFx(fx, 0);
    checkLayout<fxSetupStorage_v0_t>("fx", fx);

    FieldMap performance;
    performance.size = 229;
    checkLayout<perfParamStorage_v0_t>("performance", performance);
    FieldMap scene;
    scene.size = 192;
    checkLayout<sceneStorage_v0_t>("scene", scene);

    FieldMap group;
    group.size = 16;
    addTargetGroup(group, 0);
    checkLayout<targetGroupStorage_t>("target group", group);

    FieldMap settings;
    settings.size = 2087;
    settings.words(0, 4);
    settings.words(4, 2);
    settings.words(12, 2, 3);
    settings.words(18, 4);
    settings.words(31, 4, 512);
    checkLayout<projectSettingsStorage_v3_t>("settings", settings);

    FieldMap globals;
    globals.size = 80;
    globals.words(0, 4);
    globals.words(50, 2, 2);
    checkLayout<projectGlobalsStorage_v2_t>("globals", globals);

    FieldMap setup;
    setup.size = 59;
    setup.words(0, 2);
    setup.words(2, 4);
    setup.words(27, 4, 4);
    checkLayout<LqAsyncSoundSetupData>("sound setup", setup);
}

TEST(StorageByteOrder, AnOldSoundKeepsTheDestinationsUncarriedBytes)
{
    const Bytes input = patterned(172);
    soundStorage_v0_t source;
    std::memcpy(&source, input.data(), sizeof source);
    soundStorage_v0_t destination;
    std::memset(&destination, 0x5A, sizeof destination);
    swapByteOrder(source, destination);
    const auto* out = reinterpret_cast<const uint8_t*>(&destination);
    for (size_t i = 128; i < 152; ++i)
        EXPECT_EQ(out[i], 0x5A) << i;
}
} // namespace
} // namespace linqora::torvasse::Torvasse
