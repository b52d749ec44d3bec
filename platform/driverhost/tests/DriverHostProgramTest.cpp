// linqora-driverd end to end: the unit driver on simulated units, served to
// client processes; the control socket; removals seen through discovery; and
// two clients sharing one unit, one of them dying mid-stream.

#include "drivers/DriverIdentifiers.h"
#include "platform/driverhost/ControlServer.h"
#include "platform/driverhost/DevicePaths.h"
#include "platform/driverhost/RuntimeFolder.h"
#include "platform/driverhost/WireProtocol.h"
#include "platform/driverhost/tests/DriverHostProgramSupport.h"
#include "platform/win32io/DeviceDiscovery.h"
#include "platform/win32io/Win32Io.h"

#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/TestDirs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <fmt/format.h>

#include <regex>

namespace linqora::driverhost
{
using namespace linqora;
using namespace linqora::win32io;
using linqora::testsupport::ChildProcess;
using linqora::testsupport::ProcessHarness;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::control;
using testing::kUnitUid;
using testing::reportedNumber;
using DriverHostProgram = testing::DriverHostProgramTest;

namespace
{
const std::string kDiscoveryClass = driver_interface::kLinqoraDeviceInterfaceGuid.toString();

std::string pathOf(uint16_t productId, uint64_t uid)
{
    return interfacePathOf(0x3B4C, productId, uid, kDiscoveryClass);
}

// The largest n of the lines "buffers n" a client printed.
uint64_t buffersOf(const ChildProcess& client)
{
    static const std::regex pattern("buffers ([0-9]+)");
    uint64_t largest = 0;
    const std::string output = client.output();
    for (auto it = std::sregex_iterator(output.begin(), output.end(), pattern); it != std::sregex_iterator(); ++it)
        largest = std::max<uint64_t>(largest, std::stoull((*it)[1]));
    return largest;
}

bool streamIsRunning(bool running)
{
    // Whether input frames still flow: they grow between two reports, or not.
    return linqora::testsupport::waitFor([&] {
        const uint64_t first = reportedNumber(kUnitUid, "inputFramesSent");
        uint64_t second = first;
        linqora::testsupport::waitFor([&] { return (second = reportedNumber(kUnitUid, "inputFramesSent")) != first; },
                                  std::chrono::milliseconds(100));
        return (second != first) == running;
    });
}

} // namespace

TEST_F(DriverHostProgram, ServesTheUnitsOfItsCommandLineAndLeavesNothingBehind)
{
    auto host = startHost({"--unit", "pembrak:1234", "--unit", "kestrune:99", "--unit", "pembrak:77", "--mode", "other"});
    auto paths = getPresentDeviceInterfaces(kDiscoveryClass);
    ASSERT_TRUE(paths) << getLastError();
    EXPECT_THAT(*paths, ElementsAre(pathOf(0x0B2A, 0x99), pathOf(0x0B4A, 0x1234))); // the unit in another mode is not served

    auto nodes = getPresentUsbDevices();
    ASSERT_TRUE(nodes);
    EXPECT_TRUE(std::any_of(nodes->begin(), nodes->end(), [](const UsbDeviceNode& node) {
        return node.hardwareId == "USB\\VID_3B4C&PID_104A&REV_0100";
    }));

    auto properties = harness.start(LINQORA_TEST_CLIENT, {"properties", pathOf(0x0B4A, 0x1234)});
    EXPECT_EQ(properties->waitForExit(), 0) << properties->output();
    EXPECT_THAT(properties->output(), HasSubstr("version 2.25.3 uid 1234 product b4a"));

    const auto units = control("units");
    ASSERT_TRUE(units.ok) << units.error;
    EXPECT_THAT(units.lines, ElementsAre("1234 pembrak attached served", "99 kestrune attached served",
                                         "77 pembrak attached not-served"));
    EXPECT_FALSE(control("attach zz").ok);
    EXPECT_FALSE(control("no-such-command").ok);
    EXPECT_FALSE(control("mute-bulk 1234 maybe").ok);
    for (const char* tone : {"tone 1234 997 -12", "tone 1234 off"})
        EXPECT_TRUE(control(tone).ok) << tone;
    for (const char* tone : {"tone 1234 997", "tone 1234 0 -6", "tone 1234 997 6", "tone 1234 on"})
        EXPECT_FALSE(control(tone).ok) << tone;
    EXPECT_FALSE(control("report 4321").ok);

    // The units' own controls: a name set there is what the driver reads.
    ASSERT_TRUE(control("set-name 1234 Stage left").ok);
    auto renamed = harness.start(LINQORA_TEST_CLIENT, {"properties", pathOf(0x0B4A, 0x1234)});
    EXPECT_EQ(renamed->waitForExit(), 0) << renamed->output();
    EXPECT_THAT(renamed->output(), HasSubstr("name Stage left protocol 129 2"));
    const auto report = control("report 1234");
    ASSERT_TRUE(report.ok);
    EXPECT_THAT(report.lines, ::testing::Contains("name: Stage left"));

    stopHost(host);
    EXPECT_FALSE(std::filesystem::exists(defaultRuntimeFolder()));
    EXPECT_THAT(linqora::testsupport::leftBehind(before, linqora::testsupport::ResourceSnapshot::take()),
                IsEmpty());
}

TEST_F(DriverHostProgram, DetachIsASurpriseRemovalAndEjectAsksFirst)
{
    auto host = startHost({"--unit", "pembrak:1234"});
    const std::string path = pathOf(0x0B4A, 0x1234);
    std::vector<std::pair<DeviceEventType, DeviceEventSource>> seen;
    Handle window = createDeviceNotificationWindow(
        [&](const DeviceChangeEvent& event) { seen.emplace_back(event.type, event.source); }, EventDelivery::Pumped);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(registerDeviceInterfaceNotification(window, kDiscoveryClass), nullptr);
    auto pumpUntil = [&](size_t count) {
        return linqora::testsupport::waitFor([&] {
            pumpDeviceNotifications(window, 10);
            return seen.size() >= count;
        });
    };

    Handle file = createFile(path + "\\properties", kGenericRead | kGenericWrite, 0, nullptr, kOpenExisting,
                             kFileAttributeNormal, nullptr);
    ASSERT_NE(file, kInvalidHandleValue);
    ASSERT_NE(registerDeviceHandleNotification(window, file), nullptr);

    ASSERT_TRUE(control("detach 1234").ok);
    ASSERT_TRUE(pumpUntil(2));
    EXPECT_THAT(seen, ElementsAre(std::pair{DeviceEventType::RemoveComplete, DeviceEventSource::Handle},
                                  std::pair{DeviceEventType::RemoveComplete, DeviceEventSource::Interface}));
    closeHandle(file);
    seen.clear();
    ASSERT_TRUE(control("attach 1234").ok);
    ASSERT_TRUE(pumpUntil(1));
    EXPECT_THAT(seen, ElementsAre(std::pair{DeviceEventType::Arrival, DeviceEventSource::Interface}));
    EXPECT_THAT(*getPresentDeviceInterfaces(kDiscoveryClass), ElementsAre(path)); // the same path again

    file = createFile(path + "\\properties", 0, 0, nullptr, kOpenExisting, kFileAttributeNormal, nullptr);
    ASSERT_NE(file, kInvalidHandleValue);
    ASSERT_NE(registerDeviceHandleNotification(window, file), nullptr);
    seen.clear();
    const auto vetoed = control("eject 1234 100");
    EXPECT_FALSE(vetoed.ok);
    EXPECT_THAT(vetoed.error, HasSubstr("stayed open"));
    ASSERT_TRUE(pumpUntil(2));
    EXPECT_THAT(seen, ElementsAre(std::pair{DeviceEventType::QueryRemove, DeviceEventSource::Handle},
                                  std::pair{DeviceEventType::QueryRemoveFailed, DeviceEventSource::Handle}));
    closeHandle(file);
    seen.clear();
    EXPECT_TRUE(control("eject 1234").ok);
    ASSERT_TRUE(pumpUntil(3));
    EXPECT_THAT(seen, ElementsAre(std::pair{DeviceEventType::QueryRemove, DeviceEventSource::Handle},
                                  std::pair{DeviceEventType::RemovePending, DeviceEventSource::Handle},
                                  std::pair{DeviceEventType::RemoveComplete, DeviceEventSource::Interface}));
    EXPECT_THAT(control("units").lines, ElementsAre("1234 pembrak detached not-served"));
    closeHandle(window);
    stopHost(host);
}

TEST_F(DriverHostProgram, TwoClientsShareAUnitAndOneDyingMidStreamLeavesTheOtherWorking)
{
    auto host = startHost({"--unit", "pembrak:1234"});
    const std::string path = pathOf(0x0B4A, 0x1234);
    // The first moves the unit's packets too (one client at a time does).
    auto first = harness.start(LINQORA_TEST_CLIENT, {"unit", path, "128", "async"});
    auto second = harness.start(LINQORA_TEST_CLIENT, {"unit", path, "64"});
    ASSERT_TRUE(first && second);
    for (const auto& client : {first, second})
    {
        ASSERT_TRUE(client->waitForOutput("started")) << client->output();
        ASSERT_TRUE(client->waitForOutput("buffers")) << client->output();
    }
    // The write reached the unit whole; a read brought the unit's heartbeat.
    EXPECT_TRUE(first->waitForOutput("write 0 8")) << first->output();
    EXPECT_TRUE(first->waitForOutput("read 0 2")) << first->output();
    EXPECT_GE(reportedNumber(kUnitUid, "bulkTransfersReceived"), 1u);
    EXPECT_GT(reportedNumber(kUnitUid, "outputFramesReceived"), 0u);
    EXPECT_TRUE(streamIsRunning(true));

    // A name set by a third process reaches both subscribers.
    auto naming = harness.start(LINQORA_TEST_CLIENT, {"set-name", path, "Shared"});
    EXPECT_EQ(naming->waitForExit(), 0) << naming->output();
    EXPECT_TRUE(first->waitForOutput("message 6"));
    EXPECT_TRUE(second->waitForOutput("message 6"));

    // A settings hold of its own outlives both streaming clients.
    auto holder = harness.start(LINQORA_TEST_CLIENT, {"hold-settings", path});
    ASSERT_TRUE(holder->waitForOutput("holding"));

    first->kill();
    EXPECT_TRUE(linqora::testsupport::waitFor([&] {
        const auto handles = control("handles").lines;
        return std::none_of(handles.begin(), handles.end(), [&](const std::string& line) {
            return line.find("process " + std::to_string(first->pid()) + " ") != std::string::npos;
        });
    }));
    const uint64_t atKill = buffersOf(*second);
    EXPECT_TRUE(linqora::testsupport::waitFor([&] { return buffersOf(*second) > atKill; })) << second->output();

    second->signal(SIGTERM);
    EXPECT_EQ(second->waitForExit(), 0) << second->output();
    EXPECT_THAT(second->output(), HasSubstr("stopped 1"));
    EXPECT_TRUE(streamIsRunning(true)); // the settings hold keeps it going

    holder->signal(SIGTERM);
    EXPECT_EQ(holder->waitForExit(), 0);
    EXPECT_TRUE(streamIsRunning(false));
    EXPECT_THAT(control("handles").lines, IsEmpty());
    stopHost(host);
}

TEST_F(DriverHostProgram, APacketWrittenArrivesUnchangedAndTheUnitsReplyAndHeartbeatsComeBackAsTransfersOfTheirOwn)
{
    auto host = startHost({"--unit", "pembrak:1234"});
    // A host heartbeat packet on channel E5, sequence number 7: 28 header bytes.
    const std::string packet = "E50200000007" + std::string(44, '0');
    auto client = harness.start(LINQORA_TEST_CLIENT,
                                {"unit", pathOf(0x0B4A, 0x1234), "128", "async", "write=" + packet});
    ASSERT_TRUE(client);
    ASSERT_TRUE(client->waitForOutput("write 0 28")) << client->output();

    // The unit saw one transfer of exactly those bytes.
    EXPECT_TRUE(linqora::testsupport::waitFor([] { return reportedNumber(kUnitUid, "packetsReceived") >= 1; }));
    const auto report = control("report 1234");
    ASSERT_TRUE(report.ok) << report.error;
    EXPECT_THAT(report.lines, ::testing::Contains("bulkTransfer: 28 bytes " + packet));
    EXPECT_EQ(reportedNumber(kUnitUid, "heartbeatRequestsReceived"), 1u);

    // Its answer, a header on the same channel naming sequence number 7, is
    // one read; the unit's own heartbeats are two-byte reads.
    static const std::regex reply("read 0 28 E502[0-9A-F]{8}00000007[0-9A-F]{8}00");
    EXPECT_TRUE(linqora::testsupport::waitFor([&] {
        const std::string output = client->output();
        return std::regex_search(output, reply);
    })) << client->output();
    EXPECT_TRUE(client->waitForOutput("read 0 2 0055\n")) << client->output();
    EXPECT_GE(reportedNumber(kUnitUid, "repliesSent"), 1u);

    client->signal(SIGTERM);
    EXPECT_EQ(client->waitForExit(), 0) << client->output();
    stopHost(host);
}

TEST_F(DriverHostProgram, TheUnitsRecordsAreSetOverTheControlSocketAndReadThroughTheDriver)
{
    auto host = startHost({"--unit", "pembrak:1234"});

    // The record commands answer size and byte sum; the fill pattern is the
    // documented generator.
    auto patternSum = [](uint32_t size, uint32_t seed) {
        uint32_t x = seed;
        uint32_t sum = 0;
        for (uint32_t i = 0; i < size; ++i)
        {
            x = x * 1103515245u + 12345u;
            sum += x >> 24;
        }
        return sum % 65536;
    };
    const uint32_t sum = patternSum(3000, 9);
    const std::vector<std::pair<std::string, std::string>> answers{
        {"record 1234 70 1 01 02ff", "record 70 1 size 3 sum 258"},
        {"record 1234 71 0 empty", "record 71 0 size 0 sum 0"},
        {"record 1234 72 3 fill 3000 9", fmt::format("record 72 3 size 3000 sum {}", sum)},
        {"record 1234 73 0 fill 16777216 1", fmt::format("record 73 0 size 16777216 sum {}", patternSum(16777216, 1))},
        {"record 1234 73 0 remove", "record 73 0 removed"},
        {"record 1234 70 1 remove", "record 70 1 removed"},
        {"record 1234 74 0 fill 3000 5", fmt::format("record 74 0 size 3000 sum {}", patternSum(3000, 5))},
    };
    for (const auto& [line, answer] : answers)
    {
        const auto reply = control(line);
        ASSERT_TRUE(reply.ok) << line << ": " << reply.error;
        EXPECT_THAT(reply.lines, ElementsAre(answer)) << line;
    }
    for (const char* bad : {"record 4321 70 1 00", "record 1234 256 0 00", "record 1234 70 65536 00",
                            "record 1234 70 1 abc", "record 1234 70 1 zz", "record 1234 70 1",
                            "record 1234 70 1 fill 16777217 1", "record 1234 70 1 fill 10", "record 1234 70 1 remove",
                            "notify 1234 5 1 2 3", "notify 1234 5 1 2 3 65536", "notify 4321 5 1 2 3 4",
                            "enable-requests 1234 now", "enable-requests"})
    {
        const auto reply = control(bad);
        EXPECT_FALSE(reply.ok) << bad;
        EXPECT_FALSE(reply.error.empty()) << bad;
    }
    const auto report = control("report 1234");
    ASSERT_TRUE(report.ok) << report.error;
    EXPECT_THAT(report.lines, ::testing::Contains(::testing::StartsWith("record: type=31 index=0 size=3072 sum=")));
    EXPECT_THAT(report.lines, ::testing::Contains(::testing::StartsWith("record: type=33 index=7 size=6144 sum=")));
    EXPECT_THAT(report.lines, ::testing::Contains("record: type=71 index=0 size=0 sum=0"));
    EXPECT_THAT(report.lines,
                ::testing::Contains(fmt::format("record: type=72 index=3 size=3000 sum={}", sum)));
    EXPECT_THAT(report.lines, ::testing::Not(::testing::Contains(::testing::StartsWith("record: type=70 "))));

    // Through the driver: a read request of the session id (channel E1,
    // seqNr 100), a parameter as the editor writes it and a read request of
    // the 3000 patterned bytes (seqNr 102), in one transfer.
    const std::string request = "E10200000064FFFFFFFF000000002024000000000008000800000000" + std::string(16, '0');
    const std::string parameter = "E00200000065FFFFFFFF000000001005000200000006000600000057000200154000";
    const std::string large = "E10200000066FFFFFFFF00000000204A000000000008000800000000" + std::string(16, '0');
    auto client = harness.start(LINQORA_TEST_CLIENT, {"unit", pathOf(0x0B4A, 0x1234), "128", "async",
                                                      "write=" + request + parameter + large});
    ASSERT_TRUE(client);
    ASSERT_TRUE(client->waitForOutput("write 0 106")) << client->output();
    // 0x21 on E1, the unit's first seqNr there, naming 100; 4 bytes, the
    // Pembrak's session id 0 (sum 0).
    const std::string response = std::string("E102") + "00000001" + "00000064" + "00000000" + "21" + "24" + "0000" +
                                 "00000004" + "0004" + "0000" + "0000" + "00000000";
    EXPECT_TRUE(client->waitForOutput("read 0 32 " + response + "\n")) << client->output();
    // The large one: compressed (it hardly shrinks), four chunks, each read
    // on its own: three of 995 bytes behind their headers, then the rest.
    static const std::regex chunk("read 0 ([0-9]+) E1020000000200000066([0-9A-F]{8})214A0000([0-9A-F]{8})");
    std::string output;
    std::vector<std::smatch> chunks;
    EXPECT_TRUE(linqora::testsupport::waitFor([&] {
        output = client->output();
        chunks.assign(std::sregex_iterator(output.begin(), output.end(), chunk), std::sregex_iterator());
        return chunks.size() >= 4;
    })) << client->output();
    ASSERT_EQ(chunks.size(), 4u);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(chunks[i][1].str(), "1023");
        EXPECT_EQ(chunks[i][2].str(), fmt::format("{:08X}", 995 * i));
    }
    const uint32_t total = static_cast<uint32_t>(std::stoul(chunks[0][3].str(), nullptr, 16));
    EXPECT_NE(total & 0x80000000u, 0u);
    EXPECT_EQ(std::stoul(chunks[3][1].str()) - 28, (total & 0x7FFFFFFFu) - 3 * 995);

