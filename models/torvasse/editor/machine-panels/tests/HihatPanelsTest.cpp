// The hi-hat panels' columns, both ways, HH Basic's Osc Reset switch and
// widened caption, HH Lab's frequency knobs and their layouts.

#include "models/torvasse/editor/machine-panels/HihatPanels.h"
#include "models/torvasse/editor/machine-panels/tests/MachinePanelTesting.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <linqora/testing/MessagePump.h>

#include <gtest/gtest.h>

#include <typeinfo>

#include <vector>

namespace linqora::torvasse::testing
{
namespace
{
using HihatPanelTest = MachinePanelFixture;

// Machine numbers come from the panel classes themselves, so a renumbered machine carries its
// cases along. They are what make() hands to the factory.
constexpr int kCh = ClosedHihatClassicPanel::kMachine;
constexpr int kOh = OpenHihatClassicPanel::kMachine;
constexpr int kChMetal = ClosedHihatMetallicPanel::kMachine;
constexpr int kOhMetal = OpenHihatMetallicPanel::kMachine;
constexpr int kBasic = HihatBasicPanel::kMachine;
constexpr int kLab = HihatLabPanel::kMachine;

// Covers both directions for every column that has a knob. HH Basic's column 4 is left out,
// because the Osc Reset switch there is no knob and has a test of its own.
TEST_F(HihatPanelTest, EachKnobSendsItsMappingAndShowsTheUnitsValue)
{
    // Each row reads: machine, column, caption, parameter, the value the user sets, what must then
    // be stored, a value stored from the unit and what the knob must then show. Bipolar knobs add
    // 64 and use the high byte, so 63 gives 127 * 256 = 32512 and 16384 shows 64 - 64 = 0. Plain
    // knobs show the high byte alone, so 0x407F shows 64.
    const ControlCase cases[] = {
        {kCh, 0, "Tune", &Sound_ChClassicTune, 63.0, 32512, 16384, 0.0},
        {kCh, 1, "Decay Time", &Sound_ChClassicDecayTime, 127.0, 32512, 0x407F, 64.0},
        {kCh, 2, "Noise Color", &Sound_ChClassicNoiseColor, -64.0, 0, 0, -64.0},
        {kCh, 3, "Level", &Sound_ChClassicLevel, 1.0, 0x0100, 0x7F00, 127.0},
        {kOh, 0, "Tune", &Sound_OhClassicTune, 0.0, 16384, 0, -64.0},
        {kOh, 1, "Decay Time", &Sound_OhClassicDecayTime, 64.0, 0x4000, 0x0100, 1.0},
        {kOh, 2, "Noise Color", &Sound_OhClassicNoiseColor, 63.0, 32512, 16384, 0.0},
        {kOh, 3, "Level", &Sound_OhClassicLevel, 100.0, 0x6400, 0, 0.0},
        {kChMetal, 0, "Tune", &Sound_ChMetallicTune, -1.0, 0x3F00, 0x4100, 1.0},
        {kChMetal, 1, "Decay Time", &Sound_ChMetallicDecayTime, 10.0, 0x0A00, 0x0B00, 11.0},
        {kChMetal, 2, "Level", &Sound_ChMetallicLevel, 127.0, 32512, 0x2000, 32.0},
        {kOhMetal, 0, "Tune", &Sound_OhMetallicTune, 63.0, 32512, 0, -64.0},
        {kOhMetal, 1, "Decay Time", &Sound_OhMetallicDecayTime, 0.0, 0, 0x7F00, 127.0},
        {kOhMetal, 2, "Level", &Sound_OhMetallicLevel, 64.0, 0x4000, 0x0300, 3.0},
        {kBasic, 0, "Tune", &Sound_HhBasicTune, 63.0, 32512, 16384, 0.0},
        {kBasic, 1, "Tone", &Sound_HhBasicTone, -64.0, 0, 16384, 0.0},
        {kBasic, 2, "Transient Decay", &Sound_HhBasicTransientDecay, 20.0, 0x1400, 0x7F00, 127.0},
        {kBasic, 3, "Decay Time", &Sound_HhBasicDecayTime, 127.0, 32512, 0x0100, 1.0},
        {kBasic, 5, "Level", &Sound_HhBasicLevel, 100.0, 0x6400, 0x407F, 64.0},
        // The lab's frequencies are the stored values themselves, truncated.
        {kLab, 0, "Osc. 1 Freq.", &Sound_HhLabTune1, 8000.7, 8000, 1001, 1001.0},
        {kLab, 1, "Osc. 2 Freq.", &Sound_HhLabTune2, 100.99, 100, 32512, 32512.0},
        {kLab, 2, "Osc. 3 Freq.", &Sound_HhLabTune3, 1.0, 1, 0, 0.0},
        {kLab, 3, "Osc. 4 Freq.", &Sound_HhLabTune4, 32512.0, 32512, 440, 440.0},
        {kLab, 4, "Osc. 5 Freq.", &Sound_HhLabTune5, 0.0, 0, 0x1234, 4660.0},
        {kLab, 5, "Osc. 6 Freq.", &Sound_HhLabTune6, 16256.0, 16256, 7, 7.0},
        {kLab, 6, "Decay Time", &Sound_HhLabDecay, 64.0, 0x4000, 0x1234, 18.0},
        {kLab, 7, "Level", &Sound_HhLabLevel, 127.0, 32512, 0x0200, 2.0},
    };
    expectRoundTrips(cases);
}

// The closed and open variants share one layout. The metallic machines have no Noise Color, which
// leaves them three columns.
TEST_F(HihatPanelTest, ClassicDecayAndNoiseColorColumns)
{
    for (int machine : {kCh, kOh})
    {
        auto panel = make(machine);
        EXPECT_EQ(panel->getControl(1)->getBounds(), juce::Rectangle<int>(100, 20, 100, 54)) << machine;
        EXPECT_EQ(panel->getControl(2)->getBounds(), juce::Rectangle<int>(200, 20, 100, 54)) << machine;
        EXPECT_EQ(panel->getTable().columns.size(), 4u);
    }
    for (int machine : {kChMetal, kOhMetal})
        EXPECT_EQ(make(machine)->getTable().columns.size(), 3u) << machine;
}

TEST_F(HihatPanelTest, BasicOscResetIsASwitchOfTwoStoredValues)
{
    auto panel = make(kBasic);
    // The cast relies on the factory building a HihatBasicPanel for this machine, which
    // EachMachineHasItsClassWatchingItsList checks. It is needed because the switch can't be
    // reached through getControl().
    auto& basic = static_cast<HihatBasicPanel&>(*panel);
    tick();
    // The switch is on when the high byte is not zero: 255 >> 8 is 0, so off, while 256 and 0x1FF
    // both give 1, so on. The pair 255 and 256 pins the threshold.
    for (auto [stored, on] : {std::pair{256, true}, std::pair{255, false}, std::pair{32512, true},
                              std::pair{0, false}, std::pair{0x1FF, true}})
    {
        // Calling the listener method directly leaves out the data object and the timer, so this
        // loop checks only the mapping from stored value to switch state.
        panel->valueChanged(panel->getDataObject(), Sound_HhBasicOscReset, stored);
        EXPECT_EQ(basic.oscReset.getToggleState(), on) << stored;
    }
    // From the unit, through the listener: nothing is sent back.
    for (auto [stored, on] : {std::pair{256, true}, std::pair{0, false}})
    {
        panel->getDataObject()->setValueFromMachine(Sound_HhBasicOscReset, stored, false);
        tick();
        EXPECT_EQ(basic.oscReset.getToggleState(), on) << stored;
        EXPECT_EQ(value(*panel, Sound_HhBasicOscReset), stored) << "a refresh sends nothing back";
    }
    // The synchronous notification runs the switch's handler before the call returns, so the
    // stored value can be read on the next line. On is written as 256 and off as 0, whatever other
    // value above 255 the unit may use for on.
    basic.oscReset.setToggleState(true, juce::sendNotificationSync);
    EXPECT_EQ(value(*panel, Sound_HhBasicOscReset), 256);
    basic.oscReset.setToggleState(false, juce::sendNotificationSync);
    EXPECT_EQ(value(*panel, Sound_HhBasicOscReset), 0);
    // A click toggles the switch and sends the new state.
    basic.oscReset.triggerClick();
    // JUCE posts triggerClick() as a message, so nothing has changed when it returns. The queue
    // has to be pumped until the new value is stored, and only then may the toggle state be read
    // or the next click be sent.
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return value(*panel, Sound_HhBasicOscReset) == 256; }));
    EXPECT_TRUE(basic.oscReset.getToggleState());
    basic.oscReset.triggerClick();
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return value(*panel, Sound_HhBasicOscReset) == 0; }));
    EXPECT_FALSE(basic.oscReset.getToggleState());

    EXPECT_TRUE(basic.oscReset.vertical);
    // The button carries no text of its own because the column's caption names it.
    EXPECT_EQ(basic.oscReset.getButtonText(), "");
    EXPECT_EQ(basic.oscReset.getTooltip(), "Activate in order to reset the oscillators for each triggering of the "
                                           "sound, or deactivate to let the oscillators run free. ");
    EXPECT_EQ(panel->getCaption(4)->getText(), "Osc Reset");
    // A column can exist without a knob, so code that walks the columns has to expect null here,
    // as the loops in the next test do.
    EXPECT_EQ(panel->getControl(4), nullptr);

    // Its cell is 32 high; the Transient Decay caption reaches 8 pixels
    // into each neighbour, its knob keeps the plain column.
    EXPECT_EQ(basic.oscReset.getBounds(), juce::Rectangle<int>(400, 20, 100, 32));
    // The column starts at 200 and is 100 wide, so 8 pixels more on each side give x = 192 and a
    // width of 116.
    EXPECT_EQ(panel->getCaption(2)->getBounds(), juce::Rectangle<int>(192, 0, 116, 20));
    EXPECT_EQ(panel->getControl(2)->getBounds(), juce::Rectangle<int>(200, 20, 100, 54));
    EXPECT_EQ(panel->getCaption(2)->getText(), "Transient Decay");
    // The 8 pixels of growth and the fixed heights do not scale with the panel. At no size the
    // column is 0 wide, so the caption runs from -8 with a width of 16, and the switch keeps its
    // height of 32.
    panel->setSize(0, 0);
    EXPECT_EQ(panel->getCaption(2)->getBounds(), juce::Rectangle<int>(-8, 0, 16, 20));
    EXPECT_EQ(basic.oscReset.getBounds(), juce::Rectangle<int>(0, 20, 0, 32));
}

