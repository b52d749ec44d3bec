// The tom panels' columns, both ways, BT Classic's four-position Snap, XT
// Classic's knob colours and their layouts.

#include "models/torvasse/editor/machine-panels/TomPanels.h"
#include "models/torvasse/editor/machine-panels/tests/MachinePanelTesting.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

namespace linqora::torvasse::testing
{
namespace
{
using TomPanelTest = MachinePanelFixture;

// Checks the two tom panels, one with six columns and one with eight, for mappings both ways,
// bounds, class and watched list. Snap gets a test of its own because it has four positions, and
// the second panel gets one for knob colours, which it takes when it is built and keeps after the
// look-and-feel changes. Tests that call valueChanged directly first run tick() on the new panel,
// then read the knobs at once.
constexpr int kBt = BassTomClassicPanel::kMachine;
constexpr int kXt = TomClassicPanel::kMachine;

TEST_F(TomPanelTest, EachKnobSendsItsMappingAndShowsTheUnitsValue)
{
    // Tune and Noise Tone are centred: 63 stores (63 + 64) * 256 = 32512, and a stored 0 shows
    // -64. Snap uses the plain mapping over a short range, so 3 stores 768 and 512 shows 2.
    const ControlCase cases[] = {
        {kBt, 0, "Tune", &Sound_BtClassicTune, 63.0, 32512, 16384, 0.0},
        {kBt, 0, "Tune", &Sound_BtClassicTune, -64.0, 0, 0, -64.0},
        {kBt, 1, "Sweep Depth", &Sound_BtClassicSweepDepth, 127.0, 32512, 0x407F, 64.0},
        {kBt, 2, "Decay Time", &Sound_BtClassicDecayTime, 64.0, 0x4000, 0x0100, 1.0},
        {kBt, 3, "Snap", &Sound_BtClassicSnap, 3.0, 768, 512, 2.0},
        {kBt, 4, "Noise", &Sound_BtClassicNoiseLevel, 1.0, 0x0100, 0x7F00, 127.0},
        {kBt, 5, "Level", &Sound_BtClassicLevel, 100.0, 0x6400, 0, 0.0},
        {kXt, 0, "Tune", &Sound_XtClassicTune, 63.0, 32512, 0, -64.0},
        {kXt, 1, "Sweep Time", &Sound_XtClassicSweepTime, 127.0, 32512, 0x2A00, 42.0},
        {kXt, 2, "Sweep Depth", &Sound_XtClassicSweepDepth, 5.0, 0x0500, 0x407F, 64.0},
        {kXt, 3, "Decay Time", &Sound_XyClassicDecayTime, 64.0, 0x4000, 0x7F00, 127.0},
        {kXt, 4, "Noise Tone", &Sound_XtClassicNoiseTone, -64.0, 0, 16384, 0.0},
        {kXt, 5, "Noise Decay", &Sound_XtClassicNoiseDecay, 2.0, 0x0200, 0x0300, 3.0},
        {kXt, 6, "Noise", &Sound_XtClassicNoiseLevel, 0.0, 0, 0x1000, 16.0},
        {kXt, 7, "Level", &Sound_XtClassicLevel, 127.0, 32512, 0x6400, 100.0},
    };
    expectRoundTrips(cases);
}

TEST_F(TomPanelTest, BtSnapHasFourPositions)
{
    auto panel = make(kBt);
    tick();
    auto& snap = *panel->getControl(3);
    EXPECT_EQ(snap.getMinimum(), 0.0);
    EXPECT_EQ(snap.getMaximum(), 3.0);
    EXPECT_EQ(snap.getInterval(), 1.0);
    for (int position = 0; position <= 3; ++position)
    {
        SCOPED_TRACE(position);
        // A JUCE slider notifies its listeners when its value changes, so the knob is first moved
        // elsewhere silently. Without this step, setting a position it already had would send
        // nothing.
        snap.setValue(position == 0 ? 3.0 : 0.0, juce::dontSendNotification);
        snap.setValue(position, juce::sendNotificationSync);
        EXPECT_EQ(value(*panel, Sound_BtClassicSnap), position * 256);
        // The same trick in the other direction: a different stored number moves the knob away, so
        // the check below cannot pass on the position left by the user's turn.
        panel->valueChanged(panel->getDataObject(), Sound_BtClassicSnap, position == 0 ? 768 : 0);
        panel->valueChanged(panel->getDataObject(), Sound_BtClassicSnap, position * 256);
        EXPECT_EQ(snap.getValue(), position);
    }
    // Past the knob's four positions a stored value shows the last one, and
    // the knob cannot be turned beyond either end.
    panel->valueChanged(panel->getDataObject(), Sound_BtClassicSnap, 1024);
    // A stored 1024 stands for 1024 / 256 = 4, one past the last position.
    EXPECT_EQ(snap.getValue(), 3.0);
    snap.setValue(5.0, juce::sendNotificationSync);
    EXPECT_EQ(snap.getValue(), 3.0);
    snap.setValue(-1.0, juce::sendNotificationSync);
    EXPECT_EQ(snap.getValue(), 0.0);
    // The loop last sent 768 for position 3, so this 0 shows that the turn to -1 was sent as the
    // lowest position.
    EXPECT_EQ(value(*panel, Sound_BtClassicSnap), 0);
}

TEST_F(TomPanelTest, AValueOfAnotherMachineMovesNoKnob)
{
    auto panel = make(kXt);
    tick();
    // The positions are recorded after the tick, so that a first refresh is not mistaken for a
    // move.
    std::vector<double> before;
    for (size_t i = 0; i < 8; ++i)
        before.push_back(panel->getControl(i)->getValue());
    // Taken by mistake, these would turn Tune to -64 and Decay Time to 127.
    panel->valueChanged(panel->getDataObject(), Sound_BtClassicTune, 0);
    panel->valueChanged(panel->getDataObject(), Sound_BtClassicDecayTime, 0x7F00);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(panel->getControl(i)->getValue(), before[i]) << i;
    // The panel's own Decay Time must still move, or the test would also pass on a panel that
    // ignores everything: 0x2100 is 33 * 256.
    panel->valueChanged(panel->getDataObject(), Sound_XyClassicDecayTime, 0x2100);
    EXPECT_EQ(panel->getControl(3)->getValue(), 33.0);
}

TEST_F(TomPanelTest, XtKnobsKeepTheHueColoursTheyWereBuiltWith)
{
    juce::Colour dim;
    juce::Colour bright;
    // Declared outside the block below, so the panels outlive the look-and-feel they are built
    // under.
    std::shared_ptr<TorvasseMachinePanel> xt;
    std::shared_ptr<TorvasseMachinePanel> bt;
    {
        ScopedLook look;
        dim = look.look.getHueColours(TomClassicPanel::kKnobHue).dim;
        bright = look.look.getHueColours(TomClassicPanel::kKnobHue).bright;
        xt = make(kXt);
        bt = make(kBt);
    }
    // Another look-and-feel in force now: the colours stay the copied ones.
    juce::LookAndFeel_V4 other;
    juce::LookAndFeel::setDefaultLookAndFeel(&other);
    // The order matches kKnobColourIds: the first and third ids take the dim colour, the second
    // and fourth the bright one.
    const juce::Colour expected[] = {dim, bright, dim, bright};
    for (size_t column = 0; column < 8; ++column)
        for (size_t i = 0; i < 4; ++i)
        {
            const int id = TomClassicPanel::kKnobColourIds[i];
            // This is true for a colour set on the knob itself. It is needed because findColour
            // alone could also return one from the look-and-feel.
            EXPECT_TRUE(xt->getControl(column)->isColourSpecified(id)) << column << " " << i;
            EXPECT_EQ(xt->getControl(column)->findColour(id), expected[i]) << column << " " << i;
        }
    for (size_t column = 0; column < 6; ++column)
        EXPECT_FALSE(bt->getControl(column)->isColourSpecified(TomClassicPanel::kKnobColourIds[0])) << column;
    // The default must be reset before the local look-and-feel is destroyed at the end of the
    // test. The checks in between do not stop the test when they fail, so this line is reached.
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}

TEST_F(TomPanelTest, EveryKnobInItsColumnUnderItsCaption)
{
    for (auto [machine, columns] : {std::pair{kBt, 6}, std::pair{kXt, 8}})
    {
        auto panel = make(machine);
        // A wrong count ends the test here, before the loop asks for columns that may not exist.
        ASSERT_EQ(panel->getTable().columns.size(), static_cast<size_t>(columns));
        for (size_t i = 0; i < static_cast<size_t>(columns); ++i)
        {
            // A column is an eighth of the 800 pixels on both panels, so the six columns of the
            // first end at x 600.
            const int x = 100 * static_cast<int>(i);
            EXPECT_EQ(panel->getCaption(i)->getBounds(), juce::Rectangle<int>(x, 0, 100, 20)) << machine << " " << i;
            EXPECT_EQ(panel->getControl(i)->getBounds(), juce::Rectangle<int>(x, 20, 100, 54)) << machine << " " << i;
        }
    }
    auto bt = make(kBt);
    EXPECT_EQ(bt->getControl(3)->getBounds(), juce::Rectangle<int>(300, 20, 100, 54)) << "Snap";
    auto xt = make(kXt);
    xt->setSize(803, 90);
    // The division drops the remainder: 803 / 8 = 100, so the last column still ends at 800.
    EXPECT_EQ(xt->getControl(7)->getBounds(), juce::Rectangle<int>(700, 20, 100, 54)) << "3 pixels stay empty";
}

// The factory builds each machine's own class, which watches the machine's
// list in this order.
TEST_F(TomPanelTest, EachMachineHasItsClassWatchingItsList)
{
    struct Built
    {
        int machine;
        const std::type_info& type;
        std::vector<juce::Identifier> watched;
    };
    // The lists are compared as vectors, so order and length count as well. The order is not that
    // of the columns: Level comes first here but is the last knob in the row.
    const Built built[] = {
        {kBt, typeid(BassTomClassicPanel),
         {Sound_BtClassicLevel, Sound_BtClassicTune, Sound_BtClassicDecayTime, Sound_BtClassicNoiseLevel,
          Sound_BtClassicSweepDepth, Sound_BtClassicSnap}},
        {kXt, typeid(TomClassicPanel),
         {Sound_XtClassicLevel, Sound_XtClassicTune, Sound_XyClassicDecayTime, Sound_XtClassicSweepDepth,
          Sound_XtClassicSweepTime, Sound_XtClassicNoiseDecay, Sound_XtClassicNoiseLevel, Sound_XtClassicNoiseTone}},
    };
    for (const auto& b : built)
    {
        auto panel = make(b.machine);
        ASSERT_NE(panel, nullptr) << b.machine;
        EXPECT_EQ(typeid(*panel), b.type) << b.machine;
        EXPECT_EQ(panel->getWatchedIds(), b.watched) << b.machine;
    }
}
} // namespace
} // namespace linqora::torvasse::testing
