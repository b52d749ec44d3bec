/*
 * Builds the names, paths and semaphores through which two processes meet on one shared block. An
 * id is checked before it becomes a block path or selects objects to remove. System errors surface
 * as interprocess_exception, while removal answers with a bool instead.
 */
#include "editor/core/link/SharedMemoryCommon.h"

#include "platform/os/Files.h"

#include <boost/interprocess/exceptions.hpp>

#include <cstdlib>

namespace linqora::editor_link
{
namespace ipc = boost::interprocess;

namespace
{
[[noreturn]] void throwSystemError(int error)
{
    throw ipc::interprocess_exception(ipc::error_info(error));
}

constexpr int kOwnerOnly = 0600;
} // namespace

std::filesystem::path getInterprocessFolder()
{
    const char* temp = std::getenv("TMPDIR");
    // An unset, empty or relative TMPDIR falls back: "tmp" gives /tmp/Linqora_Engine. Processes
    // with different absolute TMPDIR values get different folders and would not find each other's
    // blocks.
    const std::filesystem::path base = (temp != nullptr && temp[0] == '/') ? temp : "/tmp";
    return base / kInterprocessFolderName;
}

std::filesystem::path ensureInterprocessFolder()
{
    const auto folder = getInterprocessFolder();
    // Owner-only, unlike a folder that grants everyone access: in a shared
    // /tmp anybody could otherwise replace or read another user's blocks.
    const int result = linqora::os::ensureOwnerOnlyFolder(folder.c_str());
    if (result == linqora::os::kNotAnOwnFolder)
        throw ipc::interprocess_exception("The interprocess folder is not a folder of this user");
    if (result != 0)
        throwSystemError(result);
    return folder;
}

bool isValidSharedMemoryId(const std::string& id)
{
    // Refusing a leading dot rules out "." and ".."; '/' is refused below. The limit counts the id
    // alone: 200 bytes become 203 in a semaphore name with "_IA".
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
    // The error_code overload reports failure without throwing, so the semaphores are still
    // removed when the file cannot be.
    bool removed = std::filesystem::remove(getInterprocessFolder() / id, ignored);
    // The call stands left of ||, so it runs even when the file was already removed; the other way
    // round, short-circuiting would leave the semaphores behind.
    removed = SemaphoreWrapper::remove(id + inputSuffix) || removed;
    removed = SemaphoreWrapper::remove(id + outputSuffix) || removed;
    return removed;
}

SemaphoreWrapper::SemaphoreWrapper(const std::string& semaphoreName) : name(semaphoreName)
{
    // The count of 0 applies only to a new semaphore, whose first wait then blocks until a post;
    // an existing one keeps its count, including posts nobody has taken.
    if (const int error = semaphore.openOrCreate(semaphoreName, 0, kOwnerOnly); error != 0)
        throwSystemError(error);
}

void SemaphoreWrapper::post()
{
    if (const int error = semaphore.post(); error != 0)
        throwSystemError(error);
}

void SemaphoreWrapper::wait()
{
    if (const int error = semaphore.wait(); error != 0)
        throwSystemError(error);
}

bool SemaphoreWrapper::waitUntil(std::chrono::steady_clock::time_point deadline)
{
    int error = 0;
    const auto result = semaphore.waitUntil(deadline, error);
    if (result == linqora::os::NamedSemaphore::WaitResult::Failed)
        throwSystemError(error);
    // A passed deadline is no error: it gives false, and only a failed call throws.
    return result == linqora::os::NamedSemaphore::WaitResult::Posted;
}

bool SemaphoreWrapper::tryWait()
{
    int error = 0;
    const auto result = semaphore.tryWait(error);
    if (result == linqora::os::NamedSemaphore::WaitResult::Failed)
        throwSystemError(error);
    return result == linqora::os::NamedSemaphore::WaitResult::Posted;
}

bool SemaphoreWrapper::remove(const std::string& semaphoreName)
{
    return linqora::os::NamedSemaphore::unlink(semaphoreName);
}
} // namespace linqora::editor_link
