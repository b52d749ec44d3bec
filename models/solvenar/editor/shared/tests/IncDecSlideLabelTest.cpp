/*
 * Calls the label's mouse handlers directly with made-up events and checks how a number is ranged,
 * snapped, formatted, typed, dragged, wheeled and announced. A listener counts changes and gesture
 * boundaries, and a fake pointer control records when the mouse is released from the screen's
 * edges and where it is put back. Both are shared through the fixture, and both must outlive the
 * label, because destroying it in mid-gesture still reports the end. Synchronous changes are
 * counted at once, while asynchronous ones need the message queue to run first.
 */
#include "models/solvenar/editor/shared/IncDecSlideLabel.h"
#include "models/solvenar/editor/shared/tests/SharedWidgetTesting.h"

#include "editor/components/testsupport/MenuTesting.h"
#include "linqora/testing/MessagePump.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace linqora::solvenar
{
namespace
{
using namespace testing;

struct CountingListener : IncDecSlideLabel::Listener
{
    void incDecLabelValueChanged(IncDecSlideLabel*) override { ++changes; }
    void incDecLabelDragStarted(IncDecSlideLabel*) override { ++started; }
    void incDecLabelDragEnded(IncDecSlideLabel*) override { ++ended; }
    int changes = 0;
    int started = 0;
    int ended = 0;
};

// Stands in for control of the real mouse pointer, so drags can be tested without moving it. It
// keeps every position the pointer was put back to, which lets a test check both the number of
// calls and the place.
struct FakePointer : IncDecSlideLabel::PointerControl
{
    void beginUnboundedMovement(const juce::MouseInputSource&) override { ++unbounded; }
    void endUnboundedMovement(juce::Point<float> at) override { putBack.push_back(at); }
    int unbounded = 0;
    std::vector<juce::Point<float>> putBack;
};

class IncDecSlideLabelTest : public FamilyLookAndFeelTest
{
protected:
    void SetUp() override
    {
        FamilyLookAndFeelTest::SetUp();
        label = std::make_unique<IncDecSlideLabel>();
        label->setBounds(0, 0, 80, 24);
        label->addListener(&listener);
        label->setPointerControl(&pointer);
    }
    void TearDown() override
    {
        // The label goes before the base fixture is taken down; a test that has already destroyed
        // it leaves an empty pointer here, and resetting that does nothing.
        label.reset();
        FamilyLookAndFeelTest::TearDown();
    }

    juce::String text() { return label->getTextLabel().getText(); }

    CountingListener listener;
    FakePointer pointer;
    // Declared last so that it is destroyed before the listener and pointer it refers to, and held
    // by pointer so that a test can destroy it halfway through a gesture.
    std::unique_ptr<IncDecSlideLabel> label;
};

TEST_F(IncDecSlideLabelTest, ANewLabelShowsZeroAndSevenDecimalsOverZeroToTen)
{
    EXPECT_EQ(text(), "0");
    label->setValue(1.5, juce::dontSendNotification);
    EXPECT_EQ(text(), "1.5000000");
    // Twelve lies beyond the default maximum and is held to 10.
    label->setValue(12.0, juce::dontSendNotification);
    EXPECT_EQ(label->getValue(), 10.0);
}

TEST_F(IncDecSlideLabelTest, TheIntervalSetsTheDecimalPlaces)
{
    struct Case
    {
        double interval;
        int places;
        double value;
        const char* shown;
    };
    // The places are the digits needed to write the interval: 0.25 needs two, and a continuous
    // range falls back to seven. Trailing zeros of a whole interval count below zero, -1 for 10
    // and -2 for 100, yet the text is then still written as a whole number, 30 and not 3.
    const Case cases[] = {
        {0.0, 7, 2.25, "2.2500000 V"}, {0.5, 1, 2.5, "2.5 V"},   {0.01, 2, 2.25, "2.25 V"},
        {0.25, 2, 2.25, "2.25 V"},     {1.0, 0, 3.0, "3 V"},     {10.0, -1, 30.0, "30 V"},
        {100.0, -2, 300.0, "300 V"}, {0.001, 3, 2.25, "2.250 V"},
    };
    label->setTextValueSuffix(" V");
    for (const auto& c : cases)
    {
        label->setRange(0.0, 1000.0, c.interval);
        label->setValue(c.value, juce::dontSendNotification);
        EXPECT_EQ(label->getDecimalPlaces(), c.places) << c.interval;
        EXPECT_EQ(text(), c.shown) << c.interval;
    }
}

TEST_F(IncDecSlideLabelTest, ValuesSnapFromTheMinimumAndStayInTheRange)
{
    struct Case
    {
        double minimum, maximum, interval, value, stored;
    };
    // Steps are counted from the minimum, not from zero: with minimum 1 and interval 2, 4.1 is
    // 1.55 steps up, rounds to 2 and gives 5, where counting from zero would give 4. An empty
    // range pins the value to its only point, and with a maximum below the minimum the minimum
    // wins.
    const Case cases[] = {
        {0.0, 100.0, 0.5, 3.26, 3.5},   {0.0, 100.0, 0.5, 3.24, 3.0},    {1.0, 100.0, 2.0, 4.1, 5.0},
        {0.0, 100.0, 0.5, -4.0, 0.0},   {0.0, 100.0, 0.5, 140.0, 100.0}, {0.0, 100.0, 0.0, 3.26, 3.26},
        {5.0, 5.0, 0.0, 40.0, 5.0},     {5.0, 2.0, 0.0, 3.0, 5.0},       {-10.0, 10.0, 1.0, -3.4, -3.0},
    };
    for (const auto& c : cases)
    {
        label->setRange(c.minimum, c.maximum, c.interval);
        label->setValue(c.value, juce::dontSendNotification);
        EXPECT_DOUBLE_EQ(label->getValue(), c.stored) << c.minimum << ".." << c.maximum << " by " << c.interval
                                                      << ": " << c.value;
    }
}

TEST_F(IncDecSlideLabelTest, TheSameValueAgainSendsNothingButRewritesTheText)
{
    label->setRange(0.0, 100.0, 0.5);
    label->setValue(4.0, juce::sendNotificationSync);
    EXPECT_EQ(listener.changes, 1);

    // The text is replaced behind the label's back, so that the next call has something to put
    // right even though the value stays the same.
    label->getTextLabel().setText("typed", juce::dontSendNotification);
    label->setValue(4.1, juce::sendNotificationSync);
    EXPECT_EQ(listener.changes, 1) << "4.1 snaps to the value already held";
    EXPECT_EQ(text(), "4.0");

    // Without a second argument the notification is asynchronous, unlike the calls above.
    label->setValue(7.0);
    EXPECT_EQ(listener.changes, 1) << "asynchronous: not before the loop runs";
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_EQ(listener.changes, 2);
    EXPECT_EQ(static_cast<double>(label->getValueObject().getValue()), 7.0);
}

TEST_F(IncDecSlideLabelTest, ATypedNumberIsTakenWithoutItsSuffix)
{
    label->setRange(0.0, 300.0, 0.5);
    label->setTextValueSuffix(" BPM");
    // The suffix is dropped and the number snapped: 120.3 is 240.6 steps of 0.5, which rounds to
    // 241 and gives 120.5.
    label->getTextLabel().setText("120.3 BPM", juce::sendNotificationSync);
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_EQ(label->getValue(), 120.5);
    EXPECT_EQ(text(), "120.5 BPM");
    EXPECT_EQ(listener.changes, 1);
}

// A press at (40, 12), then drags by each offset in turn, then a release.
double dragBy(IncDecSlideLabel& label, const std::vector<juce::Point<float>>& moves, juce::ModifierKeys mods)
{
    const juce::Point<float> from(40.0f, 12.0f);
    // The button is added for the press and the drags only; the release below carries just the
    // caller's modifiers, as after a real release.
    const juce::ModifierKeys pressed = mods.withFlags(juce::ModifierKeys::leftButtonModifier);
    label.mouseDown(eventAt(label, from, from, pressed));
    auto last = from;
    for (const auto& move : moves)
    {
        // Offsets count from the press and not from the previous point, so {0, -10} followed by
        // {0, -40} is a further 30 pixels and not 40.
        last = from + move;
        label.mouseDrag(eventAt(label, last, from, pressed));
    }
    label.mouseUp(eventAt(label, last, from, mods));
    return label.getValue();
}

TEST_F(IncDecSlideLabelTest, APlainDragMovesAFiveThousandthOfTheRangePerPixelBeyondTenPixels)
{
    struct Case
    {
        const char* what;
        std::vector<juce::Point<float>> moves;
        double value;
    };
    // The distance from the press is rounded before it is compared with ten: {6, -7} is 9.2 and
    // stays short, while {7, -7} is 9.9 and passes. The move that passes the threshold only sets a
    // new origin, so going on to {7, -27} counts 20 pixels, and 1000 becomes 1020.
    const Case cases[] = {
        {"nine pixels up: nothing", {{0, -9}}, 1000.0},
        {"a diagonal short of ten: nothing", {{6, -7}}, 1000.0},
        {"the ten pixels to the threshold are lost", {{0, -10}}, 1000.0},
        {"a diagonal that rounds to ten passes", {{7, -7}, {7, -27}}, 1020.0},
        {"up thirty after the threshold", {{0, -10}, {0, -40}}, 1030.0},
        {"down lowers", {{0, 10}, {0, 60}}, 950.0},
        {"clamped at the top", {{0, -10}, {0, -6000}}, 5000.0},
    };
    for (const auto& c : cases)
    {
        // A range of 5000 makes each counted pixel worth exactly 1, so the expected values can be
        // read off the moves.
        label->setRange(0.0, 5000.0, 0.0);
        label->setValue(1000.0, juce::dontSendNotification);
        EXPECT_DOUBLE_EQ(dragBy(*label, c.moves, {}), c.value) << c.what;
    }
    EXPECT_EQ(pointer.unbounded, 0) << "an absolute drag keeps the pointer";
}

TEST_F(IncDecSlideLabelTest, CtrlOrAltDragsByVelocityWithThePointerUnboundedAndPutBackOverTheLabel)
{
    const juce::ModifierKeys::Flags keys[] = {juce::ModifierKeys::ctrlModifier, juce::ModifierKeys::altModifier};
    for (const auto key : keys)
    {
        FakePointer fake;
        label->setPointerControl(&fake);
        label->setRange(0.0, 1000.0, 0.0);
        label->setValue(500.0, juce::dontSendNotification);
        // Twelve pixels down at once: 0.2 * 0.5 * (1 + sin(pi * (1.5 + 11 / 200))) of the range lower.
        const double expected = 500.0 - 1000.0 * 0.1 * (1.0 + std::sin(juce::MathConstants<double>::pi * 1.555));
        EXPECT_NEAR(dragBy(*label, {{0, 12}}, juce::ModifierKeys(key)), expected, 1e-9) << key;
        EXPECT_EQ(fake.unbounded, 1) << key;
        ASSERT_EQ(fake.putBack.size(), 1u) << key;
        // Half the label's width, at its top edge, in screen coordinates, since the pointer is put
        // back in those and not in the label's own.
        const auto centre = label->localPointToGlobal(juce::Point<float>(40.0f, 0.0f));
        EXPECT_FLOAT_EQ(fake.putBack[0].x, centre.x) << key;
        EXPECT_GE(fake.putBack[0].y, centre.y) << "within the label's drag region, its top pixel row";
        EXPECT_LE(fake.putBack[0].y, centre.y + 1.0f);
        // The fake ends with this pass of the loop, so the label must be given the fixture's
        // pointer control again before it is left with a dangling one.
        label->setPointerControl(&pointer);
    }
    // Big moves are capped at 200 pixels' speed and the value keeps to the range.
    label->setValue(500.0, juce::dontSendNotification);
    // After the first 12 pixels come six moves of 3000, each capped at a tenth of the range, or
    // 100. Together they ask for over 600 above 500, so the value must stop at 1000.
    std::vector<juce::Point<float>> fast{{0, -12}};
    for (int i = 1; i <= 6; ++i)
        fast.push_back({0.0f, -12.0f - 3000.0f * static_cast<float>(i)});
    EXPECT_EQ(dragBy(*label, fast, juce::ModifierKeys(juce::ModifierKeys::ctrlModifier)), 1000.0)
        << "a tenth of the range per capped move";
}

TEST_F(IncDecSlideLabelTest, AGestureTellsItsStartAndEndAndEachStepSynchronously)
{
    label->setRange(0.0, 5000.0, 0.0);
    label->setValue(1000.0, juce::dontSendNotification);
    // The first move only reaches the threshold; the next two give 1010 and 1020. The counts are
    // read without running the message queue, so an asynchronous notification would be missed
    // here.
    dragBy(*label, {{0, -10}, {0, -20}, {0, -30}}, {});
    EXPECT_EQ(listener.started, 1);
    EXPECT_EQ(listener.ended, 1);
    EXPECT_EQ(listener.changes, 2) << "the step at the threshold leaves the value as it was";

    // A label that goes in the middle of a gesture ends it.
    const juce::Point<float> at(40.0f, 12.0f);
    label->mouseDown(eventAt(*label, at, at, juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier)));
    EXPECT_EQ(listener.started, 2);
    // Destroying the label has to report the end, or a listener that opened something at the start
    // would never close it.
    label.reset();
    EXPECT_EQ(listener.ended, 2);
}

TEST_F(IncDecSlideLabelTest, TheWheelStepsByAtLeastTheInterval)
{
    struct Case
    {
        const char* what;
        double interval;
        float deltaX, deltaY;
        bool reversed;
        double value;
    };
    // The results fit a step of the wheel's delta times the interval, raised to at least one
    // interval: 0.1 * 1.0 becomes 1, while 3.0 * 0.5 = 1.5 stands and gives 51.5. A zero interval
    // leaves nothing to step by. Sideways movement takes over when it is the larger, with its sign
    // turned round.
    const Case cases[] = {
        {"continuous: nothing", 0.0, 0.0f, 0.1f, false, 50.0},
        {"a notch up", 1.0, 0.0f, 0.1f, false, 51.0},
        {"a notch down", 1.0, 0.0f, -0.1f, false, 49.0},
        {"reversed", 1.0, 0.0f, 0.1f, true, 49.0},
        {"sideways counts negated", 1.0, 0.2f, 0.1f, false, 49.0},
        {"a big move beyond the interval", 0.5, 0.0f, 3.0f, false, 51.5},
    };
    juce::int64 time = 1'000'000;
    for (const auto& c : cases)
    {
        label->setRange(0.0, 100.0, c.interval);
        label->setValue(50.0, juce::dontSendNotification);
        juce::MouseWheelDetails wheel{c.deltaX, c.deltaY, c.reversed, false, false};
        // Every event gets a time of its own, because two events with the same time are taken for
        // one.
        label->mouseWheelMove(eventAt(*label, {4, 4}, {4, 4}, {}, juce::Time(time += 10)), wheel);
        EXPECT_DOUBLE_EQ(label->getValue(), c.value) << c.what;
    }

    label->setRange(0.0, 100.0, 1.0);
    label->setValue(50.0, juce::dontSendNotification);
    const juce::MouseWheelDetails up{0.0f, 0.1f, false, false, false};
    const juce::Time once(time += 10);
    label->mouseWheelMove(eventAt(*label, {4, 4}, {4, 4}, {}, once), up);
    label->mouseWheelMove(eventAt(*label, {4, 4}, {4, 4}, {}, once), up);
    EXPECT_EQ(label->getValue(), 51.0) << "the same event twice counts once";
    // The time is new here, so only the held button can be the reason that the value stays.
    label->mouseWheelMove(
        eventAt(*label, {4, 4}, {4, 4}, juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), juce::Time(time += 10)),
        up);
    EXPECT_EQ(label->getValue(), 51.0) << "nothing while a button is held";
}

