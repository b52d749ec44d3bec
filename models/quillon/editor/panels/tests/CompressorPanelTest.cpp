#include "models/quillon/editor/panels/CompressorPanel.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "editor/widgets/tests/LayoutChecks.h"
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

struct CompressorFixture : testing::PanelFixture
{
    CompressorFixture()
    {
        panel.setSize(571, 218);
        panel.listenToParameters();
        tick();
    }

    // A drag of the left button from the control's centre by dx, dy pixels,
    // as the panel hears it.
    static void dragOn(CompressorPanel& panel, juce::Component& control, int dx, int dy)
    {
        const auto from = control.getLocalBounds().getCentre();
        panel.mouseDown(clickAt(control, from, juce::ModifierKeys::leftButtonModifier));
        const auto now = juce::Time::getCurrentTime();
        const juce::MouseEvent drag(juce::Desktop::getInstance().getMainMouseSource(),
                                    (from + juce::Point<int>(dx, dy)).toFloat(),
                                    juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f,
                                    0.0f, 0.0f, &control, &control, now, from.toFloat(), now, 1, false);
        panel.mouseDrag(drag);
        panel.mouseUp(drag);
    }

    void reductionFromUnit(int16_t value)
    {
        QuillonAudioProcessor::Packet packet{};
        packet.compressorValue = value;
        rig.processor->handlePrivateDataPacket(packet);
        panel.timerCallback();
    }

    CompressorPanel panel{*rig.processor, fx, kFxTrack};
};

// Each knob both ways: the user's position goes to the FX object as
// position x 256 (bipolar about 64), the unit's value shows and nothing is
// sent back (the unit's values carry low bits a write-back would drop).
TEST_F(CompressorFixture, KnobsSendTheUsersValueAndShowTheUnitsWithoutSendingItBack)
{
    struct Case
    {
        widgets::BaseKnob* knob;
        const juce::Identifier* id;
        double user;
        int sent;
        int unit;
        double shown;
    };
    for (const Case& c : {Case{&panel.thresholdKnob, &FX_CompressorThreshold, 100, 25600, 8192 + 7, 32},
                          Case{&panel.attackKnob, &FX_CompressorAttack, 5, 1280, 6144 + 3, 24},
                          Case{&panel.releaseKnob, &FX_CompressorRelease, 127, 32512, 255, 0},
                          Case{&panel.gainKnob, &FX_CompressorMakeupGain, 68, 17408, 16384 + 9, 64},
                          Case{&panel.dryWetKnob, &FX_CompressorDryWetMix, 1, 256, 32512, 127},
                          Case{&panel.levelKnob, &FX_CompressorLevel, 90, 23040, 2560 + 1, 10},
                          Case{&panel.ratioKnob, &FX_CompressorRatio, 7, 1792, 1024 + 7, 4},
                          Case{&panel.sidechainKnob, &FX_CompressorSidechainFilter, -64, 0, 16384 + 5, 0},
                          Case{&panel.sidechainKnob, &FX_CompressorSidechainFilter, 63, 32512, 20480 + 1, 16}})
    {
        SCOPED_TRACE(c.id->toString());
        turn(*c.knob, c.user);
        EXPECT_EQ(value(fx, *c.id), c.sent);
        tick();
        EXPECT_EQ(value(fx, *c.id), c.sent) << "its own value heard back sends nothing";
        fromUnit(fx, *c.id, c.unit);
        EXPECT_DOUBLE_EQ(c.knob->getValue(), c.shown);
        EXPECT_EQ(value(fx, *c.id), c.unit) << "the unit's value is not sent back";
    }
}

TEST_F(CompressorFixture, TheSourceSelectorShowsTheUnitsSourceAndWritesTheChosenOne)
{
    fromUnit(fx, FX_CompressorSidechainSource, 2560);
    EXPECT_EQ(panel.sourceBox.getText(), "IN R");
    EXPECT_EQ(value(fx, FX_CompressorSidechainSource), 2560);
    fromUnit(fx, FX_CompressorSidechainSource, 256);
    EXPECT_EQ(panel.sourceBox.getText(), "TRK 1");
    EXPECT_EQ(panel.sourceBox.getNumItems(), CompressorPanel::kSources);

    panel.sourceBox.setSelectedId(1, juce::sendNotificationSync);
    EXPECT_EQ(value(fx, FX_CompressorSidechainSource), 0) << "Main";
    panel.sourceBox.setSelectedId(10, juce::sendNotificationSync);
    EXPECT_EQ(value(fx, FX_CompressorSidechainSource), 9 * 256) << "IN L";
}

