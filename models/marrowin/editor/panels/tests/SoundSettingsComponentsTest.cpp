/*
 * Checks the three sound settings pages, portamento, scaling and other, against the sound of one
 * track in both directions. A value sent as from the unit must appear in the control, and a change
 * made through the control must appear in the sound's stored value. Much of the checking is about
 * encodings: some parameters keep their value in the high byte, and box item ids are shifted
 * because a JUCE combo box uses id 0 for no selection. The remaining tests cover track clamping,
 * layout rounding and pictures of the pages.
 */
#include "models/marrowin/editor/panels/SoundSettingsComponents.h"

#include "models/marrowin/editor/panels/tests/PanelTesting.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"

#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <vector>

namespace linqora::marrowin
{
namespace
{
using testing::MarrowinRig;

constexpr int kTrack = 2;

// The rig is declared before the pages because they take its processor when built; they are also
// destroyed before it.
struct SoundSettingsTest : ::testing::Test
{
    SoundSettingsTest()
    {
        // The pages need a size before layout or pictures mean anything; 320 by 80 is also what
        // the picture test draws.
        for (auto* page : std::initializer_list<juce::Component*>{&portamento, &scaling, &other})
            page->setBounds(0, 0, 320, 80);
        rig.tick();
    }

    Marrowin::Sound& sound() { return rig.sound(kTrack); }
    // An optional without a value compares unequal to any number, so a missing parameter fails an
    // EXPECT_EQ instead of passing as 0.
    std::optional<int> stored(const juce::Identifier& id) { return MarrowinRig::stored(sound(), id); }
    void fromUnit(const juce::Identifier& id, int value) { rig.fromUnit(sound(), id, value); }

    // triggerClick only posts the click; delivering the queue here lets callers check the result
    // on the next line.
    static void click(juce::Button& button)
    {
        button.triggerClick();
        testsupport::deliverQueuedMessages();
    }

    static std::vector<juce::String> itemsOf(const juce::ComboBox& box)
    {
        std::vector<juce::String> texts;
        for (int i = 0; i < box.getNumItems(); ++i)
            texts.push_back(box.getItemText(i));
        return texts;
    }

