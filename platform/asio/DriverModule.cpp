/*
 * Loads a driver's shared library, looks up its four exported entry points and makes driver
 * objects through its class factory. createAsioDriver runs the whole path: it finds the name among
 * the registered drivers, parses the class text, loads the module and asks its factory for the
 * object. A DriverModule exists for callers only with all four entries found, so the forwarding
 * methods call them unchecked. An object's code lives in the module, so it has to be released
 * before the DriverModule is destroyed.
 */
#include "platform/asio/DriverModule.h"

#include "platform/os/DynamicLibrary.h"

#include <algorithm>

namespace linqora::asiocom
{
namespace
{
template <typename Function>
Function findEntry(void* library, const char* name)
{
    return reinterpret_cast<Function>(os::findLibrarySymbol(library, name));
}

void setError(std::string* error, std::string text)
{
    if (error != nullptr)
        *error = std::move(text);
}
} // namespace

std::unique_ptr<DriverModule> DriverModule::load(const std::string& path, std::string* error)
{
    void* library = os::openLibrary(path.c_str());
    if (library == nullptr)
    {
        setError(error, "cannot load " + path + ": " + os::lastLibraryError());
        return nullptr;
    }
    std::unique_ptr<DriverModule> module(new DriverModule());
    module->path = path;
    module->library = library;
    module->getClassObjectEntry = findEntry<DllGetClassObjectFunction>(library, "DllGetClassObject");
    module->canUnloadNowEntry = findEntry<DllCanUnloadNowFunction>(library, "DllCanUnloadNow");
    module->registerServerEntry = findEntry<DllRegisterServerFunction>(library, "DllRegisterServer");
    module->unregisterServerEntry = findEntry<DllUnregisterServerFunction>(library, "DllUnregisterServer");
    // The new module already owns the library here, so returning null on a missing entry also
    // closes it through the destructor.
    if (module->getClassObjectEntry == nullptr || module->canUnloadNowEntry == nullptr
        || module->registerServerEntry == nullptr || module->unregisterServerEntry == nullptr)
    {
        setError(error, path + " is no driver module (an entry point is missing)");
        return nullptr;
    }
    return module;
}

DriverModule::~DriverModule()
{
    os::closeLibrary(library);
}

HRESULT DriverModule::getClassObject(const CLSID& clsid, const IID& iid, void** object) const
{
    return getClassObjectEntry(clsid, iid, object);
}

HRESULT DriverModule::canUnloadNow() const
{
    return canUnloadNowEntry();
}

HRESULT DriverModule::registerServer() const
{
    return registerServerEntry();
}

HRESULT DriverModule::unregisterServer() const
{
    return unregisterServerEntry();
}

HRESULT DriverModule::createInstance(const CLSID& clsid, const IID& iid, void** object) const
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    // The factory is needed for one call only. It is released whether or not CreateInstance
    // succeeded, because a factory still held keeps the module from reporting that it can unload.
    void* factoryObject = nullptr;
    HRESULT result = getClassObject(clsid, IID_IClassFactory, &factoryObject);
    if (result != S_OK)
        return result;
    auto* factory = static_cast<IClassFactory*>(factoryObject);
    result = factory->CreateInstance(nullptr, iid, object);
    factory->Release();
    return result;
}

HRESULT createAsioDriver(const registry::RegistryStore& store, const std::string& name, CreatedAsioDriver& created,
                         std::string* error)
{
    const auto drivers = listInstalledAsioDrivers(store);
    const auto entry = std::find_if(drivers.begin(), drivers.end(), [&](const auto& d) { return d.name == name; });
    if (entry == drivers.end())
    {
        setError(error, "no driver named \"" + name + "\"");
        return E_FAIL;
    }
    // Text that is no braced GUID and a class without a module path end in the same error, before
    // anything is loaded.
    const auto clsid = guidFromText(entry->clsidText);
    if (! clsid || entry->modulePath.empty())
    {
        setError(error, "the driver \"" + name + "\" has no registered class");
        return E_FAIL;
    }
    auto module = DriverModule::load(entry->modulePath, error);
    if (! module)
        return E_FAIL;
    void* object = nullptr;
    // On a refusal the local module pointer unloads the library as the function returns.
    const HRESULT result = module->createInstance(*clsid, *clsid, &object);
    if (result != S_OK)
    {
        setError(error, "the module refused to create the driver");
        return result;
    }
    // created is written only once everything has succeeded, so a failed call leaves it as it was.
    // It holds a bare driver pointer that nothing here releases: the caller calls Release first
    // and resets the module after.
    created.module = std::move(module);
    created.driver = static_cast<IASIO*>(object);
    created.clsid = *clsid;
    return S_OK;
}
} // namespace linqora::asiocom