TEST_F(CompressorFixture, NothingIsWrittenBeforeTheParametersAreBound)
{
    CompressorPanel unbound(*rig.processor, fx, kFxTrack);
    unbound.setSize(571, 218);
    const int before = value(fx, FX_CompressorThreshold);
    turn(unbound.thresholdKnob, 3);
    unbound.sourceBox.setSelectedId(4, juce::sendNotificationSync);
    unbound.kneeGraph.threshold = 50.0f;
    unbound.changeListenerCallback(&unbound.kneeGraph);
    dragOn(unbound, unbound.sidechainGraph, 30, 0);
    EXPECT_EQ(value(fx, FX_CompressorThreshold), before);
    EXPECT_EQ(value(fx, FX_CompressorSidechainSource), 0);
    EXPECT_EQ(value(fx, FX_CompressorSidechainFilter), 20480);
    clickOn(unbound, unbound.releaseKnob, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ(runner.shown, 0) << "an empty identifier opens no menu";
}

TEST_F(CompressorFixture, TheRatioShowsItsNumberAndSetsTheKneeSlope)
{
    const std::vector<const char*> texts{"1.5", "2", "3", "4", "6", "8", "16", "20"};
    for (int position = 0; position < CompressorPanel::kRatios; ++position)
    {
        fromUnit(fx, FX_CompressorRatio, position << 8);
        EXPECT_EQ(panel.ratioKnob.textFunction(panel.ratioKnob.getValue()), texts[static_cast<size_t>(position)]);
        EXPECT_FLOAT_EQ(panel.kneeGraph.ratioSlope, 1.0f / std::stof(texts[static_cast<size_t>(position)]))
            << position;
    }
    EXPECT_TRUE(panel.kneeGraph.useRatioSlope);
    EXPECT_FALSE(panel.kneeGraph.roundedKnee);
    EXPECT_FLOAT_EQ(panel.kneeGraph.ratioSlope, 1.0f / 20.0f) << "raw 1792";
    EXPECT_EQ(CompressorPanel::ratioText(-3), "1.5");
    EXPECT_EQ(CompressorPanel::ratioText(12), "20");
}

TEST(MakeupGainText, TenthsOfADecibelUpTo24)
{
    const std::vector<std::pair<double, const char*>> cases{
        {0, "0 dB"},     {1, "0.2 dB"},    {66, "12.5 dB"}, {68, "12.9 dB"},
        {68.9, "12.9 dB"}, {127, "24 dB"}, {-5, "0 dB"},    {300, "24 dB"}};
    for (const auto& [position, text] : cases)
        EXPECT_EQ(makeupGainText(position), text) << position;
}

TEST_F(CompressorFixture, TheGainKnobReadsInDecibels)
{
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
    for (const Case& c : {Case{0, -64, 0, -1}, Case{32512, 63, 126, 127}, Case{16384, 0, 0, 127},
                          Case{16384 - 10 * 256, -10, 0, 107}, Case{16384 + 20 * 256, 20, 40, 127}})
    {
        SCOPED_TRACE(c.raw);
        fromUnit(fx, FX_CompressorSidechainFilter, c.raw);
        EXPECT_DOUBLE_EQ(panel.sidechainKnob.getValue(), c.knob);
        EXPECT_EQ(panel.sidechainGraph.points[0].position, c.lower);
        EXPECT_EQ(panel.sidechainGraph.bandWidth, c.width);
        const int upper = std::min(128, c.width * 115 / 127 + c.lower + 12);
        EXPECT_NEAR(panel.sidechainGraph.points[1].position, upper, 1);
    }
    EXPECT_EQ(panel.sidechainGraph.points[1].position, 128) << "clamped at the top";
    turn(panel.sidechainKnob, -20);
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
    for (const Case& c : {Case{16384, 200, 0, 32512}, Case{16384, -200, 0, 0}, Case{16384 + 10 * 256, 5, 40, 20224},
                          Case{16384, -3, -30, 15616}})
    {
        SCOPED_TRACE(c.dx);
        fromUnit(fx, FX_CompressorSidechainFilter, c.from);
        dragOn(panel, panel.sidechainGraph, c.dx, c.dy);
        EXPECT_EQ(value(fx, FX_CompressorSidechainFilter), c.written);
        tick();
        EXPECT_DOUBLE_EQ(panel.sidechainKnob.getValue(), c.written / 256 - 64) << "the knob follows the object";
    }
    // Dragging elsewhere moves no filter.
    fromUnit(fx, FX_CompressorSidechainFilter, 16384);
    dragOn(panel, panel.kneeGraph, 50, 0);
    dragOn(panel, panel.meter, 50, 0);
    EXPECT_EQ(value(fx, FX_CompressorSidechainFilter), 16384);
}

TEST_F(CompressorFixture, TheMeterShowsTheReportedGainReductionFromTheTop)
{
    ASSERT_EQ(panel.meter.getHeight(), 140);
    struct Case
    {
        int16_t reported;
        float level;
        int bar;
    };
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
    const auto& colours = widgets::hueColoursOf(panel.meter, 12);
    EXPECT_EQ(image.getPixelAt(4, 2), colours.bright);
    EXPECT_EQ(image.getPixelAt(4, 68), colours.bright);
    EXPECT_EQ(image.getPixelAt(4, 72), colours.dim);
    EXPECT_EQ(image.getPixelAt(4, 138), colours.dim);
}

TEST_F(CompressorFixture, TheTimerFadesWhatTheUnitChangedOverThirtyTicks)
{
    const std::pair<widgets::BaseKnob*, const juce::Identifier*> knobs[] = {
        {&panel.thresholdKnob, &FX_CompressorThreshold}, {&panel.attackKnob, &FX_CompressorAttack},
        {&panel.releaseKnob, &FX_CompressorRelease},     {&panel.gainKnob, &FX_CompressorMakeupGain},
        {&panel.dryWetKnob, &FX_CompressorDryWetMix},    {&panel.levelKnob, &FX_CompressorLevel},
        {&panel.ratioKnob, &FX_CompressorRatio},         {&panel.sidechainKnob, &FX_CompressorSidechainFilter}};
    for (const auto& [knob, id] : knobs)
        fx.setValueFromMachine(*id, 5 << 8, false);
    tick();
    for (int i = 0; i < 15; ++i)
        panel.timerCallback();
    for (const auto& [knob, id] : knobs)
        EXPECT_NEAR(knob->changeHighlight, 0.5f, 0.01f) << id->toString();
    for (int i = 0; i < 16; ++i)
        panel.timerCallback();
    for (const auto& [knob, id] : knobs)
        EXPECT_LT(knob->changeHighlight, 0.0f) << id->toString();
}

TEST_F(CompressorFixture, TheCompressorsGlobalModeBitInvertsEveryCaption)
{
    struct Case
    {
        int mask;
        bool inverted;
    };
    for (const Case& c : {Case{4, true}, Case{8, false}, Case{16, false}, Case{3, false}, Case{31, true},
                          Case{0, false}})
    {
        SCOPED_TRACE(c.mask);
        fromUnit(settings, Settings_GlobalModeMask, c.mask);
        EXPECT_EQ(panel.isInGlobalMode(), c.inverted);
        const auto background = c.inverted ? juce::Colour(0xFFFAFAFA) : juce::Colours::transparentBlack;
        const auto text = c.inverted ? juce::Colour(0xFF1E1E1E) : juce::Colour(0xFFFAFAFA);
        const auto captions = panel.captions();
        EXPECT_EQ(captions.size(), 9u);
        for (auto* caption : captions)
        {
            EXPECT_EQ(caption->findColour(0x200111F), background);
            EXPECT_EQ(caption->findColour(0x200110E), text);
        }
    }
}

TEST_F(CompressorFixture, ARightClickOpensTheMenuOfTheFirstControlUnderIt)
{
    struct Case
    {
        juce::Component* control;
        const juce::Identifier* id;
    };
    for (const Case& c : {Case{&panel.thresholdKnob, &FX_CompressorThreshold},
                          Case{&panel.gainKnob, &FX_CompressorMakeupGain},
                          Case{&panel.dryWetKnob, &FX_CompressorDryWetMix}, Case{&panel.ratioKnob, &FX_CompressorRatio},
                          Case{&panel.releaseKnob, &FX_CompressorRelease},
                          Case{&panel.sourceBox, &FX_CompressorSidechainSource},
                          Case{&panel.sidechainKnob, &FX_CompressorSidechainFilter},
                          Case{&panel.attackKnob, &FX_CompressorAttack}, Case{&panel.levelKnob, &FX_CompressorLevel}})
    {
        SCOPED_TRACE(c.id->toString());
        const int shown = runner.shown;
        clickOn(panel, *c.control, juce::ModifierKeys::rightButtonModifier);
        EXPECT_EQ(runner.shown, shown + 1);
        EXPECT_EQ(panel.getPopupMenu().getParameterName(), *c.id);
        runner.answer(0);
    }
    // None on the graphs, the meter, the captions or a left click.
    const int shown = runner.shown;
    for (juce::Component* control : std::initializer_list<juce::Component*>{
             &panel.kneeGraph, &panel.sidechainGraph, &panel.meter, &panel.thresholdCaption})
        clickOn(panel, *control, juce::ModifierKeys::rightButtonModifier);
    clickOn(panel, panel.releaseKnob, juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ(runner.shown, shown);

    // "Reset to default value" writes the parameter's default.
    fromUnit(fx, FX_CompressorRelease, 100 << 8);
    clickOn(panel, panel.releaseKnob, juce::ModifierKeys::rightButtonModifier);
    runner.answer(ModulationPopupMenu::kResetItem);
    EXPECT_EQ(value(fx, FX_CompressorRelease), 8192);
}

TEST_F(CompressorFixture, DoubleClickReturnsEachKnobToItsParametersDefault)
{
    struct Case
    {
        juce::Slider* knob;
        const juce::Identifier* id;
        double shown;
    };
    for (const Case& c : {Case{&panel.thresholdKnob, &FX_CompressorThreshold, 32},
                          Case{&panel.attackKnob, &FX_CompressorAttack, 24},
                          Case{&panel.releaseKnob, &FX_CompressorRelease, 32},
                          Case{&panel.gainKnob, &FX_CompressorMakeupGain, 64},
                          Case{&panel.dryWetKnob, &FX_CompressorDryWetMix, 0},
                          Case{&panel.levelKnob, &FX_CompressorLevel, 127},
                          Case{&panel.ratioKnob, &FX_CompressorRatio, 3},
                          Case{&panel.sidechainKnob, &FX_CompressorSidechainFilter, 16}})
    {
        SCOPED_TRACE(c.id->toString());
        int stored = -1;
        ASSERT_TRUE(fx.getDefaultValue(*c.id, stored));
        EXPECT_TRUE(c.knob->isDoubleClickReturnEnabled());
        EXPECT_DOUBLE_EQ(c.knob->getDoubleClickReturnValue(), c.shown);
    }
}

TEST_F(CompressorFixture, LayoutAt571x218AndNothingNegativeWhenSmall)
{
    struct Placement
    {
        juce::Component* component;
        juce::Rectangle<int> bounds;
    };
    for (const auto& [component, bounds] :
         {Placement{&panel.thresholdCaption, {12, 16, 56, 14}}, Placement{&panel.thresholdKnob, {8, 36, 64, 56}},
          Placement{&panel.ratioCaption, {12, 116, 56, 14}}, Placement{&panel.ratioKnob, {8, 136, 64, 58}},
          Placement{&panel.kneeGraph, {84, 47, 124, 124}}, Placement{&panel.meter, {228, 39, 8, 140}},
          Placement{&panel.attackCaption, {242, 16, 56, 14}}, Placement{&panel.attackKnob, {237, 36, 66, 58}},
          Placement{&panel.releaseCaption, {308, 16, 56, 14}}, Placement{&panel.releaseKnob, {303, 36, 66, 58}},
          Placement{&panel.gainCaption, {374, 16, 56, 14}}, Placement{&panel.gainKnob, {369, 36, 66, 61}},
          Placement{&panel.dryWetCaption, {440, 16, 56, 14}}, Placement{&panel.dryWetKnob, {435, 36, 66, 58}},
          Placement{&panel.levelCaption, {504, 16, 56, 14}}, Placement{&panel.levelKnob, {501, 36, 62, 58}},
          Placement{&panel.sourceCaption, {316, 116, 40, 14}}, Placement{&panel.sourceBox, {306, 145, 60, 21}},
          Placement{&panel.frequencyCaption, {373, 116, 56, 14}},
          Placement{&panel.sidechainKnob, {381, 136, 40, 56}},
          Placement{&panel.sidechainGraph, {449, 141, 96, 32}}})
        EXPECT_EQ(component->getBounds(), bounds) << component->getName() << " " << component->getTitle();

    widgets::testing::expectNoNegativeSizes(panel, {{0, 0}, {100, 40}, {300, 100}, {571, 60}});
    panel.setSize(0, 0);
    juce::Image image(juce::Image::ARGB, 1, 1, true);
    juce::Graphics g(image);
    panel.paint(g); // draws nothing of a negative size and does not fail
}

TEST_F(CompressorFixture, Picture)
{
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
