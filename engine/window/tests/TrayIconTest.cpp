// The tray icon without a display: what it shows through a recording surface,
// its menu, and the update check with a fake update service.

#include "editor/widgets/LookAndFeelVostrel.h"
#include "engine/window/TrayIcon.h"
#include "engine/window/testsupport/RecordingTraySurface.h"
#include "platform/desktop/UrlOpener.h"

#include "linqora/testing/MessagePump.h"
#include "linqora/testing/WaitFor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace linqora::engine_window
{
namespace
{
using engine_app::ConnectedDeviceEntry;
using testing::FixedAnswerHttpClient;
using testing::RecordingTraySurface;
using testing::TrayRecord;

ConnectedDeviceEntry entry(const juce::String& name, int32_t state)
{
    // Only the name and the state differ between the tests' units; the two middle values are the
    // same throughout.
    return {name, 33, "1.10", state};
}

juce::MouseEvent mouseEventOn(juce::Component& component, juce::ModifierKeys modifiers)
{
    // Press and release share one time and one place, with a click count of 1 and no drag, so the
    // component sees a plain click in its centre.
    const auto now = juce::Time::getCurrentTime();
    const juce::Point<float> centre = component.getLocalBounds().getCentre().toFloat();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), centre, modifiers, 1.0f, 0.0f, 0.0f,
                            0.0f, 0.0f, &component, &component, now, centre, now, 1, false);
}

// The colour most of the icon's visible pixels have.
juce::Colour iconInk(const juce::Image& icon)
{
    // Pixels that are not fully opaque are left out, because blended edges would scatter the count
    // over many shades. On a tie the lowest ARGB value wins, as the map is sorted and only a
    // higher count replaces the best. An icon without opaque pixels gives transparent black.
    std::map<juce::uint32, int> counts;
    for (int y = 0; y < icon.getHeight(); ++y)
        for (int x = 0; x < icon.getWidth(); ++x)
        {
            const auto pixel = icon.getPixelAt(x, y);
            if (pixel.getAlpha() == 0xff)
                ++counts[pixel.getARGB()];
        }
    juce::uint32 best = 0;
    int most = 0;
    for (const auto& [argb, count] : counts)
        if (count > most)
        {
            best = argb;
            most = count;
        }
    return juce::Colour(best);
}

// The record and the request log are shared pointers, so a test can still read them after the tray
// has taken its surface and its HTTP clients.
class TrayIconTest : public ::testing::Test
{
protected:
    void SetUp() override { juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel); }
    void TearDown() override
    {
        // The tray goes while the look and feel, the counter and the default setting it may rely
        // on still exist.
        tray.reset();
        juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
    }

    // A second call within one test replaces the tray: the new one is built before the old one is
    // destroyed, and references from the earlier call are invalid afterwards. Both trays write to
    // the same record and request log, so counts run on.
    TrayIcon& makeTray(bool updateChecks = false, const std::string& answer = {})
    {
        TrayIcon::Hooks hooks;
        hooks.makeSurface = RecordingTraySurface::factoryFor(record);
        hooks.requestQuit = [this] { ++quitRequests; };
        // Each client gets its own copy of the answer but appends to the one log.
        hooks.makeHttpClient = [this, answer] { return std::make_unique<FixedAnswerHttpClient>(answer, requests); };
        tray = std::make_unique<TrayIcon>(updateChecks, "2.25.3", std::move(hooks));
        return *tray;
    }

    widgets::LookAndFeelVostrel lookAndFeel;
    std::shared_ptr<TrayRecord> record = std::make_shared<TrayRecord>();
    std::shared_ptr<FixedAnswerHttpClient::Log> requests = std::make_shared<FixedAnswerHttpClient::Log>();
    int quitRequests = 0;
    std::unique_ptr<TrayIcon> tray;
};

TEST_F(TrayIconTest, StartsGreyAndTurnsDarkOrLightWithTheFirstStatus)
{
    auto& icon = makeTray();
    EXPECT_EQ(icon.getIconColor(), IconColor::Grey);
    ASSERT_TRUE(record->icon.isValid());
    EXPECT_EQ(record->icon.getWidth(), 256);

    // With no units set, the first status is Idle. IconColor names the colour of the emblem, not
    // of the task bar, so dark mode further down asks for Light.
    icon.refreshStatus();
    EXPECT_EQ(icon.getIconColor(), IconColor::Dark);
    EXPECT_EQ(record->tooltip, "Engine: Idle");
    // The artwork's fills are #1a1a1a, with a brightness of 26/255 or about 0.10, and #f0f0f0,
    // with 240/255 or about 0.94. The limits 0.2 and 0.8 tell them apart without demanding an
    // exact shade.
    EXPECT_LT(iconInk(record->icon).getBrightness(), 0.2f);

    icon.setDarkMode(true);
    icon.refreshStatus();
    EXPECT_EQ(icon.getIconColor(), IconColor::Light);
    EXPECT_GT(iconInk(record->icon).getBrightness(), 0.8f);
    EXPECT_TRUE(record->balloons.empty());
}

