// A right click reaches a control's menu adapter the way the window system
// hands it to JUCE: through the window's peer, to the component under the
// pointer and on to the listeners of its parents that asked for their
// children's events.

#include "models/quillon2/editor/adapters/ParameterPopupMenu.h"

#include "models/quillon2/editor/adapters/tests/AdapterTesting.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include "editor/components/testsupport/MenuTesting.h"

#include <linqora/testing/MessagePump.h>

#include <gtest/gtest.h>

#include <memory>

namespace linqora::quillon2
{
namespace
{
class ParameterPopupMenuDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.setOpaque(true);
        window.setBounds(100, 100, 300, 200);
        window.addAndMakeVisible(control);
        control.setBounds(50, 40, 100, 60);
        control.addAndMakeVisible(bar);
        bar.setBounds(0, 50, 100, 10);
        window.addToDesktop(juce::ComponentPeer::windowIsTemporary);
        window.setVisible(true);
        ASSERT_TRUE(testsupport::pumpMessagesUntil([this] { return window.isShowing() && window.getPeer(); }));
    }

    void TearDown() override { window.removeFromDesktop(); }

    // A right press and its release at a point of `on`.
    void rightClick(juce::Component& on, juce::Point<int> at)
    {
        editor_components::testing::rightClickThroughPeer(window, on, at, time);
    }

    testing::Quillon2Rig rig;
    editor_components::testing::RecordingRunner runner;
    editor_components::ScopedMenuRunner scoped{runner};
    juce::Component window, control, bar;
    juce::int64 time = juce::Time::currentTimeMillis();
};

TEST_F(ParameterPopupMenuDisplayTest, ARightClickOnTheControlsChildOpensItsMenuAndOneBesideItNot)
{
    const auto parameter = rig.make(rig.sound(2), Sound_AmpVolume);
    auto adapter = std::make_unique<ParameterPopupMenuAdapter>(control, *parameter);

    rightClick(bar, {50, 5});
    ASSERT_EQ(runner.shown, 1);
    EXPECT_GT(runner.last.getNumItems(), 3) << "the sound's sources are offered";
    runner.answer(0);

    rightClick(control, {10, 10});
    EXPECT_EQ(runner.shown, 2);
    runner.answer(0);

    rightClick(window, {10, 10});
    EXPECT_EQ(runner.shown, 2) << "a press on the window beside the control";

    // Gone, the adapter no longer listens to the control.
    adapter.reset();
    rightClick(bar, {50, 5});
    EXPECT_EQ(runner.shown, 2);
}
} // namespace
} // namespace linqora::quillon2
