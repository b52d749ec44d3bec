/*
 * Drives QuickModal and its callback without a window or a real wait: a component of 800 by 600 is
 * the parent, ManualClock supplies the time, and the tests call the pop-up's input, key and timer
 * handlers themselves. The content writes its deletion into a shared record, which is how a test
 * learns that a pop-up has closed and which of the two went first. Closing is asynchronous, so a
 * test acts first, then pumps messages through closed() or stillOpen(), and checks after that.
 * Placement is tested apart from this, on pop-ups built directly on the stack.
 */
#include "editor/widgets/QuickModal.h"

#include "ChangeMessageCounter.h"
#include "FamilyLookAndFeelTest.h"
#include "PixelProbe.h"
#include "PopupProbes.h"

#include "foundation/testing/ManualClock.h"

#include <linqora/testing/MessagePump.h>

#include <gtest/gtest.h>

namespace linqora::widgets
{
namespace
{
using testing::ChangeMessageCounter;
using testing::ContentRecord;
using testing::FakeForeground;
using testing::ProbeContent;

class QuickModalTest : public testing::FamilyLookAndFeelTest
{
protected:
    void SetUp() override
    {
        FamilyLookAndFeelTest::SetUp();
        parent.setBounds(0, 0, 800, 600);
        // A fixed start time makes the creation time an exact value that a test can compare, and
        // each advance() counts from it.
        clock.set(1'000'000);
    }

    QuickModalCallback* open(juce::Rectangle<int> target = {300, 100, 60, 20})
    {
        auto owned = std::make_unique<ProbeContent>(record, 120, 80);
        // The raw pointer has to be taken before the move, which leaves owned empty. The probe can
        // be told of its pop-up only afterwards, since the pop-up is a member of the callback
        // built from that content.
        auto* probe = owned.get();
        auto* callback = new QuickModalCallback(std::move(owned), target, &parent, clock.hook());
        probe->popup = &callback->popup;
        modal = &callback->popup;
        return callback;
    }

    // Waits for the content's destructor, the last trace of a closed pop-up that the test can
    // still read: the record is shared, so it outlives the content that writes to it.
    bool closed() { return testsupport::pumpMessagesUntil([this] { return record->deleted; }); }

    // Delivers what is posted and answers whether the pop-up is still open.
    bool stillOpen()
    {
        // The order matters: messages are delivered first, so that a close already posted takes
        // effect before modal is looked at. A deleted pop-up then shows as a null SafePointer, and
        // the short circuit keeps it from being dereferenced.
        return ChangeMessageCounter::deliverPending() && modal != nullptr && modal->isCurrentlyModal() &&
               modal->isVisible();
    }

