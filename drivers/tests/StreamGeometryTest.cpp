/*
 * Checks the numbers that a stream engine derives from a unit's product type: packet bytes, frames
 * per packet, packets per transfer, alternate settings and channel positions. The geometry tests
 * build engines without a transport, so only arithmetic runs. The settings tests start a fake unit
 * and compare the engine's fields with the control requests the fake logged. Applying settings is
 * checked as a sequence: a refused combination sends nothing, while a request that fails midway
 * leaves some fields new and others old. The last test changes the transfer timing and reads the
 * tasks queued around it.
 */
#include "DriverTestSupport.h"

#include "drivers/StreamSettings.h"
#include "drivers/UnitStreamEngine.h"
#include "foundation/ProductTypes.h"

#include <gtest/gtest.h>

namespace linqora::driver
{
using namespace linqora;
using namespace linqora::kmdf;
using testing::UnitFixture;
using usb::FakeUsbDevice;

namespace
{
// 0xFF marks an unused slot. Tests compare whole maps, so the slots behind the entries must hold
// 0xFF and not zero, because 0x00 is a channel id in its own right.
constexpr ChannelMap kEmpty{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// Writes the entries from slot 0 on and leaves the rest at 0xFF. The list may have at most eight
// entries, since the index is not checked against the map's size.
ChannelMap map(std::initializer_list<uint8_t> entries)
{
    ChannelMap m = kEmpty;
    size_t i = 0;
    for (uint8_t e : entries)
        m[i++] = e;
    return m;
}

struct GeometryCase
{
    int productType;
    EndpointPlan plan;
    uint32_t in, out, inPacketBytes, outPacketBytes, inFrames, outFrames, inPackets, outPackets, privateOut;
};

TEST(StreamGeometry, PacketSizesFramesAndPacketsPerTransferOfGenerations2And3)
{
    // The last two numbers of an endpoint are its largest packet in bytes and its packets per
    // millisecond, so 3 ms give 24 packets. Input: 1024 bytes less a 4-byte header hold seven
    // frames of 36 × 4 = 144 bytes. Output: 158 less 102 hold seven frames of 2 × 4 bytes. The
    // expected 6 is one less in both, as room for one frame stays free.
    const EndpointPlan gen3{{0, 0x81, 1024, 8}, {1, 0x01, 158, 8}, {}};
    // Generation 2 packets take 32 + 7 × channels × 4 bytes: 20 inputs give 592 and 8 outputs 256.
    // The 42-channel inputs are an exception: the formula would give 1208, but 1012 is expected
    // with the frame count still 7. The 21 packets are 3 × 48 / 7 = 20 in whole numbers, plus one.
    const GeometryCase cases[] = {
        {11, {}, 4, 4, 144, 144, 7, 7, 21, 21, 4},     {14, {}, 12, 2, 368, 88, 7, 7, 21, 21, 4},
        {17, {}, 8, 6, 256, 200, 7, 7, 21, 21, 4},     {20, {}, 12, 12, 368, 368, 7, 7, 21, 21, 4},
        {33, {}, 20, 8, 592, 256, 7, 7, 21, 21, 4},    {39, {}, 42, 8, 1012, 256, 7, 7, 21, 21, 4},
        {42, {}, 42, 8, 1012, 256, 7, 7, 21, 21, 4},   {44, gen3, 36, 2, 1024, 158, 6, 6, 24, 24, 2},
        // Outside the streaming table: the third generation's rules, no channels.
        {0, {}, 0, 0, 0, 0, 0, 0, 0, 0, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.productType);
        auto engine = createUnitStreamEngine(c.productType, nullptr, nullptr, c.plan);
        ASSERT_TRUE(engine);
        EXPECT_EQ(engine->inChannels, c.in);
        EXPECT_EQ(engine->outChannels, c.out);
        EXPECT_EQ(engine->inPacketBytes, c.inPacketBytes);
        EXPECT_EQ(engine->outPacketBytes, c.outPacketBytes);
        EXPECT_EQ(framesPerPacket(*engine, StreamDirection::Input), c.inFrames);
        EXPECT_EQ(framesPerPacket(*engine, StreamDirection::Output), c.outFrames);
        EXPECT_EQ(engine->inPacketsPerTransfer, c.inPackets);
        EXPECT_EQ(engine->outPacketsPerTransfer, c.outPackets);
        EXPECT_EQ(engine->privateOutBytesPerFrame, c.privateOut);
        EXPECT_EQ(engine->inBitDepth, 32u);
        EXPECT_EQ(engine->outBitDepth, 32u);
        EXPECT_EQ(engine->msPerTransfer, 3u);
        EXPECT_EQ(engine->numTransfers, 3u);
        EXPECT_EQ(engine->initialPrepareCount, 4u);
        EXPECT_EQ(engine->osVersion, 0u);
        // Compared without a tolerance, so the engine must hold the very double that this
        // expression yields, about 20833.33 ns.
        EXPECT_EQ(engine->samplePeriodNs, 1e9 / 48000.0);
        EXPECT_TRUE(engine->format);
    }
}

TEST(StreamGeometry, PacketSizesOfGeneration1AndTransferLengthsPerMode)
{
    // One engine serves the whole table, so setStreamChannels must work out both sizes afresh from
    // the bit depths set just before it, with nothing carried over from the previous row.
    UnitStreamEngine engine(2, nullptr, nullptr, {});
    struct Case
    {
        // A size is a header of 6 bytes for input or 104 for output, plus 49 frames. 8 inputs at
        // 16 bit give 6 + 49 × 8 × 2 = 790, 6 outputs at 24 bit give 104 + 49 × 6 × 3 = 986, and
        // no channels leave the bare header.
        uint32_t inBits, outBits, in, out, inBytes, outBytes;
    } cases[] = {{16, 16, 8, 2, 790, 300}, {24, 24, 6, 6, 888, 986}, {16, 24, 0, 0, 6, 104}, {24, 16, 2, 4, 300, 496}};
    for (const auto& c : cases)
    {
        engine.inBitDepth = c.inBits;
        engine.outBitDepth = c.outBits;
        setStreamChannels(engine, c.in, c.out);
        EXPECT_EQ(engine.inPacketBytes, c.inBytes);
        EXPECT_EQ(engine.outPacketBytes, c.outBytes);
    }
    // The frame count is 48 although the sizes above leave room for 49.
    EXPECT_EQ(framesPerPacket(engine, StreamDirection::Input), 48u);
    UnitStreamEngine generation2(33, nullptr, nullptr, {});
    UnitStreamEngine generation3(44, nullptr, nullptr, {{0, 0x81, 1024, 8}, {1, 0x01, 158, 4}, {}});
    // Generation 1 uses one packet per millisecond. Generation 2 fits ms × 48 frames into 7-frame
    // packets and adds one: 1 ms gives 6 + 1 = 7, 5 ms gives 34 + 1 = 35. Generation 3 multiplies
    // each endpoint's own rate; the plan above has 8 for input and 4 for output, so a count shared
    // by both directions would show.
    for (uint32_t ms = 1; ms <= 5; ++ms)
    {
        engine.msPerTransfer = generation2.msPerTransfer = generation3.msPerTransfer = ms;
        EXPECT_EQ(packetsPerTransfer(engine, StreamDirection::Output), ms);
        EXPECT_EQ(packetsPerTransfer(generation2, StreamDirection::Input), ms * 48 / 7 + 1);
        EXPECT_EQ(packetsPerTransfer(generation3, StreamDirection::Input), 8 * ms);
        EXPECT_EQ(packetsPerTransfer(generation3, StreamDirection::Output), 4 * ms);
    }
}

TEST(StreamGeometry, Generation3PacketsTooSmallForAFrameCarryNone)
{
    struct Case
    {
        // Room for exactly one frame gives 0 and room for two gives 1, because one frame's space
        // is held back. 3 and 101 bytes are one short of the 4- and 102-byte headers, where an
        // unsigned subtraction would wrap to a huge count. Zero channels must not lead to a
        // division by zero.
        uint16_t inMax, outMax;
        uint32_t in, out, inFrames, outFrames;
    } cases[] = {{1024, 158, 36, 2, 6, 6}, {4 + 36 * 4, 102 + 2 * 4, 36, 2, 0, 0}, {3, 101, 36, 2, 0, 0},
                 {1024, 158, 0, 0, 0, 0}, {4 + 2 * 36 * 4, 102 + 2 * 8, 36, 2, 1, 1}};
    for (const auto& c : cases)
    {
        UnitStreamEngine engine(44, nullptr, nullptr, {{0, 0x81, c.inMax, 8}, {1, 0x01, c.outMax, 8}, {}});
        setStreamChannels(engine, c.in, c.out);
        EXPECT_EQ(framesPerPacket(engine, StreamDirection::Input), c.inFrames) << c.inMax;
        EXPECT_EQ(framesPerPacket(engine, StreamDirection::Output), c.outFrames) << c.outMax;
    }
}

TEST(StreamSettings, AlternateSettingsChannelCountsAndPositions)
{
    // Bit depth 16: 0 2 4 6 8 channels -> 1 2 4 5 6; 24: 1 3 5 7, 8 refused.
    const std::pair<uint32_t, std::optional<uint8_t>> sixteen[] = {{0, 1}, {2, 2}, {4, 4}, {6, 5}, {8, 6}};
    // An empty optional means that no alternate setting carries the combination. Zero channels
    // still map to setting 1 at either depth, not to 0.
    const std::pair<uint32_t, std::optional<uint8_t>> twentyFour[] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, {}}};
    for (auto [channels, alt] : sixteen)
        EXPECT_EQ(generation1AlternateSetting(16, channels), alt) << channels;
    for (auto [channels, alt] : twentyFour)
        EXPECT_EQ(generation1AlternateSetting(24, channels), alt) << channels;
    for (uint32_t odd : {1u, 3u, 7u})
        EXPECT_FALSE(generation1AlternateSetting(16, odd));
    EXPECT_FALSE(generation1AlternateSetting(32, 2));
    EXPECT_FALSE(generation1AlternateSetting(16, 10));

