// The multimode filter graph over its parameters by role: what each role puts
// on the graph, what a drag of the control point writes back, and that the
// unit's frequency, gain and level do not fight a drag in progress.

#include "models/quillon2/editor/adapters/MultimodeFilterComponentAdapter.h"

#include "models/quillon2/editor/adapters/tests/AdapterTesting.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include "editor/components/testsupport/ParameterTesting.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "linqora/testing/MessagePump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace linqora::quillon2
{
namespace
{
using editor_components::connectParameterToAdapter;
using editor_components::testing::FakeParameter;
using testing::Quillon2Rig;
using Role = MultimodeFilterComponentAdapter::Role;

// A parameter that holds no value until one is set, which lets a test prove that nothing was
// written to it. High resolution is the default; the range is left empty unless the role maps
// through it.
std::shared_ptr<FakeParameter> fake(bool highResolution = true, std::optional<juce::Range<int>> range = {})
{
    auto parameter = std::make_shared<FakeParameter>();
    parameter->highResolution = highResolution;
    parameter->range = range;
    return parameter;
}

// Turns a null pointer into an empty role. Otherwise the role is a bare reference that keeps
// nothing alive, so someone else has to hold the parameter.
Role role(const std::shared_ptr<FakeParameter>& parameter)
{
    if (parameter == nullptr)
        return std::nullopt;
    return std::ref<GuiParameterIfc>(*parameter);
}

// The parameters of one filter; an empty role stays null.
struct Roles
{
    // Tests fill these by name with designated initializers, which must follow the order of
    // declaration. bind() passes them on in the same order.
    std::shared_ptr<FakeParameter> frequency, mappedResonance, gain, steppedResonance, curve1, level, curve3;
};

struct MultimodeFilterComponentAdapterTest : ::testing::Test
{
    void SetUp() override
    {
        // The look and feel is made the default for the whole desktop, so TearDown() has to take
        // it back before the member is destroyed, or later tests would find a dead one.
        juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
        graph.setSize(256, 128);
    }
    void TearDown() override
    {
        adapter.reset();
        juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
    }

    void bind(const Roles& r)
    {
        // The adapter gets references without ownership. The copy kept here holds the parameters
        // alive once the test's own handles are gone.
        roles = r;
        adapter = std::make_shared<MultimodeFilterComponentAdapter>(
            graph, role(r.frequency), role(r.mappedResonance), role(r.gain), role(r.steppedResonance), role(r.curve1),
            role(r.level), role(r.curve3));
        // Only the roles that were filled are connected, so an empty one can neither feed the
        // graph nor be called.
        for (const auto& p : {r.frequency, r.mappedResonance, r.gain, r.steppedResonance, r.curve1, r.level, r.curve3})
            if (p != nullptr)
                connectParameterToAdapter(std::static_pointer_cast<GuiParameterIfc>(p), adapter);
    }

    // The three flags are set together, as in a real drag, so the tests do not depend on which of
    // them tells the adapter that the user holds the point.
    void holdPoint(bool held)
    {
        auto& point = graph.getControlPoint();
        point.hovered = point.armed = point.dragging = held;
    }

    // The user moves the point to (x, y) in the graph's units; the graph takes
    // the values and broadcasts, and the message loop delivers it.
    void drag(float x, float y)
    {
        holdPoint(true);
        auto& point = graph.getControlPoint();
        point.x = x;
        point.y = y;
        // Stands in for the point's own broadcast. The graph reads x and y from the point and
        // sends its own change message, which waits in the queue, so the parameters are written
        // only when the next line delivers it. The point is still held at that moment, as it is
        // under a real mouse.
        graph.changeListenerCallback(&point);
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
        holdPoint(false);
    }

    widgets::LookAndFeelVostrel lookAndFeel;
    vostrel::MultimodeFilterComponent graph;
    Roles roles;
    std::shared_ptr<MultimodeFilterComponentAdapter> adapter;
};

TEST_F(MultimodeFilterComponentAdapterTest, TheFrequencyIsInStepsOf256ThenTheStepsOwn)
{
    struct Case
    {
        bool highResolution;
        float frequency;
    };
    // The same stored value gives both results: 32768 / 256 = 128 at high resolution, and a
    // further division by the coarse step of 256 gives 0.5.
    for (const auto& c : {Case{true, 128.0f}, Case{false, 0.5f}})
    {
        SCOPED_TRACE(c.highResolution);
        const auto frequency = fake(c.highResolution);
        bind({.frequency = frequency});
        frequency->setValue(32768, nullptr);
        EXPECT_FLOAT_EQ(graph.getFrequency(), c.frequency);
        auto& point = graph.getControlPoint();
        // The point keeps to the graph's edges while the frequency itself does not, so 0.5 may
        // read back from the graph and yet not be the point's x.
        EXPECT_FLOAT_EQ(point.x, std::clamp(c.frequency, point.minX, point.maxX));
    }
}

TEST_F(MultimodeFilterComponentAdapterTest, TheMappedResonanceGoesThroughItsRangeBothWays)
{
    const auto frequency = fake();
    const auto resonance = fake(true, juce::Range<int>(0, 255));
    bind({.frequency = frequency, .mappedResonance = resonance});
    // The top of the range 0 to 255 lands on the top of the graph's scale, 127. Backwards, 63
    // becomes 63 / 127 * 255 = 126.5, stored as 126.
    resonance->setValue(255, nullptr);
    EXPECT_FLOAT_EQ(graph.getResonance(), 127.0f);

    drag(40.0f, 63.0f);
    EXPECT_EQ(resonance->getValue(), 126);
    EXPECT_EQ(frequency->getValue(), 40 * 256);
}

TEST_F(MultimodeFilterComponentAdapterTest, TheGainIsCentredOn64AndWrittenBackInItsStep)
{
    const auto frequency = fake(false);
    const auto gain = fake(false);
    const auto level = fake();
    const auto resonance = fake(true, juce::Range<int>(0, 127));
    // Only frequency and gain are bound; the others are never written.
    bind({.frequency = frequency, .gain = gain});
    // With this type the point's height stands for the gain, which is why the drag below writes
    // it.
    graph.setFilterType(8);
    gain->setValue(64 * 256, nullptr);
    EXPECT_FLOAT_EQ(graph.getGain(), 0.0f);

    // A height of 54 is 54 - 64 = -10 on the graph and 54 * 256 = 13824 in the parameter. The
    // frequency needs 256 twice, once for its own scale and once for the coarse step.
    drag(10.0f, 54.0f);
    EXPECT_FLOAT_EQ(graph.getGain(), -10.0f);
    EXPECT_EQ(gain->getValue(), 13824);
    EXPECT_EQ(frequency->getValue(), 256 * 10 * 256);
    EXPECT_FALSE(level->getValue().has_value());
    EXPECT_FALSE(resonance->getValue().has_value());
}

TEST_F(MultimodeFilterComponentAdapterTest, TheLevelAndTheCurveParametersFeedTheResponse)
{
    const auto level = fake(false);
    const auto curve1 = fake();
    const auto curve3 = fake(false);
    const auto stepped = fake(false);
    bind({.steppedResonance = stepped, .curve1 = curve1, .level = level, .curve3 = curve3});
    graph.setFilterType(20);

    // The coarse parameters are divided by 256 first: the level becomes 100, and the feedback is
    // that over 127. The fine curve1 is not, so 127 is already full scale. For curve3, 127 * 128 /
    // 256 = 63.5, which is half of 127.
    level->setValue(100 * 256, nullptr);
    EXPECT_FLOAT_EQ(graph.getCombValue(), 100.0f);
    EXPECT_FLOAT_EQ(graph.graph.combFeedback, 100.0f / 127.0f);
    curve1->setValue(127, nullptr);
    EXPECT_FLOAT_EQ(graph.graph.morph, 1.0f);
    curve3->setValue(127 * 128, nullptr);
    EXPECT_FLOAT_EQ(graph.graph.combTilt, 0.5f);
    stepped->setValue(30 * 256, nullptr);
    EXPECT_FLOAT_EQ(graph.getResonance(), 30.0f);

    // A comb drag writes the level; the stepped resonance and the curve
    // parameters stay as the unit gave them.
    drag(20.0f, 90.0f);
    EXPECT_EQ(level->getValue(), 90 * 256);
    EXPECT_EQ(stepped->getValue(), 30 * 256);
    EXPECT_EQ(curve1->getValue(), 127);
    EXPECT_EQ(curve3->getValue(), 127 * 128);
}

TEST_F(MultimodeFilterComponentAdapterTest, TheUnitsValuesWaitWhileTheUserDragsButTheCurveParametersDoNot)
{
    const auto frequency = fake();
    const auto gain = fake();
    const auto level = fake();
    const auto curve1 = fake();
    const auto curve3 = fake();
    bind({.frequency = frequency, .gain = gain, .curve1 = curve1, .level = level, .curve3 = curve3});
    frequency->setValue(20 * 256, nullptr);
    gain->setValue(70, nullptr);
    level->setValue(50, nullptr);

    // The values set before the hold are 20, 70 - 64 = 6 and 50, and they must survive the changes
    // that follow. Those reach the adapter at once, so a missing guard would show without any
    // pumping.
    holdPoint(true);
    frequency->setValue(90 * 256, nullptr);
    gain->setValue(10, nullptr);
    level->setValue(120, nullptr);
    curve1->setValue(127, nullptr);
    curve3->setValue(127, nullptr);
    EXPECT_FLOAT_EQ(graph.getFrequency(), 20.0f);
    EXPECT_FLOAT_EQ(graph.getGain(), 6.0f);
    EXPECT_FLOAT_EQ(graph.getCombValue(), 50.0f);
    EXPECT_FLOAT_EQ(graph.graph.morph, 1.0f);
    EXPECT_FLOAT_EQ(graph.graph.combTilt, 1.0f);
    // Letting go does not catch up on what was held back: the parameter stands at 90 * 256, yet
    // the graph is still at 20 in the last check.
    holdPoint(false);

    // A parameter of no role changes nothing.
    const auto stranger = fake();
    // The adapter is called directly because this parameter was never connected. Taken for the
    // frequency, the value would move the graph to 100.
    adapter->parameterValueChanged(100 * 256, stranger.get());
    EXPECT_FLOAT_EQ(graph.getFrequency(), 20.0f);
}

TEST_F(MultimodeFilterComponentAdapterTest, TheUnitsFilterFrequencyRoundTrips)
{
    Quillon2Rig rig;
    const auto frequency = rig.make(rig.sound(0), Sound_MultiModeFilterFrequency);
    const int step = editor_components::getValueStep(*frequency);
    // bind() takes fakes only, so the adapter is built by hand here, with the frequency as its one
    // role.
    adapter = std::make_shared<MultimodeFilterComponentAdapter>(graph, std::ref<GuiParameterIfc>(*frequency),
                                                                std::nullopt, std::nullopt, std::nullopt,
                                                                std::nullopt, std::nullopt, std::nullopt);
    connectParameterToAdapter(std::static_pointer_cast<GuiParameterIfc>(frequency), adapter);
    // The expected values are built from the real parameter's own step: one unit on the graph is
    // 256 steps, so 64 is stored as 64 * 256 * step, and the drag to 32 has to write half of that.
    frequency->setValue(64 * 256 * step, nullptr);
    EXPECT_FLOAT_EQ(graph.getFrequency(), 64.0f);
    drag(32.0f, 10.0f);
    EXPECT_EQ(frequency->getValue(), 32 * 256 * step);
}
} // namespace
} // namespace linqora::quillon2