// A watched parameter need not have a column. Values for the two noise parameters must pass
// through the panel without moving a knob.
TEST_F(HihatPanelTest, BasicWatchesTheNoiseParametersWithoutAControl)
{
    auto panel = make(kBasic);
    tick();
    const auto& watched = panel->getWatchedIds();
    // Six columns plus the two noise parameters make eight. The assertion stops the test before
    // entries 6 and 7 are read from a shorter list.
    ASSERT_EQ(watched.size(), 8u);
    EXPECT_EQ(watched[6], Sound_HhBasicNoiseLevel);
    EXPECT_EQ(watched[7], Sound_HhBasicNoiseDecay);
    // The switch's column has no control and gets 0.0 as a filler, so that index i means the same
    // column here and in the comparison below.
    std::vector<double> before;
    for (size_t i = 0; i < panel->getTable().columns.size(); ++i)
        before.push_back(panel->getControl(i) != nullptr ? panel->getControl(i)->getValue() : 0.0);
    // 0x7F00 would show as 127 on a plain knob, so a value applied to the wrong column would stand
    // out.
    panel->valueChanged(panel->getDataObject(), Sound_HhBasicNoiseLevel, 0x7F00);
    panel->valueChanged(panel->getDataObject(), Sound_HhBasicNoiseDecay, 0x7F00);
    for (size_t i = 0; i < before.size(); ++i)
    {
        if (panel->getControl(i) != nullptr)
        {
            EXPECT_EQ(panel->getControl(i)->getValue(), before[i]) << i;
        }
    }
}

