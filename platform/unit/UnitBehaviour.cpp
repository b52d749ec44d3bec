/*
 * Keeps one process-wide table from product type to behaviour factory, guarded by one mutex. The
 * lookup returns a copy, so a caller can run the factory after the lock is released.
 */
#include "platform/unit/UnitBehaviour.h"

#include <map>
#include <mutex>

namespace linqora::unit
{
namespace
{
std::mutex& registryMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<int, UnitBehaviourFactory>& registry()
{
    // Built on first use, so static initialisers elsewhere can already register.
    static std::map<int, UnitBehaviourFactory> factories;
    return factories;
}
} // namespace

void setDefaultUnitBehaviour(int productType, UnitBehaviourFactory factory)
{
    std::lock_guard lock(registryMutex());
    if (factory)
        registry()[productType] = std::move(factory);
    else
        registry().erase(productType);
}

UnitBehaviourFactory defaultUnitBehaviour(int productType)
{
    std::lock_guard lock(registryMutex());
    const auto found = registry().find(productType);
    return found == registry().end() ? UnitBehaviourFactory{} : found->second;
}
} // namespace linqora::unit
