#include "editor/core/SharedMemoryAudioConnection.h"
#include "editor/core/SharedMemoryUser.h"
#include "editor/core/link/testsupport/LinkTestSupport.h"
#include "engine/app/SharedMemoryOwner.h"

#include "linqora/testing/ForkedChild.h"

#include <gtest/gtest.h>

#include <boost/interprocess/exceptions.hpp>

#include <condition_variable>
#include <csignal>
#include <fstream>
#include <future>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

namespace linqora::editor_core
{
using namespace linqora::editor_link::testing;
namespace fs = std::filesystem;
using Owner = engine_app::SharedMemoryOwner<editor_link::SharedMemoryAudioData>;
using User = SharedMemoryUser<editor_link::SharedMemoryAudioData>;
using Clock = std::chrono::steady_clock;

namespace
{
// Semaphore names are machine-wide: every test takes its own id.
std::string uniqueId()
{
    static int counter = 0;
    return "LQedtest" + std::to_string(::getpid()) + "x" + std::to_string(++counter);
}

bool semaphoreExists(const std::string& name)
{
    return fs::exists("/dev/shm/sem." + name);
}

// Lines of this process's memory map that map the block file or a semaphore of `id`.
int mappingsOf(const std::string& id)
{
    std::ifstream maps("/proc/self/maps");
    int count = 0;
    for (std::string line; std::getline(maps, line);)
        if (line.find(id) != std::string::npos)
            ++count;
    return count;
}

// Whatever a test leaves behind (a failed assertion, a killed child) goes.
struct Cleanup
{
    explicit Cleanup(std::string idToRemove) : id(std::move(idToRemove)) {}
    ~Cleanup() { linqora::editor_link::removeSharedMemoryObjects(id); }
    std::string id;
};

// One byte through a pipe, read with a deadline.
struct Pipe
{
    Pipe() { EXPECT_EQ(::pipe(fds), 0); }
    ~Pipe()
    {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    void signal() { [[maybe_unused]] const auto written = ::write(fds[1], "x", 1); }
    bool waitForSignal(std::chrono::milliseconds limit = 10s)
    {
        const auto deadline = Clock::now() + limit;
        while (Clock::now() < deadline)
        {
            struct timeval tv{0, 10000};
            fd_set set;
            FD_ZERO(&set);
            FD_SET(fds[0], &set);
            char byte = 0;
            if (::select(fds[0] + 1, &set, nullptr, nullptr, &tv) == 1)
                return ::read(fds[0], &byte, 1) == 1;
        }
        return false;
    }
    int fds[2] = {-1, -1};
};

// Answers every buffer with its counter in the first output sample, and
// records what it is told.
class RecordingClient : public IpcConnectionAudioDataCommon::Client
{
public:
    void characteristicsChanged(IpcConnectionAudioDataCommon*, int frames, int latencyFrames) override
    {
        record("characteristics " + std::to_string(frames) + " " + std::to_string(latencyFrames));
        if (onCharacteristics)
            onCharacteristics(frames);
    }

    void audioBlockReceived(IpcConnectionAudioDataCommon*, editor_link::SharedMemoryAudioData* block) override
    {
        const auto* thread = juce::Thread::getCurrentThread();
        if (thread == nullptr || thread->getThreadName() != "shared memory audio")
            ++foreignThreadCalls;
        lastBlock = block;
        block->outputChannels[0][0] = static_cast<float>(block->callbackCounter);
        if (recordBlocks)
            record("block " + std::to_string(block->callbackCounter));
        // Stays a while, so that a stop often comes while no wait is pending.
        const auto until = Clock::now() + busyFor;
        while (Clock::now() < until)
            ;
        ++blocks;
    }

    std::vector<std::string> events()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return recorded;
    }

    std::function<void(int)> onCharacteristics;
    bool recordBlocks = true;
    std::chrono::microseconds busyFor{0};
    std::atomic<int> blocks{0};
    std::atomic<int> foreignThreadCalls{0};
    std::atomic<editor_link::SharedMemoryAudioData*> lastBlock{nullptr};

private:
    void record(std::string event)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        recorded.push_back(std::move(event));
    }

