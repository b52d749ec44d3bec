/*
 * Feeds unit-order images from UnitRecord to the reception functions and looks at the host-order
 * records they return, then hands some of them to the Serializer. Reception itself accepts an
 * answer of any tested length, filling up with zeros or cutting; it is the later check of magic
 * and CRC that refuses a bad record.
 */
#include "models/solvenar/model/data/StorageReception.h"

#include "models/solvenar/model/data/Serializer.h"
#include "models/solvenar/model/data/tests/StorageFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace linqora::solvenar::Solvenar
{
namespace
{
using testing::UnitRecord;

TEST(SolvenarStorageReception, ASettingsAnswerTurnsIntoAHostOrderRecord)
{
    const auto bytes = UnitRecord::settings(2).word(3, 14400).byte(0, 1).bytes();
    const auto record = receiveSettings(bytes.data(), bytes.size());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->header.magic, 0x56535653u);
    EXPECT_EQ(record->header.length, 110u);
    EXPECT_EQ(record->header.version, 2u);
    // The word starts at an odd offset, so it is put together from bytes, low byte first as on a
    // little-endian host: 0x40 at 3 and 0x38 at 4 make 0x3840, which is 14400.
    const int16_t tempo = static_cast<int16_t>(record->body[3] | (record->body[4] << 8));
    EXPECT_EQ(tempo, 14400);
    EXPECT_EQ(record->body[0], 1);
}

TEST(SolvenarStorageReception, AnswersAreZeroFilledOrCutToTheirRecord)
{
    // Behind the 16 header bytes, body offset 64 is image byte 80 and survives a cut to 100, while
    // body offset 101 is byte 117, the last of the record, and is lost.
    const auto full = UnitRecord::settings(2).byte(64, 0x12).byte(101, 0x34).bytes();
    // A 100-byte answer: the rest reads as zeros, and the check refuses it.
    const auto cut = receiveSettings(full.data(), 100);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->body[64], 0x12);
    EXPECT_EQ(cut->body[101], 0);
    settings_t out{};
    // The header arrived whole with a CRC that still counts the lost 0x34, so the zero in its
    // place makes the check fail.
    EXPECT_EQ(Serializer::readSettings(out, *cut), kRecordCrcMismatch);
    // A longer answer: only the record's 118 bytes count.
    auto longer = full;
    longer.resize(300, 0xEE);
    const auto kept = receiveSettings(longer.data(), longer.size());
    EXPECT_EQ(Serializer::readSettings(out, *kept), kRecordValid);
    // The last body byte, at 101, is read into the settings at byte offset 208; finding it there
    // shows that the cut to 118 bytes lost nothing.
    EXPECT_EQ(out.valueAt(208), 0x34);
    // Nothing at all: zeros, refused by their magic.
    const auto none = receivePreset(nullptr, 0);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(Serializer::test(*none), kRecordWrongMagic);
}

TEST(SolvenarStorageReception, AShortLayout0PresetAnswerStillChecks)
{
    // A layout-0 record is 90 bytes: the container's rest is zero anyway.
    const auto bytes = UnitRecord::preset(0).text(0, "OLD").bytes();
    ASSERT_EQ(bytes.size(), 90u);
    const auto record = receivePreset(bytes.data(), bytes.size());
    EXPECT_EQ(Serializer::test(*record), kRecordValid);
    auto longer = bytes;
    longer.resize(142, 0xEE); // a layout-0 record with trailing noise still checks its 74 bytes
    EXPECT_EQ(Serializer::test(*receivePreset(longer.data(), longer.size())), kRecordValid);
}

TEST(SolvenarStorageReception, ThePresetListIsKeptAsReceived)
{
    std::vector<uint8_t> bytes(4096, 0);
    // Name 7 starts at byte 224 and fills all its 32 bytes with letters, so it has no terminator
    // and must be read with an explicit length.
    for (size_t i = 0; i < 32; ++i)
        bytes[7 * 32 + i] = static_cast<uint8_t>('A' + i % 26);
    bytes[0] = 'P';
    const auto list = receivePresetList(bytes.data(), bytes.size());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(std::memcmp(list.get(), bytes.data(), 4096), 0);
    EXPECT_EQ(std::string(list->names[7], 32), "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF");

    // 40 bytes hold name 0 and the first 8 bytes of name 1; name 7 lies beyond them and reads as
    // zeros.
    const auto shortList = receivePresetList(bytes.data(), 40);
    EXPECT_EQ(shortList->names[0][0], 'P');
    EXPECT_EQ(shortList->names[7][0], 0);
    auto longer = bytes;
    longer.resize(5000, 0xEE);
    EXPECT_EQ(std::memcmp(receivePresetList(longer.data(), longer.size()).get(), bytes.data(), 4096), 0);

    EXPECT_EQ(convertPresetList(nullptr), nullptr);
}
} // namespace
} // namespace linqora::solvenar::Solvenar
