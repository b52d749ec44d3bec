/*
 * Exercises the packet link between editor connections and the unit, from the byte-by-byte packet
 * assembler up to the bounded write queue. Most tests run the real link against a fake driver,
 * fake connections and a hand-moved clock, while jobs and quits are only recorded. Bytes delivered
 * by the driver are assembled into packets and sent to the connection owning their channel;
 * packets from connections are queued and written to the driver by the link. This happens partly
 * on other threads, so tests wait for a visible effect before they check. One test uses real
 * sockets to show what an editor that stops reading costs the others.
 */
#include "engine/device/DevicePacketLink.h"
#include "engine/device/PacketAssembler.h"
#include "engine/device/testsupport/PacketLinkFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <thread>

#include "editor/core/link/IpcSocket.h"
#include "platform/os/Sockets.h"

#include <sys/socket.h>

namespace linqora::engine_device
{
using namespace link_testing;

namespace
{
// ---------------------------------------------------------------------------
// PacketAssembler

struct AssemblerCase
{
    // Printed when the results differ, to tell the cases of one loop apart.
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<int> results;  // one per byte
};

// A run of equal results with an ending: repeat(0, 27, {1}) is 27 zeros and a 1, one result for
// each of a header's 28 bytes.
std::vector<int> repeat(int value, size_t n, std::vector<int> tail = {})
{
    std::vector<int> v(n, value);
    v.insert(v.end(), tail.begin(), tail.end());
    return v;
}

// As the cases show, 0 asks for more bytes, 1 completes the packet, 2 refuses a first byte, 3
// reports a wrong version and 4 a byte after completion.
TEST(PacketAssemblerTest, ResultsPerByte)
{
    auto zeroPayload = makePacket(0xE0, 0);
    auto twoPayload = makePacket(0xE5, 2);
    auto badVersion = makePacket(0xE0, 0);
    // The second header byte holds the version. It is judged only when the header is whole, so the
    // error shows at byte 28 and not at byte 2.
    badVersion[1] = 3;
    auto overfull = makePacket(0xE1, 1);
    // With one payload byte the packet is complete at byte 29; this thirtieth byte belongs to no
    // packet until the assembler is reset.
    overfull.push_back(0x77);

    // In the third case 0xDF is refused and 0xE0 accepted, which puts the lowest channel byte at
    // 0xE0. Refused bytes leave nothing behind, so a packet may start right after them.
    const std::vector<AssemblerCase> cases = {
        {"payload 0 completes at byte 28", zeroPayload, repeat(0, 27, {1})},
        {"payload 2 completes at byte 30", twoPayload, repeat(0, 29, {1})},
        {"no channel byte at the start", {0x00, 0x55, 0xDF, 0xE0}, {2, 2, 2, 0}},
        {"wrong version shows at byte 28", badVersion, repeat(0, 27, {3})},
        {"bytes after completion", overfull, repeat(0, 28, {1, 4})},
    };
    for (const auto& c : cases)
    {
        PacketAssembler assembler;
        std::vector<int> got;
        for (const auto b : c.bytes)
            got.push_back(assembler.addByte(b));
        EXPECT_EQ(got, c.results) << c.name;
    }
}

// The two length bytes differ on purpose: 0x0102 is 258, and read in the wrong order it would be
// 513. Only the header is fed, so its fields can be read before any payload has come.
TEST(PacketAssemblerTest, ParsesBigEndianHeaderAndResets)
{
    auto packet = makePacket(0xE3, 0x0102, 0);
    PacketAssembler assembler;
    for (size_t i = 0; i < 28; ++i)
        assembler.addByte(packet[i]);
    ASSERT_NE(assembler.getHeader(), nullptr);
    EXPECT_EQ(assembler.getHeader()->channel, 0xE3);
    EXPECT_EQ(assembler.getHeader()->payloadLength, 0x0102);
    EXPECT_EQ(assembler.getHeader()->command, 0);
    assembler.reset();
    EXPECT_TRUE(assembler.isEmpty());
    EXPECT_EQ(assembler.getHeader(), nullptr);
    // After a reset the next byte is judged as the start of a packet again, and 0x10 is no channel
    // byte.
    EXPECT_EQ(assembler.addByte(0x10), PacketAssembler::InvalidHeaderStart);
}

// ---------------------------------------------------------------------------
// The link against a fake driver

class Forwarder : public DeviceDriverIfc::Client
{
public:
    // Set by the fixture before the link starts. The completion callbacks use it without a check,
    // so it must not be null once reads are outstanding.
    DevicePacketLink* link = nullptr;
    void onIoBufferSwitch(uint32_t, uint32_t, const float* const*, uint32_t, float* const*, uint64_t,
                          const PrivateDataInfo&, PrivateDataInfo&) override
    {
    }
    void onUsbMessage(DeviceId, UsbMessage) override {}
    void onAsyncReadCompleted(void* c, DeviceDriverIfc::IoResult r, uint64_t n) override
    {
        // Passed on within the driver's own callback, with the context pointer untouched, so the
        // link can tell which of its requests has ended.
        link->onAsyncReadCompleted(c, r, n);
    }
    void onAsyncWriteCompleted(void* c, DeviceDriverIfc::IoResult r, uint64_t n) override
    {
        link->onAsyncWriteCompleted(c, r, n);
    }
};

// Wires a link to its fakes with 0xE0 traffic going to the plug-in connection. The link starts out
// stopped, so a test can set up channels, a full queue or scripted failures before calling
// start().
class LinkFixture
{
public:
    explicit LinkFixture(bool testMode = false, bool generation2 = true)
        : link(testMode, generation2,
               DevicePacketLink::Hooks{clock.fn(),
                                       [this](std::function<void()> job) {
                                           // Jobs are kept and not run. A test decides when a
                                           // restart takes place, and the lock is needed because
                                           // the link may hand in a job from one of its own
                                           // threads.
                                           const std::lock_guard lock(jobMutex);
                                           jobs.push_back(std::move(job));
                                       },
                                       [this] { ++quits; }})
    {
        forwarder.link = &link;
        driver.setClient(&forwarder);
        link.setDriver(&driver);
        link.setPluginConnection(plugin.connection);
    }
    // Stops the link while the driver, the forwarder and the connections still exist. Tests that
    // have already stopped it get here too, so a second stop must do no harm.
    ~LinkFixture() { link.stopAsync(); }

