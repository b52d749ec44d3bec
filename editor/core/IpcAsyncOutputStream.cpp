/*
 * Gathers bytes into one packet and hands it to the AsyncInterface when it fills, on flush and at
 * destruction. Bytes leave the packet only after a successful send, so a later write tries a full
 * packet again before adding to it. The interface is held by reference and must outlive the
 * stream, whose destructor may still write to it.
 */
#include "editor/core/IpcAsyncOutputStream.h"

#include <algorithm>

namespace linqora::editor_core
{
bool Vostrel::AbstractOutputStream::write(const uint8_t* data, int length)
{
    if (data == nullptr && length > 0)
        return false;
    for (int i = 0; i < length; ++i)
        if (!writeByte(data[i]))
            return false;
    return true;
}

IpcAsyncOutputStream::IpcAsyncOutputStream(AsyncInterface& asyncInterface) : asyncInterface(asyncInterface)
{
    packet.reserve(kMaxPacketBytes);
}

IpcAsyncOutputStream::~IpcAsyncOutputStream()
{
    if (!packet.empty())
        sendPacket();
}

bool IpcAsyncOutputStream::sendPacket()
{
    if (!asyncInterface.write(packet.data(), static_cast<int>(packet.size())))
        return false;
    packet.clear();
    return true;
}

bool IpcAsyncOutputStream::writeByte(uint8_t byte)
{
    if (held() >= kMaxPacketBytes && !sendPacket())
        return false;
    packet.push_back(byte);
    // When this send fails the byte is already in the packet, whereas a failure of the check above
    // leaves it out.
    if (held() >= kMaxPacketBytes && !sendPacket())
        return false;
    return true;
}

bool IpcAsyncOutputStream::write(const uint8_t* data, int length)
{
    if (data == nullptr && length > 0)
        return false;
    while (length > 0)
    {
        if (held() >= kMaxPacketBytes && !sendPacket())
            return false;
        // At least 1, since a full packet was sent above. With 1000 bytes held, 1500 more go in as
        // 23, 1023 and 454, the last staying held.
        const int step = std::min(length, room());
        packet.insert(packet.end(), data, data + step);
        data += step;
        length -= step;
        if (held() >= kMaxPacketBytes && !sendPacket())
            return false;
    }
    return true;
}

bool IpcAsyncOutputStream::flush()
{
    return packet.empty() || sendPacket();
}

void IpcAsyncOutputStream::dropLast(int count) noexcept
{
    if (count <= 0)
        return;
    // The clamp keeps the unsigned subtraction from wrapping; bytes already sent cannot be taken
    // back.
    packet.resize(packet.size() - std::min(packet.size(), static_cast<size_t>(count)));
}
} // namespace linqora::editor_core
