/*
 * Drives two updaters by hand: one lights a control when its parameter changes and lets the light
 * fade, the other passes a parameter's modulation span on to its control. A plain knob records
 * what both do to it, a fake parameter is the source, and a manual timer makes time pass only when
 * a test advances it. The checks then read the knob's level, repaint count and spans.
 */
#include "editor/components/binding/ParameterUpdaters.h"

#include "editor/components/binding/Adaptable.h"
#include "editor/components/testsupport/ParameterTesting.h"
#include "foundation/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace linqora::editor_components
{
namespace
{
using testing::FakeParameter;

// A knob as the updaters see it: the highlight contract of the widgets and a
// modulation span, each repaint counted.
struct ProbeKnob
{
    // A negative step lights the knob fully and any other step lowers a light that is still on.
    // False means the light was already out, the updater's cue to stop its timer. The last
    // lowering takes the level below zero, so exactly 0.0 still counts as lit.
    bool updateChangeHighlight(float step)
    {
        if (step < 0.0f)
            level = 1.0f;
        else if (level >= 0.0f)
            level -= step;
        else
            return false;
        ++repaints;
        return true;
    }
    void setModulationValues(float low, float high) { spans.emplace_back(low, high); }

    float level = -1.0f;
    int repaints = 0;
    std::vector<std::pair<float, float>> spans;
};

using Indication = ParamChangedIndicationUpdater<ProbeKnob>;
using Modulation = RealtimeModulationUpdater<ProbeKnob>;

struct ChangeIndicationTest : ::testing::Test
{
    ChangeIndicationTest()
    {
        knob.addAdapterAndParameters(std::make_shared<Indication>(knob, timer.hooks()), parameter);
    }

    // Ticks until the timer stops itself (at most 100); how many it took.
    int ticksUntilStopped()
    {
        int ticks = 0;
        while (timer.isRunning() && ticks < 100)
        {
            timer.advance(Indication::kFadeIntervalMs);
            ++ticks;
        }
        return ticks;
    }

    // Declared before the knob so that it is destroyed after it: the updater given to the knob
    // works through this timer's hooks.
    foundation::testing::ManualTimer timer;
    std::shared_ptr<FakeParameter> parameter = std::make_shared<FakeParameter>();
    Adaptable<ProbeKnob> knob;
};

TEST_F(ChangeIndicationTest, AChangeLightsFullyAndEachTickLowersByAThirtiethUntilTheTimerStopsItself)
{
    EXPECT_FALSE(timer.isRunning()) << "stopped until the first change";
    parameter->setValue(3, nullptr);
    EXPECT_EQ(knob.level, 1.0f);
    EXPECT_EQ(timer.periodMs(), std::optional<int>(33));

    timer.advance(33);
    EXPECT_FLOAT_EQ(knob.level, 1.0f - 1.0f / 30.0f);
    timer.advance(33);
    EXPECT_FLOAT_EQ(knob.level, 1.0f - 2.0f / 30.0f);

    const int repaintsBefore = knob.repaints;
    const int ticks = ticksUntilStopped();
    // 30 or 31 lowering ticks in all (float rounding), then one that finds
    // the light out, stops the timer and repaints nothing.
    EXPECT_GE(ticks + 2, 31);
    EXPECT_LE(ticks + 2, 32);
    EXPECT_EQ(knob.repaints - repaintsBefore, ticks - 1);
    EXPECT_LT(knob.level, 0.0f);
    EXPECT_FALSE(timer.isRunning());
}

TEST_F(ChangeIndicationTest, AnotherChangeRestartsTheFadeFromFull)
{
    parameter->setValue(3, nullptr);
    // 200 ms holds six whole periods of 33 ms, which leaves the level near 1 - 6/30 = 0.8.
    timer.advance(200);
    ASSERT_LT(knob.level, 0.9f);
    const auto secondChangeMs = timer.nowMs();
    parameter->setValue(4, nullptr);
    EXPECT_EQ(knob.level, 1.0f);

    ticksUntilStopped();
    EXPECT_GE(timer.nowMs() - secondChangeMs, 30 * 33) << "a full fade from the second change";
}

TEST(RealtimeModulationUpdater, AParameterWithoutModulationRegistersNothingYetIsAlwaysRemoved)
{
    ProbeKnob knob;
    FakeParameter parameter;
    {
        const auto updater = std::make_shared<Modulation>(knob, parameter);
        EXPECT_FALSE(updater->isRegistered());
        EXPECT_TRUE(parameter.callbacks.empty());
    }
    // The updater asks for removal when it is destroyed, whether or not it ever registered, so the
    // count is one although no callback was added.
    EXPECT_EQ(parameter.removals, 1);
}

// Two controls of one parameter follow it each by its own registration;
// one going leaves the other's.
TEST(RealtimeModulationUpdater, EachControlFollowsTheSpanAndAnEqualSpanRepaintsNothing)
{
    ProbeKnob first;
    ProbeKnob second;
    FakeParameter parameter;
    parameter.modulated = true;
    auto a = std::make_shared<Modulation>(first, parameter);
    auto b = std::make_shared<Modulation>(second, parameter);
    EXPECT_TRUE(a->isRegistered());
    EXPECT_EQ(parameter.callbacks.size(), 2u);

    parameter.modulate(-0.2f, 0.3f);
    parameter.modulate(-0.2f, 0.3f);
    EXPECT_EQ(first.spans, (std::vector<std::pair<float, float>>{{-0.2f, 0.3f}}));
    // A span of zero width is a change like any other and must reach the knob, or the old span
    // would stay on show.
    parameter.modulate(0.0f, 0.0f);
    EXPECT_EQ(first.spans.size(), 2u);
    EXPECT_EQ(first.spans.back(), std::make_pair(0.0f, 0.0f));

    b.reset();
    EXPECT_EQ(parameter.callbacks.size(), 1u);
    parameter.modulate(0.0f, 0.5f);
    EXPECT_EQ(first.spans.size(), 3u);
    // The second knob keeps the two spans it got before its updater went; the third reached only
    // the first knob.
    EXPECT_EQ(second.spans.size(), 2u);
}
} // namespace
} // namespace linqora::editor_components
