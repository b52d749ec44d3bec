#pragma once

// The module's registration of its own copy: the copy's class and driver
// keys where hosts look (DllRegisterServer), and their removal
// (DllUnregisterServer). Failures are shown to the user in a message box
// with the caption "Linqora ASIO driver" and logged.

#include "platform/asio/Com.h"
#include "platform/registry/RegistryStore.h"

#include <string>

namespace linqora::asio
{
inline constexpr const char* kRegistrationCaption = "Linqora ASIO driver";

// For the copy at modulePath (its file name names the model).
asiocom::HRESULT registerDriverModule(registry::RegistryStore& store, const std::string& modulePath);
asiocom::HRESULT unregisterDriverModule(registry::RegistryStore& store, const std::string& modulePath);

// For this module, at moduleFilePath().
asiocom::HRESULT registerDriverModule(registry::RegistryStore& store);
asiocom::HRESULT unregisterDriverModule(registry::RegistryStore& store);
} // namespace linqora::asio
