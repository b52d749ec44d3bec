/*
 * Writes, removes and lists the registry keys through which a host gets from a driver's name to
 * its module file. The driver's key holds the class text, and that text names the class key whose
 * InprocServer32 subkey holds the module path. Registration and listing have to build the same
 * paths, or a registered driver shows up without its module.
 */
#include "platform/asio/DriverRegistration.h"

namespace linqora::asiocom
{
namespace
{
std::string classKey(const CLSID& clsid)
{
    return std::string(kClassesKey) + "\\" + guidToText(clsid);
}

std::string driverKey(std::string_view registryName)
{
    return std::string(kAsioDriversKey) + "\\" + std::string(registryName);
}
} // namespace

int registerAsioDriver(registry::RegistryStore& store, const CLSID& clsid, std::string_view modulePath,
                       std::string_view registryName, std::string_view description)
{
    using registry::Value;
    const std::string classPath = classKey(clsid);
    // The steps run from the class to the driver's key and stop at the first failure, whose code
    // tells which step it was. Listing starts from the driver keys, so the name appears only after
    // its class and module path are in place.
    if (! store.setValue(classPath, "", Value::string(description)))
        return kClassKeyNotWritten;
    const std::string serverPath = classPath + "\\InprocServer32";
    if (! store.setValue(serverPath, "", Value::string(modulePath))
        || ! store.setValue(serverPath, "ThreadingModel", Value::string("Apartment")))
        return kServerKeyNotWritten;
    const std::string driverPath = driverKey(registryName);
    if (! store.setValue(driverPath, "CLSID", Value::string(guidToText(clsid)))
        || ! store.setValue(driverPath, "Description", Value::string(description)))
        return kDriverKeyNotWritten;
    return kRegistrationOk;
}

int unregisterAsioDriver(registry::RegistryStore& store, const CLSID& clsid, std::string_view /*modulePath*/,
                         std::string_view registryName)
{
    const std::string classPath = classKey(clsid);
    // A missing key is skipped, so a second removal succeeds as well. If the class key can't be
    // deleted, the driver's key is left alone.
    if (store.keyExists(classPath) && ! store.deleteKey(classPath))
        return kClassKeyNotRemoved;
    const std::string driverPath = driverKey(registryName);
    if (store.keyExists(driverPath) && ! store.deleteKey(driverPath))
        return kDriverKeyNotRemoved;
    return kRegistrationOk;
}

std::vector<InstalledAsioDriver> listInstalledAsioDrivers(const registry::RegistryStore& store)
{
    std::vector<InstalledAsioDriver> drivers;
    for (const std::string& name : store.subKeyNames(kAsioDriversKey))
    {
        InstalledAsioDriver driver;
        driver.name = name;
        const std::string path = driverKey(name);
        // A missing value, or one that is not a string, leaves the field empty, and the driver is
        // still listed.
        if (auto value = store.getValue(path, "CLSID"))
            driver.clsidText = value->asString().value_or("");
        if (auto value = store.getValue(path, "Description"))
            driver.description = value->asString().value_or("");
        // The class text is used as stored, without parsing it; with no text there is no class key
        // to look in.
        if (! driver.clsidText.empty())
            if (auto value = store.getValue(std::string(kClassesKey) + "\\" + driver.clsidText + "\\InprocServer32", ""))
                driver.modulePath = value->asString().value_or("");
        drivers.push_back(std::move(driver));
    }
    return drivers;
}
} // namespace linqora::asiocom
