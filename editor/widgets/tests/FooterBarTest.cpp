/*
 * Drives a FooterBar through its layout, painting, notifications, hover text and logo link. The
 * fixture gives it a real NotificationManager on a hand-driven timer; a posted notification
 * reaches the footer through change messages, which rebuild the row of buttons and show the
 * selected notification with its answers. An answer goes back through the notification, completes
 * its future and removes its button with the next rebuild. Messages and triggered clicks are
 * queued, so a test calls deliver before it looks at their effect. Hovering is played through
 * underMouse and direct calls of timerCallback.
 */
#include "editor/widgets/FooterBar.h"

#include "foundation/SharedStateIdentifiers.h"
#include "foundation/testing/ManualClock.h"
#include "platform/desktop/UrlOpener.h"

#include "ChangeMessageCounter.h"
#include "FamilyLookAndFeelTest.h"
#include "MouseEvents.h"
#include "PixelProbe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace linqora::widgets
{
namespace
{
using foundation::Notification;
using testing::ChangeMessageCounter;
using testing::colourDistance;
using testing::snapshotOf;

// A footer on a manager whose poll only a test could move: the notifications'
// state changes come from the tests alone.
class FooterBarTest : public testing::FamilyLookAndFeelTest
{
protected:
    // Stores the future the manager hands back, in posting order, and returns the notification for
    // later comparison. The text is captured by value, so it does not depend on the caller's
    // string.
    std::shared_ptr<Notification> post(const juce::String& text, int level, std::vector<Notification::Response> buttons,
                                       Notification::ResponseCallback callback = {})
    {
        auto notification = std::make_shared<Notification>([text] { return text; }, level, std::move(buttons), false,
                                                            Notification::TimerFunction{}, std::move(callback));
        futures.push_back(manager.postNotification(notification));
        return notification;
    }

    // Change messages and posted clicks are delivered in order, so one marker
    // behind them sees them all handled.
    static void deliver() { ASSERT_TRUE(ChangeMessageCounter::deliverPending()); }

    // Finds the first button that is toggled on; -1 means that none is selected.
    int selectedIndex() const
    {
        for (size_t i = 0; i < footer->notificationButtons.size(); ++i)
            if (footer->notificationButtons[i]->getToggleState())
                return static_cast<int>(i);
        return -1;
    }

    // Callers use how many buttons are shown. The order here is the container's, not the one the
    // question asked for.
    std::vector<const ActionButton*> visibleResponses() const
    {
        std::vector<const ActionButton*> shown;
        for (auto& [response, button] : footer->notificationComponent.responseButtons)
            if (button.isVisible())
                shown.push_back(&button);
        return shown;
    }

    // Looks the button up by the answer's number, so it can be reached whether or not it is
    // visible.
    ActionButton& response(Notification::Response id)
    {
        return footer->notificationComponent.responseButtons.at(static_cast<int>(id));
    }

    // The order of these members matters: they are built from the top and destroyed from the
    // bottom. The manager needs the timer's hooks, and the footer uses the manager and underMouse,
    // so the footer comes last and is the first to go.
    foundation::testing::ManualTimer pollTimer;
    foundation::NotificationManager manager{pollTimer.hooks()};
    std::vector<std::shared_ptr<std::future<Notification::Response>>> futures;
    // Read by the footer's callback at the time of the call, so a test can change it after the
    // footer is built.
    juce::Component* underMouse = nullptr;
    std::unique_ptr<FooterBar> footer = std::make_unique<FooterBar>(manager, [this] { return underMouse; });
};

TEST_F(FooterBarTest, LayoutFromTheRightLeavesNoNotificationAreaAt400Wide)
{
    footer->setSize(400, 24);
    // From the right come a 24 px margin, 112 px of logo and 100 px of version text: the logo
    // starts at 400 - 136 = 264 and the version at 164.
    EXPECT_EQ(footer->logo->getBounds(), juce::Rectangle<int>(264, 0, 112, 24));
    EXPECT_EQ(footer->versionLabel.getBounds(), juce::Rectangle<int>(164, 0, 100, 24));
    // By the sum worked out for the wide footer, 400 - 136 - 100 - 108 - 12 = 44 px are free. That
    // is less than the 80 that stay empty, so the width ends at 0 and not below it.
    EXPECT_EQ(footer->notificationComponent.getBounds(), juce::Rectangle<int>(12, 0, 0, 24));
    EXPECT_EQ(footer->statusLabel.getBounds(), juce::Rectangle<int>(12, 4, 0, 20));
}

TEST_F(FooterBarTest, LayoutOfAWideFooterWithTwoNotificationsAndOfATinyOne)
{
    post("first", Notification::Info, {Notification::Ok});
    post("second", Notification::Error, {Notification::Ok});
    deliver();
    footer->setSize(1000, 24);
    ASSERT_EQ(footer->notificationButtons.size(), 2u);
    // Buttons are 52 px wide with 4 px between them, so the second starts at 12 + 52 + 4 = 68.
    EXPECT_EQ(footer->notificationButtons[0]->getBounds(), juce::Rectangle<int>(12, 4, 52, 12));
    EXPECT_EQ(footer->notificationButtons[1]->getBounds(), juce::Rectangle<int>(68, 4, 52, 12));
    // 1000 - 136 - 100 - 108 - 12 = 644 free, of which 80 stay empty.
    EXPECT_EQ(footer->notificationComponent.getBounds(), juce::Rectangle<int>(12, 0, 564, 24));
    EXPECT_EQ(footer->statusLabel.getBounds(), juce::Rectangle<int>(12, 4, 564, 20));

    // Narrower than the logo's strip: nothing is given more than there is.
    footer->setSize(100, 10);
    // 100 - 24 = 76 px is less than the logo's usual 112; it takes them all and the version is
    // left without width.
    EXPECT_EQ(footer->logo->getBounds(), juce::Rectangle<int>(0, 0, 76, 10));
    EXPECT_EQ(footer->versionLabel.getWidth(), 0);
    // Both areas rest on the footer's bottom edge, -6 + 16 = 10 and -2 + 12 = 10, so in a footer
    // this low they begin above its top.
    EXPECT_EQ(footer->notificationComponent.getBounds(), juce::Rectangle<int>(0, -6, 0, 16));
    EXPECT_EQ(footer->statusLabel.getBounds(), juce::Rectangle<int>(0, -2, 0, 12));
}

TEST_F(FooterBarTest, ShowsTheVersionAndPaintsItsStrip)
{
    EXPECT_EQ(footer->versionLabel.getText(), "Version 2.25.3");
    EXPECT_EQ(footer->versionLabel.getFont().getTypefaceName(), "Grotesk Text 45");
    EXPECT_EQ(footer->versionLabel.getJustificationType(), juce::Justification::centred);
    EXPECT_EQ(footer->statusLabel.getFont().getTypefaceName(), "Grotesk Text 55");
    // Starts as true, so a false below must come from the call. The status label lies over the
    // notification area and has to let clicks through to it.
    bool self = true, children = true;
    footer->statusLabel.getInterceptsMouseClicks(self, children);
    EXPECT_FALSE(self);
    // The hover text is refreshed once a second; later tests call timerCallback themselves and
    // need not wait.
    EXPECT_TRUE(footer->isTimerRunning());
    EXPECT_EQ(footer->getTimerInterval(), 1000);

    footer->setSize(400, 24);
    const auto image = snapshotOf(*footer);
    // The first sample is on the line along the top edge, the second in the 12 px left margin,
    // where no child covers the background.
    EXPECT_LE(colourDistance(image.getPixelAt(200, 0), juce::Colour(0xff646464)), 2);
    EXPECT_LE(colourDistance(image.getPixelAt(5, 12), juce::Colour(0xff2b2b2b)), 2);
}

TEST_F(FooterBarTest, RebuildsKeepTheSelectedButtonByIndexAndFallBackToTheFirst)
{
    auto a = post("a", Notification::Info, {Notification::Ok});
    auto b = post("b", Notification::Warning, {Notification::Ok});
    deliver();
    ASSERT_EQ(footer->notificationButtons.size(), 2u);
    // Nothing has been clicked yet, so the one posted first is selected.
    EXPECT_EQ(selectedIndex(), 0);
    EXPECT_EQ(footer->notificationComponent.currentNotification, a);

    // triggerClick queues the click, so the selection changes during deliver and not before.
    footer->notificationButtons[1]->triggerClick();
    deliver();
    EXPECT_EQ(selectedIndex(), 1);
    EXPECT_EQ(footer->notificationComponent.currentNotification, b);
    EXPECT_EQ(footer->notificationComponent.textLabel.getText(), "b");

    // The new one is added at the end and the row is rebuilt; index 1 still means b.
    auto c = post("c", Notification::Info, {Notification::Ok});
    deliver();
    ASSERT_EQ(footer->notificationButtons.size(), 3u);
    EXPECT_EQ(selectedIndex(), 1);
    EXPECT_EQ(footer->notificationComponent.currentNotification, b);

    // The selected one is answered: index 1 now holds c.
    response(Notification::Ok).triggerClick();
    deliver();
    ASSERT_EQ(footer->notificationButtons.size(), 2u);
    EXPECT_EQ(selectedIndex(), 1);
    EXPECT_EQ(footer->notificationComponent.currentNotification, c);

    // Answered again: index 1 is gone, the first remaining one is selected.
    response(Notification::Ok).triggerClick();
    deliver();
    ASSERT_EQ(footer->notificationButtons.size(), 1u);
    EXPECT_EQ(selectedIndex(), 0);
    EXPECT_EQ(footer->notificationComponent.currentNotification, a);

    // Answering the last one empties the display: no current notification, no text and no visible
    // answers.
    response(Notification::Ok).triggerClick();
    deliver();
    EXPECT_TRUE(footer->notificationButtons.empty());
    EXPECT_EQ(footer->notificationComponent.currentNotification, nullptr);
    EXPECT_TRUE(footer->notificationComponent.textLabel.getText().isEmpty());
    EXPECT_TRUE(visibleResponses().empty());
}

TEST_F(FooterBarTest, AQuestionOffersItsAnswersInItsOwnOrderRightOfItsText)
{
    footer->setSize(1000, 24);
    // With both orders tried, a footer that placed its answers in a fixed order would fail in one
    // of the rounds.
    for (const auto& order : {std::vector{Notification::Yes, Notification::No},
                             std::vector{Notification::No, Notification::Yes}})
    {
        SCOPED_TRACE(order.front());
        auto question = post("Use the unit's settings?", Notification::Question, order);
        deliver();
        ASSERT_EQ(footer->notificationComponent.currentNotification, question);
        const auto shown = visibleResponses();
        ASSERT_EQ(shown.size(), 2u);
        // Picked by the question's own order, so first is Yes in one round and No in the other.
        auto& first = response(order[0]);
        auto& second = response(order[1]);
        EXPECT_TRUE(first.isVisible());
        EXPECT_TRUE(second.isVisible());
        EXPECT_EQ(response(Notification::Yes).getButtonText(), "Yes");
        EXPECT_EQ(response(Notification::No).getButtonText(), "No");
        auto& label = footer->notificationComponent.textLabel;
        // Text widths are fractional and are rounded up to whole pixels; the first answer begins
        // 14 px after that.
        const int textWidth = static_cast<int>(std::ceil(label.getFont().getStringWidthFloat(label.getText())));
        EXPECT_EQ(first.getX(), textWidth + 10 + 4);
        EXPECT_GT(second.getX(), first.getRight());
        EXPECT_EQ(first.getY(), 6);
        EXPECT_EQ(first.getHeight(), 12);
        // The answers are equally wide although their captions differ in length.
        EXPECT_EQ(first.getWidth(), second.getWidth());
        EXPECT_LE(colourDistance(label.findColour(smallLabelTextColourId), juce::Colour(0xfff0f0f0)), 0);
        // Ends this question, so that the next round's is the only one left and becomes the
        // current one.
        first.triggerClick();
        deliver();
    }
}

TEST_F(FooterBarTest, AnAnswerReachesTheNotificationOnceAndEndsIt)
{
    std::vector<Notification::Response> answers;
    auto question = post("Replace?", Notification::Question, {Notification::Yes, Notification::No},
                         [&answers](Notification::Response r) { answers.push_back(r); });
    deliver();
    ASSERT_EQ(footer->notificationComponent.currentNotification, question);

    // Both clicks go straight to the handler with nothing delivered in between, so the question is
    // still on display for the second. By then it has its answer and is inactive, and the Yes is
    // dropped.
    footer->notificationComponent.buttonClicked(&response(Notification::No));
    footer->notificationComponent.buttonClicked(&response(Notification::Yes));
    EXPECT_EQ(answers, std::vector<Notification::Response>{Notification::No});
    EXPECT_FALSE(question->isActive());
    // A wait of zero asks for the state without blocking. Readiness is asserted first because get
    // would otherwise wait, and get can be called just once, since it uses up the future's value.
    ASSERT_EQ(futures.front()->wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_EQ(futures.front()->get(), Notification::No);
    deliver();
    EXPECT_TRUE(footer->notificationButtons.empty());
}

TEST_F(FooterBarTest, ClicksOnAnInactiveNotificationDoNothing)
{
    int answers = 0;
    // It is handed to the component directly and not posted to the manager, so it is displayed
    // without being active.
    auto idle = std::make_shared<Notification>([] { return juce::String("idle"); }, Notification::Error,
                                               std::vector{Notification::Ok}, false, Notification::TimerFunction{},
                                               [&answers](Notification::Response) { ++answers; });
    footer->notificationComponent.showNotification(idle);
    EXPECT_TRUE(response(Notification::Ok).isVisible());
    EXPECT_LE(colourDistance(footer->notificationComponent.textLabel.findColour(smallLabelTextColourId),
                             juce::Colour(0xffdf575d)),
              0);
    footer->notificationComponent.buttonClicked(&response(Notification::Ok));
    EXPECT_EQ(answers, 0);

    // A click with no notification on display has to be ignored as well.
    footer->notificationComponent.showNotification({});
    footer->notificationComponent.buttonClicked(&response(Notification::Ok));
    EXPECT_EQ(answers, 0);
}

TEST_F(FooterBarTest, AnUpdateMessageOnlyRefreshesTheShownText)
{
    juce::String text = "Buffer size 128";
    // Captures the string by reference, so changing it changes what the notification reports
    // without posting another one.
    auto notification = std::make_shared<Notification>([&text] { return text; }, Notification::Warning,
                                                       std::vector{Notification::Dismiss}, false);
    futures.push_back(manager.postNotification(notification));
    deliver();
    ASSERT_EQ(footer->notificationButtons.size(), 1u);
    // Kept to compare identities. A rebuild replaces the button objects, so the pointer must not
    // be dereferenced after one.
    const auto* button = footer->notificationButtons[0].get();

    text = "Buffer size 256";
    // With this id the text is read again while the row of buttons stays as it is.
    notification->sendChangeMessage(foundation::ids::UpdateNotification);
    deliver();
    EXPECT_EQ(footer->notificationComponent.textLabel.getText(), "Buffer size 256");
    ASSERT_EQ(footer->notificationButtons.size(), 1u);
    EXPECT_EQ(footer->notificationButtons[0].get(), button); // not rebuilt

    // Any other message rebuilds.
    notification->sendChangeMessage(foundation::ids::ActivateNotification);
    deliver();
    // A new button may be placed at the old one's address, so comparing pointers could not show
    // the rebuild. What has to hold after it is one button and the same current notification.
    ASSERT_EQ(footer->notificationButtons.size(), 1u);
    EXPECT_EQ(footer->notificationComponent.currentNotification, notification);
}

TEST_F(FooterBarTest, TheStatusLineShowsTheHoveredTooltipOnlyWhileNothingIsPending)
{
    juce::Label withTooltip;
    withTooltip.setTooltip("Cutoff frequency");
    juce::Label withoutTooltip;
    juce::Component plain;
    // Looks the colour up at each call. The label covers the notification area, so while it is
    // empty its background has to be transparent.
    auto background = [this] { return footer->statusLabel.findColour(smallLabelBackgroundColourId); };

    underMouse = &withTooltip;
    footer->timerCallback();
    EXPECT_EQ(footer->statusLabel.getText(), "Cutoff frequency");
    EXPECT_EQ(background(), juce::Colour(0xff2b2b2b));

    // Three ways of having nothing to show: a label whose tooltip is empty, a component that
    // offers no tooltips, and no component at all. The casts give the entries one common type,
    // which a braced list in a range-for needs.
    for (juce::Component* other : {static_cast<juce::Component*>(&withoutTooltip), &plain,
                                   static_cast<juce::Component*>(nullptr)})
    {
        // Brings the tooltip up first, so the empty text afterwards shows that it was cleared.
        underMouse = &withTooltip;
        footer->timerCallback();
        underMouse = other;
        footer->timerCallback();
        EXPECT_TRUE(footer->statusLabel.getText().isEmpty());
        EXPECT_EQ(background(), juce::Colour(0x00000000));
    }

    underMouse = &withTooltip;
    // The mouse stays on the label with the tooltip, so the pending notification alone is what
    // empties the line.
    post("pending", Notification::Info, {Notification::Ok});
    deliver();
    footer->timerCallback();
    EXPECT_TRUE(footer->statusLabel.getText().isEmpty());
    EXPECT_EQ(background(), juce::Colour(0x00000000));
}

TEST_F(FooterBarTest, NotificationButtonsShowTheirKind)
{
    struct Case
    {
        int kind;
        const char* caption;
        juce::uint32 colour;
        // The fill while the button is toggled on. Warning and Info change to the lighter grey
        // then, while Error and Question keep their colour.
        juce::uint32 onFill;
        juce::uint32 outline;
    };
    // Kind 9 matches none of the four rows above it: its caption is empty and its colours are
    // those of Info.
    const Case cases[] = {
        {Notification::Error, "Error", 0xffdf575d, 0xffdf575d, 0xffdf575d},
        {Notification::Question, "Question", 0xfff0f0f0, 0xfff0f0f0, 0xff646464},
        {Notification::Warning, "Warning", 0xff646464, 0xfff0f0f0, 0xff646464},
        {Notification::Info, "Info", 0xff646464, 0xfff0f0f0, 0xff646464},
        {9, "", 0xff646464, 0xfff0f0f0, 0xff646464},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        auto notification = std::make_shared<Notification>(juce::String("x"), c.kind, std::vector{Notification::Ok}, false);
        ShowNotificationButton button(notification, footer.get());
        button.setSize(52, 12);
        EXPECT_EQ(button.getName(), "Notification");
        EXPECT_EQ(button.getRadioGroupId(), 1);
        EXPECT_TRUE(button.getClickingTogglesState());
        EXPECT_EQ(button.colour, c.colour);
        EXPECT_EQ(ShowNotificationButton::kindCaption(c.kind), c.caption);

        // The image starts out transparent, so alpha 0 at (2, 6) shows that a button that is off
        // paints no fill there.
        juce::Image off(juce::Image::ARGB, 52, 12, true);
        {
            // The Graphics lives in a block of its own, so drawing is finished before the pixels
            // are read.
            juce::Graphics g(off);
            button.paintButton(g, false, false);
        }
        EXPECT_LE(colourDistance(off.getPixelAt(26, 0), juce::Colour(c.outline)), 2);
        EXPECT_EQ(off.getPixelAt(2, 6).getAlpha(), 0);

        juce::Image over(juce::Image::ARGB, 52, 12, true);
        {
            juce::Graphics g(over);
            button.paintButton(g, true, false);
        }
        const juce::Colour base(c.colour);
        // Two sevenths of the way to white per channel, which is what juce's brighter() does at
        // its default 0.4, as 1 / 1.4 = 5 / 7. Grey 100 becomes 255 - 155 * 5 / 7 = 145 in whole
        // numbers.
        const juce::Colour bright(static_cast<juce::uint8>(255 - (255 - base.getRed()) * 5 / 7),
                                  static_cast<juce::uint8>(255 - (255 - base.getGreen()) * 5 / 7),
                                  static_cast<juce::uint8>(255 - (255 - base.getBlue()) * 5 / 7));
        EXPECT_LE(colourDistance(over.getPixelAt(2, 6), bright), 1);

        // dontSendNotification switches the state without telling listeners, so the painting is
        // tested apart from any selection.
        button.setToggleState(true, juce::dontSendNotification);
        juce::Image on(juce::Image::ARGB, 52, 12, true);
        {
            juce::Graphics g(on);
            button.paintButton(g, false, false);
        }
        EXPECT_LE(colourDistance(on.getPixelAt(2, 6), juce::Colour(c.onFill)), 1);
    }
}

TEST_F(FooterBarTest, TheLogoOpensTheMakersAddress)
{
    std::vector<std::string> opened;
    // Takes the place of the real opener for this scope and records the address, so the test
    // starts no browser. It writes to opened by reference, so opened is declared before it and
    // outlives it.
    const desktop::ScopedUrlOpener opener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // Gives the logo its 112 x 24 px, so that the point (10, 10) lies inside it.
    footer->setSize(400, 24);
    auto& logo = *footer->logo;
    logo.mouseUp(testing::mouseAt(logo, {10.0f, 10.0f}, {10.0f, 10.0f}, false));
    EXPECT_EQ(opened, std::vector<std::string>{"https://www.vostrel.example/"});
}

} // namespace
} // namespace linqora::widgets