    // 0xFE is a filler that takes up a channel's place, so it counts here, unlike 0xFF.
    EXPECT_EQ(channelMapCount(map({0x80, 0xFE, 0x81})), 3u);
    // Pairing makes an odd count even by turning the first free slot into a filler: three entries
    // become four. An even map comes back unchanged.
    EXPECT_EQ(pairChannelMap(map({0x80, 0x81, 0x82})), map({0x80, 0x81, 0x82, 0xFE}));
    EXPECT_EQ(pairChannelMap(map({0x80, 0x81})), map({0x80, 0x81}));
    // The first free slot lies in the middle, so the filler goes there and not behind 0x82, and
    // the channels keep their slots.
    ChannelMap holey = map({0x80, 0xFF, 0x81, 0x82});
    EXPECT_EQ(pairChannelMap(holey), map({0x80, 0xFE, 0x81, 0x82}));

    // Position 0 means that this product type has no such channel in this direction, so real
    // positions count from 1. The id alone does not decide: input 0xA1 is position 1 on type 2 but
    // 0 on type 33.
    struct PositionCase
    {
        int type;
        StreamDirection direction;
        uint8_t id;
        uint8_t position;
    } positions[] = {
        {2, StreamDirection::Input, 0xA1, 1},  {2, StreamDirection::Input, 0x83, 5},  {5, StreamDirection::Input, 0xC1, 7},
        {2, StreamDirection::Input, 0xA0, 0},  {2, StreamDirection::Output, 0x21, 1}, {5, StreamDirection::Output, 0x03, 5},
        {2, StreamDirection::Output, 0x04, 0}, {8, StreamDirection::Input, 0x87, 9},  {8, StreamDirection::Input, 0x88, 0},
        {8, StreamDirection::Output, 0x46, 2}, {8, StreamDirection::Output, 0x47, 3}, {8, StreamDirection::Output, 0x07, 11},
        {8, StreamDirection::Output, 0x20, 0}, {33, StreamDirection::Input, 0xA1, 0},
    };
    for (const auto& p : positions)
        EXPECT_EQ(channelPosition(p.type, p.direction, p.id), p.position) << p.type << " " << int(p.id);
    // A filler yields no position, so the result can be shorter than the map's count: 0x21 gives
    // 1, 0x00 gives 4 and 0xFE adds nothing.
    EXPECT_EQ(channelPositions(8, StreamDirection::Output, map({0x21, 0x00, 0xFE})), (std::vector<uint8_t>{1, 4}));