TEST_F(TrayIconTest, FaultsTurnTheIconRedAndRaiseOneBalloonPerSetOfFaultedNames)
{
    auto& icon = makeTray();
    // One unit in state 3 is enough for Active, although the other is in state 2; the last step
    // shows that state 2 alone reads as Idle.
    icon.setDevices({entry("Studio", 3), entry("Live", 2)});
    EXPECT_EQ(icon.getIconColor(), IconColor::Dark);
    EXPECT_EQ(record->tooltip, "Engine: Active");

    icon.setDevices({entry("Pembrak", 4)});
    EXPECT_EQ(icon.getIconColor(), IconColor::Red);
    EXPECT_EQ(iconInk(record->icon), juce::Colour(0xffff0000));
    EXPECT_EQ(record->tooltip, "Engine: Fault");
    ASSERT_EQ(record->balloons.size(), 1u);
    EXPECT_EQ(record->balloons[0].title, "Linqora Engine notification");
    // The text is compared exactly, including the space before the line break. One unit gives
    // "cable" and "device"; two units, further down, give the plural forms.
    EXPECT_EQ(record->balloons[0].message, "A fault occurred while communicating with \"Pembrak\". \n"
                                           "Please reconnect the USB cable or restart the device.");
    EXPECT_TRUE(icon.getFaultNotificationId().startsWith("Linqora Engine notification"));
    EXPECT_TRUE(record->balloonShowing);

    // Another fault of the same unit: no new balloon.
    icon.setDevices({entry("Pembrak", 6)});
    // The state went from 4 to 6, but the set of faulted names is still just "Pembrak", and that
    // set decides whether a balloon is raised.
    EXPECT_EQ(record->balloons.size(), 1u);
    EXPECT_TRUE(record->balloonShowing);

    // A second faulted unit: the old balloon goes, a new one lists both.
    const int removals = record->iconRemovals;
    icon.setDevices({entry("Pembrak", 6), entry("Other", 5)});
    // Removing the icon is what takes a balloon down: the recording surface counts each invalid
    // image and clears balloonShowing. The flag is true again after the new balloon, so only the
    // counter shows that the old one went. It is compared with its earlier value because removals
    // may have happened before.
    EXPECT_GT(record->iconRemovals, removals);
    ASSERT_EQ(record->balloons.size(), 2u);
    EXPECT_EQ(record->balloons[1].message,
              "Unreliable latency measurement result for \"Pembrak\". \nLatency measurement failed for \"Other\". \n"
              "Please reconnect the USB cables or restart the devices.");
    EXPECT_TRUE(record->balloonShowing);

    // Faults cleared: the balloon is dismissed and none comes.
    icon.setDevices({entry("Pembrak", 2)});
    EXPECT_FALSE(record->balloonShowing);
    EXPECT_EQ(record->balloons.size(), 2u);
    EXPECT_EQ(icon.getIconColor(), IconColor::Dark);
    EXPECT_EQ(record->tooltip, "Engine: Idle");
}

TEST_F(TrayIconTest, AUnitThatNeedsNewFirmwareAloneIsNoFault)
{
    auto& icon = makeTray();
    // State 10 by itself changes nothing a user would notice: the icon stays dark, no balloon
    // comes and the help list stays empty.
    icon.setDevices({entry("Old", 10)});
    EXPECT_EQ(icon.getIconColor(), IconColor::Dark);
    EXPECT_TRUE(record->balloons.empty());
    EXPECT_EQ(icon.getContent().helpMessages.getNumRows(), 0);
}

TEST_F(TrayIconTest, TheOverviewReachesTableAndHelpList)
{
    auto& icon = makeTray();
    // States 4 and 9 each give a help row and state 2 gives none, so three table rows go with two
    // help rows. Row index 2 is unit "C".
    icon.setDevices({entry("A", 4), entry("B", 2), entry("C", 9)});
    EXPECT_EQ(icon.getDevices().size(), 3u);
    auto& content = icon.getContent();
    EXPECT_EQ(content.devicesTab.getTable().getNumRows(), 3);
    EXPECT_EQ(content.devicesTab.getModel().getCellText(2, ConnectedDevicesListBoxModel::statusColumn),
              "Not in Linqora mode");
    EXPECT_EQ(content.helpMessages.getNumRows(), 2);
    EXPECT_EQ(content.helpMessages.getHeight(), 2 * HelpMessageList::kRowHeight);
    // The help list shares its lower edge with the devices tab, so its height decides how far up
    // it reaches.
    EXPECT_EQ(content.helpMessages.getBottom(), content.devicesTab.getBottom());
}