    juce::Component parent;
    foundation::testing::ManualClock clock;
    std::shared_ptr<ContentRecord> record = std::make_shared<ContentRecord>();
    juce::Component::SafePointer<QuickModal> modal;
};

struct PlacementCase
{
    const char* what;
    juce::Rectangle<int> target;
    juce::Point<int> position;
    juce::Point<float> targetPoint;
};

TEST_F(QuickModalTest, ThePopupIsTheContentsSize16PxFromTheTargetOnTheSideWithRoom)
{
    // The content is 120 by 80 and the gap 16. Below the first target there is room: x = 330 - 60
    // = 270, y = 120 + 16 = 136. Under the second, 580 + 16 + 80 = 676 would pass the parent's
    // 600, so it goes above, at 464. The third would end at 710 + 120 = 830 and is pushed back to
    // x = 680, while its target point stays at 770. The fourth target fills the height, which
    // leaves the side: x = 56.
    const PlacementCase cases[] = {
        {"room below", {300, 100, 60, 20}, {330 - 60, 120 + 16}, {330.0f, 120.0f}},
        {"no room below", {300, 560, 60, 20}, {330 - 60, 560 - 16 - 80}, {330.0f, 560.0f}},
        {"at the bottom right", {740, 560, 60, 20}, {800 - 120, 560 - 16 - 80}, {770.0f, 560.0f}},
        {"a tall target on the left", {0, 0, 40, 600}, {40 + 16, 300 - 40}, {40.0f, 300.0f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        juce::Component content;
        content.setSize(120, 80);
        // Declared after the content, so it is destroyed before the content it refers to.
        QuickModal popup(content, c.target, &parent);
        EXPECT_EQ(popup.getBounds(), juce::Rectangle<int>(c.position.x, c.position.y, 120, 80));
        EXPECT_EQ(popup.getTargetPoint(), c.targetPoint);
        EXPECT_EQ(content.getPosition(), juce::Point<int>());
        // The whole pop-up is its hit area and nothing is drawn.
        EXPECT_TRUE(popup.hitTest(0, 0));
        EXPECT_TRUE(popup.hitTest(119, 79));
        EXPECT_FALSE(popup.isTimerRunning()) << "only a pop-up on the desktop brings itself to the front";
        EXPECT_EQ(testing::maxAlpha(testing::snapshotOf(popup)), 0);
    }
}

// A content drawn at an editor's scale takes the room it is shown in.
TEST_F(QuickModalTest, AScaledContentIsPlacedAndSizedAsItIsShown)
{
    struct Case
    {
        float scale;
        juce::Rectangle<int> bounds;
    };
    // The shown size decides both the size and the centring: at 0.8 the content is 96 by 64, so x
    // = 330 - 48 = 282, and at 1.5 it is 180 by 120, so x = 330 - 90 = 240.
    const Case cases[] = {
        {0.8f, {330 - 48, 120 + 16, 96, 64}},
        {1.5f, {330 - 90, 120 + 16, 180, 120}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.scale);
        juce::Component content;
        content.setSize(120, 80);
        content.setTransform(juce::AffineTransform::scale(c.scale));
        QuickModal popup(content, {300, 100, 60, 20}, &parent);
        EXPECT_EQ(popup.getBounds(), c.bounds);
        EXPECT_EQ(content.getWidth(), 120) << "the content keeps its own size";
    }
}

TEST_F(QuickModalTest, ClicksOnTheOpenerCloseOnlyAfter200MsAndAsynchronously)
{
    open();
    EXPECT_EQ(modal->getCreationTime(), 1'000'000);
    // No mouse is placed over the target here; this flag brings the attempt under the 200 ms rule
    // instead.
    modal->setDismissalMouseClicksAreAlwaysConsumed(true);

    clock.advance(200);
    modal->inputAttemptWhenModal();
    EXPECT_TRUE(stillOpen()) << "a click within the first 200 ms is ignored";

    // The limit itself still counts as too early: 200 ms is ignored, 201 ms closes.
    clock.advance(1);
    modal->inputAttemptWhenModal();
    EXPECT_TRUE(modal->isVisible()) << "closed later, so that the click is consumed";
    // Attached while the close is still pending, so the callback is in place when the modal state
    // ends. A result of 0 shows that it ran, as it starts at -1.
    const auto result = testing::watchModalResult(*modal);
    ASSERT_TRUE(closed());
    EXPECT_EQ(*result, 0);
    EXPECT_TRUE(record->popupWasGoneFirst);
}

TEST_F(QuickModalTest, EscapeWithinTheFirst200MsOnTheOpenerIsIgnoredLikeAClick)
{
    open();
    modal->setDismissalMouseClicksAreAlwaysConsumed(true);
    EXPECT_FALSE(modal->keyPressed(juce::KeyPress('x')));
    // The key is reported as used even when it is ignored, so it does not travel on to another
    // component; 'x' above is passed on.
    EXPECT_TRUE(modal->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
    EXPECT_TRUE(stillOpen());
    clock.advance(500);
    EXPECT_TRUE(modal->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
    ASSERT_TRUE(closed());
}

TEST_F(QuickModalTest, OnlyAnotherProgramInFrontDismissesThePopup)
{
    // Installed before the pop-up opens, so that its queries are counted from the start.
    FakeForeground foreground;
    auto* callback = open();
    EXPECT_EQ(callback->getTimerInterval(), 200);
    for (const auto owner : {desktop::ForegroundOwner::thisProcess, desktop::ForegroundOwner::none})
    {
        foreground.owner = owner;
        callback->timerCallback();
        EXPECT_TRUE(stillOpen());
    }
    foreground.owner = desktop::ForegroundOwner::otherProcess;
    callback->timerCallback();
    // One query for each timerCallback(): two from the loop and one for the other program.
    EXPECT_EQ(foreground.asked, 3);
    ASSERT_TRUE(closed());
    EXPECT_TRUE(record->popupWasGoneFirst);
}

TEST_F(QuickModalTest, ARectangleWidgetFillsWithItsOwnersColourAndTakesNoClicks)
{
    RectangleWidget rectangle;
    rectangle.setSize(20, 6);
    EXPECT_TRUE(rectangle.isOpaque());
    // Both start as true, so that false can come only from the call.
    bool forSelf = true;
    bool forChildren = true;
    rectangle.getInterceptsMouseClicks(forSelf, forChildren);
    EXPECT_FALSE(forSelf);
    EXPECT_FALSE(forChildren);

    // The family's look-and-feel sets none: black, as for any unknown id.
    EXPECT_EQ(testing::snapshotOf(rectangle).getPixelAt(10, 3), juce::Colour(0xff000000));
    // The colour is looked up in order: one set on the component itself wins over the
    // look-and-feel's, which wins over the black fallback.
    juce::LookAndFeel_V4 other;
    other.setColour(RectangleWidget::kColourId, juce::Colour(0xff2dbc95));
    rectangle.setLookAndFeel(&other);
    EXPECT_EQ(testing::snapshotOf(rectangle).getPixelAt(10, 3), juce::Colour(0xff2dbc95));
    rectangle.setColour(RectangleWidget::kColourId, juce::Colour(0xffdf585e));
    EXPECT_EQ(testing::snapshotOf(rectangle).getPixelAt(10, 3), juce::Colour(0xffdf585e));
    // The look-and-feel was declared after the rectangle and is destroyed first, so it has to be
    // detached while both exist.
    rectangle.setLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::widgets
