// The Quillon's FX/MASTER page: its sections and switches laid out, the
// panels it builds for the FX track, the global mode switches both ways
// (the bits no switch shows kept), the FX track's menu, and a picture.

#include "models/quillon/editor/KitTab.h"

#include "editor/widgets/tests/LayoutChecks.h"
#include "models/quillon/editor/panels/CompressorPanel.h"
#include "models/quillon/editor/panels/DelayPanel.h"
#include "models/quillon/editor/panels/MasterInputPanel.h"
#include "models/quillon/editor/panels/MixerPanel.h"
#include "models/quillon/editor/panels/ReverbPanel.h"
#include "models/quillon/editor/panels/tests/EnvelopePanelTesting.h"

#include <linqora/testing/MessagePump.h>
#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#ifndef LINQORA_EDITOR_PICTURES
// This fallback applies when the build does not name a picture folder itself.
#define LINQORA_EDITOR_PICTURES "gallery/quillon-editor"
#endif

namespace linqora::quillon
{
namespace
{
using Rect = juce::Rectangle<int>;
using testing::Write;

// The base fixture supplies the rig, the kit's data objects and the menu runner. It is constructed
// before the members here, so the tab can be built on rig.processor, and it is destroyed after
// them.
struct KitTabTest : testing::PanelFixture
{
    KitTabTest()
    {
        tab.setSize(1200, 500);
        tick();
        // Watching starts after the first tick, so a mask write made while the tab is being set up
        // does not count against a test.
        writes.watch(settings, {Settings_GlobalModeMask});
    }

    // The user's click on a switch, as the button delivers it.
    static void click(juce::Button& button)
    {
        // triggerClick only posts a message; the button toggles and tells its listeners when the
        // queue is delivered. Without the delivery below, a check right after click() would still
        // see the old state.
        button.triggerClick();
        // A failed ASSERT returns from this helper, not from the test that called it, so the
        // test's later checks still run.
        ASSERT_TRUE(linqora::testsupport::deliverQueuedMessages());
    }

    std::vector<juce::Button*> switches()
    {
        // The order is that of the mask's bits from the lowest up: 1, 2, 4, 8, 16. The state lists
        // and the tooltip table below rely on it, so a switch added or moved here has to move
        // there too.
        return {&tab.mixerGlobalButton, &tab.externalInputGlobalButton, &tab.compressorGlobalButton,
                &tab.delayGlobalButton, &tab.reverbGlobalButton};
    }

    // Reads as the mask's low five bits, lowest first: 0x0A is 2 + 8 and gives false, true, false,
    // true, false.
    std::vector<bool> switchStates()
    {
        std::vector<bool> states;
        for (auto* s : switches())
            states.push_back(s->getToggleState());
        return states;
    }