TEST_F(TrayIconTest, TheMenuListsTheUnitsGreyedThenQuit)
{
    struct Item
    {
        int id;
        std::string text;
        bool enabled;
        bool separator;
    };
    // Copies plain values out of the menu, so the checks do not depend on how long the menu lives.
    // The iterator stands before the first item until next() is called.
    const auto itemsOf = [](const juce::PopupMenu& menu) {
        std::vector<Item> items;
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        {
            const auto& item = it.getItem();
            items.push_back({item.itemID, item.text.toStdString(), item.isEnabled, item.isSeparator});
        }
        return items;
    };
    auto& icon = makeTray();
    auto items = itemsOf(icon.createMenu());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].id, 4919);
    EXPECT_EQ(items[0].text, "Quit");
    EXPECT_TRUE(items[0].enabled);

    icon.setDevices({entry("Studio", 2), entry("Live", 4)});
    items = itemsOf(icon.createMenu());
    ASSERT_EQ(items.size(), 4u);
    // Unit ids count up from 10 in list order, while Quit keeps 4919. The separator comes only
    // with units: two units, a separator and Quit make four items, whereas an empty list leaves
    // Quit alone.
    EXPECT_EQ(items[0].id, 10);
    EXPECT_EQ(items[0].text, "Studio");
    EXPECT_FALSE(items[0].enabled);
    EXPECT_EQ(items[1].id, 11);
    EXPECT_EQ(items[1].text, "Live");
    EXPECT_FALSE(items[1].enabled);
    EXPECT_TRUE(items[2].separator);
    EXPECT_EQ(items[3].id, 4919);

    // Anything but Quit does nothing.
    icon.menuItemChosen(0);
    icon.menuItemChosen(10);
    // A quit request could arrive through the message loop, so the loop is turned for 100 ms
    // before its absence counts.
    EXPECT_FALSE(linqora::testsupport::pumpMessagesUntil([&] { return quitRequests > 0; },
                                                        std::chrono::milliseconds(100)));
}

TEST_F(TrayIconTest, ThePreferenceArmsAndStopsTheUpdateCheck)
{
    auto& icon = makeTray(true);
    EXPECT_TRUE(icon.isTimerRunning(TrayIcon::updateCheckTimer));
    // The first check is due one minute after the preference is switched on, and switching it off
    // and on again starts with that minute anew.
    EXPECT_EQ(icon.getTimerInterval(TrayIcon::updateCheckTimer), 60000);
    icon.setUpdateChecksEnabled(false);
    EXPECT_FALSE(icon.isTimerRunning(TrayIcon::updateCheckTimer));
    // A tick that was already due finds the preference off and checks nothing.
    icon.timerCallback(TrayIcon::updateCheckTimer);
    EXPECT_FALSE(icon.hasUpdateChecker());
    icon.setUpdateChecksEnabled(true);
    EXPECT_EQ(icon.getTimerInterval(TrayIcon::updateCheckTimer), 60000);

    // This destroys the first tray, so icon must not be used from here on.
    auto& quiet = makeTray(false);
    EXPECT_FALSE(quiet.isTimerRunning(TrayIcon::updateCheckTimer));
}