    std::mutex mutex;
    std::vector<std::string> recorded;
};

class RecordingConnectionListener : public editor_link::IpcConnection::ConnectionListener
{
public:
    void ipcConnected(editor_link::IpcConnection*) override { ++connected; }
    void ipcDisconnected(editor_link::IpcConnection*) override { ++disconnected; }
    std::atomic<int> connected{0};
    std::atomic<int> disconnected{0};
};

// One buffer from the slave's side: fill, post, wait for the answer, check it.
testing::AssertionResult exchangeBuffer(Owner& owner, uint32_t counter, uint16_t frames, uint16_t latency)
{
    auto* block = owner.getData();
    block->callbackCounter = counter;
    block->numFrames = frames;
    block->latencySamples = latency;
    block->numChannelsFromDevice = 20;
    block->numChannelsToDevice = 8;
    owner.signalInputAvailable();
    if (! owner.waitForOutputAvailable())
        return testing::AssertionFailure() << "buffer " << counter << " was not answered";
    if (block->outputChannels[0][0] != static_cast<float>(counter))
        return testing::AssertionFailure() << "buffer " << counter << " was answered with "
                                           << block->outputChannels[0][0];
    return testing::AssertionSuccess();
}

constexpr double periodOf(int frames)
{
    return frames / 48000.0;
}
} // namespace

TEST(SharedMemoryUser, OpensOnlyAnExistingWholeBlockAndRemovesNothing)
{
    const auto id = uniqueId();
    Cleanup cleanup(id);

    // Nothing there yet, or a name that is no plain name.
    for (const std::string& bad : {id, std::string("../escape")})
    {
        User user;
        EXPECT_THROW(user.open(bad), boost::interprocess::interprocess_exception) << bad;
        EXPECT_EQ(user.getData(), nullptr);
        EXPECT_FALSE(semaphoreExists(bad + "_IA"));
    }

    // A block file shorter than the block would crash the first access past its end.
    const auto shortId = uniqueId();
    Cleanup shortCleanup(shortId);
    linqora::editor_link::ensureInterprocessFolder();
    std::ofstream(linqora::editor_link::blockFilePath(shortId)) << "too short";
    {
        User user;
        EXPECT_THROW(user.open(shortId), boost::interprocess::interprocess_exception);
        EXPECT_EQ(user.getData(), nullptr);
        EXPECT_FALSE(semaphoreExists(shortId + "_IA"));
    }

    {
        Owner owner;
        owner.open(id);
        owner.getData()->callbackCounter = 77;
        {
            User user;
            user.open(id);
            ASSERT_NE(user.getData(), nullptr);
            EXPECT_EQ(user.getData()->callbackCounter, 77u);
            EXPECT_EQ(user.getName(), id);

            // The two semaphores are the owner's.
            owner.signalInputAvailable();
            EXPECT_TRUE(user.waitForInputAvailable());
            user.signalOutputAvailable();
            EXPECT_TRUE(owner.waitForOutputAvailable());
        }
        // The user's end removed nothing.
        EXPECT_TRUE(fs::exists(linqora::editor_link::blockFilePath(id)));
        EXPECT_TRUE(semaphoreExists(id + "_IA"));
        EXPECT_TRUE(semaphoreExists(id + "_OA"));
    }
    EXPECT_FALSE(semaphoreExists(id + "_IA"));
}

TEST(SharedMemoryUser, AnAbortLeavesNoPostOnTheSharedInputSemaphore)
{
    const auto id = uniqueId();
    Cleanup cleanup(id);
    Owner owner;
    owner.open(id);
    User user;
    user.open(id);

    // With no wait pending: nothing is posted for a later wait to take.
    user.abortInputWait();
    EXPECT_FALSE(owner.getInputSemaphore()->tryWait());

    // While the flag is set a wait ends at once and leaves the slave's buffer
    // where it is; once cleared, the next wait takes that buffer.
    owner.signalInputAvailable();
    EXPECT_FALSE(user.waitForInputAvailable());
    EXPECT_TRUE(user.resetAbortFlags());
    EXPECT_FALSE(user.resetAbortFlags());
    EXPECT_TRUE(user.waitForInputAvailable());
    EXPECT_FALSE(owner.getInputSemaphore()->tryWait());

    // A pending wait ends within one slice of the abort, again posting nothing.
    auto waiting = std::async(std::launch::async, [&] { return user.waitForInputAvailable(); });
    EXPECT_EQ(waiting.wait_for(50ms), std::future_status::timeout);
    const auto aborted = Clock::now();
    user.abortInputWait();
    ASSERT_EQ(waiting.wait_for(2s), std::future_status::ready);
    EXPECT_FALSE(waiting.get());
    EXPECT_LT(Clock::now() - aborted, 500ms);
    EXPECT_FALSE(owner.getInputSemaphore()->tryWait());
}

