#pragma once

#include "editor/core/RemoteIpcMessageConnectionIfc.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace linqora::editor_core
{
// The units that the engine reports and that this build can serve (its
// compatible product types), by uid. The list only changes as a whole, in
// refresh(); every query sees one whole refresh or none of it. Telling
// listeners about a refresh (sendChangeMessage) is the caller's part.
class LinqoraDeviceList : public foundation::SafeChangeBroadcaster
{
public:
    LinqoraDeviceList(std::set<int> compatibleProductTypes, uint16_t supportedProtocolVersion);

    // The first connection handed over is kept; later ones are ignored.
    void setMessageConnection(std::shared_ptr<RemoteIpcMessageConnectionIfc> connection);
    bool isInitialised() const;

    // Asks the engine for its list (up to the connection's 5 s, without
    // holding the list's lock) and keeps the units of compatible product
    // types; a later entry with the same uid replaces an earlier one. False,
    // with the previous contents kept, when there is no connection or the
    // request fails.
    bool refresh();

    bool contains(uint64_t uid) const;
    // In the list's own order.
    std::vector<uint64_t> getDeviceUids() const;
    // The listed units whose protocol version is not the supported one.
    std::vector<uint64_t> getIncompatibleDeviceUids() const;
    // Unknown uids answer empty or 0.
    std::optional<juce::String> getDeviceName(uint64_t uid) const;
    int getProductType(uint64_t uid) const;
    uint16_t getLinqoraProtocolVersion(uint64_t uid) const;
    uint16_t getNumberOfAudioClients(uint64_t uid) const;
    // DeviceDescription::toString of every listed unit.
    std::vector<std::string> getDeviceDescriptionTexts() const;

    uint16_t getSupportedProtocolVersion() const { return supportedProtocolVersion; }
    const std::set<int>& getCompatibleProductTypes() const { return compatibleProductTypes; }

    // (channels from the unit, channels to the unit) of a product type; 0 and 0
    // for one that streams no audio.
    static std::pair<int, int> getChannelCounts(int productType);

private:
    mutable std::mutex mutex;
    const std::set<int> compatibleProductTypes;
    const uint16_t supportedProtocolVersion;
    std::unordered_map<uint64_t, editor_link::VostrelIpcMessages::DeviceDescription> devices;
    std::shared_ptr<RemoteIpcMessageConnectionIfc> messageConnection;
    bool initialised = false;

    JUCE_DECLARE_NON_COPYABLE(LinqoraDeviceList)
};
} // namespace linqora::editor_core
