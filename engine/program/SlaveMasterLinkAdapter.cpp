/*
 * Passes calls between the device client and the master connection in both directions. Sends go
 * straight to the connection and hand back its result. Events arrive here first, as this object is
 * the connection's client, and go on to the client that is set, or are dropped if there is none.
 */
#include "engine/program/SlaveMasterLinkAdapter.h"

SlaveMasterLinkAdapter::SlaveMasterLinkAdapter(int port) : masterPort(port)
{
}

SlaveMasterLinkAdapter::~SlaveMasterLinkAdapter()
{
    // The connection must stop calling back before this object's members are destroyed.
    connection.setClient(nullptr);
}

void SlaveMasterLinkAdapter::setClient(SlaveMasterLinkIfc::Client* newClient)
{
    // Stored before the connection is attached, so the first event already finds its target; on
    // detaching, later events find null.
    client = newClient;
    connection.setClient(newClient != nullptr ? this : nullptr);
}

bool SlaveMasterLinkAdapter::connect(const juce::String& host, int port, int timeoutMs)
{
    // An adapter made with 47000 connects there even when asked for 46000; with 0 it uses the
    // caller's port.
    return connection.connect(host, masterPort > 0 ? masterPort : port, timeoutMs);
}

bool SlaveMasterLinkAdapter::sendDeviceAttached(uint64_t uid)
{
    return connection.sendDeviceAttached(uid);
}

bool SlaveMasterLinkAdapter::sendLinqoraProtocolVersion(uint64_t uid, uint16_t version)
{
    return connection.sendLinqoraProtocolVersion(uid, version);
}

bool SlaveMasterLinkAdapter::sendNumberOfClients(uint64_t uid, uint16_t numberOfAsyncClients,
                                                 uint16_t numberOfAudioClients)
{
    return connection.sendNumberOfClients(uid, numberOfAsyncClients, numberOfAudioClients);
}

bool SlaveMasterLinkAdapter::sendDeviceOsVersion(uint64_t uid, uint32_t osVersionNumber,
                                                 const juce::String& osVersion)
{
    return connection.sendDeviceOsVersion(uid, osVersionNumber, osVersion);
}

bool SlaveMasterLinkAdapter::sendDeviceName(uint64_t uid, const juce::String& name)
{
    return connection.sendDeviceName(uid, name);
}

bool SlaveMasterLinkAdapter::sendSlaveProcessStatus(uint64_t uid, int32_t status)
{
    return connection.sendSlaveProcessStatus(uid, status);
}

bool SlaveMasterLinkAdapter::sendIpcProtocolVersion()
{
    return connection.sendIpcProtocolVersion();
}

bool SlaveMasterLinkAdapter::sendHeartbeat(uint64_t uid)
{
    return connection.sendHeartbeat(uid);
}

void SlaveMasterLinkAdapter::masterConnectionMade()
{
    // Loaded once, so the null test and the call use the same pointer even if setClient() runs in
    // between.
    if (auto* current = client.load())
        current->masterConnectionMade();
}

void SlaveMasterLinkAdapter::masterConnectionLost()
{
    if (auto* current = client.load())
        current->masterConnectionLost();
}

void SlaveMasterLinkAdapter::onBufferSizeChangedMessageReceived(int32_t frames)
{
    if (auto* current = client.load())
        current->onBufferSizeChangedMessageReceived(frames);
}
