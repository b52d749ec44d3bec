/*
 * Chooses the per-user folder and vets it before use. The host's and the client's entry points
 * both take an lstat result and pass it to checkStatus, but only the host's creates the folder and
 * allows its mode to be narrowed. A refusal returns false with the reason in error.
 */
#include "platform/driverhost/RuntimeFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace linqora::driverhost
{
namespace
{
bool checkStatus(const std::filesystem::path& folder, const struct stat& status, bool narrow, std::string& error)
{
    if (!S_ISDIR(status.st_mode))
    {
        error = folder.string() + " is not a directory";
        return false;
    }
    if (status.st_uid != ::geteuid())
    {
        error = folder.string() + " belongs to user " + std::to_string(status.st_uid) + ", not to this user";
        return false;
    }
    // The mask covers the group and other bits: 0750 & 077 is 050, so the folder needs narrowing,
    // while 0700 gives 0. The owner test comes first, so chmod is tried only on this user's
    // folder.
    if ((status.st_mode & 077) != 0)
    {
        if (!narrow || ::chmod(folder.c_str(), 0700) != 0)
        {
            error = folder.string() + " is open to other users";
            return false;
        }
    }
    return true;
}
} // namespace

std::filesystem::path defaultRuntimeFolder()
{
    // An unset, empty or relative value falls through to the /tmp folder.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && runtime[0] == '/')
        return std::filesystem::path(runtime) / "linqora";
    return std::filesystem::path("/tmp") / ("linqora-" + std::to_string(::geteuid()));
}

bool preparePrivateFolder(const std::filesystem::path& folder, std::string& error)
{
    // EEXIST passes on to the checks below, which judge whatever already has that name.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    {
        error = "cannot create " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    struct stat status{};
    // lstat does not follow a link, so a symbolic link fails the directory test.
    if (::lstat(folder.c_str(), &status) != 0)
    {
        error = "cannot examine " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    return checkStatus(folder, status, true, error);
}

bool checkPrivateFolder(const std::filesystem::path& folder, std::string& error)
{
    struct stat status{};
    if (::lstat(folder.c_str(), &status) != 0)
    {
        error = "no driver host folder " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    return checkStatus(folder, status, false, error);
}
} // namespace linqora::driverhost
