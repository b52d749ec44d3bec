// The receptions of the unit's answers: a patterned image of every layout
// each record may come in must come out with exactly the mapped multi-byte
// fields of its field map turned around (StorageFieldMaps.h, written from
// the unit's offsets), cut to its layout when longer and refused when one
// byte shorter. Which layout a container's version word names is one table.

#include "models/brennic/model/data/StorageReception.h"

#include "models/brennic/model/data/StorageByteOrder.h"

#include "StorageFieldMaps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace linqora::brennic
{
namespace
{
using namespace Brennic;
using namespace testing;
using foundation::testing::expectedConversion;
using foundation::testing::patterned;

using Receive = std::function<std::optional<Bytes>(const Bytes&)>;

// The received record's bytes, or nothing when refused.
template <typename Record>
std::optional<Bytes> bytesOf(const std::shared_ptr<Record>& record)
{
    // A refused reception returns a null pointer, which becomes an empty optional here.
    if (! record)
        return std::nullopt;
    // Copies the whole record, with whatever follows the layout in a container, so the bytes
    // outlive the shared pointer and the tail can be checked too.
    const auto* bytes = reinterpret_cast<const uint8_t*>(record.get());
    return Bytes(bytes, bytes + sizeof(Record));
}

// The reception is a template argument, so receptions with different record types all become the
// one Receive signature and fit in one table.
template <auto receive>
Receive receiver()
{
    return [](const Bytes& image) { return bytesOf(receive(image.data(), image.size())); };
}

const Receive receiveKit = receiver<convertKitStorageContainer>();
const Receive receiveSound = receiver<convertSoundStorageContainer>();
const Receive receiveFx = receiver<convertFxSetupStorageContainer>();
const Receive receiveCv = receiver<convertCvSetupStorageContainer>();

// One layout a reception must recognise, with all that is needed to build its payload and check
// the result.
struct LayoutCase
{
    std::string name;
    FieldMap map;
    // Pairs of offset and value written over the pattern. Empty where the reception has a single
    // layout and needs no version to choose it.
    std::vector<std::pair<size_t, uint32_t>> marks; // big-endian words: version (and magic)
    Receive receive;
    // Size of what the reception returns. For a container this is its fixed kBytes, whichever
    // layout came in; for a record of one layout it equals map.size.
    size_t recordBytes;
};

std::vector<LayoutCase> everyLayout()
{
    std::vector<LayoutCase> cases;
    const auto version = [](uint32_t v) { return std::vector<std::pair<size_t, uint32_t>>{{0, v}}; };
    // Behind the magic the version word sits at 4, whereas a sound without it has the version at
    // 224.
    const auto magic = [](uint32_t v) { return std::vector<std::pair<size_t, uint32_t>>{{0, kSoundMagic}, {4, v}}; };
    const size_t sound = soundStorageContainer_t::kBytes;
    // Version 3 occurs in both sound families, so the magic has to decide: without it the layout
    // has 354 bytes, with it 366. Nothing is written at 0 here, so these cases rely on the pattern
    // not starting with the magic.
    for (uint32_t v : {0u, 1u, 2u, 3u})
        cases.push_back({"sound " + std::to_string(v) + " without the magic", firstFamilySound(), {{224, v}},
                         receiveSound, sound});
    for (uint32_t v : {3u, 4u})
        cases.push_back({"sound " + std::to_string(v), secondFamilySound(), magic(v), receiveSound, sound});
    for (uint32_t v : {5u, 6u})
        cases.push_back({"sound " + std::to_string(v), thirdFamilySound(), magic(v), receiveSound, sound});

    const size_t fx = fxSetupStorageContainer_t::kBytes;
    for (uint32_t v : {0u, 1u, 2u})
        cases.push_back({"FX " + std::to_string(v), oldSetup(), version(v), receiveFx, fx});
    cases.push_back({"FX 3", fxSetup3(), version(3), receiveFx, fx});
    cases.push_back({"FX 4", fxSetup4(), version(4), receiveFx, fx});

    const size_t cv = cvSetupStorageContainer_t::kBytes;
    for (uint32_t v : {0u, 1u, 2u, 3u})
        cases.push_back({"CV " + std::to_string(v), oldSetup(), version(v), receiveCv, cv});
    cases.push_back({"CV 4", cvSetup4(), version(4), receiveCv, cv});
    cases.push_back({"CV 5", cvSetup5(), version(5), receiveCv, cv});

    // Only the kit's own version word is set. The sounds and setups inside keep pattern bytes
    // where their versions are, so their layouts must follow from the kit's version alone.
    for (uint32_t v = 0; v <= 11; ++v)
        cases.push_back({"kit " + std::to_string(v), kit(v), version(v), receiveKit, kitStorageContainer_t::kBytes});

    // One layout each: the version word, if any, is whatever the image holds.
    cases.push_back({"project settings", projectSettings(), {}, receiver<receiveProjectSettings>(), 62});
    cases.push_back({"project globals", projectGlobals(), {}, receiver<receiveProjectGlobals>(), 2277});
    cases.push_back({"performance slot", performanceSlot(), {}, receiver<receivePerformanceSlot>(), 38});
    cases.push_back({"kit setup", kitSetupRecord(), {}, receiver<receiveKitSetup>(), 23});
    cases.push_back({"sound setup", soundSetupRecord(), {}, receiver<receiveSoundSetup>(), 129});
    // The session id has no struct in the field maps: it is one 32-bit word, so its map is built
    // here.
    FieldMap sessionId;
    sessionId.size = 4;
    sessionId.words(0, 4);
    cases.push_back({"total recall session id", sessionId, {}, receiver<receiveTotalRecallSessionId>(), 4});
    return cases;
}

TEST(BrennicStorageReception, EveryLayoutConvertsAsItsFieldMapSays)
{
    for (const auto& c : everyLayout())
    {
        SCOPED_TRACE(c.name);
        Bytes image = patterned(c.map.size);
        // The marks go in before the expected image is computed, so the version words are part of
        // the conversion that is checked.
        for (auto [offset, value] : c.marks)
            putBigEndian32(image, offset, value);
        const auto got = c.receive(image);
        // Fatal assertions, because the lines below dereference the result and index it up to
        // recordBytes. A failure ends the whole test, so the layouts after it are not tried.
        ASSERT_TRUE(got.has_value());
        ASSERT_EQ(got->size(), c.recordBytes);
        const Bytes expected = expectedConversion(image, c.map);
        for (size_t i = 0; i < c.map.size; ++i)
            ASSERT_EQ((*got)[i], expected[i]) << "byte " << i;
        // A container is larger than some of its layouts, and the remainder must be zero. For
        // sound 5 that is everything from byte 350 on. For a record of one layout the loop does
        // not run.
        for (size_t i = c.map.size; i < c.recordBytes; ++i)
            ASSERT_EQ((*got)[i], 0) << "byte " << i << " after the layout";

        // A longer payload is cut to the layout; a shorter one is refused.
        Bytes longer = image;
        // The nine extra bytes are not zero, so if one were copied into a container behind the
        // layout, the comparison with the first result would fail.
        longer.resize(c.map.size + 9, 0xA5);
        EXPECT_EQ(c.receive(longer), got);
        EXPECT_FALSE(c.receive(Bytes(image.begin(), image.end() - 1)).has_value());
    }
}

// What one conversion gave for a payload of exactly the needed size, and whether it refused the
// same payload one byte shorter.
struct Outcome
{
    std::optional<Bytes> whole;
    // Empty when the conversion refused the payload, so comparing it with a version number then
    // fails instead of reading a null container.
    std::optional<uint32_t> version;
    bool shortRefused = false;
};

// The four conversions return different container types. The template reduces them to one Outcome,
// which lets the test choose among them in a single expression.
template <auto convert>
Outcome outcomeOf(const Bytes& whole, const Bytes& oneShort)
{
    const auto container = convert(whole.data(), whole.size());
    return {bytesOf(container), container ? std::optional<uint32_t>(container->version()) : std::nullopt,
            convert(oneShort.data(), oneShort.size()) == nullptr};
}

// The version word picks the layout: converted whole from the layout's
// size on, refused one byte below it. A version word that names no layout
// passes from the bytes that hold it, with only that word (and a sound's
// magic, which says where the word is) in host order and the rest zero.
TEST(BrennicStorageReception, TheVersionWordPicksTheLayout)
{
    enum class Kind
    {
        sound,
        kit,
        fx,
        cv
    };
    struct Case
    {
        std::string name;
        Kind kind;
        // The magic, where a case has one, must be the first pair: the check of version-only
        // results looks at words[0] to find it.
        std::vector<std::pair<size_t, uint32_t>> words; // big-endian, over a patterned image
        uint32_t version;
        // Also the exact length of the payload given to the conversion. Sound version 5 behind the
        // magic needs its 350 bytes; unknown version 7 needs 8, the magic and the version; unknown
        // version 4 without the magic needs 228, up to the end of the word at 224.
        size_t needed;    // the layout's size, or the bytes up to the version word
        bool versionOnly; // no layout: only the version word converted
    };
    // Several sounds carry a different version in the place that must not be read. With 6 at 4 and
    // 1 at 224 but no magic, the answer is version 1 and 354 bytes; taking the word at 4 would
    // give version 6. The first case is the reverse: the magic makes 5 at 4 count, not 2 at 224.
    const std::vector<Case> cases = {
        {"sound: head BE EF BA BA, version 5 at 4", Kind::sound, {{0, 0xBEEFBABA}, {4, 5}, {224, 2}}, 5, 350, false},
        {"sound: head, version 3 in the second family's layout", Kind::sound, {{0, 0xBEEFBABA}, {4, 3}}, 3, 366,
         false},
        {"sound: no head, version 3 in the first family's layout", Kind::sound, {{4, 3}, {224, 3}}, 3, 354, false},
        {"sound: no head, version at 224", Kind::sound, {{4, 6}, {224, 1}}, 1, 354, false},
        {"sound: head turned around is no head", Kind::sound, {{0, 0xBABAEFBE}, {4, 6}, {224, 2}}, 2, 354, false},
        {"sound: head one bit off is no head", Kind::sound, {{0, 0xBEEFBABB}, {4, 6}, {224, 0}}, 0, 354, false},
        {"sound: head, unknown version 7", Kind::sound, {{0, 0xBEEFBABA}, {4, 7}}, 7, 8, true},
        {"sound: head, version 2 belongs to no head", Kind::sound, {{0, 0xBEEFBABA}, {4, 2}, {224, 2}}, 2, 8, true},
        {"sound: no head, unknown version 4", Kind::sound, {{224, 4}}, 4, 228, true},
        {"kit 0", Kind::kit, {{0, 0}}, 0, 2300, false},
        {"kit 5", Kind::kit, {{0, 5}}, 5, 2355, false},
        {"kit 6", Kind::kit, {{0, 6}}, 6, 2327, false},
        {"kit 9", Kind::kit, {{0, 9}}, 9, 2409, false},
        {"kit 11", Kind::kit, {{0, 11}}, 11, 2410, false},
        {"kit 12 carries only its version", Kind::kit, {{0, 12}}, 12, 4, true},
        {"FX 3", Kind::fx, {{0, 3}}, 3, 258, false},
        {"FX 9 carries only its version", Kind::fx, {{0, 9}}, 9, 4, true},
        {"CV 4", Kind::cv, {{0, 4}}, 4, 250, false},
        {"CV 6 carries only its version", Kind::cv, {{0, 6}}, 6, 4, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const size_t containerBytes = c.kind == Kind::sound ? soundStorageContainer_t::kBytes
                                      : c.kind == Kind::kit ? kitStorageContainer_t::kBytes
                                      : c.kind == Kind::fx  ? fxSetupStorageContainer_t::kBytes
                                                            : cvSetupStorageContainer_t::kBytes;
        // The pattern fills a whole container first and is cut to the needed length afterwards, so
        // each word can be written even when the payload ends early.
        Bytes image = patterned(containerBytes);
        for (auto [offset, value] : c.words)
            putBigEndian32(image, offset, value);
        const Bytes whole(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(c.needed));
        const Bytes short1(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(c.needed - 1));

        if (c.kind == Kind::sound)
        {
            // This function takes no length, so it gets the full image and not the cut payload.
            // The image is still big-endian, while the version it returns must be the host's
            // number.
            EXPECT_EQ(storedSoundVersion(image.data()), c.version);
        }
        const Outcome outcome = c.kind == Kind::sound ? outcomeOf<convertSoundStorageContainer>(whole, short1)
                                : c.kind == Kind::kit ? outcomeOf<convertKitStorageContainer>(whole, short1)
                                : c.kind == Kind::fx  ? outcomeOf<convertFxSetupStorageContainer>(whole, short1)
                                                      : outcomeOf<convertCvSetupStorageContainer>(whole, short1);
        const auto& [got, version, refused] = outcome;
        // Must hold before the version-only check below dereferences the result.
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(version, c.version);
        EXPECT_TRUE(refused) << "one byte short";
        // Cases with a layout are not compared byte by byte here; the test over every layout does
        // that.
        if (c.versionOnly)
        {
            Bytes expected(containerBytes, 0);
            // Comparing the whole pair means a magic that is turned around or one bit off does not
            // count as a head.
            const bool head = c.kind == Kind::sound && c.words[0] == std::pair<size_t, uint32_t>{0, kSoundMagic};
            // Copied from the constant in memory, so it is in host order, unlike the big-endian
            // word in the payload.
            if (head)
                std::memcpy(expected.data(), &kSoundMagic, 4);
            // Where the version word must be in the result: 0 for kits and setups, 4 for a sound
            // with the magic, 224 for one without. For the sound of unknown version 4, the
            // container is zero except for the 4 at 224.
            const size_t at = c.kind != Kind::sound ? 0 : head ? 4 : 224;
            std::memcpy(expected.data() + at, &c.version, 4);
            EXPECT_EQ(*got, expected);
        }
    }
}

TEST(BrennicStorageReception, NoPayloadIsRefusedWhateverItsLength)
{
    // The receptions return pointers to different types, so each lambda reduces its answer to
    // whether something was accepted.
    const std::vector<std::pair<std::string, std::function<bool(const uint8_t*, size_t)>>> receptions = {
        {"kit", [](const uint8_t* p, size_t n) { return convertKitStorageContainer(p, n) != nullptr; }},
        {"sound", [](const uint8_t* p, size_t n) { return convertSoundStorageContainer(p, n) != nullptr; }},
        {"FX", [](const uint8_t* p, size_t n) { return convertFxSetupStorageContainer(p, n) != nullptr; }},
        {"CV", [](const uint8_t* p, size_t n) { return convertCvSetupStorageContainer(p, n) != nullptr; }},
        {"settings", [](const uint8_t* p, size_t n) { return receiveProjectSettings(p, n) != nullptr; }},
        {"globals", [](const uint8_t* p, size_t n) { return receiveProjectGlobals(p, n) != nullptr; }},
        {"performance slot", [](const uint8_t* p, size_t n) { return receivePerformanceSlot(p, n) != nullptr; }},
        {"kit setup", [](const uint8_t* p, size_t n) { return receiveKitSetup(p, n) != nullptr; }},
        {"sound setup", [](const uint8_t* p, size_t n) { return receiveSoundSetup(p, n) != nullptr; }},
        {"session id", [](const uint8_t* p, size_t n) { return receiveTotalRecallSessionId(p, n) != nullptr; }},
    };
    const Bytes empty;
    for (const auto& [name, receives] : receptions)
    {
        SCOPED_TRACE(name);
        // The length alone would be enough for any layout, so the refusal has to come from the
        // null pointer.
        EXPECT_FALSE(receives(nullptr, 4096));
        // An empty vector's data() may or may not be null, so this call is about the zero length.
        EXPECT_FALSE(receives(empty.data(), 0));
    }
}
} // namespace
} // namespace linqora::brennic
