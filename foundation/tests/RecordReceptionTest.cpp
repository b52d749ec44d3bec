#include "foundation/RecordReception.h"

#include "foundation/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linqora::foundation
{
namespace
{
using Bytes = std::vector<uint8_t>;

#pragma pack(push, 1)
// Two layouts of a record as a unit might keep them: the second widens the
// value and adds bytes that its conversion does not carry.
struct RecordV0
{
    uint32_t version;
    uint16_t value;
    char name[2];
};
struct RecordV1
{
    uint32_t version;
    uint32_t value;
    char name[4];
    uint8_t notCarried[2];
};
// A layout whose version word is not its first field.
struct MarkedRecord
{
    uint32_t mark;
    uint32_t version;
    uint16_t value;
};
struct Container
{
    uint8_t bytes[sizeof(RecordV1)];
};
#pragma pack(pop)

void swap(const RecordV0& s, RecordV0& d)
{
    d.version = __builtin_bswap32(s.version);
    d.value = __builtin_bswap16(s.value);
    std::memcpy(d.name, s.name, sizeof d.name);
}
void swap(const RecordV1& s, RecordV1& d)
{
    d.version = __builtin_bswap32(s.version);
    d.value = __builtin_bswap32(s.value);
    std::memcpy(d.name, s.name, sizeof d.name);
}
void swap(const MarkedRecord& s, MarkedRecord& d)
{
    d.mark = __builtin_bswap32(s.mark);
    d.version = __builtin_bswap32(s.version);
    d.value = __builtin_bswap16(s.value);
}
const auto anySwap = [](const auto& source, auto& destination) { swap(source, destination); };

// Versions 0 and 1 share the first layout; version 2 has the second.
using Layouts = LayoutsByVersion<RecordV0, RecordV0, RecordV1>;

// A unit's answer of `length` bytes: the version word big-endian at the
// offset, every other byte patterned so that a turned field shows.
Bytes answer(size_t length, uint32_t version, size_t versionOffset = 0)
{
    Bytes bytes(length);
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<uint8_t>(0x11 * (i + 1));
    if (length >= versionOffset + 4)
        writeBigEndian32(bytes.data() + versionOffset, version);
    return bytes;
}

std::shared_ptr<Container> receive(const Bytes& payload, size_t length)
{
    return receiveVersionedRecord<Container>(payload.data(), length, "test", 0, Layouts{}, anySwap);
}

TEST(RecordReception, EachVersionNeedsTheBytesOfItsOwnLayout)
{
    EXPECT_EQ(Layouts::bytes(0), sizeof(RecordV0));
    EXPECT_EQ(Layouts::bytes(1), sizeof(RecordV0));
    EXPECT_EQ(Layouts::bytes(2), sizeof(RecordV1));
    EXPECT_EQ(Layouts::bytes(3), 0u);

    testing::LogCapture log;
    for (uint32_t version = 0; version < Layouts::kVersions; ++version)
    {
        SCOPED_TRACE("version " + std::to_string(version));
        const size_t needed = Layouts::bytes(version);
        const Bytes longer = answer(sizeof(Container) + 10, version);
        const auto exact = receive(longer, needed);
        ASSERT_NE(exact, nullptr);
        const auto cut = receive(longer, longer.size());
        ASSERT_NE(cut, nullptr);
        EXPECT_EQ(Bytes(exact->bytes, exact->bytes + sizeof(Container)),
                  Bytes(cut->bytes, cut->bytes + sizeof(Container)))
            << "the bytes beyond the layout are not read";
        for (size_t i = needed; i < sizeof(Container); ++i)
            EXPECT_EQ(exact->bytes[i], 0) << "byte " << i << " lies beyond the version's layout";

        EXPECT_EQ(receive(longer, needed - 1), nullptr);
        EXPECT_TRUE(log.has("warning Refused a test record of " + std::to_string(needed - 1)
                            + " bytes: layout version " + std::to_string(version) + " needs "
                            + std::to_string(needed) + " bytes"));
    }
}

TEST(RecordReception, TheVersionsLayoutConvertsItsFields)
{
    Bytes first = answer(sizeof(RecordV0), 1);
    first[4] = 0x12;
    first[5] = 0x34;
    const auto old = receive(first, first.size());
    ASSERT_NE(old, nullptr);
    RecordV0 v0;
    std::memcpy(&v0, old->bytes, sizeof v0);
    EXPECT_EQ(v0.version, 1u);
    EXPECT_EQ(v0.value, 0x1234);
    EXPECT_EQ(v0.name[0], static_cast<char>(first[6]));

    Bytes second = answer(sizeof(RecordV1), 2);
    writeBigEndian32(second.data() + 4, 0x01020304);
    const auto current = receive(second, second.size());
    ASSERT_NE(current, nullptr);
    RecordV1 v1;
    std::memcpy(&v1, current->bytes, sizeof v1);
    EXPECT_EQ(v1.version, 2u);
    EXPECT_EQ(v1.value, 0x01020304u);
    EXPECT_EQ(std::string(v1.name, 4), std::string(second.begin() + 8, second.begin() + 12));
    EXPECT_EQ(v1.notCarried[0], 0) << "what the conversion does not carry stays zero";
    EXPECT_EQ(v1.notCarried[1], 0);
}

TEST(RecordReception, AnUnknownVersionKeepsOnlyItsVersionWord)
{
    const Bytes payload = answer(sizeof(Container), 7);
    for (size_t length : {size_t{4}, sizeof(Container)})
    {
        const auto container = receive(payload, length);
        ASSERT_NE(container, nullptr) << length;
        uint32_t version = 0;
        std::memcpy(&version, container->bytes, sizeof version);
        EXPECT_EQ(version, 7u);
        for (size_t i = 4; i < sizeof(Container); ++i)
            EXPECT_EQ(container->bytes[i], 0) << "byte " << i;
    }
}

TEST(RecordReception, NoVersionWordNoRecord)
{
    testing::LogCapture log;
    const Bytes payload = answer(3, 0);
    EXPECT_EQ(receive(payload, 3), nullptr);
    EXPECT_EQ(receive(payload, 0), nullptr);
    EXPECT_EQ((receiveVersionedRecord<Container>(nullptr, 100, "test", 0, Layouts{}, anySwap)), nullptr);
    EXPECT_TRUE(log.has("warning Refused a test record of 0 bytes: layout version 0 needs 8 bytes"));
}

TEST(RecordReception, TheVersionWordMayStandAfterOtherFields)
{
    using Marked = LayoutsByVersion<MarkedRecord>;
    Bytes payload = answer(sizeof(MarkedRecord), 0, 4);
    const auto record = receiveVersionedRecord<MarkedRecord>(payload.data(), payload.size(), "marked", 4, Marked{},
                                                              anySwap);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->mark, readBigEndian32(payload.data()));
    EXPECT_EQ(record->version, 0u);
    EXPECT_EQ(record->value, readBigEndian16(payload.data() + 8));
    EXPECT_EQ(receiveVersionedRecord<MarkedRecord>(payload.data(), 7, "marked", 4, Marked{}, anySwap), nullptr)
        << "the version word ends at byte 8";

    writeBigEndian32(payload.data() + 4, 1);
    const auto unknown = receiveVersionedRecord<MarkedRecord>(payload.data(), 8, "marked", 4, Marked{}, anySwap);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->mark, 0u);
    EXPECT_EQ(unknown->version, 1u);
}