TEST(SharedMemoryAudioConnection, ExchangesBuffersAndReportsEachCharacteristicsChangeFirst)
{
    const auto id = uniqueId();
    Cleanup cleanup(id);
    Owner owner("_IA", "_OA", 5000ms);
    owner.open(id);
    auto* block = owner.getData();

    SharedMemoryAudioConnection connection(std::make_unique<User>());
    RecordingConnectionListener listener;
    RecordingClient client;
    connection.addConnectionListener(&listener);
    connection.setClient(&client);
    EXPECT_FALSE(connection.isConnected());
    const int ownersMappings = mappingsOf(id);

    ASSERT_TRUE(connection.open(id));
    EXPECT_GT(mappingsOf(id), ownersMappings);
    EXPECT_EQ(listener.connected, 1);
    // A second open is refused and the first mapping stays in use.
    EXPECT_FALSE(connection.open(id));
    EXPECT_TRUE(connection.isConnected());
    EXPECT_EQ(listener.connected, 1);

    connection.start(periodOf(128));
    EXPECT_TRUE(connection.isRunning());
    connection.start(periodOf(256));
    EXPECT_DOUBLE_EQ(connection.getPeriodSeconds(), periodOf(128));
    ASSERT_TRUE(editor_link::testing::waitUntil([&] { return editor_link::loadClientPresent(*block) == 1; }));

    struct Buffer
    {
        uint16_t frames;
        uint16_t latency;
    };
    const std::vector<Buffer> buffers{{128, 10}, {128, 10}, {128, 10}, {64, 10}, {64, 10}, {64, 12}, {64, 12}};
    for (size_t i = 0; i < buffers.size(); ++i)
        ASSERT_TRUE(exchangeBuffer(owner, static_cast<uint32_t>(i + 1), buffers[i].frames, buffers[i].latency));
    EXPECT_EQ(client.events(), (std::vector<std::string>{"characteristics 128 10", "block 1", "block 2", "block 3",
                                                         "characteristics 64 10", "block 4", "block 5",
                                                         "characteristics 64 12", "block 6", "block 7"}));
    EXPECT_EQ(client.foreignThreadCalls, 0);

    // Stopped while the slave is silent: the loop ends, the slave sees no
    // client, and neither semaphore holds a post.
    const auto stopping = Clock::now();
    connection.stop();
    EXPECT_LT(Clock::now() - stopping, 500ms);
    EXPECT_FALSE(connection.isRunning());
    EXPECT_FALSE(connection.isConnected());
    EXPECT_EQ(editor_link::loadClientPresent(*block), 0);
    EXPECT_FALSE(owner.getInputSemaphore()->tryWait());
    EXPECT_FALSE(owner.getOutputSemaphore()->tryWait());
    // Nothing of the block stays mapped by the editor's side.
    EXPECT_EQ(mappingsOf(id), ownersMappings);
    EXPECT_EQ(listener.disconnected, 1);
    connection.stop();
    EXPECT_EQ(listener.disconnected, 1);

    // Opened again, the connection starts from scratch: the first buffer
    // reports its characteristics again.
    ASSERT_TRUE(connection.open(id));
    connection.start(periodOf(64));
    ASSERT_TRUE(editor_link::testing::waitUntil([&] { return editor_link::loadClientPresent(*block) == 1; }));
    ASSERT_TRUE(exchangeBuffer(owner, 8, 64, 12));
    EXPECT_EQ(client.events().size(), 12u);
    EXPECT_EQ(client.events()[10], "characteristics 64 12");
}

