#pragma once

// The control panel's factory of unit accesses: it follows the driver's
// device interface, opens the "properties" and "settings" clients of every
// unit whose driver reports a version that ours begins with, and tells its
// one listener of each unit made and each unit gone. It also holds the table
// of the driver's performance modes and sends a chosen mode to every unit.
//
// Events arrive on the thread whose messages serve the discovery's window
// (the message thread; with pumped delivery, the thread that pumps). The
// listener is called under the factory's recursive mutex, so it may call
// back into the factory.

#include "controlpanel/access/KmdfDevice.h"
#include "controlpanel/model/ControlPanelDeviceIfc.h"
#include "engine/device/WindowsDeviceDiscovery.h"
#include "platform/registry/RegistryStore.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace linqora::controlpanel_access
{
struct PerformanceMode
{
    std::string name;
    int32_t numTransfers = 0;
    int32_t msPerTransfer = 0;
};

// The driver version a program accepts: the driver's text is the start of
// ours (so "2.25" fits "2.25.3", "2.25.30" does not).
bool isAcceptedDriverVersion(const std::string& driverVersion, const std::string& ownVersion);

class KmdfDeviceCreator : public controlpanel_model::ControlPanelDeviceCreatorIfc,
                          private engine_device::WindowsDeviceDiscovery::Client
{
public:
    struct Options
    {
        win32io::EventDelivery delivery = win32io::EventDelivery::MessageThread;
        // Where the driver keeps its transfer timing.
        std::filesystem::path registryFile = registry::RegistryStore::defaultFile();
        std::string ownVersion;  // empty: the family's version
    };

    KmdfDeviceCreator();
    explicit KmdfDeviceCreator(Options options);
    ~KmdfDeviceCreator() override;
    KmdfDeviceCreator(const KmdfDeviceCreator&) = delete;
    KmdfDeviceCreator& operator=(const KmdfDeviceCreator&) = delete;

    void setListener(Listener* newListener) override { listener = newListener; }
    void start() override;
    void stop() override;
    void noOperation() override {}
    std::vector<int> getSupportedBufferSizes() override { return {32, 64, 128, 256, 512}; }
    int getNumPerformanceModes() override { return static_cast<int>(performanceModes.size()); }
    std::string getPerformanceModeName(int index) override;
    int getPerformanceModeId(int index) override { return index; }
    std::optional<int> getCurrentPerformanceMode() override;
    bool setPerformanceMode(int index) override;
    float getExpectedInputLatencyMs() override { return 0.0f; }
    float getExpectedOutputLatencyMs() override { return 0.0f; }

    // Pumped delivery: hands the discovery's events within the time to this thread.
    size_t pumpEvents(uint32_t milliseconds) { return discovery.pumpEvents(milliseconds); }

private:
    void onDeviceAdded(engine_device::DeviceId deviceId) override;
    void onDeviceDetached(engine_device::DeviceId deviceId) override;
    std::shared_ptr<KmdfDevice> createDevice(engine_device::DeviceId deviceId, const std::string& path);
    std::optional<int> findPerformanceMode(int32_t msPerTransfer, int32_t numTransfers) const;

    const Options options;
    engine_device::WindowsDeviceDiscovery discovery;
    Listener* listener = nullptr;
    std::recursive_mutex mutex;
    std::map<uintptr_t, std::shared_ptr<KmdfDevice>> devices;
    const std::vector<PerformanceMode> performanceModes;
};
} // namespace linqora::controlpanel_access
