// The audio ring on its own (entries, wrap, a full ring, wakes only for a
// sleeping consumer, indices another process may have spoiled), then arms and
// completions through it between the client layer and the host in this
// process, against the echo driver.

#include "platform/driverhost/AudioRing.h"
#include "platform/driverhost/tests/HostTestSupport.h"
#include "platform/win32io/DeviceFile.h"
#include "platform/win32io/HandleTable.h"

#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <thread>

namespace linqora::driverhost
{
using namespace testing;
using namespace linqora::win32io;

namespace
{
struct RingMemory
{
    std::unique_ptr<AudioRingLayout> layout = std::make_unique<AudioRingLayout>();
    AudioRing ring{layout.get()};
};
} // namespace

TEST(AudioRing, EntriesComeOutInOrderAcrossTheWrapAndAFullRingRefusesMore)
{
    struct Case
    {
        const char* name;
        uint32_t startAt; // both counters start here (a ring that has run a while)
        uint32_t rounds;  // fill to full, then empty, this often
    };
    const Case cases[] = {
        {"fresh", 0, 1},
        {"past many wraps", 5 * kAudioRingEntries + 3, 3},
        {"counters about to overflow", 0xFFFFFFFFu - 40, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RingMemory memory;
        for (auto* side : {&memory.layout->arms, &memory.layout->completions})
        {
            side->head = c.startAt;
            side->tail = c.startAt;
        }
        uint32_t nextArm = 0;
        uint32_t nextCompletion = 0;
        for (uint32_t round = 0; round < c.rounds; ++round)
        {
            for (uint32_t i = 0; i < kAudioRingEntries; ++i)
                ASSERT_TRUE(memory.ring.pushArm(AudioRingArm{nextArm + i, i % 60, 0}));
            EXPECT_FALSE(memory.ring.pushArm(AudioRingArm{999, 0, 0}));
            for (uint32_t i = 0; i < kAudioRingCompletionEntries; ++i)
            {
                AudioRingCompletion completion;
                completion.tag = nextCompletion + i;
                completion.status = static_cast<int32_t>(i);
                completion.information = 16;
                completion.output[15] = static_cast<uint8_t>(i);
                ASSERT_TRUE(memory.ring.pushCompletion(completion));
            }
            EXPECT_FALSE(memory.ring.pushCompletion(AudioRingCompletion{}));
            for (uint32_t i = 0; i < kAudioRingEntries; ++i)
            {
                AudioRingArm arm;
                ASSERT_TRUE(memory.ring.popArm(arm));
                EXPECT_EQ(arm.tag, nextArm + i);
                EXPECT_EQ(arm.index, i % 60);
            }
            for (uint32_t i = 0; i < kAudioRingCompletionEntries; ++i)
            {
                AudioRingCompletion completion;
                ASSERT_TRUE(memory.ring.popCompletion(completion));
                EXPECT_EQ(completion.tag, nextCompletion + i);
                EXPECT_EQ(completion.output[15], static_cast<uint8_t>(i));
            }
            AudioRingArm none;
            EXPECT_FALSE(memory.ring.popArm(none));
            EXPECT_FALSE(memory.ring.hasArms());
            EXPECT_FALSE(memory.ring.hasCompletions());
            nextArm += kAudioRingEntries;
            nextCompletion += kAudioRingCompletionEntries;
        }
        // Nobody slept: no entry cost a futex call.
        EXPECT_EQ(memory.ring.armWakes(), 0u);
        EXPECT_EQ(memory.ring.completionWakes(), 0u);
    }
}

TEST(AudioRing, CountersSpoiledByTheOtherSideNeitherOverwriteNorInventEntries)
{
    RingMemory memory;
    // A tail ahead of the head (a consumer that lies): the producer sees a
    // full ring and writes nothing.
    memory.layout->completions.head = 10;
    memory.layout->completions.tail = 20;
    EXPECT_FALSE(memory.ring.pushCompletion(AudioRingCompletion{}));
    EXPECT_EQ(memory.layout->completions.head.load(), 10u);
    // A head far ahead of the tail (a producer that lies): the consumer takes
    // nothing.
    memory.layout->arms.head = 5000;
    memory.layout->arms.tail = 0;
    AudioRingArm arm;
    EXPECT_FALSE(memory.ring.popArm(arm));
    EXPECT_EQ(memory.layout->arms.tail.load(), 0u);
}

TEST(AudioRing, TheProducerWakesOnlyAConsumerThatSleeps)
{
    RingMemory memory;
    std::atomic<bool> woke{false};
    std::thread consumer([&] {
        memory.ring.waitForArms(std::chrono::seconds(20));
        woke = true;
    });
    ASSERT_TRUE(linqora::testsupport::waitFor(
        [&] { return memory.layout->arms.sleeping.load() == 1; }, std::chrono::seconds(10)));
    ASSERT_TRUE(memory.ring.pushArm(AudioRingArm{1, 0, 0}));
    ASSERT_TRUE(linqora::testsupport::waitFor([&] { return woke.load(); }, std::chrono::seconds(10)));
    consumer.join();
    EXPECT_EQ(memory.ring.armWakes(), 1u);

    // An entry already there: the wait returns without sleeping, and the next
    // entries of an awake consumer cost no wake.
    memory.ring.waitForArms(std::chrono::seconds(20));
    ASSERT_TRUE(memory.ring.pushArm(AudioRingArm{2, 0, 0}));
    EXPECT_EQ(memory.ring.armWakes(), 1u);
    // A wait with nothing to take ends at its time.
    AudioRingArm arm;
    while (memory.ring.popArm(arm))
    {
    }
    memory.ring.waitForArms(std::chrono::milliseconds(5));
    EXPECT_EQ(memory.layout->arms.sleeping.load(), 0u);
}

namespace
{
struct Completion
{
    bool ok = false;
    uint32_t error = 0;
    uint32_t bytes = 0;
    Overlapped* overlapped = nullptr;
};

Completion nextCompletion(Handle port, uint32_t milliseconds = 5000)
{
    Completion c;
    uintptr_t key = 0;
    c.ok = getQueuedCompletionStatus(port, &c.bytes, &key, &c.overlapped, milliseconds);
    c.error = c.ok ? 0 : getLastError();
    return c;
}

struct ArmRecord
{
    Overlapped overlapped{};
    std::array<uint8_t, 16> record{};
};

// Arms the echo driver holds or held: a release must not overtake the arm it
// means (they travel different ways).
size_t armsSeen()
{
    size_t count = 0;
    for (const auto& event : EchoDriverState::instance().snapshot())
        count += event.rfind("arm ", 0) == 0 ? 1 : 0;
    return count;
}

// The driver answers the start at once, but its completion may overtake the
// answer on a busy machine: the call then reports it pending, as Win32 may,
// and the port has it either way.
bool startedOrPending(bool done) { return done || getLastError() == kErrorIoPending; }

bool arm(Handle file, ArmRecord& arm, uint8_t index)
{
    arm.record.fill(0);
    const bool done = deviceIoControl(file, kArmBuffer, &index, 1, arm.record.data(), 16, nullptr, &arm.overlapped);
    return !done && getLastError() == kErrorIoPending;
}

class AudioRingTransport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = unit.addUnit(0x1234);
        file = openFile(path + "\\audio");
        ASSERT_NE(file, kInvalidHandleValue);
        port = createIoCompletionPort(file, nullptr, 7, 0);
        ASSERT_NE(port, nullptr);
    }
    void TearDown() override
    {
        if (file != kInvalidHandleValue)
            closeHandle(file);
        closeHandle(port);
    }

    std::shared_ptr<DeviceFile> deviceFile() const { return HandleTable::instance().get<DeviceFile>(file); }

    LogCapture log;
    EchoHost unit;
    std::string path;
    Handle file = kInvalidHandleValue;
    Handle port = nullptr;
};
} // namespace

