/*
 * Checks how a combo box of outputs and the routing stored in the plugin state are kept in step
 * for one channel. A pick in the box is written to the state at once, and the state then queues a
 * change message; the helper takes over the new value when that message is delivered. The tests
 * therefore write or pick, read the stored routing, deliver the queue and only then look at the
 * helper and the box. A recorder on the same state shows which messages were sent.
 */
#include "models/quillon2/editor/adapters/PluginRoutingHelper.h"

#include "foundation/SharedStateIdentifiers.h"

#include <linqora/testing/MessagePump.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace linqora::quillon2
{
namespace
{
namespace ids = foundation::ids;
using gui_widgets::VostrelComboBox;

// The Quillon II's product type: 42 channels from the unit.
const std::set<int> kQuillon2{39};

// Listens to the state beside the helper and keeps the text of each message in the order of
// delivery. Messages are queued, so nothing arrives here until the test delivers them.
class MessageRecorder : public foundation::SafeChangeListener
{
public:
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override
    {
        messages.push_back(source->getCurrentMessage().toString().toStdString());
    }
    std::vector<std::string> messages;
};

// The index is the channel and the value its output: {3, 3, -2, -1} sends channels 0 and 1 to
// output 3, gives channel 2 None and leaves channel 3 with nothing selected.
juce::var routingOf(std::initializer_list<int> values)
{
    juce::Array<juce::var> array;
    for (const int v : values)
        array.add(v);
    return juce::var(array);
}

class PluginRoutingHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The construction's own announcements are not what the tests count.
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
        state.addChangeListener(&recorder);
    }
    // The helper goes first, while the box and the state still exist. The queue is emptied last,
    // so that no message is left over for the next test.
    void TearDown() override
    {
        helper.reset();
        state.removeChangeListener(&recorder);
        EXPECT_TRUE(testsupport::deliverQueuedMessages());
    }

    // A ValueTree is a handle to shared data, so a property set through the returned object
    // changes the state's own settings.
    juce::ValueTree settings() { return state.getState().getChildWithName(ids::PluginSettings); }
    // Stores a routing without a change message, as a restored state might.
    void storeRouting(const juce::var& routing) { settings().setProperty(ids::OutputBusRouting, routing, nullptr); }
    // A missing property, or one that is not an array, gives an empty vector.
    std::vector<int> routing()
    {
        std::vector<int> values;
        if (const auto* array = settings()[ids::OutputBusRouting].getArray())
            for (const auto& v : *array)
                values.push_back(static_cast<int>(v));
        return values;
    }
    void makeHelper(int channel, std::vector<PluginRoutingHelper::Output> outputs = fourOutputs())
    {
        helper = std::make_unique<PluginRoutingHelper>(state, box, channel, std::move(outputs));
    }
    // Bus indices match the positions here, and an item's id is its bus index plus one: output 3
    // is item 4.
    static std::vector<PluginRoutingHelper::Output> fourOutputs()
    {
        return {{"Main", 0}, {"Track 1", 1}, {"Track 2", 2}, {"Track 3", 3}};
    }
    // As the menu picks: the box's own change message, delivered at once.
    void pick(int itemId) { box.comboBox.setSelectedId(itemId, juce::sendNotificationSync); }
    // Delivers what is queued, which also lets the helper follow the state, and then empties the
    // record, so each call returns just the messages since the last one. Some tests call it for
    // the delivery alone.
    std::vector<std::string> deliveredMessages()
    {
        EXPECT_TRUE(testsupport::deliverQueuedMessages());
        return std::exchange(recorder.messages, {});
    }

    // Declared first and so destroyed last: the recorder and the helper are both attached to it.
    editor_core::PluginState state{kQuillon2};
    MessageRecorder recorder;
    VostrelComboBox box;
    std::unique_ptr<PluginRoutingHelper> helper;
};

