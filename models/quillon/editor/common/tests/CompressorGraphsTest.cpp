// The compressor panels' displays: shown on the panel in order, set up as the
// panels draw them, and the graphs' drags reaching the panel's listener.

#include "models/quillon/editor/common/CompressorGraphs.h"
#include "models/torvasse/editor/widgets/KneeGraph.h"

#include "linqora/testing/MessagePump.h"

#include <gtest/gtest.h>

namespace linqora::quillon
{
namespace
{
// Records the sender of each message in arrival order, so the test can tell both who reported and
// in which order.
struct CountingListener : foundation::SafeChangeListener
{
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override { heard.push_back(source); }
    std::vector<foundation::SafeChangeBroadcaster*> heard;
};

TEST(CompressorGraphsTest, TheDisplaysAreShownAndSetUpAsThePanelsDrawThem)
{
    // Locals are destroyed in reverse, so the displays go before the panel they sit on and the
    // listener they report to.
    juce::Component panel;
    CountingListener listener;
    torvasse::KneeGraph knee;
    // Set to something other than the expected values, so the checks below fail if the setup
    // leaves these fields alone.
    knee.roundedKnee = true;
    knee.ratioSlope = 3.0f;
    widgets::BPFilter sidechain;
    widgets::ReductionIndicatorComponent meter;

    addCompressorGraphs(panel, listener, knee, sidechain, meter);

    ASSERT_EQ(panel.getNumChildComponents(), 3);
    EXPECT_EQ(panel.getChildComponent(0), &knee);
    EXPECT_EQ(panel.getChildComponent(1), &sidechain);
    EXPECT_EQ(panel.getChildComponent(2), &meter);
    for (auto* child : panel.getChildren())
        EXPECT_TRUE(child->isVisible());
    EXPECT_TRUE(knee.useRatioSlope);
    EXPECT_EQ(knee.ratioSlope, 1.0f);
    EXPECT_FALSE(knee.roundedKnee);
    EXPECT_TRUE(knee.isEnabled());
    EXPECT_FALSE(sidechain.isEnabled()) << "the band follows the knob, it is not dragged";
    EXPECT_EQ(knee.getTooltip(), "Click and drag to change the threshold.");
    EXPECT_EQ(sidechain.getTooltip(), "Visual representation of the sidechain filter.");
    EXPECT_EQ(meter.getTooltip(), "Amount of gain reduction applied to the signal.");

    // Sent by hand in place of a drag; the test then pumps messages until both have reached the
    // listener.
    knee.sendChangeMessage("threshold");
    sidechain.sendChangeMessage("band");
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return listener.heard.size() == 2; }));
    // The assertion above ends the test when the messages do not arrive, so both indexes exist
    // here.
    EXPECT_EQ(listener.heard[0], &knee);
    EXPECT_EQ(listener.heard[1], &sidechain);
}
} // namespace
} // namespace linqora::quillon
