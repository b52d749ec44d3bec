/*
 * Builds call-out boxes round a content component and checks their size, place, outline and hit
 * area, then takes the callback that owns a box through its ways of closing. The geometry tests
 * use a fixed 800 x 600 parent, so each expected position can be worked out from the target, the
 * content size, the border and the margin. In the callback tests the box and content are gone by
 * the time the outcome is read, so a shared record and a safe pointer report it. Closing is
 * posted, hence the pumping before each verdict.
 */
#include "editor/widgets/CustomCallOutBox.h"

#include "ChangeMessageCounter.h"
#include "FamilyLookAndFeelTest.h"
#include "PixelProbe.h"
#include "PopupProbes.h"

#include <linqora/testing/MessagePump.h>

#include <gtest/gtest.h>

#include <vector>

namespace linqora::widgets
{
namespace
{
using testing::ChangeMessageCounter;
using testing::ContentRecord;
using testing::FakeForeground;
using testing::ProbeContent;

// The corner points of a path, in order (its curves have none here).
std::vector<juce::Point<float>> cornersOf(const juce::Path& path)
{
    std::vector<juce::Point<float>> points;
    // `next()` has to run before the element's type and coordinates are read, so it stands in the
    // loop condition.
    for (juce::Path::Iterator it(path); it.next();)
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            points.emplace_back(it.x1, it.y1);
    return points;
}

class CustomCallOutBoxTest : public testing::FamilyLookAndFeelTest
{
protected:
    void SetUp() override
    {
        FamilyLookAndFeelTest::SetUp();
        parent.setBounds(0, 0, 800, 600);
    }

    // Both outlive the boxes, which are locals of the tests and hold on to these by reference or
    // pointer.
    juce::Component parent;
    juce::Component content;
};

TEST_F(CustomCallOutBoxTest, TheBoxHoldsTheContentWithBorderAndMarginAndPointsAtTheTargetBelowIt)
{
    content.setSize(200, 100);
    const juce::Rectangle<int> target(300, 100, 60, 20);
    CustomCallOutBox box(content, target, &parent);

    EXPECT_EQ(box.getBorderSize(), 20);
    // On each side come 20 of border and 4 of margin: 200 + 2 x 24 = 248 and 100 + 2 x 24 = 148,
    // with the content at 24.
    EXPECT_EQ(box.getWidth(), 248);
    EXPECT_EQ(box.getHeight(), 148);
    EXPECT_EQ(content.getPosition(), juce::Point<int>(24, 24));
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.getParentComponent(), &parent);

    // Room everywhere: below the target, centred on it, the arrow at the
    // target's bottom centre and its tip (border - arrow) into the box.
    EXPECT_EQ(box.getTargetPoint(), juce::Point<float>(330.0f, 120.0f));
    EXPECT_EQ(box.getPosition(), juce::Point<int>(330 - 124, 120 - 4));

    // The bubble is the content grown by the margin, with its arrow up.
    const auto bounds = box.getOutline().getBounds();
    // The body lies one border in from the edges, 20 to 228 across and down to 128. The arrow is
    // 16 long, so its tip is at 20 - 16 = 4.
    EXPECT_FLOAT_EQ(bounds.getX(), 20.0f);
    EXPECT_FLOAT_EQ(bounds.getRight(), 228.0f);
    EXPECT_FLOAT_EQ(bounds.getBottom(), 128.0f);
    EXPECT_FLOAT_EQ(bounds.getY(), 4.0f) << "the arrow's tip";

