// The engine window on the Xvfb fixture's display (no window manager, no
// tray): opening from the tray icon, hiding and showing again, and the
// shut-down question from the menu and from the window's button.

#include "editor/widgets/LookAndFeelVostrel.h"
#include "engine/window/TrayIcon.h"
#include "engine/window/testsupport/RecordingTraySurface.h"
#include "foundation/testing/LogCapture.h"
#include "platform/desktop/testsupport/StandInTrayManager.h"

#include "linqora/testing/MessagePump.h"

#include <gtest/gtest.h>

namespace linqora::engine_window
{
namespace
{
using testing::RecordingTraySurface;
using testing::TrayRecord;

// Makes a single click without a drag that can be passed straight to mouseDown, so the tests need
// neither a real pointer nor an icon on the screen. The modifiers decide which button it stands
// for.
juce::MouseEvent clickOn(juce::Component& component, juce::ModifierKeys modifiers)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {}, modifiers, 1.0f, 0.0f, 0.0f, 0.0f,
                            0.0f, &component, &component, now, {}, now, 1, false);
}

// The box is opened by the code under test, so the desktop's list of top-level windows is the way
// to reach it. Null means that no box is open, which the tests use as a condition to wait for.
juce::AlertWindow* findAlertWindow()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* alert = dynamic_cast<juce::AlertWindow*>(desktop.getComponent(i)))
            return alert;
    return nullptr;
}

// Looks at direct children only and returns null if no button has exactly this text.
juce::Button* findButton(juce::Component& parent, const juce::String& text)
{
    for (auto* child : parent.getChildren())
        if (auto* button = dynamic_cast<juce::Button*>(child); button != nullptr && button->getButtonText() == text)
            return button;
    return nullptr;
}

// Runs a tray icon against a recording surface, so no tray is needed, and counts quit requests
// instead of quitting. The tray is declared last and so destroyed first, before the record, the
// counter and the look-and-feel it relies on.
class EngineWindowDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
        TrayIcon::Hooks hooks;
        hooks.makeSurface = RecordingTraySurface::factoryFor(record);
        hooks.requestQuit = [this] { ++quitRequests; };
        tray = std::make_unique<TrayIcon>(false, "2.25.3", std::move(hooks));
    }
    void TearDown() override
    {
        while (auto* alert = findAlertWindow())
            alert->exitModalState(0);
        linqora::testsupport::pumpMessagesUntil([] { return findAlertWindow() == nullptr; });
        // The tray owns the window and its content, so it goes while the look-and-feel is still
        // installed.
        tray.reset();
        juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
    }

    // Answers the shut-down box with the button of this text.
    void answerShutDownBox(const juce::String& answer)
    {
        // The box appears through the message loop, not within the call that asks for it. A failed
        // assertion leaves just this helper; the calling test carries on.
        ASSERT_TRUE(linqora::testsupport::pumpMessagesUntil([] { return findAlertWindow() != nullptr; }));
        auto* alert = findAlertWindow();
        EXPECT_EQ(alert->getName(), "Shut down");
        // The box tells screen readers its title and message as its description.
        EXPECT_EQ(alert->getDescription(), "Shut down. Are you sure you want to shut down the Linqora Engine?");
        auto* button = findButton(*alert, answer);
        ASSERT_NE(button, nullptr);
        // The other answer must be on offer as well, so a box with a single button fails.
        EXPECT_NE(findButton(*alert, answer == "OK" ? "Cancel" : "OK"), nullptr);
        // triggerClick posts the click, so the box closes only once messages have been pumped.
        button->triggerClick();
        ASSERT_TRUE(linqora::testsupport::pumpMessagesUntil([] { return findAlertWindow() == nullptr; }));
    }

    widgets::LookAndFeelVostrel lookAndFeel;
    std::shared_ptr<TrayRecord> record = std::make_shared<TrayRecord>();
    int quitRequests = 0;
    std::unique_ptr<TrayIcon> tray;
};

