/*
 * Opens call-out boxes and quick modals from a button in a real window and checks how clicks,
 * Escape and time close them. An opening helper installs the button's click handler, clicks the
 * button through the window's peer, and keeps a weak pointer to the pop-up and a record that its
 * content fills in. Tests then send input and pump messages until the record says the content is
 * deleted. Input is handled at once while closing finishes in the message loop, so checks made
 * before pumping see the state in between. Alert windows are compared separately with those of the
 * base look and feel.
 */
#include "editor/widgets/CustomCallOutBox.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/QuickModal.h"

#include "ChangeMessageCounter.h"
#include "PopupProbes.h"

#include "foundation/testing/ManualClock.h"

#include <linqora/testing/MessagePump.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace linqora::widgets
{
namespace
{
using testing::ChangeMessageCounter;
using testing::ContentRecord;
using testing::ProbeContent;

// The standalone program's kind of main window (black, minimise and close)
// with a button that opens a pop-up beside itself. Clicks go in as the
// window system hands them to JUCE: the pointer is moved on the display and
// the press reaches the window's peer.
class PopupDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The look and feel becomes the default before any component exists, so the window and the
        // pop-ups pick it up.
        juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
        window = std::make_unique<juce::DocumentWindow>(
            "Pembrak", juce::Colours::black, juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton);
        window->setUsingNativeTitleBar(false);
        auto owned = std::make_unique<juce::Component>();
        // The window takes ownership of the page below; this raw pointer is only valid until
        // TearDown resets the window.
        page = owned.get();
        // The page needs its size before it is handed over, because the window then fits itself to
        // its content.
        page->setSize(600, 400);
        page->addAndMakeVisible(opener);
        opener.setBounds(40, 300, 100, 24);
        page->addAndMakeVisible(elsewhere);
        elsewhere.setBounds(450, 40, 100, 24);
        window->setContentOwned(owned.release(), true);
        window->setTopLeftPosition(100, 100);
        window->setVisible(true);
        // The window system shows the window in its own time, and clicks need both a visible
        // window and its peer.
        ASSERT_TRUE(testsupport::pumpMessagesUntil([this] { return window->isShowing() && window->getPeer(); }));
        clock.set(5'000'000);
    }

    void TearDown() override
    {
        // The order matters: modal pop-ups end through the message loop and may sit in the page,
        // so they are cancelled and pumped away before the window goes. The default look and feel
        // is cleared last, before the fixture's member is destroyed.
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        testsupport::pumpMessagesUntil([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; });
        window.reset();
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    }

    juce::Point<int> screenCentreOf(juce::Component& c) { return c.getScreenBounds().getCentre(); }

    void moveMouseTo(juce::Point<int> screen)
    {
        juce::Desktop::setMousePosition(screen);
        // A failed ASSERT here leaves only this helper, not the calling test.
        ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return juce::Desktop::getMousePosition() == screen; }));
    }

    // A left click at a point of the screen over the window.
    void clickAt(juce::Point<int> screen)
    {
        moveMouseTo(screen);
        // Pop-ups that have the page as parent live inside this window, so its peer delivers
        // clicks to them as well as to the buttons.
        auto* peer = window->getPeer();
        const auto local = peer->globalToLocal(screen.toFloat());
        const auto now = juce::Time::currentTimeMillis();
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, local,
                               juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure,
                               juce::MouseInputSource::defaultOrientation, now);
        // The same position without a button held is the release that completes the click. No
        // messages are pumped after it, so callers see the state right after the input.
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, local, juce::ModifierKeys(),
                               juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                               now + 20);
    }

    void pressEscape(juce::Component& focusTarget)
    {
        // Focus may arrive late or be refused at first, so it is asked for again on each turn
        // until the target or one of its children has it.
        ASSERT_TRUE(testsupport::pumpMessagesUntil([&] {
            if (!focusTarget.hasKeyboardFocus(true))
                focusTarget.grabKeyboardFocus();
            return focusTarget.hasKeyboardFocus(true);
        }));
        window->getPeer()->handleKeyPress(juce::KeyPress(juce::KeyPress::escapeKey));
    }

    // Waits for the content of the latest opening, and gives false if it is not deleted before the
    // pump gives up.
    bool closed() { return testsupport::pumpMessagesUntil([this] { return record->deleted; }); }

    // The opener opens a pop-up on every click of its own.
    void openWith(std::function<void()> open)
    {
        // Each opening gets a fresh record, so content deleted late cannot mark the record of a
        // newer one. The counter shows whether a closing click has also opened the pop-up again.
        opener.onClick = [this, open] {
            ++opens;
            record = std::make_shared<ContentRecord>();
            open();
        };
    }

    void openCallOutBox()
    {
        openWith([this] {
            auto content = std::make_unique<ProbeContent>(record, 200, 100);
            // The plain pointer is taken before the content is moved away, and may be used only
            // while the pop-up's content lives.
            auto* probe = content.get();
            auto* callback = new CustomCallOutBoxCallback(std::move(content), opener.getBounds(), page);
            probe->popup = &callback->popup;
            popup = &callback->popup;
            focusable = probe;
        });
        clickAt(screenCentreOf(opener));
        // Shows that the click really reached the opener, since the pop-up is created only in its
        // handler.
        ASSERT_EQ(opens, 1);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->isCurrentlyModal());
    }

    void openQuickModal()
    {
        openWith([this] {
            auto content = std::make_unique<ProbeContent>(record, 120, 80);
            auto* probe = content.get();
            // The manual clock supplies the time, so a test decides how long the pop-up has been
            // open. The opener's bounds are relative to the page, which is the parent passed here.
            auto* callback = new QuickModalCallback(std::move(content), opener.getBounds(), page, clock.hook());
            probe->popup = &callback->popup;
            popup = &callback->popup;
            focusable = probe;
        });
        clickAt(screenCentreOf(opener));
        ASSERT_EQ(opens, 1);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->isCurrentlyModal());
    }

    // Declared first and so destroyed last, after the components that may use it.
    LookAndFeelVostrel lookAndFeel;
    std::unique_ptr<juce::DocumentWindow> window;
    juce::Component* page = nullptr;
    juce::TextButton opener{"Tags"};
    juce::TextButton elsewhere{"Other"};
    foundation::testing::ManualClock clock;
    // The pop-ups' timers may tick while a test runs: nothing is in front.
    testing::FakeForeground foreground;
    int opens = 0;
    std::shared_ptr<ContentRecord> record = std::make_shared<ContentRecord>();
    // Becomes null when the pop-up is deleted, so tests can ask whether it is gone.
    juce::Component::SafePointer<juce::Component> popup;
    juce::Component* focusable = nullptr;
};

