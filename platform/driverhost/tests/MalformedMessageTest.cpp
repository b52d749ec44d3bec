// Bad messages end only the connection that sent them: each case opens a
// handle by hand, sends one bad message and sees its connection closed with
// a log line and its handle cleaned up, while a handle opened beside it
// keeps working and the host keeps accepting.

#include "platform/driverhost/SeqPacketSocket.h"
#include "platform/driverhost/WireProtocol.h"
#include "platform/driverhost/tests/HostTestSupport.h"

#include "linqora/testing/ProcessHarness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

namespace linqora::driverhost
{
using namespace linqora;
using namespace linqora::driverhost;
using namespace testing;

namespace
{
// RawClient connects to the host's socket and writes wire messages itself, so a test can send
// bytes that the normal client calls would not produce. In the parameterized test each case opens
// a handle, sends one fault through its lambda, and the test body then polls for the close, waits
// for the driver's close event and searches the captured log. The second test needs a fresh
// connection for each case, because there the fault lies in the first message, its absence, or
// what follows a discovery hello. The helpers build messages and shared memory that are correct
// except for the detail a case spoils.
class RawClient
{
public:
    explicit RawClient(const std::filesystem::path& socket)
    {
        std::string error;
        fd = connectTo(socket, error);
        EXPECT_TRUE(fd.valid()) << error;
    }

    // Sends the open and blocks for up to five seconds for its answer, so a bad message sent
    // afterwards meets a handle that is already open. The returned value is the status from the
    // host's answer, with 0 expected for a good open.
    int32_t open(const std::string& path, const std::string& name)
    {
        std::vector<uint8_t> bytes;
        wire::encode(wire::OpenMessage{path, name}, bytes);
        EXPECT_TRUE(sendMessage(fd.get(), bytes));
        std::vector<uint8_t> buffer(wire::kMaxMessageBytes);
        auto received = receiveMessage(fd.get(), buffer, std::chrono::seconds(5));
        wire::OpenedMessage opened;
        std::string error;
        // The decode runs only when a message arrived, and sees only the received length, since
        // the buffer has the maximum message size.
        EXPECT_TRUE(received.outcome == ReceivedMessage::Outcome::Message &&
                    wire::decode(std::span<const uint8_t>(buffer.data(), received.length), opened, error));
        return opened.status;
    }

    // A descriptor of -1 means none is attached. The caller keeps ownership of the one it passes
    // and closes it through its own UniqueFd.
    bool send(const std::vector<uint8_t>& bytes, int descriptor = -1)
    {
        return sendMessage(fd.get(), bytes, descriptor);
    }

    // True once the host has closed the connection (answers on the way are skipped).
    bool closedByHost()
    {
        std::vector<uint8_t> buffer(wire::kMaxMessageBytes);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline)
        {
            // The short receive lets the loop look at its ten-second deadline again. A timeout or
            // a late answer simply goes round once more.
            auto received = receiveMessage(fd.get(), buffer, std::chrono::milliseconds(200));
            if (received.outcome == ReceivedMessage::Outcome::Ended)
                return true;
            // A peer that closes with unread data can show up as a reset instead of an orderly
            // end, so both errors count as closed. Other errors do not.
            if (received.outcome == ReceivedMessage::Outcome::Failed)
                return received.error == ECONNRESET || received.error == EPIPE;
        }
        return false;
    }

