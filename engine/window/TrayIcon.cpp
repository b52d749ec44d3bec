/*
 * Keeps the tray icon, its balloons and the engine window in step with the latest list of units,
 * and runs update checks on a timer. setDevices feeds the window's content first and then
 * refreshStatus, which derives colour, tooltip and fault balloon from the stored list. Clicks and
 * check results do not act directly: they start a timer or post a message, and the work follows on
 * the message thread. Posted work holds a SafePointer and does nothing once the tray icon is gone.
 */
#include "engine/window/TrayIcon.h"

#include "engine/app/HttpClient.h"
#include "engine/window/DeviceStateTexts.h"

namespace linqora::engine_window
{
namespace
{
constexpr int kTooltipUnits = 127;
constexpr int kBalloonTitleUnits = 63;
constexpr int kBalloonTextUnits = 255;

// Fills in the empty functions alone, so the rest of the class can call all three without testing
// them.
TrayIcon::Hooks withDefaults(TrayIcon::Hooks hooks)
{
    if (! hooks.requestQuit)
        hooks.requestQuit = [] {
            if (auto* application = juce::JUCEApplicationBase::getInstance())
                application->systemRequestedQuit();
        };
    if (! hooks.makeHttpClient)
        hooks.makeHttpClient = [] { return std::make_unique<engine_app::HttpClient>(); };
    if (! hooks.makeSurface)
        hooks.makeSurface = makeDesktopTraySurface;
    return hooks;
}

juce::String notificationId(const juce::String& title)
{
    // The identifier is never empty, and that is what the callers test: a non-empty one means a
    // balloon was shown and may still be up.
    return title + juce::String(juce::Time::currentTimeMillis());
}
} // namespace

TrayIcon::TrayIcon(bool checksEnabled, const std::string& version, Hooks trayHooks)
    : hooks(withDefaults(std::move(trayHooks))), programVersion(version),
      content(juce::String(version), [this] { postQuitRequest(); })
{
    // The surface must exist before recreateIcon, which draws through it.
    surface = hooks.makeSurface(*this);
    setUpdateChecksEnabled(checksEnabled);
    recreateIcon();
}

TrayIcon::~TrayIcon()
{
    stopTimer(openWindowTimer);
    stopTimer(updateCheckTimer);
    if (faultNotificationId.isNotEmpty())
        recreateIcon();
    // Waits for a running check, whose end would start timer 3 on this object.
    updateChecker.reset();
    stopTimer(dropCheckerTimer);
    // The window shows the content without owning it, so it goes while the content is still alive.
    window.reset();
}

void TrayIcon::setDevices(const std::vector<engine_app::ConnectedDeviceEntry>& entries)
{
    content.devicesTab.setEntries(entries);
    content.helpMessages.setDevices(entries);
    // refreshStatus reads this copy, so it must be stored first.
    devices = entries;
    refreshStatus();
}

void TrayIcon::setIconColor(IconColor colour)
{
    iconColour = colour;
    const auto data = getEmblemData(colour);
    renderIconImage(data.data, data.size, [this](const juce::Image& image) {
        // Copies of a juce::Image share their pixels; without createCopy, desaturating would turn
        // the coloured image grey too.
        juce::Image desaturated = image.createCopy();
        desaturated.desaturate();
        surface->setIconImage(image, desaturated);
    });
}

void TrayIcon::recreateIcon()
{
    surface->setIconImage({}, {});
    setIconColor(iconColour);
}

void TrayIcon::refreshStatus()
{
    const auto faulted = faultedEntries(devices);
    if (faulted.empty())
        setIconColor(darkMode ? IconColor::Light : IconColor::Dark);
    else
        setIconColor(IconColor::Red);
    surface->setTooltip(limitToUtf16Units(trayTooltipFor(devices), kTooltipUnits));

    // The signature stands for the current set of faults. While it stays the same, repeated
    // overviews raise no new balloon; when it changes, the old balloon is taken down, and another
    // follows if a unit is still faulted.
    const uint64_t signature = engine_window::faultSignature(faulted);
    if (signature != faultSignature)
    {
        if (faultNotificationId.isNotEmpty())
        {
            // The colour was set above, so the icon comes back in its new colour.
            recreateIcon();
            faultNotificationId.clear();
        }
        if (! faulted.empty())
        {
            surface->showBalloon(limitToUtf16Units(kFaultBalloonTitle, kBalloonTitleUnits),
                                 limitToUtf16Units(faultBalloonText(faulted), kBalloonTextUnits));
            faultNotificationId = notificationId(kFaultBalloonTitle);
        }
    }
    faultSignature = signature;
}

void TrayIcon::showUpdateNotification(const juce::String& link)
{
    if (updateNotificationId.isNotEmpty())
        recreateIcon();
    surface->showBalloon(limitToUtf16Units(kUpdateBalloonTitle, kBalloonTitleUnits),
                         limitToUtf16Units(kUpdateBalloonText, kBalloonTextUnits));
    updateNotificationId = notificationId(kUpdateBalloonTitle);
    content.updateNotification.link = juce::URL(link);
    content.updateNotification.setVisible(true);
    content.updateNotification.show();
}

void TrayIcon::setUpdateChecksEnabled(bool enabled)
{
    // The flag is stored before the timer changes, because timerCallback tests it: a tick already
    // under way after switching off starts no check.
    updateChecksEnabled = enabled;
    if (enabled)
        startTimer(updateCheckTimer, kFirstUpdateCheckMs);
    else
        stopTimer(updateCheckTimer);
}

void TrayIcon::hideInitializingNotice()
{
    content.initializingLabel.setVisible(false);
}

juce::PopupMenu TrayIcon::createMenu()
{
    juce::PopupMenu menu;
    const auto& entries = content.devicesTab.getModel().entries;
    // Unit i gets id 10 + i, so the third has 12. Zero stays unused, since JUCE reports it when
    // the menu is dismissed without a choice.
    for (size_t i = 0; i < entries.size(); ++i)
        menu.addItem(kFirstDeviceItemId + static_cast<int>(i), entries[i].name, false, false);
    if (! entries.empty())
        menu.addSeparator();
    menu.addItem(kQuitItemId, "Quit");
    return menu;
}

void TrayIcon::menuItemChosen(int result)
{
    // This also ends a dismissed menu, whose result is 0.
    if (result != kQuitItemId)
        return;
    askToShutDown([safe = self] {
        if (safe != nullptr)
            safe->postQuitRequest();
    });
}

void TrayIcon::postQuitRequest()
{
    // Posting lets the menu or button callback return before the quit request runs. The message
    // carries its own copy of the function.
    juce::MessageManager::callAsync(hooks.requestQuit);
}

void TrayIcon::mouseDown(const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
    {
        createMenu().showMenuAsync(juce::PopupMenu::Options().withMousePosition(), [safe = self](int result) {
            if (safe != nullptr)
                safe->menuItemChosen(result);
        });
        return;
    }
    // On the tick, once the click has been processed.
    startTimer(openWindowTimer, kOpenWindowDelayMs);
}

void TrayIcon::timerCallback(int timerId)
{
    switch (timerId)
    {
        case openWindowTimer:
            // JUCE timers repeat, so without this the window would be brought forward again every
            // 50 ms.
            stopTimer(openWindowTimer);
            openWindow();
            break;
        case updateCheckTimer:
            if (updateChecksEnabled)
            {
                // The first tick comes after a minute; from here the period is 604800000 ms, which
                // is seven days and still fits an int.
                startTimer(updateCheckTimer, kUpdateCheckPeriodMs);
                startUpdateCheck();
            }
            break;
        case dropCheckerTimer:
            // The checker is destroyed here, on the message thread, because updateCheckFinished
            // runs on the checker's own thread, which cannot wait for its own end.
            stopTimer(dropCheckerTimer);
            updateChecker.reset();
            break;
        default: break;
    }
}

void TrayIcon::openWindow()
{
    if (window == nullptr)
    {
        window = std::make_unique<MyDialogWindow>();
        window->setResizable(false, false);
        window->setUsingNativeTitleBar(true);
        // The content is a member of this class, so the window must not delete it; true makes the
        // window follow its size.
        window->setContentNonOwned(&content, true);
        window->centreWithSize(content.getWidth(), content.getHeight());
    }
    window->setVisible(true);
    window->toFront(true);
    // Keys reach the focused component and its parents: the content takes the
    // focus so that its screenshot key works (Escape still reaches the window).
    content.grabKeyboardFocus();
    if (auto* peer = window->getPeer())
    {
        const auto data = getEmblemData(IconColor::Grey);
        renderIconImage(data.data, data.size, [peer](const juce::Image& image) { peer->setIcon(image); });
    }
}

void TrayIcon::startUpdateCheck()
{
    // The previous checker waits for its check to end as it goes.
    updateChecker.reset();
    updateChecker = std::make_unique<engine_app::UpdateChecker>(hooks.makeHttpClient(), hooks.updateEndpoints);
    // The listener is added before the check starts, so that no result can come too early to be
    // heard.
    updateChecker->addListener(this);
    updateChecker->checkForUpdates(kProductName, programVersion);
}

void TrayIcon::updateAvailable(const engine_app::UpdateInfo& info)
{
    // The link is copied into the message, as info need not outlive this call. The pointer is
    // tested later, on the message thread, where the tray icon is destroyed.
    juce::MessageManager::callAsync([safe = self, link = juce::String(info.link)] {
        if (safe != nullptr)
            safe->showUpdateNotification(link);
    });
}

void TrayIcon::updateCheckFinished()
{
    startTimer(dropCheckerTimer, 1);
}
} // namespace linqora::engine_window