TEST_F(TrayIconTest, ANewerVersionShowsTheBalloonAndTheStripWhoseClickOpensItsPage)
{
    auto& icon = makeTray(true, testing::productsListWith("2.26.0", "https://www.vostrel.example/linqora"));
    auto& strip = icon.getContent().updateNotification;
    EXPECT_FALSE(strip.isVisible());
    // Until a check has found a newer version, the strip carries the support page as its link.
    EXPECT_EQ(strip.link.toString(false), "https://www.vostrel.example/support");

    // The tick is called directly, which saves waiting out the minute. It also moves the timer to
    // its weekly pace: 7 x 24 x 60 x 60 x 1000 = 604800000 ms, which still fits in an int.
    icon.timerCallback(TrayIcon::updateCheckTimer);
    EXPECT_EQ(icon.getTimerInterval(TrayIcon::updateCheckTimer), 604800000);
    ASSERT_TRUE(icon.hasUpdateChecker());
    ASSERT_TRUE(linqora::testsupport::pumpMessagesUntil([&] { return ! record->balloons.empty(); }));
    EXPECT_EQ(record->balloons[0].title, "A new version of Linqora is available!");
    EXPECT_EQ(record->balloons[0].message, "Open Linqora Engine to download the installer.");
    EXPECT_TRUE(strip.isVisible());
    EXPECT_FALSE(strip.isHidden());
    EXPECT_EQ(strip.link.toString(false), "https://www.vostrel.example/linqora");
    EXPECT_THAT(requests->taken(), ::testing::ElementsAre("https://update.vostrel.com/linqora/products"));
    // Timer 3 drops the checker once its check has ended.
    EXPECT_TRUE(linqora::testsupport::pumpMessagesUntil([&] { return ! icon.hasUpdateChecker(); }));

    std::vector<std::string> opened;
    // Stands in for the real opener within this scope and only collects the URLs. The list is
    // declared before it and therefore outlives it.
    const desktop::ScopedUrlOpener opener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    auto& animator = juce::Desktop::getInstance().getAnimator();
    // While it slides in, a click only opens the page. (The slide may have
    // ended while the loop turned above: it starts again, and no message is
    // handled from here on, so it is still on its way.)
    strip.show();
    ASSERT_TRUE(animator.isAnimating(&strip));
    strip.mouseUp(mouseEventOn(strip, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_FALSE(strip.isHidden());
    // The destination is still the shown position, so the click has not turned the strip round.
    EXPECT_EQ(animator.getComponentDestination(&strip), strip.getShownBounds());

    // Passing true jumps to the end of the slide, so the strip is fully in and the next click both
    // opens the page and sends it out.
    animator.cancelAnimation(&strip, true);
    strip.mouseUp(mouseEventOn(strip, juce::ModifierKeys::leftButtonModifier));
    EXPECT_THAT(opened, ::testing::ElementsAre("https://www.vostrel.example/linqora",
                                               "https://www.vostrel.example/linqora"));
    EXPECT_TRUE(strip.isHidden());
    // The way out is the strip's width of 250 plus 50 more: from x = 252 it heads for x = 552.
    EXPECT_EQ(animator.getComponentDestination(&strip), strip.getShownBounds().translated(250 + 50, 0));
    EXPECT_EQ(strip.getShownBounds(), juce::Rectangle<int>(252, 0, 250, 32));

    // Slid out, a click neither opens the page nor is lost: the strip comes back.
    animator.cancelAnimation(&strip, true);
    strip.mouseUp(mouseEventOn(strip, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_FALSE(strip.isHidden());
    EXPECT_EQ(animator.getComponentDestination(&strip), strip.getShownBounds());
}

TEST_F(TrayIconTest, TheStripOpensWebLinksOnly)
{
    auto& icon = makeTray();
    auto& strip = icon.getContent().updateNotification;
    std::vector<std::string> opened;
    const desktop::ScopedUrlOpener opener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // Four links of other kinds come first and must leave no entry. The upper-case HTTPS shows
    // that the scheme is matched without regard to case and that the link is passed on unchanged.
    for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "smb://host/share",
                             "HTTPS://www.vostrel.example/ok", "http://www.vostrel.example/ok"})
    {
        SCOPED_TRACE(link);
        icon.showUpdateNotification(link);
        // Ends the slide-in, so the click meets a strip at rest; the same call after the click
        // ends any slide it began, so that each link starts alike.
        juce::Desktop::getInstance().getAnimator().cancelAnimation(&strip, true);
        strip.mouseUp(mouseEventOn(strip, juce::ModifierKeys::leftButtonModifier));
        juce::Desktop::getInstance().getAnimator().cancelAnimation(&strip, true);
    }
    EXPECT_THAT(opened, ::testing::ElementsAre("HTTPS://www.vostrel.example/ok", "http://www.vostrel.example/ok"));
}

TEST_F(TrayIconTest, NoNewerVersionShowsNothingAndAFailedRequestKeepsTheCheckerUntilTheNext)
{
    auto& same = makeTray(true, testing::productsListWith("2.25.3", "https://www.vostrel.example/linqora"));
    same.timerCallback(TrayIcon::updateCheckTimer);
    // The checker's disappearance marks the end of the check; only then does the lack of a balloon
    // mean anything.
    ASSERT_TRUE(linqora::testsupport::pumpMessagesUntil([&] { return ! same.hasUpdateChecker(); }));
    EXPECT_TRUE(record->balloons.empty());
    EXPECT_FALSE(same.getContent().updateNotification.isVisible());

    // An empty answer ends the check without a word: the checker stays.
    auto& failing = makeTray(true, "");
    failing.timerCallback(TrayIcon::updateCheckTimer);
    EXPECT_FALSE(linqora::testsupport::pumpMessagesUntil([&] { return ! failing.hasUpdateChecker(); },
                                                        std::chrono::milliseconds(200)));
    failing.timerCallback(TrayIcon::updateCheckTimer);
    EXPECT_TRUE(failing.hasUpdateChecker());
    // The log spans both trays: one request from the first and two from the second make three. The
    // third one shows that a checker left over from a failed request does not block the next tick.
    EXPECT_TRUE(linqora::testsupport::waitFor([&] { return requests->taken().size() == 3u; }));
    EXPECT_TRUE(record->balloons.empty());
}
} // namespace
} // namespace linqora::engine_window
