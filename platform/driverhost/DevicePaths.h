#pragma once

// Device interface paths as the driver host names them and its clients use
// them. A path is stable for a unit (the same after it is detached and
// attached again), built from its USB vendor id, product id and UID:
//
//   \\?\usb#vid_3b4c&pid_0b4a#00000000001a2b3c#{ac45b6e1-5896-4b70-bd9c-160257b0d4f7}
//
// A client opens "<interface path>\<kind>"; what follows the path (from its
// first backslash after the "\\?\" prefix) is the file name the driver sees.

#include <cstdint>
#include <string>
#include <string_view>

namespace linqora::driverhost
{
// interfaceClass: braced GUID text, any case (written in lower case).
std::string interfacePathOf(uint16_t vendorId, uint16_t productId, uint64_t uid, std::string_view interfaceClass);

struct DeviceFileName
{
    std::string interfacePath;
    std::string fileName; // "\audio", or empty
};

// Splits what a client passes to its create call. The path must start with
// "\\?\"; without it the whole text is the path and the file name is empty.
DeviceFileName splitDeviceFileName(std::string_view name);

std::string toLowerAscii(std::string_view text);
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);
} // namespace linqora::driverhost
