/*
 * Checks a compressor panel from both ends: values arriving from the unit must show in the knobs,
 * selector and graphs, and what the user sets must land in the FX object. Tests push unit values
 * with fromUnit, act as the user with turn or by calling the panel's handlers directly, and read
 * the object back with value. Stored knob values are a position times 256, so 100 is kept as
 * 25600. Gain reduction takes another path: a packet goes to the processor, and the panel's timer
 * callback moves it to the meter. Binding, captions, menus, defaults, layout and a rendered
 * picture are covered after that.
 */
#include "models/quillon/editor/panels/CompressorPanel.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "models/quillon/editor/common/CompressorTexts.h"
#include "models/quillon/editor/panels/tests/PanelTesting.h"
#include "models/quillon/model/QuillonAudioProcessor.h"

#include <cstring>
#include <vector>

namespace linqora::quillon
{
namespace
{
using editor_components::testing::clickAt;

// The base fixture is given the panel type and its 571 x 218 size; the layout test's bounds and
// the meter's 140 pixel height hold at that size. Both helpers call the panel's own handlers, so
// no real pointer or running timer is involved.
struct CompressorFixture : testing::FxPanelFixture<CompressorPanel, 571, 218>
{
    // A drag of the left button from the control's centre by dx, dy pixels,
    // as the panel hears it.
    static void dragOn(CompressorPanel& panel, juce::Component& control, int dx, int dy)
    {
        // Positions are local to the control. The press and the drag event share this start point,
        // so the drag's distance is exactly dx, dy.
        const auto from = control.getLocalBounds().getCentre();
        panel.mouseDown(clickAt(control, from, juce::ModifierKeys::leftButtonModifier));
        const auto now = juce::Time::getCurrentTime();
        // The event names the control as both event component and originator, which tells the
        // panel what was dragged. The point after the time is the press position: from a centre of
        // (48, 16), dx = 5 gives a position of (53, 16) and a horizontal distance of 5.
        const juce::MouseEvent drag(juce::Desktop::getInstance().getMainMouseSource(),
                                    (from + juce::Point<int>(dx, dy)).toFloat(),
                                    juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f,
                                    0.0f, 0.0f, &control, &control, now, from.toFloat(), now, 1, false);
        panel.mouseDrag(drag);
        // The release reuses the drag event, so it ends at the same place and adds no further
        // movement.
        panel.mouseUp(drag);
    }