TEST_F(AudioRingTransport, ArmsAndTheirCompletionsTravelThroughTheRingInOrderAcrossItsWrap)
{
    // A running stream: the arms do not wait for the host's dispatch.
    const auto start = u32Bytes({64, 0});
    uint32_t bytes = 0;
    Overlapped started{};
    ASSERT_TRUE(
        startedOrPending(deviceIoControl(file, kStartWithThread, start.data(), 8, nullptr, 0, &bytes, &started)));
    ASSERT_EQ(nextCompletion(port).overlapped, &started);
    std::array<ArmRecord, 3> arms;
    for (uint8_t i = 0; i < arms.size(); ++i)
        ASSERT_TRUE(arm(file, arms[i], i)) << getLastError();
    auto device = deviceFile();
    ASSERT_TRUE(device && device->usesAudioRing());
    ASSERT_TRUE(linqora::testsupport::waitFor([] { return EchoDriverState::instance().count("arm 2") == 1; },
                                              std::chrono::seconds(10)));

    ASSERT_TRUE(release(file, 2));
    for (size_t i = 0; i < 2; ++i)
    {
        const Completion c = nextCompletion(port);
        ASSERT_TRUE(c.ok) << c.error;
        EXPECT_EQ(c.overlapped, &arms[i].overlapped);
        EXPECT_EQ(c.bytes, 16u);
        EXPECT_EQ(arms[i].overlapped.internal, 0u);
        EXPECT_EQ(arms[i].overlapped.internalHigh, 16u);
        EXPECT_EQ(arms[i].record[0], 0xA5);
        EXPECT_EQ(arms[i].record[15], 0xA5);
    }
    EXPECT_FALSE(hasOverlappedIoCompleted(&arms[2].overlapped));

    // Several times round the ring: each arm answered before the next.
    for (int i = 0; i < 3 * static_cast<int>(kAudioRingEntries); ++i)
    {
        ASSERT_TRUE(arm(file, arms[0], static_cast<uint8_t>(i % 60)));
        const size_t expected = 4 + static_cast<size_t>(i);
        ASSERT_TRUE(linqora::testsupport::waitFor([&] { return armsSeen() == expected; }, std::chrono::seconds(10),
                                                  std::chrono::microseconds(0)));
        ASSERT_TRUE(release(file, 1));
        const Completion c = nextCompletion(port);
        ASSERT_TRUE(c.ok) << "round " << i << ": " << c.error;
        // The oldest held arm comes first: index 2 of above, then each new one.
        EXPECT_EQ(c.overlapped, i == 0 ? &arms[2].overlapped : &arms[0].overlapped);
    }
    ASSERT_TRUE(release(file, 1));
    EXPECT_TRUE(nextCompletion(port).ok);
    EXPECT_EQ(device->audioRing()->layout().completions.head.load(), 3 + 3 * kAudioRingEntries);
    // Nothing but the completions went through the ring, and a getter that
    // keeps up costs the host at most one wake per completion.
    EXPECT_LE(device->audioRing()->completionWakes(), 3 + 3 * kAudioRingEntries);
}