    EXPECT_TRUE(linqora::testsupport::waitFor([] { return reportedNumber(kUnitUid, "parametersReceived") == 1; }));
    const auto after = control("report 1234").lines;
    EXPECT_THAT(after, ::testing::Contains("parameter: type=5 index=2 keyA=2 keyB=21 value=16384"));
    EXPECT_THAT(after, ::testing::Contains(
                           "transaction: channel=E0 seqNr=101 cmd=0x10 type=5 index=2 totalLength=6 compressed=no "
                           "chunks=1 payloadBytes=6 sum=87 outcome=ok wire=E0 02 00 00 00 65 FF FF FF FF 00 00 00 00 "
                           "10 05 00 02 00 00 00 06 00 06 00 00 00 57 00 02 00 15 40 00"));

    // The unit's own transactions on E1 follow with the next numbers.
    ASSERT_TRUE(control("notify 1234 5 1 2 300 65535").ok);
    // Payload 00 02 01 2C FF FF: sum 0x022D.
    const std::string notification = std::string("E102") + "00000003" + "FFFFFFFF" + "00000000" + "30" + "05" +
                                     "0001" + "00000006" + "0006" + "022D" + "0000" + "0002012CFFFF";
    EXPECT_TRUE(client->waitForOutput("read 0 34 " + notification + "\n")) << client->output();
    ASSERT_TRUE(control("enable-requests 1234").ok);
    const std::string enable = std::string("E102") + "00000004" + "FFFFFFFF" + "00000000" + "00" + "00" + "0000" +
                               "00000000" + "0000" + "0000" + "0000";
    EXPECT_TRUE(client->waitForOutput("read 0 28 " + enable + "\n")) << client->output();

