// The client layer's own objects, without a driver host: errors, events,
// completion ports, the shared-memory allocator, and what an open does when
// there is no host or its folder cannot be trusted.

#include "platform/win32io/SharedMemory.h"
#include "platform/win32io/Win32Io.h"

#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/TestDirs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace linqora::win32io
{
using namespace linqora::win32io;
using ::testing::IsEmpty;

namespace
{
// The open tests append \audio to this device path. They also try C:\audio, which has no such
// prefix.
const std::string kPath = "\\\\?\\usb#vid_3b4c&pid_0b4a#0000000000001234#{ac45b6e1-5896-4b70-bd9c-160257b0d4f7}";

// Keeps access, sharing and flags fixed, so two opens differ only in name and disposition and a
// changed error can be traced to one of them.
Handle openPath(const std::string& name, uint32_t disposition = kOpenExisting)
{
    return createFile(name, kGenericRead | kGenericWrite, kFileShareRead | kFileShareWrite, nullptr, disposition,
                      kFileFlagOverlapped, nullptr);
}
} // namespace

TEST(Win32IoErrors, StatusesBecomeErrorCodesWithTexts)
{
    struct Case
    {
        uint32_t status;
        uint32_t error;
    };
    // Several statuses may share one error. Zero and 0x40000000 both count as success, while
    // 0xC0000001 and 0xC0DEC0DE both end as kErrorGenFailure.
    const Case cases[] = {
        {0x00000000u, kErrorSuccess},          {0x40000000u, kErrorSuccess},
        {0x00000103u, kErrorIoPending},        {0xC0000001u, kErrorGenFailure},
        {0xC000000Du, kErrorInvalidParameter}, {0xC0000120u, kErrorOperationAborted},
        {0xC000009Du, kErrorDeviceNotConnected}, {0xC0000056u, kErrorAccessDenied},
        {0xC0000034u, kErrorFileNotFound},     {0xC0DEC0DEu, kErrorGenFailure},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(errorFromStatus(static_cast<int32_t>(c.status)), c.error) << std::hex << c.status;
        const std::string text = formatMessage(c.error);
        // Three characters are one character of text plus the closing "\r\n". This must be an
        // ASSERT: for a text shorter than two characters size() - 2 would wrap round and substr
        // would throw.
        ASSERT_GE(text.size(), 3u) << c.error;
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    }
    // A number without a text gives an empty string, not even the line end.
    EXPECT_EQ(formatMessage(424242), "");
}

TEST(Win32IoErrors, TheLastErrorBelongsToItsThread)
{
    setLastError(kErrorIoPending);
    // The new thread must start from kErrorSuccess although this one has just set another value.
    // The join comes before the last check, so the other thread's own write has surely happened by
    // then.
    std::thread([] {
        EXPECT_EQ(getLastError(), kErrorSuccess);
        setLastError(kErrorNotFound);
    }).join();
    EXPECT_EQ(getLastError(), kErrorIoPending);
    EXPECT_NE(getCurrentThreadId(), 0u);
}

TEST(Win32IoEvents, ManualAndAutoResetEvents)
{
    // The first argument selects manual reset, the second the starting state: the first wait on
    // manual times out, the first wait on automatic succeeds at once.
    Handle manual = createEvent(true, false);
    Handle automatic = createEvent(false, true);
    EXPECT_EQ(waitForSingleObject(manual, 0), kWaitTimeout);
    EXPECT_TRUE(setEvent(manual));
    EXPECT_EQ(waitForSingleObject(manual, 0), kWaitObject0);
    EXPECT_EQ(waitForSingleObject(manual, 0), kWaitObject0); // stays set
    EXPECT_TRUE(resetEvent(manual));
    EXPECT_EQ(waitForSingleObject(manual, 10), kWaitTimeout);

    EXPECT_EQ(waitForSingleObject(automatic, 0), kWaitObject0);
    EXPECT_EQ(waitForSingleObject(automatic, 0), kWaitTimeout); // taken by the one waiter

    // The event was reset above, so only the setter can end this wait. A set that comes before the
    // wait is not lost, because a manual event stays set.
    std::thread setter([manual] { setEvent(manual); });
    EXPECT_EQ(waitForSingleObject(manual, 5000), kWaitObject0);
    setter.join();

    EXPECT_TRUE(closeHandle(manual));
    EXPECT_TRUE(closeHandle(automatic));
    // No handle is created between the two closes, so the old value cannot have been given out
    // again and must be refused.
    EXPECT_FALSE(closeHandle(manual));
    EXPECT_EQ(getLastError(), kErrorInvalidHandle);
    EXPECT_EQ(waitForSingleObject(manual, 0), kWaitFailed);
}

TEST(Win32IoPorts, PostedPacketsComeOutInOrderAndWaitsEnd)
{
    Handle port = createIoCompletionPort(kInvalidHandleValue, nullptr, 0, 0);
    ASSERT_NE(port, nullptr);
    Overlapped first{};
    Overlapped second{};
    // More packets than the ring holds at first.
    for (uint32_t i = 0; i < 600; ++i)
        ASSERT_TRUE(postQueuedCompletionStatus(port, i + 1, 7, i % 2 == 0 ? &first : &second));
    // The limit of 0 means that nothing here waits: all packets are already queued. Packet i
    // carries i + 1 bytes and alternates the record, so i = 5 must bring 6 and &second; a lost or
    // swapped packet shows at once.
    for (uint32_t i = 0; i < 600; ++i)
    {
        uint32_t bytes = 0;
        uintptr_t key = 0;
        Overlapped* overlapped = nullptr;
        ASSERT_TRUE(getQueuedCompletionStatus(port, &bytes, &key, &overlapped, 0));
        EXPECT_EQ(bytes, i + 1);
        EXPECT_EQ(key, 7u);
        EXPECT_EQ(overlapped, i % 2 == 0 ? &first : &second);
    }

    uint32_t bytes = 0;
    uintptr_t key = 0;
    // Starts as non-null so that the check below proves the call itself wrote null when it timed
    // out.
    Overlapped* overlapped = &first;
    EXPECT_FALSE(getQueuedCompletionStatus(port, &bytes, &key, &overlapped, 20));
    EXPECT_EQ(getLastError(), kErrorWaitTimeout);
    EXPECT_EQ(overlapped, nullptr);

    // Closing the port ends a wait without a limit (or, when the close comes
    // first, the wait never starts on the closed handle).
    std::thread waiter([port] {
        uint32_t b = 0;
        uintptr_t k = 0;
        Overlapped* o = nullptr;
        EXPECT_FALSE(getQueuedCompletionStatus(port, &b, &k, &o, kInfinite));
        EXPECT_THAT(getLastError(), ::testing::AnyOf(kErrorAbandonedWait0, kErrorInvalidHandle));
    });
    EXPECT_TRUE(closeHandle(port));
    waiter.join();
    EXPECT_FALSE(postQueuedCompletionStatus(port, 1, 0, nullptr));
    EXPECT_EQ(getLastError(), kErrorInvalidHandle);
    // A closed port is refused as the existing port too.
    EXPECT_EQ(createIoCompletionPort(kInvalidHandleValue, port, 0, 0), nullptr);
}

TEST(Win32IoSharedMemory, BuffersAreZeroedSealedFoundAndGivenBack)
{
    const auto before = linqora::testsupport::ResourceSnapshot::take();
    // Not a whole number of pages: with 4096-byte pages it is 28 pages and 80 bytes, so the
    // alignment check also covers buffers that follow an uneven size.
    constexpr size_t kAudioBuffer = 114768;
    std::vector<void*> buffers;
    for (int i = 0; i < 60; ++i)
    {
        void* memory = allocateSharedMemory(kAudioBuffer);
        ASSERT_NE(memory, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(memory) % static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE)), 0u);
        const auto* bytes = static_cast<const uint8_t*>(memory);
        EXPECT_TRUE(std::all_of(bytes, bytes + kAudioBuffer, [](uint8_t b) { return b == 0; }));
        // The pattern goes in after the zero check and is looked for again below, through the
        // descriptor.
        std::memset(memory, 0x5A, kAudioBuffer);
        buffers.push_back(memory);
    }
    EXPECT_EQ(sharedMemoryArenaCount(), 1u); // one client's audio buffers share one arena

    auto* base = static_cast<uint8_t*>(buffers[3]);
    // Starts 100 bytes into the buffer, so the lookup must work for addresses inside an allocation
    // and return an offset that includes those 100 bytes.
    auto region = findSharedRegion(base + 100, 1000);
    ASSERT_TRUE(region);
    // With both seals the file can no longer change its size, so no holder of the descriptor can
    // cut pages away under another one's mapping.
    const int seals = ::fcntl(region->fd.get(), F_GET_SEALS);
    EXPECT_NE(seals & F_SEAL_SHRINK, 0);
    EXPECT_NE(seals & F_SEAL_GROW, 0);
    // A read of zero bytes leaves base untouched and only shows that the descriptor can be read.
    EXPECT_EQ(::pread(region->fd.get(), base, 0, 0), 0);
    uint8_t seen = 0;
    ASSERT_EQ(::pread(region->fd.get(), &seen, 1, static_cast<off_t>(region->offset)), 1);
    EXPECT_EQ(seen, 0x5A);
    EXPECT_FALSE(findSharedRegion(base, kAudioBuffer + 4096 * 8)); // runs past its allocation
    int onStack = 0;
    EXPECT_FALSE(findSharedRegion(&onStack, sizeof(onStack)));
    // The region holds a descriptor, which would otherwise be counted as left behind in the
    // comparison below.
    region.reset();

    EXPECT_FALSE(freeSharedMemory(&onStack));
    EXPECT_EQ(getLastError(), kErrorInvalidParameter);
    for (void* memory : buffers)
        EXPECT_TRUE(freeSharedMemory(memory));
    EXPECT_EQ(sharedMemoryArenaCount(), 0u);
    EXPECT_THAT(linqora::testsupport::leftBehind(before, linqora::testsupport::ResourceSnapshot::take()), IsEmpty());

    // Freed memory comes back zeroed.
    void* again = allocateSharedMemory(64);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(static_cast<uint8_t*>(again)[0], 0);
    EXPECT_TRUE(freeSharedMemory(again));
}

