/*
 * Keeps the attached units in a map keyed by the address of their access object, with the
 * selection as a position in that map. The factory's events add, remove or re-read units, and the
 * user interface's listeners are then told. Because attaching or detaching shifts positions, the
 * selection is carried across such changes by uid and looked up again. The public methods call
 * each other with the mutex held, which works because it is recursive.
 */
#include "controlpanel/model/HardwareManager.h"

#include "foundation/VostrelLogger.h"

namespace linqora::controlpanel_model
{
HardwareManager::HardwareManager(std::unique_ptr<ControlPanelDeviceCreatorIfc> deviceCreator)
    : creator(std::move(deviceCreator))
{
    creator->setListener(this);
}

// The order matters: the factory holds a plain pointer to this object, so it is stopped and
// destroyed before the map its events would touch. With the listeners cleared in between, a late
// event reaches none of them.
HardwareManager::~HardwareManager()
{
    creator->stop();
    listeners.clear();
    creator.reset();
    devices.clear();
}

void HardwareManager::notifyDevicesChanged()
{
    listeners.call([](Listener& listener) { listener.devicesChanged(); });
}

// The unit enters the map only after its reads succeeded, and before the selection, which searches
// the map. A unit with a nonzero uid thus becomes the selected one at once. One that isn't ready
// is not kept, so its later detach takes the "doesn't exist" branch.
void HardwareManager::deviceAttached(std::shared_ptr<ControlPanelDeviceIfc> device)
{
    std::lock_guard lock(mutex);
    auto unit = std::make_shared<LinqoraDevice>(device);
    listeners.call([&](Listener& listener) { listener.deviceAdded(unit); });
    unit->refresh();
    if (unit->isReady())
    {
        devices[device.get()] = unit;
        selectDeviceByUid(unit->getUid());
        notifyDevicesChanged();
    }
    else
        listeners.call([](Listener& listener) { listener.deviceConnectionFailed(); });
}

void HardwareManager::deviceDetached(std::shared_ptr<ControlPanelDeviceIfc> device)
{
    auto logger = foundation::getGlobalLogger();
    logger->info("Device detached");
    {
        // Held here too, although events and callers share the message
        // thread: the map never changes under a selection walk.
        std::lock_guard lock(mutex);
        const auto found = devices.find(device.get());
        if (found == devices.end())
            logger->error("Detached device {} doesn't exist in connected devices list, cannot remove.",
                          static_cast<const void*>(device.get()));
        else
        {
            // Read before the erase, which moves later units down. With C selected in A, B, C, the
            // index is 2; once A is gone, the search by uid sets it to 1. If the selected unit
            // itself left, the search fails and the index falls back to 0.
            const uint64_t selectedUid = getSelectedDeviceUid();
            logger->info("Removing {} from connected devices list.", found->second->describe());
            devices.erase(found);
            selectDeviceByUid(selectedUid);
        }
    }
    notifyDevicesChanged();
}

// The pointer is copied under the lock and refreshed outside it, so the mutex isn't held during
// the reads and the unit stays alive. Listeners are told even when the access isn't in the map.
void HardwareManager::deviceChangedEvent(const std::shared_ptr<ControlPanelDeviceIfc>& device, const char* what)
{
    std::shared_ptr<LinqoraDevice> unit;
    {
        std::lock_guard lock(mutex);
        if (const auto found = devices.find(device.get()); found != devices.end())
            unit = found->second;
    }
    if (unit != nullptr)
    {
        foundation::getGlobalLogger()->info("Device {} changed for {}", what, unit->describe());
        unit->refresh();
    }
    creator->noOperation();
    notifyDevicesChanged();
}

void HardwareManager::deviceConfigurationChanged(std::shared_ptr<ControlPanelDeviceIfc> device)
{
    deviceChangedEvent(device, "configuration");
}

void HardwareManager::deviceControlsChanged(std::shared_ptr<ControlPanelDeviceIfc> device)
{
    deviceChangedEvent(device, "controls");
}

std::shared_ptr<LinqoraDevice> HardwareManager::getDeviceByUid(uint64_t uid)
{
    std::lock_guard lock(mutex);
    for (const auto& [access, unit] : devices)
        if (unit != nullptr && unit->getUid() == uid)
            return unit;
    return nullptr;
}

bool HardwareManager::selectDeviceByUid(uint64_t uid)
{
    // A uid of 0 means no unit: the selection stays and no listener is called. An unknown nonzero
    // uid, by contrast, resets the index to 0 and does notify.
    if (uid == 0)
        return false;
    bool found = false;
    {
        std::lock_guard lock(mutex);
        selectedIndex = 0;
        int index = 0;
        for (const auto& [access, unit] : devices)
        {
            if (unit != nullptr && unit->getUid() == uid)
            {
                selectedIndex = index;
                found = true;
                break;
            }
            // Counts every map entry, null ones too, to match the std::advance in
            // getSelectedDevice.
            ++index;
        }
    }
    notifyDevicesChanged();
    return found;
}

bool HardwareManager::autoSelectDevice()
{
    bool selected = false;
    {
        std::lock_guard lock(mutex);
        // Takes the first unit in map order whose access reports ready now, rather than going by
        // the state of its last refresh.
        for (const auto& [access, unit] : devices)
            if (unit != nullptr && unit->getAccess()->isReady())
            {
                selected = selectDeviceByUid(unit->getUid());
                break;
            }
        if (! selected)
            selectedIndex = 0;
    }
    notifyDevicesChanged();
    return selected;
}

std::shared_ptr<LinqoraDevice> HardwareManager::getSelectedDevice()
{
    std::lock_guard lock(mutex);
    // The count of distinct uids never exceeds the map's size, so the advance below stays inside
    // the map. An empty map gives 0 >= 0 and thus nullptr.
    if (selectedIndex < 0 || static_cast<size_t>(selectedIndex) >= getConnectedDeviceUids().size())
        return nullptr;
    auto entry = devices.begin();
    std::advance(entry, selectedIndex);
    return entry == devices.end() ? nullptr : entry->second;
}

uint64_t HardwareManager::getSelectedDeviceUid()
{
    const auto unit = getSelectedDevice();
    return unit == nullptr ? 0 : unit->getUid();
}

// Lists uids in map order, each once, even if two accesses report the same one.
std::vector<uint64_t> HardwareManager::getConnectedDeviceUids()
{
    std::lock_guard lock(mutex);
    std::vector<uint64_t> uids;
    for (const auto& [access, unit] : devices)
        if (unit != nullptr && std::find(uids.begin(), uids.end(), unit->getUid()) == uids.end())
            uids.push_back(unit->getUid());
    return uids;
}
} // namespace linqora::controlpanel_model
