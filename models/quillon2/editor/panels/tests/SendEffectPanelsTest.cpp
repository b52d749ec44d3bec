// The chorus, delay and reverb panels as the send effects page binds them on
// the Quillon II's own FX data object: every control both ways, the delay
// ring following its four values, the values shown twice (decay time, chorus
// width, the chorus's high cut) on one handle, the worked layouts and empty
// sizes, the title and line colours, and where the panels paint.

#include "models/quillon2/editor/panels/SendFxPage.h"

#include "models/quillon2/editor/adapters/tests/AdapterTesting.h"
#include "models/quillon2/editor/panels/tests/PanelTesting.h"
#include "models/quillon2/editor/panels/tests/SendFxTesting.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace linqora::quillon2
{
namespace
{
using gui_widgets::DezoruzodDelayPanel;
using gui_widgets::DuruzivovChorusPanel;
using gui_widgets::SendFx;
using gui_widgets::ZuvadidarReverbPanel;
using testing::Quillon2Rig;

juce::File pictureFolder() { return testing::sendFxPictureFolder(); }
using testing::EditorLook;
using testing::text;

// EditorLook is a base class, so its constructor installs the look before the members below are
// built, and its destructor removes it after they are gone. The members build on one another in
// the order they are declared: fx refers into the rig's kit, and driver and page are given both.
// Moving page above rig or fx would hand it objects that do not exist yet.
struct SendEffectPanelsTest : ::testing::Test, EditorLook
{
    std::shared_ptr<GuiParameterIfc> make(const juce::Identifier& id) { return rig.make(fx, id); }

    int step(const juce::Identifier& id) { return driver.step(id); }

    // A value a third (or two thirds) of the way up the parameter's range,
    // on its step.
    int partWay(const juce::Identifier& id, int thirds)
    {
        const auto range = make(id)->getRange();
        // ASSERT_TRUE cannot be used in a function that returns a value, so the miss is recorded
        // here and the early return keeps the empty range from being read.
        EXPECT_TRUE(range.has_value()) << id.toString();
        if (! range)
            return 0;
        const int s = step(id);
        const int span = (range->getEnd() - range->getStart()) / s;
        // The sum is done in whole steps. A range of 0 to 32512 with a step of 256 spans 127
        // steps, so one third is 127 * 1 / 3 = 42 steps, or 10752, and three thirds are the full
        // 32512. Multiplying before dividing keeps the top reachable, as 127 / 3 * 3 would stop at
        // 126.
        return range->getStart() + span * thirds / 3 * s;
    }

    void fromUnit(const juce::Identifier& id, int value) { driver.fromUnit(id, value); }

    // A missing value is recorded as a failure, and the -1 lets the caller carry on to its own
    // check.
    int stored(const juce::Identifier& id)
    {
        const auto value = driver.stored(id);
        EXPECT_TRUE(value.has_value()) << id.toString();
        return value.value_or(-1);
    }

    Quillon2Rig rig;
    editor_core::MachineDataObject& fx = rig.kit().getFx();
    testing::DataObjectDriver driver{rig, fx};
    // The page gets its parameter handles through this factory, by the same rig.make that make()
    // uses. It captures this, so the page must not outlive the fixture.
    SendFx page{[this](editor_core::MachineDataObject& data, const juce::Identifier& id) { return rig.make(data, id); },
                fx};
    DuruzivovChorusPanel& chorus = page.chorus;
    DezoruzodDelayPanel& delay = page.delay;
    ZuvadidarReverbPanel& reverb = page.reverb;
};

TEST_F(SendEffectPanelsTest, EveryControlFollowsTheFxAndWritesTheUsersChanges)
{
    struct Row
    {
        juce::Slider* control;
        juce::Identifier id;
    };
    // Knobs and sliders are both juce::Slider, so one table serves them. The decay knob shares its
    // handle with the decay time slider and the ping-pong switch is no slider, so both have their
    // checks in the cases below.
    const Row rows[] = {
        {&chorus.speedKnob, FX_ChorusSpeed},
        {&chorus.depthKnob, FX_ChorusDepth},
        {&chorus.widthKnob, FX_ChorusWidth},
        {&chorus.highPassKnob, FX_ChorusHighPass},
        {&chorus.delaySendSlider, FX_ChorusDelaySend},
        {&chorus.reverbSendSlider, FX_ChorusReverbSend},
        {&chorus.volumeKnob, FX_ChorusMixVolume},
        {&delay.timeSlider, FX_DelayTime},
        {&delay.feedbackSlider, FX_DelayFeedback},
        {&delay.highPassSlider, FX_DelayHpFilter},
        {&delay.lowPassSlider, FX_DelayLpFilter},
        {&delay.stereoWidthSlider, FX_DelayStereoWidth},
        {&delay.reverbSendSlider, FX_DelayReverbSend},
        {&delay.volumeKnob, FX_DelayMixLevel},
        {&reverb.preDelaySlider, FX_ReverbPreDelay},
        {&reverb.decayTimeSlider, FX_ReverbDecayTime},
        {&reverb.shelvingFrequencySlider, FX_ReverbShelvingFrequency},
        {&reverb.shelvingGainSlider, FX_ReverbShelvingGain},
        {&reverb.lowPassSlider, FX_ReverbLpFilter},
        {&reverb.highPassSlider, FX_ReverbHpFilter},
        {&reverb.volumeKnob, FX_ReverbMixVolume},
    };
    for (const auto& row : rows)
        driver.expectSliderBothWays(*row.control, row.id);
}

TEST_F(SendEffectPanelsTest, TheDelayRingFollowsTimeFeedbackWidthAndMode)
{
    auto& ring = delay.ringGraph;
    struct Row
    {
        juce::Identifier id;
        // Read when called, so one row gives the ring's value both before and after a change.
        std::function<double()> shown;
    };
    const Row rows[] = {{FX_DelayTime, [&] { return ring.delayTime; }},
                        {FX_DelayFeedback, [&] { return ring.feedback; }},
                        {FX_DelayStereoWidth, [&] { return ring.width; }}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.id.toString());
        // Two values in rising order, both coming from the unit's side. The check asks for the
        // direction alone, which holds whatever scale the ring uses.
        fromUnit(row.id, partWay(row.id, 1));
        const double low = row.shown();
        fromUnit(row.id, partWay(row.id, 2));
        EXPECT_GT(row.shown(), low);
    }

    // One step up from 0 is the ping-pong mode. The unit leaves the mode at 0 again below, so that
    // the user's click has something to turn on.
    const int modeStep = step(FX_DelayMode);
    fromUnit(FX_DelayMode, modeStep);
    EXPECT_TRUE(ring.pingPong);
    EXPECT_TRUE(delay.pingPongSwitch.getToggleState());
    fromUnit(FX_DelayMode, 0);
    EXPECT_FALSE(ring.pingPong);
    EXPECT_FALSE(delay.pingPongSwitch.getToggleState());

    // The user's switch and time reach the ring at once, before any tick.
    delay.pingPongSwitch.triggerClick();
    // triggerClick posts a message instead of clicking at once, so the queue is pumped until the
    // new mode is stored. ASSERT ends the test if it does not arrive, as the ring check after it
    // would then mean nothing.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return stored(FX_DelayMode) == modeStep; }));
    EXPECT_TRUE(ring.pingPong);
    const double before = ring.delayTime;
    // The loop above left the time at two thirds, so the top of the range is a real move; JUCE
    // notifies nobody when a slider is set to the value it already has. The synchronous
    // notification runs the listeners before setValue returns, so no pump is needed.
    delay.timeSlider.setValue(partWay(FX_DelayTime, 3), juce::sendNotificationSync);
    EXPECT_GT(ring.delayTime, before);
}

TEST_F(SendEffectPanelsTest, EachValueShownTwiceHasOneHandleForBothControls)
{
    // The decay time: its slider and its knob.
    fromUnit(FX_ReverbDecayTime, partWay(FX_ReverbDecayTime, 1));
    EXPECT_EQ(reverb.decayKnob.getValue(), reverb.decayTimeSlider.getValue());
    // Each change in this test goes to a different third, since setting a slider to its present
    // value would send no notification and prove nothing.
    reverb.decayKnob.setValue(partWay(FX_ReverbDecayTime, 2), juce::sendNotificationSync);
    EXPECT_EQ(reverb.decayTimeSlider.getValue(), partWay(FX_ReverbDecayTime, 2));
    reverb.decayTimeSlider.setValue(partWay(FX_ReverbDecayTime, 3), juce::sendNotificationSync);
    EXPECT_EQ(reverb.decayKnob.getValue(), partWay(FX_ReverbDecayTime, 3));

    // The chorus width: its knob and its graph.
    fromUnit(FX_ChorusWidth, partWay(FX_ChorusWidth, 1));
    EXPECT_EQ(chorus.chorusGraph.value, partWay(FX_ChorusWidth, 1));
    chorus.widthKnob.setValue(partWay(FX_ChorusWidth, 2), juce::sendNotificationSync);
    EXPECT_EQ(chorus.chorusGraph.value, partWay(FX_ChorusWidth, 2));

    // The high cut: its knob and its graph's handle.
    fromUnit(FX_ChorusHighPass, partWay(FX_ChorusHighPass, 1));
    // A copy, taken before the knob moves. The handle's position is not compared with the
    // parameter's value, just with itself, so the test holds for any rising scale on the graph.
    const auto low = chorus.highPassGraph.points[0].position;
    chorus.highPassKnob.setValue(partWay(FX_ChorusHighPass, 2), juce::sendNotificationSync);
    EXPECT_GT(chorus.highPassGraph.points[0].position, low);
}

// ---------------------------------------------------------------------------

using testing::BoundsRow;
using testing::expectBounds;

// Where each control's cell lies: inside the part it was laid out in.
void expectInside(const std::vector<BoundsRow>& rows)
{
    for (const auto& row : rows)
    {
        const auto bounds = row.component->getBounds();
        // contains() is also true of an empty rectangle lying within the cell, so a control that
        // got no room would pass without this check.
        EXPECT_FALSE(bounds.isEmpty()) << row.name;
        EXPECT_TRUE(row.bounds.contains(bounds)) << row.name << " " << text(bounds);
    }
}

TEST(SendEffectPanelsLayoutTest, TheChorusCutsBothHalvesInThirdsOfTheTopHalf)
{
    DuruzivovChorusPanel panel;
    // 522 is the chorus section's width on a page of 1200 by 700. The lower half starts at 8 + 149
    // + 6 = 163 and the middle third at 8 + 168 = 176. Each graph is inset by 20 px on all sides,
    // so 168 x 149 becomes 128 x 109, and the title takes the 20 px strip above it.
    panel.setSize(522, 320);
    // Inner area (8, 8, 506, 304): halves of 149 px with 6 between; thirds of 168.
    expectBounds({
        {"chorus graph", &panel.chorusGraph, {196, 28, 128, 109}},
        {"chorus width title", &panel.chorusWidthTitle, {176, 8, 168, 20}},
        {"high-pass graph", &panel.highPassGraph, {196, 183, 128, 109}},
        {"high-pass title", &panel.highPassTitle, {176, 163, 168, 20}},
    });
    EXPECT_EQ(text(panel.chorusGraphArea), text({176, 8, 168, 149}));
    EXPECT_EQ(text(panel.highPassGraphArea), text({176, 163, 168, 149}));
    // The outer thirds are cut into cells of 84 px, at 8, 92, 344 and 428. Rounding down leaves 2
    // px unused at the right: 428 + 84 = 512, while the inner area ends at 514.
    expectInside({
        {"depth", &panel.depthKnob, {8, 8, 84, 149}},
        {"width", &panel.widthKnob, {92, 8, 84, 149}},
        {"delay send", &panel.delaySendSlider, {344, 8, 84, 149}},
        {"reverb send", &panel.reverbSendSlider, {428, 8, 84, 149}},
        {"speed", &panel.speedKnob, {8, 163, 84, 149}},
        {"high-pass", &panel.highPassKnob, {92, 163, 84, 149}},
        {"volume", &panel.volumeKnob, {428, 163, 84, 149}},
    });
    for (auto* line : {&panel.widthLine, &panel.highPassLine})
    {
        EXPECT_EQ(line->getHeight(), 1);
        EXPECT_EQ(line->getRight(), 176);
    }
    // The line has to start left of the knob's right edge, at a height between its top and bottom,
    // or a gap would show between the knob and the graph's area.
    EXPECT_LT(panel.widthLine.getX(), panel.widthKnob.getRight());
    EXPECT_LT(panel.widthKnob.getY(), panel.widthLine.getY());
    EXPECT_LT(panel.widthLine.getY(), panel.widthKnob.getBottom());
}

TEST(SendEffectPanelsLayoutTest, TheDelayHasTwoGraphColumnsAndTheSendColumn)
{
    DezoruzodDelayPanel panel;
    // 587 is the delay section's fixed width. 571 - 77 = 494, and two gaps of 8 bring that to 478,
    // which gives 478 * 2 / 3 = 318 and 478 / 3 = 159. The second column starts at 8 + 318 + 8 =
    // 334 and the send column at 334 + 159 + 8 = 501.
    panel.setSize(587, 320);
    // Inner width 571: 77 px for the sends, 478 shared two to one.
    EXPECT_EQ(text(panel.delayColumn), text({8, 8, 318, 304}));
    EXPECT_EQ(text(panel.feedbackFilterColumn), text({334, 8, 159, 304}));
    // A graph starts 16 px in and 24 px down in its column, and the slider row follows 8 px below
    // it, at 32 + 216 + 8 = 256. The title spans 24 to 36, so its lowest 4 px share the graph's
    // top.
    expectBounds({
        {"ring", &panel.ringGraph, {24, 32, 286, 216}},
        {"feedback filter graph", &panel.feedbackFilterGraph, {350, 32, 127, 216}},
        {"feedback filter title", &panel.feedbackFilterTitle, {342, 24, 143, 12}},
    });
    expectInside({
        {"time", &panel.timeSlider, {24, 256, 286, 44}},
        {"pingpong", &panel.pingPongSwitch, {24, 256, 286, 44}},
        {"stereo width", &panel.stereoWidthSlider, {24, 256, 286, 44}},
        {"feedback", &panel.feedbackSlider, {24, 256, 286, 44}},
        {"hp", &panel.highPassSlider, {350, 256, 127, 44}},
        {"lp", &panel.lowPassSlider, {350, 256, 127, 44}},
        {"reverb send", &panel.reverbSendSlider, {501, 8, 77, 152}},
        {"volume", &panel.volumeKnob, {501, 160, 77, 152}},
    });
    // The four delay controls were checked against one common row, which says nothing of their
    // order, so the time and the switch are compared here.
    EXPECT_LT(panel.timeSlider.getRight(), panel.pingPongSwitch.getX());
    EXPECT_EQ(panel.pingPongSwitch.getWidth(), 20) << "the larger switch";
}

TEST(SendEffectPanelsLayoutTest, TheReverbHasThreeGraphColumnsAndTheVolume)
{
    ZuvadidarReverbPanel panel;
    // 601 is what the reverb section gets on a page 1200 wide. 585 - 77 = 508, less three gaps of
    // 8 is 484, and 484 / 3 = 161. The columns start at 8, 177 and 346, and the volume at 346 +
    // 161 + 8 = 515, in the lower half of its column.
    panel.setSize(601, 320);
    // Inner width 585: 77 px for the volume, 484 in three shares of 161.
    expectBounds({
        {"decay knob", &panel.decayKnob, {24, 32, 129, 216}},
        {"shelving graph", &panel.shelvingGraph, {193, 32, 129, 216}},
        {"input filter graph", &panel.inputFilterGraph, {362, 32, 129, 216}},
        {"shelving title", &panel.shelvingTitle, {185, 24, 145, 12}},
        {"input title", &panel.inputFilterTitle, {354, 24, 145, 12}},
    });
    expectInside({
        {"pre-delay", &panel.preDelaySlider, {24, 256, 129, 44}},
        {"decay time", &panel.decayTimeSlider, {24, 256, 129, 44}},
        {"frequency", &panel.shelvingFrequencySlider, {193, 256, 129, 44}},
        {"gain", &panel.shelvingGainSlider, {193, 256, 129, 44}},
        {"hp", &panel.highPassSlider, {362, 256, 129, 44}},
        {"lp", &panel.lowPassSlider, {362, 256, 129, 44}},
        {"volume", &panel.volumeKnob, {515, 160, 77, 152}},
    });
    EXPECT_LT(panel.highPassSlider.getX(), panel.lowPassSlider.getX());
}

// Nothing has room: the graphs, their areas and columns get no width (the
// knobs, boxes and captions keep their own sizes at the left margin).
TEST(SendEffectPanelsLayoutTest, APanelNarrowerThanItsMarginsLeavesTheGraphsNoWidth)
{
    DuruzivovChorusPanel chorus;
    DezoruzodDelayPanel delay;
    ZuvadidarReverbPanel reverb;
    // 12 px is less than the two 8 px margins together. The order matters: a new component is
    // already 0 by 0, and JUCE calls resized() only when the size changes, so 0 by 0 tried first
    // would not run the layout.
    for (const auto size : {juce::Point<int>{12, 300}, juce::Point<int>{0, 0}})
    {
        SCOPED_TRACE(size.toString().toStdString());
        for (juce::Component* panel : std::initializer_list<juce::Component*>{&chorus, &delay, &reverb})
            panel->setSize(size.x, size.y);
        for (juce::Component* graph : std::initializer_list<juce::Component*>{
                 &chorus.chorusGraph, &chorus.highPassGraph, &chorus.chorusWidthTitle, &chorus.highPassTitle,
                 &delay.ringGraph, &delay.feedbackFilterGraph, &delay.feedbackFilterTitle, &reverb.decayKnob,
                 &reverb.shelvingGraph, &reverb.inputFilterGraph, &reverb.shelvingTitle, &reverb.inputFilterTitle})
            EXPECT_EQ(graph->getWidth(), 0) << text(graph->getBounds());
        for (const auto area : {chorus.chorusGraphArea, chorus.highPassGraphArea, delay.delayColumn,
                                delay.feedbackFilterColumn})
            EXPECT_EQ(area.getWidth(), 0) << text(area);
        for (auto* line : {&chorus.widthLine, &chorus.highPassLine})
            EXPECT_LE(line->getWidth(), 0);
    }
}

// ---------------------------------------------------------------------------

TEST_F(SendEffectPanelsTest, ThePageGivesEachPanelItsHueWhichColoursTitlesAndLines)
{
    // The fixture sets no hue, so these numbers come from the page's own set-up.
    EXPECT_EQ(chorus.hue, 12);
    EXPECT_EQ(delay.hue, 11);
    EXPECT_EQ(reverb.hue, 14);
    const auto titleColour = [](const widgets::SmallLabel& label) {
        return label.findColour(widgets::smallLabelTextColourId);
    };
    // The last argument picks the shade of the hue: 0 for the titles, 2 for the lines, and 3 for
    // the area and column fills in the picture test.
    EXPECT_EQ(titleColour(chorus.chorusWidthTitle), paletteColour(chorus, 12, 0));
    EXPECT_EQ(titleColour(chorus.highPassTitle), paletteColour(chorus, 12, 0));
    EXPECT_EQ(chorus.widthLine.findColour(widgets::RectangleWidget::kColourId), paletteColour(chorus, 12, 2));
    EXPECT_EQ(titleColour(delay.feedbackFilterTitle), paletteColour(delay, 11, 0));
    EXPECT_EQ(titleColour(reverb.shelvingTitle), paletteColour(reverb, 14, 0));
    EXPECT_EQ(titleColour(reverb.inputFilterTitle), paletteColour(reverb, 14, 0));

    // A later hue has to replace the colours already given out, so a panel cannot fix them once
    // when it is built.
    chorus.setHue(3);
    EXPECT_EQ(titleColour(chorus.chorusWidthTitle), paletteColour(chorus, 3, 0));
    EXPECT_EQ(chorus.highPassLine.findColour(widgets::RectangleWidget::kColourId), paletteColour(chorus, 3, 2));
    EXPECT_NE(titleColour(chorus.speedLabel), paletteColour(chorus, 3, 0)) << "the captions keep theirs";
}

TEST_F(SendEffectPanelsTest, PicturesOfThePageAndItsPanelsFillOnlyTheirGraphAreasAndColumns)
{
    for (const auto& [id, thirds] : std::vector<std::pair<juce::Identifier, int>>{
             {FX_ChorusWidth, 2}, {FX_ChorusHighPass, 1}, {FX_DelayTime, 1}, {FX_DelayFeedback, 2},
             {FX_DelayStereoWidth, 2}, {FX_DelayHpFilter, 1}, {FX_DelayLpFilter, 2}, {FX_ReverbDecayTime, 2},
             {FX_ReverbShelvingFrequency, 1}, {FX_ReverbShelvingGain, 2}, {FX_ReverbHpFilter, 1},
             {FX_ReverbLpFilter, 2}})
        fx.setValueFromMachine(id, partWay(id, thirds), false);
    // The values above went straight into the data object; the tick comes before the pictures so
    // that the controls show them.
    rig.tick();
    page.setSize(1200, 700);
    testsupport::writeAndCheckPicture(page, pictureFolder(), "sendfx-page.png");

    // Each panel in its titled section, whose picture checks the panel as
    // one child; the points below are the panel's own, moved into it.
    const auto pixel = [](const juce::Image& image, const juce::Component& panel, int x, int y) {
        // The image starts at the section's top left corner and getX() and getY() are relative to
        // the parent, so the sum is right when the panel sits directly in the section.
        return image.getPixelAt(panel.getX() + x, panel.getY() + y);
    };
    const auto delayImage = testsupport::writeAndCheckPicture(page.delaySection, pictureFolder(), "sendfx-delay.png");
    const auto column = delay.delayColumn;
    // Two pixels in from the corner is bare column, as the ring starts 16 px in and 24 px down.
    // Four pixels past the right edge, below, is the middle of the 8 px gap.
    EXPECT_EQ(pixel(delayImage, delay, column.getX() + 2, column.getY() + 2), paletteColour(delay, 11, 3));
    EXPECT_NE(pixel(delayImage, delay, column.getRight() + 4, column.getY() + 2), paletteColour(delay, 11, 3))
        << "the gap between the columns";

    const auto chorusImage =
        testsupport::writeAndCheckPicture(page.chorusSection, pictureFolder(), "sendfx-chorus.png");
    const auto area = chorus.chorusGraphArea;
    // The bottom corner is used because the title lies along the top of this area. Two pixels left
    // of the area, the fill must have ended.
    EXPECT_EQ(pixel(chorusImage, chorus, area.getX() + 2, area.getBottom() - 2), paletteColour(chorus, 12, 3));
    EXPECT_NE(pixel(chorusImage, chorus, area.getX() - 2, area.getBottom() - 2), paletteColour(chorus, 12, 3));
    for (auto* line : {&chorus.widthLine, &chorus.highPassLine})
    {
        // The line is 1 px high, so half its height rounds to 0 and the centre falls on its single
        // row.
        const auto centre = line->getBounds().getCentre();
        EXPECT_EQ(pixel(chorusImage, chorus, centre.x, centre.y), paletteColour(chorus, 12, 2));
    }

    const auto reverbImage =
        testsupport::writeAndCheckPicture(page.reverbSection, pictureFolder(), "sendfx-reverb.png");
    const auto knob = reverb.decayKnob.getBounds();
    // The column is found from the knob, which is inset by 16 px, so 6 px to its left is still
    // column and clear of the knob.
    EXPECT_EQ(pixel(reverbImage, reverb, knob.getX() - 6, knob.getY()), paletteColour(reverb, 14, 3));
    EXPECT_NE(pixel(reverbImage, reverb, reverb.getWidth() - 4, 4), paletteColour(reverb, 14, 3))
        << "the volume column";
}
} // namespace
} // namespace linqora::quillon2
