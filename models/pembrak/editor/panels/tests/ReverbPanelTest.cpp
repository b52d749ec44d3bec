/*
 * Drives a ReverbPanel against a test processor and checks both directions of its binding: values
 * sent from the unit side must reach the knobs and graphs, and knob or graph moves must reach the
 * fx object. The panel starts unbound; the tests that need live parameters call listen() first,
 * which hands over the ids and ticks once. The filter parameters and the decay time work in steps
 * of 256 per position, so many expected numbers are a position times 256. The remaining tests
 * cover the global-mode captions, right clicks, live modulation, layout and a picture.
 */
#include "models/pembrak/editor/panels/ReverbPanel.h"

#include "models/pembrak/editor/panels/tests/FxPanelTestSupport.h"

#include <gtest/gtest.h>

namespace linqora::pembrak
{
namespace
{
// The constants share one type, so swapping two of them in a call still compiles and binds a knob
// to the wrong parameter.
const juce::Identifier preDelayId("FX_ReverbPreDelay"), decayId("FX_ReverbDecayTime"),
    frequencyId("FX_ReverbShelvingFrequency"), gainId("FX_ReverbShelvingGain"), lowPassId("FX_ReverbLpFilter"),
    highPassId("FX_ReverbHpFilter"), volumeId("FX_ReverbVolume");

// Construction sizes the panel but leaves it unbound, so that a test can look at it before any id
// is given. The fixture base is built first, which is why the panel member may use rig and kit in
// its initialiser.
struct ReverbPanelTest : testing::FxPanelFixture
{
    ReverbPanelTest()
    {
        panel.setHue(11);
        panel.setBounds(0, 0, 680, 260);
    }
    void listen()
    {
        // The ids are matched by position: pre-delay, decay, frequency, gain, low pass, high pass,
        // volume. The tick follows so that the first poll is over before a test sends its own
        // values.
        panel.listenToParameters(preDelayId, decayId, frequencyId, gainId, lowPassId, highPassId, volumeId);
        tick();
    }