    // The outline is the hit area: the bubble and its arrow, not the corners.
    EXPECT_TRUE(box.hitTest(124, 74));
    EXPECT_TRUE(box.hitTest(124, 8)) << "inside the arrow";
    EXPECT_FALSE(box.hitTest(100, 8)) << "beside the arrow";
    EXPECT_FALSE(box.hitTest(5, 5));
    EXPECT_FALSE(box.hitTest(124, 140)) << "below the bubble";
}

TEST_F(CustomCallOutBoxTest, NearTheBottomTheBoxGoesAboveWithTheArrowAtTheTargetsTopCentre)
{
    content.setSize(200, 100);
    // Below this target the box would run from 580 - 4 = 576 to 724, past the parent's height of
    // 600, so it has to go above.
    const juce::Rectangle<int> target(300, 560, 60, 20);
    CustomCallOutBox box(content, target, &parent);

    EXPECT_EQ(box.getTargetPoint(), juce::Point<float>(330.0f, 560.0f));
    EXPECT_EQ(box.getBottom(), 560 + 4);
    EXPECT_EQ(box.getX(), 330 - 124);
    const auto bounds = box.getOutline().getBounds();
    EXPECT_FLOAT_EQ(bounds.getY(), 20.0f);
    // Mirrored from the case below the target: the body ends at 128 and the arrow adds 16.
    EXPECT_FLOAT_EQ(bounds.getBottom(), 144.0f) << "the arrow points down at the target";
    EXPECT_TRUE(box.hitTest(124, 138));
    EXPECT_FALSE(box.hitTest(100, 138));
}

TEST_F(CustomCallOutBoxTest, AScaledContentScalesBorderMarginAndArrow)
{
    content.setSize(200, 100);
    content.setTransform(juce::AffineTransform::scale(1.5f));
    const juce::Rectangle<int> target(300, 100, 60, 20);
    CustomCallOutBox box(content, target, &parent);

    EXPECT_FLOAT_EQ(box.getContentScale(), 1.5f);
    // 300 x 150 seen, grown by 2 x (30 + 6).
    EXPECT_EQ(box.getWidth(), 372);
    EXPECT_EQ(box.getHeight(), 222);
    EXPECT_EQ(content.getPosition(), juce::Point<int>(24, 24)) << "placed unscaled; the transform moves its picture";
    const auto seen = box.getLocalArea(&content, content.getLocalBounds().toFloat());
    // `getLocalArea` applies the transform: the position 24 becomes 36, which is the scaled border
    // of 30 plus the scaled margin of 6.
    EXPECT_EQ(seen, juce::Rectangle<float>(36.0f, 36.0f, 300.0f, 150.0f));

    const auto body = box.getOutline().getBounds();
    EXPECT_FLOAT_EQ(seen.getX() - body.getX(), 6.0f);
    EXPECT_FLOAT_EQ(body.getRight() - seen.getRight(), 6.0f);
    EXPECT_FLOAT_EQ(body.getBottom() - seen.getBottom(), 6.0f);

    // The arrow's base corners sit on the body's top edge, 16.8 either side
    // of the tip.
    const auto tip = box.getTargetPoint() - box.getPosition().toFloat();
    // Keeps the corner points that lie on the body's top edge and within 30 px of the tip; the
    // distance limit leaves out the ends of that edge. The checks below rely on the path running
    // from left to right, so that the first point is the left one.
    std::vector<float> baseXs;
    for (const auto& point : cornersOf(box.getOutline()))
        if (std::abs(point.y - (seen.getY() - 6.0f)) < 0.01f && std::abs(point.x - tip.x) < 30.0f)
            baseXs.push_back(point.x);
    ASSERT_EQ(baseXs.size(), 2u);
    EXPECT_NEAR(tip.x - baseXs[0], 16.8f, 0.01f);
    EXPECT_NEAR(baseXs[1] - tip.x, 16.8f, 0.01f);
}

TEST_F(CustomCallOutBoxTest, ContentThatGrowsMovesTheBoxForTheSameTarget)
{
    content.setSize(200, 100);
    const juce::Rectangle<int> target(300, 100, 60, 20);
    CustomCallOutBox box(content, target, &parent);
    // Resizing the content is enough for the box to lay itself out again. The width becomes 300 +
    // 48 = 348, so half of it, 174, is taken from the target's centre at 330, while the top stays
    // at 116.
    content.setSize(300, 120);
    EXPECT_EQ(box.getWidth(), 348);
    EXPECT_EQ(box.getHeight(), 168);
    EXPECT_EQ(box.getPosition(), juce::Point<int>(330 - 174, 116));
    EXPECT_EQ(box.getTargetArea(), target);
}

TEST_F(CustomCallOutBoxTest, WithoutTheFamilysDrawingTheArrowIsTheBorderAndNothingIsPainted)
{
    juce::LookAndFeel_V4 plain;
    // The look is set on the parent and reaches the box through the component hierarchy.
    parent.setLookAndFeel(&plain);
    content.setSize(200, 100);
    CustomCallOutBox box(content, {300, 100, 60, 20}, &parent);
    // With a border of 16 the content sits at 16 + 4 = 20, and the width is 200 + 2 x 20 = 240.
    EXPECT_EQ(box.getBorderSize(), 16);
    EXPECT_EQ(box.getWidth(), 240);
    EXPECT_EQ(content.getPosition(), juce::Point<int>(20, 20));
    EXPECT_EQ(testing::maxAlpha(testing::snapshotOf(box)), 0);
    // `plain` ends with this test while the parent lives on in the fixture, so the parent must let
    // go of it.
    parent.setLookAndFeel(nullptr);
}

// The callback owns the box and the content; ended from any side, the modal
// manager deletes it, which deletes the box and then the content.
class CustomCallOutBoxCallbackTest : public CustomCallOutBoxTest
{
protected:
    CustomCallOutBoxCallback* open()
    {
        auto owned = std::make_unique<ProbeContent>(record, 200, 100);
        auto* probe = owned.get();
        auto* callback = new CustomCallOutBoxCallback(std::move(owned), {300, 100, 60, 20}, &parent);
        // The content needs to know its pop-up in order to record, when it is deleted, whether the
        // box went first.
        probe->popup = &callback->popup;
        box = &callback->popup;
        return callback;
    }

