/*
 * Exercises the two filter graphs in both directions: setters turn values into a control point and
 * a curve, and drags of the point turn back into values and change messages. The filter type
 * decides how a resonance becomes a quality, so the type has to be set before the resonance for
 * the two to fit. Setters are ignored during a drag, so the tests set their values first. Change
 * messages arrive through the message loop, which the drag helper pumps after each step. Curves
 * are checked both as points and as painted pixels.
 */
#include "editor/widgets/FilterComponents.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "editor/widgets/tests/MouseEvents.h"
#include "editor/widgets/tests/PixelProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace linqora::vostrel
{
namespace
{
using widgets::testing::ChangeMessageCounter;
using widgets::testing::Drag;

class FilterComponentsTest : public ::testing::Test
{
protected:
    void SetUp() override { juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel); }
    void TearDown() override
    {
        ChangeMessageCounter::deliverPending();
        juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
    }

    // The vertical centre of the stroke in a strip of columns, from the
    // pixels painted in the hue's bright colour.
    float strokeCentre(juce::Component& component, int hue, juce::Rectangle<int> strip)
    {
        // The strips passed in start at y 0, so a y in the clipped image is also a y in the
        // component.
        const auto image = widgets::testing::snapshotOf(component).getClippedImage(strip);
        const auto bright = lookAndFeel.getHueColours(hue).bright;
        const auto extent = widgets::testing::extentOf(image, [bright](juce::Colour c) {
            return std::abs(c.getFloatRed() - bright.getFloatRed()) < 0.1f &&
                   std::abs(c.getFloatGreen() - bright.getFloatGreen()) < 0.1f &&
                   std::abs(c.getFloatBlue() - bright.getFloatBlue()) < 0.1f;
        });
        // No pixel of that colour was found: -1 lies outside the image, so a missing stroke fails
        // the callers' checks.
        if (extent.isEmpty())
            return -1.0f;
        return static_cast<float>(extent.getY()) + static_cast<float>(extent.getHeight()) / 2.0f;
    }

    // Outlives TearDown, which clears the desktop default before this object is destroyed.
    widgets::LookAndFeelVostrel lookAndFeel;
};

// A drag on the graph as the mouse source delivers it: to the control point,
// the component's mouse listener, with the loop pumped after each step so
// that the component sees each step while the button is still down.
struct GraphDrag
{
    // Ends with the button down, so making a GraphDrag is enough to put the component into its
    // dragging state.
    GraphDrag(juce::Component& graph, widgets::ControlPointComponent& point, juce::Point<float> from)
        : drag(point, graph, from)
    {
        drag.move();
        drag.press();
    }
    // dx and dy count from the press and not from the last step: by(5, 0) followed by by(10, 0)
    // moves the point by 10, not 15.
    void by(float dx, float dy)
    {
        drag.by(dx, dy);
        ChangeMessageCounter::deliverPending();
    }
    void release()
    {
        drag.release();
        ChangeMessageCounter::deliverPending();
    }
    Drag drag;
};

TEST_F(FilterComponentsTest, BreakpointsAndResonanceTables)
{
    // Straight lines between 0, 15, 31 and 127: 23 is halfway from 15 to 31 and gives 1.5, and 120
    // gives 2 + (120 - 31) / 16 = 7.5625. Values above 127 are held at 8.
    const std::pair<float, float> breakpoints[] = {{0.0f, 0.0f},   {15.0f, 1.0f},   {23.0f, 1.5f}, {31.0f, 2.0f},
                                                   {120.0f, 7.5625f}, {127.0f, 8.0f}, {300.0f, 8.0f}};
    for (const auto& [value, expected] : breakpoints)
        EXPECT_FLOAT_EQ(interpolateBreakpoints(value), expected) << value;

    struct Case
    {
        int type;
        float value;
        // The expected quality; the master's table below fills this field as well, despite its
        // name.
        float multimode;
    };
    const Case multimode[] = {
        {0, 0.0f, 0.51f},   {0, 120.0f, 66.5f}, {0, 127.0f, 70.0f}, {0, 100.0f, 53.75f}, {5, 31.0f, 2.5f},
        {18, 64.0f, 6.8f},  {18, 127.0f, 10.0f}, {8, 3.0f, 5.3f},    {8, 1.0f, 0.77f},    {13, 100.0f, 1.6625f},
        {16, 127.0f, 1.9f},
    };
    MultimodeFilterComponent component;
    for (const auto& c : multimode)
    {
        component.setFilterType(c.type);
        EXPECT_NEAR(component.mapResonance(c.value), c.multimode, 1e-5) << c.type << " at " << c.value;
    }

    // The same type number can map differently in the two components: 13 at 100 is 1.6625 in the
    // table above and 1.69375 here.
    const Case master[] = {
        {13, 100.0f, 1.69375f}, {14, 0.0f, 0.0f}, {11, 127.0f, 1.0f}, {12, 0.0f, 0.1f},
        {17, 127.0f, 1.995f},   {17, 23.0f, 1.2f},
    };
    MasterFilterComponent masterComponent;
    for (const auto& c : master)
    {
        masterComponent.setFilterType(c.type);
        EXPECT_NEAR(masterComponent.mapResonance(c.value), c.multimode, 1e-5) << c.type << " at " << c.value;
    }
}

TEST_F(FilterComponentsTest, SettersPlaceThePoint)
{
    MultimodeFilterComponent component;
    component.setSize(128, 100);
    auto& point = component.getControlPoint();
    // The setter takes the value times 256 and the getter returns it without the factor: 32512 /
    // 256 = 127. 40000 would be 156.25, so the point stops at 127.
    component.setFrequency(32512.0f);
    EXPECT_EQ(component.getFrequency(), 127.0f);
    EXPECT_EQ(point.x, 127.0f);
    component.setFrequency(40000.0f);
    EXPECT_EQ(point.x, 127.0f);

    // The stored resonance stays as given; the limit of 127 applies to the point's place.
    component.setResonance(200.0f);
    EXPECT_EQ(component.getResonance(), 200.0f);
    EXPECT_EQ(point.y, 127.0f);
    component.setResonance(31.0f);
    EXPECT_FLOAT_EQ(component.getMappedQuality(), 2.5f);

    // The point's vertical value is the gain plus 64, so -64 to 63 covers 0 to 127 and -20 gives
    // 44.
    for (const auto& [gain, vertical] : {std::pair{-20.0f, 44.0f}, {-64.0f, 0.0f}, {63.0f, 127.0f}})
    {
        component.setGain(gain);
        EXPECT_EQ(component.getGain(), gain);
        EXPECT_EQ(point.y, vertical) << gain;
    }

    // The comb depth: the point's height and the feedback's share of 127.
    component.setLevel(100.0f);
    EXPECT_EQ(component.getCombValue(), 100.0f);
    EXPECT_EQ(point.y, 100.0f);
    EXPECT_FLOAT_EQ(component.graph.combFeedback, 100.0f / 127.0f);
    component.setLevel(200.0f);
    EXPECT_EQ(point.y, 127.0f);

    // The type alone does not re-map the quality.
    component.setFilterType(13);
    EXPECT_FLOAT_EQ(component.getMappedQuality(), 2.5f);
    // After a change of type the resonance has to be set again to get a fitting quality: 31 means
    // 2.5 under the starting type and 0.9 under type 13.
    component.setResonance(31.0f);
    EXPECT_FLOAT_EQ(component.getMappedQuality(), 0.9f);
}

// The user's drag wins over updates from outside. The press at 30, 30 moves nothing by itself, so
// the getters must still return what was set before it.
TEST_F(FilterComponentsTest, SettersAreIgnoredWhileTheUserDrags)
{
    MultimodeFilterComponent component;
    component.setSize(128, 128);
    component.setFrequency(64.0f * 256.0f);
    component.setResonance(20.0f);
    component.setGain(5.0f);
    GraphDrag drag(component, component.getControlPoint(), {30.0f, 30.0f});
    component.setFrequency(10.0f * 256.0f);
    component.setResonance(90.0f);
    component.setGain(-30.0f);
    component.setLevel(90.0f);
    EXPECT_TRUE(component.userIsDragging());
    EXPECT_EQ(component.getCombValue(), 0.0f);
    EXPECT_EQ(component.getFrequency(), 64.0f);
    EXPECT_EQ(component.getResonance(), 20.0f);
    EXPECT_EQ(component.getGain(), 5.0f);
    drag.release();
    // The same call as during the drag, which shows that the held button blocked it and not the
    // value.
    component.setFrequency(10.0f * 256.0f);
    EXPECT_EQ(component.getFrequency(), 10.0f);

    MasterFilterComponent master;
    master.setSize(128, 128);
    master.setResonance(40.0f);
    GraphDrag masterDrag(master, master.getControlPoint(), {30.0f, 30.0f});
    master.setFrequency(99.0f * 256.0f);
    master.setResonance(90.0f);
    EXPECT_EQ(master.getFrequency(), 0.0f);
    EXPECT_EQ(master.getResonance(), 40.0f);
    masterDrag.release();
}

TEST_F(FilterComponentsTest, DragsMapToTheValuesOfTheType)
{
    struct Case
    {
        const char* what;
        int type;
        float dx, dy;
        float frequency;
        std::function<void(const MultimodeFilterComponent&)> check;
    };
    // At 128 px one pixel is one step, and the point starts at 64, 44. Low pass: 64 + 10 = 74
    // across and 44 + 20 = 64 up, read as resonance. EQ: 44 + 10 = 54, less 64 is a gain of -10.
    // Comb: 44 + 83 = 127, a feedback of 1.
    const Case cases[] = {
        {"low pass: cutoff and resonance", 0, 10.0f, -20.0f, 74.0f,
         [](const MultimodeFilterComponent& c) {
             EXPECT_EQ(c.getResonance(), 64.0f);
             EXPECT_FLOAT_EQ(c.getMappedQuality(), c.mapResonance(64.0f));
             EXPECT_EQ(c.getGain(), -20.0f);
         }},
        {"EQ: a drag by nothing leaves the gain", 8, 0.0f, 0.0f, 64.0f,
         [](const MultimodeFilterComponent& c) {
             EXPECT_EQ(c.getGain(), -20.0f);
             EXPECT_EQ(c.getResonance(), 3.0f);
         }},
        {"EQ: up raises the gain", 18, -4.0f, -10.0f, 60.0f,
         [](const MultimodeFilterComponent& c) { EXPECT_EQ(c.getGain(), -10.0f); }},
        {"comb: depth", 20, 0.0f, -83.0f, 64.0f,
         [](const MultimodeFilterComponent& c) {
             EXPECT_EQ(c.getCombValue(), 127.0f);
             EXPECT_FLOAT_EQ(c.graph.combFeedback, 1.0f);
             EXPECT_EQ(c.getResonance(), 3.0f);
         }},
    };
    for (const auto& c : cases)
    {
        MultimodeFilterComponent component;
        component.setSize(128, 128);
        component.setFilterType(c.type);
        component.setFrequency(64.0f * 256.0f);
        component.setResonance(3.0f); // in 1..5, as the owner keeps it for type 8
        component.setGain(-20.0f); // the point's vertical value is now 44
        ChangeMessageCounter messages(component);
        GraphDrag drag(component, component.getControlPoint(), {60.0f, 60.0f});
        // Two steps of two axes make four messages even in the case that moves by nothing, so a
        // message does not prove that a value changed.
        drag.by(c.dx / 2.0f, c.dy / 2.0f);
        drag.by(c.dx, c.dy);
        // One message for each axis of each step.
        EXPECT_EQ(messages.take(), 4) << c.what;
        drag.release();
        EXPECT_EQ(messages.take(), 0) << c.what;
        EXPECT_EQ(component.getFrequency(), c.frequency) << c.what;
        c.check(component);
    }

    // A disabled graph follows no drag.
    MultimodeFilterComponent disabled;
    disabled.setSize(128, 128);
    // The helper sends its events whatever the component's state, so the graph itself has to
    // refuse them.
    disabled.setEnabled(false);
    ChangeMessageCounter messages(disabled);
    GraphDrag drag(disabled, disabled.getControlPoint(), {60.0f, 60.0f});
    drag.by(20.0f, -20.0f);
    drag.release();
    EXPECT_EQ(messages.take(), 0);
    EXPECT_EQ(disabled.getFrequency(), 0.0f);
    EXPECT_EQ(disabled.getResonance(), 0.0f);
}

TEST_F(FilterComponentsTest, CurvesSitOnTheZeroDecibelLine)
{
    MultimodeFilterComponent component;
    component.setSize(100, 100);
    component.setResonance(15.0f); // quality 1
    component.setFrequency(127.0f * 256.0f);
    // Held by reference, so the checks after later setters read the curve as those have rebuilt
    // it.
    const auto& path = component.getCurvePath();
    ASSERT_FALSE(path.isEmpty());
    // Two pixels per dB, the full width plus one pixel.
    EXPECT_NEAR(component.getPoints().front().y, 6.02f, 0.01f);
    EXPECT_NEAR(path.getBounds().getX(), 0.0f, 1e-3);
    EXPECT_NEAR(path.getBounds().getRight(), 101.0f, 1e-3);
    juce::Path::Iterator first(path);
    ASSERT_TRUE(first.next());
    EXPECT_NEAR(first.y1, 6.02f, 0.01f);
    // 3.01 dB down is drawn 6.02 px below the 0 dB line at 45.
    EXPECT_NEAR(strokeCentre(component, 9, {1, 0, 4, 100}), 51.02f, 1.0f);

    // The EQ at gain 0 lies on the line itself.
    component.setFilterType(8);
    component.setResonance(2.0f);
    component.setGain(0.0f);
    EXPECT_NEAR(path.getBounds().getY(), 0.0f, 1e-3);
    EXPECT_NEAR(strokeCentre(component, 9, {40, 0, 20, 100}), 45.0f, 1.0f);

    // The band stop draws 5 px higher.
    component.setFilterType(5);
    component.setResonance(31.0f);
    // Read after the setters, which rebuild the points. Point heights count downwards from the 0
    // dB line, which this type draws at 45 - 5 = 40.
    const float firstY = component.getPoints().front().y;
    EXPECT_NEAR(strokeCentre(component, 9, {1, 0, 3, 100}), 40.0f + firstY, 1.0f);

    component.setHue(4);
    // Finding the new hue's bright colour is enough here; without a match the result would be -1.
    EXPECT_GT(strokeCentre(component, 4, {1, 0, 3, 100}), 0.0f);
}

TEST_F(FilterComponentsTest, MasterMixesAndCoefficientsPerType)
{
    MasterFilterComponent master;
    master.setSize(100, 100);
    EXPECT_EQ(master.getFilterType(), 13);
    EXPECT_TRUE(master.getAreaPath().isEmpty());

    using Mix = std::array<double, 5>;
    const std::pair<int, Mix> mixes[] = {
        {11, {1, 2, 2, 0, 0}}, {12, {1, 4, 12, 16, 8}}, {13, {0, 0, 1, 0, 0}}, {14, {1, 2, 1, 0, 0}},
        {15, {0, 1, 1, 0, 0}}, {16, {0, 0, 0, 0, 1}},   {17, {0, 0, 1, 2, 2}}, {7, {0, 0, 0, 0, 0}},
    };
    for (const auto& [type, mix] : mixes)
    {
        master.setFilterType(type);
        EXPECT_EQ(master.getMixes(), mix) << type;
    }
    // Types 8 to 10 leave the mixes as they are. Type 12 is set first because the table above
    // ended on type 7, whose zeros would not tell kept mixes from cleared ones.
    master.setFilterType(12);
    for (const int keeps : {8, 9, 10})
    {
        master.setFilterType(keeps);
        EXPECT_EQ(master.getMixes(), (Mix{1, 4, 12, 16, 8})) << keeps;
    }

    master.setFilterType(14);
    master.setResonance(100.0f);
    const double k = 1.69375;
    EXPECT_NEAR(master.getQuality(), k, 1e-5);
    // Each coefficient is its own mix less k times the mix before it. The mixes 1, 2, 1, 0, 0 of
    // type 14 thus give 1, 0.30625, -2.3875, -1.69375 and 0.
    const Mix expected{1.0, 2.0 - k, 1.0 - 2.0 * k, -k, 0.0};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(master.getNumeratorCoefficients()[i], expected[i], 1e-5) << i;

    // The area is closed below the graph and stretched a little beyond it.
    master.setFilterType(13);
    master.setFrequency(64.0f * 256.0f);
    const auto bounds = master.getAreaPath().getBounds();
    EXPECT_FALSE(bounds.isEmpty());
    // The curve's span of 0 to 101 is scaled by 1.02 and moved 2 px left, which gives -2 to
    // 101.02. Both side edges therefore fall outside the 100 px wide graph.
    EXPECT_NEAR(bounds.getX(), -2.0f, 1e-3);
    EXPECT_NEAR(bounds.getRight(), 101.0f * 1.02f - 2.0f, 1e-3);
    EXPECT_NEAR(bounds.getBottom(), 102.0f, 1e-3);

    // Off: a straight line through the middle.
    master.setFilterType(7);
    EXPECT_NEAR(strokeCentre(master, 9, {10, 0, 80, 100}), 50.0f, 1.0f);
}

TEST_F(FilterComponentsTest, MasterDragsSetCutoffAndResonance)
{
    MasterFilterComponent master;
    master.setSize(128, 128);
    master.setFilterType(11);
    master.setFrequency(50.0f * 256.0f);
    master.setResonance(20.0f);
    ChangeMessageCounter messages(master);
    GraphDrag drag(master, master.getControlPoint(), {60.0f, 60.0f});
    // One step of two axes: the cutoff goes to 50 + 7 = 57 and, as up raises it, the resonance to
    // 20 + 11 = 31. The drag also maps the quality anew, to 0.2 for type 11.
    drag.by(7.0f, -11.0f);
    EXPECT_EQ(messages.take(), 2);
    drag.release();
    EXPECT_EQ(messages.take(), 0);
    EXPECT_EQ(master.getFrequency(), 57.0f);
    EXPECT_EQ(master.getResonance(), 31.0f);
    EXPECT_FLOAT_EQ(master.getQuality(), 0.2f);
}
} // namespace
} // namespace linqora::vostrel
