/*
 * Tests the small FM widgets one by one, without a panel or parameters behind them. Geometry is
 * compared with numbers worked out by hand, painting is checked by reading single pixels or
 * counting those of one colour, and behaviour is driven by queued clicks or hand-made mouse
 * events. No look-and-feel is set on the widgets, and the colours expected are those of palette
 * entry 9.
 */
#include "models/marrowin/editor/fm/FmWidgets.h"

#include "models/marrowin/editor/fm/tests/FmTesting.h"

#include "linqora/testing/MessagePump.h"

#include <gtest/gtest.h>

#include <vector>

namespace linqora::marrowin::gui_widgets
{
namespace
{
using namespace marrowin::testing;

// Takes the first point of each path element. For a move or a straight line that is its end point,
// but for a curve it would be a control point, so this suits paths of straight lines only.
std::vector<juce::Point<float>> cornersOf(const juce::Path& path)
{
    std::vector<juce::Point<float>> points;
    for (juce::Path::Iterator it(path); it.next();)
        points.emplace_back(it.x1, it.y1);
    return points;
}

// The three corners are expected in drawing order, from the top over the tip to the bottom, which
// tells a right chevron from a left one.
TEST(AlgorithmArrowButtonTest, TheChevronSpansTheButtonLessTwoPixelsAndDegeneratesWhenTiny)
{
    using P = juce::Point<float>;
    struct Case
    {
        int w, h;
        bool right;
        std::vector<P> corners;
    };
    // For 16 x 28 the sides lie at 2 and 16 - 2 = 14, the tip at half height, 14, and the foot at
    // 28 - 2 = 26. At 3 x 1 the far edges would be 1 and -1; they are held at 2, so the chevron
    // shrinks to a point and never turns inside out.
    const Case cases[] = {
        {16, 28, true, {P(2, 2), P(14, 14), P(2, 26)}},
        {16, 28, false, {P(14, 2), P(2, 14), P(14, 26)}},
        {4, 4, true, {P(2, 2), P(2, 2), P(2, 2)}},
        {3, 1, false, {P(2, 2), P(2, 2), P(2, 2)}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cornersOf(AlgorithmArrowButton::makeChevron(c.w, c.h, c.right)), c.corners) << c.w << "x" << c.h;

    AlgorithmArrowButton arrow(true);
    EXPECT_EQ(arrow.getName(), "Arrow");
    EXPECT_EQ(arrow.hue, 9);
    EXPECT_TRUE(arrow.isOpaque());
    arrow.setSize(16, 28);
    const auto& colours = paletteEntry(9);
    // paintButton is called directly, so the pressed state is simply passed in and no mouse is
    // needed. The leg from (2, 2) to (14, 14) has its middle at (8, 8), and (12, 2) is clear of
    // it.
    for (const bool down : {false, true})
    {
        juce::Image image(juce::Image::ARGB, 16, 28, true);
        juce::Graphics g(image);
        arrow.paintButton(g, false, down);
        EXPECT_EQ(image.getPixelAt(12, 2), colours.dark) << down;
        // On the stroke, halfway down the first leg.
        EXPECT_EQ(image.getPixelAt(8, 8), down ? colours.dim : colours.bright) << down;
    }
}

// The order of the buttons is the order of the indices, so the texts are checked by position.
TEST(PhaseResetButtonGroupTest, OffSpansTheTopAndTheOtherFourShareACentredRow)
{
    PhaseResetButtonGroup group;
    const juce::StringArray texts{"OFF", "ALL", "C", "A+B", "A+B2"};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(group.buttons[static_cast<size_t>(i)]->getButtonText(), texts[i]);
        EXPECT_TRUE(group.buttons[static_cast<size_t>(i)]->getTooltip().startsWith(
            "Sets if the operators phase are reset to start at 0 or not when they are trigged.\n"));
    }
    EXPECT_TRUE(group.buttons[3]->getTooltip().endsWith("This option resets operator A, B1, and B2"));

    struct Case
    {
        int w, h;
        juce::Rectangle<int> off, all, last;
    };
    // Four buttons of 32 make a row of 128, which starts at (174 - 128) / 2 = 23, and the last at
    // 23 + 96 = 119. OFF takes up to 20 px of height and the row is centred in the rest: 20 + (40
    // - 20) / 2 = 30. At 100 x 12 the same sums give -14 across and 12 + (0 - 20) / 2 = 2 down.
    const Case cases[] = {
        {174, 60, {0, 0, 174, 20}, {23, 30, 32, 20}, {119, 30, 32, 20}},
        // Narrower than the row: it starts left of the group and is cut.
        {100, 12, {0, 0, 100, 12}, {-14, 2, 32, 20}, {82, 2, 32, 20}},
    };
    for (const auto& c : cases)
    {
        group.setSize(c.w, c.h);
        EXPECT_EQ(group.buttons[0]->getBounds(), c.off) << c.w;
        EXPECT_EQ(group.buttons[1]->getBounds(), c.all) << c.w;
        EXPECT_EQ(group.buttons[4]->getBounds(), c.last) << c.w;
    }
}

struct ChangeCount : foundation::SafeChangeListener
{
    void changeListenerCallback(foundation::SafeChangeBroadcaster*) override { ++count; }
    int count = 0;
};

// The states come in button order, so one comparison shows both which button is lit and that the
// others are not.
std::vector<bool> litButtons(const PhaseResetButtonGroup& group)
{
    std::vector<bool> lit;
    for (const auto& button : group.buttons)
        lit.push_back(button->getToggleState());
    return lit;
}

TEST(PhaseResetButtonGroupTest, AClickLightsOnlyItsButtonAndAnnouncesIt)
{
    PhaseResetButtonGroup group;
    ChangeCount changes;
    group.addChangeListener(&changes);

    group.setSelectedIndex(0, false);
    EXPECT_EQ(litButtons(group), (std::vector<bool>{true, false, false, false, false}));

    group.buttons[3]->triggerClick();
    // The click and its announcement go through the queue; before it is emptied neither the
    // selection nor the count can be relied on.
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_EQ(group.getSelectedIndex(), 3);
    EXPECT_EQ(litButtons(group), (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(changes.count, 1);

    // A second click on the lit button keeps it lit.
    group.buttons[3]->triggerClick();
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_EQ(litButtons(group), (std::vector<bool>{false, false, false, true, false}));

    // A button of no group is ignored.
    juce::TextButton stranger;
    group.buttonClicked(&stranger);
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    // Two is one for each click: the repeated click on the lit button was announced as well, and
    // the stranger added nothing.
    EXPECT_EQ(changes.count, 2);
    EXPECT_EQ(group.getSelectedIndex(), 3);

    // A value past the five lights none.
    group.setSelectedIndex(7, false);
    EXPECT_EQ(litButtons(group), (std::vector<bool>(5, false)));
    // The listener is declared after the group and is destroyed before it, so it is taken off
    // while both still exist.
    group.removeChangeListener(&changes);
}

// The plus depends on the range and the sign together: on -64..63 the value 0 gets one and -3 does
// not, while on 0..127 no value does. A special text takes the place of the value only while the
// box is disabled.
TEST(MRIncDecSliderTest, TheTextIsTheValueTextWithAPlusOnBipolarRangesInTheEnabledColour)
{
    struct Case
    {
        double min, max, value;
        bool enabled;
        juce::String special;
        juce::String shown;
    };
    const Case cases[] = {
        {-64, 63, 0, true, "", "+v0"},
        {-64, 63, -3, true, "", "v-3"},
        {0, 127, 0, true, "", "v0"},
        {0, 127, 5, false, "", "v5"},
        {0, 127, 5, false, "INF", "INF"},
        {0, 127, 5, true, "INF", "v5"},
    };
    for (const auto& c : cases)
    {
        MRIncDecSlider slider;
        EXPECT_TRUE(slider.isOpaque());
        slider.setRange(c.min, c.max, 1);
        slider.setValue(c.value, juce::dontSendNotification);
        slider.setValueToString([](int v) { return "v" + std::to_string(v); });
        slider.setSpecialText(c.special);
        slider.setEnabled(c.enabled);
        EXPECT_EQ(slider.shownText(), c.shown) << c.shown;
    }

    // A disabled box with no special text still shows its value, in colour 2.
    const auto& colours = paletteEntry(9);
    juce::Component parent;
    MRIncDecSlider slider;
    // Broad letters put enough ink in a box of 48 px for some pixels to have the pure text colour,
    // which an exact count needs.
    slider.setValueToString([](int) { return "WWWWWWWW"; });
    parent.addAndMakeVisible(slider);
    slider.setBounds(0, 0, 48, 20);
    // Each call takes a new snapshot, so the count shows the enabled state at that moment.
    const auto colourCount = [&](juce::Colour colour) {
        const auto image = snapshotOf(slider);
        int n = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                n += image.getPixelAt(x, y) == colour ? 1 : 0;
        return n;
    };
    EXPECT_GT(colourCount(colours.bright), 0);
    // The parent is disabled, not the slider: a component counts as disabled when a parent is, and
    // the box has to follow that too.
    parent.setEnabled(false);
    EXPECT_EQ(colourCount(colours.bright), 0);
    EXPECT_GT(colourCount(colours.dim), 0);
}

TEST(LinearBarsTest, BarsStartAtTheirDefaultsAndFillTheirTrackFromTheBaseOrTheCentre)
{
    MRVolumeLinearBar volume;
    EXPECT_EQ(volume.getSliderStyle(), juce::Slider::LinearBarVertical);
    EXPECT_EQ(volume.getRange(), juce::Range<double>(0.0, 127.0));
    EXPECT_EQ(volume.getDoubleClickReturnValue(), 100.0);
    EXPECT_FALSE(volume.isScrollWheelEnabled());
    volume.setSize(32, 100);
    // The track is 8 px wide and centred: (32 - 8) / 2 = 12. A quarter of the range then fills the
    // lowest 25 of 100 px, from y 75.
    EXPECT_EQ(volume.trackArea(), juce::Rectangle<int>(12, 0, 8, 100));
    volume.setValue(127.0 * 0.25, juce::dontSendNotification);
    EXPECT_EQ(volume.filledArea(), juce::Rectangle<int>(12, 75, 8, 25));
    // Bipolar: from the middle up or down.
    volume.setRange(-64.0, 64.0, 1.0);
    // 32 of 64 is half of the upper 50 px, so the fill runs from 25 to the middle; -32 mirrors it
    // from 50 to 75.
    volume.setValue(32.0, juce::dontSendNotification);
    EXPECT_EQ(volume.filledArea(), juce::Rectangle<int>(12, 25, 8, 25));
    volume.setValue(-32.0, juce::dontSendNotification);
    EXPECT_EQ(volume.filledArea(), juce::Rectangle<int>(12, 50, 8, 25));

    MixHorizontalSlider mix;
    EXPECT_EQ(mix.getSliderStyle(), juce::Slider::LinearBar);
    EXPECT_EQ(mix.getRange(), juce::Range<double>(-64.0, 63.0));
    EXPECT_EQ(mix.getDoubleClickReturnValue(), 0.0);
    mix.setSize(120, 20);
    EXPECT_EQ(mix.trackArea(), juce::Rectangle<int>(0, 6, 120, 8));
    // Even a unipolar range fills from the centre.
    mix.setRange(0.0, 120.0, 1.0);
    // On 120 px for 0..120 the value is also the x position: 30 fills from 30 to the centre at 60,
    // and 90 from 60 to 90.
    mix.setValue(30.0, juce::dontSendNotification);
    EXPECT_EQ(mix.filledArea(), juce::Rectangle<int>(30, 6, 30, 8));
    mix.setValue(90.0, juce::dontSendNotification);
    EXPECT_EQ(mix.filledArea(), juce::Rectangle<int>(60, 6, 30, 8));

    // Taken at value 90: above the track, on its empty part and on its filled part.
    const auto image = snapshotOf(mix);
    const auto& colours = paletteEntry(9);
    EXPECT_EQ(image.getPixelAt(60, 1), colours.dark);
    EXPECT_EQ(image.getPixelAt(10, 10), colours.dim);
    EXPECT_EQ(image.getPixelAt(80, 10), colours.bright);
}

TEST(LinearBarsTest, ARightPressNeverMovesEitherBar)
{
    MRVolumeLinearBar volume;
    MixHorizontalSlider mix;
    volume.setBounds(0, 0, 32, 100);
    mix.setBounds(0, 0, 120, 20);
    volume.setValue(10.0, juce::dontSendNotification);
    mix.setValue(-10.0, juce::dontSendNotification);
    for (auto* slider : std::initializer_list<juce::Slider*>{&volume, &mix})
    {
        // The point near the top right corner stands for a high value on both bars, far from the
        // 10 and -10 they start with, so a press that took effect would show.
        const juce::Point<float> at(static_cast<float>(slider->getWidth()) - 2.0f, 2.0f);
        const auto before = slider->getValue();
        slider->mouseDown(mouseEvent(*slider, at, at, kRight));
        slider->mouseUp(mouseEvent(*slider, at, at, 0));
        EXPECT_EQ(slider->getValue(), before);
        // The same press with the left button must move the bar, which proves that the place was
        // not the reason why the right press did nothing.
        slider->mouseDown(mouseEvent(*slider, at, at, kLeft));
        slider->mouseUp(mouseEvent(*slider, at, at, 0));
        EXPECT_NE(slider->getValue(), before);
    }
}
} // namespace
} // namespace linqora::marrowin::gui_widgets
