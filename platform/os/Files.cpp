/*
 * Turns file queries and owner-only creation into direct system calls that report failure through
 * the return value. The functions share no state. The two that create things stop at the first
 * failing step and hand back its errno, so a caller can tell which condition the system met.
 */
#include "platform/os/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace linqora::os
{
std::string userConfigurationFolder()
{
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/')
        return xdg;
    std::string home;
    if (const char* fromEnvironment = std::getenv("HOME"); fromEnvironment != nullptr && fromEnvironment[0] != '\0')
        home = fromEnvironment;
    else if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
        home = entry->pw_dir;
    return home + "/.config";
}

int64_t fileModificationTimeMs(const char* path)
{
    struct stat info{};
    if (::stat(path, &info) != 0)
        return 0;
    // The cast widens the seconds before multiplying, so the product is computed in 64 bits.
    // 1700000000 s and 250000000 ns give 1700000000250.
    return int64_t(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1'000'000;
}

int ensureOwnerOnlyFolder(const char* path)
{
    // A path that exists already goes on to the checks below, which decide whether it is
    // acceptable.
    if (::mkdir(path, 0700) != 0 && errno != EEXIST)
        return errno;

    struct stat status{};
    // lstat looks at a link itself, so a link to a folder fails the S_ISDIR test.
    if (::lstat(path, &status) != 0)
        return errno;
    if (! S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
        return kNotAnOwnFolder;
    // Mode 0755 leaves 055 under the mask and is tightened; 0700 leaves 0 and needs no call.
    if ((status.st_mode & 077) != 0 && ::chmod(path, 0700) != 0)
        return errno;
    return 0;
}

int createZeroFilledFile(const char* path, std::size_t size)
{
    if (::unlink(path) != 0 && errno != ENOENT)
        return errno;

    // O_EXCL makes the open fail if the name has come back since the unlink.
    const int file = ::open(path, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file < 0)
        return errno;

    const char zeros[512] = {};
    std::size_t written = 0;
    while (written < size)
    {
        // A size of 1300 is written as 512, 512 and 276 bytes; a short write only moves the count
        // on by what was taken.
        const std::size_t step = std::min(sizeof(zeros), size - written);
        const ssize_t result = ::write(file, zeros, step);
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0)
        {
            // A write of 0 bytes sets no errno, so EIO stands for it. The value is kept before
            // close can change errno.
            const int error = result < 0 ? errno : EIO;
            ::close(file);
            return error;
        }
        written += static_cast<std::size_t>(result);
    }
    ::close(file);
    return 0;
}
} // namespace linqora::os
