/*
 * Drives the effect's audio processor through a rig, and once through the plugin factory, and
 * checks what comes out on every side: host parameters, traces, modulation ranges, and the preset
 * records kept in the session state or sent down the link. The rig starts no decoder thread, so a
 * block handed to privateDataReceived waits until the test itself calls decodePass. Traces and
 * link traffic collect until take() hands them out, which is why several tests take and discard
 * before the step they measure. Changes made to the state are checked only after drainMessages has
 * let the message queue run.
 */
#include "editor/core/link/VostrelIpcMessages.h"
#include "editor/core/link/testsupport/LinkTestSupport.h"
#include "editor/core/processor/MachineParameter.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"
#include "editor/core/testing/WireReader.h"
#include "editor/core/tests/AllocationCounter.h"
#include "foundation/testing/LogCapture.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"
#include "models/solvenarfx/model/Settings.h"
#include "models/solvenarfx/model/SolvenarAudioProcessor.h"
#include "models/solvenarfx/model/Sound.h"
#include "models/solvenarfx/model/data/Serializer.h"
#include "models/solvenarfx/model/data/StorageByteOrder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar;
using Block = usb_audio_packet_device2host_t;
using Bytes = std::vector<uint8_t>;
// Drive's index in preset_t::words, and also the slot number that a modulation pair uses to
// address it.
constexpr int kDriveWord = 3;
// The number getModulationRange takes for Drive. It counts differently from the words: entry 67
// and word 3 are the same parameter.
constexpr int kDriveEntry = 67;
constexpr int kTraceChannels = 7;

// The processor with its traces kept, channel by channel (room reserved, so
// that keeping them allocates nothing).
class TracingProcessor : public SolvenarAudioProcessor
{
public:
    TracingProcessor(Config config, std::shared_ptr<editor_core::PluginState> state,
                     std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                     std::unique_ptr<editor_core::ProcessorDeviceLink> link, Options options)
        : SolvenarAudioProcessor(std::move(config), std::move(state), std::move(preferences), std::move(link),
                                 std::move(options))
    {
        // Up to 64 samples per channel fit without growing, far more than the single sample a
        // decoded block adds here. Without the reserve, the first push_back would allocate and
        // spoil the allocation count of the modulation test.
        for (auto& trace : traces)
            trace.reserve(64);
    }
    std::vector<std::vector<float>> take()
    {
        // Copies the samples instead of moving them out: clear() then leaves each trace its
        // reserved room, so later passes still allocate nothing.
        std::vector<std::vector<float>> taken(traces.begin(), traces.end());
        for (auto& trace : traces)
            trace.clear();
        return taken;
    }

protected:
    // The channel is used as an index without a check, so it has to lie in 0 to 6.
    void publishTrace(int channel, float sample) override { traces[static_cast<size_t>(channel)].push_back(sample); }

private:
    std::array<std::vector<float>, kTraceChannels> traces;
};

using Rig = editor_core::testing::ModelProcessorRig<TracingProcessor, SolvenarPluginState>;

// Builds a rig for product type 36 as a VST3 host would load it. Leaving the decoder thread off
// makes the tests deterministic: decoding happens on the test's own thread, at the moment it asks
// for it.
std::unique_ptr<Rig> makeRig()
{
    SolvenarProcessorOptions options;
    options.startDecoderThread = false;
    return std::make_unique<Rig>(std::make_shared<SolvenarPluginState>(std::set<int>{36}),
                                 Rig::Host{juce::AudioProcessor::wrapperType_VST3}, std::move(options));
}

// Posts a marker behind whatever is already queued and runs the dispatch loop in 5 ms turns until
// the marker has run, so messages posted before the call have been delivered when it returns. It
// has to run on the message thread. The flag is shared with the callback, so it lives as long as
// either side needs it.
void drainMessages()
{
    auto done = std::make_shared<std::atomic<bool>>(false);
    juce::MessageManager::callAsync([done] { done->store(true); });
    while (! done->load())
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
}