TEST_F(EngineWindowDisplayTest, AClickOpensTheWindowAfterItsTimerAndClosingKeepsTheObject)
{
    tray->mouseDown(clickOn(*tray, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ(tray->getWindow(), nullptr) << "the window opens on the timer, not in the click";
    EXPECT_TRUE(tray->isTimerRunning(TrayIcon::openWindowTimer));
    ASSERT_TRUE(linqora::testsupport::pumpMessagesUntil(
        [&] { return tray->getWindow() != nullptr && tray->getWindow()->isVisible(); }));
    EXPECT_FALSE(tray->isTimerRunning(TrayIcon::openWindowTimer));

    // Kept to compare identities later: closing hides the window, and the tray must bring back
    // this same object, not build a new one.
    auto* window = tray->getWindow();
    EXPECT_EQ(window->getName(), "Engine");
    EXPECT_TRUE(window->isOnDesktop());
    EXPECT_FALSE(window->isResizable());
    EXPECT_TRUE(window->isUsingNativeTitleBar());
    EXPECT_EQ(window->getContentComponent(), &tray->getContent());
    // The content's position inside the window may depend on the frame, so just its size is
    // compared.
    EXPECT_EQ(tray->getContent().getBounds().withZeroOrigin(), juce::Rectangle<int>(0, 0, 502, 550));
    EXPECT_EQ(tray->getContent().shutDownButton.getBounds(), juce::Rectangle<int>(304, 468, 186, 28));
    EXPECT_EQ(tray->getContent().devicesTab.getBounds(), juce::Rectangle<int>(0, 32, 502, 322));
    EXPECT_EQ(window->findColour(juce::DialogWindow::backgroundColourId), juce::Colour(0xff1f1f1f));
    // Focus is the X server's to give, and another display test may hold it:
    // only when the window got it must the content have taken it.
    // The window gives it on when its peer gains focus, through the message
    // loop.
    if (window->getPeer() != nullptr && window->getPeer()->isFocused())
    {
        linqora::testsupport::pumpMessagesUntil([&] { return tray->getContent().hasKeyboardFocus(false); });
        EXPECT_TRUE(tray->getContent().hasKeyboardFocus(false));
    }

    const int styles = window->getDesktopWindowStyleFlags();
    EXPECT_NE(styles & juce::ComponentPeer::windowHasCloseButton, 0);
    // Both flags are tested in one mask, so either button alone makes this fail.
    EXPECT_EQ(styles & (juce::ComponentPeer::windowHasMinimiseButton | juce::ComponentPeer::windowHasMaximiseButton), 0);

    window->closeButtonPressed();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(tray->getWindow(), window);

    // Escape closes it as well.
    tray->mouseDown(clickOn(*tray, juce::ModifierKeys::leftButtonModifier));
    // The window object already exists at this point, so the wait has to be for its visibility.
    ASSERT_TRUE(linqora::testsupport::pumpMessagesUntil([&] { return window->isVisible(); }));
    // Component declares keyPressed public and virtual, so the call through the base class still
    // reaches the window's own handling.
    EXPECT_TRUE(static_cast<juce::Component*>(window)->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
    EXPECT_FALSE(window->isVisible());

    tray->mouseDown(clickOn(*tray, juce::ModifierKeys::leftButtonModifier));
    ASSERT_TRUE(linqora::testsupport::pumpMessagesUntil([&] { return window->isVisible(); }));
    EXPECT_EQ(tray->getWindow(), window) << "the same window object comes back";
    EXPECT_EQ(window->getContentComponent(), &tray->getContent());
}

TEST_F(EngineWindowDisplayTest, ARightClickShowsTheMenuInsteadOfTheWindow)
{
    tray->mouseDown(clickOn(*tray, juce::ModifierKeys::rightButtonModifier));
    EXPECT_FALSE(tray->isTimerRunning(TrayIcon::openWindowTimer));
    // Returns true only if a menu was open, so this line both proves that the menu came up and
    // closes it.
    EXPECT_TRUE(juce::PopupMenu::dismissAllActiveMenus()) << "the menu was up";
    // A dismissed menu must not act as if an item had been chosen. That something does not happen
    // can be shown only by pumping messages for a while, here 100 ms.
    EXPECT_FALSE(linqora::testsupport::pumpMessagesUntil([&] { return findAlertWindow() != nullptr || quitRequests > 0; },
                                                        std::chrono::milliseconds(100)));
    EXPECT_EQ(tray->getWindow(), nullptr);
}

TEST_F(EngineWindowDisplayTest, QuitFromTheMenuAsksFirstAndOkPostsOneQuitRequest)
{
    // Hands the item's id to the tray directly, without opening a menu.
    tray->menuItemChosen(TrayIcon::kQuitItemId);
    answerShutDownBox("Cancel");
    EXPECT_FALSE(linqora::testsupport::pumpMessagesUntil([&] { return quitRequests > 0; },
                                                        std::chrono::milliseconds(100)));

    tray->menuItemChosen(TrayIcon::kQuitItemId);
    answerShutDownBox("OK");
    ASSERT_TRUE(linqora::testsupport::pumpMessagesUntil([&] { return quitRequests > 0; }));
    // The first wait ends as soon as the count reaches 1; this second one gives a duplicate
    // request time to arrive.
    EXPECT_FALSE(linqora::testsupport::pumpMessagesUntil([&] { return quitRequests > 1; },
                                                        std::chrono::milliseconds(100)));
    EXPECT_EQ(quitRequests, 1);
}

TEST_F(EngineWindowDisplayTest, TheShutDownButtonAsksFirstAndOkPostsOneQuitRequest)
{
    tray->mouseDown(clickOn(*tray, juce::ModifierKeys::leftButtonModifier));
    ASSERT_TRUE(linqora::testsupport::pumpMessagesUntil([&] { return tray->getWindow() != nullptr; }));

    tray->getContent().shutDownButton.triggerClick();
    answerShutDownBox("Cancel");
    // Read without pumping, so a late request from the cancelled round would be missed here. It
    // would still raise the count to 2 and fail the last check of this test.
    EXPECT_EQ(quitRequests, 0);

    tray->getContent().shutDownButton.triggerClick();
    answerShutDownBox("OK");
    ASSERT_TRUE(linqora::testsupport::pumpMessagesUntil([&] { return quitRequests > 0; }));
    EXPECT_FALSE(linqora::testsupport::pumpMessagesUntil([&] { return quitRequests > 1; },
                                                        std::chrono::milliseconds(100)));
}
} // namespace
} // namespace linqora::engine_window

namespace linqora::engine_window
{
namespace
{
// The desktop's own surface on a display without a tray (the fixture's Xvfb)
// and with a stand-in tray manager.
TEST(DesktopTraySurface, PutsTheIconOnTheDesktopOnlyWhileATrayManagerRuns)
{
    widgets::LookAndFeelVostrel lookAndFeel;
    juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
    {
        // The capture starts before the tray exists, so it also covers what construction logs. The
        // enclosing block ends the tray's life before the default look-and-feel is cleared.
        const foundation::testing::LogCapture log;
        // makeSurface is left unset, unlike in the fixture above, so the tray uses the desktop's
        // own surface.
        TrayIcon::Hooks hooks;
        hooks.requestQuit = [] {};
        TrayIcon tray(false, "2.25.3", std::move(hooks));
        EXPECT_FALSE(tray.isShowing()) << "no tray: no bare window on the screen";

        tray.setDevices({{"Pembrak", 33, "1.10", 4}});
        EXPECT_FALSE(tray.isShowing());
        // The balloon text breaks the line after the first sentence; in the log the whole
        // notification stands on one line, with a single space in that place.
        EXPECT_TRUE(log.has("info Tray notification: Linqora Engine notification: A fault occurred while "
                            "communicating with \"Pembrak\". Please reconnect the USB cable or restart the device."))
            << log.text();

        {
            const desktop::testing::StandInTrayManager manager;
            ASSERT_TRUE(manager.running());
            // The manager appeared after the tray was built, and the test prompts the tray to look
            // again; a status refresh is enough to put the icon up.
            tray.refreshStatus();
            EXPECT_TRUE(tray.isShowing());
            tray.recreateIcon();
            EXPECT_TRUE(tray.isShowing());
        }
        // The tray went away: the next icon change takes the window off the screen.
        tray.recreateIcon();
        EXPECT_FALSE(tray.isShowing());
    }
    juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::engine_window
