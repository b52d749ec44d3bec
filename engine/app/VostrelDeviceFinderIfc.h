#pragma once

#include <cstdint>
#include <memory>

namespace linqora::engine_app
{
// Finds the maker's units that are plugged in, including those the driver
// does not serve (not in Linqora mode, or a legacy product id), and tells its
// client which appeared and which went away.
class VostrelDeviceFinderIfc
{
public:
    struct VostrelDeviceEntry
    {
        uint32_t usbProductId = 0;
        uint64_t key = 0; // one physical unit at one USB location

        bool operator==(const VostrelDeviceEntry&) const = default;
    };

    class Client
    {
    public:
        virtual ~Client() = default;
        virtual void unitFound(const VostrelDeviceEntry& entry) = 0;
        virtual void unitLost(const VostrelDeviceEntry& entry) = 0;
    };

    virtual ~VostrelDeviceFinderIfc() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    // Set before start; not owned.
    virtual void setClient(Client* client) = 0;
};

// The finder the master uses: a scan of the present USB devices every 3000 ms.
std::unique_ptr<VostrelDeviceFinderIfc> createVostrelDeviceFinder();
} // namespace linqora::engine_app