TEST(RecordReception, AOneLayoutRecordIsCutOrRefused)
{
    testing::LogCapture log;
    Bytes payload = answer(sizeof(RecordV0) + 5, 0x0A0B0C0D);
    const auto record = receiveLayout<RecordV0>(payload.data(), payload.size(), "plain", anySwap);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->version, 0x0A0B0C0Du);
    EXPECT_NE(receiveLayout<RecordV0>(payload.data(), sizeof(RecordV0), "plain", anySwap), nullptr);
    EXPECT_EQ(receiveLayout<RecordV0>(payload.data(), sizeof(RecordV0) - 1, "plain", anySwap), nullptr);
    EXPECT_EQ(receiveLayout<RecordV0>(nullptr, 100, "plain", anySwap), nullptr);
    EXPECT_TRUE(log.has("warning Refused a plain record of 7 bytes: it needs 8 bytes"));
}

TEST(RecordReception, AHostFormIsMadeOnlyFromEnoughBytes)
{
    int made = 0;
    const auto make = [&](const uint8_t* bytes) {
        ++made;
        return std::make_shared<uint32_t>(readBigEndian32(bytes));
    };
    const Bytes payload{0, 0, 1, 2, 99};
    const auto value = receiveBytes(payload.data(), payload.size(), 4, "word", make);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, 0x102u);
    EXPECT_EQ(receiveBytes(payload.data(), 3, 4, "word", make), nullptr);
    EXPECT_EQ(receiveBytes(nullptr, 4, 4, "word", make), nullptr);
    EXPECT_EQ(made, 1);
}
} // namespace
} // namespace linqora::foundation