TEST_F(PopupDisplayTest, ACallOutBoxOpensAboveAnOpenerNearTheBottomOfTheWindow)
{
    openCallOutBox();
    auto* box = dynamic_cast<CustomCallOutBox*>(popup.getComponent());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParentComponent(), page);
    // The opener ends at 324 on a page 400 high, which leaves 76 pixels for content of 100. The
    // box therefore goes above, reaching 4 pixels over the opener's top edge, and points at the
    // middle of that edge: 40 + 50 = 90.
    EXPECT_EQ(box->getBottom(), opener.getY() + 4);
    EXPECT_EQ(box->getTargetPoint(), juce::Point<float>(90.0f, 300.0f));
    EXPECT_TRUE(box->isShowing());
}

TEST_F(PopupDisplayTest, AClickOutsideHidesTheCallOutBoxAtOnceWithResultZero)
{
    openCallOutBox();
    // The result has to be watched while the pop-up still exists.
    const auto result = testing::watchModalResult(*popup);
    int otherClicks = 0;
    elsewhere.onClick = [&] { ++otherClicks; };
    clickAt(screenCentreOf(elsewhere));
    // Hiding is immediate but deletion waits for the message loop, so the pointer can still be
    // used here.
    EXPECT_FALSE(popup->isVisible()) << "hidden at once";
    // The box is out of the way before the press is delivered, so the
    // click also does what it does without a box.
    EXPECT_EQ(otherClicks, 1);
    ASSERT_TRUE(closed());
    EXPECT_EQ(*result, 0);
    EXPECT_TRUE(record->popupWasGoneFirst);
    EXPECT_EQ(popup, nullptr);
}

