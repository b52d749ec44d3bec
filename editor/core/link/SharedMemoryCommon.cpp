#include "editor/core/link/SharedMemoryCommon.h"

#include <boost/date_time/posix_time/conversion.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/interprocess/exceptions.hpp>
#include <boost/interprocess/permissions.hpp>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace linqora::editor_link
{
namespace ipc = boost::interprocess;

namespace
{
[[noreturn]] void throwSystemError(int error)
{
    throw ipc::interprocess_exception(ipc::error_info(error));
}

ipc::permissions ownerOnly()
{
    return ipc::permissions(0600);
}

// The wall clock, which the semaphore's deadline is measured on, read without
// gmtime_r: that takes the C library's time-zone lock, and the audio threads
// that wait here must not take a lock another thread may hold.
boost::posix_time::ptime wallClockNow()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return boost::posix_time::from_time_t(now.tv_sec) + boost::posix_time::microseconds(now.tv_nsec / 1000);
}
} // namespace

std::filesystem::path getInterprocessFolder()
{
    const char* temp = std::getenv("TMPDIR");
    const std::filesystem::path base = (temp != nullptr && temp[0] == '/') ? temp : "/tmp";
    return base / kInterprocessFolderName;
}

std::filesystem::path ensureInterprocessFolder()
{
    const auto folder = getInterprocessFolder();
    // Owner-only, unlike a folder that grants everyone access: in a shared
    // /tmp anybody could otherwise replace or read another user's blocks.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throwSystemError(errno);

    struct stat status{};
    if (::lstat(folder.c_str(), &status) != 0)
        throwSystemError(errno);
    if (! S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
        throw ipc::interprocess_exception("The interprocess folder is not a folder of this user");
    if ((status.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
        throwSystemError(errno);
    return folder;
}

bool isValidSharedMemoryId(const std::string& id)
{
    if (id.empty() || id.size() > 200 || id.front() == '.')
        return false;
    for (const char c : id)
    {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
                             || c == '-' || c == '.';
        if (! allowed)
            return false;
    }
    return true;
}

std::filesystem::path blockFilePath(const std::string& id)
{
    if (! isValidSharedMemoryId(id))
        throw ipc::interprocess_exception("Invalid shared memory id");
    return getInterprocessFolder() / id;
}

bool removeSharedMemoryObjects(const std::string& id, const std::string& inputSuffix, const std::string& outputSuffix)
{
    if (! isValidSharedMemoryId(id))
        return false;
    std::error_code ignored;
    bool removed = std::filesystem::remove(getInterprocessFolder() / id, ignored);
    removed = SemaphoreWrapper::remove(id + inputSuffix) || removed;
    removed = SemaphoreWrapper::remove(id + outputSuffix) || removed;
    return removed;
}

SemaphoreWrapper::SemaphoreWrapper(const std::string& semaphoreName)
    : name(semaphoreName), semaphore(ipc::open_or_create, semaphoreName.c_str(), 0, ownerOnly())
{
}

void SemaphoreWrapper::post()
{
    semaphore.post();
}

void SemaphoreWrapper::wait()
{
    for (;;)
    {
        try
        {
            semaphore.wait();
            return;
        }
        catch (const ipc::interprocess_exception& e)
        {
            if (e.get_native_error() != EINTR)
                throw;
        }
    }
}

bool SemaphoreWrapper::waitUntil(std::chrono::steady_clock::time_point deadline)
{
    // The semaphore's clock is the wall clock; the deadline is kept on the
    // steady clock so that an interrupted wait resumes with what is left.
    for (;;)
    {
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero())
            return semaphore.try_wait();
        const auto leftMicroseconds = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
        const auto absolute = wallClockNow() + boost::posix_time::microseconds(leftMicroseconds);
        try
        {
            return semaphore.timed_wait(absolute);
        }
        catch (const ipc::interprocess_exception& e)
        {
            if (e.get_native_error() != EINTR)
                throw;
        }
    }
}

bool SemaphoreWrapper::tryWait()
{
    return semaphore.try_wait();
}

bool SemaphoreWrapper::remove(const std::string& semaphoreName)
{
    return ipc::named_semaphore::remove(semaphoreName.c_str());
}
} // namespace linqora::editor_link
