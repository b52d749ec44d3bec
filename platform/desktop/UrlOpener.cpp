/*
 * Sends a link or path to a replaceable opener, or to xdg-open when none is set. openInDesktop
 * refuses empty text and picks the opener; the default finds xdg-open and leaves the start to
 * openWithProgram.
 */
#include "platform/desktop/UrlOpener.h"

#include "foundation/VostrelLogger.h"
#include "platform/os/Processes.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>

namespace linqora::desktop
{
namespace
{
std::mutex openerLock;
UrlOpener currentOpener;

std::string findXdgOpen()
{
    // Fixed places only: a PATH entry the user's environment put first must
    // not decide which program receives the link.
    static const std::array<const char*, 3> places{"/usr/bin/xdg-open", "/usr/local/bin/xdg-open", "/bin/xdg-open"};
    for (const char* place : places)
    {
        // With an error code, a place that cannot be examined counts as absent instead of
        // throwing.
        std::error_code error;
        if (std::filesystem::is_regular_file(place, error))
            return place;
    }
    return {};
}
} // namespace

bool openWithXdgOpen(const std::string& urlOrPath)
{
    const std::string program = findXdgOpen();
    if (program.empty())
    {
        foundation::getGlobalLogger()->error("Cannot open \"{}\": xdg-open is not installed", urlOrPath);
        return false;
    }
    return openWithProgram(program, urlOrPath);
}

bool openWithProgram(const std::string& programPath, const std::string& urlOrPath)
{
    os::ProcessId child = 0;
    // The program's own name goes first in the argument list, so /usr/bin/xdg-open is passed as
    // xdg-open.
    const std::string name = std::filesystem::path(programPath).filename().string();
    const int error = os::spawnProcess(programPath, {name, urlOrPath}, child);
    if (error != 0)
    {
        foundation::getGlobalLogger()->error("Cannot open \"{}\": starting {} failed ({})", urlOrPath, name,
                                             std::strerror(error));
        return false;
    }
    // An ended child stays a zombie until it is waited for. The thread holds its own copy of the
    // id because this function returns at once. The exit code is dropped, so true means started,
    // not succeeded.
    std::thread([child] {
        int exitCode = 0;
        os::waitForChild(child, exitCode);
    }).detach();
    return true;
}

bool openInDesktop(const std::string& urlOrPath)
{
    if (urlOrPath.empty())
    {
        foundation::getGlobalLogger()->warn("Nothing to open: the link is empty");
        return false;
    }
    UrlOpener opener;
    {
        std::lock_guard<std::mutex> lock(openerLock);
        // The opener is copied under the lock and called outside it, so a slow one blocks nobody
        // and it may call setUrlOpener itself.
        opener = currentOpener;
    }
    return opener ? opener(urlOrPath) : openWithXdgOpen(urlOrPath);
}

UrlOpener setUrlOpener(UrlOpener opener)
{
    std::lock_guard<std::mutex> lock(openerLock);
    UrlOpener previous = std::move(currentOpener);
    currentOpener = std::move(opener);
    return previous;
}
} // namespace linqora::desktop