// On a host whose unit clock collects the arms, a streaming client's arm
// wakes no thread of the host: it waits in the ring until the next
// collection (the unit clock's, before transfers complete), which hands it to
// the driver in order. After the stop the ring's thread takes each arm at once.
TEST_F(AudioRingTransport, WhileAStreamRunsTheUnitClockCollectsTheArms)
{
    unit.host->setAudioArmsCollectedOnUnitClock();
    const auto start = u32Bytes({64, 0});
    uint32_t bytes = 0;
    Overlapped started{};
    ASSERT_TRUE(
        startedOrPending(deviceIoControl(file, kStartWithThread, start.data(), 8, nullptr, 0, &bytes, &started)));
    ASSERT_EQ(nextCompletion(port).overlapped, &started);

    ArmRecord first;
    ASSERT_TRUE(arm(file, first, 0)) << getLastError();
    auto device = deviceFile();
    ASSERT_TRUE(device && device->usesAudioRing());
    AudioRing& ring = *device->audioRing();
    // The ring's thread, woken by the start, may take this first arm itself.
    EXPECT_TRUE(linqora::testsupport::waitFor(
        [&] {
            unit.host->collectAudioArms();
            return EchoDriverState::instance().count("arm 0") == 1;
        },
        std::chrono::seconds(10)));
    // The ring's thread has left its wait that arms would end.
    ASSERT_TRUE(linqora::testsupport::waitFor([&] { return ring.layout().arms.sleeping.load() == 0; },
                                              std::chrono::seconds(10)));
    const uint32_t wakes = ring.armWakes();

    std::array<ArmRecord, 8> arms;
    for (uint8_t i = 0; i < arms.size(); ++i)
    {
        ASSERT_TRUE(arm(file, arms[i], static_cast<uint8_t>(1 + i)));
        // A collection meeting the ring's thread in one of its sweeps leaves
        // the arm to it (never waits): the next collection takes it.
        EXPECT_TRUE(linqora::testsupport::waitFor(
            [&] {
                unit.host->collectAudioArms();
                return armsSeen() == 2u + i;
            },
            std::chrono::seconds(10)))
            << "the collection hands the arm over before it returns";
    }
    EXPECT_EQ(ring.armWakes(), wakes) << "no arm woke the host";
    ASSERT_TRUE(release(file, 1 + static_cast<uint32_t>(arms.size())));
    EXPECT_EQ(nextCompletion(port).overlapped, &first.overlapped);
    for (auto& held : arms)
        EXPECT_EQ(nextCompletion(port).overlapped, &held.overlapped);

    Overlapped stopped{};
    deviceIoControl(file, kAudioRingStopCode, nullptr, 0, nullptr, 0, &bytes, &stopped);
    ArmRecord after;
    ASSERT_TRUE(arm(file, after, 20)) << getLastError();
    EXPECT_TRUE(linqora::testsupport::waitFor([] { return EchoDriverState::instance().count("arm 20") == 1; },
                                              std::chrono::seconds(10)));
}