// Three units meet here: the knob's value is the stored value, the label shows half of it, and a
// number typed into the label is doubled before it is stored.
TEST_F(HihatPanelTest, LabFrequenciesShowHalfTheStoredValueAndTakeShownUnits)
{
    auto panel = make(kLab);
    tick();
    for (size_t i = 0; i < 6; ++i)
    {
        // This assertion also covers the static_cast to FrequencyKnob further down, which would be
        // undefined for another type.
        ASSERT_NE(dynamic_cast<HihatLabCommonPanel::FrequencyKnob*>(panel->getControl(i)), nullptr) << i;
        EXPECT_EQ(panel->getControl(i)->getMinimum(), 0.0);
        EXPECT_EQ(panel->getControl(i)->getMaximum(), 32512.0);
        // An interval of 0 makes a JUCE slider continuous, so the knob itself can hold a fraction.
        // The fraction is dropped on storing, as 8000.7 becomes 8000 in the round trips above.
        EXPECT_EQ(panel->getControl(i)->getInterval(), 0.0);
        EXPECT_EQ(panel->getControl(i)->getBounds(), juce::Rectangle<int>(100 * static_cast<int>(i), 20, 100, 57));
    }
    // Decay Time and Level are ordinary knobs, 54 high, where the frequency knobs take 57.
    EXPECT_EQ(panel->getControl(6)->getBounds().getHeight(), 54);
    EXPECT_EQ(panel->getControl(7)->getBounds().getHeight(), 54);

    auto& third = static_cast<HihatLabCommonPanel::FrequencyKnob&>(*panel->getControl(2));
    // The half is a whole number rounded down: 1001 shows 500, and 0x1234, which is 4660, shows
    // 2330.
    for (auto [stored, text] : {std::pair{1001, "500"}, std::pair{0, "0"}, std::pair{0x1234, "2330"}})
    {
        panel->getDataObject()->setValueFromMachine(Sound_HhLabTune3, stored, false);
        tick();
        EXPECT_EQ(third.highResLabel.getText(), text) << stored;
    }
    // Typed 440 is stored as 880. The doubled value is held to the knob's range: 20000 would give
    // 40000 and ends at 32512, and -5 ends at 0.
    for (auto [typed, stored] : {std::pair{"440", 880}, std::pair{"500", 1000}, std::pair{"20000", 32512},
                                 std::pair{"-5", 0}})
    {
        third.highResLabel.setText(typed, juce::sendNotificationSync);
        EXPECT_EQ(value(*panel, Sound_HhLabTune3), stored) << typed;
        EXPECT_DOUBLE_EQ(third.getValue(), stored) << typed;
    }

    // A value of the third oscillator moves only its knob; one of another
    // machine moves none.
    std::vector<double> before;
    // Taken after the typing above, so the third knob stands at 0 here and its move to 1234 is a
    // real change.
    for (size_t i = 0; i < 8; ++i)
        before.push_back(panel->getControl(i)->getValue());
    panel->valueChanged(panel->getDataObject(), Sound_HhLabTune3, 1234);
    panel->valueChanged(panel->getDataObject(), Sound_ChClassicTune, 0);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(panel->getControl(i)->getValue(), i == 2 ? 1234.0 : before[i]) << i;
    // The label follows the listener call as well: 1234 / 2 = 617.
    EXPECT_EQ(third.highResLabel.getText(), "617");
}