    // Only the first four characters form the number: 0123 is read as 123, and the text behind it
    // is ignored although it goes on with a digit.
    const uint8_t version[16] = {'0', '1', '2', '3', '1', '.', '3', '0'};
    EXPECT_EQ(parseOsVersionNumber(version), 123u);
    const uint8_t noNumber[16] = {'v', '1'};
    EXPECT_FALSE(parseOsVersionNumber(noNumber));
}

struct Generation1Case
{
    const char* what;
    int productType;
    const char* osVersion;
    StreamSettings unitSettings;
    StreamSettings applied;
    uint32_t in, out, inAlt, outAlt;
};

TEST(StreamSettings, Generation1UnitsStartWithTheirOwnSettingsOrTheDefaults)
{
    // The depths are listed output first, then input. Equal values hide that here, but swapping
    // them in a row such as 16, 24 would test the wrong direction.
    const StreamSettings four{map({0x80, 0x81, 0x82}), map({0x20, 0x21, 0x00, 0x01}), 16, 16};
    const StreamSettings fourPaired{map({0x80, 0x81, 0x82, 0xFE}), map({0x20, 0x21, 0x00, 0x01}), 16, 16};
    // 16-bit output, 24-bit input.
    const StreamSettings deep{map({0xA0, 0xA1, 0x80, 0x81, 0x82, 0x83}), map({0x20, 0x21}), 16, 24};
    // The version decides whether the unit's own settings are kept: 164 is enough for type 2 and
    // 163 too low for type 5, while type 8 accepts 116 and not 115. With `deep`, six inputs at 24
    // bit lead to setting 7 and two outputs at 16 bit to setting 2.
    const Generation1Case cases[] = {
        {"version 164 keeps the unit's maps, paired", 2, "0164", four, fourPaired, 4, 4, 4, 4},
        {"version 163 takes the defaults", 5, "0163", four, defaultStreamSettings(), 2, 2, 2, 2},
        {"type 8 needs only version 116", 8, "0116", deep, deep, 6, 2, 7, 2},
        {"type 8 before version 116", 8, "0115", deep, defaultStreamSettings(), 2, 2, 2, 2},
        {"a version that is no number", 2, "v1.0", four, defaultStreamSettings(), 2, 2, 2, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The fake gets its version, maps and depths before the unit starts, because the start is
        // what reads them.
        UnitFixture unit({.productType = c.productType}, [&](FakeUsbDevice& usb) {
            usb.withUnit([&](FakeUsbDevice::UnitState& state) {
                state.osVersion = FakeUsbDevice::osVersionText(c.osVersion);
                state.channelMap = {c.unitSettings.inChannelMap, c.unitSettings.outChannelMap};
                state.bitDepth = {static_cast<uint8_t>(c.unitSettings.inBitDepth),
                                  static_cast<uint8_t>(c.unitSettings.outBitDepth)};
            });
        });
        ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
        UnitStreamEngine& engine = unit.engine();
        EXPECT_EQ(engine.inChannelMap, c.applied.inChannelMap);
        EXPECT_EQ(engine.outChannelMap, c.applied.outChannelMap);
        EXPECT_EQ(engine.inBitDepth, c.applied.inBitDepth);
        EXPECT_EQ(engine.outBitDepth, c.applied.outBitDepth);
        EXPECT_EQ(engine.inChannels, c.in);
        EXPECT_EQ(engine.outChannels, c.out);
        EXPECT_EQ(engine.inAltSetting, c.inAlt);
        EXPECT_EQ(engine.outAltSetting, c.outAlt);
        EXPECT_EQ(engine.privateOutBytesPerFrame, 2u);
        // What the unit was told, in order: maps, then bit depths.
        std::vector<usb::SetupPacket> sets;
        for (const auto& r : unit.usb->controlLog())
            if (r.setup.bmRequestType == 0x41)
                sets.push_back(r.setup);
        // Request 1 carries an 8-byte map and request 0 a bit depth in its value field; index 0
        // stands for input and 1 for output. The count is exact, so an additional request of this
        // type during the start fails the test.
        ASSERT_EQ(sets.size(), 4u);
        EXPECT_EQ(sets[0], (usb::SetupPacket{0x41, 1, 0, 0, 8}));
        EXPECT_EQ(sets[1], (usb::SetupPacket{0x41, 1, 0, 1, 8}));
        EXPECT_EQ(sets[2], (usb::SetupPacket{0x41, 0, static_cast<uint16_t>(c.applied.inBitDepth), 0, 0}));
        EXPECT_EQ(sets[3], (usb::SetupPacket{0x41, 0, static_cast<uint16_t>(c.applied.outBitDepth), 1, 0}));
        // The unit ends up with the applied map, so falling back to the defaults also overwrites
        // the map it had stored.
        EXPECT_EQ(unit.usb->unit().channelMap[0], c.applied.inChannelMap);
    }
}

// Writes one number per notification, so that a test can compare kind, order and count in a single
// vector. The tests here look for 5, a channel map change, and 3, a latency change.
class RecordingSubscriber : public UsbMessageSubscriber
{
public:
    void onChannelMapChanged() override { codes.push_back(5); }
    void onDeviceNameChanged() override { codes.push_back(6); }
    void onWakeupFromSleepMode() override { codes.push_back(2); }
    void onLatencyChanged() override { codes.push_back(3); }
    std::vector<int> codes;
};

TEST(StreamSettings, RefusedCombinationsSendNothingAndFailuresKeepWhatWasStored)
{
    UnitFixture unit({.productType = 2});
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    UnitStreamEngine& engine = unit.engine();
    RecordingSubscriber subscriber;
    engine.addSubscriber(&subscriber);
    // Taken after the start, which sends requests of its own, so that an unchanged count below
    // proves the refusals sent nothing.
    const size_t requests = unit.usb->controlLog().size();

    const StreamSettings refused[] = {
        {map({0x80, 0x81, 0x82, 0x83, 0xC0, 0xC1, 0xA0, 0xA1}), map({0x20, 0x21}), 16, 24}, // 24 bit, 8 channels
        {map({0x80, 0x81, 0x82}), map({0x20, 0x21}), 16, 16},                               // odd count
        {map({0x80, 0x81}), map({0x20, 0x21}), 16, 20},                                     // no such depth
        {map({0x80, 0x81}), map({0x20}), 32, 16},
    };
    for (const auto& settings : refused)
        EXPECT_FALSE(applyStreamSettings(engine, settings));
    EXPECT_EQ(unit.usb->controlLog().size(), requests);
    EXPECT_EQ(engine.inChannels, 2u);

    // 8 input channels at 16 bit are fine: 790-byte packets, setting 6.
    const StreamSettings eight{map({0x80, 0x81, 0x82, 0x83, 0xC0, 0xC1, 0xA0, 0xA1}), map({0x20, 0x21, 0x00, 0x01}), 16,
                               16};
    ASSERT_TRUE(applyStreamSettings(engine, eight));
    EXPECT_EQ(engine.inPacketBytes, 790u);
    EXPECT_EQ(engine.inAltSetting, 6u);
    EXPECT_EQ(subscriber.codes, std::vector<int>{5});

    // The unit refuses the output bit depth: the maps and depths stored before
    // stay, the alternate settings and the format object are the old ones.
    AudioFormat* format = engine.format.get();
    unit.usb->failControl(0x41, 0, FakeUsbDevice::Failure::Stall);
    // Six inputs at 24 bit would use alternate setting 7. When the depth request fails, the map,
    // depth, channel count and packet size (888 bytes) are already the new ones, but the setting
    // is still the 6 of `eight`, and the subscriber hears nothing.
    const StreamSettings six{map({0x80, 0x81, 0x82, 0x83, 0xC0, 0xC1}), map({0x20, 0x21}), 24, 24};
    EXPECT_FALSE(applyStreamSettings(engine, six));
    EXPECT_EQ(engine.inChannelMap, six.inChannelMap);
    EXPECT_EQ(engine.inBitDepth, 24u);
    EXPECT_EQ(engine.inChannels, 6u);
    EXPECT_EQ(engine.inPacketBytes, 6u * 3 * 49 + 6);
    EXPECT_EQ(engine.inAltSetting, 6u);
    EXPECT_EQ(engine.format.get(), format);
    EXPECT_EQ(subscriber.codes, std::vector<int>{5});
    // The engine was given a plain pointer and outlives the subscriber, which is declared later
    // and so destroyed first. It has to be unregistered before the scope ends.
    engine.removeSubscriber(&subscriber);

    // Generation 2 takes no stream settings at all.
    auto generation2 = createUnitStreamEngine(33, unit.context().transport.get(), nullptr, {});
    ASSERT_TRUE(generation2);
    EXPECT_FALSE(applyStreamSettings(*generation2, defaultStreamSettings()));
    EXPECT_FALSE(readStreamSettings(*generation2));
}

// Never finishes, so tasks queued behind it stay in the engine's list, where the test can read
// their order.
class HeldTask : public StreamTask
{
public:
    const char* name() const override { return "Held"; }
    void run(UnitStreamEngine&) override {}
    bool isFinished() const override { return false; }
};

TEST(ReconfigureTransfers, ChangesTheTransfersAndRestartsAStreamThatRuns)
{
    auto engine = createUnitStreamEngine(33, nullptr, nullptr, {});
    ASSERT_TRUE(engine);
    RecordingSubscriber subscriber;
    engine->addSubscriber(&subscriber);

    EXPECT_TRUE(reconfigureTransfers(*engine, 3, 3)); // the current values: nothing happens
    EXPECT_TRUE(subscriber.codes.empty());

    EXPECT_TRUE(reconfigureTransfers(*engine, 1, 4)); // idle: no stream tasks
    EXPECT_EQ(engine->msPerTransfer, 1u);
    EXPECT_EQ(engine->numTransfers, 4u);
    EXPECT_EQ(engine->inPacketsPerTransfer, 7u);
    EXPECT_EQ(engine->outPacketsPerTransfer, 7u);
    EXPECT_EQ(subscriber.codes, std::vector<int>{3});

    // Streaming (a settings hold): stop, change, start, in that order.
    engine->settingsHolds = 1;
    // This engine has no transport and cannot really stream, so the hold count alone makes it look
    // busy. The task in front keeps the queued stop and start from running.
    ASSERT_TRUE(addTask(*engine, std::make_unique<HeldTask>()));
    EXPECT_TRUE(reconfigureTransfers(*engine, 5, 2));
    ASSERT_EQ(engine->tasks.size(), 3u);
    EXPECT_STREQ(engine->tasks[1]->name(), "StopAudioTask");
    EXPECT_STREQ(engine->tasks[2]->name(), "StartAudioTask");
    // 5 × 48 / 7 is 34, plus one is 35. The count is already new while the start task still waits.
    EXPECT_EQ(engine->outPacketsPerTransfer, 5u * 48 / 7 + 1);
    EXPECT_EQ(subscriber.codes, (std::vector<int>{3, 3}));
    engine->removeSubscriber(&subscriber);
}
} // namespace
} // namespace linqora::driver