    // Feeds one gain reduction along the whole path to the meter. The value is signed, which lets
    // a test report a negative reduction too.
    void reductionFromUnit(int16_t value)
    {
        // Value-initialised, so every packet field other than the reduction is zero.
        QuillonAudioProcessor::Packet packet{};
        packet.compressorValue = value;
        rig.processor->handlePrivateDataPacket(packet);
        // The processor merely holds the value after the packet; the meter takes it over in this
        // callback, so a check without it would see the old level.
        panel.timerCallback();
    }
};

// Each knob both ways: the user's position goes to the FX object as
// position x 256 (bipolar about 64), the unit's value shows and nothing is
// sent back (the unit's values carry low bits a write-back would drop).
TEST_F(CompressorFixture, KnobsSendTheUsersValueAndShowTheUnitsWithoutSendingItBack)
{
    // Each row holds the knob, its parameter, the user's position, the stored result, a value from
    // the unit and the position that must then show. The odd low bits prove the shift: 8192 + 7
    // shows 32, and 255 still shows 0. The sidechain knob is offset by 64, so -64 stores 0, 63
    // stores 127 x 256 = 32512, and 20480 + 1 shows 80 - 64 = 16.
    expectRoundTrips(fx, {{&panel.thresholdKnob, &FX_CompressorThreshold, 100, 25600, 8192 + 7, 32},
                          {&panel.attackKnob, &FX_CompressorAttack, 5, 1280, 6144 + 3, 24},
                          {&panel.releaseKnob, &FX_CompressorRelease, 127, 32512, 255, 0},
                          {&panel.gainKnob, &FX_CompressorMakeupGain, 68, 17408, 16384 + 9, 64},
                          {&panel.dryWetKnob, &FX_CompressorDryWetMix, 1, 256, 32512, 127},
                          {&panel.levelKnob, &FX_CompressorLevel, 90, 23040, 2560 + 1, 10},
                          {&panel.ratioKnob, &FX_CompressorRatio, 7, 1792, 1024 + 7, 4},
                          {&panel.sidechainKnob, &FX_CompressorSidechainFilter, -64, 0, 16384 + 5, 0},
                          {&panel.sidechainKnob, &FX_CompressorSidechainFilter, 63, 32512, 20480 + 1, 16}});
}

TEST_F(CompressorFixture, TheSourceSelectorShowsTheUnitsSourceAndWritesTheChosenOne)
{
    // The stored value is the source's index times 256, so 2560 is index 10. Reading it back
    // unchanged shows that selecting the item for display did not write.
    fromUnit(fx, FX_CompressorSidechainSource, 2560);
    EXPECT_EQ(panel.sourceBox.getText(), "IN R");
    EXPECT_EQ(value(fx, FX_CompressorSidechainSource), 2560);
    fromUnit(fx, FX_CompressorSidechainSource, 256);
    EXPECT_EQ(panel.sourceBox.getText(), "TRK 1");
    EXPECT_EQ(panel.sourceBox.getNumItems(), CompressorPanel::kSources);

    // Item ids start at 1 because a combo box uses 0 for no selection. The index is therefore id -
    // 1: id 1 stores 0 and id 10 stores 9 x 256 = 2304.
    panel.sourceBox.setSelectedId(1, juce::sendNotificationSync);
    EXPECT_EQ(value(fx, FX_CompressorSidechainSource), 0) << "Main";
    panel.sourceBox.setSelectedId(10, juce::sendNotificationSync);
    EXPECT_EQ(value(fx, FX_CompressorSidechainSource), 9 * 256) << "IN L";
}

TEST_F(CompressorFixture, NothingIsWrittenBeforeTheParametersAreBound)
{
    auto panelUnbound = makeUnbound();
    auto& unbound = *panelUnbound;
    // Read before the unbound panel is touched, so the comparison holds whatever threshold the
    // fixture starts with.
    const int before = value(fx, FX_CompressorThreshold);
    turn(unbound.thresholdKnob, 3);
    unbound.sourceBox.setSelectedId(4, juce::sendNotificationSync);
    unbound.kneeGraph.threshold = 50.0f;
    unbound.changeListenerCallback(&unbound.kneeGraph);
    dragOn(unbound, unbound.sidechainGraph, 30, 0);
    // The source and filter are compared with fixed numbers: 0 is the first source, and 20480 is
    // 80 x 256, the sidechain knob's position 16. The 30 pixel drag above would have changed the
    // latter on a bound panel.
    expectNothingWrittenUnbound(unbound, unbound.releaseKnob, fx,
                                {{&FX_CompressorThreshold, before},
                                 {&FX_CompressorSidechainSource, 0},
                                 {&FX_CompressorSidechainFilter, 20480}});
}

TEST_F(CompressorFixture, TheRatioShowsItsNumberAndSetsTheKneeSlope)
{
    const std::vector<const char*> texts{"1.5", "2", "3", "4", "6", "8", "16", "20"};
    // Each position selects a ratio text, and the knee's slope must be its reciprocal: position 2
    // is stored as 512, reads 3 and gives 1/3. The text table here needs an entry for each of the
    // kRatios positions.
    for (int position = 0; position < CompressorPanel::kRatios; ++position)
    {
        fromUnit(fx, FX_CompressorRatio, position << 8);
        EXPECT_EQ(panel.ratioKnob.textFunction(panel.ratioKnob.getValue()), texts[static_cast<size_t>(position)]);
        EXPECT_FLOAT_EQ(panel.kneeGraph.ratioSlope, 1.0f / std::stof(texts[static_cast<size_t>(position)]))
            << position;
    }
    EXPECT_TRUE(panel.kneeGraph.useRatioSlope);
    EXPECT_FALSE(panel.kneeGraph.roundedKnee);
    // The loop's last position, 7 x 256 = 1792, is still in force here.
    EXPECT_FLOAT_EQ(panel.kneeGraph.ratioSlope, 1.0f / 20.0f) << "raw 1792";
    // Positions outside the table clamp to its ends instead of indexing past them.
    EXPECT_EQ(CompressorPanel::ratioText(-3), "1.5");
    EXPECT_EQ(CompressorPanel::ratioText(12), "20");
}

TEST(MakeupGainText, TenthsOfADecibelUpTo24)
{
    // The scale is position x 24 / 127, rounded to a tenth: 66 gives 12.47, shown as 12.5. The
    // position loses its fraction first: 68.9 counts as 68 and reads 12.9, where 68.9 itself would
    // give 13.0. Positions below 0 or above 127 clamp.
    const std::vector<std::pair<double, const char*>> cases{
        {0, "0 dB"},     {1, "0.2 dB"},    {66, "12.5 dB"}, {68, "12.9 dB"},
        {68.9, "12.9 dB"}, {127, "24 dB"}, {-5, "0 dB"},    {300, "24 dB"}};
    for (const auto& [position, text] : cases)
        EXPECT_EQ(makeupGainText(position), text) << position;
}

TEST_F(CompressorFixture, TheGainKnobReadsInDecibels)
{
    // Covers the link from the stored value to the text: 17408 shifts down to position 68, which
    // the knob's own text function must format.
    fromUnit(fx, FX_CompressorMakeupGain, 68 << 8);
    EXPECT_EQ(panel.gainKnob.textFunction(panel.gainKnob.getValue()), "12.9 dB");
}

TEST_F(CompressorFixture, ThresholdKnobAndKneeGraphFollowEachOther)
{
    fromUnit(fx, FX_CompressorThreshold, 40 << 8);
    EXPECT_FLOAT_EQ(panel.kneeGraph.threshold, 40.0f);
    turn(panel.thresholdKnob, 70);
    EXPECT_FLOAT_EQ(panel.kneeGraph.threshold, 70.0f);

    // A drag of the knee's handle, as the graph broadcasts it.
    panel.kneeGraph.threshold = 90.7f;
    // The callback is called directly, so no queued broadcast has to be delivered. The graph's
    // fraction is dropped on the way to the knob: 90.7 becomes 90, and 90 x 256 = 23040 is stored.
    panel.changeListenerCallback(&panel.kneeGraph);
    EXPECT_DOUBLE_EQ(panel.thresholdKnob.getValue(), 90.0);
    EXPECT_EQ(value(fx, FX_CompressorThreshold), 90 << 8);
}

TEST_F(CompressorFixture, TheSidechainBandFollowsTheFilterValue)
{
    struct Case
    {
        int raw;
        double knob;
        int lower;
        int width;
    };
    // At or below the centre the band keeps its lower edge at 0 and narrows by two per step: knob
    // -10 gives 127 - 20 = 107, and -64 gives -1. Above the centre the width stays 127 and the
    // lower edge rises by two per step, so knob 20 gives 40.
    for (const Case& c : {Case{0, -64, 0, -1}, Case{32512, 63, 126, 127}, Case{16384, 0, 0, 127},
                          Case{16384 - 10 * 256, -10, 0, 107}, Case{16384 + 20 * 256, 20, 40, 127}})
    {
        SCOPED_TRACE(c.raw);
        fromUnit(fx, FX_CompressorSidechainFilter, c.raw);
        EXPECT_DOUBLE_EQ(panel.sidechainKnob.getValue(), c.knob);
        EXPECT_EQ(panel.sidechainGraph.points[0].position, c.lower);
        EXPECT_EQ(panel.sidechainGraph.bandWidth, c.width);
        // The upper point scales the width to 115 steps above an offset of 12. Width 107 gives 96
        // + 0 + 12 = 108 in integer division; the check allows one step either way for rounding.
        const int upper = std::min(128, c.width * 115 / 127 + c.lower + 12);
        EXPECT_NEAR(panel.sidechainGraph.points[1].position, upper, 1);
    }
    // The last case is still showing: 115 + 40 + 12 = 167, held at 128.
    EXPECT_EQ(panel.sidechainGraph.points[1].position, 128) << "clamped at the top";
    turn(panel.sidechainKnob, -20);
    // 127 - 2 x 20 = 87, reached without a tick in between.
    EXPECT_EQ(panel.sidechainGraph.bandWidth, 87) << "a turn of the knob shows at once";
    EXPECT_FALSE(panel.sidechainGraph.isEnabled());
}

TEST_F(CompressorFixture, SidechainDragsMoveOneStepAPixelAndClamp)
{
    struct Case
    {
        int from;
        int dx, dy;
        int written;
    };
    // A pixel to the right adds one position and dy has no effect: from 74, dx = 5 gives 79 x 256
    // = 20224, and from 64, dx = -3 gives 61 x 256 = 15616. Moves of 200 pixels run past the ends
    // and stop at 127 x 256 = 32512 or at 0.
    for (const Case& c : {Case{16384, 200, 0, 32512}, Case{16384, -200, 0, 0}, Case{16384 + 10 * 256, 5, 40, 20224},
                          Case{16384, -3, -30, 15616}})
    {
        SCOPED_TRACE(c.dx);
        fromUnit(fx, FX_CompressorSidechainFilter, c.from);
        dragOn(panel, panel.sidechainGraph, c.dx, c.dy);
        EXPECT_EQ(value(fx, FX_CompressorSidechainFilter), c.written);
        // The drag writes the object, and the knob is checked after the tick that brings the
        // object's value back to the panel.
        tick();
        EXPECT_DOUBLE_EQ(panel.sidechainKnob.getValue(), c.written / 256 - 64) << "the knob follows the object";
    }
    // Dragging elsewhere moves no filter.
    fromUnit(fx, FX_CompressorSidechainFilter, 16384);
    // On the sidechain graph these 50 pixels would have moved the filter from 64 to 114.
    dragOn(panel, panel.kneeGraph, 50, 0);
    dragOn(panel, panel.meter, 50, 0);
    EXPECT_EQ(value(fx, FX_CompressorSidechainFilter), 16384);
}

TEST_F(CompressorFixture, TheMeterShowsTheReportedGainReductionFromTheTop)
{
    // Fatal, because the bar lengths below are fractions of this height.
    ASSERT_EQ(panel.meter.getHeight(), 140);
    struct Case
    {
        int16_t reported;
        float level;
        int bar;
    };
    // The level is the reported value / 29000 with a ceiling of 1, so 14500 gives 0.5 and a 70
    // pixel bar, and 32767 stays at 1. There is no floor on the level: -2900 reads -0.1, and the
    // bar height is what stops at 0.
    for (const Case& c : {Case{29000, 1.0f, 140}, Case{32767, 1.0f, 140}, Case{14500, 0.5f, 70},
                          Case{0, 0.0f, 0}, Case{-2900, -0.1f, 0}})
    {
        SCOPED_TRACE(c.reported);
        reductionFromUnit(c.reported);
        EXPECT_FLOAT_EQ(panel.meter.getLevel(), c.level);
        EXPECT_EQ(panel.meter.barHeight(), c.bar);
    }

    // Drawn: the bar in the hue's bright colour down from the top edge.
    reductionFromUnit(14500);
    panel.setHue(12);
    const auto image = panel.meter.createComponentSnapshot(panel.meter.getLocalBounds(), true, 1.0f);
    // With a 70 pixel bar, rows 2 and 68 lie inside it and rows 72 and 138 below it. Sampling two
    // pixels off the boundary keeps the check clear of the edge itself.
    const auto& colours = widgets::hueColoursOf(panel.meter, 12);
    EXPECT_EQ(image.getPixelAt(4, 2), colours.bright);
    EXPECT_EQ(image.getPixelAt(4, 68), colours.bright);
    EXPECT_EQ(image.getPixelAt(4, 72), colours.dim);
    EXPECT_EQ(image.getPixelAt(4, 138), colours.dim);
}

TEST_F(CompressorFixture, TheTimerFadesWhatTheUnitChangedOverThirtyTicks)
{
    // The first list is what the unit changes, the second the highlights that must fade, each with
    // a label for failures. The source selector is in neither.
    expectFadeOverThirtyTicks(panel, fx,
                              {&FX_CompressorThreshold, &FX_CompressorAttack, &FX_CompressorRelease,
                               &FX_CompressorMakeupGain, &FX_CompressorDryWetMix, &FX_CompressorLevel,
                               &FX_CompressorRatio, &FX_CompressorSidechainFilter},
                              {{&panel.thresholdKnob.changeHighlight, "threshold"},
                               {&panel.attackKnob.changeHighlight, "attack"},
                               {&panel.releaseKnob.changeHighlight, "release"},
                               {&panel.gainKnob.changeHighlight, "makeup gain"},
                               {&panel.dryWetKnob.changeHighlight, "dry/wet"},
                               {&panel.levelKnob.changeHighlight, "level"},
                               {&panel.ratioKnob.changeHighlight, "ratio"},
                               {&panel.sidechainKnob.changeHighlight, "sidechain filter"}});
}

TEST_F(CompressorFixture, TheCompressorsGlobalModeBitInvertsEveryCaption)
{
    // Mask bit 4 decides: 31 contains it, while 3 is made of bits 1 and 2 and does not. The 9 is
    // the number of captions on the panel, so a new caption means a new count.
    expectGlobalModeInvertsCaptions(panel, {{4, true}, {8, false}, {16, false}, {3, false}, {31, true}, {0, false}},
                                    9u);
}

TEST_F(CompressorFixture, ARightClickOpensTheMenuOfTheFirstControlUnderIt)
{
    expectEachOpensItsMenu(panel, {{&panel.thresholdKnob, &FX_CompressorThreshold},
                                   {&panel.gainKnob, &FX_CompressorMakeupGain},
                                   {&panel.dryWetKnob, &FX_CompressorDryWetMix},
                                   {&panel.ratioKnob, &FX_CompressorRatio},
                                   {&panel.releaseKnob, &FX_CompressorRelease},
                                   {&panel.sourceBox, &FX_CompressorSidechainSource},
                                   {&panel.sidechainKnob, &FX_CompressorSidechainFilter},
                                   {&panel.attackKnob, &FX_CompressorAttack},
                                   {&panel.levelKnob, &FX_CompressorLevel}});
    // None on the graphs, the meter, the captions or a left click.
    expectNoMenuOn(panel, {&panel.kneeGraph, &panel.sidechainGraph, &panel.meter, &panel.thresholdCaption},
                   panel.releaseKnob);

    // Starts from 25600, away from the default, so that the reset has something to change; 8192 is
    // position 32.
    expectResetWritesDefault(panel, panel.releaseKnob, fx, FX_CompressorRelease, 100 << 8, 8192);
}

TEST_F(CompressorFixture, DoubleClickReturnsEachKnobToItsParametersDefault)
{
    // These are knob positions, not stored values: a sidechain default of 16 stands for 80 x 256
    // in the object.
    testing::expectDoubleClickValues(fx, {{&panel.thresholdKnob, &FX_CompressorThreshold, 32},
                                          {&panel.attackKnob, &FX_CompressorAttack, 24},
                                          {&panel.releaseKnob, &FX_CompressorRelease, 32},
                                          {&panel.gainKnob, &FX_CompressorMakeupGain, 64},
                                          {&panel.dryWetKnob, &FX_CompressorDryWetMix, 0},
                                          {&panel.levelKnob, &FX_CompressorLevel, 127},
                                          {&panel.ratioKnob, &FX_CompressorRatio, 3},
                                          {&panel.sidechainKnob, &FX_CompressorSidechainFilter, 16}});
}

TEST_F(CompressorFixture, LayoutAt571x218AndNothingNegativeWhenSmall)
{
    // Bounds are x, y, width, height. Captions are centred over their controls: the attack knob
    // spans 66 pixels from 237, so its 56 pixel caption starts at 237 + 5 = 242.
    testing::expectBounds(
        {{&panel.thresholdCaption, {12, 16, 56, 14}}, {&panel.thresholdKnob, {8, 36, 64, 56}},
          {&panel.ratioCaption, {12, 116, 56, 14}}, {&panel.ratioKnob, {8, 136, 64, 58}},
          {&panel.kneeGraph, {84, 47, 124, 124}}, {&panel.meter, {228, 39, 8, 140}},
          {&panel.attackCaption, {242, 16, 56, 14}}, {&panel.attackKnob, {237, 36, 66, 58}},
          {&panel.releaseCaption, {308, 16, 56, 14}}, {&panel.releaseKnob, {303, 36, 66, 58}},
          {&panel.gainCaption, {374, 16, 56, 14}}, {&panel.gainKnob, {369, 36, 66, 61}},
          {&panel.dryWetCaption, {440, 16, 56, 14}}, {&panel.dryWetKnob, {435, 36, 66, 58}},
          {&panel.levelCaption, {504, 16, 56, 14}}, {&panel.levelKnob, {501, 36, 62, 58}},
          {&panel.sourceCaption, {316, 116, 40, 14}}, {&panel.sourceBox, {306, 145, 60, 21}},
          {&panel.frequencyCaption, {373, 116, 56, 14}},
          {&panel.sidechainKnob, {381, 136, 40, 56}},
          {&panel.sidechainGraph, {449, 141, 96, 32}}});

    testing::expectNothingNegativeWhenSmall(panel, {{0, 0}, {100, 40}, {300, 100}, {571, 60}});
}

TEST_F(CompressorFixture, Picture)
{
    // The values put every part in a visible state: ratio position 3 reads 4, the sidechain knob
    // stands at 20, mask 4 inverts the captions and the meter is half full.
    panel.setHue(12);
    fromUnit(fx, FX_CompressorThreshold, 50 << 8);
    fromUnit(fx, FX_CompressorRatio, 3 << 8);
    fromUnit(fx, FX_CompressorSidechainFilter, (64 + 20) << 8);
    fromUnit(fx, FX_CompressorSidechainSource, 3 << 8);
    fromUnit(settings, Settings_GlobalModeMask, 4);
    reductionFromUnit(14500);
    testsupport::writeAndCheckPicture(panel, testing::pictureFolder(), "compressor.png");
}
} // namespace
} // namespace linqora::quillon
