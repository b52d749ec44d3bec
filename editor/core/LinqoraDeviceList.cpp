/*
 * Keeps descriptions of connected units fetched over an IPC connection, filtered by the product
 * types given at construction. refresh() can succeed only after a connection has been handed over,
 * and each success replaces the whole map under the mutex. The queries take the same mutex and
 * return copies, so no caller holds a reference into the map while another thread refreshes it.
 * Until the first successful refresh they answer as for an unknown unit.
 */
#include "editor/core/LinqoraDeviceList.h"

#include "foundation/ProductTypes.h"

namespace linqora::editor_core
{
using editor_link::VostrelIpcMessages::DeviceDescription;

// Both values go into const members, which is why the getters in the header can read them without
// the mutex.
LinqoraDeviceList::LinqoraDeviceList(std::set<int> productTypes, uint16_t protocolVersion)
    : compatibleProductTypes(std::move(productTypes)), supportedProtocolVersion(protocolVersion)
{
}

void LinqoraDeviceList::setMessageConnection(std::shared_ptr<RemoteIpcMessageConnectionIfc> connection)
{
    const std::lock_guard<std::mutex> lock(mutex);
    // A null connection does not set initialised, so a real one handed over later is still
    // accepted.
    if (initialised || connection == nullptr)
        return;
    messageConnection = std::move(connection);
    initialised = true;
}

bool LinqoraDeviceList::isInitialised() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return initialised;
}

bool LinqoraDeviceList::refresh()
{
    std::shared_ptr<RemoteIpcMessageConnectionIfc> connection;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // The mutex guards the pointer against a concurrent setMessageConnection(); the request
        // then runs on this copy.
        connection = messageConnection;
    }
    if (connection == nullptr)
        return false;

    // Outside the lock: readers must not wait for the engine's answer.
    std::vector<editor_link::VostrelIpcMessages::DeviceDescription> received;
    if (! connection->getDeviceList(received))
        return false;

    const std::lock_guard<std::mutex> lock(mutex);
    // Units absent from the new answer disappear here. A successful but empty answer therefore
    // empties the list and still returns true.
    devices.clear();
    for (auto& device : received)
        if (compatibleProductTypes.count(device.productType) != 0)
            devices.insert_or_assign(device.uid, std::move(device));
    return true;
}

bool LinqoraDeviceList::contains(uint64_t uid) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return devices.count(uid) != 0;
}

std::vector<uint64_t> LinqoraDeviceList::getDeviceUids() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    std::vector<uint64_t> uids;
    uids.reserve(devices.size());
    // The order is that of an unordered_map: unspecified, and open to change with each refresh(),
    // so positions must not be remembered across one.
    for (const auto& [uid, device] : devices)
        uids.push_back(uid);
    return uids;
}

std::vector<uint64_t> LinqoraDeviceList::getIncompatibleDeviceUids() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    std::vector<uint64_t> uids;
    for (const auto& [uid, device] : devices)
        if (device.linqoraProtocolVersion != supportedProtocolVersion)
            uids.push_back(uid);
    return uids;
}

std::optional<juce::String> LinqoraDeviceList::getDeviceName(uint64_t uid) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    const auto found = devices.find(uid);
    // nullopt tells an unknown uid from a listed unit whose name is empty.
    if (found == devices.end())
        return std::nullopt;
    return found->second.name;
}

int LinqoraDeviceList::getProductType(uint64_t uid) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    const auto found = devices.find(uid);
    return found == devices.end() ? 0 : found->second.productType;
}

uint16_t LinqoraDeviceList::getLinqoraProtocolVersion(uint64_t uid) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    const auto found = devices.find(uid);
    return found == devices.end() ? uint16_t{0} : found->second.linqoraProtocolVersion;
}

uint16_t LinqoraDeviceList::getNumberOfAudioClients(uint64_t uid) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    const auto found = devices.find(uid);
    // 0 can mean a listed unit without audio clients as well as an unknown uid. contains() tells
    // them apart, unless a refresh() falls between the two calls.
    return found == devices.end() ? uint16_t{0} : found->second.numberOfAudioClients;
}

std::vector<std::string> LinqoraDeviceList::getDeviceDescriptionTexts() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    std::vector<std::string> texts;
    texts.reserve(devices.size());
    for (const auto& [uid, device] : devices)
        texts.push_back(device.toString());
    return texts;
}

std::pair<int, int> LinqoraDeviceList::getChannelCounts(int productType)
{
    const auto counts = foundation::channelCountsOf(productType);
    return {static_cast<int>(counts.inputs), static_cast<int>(counts.outputs)};
}
} // namespace linqora::editor_core