    // Public because one case sends this very socket as if it were shared memory.
    UniqueFd fd;
};

// Encodes a well-formed request. The output length is only a claim in the message, with no buffer
// behind it, so a case can ask for any size.
std::vector<uint8_t> ioControl(uint32_t tag, uint32_t code, std::vector<uint8_t> input, uint32_t outputLength,
                               uint64_t sharedOffset = 0)
{
    wire::IoControlMessage message;
    message.tag = tag;
    message.ioControlCode = code;
    message.outputLength = outputLength;
    message.sharedOffset = sharedOffset;
    message.input = input;
    std::vector<uint8_t> bytes;
    wire::encode(message, bytes);
    return bytes;
}

UniqueFd sharedMemory(size_t size, bool sealed)
{
    // Without MFD_ALLOW_SEALING the later F_ADD_SEALS would fail.
    UniqueFd fd(::memfd_create("malformed-test", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    // The size must be set before the seals, which forbid any later change of it.
    EXPECT_EQ(::ftruncate(fd.get(), static_cast<off_t>(size)), 0);
    if (sealed)
    {
        EXPECT_EQ(::fcntl(fd.get(), F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW), 0);
    }
    return fd;
}

// One row of the table. The name becomes the test's suffix, so it must be unique and made of
// letters, digits or underscores; `logged` is a part of the expected log line, not the whole line.
struct BadMessage
{
    const char* name;
    // Sends the bad message (and what must come before it) on the raw handle.
    std::function<void(RawClient&)> send;
    const char* logged;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const BadMessage& message, std::ostream* out) { *out << message.name; }

class MalformedMessageTest : public ::testing::TestWithParam<BadMessage>
{
};
} // namespace

TEST_P(MalformedMessageTest, ClosesOnlyItsConnectionAndIsLogged)
{
    // Declared before the host, so it captures the start-up lines and is destroyed after the host.
    LogCapture log;
    EchoHost unit;
    const std::string path = unit.addUnit(0x1234);
    // Not overlapped, so the echo further down may pass a null Overlapped and get its answer
    // directly.
    win32io::Handle good = openFile(path + "\\good", false);
    ASSERT_NE(good, win32io::kInvalidHandleValue);

    RawClient bad(unit.host->socketPath());
    ASSERT_EQ(bad.open(path, "\\bad"), 0);
    GetParam().send(bad);
    EXPECT_TRUE(bad.closedByHost());
    // The driver's close is recorded separately from the end of the socket, so it is waited for.
    // The name given to the open is what makes the event "close \bad".
    EXPECT_TRUE(linqora::testsupport::waitFor([] { return EchoDriverState::instance().count("close \\bad") == 1; }));
    EXPECT_TRUE(log.contains(GetParam().logged)) << log.all();
    EXPECT_TRUE(log.contains("closing the connection"));

    // The handle beside it and new ones still work.
    const std::array<uint8_t, 2> input{1, 2};
    // Starts as zeros, so it can equal {1, 2} only if the echo really wrote it.
    std::array<uint8_t, 2> output{};
    uint32_t bytes = 0;
    EXPECT_TRUE(win32io::deviceIoControl(good, kEcho, input.data(), 2, output.data(), 2, &bytes, nullptr));
    EXPECT_EQ(output, input);
    win32io::Handle another = openFile(path + "\\another");
    EXPECT_NE(another, win32io::kInvalidHandleValue);
    win32io::closeHandle(another);
    win32io::closeHandle(good);
}

// Numbers are little-endian: the type bytes E7 03 00 00 are 0x3E7, which is the 999 in the
// expected line. Each expected text is specific to its fault, so a connection closed for another
// reason fails the case.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedMessageTest,
    ::testing::Values(
        BadMessage{"Short", [](RawClient& c) { c.send({2, 0}); }, "a message of 2 bytes"},
        BadMessage{"Oversized",
                   [](RawClient& c) {
                       // Starts from a valid request and pads it 100 bytes past the limit.
                       auto bytes = ioControl(1, kEcho, {}, 0);
                       bytes.resize(wire::kMaxMessageBytes + 100);
                       c.send(bytes);
                   },
                   "a message longer than"},
        BadMessage{"UnknownType", [](RawClient& c) { c.send({0xE7, 3, 0, 0, 0, 0, 0, 0}); }, "message type 999"},
        BadMessage{"AnotherOpen",
                   [](RawClient& c) {
                       std::vector<uint8_t> bytes;
                       wire::encode(wire::OpenMessage{"\\\\?\\x", "\\y"}, bytes);
                       c.send(bytes);
                   },
                   "(Open) on a handle"},
        BadMessage{"InputLengthDisagrees",
                   [](RawClient& c) {
                       auto bytes = ioControl(1, kEcho, {1, 2, 3, 4}, 4);
                       // Only the low byte changes, from 4 to 10, while the same four input bytes
                       // follow.
                       bytes[12] = 10; // the input length field
                       c.send(bytes);
                   },
                   "input length 10 but 4 bytes follow"},
        BadMessage{"OutputTooLarge",
                   [](RawClient& c) { c.send(ioControl(1, kEcho, {}, wire::kMaxBufferedOutputBytes + 1)); },
                   "output of 65537 bytes"},
        BadMessage{"TagInUse",
                   [](RawClient& c) {
                       // A hold stays pending, so tag 5 is still taken when the second request
                       // arrives. An echo would be answered at once and could not show this
                       // reliably.
                       c.send(ioControl(5, kHold, {}, 4));
                       c.send(ioControl(5, kHold, {}, 4));
                   },
                   "tag 5 is already in use"},
        BadMessage{"DescriptorWhereNoneBelongs",
                   [](RawClient& c) {
                       auto memory = sharedMemory(4096, true);
                       c.send(ioControl(1, kEcho, {1}, 1), memory.get());
                   },
                   "which takes none"},
        BadMessage{"NoDescriptorWhereOneBelongs",
                   [](RawClient& c) { c.send(ioControl(1, kLend, {}, 8192)); }, "without its shared memory"},
        BadMessage{"UnsealedSharedMemory",
                   [](RawClient& c) {
                       // The size matches the requested output length, which leaves the absent
                       // seals as the only fault.
                       auto memory = sharedMemory(8192, false);
                       c.send(ioControl(1, kLend, {}, 8192), memory.get());
                   },
                   "not sealed against shrinking"},
        BadMessage{"BufferPastTheSharedMemory",
                   [](RawClient& c) {
                       // The memory and the length are both 8192, but the offset of 4096 puts the
                       // end at 12288.
                       auto memory = sharedMemory(8192, true);
                       c.send(ioControl(1, kLend, {}, 8192, 4096), memory.get());
                   },
                   "does not fit the shared memory"},
        BadMessage{"SocketAsSharedMemory",
                   [](RawClient& c) { c.send(ioControl(1, kLend, {}, 8192), c.fd.get()); },
                   "is not shared memory"},
        BadMessage{"DescriptorWithACancel",
                   [](RawClient& c) {
                       auto memory = sharedMemory(4096, true);
                       std::vector<uint8_t> bytes;
                       wire::encode(wire::CancelMessage{1, false}, bytes);
                       c.send(bytes, memory.get());
                   },
                   "a descriptor with a cancel"},
        BadMessage{"UnknownCancelFlags",
                   [](RawClient& c) { c.send({3, 0, 0, 0, 1, 0, 0, 0, 6, 0, 0, 0}); }, "unknown cancel flags"},
        BadMessage{"ForeignThreadId",
                   [](RawClient& c) {
                       linqora::testsupport::ProcessHarness other;
                       auto sleeper = other.start("/bin/sleep", {"30"});
                       // Inside a lambda a failed ASSERT returns from the lambda only; the test
                       // body goes on.
                       ASSERT_NE(sleeper, nullptr);
                       // On Linux a process's main thread has the process id as its thread id, so
                       // this is a real thread that belongs to another process.
                       const auto input = u32Bytes({256, static_cast<uint32_t>(sleeper->pid())});
                       c.send(ioControl(1, kStartWithThread, input, 0));
                       // Waited for here, while the harness and its process are still in scope, so
                       // that the thread exists when the host looks it up.
                       EXPECT_TRUE(c.closedByHost());
                   },
                   "which is not a thread of process"}),
    [](const ::testing::TestParamInfo<BadMessage>& info) { return std::string(info.param.name); });

TEST(MalformedConnections, BadFirstMessagesAndSilenceCloseTheConnection)
{
    LogCapture log;
    DriverHost::Options options;
    // Short, so the silent case ends quickly. The same figure appears in the first expected log
    // line.
    options.firstMessageTimeout = std::chrono::milliseconds(200);
    EchoHost unit(options);
    const std::string path = unit.addUnit(0x1234);

    struct Case
    {
        std::function<void(RawClient&)> send;
        const char* logged;
    };
    const Case cases[] = {
        {[](RawClient&) {}, "said nothing for 200 ms"},
        {[](RawClient& c) { c.send(ioControl(1, kEcho, {}, 0)); }, "began with message type 2"},
        {[](RawClient& c) { c.send({1, 0, 0, 0, 0, 0, 0, 0}); }, "a bad open"},
        {[](RawClient& c) {
             auto memory = sharedMemory(4096, true);
             std::vector<uint8_t> bytes;
             wire::encode(wire::DiscoveryHelloMessage{}, bytes);
             c.send(bytes, memory.get());
         },
         "carrying a descriptor"},
        {[](RawClient& c) { c.send({20, 0, 0, 0, 9, 0, 0, 0}); }, "speaks protocol 9"},
        {[](RawClient& c) {
             std::vector<uint8_t> bytes;
             // The hello itself is well-formed here; the request after it is the fault, as the
             // first message has made this a discovery connection.
             wire::encode(wire::DiscoveryHelloMessage{}, bytes);
             c.send(bytes);
             c.send(ioControl(1, kEcho, {}, 0));
         },
         "on a discovery connection"},
    };
    for (const auto& c : cases)
    {
        RawClient client(unit.host->socketPath());
        c.send(client);
        EXPECT_TRUE(client.closedByHost()) << c.logged;
        EXPECT_TRUE(linqora::testsupport::waitFor([&] { return log.contains(c.logged); })) << c.logged << log.all();
    }
    // An open of a path that no unit has is answered, then the connection ends.
    RawClient nowhere(unit.host->socketPath());
    // The host has a unit 0x1234 but none 0x42. The refusal comes as a status in a normal answer,
    // so open() must read it before the close is checked.
    EXPECT_EQ(nowhere.open(unitPath(0x42), "\\x"), static_cast<int32_t>(0xC0000034u));
    EXPECT_TRUE(nowhere.closedByHost());

    win32io::Handle good = openFile(path + "\\good");
    EXPECT_NE(good, win32io::kInvalidHandleValue);
    win32io::closeHandle(good);
}
} // namespace linqora::driverhost
