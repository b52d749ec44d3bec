// The host's controllers as the unit gets them from the Marrowin: the editor
// core's sender made with the Marrowin's track count, its passes run on the
// test's thread and what it wrote read back.

#include "models/marrowin/model/RealtimeControllers.h"

#include "editor/core/testing/FakeAsyncInterface.h"
#include "editor/core/testing/WireReader.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace linqora::marrowin
{
namespace
{
using Bytes = std::vector<uint8_t>;
using editor_core::AsyncIoProcessor;

struct QuietListener : AsyncIoProcessor::Listener
{
    void asyncDataAvailable() override {}
};

TEST(MarrowinRealtimeControllers, EightTrackBlocksGoOutAndATrackAbove7QueuesNothing)
{
    const struct
    {
        const char* what;
        int track;
        int flag; // 0..3: pressure, mod wheel, pitch bend, breath
        uint16_t value;
        std::vector<std::pair<size_t, uint16_t>> words; // empty: nothing sent; every other byte 0
    } cases[] = {
        {"track 2, the second flag", 2, 1, 0x5A00, {{0, 0x0004}, {22, 2}, {26, 0x5A00}}},
        {"track 0, the first flag", 0, 0, 0x7F00, {{0, 0x0001}, {2, 1}, {4, 0x7F00}}},
        {"track 3, the third flag", 3, 2, 0x3FFE, {{0, 0x0008}, {32, 4}, {38, 0x3FFE}}},
        {"track 7, the fourth flag", 7, 3, 0x0100, {{0, 0x0080}, {72, 8}, {80, 0x0100}}},
        {"track 8", 8, 1, 0x5A00, {}},
        {"track -1", -1, 1, 0x5A00, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        editor_core::testing::FakeAsyncInterface link;
        QuietListener listener;
        AsyncIoProcessor processor(link, listener, {[](int) {}}, kRealtimeControllerTracks);
        processor.queueModulationSourceValue(c.track, c.value, c.flag == 0, c.flag == 1, c.flag == 2, c.flag == 3);
        processor.runPass();

        editor_core::testing::WireReader reader;
        reader.readAll(link.frames());
        const auto sent = reader.transactions();
        if (c.words.empty())
        {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].header.type, editor_core::AsyncObjectType::kRealtimeController);
        Bytes record(kRealtimeControllerRecordBytes, 0);
        for (const auto& [at, word] : c.words)
        {
            record[at] = static_cast<uint8_t>(word >> 8);
            record[at + 1] = static_cast<uint8_t>(word);
        }
        EXPECT_EQ(sent[0].payload, record);
    }
}
} // namespace
} // namespace linqora::marrowin