TEST(Win32IoFiles, OpensFailClearlyWithoutAHostOrWithAnUntrustedFolder)
{
    EXPECT_EQ(openPath(kPath + "\\audio"), kInvalidHandleValue);
    EXPECT_EQ(getLastError(), kErrorFileNotFound);
    EXPECT_EQ(openPath("C:\\audio"), kInvalidHandleValue);
    EXPECT_EQ(getLastError(), kErrorFileNotFound);
    // The disposition is refused with an error of its own, although the host is missing here as
    // well.
    EXPECT_EQ(openPath(kPath + "\\audio", 2), kInvalidHandleValue);
    EXPECT_EQ(getLastError(), kErrorInvalidParameter);

    const auto folder = linqora::testsupport::TestDirs::current().runtime / "linqora";
    std::filesystem::create_directory(folder);
    ::chmod(folder.c_str(), 0755); // others may enter: whoever serves there is not trusted
    // The same path as in the first open now gives a different error, and the folder is all that
    // has changed.
    EXPECT_EQ(openPath(kPath + "\\audio"), kInvalidHandleValue);
    EXPECT_EQ(getLastError(), kErrorAccessDenied);
    std::filesystem::remove(folder);

    EXPECT_FALSE(deviceIoControl(kInvalidHandleValue, 0x222000, nullptr, 0, nullptr, 0, nullptr, nullptr));
    EXPECT_EQ(getLastError(), kErrorInvalidHandle);
}
} // namespace linqora::win32io
