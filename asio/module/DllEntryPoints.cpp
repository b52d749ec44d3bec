// The driver module's four exports: class objects for the fourteen model
// copies, the unload query and the registration of this copy.

#include "asio/AsioModelIdentity.h"
#include "asio/AsioRegistration.h"
#include "asio/LinqoraAsioDriver.h"
#include "platform/asio/Com.h"

#include <array>

namespace
{
using namespace linqora;

// Every copy carries all fourteen classes; the object it creates answers
// only as the copy's own model.
const std::array<asiocom::CLSID, asio::kAsioProductTypes.size()> kClassIds = [] {
    std::array<asiocom::CLSID, asio::kAsioProductTypes.size()> ids{};
    for (size_t i = 0; i < ids.size(); ++i)
        ids[i] = *asio::asioClsidOf(asio::kAsioProductTypes[i]);
    return ids;
}();

const std::array<asiocom::FactoryTemplate, asio::kAsioProductTypes.size()> kClasses = [] {
    std::array<asiocom::FactoryTemplate, asio::kAsioProductTypes.size()> classes{};
    for (size_t i = 0; i < classes.size(); ++i)
        classes[i] = {"LINQORAASIO", &kClassIds[i], &asio::createLinqoraAsioDriver, nullptr};
    return classes;
}();
// Registration runs without a driver object, which otherwise holds the
// process logger; its messages go to the copy's log all the same.
template <typename Call>
asiocom::HRESULT withLogger(Call call)
{
    if (asio::LinqoraAsioDriver::liveObjectCount() != 0)
        return call();
    asio::DriverLoggerHolder logger;
    return call();
}
} // namespace

extern "C" __attribute__((visibility("default"))) asiocom::HRESULT
DllGetClassObject(const asiocom::CLSID& clsid, const asiocom::IID& iid, void** object)
{
    return asiocom::getClassObject(kClasses, clsid, iid, object);
}

extern "C" __attribute__((visibility("default"))) asiocom::HRESULT DllCanUnloadNow()
{
    return asiocom::canUnloadNow(asio::LinqoraAsioDriver::liveObjectCount());
}

extern "C" __attribute__((visibility("default"))) asiocom::HRESULT DllRegisterServer()
{
    return withLogger([] {
        registry::RegistryStore store;
        return asio::registerDriverModule(store);
    });
}

extern "C" __attribute__((visibility("default"))) asiocom::HRESULT DllUnregisterServer()
{
    return withLogger([] {
        registry::RegistryStore store;
        return asio::unregisterDriverModule(store);
    });
}
