/*
 * Checks the sliders that paint their own shapes (rings, a cube, a pointer on a blob, a fade
 * curve) and the noise the blob is built from. The drawing tests set a value silently, take a
 * snapshot and probe pixels at places worked out from the size, with accents taken from the
 * fixture's palette. Other tests compare stored points or path ends directly, where a pixel would
 * be too coarse. The last two follow values arriving through setValueFromModel(): the stored
 * value, the fading highlight, the notification and the text conversion.
 */
#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/ImprovedNoise.h"
#include "editor/widgets/LookAndFeelVostrel.h"

#include "PixelProbe.h"
#include "FamilyLookAndFeelTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace linqora::widgets
{
namespace
{
using testing::snapshotOf;

class DrawnSlidersTest : public testing::FamilyLookAndFeelTest
{
};

int distance(juce::Colour a, juce::Colour b)
{
    return testing::colourDistance(a, b);
}

// Searches the 3 x 3 block around a point, since rounding and antialiasing can shift a thin line
// by a pixel. Neighbours outside the image are skipped, so probes at its edge are allowed. One
// match is enough: with tolerance 0 it asks for a single exact pixel, not a clean block.
bool drawnNear(const juce::Image& image, int x, int y, juce::Colour colour, int tolerance = 12)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.getBounds().contains(x + dx, y + dy)
                && distance(image.getPixelAt(x + dx, y + dy), colour) <= tolerance)
                return true;
    return false;
}