TEST_F(PopupDisplayTest, AClickOnTheOpenerClosesTheCallOutBoxWithoutOpeningItAgain)
{
    openCallOutBox();
    clickAt(screenCentreOf(opener));
    EXPECT_TRUE(popup->isVisible()) << "closed asynchronously";
    ASSERT_TRUE(closed());
    // One more round of messages gives a wrongly repeated opening the chance to show before the
    // openings are counted.
    ASSERT_TRUE(ChangeMessageCounter::deliverPending());
    EXPECT_EQ(opens, 1) << "the click was consumed";
    EXPECT_EQ(juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

TEST_F(PopupDisplayTest, EscapeClosesTheCallOutBox)
{
    openCallOutBox();
    // The opening click left the pointer on the opener, so it is moved away before the key is
    // sent.
    moveMouseTo(screenCentreOf(elsewhere));
    const auto result = testing::watchModalResult(*popup);
    pressEscape(*focusable);
    ASSERT_TRUE(closed());
    EXPECT_EQ(*result, 0);
    EXPECT_TRUE(record->popupWasGoneFirst);
}

TEST_F(PopupDisplayTest, ACallOutBoxWithoutAParentIsAWindowOfItsOwnOnTheDisplay)
{
    juce::Component content;
    content.setSize(200, 100);
    // Without a parent there is no page to be relative to, so the area is in screen coordinates.
    const auto area = opener.getScreenBounds();
    CustomCallOutBox box(content, area, nullptr);
    EXPECT_TRUE(box.isOnDesktop());
    EXPECT_TRUE(box.isAlwaysOnTop());
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForPoint(area.getCentre());
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(display->userArea.contains(box.getBounds()));
    EXPECT_EQ(box.getTargetArea(), area);
}

TEST_F(PopupDisplayTest, AQuickModalOpensBesideItsOpenerAndAClickOutsideClosesItAtOnce)
{
    openQuickModal();
    // Below the opener the modal would end at 324 + 16 + 80 = 420, past the page's 400. Above, it
    // starts at 300 - 16 - 80 = 204, centred on x = 90.
    EXPECT_EQ(popup->getBounds(), juce::Rectangle<int>(90 - 60, 300 - 16 - 80, 120, 80)) << "above: no room below";
    const auto result = testing::watchModalResult(*popup);
    clickAt(screenCentreOf(elsewhere));
    EXPECT_FALSE(popup->isVisible());
    ASSERT_TRUE(closed());
    EXPECT_EQ(*result, 0);
    EXPECT_TRUE(record->popupWasGoneFirst);
}

TEST_F(PopupDisplayTest, AQuickModalIgnoresTheOpenerFor200MsThenClosesWithoutReopening)
{
    openQuickModal();
    // 150 ms is inside the 200 ms limit; the further 100 below makes 250, which is past it. Real
    // time spent pumping does not count.
    clock.advance(150);
    clickAt(screenCentreOf(opener));
    // Messages are delivered first, so a close that had been posted by mistake would be seen by
    // the checks that follow.
    ASSERT_TRUE(ChangeMessageCounter::deliverPending());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isCurrentlyModal()) << "too soon after opening: ignored";
    EXPECT_EQ(opens, 1);

    clock.advance(100);
    clickAt(screenCentreOf(opener));
    EXPECT_TRUE(popup->isVisible()) << "closed asynchronously";
    ASSERT_TRUE(closed());
    ASSERT_TRUE(ChangeMessageCounter::deliverPending());
    EXPECT_EQ(opens, 1) << "the click was consumed";
}

TEST_F(PopupDisplayTest, EscapeClosesAQuickModal)
{
    openQuickModal();
    moveMouseTo(screenCentreOf(elsewhere));
    pressEscape(*focusable);
    ASSERT_TRUE(closed());
}

TEST_F(PopupDisplayTest, AQuickModalOnTheDesktopComesToTheFrontWithTheKeyboardOnce)
{
    juce::Component content;
    content.setSize(120, 80);
    content.setWantsKeyboardFocus(true);
    const auto area = opener.getScreenBounds();
    QuickModal modal(content, area, nullptr, clock.hook());
    EXPECT_TRUE(modal.isOnDesktop());
    EXPECT_TRUE(modal.isAlwaysOnTop());
    EXPECT_TRUE(modal.isTimerRunning());
    EXPECT_EQ(modal.getTimerInterval(), 100);
    EXPECT_EQ(modal.getBounds(), juce::Rectangle<int>(area.getCentreX() - 60, area.getBottom() + 16, 120, 80));
    modal.setVisible(true);
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return modal.isShowing(); }));
    EXPECT_FALSE(content.hasKeyboardFocus(true));

    // The tick is made by a direct call instead of waiting for the 100 ms timer, and it stops the
    // timer.
    modal.timerCallback();
    EXPECT_FALSE(modal.isTimerRunning()) << "once";
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return content.hasKeyboardFocus(true); }));
    auto& desktop = juce::Desktop::getInstance();
    // The desktop lists its components from back to front, so the last one is the front one.
    EXPECT_EQ(desktop.getComponent(desktop.getNumComponents() - 1), &modal) << "in front";
}

