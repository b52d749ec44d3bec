// The Quillon II's external input panel on its own processor: the stereo
// and the dual-mono views, the first input's parameters shared by the stereo
// and the left strip, the layout of both views, and pictures.

#include "models/quillon2/editor/panels/ExternalInputPanel.h"

#include "models/quillon2/editor/panels/tests/PanelTesting.h"
#include "models/quillon2/editor/panels/MixerStrips.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/tests/LayoutChecks.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace linqora::quillon2::gui_widgets
{
namespace
{
using quillon2::testing::Quillon2Rig;
using R = juce::Rectangle<int>;

// These tests drive the external input panel from two sides and compare its strips with what the
// FX object stores. Values go in through the driver as if the unit had sent them, or through a
// slider as if a user had dragged it. The fixture's panel starts without parameters, so a test
// that needs them calls bind first, which also ticks the rig once. Stored numbers are a shown
// value times the parameter's step, which the tests ask for and do not assume. Layout and output
// lists are checked without binding, as they depend on size and buses alone.
juce::File pictureFolder() { return juce::File(LINQORA_PANEL_PICTURES); }

OutputList busesOf(const Quillon2AudioProcessor& processor)
{
    // The index stored with the name is the bus's position among the processor's outputs, so the
    // list must keep the processor's order.
    OutputList outputs;
    for (int bus = 0; bus < processor.getBusCount(false); ++bus)
        outputs.push_back({processor.getBus(false, bus)->getName().toStdString(), bus});
    return outputs;
}

// A user's drag: away from the value silently, then to it with a message.
void userTurns(juce::Slider& slider, double to)
{
    // JUCE's slider tells nobody when it is set to the value it already holds. Starting from an
    // end of the range makes the second call a real change; if the target is the minimum, the
    // start is the maximum.
    slider.setValue(to == slider.getMinimum() ? slider.getMaximum() : slider.getMinimum(), juce::dontSendNotification);
    slider.setValue(to, juce::sendNotificationSync);
}

struct ExternalInputPanelTest : ::testing::Test
{
    ExternalInputPanelTest() { panel.setLookAndFeel(&lookAndFeel); }
    // The look and feel is a member of the fixture, so the panel lets go of it here, while both
    // still exist.
    ~ExternalInputPanelTest() override { panel.setLookAndFeel(nullptr); }

    void bind(ExternalInputPanel& target)
    {
        // The order of the handles is the contract: five for the first input, the same five for
        // the second, then the dual-mono switch. Swapped handles would still compile, since they
        // share one type.
        auto make = [this](const juce::Identifier& id) { return rig.make(fx, id); };
        target.bindParameters(make(FX_ExtInInputLevel1), make(FX_ExtInInputPan1), make(FX_ExtInChorusSend1),
                              make(FX_ExtInDelaySend1), make(FX_ExtInReverbSend1), make(FX_ExtInInputLevel2),
                              make(FX_ExtInInputPan2), make(FX_ExtInChorusSend2), make(FX_ExtInDelaySend2),
                              make(FX_ExtInReverbSend2), make(FX_ExtInDualMono));
        rig.tick();
    }

    int step(const juce::Identifier& id) { return driver.step(id); }
    void fromUnit(const juce::Identifier& id, int value) { driver.fromUnit(id, value); }
    std::optional<int> stored(const juce::Identifier& id) const { return driver.stored(id); }
    // Takes 0 or 1. With a step of 256, for example, 1 is stored as 256, while 0 stays 0 whatever
    // the step.
    void setDualMono(int on) { fromUnit(FX_ExtInDualMono, on * step(FX_ExtInDualMono)); }

    // Members are built from the top down and destroyed in reverse. The driver and the panel take
    // references into the rig, so they must stay below it.
    widgets::LookAndFeelVostrel lookAndFeel;
    Quillon2Rig rig;
    Ferrowane::Fx& fx = rig.kit().getFx();
    quillon2::testing::DataObjectDriver driver{rig, fx};
    ExternalInputPanel panel{rig.processor->getSamplePublisher(), *rig.processor->getPluginState(),
                             busesOf(*rig.processor)};
};

TEST_F(ExternalInputPanelTest, TheStripsTitlesAndInputChannels)
{
    struct Row
    {
        ExternalInputChannelComponent* strip;
        const char* title;
        size_t meters;
    };
    for (const auto& row : {Row{&panel.getStereoStrip(), "Stereo Input", 2}, Row{&panel.getLeftStrip(), "Left Input", 1},
                            Row{&panel.getRightStrip(), "Right Input", 1}})
    {
        SCOPED_TRACE(row.title);
        EXPECT_EQ(row.strip->nameLabel.getText(), row.title);
        EXPECT_EQ(row.strip->meters.size(), row.meters);
        EXPECT_EQ(row.strip->getParentComponent(), &panel);
        // The extra entry is "None", which the list holds even when there are no buses.
        EXPECT_EQ(row.strip->outputBox.getEntries().size(), busesOf(*rig.processor).size() + 1);
    }
}

TEST_F(ExternalInputPanelTest, DualMonoSwapsTheStereoStripForTheLeftAndRightOnes)
{
    panel.setSize(440, 300);
    // Until the switch reports, the stereo view shows.
    EXPECT_TRUE(panel.getStereoStrip().isVisible());
    EXPECT_FALSE(panel.getLeftStrip().isVisible());
    EXPECT_FALSE(panel.getRightStrip().isVisible());
    bind(panel);

    struct Step
    {
        int dualMono;
        bool stereo;
    };
    // Going to dual mono twice shows that the left and right strips come back after the stereo
    // view has replaced them.
    for (const auto& s : {Step{1, false}, Step{0, true}, Step{1, false}})
    {
        SCOPED_TRACE(s.dualMono);
        setDualMono(s.dualMono);
        EXPECT_EQ(panel.getStereoStrip().isVisible(), s.stereo);
        EXPECT_EQ(panel.getLeftStrip().isVisible(), ! s.stereo);
        EXPECT_EQ(panel.getRightStrip().isVisible(), ! s.stereo);
    }
}

TEST_F(ExternalInputPanelTest, TheLayoutOfBothViews)
{
    struct Case
    {
        int w, h;
        R left, right, stereo;
    };
    // Area (8, 8, w - 16, h - 16) in two halves 2 px apart; the stereo strip
    // has a half's size, centred in the area.
    const Case cases[] = {
        {440, 300, {8, 8, 211, 284}, {221, 8, 211, 284}, {114, 8, 211, 284}},
        {216, 246, {8, 8, 99, 230}, {109, 8, 99, 230}, {58, 8, 99, 230}},
        {17, 17, {8, 8, 0, 1}, {9, 8, 0, 1}, {8, 8, 0, 1}},
    };
    // For 440 px the area is 424 wide, a half is (424 - 2) / 2 = 211, the right strip starts at 8
    // + 211 + 2 = 221 and the stereo one at 8 + (424 - 211) / 2 = 114. At 17 px the area is 1 px
    // wide, so the halves have no width and the right one stops at the area's end, 9.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.w);
        panel.setSize(c.w, c.h);
        EXPECT_EQ(panel.getLeftStrip().getBounds(), c.left);
        EXPECT_EQ(panel.getRightStrip().getBounds(), c.right);
        EXPECT_EQ(panel.getStereoStrip().getBounds(), c.stereo);
    }
    widgets::testing::expectNoNegativeSizes(panel, {{0, 0}, {10, 10}, {17, 17}, {440, 300}, {0, 0}});
}

TEST_F(ExternalInputPanelTest, TheStereoAndTheLeftStripEditTheFirstInputAndTheRightOneTheSecond)
{
    bind(panel);
    const int s = step(FX_ExtInInputLevel1);
    fromUnit(FX_ExtInInputLevel1, 70 * s);
    // The slider's own number for a stored 70 is read back here, so the test does not depend on
    // the slider's units.
    const double seventy = panel.getStereoStrip().volume.getValue();
    EXPECT_EQ(panel.getLeftStrip().volume.getValue(), seventy);
    // Moving on to 90 means that a stored 70 further down can come from the drag alone.
    fromUnit(FX_ExtInInputLevel1, 90 * s);
    ASSERT_NE(panel.getStereoStrip().volume.getValue(), seventy);

    userTurns(panel.getStereoStrip().volume, seventy);
    EXPECT_EQ(stored(FX_ExtInInputLevel1), 70 * s);
    rig.tick();
    EXPECT_EQ(panel.getLeftStrip().volume.getValue(), seventy) << "the left strip follows the same parameter";
    EXPECT_NE(stored(FX_ExtInInputLevel2), 70 * s);

    const int r = step(FX_ExtInReverbSend2);
    fromUnit(FX_ExtInReverbSend2, 40 * r);
    const double forty = panel.getRightStrip().reverbSend.getValue();
    fromUnit(FX_ExtInReverbSend2, 60 * r);
    userTurns(panel.getRightStrip().reverbSend, forty);
    EXPECT_EQ(stored(FX_ExtInReverbSend2), 40 * r);
    EXPECT_NE(stored(FX_ExtInReverbSend1), 40 * r);
}

TEST_F(ExternalInputPanelTest, WithoutOutputBusesEveryStripListsOnlyNone)
{
    ExternalInputPanel withoutBuses(rig.processor->getSamplePublisher(), *rig.processor->getPluginState(), {});
    for (auto* strip : {&withoutBuses.getStereoStrip(), &withoutBuses.getLeftStrip(), &withoutBuses.getRightStrip()})
    {
        // Stops the test here if the list is empty, as the next line reads its first entry.
        ASSERT_EQ(strip->outputBox.getEntries().size(), 1u);
        EXPECT_EQ(strip->outputBox.getEntries()[0].text, "None");
    }
}

TEST_F(ExternalInputPanelTest, PicturesOfBothViews)
{
    bind(panel);
    panel.setHue(16); // as the mixer tab gives it
    panel.setSize(216, 246);
    fromUnit(FX_ExtInInputLevel1, 100 * step(FX_ExtInInputLevel1));
    testsupport::writeAndCheckPicture(panel, pictureFolder(), "external-input-stereo.png");
    // The same panel is switched after the first picture is written, so both pictures share size,
    // hue and level.
    setDualMono(1);
    testsupport::writeAndCheckPicture(panel, pictureFolder(), "external-input-dual-mono.png");
}
} // namespace
} // namespace linqora::quillon2::gui_widgets
