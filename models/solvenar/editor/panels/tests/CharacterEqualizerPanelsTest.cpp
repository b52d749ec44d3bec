// The character and equalizer panels: circuit choice both ways, the knobs'
// writes and echoes, which knobs show live modulation, the equalizer graph's
// raw values and circuit, both layouts and pictures.

#include "models/solvenar/editor/panels/CharacterPanel.h"
#include "models/solvenar/editor/panels/EqualizerPanel.h"
#include "models/solvenar/editor/panels/tests/PanelTesting.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <optional>

namespace linqora::solvenar
{
namespace
{
// Runs a character panel and an equalizer panel against one rig, so both look at the same
// processor and the same sound. Values travel two ways: a control changed in a test must end up
// scaled in the sound, and a value fed through the rig must appear on the controls without being
// stored again in rounded form. The fixture binds, colours and sizes both panels before it ticks
// the rig, and the tests start from that state. Results are read from the sound's stored raw value
// or straight from the widgets' own state.
struct PresetPanels : ::testing::Test
{
    // Declared first, so it is built before the two panels and destroyed after them.
    testing::ScopedLookAndFeel lookAndFeel;
    testing::SolvenarRig rig;
    CharacterPanel character{*rig.processor, rig.sound()};
    EqualizerPanel equalizer{*rig.processor, rig.sound()};

