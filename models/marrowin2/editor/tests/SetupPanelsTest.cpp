// The track's SETUP pages: the layer mask and voice stealing groups, the
// spread picture, the pages' layouts at the edges and their bindings to the
// kit and the sound.

#include "models/marrowin2/editor/SetupPanels.h"

#include "models/marrowin2/editor/tests/PageRig.h"
#include "editor/components/testsupport/MachinePanelTesting.h"
#include "models/marrowin2/model/data/ParameterIdentifiers.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace linqora::marrowin2
{
namespace
{
// Counts the calls only. The group that calls is ignored, so one counter cannot tell two groups
// apart.
struct SelectionCount : SingleSelectionButtonGroupIfc::Listener
{
    void selectionChanged(SingleSelectionButtonGroupIfc&) override { ++calls; }
    int calls = 0;
};

// Members are built top down and destroyed bottom up, so the look is in force before the rig is
// built and is released after it. Each test gets a look and a rig of its own.
struct SetupPanelsTest : ::testing::Test
{
    editor_components::testing::ScopedLook lookAndFeel;
    testing::PageRig rig;
};

TEST_F(SetupPanelsTest, TheLayerMaskNamesItsTrackAndDisablesItsOwnButton)
{
    struct Case
    {
        int track;
        const char* title;
        int disabled;
    };
    // Tracks count from 0 and titles from 1, so track 3 reads "Track 4". Tracks 16 and 20 have no
    // button among the sixteen; their -1 matches no index, so the loop below expects every button
    // to be enabled.
    const Case cases[] = {{3, "Track 4 will trigger...", 3}, {0, "Track 1 will trigger...", 0},
                          {16, "Track 17 will trigger...", -1}, {20, "Track 21 will trigger...", -1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.track);
        gui_widgets::LayerMaskButtonGroup group(c.track);
        group.setSize(300, 100);
        EXPECT_EQ(group.title.getText(), c.title);
        ASSERT_EQ(group.getNumButtons(), 16);
        for (int i = 0; i < 16; ++i)
        {
            EXPECT_EQ(group.getButton(i).getButtonText(), "T" + juce::String(i + 1));
            EXPECT_EQ(group.getButton(i).isEnabled(), i != c.disabled) << i;
        }
        if (c.disabled >= 0)
            EXPECT_EQ(group.getButton(c.disabled).findColour(widgets::actionButtonColourId), juce::Colour(0xff474747));
    }
    gui_widgets::LayerMaskButtonGroup group(3);
    // Index 16 is the first past the last button, 15, and must throw rather than be ignored.
    EXPECT_THROW(group.setButtonState(16, true), std::out_of_range);
}

TEST_F(SetupPanelsTest, TheLayerMaskButtonsSitInTwoCentredRowsOfEight)
{
    gui_widgets::LayerMaskButtonGroup group(3);
    // Less 4 px on each side, 270 by 142 leaves 262 by 134. Eight columns of 28 px take 224 of the
    // 262, so a row starts 19 px in, and each 24 px button sits 2 px inside its column: x = 4 + 19
    // + 2 = 25 for button 0.
    group.setSize(270, 142);
    // 134 inside: 37 + 4 + 24 + 4 + 24 + 4 + 37 from y 4.
    EXPECT_EQ(group.getButton(0).getBounds(), juce::Rectangle<int>(4 + (262 - 224) / 2 + 2, 45, 24, 24));
    // Button 15 is column 7 of the second row: x = 4 + 19 + 196 + 2 = 221 and y = 45 + 24 + 4 =
    // 73.
    EXPECT_EQ(group.getButton(15).getBounds(), juce::Rectangle<int>(4 + (262 - 224) / 2 + 28 * 7 + 2, 73, 24, 24));
    // From y 17 the title's 24 px end at 41, the bottom of the 37 px band above the buttons.
    EXPECT_EQ(group.title.getBounds(), juce::Rectangle<int>(4, 17, 262, 24));
}

TEST_F(SetupPanelsTest, VoiceStealingClampsItsIndexSilentlyAndAClickTellsTheListeners)
{
    VoiceStealingButtonGroup group;
    SelectionCount count;
    group.addListener(&count);
    struct Case
    {
        int index;
        int selected;
        const char* text;
    };
    // Valid indices are 0 to 3: 7 is pulled down to 3 and -2 up to 0, while 2 is kept. The calls
    // share one group, so each must also clear the button the one before switched on.
    for (const auto& c : {Case{7, 3, "High"}, Case{-2, 0, "Cycle"}, Case{2, 2, "Low"}})
    {
        SCOPED_TRACE(c.index);
        group.setSelectedIndex(c.index);
        EXPECT_EQ(group.getSelectedIndex(), c.selected);
        EXPECT_EQ(group.getButton(c.selected).getButtonText(), c.text);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(group.getButton(i).getToggleState(), i == c.selected);
    }
    // Three changes through setSelectedIndex have told the listener nothing, so a value set by
    // code does not come back as a user's choice.
    EXPECT_EQ(count.calls, 0);
    // Calling the handler directly selects and notifies at once, with no message loop to run.
    group.buttonClicked(&group.getButton(1));
    EXPECT_EQ(count.calls, 1);
    EXPECT_EQ(group.getSelectedIndex(), 1);
    EXPECT_FALSE(group.getButton(2).getToggleState());
    // The counter is declared after the group and so destroyed before it; it is taken off while
    // both still exist.
    group.removeListener(&count);
}

TEST_F(SetupPanelsTest, TheSpreadDrawsInnerBarsByTheValueAndOuterBarsPastTheMiddle)
{
    // 42 wide: the centre line at 20 (2 px); value v of 0..100 spreads the
    // inner bars (20 .. 80 % of the height) by int(20 v / 100) and, past the
    // middle, the outer ones (10 .. 90 %) by int(20 (v / 100 - 0.5)). Each
    // list holds the first column of every lit run.
    struct Case
    {
        int value;
        std::vector<int> high;   // at 15 % of the height: outer bars and the centre
        std::vector<int> middle; // at half the height: every bar
    };
    // For 55 the inner bars move by 11 to 9 and 31, and the outer ones by 1 to 19 and 21, where
    // they merge with the centre line into one run starting at 19. For 90 the shifts are 18 and 8,
    // giving 2 and 38, 12 and 28.
    const Case cases[] = {{0, {20}, {20}}, {50, {20}, {10, 20, 30}}, {55, {19}, {9, 19, 31}},
                          {90, {12, 20, 28}, {2, 12, 20, 28, 38}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        marrowin::gui_widgets::PaintVisualizer display(paintUnisonSpread, 2);
        display.setSize(42, 20);
        display.range = {0, 100};
        display.value = c.value;
        juce::Image image(juce::Image::ARGB, 42, 20, true);
        {
            // The Graphics lives in its own block so that it is finished with the image before any
            // pixel is read.
            juce::Graphics g(image);
            paintUnisonSpread(g, display);
        }
        const auto line = widgets::hueColoursOf(display, display.hue).medium;
        // Records x wherever a lit pixel follows an unlit one, so bars that touch count once. Only
        // an exact colour match is lit; a blended edge pixel is not.
        const auto runs = [&](int y) {
            std::vector<int> starts;
            bool previous = false;
            for (int x = 0; x < 42; ++x)
            {
                const bool lit = image.getPixelAt(x, y) == line;
                if (lit && ! previous)
                    starts.push_back(x);
                previous = lit;
            }
            return starts;
        };
        EXPECT_EQ(runs(3), c.high);
        EXPECT_EQ(runs(10), c.middle);
    }
}

TEST_F(SetupPanelsTest, PanelsTooSmallForTheirInsetsGiveEveryRowZeroSize)
{
    TrkSetupPanel trk;
    PortamentoSetupPanel portamento;
    VoiceSetupPanel voice;
    for (juce::Component* panel : std::initializer_list<juce::Component*>{&trk, &portamento, &voice})
    {
        panel->setSize(15, 23);
        for (auto* child : panel->getChildren())
            if (child->isVisible())
            {
                SCOPED_TRACE(child->getName() + " of " + juce::String(panel->getNumChildComponents()));
                // A child passes with no width, with no height, or with a width of at most 100 px.
                // The two checks after it rule out the negative sizes that come from taking insets
                // off too small an area.
                EXPECT_TRUE(child->getWidth() == 0 || child->getHeight() == 0 || child->getWidth() <= 100)
                    << child->getBounds().toString();
                EXPECT_GE(child->getWidth(), 0);
                EXPECT_GE(child->getHeight(), 0);
            }
    }
    EXPECT_TRUE(trk.pitchBendSlider.getBounds().isEmpty());
    EXPECT_TRUE(voice.voiceStealing.getBounds().isEmpty());
    EXPECT_TRUE(portamento.slopeBox.getBounds().isEmpty());
}

TEST_F(SetupPanelsTest, TheLayerMaskAndVoiceStealingFollowTheKitBothWays)
{
    auto& kit = rig.processor->getKit();
    LayerSetupPanel layer(3);
    bindLayerMaskButtonGroup(layer.layerMask, rig.make(kit, getKitLayerMaskIdentifier(3)));
    // Bit i of the mask is button i, so 0b101 switches on buttons 0 and 2. The constants count
    // tracks from 1 and the function from 0: Kit_LayerMask4 belongs to track index 3.
    rig.fromUnit(kit, Kit_LayerMask4, 0b101);
    EXPECT_TRUE(layer.layerMask.getButtonState(0));
    EXPECT_FALSE(layer.layerMask.getButtonState(1));
    EXPECT_TRUE(layer.layerMask.getButtonState(2));
    // triggerClick only posts the click, so the message loop must run before the kit is read. The
    // click adds bit 1 to 0b101 and keeps the bits already set, giving 0b111.
    layer.layerMask.getButton(1).triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    EXPECT_EQ(rig.stored(kit, Kit_LayerMask4), 0b111);

    VoiceSetupPanel voice;
    // Besides its own track's parameters the panel takes the locked voices of all sixteen tracks,
    // in track order. The list is moved in and must not be used here afterwards.
    std::vector<ParameterPtr> allLocked;
    for (int track = 0; track < 16; ++track)
        allLocked.push_back(rig.make(kit, getKitLockedVoicesIdentifier(track)));
    voice.bindParameters(rig.make(kit, Kit_LockedVoices4), rig.make(kit, Kit_VoiceReuse4),
                         rig.make(kit, getKitUnisonIdentifier(3)), rig.make(kit, getKitVoiceAmountIdentifier(3)),
                         rig.make(kit, getKitUnisonSpreadIdentifier(3)), rig.make(kit, Kit_VoiceAllocationVoiceSteal),
                         std::move(allLocked));
    rig.fromUnit(kit, Kit_VoiceAllocationVoiceSteal, 2);
    EXPECT_EQ(voice.voiceStealing.getSelectedIndex(), 2);
    voice.voiceStealing.buttonClicked(&voice.voiceStealing.getButton(3));
    EXPECT_EQ(rig.stored(kit, Kit_VoiceAllocationVoiceSteal), 3);
}

TEST_F(SetupPanelsTest, ThePagesDrawn)
{
    auto& sound = rig.sound(3);
    auto& kit = rig.processor->getKit();
    TrkSetupPanel trk;
    trk.bindParameters(rig.make(sound, Sound_PitchBendDepth), rig.make(sound, Sound_Transpose),
                       rig.make(sound, Sound_PlayMode), rig.make(sound, Sound_MonoNotePriority),
                       rig.make(sound, Sound_VelocityVolMode));
    PortamentoSetupPanel portamento;
    portamento.bindParameters(rig.make(sound, Sound_Portamento_Type), rig.make(sound, Sound_Portamento_Slope),
                              rig.make(sound, Sound_Portamento_Amount), rig.make(sound, Sound_Portamento_Style),
                              rig.make(sound, Sound_Portamento_Gating), rig.make(sound, Sound_PortamentoTime),
                              rig.make(sound, Sound_PortamentoEnabled));
    VoiceSetupPanel voice;
    std::vector<ParameterPtr> allLocked;
    for (int track = 0; track < 16; ++track)
        allLocked.push_back(rig.make(kit, getKitLockedVoicesIdentifier(track)));
    voice.bindParameters(rig.make(kit, Kit_LockedVoices4), rig.make(kit, Kit_VoiceReuse4),
                         rig.make(kit, getKitUnisonIdentifier(3)), rig.make(kit, getKitVoiceAmountIdentifier(3)),
                         rig.make(kit, getKitUnisonSpreadIdentifier(3)), rig.make(kit, Kit_VoiceAllocationVoiceSteal),
                         std::move(allLocked));
    LayerSetupPanel layer(3);
    bindLayerMaskButtonGroup(layer.layerMask, rig.make(kit, getKitLayerMaskIdentifier(3)));
    const auto folder = testing::pictureFolder();
    const std::pair<juce::Component*, const char*> pages[] = {
        {&trk, "setup-trk.png"}, {&portamento, "setup-portamento.png"}, {&voice, "setup-voice.png"},
        {&layer, "setup-layer.png"}};
    // Each page is sized only here, so it is laid out at its final size with its parameters
    // already bound.
    for (const auto& [page, name] : pages)
    {
        page->setSize(270, 200);
        testsupport::writeAndCheckPicture(*page, folder, name);
    }
}
} // namespace
} // namespace linqora::marrowin2
