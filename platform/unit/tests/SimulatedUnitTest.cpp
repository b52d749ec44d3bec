/*
 * Drives a simulated USB audio unit by hand and checks what a host sees of it: control answers,
 * audio in both directions, private bytes, bulk packets, injected errors and re-attachment. A Wire
 * holds one generation's packet geometry; makeIn and makeOut build transfers from it and
 * inputSample reads samples back, so one test body can serve several generations. The common path
 * is to configure, submit, move the clock by a counted number of frames and compare the transfer
 * with the unit's report. Input is submitted ahead of output, because output frame 0 is expected
 * at input frame 0. Time moves when a test moves it, so completions are asserted to the exact
 * frame.
 */
#include "platform/unit/SimulatedUnit.h"

#include "foundation/ProductTypes.h"
#include "platform/kmdf/Driver.h"
#include "platform/unit/tests/UnitTestHost.h"
#include "platform/usb/UsbTarget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <set>

namespace linqora::unit
{
namespace
{
using namespace testing;
using kmdf::STATUS_DEVICE_NOT_CONNECTED;
using kmdf::STATUS_SUCCESS;
using kmdf::STATUS_UNSUCCESSFUL;

// ---- the driver's view of each generation's packets, written from the layouts ----

struct Wire
{
    // Becomes the suffix of a parameterised test's name, so among the instantiated wires it must
    // be unique and keep to letters, digits and underscores, as GoogleTest demands.
    const char* label;
    // Picks the unit's configuration through configOf. In makeOut it also picks the byte order: 33
    // is written big-endian.
    int productType;
    // Isochronous transfers carry a length and an offset per packet; the others are one plain
    // buffer with a packet at each multiple of the packet size. inputSample also takes the byte
    // order from this flag.
    bool iso;
    uint32_t inPacketsPerTransfer;
    uint32_t inPacketRoom;  // the driver's input packet size
    uint32_t inFramesPerPacket;
    uint32_t inHeader;
    uint32_t inSlots;
    uint32_t inSampleBytes;
    uint32_t outPacketsPerTransfer;
    uint32_t outPacketRoom;
    uint32_t outFramesPerPacket;
    uint32_t outHeader;
    // The private bytes lie inside the output header, one group per frame from this offset on, so
    // they must end before the samples start: gen1 uses 6 + 48 * 2 = 102 of 104 bytes, gen2 4 + 7
    // * 4 = 32 of 32.
    uint32_t outPrivateOffset;
    uint32_t outSlots;
    uint32_t outSampleBytes;
    uint32_t privateBytesPerFrame;