    PresetPanels()
    {
        character.bindParameters();
        character.setHue(13);
        character.setBounds(0, 0, 542, 196);
        equalizer.bindParameters();
        equalizer.setHue(10);
        equalizer.setBounds(0, 0, 142, 196);
        rig.tick();
    }
    Solvenar::Sound& sound() { return rig.sound(); }
    std::optional<int> stored(const juce::Identifier& id) { return testing::SolvenarRig::stored(sound(), id); }
    // Gives the index of the first button that is on, or -1 when none is, so a test can tell "no
    // button" from circuit 0.
    int onButton()
    {
        for (size_t i = 0; i < character.characterKnob.buttons.size(); ++i)
            if (character.characterKnob.buttons[i]->getToggleState())
                return static_cast<int>(i);
        return -1;
    }
};

TEST_F(PresetPanels, TheCircuitFollowsTheUnitAndAChoiceWritesItsIndex)
{
    // The raw word comes from scaleValue, so the test speaks in circuit numbers: circuit 5 goes in
    // scaled and must light button 5.
    rig.fromUnit(sound(), Preset_DistCircuitSelect, sound().scaleValue(Preset_DistCircuitSelect, 5));
    EXPECT_EQ(onButton(), 5);
    EXPECT_EQ(equalizer.graph.getCircuitModel().circuitType, 5) << "the equalizer follows the circuit";
    // A circuit past the buttons changes nothing on screen.
    character.valueChanged(&sound(), Preset_DistCircuitSelect, sound().scaleValue(Preset_DistCircuitSelect, 8));
    EXPECT_EQ(onButton(), 5);

    character.characterKnob.buttons[2]->triggerClick();
    // JUCE delivers triggerClick as a queued message, so the stored value would still be the old
    // one if it were read before this.
    testsupport::deliverQueuedMessages();
    EXPECT_EQ(sound().unscaleValue(Preset_DistCircuitSelect, *stored(Preset_DistCircuitSelect)), 2);

    for (auto& button : character.characterKnob.buttons)
        button->setToggleState(false, juce::dontSendNotification);
    // Circuit 6 is stored first, so that the 0 expected at the end can come only from the callback
    // and not from an earlier value.
    rig.fromUnit(sound(), Preset_DistCircuitSelect, sound().scaleValue(Preset_DistCircuitSelect, 6));
    // Whatever the incoming circuit lit is cleared again, without notification so that the
    // clearing itself writes nothing.
    for (auto& button : character.characterKnob.buttons)
        button->setToggleState(false, juce::dontSendNotification);
    character.changeListenerCallback(&character.characterKnob);
    EXPECT_EQ(sound().unscaleValue(Preset_DistCircuitSelect, *stored(Preset_DistCircuitSelect)), 0)
        << "no button on writes circuit 0";
}

TEST_F(PresetPanels, KnobsWriteScaledValuesAndShowTheUnitsWithoutWritingBack)
{
    struct Case
    {
        widgets::BaseKnob& knob;
        juce::Identifier id;
        double turnedTo;
    };
    for (const auto& c : {Case{character.driveKnob, Preset_DistDrive, 0x3000},
                          Case{character.volumeKnob, Preset_DistPresetVolume, 90},
                          Case{equalizer.highKnob, Preset_EqualizerHigh, -2000}})
    {
        SCOPED_TRACE(c.id.toString());
        // The synchronous notification runs the knob's listeners before setValue returns, so the
        // stored value can be read on the next line.
        c.knob.setValue(c.turnedTo, juce::sendNotificationSync);
        EXPECT_EQ(stored(c.id), sound().scaleDoubleValue(c.id, c.turnedTo));
    }
    // A raw volume between two steps: an echo would round it to a step.
    rig.fromUnit(sound(), Preset_DistPresetVolume, 0x5A00 + 100);
    // The raw word is 90 * 256 + 100 = 23140. The knob shows its unscaled value while the sound
    // must keep the full 23140.
    EXPECT_EQ(character.volumeKnob.getValue(), sound().unscaleValue(Preset_DistPresetVolume, 0x5A00 + 100));
    EXPECT_EQ(stored(Preset_DistPresetVolume), 0x5A00 + 100);
}

TEST_F(PresetPanels, TheVolumeKnobNeverShowsModulation)
{
    // Volume gets a modulation value too, twice that of drive, so its ring staying at 0 is not due
    // to a lack of data.
    rig.feedFrame({{rig.deviceNumberOf(Preset_DistPresetVolume), 16384}, {rig.deviceNumberOf(Preset_DistDrive), 8192}});
    character.timerCallback();
    EXPECT_FLOAT_EQ(character.driveKnob.modulationValues[1], 8192.0f / 32767.0f);
    EXPECT_EQ(character.volumeKnob.modulationValues[1], 0.0f);
}

TEST_F(PresetPanels, TheLowKnobGivesTheGraphItsValuePlusTheCentre)
{
    // The knob is signed around 0 and the graph counts from 0, so 16384 is added: -16384 becomes 0
    // and 8000 becomes 24384.
    for (const auto& [knob, raw] : {std::pair{-16384, 0}, std::pair{0, 16384}, std::pair{8000, 24384}})
    {
        equalizer.lowKnob.setValue(knob, juce::sendNotificationSync);
        EXPECT_EQ(equalizer.graph.getCircuitModel().lowValue, raw) << knob;
    }
    rig.fromUnit(sound(), Preset_EqualizerHigh, 20000);
    EXPECT_EQ(equalizer.graph.getCircuitModel().highValue, 20000) << "the raw value from the unit";
}

TEST_F(PresetPanels, LayoutsAtTheirPageSizes)
{
    // A = 526: the character knob 398 wide, the knob columns at 414 and 474.
    EXPECT_EQ(character.characterKnob.getBounds(), juce::Rectangle<int>(8, 8, 398, 180));
    EXPECT_EQ(character.driveKnob.getBounds(), juce::Rectangle<int>(414, 24, 60, 55));
    // The label is wider than its knob and shares its centre: 470 + 34 and 474 + 30 are both 504.
    EXPECT_EQ(character.volumeLabel.getBounds(), juce::Rectangle<int>(470, 8, 68, 16));
    EXPECT_EQ(character.volumeKnob.getBounds(), juce::Rectangle<int>(474, 24, 60, 55));
    EXPECT_EQ(character.wetLevelKnob.getBounds(), juce::Rectangle<int>(414, 104, 60, 55));
    EXPECT_EQ(character.dryWetKnob.getBounds(), juce::Rectangle<int>(474, 104, 60, 55));

    EXPECT_EQ(equalizer.lowKnob.getBounds(), juce::Rectangle<int>(8, 24, 60, 54));
    EXPECT_EQ(equalizer.highKnob.getBounds(), juce::Rectangle<int>(74, 24, 60, 54));
    // The 180 px inside the margins split into two halves of 90. The lower one starts at 98, and 8
    // px off each side leaves the graph 74 px from 106.
    EXPECT_EQ(equalizer.graph.getBounds(), juce::Rectangle<int>(16, 106, 110, 74));
    // 80 px high: a 32 px knob row, the low knob 16 px, the high one 54.
    equalizer.setBounds(0, 0, 142, 80);
    // Of the 32 px row the label takes 16, which leaves 16 for the low knob. The high knob keeps
    // its 54 px and does not shrink with the row.
    EXPECT_EQ(equalizer.lowKnob.getHeight(), 16);
    EXPECT_EQ(equalizer.highKnob.getHeight(), 54);
    EXPECT_EQ(equalizer.graph.getBounds(), juce::Rectangle<int>(16, 48, 110, 16));
}

TEST_F(PresetPanels, PicturesShowTheirHuePlates)
{
    testsupport::writeAndCheckPicture(character, testing::pictureFolder(), "character-panel.png");
    const auto picture = testsupport::writeAndCheckPicture(equalizer, testing::pictureFolder(), "equalizer-panel.png");
    const auto g = equalizer.graph.getBounds();
    // Four pixels up and left of the graph is inside its 8 px inset, where the plate shows and the
    // graph does not cover it.
    EXPECT_EQ(testing::pixelAt(picture, g.getX() - 4, g.getY() - 4), lookAndFeel.lookAndFeel.getHueColours(10).dark);
}
} // namespace
} // namespace linqora::solvenar