TEST_F(DrawnSlidersTest, CircleSliderRings)
{
    CircleSlider slider(0);
    slider.setHue(4);
    const auto accent = lookAndFeel.getHueColours(4).bright;
    const juce::Colour background(0xff1e1e1e);
    // 104 wide and 104 above the 20-px text box: D = 100 around (52, 52).
    slider.setSize(104, 124);
    struct Case
    {
        double value;
        // Radii from the centre (52, 52) at which the accent must be found; gaps lists radii where
        // plain background must be.
        std::vector<int> rings;
        std::vector<int> gaps;
    };
    // 102 is expected to look like 127: with the offset of 25 it already reaches (102 + 25) / 127
    // = 1, the full set of five rings.
    const Case cases[] = {
        {127, {50, 40, 30, 20, 10}, {45, 35, 25, 15, 5}},
        {102, {50, 40, 30, 20, 10}, {45, 35, 25, 15, 5}},
        // p = 25/127: one ring besides the outline, which it covers.
        {0, {50}, {45, 40, 35, 30, 20, 10}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        slider.setValue(c.value, juce::dontSendNotification);
        const auto image = snapshotOf(slider);
        for (const int r : c.rings)
        {
            EXPECT_TRUE(drawnNear(image, 52 + r, 52, accent)) << r;
            EXPECT_TRUE(drawnNear(image, 52, 52 - r, accent)) << r;
        }
        for (const int r : c.gaps)
            EXPECT_TRUE(drawnNear(image, 52 + r, 52, background, 0)) << r;
    }

    slider.setValue(64, juce::dontSendNotification);
    const auto plain = snapshotOf(slider);
    // The two offsets cancel to 0, so the row through the centre must stay identical pixel for
    // pixel.
    slider.setModulationValues(0.2f, -0.2f);
    const auto same = snapshotOf(slider);
    for (int x = 0; x < 104; ++x)
        EXPECT_EQ(same.getPixelAt(x, 52), plain.getPixelAt(x, 52)) << x;
    // Offsets summing to -1: one grey ring of radius D / 2 half a pixel up-left.
    slider.setModulationValues(-0.5f, -0.5f);
    const auto modulated = snapshotOf(slider);
    bool changed = false;
    for (int x = 0; x < 104; ++x)
        changed = changed || modulated.getPixelAt(x, 52) != plain.getPixelAt(x, 52);
    EXPECT_TRUE(changed);
    // Half way out nothing may change, which shows that the modulation adds an outline and not a
    // filled disc.
    EXPECT_EQ(modulated.getPixelAt(52 + 25, 52), plain.getPixelAt(52 + 25, 52));
}

TEST_F(DrawnSlidersTest, CubeSliderFillsToItsValue)
{
    CubeSlider slider(0);
    slider.setHue(4);
    slider.setSize(100, 120);
    const auto accent = lookAndFeel.getHueColours(4).bright;
    const juce::Colour background(0xff1e1e1e);
    // a = 70.7, shifted 17 px right: the front square spans x 18.4..89.1 and
    // y 28.3..99; its middle is (54, 64).
    slider.setValue(0, juce::dontSendNotification);
    // Empty at value 0: the middle shows the background while the left and bottom edges of the
    // front square are still outlined.
    auto image = snapshotOf(slider);
    EXPECT_EQ(image.getPixelAt(54, 64), background);
    EXPECT_TRUE(drawnNear(image, 18, 64, accent));
    EXPECT_TRUE(drawnNear(image, 54, 99, accent));

    slider.setValue(127, juce::dontSendNotification);
    image = snapshotOf(slider);
    const auto grey = accent.withSaturation(0.0f);
    // Expected colour of a filled front, blended in painting order: a grey layer at alpha 102 of
    // 255, then the accent at 0.65. Swapping the two would give a different colour.
    const auto front = background.overlaidWith(grey.withAlpha(static_cast<juce::uint8>(102)))
                           .overlaidWith(accent.withAlpha(0.65f));
    EXPECT_LE(distance(image.getPixelAt(54, 64), front), 4);
    // Close under the top edge at y 28.3, so the fill must reach the full height and not merely
    // pass the middle.
    EXPECT_LE(distance(image.getPixelAt(54, 32), front), 4);

    // Half way with a modulation of +0.25: coloured faces three quarters up.
    slider.setValue(63.5, juce::dontSendNotification);
    slider.setModulationValues(0.25f, 0.0f);
    image = snapshotOf(slider);
    // Levels are measured upwards from the bottom edge at y 99. p is about 0.504, so the value's
    // level is 99 - ceil(35.6) = 63; with the modulation it is 99 - ceil(53.3) = 45. The probes at
    // y 67 and y 48 fall below the first level and between the two.
    const double p = 64.0 / 127.0;
    const int levelY = static_cast<int>(99.0 - std::ceil(p * 70.7));
    const int modulatedY = static_cast<int>(99.0 - std::ceil((p + 0.25) * 70.7));
    EXPECT_LE(distance(image.getPixelAt(54, levelY + 4), front), 4);
    // Between the two levels the coloured front lies on the grey surface.
    const auto overSurface = background.overlaidWith(grey.withAlpha(static_cast<juce::uint8>(26)))
                                 .overlaidWith(accent.withAlpha(0.65f));
    EXPECT_LE(distance(image.getPixelAt(54, modulatedY + 3), overSurface), 4);
    EXPECT_EQ(image.getPixelAt(54, 10), background);
}

TEST_F(DrawnSlidersTest, ImprovedNoiseUsesTheReferencePermutation)
{
    ImprovedNoise noise;
    ASSERT_EQ(noise.permutation.size(), 512u);
    EXPECT_EQ(noise.resolution, 256);
    // 256 distinct entries with minimum 0 and maximum 255 can only be a permutation of 0 to 255.
    EXPECT_EQ(std::set<int>(noise.permutation.begin(), noise.permutation.begin() + 256).size(), 256u);
    EXPECT_EQ(*std::min_element(noise.permutation.begin(), noise.permutation.end()), 0);
    EXPECT_EQ(*std::max_element(noise.permutation.begin(), noise.permutation.end()), 255);
    // The second half repeats the first, so a lookup slightly past 255 needs no wrapping.
    for (size_t i = 0; i < 256; ++i)
        EXPECT_EQ(noise.permutation[i], noise.permutation[i + 256]);
    EXPECT_EQ(noise.permutation[0], 151);
    EXPECT_EQ(noise.permutation[1], 160);
    EXPECT_EQ(noise.permutation[255], 180);
    // The reference implementation's published sample.
    EXPECT_NEAR(noise.noise(3.14, 42.0, 7.0), 0.13691995878400012, 1e-12);
    // Gradient noise is exactly 0 where the three coordinates are whole numbers; -3 covers the
    // negative side.
    for (const double x : {0.0, 1.0, 17.0, -3.0})
        EXPECT_EQ(noise.noise(x, 2.0, 5.0), 0.0) << x;
}

TEST_F(DrawnSlidersTest, OverdriveSliderShapes)
{
    OverdriveSlider slider;
    ImprovedNoise reference;
    // A stride of 17 samples 16 of the 256 points, including both the first and the last (15 * 17
    // = 255).
    for (size_t i = 0; i < 256; i += 17)
    {
        const double angle = 2.0 * juce::MathConstants<double>::pi * static_cast<double>(i) / 256.0;
        EXPECT_NEAR(slider.circlePoints[i].x, std::cos(angle), 1e-6);
        EXPECT_NEAR(slider.circlePoints[i].y, std::sin(angle), 1e-6);
        // Maps the noise from -1..1 to 0..1. The blob's radius is then 1.1 - 0.7 * n, so it stays
        // between 0.4 and 1.1 times the unit circle.
        const double n = (reference.noise(78.0 * static_cast<double>(i) / 256.0, 0.6, 1.0) + 1.0) / 2.0;
        EXPECT_NEAR(slider.blobPoints[i].x, (1.1 - 0.7 * n) * std::cos(angle), 1e-5) << i;
        EXPECT_NEAR(slider.blobPoints[i].y, (1.1 - 0.7 * n) * std::sin(angle), 1e-5) << i;
    }
    EXPECT_EQ(slider.getMaximum(), 127.0);
    EXPECT_EQ(slider.getInterval(), 0.01);
    EXPECT_EQ(slider.getTextBoxWidth(), 60);

    // 80 x 99: F = 80, the box at (0, 2); the pointer from (40, 42) with
    // radius 35, straight up in the middle of the range.
    slider.setHue(4);
    slider.setSize(80, 99);
    slider.setValue(63.5, juce::dontSendNotification);
    const auto main = lookAndFeel.getHueColours(4).bright;
    auto image = snapshotOf(slider);
    EXPECT_TRUE(drawnNear(image, 40, 42 - 20, main));
    EXPECT_TRUE(drawnNear(image, 40, 42 - 33, main));
    slider.setValue(0, juce::dontSendNotification);
    image = snapshotOf(slider);
    // The angle counts clockwise from straight up, so the minimum points down to the left: 20
    // pixels out from (40, 42) is about (28, 58).
    const float angle = -0.8f * juce::MathConstants<float>::pi;
    EXPECT_TRUE(drawnNear(image, static_cast<int>(40 + 20 * std::sin(angle)), static_cast<int>(42 - 20 * std::cos(angle)), main));
    // A wide tolerance makes this negative check stricter: even a faint trace of the pointer at
    // its former place fails it.
    EXPECT_FALSE(drawnNear(image, 40, 42 - 20, main, 40));
}

TEST_F(DrawnSlidersTest, FadeSliderPolylines)
{
    FadeSlider fade;
    EXPECT_EQ(fade.getMinimum(), -64.0);
    EXPECT_EQ(fade.getMaximum(), 63.0);
    EXPECT_TRUE(fade.valueLabel->isVisible());
    fade.setSize(48, 48);
    // Laid out at dx = 9, dy = 13 in a compact 48 x 48 knob.
    struct Case
    {
        int value;
        juce::Rectangle<float> bounds;
        juce::Point<float> start;
        juce::Point<float> end;
    };
    // Value 0 maps to (0 + 64) / 127, slightly above one half, because the range -64..63 has no
    // exact middle. Its line therefore drops by 36 * (m0 - 0.5), about 0.14 pixels, from start to
    // end.
    const float m0 = 64.0f / 127.0f;
    const Case cases[] = {
        {-64, {9.0f, 22.0f, 30.0f, 9.0f}, {9.0f, 31.0f}, {39.0f, 22.0f}},
        {0, {9.0f, 22.0f, 30.0f, 36.0f * (m0 - 0.5f)}, {9.0f, 22.0f}, {39.0f, 22.0f + 36.0f * (m0 - 0.5f)}},
        {63, {9.0f, 22.0f, 15.0f, 9.0f}, {9.0f, 22.0f}, {24.0f, 31.0f}},
        {-32, {9.0f, 22.0f, 30.0f, 9.0f}, {9.0f, 31.0f}, {39.0f, 22.0f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        // Builds the path without painting, so its coordinates can be read before the upward shift
        // applied when drawing.
        fade.updateFadeShape(c.value);
        const auto bounds = fade.fadeShape.getBounds();
        EXPECT_NEAR(bounds.getX(), c.bounds.getX(), 0.01);
        EXPECT_NEAR(bounds.getY(), c.bounds.getY(), 0.01);
        EXPECT_NEAR(bounds.getWidth(), c.bounds.getWidth(), 0.01);
        EXPECT_NEAR(bounds.getHeight(), c.bounds.getHeight(), 0.01);
        // The first element is the start of the sub-path, which gives the start point; the loop
        // then keeps the end of the latest segment.
        juce::Path::Iterator it(fade.fadeShape);
        ASSERT_TRUE(it.next());
        EXPECT_NEAR(it.x1, c.start.x, 0.01);
        EXPECT_NEAR(it.y1, c.start.y, 0.01);
        float lastX = it.x1, lastY = it.y1;
        while (it.next())
        {
            if (it.elementType == juce::Path::Iterator::lineTo)
            {
                lastX = it.x1;
                lastY = it.y1;
            }
            else if (it.elementType == juce::Path::Iterator::quadraticTo)
            {
                // A quadratic segment stores its control point in x1, y1 and its end in x2, y2,
                // unlike a line.
                lastX = it.x2;
                lastY = it.y2;
            }
        }
        EXPECT_NEAR(lastX, c.end.x, 0.01);
        EXPECT_NEAR(lastY, c.end.y, 0.01);
    }
    // Painted 6 px higher than laid out: the flat line of -64 at y 16.
    fade.setHue(4);
    fade.setValue(-64, juce::dontSendNotification);
    const auto image = snapshotOf(fade);
    EXPECT_TRUE(drawnNear(image, 36, 16, lookAndFeel.getHueColours(4).bright));
}

TEST_F(DrawnSlidersTest, DeviceValuesHighlightAndTypedText)
{
    CircleSlider slider(1);
    int notified = 0;
    slider.onValueChange = [&] { ++notified; };
    // The slider already stands at 0, so an unchanged value must not light the highlight.
    slider.setValueFromModel(0);
    EXPECT_EQ(slider.changeHighlight, 0.0f);
    slider.setValueFromModel(40);
    EXPECT_EQ(slider.changeHighlight, 1.0f);
    EXPECT_EQ(slider.getValue(), 40.0);
    // Without a notification argument a value from the model is stored silently, so it does not
    // trigger the slider's own change callback.
    EXPECT_EQ(notified, 0);
    std::vector<bool> answers;
    // Fades the full highlight in steps of 0.25: the first five calls must answer true and the
    // sixth false. A negative step then raises it to 1.0 again.
    for (int i = 0; i < 6; ++i)
        answers.push_back(slider.updateChangeHighlight(0.25f));
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true, true, true, false}));
    EXPECT_TRUE(slider.updateChangeHighlight(-1.0f));
    EXPECT_EQ(slider.changeHighlight, 1.0f);

    EXPECT_EQ(slider.getValueFromText("1.5"), 1.5);
    // With the maximum at 32512 = 127 * 256 the text counts in units of 256: 1.5 is read as 384
    // and 384 is written as 1.50. A typed 0.001 would be 0.256 and is raised to 1, so a small
    // positive entry does not end up as 0.
    slider.setRange(0.0, 32512.0, 0.01);
    EXPECT_EQ(slider.getValueFromText("1.5"), 384.0);
    EXPECT_EQ(slider.getValueFromText("0.001"), 1.0);
    EXPECT_EQ(slider.getTextFromValue(384.0), "1.50");
}

