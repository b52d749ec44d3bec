// The noise and impulse panels' columns, both ways, the impulse's polarity
// buttons and their layouts.

#include "models/torvasse/editor/machine-panels/NoisePanels.h"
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
using editor_components::testing::clickAt;
using editor_components::testing::RecordingRunner;
using NoisePanelTest = MachinePanelFixture;

// Drives the noise and impulse panels from both ends: a control moved by the user must store the
// right number, and a stored number must show on the right control. The panels come from make(). A
// stored number reaches them either by a direct call of valueChanged or by being set on the data
// object, followed by tick(). Other tests check bounds at several widths, which parameter a right
// click opens the menu for, and which class and watched list each machine gets.
constexpr int kNoise = NoiseGenPanel::kMachine;
constexpr int kImpulse = ImpulsePanel::kMachine;

TEST_F(NoisePanelTest, EachKnobSendsItsMappingAndShowsTheUnitsValue)
{
    // A row holds machine, column, name and identifier, then the user's value, the number it
    // stores, a number from the unit and what the knob shows for it. Plain knobs store the value
    // times 256, so 127 gives 32512, and show the high byte, so 0x407F shows 64. Sweep Depth is
    // centred on 64: -64 stores 0, 0 stores 64 * 256 = 16384, and 32512 shows 127 - 64 = 63.
    const ControlCase cases[] = {
        {kNoise, 0, "LP Frequency", &Sound_NoiseGenLPFreq, 127.0, 32512, 0x407F, 64.0},
        {kNoise, 1, "LP Resonance", &Sound_NoiseGenLPReso, 0.0, 0, 0x7F00, 127.0},
        {kNoise, 2, "Attack Time", &Sound_NoiseGenAttackTime, 64.0, 0x4000, 0x0100, 1.0},
        {kNoise, 3, "Decay Time", &Sound_NoiseGenDecayTime, 1.0, 0x0100, 0, 0.0},
        {kNoise, 4, "HP Frequency", &Sound_NoiseGenHPFreq, 100.0, 0x6400, 0x2A00, 42.0},
        {kNoise, 5, "Sweep Depth", &Sound_NoiseGenSweepDepth, 0.0, 16384, 16384, 0.0},
        {kNoise, 5, "Sweep Depth", &Sound_NoiseGenSweepDepth, -64.0, 0, 32512, 63.0},
        {kNoise, 6, "Sweep Time", &Sound_NoiseGenSweepTime, 127.0, 32512, 0x0300, 3.0},
        {kNoise, 7, "Level", &Sound_NoiseGenLevel, 2.0, 0x0200, 0x7F00, 127.0},
        {kImpulse, 0, "Attack Time", &Sound_ImpulseAttackTime, 127.0, 32512, 0x407F, 64.0},
        {kImpulse, 1, "Decay Time", &Sound_ImpulseDecayTime, 64.0, 0x4000, 0, 0.0},
        {kImpulse, 3, "Level", &Sound_ImpulseLevel, 0.0, 0, 0x6400, 100.0},
    };
    expectRoundTrips(cases);
}

TEST_F(NoisePanelTest, NoiseKnobsFillTheEightColumns)
{
    auto panel = make(kNoise);
    // An eighth of 400 makes each column 50 wide, so column 5 starts at x 250.
    panel->setSize(400, 90);
    const char* names[] = {"LP Freq", "LP Reso", "Attack Time", "Decay Time",
                           "HP Freq", "Sweep Depth", "Sweep Time", "Level"};
    for (size_t i = 0; i < 8; ++i)
    {
        EXPECT_EQ(panel->getCaption(i)->getBounds(), juce::Rectangle<int>(50 * static_cast<int>(i), 0, 50, 20)) << i;
        EXPECT_EQ(panel->getControl(i)->getBounds(), juce::Rectangle<int>(50 * static_cast<int>(i), 20, 50, 54)) << i;
    }
    // These are the three columns whose names here are shorter than in the table above, such as LP
    // Freq for LP Frequency.
    for (size_t i : {0u, 1u, 4u})
        EXPECT_EQ(panel->getControl(i)->getName(), names[i]) << i;
    // The pointer form of the cast yields null for another knob class, so a mismatch fails here
    // without throwing.
    EXPECT_NE(dynamic_cast<widgets::DuodirectionalKnob*>(panel->getControl(5)), nullptr) << "Sweep Depth";
}

