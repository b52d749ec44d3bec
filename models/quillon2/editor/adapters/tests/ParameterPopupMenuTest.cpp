/*
 * Checks the menu a control offers for its parameter, first as a ParameterPopupMenu on its own and
 * then through the ParameterPopupMenuAdapter that ties the menu to a component. A probe parameter
 * supplies the name, sources and default and records the slots assigned to it, while the tests
 * that need real slots take a parameter from the rig. In the adapter tests a hand-made press goes
 * straight to mouseDown, a recording runner receives the menu, and the test plays the user by
 * giving an item id to answer(). The order is press, look at what the runner holds, then answer.
 */
#include "models/quillon2/editor/adapters/ParameterPopupMenu.h"

#include "models/quillon2/editor/adapters/tests/AdapterTesting.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include "editor/components/testsupport/MenuTesting.h"
#include "editor/components/testsupport/ParameterTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace linqora::quillon2
{
namespace
{
using editor_components::GuiParameterIfc;
using editor_components::testing::flatten;
using editor_components::testing::MenuEntry;
using editor_components::testing::MenuItem;
using editor_components::testing::menuItemsOf;
using editor_components::testing::RecordingRunner;
using testing::Heard;
using testing::Quillon2Rig;

// These ids must stay clear of the destination numbers, which count up from 1, because
// handleMenuResult tells the items apart by id alone.
constexpr int kHeader = ParameterPopupMenu::kHeaderItem;
constexpr int kReset = ParameterPopupMenu::kResetItem;

// The shared fake handle with a name of its own, the sources it is given
// and the slots the menu assigns.
class ProbeParameter : public editor_components::testing::FakeParameter
{
public:
    // Read from the field on each call, so a test can change the name between two showings.
    std::optional<std::string> getName() const override { return name; }
    // Handed out as a copy: editing `sources` afterwards changes what the next showMenu() reads,
    // not what an earlier one was given.
    std::vector<editor_core::ModulationSlotGroup> getModulationSlotGroups() const override { return sources; }
    // Records and nothing more, in call order, so a slot assigned twice by one choice would show
    // as two entries.
    void assignToModulationSlot(const juce::Identifier& slot) override { assigned.push_back(slot); }

    // Reset to nullopt, it stands for a parameter without a name.
    std::optional<std::string> name = "Probe Level";
    std::vector<editor_core::ModulationSlotGroup> sources;
    // Grows until a test clears it; a loop over several choices has to empty it before each one.
    std::vector<juce::Identifier> assigned;
};

// The menu has to hand back these identifiers, which differ from the labels shown, so a mix-up of
// the two would be noticed.
const juce::Identifier kA1("Probe_A1"), kA2("Probe_A2"), kA3("Probe_A3"), kB1("Probe_B1"), kB2("Probe_B2");

// Three slots, then two, so that the number within a source and the id across the menu part ways:
// kB1 is destination 1 of its source but item 4 of the menu. kA2 has an empty label, which must
// still leave its brackets, "Destination 2 ()".
std::vector<editor_core::ModulationSlotGroup> threeAndTwoSlots()
{
    return {{"Source A", {{kA1, "Volume"}, {kA2, ""}, {kA3, "Pan"}}}, {"Source B", {{kB1, "Pitch"}, {kB2, "Tune"}}}};
}

TEST(ParameterPopupMenu, WithoutSourcesTheMenuIsTheHeadingASeparatorAndTheReset)
{
    ProbeParameter parameter;
    ParameterPopupMenu menu(parameter);
    menu.showMenu();
    // The last field says whether the item is enabled: the heading is not, so it cannot be chosen.
    // menuItemsOf keeps separators, seen here as id 0 with an empty text, whereas flatten leaves
    // them out.
    const std::vector<MenuItem> expected{
        {kHeader, "Probe Level", false}, {0, "", true}, {kReset, "Reset to default value", true}};
    EXPECT_EQ(menuItemsOf(menu.getMenu()), expected);
    EXPECT_TRUE(menu.getDestinations().empty());

    // No name: an empty heading.
    parameter.name.reset();
    // The heading is written when the menu is built, so the changed name needs a new showMenu() to
    // appear.
    menu.showMenu();
    EXPECT_EQ(menuItemsOf(menu.getMenu()).front(), (MenuItem{kHeader, "", false}));
}

TEST(ParameterPopupMenu, EachSourceNumbersItsSlotsFromOneWhileTheIdsRunOnAcrossSources)
{
    ProbeParameter parameter;
    parameter.sources = threeAndTwoSlots();
    ParameterPopupMenu menu(parameter);
    menu.showMenu();
    // The first field is the source an entry belongs to, empty at the top level. A source's own
    // row has id 0 and so uses up none of the running numbers.
    const std::vector<MenuEntry> expected{
        {{}, kHeader, "Probe Level", false},
        {{}, kReset, "Reset to default value"},
        {"Source A", 0, "Source A"},
        {"Source A", 1, "Destination 1 (Volume)"},
        {"Source A", 2, "Destination 2 ()"},
        {"Source A", 3, "Destination 3 (Pan)"},
        {"Source B", 0, "Source B"},
        {"Source B", 4, "Destination 1 (Pitch)"},
        {"Source B", 5, "Destination 2 (Tune)"},
    };
    EXPECT_EQ(flatten(menu.getMenu()), expected);
    // One separator after the heading, one before the sources.
    EXPECT_EQ(menuItemsOf(menu.getMenu()).size(), 6u);
    // An item's id minus one is its index in this list: item 4, Source B's first, is entry 3, kB1.
    EXPECT_EQ(menu.getDestinations(), (std::vector<juce::Identifier>{kA1, kA2, kA3, kB1, kB2}));

    // The menu is rebuilt from the sources of the moment.
    parameter.sources.erase(parameter.sources.begin());
    // The numbers start over with the rebuild: kB2 was item 5 and is now item 2. A list kept from
    // the previous showing would assign kA2 for that id.
    menu.showMenu();
    EXPECT_EQ(menu.getDestinations(), (std::vector<juce::Identifier>{kB1, kB2}));
    EXPECT_EQ(flatten(menu.getMenu()).back(), (MenuEntry{"Source B", 2, "Destination 2 (Tune)"}));
}

TEST(ParameterPopupMenu, AnItemAssignsItsSlotTheResetWritesTheDefaultAndAnythingElseNothing)
{
    ProbeParameter parameter;
    parameter.sources = threeAndTwoSlots();
    ParameterPopupMenu menu(parameter);
    // Fills the destinations that the ids below are looked up in, so it has to come before
    // handleMenuResult.
    menu.showMenu();
    struct Case
    {
        int id;
        std::vector<juce::Identifier> assigned;
    };
    // Five destinations make 1 to 5 the ids that assign. 0 is a dismissal, 6 is one past the end
    // and -1 lies below the start; these and the heading's id must leave the record empty.
    const Case cases[] = {{1, {kA1}}, {3, {kA3}}, {4, {kB1}}, {5, {kB2}}, {0, {}}, {6, {}}, {-1, {}}, {kHeader, {}}};
    for (const auto& c : cases)
    {
        parameter.assigned.clear();
        menu.handleMenuResult(c.id);
        EXPECT_EQ(parameter.assigned, c.assigned) << c.id;
    }
    // No default: the reset writes nothing.
    auto heard = std::make_shared<Heard>();
    parameter.addListener(heard);
    menu.handleMenuResult(kReset);
    EXPECT_EQ(parameter.value, std::nullopt);
    EXPECT_TRUE(heard->take().empty());
    // With one it is written with no source: every listener hears it.
    parameter.defaultValue = 96;
    menu.handleMenuResult(kReset);
    EXPECT_EQ(parameter.value, std::optional<int>(96));
    EXPECT_EQ(heard->take(), std::vector<int>{96});
    EXPECT_TRUE(parameter.assigned.empty());
}

// A control with a child (as a slider with its modulation bar) in a panel,
// and the adapter that gives the control its parameter's menu.
struct ParameterPopupMenuAdapterTest : ::testing::Test
{
    // Bounds are relative to the parent. The bar fills the control's bottom ten rows, so its point
    // {50, 5} is {50, 55} in the control, and the other component starts 50 pixels to the right of
    // the control's edge.
    ParameterPopupMenuAdapterTest()
    {
        panel.setBounds(0, 0, 300, 200);
        panel.addAndMakeVisible(control);
        control.setBounds(50, 40, 100, 60);
        control.addAndMakeVisible(bar);
        bar.setBounds(0, 50, 100, 10);
        panel.addAndMakeVisible(other);
        other.setBounds(200, 40, 60, 60);
    }

    // Builds the event without sending it: the tests pass it to mouseDown themselves, so no window
    // is needed and the listener registration plays no part.
    juce::MouseEvent rightClick(juce::Component& on, juce::Point<int> at)
    {
        return editor_components::testing::clickAt(on, at, juce::ModifierKeys::rightButtonModifier);
    }

    Quillon2Rig rig;
    RecordingRunner runner;
    // Declared after the runner, so it is destroyed first, while the runner it was given still
    // exists.
    editor_components::ScopedMenuRunner scoped{runner};
    // Members go in reverse order, so the children are destroyed before the panel that holds them.
    juce::Component panel, control, bar, other;
};

TEST_F(ParameterPopupMenuAdapterTest, ARightPressOnTheControlOrItsChildOpensTheMenuOneElsewhereNot)
{
    ProbeParameter parameter;
    ParameterPopupMenuAdapter adapter(control, parameter);
    struct Case
    {
        const char* what;
        juce::Component* on;
        juce::Point<int> at;
        juce::ModifierKeys::Flags button;
        bool opens;
    };
    // Positions local to the component the press is reported for; the
    // control spans 50..149 x 40..99 of the panel.
    const Case cases[] = {
        {"the control", &control, {10, 10}, juce::ModifierKeys::rightButtonModifier, true},
        {"its top-left corner", &control, {0, 0}, juce::ModifierKeys::rightButtonModifier, true},
        {"its child", &bar, {50, 5}, juce::ModifierKeys::rightButtonModifier, true},
        {"a left press", &control, {10, 10}, juce::ModifierKeys::leftButtonModifier, false},
        {"past its right edge", &control, {100, 10}, juce::ModifierKeys::rightButtonModifier, false},
        {"below it, from its child", &bar, {50, 10}, juce::ModifierKeys::rightButtonModifier, false},
        {"another control, held by this one", &other, {10, 10}, juce::ModifierKeys::rightButtonModifier, false},
    };
    for (const auto& c : cases)
    {
        // The runner's count runs on through the cases and no menu is answered in between, so each
        // case compares with the count just before its own press.
        const int before = runner.shown;
        // The position has to be converted to the control before it is tested. From the bar, {50,
        // 5} becomes {50, 55}, inside the 60 rows, but {50, 10} becomes {50, 60}, one row too low.
        // The other component's {10, 10} becomes {160, 10}, past the control's width of 100.
        adapter.mouseDown(editor_components::testing::clickAt(*c.on, c.at, c.button));
        EXPECT_EQ(runner.shown - before, c.opens ? 1 : 0) << c.what;
    }
    EXPECT_EQ(flatten(runner.last).front(), (MenuEntry{{}, kHeader, "Probe Level", false}));
}

TEST_F(ParameterPopupMenuAdapterTest, TheChosenDestinationPointsTheSoundsSlotAtTheParameter)
{
    auto& sound = rig.sound(5);
    const auto parameter = rig.make(sound, Sound_AmpVolume);
    ParameterPopupMenuAdapter adapter(control, *parameter);
    adapter.mouseDown(rightClick(control, {10, 10}));
    ASSERT_EQ(runner.shown, 1);
    // LFO1, LFO2 and LFO3 have one slot each, so item 2 is LFO2's.
    const auto entries = flatten(runner.last);
    // Guards the fixed indices below. Entry 0 is the heading and 1 the reset, then come LFO1 and
    // its slot at 2 and 3, and LFO2 and its slot at 4 and 5.
    ASSERT_GE(entries.size(), 7u);
    EXPECT_EQ(entries[0].text, juce::String(sound.getParameterName(Sound_AmpVolume)));
    EXPECT_EQ(entries[4], (MenuEntry{"LFO2", 0, "LFO2"}));
    EXPECT_EQ(entries[5].id, 2);
    EXPECT_TRUE(entries[5].text.startsWith("Destination 1 ("));
    EXPECT_EQ(adapter.getPopupMenu().getDestinations()[1], Sound_Lfo2Destination);

    runner.answer(2);
    int slot = -1;
    ASSERT_TRUE(sound.getValue(Sound_Lfo2Destination, slot));
    const auto number = parameter->getDestinationNumber();
    ASSERT_TRUE(number.has_value());
    // The slot belongs to LFO2, but the number in it is that of the parameter whose menu was
    // opened. It is stored times 256, so a destination number of 12 would read 3072.
    EXPECT_EQ(slot, *number * 256);
}

TEST_F(ParameterPopupMenuAdapterTest, TheResetWritesTheDefaultForEveryListenerAndADismissalNothing)
{
    auto& sound = rig.sound(0);
    const auto parameter = rig.make(sound, Sound_AmpVolume);
    const auto defaultValue = parameter->getDefaultValue();
    ASSERT_TRUE(defaultValue.has_value());
    auto heard = std::make_shared<Heard>();
    parameter->addListener(heard);
    ParameterPopupMenuAdapter adapter(control, *parameter);
    // Moves the value off its default first, since a reset would otherwise change nothing that
    // could be seen. The take() after it drops this edit's own notification.
    parameter->setValue(*defaultValue + 256, nullptr);
    heard->take();

    adapter.mouseDown(rightClick(control, {10, 10}));
    // Answer 0 is a dismissal. It uses up the first menu, so the reset below needs a press of its
    // own.
    runner.answer(0);
    EXPECT_EQ(parameter->getValue(), std::optional<int>(*defaultValue + 256));
    EXPECT_TRUE(heard->take().empty());

    adapter.mouseDown(rightClick(control, {10, 10}));
    runner.answer(kReset);
    EXPECT_EQ(parameter->getValue(), defaultValue);
    EXPECT_EQ(heard->take(), std::vector<int>{*defaultValue});
}

TEST_F(ParameterPopupMenuAdapterTest, AnAnswerAfterTheAdapterHasGoneDoesNothing)
{
    ProbeParameter parameter;
    parameter.defaultValue = 5;
    parameter.sources = threeAndTwoSlots();
    {
        ParameterPopupMenuAdapter adapter(control, parameter);
        adapter.mouseDown(rightClick(control, {10, 10}));
    }
    ASSERT_EQ(runner.shown, 1);
    // The runner still holds the question asked before the adapter was destroyed. With a default
    // of 5, a reset that got through would leave 5 in the value instead of nothing.
    runner.answer(kReset);
    EXPECT_EQ(parameter.value, std::nullopt);

    // Nor when the control went first: the adapter lets go of it quietly.
    {
        auto doomed = std::make_unique<juce::Component>();
        panel.addAndMakeVisible(*doomed);
        ParameterPopupMenuAdapter adapter(*doomed, parameter);
        // The component is deleted while the adapter is still attached to it. Both the press below
        // and the adapter's own destructor then have to do without it.
        doomed.reset();
        adapter.mouseDown(rightClick(control, {10, 10}));
        // Still the one menu from the first half of the test.
        EXPECT_EQ(runner.shown, 1);
    }
}

// Used without an adapter, the menu is given no component to test a position against, so only the
// button is varied here.
TEST_F(ParameterPopupMenuAdapterTest, TheMenuItselfOpensOnARightPress)
{
    ProbeParameter parameter;
    parameter.defaultValue = 7;
    ParameterPopupMenu menu(parameter);
    menu.mouseDown(editor_components::testing::clickAt(control, {1, 1}, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ(runner.shown, 0);
    menu.mouseDown(rightClick(control, {1, 1}));
    ASSERT_EQ(runner.shown, 1);
    runner.answer(kReset);
    EXPECT_EQ(parameter.value, std::optional<int>(7));
}
} // namespace
} // namespace linqora::quillon2