// The common panel names no parameter: it edits whatever it is given, and
// watches the list it is given.
TEST_F(HihatPanelTest, LabCommonPanelUsesTheIdentifiersItIsGiven)
{
    // The panel receives the list by address, so the list is declared first and outlives the
    // panel.
    const auto ids = Torvasse::getMachineParameterIds(kLab);
    // The six frequencies are passed in reverse, so column 0 has to edit Tune6 and column 5 Tune1.
    // A panel with identifiers of its own would fail the checks below.
    HihatLabCommonPanel panel(*rig.processor, 9, menuOf(9), &ids, Sound_HhLabLevel, Sound_HhLabDecay,
                              Sound_HhLabTune6, Sound_HhLabTune5, Sound_HhLabTune4, Sound_HhLabTune3,
                              Sound_HhLabTune2, Sound_HhLabTune1);
    // This panel is built directly and not by make(), so the test has to give it its size.
    panel.setSize(800, 200);
    tick();
    EXPECT_EQ(panel.getWatchedIds(), ids);
    EXPECT_EQ(panel.getTable().machineType, kLab);
    EXPECT_EQ(panel.getDataObject(), &kit.getSound(9));
    panel.getControl(0)->setValue(1234.0, juce::sendNotificationSync);
    EXPECT_EQ(value(panel, Sound_HhLabTune6), 1234);
    panel.getDataObject()->setValueFromMachine(Sound_HhLabTune1, 700, false);
    tick();
    EXPECT_DOUBLE_EQ(panel.getControl(5)->getValue(), 700.0);
    // The caption belongs to the position and not to the parameter: the sixth column says "Osc. 6
    // Freq." although it edits Tune1 here.
    EXPECT_EQ(panel.getCaption(5)->getText(), "Osc. 6 Freq.");
}