    // The content is deleted last, so once the record says so the box is gone too. The record is
    // shared and can still be read then.
    bool closed() { return testsupport::pumpMessagesUntil([this] { return record->deleted; }); }

    std::shared_ptr<ContentRecord> record = std::make_shared<ContentRecord>();
    juce::Component::SafePointer<CustomCallOutBox> box;
};

TEST_F(CustomCallOutBoxCallbackTest, OpensModalAndDismissalDeletesTheBoxThenTheContent)
{
    auto* callback = open();
    EXPECT_TRUE(box->isCurrentlyModal());
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(callback->isTimerRunning());
    EXPECT_EQ(callback->getTimerInterval(), 200);
    // The watch has to be attached while the box is still modal, before the dismissal ends that
    // state.
    const auto result = testing::watchModalResult(*box);

    box->dismiss();
    EXPECT_TRUE(box->isVisible()) << "dismissal is posted";
    ASSERT_TRUE(closed());
    EXPECT_EQ(*result, 0);
    EXPECT_EQ(box, nullptr);
    EXPECT_TRUE(record->popupWasGoneFirst);
}

TEST_F(CustomCallOutBoxCallbackTest, OnlyAnotherProgramInFrontDismissesTheBox)
{
    FakeForeground foreground;
    auto* callback = open();
    for (const auto owner : {desktop::ForegroundOwner::thisProcess, desktop::ForegroundOwner::none})
    {
        foreground.owner = owner;
        // Called directly, so the test need not wait for the 200 ms timer.
        callback->timerCallback();
        // A dismissal would be posted, so the queue is emptied first; without this the checks
        // below would pass even if one were on its way.
        ASSERT_TRUE(ChangeMessageCounter::deliverPending());
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isCurrentlyModal());
        EXPECT_TRUE(box->isVisible());
    }
    foreground.owner = desktop::ForegroundOwner::otherProcess;
    callback->timerCallback();
    // The foreground owner is asked for once per callback: twice in the loop and once here.
    EXPECT_EQ(foreground.asked, 3);
    ASSERT_TRUE(closed());
    EXPECT_TRUE(record->popupWasGoneFirst);
}

TEST_F(CustomCallOutBoxCallbackTest, EscapeClosesAndOtherKeysGoOn)
{
    open();
    EXPECT_FALSE(box->keyPressed(juce::KeyPress('a')));
    // Lets a posted dismissal arrive, so that still being modal really shows the key was ignored.
    ASSERT_TRUE(ChangeMessageCounter::deliverPending());
    EXPECT_TRUE(box->isCurrentlyModal());
    box->setDismissalMouseClicksAreAlwaysConsumed(true);
    EXPECT_TRUE(box->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
    ASSERT_TRUE(closed());
}
} // namespace
} // namespace linqora::widgets