    client->signal(SIGTERM);
    EXPECT_EQ(client->waitForExit(), 0) << client->output();
    stopHost(host);
}

// realtime queues one 80-byte frame of private data for the unit's input
// packets; any other length, a non-hexadecimal digit, an unknown unit, a unit
// whose packets carry none and a full queue are refused with their reason.
TEST_F(DriverHostProgram, RealtimeQueuesOneFrameOfPrivateDataAndRefusesAnyOther)
{
    // The unit in the other mode is not served: nothing streams its queue away.
    auto host = startHost({"--unit", "pembrak:1234", "--unit", "kestrune:99", "--unit", "pembrak:77", "--mode", "other"});
    std::string frame = "E0";
    for (int i = 1; i < 79; ++i)
        frame += fmt::format("{:02x}", i);
    frame += "EF";
    ASSERT_EQ(frame.size(), 160u);
    std::string badDigit = frame;
    badDigit[81] = 'g';
    const std::vector<std::pair<std::string, std::string>> refused{
        {"realtime 4321 " + frame, "no unit 4321"},
        {"realtime zz " + frame, "needs a unit's uid"},
        {"realtime", "needs a unit's uid"},
        {"realtime 1234", "0 digits, not 160"},
        {"realtime 1234 " + frame.substr(0, 158), "158 digits, not 160"},
        {"realtime 1234 " + frame + "00", "162 digits, not 160"},
        {"realtime 1234 " + frame + frame, "320 digits, not 160"},
        {"realtime 1234 " + badDigit, "is not 80 bytes in hexadecimal"},
        {"realtime 1234 " + frame.substr(0, 158) + "+1", "is not 80 bytes in hexadecimal"},
        {"realtime 99 " + frame, "carry no private bytes"},
    };
    for (const auto& [line, reason] : refused)
    {
        const auto reply = control(line);
        EXPECT_FALSE(reply.ok) << line;
        EXPECT_THAT(reply.error, HasSubstr(reason)) << line;
    }
    // Spaces between the bytes are allowed.
    EXPECT_TRUE(control("realtime 1234 " + frame.substr(0, 80) + " " + frame.substr(80)).ok);

    for (size_t n = 1; n <= 256; ++n)
    {
        const auto reply = control("realtime 77 " + frame);
        ASSERT_TRUE(reply.ok) << n << ": " << reply.error;
        EXPECT_THAT(reply.lines, ElementsAre(fmt::format("realtime: {} bytes waiting", 80 * n)));
    }
    const auto full = control("realtime 77 " + frame);
    EXPECT_FALSE(full.ok);
    EXPECT_THAT(full.error, HasSubstr("queue is full"));
    stopHost(host);
}

