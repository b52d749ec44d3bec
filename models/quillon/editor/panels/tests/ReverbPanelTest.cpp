/*
 * Drives the reverb panel from both sides and checks that its knobs, graphs and pre/post buttons
 * agree with the FX data object. Values from the unit are stored in that object and reach the
 * panel at the next tick of the update timer, while a user's turn, drag or click is written
 * without waiting for one. Most knobs work in stored units, 256 to a step, but the decay knob
 * counts positions from 1 to 128. The remaining tests cover the fade, captions, menus, layout and
 * a rendered picture.
 */
#include "models/quillon/editor/panels/ReverbPanel.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "models/quillon/editor/panels/tests/PanelTesting.h"

#include <linqora/testing/MessagePump.h>

#include <vector>

namespace linqora::quillon
{
namespace
{
// The base has already sized the panel to 676 by 218, bound it to its parameters and ticked once,
// so each test starts from a panel that shows the FX object's defaults.
struct ReverbFixture : testing::FxPanelFixture<ReverbPanel, 676, 218>
{
    void click(juce::Button& button)
    {
        // triggerClick only posts a message, so the queue must be run before the click has any
        // effect. A failed assertion here leaves this helper, not the test that called it.
        button.triggerClick();
        ASSERT_TRUE(linqora::testsupport::deliverQueuedMessages());
    }