// The factory builds each machine's own class, which watches the machine's
// list in this order.
TEST_F(HihatPanelTest, EachMachineHasItsClassWatchingItsList)
{
    // The type is held by reference because std::type_info cannot be copied; the objects typeid
    // yields live until the program ends.
    struct Built
    {
        int machine;
        const std::type_info& type;
        std::vector<juce::Identifier> watched;
    };
    // The watched order is not the column order: Level comes first in each list but is the last
    // column. The lists are compared whole, so a changed order fails too.
    const Built built[] = {
        {kCh, typeid(ClosedHihatClassicPanel),
         {Sound_ChClassicLevel, Sound_ChClassicTune, Sound_ChClassicDecayTime, Sound_ChClassicNoiseColor}},
        {kOh, typeid(OpenHihatClassicPanel),
         {Sound_OhClassicLevel, Sound_OhClassicTune, Sound_OhClassicDecayTime, Sound_OhClassicNoiseColor}},
        {kChMetal, typeid(ClosedHihatMetallicPanel),
         {Sound_ChMetallicLevel, Sound_ChMetallicTune, Sound_ChMetallicDecayTime}},
        {kOhMetal, typeid(OpenHihatMetallicPanel),
         {Sound_OhMetallicLevel, Sound_OhMetallicTune, Sound_OhMetallicDecayTime}},
        {kBasic, typeid(HihatBasicPanel),
         {Sound_HhBasicLevel, Sound_HhBasicTune, Sound_HhBasicDecayTime, Sound_HhBasicTone,
          Sound_HhBasicTransientDecay, Sound_HhBasicOscReset, Sound_HhBasicNoiseLevel, Sound_HhBasicNoiseDecay}},
        {kLab, typeid(HihatLabPanel),
         {Sound_HhLabLevel, Sound_HhLabTune1, Sound_HhLabDecay, Sound_HhLabTune2, Sound_HhLabTune3, Sound_HhLabTune4,
          Sound_HhLabTune5, Sound_HhLabTune6}},
    };
    for (const auto& b : built)
    {
        auto panel = make(b.machine);
        // Has to stop the test here, since the next lines dereference the panel.
        ASSERT_NE(panel, nullptr) << b.machine;
        // Applied to the object, typeid gives its dynamic type and matches that class exactly. A
        // base class or a further derived class would not pass, as it could with dynamic_cast.
        EXPECT_EQ(typeid(*panel), b.type) << b.machine;
        EXPECT_EQ(panel->getWatchedIds(), b.watched) << b.machine;
    }
}
} // namespace
} // namespace linqora::torvasse::testing
