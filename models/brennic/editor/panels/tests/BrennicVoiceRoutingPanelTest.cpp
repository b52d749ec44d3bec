/*
 * Tests VoiceRouting against the kit's two mute masks, one for the main bus and one for the FX
 * bus. A set bit takes a voice off its bus, so the lit buttons are the inverse of the mask, and -1
 * in the main mask means that the global routing is in use. A click writes the masks at once, but
 * the panel shows or hides its controls and sets its buttons at the next report, which comes with
 * a tick. The tests therefore set the masks, click, read the kit, tick, and then read the
 * controls.
 */
#include "models/brennic/editor/panels/VoiceRoutingPanel.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "models/brennic/editor/panels/ControlFactories.h"
#include "models/brennic/editor/panels/tests/BrennicSoundPanelTesting.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace linqora::brennic
{
namespace
{
using testing::BrennicPanelsRig;

// Differs from the default of 9, so a hue that was not passed on to the buttons would show.
constexpr int kRoutingHue = 10;

struct BrennicVoiceRoutingPanel : testing::SoundPanelFixture
{
    // The default size is the one the panel gives itself. The tick inside shown() brings the first
    // report, so a panel from here already shows the state of the kit.
    std::unique_ptr<VoiceRouting> make(int width = 400, int height = 146)
    {
        auto panel = std::make_unique<VoiceRouting>(*rig.processor);
        panel->setHue(kRoutingHue);
        shown(*panel, width, height);
        return panel;
    }
    // Sets both masks before one tick, so the panel gets them as a pair and not with a state in
    // between.
    void fromUnit(int mainMask, int fxMask)
    {
        kit.setValueFromMachine(Kit_VoiceMuteFromMainMask, mainMask, false);
        kit.setValueFromMachine(Kit_VoiceMuteFromFxMask, fxMask, false);
        rig.tick();
    }
    int mainMask() { return BrennicPanelsRig::read(kit, Kit_VoiceMuteFromMainMask); }
    int fxMask() { return BrennicPanelsRig::read(kit, Kit_VoiceMuteFromFxMask); }
    // triggerClick() only posts the click, so the queue is delivered here. On return the button's
    // handler has run, but no tick has passed.
    static void click(juce::Button& button)
    {
        button.triggerClick();
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
    }
    // The voice buttons that are on, as a mask of their voices.
    static int onMask(const VoiceRouting::VoiceButtons& buttons)
    {
        // Has the same bit order as the kit's masks but the opposite sense: a stored 0b0101 reads
        // as 0b1010 here.
        int mask = 0;
        for (int voice = 0; voice < 4; ++voice)
            mask |= buttons[static_cast<size_t>(voice)]->getToggleState() ? 1 << voice : 0;
        return mask;
    }
    static std::vector<juce::Component*> routingControls(VoiceRouting& panel)
    {
        // The controls that go away under the global routing. The global toggle is left out
        // because it stays visible in both states.
        std::vector<juce::Component*> out{&panel.mainHeading, &panel.fxHeading};
        for (auto* buttons : {&panel.mainButtons, &panel.fxButtons})
            for (auto& button : *buttons)
                out.push_back(button.get());
        return out;
    }
    static void expectRoutingShown(VoiceRouting& panel, bool shown)
    {
        EXPECT_TRUE(panel.globalToggle.isVisible());
        for (auto* control : routingControls(panel))
            EXPECT_EQ(control->isVisible(), shown) << control->getName();
    }
};

TEST_F(BrennicVoiceRoutingPanel, TextsTooltipsAndSize)
{
    // Built directly, because make() would set another size and hue before the defaults could be
    // read.
    VoiceRouting panel(*rig.processor);
    EXPECT_EQ(panel.getBounds(), juce::Rectangle<int>(0, 0, 400, 146));
    EXPECT_EQ(panel.hue, 9);
    EXPECT_EQ(panel.globalToggle.getButtonText(), "Use Global Voice Routing Setting");
    EXPECT_EQ(panel.globalToggle.getTooltip(),
              "Deactivate to use another routing config than the one in your Global Settings.");
    EXPECT_EQ(panel.mainHeading.getText(), "Voices Routed To Main Bus");
    EXPECT_EQ(panel.mainHeading.getTooltip(), "Select which tracks to send to the Main Outs.");
    EXPECT_EQ(panel.fxHeading.getText(), "Voices Routed To FX Bus");
    EXPECT_EQ(panel.fxHeading.getTooltip(), "Select which tracks to send to the FX track.");
    for (int voice = 0; voice < 4; ++voice)
    {
        const auto v = static_cast<size_t>(voice);
        const juce::String n(voice + 1);
        EXPECT_EQ(panel.mainButtons[v]->getButtonText(), "Voice " + n);
        EXPECT_EQ(panel.mainButtons[v]->getTooltip(), "Send Track " + n + " to Main Out.");
        EXPECT_EQ(panel.fxButtons[v]->getButtonText(), "Voice " + n);
        EXPECT_EQ(panel.fxButtons[v]->getTooltip(), "Send Track " + n + " to FX.");
        EXPECT_EQ(panel.mainButtons[v]->getParentComponent(), &panel);
    }
    // The panel passes its hue on to its buttons; one voice button and the toggle are sampled.
    panel.setHue(kRoutingHue);
    EXPECT_EQ(panel.mainButtons[2]->hue, kRoutingHue);
    EXPECT_EQ(panel.globalToggle.hue, kRoutingHue);
}

// Checks the button without a panel: it has to change its toggle state by itself on each click,
// with no listener attached.
TEST_F(BrennicVoiceRoutingPanel, TheVoiceButtonFactory)
{
    auto button = makeVoiceButton("Voice 9");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getButtonText(), "Voice 9");
    EXPECT_EQ(button->hue, 9);
    EXPECT_TRUE(button->isOpaque());
    EXPECT_TRUE(button->getClickingTogglesState());
    click(*button);
    EXPECT_TRUE(button->getToggleState());
    click(*button);
    EXPECT_FALSE(button->getToggleState());
}

// Until the listener's first report the routing stays hidden, whatever the
// kit holds; the report shows it when the kit routes by itself.
TEST_F(BrennicVoiceRoutingPanel, TheFirstReportShowsTheKitsOwnRouting)
{
    // Set before the panel exists, so that the toggle can be read at construction while the
    // routing still waits for the tick.
    kit.setValueFromMachine(Kit_VoiceMuteFromMainMask, 0b0011, false);
    kit.setValueFromMachine(Kit_VoiceMuteFromFxMask, 0b1000, false);
    VoiceRouting panel(*rig.processor);
    EXPECT_FALSE(panel.globalToggle.getToggleState()) << "read at construction";
    expectRoutingShown(panel, false);
    rig.tick();
    expectRoutingShown(panel, true);
    // The masks inverted within four bits: 0b0011 gives 0b1100 and 0b1000 gives 0b0111.
    EXPECT_EQ(onMask(panel.mainButtons), 0b1100);
    EXPECT_EQ(onMask(panel.fxButtons), 0b0111);
}

// Goes through states set one after another on the same panel, so each change also has to undo
// what the previous one showed.
TEST_F(BrennicVoiceRoutingPanel, TheUnitsMasksMoveTheControlsAndAreNotWrittenBack)
{
    auto panel = make();
    struct Case
    {
        int main;
        int fx;
        bool global;
        int mainOn;
        int fxOn;
    };
    // The main mask alone decides on the global routing, whatever the FX mask holds. All four bits
    // set, 15, still counts as the kit's own routing with no voice on the main bus. Where global
    // is true the two last values are fillers that are not compared.
    const Case cases[] = {
        {-1, 0, true, -1, -1},          // the global routing: nothing but the toggle
        {0b0101, 0, false, 0b1010, 0b1111},
        {0, -1, false, 0b1111, 0},      // the FX mask of the global routing: no voice to FX
        {15, 0b0110, false, 0, 0b1001},
        {-1, 0b0110, true, -1, -1},
        {0, 0, false, 0b1111, 0b1111},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.main) + " " + juce::String(c.fx));
        fromUnit(c.main, c.fx);
        EXPECT_EQ(panel->globalToggle.getToggleState(), c.global);
        expectRoutingShown(*panel, ! c.global);
        if (! c.global)
        {
            EXPECT_EQ(onMask(panel->mainButtons), c.mainOn);
            EXPECT_EQ(onMask(panel->fxButtons), c.fxOn);
        }
        // Another tick, so that a write made in answer to the report would have reached the kit
        // before the masks are compared.
        rig.tick();
        EXPECT_EQ(mainMask(), c.main);
        EXPECT_EQ(fxMask(), c.fx);
    }
}

