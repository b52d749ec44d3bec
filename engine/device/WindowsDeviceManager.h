#pragma once

// WindowsDeviceManager: DeviceManagerIfc on the discovery of the units'
// device interface class. It forwards arrivals and removals to its listener,
// reads a unit's product id and UID on a properties handle, and opens a unit
// (properties, USB messages, audio and async handles) into a KmdfDeviceDriver
// once the driver's version is the one this engine was built for.
//
// Everything runs on the thread that runs the discovery's window procedure
// (the message thread, or the thread that pumps the events).

#include "engine/device/DeviceManagerIfc.h"
#include "engine/device/WindowsDeviceDiscovery.h"

#include <memory>
#include <string>

namespace linqora::engine_device
{
// The units' device interface class.
inline constexpr const char* kLinqoraDeviceInterfaceClass = "{AC45B6E1-5896-4B70-BD9C-160257B0D4F7}";
// The driver version this engine works with.
inline constexpr const char* kEngineDriverVersion = "2.25.3";

class WindowsDeviceManager : public DeviceManagerIfc, public WindowsDeviceDiscovery::Client
{
public:
    struct Options
    {
        // Where the discovery's events are handed over: the JUCE message
        // thread, or pumpDeviceEvents on the caller's thread.
        win32io::EventDelivery delivery = win32io::EventDelivery::MessageThread;
        // The version a driver must report to be opened.
        std::string expectedDriverVersion = kEngineDriverVersion;
    };

    // A manager whose discovery is made for the units' class and not started.
    static std::unique_ptr<WindowsDeviceManager> create();
    static std::unique_ptr<WindowsDeviceManager> create(Options options);

    ~WindowsDeviceManager() override = default;
    WindowsDeviceManager(const WindowsDeviceManager&) = delete;
    WindowsDeviceManager& operator=(const WindowsDeviceManager&) = delete;

    // ---- DeviceManagerIfc ----
    void setListener(DeviceManagerIfc::Listener* newListener) override { listener = newListener; }
    void start() override { discovery.start(); }
    void stop() override { discovery.stop(); }
    uint32_t getNumDevices() override;
    std::optional<DeviceId> getDeviceId(uint32_t index) override;
    bool getDeviceInfo(uint32_t index, DeviceInfo& info) override;
    void refresh() override {}
    std::unique_ptr<DeviceDriverIfc> createDeviceDriver(DeviceId deviceId) override;

    // Pumped delivery: hands the device events that arrive within the time
    // to the manager on this thread. The number handed.
    size_t pumpDeviceEvents(uint32_t milliseconds) { return discovery.pumpEvents(milliseconds); }

    WindowsDeviceDiscovery& getDiscovery() { return discovery; }

private:
    explicit WindowsDeviceManager(Options options);

    // ---- WindowsDeviceDiscovery::Client ----
    void onDeviceAdded(DeviceId deviceId) override;
    void onDeviceDetached(DeviceId deviceId) override;

    DeviceManagerIfc::Listener* listener = nullptr;
    const std::string expectedDriverVersion;
    WindowsDeviceDiscovery discovery;
};
} // namespace linqora::engine_device
