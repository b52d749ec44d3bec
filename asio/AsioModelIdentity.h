#pragma once

// Which model a copy of the driver module serves. The module is installed
// once per model under a file name that carries the model's product code
// ("vostrellinqora_pbk_x64.so"); the copy reads its own file name and takes
// everything else from the product type it names: its name and class id in
// the registry, its channels and their names, the units it accepts and its
// log file.

#include "platform/asio/Com.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace linqora::asio
{
// The product types that have a driver copy, in the order the file name is
// matched against them.
inline constexpr std::array<int, 14> kAsioProductTypes{2, 5, 8, 11, 14, 17, 20, 24, 27, 30, 33, 36, 39, 42};

// "PB" for 32..34, "Undefined" outside the family's models; the log file's
// part of the name.
std::string_view shortModelCodeOf(int productType);
// "pbk" for the fourteen types with a copy, empty for every other.
std::string_view productCodeOf(int productType);
// The copy's fixed class id; none for a type without a copy.
std::optional<asiocom::CLSID> asioClsidOf(int productType);

// The model a module file name names, 0 for none: the name is lower-cased,
// searched for "vostrellinqora_<code>_x86" or "..._x64" (the code as long
// as the name allows) and the code looked up among kAsioProductTypes.
int productTypeFromModuleName(std::string_view fileName);
// What follows the path's last "/" (the whole path when it has none).
std::string_view moduleFileNameOf(std::string_view path);

// The module that holds this code, as the loader opened it; empty when it
// cannot be found or is longer than kMaxModulePath.
inline constexpr size_t kMaxModulePath = 255;
std::string moduleFilePath();
std::string moduleFileName();
// This copy's model.
int productTypeFromModuleName();

// "Vostrel <model name>": the driver's registry name and description.
std::string registryNameOf(int productType);
// "lq_asio_driver<short code>.log".
std::string driverLogFileName(int productType);

// The copy's build identity.
std::string_view getVersionText();      // "2.25.3"
int32_t getVersionNumber();             // major * 65536 + minor * 256 + patch
std::string_view getReleaseChannel();   // "Stable"
std::string_view getPlatformName();     // "windows", what hosts and logs have always been told

// The process logger of a driver copy: created from the shared preferences'
// log settings into this copy's log file, and dropped again with the driver.
void createDriverLogger();
void dropDriverLogger();

// Holds the process logger for the driver object's life.
class DriverLoggerHolder
{
public:
    DriverLoggerHolder() { createDriverLogger(); }
    ~DriverLoggerHolder() { dropDriverLogger(); }
    DriverLoggerHolder(const DriverLoggerHolder&) = delete;
    DriverLoggerHolder& operator=(const DriverLoggerHolder&) = delete;
};
} // namespace linqora::asio
