/*
 * Builds, splits and compares device interface paths. Case folding goes through lower(), which
 * changes only A to Z and so does not depend on the locale.
 */
#include "platform/driverhost/DevicePaths.h"

#include <fmt/format.h>

namespace linqora::driverhost
{
namespace
{
constexpr std::string_view kPrefix = "\\\\?\\";

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
} // namespace

std::string toLowerAscii(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = lower(c);
    return result;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

std::string interfacePathOf(uint16_t vendorId, uint16_t productId, uint64_t uid, std::string_view interfaceClass)
{
    return fmt::format("\\\\?\\usb#vid_{:04x}&pid_{:04x}#{:016x}#{}", vendorId, productId, uid,
                       toLowerAscii(interfaceClass));
}

DeviceFileName splitDeviceFileName(std::string_view name)
{
    // A name shorter than the prefix fails this comparison too.
    if (name.substr(0, kPrefix.size()) != kPrefix)
        return {std::string(name), {}};
    const size_t slash = name.find('\\', kPrefix.size());
    if (slash == std::string_view::npos)
        return {std::string(name), {}};
    return {std::string(name.substr(0, slash)), std::string(name.substr(slash))};
}
} // namespace linqora::driverhost
