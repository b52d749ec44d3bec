// The Quillon II's compressor panel on its own processor: the knobs and the
// sidechain controls both ways, the source box's ids and its input entries
// following the dual-mono switch, the meter's timer, the layout as a table,
// and a picture.

#include "models/quillon2/editor/panels/CompressorPanel.h"

#include "models/quillon2/editor/panels/tests/PanelTesting.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/tests/LayoutChecks.h"
#include "editor/widgets/tests/RepaintCounter.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace linqora::quillon2::gui_widgets
{
namespace
{
using linqora::widgets::testing::RepaintCounter;
using quillon2::testing::BoundsRow;
using quillon2::testing::Quillon2Rig;
using quillon2::testing::expectBounds;
using Handle = std::shared_ptr<GuiParameterIfc>;
using R = juce::Rectangle<int>;

// Exercises a CompressorPanel on the effects object of a real processor: values are put in as the
// unit's reports or through the widgets and read back on the other side. The gain reduction takes
// another way, through a function the panel calls in timerCallback(), which the tests run by hand
// after setting the fixture's reduction. Tests of parameters call bind() first; others check the
// panel as it is before binding. The layout and picture tests share one worked size, 664 x 300, so
// their numbers depend on each other.
juce::File pictureFolder() { return juce::File(LINQORA_PANEL_PICTURES); }

// The members are in order of need: the panel comes last, as it uses the processor, the effects
// object and the reduction, and so it is destroyed first.
struct CompressorPanelTest : ::testing::Test
{
    CompressorPanelTest() { panel.setLookAndFeel(&lookAndFeel); }
    // The look and feel is taken off before the members are destroyed, so the panel does not hold
    // it during its own destruction.
    ~CompressorPanelTest() override { panel.setLookAndFeel(nullptr); }

    Handle make(const juce::Identifier& id) { return rig.make(fx, id); }

    void bind()
    {
        panel.bindParameters(make(FX_CompressorThreshold), make(FX_CompressorMakeupGain),
                             make(FX_CompressorDryWetMix), make(FX_CompressorRatio),
                             make(FX_CompressorSidechainSourceDualMono), make(FX_CompressorSidechainFilter),
                             make(FX_CompressorAttack), make(FX_CompressorRelease), make(FX_ExtInDualMono));
        rig.tick();
    }

    // The raw size of one step of this parameter. Tests multiply by it where they count in steps;
    // for the sidechain source they write 256 out.
    int step(const juce::Identifier& id) { return driver.step(id); }
    void fromUnit(const juce::Identifier& id, int value) { driver.fromUnit(id, value); }
    // An empty result equals no number, so a value that could not be read fails a comparison
    // instead of passing for 0.
    std::optional<int> stored(const juce::Identifier& id) const { return driver.stored(id); }

    // Reads by position and not by item id, so it shows the order of the list whatever ids the
    // items have.
    juce::StringArray boxTexts() const
    {
        juce::StringArray texts;
        for (int i = 0; i < panel.sidechainSourceBox.getNumItems(); ++i)
            texts.add(panel.sidechainSourceBox.getItemText(i));
        return texts;
    }

    widgets::LookAndFeelVostrel lookAndFeel;
    Quillon2Rig rig;
    Ferrowane::Fx& fx = rig.kit().getFx();
    quillon2::testing::DataObjectDriver driver{rig, fx};
    float reduction = 0.0f;
    CompressorPanel panel{*rig.processor, fx, [this] { return reduction; }};
};

TEST_F(CompressorPanelTest, BeforeBindingTheSourceBoxWritesNothingAndHearsNothing)
{
    fx.setValueFromMachine(FX_CompressorSidechainSourceDualMono, 3 * 256, false);
    rig.tick();
    EXPECT_TRUE(panel.getSidechainSourceId().isNull());

    // Item 5 would write 4 * 256 if the box were bound, so the 3 * 256 still stored shows that
    // nothing went out.
    panel.sidechainSourceBox.setSelectedId(5, juce::sendNotificationSync);
    EXPECT_EQ(stored(FX_CompressorSidechainSourceDualMono), 3 * 256);

    // The box is put on item 1 without a notification. Had the panel listened to one of the three
    // ids below, 10 * 256 would have moved it to item 11.
    panel.sidechainSourceBox.setSelectedId(1, juce::dontSendNotification);
    for (const auto& id : {FX_CompressorSidechainSourceDualMono, FX_CompressorSidechainSource, FX_CompressorRatio})
        panel.valueChanged(&fx, id, 10 * 256);
    EXPECT_EQ(panel.sidechainSourceBox.getSelectedId(), 1);
}

TEST_F(CompressorPanelTest, TheSourceBoxListsTheTracksAndTheInputAsOneOrTwoEntries)
{
    juce::StringArray expected{"Comp", "Not Comp"};
    for (int track = 1; track <= 16; ++track)
        expected.add("TRK " + juce::String(track));
    auto stereo = expected;
    stereo.add("IN L/R");
    EXPECT_EQ(boxTexts(), stereo);
    // Ids are the position plus one, as a JUCE combo box keeps 0 for no selection. Two entries
    // come before the tracks, so track n has the id n + 2, and track 16 has 18.
    EXPECT_EQ(panel.sidechainSourceBox.getItemId(0), 1);
    EXPECT_EQ(panel.sidechainSourceBox.getItemId(2), 3);
    EXPECT_EQ(panel.sidechainSourceBox.getItemId(17), 18);
    EXPECT_EQ(panel.sidechainSourceBox.getItemId(18), 19);

    // Filling again has to replace the list: entries added to the old ones would fail the
    // comparison below.
    panel.fillSidechainSourceBox(true);
    auto dualMono = expected;
    dualMono.addArray({"IN L", "IN R"});
    EXPECT_EQ(boxTexts(), dualMono);
    EXPECT_EQ(panel.sidechainSourceBox.getItemId(19), 20);
}

TEST_F(CompressorPanelTest, TheSourceValueSelectsItsItemCappedAtTheLastAndAChoiceWritesItsValue)
{
    bind();
    EXPECT_EQ(panel.getSidechainSourceId(), FX_CompressorSidechainSourceDualMono);
    struct Case
    {
        int dualMono;
        int value;
        int id;
        const char* text;
    };
    // The id is the value's whole steps plus one, capped at the last item. With one input entry 19
    // * 256 would be item 20 and is capped to 19; with two it is item 20 itself. 17 * 256 + 255
    // still counts as 17, so it gives item 18.
    const Case cases[] = {
        {0, 0, 1, "Comp"},           {0, 1 * 256, 2, "Not Comp"}, {0, 2 * 256, 3, "TRK 1"},
        {0, 17 * 256, 18, "TRK 16"}, {0, 18 * 256, 19, "IN L/R"}, {0, 19 * 256, 19, "IN L/R"},
        {1, 18 * 256, 19, "IN L"},   {1, 19 * 256, 20, "IN R"},   {1, 17 * 256 + 255, 18, "TRK 16"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        // The switch goes first, so that the list already has the case's length when the value
        // arrives.
        fromUnit(FX_ExtInDualMono, c.dualMono * step(FX_ExtInDualMono));
        fromUnit(FX_CompressorSidechainSourceDualMono, c.value);
        EXPECT_EQ(panel.sidechainSourceBox.getSelectedId(), c.id);
        EXPECT_EQ(panel.sidechainSourceBox.getText(), c.text);
    }

    // The last case left two input entries, so item 20 exists. Each id differs from the selection
    // before it, including the 18 the cases ended on; choosing the item already selected would
    // send no notification.
    for (const int id : {20, 3, 1, 18})
    {
        SCOPED_TRACE(id);
        panel.sidechainSourceBox.setSelectedId(id, juce::sendNotificationSync);
        EXPECT_EQ(stored(FX_CompressorSidechainSourceDualMono), (id - 1) * 256);
    }
}

TEST_F(CompressorPanelTest, DualMonoOffMergesTheInputAndRestoresTheSelection)
{
    bind();
    const int dualStep = step(FX_ExtInDualMono);
    fromUnit(FX_ExtInDualMono, 1 * dualStep);
    fromUnit(FX_CompressorSidechainSourceDualMono, 19 * 256);
    ASSERT_EQ(panel.sidechainSourceBox.getText(), "IN R");

    // The switch alone changes; the source value stays what it was.
    fromUnit(FX_ExtInDualMono, 0);
    // Two fixed entries, 16 tracks and one input make 19; the second input makes 20.
    EXPECT_EQ(panel.sidechainSourceBox.getNumItems(), 19);
    EXPECT_FALSE(boxTexts().contains("IN L"));
    EXPECT_EQ(panel.sidechainSourceBox.getSelectedId(), 19);
    EXPECT_EQ(panel.sidechainSourceBox.getText(), "IN L/R");
    // Were the capped selection written back, the sound would hold 18 * 256, and turning dual mono
    // on again would show the left input instead of the right.
    EXPECT_EQ(stored(FX_CompressorSidechainSourceDualMono), 19 * 256) << "restoring writes nothing";

    // Entries ahead of the inputs have the same ids in both lists: 5 * 256 is item 6, track 4,
    // before and after the refill.
    fromUnit(FX_CompressorSidechainSourceDualMono, 5 * 256);
    fromUnit(FX_ExtInDualMono, 1 * dualStep);
    EXPECT_EQ(panel.sidechainSourceBox.getNumItems(), 20);
    EXPECT_EQ(panel.sidechainSourceBox.getText(), "TRK 4");
}

TEST_F(CompressorPanelTest, KnobsAndTheFrequencyFollowTheUnitAndWriteTheUsersChanges)
{
    bind();
    struct Row
    {
        juce::Slider* control;
        juce::Identifier id;
    };
    // bindParameters takes nine handles of one type, so the compiler cannot notice two that are
    // swapped; pairing each slider with its own identifier here does.
    const Row rows[] = {{&panel.thresholdKnob, FX_CompressorThreshold},
                        {&panel.makeupGainKnob, FX_CompressorMakeupGain},
                        {&panel.dryWetKnob, FX_CompressorDryWetMix},
                        {&panel.ratioKnob, FX_CompressorRatio},
                        {&panel.attackKnob, FX_CompressorAttack},
                        {&panel.releaseKnob, FX_CompressorRelease},
                        {&panel.frequencySlider, FX_CompressorSidechainFilter}};
    for (const auto& row : rows)
        driver.expectSliderBothWays(*row.control, row.id);
}

TEST_F(CompressorPanelTest, TheKneeFollowsThresholdAndRatioWithSharpCorners)
{
    EXPECT_FALSE(panel.kneeGraph.roundedKnee);
    bind();
    const int thresholdStep = step(FX_CompressorThreshold);
    fromUnit(FX_CompressorThreshold, 40 * thresholdStep);
    // The graph's threshold is in steps, not in the raw value the knob holds.
    EXPECT_EQ(static_cast<int>(panel.kneeGraph.threshold), 40);
    fromUnit(FX_CompressorRatio, 3 * step(FX_CompressorRatio));
    EXPECT_TRUE(panel.kneeGraph.useRatioSlope);
    // Ratio step 3 gives a slope of 1/4, that of a ratio of 4 to 1.
    EXPECT_FLOAT_EQ(panel.kneeGraph.ratioSlope, 1.0f / 4.0f);
    // The knob and the graph share one threshold: the knob moves the graph.
    panel.thresholdKnob.setValue(90 * thresholdStep, juce::sendNotificationSync);
    EXPECT_EQ(static_cast<int>(panel.kneeGraph.threshold), 90);
}

TEST_F(CompressorPanelTest, TheMeterFollowsTheReductionAndRepaintsOnlyOnAChange)
{
    EXPECT_TRUE(panel.isTimerRunning());
    EXPECT_EQ(panel.getTimerInterval(), CompressorPanel::kMeterIntervalMs);
    panel.setSize(664, 300);
    panel.setVisible(true);
    // The height is 300 less 16 above and below; the bar heights in the table are fractions of it.
    ASSERT_EQ(panel.meter.getHeight(), 268);
    auto* counter = new RepaintCounter;
    panel.meter.setCachedComponentImage(counter); // the meter owns it
    // Giving the meter its cached image can itself count as a repaint, so the count starts after
    // it.
    counter->count = 0;

    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Step
    {
        float level;
        int bar;
        int repaints; // in total
    };
    // 14500 is half of full scale, so the bar is 0.5 * 268 = 134. A repeated level repaints
    // nothing, and neither does 32767 after 29000, as both are capped to 1. A negative level is
    // not raised to 0, so it counts as a change although the bar is empty. NaN is unequal even to
    // itself, so each tick with it repaints, while the bar stays at 0.
    const Step steps[] = {{0.0f, 0, 0},   {reductionLevel(14500), 134, 1}, {reductionLevel(14500), 134, 1},
                          {reductionLevel(29000), 268, 2}, {reductionLevel(32767), 268, 2},
                          {reductionLevel(-200), 0, 3},    {nan, 0, 4}, {nan, 0, 5}};
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.level);
        reduction = s.level;
        panel.timerCallback();
        EXPECT_EQ(panel.meter.barHeight(), s.bar);
        EXPECT_EQ(counter->count, s.repaints);
    }
}

TEST_F(CompressorPanelTest, TheReductionLevelIsCappedAtOneButNotBelow)
{
    // Full scale is 29000, and anything above it is capped.
    EXPECT_FLOAT_EQ(reductionLevel(14500), 0.5f);
    EXPECT_FLOAT_EQ(reductionLevel(29000), 1.0f);
    EXPECT_FLOAT_EQ(reductionLevel(32767), 1.0f);
    EXPECT_LT(reductionLevel(-14500), 0.0f);

    LqRealtimeStates states;
    // The provider is made before the value is stored and still returns it, so it reads the states
    // at each call and must not outlive them.
    const auto provider = makeReductionProvider(states);
    states.packetValue.store(14500);
    EXPECT_FLOAT_EQ(provider(), 0.5f);
    // The unit's value is signed: the upper half reads as negative.
    states.packetValue.store(static_cast<std::uint16_t>(-1000));
    // As an unsigned 16-bit number the -1000 is stored as 64536. Read as signed it gives about
    // -0.03; taken as unsigned it would be capped to a full meter.
    EXPECT_LT(provider(), 0.0f);
}

TEST_F(CompressorPanelTest, WithoutAReductionFeedNoTimerRunsAndTheMeterStaysEmpty)
{
    CompressorPanel withoutFeed(*rig.processor, fx, {});
    EXPECT_FALSE(withoutFeed.isTimerRunning());
    // The feed is an empty function, and calling one throws, so the callback has to check for it
    // even when run by hand.
    withoutFeed.timerCallback();
    EXPECT_EQ(withoutFeed.meter.getLevel(), 0.0f);
}

TEST_F(CompressorPanelTest, ConstructionSetsTooltipsCaptionsAndTheBoxColour)
{
    EXPECT_EQ(panel.hue, 9);
    EXPECT_EQ(panel.sidechainGraph.graph.getTooltip(), "Visual representation of the sidechain filter.");
    EXPECT_EQ(panel.meter.getTooltip(), "Amount of gain reduction applied to the signal.");
    // JUCE does not paint what lies behind an opaque component, so the meter and the source box
    // have to fill their whole bounds themselves.
    EXPECT_TRUE(panel.meter.isOpaque());
    EXPECT_TRUE(panel.sidechainSourceBox.isOpaque());
    EXPECT_EQ(panel.frequencySlider.style.boxSize, 2);
    EXPECT_EQ(panel.sidechainSourceBox.getName(), "");
    for (const auto* label : {&panel.attackLabel, &panel.releaseLabel, &panel.gainLabel, &panel.dryWetLabel,
                              &panel.ratioLabel, &panel.sidechainSourceLabel, &panel.frequencyLabel,
                              &panel.thresholdLabel})
        EXPECT_EQ(label->getJustificationType(), juce::Justification::centredTop) << label->getText();

    // The box keeps the compressor's colour whatever hue the owner gives.
    const auto compressorColour = widgets::LookAndFeelVostrel::makeHuePalette()[9].dim;
    EXPECT_EQ(panel.sidechainSourceBox.findColour(juce::ComboBox::backgroundColourId), compressorColour);
    panel.setHue(12);
    EXPECT_EQ(panel.sidechainSourceBox.findColour(juce::ComboBox::backgroundColourId), compressorColour);
    EXPECT_EQ(panel.meter.hue, 12);
}

TEST_F(CompressorPanelTest, TheLayoutOfAWorkedSize)
{
    bind();
    panel.setSize(664, 300);
    // The 64 px knob column at 8 ends at 72, where the knee area starts. The column at 304 ends at
    // 368, where the sidechain area starts, and that area is 224 wide, up to the last column at
    // 592.
    EXPECT_EQ(panel.getKneeArea(), R(72, 16, 219, 268));
    EXPECT_EQ(panel.getSidechainArea(), R(368, 16, 224, 268));
    // Both graphs stand 15 inside their areas: 72 + 15 = 87 and 219 - 30 = 189 for the knee. The
    // source and frequency parts share the sidechain area's width, 124 + 100 = 224, and the box is
    // inset by 16 on both sides of its part.
    expectBounds({
        {"knee graph", &panel.kneeGraph, {87, 31, 189, 238}},
        {"meter", &panel.meter, {296, 16, 8, 268}},
        {"sidechain graph", &panel.sidechainGraph, {383, 31, 194, 168}},
        {"source label", &panel.sidechainSourceLabel, {368, 224, 124, 16}},
        {"source box", &panel.sidechainSourceBox, {384, 240, 92, 25}},
        {"frequency label", &panel.frequencyLabel, {492, 224, 100, 16}},
        {"frequency slider", &panel.frequencySlider, {492, 240, 100, 34}},
    });
    // The knob columns: two cells of 134 px, each a 75 px cell centred in it.
    struct Column
    {
        juce::Component* upper;
        juce::Component* lower;
        int x;
    };
    for (const auto& c : {Column{&panel.thresholdKnob, &panel.ratioKnob, 8},
                          Column{&panel.attackKnob, &panel.releaseKnob, 304},
                          Column{&panel.makeupGainKnob, &panel.dryWetKnob, 592}})
    {
        SCOPED_TRACE(c.x);
        EXPECT_TRUE(R(c.x, 16, 64, 134).contains(c.upper->getBounds()));
        EXPECT_TRUE(R(c.x, 150, 64, 134).contains(c.lower->getBounds()));
        // The checks above only bound the knobs by their cells; the equal offset of one cell
        // height shows that both sit alike in them.
        EXPECT_EQ(c.lower->getY() - c.upper->getY(), 134);
    }
    EXPECT_LT(panel.thresholdLabel.getBottom(), panel.thresholdKnob.getBottom());
    EXPECT_LE(panel.thresholdLabel.getBottom(), panel.thresholdKnob.getY());
}

TEST_F(CompressorPanelTest, ZeroByZeroAndSmallSizesLeaveNoNegativeSize)
{
    bind();
    // The panel grows from nothing and ends at 0 x 0 again, so shrinking is covered too. The
    // checks for empty areas below rely on that last size.
    widgets::testing::expectNoNegativeSizes(panel, {{0, 0}, {10, 10}, {200, 40}, {300, 90}, {664, 300}, {0, 0}});
    EXPECT_TRUE(panel.getKneeArea().isEmpty());
    EXPECT_TRUE(panel.getSidechainArea().isEmpty());
    juce::Image image(juce::Image::ARGB, 1, 1, true);
    juce::Graphics g(image);
    panel.paintEntireComponent(g, false);
}

TEST_F(CompressorPanelTest, PictureOfABoundPanel)
{
    bind();
    fromUnit(FX_CompressorThreshold, 70 * step(FX_CompressorThreshold));
    fromUnit(FX_CompressorRatio, 3 * step(FX_CompressorRatio));
    fromUnit(FX_CompressorSidechainSourceDualMono, 4 * 256);
    reduction = reductionLevel(14500);
    // The level is given before the panel has its size, so the bar in the picture has to be worked
    // out from the level and the later height.
    panel.timerCallback();
    panel.setHue(12); // as the mixer tab gives it
    panel.setSize(664, 300);
    const auto image = testsupport::writeAndCheckPicture(panel, pictureFolder(), "compressor-panel.png");
    const auto areaFill = paletteColour(panel, 12, 3);
    // Both points lie 2 px inside the left edge of an area, at 72 and 368, and left of its graph,
    // which starts at 87 or 383, so only the area's fill can be there.
    EXPECT_EQ(image.getPixelAt(74, 20).getARGB(), areaFill.getARGB());
    EXPECT_EQ(image.getPixelAt(370, 20).getARGB(), areaFill.getARGB());
    // The meter's upper half is its bar, the lower its ground.
    EXPECT_EQ(image.getPixelAt(299, 20).getARGB(), paletteColour(panel, 12, 0).getARGB());
    // The meter runs from y 16 to 284, and at half level its bar hangs from the top down to 150,
    // so y 20 is in the bar and y 280 below it.
    EXPECT_EQ(image.getPixelAt(299, 280).getARGB(), paletteColour(panel, 12, 2).getARGB());
}
} // namespace
} // namespace linqora::quillon2::gui_widgets
