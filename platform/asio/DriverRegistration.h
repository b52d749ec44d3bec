#pragma once

// Where hosts find in-process drivers: the class's key below
// HKEY_CLASSES_ROOT\CLSID (its module and threading model) and the driver's
// key below HKEY_LOCAL_MACHINE\SOFTWARE\ASIO (its class and description).
// Both live in the registry stand-in.

#include "platform/asio/Com.h"
#include "platform/registry/RegistryStore.h"

#include <string>
#include <string_view>
#include <vector>

namespace linqora::asiocom
{
inline constexpr const char* kClassesKey = "HKEY_CLASSES_ROOT\\CLSID";
inline constexpr const char* kAsioDriversKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\ASIO";

// Results of the registration calls: 0, or the step that failed.
inline constexpr int kRegistrationOk = 0;
inline constexpr int kClassKeyNotWritten = 1;
inline constexpr int kServerKeyNotWritten = 2;
inline constexpr int kDriverKeyNotWritten = 3;
inline constexpr int kClassKeyNotRemoved = 4;
inline constexpr int kDriverKeyNotRemoved = 5;

// The module path is stored as given: file names on this system keep their
// case, so a changed case would name another file.
int registerAsioDriver(registry::RegistryStore& store, const CLSID& clsid, std::string_view modulePath,
                       std::string_view registryName, std::string_view description);
// Removes both keys where present; a key already gone is no failure.
int unregisterAsioDriver(registry::RegistryStore& store, const CLSID& clsid, std::string_view modulePath,
                         std::string_view registryName);

struct InstalledAsioDriver
{
    std::string name;        // the key name below SOFTWARE\ASIO
    std::string clsidText;   // its "CLSID" value
    std::string description; // its "Description" value
    std::string modulePath;  // InprocServer32 of the class; empty when the class is not registered
};

// Every driver key, in the store's order.
std::vector<InstalledAsioDriver> listInstalledAsioDrivers(const registry::RegistryStore& store);
} // namespace linqora::asiocom
