// Every layout is checked against a field map written out from the unit's
// offsets, independently of the structs: a patterned image is received, and
// the result must be the image with exactly the mapped multi-byte fields
// turned around.

#include "models/brennic/model/data/StorageByteOrder.h"

#include "foundation/testing/ByteOrderFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace linqora::brennic
{
namespace
{
using namespace Brennic;
using foundation::testing::Bytes;
using foundation::testing::expectedConversion;
using foundation::testing::FieldMap;
using foundation::testing::patterned;

// The 25 depths of a modulation block at base: the velocity source's five
// entries, then pitch bend, mod wheel, breath and aftertouch.
void addModulation(FieldMap& map, size_t base)
{
    map.words(base + 0, 2, 5, 4);
    for (size_t source : {22, 42, 62, 82})
        map.words(base + source, 2, 5, 4);
}

void putBigEndian32(Bytes& image, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        image[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

struct LayoutCase
{
    std::string name;
    FieldMap map;
    std::function<void(Bytes&)> mark; // writes the version (and magic) big-endian
    std::function<std::optional<Bytes>(const Bytes&)> receive;
    size_t containerBytes;
};

template <typename Container>
std::optional<Bytes> bytesOf(const std::optional<Container>& container)
{
    if (! container)
        return std::nullopt;
    return Bytes(container->bytes, container->bytes + Container::kBytes);
}

std::optional<Bytes> receiveSound(const Bytes& image)
{
    return bytesOf(receiveSoundStorage(image.data(), image.size()));
}
std::optional<Bytes> receiveFx(const Bytes& image)
{
    return bytesOf(receiveFxSetupStorage(image.data(), image.size()));
}
std::optional<Bytes> receiveCv(const Bytes& image)
{
    return bytesOf(receiveCvSetupStorage(image.data(), image.size()));
}

FieldMap firstFamilySound()
{
    FieldMap map;
    map.size = 354;
    map.words(0, 2, 112);
    map.words(224, 4);
    addModulation(map, 236);
    return map;
}

FieldMap magicSound(size_t size, int values, size_t modulation, size_t endMarker)
{
    FieldMap map;
    map.size = size;
    map.words(0, 4, 3); // magic, version, tags
    map.words(28, 2, values);
    addModulation(map, modulation);
    map.words(endMarker, 4);
    return map;
}

FieldMap setup(size_t size, int values, std::optional<size_t> modulation)
{
    FieldMap map;
    map.size = size;
    map.words(0, 4);
    map.words(4, 2, values);
    if (modulation)
        addModulation(map, *modulation);
    return map;
}

std::vector<LayoutCase> everyLayout()
{
    std::vector<LayoutCase> cases;
    const size_t sound = soundStorageContainer_t::kBytes;
    const size_t fx = fxSetupStorageContainer_t::kBytes;
    const size_t cv = cvSetupStorageContainer_t::kBytes;
    for (uint32_t v : {0u, 1u, 2u})
        cases.push_back({"sound " + std::to_string(v), firstFamilySound(), [v](Bytes& b) { putBigEndian32(b, 224, v); },
                         receiveSound, sound});
    for (uint32_t v : {3u, 4u})
        cases.push_back({"sound " + std::to_string(v), magicSound(366, 112, 260, 362),
                         [v](Bytes& b) {
                             putBigEndian32(b, 0, 0xBEEFBABA);
                             putBigEndian32(b, 4, v);
                         },
                         receiveSound, sound});
    for (uint32_t v : {5u, 6u})
        cases.push_back({"sound " + std::to_string(v), magicSound(350, 104, 244, 346),
                         [v](Bytes& b) {
                             putBigEndian32(b, 0, 0xBEEFBABA);
                             putBigEndian32(b, 4, v);
                         },
                         receiveSound, sound});
    const auto version = [](uint32_t v) { return [v](Bytes& b) { putBigEndian32(b, 0, v); }; };
    for (uint32_t v : {0u, 1u, 2u})
        cases.push_back({"FX " + std::to_string(v), setup(236, 112, std::nullopt), version(v), receiveFx, fx});
    cases.push_back({"FX 3", setup(258, 76, 156), version(3), receiveFx, fx});
    cases.push_back({"FX 4", setup(260, 76, 156), version(4), receiveFx, fx});
    for (uint32_t v : {0u, 1u, 2u, 3u})
        cases.push_back({"CV " + std::to_string(v), setup(236, 112, std::nullopt), version(v), receiveCv, cv});
    cases.push_back({"CV 4", setup(250, 72, 148), version(4), receiveCv, cv});
    cases.push_back({"CV 5", setup(252, 72, 148), version(5), receiveCv, cv});
    return cases;
}

TEST(BrennicStorageByteOrder, EveryLayoutConvertsAsItsFieldMapSays)
{
    for (const auto& c : everyLayout())
    {
        SCOPED_TRACE(c.name);
        Bytes image = patterned(c.map.size);
        c.mark(image);
        const auto got = c.receive(image);
        ASSERT_TRUE(got.has_value());
        const Bytes expected = expectedConversion(image, c.map);
        for (size_t i = 0; i < c.map.size; ++i)
            ASSERT_EQ((*got)[i], expected[i]) << "byte " << i;
        for (size_t i = c.map.size; i < c.containerBytes; ++i)
            ASSERT_EQ((*got)[i], 0) << "byte " << i << " after the layout";

        // A longer payload is cut to the layout; a shorter one is refused.
        Bytes longer = image;
        longer.resize(c.map.size + 9, 0xA5);
        EXPECT_EQ(c.receive(longer), got);
        EXPECT_FALSE(c.receive(Bytes(image.begin(), image.end() - 1)).has_value());
    }
}

template <typename Layout>
Layout layoutOf(const Bytes& bytes)
{
    Layout layout;
    EXPECT_EQ(bytes.size(), sizeof layout);
    std::memcpy(&layout, bytes.data(), sizeof layout);
    return layout;
}

template <typename Layout>
Bytes imageOf(const Layout& layout)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&layout);
    return Bytes(p, p + sizeof layout);
}

// Once gives the map's conversion, twice the image back, into another
// object and in place alike.
template <typename Layout>
void expectConversionAndItsInverse(const FieldMap& map, const std::string& name)
{
    SCOPED_TRACE(name);
    const Bytes image = patterned(map.size);
    const Layout source = layoutOf<Layout>(image);
    Layout once{};
    swapByteOrder(source, once);
    EXPECT_EQ(imageOf(once), expectedConversion(image, map));
    Layout twice{};
    swapByteOrder(once, twice);
    EXPECT_EQ(imageOf(twice), image);
    Layout inPlace = source;
    swapByteOrder(inPlace, inPlace);
    swapByteOrder(inPlace, inPlace);
    EXPECT_EQ(imageOf(inPlace), image);
}

TEST(BrennicStorageByteOrder, EachConversionTwiceGivesItsInput)
{
    expectConversionAndItsInverse<soundStorage_v0_t>(firstFamilySound(), "sound 0-2");
    expectConversionAndItsInverse<soundStorage_v3_t>(magicSound(366, 112, 260, 362), "sound 3-4");
    expectConversionAndItsInverse<soundStorage_v5_t>(magicSound(350, 104, 244, 346), "sound 5-6");
    expectConversionAndItsInverse<setupStorage_v0_t>(setup(236, 112, std::nullopt), "FX 0-2, CV 0-3");
    expectConversionAndItsInverse<fxSetupStorage_v3_t>(setup(258, 76, 156), "FX 3");
    expectConversionAndItsInverse<fxSetupStorage_v4_t>(setup(260, 76, 156), "FX 4");
    expectConversionAndItsInverse<cvSetupStorage_v4_t>(setup(250, 72, 148), "CV 4");
    expectConversionAndItsInverse<cvSetupStorage_v5_t>(setup(252, 72, 148), "CV 5");
    FieldMap modulation;
    modulation.size = 102;
    addModulation(modulation, 0);
    expectConversionAndItsInverse<modulationStorage_t>(modulation, "modulation block");
    FieldMap entry;
    entry.size = 4;
    entry.words(0, 2);
    expectConversionAndItsInverse<modDestinationStorage_t>(entry, "destination entry");
    FieldMap soundSetup;
    soundSetup.size = 129;
    soundSetup.words(0, 2);
    soundSetup.words(2, 4);
    addModulation(soundSetup, 27);
    expectConversionAndItsInverse<LqAsyncSoundSetupData>(soundSetup, "sound setup record");
    FieldMap kitSetup;
    kitSetup.size = 23;
    expectConversionAndItsInverse<LqAsyncKitSetupData>(kitSetup, "kit setup record");
}

TEST(BrennicStorageByteOrder, TheSoundVersionIsBehindTheMagicElseAtOffset224)
{
    struct Case
    {
        std::string name;
        std::vector<std::pair<size_t, uint32_t>> words; // big-endian words written over zeros
        uint32_t version;
    };
    const std::vector<Case> cases = {
        {"magic, version 5 at 4", {{0, 0xBEEFBABA}, {4, 5}, {224, 2}}, 5},
        {"magic, unknown version 7 at 4", {{0, 0xBEEFBABA}, {4, 7}}, 7},
        {"no magic: versionId at 224", {{4, 6}, {224, 1}}, 1},
        {"magic turned around is no magic", {{0, 0xBABAEFBE}, {4, 6}, {224, 2}}, 2},
        {"magic one bit off is no magic", {{0, 0xBEEFBABB}, {4, 6}, {224, 0}}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Bytes image(366, 0);
        for (auto [offset, value] : c.words)
            putBigEndian32(image, offset, value);
        EXPECT_EQ(storedSoundVersion(image.data()), c.version);
        const auto container = receiveSoundStorage(image.data(), image.size());
        ASSERT_TRUE(container.has_value());
        EXPECT_EQ(container->version(), c.version);
    }
}

TEST(BrennicStorageByteOrder, AnUnknownVersionConvertsOnlyItsVersionWord)
{
    struct Case
    {
        std::string name;
        size_t size;
        std::function<void(Bytes&)> mark;
        std::vector<size_t> turned; // 32-bit words converted
        std::function<std::optional<Bytes>(const Bytes&)> receive;
    };
    const std::vector<Case> cases = {
        {"sound with magic, version 7",
         350,
         [](Bytes& b) {
             putBigEndian32(b, 0, 0xBEEFBABA);
             putBigEndian32(b, 4, 7);
         },
         {0, 4},
         receiveSound},
        {"sound without magic, versionId 3", 354, [](Bytes& b) { putBigEndian32(b, 224, 3); }, {224}, receiveSound},
        {"FX version 9", 260, [](Bytes& b) { putBigEndian32(b, 0, 9); }, {0}, receiveFx},
        {"CV version 6", 252, [](Bytes& b) { putBigEndian32(b, 0, 6); }, {0}, receiveCv},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Bytes image = patterned(c.size);
        c.mark(image);
        FieldMap map;
        map.size = c.size;
        for (size_t offset : c.turned)
            map.words(offset, 4);
        const auto got = c.receive(image);
        ASSERT_TRUE(got.has_value());
        const Bytes expected = expectedConversion(image, map);
        EXPECT_EQ(Bytes(got->begin(), got->begin() + static_cast<std::ptrdiff_t>(c.size)), expected);
    }
}
} // namespace
} // namespace linqora::brennic