    // Declared before the log, so the log is destroyed first, while the tab still exists.
    KitTab tab{*rig.processor};
    testing::WriteLog writes;
};

TEST_F(KitTabTest, SectionsAndSwitchesTakeTheirRectangles)
{
    const struct
    {
        // Sections and switches are listed in layout order, top row first, which is not the order
        // of switches(). A switch ends 8 short of its section's right edge: the delay section ends
        // at 4 + 518 = 522 and its switch at 418 + 96 = 514. In a section too narrow for that, the
        // switch starts at the section's left edge and takes the width less 8, so 54 leaves 46.
        int width, height;
        Rect delay, reverb, compressor, input, mixer;
        Rect delaySwitch, reverbSwitch, compressorSwitch, inputSwitch, mixerSwitch;
    } cases[] = {
        {1200, 500, {4, 6, 518, 242}, {526, 6, 672, 242}, {4, 252, 571, 242}, {579, 252, 212, 242},
         {795, 252, 400, 242}, {418, 6, 96, 24}, {1094, 6, 96, 24}, {471, 252, 96, 24}, {687, 252, 96, 24},
         {1091, 252, 96, 24}},
        // Wider and taller: the rows and the bottom sections keep their
        // sizes, the reverb takes the rest of the top row.
        {1400, 700, {4, 6, 518, 242}, {526, 6, 872, 242}, {4, 252, 571, 242}, {579, 252, 212, 242},
         {795, 252, 400, 242}, {418, 6, 96, 24}, {1294, 6, 96, 24}, {471, 252, 96, 24}, {687, 252, 96, 24},
         {1091, 252, 96, 24}},
        // 524 wide: the delay fills the row, the reverb has no width and
        // neither has its switch, nor have the input and the mixer. The
        // second row gets what the first leaves of 300 - 8.
        {524, 300, {4, 6, 518, 242}, {526, 6, 0, 242}, {4, 252, 518, 42}, {526, 252, 0, 42}, {526, 252, 0, 42},
         {418, 6, 96, 24}, {526, 6, 0, 24}, {418, 252, 96, 24}, {526, 252, 0, 24}, {526, 252, 0, 24}},
        // The external input gets part of its width; sections shorter than
        // their heading hold a switch as short.
        {700, 270, {4, 6, 518, 242}, {526, 6, 172, 242}, {4, 252, 571, 12}, {579, 252, 119, 12},
         {702, 252, 0, 12}, {418, 6, 96, 24}, {594, 6, 96, 24}, {471, 252, 96, 12}, {594, 252, 96, 12},
         {702, 252, 0, 12}},
        // Narrower than a switch.
        {60, 30, {4, 6, 54, 18}, {62, 6, 0, 18}, {4, 28, 54, 0}, {62, 28, 0, 0}, {62, 28, 0, 0}, {4, 6, 46, 18},
         {62, 6, 0, 18}, {4, 28, 46, 0}, {62, 28, 0, 0}, {62, 28, 0, 0}},
        {0, 0, {4, 6, 0, 0}, {6, 6, 0, 0}, {4, 6, 0, 0}, {6, 6, 0, 0}, {6, 6, 0, 0}, {4, 6, 0, 0}, {6, 6, 0, 0},
         {4, 6, 0, 0}, {6, 6, 0, 0}, {6, 6, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.width) + " x " + juce::String(c.height));
        // The same tab goes through all the sizes, large to empty, so a layout that depended on
        // the bounds left by the previous size would show here.
        tab.setSize(c.width, c.height);
        EXPECT_EQ(tab.delaySection.getBounds(), c.delay);
        EXPECT_EQ(tab.reverbSection.getBounds(), c.reverb);
        EXPECT_EQ(tab.compressorSection.getBounds(), c.compressor);
        EXPECT_EQ(tab.externalInputSection.getBounds(), c.input);
        EXPECT_EQ(tab.mixerSection.getBounds(), c.mixer);
        EXPECT_EQ(tab.delayGlobalButton.getBounds(), c.delaySwitch);
        EXPECT_EQ(tab.reverbGlobalButton.getBounds(), c.reverbSwitch);
        EXPECT_EQ(tab.compressorGlobalButton.getBounds(), c.compressorSwitch);
        EXPECT_EQ(tab.externalInputGlobalButton.getBounds(), c.inputSwitch);
        EXPECT_EQ(tab.mixerGlobalButton.getBounds(), c.mixerSwitch);
    }
    // At 3 x 7 the tab is narrower than the 4 pixels to the left of the first section, and its
    // height is less than the margins of 6 above and below, so a plain subtraction would give
    // negative sizes.
    widgets::testing::expectNoNegativeSizes(tab, {{0, 0}, {3, 7}, {300, 100}, {524, 500}, {1200, 40}});
}

TEST_F(KitTabTest, EachSectionHoldsItsPanelForTheFxTrackBoundAndHued)
{
    EXPECT_EQ(tab.mixerSection.heading.getText(), "MIXER");
    EXPECT_EQ(tab.delaySection.heading.getText(), "DELAY");
    EXPECT_EQ(tab.reverbSection.heading.getText(), "REVERB");
    EXPECT_EQ(tab.compressorSection.heading.getText(), "COMPRESSOR (MASTER)");
    EXPECT_EQ(tab.externalInputSection.heading.getText(), "EXT-IN MIXER");

    // The cast gives null both for an empty section and for a panel of another type, so each check
    // covers the two mistakes.
    EXPECT_NE(dynamic_cast<MixerPanel*>(tab.mixerSection.getContent()), nullptr);
    EXPECT_NE(dynamic_cast<DelayPanel*>(tab.delaySection.getContent()), nullptr);
    EXPECT_NE(dynamic_cast<ReverbPanel*>(tab.reverbSection.getContent()), nullptr);
    EXPECT_NE(dynamic_cast<CompressorPanel*>(tab.compressorSection.getContent()), nullptr);
    EXPECT_NE(dynamic_cast<MasterInputPanel*>(tab.externalInputSection.getContent()), nullptr);

    EXPECT_EQ(tab.getMixer().hue, 9);
    EXPECT_EQ(tab.getDelay().hue, 11);
    EXPECT_EQ(tab.getReverb().hue, 14);
    EXPECT_EQ(tab.getCompressor().hue, 12);
    EXPECT_EQ(tab.getExternalInput().hue, 14);
    // The mixer is checked through its strips and is left out of the loop below, which asks each
    // panel for its track and its menu.
    EXPECT_EQ(tab.getMixer().strips.size(), 8u);
    for (QuillonPanel* panel : std::initializer_list<QuillonPanel*>{&tab.getDelay(), &tab.getReverb(),
                                                                     &tab.getCompressor(), &tab.getExternalInput()})
    {
        EXPECT_EQ(panel->getTrack(), kFxTrack);
        // Addresses are compared: the menu has to act on the kit's own FX track object, not on
        // another one holding equal values.
        EXPECT_EQ(&panel->getPopupMenu().getTrackDataObject(), &fx);
    }

    // Each effect panel shows the kit's FX values as they arrive: it was
    // set up.
    fromUnit(fx, FX_DelayTime, 16 << 8);
    fromUnit(fx, FX_ReverbPreDelay, 2051);
    // 8192 + 7 is 32 * 256 + 7. The threshold knob shows the 32 and drops the low byte, while the
    // pre-delay above, 2051 or 8 * 256 + 3, is shown whole.
    fromUnit(fx, FX_CompressorThreshold, 8192 + 7);
    fromUnit(fx, FX_MasterStereoInputLevel, 300);
    // This knob runs on the raw value moved by a fixed offset, so 16 << 8 shows as 4096 plus
    // kTimeOffset.
    EXPECT_DOUBLE_EQ(tab.getDelay().timeKnob.getValue(), (16 << 8) + DelayPanel::kTimeOffset);
    EXPECT_DOUBLE_EQ(tab.getReverb().preDelayKnob.getValue(), 2051);
    EXPECT_DOUBLE_EQ(tab.getCompressor().thresholdKnob.getValue(), 32);
    EXPECT_DOUBLE_EQ(tab.getExternalInput().leftLevel.getValue(), 300);

    // ... and hears its own bit of the mask.
    fromUnit(settings, Settings_GlobalModeMask, KitTab::kDelayBit | KitTab::kExternalInputBit);
    EXPECT_TRUE(tab.getDelay().isInGlobalMode());
    EXPECT_TRUE(tab.getExternalInput().isInGlobalMode());
    EXPECT_FALSE(tab.getReverb().isInGlobalMode());
    EXPECT_FALSE(tab.getCompressor().isInGlobalMode());
    // One bit covers the whole mixer. It is looked at on the first strip while clear and on the
    // last strip once set.
    EXPECT_FALSE(tab.getMixer().strips[0]->isInGlobalMode());
    fromUnit(settings, Settings_GlobalModeMask, KitTab::kMixerBit);
    EXPECT_TRUE(tab.getMixer().strips[7]->isInGlobalMode());
    EXPECT_TRUE(writes.take().empty()) << "showing the mask writes nothing";
}

TEST_F(KitTabTest, TheSwitchesAreGlobalModeTogglesOverTheHeadings)
{
    // In the order of switches(), since the loop below pairs the two by index.
    const char* tooltips[] = {
        "Switch between Pattern Mix Levels or Global Mix Levels",
        "Switch between Pattern External Input Settings or Global External Input Settings",
        "Switch between Pattern Compressor Settings or Global Compressor Settings",
        "Switch between Pattern Delay Settings or Global Delay Settings",
        "Switch between Pattern Reverb Settings or Global Reverb Settings",
    };
    const auto all = switches();
    for (size_t i = 0; i < all.size(); ++i)
    {
        // A cast to a reference throws when the type is wrong, so a plain button here ends the
        // test instead of being read as something else.
        auto& button = dynamic_cast<widgets::LabeledOnOffButton&>(*all[i]);
        SCOPED_TRACE(tooltips[i]);
        EXPECT_EQ(button.getName(), "Global Mode");
        EXPECT_EQ(button.getButtonText(), "Global Mode");
        EXPECT_EQ(button.getTooltip(), tooltips[i]);
        EXPECT_EQ(button.hue, 15);
        // The switch lies over a section's heading, so it must not claim to fill its bounds, and
        // its background is fully transparent to let the heading show through.
        EXPECT_FALSE(button.isOpaque());
        EXPECT_EQ(button.findColour(widgets::labeledOnOffButtonBackgroundColourId), juce::Colour(0x00000000));
        // The tab is the parent, not the section. That puts the switch bounds in the same
        // coordinates as the section bounds in the layout test.
        EXPECT_EQ(button.getParentComponent(), &tab);
        EXPECT_TRUE(button.isVisible());
        EXPECT_FALSE(button.getToggleState());
    }
    // An opaque component promises JUCE that it paints its whole area, as nothing is drawn behind
    // it. The gaps between the sections therefore have to be filled by the tab.
    EXPECT_TRUE(tab.isOpaque());
}

TEST_F(KitTabTest, TheUnitsMaskLightsItsSwitchesAndIsNotWrittenBack)
{
    fromUnit(settings, Settings_GlobalModeMask, 0x0A);
    EXPECT_EQ(switchStates(), (std::vector<bool>{false, true, false, true, false}));
    EXPECT_EQ(tab.getGlobalModeMask(), 0x0A);
    EXPECT_TRUE(writes.take().empty());
    EXPECT_EQ(value(settings, Settings_GlobalModeMask), 0x0A);

    // Bits above the five are kept but show on no switch.
    fromUnit(settings, Settings_GlobalModeMask, 0xE5);
    // 0xE5 is 0xE0 + 4 + 1: the compressor and the mixer light, and the three upper bits have no
    // switch.
    EXPECT_EQ(switchStates(), (std::vector<bool>{true, false, true, false, false}));
    EXPECT_EQ(tab.getGlobalModeMask(), 0xE5);
    fromUnit(settings, Settings_GlobalModeMask, 0x1F);
    EXPECT_EQ(switchStates(), (std::vector<bool>(5, true)));
    fromUnit(settings, Settings_GlobalModeMask, 0);
    EXPECT_EQ(switchStates(), (std::vector<bool>(5, false)));
    EXPECT_TRUE(writes.take().empty());
}

TEST_F(KitTabTest, ASwitchWritesTheMaskWithItsBitChanged)
{
    fromUnit(settings, Settings_GlobalModeMask, 0x0A);
    click(tab.reverbGlobalButton);
    EXPECT_TRUE(tab.reverbGlobalButton.getToggleState());
    click(tab.externalInputGlobalButton);
    EXPECT_FALSE(tab.externalInputGlobalButton.getToggleState());
    // The reverb's click adds 16 to 0x0A, which makes 0x1A; the external input's click then takes
    // 2 away and leaves 0x18. Each click writes once and builds on the mask the previous one left.
    EXPECT_EQ(writes.take(), (std::vector<Write>{{"Settings_GlobalModeMask", 0x1A},
                                                 {"Settings_GlobalModeMask", 0x18}}));
    EXPECT_EQ(value(settings, Settings_GlobalModeMask), 0x18);
    tick();
    EXPECT_EQ(switchStates(), (std::vector<bool>{false, false, false, true, true}));
    EXPECT_TRUE(writes.take().empty()) << "its own mask heard back writes nothing";

    // Each switch its own bit, on and off, the unit's higher bits going
    // back unchanged.
    const struct
    {
        juce::Button* button;
        // Plain numbers instead of KitTab's constants, so a constant that changes its value fails
        // here.
        int bit;
    } cases[] = {{&tab.mixerGlobalButton, 1},
                 {&tab.externalInputGlobalButton, 2},
                 {&tab.compressorGlobalButton, 4},
                 {&tab.delayGlobalButton, 8},
                 {&tab.reverbGlobalButton, 16}};
    // Bits 5 to 8. The highest, 0x100, lies beyond a byte, so a mask cut to eight bits on its way
    // through the tab would be caught.
    constexpr int kHighBits = 0x1E0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bit);
        // Each case starts with all five switches off, so the first click sets the bit and the
        // second clears it. For the delay the writes are 0x1E8, then 0x1E0.
        fromUnit(settings, Settings_GlobalModeMask, kHighBits);
        click(*c.button);
        click(*c.button);
        EXPECT_EQ(writes.take(), (std::vector<Write>{{"Settings_GlobalModeMask", kHighBits | c.bit},
                                                     {"Settings_GlobalModeMask", kHighBits}}));
    }

