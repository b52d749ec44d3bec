#pragma once

// The driver host in the test process, with the echo driver and units on
// fake USB devices, and its log lines captured; plus the client calls the
// tests use most.

#include "foundation/VostrelLogger.h"
#include "platform/driverhost/DevicePaths.h"
#include "platform/driverhost/DriverHost.h"
#include "platform/driverhost/tests/EchoDriver.h"
#include "platform/usb/FakeUsbDevice.h"
#include "platform/win32io/Win32Io.h"

#include "drivers/DriverIdentifiers.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace linqora::driverhost
{
namespace testing
{
inline const std::string kDiscoveryClass = driver_interface::kLinqoraDeviceInterfaceGuid.toString();

// Log lines of the process logger while it lives.
class LogCapture
{
public:
    LogCapture() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(4096))
    {
        auto logger = std::make_shared<spdlog::logger>("capture", sink_);
        logger->set_level(spdlog::level::trace);
        foundation::installGlobalLogger(logger);
    }
    ~LogCapture() { foundation::installGlobalLogger(nullptr); }

    bool contains(const std::string& text) const
    {
        for (const auto& line : sink_->last_formatted())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    std::string all() const
    {
        std::string text;
        for (const auto& line : sink_->last_formatted())
            text += line;
        return text;
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

inline std::string unitPath(uint64_t uid, const std::string& interfaceClass = kDiscoveryClass)
{
    return interfacePathOf(0x3B4C, 0x0B4A, uid, interfaceClass);
}

class EchoHost
{
public:
    explicit EchoHost(DriverHost::Options options = {})
    {
        EchoDriverState::instance().clear();
        options.driverEntry = &echoDriverEntry;
        host = std::make_unique<DriverHost>(options);
        std::string error;
        EXPECT_TRUE(host->start(error)) << error;
    }

    // A unit on a fake USB device; its discovery path.
    std::string addUnit(uint64_t uid)
    {
        host->unitArrived(usb::FakeUsbDevice::create({}), UnitIdentity{0x3B4C, 0x0B4A, uid});
        EXPECT_TRUE(host->waitForPnpIdle(std::chrono::seconds(10)));
        return unitPath(uid);
    }

    void removeUnit(uint64_t uid)
    {
        host->unitRemoved(uid);
        EXPECT_TRUE(host->waitForPnpIdle(std::chrono::seconds(10)));
    }

    std::unique_ptr<DriverHost> host;
};

inline win32io::Handle openFile(const std::string& name, bool overlapped = true)
{
    return win32io::createFile(name, win32io::kGenericRead | win32io::kGenericWrite,
                               win32io::kFileShareRead | win32io::kFileShareWrite, nullptr, win32io::kOpenExisting,
                               overlapped ? win32io::kFileFlagOverlapped : win32io::kFileAttributeNormal, nullptr);
}

inline std::vector<uint8_t> u32Bytes(std::initializer_list<uint32_t> values)
{
    std::vector<uint8_t> bytes;
    for (uint32_t value : values)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    return bytes;
}

// Releases `count` held requests of the handle with the status and waits for
// the release itself, whatever the handle's mode.
inline bool release(win32io::Handle file, uint32_t count, int32_t status = 0)
{
    const auto input = u32Bytes({count, static_cast<uint32_t>(status)});
    // The marked event keeps the answer off the handle's completion port.
    win32io::Handle event = win32io::createEvent(true, false);
    win32io::Overlapped overlapped{};
    overlapped.event = reinterpret_cast<win32io::Handle>(reinterpret_cast<uintptr_t>(event) | 1);
    uint32_t bytes = 0;
    bool done = win32io::deviceIoControl(file, kRelease, input.data(), static_cast<uint32_t>(input.size()), nullptr, 0,
                                         &bytes, &overlapped);
    if (!done && win32io::getLastError() == win32io::kErrorIoPending)
        done = win32io::getOverlappedResult(file, &overlapped, &bytes, true);
    win32io::closeHandle(event);
    return done;
}
} // namespace testing
} // namespace linqora::driverhost
