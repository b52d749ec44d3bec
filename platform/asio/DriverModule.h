#pragma once

// The host's side of an in-process driver: a loaded module with its four
// entry points, and the creation of a driver object the way a host does it
// (registry entry -> module -> DllGetClassObject -> class factory).

#include "platform/asio/Asio.h"
#include "platform/asio/DriverRegistration.h"

#include <memory>
#include <string>

namespace linqora::asiocom
{
class DriverModule
{
public:
    // Loads the module and finds its entry points; null with the reason in
    // error when the file does not load or lacks one of them.
    static std::unique_ptr<DriverModule> load(const std::string& path, std::string* error = nullptr);
    // Unloads the module; the caller has released every object of it.
    ~DriverModule();
    DriverModule(const DriverModule&) = delete;
    DriverModule& operator=(const DriverModule&) = delete;

    const std::string& getPath() const { return path; }

    HRESULT getClassObject(const CLSID& clsid, const IID& iid, void** object) const;
    HRESULT canUnloadNow() const;
    HRESULT registerServer() const;
    HRESULT unregisterServer() const;

    // Factory of the class, then an object of it asked for iid; the factory
    // is released again. The object comes with one reference.
    HRESULT createInstance(const CLSID& clsid, const IID& iid, void** object) const;

private:
    DriverModule() = default;

    std::string path;
    void* library = nullptr;
    DllGetClassObjectFunction getClassObjectEntry = nullptr;
    DllCanUnloadNowFunction canUnloadNowEntry = nullptr;
    DllRegisterServerFunction registerServerEntry = nullptr;
    DllUnregisterServerFunction unregisterServerEntry = nullptr;
};

// A driver object made from its registry entry, holding its module.
struct CreatedAsioDriver
{
    std::unique_ptr<DriverModule> module;
    IASIO* driver = nullptr;
    CLSID clsid;
};

// Finds the driver by its name below SOFTWARE\ASIO, loads its module and
// creates the object, asking for the CLSID as the interface as hosts do.
// On failure the module is not held and error says why.
HRESULT createAsioDriver(const registry::RegistryStore& store, const std::string& name, CreatedAsioDriver& created,
                         std::string* error = nullptr);
} // namespace linqora::asiocom