// Switching the toggle off writes 0 to both masks, which sends every voice to both buses; the FX
// mask of 0b0110 from before is not kept. Switching it on writes -1 to both.
TEST_F(BrennicVoiceRoutingPanel, TheGlobalToggleWritesBothMasks)
{
    auto panel = make();
    fromUnit(-1, 0b0110);
    click(panel->globalToggle);
    EXPECT_FALSE(panel->globalToggle.getToggleState());
    EXPECT_EQ(mainMask(), 0);
    EXPECT_EQ(fxMask(), 0);
    // The masks are already written, but the routing stays hidden until the tick brings the
    // report.
    expectRoutingShown(*panel, false);
    rig.tick();
    expectRoutingShown(*panel, true);
    EXPECT_EQ(onMask(panel->mainButtons), 0b1111);
    EXPECT_EQ(onMask(panel->fxButtons), 0b1111);

    click(panel->globalToggle);
    EXPECT_EQ(mainMask(), -1);
    EXPECT_EQ(fxMask(), -1);
    rig.tick();
    expectRoutingShown(*panel, false);
    EXPECT_TRUE(panel->globalToggle.getToggleState());
}

// A click flips the voice's bit as the kit holds it, not as the button shows.
TEST_F(BrennicVoiceRoutingPanel, AVoiceClickFlipsTheStoredBit)
{
    auto panel = make();
    fromUnit(0b0101, 0b0000);
    EXPECT_EQ(onMask(panel->mainButtons), 0b1010);
    // Voice 1 is bit 1: 0b0101 with that bit flipped is 0b0111, which is 7. The FX mask must stay
    // as it was.
    click(*panel->mainButtons[1]);
    EXPECT_EQ(mainMask(), 7);
    EXPECT_EQ(fxMask(), 0);
    rig.tick();
    EXPECT_EQ(onMask(panel->mainButtons), 0b1000);

    // Says which button to click and what both masks must hold afterwards. The other bus's mask is
    // listed too, to show that it does not move.
    struct Case
    {
        bool fx;
        int voice;
        int main;
        int fxMask;
    };
    // Each row goes on from the one before, starting at 7 and 0. Main voice 2 takes bit 2 out of 7
    // and leaves 3, and main voice 3 then adds bit 3, which gives 0b1011. The order of the rows
    // can't be changed without new numbers.
    const Case clicks[] = {{true, 0, 7, 0b0001}, {true, 3, 7, 0b1001}, {false, 2, 3, 0b1001},
                           {true, 0, 3, 0b1000}, {false, 3, 0b1011, 0b1000}};
    for (const auto& c : clicks)
    {
        SCOPED_TRACE(juce::String(c.fx ? "fx " : "main ") + juce::String(c.voice));
        auto& buttons = c.fx ? panel->fxButtons : panel->mainButtons;
        click(*buttons[static_cast<size_t>(c.voice)]);
        EXPECT_EQ(mainMask(), c.main);
        EXPECT_EQ(fxMask(), c.fxMask);
        rig.tick();
    }

    // The kit changed behind the panel's back: the stored bit is flipped,
    // whatever the button showed; the report then sets the buttons.
    kit.setValueFromMachine(Kit_VoiceMuteFromMainMask, 0b0000, false);
    // No tick has passed since the mask was set to 0, so the button still shows voice 0 as off
    // from the earlier 0b1011.
    ASSERT_FALSE(panel->mainButtons[0]->getToggleState());
    click(*panel->mainButtons[0]);
    // The click turns the button on by itself while the stored bit goes from 0 to 1 and mutes the
    // voice. The two disagree until the next tick puts the button right.
    EXPECT_TRUE(panel->mainButtons[0]->getToggleState());
    EXPECT_EQ(mainMask(), 0b0001);
    rig.tick();
    EXPECT_FALSE(panel->mainButtons[0]->getToggleState());
    EXPECT_EQ(onMask(panel->mainButtons), 0b1110);
}

