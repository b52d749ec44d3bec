// The cymbal, ride and cowbell panels' columns, both ways, the ride's type
// buttons and their layouts.

#include "models/torvasse/editor/machine-panels/CymbalPanels.h"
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
using CymbalPanelTest = MachinePanelFixture;

constexpr int kCy = CymbalClassicPanel::kMachine;
constexpr int kCb = CowbellClassicPanel::kMachine;
constexpr int kCyMetal = CymbalMetallicPanel::kMachine;
constexpr int kCbMetal = CowbellMetallicPanel::kMachine;
constexpr int kRide = CymbalRidePanel::kMachine;

// Returns the indices of all lit buttons in rising order, not just the first, so comparing with a
// list of one fails both when no button is lit and when an old one was left on.
std::vector<int> litButtons(const RideTypeComponent& selector)
{
    std::vector<int> lit;
    for (size_t i = 0; i < selector.getNumButtons(); ++i)
        if (selector.getButton(i).getToggleState())
            lit.push_back(static_cast<int>(i));
    return lit;
}

TEST_F(CymbalPanelTest, EachKnobSendsItsMappingAndShowsTheUnitsValue)
{
    // Two mappings appear here. A knob from 0 to 127 is stored as value * 256. A knob from -64 to
    // 63 is stored as (value + 64) * 256, so -64 is 0, 0 is 16384 and 63 is 32512. Both drop the
    // low byte on the way back: 0x407F shows 64. The ride has no row for column 1, which holds its
    // type buttons instead of a knob.
    const ControlCase cases[] = {
        {kCy, 0, "Tune", &Sound_CyClassicTune, 0.0, 16384, 0, -64.0},
        {kCy, 1, "Tone", &Sound_CyClassicTone, 63.0, 32512, 16384, 0.0},
        {kCy, 2, "Decay Time", &Sound_CyClassicDecay, 127.0, 32512, 0x407F, 64.0},
        {kCy, 3, "Noise Color", &Sound_CyClassicNoiseColor, -64.0, 0, 0x4100, 1.0},
        {kCy, 4, "Level", &Sound_CyClassicLevel, 1.0, 0x0100, 0x7F00, 127.0},
        {kCb, 0, "Tune", &Sound_CbClassicTune, 0.0, 16384, 32512, 63.0},
        {kCb, 1, "Decay Time", &Sound_CbClassicDecayTime, 64.0, 0x4000, 0, 0.0},
        {kCb, 2, "Detune", &Sound_CbClassicDetune, 127.0, 32512, 0x0100, 1.0},
        {kCb, 3, "Pulse Width 1", &Sound_CbClassicDutyCycle1, -64.0, 0, 16384, 0.0},
        {kCb, 4, "Pulse Width 2", &Sound_CbClassicDutyCycle2, 63.0, 32512, 0, -64.0},
        {kCb, 5, "Level", &Sound_CbClassicLevel, 100.0, 0x6400, 0x2A00, 42.0},
        {kCyMetal, 0, "Tune", &Sound_CyMetallicTune, 1.0, 0x4100, 0, -64.0},
        {kCyMetal, 1, "Tone", &Sound_CyMetallicTone, 0.0, 16384, 32512, 63.0},
        {kCyMetal, 2, "Transient Decay", &Sound_CyMetallicTransientDecay, 127.0, 32512, 0x0300, 3.0},
        {kCyMetal, 3, "Decay Time", &Sound_CyMetallicDecayTime, 2.0, 0x0200, 0x7F00, 127.0},
        {kCyMetal, 4, "Level", &Sound_CyMetallicLevel, 64.0, 0x4000, 0x407F, 64.0},
        {kCbMetal, 0, "Tune", &Sound_CbMetallicTune, 63.0, 32512, 16384, 0.0},
        {kCbMetal, 1, "Decay Time", &Sound_CbMetallicDecay, 127.0, 32512, 0x0500, 5.0},
        {kCbMetal, 2, "Detune", &Sound_CbMetallicDetune, 0.0, 0, 0x7F00, 127.0},
        {kCbMetal, 3, "Pulse Width 1", &Sound_CbMetallicDutyCycle1, 0.0, 16384, 0, -64.0},
        {kCbMetal, 4, "Pulse Width 2", &Sound_CbMetallicDutyCycle2, -64.0, 0, 0x4000, 0.0},
        {kCbMetal, 5, "Level", &Sound_CbMetallicLevel, 127.0, 32512, 0x6400, 100.0},
        {kRide, 0, "Tune", &Sound_CyRideTune, 0.0, 16384, 0, -64.0},
        {kRide, 2, "Hit Decay", &Sound_CyRideHitDecay, 127.0, 32512, 0x0100, 1.0},
        {kRide, 3, "Tail Decay", &Sound_CyRideTailDecay, 64.0, 0x4000, 0x7F00, 127.0},
        {kRide, 4, "Component 1", &Sound_CyRideComponent1, 1.0, 0x0100, 0x407F, 64.0},
        {kRide, 5, "Component 2", &Sound_CyRideComponent2, 2.0, 0x0200, 0, 0.0},
        {kRide, 6, "Component 3", &Sound_CyRideComponent3, 3.0, 0x0300, 0x1000, 16.0},
        {kRide, 7, "Level", &Sound_CyRideLevel, 100.0, 0x6400, 0x0200, 2.0},
    };
    expectRoundTrips(cases);
}

