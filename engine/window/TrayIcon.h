#pragma once

// The engine master's face on the desktop: a tray icon whose colour and
// tooltip say idle, active or fault, balloons for new faults and for a newer
// version, a menu of the units with "Quit", and the engine window it opens.
// It also runs the periodic update check.
//
// Everything runs on the message thread except the update checker's listener
// calls (its worker thread: they only post or start a timer) and
// setUpdateChecksEnabled (the preferences' thread: a flag and timer 2).

#include "engine/app/ConnectedDeviceEntry.h"
#include "engine/app/HttpClientIfc.h"
#include "engine/app/UpdateChecker.h"
#include "engine/window/ConnectedDevicesComponent.h"
#include "engine/window/EngineArtwork.h"
#include "engine/window/MyDialogWindow.h"
#include "engine/window/TraySurface.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace linqora::engine_window
{
class TrayIcon : public juce::SystemTrayIconComponent,
                 public juce::MultiTimer,
                 public engine_app::UpdateChecker::Listener
{
public:
    using IconColor = engine_window::IconColor;

    enum TimerId
    {
        openWindowTimer = 1,
        updateCheckTimer = 2,
        dropCheckerTimer = 3,
    };

    static constexpr int kOpenWindowDelayMs = 50;
    static constexpr int kFirstUpdateCheckMs = 60000;
    static constexpr int kUpdateCheckPeriodMs = 604800000;
    static constexpr int kQuitItemId = 4919;
    static constexpr int kFirstDeviceItemId = 10;
    static constexpr const char* kProductName = "Linqora";
    static constexpr const char* kFaultBalloonTitle = "Linqora Engine notification";
    static constexpr const char* kUpdateBalloonTitle = "A new version of Linqora is available!";
    static constexpr const char* kUpdateBalloonText = "Open Linqora Engine to download the installer.";

    // What the tray reaches outside itself; every empty one takes its default.
    struct Hooks
    {
        // The quit request, run from a posted message once the user confirmed
        // (default: the running application's systemRequestedQuit).
        std::function<void()> requestQuit;
        // A new HTTP client for each update check (default: engine_app::HttpClient).
        std::function<std::unique_ptr<engine_app::HttpClientIfc>()> makeHttpClient;
        // Where icon, tooltip and balloons go (default: the X11 desktop's surface).
        TraySurfaceFactory makeSurface;
        // The update service's lists (default: the maker's).
        engine_app::UpdateEndpoints updateEndpoints;
    };

    TrayIcon(bool updateChecksEnabled, const std::string& programVersion, Hooks hooks = {});
    ~TrayIcon() override;

    // A new overview of the units (message thread).
    void setDevices(const std::vector<engine_app::ConnectedDeviceEntry>& entries);

    void setIconColor(IconColor colour);
    // Removes the icon, and with it a balloon still showing, and sets it anew.
    void recreateIcon();
    // Colour, tooltip and fault balloon from the last overview and dark mode.
    void refreshStatus();
    void showUpdateNotification(const juce::String& link);

    void setDarkMode(bool isDark) { darkMode = isDark; }
    bool isDarkMode() const { return darkMode; }

    // The preference "CheckForUpdates": the first check a minute later, or none.
    void setUpdateChecksEnabled(bool enabled);
    bool areUpdateChecksEnabled() const { return updateChecksEnabled; }

    // The master's first tick: the units are being handled.
    void hideInitializingNotice();

    // The context menu: one greyed item per unit, a separator, "Quit".
    juce::PopupMenu createMenu();
    // What the menu's end does with its result.
    void menuItemChosen(int result);

    void mouseDown(const juce::MouseEvent& event) override;
    void timerCallback(int timerId) override;

    // UpdateChecker::Listener (the checker's thread)
    void updateAvailable(const engine_app::UpdateInfo& info) override;
    void updateCheckFinished() override;

    IconColor getIconColor() const { return iconColour; }
    const juce::String& getFaultNotificationId() const { return faultNotificationId; }
    const juce::String& getUpdateNotificationId() const { return updateNotificationId; }
    MyDialogWindow* getWindow() const { return window.get(); }
    ConnectedDevicesComponent& getContent() { return content; }
    bool hasUpdateChecker() const { return updateChecker != nullptr; }
    const std::vector<engine_app::ConnectedDeviceEntry>& getDevices() const { return devices; }

private:
    void openWindow();
    void startUpdateCheck();
    void postQuitRequest();

    Hooks hooks;
    std::string programVersion;
    std::unique_ptr<TraySurface> surface;
    // Copied by the checker's thread into the messages it posts.
    const juce::Component::SafePointer<TrayIcon> self{this};

    IconColor iconColour = IconColor::Grey;
    bool darkMode = false;
    // The content outlives the window that shows it.
    ConnectedDevicesComponent content;
    std::unique_ptr<MyDialogWindow> window;
    uint64_t faultSignature = 0;
    std::unique_ptr<engine_app::UpdateChecker> updateChecker;
    std::vector<engine_app::ConnectedDeviceEntry> devices;
    std::atomic<bool> updateChecksEnabled{false};
    juce::String faultNotificationId;
    juce::String updateNotificationId;
};
} // namespace linqora::engine_window