// The simulated Solvenar is the Solvenar unit's default: its values land by
// protocol id, and footswitch presses its control inputs' footswitches; a
// unit without them, an unknown input or state are refused.
TEST_F(DriverHostProgram, TheSolvenarsFootswitchesAndValuesReachItsReport)
{
    auto host = startHost({"--unit", "solvenar:5", "--unit", "pembrak:6"});
    const auto lineOf = [&](const std::string& key) {
        for (const auto& line : control("report 5").lines)
            if (line.rfind(key + " ", 0) == 0 || line.rfind(key + ":", 0) == 0)
                return line;
        return std::string();
    };
    EXPECT_THAT(lineOf("solvenarPreset"), HasSubstr("SIMULATED PRESET"));
    EXPECT_TRUE(control("footswitch 5 a on").ok);
    EXPECT_THAT(lineOf("solvenarFootswitches"), HasSubstr("on off"));
    EXPECT_TRUE(control("set-param 5 4 0 21 4660").ok);
    EXPECT_THAT(lineOf("solvenarPresetWords"), HasSubstr(" 1234 "));
    const std::vector<std::pair<std::string, std::string>> refused{
        {"footswitch 6 a on", "has no footswitch inputs"},
        {"footswitch 5 c on", "footswitch <uid> a|b on|off"},
        {"footswitch 5 a down", "footswitch <uid> a|b on|off"},
        {"footswitch 5", "footswitch <uid> a|b on|off"},
        {"set-param 5 4 0 60 1", "has no value of kind 4 with id 60"},
    };
    for (const auto& [line, reason] : refused)
    {
        const auto reply = control(line);
        EXPECT_FALSE(reply.ok) << line;
        EXPECT_THAT(reply.error, HasSubstr(reason)) << line;
    }
    stopHost(host);
}