TEST_F(AudioRingTransport, FailuresCancelsAndTheHandlesEndReachThePortAsOnTheMessagePath)
{
    // Outside a stream an arm the driver refuses at once fails in the call,
    // with no packet, as on the message path.
    ArmRecord failing;
    uint8_t index = 0xFF;
    EXPECT_FALSE(deviceIoControl(file, kArmBuffer, &index, 1, failing.record.data(), 16, nullptr,
                                 &failing.overlapped));
    EXPECT_EQ(getLastError(), kErrorGenFailure);
    Completion c = nextCompletion(port, 0);
    EXPECT_EQ(c.overlapped, nullptr);
    EXPECT_EQ(c.error, kErrorWaitTimeout);
    ASSERT_TRUE(deviceFile()->usesAudioRing());

    // Between the stream's start and stop an arm never waits for the host:
    // the refusal reaches the port with its error.
    const auto start = u32Bytes({64, 0});
    uint32_t bytes = 0;
    Overlapped started{};
    ASSERT_TRUE(
        startedOrPending(deviceIoControl(file, kStartWithThread, start.data(), 8, nullptr, 0, &bytes, &started)));
    ASSERT_EQ(nextCompletion(port).overlapped, &started);
    ASSERT_TRUE(arm(file, failing, 0xFF));
    c = nextCompletion(port);
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(c.overlapped, &failing.overlapped);
    EXPECT_EQ(c.error, kErrorGenFailure);

    // A cancel goes by message; the held arm ends cancelled through the ring.
    ArmRecord cancelled;
    ASSERT_TRUE(arm(file, cancelled, 1));
    ASSERT_TRUE(linqora::testsupport::waitFor([] { return EchoDriverState::instance().count("arm 1") == 1; },
                                              std::chrono::seconds(10)));
    ASSERT_TRUE(cancelIoEx(file, &cancelled.overlapped));
    c = nextCompletion(port);
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(c.overlapped, &cancelled.overlapped);
    EXPECT_EQ(c.error, kErrorOperationAborted);

    // Other requests keep the message path on the same handle and port.
    std::array<uint8_t, 4> echoed{};
    const std::array<uint8_t, 4> input{1, 2, 3, 4};
    Overlapped echo{};
    EXPECT_TRUE(deviceIoControl(file, kEcho, input.data(), 4, echoed.data(), 4, &bytes, &echo));
    c = nextCompletion(port);
    EXPECT_TRUE(c.ok);
    EXPECT_EQ(c.overlapped, &echo);
    EXPECT_EQ(echoed, input);

    // The handle's close answers its held arms through the ring before it
    // returns.
    std::array<ArmRecord, 2> held;
    for (uint8_t i = 0; i < held.size(); ++i)
        ASSERT_TRUE(arm(file, held[i], i));
    // Both held by the driver (the cancelled arm above was the first "arm 1"):
    // an arm still on its way when the handle closes ends aborted instead.
    ASSERT_TRUE(linqora::testsupport::waitFor(
        [] { return EchoDriverState::instance().count("arm 0") == 1 && EchoDriverState::instance().count("arm 1") == 2; },
        std::chrono::seconds(10)));
    ASSERT_TRUE(closeHandle(file));
    file = kInvalidHandleValue;
    for (size_t i = 0; i < held.size(); ++i)
    {
        c = nextCompletion(port, 0);
        EXPECT_TRUE(c.ok) << c.error;
        EXPECT_EQ(c.overlapped, &held[i].overlapped);
    }
}

TEST_F(AudioRingTransport, AGetterAsleepOnThePortWakesForARingCompletionAndForAPost)
{
    ArmRecord armed;
    ASSERT_TRUE(arm(file, armed, 3));
    ASSERT_TRUE(linqora::testsupport::waitFor([] { return EchoDriverState::instance().count("arm 3") == 1; },
                                              std::chrono::seconds(10)));
    auto device = deviceFile();
    ASSERT_TRUE(device && device->usesAudioRing());
    auto& side = device->audioRing()->layout().completions;

    Completion first;
    std::thread getter([&] { first = nextCompletion(port, 20000); });
    ASSERT_TRUE(linqora::testsupport::waitFor([&] { return side.sleeping.load() == 1; }, std::chrono::seconds(10)));
    const uint32_t wakesBefore = side.wakes.load();
    ASSERT_TRUE(release(file, 1));
    getter.join();
    EXPECT_TRUE(first.ok);
    EXPECT_EQ(first.overlapped, &armed.overlapped);
    EXPECT_EQ(side.wakes.load(), wakesBefore + 1);

    Overlapped posted{};
    Completion second;
    std::thread poster([&] { second = nextCompletion(port, 20000); });
    ASSERT_TRUE(linqora::testsupport::waitFor([&] { return side.sleeping.load() == 1; }, std::chrono::seconds(10)));
    ASSERT_TRUE(postQueuedCompletionStatus(port, 1, 0, &posted));
    poster.join();
    EXPECT_TRUE(second.ok);
    EXPECT_EQ(second.overlapped, &posted);
}
} // namespace linqora::driverhost