TEST_F(DrawnSlidersTest, DeviceValuesNotifyWhenTheCallerAsks)
{
    struct Case
    {
        const char* what;
        double from, to;
        juce::NotificationType notification;
        int notified;
        float highlight;
    };
    // Both a new value and a request to notify are needed for the callback, while the highlight
    // depends on the new value alone.
    const Case cases[] = {
        {"a new value, synchronously", 10, 20, juce::sendNotificationSync, 1, 1.0f},
        {"a new value, silently", 10, 20, juce::dontSendNotification, 0, 1.0f},
        {"the same value, synchronously", 10, 10, juce::sendNotificationSync, 0, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // New sliders for each case, so the highlight starts at 0 and nothing carries over from
        // the row before.
        CubeSlider cube;
        CircleSlider circle;
        for (DrawnSlider* slider : {static_cast<DrawnSlider*>(&cube), static_cast<DrawnSlider*>(&circle)})
        {
            // The starting value goes through plain setValue(), which must leave the highlight at
            // 0; the third row relies on that.
            slider->setValue(c.from, juce::dontSendNotification);
            int notified = 0;
            slider->onValueChange = [&] { ++notified; };
            // A synchronous notification runs the callback before this call returns, so the count
            // can be checked without a message loop.
            slider->setValueFromModel(c.to, c.notification);
            EXPECT_EQ(notified, c.notified);
            EXPECT_EQ(slider->changeHighlight, c.highlight);
            EXPECT_EQ(slider->getValue(), c.to);
        }
    }
}
} // namespace
} // namespace linqora::widgets
