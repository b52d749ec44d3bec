#include "platform/os/Sockets.h"

#include <cerrno>
#include <sys/socket.h>

namespace linqora::os
{
std::ptrdiff_t sendWithoutSignal(int socketHandle, const void* data, std::size_t count)
{
    ssize_t written = 0;
    do
        written = ::send(socketHandle, data, count, MSG_NOSIGNAL);
    while (written < 0 && errno == EINTR);
    return static_cast<std::ptrdiff_t>(written);
}

void shutdownSocket(int socketHandle)
{
    ::shutdown(socketHandle, SHUT_RDWR);
}
} // namespace linqora::os