// A column is an eighth of the width, 400 / 8 = 50, even when the table has five or six columns.
// The free space stays at the right and the knobs do not spread out.
TEST_F(CymbalPanelTest, ColumnsAt400AndTheWidenedTransientDecayCaption)
{
    for (auto [machine, columns] : {std::pair{kCb, 6}, std::pair{kCbMetal, 6}, std::pair{kCy, 5},
                                    std::pair{kCyMetal, 5}, std::pair{kRide, 8}})
    {
        auto panel = make(machine);
        panel->setSize(400, 90);
        ASSERT_EQ(panel->getTable().columns.size(), static_cast<size_t>(columns)) << machine;
        for (size_t i = 0; i < static_cast<size_t>(columns); ++i)
        {
            // The ride's type column has no knob, so it is skipped here and its layout is checked
            // in the next test.
            if (auto* control = panel->getControl(i))
            {
                EXPECT_EQ(control->getBounds(), juce::Rectangle<int>(50 * static_cast<int>(i), 20, 50, 54))
                    << machine << " " << i;
                EXPECT_EQ(control->getName(), panel->getCaption(i)->getText()) << machine << " " << i;
            }
        }
    }
    auto metal = make(kCyMetal);
    metal->setSize(400, 90);
    EXPECT_EQ(metal->getCaption(2)->getText(), "Transient Decay");
    // The long caption reaches 4 pixels past its column on both sides, 96 to 154, and the knob
    // below and the caption before it stay on the grid. With no width at all the two overhangs
    // remain, which gives -4 and 8.
    EXPECT_EQ(metal->getCaption(2)->getBounds(), juce::Rectangle<int>(96, 0, 58, 20));
    EXPECT_EQ(metal->getControl(2)->getBounds(), juce::Rectangle<int>(100, 20, 50, 54));
    EXPECT_EQ(metal->getCaption(1)->getBounds(), juce::Rectangle<int>(50, 0, 50, 20));
    metal->setSize(0, 0);
    EXPECT_EQ(metal->getCaption(2)->getBounds(), juce::Rectangle<int>(-4, 0, 8, 20));
}

TEST_F(CymbalPanelTest, RideTypeButtonsBothWays)
{
    auto panel = make(kRide);
    auto& ride = static_cast<CymbalRidePanel&>(*panel);
    RideTypeComponent& type = ride.rideType;
    const juce::String tip = "Selects different sets of fundamental oscillator frequencies, as well as different "
                             "inter-oscillator logical interaction.";
    ASSERT_EQ(type.getNumButtons(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(type.getButton(i).getButtonText(), juce::String::charToString(static_cast<char>('A' + i)));
        EXPECT_EQ(type.getButton(i).getTooltip(), tip);
    }
    EXPECT_EQ(panel->getCaption(1)->getText(), "Type");
    EXPECT_EQ(panel->getCaption(1)->getTooltip(), "");
    // Read before the first tick, so this is the state the buttons are built with and not a value
    // from the sound.
    EXPECT_EQ(litButtons(type), std::vector<int>{0}) << "A until the first value";
    EXPECT_EQ(type.getBounds(), juce::Rectangle<int>(100, 22, 100, 64));
    EXPECT_EQ(panel->getCaption(1)->getBounds(), juce::Rectangle<int>(100, 0, 100, 20));

    tick();
    // The high byte picks the button and is held at 3: 1023 is 3 * 256 + 255 and gives 3, 0x500
    // gives 5 and so 3. The closing 256 checks that the selector comes back from the clamped
    // values. The listener is called directly, so the sound's own range does not come into it.
    for (auto [stored, shown] : {std::pair{0, 0}, std::pair{256, 1}, std::pair{512, 2}, std::pair{768, 3},
                                 std::pair{1023, 3}, std::pair{0x500, 3}, std::pair{0x7FF, 3}, std::pair{256, 1}})
    {
        panel->valueChanged(panel->getDataObject(), Sound_CyRideType, stored);
        EXPECT_EQ(type.getSelectedIndex(), shown) << stored;
        EXPECT_EQ(litButtons(type), std::vector<int>{shown}) << stored << ": the button on is the one shown";
    }
    panel->getDataObject()->setValueFromMachine(Sound_CyRideType, 768, false);
    tick();
    EXPECT_EQ(litButtons(type), std::vector<int>{3});
    EXPECT_EQ(value(*panel, Sound_CyRideType), 768) << "a refresh sends nothing back";

    // A click on "C" lights it at once and sends 512 when its message arrives.
    type.getButton(2).triggerClick();
    // The sound held 768 before the click, so 512 can only have come from it. JUCE posts the click
    // as a message, which is why the test pumps until the value arrives.
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return value(*panel, Sound_CyRideType) == 512; }));
    EXPECT_EQ(litButtons(type), std::vector<int>{2});
    // "B" clicked while on sends again.
    panel->valueChanged(panel->getDataObject(), Sound_CyRideType, 256);
    // The panel shows B while the sound is put back to 0 without a tick. A selector that ignored a
    // click on the lit button would leave the 0 there, and the wait would fail.
    panel->getDataObject()->setValueFromMachine(Sound_CyRideType, 0, false);
    type.getButton(1).triggerClick();
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return value(*panel, Sound_CyRideType) == 256; }));
    EXPECT_EQ(litButtons(type), std::vector<int>{1});
}

