/*
 * Drives the slider widgets with made-up mouse events and values, then checks their text, layout,
 * value and pixels. The events go straight to the mouse handlers, and painted results are read
 * either from component snapshots or from an image the look-and-feel draws into directly. Single
 * pixels of such images are compared with expected colours through expectSamples. The shared
 * fixture supplies lookAndFeel. Effects that arrive through the message queue are awaited with
 * pumpMessagesUntil; the others are checked right after the call.
 */
#include "editor/widgets/BaseSlider.h"
#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/FontButton.h"
#include "editor/widgets/IconFonts.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/MixerControls.h"
#include "editor/widgets/VerticalSlider.h"
#include "linqora/testing/MessagePump.h"

#include "PixelProbe.h"
#include "FamilyLookAndFeelTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace linqora::widgets
{
namespace
{
using testing::snapshotOf;

class SlidersTest : public testing::FamilyLookAndFeelTest
{
};

// The given component is both event component and originator, so position and downAt are in its
// own coordinates. The defaults suit a press or click in place. A drag has to pass the real press
// position and true for dragged, or the event's drag offset would be measured from (0, 0).
juce::MouseEvent mouseEvent(juce::Component& component, juce::Point<float> position, juce::ModifierKeys mods,
                            int clicks = 1, juce::Point<float> downAt = {}, bool dragged = false)
{
    const auto now = juce::Time::getCurrentTime();
    // The 1.0f is the pressure; the four zeros are orientation, rotation and the two tilts. One
    // timestamp serves as both event time and press time, so the event reports a press of zero
    // length.
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position, mods, 1.0f, 0.0f, 0.0f, 0.0f,
                            0.0f, &component, &component, now, downAt, now, clicks, dragged);
}

const juce::ModifierKeys kLeft(juce::ModifierKeys::leftButtonModifier);
const juce::ModifierKeys kRight(juce::ModifierKeys::rightButtonModifier);

int distance(juce::Colour a, juce::Colour b)
{
    return testing::colourDistance(a, b);
}

// One pixel position and the colour expected there.
struct Sample
{
    int x;
    int y;
    juce::Colour colour;
};

// EXPECT_LE lets the loop go on after a mismatch, so one run reports every wrong pixel with its
// position and both colours. The limit is inclusive: a tolerance of 0 demands a distance of 0,
// while the default of 2 lets slight rounding pass.
void expectSamples(const juce::Image& image, const std::vector<Sample>& samples, int tolerance = 2)
{
    for (const auto& s : samples)
        EXPECT_LE(distance(image.getPixelAt(s.x, s.y), s.colour), tolerance)
            << "at (" << s.x << ", " << s.y << "): " << image.getPixelAt(s.x, s.y).toDisplayString(true)
            << " instead of " << s.colour.toDisplayString(true);
}

TEST_F(SlidersTest, BaseSliderTexts)
{
    // Without a formatter the fraction is cut off towards zero: 12.9 reads "12" and -0.7 reads
    // "0", not "-1".
    BaseSlider plain;
    // With 1 as first argument the text is the value divided by 256, with two decimals: 384 / 256
    // reads "1.50", 3 / 256 = 0.0117 reads "0.01" and 32512 / 256 reads "127.00".
    BaseSlider fixedPoint(1, juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
    BaseSlider formatted;
    // The formatter takes an int, so 7.8 has already become 7 when the text "#7" is built.
    formatted.valueFormatter = [](int v) { return "#" + juce::String(v); };
    OverdriveSlider drive;
    // Two rounded decimals of 1 / 256 = 0.0039 would be "0.00", but the fixed-point drive has to
    // show "0.01" for a raw 1. Zero itself still reads "0.00".
    OverdriveSlider fixedPointDrive(1);
    struct Case
    {
        // A reference lets several rows share one slider and lets the OverdriveSlider rows sit in
        // the same table as their base type.
        BaseSlider& slider;
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {plain, -0.7, "0"},          {plain, 12.9, "12"},        {plain, -64, "-64"},
        {fixedPoint, 384, "1.50"},   {fixedPoint, -384, "-1.50"}, {fixedPoint, 3, "0.01"},
        {fixedPoint, 0, "0.00"},     {fixedPoint, 32512, "127.00"}, {formatted, 7.8, "#7"},
        {drive, 64.5, "64"},         {drive, 256, "256"},
        {fixedPointDrive, 1, "0.01"}, {fixedPointDrive, 256, "1.00"}, {fixedPointDrive, 32512, "127.00"},
        {fixedPointDrive, -384, "-1.50"}, {fixedPointDrive, 0, "0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.slider.getTextFromValue(c.value), c.expected) << c.value;
}

// A right press and drag must leave the value alone in both slider classes, even after an earlier
// left press has run through the same handlers.
TEST_F(SlidersTest, RightButtonMovesNoSlider)
{
    BaseSlider base(0, juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    VerticalSlider::ExtendedSlider extended;
    extended.setSliderStyle(juce::Slider::LinearVertical);
    for (juce::Slider* slider : std::vector<juce::Slider*>{&base, &extended})
    {
        slider->setRange(0.0, 127.0, 1.0);
        // The slider needs a real size, since a vertical slider maps the mouse position to a value
        // along its height.
        slider->setSize(20, 200);
        const juce::Point<float> at(10.0f, 100.0f);
        // A left drag first, as a user would have done before.
        slider->mouseDown(mouseEvent(*slider, at, kLeft));
        slider->mouseUp(mouseEvent(*slider, at, kLeft));
        // The left click may have moved the value, so it is put back to a known 20 before the
        // right button is tried.
        slider->setValue(20.0, juce::dontSendNotification);
        // The press is at half height and the drag ends 80 px higher, near the top. Both places
        // are far from where 20 lies in 0 to 127, so a handler that reacted to either would change
        // the value.
        slider->mouseDown(mouseEvent(*slider, at, kRight));
        slider->mouseDrag(mouseEvent(*slider, at.translated(0.0f, -80.0f), kRight, 1, at, true));
        slider->mouseUp(mouseEvent(*slider, at.translated(0.0f, -80.0f), kRight, 1, at, true));
        EXPECT_EQ(slider->getValue(), 20.0);
    }
}

TEST_F(SlidersTest, VerticalSliderLayoutAndReadOut)
{
    // The fader takes ownership of the slider passed in; the test reaches it afterwards through
    // fader.slider.
    VerticalSlider fader("Level", std::make_unique<VerticalSlider::ExtendedSlider>());
    EXPECT_EQ(fader.slider->getSliderStyle(), juce::Slider::LinearVertical);
    EXPECT_EQ(fader.slider->getMaximum(), 127.0);
    EXPECT_FALSE(fader.slider->isScrollWheelEnabled());
    // This is the component name of the label, not the text it displays.
    EXPECT_EQ(fader.valueLabel.getName(), "100");
    EXPECT_EQ(fader.nameLabel.getText(), "Level");
    EXPECT_TRUE(fader.isOpaque());
    struct Case
    {
        int height;
        juce::Rectangle<int> name, slider, value;
    };
    // The name takes up to 16 px from the top, the read-out up to 24 px of what is left, and the
    // slider gets the remainder, inset by 4 px on both sides. Height 100 leaves 100 - 16 - 24 = 60
    // for the slider. Height 30 leaves 14 for the read-out and nothing for the slider, and height
    // 10 goes to the name alone. No height turns negative.
    const Case cases[] = {
        {30, {0, 0, 40, 16}, {4, 16, 32, 0}, {0, 16, 40, 14}},
        {100, {0, 0, 40, 16}, {4, 16, 32, 60}, {0, 76, 40, 24}},
        {10, {0, 0, 40, 10}, {4, 10, 32, 0}, {0, 10, 40, 0}},
    };
    for (const auto& c : cases)
    {
        fader.setSize(40, c.height);
        EXPECT_EQ(fader.nameLabel.getBounds(), c.name) << c.height;
        EXPECT_EQ(fader.slider->getBounds(), c.slider) << c.height;
        EXPECT_EQ(fader.valueLabel.getBounds(), c.value) << c.height;
    }

    int changes = 0;
    fader.slider->onValueChange = [&] { ++changes; };
    // Text set with a notification acts like an edit by the user. The slider clamps 500 to its
    // maximum of 127, while the label keeps the text as entered.
    fader.valueLabel.setText("500", juce::sendNotificationSync);
    EXPECT_EQ(fader.valueLabel.getText(), "500");
    EXPECT_EQ(fader.slider->getValue(), 127.0);
    // The slider's own change callback comes through the message queue, so the messages have to be
    // pumped before the count can be checked.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return changes == 1; }));
    // Text without a number counts as 0, and here the label is rewritten to show it.
    fader.valueLabel.setText("ab", juce::sendNotificationSync);
    EXPECT_EQ(fader.valueLabel.getText(), "0");
    EXPECT_EQ(fader.slider->getValue(), 0.0);

    // While the user holds the fader only the read-out follows the device.
    fader.setSize(40, 200);
    fader.setValue(60, juce::dontSendNotification);
    // The position is in the slider's coordinates: at 40 x 200 the slider is 32 wide and 200 - 16
    // - 24 = 160 high, so the press lands on its centre line.
    const juce::Point<float> at(16.0f, 90.0f);
    fader.slider->mouseDown(mouseEvent(*fader.slider, at, kLeft));
    // Read after the press, because pressing may itself move the thumb away from 60.
    const double held = fader.slider->getValue();
    fader.setValue(10, juce::dontSendNotification);
    EXPECT_EQ(fader.valueLabel.getText(), "10");
    EXPECT_EQ(fader.slider->getValue(), held);
    fader.slider->mouseUp(mouseEvent(*fader.slider, at, kLeft));
    // The value that was held back is not applied by the release as far as this test asks; it is
    // sent again, and now the slider takes it.
    fader.setValue(10, juce::dontSendNotification);
    EXPECT_EQ(fader.slider->getValue(), 10.0);
}

TEST_F(SlidersTest, PanSliderRectangles)
{
    PanSlider pan;
    pan.setSize(100, 20);
    EXPECT_EQ(pan.getTooltip(), "Positions the Sound in the stereo field.");
    const juce::Colour strip(0xff603134), marker(0xffdf575e), track(0xff2b2b2b), bar(0xff626262),
        thumb(0xfff0f0f0);
    struct Case
    {
        double value;
        std::vector<Sample> samples;
    };
    // x = round(96 p); at 0, p = 64/127 puts the thumb at 48 and leaves no bar.
    const Case cases[] = {
        {-64, {{1, 14, thumb}, {2, 1, marker}, {10, 14, bar}, {49, 14, bar}, {51, 14, track}, {80, 1, strip}}},
        {0, {{40, 14, track}, {49, 14, thumb}, {53, 14, track}, {49, 1, marker}, {10, 1, strip}, {60, 14, track}}},
        {63, {{40, 14, track}, {51, 14, bar}, {90, 14, bar}, {98, 14, thumb}, {98, 1, marker}, {50, 1, strip}}},
        {-32, {{24, 14, thumb}, {30, 14, bar}, {49, 14, bar}, {20, 14, track}, {5, 4, pan.backgroundColour}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        pan.setValue(c.value, juce::dontSendNotification);
        expectSamples(snapshotOf(pan), c.samples, 0);
    }
    // The slider still holds -32 from the last case, and the click is well left of the middle, so
    // only a reset can give 0.
    pan.mouseDoubleClick(mouseEvent(pan, {30.0f, 10.0f}, kLeft, 2));
    EXPECT_EQ(pan.getValue(), 0.0);
}

TEST_F(SlidersTest, VolumeSliderAndChannelButton)
{
    VolumeSlider volume;
    volume.setSize(20, 100);
    const juce::Colour track(0xff2b2b2b), level(0xff646464), handle(0xfff0f0f0);
    volume.setValue(127, juce::dontSendNotification);
    // The handle is 12 px high. At 127 it covers rows 0 to 11 with the level colour below it down
    // to row 99; at 0 it covers rows 88 to 99, leaving plain track above.
    expectSamples(snapshotOf(volume), {{10, 0, handle}, {10, 11, handle}, {10, 12, level}, {10, 99, level}}, 0);
    volume.setValue(0, juce::dontSendNotification);
    expectSamples(snapshotOf(volume), {{10, 87, track}, {10, 88, handle}, {10, 99, handle}}, 0);
    // A double-click at half height sets 100, whatever value the position would stand for.
    volume.mouseDoubleClick(mouseEvent(volume, {10.0f, 50.0f}, kLeft, 2));
    EXPECT_EQ(volume.getValue(), 100.0);

    ChannelButton mute;
    mute.setSize(20, 20);
    EXPECT_EQ(mute.getButtonText(), "M");
    expectSamples(snapshotOf(mute), {{1, 1, juce::Colour(0xff404040)}}, 0);
    mute.setToggleState(true, juce::dontSendNotification);
    expectSamples(snapshotOf(mute), {{1, 1, mute.onColour}, {18, 18, mute.onColour}}, 0);
    const auto image = snapshotOf(mute);
    // The letter is antialiased, so its exact pixels are not fixed; it is enough that more than
    // three of them come close to the light text colour.
    EXPECT_GT(testing::countPixels(image, image.getBounds(),
                                   [](juce::Colour c) { return distance(c, juce::Colour(0xfff0f0f0)) < 30; }),
              3);
}

TEST_F(SlidersTest, LinearSliderDrawing)
{
    const juce::Colour black(0xff000000), white(0xfff0f0f0), grey(0xff666666);
    // Calls the look-and-feel with explicit positions, so neither the slider's value nor its
    // bounds matter. The image is larger than the areas used, which makes drawing beyond the given
    // rectangle visible, and the black ground marks pixels left untouched.
    const auto draw = [&](juce::Slider& slider, juce::Slider::SliderStyle style, int x, int y, int w, int h,
                          float pos, float minPos = 0.0f, float maxPos = 0.0f) {
        juce::Image image(juce::Image::ARGB, 120, 140, true);
        juce::Graphics g(image);
        g.fillAll(black);
        lookAndFeel.drawLinearSlider(g, x, y, w, h, pos, minPos, maxPos, style, slider);
        return image;
    };
    VerticalSlider::ExtendedSlider fader;
    // Hue 4 sets the fader apart from a plain slider, which is drawn in hue 9.
    fader.setHue(4);
    const auto& hue4 = lookAndFeel.getHueColours(4);
    const auto& hue9 = lookAndFeel.getHueColours(9);

    // Vertical: track x 16..24 from y 19 to 122, bar from the thumb down to
    // 123, thumb 69..73.
    expectSamples(draw(fader, juce::Slider::LinearVertical, 10, 20, 20, 100, 70.0f),
                  {{20, 19, hue4.dim}, {16, 40, hue4.dim}, {23, 40, hue4.dim}, {15, 40, black}, {24, 40, black},
                   {20, 68, hue4.dim}, {20, 69, white}, {20, 72, white}, {20, 73, hue4.bright},
                   {20, 122, hue4.bright}, {20, 123, black}});
    // The highlight blends the track from dim to grey and the bar from bright to white: 0 gives
    // the pure hue, 1 the pure grey and white, 0.5 the midpoint.
    fader.changeHighlight = 1.0f;
    expectSamples(draw(fader, juce::Slider::LinearVertical, 10, 20, 20, 100, 70.0f),
                  {{20, 40, grey}, {20, 100, white}});
    fader.changeHighlight = 0.5f;
    expectSamples(draw(fader, juce::Slider::LinearVertical, 10, 20, 20, 100, 70.0f),
                  {{20, 40, hue4.dim.interpolatedWith(grey, 0.5f)}, {20, 100, hue4.bright.interpolatedWith(white, 0.5f)}});
    // Back to 0, or the checks of the hue colours below would see a blend.
    fader.changeHighlight = 0.0f;
    // Disabled, the fader keeps its colours.
    fader.setEnabled(false);
    expectSamples(draw(fader, juce::Slider::LinearVertical, 10, 20, 20, 100, 70.0f),
                  {{20, 40, hue4.dim}, {20, 100, hue4.bright}});
    fader.setEnabled(true);
    // In the bar style the fader shows only its dim track: row 71, white thumb in the vertical
    // style, and row 100, bright bar there, are both dim.
    expectSamples(draw(fader, juce::Slider::LinearBarVertical, 10, 20, 20, 100, 70.0f),
                  {{20, 40, hue4.dim}, {20, 71, hue4.dim}, {20, 100, hue4.dim}});

    // A plain slider: hue 9, unlit. Horizontal track y 6..14 from x 0 to 106;
    // the bar ends at 44, 5 px before the thumb at 49..53.
    juce::Slider plain;
    expectSamples(draw(plain, juce::Slider::LinearHorizontal, 0, 0, 100, 20, 50.0f),
                  {{20, 6, hue9.bright}, {20, 13, hue9.bright}, {20, 5, black}, {20, 14, black},
                   {43, 10, hue9.bright}, {46, 10, juce::Colour(0xff2b2b2b)}, {49, 10, white}, {52, 10, white},
                   {80, 10, juce::Colour(0xff2b2b2b)}, {105, 10, juce::Colour(0xff2b2b2b)}, {107, 10, black}});
    // The bar style fills from the left edge up to the position at 50 and paints nothing to the
    // right of it.
    expectSamples(draw(plain, juce::Slider::LinearBar, 0, 0, 100, 20, 50.0f),
                  {{20, 10, white}, {48, 10, white}, {80, 10, black}});

    // Markers of the two-value styles, and no bar.
    const auto markerFill = white.withAlpha(0.7f);
    // The marker fill is translucent, so the expected pixel is the fill laid over black: 0.7 x
    // 240, about 168 per channel.
    const auto overBlack = black.overlaidWith(markerFill);
    // The markers lie outside the selected span, beside the track: with limits 40 and 80 they are
    // found at y 38 and 82. In the horizontal case below, limits 30 and 70 put them at x 28 and
    // 72, and the pixel at position 50 shows track, not a thumb.
    expectSamples(draw(fader, juce::Slider::TwoValueVertical, 10, 20, 20, 100, 60.0f, 40.0f, 80.0f),
                  {{14, 38, overBlack}, {14, 82, overBlack}, {22, 34, hue4.dim}, {20, 100, hue4.dim}}, 4);
    expectSamples(draw(plain, juce::Slider::TwoValueHorizontal, 0, 0, 100, 20, 50.0f, 30.0f, 70.0f),
                  {{28, 16, overBlack}, {72, 16, overBlack}, {50, 10, juce::Colour(0xff2b2b2b)}}, 4);
}

TEST_F(SlidersTest, SliderTextBoxIsASmallLabelEditedOnDoubleClick)
{
    juce::Slider slider;
    // The look-and-feel hands over a raw pointer that the caller owns, hence the unique_ptr.
    std::unique_ptr<juce::Label> box(lookAndFeel.createSliderTextBox(slider));
    ASSERT_NE(dynamic_cast<SmallLabel*>(box.get()), nullptr);
    EXPECT_EQ(box->getText(), "");
    EXPECT_EQ(box->getFont().getTypefaceName(), "Grotesk Text 55");
    EXPECT_EQ(box->getJustificationType(), juce::Justification::centred);
    EXPECT_FALSE(box->isEditableOnSingleClick());
    EXPECT_TRUE(box->isEditableOnDoubleClick());
    // Clicking elsewhere during an edit drops the typed text instead of applying it.
    EXPECT_TRUE(box->doesLossOfFocusDiscardChanges());
}

TEST_F(SlidersTest, SliderButtonsAreFontAwesomeChevrons)
{
    juce::Slider slider;
    for (const bool increment : {true, false})
    {
        SCOPED_TRACE(increment ? "increment" : "decrement");
        std::unique_ptr<juce::Button> button(lookAndFeel.createSliderButton(slider, increment));
        auto* font = dynamic_cast<FontButton*>(button.get());
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->getButtonText(), juce::String::charToString(increment ? 0xF077 : 0xF078));
        // The next check calls iconFont, so the test stops here if it is not set.
        ASSERT_TRUE(font->iconFont);
        EXPECT_EQ(font->iconFont(12.0f).getTypefaceName(), getFontAwesome(12.0f).getTypefaceName());
    }

    // A slider with buttons gets them from the look-and-feel, and owns them.
    juce::Slider withButtons(juce::Slider::IncDecButtons, juce::Slider::TextBoxLeft);
    withButtons.setLookAndFeel(&lookAndFeel);
    withButtons.setBounds(0, 0, 80, 24);
    int found = 0;
    for (auto* child : withButtons.getChildren())
        found += dynamic_cast<FontButton*>(child) != nullptr ? 1 : 0;
    EXPECT_EQ(found, 2);
    // The slider does not own the look-and-feel, so the pointer is cleared once the check is done.
    withButtons.setLookAndFeel(nullptr);
}

TEST_F(SlidersTest, WheelPreferenceReachesSlidersAndFaders)
{
    juce::Value preference(false);
    BaseSlider slider;
    VerticalSlider fader("f", std::make_unique<VerticalSlider::ExtendedSlider>());
    slider.referToValue(preference);
    fader.referToValue(preference);
    EXPECT_FALSE(slider.isScrollWheelEnabled());
    EXPECT_FALSE(fader.slider->isScrollWheelEnabled());
    // A juce::Value tells its listeners of a change asynchronously, so the new setting shows only
    // after messages are pumped. The initial false was already in force right after referToValue.
    preference = true;
    EXPECT_TRUE(testsupport::pumpMessagesUntil(
        [&] { return slider.isScrollWheelEnabled() && fader.slider->isScrollWheelEnabled(); }));
}
} // namespace
} // namespace linqora::widgets
