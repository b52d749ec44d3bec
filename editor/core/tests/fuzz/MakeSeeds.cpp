// Seeds of the editor core's fuzz targets: transactions as the channels write
// them (a short one, a compressed record of several chunks, parameter values),
// each frame behind its big-endian u16 length as the target reads them; plug-in
// state chunks as the processor writes them.
#include "editor/core/AsyncTransactionChannel.h"
#include "editor/core/LqAsyncRecords.h"
#include "editor/core/PluginStateChunk.h"
#include "editor/core/SynthPluginState.h"
#include "editor/core/testing/ModelRecords.h"

#include "linqora/testing/FuzzSeeds.h"

#include <random>
#include <vector>

namespace
{
using namespace linqora::editor_core;
using namespace linqora::editor_core::testing;

class RecordingLink : public IpcAsyncOutputStream::AsyncInterface
{
public:
    bool write(const void* data, int length) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        frames.push_back(static_cast<uint8_t>(length >> 8));
        frames.push_back(static_cast<uint8_t>(length));
        frames.insert(frames.end(), bytes, bytes + length);
        return true;
    }
    std::vector<uint8_t> frames;
};
} // namespace

int main(int argc, char** argv)
{
    linqora::testsupport::FuzzSeedWriter seeds(argc, argv, LINQORA_FUZZ_SEEDS_DIR);
    const auto seed = [&](const char* name, auto&& write) {
        RecordingLink link;
        {
            IpcAsyncOutputStream stream0(link);
            IpcAsyncOutputStream stream1(link);
            AsyncTransactionChannel channel0(0, false, stream0);
            AsyncTransactionChannel channel1(1, true, stream1);
            write(channel0, channel1);
        }
        seeds.write("TransactionReceiverFuzz", name, link.frames);
    };

    seed("notification", [](auto&, auto& channel1) {
        const std::vector<uint8_t> payload{0, 1, 0, 2, 0, 3, 0, 4};
        channel1.writeTransaction(1, 0x10, 7, 3, payload.data(), static_cast<int>(payload.size()));
    });
    seed("header-only-and-two-words", [](auto&, auto& channel1) {
        channel1.writeHeaderOnlyTransaction(2, 0x42, 9, 0);
        channel1.writeTwoWordTransaction(3, 0x50, 0, 0, 0x01020304, 0x05060708);
    });
    seed("compressed-record", [](auto&, auto& channel1) {
        // Half random, so that the frame still takes several chunks.
        std::vector<uint8_t> record(3000);
        std::mt19937 random(11);
        for (size_t i = 0; i < record.size(); ++i)
            record[i] = i % 2 == 0 ? static_cast<uint8_t>(random()) : static_cast<uint8_t>(i / 64);
        channel1.writeTransaction(4, 0x10, 25, 1, record.data(), static_cast<int>(record.size()));
    });
    seed("long-uncompressed", [](auto& channel0, auto&) {
        std::vector<uint8_t> record(2100);
        for (size_t i = 0; i < record.size(); ++i)
            record[i] = static_cast<uint8_t>(i * 7);
        channel0.writeTransaction(5, 0x10, 4, 2, record.data(), static_cast<int>(record.size()));
    });

    const auto chunk = [&](const char* name, SynthPluginState& state) {
        juce::MemoryBlock block;
        writePluginStateChunk(state, block);
        seeds.write("PluginStateChunkFuzz", name, block.getData(), block.getSize());
    };
    SynthPluginState fresh({33});
    chunk("fresh", fresh);
    SynthPluginState used({33});
    used.setSelectedDeviceName("Pembrak");
    used.setAudioInputRouting(1, 3);
    const uint8_t image[] = {0x4C, 0x51, 0x54, 0x52, 0, 0, 0, 1, 2, 3, 4, 5};
    used.setTotalRecallData(juce::MemoryBlock(image, sizeof image));
    chunk("with-recall-image", used);

    // The typed reads' answers: no encoder of the listings exists on this
    // side, so each is its stored size of named entries, behind the byte
    // that picks the type.
    const auto answer = [&](const char* name, uint8_t pick, size_t bytes) {
        std::vector<uint8_t> seedBytes{pick};
        for (size_t i = 0; i < bytes; ++i)
            seedBytes.push_back(static_cast<uint8_t>(i % 24 < 8 ? "SIM SND "[i % 24] : i % 24 == 20 ? 1 : 0));
        seeds.write("TypedReadFuzz", name, seedBytes);
    };
    answer("pool-listing", 0, LqAsyncSoundPoolListing::kStoredBytes);
    answer("bank-listing", 1, LqAsyncSoundBankListing::kStoredBytes);
    answer("sample-bank-listing", 2, LqAsyncGlobalSampleBankListing::kStoredBytes);
    answer("pattern-settings", 3, PatternSettingsSetup::kStoredBytes);
    answer("total-recall-image", 4, 64);
    answer("session-id", 5, 4);
    return seeds.finish();
}
