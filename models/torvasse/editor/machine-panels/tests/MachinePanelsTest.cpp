// The machinery every Torvasse machine panel shares, checked on each panel
// the factory builds: the data object of its track, the watched list, the
// double-click defaults, the right-click menu of each control, the change
// highlight, sizes down to nothing and a picture of each.

#include "models/torvasse/editor/machine-panels/tests/MachinePanelTesting.h"

#include "models/torvasse/model/data/MachineTable.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace linqora::torvasse::testing
{
namespace
{
using editor_components::isHighResKnob;
using editor_components::isTune;
using editor_components::testing::clickAt;
using editor_components::testing::RecordingRunner;

// Adds the expected mapping between stored and shown values to the shared fixture, chosen by the
// column's kind. The tests compare the knobs with it, so a new kind of column with another mapping
// needs a branch in both functions.
struct TorvasseMachinePanelTest : MachinePanelFixture
{
    // The control's value for a stored value, by the column's mapping.
    static double shownFor(ControlKind kind, int stored)
    {
        // Tune knobs use the full stored resolution around a centre of 0x4000: 0x4000 shows 0 and
        // 0x4001 shows 1.
        if (isTune(kind))
            return stored - 0x4000;
        if (kind == ControlKind::highRes)
            return stored;
        // The high byte, moved down by 64: 0 shows -64, 0x4000 shows 0 and 0x7F00 shows 63.
        if (kind == ControlKind::bipolarKnob)
            return (stored >> 8) - 64;
        // A plain knob shows the high byte and loses the low one, so 0x407F and 0x4000 both show
        // 64.
        return stored >> 8;
    }

    // The inverse of shownFor() for whole shown values. For the two coarse kinds the low byte
    // comes back as zero: 0x407F shows 64, and 64 is stored as 0x4000.
    static int storedFor(ControlKind kind, double shown)
    {
        // The cast drops any fraction, towards zero.
        const int whole = static_cast<int>(shown);
        if (isTune(kind))
            return whole + 0x4000;
        if (kind == ControlKind::highRes)
            return whole;
        // 64 is added before the shift, so the lowest value, -64, is stored as 0 and 63 as 127 *
        // 256 = 32512.
        if (kind == ControlKind::bipolarKnob)
            return (whole + 64) << 8;
        return whole << 8;
    }
};

TEST_F(TorvasseMachinePanelTest, TrackChoosesTheDataObjectAndThePanelWatchesItsMachinesList)
{
    // Every drum machine has its panel; the synth voices (28, 29, 32), the
    // disabled machine and the machines 34 and up have none here.
    std::vector<int> drums;
    for (int machine = 0; machine <= 26; ++machine)
        drums.push_back(machine);
    // The list must be ascending, because machinesWithPanels() counts up from 0 and the vectors
    // are compared element by element.
    drums.insert(drums.end(), {30, 31, 33});
    const auto machines = machinesWithPanels();
    EXPECT_EQ(machines, drums);
    for (int machine : machines)
    {
        SCOPED_TRACE(machine);
        // Track 12 edits the FX object. Other numbers outside the sounds are pulled to the nearest
        // one: 15 gives sound 11 and -1 gives sound 0.
        for (auto [track, expected] : {std::pair<int, editor_core::MachineDataObject*>{12, &kit.getFx()},
                                       {15, &kit.getSound(11)},
                                       {-1, &kit.getSound(0)},
                                       {4, &kit.getSound(4)}})
        {
            auto panel = make(machine, track);
            EXPECT_EQ(panel->getDataObject(), expected) << track;
        }
        auto panel = make(machine);
        EXPECT_EQ(panel->getWatchedIds(), Torvasse::getMachineParameterIds(machine));
        EXPECT_EQ(panel->getTable().machineType, machine);
        for (const auto& row : panel->getTable().columns)
        {
            const auto& watched = panel->getWatchedIds();
            // Holds in this direction only: a panel may watch more than its columns show, as HH
            // Basic does with its noise parameters.
            EXPECT_NE(std::find(watched.begin(), watched.end(), *row.id), watched.end()) << row.id->toString();
            int fallback = 0;
            // Both the double-click and the menu's reset, tested below, need a default for every
            // column.
            EXPECT_TRUE(panel->getDataObject()->getDefaultValue(*row.id, fallback)) << row.id->toString();
        }
    }
}

TEST_F(TorvasseMachinePanelTest, DoubleClickReturnsToTheDefaultByTheKnobsMapping)
{
    for (int machine : machinesWithPanels())
    {
        auto panel = make(machine);
        const auto& columns = panel->getTable().columns;
        for (size_t i = 0; i < columns.size(); ++i)
        {
            auto* control = panel->getControl(i);
            // HH Basic's Osc Reset column has no knob, so it has no double-click value either.
            if (control == nullptr)
                continue;
            SCOPED_TRACE(columns[i].id->toString());
            int fallback = 0;
            ASSERT_TRUE(panel->getDataObject()->getDefaultValue(*columns[i].id, fallback));
            EXPECT_TRUE(control->isDoubleClickReturnEnabled());
            EXPECT_DOUBLE_EQ(control->getDoubleClickReturnValue(), shownFor(columns[i].kind, fallback));

            // The double-click value is sent like any other change: the
            // default, with a coarse knob's low byte cleared.
            control->setValue(control->getDoubleClickReturnValue() == control->getMinimum() ? control->getMaximum()
                                                                                            : control->getMinimum(),
                              juce::dontSendNotification);
            // A JUCE slider notifies only when its value changes. The silent move to one end of
            // the range just before makes sure that setting the default is a change and is sent.
            control->setValue(control->getDoubleClickReturnValue(), juce::sendNotificationSync);
            // A coarse knob cannot carry the low byte, so a default of 0x407F would be written as
            // 0x4000. A high-resolution knob writes the default unchanged.
            const int expected = isHighResKnob(columns[i].kind) ? fallback : fallback & ~0xFF;
            EXPECT_EQ(value(*panel, *columns[i].id), expected);
        }
    }
}

// Clicks at the centre of every component of every column, with the menu runner replaced so that
// no menu has to appear on screen.
TEST_F(TorvasseMachinePanelTest, RightClickOnAControlOpensItsMenuAndResetWritesTheStoredDefault)
{
    // Declared before the scope object that refers to it, so it is destroyed after it.
    RecordingRunner runner;
    editor_components::ScopedMenuRunner scoped(runner);
    for (int machine : machinesWithPanels())
    {
        auto panel = make(machine, 3);
        tick();
        const auto& columns = panel->getTable().columns;
        for (size_t i = 0; i < columns.size(); ++i)
        {
            const auto& id = *columns[i].id;
            for (auto* component : panel->getColumnComponents(i))
            {
                SCOPED_TRACE(juce::String(machine) + " " + id.toString() + " " + component->getName());
                const auto centre = panel->getLocalPoint(component, component->getLocalBounds().getCentre());
                // The deepest component at that point may be a child of the knob or switch. The
                // event is aimed at it, so the panel has to find the column from whatever part was
                // hit.
                auto* target = panel->getComponentAt(centre);
                ASSERT_NE(target, nullptr);

                runner.shown = 0;
                // The panel's handler is called directly, with the position converted to the
                // coordinates of the component that was hit.
                panel->mouseDown(clickAt(*target, target->getLocalPoint(panel.get(), centre),
                                         juce::ModifierKeys::leftButtonModifier));
                EXPECT_EQ(runner.shown, 0) << "the left button opens nothing";

                panel->mouseDown(clickAt(*target, target->getLocalPoint(panel.get(), centre),
                                         juce::ModifierKeys::rightButtonModifier));
                ASSERT_EQ(runner.shown, 1);
                EXPECT_EQ(panel->getPopupMenu().getParameterName(), id);
                int fallback = -1;
                ASSERT_TRUE(panel->getDataObject()->getDefaultValue(id, fallback));
                // Moves the parameter off its default first, to 0x100 if the default is 0 and
                // otherwise to 0. Without this the reset would have nothing visible to do.
                panel->getDataObject()->setValueFromMachine(id, fallback == 0 ? 0x100 : 0, false);
                runner.answer(ModulationPopupMenu::kResetItem);
                // Unlike a double-click on a coarse knob, the reset does not go through the knob's
                // mapping and keeps the low byte.
                EXPECT_EQ(value(*panel, id), fallback) << "reset writes the default as stored";
            }
            if (auto* caption = panel->getCaption(i); caption != nullptr && caption->getWidth() > 0)
            {
                runner.shown = 0;
                const auto centre = caption->getBounds().getCentre().withY(caption->getY() + 3);
                // Checked only where the caption itself is hit, since another component may lie
                // over that point. A caption opens no menu, even with the right button.
                if (auto* target = panel->getComponentAt(centre); target == caption)
                {
                    panel->mouseDown(clickAt(*target, target->getLocalPoint(panel.get(), centre),
                                             juce::ModifierKeys::rightButtonModifier));
                    EXPECT_EQ(runner.shown, 0) << machine << " caption " << i;
                }
            }
        }
    }
}

TEST_F(TorvasseMachinePanelTest, AValueFromTheUnitLightsItsKnobUntilTheThirtiethTick)
{
    for (int machine : machinesWithPanels())
    {
        auto panel = make(machine);
        tick();
        const auto& columns = panel->getTable().columns;
        for (size_t i = 0; i < columns.size(); ++i)
        {
            auto* knob = dynamic_cast<widgets::BaseKnob*>(panel->getControl(i));
            if (knob == nullptr)
                continue;
            SCOPED_TRACE(columns[i].id->toString());
            // Clears what building the panel and the first tick may have lit, so that only the
            // value below can start the highlight.
            knob->changeHighlight = 0.0f;
            // The end of the knob's range it is furthest from, as stored.
            const double far = knob->getValue() - knob->getMinimum() < knob->getMaximum() - knob->getValue()
                                   ? knob->getMaximum()
                                   : knob->getMinimum();
            // The far end guarantees a change. A plain knob from 0 to 127 standing at 20 gets 127,
            // stored as 0x7F00; one at 100 gets 0.
            const int other = storedFor(columns[i].kind, far);
            panel->getDataObject()->setValueFromMachine(*columns[i].id, other, false);
            tick();
            EXPECT_FLOAT_EQ(knob->changeHighlight, 1.0f);
            // This is the panel's own timer, which fades the highlight. It is separate from
            // tick(), which runs the processor's update timer and brings in values. After 29 steps
            // some light must be left, and the 30th ends it.
            for (int t = 0; t < 29; ++t)
                panel->timerCallback();
            EXPECT_GT(knob->changeHighlight, 0.0f);
            panel->timerCallback();
            // The small tolerance allows for float rounding over the thirty steps.
            EXPECT_LE(knob->changeHighlight, 1e-5f);
            // The same value again starts nothing.
            panel->getDataObject()->setValueFromMachine(*columns[i].id, other, false);
            tick();
            EXPECT_LE(knob->changeHighlight, 1e-5f);
        }
    }
}

// While the mouse button is down the user's value wins, and after the release values from the unit
// move the knob again.
TEST_F(TorvasseMachinePanelTest, AValueArrivingWhileTheUserDragsTheKnobIsNotApplied)
{
    auto panel = make(0);
    tick();
    auto& knob = *panel->getControl(3); // BD Hard's Decay Time
    const auto centre = knob.getLocalBounds().getCentre();
    // The press puts the knob into its dragging state; without it the value set further down would
    // simply be applied.
    knob.mouseDown(clickAt(knob, centre, juce::ModifierKeys::leftButtonModifier));
    knob.setValue(90.0, juce::sendNotificationSync);
    EXPECT_EQ(value(*panel, Sound_BdHardDecayTime), 90 * 256);
    panel->getDataObject()->setValueFromMachine(Sound_BdHardDecayTime, 10 * 256, false);
    tick();
    EXPECT_DOUBLE_EQ(knob.getValue(), 90.0) << "the user's value stays while dragging";
    knob.mouseUp(clickAt(knob, centre, juce::ModifierKeys::leftButtonModifier));

    // 11 and not 10, so that this differs from the value that arrived during the drag and counts
    // as a change.
    panel->getDataObject()->setValueFromMachine(Sound_BdHardDecayTime, 11 * 256, false);
    tick();
    EXPECT_DOUBLE_EQ(knob.getValue(), 11.0);
}

TEST_F(TorvasseMachinePanelTest, NoSizeGivesAChildANegativeSize)
{
    for (int machine : machinesWithPanels())
        for (auto size : {juce::Point<int>{0, 0}, juce::Point<int>{7, 5}, juce::Point<int>{803, 90}})
        {
            auto panel = make(machine);
            panel->setSize(size.x, size.y);
            for (auto* child : panel->getChildren())
            {
                EXPECT_GE(child->getWidth(), 0) << machine << " " << size.toString();
                EXPECT_GE(child->getHeight(), 0) << machine << " " << size.toString();
            }
        }
}

TEST_F(TorvasseMachinePanelTest, PicturesOfEveryPanel)
{
    ScopedLook look;
    const juce::File folder(LINQORA_MACHINE_PICTURES);
    for (int machine : machinesWithPanels())
    {
        auto panel = make(machine);
        // A height of 90 still holds the tallest column: 20 for the caption and 57 for a frequency
        // knob make 77.
        panel->setSize(800, 90);
        tick();
        const auto code = Torvasse::getMachineCodeAndName(machine).second;
        const auto picture = linqora::testsupport::writeAndCheckPicture(*panel, folder, code + ".png");
        // The panel's code names the picture file and is passed on to the column check.
        editor_components::testing::expectEveryColumnDrawn(*panel, picture, code);
    }
}
} // namespace
} // namespace linqora::torvasse::testing