TEST(SharedMemoryAudioConnection, ARestartKeepsTheBlockAndTheClientPresent)
{
    const auto id = uniqueId();
    Cleanup cleanup(id);
    Owner owner("_IA", "_OA", 5000ms);
    owner.open(id);
    auto* block = owner.getData();

    SharedMemoryAudioConnection connection(std::make_unique<User>());
    RecordingClient client;
    connection.setClient(&client);
    EXPECT_FALSE(connection.restart(periodOf(64))); // not running: nothing to restart
    EXPECT_FALSE(connection.isRunning());

    ASSERT_TRUE(connection.open(id));
    connection.start(periodOf(128));
    ASSERT_TRUE(editor_link::testing::waitUntil([&] { return editor_link::loadClientPresent(*block) == 1; }));
    ASSERT_TRUE(exchangeBuffer(owner, 1, 128, 0));

    ASSERT_TRUE(connection.restart(periodOf(64)));
    EXPECT_TRUE(connection.isRunning());
    EXPECT_TRUE(connection.isConnected());
    EXPECT_EQ(editor_link::loadClientPresent(*block), 1);
    EXPECT_DOUBLE_EQ(connection.getPeriodSeconds(), periodOf(64));
    EXPECT_FALSE(connection.isRestarting());
    EXPECT_FALSE(owner.getInputSemaphore()->tryWait());

    // The characteristics seen before the restart still count: an unchanged
    // buffer reports nothing new.
    ASSERT_TRUE(exchangeBuffer(owner, 2, 128, 0));
    EXPECT_EQ(client.events(), (std::vector<std::string>{"characteristics 128 0", "block 1", "block 2"}));

    // The owner's own form of it: its lock around a marked stop and a start.
    {
        const std::lock_guard<std::recursive_mutex> lock(connection.getControlMutex());
        connection.setRestarting(true);
        connection.stop();
        EXPECT_TRUE(connection.isConnected());
        EXPECT_EQ(editor_link::loadClientPresent(*block), 1);
        connection.start(periodOf(256));
    }
    ASSERT_TRUE(exchangeBuffer(owner, 3, 256, 0));
}

TEST(SharedMemoryAudioConnection, AStreamingSlaveStaysInStepThroughManyRestarts)
{
    constexpr uint32_t kBuffers = 600;
    const auto id = uniqueId();
    Cleanup cleanup(id);
    Pipe created, streamed, stopped;

    // The slave, in a process of its own, as the engine runs it: one buffer
    // after another, each answer checked against its own buffer.
    linqora::testsupport::ForkedChild slave([&]() -> int {
        Owner owner; // the engine's own 1000 ms limit for an answer
        owner.open(id);
        auto* block = owner.getData();
        created.signal();
        const auto deadline = Clock::now() + 5s;
        while (editor_link::loadClientPresent(*block) != 1)
        {
            if (Clock::now() > deadline)
                return 2;
            std::this_thread::sleep_for(1ms);
        }
        for (uint32_t n = 1; n <= kBuffers; ++n)
        {
            const uint16_t frames = (n > 200 && n <= 400) ? 64 : 128;
            if (editor_link::loadClientPresent(*block) != 1)
                return 3;
            if (! exchangeBuffer(owner, n, frames, 30))
                return 4;
            std::this_thread::sleep_for(200us);
        }
        // Every answer was paired with its buffer; no extra one is on its way.
        std::this_thread::sleep_for(50ms);
        if (owner.getOutputSemaphore()->tryWait())
            return 5;
        streamed.signal();
        if (! stopped.waitForSignal())
            return 6;
        // The editor left, and left nothing for the next one.
        if (editor_link::loadClientPresent(*block) != 0)
            return 7;
        if (owner.getInputSemaphore()->tryWait())
            return 8;
        return 0;
    });
    ASSERT_GT(slave.pid, 0);
    ASSERT_TRUE(created.waitForSignal());

    SharedMemoryAudioConnection connection(std::make_unique<User>());
    RecordingClient client;
    client.recordBlocks = false;
    client.busyFor = 100us;

    // The owner's characteristics thread: a new buffer size restarts the
    // audio thread with the new period; in between it restarts it anyway,
    // every few milliseconds, to stop it in every state of its loop.
    std::mutex mutex;
    std::condition_variable wake;
    int wantedFrames = 128;
    bool done = false;
    std::atomic<int> restarts{0};
    std::vector<double> periods;
    client.onCharacteristics = [&](int frames) {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            wantedFrames = frames;
        }
        wake.notify_all();
    };
    std::thread restarter([&] {
        std::unique_lock<std::mutex> lock(mutex);
        int currentFrames = 128;
        while (! done)
        {
            wake.wait_for(lock, 3ms);
            const int frames = wantedFrames;
            lock.unlock();
            if (frames != currentFrames)
            {
                connection.restart(periodOf(frames));
                periods.push_back(connection.getPeriodSeconds());
                currentFrames = frames;
            }
            else if (connection.restart(periodOf(currentFrames)))
            {
                ++restarts;
            }
            lock.lock();
        }
    });

    connection.setClient(&client);
    ASSERT_TRUE(connection.open(id));
    connection.start(periodOf(128));

    // Until the slave has had all its buffers answered, or has given up.
    bool allStreamed = false;
    const auto deadline = Clock::now() + 30s;
    while (! allStreamed && slave.poll() < 0 && Clock::now() < deadline)
        allStreamed = streamed.waitForSignal(50ms);
    {
        const std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    wake.notify_all();
    restarter.join();
    // Exit codes: 2 no client came, 3 the client vanished during a restart,
    // 4 a buffer went unanswered or was answered with another one's output,
    // 5 an answer too many.
    ASSERT_TRUE(allStreamed) << "slave ended with " << slave.wait(1s);

    ASSERT_NE(client.lastBlock.load(), nullptr);
    connection.stop();
    EXPECT_FALSE(connection.isConnected());
    // The block is no longer mapped here: the slave checks that no client is left (7).
    stopped.signal();
    EXPECT_EQ(slave.wait(), 0);

    EXPECT_EQ(client.blocks, static_cast<int>(kBuffers));
    EXPECT_EQ(periods, (std::vector<double>{periodOf(64), periodOf(128)}));
    EXPECT_GT(restarts, 20);
}