    // Starting counts as done only once fifteen reads are with the driver; before that, a delivery
    // might find no read to complete.
    bool start() { return link.startAsync() && waitUntil([this] { return driver.numReads() == 15; }); }

    // Sends a marker packet (command 1) through the unit and waits until the
    // plug-in connection has it: every chunk before it has been handled.
    bool flushReader()
    {
        const auto marker = makePacket(0xE0, 1, 1, 0xA5);
        // Counted before the delivery. Taken afterwards, the count might already include the
        // marker, and the wait would never end.
        const auto before = plugin.socket->sent().size();
        if (! driver.deliver(marker))
            return false;
        return waitUntil([&] { return plugin.socket->sent().size() > before; });
    }

    size_t numJobs()
    {
        const std::lock_guard lock(jobMutex);
        return jobs.size();
    }

    FakeClock clock;
    FakeDriver driver;
    Forwarder forwarder;
    FakeConnection plugin;
    // Atomic, as the quit hook may be called from a thread other than the test's.
    std::atomic<int> quits{0};
    std::mutex jobMutex;
    std::vector<std::function<void()>> jobs;
    // Declared last so that it is built after the clock, the mutex and the job list its hooks use,
    // and destroyed before them.
    DevicePacketLink link;
};

TEST(DevicePacketLinkTest, StartKeepsFifteenReadsAndStopCloses)
{
    LinkFixture f;
    EXPECT_TRUE(f.link.isStopped());
    ASSERT_TRUE(f.start());
    EXPECT_FALSE(f.link.isStopped());
    EXPECT_EQ(f.driver.asyncOpens, 1);
    // A completion gives its buffer straight back to the driver.
    ASSERT_TRUE(f.driver.deliver({0x00, 0x55}));
    // Read without waiting: the buffer is given back inside the completion callback, so the number
    // of reads never stays below fifteen while the link runs.
    EXPECT_EQ(f.driver.numReads(), 15u);
    EXPECT_EQ(f.link.getRxCount(), 1u);

    f.link.stopAsync();
    EXPECT_TRUE(f.link.isStopped());
    EXPECT_EQ(f.driver.asyncCloses, 1);
    // A stopped link refuses to hand a buffer to a driver whose async side is closed.
    EXPECT_FALSE(f.link.submitRead(0));
}

// A read that ends aborted while the link runs is an error worth a line; the
// reads still outstanding when the link stops end aborted by the stop's own
// doing, and say nothing.
TEST(DevicePacketLinkTest, ReadsTheStopAbortsEndWithoutAnError)
{
    link_testing::Logs logs;
    LinkFixture f;
    ASSERT_TRUE(f.start());
    // Ended by hand while the link runs, so the link has no reason to expect it and logs both
    // lines.
    f.driver.endRead(f.driver.outstandingReads().front(), DeviceDriverIfc::Aborted);
    EXPECT_EQ(logs.count("error Error reading vendor data! ioResult = Aborted"), 1);
    EXPECT_EQ(logs.count("warning Strange result: ioResult=Aborted"), 1);

    // Copied before the stop, so the same reads can be ended afterwards, in the order a real
    // driver would have it: first the stop, then the aborted completions.
    const auto outstanding = f.driver.outstandingReads();
    ASSERT_FALSE(outstanding.empty());
    f.link.stopAsync();
    for (const auto& read : outstanding)
        f.driver.endRead(read, DeviceDriverIfc::Aborted);
    EXPECT_EQ(logs.count("Error reading vendor data"), 1) << "none for the stop's own aborts";
    EXPECT_EQ(logs.count("Strange result"), 1);
}

// A refused open must leave the link as if it had never been started, with the driver's result
// named in the log.
TEST(DevicePacketLinkTest, FailedAsyncOpenLeavesLinkStopped)
{
    link_testing::Logs logs;
    LinkFixture f;
    f.driver.asyncOpenResult = DeviceDriverIfc::InvalidDeviceState;
    EXPECT_FALSE(f.link.startAsync());
    EXPECT_TRUE(f.link.isStopped());
    EXPECT_TRUE(logs.has("error asyncOpen() Failed! res=InvalidDeviceState"));
}

struct HeartbeatCase
{
    const char* name;
    bool testMode;
    // Each inner vector is one completed read. The boundaries count, since a heartbeat is
    // recognised by the whole chunk and not by a search in the stream.
    std::vector<std::vector<uint8_t>> chunks;
    // Whether the chunks count as a sign of life, which is seen from the timeout not firing.
    bool refreshesReception;
    std::vector<std::string> logged;
    std::vector<std::string> notLogged;
};

// Moves the clock beyond the silence limit, delivers the chunks and then ticks the timer. The quit
// count tells whether the chunks renewed the time of last reception.
TEST(DevicePacketLinkTest, UnitHeartbeatsAreRecognised)
{
    // The first two bytes are refused one by one, then 0xFF opens a header that needs 28 bytes. 2
    // + 28 makes 30, so the zeros bring the assembler just to the point where it checks version
    // 0xFE, which is 254.
    auto strayAfterHb = std::vector<uint8_t>{0x00, 0x55, 0xFF, 0xFE};
    strayAfterHb.resize(30, 0x00);  // 0xFF starts a header whose version byte is 0xFE
    // Split so that the header comes in one chunk and the two payload bytes, which look like a
    // heartbeat, in the next. Its command is 1, so even the completed packet is no sign of life.
    auto partial = makePacket(0xE0, 2, 1);

    // In test mode the two bytes after 00 55 are the inverted sequence number, high byte first: FF
    // FA is 0xFFFA, inverted 5. The first expected number is 1, so 5 is logged. A following 1 is
    // taken as a fresh start without a line, whereas 3 after 1 is logged because 2 was expected.
    const std::vector<HeartbeatCase> cases = {
        {"exactly 00 55", false, {{0x00, 0x55}}, true, {}, {"Invalid header start"}},
        {"00 55 FF FE is no heartbeat outside test mode", false, {strayAfterHb}, false,
         {"Invalid header start received: 0x0", "Invalid header start received: 0x55", "Invalid header version: 254"},
         {}},
        {"00 55 01 is no heartbeat outside test mode", false, {{0x00, 0x55, 0x01}}, false,
         {"Invalid header start received: 0x1"}, {}},
        {"test mode: 3 bytes, no sequence", true, {{0x00, 0x55, 0x01}}, true, {}, {"Unexpected RX HB"}},
        {"test mode: sequence 1 then 3", true, {{0x00, 0x55, 0xFF, 0xFE}, {0x00, 0x55, 0xFF, 0xFC}}, true,
         {"debug Unexpected RX HB seqNr=3, expected=2"}, {}},
        {"test mode: sequence 5 then 1", true, {{0x00, 0x55, 0xFF, 0xFA}, {0x00, 0x55, 0xFF, 0xFE}}, true,
         {"Unexpected RX HB seqNr=5, expected=1"}, {"seqNr=1,"}},
        {"test mode: sequences outside test mode are not counted", false, {{0x00, 0x55}, {0x00, 0x55}}, true, {},
         {"Unexpected RX HB"}},
        {"complete packet with command 0", false, {makePacket(0xE0, 3, 0)}, true, {}, {}},
        {"complete packet with command 1", false, {makePacket(0xE0, 3, 1)}, false, {}, {}},
        {"00 55 inside a packet is packet data", false,
         {{partial.begin(), partial.begin() + 28}, {0x00, 0x55}}, false, {}, {"Invalid header start"}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        link_testing::Logs logs;
        LinkFixture f(c.testMode);
        ASSERT_TRUE(f.start());
        // 61 seconds is past the limit of 60, so without a sign of life in the chunks the next
        // tick has to quit.
        f.clock.ms += 61'000;
        for (const auto& chunk : c.chunks)
            ASSERT_TRUE(f.driver.deliver(chunk));
        // The marker has command 1 and does not renew the reception time. Without this wait the
        // timer could tick before the link has looked at the chunks.
        ASSERT_TRUE(f.flushReader());
        // No heartbeat and no data packet is ever forwarded as a heartbeat.
        for (const auto& frame : f.plugin.socket->sent())
            EXPECT_NE(frame.at(0), 0x00);

        f.link.onLinkHeartbeatTimer();
        EXPECT_EQ(f.quits.load(), c.refreshesReception ? 0 : 1);
        for (const auto& text : c.logged)
            EXPECT_TRUE(logs.has(text)) << text;
        for (const auto& text : c.notLogged)
            EXPECT_FALSE(logs.has(text)) << text;
    }
}

// Channels are given out upwards from 0xE2. A packet whose channel has no owner, because it was
// released or never allocated, falls to the plug-in connection.
TEST(DevicePacketLinkTest, RepliesGoToTheConnectionOwningTheirChannel)
{
    LinkFixture f;
    std::vector<FakeConnection> rpc(7);
    for (size_t i = 0; i < 6; ++i)
        ASSERT_TRUE(f.link.allocateChannel(rpc[i].connection));  // 0xE2 .. 0xE7
    EXPECT_FALSE(f.link.allocateChannel(rpc[6].connection)) << "a seventh connection gets no channel";
    // The key is made from the connection's address; releasing takes the key and not the
    // connection itself.
    f.link.releaseChannel(DevicePacketLink::connectionKey(rpc[5].connection.get()));  // frees 0xE7
    ASSERT_TRUE(f.start());

    struct Case
    {
        std::vector<uint8_t> packet;
        std::shared_ptr<FakeSocket> expected;
    };
    const std::vector<Case> cases = {
        {makePacket(0xE3, 4, 1, 0x31), rpc[1].socket},
        {makePacket(0xE2, 0, 1, 0x32), rpc[0].socket},
        {makePacket(0xE0, 2, 1, 0x33), f.plugin.socket},
        {makePacket(0xE7, 2, 1, 0x34), f.plugin.socket},  // released channel
        {makePacket(0xFF, 1, 1, 0x35), f.plugin.socket},
    };
    for (const auto& c : cases)
        ASSERT_TRUE(f.driver.deliver(c.packet));
    ASSERT_TRUE(f.flushReader());

    // Keeps the expected packets by socket in delivery order, so the comparison covers routing and
    // order at once.
    std::map<FakeSocket*, std::vector<std::vector<uint8_t>>> expected;
    for (const auto& c : cases)
        expected[c.expected.get()].push_back(c.packet);
    expected[f.plugin.socket.get()].push_back(makePacket(0xE0, 1, 1, 0xA5));  // the marker
    // Looking up a socket without expected packets creates an empty list, so connections that
    // should hear nothing are checked as well, among them the one that got no channel.
    for (auto* socket : {f.plugin.socket.get(), rpc[0].socket.get(), rpc[1].socket.get(), rpc[2].socket.get(),
                         rpc[5].socket.get(), rpc[6].socket.get()})
        EXPECT_EQ(socket->sent(), expected[socket]);
}

TEST(DevicePacketLinkTest, PacketsSplitOrJoinedInChunksAreReassembled)
{
    LinkFixture f;
    ASSERT_TRUE(f.start());
    const auto a = makePacket(0xE0, 0, 1, 0x41);
    const auto b = makePacket(0xE1, 300, 1, 0x42);
    const auto c = makePacket(0xE0, 5, 1, 0x43);

    // The first chunk holds all 28 bytes of the first packet and 100 of the second's 328; the
    // other chunk holds the remaining 228 and the third packet's 33. One chunk thus ends inside a
    // payload, and the next carries the end of one packet and the whole of another.
    std::vector<uint8_t> joined = a;
    joined.insert(joined.end(), b.begin(), b.begin() + 100);
    std::vector<uint8_t> rest(b.begin() + 100, b.end());
    rest.insert(rest.end(), c.begin(), c.end());
    ASSERT_TRUE(f.driver.deliver(joined));
    ASSERT_TRUE(f.driver.deliver(rest));
    ASSERT_TRUE(f.flushReader());

    const auto sent = f.plugin.socket->sent();
    // Three packets and the marker from flushReader.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0], a);
    EXPECT_EQ(sent[1], b);
    EXPECT_EQ(sent[2], c);
}

// With no plug-in connection, flushReader would have nothing to wait for. A second packet on an
// owned channel shows instead that the link got past the one it discarded.
TEST(DevicePacketLinkTest, PacketWithoutAnyConnectionIsDiscarded)
{
    LinkFixture f;
    f.link.setPluginConnection(nullptr);
    FakeConnection rpc;
    ASSERT_TRUE(f.link.allocateChannel(rpc.connection));
    ASSERT_TRUE(f.start());
    ASSERT_TRUE(f.driver.deliver(makePacket(0xE0, 2)));  // nobody
    ASSERT_TRUE(f.driver.deliver(makePacket(0xE2, 2)));  // the RPC connection: proves the first was handled
    ASSERT_TRUE(waitUntil([&] { return rpc.socket->sent().size() == 1; }));
    EXPECT_EQ(rpc.socket->sent()[0], makePacket(0xE2, 2));
}

struct WriteSizeCase
{
    bool generation2;
    size_t length;
    bool zeroLengthWrite;
};

// A USB bulk transfer ends with a packet shorter than the maximum, so data filling its last packet
// needs an empty write behind it. The cases put that size at 512 bytes for generation 2 and at 64
// otherwise: 64 bytes need the empty write only in the second group.
TEST(DevicePacketLinkTest, PacketsReachTheUnitUnchangedWithZeroLengthWriteAfterFullUsbPackets)
{
    const std::vector<WriteSizeCase> cases = {
        {true, 28, false},   {true, 512, true},  {true, 1024, true}, {true, 64, false},
        {false, 64, true},   {false, 128, true}, {false, 100, false}, {false, 28, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "generation 2: " << c.generation2 << ", length " << c.length);
        LinkFixture f(false, c.generation2);
        ASSERT_TRUE(f.start());
        // The header takes 28 bytes, so a payload of 484 makes a packet of 512.
        const auto packet = makePacket(0xE0, c.length - 28, 1, 0x66);
        f.link.asyncDataReceived(f.plugin.connection.get(), packet);
        const auto after = makePacket(0xE1, 1, 1, 0x67);  // marks the end of the first packet's writes
        f.link.asyncDataReceived(f.plugin.connection.get(), after);
        // An empty write is counted by the driver like any other: packet, empty write and marker
        // make 3, without the empty one 2.
        const size_t expectedWrites = c.zeroLengthWrite ? 3 : 2;
        ASSERT_TRUE(waitUntil([&] { return f.driver.numWrites() == expectedWrites; }));
        const auto writes = f.driver.writesSoFar();
        EXPECT_EQ(writes[0].bytes, packet);
        if (c.zeroLengthWrite)
        {
            EXPECT_EQ(writes[1].length, 0u);
        }
        EXPECT_EQ(writes.back().bytes, after);
    }
}

// A client cannot choose its channel: 0xE9 from the first connection becomes 0xE2, the channel it
// was given. A connection without a channel has its packet dropped with a warning, so four packets
// make three writes.
TEST(DevicePacketLinkTest, RpcPacketsAreStampedWithTheirChannel)
{
    link_testing::Logs logs;
    LinkFixture f;
    FakeConnection first, second, without;
    ASSERT_TRUE(f.link.allocateChannel(first.connection));
    ASSERT_TRUE(f.link.allocateChannel(second.connection));
    ASSERT_TRUE(f.start());

    f.link.asyncDataReceived(second.connection.get(), makePacket(0xE0, 1, 1, 0x01));
    f.link.asyncDataReceived(without.connection.get(), makePacket(0xE0, 1, 1, 0x02));
    f.link.asyncDataReceived(first.connection.get(), makePacket(0xE9, 1, 1, 0x03));
    f.link.asyncDataReceived(f.plugin.connection.get(), makePacket(0xE9, 1, 1, 0x04));
    ASSERT_TRUE(waitUntil([&] { return f.driver.numWrites() == 3; }));

    const auto writes = f.driver.writesSoFar();
    auto expected1 = makePacket(0xE3, 1, 1, 0x01);
    auto expected3 = makePacket(0xE2, 1, 1, 0x03);
    EXPECT_EQ(writes[0].bytes, expected1);
    EXPECT_EQ(writes[1].bytes, expected3);
    EXPECT_EQ(writes[2].bytes, makePacket(0xE9, 1, 1, 0x04)) << "the plug-in connection keeps its byte";
    EXPECT_TRUE(logs.has("warning The connection has no allocated channel!"));
}

struct WriteFailureCase
{
    const char* name;
    // Handed out one per write attempt, in this order. Once they are used up, the driver accepts
    // writes again.
    std::vector<DeviceDriverIfc::IoResult> results;  // for the first packet's attempts
    bool firstWritten;
    int attempts;                                    // including the second packet's one
    bool restartJob;
    std::string logged;
};

// Busy is the only result that makes the writer try the same packet again. After the other
// failures the packet is gone and the next one gets its turn.
TEST(DevicePacketLinkTest, WriterRetriesOnlyWhileTheDriverIsBusy)
{
    using R = DeviceDriverIfc;
    // Busy, busy, success takes three attempts, and the second packet's one makes 4. A failure
    // costs one attempt, so those cases end at 2. The logged length 29 is the header and one
    // payload byte.
    const std::vector<WriteFailureCase> cases = {
        {"busy twice, then written", {R::Busy, R::Busy, R::Success}, true, 4, false, ""},
        {"pending counts as written", {R::Pending}, true, 2, false, ""},
        {"USB error drops the packet", {R::UsbError}, false, 2, false,
         "error ERROR: Async Write error! res=UsbError, bufLen=29"},
        {"aborted drops the packet", {R::Aborted}, false, 2, false, "res=Aborted"},
        {"invalid state drops it and restarts the link as a job", {R::InvalidDeviceState}, false, 2, true,
         "Restarting async communication since the device has entered an invalid state"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        link_testing::Logs logs;
        LinkFixture f;
        ASSERT_TRUE(f.start());
        for (const auto r : c.results)
            f.driver.queueWriteResults({r});
        const auto first = makePacket(0xE0, 1, 1, 0x11);
        const auto second = makePacket(0xE0, 1, 1, 0x22);
        f.link.asyncDataReceived(f.plugin.connection.get(), first);
        f.link.asyncDataReceived(f.plugin.connection.get(), second);
        ASSERT_TRUE(waitUntil([&] { return f.driver.attempts() == c.attempts; }));
        ASSERT_TRUE(waitUntil([&] { return f.driver.numWrites() == (c.firstWritten ? 2u : 1u); }));
        const auto writes = f.driver.writesSoFar();
        EXPECT_EQ(writes.back().bytes, second);
        if (c.firstWritten)
        {
            EXPECT_EQ(writes.front().bytes, first);
        }
        // The writer only asks for the restart. A restart stops the link, so it is handed to the
        // job runner and not done in the middle of a write.
        EXPECT_EQ(f.numJobs(), c.restartJob ? 1u : 0u);
        // No write has been completed here, so each accepted one is still pending. A dropped
        // packet must not keep its place, or failures would slowly use up the window.
        EXPECT_EQ(f.link.getPendingWrites(), static_cast<int>(writes.size()));
        if (! c.logged.empty())
        {
            EXPECT_TRUE(logs.has(c.logged)) << c.logged;
        }
    }
}

TEST(DevicePacketLinkTest, InvalidStateRestartJobReopensTheLink)
{
    LinkFixture f;
    ASSERT_TRUE(f.start());
    f.driver.queueWriteResults({DeviceDriverIfc::InvalidDeviceState});
    f.link.asyncDataReceived(f.plugin.connection.get(), makePacket(0xE0, 1));
    ASSERT_TRUE(waitUntil([&] { return f.numJobs() == 1; }));
    // Run on the test's thread, which stands in for the pool.
    f.jobs.front()();  // the job pool's thread
    EXPECT_EQ(f.driver.asyncCloses, 1);
    // One open from the fixture's start and one from the job, with a single close between them.
    EXPECT_EQ(f.driver.asyncOpens, 2);
    EXPECT_FALSE(f.link.isStopped());
    f.link.asyncDataReceived(f.plugin.connection.get(), makePacket(0xE0, 2));
    // The packet that met the invalid state is not written again after the restart, so the only
    // accepted write is the new one.
    EXPECT_TRUE(waitUntil([&] { return f.driver.numWrites() == 1; }));
}

// Seventeen packets are offered and fifteen go out; each completion then lets exactly one more
// through, which keeps the window full and the order unchanged.
TEST(DevicePacketLinkTest, AtMostFifteenWritesAreOutstanding)
{
    LinkFixture f;
    ASSERT_TRUE(f.start());
    for (int i = 0; i < 17; ++i)
        f.link.asyncDataReceived(f.plugin.connection.get(), makePacket(0xE0, 1, 1, static_cast<uint8_t>(i)));
    ASSERT_TRUE(waitUntil([&] { return f.driver.numWrites() == 15; }));
    EXPECT_EQ(f.link.getPendingWrites(), 15);

    // A failed completion reports 0 bytes; it frees its place all the same.
    f.driver.completeWrite(DeviceDriverIfc::UsbError);
    ASSERT_TRUE(waitUntil([&] { return f.driver.numWrites() == 16; }));
    f.driver.completeWrite();
    ASSERT_TRUE(waitUntil([&] { return f.driver.numWrites() == 17; }));
    EXPECT_EQ(f.driver.writesSoFar().back().bytes, makePacket(0xE0, 1, 1, 16));
    // Of the two completions only the successful one counts as transmitted.
    EXPECT_EQ(f.link.getTxCount(), 1u);
    EXPECT_EQ(f.link.getPendingWrites(), 15);
}

// The packet fills a USB packet, so two writes reach the driver for one place in the window. If
// the empty write's completion freed a place too, the count would go below zero and more than
// fifteen packets could be outstanding later.
TEST(DevicePacketLinkTest, ZeroLengthCompletionDoesNotTouchTheWindow)
{
    LinkFixture f;
    ASSERT_TRUE(f.start());
    f.link.asyncDataReceived(f.plugin.connection.get(), makePacket(0xE0, 512 - 28));
    ASSERT_TRUE(waitUntil([&] { return f.driver.numWrites() == 2; }));
    EXPECT_EQ(f.link.getPendingWrites(), 1);
    f.driver.completeWrite();
    f.driver.completeWrite();  // the zero-length one
    EXPECT_EQ(f.link.getPendingWrites(), 0);
    EXPECT_EQ(f.link.getTxCount(), 1u);
}

TEST(DevicePacketLinkTest, LinkHeartbeatGoesOutOnEveryTickWhileRunning)
{
    LinkFixture f;
    // Had this tick queued a heartbeat, it would go out after the start and the counts below would
    // be one too high.
    f.link.onLinkHeartbeatTimer();  // stopped: nothing
    ASSERT_TRUE(f.start());
    for (int tick = 1; tick <= 3; ++tick)
    {
        // The timer is called by hand, so the clock is moved by one period to match. The unit's
        // own heartbeat keeps the link from seeing silence.
        f.clock.ms += DevicePacketLink::kLinkHeartbeatPeriodMs;
        ASSERT_TRUE(f.driver.deliver({0x00, 0x55}));
        f.link.onLinkHeartbeatTimer();
        ASSERT_TRUE(waitUntil([&] { return f.driver.numWrites() == static_cast<size_t>(tick); }));
    }
    // A bare header with no payload. 28 is no multiple of 512, so no empty write may follow, and
    // the loop would notice one as a write with other bytes.
    const std::vector<uint8_t> heartbeat = {0xE0, 0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                            0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (const auto& w : f.driver.writesSoFar())
        EXPECT_EQ(w.bytes, heartbeat) << "28 bytes: no zero-length write follows";
    EXPECT_EQ(f.quits.load(), 0);
}

TEST(DevicePacketLinkTest, SilentUnitEndsTheSlaveAfterSixtySeconds)
{
    struct Case
    {
        int64_t silentMs;
        bool running;
        int quits;
    };
    // The limit is exclusive: exactly 60,000 ms of silence is still accepted and one more is not.
    // A stopped link expects nothing from the unit, so even 120 seconds do not end the slave.
    const std::vector<Case> cases = {{59'999, true, 0}, {60'000, true, 0}, {60'001, true, 1}, {120'000, false, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.silentMs);
        link_testing::Logs logs;
        LinkFixture f;
        ASSERT_TRUE(f.start());
        if (! c.running)
            f.link.stopAsync();
        f.clock.ms += c.silentMs;
        f.link.onLinkHeartbeatTimer();
        EXPECT_EQ(f.quits.load(), c.quits);
        EXPECT_EQ(logs.has("error Device heartbeat timeout. Restarting slave process."), c.quits == 1);
    }
}

// By the tick 130 seconds have passed since the first start but only 30 since the second. If the
// old reception time were kept, a link restarted after a long pause would quit at once.
TEST(DevicePacketLinkTest, StartingTheLinkRestartsTheSilenceClock)
{
    LinkFixture f;
    ASSERT_TRUE(f.start());
    f.link.stopAsync();
    f.clock.ms += 100'000;
    ASSERT_TRUE(f.start());
    f.clock.ms += 30'000;
    f.link.onLinkHeartbeatTimer();
    EXPECT_EQ(f.quits.load(), 0);
}
// JUCE's own log, where a thread killed by force would be reported.
class JuceLogCapture : public juce::Logger
{
public:
    // JUCE keeps only a bare pointer to its logger, so the destructor has to take it back before
    // this object is gone.
    JuceLogCapture() { juce::Logger::setCurrentLogger(this); }
    ~JuceLogCapture() override { juce::Logger::setCurrentLogger(nullptr); }
    bool has(const juce::String& text)
    {
        // JUCE may log from any thread, so reading and adding lines share the lock.
        const std::lock_guard lock(mutex);
        return lines.joinIntoString("\n").contains(text);
    }

private:
    void logMessage(const juce::String& message) override
    {
        const std::lock_guard lock(mutex);
        lines.add(message);
    }
    std::mutex mutex;
    juce::StringArray lines;
};

// The link sends to editors one after another, so a peer that does not read would hold up the
// replies to all others. The send time-out bounds that wait, and closing the connection makes sure
// it is paid once and not for each packet.
TEST(DevicePacketLinkTest, AnEditorThatStopsReadingLosesItsConnectionAndHoldsUpNoOtherPacket)
{
    using namespace std::chrono_literals;
    Logs logs;
    JuceLogCapture juceLog;
    LinkFixture f;

    // The editor's end connects and then reads nothing; both ends keep small
    // buffers, and the slave's end has a send time-out as the slave's
    // servers give every socket they accept.
    juce::StreamingSocket listener;
    // Port 0 lets the system pick a free one. The connect succeeds before anyone accepts, because
    // the system completes connections to a listening socket by itself; that is why one thread can
    // do both ends.
    ASSERT_TRUE(listener.createListener(0, "127.0.0.1"));
    juce::StreamingSocket editor;
    ASSERT_TRUE(editor.connect("127.0.0.1", listener.getBoundPort(), 1000));
    std::unique_ptr<juce::StreamingSocket> accepted(listener.waitForNextConnection());
    ASSERT_NE(accepted, nullptr);
    const int small = 4096;
    ::setsockopt(editor.getRawSocketHandle(), SOL_SOCKET, SO_RCVBUF, &small, sizeof(small));
    ::setsockopt(accepted->getRawSocketHandle(), SOL_SOCKET, SO_SNDBUF, &small, sizeof(small));
    constexpr auto kBound = 300ms;
    // Without a time-out the send to this editor would block for good.
    ASSERT_TRUE(os::setSendTimeout(accepted->getRawSocketHandle(), kBound));
    // Takes over the accepted socket. The test keeps its own share, so the connection state can
    // still be asked after the link has let go of it.
    auto slaveEnd = std::make_shared<editor_link::IpcSocket>(std::move(accepted));
    auto stalled = std::make_shared<editor_link::IpcConnectionAsyncData>(slaveEnd);
    f.link.setPluginConnection(stalled);
    // Both are atomic because the handler runs on the link's side while the test waits.
    std::atomic<editor_link::IpcConnectionAsyncData*> heardOf{nullptr};
    std::atomic<bool> routedWhenHeard{false};
    f.link.setStalledConnectionHandler([&](editor_link::IpcConnectionAsyncData* connection) {
        heardOf = connection;
        // Samples the state during the call: true means that the owner is told while the
        // connection is still open.
        routedWhenHeard = slaveEnd->isConnected();
    });
    FakeConnection rpc;
    ASSERT_TRUE(f.link.allocateChannel(rpc.connection));
    ASSERT_TRUE(f.start());

    // The unit sends the editor far more than the sockets between them hold
    // (twenty packets of 60,000 bytes, in chunks of 4096 bytes), then a
    // reply on the RPC client's channel.
    const auto started = std::chrono::steady_clock::now();
    // Twenty packets of 60,028 bytes and a reply of 32 make 1,200,592 bytes, sent as 294 chunks.
    // The reply comes last, so it can arrive only if the link gets past everything meant for the
    // stalled editor.
    std::vector<uint8_t> stream;
    for (int i = 0; i < 20; ++i)
    {
        const auto packet = makePacket(0xE0, 60000, 1, static_cast<uint8_t>(i));
        stream.insert(stream.end(), packet.begin(), packet.end());
    }
    const auto reply = makePacket(0xE2, 4, 1, 0x77);
    stream.insert(stream.end(), reply.begin(), reply.end());
    for (size_t offset = 0; offset < stream.size(); offset += 4096)
    {
        const auto end = std::min(stream.size(), offset + 4096);
        // While the link is stuck in a send it may have no read with the driver, and a delivery
        // needs one to complete.
        ASSERT_TRUE(waitUntil([&] { return f.driver.numReads() > 0; }));
        ASSERT_TRUE(f.driver.deliver(std::vector<uint8_t>(stream.begin() + static_cast<long>(offset),
                                                          stream.begin() + static_cast<long>(end))));
    }

    // One bounded send waits on the editor; its connection is closed, and
    // the reply reaches its client.
    ASSERT_TRUE(waitUntil([&] { return rpc.socket->sent().size() == 1; }, 10s));
    // The bound comes to 3.2 seconds. Waiting 300 ms for each of the twenty packets would take 6
    // seconds, so this tells one wait from many.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 4 * kBound + 2s);
    EXPECT_EQ(rpc.socket->sent()[0], reply);
    EXPECT_FALSE(slaveEnd->isConnected());
    EXPECT_EQ(logs.count("could not be sent to an editor within 5000 ms; closing its connection"), 1);
    // Its owner heard of it before the connection was closed.
    EXPECT_EQ(heardOf.load(), stalled.get());
    EXPECT_TRUE(routedWhenHeard.load());

    f.link.stopAsync();
    // JUCE logs this when a thread does not end within its stop time. Its absence shows that no
    // thread was still stuck in a send when the link stopped.
    EXPECT_FALSE(juceLog.has("killing thread by force"));
}

TEST(DevicePacketLinkTest, TheWriteQueueRefusesWhatWouldTakeItPastItsLimitAndSaysSoOnce)
{
    Logs logs;
    LinkFixture f;  // stopped: nothing drains the queue
    const std::vector<uint8_t> packet = makePacket(0xE0, 65536 - 28);
    // Packets are exactly 65,536 bytes long, and the queue ends up holding exactly its limit, so
    // filling it up to the brim is allowed and only going beyond is refused.
    const size_t fits = DevicePacketLink::kMaxQueuedWriteBytes / packet.size();
    for (size_t i = 0; i < fits; ++i)
        ASSERT_TRUE(f.link.asyncDataReceived(f.plugin.connection.get(), packet)) << i;
    EXPECT_FALSE(f.link.asyncDataReceived(f.plugin.connection.get(), packet));
    // Packets queued directly meet the same limit as those from a connection. This is the second
    // refusal in a row, yet the log gets a single line for the whole time the queue is full.
    EXPECT_FALSE(f.link.enqueueWrite(packet, DevicePacketLink::WriteTag{0, 0}));
    EXPECT_EQ(f.link.getQueuedWriteBytes(), DevicePacketLink::kMaxQueuedWriteBytes);
    EXPECT_EQ(logs.count("packets are refused until it drains"), 1);

    // The writer takes fifteen to the unit: the queue takes packets again.
    ASSERT_TRUE(f.start());
    ASSERT_TRUE(waitUntil([&] { return f.driver.numWrites() >= 15; }));
    // Fifteen packets have left the queue for the driver. Room counts from there and not from
    // their completion, as none has been completed yet.
    EXPECT_TRUE(f.link.asyncDataReceived(f.plugin.connection.get(), packet));
    EXPECT_EQ(logs.count("The queue of packets to the unit takes packets again"), 1);
}

// asyncDataReceived refuses at once when the queue is full, while forwardFromEditor holds the
// calling thread for a limited time. Three endings are played: room appears, the time runs out, or
// the connection closes.
TEST(DevicePacketLinkTest, AnEditorsPacketWaitsForRoomInAFullQueueAndIsDroppedOnlyPastItsBound)
{
    Logs logs;
    const std::vector<uint8_t> packet = makePacket(0xE0, 65536 - 28);
    const size_t fits = DevicePacketLink::kMaxQueuedWriteBytes / packet.size();
    // Fills the queue to its limit without going through a connection. The socket is marked
    // connected first, since a closed one would end the wait early.
    const auto fill = [&](LinkFixture& f) {
        f.plugin.socket->connected = true;
        for (size_t i = 0; i < fits; ++i)
            ASSERT_TRUE(f.link.enqueueWrite(packet, DevicePacketLink::WriteTag{0, 0})) << i;
    };
    // Calls from a thread of its own, because the call may block. The result stays -1 while it
    // waits, then becomes 1 for queued or 0 for dropped. The thread uses the fixture and the
    // result by reference, so the caller must join it before either goes away.
    const auto forward = [&](LinkFixture& f, std::atomic<int>& result) {
        return std::thread([&] { result = f.link.forwardFromEditor(f.plugin.connection.get(), packet) ? 1 : 0; });
    };

    // Held while the queue is full (the link's clock stands still): once the
    // writer makes room the packet goes to the unit, and nothing is dropped.
    {
        LinkFixture f; // stopped: nothing drains the queue yet, nor reads the clock
        fill(f);
        std::atomic<int> result{-1};
        // Taken before the thread starts, so that both of its clock reads are counted.
        const int readsBefore = f.clock.reads.load();
        auto editor = forward(f, result);
        // The link reads its clock as the editor's packet comes and again once
        // the full queue has refused it: the thread then waits in the link.
        EXPECT_TRUE(waitUntil([&] { return f.clock.reads.load() >= readsBefore + 2; }))
            << "the editor's thread never got to its wait";
        EXPECT_EQ(result.load(), -1) << "the packet was not held while the queue was full";
        // The writer starts and moves packets to the driver, which makes the room the held packet
        // is waiting for.
        ASSERT_TRUE(f.start());
        EXPECT_TRUE(waitUntil([&] { return result.load() != -1; }));
        editor.join();
        EXPECT_EQ(result.load(), 1);
        // Every packet reaches the unit, the held one too.
        size_t completed = 0;
        const auto whole = [&] {
            const auto writes = f.driver.writesSoFar();
            // 65,536 is a multiple of 512, so each packet is followed by an empty write. Counting
            // by length leaves those out.
            return std::count_if(writes.begin(), writes.end(),
                                 [&](const auto& write) { return write.length == packet.size(); });
        };
        EXPECT_TRUE(waitUntil([&] {
            // Completes each write once, the empty ones included, so the window of fifteen keeps
            // opening until the queue is empty. The counter lives outside the lambda because the
            // wait calls it repeatedly.
            for (; completed < f.driver.numWrites(); ++completed)
                f.driver.completeWrite();
            return f.link.getQueuedWriteBytes() == 0 && static_cast<size_t>(whole()) == fits + 1;
        })) << whole();
        EXPECT_EQ(logs.count("from an editor is dropped"), 0);
    }
    // A queue that stays full for the bound, or a connection that closes,
    // costs the packet, and the log says which.
    for (const bool closes : {false, true})
    {
        LinkFixture f;
        fill(f);
        std::atomic<int> result{-1};
        auto editor = forward(f, result);
        if (closes)
            f.plugin.socket->connected = false;
        // The clock moves on each look, whenever the editor's thread began.
        EXPECT_TRUE(waitUntil([&] {
            // With the connection closed the clock stands still, so only the closing can end the
            // wait; in the other round only the passing time can.
            if (! closes)
                f.clock.ms += DevicePacketLink::kFullQueueWaitMs;
            return result.load() != -1;
        }));
        editor.join();
        EXPECT_EQ(result.load(), 0);
    }
    // Both rounds write to the same log, so a count of one for each text shows that each round
    // gave its own reason.
    EXPECT_EQ(logs.count("the queue to the unit stayed full for 2000 ms"), 1);
    EXPECT_EQ(logs.count("the queue to the unit was full as its connection closed"), 1);
}

} // namespace
} // namespace linqora::engine_device
