#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace linqora::editor_link
{
// A framed, bidirectional byte stream between an editor and the engine slave
// of its unit. Frames carry opaque payloads; the connection that owns the
// socket decides what they mean.
class IpcSocketIfc
{
public:
    // Results of receive().
    enum ReceiveStatus
    {
        receivedFrame = 0,  // payload holds exactly the frame's bytes
        wrongMagic = 1,     // the 8 header bytes were consumed
        emptyFrame = 2,     // length of 0 or less; the 8 header bytes were consumed
        readFailed = 3      // peer closed, socket error, not connected, or a frame over the size limit
    };

    virtual ~IpcSocketIfc() = default;

    virtual bool connect(const juce::String& host, int port) = 0;
    // Answers whether the socket was connected.
    virtual bool disconnect() = 0;
    virtual bool isConnected() const = 0;
    virtual bool isMarkedConnected() const = 0;
    virtual bool send(const void* data, int length) = 0;
    virtual bool send(const std::vector<uint8_t>& payload) = 0;
    virtual int receive(std::vector<uint8_t>& payload) = 0;
};
} // namespace linqora::editor_link
