/*
 * Exercises the shared audio block and its two named semaphores from both ends: a
 * SharedMemoryOwner creates and removes them, and TestUser opens what already exists. Several
 * tests fork a child so that the two ends live in separate processes, with a pipe or the
 * client-present flag telling the parent when the child is ready. A buffer travels by filling the
 * block, posting the input semaphore and waiting on the output semaphore. Tests that create a
 * block take a fresh id and declare a Cleanup ahead of the objects using it, so that it runs after
 * them.
 */
#include "engine/app/SharedMemoryOwner.h"

#include "linqora/testing/ForkedChild.h"
#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <boost/interprocess/exceptions.hpp>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <future>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace linqora::engine_app
{
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace
{
// Semaphore names are machine-wide: every test takes its own.
std::string uniqueId()
{
    static int counter = 0;
    // The pid separates test programs running at the same time, the counter separates tests within
    // one process: pid 4711 gives LQtest4711x1, then LQtest4711x2. Tests that fork take the id
    // beforehand, so that parent and child agree on it.
    return "LQtest" + std::to_string(::getpid()) + "x" + std::to_string(++counter);
}

bool semaphoreExists(const std::string& name)
{
    // On Linux a named semaphore shows up as the file sem.<name> in /dev/shm, so its existence can
    // be checked without opening or creating it.
    return fs::exists("/dev/shm/sem." + name);
}

// Whatever a test leaves behind (a failed assertion, a killed child) is removed.
struct Cleanup
{
    explicit Cleanup(std::string idToRemove) : id(std::move(idToRemove)) {}
    // Runs even when a failed ASSERT returns early from the test body, since the locals are still
    // destroyed.
    ~Cleanup() { linqora::editor_link::removeSharedMemoryObjects(id); }
    std::string id;
};

// The editor's side as far as these tests need it: open the existing block
// and its semaphores.
class TestUser : public editor_link::SharedMemoryCommon<editor_link::SharedMemoryAudioData>
{
public:
    // Creates nothing, so the owner's open() must have returned first, in this process or in
    // another one.
    void open(const std::string& id)
    {
        name = id;
        mapBlockFile(linqora::editor_link::blockFilePath(id));
        openSemaphores();
    }

    editor_link::SharedMemoryAudioData* block() { return data; }
};

// One byte through a pipe, with a deadline on the reading side.
struct Pipe
{
    // A Pipe has to exist before the fork, so that the child inherits its descriptors. Both
    // processes then hold both ends, so a child that dies does not cause an end of file; only the
    // deadline ends the wait.
    Pipe() { EXPECT_EQ(::pipe(fds), 0); }
    ~Pipe()
    {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    void signal() { EXPECT_EQ(::write(fds[1], "x", 1), 1); }
    bool waitForSignal(std::chrono::milliseconds limit = 10s)
    {
        // Fixed once on the steady clock, so the short polls below add up to the limit instead of
        // restarting it.
        const auto deadline = std::chrono::steady_clock::now() + limit;
        char byte = 0;
        while (std::chrono::steady_clock::now() < deadline)
        {
            // select() may change both the timeout and the set, so both are rebuilt on each pass.
            // 10000 microseconds bring the loop back to the deadline about every 10 ms.
            struct timeval tv{0, 10000};
            fd_set set;
            FD_ZERO(&set);
            FD_SET(fds[0], &set);
            // A result of 0 is a poll that timed out and -1 an error such as an interrupting
            // signal; both go round again until the deadline.
            if (::select(fds[0] + 1, &set, nullptr, nullptr, &tv) == 1)
                return ::read(fds[0], &byte, 1) == 1;
        }
        return false;
    }
    // These stay at -1 if pipe() fails, so the destructor cannot close a descriptor that belongs
    // to something else.
    int fds[2] = {-1, -1};
};
} // namespace

TEST(SharedAudioMemory, TheOwnerCreatesAZeroedBlockAndItsSemaphores)
{
    const auto id = uniqueId();
    Cleanup cleanup(id);
    const auto path = linqora::editor_link::blockFilePath(id);
    EXPECT_EQ(path.parent_path(), fs::path(std::getenv("TMPDIR")) / "Linqora_Engine");

    // A leftover of an earlier slave, with other contents and size.
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "leftover of an earlier run";

    {
        // The inner scope ends the owner before the last three checks, which expect its destructor
        // to have removed the file and both semaphores.
        SharedMemoryOwner<editor_link::SharedMemoryAudioData> owner;
        owner.open(id);
        ASSERT_NE(owner.getData(), nullptr);
        // The file held 26 bytes of text before open(), so it has to be resized as well as zeroed.
        EXPECT_EQ(fs::file_size(path), 114717u);

        std::ifstream file(path, std::ios::binary);
        const std::string contents((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(contents, std::string(114717, '\0'));
        EXPECT_EQ(editor_link::loadClientPresent(*owner.getData()), 0);
        // The folder may just have been created above with default permissions, so open() has to
        // narrow them to 0700 itself.
        EXPECT_EQ((fs::status(path.parent_path()).permissions() & fs::perms::all), fs::perms::owner_all);

        EXPECT_TRUE(semaphoreExists(id + "_IA"));
        EXPECT_TRUE(semaphoreExists(id + "_OA"));
        EXPECT_EQ(owner.getName(), id);
    }

    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(semaphoreExists(id + "_IA"));
    EXPECT_FALSE(semaphoreExists(id + "_OA"));
}

TEST(SharedAudioMemory, OneBufferHandedToAnEditorInAnotherProcessAndBack)
{
    const auto id = uniqueId();
    Cleanup cleanup(id);
    SharedMemoryOwner<editor_link::SharedMemoryAudioData> owner("_IA", "_OA", 5000ms);
    owner.open(id);
    auto* block = owner.getData();

    constexpr int kBuffers = 3;
    // The child opens the block by its id instead of using the mapping inherited through the fork.
    // Assertions made in the child would not reach the parent's test result, so failure travels as
    // the return value, which editor.wait() checks.
    linqora::testsupport::ForkedChild editor([&id] {
        TestUser user;
        user.open(id);
        auto* shared = user.block();
        // Set only after open() has returned, so a parent that sees the flag knows the child has
        // the block and the semaphores.
        editor_link::storeClientPresent(*shared, 1);
        for (int buffer = 0; buffer < kBuffers; ++buffer)
        {
            if (! user.getInputSemaphore()->waitUntil(std::chrono::steady_clock::now() + 5s))
                return 1;
            const int frames = shared->numFrames;
            for (int channel = 0; channel < shared->numChannelsToDevice; ++channel)
                for (int i = 0; i < frames; ++i)
                    shared->outputChannels[channel][i] = -shared->inputChannels[channel][i];
            // Echoes the buffer's number (1, 2, 3), so the parent can tell that the answer belongs
            // to the buffer it just sent.
            shared->privateDataToDevice[0] = static_cast<uint8_t>(shared->callbackCounter);
            // Posted last, because the parent reads the block as soon as its wait ends.
            user.getOutputSemaphore()->post();
        }
        return 0;
    });
    ASSERT_GT(editor.pid, 0);

    linqora::testsupport::waitFor([&] { return editor_link::loadClientPresent(*block) == 1; }, 5s, 1ms);
    ASSERT_EQ(editor_link::loadClientPresent(*block), 1);

    for (int buffer = 0; buffer < kBuffers; ++buffer)
    {
        // The whole block is filled before the signal, as the child starts reading right after it.
        // 20 channels go in but the child loops over numChannelsToDevice, so only the first 8 come
        // back.
        block->callbackCounter = static_cast<uint32_t>(buffer + 1);
        block->numFrames = 128;
        block->numChannelsFromDevice = 20;
        block->numChannelsToDevice = 8;
        block->privateDataToDeviceLength = 1;
        for (int channel = 0; channel < 20; ++channel)
            for (int i = 0; i < 128; ++i)
                block->inputChannels[channel][i] = static_cast<float>(buffer + channel * 0.01 + i * 0.0001);

        owner.signalInputAvailable();
        ASSERT_TRUE(owner.waitForOutputAvailable());
        // Checks the far corner of the output, then the near one. In the third buffer (buffer = 2)
        // the input at channel 7, frame 127 is 2 + 0.07 + 0.0127 = 2.0827, so -2.0827 is expected
        // here and -2 at channel 0, frame 0.
        EXPECT_FLOAT_EQ(block->outputChannels[7][127], -block->inputChannels[7][127]);
        EXPECT_FLOAT_EQ(block->outputChannels[0][0], -static_cast<float>(buffer));
        EXPECT_EQ(block->privateDataToDevice[0], buffer + 1);
    }
    EXPECT_EQ(editor.wait(), 0);
}

TEST(SharedAudioMemory, EverythingIsRemovedWhenTheOwningProcessEnds)
{
    const auto id = uniqueId();
    Cleanup cleanup(id);
    Pipe created;
    Pipe mayEnd;
    // The two pipes set the order: created tells the parent that the block exists, mayEnd keeps
    // the child's owner alive while the parent looks. Returning from the lambda destroys the
    // owner, so the removal is over before wait() sees the child end.
    linqora::testsupport::ForkedChild slave([&] {
        SharedMemoryOwner<editor_link::SharedMemoryAudioData> owner;
        owner.open(id);
        // A non-zero mark in an otherwise zeroed block, proving that the parent maps this very
        // block and not a fresh one.
        owner.getData()->callbackCounter = 77;
        created.signal();
        return mayEnd.waitForSignal() ? 0 : 1;
    });
    ASSERT_TRUE(created.waitForSignal());

    {
        // This user is gone before the next two checks: closing the user's side must not remove
        // what the owner still holds.
        TestUser user;
        user.open(id);
        EXPECT_EQ(user.block()->callbackCounter, 77u);
    }
    EXPECT_TRUE(fs::exists(linqora::editor_link::blockFilePath(id)));
    EXPECT_TRUE(semaphoreExists(id + "_IA"));

    mayEnd.signal();
    EXPECT_EQ(slave.wait(), 0);
    EXPECT_FALSE(fs::exists(linqora::editor_link::blockFilePath(id)));
    EXPECT_FALSE(semaphoreExists(id + "_IA"));
    EXPECT_FALSE(semaphoreExists(id + "_OA"));
}

TEST(SharedAudioMemory, AKilledOwnersLeftoversAreRemovedAndReplaced)
{
    const auto id = uniqueId();
    Cleanup cleanup(id);
    Pipe created;
    // The return type is spelled out because the endless loop leaves no return statement to deduce
    // int from.
    linqora::testsupport::ForkedChild slave([&]() -> int {
        SharedMemoryOwner<editor_link::SharedMemoryAudioData> owner;
        owner.open(id);
        owner.signalInputAvailable(); // a stale post a new owner must not inherit
        created.signal();
        // pause() returns after a handled signal, hence the loop. The lambda is never left, so the
        // owner's destructor does not run and its objects stay behind.
        for (;;)
            ::pause();
    });
    ASSERT_TRUE(created.waitForSignal());
    slave.kill();
    // Without real leftovers the rest of the test would prove nothing, so their presence is
    // asserted.
    ASSERT_TRUE(fs::exists(linqora::editor_link::blockFilePath(id)));
    ASSERT_TRUE(semaphoreExists(id + "_IA"));

    {
        // The next slave with the same id starts clean.
        SharedMemoryOwner<editor_link::SharedMemoryAudioData> next;
        next.open(id);
        // Had open() kept the old semaphore, tryWait() would succeed by taking the killed child's
        // post.
        EXPECT_FALSE(next.getInputSemaphore()->tryWait());
    }

    // What the master does for a slave that ended without cleaning up.
    linqora::testsupport::ForkedChild crashed([&]() -> int {
        SharedMemoryOwner<editor_link::SharedMemoryAudioData> owner;
        owner.open(id);
        created.signal();
        for (;;)
            ::pause();
    });
    // The first child's byte was already read above, so this waits for the second child.
    ASSERT_TRUE(created.waitForSignal());
    crashed.kill();
    EXPECT_TRUE(linqora::editor_link::removeSharedMemoryObjects(id));
    EXPECT_FALSE(fs::exists(linqora::editor_link::blockFilePath(id)));
    EXPECT_FALSE(semaphoreExists(id + "_IA"));
    EXPECT_FALSE(semaphoreExists(id + "_OA"));
}

TEST(SharedAudioMemory, AbortWakesTheWaiterAndRestartDrainsStalePosts)
{
    const auto id = uniqueId();
    Cleanup cleanup(id);
    SharedMemoryOwner<editor_link::SharedMemoryAudioData> owner("_IA", "_OA", 5000ms);
    owner.open(id);

    auto waiter = std::async(std::launch::async, [&] { return owner.waitForOutputAvailable(); });
    EXPECT_EQ(waiter.wait_for(20ms), std::future_status::timeout);
    owner.abortOutputWait();
    // 2 s is well below the 5 s wait limit, so being ready by now shows that the abort ended the
    // wait and not the timeout.
    ASSERT_EQ(waiter.wait_for(2s), std::future_status::ready);
    EXPECT_FALSE(waiter.get());

    // An abort with nobody waiting leaves a post behind; restarting (reset
    // the flags, drain) removes it, so the next wait really waits.
    owner.abortOutputWait();
    owner.signalInputAvailable();
    // Expected to be false although the output wait was aborted twice; the calls at the end show
    // that an abort on the input semaphore gives true, once, because the first call clears the
    // flag.
    EXPECT_FALSE(owner.resetAbortFlags());
    owner.drainSemaphores();
    EXPECT_FALSE(owner.getInputSemaphore()->tryWait());
    owner.setOutputWaitLimit(50ms);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(owner.waitForOutputAvailable());
    // A post left on the output semaphore would end the wait at once. 45 instead of 50 ms leaves
    // room for timer tolerance.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 45ms);

    owner.getInputSemaphore()->setAbort();
    EXPECT_TRUE(owner.resetAbortFlags());
    EXPECT_FALSE(owner.resetAbortFlags());
}

TEST(SharedAudioMemory, ALateAnswerIsPairedWithItsOwnBuffer)
{
    const auto id = uniqueId();
    Cleanup cleanup(id);
    SharedMemoryOwner<editor_link::SharedMemoryAudioData> owner("_IA", "_OA", 30ms);
    owner.open(id);
    TestUser editor;
    editor.open(id);

    // Buffer 1: the editor does not answer in time.
    owner.signalInputAvailable();
    EXPECT_FALSE(owner.waitForOutputAvailable());

    // Buffer 2: only the late answer to buffer 1 arrives; it must not count
    // as the answer to buffer 2.
    editor.getOutputSemaphore()->post();
    owner.signalInputAvailable();
    // One post has arrived for two signalled buffers. It settles buffer 1, so this wait times out
    // with the answer to buffer 2 still owed.
    EXPECT_FALSE(owner.waitForOutputAvailable());

    // Buffer 3: the answer to buffer 2 is late, the one to buffer 3 on time.
    editor.getOutputSemaphore()->post();
    editor.getOutputSemaphore()->post();
    owner.signalInputAvailable();
    // Answers 2 and 3 are both pending. The wait has to take both, and the tryWait() below checks
    // that none is left to be mistaken for the next answer.
    EXPECT_TRUE(owner.waitForOutputAvailable());
    EXPECT_FALSE(owner.getOutputSemaphore()->tryWait());

    // And once caught up, an answer on time is simply the answer.
    owner.signalInputAvailable();
    editor.getOutputSemaphore()->post();
    EXPECT_TRUE(owner.waitForOutputAvailable());
}

TEST(SharedAudioMemory, IdsThatAreNotPlainNamesAreRefused)
{
    // The 201 letters are refused for their length alone, as each character is allowed in a name.
    for (const std::string& bad : std::vector<std::string>{"", "../escape", "a/b", ".hidden", "space name", std::string(201, 'a')})
    {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(linqora::editor_link::isValidSharedMemoryId(bad));
        SharedMemoryOwner<editor_link::SharedMemoryAudioData> owner;
        EXPECT_THROW(owner.open(bad), boost::interprocess::interprocess_exception);
        EXPECT_EQ(owner.getData(), nullptr);
    }
    for (const std::string good : {"LQ0x1", "LQ0xa", "block_1-2.3"})
        EXPECT_TRUE(linqora::editor_link::isValidSharedMemoryId(good)) << good;
}

TEST(SharedAudioMemory, AForeignInterprocessFolderIsRefused)
{
    // A file where the folder should be: creating the block fails cleanly.
    const auto folder = linqora::editor_link::getInterprocessFolder();
    // The folder has to go, with whatever it holds, before a plain file can take its name.
    fs::remove_all(folder);
    std::ofstream(folder) << "not a folder";
    const auto id = uniqueId();
    Cleanup cleanup(id);
    SharedMemoryOwner<editor_link::SharedMemoryAudioData> owner;
    EXPECT_THROW(owner.open(id), boost::interprocess::interprocess_exception);
    // A failed block must not leave semaphores behind either.
    EXPECT_FALSE(semaphoreExists(id + "_IA"));
    // Frees the name again, so that later tests can create the folder.
    fs::remove(folder);
}
} // namespace linqora::engine_app