    // The decay knob as drawn: its value box gives way to "Inf" at 128.
    int drawnDecayTextBoxWidth()
    {
        // The picture is thrown away: drawing the knob is what brings its text box width up to
        // date, so the width is read only afterwards.
        panel.decayKnob.createComponentSnapshot(panel.decayKnob.getLocalBounds(), true, 1.0f);
        return panel.decayKnob.getTextBoxWidth();
    }
};

// Each knob both ways: the user's value goes to the FX object in the
// parameter's units, the unit's value shows and is not sent back.
TEST_F(ReverbFixture, KnobsSendTheUsersValueAndShowTheUnitsWithoutSendingItBack)
{
    // Each row gives the user's value, what it stores, the unit's value and what the knob then
    // shows. Fractions are cut off, 1000.5 storing 1000. The decay knob stores (position - 1) *
    // 256 and shows (stored >> 8) + 1: position 128 stores 32512, and 17 stores 4096. In the last
    // row 4296 still shows as 17 and must stay 4296, so a position that merely matches may not be
    // written back as 4096.
    expectRoundTrips(fx, {{&panel.preDelayKnob, &FX_ReverbPreDelay, 1000.5, 1000, 2048 + 3, 2051},
                          {&panel.frequencyKnob, &FX_ReverbShelvingFrequency, 32512, 32512, 0, 0},
                          {&panel.gainKnob, &FX_ReverbShelvingGain, 8192.9, 8192, 255, 255},
                          {&panel.lpKnob, &FX_ReverbLpFilter, 0, 0, 24576 + 1, 24577},
                          {&panel.hpKnob, &FX_ReverbHpFilter, 12345, 12345, 8192, 8192},
                          {&panel.volumeKnob, &FX_ReverbVolume, 28160, 28160, 32512, 32512},
                          {&panel.decayKnob, &FX_ReverbDecayTime, 128, 32512, 0, 1},
                          {&panel.decayKnob, &FX_ReverbDecayTime, 1, 0, 32512, 128},
                          {&panel.decayKnob, &FX_ReverbDecayTime, 17, 4096, 4096 + 200, 17}});
    // 2176 / 256 = 8.5, so the label divides by 256 and keeps two decimals.
    fromUnit(fx, FX_ReverbPreDelay, 2048 + 128);
    EXPECT_EQ(panel.preDelayKnob.highResLabel.getText(), "8.50");
}

TEST_F(ReverbFixture, TheEndlessDecayReadsInfAndOnlyANewDecayLightsTheKnob)
{
    fromUnit(fx, FX_ReverbDecayTime, 32512);
    EXPECT_DOUBLE_EQ(panel.decayKnob.getValue(), 128.0);
    EXPECT_EQ(drawnDecayTextBoxWidth(), 0) << "\"Inf\" in place of the number";
    // 32256 >> 8 is 126, which shows as position 127, one below the endless setting, so the number
    // returns.
    fromUnit(fx, FX_ReverbDecayTime, 32512 - 256);
    EXPECT_EQ(drawnDecayTextBoxWidth(), 80);
    EXPECT_EQ(panel.decayKnob.getTextFromValue(panel.decayKnob.getValue()), "127");

    // The earlier changes lit the knob; 31 timer ticks take the highlight below zero, so that a
    // new one can be told apart.
    for (int i = 0; i < 31; ++i)
        panel.timerCallback();
    ASSERT_LT(panel.decayKnob.changeHighlight, 0.0f);
    // 32356 has the same high byte as 32256, so the knob stays at 127 although the stored value
    // changed.
    fromUnit(fx, FX_ReverbDecayTime, 32512 - 256 + 100);
    EXPECT_LT(panel.decayKnob.changeHighlight, 0.0f) << "the same position shown";
    fromUnit(fx, FX_ReverbDecayTime, 4096);
    EXPECT_FLOAT_EQ(panel.decayKnob.changeHighlight, 1.0f);
}

TEST_F(ReverbFixture, TheGraphsFollowTheFilterValues)
{
    struct Case
    {
        int frequency, gain, hp, lp;
    };
    for (const Case& c : {Case{50, 0, 40, 100}, Case{0, 127, 10, 50}, Case{127, 64, 0, 0}, Case{90, 30, 127, 127}})
    {
        SCOPED_TRACE(juce::String(c.frequency) + " " + juce::String(c.gain) + " " + juce::String(c.hp) + " "
                     + juce::String(c.lp));
        // The low bytes added here must be dropped: a gain of 0 arrives as 255 and still has to
        // draw at level 0.
        fromUnit(fx, FX_ReverbShelvingFrequency, (c.frequency << 8) + 7);
        fromUnit(fx, FX_ReverbShelvingGain, (c.gain << 8) + 255);
        fromUnit(fx, FX_ReverbHpFilter, c.hp << 8);
        fromUnit(fx, FX_ReverbLpFilter, (c.lp << 8) + 1);
        EXPECT_EQ(panel.shelvingGraph.points[0].position, c.frequency);
        EXPECT_EQ(panel.shelvingGraph.points[1].level, c.gain);
        EXPECT_EQ(panel.inputGraph.points[0].position, c.hp);
        EXPECT_EQ(panel.inputGraph.bandWidth, c.lp);
        // The band's top follows both edges, the high-pass raising it too.
        EXPECT_NEAR(panel.inputGraph.points[1].position, std::min(128, c.lp * 115 / 127 + c.hp + 12), 1);
    }

    // A turn of a knob shows at once.
    turn(panel.frequencyKnob, 60 * 256 + 100);
    turn(panel.gainKnob, 30 * 256);
    turn(panel.lpKnob, 20 * 256);
    turn(panel.hpKnob, 20 * 256 + 255);
    // No tick has run since the turns, so the graphs must follow the knobs themselves and not wait
    // for the data object to report back.
    EXPECT_EQ(panel.shelvingGraph.points[0].position, 60);
    EXPECT_EQ(panel.shelvingGraph.points[1].level, 30);
    EXPECT_EQ(panel.inputGraph.bandWidth, 20);
    EXPECT_EQ(panel.inputGraph.points[0].position, 20);
    EXPECT_NEAR(panel.inputGraph.points[1].position, 20 * 115 / 127 + 20 + 12, 1);
}

TEST_F(ReverbFixture, GraphDragsSetTheKnobsAndWriteTheirValues)
{
    // The band's lower edge moved to 40: the high-pass follows.
    fromUnit(fx, FX_ReverbLpFilter, 60 << 8);
    // Moving the point and then calling the listener by hand stands in for a drag. The low-pass
    // was set to a known value first, to show that moving the lower edge leaves it alone.
    panel.inputGraph.setPointPosition(0u, 40);
    panel.changeListenerCallback(&panel.inputGraph);
    EXPECT_DOUBLE_EQ(panel.hpKnob.getValue(), 10240.0);
    EXPECT_EQ(value(fx, FX_ReverbHpFilter), 10240);
    EXPECT_EQ(value(fx, FX_ReverbLpFilter), 60 << 8);
    EXPECT_EQ(panel.hpKnob.highResLabel.getText(), "40.00");

    // A width reported out of range is kept within the low-pass knob's.
    struct Case
    {
        int width;
        int lp;
    };
    for (const Case& c : {Case{-5, 0}, Case{200, 32512}, Case{127, 32512}, Case{33, 33 << 8}})
    {
        SCOPED_TRACE(c.width);
        // Written straight to the field, so that a width outside the range reaches the panel as it
        // is: -5 ends at 0, and 200 at 127 * 256 = 32512.
        panel.inputGraph.bandWidth = c.width;
        panel.changeListenerCallback(&panel.inputGraph);
        EXPECT_DOUBLE_EQ(panel.lpKnob.getValue(), c.lp);
        EXPECT_EQ(value(fx, FX_ReverbLpFilter), c.lp);
        EXPECT_EQ(value(fx, FX_ReverbHpFilter), 10240);
    }

    // The shelf's dot: frequency sideways, gain up and down.
    panel.shelvingGraph.setPointPosition(0u, 70);
    panel.shelvingGraph.setPointLevel(0u, 90);
    // Both coordinates are in place before the single callback, which has to carry frequency and
    // gain together.
    panel.changeListenerCallback(&panel.shelvingGraph);
    EXPECT_DOUBLE_EQ(panel.frequencyKnob.getValue(), 70 * 256.0);
    EXPECT_DOUBLE_EQ(panel.gainKnob.getValue(), 90 * 256.0);
    EXPECT_EQ(value(fx, FX_ReverbShelvingFrequency), 70 * 256);
    EXPECT_EQ(value(fx, FX_ReverbShelvingGain), 90 * 256);
}

TEST_F(ReverbFixture, ThePrePostChoiceFollowsTheUnitAndWritesTheChosenSide)
{
    auto& selector = panel.prePostSelector;
    EXPECT_TRUE(selector.postButton.getToggleState()) << "the default, 256";
    fromUnit(fx, FX_ReverbPrePost, 0);
    EXPECT_TRUE(selector.preButton.getToggleState());
    EXPECT_FALSE(selector.postButton.getToggleState());
    fromUnit(fx, FX_ReverbPrePost, 256);
    EXPECT_FALSE(selector.preButton.getToggleState());
    EXPECT_TRUE(selector.postButton.getToggleState());

    // The unit left the choice on post, so this click is a real change; a button already on would
    // prove nothing.
    click(selector.preButton);
    EXPECT_EQ(value(fx, FX_ReverbPrePost), 0);
    click(selector.postButton);
    EXPECT_EQ(value(fx, FX_ReverbPrePost), 256);
    EXPECT_TRUE(selector.label.getText().isEmpty()) << "the panel's own caption names it";
}

TEST_F(ReverbFixture, NothingIsWrittenBeforeTheParametersAreBound)
{
    auto panelUnbound = makeUnbound();
    auto& unbound = *panelUnbound;
    // These values differ from the defaults listed below, so a write that slipped through would
    // show: decay position 50, for one, would store 12544 in place of 4096.
    turn(unbound.preDelayKnob, 3000);
    turn(unbound.decayKnob, 50);
    turn(unbound.hpKnob, 100);
    unbound.inputGraph.setPointPosition(0u, 30);
    unbound.changeListenerCallback(&unbound.inputGraph);
    unbound.shelvingGraph.setPointPosition(0u, 30);
    unbound.changeListenerCallback(&unbound.shelvingGraph);
    click(unbound.prePostSelector.preButton);
    expectNothingWrittenUnbound(unbound, unbound.decayKnob, fx,
                                {{&FX_ReverbPreDelay, 2048}, {&FX_ReverbDecayTime, 4096}, {&FX_ReverbHpFilter, 8192},
                                 {&FX_ReverbLpFilter, 24576}, {&FX_ReverbShelvingFrequency, 16384},
                                 {&FX_ReverbPrePost, 256}});
}

TEST_F(ReverbFixture, TheTimerFadesWhatTheUnitChangedOverThirtyTicks)
{
    // The helper sends 5 * 256 = 1280 to every parameter. That moves the decay knob from 17 to 6,
    // which matters because it lights only when its position changes.
    expectFadeOverThirtyTicks(panel, fx,
                              {&FX_ReverbPreDelay, &FX_ReverbShelvingFrequency, &FX_ReverbShelvingGain,
                               &FX_ReverbLpFilter, &FX_ReverbHpFilter, &FX_ReverbVolume, &FX_ReverbDecayTime},
                              {{&panel.preDelayKnob.changeHighlight, "pre-delay"},
                               {&panel.frequencyKnob.changeHighlight, "shelving frequency"},
                               {&panel.gainKnob.changeHighlight, "shelving gain"},
                               {&panel.lpKnob.changeHighlight, "low-pass"},
                               {&panel.hpKnob.changeHighlight, "high-pass"},
                               {&panel.volumeKnob.changeHighlight, "volume"},
                               {&panel.decayKnob.changeHighlight, "decay"}});
}

TEST_F(ReverbFixture, TheReverbsGlobalModeBitInvertsEveryCaption)
{
    // Only the bit worth 16 counts: 15 sets every lower bit and leaves the captions plain, while
    // 31 adds it and inverts them. The eight are the knobs' seven and the pre/post one; the graph
    // titles are not among them.
    expectGlobalModeInvertsCaptions(panel, {{16, true}, {8, false}, {4, false}, {15, false}, {31, true}, {0, false}},
                                    8u);
}

TEST_F(ReverbFixture, ARightClickOpensTheMenuOfTheKnobUnderIt)
{
    expectEachOpensItsMenu(panel, {{&panel.preDelayKnob, &FX_ReverbPreDelay},
                                   {&panel.decayKnob, &FX_ReverbDecayTime},
                                   {&panel.frequencyKnob, &FX_ReverbShelvingFrequency},
                                   {&panel.gainKnob, &FX_ReverbShelvingGain},
                                   {&panel.lpKnob, &FX_ReverbLpFilter},
                                   {&panel.hpKnob, &FX_ReverbHpFilter},
                                   {&panel.volumeKnob, &FX_ReverbVolume}});

    // None on the graphs, the pre/post choice, the titles, the captions or
    // with a left click.
    expectNoMenuOn(panel,
                   {&panel.shelvingGraph, &panel.inputGraph, &panel.prePostSelector, &panel.prePostSelector.preButton,
                    &panel.shelvingTitle, &panel.inputTitle, &panel.decayCaption, &panel.prePostCaption},
                   panel.decayKnob);

    // The menu itself writes nothing for its reset item, so the default arriving here shows that
    // the panel handles it.
    expectResetWritesDefault(panel, panel.decayKnob, fx, FX_ReverbDecayTime, 100 << 8, 4096);
}

TEST_F(ReverbFixture, DoubleClickReturnsEachKnobToItsParametersDefault)
{
    const auto same = [](int d) { return static_cast<double>(d); };
    // The function in each row turns the stored default into the knob's own scale; for decay, 4096
    // >> 8 is 16, plus 1.
    editor_components::testing::expectDoubleClickDefaults(
        fx, {{&panel.preDelayKnob, &FX_ReverbPreDelay, same},
             {&panel.decayKnob, &FX_ReverbDecayTime, [](int d) { return (d >> 8) + 1.0; }},
             {&panel.frequencyKnob, &FX_ReverbShelvingFrequency, same},
             {&panel.gainKnob, &FX_ReverbShelvingGain, same},
             {&panel.lpKnob, &FX_ReverbLpFilter, same},
             {&panel.hpKnob, &FX_ReverbHpFilter, same},
             {&panel.volumeKnob, &FX_ReverbVolume, same}});

    // The decay's: 17 for the default 4096, which it writes back.
    EXPECT_DOUBLE_EQ(panel.decayKnob.getDoubleClickReturnValue(), 17.0);
    // Moved away first, so that returning to 17 is a change and gets written.
    fromUnit(fx, FX_ReverbDecayTime, 100 << 8);
    panel.decayKnob.setValue(panel.decayKnob.getDoubleClickReturnValue(), juce::sendNotificationSync);
    EXPECT_EQ(value(fx, FX_ReverbDecayTime), 4096);
}

TEST_F(ReverbFixture, LayoutAt676x218DoesNotGrowAndNothingIsNegativeWhenSmall)
{
    // The lower row repeats the upper one 104 pixels down, as with the knobs at 32 and 136; the
    // decay and pre/post controls stand apart from that grid.
    const editor_components::testing::ExpectedBounds table{{&panel.preDelayCaption, {8, 12, 64, 14}},
                                                           {&panel.preDelayKnob, {8, 32, 64, 58}},
                                                           {&panel.volumeCaption, {8, 116, 64, 14}},
                                                           {&panel.volumeKnob, {8, 136, 64, 58}},
                                                           {&panel.decayCaption, {142, 12, 60, 14}},
                                                           {&panel.decayKnob, {98, 47, 148, 121}},
                                                           {&panel.prePostSelector, {110, 170, 136, 32}},
                                                           {&panel.prePostCaption, {98, 179, 60, 14}},
                                                           {&panel.frequencyCaption, {269, 12, 60, 14}},
                                                           {&panel.frequencyKnob, {275, 32, 48, 58}},
                                                           {&panel.hpCaption, {269, 116, 60, 14}},
                                                           {&panel.hpKnob, {275, 136, 48, 58}},
                                                           {&panel.shelvingTitle, {338, 11, 244, 12}},
                                                           {&panel.shelvingGraph, {342, 34, 236, 52}},
                                                           {&panel.inputTitle, {338, 115, 244, 12}},
                                                           {&panel.inputGraph, {342, 138, 236, 52}},
                                                           {&panel.gainCaption, {591, 12, 60, 14}},
                                                           {&panel.gainKnob, {597, 32, 48, 58}},
                                                           {&panel.lpCaption, {591, 116, 60, 14}},
                                                           {&panel.lpKnob, {597, 136, 48, 58}}};
    editor_components::testing::expectBounds(table);
    // A larger panel must give the same table, since positions are fixed from the top left and do
    // not stretch.
    panel.setSize(900, 300);
    editor_components::testing::expectBounds(table);

    // Comes last because it leaves the panel with no size.
    testing::expectNothingNegativeWhenSmall(panel, {{0, 0}, {100, 40}, {300, 100}, {676, 60}});
}

TEST_F(ReverbFixture, Picture)
{
    panel.setHue(14);
    fromUnit(fx, FX_ReverbDecayTime, 40 << 8);
    fromUnit(fx, FX_ReverbShelvingFrequency, 80 << 8);
    fromUnit(fx, FX_ReverbShelvingGain, 50 << 8);
    fromUnit(fx, FX_ReverbHpFilter, 30 << 8);
    fromUnit(fx, FX_ReverbLpFilter, 60 << 8);
    fromUnit(fx, FX_ReverbPrePost, 0);
    fromUnit(settings, Settings_GlobalModeMask, 16);
    const auto image = testsupport::writeAndCheckPicture(panel, testing::pictureFolder(), "reverb.png");
    // The backdrops in the hue's darkest colour: over each graph's title and
    // round the decay knob.
    const auto dark = widgets::hueColoursOf(panel, 14).dark;
    // The points are chosen to miss the controls: x 336 lies just left of the titles at 338 and
    // the graphs at 342, y 194 is below the input graph's end at 190, and (100, 33) is above the
    // decay knob, which starts at 47.
    EXPECT_EQ(image.getPixelAt(336, 8), dark);
    EXPECT_EQ(image.getPixelAt(336, 194), dark);
    EXPECT_EQ(image.getPixelAt(100, 33), dark);
}
} // namespace
} // namespace linqora::quillon
