// The Quillon II's records as the typed reads receive them: each record's
// request type and the size below which its payload is refused, then the
// fields of each conversion read from bytes placed at their documented
// offsets.

#include "models/quillon2/model/ReadRecords.h"

#include "editor/core/LqAsyncDataWorker.h"
#include "foundation/ReportPrint.h"
#include "models/quillon2/model/data/tests/StorageFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace linqora::quillon2
{
namespace
{
using Bytes = std::vector<uint8_t>;
using testing::Order;
using testing::RecordImage;

// A record as the worker's read takes it: through ReadResultTraits, which
// finds the record's type and reception by argument-dependent lookup.
template <typename T>
bool received(const Bytes& payload)
{
    // The payload size goes in as an int, and only the presence of a result counts here; what the
    // result holds is checked by the tests further down.
    return editor_core::ReadResultTraits<T>::fromPayload(payload.data(), static_cast<int>(payload.size()))
        .has_value();
}

// A read request answered first with the payload one byte short, then with
// the whole record: the short answer leaves the request waiting (its future
// unready, the worker keeps it pending), the whole one settles it.
template <typename T>
void expectShortAnswerLeavesTheReadPending(size_t bytes)
{
    // The future is taken up front; its state is how this check sees whether settle() has
    // delivered a result.
    editor_core::LqAsyncDataWorker::ReadRequest<T> request(0, {0, 0});
    auto future = request.getFuture();
    const Bytes shortAnswer(bytes - 1, 0x5A);
    EXPECT_FALSE(request.handleResponse(shortAnswer.data(), static_cast<int>(shortAnswer.size())));
    // Settling after a refused answer must deliver nothing, or the reader would get a result built
    // from a truncated record; the zero wait below only polls, so a timeout means the request is
    // still open.
    request.settle();
    EXPECT_EQ(future.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    const Bytes whole(bytes, 0x5A);
    EXPECT_TRUE(request.handleResponse(whole.data(), static_cast<int>(whole.size())));
    request.settle();
    // Fatal, unlike the checks above, because get() on an unready future would block the run
    // instead of failing it.
    ASSERT_EQ(future.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_EQ(future.get().index(), 1u);
}

// Hides each record's C++ type behind two std::function members, so that records of unrelated
// types fit one table and go through one loop.
struct SizeRow
{
    const char* record;
    uint8_t type;
    size_t bytes;
    std::function<bool(const Bytes&)> receive;
    std::function<void(size_t)> expectPending;
};

// The type number comes from the record's own traits, the byte count from the caller; the count is
// therefore an expectation written apart from the code it checks.
template <typename T>
SizeRow sizeRow(const char* record, size_t bytes)
{
    return {record, editor_core::ReadResultTraits<T>::kObjectType, bytes, &received<T>,
            &expectShortAnswerLeavesTheReadPending<T>};
}

TEST(Quillon2ReadRecords, EachRecordHasItsTypeAndRefusesAShortPayload)
{
    foundation::ScopedReportCapture quiet;
    // clang-format off
    const SizeRow rows[] = {
        sizeRow<KitBankListing>("kit bank", 2560),
        sizeRow<LqAsyncSampleSlicesData>("slices", 768),
        sizeRow<LqAsyncSampleWaveformInfo>("waveform", 1457),
        sizeRow<LqAsyncSampleFsFileInfo>("file info", 278),
        sizeRow<LqAsyncKitSetupData>("kit setup", 80),
        sizeRow<LqAsyncSoundSetupData>("sound setup", 125),
        sizeRow<FxSetupRecord>("FX setup", 4),
        sizeRow<PatternSettingsSetup>("pattern settings", 2),
        sizeRow<SoundPoolListing>("pool", 128 * 24),
        sizeRow<SoundBankListing>("library bank", 256 * 24),
    };
    // Matched to rows by position, not by name: a row added or moved above needs the same change
    // here, and since the loop runs to the length of rows, a shorter list here would be read past
    // its end.
    const std::pair<const char*, uint8_t> types[] = {
        {"kit bank", 42}, {"slices", 7}, {"waveform", 33}, {"file info", 32}, {"kit setup", 16},
        {"sound setup", 6}, {"FX setup", 10}, {"pattern settings", 46}, {"pool", 38}, {"library bank", 40},
    };
    // clang-format on
    for (size_t i = 0; i < std::size(rows); ++i)
    {
        const auto& row = rows[i];
        SCOPED_TRACE(row.record);
        EXPECT_EQ(row.type, types[i].second);
        EXPECT_FALSE(row.receive(Bytes(row.bytes - 1, 0xA5))) << "one byte short";
        // For the two-byte pattern settings this repeats the case above; for the larger records it
        // shows that refusal is not limited to a payload just under the size.
        EXPECT_FALSE(row.receive(Bytes(1, 0xA5)));
        EXPECT_TRUE(row.receive(Bytes(row.bytes, 0xA5)));
        EXPECT_TRUE(row.receive(Bytes(row.bytes + 7, 0xA5))) << "a longer one is cut";
        row.expectPending(row.bytes);
    }
    EXPECT_EQ(editor_core::ReadResultTraits<Ferrowane::kitStorageContainer_t>::kObjectType, 14);
    EXPECT_EQ(editor_core::ReadResultTraits<Ferrowane::soundStorageContainer_t>::kObjectType, 4);
    EXPECT_EQ(editor_core::ReadResultTraits<Ferrowane::projectSettingsStorage_v1_t>::kObjectType, 26);
    EXPECT_EQ(editor_core::ReadResultTraits<TotalRecallSessionIdRead>::kObjectType, 44);
    EXPECT_EQ(editor_core::ReadResultTraits<TotalRecallImageRead>::kObjectType, 29);
}

TEST(Quillon2ReadRecords, SlicesAreThreeSwappedWordsEach)
{
    RecordImage image(768, Order::Unit);
    image.u32(0, 0x01020304).u32(4, 0x05060708).u32(8, 0x090A0B0C);
    // Entry 63 starts at 63 * 12 = 756 and its third word at 764, the last four bytes of the 768.
    image.u32(63 * 12 + 8, 0xCAFEF00D);
    const auto data = LqAsyncSampleSlicesData::fromStored(image.data());
    EXPECT_EQ(data.slices[0].start, 0x01020304u);
    EXPECT_EQ(data.slices[0].end, 0x05060708u);
    EXPECT_EQ(data.slices[0].loop, 0x090A0B0Cu);
    EXPECT_EQ(data.slices[63].loop, 0xCAFEF00Du);
    EXPECT_EQ(data.slices[63].start, 0u);
}

TEST(Quillon2ReadRecords, AWaveformHasItsHeadFourOutlinesAndTheSecondChannelFlag)
{
    RecordImage image(1457, Order::Unit);
    image.u32(0, 1).u32(4, 0xABCD0001).u32(12, 4);
    // A head of four 32-bit words takes 16 bytes, then each outline 360, which gives these starts.
    // The last outline ends at 1456, where the one flag byte completes the 1457.
    const size_t starts[] = {16, 376, 736, 1096};
    for (size_t a = 0; a < 4; ++a)
    {
        image.u8(starts[a], static_cast<int>(10 + a));
        // Negative samples prove that the outlines are read as signed: -20 is stored as 236 and
        // has to come back as -20.
        image.u8(starts[a] + 359, static_cast<uint8_t>(-20 - static_cast<int>(a)));
    }
    image.u8(1456, 1);
    const auto info = LqAsyncSampleWaveformInfo::fromStored(image.data());
    EXPECT_EQ(info.sampleKey(), 0xABCD0001u);
    EXPECT_EQ(info.head[0], 1u);
    EXPECT_EQ(info.head[3], 4u);
    for (size_t a = 0; a < 4; ++a)
    {
        EXPECT_EQ(info.outlines[a][0], static_cast<int8_t>(10 + a)) << a;
        EXPECT_EQ(info.outlines[a][359], static_cast<int8_t>(-20 - static_cast<int>(a))) << a;
        EXPECT_EQ(info.outlines[a][1], 0) << a;
    }
    EXPECT_EQ(info.secondChannel, 1);
}

TEST(Quillon2ReadRecords, AFileInfoNamesItsSampleAndCountsItsFrames)
{
    struct Case
    {
        uint8_t stereo;
        uint32_t size;
        uint8_t nameLength;
        const char* name;
        const char* expectedName;
        uint32_t frames;
    };
    // Frames are the size divided by two bytes per sample and channel, rounded down: 400000 gives
    // 100000 in stereo and 200000 in mono, and 7 in stereo gives 7 / 4 = 1. The name ends at the
    // stored length or at a zero, whichever comes first, so length 4 cuts KICK.WAV to KICK.
    const Case cases[] = {
        {1, 400000, 4, "KICK.WAV", "KICK", 100000},
        {0, 400000, 8, "KICK.WAV", "KICK.WAV", 200000},
        {2, 7, 255, "SNARE", "SNARE", 1}, // any flag but 0 is stereo; a zero ends the name
        {0, 0, 0, "HAT", "", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.expectedName);
        RecordImage image(278, Order::Unit);
        image.u32(0, 77).u32(4, 0x11223344).u32(8, 5).u32(12, 6);
        image.u8(16, c.stereo).u32(17, c.size).u8(21, c.nameLength).text(22, c.name);
        const auto info = LqAsyncSampleFsFileInfo::fromStored(image.data());
        EXPECT_EQ(info.node(), 77u);
        EXPECT_EQ(info.sampleKey(), 0x11223344u);
        EXPECT_EQ(info.words[3], 6u);
        EXPECT_EQ(info.size, c.size);
        EXPECT_EQ(info.nameBytes(), c.expectedName);
        EXPECT_EQ(info.frames(), c.frames);
    }
}

TEST(Quillon2ReadRecords, TheSetupsArriveInHostOrder)
{
    RecordImage kit(80, Order::Unit);
    // Sixteen bytes of name, then two runs of sixteen 16-bit values at 16 and 48; 48 + 30 is the
    // last value of the second run, which ends the 80 bytes.
    kit.text(0, "KICK KIT").u16(16, 0x0102).u16(48 + 30, 0x0A0B);
    const auto kitSetup = receiveKitSetup(kit.data(), kit.size());
    ASSERT_TRUE(kitSetup);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(kitSetup->name)), "KICK KIT");
    EXPECT_EQ(kitSetup->firstValues[0], 0x0102);
    EXPECT_EQ(kitSetup->secondValues[15], 0x0A0B);

    RecordImage sound(125, Order::Unit);
    sound.u16(0, 3).u32(2, 0x01020304).text(6, "BASS").u8(22, 2).u8(29, 0xF4);
    // Source 5, slot 3: each source takes 12 bytes and each slot 3, so the depth is at 53 + 60 + 9
    // = 122 and the destination at 124, the record's last byte.
    sound.u16(53 + 12 * 5 + 9, 0x8001).u8(53 + 12 * 5 + 11, 76);
    const auto soundSetup = receiveSoundSetup(sound.data(), sound.size());
    ASSERT_TRUE(soundSetup);
    EXPECT_EQ(soundSetup->track, 3);
    EXPECT_EQ(soundSetup->tags, 0x01020304u);
    EXPECT_EQ(soundSetup->machineType, 2);
    // 0xF4 is 244 unsigned and 244 - 256 = -12 as a signed byte.
    EXPECT_EQ(soundSetup->transpose, -12);
    EXPECT_EQ(soundSetup->modulation[5][3].depth, static_cast<int16_t>(0x8001));
    EXPECT_EQ(soundSetup->modulation[5][3].destination, 76);

    RecordImage fx(4, Order::Unit);
    fx.u32(0, 5);
    EXPECT_EQ(FxSetupRecord::fromStored(fx.data()).routingMask, 5u);
}
} // namespace
} // namespace linqora::quillon2