namespace
{
// A user whose answers the test sets, recording the calls it gets.
class ScriptedUser : public SharedMemoryUserIfc<editor_link::SharedMemoryAudioData>
{
public:
    void open(const std::string& id) override
    {
        record("open " + id);
        if (! openError.empty())
            throw std::runtime_error(openError);
        data = mapBlock ? &block : nullptr;
    }
    bool waitForInputAvailable() override
    {
        record("wait");
        return waitsThatSucceed.fetch_sub(1) > 0;
    }
    void abortInputWait() override { record("abort"); }
    editor_link::SharedMemoryAudioData* getData() override { return data; }
    void signalOutputAvailable() override { record("signal"); }
    bool resetAbortFlags() override
    {
        record("reset");
        return false;
    }
    void finish() override { record("finish"); }
    void close() override
    {
        record("close");
        data = nullptr;
    }

    std::vector<std::string> calls()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return recorded;
    }

    std::string openError;
    bool mapBlock = true;
    std::atomic<int> waitsThatSucceed{0};
    editor_link::SharedMemoryAudioData block{};

private:
    void record(std::string call)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        recorded.push_back(std::move(call));
    }

    editor_link::SharedMemoryAudioData* data = nullptr;
    std::mutex mutex;
    std::vector<std::string> recorded;
};
} // namespace

TEST(SharedMemoryAudioConnection, ABlockThatCannotBeMappedIsLoggedAndRefused)
{
    editor_link::testing::LogCapture log;
    auto owned = std::make_unique<ScriptedUser>();
    auto* user = owned.get();
    SharedMemoryAudioConnection connection(std::move(owned));
    RecordingConnectionListener listener;
    connection.addConnectionListener(&listener);

    user->openError = "no such block";
    EXPECT_FALSE(connection.open("LQ0x1"));
    EXPECT_EQ(log.count("Execption while trying to connect: no such block"), 1);

    // No block and no exception: refused without a message.
    user->openError.clear();
    user->mapBlock = false;
    EXPECT_FALSE(connection.open("LQ0x2"));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_FALSE(connection.isConnected());
    EXPECT_EQ(listener.connected, 0);
}

TEST(SharedMemoryAudioConnection, AFailedWaitEndsTheLoopAndReleasesTheBlock)
{
    auto owned = std::make_unique<ScriptedUser>();
    auto* user = owned.get();
    user->waitsThatSucceed = 2;
    SharedMemoryAudioConnection connection(std::move(owned));
    RecordingClient client;
    client.recordBlocks = false;
    connection.setClient(&client);

    ASSERT_TRUE(connection.open("LQ0x1"));
    connection.start(periodOf(128));
    ASSERT_TRUE(editor_link::testing::waitUntil([&] { return ! connection.isRunning(); }));
    EXPECT_FALSE(connection.isConnected());
    EXPECT_EQ(editor_link::loadClientPresent(user->block), 0);
    EXPECT_EQ(client.blocks, 2);
    EXPECT_EQ(user->calls(), (std::vector<std::string>{"open LQ0x1", "reset", "wait", "signal", "wait", "signal",
                                                       "wait", "finish"}));
    // The stop that follows gives the mapping back.
    connection.stop();
    EXPECT_EQ(user->calls().back(), "close");
    EXPECT_EQ(user->getData(), nullptr);
}
} // namespace linqora::editor_core
