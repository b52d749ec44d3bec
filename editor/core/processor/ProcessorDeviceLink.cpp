/*
 * Adapts a RemoteDeviceClient to the link interface the processor uses, so that the processor can
 * run over another implementation. The wrapper owns the client and keeps no other state: each call
 * goes straight through, and its result and threading are the client's own.
 */
#include "editor/core/processor/ProcessorDeviceLink.h"

namespace linqora::editor_core
{
namespace
{
class RemoteDeviceLink final : public ProcessorDeviceLink
{
public:
    // The client must not be null, as the forwarding calls use it unchecked.
    explicit RemoteDeviceLink(std::unique_ptr<RemoteDeviceClient> owned) : client(std::move(owned)) {}

    bool start() override { return client->start(); }
    void shutdown() override { client->shutdown(); }
    void setDeviceListener(RemoteDeviceClient::DeviceListener* listener) override { client->setDeviceListener(listener); }
    void releaseSends() override { client->releaseSends(); }
    bool isOpen() override { return client->isOpen(); }
    // Answers for the client having been started, which is separate from isOpen; the base class
    // would answer true.
    bool isInitialised() const override { return client->isStarted(); }
    int getBufferSize() const override { return client->getBufferSize(); }
    int getLatencySamples() const override { return client->getLatencySamples(); }
    void setInputGain(float gain) override { client->setInputGain(gain); }
    int getEngineProtocolVersion() const override { return client->getEngineProtocolVersion(); }
    std::shared_ptr<LinqoraDeviceList> getDeviceList() const override { return client->getDeviceList(); }
    // The client is itself the async interface, so this reference must not outlive the link.
    IpcAsyncOutputStream::AsyncInterface& getAsyncInterface() override { return *client; }
    // Lent, not handed over: the link still frees the client.
    RemoteDeviceClient* getRemoteDeviceClient() override { return client.get(); }

private:
    std::unique_ptr<RemoteDeviceClient> client;
};
} // namespace

std::unique_ptr<ProcessorDeviceLink> makeProcessorDeviceLink(std::unique_ptr<RemoteDeviceClient> client)
{
    return std::make_unique<RemoteDeviceLink>(std::move(client));
}
} // namespace linqora::editor_core