TEST_F(PluginRoutingHelperTest, TheBoxStartsAtTheChannelsRouting)
{
    struct Case
    {
        const char* what;
        std::optional<juce::var> routing; // empty: the default; void: no property at all
        int channel;
        int selectedId;
        std::string text;
        int current;
    };
    // The ids follow from bus + 1: output 3 gives 4 and the main output 1. The two negative values
    // are apart from each other: -2 selects the None item, id -1, while -1 gives id 0, which is no
    // selection.
    const Case cases[] = {
        {"the default identity", std::nullopt, 2, 3, "2", 2},
        {"the main output", routingOf({0, 0, 0, 0}), 1, 1, "LR", 0},
        {"another output", routingOf({3, 3, -2, -1}), 0, 4, "3", 3},
        {"-2 is None", routingOf({3, 3, -2, -1}), 2, -1, "-", -2},
        {"-1 selects nothing", routingOf({3, 3, -2, -1}), 3, 0, "", -1},
        {"no entry for the channel: bus = channel", routingOf({1}), 2, 3, "2", 2},
        {"no routing property: bus = channel", juce::var(), 3, 4, "3", 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Copies of a juce::var share the array inside it, so the default is cloned; otherwise a
        // later write to the stored routing could reach the default too.
        storeRouting(c.routing.value_or(state.getDefaultOutputBusRouting().clone()));
        // A void value still leaves a property behind when stored, so the case without one has to
        // remove it.
        if (c.routing.has_value() && c.routing->isVoid())
            settings().removeProperty(ids::OutputBusRouting, nullptr);
        // A new box for each case keeps a selection from the case before out of the result.
        VostrelComboBox caseBox;
        PluginRoutingHelper caseHelper(state, caseBox, c.channel, fourOutputs());
        EXPECT_EQ(caseBox.getSelectedId(), c.selectedId);
        EXPECT_EQ(caseBox.comboBox.getText().toStdString(), c.text);
        EXPECT_EQ(caseHelper.getCurrentValue(), c.current);
    }
}

TEST_F(PluginRoutingHelperTest, TheBoxListsTheOutputsAndNone)
{
    // The second output has bus index -1. Its text takes the number from its position, 1, but its
    // id comes from the bus: -1 + 1 = 0.
    makeHelper(0, {{"Main", 0}, {"Ghost", -1}, {"Track 2", 2}});
    const auto& entries = box.getEntries();
    ASSERT_EQ(entries.size(), 4u);
    // The text in the list, the text shown once selected, and the id.
    const std::vector<std::vector<std::string>> expected{
        {"Main output - Main", "LR", "1"}, {"Output 1 - Ghost", "1", "0"}, {"Output 2 - Track 2", "2", "3"},
        {"None", "-", "-1"}};
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ((std::vector<std::string>{entries[i].text, entries[i].selectedText, std::to_string(entries[i].id)}),
                  expected[i])
            << i;
    // Bus index -1 gets no item of its own until the menu is opened.
    EXPECT_EQ(box.comboBox.getNumItems(), 3);
    // With the id 0 entry left out, Track 2 moves up to index 1 behind Main, and None is the third
    // item.
    EXPECT_EQ(box.comboBox.getItemId(1), 3);
}

TEST_F(PluginRoutingHelperTest, APickIsWrittenToTheChannelAloneAndTheBoxFollowsTheState)
{
    storeRouting(routingOf({0, 1, 2, 3}));
    makeHelper(1);

    // The item's id, -1, is not what is stored: None is written as -2. The pick notifies
    // synchronously, so the routing can be read straight away.
    pick(PluginRoutingHelper::kNoneItemId);
    EXPECT_EQ(routing(), (std::vector<int>{0, -2, 2, 3}));
    // The shown value follows through the state's message, not the pick.
    EXPECT_EQ(helper->getCurrentValue(), 1);
    EXPECT_EQ(deliveredMessages(), (std::vector<std::string>{"OutputBusRouting"}));
    EXPECT_EQ(helper->getCurrentValue(), -2);
    EXPECT_EQ(box.comboBox.getText(), "-");

    // Two channels may share an output: the other keeps it.
    pick(4);
    EXPECT_EQ(routing(), (std::vector<int>{0, 3, 2, 3}));
    EXPECT_EQ(deliveredMessages(), (std::vector<std::string>{"OutputBusRouting"}));
    EXPECT_EQ(helper->getCurrentValue(), 3);
    EXPECT_EQ(box.comboBox.getText(), "3");
}

TEST_F(PluginRoutingHelperTest, OnlyARoutingMessageWithANewValueMovesTheBox)
{
    storeRouting(routingOf({0, 1, 2, 3}));
    makeHelper(2);
    ASSERT_EQ(box.getSelectedId(), 3);

    // Another identifier: the changed value is not looked at.
    storeRouting(routingOf({0, 1, -2, 3}));
    // The stored value has changed by now, but a message with another identifier must not make the
    // helper read it.
    state.sendChangeMessage(ids::UIScale);
    deliveredMessages();
    EXPECT_EQ(box.getSelectedId(), 3);
    EXPECT_EQ(helper->getCurrentValue(), 2);

    state.sendChangeMessage(ids::OutputBusRouting);
    deliveredMessages();
    EXPECT_EQ(box.getSelectedId(), -1);
    EXPECT_EQ(helper->getCurrentValue(), -2);

    // The same value again does not select again: the box keeps what it has.
    box.setSelectedItem(1);
    state.sendChangeMessage(ids::OutputBusRouting);
    deliveredMessages();
    EXPECT_EQ(box.getSelectedId(), 1);

    // A state value of -1 clears the selection.
    storeRouting(routingOf({0, 1, -1, 3}));
    state.sendChangeMessage(ids::OutputBusRouting);
    deliveredMessages();
    EXPECT_EQ(box.getSelectedId(), 0);
    EXPECT_EQ(helper->getCurrentValue(), -1);
}

TEST_F(PluginRoutingHelperTest, WritingAChannelOutsideTheRoutingChangesAndSendsNothing)
{
    storeRouting(routingOf({0, 1, 2}));
    struct Case
    {
        int channel;
        bool written;
        std::vector<int> routing;
    };
    const Case cases[] = {
        {3, false, {0, 1, 2}},
        {-1, false, {0, 1, 2}},
        {100, false, {0, 1, 2}},
        {2, true, {0, 1, 7}},
        {0, true, {7, 1, 7}},
    };
    // The cases build on one another: the last one starts from the 7 that the case before it wrote
    // to channel 2.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.channel);
        // 7 is not among the outputs the boxes here offer. It is stored all the same, because the
        // channel decides whether the write happens.
        EXPECT_EQ(state.setChannelOutputRouting(c.channel, 7), c.written);
        EXPECT_EQ(routing(), c.routing);
        EXPECT_EQ(deliveredMessages(),
                  c.written ? std::vector<std::string>{"OutputBusRouting"} : std::vector<std::string>{});
    }

    // A pick on a channel past the routing is dropped the same way.
    makeHelper(5);
    // Item 2 would write bus 1, but channel 5 lies past the three entries, and the array must not
    // grow to fit it.
    pick(2);
    EXPECT_EQ(routing(), (std::vector<int>{7, 1, 7}));
    EXPECT_TRUE(deliveredMessages().empty());
}

TEST_F(PluginRoutingHelperTest, AHelperGoneBeforeItsBoxIsNoLongerTold)
{
    makeHelper(1);
    helper.reset();
    // Item 3 would have written bus 2. Channel 1 keeps its default, bus 1, because the helper that
    // does the writing has gone.
    pick(3);
    EXPECT_EQ(routing()[1], 1);
    EXPECT_TRUE(deliveredMessages().empty());

    // And a box gone first leaves the helper to go quietly.
    auto otherBox = std::make_unique<VostrelComboBox>();
    auto other = std::make_unique<PluginRoutingHelper>(state, *otherBox, 0, fourOutputs());
    otherBox.reset();
    state.setChannelOutputRouting(0, 2);
    deliveredMessages();
    // The state's message still reaches the helper, which updates its value although there is no
    // box left to select in.
    EXPECT_EQ(other->getCurrentValue(), 2);
    other.reset();
}
} // namespace
} // namespace linqora::quillon2