    testing::ScopedLookAndFeel lookAndFeel;
    MarrowinRig rig;
    PortamentoSettingsComponent portamento{*rig.processor, kTrack};
    ScalingSoundSettingsComponent scaling{*rig.processor, kTrack};
    OtherSoundSettingsComponent other{*rig.processor, kTrack};
};

TEST_F(SoundSettingsTest, PortamentoSwitchStores63Or64InItsHighByte)
{
    // The switch turns between high bytes 63 and 64: 0x3F00 is 63 * 256 and reads as off, 0x4000
    // is 64 * 256 and reads as on. Switching off therefore stores 63 in the high byte, not 0.
    fromUnit(Sound_TrigPortamentoEnabled, 0x3F00);
    EXPECT_FALSE(portamento.enabledButton.getToggleState());
    fromUnit(Sound_TrigPortamentoEnabled, 0x4000);
    EXPECT_TRUE(portamento.enabledButton.getToggleState());
    click(portamento.enabledButton);
    EXPECT_EQ(stored(Sound_TrigPortamentoEnabled), 0x3F00);
    click(portamento.enabledButton);
    EXPECT_EQ(stored(Sound_TrigPortamentoEnabled), 0x4000);
}

TEST_F(SoundSettingsTest, PortamentoTimeCountsFromOne)
{
    // The slider shows the high byte plus one: 0 gives 1, and 0x7F00 gives 127 + 1 = 128.
    fromUnit(Sound_TrigPortamentoTime, 0);
    EXPECT_EQ(portamento.timeSlider.getValue(), 1.0);
    fromUnit(Sound_TrigPortamentoTime, 0x7F00);
    EXPECT_EQ(portamento.timeSlider.getValue(), 128.0);
    // The slider stands at 128 from the step above, so setting 1 is a real change; setting a
    // slider to the value it already has notifies nobody.
    portamento.timeSlider.setValue(1, juce::sendNotificationSync);
    EXPECT_EQ(stored(Sound_TrigPortamentoTime), 0);
    // On the way back one is taken off before the shift: 40 is stored as 39 * 256 = 9984.
    portamento.timeSlider.setValue(40, juce::sendNotificationSync);
    EXPECT_EQ(stored(Sound_TrigPortamentoTime), 39 << 8);
}

TEST_F(SoundSettingsTest, BoxesAndPlainValuesBothWays)
{
    struct Case
    {
        juce::Identifier id;
        juce::ComboBox* box;
        int value;
    };
    // Starting values are all above 0, so that choosing item 1 afterwards changes the box and
    // triggers a store. Type 2, for example, selects id 3, and id 1 then stores 0.
    for (const auto& c : std::vector<Case>{{Sound_TrigPortamentoType, &portamento.typeBox, 2},
                                           {Sound_TrigPortamentoSlope, &portamento.slopeBox, 1},
                                           {Sound_TrigPortamentoStyle, &portamento.styleBox, 1},
                                           {Sound_VelocityVolMode, &other.velocityBox, 3}})
    {
        SCOPED_TRACE(c.id.toString());
        fromUnit(c.id, c.value);
        EXPECT_EQ(c.box->getSelectedId(), c.value + 1);
        c.box->setSelectedId(1, juce::sendNotificationSync);
        EXPECT_EQ(stored(c.id), 0);
    }
    // From here on the values are stored as they are, without a shift into the high byte: 70 from
    // the unit is 70 on the slider.
    fromUnit(Sound_TrigPortamentoAmount, 70);
    EXPECT_EQ(portamento.amountSlider.getValue(), 70.0);
    fromUnit(Sound_TrigPortamentoGating, 1);
    EXPECT_TRUE(portamento.gatingButton.getToggleState());
    click(portamento.gatingButton);
    EXPECT_EQ(stored(Sound_TrigPortamentoGating), 0);
    scaling.keyTrackSlider.setValue(64, juce::sendNotificationSync);
    EXPECT_EQ(stored(Sound_FilterKeyTracking), 64);
    other.pitchBendSlider.setValue(12, juce::sendNotificationSync);
    EXPECT_EQ(stored(Sound_PitchBendDepth), 12);
}

TEST_F(SoundSettingsTest, OctavesAreWholeTranspositions)
{
    // The zero item has a trailing space, and the comparison counts it.
    EXPECT_EQ(itemsOf(other.octaveBox), (std::vector<juce::String>{"-5", "-4", "-3", "-2", "-1", "0 ", "1", "2", "3",
                                                                     "4", "5"}));
    // Item ids are the transposition in semitones plus 61, which keeps the lowest, -60, at id 1.
    // So -12 selects id 49, and id 121 stores 60.
    fromUnit(Sound_Transpose, -12);
    EXPECT_EQ(other.octaveBox.getSelectedId(), 49);
    EXPECT_EQ(other.octaveBox.getText(), "-1");
    other.octaveBox.setSelectedId(121, juce::sendNotificationSync);
    EXPECT_EQ(stored(Sound_Transpose), 60);
    // Not a whole octave: no item.
    fromUnit(Sound_Transpose, 5);
    // By the same offset 5 would be id 66, which no item has, so the box must drop its former
    // selection of 121.
    EXPECT_EQ(other.octaveBox.getSelectedId(), 0);
}

TEST_F(SoundSettingsTest, OnlyMonoPlayModesOfferANotePriority)
{
    // The priority is set before the play mode, so the box has to pick up the stored value when
    // the mode fills it.
    fromUnit(Sound_MonoNotePriority, 2);
    fromUnit(Sound_PlayMode, 2);
    EXPECT_EQ(itemsOf(other.priorityBox), (std::vector<juce::String>{"Last", "Low", "High"}));
    EXPECT_EQ(other.priorityBox.getText(), "High");

    // Item 1 is play mode 0, which takes no note priority: the box is emptied, but the stored
    // priority 2 must survive for the next step to show High again.
    other.playModeBox.setSelectedId(1, juce::sendNotificationSync);
    EXPECT_EQ(stored(Sound_PlayMode), 0);
    EXPECT_EQ(other.priorityBox.getNumItems(), 0);
    EXPECT_EQ(other.priorityBox.getSelectedId(), 0);

    other.playModeBox.setSelectedId(4, juce::sendNotificationSync);
    EXPECT_EQ(stored(Sound_PlayMode), 3);
    EXPECT_EQ(other.priorityBox.getText(), "High");
    other.priorityBox.setSelectedId(2, juce::sendNotificationSync);
    EXPECT_EQ(stored(Sound_MonoNotePriority), 1);
    // Passes through mode 1 and back to mode 2 to show that the priority chosen by hand, 1 for
    // Low, outlasts mode changes.
    other.playModeBox.setSelectedId(2, juce::sendNotificationSync);
    other.playModeBox.setSelectedId(3, juce::sendNotificationSync);
    EXPECT_EQ(other.priorityBox.getText(), "Low");
}

TEST_F(SoundSettingsTest, ATrackBeyondTheSoundsTakesTheLastSound)
{
    // Tracks are clamped to the sounds 0 to 3, so 9 gives sound 3 and -3 gives sound 0. Comparing
    // addresses proves it is the rig's own sound, not an equal one.
    ScalingSoundSettingsComponent beyond(*rig.processor, 9);
    ScalingSoundSettingsComponent below(*rig.processor, -3);
    EXPECT_EQ(beyond.getDataObject(), &rig.sound(3));
    EXPECT_EQ(below.getDataObject(), &rig.sound(0));
}

TEST_F(SoundSettingsTest, HalfWidthTiesGoToTheEvenNeighbour)
{
    // The right column starts 4 px after half the width.
    for (const auto& [width, half] : std::vector<std::pair<int, int>>{{5, 2}, {7, 4}, {300, 150}})
    {
        SCOPED_TRACE(width);
        // Halves of 2.5 and 3.5 round to the even 2 and 4, which puts the label at 6 and 8.
        // Rounding up or cutting off would each break one of the two odd widths; 300 is the case
        // without a tie.
        portamento.setSize(width, 80);
        EXPECT_EQ(portamento.amountLabel.getX(), half + 4);
    }
    portamento.setSize(320, 80);
    // At width 320 the half is 160, and the left column ends 4 px before it: 72 + 84 = 156 for the
    // box, the same right edge as the button below.
    EXPECT_EQ(portamento.typeBox.getBounds(), juce::Rectangle<int>(72, 36 + 2, 84, 13));
    EXPECT_EQ(portamento.enabledButton.getRight(), 156);
}

TEST_F(SoundSettingsTest, Pictures)
{
    // The portamento switch is on and the play mode is one with note priorities, so the pictures
    // show a lit button and a filled priority box.
    fromUnit(Sound_TrigPortamentoEnabled, 0x4000);
    fromUnit(Sound_PlayMode, 2);
    for (auto [page, name] : {std::pair<juce::Component*, const char*>{&portamento, "sound-settings-portamento.png"},
                              {&scaling, "sound-settings-scaling.png"},
                              {&other, "sound-settings-other.png"}})
    {
        juce::Component section;
        section.setSize(page->getWidth(), page->getHeight());
        section.addAndMakeVisible(page);
        testsupport::writeAndCheckPicture(section, testing::pictureFolder(), name);
        // The page belongs to the fixture, not to the section, so it is taken out before the
        // section is destroyed.
        section.removeChildComponent(page);
    }
}
} // namespace
} // namespace linqora::marrowin
