/*
 * Checks how a source number and a shape value become an outline, and how the selector places,
 * marks and reports it. The path tests call the free functions, turn the juce::Path into a plain
 * list of elements and compare that with tables worked out in a unit square, where y grows
 * downwards and 0.5 is the middle line. The selector tests build a fresh OscillatorSelector, write
 * its fields directly, and read back geometry, texts, listener reports or pixels. Writing waveform
 * is a bare assignment, so tests that need the matching outline call updatePath afterwards. The
 * last test only writes a picture for the eye.
 */
#include "models/brennic/widgets/OscillatorSelector.h"

#include "editor/widgets/tests/MouseEvents.h"
#include "editor/widgets/tests/WidgetBoard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace linqora::brennic
{
namespace
{
// One element of an outline: a move ('M') or a line ('L') to (x, y).
struct Element
{
    // Besides 'M' and 'L', elementsOf stores '?' for curves and closed sub-paths. No expected
    // table contains '?', so such an element makes the comparison fail.
    char kind;
    float x, y;
};

// Walks the path with JUCE's iterator and keeps the order of its elements, because the tables fix
// the order of drawing as well as the points. Only x1 and y1 are read, which is the whole of a
// move or a line. An empty path gives an empty list, as the sources without a waveform expect.
std::vector<Element> elementsOf(const juce::Path& path)
{
    std::vector<Element> result;
    juce::Path::Iterator it(path);
    while (it.next())
    {
        if (it.elementType == juce::Path::Iterator::startNewSubPath)
            result.push_back({'M', it.x1, it.y1});
        else if (it.elementType == juce::Path::Iterator::lineTo)
            result.push_back({'L', it.x1, it.y1});
        else
            result.push_back({'?', it.x1, it.y1});
    }
    return result;
}

// Used only in the failure message. Four significant digits match the way the tables are written:
// 64/127 prints as 0.5039.
std::string describe(const std::vector<Element>& elements)
{
    std::ostringstream out;
    out.precision(4);
    for (const auto& e : elements)
        out << e.kind << "(" << e.x << ", " << e.y << ") ";
    return out.str();
}

// Kinds must match exactly, coordinates within 5e-4, since the tables round to four decimals. The
// size check comes first because the loop indexes both lists with one counter. Two empty lists
// count as equal.
bool near(const std::vector<Element>& actual, const std::vector<Element>& expected)
{
    if (actual.size() != expected.size())
        return false;
    for (size_t i = 0; i < actual.size(); ++i)
        if (actual[i].kind != expected[i].kind || std::abs(actual[i].x - expected[i].x) > 5e-4f ||
            std::abs(actual[i].y - expected[i].y) > 5e-4f)
            return false;
    return true;
}

// One period of each waveform, point by point (the heights and widths worked
// out by hand from the shape value).
TEST(BrennicOscillatorPath, OnePeriodPerSourceAndShapeValue)
{
    // The outline of a pulse that is high for none or all of the period: a single line along the
    // middle.
    const std::vector<Element> flat{{'M', 0, 0.5f}, {'L', 1, 0.5f}};
    // The saw is built as two teeth, each drawn as two halves that meet on the middle line. Here
    // the first tooth fills the whole period, so the second one has no width and its six elements
    // all fall on (1, 0.5). They are still present and must be listed.
    const std::vector<Element> singleSaw{{'M', 0, 0.5f}, {'L', 0, 1},    {'L', 0.5f, 0.5f}, {'M', 0.5f, 0.5f},
                                         {'L', 1, 0},    {'L', 1, 0.5f}, {'M', 1, 0.5f},    {'L', 1, 0.5f},
                                         {'L', 1, 0.5f}, {'M', 1, 0.5f}, {'L', 1, 0.5f},    {'L', 1, 0.5f}};
    struct Case
    {
        const char* name;
        int source;
        int value;
        std::vector<Element> period;
    };
    // Rows give the source number, the shape value and the expected elements. A pulse is high for
    // (value + 64) / 127 of the period: -54 gives 10/127 = 0.0787, while 63 gives 1 and -64 gives
    // 0, both drawn flat. For the saw, -32 ends the first tooth at 0.5 and -64 shrinks it to
    // nothing at x 0, so the second tooth fills the period. Triangle 0 runs from -0.2523 to
    // 0.7477, still exactly one period wide, so repeated copies join.
    const Case cases[] = {
        // High up to 64/127 of the period.
        {"pulse 0",
         2,
         0,
         {{'M', 0, 0.5f}, {'L', 0, 0}, {'L', 0.5039f, 0}, {'L', 0.5039f, 1}, {'L', 1, 1}, {'L', 1, 0.5f}}},
        {"pulse -54",
         2,
         -54,
         {{'M', 0, 0.5f}, {'L', 0, 0}, {'L', 0.0787f, 0}, {'L', 0.0787f, 1}, {'L', 1, 1}, {'L', 1, 0.5f}}},
        {"pulse 63", 2, 63, flat},
        {"pulse -64", 2, -64, flat},
        {"pulse beyond the range", 2, 90, flat},
        {"transistor pulse 63", 1, 63, flat},
        {"transistor pulse -64", 1, -64, flat},
        {"transistor pulse 0",
         1,
         0,
         {{'M', 0, 0.5f},
          {'L', 0, 0.1240f},
          {'L', 0.5039f, 0.1240f},
          {'L', 0.5039f, 0.5f},
          {'M', 0.5039f, 0.5f},
          {'L', 0.5039f, 0.8760f},
          {'L', 1, 0.75f},
          {'L', 1, 0.5f}}},
        {"saw 0", 0, 0, singleSaw},
        {"saw 63", 0, 63, singleSaw},
        {"saw -32: two saws of half height",
         0,
         -32,
         {{'M', 0, 0.5f},
          {'L', 0, 0.75f},
          {'L', 0.25f, 0.5f},
          {'M', 0.25f, 0.5f},
          {'L', 0.5f, 0.25f},
          {'L', 0.5f, 0.5f},
          {'M', 0.5f, 0.5f},
          {'L', 0.5f, 0.75f},
          {'L', 0.75f, 0.5f},
          {'M', 0.75f, 0.5f},
          {'L', 1, 0.25f},
          {'L', 1, 0.5f}}},
        {"saw -64: one saw again",
         0,
         -64,
         {{'M', 0, 0.5f},
          {'L', 0, 0.5f},
          {'L', 0, 0.5f},
          {'M', 0, 0.5f},
          {'L', 0, 0.5f},
          {'L', 0, 0.5f},
          {'M', 0, 0.5f},
          {'L', 0, 1},
          {'L', 0.5f, 0.5f},
          {'M', 0.5f, 0.5f},
          {'L', 1, 0},
          {'L', 1, 0.5f}}},
        // From the middle at -0.25 down to the trough at x 0, up to the peak
        // and back to the middle at about 0.748.
        {"triangle 0",
         3,
         0,
         {{'M', -0.2523f, 0.5f},
          {'L', 0, 0.7460f},
          {'L', 0, 0.7539f},
          {'L', 0.2576f, 0.5f},
          {'M', 0.2576f, 0.5f},
          {'L', 0.5039f, 0.2586f},
          {'L', 0.7477f, 0.5f}}},
        // The right edge above the middle: the period ends at x 1.
        {"triangle 27",
         3,
         27,
         {{'M', 0, 0.5f},
          {'L', 0, 0.9196f},
          {'L', 0.4291f, 0.5f},
          {'M', 0.4291f, 0.5f},
          {'L', 0.7165f, 0.2103f},
          {'L', 1, 0.4866f},
          {'L', 1, 0.5f}}},
        // The left edge above the middle: the period starts at x 0.
        {"triangle -27",
         3,
         -27,
         {{'M', 0, 0.5f},
          {'L', 0, 0.4978f},
          {'L', 0.2913f, 0.2138f},
          {'L', 0.5778f, 0.5f},
          {'M', 0.5778f, 0.5f},
          {'L', 1, 0.9151f},
          {'L', 1, 0.5f}}},
        {"input left", 4, 0, {}},
        {"input right", 5, 10, {}},
        {"feedback or neighbour", 6, 0, {}},
        {"off", 7, 0, {}},
    };
    for (const auto& c : cases)
    {
        // Only the free function is under test here, so no component or look-and-feel has to exist
        // and a plain TEST is enough.
        const auto actual = elementsOf(buildOscillatorPeriod(c.source, c.value));
        EXPECT_TRUE(near(actual, c.period))
            << c.name << "\n  got      " << describe(actual) << "\n  expected " << describe(c.period);
    }
}

// Past +-26 the crossing points are pinned to the period's edges exactly.
TEST(BrennicOscillatorPath, TriangleCrossingsArePinnedPastTwentySix)
{
    struct Case
    {
        int value;
        float g, h;
        // Tell which of the two numbers is compared for equality; the other is compared within
        // 5e-4.
        bool gExact, hExact;
    };
    // The rows stand on both sides of the limit. At 26 the first number is 1.0005, still just past
    // the edge, and at 27 it is exactly 1. At -26 the second is -0.0026 and at -27 exactly 0.
    const Case cases[] = {
        {27, 1.0f, 0.4291f, true, false},       {63, 1.0f, 0.5010f, true, false},  {26, 1.0005f, 0.4245f, false, false},
        {-26, 0.5824f, -0.0026f, false, false}, {-27, 0.5778f, 0.0f, false, true}, {-64, 0.4981f, 0.0f, false, true},
    };
    for (const auto& c : cases)
    {
        const auto bend = bendTriangle(c.value);
        if (c.gExact)
            EXPECT_EQ(bend.g, c.g) << c.value;
        else
            EXPECT_NEAR(bend.g, c.g, 5e-4f) << c.value;
        if (c.hExact)
            EXPECT_EQ(bend.h, c.h) << c.value;
        else
            EXPECT_NEAR(bend.h, c.h, 5e-4f) << c.value;
    }
}

// The displayed path is one period copied at the offsets -1, 0, 1 and 2, with the copies in that
// order and their elements unchanged in height.
TEST(BrennicOscillatorPath, TheDisplayedPathRepeatsThePeriodFourTimes)
{
    const auto period = buildOscillatorPeriod(2, 0);
    const auto path = buildOscillatorPath(2, 0);
    const auto one = elementsOf(period);
    const auto all = elementsOf(path);
    // Must hold before the loops, which index the long list by copy and element.
    ASSERT_EQ(all.size(), 4 * one.size());
    for (size_t copy = 0; copy < 4; ++copy)
        for (size_t i = 0; i < one.size(); ++i)
        {
            const auto& e = all[copy * one.size() + i];
            EXPECT_EQ(e.kind, one[i].kind);
            // The first copy lies one period to the left: the pulse edge at 0.5039 appears at
            // -0.4961, then at 0.5039, 1.5039 and 2.5039.
            EXPECT_FLOAT_EQ(e.x, one[i].x + static_cast<float>(copy) - 1.0f);
            EXPECT_FLOAT_EQ(e.y, one[i].y);
        }
    EXPECT_EQ(path.getBounds(), juce::Rectangle<float>(-1.0f, 0.0f, 4.0f, 1.0f));
}

// Adds nothing to its base; it gives these tests their own suite name.
class BrennicOscillatorSelector : public widgets::testing::FamilyLookAndFeelTest
{
};

// Keeps the reported values in order of arrival, so a test can check how many reports came as well
// as what they said.
struct ShapeRecorder : OscillatorSelector::Listener
{
    void oscillatorShapeChanged(OscillatorSelector* from, int value) override
    {
        EXPECT_NE(from, nullptr);
        values.push_back(value);
    }
    std::vector<int> values;
};

// A unit-square point lands at
// ((0.4 x + 0.3)(w - 4) + 2, 0.7 ((h - 4) y + 8) + 0.14 h).
TEST_F(BrennicOscillatorSelector, ThePathIsLaidIntoTheBounds)
{
    struct Case
    {
        int width, height;
        juce::Rectangle<float> bounds;
    };
    // Worked for 200 x 200: the path starts at x -1, so the left edge is (-0.4 + 0.3) * 196 + 2 =
    // -17.6 and four periods are 1.6 * 196 = 313.6 wide. The top is 0.7 * 8 + 28 = 33.6 and the
    // height 0.7 * 196 = 137.2. The path is meant to reach past both sides of the component.
    const Case cases[] = {
        {200, 200, {-17.6f, 33.6f, 313.6f, 137.2f}},
        {100, 60, {-7.6f, 14.0f, 153.6f, 39.2f}},
    };
    for (const auto& c : cases)
    {
        OscillatorSelector selector(true);
        selector.waveform = pulseSource;
        // A new selector is already 200 x 200, so the first case checks the path laid out at
        // construction and the second the one laid out again on a resize.
        selector.setSize(c.width, c.height);
        const auto bounds = selector.path.getBounds();
        EXPECT_NEAR(bounds.getX(), c.bounds.getX(), 1e-3f) << c.width;
        EXPECT_NEAR(bounds.getY(), c.bounds.getY(), 1e-3f) << c.width;
        EXPECT_NEAR(bounds.getWidth(), c.bounds.getWidth(), 1e-3f) << c.width;
        EXPECT_NEAR(bounds.getHeight(), c.bounds.getHeight(), 1e-3f) << c.width;
        // The slider covers the whole selector, so the mouse works on it wherever the picture is
        // touched.
        EXPECT_EQ(selector.slider.getBounds(), selector.getLocalBounds());
    }
}

TEST_F(BrennicOscillatorSelector, StartsAsAPulseOfValueZeroOnTwoHundredPixels)
{
    OscillatorSelector selector(false);
    EXPECT_EQ(selector.getWidth(), 200);
    EXPECT_EQ(selector.getHeight(), 200);
    EXPECT_EQ(selector.waveform, pulseSource);
    EXPECT_EQ(selector.getShapeValue(), 0);
    EXPECT_FALSE(selector.markerVisible);
    EXPECT_TRUE(selector.isOpaque());
    EXPECT_FALSE(selector.path.isEmpty());
    EXPECT_EQ(selector.slider.getMinimum(), -64.0);
    EXPECT_EQ(selector.slider.getMaximum(), 63.0);
    EXPECT_EQ(selector.slider.getInterval(), 1.0);
    EXPECT_EQ(selector.slider.getSliderStyle(), juce::Slider::RotaryHorizontalDrag);
    EXPECT_EQ(selector.slider.getTextBoxPosition(), juce::Slider::NoTextBox);
}

// The unit's value moves the slider without a word to the listeners; the
// same value again changes nothing.
TEST_F(BrennicOscillatorSelector, TheUnitsValueTellsNobody)
{
    OscillatorSelector selector(true);
    ShapeRecorder recorder;
    selector.addListener(&recorder);
    // The path as text serves as a fingerprint of the outline: equal before and after setting 0
    // again, different once the value is -40.
    const auto before = selector.path.toString();

    selector.setShapeValue(0);
    EXPECT_EQ(selector.path.toString(), before);
    selector.setShapeValue(-40);
    EXPECT_EQ(selector.getShapeValue(), -40);
    EXPECT_EQ(selector.slider.getValue(), -40.0);
    EXPECT_NE(selector.path.toString(), before);
    EXPECT_TRUE(recorder.values.empty());
    // The recorder is declared after the selector and so is destroyed first; it has to be taken
    // off the list while it still exists.
    selector.removeListener(&recorder);
}

// A drag across the picture moves the hidden slider, which reports every
// new value once, down to the range's end.
TEST_F(BrennicOscillatorSelector, ADragReportsEachNewValueOnce)
{
    OscillatorSelector selector(true);
    ShapeRecorder recorder;
    selector.addListener(&recorder);
    widgets::testing::Drag drag(selector.slider, selector.slider, {100.0f, 100.0f});
    drag.press();
    // Thirty moves in one direction, far enough to run past the low end, so the last value has to
    // be the minimum, -64.
    for (float dx = -20.0f; dx >= -600.0f; dx -= 20.0f)
        drag.by(dx, 0.0f);
    drag.release();

    ASSERT_FALSE(recorder.values.empty());
    EXPECT_EQ(recorder.values.back(), -64);
    EXPECT_EQ(selector.getShapeValue(), -64);
    // Strictly falling values rule out both a repeat and a step back with one comparison.
    for (size_t i = 1; i < recorder.values.size(); ++i)
        EXPECT_LT(recorder.values[i], recorder.values[i - 1]) << "a value reported twice or going back";
    const auto afterDrag = recorder.values.size();
    // Held at the end, the slider does not change, so nobody is told again.
    drag.press();
    drag.by(-100.0f, 0.0f);
    drag.release();
    EXPECT_EQ(recorder.values.size(), afterDrag);
    selector.removeListener(&recorder);
}

// The slider lies over the whole selector and is the component under the mouse, so a tooltip kept
// only by the selector would not be the one JUCE shows.
TEST_F(BrennicOscillatorSelector, TheTooltipIsTheSlidersToo)
{
    OscillatorSelector selector(true);
    selector.setTooltip("Drag to change the pulse width.");
    EXPECT_EQ(selector.getTooltip(), "Drag to change the pulse width.");
    EXPECT_EQ(selector.slider.getTooltip(), "Drag to change the pulse width.");
}

TEST_F(BrennicOscillatorSelector, SourcesWithoutAWaveformShowTheirName)
{
    struct Case
    {
        int source;
        bool feedback;
        const char* text;
    };
    // The constructor's flag decides the text of sixthSource alone, which is why that source is
    // listed with both settings.
    const Case cases[] = {
        {inputLeftSource, true, "External Input Left"},
        {inputRightSource, false, "External Input Right"},
        {sixthSource, true, "Filter 1 Feedback"},
        {sixthSource, false, "Neighbour"},
        {offSource, true, "OFF"},
        {pulseSource, true, ""},
        {triangleSource, false, ""},
    };
    for (const auto& c : cases)
    {
        OscillatorSelector selector(c.feedback);
        selector.waveform = c.source;
        EXPECT_EQ(selector.sourceText(), c.text) << c.source;
    }
}

// The marker marks the start of the visible period: at the middle for the
// saws, at the falling edge for the pulse.
TEST_F(BrennicOscillatorSelector, TheMarkerOfTheSawsAndPulsesSitsAtTheMiddle)
{
    struct Case
    {
        int source, value;
        juce::Point<float> at; // the marker box's top-left corner
    };
    // Half the marker's 10 px box lies on each side of its centre, so y 95 centres it at 100, half
    // of the default height. The pulse at -64 has its falling edge at the period's start, x 56; at
    // 0 the edge is 64/127 into the period, which moves the box 39.307 px to the right.
    const Case cases[] = {
        {sawSource, 20, {56.0f, 95.0f}},
        {transistorPulseSource, -10, {56.0f, 95.0f}},
        {pulseSource, 0, {95.307f, 95.0f}},
        {pulseSource, -64, {56.0f, 95.0f}},
    };
    for (const auto& c : cases)
    {
        OscillatorSelector selector(true);
        selector.waveform = c.source;
        selector.setShapeValue(c.value);
        // For value 0 the setter finds nothing new, so this call is what brings the newly written
        // waveform into the path.
        selector.updatePath();
        const auto at = selector.markerPosition();
        EXPECT_NEAR(at.x, c.at.x, 1e-3f) << c.source << " " << c.value;
        EXPECT_NEAR(at.y, c.at.y, 1e-3f) << c.source << " " << c.value;
    }
}

// The triangle's marker follows the curve down the vertical line at 0.3 of
// the width, starting just under half the height. The curve's middle line
// lies at 0.49 h + 4.2, below half the height on a selector under 420 px
// high: there the line's start is outside the curve, as its end always is,
// and the marker goes to the top.
TEST_F(BrennicOscillatorSelector, TheTriangleMarkerFollowsTheCurveWhenTheLineStartsInsideIt)
{
    struct Case
    {
        int height, value;
        float x;
        bool onTheCurve; // else at the top
    };
    // At height 600 the middle line is 0.49 * 600 + 4.2 = 298.2, above the line's start near 300;
    // at 200 it is 102.2, below the start near 100. An x of 55 centres the box at 60, which is 0.3
    // of the width; the case past 26 expects 56, as for the saws.
    const Case cases[] = {
        {600, 0, 55.0f, true},
        {600, -20, 55.0f, true},
        {200, 0, 55.0f, false},
        {200, 40, 56.0f, false},
    };
    for (const auto& c : cases)
    {
        OscillatorSelector selector(true);
        selector.setSize(200, c.height);
        selector.waveform = triangleSource;
        selector.setShapeValue(c.value);
        selector.updatePath();
        const auto at = selector.markerPosition();
        EXPECT_NEAR(at.x, c.x, 1e-3f) << c.height << " " << c.value;
        if (c.onTheCurve)
        {
            // The curve itself is a line without area, so it is widened to 2 px; the marker's
            // centre may then lie up to about 1 px off it.
            juce::Path stroke;
            juce::PathStrokeType(2.0f).createStrokedPath(stroke, selector.path);
            EXPECT_TRUE(stroke.contains(at.x + 5.0f, at.y + 5.0f, 1.0f))
                << c.height << " " << c.value << " marker centre y " << at.y + 5.0f;
            // The search runs downwards, so the point it finds must lie below the half height
            // where it began.
            EXPECT_GT(at.y + 5.0f, static_cast<float>(c.height / 2));
        }
        else
        {
            // The box's centre is then at y 0, the selector's top edge.
            EXPECT_EQ(at.y, -5.0f) << c.height << " " << c.value;
        }
    }
}

// Painting depends on the family's look-and-feel. Under a plain JUCE one the picture stays
// transparent even at its centre, although the selector declares itself opaque.
TEST_F(BrennicOscillatorSelector, PaintsNothingUnderAnotherLookAndFeel)
{
    juce::LookAndFeel_V4 other;
    OscillatorSelector selector(true);
    selector.setLookAndFeel(&other);
    const auto image = widgets::testing::paintOnly(selector);
    EXPECT_EQ(image.getPixelAt(100, 100).getAlpha(), 0);
    selector.setLookAndFeel(nullptr);
}

// There are no expectations here: the test lays out six selectors in two rows of three and writes
// them to an image.
TEST_F(BrennicOscillatorSelector, PictureOfEverySource)
{
    widgets::testing::Board board(650, 430);
    struct Shown
    {
        int source, value, hue;
        bool feedback, marker;
    };
    const Shown shown[] = {
        {sawSource, -32, 14, true, true},      {transistorPulseSource, 20, 14, true, false},
        {pulseSource, -30, 14, true, true},    {triangleSource, 0, 11, true, true},
        {inputLeftSource, 0, 14, true, false}, {sixthSource, 0, 7, false, false},
    };
    for (size_t i = 0; i < std::size(shown); ++i)
    {
        const auto& s = shown[i];
        // Cells of 200 px stand 210 px apart, filled row by row: the fifth, i = 4, goes to (220,
        // 220).
        auto& selector = board.add<OscillatorSelector>(
            {10 + 210 * static_cast<int>(i % 3), 10 + 210 * static_cast<int>(i / 3), 200, 200}, s.feedback);
        selector.setHue(s.hue);
        selector.waveform = s.source;
        selector.markerVisible = s.marker;
        selector.setShapeValue(s.value);
        // Comes last, so the outline is built from the final waveform and value.
        selector.updatePath();
    }
    widgets::testing::writePicture(board, "oscillator-selectors.png");
}
} // namespace
} // namespace linqora::brennic