TEST_F(CymbalPanelTest, RideTypeButtonsShareTheirStrip)
{
    struct Case
    {
        int width, height;
        std::vector<juce::Rectangle<int>> boxes;
    };
    // Each button has a quarter of the width less a pixel on each side: 100 gives cells of 25 and
    // buttons of 23. A half is rounded to the even number, so 62 / 4 = 15.5 gives cells of 16 and
    // leaves the last one 14, while 50 / 4 = 12.5 gives 12 and leaves 2 pixels at the right. Cells
    // are at most 30 high, so buttons stop at 28, and no size goes below 0.
    const Case cases[] = {
        {100, 40, {{1, 1, 23, 28}, {26, 1, 23, 28}, {51, 1, 23, 28}, {76, 1, 23, 28}}},
        {62, 64, {{1, 1, 14, 28}, {17, 1, 14, 28}, {33, 1, 14, 28}, {49, 1, 12, 28}}},
        {62, 20, {{1, 1, 14, 18}, {17, 1, 14, 18}, {33, 1, 14, 18}, {49, 1, 12, 18}}},
        {50, 64, {{1, 1, 10, 28}, {13, 1, 10, 28}, {25, 1, 10, 28}, {37, 1, 10, 28}}},
        {0, 0, {{1, 1, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}}},
    };
    auto panel = make(kRide);
    auto& type = static_cast<CymbalRidePanel&>(*panel).rideType;
    for (const auto& c : cases)
    {
        // Resizes the selector alone, on one panel for all cases, so each case also checks that
        // nothing remains of the size before it.
        type.setSize(c.width, c.height);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(type.getButton(i).getBounds(), c.boxes[i]) << c.width << " x " << c.height << " " << i;
    }
}

// The factory builds each machine's own class, which watches the machine's
// list in this order.
TEST_F(CymbalPanelTest, EachMachineHasItsClassWatchingItsList)
{
    // The type is kept as a reference because std::type_info cannot be copied. The objects that
    // typeid refers to last until the program ends.
    struct Built
    {
        int machine;
        const std::type_info& type;
        std::vector<juce::Identifier> watched;
    };
    const Built built[] = {
        {kCy, typeid(CymbalClassicPanel),
         {Sound_CyClassicLevel, Sound_CyClassicTune, Sound_CyClassicDecay, Sound_CyClassicNoiseColor,
          Sound_CyClassicTone}},
        {kCb, typeid(CowbellClassicPanel),
         {Sound_CbClassicLevel, Sound_CbClassicTune, Sound_CbClassicDecayTime, Sound_CbClassicDetune,
          Sound_CbClassicDutyCycle1, Sound_CbClassicDutyCycle2}},
        {kCyMetal, typeid(CymbalMetallicPanel),
         {Sound_CyMetallicLevel, Sound_CyMetallicTune, Sound_CyMetallicDecayTime, Sound_CyMetallicTone,
          Sound_CyMetallicTransientDecay}},
        {kCbMetal, typeid(CowbellMetallicPanel),
         {Sound_CbMetallicLevel, Sound_CbMetallicTune, Sound_CbMetallicDecay, Sound_CbMetallicDetune,
          Sound_CbMetallicDutyCycle1, Sound_CbMetallicDutyCycle2}},
        {kRide, typeid(CymbalRidePanel),
         {Sound_CyRideLevel, Sound_CyRideTune, Sound_CyRideTailDecay, Sound_CyRideType, Sound_CyRideHitDecay,
          Sound_CyRideComponent1, Sound_CyRideComponent2, Sound_CyRideComponent3}},
    };
    for (const auto& b : built)
    {
        auto panel = make(b.machine);
        // Stops the test on a missing panel, since the next line dereferences it.
        ASSERT_NE(panel, nullptr) << b.machine;
        // With a polymorphic object, typeid gives the class actually built and not the declared
        // one, so a factory that returned a plain base panel would fail here.
        EXPECT_EQ(typeid(*panel), b.type) << b.machine;
        // Vectors compare element by element, so the order counts too. It is the machine list's
        // order, with Level first, and not that of the columns, where Level comes last.
        EXPECT_EQ(panel->getWatchedIds(), b.watched) << b.machine;
    }
}
} // namespace
} // namespace linqora::torvasse::testing