std::vector<juce::Component*> buttonsOf(juce::AlertWindow& window)
{
    std::vector<juce::Component*> buttons;
    // Keeps the order of the children, so buttons of two windows built with the same texts can be
    // compared by index.
    for (auto* child : window.getChildren())
        if (dynamic_cast<juce::TextButton*>(child) != nullptr)
            buttons.push_back(child);
    return buttons;
}

// Alert windows are windows from the start: on the display.
TEST(AlertWindowDisplayTest, AlertWindowsGrowBy25AndTheirButtonsMoveDownAndRight)
{
    // This test has no fixture, so it installs its own default look and feel and must clear it
    // before the local object goes.
    LookAndFeelVostrel lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
    for (int buttons = 1; buttons <= 3; ++buttons)
    {
        SCOPED_TRACE(buttons);
        // The qualified call bypasses the override and gives the unchanged window as the measure
        // for the other one.
        std::unique_ptr<juce::AlertWindow> plain(lookAndFeel.juce::LookAndFeel_V2::createAlertWindow(
            "Update", "A new version is ready.", "Install", "Later", "Never", juce::MessageBoxIconType::InfoIcon,
            buttons, nullptr));
        std::unique_ptr<juce::AlertWindow> grown(lookAndFeel.createAlertWindow(
            "Update", "A new version is ready.", "Install", "Later", "Never", juce::MessageBoxIconType::InfoIcon,
            buttons, nullptr));
        // Growing by 25 on every side moves the top left corner by -25 both ways. Button positions
        // are relative to the window, so a shift of 25 across keeps them in place on the screen,
        // and 40 down puts them 15 lower.
        EXPECT_EQ(grown->getBounds(), plain->getBounds().expanded(25));
        const auto plainButtons = buttonsOf(*plain);
        const auto grownButtons = buttonsOf(*grown);
        ASSERT_EQ(grownButtons.size(), static_cast<size_t>(buttons));
        ASSERT_EQ(plainButtons.size(), grownButtons.size());
        for (size_t i = 0; i < grownButtons.size(); ++i)
            EXPECT_EQ(grownButtons[i]->getPosition(), plainButtons[i]->getPosition().translated(25, 40));
    }
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::widgets