// The FX mask of the global routing is every voice cut off: a click sends
// that one voice and keeps the mask in its range.
TEST_F(BrennicVoiceRoutingPanel, AClickOnTheGlobalFxMaskSendsThatVoiceAlone)
{
    auto panel = make();
    // A main mask of 0 keeps the kit's own routing in force, so the FX buttons are shown although
    // their mask is -1.
    fromUnit(0, -1);
    click(*panel->fxButtons[0]);
    // The -1 is first cut to the four voices, 0b1111, and then loses bit 0. Flipping the bit in -1
    // itself would store -2, outside the range of the mask.
    EXPECT_EQ(fxMask(), 0b1110);
    rig.tick();
    EXPECT_EQ(onMask(panel->fxButtons), 0b0001);
}

// Resizes one panel through several sizes, so each layout also has to replace the bounds of the
// one before.
TEST_F(BrennicVoiceRoutingPanel, TheLayoutAtItsSizesAndBelow)
{
    auto panel = make(400, 200);
    fromUnit(0, 0);
    EXPECT_EQ(panel->globalToggle.getBounds(), juce::Rectangle<int>(8, 8, 384, 24));
    EXPECT_EQ(panel->mainHeading.getBounds(), juce::Rectangle<int>(18, 44, 374, 16));
    // The buttons share the heading's width with gaps of 4: (374 - 3 * 4) / 4 is 90 when rounded
    // down, so they start 94 apart.
    const int xs[] = {18, 112, 206, 300};
    for (size_t v = 0; v < 4; ++v)
    {
        EXPECT_EQ(panel->mainButtons[v]->getBounds(), juce::Rectangle<int>(xs[v], 62, 90, 24)) << v;
        EXPECT_EQ(panel->fxButtons[v]->getBounds(), juce::Rectangle<int>(xs[v], 122, 90, 24)) << v;
    }
    EXPECT_EQ(panel->fxHeading.getBounds(), juce::Rectangle<int>(18, 104, 374, 16));

    // Its own size: the FX row gets what is left.
    panel->setSize(400, 146);
    EXPECT_EQ(panel->mainButtons[3]->getBounds(), juce::Rectangle<int>(300, 62, 90, 24));
    EXPECT_EQ(panel->fxHeading.getY(), 104);
    // The FX buttons should be 24 high, but from 122 there are just 14 pixels down to 136, which
    // is 10 above the bottom edge.
    EXPECT_EQ(panel->fxButtons[0]->getBounds(), juce::Rectangle<int>(18, 122, 90, 14));

    // The kit tab's: 340 wide.
    panel->setSize(340, 268);
    EXPECT_EQ(panel->mainHeading.getBounds(), juce::Rectangle<int>(18, 44, 314, 16));
    // By the same sum as at full width: (314 - 12) / 4 rounds down to 75, which puts the second
    // button at 18 + 79 = 97.
    EXPECT_EQ(panel->mainButtons[1]->getBounds(), juce::Rectangle<int>(97, 62, 75, 24));
    EXPECT_EQ(panel->fxButtons[3]->getBounds(), juce::Rectangle<int>(255, 122, 75, 24));

    // With no room at all the controls keep their margins as position and get sizes of 0, not
    // negative ones.
    panel->setSize(0, 0);
    EXPECT_EQ(panel->globalToggle.getBounds(), juce::Rectangle<int>(8, 8, 0, 0));
    EXPECT_EQ(panel->mainButtons[0]->getBounds(), juce::Rectangle<int>(10, 10, 0, 0));
    testing::expectNoNegativeSizes(*panel, {{0, 0}, {12, 20}, {30, 50}, {100, 90}});
}

