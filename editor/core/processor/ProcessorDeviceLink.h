#pragma once

#include "editor/core/IpcAsyncOutputStream.h"
#include "editor/core/RemoteDeviceClient.h"

#include <cstdint>
#include <memory>

namespace linqora::editor_core
{
// What the processor uses of its engine link. The build hands it the real
// client (wrapped by makeProcessorDeviceLink); tests hand it a fake whose
// buffer size, latency and open state they set, and call the processor's
// DeviceListener face themselves in place of the engine.
class ProcessorDeviceLink
{
public:
    virtual ~ProcessorDeviceLink() = default;

    virtual bool start() = 0;
    virtual void shutdown() = 0;
    virtual void setDeviceListener(RemoteDeviceClient::DeviceListener* listener) = 0;
    // Closes the link's sockets at once: a send blocked on an engine that
    // stopped reading returns (failing).
    virtual void releaseSends() {}
    virtual bool isOpen() = 0;
    // The client has been started (the selection and opening run).
    virtual bool isInitialised() const { return true; }
    // The unit's frames per engine cycle (48 kHz).
    virtual int getBufferSize() const = 0;
    // The engine's figure of the unit's round trip, unit frames; 0 before the first cycle.
    virtual int getLatencySamples() const = 0;
    virtual void setInputGain(float gain) = 0;
    // The engine protocol version from the master's hello (0 without one).
    virtual int getEngineProtocolVersion() const = 0;
    // The units the engine lists.
    virtual std::shared_ptr<LinqoraDeviceList> getDeviceList() const = 0;
    // Where the async worker writes its transactions.
    virtual IpcAsyncOutputStream::AsyncInterface& getAsyncInterface() = 0;
    // The real client, when there is one (the editor reads its device list).
    virtual RemoteDeviceClient* getRemoteDeviceClient() { return nullptr; }
};

std::unique_ptr<ProcessorDeviceLink> makeProcessorDeviceLink(std::unique_ptr<RemoteDeviceClient> client);
} // namespace linqora::editor_core
