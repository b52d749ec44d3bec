/*
 * Follows mouse input and parameter changes through a display bound to a fake parameter. Rig joins
 * the parts: the parameter, the display with a Probe as its picture, and a Told listener. A drag
 * enters at the display and should come out at the parameter, the listener and the probe, while a
 * change made on the parameter should reach the probe but not the listener. Rig binds before it
 * sets the start value and listens last, so told holds what a test's own input caused.
 */
#include "models/marrowin/editor/fm/AnimatedComponent.h"
#include "models/marrowin/editor/fm/FmBindings.h"

#include "models/marrowin/editor/fm/tests/FmTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace linqora::marrowin::gui_widgets
{
namespace
{
using namespace marrowin::testing;

// A picture of one parameter that keeps what it is told.
class Probe : public VisualizationIfc
{
public:
    explicit Probe(ParameterInteraction how) : interaction(how) {}

    // One interaction means one parameter, so the tests read states[0] and the setters below can
    // ignore the index they get.
    std::vector<ParameterInteraction> getParameterInteractions() const override { return {interaction}; }
    void setParameterValue(int, int value) override { values.push_back(value); }
    void setParameterRange(int, IntRange range) override { ranges.push_back(range); }
    // Appends instead of overwriting, so the hot zone test can see that a move inside the zone
    // reports nothing new.
    void setParameterHighlighted(int, bool on) override { highlights.push_back(on); }

    ParameterInteraction interaction;
    std::vector<int> values;
    std::vector<IntRange> ranges;
    std::vector<bool> highlights;
};

// Keeps the calls in order of arrival. The values are in the display's units: an algorithm
// parameter at 0x400 is reported as 4.
struct Told : AnimatedComponent::Listener
{
    void animatedParameterChanged(int index, int value) override { calls.emplace_back(index, value); }
    std::vector<std::pair<int, int>> calls;
};

// Axis, start and end fraction of the length, and whether drags are relative. A relative drag adds
// to the value it began with; an absolute one maps the pointer's place between the fractions onto
// the range.
constexpr VisualizationIfc::ParameterInteraction kVerticalRelative{VisualizationIfc::kVertical, 0.0f, 1.0f, true};
constexpr VisualizationIfc::ParameterInteraction kHorizontalAbsolute{VisualizationIfc::kHorizontal, 0.04f, 0.96f,
                                                                     false};

struct Rig
{
    // The content is the Probe made in this initialiser list, which is what makes the static_cast
    // valid.
    Rig(std::shared_ptr<FmFake> followed, VisualizationIfc::ParameterInteraction how, int start)
        : parameter(std::move(followed)), display(std::make_unique<Probe>(how)),
          probe(static_cast<Probe&>(display.getContent()))
    {
        display.setSize(200, 40);
        bindDisplay(display, parameter);
        // Set after binding, so the start value travels through the binding to the display and the
        // probe.
        parameter->setValue(start, nullptr);
        display.addListener(&told);
    }
    // The display was given a plain pointer to told, and told, declared later, is destroyed before
    // the display. The listener has to leave first.
    ~Rig() { display.removeListener(&told); }

    // Plays one gesture. The release point is separate from the path because it counts as a last
    // move: with the path ending at y 10 and the release at y -20, the value follows 40 px, not
    // 10.
    void drag(juce::Point<float> from, const std::vector<juce::Point<float>>& path, juce::Point<float> releaseAt,
              int modifiers = 0)
    {
        display.mouseDown(mouseEvent(display, from, from, kLeft | modifiers));
        for (const auto& at : path)
            display.mouseDrag(mouseEvent(display, at, from, kLeft | modifiers));
        display.mouseUp(mouseEvent(display, releaseAt, from, modifiers));
    }

    // The order of these members matters: probe's initialiser reads display, so display has to be
    // constructed before it.
    std::shared_ptr<FmFake> parameter;
    Adaptable<AnimatedComponent> display;
    Probe& probe;
    Told told;
};

// Pixels from the press point times the sensitivity give the change, clamped to the range.
// Harmonics: 10 x 128 = 1280. Detune: 3 x 256 = 0x300. Algorithm: 10 x 7/128 is about 0.55 and
// gives one step, 4 px about 0.22 and gives none.
TEST(AnimatedComponentTest, DragsMoveTheParameterByTheWorkedSteps)
{
    using P = juce::Point<float>;
    // y grows downwards, so a path to y 10 is 10 px up.
    const P from(100.0f, 20.0f);
    struct Case
    {
        const char* what;
        int row;
        int start;
        std::vector<P> path;
        P release;
        int modifiers;
        int expected;
    };
    const Case cases[] = {
        {"harmonics, 10 px up: five whole steps", kHarmonicsRow, 0x3F00, {P(100, 10)}, P(100, 10), 0, 0x3F00 + 1280},
        {"algorithm, 10 px up: one algorithm", kAlgorithmRow, 0x300, {P(100, 10)}, P(100, 10), 0, 0x400},
        {"detune, 3 px up: one step per pixel", kDetuneRow, 0x1000, {P(100, 17)}, P(100, 17), 0, 0x1300},
        {"algorithm, 4 px: under one step", kAlgorithmRow, 0x300, {P(100, 16)}, P(100, 16), 0, 0x300},
        {"harmonics with control: steps of 1", kHarmonicsRow, 0x3F00, {P(100, 10)}, P(100, 10),
         juce::ModifierKeys::ctrlModifier, 0x3F00 + 10},
        {"harmonics far up: pinned at the top", kHarmonicsRow, 0x3F00, {P(100, -400)}, P(100, -400), 0, 0x5900},
        {"detune far down: pinned at the bottom", kDetuneRow, 0x1000, {P(100, 400)}, P(100, 400), 0, 0},
        {"released outside: the release point counts", kHarmonicsRow, 0x3F00, {P(100, 10)}, P(100, -20), 0,
         0x3F00 + 5120},
        {"sideways drags move a vertical display not at all", kFeedbackRow, 0x1000, {P(180, 20)}, P(180, 20), 0,
         0x1000},
    };
    for (const auto& c : cases)
    {
        Rig rig(fakeOfRow(c.row), kVerticalRelative, c.start);
        rig.drag(from, c.path, c.release, c.modifiers);
        EXPECT_EQ(rig.parameter->value, c.expected) << c.what;
        // A gesture that leaves the value where it was, such as the 4 px one, must still report to
        // the listener.
        ASSERT_FALSE(rig.told.calls.empty()) << c.what;
        // The parameter holds raw values, the listener and the probe get display units. Where
        // highResolution is false one unit is 256 raw: 4 x 256 = 0x400.
        const int factor = rig.parameter->highResolution == false ? 256 : 1;
        EXPECT_EQ(rig.told.calls.back().second * factor, c.expected) << c.what;
        EXPECT_EQ(rig.probe.values.back() * factor, c.expected) << c.what;
    }
}

TEST(AnimatedComponentTest, TheBindingSetsRangesDefaultsAndDragSpeedsInTheParametersUnits)
{
    struct Case
    {
        int row;
        int min, max;
        int pixelsPerStep;
        double sensitivity;
        std::optional<int> defaultValue;
    };
    const Case cases[] = {
        {kHarmonicsRow, 0x2500, 0x5900, 256, 128.0, 0x3F00},
        {kDetuneRow, 0, 0x7F00, 256, 256.0, 0},
        {kAlgorithmRow, 0, 7, 112, 7.0 / 128.0, 0},
        {kPhaseResetRow, 0, 4, 64, 4.0 / 128.0, 1},
    };
    for (const auto& c : cases)
    {
        Rig rig(fakeOfRow(c.row), kVerticalRelative, 0);
        const auto& state = rig.display.states[0];
        EXPECT_EQ(state.minValue, c.min) << c.row;
        EXPECT_EQ(state.maxValue, c.max) << c.row;
        EXPECT_EQ(state.pixelsPerStep, c.pixelsPerStep) << c.row;
        EXPECT_DOUBLE_EQ(state.sensitivity, c.sensitivity) << c.row;
        EXPECT_EQ(state.defaultValue, c.defaultValue) << c.row;
        // The binding hands the range over once, and setting the start value must not send it
        // again.
        ASSERT_EQ(rig.probe.ranges.size(), 1u);
        EXPECT_EQ(rig.probe.ranges[0].min, c.min);
        EXPECT_EQ(rig.probe.ranges[0].max, c.max);
    }
    // A range with min above max becomes the one value max..max.
    auto inverted = std::make_shared<FmFake>();
    inverted->range = juce::Range<int>(10, 10);
    Rig rig(inverted, kVerticalRelative, 10);
    EXPECT_EQ(rig.display.states[0].pixelsPerStep, 0);
    // ... and a drag on it changes nothing and divides by nothing.
    rig.drag({100, 20}, {{100, 0}}, {100, 0});
    EXPECT_EQ(rig.parameter->value, 10);
}

// A double click is the user's change, so the listener hears it. With the default cleared, the
// value stays and nobody is told.
TEST(AnimatedComponentTest, ADoubleClickRestoresTheDefaultOnlyWhereThereIsOne)
{
    Rig withDefault(fakeOfRow(kHarmonicsRow), kVerticalRelative, 0x2600);
    withDefault.display.mouseDoubleClick(mouseEvent(withDefault.display, {10, 10}, {10, 10}, kLeft, 2));
    EXPECT_EQ(withDefault.parameter->value, 0x3F00);
    EXPECT_EQ(withDefault.told.calls, (std::vector<std::pair<int, int>>{{0, 0x3F00}}));

    auto plain = fakeOfRow(kHarmonicsRow);
    plain->defaultValue.reset();
    Rig withoutDefault(plain, kVerticalRelative, 0x2600);
    withoutDefault.display.mouseDoubleClick(mouseEvent(withoutDefault.display, {10, 10}, {10, 10}, kLeft, 2));
    EXPECT_EQ(withoutDefault.parameter->value, 0x2600);
    EXPECT_TRUE(withoutDefault.told.calls.empty());
}

// 0x500 / 256 = 5 is shown as it is; 0x900 / 256 = 9 lies past 7 and is shown as 7. The clamped
// value must not be written back, or the display would alter the setting without the user touching
// it.
TEST(AnimatedComponentTest, AChangeFromTheUnitMovesThePictureWithoutCallingBack)
{
    Rig rig(fakeOfRow(kAlgorithmRow), kVerticalRelative, 0);
    editor_components::testing::FakeParameter::Listener* none = nullptr;
    rig.parameter->setValue(0x500, none);
    EXPECT_EQ(rig.display.states[0].value, 5);
    EXPECT_EQ(rig.probe.values.back(), 5);
    EXPECT_TRUE(rig.told.calls.empty());
    // Past the range: clamped on the picture, the parameter keeps what came.
    rig.parameter->setValue(0x900, none);
    EXPECT_EQ(rig.probe.values.back(), 7);
    EXPECT_EQ(rig.parameter->value, 0x900);
}

TEST(AnimatedComponentTest, AnAbsoluteParameterLightsItsHotZoneAndIsGrabbedOnlyThere)
{
    auto parameter = std::make_shared<FmFake>();
    parameter->range = juce::Range<int>(0, 100);
    Rig rig(parameter, kHorizontalAbsolute, 50);
    // 200 px: the span 8..192, the value 50 at 100, the zone 90..110.
    const auto& state = rig.display.states[0];
    ASSERT_TRUE(state.hasHotZone);
    EXPECT_EQ(state.hotZone, juce::Range<int>(90, 110));

    const auto move = [&](float x) { rig.display.mouseMove(mouseEvent(rig.display, {x, 5}, {x, 5}, 0)); };
    // 95 enters the zone, 100 stays inside, 120 leaves, 109 enters again and the exit leaves: five
    // events but four calls, because the probe is told of changes only.
    move(95);
    move(100);
    move(120);
    move(109);
    rig.display.mouseExit(mouseEvent(rig.display, {300, 5}, {300, 5}, 0));
    EXPECT_EQ(rig.probe.highlights, (std::vector<bool>{true, false, true, false}));

    // A press outside the zone grabs nothing.
    rig.drag({150, 5}, {{170, 5}}, {170, 5});
    EXPECT_EQ(parameter->value, 50);
    EXPECT_TRUE(rig.told.calls.empty());
    // Inside: the value follows the pointer, clamped at the span's end.
    rig.drag({100, 5}, {{146, 5}, {400, 5}}, {400, 5});
    // The first call is the press, which reports the value unchanged. At x 146 the value is (146 -
    // 8) / 184 x 100 = 75; 400 lies past 192 and gives 100.
    EXPECT_EQ(rig.told.calls.front().second, 50);
    EXPECT_EQ(rig.told.calls[1].second, 75);
    EXPECT_EQ(parameter->value, 100);
    // state is a reference, so it shows the zone after the drag: 10 px to either side of x 192,
    // even where that passes the width of 200.
    EXPECT_EQ(state.hotZone, juce::Range<int>(182, 202));
}

TEST(AnimatedComponentTest, AnEmptyRangeOrNoPixelsLeavesNoHotZoneAndNoAbsoluteDrag)
{
    auto parameter = std::make_shared<FmFake>();
    parameter->range = juce::Range<int>(3, 3);
    Rig empty(parameter, kHorizontalAbsolute, 3);
    EXPECT_FALSE(empty.display.states[0].hasHotZone);
    empty.drag({100, 5}, {{150, 5}}, {150, 5});
    EXPECT_TRUE(empty.told.calls.empty());

    auto ranged = std::make_shared<FmFake>();
    ranged->range = juce::Range<int>(0, 100);
    Rig narrow(ranged, kHorizontalAbsolute, 50);
    // Shrinking after binding shows that a resize recomputes the zone: at 200 px this parameter
    // has one. At 1 px the span from 0.04 to 0.96 is less than a pixel.
    narrow.display.setSize(1, 40);
    EXPECT_FALSE(narrow.display.states[0].hasHotZone);
    narrow.drag({0, 5}, {{1, 5}}, {1, 5});
    EXPECT_EQ(ranged->value, 50);
}
} // namespace
} // namespace linqora::marrowin::gui_widgets