    // Other buttons are not the tab's business.
    juce::TextButton other("other");
    // The handler is called directly, with a button that was never added to the tab and then with
    // one inside a panel. Neither is a mode switch, so the mask must stay unwritten.
    tab.buttonClicked(&other);
    tab.buttonClicked(&tab.getDelay().pingPongButton);
    EXPECT_TRUE(writes.take().empty());
}

TEST_F(KitTabTest, TheFxTracksMenuPointsNoLfoAtItsParameters)
{
    // Every value of the sounds and the FX track, to see that nothing moves.
    testing::WriteLog all;
    // All parameters are watched, not just the clicked one, because pointing an LFO somewhere
    // would change a value other than the parameter the menu was opened on.
    all.watch(fx, fx.getAllParameterIds());
    for (int track = 0; track < 8; ++track)
        all.watch(kit.getSound(track), kit.getSound(track).getAllParameterIds());

    struct Case
    {
        QuillonPanel* panel;
        juce::Component* control;
        const juce::Identifier* id;
    };
    for (const Case& c : {Case{&tab.getDelay(), &tab.getDelay().feedbackKnob, &FX_DelayFeedback},
                          Case{&tab.getReverb(), &tab.getReverb().decayKnob, &FX_ReverbDecayTime},
                          Case{&tab.getCompressor(), &tab.getCompressor().attackKnob, &FX_CompressorAttack},
                          Case{&tab.getExternalInput(), &tab.getExternalInput().leftLevel,
                               &FX_MasterStereoInputLevel}})
    {
        SCOPED_TRACE(c.id->toString());
        for (const int item : {ModulationPopupMenu::kLfo1Item, ModulationPopupMenu::kLfo2Item})
        {
            const int shown = runner.shown;
            clickOn(*c.panel, *c.control, juce::ModifierKeys::rightButtonModifier);
            // Stops here if the click opened no menu, as the answer below would then have nothing
            // to go to.
            ASSERT_EQ(runner.shown, shown + 1);
            // One menu serves the whole panel, so it has to take its parameter from the control
            // under the click.
            EXPECT_EQ(c.panel->getPopupMenu().getParameterName(), *c.id);
            runner.answer(item);
            EXPECT_TRUE(all.take().empty()) << item;
        }
        // The same menu does reset the parameter.
        clickOn(*c.panel, *c.control, juce::ModifierKeys::rightButtonModifier);
        // The reset also shows that the log hears what this menu does; without it, the empty logs
        // above could just mean that nothing was being recorded.
        runner.answer(ModulationPopupMenu::kResetItem);
        const auto reset = all.take();
        // Has to be an ASSERT: the next line indexes the list, which may be empty.
        ASSERT_EQ(reset.size(), 1u);
        EXPECT_EQ(reset[0].id, c.id->toString());
    }
}

TEST_F(KitTabTest, Picture)
{
    fromUnit(fx, FX_DelayTime, 16 << 8);
    fromUnit(fx, FX_DelayFeedback, 80 << 8);
    fromUnit(fx, FX_DelayPingPong, 256);
    fromUnit(fx, FX_ReverbDecayTime, 90 << 8);
    fromUnit(fx, FX_CompressorThreshold, 60 << 8);
    // Lights two switches, external input and delay, and leaves three dark, so the picture shows
    // both looks.
    fromUnit(settings, Settings_GlobalModeMask, 0x0A);
    const auto image = testsupport::writeAndCheckPicture(tab, juce::File(LINQORA_EDITOR_PICTURES), "kit-tab.png");
    EXPECT_EQ(image.getWidth(), 1200);
    EXPECT_EQ(image.getHeight(), 500);
    // A blank or barely painted tab would have the right size too; the count of colours tells it
    // apart.
    EXPECT_GT(testsupport::distinctColours(image), 20u);
}
} // namespace
} // namespace linqora::quillon
