#include "engine/app/SharedMemoryOwner.h"

#include <boost/interprocess/exceptions.hpp>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

namespace linqora::engine_app
{
void createBlockFile(const std::filesystem::path& path, size_t blockSize)
{
    namespace ipc = boost::interprocess;

    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        throw ipc::interprocess_exception(ipc::error_info(errno));

    const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file < 0)
        throw ipc::interprocess_exception(ipc::error_info(errno));

    const char zeros[512] = {};
    size_t written = 0;
    while (written < blockSize)
    {
        const size_t step = std::min(sizeof(zeros), blockSize - written);
        const ssize_t result = ::write(file, zeros, step);
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0)
        {
            const int error = result < 0 ? errno : EIO;
            ::close(file);
            throw ipc::interprocess_exception(ipc::error_info(error));
        }
        written += static_cast<size_t>(result);
    }
    ::close(file);
}

template class SharedMemoryOwner<editor_link::SharedMemoryAudioData>;
} // namespace linqora::engine_app
