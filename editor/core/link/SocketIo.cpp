#include "editor/core/link/SocketIo.h"

#include "foundation/VostrelLogger.h"
#include "platform/os/Sockets.h"

namespace linqora::editor_link
{
bool readExactly(juce::StreamingSocket& socket, void* buffer, int count)
{
    if (! socket.isConnected() || count < 0)
        return false;
    if (count == 0)
        return true;
    // JUCE's blocking read loops until count bytes are in or the peer is gone.
    return socket.read(buffer, count, true) == count;
}

int writeOnce(juce::StreamingSocket& socket, const void* data, int count)
{
    if (! socket.isConnected())
        return -1;
    const int handle = socket.getRawSocketHandle();
    if (handle < 0)
        return -1;
    return static_cast<int>(linqora::os::sendWithoutSignal(handle, data, static_cast<size_t>(count)));
}

bool closeIfConnectedToItself(juce::StreamingSocket& socket)
{
    if (! socket.isConnected() || ! linqora::os::isConnectedToItself(socket.getRawSocketHandle()))
        return false;
    const int port = socket.getPort();
    // Reset, not closed in order: that would leave the port in TIME_WAIT, kept
    // from its server for a minute.
    linqora::os::resetConnection(socket.getRawSocketHandle());
    socket.close();
    foundation::getGlobalLogger()->warn("Closed a connection to itself on port {}", port);
    return true;
}

void shutdownBothWays(juce::StreamingSocket& socket)
{
    const int handle = socket.getRawSocketHandle();
    if (handle >= 0)
        linqora::os::shutdownSocket(handle);
}

bool writeAll(juce::StreamingSocket& socket, const void* data, int count)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    int done = 0;
    while (done < count)
    {
        const int written = writeOnce(socket, bytes + done, count - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}
} // namespace linqora::editor_link
