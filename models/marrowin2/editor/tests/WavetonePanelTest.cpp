/*
 * Feeds a wavetone panel values as the unit would send them, clicks its switches, and checks what
 * it shows, what the model stores and how it lays itself out. The fixture binds the panel to sound
 * 5 of a rig, sizes it and ticks once before a test body runs. A value from the unit shows in the
 * widgets directly after the call, while a click travels the other way and needs its queued
 * message delivered and a tick before the stored value is read. The last two tests look at the
 * geometry, at the normal height and at one too small for the content.
 */
#include "models/marrowin2/editor/WavetonePanel.h"

#include "models/marrowin2/editor/MachinePanel.h"
#include "models/marrowin2/editor/tests/MachinePanelRig.h"
#include "models/marrowin2/model/data/ParameterIdentifiers.h"

#include "editor/components/testsupport/MachinePanelTesting.h"
#include "linqora/testing/MessagePump.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace linqora::marrowin2
{
namespace
{
constexpr int kWidth = 914;
constexpr int kHeight = 346;

struct WavetonePanelTest : ::testing::Test
{
    WavetonePanelTest()
    {
        panel.bindParameters(
            rig.make<WavetonePanel::kParameters>(sound, machinePanelIdentifiers(kWavetoneMachine)));
        panel.setSize(kWidth, kHeight);
        rig.tick();
    }

    // A 7-bit step of a parameter in its own units.
    int step(const juce::Identifier& id, int value)
    {
        // Scaling by the parameter's own step lets the tests speak in 0 to 127: if the step were
        // 128, a value of 40 would be stored as 5120.
        return value * editor_components::getValueStep(*rig.make(sound, id));
    }

    editor_components::testing::ScopedLook lookAndFeel;
    // The rig has to come before the sound reference taken from it and before the panel bound to
    // its parameters; the panel, declared last, is then destroyed first.
    testing::Marrowin2Rig rig;
    Ferrowane::Sound& sound = rig.sound(5);
    WavetonePanel panel;
};

TEST_F(WavetonePanelTest, TheTableValueSwitchesBetweenThePrimaryAndTheHarmonicWavesInOnePlace)
{
    auto& one = panel.oscillator1;
    EXPECT_TRUE(one.primaryWaveView.isVisible());
    EXPECT_FALSE(one.harmonicWaveView.isVisible());

    rig.fromUnit(sound, Sound_VaOsc1WaveTable, step(Sound_VaOsc1WaveTable, 1));
    EXPECT_TRUE(one.harmonicWaveView.isVisible());
    EXPECT_FALSE(one.primaryWaveView.isVisible());
    EXPECT_TRUE(panel.oscillator2.primaryWaveView.isVisible()) << "the other oscillator keeps its table";

    rig.fromUnit(sound, Sound_VaOsc1WaveTable, 0);
    EXPECT_TRUE(one.primaryWaveView.isVisible());
    EXPECT_FALSE(one.harmonicWaveView.isVisible());
    // The bounds are compared while one view is hidden, so both must be laid out whether visible
    // or not.
    EXPECT_EQ(one.harmonicWaveView.getBounds(), one.primaryWaveView.getBounds());
    EXPECT_EQ(one.primaryWaveView.getWidth(), 112);
    EXPECT_EQ(one.primaryWaveView.getHeight(), 50);
}

TEST_F(WavetonePanelTest, NoteAndInfAreOnExactlyAtTheEndlessStep)
{
    struct Case
    {
        const juce::Identifier* id;
        widgets::LabeledOnOffButton* button;
    };
    for (const auto& c : {Case{&Sound_VaNoiseHold, &panel.noteButton}, Case{&Sound_VaNoiseDecay, &panel.infButton}})
    {
        SCOPED_TRACE(c.id->toString());
        // The neighbouring steps 127 and 126 pin the switch to the very last step instead of a
        // threshold near it.
        rig.fromUnit(sound, *c.id, step(*c.id, 127));
        EXPECT_TRUE(c.button->getToggleState());
        rig.fromUnit(sound, *c.id, step(*c.id, 126));
        EXPECT_FALSE(c.button->getToggleState());

        // Switched on it writes the endless step, switched off the one it
        // replaced.
        rig.fromUnit(sound, *c.id, step(*c.id, 40));
        c.button->triggerClick();
        // triggerClick posts a message instead of clicking at once, so without this delivery the
        // stored value would still be the old one.
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
        rig.tick();
        EXPECT_EQ(testing::Marrowin2Rig::stored(sound, *c.id), step(*c.id, 127));
        c.button->triggerClick();
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
        rig.tick();
        // The value must come back as 40, the one in place before the click, and not as the
        // nearest finite step, 126.
        EXPECT_EQ(testing::Marrowin2Rig::stored(sound, *c.id), step(*c.id, 40));
    }
}

TEST_F(WavetonePanelTest, EightSectionsTheNoiseColumnFirst)
{
    ASSERT_EQ(panel.sectionAreas.size(), 8u);
    // The column keeps 8 px free above and below: 346 - 16 = 330 px high, ending at 338.
    const auto& noise = panel.sectionAreas.front();
    EXPECT_EQ(noise.getY(), 8);
    EXPECT_EQ(noise.getHeight(), kHeight - 16);
    EXPECT_EQ(panel.noiseType.getY(), 8 + 20);
    // The order of sectionAreas matters to its users: noise at index 0, then the two oscillators
    // at 1 and 2.
    EXPECT_EQ(panel.oscillator1.getBounds(), panel.sectionAreas[1]);
    EXPECT_EQ(panel.oscillator2.getBounds(), panel.sectionAreas[2]);
    // The connector lines join each switch to its slider's box.
    EXPECT_EQ(panel.holdConnector.getRight(), panel.noteButton.getX());
    EXPECT_EQ(panel.decayConnector.getRight(), panel.infButton.getX());
    EXPECT_EQ(panel.holdConnector.getHeight(), 1);
}

TEST_F(WavetonePanelTest, AFortyPixelPanelKeepsEverySizeAndPaintsItsNoiseColumn)
{
    panel.setSize(kWidth, 40);
    for (const auto& area : panel.sectionAreas)
    {
        EXPECT_GE(area.getWidth(), 0) << area.toString();
        EXPECT_GE(area.getHeight(), 0) << area.toString();
    }
    // 24 px of content: no strip is left and the titles shrink with it.
    EXPECT_EQ(panel.sectionAreas.front(),
              juce::Rectangle<int>(panel.noiseType.getX(), 8, panel.noiseType.getWidth(), 24));
    EXPECT_EQ(panel.oscillator1.title.getHeight(), std::min(panel.oscillator1.getHeight(), 12));

    juce::Image image(juce::Image::ARGB, kWidth, 40, true);
    juce::Graphics g(image);
    // Calling paint directly draws the panel without its child components, so the pixel at the
    // centre of the noise column is the section's fill and not a control. The image starts out
    // transparent, which is what makes the margin check below meaningful.
    panel.paint(g);
    const auto fill = lookAndFeel.look.getHueColours(WavetonePanel::kSectionHue).dark;
    const auto& noise = panel.sectionAreas.front();
    EXPECT_EQ(image.getPixelAt(noise.getCentreX(), noise.getCentreY()), fill);
    EXPECT_EQ(image.getPixelAt(2, 2).getAlpha(), 0) << "the margin stays unpainted";
}
} // namespace
} // namespace linqora::marrowin2
