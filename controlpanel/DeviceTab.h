#pragma once

// The area between the device selector and the help area: the selected unit's
// channel configuration while any unit is connected, else an illustration with
// a message. A polling finder watches the USB bus, so that a unit that is
// plugged in but not served (in another mode, or not reachable through the
// driver) gets a hint in place of the illustration. Message thread only,
// except the unit records' change notices, which are handed over to it.

#include "controlpanel/ChannelConfigTab.h"
#include "controlpanel/model/HardwareManager.h"
#include "engine/app/VostrelDeviceFinderIfc.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/SmallIndicators.h"
#include "foundation/HookableTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>
#include <vector>

namespace linqora::controlpanel
{
class DeviceTab : public juce::Component,
                  public controlpanel_model::HardwareManager::Listener,
                  public controlpanel_model::LinqoraDevice::Listener,
                  public juce::AsyncUpdater,
                  public juce::Button::Listener,
                  public engine_app::VostrelDeviceFinderIfc::Client
{
public:
    static constexpr int kFinderPeriodMs = 3000;
    static constexpr int kCheckDelayMs = 2000;
    static inline const juce::String kNotConnectedText =
        "No Vostrel Linqora device is currently connected. Connect the USB cable and ensure your device is in "
        "Linqora Mode.";

    class BorderLessButton : public juce::Button
    {
    public:
        explicit BorderLessButton(const juce::String& text);
        void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;
    };

    struct Hooks
    {
        // Empty: the bus's polling finder, every 3000 ms.
        std::unique_ptr<engine_app::VostrelDeviceFinderIfc> finder;
        foundation::TimerHooks checkTimer;
        ChannelConfigTab::Hooks channelConfig;
    };

    explicit DeviceTab(controlpanel_model::HardwareManager& manager, Hooks hooks = {});
    ~DeviceTab() override;

    void resized() override;
    void devicesChanged() override;
    void deviceConnectionFailed() override {}
    void deviceAdded(std::shared_ptr<controlpanel_model::LinqoraDevice> device) override;
    void deviceChanged() override;
    void handleAsyncUpdate() override;
    void buttonClicked(juce::Button*) override {}
    void unitFound(const engine_app::VostrelDeviceFinderIfc::VostrelDeviceEntry& entry) override;
    void unitLost(const engine_app::VostrelDeviceFinderIfc::VostrelDeviceEntry& entry) override;

    // Looks at what the finder counted, once, kCheckDelayMs from now.
    void triggerCheck();
    // The check itself.
    void runCheck();
    engine_app::VostrelDeviceFinderIfc& getFinder() { return *finder; }

    ChannelConfigTab& getChannelConfig() { return channelConfig; }
    widgets::SvgIcon& getIllustration() { return illustration; }
    juce::Label& getMessageLabel() { return messageLabel; }
    BorderLessButton& getPermissionHint() { return permissionHint; }
    juce::Label& getModeHint() { return modeHint; }

private:
    void count(const engine_app::VostrelDeviceFinderIfc::VostrelDeviceEntry& entry, int step);
    bool anyConnected();

    std::weak_ptr<controlpanel_model::LinqoraDevice> device;
    controlpanel_model::HardwareManager& hardwareManager;
    ChannelConfigTab channelConfig;
    widgets::SvgIcon illustration;
    widgets::SmallLabel messageLabel{kNotConnectedText};
    BorderLessButton permissionHint{"Permission for Linqora USB driver is not granted. Press here to open settings"};
    widgets::SmallLabel modeHint{"This device is not in Linqora mode. Please navigate to Settings -> SYSTEM -> USB "
                                 "CONFIG, and enable Linqora Mode"};
    std::unique_ptr<engine_app::VostrelDeviceFinderIfc> finder;
    std::atomic<int> linqoraModeUnits{0};
    std::atomic<int> otherModeUnits{0};
    foundation::HookableTimer checkTimer;
    // The records this tab listens to, so that it can leave them when it goes.
    std::vector<std::weak_ptr<controlpanel_model::LinqoraDevice>> watched;
};
} // namespace linqora::controlpanel
