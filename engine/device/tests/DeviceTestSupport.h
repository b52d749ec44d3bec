#pragma once

#include "engine/device/DriverIo.h"
#include "engine/device/WindowsDeviceManager.h"
#include "engine/device/tests/ScriptedDriver.h"
#include "foundation/VostrelLogger.h"
#include "foundation/testing/LogCapture.h"
#include "platform/win32io/DeviceDiscovery.h"
#include "platform/win32io/Win32Io.h"
#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace linqora::engine_device
{
namespace testing
{
// Captures the process logger's lines for the life of the object.
class LogCapture : public linqora::foundation::testing::LogCapture
{
public:
    // Lines of the engine's own levels that mention none of the driver host.
    int countLevel(const std::string& level) const
    {
        int found = 0;
        for (const auto& line : lines())
            if (line.rfind(level + " ", 0) == 0 && line.find("driverhost") == std::string::npos)
                ++found;
        return found;
    }
};

inline bool waitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds timeout = std::chrono::seconds(5))
{
    return linqora::testsupport::waitFor(condition, timeout, std::chrono::milliseconds(2));
}

// A scripted host with one unit, and handles opened on its interface.
class ScriptedUnitFixture : public ::testing::Test
{
protected:
    static constexpr uint64_t kUid = 0x1A2B3C;

    void SetUp() override
    {
        host.addUnit(kUid);
        const auto paths = win32io::getPresentDeviceInterfaces(kLinqoraDeviceInterfaceClass);
        ASSERT_TRUE(paths.has_value());
        ASSERT_EQ(paths->size(), 1u);
        path = paths->front();
    }

    win32io::Handle open(std::string_view kind, bool overlapped = true)
    {
        win32io::Handle handle = win32io::createFile(path + "\\" + std::string(kind),
                                                     win32io::kGenericRead | win32io::kGenericWrite,
                                                     win32io::kFileShareRead | win32io::kFileShareWrite, nullptr,
                                                     win32io::kOpenExisting,
                                                     overlapped ? win32io::kFileFlagOverlapped
                                                                : win32io::kFileAttributeNormal,
                                                     nullptr);
        EXPECT_NE(handle, win32io::kInvalidHandleValue) << kind;
        return handle;
    }

    testing::ScriptedDriver& driver() { return host.driver(); }

    testing::ScriptedHost host;
    std::string path;
};
} // namespace testing
} // namespace linqora::engine_device
