/*
 * Derives what registration needs from one module path: the file name gives the product type, and
 * that gives the registry name and the class id. Adding and removing share one worker, so for a
 * given path a copy is removed under the same name and id it was added with. A failure is logged
 * and shown by one helper, then returned as E_FAIL.
 */
#include "asio/AsioRegistration.h"

#include "asio/AsioModelIdentity.h"
#include "foundation/VostrelLogger.h"
#include "platform/asio/DriverRegistration.h"
#include "platform/asio/MessageBox.h"

#include <cstdio>

namespace linqora::asio
{
namespace
{
void tellUser(const std::string& text)
{
    foundation::getGlobalLogger()->error("{}", text);
    asiocom::showMessageBox(text, kRegistrationCaption);
}

std::string failureText(const char* format, int result)
{
    char text[128];
    std::snprintf(text, sizeof text, format, result);
    return text;
}

asiocom::HRESULT changeRegistration(registry::RegistryStore& store, const std::string& modulePath, bool registering)
{
    // A name that matches no model, an empty one included, gives type 0, which has no class id:
    // the store is then left untouched.
    const int productType = productTypeFromModuleName(moduleFileNameOf(modulePath));
    const std::string name = registryNameOf(productType);
    const auto clsid = asioClsidOf(productType);
    if (! clsid)
    {
        tellUser("Couldn't find this product");
        return asiocom::E_FAIL;
    }
    // Registering passes the name twice, as registry name and as description.
    const int result = registering ? asiocom::registerAsioDriver(store, *clsid, modulePath, name, name)
                                   : asiocom::unregisterAsioDriver(store, *clsid, modulePath, name);
    if (result != 0)
    {
        tellUser(failureText(registering ? "Register Server failed ! (%d)" : "Unregister Server failed ! (%d)", result));
        return asiocom::E_FAIL;
    }
    return asiocom::S_OK;
}
} // namespace

asiocom::HRESULT registerDriverModule(registry::RegistryStore& store, const std::string& modulePath)
{
    return changeRegistration(store, modulePath, true);
}

asiocom::HRESULT unregisterDriverModule(registry::RegistryStore& store, const std::string& modulePath)
{
    return changeRegistration(store, modulePath, false);
}

asiocom::HRESULT registerDriverModule(registry::RegistryStore& store)
{
    return registerDriverModule(store, moduleFilePath());
}

asiocom::HRESULT unregisterDriverModule(registry::RegistryStore& store)
{
    return unregisterDriverModule(store, moduleFilePath());
}
} // namespace linqora::asio