    ReverbPanel panel{*rig.processor, kit.getFx(), 12};
};

// Leaves out listen() on purpose: the ids go only to the check, not to the panel.
TEST_F(ReverbPanelTest, NothingIsWrittenBeforeTheParametersAreGiven)
{
    checkNothingWritten(panel, fx, {preDelayId, decayId, frequencyId, gainId, lowPassId, highPassId, volumeId});
}

// The knob counts from 1 while the parameter counts from 0 in steps of 256, so knob = (value >> 8)
// + 1 and value = (knob - 1) * 256. The top position 128 gives 127 * 256 = 32512.
TEST_F(ReverbPanelTest, DecayTimeGoesBothWays)
{
    listen();
    fromUnit(fx, decayId, 0);
    EXPECT_EQ(panel.decayKnob.getValue(), 1.0);
    panel.decayKnob.setValue(128.0, juce::sendNotificationSync);
    EXPECT_EQ(value(fx, decayId), 32512);

    // A value that shows the knob where it stands does not light it up.
    fromUnit(fx, decayId, 512);
    EXPECT_EQ(panel.decayKnob.getValue(), 3.0);
    // The half-way highlight is a marker: it shows whether the next value leaves it alone or
    // raises it to 1. 700 >> 8 is 2, the same as for 512, so the knob stays at 3; 768 >> 8 is 3
    // and moves it to 4.
    panel.decayKnob.changeHighlight = 0.5f;
    fromUnit(fx, decayId, 700);
    EXPECT_EQ(panel.decayKnob.changeHighlight, 0.5f);
    fromUnit(fx, decayId, 768);
    EXPECT_EQ(panel.decayKnob.changeHighlight, 1.0f);

    // A double-click returns to the default's position and writes the
    // largest multiple of 256 not above the default (20000: 79 and 19968).
    const int d = defaultOf(fx, decayId);
    EXPECT_EQ(panel.decayKnob.getDoubleClickReturnValue(), (d >> 8) + 1);
    panel.decayKnob.setValue(panel.decayKnob.getDoubleClickReturnValue(), juce::sendNotificationSync);
    EXPECT_EQ(value(fx, decayId), d & ~255);
}

// The knobs keep the full value while the graphs work in whole positions of 256, so 16384 shows as
// 64 on the graph and as "64.00" on the label. Moves are tested from the unit, from the knobs and
// from the graphs.
TEST_F(ReverbPanelTest, FiltersGoBothWays)
{
    listen();
    fromUnit(fx, gainId, 16384);
    EXPECT_EQ(panel.shelvingGraph.points[1].level, 64);
    EXPECT_EQ(panel.gainKnob.getValue(), 16384.0);
    EXPECT_EQ(panel.gainKnob.highResLabel.getText(), "64.00");
    fromUnit(fx, frequencyId, 30 * 256);
    EXPECT_EQ(panel.shelvingGraph.points[0].position, 30);
    // No unit value is sent here: the knob's own change has to redraw the graph as well as write
    // the parameter, 2560 / 256 = 10.
    panel.gainKnob.setValue(2560.0, juce::sendNotificationSync);
    EXPECT_EQ(value(fx, gainId), 2560);
    EXPECT_EQ(panel.shelvingGraph.points[1].level, 10);

    // One graph shows two parameters: the high pass is the position of point 0 and the low pass is
    // the band width. Moving the high pass from 20 to 10 must therefore leave the width at 50.
    fromUnit(fx, highPassId, 20 * 256);
    fromUnit(fx, lowPassId, 50 * 256);
    EXPECT_EQ(panel.inputGraph.points[0].position, 20);
    EXPECT_EQ(panel.inputGraph.bandWidth, 50);
    panel.highPassKnob.setValue(10 * 256.0, juce::sendNotificationSync);
    EXPECT_EQ(value(fx, highPassId), 2560);
    EXPECT_EQ(panel.inputGraph.points[0].position, 10);
    EXPECT_EQ(panel.inputGraph.bandWidth, 50);

    // A drag can leave a width outside the parameter's range. The panel limits it to 0..127 before
    // scaling: -5 writes 0, 200 writes 127 * 256 = 32512, and 40 passes through as 10240.
    struct Drag
    {
        int width, written;
    };
    for (const auto [width, written] : {Drag{-5, 0}, Drag{200, 32512}, Drag{40, 10240}})
    {
        SCOPED_TRACE(width);
        panel.inputGraph.bandWidth = width;
        panel.inputGraph.points[0].position = 12;
        // The fields were set directly, which announces nothing, so the callback is called by hand
        // in place of the graph's change message.
        panel.changeListenerCallback(&panel.inputGraph);
        EXPECT_EQ(panel.lowPassKnob.getValue(), written);
        EXPECT_EQ(value(fx, lowPassId), written);
        EXPECT_EQ(value(fx, highPassId), 12 * 256);
    }
    // Both axes are dragged on point 0, although the gain arriving from the unit was read from
    // point 1 above.
    panel.shelvingGraph.setPointPosition(0u, 90);
    panel.shelvingGraph.setPointLevel(0u, 100);
    panel.changeListenerCallback(&panel.shelvingGraph);
    EXPECT_EQ(value(fx, frequencyId), 90 * 256);
    EXPECT_EQ(value(fx, gainId), 100 * 256);
    EXPECT_EQ(panel.frequencyKnob.highResLabel.getText(), "90.00");

    // Pre-delay and volume use single units, not steps of 256: 1234 and 4321 must survive
    // unrounded, and the double-click value is the exact default, unlike the decay knob's.
    for (const auto& [knob, id] : {std::pair{&panel.preDelayKnob, preDelayId}, std::pair{&panel.volumeKnob, volumeId}})
    {
        fromUnit(fx, id, 1234);
        EXPECT_EQ(knob->highResValue, 1234.0);
        knob->setValue(4321.0, juce::sendNotificationSync);
        EXPECT_EQ(value(fx, id), 4321);
        EXPECT_EQ(knob->getDoubleClickReturnValue(), defaultOf(fx, id));
    }
}

// The masks run on, off, on, so each one has to change the state. 0x7F sets the seven bits below
// bit 7 and must not count; 0xC0 adds bit 6 to bit 7 and must still count.
TEST_F(ReverbPanelTest, GlobalModeInvertsTheCaptionsOnBitSeven)
{
    listen();
    for (const auto& [mask, on] : {std::pair{128, true}, std::pair{0x7F, false}, std::pair{0xC0, true}})
    {
        SCOPED_TRACE(mask);
        fromUnit(settings, maskId, mask);
        EXPECT_EQ(panel.isInGlobalMode(), on);
        for (auto* caption : panel.captions())
            EXPECT_EQ(inverted(*caption), on);
    }
}

TEST_F(ReverbPanelTest, RightClicksAndLiveModulation)
{
    listen();
    checkRightClicks(panel,
                     {{&panel.decayKnob, decayId},
                      {&panel.frequencyKnob, frequencyId},
                      {&panel.gainKnob, gainId},
                      {&panel.lowPassKnob, lowPassId},
                      {&panel.highPassKnob, highPassId},
                      {&panel.volumeKnob, volumeId},
                      {&panel.preDelayKnob, preDelayId}},
                     {2, 2});
    checkLivePair<widgets::BaseKnob>(panel, fx,
                                     {{preDelayId, &panel.preDelayKnob},
                                      {frequencyId, &panel.frequencyKnob},
                                      {gainId, &panel.gainKnob},
                                      {lowPassId, &panel.lowPassKnob},
                                      {highPassId, &panel.highPassKnob},
                                      {volumeId, &panel.volumeKnob}});
    // Checked in a call of its own because the template argument names one knob type for the whole
    // list, and the decay knob is passed as a ReverbDecayKnob.
    checkLivePair<widgets::ReverbDecayKnob>(panel, fx, {{decayId, &panel.decayKnob}});
}

// The columns touch: they start at x = 8, 72, 272, 342 and 578. The decay knob is centred in its
// 200 px column with 26 px on each side, and the frequency and gain knobs both stand 19 px away
// from the graph between them. The second row repeats the first 104 px lower.
TEST_F(ReverbPanelTest, LayoutFollowsTheColumns)
{
    panel.setBounds(0, 0, 680, 260);
    // W = 664, H = 236: columns 64, 200, 70, 236, 70 from x = 8.
    EXPECT_EQ(panel.preDelayKnob.getBounds(), juce::Rectangle<int>(8, 32, 64, 58));
    EXPECT_EQ(panel.decayKnob.getBounds(), juce::Rectangle<int>(98, 47, 148, 121));
    EXPECT_EQ(panel.frequencyKnob.getBounds(), juce::Rectangle<int>(275, 32, 48, 58));
    EXPECT_EQ(panel.shelvingGraph.getBounds(), juce::Rectangle<int>(342, 34, 236, 52));
    EXPECT_EQ(panel.gainKnob.getBounds(), juce::Rectangle<int>(597, 32, 48, 58));
    EXPECT_EQ(panel.volumeKnob.getBounds(), juce::Rectangle<int>(8, 136, 64, 58));
    EXPECT_EQ(panel.inputGraph.getBounds(), juce::Rectangle<int>(342, 138, 236, 52));
    EXPECT_EQ(panel.lowPassKnob.getBounds(), juce::Rectangle<int>(597, 136, 48, 58));
    // With no room left, the widths must stop at 0 and not go negative.
    panel.setBounds(0, 0, 0, 0);
    EXPECT_EQ(panel.shelvingGraph.getWidth(), 0);
    EXPECT_EQ(panel.preDelayKnob.getWidth(), 0);
}

TEST_F(ReverbPanelTest, Picture)
{
    listen();
    const auto graph = panel.shelvingGraph.getBounds();
    // The point passed in lies 4 px left of and above the shelving graph, at (338, 30) for this
    // size, so it is on the panel and not on the graph.
    checkPicture(panel, "Reverb panel.png", {graph.getTopLeft().translated(-4, -4)});
}
} // namespace
} // namespace linqora::pembrak
