/*
 * Checks the converters between the unit's byte order and the host's against field maps that say
 * which bytes form words. A patterned image goes through a converter, and the result must equal
 * the same image with the mapped words reversed and the other bytes untouched. Because the
 * converters have different record types, each is wrapped to take and return plain bytes, which
 * lets one loop cover them all. Further tests pin down the tail, voice configuration and name by
 * hand, independently of the maps, and check how stored words map to parameter slots.
 */
#include "models/marrowin2/model/data/Serializer.h"
#include "models/marrowin2/model/data/StorageByteOrder.h"
#include "models/marrowin2/model/data/tests/StorageFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace linqora::marrowin2
{
namespace
{
using namespace Ferrowane;
using foundation::testing::Bytes;
using foundation::testing::expectedConversion;
using foundation::testing::patterned;
namespace fx = testing;
using fx::Order;
using fx::RecordImage;

// Copies the bytes into a real Record, converts into a second one and copies that back out, which
// avoids casting a byte buffer to a record type. The image must hold at least sizeof(Record)
// bytes.
template <typename Record>
Bytes convertedWith(void (*convert)(const Record&, Record&), const Bytes& image)
{
    Record source;
    Record destination;
    std::memcpy(&source, image.data(), sizeof source);
    // A byte the converter forgets to write stays 0 instead of random, so the mismatch is
    // repeatable.
    std::memset(&destination, 0, sizeof destination);
    convert(source, destination);
    Bytes out(sizeof destination);
    std::memcpy(out.data(), &destination, sizeof destination);
    return out;
}

struct Converter
{
    std::string record;
    fx::FieldMap map;
    std::function<Bytes(const Bytes&)> convert;
};

// Record is deduced from the converter function, and the map's size is checked against it. That
// check ties the offsets in the fixtures to the real struct.
template <typename Record>
Converter converter(std::string record, fx::FieldMap map, void (*convert)(const Record&, Record&))
{
    EXPECT_EQ(map.size, sizeof(Record)) << record;
    return {std::move(record), std::move(map), [convert](const Bytes& image) { return convertedWith(convert, image); }};
}

// Entries with empty field lists describe records made of single bytes, for which the output must
// equal the input.
std::vector<Converter> converters()
{
    return {
        converter("sound 0", fx::soundFieldMap(0), byteSwapSoundStorageV0),
        converter("sound 1", fx::soundFieldMap(1), byteSwapSoundStorageV1),
        converter("sound 2", fx::soundFieldMap(2), byteSwapSoundStorageV2),
        converter("kit 0", fx::kitFieldMap(0), byteSwapKitStorageV0),
        converter("kit 1", fx::kitFieldMap(1), byteSwapKitStorageV1),
        converter("kit 2", fx::kitFieldMap(2), byteSwapKitStorageV2),
        converter("kit 3", fx::kitFieldMap(3), byteSwapKitStorageV3),
        converter("MIDI setup", fx::midiSetupFieldMap(), byteSwapMidiSetup),
        converter("effect block", fx::fxFieldMap(), byteSwapFxParamsRecord),
        converter("voice configuration", fx::FieldMap{fx::kVoiceConfigBytes, {}, {}}, copyVoiceConfigBlock),
        converter("settings", fx::settingsFieldMap(), byteSwapProjectSettings),
        converter("kit setup", fx::kitSetupFieldMap(), byteSwapKitSetup),
        converter("kit voice message", fx::FieldMap{fx::kKitVoiceMessageBytes, {}, {}}, copyKitVoiceConfigMessage),
        converter("sound setup", fx::soundSetupFieldMap(), byteSwapSoundSetup),
    };
}

TEST(Marrowin2StorageByteOrder, EveryConverterTurnsTheMappedFieldsAndCopiesTheRest)
{
    for (const Converter& c : converters())
    {
        const Bytes image = patterned(c.map.size);
        const Bytes once = c.convert(image);
        EXPECT_EQ(once, expectedConversion(image, c.map)) << c.record;
        // Reversing a word twice restores it. This cannot replace the check above, since a field
        // that is wrongly copied also survives two passes.
        EXPECT_EQ(c.convert(once), image) << c.record << ": converting twice gives the input";
    }
}

// The four-byte tail at 10411 must be turned, while the bytes from 10415 to the end must keep both
// value and position. Steps of 13 make neighbouring bytes differ, so a swapped pair would show.
TEST(Marrowin2StorageByteOrder, AVersion3KitKeepsItsTailAndReservedBytes)
{
    RecordImage unit(fx::kKitBytes, Order::Unit);
    unit.u32(10411, fx::kMagicTail);
    for (size_t i = 10415; i < fx::kKitBytes; ++i)
        unit.u8(i, static_cast<int>(i * 13));
    Bytes host = convertedWith(byteSwapKitStorageV3, unit.bytes);
    RecordImage converted(fx::kKitBytes, Order::Host);
    converted.bytes = host;
    EXPECT_EQ(converted.word32(10411), fx::kMagicTail);
    for (size_t i = 10415; i < fx::kKitBytes; ++i)
        ASSERT_EQ(host[i], unit.bytes[i]) << i;
}

TEST(Marrowin2StorageByteOrder, AVersion0KitsVoiceConfigurationComesThroughUnchanged)
{
    const Bytes image = patterned(fx::kKitVersion0Bytes);
    const Bytes host = convertedWith(byteSwapKitStorageV0, image);
    // The range includes 9700: one byte plus five for each of 16 tracks makes 81 bytes from 9620.
    // The tail word starts right after, at 9701, and is turned.
    for (size_t i = 9620; i <= 9700; ++i)
        ASSERT_EQ(host[i], image[i]) << i;
}

TEST(Marrowin2StorageByteOrder, ASixteenLetterNameStaysWithoutTerminator)
{
    RecordImage unit(fx::kSoundBytes, Order::Unit);
    unit.text(fx::sound::kName, "ABCDEFGHIJKLMNOP").u8(fx::sound::kName + 16, 0x41);
    const Bytes host = convertedWith(byteSwapSoundStorageV2, unit.bytes);
    // The length is passed explicitly because the sixteen letters fill the field and no zero byte
    // ends them.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(host.data() + fx::sound::kName), 16), "ABCDEFGHIJKLMNOP");
    // The byte after the name is the first parameter word's, not a terminator.
    EXPECT_EQ(host[fx::sound::kName + 17], 0x41);
}

// Spot-checks the mapping, including that 107 and -1, which lie outside the stored words, give
// slot 0.
TEST(Marrowin2StorageByteOrder, StoredWordsNameTheirSlots)
{
    struct Case
    {
        int word;
        int slot;
    };
    for (const Case c : {Case{82, 79}, {105, 78}, {32, 0}, {0, 0}, {1, 1}, {2, 9}, {31, 24}, {33, 25}, {72, 64},
                         {73, 66}, {84, 77}, {85, 75}, {106, 99}, {107, 0}, {-1, 0}})
        EXPECT_EQ(slotOfStoredWord(c.word), c.slot) << c.word;
    // Slots 65 and 100 have no stored word; every other slot but 0 has one.
    std::vector<int> named(kSlots, 0);
    // Counting instead of marking also catches two words that name the same slot. Slot 0 is left
    // out of the check below because words 0 and 32 both give it.
    for (int word = 0; word < kMappedStoredWords; ++word)
        ++named[static_cast<size_t>(slotOfStoredWord(word))];
    for (int slot = 1; slot < kSlots; ++slot)
        EXPECT_EQ(named[static_cast<size_t>(slot)], slot == 65 || slot == 100 ? 0 : 1) << slot;
}
} // namespace
} // namespace linqora::marrowin2
