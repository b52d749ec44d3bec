#pragma once

// The control panel's list of attached units: one shared LinqoraDevice per
// unit access that passed the readiness test, one of them selected, and the
// user interface told of every change. The factory delivers its events on
// the message thread, where the user interface also calls in; the recursive
// mutex lets a listener called under it ask for the selection again.

#include "controlpanel/model/ControlPanelDeviceIfc.h"
#include "controlpanel/model/LinqoraDevice.h"

#include <juce_core/juce_core.h>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace linqora::controlpanel_model
{
class HardwareManager : public ControlPanelDeviceCreatorIfc::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        // The set of units, a unit's state or the selection changed.
        virtual void devicesChanged() = 0;
        // An attached unit did not answer the readiness reads.
        virtual void deviceConnectionFailed() = 0;
        // A unit object was just made, before it is read.
        virtual void deviceAdded(std::shared_ptr<LinqoraDevice>) {}
    };

    // Becomes the factory's listener; the owner starts the factory once its
    // own listeners are in place.
    explicit HardwareManager(std::unique_ptr<ControlPanelDeviceCreatorIfc> deviceCreator);
    ~HardwareManager() override;
    HardwareManager(const HardwareManager&) = delete;
    HardwareManager& operator=(const HardwareManager&) = delete;

    ControlPanelDeviceCreatorIfc& getDeviceCreator() { return *creator; }

    void addListener(Listener* listener) { listeners.add(listener); }
    void removeListener(Listener* listener) { listeners.remove(listener); }

    void deviceAttached(std::shared_ptr<ControlPanelDeviceIfc> device) override;
    void deviceDetached(std::shared_ptr<ControlPanelDeviceIfc> device) override;
    void deviceConfigurationChanged(std::shared_ptr<ControlPanelDeviceIfc> device) override;
    void deviceControlsChanged(std::shared_ptr<ControlPanelDeviceIfc> device) override;

    // The selection is an index in map order (ascending address of the
    // access: arbitrary, but fixed while the units stay attached).
    std::shared_ptr<LinqoraDevice> getDeviceByUid(uint64_t uid);
    bool selectDeviceByUid(uint64_t uid);
    bool autoSelectDevice();
    uint64_t getSelectedDeviceUid();
    std::shared_ptr<LinqoraDevice> getSelectedDevice();
    std::vector<uint64_t> getConnectedDeviceUids();

private:
    void deviceChangedEvent(const std::shared_ptr<ControlPanelDeviceIfc>& device, const char* what);
    void notifyDevicesChanged();

    std::recursive_mutex mutex;
    int selectedIndex = 0;
    std::map<const ControlPanelDeviceIfc*, std::shared_ptr<LinqoraDevice>> devices;
    std::unique_ptr<ControlPanelDeviceCreatorIfc> creator;
    juce::ListenerList<Listener> listeners;
};
} // namespace linqora::controlpanel_model