// Paints a single button on and off and samples its edge and its fill at points clear of the text.
TEST_F(BrennicVoiceRoutingPanel, AVoiceButtonFilledInItsHueWhileOn)
{
    widgets::LookAndFeelVostrel lookAndFeel;
    VoiceRouting::VoiceButton button("Voice 1");
    // Set on the button itself, so the test needs no change to the desktop's default look and
    // feel.
    button.setLookAndFeel(&lookAndFeel);
    button.setHue(kRoutingHue);
    button.setSize(90, 24);
    const auto& colours = lookAndFeel.getHueColours(kRoutingHue);

    button.setToggleState(true, juce::dontSendNotification);
    const auto on = widgets::testing::paintOnly(button);
    EXPECT_EQ(on.getPixelAt(0, 12), colours.dim);
    EXPECT_EQ(on.getPixelAt(1, 12), colours.bright);
    EXPECT_EQ(on.getPixelAt(5, 3), colours.bright);

    button.setToggleState(false, juce::dontSendNotification);
    const auto off = widgets::testing::paintOnly(button);
    EXPECT_EQ(off.getPixelAt(0, 12), juce::Colour(0xff404040));
    EXPECT_EQ(off.getPixelAt(1, 12), juce::Colour(0xff404040));
    EXPECT_EQ(off.getPixelAt(89, 23), juce::Colour(0xff404040));
    EXPECT_EQ(off.getPixelAt(5, 3), juce::Colour(0xff1e1e1e));
    // The text in the middle, light on either.
    const auto light = [](juce::Colour c) { return c.getRed() > 0xc0 && c.getGreen() > 0xc0 && c.getBlue() > 0xc0; };
    // The dark colours of an unlit button, 0x40 and 0x1e, are far below the limit of 0xc0, so the
    // pixels counted here come from the text.
    EXPECT_GT(widgets::testing::countPixels(off, {20, 4, 50, 16}, light), 10);
    button.setLookAndFeel(nullptr);
}

// Writes a picture at the size of the kit tab. The masks 0b0101 and 0b0010 leave lit and unlit
// buttons in both rows.
TEST(BrennicPanelPictures, TheVoiceRoutingPanel)
{
    widgets::LookAndFeelVostrel lookAndFeel;
    juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
    {
        BrennicPanelsRig rig;
        rig.kit().setValueFromMachine(Kit_VoiceMuteFromMainMask, 0b0101, false);
        rig.kit().setValueFromMachine(Kit_VoiceMuteFromFxMask, 0b0010, false);
        VoiceRouting panel(*rig.processor);
        panel.setHue(kRoutingHue);
        panel.setSize(340, 268);
        // The routing is hidden until the first report, so without this tick the picture would
        // show the toggle alone.
        rig.tick();
        widgets::testing::writePicture(panel, "voice-routing.png");
    }
    // Delivers the change messages still waiting once the panel and the rig are gone, while the
    // look and feel is still in place.
    widgets::testing::ChangeMessageCounter::deliverPending();
    juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::brennic