    // Gives 3 * 48 = 144 for gen1, 21 * 7 = 147 for gen2 and 24 * 6 = 144 for gen3. Tests use it
    // as the number of clock frames one input transfer lasts.
    uint32_t inFramesPerTransfer() const { return inPacketsPerTransfer * inFramesPerPacket; }
    uint32_t outFramesPerTransfer() const { return outPacketsPerTransfer * outFramesPerPacket; }
    // The bytes a packet really fills, which can be fewer than its room: gen1 fills 6 + 48 * 2 * 2
    // = 198 of 202.
    uint32_t inPacketLength() const { return inHeader + inFramesPerPacket * inSlots * inSampleBytes; }
};

// Torvasse with its default maps (two channels each way at 16 bit), the
// Pembrak, the Kestrune; 3 ms transfers.
const Wire kGen1{"gen1", 8, true, 3, 202, 48, 6, 2, 2, 3, 300, 48, 104, 6, 2, 2, 2};
// Both packet sizes are filled to the last byte: 32 + 7 * 20 * 4 = 592 in and 32 + 7 * 8 * 4 = 256
// out.
const Wire kGen2{"gen2", 33, false, 21, 592, 7, 32, 20, 4, 21, 256, 7, 32, 4, 8, 4, 4};
// Packets leave a gap in both directions: 4 + 6 * 36 * 4 = 868 of 1024 in, 102 + 6 * 2 * 4 = 150
// of 158 out. Stepping by length instead of by room would therefore read the wrong bytes from the
// second packet on.
const Wire kGen3{"gen3", 44, true, 24, 1024, 6, 4, 36, 4, 24, 158, 6, 102, 4, 2, 4, 2};

// Reserves the full packet room for a whole transfer, not the expected length, since the packets
// are spaced by room in both forms.
std::shared_ptr<OwnedTransfer> makeIn(UnitHost& host, const Wire& w)
{
    // The bulk form multiplies in size_t and has no packet table, so tests must look at `packets`
    // for isochronous wires only.
    return w.iso ? host.makeIso(host.layout.audioIn, w.inPacketsPerTransfer, w.inPacketRoom)
                 : host.make(host.layout.audioIn, size_t{w.inPacketsPerTransfer} * w.inPacketRoom);
}

// Scales little-endian samples to 32 bits, so one expected value fits wires of either width.
int32_t narrowToSample(const uint8_t* p, uint32_t bytes)
{
    // Two bytes go to the top half and the low 16 bits become zero: 0x34, 0x12 gives 0x12340000.
    // The sign bit lands where a 32-bit sample has it.
    if (bytes == 2)
        return static_cast<int32_t>((uint32_t{p[1]} << 24) | (uint32_t{p[0]} << 16));
    return static_cast<int32_t>((uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0]);
}

// Sample `slot` of frame `frame` (counted within the transfer) of an input transfer.
int32_t inputSample(const Wire& w, const OwnedTransfer& t, uint32_t frame, uint32_t slot)
{
    // Frames run through the transfer, samples through a packet. On gen2, frame 10 is packet 1,
    // frame 3, so its slot 0 lies at 592 + 32 + 3 * 20 * 4 = 864.
    const uint32_t packet = frame / w.inFramesPerPacket;
    const uint32_t f = frame % w.inFramesPerPacket;
    const uint8_t* p =
        t.storage.data() + size_t{packet} * w.inPacketRoom + w.inHeader + (f * w.inSlots + slot) * w.inSampleBytes;
    // Goes by the transfer kind and not by the product, so the product 11 wire of the effects unit
    // test is read big-endian too.
    if (!w.iso) // generation 2: big-endian 32-bit
        return static_cast<int32_t>((uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]);
    return narrowToSample(p, w.inSampleBytes);
}

using SampleFn = std::function<int32_t(uint32_t frame, uint32_t slot)>;
using PrivateFn = std::function<void(uint32_t frame, uint8_t* bytes)>;

// An output transfer as the driver packs it; frames counted within the transfer.
std::shared_ptr<OwnedTransfer> makeOut(UnitHost& host, const Wire& w, const SampleFn& sample,
                                       const PrivateFn& privateData = {})
{
    // The packet size, not the filled length, sets the spacing here as well; the filled length of
    // an isochronous packet is entered further down.
    auto t = w.iso ? host.makeIso(host.layout.audioOut, w.outPacketsPerTransfer, w.outPacketRoom)
                   : host.make(host.layout.audioOut, size_t{w.outPacketsPerTransfer} * w.outPacketRoom);
    for (uint32_t packet = 0; packet < w.outPacketsPerTransfer; ++packet)
    {
        uint8_t* p = t->storage.data() + size_t{packet} * w.outPacketRoom;
        // The first header byte tells the unit how many frames follow. The input packets start
        // with the same count.
        p[0] = static_cast<uint8_t>(w.outFramesPerPacket);
        p[1] = 255;
        for (uint32_t f = 0; f < w.outFramesPerPacket; ++f)
        {
            // Both callbacks see frames counted across the packets, so a tone, a pulse or a record
            // can run over a packet boundary without knowing of it.
            const uint32_t frame = packet * w.outFramesPerPacket + f;
            // The callback gets the address of its own frame's bytes and may write
            // privateBytesPerFrame of them; more would run into the next frame's bytes or the
            // samples. An empty function leaves them as allocated.
            if (privateData)
                privateData(frame, p + w.outPrivateOffset + f * w.privateBytesPerFrame);
            for (uint32_t s = 0; s < w.outSlots; ++s)
            {
                // Unsigned, so that the shifts below take plain bits and no sign is carried in.
                const auto v = static_cast<uint32_t>(sample(frame, s));
                uint8_t* q = p + w.outHeader + (f * w.outSlots + s) * w.outSampleBytes;
                if (w.productType == 33)
                {
                    q[0] = static_cast<uint8_t>(v >> 24);
                    q[1] = static_cast<uint8_t>(v >> 16);
                    q[2] = static_cast<uint8_t>(v >> 8);
                    q[3] = static_cast<uint8_t>(v);
                }
                else if (w.outSampleBytes == 2)
                {
                    // Keeps the upper 16 bits, low byte first, the reverse of narrowToSample:
                    // 0x12345678 goes out as 0x34, 0x12 and reads back as 0x12340000.
                    q[0] = static_cast<uint8_t>(v >> 16);
                    q[1] = static_cast<uint8_t>(v >> 24);
                }
                else
                {
                    for (int i = 0; i < 4; ++i)
                        q[i] = static_cast<uint8_t>(v >> (8 * i));
                }
            }
        }
        // The length is the filled part and not the room: 296 of 300 bytes for gen1, 150 of 158
        // for gen3.
        if (w.iso)
            t->packets[packet].length = w.outHeader + w.outFramesPerPacket * w.outSlots * w.outSampleBytes;
    }
    return t;
}

// Runs a TEST_P body once per wire, with the geometry from GetParam(). It has no state of its own;
// the bodies build a fresh UnitHost.
class Generations : public ::testing::TestWithParam<Wire>
{
};

INSTANTIATE_TEST_SUITE_P(Unit, Generations, ::testing::Values(kGen1, kGen2, kGen3),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- descriptors and vendor requests ----

struct IdentityCase
{
    int productType;
    // Checked against the descriptor and, turned back by productTypeFromUsbProductId, against
    // productType, so the two mappings cannot drift apart unnoticed.
    uint16_t productId;
    std::vector<uint8_t> interfaces;
    const char* name;
};

TEST(SimulatedUnit, DescriptorsAndVendorRequestsPerGeneration)
{
    const std::vector<IdentityCase> cases{
        {33, 0x0B4A, {0, 1, 2, 3}, "Pembrak"},
        {8, 0x0B4D, {0, 1, 2}, "Torvasse"},
        {20, 0x0B48, {0, 1, 2, 3}, "Torvasse Varn"},
        {44, 0x0B2A, {0, 1, 2, 3}, "Kestrune"},
    };
    for (const auto& c : cases)
    {
        // Names the product in a failure message, as the cases share their assertions.
        SCOPED_TRACE(c.productType);
        UnitHost host(configOf(c.productType, 0x1122334455667788ull));
        const auto device = host.usb->deviceDescriptor();
        EXPECT_EQ(device.idVendor, foundation::unitVendorId);
        EXPECT_EQ(device.idProduct, c.productId);
        EXPECT_EQ(foundation::productTypeFromUsbProductId(device.idProduct), c.productType);
        EXPECT_EQ(host.unit->interfaceNumbers(), c.interfaces);
        host.configure(); // the driver's own selection is in the configuration

        std::array<uint8_t, 8> uid{};
        // Request type 0xC0 is a vendor read addressed to the device, 0x40 the matching write;
        // 0xC1 and 0x41 below address an interface. The arguments after it are request, value,
        // index and data.
        ASSERT_EQ(host.control(0xC0, 0, 0, 0, uid).bytesTransferred, 8u);
        // The 64-bit id travels with its lowest byte first, so 0x11, the highest, comes last.
        EXPECT_EQ(uid, (std::array<uint8_t, 8>{0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11}));

        std::array<uint8_t, 32> name{};
        // The answer is the full 32 bytes however short the name is. The string comparison after
        // it needs a zero within them.
        ASSERT_EQ(host.control(0xC0, 1, 0, 0, name).bytesTransferred, 32u);
        EXPECT_STREQ(reinterpret_cast<const char*>(name.data()), c.name);
        std::array<uint8_t, 32> newName{};
        // Copies the eight letters without a terminator; the zero-filled array supplies it.
        std::memcpy(newName.data(), "Studio B", 8);
        ASSERT_EQ(host.control(0x40, 1, 0, 0, newName).status, STATUS_SUCCESS);
        EXPECT_EQ(host.unit->name(), "Studio B");

        std::array<uint8_t, 16> os{};
        ASSERT_EQ(host.control(0xC0, 2, 0, 0, os).bytesTransferred, 16u);
        // Nine characters are compared by length, and the zero that ends them is checked
        // separately as byte 9.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(os.data()), 9), "0200 2.00");
        EXPECT_EQ(os[9], 0);

        std::array<uint8_t, 4> versions{};
        ASSERT_EQ(host.control(0xC0, 4, 0, 0, versions).bytesTransferred, 4u);
        EXPECT_EQ(versions, (std::array<uint8_t, 4>{0x00, 0x81, 0x00, 0x02}));

        // Starts at 0xFF so that the zeros compared below can only have come from the unit.
        std::array<uint8_t, 4> streamingErrors{0xFF, 0xFF, 0xFF, 0xFF};
        ASSERT_EQ(host.control(0xC0, 5, 0, 0, streamingErrors).bytesTransferred, 4u);
        EXPECT_EQ(streamingErrors, (std::array<uint8_t, 4>{}));
        std::array<uint8_t, 24> usbErrors{};
        // Only the size of this answer is fixed here; its counters are read through report() in
        // other tests.
        EXPECT_EQ(host.control(0xC0, 6, 0, 0, usbErrors).bytesTransferred, 24u);

        // A request the unit does not know stalls; an injected failure stalls once.
        EXPECT_EQ(host.control(0xC0, 9, 0, 0, uid).status, STATUS_UNSUCCESSFUL);
        // Request 0 answered above, so the failure that follows comes from the injection. The
        // count of 1 is used up by it, and the same request then succeeds.
        host.unit->injectControlErrors(0xC0, 0, 1);
        EXPECT_EQ(host.control(0xC0, 0, 0, 0, uid).status, STATUS_UNSUCCESSFUL);
        EXPECT_EQ(host.control(0xC0, 0, 0, 0, uid).bytesTransferred, 8u);

        // The stream settings requests belong to the first generation only.
        uint8_t depth = 0;
        // Read before anything is set, at index 0, so a first-generation unit answers its default
        // of 16.
        const auto depthResult = host.control(0xC1, 2, 0, 0, std::span<uint8_t>(&depth, 1));
        std::array<uint8_t, 8> map{};
        if (foundation::isGeneration1(c.productType))
        {
            EXPECT_EQ(depthResult.bytesTransferred, 1u);
            EXPECT_EQ(depth, 16);
            const std::array<uint8_t, 8> wanted{0x20, 0x21, 0x46, 0x47, 0xFF, 0xFF, 0xFF, 0xFF};
            // A copy goes to the unit, so the map read back is compared with an array that no
            // request was given.
            std::array<uint8_t, 8> sent = wanted;
            EXPECT_EQ(host.control(0x41, 1, 0, 1, sent).status, STATUS_SUCCESS);
            // The bit depth travels in the value field with no data stage. 24 is taken; 20 is
            // refused on the next line and must leave 24 in force, which the read of request 2 at
            // the same index confirms.
            EXPECT_EQ(host.control(0x41, 0, 24, 1, {}).status, STATUS_SUCCESS);
            EXPECT_EQ(host.control(0x41, 0, 20, 1, {}).status, STATUS_UNSUCCESSFUL); // no such bit depth
            EXPECT_EQ(host.control(0xC1, 3, 0, 1, map).bytesTransferred, 8u);
            EXPECT_EQ(map, wanted);
            EXPECT_EQ(host.control(0xC1, 2, 0, 1, std::span<uint8_t>(&depth, 1)).bytesTransferred, 1u);
            EXPECT_EQ(depth, 24);
        }
        else
        {
            // Later generations stall both reads, so a driver cannot mistake an untouched buffer
            // for settings.
            EXPECT_EQ(depthResult.status, STATUS_UNSUCCESSFUL);
            EXPECT_EQ(host.control(0xC1, 3, 0, 0, map).status, STATUS_UNSUCCESSFUL);
        }
    }
}

// A request the host sends without a data stage (wLength 0, no buffer at
// all) is answered with nothing moved; the fuzz target found the answer
// copying into the missing buffer.
TEST(SimulatedUnit, VendorRequestsWithoutADataStageMoveNothing)
{
    UnitHost host(configOf(33, 0x1122334455667788ull));
    host.configure();
    // These are the device read requests the unit answers with data when given a buffer, so an
    // empty one has to succeed rather than stall.
    for (const uint8_t request : {0, 1, 2, 4, 5, 6})
    {
        SCOPED_TRACE(static_cast<int>(request));
        const auto result = host.control(0xC0, request, 0, 0, {});
        EXPECT_EQ(result.status, STATUS_SUCCESS);
        EXPECT_EQ(result.bytesTransferred, 0u);
    }
}

TEST(SimulatedUnit, ConfiguredAnswersAndSelectionsTheConfigurationLacks)
{
    UnitConfig config = configOf(33);
    // Values unlike the ones the previous test gets from a plain configuration, so a fixed answer
    // in the unit would fail here.
    config.protocolVersions = {0x00, 0x80, 0x00, 0x03};
    config.osVersion = "0123  1.30";
    config.name = "Left rack";
    UnitHost host(config);

    std::array<uint8_t, 4> versions{};
    host.control(0xC0, 4, 0, 0, versions);
    EXPECT_EQ(versions, (std::array<uint8_t, 4>{0x00, 0x80, 0x00, 0x03}));
    std::array<uint8_t, 16> os{};
    host.control(0xC0, 2, 0, 0, os);
    // Built from a plain pointer, so the string ends at the first zero; the ten characters leave
    // room for one in the 16 bytes.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(os.data())), "0123  1.30");
    EXPECT_EQ(host.unit->name(), "Left rack");

    // Interface 1 with alternate setting 4, a pair the configuration lacks. The refusal must leave
    // the unit able to take the right configuration afterwards.
    const std::vector<usb::InterfaceSelection> missing{{1, 4}};
    EXPECT_NE(host.usb->setConfiguration(missing), STATUS_SUCCESS);
    EXPECT_NE(host.usb->setInterface(1, 3), STATUS_SUCCESS); // not configured yet
    host.configure();
    EXPECT_EQ(host.usb->setInterface(1, 0), STATUS_SUCCESS);
    // No audio endpoint in setting 0: the transfer is refused at once.
    auto in = host.make(host.layout.audioIn, 592);
    // A refused transfer gets no completion, so inFlight has to be false at once or its owner
    // would wait for it.
    EXPECT_NE(host.submit(in), STATUS_SUCCESS);
    EXPECT_FALSE(in->inFlight);
}

// ---- audio ----

TEST_P(Generations, InputPacketsHaveTheGeometryAndTimingOfTheGeneration)
{
    // Two transfers are queued so that the first completes alone after one period and the second
    // exactly one period later, which shows both the order and the pace.
    const Wire& w = GetParam();
    UnitHost host(configOf(w.productType));
    host.configure();
    auto first = makeIn(host, w);
    auto second = makeIn(host, w);
    ASSERT_EQ(host.submit(first), STATUS_SUCCESS);
    ASSERT_EQ(host.submit(second), STATUS_SUCCESS);

    const uint32_t period = w.inFramesPerTransfer(); // 3 ms of the 48 kHz clock, within a packet
    // The periods are 144, 147 and 144 frames: seven-frame packets cannot make 144 exactly, hence
    // the tolerance of 3.
    EXPECT_NEAR(period, 144, 3);
    // Stops one frame short, so completing a frame early fails here and completing a frame late
    // fails after the next step.
    host.advance(period - 1);
    EXPECT_EQ(host.completions(), 0u);
    host.advance(1);
    ASSERT_TRUE(host.isCompleted(*first));
    EXPECT_FALSE(host.isCompleted(*second));
    EXPECT_EQ(first->status, STATUS_SUCCESS);
    // Counts the filled bytes and not the gaps: 3 * 198 = 594 for gen1, although its buffer holds
    // 606.
    EXPECT_EQ(first->bytesTransferred, w.inPacketsPerTransfer * w.inPacketLength());
    for (uint32_t i = 0; i < w.inPacketsPerTransfer; ++i)
    {
        // Steps by the packet room, since a packet starts there even where the one before it was
        // shorter.
        EXPECT_EQ(first->storage[size_t{i} * w.inPacketRoom], w.inFramesPerPacket) << "packet " << i;
        if (w.iso)
        {
            EXPECT_EQ(first->packets[i].length, w.inPacketLength());
            // The offset is the packet's place in the buffer, so it too grows by the room and not
            // by the length.
            EXPECT_EQ(first->packets[i].offset, i * w.inPacketRoom);
        }
    }
    host.advance(period);
    EXPECT_TRUE(host.isCompleted(*second));

    // Nothing out: the packets of the next 3 ms are lost, and counted.
    host.advance(period);
    const UnitReport report = host.unit->report();
    // Frames go on counting while no transfer is out, because the unit's clock does not wait for
    // the host. Packets count as sent only if a transfer took them, hence three periods of frames
    // but two transfers of packets.
    EXPECT_EQ(report.inputFramesSent, 3u * period);
    EXPECT_EQ(report.inputPacketsSent, 2u * w.inPacketsPerTransfer);
    EXPECT_EQ(report.usbErrorCounters[InputPacketsLost], w.inPacketsPerTransfer);
    EXPECT_EQ(report.streamingErrorCounter, w.inPacketsPerTransfer);
}

TEST_P(Generations, OutputsAreReceivedWithTheirLevelsAndLoopedBackWhenAsked)
{
    const Wire& w = GetParam();
    for (bool loopback : {false, true})
    {
        SCOPED_TRACE(loopback);
        UnitConfig config = configOf(w.productType);
        config.loopback = loopback;
        UnitHost host(config);
        host.configure();
        // Channel s carries (s + 1) / 16 of full scale, the sign changing every frame.
        auto value = [](uint32_t frame, uint32_t slot) {
            // The low 16 bits are zero in either sign, 0x08000000 or 0xF8000000 for channel 0, so
            // the 16-bit wire loses nothing and equality can be exact. The eighth channel reaches
            // 8 << 27, exactly 1 << 30: that is half scale and not above it, so even the widest
            // wire here expects no frame above half.
            const int32_t v = static_cast<int32_t>((slot + 1) << 27);
            return frame % 2 == 0 ? v : -v;
        };
        auto in = makeIn(host, w);
        ASSERT_EQ(host.submit(in), STATUS_SUCCESS);
        auto out = makeOut(host, w, value);
        ASSERT_EQ(host.submit(out), STATUS_SUCCESS);

        // The clock has not moved since the submission, so the frames and levels are taken when
        // the output transfer is handed over and not when it is played.
        UnitReport report = host.unit->report();
        EXPECT_EQ(report.outputFramesReceived, w.outFramesPerTransfer());
        for (uint32_t s = 0; s < w.outSlots; ++s)
            EXPECT_EQ(report.outputLevels[s], (s + 1) << 27) << "output " << s;
        // The entry just past the last output must stay silent; a wrong slot stride would spill
        // samples into it.
        EXPECT_EQ(report.outputLevels[w.outSlots], 0u);
        // Above half scale (1 << 30) from the stream's first frame on: the
        // channels from the ninth on.
        for (uint32_t s = 0; s <= w.outSlots; ++s)
            EXPECT_EQ(report.firstFrameAboveHalf[s], s >= 8 && s < w.outSlots ? 0 : -1) << "output " << s;

        // The output transfer completes when its last frame has been played.
        host.advance(w.outFramesPerTransfer() - 1);
        EXPECT_FALSE(host.isCompleted(*out));
        // Brings the clock to the end of the input transfer. Both directions hold the same number
        // of frames on these wires, so this is one frame, and it completes the two together.
        host.advance(w.inFramesPerTransfer() - (w.outFramesPerTransfer() - 1));
        EXPECT_TRUE(host.isCompleted(*out));
        ASSERT_TRUE(host.isCompleted(*in));
        EXPECT_EQ(out->bytesTransferred, out->length);

        // Only slots present in both directions can loop: 2, 8 and 2 on the three wires. The
        // remaining inputs must be zero, as must all of them with loopback off.
        const uint32_t looped = std::min(w.inSlots, w.outSlots);
        for (uint32_t frame = 0; frame < std::min(w.inFramesPerTransfer(), w.outFramesPerTransfer()); ++frame)
            for (uint32_t slot = 0; slot < w.inSlots; ++slot)
            {
                const int32_t expected = loopback && slot < looped ? value(frame, slot) : 0;
                ASSERT_EQ(inputSample(w, *in, frame, slot), expected) << "frame " << frame << " slot " << slot;
            }
        // The output covered exactly the frames that were played, so not one frame was filled with
        // silence.
        EXPECT_EQ(host.unit->report().outputUnderrunFrames, 0u);
    }
}

// A sample that encodes its own channel and frame shows a swapped slot or a shifted frame at once,
// which a tone or silence could hide.
TEST_P(Generations, TheCounterNamesEachInputsChannelAndFrame)
{
    const Wire& w = GetParam();
    UnitConfig config = configOf(w.productType);
    config.counter = true;
    UnitHost host(config);
    host.configure();
    auto in = makeIn(host, w);
    ASSERT_EQ(host.submit(in), STATUS_SUCCESS);
    host.advance(w.inFramesPerTransfer());
    ASSERT_TRUE(host.isCompleted(*in));
    // A narrower wire keeps the counter's upper bits.
    const uint32_t kept = w.productType == 33 || w.inSampleBytes >= 4 ? ~0u : ~((1u << (32 - 8 * w.inSampleBytes)) - 1);
    // For two-byte samples the mask is ~0xFFFF, or 0xFFFF0000. The expected value is cut the same
    // way because inputSample returns zeros in those low bits.
    for (uint32_t frame = 0; frame < w.inFramesPerTransfer(); ++frame)
        for (uint32_t slot = 0; slot < w.inSlots; ++slot)
            ASSERT_EQ(inputSample(w, *in, frame, slot),
                      static_cast<int32_t>(static_cast<uint32_t>(SimulatedUnit::counterSample(slot, frame)) & kept))
                << "frame " << frame << " slot " << slot;
}

// A tone on inputs first and first + 1 of the unit and on nothing else, off
// again once it is switched off.
void expectToneOn(const Wire& w, uint32_t first)
{
    // The assertions of this helper end the helper and not the calling test, so a caller should do
    // nothing after it that relies on its success.
    UnitConfig config = configOf(w.productType);
    config.toneFrequency = 1000.0;
    config.toneLevelDb = -6.0;
    UnitHost host(config);
    host.configure();
    auto in = makeIn(host, w);
    ASSERT_EQ(host.submit(in), STATUS_SUCCESS);
    host.advance(w.inFramesPerTransfer());
    ASSERT_TRUE(host.isCompleted(*in));

    // -6 dB is 10^(-0.3), about 0.501 of full scale.
    const double gain = std::pow(10.0, -6.0 / 20.0);
    for (uint32_t frame = 0; frame < w.inFramesPerTransfer(); ++frame)
    {
        // The phase is zero at the stream's first frame. At 1000 Hz a cycle takes 48 frames, so
        // frame 12 is the first peak, about 0.501.
        const double expected = gain * std::sin(2.0 * 3.14159265358979323846 * 1000.0 * frame / 48000.0);
        for (uint32_t slot = 0; slot < w.inSlots; ++slot)
        {
            // The tolerance of 1e-4 used below is wider than one step of a 16-bit sample, about
            // 3.1e-5, so one limit serves both sample widths.
            const double got = static_cast<double>(inputSample(w, *in, frame, slot)) / 2147483647.0;
            if (slot == first || slot == first + 1)
                ASSERT_NEAR(got, expected, 1e-4) << "frame " << frame << " slot " << slot;
            else
                ASSERT_EQ(inputSample(w, *in, frame, slot), 0) << "frame " << frame << " slot " << slot;
        }
    }

    // A frequency of zero turns the tone off while the stream keeps running; the level plays no
    // part then.
    host.unit->setTone(0.0, -6.0);
    auto next = makeIn(host, w);
    ASSERT_EQ(host.submit(next), STATUS_SUCCESS);
    host.advance(w.inFramesPerTransfer());
    ASSERT_TRUE(host.isCompleted(*next));
    for (uint32_t frame = 0; frame < w.inFramesPerTransfer(); ++frame)
        ASSERT_EQ(inputSample(w, *next, frame, first), 0) << "off: frame " << frame;
}

TEST_P(Generations, AToneFillsTheFirstTwoInputsAndNothingElse)
{
    expectToneOn(GetParam(), 0);
}

// An effects unit (the Solvenar, four inputs) returns its processing on
// inputs 3 and 4: the tone plays there.
TEST(SimulatedUnit, AnEffectsUnitsTonePlaysOnItsReturnPair)
{
    // Seven frames of four 32-bit samples after 32 header bytes: 32 + 7 * 4 * 4 = 144, the packet
    // size in both directions.
    const Wire kEffectsUnit{"solvenar", 11, false, 21, 144, 7, 32, 4, 4, 21, 144, 7, 32, 4, 4, 4, 4};
    expectToneOn(kEffectsUnit, 2);
}

// Output frames that carry the pulse 0x40EC at the start of their private bytes.
PrivateFn pulsesAt(std::set<uint32_t> frames)
{
    // The set is captured by value, since the returned function is used after the parameter is
    // gone.
    return [frames](uint32_t frame, uint8_t* bytes) {
        if (frames.count(frame) != 0)
        {
            // Low byte first. The pulse takes both private bytes of a frame on gen1 and gen3, and
            // the first two of four on gen2.
            bytes[0] = 0xEC;
            bytes[1] = 0x40;
        }
    };
}

struct LatencyCase
{
    Wire wire;
    LatencyAnswer answer;
    // Empty means that no answer may come at all, and its size is also the number of answers the
    // unit has to report.
    std::vector<int> expectedDelays; // answer frame minus pulse frame, one per pulse
};

class LatencyPulse : public ::testing::TestWithParam<LatencyCase>
{
};

// Gen2 appears three times, so the answer's name is joined to the label to keep the test names
// unique. The Wrong case expects a delay that grows by one frame with each pulse.
INSTANTIATE_TEST_SUITE_P(
    Unit, LatencyPulse,
    ::testing::Values(LatencyCase{kGen2, LatencyAnswer::Normal, {40, 40, 40}},
                      LatencyCase{kGen1, LatencyAnswer::Normal, {40, 40, 40}},
                      LatencyCase{kGen3, LatencyAnswer::Normal, {40, 40, 40}},
                      LatencyCase{kGen2, LatencyAnswer::Wrong, {40, 41, 42}},
                      LatencyCase{kGen2, LatencyAnswer::Never, {}}),
    [](const auto& info) {
        return std::string(info.param.wire.label) + "_" + std::string(latencyAnswerName(info.param.answer));
    });

TEST_P(LatencyPulse, IsAnsweredWithAFullScaleSampleAfterTheSetFrames)
{
    const LatencyCase& c = GetParam();
    const Wire& w = c.wire;
    UnitConfig config = configOf(w.productType);
    config.latencyFrames = 40;
    config.latencyAnswer = c.answer;
    UnitHost host(config);
    host.configure();
    // Two input transfers give late answers room to appear: the last expected one is at frame 122,
    // within the first transfer, so anything in the second would be a surplus answer.
    auto in1 = makeIn(host, w);
    auto in2 = makeIn(host, w);
    ASSERT_EQ(host.submit(in1), STATUS_SUCCESS);
    ASSERT_EQ(host.submit(in2), STATUS_SUCCESS);
    // With 40 frames of delay the answers fall at 43, 85 and 120. The pulse at 80 arrives before
    // the one at 45 is answered, so the unit has to keep more than one pulse waiting.
    const std::vector<uint32_t> pulses{3, 45, 80};
    ASSERT_EQ(host.submit(makeOut(host, w, [](uint32_t, uint32_t) { return 0; },
                                  pulsesAt({pulses.begin(), pulses.end()}))),
              STATUS_SUCCESS);
    host.advance(2 * w.inFramesPerTransfer());
    ASSERT_TRUE(host.isCompleted(*in2));

    std::vector<int> answers;
    for (uint32_t frame = 0; frame < 2 * w.inFramesPerTransfer(); ++frame)
    {
        // Joins the two transfers into one run of frames, so an answer's position can be compared
        // directly with the pulse's.
        const auto& t = frame < w.inFramesPerTransfer() ? *in1 : *in2;
        const int32_t s = inputSample(w, t, frame % w.inFramesPerTransfer(), 0);
        // Converted to double before the absolute value, because the most negative 32-bit sample
        // has no positive counterpart. The 2 percent of margin admits a 16-bit full-scale sample.
        if (std::abs(static_cast<double>(s)) >= 0.98 * 2147483648.0)
            answers.push_back(static_cast<int>(frame));
        // The answer belongs on the first input only; a copy on another slot fails here.
        for (uint32_t slot = 1; slot < w.inSlots; ++slot)
            ASSERT_EQ(inputSample(w, t, frame % w.inFramesPerTransfer(), slot), 0);
    }
    std::vector<int> delays;
    // Pairs answers and pulses by order and stops at the shorter list. Surplus answers would go
    // unseen in the delays, which is why the number of answers is compared as well.
    for (size_t i = 0; i < answers.size() && i < pulses.size(); ++i)
        delays.push_back(answers[i] - static_cast<int>(pulses[i]));
    EXPECT_EQ(answers.size(), c.expectedDelays.size());
    EXPECT_EQ(delays, c.expectedDelays);
    const UnitReport report = host.unit->report();
    // Pulses are counted as received even when the unit is set never to answer, so this count
    // holds in all the cases.
    EXPECT_EQ(report.latencyPulsesReceived, 3u);
    EXPECT_EQ(report.latencyPulsesAnswered, c.expectedDelays.size());
}

TEST(SimulatedUnit, TransportRecordsAndNotesInThePrivateDataAreReported)
{
    // One record at output frame 7: 120 BPM, playing, song position 16, two notes.
    std::array<uint8_t, 80> record{};
    // Multi-byte values have the high byte first: 0x38, 0x40 is 14400, that is 120 BPM times 120,
    // and the last two bytes give sequence 7. The record shares its first byte 0xEC with the
    // latency pulse; the second, 0x31 here and 0x40 there, tells them apart.
    const uint8_t head[16] = {0xEC, 0x20 | 0x10 | 0x01, 0x38, 0x40, 0, 0, 0, 16, 0, 0, 0x12, 0x34, 3, 3, 0, 7};
    std::memcpy(record.data(), head, sizeof(head));
    // Four bytes a note. In the first, 60 and 100 are reported as they stand, 0x10 comes back as 1
    // and 0x05 as 5.
    const uint8_t notes[8] = {60, 100, 0x10, 0x05, 62, 0, 0x10, 0x09};
    std::memcpy(record.data() + 16, notes, sizeof(notes));
    // The other 14 note places begin with 0x80 and must not be reported, or notesReceived would
    // pass 2. 16 + 16 * 4 bytes make up the 80.
    for (size_t i = 24; i < 80; i += 4)
        record[i] = 0x80;

    // The two wires spread the record differently. At 4 bytes a frame it takes 20 frames, 7 to 26,
    // and crosses three gen2 packets; at 2 bytes it takes 40, 7 to 46, inside gen1's first packet.
    for (const Wire& w : {kGen2, kGen1})
    {
        SCOPED_TRACE(w.label);
        UnitHost host(configOf(w.productType));
        host.configure();
        ASSERT_EQ(host.submit(makeIn(host, w)), STATUS_SUCCESS);
        const uint32_t first = 7;
        auto privateData = [&](uint32_t frame, uint8_t* bytes) {
            if (frame < first)
                return;
            // The record's 80 bytes divide evenly by both frame shares, so checking the start of a
            // piece is enough to keep the copy inside the array.
            const size_t offset = size_t{frame - first} * w.privateBytesPerFrame;
            if (offset < record.size())
                std::memcpy(bytes, record.data() + offset, w.privateBytesPerFrame);
        };
        ASSERT_EQ(host.submit(makeOut(host, w, [](uint32_t, uint32_t) { return 0; }, privateData)), STATUS_SUCCESS);

        const UnitReport report = host.unit->report();
        EXPECT_EQ(report.transportRecords, 1u);
        ASSERT_TRUE(report.lastTransport.has_value());
        EXPECT_EQ(report.lastTransport->tempoTimes120, 14400);
        EXPECT_EQ(report.lastTransport->songPosition, 16);
        EXPECT_EQ(report.lastTransport->finePosition, 0x1234);
        EXPECT_EQ(report.lastTransport->state, 3);
        EXPECT_EQ(report.lastTransport->sequence, 7);
        // The frame reported is where the record starts, not where its last byte arrived, and the
        // notes carry the same frame.
        EXPECT_EQ(report.lastTransport->frame, first);
        EXPECT_EQ(report.notes, (std::vector<NoteEvent>{{60, 100, 1, 5, first}, {62, 0, 1, 9, first}}));
        EXPECT_EQ(report.notesReceived, 2u);
        EXPECT_EQ(report.latencyPulsesReceived, 0u);
        host.unit->clearReport();
        EXPECT_EQ(host.unit->report().notesReceived, 0u);
    }
}

// ---- private bytes to the computer ----

// An 80-byte frame as the editor cuts them out of the stream: E0 first, EF
// last, `seed` and a count between.
std::vector<uint8_t> privateFrame(uint8_t seed)
{
    std::vector<uint8_t> frame(80);
    // Bytes rise by one, so a lost, doubled or moved byte shows up in the comparison. Larger seeds
    // wrap round past 255.
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = static_cast<uint8_t>(seed + i);
    frame.front() = 0xE0;
    frame.back() = 0xEF;
    return frame;
}

// The private bytes of each generation-2 input packet of a transfer, one
// vector of 28 per packet.
std::vector<std::vector<uint8_t>> privateBytesOf(const Wire& w, const OwnedTransfer& t)
{
    std::vector<std::vector<uint8_t>> packets;
    for (uint32_t i = 0; i < w.inPacketsPerTransfer; ++i)
    {
        // Skips the first 4 bytes of the packet; 28 private bytes, 4 for each of 7 frames, then
        // end where the samples start at 32. The offsets hold for generation 2 only.
        const auto at = t.storage.begin() + static_cast<long>(size_t{i} * w.inPacketRoom) + 4;
        packets.emplace_back(at, at + 28);
    }
    return packets;
}

// What the packets of one transfer carry of `queued`: 28 bytes each from
// `from`, zeros once it runs out.
std::vector<std::vector<uint8_t>> expectedPackets(const Wire& w, const std::vector<uint8_t>& queued, size_t from)
{
    std::vector<std::vector<uint8_t>> packets(w.inPacketsPerTransfer, std::vector<uint8_t>(28, 0));
    // Stops at the end of the queue or after 21 * 28 = 588 bytes, whichever comes first. Byte from
    // + 30 belongs in packet 1 at position 2.
    for (size_t k = from; k < queued.size() && k - from < packets.size() * 28; ++k)
        packets[(k - from) / 28][(k - from) % 28] = queued[k];
    return packets;
}

TEST(SimulatedUnit, QueuedPrivateBytesLeaveInTheInputPacketsInOrder)
{
    const Wire& w = kGen2;
    struct Case
    {
        const char* label;
        std::vector<std::vector<uint8_t>> frames;
    };
    // The two frames make 160 bytes: five full packets and 20 bytes of the sixth. The second frame
    // starts at byte 24 of the third packet, so frames need not begin at a packet's start.
    const std::vector<Case> cases{
        {"nothing queued", {}},
        {"one frame", {privateFrame(1)}},
        {"two frames back to back", {privateFrame(1), privateFrame(0x81)}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        UnitHost host(configOf(w.productType));
        host.configure();
        std::vector<uint8_t> queued;
        for (const auto& frame : c.frames)
        {
            ASSERT_EQ(host.unit->queuePrivateData(frame), SimulatedUnit::PrivateQueueResult::Queued);
            queued.insert(queued.end(), frame.begin(), frame.end());
        }
        // Submitting has not begun, so everything queued must still be waiting; it is the input
        // packets that take bytes out.
        EXPECT_EQ(host.unit->privateDataWaiting(), queued.size());
        auto in = makeIn(host, w);
        // Without this fill, zeros already in the buffer would pass for zeros the unit had
        // written.
        std::fill(in->storage.begin(), in->storage.end(), 0xEE); // the zeros are the unit's
        ASSERT_EQ(host.submit(in), STATUS_SUCCESS);
        host.advance(w.inFramesPerTransfer());
        ASSERT_TRUE(host.isCompleted(*in));

        const auto packets = privateBytesOf(w, *in);
        EXPECT_EQ(packets, expectedPackets(w, queued, 0));
        if (c.frames.size() == 1)
        {
            // 28, 28 and 24 bytes of the frame, the third packet's last four zero.
            EXPECT_EQ(packets[0], std::vector<uint8_t>(queued.begin(), queued.begin() + 28));
            EXPECT_EQ(packets[1], std::vector<uint8_t>(queued.begin() + 28, queued.begin() + 56));
            EXPECT_EQ(std::vector<uint8_t>(packets[2].begin(), packets[2].begin() + 24),
                      std::vector<uint8_t>(queued.begin() + 56, queued.end()));
            EXPECT_EQ(std::vector<uint8_t>(packets[2].begin() + 24, packets[2].end()), std::vector<uint8_t>(4, 0));
        }
        EXPECT_EQ(host.unit->privateDataWaiting(), 0u);
        EXPECT_EQ(host.unit->report().inputFramesSent, w.inFramesPerTransfer()); // samples keep their place
    }
}

// A packet lost for want of a transfer takes nothing from the queue: what the
// first transfer could not carry comes with the next one.
TEST(SimulatedUnit, PrivateBytesWaitThroughLostPackets)
{
    const Wire& w = kGen2;
    UnitHost host(configOf(w.productType));
    host.configure();
    std::vector<uint8_t> queued;
    for (uint8_t n = 0; n < 9; ++n) // 720 bytes, more than one transfer's 588
    {
        const auto frame = privateFrame(static_cast<uint8_t>(n * 16));
        ASSERT_EQ(host.unit->queuePrivateData(frame), SimulatedUnit::PrivateQueueResult::Queued);
        queued.insert(queued.end(), frame.begin(), frame.end());
    }
    auto first = makeIn(host, w);
    ASSERT_EQ(host.submit(first), STATUS_SUCCESS);
    host.advance(w.inFramesPerTransfer());
    host.advance(w.inFramesPerTransfer()); // nothing out: these packets are lost
    // Confirms that the second period really lost its 21 packets, without which the queue check
    // below would prove nothing.
    ASSERT_EQ(host.unit->report().usbErrorCounters[InputPacketsLost], w.inPacketsPerTransfer);
    // 720 - 588 leaves 132 bytes, the same number as before the lost period.
    EXPECT_EQ(host.unit->privateDataWaiting(), queued.size() - 588);
    auto second = makeIn(host, w);
    ASSERT_EQ(host.submit(second), STATUS_SUCCESS);
    host.advance(w.inFramesPerTransfer());
    ASSERT_TRUE(host.isCompleted(*first) && host.isCompleted(*second));
    EXPECT_EQ(privateBytesOf(w, *first), expectedPackets(w, queued, 0));
    // 588 bytes are seven frames and 28 bytes of the eighth, so the second transfer has to go on
    // in the middle of a frame.
    EXPECT_EQ(privateBytesOf(w, *second), expectedPackets(w, queued, 588));
    EXPECT_EQ(host.unit->privateDataWaiting(), 0u);
}

TEST(SimulatedUnit, AFullPrivateQueueRefusesTheWholeFrame)
{
    const Wire& w = kGen2;
    UnitHost host(configOf(w.productType));
    host.configure();
    std::vector<uint8_t> queued;
    // Notes only the bytes the unit accepted, so `queued` stays the exact sequence that must come
    // out later.
    auto queue = [&](uint8_t seed) {
        const auto frame = privateFrame(seed);
        const auto result = host.unit->queuePrivateData(frame);
        if (result == SimulatedUnit::PrivateQueueResult::Queued)
            queued.insert(queued.end(), frame.begin(), frame.end());
        return result;
    };
    constexpr size_t kFrames = SimulatedUnit::kPrivateQueueBytes / 80;
    EXPECT_GE(kFrames, 256u);
    for (size_t i = 0; i < kFrames; ++i)
        ASSERT_EQ(queue(static_cast<uint8_t>(i)), SimulatedUnit::PrivateQueueResult::Queued) << i;
    EXPECT_EQ(queue(0x55), SimulatedUnit::PrivateQueueResult::Full);
    // Even a single byte is refused, so the queue is full to the last byte. Together with the
    // count below this needs a capacity that is a multiple of 80.
    EXPECT_EQ(host.unit->queuePrivateData(std::vector<uint8_t>{0xE0}), SimulatedUnit::PrivateQueueResult::Full);
    EXPECT_EQ(host.unit->privateDataWaiting(), SimulatedUnit::kPrivateQueueBytes);

    // One transfer carries 588 bytes: room for seven frames, not for an
    // eighth in part. The seven go round the ring's end.
    std::vector<uint8_t> sent;
    // Sends one transfer's worth of private bytes and appends it to `sent`, padding zeros
    // included.
    auto carry = [&] {
        auto in = makeIn(host, w);
        ASSERT_EQ(host.submit(in), STATUS_SUCCESS);
        host.advance(w.inFramesPerTransfer());
        ASSERT_TRUE(host.isCompleted(*in));
        for (const auto& packet : privateBytesOf(w, *in))
            sent.insert(sent.end(), packet.begin(), packet.end());
    };
    carry();
    for (uint8_t i = 0; i < 7; ++i)
        ASSERT_EQ(queue(static_cast<uint8_t>(0xA0 + i)), SimulatedUnit::PrivateQueueResult::Queued) << int{i};
    // 588 bytes left and 7 * 80 = 560 came in, which leaves 28 free. An 80-byte frame does not
    // fit, and none of it may be taken.
    EXPECT_EQ(queue(0x55), SimulatedUnit::PrivateQueueResult::Full);
    EXPECT_EQ(host.unit->privateDataWaiting(), SimulatedUnit::kPrivateQueueBytes - 588 + 7 * 80);

    // Everything leaves in the order it came, then zeros.
    while (host.unit->privateDataWaiting() > 0)
        carry();
    // Whole transfers are collected, so `sent` may be longer than what was queued; the surplus has
    // to be zeros to the end.
    ASSERT_GE(sent.size(), queued.size());
    EXPECT_EQ(std::vector<uint8_t>(sent.begin(), sent.begin() + static_cast<long>(queued.size())), queued);
    EXPECT_EQ(std::count(sent.begin() + static_cast<long>(queued.size()), sent.end(), 0),
              static_cast<long>(sent.size() - queued.size()));
}

TEST(SimulatedUnit, InputPacketsOfTheOtherGenerationsCarryNoPrivateBytes)
{
    for (const Wire& w : {kGen1, kGen3})
    {
        SCOPED_TRACE(w.label);
        UnitHost host(configOf(w.productType));
        // NotCarried is a different answer from Full: waiting and trying again would not help on
        // these generations.
        EXPECT_EQ(host.unit->queuePrivateData(privateFrame(1)), SimulatedUnit::PrivateQueueResult::NotCarried);
        EXPECT_EQ(host.unit->privateDataWaiting(), 0u);
    }
}

// The bus sleeps until the frame the unit names: running to the frame before
// completes nothing, running to it completes a transfer.
TEST_P(Generations, TheNextEventIsTheFrameThatCompletesATransfer)
{
    const Wire& w = GetParam();
    UnitConfig config = configOf(w.productType);
    // Puts the heartbeat at frame 2,880,000, far behind the audio transfers, so the events found
    // below can only be theirs. The 64-bit product is needed because 60,000 * 48,000 exceeds a
    // 32-bit int.
    config.heartbeatIntervalMs = 60'000;
    const uint64_t heartbeatFrame = uint64_t{60'000} * SimulatedUnit::kSampleRate / 1000;
    UnitHost host(config);
    EXPECT_EQ(host.unit->nextEventFrame(), std::nullopt) << "nothing is due before the configuration";
    host.configure();
    EXPECT_EQ(host.unit->nextEventFrame(), heartbeatFrame);

    // Eight transfers each way are enough for the six events, so running out of work cannot
    // explain a missing one.
    for (int i = 0; i < 8; ++i)
    {
        ASSERT_EQ(host.submit(makeIn(host, w)), STATUS_SUCCESS);
        ASSERT_EQ(host.submit(makeOut(host, w, [](uint32_t, uint32_t) { return 0; })), STATUS_SUCCESS);
    }
    // Leaves the clock between packet boundaries, so the named frame has to be worked out from a
    // position inside a packet.
    host.advance(5); // part of a packet
    for (int event = 0; event < 6; ++event)
    {
        SCOPED_TRACE(event);
        const auto next = host.unit->nextEventFrame();
        ASSERT_TRUE(next);
        // An event at or before the present frame would make a bus that waits for it spin without
        // progress.
        ASSERT_GT(*next, host.frame);
        ASSERT_LT(*next, heartbeatFrame);
        const size_t before = host.completions();
        host.advance(*next - 1 - host.frame);
        EXPECT_EQ(host.completions(), before);
        host.advance(1);
        // More than one completion is allowed, since an input and an output transfer can end on
        // the same frame.
        EXPECT_GT(host.completions(), before);
    }

    // A stopped unit completes nothing of its own accord but its heartbeat.
    host.unit->stopAudio();
    // The transfers still out no longer count as due, but the heartbeat keeps its frame. Once
    // unplugged, nothing is due at all.
    EXPECT_EQ(host.unit->nextEventFrame(), heartbeatFrame);
    host.unit->unplug();
    EXPECT_EQ(host.unit->nextEventFrame(), std::nullopt);
}

// The silence the unit plays while the driver sends nothing takes its place
// on the stream, as on a cable from output to input: once output comes again
// the input carries it, however long the gap was.
TEST(SimulatedUnit, TheLoopCarriesTheOutputAgainAfterAnUnderrun)
{
    const Wire& w = kGen2;
    UnitConfig config = configOf(w.productType);
    config.loopback = true;
    UnitHost host(config);
    host.configure();
    auto value = [](uint32_t frame, uint32_t slot) {
        // Channel s carries (s + 1) / 32 of full scale, so no looped channel is zero and silence
        // cannot pass for output.
        const int32_t v = static_cast<int32_t>((slot + 1) << 26);
        return frame % 2 == 0 ? v : -v;
    };
    auto firstIn = makeIn(host, w);
    ASSERT_EQ(host.submit(firstIn), STATUS_SUCCESS);
    ASSERT_EQ(host.submit(makeOut(host, w, value)), STATUS_SUCCESS);
    host.advance(w.inFramesPerTransfer());
    ASSERT_TRUE(host.isCompleted(*firstIn));

    // Three transfers' time without output; the input goes on.
    for (int i = 0; i < 3; ++i)
    {
        auto in = makeIn(host, w);
        ASSERT_EQ(host.submit(in), STATUS_SUCCESS);
        host.advance(w.inFramesPerTransfer());
        ASSERT_TRUE(host.isCompleted(*in));
        EXPECT_EQ(inputSample(w, *in, 0, 0), 0) << "silence loops back during the gap";
    }
    // The gap is counted frame by frame: 3 * 147 = 441. The first period adds nothing, as its
    // output covered it.
    EXPECT_EQ(host.unit->report().outputUnderrunFrames, 3 * w.inFramesPerTransfer());

    auto in = makeIn(host, w);
    ASSERT_EQ(host.submit(in), STATUS_SUCCESS);
    // This output has to appear from frame 0 of the input submitted just before it. A loop
    // position that stood still during the gap would put it 441 frames off.
    ASSERT_EQ(host.submit(makeOut(host, w, value)), STATUS_SUCCESS);
    host.advance(w.inFramesPerTransfer());
    ASSERT_TRUE(host.isCompleted(*in));
    for (uint32_t frame = 0; frame < w.outFramesPerTransfer(); ++frame)
        for (uint32_t slot = 0; slot < std::min(w.inSlots, w.outSlots); ++slot)
            ASSERT_EQ(inputSample(w, *in, frame, slot), value(frame, slot)) << "frame " << frame << " slot " << slot;
}

TEST(SimulatedUnit, StoppedAudioHoldsTheTransfersUntilItResumes)
{
    const Wire& w = kGen2;
    UnitHost host(configOf(w.productType));
    host.configure();
    auto in = makeIn(host, w);
    ASSERT_EQ(host.submit(in), STATUS_SUCCESS);
    // 100 of the transfer's 147 frames pass before the stop.
    host.advance(100);
    host.unit->stopAudio();
    host.advance(10 * w.inFramesPerTransfer());
    EXPECT_FALSE(host.isCompleted(*in));
    host.unit->resumeAudio();
    // 147 - 101 = 46 more frames make 146 with the 100 from before the stop, one short of
    // completion. The 1470 frames while stopped must not count.
    host.advance(w.inFramesPerTransfer() - 101);
    EXPECT_FALSE(host.isCompleted(*in));
    host.advance(1);
    EXPECT_TRUE(host.isCompleted(*in));
}

TEST(SimulatedUnit, InjectedTransferErrorsFailTheNextTransfersAndKeepThePace)
{
    const Wire& w = kGen2;
    UnitHost host(configOf(w.productType));
    host.configure();
    // The count is per pipe and is used up by the next transfer on it, so `failed` has to be
    // submitted before `good`.
    host.unit->injectTransferErrors(UnitPipe::AudioIn, 1);
    auto failed = makeIn(host, w);
    auto good = makeIn(host, w);
    host.submit(failed);
    host.submit(good);
    // The failed transfer still takes its full period. If it ended at once, `good` would move
    // forward and the stream would lose its timing.
    host.advance(w.inFramesPerTransfer());
    ASSERT_TRUE(host.isCompleted(*failed));
    EXPECT_EQ(failed->status, STATUS_UNSUCCESSFUL);
    // A failed transfer reports no data, so a caller cannot take leftover buffer contents for
    // audio.
    EXPECT_EQ(failed->bytesTransferred, 0u);
    EXPECT_FALSE(host.isCompleted(*good));
    host.advance(w.inFramesPerTransfer());
    ASSERT_TRUE(host.isCompleted(*good));
    EXPECT_EQ(good->status, STATUS_SUCCESS);

    // A failed bulk write does not reach the unit.
    host.unit->injectTransferErrors(UnitPipe::BulkOut, 1);
    auto write = host.make(host.layout.bulkOut, 28);
    write->storage[0] = 0xE1;
    write->storage[1] = 2;
    host.submit(write);
    host.advance(1);
    EXPECT_EQ(write->status, STATUS_UNSUCCESSFUL);
    const UnitReport report = host.unit->report();
    EXPECT_EQ(report.bulkTransfersReceived, 0u);
    // One failure on the audio pipe and one on the bulk pipe share this counter.
    EXPECT_EQ(report.usbErrorCounters[TransferErrorsInjected], 2u);
}

// ---- bulk ----

std::vector<uint8_t> packet(uint8_t channel, uint8_t command, uint32_t seqNr, std::vector<uint8_t> payload = {},
                            uint8_t type = 0, uint16_t index = 0)
{
    // The header carries the payload's size in 16 bits, so a payload may not pass 65,535 bytes.
    auto bytes = AsyncPacket::makeHeader(channel, seqNr, 0xFFFFFFFF, command, type, index,
                                         static_cast<uint16_t>(payload.size()));
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

// The order of the steps matters: the counts at the end add up the four echo packets, the one
// large write and the packet sent while muted.
TEST(SimulatedUnit, BulkRepliesEchoTheChannelAndHeartbeatsAreTransfersOfTheirOwn)
{
    UnitHost host(configOf(33));
    host.configure();
    auto write = [&](const std::vector<uint8_t>& bytes) {
        auto t = host.make(host.layout.bulkOut, bytes.size());
        std::copy(bytes.begin(), bytes.end(), t->storage.begin());
        EXPECT_EQ(host.submit(t), STATUS_SUCCESS);
        return t;
    };
    auto read = [&] {
        auto t = host.make(host.layout.bulkIn, 4096);
        EXPECT_EQ(host.submit(t), STATUS_SUCCESS);
        return t;
    };

    struct Echo
    {
        uint8_t channel;
        uint8_t command;
        uint8_t replyCommand;
    };
    // Command 0x20 is answered with 0x23 and command 0x00 with itself, on two channels each, so an
    // answer sent on a fixed channel would fail.
    const std::vector<Echo> cases{{0xE0, 0x00, 0x00}, {0xE1, 0x20, 0x23}, {0xE3, 0x00, 0x00}, {0xE7, 0x20, 0x23}};
    uint32_t seq = 100;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.channel));
        // The read is out before the write, so the answer has a transfer waiting for it.
        auto reply = read();
        write(packet(c.channel, c.command, seq, c.command == 0x20 ? std::vector<uint8_t>(8, 0) : std::vector<uint8_t>{},
                     4, 2));
        host.advance(1);
        ASSERT_TRUE(host.isCompleted(*reply));
        ASSERT_EQ(reply->bytesTransferred, 28u);
        const auto answer = AsyncPacket::fromBytes({reply->storage.begin(), reply->storage.begin() + 28});
        EXPECT_EQ(answer.channel, c.channel);
        EXPECT_EQ(answer.version, 2);
        EXPECT_EQ(answer.command, c.replyCommand);
        // The sequence number is the request's own and goes up with each case, so an answer left
        // over from an earlier case would not match.
        EXPECT_EQ(answer.replySeqNr, seq);
        if (c.command == 0x20)
        {
            EXPECT_EQ(answer.type, 4);
            EXPECT_EQ(answer.index, 2);
        }
        ++seq;
    }

    // One second of the unit's clock: its heartbeat, two bytes in a read of its own.
    auto heartbeat = read();
    auto next = read();
    host.advance(SimulatedUnit::kSampleRate);
    ASSERT_TRUE(host.isCompleted(*heartbeat));
    EXPECT_EQ(heartbeat->bytesTransferred, 2u);
    EXPECT_EQ(heartbeat->storage[0], 0x00);
    EXPECT_EQ(heartbeat->storage[1], 0x55);
    EXPECT_FALSE(host.isCompleted(*next));

    // A write of whole 512-byte packets is one transfer only with its zero-length write.
    auto big = packet(0xE2, 0x10, 1, std::vector<uint8_t>(512 - 28, 0xAB));
    write(big);
    host.advance(1);
    EXPECT_EQ(host.unit->report().bulkTransfersReceived, cases.size());
    write({});
    host.advance(1);
    const UnitReport report = host.unit->report();
    ASSERT_EQ(report.bulkTransfersReceived, cases.size() + 1);
    EXPECT_EQ(report.bulkTransfers.back(), big);
    EXPECT_EQ(report.packetsReceived, cases.size() + 1);
    EXPECT_EQ(report.heartbeatsSent, 1u);
    // Still only the four echo cases: the packet with command 0x10 was received but not answered.
    EXPECT_EQ(report.repliesSent, cases.size());

    // Muted, the unit answers nothing and sends no heartbeat.
    host.unit->setBulkMuted(true);
    // A muted unit still receives and counts the packet. The two seconds that follow are long
    // enough for a heartbeat to fall due, and the read left over from above must stay empty.
    write(packet(0xE0, 0x00, 9));
    host.advance(2 * SimulatedUnit::kSampleRate);
    EXPECT_FALSE(host.isCompleted(*next));
    EXPECT_EQ(host.unit->report().bulkTransfersReceived, cases.size() + 2);
}

// ---- through the driver's USB target ----

TEST(SimulatedUnit, TheDriversUsbTargetPreparesAndStreamsOnTheUnit)
{
    auto unit = SimulatedUnit::create(configOf(33, 0xABCDEF));
    auto port = unit->plugIn(0);
    kmdf::DriverObject object{"\\Registry\\Machine\\System\\CurrentControlSet\\Services\\UnitTest"};
    kmdf::DriverConfig config;
    // Creates the device with empty settings, as the test needs one only for the USB target to be
    // built on.
    config.deviceAdd = [](kmdf::Driver&, std::unique_ptr<kmdf::DeviceInit>& init) {
        kmdf::Device* device = nullptr;
        return kmdf::Device::create(init, {}, {}, device);
    };
    kmdf::Driver::create(object, object.registryPath(), std::move(config), {});
    kmdf::NtStatus status;
    auto device = object.addDevice(port, status);
    ASSERT_NE(device, nullptr);
    std::unique_ptr<usb::UsbTargetDevice> target;
    ASSERT_EQ(usb::UsbTargetDevice::create(*device, 0x602, target), STATUS_SUCCESS);

    // As hardware preparation does for the second generation: the last
    // setting of each planned interface.
    std::vector<usb::InterfaceDescriptor> wanted;
    // Going by interface number in the outer loop puts the chosen settings in the order 1, 2, 3,
    // whatever order the target lists its interfaces in.
    for (uint8_t number : {1, 2, 3})
        for (uint8_t i = 0; i < target->getNumInterfaces(); ++i)
            if (auto* usbInterface = target->getInterface(i); usbInterface->interfaceNumber() == number)
                wanted.push_back(*usbInterface->interfaceDescriptor(usbInterface->numSettings() - 1));
    ASSERT_EQ(target->selectConfigByInterfaceDescriptors(wanted), STATUS_SUCCESS);
    std::array<uint8_t, 8> uid{};
    uint32_t moved = 0;
    ASSERT_EQ(target->sendControlTransferSynchronously({0xC0, 0, 0, 0, 8}, uid, std::chrono::milliseconds(5000), moved),
              STATUS_SUCCESS);
    EXPECT_EQ(moved, 8u);
    // The lowest byte of 0xABCDEF comes first.
    EXPECT_EQ(uid[0], 0xEF);

    usb::UsbPipe* pipe = target->getInterface(1)->getConfiguredPipe(0);
    ASSERT_NE(pipe, nullptr);
    // Filled in by hand, since there is no UnitHost here to make it. The storage gets its full
    // size of 21 * 592 = 12,432 bytes before the buffer and the length are taken from it.
    auto in = std::make_shared<OwnedTransfer>();
    in->storage.assign(size_t{kGen2.inPacketsPerTransfer} * kGen2.inPacketRoom, 0);
    in->buffer = in->storage;
    in->length = static_cast<uint32_t>(in->storage.size());
    bool completed = false;
    in->onComplete = [&](usb::Transfer&) { completed = true; };
    ASSERT_EQ(pipe->submit(in), STATUS_SUCCESS);
    // Submitting a transfer that is still out is refused, and the refusal must not disturb the
    // first submission, which completes below.
    EXPECT_EQ(pipe->submit(in), kmdf::STATUS_INVALID_DEVICE_STATE); // already out
    unit->run(kGen2.inFramesPerTransfer());
    ASSERT_TRUE(completed);
    EXPECT_EQ(in->status, STATUS_SUCCESS);
    // The whole buffer counts as moved, because gen2 packets leave no gap in their room.
    EXPECT_EQ(in->bytesTransferred, in->length);
    EXPECT_FALSE(in->inFlight);
}

// ---- attachments ----

TEST(SimulatedUnit, AnOldAttachmentsPortAnswersNothingAndItsTransfersFail)
{
    UnitHost host(configOf(33));
    host.configure();
    auto read = host.make(host.layout.bulkIn, 4096);
    ASSERT_EQ(host.submit(read), STATUS_SUCCESS);
    // Keeps the first attachment's port, so it can be asked again after the unit has been plugged
    // in anew.
    auto old = host.usb;
    auto fresh = host.unit->plugIn(host.frame);
    // Plugging in again ends the pending read at once, without the clock moving, so its owner is
    // not left waiting on a port that is gone.
    ASSERT_TRUE(host.isCompleted(*read));
    EXPECT_EQ(read->status, STATUS_DEVICE_NOT_CONNECTED);

    std::array<uint8_t, 8> uid{};
    EXPECT_EQ(old->controlTransfer({0xC0, 0, 0, 0, 8}, uid, std::chrono::milliseconds(5000)).status,
              STATUS_DEVICE_NOT_CONNECTED);
    EXPECT_EQ(old->setConfiguration(host.layout.configuration), STATUS_DEVICE_NOT_CONNECTED);
    // The new port answers control requests before any configuration is set, as a host needs in
    // order to identify the unit.
    EXPECT_EQ(fresh->controlTransfer({0xC0, 0, 0, 0, 8}, uid, std::chrono::milliseconds(5000)).bytesTransferred, 8u);
    // The configuration belonged to the old attachment; the host has to set it again on the new
    // port.
    EXPECT_FALSE(host.unit->report().configured);
}

TEST(SimulatedUnit, CancelAndAbortCompleteOnlyTheirTransfers)
{
    UnitHost host(configOf(33));
    host.configure();
    auto a = host.make(host.layout.bulkIn, 4096);
    auto b = host.make(host.layout.bulkIn, 4096);
    host.submit(a);
    host.submit(b);
    // Cancels the younger of the two reads, so taking the first in the queue instead of the one
    // named would fail.
    host.usb->cancelTransfer(*b);
    EXPECT_TRUE(host.isCompleted(*b));
    EXPECT_EQ(b->status, kmdf::STATUS_CANCELLED);
    EXPECT_FALSE(host.isCompleted(*a));
    EXPECT_FALSE(b->inFlight);
    // Ends what is still out on the endpoint. The total of two completions shows that the
    // cancelled read is not completed a second time.
    host.usb->abortEndpoint(host.layout.bulkIn);
    EXPECT_TRUE(host.isCompleted(*a));
    EXPECT_EQ(host.completions(), 2u);
}
} // namespace
} // namespace linqora::unit

namespace linqora::unit
{
namespace
{
using namespace testing;
using kmdf::STATUS_SUCCESS;

// A bus that runs the unit only when it is due or woken, as the driver
// host's bus thread does: its clock moves without the unit's.
struct LazyBus : SimulatedUnit::BusLink
{
    // Set by the test alone, so it can run ahead of the last frame the unit was run to.
    uint64_t clock = 0;
    // Counts calls only. The test then has to call run() itself, as a bus thread would on waking.
    int wakes = 0;
    uint64_t busFrame() const override { return clock; }
    void wakeBus() override { ++wakes; }
};

// Between two runs the unit keeps to the bus's clock: a stream that starts
// after an idle stretch counts its frames from its first input transfer,
// the frame number is the bus's, new work wakes the bus, and the frames a
// stop keeps silent are exactly those between the stop and the resume.
TEST(SimulatedUnit, BetweenRunsTheUnitKeepsToTheBusClock)
{
    const Wire& w = kGen2;
    UnitConfig config = configOf(w.productType);
    config.heartbeatIntervalMs = 60'000;
    UnitHost host(config);
    LazyBus bus;
    // Linked before the configuration, so that the wake it causes is counted.
    host.unit->setBusLink(&bus);
    host.configure();
    EXPECT_EQ(bus.wakes, 1) << "the heartbeat is due from the configuration on";
    EXPECT_EQ(host.unit->nextEventFrame(), uint64_t{60'000} * SimulatedUnit::kSampleRate / 1000);

    bus.clock = 48'000; // a second with nothing to do: the unit was not run
    // 48,000 frames at 48 kHz are 1000 USB frames of 1 ms, which leaves 1000 as the number at
    // clock 0. It must follow the bus although the unit has not run.
    EXPECT_EQ(host.usb->currentFrameNumber(), 1000u + 1000u);
    auto first = makeIn(host, w);
    auto second = makeIn(host, w);
    ASSERT_EQ(host.submit(first), STATUS_SUCCESS);
    ASSERT_EQ(host.submit(second), STATUS_SUCCESS);
    // One wake from the configuration and one from each of the two submissions.
    EXPECT_EQ(bus.wakes, 3);
    // The transfer is due at 48,000 + 147 = 48,147, counted from the bus clock at its submission
    // and not from the unit's last run.
    EXPECT_EQ(host.unit->nextEventFrame(), bus.clock + w.inFramesPerTransfer());

    // Set by hand, because the host's own frame still stands where it was before the idle second.
    // It stops one frame short, at 48,146.
    host.frame = bus.clock + w.inFramesPerTransfer() - 1;
    host.unit->run(host.frame);
    EXPECT_FALSE(host.isCompleted(*first)) << "the idle second went into the first transfer";
    host.advance(1);
    EXPECT_TRUE(host.isCompleted(*first));

    // Stopped 10 frames into the second transfer, resumed 1000 frames later,
    // and run only then: the 10 frames before the stop count, the 1000 not.
    bus.clock = host.frame + 10;
    // The clock stands at 48,157, although the unit was last run to 48,147. The stop has to credit
    // those 10 frames to the second transfer from the bus clock.
    host.unit->stopAudio();
    bus.clock += 1000;
    host.unit->resumeAudio();
    EXPECT_EQ(bus.wakes, 5);
    // 49,157 + 136 = 49,293. With the 10 frames from before the stop that makes 146 of 147, so the
    // single step after it completes the transfer.
    host.frame = bus.clock + w.inFramesPerTransfer() - 11;
    host.unit->run(host.frame);
    EXPECT_FALSE(host.isCompleted(*second));
    host.advance(1);
    EXPECT_TRUE(host.isCompleted(*second));
    // Two periods exactly, 294 frames: neither the idle second nor the 1000 stopped frames were
    // counted as sent.
    EXPECT_EQ(host.unit->report().inputFramesSent, 2u * w.inFramesPerTransfer());
    // `bus` is declared after `host` and so is destroyed first; the unit must not keep a pointer
    // to it.
    host.unit->setBusLink(nullptr);
}
} // namespace
} // namespace linqora::unit