TEST_F(DriverHostProgram, DetachAndAttachWhileClientsStreamReachTheClientsAndKeepTheInterfacePath)
{
    auto host = startHost({"--unit", "pembrak:1234"});
    const std::string path = pathOf(0x0B4A, 0x1234);
    auto streaming = harness.start(LINQORA_TEST_CLIENT, {"unit", path, "128", "async"});
    ASSERT_TRUE(streaming);
    ASSERT_TRUE(streaming->waitForOutput("buffers")) << streaming->output();

    // A watcher as the engine keeps one: the interface class, and a handle of the unit.
    std::vector<std::pair<DeviceEventType, DeviceEventSource>> seen;
    Handle window = createDeviceNotificationWindow(
        [&](const DeviceChangeEvent& event) { seen.emplace_back(event.type, event.source); }, EventDelivery::Pumped);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(registerDeviceInterfaceNotification(window, kDiscoveryClass), nullptr);
    Handle file = createFile(path + "\\properties", 0, 0, nullptr, kOpenExisting, kFileAttributeNormal, nullptr);
    ASSERT_NE(file, kInvalidHandleValue);
    ASSERT_NE(registerDeviceHandleNotification(window, file), nullptr);
    auto pumpUntil = [&](size_t count) {
        return linqora::testsupport::waitFor([&] {
            pumpDeviceNotifications(window, 10);
            return seen.size() >= count;
        });
    };

    ASSERT_TRUE(control("detach 1234").ok);
    ASSERT_TRUE(pumpUntil(2));
    EXPECT_THAT(seen, ElementsAre(std::pair{DeviceEventType::RemoveComplete, DeviceEventSource::Handle},
                                  std::pair{DeviceEventType::RemoveComplete, DeviceEventSource::Interface}));
    // The driver does nothing at a surprise removal: the streaming client's
    // waiting reads end with the unit's transfers, its buffers stay with its
    // handles until it closes them, and its later requests fail.
    EXPECT_TRUE(streaming->waitForOutput("read 2 0")) << streaming->output();
    EXPECT_THAT(*getPresentDeviceInterfaces(kDiscoveryClass), IsEmpty());
    closeHandle(file);

    seen.clear();
    ASSERT_TRUE(control("attach 1234").ok);
    ASSERT_TRUE(pumpUntil(1));
    EXPECT_THAT(seen, ElementsAre(std::pair{DeviceEventType::Arrival, DeviceEventSource::Interface}));
    EXPECT_THAT(*getPresentDeviceInterfaces(kDiscoveryClass), ElementsAre(path));

    // The old client's handles stay stale; it closes them. A new client
    // streams on the same path.
    streaming->signal(SIGTERM);
    EXPECT_EQ(streaming->waitForExit(), 0) << streaming->output();
    EXPECT_THAT(streaming->output(), HasSubstr("statistics refused"));
    auto again = harness.start(LINQORA_TEST_CLIENT, {"unit", path, "128"});
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->waitForOutput("buffers")) << again->output();
    EXPECT_TRUE(streamIsRunning(true));
    again->signal(SIGTERM);
    EXPECT_EQ(again->waitForExit(), 0) << again->output();
    closeHandle(window);
    stopHost(host);
}

TEST_F(DriverHostProgram, ReportsTheDriverVersionItWasGiven)
{
    auto host = startHost({"--driver-version", "2.30.0-test", "--unit", "pembrak:1234"});
    auto properties = harness.start(LINQORA_TEST_CLIENT, {"properties", pathOf(0x0B4A, 0x1234)});
    EXPECT_EQ(properties->waitForExit(), 0) << properties->output();
    EXPECT_THAT(properties->output(), HasSubstr("version 2.30.0-test uid 1234"));
    stopHost(host);
}
} // namespace linqora::driverhost
