#include "editor/components/panels/ParameterMenu.h"

#include "editor/components/testsupport/MenuTesting.h"
#include "editor/core/MachineDataUpdateTimer.h"
#include "foundation/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace linqora::editor_components
{
namespace
{
using testing::RecordingRunner;

const juce::Identifier kLevel("Probe_Level");
const juce::Identifier kName("Probe_Name");
const juce::Identifier kUnranged("Probe_Unranged");
constexpr int kLevelDefault = 96;

// A data object of no model: one ranged parameter with its default, one text
// and one without a default.
class ProbeObject : public editor_core::MachineDataObject
{
public:
    ProbeObject()
    {
        addParameter(kLevel, kLevelDefault, {0, 127}, false);
        addStringParameter(kName, "PROBE");
        addUnrangedParameter(kUnranged);
    }
    bool transmitValueToMachine(const juce::Identifier&, int) override { return true; }
    bool transmitToMachine(const juce::Identifier&) override { return true; }
};

// A model's menu as the owner's half sees it: a parameter, its reset item and
// a show through the runner that answers the chosen id.
struct ProbeMenu
{
    static constexpr int kResetItem = 777;
    const juce::Identifier& getParameterName() const { return parameter; }
    void showAndHandle(std::function<void(int)> done)
    {
        juce::PopupMenu menu;
        menu.addItem(kResetItem, "Reset to default value");
        getMenuRunner().show(menu, [this, done = std::move(done)](int id) {
            answers.push_back(id);
            done(id);
        });
    }
    juce::Identifier parameter;
    std::vector<int> answers;
};

struct ProbeOwner : juce::Component
{
    explicit ProbeOwner(ProbeObject& o) : object(&o) {}
    editor_core::MachineDataObject* getDataObject() const { return object; }
    ProbeObject* object;
};

using Item = testing::MenuItem;

std::vector<Item> itemsOf(const juce::PopupMenu& menu) { return testing::menuItemsOf(menu); }

TEST(ParameterMenu, DestinationItemsNumberTheSlotsFromOneAndNameTheirTargets)
{
    struct Case
    {
        int firstId;
        juce::StringArray names;
        std::vector<Item> items;
    };
    const std::vector<Case> cases{
        {200, {}, {}},
        {25, {"Filter Frequency"}, {{25, "Destination 1 (Filter Frequency)", true}}},
        // A slot that targets nothing keeps its item, with nothing named.
        {300,
         {"Amp Volume", "", "Sample Tune"},
         {{300, "Destination 1 (Amp Volume)", true},
          {301, "Destination 2 ()", true},
          {302, "Destination 3 (Sample Tune)", true}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(itemsOf(makeDestinationItemTexts(c.firstId, c.names)), c.items) << c.firstId;
}

TEST(ParameterMenu, TheControlUnderAPressIsTheFirstVisibleOneInThePanelsOrder)
{
    juce::Component panel, left, right, hidden;
    panel.setBounds(0, 0, 200, 100);
    for (auto* control : {&left, &right, &hidden})
        panel.addAndMakeVisible(control);
    left.setBounds(0, 0, 50, 50);
    right.setBounds(40, 0, 50, 50);
    hidden.setBounds(100, 0, 50, 50);
    hidden.setVisible(false);
    using Order = std::vector<std::pair<juce::Component*, juce::Identifier>>;
    const juce::Identifier a("A"), b("B"), c("C");
    const Order order{{&left, a}, {&right, b}, {&hidden, c}};
    const Order reversed{{&hidden, c}, {&right, b}, {&left, a}};
    struct Case
    {
        const Order* order;
        juce::Point<int> at;
        juce::Identifier expected;
    };
    // Overlapping controls go to the first in the order; a hidden one is
    // passed over as if it were not there.
    const Case cases[] = {
        {&order, {10, 10}, a},   {&order, {45, 10}, a},   {&reversed, {45, 10}, b}, {&order, {60, 10}, b},
        {&order, {110, 10}, {}}, {&order, {190, 90}, {}}, {&order, {10, 60}, {}},
    };
    for (const auto& c : cases)
    {
        const auto press = testing::clickAt(panel, c.at, juce::ModifierKeys::rightButtonModifier);
        EXPECT_EQ(findControlUnder(press, *c.order), c.expected) << c.at.toString();
    }
}

// A double click returns a control to its parameter's default, in the
// control's units; without a default or an identifier it keeps its own.
TEST(ParameterMenu, ADoubleClickReturnsAControlToItsParametersDefault)
{
    ProbeObject object;
    juce::Slider bound, unranged, unbound;
    for (auto* control : {&bound, &unranged, &unbound})
        control->setDoubleClickReturnValue(true, 7.0);
    const auto toControl = [](int stored) { return stored / 2; };
    setDoubleClickDefault(object, bound, kLevel, toControl);
    setDoubleClickDefault(object, unranged, kUnranged, toControl);
    setDoubleClickDefault(object, unbound, juce::Identifier(), toControl);
    EXPECT_EQ(bound.getDoubleClickReturnValue(), kLevelDefault / 2);
    EXPECT_EQ(unranged.getDoubleClickReturnValue(), 7.0);
    EXPECT_EQ(unbound.getDoubleClickReturnValue(), 7.0);
}

TEST(ParameterMenu, AScopedRunnerIsInForceUntilItEndsAndPutsThePreviousOneBack)
{
    MenuRunner& standard = getMenuRunner();
    RecordingRunner outer, inner;
    {
        ScopedMenuRunner first(outer);
        EXPECT_EQ(&getMenuRunner(), &outer);
        {
            ScopedMenuRunner second(inner);
            EXPECT_EQ(&getMenuRunner(), &inner);
        }
        EXPECT_EQ(&getMenuRunner(), &outer);
    }
    EXPECT_EQ(&getMenuRunner(), &standard);
}

struct OwnersRightClick : ::testing::Test
{
    ProbeObject object;
    ProbeOwner owner{object};
    ProbeMenu menu;
    RecordingRunner runner;
    ScopedMenuRunner scoped{runner};
};

TEST_F(OwnersRightClick, OnlyAParameterTheObjectKnowsOpensTheMenu)
{
    struct Case
    {
        juce::Identifier parameter;
        int shown;
    };
    const std::vector<Case> cases{{{}, 0}, {juce::Identifier("Probe_Unknown"), 0}, {kLevel, 1}, {kName, 1}};
    for (const auto& c : cases)
    {
        runner.shown = 0;
        menu.parameter = c.parameter;
        showParameterPopupMenu(object, menu, owner);
        EXPECT_EQ(runner.shown, c.shown) << c.parameter.toString();
        if (runner.pending)
            runner.answer(0);
    }
}

TEST_F(OwnersRightClick, ResetWritesTheDefaultAndEveryOtherAnswerLeavesTheValue)
{
    struct Case
    {
        juce::Identifier parameter;
        int answer;
        int after;
    };
    const std::vector<Case> cases{
        {kLevel, ProbeMenu::kResetItem, kLevelDefault},
        {kLevel, 0, 5},
        {kLevel, 1, 5},
        // No default to go back to.
        {kUnranged, ProbeMenu::kResetItem, 5},
    };
    for (const auto& c : cases)
    {
        object.setValueFromGui(c.parameter, 5);
        menu.parameter = c.parameter;
        showParameterPopupMenu(object, menu, owner);
        runner.answer(c.answer);
        int value = -1;
        ASSERT_TRUE(object.getValue(c.parameter, value));
        EXPECT_EQ(value, c.after) << c.parameter.toString() << " " << c.answer;
        EXPECT_EQ(menu.answers.back(), c.answer) << "the menu hears every answer first";
    }
}

// A panel as the models write them: a component and a listener of the data
// object, whose control shows what the listener reports.
// The update timer comes first, so that it is there when the listener joins it.
struct PanelTimer : editor_core::MachineDataUpdateTimer::Provider
{
    editor_core::MachineDataUpdateTimer& getMachineDataUpdateTimer() override { return timer; }
    foundation::testing::ManualTimer clock;
    editor_core::MachineDataUpdateTimer timer{clock.hooks()};
};

struct ListeningOwner : juce::Component, PanelTimer, editor_core::MachineDataObject::Listener<int>
{
    explicit ListeningOwner(ProbeObject& object) : Listener(*this, &object, {kLevel}) {}
    void valueChanged(editor_core::MachineDataObject*, const juce::Identifier&, int value) override
    {
        shown = value;
    }
    int shown = -1;
};

// The unit refuses the reset and sends the value it keeps back before the
// panel's next poll: the control shows the unit's value, not the default.
TEST_F(OwnersRightClick, AResetTheUnitRefusesShowsTheUnitsValue)
{
    ListeningOwner panel(object);
    object.setValueFromMachine(kLevel, 5, false);
    panel.timer.timerCallback();
    ASSERT_EQ(panel.shown, 5);

    menu.parameter = kLevel;
    showParameterPopupMenu(object, menu, panel);
    panel.shown = -1;
    runner.answer(ProbeMenu::kResetItem);
    int value = -1;
    ASSERT_TRUE(object.getValue(kLevel, value));
    ASSERT_EQ(value, kLevelDefault) << "the reset went to the object";
    object.setValueFromMachine(kLevel, 5, false);
    panel.timer.timerCallback();
    EXPECT_EQ(panel.shown, 5);
}

TEST_F(OwnersRightClick, AnOwnerGoneBeforeTheAnswerWritesNothing)
{
    object.setValueFromGui(kLevel, 5);
    menu.parameter = kLevel;
    {
        ProbeOwner brief(object);
        showParameterPopupMenu(object, menu, brief);
    }
    runner.answer(ProbeMenu::kResetItem);
    int value = -1;
    ASSERT_TRUE(object.getValue(kLevel, value));
    EXPECT_EQ(value, 5);
}
} // namespace
} // namespace linqora::editor_components
