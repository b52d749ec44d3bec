/*
 * Passes connects and losses on to the registered listeners, synchronously on the thread that
 * reports them, so a slow listener holds up that thread, which may be the reader.
 */
#include "editor/core/link/IpcConnection.h"

namespace linqora::editor_link
{
void IpcConnection::addConnectionListener(ConnectionListener* listener)
{
    listeners.add(listener);
}

void IpcConnection::removeConnectionListener(ConnectionListener* listener)
{
    listeners.remove(listener);
}

void IpcConnection::callIpcConnected()
{
    listeners.call([this](ConnectionListener& listener) { listener.ipcConnected(this); });
}

void IpcConnection::callIpcDisconnected()
{
    listeners.call([this](ConnectionListener& listener) { listener.ipcDisconnected(this); });
}
} // namespace linqora::editor_link