// A block as the unit sends it (little-endian fields).
struct BlockBuilder
{
    // Parentheses matter here: they give kBytes zeros, where braces would give a vector of two
    // elements. Fields that a test leaves unset therefore read as 0.
    Bytes bytes = Bytes(Block::kBytes, 0);
    explicit BlockBuilder(int kind)
    {
        bytes[0] = Block::kStartMarker;
        bytes[Block::kKindOffset] = static_cast<uint8_t>(kind);
        bytes[Block::kBytes - 1] = Block::kEndMarker;
    }
    // Writes the low byte first and takes signed or unsigned values alike: -5 becomes FB FF, and
    // 0xF000 becomes 00 F0.
    BlockBuilder& word(size_t at, int value)
    {
        bytes[at] = static_cast<uint8_t>(value & 0xFF);
        bytes[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
        return *this;
    }
    // Four bytes, lowest first: -70000 is 0xFFFEEE90 and is written as 90 EE FE FF.
    BlockBuilder& longWord(size_t at, int64_t value)
    {
        for (size_t i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<uint8_t>((value >> (8 * i)) & 0xFF);
        return *this;
    }
    BlockBuilder& byte(size_t at, int value)
    {
        bytes[at] = static_cast<uint8_t>(value);
        return *this;
    }
    // A pair is one slot byte followed at once by a 16-bit amount, so the amounts are not aligned
    // to even offsets.
    BlockBuilder& pair(int index, int slot, int amount)
    {
        const size_t at = Block::kPairsOffset + static_cast<size_t>(index) * Block::kPairBytes;
        bytes[at] = static_cast<uint8_t>(slot);
        return word(at + 1, amount);
    }
};

// The block queued as the audio side receives it, then one decoder pass.
void decode(SolvenarAudioProcessor& processor, const Bytes& block)
{
    processor.privateDataReceived(block.data(), static_cast<int>(block.size()));
    // The pass has to follow the queueing, since no thread picks the block up in between.
    processor.getFrameDecoder()->decodePass();
}

// The transactions on the record channel the rig's link carried since `from`.
std::vector<editor_core::testing::WireReader::Transaction> recordsSent(Rig& rig)
{
    // Covers what the link carried since the previous take(), so a test that wants only its own
    // records empties the link first.
    editor_core::testing::WireReader reader;
    reader.readAll(rig.link->take());
    return reader.onChannel(1);
}

TEST(FxProcessor, ItsHostParametersAreThePresetsTwoGroupsInRegistrationOrder)
{
    auto rig = makeRig();
    auto& p = *rig->processor;
    EXPECT_EQ(p.getName(), "Solvenar +FX");
    EXPECT_TRUE(p.hasEditor());
    EXPECT_EQ(p.getDeviceInputGain(), 1.0) << "no gain of its own";
    EXPECT_EQ(p.getTransportSyncMode(), 2);
    EXPECT_EQ(p.getDeviceChannelNames(), (juce::StringArray{"FX Send L", "FX Send R"}));

    const auto& parameters = p.getParameters();
    ASSERT_EQ(parameters.size(), 104);
    std::vector<juce::Identifier> ids;
    // The cast is to a reference, so a parameter of another class throws and fails the test
    // instead of being skipped.
    for (auto* parameter : parameters)
        ids.push_back(dynamic_cast<editor_core::MachineParameter&>(*parameter).getIdentifier());
    auto expected = p.getSound().getParameterIds(0);
    const auto second = p.getSound().getParameterIds(1);
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(ids, expected);
    // The expected list comes from the same Sound as the parameters, so a reordering of both would
    // go unnoticed above. These two fixed positions catch it: index 0, and index 54 further in.
    EXPECT_EQ(ids.front(), Preset_DistCircuitSelect);
    EXPECT_EQ(ids[54], Preset_SRR);
}

TEST(FxProcessor, TheBuildsFactoryOpensUnitsOfProtocolVersion114)
{
    foundation::ScopedReportCapture quiet;
    editor_link::testing::LoopbackListener master;
    // The variable carries the listener's port to the factory. It is set just before the call and
    // removed right after, so that later tests in the process do not connect to a listener that is
    // gone.
    const char* variable = editor_link::VostrelIpcMessages::kEngineMasterPortVariable;
    ::setenv(variable, std::to_string(master.port()).c_str(), 1);
    std::unique_ptr<juce::AudioProcessor> made(createPluginFilter());
    ::unsetenv(variable);
    auto* processor = dynamic_cast<SolvenarAudioProcessor*>(made.get());
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(getCompatibleProductTypes(), (std::set<int>{36}));
    auto* client = processor->getDeviceLink().getRemoteDeviceClient();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->getDeviceList()->getSupportedProtocolVersion(), 114);
    EXPECT_NE(std::dynamic_pointer_cast<SolvenarPluginState>(processor->getPluginState()), nullptr);
}

TEST(FxProcessor, TheTrimAndTheChannelModeFollowTheState)
{
    auto rig = makeRig();
    auto& p = *rig->processor;
    // Decibels to a linear factor: -6 gives about 0.501, 0 gives 1 and 12 gives about 3.98.
    for (const double gain : {-6.0, 0.0, 12.0})
    {
        rig->state->setInputTrimGainDb(gain);
        drainMessages();
        EXPECT_FLOAT_EQ(p.getTrimGain(), static_cast<float>(std::pow(10.0, gain / 20.0))) << gain;
    }
    struct Case
    {
        int mode;
        bool midSide;
        int channels;
    };
    // Mid/side is on for modes 1 to 3, and the setting then picks the channels: mode 2 gives 1,
    // mode 3 gives 2, mode 1 gives 0. Mode 0 also gives 0, so only isMidSide tells it from mode 1.
    for (const auto& c : {Case{2, true, 1}, Case{3, true, 2}, Case{1, true, 0}, Case{0, false, 0}})
    {
        rig->state->setIntProperty(ChannelProcessingMode, c.mode);
        drainMessages();
        // -1 is none of the expected values, so a getValue that writes nothing cannot pass.
        int value = -1;
        p.getSettings().getValue(Setting_FxActiveOnChannels, value);
        EXPECT_EQ(value, c.channels) << c.mode;
        EXPECT_EQ(p.isMidSide(), c.midSide) << c.mode;
    }
}

TEST(FxProcessor, ModulationBlocksFeedTheLfosAndTheRanges)
{
    auto rig = makeRig();
    auto& p = *rig->processor;
    // Pairs 0 and 1 both address Drive, to show that amounts on one slot add up. Pairs 2 to 4
    // address slots 48, -1 and 0, which must leave Drive's range alone and must not upset the
    // pass.
    const auto block = BlockBuilder(0)
                           .word(Block::kLfoValueOffsets[0], 300)
                           .word(Block::kLfoValueOffsets[2], -5)
                           .word(Block::kLfoOutputOffsets[1], 32767)
                           .pair(0, kDriveWord, 16384)
                           .pair(1, kDriveWord, 16384)
                           .pair(2, 48, 20000)
                           .pair(3, 0xFF, 20000) // slot -1
                           .pair(4, 0, 20000)
                           .bytes;
    rig->processor->take();
    p.privateDataReceived(block.data(), static_cast<int>(block.size()));
    {
        // Counts the decoder pass alone; queueing the block happens before the counter exists.
        editor_core::testing::AllocationCounter allocations;
        p.getFrameDecoder()->decodePass();
        EXPECT_EQ(allocations.count(), 0u);
    }
    EXPECT_EQ(p.getLfoValue(0), 300);
    EXPECT_EQ(p.getLfoValue(2), -5);
    const auto traces = rig->processor->take();
    const float scale = p.getFadeValue();
    // LFO 1 goes to channel 4 and LFO 0 to channel 3. An output of 32767 is full scale, so the
    // sample is exactly the fade value; LFO 0 was left at 0 and still yields one sample.
    EXPECT_EQ(traces[4], std::vector<float>{scale});
    EXPECT_EQ(traces[3], std::vector<float>{0.0f});
    EXPECT_TRUE(traces[6].empty()) << "no gate in a modulation block";

    // Two pairs on Drive's word add up to 1.00006, clamped to 1.
    EXPECT_EQ(p.getModulationRange(kDriveEntry), std::make_pair(0.0f, 1.0f));
    // Slot 0 received 20000 in the block above, so a lookup that wrongly fell back to slot 0 could
    // show up here as a range other than zero.
    EXPECT_EQ(p.getModulationRange(131), std::make_pair(0.0f, 0.0f)) << "a settings entry has no slot";
    EXPECT_EQ(p.getModulationRange(500), std::make_pair(0.0f, 0.0f)) << "entry 0";

    // After a read the next range starts from 0.
    decode(p, BlockBuilder(0).pair(0, kDriveWord, 9830).bytes);
    // The result is kept in a variable because reading resets the range: a second call for the
    // other end would find it empty. 9830 is about 0.3 of 32767, and the lower end stays at 0
    // because the range includes the unmodulated value.
    const auto up = p.getModulationRange(kDriveEntry);
    EXPECT_EQ(up.first, 0.0f);
    EXPECT_NEAR(up.second, 0.3f, 1e-4f);
    decode(p, BlockBuilder(0).pair(0, kDriveWord, -9830).bytes);
    const auto down = p.getModulationRange(kDriveEntry);
    EXPECT_NEAR(down.first, -0.3f, 1e-4f);
    EXPECT_EQ(down.second, 0.0f);
    // A block of another kind receives nothing; the read's reset empties it.
    decode(p, BlockBuilder(2).bytes);
    EXPECT_EQ(p.getModulationRange(kDriveEntry), std::make_pair(0.0f, 0.0f));
}

TEST(FxProcessor, EveryKindFeedsTheCommonTracesAndOnlyTheGateReachesChannelSix)
{
    auto rig = makeRig();
    auto& p = *rig->processor;
    const float s = p.getFadeValue();
    // Fields set alike for each kind. The offset of 6 bytes is control input 3 at two bytes an
    // input, and -32767 is used because it scales to exactly -1.
    const auto common = [](int kind) {
        return BlockBuilder(kind)
            .word(Block::kFollowerOffset, 16384)
            .word(Block::kEnvelopeOffset, -32767)
            .word(Block::kControlInputOffset + 6, 0xF000)
            .byte(Block::kStatusOffset, 0x81);
    };
    // The gate is a 32-bit value: 1073741824 is 2^30, half of the signed range, hence the 0.5
    // expected on channel 6.
    const auto dynamics = common(1)
                              .longWord(Block::kBassSampleOffsets[0], -70000)
                              .longWord(Block::kBassSampleOffsets[1], 123456)
                              .word(Block::kGainReductionOffset, -77)
                              .longWord(Block::kGateOffset, 1073741824)
                              .bytes;
    struct Case
    {
        const char* what;
        Bytes block;
        std::vector<float> gate;
    };
    // Kind 1 comes first on purpose: the blocks after it hold zeros where it held the bass samples
    // and the gain reduction, so the checks behind the loop also show that other kinds leave those
    // values alone.
    const Case cases[] = {
        {"kind 1", dynamics, {0.5f * s}},
        {"kind 0", common(0).bytes, {}},
        {"kind 2", common(2).bytes, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Discards earlier samples, so that each trace compared below holds just those of this
        // block.
        rig->processor->take();
        decode(p, c.block);
        const auto traces = rig->processor->take();
        EXPECT_EQ(traces[0], std::vector<float>{-s});
        EXPECT_NEAR(traces[1].at(0), 0.50002f * s, 1e-4f);
        EXPECT_EQ(traces[2], std::vector<float>{s}) << "the trigger bit";
        EXPECT_EQ(traces[6], c.gate);
        // The status byte is read as signed, 0x81 being -127, while the control input below stays
        // unsigned: 0xF000 is 61440, not a negative level.
        EXPECT_EQ(p.getStatusBits(), static_cast<int8_t>(0x81));
        EXPECT_EQ(p.getControlInputLevel(3), 0xF000);
    }
    EXPECT_EQ(p.getBassSample(0), -70000);
    EXPECT_EQ(p.getBassSample(1), 123456);
    EXPECT_EQ(p.getGainReduction(), -77);
}

TEST(FxProcessor, ACaptureIsOneCurrentPresetRecordThatARestoreSendsBack)
{
    auto rig = makeRig();
    auto& p = *rig->processor;
    preset_t preset{};
    std::memcpy(preset.name, "Room", 4);
    preset.words[kDriveWord] = 0x2000;
    p.getSound().updateFromDevice(preset);
    p.getSettings().setValueFromMachine(Settings_Active, 1, false);
    rig->state->captureTotalRecallState();
    EXPECT_TRUE(rig->state->getBoolProperty(EffectActive, false));

    juce::MemoryBlock image;
    ASSERT_TRUE(image.fromBase64Encoding(rig->state->getPresetData()));
    ASSERT_EQ(image.getSize(), 304u);
    const Bytes captured(static_cast<const uint8_t*>(image.getData()),
                         static_cast<const uint8_t*>(image.getData()) + image.getSize());
    EXPECT_EQ(std::string(captured.begin(), captured.begin() + 4), "RTKP") << "the unit's byte order";
    // Copied into a real record before use, since the byte vector promises no alignment for its
    // fields. The swap then turns the unit's byte order into the host's, in place, before any
    // field is compared.
    Preset_storage_container record{};
    std::memcpy(&record, captured.data(), sizeof record);
    Solvenar::byteSwapPresetRecord(record, record, false);
    EXPECT_EQ(record.header.magic, kPresetTag);
    // The length leaves out 8 of the image's 304 bytes.
    EXPECT_EQ(record.header.length, 296u);
    EXPECT_EQ(record.header.version, 6u);
    EXPECT_EQ(Serializer::test(record), kRecordValid) << "its checksum";

    // Blanks the preset, so that the 0x2000 found below can only come from the restore. The link
    // is emptied next for the same reason.
    p.getSound().updateFromDevice(preset_t{});
    rig->link->take();
    ASSERT_TRUE(rig->state->restoreTotalRecallState());
    int drive = 0;
    p.getSound().getValue(Preset_DistDrive, drive);
    EXPECT_EQ(drive, 0x2000) << "the editor shows the restored preset";
    const auto sent = recordsSent(*rig);
    ASSERT_FALSE(sent.empty());
    // Command 16 with type 3 writes the preset. The payload must equal the captured image byte for
    // byte, checksum included.
    EXPECT_EQ(sent.back().header.cmd, 16);
    EXPECT_EQ(sent.back().header.type, 3);
    EXPECT_EQ(sent.back().expanded(), captured);
}

TEST(FxProcessor, AnOpeningRestoresOnlyAWholeCheckedImageThatReachedTheUnit)
{
    auto rig = makeRig();
    auto& p = *rig->processor;
    preset_t preset{};
    preset.words[kDriveWord] = 0x2000;
    preset.words[kFirstChainWord] = 4; // behind the cut below
    const auto record = Solvenar::writePresetRecord(preset);
    // Encodes the first `size` bytes of the record, so `size` must not exceed the record's own.
    const auto image = [&](size_t size) { return juce::MemoryBlock(&record, size).toBase64Encoding(); };
    struct Case
    {
        const char* what;
        juce::String data;
        bool refusing;
        bool restored;
    };
    // Failures follow a success and a success follows the failures, so a result left over from the
    // opening before would be caught in both directions.
    const Case cases[] = {
        {"a whole image", image(sizeof record), false, true},
        {"no image", {}, false, false},
        {"not base-64", "142.broken", false, false},
        {"cut short, the padding fails the checksum", image(200), false, false},
        {"a write that fails", image(sizeof record), true, false},
        {"whole again", image(sizeof record), false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        foundation::testing::LogCapture log;
        rig->state->setPresetData(c.data);
        // Set before the opening, because the restore is written to the link inside deviceOpened,
        // and lifted before the device is closed.
        rig->link->refusing = c.refusing;
        p.deviceOpened();
        rig->link->refusing = false;
        EXPECT_EQ(p.isPresetRestored(), c.restored) << "each opening answers for itself";
        p.deviceClosed();
    }
}
} // namespace
} // namespace linqora::solvenarfx