TEST_F(NoisePanelTest, ImpulsePolarityBothWays)
{
    auto panel = make(kImpulse);
    // The unchecked cast relies on make() building an ImpulsePanel for this machine, which the
    // last test in the file verifies.
    auto& impulse = static_cast<ImpulsePanel&>(*panel);
    PolarityComponent& polarity = impulse.polarity;
    const juce::String tip = "Sets the polarity, positive or negative.";
    ASSERT_EQ(polarity.getNumButtons(), 2u);
    EXPECT_EQ(polarity.getButton(0).getButtonText(), "4");
    EXPECT_EQ(polarity.getButton(1).getButtonText(), "5");
    EXPECT_EQ(polarity.getSelectedIndex(), 0) << "positive until the first value";
    EXPECT_EQ(panel->getCaption(2)->getTooltip(), tip);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(polarity.getButton(i).getTooltip(), tip);

    tick();
    // The high byte picks the button and is held to 0..1: 255 still gives 0, 256 gives 1, 1024
    // would give 4 and stays at 1, and -256 stays at 0. Ending on 0 leaves the next step a real
    // change to make.
    for (auto [stored, shown] : {std::pair{0, 0}, std::pair{255, 0}, std::pair{256, 1}, std::pair{1024, 1},
                                 std::pair{512, 1}, std::pair{-256, 0}})
    {
        panel->valueChanged(panel->getDataObject(), Sound_ImpulsePolarity, stored);
        EXPECT_EQ(polarity.getSelectedIndex(), shown) << stored;
        EXPECT_EQ(polarity.getButton(0).getToggleState(), shown == 0) << stored;
        EXPECT_EQ(polarity.getButton(1).getToggleState(), shown == 1) << stored;
    }
    // This takes the longer way, through the data object, and the selection is read after the
    // tick.
    panel->getDataObject()->setValueFromMachine(Sound_ImpulsePolarity, 256, false);
    tick();
    EXPECT_EQ(polarity.getSelectedIndex(), 1);
    EXPECT_EQ(value(*panel, Sound_ImpulsePolarity), 256) << "a refresh sends nothing back";

    // In JUCE triggerClick posts a message instead of clicking at once, so the stored value must
    // be awaited. Button 1 is selected at this point, so clicking button 0 first makes both waits
    // depend on a real change, 256 to 0 and back.
    polarity.getButton(0).triggerClick();
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return value(*panel, Sound_ImpulsePolarity) == 0; }));
    polarity.getButton(1).triggerClick();
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return value(*panel, Sound_ImpulsePolarity) == 256; }));
    EXPECT_TRUE(polarity.getButton(1).getToggleState());
    EXPECT_FALSE(polarity.getButton(0).getToggleState());
}

TEST_F(NoisePanelTest, ImpulsePolarityIsCentredAtItsOwnSize)
{
    auto panel = make(kImpulse);
    auto& polarity = static_cast<ImpulsePanel&>(*panel).polarity;
    // The column spans x 200..300, so a polarity 70 wide starts at 250 - 35 = 215.
    EXPECT_EQ(polarity.getBounds(), juce::Rectangle<int>(215, 26, 70, 26));
    EXPECT_EQ(polarity.getButton(0).getBounds(), juce::Rectangle<int>(1, 1, 33, 24));
    EXPECT_EQ(polarity.getButton(1).getBounds(), juce::Rectangle<int>(36, 1, 33, 24));
    EXPECT_EQ(panel->getCaption(2)->getBounds(), juce::Rectangle<int>(200, 0, 100, 20));
    EXPECT_EQ(panel->getTable().columns.size(), 4u);
    panel->setSize(400, 90);
    // Now the column is 100..150 and its centre 125, which puts the left edge at 90, inside the
    // column before it.
    EXPECT_EQ(polarity.getBounds(), juce::Rectangle<int>(90, 26, 70, 26));
    panel->setSize(0, 0);
    // With no width the centre is 0 and half of 70 lies to the left of it; the component keeps its
    // size.
    EXPECT_EQ(polarity.getBounds(), juce::Rectangle<int>(-35, 26, 70, 26));
}

// Where the polarity reaches into a knob's column, the column first in the
// row wins.
TEST_F(NoisePanelTest, ImpulseRightClickWhereThePolarityOverlapsAKnob)
{
    RecordingRunner runner;
    editor_components::ScopedMenuRunner scoped(runner);
    auto panel = make(kImpulse);
    panel->setSize(400, 90);
    tick();
    // The polarity spans x 90..160. At 95 it lies over Decay Time's column, 50..100, which comes
    // first; at 155 it lies over Level's, 150..200, which comes after the polarity's own.
    for (auto [x, id] : {std::pair{95, &Sound_ImpulseDecayTime}, std::pair{155, &Sound_ImpulsePolarity}})
    {
        const juce::Point<int> at(x, 40);
        auto* target = panel->getComponentAt(at);
        ASSERT_NE(target, nullptr);
        runner.shown = 0;
        // The event is given in the coordinates of the component under the point, so the panel has
        // to map it back to find the column.
        panel->mouseDown(clickAt(*target, target->getLocalPoint(panel.get(), at), juce::ModifierKeys::rightButtonModifier));
        ASSERT_EQ(runner.shown, 1) << x;
        EXPECT_EQ(panel->getPopupMenu().getParameterName(), *id) << x;
        runner.answer(0);
    }
}

// The factory builds each machine's own class, which watches the machine's
// list in this order.
TEST_F(NoisePanelTest, EachMachineHasItsClassWatchingItsList)
{
    struct Built
    {
        int machine;
        // A std::type_info cannot be copied, so the row refers to it; typeid objects last until
        // the program ends.
        const std::type_info& type;
        std::vector<juce::Identifier> watched;
    };
    const Built built[] = {
        {kNoise, typeid(NoiseGenPanel),
         {Sound_NoiseGenLevel, Sound_NoiseGenLPFreq, Sound_NoiseGenDecayTime, Sound_NoiseGenHPFreq,
          Sound_NoiseGenLPReso, Sound_NoiseGenAttackTime, Sound_NoiseGenSweepDepth, Sound_NoiseGenSweepTime}},
        {kImpulse, typeid(ImpulsePanel),
         {Sound_ImpulseLevel, Sound_ImpulseAttackTime, Sound_ImpulseDecayTime, Sound_ImpulsePolarity}},
    };
    for (const auto& b : built)
    {
        auto panel = make(b.machine);
        // The pointer must be known to be set before typeid dereferences it to get the dynamic
        // type.
        ASSERT_NE(panel, nullptr) << b.machine;
        EXPECT_EQ(typeid(*panel), b.type) << b.machine;
        EXPECT_EQ(panel->getWatchedIds(), b.watched) << b.machine;
    }
}
} // namespace
} // namespace linqora::torvasse::testing