TEST_F(IncDecSlideLabelTest, TheRightClickMenuTogglesVelocityModeOnlyWhenEnabled)
{
    editor_components::testing::RecordingRunner runner;
    editor_components::ScopedMenuRunner scoped(runner);
    label->setRange(0.0, 100.0, 0.0);
    const auto right = juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier);
    label->mouseDown(eventAt(*label, {4, 4}, {4, 4}, right));
    EXPECT_EQ(runner.shown, 0);
    EXPECT_EQ(listener.started, 0) << "a right click starts no gesture";

    label->menuEnabled = true;
    label->mouseDown(eventAt(*label, {4, 4}, {4, 4}, right));
    ASSERT_EQ(runner.shown, 1);
    using editor_components::testing::MenuItem;
    EXPECT_EQ(editor_components::testing::menuItemsOf(runner.last),
              (std::vector<MenuItem>{{1, "Velocity-sensitive mode", true}}));
    juce::PopupMenu::MenuItemIterator item(runner.last);
    // The iterator stands before the first item until it is advanced, so this call has to come
    // before the item is read.
    ASSERT_TRUE(item.next());
    EXPECT_FALSE(item.getItem().isTicked);
    runner.answer(1);
    EXPECT_TRUE(label->isVelocityBased());

    label->mouseDown(eventAt(*label, {4, 4}, {4, 4}, right));
    juce::PopupMenu::MenuItemIterator ticked(runner.last);
    ASSERT_TRUE(ticked.next());
    EXPECT_TRUE(ticked.getItem().isTicked);
    // Zero is the result of a menu closed without a choice, and must not be taken for the toggle.
    runner.answer(0);
    EXPECT_TRUE(label->isVelocityBased()) << "a dismissed menu changes nothing";

    // Velocity mode swapped in: a plain drag now hides the pointer.
    label->setValue(50.0, juce::dontSendNotification);
    dragBy(*label, {{0, 12}}, {});
    EXPECT_EQ(pointer.unbounded, 1);

    label->mouseDown(eventAt(*label, {4, 4}, {4, 4}, right));
    // The menu is still open when its label goes, and the answer arrives afterwards. Whatever
    // handles that answer must not reach for the destroyed label.
    label.reset();
    runner.answer(1);
}

TEST_F(IncDecSlideLabelTest, Picture)
{
    Board board(300, 60);
    auto& tempo = board.add<IncDecSlideLabel>({10, 18, 120, 24});
    tempo.setRange(30.0, 300.0, 0.1);
    tempo.setTextValueSuffix(" BPM");
    tempo.setValue(120.0, juce::dontSendNotification);
    auto& volts = board.add<IncDecSlideLabel>({160, 18, 120, 24});
    volts.setRange(-10.0, 10.0, 0.01);
    volts.setTextValueSuffix(" V");
    volts.setValue(-2.5, juce::dontSendNotification);
    const auto image = writePicture(board, "inc-dec-slide-label.png");
    // Bright pixels within the first label's bounds stand for its text, so the check does not
    // depend on exact glyph shapes.
    EXPECT_GT(countPixels(image, {10, 18, 120, 24}, [](juce::Colour c) { return c.getBrightness() > 0.6f; }), 20)
        << "the text is drawn";
}
} // namespace
} // namespace linqora::solvenar
